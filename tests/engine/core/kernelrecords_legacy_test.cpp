// The kernel records against the registry's former name lists: every record
// and every name of those lists gets from the records the answers the lists
// gave (kept here verbatim as the reference of the move).
#include "engine/RV_engine.h"
#include "engine/core/RV_kerneltable.h"
#include "engine/core/RV_numeric.h"
#include "tests/support/harness.h"

#include <cmath>
#include <cstring>
#include <set>
#include <string>

namespace legacy
{
// Kernels with geometry index 1; the number at the end of each s_geometry name is the index that
// legacy_getKernelGeometryIndex returns. Keep the comma after every literal when editing these
// lists: C++ joins adjacent string literals, so a dropped comma would still compile and turn two
// names into one that matches no kernel.
const char* const s_geometry1[] = {
    "RV_calcPixelautomaticbwpoint", "RV_calcPixelNegative",
};

// Geometry index 2. RV_calcPixelGradationLagrange is here, while RV_calcPixelSepia has index 3 and
// RV_calcPixelColorGradation index 4, although the three share spline index 0.
const char* const s_geometry2[] = {
    "RV_calcPixelDitherFS", "RV_calcPixelHistogramEqualize", "RV_calcPixelGradationLagrange",
    "RV_calcPixelWeighedBW", "RV_calcPixelWhitebalance", "RV_calcPixelC64", "RV_calcPixelYeartime",
    "RV_calcPixelRedEyes", "RV_calcPixelGaussSmooth", "RV_calcPixelOilpaint",
    "RV_calcPixelColorSolarize", "RV_calcPixelPosterize", "RV_calcPixelUnderWater",
    "RV_calcPixel3dshowz",
};

const char* const s_geometry3[] = {
    "RV_calcPixelSharpen", "RV_calcPixelDeNoiseAverage", "RV_calcPixelDeNoiseMedian",
    "RV_calcPixelDeNoiseMinMax", "RV_calcPixelGradientSharpen", "RV_calcPixelAddFrame",
    "RV_calcPixelLensCorrection", "RV_calcPixelmanualbwpoint", "RV_calcPixelDynamicLuminance",
    "RV_calcPixelStructureFilmframe", "RV_calcPixelFlags", "RV_calcPixelMotiv",
    "RV_calcPixelHWMotiv", "RV_calcPixelOriginalBlend", "RV_calcPixelLocalWhitebalance",
    "RV_calcPixelChromaticAberration", "RV_calcPixelColorIntensity", "RV_calcPixelColorMix",
    "RV_calcPixelColorTemperature", "RV_calcPixelColorTint", "RV_calcPixelColorLightShadow",
    "RV_calcPixelAddReflector", "RV_calcPixelSepia", "RV_calcPixelDaytime",
    "RV_calcPixelRadialBlur", "RV_calcPixelArtworkEnhance", "RV_calcPixelSinCity",
    "RV_calcPixelInvSinCity", "RV_calcPixelPainting", "RV_calcPixel3dsmooth",
    "RV_calcPixel3dstereo",
};

// Geometry index 4. RV_calcPixelDeNoiseLumHD is here, but RV_calcPixelDeNoiseLumIterHD has index
// 5, even though the two share one CPU flag.
const char* const s_geometry4[] = {
    "RV_calcPixelDeNoiseVariance", "RV_calcPixelSkySmooth", "RV_calcPixelDeNoiseHD",
    "RV_calcPixelDeNoiseLumHD", "RV_calcPixelDeNoiseLumClassHD", "RV_calcPixelDeNoiseLumUHD",
    "RV_calcPixelRemoveArtifacts", "RV_calcPixelDirSharpen", "RV_calcPixelHDSharpen",
    "RV_calcPixelHDLumSharpen", "RV_calcPixelUHDLumSharpen", "RV_calcPixelHorizon",
    "RV_calcPixelAirbag", "RV_calcPixelGlasStruct", "RV_calcPixelLightTuner",
    "RV_calcPixelColorGradation", "RV_calcPixelColorFilter", "RV_calcPixelAddGrain",
    "RV_calcPixelBleachBypass", "RV_calcPixelVeilingGlare", "RV_calcPixelLocalContrast",
    "RV_calcPixelLocalContour", "RV_calcPixelBlackWhite", "RV_calcPixelSoftContrast",
    "RV_calcPixelSoftDetail", "RV_calcPixelSoftContour", "RV_calcPixelSoftRGBContrast",
    "RV_calcPixelSoftBorderlight", "RV_calcPixelpercentbwpoint", "RV_calcPixelErode",
    "RV_calcPixelDilate", "RV_calcPixelDoppler", "RV_calcPixelWeighedRGB", "RV_calcPixelGammaColor",
    "RV_calcPixelColorBalance", "RV_calcPixelColorExchange", "RV_calcPixelHalftone",
    "RV_calcPixelTiltGamma", "RV_calcPixelPolfilter", "RV_calcPixelColorContrast",
    "RV_calcPixelColorClouds", "RV_calcPixelBalanceChroma", "RV_calcPixelDeNoiseBanding",
    "RV_calcPixelDeNoiseColor", "RV_calcPixelDeNoiseFlatten", "RV_calcPixelDeNoiseRecover",
    "RV_calcPixelStyleOrton", "RV_calcPixelStyleInfrared", "RV_calcPixelImageSmooth",
    "RV_calcPixelGaussAura", "RV_calcPixelColorSmooth", "RV_calcPixelFocus", "RV_calcPixelDirBlur",
    "RV_calcPixelWaxPaint", "RV_calcPixelSoftKirlian", "RV_calcPixelFluidKirlian",
    "RV_calcPixelOelbild", "RV_calcPixelPlastics", "RV_calcPixelLightPaint",
    "RV_calcPixelPencilPaint", "RV_calcPixelColorPencilPaint", "RV_calcPixelBorder",
    "RV_calcPixelBubble", "RV_calcPixelSnow", "RV_calcPixelFotoMosaik", "RV_calcPixelThemeMosaik",
    "RV_calcPixel3dfocallength", "RV_calcPixel3ddepthfog",
};

const char* const s_geometry5[] = {
    "RV_calcPixelEnhance", "RV_calcPixelColorEnhance", "RV_calcPixelDeNoiseGapfill",
    "RV_calcPixelDeNoiseIterative", "RV_calcPixelDeNoiseLumIterHD", "RV_calcPixelRotate",
    "RV_calcPixelPerspective", "RV_calcPixelMagnet", "RV_calcPixelTwirl", "RV_calcPixelBasicTools",
    "RV_calcPixelLightShadow", "RV_calcPixelStructureProjection", "RV_calcPixelStructureVignette",
    "RV_calcPixelStructureCloth", "RV_calcPixelStructureLinen", "RV_calcPixelStructureCrack",
    "RV_calcPixelStructurePaper", "RV_calcPixelStructureWave", "RV_calcPixelStructurePuzzle",
    "RV_calcPixelCenterLight", "RV_calcPixelHSL", "RV_calcPixelTiltColor",
    "RV_calcPixelStyleButtercream", "RV_calcPixelStyleHolga", "RV_calcPixelStyleLomo",
    "RV_calcPixelStyleDragan", "RV_calcPixelStyleLithPrint", "RV_calcPixelStyleLowKey",
    "RV_calcPixelImageBloom", "RV_calcPixelNeonLight", "RV_calcPixelChannelSmooth",
    "RV_calcPixelWarp", "RV_calcPixelTiltShift", "RV_calcPixelReflection", "RV_calcPixelCubify",
    "RV_calcPixelRain", "RV_calcPixelHatching", "RV_calcPixelPsycho",
};

const char* const s_geometry6[] = {
    "RV_calcPixelGradientHDSharpen", "RV_calcPixelGradientSoften", "RV_calcPixelChromaticMove",
    "RV_calcPixelVignette", "RV_calcPixelStructureStone", "RV_calcPixelStructureMetal",
    "RV_calcPixelStyleIndianSummer", "RV_calcPixelStyleHighKey", "RV_calcPixelBokehBlur",
    "RV_calcPixelBokehLight", "RV_calcPixelComicPaint", "RV_calcPixelTiltFog", "RV_calcPixelStars",
    "RV_calcPixelMandelbrot", "RV_calcPixelAirBubbles", "RV_calcPixelSoapBubbles",
    "RV_calcPixelPopart", "RV_calcPixel3dlight", "RV_calcPixel3dsnowcover",
};

// Geometry index 7. The twelve names of s_toneMapping are all here, next to kernels that are not
// tone mapping, so this index alone does not answer the tone mapping question.
const char* const s_geometry7[] = {
    "RV_calcPixelTMfattal", "RV_calcPixelTMgradlum", "RV_calcPixelTMconstgradlum",
    "RV_calcPixelTMmeanlog", "RV_calcPixelTMmeanexp", "RV_calcPixelTMlummeangrad",
    "RV_calcPixelTMmeanlin", "RV_calcPixelTMsigmoid", "RV_calcPixelTMmeandiff",
    "RV_calcPixelTMintense", "RV_calcPixelRetinex", "RV_calcPixelLumRetinex",
    "RV_calcPixelGreyscale", "RV_calcPixelStructureDust", "RV_calcPixelStructureLight",
    "RV_calcPixelStructureDouble", "RV_calcPixelSigmoidColor", "RV_calcPixelHueShift",
    "RV_calcPixelHueExpose", "RV_calcPixelManualRGBpoint", "RV_calcPixelStyleCross",
    "RV_calcPixelSoftRelief", "RV_calcPixelChalkPaint", "RV_calcPixelWaveDistort",
    "RV_calcPixelMoon", "RV_calcPixelRegenbogen", "RV_calcPixelPolarLight",
    "RV_calcPixel3dstructure",
};

const char* const s_geometry8[] = {
    "RV_calcPixelStructureSpot", "RV_calcPixelPaintbrush", "RV_calcPixelLensFlare",
    "RV_calcPixelLensGlow",
};

// Geometry index 9, the last list tried. No name that begins with RV_calcPixelHDR or
// RV_calcPixelFastHDR is in the nine lists, so those kernels get -1.
const char* const s_geometry9[] = {
    "RV_calcPixelPolygonize", "RV_calcPixelAdjustLuminance", "RV_calcPixelLightBorder",
    "RV_calcPixelFaultExposure", "RV_calcPixelStructureTone", "RV_calcPixelStructureGlow",
    "RV_calcPixelStructureFirework", "RV_calcPixelColorPalette", "RV_calcPixelColorSpectrum",
    "RV_calcPixelBWcorrection", "RV_calcPixelKirlian", "RV_calcPixelFire", "RV_calcPixelSmoke",
    "RV_calcPixelFlash", "RV_calcPixel3draytrace", "RV_calcPixel3ddof", "RV_calcPixel3drotation",
};


// Spline index 0 is a real index and differs from the -1 of a kernel without one, so the result
// cannot be tested for truth.
const char* const s_spline0[] = {
    "RV_calcPixelGradationLagrange", "RV_calcPixelColorGradation", "RV_calcPixelSepia",
};

// Spline index 1. From here on each spline list draws its names from one geometry list, whose
// index is two higher: s_spline1 from s_geometry3, s_spline2 from s_geometry4, up to s_spline7
// from s_geometry9. The reverse does not hold: RV_calcPixelRotate has geometry index 5 and no
// spline index.
const char* const s_spline1[] = {
    "RV_calcPixelDeNoiseAverage", "RV_calcPixelDeNoiseMedian", "RV_calcPixelDeNoiseMinMax",
    "RV_calcPixelSharpen", "RV_calcPixelOriginalBlend", "RV_calcPixelColorTint",
    "RV_calcPixelColorIntensity", "RV_calcPixelColorTemperature", "RV_calcPixelDaytime",
};

const char* const s_spline2[] = {
    "RV_calcPixelDeNoiseVariance", "RV_calcPixelDeNoiseHD", "RV_calcPixelDeNoiseLumHD",
    "RV_calcPixelDeNoiseLumClassHD", "RV_calcPixelDeNoiseLumUHD", "RV_calcPixelDirSharpen",
    "RV_calcPixelHDSharpen", "RV_calcPixelHDLumSharpen", "RV_calcPixelUHDLumSharpen",
    "RV_calcPixelBleachBypass", "RV_calcPixelLocalContrast", "RV_calcPixelLocalContour",
    "RV_calcPixelColorContrast", "RV_calcPixelColorClouds", "RV_calcPixelBalanceChroma",
    "RV_calcPixelDeNoiseBanding", "RV_calcPixelDeNoiseColor", "RV_calcPixelDeNoiseFlatten",
    "RV_calcPixelDeNoiseRecover", "RV_calcPixelVeilingGlare", "RV_calcPixelSoftContrast",
    "RV_calcPixelSoftDetail", "RV_calcPixelSoftContour", "RV_calcPixelSoftRGBContrast",
    "RV_calcPixelSoftBorderlight", "RV_calcPixelErode", "RV_calcPixelDilate", "RV_calcPixelDoppler",
    "RV_calcPixelImageSmooth", "RV_calcPixelDirBlur", "RV_calcPixelPencilPaint",
    "RV_calcPixelColorPencilPaint",
};

const char* const s_spline3[] = {
    "RV_calcPixelEnhance", "RV_calcPixelDeNoiseGapfill", "RV_calcPixelDeNoiseIterative",
    "RV_calcPixelDeNoiseLumIterHD", "RV_calcPixelBasicTools", "RV_calcPixelHSL",
    "RV_calcPixelImageBloom", "RV_calcPixelWarp", "RV_calcPixelPsycho",
};

const char* const s_spline4[] = {
    "RV_calcPixelGradientHDSharpen", "RV_calcPixelGradientSoften",
};

const char* const s_spline5[] = {
    "RV_calcPixelTMmeandiff", "RV_calcPixelTMmeanlog", "RV_calcPixelTMmeanlin",
    "RV_calcPixelTMmeanexp", "RV_calcPixelTMfattal", "RV_calcPixelTMgradlum",
    "RV_calcPixelTMconstgradlum", "RV_calcPixelTMsigmoid", "RV_calcPixelTMlummeangrad",
    "RV_calcPixelTMintense", "RV_calcPixelRetinex", "RV_calcPixelLumRetinex",
    "RV_calcPixelStructureLight", "RV_calcPixelStructureDouble", "RV_calcPixelWaveDistort",
};

// Spline index 7. There is no list for 6, the value that would pair with geometry index 8, so the
// answer is never 6.
const char* const s_spline7[] = {
    "RV_calcPixelLightBorder", "RV_calcPixelFaultExposure", "RV_calcPixelStructureGlow",
    "RV_calcPixelStructureTone",
};

// 500 × slot 0 × s
const char* const s_sizeSlot0x500[] = {
    "RV_calcPixelEnhance", "RV_calcPixelColorEnhance", "RV_calcPixelArtworkEnhance",
    "RV_calcPixelOilpaint", "RV_calcPixelLocalWhitebalance", "RV_calcPixelPolfilter",
    "RV_calcPixelChannelSmooth", "RV_calcPixelImageSmooth", "RV_calcPixelVeilingGlare",
    "RV_calcPixelLocalContrast", "RV_calcPixelLocalContour", "RV_calcPixelColorContrast",
    "RV_calcPixelColorClouds", "RV_calcPixelDeNoiseBanding", "RV_calcPixelColorSmooth",
    "RV_calcPixelSkySmooth", "RV_calcPixelImageBloom", "RV_calcPixelFocus", "RV_calcPixelTiltShift",
    "RV_calcPixelWarp", "RV_calcPixelBlackWhite", "RV_calcPixelTMmeandiff", "RV_calcPixelTMmeanlog",
    "RV_calcPixelTMmeanlin", "RV_calcPixelTMmeanexp", "RV_calcPixelTMfattal",
    "RV_calcPixelTMgradlum", "RV_calcPixelTMconstgradlum", "RV_calcPixelTMsigmoid",
    "RV_calcPixelTMlummeangrad", "RV_calcPixelTMintense",
};

// 200 × slot 0 × s
const char* const s_sizeSlot0x200[] = {
    "RV_calcPixelRadialBlur",
};

// 50 × slot 0 × s
const char* const s_sizeSlot0x50[] = {
    "RV_calcPixelDeNoiseVariance", "RV_calcPixelDeNoiseIterative", "RV_calcPixelComicPaint",
    "RV_calcPixelDeNoiseFlatten", "RV_calcPixelDeNoiseRecover", "RV_calcPixelLightTuner",
    "RV_calcPixelWaxPaint", "RV_calcPixelGradientHDSharpen", "RV_calcPixelGradientSoften",
    "RV_calcPixelSoftRelief", "RV_calcPixelOelbild", "RV_calcPixelPlastics",
    "RV_calcPixelPolygonize", "RV_calcPixelHDRlinear", "RV_calcPixelHDRlumrgb",
    "RV_calcPixelHDRloglinear", "RV_calcPixelHDRquadriclinear", "RV_calcPixelHDRsatlig",
    "RV_calcPixelHDRlumentropy", "RV_calcPixelHDRdetail", "RV_calcPixelHDRrgbdetail",
    "RV_calcPixelHDRfocusstacklin", "RV_calcPixelHDRfocusstacklum", "RV_calcPixelHDRfocusstackrgb",
    "RV_calcPixelHDRfocusstackvar", "RV_calcPixelHDRfocusstackmse", "RV_calcPixelHDRfocusstackmce",
    "RV_calcPixelHDRfocusstackpyramidmse", "RV_calcPixelHDRfocusstackpyramidmce",
};

// 50 × slot 0 / 3 × s
const char* const s_sizeSlot0x50Third[] = {
    "RV_calcPixelDeNoiseColor",
};

// 30 × slot 0 × s
const char* const s_sizeSlot0x30[] = {
    "RV_calcPixelChromaticAberration",
};

// 500 × s
const char* const s_sizeSx500[] = {
    "RV_calcPixelDirBlur", "RV_calcPixelDirSharpen", "RV_calcPixelStyleIndianSummer",
    "RV_calcPixelStyleDragan", "RV_calcPixelStyleLithPrint", "RV_calcPixelStyleInfrared",
    "RV_calcPixelStyleHighKey", "RV_calcPixelStyleLowKey", "RV_calcPixelStyleCross",
};

// 100 × s
const char* const s_sizeSx100[] = {
    "RV_calcPixelStyleOrton", "RV_calcPixelStyleLomo",
};

// 80 × s
const char* const s_sizeSx80[] = {
    "RV_calcPixelStyleHolga",
};

// 50 × s
const char* const s_sizeSx50[] = {
    "RV_calcPixelAddReflector", "RV_calcPixelStyleButtercream",
};

// 25 × s
const char* const s_sizeSx25[] = {
    "RV_calcPixelPencilPaint", "RV_calcPixelColorPencilPaint", "RV_calcPixelKirlian",
    "RV_calcPixelFire", "RV_calcPixelSmoke", "RV_calcPixelSoftKirlian", "RV_calcPixelFluidKirlian",
};

// 5 × s
const char* const s_sizeSx5[] = {
    "RV_calcPixelPaintbrush",
};

// slot 0, truncated
const char* const s_sizeSlot0Trunc[] = {
    "RV_calcPixelHDRlinBlurHorVer",
};

// 256
const char* const s_sizeFixed256[] = {
    "RV_calcPixelBokehBlur", "RV_calcPixelBokehLight",
};

// 80
const char* const s_sizeFixed80[] = {
    "RV_calcPixelDeNoiseHD", "RV_calcPixelDeNoiseLumHD", "RV_calcPixelDeNoiseLumClassHD",
    "RV_calcPixelDeNoiseLumIterHD", "RV_calcPixelDeNoiseLumUHD", "RV_calcPixelHDSharpen",
    "RV_calcPixelHDLumSharpen", "RV_calcPixelUHDLumSharpen",
};

// 20
const char* const s_sizeFixed20[] = {
    "RV_calcPixelGradientSharpen",
};

// 10
const char* const s_sizeFixed10[] = {
    "RV_calcPixelErode", "RV_calcPixelDilate", "RV_calcPixelDoppler",
};

// 2
const char* const s_sizeFixed2[] = {
    "RV_calcPixelCombinedPrePass", "RV_calcPixelDeNoiseAverage", "RV_calcPixelSubDeNoiseAverage",
};

// 1
const char* const s_sizeFixed1[] = {
    "RV_calcPixelDeNoiseMedian", "RV_calcPixelDeNoiseGapfill", "RV_calcPixelDeNoiseMinMax",
    "RV_calcPixelSharpen", "RV_calcPixelSubSharpen",
};

// These get 1 from legacy_checkKernelForcesCPU before the adaptive mode or a flag is looked at.
// RV_calcPixelSoftContrast, RV_calcPixelSoftDetail and RV_calcPixelAdjustLuminance are in
// s_cpuAdaptive too, but this list decides for them, whatever the mode.
const char* const s_cpuAlways[] = {
    "RV_calcPixelRAWGeometry", "RV_calcPixelCombinedPrePass", "RV_calcPixelHDRlinBlurHorVer",
    "RV_calcPixelHistogramEqualize", "RV_calcPixelAddGrain", "RV_calcPixelbwpoint",
    "RV_calcPixelautomaticbwpoint", "RV_calcPixelStars", "RV_calcPixelReflection",
    "RV_calcPixelMoon", "RV_calcPixelGlasStruct", "RV_calcPixelC64", "RV_calcPixelHalftone",
    "RV_calcPixelPainting", "RV_calcPixelOelbild", "RV_calcPixelPaintbrush",
    "RV_calcPixelChalkPaint", "RV_calcPixelBubble", "RV_calcPixelCubify", "RV_calcPixelLightBorder",
    "RV_calcPixelFaultExposure", "RV_calcPixelStructureTone", "RV_calcPixelStructureDust",
    "RV_calcPixelStructureLight", "RV_calcPixelStructureGlow", "RV_calcPixelStructureSpot",
    "RV_calcPixelStructureFirework", "RV_calcPixelStructureDouble",
    "RV_calcPixelStructureFilmframe", "RV_calcPixelStructureProjection",
    "RV_calcPixelStructureVignette", "RV_calcPixelStructureCloth", "RV_calcPixelStructureLinen",
    "RV_calcPixelStructureCrack", "RV_calcPixelStructureStone", "RV_calcPixelStructurePaper",
    "RV_calcPixelStructureMetal", "RV_calcPixelStructureWave", "RV_calcPixelStructurePuzzle",
    "RV_calcPixelFlags", "RV_calcPixelMotiv", "RV_calcPixelHWMotiv", "RV_calcPixelBlackWhite",
    "RV_calcPixelLensFlare", "RV_calcPixelLensGlow", "RV_calcPixelRain", "RV_calcPixelHatching",
    "RV_calcPixelSnow", "RV_calcPixelAirBubbles", "RV_calcPixelSoapBubbles",
    "RV_calcPixelRegenbogen", "RV_calcPixelPolarLight", "RV_calcPixelYeartime",
    "RV_calcPixelPolfilter", "RV_calcPixelWeighedBW", "RV_calcPixelWeighedRGB",
    "RV_calcPixelSoftContrast", "RV_calcPixelSoftDetail", "RV_calcPixelSoftContour",
    "RV_calcPixelSoftRGBContrast", "RV_calcPixelSoftBorderlight", "RV_calcPixelRemoveArtifacts",
    "RV_calcPixelDitherFS", "RV_calcPixelPolygonize", "RV_calcPixelpercentbwpoint",
    "RV_calcPixelDeNoiseIterative", "RV_calcPixelErode", "RV_calcPixelDilate",
    "RV_calcPixelDoppler", "RV_calcPixelSoftRelief", "RV_calcPixelBokehBlur",
    "RV_calcPixelBokehLight", "RV_calcPixelManualRGBpoint", "RV_calcPixelNeonLight",
    "RV_calcPixelOriginalBlend", "RV_calcPixelKirlian", "RV_calcPixelFire", "RV_calcPixelSmoke",
    "RV_calcPixelDynamicLuminance", "RV_calcPixelSoftKirlian", "RV_calcPixelFluidKirlian",
    "RV_calcPixelStyleIndianSummer", "RV_calcPixelStyleButtercream", "RV_calcPixelStyleHolga",
    "RV_calcPixelStyleOrton", "RV_calcPixelStyleLomo", "RV_calcPixelStyleDragan",
    "RV_calcPixelStyleLithPrint", "RV_calcPixelStyleInfrared", "RV_calcPixelStyleHighKey",
    "RV_calcPixelStyleLowKey", "RV_calcPixelStyleCross", "RV_calcPixelColorFilter",
    "RV_calcPixelColorExchange", "RV_calcPixelTiltGamma", "RV_calcPixelTiltFog",
    "RV_calcPixelBWcorrection", "RV_calcPixelRetinex", "RV_calcPixelLumRetinex",
    "RV_calcPixelFlash", "RV_calcPixelGaussSmooth", "RV_calcPixelGaussAura",
    "RV_calcPixelFotoMosaik", "RV_calcPixelThemeMosaik", "RV_calcPixelColorGradation",
    "RV_calcPixelLightPaint", "RV_calcPixelDaytime", "RV_calcPixelDeNoiseRecover",
    "RV_calcPixelDeNoiseGapfill", "RV_calcPixelGradientHDSharpen", "RV_calcPixelGradientSoften",
    "RV_calcPixelDeNoiseLumClassHD", "RV_calcPixelAdjustLuminance", "RV_calcPixelGradientSharpen",
    "RV_calcPixelHDRdetail", "RV_calcPixelHDRrgbdetail", "RV_calcPixelHDRfocusstackpyramidmse",
    "RV_calcPixelHDRfocusstackpyramidmce",
};

// These are forced to the CPU only while the adaptive mode is above 0. At 0,
// RV_calcPixelLightShadow and RV_calcPixelGradationLagrange fall through to their own flags, and
// the tone mapping kernels, which have no flag, get 0. The two Retinex kernels are in s_cpuAlways
// instead.
const char* const s_cpuAdaptive[] = {
    "RV_calcPixelTMmeandiff", "RV_calcPixelTMmeanlog", "RV_calcPixelTMmeanlin",
    "RV_calcPixelTMmeanexp", "RV_calcPixelTMfattal", "RV_calcPixelTMgradlum",
    "RV_calcPixelTMconstgradlum", "RV_calcPixelTMsigmoid", "RV_calcPixelTMlummeangrad",
    "RV_calcPixelTMintense", "RV_calcPixelLocalContrast", "RV_calcPixelImageBloom",
    "RV_calcPixelLightShadow", "RV_calcPixelGradationLagrange", "RV_calcPixelSoftContrast",
    "RV_calcPixelSoftDetail", "RV_calcPixelAdjustLuminance",
};

const char* const s_detailRemove[] = {
    "RV_calcPixelDetailMTB", "RV_calcPixelDetailLUM", "RV_calcPixelDetailRGB",
    "RV_calcPixelDetailCreateLUM",
};

// All eight take their size from s_sizeSlot0x50, and the two pyramid kernels are in s_cpuAlways as
// well.
const char* const s_focusStacking[] = {
    "RV_calcPixelHDRfocusstacklin", "RV_calcPixelHDRfocusstacklum", "RV_calcPixelHDRfocusstackrgb",
    "RV_calcPixelHDRfocusstackvar", "RV_calcPixelHDRfocusstackmse", "RV_calcPixelHDRfocusstackmce",
    "RV_calcPixelHDRfocusstackpyramidmse", "RV_calcPixelHDRfocusstackpyramidmce",
};

const char* const s_originalBlend[] = {
    "RV_calcPixelOriginalBlend", "RV_calcPixelDeNoiseRecover",
};

const char* const s_toneMapping[] = {
    "RV_calcPixelTMmeandiff", "RV_calcPixelTMmeanlog", "RV_calcPixelTMmeanlin",
    "RV_calcPixelTMmeanexp", "RV_calcPixelTMfattal", "RV_calcPixelTMgradlum",
    "RV_calcPixelTMconstgradlum", "RV_calcPixelTMsigmoid", "RV_calcPixelTMlummeangrad",
    "RV_calcPixelTMintense", "RV_calcPixelRetinex", "RV_calcPixelLumRetinex",
};

// Kernels that answer 0 to the scaling question. The five denoise names (Average,
// SubDeNoiseAverage, Median, Gapfill and MinMax) are not in s_fullSize; every other name is in
// both lists.
const char* const s_noScaling[] = {
    "RV_calcPixelRAWGeometry", "RV_calcPixelDeNoiseAverage", "RV_calcPixelSubDeNoiseAverage",
    "RV_calcPixelDeNoiseMedian", "RV_calcPixelDeNoiseGapfill", "RV_calcPixelDeNoiseMinMax",
    "RV_calcPixelRotate", "RV_calcPixelAddFrame", "RV_calcPixelPerspective", "RV_calcPixelHorizon",
    "RV_calcPixelTwirl", "RV_calcPixelMagnet", "RV_calcPixelWarp", "RV_calcPixelDirBlur",
    "RV_calcPixelDirSharpen", "RV_calcPixelGradientSharpen", "RV_calcPixelAirbag",
    "RV_calcPixelRadialBlur",
};

// Needing the full size is a separate answer from refusing to scale: RV_calcPixelVignette,
// RV_calcPixelFocus and RV_calcPixelTiltShift need the full size and still allow scaling, so
// neither list can be derived from the other.
const char* const s_fullSize[] = {
    "RV_calcPixelRAWGeometry", "RV_calcPixelRotate", "RV_calcPixelAddFrame",
    "RV_calcPixelPerspective", "RV_calcPixelHorizon", "RV_calcPixelTwirl", "RV_calcPixelVignette",
    "RV_calcPixelMagnet", "RV_calcPixelWarp", "RV_calcPixelDirBlur", "RV_calcPixelDirSharpen",
    "RV_calcPixelGradientSharpen", "RV_calcPixelAirbag", "RV_calcPixelFocus", "RV_calcPixelBorder",
    "RV_calcPixelRadialBlur", "RV_calcPixelLensCorrection", "RV_calcPixelChromaticMove",
    "RV_calcPixelUnderWater", "RV_calcPixelWaveDistort", "RV_calcPixelCenterLight",
    "RV_calcPixelTiltFog", "RV_calcPixelFlash", "RV_calcPixelTiltColor", "RV_calcPixelTiltGamma",
    "RV_calcPixelTiltShift", "RV_calcPixelMandelbrot", "RV_calcPixelPopart", "RV_calcPixelOelbild",
    "RV_calcPixelPaintbrush", "RV_calcPixelChalkPaint", "RV_calcPixelKirlian", "RV_calcPixelFire",
    "RV_calcPixelSmoke", "RV_calcPixelSoftKirlian", "RV_calcPixelFluidKirlian",
    "RV_calcPixelGaussSmooth", "RV_calcPixelGaussAura", "RV_calcPixelFotoMosaik",
    "RV_calcPixelThemeMosaik", "RV_calcPixelLightPaint",
};

// Compares the whole name, case included, so RV_calcPixelRetinex does not match
// RV_calcPixelLumRetinex. Taking the array by reference lets N be deduced, so a list can grow or
// shrink without a count to update. A null kernel is in no list, which lets the callers pass null
// straight through; std::strcmp itself must not get it.
template <size_t N>
bool inList(const char* kernel, const char* const (&list)[N])
{
    if (!kernel)
        return false;
    for (const char* name : list)
    {
        if (std::strcmp(name, kernel) == 0)
            return true;
    }
    return false;
}

// Reads one element of a slot and gives 0 for null params. Neither index is checked, so callers
// must stay within RV_PARAM_SLOTS and RV_PARAM_SLOT_SIZE. That 0 affects the rules differently:
// under Slot0Off the kernel counts as switched off, under Slot0Neutral it stays needed, because 0
// lies outside 0.499..0.501.
float slot(const RV_Params* params, int k, int element = 0)
{
    return params ? params->p[k][element] : 0.0f;
}

// The limit itself is included, so near(0.001f, 0.0f) holds. Being near does not carry over from
// one pair to the next, which matters to the GreyColour rule.
bool near(float v, float target)
{
    return std::fabs(v - target) <= 0.001f;
}

bool neutral(float v)
{
    return v >= 0.499f && v <= 0.501f;
}

// Checks element 0 of each slot from first to last, last included, and stops at the first one off
// the middle. An empty range, with first above last, would give true.
bool slotsNeutral(const RV_Params* params, int first, int last)
{
    for (int k = first; k <= last; ++k)
    {
        if (!neutral(slot(params, k)))
            return false;
    }
    return true;
}
// Gives 0.9 to eight of the tone mapping kernels and 1 to everything else, a null or unknown name
// included. The test compares with EXPECT_EQ, so the engine must return exactly these floats.
float legacy_getSpecificKernelMultiplier(const char* kernel)
{
    static const char* const coarser[] = {
        "RV_calcPixelTMfattal", "RV_calcPixelTMgradlum", "RV_calcPixelTMconstgradlum",
        "RV_calcPixelTMmeanlog", "RV_calcPixelTMmeanexp", "RV_calcPixelTMlummeangrad",
        "RV_calcPixelTMmeanlin", "RV_calcPixelTMmeandiff",
    };
    return inList(kernel, coarser) ? 0.9f : 1.0f;
}

// Returns the number of the first list that holds the name. The indices run from 1 to 9, so 0 is
// never returned, and -1 stands for a null name or a kernel in none of the lists.
int legacy_getKernelGeometryIndex(const char* kernel)
{
    if (inList(kernel, s_geometry1)) return 1;
    if (inList(kernel, s_geometry2)) return 2;
    if (inList(kernel, s_geometry3)) return 3;
    if (inList(kernel, s_geometry4)) return 4;
    if (inList(kernel, s_geometry5)) return 5;
    if (inList(kernel, s_geometry6)) return 6;
    if (inList(kernel, s_geometry7)) return 7;
    if (inList(kernel, s_geometry8)) return 8;
    if (inList(kernel, s_geometry9)) return 9;
    return -1;
}

// Works like the geometry lookup, with its own set of lists. RV_calcPixelSharpen, for example, has
// geometry index 3 and spline index 1, while all names without a spline list, and null, get -1.
int legacy_getKernelSplineIndex(const char* kernel)
{
    if (inList(kernel, s_spline0)) return 0;
    if (inList(kernel, s_spline1)) return 1;
    if (inList(kernel, s_spline2)) return 2;
    if (inList(kernel, s_spline3)) return 3;
    if (inList(kernel, s_spline4)) return 4;
    if (inList(kernel, s_spline5)) return 5;
    if (inList(kernel, s_spline7)) return 7;
    return -1;
}

// The list that holds the name picks the formula: slot 0 times a constant and the scale, a
// constant times the scale, slot 0 alone, or a fixed number. With slot 0 at 0.25 and a scale of
// 0.5, RV_calcPixelOelbild gets 50 * 0.25 * 0.5 = 6.25, so 6, and RV_calcPixelPaintbrush gets 5 *
// 0.5 = 2.5, so 2. Null params turn the computed sizes into 0 and leave the fixed ones as they
// are.
int legacy_getKernelSize(const char* kernel, const RV_Params* params)
{
    // Products in single precision, in the order written, truncated.
    const float v = slot(params, 0);
    const float s = params ? params->previewscalingfactor : 0.0f;
    if (inList(kernel, s_sizeSlot0x500)) return RV_truncToInt(500.0f * v * s);
    if (inList(kernel, s_sizeSlot0x200)) return RV_truncToInt(200.0f * v * s);
    if (inList(kernel, s_sizeSlot0x50)) return RV_truncToInt(50.0f * v * s);
    // The division must stay before the scale: single-precision rounding depends on the order, and
    // a change in the last bit near a whole number can move the truncated result by one. With slot
    // 0 and the scale both 1 this is 16.67, so 16.
    if (inList(kernel, s_sizeSlot0x50Third)) return RV_truncToInt(50.0f * v / 3.0f * s);
    if (inList(kernel, s_sizeSlot0x30)) return RV_truncToInt(30.0f * v * s);
    if (inList(kernel, s_sizeSx500)) return RV_truncToInt(500.0f * s);
    if (inList(kernel, s_sizeSx100)) return RV_truncToInt(100.0f * s);
    if (inList(kernel, s_sizeSx80)) return RV_truncToInt(80.0f * s);
    if (inList(kernel, s_sizeSx50)) return RV_truncToInt(50.0f * s);
    if (inList(kernel, s_sizeSx25)) return RV_truncToInt(25.0f * s);
    if (inList(kernel, s_sizeSx5)) return RV_truncToInt(5.0f * s);
    // Slot 0 is the size itself here and the preview scale plays no part: 12.7 gives 12 at any
    // scale.
    if (inList(kernel, s_sizeSlot0Trunc)) return RV_truncToInt(v);
    if (inList(kernel, s_sizeFixed256)) return 256;
    if (inList(kernel, s_sizeFixed80)) return 80;
    if (inList(kernel, s_sizeFixed20)) return 20;
    if (inList(kernel, s_sizeFixed10)) return 10;
    if (inList(kernel, s_sizeFixed2)) return 2;
    // The last list. What falls past it is decided by a lookup in the engine, not by a list: 0 for
    // a kernel that RV_FindKernel finds and 500 for one it does not.
    if (inList(kernel, s_sizeFixed1)) return 1;
    // The point operators and every other kernel of the dispatch table.
    return RV_FindKernel(kernel) ? 0 : 500;
}

// Inverted against the other yes/no queries: the list names the exceptions, so a null or unknown
// kernel gets 1.
int legacy_checkKernelAllowsScaling(const char* kernel)
{
    return inList(kernel, s_noScaling) ? 0 : 1;
}

int legacy_checkKernelIsDetailRemove(const char* kernel)
{
    return inList(kernel, s_detailRemove) ? 1 : 0;
}

int legacy_checkKernelIsFocusStacking(const char* kernel)
{
    return inList(kernel, s_focusStacking) ? 1 : 0;
}

// Also gives 1 for RV_calcPixelDeNoiseRecover, which the function's name does not suggest.
int legacy_checkKernelIsOriginalBlend(const char* kernel)
{
    return inList(kernel, s_originalBlend) ? 1 : 0;
}

int legacy_checkKernelIsTonemapping(const char* kernel)
{
    return inList(kernel, s_toneMapping) ? 1 : 0;
}

int legacy_checkKernelNeedFullSize(const char* kernel)
{
    return inList(kernel, s_fullSize) ? 1 : 0;
}

// Decides in three steps, and the first that applies wins: the fixed list, the adaptive list if
// the mode is above 0, then the kernel's own flag. For RV_calcPixelGradationLagrange, mode 1 gives
// 1 even when its flag is 0, and with mode 0 the flag decides. A kernel that no step knows gets 0.
int legacy_checkKernelForcesCPU(const char* kernel)
{
    if (inList(kernel, s_cpuAlways))
        return 1;
    // The mode is read at each call, so the same name can get a different answer later. A negative
    // mode counts as off.
    if (RV_UI_GetAdaptiveLumPerPixelMode() > 0 && inList(kernel, s_cpuAdaptive))
        return 1;
    if (!kernel)
        return 0;
    // Pairs a kernel name with the address of its flag. The table is static and built once, so
    // stored values would freeze the flags, while the pointers see each change the test loop
    // makes.
    struct Flag
    {
        const char* kernel;
        // The pairing is written out because the spellings can differ:
        // RV_calcPixelLocalWhitebalance goes with a flag that ends in LocalWhiteBalance.
        const uint32_t* flag;
    };
    // The denoise iteration shares the flag of the luminance denoise.
    static const Flag flags[] = {
        {"RV_calcPixelDeNoiseMedian", &forceCPU_RV_calcPixelDeNoiseMedian},
        {"RV_calcPixelReExposePicture", &forceCPU_RV_calcPixelReExposePicture},
        {"RV_calcPixelSyntheticExposePicture", &forceCPU_RV_calcPixelSyntheticExposePicture},
        {"RV_calcPixelmanualbwpoint", &forceCPU_RV_calcPixelmanualbwpoint},
        {"RV_calcPixelBasicTools", &forceCPU_RV_calcPixelBasicTools},
        {"RV_calcPixelColorTint", &forceCPU_RV_calcPixelColorTint},
        {"RV_calcPixelNegative", &forceCPU_RV_calcPixelNegative},
        {"RV_calcPixelGreyscale", &forceCPU_RV_calcPixelGreyscale},
        {"RV_calcPixelColorSolarize", &forceCPU_RV_calcPixelColorSolarize},
        {"RV_calcPixelGammaColor", &forceCPU_RV_calcPixelGammaColor},
        {"RV_calcPixelColorIntensity", &forceCPU_RV_calcPixelColorIntensity},
        {"RV_calcPixelColorTemperature", &forceCPU_RV_calcPixelColorTemperature},
        {"RV_calcPixelColorBalance", &forceCPU_RV_calcPixelColorBalance},
        {"RV_calcPixelWhitebalance", &forceCPU_RV_calcPixelWhitebalance},
        {"RV_calcPixelGradationLagrange", &forceCPU_RV_calcPixelGradationLagrange},
        {"RV_calcPixelUnderWater", &forceCPU_RV_calcPixelUnderWater},
        {"RV_calcPixelDeNoiseAverage", &forceCPU_RV_calcPixelDeNoiseAverage},
        {"RV_calcPixelSepia", &forceCPU_RV_calcPixelSepia},
        {"RV_calcPixelPosterize", &forceCPU_RV_calcPixelPosterize},
        {"RV_calcPixelSharpen", &forceCPU_RV_calcPixelSharpen},
        {"RV_calcPixelLocalWhitebalance", &forceCPU_RV_calcPixelLocalWhiteBalance},
        {"RV_calcPixelLightShadow", &forceCPU_RV_calcPixelLightShadow},
        {"RV_calcPixelColorLightShadow", &forceCPU_RV_calcPixelColorLightShadow},
        {"RV_calcPixelHSL", &forceCPU_RV_calcPixelHSL},
        {"RV_calcPixelVignette", &forceCPU_RV_calcPixelVignette},
        {"RV_calcPixelLensCorrection", &forceCPU_RV_calcPixelLensCorrection},
        {"RV_calcPixelAirbag", &forceCPU_RV_calcPixelAirbag},
        {"RV_calcPixelWaveDistort", &forceCPU_RV_calcPixelWaveDistort},
        {"RV_calcPixelColorPalette", &forceCPU_RV_calcPixelColorPalette},
        {"RV_calcPixelBleachBypass", &forceCPU_RV_calcPixelBleachBypass},
        {"RV_calcPixelColorSpaceConversion", &forceCPU_RV_calcPixelColorSpaceConversion},
        {"RV_calcPixelDeNoiseHD", &forceCPU_RV_calcPixelDeNoiseHD},
        {"RV_calcPixelDeNoiseLumHD", &forceCPU_RV_calcPixelDeNoiseLumHD},
        {"RV_calcPixelDeNoiseLumIterHD", &forceCPU_RV_calcPixelDeNoiseLumHD},
        {"RV_calcPixelHDSharpen", &forceCPU_RV_calcPixelHDSharpen},
        {"RV_calcPixelHDLumSharpen", &forceCPU_RV_calcPixelHDLumSharpen},
        {"RV_calcPixelHDRaverage", &forceCPU_RV_calcPixelHDRaverage},
        {"RV_calcPixelFastHDRentropy", &forceCPU_RV_calcPixelFastHDRentropy},
        {"RV_calcPixelFastHDRrgrbgb", &forceCPU_RV_calcPixelFastHDRrgrbgb},
        {"RV_calcPixelFastHDRdistance", &forceCPU_RV_calcPixelFastHDRdistance},
        {"RV_calcPixelHDRlumentropy", &forceCPU_RV_calcPixelHDRlumentropy},
        {"RV_calcPixelHDRlumrgb", &forceCPU_RV_calcPixelHDRlumrgb},
        {"RV_calcPixelHDRlinear", &forceCPU_RV_calcPixelHDRlinear},
        {"RV_calcPixelHDRloglinear", &forceCPU_RV_calcPixelHDRloglinear},
        {"RV_calcPixelHDRquadriclinear", &forceCPU_RV_calcPixelHDRquadriclinear},
        {"RV_calcPixelHDRsatlig", &forceCPU_RV_calcPixelHDRsatlig},
        {"RV_calcPixelFastHDRabsdist", &forceCPU_RV_calcPixelFastHDRabsdist},
        {"RV_calcPixelFastHDRrgbabsdist", &forceCPU_RV_calcPixelFastHDRrgbabsdist},
        {"RV_calcPixelFastHDRmaxentropy", &forceCPU_RV_calcPixelFastHDRmaxentropy},
    };
    for (const Flag& f : flags)
    {
        if (std::strcmp(f.kernel, kernel) == 0)
            return *f.flag ? 1 : 0;
    }
    return 0;
}

// Tells whether a kernel has to run for these parameters. The name picks one rule, the rule tests
// a few values, and the result is 0 only if they count as leaving the image unchanged. A null name
// or a kernel without an entry gets 1, so nothing is skipped by default. RV_calcPixelSharpen gives
// 0 with slot 0 at 0.001 and 1 with 0.25.
int legacy_isKernelExecutionNeeded(const char* kernel, const RV_Params* params)
{
    // "near" is within 0.001 inclusive, "neutral" 0.499..0.501 inclusive; a
    // value that is not a number passes no test, so the kernel stays needed.
    enum Rule
    {
        // Slot0Off and Slot0AtMostZero differ on small values: 0.001 is off for the first and a
        // change for the second. Slot1Off has no lower bound while Slot1Zero is two-sided, so -0.5
        // passes the first and fails the second.
        Slot0Off, Slot0AtMostZero, Slot1Off, Slot1Zero, Slot1Half, Slot1Quarter,
        DefaultTemperature, FullRange, LightShadowNeutral, RadialBlurOff, Slot0Neutral,
        // The digits name the first and last slot of an inclusive range, so Slots05Neutral tests
        // six slots.
        Slots01Neutral, Slots02Neutral, Slots05Neutral, Slots07Neutral, GreyColour, DiagonalCurve
    };
    struct Entry
    {
        const char* kernel;
        Rule rule;
    };
    // The idle value differs even between kernels with similar names: slot 1 is 0 for
    // RV_calcPixelSoftRGBContrast, 0.5 for RV_calcPixelSoftContrast and 0.25 for
    // RV_calcPixelColorContrast. The search stops at the first row with the name, so a second row
    // for the same kernel would have no effect.
    static const Entry entries[] = {
        {"RV_calcPixelSharpen", Slot0Off},
        {"RV_calcPixelDeNoiseAverage", Slot0Off},
        {"RV_calcPixelDeNoiseMedian", Slot0Off},
        {"RV_calcPixelDeNoiseMinMax", Slot0Off},
        {"RV_calcPixelAddGrain", Slot0Off},
        {"RV_calcPixelColorTint", Slot0Off},
        {"RV_calcPixelRedEyes", Slot0Off},
        {"RV_calcPixelColorMix", Slot0AtMostZero},
        {"RV_calcPixelLocalWhitebalance", Slot1Off},
        {"RV_calcPixelImageBloom", Slot1Off},
        {"RV_calcPixelImageSmooth", Slot1Off},
        {"RV_calcPixelSoftRGBContrast", Slot1Zero},
        {"RV_calcPixelSoftContrast", Slot1Half},
        {"RV_calcPixelSoftDetail", Slot1Half},
        {"RV_calcPixelLocalContour", Slot1Half},
        {"RV_calcPixelLocalContrast", Slot1Quarter},
        {"RV_calcPixelColorContrast", Slot1Quarter},
        {"RV_calcPixelColorTemperature", DefaultTemperature},
        {"RV_calcPixelmanualbwpoint", FullRange},
        {"RV_calcPixelLightShadow", LightShadowNeutral},
        {"RV_calcPixelRadialBlur", RadialBlurOff},
        {"RV_calcPixelColorIntensity", Slot0Neutral},
        {"RV_calcPixelColorLightShadow", Slots01Neutral},
        {"RV_calcPixelColorBalance", Slots02Neutral},
        {"RV_calcPixelHSL", Slots02Neutral},
        {"RV_calcPixelBasicTools", Slots02Neutral},
        {"RV_calcPixelHueShift", Slots05Neutral},
        {"RV_calcPixelHueExpose", Slots05Neutral},
        {"RV_calcPixelColorPalette", Slots07Neutral},
        {"RV_calcPixelColorSpectrum", Slots07Neutral},
        {"RV_calcPixelWhitebalance", GreyColour},
        {"RV_calcPixelGradationLagrange", DiagonalCurve},
    };
    if (!kernel)
        return 1;
    const Entry* found = nullptr;
    for (const Entry& e : entries)
    {
        if (std::strcmp(e.kernel, kernel) == 0)
        {
            found = &e;
            break;
        }
    }
    if (!found)
        return 1;

    const float s0 = slot(params, 0);
    const float s1 = slot(params, 1);
    bool unchanged = false;
    switch (found->rule)
    {
    case Slot0Off: unchanged = s0 <= 0.001f; break;
    case Slot0AtMostZero: unchanged = s0 <= 0.0f; break;
    case Slot1Off: unchanged = s1 <= 0.001f; break;
    case Slot1Zero: unchanged = near(s1, 0.0f); break;
    case Slot1Half: unchanged = near(s1, 0.5f); break;
    case Slot1Quarter: unchanged = near(s1, 0.25f); break;
    case DefaultTemperature: unchanged = near(s0, 0.35385185f); break;
    // Both conditions must hold. They are one-sided, so values beyond the range, such as -0.2 and
    // 1.2, also count as unchanged.
    case FullRange: unchanged = s0 <= 0.001f && s1 >= 0.999f; break;
    // Four slots must agree: (1, 0, 0.5, 0.5) is unchanged, while 0.5 in all four is not.
    case LightShadowNeutral:
        unchanged = s0 >= 0.999f && s1 <= 0.001f && slotsNeutral(params, 2, 3);
        break;
    // Slot 0 at 0 is not enough; with slot 1 at 0.7 the kernel still runs.
    case RadialBlurOff: unchanged = s0 <= 0.001f && neutral(s1); break;
    case Slot0Neutral: unchanged = neutral(s0); break;
    case Slots01Neutral: unchanged = slotsNeutral(params, 0, 1); break;
    case Slots02Neutral: unchanged = slotsNeutral(params, 0, 2); break;
    case Slots05Neutral: unchanged = slotsNeutral(params, 0, 5); break;
    case Slots07Neutral: unchanged = slotsNeutral(params, 0, 7); break;
    case GreyColour:
    {
        const float r = slot(params, 0, 2), g = slot(params, 0, 3), b = slot(params, 0, 4);
        // The values are elements 2 to 4 of slot 0, not slots 2 to 4. All three pairs are tested
        // because two near pairs do not make the third near: with 0.5, 0.5008 and 0.4992, r is
        // within 0.001 of both others, but g and b are 0.0016 apart, so the kernel stays needed.
        unchanged = near(r, g) && near(r, b) && near(g, b);
        break;
    }
    // Takes elements 0 to 11 of slot 0 as six pairs and wants the two values of each pair near
    // each other. Where a point lies on the diagonal does not matter: (0.2, 0.2) passes, while
    // (0.2, 0.3) in one pair is enough to keep the kernel needed.
    case DiagonalCurve:
        unchanged = true;
        for (int i = 0; i < 12; i += 2)
            unchanged = unchanged && near(slot(params, 0, i), slot(params, 0, i + 1));
        break;
    }
    return unchanged ? 0 : 1;
}

// Returns 64, 32, 16, 8 or 4 for the five kernels of the first list, falling as slot 1 rises, a
// fixed 2 for the two UHD kernels and 0 for the rest. RV_calcPixelDeNoiseLumClassHD shares the
// fixed size 80 with these seven but is in neither list, so it gets 0.
unsigned int legacy_checkKernelForcesSlowGPUExecution(const char* kernel, const RV_Params* params)
{
    static const char* const qualityPacked[] = {
        "RV_calcPixelDeNoiseHD", "RV_calcPixelDeNoiseLumHD", "RV_calcPixelDeNoiseLumIterHD",
        "RV_calcPixelHDSharpen", "RV_calcPixelHDLumSharpen",
    };
    static const char* const ultra[] = {"RV_calcPixelDeNoiseLumUHD", "RV_calcPixelUHDLumSharpen"};
    if (inList(kernel, qualityPacked))
    {
        // Maps slot 1 from 0..1 to a level from 0 to 9. The 0.1 keeps a value stored as a ninth
        // from dropping a level through rounding: 3 / 9 gives about 3.1 and truncates to 3, even
        // if the product comes out just under 3. A slot 1 of 0.5 gives 4.6, so level 4 and the
        // answer 16.
        const int level = RV_truncToInt(9.0f * slot(params, 1) + 0.1f);
        // Each line states only its upper limit, so the order of the lines matters. Null params
        // and negative values end at this first one.
        if (level <= 1) return 64;
        if (level <= 3) return 32;
        if (level <= 5) return 16;
        if (level <= 7) return 8;
        return 4;
    }
    if (inList(kernel, ultra))
        return 2;
    return 0;
}

}  // namespace legacy

