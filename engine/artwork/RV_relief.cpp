// The relief family: the image's luminance taken as a relief, its slope
// estimated at every pixel from luminance differences weighted by signed
// inverse-distance weights, and lit by a point light.
//
// "Wachsbild" (RV_calcPixelWaxPaint) and "Folie" (RV_calcPixelPlastics),
// pano 1: slot 0 "Radius" / "Details" (1..50 px, 0.50): ks = trunc(50 v psf
// ukm), 1..50; slot 1 "Schärfe" (0.50) / "Transparenz" (0.60): exponent
// e = 2 v + 0.001; slot 2 position "Position" (0.4, 0.4) / (0.75, 0.25):
// light L = (x - 0.5, y - 0.5, 0.1). Wax: c f per channel; foil: max(c, f).
// "Weiches Relief" (RV_calcPixelSoftRelief), pano 1: slot 0 "Radius" (1.00),
// slot 1 "Schärfe" (0.75): e = 1.5 v + 0.001; slot 2 "Glättung" (0.35): the
// half-luminance map blurred by two wrapped box passes of width
// 2 trunc(max(w, h) (0.05 v + 0.001) 0.5); slot 3 "Farbtonung" (0.50): t;
// slot 4 "Lichtquelle" (0.4, 0.4): L = ((x - 0.5) 0.95, (y - 0.5) 0.95, 0.1);
// slot 5 "Farbton" (0.47, 0.33, 0.16): H. Combo and geometry are not read.
//
// Per pixel: L0 = the pixel's luminance, d = L0 - P over the kernel outline
// (rows clipped, columns clipped or wrapped in panorama mode), Sx = sum d
// w(kx), Sy = sum d w(ky), Wx = sum |w(kx)|, Wy = sum |w(ky)| with
// w(k) = sign(k) ks / (|k| + 1); slopes K S / W (K = 10, soft relief 40);
// q = cosine between (Sx, Sy, 1) and L; f = powf(|q|, e) (1 + e / 2) from a
// table. The soft relief tones the lit colour s twice: n = unit(H + p),
// p = n t lum(p) / (lum(n) + 0.001) + (1 - t) s.
//
// Passes: the float relief plane (scratch buffer), the weight rows of
// localexp (rows 0 and 1), the power table in RV_temp_table, the row task
// (progress after every batch). The row tasks read the source only at the
// pixel they write, so all three run in place. Result 0, -1 when the plane
// (or the soft relief's 16-bit map or its blur) cannot be had, with the
// destination untouched; -2 without a buffer.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "engine/artwork/RV_relief.cpp"
#include <hwy/foreach_target.h>  // before highway.h
#include <hwy/highway.h>

#include "engine/artwork/RV_artwork.h"

#include <cmath>
#include <cstddef>
#include <cstring>

#include "engine/core/RV_blur.h"
#include "engine/core/RV_kerneltable.h"
#include "engine/core/RV_tables.h"
#include "engine/core/RV_vector-inl.h"
#include "engine/core/RV_vector.h"
#include "engine/enhance/RV_enhance.h"

#ifndef RV_RELIEF_SHARED
#define RV_RELIEF_SHARED
namespace
{
constexpr int kReliefReach = 50;  // the weight rows hold offsets -50..50
// Pixels side by side in the wide sums at most.
constexpr int kWideBatch = 16;
}  // namespace
#endif

