// The photo mosaics: every block of the image replaced by the bank tile that
// resembles it most, recoloured towards the block's mean colour.
//
// "Foto Mosaik" (RV_calcPixelFotoMosaik), pano 0: slot 0 "Feinheit"
// (1..100 %, 0.75): tile fraction f = (1 - v) 0.022 + 0.008; slot 1
// "Ausschnitte" (1..10, 0.56): n = clamp(trunc((v + 0.001) 9 + 1), 1, 10)
// cut-outs per side; slot 2 "Tonung" (0..100 %, 0.5). Each of the n x n
// cut-outs gives 20 tiles: gammas 0.25, 0.5, 1, 2, 4, each plain, upside
// down, left-right and turned by 180 degrees.
// "Foto Themen-Mosaik" (RV_calcPixelThemeMosaik), pano 0: slot 0 "Typ"
// (540..542, 0.00): texture 540 + trunc(2 v + 0.05), a grid of 6 x 6
// pictures (RGB16); slot 1 "Feinheit" (0.75): f = (1 - v) 0.026 + 0.004;
// slot 2 "Tonung" (0.5). Each picture gives its five gammas: 180 tiles.
// Combo and geometry are not read.
//
// Tiles are trunc(width f) x trunc(height f), at least 5 (and at most the
// image). Per block (clipped to the image) the first tile with the smallest
// sum of absolute channel differences (row sums >> 8; a tile is given up
// once its partial score reaches the best), then each pixel
// min(A_c L / m, 65535) t + tile_c (1 - t) with L the tile pixel's mean
// channel / 65535, A the block's mean colour and m its mean brightness (at
// least 0.001). A block reads only its own pixels before it paints them, so
// both write the destination directly and run in place; the bands are cut
// into pieces of whole blocks for the pool, and the cut-outs of the photo
// mosaic's bank are resampled on the pool too.
// Result 0; -1 when a buffer (or the theme texture) is missing, the
// destination untouched; -2 without a buffer.
#include "engine/artwork/RV_artwork.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <vector>

#include "engine/core/RV_kerneltable.h"
#include "engine/core/RV_memory.h"
#include "engine/core/RV_progress.h"
#include "engine/core/RV_stripelambda.h"
#include "engine/core/RV_stripes.h"
#include "engine/core/RV_textures.h"
#include "engine/core/RV_vectorclones.h"
#include "engine/core/RV_zoom.h"

namespace
{
const RV_OpSlot s_fotoSlots[] = {
    RV_OpSlider("Feinheit", 1.0f, 100.0f, "%", 0.75f).captions("grob", "fein"),
    RV_OpSlider("Ausschnitte", 1.0f, 10.0f, "", 0.56f).captions("1", "10"),
    RV_OpSlider("Tonung", 0.0f, 100.0f, "%", 0.5f).captions("gering", "stark"),
    RV_OpCombo(),
    RV_OpGeometry(),
};
const RV_OpSlot s_themeSlots[] = {
    RV_OpSlider("Typ", 540.0f, 542.0f, "", 0.0f).captions("idx1", "idx7").texture(),
    RV_OpSlider("Feinheit", 1.0f, 100.0f, "%", 0.75f).captions("grob", "fein"),
    RV_OpSlider("Tonung", 0.0f, 100.0f, "%", 0.5f).captions("gering", "stark"),
    RV_OpCombo(),
    RV_OpGeometry(),
};

constexpr int kFotoBankTiles = 2020;
constexpr int kThemeTiles = 180;
const float kGammas[5] = {0.25f, 0.5f, 1.0f, 2.0f, 4.0f};

struct MosaicValues : RV_OpValues
{
    int tileWidth = 5, tileHeight = 5, tileStride = 75, tiles = 0;
    float toning = 0;
    const uint16_t* bank = nullptr;
};

// Tile width and height of a fraction: trunc(size f), 5..max(5, size).
int tileSide(float size, float f)
{
    return RV_imin(RV_imax(5, (int)size), RV_imax(5, RV_OpFixed(size, f)));
}

template <bool FlipX, bool FlipY>
void transform(int width, int height, const uint16_t* source, uint16_t* dest, float gamma)
{
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const uint16_t* s = source + ((size_t)y * width + x) * 3;
            const int tx = FlipX ? width - 1 - x : x, ty = FlipY ? height - 1 - y : y;
            uint16_t* d = dest + ((size_t)ty * width + tx) * 3;
            for (int c = 0; c < 3; ++c)
                d[c] = RV_ChannelFromUnit(powf((float)s[c] * RV_INV65535, gamma));
        }
}

