// Colour through the logarithmic power curve (log2(1 + x))^e: colour
// intensity, coloured light and shadow, and the two selective-colour looks.
// A pixel's channels pass through the curve and are rescaled so that their
// sum stays; exponents above 1 spread the channels apart (more colour),
// below 1 pull them together (less). All read only the pixel they write, run
// in place, have standard batches with progress after every 8th and return 0
// (-2 without a buffer). Combo and geometry slots are not read.
//
// "Farbleuchtkraft" (RV_calcPixelColorIntensity, type "color", pano 1):
// slot 0 "Stärke" (-100..300 %, default 0.5625): s = v / 4 below 0.5, else
// v - 0.375, e = 10 s (0 .. 1.25 .. 6.25); slot 1 "Maskierung" over the
// luminance of the lifted channels. Channels are lifted to c 0.999 + 0.001,
// curved (RV_temp_table), rescaled, capped at 1 and mixed with the lifted
// channel by the mask (RV_temp2_table); strength -100 % gives the grey mean.
// Two table passes. The registry skips it while slot 0 lies within
// 0.499..0.501.
//
// "Licht/Schatten färben" (RV_calcPixelColorLightShadow, type "color", pano
// 1): slots 0, 1 "Lichter färben", "Schatten färben" (0..200 %, default 0.5)
// give the exponents of the highlight (RV_temp_table) and shadow
// (RV_temp2_table) curves: a = 0.99 v + 0.01, a / 4 below 0.5, else a - 0.375,
// times 10. The 14-bit luminance L picks the shadow curve below 32767 with
// weight w = 1 - 2 L / 65535, else the highlight curve with w = 2 L / 65535
// - 1; out = c (1 - w) + curve(c) k w with k the sum factor, clamped. Greys
// keep their value. The registry skips it while both slots lie within
// 0.499..0.501.
//
// "Sin City" and "Sin City Invers" (RV_calcPixelSinCity,
// RV_calcPixelInvSinCity, type "artwork", pano 1): slot 0 the hidden
// "Gradationskurve" (the tone curve from luminance to grey, RV_temp_table,
// default the straight line), slot 1 "Farbton" (default 0.43, 0.2, 0.2).
// Colours are strengthened by the cubic curve (RV_temp2_table); a pixel's
// distance D = |q - c|_1 between its direction q and the chosen colour's c
// mixes strengthened colour and grey: Sin City keeps colour by
// (1 - D 0.333333)^8, the inverse turns grey by (1 - d)^4 with d = D 0.333333
// 1.2 - 0.2 (fully grey below 0).
#include "engine/colour/RV_colour.h"
#include "engine/colour/RV_colourtasks.h"

#include <cmath>

#include "engine/core/RV_kernelregistry.h"
#include "engine/core/RV_kerneltable.h"
#include "engine/core/RV_tables.h"
#include "engine/core/RV_vectorclones.h"

