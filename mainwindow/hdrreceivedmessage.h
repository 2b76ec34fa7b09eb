// HDRReceivedMessage: what a file handed to the program from outside asks
// for, and the reader of list-import files (".lif").
//
// A received message is one text. The token "-rawdevelopment " (with its
// blank, case-sensitive) may stand anywhere, any number of times; it is
// removed and allows the RAW development dialog for this load. The rest is a
// project file (ends with ".hdrTessaly", case-sensitive), a list-import file
// (ends with ".lif", case-sensitive) or picture paths: one path, or several
// paths that end in the same picture extension (any letter case), each
// followed by one blank before the next. Backslashes in project and picture
// paths become slashes.
//
// Splitting rule: an extension counts as the end of a path only where the
// text ends or a blank and the start of an absolute path ("/" or a drive
// letter with ":/") follow it. So ".jpe" never cuts "a.jpeg", and a file
// named "photo.jpg copy.jpg" stays one path. A message of one path (an
// open-file event, a command-line argument) is never split.
//
// List-import file: XML read whole as text; the elements SourceApplication,
// ImageCount (default 19), ImportPath, SourcePath ("NA" = none, otherwise
// stored with a "/" appended) and Image0000, Image0001, ... (a file name in
// the import folder) are recognised by local name at any depth, in document
// order; their text is read as HTML and turned into plain text. Reading ends
// at the first XML error and keeps what was read. Image names that hold a
// "/" or "\" or are "." or "..", and images before any ImportPath, are
// refused: a list names files of its import folder only. An image number
// read before counts once (repeats are skipped), images at or beyond the
// count are skipped, and no image is taken once min(count, 19) are read. Only
// a regular file is read, and only its first kMaxListImportBytes, as UTF-8
// text (its encoding declaration plays no part). A text that has a document
// type, declares an entity or refers to one other than XML's five is not read
// at all (model/outsidexml.h): Qt's reader would read a document type of a
// megabyte for seconds, and one entity referenced a million times would be
// gigabytes of text. Namespaces play no part (the reader does not resolve
// them: a megabyte of declarations in scope took seconds). Reading ends, and
// keeps what was read, before a part beyond the reader's limits: a start tag
// of more than kMaxListAttributes attributes (Qt's reader compares each of
// them with every other one), or a value whose HTML tags bring those of the
// values read to more than kMaxListMarkup (Qt's HTML reader spends up to a
// tenth of a second on one tag; a name has none).
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

struct SReceivedMessage
{
    enum EKind
    {
        eNothing,     // no recognised ending: loads nothing
        eProject,     // m_vPaths[0] is a project file
        eListImport,  // m_vPaths[0] is a list-import file
        ePicture,     // m_vPaths[0] is one picture
        ePictures     // m_vPaths are the pictures of one series, in order
    };
    EKind m_eKind = eNothing;
    // The token was present.
    bool m_bRawDevelopment = false;
    // The message without the token.
    QString m_sText;
    QStringList m_vPaths;
    // The picture extension that decided (lower case), for pictures.
    QString m_sExtension;
};

struct SListImport
{
    QString m_sSourceApplication;
    int m_iImageCount = 19;
    QString m_sImportPath;
    // Empty for "NA" or when absent, otherwise the value with "/" appended.
    QString m_sSourcePath;
    QStringList m_vPaths;
    // The reader met an invalid token (the text is no well-formed XML).
    bool m_bInvalidToken = false;
    // Reading ended before a part beyond the reader's limits (see above): its
    // line, from 1; 0 when nothing was beyond them.
    int m_iCutAtLine = 0;
    // Image names refused because they leave the import folder or come
    // before any ImportPath (the first 19).
    QStringList m_vRefused;
    // The file is larger than kMaxListImportBytes; only its beginning was read.
    bool m_bTooLarge = false;
    // An ImportPath that is no absolute folder ("/..." or "X:/..."), empty
    // included: refused, so the list has no import folder.
    bool m_bRelativeImportPath = false;
    QString m_sRefusedImportPath;
    // Header elements that were not taken: a second ImportPath or ImageCount,
    // or one that comes after a picture was taken (the first 19 names).
    QStringList m_vIgnoredHeader;
    // The text has a document type, declares an entity or refers to one
    // other than XML's five: nothing was read. The console line's reason, and
    // what the message box says: the entity's name, or that it was the
    // document type.
    QString m_sRefusal;
    QString m_sRefusedEntity;
    bool m_bRefusedDocumentType = false;
};

namespace HDRReceivedMessage
{
// The project extension, the list-import extension and the 44 picture
// extensions in the order in which they are tried.
extern const char* const kProjectExtension;
extern const char* const kListImportExtension;
// What a list-import file may hold: its first 1 MiB (19 names take a few
// kilobytes), at most 19 pictures as every series.
inline constexpr qint64 kMaxListImportBytes = 1 << 20;
inline constexpr int kMaxListImages = 19;
inline constexpr int kMaxListAttributes = 64;  // per start tag
inline constexpr int kMaxListMarkup = 4;  // HTML tags ('<') of all values
const QStringList& PictureExtensions();

// Interprets a message. With split false the text is one path (an open-file
// event or a command-line argument): its blanks never separate paths.
SReceivedMessage Interpret(const QString& message, bool split = true);

// Reads a list-import file; a missing or unreadable file is an empty document.
// Elements are read in document order: the count and folder in force govern
// the picture elements that follow. Only the first ImportPath and the first
// ImageCount are read, and only while no path has been taken, so that every
// taken path lies in the reported import folder and below the reported count;
// a relative import folder is refused.
SListImport ReadListImport(const QString& path);
SListImport ParseListImport(const QByteArray& xml);
}  // namespace HDRReceivedMessage
