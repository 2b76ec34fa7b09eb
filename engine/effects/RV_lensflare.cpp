// "Lichtschein" (RV_calcPixelLensGlow) and "Linsenreflexion"
// (RV_calcPixelLensFlare), type "artwork": the light of a bright source
// added to every pixel as a list of flare elements (soft discs, rings and
// glows) centred on the axis from the light source through the image centre.
//   0 "Intensität" 0..100 % (0.60 / 0.60): I = p (glow), 2 p (flare)
//   1 "Größe" 0..100 % (0.50 / 0.50): size factor S
//   2 "Form" 0..100, "Raute" .. "Rechteck" (0.50 / 0.50): outline exponent
//     e = 4 (0.5 + 0.8 (p - 0.5)), 0.4..3.6 (2: circles)
//   3 "Strahlen" 3..50 (0.20 / 0.15): rays R = 47 p + 3 kept fractional
//     (glow: a seam where the angle jumps), trunc((p + 0.01) 47) + 3 (flare)
//   4 "Stärke" 0..100 % (0.30 / 0.20): ray strength K
//   5 "Lichtquelle" (0.5, 0.5) / (0.75, 0.35): light source L, relative
//   6 "Farbton" (0.9, 0.9, 0.7) / (1, 1, 1): tint, normalised
// The combo and geometry slots are not read.
//
// Element k sits at L + position_k (centre - L) with radius
// se = min(w, h) / 2 * size_k * 2 S; a pixel at distance (dx, dy) lies
// inside when |dx|^e + |dy|^e < se^e, where its falloff
// fall = 1 - sqrt((|dx|^e + |dy|^e) / se^e) is modulated by the rays
// (K sin(atan2(dy, dx) R) / 2 + 1/2, by the element's ray share), shaped by
// the element's profile and added in the element's colour times I and the
// tint. Channels leave clamped to 0..65535.
//
// The row task writes the destination directly (each pixel from the same
// source pixel, so in place is safe); the driver still holds the scratch
// buffer of w x h x 6 bytes, -1 when it cannot be had. The driver builds the
// element table and, per element, the column powers |Cx - x|^e once; the
// task picks the elements whose rows reach its stripe and takes the row
// power once per row. Progress after every batch. No texture, no random
// numbers.
#include "engine/effects/RV_effects.h"
#include "engine/effects/RV_structure.h"

#include <cmath>

#include "engine/core/RV_kerneltable.h"

void RV_Task_calcPixelLensGlow(TaskFuncParams tp);
void RV_Task_calcPixelLensFlare(TaskFuncParams tp);

