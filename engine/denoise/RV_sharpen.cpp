// The 3 x 3 local-contrast sharpeners.
//
// Both take the minimum mn and maximum mx of the 16-bit luminance plane in
// the 3 x 3 window, map the centre luminance L0 linearly from a target range
// onto 0..1 and scale the pixel's three channels by new / old luminance, so
// hue and saturation stay and only brightness contrast grows.
//
// "Schärfen" (RV_calcPixelSharpen, type "enhance", pano 1): slot 0 "Stärke"
// s (0..100 %, default 0.5), slot 1 the curve "Maskierung" (default 1);
// slots 2, 3 (combo, geometry) are not read. Target range mn/2 .. mx/2 +
// 32768; the effect fades out in flat windows (q = min(20 (mx - mn) / 65535,
// 1)) and a black centre gets ratio 0: factor = (ratio q + 1 - q) s + 1 - s,
// mixed with the source by the curve at L0, clamped to 0..1. Window rows are
// clamped; columns are clamped, or wrapped in panorama mode. The registry
// skips it while slot 0 is at most 0.001.
//
// RV_calcPixelSubSharpen (no catalogue entry; the pipeline's 3-D
// tone-mapping iterations): slot 0 intensity I (0 leaves the image exactly
// as it is), slot 1 scale k (fixed point k14 = k * 16384): the target range
// lies between L0 and mn / mx by k, halved and lifted by 0.5; factor =
// (L0n - low) / ((high - low) (L0n + 0.001)) I + 1 - I; channels clamped at
// 65535. Window: outside panorama mode edge rows repeat and outside columns
// are left out; in panorama mode columns wrap and outside rows are left out.
//
// Passes: luminance plane into the scratch buffer, (Sharpen) curve -> t2,
// row task with progress every 8th batch. The row tasks read the source only
// at the pixel they write (neighbours come from the plane) and write the
// destination directly, so both run in place. Sharpen's row task takes the
// inner pixels of a row a run of vector lanes at a time (the same bits as one
// at a time). Result 0, -1 when the plane cannot be had (nothing written), -2
// without a buffer.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "engine/denoise/RV_sharpen.cpp"
#include <hwy/foreach_target.h>  // before highway.h
#include <hwy/highway.h>

#include "engine/denoise/RV_denoise.h"
#include "engine/denoise/RV_denoisetasks.h"

#include "engine/core/RV_kernelregistry.h"
#include "engine/core/RV_kerneltable.h"
#include "engine/core/RV_tables.h"
#include "engine/core/RV_vector-inl.h"
#include "engine/core/RV_vector.h"

#ifndef RV_SHARPEN_SHARED
#define RV_SHARPEN_SHARED
namespace
{
// 20 / 65535 and 1 / (65535 * 16384) * 0.5 in single precision.
constexpr float kFadeScale = 0.00030518044f;
constexpr float kHalfRangeScale = 4.656684e-10f;
}  // namespace
#endif

