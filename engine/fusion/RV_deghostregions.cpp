// Moving regions of the de-ghosting (RV_DeGhostRegions): whole moving objects
// are found as connected regions of the pixels where an exposure disagrees
// with the reference, and each region is taken from one exposure alone.
// Everywhere else the ghost maps are left as they are, so a scene that holds
// still merges as it would without de-ghosting.
//
// Disagreement is judged on the preview pictures, through the level maps
// between the two exposures (RV_levelmaps.h), both ways: the exposure read
// off the reference's levels and the reference off the exposure's. A pixel
// disagrees where either reading lies outside factor x spread + 3 codes of
// the median, at every level the reading's source pixel may truly have
// within the reach of its noise (factor 4 at strength 0, 3 at 0.5, 2 at 1).
// A reading is made only where it can tell anything: from a pixel between
// the toe and the shoulder of its exposure's tone curve, none of its
// channels clipped, to a median there too in the other exposure (where the
// median is clipped or in the toe, the level map gives many scenes one
// value; a clipped or black pixel read against a median that is not still
// counts, as a bright or dark thing that appeared). So the tone curves of
// the exposures, their clipping, their noise and the 8-bit steps of a dark
// frame are not taken for motion, and a dark frame's pixel that noise lifts
// into the levels of lit surfaces is not either. A region is then taken only
// where the merge would show a second picture in it: where some exposure
// shows what the region's exposure does not explain through one tone curve
// over the region, or a structure of its own that the region's exposure does
// not follow, or where the exposures that show something else hold half of
// the region or more (a thing that stands in one frame before an even
// background);
// a surface whose brightness alone changed is left to the merge. In a region
// every exposure but the region's own is left out where it shows something
// else or cannot be compared with it, so what moved comes from that one
// exposure alone.
#include "engine/fusion/RV_fusion.h"
#include "engine/fusion/RV_levelmaps.h"
#include "engine/fusion/RV_regionmasks.h"

#include "engine/core/RV_diagnostics.h"
#include "engine/core/RV_errors.h"
#include "engine/core/RV_settings.h"
#include "engine/core/RV_stripelambda.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <new>
#include <vector>

