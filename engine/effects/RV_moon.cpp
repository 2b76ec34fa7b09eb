// "Mond" (RV_calcPixelMoon, type "artwork", not for panoramas in the
// catalogue, but it wraps in panorama mode): a lit, textured moon with a
// soft glow added to the picture.
//   0 "Größe" 0..100 % (0.20): radius R = 0.5 p min(width, height) + 1
//   1 "Phase" -180..180 ° (0.50): phase angle 2 pi p, 180° plus the shown
//     angle: 0.5 full moon, 0 and 1 new moon
//   2 "Intensität" 0..100 % (0.80): layer gain I, added with the weight
//     trunc(16384 I) / 16384
//   3 "Farbe" 0..100 % (0.25): white (0) through yellow (0.5) to red (1)
//   4 "Leuchten" 0..100 % (0.20): glow g = 3 p, glow radius (2 g + 1) R
//   5 "Position" position (0.5, 0.2), picker type 0: the moon's centre
// The disc is textured with engine texture slot 1 (8-bit RGB, bilinear,
// spanning the square around the disc) and shaded as a dome lit from the
// direction (2 sin a, -0.4 sin a, 2 cos a), a the phase angle; the glow is a
// larger dome lit the same way, weighted 1.5 at full moon down to 0 at new
// moon. Both are drawn into a black layer (the scratch buffer), the disc and
// the glow each in stripes of rows around the centre; columns wrap around
// the width in panorama mode and are cut off otherwise. The final row task
// adds the layer to the source in 14-bit fixed point and writes the
// destination directly, so one buffer may be both. Result 0, or -1 when
// texture slot 1 is empty or the scratch buffer cannot be had (destination
// untouched). Progress after batches 0, 8, 16, .. of the final pass.
#include "engine/effects/RV_effects.h"
#include "engine/effects/RV_structure.h"

#include <cmath>

#include "engine/core/RV_kerneltable.h"
#include "engine/core/RV_samplers.h"
#include "engine/core/RV_stripes.h"

void RV_Task_calcPixelMoonBase(TaskFuncParams tp);
void RV_Task_calcPixelMoonGlow(TaskFuncParams tp);
void RV_Task_calcPixelMoonReduced(TaskFuncParams tp);

