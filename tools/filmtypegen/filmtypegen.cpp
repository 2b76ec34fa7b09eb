/*
 * Turns a film table into XML in one pass: each line is trimmed, checked and written at once as an
 * empty operator element, a film's values becoming attributes. An error ends the pass with an
 * empty array, so a half-built document never reaches the caller. The error pointer is written
 * without a check and must not be null.
 */
#include "tools/filmtypegen/filmtypegen.h"

#include <QStringList>
#include <QXmlStreamWriter>

namespace
{
// Value f of a film line is written under FIELDS[f], so this order must match the table's columns.
// The size check and the loop below repeat the count 17.
const char* const FIELDS[17] = {"gradation", "brightness", "contrast", "denoisesharp", "saturation", "temperature",
                                "grainstrength", "grainsize", "pal_red", "pal_ora", "pal_yel", "pal_grn",
                                "pal_cya", "pal_blu", "pal_pur", "pal_mag", "infrared"};
}  // namespace

QByteArray HDRFilmTypeGen::Generate(const QString& table, QString* error)
{
    QByteArray xml;
    QXmlStreamWriter out(&xml);
    out.setAutoFormatting(true);
    out.setAutoFormattingIndent(2);
    out.writeStartDocument();
    out.writeStartElement(QStringLiteral("filmtypes"));
    int films = 0;
    const QStringList lines = table.split(QLatin1Char('\n'));
    for (int n = 0; n < lines.size(); ++n)
    {
        const QString line = lines[n].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line == QLatin1String("separator"))
        {
            out.writeEmptyElement(QStringLiteral("operator"));
            out.writeAttribute(QStringLiteral("visible"), QStringLiteral("1"));
            out.writeAttribute(QStringLiteral("version"), QStringLiteral("100"));
            out.writeAttribute(QStringLiteral("name"), QStringLiteral("Separator"));
            continue;
        }
        const qsizetype bar = line.indexOf(QLatin1Char('|'));
        const QStringList values = line.mid(bar + 1).simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (!line.startsWith(QLatin1String("film ")) || bar < 0 || values.size() != 17)
        {
            *error = QStringLiteral("line %1: expected \"film <name> | <17 numbers>\" or \"separator\"").arg(n + 1);
            return QByteArray();
        }
        // The first bar ends the name. In "film Foo | 1 2 ..." bar is 9, so mid(5, 4) gives "Foo "
        // before trimming.
        const QString name = line.mid(5, bar - 5).trimmed();
        out.writeEmptyElement(QStringLiteral("operator"));
        out.writeAttribute(QStringLiteral("visible"), QStringLiteral("1"));
        out.writeAttribute(QStringLiteral("version"), QStringLiteral("100"));
        out.writeAttribute(QStringLiteral("name"), name);
        for (int f = 0; f < 17; ++f)
        {
            bool ok = false;
            // The conversion only validates: the table's own text is written, so 0.50 stays 0.50.
            values[f].toFloat(&ok);
            if (!ok)
            {
                *error = QStringLiteral("line %1: \"%2\" is not a number").arg(n + 1).arg(values[f]);
                return QByteArray();
            }
            out.writeAttribute(QLatin1String(FIELDS[f]), values[f]);
        }
        ++films;
    }
    out.writeEndElement();
    out.writeEndDocument();
    // Separators are not counted, so a table of separators alone fails too.
    if (films == 0)
    {
        *error = QStringLiteral("the table holds no film");
        return QByteArray();
    }
    return xml;
}