namespace
{
constexpr float kClipLevel = 0.97f * 65535.0f;       // a channel at or above it is clipped
constexpr float kDisagreementFloor = 3.0f * 257.0f;  // the least difference that counts, 3 codes
constexpr float kReadableLow = 0.08f * 65535.0f;     // the levels an exposure is read from
constexpr float kReadableHigh = 0.95f * 65535.0f;
constexpr int kNoiseBins = 256;                      // the noise, in steps of kNoiseStep
constexpr float kNoiseStep = 16.0f;
constexpr double kSecondPictureShare = 0.1;          // the least share of a region's exposure a frame's own picture counts with

// One exposure as the regions compare it: the luminance of each pixel
// averaged over its 3 x 3 neighbourhood, whether any channel of the pixel
// is clipped, and per level how far that mean may lie from the true value
// through noise: twice its standard deviation, taken from the median
// distance of the level's pixels to their means (for noise 0.63 of a
// pixel's deviation, a third of which remains in the mean; the median
// passes over the edges and textures among the level's pixels).
struct RegionFrame
{
    std::vector<float> lum;
    std::vector<uint8_t> clipped;
    std::vector<float> reach = std::vector<float>(RV_LEVELS, 0.0f);
    double mean = 0.0;  // the mean luminance: of the frames of one scene, the shortest exposure has the least
};

void regionFrame(const uint16_t* image, int width, int height, RegionFrame& frame)
{
    int wr, wg, wb;
    RV_LuminanceWeights(wr, wg, wb);
    const size_t pixels = (size_t)width * height;
    std::vector<float> raw(pixels);
    frame.lum.assign(pixels, 0.0f);
    frame.clipped.assign(pixels, 0);
    for (size_t i = 0; i < pixels; ++i)
    {
        const uint16_t* p = image + 3 * i;
        raw[i] = (float)(((int64_t)p[0] * wr + (int64_t)p[1] * wg + (int64_t)p[2] * wb) >> 14);
        frame.clipped[i] = std::max(p[0], std::max(p[1], p[2])) >= kClipLevel ? 1 : 0;
    }
    // The 3 x 3 sums as row sums of three, then three of those down.
    std::vector<float> across(pixels);
    for (int y = 0; y < height; ++y)
    {
        const float* r = raw.data() + (size_t)y * width;
        float* a = across.data() + (size_t)y * width;
        for (int x = 0; x < width; ++x)
            a[x] = r[x] + (x > 0 ? r[x - 1] : 0.0f) + (x + 1 < width ? r[x + 1] : 0.0f);
    }
    std::vector<uint32_t> counts(RV_LEVELS, 0);
    RV_LevelHistograms noise(kNoiseBins, kNoiseStep);
    for (int y = 0; y < height; ++y)
    {
        const float* above = across.data() + (size_t)std::max(0, y - 1) * width;
        const float* here = across.data() + (size_t)y * width;
        const float* below = across.data() + (size_t)std::min(height - 1, y + 1) * width;
        const int rows = 1 + (y > 0 ? 1 : 0) + (y + 1 < height ? 1 : 0);
        for (int x = 0; x < width; ++x)
        {
            const int columns = 1 + (x > 0 ? 1 : 0) + (x + 1 < width ? 1 : 0);
            const float sum = here[x] + (y > 0 ? above[x] : 0.0f) + (y + 1 < height ? below[x] : 0.0f);
            const size_t i = (size_t)y * width + x;
            frame.lum[i] = sum / (float)(rows * columns);
            const int b = RV_LevelOf(frame.lum[i]);
            ++counts[(size_t)b];
            noise.Add(b, std::fabs(raw[i] - frame.lum[i]));
        }
    }
    const std::vector<int> radius = RV_LevelPoolRadii(counts);
    for (int b = 0; b < RV_LEVELS; ++b)
        frame.reach[(size_t)b] = 2.0f / 3.0f / 0.63f * noise.Quantile(b, radius[(size_t)b], 0.5);
    double sum = 0.0;
    for (const float l : raw)
        sum += (double)l;
    frame.mean = sum / (double)pixels;
}

// Whether a level lies between the toe and the shoulder of a tone curve,
// where an exposure's levels tell scenes apart.
inline bool readableLevel(float level)
{
    return level >= kReadableLow && level <= kReadableHigh;
}

// Whether the frame's pixel i is readable: its level between the toe and the
// shoulder and none of its channels clipped.
inline bool readable(const RegionFrame& frame, size_t i)
{
    return readableLevel(frame.lum[i]) && !frame.clipped[i];
}

// The pixels whose whole 3 x 3 neighbourhood is set in the mask; their count.
size_t erode(const std::vector<uint8_t>& mask, int width, int height, std::vector<uint8_t>& core)
{
    size_t cores = 0;
    for (int y = 1; y + 1 < height; ++y)
        for (int x = 1; x + 1 < width; ++x)
        {
            bool all = true;
            for (int dy = -1; dy <= 1 && all; ++dy)
                for (int dx = -1; dx <= 1 && all; ++dx)
                    all = mask[(size_t)(y + dy) * width + x + dx] != 0;
            if (all)
            {
                core[(size_t)y * width + x] = 1;
                ++cores;
            }
        }
    return cores;
}

// Grows the mask by d pixels in every direction (a square).
void dilate(std::vector<uint8_t>& mask, int width, int height, int d)
{
    std::vector<uint8_t> rows(mask.size());
    std::vector<int> prefix((size_t)std::max(width, height) + 1, 0);
    for (int y = 0; y < height; ++y)
    {
        const uint8_t* m = mask.data() + (size_t)y * width;
        for (int x = 0; x < width; ++x)
            prefix[x + 1] = prefix[x] + m[x];
        for (int x = 0; x < width; ++x)
            rows[(size_t)y * width + x] = prefix[std::min(width, x + d + 1)] - prefix[std::max(0, x - d)] > 0;
    }
    for (int x = 0; x < width; ++x)
    {
        for (int y = 0; y < height; ++y)
            prefix[y + 1] = prefix[y] + rows[(size_t)y * width + x];
        for (int y = 0; y < height; ++y)
            mask[(size_t)y * width + x] = prefix[std::min(height, y + d + 1)] - prefix[std::max(0, y - d)] > 0;
    }
}

// Labels the 4-connected pixels whose mask equals `value`, grown from the
// given seeds or, without seeds, from every pixel; labels count from 1.
int labelRegions(const std::vector<uint8_t>& mask, uint8_t value, int width, int height, std::vector<int>& label,
                 const std::vector<size_t>& seeds)
{
    std::vector<size_t> stack;
    int regions = 0;
    auto grow = [&](size_t start) {
        if (mask[start] != value || label[start] != 0)
            return;
        ++regions;
        label[start] = regions;
        stack.push_back(start);
        while (!stack.empty())
        {
            const size_t i = stack.back();
            stack.pop_back();
            const int x = (int)(i % (size_t)width), y = (int)(i / (size_t)width);
            const size_t next[4] = {x > 0 ? i - 1 : i, x + 1 < width ? i + 1 : i, y > 0 ? i - width : i,
                                    y + 1 < height ? i + width : i};
            for (size_t j : next)
                if (mask[j] == value && label[j] == 0)
                {
                    label[j] = regions;
                    stack.push_back(j);
                }
        }
    };
    if (seeds.empty())
        for (size_t i = 0; i < mask.size(); ++i)
            grow(i);
    else
        for (size_t i : seeds)
            grow(i);
    return regions;
}
// Runs body(k) for k in [0, n) on the task pool; false when one of them ran
// out of memory. Each k writes only what belongs to it.
template <class Body>
bool forEachOnPool(int n, Body body)
{
    std::atomic<bool> failed{false};
    rv_stripes::runStripes(n, std::max(1, std::min(n, RV_StripeCount())), [&](int first, int end, int) {
        for (int k = first; k < end; ++k)
        {
            try
            {
                body(k);
            }
            catch (const std::bad_alloc&)
            {
                failed = true;
            }
        }
    });
    return !failed.load();
}
}  // namespace

