// The 16-bit HDR merge and its companions, all row-range functions over one
// merge record: the series merge runs each of them on horizontal bands of
// rows as jobs of its job threads, so each call touches only the rows
// [rowStart, rowEnd) of what it writes and keeps its working rows to itself.
//
//   RV_UI_normalizeWeightmaps  rescale the weight maps of a band so that they
//                              compare pixel by pixel (sum to 65536, or winner
//                              takes all)
//   RV_UI_calcHDRfusion        weighted mean of the exposures, integer only;
//                              with the recorded rule the weights follow
//                              the frames that record each neighbourhood
//                              best, and the colour of the dark pixels
//                              comes from the frames that record it
//   RV_UI_calcHDRLuminanceMap  false-colour map of the mean brightness
//   RV_UI_calcDepthMapFusion   index of the exposure that would win the merge
//   RV_calcHDRSigmoidCoefficients  the compression curve of the merge dock
//
// The row-range functions return RV_OK (also for an empty band),
// RV_ERR_NOBUFFER without a record, its output or any exposure, and
// RV_ERR_NOMEM when their working rows cannot be had; a band that fails is
// left as it was. The fusion needs no heap memory, so once its inputs are
// there it cannot fail half-way through the image.
#include "engine/fusion/RV_fusion.h"
#include "engine/fusion/RV_mergeslots.h"
#include "engine/fusion/RV_mergerecorded.h"

#include "engine/core/RV_errors.h"
#include "engine/core/RV_memory.h"
#include "engine/core/RV_settings.h"
#include "engine/core/RV_tables.h"
#include "engine/core/RV_vectorclones.h"

#include <algorithm>
#include <cmath>
#include <cstring>

RV_VECTOR_CLONES int RV_UI_normalizeWeightmaps(RV_HDR_DATA* data, int rowStart, int rowEnd, unsigned int firstSlot)
{
    if (!data)
        return RV_ERR_NOBUFFER;
    if (!RV_ClipMergeRows(data, rowStart, rowEnd))
        return RV_OK;
    uint16_t* maps[RV_HDR_MAX_IMAGES];
    int n = 0;
    for (int k = 0; k < RV_HDR_MAX_IMAGES; ++k)
        if (data->weights[k])
            maps[n++] = data->weights[k];
    // A single map has nothing to be compared with.
    if (n < 2)
        return RV_OK;

    const int width = data->width;
    const int mode = RV_UI_GetHDRNormalizeMode();
    RV_ScopedArray<uint32_t> column(width);
    if (!column)
        return RV_ERR_NOMEM;
    uint32_t* col = column.get();

    if (mode == 0)
    {
        // Sum to 65536: each weight becomes w * (2^24 / S) >> 8, saturated.
        for (int y = rowStart; y < rowEnd; ++y)
        {
            const size_t row = (size_t)y * width;
            std::memset(col, 0, sizeof(uint32_t) * width);
            for (int k = 0; k < n; ++k)
            {
                const uint16_t* w = maps[k] + row;
                for (int x = 0; x < width; ++x)
                    col[x] += w[x];
            }
            for (int x = 0; x < width; ++x)
                col[x] = col[x] ? 16777216u / col[x] : 0u;
            for (int k = 0; k < n; ++k)
            {
                uint16_t* w = maps[k] + row;
                for (int x = 0; x < width; ++x)
                {
                    const uint32_t v = ((uint32_t)w[x] * col[x]) >> 8;
                    w[x] = (uint16_t)std::min<uint32_t>(v, 65535u);
                }
            }
        }
        return RV_OK;
    }

    // Winner takes all. The special slot wins whenever it holds the maximum;
    // the others only with a weight of at least 255.
    const int special = firstSlot ? 0 : n - 1;
    for (int y = rowStart; y < rowEnd; ++y)
    {
        const size_t row = (size_t)y * width;
        std::memset(col, 0, sizeof(uint32_t) * width);
        for (int k = 0; k < n; ++k)
        {
            const uint16_t* w = maps[k] + row;
            for (int x = 0; x < width; ++x)
                col[x] = std::max<uint32_t>(col[x], w[x]);
        }
        for (int k = 0; k < n; ++k)
        {
            uint16_t* w = maps[k] + row;
            const uint32_t least = k == special ? 0u : 255u;
            for (int x = 0; x < width; ++x)
                w[x] = (w[x] == col[x] && w[x] >= least) ? 65535 : 0;
        }
    }
    return RV_OK;
}

