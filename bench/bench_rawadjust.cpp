// The series' RAW development chain on three seeded 24 MP exposures (the
// buffers a series of three camera pictures develops when the RAW adjust
// window is accepted), at one thread and at all threads: a typical record
// (white balance, brightness and contrast, clarity, colour intensity and
// vignetting) and the full chain with every step active at moderate values.
#include "bench/bench_support.h"
#include "engine/RV_engine.h"
#include "model/exposureseries.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
// Three copies of the seeded picture are developed with one of two parameter records, and the
// throughput is reported. The records build on each other: the typical one changes some values of
// the neutral one, and the full one changes further values of the typical one. runChain starts the
// engine once per process and only then sets the thread count of the run, because the start passes
// a count of its own.
void startEngine()
{
    static const bool started = []
    {
        RV_UI_Init("", hdrbench::threadsFor(0));
        return true;
    }();
    (void)started;
}

RV_RAWADJUST_DATA neutralRecord()
{
    RV_RAWADJUST_DATA d{};
    // This loop covers every slot, so it must come before the assignments below, which set the
    // values that differ from 0.5.
    for (float& v : d.values)
        v = 0.5f;
    d.values[eWHITEBALANCE_TEMPERATURE] = 0.34814814f;
    d.values[eWHITEBALANCE_RED] = d.values[eWHITEBALANCE_GREEN] = d.values[eWHITEBALANCE_BLUE] = 1.0f;
    for (int k : {eDENOISE_NOISE, eDENOISE_SMOOTH, eDENOISE_HOTPIXEL, eDENOISE_SHARPEN, eEXPOSE_BRILLIANCE,
                  eEXPOSE_BLACKPOINT, eCOLOR_ABERRATION})
        d.values[k] = 0.0f;
    d.values[eDENOISE_QUALITY] = 2.0f / 9.0f;
    d.values[eEXPOSE_WHITEPOINT] = 1.0f;
    d.values[eDETAIL_CLARITY] = d.values[eDETAIL_MICRODETAIL] = 0.25f;
    return d;
}

RV_RAWADJUST_DATA typicalRecord()
{
    RV_RAWADJUST_DATA d = neutralRecord();
    d.values[eWHITEBALANCE_TEMPERATURE] = 0.4f;
    d.values[eEXPOSE_GAMMA] = 0.6f;
    d.values[eEXPOSE_CONTRAST] = 0.6f;
    d.values[eDETAIL_CLARITY] = 0.4f;
    d.values[eCOLOR_INTENSITY] = 0.6f;
    d.values[eDISTORTION_VIGNETTE] = 0.4f;
    return d;
}

RV_RAWADJUST_DATA fullRecord()
{
    RV_RAWADJUST_DATA d = typicalRecord();
    // These are the seven values that neutralRecord sets to 0. What is not assigned here keeps the
    // typical record's value, for example clarity at 0.4.
    for (int k : {eDENOISE_NOISE, eDENOISE_SMOOTH, eDENOISE_HOTPIXEL, eDENOISE_SHARPEN, eCOLOR_ABERRATION,
                  eEXPOSE_BRILLIANCE, eEXPOSE_BLACKPOINT})
        d.values[k] = 0.2f;
    d.values[eWHITEBALANCE_BLUE] = 0.9f;
    d.values[eCOLORBALANCE_CR] = 0.55f;
    d.values[eEXPOSE_SHADOWS] = 0.6f;
    d.values[eDETAIL_MICRODETAIL] = 0.4f;
    d.values[ePALETTE_CYAN] = 0.6f;
    d.values[eCOLOR_LIGHTS] = 0.6f;
    d.values[eDISTORTION_LENS] = 0.55f;
    return d;
}

void runChain(benchmark::State& state, const RV_RAWADJUST_DATA& record)
{
    startEngine();
    RV_UI_SetIdealThreadCount(hdrbench::threadsFor(state.range(0)));
    CExposureSeries series;
    series.m_uiWidth = hdrbench::kWidth;
    series.m_uiHeight = hdrbench::kHeight;
    // The copies are made before the timed loop, and the shared seeded image stays unchanged for
    // other users.
    std::vector<std::vector<uint16_t>> pictures(3, hdrbench::image24MP());
    for (auto _ : state)
    {
        // Source and target are the same buffer, so each picture is developed in place and a later
        // iteration starts from the result of the one before. The two fractions divide 0 to 1 into
        // thirds: the last picture passes 0.667 and 0.333.
        for (int k = 0; k < 3; ++k)
            series.CalcRAWAdjustOnBuffer(record, hdrbench::kWidth, hdrbench::kHeight, pictures[(size_t)k].data(),
                                         pictures[(size_t)k].data(), -1, (float)k / 3.0f, 1.0f / 3.0f, 3.0f);
        benchmark::DoNotOptimize(pictures[0].data());
    }
    // All three pictures count, so one iteration is 72 megapixels at 6000 x 4000.
    const double megapixels = 3.0 * hdrbench::kWidth * hdrbench::kHeight / 1e6;
    state.counters["MP/s"] =
        benchmark::Counter(megapixels * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["threads"] = RV_UI_GetIdealThreadCount();
}
}  // namespace

static void BM_RAWAdjustTypical3x24MP(benchmark::State& state)
{
    runChain(state, typicalRecord());
}
BENCHMARK(BM_RAWAdjustTypical3x24MP)->ArgName("threads")->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_RAWAdjustFull3x24MP(benchmark::State& state)
{
    runChain(state, fullRecord());
}
// The count is fixed at one iteration, so the full chain works on the seeded pictures themselves
// and not on an earlier result.
BENCHMARK(BM_RAWAdjustFull3x24MP)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
