// Two glows built on blurred 16-bit planes.
//
// "Intensives Leuchten" (RV_calcPixelSoftRGBContrast): each channel overlaid
// with its own widely blurred plane. Slot 0 "Glättung" (0..100 %, 0.5): blur
// size R = 2 trunc(max(width, height) (0.025 v + 0.005) 0.5), two box passes;
// slot 1 "Leuchten" (0..100 %, 0.5): A = 2 v; slot 2 "Maskierung" over the
// mean of the three channels. Per channel, c the pixel and b its blurred
// plane (halved to 0..32767): o = 2 c b below c = 0.5, else
// 1 - 2 (1 - c)(1 - b); q = min(1, max(0, o / (c + 0.001) A + 1 - A) c);
// result c (1 - m) + q m. A negative A inverts the planes and uses |A|.
//
// "Neon Leuchten" (RV_calcPixelNeonLight): a mask of how close each pixel's
// colour direction lies to "Farbton", blurred widely and added in that colour
// over the source darkened by a power curve. Slot 0 "Stärke" (0.5):
// k = 5 v; slot 1 "Weichheit" (0.5): blur size
// max(max(width, height) (0.1 v + 0.025) 0.48 - 1, 2), two box passes; slot 2
// "Abdunkeln" (0.1): d = 10 v^2 + 1; slot 3 colour "Farbton" (1, 0.2, 0.2).
// Mask: D = the largest channel difference of the unit directions (+ 0.001
// per channel), a = 0.6 - D, mask = min(1, (a / 0.6)^4) 32767 where a >= 0.
// Result per channel: n mask / 32767 k + (c / 65535)^d.
//
// Both follow the image's larger side (no preview scaling) and wrap their
// blur round both edges in panorama mode. Slots after these (combo,
// geometry) are not read. Each pixel of the result depends on the same pixel
// of the source and of the planes, so both run in place. Result 0, -1 when
// the planes or the blur's memory cannot be had (nothing written), -2 without
// a buffer.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "engine/blur/RV_glow.cpp"
#include <hwy/foreach_target.h>  // before highway.h
#include <hwy/highway.h>

#include "engine/blur/RV_blurglow.h"

#include "engine/core/RV_kerneltable.h"
#include "engine/core/RV_tables.h"

#include <cmath>

#include "engine/core/RV_blur.h"
#include "engine/core/RV_settings.h"
#include "engine/core/RV_vector-inl.h"
#include "engine/core/RV_vector.h"

