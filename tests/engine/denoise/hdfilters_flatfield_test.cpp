// The preparation's luminance denoise on a flat field: grey with Gaussian
// noise must come out as finer, weaker noise of the same kind, without a
// lattice at the filter's scale. The noise is judged by its 2-D power
// spectrum (no ring of equal frequency holds a peak) and by its
// autocorrelation (the same along the rows, the columns and both diagonals).
// Stretched 4 x pieces of the field before and after are written as PNG for
// a person to look at.
#include "tests/support/harness.h"

#include "engine/RV_engine.h"
#include "engine/core/RV_errors.h"
#include "engine/core/RV_estimators.h"
#include "engine/core/RV_settings.h"
#include "engine/core/RV_statistics.h"

#include <QDir>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstring>
#include <random>
#include <vector>

using hdrtest::Image;

namespace
{
constexpr int kFieldWidth = 600, kFieldHeight = 400;
constexpr double kFieldSigma = 0.02 * 65535.0;

Image greyWithNoise(uint32_t seed)
{
    std::mt19937 rng(seed);
    std::normal_distribution<double> n(0.0, kFieldSigma);
    Image img = hdrtest::makeImage(kFieldWidth, kFieldHeight);
    for (uint16_t& v : img.pixels)
        v = (uint16_t)std::lround(std::min(65535.0, std::max(0.0, 32768.0 + n(rng))));
    return img;
}

// The luminance denoise as the exposure preparation runs it with the RAW
// development dialog's defaults (group on, quality 1, slider 25 of 1..100,
// dark-images box on): the strength from the image's noise estimate and
// average luminance, quality 0.112, the flat mask curve.
int preparationDenoise(Image& img)
{
    const float sigma = RV_UI_CalcOptimizeDeNoiseValue(img.width, img.height, img.data(), 2);
    const float slider = (25.0f - 1.0f) / 99.0f;
    const float luminance = RV_UI_GetAverageLuminance(img.data(), (float)img.width, (float)img.height);
    const float strength = std::min(
        1.0f, std::max(0.0f, std::pow(slider, (1.0f - luminance) * -0.04f + 0.12f) * std::pow(sigma, 0.75f)));
    RV_Params p = hdrtest::makeKernelParams({strength, 0.112f});
    p.loopstep = 1;
    const float flat[12] = {0.0f, 1.0f, 0.2f, 1.0f, 0.4f, 1.0f, 0.6f, 1.0f, 0.8f, 1.0f, 1.0f, 1.0f};
    std::memcpy(p.p[2], flat, sizeof flat);
    p.p[3][0] = 0.0f;
    p.p[3][1] = 100.0f;
    return hdrtest::runKernel("RV_calcPixelDeNoiseLumHD", img, img, p);
}

// The grey level (mean of the channels) minus its mean, inside a margin that
// keeps out the filter's clipped border band.
struct NoiseField
{
    static constexpr int kMargin = 8;
    int width = 0, height = 0;
    std::vector<double> v;
    double at(int x, int y) const { return v[(size_t)y * width + x]; }
};

NoiseField noiseOf(const Image& img)
{
    NoiseField f;
    f.width = img.width - 2 * NoiseField::kMargin;
    f.height = img.height - 2 * NoiseField::kMargin;
    f.v.resize((size_t)f.width * f.height);
    double mean = 0;
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x)
        {
            const int sx = x + NoiseField::kMargin, sy = y + NoiseField::kMargin;
            const double g = (img.at(sx, sy, 0) + img.at(sx, sy, 1) + img.at(sx, sy, 2)) / 3.0;
            f.v[(size_t)y * f.width + x] = g;
            mean += g;
        }
    mean /= (double)f.v.size();
    for (double& g : f.v)
        g -= mean;
    return f;
}

// In-place radix-2 FFT of n = 2^k values.
void fft(std::vector<std::complex<double>>& a)
{
    const size_t n = a.size();
    for (size_t i = 1, j = 0; i < n; ++i)
    {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1)
    {
        const double angle = -2.0 * M_PI / (double)len;
        const std::complex<double> step(std::cos(angle), std::sin(angle));
        for (size_t i = 0; i < n; i += len)
        {
            std::complex<double> w(1.0, 0.0);
            for (size_t k = 0; k < len / 2; ++k, w *= step)
            {
                const std::complex<double> u = a[i + k], t = a[i + k + len / 2] * w;
                a[i + k] = u + t;
                a[i + k + len / 2] = u - t;
            }
        }
    }
}

// The power spectrum averaged over the field's disjoint 64 x 64 tiles
// (Welch's estimate: one tile's periodogram scatters too much to tell a
// peak from chance), bins indexed [ky][kx] with frequency 0 at index 0.
constexpr int kTile = 64;

