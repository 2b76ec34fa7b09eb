// "Pinselstriche" (RV_calcPixelPaintbrush), pano 0: the image repainted in
// layers of brush dabs, from large to small, each dab in the mean source
// colour under its brush.
//
// Slots: 0 "Typ" (440..471, 0.00): brush texture 440 + trunc(31 v + 0.05),
// green = coverage; 1 "Schichten" (1..100, 0.50): L = trunc(95 v + 5)
// layers; 2 "Größe" (0..100 %, 0.40): z; 3 "Deckkraft" (0..100 %, 0.60):
// opacity o; 4 "Zufall" (0..1000, 0.50): the fixed seed 0x12345678 is
// re-seeded trunc(1000 v) times; 5 "Relief" (0..100 %, 0.50): above 0.01 the
// strokes are lit by "Wachsbild" (radius slider 0.1, "Schärfe" 0.5, light at
// "Position"); 6 position "Position" (0.6, 0.4). Combo and geometry are not
// read.
//
// Layer i = 1..L: half size R = trunc(((i - 1) / L (-0.8) + 1) tw z psf 3),
// at least 1; the jitter table J[j] = rand() % 2R - R; dabs on the grid of
// step 2R from (-R, -R), each moved by J at a float hash of its grid
// position; a dab's square of side 2R carries the whole brush; its colour is
// the mean of the source pixels under coverage above 1023 (channels >> 3,
// times 8 a, a = trunc(16384 o)); each covered pixel with alpha = coverage
// >> 8 above 3 becomes ((((16384 - a) D + M) >> 14) alpha + D (256 - alpha))
// >> 8. Layers paint one after another on a work image (progress after
// every fourth); each stripe paints only its rows, every stripe computing
// the same colour for a dab it shares, so the result does not depend on the
// thread count. Slider values outside their ranges are held to them (5..100
// layers, 0..1000 re-seeds, 0..1 opacity).
//
// Cost: every layer covers the whole picture, so at the defaults (52 layers)
// each pixel is summed into a dab's mean 52 times and painted 52 times, about
// 2.5 billion steps on a 24 MP picture, each with a coverage lookup through
// the dab's column and row offsets; the layers paint over each other, so they
// run one after another. A dab row's coverage is read once into a buffer and
// summed and painted in 32-bit lanes (exact, as the 64-bit formula). Dab rows
// are short (30 to 150 pixels at the defaults): an AVX-512 form with word
// permutes for the three interleaved channels was slower than these loops.
//
// Result 0; -1 when the brush texture is missing or memory cannot be had
// (also the relief's, which is reserved first), the destination untouched;
// -2 without a buffer.
#include "engine/artwork/RV_artwork.h"

#include <cstring>

#include "engine/core/RV_buffer.h"
#include "engine/core/RV_kerneltable.h"
#include "engine/core/RV_memory.h"
#include "engine/core/RV_progress.h"
#include "engine/core/RV_stripes.h"
#include "engine/core/RV_random.h"
#include "engine/core/RV_textures.h"
#include "engine/core/RV_vectorclones.h"