namespace
{
// The pixel `out` (the plain mean) takes the colour of the colour mean
// (accumulated as the plain mean is, in 2^-13 steps) at its own luminance
// (0.299, 0.587, 0.114 in 1/65536); black colour keeps the plain mean.
inline void colourAtLuminance(const uint32_t* colourSum, uint16_t* out)
{
    uint32_t c[3];
    for (int i = 0; i < 3; ++i)
        c[i] = std::min<uint32_t>(colourSum[i] >> 13, 65535u);
    const uint64_t target = 19595ull * out[0] + 38470ull * out[1] + 7471ull * out[2];
    const uint64_t own = 19595ull * c[0] + 38470ull * c[1] + 7471ull * c[2];
    if (own == 0)
        return;
    // The scale in 1/65536, at most 65536 times, so that c * scale fits.
    const uint64_t scale = std::min<uint64_t>(((target << 16) + own / 2) / own, 1ull << 32);
    for (int i = 0; i < 3; ++i)
        out[i] = (uint16_t)std::min<uint64_t>((c[i] * scale + 32768u) >> 16, 65535u);
}
}  // namespace

RV_VECTOR_CLONES int RV_UI_calcHDRfusion(RV_HDR_DATA* data, int rowStart, int rowEnd)
{
    if (!data || !data->output)
        return RV_ERR_NOBUFFER;
    if (!RV_ClipMergeRows(data, rowStart, rowEnd))
        return RV_OK;
    RV_MergeSlots slots;
    const int n = RV_CollectMergeSlots(data, slots);
    if (n < 1)
        return RV_ERR_NOBUFFER;

    const int width = data->width, height = data->height;
    // The band is merged in chunks of kChunk columns, each chunk from its
    // first row to its last, with working rows on the stack: one sum row, one
    // weight row per slot and the three accumulators. Every pixel is computed
    // on its own (the recording levels read the pictures around it, not the
    // chunk or the band), so the chunking does not change the result.
    constexpr int kChunk = RV_RECORDED_CHUNK;
    int32_t rows[(RV_HDR_MAX_IMAGES + 1) * kChunk];
    uint32_t a[3 * kChunk];
    int32_t* sum = rows;
    const int16_t* table = RV_mwtemp_table + 32768;
    const bool recorded = RV_UI_GetHDRRecordedWeightsMode() != 0 && n > 1;
    const RV_RecordedTable& quality = RV_RecordedQuality();
    // The recorded rule (see RV_mergerecorded.h): per slot the running column
    // sums that the levels are read from, carried down the chunk's rows, and
    // per row each slot's signal level, quality and nearness to its
    // clipping point with their sum, the brightest unclipped slot and its
    // weight before its factor, and the brightest slot of all with 65536 /
    // its level.
    constexpr int R = RV_RECORDED_RADIUS, kSpan = kChunk + 2 * R;
    uint32_t columnSignal[RV_HDR_MAX_IMAGES * kSpan];
    uint32_t columnLargest[RV_HDR_MAX_IMAGES * kSpan];
    uint32_t level[RV_HDR_MAX_IMAGES * kChunk];
    int16_t levelQuality[RV_HDR_MAX_IMAGES * kChunk];
    uint16_t levelClip[RV_HDR_MAX_IMAGES * kChunk];
    int32_t clipSum[kChunk];
    int8_t best[kChunk];
    uint32_t bestSignal[kChunk];
    int8_t top[kChunk];
    uint32_t topSignal[kChunk];
    uint32_t topLevel[kChunk];
    float topScale[kChunk];
    int32_t keep[kChunk];
    // The colour mean of the recorded rule: its weight sum, its accumulators,
    // and per pixel whether its weights are those of the plain mean (then the
    // two are the same).
    int32_t colourSum[kChunk];
    uint32_t colour[3 * kChunk];
    uint8_t plain[kChunk];
    auto imageRow = [&](int k, int y) { return slots.images[k] + (size_t)std::clamp(y, 0, height - 1) * width * 3; };

    int ghostFlag = 0;
    for (int x0 = 0; x0 < width; x0 += kChunk)
    {
        const int count = std::min(kChunk, width - x0);
        if (recorded)
        {
            // The column sums over the rows about the band's first row.
            std::memset(columnSignal, 0, sizeof(uint32_t) * (size_t)n * kSpan);
            std::memset(columnLargest, 0, sizeof(uint32_t) * (size_t)n * kSpan);
            for (int k = 0; k < n; ++k)
                for (int j = -R; j <= R; ++j)
                    RV_RecordedColumnStep(imageRow(k, rowStart + j), nullptr, width, x0, count,
                                          columnSignal + (size_t)k * kSpan, columnLargest + (size_t)k * kSpan);
        }
        for (int y = rowStart; y < rowEnd; ++y)
        {
            const size_t at = (size_t)y * width + (size_t)x0;
            bool mixed = false;  // a pixel of the chunk takes the colour mean
            std::memset(sum, 0, sizeof(int32_t) * count);
            for (int k = 0; k < n; ++k)
            {
                int32_t* w = sum + (size_t)(k + 1) * kChunk;
                const uint16_t* wm = slots.weights[k] + at;
                const int16_t* gm = slots.ghosts[k] + at;
                for (int x = 0; x < count; ++x)
                {
                    const int32_t t = table[gm[x]];
                    ghostFlag |= t;
                    int32_t v = (int32_t)wm[x] + 2 * t;
                    if (v <= 31)
                        v = 32;
                    w[x] = v;
                    sum[x] += v;
                }
            }
            if (recorded)
            {
                // Weight moves off the pixels an exposure does not record;
                // where no exposure keeps any, the brightest unclipped one
                // keeps its weight (at least 32), so the sum stays positive.
                for (int x = 0; x < count; ++x)
                {
                    best[x] = -1;
                    bestSignal[x] = 0;
                    top[x] = -1;
                    topSignal[x] = 0;
                    topLevel[x] = 0;
                    keep[x] = 0;
                }
                for (int k = 0; k < n; ++k)
                    RV_RecordedLevels(columnSignal + (size_t)k * kSpan, columnLargest + (size_t)k * kSpan,
                                      slots.images[k] + at * 3, count, k, level + (size_t)k * kChunk,
                                      levelQuality + (size_t)k * kChunk, levelClip + (size_t)k * kChunk, best,
                                      bestSignal, top, topSignal, topLevel);
                for (int x = 0; x < count; ++x)
                    topScale[x] = topLevel[x] > 0 ? 65536.0f / (float)topLevel[x] : 0.0f;
                std::memset(clipSum, 0, sizeof(int32_t) * count);
                for (int k = 0; k < n; ++k)
                    for (int x = 0; x < count; ++x)
                        clipSum[x] += levelClip[(size_t)k * kChunk + x];
                std::memset(sum, 0, sizeof(int32_t) * count);
                std::memset(colourSum, 0, sizeof(int32_t) * count);
                std::memset(plain, 1, count);
                for (int k = 0; k < n; ++k)
                {
                    int32_t* w = sum + (size_t)(k + 1) * kChunk;
                    const uint32_t* l = level + (size_t)k * kChunk;
                    const int16_t* q = levelQuality + (size_t)k * kChunk;
                    const uint16_t* img = slots.images[k] + at * 3;
                    for (int x = 0; x < count; ++x)
                    {
                        keep[x] = best[x] == k ? w[x] : keep[x];
                        const int f = RV_RecordedLevelFactor(quality, l, q, levelClip + (size_t)k * kChunk,
                                                             clipSum, best, top, topScale, k, x);
                        w[x] = (w[x] * f) >> 8;
                        sum[x] += w[x];
                        const int32_t v = (w[x] * RV_RecordedColourFactor(quality, best, img + 3 * x, k, x)) >> 8;
                        colourSum[x] += v;
                        plain[x] &= (uint8_t)(v == w[x]);
                    }
                }
                for (int x = 0; x < count; ++x)
                    if (sum[x] == 0)
                    {
                        // Every factor is 0 only where an unclipped exposure
                        // exists (best >= 0); its colour factor is 1.
                        sum[(size_t)(best[x] + 1) * kChunk + x] = keep[x];
                        sum[x] = keep[x];
                        colourSum[x] += keep[x];
                    }
                for (int x = 0; x < count; ++x)
                {
                    // No colour where only frames too dark for one keep
                    // weight: the pixel keeps the colour of its mean.
                    plain[x] = (uint8_t)(plain[x] | (colourSum[x] == 0));
                    mixed = mixed || !plain[x];
                }
                // On to the next row: its lowest row enters the sums, the
                // highest of this one leaves them.
                if (y + 1 < rowEnd)
                    for (int k = 0; k < n; ++k)
                        RV_RecordedColumnStep(imageRow(k, y + R + 1), imageRow(k, y - R), width, x0, count,
                                              columnSignal + (size_t)k * kSpan, columnLargest + (size_t)k * kSpan);
            }
            if (mixed)
            {
                for (int x = 0; x < count; ++x)
                    colourSum[x] = 1073741824 / std::max(colourSum[x], 1);
                std::memset(colour, 0, sizeof(uint32_t) * 3 * count);
                for (int k = 0; k < n; ++k)
                {
                    const int32_t* w = sum + (size_t)(k + 1) * kChunk;
                    const uint16_t* img = slots.images[k] + at * 3;
                    for (int x = 0; x < count; ++x)
                    {
                        const int c = RV_RecordedColourFactor(quality, best, img + 3 * x, k, x);
                        const int32_t v = (w[x] * c) >> 8;
                        const uint32_t f = (uint32_t)(((colourSum[x] >> 1) * (v >> 1)) >> 15);
                        colour[3 * x] += f * img[3 * x];
                        colour[3 * x + 1] += f * img[3 * x + 1];
                        colour[3 * x + 2] += f * img[3 * x + 2];
                    }
                }
            }
            // The weight sum becomes a reciprocal 2^30 / S once per pixel;
            // each slot's share is then (w / S) * 8192 in 15-bit fixed point.
            for (int x = 0; x < count; ++x)
                sum[x] = 1073741824 / sum[x];
            std::memset(a, 0, sizeof(uint32_t) * 3 * count);
            for (int k = 0; k < n; ++k)
            {
                const int32_t* w = sum + (size_t)(k + 1) * kChunk;
                const uint16_t* img = slots.images[k] + at * 3;
                for (int x = 0; x < count; ++x)
                {
                    const uint32_t f = (uint32_t)(((sum[x] >> 1) * (w[x] >> 1)) >> 15);
                    a[3 * x] += f * img[3 * x];
                    a[3 * x + 1] += f * img[3 * x + 1];
                    a[3 * x + 2] += f * img[3 * x + 2];
                }
            }
            uint16_t* out = data->output + at * 3;
            for (int i = 0; i < 3 * count; ++i)
                out[i] = (uint16_t)std::min<uint32_t>(a[i] >> 13, 65535u);
            if (mixed)
                for (int x = 0; x < count; ++x)
                    if (!plain[x])
                        colourAtLuminance(colour + 3 * x, out + 3 * x);
        }
    }
    if (ghostFlag)
        RV_UI_SetIsHDRLuminanceBalanceNeeded(1);
    return RV_OK;
}

