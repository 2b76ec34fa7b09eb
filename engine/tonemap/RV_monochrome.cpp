// Monochrome operators: greyscale with per-hue weights, a local adaptive
// black-and-white threshold, the bleach-bypass film look and a halftone dot
// raster.
//
// Greyscale "Graustufenumwandlung" (slots 0..5: weights of red, yellow,
// green, cyan, blue and purple, 0..200 %, c = 2 * slot): the grey value mixes
// the channel mean with the mean weighted by six triangular hue weights, in
// proportion to the saturation.
//
// Black and white "Schwarz-Weiß" (slot 0 "Radius" 1..500 px, slot 1
// "Weißpunkt", slot 2 the mask curve): a pixel becomes white when its
// luminance reaches the white-point quantile of the 8-bit luminances in its
// window, black otherwise; the mask curve blends with the source. The window
// is sampled on the picture's shared grid of the loop step (RV_OpGridRows),
// the samples at its ends counting with their fractions in the quantile, so
// that a bright row or column fades into the threshold as the window moves
// instead of entering it all at once every step. Outside panorama mode the
// window moves along each row in whole-number sums (RV_BlackWhiteSlide),
// with the thresholds of one pixel at a time.
//
// Bleach bypass (slot 0 "Stärke", s = 1 + slot; slot 1 "Entfärbung"; slot 2
// the mask curve): an S-curve through (0.2, 0.2^s), (0.4, 0.4^s) and their
// mirrors applied as a luminance gain, then mixed with its own grey.
//
// Halftone (slot 0 "Größe" 2..50 px, slot 1 "Intensität", slot 2 "Schärfe"):
// round dots on a staggered grid whose radius grows with the darkness of
// their cell; single-threaded on the caller's thread.
#include "engine/tonemap/RV_tonemap.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/core/RV_buffer.h"
#include "engine/core/RV_errors.h"
#include "engine/core/RV_kernelregistry.h"
#include "engine/core/RV_kerneltable.h"
#include "engine/core/RV_memory.h"
#include "engine/core/RV_progress.h"
#include "engine/core/RV_samplegrid.h"
#include "engine/core/RV_settings.h"
#include "engine/core/RV_spline.h"
#include "engine/core/RV_stripes.h"
#include "engine/core/RV_tables.h"
#include "engine/tonemap/RV_tonal.h"

namespace
{
// Progress period of the row passes of this family.
constexpr int kProgressPeriod = 4;

// The largest window radius: the row half-widths `lx` cover offsets -500..500.
constexpr int kMaxRadius = RV_LX_CENTER;

inline RV_MonochromeValues& valuesOf(const TaskFuncParams& tp)
{
    return *static_cast<RV_MonochromeValues*>(tp.values);
}


// Triangular hue weight rising from `low` and falling to 0 at low + 120:
// H - low on [low, low + 60), low + 120 - H on [low + 60, low + 120).
inline float hueWeight(float H, float low)
{
    if (H >= low && H < low + 60.0f)
        return H - low;
    if (H >= low + 60.0f && H < low + 120.0f)
        return low + 120.0f - H;
    return 0.0f;
}
}  // namespace

// ------------------------------------------------------------------ greyscale

