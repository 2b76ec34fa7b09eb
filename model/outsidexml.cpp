// The check of outside XML texts (see outsidexml.h).
#include "model/outsidexml.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <algorithm>
#include <atomic>

namespace HDROutsideXml
{
namespace
{
std::atomic<qint64> s_iCharactersOpened{0};

bool at(QStringView text, qsizetype i, QLatin1StringView what)
{
    return i >= 0 && text.size() - i >= what.size() && text.mid(i, what.size()) == what;
}

// A character of an XML name (every character beyond ASCII counts: a name
// read too long is refused, never one read too short).
bool isNameChar(QChar c)
{
    const char16_t u = c.unicode();
    return u >= 0x80 || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '.' ||
           u == '-' || u == '_' || u == ':';
}

bool isPredefined(QStringView name)
{
    return name == QLatin1String("amp") || name == QLatin1String("lt") || name == QLatin1String("gt") ||
           name == QLatin1String("quot") || name == QLatin1String("apos");
}

QString shortName(QStringView name)
{
    return name.size() > 64 ? name.left(63).toString() + QChar(0x2026) : name.toString();
}

// At text[i] == '&': an entity reference other than the five sets *refusal;
// the offset where the scan goes on.
qsizetype reference(QStringView text, qsizetype i, SRefusal* refusal)
{
    const qsizetype n = text.size();
    if (i + 1 < n && text[i + 1] == QLatin1Char('#'))
        return i + 2;  // a character reference
    qsizetype j = i + 1;
    while (j < n && isNameChar(text[j]))
        ++j;
    if (j < n && j > i + 1 && text[j] == QLatin1Char(';'))
    {
        const QStringView name = text.mid(i + 1, j - i - 1);
        if (!isPredefined(name))
            *refusal = {SRefusal::eEntityReference, i, shortName(name)};
        return j + 1;
    }
    return std::max(j, i + 1);  // no reference: the reader fails there
}

// The name after a declaration's keyword (and a "%" of a parameter entity).
QString declaredName(QStringView text, qsizetype i)
{
    const qsizetype n = text.size();
    qsizetype j = i;
    while (j < n && (text[j].isSpace() || text[j] == QLatin1Char('%')))
        ++j;
    const qsizetype start = j;
    while (j < n && isNameChar(text[j]))
        ++j;
    return shortName(text.mid(start, j - start));
}

// At text[i] == '<': the end mark of a comment, CDATA section or processing
// instruction that opens there (with the length of its opening), or null.
const char* skippedEnd(QStringView text, qsizetype i, qsizetype* opened)
{
    static const struct
    {
        const char* open;
        const char* close;
    } skipped[] = {{"<!--", "-->"}, {"<![CDATA[", "]]>"}, {"<?", "?>"}};
    for (const auto& s : skipped)
        if (at(text, i, QLatin1String(s.open)))
        {
            *opened = (qsizetype)qstrlen(s.open);
            return s.close;
        }
    return nullptr;
}

// The encoding named by an XML declaration at the start of text, or empty.
// Only its first 4 096 characters are looked at (a declaration is short).
QString declaredEncoding(const QString& text)
{
    if (!text.startsWith(QLatin1String("<?xml")))
        return {};
    const qsizetype end = QStringView(text).left(4096).indexOf(QLatin1String("?>"));
    if (end < 0)
        return {};
    static const QRegularExpression encoding(QStringLiteral("\\sencoding\\s*=\\s*([\"'])([^\"']*)\\1"));
    const QRegularExpressionMatch match = encoding.match(QStringView(text).left(end));
    return match.hasMatch() ? match.captured(2) : QString();
}

QString decodeWith(QStringDecoder& decoder, const QByteArray& data, bool* cut)
{
    QString text = decoder(data);
    if (decoder.hasError())
    {
        // The reader stops at the first content it cannot decode; so does
        // the text (an earlier replacement character only ends it sooner).
        const qsizetype bad = text.indexOf(QChar(QChar::ReplacementCharacter));
        text.truncate(bad < 0 ? 0 : bad);
        *cut = true;
    }
    return text;
}
}  // namespace

QString Decode(const QByteArray& data, QString* error, bool* cut)
{
    error->clear();
    *cut = false;
    // As Qt's reader: the byte order mark or the first character '<' in
    // UTF-16 or UTF-32 decides, else UTF-8 until the declaration says more.
    const std::optional<QStringConverter::Encoding> detected =
        QStringConverter::encodingForData(data, char16_t('<'));
    const QStringConverter::Encoding first = detected.value_or(QStringConverter::Utf8);
    QStringDecoder decoder(first);
    bool firstCut = false;
    QString text = decodeWith(decoder, data, &firstCut);
    const QString declared = first == QStringConverter::Utf8 ? declaredEncoding(text) : QString();
    if (declared.isEmpty())
    {
        *cut = firstCut;
        return text;
    }
    static const QRegularExpression name(QStringLiteral("^[A-Za-z][A-Za-z0-9._-]*$"));
    QStringDecoder named(declared.toLatin1().constData());
    if (!name.match(declared).hasMatch() || !named.isValid())
    {
        *error = QStringLiteral("Encoding %1 is unsupported").arg(declared.left(64));
        return {};
    }
    return decodeWith(named, data, cut);
}

SRefusal FirstRefusal(QStringView text)
{
    const qsizetype n = text.size();
    SRefusal refusal;
    qsizetype i = 0;
    while (i < n && refusal.eKind == SRefusal::eNone)
    {
        const QChar c = text[i];
        if (c == QLatin1Char('&'))
        {
            i = reference(text, i, &refusal);
            continue;
        }
        if (c != QLatin1Char('<'))
        {
            ++i;
            continue;
        }
        qsizetype opened = 0;
        if (const char* close = skippedEnd(text, i, &opened))
        {
            // Read as the reader reads it, up to the first end mark; one that
            // never ends ends the document.
            const qsizetype end = text.indexOf(QLatin1String(close), i + opened);
            if (end < 0)
                break;
            i = end + (qsizetype)qstrlen(close);
        }
        else if (at(text, i, QLatin1String("<!DOCTYPE")))
            refusal = {SRefusal::eDocumentType, i, declaredName(text, i + 9)};
        else if (at(text, i, QLatin1String("<!ENTITY")))
            refusal = {SRefusal::eEntityDeclaration, i, declaredName(text, i + 8)};
        else
            ++i;
    }
    return refusal;
}

QString RefusalText(QStringView text, const SRefusal& refusal)
{
    const QStringView before = text.left(refusal.iOffset);
    const qsizetype line = before.count(QLatin1Char('\n')) + 1;
    const qsizetype column = refusal.iOffset - (before.lastIndexOf(QLatin1Char('\n')) + 1) + 1;
    const QString where = QStringLiteral("at line %1 column %2").arg(line).arg(column);
    if (refusal.eKind == SRefusal::eDocumentType)
        return QStringLiteral("declares the document type \"%1\" %2: no document type is read")
            .arg(refusal.sName, where);
    return QStringLiteral("%1 the entity \"%2\" %3: no entity but amp, lt, gt, quot and apos is read")
        .arg(refusal.eKind == SRefusal::eEntityDeclaration ? QStringLiteral("declares") : QStringLiteral("refers to"),
             refusal.sName, where);
}

qsizetype FirstCrowdedTag(QStringView text, int maxAttributes)
{
    const qsizetype n = text.size();
    const QChar* p = text.data();
    qsizetype i = 0;
    while ((i = text.indexOf(QLatin1Char('<'), i)) >= 0)
    {
        const qsizetype tag = i;
        qsizetype opened = 0;
        if (const char* close = skippedEnd(text, i, &opened))
        {
            i = text.indexOf(QLatin1String(close), i + opened);
            if (i < 0)
                return -1;
            i += (qsizetype)qstrlen(close);
            continue;
        }
        const bool start = i + 1 < n && p[i + 1] != QLatin1Char('!') && p[i + 1] != QLatin1Char('/');
        int equals = 0;
        char16_t quote = 0;
        for (++i; i < n; ++i)
        {
            const char16_t u = p[i].unicode();
            if (quote)
            {
                quote = u == quote ? 0 : quote;
                continue;
            }
            if (u == '"' || u == '\'')
                quote = u;
            else if (u == '>')
                break;
            else if (u == '=' && start && ++equals > maxAttributes)
                return tag;
        }
        if (i >= n)
            return -1;
        ++i;
    }
    return -1;
}

void Open(QXmlStreamReader* reader, const QString& text)
{
    s_iCharactersOpened += text.size();
    reader->addData(text);
}

qint64 CharactersOpened()
{
    return s_iCharactersOpened.load();
}
}  // namespace HDROutsideXml