namespace
{
const RV_OpSlot s_intensitySlots[] = {
    RV_OpSlider("Stärke", -100.0f, 300.0f, "%", 0.5625f).captions("gering", "stark"),
    RV_OpSpline("Maskierung", 1.0f).picker(1),
    RV_OpCombo(),
    RV_OpGeometry(),
};
const RV_OpSlot s_lightShadowSlots[] = {
    RV_OpSlider("Lichter färben", 0.0f, 200.0f, "%", 0.5f).captions("gering", "stark"),
    RV_OpSlider("Schatten färben", 0.0f, 200.0f, "%", 0.5f).captions("gering", "stark"),
    RV_OpCombo(),
    RV_OpGeometry(),
};
const RV_OpSlot s_sinCitySlots[] = {
    RV_OpRisingSpline("Gradationskurve").hidden(),
    RV_OpColor("Farbton", 0.43f, 0.2f, 0.2f),
    RV_OpCombo(),
    RV_OpGeometry(),
};

struct LogCurveValues : RV_OpValues
{
    float exponent[2] = {};  // intensity, selective colour: [0]; light/shadow: highlights, shadows
    float scale[2] = {};
    float colour[3] = {};    // selective colour: the chosen hue
};

// The channel index (int)(x * 65535) of a float channel.
inline int idx(float x)
{
    return RV_OpIndex(x);
}

// ---- colour intensity

void RV_TaskPre1_calcPixelColorIntensity(TaskFuncParams tp)
{
    const LogCurveValues& v = RV_OpValuesOf<LogCurveValues>(tp);
    RV_ColourLogCurve(RV_temp_table, tp.ystart, tp.yend, v.exponent[0], v.scale[0]);
}

void RV_TaskPre2_calcPixelColorIntensity(TaskFuncParams tp)
{
    RV_OpFillTable(RV_OpCurveTable(RV_temp2_table, tp.params->p[1]), tp.ystart, tp.yend);
}

// ---- light and shadow

void RV_TaskPre1_calcPixelColorLightShadow(TaskFuncParams tp)
{
    const LogCurveValues& v = RV_OpValuesOf<LogCurveValues>(tp);
    const float ql = RV_pow(RV_log(2.0f), v.exponent[0]);
    const float qs = RV_pow(RV_log(2.0f), v.exponent[1]);
    RV_ColourLogCurve(RV_temp_table, tp.ystart, tp.yend, v.exponent[0], 1.0f / ql);
    RV_ColourLogCurve(RV_temp2_table, tp.ystart, tp.yend, v.exponent[1], 1.0f / qs);
}

// The slider's exponent of light and shadow: 0.025 at 0, 1.3 at 0.5, 6.25 at 1.
float lightShadowExponent(float v)
{
    float a = v * 0.99f + 0.01f;
    if (a < 0.5f)
        a *= 0.25f;
    if (a >= 0.5f)
        a -= 0.375f;
    return 10.0f * a;
}

// ---- selective colour

void RV_TaskPre1_calcPixelSinCity(TaskFuncParams tp)
{
    const LogCurveValues& v = RV_OpValuesOf<LogCurveValues>(tp);
    RV_OpFillTable(RV_OpCurveTable(RV_temp_table, tp.params->p[0]), tp.ystart, tp.yend);
    RV_ColourLogCurve(RV_temp2_table, tp.ystart, tp.yend, v.exponent[0], v.scale[0]);
}

// Rows of both selective-colour looks; kInverse picks the weights.
template <bool kInverse>
void sinCityRows(TaskFuncParams tp)
{
    const LogCurveValues& v = RV_OpValuesOf<LogCurveValues>(tp);
    const RV_float3 c = RV_normalize(RV_float3{v.colour[0] + 0.001f, v.colour[1] + 0.001f, v.colour[2] + 0.001f});
    const float lumr = tp.params->lumr, lumg = tp.params->lumg, lumb = tp.params->lumb;
    const float* tone = RV_temp_table;
    const float* curve = RV_temp2_table;
    RV_ColourRows<LogCurveValues>(tp, [&](const uint16_t* px, uint16_t* d) {
        const float r = (float)px[0] * RV_INV65535, g = (float)px[1] * RV_INV65535, b = (float)px[2] * RV_INV65535;
        const float L = tone[idx(lumr * r + lumg * g + lumb * b)];
        const float tr = curve[idx(r)], tg = curve[idx(g)], tb = curve[idx(b)];
        const float k = RV_ColourCurveFactor(r + g + b, tr + tg + tb);
        const float sr = RV_min(1.0f, tr * k), sg = RV_min(1.0f, tg * k), sb = RV_min(1.0f, tb * k);
        const float qr = r + 0.001f, qg = g + 0.001f, qb = b + 0.001f;
        const float inv = 1.0f / sqrtf(qr * qr + qg * qg + qb * qb);
        const float D = fabsf(c.x - qr * inv) + fabsf(c.y - qg * inv) + fabsf(c.z - qb * inv);
        float colourWeight, greyWeight;
        if (!kInverse)
        {
            float s = 1.0f - D * 0.333333f;
            s *= s;
            s *= s;
            s *= s;
            colourWeight = s;
            greyWeight = 1.0f - s;
        }
        else
        {
            const float dd = D * 0.333333f * 1.2f - 0.2f;
            if (dd < 0.0f)
            {
                greyWeight = 1.0f;
                colourWeight = 0.0f;
            }
            else
            {
                float u = 1.0f - dd;
                u *= u;
                u *= u;
                greyWeight = u;
                colourWeight = 1.0f - u;
            }
        }
        d[0] = RV_OpToChannel(sr * colourWeight + L * greyWeight);
        d[1] = RV_OpToChannel(sg * colourWeight + L * greyWeight);
        d[2] = RV_OpToChannel(sb * colourWeight + L * greyWeight);
    });
}

int runSinCity(RV_TaskFunc rows, int width, int height, const uint16_t* source, uint16_t* dest, RV_Params* params)
{
    LogCurveValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_OPSPLIT_STRIPE);
    if (!run.ready())
        return run.result();
    v.exponent[0] = 3.0f;
    v.scale[0] = RV_ColourLogCurveScale(3.0f);
    run.tablePass(RV_TaskPre1_calcPixelSinCity);
    for (int i = 0; i < 3; ++i)
        v.colour[i] = params->p[1][2 + i];
    run.rowPass(rows, 8);
    return run.finish();
}
}  // namespace

