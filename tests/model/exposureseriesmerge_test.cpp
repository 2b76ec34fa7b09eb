/*
 * Tests the merge of an exposure series into one picture: when it runs, which kernels it calls
 * with which parameters, how rows are split among jobs, how weights are fused and how it gives up
 * on unusable input or lack of memory. MergeSeries supplies small frames, often constant so that
 * the result can be worked out by hand, and MergeEnvironment sets and clears global state around a
 * test. While a KernelRecorder is alive the weight operators are logged instead of run, so the
 * maps keep what the test put there and the fusion still runs for real.
 */
#include "services/options.h"
#include "engine/RV_engine.h"
#include "model/exposureseries.h"
#include "model/hdroperatordockstate.h"
#include "model/mainwindowstate.h"
#include "model/mergestripes.h"
#include "tests/support/harness.h"
#include "tests/support/kernel_recorder.h"
#include "tests/support/seriesfixture.h"

#include <QCoreApplication>
#include <QObject>
#include <QThread>

#include <algorithm>
#include <cstring>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

namespace
{
constexpr unsigned kMergeW = 48, kMergeH = 40;

// Selects the linear weight kernel so that the kernel names in a recording are known; a test that
// needs another path replaces m_sHDRKernel after construction.
struct MergeSeries : hdrtest::TestSeries
{
    explicit MergeSeries(unsigned width = kMergeW, unsigned height = kMergeH) : TestSeries((int)width, (int)height)
    {
        m_sHDRKernel = QStringLiteral("RV_calcPixelHDRlinear");
    }
    CExposure* addConstant(uint16_t value, float luminance, float globalWeight)
    {
        return add(hdrtest::makeConstant((int)m_uiWidth, (int)m_uiHeight, value, value, value), luminance,
                   globalWeight);
    }
};

// Options, the operator dock and the window record as a test wants them,
// restored afterwards.
struct MergeEnvironment
{
    // The state is reset on entry as well as on exit, so a test starts from defaults whatever ran
    // before it. Create it before the series, so that the preview flag is set while exposures are
    // added and the series is destroyed first.
    explicit MergeEnvironment(bool preview)
    {
        COptions::getInstance()->m_bPreviewMode = preview;
        g_sHDROperatorDockState = SHDROperatorDockState();
        g_sMainWindowState = SMainWindowState();
        RV_UI_SetPanoramaMode(0);
        RV_UI_SetPainterPanoramaMode(0);
    }
    ~MergeEnvironment()
    {
        COptions::destroy();
        g_sHDROperatorDockState = SHDROperatorDockState();
        g_sMainWindowState = SMainWindowState();
        RV_UI_SetPanoramaMode(0);
        RV_UI_SetPainterPanoramaMode(0);
    }
};

// Fills the full-size and the preview map alike, so the weights hold in either mode. They last
// through a merge if a KernelRecorder keeps the weight operators from overwriting them.
void fillWeights(CExposure* e, uint16_t value)
{
    std::fill(e->m_pusAWeight, e->m_pusAWeight + e->m_uiWidth * e->m_uiHeight, value);
    std::fill(e->m_pusAWeightPrev, e->m_pusAWeightPrev + e->m_uiWidthPrev * e->m_uiHeightPrev, value);
}
}  // namespace

// RememberState makes the current settings the ones the next merge compares with, so an unforced
// call finds no change and returns false without allocating result buffers, counting the merge or
// updating the title. The forced call then does this with the same series.
TEST(SeriesMerge, UnchangedStateMergesNothingAndTouchesNothing)
{
    MergeEnvironment env(true);
    MergeSeries s;
    s.addConstant(10000, 0.2f, 0.5f);
    s.addConstant(40000, 0.6f, 0.5f)->m_bMaster = true;
    s.RememberState();
    RV_UI_SetPainterPanoramaMode(1);
    int titleUpdates = 0;
    g_sMainWindowState.m_fnUpdateWindowTitle = [&] { ++titleUpdates; };

    hdrtest::KernelRecorder recorder;
    EXPECT_FALSE(s.HDR(false, true));
    EXPECT_TRUE(recorder.calls().empty());
    EXPECT_EQ(s.m_pusBuffer, nullptr);
    EXPECT_EQ(s.m_pusBufferPrev, nullptr);
    EXPECT_EQ(RV_UI_GetPanoramaMode(), 0u);
    EXPECT_EQ(g_sMainWindowState.m_iHDRCounter, 0);
    EXPECT_EQ(titleUpdates, 0);

    // Forced, the merge runs (painter panorama on: panorama mode only during it).
    EXPECT_TRUE(s.HDR(true, true));
    EXPECT_FALSE(recorder.calls().empty());
    EXPECT_NE(s.m_pusBufferPrev, nullptr);
    EXPECT_EQ(RV_UI_GetPanoramaMode(), 0u);
    EXPECT_EQ(RV_UI_GetIsCalculatingMode(), 0u);
    EXPECT_EQ(g_sMainWindowState.m_iHDRCounter, 1);
    EXPECT_EQ(titleUpdates, 1);
}

