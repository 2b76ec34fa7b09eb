// Ghost detection: things that moved between the exposures of a series.
//
// Each exposure is compared with the reference exposure through three-class
// ghost bitmaps (0 dark, 1 bright, 2 uncertain), block by block at
// decreasing block sizes; where too large a share of a block's pixels
// disagree, negative values are painted into the exposure's ghost maps so
// that the merge gives it less weight there (RV_CalcDeGhost). The series'
// automatic de-ghosting takes whole moving objects from one exposure instead
// (RV_DeGhostRegions, RV_deghostregions.cpp): the bitmaps' classes flip with
// noise, so the block detection paints over every flat area of a still scene.
//
// After the merge the luminance balance pulls merged pixels toward the
// reference image's brightness where the ghost maps removed weight, never
// beyond the pixels whose maps do; where the moving regions marked
// exposures, it gives the pixels the tone the merge has around them, and,
// given the merge without the marks, blends the regions into it at their
// outlines (RV_CalcDeGhostLuminanceBalance). RV_RegionMarksLeftOut lets a merge leave
// the regions' marks out.
#include "engine/fusion/RV_fusion.h"
#include "engine/fusion/RV_ghoststrength.h"
#include "engine/fusion/RV_levelmaps.h"
#include "engine/fusion/RV_mergeslots.h"
#include "engine/fusion/RV_regionmasks.h"

#include "engine/core/RV_errors.h"
#include "engine/core/RV_memory.h"
#include "engine/core/RV_records.h"
#include "engine/core/RV_runlock.h"
#include "engine/core/RV_stripes.h"
#include "engine/core/RV_settings.h"
#include "engine/core/RV_blur.h"
#include "engine/core/RV_tables.h"
#include "engine/render/RV_brushes.h"
#include "engine/core/RV_diagnostics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

