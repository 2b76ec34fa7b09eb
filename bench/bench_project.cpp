// Saving and opening a project of five 24 MP exposures (the seeded image at
// five gains, with painted weight maps), per save mode: the buffer files raw
// (compression off), or zlib-framed (compression on) after the image
// transforms of the save-mode flag word 0, 1 (byte planes), 2 (row delta) or
// 8 (block transform, the mode every save writes). A save writes through the
// staging names and commits, as the main window does. Counters: MB on disk
// of the data folder, and megapixels of exposure data per second.
#include "bench/bench_support.h"
#include "engine/RV_engine.h"
#include "model/exposure.h"
#include "model/exposureseries.h"
#include "model/mainwindowstate.h"
#include "model/projectfiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

namespace
{
// Both benchmarks share one series of five exposures and one temporary folder, each built on first
// use and kept until the process ends. They call folder() first, which starts the engine before
// series() allocates and fills the pictures. A ModeScope then sets the compression and the save
// mode for the run, and saveProject writes the project under a name derived from the mode. Opening
// uses the project found under that name or saves one before its timed loop. The disk size is
// measured after the loop, from the files left there.
constexpr int kExposures = 5;

// Construction can stop early: when a buffer cannot be allocated, the list keeps the exposures
// made so far and no master is set. The benchmarks therefore compare the list's size with
// kExposures before they use the series.
class BenchSeries : public CExposureSeries
{
public:
    BenchSeries()
    {
        m_uiWidth = hdrbench::kWidth;
        m_uiHeight = hdrbench::kHeight;
        float pw = 0.0f, ph = 0.0f, scale = 0.0f;
        RV_UI_calcPreviewResolution(&pw, &ph, &scale, (float)m_uiWidth, (float)m_uiHeight, RV_UI_GetPreviewSize());
        m_uiWidthPrev = (unsigned)pw;
        m_uiHeightPrev = (unsigned)ph;
        const std::vector<uint16_t>& image = hdrbench::image24MP();
        const float gains[kExposures] = {0.25f, 0.5f, 0.75f, 1.0f, 1.0f};
        for (int i = 0; i < kExposures; ++i)
        {
            auto* e = new CExposure();
            e->m_uiWidth = m_uiWidth;
            e->m_uiHeight = m_uiHeight;
            e->m_uiWidthPrev = m_uiWidthPrev;
            e->m_uiHeightPrev = m_uiHeightPrev;
            if (!e->CreateBuffer())
            {
                // The exposure is not in the list yet, so it must be deleted here.
                delete e;
                return;
            }
            const size_t n = (size_t)m_uiWidth * m_uiHeight;
            // The last exposure gets a further factor of 1.5, so its gain differs from the
            // fourth's. A sample of 50000 becomes 12500 in the first exposure, while in the last
            // 75000 is limited to 65535, which keeps the cast from wrapping.
            for (size_t k = 0; k < n * 3; ++k)
                e->m_pusBuffer[k] = (uint16_t)std::min(65535.0f, (float)image[k] * gains[i] * (i == 4 ? 1.5f : 1.0f));
            // Runs of 4096 pixels at 40000 alternate with 8192 pixels at 0, counted through the
            // whole map regardless of row ends: pixels 0 to 4095 are painted, and the next run
            // starts at 12288.
            for (size_t k = 0; k < n; ++k)
                e->m_pusMWeight[k] = (uint16_t)((k / 4096) % 3 == 0 ? 40000 : 0);
            e->m_fExposureValue = 0.5f;
            e->m_fGlobalWeight = 1.0f;
            e->m_fAvgLuminance = 0.2f * (float)(i + 1);
            e->m_sFileName = QStringLiteral("bench%1.tif").arg(i);
            m_vExposures.append(e);
        }
        // Reached only with all five exposures in the list, so index 2 exists. The flag and the
        // pointer must name the same exposure.
        m_vExposures[2]->m_bMaster = true;
        m_pMaster = m_vExposures[2];
    }
};

// The directory is deleted with its projects when the static is destroyed at exit.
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

BenchSeries& series()
{
    static BenchSeries s;
    return s;
}

double megabytesOnDisk(const QString& dataFolder)
{
    qint64 bytes = 0;
    QDirIterator it(dataFolder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
    {
        // fileInfo() describes the entry that next() has just stepped to, so next() has to come
        // first.
        it.next();
        bytes += it.fileInfo().size();
    }
    return (double)bytes / 1e6;
}

// Mode -1: compression off; otherwise compression on with that flag word.
struct ModeScope
{
    // Mode -1 gives compression 0 with flag word 8; mode 2 gives compression 1 with flag word 2.
    explicit ModeScope(long mode)
    {
        RV_UI_SetBufferCompressionMode(mode < 0 ? 0 : 1);
        g_sMainWindowState.m_iSaveMode = mode < 0 ? 8 : (int)mode;
    }
    ~ModeScope()
    {
        RV_UI_SetBufferCompressionMode(compression);
        g_sMainWindowState.m_iSaveMode = 8;
    }
    // Member initialisers run before the constructor's body, so this holds the setting from before
    // the change, and the destructor can put it back.
    unsigned int compression = RV_UI_GetBufferCompressionMode();
};

bool saveProject(const QString& path)
{
    if (!HDRProjectFiles::PrepareStaging(path))
        return false;
    {
        // The block ends the life of the settings object before the commit, so that no open
        // QSettings still refers to the staging file when it is moved into place.
        QSettings settings(HDRProjectFiles::StagingFile(path), QSettings::IniFormat);
        settings.clear();
        settings.setValue(QStringLiteral("Version"), HDRProjectFiles::iPROJECT_VERSION);
        series().SaveProject(settings, HDRProjectFiles::StagingDataFolder(path));
        settings.sync();
    }
    return HDRProjectFiles::CommitStaged(path);
}

// The same mode always gives the same path, such as mode8.hdrTessaly or moderaw.hdrTessaly; this
// is how the open benchmark finds what the save benchmark wrote.
QString projectPath(long mode)
{
    return QDir(folder().path()).filePath(QStringLiteral("mode%1.hdrTessaly").arg(mode < 0 ? QStringLiteral("raw")
                                                                                           : QString::number(mode)));
}

void report(benchmark::State& state, long mode)
{
    state.counters["MB on disk"] = megabytesOnDisk(HDRProjectFiles::PathsOf(projectPath(mode)).sDataFolder);
    // At 6000 x 4000 pixels an iteration counts as 5 x 24 = 120 megapixels, whatever the mode
    // makes of them on disk.
    state.counters["MP/s"] = benchmark::Counter(
        state.iterations() * (kExposures * hdrbench::kWidth * (double)hdrbench::kHeight / 1e6),
        benchmark::Counter::kIsRate);
}

void BM_ProjectSave(benchmark::State& state)
{
    folder();
    if (series().m_vExposures.size() != kExposures)
    {
        state.SkipWithError("not enough memory for the series");
        return;
    }
    const ModeScope scope(state.range(0));
    const QString path = projectPath(state.range(0));
    for (auto _ : state)
        if (!saveProject(path))
            state.SkipWithError("save failed");
    report(state, state.range(0));
}

void BM_ProjectOpen(benchmark::State& state)
{
    folder();
    if (series().m_vExposures.size() != kExposures)
    {
        state.SkipWithError("not enough memory for the series");
        return;
    }
    const ModeScope scope(state.range(0));
    const QString path = projectPath(state.range(0));
    // When a filter runs the open benchmark alone there is no project yet; it is saved here,
    // outside the timed loop.
    if (!QFileInfo::exists(path) && !saveProject(path))
    {
        state.SkipWithError("save failed");
        return;
    }
    const QString data = HDRProjectFiles::PathsOf(path).sDataFolder;
    for (auto _ : state)
    {
        QSettings settings(path, QSettings::IniFormat);
        // A new series in each iteration makes the time include allocating the buffers and freeing
        // them again.
        CExposureSeries opened;
        opened.LoadProject(settings, data);
        if (opened.m_vExposures.size() != kExposures)
            state.SkipWithError("open failed");
    }
    report(state, state.range(0));
}
}  // namespace

BENCHMARK(BM_ProjectSave)->ArgName("mode")->Arg(-1)->Arg(0)->Arg(1)->Arg(2)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_ProjectOpen)->ArgName("mode")->Arg(-1)->Arg(0)->Arg(1)->Arg(2)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
