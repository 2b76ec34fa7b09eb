// Padding at the borders of a series' frames: bands that a frame brought
// along (registered copies of a series mark the borders their own shift
// uncovered with one flat colour) or that a move left behind. Merged as
// picture content such a band darkens or tints the merge along the border,
// and the blend of its edge with the picture, once a frame has been
// resampled, leaves a coloured line.
//
// A band is padding when it
// - touches the frame's border (a region grown from a border pixel over the
//   4-neighbours whose colour lies within kFlatTolerance of that pixel's in
//   every channel: flat, where a picture has texture or noise),
// - is one strong colour (channels kPaddingChroma apart or more: dark
//   floors, grey walls and clipped skies along a border are never judged),
// - and does not fit the other frames there. The frames are ordered from
//   the darkest to the brightest and record one scene, so a channel of a
//   frame is no brighter than in a brighter frame and no darker than in a
//   darker one, give or take kOrderMargin. A region pixel that breaks that
//   order against at least a quarter of the other frames (at least one)
//   does not fit; the region is padding when half of its pixels do not.
// A flat region that the picture has there (black shadows of a dark frame,
// clipped highlights of a bright one, a sky) keeps the order; a blue band in
// a dark frame outshines the brighter frames' blue, and in a bright frame
// its red and green fall below the darker frames'. Bright coloured areas
// inside the picture (stained glass) never count: they touch no border.
//
// Each band grows by kEdgeRing pixels, which covers the blend of its edge.
// Its pixels are then made from another frame that records the place: the
// nearest frame in the order whose pixel there is no padding, preferring one
// that is neither in its noise floor nor clipped, through a table per channel
// that maps that frame's values to this frame's, read from the pixels where
// neither frame is padding (the median of this frame's values for each high
// byte of the other's; empty entries interpolated, those below the first in
// proportion). The frame then shows the scene there as its own exposure
// would, so the merge needs no change.
#include "engine/fusion/RV_borderpadding.h"

#include "engine/core/RV_errors.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

