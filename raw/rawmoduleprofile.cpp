// Camera profiles: the profile file of one camera and ISO setting, and the
// file-name hash that ties a profile to its file name.
#include "raw/rawmoduleprofile.h"

#include "raw/rawmoduleprofilecontrols.h"
#include "services/TW_HelperMarks.h"
#include "services/hdrfolders.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace
{
// Only the listed ASCII characters pass, so accented letters, dots and path separators count as
// not file-safe.
bool isFileSafe(QChar c)
{
    const ushort u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == ' ' || u == '-' ||
           u == '+' || u == '(' || u == ')' || u == '_';
}
}  // namespace

QString CRawModuleProfileControls::HashFilename(const QString& fileName)
{
    // The stored strHash values depend on this order, encoding and salt; changing one of them
    // makes existing profile files fail the test in Init, which then skips them.
    const QByteArray salted = (fileName + QLatin1String(pcFILENAME_SALT)).toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(salted, QCryptographicHash::Md5).toHex());
}

bool CRawModuleProfile::IsSet() const
{
    // Compares with the marker that Clr writes; Store tests for an empty name separately.
    return m_strFileName != QLatin1String(Helper::pcEMPTY);
}

void CRawModuleProfile::Clr()
{
    m_strFileName = QLatin1String(Helper::pcEMPTY);
    m_Data.Clr();
}

QString CRawModuleProfile::GetDirName()
{
    // The trailing slash lets callers append a file name directly.
    return HDRFolders::FamilyFolder() + QLatin1String(pcPROFILE_DIR_NAME) + QLatin1Char('/');
}

QString CRawModuleProfile::FileNameFor(const QString& profileName)
{
    // Replacing comes before stripping, so a leading dot turns into "_" and is dropped below:
    // "..Cam/A ISO 100" becomes "__Cam_A ISO 100" and ends as "Cam_A ISO 100.prf".
    QString name = profileName;
    for (QChar& c : name)
        if (!isFileSafe(c))
            c = QLatin1Char('_');
    int first = 0;
    while (first < name.size() && (name.at(first) == QLatin1Char(' ') || name.at(first) == QLatin1Char('_')))
        ++first;
    // Trimming follows the cut because character 100 may be a blank.
    name = name.mid(first).left(iMAX_NAME_LENGTH).trimmed();
    if (name.isEmpty())
        name = QStringLiteral("Unknown");
    return name + QLatin1String(CRawModuleProfileControls::pcPROFILE_EXTENSION);
}

bool CRawModuleProfile::IsSafeFileName(const QString& fileName)
{
    const QString extension = QLatin1String(CRawModuleProfileControls::pcPROFILE_EXTENSION);
    // The bare extension is too short to pass; the longest accepted name has 100 + 4 characters.
    if (fileName.size() <= extension.size() || fileName.size() > iMAX_NAME_LENGTH + extension.size())
        return false;
    if (!fileName.endsWith(extension) || fileName.startsWith(QLatin1Char('.')))
        return false;
    // Wider than FileNameFor: inner dots and non-ASCII letters are accepted here.
    for (const QChar c : fileName)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            return false;
    return true;
}

HDRSafeFile::SResult CRawModuleProfile::Store() const
{
    // An unset or unsafe name leaves before the folder is created.
    if (m_strFileName.isEmpty() || !IsSet() || !IsSafeFileName(m_strFileName))
        return HDRSafeFile::SResult();
    const QString folder = GetDirName();
    QDir().mkpath(folder);
    const QString path = folder + m_strFileName;
    // A link under the profile's name is left alone, and what it points to
    // is never written.
    if (QFileInfo(path).isSymLink())
        return HDRSafeFile::SResult::Failure(HDRSafeFile::iERROR_LINK);
    HDRSafeFile::CSettingsFile file(path, iMAX_FILE_BYTES);
    m_Data.Store(*file);
    return file.Commit();
}

void CRawModuleProfile::Restore(const QString& path, const SRawModuleData& defaults)
{
    // A regular file only (through a link as well), read without blocking.
    HDRSafeFile::CSettingsFile file(path, iMAX_FILE_BYTES, HDRSafeFile::ELinks::Follow);
    // Only the data is read; m_strFileName stays as it is, so the caller sets it.
    m_Data.Restore(*file, defaults);
}
