// The whole road of a bracketed series as a user takes it: the files go into
// a series (which loads, aligns and merges them), a post-processing preset
// with a tone-mapping operator runs on the merged image, and the result is
// saved as a 16-bit TIFF and an 8-bit JPEG. Shared by the end-to-end tests
// and the whole-road benchmark; needs no test framework.
#pragma once

#include <FreeImage.h>

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

class CExposureSeries;

namespace hdrtest
{
// The image files of a series folder in name order (the list files and
// radiance maps left out).
QStringList seriesImageFiles(const QString& folder);

// Merge settings of the default weight operator ("Entropie" with its catalogue
// defaults) on the series, and the folder's pictures added to it.
void addSeriesWithEntropyMerge(CExposureSeries& series, const QString& folder);

// Saves an 8-bit RGB FreeImage bitmap as a quality-95 JPEG whose EXIF holds
// the exposure time numerator / denominator seconds, as a camera writes it.
bool saveCameraJpeg(FIBITMAP* bitmap, const QString& path, uint32_t numerator, uint32_t denominator);

// Writes a preset file holding "Tonemapping Fattal" at its catalogue
// defaults: Radius 1.0, Intensität 0.65, Lichtkompression 0.25, Makrodetail
// and Mikrodetail 0, the mask curve "eSplEffect flat", blend mode normal at
// 100 %, no local geometry. False when the file could not be written.
bool writeToneMappingPreset(const QString& path);

// Milliseconds per stage. Loading includes the preparation of the exposures.
struct WholeRoadTimes
{
    double load = 0.0;
    double align = 0.0;
    double merge = 0.0;
    double postProcess = 0.0;
    double save = 0.0;
};

struct WholeRoadResult
{
    // False when the series produced no merged image (nothing was saved).
    bool merged = false;
    int width = 0;
    int height = 0;
    std::vector<uint16_t> pixels;  // the post-processed image, RGB16 (empty on the road AsUser)
    uint64_t pictureHash = 0;      // FNV-1a over the post-processed channels: equal pictures, equal hashes
    bool saved = false;            // every file asked for written
    WholeRoadTimes times;
};

// How the road is taken.
enum class WholeRoadKind
{
    // Saves base + ".tif" (16 bit) and base + ".jpg" (quality 95), written at
    // the same time. Adding the files to the series aligns and merges them;
    // the merge is then run once more on its own, which times it and tells
    // whether the merge works. With `timeAlignment` the alignment is run once
    // more on its own too, to time it apart from loading (the image then
    // passes the alignment twice).
    Measured,
    // The road exactly as a user takes it: every stage runs once and only
    // base + ".jpg" is saved. Adding the series is split into loading,
    // alignment (with de-ghosting and optimisation) and merging by the
    // titles its progress display shows; `timeAlignment` is not used. No
    // copy of the picture is kept (it would count in the peak memory).
    AsUser,
};

// Called once the series is merged, before the post-processing: the merged
// image is series.m_pusBuffer, the aligned exposures share its size.
using WholeRoadMergedHook = std::function<void(const CExposureSeries& series)>;

// Runs the road on `files` with the preset file and saves the result under
// `base` (see WholeRoadKind).
WholeRoadResult runWholeRoad(const QStringList& files, const QString& presetPath, const QString& base,
                             bool timeAlignment, WholeRoadKind kind = WholeRoadKind::Measured,
                             const WholeRoadMergedHook& merged = nullptr);

// The post-processing of the preset file on the merged image of `series`
// (series.m_pusBuffer, unchanged): RGB16, empty when the preset could not be
// read or run. The road runs its preset this way; a merged hook may run
// further presets on the same merge.
std::vector<uint16_t> postProcessMerged(const CExposureSeries& series, const QString& presetPath);

// The stored hashes of the default road's full-size pictures
// (<expected pictures>/wholeroad/hashes.txt, lines "<road> <16 hex digits>"),
// the hash of `road` or false when it is not stored; storeRoadHash() writes
// one (the expected-pictures target does).
QString storedRoadHashesPath();
bool storedRoadHash(const QString& road, uint64_t* hash);
bool storeRoadHash(const QString& road, uint64_t hash);

// The peak resident memory of the process in bytes since the last reset
// (0 when the system does not tell).
uint64_t peakResidentBytes();
// Starts a new peak measurement where the system allows it.
void resetPeakResident();
}  // namespace hdrtest