void RV_Task_calcPixelGreyscaleReduced(TaskFuncParams tp)
{
    const RV_MonochromeValues& v = valuesOf(tp);
    const float cRed = v.weights[0], cYellow = v.weights[1], cGreen = v.weights[2];
    const float cCyan = v.weights[3], cBlue = v.weights[4], cPurple = v.weights[5];
    const size_t width = (size_t)v.sizex;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const uint16_t* src = v.source + (size_t)y * width * 3;
        uint16_t* dst = v.dest + (size_t)y * width * 3;
        for (size_t x = 0; x < width; ++x)
        {
            const float R = src[x * 3], G = src[x * 3 + 1], B = src[x * 3 + 2];
            const float L = (R + G + B) * 0.3333f;
            const float mx = RV_max(R, RV_max(G, B));
            const float mn = RV_min(R, RV_min(G, B));
            float d = mx - mn;
            if (d <= 0.0f)
                d = 0.001f;
            float S = 0.0f, H = 0.0f;
            if (mx > 0.0f)
            {
                S = d / mx;
                if (R == mx)
                    H = (G - B) / d;
                else if (G == mx)
                    H = 2.0f + (B - R) / d;
                else
                    H = 4.0f + (R - G) / d;
                H = 60.0f * H;
                if (H < 0.0f)
                    H += 360.0f;
            }
            S = RV_clamp(S, 0.0f, 1.0f);

            const float red = H <= 60.0f ? 60.0f - H : (H >= 300.0f ? H - 300.0f : 0.0f);
            const float yellow = hueWeight(H, 0.0f), green = hueWeight(H, 60.0f);
            const float cyan = hueWeight(H, 120.0f), blue = hueWeight(H, 180.0f);
            const float purple = hueWeight(H, 240.0f);

            const float sum = red * cRed + yellow * cYellow + green * cGreen + cyan * cCyan +
                              blue * cBlue + purple * cPurple;
            const float V = (1.0f - S) * L + S * L * sum * 0.016666668f;
            const uint16_t out = RV_TonalToChannel16(V);
            dst[x * 3] = out;
            dst[x * 3 + 1] = out;
            dst[x * 3 + 2] = out;
        }
    }
}

int RV_calcPixelGreyscale(int width, int height, const uint16_t* source, uint16_t* dest,
                          int /*sourceBytesPerPixel*/, int /*destBytesPerPixel*/, RV_Params* params)
{
    const RV_TonalOpening opening(width, height, source, dest, params);
    if (!opening.run)
        return opening.result;
    RV_MonochromeValues values;
    values.sizex = width;
    values.sizey = height;
    for (int k = 0; k < 6; ++k)
        values.weights[k] = 2.0f * params->p[k][0];
    values.source = source;
    values.dest = dest;
    RV_TonalRowPass(RV_Task_calcPixelGreyscaleReduced, RV_TonalRecord(params, &values), height,
                        kProgressPeriod);
    return RV_OK;
}

// ------------------------------------------------------------------ black and white

void RV_TaskPre2_calcPixelBlackWhite(TaskFuncParams tp)
{
    const RV_MonochromeValues& v = valuesOf(tp);
    const RV_TonalLumWeights weights(tp.params);
    const size_t width = (size_t)v.sizex;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const uint16_t* src = v.source + (size_t)y * width * 3;
        uint16_t* out = v.lummap + (size_t)y * width;
        for (size_t x = 0; x < width; ++x)
            out[x] = (uint16_t)((uint16_t)(weights.sum(src + x * 3) >> 14) >> 8);
    }
}

void RV_TaskPre1_calcPixelBlackWhite(TaskFuncParams tp)
{
    RV_TonalMaskTable(RV_temp2_table, tp.ystart, tp.yend, tp.params->p[2]);
}

// Black-and-white's window moving along a row. The samples of a window row
// whose fraction is the row's full one (offsets within `full`) are counted
// in whole units of 2^-40 (each fraction rounded up) in a histogram; the one
// sample beyond them on either side, whose fraction changes with the
// pixel's column, is counted with its own. The pixels of one column class
// (x, x + s, x + 2s .. for the step s) have the same window offsets and so
// the same fractions: from one to the next every window row moves on by one
// grid column, which changes four samples of the histogram (the left end
// leaves, its neighbour becomes the left end, the right end becomes full,
// a new right end enters). Whole units add and subtract without rounding.
// The float histogram of one pixel at a time rounds its sums: the threshold
// found in whole units is taken only where the rank lies further from both
// neighbouring cumulative sums than those roundings can reach; elsewhere the
// pixel is counted the float way.
struct RV_BlackWhiteSlide
{
    struct Row
    {
        int farx = 0;        // the last offset with a sample
        int full = 0;        // offsets within this carry the row's full fraction
        int64_t weight = 0;  // that fraction in units
        int ends = 0;        // the units of offsets full + 1 .. full + s, then -(full + 1) .. -(full + s)
    };
    std::vector<Row> rows;  // by window row i + far
    std::vector<int64_t> endWeights;
    int far = 0;
    int step = 1;
    // Whether every row's ends lie within a step beyond its full offsets
    // (the grid's windows do): else the pixels are counted one at a time.
    bool usable = true;