HWY_BEFORE_NAMESPACE();
namespace
{
namespace HWY_NAMESPACE
{
using namespace RV_Vector::HWY_NAMESPACE;

// The sums Sx, Sy and Wx of the pixels x .. x + Lanes - 1 of row y side by
// side when the last of them lies before `end` (else 0 pixels done), for
// pixels whose windows no side edge cuts: every lane keeps its sums in the
// order of the loop in shadeRows (rows ky1..ky2, columns -hw..hw), its centre
// luminance (lr r + lg g) + lb b from the source row `src`, contraction off:
// the same bits as one pixel at a time. `plane` is the relief plane at the
// row; sx, sy and wx take kWideBatch values.
int slopeSumsWide(const uint16_t* src, const float* plane, size_t width, int x, int end, int ky1, int ky2,
                  const RV_Params* params, const float* weight, const float* magnitude, float* sx, float* sy,
                  float* wx)
{
    const hn::CappedTag<float, kWideBatch> df;
    const int n = (int)hn::Lanes(df);
    if (x + n > end)
        return 0;
    hn::Vec<decltype(df)> r, g, b;
    RV_LoadUnitChannels(df, src + (size_t)x * 3, r, g, b);
    const auto c = RV_Luminance(df, r, g, b, params->lumr, params->lumg, params->lumb);
    auto ax = hn::Zero(df), ay = hn::Zero(df), aw = hn::Zero(df);
    for (int ky = ky1; ky <= ky2; ++ky)
    {
        const int hw = RV_imin(RV_imax(0, (int)params->lx[RV_LX_CENTER + ky]), kReliefReach);
        const float* row = plane + (ptrdiff_t)ky * (ptrdiff_t)width + x;
        const auto wky = hn::Set(df, weight[ky]);
        for (int kx = -hw; kx <= hw; ++kx)
        {
            const auto d = hn::Sub(c, hn::LoadU(df, row + kx));
            ax = hn::Add(ax, hn::Mul(d, hn::Set(df, weight[kx])));
            ay = hn::Add(ay, hn::Mul(d, wky));
            aw = hn::Add(aw, hn::Set(df, magnitude[kx]));
        }
    }
    hn::StoreU(ax, df, sx);
    hn::StoreU(ay, df, sy);
    hn::StoreU(aw, df, wx);
    return n;
}
}  // namespace HWY_NAMESPACE
}  // namespace
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace
{
HWY_EXPORT(slopeSumsWide);

const RV_OpSlot s_waxSlots[] = {
    RV_OpSlider("Radius", 1.0f, 50.0f, "px", 0.5f).captions("klein", "groß").radius(),
    RV_OpSlider("Schärfe", 0.0f, 100.0f, "%", 0.5f).captions("gering", "hoch"),
    RV_OpPosition("Position", 0.4f, 0.4f).picker(1),
    RV_OpCombo(),
    RV_OpGeometry(),
};
const RV_OpSlot s_plasticsSlots[] = {
    RV_OpSlider("Details", 1.0f, 50.0f, "px", 0.5f).captions("gering", "stark"),
    RV_OpSlider("Transparenz", 0.0f, 100.0f, "%", 0.6f).captions("gering", "hoch"),
    RV_OpPosition("Position", 0.75f, 0.25f),
    RV_OpCombo(),
    RV_OpGeometry(),
};
const RV_OpSlot s_softReliefSlots[] = {
    RV_OpSlider("Radius", 1.0f, 50.0f, "px", 1.0f).captions("klein", "groß").radius(),
    RV_OpSlider("Schärfe", 0.0f, 100.0f, "%", 0.75f).captions("gering", "hoch"),
    RV_OpSlider("Glättung", 0.0f, 100.0f, "%", 0.35f).captions("gering", "hoch"),
    RV_OpSlider("Farbtonung", 0.0f, 100.0f, "%", 0.5f).captions("niedrig", "hoch"),
    RV_OpPosition("Lichtquelle", 0.4f, 0.4f).picker(1),
    RV_OpColor("Farbton", 0.47f, 0.33f, 0.16f),
    RV_OpCombo(),
    RV_OpGeometry(),
};

struct ReliefValues : RV_OpValues
{
    float exponent = 0;
    float lightX = 0, lightY = 0, lightZ = 0.1f;
    float toning = 0;
    float hue[3] = {0, 0, 0};
    float* plane = nullptr;     // float relief plane, width x height
    int16_t* map = nullptr;     // soft relief: half-luminance map
};

enum class Light
{
    Wax,
    Foil,
    Soft
};

// The relief radius of slot 0: trunc(50 v psf ukm), 1..50.
int reliefRadius(const RV_Params* params)
{
    return RV_imin(RV_imax(RV_OpRadius(50.0f, params->p[0][0], params), 1), kReliefReach);
}

void reliefPlane(TaskFuncParams tp)
{
    const ReliefValues& v = RV_OpValuesOf<ReliefValues>(tp);
    const RV_OpLumWeights w(tp.params);
    const size_t width = (size_t)v.width;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const uint16_t* src = v.source + (size_t)y * width * 3;
        float* plane = v.plane + (size_t)y * width;
        for (size_t x = 0; x < width; ++x)
            plane[x] = (float)(int32_t)w.luminance(src + x * 3) * RV_INV65535;
    }
}

void powerTable(TaskFuncParams tp)
{
    const ReliefValues& v = RV_OpValuesOf<ReliefValues>(tp);
    RV_OpFillTable(RV_OpScaledPowerTable(RV_temp_table, v.exponent), tp.ystart, tp.yend);
}