namespace
{
// Collects the names from the records themselves, so a new record is compared without a change
// here. Unless a legacy list names it, the reference gives it the default answers, and a record
// that answers otherwise fails the test. The set drops duplicate names and gives a fixed order.
std::set<std::string> everyName()
{
    std::set<std::string> names;
    for (size_t i = 0; i < RV_KernelRecordCount(); ++i)
        names.insert(RV_KernelRecords()[i].name);
    return names;
}
}  // namespace

// Asks the engine and the reference the same questions for each name and expects equal answers.
// Queries on the name alone are asked once, the CPU query under four combinations of mode and
// flags, and the queries with parameters for 64 value pairs. The mode and the flags are engine
// globals that outlive the test, so they are reset at the end.
TEST(KernelRecordsLegacy, AnswerAsTheFormerListsDid)
{
    const int mode = RV_UI_GetAdaptiveLumPerPixelMode();
    std::set<std::string> names = everyName();
    // A name outside the lists, to compare the default answers: multiplier 1, both indices -1,
    // scaling allowed and execution needed.
    names.insert("RV_calcPixelNoSuchKernel");
    // These sit on the limits and targets of the execution rules: 0, 0.001, 0.999 and 1 for the
    // ends, 0.25, 0.35385185 and 0.5 for the idle positions in between. 0.7 meets none of the
    // fixed targets.
    const float values[] = {0.0f, 0.001f, 0.25f, 0.35385185f, 0.5f, 0.7f, 0.999f, 1.0f};
    for (const std::string& name : names)
    {
        const char* k = name.c_str();
        SCOPED_TRACE(name);
        EXPECT_EQ(RV_UI_getSpecificKernelMultiplier(k), legacy::legacy_getSpecificKernelMultiplier(k));
        EXPECT_EQ(RV_UI_getKernelGeometryIndex(k), legacy::legacy_getKernelGeometryIndex(k));
        EXPECT_EQ(RV_UI_getKernelSplineIndex(k), legacy::legacy_getKernelSplineIndex(k));
        EXPECT_EQ(RV_UI_checkKernelAllowsScaling(k), legacy::legacy_checkKernelAllowsScaling(k));
        EXPECT_EQ(RV_UI_checkKernelIsDetailRemove(k), legacy::legacy_checkKernelIsDetailRemove(k));
        EXPECT_EQ(RV_UI_checkKernelIsFocusStacking(k), legacy::legacy_checkKernelIsFocusStacking(k));
        EXPECT_EQ(RV_UI_checkKernelIsOriginalBlend(k), legacy::legacy_checkKernelIsOriginalBlend(k));
        EXPECT_EQ(RV_UI_checkKernelIsTonemapping(k), legacy::legacy_checkKernelIsTonemapping(k));
        EXPECT_EQ(RV_UI_checkKernelNeedFullSize(k), legacy::legacy_checkKernelNeedFullSize(k));
        // A kernel in s_cpuAlways must give 1 in all four combinations, one that is only in
        // s_cpuAdaptive gives 1 with mode 1, and one with just a flag follows stored.
        for (int m : {0, 1})
            for (uint32_t stored : {0u, 1u})
            {
                RV_UI_SetAdaptiveLumPerPixelMode(m);
// RV_FORCECPU_FLAGS applies this macro to the flags it lists, so they all take the same value. The
// body brings its own semicolon because the line that uses it has none.
#define SET_FLAG(kernel) forceCPU_##kernel = stored;
                RV_FORCECPU_FLAGS(SET_FLAG)
#undef SET_FLAG
                EXPECT_EQ(RV_UI_checkKernelForcesCPU(k), legacy::legacy_checkKernelForcesCPU(k))
                    << m << " " << stored;
            }
        for (float v : values)
            for (float w : values)
            {
                RV_Params p;
                // Gives the members that are not set below the same value in each round, instead
                // of whatever was on the stack.
                std::memset(&p, 0, sizeof p);
                for (int s = 0; s < RV_PARAM_SLOTS; ++s)
                    for (int e = 0; e < RV_PARAM_SLOT_SIZE; ++e)
                        p.p[s][e] = (s == 0 && e % 2 == 1) ? w : v;
                // Element 0 of slot 1 gets w, so rules on slots 0 and 1 see mixed pairs, such as 0
                // with 1 for FullRange and 0 with 0.5 for RadialBlurOff.
                p.p[1][0] = w;
                // The offset keeps the scale between 0.3 and 1.3, so the scaled sizes do not all
                // collapse to 0: RV_calcPixelPaintbrush goes from 1 to 6.
                p.previewscalingfactor = w + 0.3f;
                EXPECT_EQ(RV_UI_getKernelSize(k, &p), legacy::legacy_getKernelSize(k, &p));
                EXPECT_EQ(RV_UI_isKernelExecutionNeeded(k, &p), legacy::legacy_isKernelExecutionNeeded(k, &p));
                EXPECT_EQ(RV_UI_checkKernelForcesSlowGPUExecution(k, &p),
                          legacy::legacy_checkKernelForcesSlowGPUExecution(k, &p));
            }
    }
    // The mode returns to its saved value, while the flags end at 0 whatever they held before.
    RV_UI_SetAdaptiveLumPerPixelMode(mode);
#define CLEAR_FLAG(kernel) forceCPU_##kernel = 0;
    RV_FORCECPU_FLAGS(CLEAR_FLAG)
#undef CLEAR_FLAG
}

