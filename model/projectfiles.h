// Project files on disk: the names derived from a project path, the folder
// copy and removal that carry undo points between the user data folder and a
// project's data folder, and the staging that makes a project save replace
// the previous project only when everything was written.
//
// A project "Abend.hdrTessaly" keeps its buffers in the data folder
// "Abend.data" beside it. A save writes the file and the data folder under
// staging names in the same folder (".<name>.saving.hdrTessaly" and
// ".<name>.saving.data"); CommitStaged swaps them in, and DiscardStaged
// removes them after a failure, leaving the earlier project as it was.
//
// Links are never followed: RemoveDir removes a link itself, CopyDir skips
// linked entries (a copy cannot loop or read outside its folder).
#pragma once

#include <QString>

#include <functional>

namespace HDRProjectFiles
{
// The extension of project files.
inline constexpr const char* kProjectExtension = ".hdrTessaly";
// Highest project version this program reads.
inline constexpr int iPROJECT_VERSION = 200;
// Undo points a project may carry: numbers 0 .. iMAX_UNDO_LEVEL.
inline constexpr int iMAX_UNDO_LEVEL = 49999;
// Undo points an opened project brings back at most (the newest ones), also
// when the options allow any number.
inline constexpr int iMAX_RECOVERED_UNDO_POINTS = 100;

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

// Removes a folder tree; true when it is gone afterwards (also when it never
// existed). A link is removed itself and never followed. Stops at the first
// entry that cannot be removed.
bool RemoveDir(const QString& dirName);

// Copies the folder tree source into destination (created with its parents);
// with override an existing file of the same name is replaced, otherwise it
// stays and counts as a failure. Everything that can be copied is copied;
// true when nothing failed. A missing source gives false and creates nothing.
bool CopyDir(const QString& source, const QString& destination, bool override);

// Staging names of a project path (see above).
QString StagingFile(const QString& projectPath);
QString StagingDataFolder(const QString& projectPath);

// Prepares the staging data folder: removes a stale one, then rebuilds the
// existing data folder's tree there with hard links to its files (copies
// where the file system has none), so that files the save does not write
// again stay. False when the staging folder cannot be made.
bool PrepareStaging(const QString& projectPath);

// Moves the staged file and data folder into place. The earlier data folder
// is moved aside first and put back when a later step fails; false then, and
// the earlier project is unchanged. A marker (".<name>.commit") written
// before the first rename and removed after the last one lets the next
// opening finish a commit that a kill interrupted.
bool CommitStaged(const QString& projectPath);

// What opening a project found of an interrupted commit.
enum class ECommitRecovery
{
    None,        // no commit was under way
    Completed,   // the staged project was whole and is now in place
    RolledBack,  // the earlier project is back
};
// Run before a project is opened: finds a commit that stopped between its
// renames (the marker is there) and completes it, or, where the staged
// project is no longer whole, puts the earlier project back.
ECommitRecovery RecoverInterruptedCommit(const QString& projectPath);

// Tests: called by CommitStaged between the rename of the data folder and the
// rename of the project file; returning false stops the commit there, as a
// kill would (null: none).
void SetCommitStepHook(std::function<bool()> betweenRenames);

// Removes the staged file and data folder (not while a commit's marker says
// that the commit is under way: RecoverInterruptedCommit settles that one).
void DiscardStaged(const QString& projectPath);
}  // namespace HDRProjectFiles
