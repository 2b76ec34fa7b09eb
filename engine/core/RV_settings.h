// Engine settings: process-wide values behind getter/setter pairs.
//
// Every setting is an atomic inside RV_settings.cpp, so worker threads may
// read it while the GUI thread writes it. The values below in brackets are
// [before RV_UI_Init / after RV_UI_Init]; "=" means RV_UI_Init leaves the
// first value. Flags and modes typed unsigned are 0 for off. Colours are
// 0xRRGGBB. Setters store the value unless a rule is given.
#pragma once

// ---------------------------------------------------------------------------
// Calculation, threads and memory

// Mode 1: processor path. Mode 2 only when MaxMemAllocSize(2) > 0, else 1.
// Mode 3 only when MaxMemAllocSize(3) > 0, else 2 when MaxMemAllocSize(2) > 0,
// else 1. Any other value leaves the mode unchanged. [0 / =]
void RV_UI_SetCalcMode(int mode);
int RV_UI_GetCalcMode();

void RV_UI_SetCalcForceMode(int mode);  // [0 / =]
int RV_UI_GetCalcForceMode();

// Byte limit of calculation mode `index` (0..3; other indexes: the setter does
// nothing, the getter returns 0). [0 / =]
void RV_UI_SetMaxMemAllocSize(int index, double bytes);
double RV_UI_GetMaxMemAllocSize(int index);
// MaxMemAllocSize(index) / 12 / 1000000: megapixels of 12-byte pixels.
double RV_UI_GetMegapixelMaxMemAllocSize(int index);

// Number of stripes per pass. Values below 1 become 1. [32 / the thread count
// given to RV_UI_Init]
void RV_UI_SetIdealThreadCount(int count);
int RV_UI_GetIdealThreadCount();

void RV_UI_SetUseMultithreadingMode(unsigned int flag);  // [0 / 1]
unsigned int RV_UI_GetUseMultithreadingMode();

// The 16-pixel AVX-512 paths of the neighbourhood loops, where the processor
// has AVX-512 (1), or every pixel on its own (0). The bits are the same
// either way; tests compare the two. [1 / =]
void RV_UI_SetWideLanesMode(unsigned int flag);
unsigned int RV_UI_GetWideLanesMode();

void RV_UI_SetPixelPerKernelPack(int pixels);  // [8192 / =]
int RV_UI_GetPixelPerKernelPack();

void RV_UI_SetIsCalculatingMode(unsigned int flag);  // [0 / 0]
unsigned int RV_UI_GetIsCalculatingMode();

// While set, C_AddTask drops new tasks. [0 / 0]
void RV_UI_SetIsCalculatingCancelRequest(unsigned int flag);
unsigned int RV_UI_GetIsCalculatingCancelRequest();

void RV_UI_SetIsBatchMode(unsigned int flag);  // [0 / 0]
unsigned int RV_UI_GetIsBatchMode();

void RV_UI_SetShowExexcuteKernelOutput(unsigned int flag);  // [1 / 1]
unsigned int RV_UI_GetShowExexcuteKernelOutput();

// ---------------------------------------------------------------------------
// Quality and kernels

void RV_UI_SetLoopstep(int loopstep);  // the `loopstep` field of RV_Params [1 / 1]
int RV_UI_GetLoopstep();

void RV_UI_SetCalculationQuality(float quality);  // [0.5 / 0.5]
float RV_UI_GetCalculationQuality();

void RV_UI_SetKernelExponent(float exponent);  // the `kernel_exponent` field [1.0 / 4.0]
float RV_UI_GetKernelExponent();

void RV_UI_SetKernelSampleRate(float rate);  // factor of the loop-step divisor [0.5 / 0.65]
float RV_UI_GetKernelSampleRate();

void RV_UI_SetBlurMode(int mode);  // [0 / 1]
int RV_UI_GetBlurMode();

void RV_UI_SetActualRadiusSize(float size);  // [1.0 / =]
float RV_UI_GetActualRadiusSize();

