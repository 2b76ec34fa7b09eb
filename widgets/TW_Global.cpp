// The free functions of the GUI namespace (see TW_Global.h); the controls
// are in TW_Controls.cpp.
#include "widgets/TW_Global.h"

#include "engine/core/RV_system.h"
#include "services/hdrtheme.h"

#include <QBoxLayout>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLine>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>
#include <QWidget>

using namespace Helper;

namespace GUI
{
// The slider placeholders are numbered, so they must be filled by their full names: replacing
// plain COLOR_TAG would leave the digit behind the colour, as in "#ff00000".
const char* const kSliderModifiedTemplate =
    "QSlider::handle:horizontal { background: COLOR_TAG0; }"
    "QSlider::handle:horizontal:hover { background: COLOR_TAG1; }";
const char* const kSpinBoxModifiedTemplate = "QSpinBox { color: COLOR_TAG; }";
const char* const kCheckBoxModifiedTemplate =
    "QCheckBox::indicator:checked { background: COLOR_TAG; }"
    "QCheckBox::indicator:unchecked { background: COLOR_TAG; }";
const char* const kPushButtonModifiedTemplate = "QPushButton { border: 2px solid COLOR_TAG; }";
const char* const kSpinBoxNoButtonsStyle =
    "QSpinBox::up-button { width: 0px; height: 0px; } QSpinBox::down-button { width: 0px; height: 0px; }";

namespace
{
// The function-local static is constructed at first use, so the clock can be read or replaced even
// during static initialisation. It starts empty, which CurrentTime() takes as the engine clock.
std::function<double()>& timeSource()
{
    static std::function<double()> source;
    return source;
}

const QColor kShadowColor(46, 46, 46);

// Saves the painter, draws `shape` with the shadow pen at the shadow offset,
// then with the painter's own pen in place, and restores the painter.
template <class Draw>
void drawShadowed(QPainter& painter, int penWidth, Draw shape)
{
    painter.save();
    // Copied before the shadow colour is set, so the second pass gets the original colour and
    // width back. The brush is left alone, so a filled shape is filled in both passes.
    const QPen own = painter.pen();
    QPen shadow = own;
    shadow.setColor(kShadowColor);
    if (penWidth > 0)
        shadow.setWidth(penWidth);
    painter.setPen(shadow);
    // The shadow goes first so that the shape covers it where they overlap.
    shape(true);
    painter.setPen(own);
    shape(false);
    painter.restore();
}
}  // namespace

bool IsActionButton(Qt::MouseButton button)
{
    return button == Qt::LeftButton;
}

bool IsContextButton(Qt::MouseButton button)
{
    return button == Qt::RightButton;
}

bool IsActionButtonPressed(QFlags<Qt::MouseButton> buttons)
{
    return buttons.testFlag(Qt::LeftButton);
}

bool IsContextButtonPressed(QFlags<Qt::MouseButton> buttons)
{
    return buttons.testFlag(Qt::RightButton);
}

int AdjustHeight(int h)
{
    return MathRound((float)h * 1.3f);
}

int AdjustWidth(int w)
{
    // The 6 is added after scaling: 100 gives 130 + 6 = 136.
    return MathRound((float)w * 1.3f) + 6;
}

void AdjustLayout(QGridLayout* layout)
{
    if (layout)
        layout->setSpacing(20);
}

void AdjustLayout(QHBoxLayout* layout)
{
    if (layout)
        layout->setSpacing(20);
}

void AdjustLayout(QVBoxLayout* layout)
{
    if (layout)
        layout->setSpacing(4);
}

QString SplitString(const QString& text, const QString& separator, int maxLength)
{
    if (text.length() <= maxLength)
        return text;
    if (maxLength <= 1)
        return QString();
    // An odd limit gives the extra character to the tail: "abcdefgh" with 5 becomes "ab", the
    // separator, "fgh". The separator is not counted, so the result can be longer than maxLength.
    const int head = maxLength / 2;
    return text.left(head) + separator + text.right(maxLength - head);
}

QString TruncateString(const QString& text, const QString& separator, const QFont& font, int width)
{
    const QFontMetrics metrics(font);
    const int available = width - 2 * metrics.averageCharWidth();
    if (available < 1)
        return QString();
    // Counting down from the full length makes the first candidate that fits the one keeping the
    // most characters. The first pass measures the unshortened text; shortened candidates are
    // measured with their separator.
    for (int n = (int)text.length(); n >= 0; --n)
    {
        const QString candidate = SplitString(text, separator, n);
        // At n == 0 the candidate is empty and is returned without measuring, so the search ends
        // here at the latest.
        if (n == 0 || metrics.horizontalAdvance(candidate) <= available)
            return candidate;
    }
    return QString();
}

QString CreateMemorySizeString(unsigned long bytes)
{
    float value = (float)bytes / 1048576.0f;
    QString unit = QStringLiteral("MB");
    // The unit changes at 1000 MB although the divisor is 1024: 1000 MB becomes 0.977 and shows as
    // "1 GB", 1536 MB as "1.5 GB".
    if (value >= 1000.0f)
    {
        value /= 1024.0f;
        unit = QStringLiteral("GB");
    }
    return QStringLiteral("%1 %2").arg((double)MathRound(value, 1)).arg(unit);
}

bool IsPixmapValid(const QPixmap* pixmap)
{
    return pixmap && !pixmap->isNull();
}

void DrawEllipse(QPainter& painter, const QPoint& centre, int radius)
{
    if (radius <= 0)
        return;
    // A QRect built from two corners includes both, so radius 5 covers 11 pixels with the centre
    // in the middle.
    painter.drawEllipse(QRect(QPoint(centre.x() - radius, centre.y() - radius),
                              QPoint(centre.x() + radius, centre.y() + radius)));
}

void DrawArc(QPainter& painter, const QPoint& centre, int radius, int startDegrees, int spanDegrees)
{
    if (radius <= 0)
        return;
    // QRectF takes a width, hence the explicit + 1 to match DrawEllipse(). Qt counts arc angles in
    // sixteenths of a degree, so 90 is passed as 1440.
    const QRectF square(centre.x() - radius, centre.y() - radius, 2 * radius + 1, 2 * radius + 1);
    painter.drawArc(square, startDegrees * 16, spanDegrees * 16);
}

void DrawCross(QPainter& painter, const QPointF& centre, float size)
{
    const float cx = MathRound((float)centre.x(), 0);
    const float cy = MathRound((float)centre.y(), 0);
    const float h = size / 2.0f;
    painter.drawLine(QLineF(cx - h, cy - h, cx + h, cy + h));
    painter.drawLine(QLineF(cx + h, cy - h, cx - h, cy + h));
}

void DrawPolygon(QPainter& painter, const QPoint* points, unsigned int count)
{
    if (count == 0 || !points)
        return;
    painter.save();
    const QPolygon shape(QList<QPoint>(points, points + count));
    QPolygon moved = shape.translated(1, 1);
    // For the square (0,0), (10,0), (10,10), (0,10) only the first moved vertex, (1,1), lies
    // inside; the other three return to their old places. The fill thus starts inside the top left
    // corner without spilling past the other edges.
    for (int i = 0; i < moved.size(); ++i)
        if (!shape.containsPoint(moved[i], Qt::OddEvenFill))
            moved[i] = shape[i];
    const QPen pen = painter.pen();
    const QBrush brush = painter.brush();
    // Fill and outline are separate passes because they use different vertices: no pen for the
    // moved copy, no brush for the outline, which would otherwise fill the unmoved shape too.
    painter.setPen(Qt::NoPen);
    painter.setBrush(brush);
    painter.drawPolygon(moved);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPolygon(shape);
    painter.restore();
}

void DrawShadowedEllipse(QPainter& painter, const QPoint& centre, int radius, int penWidth)
{
    drawShadowed(painter, penWidth, [&](bool shadow) {
        DrawEllipse(painter, shadow ? centre + QPoint(1, 1) : centre, radius);
    });
}

void DrawShadowedArc(QPainter& painter, const QPoint& centre, int radius, int start, int span, int penWidth)
{
    drawShadowed(painter, penWidth, [&](bool shadow) {
        DrawArc(painter, shadow ? centre + QPoint(1, 1) : centre, radius, start, span);
    });
}

void DrawShadowedLine(QPainter& painter, const QLine& line, int penWidth)
{
    drawShadowed(painter, penWidth,
                 [&](bool shadow) { painter.drawLine(shadow ? line.translated(1, 1) : line); });
}

void DrawShadowedCross(QPainter& painter, const QPointF& centre, float size, int penWidth)
{
    drawShadowed(painter, penWidth, [&](bool shadow) {
        DrawCross(painter, shadow ? centre + QPointF(1.0, 1.0) : centre, size);
    });
}

void DrawShadowedText(QPainter& painter, int x, int y, const QString& text)
{
    // Text takes only its colour from the pen, so no shadow width is passed.
    drawShadowed(painter, 0, [&](bool shadow) {
        painter.drawText(shadow ? x + 1 : x, shadow ? y + 1 : y, text);
    });
}

QString ReplaceStyleSheetCodes(const QString& text, int groups)
{
    return HDRTheme::ReplaceStyleSheetCodes(text, groups);
}

QColor ThemeColor(const QString& code, const QColor& fallback, bool* ok)
{
    const QString resolved = ReplaceStyleSheetCodes(QLatin1Char('#') + code);
    // A code that stays unresolved normally fails the "#rrggbb" shape test; seven characters that
    // are not hexadecimal are caught by toUInt(), which clears the same flag. "#102030" gives
    // rgb(16, 32, 48), always opaque because fromRgb() ignores alpha.
    bool parsed = resolved.size() == 7 && resolved.startsWith(QLatin1Char('#'));
    uint rgb = 0;
    if (parsed)
        rgb = resolved.mid(1).toUInt(&parsed, 16);
    if (ok)
        *ok = parsed;
    return parsed ? QColor::fromRgb((QRgb)rgb) : fallback;
}

QString FillColorTag(const QString& styleTemplate, const QString& placeholder, const QColor& color)
{
    QString out = styleTemplate;
    // QString::replace() works in place, hence the copy. name() drops the colour's alpha.
    out.replace(placeholder, color.name(), Qt::CaseSensitive);
    return out;
}

bool SetStyleSheetIfChanged(QWidget* widget, const QString& styleSheet)
{
    if (!widget || widget->styleSheet() == styleSheet)
        return false;
    widget->setStyleSheet(styleSheet);
    return true;
}

double CurrentTime()
{
    const std::function<double()>& source = timeSource();
    // An empty std::function tests false; calling it would throw, so the engine clock steps in.
    return source ? source() : RV_UI_GetActualTime();
}

void SetTimeSource(std::function<double()> source)
{
    timeSource() = std::move(source);
}
}  // namespace GUI
