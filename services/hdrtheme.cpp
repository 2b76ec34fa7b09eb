#include "services/hdrtheme.h"

#include <QColor>
#include <QRegularExpression>

#include <vector>

namespace
{
struct SPlaceholder
{
    const char* name;
    QColor base;
};

// The dark default theme. A "+n"/"-n" suffix lightens or darkens the base colour
// by n steps of 6 %.
const SPlaceholder kColours[] = {
    {"STYLE_BACKGROUND", QColor(0x3a, 0x3a, 0x3a)},
    {"STYLE_MAINCOLOR", QColor(0x3c, 0x78, 0xb4)},
    {"STYLE_BORDERCOLOR", QColor(0x20, 0x20, 0x20)},
    {"STYLE_TEXTCOLOR", QColor(0xd8, 0xd8, 0xd8)},
    {"STYLE_PROBARTEXTCOL", QColor(0xf0, 0xf0, 0xf0)},
    {"STYLE_SELECTCOLOR", QColor(0xe0, 0x9a, 0x30)},
    {"STYLE_BOXCOLOR", QColor(0x48, 0x48, 0x48)},
};

QColor stepped(const QColor& base, int steps)
{
    if (steps > 0)
        return base.lighter(100 + 6 * steps);
    if (steps < 0)
        return base.darker(100 + 6 * -steps);
    return base;
}
}  // namespace

QString HDRTheme::ReplacePlaceholders(const QString& styleSheet)
{
    // Compiled once: style sheets are resolved for every widget that sets one.
    static const std::vector<QRegularExpression> patterns = [] {
        std::vector<QRegularExpression> list;
        for (const SPlaceholder& p : kColours)
            list.emplace_back(QStringLiteral("#%1([+-]\\d+)?").arg(QLatin1String(p.name)));
        return list;
    }();
    static const QRegularExpression radius(QStringLiteral("STYLE_BORDERRADIUS([+-]\\d+)?"));
    QString out = styleSheet;
    if (!out.contains(QLatin1String("STYLE_")))
        return out;
    for (size_t i = 0; i < patterns.size(); ++i)
    {
        const QRegularExpression& re = patterns[i];
        QRegularExpressionMatch m;
        while ((m = re.match(out)).hasMatch())
        {
            const int steps = m.captured(1).isEmpty() ? 0 : m.captured(1).toInt();
            out.replace(m.capturedStart(), m.capturedLength(), stepped(kColours[i].base, steps).name());
        }
    }
    QRegularExpressionMatch m;
    while ((m = radius.match(out)).hasMatch())
    {
        const int px = std::max(0, 4 + (m.captured(1).isEmpty() ? 0 : m.captured(1).toInt()));
        out.replace(m.capturedStart(), m.capturedLength(), QStringLiteral("%1px").arg(px));
    }
    return out;
}
