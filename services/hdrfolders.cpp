#include "services/hdrfolders.h"

#include <QCoreApplication>
#include <QDir>

namespace HDRFolders
{
namespace
{
QString& baseFolderOverride()
{
    static QString s_sBaseFolder;
    return s_sBaseFolder;
}
}  // namespace

QString HomeFolder()
{
    return QDir::homePath();
}

QString UserDataFolder()
{
    return HomeFolder() + "/" + pcUSER_DATA_FOLDER_NAME + "/";
}

QString FamilyFolder()
{
    return HomeFolder() + "/" + pcFAMILY_FOLDER_NAME + "/";
}

QString ExecutableFolder()
{
    return QCoreApplication::applicationDirPath();
}

QString ApplicationBaseFolder()
{
    if (!baseFolderOverride().isEmpty())
        return baseFolderOverride();
    const QString executable = ExecutableFolder();
    const qsizetype cut = executable.lastIndexOf('/');
    return cut < 0 ? executable : executable.left(cut);
}

void SetApplicationBaseFolder(const QString& folder)
{
    baseFolderOverride() = folder;
}
}  // namespace HDRFolders
