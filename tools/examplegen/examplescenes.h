// The example scenes: three procedural scenes rendered in linear light
// (scene radiance, 1.0 a bright mid-tone; window skies, lamps and the sun
// lie far above it) and the camera that shoots bracketed exposures of them
// as 8-bit JPEG files with the EXIF tags a camera writes (exposure time,
// f-number, ISO, capture time).
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace HDRExampleScenes
{
// Linear RGB radiance, row by row, three floats per pixel.
struct Radiance
{
    int width = 0;
    int height = 0;
    std::vector<float> rgb;
};

// One scene: what it shows, how it is shot, and the preset the example
// project applies to its merge.
struct Scene
{
    QString name;                 // file name part, e.g. "window"
    Radiance (*render)(int width, int height);
    std::vector<double> seconds;  // exposure times of the series, shortest first
    double referenceSeconds;      // the exposure that shows radiance 1.0 at full scale / 4
    QString preset;               // shipped preset file applied in the example project
};

// The three scenes in the order of the example projects: a bright window in a
// dark room, a sunset over a landscape, a night street with lights.
const std::vector<Scene>& Scenes();

Radiance RenderWindowRoom(int width, int height);
Radiance RenderSunset(int width, int height);
Radiance RenderNightStreet(int width, int height);

// The 8-bit sRGB picture a camera records of `scene` with the exposure time:
// radiance times time / reference, a soft shoulder before clipping, sensor
// noise seeded by `seed` (so the series is reproducible), quantised with
// dither. RGB888, row by row.
std::vector<unsigned char> Shoot(const Radiance& scene, double seconds, double referenceSeconds, unsigned seed);

// Writes the exposures of the scene into `folder` as "<name>_<n>.jpg"
// (quality 95) with their EXIF tags; returns the files, empty on failure
// (with `error` set).
QStringList ShootSeries(const Scene& scene, int width, int height, const QString& folder, QString* error);

// The exposure time as a camera writes it: 1/n below half a second, else a
// decimal number of seconds.
QString ExposureTimeText(double seconds);
}  // namespace HDRExampleScenes
