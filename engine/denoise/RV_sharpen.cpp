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
// inner pixels of a row sixteen at a time on processors with AVX-512 (the
// same bits as one at a time). Result 0, -1 when the plane
// cannot be had (nothing written), -2 without a buffer.
#include "engine/denoise/RV_denoise.h"
#include "engine/denoise/RV_denoisetasks.h"

#include "engine/core/RV_kernelregistry.h"
#include "engine/core/RV_kerneltable.h"
#include "engine/core/RV_tables.h"
#include "engine/core/RV_vectorclones.h"

namespace
{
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

// 20 / 65535 and 1 / (65535 * 16384) * 0.5 in single precision.
constexpr float kFadeScale = 0.00030518044f;
constexpr float kHalfRangeScale = 4.656684e-10f;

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

#if defined(RV_WIDE_LANES)
// Sixteen pixels x .. x + 15 whose neighbours x - 1 .. x + 16 all lie inside
// the row: the window minima and maxima, factors and mask values in lanes,
// each lane with the one-pixel formula's operations in its order (the
// division included, black centres blended to ratio 0 afterwards); then the
// 48 channel values in three lanes of 16. All source values are read before
// the first is written, so the lanes run in place too.
__attribute__((target("avx512f,avx512bw,avx512vl"), optimize("fp-contract=off"))) void sharpenLanes(
    const uint16_t* const rows[3], const uint16_t* src, uint16_t* out, int x, float s, const float* mask)
{
    __m256i lo16 = _mm256_set1_epi16(-1), hi16 = _mm256_setzero_si256();
    for (int j = 0; j < 3; ++j)
        for (int i = -1; i <= 1; ++i)
        {
            const __m256i w = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(rows[j] + x + i));
            lo16 = _mm256_min_epu16(lo16, w);
            hi16 = _mm256_max_epu16(hi16, w);
        }
    const __m512i lo = _mm512_maskz_cvtepu16_epi32(0xFFFF, lo16);
    const __m512i hi = _mm512_maskz_cvtepu16_epi32(0xFFFF, hi16);
    const __m512i L0 = RV_Widen16(rows[1] + x);
    const __m512 one = _mm512_set1_ps(1.0f);
    const __m512i spread = _mm512_sub_epi32(hi, lo);
    const __m512 spreadf = _mm512_maskz_cvtepi32_ps(0xFFFF, spread);
    const __m512 q = _mm512_maskz_min_ps(0xFFFF, _mm512_mul_ps(_mm512_set1_ps(kFadeScale), spreadf), one);
    const __m512i low = _mm512_maskz_srli_epi32(0xFFFF, lo, 1);
    const __m512i high = _mm512_add_epi32(_mm512_maskz_srli_epi32(0xFFFF, hi, 1), _mm512_set1_epi32(32768));
    const __m512 Lf = _mm512_maskz_cvtepi32_ps(0xFFFF, L0);
    const __m512 den = _mm512_mul_ps(_mm512_mul_ps(_mm512_maskz_cvtepi32_ps(0xFFFF, _mm512_sub_epi32(high, low)), Lf),
                                     _mm512_set1_ps(RV_INV65535));
    const __m512 r = _mm512_div_ps(_mm512_maskz_cvtepi32_ps(0xFFFF, _mm512_sub_epi32(L0, low)), den);
    const __mmask16 black = _mm512_cmpeq_epi32_mask(L0, _mm512_setzero_si512());
    const __m512 ratio = _mm512_mask_blend_ps(black, r, _mm512_setzero_ps());
    const __m512 mixed = _mm512_add_ps(_mm512_mul_ps(ratio, q), _mm512_sub_ps(one, q));
    const __m512 f = _mm512_add_ps(_mm512_mul_ps(mixed, _mm512_set1_ps(s)), _mm512_set1_ps(1.0f - s));
    const __mmask16 flat = _mm512_cmpeq_epi32_mask(spread, _mm512_setzero_si512());
    const __m512 factor = _mm512_mask_blend_ps(flat, f, one);
    const __m512 weight = RV_Gather16(mask, L0);
    // The 48 channel values of the 16 pixels as three lanes of 16 in memory
    // order; value i belongs to pixel i / 3.
    const __m512 scale = _mm512_set1_ps(RV_INV65535), zero = _mm512_setzero_ps();
    const __m512 full = _mm512_set1_ps(65535.0f);
    __m512 results[3];
    for (int j = 0; j < 3; ++j)
    {
        const __m512i pixel = _mm512_setr_epi32(
            (16 * j + 0) / 3, (16 * j + 1) / 3, (16 * j + 2) / 3, (16 * j + 3) / 3, (16 * j + 4) / 3,
            (16 * j + 5) / 3, (16 * j + 6) / 3, (16 * j + 7) / 3, (16 * j + 8) / 3, (16 * j + 9) / 3,
            (16 * j + 10) / 3, (16 * j + 11) / 3, (16 * j + 12) / 3, (16 * j + 13) / 3, (16 * j + 14) / 3,
            (16 * j + 15) / 3);
        const __m512 fj = _mm512_maskz_permutexvar_ps(0xFFFF, pixel, factor);
        const __m512 mj = _mm512_maskz_permutexvar_ps(0xFFFF, pixel, weight);
        const __m512i samples = RV_Widen16(src + (size_t)x * 3 + 16 * j);
        const __m512 c = _mm512_maskz_mul_ps(0xFFFF, _mm512_maskz_cvtepi32_ps(0xFFFF, samples), scale);
        // RV_OpMask(c, c * factor, m), then RV_OpToChannel: above 1 is 65535,
        // 0 and below (and no number) 0.
        const __m512 mixed = _mm512_add_ps(c, _mm512_mul_ps(_mm512_sub_ps(_mm512_mul_ps(c, fj), c), mj));
        const __m512 kept = _mm512_mask_blend_ps(_mm512_cmp_ps_mask(mixed, zero, _CMP_GT_OQ), zero, mixed);
        results[j] = _mm512_mask_blend_ps(_mm512_cmp_ps_mask(mixed, one, _CMP_GT_OQ), kept, one);
    }
    for (int j = 0; j < 3; ++j)
    {
        const __m512i whole = _mm512_maskz_cvttps_epi32(0xFFFF, _mm512_mul_ps(results[j], full));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + (size_t)x * 3 + 16 * j),
                            _mm512_maskz_cvtepi32_epi16(0xFFFF, whole));
    }
}
#endif
}  // namespace

void RV_Task_calcPixelSharpenReduced(TaskFuncParams tp)
{
    const RV_SharpenValues& v = RV_OpValuesOf<RV_SharpenValues>(tp);
    const float s = v.strength;
    const float* mask = RV_temp2_table;
    const int width = v.width;
    const size_t stride = (size_t)width * 3;
#if defined(RV_WIDE_LANES)
    const bool wide = RV_WideLanes512();
#endif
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
#if defined(RV_WIDE_LANES)
            if (wide && x >= 1 && x + 16 < width)
            {
                sharpenLanes(planeRows, src, out, x, s, mask);
                x += 16;
                continue;
            }
#endif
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
