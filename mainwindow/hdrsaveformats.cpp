// Save formats and family program records; see hdrsaveformats.h.
#include "mainwindow/hdrsaveformats.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace
{
struct SFormat
{
    const char* filter;
    const char* ending;
};
// The row number is the format index that is stored in the settings file and used as a literal in
// DialogFilters() and IndexForPath(). New formats belong at the end, together with a larger
// kFormats.
const SFormat kTable[HDRSaveFormats::kFormats] = {
    {"TIF 8-Bit (*.tif)", ".tif"},
    {"Jpeg 8-Bit (*.jpg)", ".jpg"},
    {"TIFF 16-Bit (*.tiff)", ".tiff"},
    {"Radiance RGBE (*.hdr)", ".hdr"},
    {"Open EXR (*.exr)", ".exr"},
    {"TIFF 32-Bit (*.tif32 *.tif)", ".tif32"},
    {"Portable Floatmap 32-Bit (*.pfm)", ".pfm"},
    {"PNG 16-Bit (*.png)", ".png"},
    {"Jpeg 16-Bit (*.jp2)", ".jp2"},
};
}  // namespace

QString HDRSaveFormats::FilterText(int index)
{
    // Out-of-range indices are expected, since RememberedIndex() can return up to 1000. They give
    // an empty text, which matches no offered filter.
    return (index >= 0 && index < kFormats) ? QLatin1String(kTable[index].filter) : QString();
}

QString HDRSaveFormats::DialogFilters()
{
    // The order counts: PreselectedFilter() falls back to the first entry.
    return QStringList{FilterText(0), FilterText(1), FilterText(2), FilterText(7), FilterText(8)}.join(
        QStringLiteral(";;"));
}

int HDRSaveFormats::IndexForPath(const QString& path, int previous)
{
    // No ending of the table ends another: "x.tif32" does not end in ".tif".
    int index = previous;
    // For "a.TIF32" only row 5 matches, giving 5; for "a" no row does and the previous index
    // survives.
    for (int i = 0; i < kFormats; ++i)
        if (path.endsWith(QLatin1String(kTable[i].ending), Qt::CaseInsensitive))
            index = i;
    // ".jpeg" is the JPEG's other ending.
    if (path.endsWith(QLatin1String(".jpeg"), Qt::CaseInsensitive))
        index = 1;
    return index;
}

int HDRSaveFormats::RememberedIndex(const QString& iniPath)
{
    if (!QFileInfo::exists(iniPath))
        return 1;
    QSettings settings(iniPath, QSettings::IniFormat);
    bool ok = false;
    const uint index = settings.value(QStringLiteral("lastSavedFormat")).toUInt(&ok);
    // The cap keeps a huge stored number from turning negative in the cast: 4000000000 becomes
    // 1000.
    return ok ? (int)std::min<uint>(index, 1000u) : 0;
}

QString HDRSaveFormats::PreselectedFilter(const QString& iniPath)
{
    const QStringList offered = DialogFilters().split(QStringLiteral(";;"));
    const QString remembered = FilterText(RememberedIndex(iniPath));
    if (offered.contains(remembered))
        return remembered;
    const QString used = QFileInfo::exists(iniPath)
                             ? QSettings(iniPath, QSettings::IniFormat).value(QStringLiteral("lastSavedFilter")).toString()
                             : QString();
    // The stored text is used only if it equals an offered filter exactly, so an empty or outdated
    // entry leads to the first one.
    return offered.contains(used) ? used : offered.first();
}

QVector<SFamilyProgram> HDRFamilyPrograms::Load(const QString& familyFolder)
{
    struct SRecord
    {
        SFamilyProgram program;
        QString path;
        int family;
        int version;
    };
    QVector<SRecord> records;
    const QDir folder(familyFolder);
    int highest = 0;
    for (const QString& file : folder.entryList({QStringLiteral("*.ini")}, QDir::Files, QDir::Name))
    {
        QSettings ini(folder.filePath(file), QSettings::IniFormat);
        SRecord r;
        r.program.displayName = ini.value(QStringLiteral("Display_Name")).toString();
        r.program.application = ini.value(QStringLiteral("Application")).toString();
        r.path = ini.value(QStringLiteral("Path")).toString();
        r.family = ini.value(QStringLiteral("Version_Family")).toInt();
        r.version = ini.value(QStringLiteral("Version_Version")).toInt();
        // Bounds the family loop below. It starts at 0, so records with a negative family are
        // never reached.
        highest = std::max(highest, r.family);
        records.push_back(r);
    }
    QVector<SFamilyProgram> programs;
    // Scanning all records once per family and version yields the sort order, and equal pairs keep
    // the file name order of the folder listing. Versions outside 0 to 4 drop out. Missing numbers
    // read as 0, which places such a record at family 0, version 0.
    for (int f = 0; f <= highest; ++f)
        for (int v = 4; v >= 0; --v)
            for (const SRecord& r : records)
            {
                if (r.family != f || r.version != v || (f == 0 && v == 2))
                    continue;
                if (r.program.displayName.isEmpty() || r.program.application.isEmpty())
                    continue;
                // With path "/opt/x" and display name "Prog", the entry "/opt/x/Prog" must exist.
                if (!QFileInfo::exists(r.path + QLatin1Char('/') + r.program.displayName))
                    continue;
                programs.push_back(r.program);
            }
    return programs;
}
