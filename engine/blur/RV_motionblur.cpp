// Three motion-style blurs that average the source along a path through each
// pixel instead of over an area.
//
// "Kreis-Weichzeichnung" (RV_calcPixelRadialBlur): rotational blur round the
// image centre. Slot 0 "Länge" (0..200 px, 0.3): n = trunc(200 v psf)
// samples; slot 1 "Winkel" (-30..30 °, 0.55): A = ((1 - v) - 0.5) 2 pi. The
// samples lie on the circle through the pixel, starting at the pixel, one
// A 0.002 / psf apart, so the arc (0.4 v A radians) does not depend on the
// preview scale. Angles are fixed point, 2^24 units a turn; the sine comes
// from a table. Samples outside the image are skipped; a pixel without one
// keeps its colour.
// "gerichtete Weichzeichnung" (RV_calcPixelDirBlur): slot 0 "Leuchten"
// (0.8), slot 1 line "Richtung" (x1, y1, x2, y2 relative), slot 2
// "Maskierung". The path is a quarter of the drawn line centred on the
// pixel, sampled at most 500 psf times (very long paths thinned further);
// positions are clamped into the image, or wrap round the width in panorama
// mode (rows are clamped).
// "Warp" (RV_calcPixelWarp): slot 0 "Länge" (1..100 %, 0.5): L = 500 v + 1;
// slot 1 "Leuchten" (0.8); slot 2 "Zentrum"; slot 3 "Maskierung". Each pixel
// averages n = (d / diagonal)^0.6 trunc(L) samples on its way towards the
// centre, d its distance from it. The pixels of a row walk their paths side
// by side, each with the float steps of its own path.
// Directional blur and warp then glow, g = min(1, (c^2 + a^2) 0.707), mix
// a (1 - G) + g G and blend it in by the masking curve at the luminance.
//
// Slots after these (combo, geometry) are not read. Each row task writes a
// work image in the scratch buffer, so they run in place. Result 0, -1 when
// the scratch cannot be had (nothing written), -2 without a buffer. Progress
// after every batch.
#include "engine/blur/RV_blurglow.h"

#include "engine/core/RV_kerneltable.h"
#include "engine/core/RV_samplers.h"
#include "engine/core/RV_tables.h"
#include "engine/core/RV_vectorclones.h"

#include <cmath>

namespace
{
const RV_OpSlot s_radialBlurSlots[] = {
    RV_OpSlider("Länge", 0.0f, 200.0f, "px", 0.3f).captions("kurz", "lang"),
    RV_OpSlider("Winkel", -30.0f, 30.0f, "°", 0.55f).captions("links", "rechts"),
    RV_OpCombo(),
    RV_OpGeometry(),
};
// The line's default end points (x1 0.4, y1 0.55, x2 0.6, y2 0.45) are the
// catalogue's; RV_OpApplyDefaults leaves a line slot as it is, so the tests'
// block-building helpers set them.
const RV_OpSlot s_dirBlurSlots[] = {
    RV_OpSlider("Leuchten", 0.0f, 100.0f, "%", 0.8f).captions("gering", "stark"),
    RV_OpLine("Richtung", 0.4f, 0.55f, 0.6f, 0.45f),
    RV_OpSpline("Maskierung", 1.0f).picker(1),
    RV_OpCombo(),
    RV_OpGeometry(),
};
const RV_OpSlot s_warpSlots[] = {
    RV_OpSlider("Länge", 1.0f, 100.0f, "%", 0.5f).captions("kurz", "lang"),
    RV_OpSlider("Leuchten", 0.0f, 100.0f, "%", 0.8f).captions("gering", "stark"),
    RV_OpPosition("Zentrum", 0.5f, 0.5f),
    RV_OpSpline("Maskierung", 1.0f).picker(1),
    RV_OpCombo(),
    RV_OpGeometry(),
};

// Sample counts beyond the sliders' reach are capped so that slot values
// outside the catalogue's ranges cannot stall a run.
constexpr int kMaxRadialSamples = 1000;
constexpr int kMaxWarpLength = 1001;

struct PathValues : RV_OpValues
{
    int samples = 0;          // radial blur: n
    float angle = 0;          // radial blur: A
    float length = 0;         // warp: L
    float glow = 0;           // G
    float from[2] = {0, 0};   // directional blur: P1; warp: the centre
    float to[2] = {0, 0};     // directional blur: P2
    float scaling = 1;        // previewscalingfactor
};

// A float position as an index 0..size-1 (truncated; 0 for a value that is
// not a number).
inline int clampedIndex(float position, int size)
{
    return RV_imin(size - 1, RV_imax(0, RV_OpFixed(position, 1.0f)));
}

// The glow mix blended in by the mask: c (1 - m) + (a (1 - G) + g G) m.
inline uint16_t glowMix(float c, float a, float G, float m)
{
    const float g = RV_min((c * c + a * a) * 0.707f, 1.0f);
    return RV_ChannelFromUnit(RV_OpMask(c, a * (1.0f - G) + g * G, m));
}

int runPath(RV_OpRun& run, RV_TaskFunc task)
{
    run.rowPass(task, 1);
    return run.finish();
}
}  // namespace