// A merge on a worker reaches the window on the window's thread: its calls
// are queued there, none runs on the worker.
TEST(SeriesMerge, WindowCallsFromAWorkerRunOnTheWindowsThread)
{
    MergeEnvironment env(true);
    MergeSeries s;
    s.addConstant(10000, 0.2f, 0.5f);
    s.addConstant(40000, 0.6f, 0.5f)->m_bMaster = true;
    QObject window;
    g_sMainWindowState.m_pWindowContext = &window;
    g_sMainWindowState.m_iHDRCounter = 2;  // the third merge also clears the timeline's selection
    std::vector<std::pair<const char*, QThread*>> calls;
    auto record = [&calls](const char* name) {
        return [&calls, name] { calls.emplace_back(name, QThread::currentThread()); };
    };
    g_sMainWindowState.m_fnEnableSaveProject = record("save");
    g_sMainWindowState.m_fnTimelineSetAllUnselected = record("timeline");
    g_sMainWindowState.m_fnUpdateWindowTitle = record("title");
    g_sMainWindowState.m_fnUpdateCompareWindow = record("compare");

    bool merged = false;
    // The join orders the worker's writes before the checks, so merged and calls can be read
    // without a lock. The window's thread processes no events meanwhile, so queued calls have to
    // wait for processEvents below.
    std::thread worker([&] { merged = s.HDR(true, true); });
    worker.join();
    ASSERT_TRUE(merged);
    EXPECT_TRUE(calls.empty()) << "nothing runs on the worker";
    QCoreApplication::processEvents();
    ASSERT_EQ(calls.size(), 4u);
    const char* const order[] = {"save", "timeline", "title", "compare"};
    for (size_t i = 0; i < calls.size(); ++i)
    {
        EXPECT_STREQ(calls[i].first, order[i]);
        EXPECT_EQ(calls[i].second, window.thread());
    }

    // Called on the window's thread, they run at once.
    calls.clear();
    s.HasStateChanged(true);
    ASSERT_TRUE(s.HDR(true, true));
    EXPECT_EQ(calls.size(), 4u);
}