    // The bins of the grid nodes, one row per grid row, the grid columns
    // side by side and `pad` nodes beyond either side of the picture in the
    // bin kOutside, which no query counts.
    static constexpr int kOutside = 256;
    uint16_t* nodes = nullptr;  // engine memory
    int pad = 0, nodeColumns = 0;

    static int64_t units(float f) { return (int64_t)std::ceil((double)f * 0x1p40); }

    explicit RV_BlackWhiteSlide(const RV_OpGridRows& grid) : far(grid.farRows()), step(grid.step())
    {
        const int s = grid.step();
        rows.resize((size_t)(2 * far + 1));
        for (int i = -far; i <= far; ++i)
        {
            Row& row = rows[(size_t)(i + far)];
            const float* weights = grid.weights(i);
            row.farx = grid.farColumns(i);
            row.full = 0;
            while (row.full < row.farx && weights[row.full + 1] == weights[0] && weights[-row.full - 1] == weights[0])
                ++row.full;
            // Offsets full + 1 .. full + s hold one grid column on either
            // side, whatever the pixel's column: those with a sample at
            // most up to farx.
            usable = usable && row.farx - row.full <= s;
            row.weight = units(weights[0]);
            row.ends = (int)endWeights.size();
            for (int kx = row.full + 1; kx <= row.full + s; ++kx)
                endWeights.push_back(kx <= row.farx ? units(weights[kx]) : 0);
            for (int kx = row.full + 1; kx <= row.full + s; ++kx)
                endWeights.push_back(kx <= row.farx ? units(weights[-kx]) : 0);
        }
    }

    ~RV_BlackWhiteSlide() { RV_Free(nodes); }
    RV_BlackWhiteSlide(const RV_BlackWhiteSlide&) = delete;
    RV_BlackWhiteSlide& operator=(const RV_BlackWhiteSlide&) = delete;

    // The nodes' bins from the 8-bit luminance picture; false without the
    // memory for them.
    bool takeNodes(const uint16_t* lummap, int width, int height)
    {
        const int s = step;
        int farx = 0;
        for (const Row& row : rows)
            farx = RV_imax(farx, row.full + s);
        pad = farx / s + 3;
        const int columns = (width + s - 1) / s;
        nodeColumns = columns + 2 * pad;
        const int gridRows = (height + s - 1) / s;
        const size_t entries = RV_SafeSize((size_t)nodeColumns, (size_t)gridRows);
        nodes = static_cast<uint16_t*>(RV_Alloc(RV_SafeSize(entries, sizeof(uint16_t))));
        if (!nodes)
            return false;
        for (size_t i = 0; i < entries; ++i)
            nodes[i] = (uint16_t)kOutside;
        for (int k = 0; k < gridRows; ++k)
        {
            const uint16_t* lum = lummap + (size_t)k * (size_t)s * (size_t)width;
            uint16_t* out = nodes + (size_t)k * (size_t)nodeColumns + (size_t)pad;
            for (int j = 0; j < columns; ++j)
                out[j] = (uint16_t)(lum[(size_t)j * (size_t)s] & 0xFF);
        }
        return true;
    }

    // Grid row g's bins, entry 0 its column 0.
    const uint16_t* nodeRow(int g) const
    {
        return nodes + (size_t)(g / step) * (size_t)nodeColumns + (size_t)pad;
    }
};

namespace
{
// The first bin whose cumulative weight in the window of (x, y) exceeds the
// rank (the white point's share of the summed fractions), each sample
// counted with its fraction; the last bin when none does.
int blackWhiteBin(const RV_MonochromeValues& v, int x, int y)
{
    const int w = v.sizex;
    float histogram[256] = {};
    float N = 0.0f;
    v.grid->visit(x, y, [&](int row, int column, float f) {
        histogram[v.lummap[(size_t)row * w + (size_t)column] & 0xFF] += f;
        N += f;
    });
    // The last bin when no cumulative weight exceeds the rank (white point
    // 100 %).
    int bin = 255;
    if (v.quantile < 1.0f)
    {
        const float rank = N * v.quantile;
        float cumulative = 0.0f;
        for (int i = 0; i < 256; ++i)
        {
            cumulative += histogram[i];
            if (cumulative > rank)
            {
                bin = i;
                break;
            }
        }
    }
    return bin;
}

// The thresholds of pixel row y (bins into `bins`), one column class after
// the other: see RV_BlackWhiteSlide.
class BlackWhiteRow
{
public:
    explicit BlackWhiteRow(const RV_MonochromeValues& v) : m_v(v), m_slide(*v.slide)
    {
        m_rows.reserve(m_slide.rows.size());
    }

