// Tints and filters: grey tint, colour mix, colour filter and colour
// gradient. Each reads only the pixel it writes, runs in place with one row
// pass and returns 0 (-2 without a buffer). Combo and geometry slots are not
// read.
//
// "graue Tinte" (RV_calcPixelColorTint, type "color", pano 1): slot 0
// "Bleichung" (0..100 %, 0.1) b; slot 1 "Maskierung" m over the luminance
// index trunc(lumr R + lumg G + lumb B) (table pass into RV_temp_table).
// out = trunc(V (1 - m) + (V (1 - b) + 65535 b) m): bleached towards white.
// The registry skips it while b <= 0.001. Progress every 8th batch.
//
// "Farbton hinzumischen" (RV_calcPixelColorMix, type "color", pano 1): slot 0
// "Stärke" (0..100 %, 0.5) s, slot 1 colour "Farbton" (0.9, 0.7, 0.3) C.
// Two mixing steps, each n = (x + C) / |x + C| (grey 0.57734996 when the sum
// is 0), k = Y(x) / (Y(n) + 0.001) s, result n k + pixel (1 - s): the first
// from the pixel, the second from the first result; clamped to 0..1. The
// registry skips it while s <= 0. Progress every 8th batch.
//
// "Farbfilter" (RV_calcPixelColorFilter, type "color", pano 1): slot 0
// "Farbton" (-180..180 °, 0) h = 6 v on the hue circle red, yellow, green,
// cyan, blue, magenta (channels 1.0 or 0.1); slot 1 "Intensität" (0..500 %,
// 0.3) i = 4 v; slot 2 "Entfärbung" (0..100 %, 0) d. Filter weights
// F_c = circle(h)_c i + (1 - i) / 2; per pixel Y = min(65535, F . RGB / sum F),
// M = max(0.001, mean), X becomes X Y / M (1 - d) + Y d, clamped. Progress
// every 4th batch.
//
// "Farbverlauf" (RV_calcPixelTiltColor, type "color", pano 0): slot 0
// "Breite" (1..100 %, 0.5) w = 2 v; slot 1 "Intensität" (1..100 %, 0.5) s;
// slot 2 line "Position" (0.1, 0.4, 0.9, 0.6); slot 3 colour "Farbton"
// (0.9, 0.8, 0.45). The tint weight t = min(1, 2 dist w) grows with the
// distance dist from the (infinite) line in image-relative units; the mix
// c (1 - t) + tint L0 t is rescaled towards the source luminance L0 by s.
// Progress every 8th batch.
#include "engine/colour/RV_colourcast.h"
#include "engine/colour/RV_colourtasks.h"

#include "engine/core/RV_kernelregistry.h"
#include "engine/core/RV_kerneltable.h"
#include "engine/core/RV_tables.h"

#include <cmath>

