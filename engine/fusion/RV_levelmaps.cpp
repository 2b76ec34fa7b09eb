/*
 * Learns how one picture's values map to another's from their shared pixels, then answers lookups
 * and outlier tests from the result. RV_MakeLevelMap runs two passes: the first histograms the
 * second picture's values per level and takes medians, the second histograms the distances to
 * those medians, which therefore have to be complete first. Both passes pool sparse levels by the
 * same radii from RV_LevelPoolRadii. The finished RV_LevelMap is only read by At and the two
 * Disagrees tests, which share one search over levels and differ in the distance table they use.
 */
#include "engine/fusion/RV_levelmaps.h"

#include "engine/core/RV_settings.h"

#include <algorithm>
#include <cmath>

namespace
{
// 512 bins of 64 cover distances up to 32768; larger ones land in the last bin, so no spread or
// typical distance can exceed that.
constexpr int kSpreadBins = 512;  // the distances to the median, in steps of kSpreadStep
constexpr float kSpreadStep = 64.0f;
}  // namespace

float RV_LevelMap::At(float value) const
{
    // A median stands for the centre of its level, hence the half: 384 gives t = 1.0 and exactly
    // median[1], 512 gives 1.5 and the mean of median[1] and median[2].
    const float t = value * (1.0f / RV_LEVEL_STEP) - 0.5f;
    // Stopping at RV_LEVELS - 2 keeps b + 1 in range. With f clamped too, values beyond the
    // outermost centres take the end median instead of being extrapolated.
    const int b = std::clamp((int)std::floor(t), 0, RV_LEVELS - 2);
    const float f = std::clamp(t - (float)b, 0.0f, 1.0f);
    return median[(size_t)b] * (1.0f - f) + median[(size_t)b + 1] * f;
}

namespace
{
// Whether `to` lies outside factor x distance + floor of the median at every
// level within reach of `from`: the pixel's own level first, then outwards,
// as an agreeing pixel is most often found near it.
bool outsideEveryLevel(const RV_LevelMap& map, const std::vector<float>& distance, float from, float reach, float to,
                       float factor, float floor)
{
    // RV_LevelOf clamps, so lo and hi are always valid indices. From 1000 with reach 300 gives own
    // 3, lo 2, hi 5.
    const int own = RV_LevelOf(from), lo = RV_LevelOf(from - reach), hi = RV_LevelOf(from + reach);
    auto agrees = [&](int b) {
        return std::fabs(to - map.median[(size_t)b]) <= factor * distance[(size_t)b] + floor;
    };
    if (agrees(own))
        return false;
    // The two sides may differ in length, so the loop runs until both are exhausted and each side
    // is checked against its own bound.
    for (int d = 1; own - d >= lo || own + d <= hi; ++d)
        if ((own - d >= lo && agrees(own - d)) || (own + d <= hi && agrees(own + d)))
            return false;
    return true;
}
}  // namespace

bool RV_LevelMap::Disagrees(float from, float reach, float to, float factor, float floor) const
{
    return outsideEveryLevel(*this, spread, from, reach, to, factor, floor);
}

bool RV_LevelMap::DisagreesTypically(float from, float reach, float to, float factor, float floor) const
{
    return outsideEveryLevel(*this, typical, from, reach, to, factor, floor);
}

RV_LevelHistograms::RV_LevelHistograms(int bins, float step)
    : m_iBins(bins), m_fStep(step), m_fInverseStep(1.0f / step), m_Counts((size_t)RV_LEVELS * (size_t)bins, 0)
{
}

