// Project files on disk: the names derived from a project path, the folder
// copy and removal that carry undo points between the user data folder and a
// project's data folder, writing a project's files whole, and the staging
// that makes a project save replace the previous project only when
// everything was written.
//
// A project "Abend.hdrTessaly" keeps its buffers in the data folder
// "Abend.data" beside it. A save writes the file and the data folder under
// staging names in the same folder (".<name>.saving.hdrTessaly" and
// ".<name>.saving.data"); CommitStaged swaps them in, and DiscardStaged
// removes them after a failure, leaving the earlier project as it was.
//
// Every file is written whole or not at all through the program's safe-file
// facility (services/hdrsafefile.h): each write is checked (a full disk,
// ENOSPC, or a size limit, EFBIG, stops it), the file is synced before it
// replaces anything, then renamed, then its folder synced. A failure names
// the file (by the project's own names, never the staging names) and the
// reason.
//
// The commit identifies what it moves by content, never by inode (a copy of
// the folder, `cp -a`, keeps contents but not inodes): every data folder it
// commits holds a generation file (".generation", a random 128-bit number in
// hex), and the commit's marker (".<name>.commit") records the new data
// folder's generation, the earlier one's and a SHA-256 of the new and of the
// earlier project file. An interrupted commit is completed when the new file
// and the new data are both there (wherever the commit stopped) and undone
// when not; a state that no commit leaves (foreign folders, links, a damaged
// marker, a project file changed after the kill that could belong to either
// state) is refused and left untouched. A data folder is deleted only when
// the marker proves by content which whole project takes its place: the
// earlier data once the new file and data are both there, the new data only
// when the file in place is the earlier one. A marker of format 2 (which did
// not record the earlier file) is settled as its version settled it: with the
// new file lost the new data goes and the earlier data comes back. A marker
// of the first staged version (which named the staged file's inode and
// size) is completed while the staged file is there; once it is gone with
// the earlier data still aside, only the inode (in place) or the size tells
// the file in place apart, and where neither does the state is refused. That
// version removed the earlier data folder after its marker; what a kill left
// of it (a folder aside without a marker or a generation file) goes with the
// next save, as that version's next save removed it.
//
// One save or recovery of a project at a time: CProjectLock holds the lock
// file ".<name>.lock" beside the project (QLockFile: made exclusively, so it
// holds also where the file system has no flock) for the whole save or
// opening; a second one, in this process or another, is told that another
// save holds the project. The lock of a process that is gone is taken over;
// a live one is never, however long its save takes.
//
// Links inside a project are never followed: RemoveDir removes a link
// itself, CopyDir skips linked entries (a copy cannot loop or read outside
// its folder), and a project whose file, data folder (or an entry in it),
// marker or staging names are links is neither saved nor opened. The folders on the way to the
// project are the user's and may be links.
//
// Undo points ("temp<n>" in the user data folder, which every instance of the
// program shares) are written whole into a staging folder beside them that
// belongs to the process writing it (".temp<n>.saving.<pid>@<host>") and
// renamed into place by CommitUndoPoint. A point whose project and data
// folder are whole is listed and opened (IsWholeUndoPoint; earlier versions
// wrote the thumbnail and the date only once there was a result, so a point
// without them shows a blank thumbnail); the staging folders that processes
// which are gone left go (RemoveLeftUndoStaging), never a live one's.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QLockFile;
class QSettings;

