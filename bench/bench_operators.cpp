// The post-processing operators of the catalogue on the seeded 24 MP image,
// in place as the pipeline runs them, at one thread and at all threads
// (MP/s). Each operator is one row of kOperators: its kernel, its descriptor
// (the catalogue defaults fill the slots) and the slot values that differ;
// the block is completed the way the kernel manager completes it after
// start-up (unit kernel multiplier 0.5, loop-step multiplier 11.375, the
// outline `lx` for the registry's kernel size).
#include "bench/bench_support.h"
#include "engine/RV_engine.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <initializer_list>
#include <utility>
#include <vector>

namespace
{
struct OperatorRow
{
    const char* name;  // benchmark name
    const RV_OpDescriptor* descriptor;
    std::vector<std::pair<int, float>> sliders;  // (slot, element 0) over the defaults
};

const std::vector<OperatorRow>& operatorRows()
{
    static const std::vector<OperatorRow> rows = {
        // 3 x 3 denoise and sharpen
        {"DeNoiseAverage", &RV_DeNoiseAverageDescriptor, {}},
        {"SubDeNoiseAverage", &RV_SubDeNoiseAverageDescriptor, {}},
        {"DeNoiseMinMax", &RV_DeNoiseMinMaxDescriptor, {}},
        {"Sharpen", &RV_SharpenDescriptor, {}},
        {"SubSharpen", &RV_SubSharpenDescriptor, {}},
        // loop-stepped bilateral family (catalogue defaults)
        {"DeNoiseBanding", &RV_DeNoiseBandingDescriptor, {}},
        {"ColorClouds", &RV_ColorCloudsDescriptor, {}},
        {"DeNoiseColor", &RV_DeNoiseColorDescriptor, {}},
        {"DeNoiseFlatten", &RV_DeNoiseFlattenDescriptor, {}},
        {"DeNoiseRecover", &RV_DeNoiseRecoverDescriptor, {}},
        {"SkySmooth", &RV_SkySmoothDescriptor, {}},
        {"ImageSmooth", &RV_ImageSmoothDescriptor, {}},
        {"ChannelSmooth", &RV_ChannelSmoothDescriptor, {}},
        {"ColorSmooth", &RV_ColorSmoothDescriptor, {}},
        // edge enhancers, directional and gradient sharpening, gradient soften
        {"Enhance", &RV_EnhanceDescriptor, {}},
        {"ColorEnhance", &RV_ColorEnhanceDescriptor, {}},
        {"ArtworkEnhance", &RV_ArtworkEnhanceDescriptor, {}},
        // a line of 0.2 of the width: about the default's 316-pixel span
        {"DirSharpen", &RV_DirSharpenDescriptor, {{1, 0.2f}}},
        {"GradientSharpen", &RV_GradientSharpenDescriptor, {}},
        {"GradientSoften", &RV_GradientSoftenDescriptor, {}},
        {"GradientHDSharpen", &RV_GradientHDSharpenDescriptor, {}},
        // variance, iterative, median and gap-fill denoise
        {"DeNoiseVariance", &RV_DeNoiseVarianceDescriptor, {}},
        {"DeNoiseIterative", &RV_DeNoiseIterativeDescriptor, {}},
        {"DeNoiseMedian", &RV_DeNoiseMedianDescriptor, {}},
        {"DeNoiseGapfill", &RV_DeNoiseGapfillDescriptor, {}},
        // morphology and Doppler
        {"Dilate", &RV_DilateDescriptor, {}},
        {"Erode", &RV_ErodeDescriptor, {}},
        {"Doppler", &RV_DopplerDescriptor, {}},
        // dither and artefact removal (on the destination)
        {"DitherFS", &RV_DitherFSDescriptor, {}},
        {"RemoveArtifacts", &RV_RemoveArtifactsDescriptor, {}},
        // per-channel colour
        {"Whitebalance", &RV_WhitebalanceDescriptor, {}},
        {"ManualRGBpoint", &RV_ManualRGBpointDescriptor, {{0, 0.2f}, {1, 0.8f}}},
        {"WeighedRGB", &RV_WeighedRGBDescriptor, {}},
        {"RedEyes", &RV_RedEyesDescriptor, {}},
        {"OriginalBlend", &RV_OriginalBlendDescriptor, {{0, 0.8f}}},
        {"ColorBalance", &RV_ColorBalanceDescriptor, {{0, 0.7f}, {2, 0.4f}}},
        {"ColorExchange", &RV_ColorExchangeDescriptor, {{0, 0.5f}}},
        {"Negative", &RV_NegativeDescriptor, {}},
        {"GammaColor", &RV_GammaColorDescriptor, {{0, 0.6f}}},
        {"Sepia", &RV_SepiaDescriptor, {}},
        // HSV and log-curve colour
        {"HSL", &RV_HSLDescriptor, {{0, 0.6f}, {1, 0.7f}}},
        {"HueShift", &RV_HueShiftDescriptor, {{0, 0.7f}, {4, 0.3f}}},
        {"HueExpose", &RV_HueExposeDescriptor, {{0, 0.7f}, {4, 0.3f}}},
        {"BalanceChroma", &RV_BalanceChromaDescriptor, {}},
        {"ColorPalette", &RV_ColorPaletteDescriptor, {{0, 0.8f}, {4, 0.2f}}},
        {"ColorSpectrum", &RV_ColorSpectrumDescriptor, {{0, 0.8f}, {4, 0.2f}}},
        {"ColorIntensity", &RV_ColorIntensityDescriptor, {}},
        {"ColorLightShadow", &RV_ColorLightShadowDescriptor, {{0, 0.8f}, {1, 0.3f}}},
        {"SinCity", &RV_SinCityDescriptor, {}},
        {"InvSinCity", &RV_InvSinCityDescriptor, {}},
        // HD patch filters (catalogue defaults: quality 0.223 = level 2, UHD 0.5 = level 4)
        {"DeNoiseHD", &RV_DeNoiseHDDescriptor, {}},
        {"DeNoiseLumHD", &RV_DeNoiseLumHDDescriptor, {}},
        {"DeNoiseLumUHD", &RV_DeNoiseLumUHDDescriptor, {}},
        {"DeNoiseLumIterHD", &RV_DeNoiseLumIterHDDescriptor, {}},
        {"DeNoiseLumClassHD", &RV_DeNoiseLumClassHDDescriptor, {}},
        {"HDSharpen", &RV_HDSharpenDescriptor, {}},
        {"HDLumSharpen", &RV_HDLumSharpenDescriptor, {}},
        {"UHDLumSharpen", &RV_UHDLumSharpenDescriptor, {}},
        // glows, blurs and focus (catalogue defaults)
        {"GaussSmooth", &RV_GaussSmoothDescriptor, {}},
        {"GaussAura", &RV_GaussAuraDescriptor, {}},
        {"Focus", &RV_FocusDescriptor, {}},
        {"ImageBloom", &RV_ImageBloomDescriptor, {}},
        {"SoftRGBContrast", &RV_SoftRGBContrastDescriptor, {}},
        {"NeonLight", &RV_NeonLightDescriptor, {}},
        {"RadialBlur", &RV_RadialBlurDescriptor, {}},
        // the line "Richtung" from (0.2 width, 0) to the origin: a 300 px path
        {"DirBlur", &RV_DirBlurDescriptor, {{1, 0.2f}}},
        {"Warp", &RV_WarpDescriptor, {}},
        // colour casts, tints, filters and palettes (catalogue defaults; the colour
        // gradient's line left at the origin: tint rings round the corner)
        {"ColorTemperature", &RV_ColorTemperatureDescriptor, {{0, 0.2f}}},
        {"Daytime", &RV_DaytimeDescriptor, {}},
        {"ColorTint", &RV_ColorTintDescriptor, {}},
        {"ColorMix", &RV_ColorMixDescriptor, {}},
        {"ColorFilter", &RV_ColorFilterDescriptor, {}},
        {"TiltColor", &RV_TiltColorDescriptor, {}},
        {"SigmoidColor", &RV_SigmoidColorDescriptor, {}},
        {"C64", &RV_C64Descriptor, {}},
        // local colour over a bilateral neighbourhood, and the photo reflector
        {"LocalWhitebalance", &RV_LocalWhitebalanceDescriptor, {}},
        {"ColorContrast", &RV_ColorContrastDescriptor, {}},
        {"ChromaticAberration", &RV_ChromaticAberrationDescriptor, {}},
        {"AddReflector", &RV_AddReflectorDescriptor, {}},
    };
    return rows;
}

void startEngine()
{
    static const bool started = [] {
        RV_UI_Init("", hdrbench::threadsFor(0));
        return true;
    }();
    (void)started;
}

// The block as the kernel manager completes it for `kernel`.
RV_Params blockFor(const OperatorRow& row)
{
    RV_Params p;
    std::memset(&p, 0, sizeof p);
    p.loopstep = RV_UI_GetLoopstep();
    RV_UI_GetLuminanzConvRGB(&p.lumr, &p.lumg, &p.lumb);
    p.previewscalingfactor = 1.0f;
    p.kernel_exponent = RV_UI_GetKernelExponent();
    RV_OpApplyDefaults(*row.descriptor, &p);
    for (const auto& s : row.sliders)
        p.p[s.first][0] = s.second;
    const char* kernel = row.descriptor->kernel;
    const float unit = RV_UI_GetCalculationQuality();
    p.unit_kernel_multiplier = unit;
    p.cpu_loopstep_mulitplier = RV_UI_getSpecificKernelMultiplier(kernel) * RV_UI_GetKernelSampleRate() * 17.5f;
    p.gpu_loopstep_mulitplier = p.cpu_loopstep_mulitplier;
    p.width = hdrbench::kWidth;
    p.height = hdrbench::kHeight;
    const int rows = (int)((float)RV_UI_getKernelSize(kernel, &p) * unit);
    RV_setKernelSuperquadricTable(rows < 1 ? 1 : rows, &p);
    return p;
}

void runOperator(benchmark::State& state, const OperatorRow* row)
{
    startEngine();
    RV_UI_SetIdealThreadCount(hdrbench::threadsFor(state.range(0)));
    RV_Params params = blockFor(*row);
    std::vector<uint16_t> image = hdrbench::image24MP();
    for (auto _ : state)
    {
        const int result = RV_UI_executeKernel(row->descriptor->kernel, hdrbench::kWidth, hdrbench::kHeight,
                                               image.data(), image.data(), 6, 6, &params, -1, 0.0f, 1.0f);
        if (result != RV_OK)
            state.SkipWithError("the operator failed");
        benchmark::DoNotOptimize(image.data());
    }
    const double megapixels = static_cast<double>(hdrbench::kWidth) * hdrbench::kHeight / 1e6;
    state.counters["MP/s"] =
        benchmark::Counter(megapixels * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["threads"] = RV_UI_GetIdealThreadCount();
}

const bool s_registered = [] {
    for (const OperatorRow& row : operatorRows())
        benchmark::RegisterBenchmark(row.name, runOperator, &row)
            ->ArgName("threads")
            ->Arg(1)
            ->Arg(0)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    return true;
}();
}  // namespace