void RV_UI_SetRadiusDisplayMode(unsigned int flag);  // [0 / 0]
unsigned int RV_UI_GetRadiusDisplayMode();

// ---------------------------------------------------------------------------
// Preview, image size and display

void RV_UI_SetPreviewSize(float size);  // values below 0.1 become 0.1 [1.0 / 1.0]
float RV_UI_GetPreviewSize();

void RV_UI_SetPreviewScaleMode(int mode);  // [0 / 0]
int RV_UI_GetPreviewScaleMode();

void RV_UI_SetPreviewScalingFactor(float factor);  // clamped to 0..1 [1.0 / =]
float RV_UI_GetPreviewScalingFactor();
// max(previewWidth, previewHeight) / max(width, height) in floats; 1 when the
// full size is not positive.
float RV_UI_GetPreviewScalingFactorFromResolution(int width, int height, int previewWidth,
                                                  int previewHeight);

void RV_UI_SetImageSizeMode(int mode);  // [1 / 1]
int RV_UI_GetImageSizeMode();
// Halves width and height while either exceeds 16383 or their product exceeds
// 536870911. When width or height is at least 500, ImageSizeMode becomes 1
// and is doubled with every halving; smaller images leave it alone. Null
// outputs are skipped.
void RV_UI_CalcImageSize(unsigned int width, unsigned int height, unsigned int* outWidth,
                         unsigned int* outHeight);
void RV_UI_CalcImageSizeSigned(int width, int height, int* outWidth, int* outHeight);

void RV_UI_SetDisplayQualityMode(int mode);  // [0 / 0]
int RV_UI_GetDisplayQualityMode();

void RV_UI_SetLimitPixelMode(int mode);  // [0 / 0]
int RV_UI_GetLimitPixelMode();

void RV_UI_SetShowPreviewGenerationMode(unsigned int flag);  // [0 / 0]
unsigned int RV_UI_GetShowPreviewGenerationMode();

void RV_UI_SetPreviewGenerationProgress(float progress);  // [0 / =]
float RV_UI_GetPreviewGenerationProgress();

void RV_UI_SetDisplayGammaHDRMode(unsigned int flag);  // [0 / 0]
unsigned int RV_UI_GetDisplayGammaHDRMode();

void RV_UI_SetHeatmapMode(unsigned int flag);  // [0 / 0]
unsigned int RV_UI_GetHeatmapMode();

// ---------------------------------------------------------------------------
// HDR merge, alignment and de-ghosting

void RV_UI_SetHDRNormalizeMode(int mode);  // [0 / 0]
int RV_UI_GetHDRNormalizeMode();

// 1: the merges move an exposure's weight off pixels it does not record
// (near black, or a channel at the top of its range) to the exposures that
// record them; 0: every pixel counts with its weight map alone.
void RV_UI_SetHDRRecordedWeightsMode(int mode);  // [1 / 1]
int RV_UI_GetHDRRecordedWeightsMode();

void RV_UI_SetHDRGammaValue(float gamma);  // clamped to 0.01..9.99 [1.0 / 2.2]
float RV_UI_GetHDRGammaValue();

void RV_UI_SetLoadedIsHDRMode(unsigned int flag);  // [1 / 0]
unsigned int RV_UI_GetLoadedIsHDRMode();

void RV_UI_SetIsHDRLuminanceBalanceNeeded(unsigned int flag);  // [0 / =]
unsigned int RV_UI_GetIsHDRLuminanceBalanceNeeded();

void RV_UI_SetIntegralHDRMultiplier(float value);  // clamped to 0..31 [1.0 / =]
float RV_UI_GetIntegralHDRMultiplier();

void RV_UI_SetIntegralHDRFusionMetric(int metric);  // [0 / =]
int RV_UI_GetIntegralHDRFusionMetric();

