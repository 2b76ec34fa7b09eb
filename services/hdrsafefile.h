// Replacing a file all or nothing.
//
// The program's own writers (pictures, presets, favourites, add-ons, camera
// profiles, exports, the batch's files) hand their content to this facility;
// ini files are written by Qt's settings object, through CSettingsFile and
// EditSettings (services/hdrsettingsfile.h, included here), with the checks
// of this facility around it. A write through this facility
//   1. creates a temporary file beside the target: hidden
//      (".<name>.XXXXXX.part"; a name too long for that keeps its first bytes
//      and a checksum, so every name the folder takes can be written), in
//      the target's folder so that the rename stays on one file system, with
//      an unpredictable name created exclusively (mkostemps), so nothing
//      planted under a name (a link to elsewhere) is ever opened or
//      followed; it gets the permissions of the file it replaces, or those
//      of a new file (0666 less the umask). A write-protected file (no write
//      bit, or one the user may not write) is not replaced: EACCES (a
//      settings edit takes over another user's file in a folder of the
//      user's first, see hdrsettingsfile.h);
//   2. passes the content through one stdio stream of its own whose every
//      write reaches the file or records the reason: a short write, "no
//      space left" (ENOSPC), "file too large" (EFBIG) and every other error
//      are kept, also when the writer (FreeImage's encoders) reports success
//      after its writes failed; the stream's error decides, not the writer.
//      A failed read or seek on the stream fails the write too, with the
//      reason the system gave for it (kept when it happened: errno is
//      stale by the time the writer returns). A writer that throws ends the
//      write like a failure: the stream and the temporary file are closed
//      and removed, an exception of the standard library's kind becomes the
//      result (ENOMEM for bad_alloc, else iERROR_CONTENT), any other goes on
//      to the caller; the same holds for the caller's last look
//      (`beforeReplace`);
//   3. flushes the stream and syncs the file (fsync), and closes it, every
//      result checked (a file that cannot be synced is a failure, whatever
//      the reason; only a folder's sync may be unsupported);
//   4. checks that the temporary name is still the regular file that was
//      created;
//   5. renames it over the target: the target's name is replaced in one step
//      (a link there is replaced, never written through);
//   6. syncs the folder, so the new name survives a crash.
// On any failure before the rename the temporary file is removed and the
// target stays byte for byte as it was; the result carries the reason.
//
// Reading: ReadRegularFile reads only a regular file, opens it without
// blocking (a FIFO or device under the name is refused, not waited on) and,
// unless asked, not through a link.
//
// Files another writer made (Qt's settings object writing a staged project,
// a library's copy): FinishSettings and SyncFile check that they reached the
// disk whole and sync them and their folder, so that they can replace
// something in a later step.
//
// Messages: FileErrorText gives the program's file error message
// "Dateifehler: <path> konnte nicht erstellt werden" with the reason in the
// user's language; ReasonText gives the reason alone for callers that have
// their own wording, FailureText "<path>: <reason>" and FileErrorLine
// "Dateifehler: <text>" for callers that report several files in one display.
//
// Safe on any thread; no state but the test hooks.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdio>
#include <functional>

class QSettings;