// Follows the parameters from m_afHDRParams to the kernel calls. Three active exposures give three
// weight calls, the inactive fourth gives none, and the fused picture then passes through the
// noise reduction twice.
TEST(SeriesMerge, WeightKernelSlotsAndFinishingOperators)
{
    MergeEnvironment env(true);
    MergeSeries s;
    s.m_afHDRParams[0][0] = 0.3f;  // "Radius"
    s.m_afHDRParams[1][0] = 0.6f;  // "Halo-Anpassung"
    s.m_afHDRParams[2][0] = 0.5f;  // "Entrauschung"
    s.m_afHDRParams[3][0] = 0.7f;  // "Nacht-Tag"
    s.m_afHDRParams[0][1] = 0.9f;  // only the first float of a slot counts
    const float luminances[] = {0.1f, 0.4f, 0.8f};
    const float weights[] = {0.2f, 0.5f, 1.0f};
    for (int i = 0; i < 3; ++i)
        s.addConstant((uint16_t)(10000 + 20000 * i), luminances[i], weights[i]);
    s.m_vExposures[1]->m_bMaster = true;
    CExposure* inactive = s.addConstant(60000, 0.9f, 0.5f);
    inactive->m_bActive = false;

    hdrtest::KernelRecorder recorder;
    ASSERT_TRUE(s.HDR(true, true));

    // The black and white point at the end is the merge's own luminance
    // stretch (RV_MergeBlackWhitePoint), not a kernel of the registry.
    const std::vector<std::string> expected{"RV_calcPixelHDRlinear", "RV_calcPixelHDRlinear", "RV_calcPixelHDRlinear",
                                            "RV_calcPixelDeNoiseMinMax", "RV_calcPixelDeNoiseMinMax"};
    ASSERT_EQ(recorder.kernels(), expected);

    const auto& calls = recorder.calls();
    for (int i = 0; i < 3; ++i)
    {
        const hdrtest::KernelCall& c = calls[(size_t)i];
        SCOPED_TRACE(i);
        EXPECT_EQ(c.width, s.m_uiWidthPrev);
        EXPECT_EQ(c.height, s.m_uiHeightPrev);
        EXPECT_EQ(c.source, s.m_vExposures[i]->m_pusBufferPrev);
        EXPECT_EQ(c.destination, s.m_vExposures[i]->m_pusAWeightPrev);
        EXPECT_EQ(c.sourcePixelSize, 6u);
        EXPECT_EQ(c.destinationPixelSize, 2u);
        EXPECT_EQ(c.category, 3);
        // The weight step takes half of the progress range, shared equally: with three exposures
        // the calls start at 0.01, about 0.177 and about 0.343.
        EXPECT_FLOAT_EQ(c.progressStart, 0.01f + (float)i * 0.5f / 3.0f);
        EXPECT_FLOAT_EQ(c.progressRange, 0.5f / 3.0f);
        EXPECT_FLOAT_EQ(c.params.p[0][0], 0.3f);
        EXPECT_FLOAT_EQ(c.params.p[1][0], 0.6f);
        EXPECT_FLOAT_EQ(c.params.p[3][0], 0.7f);
        EXPECT_EQ(c.params.p[0][1], 0.0f);
        EXPECT_EQ(c.params.p[4][0], 0.0f);
        // Slot 2 does not carry the noise reduction value of 0.5 here but the exposure's global
        // weight, with 0..1 mapped to 0.25..1: 0.2 gives 0.4, 0.5 gives 0.625 and 1.0 gives 1.0.
        EXPECT_FLOAT_EQ(c.params.p[2][0], 0.25f + 0.75f * weights[i]);
        // Darker exposures get the larger value: luminance 0.1 gives 0.4 / 0.55 = 0.727, 0.4 gives
        // 0.571 and 0.8 gives 0.444. The lower bound of 0.1 is not reached with these.
        EXPECT_FLOAT_EQ(c.params.p[5][0], std::max(0.1f, 0.4f / ((luminances[i] + 1.0f) * 0.5f)));
        EXPECT_FLOAT_EQ(c.params.previewscalingfactor, RV_UI_GetPreviewScalingFactor());
    }
    for (int i = 3; i < 5; ++i)
    {
        const hdrtest::KernelCall& c = calls[(size_t)i];
        // Source and destination are the same buffer, so the second call works on the result of
        // the first. The value from slot 2 of the series arrives in slot 0 here.
        EXPECT_EQ(c.source, s.m_pusBufferPrev);
        EXPECT_EQ(c.destination, s.m_pusBufferPrev);
        EXPECT_EQ(c.category, -1);
        EXPECT_FLOAT_EQ(c.params.p[0][0], 0.5f);
        const float curve[12] = {0.0f, 1.0f, 0.2f, 1.0f, 0.4f, 1.0f, 0.6f, 1.0f, 0.8f, 1.0f, 1.0f, 1.0f};
        for (int k = 0; k < 12; ++k)
            EXPECT_FLOAT_EQ(c.params.p[1][k], curve[k]) << k;
        EXPECT_EQ(c.params.p[3][0], 0.0f);
    }
}