const RV_OpDescriptor RV_RadialBlurDescriptor = {"RV_calcPixelRadialBlur", "Kreis-Weichzeichnung", s_radialBlurSlots,
                                                 4};
const RV_OpDescriptor RV_DirBlurDescriptor = {"RV_calcPixelDirBlur", "gerichtete Weichzeichnung", s_dirBlurSlots, 5};
const RV_OpDescriptor RV_WarpDescriptor = {"RV_calcPixelWarp", "Warp", s_warpSlots, 6};

// ------------------------------------------------------------------ kernel records
namespace
{
constexpr RV_KernelRecord s_kernelRecords[] = {
    RV_Kernel("RV_calcPixelWarp", RV_calcPixelWarp, &RV_WarpDescriptor)
        .geometry(5).spline(3).size(RV_KSIZE_SLOT0_SCALED, 500)
        .with(RV_KERNEL_NO_SCALING | RV_KERNEL_FULL_SIZE),
    RV_Kernel("RV_calcPixelDirBlur", RV_calcPixelDirBlur, &RV_DirBlurDescriptor)
        .geometry(4).spline(2).size(RV_KSIZE_SCALED, 500)
        .with(RV_KERNEL_NO_SCALING | RV_KERNEL_FULL_SIZE),
    RV_Kernel("RV_calcPixelRadialBlur", RV_calcPixelRadialBlur, &RV_RadialBlurDescriptor)
        .geometry(3).size(RV_KSIZE_SLOT0_SCALED, 200).idle(RV_KIDLE_RADIAL_BLUR)
        .with(RV_KERNEL_NO_SCALING | RV_KERNEL_FULL_SIZE),
};
}  // namespace
RV_KERNEL_FAMILY(RV_Family_motionblur, s_kernelRecords);

// ------------------------------------------------------------------ radial blur

void RV_TaskPre1_calcPixelRadialBlur(TaskFuncParams tp)
{
    for (int i = tp.ystart; i < tp.yend; ++i)
        RV_temp_table[i] = sinf((float)i * RV_INV65535 * 2.0f * 3.1415927f);
}