void RV_UI_SetDeGhostLocalMode(unsigned int flag);  // [0 / 1]
unsigned int RV_UI_GetDeGhostLocalMode();

// Also prints "DeGhostLocalMethod: %d\n". [0 / =]
void RV_UI_SetDeGhostLocalMethod(int method);
int RV_UI_GetDeGhostLocalMethod();

void RV_UI_SetLatitudeOptimizeExponent(float exponent);  // [1.7 / 1.7]
float RV_UI_GetLatitudeOptimizeExponent();

void RV_UI_SetAlignMeshSmooth(unsigned int flag);  // [1 / 1]
unsigned int RV_UI_GetAlignMeshSmooth();

void RV_UI_SetAlignMultiPassMode(int mode);  // [0 / =]
int RV_UI_GetAlignMultiPassMode();

void RV_UI_SetSuppressAutoSyntheticsMode(unsigned int flag);  // [0 / 0]
unsigned int RV_UI_GetSuppressAutoSyntheticsMode();

void RV_UI_SetRawDevOnLoadMode(unsigned int flag);  // [0 / 1]
unsigned int RV_UI_GetRawDevOnLoadMode();

void RV_UI_SetPainterPanoramaMode(unsigned int flag);  // [0 / 0]
unsigned int RV_UI_GetPainterPanoramaMode();

void RV_UI_SetBrushTypeMode(int type);  // brush types 0..9 [0 / 0]
int RV_UI_GetBrushTypeMode();

// ---------------------------------------------------------------------------
// Tone mapping, post-processing and animation

void RV_UI_SetPanoramaMode(unsigned int flag);  // [0 / 0]
unsigned int RV_UI_GetPanoramaMode();

int RV_UI_SetTM3dIterations(int iterations);  // stores and returns max(n, 0) [0 / 0]
int RV_UI_GetTM3dIterations();

void RV_UI_SetTonemappingMultipleMode(unsigned int flag);  // [0 / 0]
unsigned int RV_UI_GetTonemappingMultipleMode();

void RV_UI_SetTMEdgeProtectExponent(float exponent);  // [1.0 / =]
float RV_UI_GetTMEdgeProtectExponent();
void RV_UI_SetTMEdgeProtectExponentSliderValue(float slider);  // [0 / =]
float RV_UI_GetTMEdgeProtectExponentSlider();
// Stores s as the slider value and 1 - 0.7 * s^0.4 as the exponent.
void RV_UI_SetTMEdgeProtectExponentBySliderValue(float s);

// The options dialog stores 4641 (0x1221) for on and 0 for off. [0 / 0]
void RV_UI_SetAdaptiveLumPerPixelMode(int mode);
int RV_UI_GetAdaptiveLumPerPixelMode();

void RV_UI_SetFilmTypeAfterPPMode(unsigned int flag);  // [0 / 1]
unsigned int RV_UI_GetFilmTypeAfterPPMode();

void RV_UI_SetPPStencilCopyMode(unsigned int flag);  // [0 / 1]
unsigned int RV_UI_GetPPStencilCopyMode();

void RV_UI_SetPPSelectiveCalcMode(unsigned int flag);  // [0 / 0]
unsigned int RV_UI_GetPPSelectiveCalcMode();

void RV_UI_SetPPFinishedMode(unsigned int flag);  // [0 / =]
unsigned int RV_UI_GetPPFinishedMode();

void RV_UI_SetPOIAllowMode(unsigned int flag);  // [0 / =]
unsigned int RV_UI_GetPOIAllowMode();

void RV_UI_SetAnimMode(unsigned int flag);  // [0 / 0]
unsigned int RV_UI_GetAnimMode();

void RV_UI_SetAnimModeFrameTime(float time);  // [0 / =]
float RV_UI_GetAnimModeFrameTime();

void RV_UI_SetAnimCount(float count);  // the `anim_count` field of RV_Params [0 / =]
float RV_UI_GetAnimCount();

