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
// every fourth). A layer's dab colours read the source alone: they are found
// in dab ranges on the task pool while the layer before paints, then the
// layer paints in row stripes, each stripe every dab that reaches its rows
// in grid order, so the result does not depend on the thread count. Slider values outside their ranges are held to them (5..100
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

#include <algorithm>
#include <cstring>

#include "engine/core/RV_buffer.h"
#include "engine/core/RV_kerneltable.h"
#include "engine/core/RV_memory.h"
#include "engine/core/RV_progress.h"
#include "engine/core/RV_stripelambda.h"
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
// Dabs whose colours are kept at once (12 bytes each, twice).
constexpr size_t kGroupDabs = (size_t)1 << 21;

// One layer's dabs: half size R, jitter table, and per dab (grid row major)
// its paint colour M = mean 8 a per channel, or kNoDab for a dab that
// covers nothing.
struct BrushLayer
{
    int half;
    int columns, rows;  // dab grid
    size_t first;       // its first dab in its group's flattened dab list
    const int* jitter;
    int32_t* means;     // 3 per dab
};
constexpr int32_t kNoDab = -1;

// Consecutive layers whose dab colours are kept at once: layers [first, end).
struct BrushGroup
{
    int first = 0, end = 0;
    size_t dabs = 0;
};

struct BrushValues : RV_OpValues
{
    int textureWidth = 0, textureHeight = 0;
    int opacity14 = 0;                // a = trunc(16384 o)
    const uint16_t* texture = nullptr;
    const BrushLayer* layers = nullptr;
    BrushGroup group[2];              // the group being painted and the next (record.spare1)
    int* offsets = nullptr;           // per scratch slot (record.spare2): width column and height row offsets
    uint16_t* cover = nullptr;        // per scratch slot: a dab row's coverage, width entries
};

// Where dab (gx, gy) of a layer lands: its clipped square [xa, xb) x [ya, yb)
// and its corner (cx - R, cy - R).
struct DabPlace
{
    int left, top, xa, xb, ya, yb;
};

inline DabPlace placeDab(const BrushLayer& l, int gx, int gy, int width, int height)
{
    const int r = l.half;
    const int k = (int)(((float)gx * 0.1415926f) * 17.0f + ((float)gy * 0.71281826f) * 31.0f);
    const int cy = gy + l.jitter[(~k) & 0xFFFF];
    const int cx = gx + l.jitter[k & 0xFFFF];
    return {cx - r, cy - r, RV_imax(cx - r, 0), RV_imin(width, cx + r), RV_imax(cy - r, 0), RV_imin(height, cy + r)};
}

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

