// The engine run lock: calculations started from several threads at once
// give exactly the bytes of the same calculations run one after another.
// Without the lock they overwrite each other's shared tables (the operators
// below fill RV_temp_table and localexp, the merge its weight tables).
#include "services/options.h"
#include "services/optionswindowstate.h"
#include "engine/RV_engine.h"
#include "model/exposureseries.h"
#include "model/hdroperatordockstate.h"
#include "model/mainwindowstate.h"
#include "model/openclmanager.h"
#include "tests/support/harness.h"
#include "tests/support/seriesfixture.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

namespace
{
using hdrtest::Image;

// One operator run through the kernel manager; the bytes of the result.
std::vector<uint8_t> runOperator(const char* kernel, const Image& src, std::initializer_list<float> sliders)
{
    Image dst = hdrtest::makeImage(src.width, src.height);
    RV_Params params = hdrtest::makeKernelParams(sliders);
    // Fixed luminance weights: a merge sets the engine's weights for its
    // picture (by design), and the record is filled before the run lock is
    // taken, so the engine's current weights would depend on the job order.
    params.lumr = 0.299f;
    params.lumg = 0.587f;
    params.lumb = 0.114f;
    const int result = OpenCLManager::getInstance()->executeKernel(
        kernel, (uint32_t)src.width, (uint32_t)src.height, src.data(), dst.data(), 6, 6, &params, -1, 0.0f,
        1.0f, true, true);
    EXPECT_EQ(result, 0) << kernel;
    return hdrtest::asBytes(dst.pixels);
}

// Three textured exposures of 64 x 48 that the linear weight operator merges
// (its table pass fills the shared integer table).
void fillSeries(hdrtest::TestSeries& s)
{
    s.m_sHDRKernel = QStringLiteral("RV_calcPixelHDRlinear");
    const float luminances[] = {0.15f, 0.4f, 0.75f};
    for (int i = 0; i < 3; ++i)
    {
        Image img = hdrtest::makeTexture(64, 48, 7u + (uint32_t)i);
        for (uint16_t& v : img.pixels)
            v = (uint16_t)((float)v * (0.3f + 0.35f * (float)i));
        s.add(img, luminances[i], 0.5f);
    }
    s.m_vExposures[1]->m_bMaster = true;
}

// A merge of the three exposures by the series; the bytes of the HDR image.
std::vector<uint8_t> runMerge()
{
    hdrtest::TestSeries s(64, 48);
    fillSeries(s);
    EXPECT_TRUE(s.HDR(true, true));
    if (!s.m_pusBuffer)
        return {};
    const uint8_t* p = reinterpret_cast<const uint8_t*>(s.m_pusBuffer);
    return std::vector<uint8_t>(p, p + (size_t)s.m_uiWidth * s.m_uiHeight * 6);
}
// What the exposure dock draws of each exposure (picture, weight map, weighted
// picture) at 32 x 24, read from the shared display buffer after each call.
std::vector<uint32_t> drawThumbnails(CExposureSeries& s)
{
    unsigned int tw = 0, th = 0;
    RV_UI_CalcImageSize(32, 24, &tw, &th);
    std::vector<uint32_t> drawn;
    const auto keep = [&] {
        const uint32_t* p = reinterpret_cast<const uint32_t*>(IExposure::sm_pbRGBA);
        drawn.insert(drawn.end(), p, p + (size_t)tw * th);
    };
    for (CExposure* e : s.m_vExposures)
    {
        e->CreatePixmap(32, 24);
        keep();
        e->CreatePixmapFromWeightmap(32, 24);
        keep();
        e->CreatePixmapWeighted(32, 24, 0.5f, e, nullptr, nullptr);
        keep();
    }
    return drawn;
}
}  // namespace

TEST(EngineRunLock, NestedAndSharedHoldsPassWhileOtherThreadsWait)
{
    EXPECT_FALSE(RV_EngineRunHeld());
    std::atomic<bool> otherGotIn{false};
    std::thread other;
    {
        const RV_EngineRunLock outer;
        {
            const RV_EngineRunLock inner;  // a nested hold does not wait for itself
            EXPECT_TRUE(RV_EngineRunHeld());
        }
        other = std::thread([&] {
            const RV_EngineRunLock lock;
            otherGotIn = true;
        });
        // A helper thread sharing this hold passes straight through.
        std::thread([] {
            const RV_EngineRunShare share(true);
            const RV_EngineRunLock lock;
            EXPECT_TRUE(RV_EngineRunHeld());
        }).join();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_FALSE(otherGotIn.load());
        EXPECT_TRUE(RV_EngineRunHeld());
    }
    other.join();  // gets in once the outer hold ends
    EXPECT_TRUE(otherGotIn.load());
    EXPECT_FALSE(RV_EngineRunHeld());
}