int RV_UI_calcHDRLuminanceMap(RV_HDR_DATA* data, int rowStart, int rowEnd)
{
    if (!data || !data->output)
        return RV_ERR_NOBUFFER;
    if (!RV_ClipMergeRows(data, rowStart, rowEnd))
        return RV_OK;
    const uint16_t* images[RV_HDR_MAX_IMAGES];
    int n = 0;
    for (int k = 0; k < RV_HDR_MAX_IMAGES; ++k)
        if (data->images[k])
            images[n++] = data->images[k];
    if (n < 1)
        return RV_ERR_NOBUFFER;

    // Magenta, blue, cyan, green, yellow, red.
    static const float points[6][3] = {{1, 0, 1}, {0, 0, 1}, {0, 1, 1}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
    uint16_t ramp[256][3];
    for (int i = 0; i < 256; ++i)
    {
        const float x = (float)i * 0.00390625f * 5.0f;
        const int k = (int)std::floor(x);
        const float f = x - (float)k;
        for (int c = 0; c < 3; ++c)
            ramp[i][c] = (uint16_t)(int)(((1.0f - f) * points[k][c] + f * points[k + 1][c]) * 65535.0f);
    }

    const int d = 65536 / n;
    const int width = data->width;
    for (int y = rowStart; y < rowEnd; ++y)
    {
        const size_t row = (size_t)y * width * 3;
        uint16_t* out = data->output + row;
        for (int x = 0; x < width; ++x)
        {
            int t = 0;
            for (int k = 0; k < n; ++k)
            {
                const uint16_t* p = images[k] + row + 3 * x;
                t += p[0] + p[1] + p[2];
            }
            const int i = std::clamp((((t / 3) >> 8) * d) >> 16, 0, 255);
            out[3 * x] = ramp[i][0];
            out[3 * x + 1] = ramp[i][1];
            out[3 * x + 2] = ramp[i][2];
        }
    }
    return RV_OK;
}

int RV_UI_calcDepthMapFusion(RV_HDR_DATA* data, int rowStart, int rowEnd, unsigned int invert)
{
    // The depth map is written, so it must exist as well as the output.
    if (!data || !data->output || !data->depth)
        return RV_ERR_NOBUFFER;
    if (!RV_ClipMergeRows(data, rowStart, rowEnd))
        return RV_OK;
    RV_MergeSlots slots;
    const int n = RV_CollectMergeSlots(data, slots);
    if (n < 1)
        return RV_ERR_NOBUFFER;
    const int width = data->width;
    RV_ScopedArray<int32_t> best(width);
    RV_ScopedArray<int32_t> winner(width);
    if (!best || !winner)
        return RV_ERR_NOMEM;

    const float factor = n > 1 ? 65535.0f / (float)(n - 1) : 65535.0f;
    for (int y = rowStart; y < rowEnd; ++y)
    {
        const size_t row = (size_t)y * width;
        {
            const uint16_t* w = slots.weights[n - 1] + row;
            const int16_t* g = slots.ghosts[n - 1] + row;
            for (int x = 0; x < width; ++x)
            {
                best[x] = 2 * g[x] + w[x];
                winner[x] = n - 1;
            }
        }
        for (int k = n - 2; k >= 0; --k)
        {
            const uint16_t* w = slots.weights[k] + row;
            const int16_t* g = slots.ghosts[k] + row;
            for (int x = 0; x < width; ++x)
            {
                const int32_t score = 2 * g[x] + w[x];
                if (score >= best[x])
                {
                    best[x] = score;
                    winner[x] = k;
                }
            }
        }
        uint16_t* out = data->depth + row;
        for (int x = 0; x < width; ++x)
        {
            const int value = (int)((float)(n - 1 - winner[x]) * factor);
            out[x] = (uint16_t)(invert ? 65535 - value : value);
        }
    }
    return RV_OK;
}

void RV_calcHDRSigmoidCoefficients(float* a, float* b, float* c0, float* c1, float contrast)
{
    const float av = 0.1f + 2.0f * std::fabs(contrast - 0.5f) * 0.7f;
    const float bv = 1.732f - 1.722f * contrast;
    if (a)
        *a = av;
    if (b)
        *b = bv;
    if (c0)
        *c0 = 1.0f / (bv * std::exp(5.0f * av) + 1.0f);
    if (c1)
        *c1 = 1.0f / (bv * std::exp(-5.0f * av) + 1.0f);
}