    void run(int y, int* bins)
    {
        const RV_OpGridRows& grid = *m_v.grid;
        const int s = grid.step(), w = m_v.sizex;
        m_rows.clear();
        // Samples at most: the bound of the roundings.
        int samples = 0;
        for (int g = grid.firstRow(y); g <= grid.lastRow(y); g += s)
        {
            Active a;
            a.row = &m_slide.rows[(size_t)(g - y + m_slide.far)];
            a.nodes = m_slide.nodeRow(g);
            samples += 2 * a.row->farx / s + 2;
            m_rows.push_back(a);
        }
        const double relative = 1.01 * (double)(2 * samples + 600) * 0x1p-24;
        const double slack = 4.0 * (double)samples + 64.0;
        const double q = (double)m_v.quantile;
        for (int m = 0; m < s && m < w; ++m)
        {
            // The window of pixel m: per row the left end (a grid column
            // m - full - s .. m - full - 1), the full columns, the right end
            // (m + full + 1 .. m + full + s).
            std::memset(m_histogram, 0, sizeof m_histogram);
            int64_t all = 0;
            for (Active& a : m_rows)
            {
                const RV_BlackWhiteSlide::Row& row = *a.row;
                const int left = RV_OpGridUp(m - row.full, s) - s;
                const int right = RV_OpGridUp(m + row.full + 1, s);
                const int64_t* ends = m_slide.endWeights.data() + row.ends - row.full - 1;
                const int64_t wl = ends[m - left], wr = ends[s + right - m];
                a.at = a.nodes + left / s;
                a.span = (right - left) / s;
                a.leave = -wl;
                a.toLeft = wl - row.weight;
                a.toFull = row.weight - wr;
                a.enter = wr;
                m_histogram[a.at[0]] += wl;
                for (int k = 1; k < a.span; ++k)
                    m_histogram[a.at[k]] += row.weight;
                m_histogram[a.at[a.span]] += wr;
                all += wl + wr + (int64_t)(a.span - 1) * row.weight;
            }
            for (int x = m;; )
            {
                int bin = query(all - m_histogram[RV_BlackWhiteSlide::kOutside], q, relative, slack);
                if (bin < 0)
                    bin = blackWhiteBin(m_v, x, y);
                bins[x] = bin;
                x += s;
                if (x >= w)
                    break;
                for (Active& a : m_rows)
                {
                    const uint16_t* at = a.at;
                    m_histogram[at[0]] += a.leave;
                    m_histogram[at[1]] += a.toLeft;
                    m_histogram[at[a.span]] += a.toFull;
                    m_histogram[at[a.span + 1]] += a.enter;
                    a.at = at + 1;
                }
            }
        }
    }

private:
    struct Active
    {
        const RV_BlackWhiteSlide::Row* row;
        const uint16_t* nodes;  // the grid row's bins
        const uint16_t* at;     // the left end's bin
        int span;               // the right end's node less the left end's
        // The changes as the window moves on by a step: the left end's,
        // its neighbour's, the right end's and the next node's.
        int64_t leave, toLeft, toFull, enter;
    };

    // The bin, or -1 where the float sums could decide otherwise. The search
    // starts from the last pixel's bin, which its neighbour's is mostly
    // near.
    int query(int64_t total, double q, double relative, double slack)
    {
        if (total == 0)
            return 255;
        const double exact = (double)total * q;
        // Whole sums exceed the rank exactly when they exceed its whole part.
        const int64_t rank = (int64_t)exact;
        const int64_t margin = (int64_t)((double)total * relative + slack) + 2;
        int i = m_pivot;
        int64_t below[4] = {0, 0, 0, 0};
        int k = 0;
        for (; k + 4 <= i; k += 4)
            for (int j = 0; j < 4; ++j)
                below[j] += m_histogram[k + j];
        int64_t cumulative = (below[0] + below[1]) + (below[2] + below[3]);
        for (; k < i; ++k)
            cumulative += m_histogram[k];
        while (i > 0 && cumulative > rank)
            cumulative -= m_histogram[--i];
        while (i < 255 && cumulative + m_histogram[i] <= rank)
            cumulative += m_histogram[i++];
        m_pivot = i;
        const bool belowFar = cumulative == 0 || rank - cumulative > margin;
        const bool aboveFar = i == 255 || cumulative + m_histogram[i] - rank > margin;
        return belowFar && aboveFar ? i : -1;
    }

