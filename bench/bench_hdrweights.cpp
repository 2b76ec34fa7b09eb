// Windowed weight operators of the merge with the values the series merge
// passes (radius 0, halo 0.5, exposure weight 1, day/night 0.5, gamma 1):
// all eight on a 1 MP preview, to show which one costs most, and the
// costliest (the log-linear one: a logarithm, a division and a power per
// window pixel) on the seeded 24 MP image; one thread and all threads. The
// table operators (a weight looked up per pixel: "Entropie", the merge's
// default, and "Dia-Scan Intensiv", indexed by the brightest channel) on the
// 24 MP image too.
#include "bench/bench_support.h"
#include "engine/RV_engine.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
const char* const kKernels[] = {
    "RV_calcPixelHDRlinear",        "RV_calcPixelHDRlumrgb",    "RV_calcPixelHDRloglinear",
    "RV_calcPixelHDRquadriclinear", "RV_calcPixelHDRsatlig",    "RV_calcPixelHDRlumentropy",
    "RV_calcPixelHDRdetail",        "RV_calcPixelHDRrgbdetail",
};
const char* const kCostliest = "RV_calcPixelHDRloglinear";
const char* const kTableKernels[] = {"RV_calcPixelFastHDRentropy", "RV_calcPixelFastHDRmaxentropy"};

constexpr int kPreviewWidth = 1224;  // 1 MP, the 24 MP image's aspect
constexpr int kPreviewHeight = 816;

// The block as the kernel manager completes it for the merge.
RV_Params mergeBlock(const char* kernel, float previewScaling)
{
    RV_Params p;
    std::memset(&p, 0, sizeof p);
    p.p[1][0] = 0.5f;
    p.p[2][0] = 1.0f;
    p.p[3][0] = 0.5f;
    p.p[5][0] = 1.0f;
    RV_UI_GetLuminanzConvRGB(&p.lumr, &p.lumg, &p.lumb);
    p.loopstep = RV_UI_GetLoopstep();
    p.kernel_exponent = RV_UI_GetKernelExponent();
    p.previewscalingfactor = previewScaling;
    p.unit_kernel_multiplier = RV_UI_GetCalculationQuality();
    p.cpu_loopstep_mulitplier =
        (RV_UI_getSpecificKernelMultiplier(kernel) * RV_UI_GetKernelSampleRate()) * 17.5f;
    if (p.cpu_loopstep_mulitplier < 1.0f)
        p.cpu_loopstep_mulitplier = 1.0f;
    p.gpu_loopstep_mulitplier = p.cpu_loopstep_mulitplier;
    const int radius = (int)((float)RV_UI_getKernelSize(kernel, &p) * p.unit_kernel_multiplier);
    RV_setKernelSuperquadricTable(radius < 1 ? 1 : radius, &p);
    return p;
}

void runWeights(benchmark::State& state, const char* kernel, bool preview)
{
    static bool initialised = false;
    if (!initialised)
    {
        RV_UI_Init("", hdrbench::threadsFor(0));
        initialised = true;
    }
    RV_UI_SetIdealThreadCount(hdrbench::threadsFor(state.range(0)));
    const int width = preview ? kPreviewWidth : hdrbench::kWidth;
    const int height = preview ? kPreviewHeight : hdrbench::kHeight;
    const std::vector<uint16_t> source =
        preview ? hdrbench::seededImage(width, height, 1234) : hdrbench::image24MP();
    std::vector<uint16_t> weights((size_t)width * height);
    RV_Params params = mergeBlock(kernel, preview ? (float)kPreviewWidth / hdrbench::kWidth : 1.0f);
    for (auto _ : state)
    {
        if (RV_UI_executeKernel(kernel, width, height, source.data(), weights.data(), 6, 2, &params,
                                -1, 0.0f, 1.0f) != 0)
        {
            state.SkipWithError("the operator failed");
            break;
        }
        benchmark::DoNotOptimize(weights.data());
    }
    state.counters["MP/s"] = benchmark::Counter(
        (double)width * height * 1e-6 * (double)state.iterations(), benchmark::Counter::kIsRate);
    state.counters["threads"] = hdrbench::threadsFor(state.range(0));
}

const bool s_registered = [] {
    for (const char* k : kKernels)
        benchmark::RegisterBenchmark((std::string("BM_HDRWeights/") + k + "/preview1MP").c_str(),
                                     [k](benchmark::State& s) { runWeights(s, k, true); })
            ->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark((std::string("BM_HDRWeights/") + kCostliest + "/full24MP").c_str(),
                                 [](benchmark::State& s) { runWeights(s, kCostliest, false); })
        ->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
    for (const char* k : kTableKernels)
        benchmark::RegisterBenchmark((std::string("BM_HDRWeights/") + k + "/full24MP").c_str(),
                                     [k](benchmark::State& s) { runWeights(s, k, false); })
            ->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
    return true;
}();
}  // namespace