HWY_BEFORE_NAMESPACE();
namespace
{
namespace HWY_NAMESPACE
{
using namespace RV_Vector::HWY_NAMESPACE;

// sharpenPixel (below) for the pixels from x on whose neighbours x - 1 ..
// x + Lanes all lie inside the row (x >= 1), a run at a time: the window
// minima and maxima, factors and mask values in lanes, each lane with the
// one-pixel formula's operations in its order (the division included, black
// centres set to ratio 0 afterwards, flat windows to factor 1). All source
// values of a run are read before the first is written, so the runs work in
// place too. Returns the column the one-pixel loop goes on from.
int sharpenWide(const uint16_t* const rows[3], const uint16_t* src, uint16_t* out, int x, int width, float s,
                const float* mask)
{
    const RV_DF df;
    const RV_DI di;
    const RV_D16 d16;
    const int n = (int)hn::Lanes(df);
    const auto one = hn::Set(df, 1.0f);
    const auto fade = hn::Set(df, kFadeScale), inv = hn::Set(df, RV_INV65535);
    const auto strength = hn::Set(df, s), rest = hn::Set(df, 1.0f - s);
    for (; x + n < width; x += n)
    {
        auto lo16 = hn::Set(d16, (uint16_t)65535), hi16 = hn::Zero(d16);
        for (int j = 0; j < 3; ++j)
            for (int i = -1; i <= 1; ++i)
            {
                const auto w = hn::LoadU(d16, rows[j] + x + i);
                lo16 = hn::Min(lo16, w);
                hi16 = hn::Max(hi16, w);
            }
        const auto lo = hn::BitCast(di, hn::PromoteTo(RV_DU(), lo16));
        const auto hi = hn::BitCast(di, hn::PromoteTo(RV_DU(), hi16));
        const auto L0 = hn::BitCast(di, RV_LoadU16(df, rows[1] + x));
        const auto spread = hn::Sub(hi, lo);
        const auto q = hn::Min(hn::Mul(fade, hn::ConvertTo(df, spread)), one);
        const auto low = hn::ShiftRight<1>(lo);
        const auto high = hn::Add(hn::ShiftRight<1>(hi), hn::Set(di, 32768));
        const auto den = hn::Mul(hn::Mul(hn::ConvertTo(df, hn::Sub(high, low)), hn::ConvertTo(df, L0)), inv);
        const auto r = hn::Div(hn::ConvertTo(df, hn::Sub(L0, low)), den);
        const auto ratio = hn::IfThenZeroElse(hn::RebindMask(df, hn::Eq(L0, hn::Zero(di))), r);
        const auto mixed = hn::Add(hn::Mul(ratio, q), hn::Sub(one, q));
        const auto f = hn::Add(hn::Mul(mixed, strength), rest);
        const auto factor = hn::IfThenElse(hn::RebindMask(df, hn::Eq(spread, hn::Zero(di))), one, f);
        const auto m = RV_Gather(df, mask, L0);
        const uint16_t* p = src + (size_t)x * 3;
        hn::Vec<RV_DF> cr, cg, cb;
        RV_LoadUnitChannels(df, p, cr, cg, cb);
        // RV_OpMask(c, c * factor, m), then RV_OpToChannel.
        const auto rr = RV_UnitToChannel(df, hn::Add(cr, hn::Mul(hn::Sub(hn::Mul(cr, factor), cr), m)));
        const auto rg = RV_UnitToChannel(df, hn::Add(cg, hn::Mul(hn::Sub(hn::Mul(cg, factor), cg), m)));
        const auto rb = RV_UnitToChannel(df, hn::Add(cb, hn::Mul(hn::Sub(hn::Mul(cb, factor), cb), m)));
        RV_StoreChannels(di, rr, rg, rb, out + (size_t)x * 3);
    }
    return x;
}
}  // namespace HWY_NAMESPACE
}  // namespace
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace
{
HWY_EXPORT(sharpenWide);

const RV_OpSlot s_sharpenSlots[] = {
    RV_OpSlider("Stärke", 0.0f, 100.0f, "%", 0.5f).captions("gering", "stark"),
    RV_OpSpline("Maskierung", 1.0f).picker(1),
    RV_OpCombo(),
    RV_OpGeometry(),
};
const RV_OpSlot s_subSharpenSlots[] = {
    RV_OpValue("intensity", 0.5f),
    RV_OpValue("scale", 0.5f),
};

// Sharpen's first step: the scratch plane for the luminance, then the
// passes common to both.
int runSharpener(RV_SharpenValues& v, RV_OpRun& run, RV_Params* params, RV_TaskFunc task, bool curve)
{
    if (!run.ready())
        return run.result();
    if (!run.useDestinationTarget(sizeof(uint16_t)))
        return RV_ERR_NOMEM;
    v.lumplane = run.planes<uint16_t>();
    run.lumPass();
    if (curve)
        run.tablePass({RV_OpCurveTable(RV_temp2_table, params->p[1])});
    run.rowPass(task, 8);
    return run.finish();
}
}  // namespace

const RV_OpDescriptor RV_SharpenDescriptor = {"RV_calcPixelSharpen", "Schärfen", s_sharpenSlots, 4};
const RV_OpDescriptor RV_SubSharpenDescriptor = {"RV_calcPixelSubSharpen", nullptr, s_subSharpenSlots, 2};

// ------------------------------------------------------------------ kernel records
namespace
{
constexpr RV_KernelRecord s_kernelRecords[] = {
    RV_Kernel("RV_calcPixelSharpen", RV_calcPixelSharpen, &RV_SharpenDescriptor)
        .geometry(3).spline(1).size(RV_KSIZE_FIXED, 1).idle(RV_KIDLE_SLOT0_OFF)
        .cpuFlag(&forceCPU_RV_calcPixelSharpen),
    RV_Kernel("RV_calcPixelSubSharpen", RV_calcPixelSubSharpen, &RV_SubSharpenDescriptor)
        .size(RV_KSIZE_FIXED, 1),
};
}  // namespace
RV_KERNEL_FAMILY(RV_Family_sharpen, s_kernelRecords);

// ------------------------------------------------------------------ sharpen

namespace
{
// One pixel of the sharpener from its window's minimum lo, maximum hi and
// centre L0 of the luminance plane.
inline void sharpenPixel(const uint16_t* src, uint16_t* out, int lo, int hi, int L0, float s, const float* mask)
{
    const float c[3] = {(float)src[0] * RV_INV65535, (float)src[1] * RV_INV65535, (float)src[2] * RV_INV65535};
    float factor = 1.0f;
    if (hi - lo > 0)
    {
        const float q = RV_min(kFadeScale * (float)(hi - lo), 1.0f);
        const int low = lo >> 1;
        const int high = (hi >> 1) + 32768;
        const float ratio = L0 == 0 ? 0.0f : (float)(L0 - low) / ((float)(high - low) * (float)L0 * RV_INV65535);
        factor = (ratio * q + (1.0f - q)) * s + (1.0f - s);
    }
    const float m = mask[L0];
    for (int k = 0; k < 3; ++k)
        out[k] = RV_OpToChannel(RV_OpMask(c[k], c[k] * factor, m));
}

}  // namespace