    const RV_MonochromeValues& m_v;
    const RV_BlackWhiteSlide& m_slide;
    std::vector<Active> m_rows;
    int64_t m_histogram[RV_BlackWhiteSlide::kOutside + 1];
    int m_pivot = 0;
};
}  // namespace

void RV_Task_calcPixelBlackWhiteReduced(TaskFuncParams tp)
{
    const RV_MonochromeValues& v = valuesOf(tp);
    const RV_Params* params = tp.params;
    const float lumr = params->lumr, lumg = params->lumg, lumb = params->lumb;
    const int w = v.sizex;
    const float q = v.quantile;
    // A white point of 100 % takes the last bin everywhere.
    const bool slide = v.slide != nullptr && q < 1.0f;
    std::vector<int> bins((size_t)w, 255);
    std::unique_ptr<BlackWhiteRow> row(slide ? new BlackWhiteRow(v) : nullptr);

    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const uint16_t* src = v.source + (size_t)y * w * 3;
        uint16_t* dst = v.dest + (size_t)y * w * 3;
        if (row)
            row->run(y, bins.data());
        for (int x = 0; x < w; ++x)
        {
            const float R = (float)src[x * 3] * RV_INV65535;
            const float G = (float)src[x * 3 + 1] * RV_INV65535;
            const float B = (float)src[x * 3 + 2] * RV_INV65535;
            const float l = lumr * R + lumg * G + lumb * B;
            const int bin = row ? bins[(size_t)x] : (q < 1.0f ? blackWhiteBin(v, x, y) : 255);
            const float T = (float)(bin + 1) / 256.0f;
            const float b = l >= T ? 1.0f : 0.0f;
            const float m = RV_temp2_table[RV_TMtableIndex(l)];
            const float u = 1.0f - m;
            dst[x * 3] = RV_TonalToChannel(R * u + b * m);
            dst[x * 3 + 1] = RV_TonalToChannel(G * u + b * m);
            dst[x * 3 + 2] = RV_TonalToChannel(B * u + b * m);
        }
    }
}

int RV_calcPixelBlackWhite(int width, int height, const uint16_t* source, uint16_t* dest,
                           int /*sourceBytesPerPixel*/, int /*destBytesPerPixel*/, RV_Params* params)
{
    const RV_TonalOpening opening(width, height, source, dest, params);
    if (!opening.run)
        return opening.result;

    int r = RV_TonalRadius(500.0f * params->p[0][0] * params->previewscalingfactor *
                               params->unit_kernel_multiplier,
                           kMaxRadius);
    // A block without a loop step would give a step of 0 for small radii.
    const int step = RV_imax(1, RV_calcLoopstep(params->loopstep, r, params));
    r = r - r % step;
    if (r <= 0)
        r = 1;

    const size_t mapBytes = RV_SafeSize((size_t)width, (size_t)height, 4);
    uint16_t* lummap = mapBytes ? static_cast<uint16_t*>(RV_UpdateBuffer(mapBytes)) : nullptr;
    if (!lummap)
        return RV_ERR_NOMEM;
    // Panorama columns wrap through a table that reaches a width each way.
    const bool panorama = RV_UI_GetPanoramaMode() != 0;
    RV_ScopedArray<int> wrap(panorama ? RV_TonalWrapEntries(width, width) : 0);
    if (panorama && !wrap)
        return RV_ERR_NOMEM;
    if (panorama)
        RV_TonalFillWrapTable(wrap.get(), width, width);

    RV_MonochromeValues values;
    values.sizex = width;
    values.sizey = height;
    values.source = source;
    values.lummap = lummap;
    const TaskFuncParams record = RV_TonalRecord(params, &values);
    RV_RunBasic(RV_TaskPre2_calcPixelBlackWhite, record, height);
    RV_RunBasic(RV_TaskPre1_calcPixelBlackWhite, record, RV_TONAL_TABLE_ENTRIES);

    // The window on the picture's shared grid, every sample counting with
    // its fraction alone.
    const RV_OpGridRows grid(width, height, r, step, 0, panorama, wrap.get(), params, false, 1, true);
    values.kernelsize = r;
    values.loopstep = step;
    values.quantile = params->p[1][0];
    values.panorama = panorama;
    values.wrap = wrap.get();
    values.grid = &grid;
    // The window moves along the rows outside panorama mode (where the
    // columns wrap) with the faster paths on (the WideLanesMode setting);
    // pixel by pixel without.
    const bool sliding = !panorama && RV_UI_GetWideLanesMode() != 0;
    // Without the memory for the nodes' bins, too, one pixel at a time (the
    // same thresholds).
    std::unique_ptr<RV_BlackWhiteSlide> slide(sliding ? new RV_BlackWhiteSlide(grid) : nullptr);
    values.slide = slide && slide->usable && slide->takeNodes(lummap, width, height) ? slide.get() : nullptr;
    values.dest = dest;
    RV_TonalRowPass(RV_Task_calcPixelBlackWhiteReduced, record, height, kProgressPeriod);
    return RV_OK;
}

