/*
 * Keeps the engine's process-wide settings as separate atomics and hands them out through setter
 * and getter pairs. Two macros generate the storage and the plain pairs, while settings with a
 * clamp, a fallback or a derived value have hand-written functions that keep their rule at the
 * moment of storing, so getters need no checks. Each stored value also registers a function during
 * static initialisation that puts its static value back, and the test hook runs that list. Some
 * setters read other settings, so order matters: memory limits must be stored before the
 * calculation mode that depends on them. The start values are applied through the same setters and
 * differ in places from the static ones.
 */
#include "engine/core/RV_settings.h"
#include "engine/core/RV_diagnostics.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <vector>

namespace
{
// Every setting registers how to return to its static value (test hook).
using ResetFunc = void (*)();
// The list is a function-local static, so it is constructed on first use and is ready for the
// first registrar, whatever order the namespace-scope objects are initialised in.
std::vector<ResetFunc>& resetList()
{
    static std::vector<ResetFunc> list;
    return list;
}
// The object holds no data; constructing it at namespace scope is what adds the reset function to
// the list.
struct ResetRegistrar
{
    explicit ResetRegistrar(ResetFunc f) { resetList().push_back(f); }
};
}  // namespace

// One atomic with its static value, registered for the reset.
#define RV_SETTING_VALUE(Type, Name, Static)                                   \
    namespace                                                                  \
    {                                                                          \
    std::atomic<Type> s_##Name{Static};                                        \
    const ResetRegistrar s_reset##Name([] { s_##Name.store(Static); });        \
    }

// A plain setting: the value, a storing setter and a returning getter.
// Settings with rules are written out below.
#define RV_PLAIN_SETTING(Type, Name, Static)                    \
    RV_SETTING_VALUE(Type, Name, Static)                        \
    void RV_UI_Set##Name(Type value) { s_##Name.store(value); } \
    Type RV_UI_Get##Name() { return s_##Name.load(); }

// The reset functions store straight into the atomics and bypass the setters, so no clamp,
// fallback or diagnostic output takes part. A new setting is covered as soon as it is defined with
// RV_SETTING_VALUE.
void RV_TestResetSettings()
{
    for (ResetFunc f : resetList())
        f();
}

// Calculation, threads and memory ------------------------------------------

RV_PLAIN_SETTING(int, CalcForceMode, 0)
RV_PLAIN_SETTING(unsigned int, UseMultithreadingMode, 0)
RV_PLAIN_SETTING(unsigned int, WideLanesMode, 1)
RV_PLAIN_SETTING(int, PixelPerKernelPack, 8192)
RV_PLAIN_SETTING(unsigned int, IsCalculatingMode, 0)
RV_PLAIN_SETTING(unsigned int, IsCalculatingCancelRequest, 0)
RV_PLAIN_SETTING(unsigned int, IsBatchMode, 0)
RV_PLAIN_SETTING(unsigned int, ShowExexcuteKernelOutput, 1)

namespace
{
// The static value 0 means no mode has been chosen yet: RV_UI_SetCalcMode stores only 1, 2 or 3,
// so 0 does not come back except through the test reset.
RV_SETTING_VALUE(int, CalcMode, 0)
std::atomic<double> s_MaxMemAllocSize[4] = {{0.0}, {0.0}, {0.0}, {0.0}};
// RV_SETTING_VALUE handles a single atomic, so the array registers its own reset. The lambda must
// stay free of captures to convert to ResetFunc.
const ResetRegistrar s_resetMaxMemAllocSize([] {
    for (auto& limit : s_MaxMemAllocSize)
        limit.store(0.0);
});
RV_SETTING_VALUE(int, IdealThreadCount, 32)

bool validMemIndex(int index)
{
    return index >= 0 && index < 4;
}
}  // namespace

// Falls back to the highest lower mode that has a memory limit. With limit 2 at 1e9 and limit 3 at
// 0, a request for mode 3 stores 2; with both at 0 it stores 1. The limits are read only during
// this call, so changing one later does not alter the stored mode. Callers that need the mode
// actually in force must read it back.
void RV_UI_SetCalcMode(int mode)
{
    switch (mode)
    {
    case 1:
        s_CalcMode.store(1);
        break;
    case 2:
        s_CalcMode.store(RV_UI_GetMaxMemAllocSize(2) > 0.0 ? 2 : 1);
        break;
    case 3:
        if (RV_UI_GetMaxMemAllocSize(3) > 0.0)
            s_CalcMode.store(3);
        else
            s_CalcMode.store(RV_UI_GetMaxMemAllocSize(2) > 0.0 ? 2 : 1);
        break;
    default:
        break;
    }
}

