/*
 * Runs chains of image operators on small made-up pictures and checks which kernels
 * CPostProcessing calls, in what order, with which parameters and with what share of the progress
 * bar. A test fills m_vOperators, InitBuffer copies the picture into a static buffer, Process
 * works on that buffer, and the recorder, the progress log or the pixels show what happened. The
 * buffers, the main window state, the dock pointer and the engine modes are shared by the whole
 * process, so the fixture and small scope objects put them back. A last test compares a preset
 * read from a file with the same kernels called by hand.
 */
#include "services/hdrfolders.h"
#include "services/hdrprogressthread.h"
#include "services/hdrstatistic.h"
#include "services/optionswindowstate.h"
#include "engine/RV_engine.h"
#include "engine/core/RV_buffer.h"
#include "engine/core/RV_kerneltable.h"
#include "engine/core/RV_runlock.h"
#include "model/openclmanager.h"
#include "model/postprocessing.h"
#include "model/mainwindowstate.h"
#include "model/ppdockstate.h"
#include "model/stencilrawdata.h"
#include "tests/support/harness.h"
#include "tests/support/kernel_recorder.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

using hdrtest::Image;
using hdrtest::KernelCall;
using hdrtest::KernelRecorder;
using Strings = std::vector<std::string>;

namespace
{
// The main window's part: counts the starts of full runs and answers with
// stencils and a statistics object when the test gives them.
class FakeHost
{
public:
    // The callbacks stored here capture this object, so it has to outlive every Process call of a
    // test. The run counter is set to 0 because the shared state could still hold the count of an
    // earlier test.
    FakeHost()
    {
        SMainWindowState& w = g_sMainWindowState;
        w.m_iPostProcessingCounter = 0;
        w.m_fnUpdateWindowTitle = [this] { ++starts; };
        w.m_fnTimelineSetAllUnselected = [this] { ++unselected; };
        // Returns a copy of the test's stencils. Without a test pointer it hands over a
        // default-constructed set, which is what the tests that compare no stencils run with.
        w.m_fnGetStencilRawData = [this] { return stencils ? *stencils : SStencilRawData(); };
        w.m_fnShowCriticalMessage = [this](const QString& title, const QString& text) {
            messages.push_back(title + "|" + text);
        };
    }
    // A fresh state drops the callbacks that point into this object as well as the statistics
    // pointer a test may have set.
    ~FakeHost() { g_sMainWindowState = SMainWindowState(); }

    int starts = 0;
    int unselected = 0;
    const SStencilRawData* stencils = nullptr;
    std::vector<QString> messages;
};

// Claims that the SCA view is open, so that Process replaces the picture by the weights or the
// colour map.
class SCADock : public IPostProcessingDock
{
public:
    bool IsKernelInWidgetList(const QString&) const override { return true; }
    bool IsSCAViewOn() const override { return true; }
};

// Records what a progress display receives.
class PipelineProgressLog
{
public:
    // The functor is connected without a context object, so Qt calls it directly in the thread
    // that emits and no event loop is needed. The entries are declared before the display, so they
    // exist before it can send anything and are destroyed after it.
    PipelineProgressLog() : m_display(30, 100000)
    {
        QObject::connect(&m_display, &HDRProgressThread::sendMessage, [this](SMessage m, f32) {
            entries.push_back({(int)m.uiCategory, m.sText, m.uiType, m.fProgress});
        });
    }
    struct Entry
    {
        int category;
        QString text;
        unsigned int type;
        float progress;
    };
    std::vector<Entry> entries;

private:
    HDRProgressThread m_display;
};

// Builds a parameter of kind 0, which carries a single value; the other places of pfValues keep
// what SParameter gives them.
SParameter slider(float value)
{
    SParameter p;
    p.eType = 0;
    p.pfValues[0] = value;
    return p;
}

// The position in the slider list becomes the parameter index and later the slot of the kernel's
// parameter block: the second slider is what slot(call, 1) reads.
SOperator makeOperator(const char* kernel, std::vector<float> sliders, bool active = true)
{
    SOperator op;
    op.Kernel = kernel;
    // Cuts off the 12 characters of "RV_calcPixel", so "RV_calcPixelLocalContour" is shown as
    // "LocalContour", the text the progress checks look for.
    op.sDisplayName = QString::fromLatin1(kernel).mid(12);
    op.bActive = active;
    for (float v : sliders)
        op.vParameters.append(slider(v));
    return op;
}

// A kernel this engine does not know, as a preset of a newer version names
// it; it takes the plain path of the chain.
const char* unbuiltKernel()
{
    static const char* const name = "RV_calcPixelFromANewerVersion";
    RV_Params half;
    std::memset(&half, 0, sizeof half);
    half.p[0][0] = 0.5f;
    // Four conditions make the name fit: it is not in the kernel table, it counts neither as tone
    // mapping nor as original blend, and it is held to need execution with 0.5 in its first slot.
    // If one fails the result is null, and the calling test stops at its assertion instead of
    // testing another path of the chain.
    if (RV_FindKernel(name) || RV_UI_checkKernelIsTonemapping(name) != 0 ||
        RV_UI_checkKernelIsOriginalBlend(name) != 0 || !RV_UI_isKernelExecutionNeeded(name, &half))
        return nullptr;
    return name;
}

class PipelineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The buffers are static and may be left from another test. Without this, InitBuffer could
        // reuse one of the same size.
        CPostProcessing::DeleteBuffer();
        source = hdrtest::makeTexture(64, 40, 7);
        // A box of 0 x 0 leaves the picture at its own 64 x 40. A failed assertion here keeps the
        // test body from running without a buffer.
        ASSERT_TRUE(preset.InitBuffer(source.data(), QSize(64, 40), QSize(0, 0), false));
    }
    void TearDown() override
    {
        // A dock registered by a test is a local of its body and is already gone at this point, so
        // the shared pointer has to be cleared before anything asks it again.
        SetPostProcessingDock(nullptr);
        CPostProcessing::DeleteBuffer();
    }

    FakeHost host;
    CPostProcessing preset;
    Image source;
};