namespace HDRProjectFiles
{
// The extension of project files.
inline constexpr const char* kProjectExtension = ".hdrTessaly";
// Highest project version this program reads.
inline constexpr int iPROJECT_VERSION = 200;
// The transform of the exposure images in a project's buffer files (the
// head's "SaveMode", engine/core/RV_compress.h): byte planes only, which is
// lossless, so that an opened project merges exactly the pictures it was
// saved with. Projects written with the lossy block transform (8) and those
// without the key (3) open as before; the mode each file names is used.
inline constexpr int iPROJECT_SAVE_MODE = 1;
// Undo points a project may carry: numbers 0 .. iMAX_UNDO_LEVEL.
inline constexpr int iMAX_UNDO_LEVEL = 49999;
// Undo points an opened project brings back at most (the newest ones), also
// when the options allow any number.
inline constexpr int iMAX_RECOVERED_UNDO_POINTS = 100;
// The generation file of a committed data folder.
inline constexpr const char* kGenerationFile = ".generation";

struct SProjectPaths
{
    QString sFolder;      // before the last "/"
    QString sFileName;    // after the last "/"
    QString sName;        // the file name before its last "."
    QString sDataFolder;  // folder + "/" + name + ".data"
};

SProjectPaths PathsOf(const QString& projectPath);

// "temp" followed by digits only: the names of undo-point folders.
bool IsUndoFolderName(const QString& name);
// "temp<n>".
QString UndoFolderName(int n);

// The files of an undo point: its project with its data folder, the 160 x
// 120 thumbnail and its date (the preview picture "undo.png" is there when
// the work had a result; earlier versions wrote thumbnail and date only then).
inline constexpr const char* kUndoProjectName = "undo.hdrTessaly";
inline constexpr const char* kUndoThumbnailName = "undo.dat";
inline constexpr const char* kUndoDateName = "datetime.ini";
inline constexpr qint64 iUNDO_THUMBNAIL_BYTES = 160 * 120 * 6;
// ".temp<n>.saving.<owner>" beside "temp<n>": where this process writes
// point n (the owner is "<pid>@<host>", UndoStagingOwner).
QString UndoStagingFolderName(int n);
// ".temp<n>.deleting.<owner>": where this process moves point n while it
// deletes it.
QString UndoDeletingFolderName(int n);
QString UndoStagingOwner();
// True when the folder holds a whole undo point: a regular project file with
// its data folder, none of them links, and no project save of it under way;
// the thumbnail and the date, when there, are regular files (a thumbnail of
// another size than iUNDO_THUMBNAIL_BYTES is shown blank). UndoPointGap
// names the first part that is missing ("<file>: <reason>"; empty for a
// whole point).
bool IsWholeUndoPoint(const QString& folder);
QString UndoPointGap(const QString& folder);
// Replaces the folder `target` (no undo point, when it is there) by the
// staged point `staging`, which must be whole, and syncs their folder; false
// with *failure (naming the point by its own name) when it could not.
bool CommitUndoPoint(const QString& staging, const QString& target, QString* failure);
// Removes the staging folders that interrupted undo-point writes left in
// `folder` (".temp<n>.saving.<owner>", ".temp<n>.deleting.<owner>"): those of
// this process and of processes of this host that are gone, and those of
// earlier versions, which named no owner. Another live process's stay.
void RemoveLeftUndoStaging(const QString& folder);

// ---------------------------------------------------------------------------
// Writing files whole (through services/hdrsafefile.h, which also holds the
// reasons' texts and the test hook for failing writes)

// A path as the user knows it: a path inside the staging names of a project
// is given by the project's own names.
QString DisplayPath(const QString& path);
// "<file>: <reason>" (the file by DisplayPath, the reason by
// HDRSafeFile::ReasonText; a link, ELOOP, in the project's own words).
QString FailureText(const QString& path, int error);

// Writes the bytes to path through the safe-file facility (a temporary file
// beside it, every write checked, synced, renamed over path, the folder
// synced). On failure, also when the folder could not be synced, *failure
// (when given) holds FailureText; path is as it was unless only the folder's
// sync failed.
bool WriteFileWhole(const QString& path, const char* data, qint64 size, QString* failure);
bool WriteFileWhole(const QString& path, const QByteArray& data, QString* failure);

// HDRSafeFile::FinishSettings (the settings file checked whole against the
// object's keys and synced with its folder), the failure as FailureText.
bool FinishSettings(QSettings& settings, QString* failure);

// Makes a folder with its missing parents; *made lists the folders it made
// (outermost first) so that a failed save can take them back. False with
// *failure naming the folder and the reason.
bool MakeFolders(const QString& folder, QStringList* made, QString* failure);
// Removes the folders MakeFolders made, innermost first, as far as they are
// empty.
void RemoveMadeFolders(const QStringList& made);

// HDRSafeFile::SyncFile (a file another writer wrote, synced with its
// folder), the failure as FailureText.
bool SyncFile(const QString& path, QString* failure);

// ---------------------------------------------------------------------------
// Folders

// Removes a folder tree; true when it is gone afterwards (also when it never
// existed). A link is removed itself and never followed. Stops at the first
// entry that cannot be removed.
bool RemoveDir(const QString& dirName);

// Copies the folder tree source into destination (created with its parents);
// with override an existing file of the same name is replaced, otherwise it
// stays and counts as a failure. Every copied file is checked and synced.
// Everything that can be copied is copied; true when nothing failed, else
// *failure (when given) names the first file that failed and why. A missing
// source gives false and creates nothing.
bool CopyDir(const QString& source, const QString& destination, bool override, QString* failure = nullptr);

// ---------------------------------------------------------------------------
// The staged save and its commit

// Staging names of a project path (see above).
QString StagingFile(const QString& projectPath);
QString StagingDataFolder(const QString& projectPath);

// The first of the project's names (file, data folder, staging file and
// folder, the data folder moved aside, the marker) that is a link, else the
// first link inside its data folder; empty when there is none.
QString LinkedPart(const QString& projectPath);
// The first link inside a folder's tree (never followed); empty when none.
QString FirstLinkInside(const QString& folder);

// Prepares the staging data folder: settles an interrupted commit, removes a
// stale staging, then rebuilds the existing data folder's tree there with
// hard links to its files (copies where the file system has none), so that
// files the save does not write again stay. False (with *failure) when a part
// of the project is a link, an interrupted commit cannot be settled, or the
// staging folder cannot be made.
bool PrepareStaging(const QString& projectPath, QString* failure = nullptr);

// Moves the staged file and data folder into place (see above). False (with
// *failure) when something failed; the earlier project is then unchanged.
bool CommitStaged(const QString& projectPath, QString* failure = nullptr);

// What opening a project found of an interrupted commit.
enum class ECommitRecovery
{
    None,        // no commit was under way
    Completed,   // the staged project was whole and is now in place
    RolledBack,  // the earlier project is back
    Refused,     // a state no commit leaves, or links: nothing was changed
};
// Run before a project is opened or saved: finds a commit that stopped on its
// way (the marker is there) and completes it, or, where the new project is no
// longer whole, puts the earlier project back. *detail (when given) says why
// a recovery was refused.
ECommitRecovery RecoverInterruptedCommit(const QString& projectPath, QString* detail = nullptr);

// The steps of a commit after its marker was written.
enum class ECommitStep
{
    MarkerWritten,
    DataAside,     // the earlier data folder renamed aside
    DataInPlace,   // the staged data folder renamed into place
    FileInPlace,   // the staged file renamed into place
    AsideRemoved,  // the earlier data folder removed (the marker still there)
};
// Tests: called by CommitStaged after each step; returning false stops the
// commit there, as a kill would, with nothing cleaned up (null: none).
void SetCommitStepHook(std::function<bool(ECommitStep)> hook);

// The lock of one project's save or opening, held while the object lives
// (see above). Acquired() tells whether it is held; Busy() whether another
// save holds it (waited for at most iLOCK_WAIT_MS); Error() the reason when
// the lock file could not be made (a folder that cannot be written: an
// opening goes on without the lock, which no save can take there either) or
// is no regular file (a link or a folder: refused). FailureText() names the
// project when busy, else the lock file and the reason.
class CProjectLock
{
public:
    explicit CProjectLock(const QString& projectPath);
    ~CProjectLock();
    CProjectLock(const CProjectLock&) = delete;
    CProjectLock& operator=(const CProjectLock&) = delete;

    bool Acquired() const { return m_bAcquired; }
    bool Busy() const { return m_bBusy; }
    int Error() const { return m_iError; }
    QString LockFile() const { return m_sPath; }
    QString FailureText() const;

    // How long a save or an opening waits for another one to end.
    static constexpr int iLOCK_WAIT_MS = 1000;

private:
    QString m_sProject;
    QString m_sPath;
    std::unique_ptr<QLockFile> m_pLock;
    bool m_bAcquired = false;
    bool m_bBusy = false;
    int m_iError = 0;
};
// "<project>: another save holds the project", in the user's language.
QString BusyText(const QString& projectPath);

// Removes the staged file and data folder (not while a commit's marker says
// that the commit is under way: RecoverInterruptedCommit settles that one).
// Links at the staging names are left alone.
void DiscardStaged(const QString& projectPath);
}  // namespace HDRProjectFiles