namespace
{
enum
{
    kDark = 0,
    kBright = 1,
    kUncertain = 2,
    kLumBins = 16384
};

// Luminance index 0..16383 of an RGB16 pixel.
inline int luminanceIndex(const uint16_t* p, int wr, int wg, int wb)
{
    const int64_t i = ((int64_t)p[0] * wr + (int64_t)p[1] * wg + (int64_t)p[2] * wb) >> 16;
    return (int)std::clamp<int64_t>(i, 0, kLumBins - 1);
}

// ---- ghost strength ---------------------------------------------------------

struct StrengthValues
{
    const int16_t* const* ghosts;
    int count;
    int width;
    int16_t* map;
};

void RV_task_CalcDeGhostSumManualWeights(TaskFuncParams t)
{
    const StrengthValues& v = *static_cast<const StrengthValues*>(t.values);
    const int16_t* table = RV_mwtemp_table + 32768;
    for (int y = t.ystart; y < t.yend; ++y)
    {
        const size_t row = (size_t)y * v.width;
        int16_t* out = v.map + row;
        for (int x = 0; x < v.width; ++x)
        {
            int positive = 0;
            int negative = 0;
            bool marked = false;
            for (int k = 0; k < v.count; ++k)
            {
                const int16_t value = v.ghosts[k][row + x];
                marked = marked || value == RV_GHOST_REGION_MARK;
                const int g = table[value];
                if (g >= 0)
                    positive = std::max(positive, g);
                else
                    negative += (-g) >> 1;
            }
            // The moving regions' marks are balanced by tone instead.
            out[x] = marked ? (int16_t)0 : (int16_t)std::max(0, std::min(negative, 32767) - positive);
        }
    }
}

// ---- local ghost bitmap -----------------------------------------------------

// The 8-bit measure of the local ghost bitmap for a method.
inline int localMeasure(const uint16_t* p, int method, int wr, int wg, int wb)
{
    switch (method)
    {
    case 1:
        return (p[0] + 2 * p[1] + p[2]) >> 10;
    case 2:
        return std::max(p[0], std::max(p[1], p[2])) >> 8;
    case 3:
        return (std::max(p[0], std::max(p[1], p[2])) - std::min(p[0], std::min(p[1], p[2]))) >> 8;
    default:
        return std::min(255, luminanceIndex(p, wr, wg, wb) >> 6);
    }
}

int localRadius(int method)
{
    switch (method)
    {
    case 0:
        return 4;
    case 1:
        return 6;
    case 2:
        return 5;
    case 3:
        return 4;
    default:
        return 0;
    }
}

// ---- luminance balance ------------------------------------------------------

// Whether a pixel's ghost maps hold a moving region's mark.
inline bool regionMarked(const RV_MergeSlots& slots, size_t i)
{
    for (int k = 0; k < slots.n; ++k)
        if (slots.ghosts[k][i] == RV_GHOST_REGION_MARK)
            return true;
    return false;
}

// The mean of a pixel's three channels.
inline float channelMean(const uint16_t* p)
{
    return (float)(p[0] + p[1] + p[2]) * (1.0f / 3.0f);
}

// The pixels no ghost map touches (there the output is the plain merge),
// on a grid of at most about a million of them.
std::vector<size_t> untouchedPixels(const RV_MergeSlots& slots, int width, int height)
{
    const int step = std::max(1, (int)std::sqrt((double)width * (double)height / 1.0e6));
    std::vector<size_t> untouched;
    for (int y = 0; y < height; y += step)
        for (int x = 0; x < width; x += step)
        {
            const size_t i = (size_t)y * width + x;
            bool touched = false;
            for (int j = 0; j < slots.n && !touched; ++j)
                touched = slots.ghosts[j][i] != 0;
            if (!touched)
                untouched.push_back(i);
        }
    return untouched;
}

// The tone the merge gives an exposure: the level map from the exposure's
// channel mean to the merged output's over the untouched pixels. Not usable
// when too few are left.
RV_LevelMap mergeTone(const uint16_t* image, const uint16_t* output, const std::vector<size_t>& untouched)
{
    RV_LevelMap map;
    if (untouched.size() < RV_LEVEL_PIXELS)
        return map;
    std::vector<uint32_t> counts(RV_LEVELS, 0);
    RV_LevelHistograms values(RV_LEVELS, RV_LEVEL_STEP);
    for (const size_t i : untouched)
    {
        const int b = RV_LevelOf(channelMean(image + 3 * i));
        ++counts[(size_t)b];
        values.Add(b, channelMean(output + 3 * i));
    }
    const std::vector<int> radius = RV_LevelPoolRadii(counts);
    for (int b = 0; b < RV_LEVELS; ++b)
        map.median[(size_t)b] = values.Quantile(b, radius[(size_t)b], 0.5);
    map.usable = true;
    return map;
}

// The gain of each marked pixel, which gives the exposures the marks leave
// there the tone the merge has around them. The marked pixel is made of
// those exposures alone (`composed`): the fusion keeps every exposure a
// little weight and moves weight onto the exposures that record a level
// best, so where the region's own exposure is dark or clipped the fused
// value would bring back the exposures the marks leave out, as faint copies
// of what they show. The merge's tone is estimated as
// the mix of the exposures' levels, each read through its tone map, mixed by
// their weights in the merge times how well each is exposed and how well its
// level can be read, over the exposures the marks leave. A tone map holds for
// the whole picture, and the merge's tone drifts from it across the picture
// by a few per cent (light fall-off, the weights): the estimate is therefore
// calibrated on the untouched pixels about the marks, on a grid of cells, by
// the ratio of the merge there to the same estimate over all exposures.
// Levels are means over the pixels of the pixel's 5 x 5 neighbourhood whose
// marks leave out the same exposures and whose level is near its own, so the
// gain follows the level and leaves the pixel's own detail and noise as they
// are.
//
// In the toe and the shoulder of its tone curve an exposure gives many
// scenes one level, which its tone map reads as their most common scene: a
// level there tells nothing of the tone. So an exposure counts by how well
// its level can be read, which falls smoothly to 0 in the toe and towards
// the clipping (smoothly, so that no level draws an edge through a region),
// and where none of the exposures the marks leave can be read, their tone
// maps' reading of those levels is all there is to go by: the pixel takes
// it as far as nothing can be read (the estimate's confidence, the best
// readability among those exposures). (The merge without the marks would
// give the right tone there but bring back what the marks leave out: a dark
// coat the region's exposure records in its toe would come out as a faint
// copy of the background.)
constexpr int kGainParts = 1024;                  // the marked pixels are shared out in this many parts
constexpr double kNearLevel = 0.1;                // the levels about a pixel's that share its gain: a tenth of it
constexpr double kNearFloor = 2.0 * 257.0;        // and 2 codes
constexpr double kToeLow = 0.05 * 65535.0;        // the toe: the mean level from unreadable to readable
constexpr double kToeHigh = 0.11 * 65535.0;
constexpr double kShoulderLow = 0.92 * 65535.0;   // the shoulder: the brightest channel from readable to clipped
constexpr double kShoulderHigh = 0.97 * 65535.0;

struct ToneGainValues
{
    int width, height;
    const RV_MergeSlots* slots;
    const RV_LevelMap* tones;  // per slot; an unusable one keeps the exposure's own
    const uint16_t* output;
    const size_t* marked;      // the marked pixels, `count` of them, ascending
    size_t count;
    uint16_t* composed;        // per marked pixel the exposures the marks leave, mixed (three channels each)
    int cell, cellsX, cellsY;  // the calibration grid
    const uint8_t* near;       // per cell: whether a mark lies in it or next to it
    double* merged;            // per cell: the merge's sum over its untouched pixels
    double* estimated;         // per cell: the estimate's sum over the same pixels
    float* gain;               // per marked pixel the estimate's gain; 1 where nothing is left to take the tone from
    float* guessGain;          // per marked pixel the gain to the tone maps' reading of levels that cannot be read
    float* confidence;         // per marked pixel how far the estimate can be read, 0..1
};

// Which exposures a pixel's marks leave out, one bit each.
inline uint32_t markedSet(const RV_MergeSlots& slots, size_t i)
{
    uint32_t set = 0;
    for (int k = 0; k < slots.n; ++k)
        if (slots.ghosts[k][i] == RV_GHOST_REGION_MARK)
            set |= 1u << k;
    return set;
}

inline double smoothStep(double t)
{
    t = std::clamp(t, 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

// How well a level can be read: from the mean level and the mean of the
// brightest channel.
inline double readability(double level, double peak)
{
    return smoothStep((level - kToeLow) / (kToeHigh - kToeLow)) *
           smoothStep((kShoulderHigh - peak) / (kShoulderHigh - kShoulderLow));
}

struct ToneEstimate
{
    double tone = 0.0;        // 0 when none can be read
    double confidence = 0.0;  // the best readability among the exposures mixed
};

// The estimated merge tone at pixel i from the exposures' levels over the
// pixels of the box [x0, x1] x [y0, y1] that `use` holds, over the exposures
// the marks leave or over all; by how well each level can be read, or (a
// guess) as if every level could.
ToneEstimate estimatedTone(const ToneGainValues& v, size_t i, int x0, int x1, int y0, int y1, bool all,
                           const uint8_t* use = nullptr, bool guess = false)
{
    const RV_MergeSlots& slots = *v.slots;
    const int16_t* table = RV_mwtemp_table + 32768;
    double cells = 0.0;
    for (int yy = y0; yy <= y1; ++yy)
        for (int xx = x0; xx <= x1; ++xx)
            cells += !use || use[(yy - y0) * (x1 - x0 + 1) + (xx - x0)] ? 1.0 : 0.0;
    ToneEstimate estimate;
    double sum = 0.0, weights = 0.0;
    for (int k = 0; k < slots.n; ++k)
    {
        const int16_t g = slots.ghosts[k][i];
        if (g == RV_GHOST_REGION_MARK && !all)
            continue;
        double level = 0.0, peak = 0.0;
        for (int yy = y0; yy <= y1; ++yy)
            for (int xx = x0; xx <= x1; ++xx)
                if (!use || use[(yy - y0) * (x1 - x0 + 1) + (xx - x0)])
                {
                    const uint16_t* p = slots.images[k] + ((size_t)yy * v.width + xx) * 3;
                    level += channelMean(p);
                    peak += std::max(p[0], std::max(p[1], p[2]));
                }
        level /= cells;
        peak /= cells;
        const double readable = guess ? 1.0 : readability(level, peak);
        const double w = std::max(32, (int)slots.weights[k][i] + 2 * (g == RV_GHOST_REGION_MARK ? 0 : table[g])) *
                         std::max(0.0, 1.0 - std::fabs(level * (2.0 / 65535.0) - 1.0)) * readable;
        if (w <= 0.0)
            continue;
        const double tone = v.tones[k].usable ? v.tones[k].At((float)level) : level;
        sum += w * tone;
        weights += w;
        estimate.confidence = std::max(estimate.confidence, readable);
    }
    if (weights > 0.0)
        estimate.tone = sum / weights;
    else
        estimate.confidence = 0.0;
    return estimate;
}

// The calibration sums of the cells in the cell rows [ystart, yend) near a
// mark: over their untouched pixels, the merge and its estimate over all
// exposures.
void RV_task_CalcDeGhostToneCalibration(TaskFuncParams t)
{
    const ToneGainValues& v = *static_cast<const ToneGainValues*>(t.values);
    const RV_MergeSlots& slots = *v.slots;
    for (int cy = t.ystart; cy < t.yend; ++cy)
        for (int cx = 0; cx < v.cellsX; ++cx)
        {
            const size_t c = (size_t)cy * v.cellsX + cx;
            if (!v.near[c])
                continue;
            double merged = 0.0, estimated = 0.0;
            for (int y = cy * v.cell; y < std::min(v.height, (cy + 1) * v.cell); ++y)
                for (int x = cx * v.cell; x < std::min(v.width, (cx + 1) * v.cell); ++x)
                {
                    const size_t i = (size_t)y * v.width + x;
                    bool touched = false;
                    for (int k = 0; k < slots.n && !touched; ++k)
                        touched = slots.ghosts[k][i] != 0;
                    if (touched)
                        continue;
                    const double e = estimatedTone(v, i, x, x, y, y, true).tone;
                    if (e <= 0.0)
                        continue;
                    merged += channelMean(v.output + i * 3);
                    estimated += e;
                }
            v.merged[c] = merged;
            v.estimated[c] = estimated;
        }
}

// The marked pixels of the parts [ystart, yend) made of the exposures their
// marks leave, by the exposures' weights in the merge (the fused value where
// the marks leave none).
void RV_task_CalcDeGhostComposed(TaskFuncParams t)
{
    const ToneGainValues& v = *static_cast<const ToneGainValues*>(t.values);
    const RV_MergeSlots& slots = *v.slots;
    const int16_t* table = RV_mwtemp_table + 32768;
    for (int part = t.ystart; part < t.yend; ++part)
    {
        const size_t from = v.count * (size_t)part / kGainParts, to = v.count * (size_t)(part + 1) / kGainParts;
        for (size_t m = from; m < to; ++m)
        {
            const size_t i = v.marked[m];
            double sums[3] = {0.0, 0.0, 0.0}, weights = 0.0;
            for (int k = 0; k < slots.n; ++k)
            {
                const int16_t g = slots.ghosts[k][i];
                if (g == RV_GHOST_REGION_MARK)
                    continue;
                const double w = std::max(32, (int)slots.weights[k][i] + 2 * table[g]);
                const uint16_t* p = slots.images[k] + i * 3;
                for (int c = 0; c < 3; ++c)
                    sums[c] += w * p[c];
                weights += w;
            }
            uint16_t* out = v.composed + 3 * m;
            for (int c = 0; c < 3; ++c)
                out[c] = weights > 0.0 ? (uint16_t)std::min(65535L, std::lround(sums[c] / weights))
                                       : v.output[i * 3 + c];
        }
    }
}

void RV_task_CalcDeGhostToneGains(TaskFuncParams t)
{
    const ToneGainValues& v = *static_cast<const ToneGainValues*>(t.values);
    constexpr int r = 2;
    for (int part = t.ystart; part < t.yend; ++part)
    {
        const size_t from = v.count * (size_t)part / kGainParts, to = v.count * (size_t)(part + 1) / kGainParts;
        for (size_t m = from; m < to; ++m)
        {
            const size_t i = v.marked[m];
            const int x = (int)(i % (size_t)v.width), y = (int)(i / (size_t)v.width);
            const int x0 = std::max(0, x - r), x1 = std::min(v.width - 1, x + r);
            const int y0 = std::max(0, y - r), y1 = std::min(v.height - 1, y + r);
            // The box's pixels whose marks leave the same exposures out and
            // whose level is near the pixel's: the merge there is made of the
            // same exposures as at the pixel, so the gain does not take a step
            // of the merge at the edge of a mark (or at the region's outline)
            // for the pixel's tone, and it takes the level of the pixel's
            // side of an edge in the picture (across an edge, the tone of the
            // mean of the two sides is not the mean of their tones, which
            // draws a light or dark line along the edge).
            uint8_t same[(2 * r + 1) * (2 * r + 1)];
            const uint32_t set = markedSet(*v.slots, i);
            const double centre = channelMean(v.composed + 3 * m);
            const double near = kNearLevel * centre + kNearFloor;
            double own = 0.0, count = 0.0;
            for (int yy = y0; yy <= y1; ++yy)
                for (int xx = x0; xx <= x1; ++xx)
                {
                    const size_t j = (size_t)yy * v.width + xx;
                    bool in = markedSet(*v.slots, j) == set;
                    double level = 0.0;
                    if (in)
                    {
                        // A pixel of the same marks is marked: its place among them.
                        level = channelMean(v.composed + 3 * (size_t)(std::lower_bound(v.marked, v.marked + v.count, j) - v.marked));
                        in = std::fabs(level - centre) <= near;
                    }
                    same[(yy - y0) * (x1 - x0 + 1) + (xx - x0)] = in ? 1 : 0;
                    if (in)
                    {
                        own += level;
                        count += 1.0;
                    }
                }
            own /= count;
            // The calibration of the cells about the pixel's, widened until
            // some hold untouched pixels (1 when none near do).
            const int cx = x / v.cell, cy = y / v.cell;
            double calibration = 1.0;
            for (int reach = 1; reach <= 3; ++reach)
            {
                double merged = 0.0, estimated = 0.0;
                for (int j = std::max(0, cy - reach); j <= std::min(v.cellsY - 1, cy + reach); ++j)
                    for (int k = std::max(0, cx - reach); k <= std::min(v.cellsX - 1, cx + reach); ++k)
                    {
                        merged += v.merged[(size_t)j * v.cellsX + k];
                        estimated += v.estimated[(size_t)j * v.cellsX + k];
                    }
                if (estimated > 0.0)
                {
                    calibration = merged / estimated;
                    break;
                }
            }
            const ToneEstimate estimate = estimatedTone(v, i, x0, x1, y0, y1, false, same);
            const double target = estimate.tone * calibration;
            v.gain[m] = target > 0.0 && own > 0.0 ? (float)(target / own) : 1.0f;
            v.confidence[m] = (float)estimate.confidence;
            const double guess = estimate.confidence < 1.0
                                     ? estimatedTone(v, i, x0, x1, y0, y1, false, same, true).tone * calibration
                                     : target;
            v.guessGain[m] = guess > 0.0 && own > 0.0 ? (float)(guess / own) : 1.0f;
        }
    }
}

struct BalanceValues
{
    int width;
    const int16_t* balance;     // the reference pull, 0 at the regions' marks
    const uint16_t* reference;
    uint16_t* output;
};

void RV_task_CalcDeGhostLuminanceBalance(TaskFuncParams t)
{
    const BalanceValues& v = *static_cast<const BalanceValues*>(t.values);
    for (int y = t.ystart; y < t.yend; ++y)
    {
        const size_t row = (size_t)y * v.width;
        for (int x = 0; x < v.width; ++x)
        {
            const size_t i = row + x;
            if (v.balance[i] <= 0)
                continue;
            uint16_t* p = v.output + i * 3;
            const int total = p[0] + p[1] + p[2];
            if (total <= 0)
                continue;
            const double beta = std::min(1.0, v.balance[i] / 16383.0);
            const uint16_t* ref = v.reference + i * 3;
            const double f = (double)(ref[0] + ref[1] + ref[2]) / (double)total * beta + (1.0 - beta);
            for (int c = 0; c < 3; ++c)
                p[c] = (uint16_t)std::min(65535.0, std::trunc(p[c] * f));
        }
    }
}

// ---- the moving regions' seams ----------------------------------------------

// Three passes of a box of radius r along the rows and down the columns of
// a w x h field in place (about a Gaussian of deviation r); outside the
// field counts as 0.
void blurField(std::vector<double>& f, int w, int h, int r)
{
    std::vector<double> line((size_t)std::max(w, h)), prefix((size_t)std::max(w, h) + 1);
    const double scale = 1.0 / (double)(2 * r + 1);
    auto pass = [&](double* first, size_t stride, int n) {
        for (int k = 0; k < 3; ++k)
        {
            prefix[0] = 0.0;
            for (int q = 0; q < n; ++q)
                prefix[(size_t)q + 1] = prefix[(size_t)q] + first[(size_t)q * stride];
            for (int q = 0; q < n; ++q)
                line[(size_t)q] = (prefix[(size_t)std::min(n, q + r + 1)] - prefix[(size_t)std::max(0, q - r)]) * scale;
            for (int q = 0; q < n; ++q)
                first[(size_t)q * stride] = line[(size_t)q];
        }
    };
    for (int y = 0; y < h; ++y)
        pass(f.data() + (size_t)y * w, 1, w);
    for (int x = 0; x < w; ++x)
        pass(f.data() + x, (size_t)w, h);
}

// How the marked pixels meet the merge about them without a seam: the
// correction of each one's channels and its share against the merge without
// the marks (`alpha`). `marks` (ascending) hold the marked pixels, `estimate`
// each one's channels as the tone estimate gives them, `plain` the merge with
// the marks left out there (three channels each). The estimate is a few per
// cent off (the tone maps hold for the whole picture, the weights differ), and
// the frame a region is taken from has a colour of its own (the frames of a
// series differ in their colour at each level, which the merge mixes), which a
// flat sky or wall shows as a step or a cast along the region's outline; so
// where the region meets the unmarked merge, the ratio of the merge without
// the marks to the estimate is measured channel by channel on its outermost
// pixels (which lie outside what moved: the marks are grown over it) and
// carried smoothly into the region (the ratios of sums over a wide soft
// window; deep inside a large region, the ratio over its whole outline).
// Then the region fades in from its outline
// over the pixels of its growth, so the change of the merge's noise and
// detail does not show as an edge either, and what moved stays taken whole.
void regionSeams(int width, int height, const std::vector<size_t>& marks, const std::vector<float>& estimate,
                 const uint16_t* plain, std::vector<float>& correction, std::vector<float>& alpha)
{
    int x0 = width, y0 = height, x1 = -1, y1 = -1;
    for (const size_t i : marks)
    {
        const int x = (int)(i % (size_t)width), y = (int)(i / (size_t)width);
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
    }
    // The box of the marks with a pixel about them, which at least one
    // unmarked pixel borders wherever the region does not reach the picture's
    // edge (where there is no merge to meet).
    x0 = std::max(0, x0 - 1);
    y0 = std::max(0, y0 - 1);
    x1 = std::min(width - 1, x1 + 1);
    y1 = std::min(height - 1, y1 + 1);
    const int bw = x1 - x0 + 1, bh = y1 - y0 + 1;
    auto boxAt = [&](size_t i) {
        return (size_t)((int)(i / (size_t)width) - y0) * bw + (size_t)((int)(i % (size_t)width) - x0);
    };
    std::vector<uint8_t> unmarked((size_t)bw * bh, 1);
    for (const size_t i : marks)
        unmarked[boxAt(i)] = 0;
    const std::vector<float> distance = RV_SquaredDistances(unmarked, bw, bh);

    // The fade's width: the growth of the marks beyond what moved (a 128th
    // of the picture's size) but a pixel; the ratios are carried over twice it.
    const float fade = (float)std::max(2, std::max(width, height) / 128 - 1);
    const int reach = std::max(3, (int)(2.0f * fade));
    constexpr float kOutline = 2.0f * 2.0f;  // the outermost pixels, within 2 px of the merge about them
    std::vector<double> plainSum[3], estimateSum[3];
    double plainTotal[3] = {0.0, 0.0, 0.0}, estimateTotal[3] = {0.0, 0.0, 0.0}, outline = 0.0;
    for (int c = 0; c < 3; ++c)
    {
        plainSum[c].assign((size_t)bw * bh, 0.0);
        estimateSum[c].assign((size_t)bw * bh, 0.0);
    }
    for (size_t m = 0; m < marks.size(); ++m)
    {
        const size_t b = boxAt(marks[m]);
        if (distance[b] > kOutline)
            continue;
        for (int c = 0; c < 3; ++c)
        {
            const double p = plain[3 * m + c], e = estimate[3 * m + c];
            plainSum[c][b] = p;
            estimateSum[c][b] = e;
            plainTotal[c] += p;
            estimateTotal[c] += e;
        }
        outline += 1.0;
    }
    const bool outlined = estimateTotal[0] + estimateTotal[1] + estimateTotal[2] > 0.0 &&
                          plainTotal[0] + plainTotal[1] + plainTotal[2] > 0.0;
    if (outlined)
        for (int c = 0; c < 3; ++c)
        {
            blurField(plainSum[c], bw, bh, reach);
            blurField(estimateSum[c], bw, bh, reach);
            // The whole outline's means enter with a small weight, so that
            // the ratio goes over to theirs where the window holds no outline.
            constexpr double kWhole = 1e-4;
            plainTotal[c] *= kWhole / outline;
            estimateTotal[c] *= kWhole / outline;
        }
    correction.assign(marks.size() * 3, 1.0f);
    alpha.assign(marks.size(), 1.0f);
    for (size_t m = 0; m < marks.size(); ++m)
    {
        const size_t b = boxAt(marks[m]);
        if (outlined)
        {
            // The tone by the ratio of the channels' means; each channel's
            // own ratio to it (the colour) within a quarter either way, and
            // steadied by a floor of a hundredth of the range, so that a
            // channel near black does not swing it.
            double p[3], e[3], pm = 0.0, em = 0.0;
            for (int c = 0; c < 3; ++c)
            {
                p[c] = plainSum[c][b] + plainTotal[c];
                e[c] = estimateSum[c][b] + estimateTotal[c];
                pm += p[c] / 3.0;
                em += e[c] / 3.0;
            }
            if (em > 0.0 && pm > 0.0)
            {
                const double tone = std::clamp(pm / em, 0.25, 4.0);
                constexpr double kFloor = 0.01 * 65535.0;
                for (int c = 0; c < 3; ++c)
                {
                    const double colour = ((p[c] + kFloor) / (e[c] + kFloor)) / ((pm + kFloor) / (em + kFloor));
                    correction[3 * m + c] = (float)(tone * std::clamp(colour, 0.8, 1.25));
                }
            }
        }
        const float t = std::clamp((std::sqrt(distance[b]) - 0.5f) / fade, 0.0f, 1.0f);
        alpha[m] = t * t * (3.0f - 2.0f * t);
    }
}
}  // namespace

int RV_BlurredGhostStrength(const int16_t* const* ghosts, int count, int width, int height, int16_t* map)
{
    if (width <= 0 || height <= 0)
        return RV_OK;
    StrengthValues v{ghosts, count, width, map};
    TaskFuncParams record{};
    record.values = &v;
    RV_RunBasic(RV_task_CalcDeGhostSumManualWeights, record, height);

    // The blur softens the strength inside the painted areas; it does not
    // carry it out of them, where the maps leave the merge as it is.
    const size_t pixels = (size_t)width * (size_t)height;
    RV_ScopedArray<int16_t> own(pixels);
    if (!own)
        return RV_ERR_NOMEM;
    std::memcpy(own.get(), map, pixels * sizeof(int16_t));
    const float radius = (float)std::max(width, height) / 10.0f;
    int blurred;
    if (RV_UI_GetPainterPanoramaMode() == 1)
    {
        RV_Params params;
        std::memset(&params, 0, sizeof(params));
        params.p[0][0] = radius;
        params.p[1][0] = 1.0f;
        blurred = RV_BlurSignedShortBufferNoClip(width, height, map, map, 2, 2, &params);
    }
    else
        blurred = RV_MT_BlurSignedShortBufferKernelSize((int)radius, 1, width, height, map, map, 2, 2);
    if (blurred != RV_OK)
    {
        std::memcpy(map, own.get(), pixels * sizeof(int16_t));
        return RV_ERR_NOMEM;
    }
    for (size_t i = 0; i < pixels; ++i)
        map[i] = std::min(map[i], own[i]);
    return RV_OK;
}

void RV_convertToDeGhostMTB(const uint16_t* image, uint8_t* bitmap, int width, int height,
                            float* lowThreshold, float* highThreshold)
{
    if (!image || !bitmap || width <= 0 || height <= 0)
        return;
    int wr, wg, wb;
    RV_LuminanceWeights(wr, wg, wb);

    // Histogram over at most about 800 x 800 samples.
    static thread_local uint32_t hist[kLumBins];
    std::memset(hist, 0, sizeof(hist));
    const int sx = std::max(1, width / 400);
    const int sy = std::max(1, height / 400);
    int64_t samples = 0;
    for (int y = 0; y < height; y += sy)
    {
        const uint16_t* row = image + (size_t)y * width * 3;
        for (int x = 0; x < width; x += sx)
        {
            ++hist[luminanceIndex(row + 3 * x, wr, wg, wb)];
            ++samples;
        }
    }
    const int64_t q45 = samples * 45 / 100;
    const int64_t q55 = samples * 55 / 100;

    // The threshold is the bin before the one where the quantile is reached.
    float low = 0.0f, high = 1.0f;
    bool lowFound = false, highFound = false;
    int64_t cumulative = hist[0];
    for (int b = 0; b < kLumBins - 1; ++b)
    {
        const int64_t next = cumulative + hist[b + 1];
        if (!lowFound && q45 > cumulative && q45 <= next)
        {
            low = (float)(b / 16383.0);
            lowFound = true;
        }
        if (!highFound && q55 > cumulative && q55 <= next)
        {
            high = (float)(b / 16383.0);
            highFound = true;
        }
        cumulative = next;
    }
    const int lo = (int)(low * 16383.0f);
    const int hi = (int)(high * 16383.0f);
    uint8_t classOf[kLumBins];
    for (int i = 0; i < kLumBins; ++i)
        classOf[i] = i <= hi ? (i < lo ? kDark : kUncertain) : kBright;

    const size_t pixels = (size_t)width * height;
    for (size_t i = 0; i < pixels; ++i)
        bitmap[i] = classOf[luminanceIndex(image + 3 * i, wr, wg, wb)];
    if (lowThreshold)
        *lowThreshold = low;
    if (highThreshold)
        *highThreshold = high;
}

void RV_convertToDeGhostMTBlocal(const uint16_t* image, uint8_t* bitmap, int width, int height,
                                 float* lowThreshold, float* highThreshold)
{
    if (lowThreshold)
        *lowThreshold = 0.45f;
    if (highThreshold)
        *highThreshold = 0.55f;
    if (!image || !bitmap || width <= 0 || height <= 0)
        return;
    const int method = RV_UI_GetDeGhostLocalMethod();
    const int r = localRadius(method);
    int wr, wg, wb;
    RV_LuminanceWeights(wr, wg, wb);

    // The measure once per pixel; without memory for it, per use.
    RV_ScopedArray<uint16_t> measure(RV_SafeSize((size_t)width, (size_t)height));
    if (measure)
        for (size_t i = 0; i < (size_t)width * height; ++i)
            measure[i] = (uint16_t)localMeasure(image + 3 * i, method, wr, wg, wb);
    auto measureAt = [&](int x, int y) -> int {
        const size_t i = (size_t)y * width + x;
        return measure ? measure[i] : localMeasure(image + 3 * i, method, wr, wg, wb);
    };

    int values[2 * 6 * 7 + 1];
    int sorted[2 * 6 * 7 + 1];
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            int count = 0;
            for (int dy = -r; dy <= r; ++dy)
            {
                const int yy = y + dy;
                if (yy < 0 || yy >= height)
                    continue;
                const int h = r - std::abs(dy);
                const int x0 = std::max(0, x - h);
                const int x1 = std::min(width - 1, x + h);
                for (int xx = x0; xx <= x1; ++xx)
                    values[count++] = measureAt(xx, yy);
            }
            // The first bin whose cumulative count exceeds q is the q-th
            // smallest value (counted from 0).
            const int q45 = count * 45 / 100;
            const int q55 = count * 55 / 100;
            std::copy(values, values + count, sorted);
            std::nth_element(sorted, sorted + q45, sorted + count);
            const int lowBin = sorted[q45];
            std::nth_element(sorted + q45, sorted + q55, sorted + count);
            const int highBin = sorted[q55];

            const int v = measureAt(x, y);
            uint8_t c = v < lowBin ? kDark : (v <= highBin ? kUncertain : kBright);
            if (method == 0 && (v <= 8 || v >= 248))
                c = kUncertain;
            bitmap[(size_t)y * width + x] = c;
        }
    }
}

