// Opening a bracketed series as the user sees it: three 24 MP JPEG brackets
// handed to the main window (offscreen) until the first merged picture is
// shown — the loader's check, loading, preparation, alignment, the merge and
// the display step. Milliseconds per open, all threads, and the process's
// peak resident memory. The brackets are the "living_room1" sample scaled to
// 6000 x 4000 (the seeded test image at three gains when the samples are
// absent), written once as JPEG quality 95.
//
// BM_OpenTinyPictures: series of pictures one pixel wide that the minimum
// side would enlarge to hundreds of megapixels (argument 0: two of 1 x 2000;
// 1: 1 x 700, 1 x 700 and 1 x 2000), handed to the window until it has
// answered; milliseconds and the peak resident memory of the open alone (run
// it in a process of its own, --benchmark_filter, for a figure of its own).
#include "bench/bench_support.h"
#include "app/hdrprogramrecords.h"
#include "mainwindow/hdrmainwindow.h"
#include "model/exposureseries.h"
#include "model/mainwindowservices.h"
#include "model/rawdevelopmentstate.h"
#include "services/options.h"
#include "tests/support/wholeroad.h"
#include "widgets/hdrdialogservice.h"

#include "engine/RV_engine.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace
{
struct Fixture
{
    Fixture()
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("HOME", home.path().toLocal8Bit());
        static int argc = 1;
        static char name[] = "bench_loading";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<QApplication>(argc, argv);
        RV_UI_Init("", QThread::idealThreadCount());
        COptions::getInstance()->m_bPreviewMode = true;
        COptions::getInstance()->m_bRealTimeMode = true;
        window = std::make_unique<HDRMainWindow>(HDRProgramRecords(), QString(), QStringLiteral("bench"));
        g_sRAWDevelopmentState.m_bShowAgainCheckBox = false;
        RV_UI_SetRawDevOnLoadMode(0);
        // From the second open on the window asks whether to save the open
        // series first: the benchmark leaves it unsaved and goes on.
        HDRDialogService::SetMessageAnswerer(
            [](const HDRDialogService::SMessageRequest&) { return QMessageBox::No; });
        HDRDialogService::SetQuestionAnswerer([](const HDRDialogService::SQuestionRequest&) { return false; });
    }

    // The brackets, written when first asked for.
    const QStringList& brackets()
    {
        if (files.isEmpty())
            writeBrackets();
        return files;
    }

    void writeBrackets()
    {
        const QString folder = QStringLiteral(HDR_SHARED_DATA_DIR) + QStringLiteral("/brackets/living_room1/");
        const char* names[] = {"DSC_0070.png", "DSC_0073.png", "DSC_0076.png"};
        const float gains[] = {0.35f, 1.0f, 2.5f};
        for (int i = 0; i < 3; ++i)
        {
            FIBITMAP* source = HDRMainWindowServices::LoadImageToFiBitmap(folder + QLatin1String(names[i]), nullptr);
            FIBITMAP* bracket = nullptr;
            if (source)
            {
                FIBITMAP* rgb = FreeImage_ConvertTo24Bits(source);
                bracket = rgb ? FreeImage_Rescale(rgb, hdrbench::kWidth, hdrbench::kHeight, FILTER_BICUBIC) : nullptr;
                if (rgb)
                    FreeImage_Unload(rgb);
                FreeImage_Unload(source);
            }
            else
            {
                std::vector<uint16_t> pixels = hdrbench::image24MP();
                for (uint16_t& v : pixels)
                    v = (uint16_t)std::min(65535.0f, v * gains[i]);
                bracket = HDRMainWindowServices::CreateBitmapFromRGB16(pixels.data(), hdrbench::kWidth,
                                                                       hdrbench::kHeight, 8);
            }
            if (!bracket)
                std::abort();
            const QString path = dir.filePath(QStringLiteral("bracket%1.jpg").arg(i));
            if (!FreeImage_Save(FIF_JPEG, bracket, QFile::encodeName(path).constData(), 95))
                std::abort();
            FreeImage_Unload(bracket);
            files << path;
        }
    }

    QTemporaryDir home;
    QTemporaryDir dir;
    QStringList files;
    std::unique_ptr<QApplication> app;
    std::unique_ptr<HDRMainWindow> window;
};

Fixture& fixture()
{
    static Fixture* f = new Fixture;  // lives until the process ends
    return *f;
}

void BM_OpenThreeBracketsUntilMerged(benchmark::State& state)
{
    Fixture& f = fixture();
    hdrtest::resetPeakResident();
    for (auto _ : state)
    {
        f.window->loadExposureLatitude(f.brackets(), true);
        if (!f.window->ExposureSeries() || f.window->ExposureSeries()->m_vExposures.size() != 3)
        {
            state.SkipWithError("the series was not loaded");
            break;
        }
    }
    state.counters["peak_MB"] = (double)hdrtest::peakResidentBytes() / (1024.0 * 1024.0);
}
BENCHMARK(BM_OpenThreeBracketsUntilMerged)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// A picture of 1 x height, written as PNG.
QString writeColumn(const QDir& dir, const QString& name, int height)
{
    FIBITMAP* bitmap = FreeImage_Allocate(1, height, 24);
    for (int y = 0; y < height; ++y)
    {
        BYTE* row = FreeImage_GetScanLine(bitmap, y);
        row[0] = (BYTE)(y * 7);
        row[1] = (BYTE)(y * 3);
        row[2] = (BYTE)(y * 5);
    }
    const QString path = dir.filePath(name);
    if (!FreeImage_Save(FIF_PNG, bitmap, QFile::encodeName(path).constData(), 0))
        std::abort();
    FreeImage_Unload(bitmap);
    return path;
}

void BM_OpenTinyPictures(benchmark::State& state)
{
    Fixture& f = fixture();
    QTemporaryDir dir;
    const QDir folder(dir.path());
    const QStringList tiny =
        state.range(0) == 0
            ? QStringList{writeColumn(folder, QStringLiteral("a.png"), 2000), writeColumn(folder, QStringLiteral("b.png"), 2000)}
            : QStringList{writeColumn(folder, QStringLiteral("a.png"), 700), writeColumn(folder, QStringLiteral("b.png"), 700),
                          writeColumn(folder, QStringLiteral("c.png"), 2000)};
    hdrtest::resetPeakResident();
    const uint64_t before = hdrtest::peakResidentBytes();
    for (auto _ : state)
        f.window->loadExposureLatitude(tiny, true);
    state.counters["exposures"] = f.window->ExposureSeries() ? f.window->ExposureSeries()->m_vExposures.size() : 0;
    state.counters["peak_MB"] = (double)hdrtest::peakResidentBytes() / (1024.0 * 1024.0);
    state.counters["peak_above_start_MB"] = (double)(hdrtest::peakResidentBytes() - before) / (1024.0 * 1024.0);
}
BENCHMARK(BM_OpenTinyPictures)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
}  // namespace
