// The presets dock's previews: the time until every tile shows its preview,
// 30 presets (the shipped ones and user copies of them) on a merged 12 MP
// series with the engine's 1 MP preview. "Compute" runs the ticks back to
// back (the work itself); "Timer" lets the dock's 20 ms timer drive them as
// in the program, from CreateAllPreviews until the last tile is done.
// Milliseconds, all threads. Runs offscreen.
#include "bench/bench_support.h"
#include "model/exposureseries.h"
#include "model/postprocessing.h"
#include "operators/hdrpresetsdockwidget.h"
#include "services/hdrfolders.h"
#include "tests/support/currentseries_hosts.h"

#include "engine/RV_engine.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace
{
constexpr unsigned kWidth = 4240, kHeight = 2830;  // 12 MP
constexpr int kPresets = 30;

struct Fixture
{
    Fixture()
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("HOME", home.path().toLocal8Bit());
        static int argc = 1;
        static char name[] = "bench_presets";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<QApplication>(argc, argv);
        RV_UI_SetPreviewSize(1.0f);

        series = std::make_unique<CExposureSeries>();
        series->m_uiWidth = kWidth;
        series->m_uiHeight = kHeight;
        float pw = 0.0f, ph = 0.0f, scale = 0.0f;
        RV_UI_calcPreviewResolution(&pw, &ph, &scale, (float)kWidth, (float)kHeight, 1.0f);
        series->m_uiWidthPrev = (unsigned)pw;
        series->m_uiHeightPrev = (unsigned)ph;
        if (!series->CreateBuffer())
            std::abort();
        const std::vector<uint16_t> merged =
            hdrbench::seededImage((int)series->m_uiWidthPrev, (int)series->m_uiHeightPrev, 9);
        std::copy(merged.begin(), merged.end(), series->m_pusBufferPrev);

        // The shipped presets, topped up to 30 with user copies of them.
        const QStringList shipped = QDir(HDRPresetsDockWidget::ShippedPresetFolder())
                                        .entryList({QStringLiteral("pp_v2_*.ini")}, QDir::Files, QDir::Name);
        if (shipped.isEmpty())
            std::abort();
        QDir().mkpath(HDRFolders::UserDataFolder());
        for (int i = 0; shipped.size() + i < kPresets; ++i)
            QFile::copy(HDRPresetsDockWidget::ShippedPresetFolder() + shipped[i % shipped.size()],
                        HDRFolders::UserDataFolder() + QStringLiteral("pp_vu_%1.ini").arg(i, 6, 10, QLatin1Char('0')));
        // The dock asks its host for the merged series, as it asks the main
        // window in the program.
        hosts = std::make_unique<hdrtest::CurrentSeriesHosts>();
        dock = std::make_unique<HDRPresetsDockWidget>(QStringLiteral("Voreinstellungen"), nullptr);
        dock->show();
    }
    ~Fixture()
    {
        dock.reset();
        hosts.reset();
        CPostProcessing::DeleteBuffer();
        series.reset();
    }
    bool allDone() const
    {
        for (HDRPresetGroupBox* tile : dock->Tiles())
            if (!tile->IsPreviewDone())
                return false;
        return true;
    }

    QTemporaryDir home;
    std::unique_ptr<QApplication> app;
    std::unique_ptr<CExposureSeries> series;
    std::unique_ptr<hdrtest::CurrentSeriesHosts> hosts;
    std::unique_ptr<HDRPresetsDockWidget> dock;
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void BM_AllPreviewsCompute(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state)
    {
        f.dock->CreateAllPreviews(true);
        f.dock->StopAllPreviews();
        while (!f.allDone())
            f.dock->createOnePreview();
    }
    state.counters["tiles"] = (double)f.dock->Tiles().size();
}
BENCHMARK(BM_AllPreviewsCompute)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_AllPreviewsTimer(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state)
    {
        f.dock->CreateAllPreviews(true);
        QElapsedTimer guard;
        guard.start();
        while (!f.allDone() && guard.elapsed() < 120000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        f.dock->StopAllPreviews();
    }
    state.counters["tiles"] = (double)f.dock->Tiles().size();
}
BENCHMARK(BM_AllPreviewsTimer)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
}  // namespace