namespace
{
const RV_OpSlot s_moonSlots[] = {
    RV_OpSlider("Größe", 0.0f, 100.0f, "%", 0.20f).captions("klein", "groß"),
    RV_OpSlider("Phase", -180.0f, 180.0f, "°", 0.50f).captions("zunehmend", "Neumond"),
    RV_OpSlider("Intensität", 0.0f, 100.0f, "%", 0.80f).captions("niedrig", "hoch"),
    RV_OpSlider("Farbe", 0.0f, 100.0f, "%", 0.25f).captions("Weiß", "Rot"),
    RV_OpSlider("Leuchten", 0.0f, 100.0f, "%", 0.20f).captions("gering", "stark"),
    RV_OpPosition("Position", 0.5f, 0.20f),
    RV_OpCombo(),
    RV_OpGeometry(),
};

constexpr int kMoonTexture = 1;

struct MoonValues : RV_OpValues
{
    int cx = 0, cy = 0;     // the centre pixel
    float radius = 0;       // R
    int disc = 0;           // R1 = trunc(R + 1)
    float glowRadius = 0;   // Rg
    int glow = 0;           // R2 = trunc(Rg + 1)
    float g = 0;            // glow strength
    float phaseWeight = 0;  // 1.5 at full moon, 0 at new moon
    RV_float3 light{};      // P
    float lightLength2 = 0; // |P|^2
    float colour[3] = {};   // x 65535
    int k14 = 0;            // trunc(16384 I)
    int tw = 0, th = 0;
    const uint8_t* texture = nullptr;
    uint16_t* layer = nullptr;
};

// The moon colour for the "Farbe" value: white, then (255, 240, 96), then
// (255, 96, 32), on the 0..1 scale.
void moonColour(float value, float out[3])
{
    const float c = 2.0f * value;
    float rgb[3];
    if (c < 1.0f)
    {
        rgb[0] = 255.0f;
        rgb[1] = 240.0f * c + 255.0f * (1.0f - c);
        rgb[2] = 96.0f * c + 255.0f * (1.0f - c);
    }
    else
    {
        const float k = c - 1.0f;
        rgb[0] = 255.0f;
        rgb[1] = 240.0f * (1.0f - k) + 96.0f * k;
        rgb[2] = 96.0f * (1.0f - k) + 32.0f * k;
    }
    for (int i = 0; i < 3; ++i)
        out[i] = rgb[i] / 255.0f;
}

// The lit dome at offset (x, y) for a disc of radius rho: false outside the
// disc or on its dark side; else the shade s and the distance d (0..1).
inline bool shade(const MoonValues& v, int x, int y, float rho, float* s, float* d)
{
    const float dd = std::sqrt((float)(x * x + y * y)) / rho;
    if (!(dd < 1.0f))
        return false;
    const float z = std::sqrt(1.0f - dd);
    const RV_float3 n{(float)x / rho, (float)y / rho, z};
    const float pn = RV_dot(v.light, n);
    if (!(pn < 0.0f))
        return false;
    *s = -pn / std::sqrt(RV_dot(n, n) * v.lightLength2) * z * 0.99f + 0.01f;
    *d = dd;
    return true;
}

// The columns -reach..reach - 1 of offset row y that can lie inside a disc
// of radius rho (one column to spare on each side; the disc test decides).
inline int rowReach(int reach, float rho, int y)
{
    const float w2 = rho * rho - (float)y * (float)y;
    if (!(w2 > 0.0f))
        return 0;
    return RV_imin(reach, (int)std::sqrt(w2) + 2);
}

// Visits the image pixels of offset row y (image row cy + y inside the
// picture), offset columns -reach..reach - 1 limited to the disc's width:
// visit(x, pixel) with the layer pixel, wrapping in panorama mode.
template <class Visit>
inline void visitRow(const MoonValues& v, int y, int reach, float rho, Visit&& visit)
{
    const int row = v.cy + y;
    if (row < 0 || row >= v.height)
        return;
    const int half = rowReach(reach, rho, y);
    uint16_t* line = v.layer + (size_t)row * v.width * 3;
    int from = -half, to = half;
    if (!v.panorama)
    {
        from = RV_imax(from, -v.cx);
        to = RV_imin(to, v.width - v.cx);
    }
    for (int x = from; x < to; ++x)
    {
        int X = v.cx + x;
        if (v.panorama)
        {
            X %= v.width;
            if (X < 0)
                X += v.width;
        }
        visit(x, line + (size_t)X * 3);
    }
}
}  // namespace

const RV_OpDescriptor RV_MoonDescriptor = {"RV_calcPixelMoon", "Mond", s_moonSlots, 8};

// ------------------------------------------------------------------ kernel records
namespace
{
constexpr RV_KernelRecord s_kernelRecords[] = {
    RV_Kernel("RV_calcPixelMoon", RV_calcPixelMoon, &RV_MoonDescriptor)
        .geometry(7).with(RV_KERNEL_CPU_ALWAYS),
};
}  // namespace
RV_KERNEL_FAMILY(RV_Family_moon, s_kernelRecords);

