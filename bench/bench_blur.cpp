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

// The streak effects' aura: five passes over a 24 MP float RGB glow with the
// kernel fire takes at default settings ((w + h) / 5).
static void BM_GlowSoftenFloat3(benchmark::State& state)
{
    RV_UI_SetIdealThreadCount(hdrbench::threadsFor(state.range(0)));
    const std::vector<uint16_t> source = hdrbench::image24MP();
    std::vector<float> glow(source.size());
    for (size_t i = 0; i < source.size(); ++i)
        glow[i] = static_cast<float>(source[i]) / 65535.0f;
    const int kernel = (hdrbench::kWidth + hdrbench::kHeight) / 5;
    for (auto _ : state)
    {
        const int result = RV_MT_BlurFloat3BufferKernelSize(kernel, 5, hdrbench::kHeight, hdrbench::kWidth,
                                                            glow.data(), glow.data(), 12, 12);
        benchmark::DoNotOptimize(result);
    }
    state.counters["threads"] = RV_UI_GetIdealThreadCount();
}
BENCHMARK(BM_GlowSoftenFloat3)->ArgNames({"threads"})->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// The streak effects' gradient smoothing: five passes over the red and blue
// words of 24 MP 16-bit triples, kernel 30 (radius 6 a pass).
static void BM_GradientSmoothRB16(benchmark::State& state)
{
    RV_UI_SetIdealThreadCount(hdrbench::threadsFor(state.range(0)));
    std::vector<uint16_t> image = hdrbench::image24MP();
    for (auto _ : state)
    {
        const int result = RV_MT_BlurUnsignedShort3RBBufferKernelSize(30, 5, hdrbench::kWidth, hdrbench::kHeight,
                                                                      image.data(), image.data(), 6, 6);
        benchmark::DoNotOptimize(result);
    }
    state.counters["threads"] = RV_UI_GetIdealThreadCount();
}
BENCHMARK(BM_GradientSmoothRB16)->ArgNames({"threads"})->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