template <Light kind>
void shadeRows(TaskFuncParams tp)
{
    const ReliefValues& v = RV_OpValuesOf<ReliefValues>(tp);
    const RV_Params* params = tp.params;
    const int width = v.width, height = v.height, ks = v.radius;
    const float lr = params->lumr, lg = params->lumg, lb = params->lumb;
    const float slopeScale = kind == Light::Soft ? 40.0f : 10.0f;
    const float Lx = v.lightX, Ly = v.lightY, Lz = v.lightZ;
    const float lightLength = sqrtf(Lx * Lx + Ly * Ly + Lz * Lz);
    const float* weight = localexp[0] + kReliefReach;     // w(k)
    const float* magnitude = localexp[1] + kReliefReach;  // |w(k)|
    const float t = v.toning;
    // Pixels at least the widest half-width of the rows -ks..ks from both
    // side edges have uncut windows.
    const bool wide = RV_WideLanes();
    int maxhw = 0;
    for (int ky = -ks; ky <= ks; ++ky)
        maxhw = RV_imax(maxhw, RV_imin(RV_imax(0, (int)params->lx[RV_LX_CENTER + ky]), kReliefReach));
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const uint16_t* src = v.source + (size_t)y * width * 3;
        uint16_t* out = v.target + (size_t)y * width * 3;
        const int y1 = RV_imax(-ks, -y), y2 = RV_imin(ks, height - 1 - y);
        float wideX[kWideBatch], wideY[kWideBatch], wideW[kWideBatch];
        int wideAt = -1, wideCount = 0;  // the batch in wideX, wideY, wideW: its first pixel, its pixels
        for (int x = 0; x < width; ++x)
        {
            const float r = (float)src[3 * x] * RV_INV65535;
            const float g = (float)src[3 * x + 1] * RV_INV65535;
            const float b = (float)src[3 * x + 2] * RV_INV65535;
            const float l0 = lr * r + lg * g + lb * b;
            float sx = 0, sy = 0, wx = 0, wy = 0;
            if (wide && wideAt < 0 && x >= maxhw)
            {
                wideCount = HWY_DYNAMIC_DISPATCH(slopeSumsWide)(src, v.plane + (size_t)y * width, (size_t)width, x,
                                                                width - maxhw, y1, y2, params, weight, magnitude,
                                                                wideX, wideY, wideW);
                wideAt = wideCount > 0 ? x : -1;
            }
            if (wideAt >= 0)
            {
                sx = wideX[x - wideAt];
                sy = wideY[x - wideAt];
                wx = wideW[x - wideAt];
                for (int ky = y1; ky <= y2; ++ky)
                {
                    const int hw = RV_imin(RV_imax(0, (int)params->lx[RV_LX_CENTER + ky]), kReliefReach);
                    const int samples = v.panorama ? 2 * RV_imin(hw, width) + 1 : 2 * hw + 1;
                    wy += (float)samples * magnitude[ky];
                }
                if (x - wideAt == wideCount - 1)
                    wideAt = -1;
            }
            else
            for (int ky = y1; ky <= y2; ++ky)
            {
                const int hw = RV_imin(RV_imax(0, (int)params->lx[RV_LX_CENTER + ky]), kReliefReach);
                const float* row = v.plane + (size_t)(y + ky) * width;
                const float wky = weight[ky];
                int samples = 0;
                if (v.panorama)
                {
                    const int h = RV_imin(hw, width);
                    const int* wrap = v.wrap + width + x;
                    for (int kx = -h; kx <= h; ++kx)
                    {
                        const float d = l0 - row[wrap[kx]];
                        sx += d * weight[kx];
                        sy += d * wky;
                        wx += magnitude[kx];
                    }
                    samples = 2 * h + 1;
                }
                else
                {
                    const int x1 = RV_imax(-hw, -x), x2 = RV_imin(hw, width - 1 - x);
                    for (int kx = x1; kx <= x2; ++kx)
                    {
                        const float d = l0 - row[x + kx];
                        sx += d * weight[kx];
                        sy += d * wky;
                        wx += magnitude[kx];
                    }
                    samples = x2 - x1 + 1;
                }
                wy += (float)samples * magnitude[ky];
            }
            if (wx > 0.0f)
                sx = sx * slopeScale / wx;
            if (wy > 0.0f)
                sy = sy * slopeScale / wy;
            const float q = (sx * Lx + sy * Ly + Lz) / (sqrtf(sx * sx + sy * sy + 1.0f) * lightLength);
            const float f = RV_temp_table[RV_OpIndex(fabsf(q))];
            if (kind == Light::Wax)
            {
                out[3 * x] = RV_ChannelFromUnit(r * f);
                out[3 * x + 1] = RV_ChannelFromUnit(g * f);
                out[3 * x + 2] = RV_ChannelFromUnit(b * f);
            }
            else if (kind == Light::Foil)
            {
                out[3 * x] = RV_ChannelFromUnit(r > f ? r : f);
                out[3 * x + 1] = RV_ChannelFromUnit(g > f ? g : f);
                out[3 * x + 2] = RV_ChannelFromUnit(b > f ? b : f);
            }
            else
            {
                const float s[3] = {r * f, g * f, b * f};
                float p[3] = {s[0], s[1], s[2]};
                for (int step = 0; step < 2; ++step)
                {
                    float n[3] = {v.hue[0] + p[0], v.hue[1] + p[1], v.hue[2] + p[2]};
                    const float len2 = n[0] * n[0] + n[1] * n[1] + n[2] * n[2];
                    if (len2 > 0.0f)
                    {
                        const float inv = 1.0f / sqrtf(len2);
                        n[0] *= inv, n[1] *= inv, n[2] *= inv;
                    }
                    else
                    {
                        n[0] = n[1] = n[2] = 0.57734996f;
                    }
                    const float gain = (lr * p[0] + lg * p[1] + lb * p[2]) /
                                       (lr * n[0] + lg * n[1] + lb * n[2] + 0.001f) * t;
                    for (int c = 0; c < 3; ++c)
                        p[c] = n[c] * gain + (1.0f - t) * s[c];
                }
                out[3 * x] = RV_ChannelFromUnit(p[0]);
                out[3 * x + 1] = RV_ChannelFromUnit(p[1]);
                out[3 * x + 2] = RV_ChannelFromUnit(p[2]);
            }
        }
    }
}

