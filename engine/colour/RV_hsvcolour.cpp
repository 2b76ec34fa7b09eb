// The HSV operators: hue, saturation and value offsets; per-band hue turns;
// per-band exposure. All read only the pixel they write, run in place,
// report progress after every 8th batch and return 0 (-2 without a buffer).
// Combo and geometry slots are not read. The HSV steps and the six hue bands
// (red, yellow, green, cyan, blue, violet around 0, 60, .., 300 degrees) are
// in RV_colourtasks.h; a grey pixel counts as red with S = 0.001 / V.
//
// "Farbton Sättigung Belichtung" (RV_calcPixelHSL, type "color", pano 1):
// slot 0 "Farbton" (-180..180 °) dH = v - 0.5 turns, slot 1 "Sättigung"
// dS = 2v - 1, slot 2 "Belichtung" dV = 2v - 1 (-100..100 %, all default
// 0.5), slot 3 "Maskierung" over luminance (RV_temp2_table). V + dV is
// clamped to 0..1, S + dS to 0.001..1 (a raise scaled by S / 0.1 below
// S = 0.1, so near-grey pixels do not take random hues), the hue turned by dH 360 degrees; the
// result is mixed with the source by the mask. The registry skips it while
// slots 0..2 lie within 0.499..0.501.
//
// "Farbtöne anpassen" (RV_calcPixelHueShift, type "color", pano 1): slots
// 0..5 "Rot", "Gelb", "Grün", "Cyan", "Blau", "Violett" (-180..180 °, default
// 0.5) turn their band by v 360 - 180 degrees. It works on the squared
// channels: the band weight w = 1 - d / 30 (d the distance from the band's
// centre) becomes the strength w (red, yellow), w^0.8 (green), w^0.6 (cyan,
// violet) or sqrt(w) (blue), times S^0.1; the turned colour (brought back by
// a square-root table) is mixed with the source by that strength. Tables:
// x^0.1, x^0.6, x^0.8, sqrt(x) in RV_temp_table .. RV_temp4_table. A hue on
// a band's lower edge has weight 0 and keeps its colour.
//
// "Farbtöne belichten" (RV_calcPixelHueExpose, type "color", pano 1): slots
// 0..5 the bands as above (-100..100 %, default 0.5), exposure e = 2v - 1.
// With the hue and saturation S of the squared channels and the luminance L
// of the plain ones, every channel is multiplied by F = (sqrt(w) S e + 1) L /
// (L + 0.001) and clamped; centred sliders darken a little (white -> 65469).
#include "engine/colour/RV_colour.h"
#include "engine/colour/RV_colourtasks.h"

#include <cmath>

#include "engine/core/RV_kernelregistry.h"
#include "engine/core/RV_kerneltable.h"
#include "engine/core/RV_tables.h"

namespace
{
const RV_OpSlot s_hslSlots[] = {
    RV_OpSlider("Farbton", -180.0f, 180.0f, "°", 0.5f).captions("links drehen", "rechts drehen"),
    RV_OpSlider("Sättigung", -100.0f, 100.0f, "%", 0.5f).captions("niedrig", "hoch"),
    RV_OpSlider("Belichtung", -100.0f, 100.0f, "%", 0.5f).captions("dunkel", "hell"),
    RV_OpSpline("Maskierung", 1.0f).picker(1),
    RV_OpCombo(),
    RV_OpGeometry(),
};
const RV_OpSlot s_hueShiftSlots[] = {
    RV_OpSlider("Rot", -180.0f, 180.0f, "°", 0.5f).captions("links drehen", "rechts drehen"),  RV_OpSlider("Gelb", -180.0f, 180.0f, "°", 0.5f).captions("links drehen", "rechts drehen"),
    RV_OpSlider("Grün", -180.0f, 180.0f, "°", 0.5f).captions("links drehen", "rechts drehen"), RV_OpSlider("Cyan", -180.0f, 180.0f, "°", 0.5f).captions("links drehen", "rechts drehen"),
    RV_OpSlider("Blau", -180.0f, 180.0f, "°", 0.5f).captions("links drehen", "rechts drehen"), RV_OpSlider("Violett", -180.0f, 180.0f, "°", 0.5f).captions("links drehen", "rechts drehen"),
    RV_OpCombo(),
    RV_OpGeometry(),
};
const RV_OpSlot s_hueExposeSlots[] = {
    RV_OpSlider("Rot", -100.0f, 100.0f, "%", 0.5f).captions("weniger", "mehr"),  RV_OpSlider("Gelb", -100.0f, 100.0f, "%", 0.5f).captions("weniger", "mehr"),
    RV_OpSlider("Grün", -100.0f, 100.0f, "%", 0.5f).captions("weniger", "mehr"), RV_OpSlider("Cyan", -100.0f, 100.0f, "%", 0.5f).captions("weniger", "mehr"),
    RV_OpSlider("Blau", -100.0f, 100.0f, "%", 0.5f).captions("weniger", "mehr"), RV_OpSlider("Violett", -100.0f, 100.0f, "%", 0.5f).captions("weniger", "mehr"),
    RV_OpCombo(),
    RV_OpGeometry(),
};

struct HSLValues : RV_OpValues
{
    float dH = 0, dS = 0, dV = 0;
};

struct BandValues : RV_OpValues
{
    float band[6] = {};  // hue shift: degrees; hue exposure: -1..1
};

// The band weight 1 - d / 30 in the single-precision form of each operator,
// at least 0.
inline float bandWeight(float distance, float step)
{
    const float w = 1.0f + distance * step;
    return w > 0.0f ? w : 0.0f;
}
}  // namespace

