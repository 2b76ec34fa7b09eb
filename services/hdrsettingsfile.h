// Ini files (Qt's ini format) read and changed through Qt's settings object
// (QSettings), with what it lacks around it: the settings part of the
// safe-file facility (services/hdrsafefile.h, which includes this header).
//
// Reading: the file is read only when it is a regular file of at most
// `maxBytes` (opened first without blocking, so a FIFO or device under the
// name is refused, not waited on; with ELinks::Refuse not through a link);
// then Qt's settings object parses it. The edit works on a settings object
// of its own that lives in memory only (its name lies below the null
// device, where the system never makes a file), so nothing the edit does,
// and nothing Qt does on its own with it, writes a file before Commit; an
// edit that is dropped (an exception, a return before Commit) writes
// nothing. Keys that Qt's interface cannot name (an empty key, "/" or "//"
// in a hand-edited file) are not in it, and no edit changes them.
//
// Commit: the edit's own changes (the keys set to another value since the
// file was read, and those removed) go to a QSettings on the file, which
// writes them as Qt does: under its lock file ("<name>.lock"), merged into
// the file as it is then (so two processes that edit one file keep both
// edits), into a new file beside the target that replaces it in one rename
// (through a link, the final target of the link changes and the link stays).
// Around it:
//  - the file that stands there now is never written unless it is a
//    readable regular file of at most `maxBytes` (a folder, a FIFO, a
//    device, a file without read permission, a larger one) that may be
//    written (a file without a write bit stays, also for root);
//  - another user's file that the user may not write (one run as root
//    leaves one) is taken over when its folder is the user's and writable:
//    under Qt's lock it is replaced through the safe writer by a copy that
//    is the user's, with the same mode (the copy is whole before it
//    replaces anything; through a link, the final target is replaced and
//    the link stays); then Qt edits it. In a folder that is not the user's
//    it stays (EACCES). A failure after the take-over leaves the file with
//    the same content;
//  - a link from outside (ELinks::Refuse) is refused before Qt opens
//    anything;
//  - Qt's writer reports success for a file that a full disk or a file size
//    limit cut short, so before Qt writes, a file of at least the new file's
//    size is written beside the target and removed again: a disk without
//    room or a size limit fails the commit there, the file untouched;
//  - Qt's lock is waited for at most iLOCK_WAIT_MS: a process that holds it
//    longer (stuck on a dead network folder, or another user's) fails the
//    commit with iERROR_LOCKED instead of freezing the caller. The lock is
//    taken and given back at once, then Qt takes it itself (the same lock
//    held by this process while Qt waits for it would never be free);
//  - Qt's status is checked after the save, and the file and its folder
//    are synced;
//  - a name too long for Qt's lock or save file (more than 250 or 248
//    bytes) is edited through a stand-in: a hidden file of a short name in
//    the target's folder, ".settings-<hash of the name>.ini", the same for
//    every process. Under a lock of its own (".settings-<hash>.lock", held
//    from the copy to the removal; Qt's own lock covers only its save, and
//    the process cannot hold it while Qt waits for it), what a killed
//    commit left there is removed, the file is copied to the stand-in, Qt
//    edits the stand-in as above (its status checked), the safe writer
//    puts the stand-in's bytes in place of the file and the stand-in goes.
//    So every name the folder takes can be written, and commits of the
//    file follow each other; a killed one leaves the old or the new file,
//    and the next commit removes the stand-in and its lock files.
// A failure leaves the file as it was and the result names the reason. An
// edit that changed nothing writes nothing. A killed edit leaves the old or
// the new file, and what Qt leaves beside it: its lock file, which the next
// edit takes over once it is stale (at once when the process it names is
// gone), and, on a file system where Qt's save cannot write into a file
// without a name, its temporary file ("<name>.XXXXXX").
//
// Telling the user: CommitOrSay and EditSettings say a failure on the
// console and, once for each file while the program runs, through the
// notice the main window installs (SetSettingsFailureNotice).
//
// Safe on any thread; objects are not shared between threads.
#pragma once