void RV_UI_SetKeyPressedMode(unsigned int flag);  // [0 / =]
unsigned int RV_UI_GetKeyPressedMode();

void RV_UI_SetShowNoiseAreaMode(unsigned int flag);  // [0 / 0]
unsigned int RV_UI_GetShowNoiseAreaMode();

void RV_UI_SetShowSmartNoiseTextMode(unsigned int flag);  // [0 / 0]
unsigned int RV_UI_GetShowSmartNoiseTextMode();

// ---------------------------------------------------------------------------
// Files and history

void RV_UI_SetCompressionLevel(int level);  // clamped to 0..5 [0 / 1]
int RV_UI_GetCompressionLevel();

// Switch of the project buffer compression (0 off). [0 / 1]
void RV_UI_SetBufferCompressionMode(int mode);
int RV_UI_GetBufferCompressionMode();

void RV_UI_SetAskForSaveProjectMode(unsigned int flag);  // [0 / 1]
unsigned int RV_UI_GetAskForSaveProjectMode();

void RV_UI_SetSaveTimeLineMode(unsigned int flag);  // [0 / 1]
unsigned int RV_UI_GetSaveTimeLineMode();

void RV_UI_SetCreateHistoryMode(unsigned int flag);  // [1 / 1]
unsigned int RV_UI_GetCreateHistoryMode();

// ---------------------------------------------------------------------------
// Colours of the user interface

void RV_UI_SetBackgroundColor(unsigned int color);  // [0x2E2E2E / 0x2E2E2E]
unsigned int RV_UI_GetBackgroundColor();

void RV_UI_SetHighlightColor(unsigned int color);  // [0xFFFFFF / 0xFFFFFF]
unsigned int RV_UI_GetHighlightColor();

void RV_UI_SetHighlightOpacity(float opacity);  // [0 / 0]
float RV_UI_GetHighlightOpacity();

// The slider-changed colour 0xFF8528 mixed with the background colour per
// channel as (slider * 70 + background * 30) / 100.
unsigned int RV_UI_GetSliderIsChangedColor();

// Line colour [0x8F8F8F / =], per channel c: mode 0 gives c / 2, mode 2
// min(255, c * 150 / 100), mode 3 min(255, 3 * c), other modes c.
void RV_UI_SetLineColor(unsigned int color);
unsigned int RV_UI_GetLineColor(int mode);
// Fill [0x9F9F9F / =] and border [0x3F3F3F / =] colours: modes 0 and 2 as
// the line colour, every other mode (3 included) the colour unchanged.
void RV_UI_SetFillColor(unsigned int color);
unsigned int RV_UI_GetFillColor(int mode);
void RV_UI_SetBorderColor(unsigned int color);
unsigned int RV_UI_GetBorderColor(int mode);

// ---------------------------------------------------------------------------
// Luminance weights (red, green, blue) [0.2125, 0.7154, 0.0721 / preset 1]

// Preset 1: 0.3333, 0.3334, 0.3333; 2: 0.2125, 0.7154, 0.0721;
// 3: 0.299, 0.587, 0.114; any other preset leaves the weights unchanged.
void RV_UI_SetLuminanzConv(int preset);
// Writes a preset's weights to each non-null output without changing the
// current ones (preset 1 reports 0.3333 for all three); other presets write
// nothing.
void RV_UI_GetLuminanzConvFromType(int preset, float* red, float* green, float* blue);
// Stores the triple divided by its sum when the sum is above 0, else as given.
void RV_UI_SetLuminanzConvRGB(float red, float green, float blue);
// Copies the current weights to each non-null output.
void RV_UI_GetLuminanzConvRGB(float* red, float* green, float* blue);

// ---------------------------------------------------------------------------
// Start values

// Gives every setting its start value through its setter, in the order of the
// engine start-up (RV_UI_Init calls it; the thread count is set there).
void RV_SetSettingsStartValues();

// Test hook: returns every setting to its value before RV_UI_Init.
void RV_TestResetSettings();
