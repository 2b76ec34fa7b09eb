// The post-processing operators of the catalogue on the seeded 24 MP image,
// in place as the pipeline runs them, at one thread and at all threads
// (MP/s). Each operator is one row of kOperators: its kernel, its descriptor
// (the catalogue defaults fill the slots) and the slot values that differ;
// the block is completed the way the kernel manager completes it after
// start-up (unit kernel multiplier 0.5, loop-step multiplier 11.375, the
// outline `lx` for the registry's kernel size).
// PlainCopy, the last row, copies the picture: the floor of a memory-bound
// operator.
#include "bench/bench_support.h"
#include "engine/RV_engine.h"
#include "engine/core/RV_kerneltable.h"
#include "engine/core/RV_settings.h"
#include "engine/core/RV_stripelambda.h"

#include <benchmark/benchmark.h>


#include <cmath>
#include <cstdio>
#include <cstdlib>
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
        // as the exposure preparation runs it (quality 0.112 = level 1)
        {"DeNoiseLumHDPrepare", &RV_DeNoiseLumHDDescriptor, {{1, 0.112f}}},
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
        // structure overlays (textures: fillEffectTextures)
        {"StructureTone", &RV_StructureToneDescriptor, {{2, 0.6f}}},
        {"StructureLight", &RV_StructureLightDescriptor, {}},
        {"StructureDouble", &RV_StructureDoubleDescriptor, {}},
        {"StructureSpot", &RV_StructureSpotDescriptor, {}},
        {"StructureVignette", &RV_StructureVignetteDescriptor, {{2, 0.5f}}},
        {"StructureFilmframe", &RV_StructureFilmframeDescriptor, {}},
        {"StructureProjection", &RV_StructureProjectionDescriptor, {}},
        {"StructureGlow", &RV_StructureGlowDescriptor, {}},
        {"StructureFirework", &RV_StructureFireworkDescriptor, {}},
        {"FaultExposure", &RV_FaultExposureDescriptor, {}},
        {"LightBorder", &RV_LightBorderDescriptor, {}},
        // geometry: a 30-degree turn, a keystone, the barrel end; the rest at the catalogue defaults
        {"Rotate", &RV_RotateDescriptor, {{0, 0.5f + 30.0f / 360.0f}}},
        {"Horizon", &RV_HorizonDescriptor, {{0, 0.8f}}},
        {"Perspective", &RV_PerspectiveDescriptor, {{0, 0.8f}}},
        {"AddFrame", &RV_AddFrameDescriptor, {}},
        {"Magnet", &RV_MagnetDescriptor, {}},
        {"Twirl", &RV_TwirlDescriptor, {}},
        {"Airbag", &RV_AirbagDescriptor, {}},
        {"LensCorrection", &RV_LensCorrectionDescriptor, {{0, 0.2f}}},
        {"ChromaticMove", &RV_ChromaticMoveDescriptor, {}},
        {"GlasStruct", &RV_GlasStructDescriptor, {}},
        // bokeh at the catalogue defaults (a 64 x 64 disc)
        {"BokehBlur", &RV_BokehBlurDescriptor, {}},
        {"BokehLight", &RV_BokehLightDescriptor, {}},
        // drawing and stylise (catalogue defaults)
        {"PencilPaint", &RV_PencilPaintDescriptor, {}},
        {"ColorPencilPaint", &RV_ColorPencilPaintDescriptor, {}},
        {"ComicPaint", &RV_ComicPaintDescriptor, {}},
        {"Posterize", &RV_PosterizeDescriptor, {}},
        {"Border", &RV_BorderDescriptor, {}},
        {"Psycho", &RV_PsychoDescriptor, {}},
        {"Popart", &RV_PopartDescriptor, {}},
        {"ColorSolarize", &RV_ColorSolarizeDescriptor, {}},
        {"Oilpaint", &RV_OilpaintDescriptor, {}},
        // photo styles, polarising filter and season: chains of the operators above
        {"StyleDragan", &RV_StyleDraganDescriptor, {}},
        {"StyleLowKey", &RV_StyleLowKeyDescriptor, {}},
        {"StyleHighKey", &RV_StyleHighKeyDescriptor, {}},
        {"StyleCross", &RV_StyleCrossDescriptor, {}},
        {"StyleLomo", &RV_StyleLomoDescriptor, {}},
        {"StyleHolga", &RV_StyleHolgaDescriptor, {}},
        {"StyleOrton", &RV_StyleOrtonDescriptor, {}},
        {"StyleButtercream", &RV_StyleButtercreamDescriptor, {}},
        {"StyleLithPrint", &RV_StyleLithPrintDescriptor, {}},
        {"StyleInfrared", &RV_StyleInfraredDescriptor, {}},
        {"StyleIndianSummer", &RV_StyleIndianSummerDescriptor, {}},
        {"Polfilter", &RV_PolfilterDescriptor, {}},
        {"Yeartime", &RV_YeartimeDescriptor, {}},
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