// ---------------------------------------------------------------- plain runs

TEST_F(PipelineTest, OnePlainOperatorIsOneCallWithTheWholeShare)
{
    // The second operator is inactive. It has to leave no call and also take no part of the
    // progress bar, which is why the first one gets the range 1.0 and not 0.5.
    preset.m_vOperators = {makeOperator("RV_calcPixelLocalContour", {0.3f, 0.8f, 0.6f}),
                           makeOperator("RV_calcPixelSharpen", {0.5f}, false)};
    PipelineProgressLog log;
    KernelRecorder rec;
    // 128 x 80 is the size of the full picture, while the buffer holds 64 x 40. The kernel runs at
    // the buffer's size, and the ratio of both sizes goes into the preview scaling factor.
    EXPECT_TRUE(preset.Process(128, 80, false));

    ASSERT_EQ(Strings{"RV_calcPixelLocalContour"}, rec.kernels());
    const KernelCall& call = rec.calls()[0];
    EXPECT_EQ(5, call.category);
    EXPECT_FLOAT_EQ(0.0f, call.progressStart);
    EXPECT_FLOAT_EQ(1.0f, call.progressRange);
    EXPECT_EQ(64u, call.width);
    EXPECT_EQ(40u, call.height);
    // A plain operator works in place: source and destination are the same buffer.
    EXPECT_EQ(CPostProcessing::GetBuffer(), call.destination);
    EXPECT_EQ(call.destination, call.source);
    // Three channels of 16 bits make 6 bytes per pixel.
    EXPECT_EQ(6u, call.sourcePixelSize);
    EXPECT_FLOAT_EQ(0.8f, slot(call, 1));
    EXPECT_FLOAT_EQ(0.6f, slot(call, 2));
    EXPECT_FLOAT_EQ(RV_UI_GetPreviewScalingFactorFromResolution(128, 80, 64, 40), call.params.previewscalingfactor);
    // Without a depth map the block describes one of 1 x 1, so that its dimensions are not zero.
    EXPECT_EQ(1, call.params.depthmapwidth);
    EXPECT_EQ(1, call.params.depthmapheight);
    // The fake host counts updates of the window title, of which a full run makes one.
    EXPECT_EQ(1, host.starts);
    EXPECT_EQ(0u, RV_UI_GetIsCalculatingMode());

    // The operator's name at its start, then its end, the chain and both optimiser passes.
    bool named = false, chainDone = false, pass1 = false, pass2 = false;
    // The flags are gathered over the whole log, since other entries may lie between the expected
    // ones. The test does not fix their order.
    for (const PipelineProgressLog::Entry& e : log.entries)
    {
        named |= e.category == 5 && e.text == "LocalContour" && e.type == 0 && e.progress == 0.0f;
        chainDone |= e.category == 5 && e.progress == 1.0f;
        pass1 |= e.category == 12 && e.progress == 1.0f;
        pass2 |= e.category == 13 && e.progress == 1.0f;
    }
    EXPECT_TRUE(named && chainDone && pass1 && pass2);

    // From the third full run on the timeline entries are unselected.
    preset.Process(128, 80, false);
    // This is the second full run and still leaves the timeline alone; the third one raises the
    // count to 1.
    EXPECT_EQ(0, host.unselected);
    preset.Process(128, 80, false);
    EXPECT_EQ(3, host.starts);
    EXPECT_EQ(1, host.unselected);
}

TEST_F(PipelineTest, PreviewRunReportsNoProgressButItsDuration)
{
    // The 64 x 40 picture is fitted into the 32 x 32 box with its proportions kept: the width
    // limits the scale to 0.5, which gives 32 x 20.
    ASSERT_TRUE(preset.InitBuffer(source.data(), QSize(64, 40), QSize(32, 32), true));
    EXPECT_EQ(QSize(32, 20), CPostProcessing::_s_PreviewSize);
    preset.m_vOperators = {makeOperator("RV_calcPixelLocalContour", {0.3f, 0.8f})};
    hdrtest::TempHome home;
    ASSERT_TRUE(QDir().mkpath(HDRFolders::UserDataFolder()));
    HDRStatistic statistic(HDRFolders::UserDataFolder());
    // Starting at -1 makes even a duration measured as 0 count as a new highest value, so the
    // check below does not depend on how fast the run is.
    statistic.m_iHighestPPCalcTime = -1;
    g_sMainWindowState.m_pStatistic = &statistic;

    PipelineProgressLog log;
    KernelRecorder rec;
    EXPECT_TRUE(preset.Process(64, 40, true));
    ASSERT_EQ(1u, rec.calls().size());
    // Category -1 together with a range of 0 marks a call without progress display. The direct
    // calls in the last test pass the same values.
    EXPECT_EQ(-1, rec.calls()[0].category);
    EXPECT_FLOAT_EQ(0.0f, rec.calls()[0].progressRange);
    EXPECT_EQ(CPostProcessing::_s_pusPreviewBuffer, rec.calls()[0].destination);
    EXPECT_TRUE(log.entries.empty());
    // A preview does not update the window title, so it is not counted as a start.
    EXPECT_EQ(0, host.starts);
    EXPECT_GE(statistic.m_iHighestPPCalcTime, 0);
}