namespace
{
const RV_OpSlot s_glowSlots[] = {
    RV_OpSlider("Intensität", 0.0f, 100.0f, "%", 0.60f).captions("niedrig", "hoch"),
    RV_OpSlider("Größe", 0.0f, 100.0f, "%", 0.50f).captions("klein", "groß"),
    RV_OpSlider("Form", 0.0f, 100.0f, " ", 0.50f).captions("Raute", "Rechteck"),
    RV_OpSlider("Strahlen", 3.0f, 50.0f, " ", 0.20f).captions("wenige", "viele"),
    RV_OpSlider("Stärke", 0.0f, 100.0f, "%", 0.30f).captions("gering", "stark"),
    RV_OpPosition("Lichtquelle", 0.50f, 0.50f).picker(1),
    RV_OpColor("Farbton", 0.90f, 0.90f, 0.70f),
    RV_OpCombo(),
    RV_OpGeometry(),
};
const RV_OpSlot s_flareSlots[] = {
    RV_OpSlider("Intensität", 0.0f, 100.0f, "%", 0.60f).captions("niedrig", "hoch"),
    RV_OpSlider("Größe", 0.0f, 100.0f, "%", 0.50f).captions("klein", "groß"),
    RV_OpSlider("Form", 0.0f, 100.0f, " ", 0.50f).captions("Raute", "Rechteck"),
    RV_OpSlider("Strahlen", 3.0f, 50.0f, " ", 0.15f).captions("wenige", "viele"),
    RV_OpSlider("Stärke", 0.0f, 100.0f, "%", 0.20f).captions("gering", "stark"),
    RV_OpPosition("Lichtquelle", 0.75f, 0.35f).picker(1),
    RV_OpColor("Farbton", 1.0f, 1.0f, 1.0f),
    RV_OpCombo(),
    RV_OpGeometry(),
};

// One element of a flare table: where it sits on the axis (0 the light
// source, 1 the image centre), its size in half shorter sides, its colour,
// the share the rays modulate and its radial profile (1..5).
struct FlareElement
{
    float position;
    float size;
    float red, green, blue;
    float rayShare;
    int profile;
};

const FlareElement s_glowElements[] = {
    {0.0f, 2.0f, 1.0f, 1.0f, 1.0f, 1.0f, 2},
    {0.0f, 2.0f, 1.0f, 1.0f, 1.0f, 0.0f, 5},
};

const FlareElement s_flareElements[] = {
    {-0.72f, 0.11f, 0.12f, 0.12f, 0.26f, 0.5f, 3}, {-0.55f, 0.04f, 0.12f, 0.28f, 0.16f, 0.2f, 2},
    {-0.3f, 0.15f, 0.16f, 0.15f, 0.10f, 0.2f, 1},  {0.0f, 2.0f, 0.8f, 0.8f, 0.8f, 1.0f, 2},
    {0.0f, 2.0f, 0.8f, 0.8f, 0.8f, 0.0f, 5},       {0.0f, 0.43f, 0.08f, 0.04f, 0.04f, 0.3f, 4},
    {0.55f, 0.10f, 0.10f, 0.10f, 0.26f, 0.5f, 3},  {0.6f, 0.20f, 0.12f, 0.12f, 0.26f, 0.5f, 3},
    {0.65f, 0.13f, 0.15f, 0.20f, 0.25f, 0.5f, 3},  {0.9f, 0.11f, 0.18f, 0.17f, 0.12f, 0.5f, 3},
    {1.05f, 0.01f, 0.10f, 0.30f, 0.10f, 0.2f, 2},  {1.2f, 0.02f, 0.10f, 0.20f, 0.10f, 0.2f, 2},
    {1.38f, 0.12f, 0.18f, 0.17f, 0.12f, 0.5f, 3},  {1.53f, 0.17f, 0.18f, 0.17f, 0.12f, 0.5f, 3},
    {1.58f, 0.08f, 0.18f, 0.17f, 0.12f, 0.5f, 3},  {1.82f, 0.09f, 0.08f, 0.14f, 0.06f, 0.5f, 3},
    {1.85f, 0.04f, 0.06f, 0.08f, 0.16f, 0.2f, 2},  {2.3f, 0.28f, 0.19f, 0.17f, 0.04f, 0.5f, 3},
    {2.7f, 0.5f, 0.10f, 0.10f, 0.10f, 0.3f, 4},    {3.3f, 0.9f, 0.09f, 0.05f, 0.03f, 0.3f, 4},
};

constexpr int kMaxElements = 20;

// An element placed on the image for one run.
struct PlacedElement
{
    float cx, cy;      // centre in pixels
    float radius;      // se
    float colour[3];   // base colour x I x tint
    float power;       // Pe = se^e
    float inverse;     // Qe = 1 / Pe, 1 when Pe is 0
    float rayShare;
    int profile;
};

struct LensValues : RV_OpValues
{
    float exponent = 2.0f;  // outline exponent e
    float rays = 3.0f;      // R
    float strength = 0.0f;  // K
    int count = 0;
    PlacedElement elements[kMaxElements];
    const float* columnPowers = nullptr;  // count x width: |Cx - x|^e
};

// The radial profile of a falloff v: false when it adds nothing.
inline bool profileValue(int profile, float v, float* f)
{
    float u;
    switch (profile)
    {
    case 1:
        u = 1.0f - v;
        break;
    case 2:
        *f = v * v;
        return true;
    case 3:
        u = 1.0f - std::sqrt(std::sqrt(v * v * v));
        break;
    case 4:
        u = 1.0f - v;
        if (u < 0.9f)
            return false;
        *f = u < 0.95f ? 20.0f * (u - 0.9f) : 1.0f - 20.0f * (u - 0.95f);
        return true;
    case 5:
        *f = (v * v) * (v * v);
        return true;
    default:
        return false;
    }
    // Profiles 1 and 3: a disc brightening towards a sharp rim.
    *f = u < 0.9f ? u / 0.9f : 1.0f - 10.0f * (u - 0.9f);
    return true;
}

// The rows of the lens task, [y0, y1) over the full width.
void lensRows(const LensValues& v, int y0, int y1)
{
    // The elements whose outline reaches the stripe, in table order.
    int active[kMaxElements];
    int n = 0;
    for (int k = 0; k < v.count; ++k)
    {
        const PlacedElement& e = v.elements[k];
        if (e.power > 0.0f && !((float)y0 > e.cy + e.radius) && !(e.cy - e.radius >= (float)y1))
            active[n++] = k;
    }
    const int w = v.width;
    float rowPower[kMaxElements];
    for (int y = y0; y < y1; ++y)
    {
        const uint16_t* in = v.source + (size_t)y * w * 3;
        uint16_t* out = v.target + (size_t)y * w * 3;
        for (int j = 0; j < n; ++j)
            rowPower[j] = std::pow(std::fabs(v.elements[active[j]].cy - (float)y), v.exponent);
        for (int x = 0; x < w; ++x)
        {
            float c0 = (float)in[3 * x] * RV_INV65535;
            float c1 = (float)in[3 * x + 1] * RV_INV65535;
            float c2 = (float)in[3 * x + 2] * RV_INV65535;
            for (int j = 0; j < n; ++j)
            {
                const PlacedElement& e = v.elements[active[j]];
                const float d = v.columnPowers[(size_t)active[j] * w + x] + rowPower[j];
                if (!(e.power > d))
                    continue;
                const float fall = 1.0f - std::sqrt(d * e.inverse);
                float m = fall;
                if (e.rayShare != 0.0f)
                {
                    const float dx = e.cx - (float)x, dy = e.cy - (float)y;
                    const float ray = v.strength * std::sin(std::atan2(dy, dx) * v.rays) * 0.5f + 0.5f;
                    m = (ray * e.rayShare + (1.0f - e.rayShare)) * fall;
                }
                float f;
                if (!profileValue(e.profile, m, &f))
                    continue;
                c0 += f * e.colour[0];
                c1 += f * e.colour[1];
                c2 += f * e.colour[2];
            }
            out[3 * x] = RV_OpToChannel(c0);
            out[3 * x + 1] = RV_OpToChannel(c1);
            out[3 * x + 2] = RV_OpToChannel(c2);
        }
    }
}

int lensDriver(bool flare, int width, int height, const uint16_t* source, uint16_t* dest, RV_Params* params)
{
    LensValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_FXSPLIT);
    if (!run.ready())
        return run.result();
    // The scratch buffer is held as the frame asks, though the pass does not
    // read it; the row task writes the destination itself.
    if (!run.useDestinationTarget(6))
        return RV_ERR_NOMEM;

