// Clone stencils: soft-edged disc copies from a source to a destination point.
#include "engine/render/RV_stencilcopy.h"

#include "engine/core/RV_errors.h"
#include "engine/core/RV_numeric.h"

#include <algorithm>

namespace
{
// The largest radius (a fraction of the smaller side) and picture side one
// stencil takes: larger discs are no stencils, and their offsets would
// outgrow the loops' integers.
constexpr float kMaxStencilRadius = 1.0f;
constexpr int kMaxStencilSide = 1 << 20;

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
    // A disc wider than the picture's smaller side is no stencil, and its
    // square of offsets would outgrow the loops' integers.
    if (!(radius >= 0.0f && radius <= kMaxStencilRadius) || width > (unsigned int)kMaxStencilSide ||
        height > (unsigned int)kMaxStencilSide)
        return RV_ERR_WRONG_SIZE;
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
    // Only the offsets that land inside the picture at both centres.
    const auto from = [ri](int64_t a, int64_t b) {
        return (int)std::min<int64_t>(std::max<int64_t>({-(int64_t)ri, -a, -b}), (int64_t)ri + 1);
    };
    const auto to = [ri](int64_t side, int64_t a, int64_t b) {
        return (int)std::max<int64_t>(std::min<int64_t>({(int64_t)ri, side - 1 - a, side - 1 - b}), -(int64_t)ri - 1);
    };
    const int dyFrom = from(dcy, scy), dyTo = to(h, dcy, scy);
    const int dxFrom = from(dcx, scx), dxTo = to(w, dcx, scx);
    for (int dy = dyFrom; dy <= dyTo; ++dy)
    {
        const int drow = dcy + dy, srow = scy + dy;
        uint16_t* out = destination + (size_t)drow * (size_t)w * 3;
        const uint16_t* in = source + (size_t)srow * (size_t)w * 3;
        for (int dx = dxFrom; dx <= dxTo; ++dx)
        {
            const int dcol = dcx + dx, scol = scx + dx;
            const float d2 = (float)((int64_t)dx * dx + (int64_t)dy * dy);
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