TEST_F(PipelineTest, OperatorsNotBuiltYetAreNamedOncePerFullRun)
{
    // An operator this engine does not know.
    const char* missing = unbuiltKernel();
    ASSERT_NE(nullptr, missing);
    // The true at the end fills the preview buffer, which the second case works on.
    ASSERT_TRUE(preset.InitBuffer(source.data(), QSize(64, 40), QSize(32, 32), true));
    // The unknown kernel stands in the chain twice, around a known one. One warning for the full
    // run therefore shows that names are gathered without duplicates, and that the known kernel is
    // not among them.
    preset.m_vOperators = {makeOperator(missing, {0.5f}),
                           makeOperator("RV_calcPixelLocalContour", {0.3f, 0.8f, 0.6f}),
                           makeOperator(missing, {0.7f})};
    struct Case
    {
        bool preview;
        size_t warnings;
    };
    for (Case c : {Case{false, 1}, Case{true, 0}})
    {
        SCOPED_TRACE(c.preview ? "preview" : "full run");
        PipelineProgressLog log;
        preset.Process(64, 40, c.preview);
        std::vector<PipelineProgressLog::Entry> warnings;
        for (const PipelineProgressLog::Entry& e : log.entries)
            if (e.type == 1)
                warnings.push_back(e);
        // Entries of type 1 are the warnings. The preview expects none, as it sends nothing to the
        // progress display.
        ASSERT_EQ(warnings.size(), c.warnings);
        if (c.warnings)
        {
            EXPECT_EQ(warnings[0].category, 5);
            EXPECT_TRUE(warnings[0].text.contains(QString::fromLatin1(missing)));
            EXPECT_FALSE(warnings[0].text.contains(QStringLiteral("RV_calcPixelLocalContour")));
        }
    }
}

// ---------------------------------------------------------------- special cases

TEST_F(PipelineTest, SmoothingStepTakesTheFirstHalfOfTheShare)
{
    SOperator smooth = makeOperator("RV_calcPixelLocalContour", {0.3f, 0.8f});
    smooth.iprecalcSmooth = 1;
    // With its blend parameter before the geometry (slot 3) the smoothing
    // takes that opacity.
    SOperator blended = makeOperator("RV_calcPixelLocalContour", {0.3f, 0.8f, 0.5f, 0.0f});
    blended.vParameters[3].pfValues[1] = 0.35f;
    blended.iprecalcSmooth = 1;
    // Three active operators get a third of the bar each. The second one spends 1/3 to 1/2 on its
    // smoothing and 1/2 to 2/3 on its own kernel; the inserted smoothing step does not count as a
    // fourth operator.
    preset.m_vOperators = {makeOperator("RV_calcPixelSharpen", {0.5f}), smooth, blended};
    // The blended operator relies on this: with the geometry at slot 4, slot 3 is the blend
    // parameter. If the index changed, the 0.35 set above would no longer mean an opacity.
    ASSERT_EQ(4, RV_UI_getKernelGeometryIndex("RV_calcPixelLocalContour"));
    PipelineProgressLog log;
    KernelRecorder rec;
    preset.Process(64, 40, false);

    ASSERT_EQ((Strings{"RV_calcPixelSharpen", "RV_calcPixelLocalContrast", "RV_calcPixelLocalContour",
                       "RV_calcPixelLocalContrast", "RV_calcPixelLocalContour"}),
              rec.kernels());
    const KernelCall& s = rec.calls()[1];
    EXPECT_FLOAT_EQ(1.0f / 3, s.progressStart);
    EXPECT_FLOAT_EQ(0.5f / 3, s.progressRange);
    EXPECT_FLOAT_EQ(0.4f, slot(s, 0));
    EXPECT_FLOAT_EQ(0.0f, slot(s, 1));
    // Read in pairs, the first number climbs from 0 to 1 in steps of 0.2, and the second stays at
    // 1 except for 0.8 in the fifth pair.
    const float curve[12] = {0, 1, 0.2f, 1, 0.4f, 1, 0.6f, 1, 0.8f, 0.8f, 1, 1};
    for (int v = 0; v < 12; ++v)
        EXPECT_FLOAT_EQ(curve[v], slot(s, 2, v));
    EXPECT_FLOAT_EQ(100.0f, slot(s, 3, 1));  // no blend parameter: full opacity

    const KernelCall& own = rec.calls()[2];
    EXPECT_FLOAT_EQ(0.5f, own.progressStart);
    EXPECT_FLOAT_EQ(0.5f / 3, own.progressRange);
    // Slots 0 and 1 are overwritten by the operator's two sliders, so 0.8 here is the slider and
    // no longer the smoothing's 0.0.
    EXPECT_FLOAT_EQ(0.8f, slot(own, 1));
    // Slots beyond the operator's parameters keep the smoothing values.
    EXPECT_FLOAT_EQ(0.8f, slot(own, 2, 9));
    EXPECT_FLOAT_EQ(100.0f, slot(own, 3, 1));

    // Call 3 is the smoothing step of the blended operator, which passes on 0.35 in place of the
    // full 100.
    EXPECT_FLOAT_EQ(0.35f, slot(rec.calls()[3], 3, 1));

    bool named = false;
    // The name is sent when the operator's own kernel starts, at 1/3 + 1/6 = 0.5, and not at the
    // start of the smoothing. Sums of thirds are not exact in float, hence the tolerance.
    for (const PipelineProgressLog::Entry& e : log.entries)
        named |= e.category == 5 && e.text == "LocalContour" && std::fabs(e.progress - 0.5f) < 1e-6f;
    EXPECT_TRUE(named);
}