    const float* p0 = params->p[0];
    const float value = RV_FxSlot(p0[0]);
    const float intensity = flare ? 2.0f * value : value;
    const float size = RV_FxSlot(params->p[1][0]);
    const float form = RV_FxSlot(params->p[2][0]);
    const float rays = RV_FxSlot(params->p[3][0]);
    v.exponent = 4.0f * (0.5f + 0.8f * (form - 0.5f));
    v.rays = flare ? (float)((int)((rays + 0.01f) * 47.0f) + 3) : rays * 47.0f + 3.0f;
    v.strength = RV_FxSlot(params->p[4][0]);
    const float lx = RV_FxSlot(params->p[5][0]) * (float)width;
    const float ly = RV_FxSlot(params->p[5][1]) * (float)height;
    float tint[3] = {RV_FxSlot(params->p[6][2]) + 0.001f, RV_FxSlot(params->p[6][3]) + 0.001f,
                     RV_FxSlot(params->p[6][4]) + 0.001f};
    const float length = std::sqrt(tint[0] * tint[0] + tint[1] * tint[1] + tint[2] * tint[2]);
    for (float& t : tint)
        t /= length;

    const FlareElement* table = flare ? s_flareElements : s_glowElements;
    v.count = flare ? (int)(sizeof(s_flareElements) / sizeof(s_flareElements[0]))
                    : (int)(sizeof(s_glowElements) / sizeof(s_glowElements[0]));
    const float half = (float)RV_imin(width, height) * 0.5f;
    const float ax = 0.5f * (float)width - lx, ay = 0.5f * (float)height - ly;
    float* columns = run.allocate<float>((size_t)v.count * (size_t)width);
    if (!columns)
        return RV_ERR_NOMEM;
    for (int k = 0; k < v.count; ++k)
    {
        const FlareElement& t = table[k];
        PlacedElement& e = v.elements[k];
        e.cx = lx + t.position * ax;
        e.cy = ly + t.position * ay;
        e.radius = half * t.size * 2.0f * size;
        e.colour[0] = t.red * intensity * tint[0];
        e.colour[1] = t.green * intensity * tint[1];
        e.colour[2] = t.blue * intensity * tint[2];
        e.power = std::pow(e.radius, v.exponent);
        e.inverse = e.power > 0.0f ? 1.0f / e.power : 1.0f;
        e.rayShare = t.rayShare;
        e.profile = t.profile;
        float* row = columns + (size_t)k * width;
        for (int x = 0; x < width; ++x)
            row[x] = std::pow(std::fabs(e.cx - (float)x), v.exponent);
    }
    v.columnPowers = columns;
    run.rowPass(flare ? RV_Task_calcPixelLensFlare : RV_Task_calcPixelLensGlow, 1);
    return run.finish();
}
}  // namespace

