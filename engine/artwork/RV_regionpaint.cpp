// Region painting: the image cut into connected regions of similar colour,
// grown one after another from seeds taken ring by ring outward from the
// centre, every pixel replaced by its region's mean colour.
//
// "Pinselzeichnung" (RV_calcPixelPainting), pano 1: slot 0 "Pinsel"
// (1..100 px, 0.5): growth bound M = trunc(powf(v, 1.2) 1000 psf^2 + 1);
// slot 1 "Schärfe" (1..100 %, 0.5): start tolerance t0 = 0.6 v 65535. A
// region grows over the 4-neighbourhood (above, left, right, below); a pixel
// at depth d < M joins when each channel lies within trunc(t_d) of the
// seed's, t_(d+1) = t_d 0.998.
// "Barock Gemälde" (RV_calcPixelOelbild), pano 1: slot 0 "Relief" (0.20, the
// wax relief's radius), slot 1 "Pinsel" (hidden, M as above), slot 2
// "Schärfe" (0.3): S = trunc(0.12 v 65535), slot 3 position "Lichtquelle"
// (0.2, 0.2). A region grows over the 8-neighbourhood of the plane
// (R + 2G + B) >> 2, free neighbours lowest value first, each compared with
// the pixel it was reached from: |ref - v| <= S - d. The painted image is
// then lit by "Wachsbild" with "Schärfe" 0.5 and the light at
// 0.35 + 0.3 x, 0.35 + 0.3 y.
//
// Seeds: rings max(|x - cx|, |y - cy|) = r about (w >> 1, h >> 1), each ring
// in row-major order; progress after the rings r = 0, 511, 1022, ... The
// fills run on the calling thread with an explicit stack of at most
// min(M, w h) frames in the order of the depth-first visit; in panorama mode
// columns wrap. They stay serial: a region takes only pixels no earlier
// region took, so every fill depends on all fills before it, and so do the
// region sums, float sums in pixel order. The label clearing and the mean
// pass run in row stripes. Slider values outside 0..1 are held to M >= 1 and a start
// tolerance >= 0, so that every seed joins its own region.
//
// Memory: the label map in the scratch buffer, region sums (3 floats) and
// counts per pixel, the baroque plane and a work image on the heap. Source
// and destination may be one buffer: the source is read completely before
// the mean pass writes. Result 0; -1 when memory cannot be had (also the
// wax relief's), with the destination untouched; -2 without a buffer.
#include "engine/artwork/RV_artwork.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/core/RV_buffer.h"
#include "engine/core/RV_kerneltable.h"
#include "engine/core/RV_memory.h"
#include "engine/core/RV_progress.h"
#include "engine/core/RV_stripelambda.h"