namespace
{
const RV_OpSlot s_tintSlots[] = {
    RV_OpSlider("Bleichung", 0.0f, 100.0f, "%", 0.1f).captions("gering", "stark"),
    RV_OpSpline("Maskierung", 1.0f).picker(1),
    RV_OpCombo(),
    RV_OpGeometry(),
};
const RV_OpSlot s_mixSlots[] = {
    RV_OpSlider("Stärke", 0.0f, 100.0f, "%", 0.5f).captions("gering", "stark"),
    RV_OpColor("Farbton", 0.9f, 0.7f, 0.3f),
    RV_OpCombo(),
    RV_OpGeometry(),
};
const RV_OpSlot s_filterSlots[] = {
    RV_OpSlider("Farbton", -180.0f, 180.0f, "°", 0.0f).captions("links drehen", "rechts drehen"),
    RV_OpSlider("Intensität", 0.0f, 500.0f, "%", 0.3f).captions("niedrig", "hoch"),
    RV_OpSlider("Entfärbung", 0.0f, 100.0f, "%", 0.0f).captions("gering", "stark"),
    RV_OpCombo(),
    RV_OpGeometry(),
};
// The line's default (0.1, 0.4) to (0.9, 0.6) is the catalogue's;
// RV_OpApplyDefaults leaves a line slot as it is, so callers set it.
const RV_OpSlot s_tiltSlots[] = {
    RV_OpSlider("Breite", 1.0f, 100.0f, "%", 0.5f).captions("schmal", "breit"),
    RV_OpSlider("Intensität", 1.0f, 100.0f, "%", 0.5f).captions("niedrig", "hoch"),
    RV_OpLine("Position", 0.1f, 0.4f, 0.9f, 0.6f),
    RV_OpColor("Farbton", 0.9f, 0.8f, 0.45f),
    RV_OpCombo(),
    RV_OpGeometry(),
};

// The hue circle of the colour filter: red, yellow, green, cyan, blue, magenta.
const float kFilterCircle[6][3] = {
    {1.0f, 0.1f, 0.1f}, {1.0f, 1.0f, 0.1f}, {0.1f, 1.0f, 0.1f},
    {0.1f, 1.0f, 1.0f}, {0.1f, 0.1f, 1.0f}, {1.0f, 0.1f, 1.0f},
};

struct TintValues : RV_OpValues
{
    float strength = 0;    // tint: bleach b; mix: s; gradient: luminance restore s
    float colour[3] = {};  // mix and gradient: the colour; filter: the weights F
    float keep = 1;        // filter: 1 - d
    float falloff = 0;     // gradient: w
    float line[4] = {};    // gradient: x1, y1, x2, y2
};
}  // namespace

const RV_OpDescriptor RV_ColorTintDescriptor = {"RV_calcPixelColorTint", "graue Tinte", s_tintSlots, 4};
const RV_OpDescriptor RV_ColorMixDescriptor = {"RV_calcPixelColorMix", "Farbton hinzumischen", s_mixSlots, 4};
const RV_OpDescriptor RV_ColorFilterDescriptor = {"RV_calcPixelColorFilter", "Farbfilter", s_filterSlots, 5};
const RV_OpDescriptor RV_TiltColorDescriptor = {"RV_calcPixelTiltColor", "Farbverlauf", s_tiltSlots, 6};

// ------------------------------------------------------------------ kernel records
namespace
{
constexpr RV_KernelRecord s_kernelRecords[] = {
    RV_Kernel("RV_calcPixelColorMix", RV_calcPixelColorMix, &RV_ColorMixDescriptor)
        .geometry(3).idle(RV_KIDLE_SLOT0_AT_MOST_ZERO),
    RV_Kernel("RV_calcPixelColorTint", RV_calcPixelColorTint, &RV_ColorTintDescriptor)
        .geometry(3).spline(1).idle(RV_KIDLE_SLOT0_OFF).cpuFlag(&forceCPU_RV_calcPixelColorTint),
    RV_Kernel("RV_calcPixelTiltColor", RV_calcPixelTiltColor, &RV_TiltColorDescriptor)
        .geometry(5).with(RV_KERNEL_FULL_SIZE),
    RV_Kernel("RV_calcPixelColorFilter", RV_calcPixelColorFilter, &RV_ColorFilterDescriptor)
        .geometry(4).with(RV_KERNEL_CPU_ALWAYS),
};
}  // namespace
RV_KERNEL_FAMILY(RV_Family_tintcolour, s_kernelRecords);

// ------------------------------------------------------------------ grey tint

void RV_Task_calcPixelColorTintReduced(TaskFuncParams tp)
{
    const TintValues& v = RV_OpValuesOf<TintValues>(tp);
    const float b = v.strength, white = b * 65535.0f, keep = 1.0f - b;
    const float lumr = tp.params->lumr, lumg = tp.params->lumg, lumb = tp.params->lumb;
    const float* mask = RV_temp_table;
    RV_ColourRows<TintValues>(tp, [&](const uint16_t* s, uint16_t* d) {
        const float R = s[0], G = s[1], B = s[2];
        const float m = mask[RV_OpIndex16(lumr * R + lumg * G + lumb * B)];
        d[0] = RV_OpToChannel16(R * (1.0f - m) + (R * keep + white) * m);
        d[1] = RV_OpToChannel16(G * (1.0f - m) + (G * keep + white) * m);
        d[2] = RV_OpToChannel16(B * (1.0f - m) + (B * keep + white) * m);
    });
}

