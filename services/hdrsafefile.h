// Replacing a file all or nothing: the one way the program writes a file.
//
// Every writer (pictures, presets, settings and other ini files, add-ons,
// statistics, camera profiles, exports) hands its content to this facility,
// which
//   1. creates a temporary file beside the target: hidden
//      (".<name>.XXXXXX.part"), in the target's folder so that the rename
//      stays on one file system, with an unpredictable name created
//      exclusively (mkostemps), so nothing planted under a name (a link to
//      elsewhere) is ever opened or followed; it gets the permissions of the
//      file it replaces, or those of a new file (0666 less the umask);
//   2. passes the content through one stdio stream of its own whose every
//      write reaches the file or records the reason: a short write, "no
//      space left" (ENOSPC), "file too large" (EFBIG) and every other error
//      are kept, also when the writer (FreeImage's encoders) reports success
//      after its writes failed; the stream's error decides, not the writer;
//   3. flushes the stream and syncs the file (fsync), and closes it, every
//      result checked;
//   4. checks that the temporary name is still the regular file that was
//      created;
//   5. renames it over the target: the target's name is replaced in one step
//      (a link there is replaced, never written through);
//   6. syncs the folder, so the new name survives a crash.
// On any failure before the rename the temporary file is removed and the
// target stays byte for byte as it was; the result carries the reason.
//
// Reading: ReadRegularFile and CSettingsFile read only a regular file, open
// it without blocking (a FIFO or device under the name is refused, not
// waited on) and, unless asked, not through a link.
//
// Messages: FileErrorText gives the program's file error message
// "Dateifehler: <path> konnte nicht erstellt werden" with the reason in the
// user's language; ReasonText gives the reason alone for callers that have
// their own wording.
//
// Safe on any thread; no state but the test hook.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdio>
#include <functional>
#include <memory>

class QSettings;

namespace HDRSafeFile
{
// Reasons of the facility's own (besides the system's errno values).
constexpr int iERROR_CONTENT = -1;      // the writer could not produce the content (no system error)
constexpr int iERROR_REPLACED = -2;     // the temporary file was replaced from outside before it was renamed
constexpr int iERROR_NOT_REGULAR = -3;  // (reading) the name is no regular file: a link, FIFO, device, folder
constexpr int iERROR_FORMAT = -4;       // no writer knows the file's ending
constexpr int iERROR_LINK = -5;         // a link stands under the name and is not replaced

// The outcome of a write or read: 0 when it succeeded, else the reason (an
// errno value or one of the facility's own above).
struct SResult
{
    int iError = 0;

    bool Ok() const { return iError == 0; }
    explicit operator bool() const { return Ok(); }
    static SResult Failure(int error) { return SResult{error == 0 ? iERROR_CONTENT : error}; }
};

// The reason of a failure in the user's language, short and without a full
// stop: "kein Speicherplatz mehr frei", "Datei zu groß", "keine Berechtigung",
// "Datenträger schreibgeschützt", "Ordner nicht vorhanden", ...; an error
// the program does not name gets the system's text with its number.
QString ReasonText(int error);
// "Dateifehler: <path> konnte nicht erstellt werden (<reason>)" in the
// user's language.
QString FileErrorText(const QString& path, int error);

// Writes the content through `write` into a temporary file that then
// replaces `path` (see above). `write` gets the stream and returns false
// when it could not produce the content. `beforeReplace`, when given, gets
// the written and synced temporary file's path right before the rename; the
// name must still be a regular file afterwards.
// With `replaceExisting` false the file takes only a free name: an existing
// file (or one made there meanwhile) stays, and the result is EEXIST.
using StreamWriter = std::function<bool(FILE* stream)>;
SResult WriteStream(const QString& path, const StreamWriter& write,
                    const std::function<void(const QString& temporary)>& beforeReplace = nullptr,
                    bool replaceExisting = true);
// The same for content that is at hand as bytes.
SResult WriteBytes(const QString& path, const char* data, size_t size);
SResult WriteBytes(const QString& path, const QByteArray& bytes);
// Copies the regular file `source` (not through a link, at most `maxBytes`
// bytes; larger: EFBIG) to `target`; with `replaceExisting` false only to a
// free name (EEXIST otherwise).
SResult CopyFile(const QString& source, const QString& target, qint64 maxBytes, bool replaceExisting = true);

// Reads `path` into *bytes when it is a regular file of at most `maxBytes`
// bytes (larger: EFBIG, nothing read). The file is opened without blocking
// and, unless `followLink`, not through a link (a link gives
// iERROR_NOT_REGULAR). A missing file gives ENOENT.
SResult ReadRegularFile(const QString& path, qint64 maxBytes, QByteArray* bytes, bool followLink = false);

// An ini file (Qt's ini format) read and changed as a whole. The current
// file is read with ReadRegularFile (at most `maxBytes`; a link, FIFO or
// oversized file counts as missing) into a private copy, the settings object
// works on that copy, and Commit replaces the file with the copy's content
// through WriteBytes. Until Commit nothing touches the file; an object that
// is never committed writes nothing.
class CSettingsFile
{
public:
    static constexpr qint64 iDEFAULT_MAX_BYTES = qint64(16) << 20;

    explicit CSettingsFile(const QString& path, qint64 maxBytes = iDEFAULT_MAX_BYTES, bool followLink = false);
    ~CSettingsFile();
    CSettingsFile(const CSettingsFile&) = delete;
    CSettingsFile& operator=(const CSettingsFile&) = delete;

    QSettings& Settings() { return *m_pSettings; }
    QSettings& operator*() { return *m_pSettings; }
    QSettings* operator->() { return m_pSettings.get(); }
    const QString& Path() const { return m_sPath; }
    // Whether a regular file was found and read.
    bool WasRead() const { return m_bRead; }
    // Writes the settings to the file (all or nothing), making its missing
    // folders first as Qt's settings object does.
    SResult Commit();
    // The same; a failure is also said on the console (the file and the
    // reason), for files without a message of their own.
    SResult CommitOrSay();

private:
    QString m_sPath;
    QString m_sStage;          // the private folder of the copy
    int m_iStageError = 0;     // why the copy could not be made
    bool m_bRead = false;
    std::unique_ptr<QSettings> m_pSettings;
};

// Changes the ini file at `path` all or nothing through a CSettingsFile:
// `edit` works on the settings, then the file is committed. A failure is said
// on the console (the file and the reason) and returned; for the settings
// files that are written in passing (window layout, remembered folders and
// choices), which have no message of their own.
SResult EditSettings(const QString& path, const std::function<void(QSettings& settings)>& edit);

// Test hook: while `afterBytes` >= 0, every file written through this
// facility fails with `error` (ENOSPC, EFBIG, ...) once `afterBytes` bytes
// of it have been written, the way a full disk or a file size limit fails.
// Negative: off. Process-wide; for tests only.
void FailWritesForTests(qint64 afterBytes, int error);
}  // namespace HDRSafeFile
