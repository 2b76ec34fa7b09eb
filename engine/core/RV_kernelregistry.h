// The kernel registry: answers about an engine operator from its kernel name,
// and for some questions from its parameter record. Every answer is a pure
// function of the name, the record and two engine settings (the adaptive
// per-pixel luminance mode and the pixels-per-kernel pack). Names match only
// when equal byte for byte; every other name, a null name included, gets the
// default of the question. A null record counts as one with every slot 0.
#pragma once

#include <cstdint>

#include "engine/core/RV_records.h"

// Loop-step factor of the kernel: 0.9 for eight tone-mapping kernels, else 1.0.
float RV_UI_getSpecificKernelMultiplier(const char* kernel);
// Slot of the kernel's local geometry, -1 for none.
int RV_UI_getKernelGeometryIndex(const char* kernel);
// Slot whose six curve points the kernel manager turns into spline
// coefficients before a run, -1 for none.
int RV_UI_getKernelSplineIndex(const char* kernel);
// Neighbourhood radius in pixels before the unit kernel multiplier; 500 for a
// name the dispatcher does not know.
int RV_UI_getKernelSize(const char* kernel, const RV_Params* params);
// 1 yes, 0 no.
int RV_UI_checkKernelAllowsScaling(const char* kernel);
int RV_UI_checkKernelIsDetailRemove(const char* kernel);
int RV_UI_checkKernelIsFocusStacking(const char* kernel);
int RV_UI_checkKernelIsOriginalBlend(const char* kernel);
int RV_UI_checkKernelIsTonemapping(const char* kernel);
int RV_UI_checkKernelForcesCPU(const char* kernel);
int RV_UI_checkKernelNeedFullSize(const char* kernel);
// 0 when the kernel would leave the image unchanged with these slider values.
int RV_UI_isKernelExecutionNeeded(const char* kernel, const RV_Params* params);
// Work-pack count of the slow device kernels, 0 for none.
unsigned int RV_UI_checkKernelForcesSlowGPUExecution(const char* kernel, const RV_Params* params);
// Pixels per device work item.
unsigned int RV_UI_getMaxPixelPerKernel(const char* kernel, const RV_Params* params);

// The force-CPU flags: one engine-wide flag per kernel, named forceCPU_ and
// the kernel name (LocalWhiteBalance is spelled so), 0 from start-up; the
// kernel manager's speed table may set them. Listed in the order of the
// kernel manager's "kernel.ini".
#define RV_FORCECPU_FLAGS(X)                                                                   \
    X(RV_calcPixelReExposePicture) X(RV_calcPixelSyntheticExposePicture)                       \
    X(RV_calcPixelmanualbwpoint) X(RV_calcPixelBasicTools) X(RV_calcPixelColorTint)            \
    X(RV_calcPixelNegative) X(RV_calcPixelGreyscale) X(RV_calcPixelColorSolarize)              \
    X(RV_calcPixelGammaColor) X(RV_calcPixelColorBalance) X(RV_calcPixelColorIntensity)        \
    X(RV_calcPixelColorTemperature) X(RV_calcPixelWhitebalance)                                \
    X(RV_calcPixelGradationLagrange) X(RV_calcPixelBleachBypass) X(RV_calcPixelUnderWater)     \
    X(RV_calcPixelDeNoiseMedian) X(RV_calcPixelDeNoiseAverage) X(RV_calcPixelSepia)            \
    X(RV_calcPixelPosterize) X(RV_calcPixelSharpen) X(RV_calcPixelLocalWhiteBalance)           \
    X(RV_calcPixelLightShadow) X(RV_calcPixelColorLightShadow) X(RV_calcPixelHSL)              \
    X(RV_calcPixelVignette) X(RV_calcPixelLensCorrection) X(RV_calcPixelAirbag)                \
    X(RV_calcPixelWaveDistort) X(RV_calcPixelColorPalette)                                     \
    X(RV_calcPixelColorSpaceConversion) X(RV_calcPixelDeNoiseHD) X(RV_calcPixelDeNoiseLumHD)   \
    X(RV_calcPixelHDSharpen) X(RV_calcPixelHDLumSharpen) X(RV_calcPixelHDRaverage)             \
    X(RV_calcPixelFastHDRentropy) X(RV_calcPixelFastHDRmaxentropy)                             \
    X(RV_calcPixelFastHDRrgrbgb) X(RV_calcPixelFastHDRdistance) X(RV_calcPixelHDRlumentropy)   \
    X(RV_calcPixelHDRlumrgb) X(RV_calcPixelHDRlinear) X(RV_calcPixelHDRloglinear)              \
    X(RV_calcPixelHDRquadriclinear) X(RV_calcPixelHDRsatlig) X(RV_calcPixelFastHDRabsdist)     \
    X(RV_calcPixelFastHDRrgbabsdist)

#define RV_DECLARE_FORCECPU_FLAG(kernel) extern uint32_t forceCPU_##kernel;
RV_FORCECPU_FLAGS(RV_DECLARE_FORCECPU_FLAG)
#undef RV_DECLARE_FORCECPU_FLAG

// Load counter of the stored force-CPU flags.
extern uint32_t forceCPU_RV_loaded;
