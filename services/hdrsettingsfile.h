// Ini files (Qt's ini format) read and changed without losing what an edit
// did not change: the settings part of the safe-file facility
// (services/hdrsafefile.h, which includes this header).
//
// Reading: the file is opened as ReadRegularFile opens it (a regular file of
// at most `maxBytes`, without blocking) and Qt's settings reader parses that
// open file (through its descriptor's name in /proc), so what is parsed is
// the file that was checked, and nothing is copied or made anywhere. The
// keys live in a settings object that exists only in memory: nothing it does
// (its own sync included) can write a file.
//
// Links: a file of the program's own data folders (ELinks::Follow) is read
// through a link, and a commit writes the final target of the link (a link
// to a link as well), the links staying as they are, as Qt's save file does.
// A file that comes from outside (add-ons, projects, imports, the batch's
// folders) is never read through a link (ELinks::Refuse).
//
// Commit: under an exclusive lock of the target's folder (flock, which the
// system releases when a process ends, however it ends) the file is read
// again, this edit's own changes (the keys set or removed since it was read)
// are applied to what it holds now, Qt's ini writer writes the result into a
// hidden scratch file beside the target (".<name>.XXXXXX.part"), which is
// read back, checked whole (every key on a line of its own: Qt's writer
// reports success for a file that a full disk or a size limit cut short)
// and removed, and WriteBytes replaces the file with it. So two processes
// that edit one file keep both edits, and a commit needs room only in the
// target's folder. An edit that changed nothing writes nothing.
//
// A file that exists but cannot be read (a link from outside, a FIFO, no
// permission, a read error, larger than `maxBytes`) is never replaced: the
// commit fails with the reason and the file stays as it is. A missing file
// (or folder) is made. What a killed edit leaves beside the target (the
// scratch file, the lock and temporary files Qt's writer adds to it, the
// safe writer's temporary file) is removed by the next edit of that file; the
// file itself is always the old or the new one, whole.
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
    // The same; a failure is also said on the console (the file and the
    // reason), for files without a message of their own.
    SResult CommitOrSay();

private:
    QString m_sPath;
    qint64 m_iMaxBytes;
    ELinks m_eLinks;
    int m_iReadError = 0;
    QVariantMap m_Read;  // the keys as they were read (or last committed)
    std::unique_ptr<QSettings> m_pSettings;
};

// Changes the ini file at `path` through a CSettingsFile: `edit` works on
// the settings, then the edit is committed. A failure is said on the console
// (the file and the reason) and returned; for the settings files of the
// program's data folders that are written in passing (window layout,
// remembered folders and choices), which have no message of their own, so
// links are followed unless `links` says otherwise.
SResult EditSettings(const QString& path, const std::function<void(QSettings& settings)>& edit,
                     ELinks links = ELinks::Follow);

// Test hook: while set, a commit calls `hook` with the number of each of its
// steps as it reaches it (1 locked, 2 the scratch file holds the file as it
// is now, 3 Qt's writer has written the scratch file, 4 the scratch file was
// read back and removed, 5 the new file is written beside the target, 6 it
// has replaced the target), so that a test can end the process there. Null:
// off. Process-wide; for tests only.
using CommitStepHook = void (*)(int step);
void SetCommitStepHookForTests(CommitStepHook hook);
}  // namespace HDRSafeFile
