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
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "engine/fusion/RV_hdrmerge.cpp"
#include <hwy/foreach_target.h>  // before highway.h
#include <hwy/highway.h>

#include "engine/fusion/RV_fusion.h"
#include "engine/fusion/RV_mergeslots.h"
#include "engine/fusion/RV_mergerecorded.h"

#include "engine/core/RV_errors.h"
#include "engine/core/RV_memory.h"
#include "engine/core/RV_settings.h"
#include "engine/core/RV_tables.h"
#include "engine/core/RV_vector-inl.h"
#include "engine/core/RV_vector.h"
#include "engine/core/RV_vectorclones.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// The fusion's one-pixel steps that its vector paths finish their rows with.
#ifndef RV_HDRMERGE_SHARED
#define RV_HDRMERGE_SHARED
namespace
{
// One exposure's rows of a chunk for its recorded factors: its weights
// (scaled in place), levels, qualities and colour rows, the
// chunk's shared rows and the sums the factors feed.
struct RV_RecordedRowFactors
{
    int32_t* weight;
    const uint32_t* level;
    const int16_t* quality;
    const uint16_t* colour;
    const int8_t* best;
    const int8_t* top;
    const float* topScale;
    int32_t* keep;
    int32_t* sum;
    int32_t* colourSum;
    uint8_t* plain;
};

// Exposure k's factors on columns x0 .. x1 - 1: the weight the brightest
// unclipped exposure had before them is kept, the weight scaled by the level
// factor and added to the sum, the weight times the colour quality added to
// the colour sum; a pixel whose colour weight differs from its weight no
// longer takes the plain mean's colour.
inline void applyFactors(const RV_RecordedRowFactors& r, int k, int x0, int x1)
{
    for (int x = x0; x < x1; ++x)
    {
        r.keep[x] = r.best[x] == k ? r.weight[x] : r.keep[x];
        const int f = RV_RecordedLevelFactor(r.level, r.quality, r.best, r.top, r.topScale, k, x);
        r.weight[x] = (r.weight[x] * f) >> RV_RECORDED_SHIFT;
        r.sum[x] += r.weight[x];
        const int32_t v = (r.weight[x] * RV_RecordedColourOf(r.colour, r.best, k, x)) >> RV_RECORDED_SHIFT;
        r.colourSum[x] += v;
        r.plain[x] &= (uint8_t)(v == r.weight[x]);
    }
}

// One exposure's weights on the columns x0 .. x1 - 1 of a chunk row: its
// weight map plus twice its ghost term (at least 32), into w and added to
// sum. Returns 0 when every ghost term is 0, else not 0.
inline int32_t ghostWeights(const int16_t* table, const uint16_t* wm, const int16_t* gm, int x0, int x1, int32_t* w,
                            int32_t* sum)
{
    int32_t flag = 0;
    for (int x = x0; x < x1; ++x)
    {
        const int32_t t = table[gm[x]];
        flag |= t;
        int32_t v = (int32_t)wm[x] + 2 * t;
        if (v <= 31)
            v = 32;
        w[x] = v;
        sum[x] += v;
    }
    return flag;
}

// One exposure's shares of the colour mean on the columns x0 .. x1 - 1: its
// weight times its colour quality, times the reciprocal 2^30 / S of the
// colour weight sum, in 15-bit fixed point.
inline void colourShares(const int32_t* w, const uint16_t* colourRow, const int8_t* best, const int32_t* colourSum,
                         int k, int x0, int x1, uint32_t* share)
{
    for (int x = x0; x < x1; ++x)
    {
        const int32_t v = (w[x] * RV_RecordedColourOf(colourRow, best, k, x)) >> RV_RECORDED_SHIFT;
        share[x] = (uint32_t)(((colourSum[x] >> 1) * (v >> 1)) >> 15);
    }
}

// sums[3 x + c] += f[x] * img[3 x + c] for the columns x0 .. x1 - 1 of a
// chunk: one exposure's RGB pixels added to the chunk's sums at its shares.
inline void accumulateShares(const uint32_t* f, const uint16_t* img, uint32_t* sums, int x0, int x1)
{
    for (int x = x0; x < x1; ++x)
    {
        sums[3 * x] += f[x] * img[3 * x];
        sums[3 * x + 1] += f[x] * img[3 * x + 1];
        sums[3 * x + 2] += f[x] * img[3 * x + 2];
    }
}
}  // namespace
#endif

