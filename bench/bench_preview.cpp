// Central preview: a new 1 MP RGB16 picture to the pixmap on screen, that is
// the display conversion into a pixmap (IExposure::CreatePixmap), the
// preview's SetPixmap and one paint of its picture label, in milliseconds at
// 1 and at all threads. Runs on the offscreen platform unless another one is
// set. Two different pictures alternate so that every round shows a new one.
#include "bench/bench_support.h"
#include "engine/RV_engine.h"
#include "model/exposure.h"
#include "views/hdrimagepreview.h"

#include <QApplication>
#include <QToolBar>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
constexpr int kPreviewWidth = 1224, kPreviewHeight = 816;  // 1 MP, 3:2

QApplication* application()
{
    static int argc = 1;
    static char name[] = "bench_preview";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        if (qgetenv("QT_QPA_PLATFORM").isEmpty())
            qputenv("QT_QPA_PLATFORM", "offscreen");
        auto* a = new QApplication(argc, argv);
        RV_UI_Init("", hdrbench::threadsFor(0));
        return a;
    }();
    return app;
}

const std::vector<uint16_t>& picture(int i)
{
    static const std::vector<uint16_t> a = hdrbench::seededImage(kPreviewWidth, kPreviewHeight, 11);
    static const std::vector<uint16_t> b = hdrbench::seededImage(kPreviewWidth, kPreviewHeight, 12);
    return i == 0 ? a : b;
}
}  // namespace

// Argument 1: threads (0 = all). Argument 2: display quality (smooth scaling) on or off.
static void BM_PreviewUpdate1MP(benchmark::State& state)
{
    application();
    RV_UI_SetIdealThreadCount(hdrbench::threadsFor(state.range(0)));
    QWidget window;
    auto* mainBar = new QToolBar(&window);
    auto* paintBar = new QToolBar(&window);
    auto* preview = new HDRImagePreview(&window, mainBar, paintBar, nullptr);
    preview->resize(1400, 950);
    window.resize(1400, 1000);
    window.show();
    QApplication::processEvents();
    RV_UI_SetDisplayQualityMode(int(state.range(1)));
    int i = 0;
    for (auto _ : state)
    {
        const std::vector<uint16_t>& p = picture(i);
        i ^= 1;
        const QPixmap pixmap =
            IExposure::CreatePixmap(p.data(), kPreviewWidth, kPreviewHeight, kPreviewWidth, kPreviewHeight);
        preview->SetPixmap(pixmap);
        preview->PreviewLabel()->repaint();
    }
    state.counters["threads"] = RV_UI_GetIdealThreadCount();
    state.counters["MP/s"] = benchmark::Counter(double(kPreviewWidth) * kPreviewHeight / 1.0e6 *
                                                    double(state.iterations()),
                                                benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PreviewUpdate1MP)
    ->ArgNames({"threads", "smooth"})
    ->Args({1, 1})
    ->Args({0, 1})
    ->Args({0, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The display conversion into a pixmap alone, for comparison with the whole update.
static void BM_PreviewConversion1MP(benchmark::State& state)
{
    application();
    RV_UI_SetIdealThreadCount(hdrbench::threadsFor(state.range(0)));
    int i = 0;
    for (auto _ : state)
    {
        const std::vector<uint16_t>& p = picture(i);
        i ^= 1;
        const QPixmap pixmap =
            IExposure::CreatePixmap(p.data(), kPreviewWidth, kPreviewHeight, kPreviewWidth, kPreviewHeight);
        benchmark::DoNotOptimize(pixmap.cacheKey());
    }
    state.counters["threads"] = RV_UI_GetIdealThreadCount();
}
BENCHMARK(BM_PreviewConversion1MP)->ArgName("threads")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
