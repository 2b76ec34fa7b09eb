// Weight-map painting as the user sees it: one stroke of 100 points (every
// point a dab) drawn on a seeded 6000 x 4000 three-exposure series in preview
// mode, from the release of the mouse until the merged picture is shown (the
// dabs into the full-size maps of all three exposures with the stamp, the
// rebuild of the preview maps, the merge and the display). Brush and soften
// tools at the preview's default brush size. Milliseconds, all threads.
// Runs offscreen.
#include "bench/bench_support.h"
#include "bench/bench_windowseries.h"
#include "app/hdrprogramrecords.h"
#include "mainwindow/hdrmainwindow.h"
#include "model/exposureseries.h"
#include "model/weightmapstroke.h"
#include "services/options.h"
#include "views/hdrimagepreview.h"
#include "widgets/hdrslider.h"

#include "engine/RV_engine.h"

#include <QAction>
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
        static char name[] = "bench_weightpainting";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<QApplication>(argc, argv);
        COptions::getInstance()->m_bPreviewMode = true;
        COptions::getInstance()->m_bRealTimeMode = true;
        window = std::make_unique<HDRMainWindow>(HDRProgramRecords(), QString(), QStringLiteral("bench"));
        hdrbench::openSeededSeries(*window, kWidth, kHeight);
        // Painting on the master with the stamp, through the window's own actions.
        window->Actions().editWeightMapsAct->setEnabled(true);
        window->Actions().editWeightMapsAct->trigger();
        window->Actions().paintColorGreenAct->trigger();
        window->Actions().paintStampAct->setEnabled(true);
        if (!window->Actions().editWeightMapsAct->isChecked() || !window->Actions().paintColorGreenAct->isChecked())
            std::abort();
    }
    ~Fixture()
    {
        CExposureSeries* series = window->ExposureSeries();
        window.reset();
        delete series;
    }

    // 100 label points 8 working pixels apart along the diagonal.
    QVarLengthArray<QPoint> stroke() const
    {
        const float k = WeightStrokeZoom(window->ImagePreview()->ZoomSlider()->GetValueF(), RV_UI_GetImageSizeMode());
        QVarLengthArray<QPoint> points;
        for (int i = 0; i < 100; ++i)
            points.append(QPoint((int)((40 + 8 * i) * k), (int)((30 + 5 * i) * k)));
        return points;
    }
    float brushDiameter() const
    {
        return (float)kWidth * 0.1f * 0.5f * WeightBrushSize(window->ImagePreview()->GetBrushSliderValue());
    }

    QTemporaryDir home;
    std::unique_ptr<QApplication> app;
    std::unique_ptr<HDRMainWindow> window;
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void runStroke(benchmark::State& state, QAction* const SMainWindowActions::*tool)
{
    Fixture& f = fixture();
    QAction* action = f.window->Actions().*tool;
    if (!action->isChecked())
        action->trigger();
    if (!f.window->Actions().paintStampAct->isChecked())
        f.window->Actions().paintStampAct->trigger();
    const QVarLengthArray<QPoint> points = f.stroke();
    const float diameter = f.brushDiameter();
    for (auto _ : state)
    {
        f.window->weightDrawEnded(points, diameter, 1.0f);
        QCoreApplication::processEvents();
    }
    state.counters["brush_px"] = diameter;
}
}  // namespace

static void BM_BrushStroke100Points3x24MP(benchmark::State& state)
{
    runStroke(state, &SMainWindowActions::paintBrushAct);
}
BENCHMARK(BM_BrushStroke100Points3x24MP)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

static void BM_SoftenStroke100Points3x24MP(benchmark::State& state)
{
    runStroke(state, &SMainWindowActions::paintSoftenAct);
}
BENCHMARK(BM_SoftenStroke100Points3x24MP)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
