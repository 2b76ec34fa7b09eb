// Level maps: how one picture's values follow another's over the same pixels
// where the scene holds still. The exposures of a series differ by more than
// a factor: the camera's tone curve bends shadows and highlights differently
// at each exposure, clipping flattens the top, and the noise and the 8-bit
// steps of a dark frame are large against its values; a merge renders each
// exposure's levels in a tone of its own. So the second picture's value is
// read off the first's level by level: for each level of the first
// (RV_LEVELS steps of one 8-bit code over 0..65535), the median of the second
// at the pixels of that level, and the spread about it, the distance that
// nine of ten of those pixels keep to the median (and the distance half of
// them keep). Levels with few pixels take
// their neighbours' pixels along until there are RV_LEVEL_PIXELS of them.
//
// Used by the de-ghosting: the moving regions judge an exposure against the
// reference by the level maps between the two, and the luminance balance
// gives a region taken from one exposure the tone the merge gives that
// exposure's levels elsewhere.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

constexpr int RV_LEVELS = 256;               // levels of the first picture
constexpr float RV_LEVEL_STEP = 256.0f;      // their width
constexpr uint32_t RV_LEVEL_PIXELS = 64;     // the fewest pixels a level is judged on

// The engine's luminance weights of red, green and blue times 16384,
// truncated: the luminance the de-ghosting compares pictures by.
void RV_LuminanceWeights(int& wr, int& wg, int& wb);

// The level (0..RV_LEVELS - 1) of a value 0..65535.
inline int RV_LevelOf(float value)
{
    return std::clamp((int)(value * (1.0f / RV_LEVEL_STEP)), 0, RV_LEVELS - 1);
}

struct RV_LevelMap
{
    std::vector<float> median = std::vector<float>(RV_LEVELS, 0.0f);
    std::vector<float> spread = std::vector<float>(RV_LEVELS, 0.0f);
    std::vector<float> typical = std::vector<float>(RV_LEVELS, 0.0f);  // the median distance to the median
    bool usable = false;  // false when fewer than RV_LEVEL_PIXELS pixels were given

    // The second picture's value for `value` of the first, between the
    // medians of the levels about it.
    float At(float value) const;

    // Whether value `to` of the second picture lies further than
    // factor x spread + floor from the median at every level that value
    // `from` of the first may truly have (its own level and those within
    // `reach` of it either way).
    bool Disagrees(float from, float reach, float to, float factor, float floor) const;
    // The same against factor x typical distance + floor: a stricter test
    // that a level's outliers do not widen, as long as they are fewer than
    // half of its pixels.
    bool DisagreesTypically(float from, float reach, float to, float factor, float floor) const;
};

// The level map from `from` to `to` (values 0..65535 of the same pixels),
// over the pixels whose `use` entry is not 0 (every pixel when `use` is null).
RV_LevelMap RV_MakeLevelMap(const float* from, const float* to, size_t pixels, const uint8_t* use = nullptr);

// Per level a histogram of `bins` bins of `step` (values beyond the last bin
// count in it); quantiles over a level and its neighbours.
class RV_LevelHistograms
{
public:
    RV_LevelHistograms(int bins, float step);
    void Add(int level, float value)
    {
        ++m_Counts[(size_t)level * m_iBins + (size_t)std::clamp((int)(value * m_fInverseStep), 0, m_iBins - 1)];
    }
    // The value below which `share` of the values of the levels
    // level - radius .. level + radius lie, interpolated inside its bin; 0
    // when they hold none.
    float Quantile(int level, int radius, double share);

private:
    int m_iBins;
    float m_fStep, m_fInverseStep;
    std::vector<uint32_t> m_Counts;
    std::vector<uint32_t> m_Summed;  // the counts summed over the levels below, made at the first quantile
};

// For each level the radius of neighbouring levels it pools so that it holds
// at least RV_LEVEL_PIXELS pixels (the whole range when there are fewer).
std::vector<int> RV_LevelPoolRadii(const std::vector<uint32_t>& counts);
