// The streak effects (fire, smoke, Kirlian glow, soft streak blur, liquify)
// at their catalogue defaults on the seeded RGB16 picture, at one thread and
// at all threads, 24 MP and a 2 MP picture ("_2MP"). Every iteration starts
// from the same input, and the label "hash=" is an FNV-1a over the result:
// a change of the streak code that keeps the pictures keeps the hashes, so a
// quick A/B of the 2 MP rows shows whether an optimisation changed a single
// bit.
//
//   bench_streaks --benchmark_filter='_2MP'
#include "bench/bench_support.h"
#include "engine/RV_engine.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace
{
struct StreakRow
{
    const char* name;
    const RV_OpDescriptor* descriptor;
};

const std::vector<StreakRow>& rows()
{
    static const std::vector<StreakRow> r = {
        {"Fire", &RV_FireDescriptor},
        {"Smoke", &RV_SmokeDescriptor},
        {"Kirlian", &RV_KirlianDescriptor},
        {"SoftKirlian", &RV_SoftKirlianDescriptor},
        {"FluidKirlian", &RV_FluidKirlianDescriptor},
    };
    return r;
}

void startEngine()
{
    static const bool started = [] {
        RV_UI_Init("", hdrbench::threadsFor(0));
        return true;
    }();
    (void)started;
}

// The block as the kernel manager completes it for the row's kernel.
RV_Params blockFor(const StreakRow& row, int width, int height)
{
    RV_Params p;
    std::memset(&p, 0, sizeof p);
    p.loopstep = RV_UI_GetLoopstep();
    RV_UI_GetLuminanzConvRGB(&p.lumr, &p.lumg, &p.lumb);
    p.previewscalingfactor = 1.0f;
    p.kernel_exponent = RV_UI_GetKernelExponent();
    RV_OpApplyDefaults(*row.descriptor, &p);
    const char* kernel = row.descriptor->kernel;
    const float unit = RV_UI_GetCalculationQuality();
    p.unit_kernel_multiplier = unit;
    p.cpu_loopstep_mulitplier = RV_UI_getSpecificKernelMultiplier(kernel) * RV_UI_GetKernelSampleRate() * 17.5f;
    p.gpu_loopstep_mulitplier = p.cpu_loopstep_mulitplier;
    p.width = width;
    p.height = height;
    const int kernelRows = (int)((float)RV_UI_getKernelSize(kernel, &p) * unit);
    RV_setKernelSuperquadricTable(kernelRows < 1 ? 1 : kernelRows, &p);
    return p;
}

uint64_t fnv1a(const std::vector<uint16_t>& image)
{
    uint64_t h = 1469598103934665603ull;
    const auto* bytes = reinterpret_cast<const unsigned char*>(image.data());
    for (size_t i = 0; i < image.size() * sizeof(uint16_t); ++i)
    {
        h ^= bytes[i];
        h *= 1099511628211ull;
    }
    return h;
}

void runRow(benchmark::State& state, const StreakRow* row, int width, int height)
{
    startEngine();
    RV_UI_SetIdealThreadCount(hdrbench::threadsFor(state.range(0)));
    const std::vector<uint16_t> input =
        width == hdrbench::kWidth && height == hdrbench::kHeight ? hdrbench::image24MP()
                                                                 : hdrbench::seededImage(width, height, 7);
    std::vector<uint16_t> image(input.size());
    const RV_Params params = blockFor(*row, width, height);
    for (auto _ : state)
    {
        state.PauseTiming();
        image = input;
        RV_Params run = params;
        state.ResumeTiming();
        const int result = RV_UI_executeKernel(row->descriptor->kernel, width, height, image.data(), image.data(), 6,
                                               6, &run, -1, 0.0f, 1.0f);
        if (result != RV_OK)
            state.SkipWithError("the operator failed");
        benchmark::DoNotOptimize(image.data());
    }
    state.counters["MP/s"] = benchmark::Counter((double)width * height / 1e6 * (double)state.iterations(),
                                                benchmark::Counter::kIsRate);
    state.counters["threads"] = RV_UI_GetIdealThreadCount();
    char hash[32];
    std::snprintf(hash, sizeof hash, "hash=%016llx", (unsigned long long)fnv1a(image));
    state.SetLabel(hash);
}

void run24MP(benchmark::State& state, const StreakRow* row)
{
    runRow(state, row, hdrbench::kWidth, hdrbench::kHeight);
}

void run2MP(benchmark::State& state, const StreakRow* row)
{
    runRow(state, row, 1920, 1080);
}

const bool s_registered = [] {
    for (const StreakRow& row : rows())
    {
        benchmark::RegisterBenchmark((std::string(row.name) + "_2MP").c_str(), run2MP, &row)
            ->ArgName("threads")
            ->Arg(1)
            ->Arg(0)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(1);
        benchmark::RegisterBenchmark(row.name, run24MP, &row)
            ->ArgName("threads")
            ->Arg(1)
            ->Arg(0)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(1);
    }
    return true;
}();
}  // namespace
