// Shared inputs of the benchmarks: the seeded 6000 x 4000 RGB16 image.
#pragma once

#include <QtCore/qcontainerfwd.h>

#include <cstdint>
#include <vector>

struct FIBITMAP;
class QString;

namespace hdrbench
{
constexpr int kWidth = 6000;
constexpr int kHeight = 4000;

// The seeded 24 MP RGB16 test image (built once per process).
const std::vector<uint16_t>& image24MP();
// A smaller image of the same kind.
std::vector<uint16_t> seededImage(int width, int height, uint32_t seed);

// Thread count for a benchmark argument: 0 means all hardware threads
// (HDR_BENCH_THREADS when set).
int threadsFor(long arg);

// Processor time of the whole process (every worker) so far, in seconds.
double processSeconds();

// Draws scene `scene` of the batch benchmarks into a 24-bit bitmap at
// `factor` times its brightness: a seeded coarse grid of random levels with
// a fine texture, slightly warm.
void drawBatchScene(FIBITMAP* bitmap, int scene, float factor);

// The camera road's series: DSC_0108, DSC_0110 and DSC_0112 of the real
// "desktop" series scaled to kWidth x kHeight and saved into `folder` as
// quality-95 JPEGs with their exposure times (2, 0.5 and 0.125 s) in their
// EXIF. The three paths, or none when the series is missing or a file could
// not be written.
QStringList writeCameraJpegSeries(const QString& folder);
}  // namespace hdrbench
