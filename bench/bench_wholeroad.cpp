// The whole road per stage: load (with the exposures' preparation), align,
// merge, post-process (tone mapping at the catalogue defaults) and save
// (16-bit TIFF and 8-bit JPEG), on the real sample series and on a synthetic
// series of five 24 MP exposures. Prints milliseconds per stage and the peak
// resident memory of each run.
#include "bench/bench_support.h"
#include "engine/RV_engine.h"
#include "model/mainwindowservices.h"
#include "tests/support/wholeroad.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace
{
const char* const kSeries[] = {"memorial", "desktop", "living_room1", "synthetic 5 x 24 MP"};
constexpr int kSynthetic = 3;

// The program's environment: an application object and the started engine.
void startProgram()
{
    static int argc = 1;
    static char name[] = "bench_wholeroad";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* application = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    static const bool engine = (RV_UI_Init("", QThread::idealThreadCount()), true);
    (void)application;
    (void)engine;
}

QTemporaryDir& workDir()
{
    static QTemporaryDir dir;
    return dir;
}

QString presetPath()
{
    static const QString path = [] {
        const QString p = QDir(workDir().path()).filePath(QStringLiteral("pp_vu_000001.ini"));
        hdrtest::writeToneMappingPreset(p);
        return p;
    }();
    return path;
}

// Five exposures of the seeded 24 MP image, two stops apart, as 16-bit TIFFs.
QStringList syntheticSeries()
{
    static const QStringList files = [] {
        QStringList list;
        const std::vector<uint16_t>& base = hdrbench::image24MP();
        std::vector<uint16_t> exposure(base.size());
        for (int k = 0; k < 5; ++k)
        {
            const float gain = std::pow(2.0f, (float)(2 * (k - 2)));
            for (size_t i = 0; i < base.size(); ++i)
                exposure[i] = (uint16_t)std::min(65535.0f, (float)base[i] * gain);
            const QString path = QDir(workDir().path()).filePath(QStringLiteral("synthetic_%1.tif").arg(k));
            if (HDRMainWindowServices::SaveTiff16ImageFile(path, exposure.data(), hdrbench::kWidth, hdrbench::kHeight))
                list << path;
        }
        return list;
    }();
    return files;
}

QStringList seriesFiles(int index)
{
    if (index == kSynthetic)
        return syntheticSeries();
    const QString folder = QStringLiteral(HDR_SHARED_DATA_DIR "/brackets/") + QLatin1String(kSeries[index]);
    return hdrtest::seriesImageFiles(folder);
}

void BM_WholeRoad(benchmark::State& state)
{
    startProgram();
    const int index = (int)state.range(0);
    const int threads = hdrbench::threadsFor(state.range(1));
    const QStringList files = seriesFiles(index);
    if (files.isEmpty())
    {
        state.SkipWithError("series not available");
        return;
    }
    const int previous = RV_UI_GetIdealThreadCount();
    RV_UI_SetIdealThreadCount(threads);
    const QString base = QDir(workDir().path()).filePath(QStringLiteral("result"));
    hdrtest::WholeRoadResult result;
    uint64_t peak = 0;
    for (auto _ : state)
    {
        hdrtest::resetPeakResident();
        result = hdrtest::runWholeRoad(files, presetPath(), base, true);
        peak = hdrtest::peakResidentBytes();
    }
    RV_UI_SetIdealThreadCount(previous);
    if (!result.merged)
    {
        state.SkipWithError("the series was not merged");
        return;
    }
    const hdrtest::WholeRoadTimes& t = result.times;
    const double total = t.load + t.align + t.merge + t.postProcess + t.save;
    state.counters["load_ms"] = t.load;
    state.counters["align_ms"] = t.align;
    state.counters["merge_ms"] = t.merge;
    state.counters["pp_ms"] = t.postProcess;
    state.counters["save_ms"] = t.save;
    state.counters["peak_MB"] = (double)peak / 1048576.0;
    state.counters["MP/s"] = (double)result.width * result.height * 1e-6 / (total * 1e-3);
    std::printf("%-22s %2d threads  %d x %d x %d: load %9.1f ms  align %9.1f ms  merge %9.1f ms  "
                "post-process %9.1f ms  save %9.1f ms  peak %7.1f MB\n",
                kSeries[index], threads, result.width, result.height, (int)files.size(), t.load, t.align,
                t.merge, t.postProcess, t.save, (double)peak / 1048576.0);
    std::fflush(stdout);
}

void wholeRoadArgs(benchmark::internal::Benchmark* b)
{
    for (int series = 0; series <= kSynthetic; ++series)
    {
        b->Args({series, 1});
        b->Args({series, 0});
    }
}
}  // namespace

BENCHMARK(BM_WholeRoad)->Apply(wholeRoadArgs)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
