#include "tests/support/displacement.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace hdrtest
{
float pixelLuma(const Image& img, int x, int y)
{
    return 0.299f * img.at(x, y, 0) + 0.587f * img.at(x, y, 1) + 0.114f * img.at(x, y, 2);
}

// The displacement of `moved` against `original` in the block of size 2b
// centred at (cx, cy) of `moved`, where moved(x, y) shows original(x + ox,
// y + oy) when nothing moved: the offset of the best normalised correlation
// within +-range, refined to a fraction of a pixel. False when the block is
// flat or no offset correlates well.
bool blockDisplacement(const Image& moved, const Image& original, int cx, int cy, int ox, int oy,
                       int b, int range, float& dx, float& dy)
{
    const int n = 4 * b * b;
    std::vector<float> a((size_t)n);
    double mean = 0.0;
    for (int y = 0, i = 0; y < 2 * b; ++y)
        for (int x = 0; x < 2 * b; ++x, ++i)
            mean += a[(size_t)i] = pixelLuma(moved, cx - b + x, cy - b + y);
    mean /= n;
    double var = 0.0;
    for (float& v : a)
    {
        v -= (float)mean;
        var += (double)v * v;
    }
    if (var / n < 0.25 * 257.0 * 257.0)
        return false;
    const int side = 2 * range + 1;
    std::vector<double> score((size_t)side * side, -2.0);
    std::vector<float> c((size_t)n);
    for (int j = -range; j <= range; ++j)
        for (int i = -range; i <= range; ++i)
        {
            const int x0 = cx - b + ox + i, y0 = cy - b + oy + j;
            if (x0 < 0 || y0 < 0 || x0 + 2 * b > original.width || y0 + 2 * b > original.height)
                continue;
            double m = 0.0;
            for (int y = 0, k = 0; y < 2 * b; ++y)
                for (int x = 0; x < 2 * b; ++x, ++k)
                    m += c[(size_t)k] = pixelLuma(original, x0 + x, y0 + y);
            m /= n;
            double cross = 0.0, vc = 0.0;
            for (int k = 0; k < n; ++k)
            {
                const double d = c[(size_t)k] - m;
                cross += d * a[(size_t)k];
                vc += d * d;
            }
            score[(size_t)(j + range) * side + (i + range)] = vc > 0.0 ? cross / std::sqrt(vc * var) : -2.0;
        }
    const size_t best = (size_t)(std::max_element(score.begin(), score.end()) - score.begin());
    if (score[best] < 0.6)
        return false;
    const int bi = (int)(best % side), bj = (int)(best / side);
    auto refine = [&](int i, int j, int di, int dj) {
        const int i0 = i - di, j0 = j - dj, i1 = i + di, j1 = j + dj;
        if (i0 < 0 || j0 < 0 || i1 >= side || j1 >= side)
            return 0.0;
        const double s0 = score[(size_t)j0 * side + i0], s1 = score[(size_t)j * side + i],
                     s2 = score[(size_t)j1 * side + i1];
        const double den = s0 - 2.0 * s1 + s2;
        return den < 0.0 ? 0.5 * (s0 - s2) / den : 0.0;
    };
    dx = (float)(bi - range + refine(bi, bj, 1, 0));
    dy = (float)(bj - range + refine(bi, bj, 0, 1));
    return true;
}

// The largest displacement over a 3 x 3 grid of blocks; -1 when fewer than
// four blocks could be measured.
float largestDisplacement(const Image& moved, const Image& original, int ox, int oy)
{
    const int b = 32, range = 10;
    float largest = 0.0f;
    int measured = 0;
    for (int gy = 0; gy < 3; ++gy)
        for (int gx = 0; gx < 3; ++gx)
        {
            const int cx = moved.width * (2 + 3 * gx) / 10, cy = moved.height * (2 + 3 * gy) / 10;
            float dx = 0.0f, dy = 0.0f;
            if (!blockDisplacement(moved, original, cx, cy, ox, oy, b, range, dx, dy))
                continue;
            ++measured;
            largest = std::max(largest, std::hypot(dx, dy));
        }
    return measured >= 4 ? largest : -1.0f;
}
// Where a cropped copy sits in its original: the offset at which every
// pixel is equal. False when there is none.
bool cropOffset(const Image& cropped, const Image& original, int& ox, int& oy)
{
    for (oy = 0; oy + cropped.height <= original.height; ++oy)
        for (ox = 0; ox + cropped.width <= original.width; ++ox)
        {
            bool same = true;
            for (int y = 0; y < cropped.height && same; y += 7)
                same = std::equal(&cropped.pixels[(size_t)y * cropped.width * 3],
                                  &cropped.pixels[(size_t)(y + 1) * cropped.width * 3],
                                  &original.pixels[((size_t)(y + oy) * original.width + ox) * 3]);
            if (same)
                return true;
        }
    ox = oy = 0;
    return false;
}
// The largest displacement left between `moved` and `original` (moved(x, y)
// shows original(x + ox, y + oy) when nothing moved) as a whole-frame turn
// and shift: the turn about the frame's centre and the shift that make the
// two agree best, read at the frame's corners. Block measurements go astray
// on turned frames (edges along one direction only tell half the move); the
// whole frame does not.
float residualTurnAndShift(const Image& moved, const Image& original, int ox, int oy)
{
    const float cx = moved.width * 0.5f, cy = moved.height * 0.5f;
    auto lumaAt = [&](float x, float y) {
        const int x0 = (int)x, y0 = (int)y;
        const float fx = x - x0, fy = y - y0;
        return (pixelLuma(original, x0, y0) * (1 - fx) + pixelLuma(original, x0 + 1, y0) * fx) * (1 - fy) +
               (pixelLuma(original, x0, y0 + 1) * (1 - fx) + pixelLuma(original, x0 + 1, y0 + 1) * fx) * fy;
    };
    double best = 1e30;
    float bestAngle = 0.0f, bestX = 0.0f, bestY = 0.0f;
    for (int a = -12; a <= 12; ++a)
    {
        const float angle = a * 0.05f * 3.14159265f / 180.0f, cs = std::cos(angle), sn = std::sin(angle);
        for (int ty = -4; ty <= 4; ++ty)
            for (int tx = -4; tx <= 4; ++tx)
            {
                double sum = 0.0;
                long count = 0;
                for (int y = 24; y < moved.height - 24; y += 6)
                    for (int x = 24; x < moved.width - 24; x += 6)
                    {
                        const float dx = x - cx, dy = y - cy;
                        const float sx = cx + cs * dx - sn * dy + tx * 0.5f + ox;
                        const float sy = cy + sn * dx + cs * dy + ty * 0.5f + oy;
                        if (sx < 0 || sy < 0 || sx >= original.width - 1 || sy >= original.height - 1)
                            continue;
                        sum += std::fabs(pixelLuma(moved, x, y) - lumaAt(sx, sy));
                        ++count;
                    }
                if (count && sum / count < best)
                {
                    best = sum / count;
                    bestAngle = angle;
                    bestX = tx * 0.5f;
                    bestY = ty * 0.5f;
                }
            }
    }
    return std::fabs(bestAngle) * std::hypot(cx, cy) + std::hypot(bestX, bestY);
}

// Whether `cropped` is `original` cut at (ox, oy), pixel for pixel.
bool sameAsCrop(const Image& cropped, const Image& original, int ox, int oy)
{
    if (ox + cropped.width > original.width || oy + cropped.height > original.height)
        return false;
    for (int y = 0; y < cropped.height; ++y)
        if (!std::equal(&cropped.pixels[(size_t)y * cropped.width * 3],
                        &cropped.pixels[(size_t)(y + 1) * cropped.width * 3],
                        &original.pixels[((size_t)(y + oy) * original.width + ox) * 3]))
            return false;
    return true;
}
}  // namespace hdrtest
