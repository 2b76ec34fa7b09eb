// Row samplers of the alignment searches: the vertical weight and the two
// source rows are fixed for the whole row, x advances by dx per pixel.
#include "engine/core/RV_samplers.h"

namespace
{
// Both entry points share this loop. output must not overlap the two source rows, because later
// pixels read them again.
template <bool Clip>
void alignRow(int width, int height, const uint16_t* source, uint16_t* output, float x0, float dx, float y)
{
    // floor, unlike a plain cast, keeps fy non-negative: y = -0.25 gives iy = -1, fy = 0.75 and
    // table index 49151.
    const int iy = static_cast<int>(std::floor(y));
    const float fy = y - static_cast<float>(iy);
    const int wy = static_cast<int>(RV_izoomtable[static_cast<int>(fy * 65535.f)]);
    const uint16_t* row0 = source + static_cast<size_t>(rv_sampler::clampIndex(iy, height)) * width * 3;
    const uint16_t* row1 = source + static_cast<size_t>(rv_sampler::clampIndex(iy + 1, height)) * width * 3;

    float x = x0;
    // x advances in the loop header, so pixels skipped by continue still move it on.
    for (int i = 0; i < width; ++i, x += dx)
    {
        const int ix = static_cast<int>(std::floor(x));
        // Only columns are clipped; a y outside the image reads the edge row. ix = width - 1
        // passes, its right neighbour clamping to itself.
        if (Clip && (ix < 0 || ix >= width))
            continue;
        const float fx = x - static_cast<float>(ix);
        const int wx = static_cast<int>(RV_izoomtable[static_cast<int>(fx * 65535.f)]);
        const size_t c0 = static_cast<size_t>(rv_sampler::clampIndex(ix, width)) * 3;
        const size_t c1 = static_cast<size_t>(rv_sampler::clampIndex(ix + 1, width)) * 3;
        uint16_t* out = output + static_cast<size_t>(i) * 3;
        for (int c = 0; c < 3; ++c)
        {
            // With weights in 0..16384 the sum peaks at 65535 * 16384, which fits a 32-bit int.
            const int v0 = (row1[c0 + c] * wy + row0[c0 + c] * (16384 - wy)) >> 14;
            const int v1 = (row1[c1 + c] * wy + row0[c1 + c] * (16384 - wy)) >> 14;
            // v0 = 1000, v1 = 2000, wx = 4096 give 1250.
            out[c] = static_cast<uint16_t>((v1 * wx + v0 * (16384 - wx)) >> 14);
        }
    }
}
}  // namespace

void RV_line2D16intAlignToUShort(int width, int height, const uint16_t* source, uint16_t* output, float x0,
                                 float dx, float y)
{
    alignRow<false>(width, height, source, output, x0, dx, y);
}

void RV_lineclip2D16intAlignToUShort(int width, int height, const uint16_t* source, uint16_t* output,
                                     float x0, float dx, float y)
{
    // Skipped pixels keep their old values, so the caller fills output beforehand if it reads
    // them.
    alignRow<true>(width, height, source, output, x0, dx, y);
}
