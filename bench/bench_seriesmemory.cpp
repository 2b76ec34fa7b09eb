// The memory a series of 24 MP exposures takes: 3, 9 and 19 camera JPEGs
// (6000 x 4000, a seeded scene, each exposure moved by a few pixels so that
// the alignment has work, brightness spread over six stops, the exposure time
// in the EXIF) go through the series as a user loads them: parallel loading
// and preparation, alignment with the start-up settings (shift, rotation and
// zoom in several passes, automatic crop) and the merge at full size with the
// start-up merge operator. Reports the peak resident memory of each count,
// the megabytes each exposure beyond the first three adds, and a print of the
// merged picture for bit-for-bit comparison.
//
// Each count runs in a process of its own (this program started again with
// HDR_SERIES_MEMORY_CHILD set), so that its peak holds nothing of an earlier
// run; the files are written once, by the first process.
#include "bench/bench_support.h"
#include "engine/RV_engine.h"
#include "model/exposureseries.h"
#include "model/imageloader.h"
#include "model/rawdevelopmentstate.h"
#include "services/options.h"
#include "tests/support/wholeroad.h"

#include <FreeImage.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <random>

namespace
{
constexpr int kMostExposures = 19;
constexpr int kMargin = 16;  // the scene is larger by this much on each side
const char* const kChild = "HDR_SERIES_MEMORY_CHILD";  // set: run one count here
const char* const kFolder = "HDR_SERIES_MEMORY_DIR";   // the files' folder for a child

void startProgram()
{
    static int argc = 1;
    static char name[] = "bench_seriesmemory";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* application = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    static const bool engine = (RV_UI_Init("", hdrbench::threadsFor(0)), true);
    (void)application;
    (void)engine;
}

QString workDir()
{
    static QTemporaryDir dir;
    const QString given = qEnvironmentVariable(kFolder);
    return given.isEmpty() ? dir.path() : given;
}

// The scene: a seeded grid of 64 x 48 patches of random levels (edges for the
// threshold bitmaps of the alignment) over a diagonal gradient, with a fine
// seeded texture; 8-bit luminance, the colour made from it when drawn.
struct Scene
{
    int width = hdrbench::kWidth + 2 * kMargin;
    int height = hdrbench::kHeight + 2 * kMargin;
    std::vector<uint8_t> luminance;

    Scene()
    {
        std::mt19937 random(20261215u);
        std::uniform_int_distribution<int> level(30, 200);
        int grid[48][64];
        for (auto& row : grid)
            for (int& v : row)
                v = level(random);
        luminance.resize((size_t)width * height);
        uint32_t s = 97u;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                s = s * 214013u + 2531011u;
                const int texture = (int)((s >> 16) & 15) - 8;
                const int gradient = (x + y) * 40 / (width + height) - 20;
                const int v = grid[y * 48 / height][x * 64 / width] + gradient + texture;
                luminance[(size_t)y * width + x] = (uint8_t)std::clamp(v, 0, 255);
            }
    }
};

// Exposure k of kMostExposures: the scene moved by (dx, dy), at 2^stops its
// brightness, saved as a quality-95 camera JPEG whose EXIF holds the time.
bool writeExposure(const Scene& scene, int k, const QString& path)
{
    const double stops = -3.0 + 6.0 * (double)k / (double)(kMostExposures - 1);
    const float gain = (float)std::pow(2.0, stops);
    const int dx = (k * 5) % 9 - 4, dy = (k * 7) % 7 - 3;
    FIBITMAP* bitmap = FreeImage_Allocate(hdrbench::kWidth, hdrbench::kHeight, 24);
    if (!bitmap)
        return false;
    for (int y = 0; y < hdrbench::kHeight; ++y)
    {
        // FreeImage rows run bottom-up; the scene's run top-down.
        BYTE* row = FreeImage_GetScanLine(bitmap, hdrbench::kHeight - 1 - y);
        const uint8_t* source = &scene.luminance[(size_t)(y + kMargin + dy) * scene.width + kMargin + dx];
        for (int x = 0; x < hdrbench::kWidth; ++x)
        {
            const float v = (float)source[x] * gain;
            row[3 * x + FI_RGBA_RED] = (BYTE)std::min(255.0f, v * 1.05f);
            row[3 * x + FI_RGBA_GREEN] = (BYTE)std::min(255.0f, v);
            row[3 * x + FI_RGBA_BLUE] = (BYTE)std::min(255.0f, v * 0.9f);
        }
    }
    // The time doubles with every stop: 1/30 s at the middle exposure.
    const uint32_t denominator = 30000;
    const uint32_t numerator = (uint32_t)std::lround(1000.0 * std::pow(2.0, stops));
    const bool saved = hdrtest::saveCameraJpeg(bitmap, path, numerator, denominator);
    FreeImage_Unload(bitmap);
    return saved;
}

