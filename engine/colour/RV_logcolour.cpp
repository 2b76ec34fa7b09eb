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
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "engine/colour/RV_logcolour.cpp"
#include <hwy/foreach_target.h>  // before highway.h
#include <hwy/highway.h>

#include "engine/colour/RV_colour.h"
#include "engine/colour/RV_colourtasks.h"

#include <cmath>

#include "engine/core/RV_kernelregistry.h"
#include "engine/core/RV_kerneltable.h"
#include "engine/core/RV_tables.h"
#include "engine/core/RV_vector-inl.h"
#include "engine/core/RV_vector.h"

// The row tasks of colour intensity and of coloured light and shadow a run
// of pixels at a time (below): every lane the operations of the pixel loop
// in their order, the same bits. Each returns the pixels done; the rest of
// the row is left to the pixel loop.
HWY_BEFORE_NAMESPACE();
namespace
{
namespace HWY_NAMESPACE
{
using namespace RV_Vector::HWY_NAMESPACE;

// One channel of colour intensity: RV_min(1, k t) mixed with the lifted
// channel c by the mask m (RV_ColourMix, u = 1 - m).
template <class DF, class V>
HWY_INLINE hn::Vec<hn::RebindToSigned<DF>> intensityChannel(DF df, V c, V t, V k, V m, V u)
{
    const V one = hn::Set(df, 1.0f);
    const V e = hn::Mul(k, t);
    const V capped = hn::IfThenElse(hn::Lt(one, e), one, e);
    return RV_UnitToChannel(df, hn::Add(hn::Mul(c, u), hn::Mul(capped, m)));
}

// One channel of coloured light and shadow: c / 65535 (1 - w) + t k w.
template <class DF, class VI, class V>
HWY_INLINE VI lightShadowChannel(DF df, VI c, V t, V k, V w, V u)
{
    const V unit = hn::Mul(hn::ConvertTo(df, c), hn::Set(df, RV_INV65535));
    return RV_UnitToChannel(df, hn::Add(hn::Mul(unit, u), hn::Mul(hn::Mul(t, k), w)));
}

// Colour intensity: the lifted channels, their curve entries and the sum
// factor, the mask over their luminance, then RV_min(1, k t) mixed with the
// lifted channel (RV_ColourMix).
int colorIntensityWide(const uint16_t* src, uint16_t* dst, int width, float lumr, float lumg, float lumb,
                       const float* curve, const float* mask)
{
    const RV_DF df;
    const RV_DI di;
    const int n = (int)hn::Lanes(df);
    const auto one = hn::Set(df, 1.0f), zero = hn::Zero(df);
    const auto scale = hn::Set(df, 0.999f), lift = hn::Set(df, 0.001f);
    int x = 0;
    for (; x + n <= width; x += n)
    {
        hn::Vec<RV_DF> r, g, b;
        RV_LoadUnitChannels(df, src + (size_t)x * 3, r, g, b);
        r = hn::Add(hn::Mul(r, scale), lift);
        g = hn::Add(hn::Mul(g, scale), lift);
        b = hn::Add(hn::Mul(b, scale), lift);
        const auto tr = RV_Gather(df, curve, RV_ClampedIndex(df, r));
        const auto tg = RV_Gather(df, curve, RV_ClampedIndex(df, g));
        const auto tb = RV_Gather(df, curve, RV_ClampedIndex(df, b));
        // RV_ColourCurveFactor.
        const auto sum = hn::Add(hn::Add(r, g), b);
        const auto T = hn::Add(hn::Add(tr, tg), tb);
        const auto k = hn::IfThenElse(hn::Gt(T, zero), hn::Div(sum, T), one);
        const auto m = RV_Gather(df, mask, RV_ClampedIndex(df, RV_Luminance(df, r, g, b, lumr, lumg, lumb)));
        const auto u = hn::Sub(one, m);
        RV_StoreChannels(di, intensityChannel(df, r, tr, k, m, u), intensityChannel(df, g, tg, k, m, u),
                         intensityChannel(df, b, tb, k, m, u), dst + (size_t)x * 3);
    }
    return x;
}

// Coloured light and shadow. The luminance's fixed-point sum goes in 32-bit
// lanes: the caller takes this path only for weights whose magnitudes add up
// to at most 32767, with which the sum stays within 2^31 and its shift is the
// pixel loop's 64-bit one.
int colorLightShadowWide(const uint16_t* src, uint16_t* dst, int width, int32_t wr, int32_t wg, int32_t wb,
                         const float* highlights, const float* shadows)
{
    const RV_DF df;
    const RV_DI di;
    const int n = (int)hn::Lanes(df);
    const auto inv = hn::Set(df, RV_INV65535), one = hn::Set(df, 1.0f), two = hn::Set(df, 2.0f);
    const auto half = hn::Set(df, 0.5f), zero = hn::Zero(df);
    const auto vr = hn::Set(di, wr), vg = hn::Set(di, wg), vb = hn::Set(di, wb);
    int x = 0;
    for (; x + n <= width; x += n)
    {
        hn::Vec<RV_DI> R, G, B;
        RV_LoadChannels(di, src + (size_t)x * 3, R, G, B);
        const auto L = hn::ShiftRight<14>(hn::Add(hn::Add(hn::Mul(R, vr), hn::Mul(G, vg)), hn::Mul(B, vb)));
        const auto Lf = hn::Mul(hn::ConvertTo(df, L), inv);
        // Below 32767 the shadow curve, else the highlight curve; a run that
        // lies on one side reads only that curve.
        const auto darkI = hn::Lt(L, hn::Set(di, 32767));
        const auto dark = hn::RebindMask(df, darkI);
        const auto w = hn::IfThenElse(dark, hn::Mul(two, hn::Sub(half, Lf)), hn::Mul(two, hn::Sub(Lf, half)));
        hn::Vec<RV_DF> tR, tG, tB;
        if (hn::AllTrue(di, darkI))
        {
            tR = RV_Gather(df, shadows, R);
            tG = RV_Gather(df, shadows, G);
            tB = RV_Gather(df, shadows, B);
        }
        else if (hn::AllFalse(di, darkI))
        {
            tR = RV_Gather(df, highlights, R);
            tG = RV_Gather(df, highlights, G);
            tB = RV_Gather(df, highlights, B);
        }
        else
        {
            tR = hn::IfThenElse(dark, RV_Gather(df, shadows, R), RV_Gather(df, highlights, R));
            tG = hn::IfThenElse(dark, RV_Gather(df, shadows, G), RV_Gather(df, highlights, G));
            tB = hn::IfThenElse(dark, RV_Gather(df, shadows, B), RV_Gather(df, highlights, B));
        }
        const auto T = hn::Add(hn::Add(tR, tG), tB);
        const auto sum = hn::Mul(hn::ConvertTo(df, hn::Add(hn::Add(R, G), B)), inv);
        // RV_ColourCurveFactor.
        const auto k = hn::IfThenElse(hn::Gt(T, zero), hn::Div(sum, T), one);
        const auto u = hn::Sub(one, w);
        RV_StoreChannels(di, lightShadowChannel(df, R, tR, k, w, u), lightShadowChannel(df, G, tG, k, w, u),
                         lightShadowChannel(df, B, tB, k, w, u), dst + (size_t)x * 3);
    }
    return x;
}
}  // namespace HWY_NAMESPACE
}  // namespace
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace
{
HWY_EXPORT(colorIntensityWide);
HWY_EXPORT(colorLightShadowWide);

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
    if (RV_WideLanes())
    {
        const LogCurveValues& v = RV_OpValuesOf<LogCurveValues>(tp);
        const size_t stride = (size_t)v.width * 3;
        for (int y = tp.ystart; y < tp.yend; ++y)
        {
            const uint16_t* src = v.source + (size_t)y * stride;
            uint16_t* dst = v.target + (size_t)y * stride;
            const int done = HWY_DYNAMIC_DISPATCH(colorIntensityWide)(src, dst, v.width, lumr, lumg, lumb, t, mask);
            for (size_t i = (size_t)done * 3; i < stride; i += 3)
                pixel(src + i, dst + i);
        }
        return;
    }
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
    auto magnitude = [](int64_t v) { return v < 0 ? -v : v; };
    if (RV_WideLanes() && magnitude(weights.wr) + magnitude(weights.wg) + magnitude(weights.wb) <= 32767)
    {
        const LogCurveValues& v = RV_OpValuesOf<LogCurveValues>(tp);
        const size_t stride = (size_t)v.width * 3;
        for (int y = tp.ystart; y < tp.yend; ++y)
        {
            const uint16_t* src = v.source + (size_t)y * stride;
            uint16_t* dst = v.target + (size_t)y * stride;
            const int done = HWY_DYNAMIC_DISPATCH(colorLightShadowWide)(
                src, dst, v.width, (int32_t)weights.wr, (int32_t)weights.wg, (int32_t)weights.wb, highlights, shadows);
            for (size_t i = (size_t)done * 3; i < stride; i += 3)
                pixel(src + i, dst + i);
        }
        return;
    }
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
#endif  // HWY_ONCE