namespace
{
// Two pixels are equally flat within 4 of 255 levels per channel.
constexpr int kFlatTolerance = 4 * 257;
// The order of the exposures holds within 24 of 255 levels.
constexpr int kOrderMargin = 24 * 257;
// Regions smaller than this many pixels, or with fewer border pixels, are
// left as they are: single flat pixels at a border are no band.
constexpr size_t kFewestPixels = 32;
constexpr size_t kFewestBorderPixels = 8;
// How far a band grows past its flat region.
constexpr int kEdgeRing = 2;

// The frames ordered from the darkest to the brightest.
struct Frames
{
    std::vector<uint16_t*> images;
    int count, width, height;
    size_t pixels() const { return (size_t)width * (size_t)height; }
    const uint16_t* at(int k, size_t i) const { return images[(size_t)k] + 3 * i; }
};

// The frames from the darkest to the brightest, by the sum of the 50th,
// 75th, 90th and 97th percentile of their signal (r + 2 g + b) / 4: a
// series' order by mean brightness can be upset by padding, and the dark
// frames of a long series share their median (the black level).
std::vector<uint16_t*> brightnessOrder(uint16_t* const* images, int count, int width, int height)
{
    const size_t n = (size_t)width * (size_t)height;
    const size_t step = std::max<size_t>(1, n / 65536);
    std::vector<std::pair<uint64_t, int>> keys;
    for (int k = 0; k < count; ++k)
    {
        uint32_t histogram[256] = {};
        size_t samples = 0;
        for (size_t i = 0; i < n; i += step, ++samples)
        {
            const uint16_t* p = images[k] + 3 * i;
            ++histogram[((uint32_t)p[0] + 2u * p[1] + p[2]) >> 10];
        }
        uint64_t key = 0;
        for (const size_t permille : {500, 750, 900, 970})
        {
            const size_t rank = samples * permille / 1000;
            size_t below = 0;
            int v = 0;
            while (v < 255 && below + histogram[v] <= rank)
                below += histogram[v++];
            key += (uint64_t)v;
        }
        keys.push_back({key, k});
    }
    std::stable_sort(keys.begin(), keys.end(),
                     [](const std::pair<uint64_t, int>& a, const std::pair<uint64_t, int>& b) { return a.first < b.first; });
    std::vector<uint16_t*> ordered;
    for (const auto& key : keys)
        ordered.push_back(images[key.second]);
    return ordered;
}

bool flatWith(const uint16_t* p, const uint16_t* seed)
{
    for (int c = 0; c < 3; ++c)
        if (std::abs((int)p[c] - (int)seed[c]) > kFlatTolerance)
            return false;
    return true;
}

// Per frame and pixel: kFlat for a flat region along the border, kPadding
// for padding (with its ring), kBand for the flat padding itself. A frame
// without any has no bytes.
constexpr uint8_t kFlat = 1, kPadding = 2, kBand = 4;
using Marks = std::vector<std::vector<uint8_t>>;

uint8_t marksAt(const Marks& marks, int k, size_t i)
{
    return marks[(size_t)k].empty() ? 0 : marks[(size_t)k][i];
}

// Padding is one strong colour (the blue of registered copies): a flat
// region whose channels lie closer together than kPaddingChroma is dark
// floor, grey wall or clipped sky and is never judged.
constexpr int kPaddingChroma = 96 * 257;

bool paddingColour(const uint16_t* colour)
{
    const int high = std::max({(int)colour[0], (int)colour[1], (int)colour[2]});
    const int low = std::min({(int)colour[0], (int)colour[1], (int)colour[2]});
    return high - low >= kPaddingChroma;
}

// A flat region along the border: its pixels and the colour it was grown
// from.
struct Region
{
    std::vector<size_t> pixels;
    uint16_t colour[3];
};

// The flat regions of frame k that touch its border, marked kFlat in
// marks[k]; `loose` receives the pieces too small to be judged on their
// own. visited is n bytes of scratch.
std::vector<Region> flatBorderRegions(const Frames& f, int k, Marks& marks, std::vector<uint8_t>& visited,
                                      std::vector<Region>& loose)
{
    const int w = f.width, h = f.height;
    const size_t n = f.pixels();
    std::fill(visited.begin(), visited.end(), 0);
    std::vector<Region> regions;
    std::vector<size_t> region, stack;
    auto onBorder = [&](size_t i) {
        const int x = (int)(i % (size_t)w), y = (int)(i / (size_t)w);
        return x == 0 || y == 0 || x == w - 1 || y == h - 1;
    };
    auto grow = [&](size_t seed) {
        if (visited[seed])
            return;
        region.clear();
        stack.clear();
        const uint16_t* colour = f.at(k, seed);
        visited[seed] = 1;
        stack.push_back(seed);
        size_t border = 0;
        while (!stack.empty())
        {
            const size_t i = stack.back();
            stack.pop_back();
            region.push_back(i);
            border += onBorder(i) ? 1 : 0;
            const int x = (int)(i % (size_t)w), y = (int)(i / (size_t)w);
            const size_t next[4] = {x > 0 ? i - 1 : i, x + 1 < w ? i + 1 : i, y > 0 ? i - (size_t)w : i,
                                    y + 1 < h ? i + (size_t)w : i};
            for (size_t j : next)
                if (!visited[j] && flatWith(f.at(k, j), colour))
                {
                    visited[j] = 1;
                    stack.push_back(j);
                }
        }
        const bool small = region.size() < kFewestPixels || border < kFewestBorderPixels;
        Region found{std::move(region), {colour[0], colour[1], colour[2]}};
        if (small)
        {
            loose.push_back(std::move(found));
            return;
        }
        std::vector<uint8_t>& own = marks[(size_t)k];
        if (own.empty())
            own.assign(n, 0);
        for (size_t i : found.pixels)
            own[i] |= kFlat;
        regions.push_back(std::move(found));
    };
    for (int x = 0; x < w; ++x)
    {
        grow((size_t)x);
        grow((size_t)(h - 1) * (size_t)w + (size_t)x);
    }
    for (int y = 0; y < h; ++y)
    {
        grow((size_t)y * (size_t)w);
        grow((size_t)y * (size_t)w + (size_t)(w - 1));
    }
    return regions;
}

// The table that maps frame j's values to frame k's: 3 channels x 256
// entries by the high byte of j's value, each the median of k's values
// there (a mean would take in what does not fit: something that moved, a
// coloured area of one frame that is clipped in the other, a band not yet
// known as padding), read from up to kTableSamples pixels, evenly spread,
// that are padding in neither frame.
constexpr size_t kTableSamples = size_t(1) << 16;
std::vector<uint16_t> valueTable(const Frames& f, int k, int j, const Marks& marks)
{
    // counts[(c * 256 + j's high byte) * 256 + k's high byte]
    std::vector<uint32_t> counts((size_t)3 * 256 * 256, 0);
    const size_t n = f.pixels();
    const size_t step = std::max<size_t>(1, n / kTableSamples);
    for (size_t i = 0; i < n; i += step)
    {
        if ((marksAt(marks, k, i) | marksAt(marks, j, i)) & kPadding)
            continue;
        const uint16_t* p = f.at(k, i);
        const uint16_t* q = f.at(j, i);
        for (int c = 0; c < 3; ++c)
            ++counts[((size_t)c * 256 + (q[c] >> 8)) * 256 + (p[c] >> 8)];
    }
    std::vector<uint16_t> table(3 * 256, 0);
    for (int c = 0; c < 3; ++c)
    {
        const size_t base = (size_t)c * 256;
        int last = -1;
        for (int b = 0; b < 256; ++b)
        {
            const uint32_t* row = &counts[(base + b) * 256];
            uint64_t total = 0;
            for (int v = 0; v < 256; ++v)
                total += row[v];
            if (!total)
                continue;
            uint64_t below = 0;
            int median = 0;
            while (2 * (below + row[median]) < total)
                below += row[median++];
            const double v = median * 257.0;
            table[base + b] = (uint16_t)v;
            // Entries between two filled ones on a straight line; below the
            // first one in proportion, as two exposures' values of the same
            // scene are.
            for (int e = last + 1; e < b; ++e)
            {
                const double t = last < 0 ? (e + 0.5) / (b + 0.5) : (double)(e - last) / (double)(b - last);
                const double from = last < 0 ? 0.0 : (double)table[base + last];
                table[base + e] = (uint16_t)(from + t * (v - from) + 0.5);
            }
            last = b;
        }
        for (int e = last + 1; e < 256; ++e)
            table[base + e] = last < 0 ? (uint16_t)(e * 257) : table[base + last];
    }
    return table;
}

// Whether a pixel records its place: above the noise floor, below clipping.
bool recording(const uint16_t* p)
{
    const int m = std::max(std::max(p[0], p[1]), p[2]);
    return m >= 12 * 257 && m <= 243 * 257;
}
// The tables of a call, made when first asked for: tables[k * count + j]
// maps frame j's values to frame k's.
struct Tables
{
    const Frames& f;
    const Marks& marks;
    std::vector<std::vector<uint16_t>> made;
    const std::vector<uint16_t>& get(int k, int j)
    {
        std::vector<uint16_t>& t = made[(size_t)k * (size_t)f.count + (size_t)j];
        if (t.empty())
            t = valueTable(f, k, j, marks);
        return t;
    }
};

// Whether a flat border region of frame k does not fit the other frames:
// the nearest kAskedFrames frames in the order that record the pixel (and
// are neither flat along their own border there nor known padding: two
// frames with the same padding agree with each other, and a band of one
// would make the other's clipped sky look unfit) predict its value through
// their tables; the pixel does not fit when half of them miss a channel by
// more than kMissMargin. Up to kJudgedPixels of the region, evenly spread,
// are asked; the region does not fit when a third of the pixels asked
// about do not.
constexpr size_t kJudgedPixels = 4096;
constexpr int kAskedFrames = 4;
constexpr int kMissMargin = 32 * 257;

bool unfitRegion(const Frames& f, int k, const std::vector<size_t>& region, const Marks& marks, Tables& tables)

{
    const size_t stride = std::max<size_t>(1, region.size() / kJudgedPixels);
    size_t judged = 0, unfit = 0;
    for (size_t r = 0; r < region.size(); r += stride)
    {
        const size_t i = region[r];
        const uint16_t* p = f.at(k, i);
        int asked = 0, missed = 0;
        for (int d = 1; d < f.count && asked < kAskedFrames; ++d)
            for (int j : {k - d, k + d})
            {
                if (j < 0 || j >= f.count || asked >= kAskedFrames || marksAt(marks, j, i) || !recording(f.at(j, i)))
                    continue;
                const std::vector<uint16_t>& table = tables.get(k, j);
                const uint16_t* q = f.at(j, i);
                bool miss = false;
                for (int c = 0; c < 3; ++c)
                    miss = miss || std::abs((int)p[c] - (int)table[(size_t)c * 256 + (q[c] >> 8)]) > kMissMargin;
                ++asked;
                missed += miss ? 1 : 0;
            }
        if (!asked)
            continue;
        ++judged;
        unfit += 2 * missed >= asked ? 1 : 0;
    }
    return judged > 0 && 3 * unfit >= judged;
}

// Whether a pixel on the border of some frame has the strong colour of
// padding. Every flat region is grown from a border pixel and takes its
// colour, and only regions of that colour are ever judged: without such a
// pixel no frame can have padding, and the frames need no further look.
bool paddingColourOnBorder(uint16_t* const* images, int count, int width, int height)
{
    const size_t w = (size_t)width, h = (size_t)height;
    for (int k = 0; k < count; ++k)
    {
        const uint16_t* image = images[k];
        for (size_t x = 0; x < w; ++x)
            if (paddingColour(image + 3 * x) || paddingColour(image + 3 * ((h - 1) * w + x)))
                return true;
        for (size_t y = 0; y < h; ++y)
            if (paddingColour(image + 3 * (y * w)) || paddingColour(image + 3 * (y * w + w - 1)))
                return true;
    }
    return false;
}

// Marks kPadding kEdgeRing pixels (a square neighbourhood) around the kBand
// marks of a frame's bytes.
void growPadding(int w, int h, std::vector<uint8_t>& mask)
{
    std::vector<uint8_t> rows(mask.size(), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            uint8_t any = 0;
            for (int u = std::max(0, x - kEdgeRing); u <= std::min(w - 1, x + kEdgeRing) && !any; ++u)
                any = mask[(size_t)y * w + u] & kBand;
            rows[(size_t)y * w + x] = any;
        }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            uint8_t any = 0;
            for (int v = std::max(0, y - kEdgeRing); v <= std::min(h - 1, y + kEdgeRing) && !any; ++v)
                any = rows[(size_t)v * w + x];
            mask[(size_t)y * w + x] |= any ? kPadding : 0;
        }
}

}  // namespace