int RV_UI_GetCalcMode()
{
    return s_CalcMode.load();
}

void RV_UI_SetMaxMemAllocSize(int index, double bytes)
{
    if (validMemIndex(index))
        s_MaxMemAllocSize[index].store(bytes);
}

double RV_UI_GetMaxMemAllocSize(int index)
{
    return validMemIndex(index) ? s_MaxMemAllocSize[index].load() : 0.0;
}

double RV_UI_GetMegapixelMaxMemAllocSize(int index)
{
    // A limit of 1.2e9 bytes gives 100 megapixels. An index outside 0..3 gives 0 because the
    // getter it calls does.
    return RV_UI_GetMaxMemAllocSize(index) / 12.0 / 1000000.0;
}

void RV_UI_SetIdealThreadCount(int count)
{
    // Zero and negative counts become 1, so a pass is never told to use no stripes.
    s_IdealThreadCount.store(count < 1 ? 1 : count);
}

int RV_UI_GetIdealThreadCount()
{
    return s_IdealThreadCount.load();
}

// Quality and kernels -------------------------------------------------------

RV_PLAIN_SETTING(int, Loopstep, 1)
RV_PLAIN_SETTING(float, CalculationQuality, 0.5f)
RV_PLAIN_SETTING(float, KernelExponent, 1.0f)
RV_PLAIN_SETTING(float, KernelSampleRate, 0.5f)
RV_PLAIN_SETTING(int, BlurMode, 0)
RV_PLAIN_SETTING(float, ActualRadiusSize, 1.0f)
RV_PLAIN_SETTING(unsigned int, RadiusDisplayMode, 0)

// Preview, image size and display -------------------------------------------

RV_PLAIN_SETTING(int, PreviewScaleMode, 0)
RV_PLAIN_SETTING(int, ImageSizeMode, 1)
RV_PLAIN_SETTING(int, DisplayQualityMode, 0)
RV_PLAIN_SETTING(int, LimitPixelMode, 0)
RV_PLAIN_SETTING(unsigned int, ShowPreviewGenerationMode, 0)
RV_PLAIN_SETTING(float, PreviewGenerationProgress, 0.0f)
RV_PLAIN_SETTING(unsigned int, DisplayGammaHDRMode, 0)
RV_PLAIN_SETTING(unsigned int, HeatmapMode, 0)

namespace
{
RV_SETTING_VALUE(float, PreviewSize, 1.0f)
RV_SETTING_VALUE(float, PreviewScalingFactor, 1.0f)

// The halving rule shared by the unsigned and the signed form.
template <class T>
void calcImageSize(T width, T height, T* outWidth, T* outHeight)
{
    // Tracking is decided from the size passed in, before any halving, so an image that shrinks
    // below 500 on one side is still tracked to the end.
    const bool track = width >= 500 || height >= 500;
    int mode = track ? 1 : RV_UI_GetImageSizeMode();
    // The product is taken in double because it could overflow the integer type. For example,
    // 40000 x 30000 becomes 20000 x 15000, then 10000 x 7500, and the mode goes 1, 2, 4. Integer
    // division drops the remainder, so 20001 becomes 10000.
    while (width > 16383 || height > 16383 || (double)width * (double)height > 536870911.0)
    {
        width /= 2;
        height /= 2;
        if (track)
            mode *= 2;
    }
    // The mode is stored once, after the loop, so other threads do not see the intermediate
    // factors. A tracked image that needs no halving still stores 1, replacing the factor left by
    // an earlier image.
    if (track)
        RV_UI_SetImageSizeMode(mode);
    if (outWidth)
        *outWidth = width;
    if (outHeight)
        *outHeight = height;
}
}  // namespace

void RV_UI_SetPreviewSize(float size)
{
    s_PreviewSize.store(size < 0.1f ? 0.1f : size);
}

float RV_UI_GetPreviewSize()
{
    return s_PreviewSize.load();
}