// The structure overlays' texture slots: 512 x 512 texels (RGB16 for toning
// and light, 8-bit RGB for the others), a bright middle with coloured rings.
void fillEffectTextures()
{
    const int ranges[][3] = {{110, 171, 6}, {240, 260, 3}, {280, 291, 3}, {300, 329, 3}, {340, 345, 3},
                             {600, 611, 3}, {630, 639, 3}, {680, 689, 3}, {720, 737, 3}, {760, 767, 3}};
    const int n = 512;
    for (const auto& r : ranges)
        for (int slot = r[0]; slot <= r[1]; ++slot)
        {
            RV_UI_AllocTextureData(slot, n, n, r[2], 0);
            void* p = RV_UI_GetTexturePointer(slot);
            for (int i = 0; p && i < n * n * 3; ++i)
            {
                const int x = (i / 3) % n - n / 2, y = (i / 3) / n - n / 2, c = i % 3;
                const int v = 65535 - (x * x + y * y) * (3 + c) / 8;
                const uint16_t value = (uint16_t)(v > 0 ? v : 0);
                if (r[2] == 3)
                    static_cast<uint8_t*>(p)[i] = (uint8_t)(value >> 8);
                else
                    static_cast<uint16_t*>(p)[i] = value;
            }
        }
}

// The texture operators' pictures in the sizes the program loads: seeded
// noise for the glass structure (993 x 993, slot 2), a disc for the first
// shape of each bokeh (64 x 64, slots 68 and 660).
void fillTextureSlots()
{
    const struct
    {
        int slot, width, height;
        bool disc;
    } slots[] = {{2, 993, 993, false}, {68, 64, 64, true}, {660, 64, 64, true}};
    uint32_t seed = 12345u;
    for (const auto& t : slots)
    {
        RV_UI_AllocTextureData(t.slot, t.width, t.height, 6, 0);
        auto* pixels = static_cast<uint16_t*>(RV_UI_GetTexturePointer(t.slot));
        for (size_t i = 0; pixels && i < (size_t)t.width * t.height * 3; ++i)
        {
            const int x = (int)(i / 3 % t.width) - t.width / 2, y = (int)(i / 3 / t.width) - t.height / 2;
            pixels[i] = t.disc ? (x * x + y * y < 28 * 28 ? 65535 : 0)
                               : (uint16_t)((seed = seed * 1664525u + 1013904223u) >> 16);
        }
    }
}

void startEngine()
{
    static const bool started = [] {
        RV_UI_Init("", hdrbench::threadsFor(0));
        // HDR_BENCH_WIDE=0 (the one-pixel paths, for their hashes and times
        // against the vector paths) is read by the benchmarks' entry.
        fillEffectTextures();
        fillTextureSlots();
        return true;
    }();
    (void)started;
}

