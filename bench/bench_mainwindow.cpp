// The main window's recompute as the user sees it, on a seeded 6000 x 4000
// three-exposure series with a 1 MP preview, tone-mapped by the presets
// dock's selected preset: a post-processing slider change in preview mode
// until the result is shown (tile, chain at preview size, picture,
// histogram), and switching preview mode off until the full-size result is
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
}  // namespace

// A slider of the post-processing dock moved in preview mode: the dock marks
// the preset changed and asks for the recompute; timed until the picture,
// the tile and the histogram are shown.
static void BM_SliderChangePreviewMode24MP(benchmark::State& state)
{
    Fixture& f = fixture();
    COptions::getInstance()->m_bPreviewMode = true;
    // Processor time of the whole process (every worker) over the timed runs.
    const double processStart = hdrbench::processSeconds();
    for (auto _ : state)
    {
        f.preset->m_bChanged = true;
        f.window->updateCurrentPostProcessing();
        QCoreApplication::processEvents();
    }
    state.counters["cpu_ms"] =
        (hdrbench::processSeconds() - processStart) * 1e3 / (double)(state.iterations() > 0 ? state.iterations() : 1);
    state.counters["preview_w"] = (double)f.window->ExposureSeries()->m_uiWidthPrev;
}
BENCHMARK(BM_SliderChangePreviewMode24MP)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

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
