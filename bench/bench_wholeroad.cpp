// The whole road per stage: load (with the exposures' preparation), align,
// merge, post-process (tone mapping at the catalogue defaults) and save
// (16-bit TIFF and 8-bit JPEG), on the real sample series and on a synthetic
// series of five 24 MP exposures. Prints milliseconds per stage, the processor
// time of the road (every thread) and the peak resident memory of each run.
//
// The camera road: three 24 MP camera JPEGs (three exposures of the "desktop"
// series scaled to 6000 x 4000, exposure times 2, 0.5 and 0.125 s in their
// EXIF) through load, align, merge and the tone-mapping preset to one JPEG,
// the road a new user takes. Its peak memory is checked against the 1.2 GB the
// road is allowed: a run above it is reported as an error.
//
// The picture hash of each real series is checked against the one stored for
// the tests (tests/data/expected/wholeroad/hashes.txt, written by the
// expected-pictures target): a different picture is reported as an error.
#include "bench/bench_support.h"
#include "engine/RV_engine.h"
#include "model/mainwindowservices.h"
#include "tests/support/wholeroad.h"

#include <FreeImage.h>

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
const char* const kSeries[] = {"memorial", "desktop", "living_room1", "synthetic 5 x 24 MP",
                               "3 x 24 MP camera JPEG"};
constexpr int kSynthetic = 3;
constexpr int kCameraJpeg = 4;
constexpr double kCameraPeakLimitMB = 1.2 * 1024.0;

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

QStringList cameraJpegSeries()
{
    static const QStringList files = hdrbench::writeCameraJpegSeries(workDir().path());
    return files;
}

QStringList seriesFiles(int index)
{
    if (index == kSynthetic)
        return syntheticSeries();
    if (index == kCameraJpeg)
        return cameraJpegSeries();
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
    double processor = 0.0;
    for (auto _ : state)
    {
        hdrtest::resetPeakResident();
        const double before = hdrbench::processSeconds();
        result = hdrtest::runWholeRoad(files, presetPath(), base, index != kCameraJpeg,
                                       index == kCameraJpeg ? hdrtest::WholeRoadKind::AsUser
                                                            : hdrtest::WholeRoadKind::Measured);
        peak = hdrtest::peakResidentBytes();
        processor = (hdrbench::processSeconds() - before) * 1e3;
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
    state.counters["total_ms"] = total;
    state.counters["cpu_ms"] = processor;
    std::printf("%-22s %2d threads  %d x %d x %d: load %9.1f ms  align %9.1f ms  merge %9.1f ms  "
                "post-process %9.1f ms  save %9.1f ms  total %9.1f ms  cpu %9.1f ms  peak %7.1f MB  picture %016llx\n",
                kSeries[index], threads, result.width, result.height, (int)files.size(), t.load, t.align,
                t.merge, t.postProcess, t.save, total, processor, (double)peak / 1048576.0,
                (unsigned long long)result.pictureHash);
    std::fflush(stdout);
    // The real series' pictures have their hashes stored beside the tests'
    // expected pictures: a different picture is an error here too.
    uint64_t stored = 0;
    const bool checked = index < kSynthetic && hdrtest::storedRoadHash(QLatin1String(kSeries[index]), &stored);
    if (!result.saved)
        state.SkipWithError("the result was not saved");
    else if (checked && stored != result.pictureHash)
        state.SkipWithError("the picture differs from the stored one (tests/data/expected/wholeroad/hashes.txt)");
    else if (index == kCameraJpeg && (double)peak / 1048576.0 > kCameraPeakLimitMB)
        state.SkipWithError("peak memory above the 1.2 GB the camera road may use");
}

void wholeRoadArgs(benchmark::internal::Benchmark* b)
{
    for (int series = 0; series <= kCameraJpeg; ++series)
    {
        b->Args({series, 1});
        b->Args({series, 0});
    }
}
}  // namespace

BENCHMARK(BM_WholeRoad)->Apply(wholeRoadArgs)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
