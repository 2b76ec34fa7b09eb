// Basic exposure tools: brightness, contrast and gamma under a luminance mask,
// a gamma change that grows with the distance from a line, and film grain.
//
// "Helligkeit Kontrast Gamma" (RV_calcPixelBasicTools): slot 0 brightness
// b = 2 (v - 0.5), slot 1 contrast k = 2 v, slot 2 gamma (g0 = (1 - v) * 1.99
// + 0.005, squared when at least 1), slot 3 the mask curve. Brightness and
// contrast are blended in by the mask value of the pixel's luminance, the
// result quantised to 16 bits, and the gamma table blended in again.
//
// "Helligkeitsverlauf" (RV_calcPixelTiltGamma): slot 0 gamma (g0 = (1 - v) *
// 1.8 + 0.1, cubed above 1), slot 1 softness (distance exponent (2 v + 1) / 2),
// slot 2 the line x1, y1, x2, y2 in image-relative units. On the line the
// image keeps its tones; at a relative distance of 1 the full gamma applies.
//
// "Körnung hinzufügen" (RV_calcPixelAddGrain): slot 0 grain, slot 1
// smoothing, slot 2 the mask curve. A position hash of the engine seed gives
// grey noise of an amplitude that scales with the longer image side; it is
// box-blurred (wrapping round in panorama mode) and added to all three
// channels under the mask.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "engine/tonemap/RV_basictools.cpp"
#include <hwy/foreach_target.h>  // before highway.h
#include <hwy/highway.h>

#include "engine/tonemap/RV_tonemap.h"

#include <cstring>

#include "engine/core/RV_blur.h"
#include "engine/core/RV_buffer.h"
#include "engine/core/RV_errors.h"
#include "engine/core/RV_kernelregistry.h"
#include "engine/core/RV_kerneltable.h"
#include "engine/core/RV_memory.h"
#include "engine/core/RV_random.h"
#include "engine/core/RV_settings.h"
#include "engine/core/RV_stripes.h"
#include "engine/core/RV_tables.h"
#include "engine/core/RV_vector-inl.h"
#include "engine/core/RV_vector.h"
#include "engine/tonemap/RV_tonal.h"

// Brightness, contrast and gamma, a run of pixels side by side: every lane the
// operations of the pixel loop of RV_Task_calcPixelBasicToolsReduced in their
// order, the same bits. Returns the pixels done, the rest of the row is left
// to the pixel loop.
HWY_BEFORE_NAMESPACE();
namespace
{
namespace HWY_NAMESPACE
{
using namespace RV_Vector::HWY_NAMESPACE;

// A channel c under the mask value m (u = 1 - m).
HWY_INLINE hn::Vec<RV_DI> basicToolsChannel(hn::Vec<RV_DF> c, hn::Vec<RV_DF> m, hn::Vec<RV_DF> u,
                                            hn::Vec<RV_DF> brightness, hn::Vec<RV_DF> contrast)
{
    const RV_DF df;
    const auto half = hn::Set(df, 0.5f);
    const auto cu = hn::Mul(c, u);
    const auto shifted = hn::Sub(hn::Add(c, hn::Mul(brightness, m)), half);
    const auto c1 = hn::Add(hn::Mul(hn::Add(hn::Mul(shifted, contrast), half), m), cu);
    const auto g = RV_Gather(df, RV_temp_table, RV_ClampedIndex(df, c1));
    return RV_UnitToChannel(df, hn::Add(cu, hn::Mul(m, g)));
}

int basicToolsWide(const uint16_t* src, uint16_t* dst, int width, float lumr, float lumg, float lumb, float b, float k)
{
    const RV_DF df;
    const RV_DI di;
    const int n = (int)hn::Lanes(df);
    const auto one = hn::Set(df, 1.0f);
    const auto brightness = hn::Set(df, b), contrast = hn::Set(df, k);
    int x = 0;
    for (; x + n <= width; x += n)
    {
        hn::Vec<RV_DF> r, g, bl;
        RV_LoadUnitChannels(df, src + (size_t)x * 3, r, g, bl);
        const auto m = RV_Gather(df, RV_temp2_table, RV_TableIndex(df, RV_Luminance(df, r, g, bl, lumr, lumg, lumb)));
        const auto u = hn::Sub(one, m);
        RV_StoreChannels(di, basicToolsChannel(r, m, u, brightness, contrast),
                         basicToolsChannel(g, m, u, brightness, contrast),
                         basicToolsChannel(bl, m, u, brightness, contrast), dst + (size_t)x * 3);
    }
    return x;
}
}  // namespace HWY_NAMESPACE
}  // namespace
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace
{
HWY_EXPORT(basicToolsWide);

// Progress period of the row passes of this family.
constexpr int kProgressPeriod = 8;

inline RV_BasicToolsValues& valuesOf(const TaskFuncParams& tp)
{
    return *static_cast<RV_BasicToolsValues*>(tp.values);
}


// RV_temp_table[i] = (i / 65535)^gamma over the band.
void fillGammaTable(const TaskFuncParams& tp)
{
    const float gamma = valuesOf(tp).gamma;
    for (int i = tp.ystart; i < tp.yend; ++i)
        RV_temp_table[i] = RV_pow((float)i * RV_INV65535, gamma);
}

}  // namespace