float RV_LevelHistograms::Quantile(int level, int radius, double share)
{
    if (m_Summed.empty())
    {
        // Row b + 1 holds the sums of levels 0..b and row 0 stays zero, so a range starting at
        // level 0 needs no special case. The table is built once: values added after the first
        // quantile would not be counted.
        m_Summed.assign((size_t)(RV_LEVELS + 1) * m_iBins, 0);
        for (int b = 0; b < RV_LEVELS; ++b)
            for (int j = 0; j < m_iBins; ++j)
                m_Summed[(size_t)(b + 1) * m_iBins + j] =
                    m_Summed[(size_t)b * m_iBins + j] + m_Counts[(size_t)b * m_iBins + j];
    }
    const int lo = std::max(0, level - radius), hi = std::min(RV_LEVELS - 1, level + radius);
    auto count = [&](int j) {
        return m_Summed[(size_t)(hi + 1) * m_iBins + j] - m_Summed[(size_t)lo * m_iBins + j];
    };
    uint64_t total = 0;
    for (int j = 0; j < m_iBins; ++j)
        total += count(j);
    if (total == 0)
        return 0.0f;
    const double target = share * (double)total;
    uint64_t below = 0;
    for (int j = 0; j < m_iBins; ++j)
    {
        // Empty bins are skipped, which also keeps the division below from dividing by zero. With
        // 10 values in bin 0, 30 in bin 1 and a share of 0.5, the target is 20 and the result (1 +
        // 10/30) steps.
        const uint64_t here = count(j);
        if (here > 0 && (double)(below + here) >= target)
            return ((float)j + (float)((target - (double)below) / (double)here)) * m_fStep;
        below += here;
    }
    // A share above 1 ends here, at the upper edge of the last bin.
    return (float)m_iBins * m_fStep;
}

std::vector<int> RV_LevelPoolRadii(const std::vector<uint32_t>& counts)
{
    std::vector<int> radius(RV_LEVELS, 0);
    for (int b = 0; b < RV_LEVELS; ++b)
    {
        uint32_t n = counts[(size_t)b];
        int r = 0;
        // The second condition ends the loop when all levels together hold too few pixels. Counts
        // of 20 with neighbours 30 and 10 make 60, still short of 64, so the radius grows to 2.
        while (n < RV_LEVEL_PIXELS && r < RV_LEVELS)
        {
            ++r;
            if (b - r >= 0)
                n += counts[(size_t)(b - r)];
            if (b + r < RV_LEVELS)
                n += counts[(size_t)(b + r)];
        }
        radius[(size_t)b] = r;
    }
    return radius;
}

RV_LevelMap RV_MakeLevelMap(const float* from, const float* to, size_t pixels, const uint8_t* use)
{
    RV_LevelMap map;
    std::vector<uint32_t> counts(RV_LEVELS, 0);
    RV_LevelHistograms values(RV_LEVELS, RV_LEVEL_STEP);
    size_t used = 0;
    for (size_t i = 0; i < pixels; ++i)
        if (!use || use[i])
        {
            const int b = RV_LevelOf(from[i]);
            ++counts[(size_t)b];
            values.Add(b, to[i]);
            ++used;
        }
    // The map goes back with its zero tables and usable still false, so callers need to check
    // usable before reading it.
    if (used < RV_LEVEL_PIXELS)
        return map;
    const std::vector<int> radius = RV_LevelPoolRadii(counts);
    for (int b = 0; b < RV_LEVELS; ++b)
        map.median[(size_t)b] = values.Quantile(b, radius[(size_t)b], 0.5);
    RV_LevelHistograms distances(kSpreadBins, kSpreadStep);
    for (size_t i = 0; i < pixels; ++i)
        if (!use || use[i])
        {
            const int b = RV_LevelOf(from[i]);
            // Each distance is taken to the median of the pixel's own level, even where levels are
            // pooled afterwards, so a steep curve between neighbouring levels does not itself
            // widen the spread.
            distances.Add(b, std::fabs(to[i] - map.median[(size_t)b]));
        }
    for (int b = 0; b < RV_LEVELS; ++b)
    {
        map.spread[(size_t)b] = distances.Quantile(b, radius[(size_t)b], 0.9);
        map.typical[(size_t)b] = distances.Quantile(b, radius[(size_t)b], 0.5);
    }
    map.usable = true;
    return map;
}

void RV_LuminanceWeights(int& wr, int& wg, int& wb)
{
    float r = 0.0f, g = 0.0f, b = 0.0f;
    RV_UI_GetLuminanzConvRGB(&r, &g, &b);
    // The cast drops the fraction, so a weight of 0.3 becomes 4915 and the three may add up to
    // slightly less than the scaled sum.
    wr = (int)(r * 16384.0f);
    wg = (int)(g * 16384.0f);
    wb = (int)(b * 16384.0f);
}
