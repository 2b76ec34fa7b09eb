/*
 * Works out the folder paths on each call from the environment, the home folder and what exists on
 * disk, so a move takes effect at the next call. The user data and family folders share one rule
 * that prefers the data folder and falls back to the home folder. MoveLegacyFolders renames the
 * earlier folders, while DeclineLegacyMove stores a refusal inside the earlier user data folder.
 */
#include "services/hdrfolders.h"
#include "services/hdrsafefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace HDRFolders
{
namespace
{
QString& baseFolderOverride()
{
    // Built at the first call, so it is ready even for code that runs during static
    // initialisation.
    static QString s_sBaseFolder;
    return s_sBaseFolder;
}
}  // namespace

QString HomeFolder()
{
    return QDir::homePath();
}

QString DataHomeFolder()
{
    // Read each time: tests and the user may change HOME or XDG_DATA_HOME.
    const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
    // A relative value is ignored. cleanPath drops a trailing slash, so "/data/" gives "/data" and
    // callers can append "/".
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg))
        return QDir::cleanPath(xdg);
    return HomeFolder() + QStringLiteral("/.local/share");
}

namespace
{
QString currentOrLegacy(const char* name)
{
    const QString current = DataHomeFolder() + "/" + name + "/";
    const QString legacy = HomeFolder() + "/" + name + "/";
    // The earlier folder wins only while the new one is missing. With neither present the new path
    // is returned, without being created.
    if (!QFileInfo(current).isDir() && QFileInfo(legacy).isDir())
        return legacy;
    return current;
}

QString declinedIni()
{
    return LegacyUserDataFolder() + QStringLiteral("folders.ini");
}
}  // namespace

QString UserDataFolder()
{
    return currentOrLegacy(pcUSER_DATA_FOLDER_NAME);
}

QString FamilyFolder()
{
    return currentOrLegacy(pcFAMILY_FOLDER_NAME);
}

QString LegacyUserDataFolder()
{
    return HomeFolder() + "/" + pcUSER_DATA_FOLDER_NAME + "/";
}

QString LegacyFamilyFolder()
{
    return HomeFolder() + "/" + pcFAMILY_FOLDER_NAME + "/";
}

QStringList LegacyFoldersInUse()
{
    QStringList inUse;
    if (UserDataFolder() == LegacyUserDataFolder())
        inUse << LegacyUserDataFolder();
    if (FamilyFolder() == LegacyFamilyFolder())
        inUse << LegacyFamilyFolder();
    return inUse;
}

bool MoveLegacyFolders()
{
    bool all = true;
    const QString data = DataHomeFolder();
    for (const char* name : {pcUSER_DATA_FOLDER_NAME, pcFAMILY_FOLDER_NAME})
    {
        const QString legacy = HomeFolder() + "/" + name;
        const QString current = data + "/" + name;
        // A name with nothing to move is skipped and does not count as a failure.
        if (!QFileInfo(legacy).isDir() || QFileInfo::exists(current))
            continue;
        // A rename keeps everything or nothing; across file systems it fails
        // and the folder simply stays in use where it is.
        if (!QDir().mkpath(data) || !QDir().rename(legacy, current))
            all = false;
    }
    // The stored refusal travels with the renamed folder, so it is removed at the new place once
    // the moves have succeeded.
    if (all)
        QFile::remove(QDir(data).filePath(QString::fromLatin1(pcUSER_DATA_FOLDER_NAME) + "/folders.ini"));
    return all;
}

bool LegacyMoveDeclined()
{
    if (!QFileInfo::exists(declinedIni()))
        return false;
    return QSettings(declinedIni(), QSettings::IniFormat).value(QStringLiteral("legacy/keep")).toBool();
}

void DeclineLegacyMove()
{
    if (!QFileInfo(LegacyUserDataFolder()).isDir())
        return;
    HDRSafeFile::EditSettings(declinedIni(),
                              [](QSettings& settings) { settings.setValue(QStringLiteral("legacy/keep"), true); });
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
    // "/opt/app/bin" has its last slash at index 8, which leaves "/opt/app".
    const qsizetype cut = executable.lastIndexOf('/');
    return cut < 0 ? executable : executable.left(cut);
}

void SetApplicationBaseFolder(const QString& folder)
{
    baseFolderOverride() = folder;
}
}  // namespace HDRFolders