// The self-comparison is false only for NaN. It has to come before std::clamp, which would pass a
// NaN through because both of its comparisons fail.
void RV_UI_SetPreviewScalingFactor(float factor)
{
    // A value that is not a number keeps the factor in force.
    if (factor == factor)
        s_PreviewScalingFactor.store(std::clamp(factor, 0.0f, 1.0f));
}

float RV_UI_GetPreviewScalingFactor()
{
    return s_PreviewScalingFactor.load();
}

float RV_UI_GetPreviewScalingFactorFromResolution(int width, int height, int previewWidth,
                                                  int previewHeight)
{
    const float full = (float)std::max(width, height);
    // Written as a negated comparison so that zero and negative sizes both leave before the
    // division. A 6000 x 4000 image with a 1500 x 1000 preview gives 0.25. The result is only
    // returned; it is neither clamped nor stored as the scaling factor.
    if (!(full > 0.0f))
        return 1.0f;
    return (float)std::max(previewWidth, previewHeight) / full;
}

void RV_UI_CalcImageSize(unsigned int width, unsigned int height, unsigned int* outWidth,
                         unsigned int* outHeight)
{
    calcImageSize(width, height, outWidth, outHeight);
}

void RV_UI_CalcImageSizeSigned(int width, int height, int* outWidth, int* outHeight)
{
    calcImageSize(width, height, outWidth, outHeight);
}

// HDR merge, alignment and de-ghosting ---------------------------------------

RV_PLAIN_SETTING(int, HDRNormalizeMode, 0)
RV_PLAIN_SETTING(int, HDRRecordedWeightsMode, 1)
RV_PLAIN_SETTING(unsigned int, LoadedIsHDRMode, 1)
RV_PLAIN_SETTING(unsigned int, IsHDRLuminanceBalanceNeeded, 0)
RV_PLAIN_SETTING(int, IntegralHDRFusionMetric, 0)
RV_PLAIN_SETTING(unsigned int, DeGhostLocalMode, 0)
RV_PLAIN_SETTING(float, LatitudeOptimizeExponent, 1.7f)
RV_PLAIN_SETTING(unsigned int, AlignMeshSmooth, 1)
RV_PLAIN_SETTING(int, AlignMultiPassMode, 0)
RV_PLAIN_SETTING(unsigned int, SuppressAutoSyntheticsMode, 0)
RV_PLAIN_SETTING(unsigned int, RawDevOnLoadMode, 0)
RV_PLAIN_SETTING(unsigned int, PainterPanoramaMode, 0)
RV_PLAIN_SETTING(int, BrushTypeMode, 0)

namespace
{
RV_SETTING_VALUE(float, HDRGammaValue, 1.0f)
RV_SETTING_VALUE(float, IntegralHDRMultiplier, 1.0f)
RV_SETTING_VALUE(int, DeGhostLocalMethod, 0)
}  // namespace

void RV_UI_SetHDRGammaValue(float gamma)
{
    // The lower bound keeps the stored gamma above zero, so its reciprocal stays finite; a request
    // for 0 stores 0.01.
    s_HDRGammaValue.store(std::clamp(gamma, 0.01f, 9.99f));
}

float RV_UI_GetHDRGammaValue()
{
    return s_HDRGammaValue.load();
}

void RV_UI_SetIntegralHDRMultiplier(float value)
{
    s_IntegralHDRMultiplier.store(std::clamp(value, 0.0f, 31.0f));
}

float RV_UI_GetIntegralHDRMultiplier()
{
    return s_IntegralHDRMultiplier.load();
}

void RV_UI_SetDeGhostLocalMethod(int method)
{
    // The method is stored as given, without a range check, and the diagnostic is sent on each
    // call, even when the value has not changed.
    s_DeGhostLocalMethod.store(method);
    RV_Diag(RV_DIAG_INFO, "DeGhostLocalMethod: %d\n", method);
}

int RV_UI_GetDeGhostLocalMethod()
{
    return s_DeGhostLocalMethod.load();
}

// Tone mapping, post-processing and animation --------------------------------

