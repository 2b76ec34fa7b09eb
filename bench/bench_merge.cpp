// The HDR merge of five 24 MP exposures: the 16-bit fusion in bands (as the
// series merge runs it, here one band per stripe) and the 32-bit float merge
// into an RGBF bitmap, at 1 thread and at all threads.
#include "bench/bench_support.h"
#include "engine/RV_engine.h"
#include "engine/core/RV_stripes.h"

#include <FreeImage.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace
{
constexpr int kExposures = 5;

// Five exposures of the seeded image at 1/4 .. 4, clipped, with hat weights.
struct Series
{
    std::vector<std::vector<uint16_t>> images, weights;
    std::vector<std::vector<int16_t>> ghosts;
    std::vector<uint16_t> output;
    RV_HDR_DATA data;

    Series()
    {
        const std::vector<uint16_t>& base = hdrbench::image24MP();
        const size_t pixels = (size_t)hdrbench::kWidth * hdrbench::kHeight;
        std::memset(&data, 0, sizeof(data));
        data.width = hdrbench::kWidth;
        data.height = hdrbench::kHeight;
        for (int k = 0; k < kExposures; ++k)
        {
            const float factor = std::ldexp(1.0f, k - 2);
            std::vector<uint16_t> img(base.size());
            std::vector<uint16_t> w(pixels);
            for (size_t i = 0; i < pixels; ++i)
            {
                float sum = 0.0f;
                for (int c = 0; c < 3; ++c)
                {
                    const float v = std::min(65535.0f, base[3 * i + c] * factor);
                    img[3 * i + c] = (uint16_t)v;
                    sum += v;
                }
                const float mean = sum / (3.0f * 65535.0f);
                w[i] = (uint16_t)(int)((1.0f - std::fabs(2.0f * mean - 1.0f)) * 65534.0f + 1.0f);
            }
            images.push_back(std::move(img));
            weights.push_back(std::move(w));
            ghosts.emplace_back(pixels, (int16_t)0);
        }
        output.resize(base.size());
        for (int k = 0; k < kExposures; ++k)
        {
            data.images[k] = images[k].data();
            data.weights[k] = weights[k].data();
            data.ghosts[k] = ghosts[k].data();
        }
        data.reference = images[2].data();
        data.output = output.data();
        RV_Pre_calcPixelMWtable(0.0f);
    }
};

Series& series()
{
    static Series s;
    return s;
}

void fuseBand(TaskFuncParams t)
{
    RV_UI_calcHDRfusion(static_cast<RV_HDR_DATA*>(t.values), t.ystart, t.yend);
}

void setCounters(benchmark::State& state)
{
    const double megapixels = (double)hdrbench::kWidth * hdrbench::kHeight / 1e6;
    state.counters["MP/s"] = benchmark::Counter(megapixels * (double)state.iterations(), benchmark::Counter::kIsRate);
    state.counters["threads"] = RV_UI_GetIdealThreadCount();
}
}  // namespace

static void BM_Fusion16(benchmark::State& state)
{
    Series& s = series();
    RV_UI_SetIdealThreadCount(hdrbench::threadsFor(state.range(0)));
    TaskFuncParams record{};
    record.values = &s.data;
    for (auto _ : state)
    {
        // Two rounds of bands, like the series merge's 64 bands in two rounds.
        RV_RunPasses(fuseBand, record, hdrbench::kHeight, 2, nullptr, nullptr);
        benchmark::DoNotOptimize(s.output.data());
    }
    setCounters(state);
}
BENCHMARK(BM_Fusion16)->ArgName("threads")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_Merge32(benchmark::State& state)
{
    Series& s = series();
    RV_UI_SetIdealThreadCount(hdrbench::threadsFor(state.range(0)));
    RV_UI_SetIntegralHDRMultiplier(0.0f);  // what the series merge sets
    RV_UI_SetHDRGammaValue(2.2f);          // the start-up gamma
    FIBITMAP* bitmap = FreeImage_AllocateT(FIT_RGBF, hdrbench::kWidth, hdrbench::kHeight);
    s.data.bitmap = bitmap;
    for (auto _ : state)
        benchmark::DoNotOptimize(RV_UI_calcHDRfusionIntegralf32toFiBitmap(&s.data, 0, hdrbench::kHeight, 4));
    s.data.bitmap = nullptr;
    FreeImage_Unload(bitmap);
    setCounters(state);
}
BENCHMARK(BM_Merge32)->ArgName("threads")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
