// The ten tone-mapping operators at their catalogue defaults on the seeded
// 24 MP image and on a 1 MP preview of it (the size a user waits for on every
// slider move), at one thread and at all threads.
//
// HDR_BENCH_HASH set: before timing, each run prints the FNV-1a of its result
// (at the benchmark's size and on a 997 x 631 seeded picture; plain, with
// adaptive luminance, in panorama mode and with edge protection), so that a change of speed can be
// shown to keep the bits; HDR_BENCH_HASH=only prints the hashes and times
// nothing.
#include "bench/bench_support.h"
#include "engine/RV_engine.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace
{
struct Kernel
{
    const char* name;
    float intensity;  // catalogue default of "Intensität"
};

const Kernel kKernels[] = {
    {"RV_calcPixelTMfattal", 0.65f},       {"RV_calcPixelTMintense", 0.50f},
    {"RV_calcPixelTMlummeangrad", 0.401f}, {"RV_calcPixelTMsigmoid", 0.701f},
    {"RV_calcPixelTMconstgradlum", 0.601f}, {"RV_calcPixelTMgradlum", 0.601f},
    {"RV_calcPixelTMmeanexp", 0.701f},     {"RV_calcPixelTMmeanlin", 0.701f},
    {"RV_calcPixelTMmeanlog", 0.701f},     {"RV_calcPixelTMmeandiff", 0.701f},
};

constexpr int kPreviewWidth = 1224;  // 1224 x 816: 1 MP, the 24 MP image's aspect
constexpr int kPreviewHeight = 816;

// The parameter block as the kernel manager fills it for a catalogue entry at
// its defaults: radius 1.0, the strength, light compression 0.25, the flat
// mask curve.
RV_Params catalogueBlock(const Kernel& k, float previewScaling)
{
    RV_Params p;
    std::memset(&p, 0, sizeof p);
    p.p[0][0] = 1.0f;
    p.p[1][0] = k.intensity;
    p.p[2][0] = 0.25f;
    for (int i = 0; i < 6; ++i)
    {
        p.p[5][2 * i] = 0.2f * (float)i;
        p.p[5][2 * i + 1] = 1.0f;
    }
    RV_UI_GetLuminanzConvRGB(&p.lumr, &p.lumg, &p.lumb);
    p.loopstep = RV_UI_GetLoopstep();
    p.kernel_exponent = RV_UI_GetKernelExponent();
    p.previewscalingfactor = previewScaling;
    p.unit_kernel_multiplier = RV_UI_GetCalculationQuality();
    p.cpu_loopstep_mulitplier =
        (RV_UI_getSpecificKernelMultiplier(k.name) * RV_UI_GetKernelSampleRate()) * 17.5f;
    p.gpu_loopstep_mulitplier = p.cpu_loopstep_mulitplier;
    p.tmedgeprotectexp = RV_UI_GetTMEdgeProtectExponent();
    p.tmedgeprotectmul = RV_UI_GetTMEdgeProtectExponentSlider();
    p.panoramamode = (int32_t)RV_UI_GetPanoramaMode();
    const int radius = (int)((float)RV_UI_getKernelSize(k.name, &p) * p.unit_kernel_multiplier);
    if (radius > 0)
        RV_setKernelSuperquadricTable(radius, &p);
    return p;
}

// One run on a copy of `source` with the given settings, its FNV-1a printed.
void printHash(const Kernel& kernel, int width, int height, const std::vector<uint16_t>& source,
               float previewScaling, int adaptive, unsigned int panorama, float edgeProtection = 0.0f)
{
    const int oldAdaptive = RV_UI_GetAdaptiveLumPerPixelMode();
    const unsigned int oldPanorama = RV_UI_GetPanoramaMode();
    const float oldEdgeProtection = RV_UI_GetTMEdgeProtectExponentSlider();
    RV_UI_SetAdaptiveLumPerPixelMode(adaptive);
    RV_UI_SetPanoramaMode(panorama);
    RV_UI_SetTMEdgeProtectExponentBySliderValue(edgeProtection);
    RV_Params params = catalogueBlock(kernel, previewScaling);
    std::vector<uint16_t> dest(source.size());
    const int result = RV_UI_executeKernel(kernel.name, width, height, source.data(), dest.data(), 6, 6,
                                           &params, -1, 0.0f, 1.0f);
    uint64_t hash = 1469598103934665603ull;
    for (uint16_t value : dest)
        hash = (hash ^ value) * 1099511628211ull;
    std::fprintf(stderr, "hash %s %dx%d adaptive=%d panorama=%u edge=%.2f threads=%d result=%d %016llx\n",
                 kernel.name, width, height, adaptive, panorama, edgeProtection, RV_UI_GetIdealThreadCount(),
                 result, (unsigned long long)hash);
    RV_UI_SetAdaptiveLumPerPixelMode(oldAdaptive);
    RV_UI_SetPanoramaMode(oldPanorama);
    RV_UI_SetTMEdgeProtectExponentBySliderValue(oldEdgeProtection);
}

void runTonemap(benchmark::State& state, const Kernel& kernel, bool preview)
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
    std::vector<uint16_t> dest(source.size());
    RV_Params params =
        catalogueBlock(kernel, preview ? (float)kPreviewWidth / (float)hdrbench::kWidth : 1.0f);
    if (const char* hashMode = std::getenv("HDR_BENCH_HASH"))
    {
        const float scaling = preview ? (float)kPreviewWidth / (float)hdrbench::kWidth : 1.0f;
        printHash(kernel, width, height, source, scaling, 0, 0);
        if (preview)
        {
            // The other paths (colour map, wrapped columns) and an odd size.
            printHash(kernel, width, height, source, scaling, 1, 0);
            printHash(kernel, width, height, source, scaling, 0, 1);
            printHash(kernel, width, height, source, scaling, 0, 0, 0.6f);
            printHash(kernel, 997, 631, hdrbench::seededImage(997, 631, 11), 0.2f, 0, 0);
            printHash(kernel, 997, 631, hdrbench::seededImage(997, 631, 11), 0.2f, 0, 1);
        }
        if (std::strcmp(hashMode, "only") == 0)
        {
            state.SkipWithError("hashes only");
            return;
        }
    }
    timespec cpuStart{}, cpuEnd{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpuStart);
    for (auto _ : state)
    {
        const int result = RV_UI_executeKernel(kernel.name, width, height, source.data(),
                                               dest.data(), 6, 6, &params, -1, 0.0f, 1.0f);
        if (result != 0)
        {
            state.SkipWithError("the operator failed");
            break;
        }
        benchmark::DoNotOptimize(dest.data());
    }
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpuEnd);
    state.counters["MP/s"] = benchmark::Counter(
        (double)width * height * 1e-6 * (double)state.iterations(), benchmark::Counter::kIsRate);
    // The processor time of every thread of the process per run: on a busy
    // machine the work a run takes, where its wall-clock time also holds the
    // waits for a free core (pool threads that spin while they wait count too).
    state.counters["cpu_ms"] = benchmark::Counter(
        ((double)(cpuEnd.tv_sec - cpuStart.tv_sec) * 1e3 + (double)(cpuEnd.tv_nsec - cpuStart.tv_nsec) * 1e-6) /
        (double)std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["threads"] = hdrbench::threadsFor(state.range(0));
}

const bool s_registered = [] {
    for (const Kernel& k : kKernels)
    {
        const std::string name = std::string("BM_Tonemap/") + k.name;
        benchmark::RegisterBenchmark((name + "/preview1MP").c_str(),
                                     [&k](benchmark::State& s) { runTonemap(s, k, true); })
            ->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
        benchmark::RegisterBenchmark((name + "/full24MP").c_str(),
                                     [&k](benchmark::State& s) { runTonemap(s, k, false); })
            ->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
    }
    return true;
}();
}  // namespace