// The fusion's steps a run of columns at a time, each lane one column with
// the integer steps of the one-pixel functions above (and their float steps,
// each rounded on its own, where the recorded levels take them); each
// finishes its columns with the one-pixel function.
HWY_BEFORE_NAMESPACE();
namespace
{
namespace HWY_NAMESPACE
{
using namespace RV_Vector::HWY_NAMESPACE;

// accumulateShares on the interleaved channels: the 3 n values of n pixels
// as three vectors of n values, each share spread over its pixel's three.
void accumulateWide(const uint32_t* f, const uint16_t* img, uint32_t* sums, int count)
{
    const RV_DU du;
    const RV_DI di;
    const int n = (int)hn::Lanes(du);
    // Lane i of part p holds value p n + i of the run, of pixel (p n + i) / 3.
    HWY_ALIGN int32_t pixelOf[3][hn::MaxLanes(di)];
    for (int part = 0; part < 3; ++part)
        for (int i = 0; i < n; ++i)
            pixelOf[part][i] = (part * n + i) / 3;
    const auto spread0 = hn::SetTableIndices(du, pixelOf[0]);
    const auto spread1 = hn::SetTableIndices(du, pixelOf[1]);
    const auto spread2 = hn::SetTableIndices(du, pixelOf[2]);
    int x = 0;
    for (; x + n <= count; x += n)
    {
        const auto share = hn::LoadU(du, f + x);
        uint32_t* s = sums + 3 * (size_t)x;
        const uint16_t* v = img + 3 * (size_t)x;
        hn::StoreU(hn::Add(hn::LoadU(du, s), hn::Mul(hn::TableLookupLanes(share, spread0), RV_LoadU16(du, v))), du,
                   s);
        hn::StoreU(hn::Add(hn::LoadU(du, s + n), hn::Mul(hn::TableLookupLanes(share, spread1), RV_LoadU16(du, v + n))),
                   du, s + n);
        hn::StoreU(hn::Add(hn::LoadU(du, s + 2 * n),
                           hn::Mul(hn::TableLookupLanes(share, spread2), RV_LoadU16(du, v + 2 * n))),
                   du, s + 2 * n);
    }
    accumulateShares(f, img, sums, x, count);
}

// ghostWeights: the table read as the 32-bit word at each entry (the
// table's guard entries cover the last one), cut to the entry's 16 signed
// bits.
int32_t weightsWide(const int16_t* table, const uint16_t* wm, const int16_t* gm, int count, int32_t* w,
                    int32_t* sum)
{
    const RV_DI di;
    const int n = (int)hn::Lanes(di);
    const auto least = hn::Set(di, 32);
    auto flags = hn::Zero(di);
    int x = 0;
    for (; x + n <= count; x += n)
    {
        const auto t = RV_GatherS16(di, table, RV_LoadS16(di, gm + x));
        flags = hn::Or(flags, t);
        const auto v = hn::Max(hn::Add(hn::BitCast(di, RV_LoadU16(di, wm + x)), hn::ShiftLeft<1>(t)), least);
        hn::StoreU(v, di, w + x);
        hn::StoreU(hn::Add(hn::LoadU(di, sum + x), v), di, sum + x);
    }
    const int32_t rest = ghostWeights(table, wm, gm, x, count, w, sum);
    return (hn::AllTrue(di, hn::Eq(flags, hn::Zero(di))) ? 0 : 1) | rest;
}

// colourShares.
void colourSharesWide(const int32_t* w, const uint16_t* colourRow, const int8_t* best, const int32_t* colourSum,
                      int k, int count, uint32_t* share)
{
    const RV_DI di;
    const int n = (int)hn::Lanes(di);
    const auto one = hn::Set(di, RV_RECORDED_ONE), vk = hn::Set(di, k);
    int x = 0;
    for (; x + n <= count; x += n)
    {
        const auto b = RV_LoadS8(di, best + x);
        // RV_RecordedColourOf: full colour for the brightest unclipped
        // exposure and where none is unclipped.
        const auto c = hn::IfThenElse(hn::Or(hn::Lt(b, hn::Zero(di)), hn::Eq(b, vk)), one,
                                      hn::BitCast(di, RV_LoadU16(di, colourRow + x)));
        const auto v = hn::ShiftRight<RV_RECORDED_SHIFT>(hn::Mul(hn::LoadU(di, w + x), c));
        const auto product = hn::Mul(hn::ShiftRight<1>(hn::LoadU(di, colourSum + x)), hn::ShiftRight<1>(v));
        hn::StoreU(hn::ShiftRight<15>(product), di, reinterpret_cast<int32_t*>(share + x));
    }
    colourShares(w, colourRow, best, colourSum, k, x, count, share);
}

// RV_RecordedRamp: the part of the span that value has passed, times step in
// float, cut to a whole number; the full span gives RV_RECORDED_ONE.
hn::Vec<RV_DI> ramp(hn::Vec<RV_DI> value, int start, int span, float step)
{
    const RV_DF df;
    const RV_DI di;
    const auto part = hn::Min(hn::Max(hn::Sub(value, hn::Set(di, start)), hn::Zero(di)), hn::Set(di, span));
    return hn::IfThenElse(hn::Eq(part, hn::Set(di, span)), hn::Set(di, RV_RECORDED_ONE),
                          hn::ConvertTo(di, hn::Mul(hn::ConvertTo(df, part), hn::Set(df, step))));
}

// RV_RecordedLevels: the RGB pixels taken apart into their channels, the
// ramps' products in float as there.
void levelsWide(const RV_RecordedColumns& sums, const uint16_t* row, int count, int k, const RV_RecordedLevelRows& out)
{
    using S = RV_RecordedSteps;
    uint32_t ls[RV_RECORDED_CHUNK], lm[RV_RECORDED_CHUNK];
    RV_RecordedSums(sums, row, count, ls, lm);
    const RV_DI di;
    const RV_DU du;
    const int n = (int)hn::Lanes(di);
    const auto vk = hn::Set(di, k), zero = hn::Zero(di);
    int x = 0;
    for (; x + n <= count; x += n)
    {
        hn::Vec<RV_DI> r, g, b;
        RV_LoadChannels(di, row + 3 * (size_t)x, r, g, b);
        const auto clipped = hn::Gt(hn::Max(hn::Max(r, g), b), hn::Set(di, 0xff00 - 1));  // at least 0xff00
        const auto own = hn::ShiftRight<2>(hn::Add(hn::Add(r, hn::ShiftLeft<1>(g)), b));
        RV_StoreLow16(di, hn::IfThenZeroElse(clipped, ramp(own, S::colourFloor, S::colourGood - S::colourFloor,
                                                            S::colourStep)),
                      out.colour + x);

        const auto signal = hn::LoadU(du, ls + x), level = hn::LoadU(du, lm + x);
        RV_StoreLow16(di, ramp(hn::BitCast(di, signal), S::floorLevel, S::goodLevel - S::floorLevel, S::riseStep),
                      out.quality + x);
        hn::StoreU(level, du, out.level + x);

        const auto best = RV_LoadS8(di, out.best + x), top = RV_LoadS8(di, out.top + x);
        const auto bestSignal = hn::LoadU(du, out.bestSignal + x), topSignal = hn::LoadU(du, out.topSignal + x);
        const auto better = hn::AndNot(clipped, hn::Or(hn::Lt(best, zero), hn::RebindMask(di, hn::Gt(signal, bestSignal))));
        const auto brighter = hn::Or(hn::Lt(top, zero), hn::RebindMask(di, hn::Gt(signal, topSignal)));
        RV_StoreLow8(di, hn::IfThenElse(better, vk, best), out.best + x);
        hn::StoreU(hn::IfThenElse(hn::RebindMask(du, better), signal, bestSignal), du, out.bestSignal + x);
        RV_StoreLow8(di, hn::IfThenElse(brighter, vk, top), out.top + x);
        hn::StoreU(hn::IfThenElse(hn::RebindMask(du, brighter), signal, topSignal), du, out.topSignal + x);
        hn::StoreU(hn::IfThenElse(hn::RebindMask(du, brighter), level, hn::LoadU(du, out.topLevel + x)), du,
                   out.topLevel + x);
    }
    RV_RecordedLevelsAt(ls, lm, row, k, x, count, out);
}

// applyFactors, the same integer steps per lane (the level factor of
// RV_RecordedLevelFactor, its product in float as there).
void applyFactorsWide(const RV_RecordedRowFactors& r, int k, int count)
{
    const RV_DF df;
    const RV_DI di;
    const RV_DU du;
    const int n = (int)hn::Lanes(di);
    const auto one = hn::Set(di, RV_RECORDED_ONE), vk = hn::Set(di, k);
    const auto zero = hn::Zero(di), round = hn::Set(di, 8);
    const auto limit = hn::Set(df, 65536.0f);
    int x = 0;
    for (; x + n <= count; x += n)
    {
        const auto b = RV_LoadS8(di, r.best + x), t = RV_LoadS8(di, r.top + x);
        const auto isBest = hn::Eq(b, vk), none = hn::Lt(b, zero);
        auto w = hn::LoadU(di, r.weight + x);
        hn::StoreU(hn::IfThenElse(isBest, w, hn::LoadU(di, r.keep + x)), di, r.keep + x);

        const auto q = RV_LoadS16(di, r.quality + x);
        const auto scaled = hn::Mul(RV_U32ToFloat(du, hn::LoadU(du, r.level + x)), hn::LoadU(df, r.topScale + x));
        // std::min(scaled, 65536): the limit only where it is less.
        const auto fine = hn::ConvertTo(di, hn::IfThenElse(hn::Lt(limit, scaled), limit, scaled));
        const auto ratio = hn::Min(hn::ShiftRight<4>(hn::Add(fine, round)), one);
        const auto shared = hn::ShiftRight<RV_RECORDED_SHIFT>(hn::Mul(ratio, ratio));
        const auto below = hn::ShiftRight<RV_RECORDED_SHIFT>(hn::Mul(q, shared));
        const auto f = hn::IfThenElse(none, one, hn::IfThenElse(hn::Eq(t, vk), q, below));

        w = hn::ShiftRight<RV_RECORDED_SHIFT>(hn::Mul(w, f));
        hn::StoreU(w, di, r.weight + x);
        hn::StoreU(hn::Add(hn::LoadU(di, r.sum + x), w), di, r.sum + x);
        const auto colour = hn::IfThenElse(hn::Or(isBest, none), one, hn::BitCast(di, RV_LoadU16(di, r.colour + x)));
        const auto v = hn::ShiftRight<RV_RECORDED_SHIFT>(hn::Mul(w, colour));
        hn::StoreU(hn::Add(hn::LoadU(di, r.colourSum + x), v), di, r.colourSum + x);
        RV_StoreLow8(di, hn::IfThenElseZero(hn::Eq(v, w), hn::BitCast(di, RV_LoadU8(di, r.plain + x))), r.plain + x);
    }
    applyFactors(r, k, x, count);
}
}  // namespace HWY_NAMESPACE
}  // namespace
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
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
            // 2^24 / S in double precision, many at a time: where it is not
            // a whole number it lies at least 1 / S from the next one, far
            // more than a double's rounding of a quotient up to 2^24, so
            // cutting it gives the integer quotient exactly.
            for (int x = 0; x < width; ++x)
                col[x] = col[x] ? (uint32_t)(16777216.0 / (double)col[x]) : 0u;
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
HWY_EXPORT(accumulateWide);
HWY_EXPORT(weightsWide);
HWY_EXPORT(colourSharesWide);
HWY_EXPORT(levelsWide);
HWY_EXPORT(applyFactorsWide);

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