// ------------------------------------------------------------------ basic tools

void RV_TaskPre1_calcPixelBasicTools(TaskFuncParams tp)
{
    fillGammaTable(tp);
}

void RV_TaskPre2_calcPixelBasicTools(TaskFuncParams tp)
{
    RV_TonalMaskTable(RV_temp2_table, tp.ystart, tp.yend, tp.params->p[3]);
}


void RV_Task_calcPixelBasicToolsReduced(TaskFuncParams tp)
{
    const RV_BasicToolsValues& v = valuesOf(tp);
    const RV_Params* params = tp.params;
    const float lumr = params->lumr, lumg = params->lumg, lumb = params->lumb;
    const float b = v.brightness, k = v.contrast;
    const size_t width = (size_t)v.sizex;
    const bool wide = RV_WideLanes();
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const uint16_t* src = v.source + (size_t)y * width * 3;
        uint16_t* dst = v.dest + (size_t)y * width * 3;
        const size_t x0 =
            wide ? (size_t)HWY_DYNAMIC_DISPATCH(basicToolsWide)(src, dst, (int)width, lumr, lumg, lumb, b, k) : 0;
        for (size_t x = x0; x < width; ++x)
        {
            float c[3];
            for (int ch = 0; ch < 3; ++ch)
                c[ch] = (float)src[x * 3 + ch] * RV_INV65535;
            const float m = RV_temp2_table[RV_TMtableIndex(lumr * c[0] + lumg * c[1] + lumb * c[2])];
            const float u = 1.0f - m;
            for (int ch = 0; ch < 3; ++ch)
            {
                const float c1 = ((c[ch] + b * m - 0.5f) * k + 0.5f) * m + c[ch] * u;
                const int j = RV_TonalIndexClamped(c1);
                dst[x * 3 + ch] = RV_TonalToChannel(c[ch] * u + m * RV_temp_table[j]);
            }
        }
    }
}

int RV_calcPixelBasicTools(int width, int height, const uint16_t* source, uint16_t* dest,
                           int /*sourceBytesPerPixel*/, int /*destBytesPerPixel*/, RV_Params* params)
{
    const RV_TonalOpening opening(width, height, source, dest, params);
    if (!opening.run)
        return opening.result;
    const float g0 = (1.0f - params->p[2][0]) * 1.99f + 0.005f;
    RV_BasicToolsValues values;
    values.gamma = g0 >= 1.0f ? g0 * g0 : g0;
    const TaskFuncParams record = RV_TonalRecord(params, &values);
    RV_RunBasic(RV_TaskPre1_calcPixelBasicTools, record, RV_TONAL_TABLE_ENTRIES);
    RV_RunBasic(RV_TaskPre2_calcPixelBasicTools, record, RV_TONAL_TABLE_ENTRIES);

    values.sizex = width;
    values.sizey = height;
    values.source = source;
    values.dest = dest;
    values.brightness = 2.0f * (params->p[0][0] - 0.5f);
    values.contrast = 2.0f * params->p[1][0];
    RV_TonalRowPass(RV_Task_calcPixelBasicToolsReduced, record, height, kProgressPeriod);
    return RV_OK;
}

