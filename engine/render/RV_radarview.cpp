// The radar compare view of the post-processing dock.
#include "engine/render/RV_radarview.h"

#include "engine/core/RV_errors.h"
#include "engine/core/RV_numeric.h"
#include "engine/core/RV_settings.h"

#include <algorithm>

namespace
{
constexpr uint32_t kOpaque = 0xFF000000u;

// Per channel (c1 >> 1) + (c2 >> 1) on the bytes with their lowest bit cleared.
inline uint32_t halfBlend(uint32_t c1, uint32_t c2)
{
    return kOpaque | (((c1 & 0xFEFEFEu) >> 1) + ((c2 & 0xFEFEFEu) >> 1));
}

inline uint32_t halved(uint32_t c)
{
    return kOpaque | ((c & 0xFEFEFEu) >> 1);
}

inline uint32_t argb(uint32_t r, uint32_t g, uint32_t b)
{
    return kOpaque | (r << 16) | (g << 8) | b;
}

inline uint32_t difference(uint16_t a, uint16_t b)
{
    const int d = (((int)b - (int)a) >> 8) + 128;
    return (uint32_t)std::clamp(d, 0, 255);
}

void blendCentreColumn(uint32_t* destination, int width, int height, int stride)
{
    const uint32_t line = RV_UI_GetLineColor(2);
    const int centre = width >> 1;
    for (int y = 0; y < height; ++y)
    {
        uint32_t& p = destination[(size_t)y * stride + centre];
        p = halfBlend(p, line);
    }
}
}  // namespace

int RV_UI_argb_clearRadarCompare(uint32_t* destination, int width, int height, int stride)
{
    if (!destination || width < 2 || height < 2 || stride < width)
        return RV_ERR_NOBUFFER;
    const uint32_t background = kOpaque | (RV_UI_GetBackgroundColor() & 0xFFFFFFu);
    for (int y = 0; y < height; ++y)
        std::fill(destination + (size_t)y * stride, destination + (size_t)y * stride + width, background);
    blendCentreColumn(destination, width, height, stride);
    return RV_OK;
}

int RV_UI_argb_paintRadarCompare(uint32_t* destination, int viewWidth, int viewHeight, int stride,
                                 int imageWidth, int imageHeight, const uint16_t* before, const uint16_t* after,
                                 int mode, int frame, float centreX, float centreY)
{
    if (!destination || viewWidth < 2 || viewHeight < 2 || stride < viewWidth)
        return RV_ERR_NOBUFFER;
    if ((mode == 0 || mode == 1) && (!before || !after))
        return RV_ERR_NOBUFFER;
    const int ox = std::min(imageWidth - viewWidth,
                            std::max(RV_truncToInt((float)imageWidth * centreX - (float)viewWidth * 0.5f), 0));
    const int oy = std::min(imageHeight - viewHeight,
                            std::max(RV_truncToInt((float)imageHeight * centreY - (float)viewHeight * 0.5f), 0));
    const int half = viewWidth >> 1;

    if (mode == 0 || mode == 1)
        for (int y = 0; y < viewHeight; ++y)
        {
            uint32_t* out = destination + (size_t)y * stride;
            const int sy = oy + y;
            if (sy < 0 || sy >= imageHeight)
            {
                std::fill(out, out + viewWidth, kOpaque);
                continue;
            }
            const size_t row = (size_t)sy * imageWidth;
            for (int x = 0; x < viewWidth; ++x)
            {
                const int sx = ox + x;
                if (sx < 0 || sx >= imageWidth)
                {
                    out[x] = kOpaque;
                    continue;
                }
                const uint16_t* a = before + (row + sx) * 3;
                if (x < half)
                    out[x] = argb(a[0] >> 8, a[1] >> 8, a[2] >> 8);
                else if (mode == 0)
                {
                    const uint16_t* b = after + (row + sx) * 3;
                    out[x] = argb(b[0] >> 8, b[1] >> 8, b[2] >> 8);
                }
                else
                {
                    const uint16_t* b = after + (row + sx) * 3;
                    out[x] = argb(difference(a[0], b[0]), difference(a[1], b[1]), difference(a[2], b[2]));
                }
            }
        }

    // The dimmed frame: the outer columns, then the outer rows (corners twice).
    for (int y = 0; y < viewHeight; ++y)
    {
        uint32_t* out = destination + (size_t)y * stride;
        out[0] = halved(out[0]);
        out[viewWidth - 1] = halved(out[viewWidth - 1]);
    }
    for (int y : {0, viewHeight - 1})
    {
        uint32_t* out = destination + (size_t)y * stride;
        for (int x = 0; x < viewWidth; ++x)
            out[x] = halved(out[x]);
    }
    blendCentreColumn(destination, viewWidth, viewHeight, stride);

    if (frame)
    {
        const uint32_t dash = kOpaque | (RV_UI_GetLineColor(3) & 0xFFFFFFu);
        for (int y = 0; y < viewHeight; ++y)
        {
            uint32_t* out = destination + (size_t)y * stride;
            const bool edgeRow = y < 3 || y >= viewHeight - 3;
            for (int x = 0; x < viewWidth; ++x)
                if ((edgeRow || x < 3 || x >= viewWidth - 3) && (x + y) % 8 < 4)
                    out[x] = dash;
        }
    }
    return RV_OK;
}