void RV_Task_calcPixelRadialBlur(TaskFuncParams tp)
{
    const PathValues& v = RV_OpValuesOf<PathValues>(tp);
    const size_t stride = (size_t)v.width * 3;
    const float cx = (float)v.width * 0.5f, cy = (float)v.height * 0.5f;
    const int64_t da = RV_OpFixed(v.angle * ((1.0f / v.scaling) * 0.002f), 2670136.0f);
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const uint16_t* src = v.source + (size_t)y * stride;
        uint16_t* out = v.target + (size_t)y * stride;
        const float dy = (float)y - cy;
        for (int x = 0; x < v.width; ++x)
        {
            const float dx = (float)x - cx;
            const float r = sqrtf(dx * dx + dy * dy);
            int64_t a = (int64_t)((atan2f(dy, dx) - 1.5707964f) * 2670136.0f);
            uint32_t sum[3] = {0, 0, 0};
            int count = 0;
            for (int i = 0; i < v.samples; ++i)
            {
                const int64_t index = a >> 8;
                const float s = RV_temp_table[index & 0xFFFF];
                const float c = RV_temp_table[(index + 16384) & 0xFFFF];
                a += da;
                const int sx = (int)(cx - r * s);
                if (sx < 0 || sx >= v.width)
                    continue;
                const int sy = (int)(c * r + cy);
                if (sy < 0 || sy >= v.height)
                    continue;
                const uint16_t* px = v.source + (size_t)sy * stride + (size_t)sx * 3;
                sum[0] += px[0];
                sum[1] += px[1];
                sum[2] += px[2];
                ++count;
            }
            const float scale = count > 0 ? RV_INV65535 / (float)count : 0.0f;
            for (int i = 0; i < 3; ++i)
                out[x * 3 + i] = RV_ChannelFromUnit(count > 0 ? (float)sum[i] * scale
                                                              : (float)src[x * 3 + i] * RV_INV65535);
        }
    }
}

int RV_calcPixelRadialBlur(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                           RV_Params* params)
{
    PathValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_OPSPLIT_STRIPE);
    if (!run.ready())
        return run.result();
    if (!run.useScratchTarget())
        return RV_ERR_NOMEM;
    run.bandPass(RV_TaskPre1_calcPixelRadialBlur, 65536);
    v.samples = RV_imin(kMaxRadialSamples,
                        RV_imax(0, RV_OpFixed(params->p[0][0] * 200.0f, params->previewscalingfactor)));
    v.angle = ((1.0f - params->p[1][0]) - 0.5f) * 2.0f * 3.1415927f;
    v.scaling = params->previewscalingfactor;
    return runPath(run, RV_Task_calcPixelRadialBlur);
}

// ------------------------------------------------------------------ directional blur

namespace
{
// One sample of each of n side-by-side paths on the sample row `line`: the
// columns from the float walks (clamped into 0..last, or wrapped round the
// width in panorama mode), each path then moved on by mx, and the samples
// added to the sums (channel c of path k at 3 k + c). When the columns are
// consecutive, as they are away from the borders, the samples are one run
// of the row; the integer sums do not depend on the order.
RV_VECTOR_CLONES void addPathSamples(const uint16_t* line, float* pxs, int* cols, uint32_t* sums, int n,
                                     int width, float mx, bool panorama)
{
    const int last = width - 1;
    if (panorama)
        for (int k = 0; k < n; ++k)
        {
            int col = RV_OpFixed(pxs[k], 1.0f);
            if (col < 0)
                col += width;
            else if (col >= width)
                col -= width;
            cols[k] = RV_imin(last, RV_imax(0, col));
            pxs[k] += mx;
        }
    else
    {
        const float lastColumn = (float)last;
        for (int k = 0; k < n; ++k)
        {
            // clampedIndex(px, width): a value that is not a number fails
            // both tests and takes column 0.
            const float px = pxs[k];
            const float q = px >= lastColumn ? lastColumn : (px > 0.0f ? px : 0.0f);
            cols[k] = (int)q;
            pxs[k] = px + mx;
        }
    }
    RV_AddColumnSamples(line, cols, n, sums);
}
}  // namespace