const RV_OpDescriptor RV_LensGlowDescriptor = {"RV_calcPixelLensGlow", "Lichtschein", s_glowSlots, 9};
const RV_OpDescriptor RV_LensFlareDescriptor = {"RV_calcPixelLensFlare", "Linsenreflexion", s_flareSlots, 9};

// ------------------------------------------------------------------ kernel records
namespace
{
constexpr RV_KernelRecord s_kernelRecords[] = {
    RV_Kernel("RV_calcPixelLensFlare", RV_calcPixelLensFlare, &RV_LensFlareDescriptor)
        .geometry(8).with(RV_KERNEL_CPU_ALWAYS),
    RV_Kernel("RV_calcPixelLensGlow", RV_calcPixelLensGlow, &RV_LensGlowDescriptor)
        .geometry(8).with(RV_KERNEL_CPU_ALWAYS),
};
}  // namespace
RV_KERNEL_FAMILY(RV_Family_lensflare, s_kernelRecords);

RV_EFFECT_DRIVER(RV_calcPixelLensGlow)
{
    (void)sourceBytesPerPixel;
    (void)destBytesPerPixel;
    return lensDriver(false, width, height, source, dest, params);
}

RV_EFFECT_DRIVER(RV_calcPixelLensFlare)
{
    (void)sourceBytesPerPixel;
    (void)destBytesPerPixel;
    return lensDriver(true, width, height, source, dest, params);
}

void RV_Task_calcPixelLensGlow(TaskFuncParams tp)
{
    lensRows(RV_OpValuesOf<LensValues>(tp), tp.ystart, tp.yend);
}

void RV_Task_calcPixelLensFlare(TaskFuncParams tp)
{
    lensRows(RV_OpValuesOf<LensValues>(tp), tp.ystart, tp.yend);
}