template <bool FlipX, bool FlipY>
void flipCopy(int width, int height, const uint16_t* source, uint16_t* dest)
{
    for (int y = 0; y < height; ++y)
    {
        const uint16_t* s = source + (size_t)y * width * 3;
        uint16_t* d = dest + (size_t)(FlipY ? height - 1 - y : y) * width * 3;
        for (int x = 0; x < width; ++x)
        {
            uint16_t* t = d + (size_t)(FlipX ? width - 1 - x : x) * 3;
            t[0] = s[3 * x];
            t[1] = s[3 * x + 1];
            t[2] = s[3 * x + 2];
        }
    }
}

// The bands of tile rows, each cut into pieces of whole blocks so that a
// run holds about 32 tasks per stripe: the pool hands them out as workers
// come free (blocks differ in cost: a tile search ends early on a good
// match). Progress after each quarter of the tasks (below the whole pool:
// after every T tasks, T at once). A block reads and writes only its own
// pixels, so the pieces may run in any order.
void runBands(const RV_OpRun& run, int width, int height, int tileWidth, int tileHeight)
{
    const int bands = (height + tileHeight - 1) / tileHeight;
    const int across = (width + tileWidth - 1) / tileWidth;
    const int pieces = RV_imin(across, RV_imax(1, (32 * RV_StripeCount() + bands - 1) / bands));
    const int tasks = bands * pieces;
    // Below the whole pool, no more tasks at once than the engine was told.
    const int stripes = RV_StripeCount();
    const bool wholePool = RV_BalancedStripeCount(2) > stripes;
    const int perWait = wholePool ? RV_imax(1, (tasks + 3) / 4) : stripes;
    TaskFuncParams rec = run.record();
    rec.stripes = pieces;
    int queued = 0, done = 0;
    for (int band = 0; band < bands; ++band)
        for (int piece = 0; piece < pieces; ++piece)
        {
            rec.ystart = band * tileHeight;
            rec.yend = RV_imin(height, rec.ystart + tileHeight);
            rec.xstart = (int)((int64_t)across * piece / pieces) * tileWidth;
            rec.xend = RV_imin(width, (int)((int64_t)across * (piece + 1) / pieces) * tileWidth);
            rec.stripe = piece;
            C_AddTask(RV_Task_calcPixelFotoMosaik, rec);
            if (++queued == perWait)
            {
                C_WaitTasks();
                done += queued;
                RV_ReportProgress((float)done / (float)tasks);
                queued = 0;
            }
        }
    if (queued)
        C_WaitTasks();
}
}  // namespace

const RV_OpDescriptor RV_FotoMosaikDescriptor = {"RV_calcPixelFotoMosaik", "Foto Mosaik", s_fotoSlots, 5};
const RV_OpDescriptor RV_ThemeMosaikDescriptor = {"RV_calcPixelThemeMosaik", "Foto Themen-Mosaik", s_themeSlots, 5};

// ------------------------------------------------------------------ kernel records
namespace
{
constexpr RV_KernelRecord s_kernelRecords[] = {
    RV_Kernel("RV_calcPixelFotoMosaik", RV_calcPixelFotoMosaik, &RV_FotoMosaikDescriptor)
        .geometry(4).with(RV_KERNEL_FULL_SIZE | RV_KERNEL_CPU_ALWAYS),
    RV_Kernel("RV_calcPixelThemeMosaik", RV_calcPixelThemeMosaik, &RV_ThemeMosaikDescriptor)
        .geometry(4).with(RV_KERNEL_FULL_SIZE | RV_KERNEL_CPU_ALWAYS),
};
}  // namespace
RV_KERNEL_FAMILY(RV_Family_mosaic, s_kernelRecords);