#include "services/hdrsafefile.h"

#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>

class QSettings;

namespace HDRSafeFile
{
// How a settings file treats a link under its name.
enum class ELinks
{
    Refuse,  // a file from outside: a link is not read, and not replaced (iERROR_LINK)
    Follow,  // a file of the program's data folders: read and written at the link's target
};

class CSettingsFile
{
public:
    static constexpr qint64 iDEFAULT_MAX_BYTES = qint64(16) << 20;
    // The longest wait for Qt's lock of the file before a commit gives up.
    static constexpr int iLOCK_WAIT_MS = 5000;

    explicit CSettingsFile(const QString& path, qint64 maxBytes = iDEFAULT_MAX_BYTES, ELinks links = ELinks::Refuse);
    ~CSettingsFile();
    CSettingsFile(const CSettingsFile&) = delete;
    CSettingsFile& operator=(const CSettingsFile&) = delete;

    QSettings& Settings() { return *m_pSettings; }
    QSettings& operator*() { return *m_pSettings; }
    QSettings* operator->() { return m_pSettings.get(); }
    const QString& Path() const { return m_sPath; }
    // Whether a regular file was found and read.
    bool WasRead() const { return m_iReadError == 0; }
    // Why it was not: ENOENT for a missing file (or folder), else the reason
    // that also fails a commit (iERROR_LINK, EISDIR, iERROR_NOT_REGULAR,
    // EACCES, EFBIG, EIO, ...); 0 when it was read.
    int ReadError() const { return m_iReadError; }
    // Applies the edit to the file (see above), making its missing folders
    // first as Qt's settings object does. Open groups are ended first.
    SResult Commit();
    // The same; a failure is also said on the console and to the user (see
    // above), for files without a message of their own.
    SResult CommitOrSay();

private:
    QString m_sPath;
    qint64 m_iMaxBytes;
    ELinks m_eLinks;
    int m_iReadError = 0;
    QVariantMap m_Read;  // the edit's keys as they were read (or last committed)
    std::unique_ptr<QSettings> m_pSettings;
};

// Changes the ini file at `path` through a CSettingsFile: `edit` works on
// the settings, then the edit is committed. A failure is said on the console
// and to the user (the file and the reason) and returned; for the settings
// files of the program's data folders that are written in passing (window
// layout, remembered folders and choices), which have no message of their
// own, so links are followed unless `links` says otherwise.
SResult EditSettings(const QString& path, const std::function<void(QSettings& settings)>& edit,
                     ELinks links = ELinks::Follow);

// The text the user reads about a settings file that could not be saved:
// "Eine Einstellung konnte nicht gespeichert werden." and FileErrorText.
QString SettingsFailureText(const QString& path, int error);

// Where CommitOrSay and EditSettings tell the user about a failed save: the
// notice gets SettingsFailureText, at most once for each file while the
// program runs, on the thread of the failed save. The main window installs
// one; null removes it. Failures met before a notice is installed are kept
// for it once KeepSettingsFailuresForNotice has been called (the program's
// start does, so that its first writes are told too); otherwise they are
// said on the console only.
using SettingsFailureNotice = std::function<void(const QString& text)>;
void SetSettingsFailureNotice(SettingsFailureNotice notice);
void KeepSettingsFailuresForNotice();

// Test hook: while set, a commit calls `hook` with the number of each of its
// steps as it reaches it (1 the file and the edit were checked, 2 there is
// room for the new file and Qt's lock is free: Qt writes next, 3 Qt's save
// has returned; through a stand-in, 4 the file was replaced by the
// stand-in's bytes, which goes next), so that a test can end the process
// there. Null: off.
// Process-wide; for tests only.
using CommitStepHook = void (*)(int step);
void SetCommitStepHookForTests(CommitStepHook hook);
}  // namespace HDRSafeFile