// ------------------------------------------------------------------ tilt gamma

void RV_TaskPre1_calcPixelTiltGamma(TaskFuncParams tp)
{
    fillGammaTable(tp);
}

void RV_Task_calcPixelTiltGammaReduced(TaskFuncParams tp)
{
    const RV_BasicToolsValues& v = valuesOf(tp);
    const float x1 = v.x1, y1 = v.y1;
    const float dx = v.x2 - x1, dy = v.y2 - y1;
    const float L2 = dx * dx + dy * dy;
    const float inv = L2 > 0.0f ? 1.0f / L2 : 999.99994f;
    const float e = (v.softness + 1.0f) * 0.5f;
    const float invWidth = 1.0f / (float)v.sizex;
    const float height = (float)v.sizey;
    const float offset = x1 * dx + y1 * dy;
    const size_t width = (size_t)v.sizex;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const uint16_t* src = v.source + (size_t)y * width * 3;
        uint16_t* dst = v.dest + (size_t)y * width * 3;
        const float fv = (float)y / height;
        for (size_t x = 0; x < width; ++x)
        {
            const float fu = (float)x * invWidth;
            const float t = (dx * fu + dy * fv - offset) * inv;
            const float px = fu - (dx * t + x1);
            const float py = fv - (t * dy + y1);
            float q = RV_pow(px * px + py * py, e);
            if (q > 1.0f)
                q = 1.0f;
            const float u = 1.0f - q;
            for (int ch = 0; ch < 3; ++ch)
            {
                const float c = (float)src[x * 3 + ch] * RV_INV65535;
                dst[x * 3 + ch] = RV_TonalToChannel(q * RV_temp_table[RV_TonalIndexClamped(c)] + u * c);
            }
        }
    }
}

int RV_calcPixelTiltGamma(int width, int height, const uint16_t* source, uint16_t* dest,
                          int /*sourceBytesPerPixel*/, int /*destBytesPerPixel*/, RV_Params* params)
{
    const RV_TonalOpening opening(width, height, source, dest, params);
    if (!opening.run)
        return opening.result;
    const float g0 = (1.0f - params->p[0][0]) * 1.8f + 0.1f;
    RV_BasicToolsValues values;
    values.gamma = g0 > 1.0f ? g0 * g0 * g0 : g0;
    const TaskFuncParams record = RV_TonalRecord(params, &values);
    RV_RunBasic(RV_TaskPre1_calcPixelTiltGamma, record, RV_TONAL_TABLE_ENTRIES);

    values.sizex = width;
    values.sizey = height;
    values.softness = 2.0f * params->p[1][0];
    values.x1 = params->p[2][0];
    values.y1 = params->p[2][1];
    values.x2 = params->p[2][2];
    values.y2 = params->p[2][3];
    values.source = source;
    values.dest = dest;
    RV_TonalRowPass(RV_Task_calcPixelTiltGammaReduced, record, height, kProgressPeriod);
    return RV_OK;
}

// ------------------------------------------------------------------ grain

void RV_TaskPre1_calcPixelAddGrain(TaskFuncParams tp)
{
    RV_TonalMaskTable(RV_temp_table, tp.ystart, tp.yend, tp.params->p[2]);
}

