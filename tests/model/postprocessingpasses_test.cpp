/*
 * Checks which kernels the CPostProcessing passes start, in which order, and with which parameter
 * slots and progress values. A pass takes its settings from its arguments, the preset, the dock
 * and the estimator table; a KernelRecorder alive during the pass collects the resulting calls,
 * and the tests compare their slots with numbers worked out by hand. The PassesTest fixture plugs
 * in FakeDock and the fixed estimators before each test and unplugs them afterwards. Engine modes,
 * the dock pointer, the estimator table and g_est are shared by the whole process, so a value left
 * behind by one test would reach the next.
 */
#include "engine/core/RV_runlock.h"
#include "services/hdrprogressthread.h"
#include "engine/core/RV_estimators.h"
#include "engine/core/RV_settings.h"
#include "model/postprocessing.h"
#include "model/ppdockstate.h"
#include "model/ppoptimizerestimators.h"
#include "tests/support/harness.h"
#include "tests/support/kernel_recorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

using hdrtest::KernelCall;
using hdrtest::KernelRecorder;
using Strings = std::vector<std::string>;

namespace
{
// A dock with film records, optimiser switches, offsets and a type.
class FakeDock : public IPostProcessingDock
{
public:
    bool IsKernelInWidgetList(const QString&) const override { return true; }
    // Copies iFILMTYPE_VALUES floats without checking the length of the stored record, so each
    // entry of films must hold at least that many. An index outside films returns false and leaves
    // values untouched.
    bool GetFilmTypeRecord(int index, float values[iFILMTYPE_VALUES]) const override
    {
        if (index < 0 || index >= (int)films.size())
            return false;
        for (int i = 0; i < iFILMTYPE_VALUES; ++i)
            values[i] = films[index][i];
        return true;
    }
    // The switch and offset arrays are indexed directly by the channel enumerator, so the tests
    // set them with the same IPostProcessingDock constants the passes ask with.
    bool IsOptimizeChannelOn(EOptimizeChannel c) const override { return on[c]; }
    float GetOptimizeOffset(EOptimizeChannel c) const override { return offset[c]; }
    int GetOptimizeType() const override { return type; }

    // A record with every value at its neutral setting.
    static std::vector<float> neutralFilm()
    {
        // Neutral is 0.5 for most values, but those set below rest at other numbers. A test that
        // starts from this record and changes one entry therefore sees only the kernel belonging
        // to that entry.
        std::vector<float> r(iFILMTYPE_VALUES, 0.5f);
        r[0] = 0.0f;   // gradation
        r[3] = 0.0f;   // denoisesharp
        r[5] = 0.36f;  // temperature
        r[6] = 0.3f;   // grainstrength (not read)
        r[7] = 0.7f;   // grainsize
        r[16] = 0.0f;  // infrared
        return r;
    }

    // The position in this list is the film type index. Entry 0 exists as a record too, yet a pass
    // must treat index 0 as no film.
    std::vector<std::vector<float>> films;
    bool on[eOptimizeChannels] = {};
    float offset[eOptimizeChannels] = {};
    int type = 0;
};

struct Estimates
{
    float deNoise = 0.0f, gamma = 0.5f, contrast = 0.025f, color = 0.5f, sharpen = 0.0f;
    int calls = 0;
};
// This has to be a global because the table entries below are lambdas without captures, so they
// can reach test values only through static storage. SetUp resets it for each test.
Estimates g_est;

// The step argument comes last for noise but before the pixels for sharpness. Both lambdas check
// the step they receive, 2 for noise and 3 for sharpness, so a swapped or changed step fails in
// whichever test runs the pass.
const SOptimizerEstimators kFixedEstimators = {
    [](uint32_t, uint32_t, const uint16_t*, int step) {
        ++g_est.calls;
        EXPECT_EQ(2, step);
        return g_est.deNoise;
    },
    [](uint32_t, uint32_t, const uint16_t*) { ++g_est.calls; return g_est.gamma; },
    [](uint32_t, uint32_t, const uint16_t*) { ++g_est.calls; return g_est.contrast; },
    [](uint32_t, uint32_t, const uint16_t*) { ++g_est.calls; return g_est.color; },
    [](uint32_t, uint32_t, int step, const uint16_t*) {
        ++g_est.calls;
        EXPECT_EQ(3, step);
        return g_est.sharpen;
    },
};

// A curve is six points stored as x, y pairs in twelve consecutive values from slot k: x at the
// even offsets, y at the odd ones. The x values are fixed at steps of 0.2, so callers pass only
// the six ordinates; a shorter y would be read past its end.
void expectCurve(const KernelCall& call, int k, std::vector<float> y)
{
    static const float x[6] = {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_FLOAT_EQ(x[i], slot(call, k, 2 * i)) << call.kernel << " slot " << k;
        EXPECT_NEAR(y[i], slot(call, k, 2 * i + 1), 1e-6f) << call.kernel << " slot " << k << " y" << i;
    }
}

const std::vector<float> kFlat = {1, 1, 1, 1, 1, 1};
const std::vector<float> kBell = {0, 0.8f, 1, 1, 0.8f, 0};
const std::vector<float> kArch = {0, 1, 1, 1, 1, 0};

class PassesTest : public ::testing::Test
{
protected:
    // Puts the engine modes, dock and estimators into a known state before each test. The loop
    // step is not reset here or in TearDown, so a test that changes it has to put it back itself.
    void SetUp() override
    {
        RV_UI_SetAnimMode(0);
        RV_UI_SetIsBatchMode(0);
        RV_UI_SetShowPreviewGenerationMode(0);
        RV_UI_SetTonemappingMultipleMode(0);
        SetPostProcessingDock(&dock);
        g_est = Estimates();
        SetOptimizerEstimators(&kFixedEstimators);
    }
    void TearDown() override
    {
        // The dock is a member of the fixture, so the global pointer must be cleared before the
        // fixture is destroyed. Passing null for the estimators brings the engine's own functions
        // back into the table.
        SetPostProcessingDock(nullptr);
        SetOptimizerEstimators(nullptr);
        RV_UI_SetAnimMode(0);
        RV_UI_SetIsBatchMode(0);
        RV_UI_SetTonemappingMultipleMode(0);
    }