std::vector<double> tileSpectrum(const NoiseField& f)
{
    std::vector<double> power((size_t)kTile * kTile, 0.0);
    std::vector<std::complex<double>> tile((size_t)kTile * kTile), line(kTile);
    int tiles = 0;
    for (int ty = 0; ty + kTile <= f.height; ty += kTile)
        for (int tx = 0; tx + kTile <= f.width; tx += kTile, ++tiles)
        {
            for (int y = 0; y < kTile; ++y)
            {
                for (int x = 0; x < kTile; ++x)
                    line[x] = f.at(tx + x, ty + y);
                fft(line);
                for (int x = 0; x < kTile; ++x)
                    tile[(size_t)y * kTile + x] = line[x];
            }
            for (int x = 0; x < kTile; ++x)
            {
                for (int y = 0; y < kTile; ++y)
                    line[y] = tile[(size_t)y * kTile + x];
                fft(line);
                for (int y = 0; y < kTile; ++y)
                    power[(size_t)y * kTile + x] += std::norm(line[y]);
            }
        }
    for (double& p : power)
        p /= tiles;
    return power;
}

// The largest ratio of a bin to the mean of its ring (bins of the same
// rounded radius), over the rings 1 .. kTile / 2 - 1.
double worstRingPeak(const std::vector<double>& power, int* ringOut)
{
    constexpr int kRings = kTile / 2;
    std::vector<double> sum(kRings, 0.0), peak(kRings, 0.0);
    std::vector<int> count(kRings, 0);
    for (int y = 0; y < kTile; ++y)
        for (int x = 0; x < kTile; ++x)
        {
            const int fy = y < kTile / 2 ? y : y - kTile, fx = x < kTile / 2 ? x : x - kTile;
            const int r = (int)std::lround(std::sqrt((double)(fx * fx + fy * fy)));
            if (r < 1 || r >= kRings)
                continue;
            const double p = power[(size_t)y * kTile + x];
            sum[r] += p;
            peak[r] = std::max(peak[r], p);
            ++count[r];
        }
    double worst = 0;
    for (int r = 1; r < kRings; ++r)
    {
        const double ratio = peak[r] / (sum[r] / count[r]);
        if (ratio > worst)
        {
            worst = ratio;
            *ringOut = r;
        }
    }
    return worst;
}

// The normalised autocorrelation at the offset (dx, dy).
double autocorrelation(const NoiseField& f, int dx, int dy)
{
    double s = 0, s0 = 0;
    size_t n = 0, n0 = 0;
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x)
        {
            s0 += f.at(x, y) * f.at(x, y);
            ++n0;
            const int x2 = x + dx, y2 = y + dy;
            if (x2 < 0 || x2 >= f.width || y2 < 0 || y2 >= f.height)
                continue;
            s += f.at(x, y) * f.at(x2, y2);
            ++n;
        }
    return (s / (double)n) / (s0 / (double)n0);
}

// A piece of the field with the noise stretched to +-3 deviations over the
// 8-bit range, drawn 4 x for looking at.
Image stretchedPiece(const Image& img)
{
    const NoiseField f = noiseOf(img);
    double s2 = 0;
    for (double g : f.v)
        s2 += g * g;
    const double sd = std::sqrt(s2 / (double)f.v.size());
    double mean = 0;
    for (const uint16_t v : img.pixels)
        mean += v;
    mean /= (double)img.pixels.size();
    Image out = img;
    for (uint16_t& v : out.pixels)
        v = (uint16_t)std::lround(std::min(65535.0, std::max(0.0, 32768.0 + (v - mean) / (3.0 * sd) * 32767.0)));
    return hdrtest::zoomedPiece(out, 200, 140);
}
}  // namespace

TEST(HDFiltersFlatField, PreparationDenoiseLeavesNoLatticeInFlatNoise)
{
    const Image before = greyWithNoise(20260715);
    Image after = before;
    ASSERT_EQ(preparationDenoise(after), RV_OK);

    const QString out = hdrtest::artefactDir("hdfilters_flatfield");
    EXPECT_TRUE(hdrtest::writeImageFile(stretchedPiece(before), QDir(out).filePath("before.png"), 8));
    EXPECT_TRUE(hdrtest::writeImageFile(stretchedPiece(after), QDir(out).filePath("after.png"), 8));

    const NoiseField fb = noiseOf(before), fa = noiseOf(after);
    double vb = 0, va = 0;
    for (size_t i = 0; i < fb.v.size(); ++i)
    {
        vb += fb.v[i] * fb.v[i];
        va += fa.v[i] * fa.v[i];
    }
    // The filter works: the noise is clearly weaker.
    EXPECT_LT(va, 0.8 * vb) << "deviation before " << std::sqrt(vb / fb.v.size()) << ", after "
                            << std::sqrt(va / fa.v.size());

    int ring = 0;
    const double peak = worstRingPeak(tileSpectrum(fa), &ring);
    EXPECT_LT(peak, 3.0) << "a bin of ring " << ring << " holds " << peak << " x the ring's mean";

    for (int lag = 2; lag <= 8; ++lag)
    {
        const double r[4] = {autocorrelation(fa, lag, 0), autocorrelation(fa, 0, lag),
                             autocorrelation(fa, lag, lag), autocorrelation(fa, lag, -lag)};
        const double spread = *std::max_element(r, r + 4) - *std::min_element(r, r + 4);
        EXPECT_LE(spread, 0.05) << "lag " << lag << ": x " << r[0] << ", y " << r[1] << ", diagonal " << r[2]
                                << ", antidiagonal " << r[3];
    }
}
