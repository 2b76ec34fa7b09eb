// The colour wheel: the mapping of the unit square to colours that the
// position picker, the options window and the engine's start-up picture share.
#include "engine/render/RV_colorwheel.h"

#include <cmath>

// The unit square is stretched to -1..1 on both axes, so d is 1 on the rim of the disc. For
// example (0.75, 0.5) gives X = 0.5, Y = 0, d = 0.5 and hue 90, hence sector 1 with f = 0.5 and
// the colour (0.375, 0.5, 0.25).
float RV_UI_PostoRGB(float* red, float* green, float* blue, float x, float y)
{
    const float X = 2.0f * (x - 0.5f);
    const float Y = 2.0f * (y - 0.5f);
    const float d = std::sqrt(X * X + Y * Y);
    float r, g, b, h = 0.0f;
    if (1.0f - d < 0.0f)
    {
        r = g = b = 0.0f;
    }
    else if (d == 0.0f)
    {
        // The general formula would give white here too, but with hue 90 from atan2(0, 0); this
        // branch keeps the hue at 0.
        r = g = b = 1.0f;
    }
    else
    {
        h = std::atan2(Y, X) * (180.0f / 3.14159265358979f) + 90.0f;
        if (h < 0.0f)
            h += 360.0f;
        // A tiny negative angle plus 360 can round to exactly 360, which has to wrap to 0 to stay
        // in sector 0.
        if (h >= 360.0f)
            h -= 360.0f;
        const float s = d;
        const float v = 1.0f - d;
        const float sector = h / 60.0f;
        const int i = (int)std::floor(sector);
        const float f = sector - (float)i;
        // Within a sector p is the lowest channel, q the one falling with f and t the one rising
        // with f.
        const float p = v * (1.0f - s);
        const float q = v * (1.0f - s * f);
        const float t = v * (1.0f - s * (1.0f - f));
        switch (i)
        {
        case 0: r = v, g = t, b = p; break;
        case 1: r = q, g = v, b = p; break;
        case 2: r = p, g = v, b = t; break;
        case 3: r = p, g = q, b = v; break;
        case 4: r = t, g = p, b = v; break;
        default: r = v, g = p, b = q; break;
        }
    }
    if (red)
        *red = r;
    if (green)
        *green = g;
    if (blue)
        *blue = b;
    return h;
}

namespace
{
inline float colourError(float x, float y, float red, float green, float blue)
{
    float r, g, b;
    RV_UI_PostoRGB(&r, &g, &b, x, y);
    return (r - red) * (r - red) + (g - green) * (g - green) + (b - blue) * (b - blue);
}

// Keeps the fine search on the 256 x 256 grid when the coarse winner lies near an edge.
inline int clampIndex(int i)
{
    return i < 0 ? 0 : (i > 255 ? 255 : i);
}
}  // namespace

void RV_UI_RGBtoPos(float* x, float* y, float red, float green, float blue)
{
    // Larger than any error between colours in 0..1, which is at most 3, so the first candidate
    // replaces it.
    float best = 1e8f;
    float bx = 0.5f, by = 0.5f;
    for (int j = 0; j < 256; j += 4)
        for (int i = 0; i < 256; i += 4)
        {
            const float e = colourError((float)i / 256.0f, (float)j / 256.0f, red, green, blue);
            if (e < best)
            {
                best = e;
                bx = (float)i / 256.0f;
                by = (float)j / 256.0f;
            }
        }
    // Multiples of 1/256 are exact in float, so the grid index comes back unchanged. The window
    // stays centred on the coarse winner even while bx and by move.
    const int ci = (int)(256.0f * bx), cj = (int)(256.0f * by);
    for (int j = clampIndex(cj - 4); j <= clampIndex(cj + 4); ++j)
        for (int i = clampIndex(ci - 4); i <= clampIndex(ci + 4); ++i)
        {
            const float e = colourError((float)i / 256.0f, (float)j / 256.0f, red, green, blue);
            if (e < best)
            {
                best = e;
                bx = (float)i / 256.0f;
                by = (float)j / 256.0f;
            }
        }
    if (x)
        *x = bx;
    if (y)
        *y = by;
}

int RV_UI_argb_paintColorCircle(uint32_t* buffer, int width, int height, int pitch)
{
    // A pitch below the width is refused as well, since rows would overlap.
    if (!buffer || width < 2 || height < 2 || pitch < width)
        return -2;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            float r, g, b;
            RV_UI_PostoRGB(&r, &g, &b, (float)x / (float)width, (float)y / (float)height);
            buffer[(size_t)y * pitch + x] = 0xFF000000u | (uint32_t)(int)(255.0f * r) << 16 |
                                            (uint32_t)(int)(255.0f * g) << 8 | (uint32_t)(int)(255.0f * b);
        }
    return 0;
}

int RV_UI_argb_paintColorCircleGreyscale(uint32_t* buffer, int width, int height, int pitch, float redWeight,
                                         float greenWeight, float blueWeight)
{
    if (!buffer || width < 2 || height < 2 || pitch < width)
        return -2;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            float r, g, b;
            RV_UI_PostoRGB(&r, &g, &b, (float)x / (float)width, (float)y / (float)height);
            int v = (int)((redWeight * r + greenWeight * g + blueWeight * b) * 255.0f);
            // The weights are free, so the sum may leave 0..255 and would spill into other
            // channels when multiplied by 0x010101.
            v = v < 0 ? 0 : (v > 255 ? 255 : v);
            buffer[(size_t)y * pitch + x] = 0xFF000000u | (uint32_t)v * 0x010101u;
        }
    return 0;
}