// The block as the kernel manager completes it for `kernel`.
// `scaling` is the preview scaling factor (1 for the full-size picture).
RV_Params blockFor(const OperatorRow& row, int width = hdrbench::kWidth, int height = hdrbench::kHeight,
                   float scaling = 1.0f)
{
    RV_Params p;
    std::memset(&p, 0, sizeof p);
    p.loopstep = RV_UI_GetLoopstep();
    RV_UI_GetLuminanzConvRGB(&p.lumr, &p.lumg, &p.lumb);
    p.previewscalingfactor = scaling;
    p.kernel_exponent = RV_UI_GetKernelExponent();
    RV_OpApplyDefaults(*row.descriptor, &p);
    for (const auto& s : row.sliders)
        p.p[s.first][0] = s.second;
    const char* kernel = row.descriptor->kernel;
    const float unit = RV_UI_GetCalculationQuality();
    p.unit_kernel_multiplier = unit;
    p.cpu_loopstep_mulitplier = RV_UI_getSpecificKernelMultiplier(kernel) * RV_UI_GetKernelSampleRate() * 17.5f;
    p.gpu_loopstep_mulitplier = p.cpu_loopstep_mulitplier;
    p.width = width;
    p.height = height;
    const int rows = (int)((float)RV_UI_getKernelSize(kernel, &p) * unit);
    RV_setKernelSuperquadricTable(rows < 1 ? 1 : rows, &p);
    return p;
}