// The neon masks (neonMask, below) a run of pixels at a time: every lane the
// operations of neonMask in the same order, the same bits. Returns the pixels
// done; the rest of the row is left to neonMask.
HWY_BEFORE_NAMESPACE();
namespace
{
namespace HWY_NAMESPACE
{
using namespace RV_Vector::HWY_NAMESPACE;

// RV_max: a > b ? a : b.
template <class V>
HWY_INLINE V larger(V a, V b)
{
    return hn::IfThenElse(hn::Gt(a, b), a, b);
}

int neonMaskWide(const uint16_t* src, int16_t* out, int width, float keyX, float keyY, float keyZ)
{
    const RV_DF df;
    const RV_DI di;
    const int n = (int)hn::Lanes(df);
    const auto lift = hn::Set(df, 0.001f), one = hn::Set(df, 1.0f);
    const auto floor = hn::Set(df, 0.4f), span = hn::Set(df, 0.6f), full = hn::Set(df, 32767.0f);
    const auto kx = hn::Set(df, keyX), ky = hn::Set(df, keyY), kz = hn::Set(df, keyZ);
    int x = 0;
    for (; x + n <= width; x += n)
    {
        hn::Vec<RV_DF> r, g, b;
        RV_LoadUnitChannels(df, src + (size_t)x * 3, r, g, b);
        r = hn::Add(r, lift);
        g = hn::Add(g, lift);
        b = hn::Add(b, lift);
        const auto inverse = hn::Div(one, hn::Sqrt(hn::Add(hn::Add(hn::Mul(r, r), hn::Mul(g, g)), hn::Mul(b, b))));
        const auto dr = hn::Abs(hn::Sub(kx, hn::Mul(r, inverse)));
        const auto dg = hn::Abs(hn::Sub(ky, hn::Mul(g, inverse)));
        const auto db = hn::Abs(hn::Sub(kz, hn::Mul(b, inverse)));
        const auto D = larger(larger(dr, dg), db);
        const auto a = hn::Sub(hn::Sub(one, D), floor);
        const auto s = hn::Div(a, span);
        const auto t = hn::Mul(hn::Mul(hn::Mul(s, s), s), s);
        // 0 where a is not at least 0 (or not a number), 32767 where t is
        // above 1, else t 32767 truncated: t lies in 0..1 there, so the
        // conversion needs none of RV_OpFixed's guards.
        const auto lit = hn::Ge(a, hn::Zero(df));
        const auto top = hn::And(lit, hn::Gt(t, one));
        const auto mask = hn::IfThenElse(hn::RebindMask(di, top), hn::Set(di, 32767),
                                         RV_TruncateWhere(df, hn::AndNot(top, lit), hn::Mul(t, full)));
        RV_StoreLow16(di, mask, out + x);
    }
    return x;
}
}  // namespace HWY_NAMESPACE
}  // namespace
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace
{
HWY_EXPORT(neonMaskWide);

const RV_OpSlot s_softRGBContrastSlots[] = {
    RV_OpSlider("Glättung", 0.0f, 100.0f, "%", 0.5f).captions("hart", "weich"),
    RV_OpSlider("Leuchten", 0.0f, 100.0f, "%", 0.5f).captions("gering", "stark"),
    RV_OpSpline("Maskierung", 1.0f).picker(1),
    RV_OpCombo(),
    RV_OpGeometry(),
};
const RV_OpSlot s_neonLightSlots[] = {
    RV_OpSlider("Stärke", 0.0f, 100.0f, "%", 0.5f).captions("gering", "stark"),
    RV_OpSlider("Weichheit", 0.0f, 100.0f, "%", 0.5f).captions("hart", "weich"),
    RV_OpSlider("Abdunkeln", 0.0f, 100.0f, "%", 0.1f).captions("gering", "stark"),
    RV_OpColor("Farbton", 1.0f, 0.2f, 0.2f),
    RV_OpCombo(),
    RV_OpGeometry(),
};

struct GlowValues : RV_OpValues
{
    int16_t* planes = nullptr;  // one (neon) or three (red, green, blue) planes of width x height
    float strength = 0;         // A (intense glow) or k (neon)
    float colour[3] = {0, 0, 0};
};

// Blurs one signed plane in place with `passes` box passes of total size
// `size`, wrapped round the edges in panorama mode; false when the blur
// found no memory.
bool blurPlane(int16_t* plane, int size, int passes, int width, int height)
{
    if (RV_UI_GetPanoramaMode() != 0)
    {
        RV_Params local{};
        local.p[0][0] = (float)size;
        local.p[1][0] = (float)passes;
        return RV_BlurSignedShortBufferNoClip(width, height, plane, plane, 2, 2, &local) == RV_OK;
    }
    return RV_MT_BlurSignedShortBufferKernelSize(size, passes, width, height, plane, plane, 2, 2) == RV_OK;
}
}  // namespace

const RV_OpDescriptor RV_SoftRGBContrastDescriptor = {"RV_calcPixelSoftRGBContrast", "Intensives Leuchten",
                                                      s_softRGBContrastSlots, 5};
const RV_OpDescriptor RV_NeonLightDescriptor = {"RV_calcPixelNeonLight", "Neon Leuchten", s_neonLightSlots, 6};

