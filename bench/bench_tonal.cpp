// Neighbourhood operators of the tonal family on the seeded 24 MP image, at
// one thread and at all threads: "Local Contrast" at radius 1.0 (the kernel
// manager's unit multiplier, the calculation quality 0.5, gives 250 px) and
// the "Lichttuner" at its largest window (radius 1.0 at unit multiplier 1:
// K = 50, the limit of its weight table) and at the largest window the
// kernel manager asks for (quality 0.5: K = 25).
#include "bench/bench_support.h"
#include "engine/RV_engine.h"

#include <benchmark/benchmark.h>


#include <cstring>
#include <vector>

namespace
{
// The block as the kernel manager completes it for `kernel`.
RV_Params blockFor(const char* kernel, float radius, float strength, float unit)
{
    RV_Params p;
    std::memset(&p, 0, sizeof p);
    p.loopstep = RV_UI_GetLoopstep();
    RV_UI_GetLuminanzConvRGB(&p.lumr, &p.lumg, &p.lumb);
    p.previewscalingfactor = 1.0f;
    p.kernel_exponent = RV_UI_GetKernelExponent();
    p.unit_kernel_multiplier = unit;
    p.cpu_loopstep_mulitplier =
        (RV_UI_getSpecificKernelMultiplier(kernel) * RV_UI_GetKernelSampleRate()) * 17.5f;
    p.gpu_loopstep_mulitplier = p.cpu_loopstep_mulitplier;
    p.p[0][0] = radius;
    p.p[1][0] = strength;
    for (int i = 0; i < 6; ++i)  // flat mask curve at 1 in slot 2
    {
        p.p[2][2 * i] = 0.2f * (float)i;
        p.p[2][2 * i + 1] = 1.0f;
    }
    const int rows = (int)((float)RV_UI_getKernelSize(kernel, &p) * unit);
    RV_setKernelSuperquadricTable(rows < 1 ? 1 : rows, &p);
    return p;
}

// Starts the engine once (shared tables, settings) before the first block is built.
void startEngine()
{
    static const bool started = [] {
        RV_UI_Init("", hdrbench::threadsFor(0));
        return true;
    }();
    (void)started;
}

void runOperator(benchmark::State& state, const char* kernel, RV_Params params)
{
    RV_UI_SetIdealThreadCount(hdrbench::threadsFor(state.range(0)));
    std::vector<uint16_t> image = hdrbench::image24MP();
    // Processor time of the whole process (every worker) over the timed runs.
    const double processStart = hdrbench::processSeconds();
    for (auto _ : state)
    {
        const int result = RV_UI_executeKernel(kernel, hdrbench::kWidth, hdrbench::kHeight, image.data(),
                                               image.data(), 6, 6, &params, -1, 0.0f, 1.0f);
        benchmark::DoNotOptimize(result);
    }
    const double megapixels = static_cast<double>(hdrbench::kWidth) * hdrbench::kHeight / 1e6;
    state.counters["MP/s"] =
        benchmark::Counter(megapixels * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["threads"] = RV_UI_GetIdealThreadCount();
    state.counters["cpu_ms"] =
        (hdrbench::processSeconds() - processStart) * 1e3 / (double)(state.iterations() > 0 ? state.iterations() : 1);
}

// The light from the catalogue's position (0.4, 0.4).
RV_Params tunerBlock(float unit)
{
    RV_Params p = blockFor("RV_calcPixelLightTuner", 1.0f, 0.5f, unit);
    p.p[2][0] = 0.4f;
    p.p[2][1] = 0.4f;
    return p;
}
}  // namespace

static void BM_LocalContrastRadius1(benchmark::State& state)
{
    startEngine();
    runOperator(state, "RV_calcPixelLocalContrast",
                blockFor("RV_calcPixelLocalContrast", 1.0f, 0.5f, RV_UI_GetCalculationQuality()));
}
BENCHMARK(BM_LocalContrastRadius1)->ArgName("threads")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_LightTunerK50(benchmark::State& state)
{
    startEngine();
    runOperator(state, "RV_calcPixelLightTuner", tunerBlock(1.0f));
}
BENCHMARK(BM_LightTunerK50)->ArgName("threads")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_LightTunerK25(benchmark::State& state)
{
    startEngine();
    runOperator(state, "RV_calcPixelLightTuner", tunerBlock(RV_UI_GetCalculationQuality()));
}
BENCHMARK(BM_LightTunerK25)->ArgName("threads")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