// With one active exposure the averaging kernel replaces the chosen linear one. A noise reduction
// of 0.004 adds no call, unlike the 0.5 used above, which adds two.
TEST(SeriesMerge, OneActiveExposureUsesTheAverageKernelAndSmallDenoiseIsSkipped)
{
    MergeEnvironment env(true);
    g_sHDROperatorDockState.m_bBWMode = false;
    MergeSeries s;
    s.m_afHDRParams[2][0] = 0.004f;
    s.addConstant(20000, 0.3f, 0.5f)->m_bActive = false;
    s.addConstant(30000, 0.5f, 0.5f);
    hdrtest::KernelRecorder recorder;
    ASSERT_TRUE(s.HDR(true, true));
    EXPECT_EQ(recorder.kernels(), std::vector<std::string>{"RV_calcPixelHDRaverage"});
    EXPECT_EQ(recorder.calls()[0].source, s.m_vExposures[1]->m_pusBufferPrev);
}

// The six recorded calls split into three for the preview and three for the full size, told apart
// by width and destination. The two progress messages appear once each, as the preview pass does
// not announce them.
TEST(SeriesMerge, FullSizeModeMergesThePreviewSilentlyFirst)
{
    MergeEnvironment env(false);
    g_sHDROperatorDockState.m_bBWMode = false;
    const float previewSize = RV_UI_GetPreviewSize();
    // A small preview makes its width differ from 640; with equal sizes the widths of the recorded
    // calls could not show which pass they belong to.
    RV_UI_SetPreviewSize(0.1f);
    {
        MergeSeries s(640, 400);
        ASSERT_LT(s.m_uiWidthPrev, 640u);
        s.m_pMaster = s.addConstant(10000, 0.2f, 0.5f);
        s.m_pMaster->m_bMaster = true;
        s.addConstant(40000, 0.6f, 0.5f);
        // A synthetic exposure last computed for the preview.
        COptions::getInstance()->m_bPreviewMode = true;
        CExposure* synthetic = s.addConstant(0, 0.5f, 0.5f);
        // Computed while the preview flag is on, so the full-size buffer still holds the 0 it was
        // created with. The merge has to notice m_bSyntheticPreview and compute the exposure
        // again, or the full picture would be fused from black.
        ASSERT_TRUE(synthetic->Synthetic(s.m_pMaster, 0.8f));
        COptions::getInstance()->m_bPreviewMode = false;
        ASSERT_TRUE(synthetic->m_bSyntheticPreview);
        EXPECT_EQ(synthetic->m_pusBuffer[0], 0);

        hdrtest::ProgressMessages messages;
        hdrtest::KernelRecorder recorder;
        ASSERT_TRUE(s.HDR(true, true));

        const auto& calls = recorder.calls();
        ASSERT_EQ(calls.size(), 6u);
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_EQ(calls[(size_t)i].width, s.m_uiWidthPrev);
            EXPECT_EQ(calls[(size_t)i].destination, s.m_vExposures[i]->m_pusAWeightPrev);
            EXPECT_EQ(calls[(size_t)i + 3].width, 640u);
            EXPECT_EQ(calls[(size_t)i + 3].destination, s.m_vExposures[i]->m_pusAWeight);
        }
        EXPECT_FLOAT_EQ(calls[3].params.previewscalingfactor, 1.0f);
        // Recomputed at full size from the master in the full-size pass.
        EXPECT_FALSE(synthetic->m_bSyntheticPreview);
        EXPECT_GT(synthetic->m_pusBuffer[0], 10000);
        EXPECT_EQ(messages.count(QStringLiteral("Berechne HDR-Bild")), 1);
        EXPECT_EQ(messages.count(QStringLiteral("Fusioniere Belichtungsreihe")), 1);
        EXPECT_FALSE(COptions::getInstance()->m_bPreviewMode);
        EXPECT_NE(s.m_pusBuffer, nullptr);
        EXPECT_NE(s.m_pusBufferPrev, nullptr);
    }
    RV_UI_SetPreviewSize(previewSize);
}

