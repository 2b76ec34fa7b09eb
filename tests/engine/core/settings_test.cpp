/*
 * Checks the engine's settings, which are global values behind getter and setter calls: their
 * defaults, their start-up values and what the setters do with odd input. The fixture resets the
 * globals before a test and brings back the start-up state after it, so a test may change settings
 * freely. Several tests walk a table of cases, call a setter, read the value back and compare.
 * Cases inside one test share the globals without a reset between them, so a case has to set what
 * it depends on.
 */
#include "engine/RV_engine.h"
#include "tests/support/harness.h"

#include <functional>
#include <string>
#include <vector>

namespace
{
// Each setting with its value before and after the start-up values are given.
struct SettingRow
{
    const char* name;
    // A double holds 32-bit integers and floats exactly, so one column type serves the table and
    // EXPECT_EQ needs no tolerance. Float settings need the f suffix: 2.2f and 2.2 are different
    // doubles.
    std::function<double()> get;
    double before;
    double after;
};

// Builds label and getter from one word: ROW(BlurMode, 0, 1) reads RV_UI_GetBlurMode() and is
// labelled "BlurMode". It only fits getters without arguments, so those taking an index are
// written out as plain rows.
#define ROW(Name, Before, After) {#Name, [] { return (double)RV_UI_Get##Name(); }, Before, After}

const std::vector<SettingRow>& settingRows()
{
    // Built on the first call and kept for the run, so the returned reference stays valid. A new
    // setting needs its value after RV_TestResetSettings() and its value after
    // RV_SetSettingsStartValues(); the two are equal where start-up leaves the setting alone.
    static const std::vector<SettingRow> rows = {
        ROW(CalcMode, 0, 0),
        ROW(CalcForceMode, 0, 0),
        {"MaxMemAllocSize(1)", [] { return RV_UI_GetMaxMemAllocSize(1); }, 0, 0},
        ROW(UseMultithreadingMode, 0, 1),
        ROW(WideLanesMode, 1, 1),
        ROW(PixelPerKernelPack, 8192, 8192),
        ROW(IsCalculatingMode, 0, 0),
        ROW(IsCalculatingCancelRequest, 0, 0),
        ROW(IsBatchMode, 0, 0),
        ROW(ShowExexcuteKernelOutput, 1, 1),
        ROW(Loopstep, 1, 1),
        ROW(CalculationQuality, 0.5f, 0.5f),
        ROW(KernelExponent, 1.0f, 4.0f),
        ROW(KernelSampleRate, 0.5f, 0.65f),
        ROW(BlurMode, 0, 1),
        ROW(ActualRadiusSize, 1.0f, 1.0f),
        ROW(RadiusDisplayMode, 0, 0),
        ROW(PreviewSize, 1.0f, 1.0f),
        ROW(PreviewScaleMode, 0, 0),
        ROW(PreviewScalingFactor, 1.0f, 1.0f),
        ROW(ImageSizeMode, 1, 1),
        ROW(DisplayQualityMode, 0, 0),
        ROW(LimitPixelMode, 0, 0),
        ROW(ShowPreviewGenerationMode, 0, 0),
        ROW(PreviewGenerationProgress, 0, 0),
        ROW(DisplayGammaHDRMode, 0, 0),
        ROW(HeatmapMode, 0, 0),
        ROW(HDRNormalizeMode, 0, 0),
        ROW(HDRGammaValue, 1.0f, 2.2f),
        ROW(LoadedIsHDRMode, 1, 0),
        ROW(IsHDRLuminanceBalanceNeeded, 0, 0),
        ROW(IntegralHDRMultiplier, 1.0f, 1.0f),
        ROW(IntegralHDRFusionMetric, 0, 0),
        ROW(DeGhostLocalMode, 0, 1),
        ROW(DeGhostLocalMethod, 0, 0),
        ROW(LatitudeOptimizeExponent, 1.7f, 1.7f),
        ROW(AlignMeshSmooth, 1, 1),
        ROW(AlignMultiPassMode, 0, 0),
        ROW(SuppressAutoSyntheticsMode, 0, 0),
        ROW(RawDevOnLoadMode, 0, 1),
        ROW(PainterPanoramaMode, 0, 0),
        ROW(BrushTypeMode, 0, 0),
        ROW(PanoramaMode, 0, 0),
        ROW(TM3dIterations, 0, 0),
        ROW(TonemappingMultipleMode, 0, 0),
        ROW(TMEdgeProtectExponent, 1.0f, 1.0f),
        ROW(TMEdgeProtectExponentSlider, 0, 0),
        ROW(AdaptiveLumPerPixelMode, 0, 0),
        ROW(FilmTypeAfterPPMode, 0, 1),
        ROW(PPStencilCopyMode, 0, 1),
        ROW(PPSelectiveCalcMode, 0, 0),
        ROW(PPFinishedMode, 0, 0),
        ROW(POIAllowMode, 0, 0),
        ROW(AnimMode, 0, 0),
        ROW(AnimModeFrameTime, 0, 0),
        ROW(AnimCount, 0, 0),
        ROW(KeyPressedMode, 0, 0),
        ROW(ShowNoiseAreaMode, 0, 0),
        ROW(ShowSmartNoiseTextMode, 0, 0),
        ROW(CompressionLevel, 0, 1),
        ROW(BufferCompressionMode, 0, 1),
        ROW(AskForSaveProjectMode, 0, 1),
        ROW(SaveTimeLineMode, 0, 1),
        ROW(CreateHistoryMode, 1, 1),
        ROW(BackgroundColor, 0x2E2E2E, 0x2E2E2E),
        ROW(HighlightColor, 0xFFFFFF, 0xFFFFFF),
        ROW(HighlightOpacity, 0, 0),
        ROW(SliderIsChangedColor, 0xC06A29, 0xC06A29),
        {"LineColor(1)", [] { return (double)RV_UI_GetLineColor(1); }, 0x8F8F8F, 0x8F8F8F},
        {"FillColor(1)", [] { return (double)RV_UI_GetFillColor(1); }, 0x9F9F9F, 0x9F9F9F},
        {"BorderColor(1)", [] { return (double)RV_UI_GetBorderColor(1); }, 0x3F3F3F, 0x3F3F3F},
        {"IdealThreadCount", [] { return (double)RV_UI_GetIdealThreadCount(); }, 32, 32},
    };
    return rows;
}
#undef ROW

void expectLuminance(float r, float g, float b)
{
    float lr = -1, lg = -1, lb = -1;
    RV_UI_GetLuminanzConvRGB(&lr, &lg, &lb);
    EXPECT_FLOAT_EQ(lr, r);
    EXPECT_FLOAT_EQ(lg, g);
    EXPECT_FLOAT_EQ(lb, b);
}

class Settings : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Read before the reset, because the reset puts the count to 32, as the table expects, and
        // the value in force until then would be lost.
        m_threads = RV_UI_GetIdealThreadCount();
        RV_TestResetSettings();
    }
    void TearDown() override
    {
        // The start-up values go on top of the reset, so later tests find the state after start-up
        // and not the bare defaults. The thread count comes last, or the reset would overwrite it.
        RV_TestResetSettings();
        RV_SetSettingsStartValues();
        RV_UI_SetIdealThreadCount(m_threads);
    }