namespace HDRSafeFile
{
// Reasons of the facility's own (besides the system's errno values).
constexpr int iERROR_CONTENT = -1;      // the writer could not produce the content (no system error)
constexpr int iERROR_REPLACED = -2;     // the temporary file was replaced from outside before it was renamed
constexpr int iERROR_NOT_REGULAR = -3;  // (reading) the name is no regular file: a link, FIFO, device, folder
constexpr int iERROR_FORMAT = -4;       // no writer knows the file's ending
constexpr int iERROR_LINK = -5;         // a link stands under the name and is not replaced
constexpr int iERROR_INCOMPLETE = -6;   // a file another writer made is shorter than its content
constexpr int iERROR_MISSING = -7;      // the file or folder itself is not there
constexpr int iERROR_LOCKED = -8;       // another process holds the file's lock longer than a commit waits

// The outcome of a write or read: 0 when it succeeded, else the reason (an
// errno value or one of the facility's own above).
struct SResult
{
    int iError = 0;
    // A write that succeeded but whose folder could not be synced (the new
    // name may not survive a crash): the reason, else 0. Said on the console;
    // callers whose next step relies on the name check it.
    int iFolderSyncError = 0;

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
// "<path>: <reason>", the path in native separators.
QString FailureText(const QString& path, int error);
// "Dateifehler: <failure>" in the user's language.
QString FileErrorLine(const QString& failure);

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
// The same with the choices spelled out: `replaceExisting` as above;
// `syncFolder` false leaves the folder's sync to the caller, who writes
// several files into it and syncs it once; `keepSourcePermissions` (CopyFile
// only) gives the copy the source's permissions.
struct SWriteOptions
{
    bool replaceExisting = true;
    bool syncFolder = true;
    bool keepSourcePermissions = false;
};
SResult WriteStream(const QString& path, const StreamWriter& write, const SWriteOptions& options);
// The same for content that is at hand as bytes.
SResult WriteBytes(const QString& path, const char* data, size_t size);
SResult WriteBytes(const QString& path, const QByteArray& bytes);
// Copies the regular file `source` (not through a link, at most `maxBytes`
// bytes; larger: EFBIG) to `target`; with `replaceExisting` false only to a
// free name (EEXIST otherwise).
SResult CopyFile(const QString& source, const QString& target, qint64 maxBytes, bool replaceExisting = true);
SResult CopyFile(const QString& source, const QString& target, qint64 maxBytes, const SWriteOptions& options);

// Removes the temporary files that writes to `path` left when they were
// killed (".<name>.XXXXXX.part", ".<name>.part" of earlier versions, and
// what Qt's settings writer added to the scratch files of earlier versions'
// settings edits: ".<name>.XXXXXX.part.lock", ".<name>.XXXXXX.part.XXXXXX");
// for a caller that owns the file and starts anew.
void RemoveLeftParts(const QString& path);

// Syncs a folder, so that the renames and removals in it survive a crash;
// 0 or the reason (a file system that cannot sync folders counts as synced;
// a file that cannot be synced never does).
int SyncFolder(const QString& folder);
// Syncs a regular file that another writer wrote (never through a link),
// then its folder (unless `syncFolder` is false: the caller syncs it once
// after several files). The test hook treats it as written by this facility: a
// file longer than the hook lets through is cut to that length (unless
// another name shares its data) and fails with the hook's error.
SResult SyncFile(const QString& path, bool syncFolder = true);
// Makes sure that a settings object's file reached the disk whole: syncs the
// object, then checks its status and that the file holds every key of the
// object on a line of its own (Qt's ini writer reports success for a file
// that a full disk or a size limit cut short), then syncs the file and its
// folder. Open groups of the object are ended first. The reason of a file
// found short is the error a further write there meets (a full disk, a size
// limit), else iERROR_INCOMPLETE. The test hook cuts the file as SyncFile does.
SResult FinishSettings(QSettings& settings);

// Reads `path` into *bytes when it is a regular file of at most `maxBytes`
// bytes (larger: EFBIG, nothing read). The file is opened without blocking
// and, unless `followLink`, not through a link (a link gives
// iERROR_NOT_REGULAR). A missing file gives ENOENT.
SResult ReadRegularFile(const QString& path, qint64 maxBytes, QByteArray* bytes, bool followLink = false);

// Test hook: while `afterBytes` >= 0, every file written through this
// facility fails with `error` (ENOSPC, EFBIG, ...) once `afterBytes` bytes
// of it have been written, the way a full disk or a file size limit fails;
// a file that another writer made and this facility checks (SyncFile,
// FinishSettings) is cut to `afterBytes` and fails the same way. With `fileEnding` only the files whose path is it or
// ends with "/" + it. Negative: off. Process-wide; for tests only.
void FailWritesForTests(qint64 afterBytes, int error, const QString& fileEnding = QString());

// Test hook: while `error` is not 0, every call of the kind `call` that this
// facility makes fails with `error` (never EINTR, which is retried): the
// fsync of a file, the fsync of a folder, a read (of a stream's file, of a
// copy's source, of ReadRegularFile) or a seek of a stream's file. 0: off
// for that kind. Process-wide; for tests only.
enum class ECallForTests
{
    FileSync,
    FolderSync,
    Read,
    Seek,
};
void FailCallsForTests(ECallForTests call, int error);
}  // namespace HDRSafeFile

// The ini files' part of the facility, for every caller of this header.
#include "services/hdrsettingsfile.h"
