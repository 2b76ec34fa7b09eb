// Project paths, writing files whole, folder copy and removal, and the
// staging and commit of project saves (see projectfiles.h).
#include "model/projectfiles.h"

#include "services/hdrsafefile.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSettings>
#include <QSysInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <tuple>
#include <vector>

#ifdef Q_OS_UNIX
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace HDRProjectFiles
{
namespace
{
QString tr(const char* text)
{
    return QCoreApplication::translate("HDRProjectFiles", text);
}

QByteArray nativePath(const QString& path)
{
    return QFile::encodeName(path);
}

// ---------------------------------------------------------------------------
// Low-level file operations.

enum class EKind
{
    Missing,
    File,
    Folder,
    Link,
    Other,
};

EKind kindOf(const QString& path)
{
#ifdef Q_OS_UNIX
    struct stat st;
    if (::lstat(nativePath(path).constData(), &st) != 0)
        return errno == ENOENT || errno == ENOTDIR ? EKind::Missing : EKind::Other;
    if (S_ISLNK(st.st_mode))
        return EKind::Link;
    if (S_ISREG(st.st_mode))
        return EKind::File;
    if (S_ISDIR(st.st_mode))
        return EKind::Folder;
    return EKind::Other;
#else
    const QFileInfo info(path);
    if (info.isSymLink())
        return EKind::Link;
    if (!info.exists())
        return EKind::Missing;
    return info.isDir() ? EKind::Folder : info.isFile() ? EKind::File : EKind::Other;
#endif
}

bool present(const QString& path)
{
    return kindOf(path) != EKind::Missing;
}

// Syncs a folder's entries (the renames and removals in it); 0 or the error.
int syncFolder(const QString& folder)
{
    return HDRSafeFile::SyncFolder(folder.isEmpty() ? QStringLiteral("/") : folder);
}

QString folderOf(const QString& path)
{
    const int slash = (int)path.lastIndexOf(QLatin1Char('/'));
    return slash > 0 ? path.left(slash) : slash == 0 ? QStringLiteral("/") : QStringLiteral(".");
}

// Reads a small regular file (never through a link, never a FIFO); null
// when it is missing, not a regular file or longer than `limit`.
QByteArray readSmallFile(const QString& path, qint64 limit)
{
    QByteArray bytes;
    if (!HDRSafeFile::ReadRegularFile(path, limit, &bytes))
        return QByteArray();
    return bytes.isNull() ? QByteArray("") : bytes;
}

// Copies one regular file to a free name, checked and synced (its folder is
// synced by the caller once); 0 or the error (nothing is left of a failed
// copy).
int copyFile(const QString& source, const QString& target)
{
    HDRSafeFile::SWriteOptions options;
    options.replaceExisting = false;
    options.syncFolder = false;
    options.keepSourcePermissions = true;
    return HDRSafeFile::CopyFile(source, target, std::numeric_limits<qint64>::max(), options).iError;
}

// A hard link to the same file, or a copy where links are not possible.
bool linkOrCopy(const QString& source, const QString& target)
{
#ifdef Q_OS_UNIX
    if (::link(nativePath(source).constData(), nativePath(target).constData()) == 0)
        return true;
#endif
    return copyFile(source, target) == 0;
}

// Rebuilds the tree of `source` in `target` with linked files; links inside
// the tree and the generation file are left out.
bool mirrorTree(const QString& source, const QString& target, bool top)
{
    if (!QDir().mkpath(target))
        return false;
    const QFileInfoList entries =
        QDir(source).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    bool ok = true;
    for (const QFileInfo& entry : entries)
    {
        if (entry.isSymLink() || (top && entry.fileName() == QLatin1String(kGenerationFile)))
            continue;
        const QString to = target + QLatin1Char('/') + entry.fileName();
        if (entry.isDir())
            ok &= mirrorTree(entry.absoluteFilePath(), to, false);
        else if (entry.isFile())
            ok &= linkOrCopy(entry.absoluteFilePath(), to);
    }
    return ok;
}

// Syncs every file and folder of a tree (links are not followed); 0 or the
// error, with the failing path.
int syncTree(const QString& folder, QString* failed)
{
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries)
    {
        const QString path = entry.absoluteFilePath();
        int error = 0;
        const EKind kind = kindOf(path);
        if (kind == EKind::Folder)
            error = syncTree(path, failed);
        else if (kind == EKind::File)
        {
            error = HDRSafeFile::SyncFile(path, false).iError;
            if (error != 0)
                *failed = path;
        }
        if (error != 0)
            return error;
    }
    const int error = syncFolder(folder);
    if (error != 0)
        *failed = folder;
    return error;
}

// Renames a file, folder or link; an existing file at `to` is replaced.
bool renamePath(const QString& from, const QString& to)
{
    return std::rename(nativePath(from).constData(), nativePath(to).constData()) == 0;
}

// Removes whatever has the path: a link or file itself, a folder with its tree.
bool removePath(const QString& path)
{
    const EKind kind = kindOf(path);
    if (kind == EKind::Missing)
        return true;
    if (kind == EKind::Folder)
        return RemoveDir(path);
    return QFile::remove(path);
}

// ---------------------------------------------------------------------------
// The commit's names and records.

QString asideDataFolder(const QString& projectPath)
{
    const SProjectPaths p = PathsOf(projectPath);
    return p.sFolder + QStringLiteral("/.") + p.sName + QStringLiteral(".old.data");
}

// The commit marker: written (and synced) once the staging is complete,
// before the first rename; removed after the last step.
QString commitMarker(const QString& projectPath)
{
    const SProjectPaths p = PathsOf(projectPath);
    return p.sFolder + QStringLiteral("/.") + p.sName + QStringLiteral(".commit");
}

QString generationPath(const QString& folder)
{
    return folder + QLatin1Char('/') + QLatin1String(kGenerationFile);
}

QByteArray newGeneration()
{
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    return QByteArray(reinterpret_cast<const char*>(words), sizeof words).toHex();
}

bool isGeneration(const QByteArray& text)
{
    static const QRegularExpression pattern(QStringLiteral("^[0-9a-f]{32}$"));
    return pattern.match(QString::fromLatin1(text)).hasMatch();
}

// The generation of a real data folder; empty when it has none.
QByteArray generationOf(const QString& folder)
{
    if (kindOf(folder) != EKind::Folder)
        return QByteArray();
    const QByteArray text = readSmallFile(generationPath(folder), 64).trimmed();
    return isGeneration(text) ? text : QByteArray();
}

// The SHA-256 of a regular project file (hex); empty when it is missing, not
// a regular file, or larger than any project file.
QByteArray fileDigest(const QString& path)
{
    constexpr qint64 iMAX_PROJECT_FILE = (qint64)64 << 20;
    const QByteArray bytes = readSmallFile(path, iMAX_PROJECT_FILE);
    if (bytes.isNull())
        return QByteArray();
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

struct SMarker
{
    QByteArray newGeneration;
    QByteArray oldGeneration;  // "-": there was no earlier data folder
    QByteArray fileDigest;
    // The earlier project file's digest; "-": there was none; empty: not
    // known (a marker of the previous format, which did not record it).
    QByteArray oldFileDigest;
};

QByteArray markerText(const SMarker& m)
{
    return "HDRTessaly commit 3\nnew " + m.newGeneration + "\nold " + m.oldGeneration + "\nfile " + m.fileDigest +
           "\nwas " + m.oldFileDigest + "\n";
}

bool parseMarker(const QByteArray& text, SMarker* m)
{
    static const QRegularExpression pattern(
        QStringLiteral("^HDRTessaly commit (2|3)\\nnew ([0-9a-f]{32})\\nold ([0-9a-f]{32}|-)\\nfile ([0-9a-f]{64})\\n"
                       "(?:was ([0-9a-f]{64}|-)\\n)?$"));
    const QRegularExpressionMatch match = pattern.match(QString::fromLatin1(text));
    // Format 3 records the earlier file, format 2 does not.
    if (!match.hasMatch() || (match.captured(1) == QLatin1String("3")) == match.captured(5).isEmpty())
        return false;
    m->newGeneration = match.captured(2).toLatin1();
    m->oldGeneration = match.captured(3).toLatin1();
    m->fileDigest = match.captured(4).toLatin1();
    m->oldFileDigest = match.captured(5).toLatin1();
    return true;
}

// Removes the data folder moved aside: everything but its generation file
// first, the generation file last, so that a removal cut short still shows
// whose folder it was (or leaves an empty folder, which holds nothing).
bool removeAside(const QString& aside)
{
    if (kindOf(aside) != EKind::Folder)
        return kindOf(aside) == EKind::Missing;
    const QFileInfoList entries =
        QDir(aside).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries)
        if (entry.fileName() != QLatin1String(kGenerationFile) && !removePath(entry.absoluteFilePath()))
            return false;
    return removePath(generationPath(aside)) && QDir().rmdir(aside);
}

bool isEmptyFolder(const QString& path)
{
    return kindOf(path) == EKind::Folder &&
           QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System).isEmpty();
}

