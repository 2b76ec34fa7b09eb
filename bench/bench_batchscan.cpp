// The batch window's folder scan: a folder of 300 generated camera JPEGs
// (100 scenes of three exposures, 3000 x 2000 pixels each) is listed, loaded,
// prepared and grouped automatically, and the previews of every series are
// computed, in the batch window the main window builds. Reports the wall
// time of one whole scan and the peak resident memory during it.
//
// The folder is written once into $HDR_BENCH_BATCH_DIR (default: the
// temporary folder's "hdr-bench-batch300") and reused while it holds all
// 300 pictures.
#include "batch/hdrbatchexposurewidget.h"
#include "bench/bench_support.h"
#include "batch/hdrbatchwindow.h"
#include "app/hdrprogramrecords.h"
#include "mainwindow/hdrmainwindow.h"
#include "model/exposureseries.h"
#include "services/options.h"
#include "tests/support/wholeroad.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QThread>

#include <FreeImage.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace
{
constexpr int kScenes = 100;
constexpr int kExposures = 3;
constexpr int kWidth = 3000, kHeight = 2000;

QString benchFolder()
{
    const QByteArray env = qgetenv("HDR_BENCH_BATCH_DIR");
    return env.isEmpty() ? QDir::tempPath() + QStringLiteral("/hdr-bench-batch300") : QString::fromLocal8Bit(env);
}

// One scene (drawBatchScene) at 0.5, 1
// and 2 times its brightness.
void writeScene(const QString& folder, int scene)
{
    const float factors[kExposures] = {0.5f, 1.0f, 2.0f};
    FIBITMAP* bitmap = FreeImage_Allocate(kWidth, kHeight, 24);
    for (int e = 0; e < kExposures; ++e)
    {
        hdrbench::drawBatchScene(bitmap, scene, factors[e]);
        const QString path = QStringLiteral("%1/IMG_%2.jpg").arg(folder).arg(scene * kExposures + e, 4, 10, QChar('0'));
        FreeImage_Save(FIF_JPEG, bitmap, QFile::encodeName(path).constData(), JPEG_QUALITYGOOD);
    }
    FreeImage_Unload(bitmap);
}

QString ensureFolder()
{
    const QString folder = benchFolder();
    QDir().mkpath(folder);
    if (QDir(folder).entryList({QStringLiteral("*.jpg")}, QDir::Files).size() != kScenes * kExposures)
        for (int s = 0; s < kScenes; ++s)
            writeScene(folder, s);
    return folder;
}

struct Fixture
{
    Fixture()
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("HOME", home.path().toLocal8Bit());
        static int argc = 1;
        static char name[] = "bench_batchscan";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<QApplication>(argc, argv);
        COptions::getInstance()->m_bPreviewMode = true;
        window = std::make_unique<HDRMainWindow>(HDRProgramRecords(), QString(), QStringLiteral("bench"));
        folder = ensureFolder();
    }
    // The window closes; the application object is left to the process's
    // end: destroyed among the exit handlers it would reach Qt's own
    // registries (the input devices), which may already be gone by then.
    ~Fixture()
    {
        window.reset();
        (void)app.release();
    }

    QTemporaryDir home;
    std::unique_ptr<QApplication> app;
    std::unique_ptr<HDRMainWindow> window;
    QString folder;
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}
}  // namespace

// One whole scan of the folder, automatic grouping, previews included.
static void BM_BatchScan300CameraJpegs(benchmark::State& state)
{
    Fixture& f = fixture();
    HDRBatchWindow* batch = f.window->BatchWindow();
    batch->setWindowMode(0);
    batch->show();
    double peak = 0.0;
    int series = 0;
    for (auto _ : state)
    {
        batch->m_pSourceEdit->setText(QString());
        QCoreApplication::processEvents();
        hdrtest::resetPeakResident();
        batch->m_pSourceEdit->setText(f.folder);
        while (batch->IsLoading() || !batch->PreviewsComplete())
        {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QThread::msleep(1);
        }
        peak = std::max(peak, (double)hdrtest::peakResidentBytes() / 1048576.0);
        series = batch->getNumVisibleBatchExposures();
    }
    batch->close();
    state.counters["series"] = series;
    state.counters["peak_MB"] = peak;
    state.counters["files"] = kScenes * kExposures;
}
BENCHMARK(BM_BatchScan300CameraJpegs)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(2);