// Wax paint and foil: plane, weights, table, row task.
int runRelief(int width, int height, const uint16_t* source, uint16_t* dest, RV_Params* params,
              RV_TaskFunc planePass, RV_TaskFunc tablePass, RV_TaskFunc rowTask)
{
    ReliefValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_OPSPLIT_STRIPE);
    if (!run.ready())
        return run.result();
    const int ks = reliefRadius(params);
    if (!run.useDestinationTarget(sizeof(float)) || (v.panorama && !run.useWrapTable()))
        return RV_ERR_NOMEM;
    v.plane = run.planes<float>();
    v.radius = ks;
    run.bandPass(planePass, height);
    RV_FillGradientWeights(ks);
    v.exponent = (params->p[1][0] + params->p[1][0]) + 0.001f;
    run.tablePass(tablePass);
    v.lightX = params->p[2][0] - 0.5f;
    v.lightY = params->p[2][1] - 0.5f;
    v.lightZ = 0.1f;
    run.rowPass(rowTask, 1);
    return run.finish();
}

// Soft relief: the 16-bit half-luminance map and its conversion.
void halfLuminance(TaskFuncParams tp)
{
    const ReliefValues& v = RV_OpValuesOf<ReliefValues>(tp);
    const RV_OpLumWeights w(tp.params);
    const size_t width = (size_t)v.width;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const uint16_t* src = v.source + (size_t)y * width * 3;
        int16_t* map = v.map + (size_t)y * width;
        for (size_t x = 0; x < width; ++x)
            map[x] = (int16_t)(w.sum(src[3 * x], src[3 * x + 1], src[3 * x + 2]) >> 15);
    }
}

void mapToPlane(TaskFuncParams tp)
{
    const ReliefValues& v = RV_OpValuesOf<ReliefValues>(tp);
    const size_t width = (size_t)v.width;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const int16_t* map = v.map + (size_t)y * width;
        float* plane = v.plane + (size_t)y * width;
        for (size_t x = 0; x < width; ++x)
            plane[x] = (float)map[x] * 3.0517578e-5f;
    }
}
}  // namespace

const RV_OpDescriptor RV_WaxPaintDescriptor = {"RV_calcPixelWaxPaint", "Wachsbild", s_waxSlots, 5};
const RV_OpDescriptor RV_PlasticsDescriptor = {"RV_calcPixelPlastics", "Folie", s_plasticsSlots, 5};
const RV_OpDescriptor RV_SoftReliefDescriptor = {"RV_calcPixelSoftRelief", "Weiches Relief", s_softReliefSlots, 8};

