// The main window's recompute as the user sees it, on a seeded 6000 x 4000
// three-exposure series with a 1 MP preview, tone-mapped by the presets
// dock's selected preset: a post-processing slider change in preview mode
// until the result is shown (tile, chain at preview size, picture,
// histogram), once as a recompute request alone and once with the slider's
// value really moved (result_hash: the shown picture's hash), and switching preview mode off until the full-size result is
// shown (merge at both sizes, chain at full size). Milliseconds, all threads.
// Runs offscreen.
#include "bench/bench_support.h"
#include "bench/bench_windowseries.h"
#include "app/hdrprogramrecords.h"
#include "mainwindow/hdrmainwindow.h"
#include "model/exposureseries.h"
#include "model/postprocessing.h"
#include "services/options.h"

#include "engine/RV_engine.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace
{
constexpr unsigned kWidth = 6000, kHeight = 4000;

struct Fixture
{
    Fixture()
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("HOME", home.path().toLocal8Bit());
        static int argc = 1;
        static char name[] = "bench_mainwindow";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<QApplication>(argc, argv);
        COptions::getInstance()->m_bPreviewMode = true;
        COptions::getInstance()->m_bRealTimeMode = true;
        window = std::make_unique<HDRMainWindow>(HDRProgramRecords(), QString(), QStringLiteral("bench"));
        hdrbench::openSeededSeries(*window, kWidth, kHeight);
        window->postProcessing();
        preset = window->CurrentPostProcessing();
        if (!preset)
            std::abort();
    }
    ~Fixture()
    {
        CExposureSeries* series = window->ExposureSeries();
        window.reset();
        delete series;
        CPostProcessing::DeleteBuffer();
    }

    QTemporaryDir home;
    std::unique_ptr<QApplication> app;
    std::unique_ptr<HDRMainWindow> window;
    CPostProcessing* preset = nullptr;
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

// The first slider value of the preset's first active operator that has
// one, or null.
float* firstSlider(CPostProcessing& preset)
{
    for (SOperator& op : preset.m_vOperators)
    {
        if (!op.bActive)
            continue;
        for (SParameter& p : op.vParameters)
            if (p.eType == 0)
                return &p.pfValues[0];
    }
    return nullptr;
}

// A 32-bit FNV-1a hash of the shown result (exact in a counter): the same
// run gives the same number in every build that leaves the pictures alone.
double resultHash()
{
    const QSize size = CPostProcessing::GetBufferSize();
    const unsigned short* b = CPostProcessing::GetBuffer();
    if (!b || size.width() < 1 || size.height() < 1)
        return 0.0;
    uint32_t h = 2166136261u;
    const size_t n = (size_t)size.width() * (size_t)size.height() * 3;
    for (size_t i = 0; i < n; ++i)
    {
        h = (h ^ (b[i] & 0xFFu)) * 16777619u;
        h = (h ^ (b[i] >> 8)) * 16777619u;
    }
    return (double)h;
}

// Times the state's runs of one preview-mode recompute each, change(k) run
// before the k-th; the processor time of the whole process (every worker)
// per run and the shown picture's hash become counters.
template <typename Change>
void timeRecomputes(benchmark::State& state, Fixture& f, Change change)
{
    const double processStart = hdrbench::processSeconds();
    int k = 0;
    for (auto _ : state)
    {
        change(++k);
        f.preset->m_bChanged = true;
        f.window->updateCurrentPostProcessing();
        QCoreApplication::processEvents();
    }
    state.counters["cpu_ms"] =
        (hdrbench::processSeconds() - processStart) * 1e3 / (double)(state.iterations() > 0 ? state.iterations() : 1);
    state.counters["result_hash"] = resultHash();
}
}  // namespace

// A slider of the post-processing dock moved in preview mode: the dock marks
// the preset changed and asks for the recompute; timed until the picture,
// the tile and the histogram are shown.
static void BM_SliderChangePreviewMode24MP(benchmark::State& state)
{
    Fixture& f = fixture();
    COptions::getInstance()->m_bPreviewMode = true;
    timeRecomputes(state, f, [](int) {});
    state.counters["preview_w"] = (double)f.window->ExposureSeries()->m_uiWidthPrev;
}
BENCHMARK(BM_SliderChangePreviewMode24MP)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// The same with the slider's value really moved: the first slider of the
// chain's first operator steps by 0.02 back and forth (the picture changes
// every time, so nothing downstream of that operator may be reused).
static void BM_SliderMovedPreviewMode24MP(benchmark::State& state)
{
    Fixture& f = fixture();
    COptions::getInstance()->m_bPreviewMode = true;
    float* value = firstSlider(*f.preset);
    if (!value)
    {
        state.SkipWithError("the preset has no slider");
        return;
    }
    const float start = *value;
    const float step = start <= 0.98f ? 0.02f : -0.02f;
    // Ten steps end at the start value: the hash is the start value's picture.
    timeRecomputes(state, f, [&](int k) { *value = start + ((k & 1) != 0 ? step : 0.0f); });
    *value = start;
}
BENCHMARK(BM_SliderMovedPreviewMode24MP)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// Preview mode switched off in the tone-mapping stage: merge and chain at
// full size until the full-size result is shown (switched back untimed).
static void BM_PreviewModeOffFullSize24MP(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state)
    {
        f.window->previewModeToggled(false);
        QCoreApplication::processEvents();
        state.PauseTiming();
        f.window->previewModeToggled(true);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PreviewModeOffFullSize24MP)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
