// The OpenCL back end against the CPU operators on the seeded 24 MP image,
// both through the kernel manager: the negative (per pixel) and sharpen
// (3 x 3 neighbourhood) on the CPU at one thread and at all threads, and on
// mode 2's device (the first OpenCL processor device, PoCL in CI) as a single
// run (source written to the device and the result read back) and inside a
// device chain (the image stays on the device). Reports MP/s; without an
// OpenCL device the device benchmarks say so and stop.
#include "bench/bench_support.h"
#include "engine/RV_engine.h"
#include "engine/core/RV_diagnostics.h"
#include "model/openclmanager.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace
{
// Starts the engine once, then mode 2 with its device budget; false without a device.
bool deviceReady()
{
    static const bool ready = [] {
        RV_UI_Init("", hdrbench::threadsFor(0));
        RV_UI_SetShowExexcuteKernelOutput(0);
        const int threshold = RV_DiagSetThreshold(RV_DIAG_OFF);
        OpenCLManager* manager = OpenCLManager::getInstance();
        const bool ok = manager->setMaxMemAllocSize(RV_CALCMODE_OCL_CPU) == 0 &&
                        RV_UI_GetMaxMemAllocSize(RV_CALCMODE_OCL_CPU) > 0.0 &&
                        manager->init(RV_CALCMODE_OCL_CPU) == 0;
        RV_DiagSetThreshold(threshold);
        return ok;
    }();
    return ready;
}

RV_Params blockFor(const char* kernel)
{
    RV_Params p;
    std::memset(&p, 0, sizeof p);
    p.loopstep = RV_UI_GetLoopstep();
    RV_UI_GetLuminanzConvRGB(&p.lumr, &p.lumg, &p.lumb);
    p.previewscalingfactor = 1.0f;
    p.kernel_exponent = RV_UI_GetKernelExponent();
    if (std::strcmp(kernel, "RV_calcPixelSharpen") == 0)
    {
        p.p[0][0] = 0.5f;
        for (int i = 0; i < 6; ++i)  // the default flat masking curve at 1
        {
            p.p[1][2 * i] = 0.2f * (float)i;
            p.p[1][2 * i + 1] = 1.0f;
        }
    }
    return p;
}

enum ERoad
{
    eCPU,           // mode 1, the engine's stripes
    eDEVICE,        // mode 2, one run: write, kernel, read
    eDEVICE_CHAIN   // mode 2, a run in the middle of a chain: the kernel alone
};

void run(benchmark::State& state, const char* kernel, ERoad road)
{
    if (!deviceReady() && road != eCPU)
    {
        state.SkipWithError("no OpenCL processor device");
        return;
    }
    RV_UI_SetIdealThreadCount(hdrbench::threadsFor(road == eCPU ? state.range(0) : 0));
    RV_UI_SetCalcForceMode(road == eCPU ? RV_CALCMODE_CPU : 0);
    std::vector<uint16_t> image = hdrbench::image24MP();
    OpenCLManager* manager = OpenCLManager::getInstance();
    const uint32_t w = hdrbench::kWidth, h = hdrbench::kHeight;
    RV_Params params = blockFor(kernel);
    // Untimed: the device compiles a kernel on its first run, and a chain starts.
    manager->executeKernel(kernel, w, h, image.data(), image.data(), 6, 6, &params, -1, 0.0f, 0.0f, true,
                           road != eDEVICE_CHAIN);
    for (auto _ : state)
    {
        const bool whole = road != eDEVICE_CHAIN;
        const int result = manager->executeKernel(kernel, w, h, image.data(), image.data(), 6, 6, &params, -1, 0.0f,
                                                  0.0f, whole, whole);
        benchmark::DoNotOptimize(result);
    }
    if (road == eDEVICE_CHAIN)
        manager->executeKernel(kernel, w, h, image.data(), image.data(), 6, 6, &params, -1, 0.0f, 0.0f, false, true);
    const double megapixels = static_cast<double>(w) * h / 1e6;
    state.counters["MP/s"] =
        benchmark::Counter(megapixels * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["threads"] = road == eCPU ? RV_UI_GetIdealThreadCount() : 0;
    RV_UI_SetCalcForceMode(0);
}
}  // namespace

static void BM_NegativeCPU(benchmark::State& state) { run(state, "RV_calcPixelNegative", eCPU); }
static void BM_NegativeOpenCL(benchmark::State& state) { run(state, "RV_calcPixelNegative", eDEVICE); }
static void BM_NegativeOpenCLChained(benchmark::State& state) { run(state, "RV_calcPixelNegative", eDEVICE_CHAIN); }
static void BM_SharpenCPU(benchmark::State& state) { run(state, "RV_calcPixelSharpen", eCPU); }
static void BM_SharpenOpenCL(benchmark::State& state) { run(state, "RV_calcPixelSharpen", eDEVICE); }
static void BM_SharpenOpenCLChained(benchmark::State& state) { run(state, "RV_calcPixelSharpen", eDEVICE_CHAIN); }

BENCHMARK(BM_NegativeCPU)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_NegativeOpenCL)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_NegativeOpenCLChained)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SharpenCPU)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SharpenOpenCL)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SharpenOpenCLChained)->Unit(benchmark::kMillisecond)->UseRealTime();
