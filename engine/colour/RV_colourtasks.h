// What the per-pixel colour operators share: the pixel loop of a row task,
// the RGB-to-HSV and HSV-to-RGB steps with the six hue bands, and the
// logarithmic power curve (log2(1 + x))^e that the intensity, light/shadow,
// chrominance and selective-colour operators tabulate.
//
// All of it is inline: the row tasks call it once per pixel.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/RV_operatorframe.h"

// ------------------------------------------------------------------ pixel loop

// Calls pixel(src, dst) for every pixel of the rows [ystart, yend) of the
// task: src points at the source pixel, dst at the target pixel (the same
// memory when the operator runs in place, so `pixel` reads all three source
// channels before it writes).
template <class V, class Pixel>
inline void RV_ColourRows(const TaskFuncParams& tp, Pixel&& pixel)
{
    const V& v = RV_OpValuesOf<V>(tp);
    const size_t stride = (size_t)v.width * 3;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const uint16_t* src = v.source + (size_t)y * stride;
        uint16_t* dst = v.target + (size_t)y * stride;
        for (size_t i = 0; i < stride; i += 3)
            pixel(src + i, dst + i);
    }
}

// The blend of a source value c and an effect value e by weight m, as
// c (1 - m) + e m: exactly c at m = 0 and exactly e at m = 1.
inline float RV_ColourMix(float c, float e, float m)
{
    return c * (1.0f - m) + e * m;
}

// x clamped to lo..hi; a value that is not a number becomes lo.
inline float RV_ColourClamp(float x, float lo, float hi)
{
    if (x > lo)
        return x < hi ? x : hi;
    return lo;
}

// ------------------------------------------------------------------ HSV

// RGB to HSV on three floats >= 0: H in degrees 0..360, S and V. A delta
// that is not above 0 becomes 0.001, so a grey (v, v, v) counts as red with
// S = 0.001 / v; black gives H = S = V = 0. Equal maxima resolve red first,
// then green.
inline void RV_ColourToHsv(float r, float g, float b, float* H, float* S, float* V)
{
    const float mx = r > g ? (r > b ? r : b) : (g > b ? g : b);
    const float mn = r < g ? (r < b ? r : b) : (g < b ? g : b);
    float delta = mx - mn;
    if (!(delta > 0.0f))
        delta = 0.001f;
    if (mx == 0.0f)
    {
        *H = *S = *V = 0.0f;
        return;
    }
    *V = mx;
    *S = delta / mx;
    float h;
    if (r == mx)
        h = (g - b) / delta;
    else if (g == mx)
        h = 2.0f + (b - r) / delta;
    else
        h = 4.0f + (r - g) / delta;
    float hue = 60.0f * h;
    if (hue < 0.0f)
        hue += 360.0f;
    *H = hue;
}

// HSV to RGB from H in degrees (0 <= H < 360), S and V. A hue outside that
// range (only a value that is not a number gets here) takes the red sextant.
inline void RV_ColourFromHsv(float H, float S, float V, float* r, float* g, float* b)
{
    const float x = H * 0.016666666f;
    int i = 0;
    if (x >= 0.0f && x < 6.0f)
        i = (int)x;
    const float f = x - (float)i;
    const float p = (1.0f - S) * V;
    const float q = (1.0f - S * f) * V;
    const float t = (1.0f - (1.0f - f) * S) * V;
    switch (i)
    {
    case 1: *r = q; *g = V; *b = p; break;
    case 2: *r = p; *g = V; *b = t; break;
    case 3: *r = p; *g = q; *b = V; break;
    case 4: *r = t; *g = p; *b = V; break;
    case 5: *r = V; *g = p; *b = q; break;
    default: *r = V; *g = t; *b = p; break;
    }
}

// The six hue bands red, yellow, green, cyan, blue, violet (0..5), each 60
// degrees wide around its centre 0, 60, .., 300; a band's lower edge belongs
// to it, its upper edge to the next band. Returns the band of hue H (degrees)
// and its distance d from the band's centre (0..30).
enum RV_HueBand
{
    RV_HUE_RED, RV_HUE_YELLOW, RV_HUE_GREEN, RV_HUE_CYAN, RV_HUE_BLUE, RV_HUE_VIOLET
};

inline int RV_ColourHueBand(float H, float* distance)
{
    if (H >= 330.0f)
    {
        *distance = 360.0f - H;
        return RV_HUE_RED;
    }
    if (H < 30.0f)
    {
        *distance = H > 0.0f ? H : 0.0f;
        return RV_HUE_RED;
    }
    int band = RV_HUE_VIOLET;
    if (H < 90.0f)
        band = RV_HUE_YELLOW;
    else if (H < 150.0f)
        band = RV_HUE_GREEN;
    else if (H < 210.0f)
        band = RV_HUE_CYAN;
    else if (H < 270.0f)
        band = RV_HUE_BLUE;
    const float d = 60.0f * (float)band - H;
    *distance = d < 0.0f ? -d : d;
    return band;
}

// ------------------------------------------------------------------ log power curve

// Entries [start, end) of `table`: powf(logf(i / 65535 + 1), e) * scale, that
// is (log2(1 + x))^e when scale = 1 / (ln 2)^e: 0 at entry 0, 1 at 65535.
void RV_ColourLogCurve(float* table, int start, int end, float exponent, float scale);

// 1 / (ln 2)^e with the power taken in double precision and converted to
// single precision before the division.
float RV_ColourLogCurveScale(float exponent);

// The curve sum factor of the intensity family: with t the curve table and
// the channel indices ir, ig, ib, T = t[ir] + t[ig] + t[ib] and k = sum / T
// (1 when T is not above 0); the curved channels are min(1, k t[i]).
inline float RV_ColourCurveFactor(float sum, float T)
{
    return T > 0.0f ? sum / T : 1.0f;
}