// ------------------------------------------------------------------ bleach bypass

void RV_TaskPre1_calcPixelBleachBypass(TaskFuncParams tp)
{
    const RV_MonochromeValues& v = valuesOf(tp);
    const float u = v.curveU, w = v.curveV;
    RV_cubicSplineTable(tp.ystart, tp.yend, RV_temp_table, 0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 0.0f,
                        u, w, 1.0f - w, 1.0f - u, 1.0f);
    // The curve as a gain: curve(x) / x.
    for (int i = tp.ystart; i < tp.yend; ++i)
        RV_temp_table[i] /= i == 0 ? RV_INV65535 : (float)i * RV_INV65535;
    RV_TonalMaskTable(RV_temp2_table, tp.ystart, tp.yend, tp.params->p[2]);
}

void RV_Task_calcPixelBleachBypassReduced(TaskFuncParams tp)
{
    const RV_MonochromeValues& v = valuesOf(tp);
    const RV_Params* params = tp.params;
    const float lumr = params->lumr, lumg = params->lumg, lumb = params->lumb;
    const float k = v.colourShare;
    const size_t width = (size_t)v.sizex;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const uint16_t* src = v.source + (size_t)y * width * 3;
        uint16_t* dst = v.dest + (size_t)y * width * 3;
        for (size_t x = 0; x < width; ++x)
        {
            const float R = src[x * 3], G = src[x * 3 + 1], B = src[x * 3 + 2];
            const int I = RV_TMtableIndex((lumr * R + lumg * G + lumb * B) * RV_INV65535);
            const float g = RV_temp_table[I];
            const float R1 = RV_min(R * g, 65535.0f);
            const float G1 = RV_min(G * g, 65535.0f);
            const float B1 = RV_min(B * g, 65535.0f);
            const float Lg = lumr * R1 + lumg * G1 + lumb * B1;
            const float m = RV_temp2_table[I];
            const float u = 1.0f - m;
            dst[x * 3] = RV_TonalToChannel16(R * u + (k * R1 + (1.0f - k) * Lg) * m);
            dst[x * 3 + 1] = RV_TonalToChannel16(G * u + (k * G1 + (1.0f - k) * Lg) * m);
            dst[x * 3 + 2] = RV_TonalToChannel16(B * u + (k * B1 + (1.0f - k) * Lg) * m);
        }
    }
}

int RV_calcPixelBleachBypass(int width, int height, const uint16_t* source, uint16_t* dest,
                             int /*sourceBytesPerPixel*/, int /*destBytesPerPixel*/, RV_Params* params)
{
    const RV_TonalOpening opening(width, height, source, dest, params);
    if (!opening.run)
        return opening.result;
    const float s = 1.0f + params->p[0][0];
    RV_MonochromeValues values;
    values.curveU = RV_pow(0.2f, s);
    values.curveV = RV_pow(0.4f, s);
    const TaskFuncParams record = RV_TonalRecord(params, &values);
    RV_RunBasic(RV_TaskPre1_calcPixelBleachBypass, record, RV_TONAL_TABLE_ENTRIES);

    values.sizex = width;
    values.sizey = height;
    values.colourShare = 1.0f - params->p[1][0];
    values.source = source;
    values.dest = dest;
    RV_TonalRowPass(RV_Task_calcPixelBleachBypassReduced, record, height, kProgressPeriod);
    return RV_OK;
}

