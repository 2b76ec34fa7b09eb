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
// - lies within the search depth along the border (an eighth of the shorter
//   side, at least kLeastSearchDepth pixels): padding is as deep as the shift
//   that uncovered it, while a flat area that reaches further in is the
//   picture's own (a dark frame's shadows, a wall, a frame of one colour).
//   The search looks at no pixel deeper than that, so its cost and its marks
//   follow the border's length, not the frame's area,
// - is one strong colour (channels kPaddingChroma apart or more: dark
//   floors, grey walls and clipped skies along a border are never judged),
// - and does not fit the other frames there. The frames are ordered from
//   the darkest to the brightest and record one scene, so a frame's value is
//   what a nearby frame's value there predicts through the table that maps
//   the one frame's values to the other's, give or take kMissMargin. A
//   region pixel that half of the nearest frames recording it miss does not
//   fit; the region is padding when a third of its pixels do not.
// A flat region that the picture has there (black shadows of a dark frame,
// clipped highlights of a bright one, a sky) keeps the order; a blue band in
// a dark frame outshines the brighter frames' blue, and in a bright frame
// its red and green fall below the darker frames'. Bright coloured areas
// inside the picture (stained glass) never count: they touch no border.
//
// Each band grows by kEdgeRing pixels, which covers the blend of its edge.
// A frame scanned from film can carry more along its band: the film's edge,
// which a light leak brightens (memorial0073: 25 rows along its bottom band
// up to 6 levels above what every other frame shows there). The lines beyond
// a band that, over the band's whole length, miss what the other frames
// predict there by more than kSpoiledMiss are made like padding too
// (spoiledLines).
//
// The padding's pixels are then made from another frame that records the
// place: the nearest frame in the order whose pixel there is no padding and
// does not carry the same band (a flat border region of padding's strong
// colour in the colour of this frame's pixel, found padding or not),
// preferring one that is neither in its noise floor nor clipped, through a
// table per channel that maps that frame's values to this frame's, read from
// the pixels where neither frame is padding (the median of this frame's
// values for each high byte of the other's; empty entries interpolated,
// those below the first in proportion). The frame then shows the scene there
// as its own exposure would, so the merge needs no change. Where no other
// frame shows the place above the series' floor (black, or a film's fog), a
// table has no scene to map: it would give the frame's median at the floor
// over the whole picture, flat, where the frame shows its own, uneven fog
// with its grain next to the band; there the frame continues its own
// picture, as below. A flat region that no frame can judge (the others carry
// bands there too, or are flat there) is padding when it lies for the most
// part on another frame's padding of its colour: a series pads with one
// colour. Where every frame carries a band no frame records the place: there
// each frame continues its picture to the border (the pixel takes the
// frame's first pixel inward from its nearest border that is picture or was
// made from another frame, mirrored at it; in a corner where bands meet, or
// along a band's outer columns, the pixels so made), so no band's colour
// reaches the merge.
#include "engine/fusion/RV_borderpadding.h"

#include "engine/core/RV_errors.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

