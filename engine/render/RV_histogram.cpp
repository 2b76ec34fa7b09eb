// The drawn histogram: background, grid, the four channel curves and their
// outlines, from the counts of RV_HistogramCounts.
#include "engine/render/RV_histogram.h"

#include "engine/core/RV_memory.h"
#include "engine/core/RV_statistics.h"
#include "engine/render/RV_lines.h"

#include <algorithm>
#include <cstring>

namespace
{
// trunc(v) for values that may lie far outside the int range.
inline long long truncHeld(float v)
{
    // Only NaN differs from itself, and converting it to an integer is undefined.
    if (v != v)
        return 0;
    return (long long)std::max(-1.0e15f, std::min(1.0e15f, v));
}

inline uint32_t greyWord(int g)
{
    return 0xFF000000u | ((uint32_t)g << 16) | ((uint32_t)g << 8) | (uint32_t)g;
}

// The dotted grey grid of the histogram. A step of 0 (an area under five
// pixels) leaves only the lines on the area's edges.
void histogramGrid(uint32_t* target, int pitch, int width, int height, int fullGrid)
{
    const uint32_t word = greyWord(96);
    const auto row = [&](int y) {
        if (fullGrid == 1 || y == 0 || y == height - 1)
            for (int x = 0; x < width; x += 2)
                target[(size_t)y * pitch + x] = word;
    };
    const auto column = [&](int x) {
        if (fullGrid == 1 || x == 0 || x == width - 1)
            for (int y = 0; y < height; y += 2)
                target[(size_t)y * pitch + x] = word;
    };
    // Rows step up from the bottom edge, columns right from the left edge. Height 101 gives k = 20
    // and rows 100, 80, 60, 40, 20 and 0.
    const int k = (int)(height / 5.0), j = (int)(width / 5.0);
    if (k >= 1)
        for (int y = height - 1; y >= 0; y -= k)
            row(y);
    else
    {
        row(height - 1);
        row(0);
    }
    if (j >= 1)
        for (int x = 0; x < width; x += j)
            column(x);
    else
    {
        column(0);
        column(width - 1);
    }
}

// trunc(count / m * height) in single precision, held to a range that
// cannot overflow once it is subtracted from the height.
inline int barHeight(int count, int m, int height, float offset = 0.0f)
{
    // A count of 50 with m = 200 and height 100 gives 25; the outline's offset of 0.9 makes it
    // trunc(24.1) = 24. m must not be 0.
    return (int)truncHeld(std::max(-1.0e9f, std::min(1.0e9f, (float)count / (float)m * (float)height - offset)));
}
}  // namespace

// Later layers cover earlier ones, so the order matters: background, grid, filled columns,
// outlines, grid again. Pixel column x shows counter x.
int RV_UI_calcHistogram(const uint16_t* source, uint32_t* target, int targetPitch,
                        int sourceWidth, int sourceHeight, int histWidth, int histHeight,
                        int showLuminance, int showRed, int showGreen, int showBlue,
                        int cumulative, int fullGrid)
{
    if (!target)
        return -2;
    const int w = histWidth, h = histHeight;
    if (w < 1 || h < 1)
        return source ? 0 : -2;
    for (int y = 0; y < h; ++y)
        std::fill(target + (size_t)y * targetPitch, target + (size_t)y * targetPitch + w, greyWord(32));
    histogramGrid(target, targetPitch, w, h, fullGrid);
    if (!source)
        return -2;

    // Edge margin in bins: 0 below width 50, 1 up to width 299, 4 at width 600.
    const int s = w >= 50 ? std::max(w / 150, 1) : 0;
    RV_ScopedArray<int32_t> lum(w + 1, true), red(w + 1, true), green(w + 1, true),
        blue(w + 1, true), scratch(w + 1, true);
    if (!lum || !red || !green || !blue || !scratch)
        return -1;

    // Indices 0 to 2 match rgb[] below and 3 is luminance; shown and kOutline keep the same order.
    int32_t* const hists[4] = {red.get(), green.get(), blue.get(), lum.get()};
    const bool shown[4] = {showRed != 0, showGreen != 0, showBlue != 0, showLuminance != 0};
    RV_HistogramCounts(source, sourceWidth, sourceHeight, w, s, cumulative, red.get(), green.get(),
                       blue.get(), lum.get(), scratch.get());

    // m is the tallest shown count away from the edges, so a spike at either end cannot flatten
    // the rest: width 300 has s = 2 and looks at bins 3 to 296. Starting at 1 keeps barHeight from
    // dividing by 0.
    int m = 1;
    for (int c = 0; c < 4; ++c)
        if (shown[c])
            for (int i = s + 1; i <= w - s - 2; ++i)
                m = std::max(m, (int)hists[c][i]);

    for (int x = 0; x < w; ++x)
    {
        const int g = (int)((float)x / (float)w * 255.0);
        int tops[4];
        // An edge bin can exceed m, which puts its top above row 0; hence the clamps below. A
        // hidden channel gets h, an empty bar.
        for (int c = 0; c < 4; ++c)
            tops[c] = shown[c] ? h - barHeight(hists[c][x], m, h) : h;
        const int tl = shown[3] ? std::max(tops[3], 0) : h;
        int top = h;
        for (int c = 0; c < 4; ++c)
            if (shown[c])
                top = std::min(top, tops[c]);
        top = std::max(top, 0);
        // Each colour bar that reaches row y adds g to its own channel: background 32 plus 127
        // gives 159, and red with green turns yellow.
        for (int y = top; y < tl; ++y)
        {
            uint32_t& word = target[(size_t)y * targetPitch + x];
            int rgb[3] = {(int)(word >> 16) & 0xFF, (int)(word >> 8) & 0xFF, (int)word & 0xFF};
            for (int c = 0; c < 3; ++c)
                if (shown[c] && y >= tops[c])
                    rgb[c] = std::min(255, rgb[c] + g);
            word = 0xFF000000u | ((uint32_t)rgb[0] << 16) | ((uint32_t)rgb[1] << 8) | (uint32_t)rgb[2];
        }
        // The luminance bar overwrites instead of adding, so colour fills show only above it.
        // Hidden luminance has tl = h and paints nothing here.
        for (int y = std::max(tl, 0); y < h; ++y)
            target[(size_t)y * targetPitch + x] = greyWord(g);
    }

    static const unsigned int kOutline[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
    // A segment spans one column, so it is long enough to yield a sample. An empty bin gives y =
    // h, which the line routine clips. Luminance is drawn last at each x.
    for (int x = 0; x + 1 < w; ++x)
        for (int c = 0; c < 4; ++c)
            if (shown[c])
                RV_lineToArgbPitchBuffer(target, targetPitch, w, h, kOutline[c][0], kOutline[c][1],
                                         kOutline[c][2], (float)x,
                                         (float)(h - barHeight(hists[c][x], m, h, 0.9f)),
                                         (float)(x + 1),
                                         (float)(h - barHeight(hists[c][x + 1], m, h, 0.9f)));
    histogramGrid(target, targetPitch, w, h, fullGrid);
    return 0;
}
