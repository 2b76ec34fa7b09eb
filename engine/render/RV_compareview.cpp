// The compare view with its luminance bands and legend bar, the fit of a
// picture into a view, and the magnified pixel grid.
//
// Compare view: the driver checks its buffers, allocates the per-row divider
// table and the band mask and, when a gamma flag is set, takes the display
// gamma table (failing with -1 before anything is drawn when one cannot be
// had), fills the background and the tables, then runs the stripe body over
// the rows of the fitted picture. The tables are the view's own (the docks
// draw on the GUI thread while a calculation may fill the engine's shared
// tables); they are written before the stripes start and only read by them.
#include "engine/render/RV_compareview.h"

#include "engine/core/RV_errors.h"
#include "engine/core/RV_math.h"
#include "engine/core/RV_memory.h"
#include "engine/core/RV_numeric.h"
#include "engine/core/RV_settings.h"
#include "engine/core/RV_stripes.h"
#include "engine/core/RV_tables.h"
#include "engine/render/RV_display.h"

#include <algorithm>

namespace
{
// Each channel must already be 0..255; a larger value would spill into its neighbour.
inline uint32_t argb(uint32_t r, uint32_t g, uint32_t b)
{
    return 0xFF000000u | (r << 16) | (g << 8) | b;
}

inline uint32_t grey(uint32_t v)
{
    return argb(v, v, v);
}

// Half the width of a mode 1 band, as a fraction of the full level range.
constexpr float kBandHalfWidth = 0.045454547f;  // 1/22

// One run of view columns [x0, x1) of row `out` from one picture.
template <bool Gamma, bool Grey>
void compareSpan(const RV_CompareViewValues& v, uint32_t* out, const uint16_t* row, int r, int x0, int x1,
                 float step)
{
    const int32_t* mask = v.bandMask;
    const int lastColumn = v.imageWidth - 1;
    for (int x = x0; x < x1; ++x)
    {
        // Nearest sample by truncation: with step 2, the view column 10 right of the picture's
        // left edge reads image column 20. The minimum guards against float rounding past the last
        // column.
        const int sx = std::min(lastColumn, (int)((float)(x - v.left) * step));
        const uint16_t* p = row + (size_t)sx * 3;
        uint32_t c0, c1, c2;
        if constexpr (Gamma)
        {
            c0 = (uint32_t)v.gamma[p[0]] >> 8;
            c1 = (uint32_t)v.gamma[p[1]] >> 8;
            c2 = (uint32_t)v.gamma[p[2]] >> 8;
        }
        else
        {
            c0 = p[0] >> 8;
            c1 = p[1] >> 8;
            c2 = p[2] >> 8;
        }
        if (mask)
        {
            // Luminance weighted 1:2:1 on the 16-bit values before gamma, so the bands do not
            // shift with the display gamma. The result is at most 65535.
            const int L = ((int)p[0] + 2 * p[1] + p[2]) >> 2;
            // Two crossing diagonals of period 4 in view coordinates: even rows invert every
            // second pixel, odd rows every fourth. Because x and r count from the view's corner,
            // the pattern runs on unbroken across the divider.
            if (mask[L] && ((x & 3) == (r & 3) || ((x + r + 2) & 3) == 0))
            {
                c0 = 255 - c0;
                c1 = 255 - c1;
                c2 = 255 - c2;
            }
        }
        // Averaging comes after the inversion, so the hatch stays visible in the grey picture.
        if constexpr (Grey)
            c0 = c1 = c2 = (c0 + c1 + c2) / 3;
        out[x] = argb(c0, c1, c2);
    }
}

// Picks the compareSpan variant once per run, so the gamma and grey choices cost nothing per
// pixel.
void compareRun(const RV_CompareViewValues& v, uint32_t* out, const uint16_t* row, int r, int x0, int x1,
                float step, bool gamma, bool greyed)
{
    if (gamma)
        greyed ? compareSpan<true, true>(v, out, row, r, x0, x1, step)
               : compareSpan<true, false>(v, out, row, r, x0, x1, step);
    else
        greyed ? compareSpan<false, true>(v, out, row, r, x0, x1, step)
               : compareSpan<false, false>(v, out, row, r, x0, x1, step);
}

// Paints only outside the rectangle, which must lie within the view with left <= right. An empty
// rectangle leaves the whole view in the background colour.
void fillBackgroundAround(uint32_t* view, int viewWidth, int viewHeight, int stride, int left, int top,
                          int right, int bottom)
{
    const uint32_t background = 0xFF000000u | (RV_UI_GetBackgroundColor() & 0xFFFFFFu);
    for (int y = 0; y < viewHeight; ++y)
    {
        uint32_t* row = view + (size_t)y * stride;
        if (y < top || y >= bottom)
            std::fill(row, row + viewWidth, background);
        else
        {
            std::fill(row, row + left, background);
            std::fill(row + right, row + viewWidth, background);
        }
    }
}

// Band mask over `levels` levels (the top level standing for `top`).
void bandMask(int32_t* mask, int levels, int mode, float a, float b, float top, bool inclusiveLow)
{
    std::fill(mask, mask + levels, 0);
    auto level = [top](float f) { return RV_truncToInt(f * top); };
    // A band that sticks out at either end is cut, and one with from > to marks nothing.
    auto mark = [&](int from, int to) {  // inclusive, clipped to the levels
        from = std::max(from, 0);
        to = std::min(to, levels - 1);
        for (int i = from; i <= to; ++i)
            mask[i] = 1;
    };
    switch (mode)
    {
    // Both ends are excluded. On the 256-level bar a = 0.5 gives trunc(115.9) + 1 to trunc(139.09)
    // - 1, that is levels 116..138.
    case 1:
        mark(level(a - kBandHalfWidth) + 1, level(a + kBandHalfWidth) - 1);
        mark(level(b - kBandHalfWidth) + 1, level(b + kBandHalfWidth) - 1);
        break;
    // With a above b the range is normally empty, as the two limits are not swapped.
    case 2:
        mark(inclusiveLow ? level(a) : level(a) + 1, level(b));
        break;
    case 3:
        // The view: i <= trunc(a) or i >= trunc(b); the bar: i < trunc(a) or i >= trunc(b).
        mark(0, inclusiveLow ? level(a) : level(a) - 1);
        // On the bar, a = 0.25 and b = 0.75 mark 0..62 and 191..255.
        mark(level(b), levels - 1);
        break;
    default:
        break;
    }
}
}  // namespace

