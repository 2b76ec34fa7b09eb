// The catalogue document reader (see cataloguedocument.h).
#include "model/cataloguedocument.h"

#include <QXmlStreamReader>

namespace HDRCatalogueDocument
{
QDomDocument Parse(const QByteArray& data, QString* error)
{
    // Built node by node, so that a damaged document still yields what came
    // before the damage (the DOM parser would drop everything).
    QDomDocument doc(QString{});  // named: it has its node from the start
    QDomNode current = doc;
    QXmlStreamReader xml(data);
    int depth = 0, elements = 0, operators = 0;
    while (!xml.atEnd())
    {
        switch (xml.readNext())
        {
        case QXmlStreamReader::StartElement:
        {
            const bool isOperator = xml.name() == QLatin1String("operator");
            const char* limit = depth >= kMaxDepth                                ? "elements nested too deeply"
                                : elements >= kMaxElements                        ? "too many elements"
                                : isOperator && operators >= kMaxOperators        ? "too many operators"
                                : xml.attributes().size() > kMaxAttributes        ? "too many attributes"
                                                                                  : nullptr;
            if (limit)
            {
                xml.raiseError(QStringLiteral("%1 (at most %2 levels, %3 operators, %4 elements, %5 attributes)")
                                   .arg(QLatin1String(limit))
                                   .arg(kMaxDepth)
                                   .arg(kMaxOperators)
                                   .arg(kMaxElements)
                                   .arg(kMaxAttributes));
                break;
            }
            ++depth;
            ++elements;
            operators += isOperator ? 1 : 0;
            QDomElement e = doc.createElement(xml.name().toString());
            for (const QXmlStreamAttribute& a : xml.attributes())
                e.setAttribute(a.qualifiedName().toString(), a.value().toString());
            current = current.appendChild(e);
            break;
        }
        case QXmlStreamReader::EndElement:
            --depth;
            current = current.parentNode();
            break;
        case QXmlStreamReader::Characters:
            if (!xml.isWhitespace() && current.isElement())
                current.appendChild(doc.createTextNode(xml.text().toString()));
            break;
        case QXmlStreamReader::Comment:
            current.appendChild(doc.createComment(xml.text().toString()));
            break;
        default:
            break;
        }
    }
    if (error)
        *error = xml.hasError() ? QStringLiteral("%1 at line %2 column %3")
                                      .arg(xml.errorString(), QString::number(xml.lineNumber()),
                                           QString::number(xml.columnNumber()))
                                : QString();
    return doc;
}
}  // namespace HDRCatalogueDocument
