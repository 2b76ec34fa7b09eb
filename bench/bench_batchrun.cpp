// The batch run: every series of a scanned folder loaded at full size,
// aligned, merged, tone-mapped with the window's first post-processing preset
// and saved as a JPEG into a target folder, in the batch window the main
// window builds. Cases: the three shared series ("desktop", "living_room1",
// "memorial") in one folder, and 3 and 10 generated scenes of three 24 MP
// camera JPEGs (6000 x 4000) each. Reports the wall time of the run (the scan
// before it is not timed) and the peak resident memory during the run; the
// peak of 3 and of 10 scenes tells whether memory grows with the series count.
//
// The generated folders are written once into $HDR_BENCH_BATCH_DIR (default:
// the temporary folder's "hdr-bench-batchrun") and reused.
#include "batch/hdrbatchexposurewidget.h"
#include "bench/bench_support.h"
#include "batch/hdrbatchwindow.h"
#include "app/hdrprogramrecords.h"
#include "mainwindow/hdrmainwindow.h"
#include "services/options.h"
#include "tests/support/wholeroad.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QThread>

#include <FreeImage.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace
{
constexpr int kWidth = 6000, kHeight = 4000;
constexpr int kExposures = 3;

QString benchRoot()
{
    const QByteArray env = qgetenv("HDR_BENCH_BATCH_DIR");
    return env.isEmpty() ? QDir::tempPath() + QStringLiteral("/hdr-bench-batchrun") : QString::fromLocal8Bit(env);
}

// One scene (drawBatchScene) at 0.5, 1
// and 2 times its brightness, as quality-95 camera JPEGs with exposure times.
bool writeScene(const QString& folder, int scene)
{
    const float factors[kExposures] = {0.5f, 1.0f, 2.0f};
    const uint32_t denominators[kExposures] = {8, 4, 2};
    FIBITMAP* bitmap = FreeImage_Allocate(kWidth, kHeight, 24);
    bool ok = bitmap != nullptr;
    for (int e = 0; ok && e < kExposures; ++e)
    {
        hdrbench::drawBatchScene(bitmap, scene, factors[e]);
        const QString path =
            QStringLiteral("%1/IMG_%2.jpg").arg(folder).arg(scene * kExposures + e, 4, 10, QChar('0'));
        ok = hdrtest::saveCameraJpeg(bitmap, path, 1, denominators[e]);
    }
    if (bitmap)
        FreeImage_Unload(bitmap);
    return ok;
}

QString cameraFolder(int scenes)
{
    const QString folder = benchRoot() + QStringLiteral("/camera%1").arg(scenes);
    QDir().mkpath(folder);
    if (QDir(folder).entryList({QStringLiteral("*.jpg")}, QDir::Files).size() != scenes * kExposures)
        for (int s = 0; s < scenes; ++s)
            if (!writeScene(folder, s))
                return QString();
    return folder;
}

QString sharedFolder()
{
    const QString folder = benchRoot() + QStringLiteral("/shared3");
    QDir().mkpath(folder);
    if (!QDir(folder).entryList(QDir::Files).isEmpty())
        return folder;
    for (const char* name : {"desktop", "living_room1", "memorial"})
    {
        const QString series = QStringLiteral(HDR_SHARED_DATA_DIR "/brackets/") + QLatin1String(name);
        const QStringList files = hdrtest::seriesImageFiles(series);
        if (files.isEmpty())
            return QString();
        for (const QString& file : files)
            QFile::copy(file, folder + QLatin1Char('/') + QLatin1String(name) + QLatin1Char('_') +
                                  QFileInfo(file).fileName());
    }
    return folder;
}

struct Fixture
{
    Fixture()
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("HOME", home.path().toLocal8Bit());
        static int argc = 1;
        static char name[] = "bench_batchrun";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<QApplication>(argc, argv);
        COptions::getInstance()->m_bPreviewMode = true;
        window = std::make_unique<HDRMainWindow>(HDRProgramRecords(), QString(), QStringLiteral("bench"));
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
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void waitWhile(const std::function<bool()>& busy)
{
    while (busy())
    {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
}
}  // namespace

// range(0): 0 the three shared series, else the number of generated scenes.
static void BM_BatchRun(benchmark::State& state)
{
    Fixture& f = fixture();
    const int scenes = (int)state.range(0);
    const QString folder = scenes == 0 ? sharedFolder() : cameraFolder(scenes);
    if (folder.isEmpty())
    {
        state.SkipWithError("the pictures could not be written or found");
        return;
    }
    HDRBatchWindow* batch = f.window->BatchWindow();
    batch->setWindowMode(0);
    batch->setHDRMode(0);
    batch->show();
    double seconds = 0.0, peak = 0.0;
    int series = 0, saved = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        QTemporaryDir target;
        // Automatic grouping for the shared series, fixed groups of three for the scenes.
        batch->m_pMatchModeComboBox->setCurrentIndex(scenes == 0 ? 0 : 3);
        batch->m_pSourceEdit->setText(folder);
        waitWhile([&] { return batch->IsLoading() || !batch->PreviewsComplete(); });
        series = batch->getNumVisibleBatchExposures();
        batch->m_pFormatComboBox->setCurrentIndex(1);  // JPEG
        batch->m_pTargetEdit->setText(target.path());
        hdrtest::resetPeakResident();
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        batch->startClicked();
        waitWhile([&] { return batch->IsRunOpen(); });
        seconds = (double)clock.elapsed() / 1000.0;
        peak = (double)hdrtest::peakResidentBytes() / 1048576.0;
        saved = QDir(target.path()).entryList(QDir::Files).size();
    }
    batch->close();
    state.counters["series"] = series;
    state.counters["saved"] = saved;
    state.counters["peak_MB"] = peak;
    state.counters["s_per_series"] = series > 0 ? seconds / series : 0.0;
    std::printf("%-28s %2d series  run %8.1f s  peak %8.1f MB  saved %d\n",
                scenes == 0 ? "shared desktop+living+memorial" : qPrintable(QStringLiteral("%1 x 3 x 24 MP JPEG").arg(scenes)),
                series, seconds, peak, saved);
    std::fflush(stdout);
    if (saved != series)
        state.SkipWithError("not every series was saved");
}
BENCHMARK(BM_BatchRun)->Arg(0)->Arg(3)->Arg(10)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);