// ------------------------------------------------------------------ kernel records
namespace
{
constexpr RV_KernelRecord s_kernelRecords[] = {
    RV_Kernel("RV_calcPixelNeonLight", RV_calcPixelNeonLight, &RV_NeonLightDescriptor)
        .geometry(5).with(RV_KERNEL_CPU_ALWAYS),
    RV_Kernel("RV_calcPixelSoftRGBContrast", RV_calcPixelSoftRGBContrast, &RV_SoftRGBContrastDescriptor)
        .geometry(4).spline(2).idle(RV_KIDLE_SLOT1_ZERO).with(RV_KERNEL_CPU_ALWAYS),
};
}  // namespace
RV_KERNEL_FAMILY(RV_Family_glow, s_kernelRecords);

// ------------------------------------------------------------------ intense glow

void RV_TaskPre2_calcPixelSoftRGBContrast(TaskFuncParams tp)
{
    const GlowValues& v = RV_OpValuesOf<GlowValues>(tp);
    const size_t plane = (size_t)v.width * v.height;
    const bool invert = v.strength < 0.0f;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const size_t row = (size_t)y * v.width;
        const uint16_t* src = v.source + row * 3;
        for (int x = 0; x < v.width; ++x)
            for (int i = 0; i < 3; ++i)
            {
                const int half = src[x * 3 + i] >> 1;
                v.planes[i * plane + row + x] = (int16_t)(invert ? 32767 - half : half);
            }
    }
}

void RV_TaskLayer_calcPixelSoftRGBContrastReduced(TaskFuncParams tp)
{
    const GlowValues& v = RV_OpValuesOf<GlowValues>(tp);
    const size_t plane = (size_t)v.width * v.height;
    const float k = RV_fabs(v.strength);
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const size_t row = (size_t)y * v.width;
        const uint16_t* src = v.source + row * 3;
        uint16_t* out = v.target + row * 3;
        for (int x = 0; x < v.width; ++x)
        {
            float c[3], q[3];
            for (int i = 0; i < 3; ++i)
            {
                c[i] = (float)src[x * 3 + i] * RV_INV65535;
                const float b = (float)v.planes[i * plane + row + x] * 3.051851e-5f;
                const float o = c[i] < 0.5f ? 2.0f * c[i] * b : (1.0f - c[i]) * -2.0f * (1.0f - b) + 1.0f;
                q[i] = RV_min(1.0f, RV_max(0.0f, o / (c[i] + 0.001f) * k + (1.0f - k)) * c[i]);
            }
            const float m = RV_temp2_table[RV_OpFixed((c[0] + c[1] + c[2]) * 0.3333f, 65535.0f) & 0xFFFF];
            for (int i = 0; i < 3; ++i)
                out[x * 3 + i] = RV_ChannelFromUnit(RV_OpMask(c[i], q[i], m));
        }
    }
}

int RV_calcPixelSoftRGBContrast(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                                RV_Params* params)
{
    GlowValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_OPSPLIT_STRIPE);
    if (!run.ready())
        return run.result();
    // The three planes in the scratch buffer: every sample is written before
    // the blur reads it, and the buffer's pages are already in use.
    if (!run.useDestinationTarget(3 * sizeof(int16_t)))
        return RV_ERR_NOMEM;
    v.planes = run.planes<int16_t>();
    v.strength = 2.0f * params->p[1][0];
    const float side = (float)RV_imax(width, height);
    // The blur caps its radius at the image width; the cap here only keeps
    // the doubling within an int.
    const int size = 2 * RV_imin(1 << 28, RV_imax(0, RV_OpFixed(side * (0.025f * params->p[0][0] + 0.005f), 0.5f)));
    run.tablePass({RV_OpCurveTable(RV_temp2_table, params->p[2])});
    run.rowPass(RV_TaskPre2_calcPixelSoftRGBContrast, 0);
    for (int i = 0; i < 3; ++i)
        if (!blurPlane(v.planes + (size_t)i * run.pixels(), size, 2, width, height))
            return RV_ERR_NOMEM;
    run.rowPass(RV_TaskLayer_calcPixelSoftRGBContrastReduced, 8);
    return run.finish();
}