// ------------------------------------------------------------------ halftone

int RV_calcPixelHalftone(int width, int height, const uint16_t* source, uint16_t* dest,
                         int /*sourceBytesPerPixel*/, int /*destBytesPerPixel*/, RV_Params* params)
{
    const RV_TonalOpening opening(width, height, source, dest, params);
    if (!opening.run)
        return opening.result;
    const float e = (1.0f + params->p[2][0]) * (1.0f + params->p[2][0]);
    const float a = params->p[1][0];
    const float psf = params->previewscalingfactor;
    const float t = 48.0f * params->p[0][0] * psf + 2.0f;
    // The cell size stays on the slider's scale: a broken block must neither
    // stop the grid from advancing nor make it wider than the image.
    const int R = RV_imax(1, RV_TonalRadius(t + 0.05f, RV_imax(width, height) + 1));
    const int w = width, h = height;

    if (dest != source)
        std::memcpy(dest, source, RV_SafeSize((size_t)w, (size_t)h, 6));

    bool odd = true;
    for (int cy = -2 * R; cy < h + 2 * R; cy += 2 * R, odd = !odd)
    {
        for (int cx = odd ? -R : -2 * R; cx < w + 2 * R; cx += 2 * R)
        {
            // Mean tone of the cell.
            const int x0 = RV_imax(0, cx - R), x1 = RV_imin(w - 1, cx + R);
            const int y0 = RV_imax(0, cy - R), y1 = RV_imin(h - 1, cy + R);
            if (x0 > x1 || y0 > y1)
                continue;
            int64_t sum = 0;
            for (int y = y0; y <= y1; ++y)
            {
                const uint16_t* row = source + (size_t)y * w * 3;
                for (int x = x0; x <= x1; ++x)
                    sum += (row[x * 3] + 2 * row[x * 3 + 1] + row[x * 3 + 2]) >> 2;
            }
            const int64_t mean = sum / ((int64_t)(x1 - x0 + 1) * (y1 - y0 + 1));

            const float d = (float)(65535 - mean) * RV_INV65535;
            const float rho = RV_pow(d, e) * t * 1.414f;
            if (!(rho > psf))
                continue;
            const int ri = RV_TonalRadius(rho, RV_imax(w, h) + 1);
            const float rho2f = rho * rho;
            const int64_t rho2 = (int64_t)RV_min(rho2f, 4.0e18f);
            const int dx0 = RV_imax(0, cx - ri), dx1 = RV_imin(w - 1, cx + ri);
            const int dy0 = RV_imax(0, cy - ri), dy1 = RV_imin(h - 1, cy + ri);
            for (int y = dy0; y <= dy1; ++y)
            {
                const uint16_t* srow = source + (size_t)y * w * 3;
                uint16_t* drow = dest + (size_t)y * w * 3;
                const int64_t ddy = y - cy;
                for (int x = dx0; x <= dx1; ++x)
                {
                    const int64_t ddx = x - cx;
                    const int64_t q2 = ddx * ddx + ddy * ddy;
                    if (q2 >= rho2)
                        continue;
                    const float ff = (float)q2 * a * 16384.0f / rho2f + (1.0f - a) * 16384.0f;
                    const int64_t f = ff > 0.0f ? (int64_t)RV_min(ff, 1.0e9f) : 0;
                    for (int c = 0; c < 3; ++c)
                    {
                        const int64_t out = ((int64_t)srow[x * 3 + c] * f) >> 14;
                        drow[x * 3 + c] = (uint16_t)(out < 0 ? 0 : (out > 65535 ? 65535 : out));
                    }
                }
            }
        }
        if (cy % 1024 == 0)
            RV_ReportProgress((float)cy / (float)h);
    }
    return RV_OK;
}

