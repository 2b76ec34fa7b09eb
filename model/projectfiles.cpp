// Project paths, folder copy and removal, and the staging of project saves
// (see projectfiles.h).
#include "model/projectfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cstdio>

#ifdef Q_OS_UNIX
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
    if (!QFileInfo(stagedData).isDir() || !QFileInfo(StagingFile(projectPath)).isFile())
        return false;
    // A folder in place of the project file cannot be replaced by a rename.
    if (QFileInfo(projectPath).isDir() && !QFileInfo(projectPath).isSymLink())
        return false;
    if (present(aside) && !removePath(aside))
        return false;
    const bool hadData = present(p.sDataFolder);
    if (hadData && !renamePath(p.sDataFolder, aside))
        return false;
    if (!renamePath(stagedData, p.sDataFolder))
    {
        if (hadData)
            renamePath(aside, p.sDataFolder);
        return false;
    }
    if (!renamePath(StagingFile(projectPath), projectPath))
    {
        renamePath(p.sDataFolder, stagedData);
        if (hadData)
            renamePath(aside, p.sDataFolder);
        return false;
    }
    if (hadData)
        removePath(aside);
    return true;
}

void DiscardStaged(const QString& projectPath)
{
    const QString file = StagingFile(projectPath);
    if (present(file))
        removePath(file);
    const QString data = StagingDataFolder(projectPath);
    if (present(data))
        removePath(data);
}
}  // namespace HDRProjectFiles