// ------------------------------------------------------------------ neon light

namespace
{
// The neon mask of one pixel: how close its hue comes to the key colour.
inline int16_t neonMask(const uint16_t* px, const RV_float3& key)
{
    const float r = (float)px[0] * RV_INV65535 + 0.001f;
    const float g = (float)px[1] * RV_INV65535 + 0.001f;
    const float b = (float)px[2] * RV_INV65535 + 0.001f;
    const float inverse = 1.0f / sqrtf(r * r + g * g + b * b);
    const float D = RV_max(RV_max(RV_fabs(key.x - r * inverse), RV_fabs(key.y - g * inverse)),
                           RV_fabs(key.z - b * inverse));
    const float a = (1.0f - D) - 0.4f;
    if (!(a >= 0.0f))
        return 0;
    const float s = a / 0.6f;
    const float t = s * s * s * s;
    return (int16_t)(t > 1.0f ? 32767 : RV_OpFixed(t, 32767.0f));
}
}  // namespace

void RV_pre1Task_calcPixelNeonLight(TaskFuncParams tp)
{
    const GlowValues& v = RV_OpValuesOf<GlowValues>(tp);
    const RV_float3 key = RV_normalize(RV_make_float3(v.colour[0] + 0.001f, v.colour[1] + 0.001f, v.colour[2] + 0.001f));
    const bool wide = RV_WideLanes();
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const size_t row = (size_t)y * v.width;
        const uint16_t* src = v.source + row * 3;
        int x = wide ? HWY_DYNAMIC_DISPATCH(neonMaskWide)(src, v.planes + row, v.width, key.x, key.y, key.z) : 0;
        for (; x < v.width; ++x)
            v.planes[row + x] = neonMask(src + (size_t)x * 3, key);
    }
}

void RV_Task_calcPixelNeonLightReduced(TaskFuncParams tp)
{
    const GlowValues& v = RV_OpValuesOf<GlowValues>(tp);
    const float scale = 3.051851e-5f * v.strength;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const size_t row = (size_t)y * v.width;
        const uint16_t* src = v.source + row * 3;
        uint16_t* out = v.target + row * 3;
        for (int x = 0; x < v.width; ++x)
        {
            const float e = (float)v.planes[row + x] * scale;
            for (int i = 0; i < 3; ++i)
                out[x * 3 + i] = RV_ChannelFromUnit(v.colour[i] * e + RV_temp_table[src[x * 3 + i]]);
        }
    }
}

int RV_calcPixelNeonLight(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                          RV_Params* params)
{
    GlowValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_OPSPLIT_STRIPE);
    if (!run.ready())
        return run.result();
    if (!run.useDestinationTarget(sizeof(int16_t)))
        return RV_ERR_NOMEM;
    v.planes = run.planes<int16_t>();
    v.strength = 5.0f * params->p[0][0];
    for (int i = 0; i < 3; ++i)
        v.colour[i] = params->p[3][2 + i];
    const float darken = params->p[2][0];
    const float side = (float)RV_imax(width, height);
    const int size = RV_imax(2, RV_OpFixed(side * (0.1f * params->p[1][0] + 0.025f) * 0.48f - 1.0f, 1.0f));
    run.tablePass({RV_OpPowerTable(RV_temp_table, 10.0f * darken * darken + 1.0f)});
    run.rowPass(RV_pre1Task_calcPixelNeonLight, 0);
    if (!blurPlane(v.planes, size, 2, width, height))
        return RV_ERR_NOMEM;
    run.rowPass(RV_Task_calcPixelNeonLightReduced, 8);
    return run.finish();
}
#endif  // HWY_ONCE
