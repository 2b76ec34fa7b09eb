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
#include "batch/hdrbatchwindow.h"
#include "mainwindow/hdrmainwindow.h"
#include "model/exposureseries.h"
#include "services/options.h"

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
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>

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

// One scene: a coarse grid of random levels with a fine texture, at 0.5, 1
// and 2 times its brightness.
void writeScene(const QString& folder, int scene)
{
    std::mt19937 random((unsigned)scene * 7919u + 1u);
    std::uniform_int_distribution<int> level(20, 120);
    int grid[6][8];
    for (auto& row : grid)
        for (int& v : row)
            v = level(random);
    const float factors[kExposures] = {0.5f, 1.0f, 2.0f};
    FIBITMAP* bitmap = FreeImage_Allocate(kWidth, kHeight, 24);
    for (int e = 0; e < kExposures; ++e)
    {
        for (int y = 0; y < kHeight; ++y)
        {
            BYTE* row = FreeImage_GetScanLine(bitmap, y);
            for (int x = 0; x < kWidth; ++x)
            {
                const int base = grid[y * 6 / kHeight][x * 8 / kWidth] + ((x ^ y) & 15);
                const int v = std::min(255, (int)((float)base * factors[e]));
                row[3 * x] = (BYTE)v;
                row[3 * x + 1] = (BYTE)std::min(255, v + 8);
                row[3 * x + 2] = (BYTE)std::max(0, v - 8);
            }
        }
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

// Peak resident memory since the last reset, in MB.
double peakMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1.0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return -1.0;
}

void resetPeak()
{
    if (FILE* f = std::fopen("/proc/self/clear_refs", "w"))
    {
        std::fputs("5", f);
        std::fclose(f);
    }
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
        window = std::make_unique<HDRMainWindow>(-1, QString(), QStringLiteral("bench"));
        folder = ensureFolder();
    }
    ~Fixture() { window.reset(); }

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
    HDRBatchWindow* batch = f.window->m_pBatchWindow;
    batch->setWindowMode(0);
    batch->show();
    double peak = 0.0;
    int series = 0;
    for (auto _ : state)
    {
        batch->m_pSourceEdit->setText(QString());
        QCoreApplication::processEvents();
        resetPeak();
        batch->m_pSourceEdit->setText(f.folder);
        while (batch->IsLoading() || !batch->PreviewsComplete())
        {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QThread::msleep(1);
        }
        peak = std::max(peak, peakMegabytes());
        series = batch->getNumVisibleBatchExposures();
    }
    batch->close();
    state.counters["series"] = series;
    state.counters["peak_MB"] = peak;
    state.counters["files"] = kScenes * kExposures;
}
BENCHMARK(BM_BatchScan300CameraJpegs)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(2);