std::function<bool(ECommitStep)> s_stepHook;

bool stepAllowed(ECommitStep step)
{
    return !s_stepHook || s_stepHook(step);
}

// The parts of a project that a recovery or a save refuses are named as they
// are on the disk (staging names too).
QString linkReason()
{
    return tr("eine Verknüpfung; Projekte werden nicht über Verknüpfungen geöffnet oder gespeichert");
}

QString linkText(const QString& path)
{
    return QDir::toNativeSeparators(path) + QStringLiteral(": ") + linkReason();
}

QString changedText(const QString& path)
{
    return QDir::toNativeSeparators(path) + QStringLiteral(": ") +
           tr("wurde nach einer unterbrochenen Speicherung verändert; es ist nicht erkennbar, zu welchem Stand es "
              "gehört");
}

QString unclearText(const QString& path)
{
    return QDir::toNativeSeparators(path) + QStringLiteral(": ") +
           tr("gehört zu keiner erkennbaren Speicherung des Projekts und bleibt unverändert");
}

// A step that fails: *failure (when asked for) says why.
bool failWith(QString* failure, const QString& text)
{
    if (failure)
        *failure = text;
    return false;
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

QString UndoStagingOwner()
{
    // The host's name as a file name may hold it.
    QString host = QSysInfo::machineHostName();
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9._-]"));
    host.replace(unsafe, QStringLiteral("_"));
    return QString::number(QCoreApplication::applicationPid()) + QLatin1Char('@') + host;
}

QString UndoStagingFolderName(int n)
{
    return QStringLiteral(".") + UndoFolderName(n) + QStringLiteral(".saving.") + UndoStagingOwner();
}

QString UndoDeletingFolderName(int n)
{
    return QStringLiteral(".") + UndoFolderName(n) + QStringLiteral(".deleting.") + UndoStagingOwner();
}

QString UndoPointGap(const QString& folder)
{
    QString at = folder;
    while (at.size() > 1 && at.endsWith(QLatin1Char('/')))
        at.chop(1);
    const QString project = at + QLatin1Char('/') + QLatin1String(kUndoProjectName);
    const QString thumbnail = at + QLatin1Char('/') + QLatin1String(kUndoThumbnailName);
    const QString date = at + QLatin1Char('/') + QLatin1String(kUndoDateName);
    const QString marker = commitMarker(project);
    struct SPart
    {
        QString path;
        EKind kind;
        bool optional;  // earlier versions wrote it only once there was a result
    };
    for (const SPart& part : {SPart{at, EKind::Folder, false}, SPart{project, EKind::File, false},
                              SPart{PathsOf(project).sDataFolder, EKind::Folder, false},
                              SPart{thumbnail, EKind::File, true}, SPart{date, EKind::File, true}})
    {
        const EKind kind = kindOf(part.path);
        if (kind == part.kind || (part.optional && kind == EKind::Missing))
            continue;
        const int reason = kind == EKind::Missing       ? HDRSafeFile::iERROR_MISSING
                           : kind == EKind::Link        ? ELOOP
                           : part.kind == EKind::Folder ? ENOTDIR
                           : kind == EKind::Folder      ? EISDIR
                                                        : HDRSafeFile::iERROR_NOT_REGULAR;
        return FailureText(part.path, reason);
    }
    // A save of the point's project that stopped on its way.
    if (present(marker))
        return FailureText(project, HDRSafeFile::iERROR_INCOMPLETE);
    return QString();
}

