// Curve and colour pictures of the settings windows.
#include "engine/render/RV_optionpictures.h"

#include "engine/core/RV_math.h"
#include "engine/core/RV_settings.h"
#include "engine/fusion/RV_fusion.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr uint32_t kOpaque = 0xFF000000u;
constexpr uint32_t kOptionBackground = kOpaque | 0x2E2E2Eu;  // rgb(46, 46, 46)
constexpr uint32_t kWhite = 0xFFFFFFFFu;

// The seven style knots: red, yellow, green, cyan, blue, magenta, red (0..256 scale).
constexpr float kStyleKnots[7][3] = {{100, 54, 54},  {100, 100, 54}, {54, 100, 54}, {54, 100, 100},
                                     {54, 54, 100},  {100, 54, 100}, {100, 54, 54}};

inline uint32_t grey(int g)
{
    return kOpaque | ((uint32_t)g << 16) | ((uint32_t)g << 8) | (uint32_t)g;
}

inline uint32_t rgbWord(int r, int g, int b)
{
    return kOpaque | ((uint32_t)r << 16) | ((uint32_t)g << 8) | (uint32_t)b;
}

// trunc(255 * v) for v in 0..1; anything else (also not a number) is held to 0..255.
inline int byteOf(float v)
{
    const float s = 255.0f * v;
    if (!(s > 0.0f))
        return 0;
    return s >= 255.0f ? 255 : (int)s;
}

// trunc(v) held to lo..hi; a value that is not a number gives `nan`.
inline int heldInt(float v, int lo, int hi, int nan)
{
    // NaN goes first because it fails both bounds tests and would reach the cast. The bounds come
    // before the cast since converting an out-of-range float is undefined.
    if (v != v)
        return nan;
    if (v <= (float)lo)
        return lo;
    if (v >= (float)hi)
        return hi;
    return (int)v;
}

void fill(uint32_t* buffer, int width, int height, int pitch, uint32_t word)
{
    for (int y = 0; y < height; ++y)
        std::fill(buffer + (size_t)y * pitch, buffer + (size_t)y * pitch + width, word);
}

// The three channels of the style field at relative column x and row v, before the factor 255.
void styleColour(float x, float v, int bright, float out[3])
{
    // x = 0.25 gives t = 1.5, so k = 1 and f = 0.5: half way from yellow to green, (77, 100, 54) /
    // 256. Holding k to 5 keeps knot k + 1 inside the table.
    const float t = x * 6.0f;
    const int k = std::min(5, std::max(0, (int)t));
    const float f = t - (float)k;
    for (int c = 0; c < 3; ++c)
    {
        // Rows fade from the knot colours at v = 0 towards grey 0.4: a channel of 0.301 becomes
        // 0.35 at v = 0.5.
        float ch = ((kStyleKnots[k][c] * (1.0f - f) + kStyleKnots[k + 1][c] * f) / 256.0f) *
                       (1.0f - v) +
                   0.4f * v;
        // The largest result is 0.4 x 1.9 = 0.76, so the painter can convert to bytes without
        // clamping.
        if (bright)
            ch *= 1.9f;
        out[c] = ch;
    }
}
}  // namespace

// Paints the style field with a square marker at a relative position and returns the field's
// colour under it as 0xRRGGBB. The start value comes back when there is no buffer, no row, or the
// marker's pixel lies outside the picture.
unsigned int RV_UI_paintStyleColorSelect(uint32_t* buffer, int width, int height, int pitch,
                                         int bright, float markerX, float markerY)
{
    unsigned int result = 0x5F5F5Fu;
    if (!buffer || height < 1)
        return result;
    // 0.5 of width 200 is column 100. The limits keep the differences below from overflowing, and
    // NaN lands far off the picture.
    const int mx = heldInt(markerX * (float)width, -1000000, 1000000, -1000000);
    const int my = heldInt(markerY * (float)height, -1000000, 1000000, -1000000);
    for (int r = 0; r < height; ++r)
    {
        const float v = (float)r / (float)height;
        uint32_t* row = buffer + (size_t)r * pitch;
        for (int c = 0; c < width; ++c)
        {
            float ch[3];
            styleColour((float)c / (float)width, v, bright, ch);
            const uint32_t colour = ((uint32_t)(int)(255.0f * ch[0]) << 16) |
                                    ((uint32_t)(int)(255.0f * ch[1]) << 8) |
                                    (uint32_t)(int)(255.0f * ch[2]);
            // Taken from the computed colour, as the marker's own greys replace this pixel below.
            if (c == mx && r == my)
                result = colour;
            const int ax = std::abs(c - mx), ay = std::abs(r - my);
            if (ax <= 3 && ay <= 3)
                row[c] = (ax <= 2 && ay <= 2) ? rgbWord(229, 229, 229) : rgbWord(25, 25, 25);
            else
                row[c] = kOpaque | colour;
        }
    }
    return result;
}