// Tries the full view height first and falls back to the full width if the picture would be too
// wide. A 1000 x 500 picture in an 800 x 600 view would need 1200 columns, so it gets 800 x 400
// with top 100 and bottom 500. Image sizes must be positive, which the callers here check. An
// extremely narrow picture can truncate to an empty rectangle.
void RV_FitViewRectangle(int viewWidth, int viewHeight, int imageWidth, int imageHeight, int* left, int* top,
                         int* right, int* bottom)
{
    const int fw = RV_truncToInt((float)imageWidth * (float)viewHeight / (float)imageHeight);
    int l, t, r, b;
    if (fw > viewWidth)
    {
        const int fh = RV_truncToInt((float)imageHeight * (float)viewWidth / (float)imageWidth);
        t = std::max(0, (viewHeight - fh) / 2);
        b = t + fh;
        l = 0;
        r = viewWidth;
    }
    else
    {
        l = std::max(0, (viewWidth - fw) / 2);
        r = l + fw;
        t = 0;
        b = viewHeight;
    }
    *left = RV_iclamp(l, 0, viewWidth);
    *right = RV_iclamp(r, 0, viewWidth);
    *top = RV_iclamp(t, 0, viewHeight);
    *bottom = RV_iclamp(b, 0, viewHeight);
}

// Gives the rectangle the compare view paints into, as fractions of the view. On a return of 0 the
// outputs are left untouched.
int RV_UI_previewCompareViewCalcValues(int viewWidth, int viewHeight, int imageWidth, int imageHeight,
                                       float* left, float* top, float* right, float* bottom)
{
    if (viewWidth < 1 || viewHeight < 1 || imageWidth < 1 || imageHeight < 1)
        return 0;
    int l, t, r, b;
    RV_FitViewRectangle(viewWidth, viewHeight, imageWidth, imageHeight, &l, &t, &r, &b);
    if (left)
        *left = (float)l / (float)viewWidth;
    if (top)
        *top = (float)t / (float)viewHeight;
    if (right)
        *right = (float)r / (float)viewWidth;
    if (bottom)
        *bottom = (float)b / (float)viewHeight;
    return 1;
}

// Stripe rows count from the top of the fitted picture, not of the view. The driver starts no
// stripes for an empty rectangle, so fw and fh are never zero in the divisions here.
void RV_task_previewCompareView(TaskFuncParams t)
{
    const RV_CompareViewValues& v = *static_cast<const RV_CompareViewValues*>(t.values);
    const int fw = v.right - v.left, fh = v.bottom - v.top;
    const float step = (float)v.imageWidth / (float)fw;
    for (int r = v.top + t.ystart; r < v.top + t.yend; ++r)
    {
        const int sy = std::min(v.imageHeight - 1, (int)((float)(r - v.top) / (float)fh * (float)v.imageHeight));
        // The line may run outside the picture; the clamp keeps both runs inside it.
        const int d = std::min(std::max(v.divider[r], v.left), v.right - 1);
        uint32_t* out = v.view + (size_t)r * v.viewWidth;
        const size_t rowOffset = (size_t)sy * v.imageWidth * 3;
        // Only the left run follows the colour switch; the right one is never greyed.
        compareRun(v, out, v.leftPicture + rowOffset, r, v.left, d, step, v.leftGamma != 0, v.colour == 0);
        compareRun(v, out, v.rightPicture + rowOffset, r, d, v.right, step, v.rightGamma != 0, false);
    }
}