namespace
{
const RV_OpSlot s_paintingSlots[] = {
    RV_OpSlider("Pinsel", 1.0f, 100.0f, "px", 0.5f).captions("klein", "groß"),
    RV_OpSlider("Schärfe", 1.0f, 100.0f, "%", 0.5f).captions("scharf", "weich"),
    RV_OpCombo(),
    RV_OpGeometry(),
};
const RV_OpSlot s_oelbildSlots[] = {
    RV_OpSlider("Relief", 1.0f, 50.0f, "px", 0.2f).captions("flach", "hoch"),
    RV_OpSlider("Pinsel", 1.0f, 100.0f, "px", 0.5f).captions("klein", "groß").hidden(),
    RV_OpSlider("Schärfe", 1.0f, 100.0f, "%", 0.3f).captions("scharf", "weich"),
    RV_OpPosition("Lichtquelle", 0.2f, 0.2f),
    RV_OpCombo(),
    RV_OpGeometry(),
};

constexpr uint32_t kFree = 0xFFFFFFFFu;

struct RegionValues : RV_OpValues
{
    const uint32_t* labels = nullptr;
    const float* sums = nullptr;   // 3 per region
    const int* counts = nullptr;
    uint16_t* plane = nullptr;      // baroque: (R + 2G + B) >> 2
};

// The growth bound M of a "Pinsel" slider, at least 1 and at most the pixel
// count + 1.
int growthBound(float slot, const RV_Params* params, size_t pixels)
{
    const float psf = params->previewscalingfactor;
    const float m = powf(slot, 1.2f) * 1000.0f * (psf * psf) + 1.0f;
    const int limit = pixels >= (size_t)2147483646 ? 2147483646 : (int)pixels + 1;
    return RV_imin(RV_imax(RV_OpFixed(m, 1.0f), 1), limit);
}

// The seed scan: every ring about the centre, each ring's pixels in
// row-major order; `start(x, y)` runs for every pixel still free.
template <class Start>
void scanSeeds(int width, int height, const uint32_t* labels, float progressShare, Start&& start)
{
    const int cx = width >> 1, cy = height >> 1;
    const int n = (RV_imax(width, height) >> 1) + 1;
    for (int r = 0; r < n; ++r)
    {
        const int ya = RV_imax(cy - r, 0), yb = RV_imin(cy + r, height - 1);
        const int xa = RV_imax(cx - r, 0), xb = RV_imin(cx + r, width - 1);
        for (int y = ya; y <= yb; ++y)
        {
            const bool edgeRow = y == cy - r || y == cy + r;
            const uint32_t* row = labels + (size_t)y * width;
            if (edgeRow)
            {
                for (int x = xa; x <= xb; ++x)
                    if (row[x] == kFree)
                        start(x, y);
            }
            else
            {
                if (cx - r >= 0 && row[cx - r] == kFree)
                    start(cx - r, y);
                if (r > 0 && cx + r < width && row[cx + r] == kFree)
                    start(cx + r, y);
            }
        }
        if (r % 511 == 0)
            RV_ReportProgress(progressShare * (float)r / (float)n);
    }
}

// Region sums and counts in row-major order, then the mean pass.
void sumRegions(const uint16_t* source, const uint32_t* labels, size_t pixels, float* sums, int* counts)
{
    for (size_t i = 0; i < pixels; ++i)
    {
        const uint32_t l = labels[i];
        float* s = sums + (size_t)l * 3;
        s[0] += (float)source[3 * i] * RV_INV65535;
        s[1] += (float)source[3 * i + 1] * RV_INV65535;
        s[2] += (float)source[3 * i + 2] * RV_INV65535;
        ++counts[l];
    }
}

void meanRows(TaskFuncParams tp)
{
    const RegionValues& v = RV_OpValuesOf<RegionValues>(tp);
    const size_t width = (size_t)v.width;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const uint32_t* labels = v.labels + (size_t)y * width;
        uint16_t* out = v.target + (size_t)y * width * 3;
        for (size_t x = 0; x < width; ++x)
        {
            const uint32_t l = labels[x];
            const float f = 1.0f / (float)v.counts[l];
            const float* s = v.sums + (size_t)l * 3;
            out[3 * x] = RV_ChannelFromUnit(f * s[0]);
            out[3 * x + 1] = RV_ChannelFromUnit(f * s[1]);
            out[3 * x + 2] = RV_ChannelFromUnit(f * s[2]);
        }
    }
}

// Every label free, in row stripes on the task pool (the pages of a fresh
// scratch buffer are then touched by every worker).
void clearLabels(uint32_t* labels, int width, int height)
{
    rv_stripes::runStripes(height, RV_StripeCount(), [&](int y0, int y1, int) {
        std::memset(labels + (size_t)y0 * width, 0xFF, (size_t)(y1 - y0) * width * sizeof(uint32_t));
    });
}

// The stack frames a fill may need: one per depth below M, at most one per pixel.
size_t stackFrames(int bound, size_t pixels)
{
    return (size_t)bound < pixels ? (size_t)bound : pixels;
}
}  // namespace

const RV_OpDescriptor RV_PaintingDescriptor = {"RV_calcPixelPainting", "Pinselzeichnung", s_paintingSlots, 4};
const RV_OpDescriptor RV_OelbildDescriptor = {"RV_calcPixelOelbild", "Barock Gemälde", s_oelbildSlots, 6};

// ------------------------------------------------------------------ kernel records
namespace
{
constexpr RV_KernelRecord s_kernelRecords[] = {
    RV_Kernel("RV_calcPixelOelbild", RV_calcPixelOelbild, &RV_OelbildDescriptor)
        .geometry(4).size(RV_KSIZE_SLOT0_SCALED, 50)
        .with(RV_KERNEL_FULL_SIZE | RV_KERNEL_CPU_ALWAYS),
    RV_Kernel("RV_calcPixelPainting", RV_calcPixelPainting, &RV_PaintingDescriptor)
        .geometry(3).with(RV_KERNEL_CPU_ALWAYS),
};
}  // namespace
RV_KERNEL_FAMILY(RV_Family_regionpaint, s_kernelRecords);

// ------------------------------------------------------------------ fills