const RV_OpDescriptor RV_ColorIntensityDescriptor = {"RV_calcPixelColorIntensity", "Farbleuchtkraft",
                                                     s_intensitySlots, 4};
const RV_OpDescriptor RV_ColorLightShadowDescriptor = {"RV_calcPixelColorLightShadow", "Licht/Schatten färben",
                                                       s_lightShadowSlots, 4};
const RV_OpDescriptor RV_SinCityDescriptor = {"RV_calcPixelSinCity", "Sin City", s_sinCitySlots, 4};
const RV_OpDescriptor RV_InvSinCityDescriptor = {"RV_calcPixelInvSinCity", "Sin City Invers", s_sinCitySlots, 4};

// ------------------------------------------------------------------ kernel records
namespace
{
constexpr RV_KernelRecord s_kernelRecords[] = {
    RV_Kernel("RV_calcPixelColorIntensity", RV_calcPixelColorIntensity, &RV_ColorIntensityDescriptor)
        .geometry(3).spline(1).idle(RV_KIDLE_SLOT0_NEUTRAL)
        .cpuFlag(&forceCPU_RV_calcPixelColorIntensity),
    RV_Kernel("RV_calcPixelColorLightShadow", RV_calcPixelColorLightShadow, &RV_ColorLightShadowDescriptor)
        .geometry(3).idle(RV_KIDLE_SLOTS01_NEUTRAL)
        .cpuFlag(&forceCPU_RV_calcPixelColorLightShadow),
    RV_Kernel("RV_calcPixelSinCity", RV_calcPixelSinCity, &RV_SinCityDescriptor).geometry(3),
    RV_Kernel("RV_calcPixelInvSinCity", RV_calcPixelInvSinCity, &RV_InvSinCityDescriptor)
        .geometry(3),
};
}  // namespace
RV_KERNEL_FAMILY(RV_Family_logcolour, s_kernelRecords);

// ------------------------------------------------------------------ shared curve

void RV_ColourLogCurve(float* table, int start, int end, float exponent, float scale)
{
    for (int i = start; i < end; ++i)
        table[i] = powf(logf((float)i * RV_INV65535 + 1.0f), exponent) * scale;
}

float RV_ColourLogCurveScale(float exponent)
{
    return 1.0f / (float)std::pow(std::log(2.0), (double)exponent);
}

// ------------------------------------------------------------------ colour intensity