// The conformance suite's former exception list and buffer-shape rule.
TEST(KernelRecordsLegacy, ConformanceFlagsAsTheFormerListAndRule)
{
    // The exact set of kernels that must carry RV_KERNEL_NOT_IN_PLACE; all nine are also in
    // s_cpuAlways. RV_calcPixelSoftRGBContrast is not one of them, although
    // RV_calcPixelSoftContrast is.
    const std::set<std::string> notInPlace = {
        "RV_calcPixelSoftContrast", "RV_calcPixelSoftDetail", "RV_calcPixelSoftContour",
        "RV_calcPixelSoftBorderlight", "RV_calcPixelDeNoiseRecover", "RV_calcPixelDitherFS",
        "RV_calcPixelRemoveArtifacts", "RV_calcPixelOriginalBlend", "RV_calcPixelPolygonize"};
    for (size_t i = 0; i < RV_KernelTableSize(); ++i)
    {
        const RV_KernelRecord& r = RV_KernelTable()[i];
        const std::string k = r.name;
        // Works in both directions: a listed kernel without the flag fails, and so does an
        // unlisted kernel with it.
        EXPECT_EQ(r.has(RV_KERNEL_NOT_IN_PLACE), notInPlace.count(k) == 1) << k;
        // This name also begins with RV_calcPixelHDR, so it is singled out first; otherwise the
        // prefix rule below would expect it to carry both flags.
        const bool blur = k == "RV_calcPixelHDRlinBlurHorVer";
        // rfind from position 0 can match only at the start, which makes it a prefix test.
        // RV_calcPixelHDRlinear and RV_calcPixelFastHDRentropy qualify, while
        // RV_calcPixelHDSharpen does not, having an S where the prefix has an R.
        const bool map = !blur && (k.rfind("RV_calcPixelHDR", 0) == 0 || k.rfind("RV_calcPixelFastHDR", 0) == 0);
        EXPECT_EQ(r.has(RV_KERNEL_WEIGHT_BLUR), blur) << k;
        EXPECT_EQ(r.has(RV_KERNEL_WEIGHT_MAP), map) << k;
    }
}