void RV_calcPaintingRegion(int seedX, int seedY, uint32_t region, int bound, float tolerance, bool panorama,
                           int width, int height, const uint16_t* source, uint32_t* labels,
                           RV_PaintingFrame* stack)
{
    const uint16_t* seed = source + ((size_t)seedY * width + seedX) * 3;
    const int r0 = seed[0], g0 = seed[1], b0 = seed[2];
    // Visit(p, d, t): labels p and returns true when it joins.
    auto visit = [&](int x, int y, int d, float t) {
        if (d >= bound)
            return false;
        const size_t i = (size_t)y * width + x;
        if (labels[i] != kFree)
            return false;
        const int k = RV_OpFixed(t, 1.0f);
        const uint16_t* px = source + i * 3;
        if (std::abs(r0 - (int)px[0]) > k || std::abs(g0 - (int)px[1]) > k || std::abs(b0 - (int)px[2]) > k)
            return false;
        labels[i] = region;
        return true;
    };
    if (!visit(seedX, seedY, 0, tolerance))
        return;
    int top = 0;
    stack[0] = RV_PaintingFrame{seedX, seedY, 0, 0, tolerance};
    while (top >= 0)
    {
        RV_PaintingFrame& f = stack[top];
        if (f.next >= 4)
        {
            --top;
            continue;
        }
        const int which = f.next++;
        int nx = f.x, ny = f.y;
        if (which == 0)
        {
            if (f.y == 0)
                continue;
            ny = f.y - 1;
        }
        else if (which == 1)
        {
            if (f.x > 0)
                nx = f.x - 1;
            else if (panorama)
                nx = width - 1;
            else
                continue;
        }
        else if (which == 2)
        {
            if (f.x + 1 < width)
                nx = f.x + 1;
            else if (panorama)
                nx = 0;
            else
                continue;
        }
        else
        {
            if (f.y + 1 >= height)
                continue;
            ny = f.y + 1;
        }
        const int d = f.depth + 1;
        const float t = f.tolerance * 0.998f;
        if (visit(nx, ny, d, t))
            stack[++top] = RV_PaintingFrame{nx, ny, d, 0, t};
    }
}

void RV_calcOelbildRegion(int seedX, int seedY, uint32_t region, int bound, int tolerance, bool panorama,
                          int width, int height, const uint16_t* plane, uint32_t* labels, RV_OelbildFrame* stack)
{
    // Visit(p, d, ref): labels p and returns true when it joins.
    auto visit = [&](int x, int y, int d, int ref) {
        if (d >= bound)
            return false;
        const size_t i = (size_t)y * width + x;
        if (labels[i] != kFree)
            return false;
        if (std::abs(ref - (int)plane[i]) > tolerance - d)
            return false;
        labels[i] = region;
        return true;
    };
    // The free neighbours of a labelled pixel, ordered by plane value (stable).
    auto fill = [&](RV_OelbildFrame& f) {
        static const int dx[8] = {-1, 0, 1, -1, 1, -1, 0, 1};
        static const int dy[8] = {-1, -1, -1, 0, 0, 1, 1, 1};
        f.count = 0;
        f.next = 0;
        for (int k = 0; k < 8; ++k)
        {
            int nx = f.x + dx[k];
            const int ny = f.y + dy[k];
            if (ny < 0 || ny >= height)
                continue;
            if (nx < 0 || nx >= width)
            {
                if (!panorama)
                    continue;
                nx = nx < 0 ? width - 1 : 0;
            }
            const int i = ny * width + nx;
            if (labels[i] != kFree)
                continue;
            // Insertion keeps equal values in the order of their numbers.
            int j = f.count++;
            while (j > 0 && plane[f.neighbour[j - 1]] > plane[i])
            {
                f.neighbour[j] = f.neighbour[j - 1];
                --j;
            }
            f.neighbour[j] = i;
        }
    };
    if (!visit(seedX, seedY, 0, plane[(size_t)seedY * width + seedX]))
        return;
    int top = 0;
    stack[0].x = seedX;
    stack[0].y = seedY;
    stack[0].depth = 0;
    stack[0].value = plane[(size_t)seedY * width + seedX];
    fill(stack[0]);
    while (top >= 0)
    {
        RV_OelbildFrame& f = stack[top];
        if (f.next >= f.count)
        {
            --top;
            continue;
        }
        const int i = f.neighbour[f.next++];
        const int nx = i % width, ny = i / width;
        const int d = f.depth + 1;
        if (visit(nx, ny, d, f.value))
        {
            RV_OelbildFrame& c = stack[++top];
            c.x = nx;
            c.y = ny;
            c.depth = d;
            c.value = plane[i];
            fill(c);
        }
    }
}

// ------------------------------------------------------------------ passes

