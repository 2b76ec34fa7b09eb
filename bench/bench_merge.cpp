// The HDR merge of five 24 MP exposures: the 16-bit fusion in bands (as the
// series merge runs it, here one band per stripe), the smoothing of a weight
// map and the 32-bit float merge into an RGBF bitmap, at 1 thread and at all
// threads.
#include "services/options.h"
#include "bench/bench_support.h"
#include "engine/RV_engine.h"
#include "engine/core/RV_stripes.h"
#include "model/exposureseries.h"
#include "model/imageloader.h"
#include "model/mainwindowservices.h"
#include "model/rawdevelopmentstate.h"

#include <QTemporaryDir>

#include <FreeImage.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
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

// The processor time of the whole process (every thread) per iteration.
void setProcessorCounter(benchmark::State& state, double seconds)
{
    state.counters["cpu_ms"] = seconds * 1e3 / (double)std::max<benchmark::IterationCount>(state.iterations(), 1);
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
    const double before = hdrbench::processSeconds();
    for (auto _ : state)
    {
        // Two rounds of bands, like the series merge's 64 bands in two rounds.
        RV_RunPasses(fuseBand, record, hdrbench::kHeight, 2, nullptr, nullptr);
        benchmark::DoNotOptimize(s.output.data());
    }
    setProcessorCounter(state, hdrbench::processSeconds() - before);
    setCounters(state);
}
BENCHMARK(BM_Fusion16)->ArgName("threads")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// The smoothing of one weight map as the series merge runs it on a 24 MP
// series: the "Glättung" default (radius 1090 px) in two passes, in place.
static void BM_SmoothWeights(benchmark::State& state)
{
    Series& s = series();
    RV_UI_SetIdealThreadCount(hdrbench::threadsFor(state.range(0)));
    std::vector<uint16_t> map = s.weights[2];
    RV_Params params;
    std::memset(&params, 0, sizeof params);
    params.p[0][0] = std::pow(0.5f, 1.4f) * (float)std::max(hdrbench::kWidth, hdrbench::kHeight) * 0.48f - 1.0f;
    params.p[1][0] = 2.0f;
    const double before = hdrbench::processSeconds();
    for (auto _ : state)
    {
        std::memcpy(map.data(), s.weights[2].data(), map.size() * sizeof(uint16_t));
        benchmark::DoNotOptimize(
            RV_calcPixelHDRlinBlurHorVer(hdrbench::kWidth, hdrbench::kHeight, map.data(), map.data(), 2, 2, &params));
    }
    setProcessorCounter(state, hdrbench::processSeconds() - before);
    setCounters(state);
}
BENCHMARK(BM_SmoothWeights)->ArgName("threads")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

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

// ---------------------------------------------------------------------------
// The whole road of a series of 24 MP exposures: the files through AddSeries
// (parallel loading and preparation, with the preview merge it ends with),
// the alignment as the RAW development settings choose it, and the merge at
// full size. One iteration per case; the milliseconds of every stage are
// printed and kept as counters.
namespace
{
// 16-bit TIFF files of the seeded image, brightened or darkened by whole
// stops and moved by a few pixels, written once per exposure count.
QVector<SExposure> roadFiles(int count)
{
    static QTemporaryDir folder;
    static std::map<int, QStringList> written;
    QStringList& paths = written[count];
    if (paths.isEmpty())
    {
        const std::vector<uint16_t>& base = hdrbench::image24MP();
        const int w = hdrbench::kWidth, h = hdrbench::kHeight;
        std::vector<uint16_t> image(base.size());
        for (int k = 0; k < count; ++k)
        {
            const float factor = std::ldexp(1.0f, k - count / 2);
            const int dx = (k % 2) * 3 - 1, dy = (k % 3) - 1;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                {
                    const int sx = std::min(w - 1, std::max(0, x - dx));
                    const int sy = std::min(h - 1, std::max(0, y - dy));
                    for (int c = 0; c < 3; ++c)
                        image[((size_t)y * w + x) * 3 + c] = (uint16_t)std::min(
                            65535.0f, (float)base[((size_t)sy * w + sx) * 3 + c] * factor);
                }
            const QString path = folder.filePath(QStringLiteral("road%1_%2.tif").arg(count).arg(k));
            HDRMainWindowServices::SaveTiff16ImageFile(path, image.data(), w, h);
            paths.append(path);
        }
    }
    QVector<SExposure> files;
    for (const QString& path : paths)
    {
        SExposure file;
        file.m_sFilePath = path;
        files.append(file);
    }
    return files;
}
}  // namespace

static void BM_SeriesRoad(benchmark::State& state)
{
    static bool initialised = false;
    if (!initialised)
    {
        RV_UI_Init("", hdrbench::threadsFor(0));
        initialised = true;
    }
    const int count = (int)state.range(0);
    RV_UI_SetIdealThreadCount(hdrbench::threadsFor(state.range(1)));
    double load = 0.0, align = 0.0, merge = 0.0;
    for (auto _ : state)
    {
        state.PauseTiming();
        QVector<SExposure> files = roadFiles(count);
        COptions::getInstance()->m_bPreviewMode = true;
        g_sRAWDevelopmentState = SRAWDevelopmentState();
        g_sRAWDevelopmentState.m_bAlignmentGroupBox = false;
        auto series = std::make_unique<CExposureSeries>();
        series->m_sHDRKernel = QStringLiteral("RV_calcPixelHDRlinear");
        const float defaults[5] = {0.01f, 0.5f, 0.0f, 0.5f, 0.5f};
        for (int k = 0; k < 5; ++k)
            series->m_afHDRParams[k][0] = defaults[k];
        state.ResumeTiming();

        double start = RV_UI_GetActualTime();
        series->AddSeries(files);
        load = RV_UI_CalcTimeDifference(start);
        g_sRAWDevelopmentState.m_bAlignmentGroupBox = true;
        start = RV_UI_GetActualTime();
        series->AlignAndOptimizeFromDialog(nullptr, false);
        align = RV_UI_CalcTimeDifference(start);
        COptions::getInstance()->m_bPreviewMode = false;
        start = RV_UI_GetActualTime();
        series->HDR(true, true);
        merge = RV_UI_CalcTimeDifference(start);

        state.PauseTiming();
        series.reset();
        COptions::destroy();
        g_sRAWDevelopmentState = SRAWDevelopmentState();
        state.ResumeTiming();
    }
    std::printf("road %d x 24 MP, %d threads: load %.0f ms, align %.0f ms, merge %.0f ms\n", count,
                RV_UI_GetIdealThreadCount(), load, align, merge);
    state.counters["load_ms"] = load;
    state.counters["align_ms"] = align;
    state.counters["merge_ms"] = merge;
    const double megapixels = (double)count * hdrbench::kWidth * hdrbench::kHeight / 1e6;
    state.counters["MP/s"] = megapixels / ((load + align + merge) / 1000.0);
    state.counters["threads"] = RV_UI_GetIdealThreadCount();
}
BENCHMARK(BM_SeriesRoad)
    ->ArgNames({"exposures", "threads"})
    ->Args({3, 1})
    ->Args({3, 0})
    ->Args({5, 1})
    ->Args({5, 0})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