bool IsWholeUndoPoint(const QString& folder)
{
    return UndoPointGap(folder).isEmpty();
}

bool CommitUndoPoint(const QString& staging, const QString& target, QString* failure)
{
    QString to = target;
    while (to.size() > 1 && to.endsWith(QLatin1Char('/')))
        to.chop(1);
    const QString gap = UndoPointGap(staging);
    if (!gap.isEmpty())
        return failWith(failure, gap);
    // A folder of the point's number is no undo point (the level says so):
    // what a session before left there gives way.
    if (!removePath(to))
        return failWith(failure, FailureText(to, errno != 0 ? errno : EACCES));
    if (!renamePath(staging, to))
        return failWith(failure, FailureText(to, errno));
    const int error = syncFolder(folderOf(to));
    if (error != 0)
        return failWith(failure, FailureText(folderOf(to), error));
    return true;
}

void RemoveLeftUndoStaging(const QString& folder)
{
    static const QRegularExpression left(
        QStringLiteral("^\\.temp[0-9]+\\.(?:saving|deleting)(?:\\.([0-9]+)@([A-Za-z0-9._-]*))?$"));
    const QString owner = UndoStagingOwner();
    const QString host = owner.mid(owner.indexOf(QLatin1Char('@')) + 1);
    const QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                     QDir::NoDotAndDotDot);
    bool removed = false;
    for (const QString& name : names)
    {
        const QRegularExpressionMatch match = left.match(name);
        if (!match.hasMatch())
            continue;
        // Earlier versions named no owner. Of the named ones only this
        // process's and those of processes of this host that are gone.
        if (match.hasCaptured(1))
        {
            bool ok = false;
            const qint64 pid = match.captured(1).toLongLong(&ok);
            if (match.captured(2) != host || !ok)
                continue;
#ifdef Q_OS_UNIX
            if (pid != QCoreApplication::applicationPid() && !(::kill((pid_t)pid, 0) != 0 && errno == ESRCH))
                continue;
#else
            if (pid != QCoreApplication::applicationPid())
                continue;
#endif
        }
        removePath(folder + QLatin1Char('/') + name);
        removed = true;
    }
    if (removed)
        syncFolder(folder);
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

// ---------------------------------------------------------------------------
// Writing files whole

QString DisplayPath(const QString& path)
{
    static const QRegularExpression stagedData(QStringLiteral("/\\.([^/]+)\\.saving\\.data(?=/|$)"));
    static const QRegularExpression stagedFile(QStringLiteral("/\\.([^/]+)\\.saving(\\.[^./]+)$"));
    static const QRegularExpression stagedPoint(
        QStringLiteral("/\\.(temp[0-9]+)\\.saving(?:\\.[0-9]+@[A-Za-z0-9._-]*)?(?=/|$)"));
    QString shown = path;
    shown.replace(stagedPoint, QStringLiteral("/\\1"));
    shown.replace(stagedData, QStringLiteral("/\\1.data"));
    shown.replace(stagedFile, QStringLiteral("/\\1\\2"));
    return QDir::toNativeSeparators(shown);
}

QString FailureText(const QString& path, int error)
{
    // A link is refused in the project's own words.
    if (error == ELOOP)
        return DisplayPath(path) + QStringLiteral(": ") + linkReason();
    return HDRSafeFile::FailureText(DisplayPath(path), error);
}

namespace
{
// A result of the safe-file facility as the project reports it: false with
// *failure naming the file and the reason. The next step of a save relies on
// the new name, so a folder that could not be synced fails it too.
bool Reported(const HDRSafeFile::SResult& result, const QString& path, QString* failure)
{
    const int error = result.iError != 0 ? result.iError : result.iFolderSyncError;
    if (error != 0 && failure)
        *failure = FailureText(path, error);
    return error == 0;
}
}  // namespace

bool WriteFileWhole(const QString& path, const char* data, qint64 size, QString* failure)
{
    if (size < 0 || (!data && size > 0))
        return Reported(HDRSafeFile::SResult::Failure(EINVAL), path, failure);
    return Reported(HDRSafeFile::WriteBytes(path, data, (size_t)size), path, failure);
}

bool WriteFileWhole(const QString& path, const QByteArray& data, QString* failure)
{
    return WriteFileWhole(path, data.constData(), data.size(), failure);
}

bool FinishSettings(QSettings& settings, QString* failure)
{
    return Reported(HDRSafeFile::FinishSettings(settings), settings.fileName(), failure);
}

