// Preview resampling: the 24 MP RGB16 image to the 1 MP preview size.
#include "bench/bench_support.h"
#include "engine/RV_engine.h"

#include <benchmark/benchmark.h>

#include <vector>

// Times the resampling call alone: the thread count, the source image and the output buffer are
// set up before the loop, and every iteration overwrites the same buffer.
static void BM_ZoomPreview24MPto1MP(benchmark::State& state)
{
    RV_UI_SetIdealThreadCount(hdrbench::threadsFor(state.range(0)));
    const std::vector<uint16_t>& image = hdrbench::image24MP();
    float w = 0.f, h = 0.f;
    RV_UI_calcPreviewResolution(&w, &h, nullptr, hdrbench::kWidth, hdrbench::kHeight, 1.f);
    // The size comes back as floats; each side is cut to whole pixels before multiplying, then
    // three channels are allowed per pixel.
    std::vector<uint16_t> preview(static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
    for (auto _ : state)
    {
        RV_MT_zoomPreviewPicture(image.data(), preview.data(), w, h, w, hdrbench::kWidth, hdrbench::kHeight, 0.f,
                                 0.f, hdrbench::kWidth, hdrbench::kHeight);
        benchmark::DoNotOptimize(preview.data());
    }
    // Source megapixels read per second.
    const double megapixels = static_cast<double>(hdrbench::kWidth) * hdrbench::kHeight / 1e6;
    // kIsRate divides the total by the elapsed time: ten passes over 24 MP in 2 s give 120 MP/s.
    state.counters["MP/s"] =
        benchmark::Counter(megapixels * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["threads"] = RV_UI_GetIdealThreadCount();
}
BENCHMARK(BM_ZoomPreview24MPto1MP)->ArgName("threads")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