int RV_calcPixelColorTint(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                          RV_Params* params)
{
    TintValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_OPSPLIT_STRIPE);
    if (!run.ready())
        return run.result();
    v.strength = params->p[0][0];
    run.tablePass({RV_OpCurveTable(RV_temp_table, params->p[1])});
    run.rowPass(RV_Task_calcPixelColorTintReduced, 8);
    return run.finish();
}

// ------------------------------------------------------------------ colour mix

namespace
{
// One mixing step: the direction of x + C, scaled to the luminance of `lum`.
inline void mixStep(const float x[3], const float C[3], float lum, float s, const float pixel[3],
                    const float w[3], float out[3])
{
    const float u[3] = {x[0] + C[0], x[1] + C[1], x[2] + C[2]};
    const float len2 = u[0] * u[0] + u[1] * u[1] + u[2] * u[2];
    float n[3] = {0.57734996f, 0.57734996f, 0.57734996f};
    if (len2 > 0.0f)
    {
        const float len = sqrtf(len2);
        for (int c = 0; c < 3; ++c)
            n[c] = u[c] / len;
    }
    const float k = lum / (w[0] * n[0] + w[1] * n[1] + w[2] * n[2] + 0.001f) * s;
    for (int c = 0; c < 3; ++c)
        out[c] = n[c] * k + pixel[c] * (1.0f - s);
}
}  // namespace

void RV_Task_calcPixelColorMixReduced(TaskFuncParams tp)
{
    const TintValues& v = RV_OpValuesOf<TintValues>(tp);
    const float w[3] = {tp.params->lumr, tp.params->lumg, tp.params->lumb};
    const float s = v.strength;
    RV_ColourRows<TintValues>(tp, [&](const uint16_t* src, uint16_t* d) {
        const float px[3] = {src[0] * RV_INV65535, src[1] * RV_INV65535, src[2] * RV_INV65535};
        float a[3], e[3];
        mixStep(px, v.colour, w[0] * px[0] + w[1] * px[1] + w[2] * px[2], s, px, w, a);
        mixStep(a, v.colour, w[0] * a[0] + w[1] * a[1] + w[2] * a[2], s, px, w, e);
        d[0] = RV_ChannelFromUnit(e[0]);
        d[1] = RV_ChannelFromUnit(e[1]);
        d[2] = RV_ChannelFromUnit(e[2]);
    });
}

int RV_calcPixelColorMix(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                         RV_Params* params)
{
    TintValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_OPSPLIT_STRIPE);
    if (!run.ready())
        return run.result();
    v.strength = params->p[0][0];
    for (int c = 0; c < 3; ++c)
        v.colour[c] = params->p[1][2 + c];
    run.rowPass(RV_Task_calcPixelColorMixReduced, 8);
    return run.finish();
}

// ------------------------------------------------------------------ colour filter

void RV_Task_calcPixelColorFilterReduced(TaskFuncParams tp)
{
    const TintValues& v = RV_OpValuesOf<TintValues>(tp);
    const float Fr = v.colour[0], Fg = v.colour[1], Fb = v.colour[2];
    const float S = Fr + Fg + Fb;
    const float k = S > 0.0f ? 1.0f / S : 1.0f;
    const float keep = v.keep;
    RV_ColourRows<TintValues>(tp, [&](const uint16_t* s, uint16_t* d) {
        const float R = s[0], G = s[1], B = s[2];
        float Y = (Fr * R + Fg * G + Fb * B) * k;
        if (Y > 65535.0f)
            Y = 65535.0f;
        float M = (R + G + B) * 0.33333f;
        if (M < 0.001f)
            M = 0.001f;
        const float q = Y / M * keep, g = Y * (1.0f - keep);
        d[0] = RV_ChannelFrom16(R * q + g);
        d[1] = RV_ChannelFrom16(G * q + g);
        d[2] = RV_ChannelFrom16(B * q + g);
    });
}