int RV_CalcDeGhost(int width, int height, int fullWidth, int fullHeight, const uint16_t* image,
                   const uint8_t* referenceBitmap, int16_t* ghostMap, int16_t* fullGhostMap, float strength)
{
    if (!image || !referenceBitmap || width <= 0 || height <= 0)
        return 0;
    RV_ScopedArray<uint8_t> own(RV_SafeSize((size_t)width, (size_t)height));
    if (!own)
        return RV_ERR_NOMEM;
    uint8_t* bitmap = own.get();

    float low = 0.0f, high = 1.0f, threshold;
    if (RV_UI_GetDeGhostLocalMode())
    {
        RV_convertToDeGhostMTBlocal(image, bitmap, width, height, &low, &high);
        threshold = 0.18f - 0.06f * strength;
    }
    else
    {
        RV_convertToDeGhostMTB(image, bitmap, width, height, &low, &high);
        threshold = 0.14f - 0.06f * strength;
    }
    RV_Diag(RV_DIAG_INFO, "DeGhost MinError: %f - mtb45: %f / mtb55: %f \r\n", threshold, low, high);
    if (low <= 0.02f || low >= 0.98f || high <= 0.02f || high >= 0.98f)
        return 0;

    // The ghost dabs are always the additive round brush, whatever brush the
    // user has chosen for painting.
    const int kGhostBrush = 0;
    const bool panorama = RV_UI_GetPainterPanoramaMode() == 1;
    const float scaling = RV_UI_GetPreviewScalingFactor();
    const int sizes[] = {16, 14, 12, 10, 8, 6, 4, 2, 1};
    const int sizeCount = RV_UI_GetDeGhostLocalMethod() == 3 ? 9 : 7;
    int result = 0;
    for (int si = 0; si < sizeCount; ++si)
    {
        const int b = sizes[si];
        const float radius = 66.0f * std::pow((float)b * 0.0625f, 0.8f);
        for (int y0 = 0; y0 < height; y0 += b)
        {
            const int y1 = std::min(height, y0 + b);
            for (int x0 = 0; x0 < width; x0 += b)
            {
                const int x1 = std::min(width, x0 + b);
                int total = 0, mismatches = 0, uncertain = 0;
                for (int y = y0; y < y1; ++y)
                {
                    const uint8_t* e = bitmap + (size_t)y * width;
                    const uint8_t* r = referenceBitmap + (size_t)y * width;
                    for (int x = x0; x < x1; ++x)
                    {
                        ++total;
                        if (e[x] == kUncertain || r[x] == kUncertain)
                            ++uncertain;
                        else if (e[x] != r[x])
                            ++mismatches;
                    }
                }
                const float share = (float)mismatches / (float)total;
                if (!(share > threshold && (float)uncertain / (float)total < 0.65f))
                    continue;
                // Smaller blocks inside a painted one are no longer counted.
                for (int y = y0; y < y1; ++y)
                    std::memset(bitmap + (size_t)y * width + x0, kUncertain, (size_t)(x1 - x0));
                const float s = -strength * std::pow(share, 0.25f);
                const float cx = (float)(x0 + b / 2);
                const float cy = (float)(y0 + b / 2);
                RV_BrushPaintType(kGhostBrush, width, height, ghostMap, cx, cy, radius, s);
                if (panorama)
                {
                    RV_BrushPaintType(kGhostBrush, width, height, ghostMap, cx + width, cy, radius, s);
                    RV_BrushPaintType(kGhostBrush, width, height, ghostMap, cx - width, cy, radius, s);
                }
                if (scaling > 0.0f)
                {
                    const float fx = cx / scaling, fy = cy / scaling, fr = radius / scaling;
                    RV_BrushPaintType(kGhostBrush, fullWidth, fullHeight, fullGhostMap, fx, fy, fr, s);
                    if (panorama)
                    {
                        RV_BrushPaintType(kGhostBrush, fullWidth, fullHeight, fullGhostMap, fx + fullWidth, fy, fr, s);
                        RV_BrushPaintType(kGhostBrush, fullWidth, fullHeight, fullGhostMap, fx - fullWidth, fy, fr, s);
                    }
                }
                result = 1;
            }
        }
    }
    return result;
}