// Searches the field that styleColour describes for the position whose colour is nearest by summed
// channel difference. bright must be the value used for painting. Without rows or columns the
// result is the centre.
void RV_UI_getStyleColorSelectPos(int width, int height, unsigned int colour, int bright,
                                  float* x, float* y)
{
    if (!x || !y)
        return;
    float bestX = 0.5f, bestY = 0.5f;
    if (height >= 1)
    {
        const float want[3] = {(float)((colour >> 16) & 0xFF) / 256.0f,
                               (float)((colour >> 8) & 0xFF) / 256.0f,
                               (float)(colour & 0xFF) / 256.0f};
        // Each channel differs by less than 1, so the first pixel always beats this start value.
        float best = 100.0f;
        for (int r = 0; r < height; ++r)
        {
            const float fy = (float)r / (float)height;
            for (int c = 0; c < width; ++c)
            {
                const float fx = (float)c / (float)width;
                float ch[3];
                styleColour(fx, fy, bright, ch);
                const float error = std::fabs(ch[0] - want[0]) + std::fabs(ch[1] - want[1]) +
                                    std::fabs(ch[2] - want[2]);
                // Strict, so of equal matches the topmost, then leftmost, wins.
                if (error < best)
                {
                    best = error;
                    bestX = fx;
                    bestY = fy;
                }
            }
        }
    }
    *x = bestX;
    *y = bestY;
}

// Fills the area under RV_pow(t, exponent), with t running from 0 to just under 1 across the
// width.
int RV_UI_argb_paintOptimizeLatitudeExponent(uint32_t* buffer, int width, int height, int pitch,
                                             float exponent)
{
    if (!buffer)
        return -2;
    fill(buffer, width, height, pitch, kOptionBackground);
    for (int c = 0; c < width; ++c)
    {
        const float t = (float)c / (float)width;
        const float v = RV_pow(t, exponent);
        // v = 0.25 in height 100 starts the column at row 75. NaN gives height, an empty column.
        const int top = heldInt((1.0f - v) * (float)height, 0, height, height);
        const uint32_t word = grey((int)(t * 255.0f));
        for (int r = top; r < height; ++r)
            buffer[(size_t)r * pitch + c] = word;
    }
    return 0;
}

int RV_UI_argb_paintSuperquadricKernel(uint32_t* buffer, int width, int height, int pitch,
                                       float exponent)
{
    if (!buffer)
        return -2;
    fill(buffer, width, height, pitch, kOptionBackground);
    const int cx = width / 2;
    const double e = exponent;
    for (int r = 0; r < height; ++r)
    {
        // u is the distance from the middle, 1 at row 0. Exponent 1 gives an ellipse, 2 a diamond:
        // with width 200 and height 100, row 25 then has u = 0.5 and shape 50, filling columns 50
        // to 149.
        const double u = std::fabs((double)r - 0.5 * height) / (0.5 * height);
        const double shape = std::pow(1.0 - std::pow(u, 2.0 / e), e / 2.0) * 0.5 * width;
        // Exponents outside the slider's range can make the shape not a number.
        const int half = shape > 0.0 ? (int)std::min(shape, (double)width) : 0;
        uint32_t* row = buffer + (size_t)r * pitch;
        for (int x = std::max(0, cx - half); x < std::min(width, cx + half); ++x)
            row[x] = kWhite;
    }
    if (width >= 1)
        for (int r = 0; r < height; ++r)
            buffer[(size_t)r * pitch + (width >> 1)] = kWhite;
    if (height >= 1)
        for (int x = 0; x <= width - 2; ++x)
            buffer[(size_t)(height >> 1) * pitch + x] = kWhite;
    return 0;
}