RV_PLAIN_SETTING(unsigned int, PanoramaMode, 0)
RV_PLAIN_SETTING(unsigned int, TonemappingMultipleMode, 0)
RV_PLAIN_SETTING(float, TMEdgeProtectExponent, 1.0f)
RV_PLAIN_SETTING(int, AdaptiveLumPerPixelMode, 0)
RV_PLAIN_SETTING(unsigned int, FilmTypeAfterPPMode, 0)
RV_PLAIN_SETTING(unsigned int, PPStencilCopyMode, 0)
RV_PLAIN_SETTING(unsigned int, PPSelectiveCalcMode, 0)
RV_PLAIN_SETTING(unsigned int, PPFinishedMode, 0)
RV_PLAIN_SETTING(unsigned int, POIAllowMode, 0)
RV_PLAIN_SETTING(unsigned int, AnimMode, 0)
RV_PLAIN_SETTING(float, AnimModeFrameTime, 0.0f)
RV_PLAIN_SETTING(float, AnimCount, 0.0f)
RV_PLAIN_SETTING(unsigned int, KeyPressedMode, 0)
RV_PLAIN_SETTING(unsigned int, ShowNoiseAreaMode, 0)
RV_PLAIN_SETTING(unsigned int, ShowSmartNoiseTextMode, 0)

namespace
{
RV_SETTING_VALUE(int, TM3dIterations, 0)
RV_SETTING_VALUE(float, TMEdgeProtectExponentSlider, 0.0f)
}  // namespace

// Returns the value really stored, so a caller passing -3 learns that 0 is in force without a
// second call.
int RV_UI_SetTM3dIterations(int iterations)
{
    const int n = std::max(iterations, 0);
    s_TM3dIterations.store(n);
    return n;
}

int RV_UI_GetTM3dIterations()
{
    return s_TM3dIterations.load();
}

// Stores the slider position alone. The exponent follows only through
// RV_UI_SetTMEdgeProtectExponentBySliderValue, and setting the exponent directly does not move the
// slider.
void RV_UI_SetTMEdgeProtectExponentSliderValue(float slider)
{
    s_TMEdgeProtectExponentSlider.store(slider);
}

float RV_UI_GetTMEdgeProtectExponentSlider()
{
    return s_TMEdgeProtectExponentSlider.load();
}

void RV_UI_SetTMEdgeProtectExponentBySliderValue(float s)
{
    RV_UI_SetTMEdgeProtectExponentSliderValue(s);
    // Slider 0 gives exponent 1.0, 0.5 gives about 0.47 and 1 gives 0.3. The power 0.4 makes the
    // exponent fall fastest near 0: slider 0.1 already gives about 0.72. s must not be negative,
    // since std::pow yields NaN for a negative base with a fractional power.
    RV_UI_SetTMEdgeProtectExponent(1.0f - 0.7f * std::pow(s, 0.4f));
}

// Files and history -----------------------------------------------------------

RV_PLAIN_SETTING(int, BufferCompressionMode, 0)
RV_PLAIN_SETTING(unsigned int, AskForSaveProjectMode, 0)
RV_PLAIN_SETTING(unsigned int, SaveTimeLineMode, 0)
RV_PLAIN_SETTING(unsigned int, CreateHistoryMode, 1)

namespace
{
RV_SETTING_VALUE(int, CompressionLevel, 0)
}  // namespace

void RV_UI_SetCompressionLevel(int level)
{
    // Out-of-range levels move to the nearest end, so 9 stores 5 and -1 stores 0.
    s_CompressionLevel.store(std::clamp(level, 0, 5));
}

int RV_UI_GetCompressionLevel()
{
    return s_CompressionLevel.load();
}

// Colours of the user interface -------------------------------------------------

RV_PLAIN_SETTING(unsigned int, BackgroundColor, 0x2E2E2Eu)
RV_PLAIN_SETTING(unsigned int, HighlightColor, 0xFFFFFFu)
RV_PLAIN_SETTING(float, HighlightOpacity, 0.0f)