TEST_F(PipelineTest, NoiseReductionPasses)
{
    struct Case
    {
        const char* kernel;
        std::vector<float> sliders;
        bool preview;
        Strings expected;
        std::vector<std::pair<float, float>> shares;  // start, range
    };
    // The UHD and ClassHD filters run twice in a full run and split the share 0.75 to 0.25, while
    // the UHD preview makes a single call. The IterHD filter runs its second pass when both its
    // first and its third slider are high enough: 0.6 with 0.01 gives two calls, but 0.6 with 0.0
    // and 0.0005 with 1.0 give one. Its first call starts at 1/2 or 1/3 of the share, not at 0.
    const std::vector<Case> cases = {
        {"RV_calcPixelDeNoiseLumUHD", {0.6f, 0.4f}, false,
         {"RV_calcPixelDeNoiseLumUHD", "RV_calcPixelDeNoiseLumHD"}, {{0.0f, 0.75f}, {0.75f, 0.25f}}},
        {"RV_calcPixelDeNoiseLumUHD", {0.6f, 0.4f}, true, {"RV_calcPixelDeNoiseLumUHD"}, {{0.0f, 0.0f}}},
        {"RV_calcPixelDeNoiseLumClassHD", {0.6f, 0.4f}, false,
         {"RV_calcPixelDeNoiseLumClassHD", "RV_calcPixelDeNoiseLumClassHD"}, {{0.0f, 0.75f}, {0.75f, 0.25f}}},
        {"RV_calcPixelDeNoiseLumIterHD", {0.6f, 0.4f, 0.0f}, false, {"RV_calcPixelDeNoiseLumIterHD"},
         {{0.5f, 0.5f}}},
        {"RV_calcPixelDeNoiseLumIterHD", {0.0005f, 0.4f, 1.0f}, false, {"RV_calcPixelDeNoiseLumIterHD"},
         {{0.5f, 0.5f}}},
        {"RV_calcPixelDeNoiseLumIterHD", {0.6f, 0.4f, 0.01f}, false,
         {"RV_calcPixelDeNoiseLumIterHD", "RV_calcPixelDeNoiseLumIterHD"},
         {{1.0f / 3, 1.0f / 3}, {2.0f / 3, 1.0f / 3}}},
    };
    // Sets up the preview buffer too, so that one initialisation serves the full runs and the
    // preview case in the list.
    ASSERT_TRUE(preset.InitBuffer(source.data(), QSize(64, 40), QSize(0, 0), true));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.kernel) + (c.preview ? " preview" : ""));
        preset.m_vOperators = {makeOperator(c.kernel, c.sliders)};
        KernelRecorder rec;
        preset.Process(64, 40, c.preview);
        ASSERT_EQ(c.expected, rec.kernels());
        for (size_t i = 0; i < c.shares.size(); ++i)
        {
            EXPECT_NEAR(c.shares[i].first, rec.calls()[i].progressStart, 1e-6f);
            EXPECT_NEAR(c.shares[i].second, rec.calls()[i].progressRange, 1e-6f);
        }
        const std::string kernel = c.kernel;
        if (!c.preview && kernel != "RV_calcPixelDeNoiseLumIterHD")
        {
            // The lighter second pass.
            EXPECT_FLOAT_EQ(0.6f * 0.33333f, slot(rec.calls()[1], 0));
            // From a second slider of 0.4 the UHD filter derives 0.75 * 0.4 + 0.25 = 0.55 for its
            // second pass, while ClassHD halves it to 0.2.
            EXPECT_FLOAT_EQ(kernel == "RV_calcPixelDeNoiseLumUHD" ? 0.75f * 0.4f + 0.25f : 0.2f,
                            slot(rec.calls()[1], 1));
        }
        if (rec.calls().size() == 2 && kernel == "RV_calcPixelDeNoiseLumIterHD")
        {
            // The iterated pass keeps nearly the whole strength, 0.6 * 0.9659 = 0.57954, and
            // halves the second slider from 0.4 to 0.2.
            EXPECT_FLOAT_EQ(0.6f * 0.9659f, slot(rec.calls()[1], 0));
            EXPECT_FLOAT_EQ(0.2f, slot(rec.calls()[1], 1));
        }
    }
}

