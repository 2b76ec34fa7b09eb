// Loading five 24 MP JPEGs with the parallel image loader, alone and with
// the preparation of each picture as an exposure, at one load thread and at
// all load threads.
#include "bench/bench_support.h"
#include "engine/RV_engine.h"
#include "model/exposure.h"
#include "model/imageloader.h"
#include "model/mainwindowservices.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace
{
constexpr int kFiles = 5;

// Five JPEGs of the seeded 24 MP image, written once per process.
const QStringList& jpegFiles()
{
    // Declared before the list, so the folder exists when the initialiser below writes into it; it
    // is removed with its JPEGs when the process's statics are destroyed.
    static QTemporaryDir dir;
    static const QStringList files = [] {
        RV_UI_Init("", hdrbench::threadsFor(0));
        QStringList list;
        for (int i = 0; i < kFiles; ++i)
        {
            const QString path = QDir(dir.path()).filePath(QStringLiteral("bench%1.jpg").arg(i));
            HDRMainWindowServices::SaveJpgImageFileSimple(path, hdrbench::image24MP().data(), hdrbench::kWidth,
                                                          hdrbench::kHeight, 92);
            list << path;
        }
        return list;
    }();
    return files;
}

// Queues every file before the one Load call; callers read the loader's result vectors as soon as
// this returns.
void loadAll(CImageLoader& loader, long arg)
{
    loader.m_iMaxThreads = hdrbench::threadsFor(arg);
    for (const QString& path : jpegFiles())
        loader.Enqueue(path, true);
    loader.Load();
}

void report(benchmark::State& state)
{
    // One iteration counts 5 x 24 = 120 MP at 6000 x 4000; kIsRate divides the total by the
    // elapsed time.
    state.counters["MP/s"] = benchmark::Counter(
        state.iterations() * kFiles * (hdrbench::kWidth * (double)hdrbench::kHeight / 1e6),
        benchmark::Counter::kIsRate);
    state.counters["load threads"] = hdrbench::threadsFor(state.range(0));
}

void BM_LoadJpegs(benchmark::State& state)
{
    // Called ahead of the loop so that encoding the JPEGs on first use is not timed.
    jpegFiles();
    for (auto _ : state)
    {
        CImageLoader loader;
        loadAll(loader, state.range(0));
        // The bitmaps are released here by hand, within the timed loop; entries without a picture
        // are skipped.
        for (FIBITMAP* bitmap : loader.m_vBitmaps)
            if (bitmap)
                FreeImage_Unload(bitmap);
    }
    report(state);
}

void BM_LoadAndPrepareJpegs(benchmark::State& state)
{
    jpegFiles();
    for (auto _ : state)
    {
        CImageLoader loader;
        loadAll(loader, state.range(0));
        // Index i pairs path, bitmap and luminance, so the loader's results must stay in queue
        // order.
        for (int i = 0; i < loader.m_vBitmaps.size(); ++i)
        {
            CExposure exposure;
            if (exposure.Load(jpegFiles()[i], loader.m_vBitmaps[i]))
                benchmark::DoNotOptimize(exposure.Prepare(loader.m_vBitmaps[i], loader.m_vLuminances[i]));
        }
    }
    report(state);
}
}  // namespace

// Real time, because work on the loader's own threads is missing from the main thread's processor
// time.
BENCHMARK(BM_LoadJpegs)->Arg(1)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAndPrepareJpegs)->Arg(1)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);