void RV_Task_calcPixelDirBlur(TaskFuncParams tp)
{
    const PathValues& v = RV_OpValuesOf<PathValues>(tp);
    const RV_Params* p = tp.params;
    const size_t stride = (size_t)v.width * 3;
    const float Dx = v.to[0] - v.from[0], Dy = v.to[1] - v.from[1];
    const float qx = Dx * 0.25f, qy = Dy * 0.25f;
    const int len = RV_imax(0, RV_OpFixed(sqrtf(qx * qx + qy * qy), 1.0f));
    const int step = RV_imax(1, (int)powf((float)RV_imax(len - 1000, 0), 0.125f));
    const int samples = RV_imax(1, RV_imin(RV_imax(0, RV_OpFixed(v.scaling, 500.0f)), len));
    const float add = (float)step / (float)samples;
    const float mx = qx * add, my = qy * add;
    // The path's rows depend on the row alone: a block of pixels walks its
    // paths side by side, each sample row once for the whole block, every
    // pixel's column along its own float walk as before (the integer sums
    // do not depend on the order).
    constexpr int kBlock = 64;
    float pxs[kBlock];
    int cols[kBlock];
    uint32_t sums[3 * kBlock];
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const uint16_t* src = v.source + (size_t)y * stride;
        uint16_t* out = v.target + (size_t)y * stride;
        for (int x0 = 0; x0 < v.width; x0 += kBlock)
        {
            const int n = RV_imin(kBlock, v.width - x0);
            for (int k = 0; k < n; ++k)
                pxs[k] = (float)(x0 + k) - Dx * 0.125f;
            for (int i = 0; i < 3 * n; ++i)
                sums[i] = 0;
            float py = (float)y - Dy * 0.125f;
            for (int i = 0; i < samples; i += step)
            {
                const uint16_t* line = v.source + (size_t)clampedIndex(py, v.height) * stride;
                addPathSamples(line, pxs, cols, sums, n, v.width, mx, v.panorama);
                py += my;
            }
            for (int k = 0; k < n; ++k)
            {
                const int x = x0 + k;
                float c[3];
                for (int i = 0; i < 3; ++i)
                    c[i] = (float)src[x * 3 + i] * RV_INV65535;
                const float m =
                    RV_temp_table[RV_OpFixed(p->lumr * c[0] + p->lumg * c[1] + p->lumb * c[2], 65535.0f) & 0xFFFF];
                for (int i = 0; i < 3; ++i)
                    out[x * 3 + i] = glowMix(c[i], (float)sums[3 * k + i] * add * RV_INV65535, v.glow, m);
            }
        }
    }
}

int RV_calcPixelDirBlur(int width, int height, const uint16_t* source, uint16_t* dest, int, int, RV_Params* params)
{
    PathValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_OPSPLIT_STRIPE);
    if (!run.ready())
        return run.result();
    if (!run.useScratchTarget())
        return RV_ERR_NOMEM;
    run.tablePass({RV_OpCurveTable(RV_temp_table, params->p[2])});
    v.glow = params->p[0][0];
    v.from[0] = params->p[1][0] * (float)width;
    v.from[1] = params->p[1][1] * (float)height;
    v.to[0] = params->p[1][2] * (float)width;
    v.to[1] = params->p[1][3] * (float)height;
    v.scaling = params->previewscalingfactor;
    return runPath(run, RV_Task_calcPixelDirBlur);
}

// ------------------------------------------------------------------ warp

namespace
{
// Pixels of a row whose warp paths are walked side by side, and the samples
// of their paths taken per step.
constexpr int kWarpBlock = 16;
constexpr int kWarpSteps = 64;

// The next `count` sample positions of the paths of m <= kWarpBlock pixels,
// lane j at (xs[j], ys[j]) with step factor k[j]: sample i of lane j is
// column col[i][j], row row[i][j]. Each lane makes the same float steps as a
// path walked alone (the loop over the lanes vectorises).
RV_VECTOR_CLONES void warpPositions(float cx, float cy, const float* k, float* xs, float* ys, int m, int count,
                                    int width, int height, int (*col)[kWarpBlock], int (*row)[kWarpBlock])
{
    for (int i = 0; i < count; ++i)
        for (int j = 0; j < m; ++j)
        {
            row[i][j] = clampedIndex(ys[j], height);
            col[i][j] = clampedIndex(xs[j], width);
            xs[j] += (cx - xs[j]) * k[j];
            ys[j] += (cy - ys[j]) * k[j];
        }
}
}  // namespace