bool MakeFolders(const QString& folder, QStringList* made, QString* failure)
{
    QStringList missing;
    QString at = QDir::cleanPath(folder.isEmpty() ? QStringLiteral("/") : folder);
    while (kindOf(at) == EKind::Missing)
    {
        missing.prepend(at);
        const QString parent = folderOf(at);
        if (parent == at)
            break;
        at = parent;
    }
    for (const QString& path : missing)
    {
#ifdef Q_OS_UNIX
        if (::mkdir(nativePath(path).constData(), 0777) != 0)
        {
            const int error = errno;
#else
        if (!QDir().mkdir(path))
        {
            const int error = EACCES;
#endif
            if (failure)
                *failure = FailureText(path, error);
            RemoveMadeFolders(*made);
            made->clear();
            return false;
        }
        made->append(path);
    }
    // The folders on the way are the user's: a link to a folder is one.
    if (QFileInfo(QDir::cleanPath(folder.isEmpty() ? QStringLiteral("/") : folder)).isDir())
        return true;
    if (failure)
        *failure = FailureText(folder, ENOTDIR);
    return false;
}

void RemoveMadeFolders(const QStringList& made)
{
    for (auto it = made.crbegin(); it != made.crend(); ++it)
        QDir().rmdir(*it);
}

bool SyncFile(const QString& path, QString* failure)
{
    return Reported(HDRSafeFile::SyncFile(path), path, failure);
}

// ---------------------------------------------------------------------------
// Folders

bool RemoveDir(const QString& dirName)
{
    const EKind kind = kindOf(dirName);
    // A link in place of the folder goes itself; what it points to stays.
    if (kind == EKind::Link)
        return QFile::remove(dirName);
    if (kind != EKind::Folder)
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

bool CopyDir(const QString& source, const QString& destination, bool override, QString* failure)
{
    auto note = [failure](const QString& path, int error) {
        if (failure && failure->isEmpty())
            *failure = FailureText(path, error);
    };
    if (kindOf(source) != EKind::Folder)
    {
        note(source, HDRSafeFile::iERROR_MISSING);
        return false;
    }
    // Nothing is written through a link of the destination: a linked
    // destination or sub-folder is refused (the copy reports failure), a link
    // in place of a file is replaced only when overriding.
    QString target = destination;
    while (target.size() > 1 && target.endsWith(QLatin1Char('/')))
        target.chop(1);
    if (kindOf(target) == EKind::Link)
    {
        note(target, ELOOP);
        return false;
    }
    QDir sourceDir(source);
    bool ok = QDir().mkpath(target);
    if (!ok)
        note(target, errno != 0 ? errno : EACCES);
    const QFileInfoList folders =
        sourceDir.entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo& d : folders)
    {
        if (d.isSymLink())
            continue;
        const QString to = target + QLatin1Char('/') + d.fileName();
        if (kindOf(to) == EKind::Link)
        {
            note(to, ELOOP);
            ok = false;
            continue;
        }
        if (!QDir().mkpath(to))
        {
            note(to, EACCES);
            ok = false;
            continue;
        }
        ok &= CopyDir(d.absoluteFilePath(), to, override, failure);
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
            note(to, EEXIST);
            continue;
        }
        const int error = copyFile(f.absoluteFilePath(), to);
        if (error != 0)
        {
            note(to, error);
            ok = false;
        }
    }
    const int error = syncFolder(target);
    if (error != 0 && QFileInfo(target).isDir())
    {
        note(target, error);
        ok = false;
    }
    return ok;
}

// ---------------------------------------------------------------------------
// The staged save and its commit

QString StagingFile(const QString& projectPath)
{
    const SProjectPaths p = PathsOf(projectPath);
    return p.sFolder + QStringLiteral("/.") + p.sName + QStringLiteral(".saving") + QLatin1String(kProjectExtension);
}

QString StagingDataFolder(const QString& projectPath)
{
    return PathsOf(StagingFile(projectPath)).sDataFolder;
}

QString FirstLinkInside(const QString& folder)
{
    if (kindOf(folder) != EKind::Folder)
        return QString();
    const QStringList names =
        QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& name : names)
    {
        const QString path = folder + QLatin1Char('/') + name;
        const EKind kind = kindOf(path);
        if (kind == EKind::Link)
            return path;
        if (kind == EKind::Folder)
        {
            const QString inside = FirstLinkInside(path);
            if (!inside.isEmpty())
                return inside;
        }
    }
    return QString();
}

QString LinkedPart(const QString& projectPath)
{
    const SProjectPaths p = PathsOf(projectPath);
    for (const QString& path : {projectPath, p.sDataFolder, StagingFile(projectPath), StagingDataFolder(projectPath),
                                asideDataFolder(projectPath), commitMarker(projectPath)})
        if (kindOf(path) == EKind::Link)
            return path;
    return FirstLinkInside(p.sDataFolder);
}

bool PrepareStaging(const QString& projectPath, QString* failure)
{
    auto fail = [failure](const QString& text) { return failWith(failure, text); };
    const QString link = LinkedPart(projectPath);
    if (!link.isEmpty())
        return fail(linkText(link));
    // A commit interrupted earlier is settled first, so that the new staging
    // starts from a whole project.
    QString detail;
    if (RecoverInterruptedCommit(projectPath, &detail) == ECommitRecovery::Refused)
        return fail(detail);
    // A data folder aside without a marker belongs to no commit of ours: it
    // is never deleted (only an empty one goes), and it is in the commit's
    // way. But for the first staged version's: that version removed the
    // earlier data folder after its marker, and at its next save what a kill
    // had left of it. Its folder holds no generation file (a later version's
    // keeps its generation to the end of its removal, and its marker
    // outlives it).
    const QString aside = asideDataFolder(projectPath);
    if (kindOf(aside) == EKind::Folder && !present(generationPath(aside)) && !present(commitMarker(projectPath)) &&
        !removeAside(aside))
        return fail(FailureText(aside, errno != 0 ? errno : EACCES));
    if (present(aside) && !(isEmptyFolder(aside) && QDir().rmdir(aside)))
        return fail(unclearText(aside));
    DiscardStaged(projectPath);
    const QString staging = StagingDataFolder(projectPath);
    if (present(staging) || present(StagingFile(projectPath)))
        return fail(FailureText(present(staging) ? staging : StagingFile(projectPath), EEXIST));
    const QString data = PathsOf(projectPath).sDataFolder;
    const EKind kind = kindOf(data);
    if (kind != EKind::Folder && kind != EKind::Missing)
        return fail(unclearText(data));
    // A part of the generation file left by an interrupted commit.
    if (kind == EKind::Folder)
        HDRSafeFile::RemoveLeftParts(generationPath(data));
    if (kind == EKind::Folder ? !mirrorTree(data, staging, true) : !QDir().mkdir(staging))
    {
        const int error = errno != 0 ? errno : EIO;
        RemoveDir(staging);
        return fail(FailureText(staging, error));
    }
    return true;
}