#if defined(RV_WIDE_LANES)
namespace
{
// Colour intensity over the first n pixels of a row (n a multiple of 16),
// sixteen pixels side by side with AVX-512: every lane the operations of the
// pixel loop below in their order (contraction off), the same bits.
__attribute__((target("avx512f,avx512bw,avx512vl"), optimize("fp-contract=off"))) void colorIntensityWide(
    const uint16_t* src, uint16_t* dst, size_t n, float lumr, float lumg, float lumb, const float* curve,
    const float* mask)
{
    const __m512 one = _mm512_set1_ps(1.0f), zero = _mm512_setzero_ps();
    const __m512 scale = _mm512_set1_ps(0.999f), lift = _mm512_set1_ps(0.001f);
    for (size_t x = 0; x < n; x += 16)
    {
        __m512 c[3], t[3];
        RV_LoadUnitChannels16(src + x * 3, c);
        for (int ch = 0; ch < 3; ++ch)
        {
            c[ch] = _mm512_add_ps(_mm512_mul_ps(c[ch], scale), lift);
            t[ch] = RV_Gather16(curve, RV_ClampedIndex16(c[ch]));
        }
        // RV_ColourCurveFactor.
        const __m512 sum = _mm512_add_ps(_mm512_add_ps(c[0], c[1]), c[2]);
        const __m512 T = _mm512_add_ps(_mm512_add_ps(t[0], t[1]), t[2]);
        const __m512 k = _mm512_mask_blend_ps(_mm512_cmp_ps_mask(T, zero, _CMP_GT_OQ), one, _mm512_div_ps(sum, T));
        const __m512 L = RV_Luminance16(c, lumr, lumg, lumb);
        const __m512 m = RV_Gather16(mask, RV_ClampedIndex16(L));
        const __m512 u = _mm512_sub_ps(one, m);
        __m512i out[3];
        for (int ch = 0; ch < 3; ++ch)
        {
            // RV_min(1, k t) and RV_ColourMix.
            const __m512 e = _mm512_mul_ps(k, t[ch]);
            const __m512 capped = _mm512_mask_blend_ps(_mm512_cmp_ps_mask(one, e, _CMP_LT_OQ), e, one);
            out[ch] = RV_UnitToChannel16(_mm512_add_ps(_mm512_mul_ps(c[ch], u), _mm512_mul_ps(capped, m)));
        }
        RV_StoreChannels16(dst + x * 3, out[0], out[1], out[2]);
    }
}
}  // namespace
#endif

void RV_Task_calcPixelColorIntensityReduced(TaskFuncParams tp)
{
    const float lumr = tp.params->lumr, lumg = tp.params->lumg, lumb = tp.params->lumb;
    const float* t = RV_temp_table;
    const float* mask = RV_temp2_table;
    auto pixel = [&](const uint16_t* px, uint16_t* d) {
        const float r = (float)px[0] * RV_INV65535 * 0.999f + 0.001f;
        const float g = (float)px[1] * RV_INV65535 * 0.999f + 0.001f;
        const float b = (float)px[2] * RV_INV65535 * 0.999f + 0.001f;
        const float tr = t[idx(r)], tg = t[idx(g)], tb = t[idx(b)];
        const float k = RV_ColourCurveFactor(r + g + b, tr + tg + tb);
        const float m = mask[idx(lumr * r + lumg * g + lumb * b)];
        d[0] = RV_OpToChannel(RV_ColourMix(r, RV_min(1.0f, k * tr), m));
        d[1] = RV_OpToChannel(RV_ColourMix(g, RV_min(1.0f, k * tg), m));
        d[2] = RV_OpToChannel(RV_ColourMix(b, RV_min(1.0f, k * tb), m));
    };
#if defined(RV_WIDE_LANES)
    if (RV_WideLanes512())
    {
        const LogCurveValues& v = RV_OpValuesOf<LogCurveValues>(tp);
        const size_t width = (size_t)v.width, stride = width * 3, n = width - width % 16;
        for (int y = tp.ystart; y < tp.yend; ++y)
        {
            const uint16_t* src = v.source + (size_t)y * stride;
            uint16_t* dst = v.target + (size_t)y * stride;
            colorIntensityWide(src, dst, n, lumr, lumg, lumb, t, mask);
            for (size_t i = n * 3; i < stride; i += 3)
                pixel(src + i, dst + i);
        }
        return;
    }
#endif
    RV_ColourRows<LogCurveValues>(tp, pixel);
}