TEST(SeriesMerge, StripesCoverEveryRowOnce)
{
    using namespace HDRMergeStripes;
    // Values the split gives for 100 rows.
    EXPECT_EQ(StripeEnd(1, 100), 3);
    EXPECT_EQ(StripeEnd(2, 100), 6);
    EXPECT_EQ(StripeEnd(32, 100), 100);
    EXPECT_EQ(FusionStripeEnd(0, 1, 100), 1);
    // The fusion works in two halves with their own stripes: row 50 splits 100 rows, and the first
    // stripe of a half ends 50 / 32, rounded down to 1, after its start.
    EXPECT_EQ(FusionStripeEnd(0, 32, 100), 50);
    EXPECT_EQ(FusionStripeEnd(1, 1, 100), 51);
    EXPECT_EQ(FusionStripeEnd(1, 32, 100), 100);
    for (int height : {1, 7, 31, 64, 101, 333, 1080, 4000})
    {
        SCOPED_TRACE(height);
        int row = 0;
        for (int j = 1; j <= iJOBS; ++j)
        {
            const int end = StripeEnd(j, height);
            // Equal ends are allowed: with fewer rows than stripes some stripes are empty. An end
            // that went back would hand rows out twice.
            EXPECT_GE(end, row);
            row = end;
        }
        EXPECT_EQ(row, height);
        row = 0;
        // The row counter is not reset between the halves, so the second has to carry on from
        // where the first ended, with odd heights too.
        for (int half = 0; half < 2; ++half)
            for (int j = 1; j <= iJOBS; ++j)
            {
                const int end = FusionStripeEnd(half, j, height);
                EXPECT_GE(end, row);
                row = end;
            }
        EXPECT_EQ(row, height);
    }
}

TEST(SeriesMerge, FusesEveryRowWithTheWeightMaps)
{
    // The weight operators are recorded, not run: the maps keep the weights
    // set here, and normalisation and fusion run for real on the job threads.
    MergeEnvironment env(true);
    g_sHDROperatorDockState.m_bBWMode = false;
    MergeSeries s;
    CExposure* dark = s.addConstant(8000, 0.1f, 0.5f);
    CExposure* bright = s.addConstant(48000, 0.7f, 0.5f);
    dark->m_bMaster = true;
    fillWeights(dark, 16384);
    fillWeights(bright, 49152);
    hdrtest::KernelRecorder recorder;
    // The plain weighted mean: the recording rule, which moves weight from
    // the dark frame towards the bright one, has its own tests in the engine.
    RV_UI_SetHDRRecordedWeightsMode(0);
    // The result is stored and asserted after the mode is back at 1: a failing ASSERT leaves the
    // test at once and would pass the changed mode on to later tests.
    const bool merged = s.HDR(true, true);
    RV_UI_SetHDRRecordedWeightsMode(1);
    ASSERT_TRUE(merged);
    // 16384 and 49152 are one and three quarters of 65536, so the mean is 2000 + 36000 = 38000.
    // The tolerance of 64 below leaves room for rounding.
    const uint16_t expected = 8000 / 4 + 48000 * 3 / 4;
    for (unsigned i = 0; i < s.m_uiWidthPrev * s.m_uiHeightPrev * 3; ++i)
        ASSERT_NEAR(s.m_pusBufferPrev[i], expected, 64) << "sample " << i;
}

TEST(SeriesMerge, UnpaintedManualMapsStayOutOfMemoryAndStrokesAreFused)
{
    // At full size the unpainted manual maps give their memory back and the
    // fusion reads one shared zero map instead; a painted map is fused as it
    // is, and once cleared the picture is the unpainted one again, bit for bit.
    MergeEnvironment env(false);
    g_sHDROperatorDockState.m_bBWMode = false;
    const int w = 512, h = 384;
    const size_t pixels = (size_t)w * h;
    MergeSeries s(w, h);
    hdrtest::Image darker = hdrtest::makeTexture(w, h, 21);
    for (uint16_t& v : darker.pixels)
        v = (uint16_t)(v / 4);
    CExposure* dark = s.add(darker, 0.15f, 0.5f);
    CExposure* bright = s.add(hdrtest::makeTexture(w, h, 21), 0.55f, 0.5f);
    dark->m_bMaster = true;
    auto picture = [&] { return std::vector<uint16_t>(s.m_pusBuffer, s.m_pusBuffer + pixels * 3); };

    ASSERT_TRUE(s.HDR(true, true));
    const std::vector<uint16_t> unpainted = picture();
    // Zero resident bytes mean the pages were given back, while the pointer stays valid: the
    // stroke below is written through it without a new allocation.
    for (const CExposure* e : {dark, bright})
        EXPECT_EQ(hdrtest::residentBytes(e->m_pusMWeight, pixels * 2), 0u);

    // A stroke on the bright exposure's map.
    for (int y = 100; y < 200; ++y)
        for (int x = 150; x < 300; ++x)
            bright->m_pusMWeight[(size_t)y * w + x] = 20000;
    ASSERT_TRUE(s.HDR(true, true));
    const std::vector<uint16_t> stroked = picture();
    const size_t inside = ((size_t)150 * w + 200) * 3;
    EXPECT_NE(stroked[inside], unpainted[inside]);
    EXPECT_EQ(bright->m_pusMWeight[(size_t)150 * w + 200], 20000);
    // The release is decided per map: a stroke on one exposure does not bring back the memory of
    // the other.
    EXPECT_EQ(hdrtest::residentBytes(dark->m_pusMWeight, pixels * 2), 0u);

    s.ClearManualWeightmaps();
    ASSERT_TRUE(s.HDR(true, true));
    EXPECT_TRUE(picture() == unpainted);
    EXPECT_EQ(hdrtest::residentBytes(bright->m_pusMWeight, pixels * 2), 0u);
}

