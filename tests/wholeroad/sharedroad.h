// The roads the whole-road tests share: each series is loaded, aligned and
// merged once per program run, at the program's thread count, and its merge
// goes through the default road's preset ("Tonemapping Fattal", saved as
// <artefacts>/wholeroad/<road>.tif and .jpg) and through the shipped presets
// of kSharedRoadPresets. The tests that only look at these pictures take
// them from here instead of merging again.
//
// A road is a shared series (by its folder name) or an example scene
// ("example_window", "example_sunset", "example_night"): the example
// projects' series, shot by their camera at their size into a folder of
// this run.
#pragma once

#include "tests/support/harness.h"
#include "tests/support/wholeroad.h"

#include <QString>
#include <QStringList>

#include <cmath>
#include <vector>

namespace wholeroad
{
// The shipped presets every road also runs, by file name under
// resources/settings/, with the short name of their stored pictures.
struct SharedRoadPreset
{
    const char* file;
    const char* name;
};
extern const SharedRoadPreset kSharedRoadPresets[2];

struct SharedRoad
{
    hdrtest::WholeRoadResult road;             // the default road (pixels, hash, saved files)
    QString base;                              // the saved files without their endings
    std::vector<hdrtest::Image> presetPictures;  // per kSharedRoadPresets; width 0 when it did not run
    hdrtest::Image merged;                     // the merged picture before any post-processing
};

// The files of a road: the example scene's series or the shared series
// (empty when the series is absent).
QStringList roadFiles(const QString& road);
bool isExampleScene(const QString& road);

// The road taken once per program; a road whose files are absent has
// road.merged false.
const SharedRoad& sharedRoad(const QString& road);
// The standard deviation of the values at(x, y) of a size x size patch
// around the plane fitted to them (a smooth gradient counts as flat).
template <typename At>
double planeDeviation(int size, At at)
{
    double sv = 0.0, sxv = 0.0, syv = 0.0;
    const double n = (double)size * size, c = (size - 1) * 0.5;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            const double value = at(x, y);
            sv += value;
            sxv += (x - c) * value;
            syv += (y - c) * value;
        }
    // Centred coordinates: sum of (x - c)^2 over the patch.
    double sxx = 0.0;
    for (int x = 0; x < size; ++x)
        sxx += (x - c) * (x - c);
    sxx *= size;
    const double mean = sv / n, ax = sxv / sxx, ay = syv / sxx;
    double e = 0.0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            const double d = at(x, y) - mean - ax * (x - c) - ay * (y - c);
            e += d * d;
        }
    return std::sqrt(e / n);
}
}  // namespace wholeroad
