// Separable box blur of the 24 MP RGB16 image, one pass at radius 1, 10 and 50.
#include "bench/bench_support.h"
#include "engine/RV_engine.h"

#include <benchmark/benchmark.h>

#include <vector>

static void BM_BoxBlurRGB16(benchmark::State& state)
{
    const int radius = static_cast<int>(state.range(0));
    RV_UI_SetIdealThreadCount(hdrbench::threadsFor(state.range(1)));
    std::vector<uint16_t> image = hdrbench::image24MP();
    for (auto _ : state)
    {
        const int result = RV_MT_BlurUnsignedShort3BufferKernelSize(radius, 1, hdrbench::kWidth, hdrbench::kHeight,
                                                                    image.data(), image.data(), 6, 6);
        benchmark::DoNotOptimize(result);
    }
    const double megapixels = static_cast<double>(hdrbench::kWidth) * hdrbench::kHeight / 1e6;
    state.counters["MP/s"] =
        benchmark::Counter(megapixels * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["threads"] = RV_UI_GetIdealThreadCount();
}
BENCHMARK(BM_BoxBlurRGB16)
    ->ArgNames({"radius", "threads"})
    ->ArgsProduct({{1, 10, 50}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