void mosaic_gamma(int width, int height, const uint16_t* source, uint16_t* dest, float gamma)
{
    transform<false, false>(width, height, source, dest, gamma);
}
void mosaic_mirror(int width, int height, const uint16_t* source, uint16_t* dest, float gamma)
{
    transform<false, true>(width, height, source, dest, gamma);
}
void mosaic_flip(int width, int height, const uint16_t* source, uint16_t* dest, float gamma)
{
    transform<true, false>(width, height, source, dest, gamma);
}
void mosaic_mirrorflip(int width, int height, const uint16_t* source, uint16_t* dest, float gamma)
{
    transform<true, true>(width, height, source, dest, gamma);
}

int mosaic_createblock(float x0, float y0, float x1, float y1, int count, int tileWidth, int tileHeight,
                       int sourceWidth, int sourceHeight, int tileStride, const uint16_t* source, uint16_t* block,
                       uint16_t* bank, int variants)
{
    const float sw = (float)sourceWidth, sh = (float)sourceHeight;
    // The tiles are small: the single-threaded resampler (the same result as
    // the striped one) needs one column table per tile, not one per stripe.
    // Without it the rows stay unwritten: rows that keep both of two fills
    // were not written.
    const size_t row = (size_t)tileWidth * 3, values = row * (size_t)tileHeight;
    auto zoom = [&](uint16_t fill) {
        std::fill(block, block + values, fill);
        RV_UI_zoomPreviewPicture(source, block, (float)tileWidth, (float)tileHeight, (float)tileWidth, sw, sh,
                                 x0 * sw, y0 * sh, x1 * sw, y1 * sh);
    };
    auto rowIs = [&](int y, uint16_t value) {
        const uint16_t* r = block + (size_t)y * row;
        return std::all_of(r, r + row, [value](uint16_t v) { return v == value; });
    };
    zoom(0);
    std::vector<char> blank;
    for (int y = 0; y < tileHeight; ++y)
        if (rowIs(y, 0))
        {
            blank.assign((size_t)tileHeight, 0);
            break;
        }
    if (!blank.empty())
    {
        for (int y = 0; y < tileHeight; ++y)
            blank[(size_t)y] = rowIs(y, 0);
        zoom(65535);
        for (int y = 0; y < tileHeight; ++y)
            if (blank[(size_t)y] && rowIs(y, 65535))
                return -1;
    }
    for (float g : kGammas)
    {
        const uint16_t* plain = bank + (size_t)count * tileStride;
        mosaic_gamma(tileWidth, tileHeight, block, bank + (size_t)count++ * tileStride, g);
        if (variants)
        {
            // The turned tiles are the plain one's values moved: the same
            // bits as raising each turned block pixel to the gamma.
            flipCopy<false, true>(tileWidth, tileHeight, plain, bank + (size_t)count++ * tileStride);
            flipCopy<true, false>(tileWidth, tileHeight, plain, bank + (size_t)count++ * tileStride);
            flipCopy<true, true>(tileWidth, tileHeight, plain, bank + (size_t)count++ * tileStride);
        }
    }
    return count;
}

RV_MosaicGeometry RV_FotoMosaikGeometry(int width, int height, const RV_Params* params)
{
    const float f = (1.0f - params->p[0][0]) * 0.022f + 0.008f;
    RV_MosaicGeometry g;
    g.tileWidth = tileSide((float)width, f);
    g.tileHeight = tileSide((float)height, f);
    g.cutouts = RV_imin(10, RV_imax(1, RV_OpFixed((params->p[1][0] + 0.001f) * 9.0f + 1.0f, 1.0f)));
    return g;
}

namespace
{
// Channel values whose absolute differences add up below 2^32.
constexpr int kDifferenceRun = 65536;
// Blocks matched together against each tile.
constexpr int kMatchChunk = 16;

// The sum of |a[k] - b[k]| over k < n <= kDifferenceRun (32-bit lanes).
RV_VECTOR_CLONES uint32_t rowDifference(const uint16_t* a, const uint16_t* b, int n)
{
    uint32_t sum = 0;
    for (int k = 0; k < n; ++k)
    {
        const int d = (int)a[k] - (int)b[k];
        sum += (uint32_t)(d < 0 ? -d : d);
    }
    return sum;
}
}  // namespace

