// Shared inputs of the benchmarks: the seeded 6000 x 4000 RGB16 image.
#pragma once

#include <cstdint>
#include <vector>

struct FIBITMAP;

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
}  // namespace hdrbench