RV_EFFECT_DRIVER(RV_calcPixelMoon)
{
    (void)sourceBytesPerPixel;
    (void)destBytesPerPixel;
    MoonValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_FXSPLIT);
    if (!run.ready())
        return run.result();

    const float size = RV_FxSlot(params->p[0][0]);
    const float phase = RV_FxSlot(params->p[1][0]);
    const float intensity = RV_FxSlot(params->p[2][0]);
    const float tint = RV_FxSlot(params->p[3][0]);
    const float g = 3.0f * RV_FxSlot(params->p[4][0]);
    const float px = RV_FxSlot(params->p[5][0]), py = RV_FxSlot(params->p[5][1]);

    const RV_FxTexture tex(kMoonTexture, RV_FX_TEXEL8);
    if (!tex.valid())
        return RV_ERR_NOMEM;
    if (!run.useDestinationTarget(6))
        return RV_ERR_NOMEM;
    v.layer = run.planes<uint16_t>();
    RV_ClearRowsStriped(v.layer, (size_t)width * 3, height, RV_StripeCount());

    v.cx = (int)(px * (float)width);
    v.cy = (int)(py * (float)height);
    v.radius = 0.5f * size * (float)RV_imin(width, height) + 1.0f;
    v.disc = (int)(v.radius + 1.0f);
    v.glowRadius = (2.0f * g + 1.0f) * v.radius;
    v.glow = (int)(v.glowRadius + 1.0f);
    const float angle = 2.0f * 3.14159265f * phase;
    v.light = RV_float3{2.0f * std::sin(angle), -0.4f * std::sin(angle), 2.0f * std::cos(angle)};
    v.lightLength2 = RV_dot(v.light, v.light);
    v.g = g;
    v.phaseWeight = (1.0f - 2.0f * std::fabs(phase - 0.5f)) * 1.5f;
    float colour[3];
    moonColour(tint, colour);
    for (int i = 0; i < 3; ++i)
        v.colour[i] = colour[i] * 65535.0f;
    v.k14 = (int)(16384.0f * intensity);
    v.tw = tex.width;
    v.th = tex.height;
    v.texture = tex.texels8();

    // Disc and glow: offset rows -R..R - 1 around the centre, one image row
    // each, so the stripes never share a pixel.
    run.rowPassOver(RV_Task_calcPixelMoonBase, 2 * v.disc, 0);
    run.rowPassOver(RV_Task_calcPixelMoonGlow, 2 * v.glow, 0);
    run.rowPass(RV_Task_calcPixelMoonReduced, 8);
    return RV_OK;
}

void RV_Task_calcPixelMoonBase(TaskFuncParams tp)
{
    const MoonValues& v = RV_OpValuesOf<MoonValues>(tp);
    const float R = v.radius, R1 = (float)v.disc;
    for (int y = tp.ystart - v.disc; y < tp.yend - v.disc; ++y)
    {
        const float tv = ((float)y / R1 * 0.5f + 0.5f) * (float)v.th;
        visitRow(v, y, v.disc, R, [&](int x, uint16_t* px) {
            float s, d;
            if (!shade(v, x, y, R, &s, &d))
                return;
            const float tu = ((float)x / R1 * 0.5f + 0.5f) * (float)v.tw;
            const RV_float3 t = RV_tex2D8intBilinear(v.tw, v.th, v.texture, tu, tv);
            px[0] = RV_OpToChannel16(v.colour[0] * t.x * s);
            px[1] = RV_OpToChannel16(v.colour[1] * t.y * s);
            px[2] = RV_OpToChannel16(v.colour[2] * t.z * s);
        });
    }
}

void RV_Task_calcPixelMoonGlow(TaskFuncParams tp)
{
    const MoonValues& v = RV_OpValuesOf<MoonValues>(tp);
    const float Rg = v.glowRadius;
    for (int y = tp.ystart - v.glow; y < tp.yend - v.glow; ++y)
        visitRow(v, y, v.glow, Rg, [&](int x, uint16_t* px) {
            float s, d;
            if (!shade(v, x, y, Rg, &s, &d))
                return;
            for (int ch = 0; ch < 3; ++ch)
            {
                const float add = v.colour[ch] * v.g * 0.25f * (1.0f - d) * v.phaseWeight * s;
                px[ch] = (uint16_t)RV_imin(65535, px[ch] + (int)RV_OpToChannel16(add));
            }
        });
}

void RV_Task_calcPixelMoonReduced(TaskFuncParams tp)
{
    const MoonValues& v = RV_OpValuesOf<MoonValues>(tp);
    const int64_t k = v.k14;
    const size_t n = (size_t)(tp.yend - tp.ystart) * v.width * 3;
    const size_t first = (size_t)tp.ystart * v.width * 3;
    const uint16_t* src = v.source + first;
    const uint16_t* layer = v.layer + first;
    uint16_t* out = v.target + first;
    for (size_t i = 0; i < n; ++i)
    {
        const int64_t s = src[i];
        const int64_t r = ((16384 - k) * s + (layer[i] + s) * k) >> 14;
        out[i] = (uint16_t)(r > 65535 ? 65535 : r);
    }
}