int RV_calcPixelColorFilter(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                            RV_Params* params)
{
    TintValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_OPSPLIT_STRIPE);
    if (!run.ready())
        return run.result();
    float h = params->p[0][0] * 6.0f;
    if (!std::isfinite(h))
        h = 0.0f;
    // The position on the circle 0..6 (a stored value outside 0..1 turns on round it).
    float hs = h - 6.0f * floorf(h / 6.0f);
    if (!(hs >= 0.0f && hs < 6.0f))
        hs = 0.0f;
    const int s0 = (int)hs % 6, s1 = (s0 + 1) % 6;
    const float f = hs - (float)(int)hs;
    const float i = params->p[1][0] * 4.0f;
    const float base = (1.0f - i) * 0.5f;
    for (int c = 0; c < 3; ++c)
        v.colour[c] = ((1.0f - f) * kFilterCircle[s0][c] + f * kFilterCircle[s1][c]) * i + base;
    v.keep = 1.0f - params->p[2][0];
    run.rowPass(RV_Task_calcPixelColorFilterReduced, 4);
    return run.finish();
}

// ------------------------------------------------------------------ colour gradient

void RV_Task_calcPixelTiltColorReduced(TaskFuncParams tp)
{
    const TintValues& v = RV_OpValuesOf<TintValues>(tp);
    const float lumr = tp.params->lumr, lumg = tp.params->lumg, lumb = tp.params->lumb;
    const float x1 = v.line[0], y1 = v.line[1];
    const float dx = v.line[2] - x1, dy = v.line[3] - y1;
    const float D = dx * dx + dy * dy;
    const float iD = D > 0.0f ? 1.0f / D : 999.99994f;
    const float iw = 1.0f / (float)v.width;
    const float offset = x1 * dx + y1 * dy;
    const float w = v.falloff, s = v.strength;
    const float cr = v.colour[0], cg = v.colour[1], cb = v.colour[2];
    const size_t stride = (size_t)v.width * 3;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const uint16_t* src = v.source + (size_t)y * stride;
        uint16_t* dst = v.target + (size_t)y * stride;
        const float vy = (float)y / (float)v.height;
        for (int x = 0; x < v.width; ++x)
        {
            const uint16_t* px = src + (size_t)x * 3;
            const float r = px[0] * RV_INV65535, g = px[1] * RV_INV65535, b = px[2] * RV_INV65535;
            const float L0 = lumr * r + lumg * g + lumb * b;
            const float ux = (float)x * iw;
            const float lambda = ((dx * ux + dy * vy) - offset) * iD;
            const float ex = ux - (dx * lambda + x1), ey = vy - (lambda * dy + y1);
            const float dist = sqrtf(ex * ex + ey * ey);
            float t = (dist + dist) * w;
            float keep = 1.0f - t;
            if (t > 1.0f)
            {
                t = 1.0f;
                keep = 0.0f;
            }
            const float m[3] = {r * keep + cr * L0 * t, g * keep + cg * L0 * t, b * keep + cb * L0 * t};
            const float L1 = lumr * m[0] + lumg * m[1] + lumb * m[2];
            const float ratio = L0 / (L1 + 0.001f);
            uint16_t* out = dst + (size_t)x * 3;
            for (int c = 0; c < 3; ++c)
                out[c] = RV_ChannelFromUnit(m[c] * ratio * s + m[c] * (1.0f - s));
        }
    }
}

int RV_calcPixelTiltColor(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                          RV_Params* params)
{
    TintValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_OPSPLIT_STRIPE);
    if (!run.ready())
        return run.result();
    v.falloff = params->p[0][0] + params->p[0][0];
    v.strength = params->p[1][0];
    for (int i = 0; i < 4; ++i)
        v.line[i] = params->p[2][i];
    for (int c = 0; c < 3; ++c)
        v.colour[c] = params->p[3][2 + c];
    run.rowPass(RV_Task_calcPixelTiltColorReduced, 8);
    return run.finish();
}