TEST_F(PipelineTest, TheHDFiltersRunForRealAndAreNotReportedMissing)
{
    const char* kernels[] = {"RV_calcPixelDeNoiseLumHD", "RV_calcPixelDeNoiseLumUHD", "RV_calcPixelDeNoiseLumClassHD",
                             "RV_calcPixelDeNoiseLumIterHD", "RV_calcPixelDeNoiseHD", "RV_calcPixelHDSharpen",
                             "RV_calcPixelHDLumSharpen", "RV_calcPixelUHDLumSharpen"};
    for (const char* kernel : kernels)
    {
        SCOPED_TRACE(kernel);
        // The kernels really write into the buffer in this test, so each filter gets the untouched
        // picture again.
        ASSERT_TRUE(preset.InitBuffer(source.data(), QSize(64, 40), QSize(0, 0), false));
        preset.m_vOperators = {makeOperator(kernel, {0.6f, 0.4f, 0.01f})};
        PipelineProgressLog log;
        // In this mode the recorder also executes the kernels, which makes the results compared
        // with RV_OK those of real runs.
        KernelRecorder rec(KernelRecorder::eRecordAndRun);
        EXPECT_TRUE(preset.Process(64, 40, false));
        ASSERT_FALSE(rec.calls().empty());
        for (const KernelCall& call : rec.calls())
            EXPECT_EQ(RV_OK, call.result) << call.kernel;
        // Type 1 is the warning about operators that are not built, so none of these filters may
        // cause one.
        for (const PipelineProgressLog::Entry& e : log.entries)
            EXPECT_NE(1u, e.type) << e.text.toStdString();
    }
}

// Sets the tone-mapping repetitions and 3-D iterations for a scope.
class ToneMappingModes
{
public:
    // The members take the current modes in the initialiser list, before the body overwrites them.
    // The destructor puts them back even when an assertion leaves the test early.
    ToneMappingModes(unsigned int multiple, int iterations)
        : m_multiple(RV_UI_GetTonemappingMultipleMode()), m_iterations(RV_UI_GetTM3dIterations())
    {
        RV_UI_SetTonemappingMultipleMode(multiple);
        RV_UI_SetTM3dIterations(iterations);
    }
    ~ToneMappingModes()
    {
        RV_UI_SetTonemappingMultipleMode(m_multiple);
        RV_UI_SetTM3dIterations(m_iterations);
    }

private:
    unsigned int m_multiple;
    int m_iterations;
};

TEST_F(PipelineTest, ToneMappingPlainAndWithRepetitionsAndIterations)
{
    preset.m_vOperators = {makeOperator("RV_calcPixelTMfattal", {0.6f, 0.5f, 0.3f, 0.2f, 0.7f})};
    {
        KernelRecorder rec;
        preset.Process(64, 40, false);
        ASSERT_EQ(Strings{"RV_calcPixelTMfattal"}, rec.kernels());
        // Even without repetitions the kernel does not get the whole share: it covers 20 of 21
        // parts.
        EXPECT_FLOAT_EQ(20.0f / 21.0f, rec.calls()[0].progressRange);
    }

    // Two repetitions and one iteration. They lead to two further tone-mapping calls and one round
    // of sharpening, averaging and sharpening again.
    ToneMappingModes modes(2, 1);
    hdrtest::AdaptiveLumMode adaptive(4641);
    KernelRecorder rec;
    preset.Process(64, 40, false);
    ASSERT_EQ((Strings{"RV_calcPixelTMfattal", "RV_calcPixelTMfattal", "RV_calcPixelTMfattal",
                       "RV_calcPixelSubSharpen", "RV_calcPixelSubDeNoiseAverage", "RV_calcPixelSubSharpen"}),
              rec.kernels());
    // The bar is divided into 23 parts: 18 for the first tone mapping and one for each of the five
    // calls after it.
    const float u = 1.0f / 23.0f;
    const float starts[6] = {0, 18 * u, 19 * u, 20 * u, 21 * u, 22 * u};
    const float ranges[6] = {18 * u, u, u, u, u, u};
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_NEAR(starts[i], rec.calls()[i].progressStart, 1e-6f) << i;
        EXPECT_NEAR(ranges[i], rec.calls()[i].progressRange, 1e-6f) << i;
    }
    const float x = 0.5f;
    // The first pass does not get the second slider as it is: with 0.5 the formula gives 0.25 +
    // 0.5 * 0.1528, about 0.3264.
    const float first = x * (1 - x) + x * std::pow(x, 2.71f);
    EXPECT_FLOAT_EQ(first, slot(rec.calls()[0], 1));
    EXPECT_FLOAT_EQ(0.0f, slot(rec.calls()[1], 0));
    // A repetition starts from the value the first pass was given, not from the slider: 0.5 *
    // 0.3264 + 0.25 is about 0.4132. Its slots 0 and 4 are set to zero.
    EXPECT_FLOAT_EQ(0.5f * first + 0.25f, slot(rec.calls()[1], 1));
    EXPECT_FLOAT_EQ(0.0f, slot(rec.calls()[1], 4));
    // The iterations sharpen with max(slot 3, slot 4) as taken before any change.
    EXPECT_FLOAT_EQ(0.7f, slot(rec.calls()[3], 0));
    // The divisor is 1/18 + 1.7, about 1.7556, which makes the value about 0.5696. The 0.7 above
    // is the larger of the sliders 0.2 and 0.7, although the repetitions have cleared slot 4 by
    // then.
    EXPECT_FLOAT_EQ(1.0f / ((-1.0f / -18.0f + 1.7f) * 1.0f), slot(rec.calls()[3], 1));
    // The repetitions run without the adaptive mode; it is back afterwards.
    EXPECT_EQ(4641, RV_UI_GetAdaptiveLumPerPixelMode());
}