void RV_TaskPre2_calcPixelAddGrain(TaskFuncParams tp)
{
    const RV_BasicToolsValues& v = valuesOf(tp);
    const size_t width = (size_t)v.sizex;
    const uint32_t A = (uint32_t)v.amplitude;
    // 32-bit arithmetic with wrap-around; each value depends only on its
    // position and the seed.
    const uint32_t seedTerm = v.seed * 2134756169u;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const uint32_t uy = (uint32_t)y;
        const uint32_t a = 7u * uy + 236u;
        const uint32_t b = 667927u * uy + 12639234u;
        const uint32_t c = 51379u * uy + 565169u;
        const uint32_t d = uy + 17u;
        int16_t* out = v.noise + (size_t)y * width;
        for (size_t x = 0; x < width; ++x)
        {
            const uint32_t ux = (uint32_t)x;
            const uint32_t bx = b + ux * c;
            const uint32_t ax = a + ux * d;
            const uint32_t hv = bx * ax + seedTerm;
            const uint32_t r = (hv >> 16) & 0x7FFFu;
            out[x] = (int16_t)((int32_t)((r * 2u * A) >> 15) - (int32_t)A);
        }
    }
}

void RV_Task_calcPixelAddGrainReduced(TaskFuncParams tp)
{
    const RV_BasicToolsValues& v = valuesOf(tp);
    // 16383 here, not 16384.
    const RV_TonalLumWeights weights(tp.params, 16383.0f);
    const size_t width = (size_t)v.sizex;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const uint16_t* src = v.source + (size_t)y * width * 3;
        uint16_t* dst = v.dest + (size_t)y * width * 3;
        const int16_t* noise = v.noise + (size_t)y * width;
        for (size_t x = 0; x < width; ++x)
        {
            const int R = src[x * 3], G = src[x * 3 + 1], B = src[x * 3 + 2];
            const float m = RV_temp_table[(uint16_t)(weights.sum(src + x * 3) >> 14)];
            const float u = 1.0f - m;
            const int n = noise[x];
            const int in[3] = {R, G, B};
            for (int ch = 0; ch < 3; ++ch)
            {
                const int grained = RV_iclamp(in[ch] + n, 0, 65535);
                dst[x * 3 + ch] = RV_TonalToChannel16((float)in[ch] * u + (float)grained * m);
            }
        }
    }
}

int RV_calcPixelAddGrain(int width, int height, const uint16_t* source, uint16_t* dest,
                         int /*sourceBytesPerPixel*/, int /*destBytesPerPixel*/, RV_Params* params)
{
    const RV_TonalOpening opening(width, height, source, dest, params);
    if (!opening.run)
        return opening.result;
    const float mx = RV_max((float)width, (float)height);

    // The shared scratch buffer is given back before the noise map is taken.
    RV_ClearBuffer();
    RV_ScopedArray<int16_t> noise(RV_SafeSize((size_t)width, (size_t)height));
    if (!noise)
        return RV_ERR_NOMEM;

    RV_BasicToolsValues values;
    const TaskFuncParams record = RV_TonalRecord(params, &values);
    RV_RunBasic(RV_TaskPre1_calcPixelAddGrain, record, RV_TONAL_TABLE_ENTRIES);

    const float g = params->p[0][0];
    const float amplitude = 1.0f + g * 32766.0f * mx / 4000.0f;
    values.amplitude = RV_imax(1, RV_TonalRadius(amplitude, 32767));
    values.sizex = width;
    values.sizey = height;
    values.noise = noise.get();
    values.seed = RV_UI_GetRandomSeed();
    RV_TonalRowPass(RV_TaskPre2_calcPixelAddGrain, record, height, 0);

    // Smoothing; a blur that finds no work memory fails the whole run before
    // anything is written (an unblurred grain would be a different picture).
    const float K = RV_max(mx * params->p[1][0] * 0.05f * 0.48f - 1.0f, 1.0f);
    const int passes = K >= 3.0f ? 3 : (K >= 2.0f ? 2 : 1);
    if (RV_UI_GetPanoramaMode() != 0)
    {
        RV_Params block;
        std::memset(&block, 0, sizeof block);
        block.p[0][0] = K;
        block.p[1][0] = (float)passes;
        if (RV_BlurSignedShortBufferNoClip(width, height, noise.get(), noise.get(), 2, 2, &block) != RV_OK)
            return RV_ERR_NOMEM;
    }
    else if (RV_MT_BlurSignedShortBufferKernelSize(RV_TonalRadius(K, 1 << 30), passes, width, height,
                                                   noise.get(), noise.get(), 2, 2) != RV_OK)
    {
        return RV_ERR_NOMEM;
    }

    values.source = source;
    values.dest = dest;
    RV_TonalRowPass(RV_Task_calcPixelAddGrainReduced, record, height, kProgressPeriod);
    return RV_OK;
}