void RV_Task_calcPixelSharpenReduced(TaskFuncParams tp)
{
    const RV_SharpenValues& v = RV_OpValuesOf<RV_SharpenValues>(tp);
    const float s = v.strength;
    const float* mask = RV_temp2_table;
    const int width = v.width;
    const size_t stride = (size_t)width * 3;
    const bool wide = RV_WideLanes();
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        int above, below;
        RV_OpSideRows(y, v.height, &above, &below);
        const uint16_t* planeRows[3] = {v.lumplane + (size_t)above * width, v.lumplane + (size_t)y * width,
                                        v.lumplane + (size_t)below * width};
        const uint16_t* src = v.source + (size_t)y * stride;
        uint16_t* out = v.target + (size_t)y * stride;
        int x = 0;
        while (x < width)
        {
            if (wide && x == 1)
            {
                x = HWY_DYNAMIC_DISPATCH(sharpenWide)(planeRows, src, out, x, width, s, mask);
                if (x >= width)
                    break;
            }
            int left, right;
            RV_OpSideColumns(x, width, v.panorama, &left, &right);
            const int columns[3] = {left, x, right};
            int lo = 65535, hi = 0;
            for (int j = 0; j < 3; ++j)
                for (int i = 0; i < 3; ++i)
                {
                    const int L = planeRows[j][columns[i]];
                    lo = L < lo ? L : lo;
                    hi = L > hi ? L : hi;
                }
            sharpenPixel(src + (size_t)x * 3, out + (size_t)x * 3, lo, hi, planeRows[1][x], s, mask);
            ++x;
        }
    }
}

int RV_calcPixelSharpen(int width, int height, const uint16_t* source, uint16_t* dest,
                        int /*sourceBytesPerPixel*/, int /*destBytesPerPixel*/, RV_Params* params)
{
    RV_SharpenValues v;
    RV_OpRun run(v, width, height, source, dest, params);
    if (params)
        v.strength = params->p[0][0];
    return runSharpener(v, run, params, RV_Task_calcPixelSharpenReduced, true);
}

// ------------------------------------------------------------------ sub-sharpen

void RV_Task_calcPixelSubSharpenReduced(TaskFuncParams tp)
{
    const RV_SharpenValues& v = RV_OpValuesOf<RV_SharpenValues>(tp);
    const RV_OpLumWeights w(tp.params);
    const int64_t k14 = RV_OpFixed(v.scale, 16384.0f);
    const float I = v.intensity;
    const int width = v.width, height = v.height;
    const size_t stride = (size_t)width * 3;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const uint16_t* planeRows[3];
        int rowIndex[3];
        const int rowCount = RV_OpSubWindowRows(y, height, v.panorama, rowIndex);
        for (int j = 0; j < rowCount; ++j)
            planeRows[j] = v.lumplane + (size_t)rowIndex[j] * width;
        const uint16_t* src = v.source + (size_t)y * stride;
        uint16_t* out = v.target + (size_t)y * stride;
        for (int x = 0; x < width; ++x)
        {
            int columns[3];
            const int columnCount = RV_OpSubWindowColumns(x, width, v.panorama, columns);
            int64_t lo = 65535, hi = 0;
            for (int j = 0; j < rowCount; ++j)
                for (int i = 0; i < columnCount; ++i)
                {
                    const int64_t L = planeRows[j][columns[i]];
                    lo = L < lo ? L : lo;
                    hi = L > hi ? L : hi;
                }
            const uint16_t* px = src + x * 3;
            const int64_t L0 = w.luminance(px);
            const float L0n = (float)L0 * RV_INV65535;
            const float low = (float)(lo * k14 + L0 * (16384 - k14)) * kHalfRangeScale;
            const float high = (float)(hi * k14 + L0 * (16384 - k14)) * kHalfRangeScale + 0.5f;
            const float factor = (L0n - low) / ((high - low) * (L0n + 0.001f)) * I + (1.0f - I);
            for (int k = 0; k < 3; ++k)
                out[x * 3 + k] = RV_OpToChannel16((float)px[k] * factor);
        }
    }
}

int RV_calcPixelSubSharpen(int width, int height, const uint16_t* source, uint16_t* dest,
                           int /*sourceBytesPerPixel*/, int /*destBytesPerPixel*/, RV_Params* params)
{
    RV_SharpenValues v;
    RV_OpRun run(v, width, height, source, dest, params);
    if (params)
    {
        v.intensity = params->p[0][0];
        v.scale = params->p[1][0];
    }
    return runSharpener(v, run, params, RV_Task_calcPixelSubSharpenReduced, false);
}
#endif  // HWY_ONCE
