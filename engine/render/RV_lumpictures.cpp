/*
 * Each pixel's position becomes a fraction of the width and height, RV_UI_PostoRGB turns that into
 * float r, g and b, and channel() cuts them to the bytes of an opaque word. The grey version
 * samples the same positions, so both pictures match pixel for pixel. It packs one weighted sum
 * three times.
 */
#include "engine/render/RV_lumpictures.h"

#include <cstddef>

#include "engine/core/RV_errors.h"
#include "engine/render/RV_colorwheel.h"

namespace
{
inline uint32_t channel(float v)
{
    // Clamped after truncation: 1.2 gives 306, held to 255.
    const int c = (int)(v * 255.0f);
    return (uint32_t)(c < 0 ? 0 : (c > 255 ? 255 : c));
}
}  // namespace

int RV_UI_argb_paintColorCircle(uint32_t* buffer, int width, int height, int pitch)
{
    if (!buffer)
        return RV_ERR_NOBUFFER;
    for (int y = 0; y < height; ++y)
    {
        uint32_t* row = buffer + (std::size_t)y * pitch;
        for (int x = 0; x < width; ++x)
        {
            float r = 0.0f, g = 0.0f, b = 0.0f;
            RV_UI_PostoRGB(&r, &g, &b, (float)x / width, (float)y / height);
            row[x] = 0xff000000u | (channel(r) << 16) | (channel(g) << 8) | channel(b);
        }
    }
    return RV_OK;
}

int RV_UI_argb_paintColorCircleGreyscale(uint32_t* buffer, int width, int height, int pitch,
                                         float wr, float wg, float wb)
{
    if (!buffer)
        return RV_ERR_NOBUFFER;
    for (int y = 0; y < height; ++y)
    {
        uint32_t* row = buffer + (std::size_t)y * pitch;
        for (int x = 0; x < width; ++x)
        {
            float r = 0.0f, g = 0.0f, b = 0.0f;
            RV_UI_PostoRGB(&r, &g, &b, (float)x / width, (float)y / height);
            // The weights are not normalised; sums above 1 end at 255.
            const uint32_t v = channel(wr * r + wg * g + wb * b);
            row[x] = 0xff000000u | (v << 16) | (v << 8) | v;
        }
    }
    return RV_OK;
}