private:
    int m_threads = 1;
};
}  // namespace

TEST_F(Settings, StaticAndStartValues)
{
    for (const SettingRow& row : settingRows())
        EXPECT_EQ(row.get(), row.before) << row.name << " before start-up";
    // The weights add up to 1 in both states. After start-up green carries the rounding remainder:
    // 0.3333 + 0.3334 + 0.3333.
    expectLuminance(0.2125f, 0.7154f, 0.0721f);

    RV_SetSettingsStartValues();
    for (const SettingRow& row : settingRows())
        EXPECT_EQ(row.get(), row.after) << row.name << " after start-up";
    expectLuminance(0.3333f, 0.3334f, 0.3333f);
}

TEST_F(Settings, SettersClampWhereTheRangeMatters)
{
    struct Case
    {
        const char* what;
        std::function<void()> set;
        std::function<double()> get;
        double expected;
    };
    // Rows probe both sides of a limit: compression -1 gives 0, 9 gives 5 and 3 is kept. The edge
    // slider maps 1 to 1.0 - 0.7 = 0.3 and 0 to 1, and its raw value can be read back. The
    // megapixel row divides the limit by 12 and by a million, about 89.48 here. The resolution
    // rows give 1000 / 4000 = 0.25, and 1 for a source size of 0, where there is nothing to divide
    // by.
    const std::vector<Case> cases = {
        {"ideal threads 0", [] { RV_UI_SetIdealThreadCount(0); }, [] { return (double)RV_UI_GetIdealThreadCount(); }, 1},
        {"ideal threads -5", [] { RV_UI_SetIdealThreadCount(-5); }, [] { return (double)RV_UI_GetIdealThreadCount(); }, 1},
        {"ideal threads 12", [] { RV_UI_SetIdealThreadCount(12); }, [] { return (double)RV_UI_GetIdealThreadCount(); }, 12},
        {"preview size 0.05", [] { RV_UI_SetPreviewSize(0.05f); }, [] { return (double)RV_UI_GetPreviewSize(); }, 0.1f},
        {"preview size 3", [] { RV_UI_SetPreviewSize(3.0f); }, [] { return (double)RV_UI_GetPreviewSize(); }, 3.0f},
        {"scaling factor -1", [] { RV_UI_SetPreviewScalingFactor(-1.0f); }, [] { return (double)RV_UI_GetPreviewScalingFactor(); }, 0},
        {"scaling factor 1.5", [] { RV_UI_SetPreviewScalingFactor(1.5f); }, [] { return (double)RV_UI_GetPreviewScalingFactor(); }, 1},
        {"scaling factor 0.25", [] { RV_UI_SetPreviewScalingFactor(0.25f); }, [] { return (double)RV_UI_GetPreviewScalingFactor(); }, 0.25f},
        {"gamma 0", [] { RV_UI_SetHDRGammaValue(0.0f); }, [] { return (double)RV_UI_GetHDRGammaValue(); }, 0.01f},
        {"gamma 12", [] { RV_UI_SetHDRGammaValue(12.0f); }, [] { return (double)RV_UI_GetHDRGammaValue(); }, 9.99f},
        {"compression -1", [] { RV_UI_SetCompressionLevel(-1); }, [] { return (double)RV_UI_GetCompressionLevel(); }, 0},
        {"compression 9", [] { RV_UI_SetCompressionLevel(9); }, [] { return (double)RV_UI_GetCompressionLevel(); }, 5},
        {"compression 3", [] { RV_UI_SetCompressionLevel(3); }, [] { return (double)RV_UI_GetCompressionLevel(); }, 3},
        {"tm3d -4", [] { EXPECT_EQ(RV_UI_SetTM3dIterations(-4), 0); }, [] { return (double)RV_UI_GetTM3dIterations(); }, 0},
        {"tm3d 7", [] { EXPECT_EQ(RV_UI_SetTM3dIterations(7), 7); }, [] { return (double)RV_UI_GetTM3dIterations(); }, 7},
        {"integral -2", [] { RV_UI_SetIntegralHDRMultiplier(-2.0f); }, [] { return (double)RV_UI_GetIntegralHDRMultiplier(); }, 0},
        {"integral 40", [] { RV_UI_SetIntegralHDRMultiplier(40.0f); }, [] { return (double)RV_UI_GetIntegralHDRMultiplier(); }, 31},
        {"edge slider 1", [] { RV_UI_SetTMEdgeProtectExponentBySliderValue(1.0f); }, [] { return (double)RV_UI_GetTMEdgeProtectExponent(); }, 1.0f - 0.7f},
        {"edge slider 1 kept", [] { RV_UI_SetTMEdgeProtectExponentBySliderValue(1.0f); }, [] { return (double)RV_UI_GetTMEdgeProtectExponentSlider(); }, 1},
        {"edge slider 0", [] { RV_UI_SetTMEdgeProtectExponentBySliderValue(0.0f); }, [] { return (double)RV_UI_GetTMEdgeProtectExponent(); }, 1},
        {"mem index 4 ignored", [] { RV_UI_SetMaxMemAllocSize(4, 5.0); }, [] { return RV_UI_GetMaxMemAllocSize(4); }, 0},
        {"mem index -1 ignored", [] { RV_UI_SetMaxMemAllocSize(-1, 5.0); }, [] { return RV_UI_GetMaxMemAllocSize(-1); }, 0},
        {"megapixels", [] { RV_UI_SetMaxMemAllocSize(1, 1073741824.0); }, [] { return RV_UI_GetMegapixelMaxMemAllocSize(1); }, 1073741824.0 / 12 / 1000000},
        {"scaling from resolution", [] {}, [] { return (double)RV_UI_GetPreviewScalingFactorFromResolution(4000, 3000, 1000, 750); }, 0.25f},
        {"scaling from empty resolution", [] {}, [] { return (double)RV_UI_GetPreviewScalingFactorFromResolution(0, 0, 10, 10); }, 1},
    };
    for (const Case& c : cases)
    {
        c.set();
        // Compared as floats within 4 units in the last place, since a result such as 1.0f - 0.7f
        // may be rounded differently inside the engine.
        EXPECT_FLOAT_EQ((float)c.get(), (float)c.expected) << c.what;
    }
}