void RV_Task_calcPixelFotoMosaik(TaskFuncParams tp)
{
    const MosaicValues& v = RV_OpValuesOf<MosaicValues>(tp);
    const int width = v.width, tw = v.tileWidth, th = v.tileHeight;
    const int y0 = tp.ystart, rows = RV_imin(th, v.height - y0);
    const float t = v.toning;
    // Matching, kMatchChunk blocks at a time: each tile is read once for all
    // of them (the bank is far larger than a core's cache) while every block
    // still meets the tiles in bank order with its own early stop.
    int bestOf[kMatchChunk];
    int64_t bestScoreOf[kMatchChunk];
    for (int chunk = tp.xstart; chunk < tp.xend; chunk += kMatchChunk * tw)
    {
        const int blocks = RV_imin(kMatchChunk, (tp.xend - chunk + tw - 1) / tw);
        for (int b = 0; b < blocks; ++b)
        {
            bestOf[b] = 0;
            bestScoreOf[b] = INT64_MAX;
        }
        for (int i = 0; i < v.tiles; ++i)
        {
            const uint16_t* tile = v.bank + (size_t)i * v.tileStride;
            for (int b = 0; b < blocks; ++b)
            {
                const int x0 = chunk + b * tw, cols = RV_imin(tw, width - x0);
                const int64_t bestScore = bestScoreOf[b];
                int64_t score = 0;
                for (int j = 0; j < rows && score < bestScore; ++j)
                {
                    const uint16_t* s = v.source + ((size_t)(y0 + j) * width + x0) * 3;
                    const uint16_t* tr = tile + (size_t)j * tw * 3;
                    int64_t row = 0;
                    for (int k = 0; k < cols * 3; k += kDifferenceRun)
                        row += rowDifference(s + k, tr + k, RV_imin(kDifferenceRun, cols * 3 - k));
                    score += row >> 8;
                }
                if (score < bestScore)
                {
                    bestScoreOf[b] = score;
                    bestOf[b] = i;
                }
            }
        }
        for (int b = 0; b < blocks; ++b)
        {
            const int x0 = chunk + b * tw, cols = RV_imin(tw, width - x0);
            const int best = bestOf[b];
            // Block mean.
            float sum[3] = {0, 0, 0};
            for (int j = 0; j < rows; ++j)
            {
                const uint16_t* s = v.source + ((size_t)(y0 + j) * width + x0) * 3;
                int64_t r[3] = {0, 0, 0};
                for (int k = 0; k < cols; ++k)
                    r[0] += s[3 * k], r[1] += s[3 * k + 1], r[2] += s[3 * k + 2];
                sum[0] += (float)r[0], sum[1] += (float)r[1], sum[2] += (float)r[2];
            }
            const float count = (float)RV_imax(1, rows * cols);
            const int mean[3] = {(int)(sum[0] / count), (int)(sum[1] / count), (int)(sum[2] / count)};
            float m = (float)((mean[0] + mean[1] + mean[2]) / 3) * RV_INV65535;
            if (!(m >= 0.001f))
                m = 0.001f;
            const float invm = 1.0f / m;
            // Painting.
            const uint16_t* tile = v.bank + (size_t)best * v.tileStride;
            for (int j = 0; j < rows; ++j)
            {
                const uint16_t* tr = tile + (size_t)j * tw * 3;
                uint16_t* out = v.target + ((size_t)(y0 + j) * width + x0) * 3;
                for (int k = 0; k < cols; ++k)
                {
                    const float L = (float)(((int)tr[3 * k] + tr[3 * k + 1] + tr[3 * k + 2]) / 3) * RV_INV65535;
                    for (int c = 0; c < 3; ++c)
                    {
                        float val = (float)mean[c] * L * invm;
                        if (val > 65535.0f)
                            val = 65535.0f;
                        out[3 * k + c] = RV_ChannelFrom16(val * t + (float)tr[3 * k + c] * (1.0f - t));
                    }
                }
            }
        }
    }
}