const RV_OpDescriptor RV_HSLDescriptor = {"RV_calcPixelHSL", "Farbton Sättigung Belichtung", s_hslSlots, 6};
const RV_OpDescriptor RV_HueShiftDescriptor = {"RV_calcPixelHueShift", "Farbtöne anpassen", s_hueShiftSlots, 8};
const RV_OpDescriptor RV_HueExposeDescriptor = {"RV_calcPixelHueExpose", "Farbtöne belichten", s_hueExposeSlots, 8};

// ------------------------------------------------------------------ kernel records
namespace
{
constexpr RV_KernelRecord s_kernelRecords[] = {
    RV_Kernel("RV_calcPixelHSL", RV_calcPixelHSL, &RV_HSLDescriptor)
        .geometry(5).spline(3).idle(RV_KIDLE_SLOTS02_NEUTRAL).cpuFlag(&forceCPU_RV_calcPixelHSL),
    RV_Kernel("RV_calcPixelHueShift", RV_calcPixelHueShift, &RV_HueShiftDescriptor)
        .geometry(7).idle(RV_KIDLE_SLOTS05_NEUTRAL),
    RV_Kernel("RV_calcPixelHueExpose", RV_calcPixelHueExpose, &RV_HueExposeDescriptor)
        .geometry(7).idle(RV_KIDLE_SLOTS05_NEUTRAL),
};
}  // namespace
RV_KERNEL_FAMILY(RV_Family_hsvcolour, s_kernelRecords);

// ------------------------------------------------------------------ HSL

namespace
{
constexpr float kNearGreySaturation = 0.1f;
}

void RV_Task_calcPixelHSLReduced(TaskFuncParams tp)
{
    const HSLValues& v = RV_OpValuesOf<HSLValues>(tp);
    const float dH = v.dH * 360.0f, dS = v.dS, dV = v.dV;
    const float lumr = tp.params->lumr, lumg = tp.params->lumg, lumb = tp.params->lumb;
    const float* mask = RV_temp2_table;
    RV_ColourRows<HSLValues>(tp, [&](const uint16_t* s, uint16_t* d) {
        const float r = (float)s[0] * RV_INV65535, g = (float)s[1] * RV_INV65535, b = (float)s[2] * RV_INV65535;
        float H, S, V;
        RV_ColourToHsv(r, g, b, &H, &S, &V);
        V = RV_ColourClamp(V + dV, 0.0f, 1.0f);
        // Raising the saturation: a near-grey pixel (S below 0.1, where the
        // hue is mostly noise) gets the offset in proportion to its own
        // saturation, so white walls and blown windows stay neutral instead
        // of taking the full offset in random hues. Coloured pixels and every
        // lowering get the plain offset.
        const float lift = dS > 0.0f && S < kNearGreySaturation ? S * (1.0f / kNearGreySaturation) : 1.0f;
        S = RV_ColourClamp(S + dS * lift, 0.001f, 1.0f);
        H += dH;
        if (H < 0.0f)
            H += 360.0f;
        if (H >= 360.0f)
            H -= 360.0f;
        float r2, g2, b2;
        RV_ColourFromHsv(H, S, V, &r2, &g2, &b2);
        const float m = mask[RV_OpIndex(lumr * r + lumg * g + lumb * b)];
        d[0] = RV_OpToChannel(RV_ColourMix(r, r2, m));
        d[1] = RV_OpToChannel(RV_ColourMix(g, g2, m));
        d[2] = RV_OpToChannel(RV_ColourMix(b, b2, m));
    });
}