TEST(EngineRunLock, ConcurrentOperatorsAndMergeGiveTheBytesOfSerialRuns)
{
    COptions::getInstance()->m_bPreviewMode = false;
    g_sHDROperatorDockState = SHDROperatorDockState();
    g_sMainWindowState = SMainWindowState();

    const Image src = hdrtest::makeTexture(320, 240, 3);
    // Different slider values, so that the tables the runs build differ.
    const std::vector<std::function<std::vector<uint8_t>()>> jobs{
        [&] { return runOperator("RV_calcPixelBasicTools", src, {0.7f, 0.3f, 0.2f}); },
        [&] { return runOperator("RV_calcPixelTMmeanlog", src, {0.6f, 0.4f, 0.8f, 0.3f}); },
        [&] { return runOperator("RV_calcPixelLightShadow", src, {0.2f, 0.9f, 0.6f}); },
        [&] { return runMerge(); },
    };
    std::vector<std::vector<uint8_t>> serial;
    for (const auto& job : jobs)
        serial.push_back(job());
    for (const auto& bytes : serial)
        ASSERT_FALSE(bytes.empty());

    constexpr int kRounds = 8;
    std::vector<int> mismatches(jobs.size(), 0);
    std::vector<std::thread> threads;
    for (size_t j = 0; j < jobs.size(); ++j)
        threads.emplace_back([&, j] {
            for (int round = 0; round < kRounds; ++round)
                if (jobs[j]() != serial[j])
                    ++mismatches[j];
        });
    for (std::thread& t : threads)
        t.join();
    for (size_t j = 0; j < jobs.size(); ++j)
        EXPECT_EQ(mismatches[j], 0) << "job " << j;

    COptions::destroy();
    g_sHDROperatorDockState = SHDROperatorDockState();
    g_sMainWindowState = SMainWindowState();
}

// The exposure dock draws its thumbnails on the GUI thread without the run
// lock, while a merge may run on a worker. With the gamma view on, the
// pictures go through the display gamma table, which must not be one of the
// tables the merge's weight operators fill: the merges give the bytes of a
// merge run alone and the thumbnails stay what they were (the sanitizer
// builds check the same through the run-lock check and ThreadSanitizer).
TEST(EngineRunLock, ThumbnailsWithTheGammaViewDuringMergesLeaveBothAlone)
{
    COptions::getInstance()->m_bPreviewMode = false;
    g_sHDROperatorDockState = SHDROperatorDockState();
    g_sMainWindowState = SMainWindowState();
    const bool gammaView = OptionsWindowState().bGammaView.load();
    const unsigned int gammaMode = RV_UI_GetDisplayGammaHDRMode();
    const float gamma = RV_UI_GetHDRGammaValue();
    OptionsWindowState().bGammaView = true;
    RV_UI_SetDisplayGammaHDRMode(1);
    RV_UI_SetHDRGammaValue(2.2f);

    const std::vector<uint8_t> serial = runMerge();
    ASSERT_FALSE(serial.empty());
    hdrtest::TestSeries shown(64, 48);
    fillSeries(shown);
    ASSERT_TRUE(shown.HDR(true, true));  // the weight maps the dock shows
    const std::vector<uint32_t> thumbnails = drawThumbnails(shown);

    // A gamma view that is really drawn through its table.
    RV_UI_SetDisplayGammaHDRMode(0);
    EXPECT_NE(drawThumbnails(shown), thumbnails);
    RV_UI_SetDisplayGammaHDRMode(1);

    constexpr int kMerges = 6;
    std::atomic<bool> merging{true};
    int mergeMismatches = 0;
    std::thread worker([&] {
        for (int round = 0; round < kMerges; ++round)
            if (runMerge() != serial)
                ++mergeMismatches;
        merging = false;
    });
    int draws = 0, thumbnailMismatches = 0;
    while (merging.load() || draws == 0)
    {
        EXPECT_FALSE(RV_EngineRunHeld());
        if (drawThumbnails(shown) != thumbnails)
            ++thumbnailMismatches;
        ++draws;
    }
    worker.join();
    EXPECT_EQ(mergeMismatches, 0);
    EXPECT_EQ(thumbnailMismatches, 0) << "of " << draws;

    OptionsWindowState().bGammaView = gammaView;
    RV_UI_SetDisplayGammaHDRMode(gammaMode);
    RV_UI_SetHDRGammaValue(gamma);
    COptions::destroy();
    g_sHDROperatorDockState = SHDROperatorDockState();
    g_sMainWindowState = SMainWindowState();
}