TEST_F(PipelineTest, NarrowImagesRunWithoutPanoramaMode)
{
    hdrtest::PanoramaMode panorama(1);
    // The two widths lie on both sides of the limit: 499 switches the panorama mode off for the
    // call, 500 keeps it. The narrow picture is the taller one, so its height does not save the
    // mode.
    const Image narrow = hdrtest::makeConstant(499, 800, 100, 200, 300);
    const Image wide = hdrtest::makeConstant(500, 500, 100, 200, 300);
    preset.m_vOperators = {makeOperator("RV_calcPixelSharpen", {0.5f})};
    for (const Image* img : {&narrow, &wide})
    {
        ASSERT_TRUE(preset.InitBuffer(img->data(), QSize(img->width, img->height), QSize(), false));
        KernelRecorder rec;
        preset.Process((unsigned)img->width, (unsigned)img->height, false);
        ASSERT_EQ(1u, rec.calls().size());
        EXPECT_EQ(img == &narrow ? 0 : 1, rec.calls()[0].params.panoramamode);
        // The engine's own setting is still 1 after the run; just the value in the call's
        // parameter block differs.
        EXPECT_EQ(1u, RV_UI_GetPanoramaMode());
    }
}

TEST_F(PipelineTest, OriginalBlendReadsTheUnprocessedCopy)
{
    preset.m_vOperators = {makeOperator("RV_calcPixelSharpen", {0.5f}),
                           makeOperator("RV_calcPixelOriginalBlend", {0.5f})};
    {
        KernelRecorder rec;
        EXPECT_TRUE(preset.Process(64, 40, false));
        ASSERT_EQ((Strings{"RV_calcPixelSharpen", "RV_calcPixelOriginalBlend"}), rec.kernels());
        // The blend needs the picture from before the sharpening, which has already overwritten
        // the buffer in place. Its source is therefore a separate copy.
        EXPECT_NE(rec.calls()[1].source, rec.calls()[1].destination);
        EXPECT_EQ(CPostProcessing::GetBuffer(), rec.calls()[1].destination);
    }
    // Without memory for the copy the failure is reported and the blend left out.
    PipelineProgressLog log;
    KernelRecorder rec;
    {
        // Allocations fail for this one run and work again before the results are looked at. The
        // sharpening still runs, but Process returns false.
        hdrtest::FailAllocations fail(0);
        EXPECT_FALSE(preset.Process(64, 40, false));
    }
    EXPECT_EQ(Strings{"RV_calcPixelSharpen"}, rec.kernels());
    bool reported = false;
    for (const PipelineProgressLog::Entry& e : log.entries)
        reported |= e.type == 2 && e.text.contains("Arbeitsspeicher");
    EXPECT_TRUE(reported);
}

TEST_F(PipelineTest, ChainFlagNeighbours)
{
    SOperator grain = makeOperator("RV_calcPixelAddGrain", {0.5f});  // forces the CPU
    SOperator idle = makeOperator("RV_calcPixelLocalContour", {0.3f, 0.5f});  // runs no kernel
    SOperator contour = makeOperator("RV_calcPixelLocalContour", {0.3f, 0.8f});
    SOperator withBW = makeOperator("RV_calcPixelLocalContour", {0.3f, 0.8f});
    withBW.bCalcBW = true;  // the black-and-white point forces the CPU
    // Indices for the checks below: 0 grain, 1 the inactive sharpening, 2 idle, 3 contour, 4
    // withBW. Idle and contour differ in their second slider alone, where 0.5 has no effect and
    // 0.8 does.
    preset.m_vOperators = {grain, makeOperator("RV_calcPixelSharpen", {0.5f}, false), idle, contour, withBW};
    EXPECT_FALSE(CPostProcessing::IsMainKernelNeeded(idle));
    EXPECT_TRUE(CPostProcessing::IsMainKernelNeeded(contour));
    EXPECT_FALSE(preset.IsNextKernelCPU(0));  // inactive and idle operators are passed over
    // Looking back from 3, the idle and the inactive operator are skipped and the grain at 0 is
    // found.
    EXPECT_TRUE(preset.IsLastKernelCPU(3));
    // The operator before 4 is the plain contour, which does not force the CPU. Its own
    // black-and-white point does not matter for this question.
    EXPECT_FALSE(preset.IsLastKernelCPU(4));
    EXPECT_TRUE(preset.IsNextKernelCPU(4));  // none after
    EXPECT_TRUE(preset.IsLastKernelCPU(0));  // none before
    preset.m_vOperators.push_back(contour);
    EXPECT_TRUE(preset.IsLastKernelCPU(5));  // the black-and-white point ran last

    KernelRecorder rec;
    preset.Process(64, 40, false);
    EXPECT_EQ((Strings{"RV_calcPixelAddGrain", "RV_calcPixelLocalContour", "RV_calcPixelLocalContour",
                       "RV_calcPixelbwpoint", "RV_calcPixelLocalContour"}),
              rec.kernels());
    // The black-and-white point follows its operator as an extra call without progress of its own.
    EXPECT_EQ(-1, rec.calls()[3].category);
}

// ---------------------------------------------------------------- buffers

