// The selective painter's project section (see sepaprojectfolder.h).
#include "painter/sepaprojectfolder.h"

#include "painter/sepaimagecontainer.h"
#include "painter/sepamaskcontainer.h"
#include "services/hdrsafefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>

#include <cerrno>

const QString CSePa_ProjectFolder::STR_DIR_NAME = QStringLiteral("SelectivePainter");
const QString CSePa_ProjectFolder::ID_FILE_VERSION_MAJOR = QStringLiteral("VersionMajor");
const QString CSePa_ProjectFolder::ID_FILE_VERSION_MINOR = QStringLiteral("VersionMinor");

QString CSePa_ProjectFolder::SettingsFilepath(const QString& folder)
{
    return folder + QLatin1Char('/') + STR_DIR_NAME + QStringLiteral(".ini");
}

bool CSePa_ProjectFolder::IsPainterFile(const QString& fileName)
{
    static const QRegularExpression buffer(
        QStringLiteral("^(StandardMask|CompositeMask|TextureMask|CompositeImage)[0-9]{2,}\\.dat$"));
    return fileName == STR_DIR_NAME + QStringLiteral(".ini") || buffer.match(fileName).hasMatch();
}

namespace
{
// A failure in the fresh folder, named by the section's own folder.
QString shownFailure(const QString& failure, const QString& fresh, const QString& target)
{
    const QString from = QDir::toNativeSeparators(fresh) + QLatin1Char('/');
    if (!failure.startsWith(from))
        return failure;
    return QDir::toNativeSeparators(target) + QLatin1Char('/') + failure.mid(from.size());
}

// Puts the finished folder `fresh` in place of `target`. Entries of the old
// folder that are not the painter's own files move into the new one; the
// painter's old files go. On a failed swap the old folder is put back and
// false is answered.
bool swapIn(const QString& fresh, const QString& target)
{
    QDir parent = QFileInfo(target).dir();
    if (!QFileInfo::exists(target))
        return parent.rename(fresh, target);

    // A free name for the old folder while the new one moves in.
    QString old;
    {
        QTemporaryDir probe(target + QStringLiteral(".previous.XXXXXX"));
        if (!probe.isValid())
            return false;
        old = probe.path();
    }
    if (QFileInfo::exists(old) || !parent.rename(target, old))
        return false;
    if (!parent.rename(fresh, target))
    {
        parent.rename(old, target);
        return false;
    }
    QDir previous(old);
    const QFileInfoList entries =
        previous.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries)
    {
        if (entry.isFile() && CSePa_ProjectFolder::IsPainterFile(entry.fileName()))
            QFile::remove(entry.absoluteFilePath());
        else
            previous.rename(entry.fileName(), target + QLatin1Char('/') + entry.fileName());
    }
    // Whatever could not be moved stays in the old folder rather than being
    // deleted.
    parent.rmdir(old);
    return true;
}
}  // namespace

bool CSePa_ProjectFolder::tSave(const CSePa_MaskContainer& masks, const CSePa_ImageContainer& images,
                                const QString& path)
{
    const QString target = path + QLatin1Char('/') + STR_DIR_NAME;
    // The swap moves the entries of the earlier folder and deletes the
    // painter's files there: through a link it would do so in a folder
    // outside the project. A linked folder or entry refuses the save.
    const QFileInfo earlier(target);
    bool linked = earlier.isSymLink();
    if (!linked && earlier.isDir())
        for (const QFileInfo& entry : QDir(target).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                                  QDir::NoDotAndDotDot))
            linked = linked || entry.isSymLink();
    if (linked)
    {
        SePa_Print(QStringLiteral("CSePa_ProjectFolder::tSave() -> a link in ") + target + QStringLiteral(": refused"));
        throw Helper::CExceptionIOFailure();
    }
    QTemporaryDir fresh(target + QStringLiteral(".XXXXXX"));
    if (!fresh.isValid())
        return false;
    // Every file goes through the safe-file facility: the buffer files
    // written whole by the buffer batch, the ini file committed whole. A
    // throw here leaves the earlier section alone; the fresh folder goes with
    // `fresh`. A file that failed is named in the section's own folder.
    try
    {
        HDRSafeFile::CSettingsFile ini(SettingsFilepath(fresh.path()));
        ini->setValue(ID_FILE_VERSION_MAJOR, iVERSION_MAJOR);
        ini->setValue(ID_FILE_VERSION_MINOR, iVERSION_MINOR);
        SePa_Print(QStringLiteral("CSelectivePainter::SaveProject() -> Saving data version  V%1.%2")
                       .arg(iVERSION_MAJOR)
                       .arg(iVERSION_MINOR));
        masks.tSave(*ini, fresh.path());
        images.tSave(*ini, fresh.path());
        const HDRSafeFile::SResult written = ini.Commit();
        if (!written)
            throw Helper::CExceptionFileFailure(HDRSafeFile::FailureText(SettingsFilepath(fresh.path()), written.iError));
    }
    catch (const Helper::CExceptionFileFailure& e)
    {
        throw Helper::CExceptionFileFailure(shownFailure(e.Failure(), fresh.path(), target));
    }
    // The fresh folder is private to the owner; give it the earlier folder's
    // permissions (or a plain folder's).
    const QFileDevice::Permissions plain = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                           QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                           QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
    QFile::setPermissions(fresh.path(), QFileInfo::exists(target) ? QFileInfo(target).permissions() : plain);
    errno = 0;
    if (!swapIn(fresh.path(), target))
        throw Helper::CExceptionFileFailure(HDRSafeFile::FailureText(target, errno != 0 ? errno : EIO));
    fresh.setAutoRemove(false);
    // The renames survive a crash.
    HDRSafeFile::SyncFolder(QFileInfo(target).absolutePath());
    return true;
}

bool CSePa_ProjectFolder::tLoad(CSePa_MaskContainer& masks, CSePa_ImageContainer& images, const QString& path)
{
    const QString folder = path + QLatin1Char('/') + STR_DIR_NAME;
    const QString iniPath = SettingsFilepath(folder);
    if (!QFileInfo(folder).isDir() || !QFileInfo::exists(iniPath))
        return false;
    QSettings ini(iniPath, QSettings::IniFormat);
    const int major = ini.value(ID_FILE_VERSION_MAJOR, -1).toInt();
    const int minor = ini.value(ID_FILE_VERSION_MINOR, -1).toInt();
    SePa_Print(QStringLiteral("CSelectivePainter::tLoadProject() -> Found data version  V%1.%2").arg(major).arg(minor));
    if (major != iVERSION_MAJOR)
        return false;
    masks.tLoad(ini, folder);
    images.tLoad(ini, folder);
    return true;
}