namespace
{
const unsigned int kSliderIsChangedColor = 0xFF8528u;
RV_SETTING_VALUE(unsigned int, LineColor, 0x8F8F8Fu)
RV_SETTING_VALUE(unsigned int, FillColor, 0x9F9F9Fu)
RV_SETTING_VALUE(unsigned int, BorderColor, 0x3F3F3Fu)

// Applies `channel` to red, green and blue of a 0xRRGGBB colour.
template <class F>
unsigned int perChannel(unsigned int color, F channel)
{
    unsigned int result = 0;
    // shift must be signed, because the loop ends when it reaches -8. Masking before and after the
    // call keeps a channel's result out of its neighbours, and bits above the red channel are
    // dropped.
    for (int shift = 16; shift >= 0; shift -= 8)
        result |= (channel((color >> shift) & 0xFFu) & 0xFFu) << shift;
    return result;
}

// Modes 0 (half) and 2 (150 %) for every colour; mode 3 (triple) only when
// `withTriple` (the line colour).
unsigned int shadeColor(unsigned int color, int mode, bool withTriple)
{
    switch (mode)
    {
    case 0:
        return perChannel(color, [](unsigned int c) { return c / 2; });
    case 2:
        // Multiplying before dividing keeps the integer arithmetic exact up to the final
        // truncation: 0x9F is 159, 159 * 150 / 100 is 238, or 0xEE. Without the cap, a bright
        // channel would pass 255 and lose its high bits in the mask.
        return perChannel(color, [](unsigned int c) { return std::min(255u, c * 150 / 100); });
    case 3:
        // The static line colour 0x8F8F8F triples to 429 per channel and is capped to white. Fill
        // and border colours pass false and come back unchanged.
        if (withTriple)
            return perChannel(color, [](unsigned int c) { return std::min(255u, 3 * c); });
        return color;
    default:
        return color;
    }
}
}  // namespace

unsigned int RV_UI_GetSliderIsChangedColor()
{
    // Reading the background once makes all three channels blend with the same colour, even if
    // another thread changes it meanwhile.
    const unsigned int background = RV_UI_GetBackgroundColor();
    unsigned int result = 0;
    for (int shift = 16; shift >= 0; shift -= 8)
    {
        const unsigned int s = (kSliderIsChangedColor >> shift) & 0xFFu;
        const unsigned int b = (background >> shift) & 0xFFu;
        // The weights add up to 100, so a channel cannot exceed 255. With background 0x2E2E2E, red
        // is (255 * 70 + 46 * 30) / 100 = 192, green 106 and blue 41, which gives 0xC06A29.
        result |= (((s * 70 + b * 30) / 100) & 0xFFu) << shift;
    }
    return result;
}

void RV_UI_SetLineColor(unsigned int color)
{
    s_LineColor.store(color);
}

unsigned int RV_UI_GetLineColor(int mode)
{
    // The stored colour stays the base one; shading is worked out on each read, so asking for one
    // mode never affects another.
    return shadeColor(s_LineColor.load(), mode, true);
}

void RV_UI_SetFillColor(unsigned int color)
{
    s_FillColor.store(color);
}

unsigned int RV_UI_GetFillColor(int mode)
{
    return shadeColor(s_FillColor.load(), mode, false);
}

void RV_UI_SetBorderColor(unsigned int color)
{
    s_BorderColor.store(color);
}

unsigned int RV_UI_GetBorderColor(int mode)
{
    return shadeColor(s_BorderColor.load(), mode, false);
}

// Luminance weights -------------------------------------------------------------

namespace
{
RV_SETTING_VALUE(float, LumR, 0.2125f)
RV_SETTING_VALUE(float, LumG, 0.7154f)
RV_SETTING_VALUE(float, LumB, 0.0721f)

void storeLuminance(float red, float green, float blue)
{
    // These are three separate stores, so a reader gets a matching triple only if its reads do not
    // overlap this call.
    s_LumR.store(red);
    s_LumG.store(green);
    s_LumB.store(blue);
}
}  // namespace

void RV_UI_SetLuminanzConv(int preset)
{
    switch (preset)
    {
    case 1:
        // Green takes the extra 0.0001 so that the three weights add up to 1.
        storeLuminance(0.3333f, 0.3334f, 0.3333f);
        break;
    case 2:
        storeLuminance(0.2125f, 0.7154f, 0.0721f);
        break;
    case 3:
        storeLuminance(0.299f, 0.587f, 0.114f);
        break;
    default:
        break;
    }
}

void RV_UI_GetLuminanzConvFromType(int preset, float* red, float* green, float* blue)
{
    float r, g, b;
    switch (preset)
    {
    case 1:
        // Green is reported as 0.3333 here, while RV_UI_SetLuminanzConv stores 0.3334, so an exact
        // comparison with the current weights does not match for preset 1.
        r = g = b = 0.3333f;
        break;
    case 2:
        r = 0.2125f, g = 0.7154f, b = 0.0721f;
        break;
    case 3:
        r = 0.299f, g = 0.587f, b = 0.114f;
        break;
    default:
        // Leaves before any output is written, so the caller's variables keep their contents for
        // an unknown preset.
        return;
    }
    if (red)
        *red = r;
    if (green)
        *green = g;
    if (blue)
        *blue = b;
}