namespace
{
const RV_OpSlot s_paintbrushSlots[] = {
    RV_OpSlider("Typ", 440.0f, 471.0f, "", 0.0f).captions("idx1", "idx7").texture(),
    RV_OpSlider("Schichten", 1.0f, 100.0f, "", 0.5f).captions("1", "100"),
    RV_OpSlider("Größe", 0.0f, 100.0f, "%", 0.4f).captions("klein", "groß"),
    RV_OpSlider("Deckkraft", 0.0f, 100.0f, "%", 0.6f).captions("gering", "stark"),
    RV_OpSlider("Zufall", 0.0f, 1000.0f, "", 0.5f).captions("-", "+"),
    RV_OpSlider("Relief", 0.0f, 100.0f, "%", 0.5f).captions("flach", "hoch"),
    RV_OpPosition("Position", 0.6f, 0.4f),
    RV_OpCombo(),
    RV_OpGeometry(),
};

constexpr int kJitterEntries = 65536;
constexpr int kMaxHalfSize = 1 << 20;
constexpr int kSumPiece = 1 << 17;

struct BrushValues : RV_OpValues
{
    int textureWidth = 0, textureHeight = 0;
    int half = 1;                     // R
    int opacity14 = 0;                // a = trunc(16384 o)
    const uint16_t* texture = nullptr;
    const int* jitter = nullptr;
    int* offsets = nullptr;           // per stripe: width column and height row offsets
    uint16_t* cover = nullptr;        // per stripe: a dab row's coverage, width entries
};

// The sums of the channels >> 3 (sums[0..2]) and the count (sums[3]) of the
// n pixels of `row` whose coverage `cover` exceeds 1023. Pieces of at most
// kSumPiece pixels keep each sum below 2^31.
RV_VECTOR_CLONES void sumCovered(const uint16_t* __restrict cover, const uint16_t* __restrict row, int n,
                                 int32_t* sums)
{
    int32_t s0 = 0, s1 = 0, s2 = 0, count = 0;
    for (int i = 0; i < n; ++i)
    {
        const int32_t in = cover[i] > 1023 ? 1 : 0;
        s0 += (row[3 * i] >> 3) * in;
        s1 += (row[3 * i + 1] >> 3) * in;
        s2 += (row[3 * i + 2] >> 3) * in;
        count += in;
    }
    sums[0] = s0;
    sums[1] = s1;
    sums[2] = s2;
    sums[3] = count;
}

// One row of a dab painted: each pixel with alpha = coverage >> 8 above 3
// becomes ((((b D + M) >> 14) alpha + D (256 - alpha)) >> 8. With b + a =
// 16384 and M = mean 8 a, mean at most 8191, b D + M stays below 2^30, so
// 32-bit lanes give the 64-bit result.
RV_VECTOR_CLONES void paintCovered(const uint16_t* __restrict cover, uint16_t* __restrict row, int n, int32_t b,
                                   int32_t m0, int32_t m1, int32_t m2)
{
    for (int i = 0; i < n; ++i)
    {
        const int32_t alpha = cover[i] >> 8;
        const int32_t d0 = row[3 * i], d1 = row[3 * i + 1], d2 = row[3 * i + 2];
        const int32_t p0 = ((((b * d0 + m0) >> 14) * alpha) + d0 * (256 - alpha)) >> 8;
        const int32_t p1 = ((((b * d1 + m1) >> 14) * alpha) + d1 * (256 - alpha)) >> 8;
        const int32_t p2 = ((((b * d2 + m2) >> 14) * alpha) + d2 * (256 - alpha)) >> 8;
        const bool paint = alpha > 3;
        row[3 * i] = (uint16_t)(paint ? p0 : d0);
        row[3 * i + 1] = (uint16_t)(paint ? p1 : d1);
        row[3 * i + 2] = (uint16_t)(paint ? p2 : d2);
    }
}

int brushIndex(const RV_Params* params)
{
    return RV_imin(31, RV_imax(0, RV_OpFixed(params->p[0][0] * 31.0f + 0.05f, 1.0f)));
}
}  // namespace

const RV_OpDescriptor RV_PaintbrushDescriptor = {"RV_calcPixelPaintbrush", "Pinselstriche", s_paintbrushSlots, 9};

// ------------------------------------------------------------------ kernel records
namespace
{
constexpr RV_KernelRecord s_kernelRecords[] = {
    RV_Kernel("RV_calcPixelPaintbrush", RV_calcPixelPaintbrush, &RV_PaintbrushDescriptor)
        .geometry(8).size(RV_KSIZE_SCALED, 5).with(RV_KERNEL_FULL_SIZE | RV_KERNEL_CPU_ALWAYS),
};
}  // namespace
RV_KERNEL_FAMILY(RV_Family_paintbrush, s_kernelRecords);

int RV_PaintbrushLayers(const RV_Params* params)
{
    return RV_imin(100, RV_imax(5, RV_OpFixed(params->p[1][0] * 95.0f + 5.0f, 1.0f)));
}

void RV_Task_calcPixelPaintbrush(TaskFuncParams tp)
{
    const BrushValues& v = RV_OpValuesOf<BrushValues>(tp);
    const int width = v.width, height = v.height, r = v.half, s = 2 * r;
    const int tw = v.textureWidth, th = v.textureHeight;
    const int ys = tp.ystart, ye = tp.yend;
    const float inv = 1.0f / (float)s;
    const int64_t a = v.opacity14, b = 16384 - a;
    int* columnOffset = v.offsets + (size_t)tp.stripe * (size_t)(width + height);
    int* rowOffset = columnOffset + width;
    uint16_t* cover = v.cover + (size_t)tp.stripe * (size_t)width;
    const uint16_t* src = v.source;
    uint16_t* work = v.target;
    for (int gy = -r; gy < height + r; gy += s)
        for (int gx = -r; gx < width + r; gx += s)
        {
            const int k = (int)(((float)gx * 0.1415926f) * 17.0f + ((float)gy * 0.71281826f) * 31.0f);
            const int cy = gy + v.jitter[(~k) & 0xFFFF];
            const int cx = gx + v.jitter[k & 0xFFFF];
            const int ya = RV_imax(cy - r, 0), yb = RV_imin(height, cy + r);
            const int xa = RV_imax(cx - r, 0), xb = RV_imin(width, cx + r);
            if (yb < ys || ya > ye || ya >= yb || xa >= xb)
                continue;
            for (int y = ya; y < yb; ++y)
                rowOffset[y] = (int)((float)(y - (cy - r)) * (inv * (float)th)) * 3 * tw;
            for (int x = xa; x < xb; ++x)
                columnOffset[x] = (int)((float)(x - (cx - r)) * ((float)tw * inv)) * 3 + 1;
            // The brush's coverage of a dab row, column by column.
            auto coverRow = [&](int y) {
                const uint16_t* tex = v.texture + rowOffset[y];
                for (int x = xa; x < xb; ++x)
                    cover[x - xa] = tex[columnOffset[x]];
            };
            int64_t sum[3] = {0, 0, 0}, n = 0;
            for (int y = ya; y < yb; ++y)
            {
                coverRow(y);
                for (int x = xa; x < xb; x += kSumPiece)
                {
                    int32_t rowSums[4];
                    sumCovered(cover + (x - xa), src + ((size_t)y * width + (size_t)x) * 3,
                               RV_imin(kSumPiece, xb - x), rowSums);
                    sum[0] += rowSums[0];
                    sum[1] += rowSums[1];
                    sum[2] += rowSums[2];
                    n += rowSums[3];
                }
            }
            if (n == 0)
                continue;
            const int64_t mean[3] = {sum[0] / n * 8 * a, sum[1] / n * 8 * a, sum[2] / n * 8 * a};
            const int y0 = RV_imax(ya, ys), y1 = RV_imin(yb, ye);
            for (int y = y0; y < y1; ++y)
            {
                coverRow(y);
                paintCovered(cover, work + ((size_t)y * width + (size_t)xa) * 3, xb - xa, (int32_t)b,
                             (int32_t)mean[0], (int32_t)mean[1], (int32_t)mean[2]);
            }
        }
}

