// The catalogue document reader (see cataloguedocument.h).
#include "model/cataloguedocument.h"

#include "model/outsidexml.h"

#include <QXmlStreamReader>

namespace HDRCatalogueDocument
{
namespace
{
bool at(QStringView data, qsizetype i, const char* text)
{
    const QLatin1String what(text);
    return i >= 0 && data.size() - i >= what.size() && data.mid(i, what.size()) == what;
}

// Qt's reader compares every attribute of a start tag with every other one
// (its check for a repeated attribute), so one tag of a million attributes
// would take hours. Before the reader sees the text: the offset of the first
// start tag with more than kMaxAttributes attributes ('=' outside quoted
// values), or -1. Exact for a well-formed text: comments, CDATA sections,
// processing instructions, declarations and end tags are skipped; the
// document type's internal subset is read declaration by declaration.
qsizetype firstCrowdedTag(QStringView data)
{
    const qsizetype n = data.size();
    const QChar* p = data.data();
    qsizetype i = 0;
    while ((i = data.indexOf(QLatin1Char('<'), i)) >= 0)
    {
        const qsizetype tag = i;
        const char* end = at(data, i, "<!--")        ? "-->"
                          : at(data, i, "<![CDATA[") ? "]]>"
                          : at(data, i, "<?")        ? "?>"
                                                     : nullptr;
        if (end)
        {
            i = data.indexOf(QLatin1String(end), i + 2);
            if (i < 0)
                return -1;
            i += (qsizetype)qstrlen(end);
            continue;
        }
        const bool start = i + 1 < n && p[i + 1] != QLatin1Char('!') && p[i + 1] != QLatin1Char('/');
        const bool doctype = at(data, i, "<!DOCTYPE");
        int equals = 0;
        char16_t quote = 0;
        for (++i; i < n; ++i)
        {
            const char16_t c = p[i].unicode();
            if (quote)
            {
                quote = c == quote ? 0 : quote;
                continue;
            }
            if (c == '"' || c == '\'')
                quote = c;
            else if (c == '>' || (doctype && c == '['))
                break;
            else if (c == '=' && start && ++equals > kMaxAttributes)
                return tag;
        }
        if (i >= n)
            return -1;
        ++i;
    }
    return -1;
}

// The first limit an element breaks, or null; adds its characters to
// *characters and its attributes to *attributesInAll.
const char* elementLimit(const QXmlStreamReader& xml, int depth, int nodes, int operators, bool isOperator,
                         qsizetype* characters, int* attributesInAll)
{
    if (depth >= kMaxDepth)
        return "elements nested too deeply";
    if (nodes >= kMaxNodes)
        return "too many nodes";
    if (isOperator && operators >= kMaxOperators)
        return "too many operators";
    const QXmlStreamAttributes attributes = xml.attributes();
    if (attributes.size() > kMaxAttributes)
        return "too many attributes";
    *attributesInAll += int(attributes.size());
    if (*attributesInAll > kMaxAttributesInAll)
        return "too many attributes in all";
    if (xml.qualifiedName().size() > kMaxValueLength)
        return "name too long";
    *characters += xml.qualifiedName().size();
    for (const QXmlStreamAttribute& a : attributes)
    {
        if (a.qualifiedName().size() > kMaxValueLength || a.value().size() > kMaxValueLength)
            return "attribute too long";
        *characters += a.qualifiedName().size() + a.value().size();
    }
    return *characters > kMaxCharacters ? "too many characters" : nullptr;
}

// The first limit another node (text, comment, processing instruction,
// document type, entity reference) breaks, or null.
const char* nodeLimit(const QXmlStreamReader& xml, int nodes, qsizetype* characters)
{
    if (nodes >= kMaxNodes)
        return "too many nodes";
    const qsizetype length = xml.tokenType() == QXmlStreamReader::ProcessingInstruction
                                 ? xml.processingInstructionTarget().size() + xml.processingInstructionData().size()
                                 : xml.text().size();
    if (length > kMaxTextLength)
        return "text too long";
    *characters += length;
    return *characters > kMaxCharacters ? "too many characters" : nullptr;
}
}  // namespace

QDomDocument Parse(const QByteArray& data, QString* error)
{
    // Built node by node, so that a damaged document still yields what came
    // before the damage (the DOM parser would drop everything).
    QDomDocument doc(QString{});  // named: it has its node from the start
    if (data.size() > kMaxBytes)
    {
        if (error)
            *error = QStringLiteral("%1 bytes, at most %2 are read").arg(data.size()).arg(kMaxBytes);
        return doc;
    }
    // Decoded as the reader would decode it; an entity refuses the whole
    // text before the reader sees any of it (model/outsidexml.h).
    QString refusal;
    bool cut = false;
    const QString text = HDROutsideXml::Decode(data, &refusal, &cut);
    if (refusal.isEmpty())
        if (const HDROutsideXml::SEntity entity = HDROutsideXml::FirstEntity(text); entity.iOffset >= 0)
            refusal = HDROutsideXml::EntityError(text, entity);
    if (!refusal.isEmpty())
    {
        if (error)
            *error = refusal;
        return doc;
    }
    // A start tag with too many attributes ends the text the reader sees.
    const qsizetype crowded = firstCrowdedTag(text);
    QDomNode current = doc;
    QXmlStreamReader xml;
    HDROutsideXml::Open(&xml, crowded < 0 ? text : text.left(crowded));
    int depth = 0, nodes = 0, operators = 0, attributesInAll = 0;
    qsizetype characters = 0;
    const auto refuse = [&xml](const char* limit) {
        xml.raiseError(QStringLiteral("%1 (at most %2 levels, %3 operators, %4 nodes, %5 attributes per "
                                      "element and %6 in all, %7 characters in a name or value, %8 in a text, "
                                      "%9 in all)")
                           .arg(QLatin1String(limit))
                           .arg(kMaxDepth)
                           .arg(kMaxOperators)
                           .arg(kMaxNodes)
                           .arg(kMaxAttributes)
                           .arg(kMaxAttributesInAll)
                           .arg(kMaxValueLength)
                           .arg(kMaxTextLength)
                           .arg(kMaxCharacters));
    };
    while (!xml.atEnd())
    {
        const QXmlStreamReader::TokenType token = xml.readNext();
        switch (token)
        {
        case QXmlStreamReader::StartElement:
        {
            const bool isOperator = xml.name() == QLatin1String("operator");
            if (const char* limit = elementLimit(xml, depth, nodes, operators, isOperator, &characters,
                                                 &attributesInAll))
            {
                refuse(limit);
                break;
            }
            ++depth;
            ++nodes;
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
        case QXmlStreamReader::Comment:
        case QXmlStreamReader::ProcessingInstruction:
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
        {
            // The white space between elements is neither kept nor counted.
            if (token == QXmlStreamReader::Characters && xml.isWhitespace())
                break;
            if (const char* limit = nodeLimit(xml, nodes, &characters))
            {
                refuse(limit);
                break;
            }
            ++nodes;
            if (token == QXmlStreamReader::Characters && current.isElement())
                current.appendChild(doc.createTextNode(xml.text().toString()));
            else if (token == QXmlStreamReader::Comment)
                current.appendChild(doc.createComment(xml.text().toString()));
            break;
        }
        default:
            break;
        }
    }
    // The crowded tag is reached (the reader ends at it, missing the rest).
    const bool endedEarly = !xml.hasError() || xml.error() == QXmlStreamReader::PrematureEndOfDocumentError;
    if (crowded >= 0 && endedEarly)
        refuse("too many attributes");
    else if (cut && endedEarly)
        xml.raiseError(QStringLiteral("Encountered incorrectly encoded content."));
    if (error)
        *error = xml.hasError() ? QStringLiteral("%1 at line %2 column %3")
                                      .arg(xml.errorString(), QString::number(xml.lineNumber()),
                                           QString::number(xml.columnNumber()))
                                : QString();
    return doc;
}
}  // namespace HDRCatalogueDocument