TEST_F(PipelineTest, InitBufferFitsReusesAndSurvivesMissingMemory)
{
    unsigned short* first = CPostProcessing::GetBuffer();
    EXPECT_EQ(QSize(64, 40), CPostProcessing::GetBufferSize());
    EXPECT_EQ(0, std::memcmp(first, source.data(), source.bytes()));
    ASSERT_TRUE(preset.InitBuffer(source.data(), QSize(64, 40), QSize(64, 40), false));
    EXPECT_EQ(first, CPostProcessing::GetBuffer());  // same size: the buffer is reused

    // Fitting 64 x 40 into 32 x 32 halves both sides.
    ASSERT_TRUE(preset.InitBuffer(source.data(), QSize(64, 40), QSize(32, 32), false));
    EXPECT_EQ(QSize(32, 20), CPostProcessing::GetBufferSize());
    ASSERT_TRUE(preset.InitBuffer(source.data(), QSize(64, 40), QSize(100, 10), false));
    EXPECT_EQ(QSize(64, 40), CPostProcessing::GetBufferSize());  // larger than the source

    {
        // The new size differs from the present 64 x 40, so memory has to be requested and the
        // failure takes effect. A request for the same size would be met by the existing buffer.
        hdrtest::FailAllocations fail(0);
        EXPECT_FALSE(preset.InitBuffer(source.data(), QSize(64, 40), QSize(16, 16), false));
    }
    // The former buffer is gone as well: after a failure there is a null pointer and the invalid
    // size of a default QSize, not the old picture.
    EXPECT_EQ(nullptr, CPostProcessing::GetBuffer());
    EXPECT_EQ(QSize(-1, -1), CPostProcessing::GetBufferSize());
    ASSERT_EQ(1u, host.messages.size());
    // The fake host joins title and text with a bar, so both are checked at once.
    EXPECT_EQ("Kritischer Fehler|Es steht nicht genug Arbeitsspeicher zur Verfügung.", host.messages[0]);

    // Nothing to work on: nothing runs, the engine is not left calculating.
    preset.m_vOperators = {makeOperator("RV_calcPixelSharpen", {0.5f})};
    KernelRecorder rec;
    EXPECT_FALSE(preset.Process(64, 40, false));
    EXPECT_TRUE(rec.calls().empty());
    EXPECT_EQ(0u, RV_UI_GetIsCalculatingMode());
}

// A full run gives back the scratch buffer of the steps before it (the
// merge's, a larger picture's), but keeps one of the size its own operators
// take (the optimiser's float planes, 16 bytes per pixel): at a slider
// change that one would be taken again as fresh memory.
TEST_F(PipelineTest, AFullRunKeepsOnlyAScratchBufferOfItsOwnSize)
{
    // 2560 pixels, so the planes of 16 bytes per pixel take 40960 bytes.
    const size_t pixels = 64 * 40;
    preset.m_vOperators = {makeOperator("RV_calcPixelSharpen", {0.5f})};
    KernelRecorder rec;
    const RV_EngineRunLock lock;
    void* planes = RV_UpdateBuffer(16 * pixels);
    ASSERT_NE(nullptr, planes);
    EXPECT_TRUE(preset.Process(128, 80, false));
    // Asking for a single byte returns the present buffer if it is large enough. The same pointer
    // therefore shows that the run did not release it.
    EXPECT_EQ(planes, RV_UpdateBuffer(1));
    EXPECT_GE(RV_GetBufferCapacity(), 16 * pixels);

    // 256000 bytes are more than this picture's operators take, so the run has to give the buffer
    // back; the capacity afterwards must be smaller.
    ASSERT_NE(nullptr, RV_UpdateBuffer(100 * pixels));
    EXPECT_TRUE(preset.Process(128, 80, false));
    EXPECT_LT(RV_GetBufferCapacity(), 100 * pixels);
    RV_ClearBuffer();
}

// ---------------------------------------------------------------- after the chain

TEST_F(PipelineTest, StencilsAreAppliedToTheResult)
{
    SStencilRawData stencils;
    stencils.iCount = 2;
    // Positions are fractions of the picture: the destination lies at a quarter of its width, the
    // source at three quarters, both at half its height.
    stencils.afDestinationX[0] = 0.25f, stencils.afDestinationY[0] = 0.5f;
    stencils.afSourceX[0] = 0.75f, stencils.afSourceY[0] = 0.5f, stencils.afRadius[0] = 0.2f;
    stencils.afDestinationX[1] = 1.5f;  // outside: skipped
    host.stencils = &stencils;

    Image expected = source;
    RV_UI_StencilCopyAll(2, stencils.afDestinationX, stencils.afDestinationY, stencils.afRadius,
                         stencils.afSourceX, stencils.afSourceY, 64, 40, expected.data(), expected.data());
    // Makes sure that the stencils change the picture at all. Otherwise the comparison at the end
    // would also hold if Process ignored them.
    ASSERT_NE(0, std::memcmp(expected.data(), source.data(), source.bytes()));
    preset.Process(64, 40, false);
    EXPECT_EQ(0, std::memcmp(expected.data(), CPostProcessing::GetBuffer(), source.bytes()));
}