// Runs one row in place on a width x height picture at the benchmark's thread
// count; `adjust` sets what a descriptor cannot hold (the lines) first.
void runOperatorOn(benchmark::State& state, const OperatorRow* row, int width, int height,
                   std::vector<uint16_t> image, void (*adjust)(const OperatorRow&, RV_Params&) = nullptr,
                   float scaling = 1.0f)
{
    startEngine();
    RV_UI_SetIdealThreadCount(hdrbench::threadsFor(state.range(0)));
    RV_Params params = blockFor(*row, width, height, scaling);
    if (adjust)
        adjust(*row, params);
    if (std::getenv("HDR_BENCH_HASH"))
    {
        // One run on a copy first, its FNV-1a printed: the bits of a kernel
        // before and after a change, and at different thread counts; then
        // the same on two small odd-sized seeded pictures (the block's
        // per-size values completed again for them). HDR_BENCH_HASH=only
        // prints the hashes and times nothing.
        auto hashRun = [&](int w, int h, std::vector<uint16_t> copy) {
            RV_Params run = params;
            if (w != width || h != height)
            {
                run = blockFor(*row, w, h, scaling);
                if (adjust)
                    adjust(*row, run);
            }
            RV_UI_executeKernel(row->descriptor->kernel, w, h, copy.data(), copy.data(), 6, 6, &run, -1, 0.0f,
                                1.0f);
            uint64_t hash = 1469598103934665603ull;
            for (uint16_t value : copy)
                hash = (hash ^ value) * 1099511628211ull;
            std::fprintf(stderr, "hash %s %dx%d threads=%d %016llx\n", row->name, w, h,
                         RV_UI_GetIdealThreadCount(), (unsigned long long)hash);
        };
        hashRun(width, height, image);
        hashRun(997, 631, hdrbench::seededImage(997, 631, 11));
        hashRun(61, 43, hdrbench::seededImage(61, 43, 13));
        params = blockFor(*row, width, height, scaling);  // the kernel outline of this size again
        if (adjust)
            adjust(*row, params);
        if (std::strcmp(std::getenv("HDR_BENCH_HASH"), "only") == 0)
        {
            state.SkipWithError("hashes only");
            return;
        }
    }
    // Processor time of the whole process (every worker) over the timed runs.
    const double processStart = hdrbench::processSeconds();
    for (auto _ : state)
    {
        RV_Params run = params;
        const int result = RV_UI_executeKernel(row->descriptor->kernel, width, height, image.data(), image.data(), 6,
                                               6, &run, -1, 0.0f, 1.0f);
        if (result != RV_OK)
            state.SkipWithError("the operator failed");
        benchmark::DoNotOptimize(image.data());
    }
    const double megapixels = static_cast<double>(width) * height / 1e6;
    state.counters["MP/s"] =
        benchmark::Counter(megapixels * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["threads"] = RV_UI_GetIdealThreadCount();
    state.counters["cpu_ms"] =
        (hdrbench::processSeconds() - processStart) * 1e3 / (double)(state.iterations() > 0 ? state.iterations() : 1);
}

void runOperator(benchmark::State& state, const OperatorRow* row)
{
    runOperatorOn(state, row, hdrbench::kWidth, hdrbench::kHeight, hdrbench::image24MP());
}

// Registers every row at one thread and at all threads.
bool registerRows(const std::vector<OperatorRow>& rows, void (*run)(benchmark::State&, const OperatorRow*))
{
    for (const OperatorRow& row : rows)
        benchmark::RegisterBenchmark(row.name, run, &row)
            ->ArgName("threads")
            ->Arg(1)
            ->Arg(0)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    return true;
}

const bool s_registered = registerRows(operatorRows(), runOperator);

// Black-and-white at its catalogue defaults: its descriptor is found through
// the kernel registry (read once the benchmark runs).
void BlackWhite(benchmark::State& state)
{
    static const OperatorRow row = {"BlackWhite", RV_FindKernelRecord("RV_calcPixelBlackWhite")->descriptor, {}};
    runOperator(state, &row);
}
BENCHMARK(BlackWhite)->ArgName("threads")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// ------------------------------------------------------------------ artwork operators
// The artwork operators read engine textures: procedural stand-ins of the
// shipped sizes are put into their slots once, after the engine starts.
void fillArtworkTextures()
{
    static const bool filled = [] {
        auto grey16 = [](int slot, int w, int h, int type, auto&& value) {
            RV_UI_AllocTextureData(slot, w, h, 6, type);
            uint16_t* px = static_cast<uint16_t*>(RV_UI_GetTexturePointer(slot));
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    for (int c = 0; c < 3; ++c)
                        px[((size_t)y * w + x) * 3 + c] = value(x, y, c);
        };
        // Cube sprites: a diamond per 64-row band, shaded 43690.
        grey16(3, 512, 512, 0, [](int x, int y, int) {
            const int s = y / 64 + 1, c = 1 + 2 * s, u = x - c, v = y % 64 - c;
            return (uint16_t)(std::abs(u) + std::abs(v) < c ? 43690 : 0);
        });
        for (int k = 0; k < 32; ++k)  // brushes: soft discs
            grey16(440 + k, 64, 64, 0, [](int x, int y, int) {
                const float d = std::sqrt((float)((x - 32) * (x - 32) + (y - 32) * (y - 32))) / 32.0f;
                return (uint16_t)(d >= 1.0f ? 0 : (1.0f - d * d) * 65535.0f);
            });
        for (int k = 0; k < 3; ++k)  // themes: 6 x 6 gradients
            grey16(540 + k, 384, 384, 1, [k](int x, int y, int c) {
                return (uint16_t)(((x % 64) * 1000 + (y % 64) * 20 * (c + 1) + k * 5000) & 0xFFFF);
            });
        for (int k = 0; k < 4; ++k)  // chalk grain, 8 bit
        {
            RV_UI_AllocTextureData(510 + k, 512, 512, 3, 1);
            uint8_t* px = static_cast<uint8_t*>(RV_UI_GetTexturePointer(510 + k));
            for (int i = 0; i < 512 * 512 * 3; ++i)
                px[i] = (uint8_t)(128 + ((i / 3 * 2654435761u) >> 25));
        }
        return true;
    }();
    (void)filled;
}

const std::vector<OperatorRow>& artworkRows()
{
    static const std::vector<OperatorRow> rows = {
        // relief family, region painting, stamped pieces, chalk, polygons (catalogue defaults)
        {"WaxPaint", &RV_WaxPaintDescriptor, {}},
        {"Plastics", &RV_PlasticsDescriptor, {}},
        {"SoftRelief", &RV_SoftReliefDescriptor, {}},
        {"Painting", &RV_PaintingDescriptor, {}},
        {"Oelbild", &RV_OelbildDescriptor, {}},
        {"Paintbrush", &RV_PaintbrushDescriptor, {}},
        {"Cubify", &RV_CubifyDescriptor, {}},
        {"FotoMosaik", &RV_FotoMosaikDescriptor, {}},
        {"ThemeMosaik", &RV_ThemeMosaikDescriptor, {}},
        {"ChalkPaint", &RV_ChalkPaintDescriptor, {}},
        {"Polygonize", &RV_PolygonizeDescriptor, {}},
    };
    return rows;
}

void runArtworkOperator(benchmark::State& state, const OperatorRow* row)
{
    startEngine();
    fillArtworkTextures();
    runOperator(state, row);
}

const bool s_artworkRegistered = registerRows(artworkRows(), runArtworkOperator);
// ------------------------------------------------------------------ tilt-shift, fog band and water
// Catalogue defaults with the catalogue's lines; the fog reads a 512 x 512
// 8-bit stand-in texture in its first slot.
void setTiltLines(const OperatorRow& row, RV_Params& params)
{
    if (row.descriptor == &RV_TiltShiftDescriptor)
        std::memcpy(params.p[3], RV_TiltShiftLine, sizeof RV_TiltShiftLine);
    if (row.descriptor == &RV_TiltFogDescriptor)
        std::memcpy(params.p[4], RV_TiltFogLine, sizeof RV_TiltFogLine);
}

void runTiltWaterOperator(benchmark::State& state, const OperatorRow* row)
{
    startEngine();
    static const bool fog = [] {
        RV_UI_AllocTextureData(520, 512, 512, 3, 1);
        uint8_t* px = static_cast<uint8_t*>(RV_UI_GetTexturePointer(520));
        for (int i = 0; i < 512 * 512 * 3; ++i)
            px[i] = (uint8_t)(96 + ((i / 3 * 2654435761u) >> 26));
        return true;
    }();
    (void)fog;
    runOperatorOn(state, row, hdrbench::kWidth, hdrbench::kHeight, hdrbench::image24MP(), setTiltLines);
}

const std::vector<OperatorRow>& tiltWaterRows()
{
    static const std::vector<OperatorRow> rows = {
        {"TiltShift", &RV_TiltShiftDescriptor, {}},
        {"TiltFog", &RV_TiltFogDescriptor, {}},
        {"WaveDistort", &RV_WaveDistortDescriptor, {}},
        {"Reflection", &RV_ReflectionDescriptor, {}},
        {"UnderWater", &RV_UnderWaterDescriptor, {}},
    };
    return rows;
}

const bool s_tiltWaterRegistered = registerRows(tiltWaterRows(), runTiltWaterOperator);

// ------------------------------------------------------------------ strided windows at preview size
// The operators that sample a window of 500 x slot 0 on the shared grid, on
// a 1 MP preview of the 24 MP picture (its scaling factor): small windows
// of few samples a row, where the grid's own work weighs most.
constexpr int kPreviewWidth = 1224, kPreviewHeight = 816;

void runPreviewOperator(benchmark::State& state, const OperatorRow* row)
{
    runOperatorOn(state, row, kPreviewWidth, kPreviewHeight, hdrbench::seededImage(kPreviewWidth, kPreviewHeight, 5),
                  setTiltLines, (float)kPreviewWidth / (float)hdrbench::kWidth);
}

const std::vector<OperatorRow>& previewRows()
{
    static const std::vector<OperatorRow> rows = {
        {"PreviewImageBloom", &RV_ImageBloomDescriptor, {}},
        {"PreviewFocus", &RV_FocusDescriptor, {}},
        {"PreviewTiltShift", &RV_TiltShiftDescriptor, {}},
        {"PreviewImageSmooth", &RV_ImageSmoothDescriptor, {}},
        {"PreviewColorSmooth", &RV_ColorSmoothDescriptor, {}},
        {"PreviewColorContrast", &RV_ColorContrastDescriptor, {}},
        {"PreviewOilpaint", &RV_OilpaintDescriptor, {}},
        {"PreviewDeNoiseRecover", &RV_DeNoiseRecoverDescriptor, {}},
        {"PreviewPolfilter", &RV_PolfilterDescriptor, {}},
        {"PreviewDeNoiseFlatten", &RV_DeNoiseFlattenDescriptor, {}},
    };
    return rows;
}

const bool s_previewRegistered = registerRows(previewRows(), runPreviewOperator);

void PreviewBlackWhite(benchmark::State& state)
{
    static const OperatorRow row = {"PreviewBlackWhite", RV_FindKernelRecord("RV_calcPixelBlackWhite")->descriptor, {}};
    runPreviewOperator(state, &row);
}
BENCHMARK(PreviewBlackWhite)->ArgName("threads")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
}  // namespace