int RV_UI_argb_paintHDRsigmoidCurve(uint32_t* buffer, int width, int height, int pitch,
                                    float contrast)
{
    if (!buffer)
        return -2;
    float a, b, lo, hi;
    RV_calcHDRSigmoidCoefficients(&a, &b, &lo, &hi, contrast);
    fill(buffer, width, height, pitch, kOpaque | (RV_UI_GetBackgroundColor() & 0xFFFFFFu));
    // Needed before the grid, which would otherwise write to row or column -1.
    if (width < 1 || height < 1)
        return 0;
    const uint32_t gridWord = grey(128);
    for (int i = 0; i <= 4; ++i)
    {
        // Height 101 gives rows 100, 75, 50, 25 and 0.
        const int y = (int)((float)(height - 1) - (float)i * (float)(height - 1) * 0.25f);
        for (int x = 0; x < width; x += 2)
            buffer[(size_t)y * pitch + x] = gridWord;
    }
    for (int i = 0; i <= 4; ++i)
    {
        const int x = (int)((float)i * (float)(width - 1) * 0.25f);
        for (int y = 0; y < height; y += 2)
            buffer[(size_t)y * pitch + x] = gridWord;
    }
    for (int c = 0; c < width; ++c)
    {
        // c is spread over -5 to 5 and put through a logistic function. lo maps to an empty column
        // and hi to a full one: s half way between them in height 100 gives top = 50.
        const float s =
            1.0f / (b * std::exp(-a * (10.0f * (float)c / (float)(width - 1) - 5.0f)) + 1.0f);
        // A one-column picture has no x range (0 / 0): that column stays empty.
        const int top = height - heldInt((s - lo) / (hi - lo) * (float)height, 0, height, 0);
        if (top >= height)
            continue;
        const uint32_t word = grey((int)((float)c / (float)width * 255.0f));
        for (int r = top; r < height; ++r)
            buffer[(size_t)r * pitch + c] = word;
    }
    return 0;
}

// Returns the temperature at the marker without limiting it, even when there is no row to paint:
// 2000 to 10000 with marker 0.25 gives 4000.
float RV_UI_paintColorTemperatur(uint32_t* buffer, int width, int height, int pitch,
                                 float lowKelvin, float highKelvin, float marker)
{
    if (!buffer)
        return -2.0f;
    const float result = lowKelvin + (highKelvin - lowKelvin) * marker;
    if (height < 1)
        return result;
    const int none = -1000;  // no marker: every flank lies off the strip
    int mx = none;
    // Negative values and NaN fail the test and leave no marker. A marker of 1 would give column
    // width, so it is held to the last one.
    if (marker >= 0.0f)
        mx = std::min(width - 1, heldInt((float)width * marker, 0, width, 0));
    for (int c = 0; c < width; ++c)
    {
        const float t = lowKelvin + ((float)c / (float)width) * (highKelvin - lowKelvin);
        float rgb[3];
        RV_UI_GetRGBFromTemperatur(&rgb[0], &rgb[1], &rgb[2], t);
        // The marker column is inverted and its flanks are pulled half way to 0.7 on the left and
        // 0.3 on the right: a value of 1 becomes 0, 0.85 and 0.65. The flanks still show where
        // inverting 0.5 changes nothing.
        for (float& v : rgb)
        {
            if (c == mx)
                v = 1.0f - v;
            else if (c == mx - 2 || c == mx - 1)
                v = (v + 0.7f) * 0.5f;
            else if (c == mx + 1 || c == mx + 2)
                v = (v + 0.3f) * 0.5f;
        }
        const uint32_t word = rgbWord(byteOf(rgb[0]), byteOf(rgb[1]), byteOf(rgb[2]));
        for (int r = 0; r < height; ++r)
            buffer[(size_t)r * pitch + c] = word;
    }
    return result;
}
