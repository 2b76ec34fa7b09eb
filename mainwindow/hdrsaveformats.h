// The save command's formats and the family program records: pure helpers of
// the main window's saving and sending, kept apart so they can be checked
// without a window.
//
// Format table (index, preselected filter, file ending): 0 TIF 8-Bit .tif,
// 1 Jpeg 8-Bit .jpg, 2 TIFF 16-Bit .tiff, 3 Radiance RGBE .hdr, 4 Open EXR
// .exr, 5 TIFF 32-Bit .tif32, 6 Portable Floatmap .pfm, 7 PNG 16-Bit .png,
// 8 Jpeg 16-Bit .jp2. "lastsaveformat.ini" keeps the index of the last save
// under `lastSavedFormat` and the filter its dialog was closed with under
// `lastSavedFilter` (the four 32-bit formats have no filter of their own).
#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

namespace HDRSaveFormats
{
constexpr int kFormats = 9;
// The filter text of a format index; empty above 8.
QString FilterText(int index);
// The five filters the save dialog offers, joined by ";;".
QString DialogFilters();
// The index a saved path records: the ending of the table that the path
// ends in, in any case ("x.TIFF" records 2, "x.jpeg" the JPEG's 1);
// `previous` for any other.
int IndexForPath(const QString& path, int previous);
// The remembered index in the settings file: 1 (Jpeg 8-Bit) when the file
// does not exist, 0 when it has no number under `lastSavedFormat`.
int RememberedIndex(const QString& iniPath);
// The filter the save dialog preselects: the remembered index's when the
// dialog offers it; else (a 32-bit format was saved last) the offered
// filter that dialog was closed with (`lastSavedFilter`); else the first.
QString PreselectedFilter(const QString& iniPath);
}  // namespace HDRSaveFormats

// One installed program of the product family.
struct SFamilyProgram
{
    QString displayName;
    QString application;  // what the send-to command starts
};

namespace HDRFamilyPrograms
{
// The records ("*.ini") of the family folder, ordered by family (ascending),
// version (4 down to 0), then file name; this program's own pair (family 0,
// version 2), records whose program is gone (no `Display_Name` inside `Path`)
// and records without a display name or an application are left out.
QVector<SFamilyProgram> Load(const QString& familyFolder);
}  // namespace HDRFamilyPrograms