// ------------------------------------------------------------------ night sky: polar light, starry sky, moon
namespace
{
const std::vector<OperatorRow>& nightSkyRows()
{
    static const std::vector<OperatorRow> rows = {
        {"PolarLight", &RV_PolarLightDescriptor, {}},
        {"Stars", &RV_StarsDescriptor, {}},
        {"Moon", &RV_MoonDescriptor, {}},
    };
    return rows;
}

// Slot 1, the moon's picture: 1000 x 1000 8-bit texels, mottled grey.
void fillMoonTexture()
{
    static const bool filled = [] {
        RV_UI_AllocTextureData(1, 1000, 1000, 3, 0);
        auto* px = static_cast<uint8_t*>(RV_UI_GetTexturePointer(1));
        for (int i = 0; px && i < 1000 * 1000 * 3; ++i)
            px[i] = (uint8_t)(120 + ((i / 3 * 2654435761u) >> 27));
        return true;
    }();
    (void)filled;
}

void setPolarLine(const OperatorRow& row, RV_Params& params)
{
    if (row.descriptor != &RV_PolarLightDescriptor)
        return;
    const float line[4] = {0.1f, 0.15f, 0.9f, 0.35f};  // the catalogue's line
    std::memcpy(params.p[4], line, sizeof line);
}

void runNightSky(benchmark::State& state, const OperatorRow* row)
{
    startEngine();
    fillMoonTexture();
    runOperatorOn(state, row, hdrbench::kWidth, hdrbench::kHeight, hdrbench::image24MP(), setPolarLine);
}

const bool s_nightSkyRegistered = registerRows(nightSkyRows(), runNightSky);
}  // namespace