namespace
{
// The brush's texture offsets of a dab's rows [y0, y1) and columns [xa, xb).
void dabOffsets(const BrushValues& v, const BrushLayer& l, const DabPlace& d, int y0, int y1, int* columnOffset,
                int* rowOffset)
{
    const float inv = 1.0f / (float)(2 * l.half);
    const int tw = v.textureWidth, th = v.textureHeight;
    for (int y = y0; y < y1; ++y)
        rowOffset[y] = (int)((float)(y - d.top) * (inv * (float)th)) * 3 * tw;
    for (int x = d.xa; x < d.xb; ++x)
        columnOffset[x] = (int)((float)(x - d.left) * ((float)tw * inv)) * 3 + 1;
}

inline void coverRow(const BrushValues& v, const DabPlace& d, const int* columnOffset, const int* rowOffset, int y,
                     uint16_t* cover)
{
    const uint16_t* tex = v.texture + rowOffset[y];
    for (int x = d.xa; x < d.xb; ++x)
        cover[x - d.xa] = tex[columnOffset[x]];
}

// The paint colours of the dabs [ystart, yend) of the flattened dab list of
// group record.spare1 (layer after layer, each grid row major), from the
// source alone.
void brushMeans(TaskFuncParams tp)
{
    const BrushValues& v = RV_OpValuesOf<BrushValues>(tp);
    const BrushGroup& g = v.group[tp.spare1];
    const int width = v.width, height = v.height;
    const int64_t a = v.opacity14;
    int* columnOffset = v.offsets + (size_t)tp.spare2 * (size_t)(width + height);
    int* rowOffset = columnOffset + width;
    uint16_t* cover = v.cover + (size_t)tp.spare2 * (size_t)width;
    const uint16_t* src = v.source;
    for (int layer = g.first; layer < g.end; ++layer)
    {
        const BrushLayer& l = v.layers[layer];
        const size_t count = (size_t)l.columns * (size_t)l.rows;
        const size_t start = (size_t)tp.ystart, end = (size_t)tp.yend;
        if (end <= l.first || start >= l.first + count)
            continue;
        const size_t from = std::max(start, l.first) - l.first, to = std::min(end, l.first + count) - l.first;
        const int r = l.half, s = 2 * r;
        for (size_t dab = from; dab < to; ++dab)
        {
            int32_t* mean = l.means + dab * 3;
            mean[0] = kNoDab;
            const int gy = -r + (int)(dab / (size_t)l.columns) * s, gx = -r + (int)(dab % (size_t)l.columns) * s;
            const DabPlace d = placeDab(l, gx, gy, width, height);
            if (d.ya >= d.yb || d.xa >= d.xb)
                continue;
            dabOffsets(v, l, d, d.ya, d.yb, columnOffset, rowOffset);
            int64_t sum[3] = {0, 0, 0}, n = 0;
            for (int y = d.ya; y < d.yb; ++y)
            {
                coverRow(v, d, columnOffset, rowOffset, y, cover);
                for (int x = d.xa; x < d.xb; x += kSumPiece)
                {
                    int32_t rowSums[4];
                    sumCovered(cover + (x - d.xa), src + ((size_t)y * width + (size_t)x) * 3,
                               RV_imin(kSumPiece, d.xb - x), rowSums);
                    sum[0] += rowSums[0];
                    sum[1] += rowSums[1];
                    sum[2] += rowSums[2];
                    n += rowSums[3];
                }
            }
            if (n == 0)
                continue;
            // mean <= 8191 and 8 a <= 2^17: below 2^30.
            for (int c = 0; c < 3; ++c)
                mean[c] = (int32_t)(sum[c] / n * 8 * a);
        }
    }
}
}  // namespace

// The layers of group record.spare1 painted one after another on the work
// image rows [ystart, yend): every dab that reaches them, in grid order, each
// row of it once. A row's pixels depend on nothing outside the row.
void RV_Task_calcPixelPaintbrush(TaskFuncParams tp)
{
    const BrushValues& v = RV_OpValuesOf<BrushValues>(tp);
    const BrushGroup& g = v.group[tp.spare1];
    const int width = v.width, height = v.height;
    const int ys = tp.ystart, ye = tp.yend;
    const int32_t b = 16384 - v.opacity14;
    int* columnOffset = v.offsets + (size_t)tp.spare2 * (size_t)(width + height);
    int* rowOffset = columnOffset + width;
    uint16_t* cover = v.cover + (size_t)tp.spare2 * (size_t)width;
    uint16_t* work = v.target;
    for (int layer = g.first; layer < g.end; ++layer)
    {
        const BrushLayer& l = v.layers[layer];
        const int r = l.half, s = 2 * r;
        // A dab of grid row gy covers rows within [gy - 2 R, gy + 2 R).
        const int firstRow = RV_imax(0, (ys - r) / s - 1), lastRow = RV_imin(l.rows, (ye + 3 * r) / s + 1);
        for (int gridRow = firstRow; gridRow < lastRow; ++gridRow)
        {
            const int gy = -r + gridRow * s;
            const int32_t* means = l.means + (size_t)gridRow * l.columns * 3;
            for (int column = 0; column < l.columns; ++column)
            {
                const int32_t* mean = means + (size_t)column * 3;
                if (mean[0] == kNoDab)
                    continue;
                const DabPlace d = placeDab(l, -r + column * s, gy, width, height);
                if (d.yb < ys || d.ya > ye || d.ya >= d.yb || d.xa >= d.xb)
                    continue;
                const int y0 = RV_imax(d.ya, ys), y1 = RV_imin(d.yb, ye);
                if (y0 >= y1)
                    continue;
                dabOffsets(v, l, d, y0, y1, columnOffset, rowOffset);
                for (int y = y0; y < y1; ++y)
                {
                    coverRow(v, d, columnOffset, rowOffset, y, cover);
                    paintCovered(cover, work + ((size_t)y * width + (size_t)d.xa) * 3, d.xb - d.xa, b, mean[0],
                                 mean[1], mean[2]);
                }
            }
        }
    }
}

