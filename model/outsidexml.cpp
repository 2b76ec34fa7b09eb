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

// At text[i] == '&': an entity reference other than the five sets *entity;
// the offset where the scan goes on.
qsizetype reference(QStringView text, qsizetype i, SEntity* entity)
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
            *entity = {i, false, shortName(name)};
        return j + 1;
    }
    return std::max(j, i + 1);  // no reference: the reader fails there
}

// The name after "<!ENTITY" (and a "%" of a parameter entity).
SEntity declaration(QStringView text, qsizetype i)
{
    const qsizetype n = text.size();
    qsizetype j = i + 8;
    while (j < n && (text[j].isSpace() || text[j] == QLatin1Char('%')))
        ++j;
    const qsizetype start = j;
    while (j < n && isNameChar(text[j]))
        ++j;
    return {i, true, shortName(text.mid(start, j - start))};
}

// Where the document type that starts at i ends (after its '>'), the end of
// the text when it has none. Quoted literals may hold '>', '[', ']' and "<!--";
// comments and processing instructions of the internal subset may hold quotes.
// Never earlier than the reader's end of it.
qsizetype doctypeEnd(QStringView text, qsizetype i)
{
    const qsizetype n = text.size();
    QChar quote;
    bool subset = false;
    for (qsizetype j = i + 9; j < n; ++j)
    {
        const QChar c = text[j];
        if (!subset)
        {
            if (!quote.isNull())
                quote = c == quote ? QChar() : quote;
            else if (c == QLatin1Char('"') || c == QLatin1Char('\''))
                quote = c;
            else if (c == QLatin1Char('['))
                subset = true;
            else if (c == QLatin1Char('>'))
                return j + 1;
            continue;
        }
        if (c == QLatin1Char(']'))
        {
            const qsizetype end = text.indexOf(QLatin1Char('>'), j);
            return end < 0 ? n : end + 1;
        }
        const bool comment = at(text, j, QLatin1String("<!--"));
        const char* close = comment ? "-->" : at(text, j, QLatin1String("<?")) ? "?>" : nullptr;
        if (close)
        {
            const qsizetype end = text.indexOf(QLatin1String(close), j + (comment ? 4 : 2));
            if (end < 0)
                return n;
            j = end + (qsizetype)qstrlen(close) - 1;
            continue;
        }
        if (c == QLatin1Char('<'))
        {
            QChar inner;
            for (++j; j < n; ++j)
            {
                const QChar d = text[j];
                if (!inner.isNull())
                    inner = d == inner ? QChar() : inner;
                else if (d == QLatin1Char('"') || d == QLatin1Char('\''))
                    inner = d;
                else if (d == QLatin1Char('>'))
                    break;
            }
            if (j >= n)
                return n;
        }
    }
    return n;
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

SEntity FirstEntity(QStringView text)
{
    const qsizetype n = text.size();
    SEntity entity;
    qsizetype i = 0;
    while (i < n && entity.iOffset < 0)
    {
        const QChar c = text[i];
        if (c == QLatin1Char('&'))
        {
            i = reference(text, i, &entity);
            continue;
        }
        if (c != QLatin1Char('<'))
        {
            ++i;
            continue;
        }
        // A comment, CDATA section or processing instruction: its opening and
        // end mark.
        const struct
        {
            const char* open;
            const char* close;
        } skipped[] = {{"<!--", "-->"}, {"<![CDATA[", "]]>"}, {"<?", "?>"}};
        const char* close = nullptr;
        qsizetype opened = 0;
        for (const auto& s : skipped)
            if (at(text, i, QLatin1String(s.open)))
            {
                close = s.close;
                opened = (qsizetype)qstrlen(s.open);
                break;
            }
        if (close)
        {
            // Read as the reader reads it, up to the first end mark; one that
            // never ends ends the document.
            const qsizetype end = text.indexOf(QLatin1String(close), i + opened);
            if (end < 0)
                break;
            i = end + (qsizetype)qstrlen(close);
        }
        else if (at(text, i, QLatin1String("<!DOCTYPE")))
        {
            // All of it counts, comments and literals too.
            const qsizetype end = doctypeEnd(text, i);
            for (qsizetype j = i; j < end && entity.iOffset < 0;)
            {
                if (text[j] == QLatin1Char('&'))
                    j = reference(text, j, &entity);
                else if (at(text, j, QLatin1String("<!ENTITY")))
                    entity = declaration(text, j);
                else
                    ++j;
            }
            i = end;
        }
        else if (at(text, i, QLatin1String("<!ENTITY")))
            entity = declaration(text, i);
        else
            ++i;
    }
    return entity;
}

QString EntityError(QStringView text, const SEntity& entity)
{
    const QStringView before = text.left(entity.iOffset);
    const qsizetype line = before.count(QLatin1Char('\n')) + 1;
    const qsizetype column = entity.iOffset - (before.lastIndexOf(QLatin1Char('\n')) + 1) + 1;
    return QStringLiteral("%1 the entity \"%2\" at line %3 column %4: no entity but amp, lt, gt, quot and apos is read")
        .arg(entity.bDeclaration ? QStringLiteral("declares") : QStringLiteral("refers to"), entity.sName)
        .arg(line)
        .arg(column);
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