TEST(SeriesMerge, DetailRemovalClampsWeightsAboveOne)
{
    MergeEnvironment env(true);
    g_sHDROperatorDockState.m_bBWMode = false;
    MergeSeries s;
    s.m_sHDRKernel = QStringLiteral("RV_calcPixelDetailLUM");
    // Both frames share the same pixels, so a difference between their maps comes from the global
    // weight alone. Clamped, the strong one wins at every pixel; a wrapped byte of 23 would lose
    // to 0.5 x 255, about 127.
    const hdrtest::Image full = hdrtest::makeTexture(kMergeW, kMergeH, 7);
    // 255 x 1.0941 is 279, which as a byte would be 23.
    CExposure* strong = s.add(full, 0.5f, 1.0941f);
    CExposure* weak = s.add(full, 0.5f, 0.5f);
    strong->m_bMaster = true;
    hdrtest::KernelRecorder recorder;
    ASSERT_TRUE(s.HDR(true, true));
    EXPECT_TRUE(recorder.calls().empty());
    for (unsigned i = 0; i < s.m_uiWidthPrev * s.m_uiHeightPrev; ++i)
        ASSERT_GT(strong->m_pusAWeightPrev[i], weak->m_pusAWeightPrev[i]) << "pixel " << i;
}

// A refused series leaves no trace: no kernel runs, no result buffer appears and the calculating
// mode is 0 afterwards. Inactive exposures do not count, so two of them are still a series with
// nothing to merge.
TEST(SeriesMerge, RefusesSeriesTheRecordCannotHold)
{
    struct Case
    {
        int active;
        int inactive;
        const char* text;
    };
    const Case cases[] = {{0, 2, "Keine aktive Belichtung"}, {20, 0, "Zu viele aktive Belichtungen"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        MergeEnvironment env(true);
        MergeSeries s;
        for (int i = 0; i < c.active + c.inactive; ++i)
            s.addConstant(1000, 0.05f * (float)i, 0.5f)->m_bActive = i < c.active;
        hdrtest::ProgressMessages messages;
        hdrtest::KernelRecorder recorder;
        EXPECT_FALSE(s.HDR(true, true));
        EXPECT_TRUE(recorder.calls().empty());
        EXPECT_EQ(s.m_pusBufferPrev, nullptr);
        EXPECT_TRUE(messages.hasError(QString::fromUtf8(c.text)));
        EXPECT_EQ(RV_UI_GetIsCalculatingMode(), 0u);
    }
}

// Painter panorama is on so that the merge switches panorama mode as well. A failure must undo
// that and the calculating mode and leave the preview flag off, since these are global and a value
// left behind would reach the next merge.
TEST(SeriesMerge, OutOfMemoryForTheResultIsReportedNotFatal)
{
    MergeEnvironment env(false);
    MergeSeries s;
    s.addConstant(10000, 0.2f, 0.5f)->m_bMaster = true;
    s.addConstant(40000, 0.6f, 0.5f);
    RV_UI_SetPainterPanoramaMode(1);
    hdrtest::ProgressMessages messages;
    hdrtest::KernelRecorder recorder;
    {
        hdrtest::FailAllocations fail(0);
        EXPECT_FALSE(s.HDR(true, true));
    }
    EXPECT_TRUE(messages.hasError(QStringLiteral("Es steht nicht genug Arbeitsspeicher zur Verfügung.")));
    EXPECT_TRUE(recorder.calls().empty());
    EXPECT_EQ(RV_UI_GetPanoramaMode(), 0u);
    EXPECT_EQ(RV_UI_GetIsCalculatingMode(), 0u);
    EXPECT_FALSE(COptions::getInstance()->m_bPreviewMode);

    // Memory back: the next merge works.
    EXPECT_TRUE(s.HDR(true, true));
    EXPECT_NE(s.m_pusBuffer, nullptr);
}

TEST(SeriesMerge, StepWithoutMemoryStopsTheMergeAndKeepsTheResult)
{
    // The weight operators are recorded, not run. A first merge gives the
    // result; with other weights and a step without memory the next merge
    // must stop before the fusion instead of fusing stale or un-normalised
    // weight maps.
    struct Case
    {
        const char* step;
        int weightResult;     // what the recorded weight operators answer
        bool failAllocations; // no engine memory at all (normalisation, smoothing)
    };
    // The first case has the recorded operator itself report the failure; the second lets it
    // succeed and takes the engine's memory away, so the merge gets one step further before it
    // fails.
    for (Case c : {Case{"weight operator", RV_ERR_NOMEM, false}, Case{"normalisation", RV_OK, true}})
    {
        SCOPED_TRACE(c.step);
        MergeEnvironment env(true);
        g_sHDROperatorDockState.m_bBWMode = false;
        MergeSeries s;
        CExposure* dark = s.addConstant(8000, 0.1f, 0.5f);
        CExposure* bright = s.addConstant(48000, 0.7f, 0.5f);
        dark->m_bMaster = true;
        fillWeights(dark, 16384);
        fillWeights(bright, 49152);
        hdrtest::KernelRecorder recorder;
        ASSERT_TRUE(s.HDR(true, true));
        const size_t samples = (size_t)s.m_uiWidthPrev * s.m_uiHeightPrev * 3;
        const std::vector<uint16_t> before(s.m_pusBufferPrev, s.m_pusBufferPrev + samples);

        // Swapping the weights would move the plain mean from 38000 to 8000 x 3/4 + 48000 / 4 =
        // 18000, so a fusion that ran in spite of the failure would show in the pixels.
        fillWeights(dark, 49152);
        fillWeights(bright, 16384);
        hdrtest::ProgressMessages messages;
        recorder.setResult(c.weightResult);
        {
            hdrtest::FailAllocations fail(c.failAllocations ? 0 : -1);
            EXPECT_FALSE(s.HDR(true, true));
        }
        recorder.setResult(RV_OK);
        EXPECT_TRUE(messages.hasError(QStringLiteral("Es steht nicht genug Arbeitsspeicher zur Verfügung.")));
        EXPECT_TRUE(std::equal(before.begin(), before.end(), s.m_pusBufferPrev));
        EXPECT_EQ(RV_UI_GetIsCalculatingMode(), 0u);

        // With memory back the new weights are merged.
        ASSERT_TRUE(s.HDR(true, true));
        EXPECT_FALSE(std::equal(before.begin(), before.end(), s.m_pusBufferPrev));
    }
}

TEST(SeriesMerge, NoiseReductionRunsAndNamesNoMissingOperator)
{
    // Full-size mode: two passes, each running the merge's noise reduction,
    // which is built now: the merge succeeds without a missing-operator
    // warning.
    MergeEnvironment env(false);
    g_sHDROperatorDockState.m_bBWMode = false;
    MergeSeries s;
    s.m_afHDRParams[2][0] = 0.5f;  // "Entrauschung"
    s.addConstant(10000, 0.2f, 0.5f)->m_bMaster = true;
    s.addConstant(40000, 0.6f, 0.5f);
    hdrtest::ProgressMessages messages;
    // No KernelRecorder is alive here, so the operators really run, and a missing one would be
    // reported as a message of type 1.
    ASSERT_TRUE(s.HDR(true, true));
    for (const SMessage& m : messages.list())
        EXPECT_NE(m.uiType, 1u) << m.sText.toStdString();
}