bool CommitStaged(const QString& projectPath, QString* failure)
{
    const SProjectPaths p = PathsOf(projectPath);
    const QString stagedData = StagingDataFolder(projectPath);
    const QString stagedFile = StagingFile(projectPath);
    const QString aside = asideDataFolder(projectPath);
    const QString marker = commitMarker(projectPath);
    const QString folder = p.sFolder.isEmpty() ? QStringLiteral("/") : p.sFolder;
    auto fail = [failure](const QString& text) { return failWith(failure, text); };
    const QString link = LinkedPart(projectPath);
    if (!link.isEmpty())
        return fail(linkText(link));
    if (kindOf(stagedData) != EKind::Folder || kindOf(stagedFile) != EKind::File)
        return fail(FailureText(stagedFile, HDRSafeFile::iERROR_MISSING));
    // Only a file (or nothing) can be replaced by the staged file.
    const EKind fileKind = kindOf(projectPath);
    if (fileKind != EKind::File && fileKind != EKind::Missing)
        return fail(FailureText(projectPath, EISDIR));
    const EKind dataKind = kindOf(p.sDataFolder);
    if (dataKind != EKind::Folder && dataKind != EKind::Missing)
        return fail(unclearText(p.sDataFolder));
    // A marker left is settled before the staging (PrepareStaging); a data
    // folder aside without one belongs to no commit of ours: it is never
    // deleted, only an empty one goes.
    if (present(marker))
        return fail(unclearText(marker));
    if (present(aside) && !(isEmptyFolder(aside) && QDir().rmdir(aside)))
        return fail(unclearText(aside));

    SMarker record;
    record.newGeneration = newGeneration();
    QString text;
    if (!WriteFileWhole(generationPath(stagedData), record.newGeneration + '\n', &text))
        return fail(text);
    // The earlier data folder gets a generation when it has none, so that its
    // copy aside can be told apart from anything else by what it holds.
    bool stamped = false;
    if (dataKind == EKind::Folder)
    {
        record.oldGeneration = generationOf(p.sDataFolder);
        if (record.oldGeneration.isEmpty())
        {
            record.oldGeneration = newGeneration();
            if (!WriteFileWhole(generationPath(p.sDataFolder), record.oldGeneration + '\n', &text))
                return fail(text);
            stamped = true;
        }
    }
    else
        record.oldGeneration = "-";
    auto unstamp = [&] {
        if (stamped)
        {
            QFile::remove(generationPath(p.sDataFolder));
            syncFolder(p.sDataFolder);
        }
    };
    // Everything staged reaches the disk before the marker says it is whole.
    QString failed;
    int error = syncTree(stagedData, &failed);
    if (error == 0)
    {
        failed = stagedFile;
        error = HDRSafeFile::SyncFile(stagedFile, false).iError;
    }
    record.fileDigest = fileDigest(stagedFile);
    if (error == 0 && record.fileDigest.isEmpty())
        error = EIO;
    // The earlier file by its content, so that an opening can tell it from
    // the new one and from one changed after a kill.
    record.oldFileDigest = fileKind == EKind::File ? fileDigest(projectPath) : QByteArray("-");
    if (error == 0 && record.oldFileDigest.isEmpty())
    {
        failed = projectPath;
        error = EIO;
    }
    if (error != 0)
    {
        unstamp();
        return fail(FailureText(failed, error));
    }
    if (!WriteFileWhole(marker, markerText(record), &text))
    {
        unstamp();
        return fail(text);
    }
    if (!stepAllowed(ECommitStep::MarkerWritten))
        return false;

    // The renames. A failed one is undone; the marker goes only when the
    // earlier project is back in place (else the next opening settles it).
    auto undo = [&](int renamed, int cause, const QString& path) {
        bool back = true;
        if (renamed >= 2)
            back &= renamePath(p.sDataFolder, stagedData);
        if (renamed >= 1)
            back &= renamePath(aside, p.sDataFolder);
        if (back)
        {
            QFile::remove(marker);
            unstamp();
        }
        syncFolder(folder);
        return fail(FailureText(path, cause));
    };
    const bool hadData = dataKind == EKind::Folder;
    if (hadData)
    {
        if (!renamePath(p.sDataFolder, aside))
            return undo(0, errno, p.sDataFolder);
        if (!stepAllowed(ECommitStep::DataAside))
            return false;
    }
    if (!renamePath(stagedData, p.sDataFolder))
        return undo(hadData ? 1 : 0, errno, p.sDataFolder);
    if (!stepAllowed(ECommitStep::DataInPlace))
        return false;
    if (!renamePath(stagedFile, projectPath))
    {
        const int cause = errno;
        if (!hadData && !renamePath(p.sDataFolder, stagedData))
        {
            // The marker stays: the next opening settles it.
            syncFolder(folder);
            return fail(FailureText(projectPath, cause));
        }
        return undo(hadData ? 2 : 0, cause, projectPath);
    }
    // The new project is in place: the marker goes only once the renames are
    // on the disk (a crash before that is settled by the next opening).
    const bool renamesSynced = syncFolder(folder) == 0;
    if (!stepAllowed(ECommitStep::FileInPlace))
        return false;
    if (hadData)
        removeAside(aside);
    if (!stepAllowed(ECommitStep::AsideRemoved))
        return false;
    if (renamesSynced)
    {
        QFile::remove(marker);
        syncFolder(folder);
    }
    return true;
}