int RV_calcPixelHSL(int width, int height, const uint16_t* source, uint16_t* dest, int, int, RV_Params* params)
{
    HSLValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_OPSPLIT_STRIPE);
    if (!run.ready())
        return run.result();
    run.tablePass({RV_OpCurveTable(RV_temp2_table, params->p[3])});
    const float h = params->p[0][0], a = params->p[1][0], e = params->p[2][0];
    v.dH = h - 0.5f;
    v.dS = (a + a) - 1.0f;
    v.dV = (e + e) - 1.0f;
    run.rowPass(RV_Task_calcPixelHSLReduced, 8);
    return run.finish();
}

// ------------------------------------------------------------------ hue shift

void RV_Task_calcPixelHueShiftReduced(TaskFuncParams tp)
{
    const BandValues& v = RV_OpValuesOf<BandValues>(tp);
    const float* shift = v.band;
    const float* pow01 = RV_temp_table;
    const float* pow06 = RV_temp2_table;
    const float* pow08 = RV_temp3_table;
    const float* root = RV_temp4_table;
    RV_ColourRows<BandValues>(tp, [&](const uint16_t* px, uint16_t* d) {
        const float r = (float)px[0] * RV_INV65535, g = (float)px[1] * RV_INV65535, b = (float)px[2] * RV_INV65535;
        float H, S, V;
        RV_ColourToHsv(r * r, g * g, b * b, &H, &S, &V);
        float distance;
        const int band = RV_ColourHueBand(H, &distance);
        const float w = bandWeight(distance, -0.033333335f);
        float s;
        switch (band)
        {
        case RV_HUE_GREEN: s = pow08[RV_OpIndex(w)]; break;
        case RV_HUE_CYAN:
        case RV_HUE_VIOLET: s = pow06[RV_OpIndex(w)]; break;
        case RV_HUE_BLUE: s = sqrtf(w); break;
        default: s = w; break;
        }
        H += shift[band];
        if (H < 0.0f)
            H += 360.0f;
        if (H >= 360.0f)
            H -= 360.0f;
        S = RV_ColourClamp(S, 0.001f, 1.0f);
        s *= pow01[RV_OpIndex(S)];
        float R, G, B;
        RV_ColourFromHsv(H, S, V, &R, &G, &B);
        d[0] = RV_OpToChannel(RV_ColourMix(r, root[RV_OpIndex(R)], s));
        d[1] = RV_OpToChannel(RV_ColourMix(g, root[RV_OpIndex(G)], s));
        d[2] = RV_OpToChannel(RV_ColourMix(b, root[RV_OpIndex(B)], s));
    });
}

int RV_calcPixelHueShift(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                         RV_Params* params)
{
    BandValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_OPSPLIT_STRIPE);
    if (!run.ready())
        return run.result();
    run.tablePass({RV_OpPowerTable(RV_temp_table, 0.1f), RV_OpPowerTable(RV_temp2_table, 0.6f),
                   RV_OpPowerTable(RV_temp3_table, 0.8f), RV_OpSqrtTable(RV_temp4_table)});
    for (int k = 0; k < 6; ++k)
        v.band[k] = params->p[k][0] * 360.0f - 180.0f;
    run.rowPass(RV_Task_calcPixelHueShiftReduced, 8);
    return run.finish();
}

// ------------------------------------------------------------------ hue exposure

void RV_Task_calcPixelHueExposeReduced(TaskFuncParams tp)
{
    const BandValues& v = RV_OpValuesOf<BandValues>(tp);
    const float* exposure = v.band;
    const float lumr = tp.params->lumr, lumg = tp.params->lumg, lumb = tp.params->lumb;
    RV_ColourRows<BandValues>(tp, [&](const uint16_t* px, uint16_t* d) {
        const float r = (float)px[0] * RV_INV65535, g = (float)px[1] * RV_INV65535, b = (float)px[2] * RV_INV65535;
        const float L = lumr * r + lumg * g + lumb * b;
        float H, S, V;
        RV_ColourToHsv(r * r, g * g, b * b, &H, &S, &V);
        float distance;
        const int band = RV_ColourHueBand(H, &distance);
        const float w = bandWeight(distance, -0.0333333f);
        const float F = ((sqrtf(w) * S * exposure[band] + 1.0f) * L) / (L + 0.001f);
        d[0] = RV_OpToChannel(r * F);
        d[1] = RV_OpToChannel(g * F);
        d[2] = RV_OpToChannel(b * F);
    });
}

int RV_calcPixelHueExpose(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                          RV_Params* params)
{
    BandValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_OPSPLIT_STRIPE);
    if (!run.ready())
        return run.result();
    for (int k = 0; k < 6; ++k)
        v.band[k] = (params->p[k][0] + params->p[k][0]) - 1.0f;
    run.rowPass(RV_Task_calcPixelHueExposeReduced, 8);
    return run.finish();
}