    // The optima the preset's passes found, as (channel, optimum) in channel order.
    std::vector<std::pair<int, float>> found() const
    {
        std::vector<std::pair<int, float>> list;
        for (int c = 0; c < IPostProcessingDock::eOptimizeChannels; ++c)
            if (preset.m_optimizerOptima.abFound[c])
                list.push_back({c, preset.m_optimizerOptima.afValue[c]});
        return list;
    }
    // Optima stay in the preset between passes, so a test has to clear them before it can tell
    // that a later run stored none.
    void forgetOptima() { preset.m_optimizerOptima = SOptimizerOptima(); }

    // Every call runs in place over the whole buffer, 6 bytes per pixel.
    void expectInPlace(const KernelRecorder& rec)
    {
        for (const KernelCall& c : rec.calls())
        {
            EXPECT_EQ(buffer.data(), c.source) << c.kernel;
            EXPECT_EQ(buffer.data(), c.destination) << c.kernel;
            EXPECT_EQ(6u, c.sourcePixelSize);
            EXPECT_EQ(6u, c.destinationPixelSize);
            EXPECT_EQ((uint32_t)size.width(), c.width);
            EXPECT_EQ((uint32_t)size.height(), c.height);
        }
    }

    FakeDock dock;
    CPostProcessing preset;
    // The buffer has the size of the preview, 40 by 30. The width and height passed to a pass are
    // those of the full picture, so passing 80 by 60 stands for a preview at half scale.
    QSize size{40, 30};
    // Three 16-bit values per pixel, all 30000. The constant fill gives the luminance range
    // measured in the tonal test a value that can be predicted.
    std::vector<unsigned short> buffer = std::vector<unsigned short>(40 * 30 * 3, 30000);
};

// ---------------------------------------------------------------- film type

TEST_F(PassesTest, FilmTypeIndexBelowOneOrWithoutRecordRunsNothing)
{
    dock.films = {FakeDock::neutralFilm(), FakeDock::neutralFilm()};
    dock.films[0][16] = 1.0f;  // the "no film" entry would apply infrared
    preset.m_fFilmTypValue1 = 1.0f;
    preset.m_fFilmTypValue2 = 0.5f;
    KernelRecorder rec;
    // Only indexes 0 and 1 have records. Index 0 would find one, and its infrared value would
    // start a kernel, so the empty result shows that the pass rejects it by number; 2 and 600 are
    // rejected by the failed lookup.
    for (int index : {0, -1, -100, 2, 600})
    {
        preset.m_iFilmTyp = index;
        preset.ProcessFilmType(40, 30, false, buffer.data(), size);
        EXPECT_TRUE(rec.calls().empty()) << index;
    }
    // Without a dock there are no records.
    SetPostProcessingDock(nullptr);
    preset.m_iFilmTyp = 1;
    preset.ProcessFilmType(40, 30, false, buffer.data(), size);
    EXPECT_TRUE(rec.calls().empty());
}

// The intensity scales the record's colour and tone values but not the grain. Grain strength comes
// from m_fFilmTypValue2 and grain size straight from the record, so 0.4 and 0.25 arrive unscaled
// even at intensity 0.
TEST_F(PassesTest, FilmTypeIntensityZeroRunsOnlyTheGrain)
{
    // Nearly every value is far from neutral, so any part of the pass that ignored the zero
    // intensity would show up as an extra kernel.
    std::vector<float> wild(17, 0.9f);
    wild[3] = -0.8f;
    wild[7] = 0.25f;  // grainsize
    dock.films = {FakeDock::neutralFilm(), wild};
    preset.m_iFilmTyp = 1;
    preset.m_fFilmTypValue1 = 0.0f;
    preset.m_fFilmTypValue2 = 0.4f;
    KernelRecorder rec;
    preset.ProcessFilmType(40, 30, false, buffer.data(), size);
    ASSERT_EQ(Strings{"RV_calcPixelAddGrain"}, rec.kernels());
    const KernelCall& c = rec.calls()[0];
    EXPECT_FLOAT_EQ(0.4f, slot(c, 0));
    EXPECT_FLOAT_EQ(0.25f, slot(c, 1));
    expectCurve(c, 2, {1.0f, 0.8f, 0.65f, 0.52f, 0.41f, 0.31f});
    EXPECT_EQ(-1, c.category);
    EXPECT_EQ(0.0f, c.progressStart);
    EXPECT_EQ(0.0f, c.progressRange);
    expectInPlace(rec);

    // A neutral record at full intensity without graining runs nothing.
    dock.films[1] = FakeDock::neutralFilm();
    preset.m_fFilmTypValue1 = 1.0f;
    preset.m_fFilmTypValue2 = 0.0f;
    rec.clear();
    preset.ProcessFilmType(40, 30, false, buffer.data(), size);
    EXPECT_TRUE(rec.calls().empty());
}

TEST_F(PassesTest, FilmTypePaletteValue)
{
    dock.films = {FakeDock::neutralFilm(), FakeDock::neutralFilm()};
    dock.films[1][8] = 0.81f;  // pal_red
    preset.m_iFilmTyp = 1;
    preset.m_fFilmTypValue1 = 0.5f;
    preset.m_fFilmTypValue2 = 0.0f;
    KernelRecorder rec;
    preset.ProcessFilmType(40, 30, false, buffer.data(), size);
    ASSERT_EQ(Strings{"RV_calcPixelColorPalette"}, rec.kernels());
    const KernelCall& c = rec.calls()[0];
    EXPECT_NEAR(0.747029f, slot(c, 0), 5e-7f);
    for (int i = 1; i < 8; ++i)
        EXPECT_FLOAT_EQ(0.5f, slot(c, i));
    EXPECT_EQ(0.0f, slot(c, 8));
}

// The kernels do not run in record order: infrared, the last value of the record, comes first, and
// the grain comes last. Each value moves from its neutral setting by distance times intensity, for
// example saturation 0.5 + 0.3 * 0.5 = 0.65 and temperature 0.36 + 0.14 * 0.5 = 0.43.
TEST_F(PassesTest, FilmTypeFullChainOrderAndValues)
{
    std::vector<float> r = FakeDock::neutralFilm();
    r[0] = 0.2f;    // gradation
    r[1] = 0.7f;    // brightness
    r[2] = 0.5f;    // contrast
    r[3] = -0.4f;   // denoisesharp: noise reduction
    r[4] = 0.8f;    // saturation
    r[5] = 0.5f;    // temperature
    r[16] = 0.5f;   // infrared
    dock.films = {FakeDock::neutralFilm(), r};
    preset.m_iFilmTyp = 1;
    preset.m_fFilmTypValue1 = 0.5f;
    preset.m_fFilmTypValue2 = 0.3f;
    // The loop step is a process-wide setting that the pass copies into the parameter block. It
    // goes back to 1 straight after the pass, before the first assertion that could leave the test
    // early.
    RV_UI_SetLoopstep(2);
    KernelRecorder rec;
    preset.ProcessFilmType(80, 60, false, buffer.data(), size);
    RV_UI_SetLoopstep(1);
    ASSERT_EQ((Strings{"RV_calcPixelHueExpose", "RV_calcPixelGradationLagrange",
                       "RV_calcPixelBasicTools", "RV_calcPixelDeNoiseAverage",
                       "RV_calcPixelColorIntensity", "RV_calcPixelColorTemperature",
                       "RV_calcPixelAddGrain"}),
              rec.kernels());
    const auto& c = rec.calls();
    // General fields: half-size buffer.
    EXPECT_EQ(2, c[0].params.loopstep);
    // The scaling factor is the buffer width over the full width: 40 / 80 = 0.5.
    EXPECT_FLOAT_EQ(0.5f, c[0].params.previewscalingfactor);
    // Hue exposure with h = 0.25, a = 0.375.
    const float he[6] = {0.375f, 0.475f, 0.625f, 0.4f, 0.375f, 0.375f};
    for (int i = 0; i < 6; ++i)
        EXPECT_FLOAT_EQ(he[i], slot(c[0], i));
    // Gradation 0.2 at intensity 0.5 gives 0.1. The points at 0.2 and 0.8 move outwards by 0.1,
    // those at 0.4 and 0.6 by half of that, and the ends stay fixed.
    expectCurve(c[1], 0, {0, 0.1f, 0.35f, 0.65f, 0.9f, 1.0f});
    EXPECT_FLOAT_EQ(0.6f, slot(c[2], 0));
    EXPECT_FLOAT_EQ(0.5f, slot(c[2], 1));
    EXPECT_FLOAT_EQ(0.5f, slot(c[2], 2));
    expectCurve(c[2], 3, kFlat);
    // Slots are cleared before each run: nothing of the curve is left.
    EXPECT_FLOAT_EQ(0.2f, slot(c[3], 0));
    expectCurve(c[3], 1, kFlat);
    // The basic tools run before this one kept its flat curve at slot 3, where this position held
    // the ordinate 1. Reading 0 here shows that the block was emptied in between.
    EXPECT_EQ(0.0f, slot(c[3], 3, 1));
    EXPECT_FLOAT_EQ(0.65f, slot(c[4], 0));
    EXPECT_FLOAT_EQ(0.43f, slot(c[5], 0));
    EXPECT_FLOAT_EQ(0.3f, slot(c[6], 0));

    // Positive denoisesharp sharpens; an infrared product of exactly 0.005
    // does not expose.
    dock.films[1] = FakeDock::neutralFilm();
    dock.films[1][3] = 0.3f;
    // Times the intensity 0.5 this is exactly 0.005, the edge of the infrared threshold, so the
    // comparison has to be a strict one.
    dock.films[1][16] = 0.01f;
    preset.m_fFilmTypValue2 = 0.0f;
    rec.clear();
    preset.ProcessFilmType(40, 30, false, buffer.data(), size);
    ASSERT_EQ(Strings{"RV_calcPixelSharpen"}, rec.kernels());
    EXPECT_FLOAT_EQ(0.15f, slot(rec.calls()[0], 0));
}

// ------------------------------------------------------------- colour tones

TEST_F(PassesTest, ColorTonesModes)
{
    KernelRecorder rec;
    // Modes outside the known range must be ignored rather than fall through to a default toning.
    for (int mode : {0, 9, -3})
        preset.ProcessColorTones(40, 30, false, buffer.data(), size, mode, 0.8f, 0.5f);
    EXPECT_TRUE(rec.calls().empty());

    // The toning colours are the wheel's (no channel below 0.1) raised to
    // saturation + 0.01 and scaled to unit length.
    const auto toned = [](float r, float g, float b, float saturation) {
        const float e = saturation + 0.01f;
        const float p[3] = {std::pow(r, e), std::pow(g, e), std::pow(b, e)};
        const float length = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
        return std::vector<float>{p[0] / length, p[1] / length, p[2] / length};
    };

    // Mode 1 with intensity 0 still runs, every ordinate 0; the default hue is
    // red (1.0, 0.1, 0.1).
    preset.ProcessColorTones(40, 30, false, buffer.data(), size, 1, 0.0f, 0.5f);
    ASSERT_EQ(Strings{"RV_calcPixelSepia"}, rec.kernels());
    expectCurve(rec.calls()[0], 0, {0, 0, 0, 0, 0, 0});
    EXPECT_EQ(0.0f, slot(rec.calls()[0], 1, 0));
    EXPECT_EQ(0.0f, slot(rec.calls()[0], 1, 1));
    const std::vector<float> red = toned(1.0f, 0.1f, 0.1f, 0.5f);
    EXPECT_NEAR(red[0], slot(rec.calls()[0], 1, 2), 1e-6f);
    EXPECT_NEAR(red[1], slot(rec.calls()[0], 1, 3), 1e-6f);
    EXPECT_NEAR(red[2], slot(rec.calls()[0], 1, 4), 1e-6f);

    // Mode 5: colour 2 (cyan, 0.1, 1.0, 1.0) first, then colour 1 (red).
    rec.clear();
    preset.ProcessColorTones(40, 30, false, buffer.data(), size, 5, 0.5f, 1.0f);
    ASSERT_EQ((Strings{"RV_calcPixelSepia", "RV_calcPixelSepia"}), rec.kernels());
    const std::vector<float> cyan = toned(0.1f, 1.0f, 1.0f, 1.0f);
    const std::vector<float> red1 = toned(1.0f, 0.1f, 0.1f, 1.0f);
    // With intensity 0.5 the first curve falls from 0.5 to 0 and the second rises from 0 to 0.5.
    // Colour 2 is therefore weighted towards low x and colour 1 towards high x; swapping the two
    // runs would swap these weights.
    expectCurve(rec.calls()[0], 0, {0.5f, 0.45f, 0.35f, 0.15f, 0.05f, 0});
    EXPECT_NEAR(cyan[0], slot(rec.calls()[0], 1, 2), 1e-6f);
    EXPECT_NEAR(cyan[1], slot(rec.calls()[0], 1, 3), 1e-6f);
    EXPECT_NEAR(cyan[2], slot(rec.calls()[0], 1, 4), 1e-6f);
    expectCurve(rec.calls()[1], 0, {0, 0.175f, 0.3f, 0.375f, 0.45f, 0.5f});
    EXPECT_NEAR(red1[0], slot(rec.calls()[1], 1, 2), 1e-6f);
    EXPECT_NEAR(red1[2], slot(rec.calls()[1], 1, 4), 1e-6f);
}

// ---------------------------------------------------------------- documents

// Records the progress values a display receives, in order.
class PassProgressLog
{
public:
    // The handler captures this, so the object must stay where it was built. Connected without a
    // receiver object, the lambda runs directly in whichever thread emits the signal.
    PassProgressLog() : m_display(30, 100000)
    {
        QObject::connect(&m_display, &HDRProgressThread::sendMessage, [this](SMessage m, f32) {
            values.push_back({(int)m.uiCategory, m.fProgress});
        });
    }
    // Declared before the display, so it is built first and destroyed last: a message sent while
    // the display shuts down still finds a valid list.
    std::vector<std::pair<int, float>> values;

private:
    HDRProgressThread m_display;
};

// The pass has eight steps and posts its progress even when a step has nothing to do: the start at
// 0 and then one value after each step. Multiples of 1/8 are exact in binary, so the exact
// comparison holds.
TEST_F(PassesTest, DocumentsNeutralRunsNothingAndPostsEveryStep)
{
    PassProgressLog log;
    KernelRecorder rec;
    preset.ProcessDocuments(40, 30, false, buffer.data(), size, 0.5f, 0.5f, 0.5f, 0.5f, 0, 0, 0,
                            0.5f, 0, 0);
    EXPECT_TRUE(rec.calls().empty());
    const std::vector<std::pair<int, float>> expected = {
        {21, 0.0f}, {21, 0.125f}, {21, 0.25f}, {21, 0.375f}, {21, 0.5f},
        {21, 0.625f}, {21, 0.75f}, {21, 0.875f}, {21, 1.0f}};
    EXPECT_EQ(expected, log.values);
}

// Unlike the film type pass, this one does not empty the parameter block between its kernels. A
// kernel that fills only some slots leaves the entries of earlier calls in the rest, and the
// expected values depend on that.
TEST_F(PassesTest, DocumentsChainKeepsEarlierEntries)
{
    KernelRecorder rec;
    preset.ProcessDocuments(40, 30, false, buffer.data(), size, 0.6f, 0.5f, 0.5f, 0.6f, 0.5f,
                            0.4f, 0.5f, 0.7f, 0.2f, 0.3f);
    ASSERT_EQ((Strings{"RV_calcPixelHorizon", "RV_calcPixelPerspective",
                       "RV_calcPixelDeNoiseLumHD", "RV_calcPixelLocalContrast",
                       "RV_calcPixelLocalContrast", "RV_calcPixelLocalWhitebalance",
                       "RV_calcPixelErode", "RV_calcPixelGradationLagrange",
                       "RV_calcPixelLocalContrast", "RV_calcPixelHDLumSharpen"}),
              rec.kernels());
    const auto& c = rec.calls();
    EXPECT_EQ(12, c[0].category);
    EXPECT_EQ(1.0f, c[0].progressRange);
    EXPECT_FLOAT_EQ(0.6f, slot(c[0], 0));
    EXPECT_FLOAT_EQ(0.5f, slot(c[0], 2, 0));
    EXPECT_FLOAT_EQ(0.5f, slot(c[0], 2, 1));
    EXPECT_FLOAT_EQ(0.5f, slot(c[1], 0));
    EXPECT_FLOAT_EQ(0.5f, slot(c[1], 1));
    EXPECT_NEAR(0.1f, slot(c[1], 2), 1e-6f);
    EXPECT_EQ(12, c[1].category);
    EXPECT_FLOAT_EQ(0.4f, slot(c[2], 0));
    EXPECT_FLOAT_EQ(0.334f, slot(c[2], 1));
    EXPECT_FLOAT_EQ(0.15f, slot(c[3], 0));
    EXPECT_FLOAT_EQ(0.125f, slot(c[3], 1));
    EXPECT_EQ(-1, c[3].category);
    EXPECT_FLOAT_EQ(0.4f, slot(c[4], 0));
    EXPECT_FLOAT_EQ(0.4f, slot(c[5], 1));
    // The white balance writes only slots 0 and 1: the flat curve stays.
    expectCurve(c[5], 2, kFlat);
    EXPECT_FLOAT_EQ(0.112f, slot(c[6], 0));
    expectCurve(c[7], 0, {0, 0.2f - 0.09f, 0.4f - 0.1f, 0.6f + 0.1f, 0.8f + 0.09f, 1.0f});
    EXPECT_FLOAT_EQ(0.4f, slot(c[8], 1));
    expectCurve(c[8], 2, kArch);
    EXPECT_FLOAT_EQ(0.3f, slot(c[9], 0));
    EXPECT_EQ(12, c[9].category);

    // The eighth setting is neutral at 0.5 and picks the kernel by its side: 0.7 erodes above, 0.3
    // dilates here. Both lie 0.2 from neutral, so both give the strength 0.112.
    rec.clear();
    preset.ProcessDocuments(40, 30, false, buffer.data(), size, 0.5f, 0.5f, 0.5f, 0.5f, 0, 0, 0,
                            0.3f, 0, 0);
    ASSERT_EQ(Strings{"RV_calcPixelDilate"}, rec.kernels());
    EXPECT_FLOAT_EQ(0.112f, slot(rec.calls()[0], 0));
}

// ------------------------------------------------------------------ emotion

TEST_F(PassesTest, EmotionNeutralRunsOnlyTheBlackAndWhiteMix)
{
    PassProgressLog log;
    KernelRecorder rec;
    preset.ProcessEmotion(40, 30, false, buffer.data(), size, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f,
                          0.5f);
    ASSERT_EQ(Strings{"RV_calcPixelWeighedBW"}, rec.kernels());
    for (int k = 0; k < RV_PARAM_SLOTS; ++k)
        for (int j = 0; j < RV_PARAM_SLOT_SIZE; ++j)
            ASSERT_EQ(0.0f, slot(rec.calls()[0], k, j));
    const std::vector<std::pair<int, float>> expected = {
        {20, 1.0f / 6.0f}, {20, 1.0f / 3.0f}, {20, 0.5f}, {20, 2.0f / 3.0f},
        {20, 5.0f / 6.0f}, {20, 1.0f},        {20, 1.0f}};
    EXPECT_EQ(expected, log.values);
}

// Each value is neutral at 0.5 and starts a different set of kernels below and above it. Moving
// one value at a time shows which kernels belong to it; the closing mix follows in every case.
TEST_F(PassesTest, EmotionSidesOfEachValue)
{
    KernelRecorder rec;
    // Value 1 below: no palette, a cooler temperature.
    preset.ProcessEmotion(40, 30, false, buffer.data(), size, 0.3f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f,
                          0.5f);
    ASSERT_EQ((Strings{"RV_calcPixelColorTemperature", "RV_calcPixelWeighedBW"}), rec.kernels());
    EXPECT_FLOAT_EQ(0.35385185f - 0.0666f, slot(rec.calls()[0], 0));
    expectCurve(rec.calls()[0], 1, kFlat);
    // The final mix sets slot 0 to 0 and keeps the curve of the run before.
    EXPECT_EQ(0.0f, slot(rec.calls()[1], 0));
    expectCurve(rec.calls()[1], 1, kFlat);

    // Value 1 above: palette then temperature.
    rec.clear();
    preset.ProcessEmotion(40, 30, false, buffer.data(), size, 1.0f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f,
                          0.5f);
    ASSERT_EQ((Strings{"RV_calcPixelColorPalette", "RV_calcPixelColorTemperature",
                       "RV_calcPixelWeighedBW"}),
              rec.kernels());
    EXPECT_FLOAT_EQ(0.7f, slot(rec.calls()[0], 0));
    EXPECT_FLOAT_EQ(0.34f, slot(rec.calls()[0], 7));

    // Value 6 at 1: focus, vignette with white, histogram equalisation.
    rec.clear();
    preset.ProcessEmotion(40, 30, false, buffer.data(), size, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 1.0f,
                          0.5f);
    ASSERT_EQ((Strings{"RV_calcPixelFocus", "RV_calcPixelVignette",
                       "RV_calcPixelHistogramEqualize", "RV_calcPixelWeighedBW"}),
              rec.kernels());
    const KernelCall& v = rec.calls()[1];
    EXPECT_FLOAT_EQ(0.43f, slot(v, 0));
    EXPECT_FLOAT_EQ(0.5f, slot(v, 3, 0));
    EXPECT_FLOAT_EQ(0.5f, slot(v, 3, 1));
    for (int j = 2; j <= 4; ++j)
        EXPECT_FLOAT_EQ(1.0f, slot(v, 4, j));
    EXPECT_FLOAT_EQ(0.5f, slot(rec.calls()[2], 0));

    // Value 7 below: the warm colour mix.
    rec.clear();
    preset.ProcessEmotion(40, 30, false, buffer.data(), size, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f,
                          0.0f);
    ASSERT_EQ((Strings{"RV_calcPixelColorMix", "RV_calcPixelCenterLight",
                       "RV_calcPixelWeighedBW"}),
              rec.kernels());
    EXPECT_FLOAT_EQ(0.9f, slot(rec.calls()[0], 0));
    // A colour occupies offsets 2 to 4 of its slot. These three components are 229, 178 and 108
    // divided by 255.
    EXPECT_FLOAT_EQ(0.8980392f, slot(rec.calls()[0], 1, 2));
    EXPECT_FLOAT_EQ(0.6980392f, slot(rec.calls()[0], 1, 3));
    EXPECT_FLOAT_EQ(0.42352942f, slot(rec.calls()[0], 1, 4));
    EXPECT_FLOAT_EQ(0.25f, slot(rec.calls()[1], 1));

    // Values 2 to 5 on both sides: the chains in table order.
    rec.clear();
    // Values 2 and 4 are at 0 and values 3 and 5 at 1, so each contributes the chain of one side
    // only. The combined list also fixes the order of the values among themselves.
    preset.ProcessEmotion(40, 30, false, buffer.data(), size, 0.5f, 0.0f, 1.0f, 0.0f, 1.0f, 0.5f,
                          0.5f);
    EXPECT_EQ((Strings{"RV_calcPixelLocalContrast", "RV_calcPixelSoftRGBContrast",
                       "RV_calcPixelCenterLight", "RV_calcPixelGradationLagrange",
                       "RV_calcPixelLocalContrast", "RV_calcPixelColorBalance",
                       "RV_calcPixelBleachBypass", "RV_calcPixelGradationLagrange",
                       "RV_calcPixelLocalContrast", "RV_calcPixelBasicTools",
                       "RV_calcPixelColorBalance", "RV_calcPixelImageBloom",
                       "RV_calcPixelWeighedBW"}),
              rec.kernels());
}

// ---------------------------------------------------------------- optimiser

TEST_F(PassesTest, OptimizerPass1SkipRulesAndOptimum)
{
    dock.on[IPostProcessingDock::eOptimizeDenoise] = true;
    dock.offset[IPostProcessingDock::eOptimizeDenoise] = 0.1f;
    g_est.deNoise = 0.36f;
    KernelRecorder rec;

    // Four reasons to do nothing are tried in turn: a preview call, animation mode, preview
    // generation mode and a channel switched off. The zero estimator count shows that the pass
    // stops before it measures the picture, which would cost time for no result.
    preset.ProcessOptimizerPass1(40, 30, true, buffer.data(), size);
    RV_UI_SetAnimMode(1);
    preset.ProcessOptimizerPass1(40, 30, false, buffer.data(), size);
    RV_UI_SetAnimMode(0);
    RV_UI_SetShowPreviewGenerationMode(1);
    preset.ProcessOptimizerPass1(40, 30, false, buffer.data(), size);
    RV_UI_SetShowPreviewGenerationMode(0);
    dock.on[IPostProcessingDock::eOptimizeDenoise] = false;
    preset.ProcessOptimizerPass1(40, 30, false, buffer.data(), size);
    EXPECT_TRUE(rec.calls().empty());
    EXPECT_EQ(0, g_est.calls);
    EXPECT_TRUE(found().empty());

    dock.on[IPostProcessingDock::eOptimizeDenoise] = true;
    // Half-size preview of the full image: f = 0.5.
    preset.ProcessOptimizerPass1(80, 60, false, buffer.data(), size);
    // With the estimate 0.36 and scale 0.5 this is (0.6 * 0.7071) to the power 1.8, about 0.214.
    // The preset keeps that value alone; the dock's offset 0.1 is added only for the kernel, which
    // gets about 0.314.
    const float o = std::pow(std::sqrt(0.36f) * std::sqrt(0.5f), 1.8f);
    ASSERT_EQ(1u, found().size());
    EXPECT_FLOAT_EQ(o, found()[0].second);
    ASSERT_EQ((Strings{"RV_calcPixelDeNoiseLumHD", "RV_calcPixelDeNoiseLumHD"}), rec.kernels());
    const auto& c = rec.calls();
    EXPECT_FLOAT_EQ(o + 0.1f, slot(c[0], 0));
    EXPECT_FLOAT_EQ(0.112f, slot(c[0], 1));
    expectCurve(c[0], 2, kFlat);
    // The second noise run works at a third of the first strength and with half of its second
    // parameter, 0.056 instead of 0.112.
    EXPECT_FLOAT_EQ((o + 0.1f) * 0.3333f, slot(c[1], 0));
    EXPECT_FLOAT_EQ(0.056f, slot(c[1], 1));
    for (const KernelCall& k : c)
    {
        EXPECT_EQ(12, k.category);
        EXPECT_EQ(0.0f, k.progressStart);
        EXPECT_EQ(1.0f, k.progressRange);
    }
    expectInPlace(rec);

    // Batch mode: the fresh optimum is used, none is kept for the dock.
    RV_UI_SetIsBatchMode(1);
    rec.clear();
    // Without this the optimum of the run above would still be in the preset and hide whether
    // batch mode stores one.
    forgetOptima();
    preset.ProcessOptimizerPass1(80, 60, false, buffer.data(), size);
    EXPECT_TRUE(found().empty());
    ASSERT_EQ(2u, rec.calls().size());
    EXPECT_FLOAT_EQ(o + 0.1f, slot(rec.calls()[0], 0));
}

// Runs both passes with the engine's real estimators instead of the fixed numbers. It first checks
// that each table entry gives the same result as its engine function, then that a flat and a
// textured picture lead to different optima, which would fail if a channel ignored its
// measurement.
TEST_F(PassesTest, OptimizerMeasuresTheBufferWithTheEngineEstimators)
{
    // The estimators and the passes run here outside the pipeline, which
    // holds the run lock for them in the program.
    const RV_EngineRunLock lock;
    SetOptimizerEstimators(nullptr);
    for (auto& on : dock.on)
        on = true;
    const QSize picture(120, 90);
    const hdrtest::Image flat = hdrtest::makeConstant(120, 90, 30000, 30000, 30000);
    const hdrtest::Image noisy = hdrtest::makeTexture(120, 90, 11);
    const uint32_t w = 120, h = 90;

    std::vector<std::vector<std::pair<int, float>>> optima;
    for (const hdrtest::Image* image : {&flat, &noisy})
    {
        const uint16_t* p = image->pixels.data();
        const SOptimizerEstimators& table = OptimizerEstimators();
        EXPECT_EQ(RV_UI_CalcOptimizeDeNoiseValue(120, 90, p, 2), table.deNoise(w, h, p, 2));
        EXPECT_EQ(RV_UI_CalcOptimizeGammaValue(120, 90, p), table.gamma(w, h, p));
        EXPECT_EQ(RV_UI_CalcOptimizeContrastValue(120, 90, p), table.contrast(w, h, p));
        EXPECT_EQ(RV_UI_CalcOptimizeColorValue(120, 90, p), table.color(w, h, p));
        EXPECT_EQ(RV_UI_CalcOptimizeSharpenValue(120, 90, 3, p), table.sharpen(w, h, 3, p));

        // The recorder keeps the kernels from changing the buffer, so every
        // channel measures the picture itself.
        std::vector<unsigned short> work(image->pixels.begin(), image->pixels.end());
        KernelRecorder rec;
        forgetOptima();
        preset.ProcessOptimizerPass1(120, 90, false, work.data(), picture);
        preset.ProcessOptimizerPass2(120, 90, false, work.data(), picture);
        // One optimum comes from the first pass and four from the second. The assertion also
        // protects the loop at the end, which reads five entries from each list.
        ASSERT_EQ(5u, found().size());
        optima.push_back(found());
    }
    // Every channel chooses differently for the two pictures.
    for (size_t i = 0; i < 5; ++i)
        EXPECT_NE(optima[0][i].second, optima[1][i].second) << "channel " << optima[0][i].first;
}

TEST_F(PassesTest, OptimizerPass2AllOffRunsNothing)
{
    KernelRecorder rec;
    preset.ProcessOptimizerPass2(40, 30, false, buffer.data(), size);
    EXPECT_TRUE(rec.calls().empty());
    EXPECT_EQ(0, g_est.calls);
    EXPECT_TRUE(found().empty());
}

// Checks how enabled channels share the progress bar. Clarity weighs 0.2 and sharpness 0.6, so
// with only these two on the shares are 0.2 / 0.8 = 0.25 and 0.6 / 0.8 = 0.75.
TEST_F(PassesTest, OptimizerPass2ClarityAndSharpnessProgressAndOptima)
{
    dock.on[IPostProcessingDock::eOptimizeContrast] = true;
    dock.on[IPostProcessingDock::eOptimizeSharpen] = true;
    dock.offset[IPostProcessingDock::eOptimizeSharpen] = -0.2f;
    g_est.contrast = 0.025f;  // q = 0.5
    g_est.sharpen = 0.0f;     // optimum 1
    KernelRecorder rec;
    preset.ProcessOptimizerPass2(40, 30, false, buffer.data(), size);
    ASSERT_EQ((Strings{"RV_calcPixelLocalContrast", "RV_calcPixelHDLumSharpen"}), rec.kernels());
    const auto& c = rec.calls();
    EXPECT_EQ(13, c[0].category);
    EXPECT_FLOAT_EQ(0.0f, c[0].progressStart);
    EXPECT_FLOAT_EQ(0.25f, c[0].progressRange);
    EXPECT_FLOAT_EQ(0.25f, c[1].progressStart);
    EXPECT_FLOAT_EQ(0.75f, c[1].progressRange);
    // Type 0, multiple mode 0: exponent 1.5; a 1200-pixel image has a tiny M.
    const float L = std::pow(0.5f, 1.5f);
    const float M = (float)(40.0 * 30.0 / 1000000.0) / 18.0f;
    EXPECT_FLOAT_EQ(0.8f * M + 0.2f, slot(c[0], 0));
    EXPECT_FLOAT_EQ(std::pow(L, 1.4f), slot(c[0], 1));
    expectCurve(c[0], 2, kBell);
    // The optimum 1 plus the offset -0.2 gives 0.8 for the kernel, while the list of optima below
    // still holds 1.
    EXPECT_FLOAT_EQ(0.8f, slot(c[1], 0));
    EXPECT_FLOAT_EQ(0.112f, slot(c[1], 1));
    expectCurve(c[1], 2, kFlat);
    const std::vector<std::pair<int, float>> optima = {
        {IPostProcessingDock::eOptimizeContrast, L}, {IPostProcessingDock::eOptimizeSharpen, 1.0f}};
    EXPECT_EQ(optima, found());

    // A sharpness estimate of 0.04 or more gives 0; the multiple mode
    // changes the clarity exponent; 18 megapixels and more give M = 1.
    struct Case
    {
        unsigned int mode;
        float exponent;
    };
    for (Case k : {Case{1, 1.0f}, Case{2, 0.5f}})
    {
        RV_UI_SetTonemappingMultipleMode(k.mode);
        g_est.sharpen = 0.05f;
        forgetOptima();
        rec.clear();
        // The size factor comes from the full dimensions passed in, not from the small buffer:
        // 6000 * 4500 is 27 megapixels, above the limit of 18, so M is held at 1 and the slot
        // becomes 0.8 + 0.2.
        preset.ProcessOptimizerPass2(6000, 4500, false, buffer.data(), size);
        ASSERT_EQ(2u, found().size());
        EXPECT_FLOAT_EQ(std::pow(0.5f, k.exponent), found()[0].second);
        EXPECT_EQ(0.0f, found()[1].second);
        EXPECT_FLOAT_EQ(1.0f, slot(rec.calls()[0], 0)) << k.mode;
        // Optimum 0 plus offset -0.2 would be negative; the kernel still runs, but with the
        // strength held at 0.
        EXPECT_EQ(0.0f, slot(rec.calls()[1], 0));
    }
}

// Compares three modes with all channels on. Animation drops sharpness yet keeps the other three
// optima, a preview drops sharpness and keeps none, and batch mode runs all channels but stores
// none.
TEST_F(PassesTest, OptimizerPass2SkipRules)
{
    for (auto& on : dock.on)
        on = true;
    g_est.gamma = 0.0f;  // a bright optimum: the basic tools run
    const Strings withoutSharpness = {"RV_calcPixelautomaticbwpoint", "RV_calcPixelBasicTools",
                                      "RV_calcPixelLocalContrast", "RV_calcPixelColorIntensity"};
    KernelRecorder rec;

    // Animation mode: no sharpness, no console line, but the optima are kept
    // for the dock.
    RV_UI_SetAnimMode(1);
    // Google Test allows one stdout capture at a time, so each capture has to be fetched before
    // the next one starts.
    testing::internal::CaptureStdout();
    preset.ProcessOptimizerPass2(40, 30, false, buffer.data(), size);
    EXPECT_EQ(std::string::npos, testing::internal::GetCapturedStdout().find("Optimizer"));
    EXPECT_EQ(withoutSharpness, rec.kernels());
    EXPECT_EQ(3u, found().size());
    RV_UI_SetAnimMode(0);

    // Preview: no sharpness and no optima.
    forgetOptima();
    rec.clear();
    testing::internal::CaptureStdout();
    preset.ProcessOptimizerPass2(40, 30, true, buffer.data(), size);
    EXPECT_EQ(std::string::npos, testing::internal::GetCapturedStdout().find("Optimizer"));
    EXPECT_EQ(withoutSharpness, rec.kernels());
    EXPECT_TRUE(found().empty());

    // Batch mode: everything runs, no optima.
    RV_UI_SetIsBatchMode(1);
    rec.clear();
    testing::internal::CaptureStdout();
    preset.ProcessOptimizerPass2(40, 30, false, buffer.data(), size);
    const std::string console = testing::internal::GetCapturedStdout();
    for (const char* line :
         {"Optimizer Gamma ---------------------------------------------------\n",
          "Optimizer Contrast ------------------------------------------------\n",
          "Optimizer Color ---------------------------------------------------\n",
          "Optimizer Sharpen -------------------------------------------------\n"})
        EXPECT_NE(std::string::npos, console.find(line)) << line;
    Strings all = withoutSharpness;
    all.push_back("RV_calcPixelHDLumSharpen");
    EXPECT_EQ(all, rec.kernels());
    EXPECT_TRUE(found().empty());
    // W = 1: the progress ranges are the weights.
    const auto& c = rec.calls();
    // The black and white point kernel reports no progress of its own. The others start where the
    // previous weight ends: 0.1 for tonal value, 0.2 for clarity, 0.1 for colour and 0.6 for
    // sharpness.
    EXPECT_EQ(-1, c[0].category);
    EXPECT_FLOAT_EQ(0.0f, c[1].progressStart);
    EXPECT_FLOAT_EQ(0.1f, c[1].progressRange);
    EXPECT_FLOAT_EQ(0.1f, c[2].progressStart);
    EXPECT_FLOAT_EQ(0.3f, c[3].progressStart);
    EXPECT_FLOAT_EQ(0.4f, c[4].progressStart);
    EXPECT_FLOAT_EQ(0.6f, c[4].progressRange);
}

// Follows the tonal value through both of its branches. G is 1 minus the gamma estimate and t =
// 0.4 G + 0.3; from 0.5 upwards the basic tools are used, below it the dynamic luminance with
// light and shadow.
TEST_F(PassesTest, OptimizerTonalValueAndColour)
{
    dock.on[IPostProcessingDock::eOptimizeGamma] = true;
    dock.on[IPostProcessingDock::eOptimizeColor] = true;
    KernelRecorder rec;

    // t = 0.4 G + 0.3 is exactly 0.5 at G = 0.5: the basic tools (neutral
    // here, so the kernel manager skips them), never the dynamic luminance.
    g_est.gamma = 0.5f;
    g_est.color = 0.001f;  // treated as 0.01
    preset.ProcessOptimizerPass2(40, 30, false, buffer.data(), size);
    ASSERT_EQ((Strings{"RV_calcPixelautomaticbwpoint", "RV_calcPixelColorIntensity"}),
              rec.kernels());
    // The luminance range of the buffer reached the block; the slots are empty.
    EXPECT_NEAR(30000.0f / 65535.0f, rec.calls()[0].params.lummax, 0.01f);
    EXPECT_EQ(0.0f, slot(rec.calls()[0], 0));
    // An estimate below 0.01 is raised to 0.01, so K is about 0.800 and the colour strength 0.2 +
    // 0.6 * K about 0.680. Using 0.001 directly would give a larger K.
    const float K = 1.0f - std::pow(0.01f, 0.35f);
    ASSERT_EQ(2u, found().size());
    EXPECT_FLOAT_EQ(0.5f, found()[0].second);
    EXPECT_FLOAT_EQ(K, found()[1].second);
    EXPECT_FLOAT_EQ(0.2f + 0.6f * K, slot(rec.calls()[1], 0));
    expectCurve(rec.calls()[1], 1, kFlat);

    // A bright optimum: the basic tools with the bell curve.
    g_est.gamma = 0.0f;
    rec.clear();
    preset.ProcessOptimizerPass2(40, 30, false, buffer.data(), size);
    ASSERT_EQ((Strings{"RV_calcPixelautomaticbwpoint", "RV_calcPixelBasicTools",
                       "RV_calcPixelColorIntensity"}),
              rec.kernels());
    // With gamma 0, G is 1 and t is 0.7, which arrives in the third slot while the first two stay
    // neutral.
    EXPECT_FLOAT_EQ(0.5f, slot(rec.calls()[1], 0));
    EXPECT_FLOAT_EQ(0.5f, slot(rec.calls()[1], 1));
    EXPECT_FLOAT_EQ(0.7f, slot(rec.calls()[1], 2));
    expectCurve(rec.calls()[1], 3, kBell);
    EXPECT_EQ(13, rec.calls()[1].category);
    EXPECT_FLOAT_EQ(0.5f, rec.calls()[1].progressRange);  // 0.1 / 0.2

    // Low Key: t squared, dynamic luminance, then light and shadow; the
    // colour estimate above 0.99 counts as 0.99.
    dock.type = 7;
    g_est.gamma = 0.8f;  // G = 0.2, t = 0.38
    g_est.color = 2.0f;
    rec.clear();
    preset.ProcessOptimizerPass2(40, 30, false, buffer.data(), size);
    ASSERT_EQ((Strings{"RV_calcPixelautomaticbwpoint", "RV_calcPixelDynamicLuminance",
                       "RV_calcPixelLightShadow", "RV_calcPixelColorIntensity"}),
              rec.kernels());
    const float t = 0.38f * 0.38f;
    // t squared is 0.1444, so the expected strength is 0.5 - 0.7112 = -0.2112. A negative value is
    // intended here and must not be cut off at 0.
    EXPECT_NEAR(0.5f + 2.0f * (t - 0.5f), slot(rec.calls()[1], 0), 1e-6f);
    EXPECT_EQ(0.0f, slot(rec.calls()[1], 1));
    EXPECT_FLOAT_EQ(1.0f, slot(rec.calls()[2], 0));
    EXPECT_FLOAT_EQ(0.0f, slot(rec.calls()[2], 1));
    EXPECT_FLOAT_EQ(0.5f, slot(rec.calls()[2], 2));
    EXPECT_NEAR(0.42f, slot(rec.calls()[2], 3), 1e-6f);
    // Both kernels belong to the one tonal channel, so they start from the same progress position
    // instead of taking separate shares.
    EXPECT_FLOAT_EQ(rec.calls()[1].progressStart, rec.calls()[2].progressStart);
    const float K2 = 1.0f - std::pow(0.99f, 0.35f);
    // K2 is about 0.0035, so the base strength is about 0.202. This type also raises it to the
    // power 1.5, giving about 0.091; type 0 above uses the base strength as it is.
    EXPECT_NEAR(std::pow(0.2f + 0.6f * K2, 1.5f), slot(rec.calls()[3], 0), 1e-6f);
}
}  // namespace