int RV_calcPixelColorIntensity(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                               RV_Params* params)
{
    LogCurveValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_OPSPLIT_STRIPE);
    if (!run.ready())
        return run.result();
    const float slider = params->p[0][0];
    const float s = slider < 0.5f ? slider * 0.25f : slider - 0.375f;
    v.exponent[0] = 10.0f * s;
    v.scale[0] = RV_ColourLogCurveScale(v.exponent[0]);
    run.tablePass(RV_TaskPre1_calcPixelColorIntensity);
    run.tablePass(RV_TaskPre2_calcPixelColorIntensity);
    run.rowPass(RV_Task_calcPixelColorIntensityReduced, 8);
    return run.finish();
}

// ------------------------------------------------------------------ coloured light and shadow

#if defined(RV_WIDE_LANES)
namespace
{
// Coloured light and shadow over the first n pixels of a row (n a multiple
// of 16), sixteen pixels side by side with AVX-512: every lane the
// operations of the pixel loop below in their order (contraction off), the
// same bits. The luminance's fixed-point sum goes in 32-bit lanes: the
// caller takes this path only for weights whose magnitudes add up to at
// most 32767, with which the sum stays within 2^31.
__attribute__((target("avx512f,avx512bw,avx512vl"), optimize("fp-contract=off"))) void colorLightShadowWide(
    const uint16_t* src, uint16_t* dst, size_t n, const RV_OpLumWeights& weights, const float* highlights,
    const float* shadows)
{
    const __m512 inv = _mm512_set1_ps(RV_INV65535), one = _mm512_set1_ps(1.0f), two = _mm512_set1_ps(2.0f);
    const __m512 half = _mm512_set1_ps(0.5f), zero = _mm512_setzero_ps();
    const __m512i wr = _mm512_set1_epi32((int)weights.wr), wg = _mm512_set1_epi32((int)weights.wg),
                  wb = _mm512_set1_epi32((int)weights.wb);
    for (size_t x = 0; x < n; x += 16)
    {
        __m512i c[3];
        RV_LoadChannels16(src + x * 3, c);
        const __m512i L = _mm512_maskz_srai_epi32(
            0xFFFF,
            _mm512_add_epi32(_mm512_add_epi32(_mm512_mullo_epi32(c[0], wr), _mm512_mullo_epi32(c[1], wg)),
                             _mm512_mullo_epi32(c[2], wb)),
            14);
        const __m512 Lf = _mm512_mul_ps(_mm512_maskz_cvtepi32_ps(0xFFFF, L), inv);
        // Below 32767 the shadow curve, else the highlight curve.
        const __mmask16 dark = _mm512_cmplt_epi32_mask(L, _mm512_set1_epi32(32767));
        const __m512 w = _mm512_mask_blend_ps(dark, _mm512_mul_ps(two, _mm512_sub_ps(Lf, half)),
                                              _mm512_mul_ps(two, _mm512_sub_ps(half, Lf)));
        __m512 t[3];
        for (int ch = 0; ch < 3; ++ch)
            t[ch] = _mm512_mask_i32gather_ps(_mm512_mask_i32gather_ps(zero, (__mmask16)~dark, c[ch], highlights, 4),
                                             dark, c[ch], shadows, 4);
        const __m512 T = _mm512_add_ps(_mm512_add_ps(t[0], t[1]), t[2]);
        const __m512 sum = _mm512_mul_ps(
            _mm512_maskz_cvtepi32_ps(0xFFFF, _mm512_add_epi32(_mm512_add_epi32(c[0], c[1]), c[2])), inv);
        // RV_ColourCurveFactor.
        const __m512 k = _mm512_mask_blend_ps(_mm512_cmp_ps_mask(T, zero, _CMP_GT_OQ), one, _mm512_div_ps(sum, T));
        const __m512 u = _mm512_sub_ps(one, w);
        __m512i out[3];
        for (int ch = 0; ch < 3; ++ch)
        {
            const __m512 unit = _mm512_mul_ps(_mm512_maskz_cvtepi32_ps(0xFFFF, c[ch]), inv);
            const __m512 curved = _mm512_mul_ps(_mm512_mul_ps(t[ch], k), w);
            out[ch] = RV_UnitToChannel16(_mm512_add_ps(_mm512_mul_ps(unit, u), curved));
        }
        RV_StoreChannels16(dst + x * 3, out[0], out[1], out[2]);
    }
}
}  // namespace
#endif