int RV_calcPixelPaintbrush(int width, int height, const uint16_t* source, uint16_t* dest, int sourceBytesPerPixel,
                           int destBytesPerPixel, RV_Params* params)
{
    BrushValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_OPSPLIT_STRIPE);
    if (!run.ready())
        return run.result();
    const int slot = 440 + brushIndex(params);
    v.texture = static_cast<const uint16_t*>(RV_UI_GetTexturePointer(slot));
    v.textureWidth = RV_UI_GetTextureSizeX(slot);
    v.textureHeight = RV_UI_GetTextureSizeY(slot);
    if (!v.texture || v.textureWidth <= 0 || v.textureHeight <= 0)
        return RV_ERR_NOMEM;
    const bool relief = params->p[5][0] > 0.01f;
    const int stripes = RV_StripeCount();
    // The relief's plane is taken now, so that it cannot fail after the strokes.
    if (relief && !RV_UpdateBuffer(RV_SafeSize(run.pixels(), sizeof(float))))
        return RV_ERR_NOMEM;
    int* jitter = run.allocate<int>(kJitterEntries);
    v.offsets = run.allocate<int>(RV_SafeSize((size_t)stripes, (size_t)width + (size_t)height));
    v.cover = run.allocate<uint16_t>(RV_SafeSize((size_t)stripes, (size_t)width));
    if (!jitter || !v.offsets || !v.cover || !run.useHeapTarget())
        return RV_ERR_NOMEM;
    v.jitter = jitter;
    std::memcpy(v.target, source, run.pixels() * 6);

    RV_UI_SetRandomSeed(0x12345678u);
    const int reseeds = RV_imin(1000, RV_imax(0, RV_OpFixed(params->p[4][0], 1000.0f)));
    for (int i = 0; i < reseeds; ++i)
    {
        const uint32_t r1 = (uint32_t)RV_rand(), r2 = (uint32_t)RV_rand();
        RV_UI_SetRandomSeed(((r1 & 0x7fffu) << 16) + (r2 & 0x7fffu));
    }
    const float opacity = params->p[3][0];
    v.opacity14 = RV_imin(16384, RV_imax(0, RV_OpFixed(opacity, 16384.0f)));
    const int layers = RV_PaintbrushLayers(params);
    const float base = (float)v.textureWidth * (params->p[2][0] * params->previewscalingfactor) * 3.0f;
    for (int i = 1; i <= layers; ++i)
    {
        const float f = (float)(i - 1) / (float)layers * -0.8f + 1.0f;
        v.half = RV_imin(kMaxHalfSize, RV_imax(1, RV_OpFixed(f * base, 1.0f)));
        const int span = 2 * v.half;
        for (int j = 0; j < kJitterEntries; ++j)
            jitter[j] = RV_rand() % span - v.half;
        TaskFuncParams rec = run.record();
        rec.ystart = 0;
        for (int k = 1; k <= stripes; ++k)
        {
            rec.yend = RV_imin(height, (int)((float)k / (float)stripes * (float)height));
            if (rec.yend <= rec.ystart)
                continue;
            rec.stripe = k - 1;
            rec.stripes = stripes;
            C_AddTask(RV_Task_calcPixelPaintbrush, rec);
            rec.ystart = rec.yend;
        }
        C_WaitTasks();
        if ((i - 1) % 4 == 0)
            RV_ReportProgress((float)i / (float)layers * 0.9f);
    }

    if (relief)
    {
        RV_Params light = *params;
        light.p[0][0] = 0.1f;
        light.p[1][0] = 0.5f;
        light.p[2][0] = params->p[6][0];
        light.p[2][1] = params->p[6][1];
        if (RV_calcPixelWaxPaint(width, height, v.target, v.target, sourceBytesPerPixel, destBytesPerPixel, &light) !=
            RV_OK)
            return RV_ERR_NOMEM;
    }
    return run.finish();
}