int RV_CalcDeGhostLuminanceBalance(RV_HDR_DATA* data, int width, int height, const uint16_t* unmarked,
                                   size_t unmarkedCount)
{
    if (!data || !data->reference)
        return RV_ERR_NOMEM;
    if (!data->output)
        return RV_ERR_NOBUFFER;
    if (width <= 0 || height <= 0)
        return RV_OK;
    RV_ScopedArray<int16_t> balance(RV_SafeSize((size_t)width, (size_t)height));
    if (!balance)
        return RV_ERR_NOMEM;
    const int16_t* ghosts[RV_HDR_MAX_IMAGES];
    int maps = 0;
    for (int k = 0; k < RV_HDR_MAX_IMAGES; ++k)
        if (data->ghosts[k])
            ghosts[maps++] = data->ghosts[k];
    if (RV_BlurredGhostStrength(ghosts, maps, width, height, balance.get()) != RV_OK)
        return RV_ERR_NOMEM;

    // The moving regions' marks: the merge's tone of every exposure and the
    // gain of each marked pixel, found on the merge as the fusion left it.
    RV_MergeSlots slots;
    RV_CollectMergeSlots(data, slots);
    const size_t pixels = (size_t)width * (size_t)height;
    TaskFuncParams record{};
    std::vector<size_t> marks;
    std::vector<float> gain, guessGain, confidence, correction, alpha, factor;
    std::vector<uint16_t> composed;
    float share = 0.0f;
    bool seams = false;
    try
    {
        for (size_t i = 0; i < pixels; ++i)
            if (regionMarked(slots, i))
                marks.push_back(i);
        seams = unmarked && unmarkedCount == marks.size();
        if (!marks.empty())
        {
            const std::vector<size_t> untouched = untouchedPixels(slots, width, height);
            std::vector<RV_LevelMap> tones;
            for (int k = 0; k < slots.n; ++k)
                tones.push_back(mergeTone(slots.images[k], data->output, untouched));
            const int cell = std::max(8, std::max(width, height) / 64);
            const int cellsX = (width + cell - 1) / cell, cellsY = (height + cell - 1) / cell;
            const size_t cells = (size_t)cellsX * (size_t)cellsY;
            std::vector<uint8_t> near(cells, 0);
            for (const size_t i : marks)
            {
                const int cx = (int)(i % (size_t)width) / cell, cy = (int)(i / (size_t)width) / cell;
                for (int j = std::max(0, cy - 1); j <= std::min(cellsY - 1, cy + 1); ++j)
                    for (int k = std::max(0, cx - 1); k <= std::min(cellsX - 1, cx + 1); ++k)
                        near[(size_t)j * cellsX + k] = 1;
            }
            std::vector<double> merged(cells, 0.0), estimated(cells, 0.0);
            gain.assign(marks.size(), 1.0f);
            guessGain.assign(marks.size(), 1.0f);
            confidence.assign(marks.size(), 0.0f);
            composed.resize(marks.size() * 3);
            ToneGainValues v{width,          height,           &slots,         tones.data(),
                             data->output,   marks.data(),     marks.size(),   composed.data(),
                             cell,           cellsX,           cellsY,         near.data(),
                             merged.data(),  estimated.data(), gain.data(),    guessGain.data(),
                             confidence.data()};
            record.values = &v;
            RV_RunBasic(RV_task_CalcDeGhostComposed, record, kGainParts);
            // With the merge without the marks at hand, the estimate is
            // matched to it where the regions meet it instead of on cells
            // (whose steps would show inside the regions).
            if (!seams)
                RV_RunBasic(RV_task_CalcDeGhostToneCalibration, record, cellsY);
            RV_RunBasic(RV_task_CalcDeGhostToneGains, record, kGainParts);
            // The estimate as far as it can be read, the tone maps' guess as
            // far as it cannot.
            factor.resize(marks.size());
            for (size_t m = 0; m < marks.size(); ++m)
                factor[m] = confidence[m] * gain[m] + (1.0f - confidence[m]) * guessGain[m];
            if (seams)
            {
                std::vector<float> estimate(marks.size() * 3);
                for (size_t m = 0; m < marks.size(); ++m)
                    for (int c = 0; c < 3; ++c)
                        estimate[3 * m + c] = (float)composed[3 * m + c] * factor[m];
                regionSeams(width, height, marks, estimate, unmarked, correction, alpha);
            }
            // The marks leave their exposures out as far as they remove
            // their weight (all of it from the middle of the de-ghosting
            // blend up).
            share = std::clamp(-(float)RV_mwtemp_table[32768 + RV_GHOST_REGION_MARK] / 32767.0f, 0.0f, 1.0f);
        }
    }
    catch (const std::bad_alloc&)
    {
        return RV_ERR_NOMEM;
    }

    BalanceValues v{width, balance.get(), data->reference, data->output};
    record.values = &v;
    RV_RunBasic(RV_task_CalcDeGhostLuminanceBalance, record, height);
    for (size_t m = 0; m < marks.size(); ++m)
    {
        uint16_t* p = data->output + marks[m] * 3;
        const uint16_t* o = composed.data() + 3 * m;
        const float a = seams ? alpha[m] : 1.0f;
        for (int c = 0; c < 3; ++c)
        {
            const float f = factor[m] * (seams ? correction[3 * m + c] : 1.0f);
            const float region = (1.0f - share) * (float)p[c] + share * (float)o[c] * f;
            const float q = seams ? (float)unmarked[3 * m + c] : 0.0f;
            p[c] = (uint16_t)std::min(65535.0f, std::trunc((1.0f - a) * q + a * region));
        }
    }
    return RV_OK;
}

RV_RegionMarksLeftOut::RV_RegionMarksLeftOut() : m_iSaved(RV_mwtemp_table[32768 + RV_GHOST_REGION_MARK])
{
    RV_ASSERT_RUN_HELD();
    RV_mwtemp_table[32768 + RV_GHOST_REGION_MARK] = 0;
}

RV_RegionMarksLeftOut::~RV_RegionMarksLeftOut()
{
    RV_mwtemp_table[32768 + RV_GHOST_REGION_MARK] = m_iSaved;
}