void RV_Task_calcPixelColorLightShadowReduced(TaskFuncParams tp)
{
    const RV_OpLumWeights weights(tp.params);
    const float* highlights = RV_temp_table;
    const float* shadows = RV_temp2_table;
    auto pixel = [&](const uint16_t* px, uint16_t* d) {
        const int R = px[0], G = px[1], B = px[2];
        const int64_t L = weights.luminance(px);
        float w;
        const float* t;
        if (L < 32767)
        {
            w = 2.0f * (0.5f - (float)L * RV_INV65535);
            t = shadows;
        }
        else
        {
            w = 2.0f * ((float)L * RV_INV65535 - 0.5f);
            t = highlights;
        }
        const float T = t[R] + t[G] + t[B];
        const float k = RV_ColourCurveFactor((float)(R + G + B) * RV_INV65535, T);
        d[0] = RV_OpToChannel((float)R * RV_INV65535 * (1.0f - w) + t[R] * k * w);
        d[1] = RV_OpToChannel((float)G * RV_INV65535 * (1.0f - w) + t[G] * k * w);
        d[2] = RV_OpToChannel((float)B * RV_INV65535 * (1.0f - w) + t[B] * k * w);
    };
#if defined(RV_WIDE_LANES)
    auto magnitude = [](int64_t v) { return v < 0 ? -v : v; };
    if (RV_WideLanes512() && magnitude(weights.wr) + magnitude(weights.wg) + magnitude(weights.wb) <= 32767)
    {
        const LogCurveValues& v = RV_OpValuesOf<LogCurveValues>(tp);
        const size_t width = (size_t)v.width, stride = width * 3, n = width - width % 16;
        for (int y = tp.ystart; y < tp.yend; ++y)
        {
            const uint16_t* src = v.source + (size_t)y * stride;
            uint16_t* dst = v.target + (size_t)y * stride;
            colorLightShadowWide(src, dst, n, weights, highlights, shadows);
            for (size_t i = n * 3; i < stride; i += 3)
                pixel(src + i, dst + i);
        }
        return;
    }
#endif
    RV_ColourRows<LogCurveValues>(tp, pixel);
}

int RV_calcPixelColorLightShadow(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                                 RV_Params* params)
{
    LogCurveValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_OPSPLIT_STRIPE);
    if (!run.ready())
        return run.result();
    v.exponent[0] = lightShadowExponent(params->p[0][0]);
    v.exponent[1] = lightShadowExponent(params->p[1][0]);
    run.tablePass(RV_TaskPre1_calcPixelColorLightShadow);
    run.rowPass(RV_Task_calcPixelColorLightShadowReduced, 8);
    return run.finish();
}

// ------------------------------------------------------------------ selective colour

void RV_Task_calcPixelSinCityReduced(TaskFuncParams tp)
{
    sinCityRows<false>(tp);
}

void RV_Task_calcPixelInvSinCityReduced(TaskFuncParams tp)
{
    sinCityRows<true>(tp);
}

int RV_calcPixelSinCity(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                        RV_Params* params)
{
    return runSinCity(RV_Task_calcPixelSinCityReduced, width, height, source, dest, params);
}

int RV_calcPixelInvSinCity(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                           RV_Params* params)
{
    return runSinCity(RV_Task_calcPixelInvSinCityReduced, width, height, source, dest, params);
}
