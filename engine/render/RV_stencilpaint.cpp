// The clone-stencil overlay.
#include "engine/render/RV_stencilpaint.h"

#include "engine/core/RV_numeric.h"
#include "engine/render/RV_lines.h"

#include <algorithm>
#include <cmath>

// Walks the circumference in n angular steps and paints one pixel per step. The radius is a
// fraction of half the smaller side, so 1 gives a circle that just spans that side.
void RV_paintCircle(int period, int width, int height, uint16_t* buffer, int red, int green, int blue,
                    float centreX, float centreY, float radius)
{
    if (!buffer || width < 1 || height < 1)
        return;
    const float m = (float)std::min(width, height);
    const float R = m * 0.5f * radius;
    // About one step per pixel of circumference, so a solid outline has no gaps: m = 1000 and
    // radius 0.2 give R = 100 and n = 629. The added 1 leaves a single dot for radius 0.
    const int n = RV_truncToInt(6.2831855f * radius * m * 0.5f + 1.0f);
    // Keeps the modulo below from dividing by zero.
    const int p = std::max(1, period);
    const int r16 = red * 256, g16 = green * 256, b16 = blue * 256;
    for (int i = 0; i < n; ++i)
    {
        // Period 9 paints steps 0 to 4 and skips 5 to 8, giving dashes; period 1 skips nothing.
        if (i % p > p / 2)
            continue;
        const float a = (float)i / (float)n * 6.2831855f;
        const int x = RV_truncToInt(std::sin(a) * R + (float)width * centreX);
        const int y = RV_truncToInt(std::cos(a) * R + (float)height * centreY);
        RV_paintPixel(x, y, width, height, width, buffer, r16, g16, b16);
    }
}

namespace
{
// NaN fails both comparisons and so counts as outside.
inline bool unit(float v)
{
    return v >= 0.0f && v <= 1.0f;
}

// A red line between two points given as fractions.
void redLine(uint16_t* buffer, int width, int height, float x0, float y0, float x1, float y1)
{
    RV_lineToBuffer(buffer, width, height, 65535, 0, 0, x0 * (float)width, y0 * (float)height, x1 * (float)width,
                    y1 * (float)height);
}
}  // namespace

void RV_UI_StencilPaint2BufferAll(int count, const float* sourceX, const float* sourceY, const float* radius,
                                  const float* destinationX, const float* destinationY, int width, int height,
                                  uint16_t* buffer)
{
    if (!sourceX || !sourceY || !radius || !destinationX || !destinationY || !buffer || width < 1 || height < 1)
        return;
    const float m = (float)std::min(width, height);
    // Converts fractional offsets to units of the smaller side, so lengths compare equally in both
    // directions.
    const float fx = (float)width / m, fy = (float)height / m;
    const float px = 1.0f / (float)width, py = 1.0f / (float)height;  // one pixel
    const float head = 0.6108653f;                                   // 35 degrees
    for (int i = 0; i < count; ++i)
    {
        const float sx = sourceX[i], sy = sourceY[i], tx = destinationX[i], ty = destinationY[i];
        const float r = radius[i];
        if (unit(sx) && unit(sy) && unit(tx) && unit(ty))
        {
            const float dx = tx - sx, dy = ty - sy;
            const float L = std::sqrt(dx * fx * dx * fx + dy * fy * dy * fy);
            // Source and destination on the same point have no direction:
            // no arrow then.
            if (L > 0.0f)
            {
                // Moves both line ends from the centres to the circles' rims. At 2000 x 1000 with
                // dx = 0.4, dy = 0 and r = 0.2, L is 0.8 and ux 0.05, which is 100 pixels, the
                // radius RV_paintCircle draws.
                const float ux = dx * r * 0.5f / L, uy = dy * r * 0.5f / L;
                const float x0 = sx + ux, y0 = sy + uy, x1 = tx - ux, y1 = ty - uy;
                redLine(buffer, width, height, x0, y0, x1, y1);
                const float ex = x1 - x0, ey = y1 - y0;
                if (std::sqrt(ex * fx * ex * fx + ey * fy * ey * fy) > 0.01f)
                {
                    const float a = std::atan2(dy, dx);
                    // The tip is at the source end: both strokes start there and open towards the
                    // destination.
                    redLine(buffer, width, height, x0, y0, x0 + 0.01f * std::cos(a + head),
                            y0 + 0.01f * std::sin(a + head));
                    redLine(buffer, width, height, x0, y0, x0 + 0.01f * std::cos(a - head),
                            y0 + 0.01f * std::sin(a - head));
                }
            }
            // The black circle, one pixel right and down, must come first so that the coloured one
            // stays on top as its shadowed outline.
            RV_paintCircle(9, width, height, buffer, 0, 0, 0, tx + px, ty + py, r);
            RV_paintCircle(9, width, height, buffer, 0, 255, 0, tx, ty, r);
        }
        // Outside the range test, so a stencil without a valid destination still shows its source
        // circle.
        RV_paintCircle(1, width, height, buffer, 0, 0, 0, sx + px, sy + py, r);
        RV_paintCircle(1, width, height, buffer, 255, 255, 255, sx, sy, r);
    }
}