int RV_DeGhostRegions(const uint16_t* const* images, int count, int reference, int width, int height,
                      int fullWidth, int fullHeight, int16_t* const* ghostMaps, int16_t* const* fullGhostMaps,
                      float strength)
{
    if (!images || count < 2 || reference < 0 || reference >= count || !images[reference] || width <= 2 ||
        height <= 2)
        return 0;
    const size_t pixels = (size_t)width * height;
    try
    {
        std::vector<RegionFrame> frames((size_t)count);
        if (!forEachOnPool(count, [&](int k) {
                if (images[k])
                    regionFrame(images[k], width, height, frames[(size_t)k]);
            }))
            return RV_ERR_NOMEM;

        // The level maps between two exposures, made when a pair is first
        // asked for. A thing that moved can hold a good share of the pixels
        // of its level in one exposure and so widen that level's spread
        // until it hides itself: each pair's maps are therefore made twice,
        // the second time without the pixels where the first maps find the
        // two exposures disagreeing by their typical distance (which such a
        // share does not widen).
        const float factor = 2.0f + 2.0f * (1.0f - std::clamp(strength, 0.0f, 1.0f));
        std::vector<RV_LevelMap> maps((size_t)count * count);
        std::vector<uint8_t> made((size_t)count * count, 0);
        // A pixel of b disagrees with a when it disagrees with a's pixel and
        // with each of that pixel's eight neighbours: a pixel or two of
        // misalignment, or of the blur that differs between exposures, at an
        // edge is not taken for motion. Only a's readable pixels are read
        // from: in the toe and the shoulder of its tone curve an exposure
        // gives many scenes one value, so there it tells nothing of the other
        // exposure (the other way round, read from the other exposure, still
        // does).
        auto oneWayBy = [&](const RV_LevelMap& map, int a, int b, size_t i) {
            const RegionFrame& fa = frames[(size_t)a];
            const RegionFrame& fb = frames[(size_t)b];
            const float to = fb.lum[i];
            if (!readable(fa, i) || !readableLevel(map.At(fa.lum[i])))
                return false;
            auto disagreesWith = [&](size_t j) {
                const float la = fa.lum[j];
                return map.Disagrees(la, fa.reach[(size_t)RV_LevelOf(la)], to, factor, kDisagreementFloor);
            };
            if (!disagreesWith(i))
                return false;
            const int x = (int)(i % (size_t)width), y = (int)(i / (size_t)width);
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                {
                    const int xx = std::clamp(x + dx, 0, width - 1), yy = std::clamp(y + dy, 0, height - 1);
                    if ((dx != 0 || dy != 0) && !disagreesWith((size_t)yy * width + xx))
                        return false;
                }
            return true;
        };
        auto makePair = [&](int a, int b) {
            const float* la = frames[(size_t)a].lum.data();
            const float* lb = frames[(size_t)b].lum.data();
            const RV_LevelMap ab = RV_MakeLevelMap(la, lb, pixels), ba = RV_MakeLevelMap(lb, la, pixels);
            std::vector<uint8_t> still(pixels, 1);
            auto typicalWay = [&](const RV_LevelMap& map, int from, int to, size_t i) {
                const RegionFrame& f = frames[(size_t)from];
                const float l = f.lum[i];
                return map.DisagreesTypically(l, f.reach[(size_t)RV_LevelOf(l)], frames[(size_t)to].lum[i],
                                              2.0f * factor, kDisagreementFloor);
            };
            if (ab.usable && ba.usable)
                for (size_t i = 0; i < pixels; ++i)
                    still[i] = typicalWay(ab, a, b, i) || typicalWay(ba, b, a, i) ? 0 : 1;
            maps[(size_t)a * count + b] = RV_MakeLevelMap(la, lb, pixels, still.data());
            maps[(size_t)b * count + a] = RV_MakeLevelMap(lb, la, pixels, still.data());
            made[(size_t)a * count + b] = made[(size_t)b * count + a] = 1;
        };
        // Every exposure's pair with exposure a, made side by side.
        auto makePairsWith = [&](int a) {
            return forEachOnPool(count, [&](int k) {
                if (k != a && images[k] && !made[(size_t)a * count + k])
                    makePair(a, k);
            });
        };
        auto usable = [&](int a, int b) {
            return maps[(size_t)a * count + b].usable && maps[(size_t)b * count + a].usable;
        };
        auto oneWay = [&](int a, int b, size_t i) { return oneWayBy(maps[(size_t)a * count + b], a, b, i); };
        auto disagree = [&](int a, int b, size_t i) { return oneWay(a, b, i) || oneWay(b, a, i); };
        auto readsWay = [&](int a, int b, size_t i) {
            const RegionFrame& fa = frames[(size_t)a];
            return readable(fa, i) && readableLevel(maps[(size_t)a * count + b].At(fa.lum[i]));
        };
        auto unknown = [&](int a, int b, size_t i) { return !readsWay(a, b, i) && !readsWay(b, a, i); };

        // The pixels where any exposure disagrees with the reference.
        if (!makePairsWith(reference))
            return RV_ERR_NOMEM;
        std::vector<uint8_t> moving(pixels, 0);
        rv_stripes::runStripes(height, rv_stripes::stripeCount(pixels * (size_t)count, 1 << 16, height),
                               [&](int y0, int y1, int) {
                                   for (size_t i = (size_t)y0 * width; i < (size_t)y1 * width; ++i)
                                       for (int k = 0; k < count && !moving[i]; ++k)
                                           if (images[k] && k != reference && usable(reference, k) &&
                                               disagree(reference, k, i))
                                               moving[i] = 1;
                               });

        // Specks of noise and the thin seams a pixel of misalignment leaves
        // are taken off: a pixel stays where its whole 3 x 3 neighbourhood
        // moved.
        std::vector<uint8_t> core(pixels, 0);
        const size_t cores = erode(moving, width, height, core);
        if (cores == 0)
            return 0;

        // Grown over the object's outline and the parts of it that happen to
        // match the background, and filled where it encloses a hole. (This
        // mask only groups the moving pixels into regions; the marks that
        // are painted are grown round, below.)
        std::vector<uint8_t> mask = core;
        const int grow = std::max(3, std::max(width, height) / 128);
        dilate(mask, width, height, grow);
        std::vector<int> label(pixels, 0);
        std::vector<size_t> border;
        for (int x = 0; x < width; ++x)
        {
            border.push_back((size_t)x);
            border.push_back((size_t)(height - 1) * width + x);
        }
        for (int y = 0; y < height; ++y)
        {
            border.push_back((size_t)y * width);
            border.push_back((size_t)y * width + width - 1);
        }
        labelRegions(mask, 0, width, height, label, border);
        for (size_t i = 0; i < pixels; ++i)
            mask[i] = label[i] == 0 ? 1 : 0;
        std::fill(label.begin(), label.end(), 0);
        const int regions = labelRegions(mask, 1, width, height, label, {});

        // One exposure per region: the one that records it best, the sum over
        // the region of how well each pixel is exposed (1 at mid-grey, falling
        // to 0 at black and at clipping); the reference when it records the
        // region nearly as well (three quarters of the best), so that
        // regions keep the moment of the reference where they can, but a
        // shorter exposure than the reference that records the region better
        // still is preferred: the frames of a bracket are seconds long at
        // night, and a person who moves during the reference's time comes
        // out in it half transparent, which a shorter frame holds whole.
        // Regions grown from fewer than nine moving pixels are left as they
        // are.
        std::vector<int> coreCount((size_t)regions + 1, 0), area((size_t)regions + 1, 0);
        std::vector<double> recorded(((size_t)regions + 1) * count, 0.0);
        for (size_t i = 0; i < pixels; ++i)
        {
            const int r = label[i];
            if (r == 0)
                continue;
            ++area[r];
            coreCount[r] += core[i];
            for (int k = 0; k < count; ++k)
                if (images[k] && !frames[(size_t)k].clipped[i])
                    recorded[(size_t)r * count + k] +=
                        std::max(0.0f, 1.0f - std::fabs(frames[(size_t)k].lum[i] * (2.0f / 65535.0f) - 1.0f));
        }
        std::vector<int> chosen((size_t)regions + 1, -1);
        int taken = 0;
        for (int r = 1; r <= regions; ++r)
        {
            if (coreCount[r] < 9)
                continue;
            const double* rec = recorded.data() + (size_t)r * count;
            int best = reference;
            for (int k = 0; k < count; ++k)
                if (rec[k] > rec[best])
                    best = k;
            chosen[r] = rec[reference] >= 0.75 * rec[best] ? reference : best;
            if (chosen[r] == reference)
                for (int k = 0; k < count; ++k)
                    if (images[k] && frames[(size_t)k].mean < frames[(size_t)reference].mean &&
                        rec[k] > rec[chosen[r]])
                        chosen[r] = k;
            ++taken;
        }
        // A region is taken only where the merge would show a second picture
        // in it. A surface whose brightness alone changed between the
        // exposures (a screen that dims or goes dark, a lamp, the soft
        // shadow of a cloud) keeps to one curve, clipped or dark as it may be
        // in some of them, and keeps its structure; merged it shows no second
        // picture, only its own tone, and is left to the merge. A thing that
        // moved shows in one of three ways:
        // - it puts one level of the region's exposure on two levels of
        //   another (the background where it stood and where it did not): a
        //   solid patch (a 3 x 3 core, nine cores in all) off the level map
        //   between the two over the region's pixels, by the stricter,
        //   typical distance (which the pixels off it do not widen while they
        //   are fewer than half of a level's);
        // - another exposure shows a structure of its own there (a person's
        //   clothes over a wall or a road), which spreads the curve rather
        //   than putting a level on two: a solid patch of it over a
        //   twentieth of what moved (nine cores at least), from an exposure
        //   that holds a tenth of the region's exposure at least, so that
        //   the merge shows it (the reflections on a dark screen in the
        //   shortest frames do not);
        // - the exposures that show something else over most of what moved
        //   hold half of the region's exposure or more: the merge would show
        //   the region's exposure there as a trace, whatever curve it keeps
        //   to (a person before an even, featureless background in the
        //   region's exposure alone).
        {
            std::vector<uint8_t> chooses((size_t)count, 0);
            for (int r = 1; r <= regions; ++r)
                if (chosen[r] >= 0)
                    chooses[(size_t)chosen[r]] = 1;
            for (int j = 0; j < count; ++j)
                if (chooses[(size_t)j] && !makePairsWith(j))
                    return RV_ERR_NOMEM;
        }
        std::vector<std::vector<size_t>> members((size_t)regions + 1);
        for (size_t i = 0; i < pixels; ++i)
            if (chosen[label[i]] >= 0)
                members[(size_t)label[i]].push_back(i);
        for (int r = 1; r <= regions; ++r)
        {
            if (chosen[r] < 0)
                continue;
            const int j = chosen[r];
            int x0 = width, y0 = height, x1 = -1, y1 = -1;
            for (const size_t i : members[(size_t)r])
            {
                const int x = (int)(i % (size_t)width), y = (int)(i / (size_t)width);
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
            const int bw = x1 - x0 + 1, bh = y1 - y0 + 1;
            // The pixels off the curve from frame a to frame b over the
            // region (a 3 x 3 core of them each counted).
            auto offCurve = [&](int a, int b) -> size_t {
                const RegionFrame& fa = frames[(size_t)a];
                const RegionFrame& fb = frames[(size_t)b];
                std::vector<float> from, to;
                std::vector<size_t> at;
                for (const size_t i : members[(size_t)r])
                    if (readable(fa, i))
                    {
                        from.push_back(fa.lum[i]);
                        to.push_back(fb.lum[i]);
                        at.push_back(i);
                    }
                const RV_LevelMap curve = RV_MakeLevelMap(from.data(), to.data(), from.size());
                if (!curve.usable)
                    return 0;
                std::vector<uint8_t> off((size_t)bw * bh, 0), core(off.size(), 0);
                for (const size_t i : at)
                {
                    const float l = fa.lum[i];
                    if (curve.DisagreesTypically(l, fa.reach[(size_t)RV_LevelOf(l)], fb.lum[i], 2.0f * factor,
                                                 kDisagreementFloor))
                        off[(size_t)((int)(i / (size_t)width) - y0) * bw + (size_t)((int)(i % (size_t)width) - x0)] = 1;
                }
                return erode(off, bw, bh, core);
            };
            // The pixels of the region where frame b shows a picture of its
            // own: a structure above its noise that frame a, through the
            // slope of the level map from b to a, would show above its own
            // noise, and that a does not follow there (their correlation over
            // 5 x 5 is below a half). A surface whose brightness changes keeps
            // its structure in both (a screen's text, dimmer, is still its
            // text); a person's clothes over a wall or a road are not the
            // wall's texture, however one tone curve may spread over them.
            auto ownPicture = [&](int a, int b) -> size_t {
                const RegionFrame& fa = frames[(size_t)a];
                const RegionFrame& fb = frames[(size_t)b];
                const RV_LevelMap& ba = maps[(size_t)b * count + a];
                if (!ba.usable)
                    return 0;
                std::vector<uint8_t> off((size_t)bw * bh, 0), solid(off.size(), 0);
                for (const size_t i : members[(size_t)r])
                {
                    if (!readable(fa, i) || !readable(fb, i))
                        continue;
                    const int x = (int)(i % (size_t)width), y = (int)(i / (size_t)width);
                    double sa = 0.0, sb = 0.0, saa = 0.0, sbb = 0.0, sab = 0.0, n = 0.0;
                    for (int v = std::max(0, y - 2); v <= std::min(height - 1, y + 2); ++v)
                        for (int u = std::max(0, x - 2); u <= std::min(width - 1, x + 2); ++u)
                        {
                            const size_t q = (size_t)v * width + u;
                            if (!readable(fa, q) || !readable(fb, q))
                                continue;
                            const double la = fa.lum[q], lb = fb.lum[q];
                            sa += la;
                            sb += lb;
                            saa += la * la;
                            sbb += lb * lb;
                            sab += la * lb;
                            n += 1.0;
                        }
                    if (n < 13.0)
                        continue;
                    const double va = std::max(0.0, saa / n - (sa / n) * (sa / n));
                    const double vb = std::max(0.0, sbb / n - (sb / n) * (sb / n));
                    const double covariance = sab / n - (sa / n) * (sb / n);
                    // The noise of a 3 x 3 mean (reach is twice it).
                    const double na = 0.5 * fa.reach[(size_t)RV_LevelOf(fa.lum[i])];
                    const double nb = 0.5 * fb.reach[(size_t)RV_LevelOf(fb.lum[i])];
                    // How b's differences show in a: the level map's rise from
                    // black to b's level (its slope where the levels are few
                    // is the flat step between two pooled medians).
                    const double slope = ba.At(fb.lum[i]) / std::max(1.0f, fb.lum[i]);
                    if (vb > 4.0 * nb * nb && slope * slope * vb > 4.0 * na * na &&
                        covariance < 0.5 * std::sqrt(va * vb))
                        off[(size_t)(y - y0) * bw + (size_t)(x - x0)] = 1;
                }
                erode(off, bw, bh, solid);
                size_t inCore = 0;
                for (const size_t i : members[(size_t)r])
                    inCore += core[i] && solid[(size_t)((int)(i / (size_t)width) - y0) * bw +
                                               (size_t)((int)(i % (size_t)width) - x0)]
                                  ? 1
                                  : 0;
                return inCore;
            };
            const double* rec = recorded.data() + (size_t)r * count;
            double total = 0.0;
            for (int k = 0; k < count; ++k)
                total += images[k] ? rec[k] : 0.0;
            std::vector<uint8_t> shows((size_t)count, 0), differs((size_t)count, 0);
            if (!forEachOnPool(count, [&](int k) {
                    if (k == j || !images[k] || !images[j] || !usable(j, k))
                        return;
                    shows[(size_t)k] =
                        offCurve(j, k) >= 9 ||
                        (rec[k] >= kSecondPictureShare * total &&
                         ownPicture(j, k) >= std::max<size_t>(9, (size_t)coreCount[r] / 20));
                    size_t moved = 0, all = 0;
                    for (const size_t i : members[(size_t)r])
                        if (core[i])
                        {
                            ++all;
                            moved += disagree(j, k, i) ? 1 : 0;
                        }
                    differs[(size_t)k] = 2 * moved > all;
                }))
                return RV_ERR_NOMEM;
            // The frames that show something else over most of what moved:
            // when they hold half of the region's exposure, the merge would
            // show the region's frame there as a trace, whatever curve it
            // keeps to.
            double elsewhere = 0.0;
            for (int k = 0; k < count; ++k)
                elsewhere += differs[(size_t)k] ? rec[k] : 0.0;
            if (std::none_of(shows.begin(), shows.end(), [](uint8_t v) { return v != 0; }) &&
                elsewhere < 0.5 * total)
            {
                chosen[r] = -1;
                --taken;
            }
        }
        if (taken == 0)
            return 0;

        // In its region every exposure but the chosen one is marked where it
        // shows something else than the chosen one (grown by as much, but
        // round, so that the marks' outline follows what moved rather than
        // making a box of every piece of it), so that the merge leaves it out
        // there, and where it cannot be compared with the chosen one (neither
        // can be read off the other: dark, clipped, or without a picture),
        // as far as the growth about what moved reaches: an exposure that
        // cannot be told to show the same would bring back a faint copy of
        // what it shows. Where the exposures show the same, nothing is
        // marked: there the region merges as the rest of the picture.
        // The pairs of each region's exposure, and the box the regions lie in
        // (with room for the growth).
        int boxX0 = width, boxY0 = height, boxX1 = -1, boxY1 = -1;
        std::vector<uint8_t> chooses((size_t)count, 0);
        for (size_t i = 0; i < pixels; ++i)
            if (chosen[label[i]] >= 0)
            {
                chooses[(size_t)chosen[label[i]]] = 1;
                const int x = (int)(i % (size_t)width), y = (int)(i / (size_t)width);
                boxX0 = std::min(boxX0, x);
                boxX1 = std::max(boxX1, x);
                boxY0 = std::min(boxY0, y);
                boxY1 = std::max(boxY1, y);
            }
        for (int j = 0; j < count; ++j)
            if (chooses[(size_t)j] && !makePairsWith(j))
                return RV_ERR_NOMEM;
        boxX0 = std::max(0, boxX0 - grow - 1);
        boxY0 = std::max(0, boxY0 - grow - 1);
        boxX1 = std::min(width - 1, boxX1 + grow + 1);
        boxY1 = std::min(height - 1, boxY1 + grow + 1);
        const int boxW = boxX1 - boxX0 + 1, boxH = boxY1 - boxY0 + 1;
        // The marks reach no further than the growth about what moved, round
        // (the region's own extent is grown square, and the frame a region is
        // taken from may differ from the others a little beyond it).
        std::vector<uint8_t> within((size_t)boxW * boxH, 0);
        for (int y = boxY0; y <= boxY1; ++y)
            for (int x = boxX0; x <= boxX1; ++x)
            {
                const size_t i = (size_t)y * width + x;
                within[(size_t)(y - boxY0) * boxW + (x - boxX0)] = core[i] && chosen[label[i]] >= 0 ? 1 : 0;
            }
        RV_DilateRound(within, boxW, boxH, grow);
        std::vector<uint8_t> differs(pixels * count, 0);
        if (!forEachOnPool(count, [&](int k) {
                uint8_t* d = differs.data() + pixels * k;
                std::vector<uint8_t> own((size_t)boxW * boxH, 0);
                for (int y = boxY0; y <= boxY1; ++y)
                    for (int x = boxX0; x <= boxX1; ++x)
                    {
                        const size_t i = (size_t)y * width + x;
                        const int j = chosen[label[i]];
                        if (j < 0 || j == k)
                            continue;
                        if (!images[k] || !images[j] || !usable(j, k))
                            d[i] = within[(size_t)(y - boxY0) * boxW + (x - boxX0)];
                        else
                        {
                            const size_t at = (size_t)(y - boxY0) * boxW + (x - boxX0);
                            own[at] = disagree(j, k, i) ? 1 : 0;
                            if (within[at] && unknown(j, k, i))
                                d[i] = 1;
                        }
                    }
                std::vector<uint8_t> kept(own.size(), 0);
                erode(own, boxW, boxH, kept);
                RV_DilateRound(kept, boxW, boxH, grow);
                for (int y = boxY0; y <= boxY1; ++y)
                    for (int x = boxX0; x <= boxX1; ++x)
                    {
                        const size_t i = (size_t)y * width + x;
                        const size_t at = (size_t)(y - boxY0) * boxW + (x - boxX0);
                        if (kept[at] && within[at] && chosen[label[i]] >= 0 && chosen[label[i]] != k)
                            d[i] = 1;
                    }
            }))
            return RV_ERR_NOMEM;
        // In a region every exposure marked anywhere in it is marked wherever
        // any of them is: where the exposures marked change, the merge
        // changes its make-up, which shows as an edge (often a straight one,
        // along the growth of a piece of one exposure's marks) that no tone
        // can hide; the one outline left is blended into the merge about it.
        std::vector<uint8_t> inRegion(((size_t)regions + 1) * count, 0);
        std::vector<uint8_t> anyMark(pixels, 0);
        for (int y = boxY0; y <= boxY1; ++y)
            for (int x = boxX0; x <= boxX1; ++x)
            {
                const size_t i = (size_t)y * width + x;
                for (int k = 0; k < count; ++k)
                    if (differs[pixels * k + i])
                    {
                        inRegion[(size_t)label[i] * count + k] = 1;
                        anyMark[i] = 1;
                    }
            }
        for (int y = boxY0; y <= boxY1; ++y)
            for (int x = boxX0; x <= boxX1; ++x)
            {
                const size_t i = (size_t)y * width + x;
                if (anyMark[i])
                    for (int k = 0; k < count; ++k)
                        if (inRegion[(size_t)label[i] * count + k])
                            differs[pixels * k + i] = 1;
            }
        auto mark = [&](int16_t* const* ghosts, size_t at, size_t i) {
            for (int k = 0; k < count; ++k)
                if (ghosts[k] && differs[pixels * k + i])
                    ghosts[k][at] = RV_GHOST_REGION_MARK;
        };
        if (ghostMaps)
            for (size_t i = 0; i < pixels; ++i)
                if (chosen[label[i]] >= 0)
                    mark(ghostMaps, i, i);
        if (fullGhostMaps && fullWidth > 0 && fullHeight > 0)
            for (int y = 0; y < fullHeight; ++y)
            {
                const size_t py = (size_t)std::min(height - 1, (int)((int64_t)y * height / fullHeight));
                for (int x = 0; x < fullWidth; ++x)
                {
                    const size_t i = py * width + (size_t)std::min(width - 1, (int)((int64_t)x * width / fullWidth));
                    if (chosen[label[i]] >= 0)
                        mark(fullGhostMaps, (size_t)y * fullWidth + x, i);
                }
            }
        RV_Diag(RV_DIAG_INFO, "DeGhost regions: %d of %d taken whole from one exposure\r\n", taken, regions);
        return taken;
    }
    catch (const std::bad_alloc&)
    {
        return RV_ERR_NOMEM;
    }
}
