// Exports of the series and its depth map:
//
// The exposure series: every exposure of the series as a TIFF of its own,
// "<base>_01.<ext>", "<base>_02.<ext>", ... (the chosen path split at its
// last "."), with the exposure's merge weight as alpha channel: the
// automatic weight plus the signed manual weight, held to 0..65535; the
// first exposure is written opaque. ".tif" gives 8 bits per channel (the
// high bytes), ".tiff" 16 bits (in any case); any other ending writes
// nothing. Files are
// uncompressed and carry the master's metadata with 300 dpi and the
// program tags when the master's file can be read.
//
// The synthetic series: 3, 5 or 9 files that bend the result's tone curve
// with a power function (one exponent per file, from dark to bright),
// written by the image file writer under the same numbering.
//
// The depth map: the series' depth map (RGB16, the depth in green) as a grey
// picture through the image file writer.
//
// The VRML scene: a closed relief mesh over the depth map, resampled from
// its own size to a grid whose point count follows the mesh density alone,
// written as "vrml.wrl" (VRML 2.0) beside the result as "texture.jpg".
//
// Every file goes through a temporary file that replaces the target only
// when complete; a failed write leaves an earlier file as it was and posts
// "Dateifehler: <path> konnte nicht erstellt werden" as an error. The run
// functions read only their job record, so they can run on a worker thread
// while the GUI stays responsive; they hold the engine run lock.
#pragma once

#include "model/imagefilewriter.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

#include <cstdint>
#include <vector>

class CExposureSeries;

namespace HDRSceneExport
{
// Progress categories: saving an image (also the series and the depth
// map), the VRML export and the synthetic series.
constexpr unsigned int uiSAVE_CATEGORY = HDRMainWindowServices::uiSAVE_CATEGORY;
constexpr unsigned int uiVRML_CATEGORY = 15;
constexpr unsigned int uiSYNTHETIC_CATEGORY = 18;

// The chosen path split at its last ".": the text before it and after it.
// Without a "." the whole path is the base and the extension is empty.
void SplitSeriesPath(const QString& path, QString* base, QString* extension);
// "<base>_<number>.<extension>", the number with at least two digits.
QString SeriesFileName(const QString& base, int number, const QString& extension);

// The alpha of one pixel: automatic + manual weight, held to 0..65535.
inline uint16_t SeriesAlpha(uint16_t automatic, int16_t manual)
{
    const int w = (int)automatic + (int)manual;
    return (uint16_t)(w < 0 ? 0 : w > 65535 ? 65535 : w);
}

// One exposure as the series export writes it.
struct SSeriesExposure
{
    const uint16_t* pusRGB = nullptr;
    const uint16_t* pusAutoWeight = nullptr;  // null: weight 0
    const int16_t* psManualWeight = nullptr;  // null: 0
    int iWidth = 0;
    int iHeight = 0;
};

// Writes one exposure to `fileName` (".tif" 8-bit or ".tiff" 16-bit RGBA;
// any other ending writes and posts nothing). `position` 0 is written
// opaque. `metadataSource`: the file whose metadata the picture gets (empty
// or unreadable: none). True when the file was written; failures are posted
// to category 4.
bool ExportExposureFile(const QString& fileName, const SSeriesExposure& exposure, int position,
                        const QString& metadataSource);

struct SSeriesJob
{
    QString sPath;  // the chosen path
    QVector<SSeriesExposure> vExposures;
    QString sMetadataSource;
};
// Writes every exposure under its numbered name, posting (k + 1) / N to
// category 4; returns the names of the files written (native separators).
QStringList RunSeriesExport(const SSeriesJob& job);

// The synthetic series: the exponents of the choices "Drei", "Fünf" and
// "Neun" (0, 1, 2), in file order; empty for any other choice.
QVector<float> SyntheticExponents(int choice);
// One tone value: the integer part of powf(v / 65535, exponent) * 65535 in
// single precision.
int ToneValue(int value, float exponent);
// The 65536 entries of one file's tone curve.
void BuildToneTable(float exponent, std::vector<int>* table);

struct SSyntheticJob
{
    QString sPath;  // the chosen path
    const uint16_t* pusResult = nullptr;
    int iWidth = 0;
    int iHeight = 0;
    QVector<float> vExponents;
    SImageSaveSettings sSave = SImageSaveSettings::Current();
};
// Maps the result through each file's tone curve and writes it; a work
// buffer that cannot be allocated leaves every file the unchanged result.
// Posts (k + 1) / N to category 18; returns the names of the files written
// (native separators).
QStringList RunSyntheticSeries(const SSyntheticJob& job);

// The depth map as a grey picture: every value the pixel's green value.
// False (nothing written) when memory is short.
bool DepthMapToGrey(const uint16_t* depth, int width, int height, std::vector<uint16_t>* grey);
// Writes the depth map as a grey picture through the image file writer;
// posts "Nicht genug RAM zum Speichern verfügbar." when memory is short.
// True when the file was written.
bool SaveDepthMap(const QString& path, const uint16_t* depth, int width, int height,
                  const QString& metadataSource, const SImageSaveSettings& settings = SImageSaveSettings::Current());

// Gives the series a copy of an RGB16 depth map (the depth in green) of
// width x height pixels; a null map or a size below 1 removes it. False when
// memory is short (the series then has none).
bool SetSeriesDepthMap(CExposureSeries* series, const uint16_t* depth, int width, int height);

// The VRML mesh's arguments.
struct SVrmlArguments
{
    float fMeshDensity = 0.1f;
    float fSceneSize = 10.0f;
    float fHeightScale = 1.0f;
    int iBaseMode = 0;  // 0 sheet, 1 sheet with rim down to the base, 2 flat bottom
    bool bFadeEdges = false;
    float fBaseThickness = 0.5f;
};
// Columns and rows of the grid for a width x height result (at least 5 each).
void VrmlGridSize(int width, int height, float density, int* columns, int* rows);
// The depth map resampled from its own size to columns x rows RGB16 pixels
// by the engine's resampler; empty when memory is short.
std::vector<uint16_t> ResampleDepthMap(const uint16_t* depth, int depthWidth, int depthHeight, int columns,
                                       int rows);
// The scene file's text for a grid (RGB16, depth in green). `progress`, when
// given, receives 0.3, 0.6 and 0.85 after the points, the faces and the
// texture coordinates. *triangles and *vertices get the mesh's counts.
QByteArray VrmlScene(const std::vector<uint16_t>& grid, int columns, int rows, const SVrmlArguments& args,
                     const QString& versionText, int* triangles, int* vertices,
                     void (*progress)(float) = nullptr);
// The export folder's name: "<name>_vrml_<yyyymmdd>_<hhmmss>".
QString VrmlFolderName(const QString& programName, const QDateTime& when);

struct SVrmlJob
{
    QString sFolder;  // the export folder (created by the run when missing)
    const uint16_t* pusResult = nullptr;
    int iWidth = 0;
    int iHeight = 0;
    std::vector<uint16_t> vGrid;  // the resampled depth map
    int iColumns = 0;
    int iRows = 0;
    SVrmlArguments sArgs;
    QString sVersionText;
    SImageSaveSettings sSave = SImageSaveSettings::Current();
};
// Writes folder/texture.jpg and folder/vrml.wrl, posting progress to
// category 15 and the line "VRML Export - <T> triganles / vertices <V>" to
// the diagnostics. Returns the scene file's path when it was written, else
// empty.
QString RunVrmlExport(const SVrmlJob& job);
}  // namespace HDRSceneExport
