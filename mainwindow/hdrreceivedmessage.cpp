/*
 * Sorts a message by its ending into a project, a list import or pictures, and turns list-import
 * XML into full picture paths. Interpret opens no file: for a list it returns the path, and
 * ReadListImport then reads the bytes and passes them to ParseListImport. That parser checks the
 * whole text before Qt's reader sees it, then walks it once, so what it has read so far governs
 * the elements that follow. Nothing is kept between calls; refusals and cuts are reported in
 * fields of the returned struct.
 */
#include "mainwindow/hdrreceivedmessage.h"

#include "model/outsidexml.h"

#include <algorithm>

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTextDocumentFragment>
#include <QXmlStreamReader>

namespace HDRReceivedMessage
{
const char* const kProjectExtension = ".hdrTessaly";
const char* const kListImportExtension = ".lif";

namespace
{
// The trailing blank is part of the token: "-rawdevelopment /a.jpg" leaves "/a.jpg", while the
// bare word at the very end of a message stays in the text.
const QString kRawToken = QStringLiteral("-rawdevelopment ");

// "/..." or "X:/..." at position q.
bool StartsAbsolutePath(const QString& text, int q)
{
    // PathEnds may pass the text's size here, when a blank after an extension is the last
    // character.
    if (q >= text.size())
        return false;
    if (text.at(q) == QLatin1Char('/'))
        return true;
    // Expects slashes: callers replace backslashes first, so "C:\" is recognised as "C:/".
    return q + 2 < text.size() && text.at(q).isLetter() && text.at(q + 1) == QLatin1Char(':') &&
           text.at(q + 2) == QLatin1Char('/');
}

// Positions at which the extension ends a path: the end of the text, or
// (when splitting) a blank followed by the start of an absolute path.
QVector<int> PathEnds(const QString& text, const QString& extension, bool split)
{
    // Ends are exclusive and ascending. "/a.jpg /b.jpg" with ".jpg" gives 6 and 13: a blank and
    // "/" follow position 6, and 13 is the text's size.
    QVector<int> ends;
    int from = 0;
    for (;;)
    {
        const int p = text.indexOf(extension, from, Qt::CaseInsensitive);
        if (p < 0)
            break;
        const int end = p + extension.size();
        if (end == text.size())
            ends << end;
        else if (split && text.at(end) == QLatin1Char(' ') && StartsAbsolutePath(text, end + 1))
            ends << end;
        from = p + 1;
    }
    return ends;
}
}  // namespace

const QStringList& PictureExtensions()
{
    // Entries are lower case because the matching one is handed out as m_sExtension; the search
    // itself ignores letter case.
    static const QStringList list = {
        QStringLiteral(".ppm"),  QStringLiteral(".pfm"),  QStringLiteral(".jpg"),   QStringLiteral(".jpe"),
        QStringLiteral(".jpeg"), QStringLiteral(".jif"),  QStringLiteral(".tiff"),  QStringLiteral(".tif"),
        QStringLiteral(".tif32"), QStringLiteral(".bmp"), QStringLiteral(".png"),   QStringLiteral(".psd"),
        QStringLiteral(".pcx"),  QStringLiteral(".tga"),  QStringLiteral(".exr"),   QStringLiteral(".hdr"),
        QStringLiteral(".cr2"),  QStringLiteral(".crw"),  QStringLiteral(".raf"),   QStringLiteral(".fff"),
        QStringLiteral(".3fr"),  QStringLiteral(".dng"),  QStringLiteral(".kdc"),   QStringLiteral(".dcr"),
        QStringLiteral(".mrw"),  QStringLiteral(".nef"),  QStringLiteral(".nrw"),   QStringLiteral(".nrf"),
        QStringLiteral(".orf"),  QStringLiteral(".rw2"),  QStringLiteral(".raw"),   QStringLiteral(".rwl"),
        QStringLiteral(".pef"),  QStringLiteral(".srw"),  QStringLiteral(".sr2"),   QStringLiteral(".srf"),
        QStringLiteral(".pcd"),  QStringLiteral(".koa"),  QStringLiteral(".iff"),   QStringLiteral(".lbm"),
        QStringLiteral(".pict"), QStringLiteral(".pct"),  QStringLiteral(".pic"),   QStringLiteral(".sgi")};
    return list;
}

SReceivedMessage Interpret(const QString& message, bool split)
{
    SReceivedMessage r;
    QString text = message;
    if (text.contains(kRawToken))
    {
        r.m_bRawDevelopment = true;
        text.remove(kRawToken);
    }
    // Set before the early return, so a message of just the token yields eNothing with the flag
    // still set.
    r.m_sText = text;
    if (text.isEmpty())
        return r;

    // One character replaces one, so lengths and positions stay equal to those in the text.
    QString slashed = text;
    slashed.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (text.endsWith(QLatin1String(kProjectExtension)))
    {
        r.m_eKind = SReceivedMessage::eProject;
        r.m_vPaths << slashed;
        return r;
    }
    if (text.endsWith(QLatin1String(kListImportExtension)))
    {
        r.m_eKind = SReceivedMessage::eListImport;
        r.m_vPaths << text;
        return r;
    }

    // The first extension that matches decides.
    for (const QString& extension : PictureExtensions())
    {
        const QVector<int> ends = PathEnds(slashed, extension, split);
        // Without splitting, the text's end is the one position PathEnds can report, so the result
        // is then one picture or nothing.
        const bool atEnd = !ends.isEmpty() && ends.last() == slashed.size();
        if (ends.size() == 1 && atEnd)
        {
            r.m_eKind = SReceivedMessage::ePicture;
            r.m_vPaths << slashed;
            r.m_sExtension = extension;
            return r;
        }
        if (ends.size() >= 2)
        {
            // With ends 6 and 13, mid(0, 6) gives the first path, start becomes 7 and mid(7, 6)
            // gives the second.
            int start = 0;
            for (int end : ends)
            {
                r.m_vPaths << slashed.mid(start, end - start);
                start = end + 1;  // the one separator after the path
            }
            r.m_eKind = SReceivedMessage::ePictures;
            r.m_sExtension = extension;
            return r;
        }
    }
    return r;
}

SListImport ReadListImport(const QString& path)
{
    // A regular file only (a link to a device or a pipe never ends), and only
    // its first kMaxListImportBytes.
    const QFileInfo info(path);
    QFile file(path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly))
        return ParseListImport(QByteArray());
    SListImport r = ParseListImport(file.read(kMaxListImportBytes));
    r.m_bTooLarge = info.size() > kMaxListImportBytes;
    return r;
}