namespace
{
// A marker of the first staged version ("commit <device> <inode> <size>"
// of the staged file), which it wrote once the staging was whole and which
// told its next opening to complete the commit. Its commit moved the earlier
// data folder aside, the staged data folder into place and the staged file
// over the project file, then removed the marker and the folder aside.
// Settled by that version's rule, with the staged file told by its name
// while it is still there: a commit whose staging is whole is completed, one
// whose staged file is lost before its rename is undone. Once the staged
// file is gone with the earlier data still aside, only the inode tells
// whether the file in place is the staged one (a copy of the folder has new
// inodes): the commit is completed where it does, undone where the size
// shows the earlier file, and refused, unchanged, where neither can tell.
ECommitRecovery settleInodeMarker(const QString& projectPath, const QByteArray& markerBytes, QString* detail)
{
    const SProjectPaths p = PathsOf(projectPath);
    const QString marker = commitMarker(projectPath);
    const QString aside = asideDataFolder(projectPath);
    const QString stagedData = StagingDataFolder(projectPath);
    const QString stagedFile = StagingFile(projectPath);
    const QString folder = p.sFolder.isEmpty() ? QStringLiteral("/") : p.sFolder;
    auto refuse = [detail](const QString& text) {
        if (detail)
            *detail = text;
        return ECommitRecovery::Refused;
    };
    const QList<QByteArray> fields = markerBytes.trimmed().split(' ');
    bool ok = fields.size() == 4;
    const qulonglong device = ok ? fields[1].toULongLong(&ok) : 0;
    const qulonglong inode = ok ? fields[2].toULongLong(&ok) : 0;
    const qlonglong size = ok ? fields[3].toLongLong(&ok) : 0;
    if (!ok)
        return refuse(unclearText(marker));
    const EKind fileKind = kindOf(projectPath), stagedFileKind = kindOf(stagedFile);
    const EKind dataKind = kindOf(p.sDataFolder), stagedDataKind = kindOf(stagedData), asideKind = kindOf(aside);
    for (const auto& [path, kind, want] :
         {std::tuple{projectPath, fileKind, EKind::File}, std::tuple{stagedFile, stagedFileKind, EKind::File},
          std::tuple{p.sDataFolder, dataKind, EKind::Folder}, std::tuple{stagedData, stagedDataKind, EKind::Folder},
          std::tuple{aside, asideKind, EKind::Folder}})
        if (kind != want && kind != EKind::Missing)
            return refuse(unclearText(path));
    const bool hasFile = fileKind == EKind::File, hasStagedFile = stagedFileKind == EKind::File;
    const bool hasData = dataKind == EKind::Folder, hasStagedData = stagedDataKind == EKind::Folder;
    const bool hasAside = asideKind == EKind::Folder;
    auto finish = [&](ECommitRecovery outcome) {
        QFile::remove(marker);
        syncFolder(folder);
        return outcome;
    };
    auto rename = [&](const QString& from, const QString& to) {
        if (renamePath(from, to))
            return true;
        const int cause = errno;
        syncFolder(folder);
        refuse(FailureText(from, cause));
        return false;
    };
    if (hasStagedFile && (QFileInfo(stagedFile).size() != size || (!hasStagedData && !hasData)))
    {
        // Not the staged file the marker names: the commit is undone, the
        // earlier file never having been replaced. Its data comes back from
        // aside, a data folder renamed in goes back to the staging (which the
        // next save discards).
        if (hasAside)
        {
            if (hasData && (hasStagedData || !rename(p.sDataFolder, stagedData)))
                return hasStagedData ? refuse(unclearText(marker)) : ECommitRecovery::Refused;
            if (!rename(aside, p.sDataFolder))
                return ECommitRecovery::Refused;
        }
        return finish(ECommitRecovery::RolledBack);
    }
    if (hasStagedFile)
    {
        if (hasStagedData && hasData && hasAside)
            return refuse(unclearText(marker));
        // The staging is whole: the commit goes on where it stopped.
        if (hasStagedData)
        {
            if (hasData && !rename(p.sDataFolder, aside))
                return ECommitRecovery::Refused;
            if (!rename(stagedData, p.sDataFolder))
                return ECommitRecovery::Refused;
        }
        if (!rename(stagedFile, projectPath))
            return ECommitRecovery::Refused;
        syncFolder(folder);
        if (!removeAside(aside))
            return refuse(FailureText(aside, errno));
        return finish(ECommitRecovery::Completed);
    }
    // The staged file is lost before any data was renamed: the earlier
    // project is whole.
    if (hasStagedData)
    {
        if (hasAside)
            return refuse(unclearText(aside));
        return finish(ECommitRecovery::RolledBack);
    }
    // No earlier data aside (a first save): the file renamed in is the one
    // project there is; without it only the marker goes.
    if (!hasAside)
    {
        if (!hasFile || !hasData)
            return finish(ECommitRecovery::RolledBack);
        if (QFileInfo(projectPath).size() != size)
            return refuse(unclearText(marker));
        return finish(ECommitRecovery::Completed);
    }
    if (!hasData || !hasFile)
        return refuse(unclearText(marker));
    bool staged = false;
#ifdef Q_OS_UNIX
    struct stat st;
    staged = ::lstat(nativePath(projectPath).constData(), &st) == 0 && (qulonglong)st.st_dev == device &&
             (qulonglong)st.st_ino == inode && (qlonglong)st.st_size == size;
#else
    (void)device;
    (void)inode;
#endif
    if (staged)
    {
        if (!removeAside(aside))
            return refuse(FailureText(aside, errno));
        return finish(ECommitRecovery::Completed);
    }
    if (QFileInfo(projectPath).size() == size)
        return refuse(unclearText(marker));
    // The earlier file is in place: its data comes back, the new data goes
    // to the staging, which the next save discards.
    if (!rename(p.sDataFolder, stagedData) || !rename(aside, p.sDataFolder))
        return ECommitRecovery::Refused;
    return finish(ECommitRecovery::RolledBack);
}
}  // namespace

