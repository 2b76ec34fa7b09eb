// Directional and gradient sharpening: each pixel is sharpened against the
// mean of a short segment of the source through it.
//
// "Bewegungsunschärfe reduzieren" (RV_calcPixelDirSharpen, type "enhance",
// pano 1): slot 0 "Stärke" (0..100 %, default 0.5), slot 1 line "Richtung"
// (x1, y1, x2, y2 relative, default 0.4, 0.55, 0.6, 0.45), slot 2 the curve
// "Maskierung"; combo and geometry are not read. The segment is a quarter of
// the drawn line centred on the pixel, sampled at most trunc(500 psf) times
// (every step-th pixel, the step growing as the eighth root of the span above
// 1000 px); each channel moves away from the segment mean a by |a - c|^0.65:
// out = c (1 - M) + (strength v + (1 - strength) c) M, clamped. In panorama
// mode samples leaving one side continue from the other; rows are clamped.
//
// RV_calcPixelGradientSharpen (no catalogue entry, kernel size 20): slot 0
// radius r = trunc(19 slot 0 psf) + 1, kept within 1..20; slot 1 strength s.
// The luminance differences to the (2r + 1)^2 window give a segment
// direction per pixel; the segment runs from (x - a, y - b) to (x + a, y + b)
// with a, b = component / 65535 r s, sampled bilinearly m + 1 times (m at
// most 1024); out = c - s (mean - c), clamped to 0..65535. A component is
// 65535 - N (N the window's sample count) where the mean difference is
// positive and -65535 - mean difference otherwise, so a flat area gives the
// diagonal segment from (x + r s, y + r s) to (x - r s, y - r s).
//
// Both write a work image in the scratch buffer, copied into the destination
// at the end, so they run in place. Progress after every batch. Result 0, -1
// when the scratch buffer cannot be had (nothing written), -2 without a buffer.
#include "engine/enhance/RV_enhance.h"

#include <cmath>
#include <vector>

#include "engine/core/RV_kerneltable.h"
#include "engine/core/RV_samplers.h"
#include "engine/core/RV_tables.h"
#include "engine/core/RV_vectorclones.h"

namespace
{
const RV_OpSlot s_dirSharpenSlots[] = {
    RV_OpSlider("Stärke", 0.0f, 100.0f, "%", 0.5f).captions("gering", "stark"),
    RV_OpLine("Richtung", 0.4f, 0.55f, 0.6f, 0.45f),
    RV_OpSpline("Maskierung", 1.0f).picker(1),
    RV_OpCombo(),
    RV_OpGeometry(),
};
const RV_OpSlot s_gradientSharpenSlots[] = {
    RV_OpValue("radius", 0.5f),
    RV_OpValue("strength", 0.5f),
};

// The default direction line of the catalogue (also in the descriptor's
// line slot).
constexpr float kDefaultLine[4] = {0.4f, 0.55f, 0.6f, 0.45f};

struct DirSharpenValues : RV_OpValues
{
    float strength = 0;
    float line[4] = {0, 0, 0, 0};  // X1, Y1, X2, Y2 in pixels
};

struct GradientSharpenValues : RV_OpValues
{
    float strength = 0;
};

// A float coordinate truncated toward zero and kept within lo..hi (NaN: lo).
inline int clampedColumn(float p, int lo, int hi)
{
    if (!(p > (float)lo))
        return lo;
    if (p >= (float)hi)
        return hi;
    return (int)p;
}

// A half segment kept finite (0 for NaN, at most 1e6 pixels either way).
inline float segmentHalf(float a)
{
    if (!(a == a))
        return 0.0f;
    return RV_clamp(a, -1e6f, 1e6f);
}

// Truncation toward zero that keeps far-away values far away, for the
// panorama test ("column <= -1 gets + width").
inline int truncatedFar(float p)
{
    if (!(p == p))
        return 0;
    if (p > 1e9f)
        return 1000000000;
    if (p < -1e9f)
        return -1000000000;
    return (int)p;
}
}  // namespace

const RV_OpDescriptor RV_DirSharpenDescriptor = {"RV_calcPixelDirSharpen", "Bewegungsunschärfe reduzieren",
                                                 s_dirSharpenSlots, 5};