namespace
{
// Two pixels are equally flat within 4 of 255 levels per channel.
constexpr int kFlatTolerance = 4 * 257;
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

// The pixels along a frame's border that the search and the marks cover:
// those less than `depth` from the nearest border, numbered row by row (the
// full rows at the top and the bottom first, then the left and right pieces
// of the rows between). A frame no more than twice as wide or high as that
// is covered whole.
struct Ring
{
    int w = 0, h = 0, top = 0, bottom = 0, side = 0;
    size_t full = 0, size = 0;
    Ring(int width, int height, int depth) : w(width), h(height)
    {
        if (2 * (int64_t)depth >= width || 2 * (int64_t)depth >= height)
            top = h;
        else
            top = bottom = side = depth;
        full = (size_t)(top + bottom) * (size_t)w;
        size = full + (size_t)(h - top - bottom) * (size_t)(2 * side);
    }
    bool contains(int x, int y) const { return y < top || y >= h - bottom || x < side || x >= w - side; }
    // Its number of pixel (x, y) of the ring.
    size_t index(int x, int y) const
    {
        if (y < top)
            return (size_t)y * (size_t)w + (size_t)x;
        if (y >= h - bottom)
            return (size_t)(top + y - (h - bottom)) * (size_t)w + (size_t)x;
        return full + (size_t)(y - top) * (size_t)(2 * side) + (size_t)(x < side ? x : x - (w - 2 * side));
    }
    // The frame's pixel index of ring pixel r.
    size_t pixel(size_t r) const
    {
        int x, y;
        if (r < full)
        {
            const int row = (int)(r / (size_t)w);
            x = (int)(r % (size_t)w);
            y = row < top ? row : h - bottom + (row - top);
        }
        else
        {
            const size_t q = r - full, pieces = (size_t)(2 * side);
            const int c = (int)(q % pieces);
            y = top + (int)(q / pieces);
            x = c < side ? c : w - 2 * side + c;
        }
        return (size_t)y * (size_t)w + (size_t)x;
    }
};

// Per frame and ring pixel: kFlat for a flat region along the border,
// kCarries beside it when the region has padding's strong colour (a band
// that the frame may carry there, judged padding or not), kPadding for
// padding (with its ring), kBand for the flat padding itself. A frame
// without any has no bytes. The marks cover the search's
// ring and kEdgeRing pixels more, so that a band's ring fits.
// kSpoiled marks the lines beyond a band that the frame's film edge spoiled
// (see spoiledLines): they are made like padding, but the tables keep
// reading them, so that no other pixel's making changes for them (a
// median over the whole frame hardly moves, but the entries that few pixels
// fill would). kUnrecorded marks a pixel to be made where no other frame
// shows the place above the series' floor (see recordsAboveFloor).
constexpr uint8_t kFlat = 1, kPadding = 2, kBand = 4, kCarries = 8, kUnrecorded = 16, kSpoiled = 32;
constexpr uint8_t kMade = kPadding | kSpoiled;
struct Marks
{
    Ring ring;
    std::vector<std::vector<uint8_t>> frames;
    // By ring pixel.
    uint8_t at(int k, size_t r) const
    {
        const std::vector<uint8_t>& own = frames[(size_t)k];
        return own.empty() ? 0 : own[r];
    }
    // By the frame's pixel index or its place: nothing outside the ring.
    uint8_t atPixel(int k, size_t i) const
    {
        return atPlace(k, (int)(i % (size_t)ring.w), (int)(i / (size_t)ring.w));
    }
    uint8_t atPlace(int k, int x, int y) const
    {
        const std::vector<uint8_t>& own = frames[(size_t)k];
        if (own.empty())
            return 0;
        return ring.contains(x, y) ? own[ring.index(x, y)] : 0;
    }
    std::vector<uint8_t>& own(int k)
    {
        std::vector<uint8_t>& bytes = frames[(size_t)k];
        if (bytes.empty())
            bytes.assign(ring.size, 0);
        return bytes;
    }
};

// Padding is one strong colour (the blue of registered copies): a flat
// region whose channels lie closer together than kPaddingChroma is dark
// floor, grey wall or clipped sky and is never judged.
constexpr int kPaddingChroma = 96 * 257;

int chroma(const uint16_t* colour)
{
    const int high = std::max({(int)colour[0], (int)colour[1], (int)colour[2]});
    const int low = std::min({(int)colour[0], (int)colour[1], (int)colour[2]});
    return high - low;
}

bool paddingColour(const uint16_t* colour)
{
    return chroma(colour) >= kPaddingChroma;
}

// A flat region along the border: its runs of ring pixels (each within one
// row, so its ring pixels are consecutive), their count and the colour it
// was grown from.
struct Run
{
    uint32_t start, length;
};
struct Region
{
    std::vector<Run> runs;
    size_t pixels = 0;
    uint16_t colour[3];
};

// Calls `mark(r)` for every ring pixel of a region.
template <class F>
void forEachPixel(const Region& region, F mark)
{
    for (const Run& run : region.runs)
        for (uint32_t r = run.start; r < run.start + run.length; ++r)
            mark(r);
}

// How deep the search looks: an eighth of the frame's shorter side, at least
// kLeastSearchDepth pixels.
constexpr int kLeastSearchDepth = 64;
int searchDepth(int width, int height)
{
    return std::max(kLeastSearchDepth, std::min(width, height) / 8);
}

// Whether a pixel lies within kFlatTolerance of a colour in every channel.
struct FlatWith
{
    int low[3], high[3];
    explicit FlatWith(const uint16_t* colour)
    {
        for (int c = 0; c < 3; ++c)
        {
            low[c] = (int)colour[c] - kFlatTolerance;
            high[c] = (int)colour[c] + kFlatTolerance;
        }
    }
    bool operator()(const uint16_t* p) const
    {
        return p[0] >= low[0] && p[0] <= high[0] && p[1] >= low[1] && p[1] <= high[1] && p[2] >= low[2] &&
               p[2] <= high[2];
    }
};

// The flat regions of frame k that touch its border, grown over the pixels
// less than `depth` from the border, marked kFlat (and kCarries) in its
// marks. Kept are only the regions that can be padding or join it (within
// twice kFlatTolerance of padding's strong colour) and that stay within the
// depth: a flat area that goes on deeper is the picture's own. `loose`
// receives the kept pieces too small to be judged on their own. visited is
// ring.size bytes of scratch; `searched` counts the pixels taken in.
std::vector<Region> flatBorderRegions(const Frames& f, int k, int depth, Marks& marks, std::vector<uint8_t>& visited,
                                      std::vector<Region>& loose, uint64_t& searched)
{
    const int w = f.width, h = f.height;
    const Ring& ring = marks.ring;
    const uint16_t* image = f.images[(size_t)k];
    std::fill(visited.begin(), visited.end(), 0);
    std::vector<Region> regions;
    Region region;
    // Runs still to be grown: row y, columns from .. to, already visited.
    struct Seed
    {
        int from, to, y;
    };
    std::vector<Seed> stack;
    // The searched columns of a row: one piece for the rows along the top
    // and the bottom, a left and a right piece for the rows between. base
    // is the ring pixel of column 0 as the piece numbers its columns.
    struct Piece
    {
        int from, to;  // [from, to)
        size_t base;
    };
    auto pieces = [&](int y, Piece* out) {
        if (y < depth || y >= h - depth || 2 * (int64_t)depth >= w)
        {
            out[0] = {0, w, ring.index(0, y)};
            return 1;
        }
        out[0] = {0, depth, ring.index(0, y)};
        out[1] = {w - depth, w, ring.index(w - depth, y) - (size_t)(w - depth)};
        return 2;
    };
    auto grow = [&](int sx, int sy) {
        if (visited[ring.index(sx, sy)])
            return;
        const uint16_t* colour = image + 3 * ((size_t)sy * (size_t)w + (size_t)sx);
        const FlatWith flat(colour);
        region.runs.clear();
        region.pixels = 0;
        stack.clear();
        visited[ring.index(sx, sy)] = 1;
        stack.push_back({sx, sx, sy});
        size_t border = 0;
        bool deep = false;
        while (!stack.empty())
        {
            const Seed seed = stack.back();
            stack.pop_back();
            const int y = seed.y;
            const uint16_t* row = image + 3 * (size_t)y * (size_t)w;
            Piece own[2];
            const int count = pieces(y, own);
            const Piece& piece = count == 1 || seed.from < own[0].to ? own[0] : own[1];
            // The run as far as it goes within the piece.
            int lo = seed.from, hi = seed.to;
            while (lo > piece.from && !visited[piece.base + (size_t)(lo - 1)] && flat(row + 3 * (lo - 1)))
                visited[piece.base + (size_t)--lo] = 1;
            while (hi + 1 < piece.to && !visited[piece.base + (size_t)(hi + 1)] && flat(row + 3 * (hi + 1)))
                visited[piece.base + (size_t)++hi] = 1;
            // A flat pixel beside it beyond the searched columns: the region
            // goes on deeper.
            if ((lo == piece.from && lo > 0 && flat(row + 3 * (lo - 1))) ||
                (hi + 1 == piece.to && piece.to < w && flat(row + 3 * (hi + 1))))
                deep = true;
            region.runs.push_back({(uint32_t)(piece.base + (size_t)lo), (uint32_t)(hi - lo + 1)});
            region.pixels += (size_t)(hi - lo + 1);
            border += (y == 0 || y == h - 1) ? (size_t)(hi - lo + 1)
                                             : (size_t)(lo == 0) + (size_t)(hi == w - 1 && w > 1);
            for (const int v : {y - 1, y + 1})
            {
                if (v < 0 || v >= h)
                    continue;
                const uint16_t* next = image + 3 * (size_t)v * (size_t)w;
                Piece theirs[2];
                const int n = pieces(v, theirs);
                int searchedThere = 0;
                for (int p = 0; p < n; ++p)
                {
                    const int a = std::max(lo, theirs[p].from), b = std::min(hi + 1, theirs[p].to);
                    for (int u = a; u < b;)
                    {
                        if (visited[theirs[p].base + (size_t)u] || !flat(next + 3 * u))
                        {
                            ++u;
                            continue;
                        }
                        // A run of that row: visited now, grown when popped.
                        const int start = u;
                        visited[theirs[p].base + (size_t)u] = 1;
                        while (++u < b && !visited[theirs[p].base + (size_t)u] && flat(next + 3 * u))
                            visited[theirs[p].base + (size_t)u] = 1;
                        stack.push_back({start, u - 1, v});
                    }
                    searchedThere += std::max(0, b - a);
                }
                // Columns of that row beyond the search beside the run.
                if (!deep && searchedThere < hi - lo + 1)
                    for (int u = lo; u <= hi && !deep; ++u)
                        if ((v >= depth && v < h - depth && u >= depth && u < w - depth) && flat(next + 3 * u))
                            deep = true;
            }
        }
        searched += region.pixels;
        const bool small = region.pixels < kFewestPixels || border < kFewestBorderPixels;
        if (!small)
        {
            const uint8_t mark = (uint8_t)(kFlat | (paddingColour(colour) ? kCarries : 0));
            std::vector<uint8_t>& bytes = marks.own(k);
            forEachPixel(region, [&](uint32_t r) { bytes[r] |= mark; });
        }
        if (deep || chroma(colour) < kPaddingChroma - 2 * kFlatTolerance)
            return;
        std::copy(colour, colour + 3, region.colour);
        (small ? loose : regions).push_back(region);
    };
    for (int x = 0; x < w; ++x)
    {
        grow(x, 0);
        grow(x, h - 1);
    }
    for (int y = 0; y < h; ++y)
    {
        grow(0, y);
        grow(w - 1, y);
    }
    return regions;
}

// The pixels the tables read: every step-th pixel of the frames, up to
// kTableSamples, evenly spread; per frame the high bytes of their values
// (3 per pixel), and per pixel its number in the marks' ring (kOffRing
// outside it). Gathered once, when the first table is asked for, before any
// pixel changes: a table reads two frames' samples, and reading the frames
// themselves again for each of the hundreds of tables that a long series
// asks for cost more than the whole search.
constexpr size_t kTableSamples = size_t(1) << 16;
constexpr uint32_t kOffRing = UINT32_MAX;
struct TableSamples
{
    std::vector<uint32_t> ringPixel;
    std::vector<std::vector<uint8_t>> high;
    // order[3 * k + c]: the samples by frame k's high byte in channel c,
    // those with high byte b at start[3 * k + c][b] to [b + 1].
    std::vector<std::vector<uint32_t>> order;
    std::vector<std::array<uint32_t, 257>> start;
    void gather(const Frames& f, const Ring& ring)
    {
        const size_t n = f.pixels();
        const size_t step = std::max<size_t>(1, n / kTableSamples);
        // (x, y): the place of pixel i, followed without a division per pixel.
        int x = 0, y = 0;
        const int dx = (int)(step % (size_t)f.width), dy = (int)(step / (size_t)f.width);
        for (size_t i = 0; i < n; i += step)
        {
            ringPixel.push_back(ring.contains(x, y) ? (uint32_t)ring.index(x, y) : kOffRing);
            x += dx;
            y += dy;
            if (x >= f.width)
            {
                x -= f.width;
                ++y;
            }
        }
        high.assign((size_t)f.count, std::vector<uint8_t>(3 * ringPixel.size()));
        for (int k = 0; k < f.count; ++k)
        {
            uint8_t* out = high[(size_t)k].data();
            for (size_t i = 0; i < n; i += step, out += 3)
            {
                const uint16_t* p = f.at(k, i);
                for (int c = 0; c < 3; ++c)
                    out[c] = (uint8_t)(p[c] >> 8);
            }
        }
        const size_t samples = ringPixel.size();
        order.assign(3 * (size_t)f.count, std::vector<uint32_t>(samples));
        start.assign(3 * (size_t)f.count, std::array<uint32_t, 257>{});
        for (size_t kc = 0; kc < order.size(); ++kc)
        {
            const uint8_t* own = high[kc / 3].data() + kc % 3;
            std::array<uint32_t, 257>& first = start[kc];
            for (size_t t = 0; t < samples; ++t)
                ++first[own[3 * t] + 1];
            for (int b = 0; b < 256; ++b)
                first[b + 1] += first[b];
            std::array<uint32_t, 257> next = first;
            for (size_t t = 0; t < samples; ++t)
                order[kc][next[own[3 * t]]++] = (uint32_t)t;
        }
    }
};

// The table that maps frame j's values to frame k's: 3 channels x 256
// entries by the high byte of j's value, each the median of k's values
// there (a mean would take in what does not fit: something that moved, a
// coloured area of one frame that is clipped in the other, a band not yet
// known as padding), read from the samples that are padding in neither
// frame. Per channel, k's high bytes are sorted into buckets by j's (a
// counting sort, made once for all tables), and each bucket's lower median
// is counted out (a large bucket) or selected in place (a small one).
std::vector<uint16_t> valueTable(const TableSamples& sampled, int k, int j, const Marks& marks)
{
    const std::vector<uint8_t>& marksK = marks.frames[(size_t)k];
    const std::vector<uint8_t>& marksJ = marks.frames[(size_t)j];
    const size_t samples = sampled.ringPixel.size();
    // The samples that are padding in either frame are left out.
    std::vector<uint8_t> left(samples, 0);
    auto padding = [](const std::vector<uint8_t>& own, uint32_t r) { return !own.empty() && (own[r] & kPadding); };
    for (size_t t = 0; t < samples; ++t)
    {
        const uint32_t r = sampled.ringPixel[t];
        left[t] = r != kOffRing && (padding(marksK, r) || padding(marksJ, r));
    }
    const uint8_t* highK = sampled.high[(size_t)k].data();
    std::vector<uint16_t> table(3 * 256, 0);
    std::vector<uint8_t> values(samples);
    for (int c = 0; c < 3; ++c)
    {
        const std::vector<uint32_t>& order = sampled.order[3 * (size_t)j + (size_t)c];
        const std::array<uint32_t, 257>& first = sampled.start[3 * (size_t)j + (size_t)c];
        const size_t base = (size_t)c * 256;
        int last = -1;
        for (int b = 0; b < 256; ++b)
        {
            // k's high bytes where j's is b.
            size_t total = 0;
            for (uint32_t s = first[(size_t)b]; s < first[(size_t)b + 1]; ++s)
            {
                const uint32_t t = order[s];
                values[total] = highK[3 * (size_t)t + (size_t)c];
                total += left[t] ? 0 : 1;
            }
            if (!total)
                continue;
            // The value at (total - 1) / 2 of the sorted bucket.
            int median = 0;
            if (total > 1024)
            {
                // Four counts, summed: the counts of one value that most
                // samples share do not wait for each other.
                uint32_t counts[4][256] = {};
                size_t s = 0;
                for (; s + 4 <= total; s += 4)
                    for (int u = 0; u < 4; ++u)
                        ++counts[u][values[s + (size_t)u]];
                for (; s < total; ++s)
                    ++counts[0][values[s]];
                uint32_t histogram[256];
                for (int v = 0; v < 256; ++v)
                    histogram[v] = counts[0][v] + counts[1][v] + counts[2][v] + counts[3][v];
                size_t below = 0;
                while (2 * (below + histogram[median]) < total)
                    below += histogram[median++];
            }
            else
            {
                const auto at = values.begin() + (long)((total - 1) / 2);
                std::nth_element(values.begin(), at, values.begin() + (long)total);
                median = *at;
            }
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
// The frame nearest to frame k in the order that `usable` takes, preferably
// one that records pixel i; -1 for none.
template <class Usable>
int nearestFrame(const Frames& f, int k, size_t i, Usable usable)
{
    int found = -1;
    for (int d = 1; d < f.count; ++d)
        for (const int j : {k - d, k + d})
        {
            if (j < 0 || j >= f.count || !usable(j))
                continue;
            if (found < 0)
                found = j;
            if (recording(f.at(j, i)))
                return j;
        }
    return found;
}
// The series' floor per channel: the lowest of its frames' first percentiles,
// read from up to kTableSamples pixels of each frame, evenly spread, that
// are no padding. A digital series' black lies near 0; frames scanned from
// film lie on the film's fog (memorial: 12, 16 and 15 of 255), which their
// dark places never go below, however little light reached them.
void seriesFloor(const Frames& f, const Marks& marks, int floor[3])
{
    const size_t n = f.pixels();
    const size_t step = std::max<size_t>(1, n / kTableSamples);
    for (int c = 0; c < 3; ++c)
        floor[c] = 65535;
    for (int k = 0; k < f.count; ++k)
    {
        uint32_t histogram[3][256] = {};
        size_t samples = 0;
        for (size_t i = 0; i < n; i += step)
        {
            if (marks.atPixel(k, i) & kPadding)
                continue;
            const uint16_t* p = f.at(k, i);
            for (int c = 0; c < 3; ++c)
                ++histogram[c][p[c] >> 8];
            ++samples;
        }
        if (!samples)
            continue;
        for (int c = 0; c < 3; ++c)
        {
            size_t below = 0;
            int v = 0;
            while (v < 255 && 100 * (below + histogram[c][v]) <= samples)
                below += histogram[c][v++];
            floor[c] = std::min(floor[c], v * 257);
        }
    }
    for (int c = 0; c < 3; ++c)
        floor[c] = std::min(floor[c], 65535);
}

// Whether frame j shows the place of pixel i above the series' floor: the
// mean of its pixels that are no padding in the 5 x 5 neighbourhood lies
// kAboveFloor or more above the floor in some channel (a mean, so that the
// grain of the fog does not decide it pixel by pixel). Where no frame does,
// every frame shows the place only at the floor, and a table, which maps the
// scene's values from one frame to another, has none to map: it gives the
// frame's median at the floor over the whole picture, up to a level below
// what the frame shows next to the band (a film's fog is not even) and
// without the frame's grain. Merged and tone-mapped, memorial's short
// exposures made so came out with bands up to a fifth darker along the top
// and the right, and the top one speckled.
constexpr int kAboveFloor = 12 * 257;
constexpr int kFloorRadius = 2;
bool recordsAboveFloor(const Frames& f, const Marks& marks, int j, size_t i, const int floor[3])
{
    const int w = f.width, h = f.height;
    const int x = (int)(i % (size_t)w), y = (int)(i / (size_t)w);
    uint64_t sum[3] = {0, 0, 0};
    uint32_t samples = 0;
    for (int v = std::max(0, y - kFloorRadius); v <= std::min(h - 1, y + kFloorRadius); ++v)
        for (int u = std::max(0, x - kFloorRadius); u <= std::min(w - 1, x + kFloorRadius); ++u)
        {
            if (marks.atPlace(j, u, v) & kMade)
                continue;
            const uint16_t* p = f.at(j, (size_t)v * (size_t)w + (size_t)u);
            for (int c = 0; c < 3; ++c)
                sum[c] += p[c];
            ++samples;
        }
    if (!samples)
        return false;
    for (int c = 0; c < 3; ++c)
        if ((int64_t)sum[c] >= (int64_t)samples * (int64_t)(floor[c] + kAboveFloor))
            return true;
    return false;
}

// The tables of a call, made when first asked for: tables[k * count + j]
// maps frame j's values to frame k's.
struct Tables
{
    const Frames& f;
    const Marks& marks;
    TableSamples& samples;
    std::vector<std::vector<uint16_t>> made;
    const std::vector<uint16_t>& get(int k, int j)
    {
        std::vector<uint16_t>& t = made[(size_t)k * (size_t)f.count + (size_t)j];
        if (t.empty())
        {
            if (samples.high.empty())
                samples.gather(f, marks.ring);
            t = valueTable(samples, k, j, marks);
        }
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
// about do not. Pixels where no other frame records the place are not
// judged.
constexpr size_t kJudgedPixels = 4096;
constexpr int kAskedFrames = 4;
constexpr int kMissMargin = 32 * 257;

bool unfitRegion(const Frames& f, int k, const Region& region, const Marks& marks, Tables& tables)
{
    const size_t stride = std::max<size_t>(1, region.pixels / kJudgedPixels);
    size_t judged = 0, unfit = 0;
    // Every stride-th pixel of the region, counted through its runs.
    size_t next = 0, before = 0;
    for (const Run& run : region.runs)
    {
        for (; next < before + run.length; next += stride)
        {
            const size_t ringPixel = run.start + (next - before);
            const size_t i = marks.ring.pixel(ringPixel);
            const uint16_t* p = f.at(k, i);
            int asked = 0, missed = 0;
            for (int d = 1; d < f.count && asked < kAskedFrames; ++d)
                for (int j : {k - d, k + d})
                {
                    if (j < 0 || j >= f.count || asked >= kAskedFrames || marks.at(j, ringPixel) ||
                        !recording(f.at(j, i)))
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
        before += run.length;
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

// The lines beyond a band that its frame's edge spoiled: a scan's film edge
// next to the registration border can carry a light leak (memorial0073: 25
// rows along its bottom band up to 6 levels above what every other frame
// shows there, a lighter, coloured streak in any merge that gives the frame
// weight there). Along each side that frame k's band runs along, the lines
// parallel to the band's edge (each at the same distance t beyond the
// padding, at every place along the side where the band touches the border)
// are compared as a whole with what the nearest frame that is no padding
// there predicts through its table: the mean of the signal (r + 2 g + b) / 4
// over line t against the mean over the lines from `lines` to 2 `lines`
// beyond, which holds how well the frames agree there anyway. The run of
// lines from the band's edge that miss it on the same side by more than
// kSpoiledTail is spoiled when one of them misses by more than kSpoiledMiss:
// means over the band's whole length, so neither noise nor a thing beside
// the band decides it, and a resampled edge's light line (up to 2.5 levels
// on memorial's long exposures) stays. Returns the run's length (at most
// `lines`); `start` receives, per place along the side, the first line
// beyond the padding there (-1 where the band does not touch the border).
constexpr int kSpoiledMiss = 4 * 257, kSpoiledTail = 257;
struct Side
{
    const Ring& ring;
    int side, w, h;
    bool across() const { return side < 2; }  // top and bottom
    int length() const { return across() ? w : h; }
    int deep() const { return across() ? h : w; }
    // The pixel `inward` lines from the border at place `along`.
    size_t pixel(int along, int inward) const
    {
        const int x = across() ? along : (side == 2 ? inward : w - 1 - inward);
        const int y = across() ? (side == 0 ? inward : h - 1 - inward) : along;
        return (size_t)y * (size_t)w + (size_t)x;
    }
    bool inRing(size_t i) const { return ring.contains((int)(i % (size_t)w), (int)(i / (size_t)w)); }
    size_t ringIndex(size_t i) const { return ring.index((int)(i % (size_t)w), (int)(i / (size_t)w)); }
};
int spoiledLines(const Frames& f, int k, const Side& s, const Marks& marks, Tables& tables, int lines,
                 std::vector<int>& start)
{
    const std::vector<uint8_t>& own = marks.frames[(size_t)k];
    const int length = s.length(), deep = s.deep();
    start.assign((size_t)length, -1);
    size_t along = 0;
    for (int a = 0; a < length; ++a)
    {
        if (!(own[s.ringIndex(s.pixel(a, 0))] & kBand))
            continue;
        int t = 0;
        while (t < deep && s.inRing(s.pixel(a, t)) && (own[s.ringIndex(s.pixel(a, t))] & kPadding))
            ++t;
        start[(size_t)a] = t;
        ++along;
    }
    if (along < kFewestBorderPixels)
        return 0;
    // The nearest frame in the order that is no padding at pixel i,
    // preferably one that records it; -1 for none.
    auto predictor = [&](size_t i) {
        return nearestFrame(f, k, i, [&](int j) { return !(marks.atPixel(j, i) & kPadding); });
    };
    auto signal = [](const uint16_t* p) { return ((int)p[0] + 2 * (int)p[1] + (int)p[2]) / 4; };
    std::vector<double> sum((size_t)(2 * lines), 0.0);
    std::vector<uint32_t> samples((size_t)(2 * lines), 0);
    for (int a = 0; a < length; ++a)
        for (int t = 0; start[(size_t)a] >= 0 && t < 2 * lines && start[(size_t)a] + t < deep; ++t)
        {
            const size_t i = s.pixel(a, start[(size_t)a] + t);
            const int j = predictor(i);
            if (j < 0 || (marks.atPixel(k, i) & kPadding))
                continue;
            const std::vector<uint16_t>& table = tables.get(k, j);
            const uint16_t* q = f.at(j, i);
            const uint16_t predicted[3] = {table[q[0] >> 8], table[256 + (q[1] >> 8)], table[512 + (q[2] >> 8)]};
            sum[(size_t)t] += signal(f.at(k, i)) - signal(predicted);
            ++samples[(size_t)t];
        }
    double reference = 0.0;
    uint64_t count = 0;
    for (int t = lines; t < 2 * lines; ++t)
    {
        reference += sum[(size_t)t];
        count += samples[(size_t)t];
    }
    if (count == 0)
        return 0;
    reference /= (double)count;
    int run = 0;
    double most = 0.0, sign = 0.0;
    for (; run < lines && samples[(size_t)run] >= kFewestBorderPixels; ++run)
    {
        const double miss = sum[(size_t)run] / samples[(size_t)run] - reference;
        if (sign == 0.0)
            sign = miss < 0.0 ? -1.0 : 1.0;
        if (sign * miss <= kSpoiledTail)
            break;
        most = std::max(most, sign * miss);
    }
    return most > kSpoiledMiss ? run : 0;
}

// Marks kPadding kEdgeRing pixels (a square neighbourhood) around the kBand
// marks of a frame's bytes (pixels outside the marks' ring have none).
void growPadding(const Ring& ring, std::vector<uint8_t>& mask)
{
    const int w = ring.w, h = ring.h;
    // The ring's columns of row y: the whole row, or a left and a right piece.
    auto pieces = [&](int y, int* from, int* to) {
        if (y < ring.top || y >= h - ring.bottom)
        {
            from[0] = 0;
            to[0] = w;
            return 1;
        }
        from[0] = 0;
        to[0] = ring.side;
        from[1] = w - ring.side;
        to[1] = w;
        return 2;
    };
    std::vector<uint8_t> rows(mask.size(), 0);
    int from[2], to[2];
    for (int y = 0; y < h; ++y)
        for (int p = 0, n = pieces(y, from, to); p < n; ++p)
        {
            const size_t base = ring.index(from[p], y) - (size_t)from[p];
            for (int x = from[p]; x < to[p]; ++x)
            {
                uint8_t any = 0;
                for (int u = std::max(from[p], x - kEdgeRing); u <= std::min(to[p] - 1, x + kEdgeRing) && !any; ++u)
                    any = (uint8_t)(mask[base + (size_t)u] & kBand);
                rows[base + (size_t)x] = any;
            }
        }
    for (int y = 0; y < h; ++y)
        for (int p = 0, n = pieces(y, from, to); p < n; ++p)
        {
            const size_t base = ring.index(from[p], y) - (size_t)from[p];
            for (int x = from[p]; x < to[p]; ++x)
            {
                uint8_t any = 0;
                for (int v = std::max(0, y - kEdgeRing); v <= std::min(h - 1, y + kEdgeRing) && !any; ++v)
                    any = ring.contains(x, v) ? rows[ring.index(x, v)] : 0;
                mask[base + (size_t)x] |= any ? kPadding : 0;
            }
        }
}

}  // namespace

int RV_UI_fillBorderPadding(uint16_t* const* images, int count, int width, int height, int* filledFrames,
                            RV_BorderPaddingCost* cost)
{
    if (filledFrames)
        *filledFrames = 0;
    if (cost)
        *cost = RV_BorderPaddingCost{};
    if (!images || width < 1 || height < 1)
        return RV_ERR_NOBUFFER;
    for (int k = 0; k < count; ++k)
        if (!images[k])
            return RV_ERR_NOBUFFER;
    if (count < 2 || !paddingColourOnBorder(images, count, width, height))
        return RV_OK;
    const int depth = searchDepth(width, height);
    const Ring ring(width, height, depth + kEdgeRing);
    if (ring.size > (size_t)UINT32_MAX)
        return RV_ERR_WRONG_SIZE;
    const Frames f{brightnessOrder(images, count, width, height), count, width, height};
    try
    {
        Marks marks{ring, std::vector<std::vector<uint8_t>>((size_t)count)};
        std::vector<std::vector<Region>> regions((size_t)count), loose((size_t)count), padding((size_t)count);
        uint64_t searched = 0;
        {
            std::vector<uint8_t> visited(ring.size);
            for (int k = 0; k < count; ++k)
                regions[(size_t)k] = flatBorderRegions(f, k, depth, marks, visited, loose[(size_t)k], searched);
        }
        if (cost)
        {
            cost->searchedPixels = searched;
            cost->markBytes = ring.size;  // the search's visited bytes
            for (const std::vector<uint8_t>& own : marks.frames)
                cost->markBytes += own.size();
        }
        // Rounds while regions are found to be padding: a frame's padding
        // that is no flat region (the blend of its edge) is known only once
        // its band was found, and no longer answers for the others then.
        std::vector<char> padded((size_t)count, 0);
        TableSamples samples;
        Tables judging{f, marks, samples, std::vector<std::vector<uint16_t>>((size_t)count * (size_t)count)};
        for (int round = 0; round < 3; ++round)
        {
            std::vector<char> found((size_t)count, 0);
            for (int k = 0; k < count; ++k)
            {
                std::vector<Region>& own = regions[(size_t)k];
                for (size_t r = 0; r < own.size();)
                {
                    if (!paddingColour(own[r].colour) || !unfitRegion(f, k, own[r], marks, judging))
                    {
                        ++r;
                        continue;
                    }
                    std::vector<uint8_t>& mask = marks.own(k);
                    forEachPixel(own[r], [&](uint32_t i) { mask[i] |= kPadding | kBand; });
                    padding[(size_t)k].push_back(std::move(own[r]));
                    own.erase(own.begin() + (long)r);
                    found[(size_t)k] = 1;
                }
            }
            bool any = false;
            for (int k = 0; k < count; ++k)
                if (found[(size_t)k])
                {
                    growPadding(ring, marks.own(k));
                    padded[(size_t)k] = 1;
                    any = true;
                }
            if (!any)
                break;
        }
        // A series pads with one colour: a flat region of a frame that lies,
        // for the most part, on another frame's padding of its colour is
        // padding too, also when no frame records the place to judge it by
        // (the other frames carry bands there as well, or are flat there).
        for (int k = 0; k < count; ++k)
        {
            bool found = false;
            for (std::vector<Region>* pieces : {&regions[(size_t)k], &loose[(size_t)k]})
                for (size_t r = 0; r < pieces->size();)
                {
                    Region& region = (*pieces)[r];
                    size_t onBand = 0;
                    if (paddingColour(region.colour))
                        forEachPixel(region, [&](uint32_t ringPixel) {
                            const size_t i = ring.pixel(ringPixel);
                            for (int j = 0; j < count; ++j)
                                if (j != k && (marks.at(j, ringPixel) & kBand) && flatWith(f.at(j, i), region.colour))
                                {
                                    ++onBand;
                                    break;
                                }
                        });
                    if (2 * onBand < region.pixels || !onBand)
                    {
                        ++r;
                        continue;
                    }
                    std::vector<uint8_t>& mask = marks.own(k);
                    forEachPixel(region, [&](uint32_t i) { mask[i] |= kPadding | kBand; });
                    padding[(size_t)k].push_back(std::move(region));
                    pieces->erase(pieces->begin() + (long)r);
                    found = true;
                }
            if (found)
            {
                growPadding(ring, marks.own(k));
                padded[(size_t)k] = 1;
            }
        }
        // A frame pads with one colour: the other pieces along its border
        // in the colour of its padding (too small to be judged alone, or
        // split off by the preparation's smoothing) are padding as well.
        for (int k = 0; k < count; ++k)
        {
            if (padding[(size_t)k].empty())
                continue;
            std::vector<uint8_t>& own = marks.own(k);
            for (std::vector<Region>* pieces : {&regions[(size_t)k], &loose[(size_t)k]})
                for (const Region& piece : *pieces)
                    for (const Region& band : padding[(size_t)k])
                        if (flatWith(piece.colour, band.colour))
                        {
                            forEachPixel(piece, [&](uint32_t i) { own[i] |= kPadding | kBand; });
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
                auto index = [&](int along, int inward) {
                    const int x = across ? along : (side == 2 ? inward : w - 1 - inward);
                    const int y = across ? (side == 0 ? inward : h - 1 - inward) : along;
                    return ring.index(x, y);
                };
                size_t band = 0;
                for (int a = 0; a < length; ++a)
                    band += (own[index(a, 0)] & kBand) ? 1 : 0;
                if (band < kFewestBorderPixels)
                    continue;
                for (int inward = 0; inward < std::min(kEdgeRing, across ? h : w); ++inward)
                    for (int a = 0; a < length; ++a)
                        own[index(a, inward)] |= kPadding;
            }
            growPadding(ring, own);
        }
        // Tables anew, without the padding found since the first ones. They
        // read only the padding marks, which nothing below adds to, so the
        // judging of spoiled lines and the filling share them.
        Tables filling{f, marks, samples, std::vector<std::vector<uint16_t>>((size_t)count * (size_t)count)};
        // The lines beyond a band that the frame's film edge spoiled are
        // made like padding, all judged before any is marked.
        {
            struct Spoiled
            {
                int k, side, lines;
                std::vector<int> start;
            };
            std::vector<Spoiled> spoiled;
            std::vector<int> start;
            for (int k = 0; k < count; ++k)
                for (int side = 0; side < 4 && padded[(size_t)k]; ++side)
                {
                    const int lines =
                        spoiledLines(f, k, Side{ring, side, width, height}, marks, filling, depth / 2, start);
                    if (lines > 0)
                        spoiled.push_back({k, side, lines, start});
                }
            for (const Spoiled& run : spoiled)
            {
                const Side s{ring, run.side, width, height};
                std::vector<uint8_t>& own = marks.own(run.k);
                for (int a = 0; a < s.length(); ++a)
                    for (int t = 0, first = run.start[(size_t)a]; first >= 0 && t < run.lines && first + t < s.deep();
                         ++t)
                    {
                        const size_t i = s.pixel(a, first + t);
                        if (s.inRing(i))
                            own[s.ringIndex(i)] |= kSpoiled;
                    }
            }
        }
        // The source of padded pixel r of frame k: the nearest frame in
        // the order that is no padding there and does not carry the same
        // band there (a flat border region of padding's strong colour in
        // the colour of frame k's pixel: that frame records nothing
        // either), preferably one that records the place; -1 when there is
        // none: the frame then continues its picture there.
        auto canSource = [&](int k, int j, size_t r, size_t i) {
            const uint8_t there = marks.at(j, r);
            return !(there & kMade) && !((there & kCarries) && flatWith(f.at(j, i), f.at(k, i)));
        };
        auto sourceOf = [&](int k, size_t r, size_t i) {
            return nearestFrame(f, k, i, [&](int j) { return canSource(k, j, r, i); });
        };
        // Where no other frame shows the place above the series' floor (a
        // frame that carries a band there, or the same band, does not count;
        // one whose padding there is only the blend of its edge judges by its
        // picture beside it), the frame continues its own picture there, as
        // where every frame carries padding: its own level and grain next to
        // the band. Marked before any pixel changes.
        int floor[3];
        seriesFloor(f, marks, floor);
        for (int k = 0; k < count; ++k)
        {
            if (!padded[(size_t)k])
                continue;
            std::vector<uint8_t>& mask = marks.frames[(size_t)k];
            for (size_t r = 0; r < ring.size; ++r)
            {
                if (!(mask[r] & kMade))
                    continue;
                const size_t i = ring.pixel(r);
                bool recorded = false;
                // From the brightest down: it is the likeliest to show the place.
                for (int j = count - 1; j >= 0 && !recorded; --j)
                {
                    const uint8_t there = marks.at(j, r);
                    recorded = j != k && !(there & kBand) &&
                               !((there & kCarries) && flatWith(f.at(j, i), f.at(k, i))) &&
                               recordsAboveFloor(f, marks, j, i, floor);
                }
                if (!recorded)
                    mask[r] |= kUnrecorded;
            }
        }
        // The tables of the filling, all made before any pixel changes, so
        // that a frame is only changed when every frame can be. A frame's
        // filled pixels are padding or spoiled lines there, so they are no
        // source, and the tables read before anything is filled, so the
        // frames are filled in place.
        for (int k = 0; k < count; ++k)
        {
            if (!padded[(size_t)k])
                continue;
            const std::vector<uint8_t>& mask = marks.frames[(size_t)k];
            for (size_t r = 0; r < ring.size; ++r)
                if (mask[r] & kMade)
                {
                    const int source = sourceOf(k, r, ring.pixel(r));
                    if (source >= 0)
                        filling.get(k, source);
                }
        }
        int frames = 0;
        std::vector<uint8_t> unmade;
        for (int k = 0; k < count; ++k)
        {
            if (!padded[(size_t)k])
                continue;
            const std::vector<uint8_t>& mask = marks.frames[(size_t)k];
            uint16_t* image = f.images[(size_t)k];
            bool changed = false;
            // Pixel i made from frame `source`'s value there, through their table.
            auto makeFrom = [&](int source, size_t i) {
                const std::vector<uint16_t>& table = filling.get(k, source);
                const uint16_t* q = f.at(source, i);
                for (int c = 0; c < 3; ++c)
                    image[3 * i + c] = table[(size_t)c * 256 + (q[c] >> 8)];
                changed = true;
            };
            unmade.assign(ring.size, 0);
            bool anyUnmade = false;
            for (size_t r = 0; r < ring.size; ++r)
            {
                if (!(mask[r] & kMade))
                    continue;
                const size_t i = ring.pixel(r);
                const int source = sourceOf(k, r, i);
                if (source < 0 || (mask[r] & kUnrecorded))
                {
                    unmade[r] = 1;
                    anyUnmade = true;
                    continue;
                }
                makeFrom(source, i);
            }
            // Where no frame records the place, the picture goes on to the
            // border: each such pixel takes the nearest pixel of the frame
            // in a straight line (along its row or its column) that is its
            // own picture or was made from another frame, looked for no
            // further than padding reaches. Every frame carries padding
            // there, so all of them continue alike and the merge keeps the
            // picture's tone.
            if (anyUnmade)
            {
                const int reach = depth + kEdgeRing + 1;
                auto open = [&](int u, int v) {
                    return !ring.contains(u, v) || !unmade[ring.index(u, v)];
                };
                // A pixel looks inward from its nearest border (from each
                // of them in a corner). In rounds: where that line meets
                // nothing of the frame's own within reach (the band beside
                // it is unmade too, in a corner where bands meet or along a
                // band's outer columns), the pixel takes the pixels the
                // rounds before made, and only when no pixel can be made so
                // does it look along the other lines, too: a line along the
                // band would reach a far part of the picture and mirror it
                // into the edge.
                std::vector<std::pair<size_t, size_t>> made;
                size_t remaining = (size_t)std::count(unmade.begin(), unmade.end(), (uint8_t)1);
                for (bool inward = true; remaining;)
                {
                    made.clear();
                    for (size_t r = 0; r < ring.size; ++r)
                    {
                        if (!unmade[r])
                            continue;
                        const size_t i = ring.pixel(r);
                        const int x = (int)(i % (size_t)width), y = (int)(i / (size_t)width);
                        const int nearest = std::min({x, width - 1 - x, y, height - 1 - y});
                        int best = reach + 1;
                        size_t from = i;
                        for (const std::pair<int, int>& step :
                             {std::pair<int, int>{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                        {
                            const int fromBorder = step.first > 0    ? x
                                                   : step.first < 0  ? width - 1 - x
                                                   : step.second > 0 ? y
                                                                     : height - 1 - y;
                            if (inward && fromBorder != nearest)
                                continue;
                            for (int d = 1; d < best; ++d)
                            {
                                const int u = x + d * step.first, v = y + d * step.second;
                                if (u < 0 || u >= width || v < 0 || v >= height)
                                    break;
                                if (!open(u, v))
                                    continue;
                                best = d;
                                from = (size_t)v * (size_t)width + (size_t)u;
                                // Mirrored at the edge of what the frame
                                // records, so that the picture's grain goes
                                // on too.
                                const int mu = u + (d - 1) * step.first, mv = v + (d - 1) * step.second;
                                if (mu >= 0 && mu < width && mv >= 0 && mv < height && open(mu, mv))
                                    from = (size_t)mv * (size_t)width + (size_t)mu;
                                break;
                            }
                        }
                        if (from != i)
                            made.push_back({r, from});
                    }
                    if (made.empty())
                    {
                        if (!inward)
                            break;
                        inward = false;
                        continue;
                    }
                    for (const std::pair<size_t, size_t>& m : made)
                    {
                        const size_t i = ring.pixel(m.first);
                        for (int c = 0; c < 3; ++c)
                            image[3 * i + c] = image[3 * m.second + c];
                        unmade[m.first] = 0;
                    }
                    changed = true;
                    remaining -= made.size();
                }
                // Nothing of its own within reach at all: made from the
                // source after all where it has one, else the pixel stays.
                for (size_t r = 0; r < ring.size && remaining; ++r)
                {
                    if (!unmade[r])
                        continue;
                    const size_t i = ring.pixel(r);
                    const int source = sourceOf(k, r, i);
                    if (source < 0)
                        continue;
                    makeFrom(source, i);
                }
            }
            frames += changed ? 1 : 0;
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
