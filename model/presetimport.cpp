// Preset import check and copy (see presetimport.h).
#include "model/presetimport.h"

#include "model/postprocessing.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <cerrno>

namespace HDRPresetImport
{
namespace
{
// A regular file no larger than a preset may be (an absent file is no preset).
bool presetSized(const QString& path)
{
    // Unlike CPostProcessing::IsReadablePresetFile, this is false for an absent file.
    const QFileInfo info(path);
    return info.isFile() && info.size() <= CPostProcessing::iMAX_FILE_BYTES;
}

// A missing or non-numeric entry counts as 0.
int iniInt(const QSettings& file, const char* key)
{
    bool ok = false;
    const int value = file.value(QLatin1String(key)).toString().trimmed().toInt(&ok);
    return ok ? value : 0;
}
}  // namespace

// Later findings overwrite earlier ones, so a file without any of the three keys, or one that does
// not exist, reports the missing category. The add-on and duplicate tests are reached only when
// nothing was found before them.
int Check(const QString& path, const QStringList& knownPresets)
{
    if (QFileInfo::exists(path) && !presetSized(path))
        return eTooLarge;
    const QSettings file(path, QSettings::IniFormat);
    int code = eImportable;
    if (!file.contains(QStringLiteral("TimeStamp")))
        code = eNoTimeStamp;
    if (!file.contains(QStringLiteral("DisplayName")))
        code = eNoDisplayName;
    if (!file.contains(QStringLiteral("Category")))
        code = eNoCategory;
    // The version is judged only when all four keys are present; a preset without them is not
    // refused for that.
    if (file.contains(QStringLiteral("VersionFamily")) && file.contains(QStringLiteral("VersionMajor")) &&
        file.contains(QStringLiteral("VersionMinor")) && file.contains(QStringLiteral("VersionBuild")))
    {
        if (iniInt(file, "VersionFamily") != 0)
            code = eTooNew;
        // Version 3.34.2375 becomes 30000000 + 3400000 + 2375 = 33402375. The 64-bit type is
        // needed because a large major number from the file would overflow an int.
        const qint64 version = (qint64)iniInt(file, "VersionMajor") * 10000000 +
                               (qint64)iniInt(file, "VersionMinor") * 100000 + (qint64)iniInt(file, "VersionBuild");
        if (version > kNewestPresetVersion)
            return eTooNew;
    }
    if (code != eImportable)
        return code;
    if (path.contains(QLatin1String("pp_va_")))
        return eAddonPreset;

    const QString stamp = file.value(QStringLiteral("TimeStamp")).toString();
    const QString name = file.value(QStringLiteral("DisplayName")).toString();
    const QString category = file.value(QStringLiteral("Category")).toString();
    for (const QString& known : knownPresets)
    {
        // Known presets that have disappeared or are too large are passed over and cannot count as
        // duplicates.
        if (!presetSized(known))
            continue;
        const QSettings other(known, QSettings::IniFormat);
        if (other.value(QStringLiteral("TimeStamp")).toString() == stamp &&
            other.value(QStringLiteral("DisplayName")).toString() == name &&
            other.value(QStringLiteral("Category")).toString() == category)
            return eKnown;
    }
    return eImportable;
}

// Copies the bytes unchanged and does not call Check itself. An absent source also gives EFBIG,
// because the size test fails for it.
HDRSafeFile::SResult Copy(const QString& source, const QString& target)
{
    if (!presetSized(source))
        return HDRSafeFile::SResult::Failure(EFBIG);
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return HDRSafeFile::SResult::Failure(EACCES);
    // Read with the cap, in case the file grew since it was checked.
    const QByteArray data = in.read(CPostProcessing::iMAX_FILE_BYTES + 1);
    // One byte more than the limit was requested, so a file of exactly the limit passes and a
    // longer one is noticed without being read whole.
    if (data.size() > CPostProcessing::iMAX_FILE_BYTES)
        return HDRSafeFile::SResult::Failure(EFBIG);
    return HDRSafeFile::WriteBytes(target, data);
}
}  // namespace HDRPresetImport