ECommitRecovery RecoverInterruptedCommit(const QString& projectPath, QString* detail)
{
    const SProjectPaths p = PathsOf(projectPath);
    const QString marker = commitMarker(projectPath);
    const QString aside = asideDataFolder(projectPath);
    const QString stagedData = StagingDataFolder(projectPath);
    const QString stagedFile = StagingFile(projectPath);
    const QString folder = p.sFolder.isEmpty() ? QStringLiteral("/") : p.sFolder;
    auto refuse = [detail](const QString& text) {
        if (detail)
            *detail = text;
        return ECommitRecovery::Refused;
    };
    const EKind markerKind = kindOf(marker);
    // No commit began: a staging left by an interrupted save was never
    // committed, and the earlier project is whole.
    if (markerKind == EKind::Missing)
        return ECommitRecovery::None;
    const QString link = LinkedPart(projectPath);
    if (!link.isEmpty())
        return refuse(linkText(link));
    SMarker record;
    const QByteArray markerBytes = markerKind == EKind::File ? readSmallFile(marker, 1024) : QByteArray();
    if (markerKind == EKind::File && markerBytes.startsWith("commit "))
        return settleInodeMarker(projectPath, markerBytes, detail);
    if (markerKind != EKind::File || !parseMarker(markerBytes, &record))
        return refuse(unclearText(marker));
    const EKind fileKind = kindOf(projectPath), stagedFileKind = kindOf(stagedFile);
    const EKind dataKind = kindOf(p.sDataFolder), stagedDataKind = kindOf(stagedData), asideKind = kindOf(aside);
    for (const auto& [path, kind, want] :
         {std::tuple{projectPath, fileKind, EKind::File}, std::tuple{stagedFile, stagedFileKind, EKind::File},
          std::tuple{p.sDataFolder, dataKind, EKind::Folder}, std::tuple{stagedData, stagedDataKind, EKind::Folder},
          std::tuple{aside, asideKind, EKind::Folder}})
        if (kind != want && kind != EKind::Missing)
            return refuse(unclearText(path));

    const QByteArray fileNow = fileDigest(projectPath), fileStaged = fileDigest(stagedFile);
    const QByteArray dataNow = generationOf(p.sDataFolder), dataStaged = generationOf(stagedData);
    const QByteArray asideNow = generationOf(aside);
    const bool stagedFileIsNew = fileStaged == record.fileDigest;
    const bool dataIsNew = dataNow == record.newGeneration, stagedDataIsNew = dataStaged == record.newGeneration;
    const bool dataIsOld = dataNow == record.oldGeneration;
    const bool noOldData = record.oldGeneration == "-";
    // The project file in place, told by its content: the new one, the
    // earlier one (absent when there was none) or one changed since the
    // kill. A changed file counts as the new one only where nothing but the
    // commit can have put it there: there was no earlier file and the staged
    // file is gone (the first save of a project, edited afterwards).
    const bool oldFileKnown = !record.oldFileDigest.isEmpty(), noOldFile = record.oldFileDigest == "-";
    const bool fileIsOld = oldFileKnown && (noOldFile ? fileKind == EKind::Missing : fileNow == record.oldFileDigest);
    const bool fileChanged = fileKind == EKind::File && fileNow != record.fileDigest && !fileIsOld;
    const bool fileIsNew =
        fileNow == record.fileDigest || (fileChanged && noOldFile && stagedFileKind == EKind::Missing);
    // The data folder aside may go once the new project is in place: it is
    // the earlier one (by its generation), or it holds nothing (its removal
    // ends with the generation file).
    const bool asideIsOld = asideKind == EKind::Missing || (!noOldData && asideNow == record.oldGeneration) ||
                            isEmptyFolder(aside);

    // A data folder goes only where the marker proves by content which whole
    // project takes its place: the earlier data once the new file and the
    // new data are both there, the new data only when the project file in
    // place is the earlier one (the new file is lost).
    if ((fileIsNew || stagedFileIsNew) && (dataIsNew || stagedDataIsNew))
    {
        // The new project is whole: finish the commit where it stopped. Every
        // step is checked before the first one is taken.
        if (!asideIsOld)
            return refuse(unclearText(aside));
        const bool renameFile = stagedFileIsNew && !fileIsNew;
        // The staged file replaces the earlier file or none, never one
        // changed after the kill.
        if (renameFile && oldFileKnown && fileChanged)
            return refuse(changedText(projectPath));
        if (stagedDataIsNew)
        {
            if (dataIsNew)
                return refuse(unclearText(stagedData));
            if (dataKind == EKind::Folder && (!dataIsOld || asideKind != EKind::Missing))
                return refuse(unclearText(p.sDataFolder));
            if (dataKind == EKind::Folder && !renamePath(p.sDataFolder, aside))
                return refuse(FailureText(p.sDataFolder, errno));
            if (!renamePath(stagedData, p.sDataFolder))
                return refuse(FailureText(stagedData, errno));
            syncFolder(folder);
        }
        if (renameFile)
        {
            if (!renamePath(stagedFile, projectPath))
                return refuse(FailureText(stagedFile, errno));
            syncFolder(folder);
        }
        if (!removeAside(aside))
            return refuse(FailureText(aside, errno));
        QFile::remove(marker);
        syncFolder(folder);
        return ECommitRecovery::Completed;
    }

    // The new project is not whole: back to the earlier one. Its file was
    // never replaced (that is the commit's last rename), and its data folder
    // is in place or aside.
    if (fileIsNew)
        return refuse(unclearText(projectPath));
    // The new data in place stays unless the file is the earlier one: a
    // changed file may be the new one, edited. A marker of format 2 does not
    // know the earlier file; its commits are settled as that version settled
    // them: the new file lost, the new data goes and the earlier data returns.
    if (dataIsNew && oldFileKnown && !fileIsOld)
        return refuse(fileChanged && oldFileKnown ? changedText(projectPath) : unclearText(marker));
    const bool restoreAside = !dataIsOld && asideKind == EKind::Folder && !noOldData &&
                              asideNow == record.oldGeneration;
    if (!dataIsOld && !restoreAside && !(noOldData && asideKind == EKind::Missing))
        return refuse(unclearText(marker));
    if (!dataIsOld && dataKind == EKind::Folder && !dataIsNew)
        return refuse(unclearText(p.sDataFolder));
    if (dataIsOld && asideKind != EKind::Missing && !isEmptyFolder(aside))
        return refuse(unclearText(aside));
    // What the commit staged (proven by the marker) goes; the rest stays.
    if (dataIsNew && !RemoveDir(p.sDataFolder))
        return refuse(FailureText(p.sDataFolder, errno));
    if (restoreAside && !renamePath(aside, p.sDataFolder))
        return refuse(FailureText(aside, errno));
    if (isEmptyFolder(aside))
        QDir().rmdir(aside);
    if (stagedDataIsNew)
        RemoveDir(stagedData);
    if (stagedFileIsNew)
        QFile::remove(stagedFile);
    QFile::remove(marker);
    syncFolder(folder);
    return ECommitRecovery::RolledBack;
}

void SetCommitStepHook(std::function<bool(ECommitStep)> hook)
{
    s_stepHook = std::move(hook);
}

