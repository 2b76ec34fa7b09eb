// Diagnostic curve pictures.
#include "engine/render/RV_curvepictures.h"

#include "engine/core/RV_errors.h"
#include "engine/core/RV_math.h"

#include <algorithm>
#include <cmath>

int RV_UI_paintOptimizeLatitudeExponent(uint16_t* buffer, int width, int height, int stride, float exponent)
{
    if (!buffer)
        return RV_ERR_NOBUFFER;
    for (int x = 0; x < width; ++x)
    {
        const float t = (float)x / (float)width;
        // Limited to the column before the conversion: exponents of 0 or
        // less make the curve leave the picture (not a number: nothing).
        const float top = (1.0f - RV_pow(t, exponent)) * (float)height;
        const int first = top == top ? (int)RV_clamp(top, 0.0f, (float)height) : height;
        const uint16_t grey = (uint16_t)(int)(t * 65535.0f);
        for (int y = first; y < height; ++y)
        {
            uint16_t* p = buffer + ((size_t)y * stride + x) * 3;
            p[0] = p[1] = p[2] = grey;
        }
    }
    return RV_OK;
}

int RV_UI_paintSuperquadricKernel(uint16_t* buffer, int width, int height, int stride, float exponent)
{
    if (!buffer)
        return RV_ERR_NOBUFFER;
    const double h = (double)((float)height / 2.0f);
    const int c = width / 2;
    for (int y = 0; y < height; ++y)
    {
        const double d = std::fabs((double)y - h) / h;
        const double shape = std::pow(1.0 - std::pow(d, 2.0 / exponent), exponent / 2.0) * width / 2.0;
        // Not a number (exponent 0 or less) draws nothing; the span never
        // leaves the row.
        const int half = shape >= 0.0 ? (int)std::min(shape, (double)c + 1.0) : 0;
        const int x0 = std::max(0, c - half), x1 = std::min(width, c + half);
        uint16_t* row = buffer + (size_t)y * stride * 3;
        std::fill(row + (size_t)x0 * 3, row + (size_t)std::max(x0, x1) * 3, (uint16_t)65535);
    }
    return RV_OK;
}