SListImport ParseListImport(const QByteArray& xml)
{
    SListImport r;
    QSet<int> seen;
    bool countRead = false, pathRead = false;
    // Evaluated anew for each image, so it follows a count read meanwhile: 3 stops after three
    // taken paths, 500 after 19, and 0 or less at once. Refused names do not fill the list.
    const auto full = [&r] { return r.m_vPaths.size() >= std::min(r.m_iImageCount, kMaxListImages); };
    // Read as text: an encoding declaration plays no part.
    const QString text = QString::fromUtf8(xml.left(kMaxListImportBytes));
    if (const HDROutsideXml::SRefusal refusal = HDROutsideXml::FirstRefusal(text);
        refusal.eKind != HDROutsideXml::SRefusal::eNone)
    {
        r.m_sRefusal = HDROutsideXml::RefusalText(text, refusal);
        if (refusal.eKind == HDROutsideXml::SRefusal::eDocumentType)
            r.m_bRefusedDocumentType = true;
        else
            r.m_sRefusedEntity = refusal.sName;
        return r;
    }
    const qsizetype crowded = HDROutsideXml::FirstCrowdedTag(text, kMaxListAttributes);
    QXmlStreamReader reader;
    reader.setNamespaceProcessing(false);
    // Handing over the text only up to the crowded tag means the reader never parses its
    // attributes; it meets a premature end there instead.
    HDROutsideXml::Open(&reader, crowded < 0 ? text : text.left(crowded));
    qsizetype markup = 0;
    while (!reader.atEnd())
    {
        reader.readNext();
        if (!reader.isStartElement())
            continue;
        const QString name = reader.name().toString();
        bool isImage = false;
        int index = -1;
        // Five letters and at least four digits. "ImageCount" passes this test too, but "Count" is
        // no number, so it is not taken for an image.
        if (name.startsWith(QLatin1String("Image")) && name.size() >= 9)
        {
            bool ok = false;
            index = name.mid(5).toInt(&ok);
            // Formatting the number back rejects other spellings: "Image00001" and "Image+001"
            // both parse as 1 but differ from "Image0001". "Image10000" is accepted.
            isImage = ok && index >= 0 && QString::asprintf("Image%04d", index) == name;
        }
        const bool known = isImage || name == QLatin1String("SourceApplication") ||
                           name == QLatin1String("ImageCount") || name == QLatin1String("ImportPath") ||
                           name == QLatin1String("SourcePath");
        // Once the list is full, or for an image already read, nothing more
        // of an image is looked at.
        if (!known || (isImage && (full() || index >= r.m_iImageCount || seen.contains(index))))
        {
            // A skipped image is passed over with its children. An unknown element is merely
            // stepped into, which is how recognised elements nested in it are found.
            if (isImage)
                reader.skipCurrentElement();
            if (reader.hasError())
                break;
            continue;
        }
        // A recognised element holds text only; a child element is an error.
        const QString raw = reader.readElementText();
        if (reader.hasError())
            break;
        // Qt's HTML reader takes tens of milliseconds for some single tags
        // (a table cell spanning thousands of columns): the values' tags are
        // counted, and reading ends before one beyond the budget.
        markup += raw.count(QLatin1Char('<'));
        if (markup > kMaxListMarkup)
        {
            r.m_iCutAtLine = (int)reader.lineNumber();
            break;
        }
        // Decoded twice: the XML text "&lt;b&gt;x.jpg&lt;/b&gt;" arrives as "<b>x.jpg</b>" and
        // becomes "x.jpg", using two of the markup budget.
        const QString value = QTextDocumentFragment::fromHtml(raw).toPlainText();
        const bool header = name == QLatin1String("ImageCount") || name == QLatin1String("ImportPath");
        if (header && (!r.m_vPaths.isEmpty() || (name == QLatin1String("ImageCount") ? countRead : pathRead)))
        {
            // A second one, or one after a taken path, would change what the
            // taken paths were read with.
            if (r.m_vIgnoredHeader.size() < kMaxListImages)
                r.m_vIgnoredHeader << name;
            continue;
        }
        if (name == QLatin1String("SourceApplication"))
            r.m_sSourceApplication = value;
        else if (name == QLatin1String("ImageCount"))
        {
            // Set even when the value is no number. The count is then 0, later images are skipped
            // and a second ImageCount is ignored.
            countRead = true;
            bool ok = false;
            const int count = value.trimmed().toInt(&ok);
            r.m_iImageCount = ok ? count : 0;
        }
        else if (name == QLatin1String("ImportPath"))
        {
            pathRead = true;
            QString slashed = value;
            slashed.replace(QLatin1Char('\\'), QLatin1Char('/'));
            // The slashed copy serves the test alone; the folder keeps its backslashes. A refused
            // folder leaves m_sImportPath empty, so the images after it are refused as well.
            if (StartsAbsolutePath(slashed, 0))
                r.m_sImportPath = value;
            else
            {
                r.m_bRelativeImportPath = true;
                r.m_sRefusedImportPath = value.left(256);
            }
        }
        else if (name == QLatin1String("SourcePath"))
            r.m_sSourcePath = value == QLatin1String("NA") ? QString() : value + QLatin1Char('/');
        else
        {
            // Marked before the name is checked, so a refused name uses up its number and a later
            // element with the same number is skipped.
            seen.insert(index);
            // Only names inside a given import folder.
            if (r.m_sImportPath.isEmpty() || value.isEmpty() || value == QLatin1String(".") ||
                value == QLatin1String("..") || value.contains(QLatin1Char('/')) || value.contains(QLatin1Char('\\')))
            {
                if (r.m_vRefused.size() < kMaxListImages)
                    r.m_vRefused << value;
            }
            else
                r.m_vPaths << r.m_sImportPath + QLatin1Char('/') + value;
        }
    }
    // A text that merely stops early, as one cut at the size limit does, gives a premature-end
    // error and does not count as invalid.
    r.m_bInvalidToken = reader.error() == QXmlStreamReader::NotWellFormedError;
    // The reader reached the crowded tag (the text handed to it ends there).
    const bool reached =
        reader.error() == QXmlStreamReader::NoError || reader.error() == QXmlStreamReader::PrematureEndOfDocumentError;
    if (crowded >= 0 && r.m_iCutAtLine == 0 && reached)
        r.m_iCutAtLine = (int)QStringView(text).left(crowded).count(QLatin1Char('\n')) + 1;
    return r;
}
}  // namespace HDRReceivedMessage
