// Pyramid focus stacking (MSE and MCE measures) of the 24 MP RGB16 image into
// a weight map, with the catalogue's defaults (radius 0.5, i.e. 25 px) and
// the weight the series merge writes for a global weight of 1, at 1 thread
// and at all threads.
#include "bench/bench_support.h"
#include "engine/RV_engine.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace
{
RV_Params focusParams(const char* kernel)
{
    RV_Params p;
    std::memset(&p, 0, sizeof p);
    p.loopstep = 1;
    RV_UI_GetLuminanzConvRGB(&p.lumr, &p.lumg, &p.lumb);
    p.previewscalingfactor = 1.0f;
    p.unit_kernel_multiplier = 1.0f;
    // As the kernel manager completes the block with the start-up settings
    // (kernel sample rate 0.65, kernel exponent 4).
    const float step = RV_UI_getSpecificKernelMultiplier(kernel) * 0.65f * 17.5f;
    p.cpu_loopstep_mulitplier = step;
    p.gpu_loopstep_mulitplier = step;
    p.kernel_exponent = 4.0f;
    p.width = hdrbench::kWidth;
    p.height = hdrbench::kHeight;
    p.p[0][0] = 0.5f;   // radius
    p.p[1][0] = 0.5f;   // halo
    p.p[2][0] = 1.0f;   // 0.75 x global weight 1 + 0.25
    p.p[3][0] = 0.0f;   // contrast threshold
    p.p[4][0] = 0.25f;  // smoothing (read by the merge)
    RV_setKernelSuperquadricTable(RV_UI_getKernelSize(kernel, &p), &p);
    return p;
}
}  // namespace

static void BM_FocusStackPyramid(benchmark::State& state)
{
    const char* kernel =
        state.range(0) == 0 ? "RV_calcPixelHDRfocusstackpyramidmse" : "RV_calcPixelHDRfocusstackpyramidmce";
    state.SetLabel(kernel);
    RV_UI_SetIdealThreadCount(hdrbench::threadsFor(state.range(1)));
    const std::vector<uint16_t>& image = hdrbench::image24MP();
    std::vector<uint16_t> map((size_t)hdrbench::kWidth * hdrbench::kHeight);
    RV_Params params = focusParams(kernel);
    for (auto _ : state)
    {
        const int result = RV_UI_executeKernel(kernel, hdrbench::kWidth, hdrbench::kHeight, image.data(), map.data(),
                                               6, 2, &params, -1, 0.0f, 1.0f);
        benchmark::DoNotOptimize(result);
        benchmark::DoNotOptimize(map.data());
    }
    const double megapixels = static_cast<double>(hdrbench::kWidth) * hdrbench::kHeight / 1e6;
    state.counters["MP/s"] =
        benchmark::Counter(megapixels * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["threads"] = RV_UI_GetIdealThreadCount();
}
BENCHMARK(BM_FocusStackPyramid)
    ->ArgNames({"kernel", "threads"})
    ->ArgsProduct({{0, 1}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