// v[x] = 2^30 / v[x], cut to a whole number, for count values that are not
// 0. The quotient is taken in double precision, which the vector units
// divide many at a time: where 2^30 / v is not a whole number it lies at
// least 1 / |v| from the next one, far more than a double's rounding of a
// quotient up to 2^30, so cutting it gives the integer quotient exactly.
inline void reciprocals(int32_t* v, int count)
{
    for (int x = 0; x < count; ++x)
        v[x] = (int32_t)(1073741824.0 / (double)v[x]);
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
    uint32_t share[kChunk];  // one exposure's share of each pixel of the chunk
    int32_t* sum = rows;
    const int16_t* table = RV_mwtemp_table + 32768;
    const bool recorded = RV_UI_GetHDRRecordedWeightsMode() != 0 && n > 1;
    const bool wide = RV_WideLanes();
    auto accumulate = [wide](const uint32_t* f, const uint16_t* img, uint32_t* sums, int count) {
        if (wide)
            HWY_DYNAMIC_DISPATCH(accumulateWide)(f, img, sums, count);
        else
            accumulateShares(f, img, sums, 0, count);
    };
    // The recorded rule (see RV_mergerecorded.h): per slot the running column
    // sums that the levels are read from, carried down the chunk's rows, and
    // per row each slot's signal level and quality, the brightest unclipped
    // slot and its weight before its factor, and the brightest slot of all
    // with 65536 / the level its noise shares are taken against.
    constexpr int R = RV_RECORDED_RADIUS, kSpan = kChunk + 2 * R;
    uint32_t columnSums[4 * RV_HDR_MAX_IMAGES * kSpan];
    auto columnsOf = [&](int k) {
        uint32_t* c = columnSums + (size_t)k * 4 * kSpan;
        return RV_RecordedColumns{c, c + kSpan, c + 2 * kSpan, c + 3 * kSpan};
    };
    uint32_t level[RV_HDR_MAX_IMAGES * kChunk];
    int16_t levelQuality[RV_HDR_MAX_IMAGES * kChunk];
    uint16_t levelColour[RV_HDR_MAX_IMAGES * kChunk];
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
            std::memset(columnSums, 0, sizeof(uint32_t) * 4 * (size_t)n * kSpan);
            for (int k = 0; k < n; ++k)
                for (int j = -R; j <= R; ++j)
                    RV_RecordedColumnStep(imageRow(k, rowStart + j), nullptr, width, x0, count,
                                          columnsOf(k));
        }
        for (int y = rowStart; y < rowEnd; ++y)
        {
            const size_t at = (size_t)y * width + (size_t)x0;
            bool mixed = false;  // a pixel of the chunk takes the colour mean
            // The chunk's pieces of the next row's maps and of the picture
            // rows the next column step adds are fetched ahead: each row of
            // a chunk is a short piece far from the one before, which the
            // processor does not foresee.
            if (y + 1 < rowEnd)
                for (int k = 0; k < n; ++k)
                {
                    RV_PrefetchBytes(slots.weights[k] + at + width, sizeof(uint16_t) * (size_t)count);
                    RV_PrefetchBytes(slots.ghosts[k] + at + width, sizeof(int16_t) * (size_t)count);
                    RV_PrefetchBytes(slots.images[k] + (at + width) * 3, 3 * sizeof(uint16_t) * (size_t)count);
                    if (recorded)
                    {
                        const int lo = std::max(0, x0 - R), hi = std::min(width, x0 + count + R);
                        RV_PrefetchBytes(imageRow(k, y + R + 2) + (size_t)lo * 3,
                                         3 * sizeof(uint16_t) * (size_t)(hi - lo));
                    }
                }
            std::memset(sum, 0, sizeof(int32_t) * count);
            for (int k = 0; k < n; ++k)
            {
                int32_t* w = sum + (size_t)(k + 1) * kChunk;
                const uint16_t* wm = slots.weights[k] + at;
                const int16_t* gm = slots.ghosts[k] + at;
                if (wide)
                    ghostFlag |= HWY_DYNAMIC_DISPATCH(weightsWide)(table, wm, gm, count, w, sum);
                else
                    ghostFlag |= ghostWeights(table, wm, gm, 0, count, w, sum);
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
                {
                    const RV_RecordedLevelRows rows{level + (size_t)k * kChunk,
                                                    levelQuality + (size_t)k * kChunk,
                                                    levelColour + (size_t)k * kChunk,
                                                    best,
                                                    bestSignal,
                                                    top,
                                                    topSignal,
                                                    topLevel};
                    if (wide)
                        HWY_DYNAMIC_DISPATCH(levelsWide)(columnsOf(k), slots.images[k] + at * 3, count, k, rows);
                    else
                        RV_RecordedLevels(columnsOf(k), slots.images[k] + at * 3, count, k, rows);
                }
                for (int x = 0; x < count; ++x)
                {
                    const float reference = RV_RecordedReferenceLevel(level, n, kChunk, top, topLevel, x);
                    topScale[x] = reference > 0.0f ? 65536.0f / reference : 0.0f;
                }
                std::memset(sum, 0, sizeof(int32_t) * count);
                std::memset(colourSum, 0, sizeof(int32_t) * count);
                std::memset(plain, 1, count);
                for (int k = 0; k < n; ++k)
                {
                    RV_RecordedRowFactors factors{sum + (size_t)(k + 1) * kChunk,
                                                  level + (size_t)k * kChunk,
                                                  levelQuality + (size_t)k * kChunk,
                                                  levelColour + (size_t)k * kChunk,
                                                  best, top, topScale, keep, sum, colourSum, plain};
                    if (wide)
                        HWY_DYNAMIC_DISPATCH(applyFactorsWide)(factors, k, count);
                    else
                        applyFactors(factors, k, 0, count);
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
                                              columnsOf(k));
            }
            if (mixed)
            {
                for (int x = 0; x < count; ++x)
                    colourSum[x] = std::max(colourSum[x], 1);
                reciprocals(colourSum, count);
                std::memset(colour, 0, sizeof(uint32_t) * 3 * count);
                for (int k = 0; k < n; ++k)
                {
                    const int32_t* w = sum + (size_t)(k + 1) * kChunk;
                    const uint16_t* img = slots.images[k] + at * 3;
                    const uint16_t* colourRow = levelColour + (size_t)k * kChunk;
                    if (wide)
                        HWY_DYNAMIC_DISPATCH(colourSharesWide)(w, colourRow, best, colourSum, k, count, share);
                    else
                        colourShares(w, colourRow, best, colourSum, k, 0, count, share);
                    accumulate(share, img, colour, count);
                }
            }
            // The weight sum becomes a reciprocal 2^30 / S once per pixel;
            // each slot's share is then (w / S) * 8192 in 15-bit fixed point.
            reciprocals(sum, count);
            std::memset(a, 0, sizeof(uint32_t) * 3 * count);
            for (int k = 0; k < n; ++k)
            {
                const int32_t* w = sum + (size_t)(k + 1) * kChunk;
                for (int x = 0; x < count; ++x)
                    share[x] = (uint32_t)(((sum[x] >> 1) * (w[x] >> 1)) >> 15);
                accumulate(share, slots.images[k] + at * 3, a, count);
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
#endif  // HWY_ONCE