TEST_F(PipelineTest, SCAViewShowsTheWeightsOrTheColourMap)
{
    SCADock dock;
    SetPostProcessingDock(&dock);
    SOptionsWindowState& options = OptionsWindowState();
    const float previous[3] = {options.fLuminanceR, options.fLuminanceG, options.fLuminanceB};
    options.fLuminanceR = 1.0f;
    options.fLuminanceG = 0.0f;
    options.fLuminanceB = 0.0f;
    // The engine's weights differ from those of the options on purpose. The output 65535, 0, 0
    // follows the options; with 0.4 and 0.3 the second and third channel would not be 0.
    hdrtest::LuminanceWeights weights(0.3f, 0.4f, 0.3f);

    preset.Process(64, 40, false);
    const unsigned short* out = CPostProcessing::GetBuffer();
    EXPECT_EQ(65535, out[0]);  // 1 x 65555 kept within 16 bits
    EXPECT_EQ(0, out[1]);
    EXPECT_EQ(0, out[2]);

    // The colour map doubled (kept within 16 bits).
    hdrtest::AdaptiveLumMode adaptive(4641);
    const uint16_t colours[4][3] = {{65535, 0, 0}, {0, 65535, 0}, {0, 0, 65535}, {60000, 50000, 40000}};
    for (const auto& rgb : colours)
    {
        const Image picture = hdrtest::makeConstant(64, 40, rgb[0], rgb[1], rgb[2]);
        ASSERT_TRUE(preset.InitBuffer(picture.data(), QSize(64, 40), QSize(), false));
        Image map = hdrtest::makeImage(64, 40);
        RV_calcTMcalcColmap(picture.data(), map.data(), 64, 40, 6, 6, 1.0f);
        preset.Process(64, 40, false);
        for (size_t k = 0; k < map.pixels.size(); ++k)
        {
            // The doubling is done in 32 bits, so that 2 * 40000 = 80000 does not wrap around
            // before it is cut to 65535.
            const unsigned int twice = 2u * map.pixels[k];
            ASSERT_EQ(twice > 65535u ? 65535u : twice, CPostProcessing::GetBuffer()[k]) << k;
        }
    }
    options.fLuminanceR = previous[0];
    options.fLuminanceG = previous[1];
    options.fLuminanceB = previous[2];
}

// ---------------------------------------------------------------- a preset file on a TIFF

TEST(PipelineOnFiles, PresetFileOnA16BitTiffEqualsItsOperatorsCalledDirectly)
{
    QTemporaryDir dir;
    const QString tiff = dir.filePath("bild.tif");
    ASSERT_TRUE(hdrtest::writeImageFile(hdrtest::makeTexture(640, 520, 3), tiff, 16));

    CPostProcessing written;
    written.SetDisplayName("Probe");
    SOperator basic = makeOperator("RV_calcPixelBasicTools", {0.6f, 0.45f, 0.55f});
    SOperator light = makeOperator("RV_calcPixelLightShadow", {0.7f, 0.3f, 0.5f, 0.5f});
    light.bCalcBW = true;
    SOperator tm = makeOperator("RV_calcPixelTMfattal", {0.5f, 0.5f, 0.5f, 0.5f, 0.5f});
    written.m_vOperators = {tm, basic, light};
    written.SetSettingsPath(dir.filePath("pp_vu_000001.ini"));
    ASSERT_TRUE(written.ToSettings(false));

    CPostProcessing preset;
    preset.SetSettingsPath(dir.filePath("pp_vu_000001.ini"));
    ASSERT_TRUE(preset.FromSettings());
    ASSERT_EQ(3u, preset.m_vOperators.size());

    const Image picture = hdrtest::readImageFile(tiff);
    ASSERT_EQ(640, picture.width);
    // This test runs without the fixture, so it drops the static buffers itself, before and after
    // its run.
    CPostProcessing::DeleteBuffer();
    ASSERT_TRUE(preset.InitBuffer(picture.data(), QSize(640, 520), QSize(), false));
    preset.Process(640, 520, false);

    // The same operators by hand, with the values the file holds.
    Image direct = picture;
    // The loop takes the operators read from the file, in the stored order with tone mapping
    // first, so both sides start from the same decoded values.
    for (const SOperator& op : preset.m_vOperators)
    {
        RV_Params block;
        // Clearing the block for each operator keeps values of the one before it out of slots that
        // this operator does not fill.
        std::memset(&block, 0, sizeof(block));
        block.previewscalingfactor = 1.0f;
        RV_UI_GetLuminanzConvRGB(&block.lumr, &block.lumg, &block.lumb);
        block.kernel_exponent = RV_UI_GetKernelExponent();
        block.loopstep = RV_UI_GetLoopstep();
        unsigned short noDepth = 0;
        block.depthmapwidth = block.depthmapheight = 1;
        block.depthmap = &noDepth;
        for (int j = 0; j < op.vParameters.size(); ++j)
            std::memcpy(block.p[j], op.vParameters[j].pfValues, sizeof(block.p[j]));
        OpenCLManager::getInstance()->executeKernel(op.Kernel.toLatin1().constData(), 640, 520, direct.data(),
                                                    direct.data(), 6, 6, &block, -1, 0.0f, 0.0f, true, true);
        if (op.bCalcBW)
        {
            std::memset(block.p, 0, sizeof(block.p));
            // The limits are measured on the picture the operator has just written, so this has to
            // follow its kernel. Measured earlier, they would describe the input instead.
            RV_UI_GetMinMaxLuminance(direct.data(), &block.lummin, &block.lummax, 640.0f, 520.0f);
            OpenCLManager::getInstance()->executeKernel("RV_calcPixelbwpoint", 640, 520, direct.data(),
                                                        direct.data(), 6, 6, &block, -1, 0.0f, 0.0f, true, true);
        }
    }
    // If the operators left the picture unchanged, the equality below would prove nothing.
    ASSERT_NE(0, std::memcmp(direct.data(), picture.data(), picture.bytes()));
    EXPECT_EQ(0, std::memcmp(direct.data(), CPostProcessing::GetBuffer(), picture.bytes()));
    CPostProcessing::DeleteBuffer();
}
}  // namespace
