// The catalogue document reader (see cataloguedocument.h).
#include "model/cataloguedocument.h"

#include "model/outsidexml.h"

#include <QXmlStreamReader>

namespace HDRCatalogueDocument
{
namespace
{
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

QDomDocument Parse(const QByteArray& data, QString* error, EOrigin origin)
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
    // Decoded as the reader would decode it; in an outside text a document
    // type or an entity refuses the whole text before the reader sees any of
    // it (model/outsidexml.h).
    QString refusal;
    bool cut = false;
    const QString text = HDROutsideXml::Decode(data, &refusal, &cut);
    if (refusal.isEmpty() && origin == EOrigin::eOutside)
        if (const HDROutsideXml::SRefusal found = HDROutsideXml::FirstRefusal(text);
            found.eKind != HDROutsideXml::SRefusal::eNone)
            refusal = HDROutsideXml::RefusalText(text, found);
    if (!refusal.isEmpty())
    {
        if (error)
            *error = refusal;
        return doc;
    }
    // A start tag with too many attributes ends the text the reader sees.
    const qsizetype crowded = HDROutsideXml::FirstCrowdedTag(text, kMaxAttributes);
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