TEST_F(Settings, CalcModeFallsBackToTheProcessorPath)
{
    struct Case
    {
        double limit2, limit3;
        int request;
        int expected;
    };
    // A request steps down to the next mode whose limit is above 0 and ends at 1, which needs
    // none. So {5, 0, 3} gives 2, while {0, 5, 2} gives 1: a request is not moved up to mode 3.
    const Case cases[] = {
        {0, 0, 1, 1}, {0, 0, 2, 1}, {0, 0, 3, 1}, {5, 0, 3, 2},
        {5, 0, 2, 2}, {0, 5, 3, 3}, {0, 5, 2, 1},
    };
    for (const Case& c : cases)
    {
        RV_UI_SetMaxMemAllocSize(2, c.limit2);
        RV_UI_SetMaxMemAllocSize(3, c.limit3);
        RV_UI_SetCalcMode(c.request);
        EXPECT_EQ(RV_UI_GetCalcMode(), c.expected)
            << "mode " << c.request << " limits " << c.limit2 << "/" << c.limit3;
        RV_UI_SetCalcMode(7);
        RV_UI_SetCalcMode(0);
        EXPECT_EQ(RV_UI_GetCalcMode(), c.expected) << "other values change nothing";
    }
}

TEST_F(Settings, CalcImageSizeHalvesAndTracksTheMode)
{
    struct Case
    {
        unsigned int w, h;
        unsigned int ew, eh;
        int mode;  // 0: the mode is left as it was
    };
    // Both sides are halved together until the longer one is below 16384, and the mode records the
    // divisor: 40000 becomes 20000, then 10000, with mode 4. A side of 16383 stays whole with mode
    // 1. The small and the empty image keep their size and leave the mode untouched.
    const Case cases[] = {
        {20000, 10000, 10000, 5000, 2},
        {40000, 40000, 10000, 10000, 4},
        {16384, 100, 8192, 50, 2},
        {16383, 16383, 16383, 16383, 1},
        {30000, 30000, 15000, 15000, 2},
        {400, 300, 400, 300, 0},
        {0, 0, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        // No case expects 77 from the calculation, so finding it afterwards shows that the mode
        // was left alone.
        RV_UI_SetImageSizeMode(77);
        unsigned int w = 0, h = 0;
        RV_UI_CalcImageSize(c.w, c.h, &w, &h);
        EXPECT_EQ(w, c.ew) << c.w << "x" << c.h;
        EXPECT_EQ(h, c.eh) << c.w << "x" << c.h;
        EXPECT_EQ(RV_UI_GetImageSizeMode(), c.mode ? c.mode : 77) << c.w << "x" << c.h;

        // Set again so that the signed form has to write the mode itself and cannot pass on the
        // unsigned call's result.
        RV_UI_SetImageSizeMode(77);
        int sw = 0, sh = 0;
        RV_UI_CalcImageSizeSigned((int)c.w, (int)c.h, &sw, &sh);
        EXPECT_EQ((unsigned int)sw, c.ew);
        EXPECT_EQ((unsigned int)sh, c.eh);
        EXPECT_EQ(RV_UI_GetImageSizeMode(), c.mode ? c.mode : 77);
    }
    RV_UI_CalcImageSize(20000, 10000, nullptr, nullptr);  // null outputs are skipped
    // The last case of the loop left 77 behind, so the 2 comes from this call: the mode is updated
    // even without outputs.
    EXPECT_EQ(RV_UI_GetImageSizeMode(), 2);
}

TEST_F(Settings, ColoursDeriveTheirShades)
{
    // The index picks a shade, worked out per channel: 1 is the stored colour, 0 is half, 2 is one
    // and a half times and 3 is triple, capped at 255. For 0x8F = 143 that gives 71 = 0x47, 214 =
    // 0xD6 and 429, capped to 0xFF. Index -1 gives the stored colour.
    EXPECT_EQ(RV_UI_GetLineColor(3), 0xFFFFFFu);
    EXPECT_EQ(RV_UI_GetLineColor(0), 0x474747u);
    EXPECT_EQ(RV_UI_GetLineColor(2), 0xD6D6D6u);
    EXPECT_EQ(RV_UI_GetLineColor(-1), 0x8F8F8Fu);
    EXPECT_EQ(RV_UI_GetFillColor(3), 0x9F9F9Fu);  // no triple shade for fill and border
    EXPECT_EQ(RV_UI_GetBorderColor(3), 0x3F3F3Fu);
    EXPECT_EQ(RV_UI_GetBorderColor(0), 0x1F1F1Fu);
    EXPECT_EQ(RV_UI_GetFillColor(2), 0xEEEEEEu);

    RV_UI_SetLineColor(0x10C0FFu);  // channels saturate independently
    EXPECT_EQ(RV_UI_GetLineColor(3), 0x30FFFFu);
    EXPECT_EQ(RV_UI_GetLineColor(2), 0x18FFFFu);

    EXPECT_EQ(RV_UI_GetSliderIsChangedColor(), 0xC06A29u);  // (192, 106, 41)
    // The slider colour follows the background: taking the background channels from 46 to 0 lowers
    // it by 14, 13 and 13 without a setter call of its own.
    RV_UI_SetBackgroundColor(0x000000u);
    EXPECT_EQ(RV_UI_GetSliderIsChangedColor(), (178u << 16) | (93u << 8) | 28u);
}

TEST_F(Settings, LuminanceWeights)
{
    // Weights are divided by their sum, here 8. A sum of 0 has to skip the division, or the
    // weights would become NaN.
    RV_UI_SetLuminanzConvRGB(2, 2, 4);
    expectLuminance(0.25f, 0.25f, 0.5f);
    RV_UI_SetLuminanzConvRGB(0, 0, 0);
    expectLuminance(0, 0, 0);
    RV_UI_SetLuminanzConvRGB(-1, 0.5f, 0);  // sum not above 0: stored as given
    expectLuminance(-1, 0.5f, 0);

    RV_UI_SetLuminanzConv(3);
    expectLuminance(0.299f, 0.587f, 0.114f);
    RV_UI_SetLuminanzConv(9);  // unknown preset: unchanged
    expectLuminance(0.299f, 0.587f, 0.114f);

    float r = -1, g = -1, b = -1;
    // Reads a preset without selecting it. This one has 0.3333 three times, unlike the start-up
    // weights with 0.3334 for green.
    RV_UI_GetLuminanzConvFromType(1, &r, &g, &b);
    EXPECT_FLOAT_EQ(r, 0.3333f);
    EXPECT_FLOAT_EQ(g, 0.3333f);
    EXPECT_FLOAT_EQ(b, 0.3333f);
    RV_UI_GetLuminanzConvFromType(2, &r, nullptr, &b);
    EXPECT_FLOAT_EQ(r, 0.2125f);
    EXPECT_FLOAT_EQ(b, 0.0721f);
    r = g = b = -1;
    RV_UI_GetLuminanzConvFromType(0, &r, &g, &b);
    EXPECT_EQ(r, -1.0f);
    expectLuminance(0.299f, 0.587f, 0.114f);  // the lookup leaves the weights alone
    RV_UI_GetLuminanzConvRGB(nullptr, nullptr, nullptr);
}