int RV_UI_fillBorderPadding(uint16_t* const* images, int count, int width, int height, int* filledFrames)
{
    if (filledFrames)
        *filledFrames = 0;
    if (!images || width < 1 || height < 1)
        return RV_ERR_NOBUFFER;
    for (int k = 0; k < count; ++k)
        if (!images[k])
            return RV_ERR_NOBUFFER;
    if (count < 2 || !paddingColourOnBorder(images, count, width, height))
        return RV_OK;
    const Frames f{brightnessOrder(images, count, width, height), count, width, height};
    const size_t n = f.pixels();
    try
    {
        Marks marks((size_t)count);
        std::vector<std::vector<Region>> regions((size_t)count), loose((size_t)count), padding((size_t)count);
        {
            std::vector<uint8_t> visited(n);
            for (int k = 0; k < count; ++k)
                regions[(size_t)k] = flatBorderRegions(f, k, marks, visited, loose[(size_t)k]);
        }
        // Rounds while regions are found to be padding: a frame's padding
        // that is no flat region (the blend of its edge) is known only once
        // its band was found, and no longer answers for the others then.
        std::vector<char> padded((size_t)count, 0);
        Tables judging{f, marks, std::vector<std::vector<uint16_t>>((size_t)count * (size_t)count)};
        for (int round = 0; round < 3; ++round)
        {
            std::vector<char> found((size_t)count, 0);
            for (int k = 0; k < count; ++k)
            {
                std::vector<Region>& own = regions[(size_t)k];
                for (size_t r = 0; r < own.size();)
                {
                    if (!paddingColour(own[r].colour) || !unfitRegion(f, k, own[r].pixels, marks, judging))
                    {
                        ++r;
                        continue;
                    }
                    for (size_t i : own[r].pixels)
                        marks[(size_t)k][i] |= kPadding | kBand;
                    padding[(size_t)k].push_back(std::move(own[r]));
                    own.erase(own.begin() + (long)r);
                    found[(size_t)k] = 1;
                }
            }
            bool any = false;
            for (int k = 0; k < count; ++k)
                if (found[(size_t)k])
                {
                    growPadding(width, height, marks[(size_t)k]);
                    padded[(size_t)k] = 1;
                    any = true;
                }
            if (!any)
                break;
        }
        // A frame pads with one colour: the other pieces along its border
        // in the colour of its padding (too small to be judged alone, or
        // split off by the preparation's smoothing) are padding as well.
        for (int k = 0; k < count; ++k)
        {
            if (padding[(size_t)k].empty())
                continue;
            std::vector<uint8_t>& own = marks[(size_t)k];
            for (std::vector<Region>* pieces : {&regions[(size_t)k], &loose[(size_t)k]})
                for (const Region& piece : *pieces)
                    for (const Region& band : padding[(size_t)k])
                        if (flatWith(piece.colour, band.colour))
                        {
                            for (size_t i : piece.pixels)
                                own[i] |= kPadding | kBand;
                            break;
                        }
            // The smoothing of the preparation and the resampling of a move
            // blend the band into the outer lines along its side beyond the
            // flat pieces: those lines are padding along every side the band
            // runs along.
            const int w = width, h = height;
            for (int side = 0; side < 4; ++side)
            {
                const bool across = side < 2;  // top and bottom
                const int length = across ? w : h;
                auto index = [&](int along, int depth) {
                    const int x = across ? along : (side == 2 ? depth : w - 1 - depth);
                    const int y = across ? (side == 0 ? depth : h - 1 - depth) : along;
                    return (size_t)y * (size_t)w + (size_t)x;
                };
                size_t band = 0;
                for (int a = 0; a < length; ++a)
                    band += (own[index(a, 0)] & kBand) ? 1 : 0;
                if (band < kFewestBorderPixels)
                    continue;
                for (int depth = 0; depth < std::min(kEdgeRing, across ? h : w); ++depth)
                    for (int a = 0; a < length; ++a)
                        own[index(a, depth)] |= kPadding;
            }
            growPadding(width, height, own);
        }
        // The frames in the order they are tried as a source for frame k.
        std::vector<int> order;
        // Tables anew, without the padding found since the first ones.
        Tables filling{f, marks, std::vector<std::vector<uint16_t>>((size_t)count * (size_t)count)};
        std::vector<uint16_t> filled;
        int frames = 0;
        for (int k = 0; k < count; ++k)
        {
            if (!padded[(size_t)k])
                continue;
            order.clear();
            for (int d = 1; d < count; ++d)
                for (int j : {k - d, k + d})
                    if (j >= 0 && j < count)
                        order.push_back(j);
            const std::vector<uint8_t>& mask = marks[(size_t)k];
            // From the pixels as they were: a filled pixel is no source.
            filled.assign(f.images[(size_t)k], f.images[(size_t)k] + 3 * n);
            bool changed = false;
            for (size_t i = 0; i < n; ++i)
            {
                if (!(mask[i] & kPadding))
                    continue;
                int source = -1;
                for (int j : order)
                {
                    if (marksAt(marks, j, i) & kPadding)
                        continue;
                    if (source < 0)
                        source = j;
                    if (recording(f.at(j, i)))
                    {
                        source = j;
                        break;
                    }
                }
                if (source < 0)
                    continue;
                const std::vector<uint16_t>& table = filling.get(k, source);
                const uint16_t* q = f.at(source, i);
                for (int c = 0; c < 3; ++c)
                    filled[3 * i + c] = table[(size_t)c * 256 + (q[c] >> 8)];
                changed = true;
            }
            if (changed)
            {
                std::copy(filled.begin(), filled.end(), f.images[(size_t)k]);
                ++frames;
            }
        }
        if (filledFrames)
            *filledFrames = frames;
    }
    catch (const std::bad_alloc&)
    {
        return RV_ERR_NOMEM;
    }
    return RV_OK;
}
