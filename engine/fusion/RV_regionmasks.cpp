// Squared Euclidean distances to a mask (Felzenszwalb and Huttenlocher's
// lower envelope of parabolas, down the columns then along the rows), and
// the round growth built on them.
#include "engine/fusion/RV_regionmasks.h"

#include <algorithm>
#include <cstddef>

namespace
{
constexpr float kFar = 1e20f;

// The squared distance transform of the n values f (stride apart) in place;
// v, z and d are working rows of n, n + 1 and n entries. Entries without a
// seed hold kFar, which the parabolas of the seeds lie below.
void transformLine(float* f, size_t stride, int n, int* v, double* z, float* d)
{
    auto at = [&](int q) { return (double)f[(size_t)q * stride] + (double)q * q; };
    int k = 0;
    v[0] = 0;
    z[0] = -1e30;
    z[1] = 1e30;
    for (int q = 1; q < n; ++q)
    {
        double s = (at(q) - at(v[k])) / (2.0 * (q - v[k]));
        while (s <= z[k])
        {
            --k;
            s = (at(q) - at(v[k])) / (2.0 * (q - v[k]));
        }
        ++k;
        v[k] = q;
        z[k] = s;
        z[k + 1] = 1e30;
    }
    k = 0;
    for (int q = 0; q < n; ++q)
    {
        while (z[k + 1] < (double)q)
            ++k;
        const double dq = (double)(q - v[k]);
        d[q] = (float)std::min((double)kFar, dq * dq + (double)f[(size_t)v[k] * stride]);
    }
    for (int q = 0; q < n; ++q)
        f[(size_t)q * stride] = d[q];
}
}  // namespace

std::vector<float> RV_SquaredDistances(const std::vector<uint8_t>& seeds, int width, int height)
{
    std::vector<float> f((size_t)width * height, kFar);
    if (width <= 0 || height <= 0)
        return f;
    for (size_t i = 0; i < f.size(); ++i)
        if (seeds[i])
            f[i] = 0.0f;
    const int n = std::max(width, height);
    std::vector<int> v((size_t)n);
    std::vector<double> z((size_t)n + 1);
    std::vector<float> d((size_t)n);
    for (int x = 0; x < width; ++x)
        transformLine(f.data() + x, (size_t)width, height, v.data(), z.data(), d.data());
    for (int y = 0; y < height; ++y)
        transformLine(f.data() + (size_t)y * width, 1, width, v.data(), z.data(), d.data());
    return f;
}

void RV_DilateRound(std::vector<uint8_t>& mask, int width, int height, int radius)
{
    const std::vector<float> distance = RV_SquaredDistances(mask, width, height);
    const float reach = (float)radius * (float)radius;
    for (size_t i = 0; i < mask.size(); ++i)
        mask[i] = distance[i] <= reach ? 1 : 0;
}
