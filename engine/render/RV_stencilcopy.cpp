// Clone stencils: soft-edged disc copies from a source to a destination point.
#include "engine/render/RV_stencilcopy.h"

#include "engine/core/RV_errors.h"
#include "engine/core/RV_numeric.h"

#include <algorithm>

namespace
{
bool inUnit(float v)
{
    return v >= 0.0f && v <= 1.0f;
}
}  // namespace

int RV_UI_StencilCopy(unsigned int width, unsigned int height, uint16_t* destination, const uint16_t* source,
                      float destinationX, float destinationY, float radius, float sourceX, float sourceY)
{
    if (!destination || !source)
        return RV_ERR_NOBUFFER;
    const int w = (int)width, h = (int)height;
    const float r = (float)std::min(width, height) * radius;
    const int ri = RV_truncToInt(r);
    const int dcx = RV_truncToInt(destinationX * (float)width), dcy = RV_truncToInt(destinationY * (float)height);
    const int scx = RV_truncToInt(sourceX * (float)width), scy = RV_truncToInt(sourceY * (float)height);
    float q = 999999.9f, r2 = 0.000001f;
    if (r > 0.0f)
    {
        q = (1.0f / r) * (1.0f / r);
        r2 = r * r;
    }
    for (int dy = -ri; dy <= ri; ++dy)
    {
        const int drow = dcy + dy, srow = scy + dy;
        if (drow < 0 || drow >= h || srow < 0 || srow >= h)
            continue;
        uint16_t* out = destination + (size_t)drow * (size_t)w * 3;
        const uint16_t* in = source + (size_t)srow * (size_t)w * 3;
        for (int dx = -ri; dx <= ri; ++dx)
        {
            const int dcol = dcx + dx, scol = scx + dx;
            if (dcol < 0 || dcol >= w || scol < 0 || scol >= w)
                continue;
            const float d2 = (float)(dx * dx + dy * dy);
            if (!(d2 < r2))
                continue;
            const float t = d2 * q;
            const int k = RV_truncToInt((1.0f - t * t * t) * 4096.0f);
            uint16_t* o = out + (size_t)dcol * 3;
            const uint16_t* s = in + (size_t)scol * 3;
            for (int c = 0; c < 3; ++c)
                o[c] = (uint16_t)(((int64_t)o[c] * (4096 - k) + (int64_t)s[c] * k) >> 12);
        }
    }
    return RV_OK;
}

void RV_UI_StencilCopyAll(int count, const float* destinationX, const float* destinationY, const float* radius,
                          const float* sourceX, const float* sourceY, unsigned int width, unsigned int height,
                          uint16_t* destination, const uint16_t* source)
{
    if (!destinationX || !destinationY || !radius || !sourceX || !sourceY || count < 1)
        return;
    for (int i = 0; i < count; ++i)
    {
        if (!inUnit(destinationX[i]) || !inUnit(destinationY[i]) || !inUnit(sourceX[i]) || !inUnit(sourceY[i]))
            continue;
        RV_UI_StencilCopy(width, height, destination, source, destinationX[i], destinationY[i], radius[i],
                          sourceX[i], sourceY[i]);
    }
}