void RV_TaskPre2_calcPixelOelbild(TaskFuncParams tp)
{
    const RegionValues& v = RV_OpValuesOf<RegionValues>(tp);
    const size_t width = (size_t)v.width;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const uint16_t* src = v.source + (size_t)y * width * 3;
        uint16_t* plane = v.plane + (size_t)y * width;
        for (size_t x = 0; x < width; ++x)
            plane[x] = (uint16_t)(((uint32_t)src[3 * x] + 2u * src[3 * x + 1] + src[3 * x + 2]) >> 2);
    }
}

void RV_Task_calcPixelPaintingReduced(TaskFuncParams tp)
{
    meanRows(tp);
}

void RV_Task_calcPixelOelbildReduced(TaskFuncParams tp)
{
    meanRows(tp);
}

// ------------------------------------------------------------------ operators

int RV_calcPixelPainting(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                         RV_Params* params)
{
    RegionValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_OPSPLIT_DENOISE);
    if (!run.ready())
        return run.result();
    const size_t pixels = run.pixels();
    const int bound = growthBound(params->p[0][0], params, pixels);
    float t0 = (0.6f * params->p[1][0]) * 65535.0f;
    if (!(t0 >= 0.0f))
        t0 = 0.0f;
    if (!run.useDestinationTarget(sizeof(uint32_t)))
        return RV_ERR_NOMEM;
    uint32_t* labels = run.planes<uint32_t>();
    float* sums = run.allocate<float>(RV_SafeSize(pixels, 3));
    int* counts = run.allocate<int>(pixels);
    RV_PaintingFrame* stack = run.allocate<RV_PaintingFrame>(stackFrames(bound, pixels));
    if (!sums || !counts || !stack)
        return RV_ERR_NOMEM;

    clearLabels(labels, width, height);
    uint32_t region = 0;
    scanSeeds(width, height, labels, 1.0f, [&](int x, int y) {
        RV_calcPaintingRegion(x, y, region++, bound, t0, v.panorama, width, height, source, labels, stack);
    });
    sumRegions(source, labels, pixels, sums, counts);
    v.labels = labels;
    v.sums = sums;
    v.counts = counts;
    run.rowPass(RV_Task_calcPixelPaintingReduced, 0);
    return run.finish();
}

int RV_calcPixelOelbild(int width, int height, const uint16_t* source, uint16_t* dest, int sourceBytesPerPixel,
                        int destBytesPerPixel, RV_Params* params)
{
    RegionValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_OPSPLIT_DENOISE);
    if (!run.ready())
        return run.result();
    const size_t pixels = run.pixels();
    const int bound = growthBound(params->p[1][0], params, pixels);
    const int tolerance = RV_imax(0, RV_OpFixed(((0.04f * params->p[2][0]) * 3.0f) * 65535.0f, 1.0f));
    // The label map in the scratch buffer; the mean colour goes into a work
    // image that the relief lights in place (its plane reuses the scratch
    // buffer, which already has the size it asks for).
    uint32_t* labels = static_cast<uint32_t*>(RV_UpdateBuffer(RV_SafeSize(pixels, sizeof(uint32_t))));
    if (!labels || !run.useHeapTarget())
        return RV_ERR_NOMEM;
    float* sums = run.allocate<float>(RV_SafeSize(pixels, 3));
    int* counts = run.allocate<int>(pixels);
    v.plane = run.allocate<uint16_t>(pixels);
    RV_OelbildFrame* stack = run.allocate<RV_OelbildFrame>(stackFrames(bound, pixels));
    if (!sums || !counts || !v.plane || !stack)
        return RV_ERR_NOMEM;
    RV_Params relief = *params;

    run.bandPass(RV_TaskPre2_calcPixelOelbild, height);
    clearLabels(labels, width, height);
    uint32_t region = 0;
    scanSeeds(width, height, labels, 0.5f, [&](int x, int y) {
        RV_calcOelbildRegion(x, y, region++, bound, tolerance, v.panorama, width, height, v.plane, labels, stack);
    });
    sumRegions(source, labels, pixels, sums, counts);
    v.labels = labels;
    v.sums = sums;
    v.counts = counts;
    run.rowPass(RV_Task_calcPixelOelbildReduced, 0);
    RV_ReportProgress(0.75f);

    relief.p[1][0] = 0.5f;
    relief.p[2][0] = 0.35f + 0.3f * params->p[3][0];
    relief.p[2][1] = 0.35f + 0.3f * params->p[3][1];
    if (RV_calcPixelWaxPaint(width, height, v.target, v.target, sourceBytesPerPixel, destBytesPerPixel, &relief) !=
        RV_OK)
        return RV_ERR_NOMEM;
    return run.finish();
}