const RV_OpDescriptor RV_GradientSharpenDescriptor = {"RV_calcPixelGradientSharpen", nullptr,
                                                      s_gradientSharpenSlots, 2};

// ------------------------------------------------------------------ kernel records
namespace
{
constexpr RV_KernelRecord s_kernelRecords[] = {
    RV_Kernel("RV_calcPixelDirSharpen", RV_calcPixelDirSharpen, &RV_DirSharpenDescriptor)
        .geometry(4).spline(2).size(RV_KSIZE_SCALED, 500)
        .with(RV_KERNEL_NO_SCALING | RV_KERNEL_FULL_SIZE),
    RV_Kernel("RV_calcPixelGradientSharpen", RV_calcPixelGradientSharpen, &RV_GradientSharpenDescriptor)
        .geometry(3).size(RV_KSIZE_FIXED, 20)
        .with(RV_KERNEL_NO_SCALING | RV_KERNEL_FULL_SIZE | RV_KERNEL_CPU_ALWAYS),
};
}  // namespace
RV_KERNEL_FAMILY(RV_Family_dirsharpen, s_kernelRecords);

// ------------------------------------------------------------------ motion-blur reduction

namespace
{
// Pixels per block of the segment walk.
constexpr int kDirBlock = 64;

// One sample of every segment of a block: the sample's columns from the
// pixels' float walks (each advanced by incx afterwards), then the samples
// of `line` added to the block's sums (channel c of pixel b at 3 b + c).
// When the columns are consecutive, as they are away from the borders, the
// block's samples are one run of the row. The integer sums do not depend on
// the order in which they are taken.
template <class Sum>
RV_VECTOR_CLONES void walkSample(const uint16_t* line, float* pxs, int* cols, Sum* sums, int count, float incx,
                                 int width, bool panorama)
{
    if (panorama)
        for (int b = 0; b < count; ++b)
        {
            int col = truncatedFar(pxs[b]);
            if (col <= -1)
                col += width;
            else if (col >= width)
                col -= width;
            cols[b] = RV_imin(RV_imax(col, 0), width - 1);
            pxs[b] += incx;
        }
    else
    {
        const float last = (float)(width - 1);
        for (int b = 0; b < count; ++b)
        {
            // clampedColumn(p, 0, width - 1) without branches
            const float p = pxs[b];
            const float q = p > 0.0f ? (p < last ? p : last) : 0.0f;
            cols[b] = (int)q;
            pxs[b] = p + incx;
        }
    }
    RV_AddColumnSamples(line, cols, count, sums);
}

struct DirSegment
{
    float ox, oy;      // start of the segment relative to the pixel
    float incx, incy;  // one step
    int step, n;       // samples j with j step < n
    float k;           // sum to mean: step / n / 65535
};

// The rows [ystart, yend) with sums of type Sum (wide enough for n samples).
template <class Sum>
void dirSharpenRows(TaskFuncParams tp, const DirSegment& g)
{
    const DirSharpenValues& v = RV_OpValuesOf<DirSharpenValues>(tp);
    const RV_Params* p = tp.params;
    const int width = v.width, height = v.height;
    const float strength = v.strength;
    const float* mask = RV_temp_table;
    const float* power = RV_temp2_table;
    const size_t stride = (size_t)width * 3;
    float pxs[kDirBlock];
    int cols[kDirBlock];
    Sum sums[3 * kDirBlock];
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const uint16_t* src = v.source + (size_t)y * stride;
        uint16_t* out = v.target + (size_t)y * stride;
        for (int x0 = 0; x0 < width; x0 += kDirBlock)
        {
            const int count = RV_imin(kDirBlock, width - x0);
            for (int b = 0; b < count; ++b)
                pxs[b] = (float)(x0 + b) + g.ox;
            for (int i = 0; i < 3 * count; ++i)
                sums[i] = 0;
            float py = (float)y + g.oy;
            for (int j = 0; (int64_t)j * g.step < g.n; ++j)
            {
                const uint16_t* line = v.source + (size_t)clampedColumn(py, 0, height - 1) * stride;
                walkSample(line, pxs, cols, sums, count, g.incx, width, v.panorama);
                py += g.incy;
            }
            for (int b = 0; b < count; ++b)
            {
                const int x = x0 + b;
                const float c[3] = {(float)src[x * 3] * RV_INV65535, (float)src[x * 3 + 1] * RV_INV65535,
                                    (float)src[x * 3 + 2] * RV_INV65535};
                const float M = mask[RV_OpIndex(p->lumr * c[0] + p->lumg * c[1] + p->lumb * c[2])];
                for (int ch = 0; ch < 3; ++ch)
                {
                    const float a = (float)sums[3 * b + ch] * g.k;
                    const float T = power[RV_OpIndex(fabsf(a - c[ch]))];
                    const float pushed = a >= c[ch] ? c[ch] - T : c[ch] + T;
                    const float effect = strength * pushed + (1.0f - strength) * c[ch];
                    out[x * 3 + ch] = RV_OpToChannel(RV_OpMask(c[ch], effect, M));
                }
            }
        }
    }
}
}  // namespace

