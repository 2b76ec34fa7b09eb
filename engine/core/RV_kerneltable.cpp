// The dispatch table: kernel name -> operator, one line per kernel.
//
// Reading this file tells which operators exist. The names are those of the
// merge and post-processing catalogues (their `kernel` attribute) and of the
// fixed names in the application's code; no name is the beginning of another,
// and a name matches only when it is equal byte for byte.
//
// To register an operator, replace the nullptr of its line by the function
// (declared in its folder's umbrella header, which engine/RV_engine.h
// includes). An entry that is still nullptr has no implementation yet: the
// dispatcher prints its name and returns RV_ERR_NO_KERNEL, so a missing
// operator can never pass for success. The kernel registry
// (RV_kernelregistry.cpp) answers the per-kernel questions about these names.
#include "engine/core/RV_kerneltable.h"

#include <cstring>

#include "engine/RV_engine.h"

namespace
{
const RV_KernelEntry s_kernels[] = {
    // exposure preparation (engine/fusion)
    {"RV_calcPixelCombinedPrePass", RV_calcPixelCombinedPrePass},
    {"RV_calcPixelRAWGeometry", RV_calcPixelRAWGeometry},
    // denoise and sharpen
    {"RV_calcPixelEnhance", RV_calcPixelEnhance},
    {"RV_calcPixelColorEnhance", RV_calcPixelColorEnhance},
    {"RV_calcPixelArtworkEnhance", RV_calcPixelArtworkEnhance},
    // painting, blur and glow
    {"RV_calcPixelOilpaint", RV_calcPixelOilpaint},
    // tone mapping and tonal operators
    {"RV_calcPixelTMmeandiff", RV_calcPixelTMmeandiff},
    {"RV_calcPixelTMmeanlog", RV_calcPixelTMmeanlog},
    {"RV_calcPixelTMmeanlin", RV_calcPixelTMmeanlin},
    {"RV_calcPixelTMmeanexp", RV_calcPixelTMmeanexp},
    {"RV_calcPixelTMfattal", RV_calcPixelTMfattal},
    {"RV_calcPixelTMgradlum", RV_calcPixelTMgradlum},
    {"RV_calcPixelTMconstgradlum", RV_calcPixelTMconstgradlum},
    {"RV_calcPixelTMsigmoid", RV_calcPixelTMsigmoid},
    {"RV_calcPixelTMlummeangrad", RV_calcPixelTMlummeangrad},
    {"RV_calcPixelTMintense", RV_calcPixelTMintense},
    // denoise and sharpen
    {"RV_calcPixelDeNoiseAverage", RV_calcPixelDeNoiseAverage},
    {"RV_calcPixelSubDeNoiseAverage", RV_calcPixelSubDeNoiseAverage},
    {"RV_calcPixelDeNoiseMedian", RV_calcPixelDeNoiseMedian},
    {"RV_calcPixelDeNoiseGapfill", RV_calcPixelDeNoiseGapfill},
    {"RV_calcPixelDeNoiseVariance", RV_calcPixelDeNoiseVariance},
    {"RV_calcPixelDeNoiseMinMax", RV_calcPixelDeNoiseMinMax},
    {"RV_calcPixelDeNoiseIterative", RV_calcPixelDeNoiseIterative},
    {"RV_calcPixelDeNoiseHD", RV_calcPixelDeNoiseHD},
    {"RV_calcPixelDeNoiseLumHD", RV_calcPixelDeNoiseLumHD},
    {"RV_calcPixelDeNoiseLumClassHD", RV_calcPixelDeNoiseLumClassHD},
    {"RV_calcPixelDeNoiseLumIterHD", RV_calcPixelDeNoiseLumIterHD},
    {"RV_calcPixelDeNoiseLumUHD", RV_calcPixelDeNoiseLumUHD},
    // colour, geometry and style
    {"RV_calcPixelOriginalBlend", RV_calcPixelOriginalBlend},
    // exposure preparation (engine/fusion)
    {"RV_calcPixelSyntheticExposePicture", RV_calcPixelSyntheticExposePicture},
    {"RV_calcPixelReExposePicture", RV_calcPixelReExposePicture},
    // colour, geometry and style
    {"RV_calcPixelLocalWhitebalance", RV_calcPixelLocalWhitebalance},
    {"RV_calcPixelColorIntensity", RV_calcPixelColorIntensity},
    {"RV_calcPixelColorMix", RV_calcPixelColorMix},
    {"RV_calcPixelColorTemperature", RV_calcPixelColorTemperature},
    {"RV_calcPixelDaytime", RV_calcPixelDaytime},
    {"RV_calcPixelYeartime", RV_calcPixelYeartime},
    {"RV_calcPixelPolfilter", RV_calcPixelPolfilter},
    // tone mapping and tonal operators
    {"RV_calcPixelWeighedBW", RV_calcPixelWeighedBW},
    // colour, geometry and style
    {"RV_calcPixelWeighedRGB", RV_calcPixelWeighedRGB},
    {"RV_calcPixelColorTint", RV_calcPixelColorTint},
    // tone mapping and tonal operators
    {"RV_calcPixelbwpoint", RV_calcPixelbwpoint},
    {"RV_calcPixelmanualbwpoint", RV_calcPixelmanualbwpoint},
    {"RV_calcPixelautomaticbwpoint", RV_calcPixelautomaticbwpoint},
    // colour, geometry and style
    {"RV_calcPixelManualRGBpoint", RV_calcPixelManualRGBpoint},
    // tone mapping and tonal operators
    {"RV_calcPixelLightShadow", RV_calcPixelLightShadow},
    // colour, geometry and style
    {"RV_calcPixelColorLightShadow", RV_calcPixelColorLightShadow},
    {"RV_calcPixelChromaticAberration", RV_calcPixelChromaticAberration},
    // painting, blur and glow
    {"RV_calcPixelLightPaint", RV_calcPixelLightPaint},
    {"RV_calcPixelComicPaint", RV_calcPixelComicPaint},
    {"RV_calcPixelPencilPaint", RV_calcPixelPencilPaint},
    {"RV_calcPixelColorPencilPaint", RV_calcPixelColorPencilPaint},
    {"RV_calcPixelChannelSmooth", RV_calcPixelChannelSmooth},
    {"RV_calcPixelImageSmooth", RV_calcPixelImageSmooth},
    {"RV_calcPixelGaussSmooth", RV_calcPixelGaussSmooth},
    {"RV_calcPixelGaussAura", RV_calcPixelGaussAura},
    // tone mapping and tonal operators
    {"RV_calcPixelVeilingGlare", RV_calcPixelVeilingGlare},
    {"RV_calcPixelLocalContrast", RV_calcPixelLocalContrast},
    {"RV_calcPixelLocalContour", RV_calcPixelLocalContour},
    // colour, geometry and style
    {"RV_calcPixelColorContrast", RV_calcPixelColorContrast},
    // denoise and sharpen
    {"RV_calcPixelColorClouds", RV_calcPixelColorClouds},
    // colour, geometry and style
    {"RV_calcPixelBalanceChroma", RV_calcPixelBalanceChroma},
    // denoise and sharpen
    {"RV_calcPixelDeNoiseBanding", RV_calcPixelDeNoiseBanding},
    {"RV_calcPixelDeNoiseColor", RV_calcPixelDeNoiseColor},
    {"RV_calcPixelDeNoiseFlatten", RV_calcPixelDeNoiseFlatten},
    {"RV_calcPixelDeNoiseRecover", RV_calcPixelDeNoiseRecover},
    // painting, blur and glow
    {"RV_calcPixelColorSmooth", RV_calcPixelColorSmooth},
    // denoise and sharpen
    {"RV_calcPixelSkySmooth", RV_calcPixelSkySmooth},
    // painting, blur and glow
    {"RV_calcPixelImageBloom", RV_calcPixelImageBloom},
    {"RV_calcPixelNeonLight", RV_calcPixelNeonLight},
    // denoise and sharpen
    {"RV_calcPixelSharpen", RV_calcPixelSharpen},
    {"RV_calcPixelHDSharpen", RV_calcPixelHDSharpen},
    {"RV_calcPixelHDLumSharpen", RV_calcPixelHDLumSharpen},
    {"RV_calcPixelUHDLumSharpen", RV_calcPixelUHDLumSharpen},
    {"RV_calcPixelSubSharpen", RV_calcPixelSubSharpen},
    // tone mapping and tonal operators
    {"RV_calcPixelBasicTools", RV_calcPixelBasicTools},
    {"RV_calcPixelAddGrain", RV_calcPixelAddGrain},
    // colour, geometry and style
    {"RV_calcPixelHSL", RV_calcPixelHSL},
    {"RV_calcPixelHueShift", RV_calcPixelHueShift},
    {"RV_calcPixelHueExpose", RV_calcPixelHueExpose},
    // tone mapping and tonal operators
    {"RV_calcPixelVignette", RV_calcPixelVignette},
    {"RV_calcPixelCenterLight", RV_calcPixelCenterLight},
    // colour, geometry and style
    {"RV_calcPixelLensCorrection", RV_calcPixelLensCorrection},
    {"RV_calcPixelChromaticMove", RV_calcPixelChromaticMove},
    // painting, blur and glow
    {"RV_calcPixelFocus", RV_calcPixelFocus},
    {"RV_calcPixelBokehBlur", RV_calcPixelBokehBlur},
    {"RV_calcPixelBokehLight", RV_calcPixelBokehLight},
    // overlays and effects
    {"RV_calcPixelTiltShift", RV_calcPixelTiltShift},
    {"RV_calcPixelTiltFog", RV_calcPixelTiltFog},
    {"RV_calcPixelFlash", RV_calcPixelFlash},
    // colour, geometry and style
    {"RV_calcPixelTiltColor", RV_calcPixelTiltColor},
    // tone mapping and tonal operators
    {"RV_calcPixelTiltGamma", RV_calcPixelTiltGamma},
    {"RV_calcPixelBWcorrection", RV_calcPixelBWcorrection},
    {"RV_calcPixelRetinex", RV_calcPixelRetinex},
    {"RV_calcPixelLumRetinex", RV_calcPixelLumRetinex},
    {"RV_calcPixelHistogramEqualize", RV_calcPixelHistogramEqualize},
    // colour, geometry and style
    {"RV_calcPixelWhitebalance", RV_calcPixelWhitebalance},
    // tone mapping and tonal operators
    {"RV_calcPixelGradationLagrange", RV_calcPixelGradationLagrange},
    {"RV_calcPixelAdjustLuminance", RV_calcPixelAdjustLuminance},
    // colour, geometry and style
    {"RV_calcPixelColorGradation", RV_calcPixelColorGradation},
    // tone mapping and tonal operators
    {"RV_calcPixelDynamicLuminance", RV_calcPixelDynamicLuminance},
    {"RV_calcPixelBleachBypass", RV_calcPixelBleachBypass},
    // painting, blur and glow
    {"RV_calcPixelPosterize", RV_calcPixelPosterize},
    // tone mapping and tonal operators
    {"RV_calcPixelLightTuner", RV_calcPixelLightTuner},
    // painting, blur and glow
    {"RV_calcPixelWaxPaint", RV_calcPixelWaxPaint},
    // denoise and sharpen
    {"RV_calcPixelGradientHDSharpen", RV_calcPixelGradientHDSharpen},
    {"RV_calcPixelGradientSoften", RV_calcPixelGradientSoften},
    // overlays and effects
    {"RV_calcPixelKirlian", RV_calcPixelKirlian},
    {"RV_calcPixelFire", RV_calcPixelFire},
    {"RV_calcPixelSmoke", RV_calcPixelSmoke},
    {"RV_calcPixelSoftKirlian", RV_calcPixelSoftKirlian},
    {"RV_calcPixelFluidKirlian", RV_calcPixelFluidKirlian},
    // painting, blur and glow
    {"RV_calcPixelSoftRelief", RV_calcPixelSoftRelief},
    {"RV_calcPixelOelbild", RV_calcPixelOelbild},
    {"RV_calcPixelPaintbrush", RV_calcPixelPaintbrush},
    {"RV_calcPixelChalkPaint", RV_calcPixelChalkPaint},
    {"RV_calcPixelPlastics", RV_calcPixelPlastics},
    // colour, geometry and style
    {"RV_calcPixelAddReflector", RV_calcPixelAddReflector},
    // overlays and effects
    {"RV_calcPixelUnderWater", RV_calcPixelUnderWater},
    // painting, blur and glow
    {"RV_calcPixelColorSolarize", RV_calcPixelColorSolarize},
    // tone mapping and tonal operators
    {"RV_calcPixelGreyscale", RV_calcPixelGreyscale},
    // colour, geometry and style
    {"RV_calcPixelColorFilter", RV_calcPixelColorFilter},
    {"RV_calcPixelNegative", RV_calcPixelNegative},
    {"RV_calcPixelGammaColor", RV_calcPixelGammaColor},
    {"RV_calcPixelSigmoidColor", RV_calcPixelSigmoidColor},
    {"RV_calcPixelSepia", RV_calcPixelSepia},
    {"RV_calcPixelColorBalance", RV_calcPixelColorBalance},
    {"RV_calcPixelColorExchange", RV_calcPixelColorExchange},
    {"RV_calcPixelColorPalette", RV_calcPixelColorPalette},
    {"RV_calcPixelColorSpectrum", RV_calcPixelColorSpectrum},
    // overlays and effects
    {"RV_calcPixelMandelbrot", RV_calcPixelMandelbrot},
    // colour, geometry and style
    {"RV_calcPixelC64", RV_calcPixelC64},
    // tone mapping and tonal operators
    {"RV_calcPixelHalftone", RV_calcPixelHalftone},
    // painting, blur and glow
    {"RV_calcPixelPainting", RV_calcPixelPainting},
    // overlays and effects
    {"RV_calcPixelBubble", RV_calcPixelBubble},
    // colour, geometry and style
    {"RV_calcPixelAirbag", RV_calcPixelAirbag},
    {"RV_calcPixelRotate", RV_calcPixelRotate},
    {"RV_calcPixelAddFrame", RV_calcPixelAddFrame},
    {"RV_calcPixelPerspective", RV_calcPixelPerspective},
    {"RV_calcPixelHorizon", RV_calcPixelHorizon},
    {"RV_calcPixelTwirl", RV_calcPixelTwirl},
    {"RV_calcPixelMagnet", RV_calcPixelMagnet},
    // painting, blur and glow
    {"RV_calcPixelWarp", RV_calcPixelWarp},
    {"RV_calcPixelDirBlur", RV_calcPixelDirBlur},
    // denoise and sharpen
    {"RV_calcPixelDirSharpen", RV_calcPixelDirSharpen},
    {"RV_calcPixelGradientSharpen", RV_calcPixelGradientSharpen},
    // painting, blur and glow
    {"RV_calcPixelRadialBlur", RV_calcPixelRadialBlur},
    // overlays and effects
    {"RV_calcPixelWaveDistort", RV_calcPixelWaveDistort},
    // painting, blur and glow
    {"RV_calcPixelBorder", RV_calcPixelBorder},
    // exposure preparation (engine/fusion)
    {"RV_calcPixelColorSpaceConversion", RV_calcPixelColorSpaceConversion},
    // painting, blur and glow
    {"RV_calcPixelSinCity", RV_calcPixelSinCity},
    {"RV_calcPixelInvSinCity", RV_calcPixelInvSinCity},
    // overlays and effects
    {"RV_calcPixelStars", RV_calcPixelStars},
    {"RV_calcPixelReflection", RV_calcPixelReflection},
    {"RV_calcPixelMoon", RV_calcPixelMoon},
    // colour, geometry and style
    {"RV_calcPixelGlasStruct", RV_calcPixelGlasStruct},
    // painting, blur and glow
    {"RV_calcPixelCubify", RV_calcPixelCubify},
    // overlays and effects
    {"RV_calcPixelLightBorder", RV_calcPixelLightBorder},
    {"RV_calcPixelFaultExposure", RV_calcPixelFaultExposure},
    {"RV_calcPixelStructureTone", RV_calcPixelStructureTone},
    {"RV_calcPixelStructureDust", RV_calcPixelStructureDust},
    {"RV_calcPixelStructureLight", RV_calcPixelStructureLight},
    {"RV_calcPixelStructureGlow", RV_calcPixelStructureGlow},
    {"RV_calcPixelStructureSpot", RV_calcPixelStructureSpot},
    {"RV_calcPixelStructureFirework", RV_calcPixelStructureFirework},
    {"RV_calcPixelStructureDouble", RV_calcPixelStructureDouble},
    {"RV_calcPixelStructureFilmframe", RV_calcPixelStructureFilmframe},
    {"RV_calcPixelStructureProjection", RV_calcPixelStructureProjection},
    {"RV_calcPixelStructureVignette", RV_calcPixelStructureVignette},
    {"RV_calcPixelStructureCloth", RV_calcPixelStructureCloth},
    {"RV_calcPixelStructureLinen", RV_calcPixelStructureLinen},
    {"RV_calcPixelStructureCrack", RV_calcPixelStructureCrack},
    {"RV_calcPixelStructureStone", RV_calcPixelStructureStone},
    {"RV_calcPixelStructurePaper", RV_calcPixelStructurePaper},
    {"RV_calcPixelStructureMetal", RV_calcPixelStructureMetal},
    {"RV_calcPixelStructureWave", RV_calcPixelStructureWave},
    {"RV_calcPixelStructurePuzzle", RV_calcPixelStructurePuzzle},
    // colour, geometry and style
    {"RV_calcPixelFlags", RV_calcPixelFlags},
    {"RV_calcPixelMotiv", RV_calcPixelMotiv},
    {"RV_calcPixelHWMotiv", RV_calcPixelHWMotiv},
    // tone mapping and tonal operators
    {"RV_calcPixelBlackWhite", RV_calcPixelBlackWhite},
    // overlays and effects
    {"RV_calcPixelLensFlare", RV_calcPixelLensFlare},
    {"RV_calcPixelLensGlow", RV_calcPixelLensGlow},
    {"RV_calcPixelRain", RV_calcPixelRain},
    // painting, blur and glow
    {"RV_calcPixelHatching", RV_calcPixelHatching},
    // overlays and effects
    {"RV_calcPixelSnow", RV_calcPixelSnow},
    {"RV_calcPixelAirBubbles", RV_calcPixelAirBubbles},
    {"RV_calcPixelSoapBubbles", RV_calcPixelSoapBubbles},
    {"RV_calcPixelRegenbogen", RV_calcPixelRegenbogen},
    {"RV_calcPixelPolarLight", RV_calcPixelPolarLight},
    // painting, blur and glow
    {"RV_calcPixelPopart", RV_calcPixelPopart},
    {"RV_calcPixelPsycho", RV_calcPixelPsycho},
    // tone mapping and tonal operators
    {"RV_calcPixelSoftContrast", RV_calcPixelSoftContrast},
    {"RV_calcPixelSoftDetail", RV_calcPixelSoftDetail},
    {"RV_calcPixelSoftContour", RV_calcPixelSoftContour},
    // painting, blur and glow
    {"RV_calcPixelSoftRGBContrast", RV_calcPixelSoftRGBContrast},
    // tone mapping and tonal operators
    {"RV_calcPixelSoftBorderlight", RV_calcPixelSoftBorderlight},
    // denoise and sharpen
    {"RV_calcPixelRemoveArtifacts", RV_calcPixelRemoveArtifacts},
    {"RV_calcPixelDitherFS", RV_calcPixelDitherFS},
    // painting, blur and glow
    {"RV_calcPixelPolygonize", RV_calcPixelPolygonize},
    // tone mapping and tonal operators
    {"RV_calcPixelpercentbwpoint", RV_calcPixelpercentbwpoint},
    // denoise and sharpen
    {"RV_calcPixelErode", RV_calcPixelErode},
    {"RV_calcPixelDilate", RV_calcPixelDilate},
    {"RV_calcPixelDoppler", RV_calcPixelDoppler},
    // colour, geometry and style
    {"RV_calcPixelRedEyes", RV_calcPixelRedEyes},
    {"RV_calcPixelStyleIndianSummer", RV_calcPixelStyleIndianSummer},
    {"RV_calcPixelStyleButtercream", RV_calcPixelStyleButtercream},
    {"RV_calcPixelStyleHolga", RV_calcPixelStyleHolga},
    {"RV_calcPixelStyleOrton", RV_calcPixelStyleOrton},
    {"RV_calcPixelStyleLomo", RV_calcPixelStyleLomo},
    {"RV_calcPixelStyleDragan", RV_calcPixelStyleDragan},
    {"RV_calcPixelStyleLithPrint", RV_calcPixelStyleLithPrint},
    {"RV_calcPixelStyleInfrared", RV_calcPixelStyleInfrared},
    {"RV_calcPixelStyleHighKey", RV_calcPixelStyleHighKey},
    {"RV_calcPixelStyleLowKey", RV_calcPixelStyleLowKey},
    // painting, blur and glow
    {"RV_calcPixelFotoMosaik", RV_calcPixelFotoMosaik},
    {"RV_calcPixelThemeMosaik", RV_calcPixelThemeMosaik},
    // colour, geometry and style
    {"RV_calcPixelStyleCross", RV_calcPixelStyleCross},
    // merge weights
    {"RV_calcPixelHDRaverage", RV_calcPixelHDRaverage},
    {"RV_calcPixelFastHDRentropy", RV_calcPixelFastHDRentropy},
    {"RV_calcPixelFastHDRdistance", RV_calcPixelFastHDRdistance},
    {"RV_calcPixelFastHDRrgrbgb", RV_calcPixelFastHDRrgrbgb},
    // windowed merge weights
    {"RV_calcPixelHDRlumentropy", RV_calcPixelHDRlumentropy},
    {"RV_calcPixelHDRlumrgb", RV_calcPixelHDRlumrgb},
    {"RV_calcPixelHDRlinear", RV_calcPixelHDRlinear},
    {"RV_calcPixelHDRloglinear", RV_calcPixelHDRloglinear},
    {"RV_calcPixelHDRquadriclinear", RV_calcPixelHDRquadriclinear},
    {"RV_calcPixelHDRsatlig", RV_calcPixelHDRsatlig},
    // merge weights
    {"RV_calcPixelFastHDRabsdist", RV_calcPixelFastHDRabsdist},
    // windowed merge weights
    {"RV_calcPixelHDRdetail", RV_calcPixelHDRdetail},
    {"RV_calcPixelHDRrgbdetail", RV_calcPixelHDRrgbdetail},
    // merge weights
    {"RV_calcPixelFastHDRrgbabsdist", RV_calcPixelFastHDRrgbabsdist},
    {"RV_calcPixelFastHDRmaxentropy", RV_calcPixelFastHDRmaxentropy},
    // focus stacking
    {"RV_calcPixelHDRfocusstacklin", RV_calcPixelHDRfocusstacklin},
    {"RV_calcPixelHDRfocusstacklum", RV_calcPixelHDRfocusstacklum},
    {"RV_calcPixelHDRfocusstackrgb", RV_calcPixelHDRfocusstackrgb},
    {"RV_calcPixelHDRfocusstackvar", RV_calcPixelHDRfocusstackvar},
    {"RV_calcPixelHDRfocusstackmse", RV_calcPixelHDRfocusstackmse},
    {"RV_calcPixelHDRfocusstackmce", RV_calcPixelHDRfocusstackmce},
    {"RV_calcPixelHDRfocusstackpyramidmse", RV_calcPixelHDRfocusstackpyramidmse},
    {"RV_calcPixelHDRfocusstackpyramidmce", RV_calcPixelHDRfocusstackpyramidmce},
    // exposure preparation (engine/fusion)
    {"RV_calcPixelHDRlinBlurHorVer", RV_calcPixelHDRlinBlurHorVer},
};
}  // namespace

const RV_KernelEntry* RV_KernelTable()
{
    return s_kernels;
}

size_t RV_KernelTableSize()
{
    return sizeof(s_kernels) / sizeof(s_kernels[0]);
}

const RV_KernelEntry* RV_FindKernel(const char* kernel)
{
    if (!kernel)
        return nullptr;
    for (const RV_KernelEntry& entry : s_kernels)
    {
        if (std::strcmp(entry.name, kernel) == 0)
            return &entry;
    }
    return nullptr;
}