// ------------------------------------------------------------------ particle scenes and bubble raster
// Snow, air and soap bubbles, rain and the bubble raster at catalogue
// defaults. The snow sheet (slot 32, 576 x 640) and the six bubble images
// (slots 40..45, 128 x 128) are RGB16 stand-ins of the shipped sizes.
namespace
{
void fillParticleTextures()
{
    static const bool filled = [] {
        RV_UI_AllocTextureData(32, 576, 640, 6, 0);
        auto* sheet = static_cast<uint16_t*>(RV_UI_GetTexturePointer(32));
        for (size_t i = 0; sheet && i < (size_t)576 * 640 * 3; ++i)
        {
            const int x = (int)(i / 3 % 576) % 64 - 32, y = (int)(i / 3 / 576) % 64 - 32;
            sheet[i] = (uint16_t)(x * x + y * y < 24 * 24 ? 65535 - 100 * (x * x + y * y) : 0);
        }
        for (int slot = 40; slot <= 45; ++slot)
        {
            RV_UI_AllocTextureData(slot, 128, 128, 6, 0);
            auto* bubble = static_cast<uint16_t*>(RV_UI_GetTexturePointer(slot));
            for (size_t i = 0; bubble && i < (size_t)128 * 128 * 3; ++i)
            {
                const int x = (int)(i / 3 % 128) - 64, y = (int)(i / 3 / 128) - 64, r2 = x * x + y * y;
                bubble[i] = (uint16_t)(r2 < 60 * 60 ? 5000 + r2 * 12 : 0);
            }
        }
        return true;
    }();
    (void)filled;
}

const std::vector<OperatorRow>& particleRows()
{
    static const std::vector<OperatorRow> rows = {
        {"Snow", &RV_SnowDescriptor, {}},
        {"AirBubbles", &RV_AirBubblesDescriptor, {}},
        {"SoapBubbles", &RV_SoapBubblesDescriptor, {}},
        {"Rain", &RV_RainDescriptor, {}},
        {"BubbleRaster", &RV_BubbleDescriptor, {}},
    };
    return rows;
}

void runParticleOperator(benchmark::State& state, const OperatorRow* row)
{
    startEngine();
    fillParticleTextures();
    runOperator(state, row);
}

const bool s_particlesRegistered = registerRows(particleRows(), runParticleOperator);
}  // namespace