void RV_UI_SetLuminanzConvRGB(float red, float green, float blue)
{
    const float sum = red + green + blue;
    // Scaling makes the weights add up to 1: 2, 1, 1 is stored as 0.5, 0.25, 0.25. The test avoids
    // a division by zero and keeps a negative sum from flipping the signs.
    if (sum > 0.0f)
        storeLuminance(red / sum, green / sum, blue / sum);
    else
        storeLuminance(red, green, blue);
}

void RV_UI_GetLuminanzConvRGB(float* red, float* green, float* blue)
{
    if (red)
        *red = s_LumR.load();
    if (green)
        *green = s_LumG.load();
    if (blue)
        *blue = s_LumB.load();
}

// Start values ------------------------------------------------------------------

void RV_SetSettingsStartValues()
{
    // Settings missing from this list, such as the calculation mode, the memory limits, the
    // preview scaling factor and the line, fill and border colours, keep whatever they hold, so a
    // second call is not a full reset.
    RV_UI_SetPreviewSize(1.0f);
    RV_UI_SetPreviewScaleMode(0);
    // Replaces the static weights 0.2125, 0.7154, 0.0721 with the nearly equal ones of preset 1.
    RV_UI_SetLuminanzConv(1);
    RV_UI_SetBlurMode(1);
    RV_UI_SetKernelExponent(4.0f);
    RV_UI_SetLatitudeOptimizeExponent(1.7f);
    RV_UI_SetCalculationQuality(0.5f);
    RV_UI_SetLoopstep(1);
    RV_UI_SetShowExexcuteKernelOutput(1);
    RV_UI_SetAlignMeshSmooth(1);
    RV_UI_SetDisplayQualityMode(0);
    RV_UI_SetLimitPixelMode(0);
    RV_UI_SetHeatmapMode(0);
    RV_UI_SetKernelSampleRate(0.65f);
    RV_UI_SetPanoramaMode(0);
    RV_UI_SetRadiusDisplayMode(0);
    RV_UI_SetDeGhostLocalMode(1);
    RV_UI_SetTM3dIterations(0);
    RV_UI_SetHDRNormalizeMode(0);
    RV_UI_SetHDRRecordedWeightsMode(1);
    RV_UI_SetHDRGammaValue(2.2f);
    RV_UI_SetCompressionLevel(1);
    RV_UI_SetRawDevOnLoadMode(1);
    RV_UI_SetAskForSaveProjectMode(1);
    RV_UI_SetBufferCompressionMode(1);
    RV_UI_SetUseMultithreadingMode(1);
    RV_UI_SetSuppressAutoSyntheticsMode(0);
    RV_UI_SetFilmTypeAfterPPMode(1);
    RV_UI_SetAnimMode(0);
    RV_UI_SetDisplayGammaHDRMode(0);
    RV_UI_SetBackgroundColor(0x2E2E2Eu);
    RV_UI_SetHighlightColor(0xFFFFFFu);
    RV_UI_SetHighlightOpacity(0.0f);
    RV_UI_SetTonemappingMultipleMode(0);
    RV_UI_SetIsCalculatingMode(0);
    // This also withdraws a pending cancel request, so the function belongs at start-up and not in
    // the middle of a calculation.
    RV_UI_SetIsCalculatingCancelRequest(0);
    RV_UI_SetIsBatchMode(0);
    RV_UI_SetPPStencilCopyMode(1);
    RV_UI_SetPPSelectiveCalcMode(0);
    RV_UI_SetSaveTimeLineMode(1);
    RV_UI_SetCreateHistoryMode(1);
    RV_UI_SetBrushTypeMode(0);
    RV_UI_SetPainterPanoramaMode(0);
    RV_UI_SetShowNoiseAreaMode(0);
    RV_UI_SetShowSmartNoiseTextMode(0);
    RV_UI_SetShowPreviewGenerationMode(0);
    RV_UI_SetAdaptiveLumPerPixelMode(0);
    // Discards any halving factor left by an earlier image size calculation.
    RV_UI_SetImageSizeMode(1);
    RV_UI_SetLoadedIsHDRMode(0);
}
