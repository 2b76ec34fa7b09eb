// Project paths, folder copy and removal, and the staging of project saves
// (see projectfiles.h).
#include "model/projectfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cstdio>
#include <functional>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace HDRProjectFiles
{
namespace
{
// A hard link to the same file, or a copy where links are not possible.
bool linkOrCopy(const QString& source, const QString& target)
{
#ifdef Q_OS_UNIX
    if (::link(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) == 0)
        return true;
#endif
    return QFile::copy(source, target);
}

// Rebuilds the tree of `source` in `target` with linked files; links inside
// the tree are left out.
bool mirrorTree(const QString& source, const QString& target)
{
    if (!QDir().mkpath(target))
        return false;
    const QFileInfoList entries =
        QDir(source).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    bool ok = true;
    for (const QFileInfo& entry : entries)
    {
        if (entry.isSymLink())
            continue;
        const QString to = target + QLatin1Char('/') + entry.fileName();
        if (entry.isDir())
            ok &= mirrorTree(entry.absoluteFilePath(), to);
        else if (entry.isFile())
            ok &= linkOrCopy(entry.absoluteFilePath(), to);
    }
    return ok;
}

// Whether anything (a file, folder or link, even a broken one) has this path.
bool present(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// Renames a file, folder or link; an existing file at `to` is replaced.
bool renamePath(const QString& from, const QString& to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// Removes whatever has the path: a link or file itself, a folder with its tree.
bool removePath(const QString& path)
{
    const QFileInfo info(path);
    if (info.isSymLink() || (info.exists() && !info.isDir()))
        return QFile::remove(path);
    return RemoveDir(path);
}

QString asideDataFolder(const QString& projectPath)
{
    const SProjectPaths p = PathsOf(projectPath);
    return p.sFolder + QStringLiteral("/.") + p.sName + QStringLiteral(".old.data");
}

// The commit marker: written (and synced) once the staging is complete,
// before the first rename; removed after the last step. Its presence tells
// the next opening that the staged project is whole and may be completed.
QString commitMarker(const QString& projectPath)
{
    const SProjectPaths p = PathsOf(projectPath);
    return p.sFolder + QStringLiteral("/.") + p.sName + QStringLiteral(".commit");
}

// The identity of a file (device, inode, size), which a rename keeps: the
// marker records the staged file's, so that a recovery can tell the staged
// file already in place from an earlier project file.
QByteArray fileIdentity(const QString& path)
{
#ifdef Q_OS_UNIX
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return QByteArray();
    return QByteArray::number((qulonglong)st.st_dev) + ' ' + QByteArray::number((qulonglong)st.st_ino) + ' ' +
           QByteArray::number((qlonglong)st.st_size);
#else
    const QFileInfo info(path);
    return info.isFile() ? QByteArray::number(info.size()) : QByteArray();
#endif
}

bool writeMarker(const QString& path, const QByteArray& identity)
{
    QFile marker(path);
    const QByteArray text = "commit " + identity + '\n';
    if (identity.isEmpty() || !marker.open(QIODevice::WriteOnly | QIODevice::NewOnly) ||
        marker.write(text) != text.size() || !marker.flush())
        return false;
#ifdef Q_OS_UNIX
    if (::fsync(marker.handle()) != 0)
        return false;
#endif
    return true;
}

QByteArray markedIdentity(const QString& path)
{
    QFile marker(path);
    if (!marker.open(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray text = marker.read(256).trimmed();
    return text.startsWith("commit ") ? text.mid(7) : QByteArray();
}

// Makes the renames so far durable (the folder's entries) on systems that can.
void syncFolder(const QString& folder)
{
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0)
    {
        ::fsync(fd);
        ::close(fd);
    }
#else
    (void)folder;
#endif
}

std::function<bool()> s_betweenRenames;

enum class EStep
{
    Done,
    Failed,
    Stopped,  // by the test hook, between the two renames
};

// The renames of a commit: the data folder aside, the staged data folder and
// the staged file into place. Each step is skipped when already done (a
// recovery continues where a commit stopped).
EStep completeCommit(const QString& projectPath, bool stoppable)
{
    const SProjectPaths p = PathsOf(projectPath);
    const QString stagedData = StagingDataFolder(projectPath);
    const QString stagedFile = StagingFile(projectPath);
    if (present(stagedData))
    {
        if (present(p.sDataFolder) && !renamePath(p.sDataFolder, asideDataFolder(projectPath)))
            return EStep::Failed;
        if (!renamePath(stagedData, p.sDataFolder))
            return EStep::Failed;
        syncFolder(p.sFolder);
        if (stoppable && s_betweenRenames && !s_betweenRenames())
            return EStep::Stopped;  // as a kill here would leave it
    }
    if (present(stagedFile) && !renamePath(stagedFile, projectPath))
        return EStep::Failed;
    syncFolder(p.sFolder);
    return EStep::Done;
}
}  // namespace

SProjectPaths PathsOf(const QString& projectPath)
{
    SProjectPaths p;
    const int slash = (int)projectPath.lastIndexOf(QLatin1Char('/'));
    p.sFolder = slash >= 0 ? projectPath.left(slash) : QString();
    p.sFileName = slash >= 0 ? projectPath.mid(slash + 1) : projectPath;
    const int dot = (int)p.sFileName.lastIndexOf(QLatin1Char('.'));
    p.sName = dot >= 0 ? p.sFileName.left(dot) : p.sFileName;
    p.sDataFolder = p.sFolder + QLatin1Char('/') + p.sName + QStringLiteral(".data");
    return p;
}

bool IsUndoFolderName(const QString& name)
{
    static const QRegularExpression pattern(QStringLiteral("^temp[0-9]+$"));
    return pattern.match(name).hasMatch();
}

QString UndoFolderName(int n)
{
    return QString::asprintf("temp%d", n);
}

bool RemoveDir(const QString& dirName)
{
    const QFileInfo self(dirName);
    // A link in place of the folder goes itself; what it points to stays.
    if (self.isSymLink())
        return QFile::remove(dirName);
    if (!self.isDir())
        return true;
    QDir dir(dirName);
    const QFileInfoList entries = dir.entryInfoList(
        QDir::NoDotAndDotDot | QDir::System | QDir::Hidden | QDir::AllDirs | QDir::Files, QDir::DirsFirst);
    for (const QFileInfo& entry : entries)
    {
        const bool removed = (entry.isDir() && !entry.isSymLink()) ? RemoveDir(entry.absoluteFilePath())
                                                                  : QFile::remove(entry.absoluteFilePath());
        if (!removed)
            return false;
    }
    return QDir().rmdir(dirName);
}

bool CopyDir(const QString& source, const QString& destination, bool override)
{
    const QFileInfo src(source);
    if (!src.isDir() || src.isSymLink())
        return false;
    // Nothing is written through a link of the destination: a linked
    // destination or sub-folder is refused (the copy reports failure), a link
    // in place of a file is replaced only when overriding.
    QString target = destination;
    while (target.size() > 1 && target.endsWith(QLatin1Char('/')))
        target.chop(1);
    if (QFileInfo(target).isSymLink())
        return false;
    QDir sourceDir(source);
    bool ok = QDir().mkpath(target);
    const QFileInfoList folders =
        sourceDir.entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo& d : folders)
    {
        if (d.isSymLink())
            continue;
        const QString to = target + QLatin1Char('/') + d.fileName();
        ok &= !QFileInfo(to).isSymLink() && QDir().mkpath(to) && CopyDir(d.absoluteFilePath(), to, override);
    }
    const QFileInfoList files = sourceDir.entryInfoList(QDir::Files | QDir::Hidden, QDir::Unsorted);
    for (const QFileInfo& f : files)
    {
        if (f.isSymLink() || f.isDir())
            continue;
        const QString to = target + QLatin1Char('/') + f.fileName();
        if (override && present(to))
            removePath(to);
        if (present(to))
        {
            ok = false;  // kept: an existing file, or a link never written through
            continue;
        }
        ok &= QFile::copy(f.absoluteFilePath(), to);
    }
    return ok;
}

QString StagingFile(const QString& projectPath)
{
    const SProjectPaths p = PathsOf(projectPath);
    return p.sFolder + QStringLiteral("/.") + p.sName + QStringLiteral(".saving") + QLatin1String(kProjectExtension);
}

QString StagingDataFolder(const QString& projectPath)
{
    return PathsOf(StagingFile(projectPath)).sDataFolder;
}

bool PrepareStaging(const QString& projectPath)
{
    // A commit interrupted earlier is settled first, so that the new staging
    // starts from a whole project.
    RecoverInterruptedCommit(projectPath);
    DiscardStaged(projectPath);
    const QString staging = StagingDataFolder(projectPath);
    if (present(staging))
        return false;
    const QFileInfo data(PathsOf(projectPath).sDataFolder);
    if (data.isDir() && !data.isSymLink())
        return mirrorTree(data.absoluteFilePath(), staging);
    return QDir().mkdir(staging);
}

bool CommitStaged(const QString& projectPath)
{
    const SProjectPaths p = PathsOf(projectPath);
    const QString stagedData = StagingDataFolder(projectPath);
    const QString aside = asideDataFolder(projectPath);
    const QString marker = commitMarker(projectPath);
    if (!QFileInfo(stagedData).isDir() || !QFileInfo(StagingFile(projectPath)).isFile())
        return false;
    // A folder in place of the project file cannot be replaced by a rename.
    if (QFileInfo(projectPath).isDir() && !QFileInfo(projectPath).isSymLink())
        return false;
    if (present(aside) && !removePath(aside))
        return false;
    if (present(marker) && !removePath(marker))
        return false;
    const bool hadData = present(p.sDataFolder);
    syncFolder(stagedData);
    if (!writeMarker(marker, fileIdentity(StagingFile(projectPath))))
    {
        removePath(marker);
        return false;
    }
    syncFolder(p.sFolder);
    const EStep step = completeCommit(projectPath, true);
    if (step == EStep::Stopped)
        return false;  // left half-done, for RecoverInterruptedCommit
    if (step == EStep::Failed)
    {
        // A failed rename: back to the earlier project.
        if (!present(stagedData) && present(StagingFile(projectPath)))
            renamePath(p.sDataFolder, stagedData);
        if (hadData && !present(p.sDataFolder))
            renamePath(aside, p.sDataFolder);
        removePath(marker);
        return false;
    }
    removePath(marker);
    if (hadData)
        removePath(aside);
    return true;
}

ECommitRecovery RecoverInterruptedCommit(const QString& projectPath)
{
    const SProjectPaths p = PathsOf(projectPath);
    const QString marker = commitMarker(projectPath);
    const QString aside = asideDataFolder(projectPath);
    if (!QFileInfo(marker).isFile() || QFileInfo(marker).isSymLink())
    {
        // No commit began: a staging left by an interrupted save is
        // incomplete and goes; the earlier project is whole. A data folder
        // moved aside without a marker is never there (the marker comes first).
        return ECommitRecovery::None;
    }
    const QString stagedData = StagingDataFolder(projectPath);
    const QString stagedFile = StagingFile(projectPath);
    // The marker was written after the staging was complete: finish the
    // commit while the staged project is whole.
    const QByteArray marked = markedIdentity(marker);
    const bool stagedWhole = !marked.isEmpty() && fileIdentity(stagedFile) == marked &&
                             (QFileInfo(stagedData).isDir() || QFileInfo(p.sDataFolder).isDir());
    ECommitRecovery outcome = ECommitRecovery::None;
    if (stagedWhole)
    {
        if (completeCommit(projectPath, false) == EStep::Done)
            outcome = ECommitRecovery::Completed;
    }
    else if (!present(stagedFile) && QFileInfo(p.sDataFolder).isDir() &&
             !marked.isEmpty() && fileIdentity(projectPath) == marked)
        outcome = ECommitRecovery::Completed;  // both renames done: only the clean-up was left
    if (outcome != ECommitRecovery::Completed)
    {
        // Back to the earlier project. A data folder moved aside means that
        // the one in place (if any) is the new one: it goes back to the
        // staging, the earlier one returns.
        if (present(aside))
        {
            if (present(p.sDataFolder) && (!present(stagedData) || removePath(stagedData)))
                renamePath(p.sDataFolder, stagedData);
            if (!present(p.sDataFolder))
                renamePath(aside, p.sDataFolder);
        }
        if (present(stagedFile))
            removePath(stagedFile);
        if (present(stagedData))
            removePath(stagedData);
        outcome = ECommitRecovery::RolledBack;
    }
    if (outcome == ECommitRecovery::Completed && present(aside))
        removePath(aside);
    // A rollback that could not bring the earlier data back keeps it aside
    // and the marker with it, for the next opening to try again.
    if (!present(aside))
        removePath(marker);
    syncFolder(p.sFolder);
    return outcome;
}

void SetCommitStepHook(std::function<bool()> betweenRenames)
{
    s_betweenRenames = std::move(betweenRenames);
}

void DiscardStaged(const QString& projectPath)
{
    // A commit under way (stopped between its renames) is settled by
    // RecoverInterruptedCommit, which needs its staged parts.
    if (QFileInfo(commitMarker(projectPath)).isFile())
        return;
    const QString file = StagingFile(projectPath);
    if (present(file))
        removePath(file);
    const QString data = StagingDataFolder(projectPath);
    if (present(data))
        removePath(data);
}
}  // namespace HDRProjectFiles