// The files of a series of `count`: spread evenly over the 19 exposures
// (written once), darkest to brightest.
QStringList seriesFiles(int count)
{
    static std::map<int, QString> written;
    static const Scene* scene = nullptr;
    QStringList files;
    for (int i = 0; i < count; ++i)
    {
        const int k = count == 1 ? 0 : (int)std::lround((double)i * (kMostExposures - 1) / (double)(count - 1));
        QString& path = written[k];
        if (path.isEmpty())
        {
            const QString candidate =
                QDir(workDir()).filePath(QStringLiteral("exposure_%1.jpg").arg(k, 2, 10, QLatin1Char('0')));
            if (!QFile::exists(candidate))
            {
                if (!scene)
                    scene = new Scene();
                if (!writeExposure(*scene, k, candidate))
                    return QStringList();
            }
            path = candidate;
        }
        files << path;
    }
    return files;
}

// FNV-1a over the merged image's channels: equal images, equal prints.
uint64_t pictureHash(const unsigned short* channels, size_t count)
{
    uint64_t hash = 14695981039346656037ull;
    for (size_t i = 0; i < count; ++i)
    {
        hash = (hash ^ (channels[i] & 0xff)) * 1099511628211ull;
        hash = (hash ^ (channels[i] >> 8)) * 1099511628211ull;
    }
    return hash;
}

double residentMB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0.0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0.0;
}

struct SRun
{
    bool merged = false;
    double startMB = 0.0;
    double peakMB = 0.0;
    uint64_t picture = 0;
};

// One count in this process: the series made, aligned and merged, then
// destroyed.
SRun runHere(const QStringList& files)
{
    SRun run;
    QVector<SExposure> records;
    for (const QString& file : files)
    {
        SExposure record;
        record.m_sFilePath = file;
        records.append(record);
    }
    COptions* options = COptions::getInstance();
    const bool previewMode = options->m_bPreviewMode;
    g_sRAWDevelopmentState = SRAWDevelopmentState();
    options->m_bPreviewMode = false;  // the full-size merge
    RV_ClearBuffer();
    malloc_trim(0);
    run.startMB = residentMB();
    hdrtest::resetPeakResident();
    {
        CExposureSeries series;
        series.m_sHDRKernel = QStringLiteral("RV_calcPixelFastHDRentropy");
        const float defaults[5] = {0.01f, 0.5f, 0.0f, 0.5f, 0.5f};
        for (int slot = 0; slot < 5; ++slot)
            series.m_afHDRParams[slot][0] = defaults[slot];
        series.AddSeries(records);
        run.merged = series.m_pusBuffer && series.GetNumActive() == files.size();
        if (run.merged)
            run.picture = pictureHash(series.m_pusBuffer, (size_t)series.m_uiWidth * series.m_uiHeight * 3);
    }
    run.peakMB = (double)hdrtest::peakResidentBytes() / 1048576.0;
    options->m_bPreviewMode = previewMode;
    return run;
}

// One count in a process of its own; its answer is the line it prints.
SRun runInChild(int count)
{
    SRun run;
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(kChild), QStringLiteral("1"));
    environment.insert(QLatin1String(kFolder), workDir());
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--benchmark_filter=BM_SeriesMemory/exposures:%1/").arg(count)});
    if (!child.waitForFinished(-1) || child.exitCode() != 0)
        return run;
    for (const QByteArray& line : child.readAllStandardOutput().split('\n'))
    {
        unsigned long long picture = 0;
        int merged = 0;
        if (std::sscanf(line.constData(), "series memory: merged %d start %lf peak %lf picture %llx", &merged,
                        &run.startMB, &run.peakMB, &picture) == 4)
        {
            run.merged = merged != 0;
            run.picture = picture;
        }
    }
    return run;
}

void BM_SeriesMemory(benchmark::State& state)
{
    startProgram();
    const int count = (int)state.range(0);
    const QStringList files = seriesFiles(count);
    if (files.size() != count)
    {
        state.SkipWithError("the exposures could not be written");
        return;
    }
    const bool child = qEnvironmentVariableIsSet(kChild);
    SRun run;
    for (auto _ : state)
        run = child ? runHere(files) : runInChild(count);
    if (child)
    {
        std::printf("series memory: merged %d start %.1f peak %.1f picture %016llx\n", run.merged ? 1 : 0,
                    run.startMB, run.peakMB, (unsigned long long)run.picture);
        std::fflush(stdout);
    }
    if (!run.merged)
    {
        state.SkipWithError("the series was not merged");
        return;
    }
    static std::map<int, double> peaks;
    peaks[count] = run.peakMB;
    state.counters["exposures"] = count;
    state.counters["start_MB"] = run.startMB;
    state.counters["peak_MB"] = run.peakMB;
    double perExposure = 0.0;
    if (count > 3 && peaks.count(3))
    {
        perExposure = (run.peakMB - peaks[3]) / (double)(count - 3);
        state.counters["MB_per_added_exposure"] = perExposure;
    }
    if (child)
        return;
    std::printf("%2d x 24 MP camera JPEG, %d threads: peak %7.1f MB (%5.1f MB at the start)", count,
                hdrbench::threadsFor(0), run.peakMB, run.startMB);
    if (perExposure > 0.0)
        std::printf(", %5.1f MB per exposure beyond 3", perExposure);
    std::printf(", merged picture %016llx\n", (unsigned long long)run.picture);
    std::fflush(stdout);
}
}  // namespace

BENCHMARK(BM_SeriesMemory)
    ->ArgName("exposures")
    ->Arg(3)
    ->Arg(9)
    ->Arg(19)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