// Tables: RV_temp_table = the masking curve, RV_temp2_table = x^0.65.
void RV_Task_calcPixelDirSharpen(TaskFuncParams tp)
{
    const DirSharpenValues& v = RV_OpValuesOf<DirSharpenValues>(tp);
    const RV_Params* p = tp.params;
    // The segment: a quarter of the line, centred on the pixel.
    const float dx = v.line[2] - v.line[0], dy = v.line[3] - v.line[1];
    const float ex = dx / 4.0f, ey = dy / 4.0f;
    const float spanLength = sqrtf(ex * ex + ey * ey);
    const int len = spanLength < 2e9f ? (int)spanLength : 2000000000;
    DirSegment g;
    g.ox = -dx / 8.0f;
    g.oy = -dy / 8.0f;
    g.step = (int)powf((float)RV_imax(len - 1000, 0), 0.125f);
    if (g.step <= 0)
        g.step = 1;
    g.n = RV_imin(RV_OpFixed(500.0f, p->previewscalingfactor), len);
    if (g.n <= 0)
        g.n = 1;
    const float add = (float)g.step / (float)g.n;
    g.incx = ex * add;
    g.incy = ey * add;
    g.k = add * RV_INV65535;
    // The segment's rows depend on the row alone: a block of pixels walks
    // its segments side by side, each sample row once for the whole block,
    // every pixel's column along its own float walk. Up to 65536 samples of
    // 65535 fit 32-bit sums.
    if (g.n <= 65536)
        dirSharpenRows<uint32_t>(tp, g);
    else
        dirSharpenRows<int64_t>(tp, g);
}

int RV_calcPixelDirSharpen(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                           RV_Params* params)
{
    DirSharpenValues v;
    RV_OpRun run(v, width, height, source, dest, params);
    if (!run.ready())
        return run.result();
    if (!run.useScratchTarget())
        return RV_ERR_NOMEM;
    run.tablePass({RV_OpCurveTable(RV_temp_table, params->p[2]), RV_OpPowerTable(RV_temp2_table, 0.65f)});
    v.strength = params->p[0][0];
    v.line[0] = params->p[1][0] * (float)width;
    v.line[1] = params->p[1][1] * (float)height;
    v.line[2] = params->p[1][2] * (float)width;
    v.line[3] = params->p[1][3] * (float)height;
    run.rowPass(RV_Task_calcPixelDirSharpen, 1);
    return run.finish();
}

// ------------------------------------------------------------------ gradient sharpener