void DiscardStaged(const QString& projectPath)
{
    // A commit under way (stopped on its way) is settled by
    // RecoverInterruptedCommit, which needs its staged parts.
    if (present(commitMarker(projectPath)))
        return;
    const QString file = StagingFile(projectPath);
    if (kindOf(file) == EKind::File)
        QFile::remove(file);
    const QString data = StagingDataFolder(projectPath);
    if (kindOf(data) == EKind::Folder)
        RemoveDir(data);
    // Parts of files written whole that an interrupted write left.
    HDRSafeFile::RemoveLeftParts(commitMarker(projectPath));
    HDRSafeFile::RemoveLeftParts(file);
    syncFolder(PathsOf(projectPath).sFolder);
}

// ---------------------------------------------------------------------------
// The lock of a project's save

namespace
{
QString lockPath(const QString& projectPath)
{
    const SProjectPaths p = PathsOf(projectPath);
    return p.sFolder + QStringLiteral("/.") + p.sName + QStringLiteral(".lock");
}
}  // namespace

QString BusyText(const QString& projectPath)
{
    return DisplayPath(projectPath) + QStringLiteral(": ") +
           tr("eine andere Speicherung hält das Projekt gerade; es bleibt unverändert");
}

namespace
{
// The holder a lock file names (QLockFile's record: pid, program, host,
// machine and boot), read without following a link; false when the file
// holds no such record.
struct SLockHolder
{
    qint64 pid = 0;
    QString program;
    QString host;
    QByteArray machine;
    QByteArray boot;
};

bool readLockHolder(const QString& lockFile, SLockHolder* holder)
{
    const QList<QByteArray> lines = readSmallFile(lockFile, 4096).split('\n');
    bool ok = false;
    holder->pid = lines.value(0).toLongLong(&ok);
    if (!ok || holder->pid <= 0)
        return false;
    holder->program = QString::fromUtf8(lines.value(1));
    holder->host = QString::fromUtf8(lines.value(2));
    holder->machine = lines.value(3);
    holder->boot = lines.value(4);
    return true;
}

// Whether the process a lock file names is gone: the same machine (by its
// id, else by its host name) and another boot, no process of that number, or
// one of another program. A lock without a record is an earlier version's
// (a flock on an empty file, which a killed holder left): gone when nobody
// holds its flock and it is older than a lock that QLockFile is still
// writing its record into can be.
constexpr qint64 iUNRECORDED_LOCK_AGE_S = 10;

bool lockHolderGone(const QString& lockFile)
{
    SLockHolder holder;
    if (!readLockHolder(lockFile, &holder))
    {
#ifdef Q_OS_UNIX
        struct stat st;
        if (::lstat(nativePath(lockFile).constData(), &st) != 0 || !S_ISREG(st.st_mode) ||
            (qint64)::time(nullptr) - (qint64)st.st_mtime <= iUNRECORDED_LOCK_AGE_S)
            return false;
        const int fd = ::open(nativePath(lockFile).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0)
            return false;
        const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        ::close(fd);
        return free;
#else
        return false;
#endif
    }
    const QByteArray machine = QSysInfo::machineUniqueId();
    const bool sameMachine = !holder.machine.isEmpty() && !machine.isEmpty()
                                 ? holder.machine == machine
                                 : holder.host.isEmpty() || holder.host == QSysInfo::machineHostName();
    if (!sameMachine)
        return false;
    if (!holder.boot.isEmpty() && holder.boot != QSysInfo::bootUniqueId())
        return true;
#ifdef Q_OS_UNIX
    if (::kill((pid_t)holder.pid, 0) != 0 && errno == ESRCH)
        return true;
    // The number taken by another program since.
    const QString running =
        QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(holder.pid))).fileName();
    return !running.isEmpty() && !holder.program.isEmpty() && running != QFileInfo(holder.program).fileName();
#else
    return false;
#endif
}

// Removes the lock file of a holder that is gone, as QLockFile does, but
// also where the file system has no flock (QLockFile proves a holder gone
// by taking its flock, and leaves the file there) and for an earlier
// version's lock. Removers take turns through the same ".rmlock" QLockFile
// uses, and each looks at the holder again once it has its turn, so a lock
// taken meanwhile is never removed.
bool removeGoneHolder(const QString& lockFile)
{
    if (!lockHolderGone(lockFile))
        return false;
    QLockFile turn(lockFile + QStringLiteral(".rmlock"));
    if (!turn.tryLock(0) || kindOf(lockFile) != EKind::File || !lockHolderGone(lockFile))
        return false;
    return QFile::remove(lockFile);
}
}  // namespace

CProjectLock::CProjectLock(const QString& projectPath) : m_sProject(projectPath), m_sPath(lockPath(projectPath))
{
    // The lock file is the program's own: a link or a folder in its place is
    // refused (nothing is read through it).
    const EKind kind = kindOf(m_sPath);
    if (kind != EKind::Missing && kind != EKind::File)
    {
        m_iError = kind == EKind::Link     ? ELOOP
                   : kind == EKind::Folder ? EISDIR
                                           : HDRSafeFile::iERROR_NOT_REGULAR;
        return;
    }
    m_pLock = std::make_unique<QLockFile>(m_sPath);
    // A live save keeps its lock however long it takes: only a holder that
    // is gone loses it, never one whose lock is old.
    m_pLock->setStaleLockTime(0);
    m_bAcquired = m_pLock->tryLock(iLOCK_WAIT_MS);
    if (!m_bAcquired && m_pLock->error() == QLockFile::LockFailedError && removeGoneHolder(m_sPath))
        m_bAcquired = m_pLock->tryLock(0);
    if (m_bAcquired)
        return;
    switch (m_pLock->error())
    {
    case QLockFile::LockFailedError:
        m_bBusy = true;
        break;
    case QLockFile::PermissionError:
        m_iError = EACCES;
        break;
    default:
        m_iError = kindOf(folderOf(m_sPath)) == EKind::Missing ? HDRSafeFile::iERROR_MISSING : EIO;
        break;
    }
}

CProjectLock::~CProjectLock() = default;

QString CProjectLock::FailureText() const
{
    if (m_bBusy)
        return BusyText(m_sProject);
    return HDRProjectFiles::FailureText(m_sPath, m_iError != 0 ? m_iError : EIO);
}
}  // namespace HDRProjectFiles