// ------------------------------------------------------------------ kernel records
namespace
{
// The controls of RV_calcPixelBasicTools.
constexpr RV_OpSlot s_basicToolsCatalogueSlots[] = {
    RV_OpSlider("Helligkeit", -100.0f, 100.0f, "%", 0.5f).captions("dunkel", "hell"),
    RV_OpSlider("Kontrast", -100.0f, 100.0f, "%", 0.5f).captions("gering", "stark"),
    RV_OpSlider("Gamma Korrektur", -100.0f, 100.0f, "%", 0.5f).captions("dunkel", "hell"),
    RV_OpSpline("Maskierung", 1.0f).picker(1),
    RV_OpCombo(),
    RV_OpGeometry(),
};
constexpr RV_OpDescriptor s_basicToolsDescriptor = {"RV_calcPixelBasicTools", "Helligkeit Kontrast Gamma", s_basicToolsCatalogueSlots, 6};

// The controls of RV_calcPixelAddGrain.
constexpr RV_OpSlot s_addGrainCatalogueSlots[] = {
    RV_OpSlider("Körnung", 0.0f, 100.0f, "%", 0.50f).captions("gering", "stark"),
    RV_OpSlider("Glättung", 0.0f, 100.0f, "%", 0.10f).captions("gering", "stark"),
    RV_OpSpline("Maskierung", 1.0f).picker(1),
    RV_OpCombo(),
    RV_OpGeometry(),
};
constexpr RV_OpDescriptor s_addGrainDescriptor = {"RV_calcPixelAddGrain", "Körnung hinzufügen", s_addGrainCatalogueSlots, 5};

// The controls of RV_calcPixelTiltGamma.
constexpr RV_OpSlot s_tiltGammaCatalogueSlots[] = {
    RV_OpSlider("Helligkeit", -100.0f, 100.0f, "%", 0.25f).captions("dunkel", "hell"),
    RV_OpSlider("Weichheit", 1.0f, 100.0f, "%", 0.5f).captions("hart", "weich"),
    RV_OpLine("Position", 0.1f, 1.0f, 0.9f, 1.0f),
    RV_OpCombo(),
    RV_OpGeometry(),
};
constexpr RV_OpDescriptor s_tiltGammaDescriptor = {"RV_calcPixelTiltGamma", "Helligkeitsverlauf", s_tiltGammaCatalogueSlots, 5};

constexpr RV_KernelRecord s_kernelRecords[] = {
    RV_Kernel("RV_calcPixelBasicTools", RV_calcPixelBasicTools, &s_basicToolsDescriptor)
        .geometry(5).spline(3).idle(RV_KIDLE_SLOTS02_NEUTRAL)
        .cpuFlag(&forceCPU_RV_calcPixelBasicTools),
    RV_Kernel("RV_calcPixelAddGrain", RV_calcPixelAddGrain, &s_addGrainDescriptor)
        .geometry(4).idle(RV_KIDLE_SLOT0_OFF).with(RV_KERNEL_CPU_ALWAYS),
    RV_Kernel("RV_calcPixelTiltGamma", RV_calcPixelTiltGamma, &s_tiltGammaDescriptor)
        .geometry(4).with(RV_KERNEL_FULL_SIZE | RV_KERNEL_CPU_ALWAYS),
};
}  // namespace
RV_KERNEL_FAMILY(RV_Family_basictools, s_kernelRecords);
#endif  // HWY_ONCE