// ------------------------------------------------------------------ kernel records
namespace
{
constexpr RV_KernelRecord s_kernelRecords[] = {
    RV_Kernel("RV_calcPixelWaxPaint", RV_calcPixelWaxPaint, &RV_WaxPaintDescriptor)
        .geometry(4).size(RV_KSIZE_SLOT0_SCALED, 50),
    RV_Kernel("RV_calcPixelSoftRelief", RV_calcPixelSoftRelief, &RV_SoftReliefDescriptor)
        .geometry(7).size(RV_KSIZE_SLOT0_SCALED, 50).with(RV_KERNEL_CPU_ALWAYS),
    RV_Kernel("RV_calcPixelPlastics", RV_calcPixelPlastics, &RV_PlasticsDescriptor)
        .geometry(4).size(RV_KSIZE_SLOT0_SCALED, 50),
};
}  // namespace
RV_KERNEL_FAMILY(RV_Family_relief, s_kernelRecords);

// ------------------------------------------------------------------ passes

void RV_TaskPre2_calcPixelWaxPaint(TaskFuncParams tp)
{
    reliefPlane(tp);
}
void RV_TaskPre2_calcPixelPlastics(TaskFuncParams tp)
{
    reliefPlane(tp);
}
void RV_TaskPre1_calcPixelWaxPaint(TaskFuncParams tp)
{
    powerTable(tp);
}
void RV_TaskPre1_calcPixelPlastics(TaskFuncParams tp)
{
    powerTable(tp);
}
void RV_TaskPre1_calcPixelSoftRelief(TaskFuncParams tp)
{
    powerTable(tp);
}
void RV_TaskPre3_calcPixelSoftRelief(TaskFuncParams tp)
{
    halfLuminance(tp);
}
void RV_TaskPre2_calcPixelSoftRelief(TaskFuncParams tp)
{
    mapToPlane(tp);
}
void RV_Task_calcPixelWaxPaintReduced(TaskFuncParams tp)
{
    shadeRows<Light::Wax>(tp);
}
void RV_Task_calcPixelPlasticsReduced(TaskFuncParams tp)
{
    shadeRows<Light::Foil>(tp);
}
void RV_Task_calcPixelSoftReliefReduced(TaskFuncParams tp)
{
    shadeRows<Light::Soft>(tp);
}

// ------------------------------------------------------------------ operators

int RV_calcPixelWaxPaint(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                         RV_Params* params)
{
    return runRelief(width, height, source, dest, params, RV_TaskPre2_calcPixelWaxPaint,
                     RV_TaskPre1_calcPixelWaxPaint, RV_Task_calcPixelWaxPaintReduced);
}

int RV_calcPixelPlastics(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                         RV_Params* params)
{
    return runRelief(width, height, source, dest, params, RV_TaskPre2_calcPixelPlastics,
                     RV_TaskPre1_calcPixelPlastics, RV_Task_calcPixelPlasticsReduced);
}

int RV_calcPixelSoftRelief(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                           RV_Params* params)
{
    ReliefValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_OPSPLIT_STRIPE);
    if (!run.ready())
        return run.result();
    const int ks = reliefRadius(params);
    if (!run.useDestinationTarget(sizeof(float)) || (v.panorama && !run.useWrapTable()))
        return RV_ERR_NOMEM;
    v.plane = run.planes<float>();
    v.map = run.allocate<int16_t>(run.pixels());
    if (!v.map)
        return RV_ERR_NOMEM;
    v.radius = ks;
    run.bandPass(RV_TaskPre3_calcPixelSoftRelief, height);

    // Two wrapped box passes over the map; a blur that finds no memory fails
    // the run before anything is written.
    RV_Params blur;
    std::memset(&blur, 0, sizeof blur);
    const float side = (float)RV_imax(width, height);
    const int half = RV_imin(RV_imax(0, RV_OpFixed(side * (params->p[2][0] * 0.05f + 0.001f), 0.5f)), (int)side);
    blur.p[0][0] = (float)(2 * half);
    blur.p[1][0] = 2.0f;
    if (RV_BlurSignedShortBufferNoClip(width, height, v.map, v.map, 2, 2, &blur) != RV_OK)
        return RV_ERR_NOMEM;
    run.bandPass(RV_TaskPre2_calcPixelSoftRelief, height);

    RV_FillGradientWeights(ks);
    v.exponent = params->p[1][0] * 1.5f + 0.001f;
    run.tablePass(RV_TaskPre1_calcPixelSoftRelief);
    v.toning = params->p[3][0];
    v.lightX = (params->p[4][0] - 0.5f) * 0.95f;
    v.lightY = (params->p[4][1] - 0.5f) * 0.95f;
    v.lightZ = 0.1f;
    v.hue[0] = params->p[5][2];
    v.hue[1] = params->p[5][3];
    v.hue[2] = params->p[5][4];
    run.rowPass(RV_Task_calcPixelSoftReliefReduced, 1);
    return run.finish();
}
#endif  // HWY_ONCE
