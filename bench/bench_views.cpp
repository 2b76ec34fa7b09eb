// Engine views: the compare view at 1600 x 900 and the weighted-fusion view
// at the size of a 1 MP preview, milliseconds at 1 and at all threads.
#include "bench/bench_support.h"
#include "engine/RV_engine.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
constexpr int kPreviewWidth = 1224, kPreviewHeight = 816;  // 1 MP, 3:2

const std::vector<uint16_t>& preview(uint32_t seed)
{
    static const std::vector<uint16_t> a = hdrbench::seededImage(kPreviewWidth, kPreviewHeight, 1);
    static const std::vector<uint16_t> b = hdrbench::seededImage(kPreviewWidth, kPreviewHeight, 2);
    return seed == 1 ? a : b;
}
}  // namespace

// The compare view in luminance mode 1 with a slanted divider, one side in
// grey and the other through the display gamma.
static void BM_CompareView1600x900(benchmark::State& state)
{
    RV_UI_SetIdealThreadCount(hdrbench::threadsFor(state.range(0)));
    std::vector<uint32_t> view(1600 * 900);
    for (auto _ : state)
    {
        RV_UI_previewCompareViewLumMode(1600, 900, view.data(), kPreviewWidth, kPreviewHeight, preview(1).data(),
                                        0.3f, 0.0f, 0.7f, 1.0f, 0.3f, 0.7f, preview(2).data(), 0, 1, 0, 1, 0);
        benchmark::DoNotOptimize(view.data());
    }
    state.counters["threads"] = RV_UI_GetIdealThreadCount();
}
BENCHMARK(BM_CompareView1600x900)->ArgName("threads")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// The fusion view of three exposures' weights (with manual maps) over the
// preview, at the preview's own size.
static void BM_FusionView1MP(benchmark::State& state)
{
    RV_UI_SetIdealThreadCount(hdrbench::threadsFor(state.range(0)));
    const size_t n = (size_t)kPreviewWidth * kPreviewHeight;
    std::vector<uint16_t> w1(n), w2(n), w3(n);
    std::vector<int16_t> m(n, 0);
    for (size_t i = 0; i < n; ++i)
    {
        w1[i] = preview(1)[i * 3];
        w2[i] = preview(1)[i * 3 + 1];
        w3[i] = preview(2)[i * 3 + 2];
    }
    std::vector<uint32_t> view(n);
    for (auto _ : state)
    {
        RV_UI_previewWeightmapFusion(kPreviewWidth, kPreviewHeight, kPreviewWidth, kPreviewWidth, kPreviewHeight,
                                     preview(1).data(), 0.f, 0.f, kPreviewWidth, kPreviewHeight, 0.5f, w1.data(),
                                     w2.data(), w3.data(), m.data(), m.data(), m.data(), view.data(), 1);
        benchmark::DoNotOptimize(view.data());
    }
    state.counters["threads"] = RV_UI_GetIdealThreadCount();
}
BENCHMARK(BM_FusionView1MP)->ArgName("threads")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// One 1536 x 768 panorama frame from an 8000 x 4000 equirectangular image,
// looking across the seam and slightly up; frames per second.
static void BM_PanoramaFrame1536x768(benchmark::State& state)
{
    RV_UI_SetIdealThreadCount(hdrbench::threadsFor(state.range(0)));
    static const std::vector<uint16_t> panorama = hdrbench::seededImage(8000, 4000, 7);
    std::vector<uint32_t> view(1536 * 768);
    float yaw = 0.0f;
    for (auto _ : state)
    {
        RV_MT_CalcPanoramaView(1536, 768, 1536, 8000, 4000, panorama.data(), yaw, 0.35f, 1.0f, view.data());
        yaw += 0.01f;
        benchmark::DoNotOptimize(view.data());
    }
    state.counters["fps"] = benchmark::Counter((double)state.iterations(), benchmark::Counter::kIsRate);
    state.counters["threads"] = RV_UI_GetIdealThreadCount();
}
BENCHMARK(BM_PanoramaFrame1536x768)->ArgName("threads")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// The clone stencil's best-match search, radius 0.025 on 12 MP (4240 x 2832),
// at quality 1.0 and 0.5, with two other stencils to keep clear of.
static void BM_StencilBestMatch12MP(benchmark::State& state)
{
    RV_UI_SetIdealThreadCount(hdrbench::threadsFor(state.range(0)));
    const float quality = state.range(1) / 100.0f;
    static const std::vector<uint16_t> picture = hdrbench::seededImage(4240, 2832, 31);
    const float dx[3] = {0.3f, 0.6f, 0.8f}, dy[3] = {0.4f, 0.5f, 0.2f}, r[3] = {0.025f, 0.025f, 0.025f};
    for (auto _ : state)
    {
        float x = 0, y = 0;
        benchmark::DoNotOptimize(RV_MT_StencilFindBestMatch(3, 0, dx, dy, r, 4240, 2832, picture.data(), &x, &y, quality));
    }
    state.counters["threads"] = RV_UI_GetIdealThreadCount();
}
BENCHMARK(BM_StencilBestMatch12MP)
    ->ArgNames({"threads", "quality"})
    ->Args({1, 100})->Args({0, 100})->Args({1, 50})->Args({0, 50})
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
