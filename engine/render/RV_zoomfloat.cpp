// Box-filtered zoom of float RGB pictures.
#include "engine/render/RV_zoomfloat.h"

#include "engine/core/RV_math.h"
#include "engine/core/RV_numeric.h"

#include <cmath>
#include <cstddef>

// Source and destination must not overlap, because each output pixel reads neighbouring source
// pixels that an earlier write could have replaced.
void RV_UI_zoomPreviewPictureInterpolateQuantize(const float* source, float* destination, float width,
                                                 float height, float stride, float sourceWidth,
                                                 float sourceHeight, float left, float top, float right,
                                                 float bottom)
{
    // The negated comparisons also turn away NaN sizes.
    if (!source || !destination || !(width > 0.0f) || !(height > 0.0f))
        return;
    const int w = RV_truncToInt(width), h = RV_truncToInt(height), pitch = RV_truncToInt(stride);
    const int sw = RV_truncToInt(sourceWidth), sh = RV_truncToInt(sourceHeight);
    if (w < 1 || h < 1 || pitch < 1 || sw < 1 || sh < 1)
        return;
    const float sx = (right - left) / width, sy = (bottom - top) / height;
    // A scale of 5 gives 2, hence 5 samples per axis; below 2 it gives 0 and a single sample.
    const int kx = RV_truncToInt(sx) / 2, ky = RV_truncToInt(sy) / 2;
    // Makes the offsets span -0.5..0.5 of a destination pixel. With scale 5, left 0 and x 3 the
    // samples sit at 12.5, 13.75, 15, 16.25 and 17.5. The fallback 1 avoids dividing by zero.
    const float ox = kx > 0 ? 1.0f / (float)kx : 1.0f, oy = ky > 0 ? 1.0f / (float)ky : 1.0f;
    const float samples = (float)((2 * kx + 1) * (2 * ky + 1));
    for (int y = 0; y < h; ++y)
    {
        float* out = destination + (size_t)y * pitch * 3;
        for (int x = 0; x < w; ++x, out += 3)
        {
            float sum[3] = {0.0f, 0.0f, 0.0f};
            for (int j = -ky; j <= ky; ++j)
            {
                const float py = ((float)j * oy * 0.5f + (float)y) * sy + top;
                // Floor rather than truncation keeps the weight in 0..1 left of or above the
                // source: -0.25 gives row -1 and weight 0.75.
                const float fy = std::floor(py);
                const float wy = py - fy;
                const int row = RV_truncToInt(fy);
                // Each row is clamped separately, so past an edge both become the same row and the
                // edge pixel repeats.
                const int y0 = RV_iclamp(row, 0, sh - 1), y1 = RV_iclamp(row + 1, 0, sh - 1);
                const float* r0 = source + (size_t)y0 * sw * 3;
                const float* r1 = source + (size_t)y1 * sw * 3;
                for (int i = -kx; i <= kx; ++i)
                {
                    const float px = ((float)i * ox * 0.5f + (float)x) * sx + left;
                    const float fx = std::floor(px);
                    const float wx = px - fx;
                    const int x0 = RV_iclamp(RV_truncToInt(fx), 0, sw - 1) * 3;
                    const int x1 = RV_iclamp(RV_truncToInt(fx) + 1, 0, sw - 1) * 3;
                    for (int c = 0; c < 3; ++c)
                    {
                        // Blends along x in both rows, then along y. At scale 1 with whole-number
                        // corners the weights are 0 and the source value comes through unchanged.
                        const float top0 = r0[x0 + c] + (r0[x1 + c] - r0[x0 + c]) * wx;
                        const float bottom0 = r1[x0 + c] + (r1[x1 + c] - r1[x0 + c]) * wx;
                        sum[c] += top0 + (bottom0 - top0) * wy;
                    }
                }
            }
            // All samples count equally, and the mean is stored without rounding or limiting, so
            // values above 1 survive.
            for (int c = 0; c < 3; ++c)
                out[c] = sum[c] / samples;
        }
    }
}