int RV_calcPixelFotoMosaik(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                           RV_Params* params)
{
    MosaicValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_OPSPLIT_STRIPE);
    if (!run.ready())
        return run.result();
    const RV_MosaicGeometry g = RV_FotoMosaikGeometry(width, height, params);
    const size_t stride = RV_SafeSize((size_t)g.tileWidth * 3, (size_t)g.tileHeight);
    const int n = g.cutouts, cutouts = n * n;
    // The cut-outs' tiles on the task pool, each cut-out with the bank
    // places it would have had in turn (20 k..20 k + 19) and a block of its stripe.
    const int stripes = RV_imin(cutouts, RV_BalancedStripeCount(4));
    uint16_t* bank = run.allocate<uint16_t>(RV_SafeSize(stride, kFotoBankTiles));
    uint16_t* blocks = run.allocate<uint16_t>(RV_SafeSize(stride, (size_t)stripes));
    if (!bank || !blocks)
        return RV_ERR_NOMEM;
    std::atomic<bool> failed{false};
    rv_stripes::runStripes(cutouts, stripes, [&](int k0, int k1, int stripe) {
        uint16_t* block = blocks + (size_t)stripe * stride;
        for (int k = k0; k < k1; ++k)
        {
            const int i = k % n, j = k / n;
            if (mosaic_createblock((float)i / (float)n, (float)j / (float)n, (float)(i + 1) / (float)n,
                                   (float)(j + 1) / (float)n, 20 * k, g.tileWidth, g.tileHeight, width, height,
                                   (int)stride, source, block, bank, 1) < 0)
                failed.store(true, std::memory_order_relaxed);
        }
    });
    if (failed.load())
        return RV_ERR_NOMEM;
    const int count = 20 * cutouts;
    v.tileWidth = g.tileWidth;
    v.tileHeight = g.tileHeight;
    v.tileStride = (int)stride;
    v.tiles = count;
    v.toning = params->p[2][0];
    v.bank = bank;
    runBands(run, width, height, g.tileWidth, g.tileHeight);
    const int result = run.finish();
    RV_ReportProgress(1.0f);
    return result;
}

int RV_calcPixelThemeMosaik(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                            RV_Params* params)
{
    MosaicValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_OPSPLIT_STRIPE);
    if (!run.ready())
        return run.result();
    const int slot = 540 + RV_imin(2, RV_imax(0, RV_OpFixed(params->p[0][0] + params->p[0][0] + 0.05f, 1.0f)));
    const uint16_t* texture = static_cast<const uint16_t*>(RV_UI_GetTexturePointer(slot));
    const int TW = RV_UI_GetTextureSizeX(slot), TH = RV_UI_GetTextureSizeY(slot);
    const int cw = TW / 6, ch = TH / 6;
    if (!texture || cw <= 0 || ch <= 0)
        return RV_ERR_NOMEM;
    const float f = (1.0f - params->p[1][0]) * 0.026f + 0.004f;
    const int tw = tileSide((float)width, f), th = tileSide((float)height, f);
    const size_t stride = RV_SafeSize((size_t)tw * 3, (size_t)th);
    uint16_t* bank = run.allocate<uint16_t>(RV_SafeSize(stride, kThemeTiles));
    uint16_t* block = run.allocate<uint16_t>(stride);
    uint16_t* cell = run.allocate<uint16_t>(RV_SafeSize((size_t)cw * 3, (size_t)ch));
    if (!bank || !block || !cell)
        return RV_ERR_NOMEM;
    int count = 0;
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c)
        {
            for (int y = 0; y < ch; ++y)
                std::memcpy(cell + (size_t)y * cw * 3, texture + ((size_t)(r * ch + y) * TW + (size_t)c * cw) * 3,
                            (size_t)cw * 6);
            count = mosaic_createblock(0.0f, 0.0f, 1.0f, 1.0f, count, tw, th, cw, ch, (int)stride, cell, block, bank, 0);
            if (count < 0)
                return RV_ERR_NOMEM;
        }
    v.tileWidth = tw;
    v.tileHeight = th;
    v.tileStride = (int)stride;
    v.tiles = count;
    v.toning = params->p[2][0];
    v.bank = bank;
    runBands(run, width, height, tw, th);
    const int result = run.finish();
    RV_ReportProgress(1.0f);
    return result;
}