namespace
{
// ------------------------------------------------------------------ lens glow and flare, lightning, rainbow
// Catalogue defaults; the lightning's line (0.5, 0.10) - (0.5, 0.80), which
// the descriptor does not hold. Their steps are light per pixel (lens,
// rainbow) or a sequential walk plus two passes and a blur (lightning).
const std::vector<OperatorRow>& lightWeatherRows()
{
    static const std::vector<OperatorRow> rows = {
        {"LensGlow", &RV_LensGlowDescriptor, {}},
        {"LensFlare", &RV_LensFlareDescriptor, {}},
        {"Flash", &RV_FlashDescriptor, {}},
        // full energy and forking: the most branches the sliders give
        {"FlashForked", &RV_FlashDescriptor, {{1, 1.0f}, {2, 1.0f}}},
        {"Regenbogen", &RV_RegenbogenDescriptor, {}},
    };
    return rows;
}

void setFlashLine(const OperatorRow& row, RV_Params& params)
{
    if (row.descriptor != &RV_FlashDescriptor)
        return;
    const float line[4] = {0.5f, 0.10f, 0.5f, 0.80f};
    std::memcpy(params.p[6], line, sizeof line);
}

void runLightWeather(benchmark::State& state, const OperatorRow* row)
{
    const int previous = RV_DiagSetThreshold(RV_DIAG_INFO);  // the lightning's step timings
    runOperatorOn(state, row, hdrbench::kWidth, hdrbench::kHeight, hdrbench::image24MP(), setFlashLine);
    RV_DiagSetThreshold(previous);
}

const bool s_lightWeatherRegistered = registerRows(lightWeatherRows(), runLightWeather);

}  // namespace

namespace
{
// ------------------------------------------------------------------ streak effects (Kirlian glow, soft streak blur, liquify)
// The streak effects on a 2 MP preview-sized picture (their cost grows with
// the streak lengths, about a thousand points per pixel for the glow): the
// catalogue defaults, in place, MP/s at one thread and at all threads.
namespace streaks
{
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

const std::vector<OperatorRow>& rows()
{
    static const std::vector<OperatorRow> r = {
        {"Kirlian", &RV_KirlianDescriptor, {}},
        {"SoftKirlian", &RV_SoftKirlianDescriptor, {}},
        {"FluidKirlian", &RV_FluidKirlianDescriptor, {}},
    };
    return r;
}

void run(benchmark::State& state, const OperatorRow* row)
{
    runOperatorOn(state, row, kWidth, kHeight, hdrbench::seededImage(kWidth, kHeight, 7));
}

const bool s_registered = registerRows(rows(), run);
}  // namespace streaks
}  // namespace

namespace
{
// ------------------------------------------------------------------ Mandelbrot
// At its catalogue defaults (256 iterations) and deep in the valley between
// the cardioid and the left bulb (centre -0.75, zoom 100, 2012 iterations),
// where most pixels iterate long.
const std::vector<OperatorRow>& fractalRows()
{
    static const std::vector<OperatorRow> rows = {
        {"Mandelbrot", &RV_MandelbrotDescriptor, {}},
        {"MandelbrotDeep", &RV_MandelbrotDescriptor, {{0, 0.2f}, {1, 1.0f}, {3, 0.469697f}}},
    };
    return rows;
}

const bool s_fractalRegistered = registerRows(fractalRows(), runOperator);

// ------------------------------------------------------------------ plain copy
// The floor of a memory-bound operator: the 24 MP picture copied into a
// second buffer in row stripes on the task pool, one stripe per thread.
void PlainCopy(benchmark::State& state)
{
    startEngine();
    RV_UI_SetIdealThreadCount(hdrbench::threadsFor(state.range(0)));
    const std::vector<uint16_t>& from = hdrbench::image24MP();
    std::vector<uint16_t> to(from.size());
    const size_t stride = (size_t)hdrbench::kWidth * 3;
    for (auto _ : state)
    {
        rv_stripes::runStripes(hdrbench::kHeight, RV_StripeCount(), [&](int y0, int y1, int) {
            std::memcpy(to.data() + (size_t)y0 * stride, from.data() + (size_t)y0 * stride,
                        (size_t)(y1 - y0) * stride * sizeof(uint16_t));
        });
        benchmark::DoNotOptimize(to.data());
    }
    state.counters["MP/s"] = benchmark::Counter(hdrbench::kWidth * (double)hdrbench::kHeight / 1e6 *
                                                    static_cast<double>(state.iterations()),
                                                benchmark::Counter::kIsRate);
    state.counters["threads"] = RV_UI_GetIdealThreadCount();
}
BENCHMARK(PlainCopy)->ArgName("threads")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
}  // namespace