namespace
{
// The dab grid of half size R: steps of 2 R from -R while below size + R.
int gridCount(int size, int half)
{
    return (size + 2 * half + 2 * half - 1) / (2 * half);
}

// Queues the means of group `slot` in dab ranges, the scratch slots from `firstScratch`.
void queueMeans(TaskFuncParams rec, const BrushGroup& g, int slot, int tasks, int firstScratch)
{
    const size_t dabs = g.dabs;
    const int n = (int)std::max<size_t>(1, std::min<size_t>((size_t)tasks, dabs));
    rec.spare1 = slot;
    for (int i = 0; i < n; ++i)
    {
        rec.ystart = (int)(dabs * (size_t)i / (size_t)n);
        rec.yend = (int)(dabs * (size_t)(i + 1) / (size_t)n);
        rec.stripe = i;
        rec.stripes = n;
        rec.spare2 = firstScratch + i;
        if (rec.yend > rec.ystart)
            C_AddTask(brushMeans, rec);
    }
}

// Queues the painting of group `slot` in row stripes, the scratch slots from `firstScratch`.
void queuePaint(TaskFuncParams rec, int height, int slot, int tasks, int firstScratch)
{
    const int n = RV_imax(1, RV_imin(tasks, height / 8));
    rec.spare1 = slot;
    for (int i = 0; i < n; ++i)
    {
        rec.ystart = RV_BasicStripeEnd(i, height, n);
        rec.yend = RV_BasicStripeEnd(i + 1, height, n);
        rec.stripe = i;
        rec.stripes = n;
        rec.spare2 = firstScratch + i;
        if (rec.yend > rec.ystart)
            C_AddTask(RV_Task_calcPixelPaintbrush, rec);
    }
}
}  // namespace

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
    // The dab colours come from the source alone and a row's pixels from
    // that row alone: the colours of a group of layers are found first (in
    // dab ranges), then each row stripe paints every layer of the group, one
    // wait a group; the next group's colours are found while one paints.
    const int tasks = RV_BalancedStripeCount(RV_OP_ROW_SHARE);
    const int layers = RV_PaintbrushLayers(params);
    const float base = (float)v.textureWidth * (params->p[2][0] * params->previewscalingfactor) * 3.0f;
    // The relief's plane is taken now, so that it cannot fail after the strokes.
    if (relief && !RV_UpdateBuffer(RV_SafeSize(run.pixels(), sizeof(float))))
        return RV_ERR_NOMEM;
    BrushLayer* layer = run.allocate<BrushLayer>((size_t)layers);
    BrushGroup* groups = run.allocate<BrushGroup>((size_t)layers);
    if (!layer || !groups)
        return RV_ERR_NOMEM;
    // Layer i (0-based here) and the groups of consecutive layers with at
    // most kGroupDabs dabs (a larger layer alone).
    int groupCount = 0;
    size_t largest = 1;
    for (int i = 0; i < layers; ++i)
    {
        BrushLayer& l = layer[i];
        const float f = (float)i / (float)layers * -0.8f + 1.0f;
        l.half = RV_imin(kMaxHalfSize, RV_imax(1, RV_OpFixed(f * base, 1.0f)));
        l.columns = gridCount(width, l.half);
        l.rows = gridCount(height, l.half);
        const size_t dabs = RV_SafeSize((size_t)l.columns, (size_t)l.rows);
        if (groupCount == 0 || groups[groupCount - 1].dabs + dabs > kGroupDabs)
            groups[groupCount++] = BrushGroup{i, i, 0};
        BrushGroup& g = groups[groupCount - 1];
        l.first = g.dabs;
        g.dabs += dabs;
        g.end = i + 1;
        largest = std::max(largest, g.dabs);
    }
    int* jitter = run.allocate<int>(RV_SafeSize((size_t)layers, (size_t)kJitterEntries));
    int32_t* means = run.allocate<int32_t>(RV_SafeSize(largest, 6));
    v.offsets = run.allocate<int>(RV_SafeSize((size_t)(2 * tasks), (size_t)width + (size_t)height));
    v.cover = run.allocate<uint16_t>(RV_SafeSize((size_t)(2 * tasks), (size_t)width));
    if (!jitter || !means || !v.offsets || !v.cover || !run.useHeapTarget())
        return RV_ERR_NOMEM;
    run.copyImage(source, v.target);

    RV_UI_SetRandomSeed(0x12345678u);
    const int reseeds = RV_imin(1000, RV_imax(0, RV_OpFixed(params->p[4][0], 1000.0f)));
    for (int i = 0; i < reseeds; ++i)
    {
        const uint32_t r1 = (uint32_t)RV_rand(), r2 = (uint32_t)RV_rand();
        RV_UI_SetRandomSeed(((r1 & 0x7fffu) << 16) + (r2 & 0x7fffu));
    }
    const float opacity = params->p[3][0];
    v.opacity14 = RV_imin(16384, RV_imax(0, RV_OpFixed(opacity, 16384.0f)));
    // The jitter tables, kJitterEntries numbers of the generator a layer in
    // layer order: on the task pool, each layer from the seed jumped ahead
    // to its first number; the generator is left where drawing them one
    // after another leaves it.
    const uint32_t seed = RV_UI_GetRandomSeed();
    rv_stripes::runStripes(layers, RV_imin(layers, RV_BalancedStripeCount(1)), [&](int i0, int i1, int) {
        for (int i = i0; i < i1; ++i)
        {
            uint32_t r = RV_RandomSeedAfter(seed, (uint64_t)i * kJitterEntries);
            int* table = jitter + (size_t)i * kJitterEntries;
            const int half = layer[i].half, span = 2 * half;
            for (int j = 0; j < kJitterEntries; ++j)
                table[j] = RV_randFrom(r) % span - half;
        }
    });
    RV_UI_SetRandomSeed(RV_RandomSeedAfter(seed, (uint64_t)layers * kJitterEntries));
    for (int i = 0; i < layers; ++i)
        layer[i].jitter = jitter + (size_t)i * kJitterEntries;
    v.layers = layer;
    // Group k's colours into half k % 2 of the colour store.
    auto prepare = [&](int k) {
        const BrushGroup& g = groups[k];
        for (int i = g.first; i < g.end; ++i)
            layer[i].means = means + ((size_t)(k % 2) * largest + layer[i].first) * 3;
        v.group[k % 2] = g;
    };
    const TaskFuncParams rec = run.record();
    prepare(0);
    queueMeans(rec, v.group[0], 0, tasks, 0);
    C_WaitTasks();
    RV_ReportProgress(0.3f);
    // Below the whole pool the two run one after the other: no more tasks at
    // once than the engine was told.
    const bool overlap = RV_BalancedStripeCount(2) > RV_StripeCount();
    for (int k = 0; k < groupCount; ++k)
    {
        queuePaint(rec, height, k % 2, tasks, 0);
        if (!overlap)
            C_WaitTasks();
        if (k + 1 < groupCount)
        {
            prepare(k + 1);
            queueMeans(rec, v.group[(k + 1) % 2], (k + 1) % 2, tasks, tasks);
        }
        C_WaitTasks();
        RV_ReportProgress(0.3f + 0.6f * (float)(k + 1) / (float)groupCount);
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