// ------------------------------------------------------------------ kernel records
namespace
{
// The controls of RV_calcPixelGreyscale.
constexpr RV_OpSlot s_greyscaleCatalogueSlots[] = {
    RV_OpSlider("Rotanteil", 0.0f, 200.0f, "%", 0.5f).captions("gering", "hoch"),
    RV_OpSlider("Gelbanteil", 0.0f, 200.0f, "%", 0.5f).captions("gering", "hoch"),
    RV_OpSlider("Grünanteil", 0.0f, 200.0f, "%", 0.5f).captions("gering", "hoch"),
    RV_OpSlider("Cyananteil", 0.0f, 200.0f, "%", 0.5f).captions("gering", "hoch"),
    RV_OpSlider("Blauanteil", 0.0f, 200.0f, "%", 0.5f).captions("gering", "hoch"),
    RV_OpSlider("Violettanteil", 0.0f, 200.0f, "%", 0.5f).captions("gering", "hoch"),
    RV_OpCombo(),
    RV_OpGeometry(),
};
constexpr RV_OpDescriptor s_greyscaleDescriptor = {"RV_calcPixelGreyscale", "Graustufenumwandlung", s_greyscaleCatalogueSlots, 8};

// The controls of RV_calcPixelBleachBypass.
constexpr RV_OpSlot s_bleachBypassCatalogueSlots[] = {
    RV_OpSlider("Stärke", 0.0f, 100.0f, "%", 0.25f).captions("gering", "stark"),
    RV_OpSlider("Entfärbung", 0.0f, 100.0f, "%", 0.50f).captions("gering", "stark"),
    RV_OpSpline("Maskierung", 1.0f).picker(1),
    RV_OpCombo(),
    RV_OpGeometry(),
};
constexpr RV_OpDescriptor s_bleachBypassDescriptor = {"RV_calcPixelBleachBypass", "Bleach Bypass", s_bleachBypassCatalogueSlots, 5};

// The controls of RV_calcPixelBlackWhite.
constexpr RV_OpSlot s_blackWhiteCatalogueSlots[] = {
    RV_OpSlider("Radius", 1.0f, 500.0f, "px", 0.5f).captions("klein", "groß").radius(),
    RV_OpSlider("Weißpunkt", 0.0f, 100.0f, "%", 0.5f).captions("dunkel", "hell"),
    RV_OpSpline("Maskierung", 1.0f).picker(1),
    RV_OpCombo(),
    RV_OpGeometry(),
};
constexpr RV_OpDescriptor s_blackWhiteDescriptor = {"RV_calcPixelBlackWhite", "Schwarz-Weiß", s_blackWhiteCatalogueSlots, 5};

// The controls of RV_calcPixelHalftone.
constexpr RV_OpSlot s_halftoneCatalogueSlots[] = {
    RV_OpSlider("Größe", 2.0f, 50.0f, "px", 0.49f).captions("klein", "groß"),
    RV_OpSlider("Intensität", 0.0f, 100.0f, "%", 0.5f).captions("niedrig", "hoch"),
    RV_OpSlider("Schärfe", 0.0f, 100.0f, "%", 0.5f).captions("weich", "hart"),
    RV_OpCombo(),
    RV_OpGeometry(),
};
constexpr RV_OpDescriptor s_halftoneDescriptor = {"RV_calcPixelHalftone", "Halftone", s_halftoneCatalogueSlots, 5};

constexpr RV_KernelRecord s_kernelRecords[] = {
    RV_Kernel("RV_calcPixelBleachBypass", RV_calcPixelBleachBypass, &s_bleachBypassDescriptor)
        .geometry(4).spline(2).cpuFlag(&forceCPU_RV_calcPixelBleachBypass),
    RV_Kernel("RV_calcPixelGreyscale", RV_calcPixelGreyscale, &s_greyscaleDescriptor)
        .geometry(7).cpuFlag(&forceCPU_RV_calcPixelGreyscale),
    RV_Kernel("RV_calcPixelHalftone", RV_calcPixelHalftone, &s_halftoneDescriptor).geometry(4).with(RV_KERNEL_CPU_ALWAYS),
    RV_Kernel("RV_calcPixelBlackWhite", RV_calcPixelBlackWhite, &s_blackWhiteDescriptor)
        .geometry(4).size(RV_KSIZE_SLOT0_SCALED, 500).with(RV_KERNEL_CPU_ALWAYS),
};
}  // namespace
RV_KERNEL_FAMILY(RV_Family_monochrome, s_kernelRecords);
