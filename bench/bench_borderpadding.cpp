// The search for padding along the borders of a series' frames, on seven
// 24 MP frames as the series hands them over after loading (the calling
// thread, as the loading thread runs it):
// - "dark": six dark, flat frames and one picture with a strongly coloured
//   border pixel (so that the frames are searched at all); nothing is filled;
// - "colour": seven frames of one strong colour each; nothing is filled;
// - "band": seven exposures of the seeded picture, the darkest with a blue
//   band of 100 rows along the top, which is filled.
// Counters: the frames filled, the pixels the search took in and the bytes
// of its marks, per frame in millions. Milliseconds per call of seven frames;
// peak memory by running one case per process under /usr/bin/time -v.
#include "bench/bench_support.h"
#include "engine/fusion/RV_borderpadding.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace
{
constexpr int kFrames = 7;
constexpr size_t kPixels = (size_t)hdrbench::kWidth * hdrbench::kHeight;

enum ESeries
{
    eDark,
    eColour,
    eBand
};

std::vector<std::vector<uint16_t>> series(ESeries kind)
{
    std::vector<std::vector<uint16_t>> frames(kFrames);
    const std::vector<uint16_t>& picture = hdrbench::image24MP();
    for (int k = 0; k < kFrames; ++k)
    {
        std::vector<uint16_t>& f = frames[(size_t)k];
        switch (kind)
        {
        case eDark:
            if (k == kFrames - 1)
            {
                f = picture;
                for (int x = 500; x < 503; ++x)
                {
                    f[3 * (size_t)x] = 65535;
                    f[3 * (size_t)x + 1] = f[3 * (size_t)x + 2] = 0;
                }
            }
            else
            {
                f.resize(kPixels * 3);
                for (size_t i = 0; i < f.size(); ++i)
                    f[i] = (uint16_t)(((i * 2654435761u) >> 13) % 4 * 257);
            }
            break;
        case eColour:
            f.resize(kPixels * 3);
            for (size_t i = 0; i < kPixels; ++i)
            {
                f[3 * i] = (uint16_t)((100 + 20 * k) * 257);
                f[3 * i + 1] = (uint16_t)(((i * 2654435761u) >> 13) % 4 * 257);
                f[3 * i + 2] = 0;
            }
            break;
        case eBand:
        {
            const double gain = std::pow(2.0, k - 4);
            f.resize(kPixels * 3);
            for (size_t i = 0; i < f.size(); ++i)
                f[i] = (uint16_t)(std::min(255.0, std::round(picture[i] * gain / 257.0)) * 257);
            if (k == 0)
                for (size_t i = 0; i < (size_t)hdrbench::kWidth * 100; ++i)
                {
                    f[3 * i] = f[3 * i + 1] = 0;
                    f[3 * i + 2] = 65535;
                }
            break;
        }
        }
    }
    return frames;
}

void BM_BorderPadding(benchmark::State& state)
{
    const ESeries kind = (ESeries)state.range(0);
    const std::vector<std::vector<uint16_t>> original = series(kind);
    std::vector<std::vector<uint16_t>> frames = original;
    std::vector<uint16_t*> images;
    for (std::vector<uint16_t>& f : frames)
        images.push_back(f.data());
    int filled = 0;
    RV_BorderPaddingCost cost;
    for (auto _ : state)
    {
        state.PauseTiming();
        for (int k = 0; k < kFrames; ++k)
            std::copy(original[(size_t)k].begin(), original[(size_t)k].end(), frames[(size_t)k].begin());
        state.ResumeTiming();
        benchmark::DoNotOptimize(RV_UI_fillBorderPadding(images.data(), kFrames, hdrbench::kWidth,
                                                         hdrbench::kHeight, &filled, &cost));
    }
    state.counters["filled"] = filled;
    state.counters["searched_M_per_frame"] = (double)cost.searchedPixels / kFrames / 1e6;
    state.counters["marks_MB_per_frame"] = (double)cost.markBytes / kFrames / 1e6;
}
}  // namespace

BENCHMARK(BM_BorderPadding)
    ->ArgName("dark_colour_band")
    ->Arg(eDark)
    ->Arg(eColour)
    ->Arg(eBand)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
