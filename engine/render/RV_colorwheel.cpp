// The colour wheel: the mapping of the unit square to colours that the
// position picker, the options window and the engine's start-up picture share.
#include "engine/render/RV_colorwheel.h"

#include <cmath>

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
        r = g = b = 1.0f;
    }
    else
    {
        h = std::atan2(Y, X) * (180.0f / 3.14159265358979f) + 90.0f;
        if (h < 0.0f)
            h += 360.0f;
        if (h >= 360.0f)
            h -= 360.0f;
        const float s = d;
        const float v = 1.0f - d;
        const float sector = h / 60.0f;
        const int i = (int)std::floor(sector);
        const float f = sector - (float)i;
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
