// Saving the seeded 24 MP result through the image file writer: as a 16-bit
// TIFF (uncompressed and LZW, the settings' start value), as a JPEG (quality
// 95) with and without a metadata source, and through the road's bare JPEG
// writer; and, for comparison, the conversion into a bitmap that FreeImage
// allocates and zero-fills (CreateBitmapFromRGB16), which the writer avoids
// by filling memory of its own that is touched once.
#include "bench/bench_support.h"
#include "engine/RV_engine.h"
#include "model/imagefilewriter.h"
#include "model/mainwindowservices.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace
{
const QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    static const bool ready = [] {
        RV_UI_Init("", hdrbench::threadsFor(0));
        return true;
    }();
    (void)ready;
    return dir;
}

// A 24 MP camera-like JPEG as the metadata source.
const QString& masterFile()
{
    static const QString path = [] {
        const QString p = QDir(folder().path()).filePath(QStringLiteral("master.jpg"));
        HDRMainWindowServices::SaveJpgImageFileSimple(p, hdrbench::image24MP().data(), hdrbench::kWidth,
                                                      hdrbench::kHeight, 92);
        return p;
    }();
    return path;
}

void report(benchmark::State& state)
{
    state.counters["MP/s"] = benchmark::Counter(
        state.iterations() * (hdrbench::kWidth * (double)hdrbench::kHeight / 1e6), benchmark::Counter::kIsRate);
}

void save(benchmark::State& state, const char* name, const SImageSaveSettings& settings, const QString& source)
{
    const QString path = QDir(folder().path()).filePath(QLatin1String(name));
    const std::vector<uint16_t>& image = hdrbench::image24MP();
    for (auto _ : state)
    {
        const bool ok = HDRMainWindowServices::SaveImageFile(path, image.data(), 95, false, hdrbench::kWidth,
                                                             hdrbench::kHeight, source, nullptr, settings);
        if (!ok)
            state.SkipWithError("save failed");
    }
    report(state);
}

// Argument: the settings' TIFF compression index (0 none, 3 LZW).
void BM_SaveTiff16(benchmark::State& state)
{
    SImageSaveSettings settings;
    settings.iTiffCompression = int(state.range(0));
    save(state, "result.tiff", settings, QString());
}
BENCHMARK(BM_SaveTiff16)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// Argument: 1 with the 24 MP JPEG as metadata source.
void BM_SaveJpeg(benchmark::State& state)
{
    save(state, "result.jpg", SImageSaveSettings(), state.range(0) ? masterFile() : QString());
}
BENCHMARK(BM_SaveJpeg)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The bare JPEG writer of the road (quality 95, no metadata): encoded in
// bands on the task pool.
void BM_SaveJpegSimple(benchmark::State& state)
{
    const QString path = QDir(folder().path()).filePath(QStringLiteral("simple.jpg"));
    const std::vector<uint16_t>& image = hdrbench::image24MP();
    const double before = hdrbench::processSeconds();
    for (auto _ : state)
        if (!HDRMainWindowServices::SaveJpgImageFileSimple(path, image.data(), hdrbench::kWidth, hdrbench::kHeight,
                                                           95))
            state.SkipWithError("save failed");
    // Processor time of every thread of the process, per save.
    state.counters["process_cpu_ms"] =
        (hdrbench::processSeconds() - before) * 1e3 / double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    report(state);
}
BENCHMARK(BM_SaveJpegSimple)->Unit(benchmark::kMillisecond)->UseRealTime();

// Argument: bits per sample of the bitmap (8 or 16). FreeImage allocates and
// zero-fills the bitmap; most of the time is the first touch of that memory.
void BM_ConvertForSaving(benchmark::State& state)
{
    folder();
    const std::vector<uint16_t>& image = hdrbench::image24MP();
    for (auto _ : state)
    {
        FIBITMAP* bitmap = HDRMainWindowServices::CreateBitmapFromRGB16(image.data(), hdrbench::kWidth,
                                                                        hdrbench::kHeight, int(state.range(0)));
        benchmark::DoNotOptimize(bitmap);
        FreeImage_Unload(bitmap);
    }
    report(state);
}
BENCHMARK(BM_ConvertForSaving)->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond)->UseRealTime();
}  // namespace