void RV_Task_calcPixelWarpReduced(TaskFuncParams tp)
{
    const PathValues& v = RV_OpValuesOf<PathValues>(tp);
    const RV_Params* p = tp.params;
    const size_t stride = (size_t)v.width * 3;
    const float cx = v.from[0] >= (float)v.width ? (float)(v.width - 1) : v.from[0];
    const float cy = v.from[1] >= (float)v.height ? (float)(v.height - 1) : v.from[1];
    const int len = RV_imin(kMaxWarpLength, RV_imax(1, RV_OpFixed(v.length, 1.0f)));
    const float inverseDiagonal = 1.0f / sqrtf((float)v.width * v.width + (float)v.height * v.height);
    // The pixels of a block walk their paths side by side, a few steps at a
    // time; each pixel then adds its own samples of those steps
    // (neighbouring pixels have about the same sample count).
    int col[kWarpSteps][kWarpBlock], row[kWarpSteps][kWarpBlock];
    int counts[kWarpBlock];
    float k[kWarpBlock], xs[kWarpBlock], ys[kWarpBlock];
    uint32_t sums[kWarpBlock][3];
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const uint16_t* src = v.source + (size_t)y * stride;
        uint16_t* out = v.target + (size_t)y * stride;
        for (int x0 = 0; x0 < v.width; x0 += kWarpBlock)
        {
            const int m = RV_imin(kWarpBlock, v.width - x0);
            int most = 0;
            for (int j = 0; j < m; ++j)
            {
                const int x = x0 + j;
                const float ex = cx - (float)x, ey = cy - (float)y;
                const float d = sqrtf(ex * ex + ey * ey);
                counts[j] = RV_imin(len, RV_imax(1, RV_OpFixed(powf(d * inverseDiagonal, 0.6f), (float)len)));
                k[j] = (float)len * 0.003f / (float)counts[j];
                xs[j] = (float)x;
                ys[j] = (float)y;
                sums[j][0] = sums[j][1] = sums[j][2] = 0;
                most = RV_imax(most, counts[j]);
            }
            for (int i0 = 0; i0 < most; i0 += kWarpSteps)
            {
                const int steps = RV_imin(kWarpSteps, most - i0);
                warpPositions(cx, cy, k, xs, ys, m, steps, v.width, v.height, col, row);
                for (int j = 0; j < m; ++j)
                {
                    // The path stays between the pixel and the centre; the
                    // clamp only guards centres placed outside the image.
                    const int own = RV_imin(steps, counts[j] - i0);
                    uint32_t r = sums[j][0], g = sums[j][1], b = sums[j][2];
                    for (int i = 0; i < own; ++i)
                    {
                        const uint16_t* s = v.source + (size_t)row[i][j] * stride + (size_t)col[i][j] * 3;
                        r += s[0];
                        g += s[1];
                        b += s[2];
                    }
                    sums[j][0] = r;
                    sums[j][1] = g;
                    sums[j][2] = b;
                }
            }
            for (int j = 0; j < m; ++j)
            {
                const int x = x0 + j;
                float c[3];
                for (int i = 0; i < 3; ++i)
                    c[i] = (float)src[x * 3 + i] * RV_INV65535;
                const float mask =
                    RV_temp_table[RV_OpFixed(p->lumr * c[0] + p->lumg * c[1] + p->lumb * c[2], 65535.0f) & 0xFFFF];
                const float scale = RV_INV65535 / (float)counts[j];
                for (int i = 0; i < 3; ++i)
                    out[x * 3 + i] = glowMix(c[i], (float)sums[j][i] * scale, v.glow, mask);
            }
        }
    }
}

int RV_calcPixelWarp(int width, int height, const uint16_t* source, uint16_t* dest, int, int, RV_Params* params)
{
    PathValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_OPSPLIT_STRIPE);
    if (!run.ready())
        return run.result();
    if (!run.useScratchTarget())
        return RV_ERR_NOMEM;
    run.tablePass({RV_OpCurveTable(RV_temp_table, params->p[3])});
    v.length = params->p[0][0] * 500.0f + 1.0f;
    v.glow = params->p[1][0];
    v.from[0] = params->p[2][0] * (float)width;
    v.from[1] = params->p[2][1] * (float)height;
    return runPath(run, RV_Task_calcPixelWarpReduced);
}