int RV_UI_previewCompareViewLumMode(int viewWidth, int viewHeight, uint32_t* view, int imageWidth,
                                    int imageHeight, const uint16_t* first, float x1, float y1, float x2, float y2,
                                    float a, float b, const uint16_t* second, int gammaFirst, int gammaSecond,
                                    int swap, int lumMode, int colour)
{
    if (!view || !first || !second || imageWidth < 1 || imageHeight < 1)
        return 0;
    // Missing buffers give 0 but a too small view gives an error code, so callers must compare
    // with 1 to know that the view was drawn.
    if (viewWidth < 2 || viewHeight < 2)
        return RV_ERR_NOBUFFER;
    // Orders the end points from top to bottom, which the row interpolation below relies on.
    if (y1 > y2)
    {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    RV_ScopedArray<int32_t> divider((size_t)viewHeight);
    const bool bands = lumMode >= 1 && lumMode <= 3;
    RV_ScopedArray<int32_t> mask(bands ? (size_t)RV_TABLE_ENTRIES : 0);
    const int32_t* gamma = gammaFirst != 0 || gammaSecond != 0 ? RV_DisplayGammaTable() : nullptr;
    if (!divider || (bands && !mask) || ((gammaFirst != 0 || gammaSecond != 0) && !gamma))
        return RV_ERR_NOMEM;

    RV_CompareViewValues values{};
    values.view = view;
    values.viewWidth = viewWidth;
    values.imageWidth = imageWidth;
    values.imageHeight = imageHeight;
    RV_FitViewRectangle(viewWidth, viewHeight, imageWidth, imageHeight, &values.left, &values.top, &values.right,
                        &values.bottom);
    fillBackgroundAround(view, viewWidth, viewHeight, viewWidth, values.left, values.top, values.right,
                         values.bottom);

    // The dividing line, one column per view row.
    const int fw = values.right - values.left, fh = values.bottom - values.top;
    // The end points are fractions of the fitted picture, so 1 maps to its last row or column.
    const int rowA = values.top + RV_truncToInt((float)(fh - 1) * y1);
    const int colA = values.left + RV_truncToInt((float)(fw - 1) * x1);
    const int rowB = values.top + RV_truncToInt((float)(fh - 1) * y2);
    const int colB = values.left + RV_truncToInt((float)(fw - 1) * x2);
    const bool horizontal = RV_fabs(y2 - y1) <= 0.01f;
    const bool vertical = RV_fabs(x2 - x1) <= 0.01f;
    // t reaches 1 at row rowB - 1. With rowA = 0, rowB = 65, colA = 0 and colB = 200, q is 1/64
    // and row 32 gets column 100. The fallback avoids a division by zero when the points are on
    // the same or adjacent rows.
    const int span = rowB - 1 - rowA;
    const float q = span > 0 ? 1.0f / (float)span : 1.0f;
    for (int r = 0; r < viewHeight; ++r)
    {
        // Tested before the vertical case, so two nearly coincident points count as a horizontal
        // line. The divider then jumps from the right end to the left end at rowA, splitting the
        // pictures into top and bottom.
        if (horizontal)
            divider[r] = r < rowA ? values.right : values.left;
        else if (vertical)
            divider[r] = colA;
        else
        {
            // Rows outside the two points give t below 0 or above 1, which extends the line over
            // the full height.
            const float t = (float)(r - rowA) * q;
            const float column = (1.0f - t) * (float)colA + t * (float)colB;
            // Beyond the view the line is cut (the stripe body cuts it again to the picture).
            divider[r] = RV_truncToInt(RV_clamp(column, -1.0f, (float)viewWidth));
        }
    }

    if (bands)
    {
        bandMask(mask.get(), RV_TABLE_ENTRIES, lumMode, a, b, 65535.0f, true);
        values.bandMask = mask.get();
    }
    values.gamma = gamma;
    values.divider = divider.get();
    // Pictures and gamma flags have to be swapped together, so that each picture keeps its own
    // flag.
    values.leftPicture = swap ? second : first;
    values.rightPicture = swap ? first : second;
    values.leftGamma = swap ? gammaSecond : gammaFirst;
    values.rightGamma = swap ? gammaFirst : gammaSecond;
    values.colour = colour;
    // A fit that truncated to nothing leaves only the background, and the call still returns 1.
    if (fw > 0 && fh > 0)
    {
        TaskFuncParams record{};
        // The record points at locals of this function, so they must stay alive until the stripes
        // have finished.
        record.values = &values;
        RV_RunBasic(RV_task_previewCompareView, record, fh);
    }
    return 1;
}

// Builds the legend column by column: a grey ramp, then the ticks, then the hatch over marked
// levels. The mask has 256 levels, matching the ramp's 8-bit greys.
int RV_UI_previewCompareViewBarLumMode(int width, int height, uint32_t* destination, int lumMode, int offset,
                                       float a, float b)
{
    if (!destination)
        return 0;
    if (width < 2 || height < 2)
        return RV_ERR_NOBUFFER;
    int32_t mask[256];
    bandMask(mask, 256, lumMode, a, b, 255.0f, false);
    // Pattern phase of row j: (offset + j) mod 6, never negative.
    const int phase = ((offset % 6) + 6) % 6;
    for (int c = 0; c < width; ++c)
    {
        // The ramp stays below 255, since c is below width; v is therefore a valid mask index.
        const uint32_t v = (uint32_t)(c * 255 / width);
        uint32_t column = grey(v);
        // Without bands the ramp is compressed to v / 4 + 63, so 200 becomes 113. Masking the two
        // low bits first keeps the shift from leaking them into the next channel.
        if (lumMode == 0)
            column = 0xFF000000u | (((column & 0xFCFCFCu) >> 2) + 0x3F3F3Fu);
        bool tick = false;
        // Ten ticks cut the bar into eleven parts. The end columns are left out because on a very
        // narrow bar a tick would land on them.
        if (c != 0 && c != width - 1)
            for (int k = 1; k <= 10 && !tick; ++k)
                tick = c == (int)((float)k * (float)width / 11.0f);
        // Ticks run against the ramp, from 151 at black down to 24 at the bright end, and replace
        // the compressed grey too.
        if (tick)
            column = grey((303 - v) >> 1);
        uint32_t hatch = column;
        if (mask[v])
        {
            const uint32_t inverted = 255 - v;
            uint32_t word = 0xFF000000u;
            // Mixes 176/256 of the column with 80/256 of the inverted grey, so a plain column of
            // 100 becomes (17600 + 12400) >> 8 = 117.
            for (int shift = 0; shift <= 16; shift += 8)
                word |= ((((column >> shift) & 0xFFu) * 176 + inverted * 80) >> 8 & 0xFFu) << shift;
            hatch = word;
        }
        // Two opposite diagonals of period 6, which meet where c mod 6 is 2 or 5. The phase moves
        // them along the rows, so changing offset shifts the hatch vertically.
        const int m1 = c % 6, m2 = 5 - ((c + 1) % 6);
        for (int j = 0; j < height; ++j)
        {
            const int p = (phase + j) % 6;
            destination[(size_t)j * width + c] = p == m1 || p == m2 ? hatch : column;
        }
    }
    return 1;
}

// Unlike the compare functions it returns 0 after drawing, and also when the cells would be
// smaller than a pixel and nothing is drawn.
int RV_UI_previewPixelGrid(int width, int height, int columns, int rows, const uint32_t* source,
                           uint32_t* destination)
{
    if (!source || !destination || columns < 1 || rows < 1 || width < 2 || height < 2)
        return RV_ERR_NOBUFFER;
    // Whole-pixel cells: 100 pixels for 11 columns give 9 each, so the last pixel column is not
    // written.
    const int cw = width / columns, ch = height / rows;
    if (cw < 1 || ch < 1)
        return 0;
    // For an even count this is the cell just after the middle: 10 columns give index 5.
    const int centreX = columns >> 1, centreY = rows >> 1;
    for (int cy = 0; cy < rows; ++cy)
        for (int cx = 0; cx < columns; ++cx)
        {
            const uint32_t colour = 0xFF000000u | source[(size_t)cy * columns + cx];
            const uint32_t border = cx == centreX && cy == centreY ? grey(255) : grey(46);
            for (int j = 0; j < ch; ++j)
            {
                const int y = cy * ch + j;
                uint32_t* out = destination + (size_t)y * width + (size_t)cx * cw;
                const bool borderRow = j == 0 || j == ch - 1;
                const bool edgeRow = y == 0 || y == height - 1;
                for (int i = 0; i < cw; ++i)
                {
                    const int x = cx * cw + i;
                    // The border is part of the cell, so a cell only one or two pixels wide or
                    // high shows no source colour. Pixels on the view's outer edge are white
                    // whichever cell they belong to.
                    if (borderRow || i == 0 || i == cw - 1)
                        out[i] = edgeRow || x == 0 || x == width - 1 ? grey(255) : border;
                    else
                        out[i] = colour;
                }
            }
        }
    return 0;
}