// The window sums come from per-row column sums: for the rows above, the
// row itself and the rows below the pixel's row, each column's luminance
// (R + 2G + B) >> 2 summed over the window's rows, then prefix sums along
// the row. The gradient sums of the window follow exactly from these.
void RV_Task_calcPixelGradientSharpen(TaskFuncParams tp)
{
    const GradientSharpenValues& v = RV_OpValuesOf<GradientSharpenValues>(tp);
    const int width = v.width, height = v.height, r = v.radius;
    const float s = v.strength;
    const float rs = (float)r * s;
    const size_t stride = (size_t)width * 3;
    std::vector<int64_t> above(width + 1), centre(width + 1), below(width + 1);
    auto lum = [&](int x, int row) {
        const uint16_t* px = v.source + (size_t)row * stride + (size_t)x * 3;
        return (int64_t)((px[0] + 2 * px[1] + px[2]) >> 2);
    };
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const int y1 = RV_imax(0, y - r), y2 = RV_imin(height - 1, y + r);
        const int64_t na = y - y1, nb = y2 - y;
        // Prefix sums: P[x] = sum of columns 0..x-1.
        above[0] = centre[0] = below[0] = 0;
        for (int x = 0; x < width; ++x)
        {
            int64_t a = 0, b = 0;
            for (int row = y1; row < y; ++row)
                a += lum(x, row);
            for (int row = y + 1; row <= y2; ++row)
                b += lum(x, row);
            above[x + 1] = above[x] + a;
            centre[x + 1] = centre[x] + lum(x, y);
            below[x + 1] = below[x] + b;
        }
        const uint16_t* src = v.source + (size_t)y * stride;
        uint16_t* out = v.target + (size_t)y * stride;
        for (int x = 0; x < width; ++x)
        {
            const float c[3] = {(float)src[x * 3] * RV_INV65535, (float)src[x * 3 + 1] * RV_INV65535,
                                (float)src[x * 3 + 2] * RV_INV65535};
            const int64_t L0 = RV_OpIndex((c[0] + 2.0f * c[1] + c[2]) * 0.25f);
            const int x1 = RV_imax(0, x - r), x2 = RV_imin(width - 1, x + r);
            const int64_t columns = x2 - x1 + 1, rows = na + 1 + nb;
            const int64_t N = columns * rows;
            auto total = [&](int from, int to) {  // columns from..to-1, all window rows
                return above[to] - above[from] + centre[to] - centre[from] + below[to] - below[from];
            };
            // gx: right columns count +(L0 - L), left columns -(L0 - L).
            const int64_t nr = x2 - x, nl = x - x1;
            const int64_t gx = L0 * (nr - nl) * rows - total(x + 1, x2 + 1) + total(x1, x);
            const int64_t gy = L0 * (nb - na) * columns - (below[x2 + 1] - below[x1]) + (above[x2 + 1] - above[x1]);
            const int64_t qx = gx / N, qy = gy / N;
            const int64_t cx = qx > 0 ? 65535 - N : -65535 - qx;
            const int64_t cy = qy > 0 ? 65535 - N : -65535 - qy;
            // Far segments only sample the clamped border: keep a, b finite.
            const float a = segmentHalf((float)cx * RV_INV65535 * rs);
            const float b = segmentHalf((float)cy * RV_INV65535 * rs);
            const float length = sqrtf(4.0f * a * a + 4.0f * b * b);
            int m = length < 1024.0f ? (int)length : 1024;
            if (m <= 0)
                m = 1;
            const float incx = 2.0f * a / (float)m, incy = 2.0f * b / (float)m;
            float px = (float)x - a, py = (float)y - b;
            float A[3] = {0.0f, 0.0f, 0.0f};
            for (int j = 0; j <= m; ++j)
            {
                const RV_float3 t = RV_tex2D16intBilinear(width, height, v.source, px, py);
                A[0] += t.x;
                A[1] += t.y;
                A[2] += t.z;
                px += incx;
                py += incy;
            }
            const float inverse = 1.0f / (float)(m + 1);
            for (int ch = 0; ch < 3; ++ch)
                out[x * 3 + ch] = RV_OpToChannel(c[ch] - s * (A[ch] * inverse - c[ch]));
        }
    }
}

int RV_calcPixelGradientSharpen(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                                RV_Params* params)
{
    GradientSharpenValues v;
    RV_OpRun run(v, width, height, source, dest, params);
    if (!run.ready())
        return run.result();
    if (!run.useScratchTarget())
        return RV_ERR_NOMEM;
    v.radius = RV_imax(0, RV_imin(19, RV_OpFixed(19.0f * params->p[0][0], params->previewscalingfactor))) + 1;
    v.strength = params->p[1][0];
    run.rowPass(RV_Task_calcPixelGradientSharpen, 1);
    return run.finish();
}
