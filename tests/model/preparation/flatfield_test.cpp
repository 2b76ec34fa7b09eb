// The preparation's noise reduction on a flat field: a mid-grey picture with
// white Gaussian noise keeps no pattern of the filter's window. The noise
// that is left has no peak in its power spectrum and the same correlation in
// every direction (no diamonds, crosses or lattices); the pictures before
// and after are kept for a person to look at.
#include "engine/RV_engine.h"
#include "model/exposure.h"
#include "model/mainwindowservices.h"
#include "tests/support/harness.h"
#include "tests/support/rawdevelopment_scope.h"

#include <QDir>

#include <algorithm>
#include <cmath>
#include <complex>
#include <memory>
#include <random>
#include <vector>

namespace
{
constexpr int kW = 600, kH = 400;

// Luma of an RGB16 picture on the 0..1 scale, minus its mean.
std::vector<double> lumaResidual(const hdrtest::Image& img)
{
    std::vector<double> l((size_t)img.width * img.height);
    double mean = 0.0;
    for (size_t i = 0; i < l.size(); ++i)
    {
        const uint16_t* p = &img.pixels[i * 3];
        l[i] = (0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]) / 65535.0;
        mean += l[i];
    }
    mean /= (double)l.size();
    for (double& v : l)
        v -= mean;
    return l;
}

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
        const std::complex<double> step = std::polar(1.0, -2.0 * M_PI / (double)len);
        for (size_t i = 0; i < n; i += len)
        {
            std::complex<double> w = 1.0;
            for (size_t k = 0; k < len / 2; ++k, w *= step)
            {
                const std::complex<double> u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
}

// The power spectrum averaged over the 64 x 64 tiles of the picture (so a
// single frequency bin is a steady estimate); index v * 64 + u.
constexpr int kTile = 64;
std::vector<double> powerSpectrum(const std::vector<double>& l, int width, int height)
{
    std::vector<double> power(kTile * kTile, 0.0);
    std::vector<std::complex<double>> tile(kTile * kTile), line(kTile);
    int tiles = 0;
    for (int ty = 0; ty + kTile <= height; ty += kTile)
        for (int tx = 0; tx + kTile <= width; tx += kTile, ++tiles)
        {
            for (int y = 0; y < kTile; ++y)
            {
                for (int x = 0; x < kTile; ++x)
                    line[x] = l[(size_t)(ty + y) * width + tx + x];
                fft(line);
                std::copy(line.begin(), line.end(), tile.begin() + y * kTile);
            }
            for (int x = 0; x < kTile; ++x)
            {
                for (int y = 0; y < kTile; ++y)
                    line[y] = tile[y * kTile + x];
                fft(line);
                for (int y = 0; y < kTile; ++y)
                    power[y * kTile + x] += std::norm(line[y]);
            }
        }
    for (double& p : power)
        p /= tiles;
    return power;
}

// The normalised autocorrelation at a fractional offset (dx, dy), read
// bilinearly from the four integer offsets around it, so that lags along a
// diagonal are taken at the same distance as along the axes.
double autocorrelation(const std::vector<double>& l, int width, int height, double dx, double dy)
{
    auto at = [&](int ox, int oy) {
        double sum = 0.0, norm = 0.0;
        // A margin beyond the largest offset read (lag 8 and the bilinear
        // neighbour one further).
        for (int y = 10; y < height - 10; ++y)
            for (int x = 10; x < width - 10; ++x)
            {
                const double a = l[(size_t)y * width + x];
                sum += a * l[(size_t)(y + oy) * width + x + ox];
                norm += a * a;
            }
        return sum / norm;
    };
    const int x0 = (int)std::floor(dx), y0 = (int)std::floor(dy);
    const double fx = dx - x0, fy = dy - y0;
    return (1 - fy) * ((1 - fx) * at(x0, y0) + fx * at(x0 + 1, y0)) +
           fy * ((1 - fx) * at(x0, y0 + 1) + fx * at(x0 + 1, y0 + 1));
}

// Writes the picture with its noise stretched eightfold around mid-grey, as
// an 8-bit PNG a person can judge.
void writeStretched(const hdrtest::Image& img, const QString& path)
{
    hdrtest::Image shown = img;
    for (uint16_t& v : shown.pixels)
        v = (uint16_t)std::clamp(32768.0 + 8.0 * ((double)v - 32768.0), 0.0, 65535.0);
    hdrtest::writeImageFile(shown, path, 8);
}
}  // namespace

TEST(PreparationNoise, FlatFieldKeepsNoPatternOfTheFilter)
{
    hdrtest::Image noisy = hdrtest::makeImage(kW, kH);
    std::mt19937 random(20261214);
    std::normal_distribution<double> gauss(0.0, 0.02 * 65535.0);
    for (uint16_t& v : noisy.pixels)
        v = (uint16_t)std::clamp(32768.0 + gauss(random), 0.0, 65535.0);

    // The dialog's defaults (luminance denoise, quality 1, strength 25, dark
    // areas) with the other steps off.
    hdrtest::RAWDevelopmentScope dialog;
    dialog.state().m_bOptimizeGroupBox = false;
    dialog.state().m_bWhiteBalanceGroupBox = false;
    dialog.state().m_bColorspaceGroupBox = false;
    dialog.state().m_bAlignmentGroupBox = false;
    FIBITMAP* bitmap = HDRMainWindowServices::CreateBitmapFromRGB16(noisy.data(), kW, kH, 16);
    auto exposure = std::make_unique<CExposure>();
    ASSERT_TRUE(exposure->Load(QStringLiteral("/bilder/rauschen.tif"), bitmap));
    ASSERT_TRUE(exposure->Prepare(bitmap, -1.0f));
    hdrtest::Image out = hdrtest::makeImage(kW, kH);
    std::copy(exposure->m_pusBuffer, exposure->m_pusBuffer + out.pixels.size(), out.pixels.begin());

    const QString folder = hdrtest::artefactDir(QStringLiteral("preparationnoise"));
    writeStretched(noisy, QDir(folder).filePath(QStringLiteral("flat_before.png")));
    writeStretched(out, QDir(folder).filePath(QStringLiteral("flat_after.png")));

    const std::vector<double> before = lumaResidual(noisy), after = lumaResidual(out);
    double varBefore = 0.0, varAfter = 0.0;
    for (size_t i = 0; i < before.size(); ++i)
    {
        varBefore += before[i] * before[i];
        varAfter += after[i] * after[i];
    }
    // The filter did reduce the noise (else the test below says nothing).
    EXPECT_LT(varAfter, 0.8 * varBefore);

    // No frequency stands out of its ring, up to three quarters of the
    // Nyquist frequency (the filter's scale is 2 to 5 pixels; in the top
    // rings the square grid itself makes the little power left there
    // depend on the direction).
    const std::vector<double> power = powerSpectrum(after, kW, kH);
    std::vector<double> ringSum(kTile, 0.0), ringMax(kTile, 0.0);
    std::vector<int> ringCount(kTile, 0);
    for (int v = 0; v < kTile; ++v)
        for (int u = 0; u < kTile; ++u)
        {
            const int fu = u < kTile / 2 ? u : u - kTile, fv = v < kTile / 2 ? v : v - kTile;
            const int ring = (int)std::lround(std::sqrt((double)(fu * fu + fv * fv)));
            if (ring < 2 || ring >= 3 * kTile / 8)
                continue;
            ringSum[ring] += power[v * kTile + u];
            ringMax[ring] = std::max(ringMax[ring], power[v * kTile + u]);
            ++ringCount[ring];
        }
    for (int ring = 2; ring < 3 * kTile / 8; ++ring)
        EXPECT_LE(ringMax[ring], 3.0 * ringSum[ring] / ringCount[ring]) << "ring " << ring;

    // The same correlation along x, y and both diagonals at every lag.
    const double s = std::sqrt(0.5);
    for (int lag = 2; lag <= 8; ++lag)
    {
        const double c[4] = {autocorrelation(after, kW, kH, lag, 0), autocorrelation(after, kW, kH, 0, lag),
                             autocorrelation(after, kW, kH, lag * s, lag * s),
                             autocorrelation(after, kW, kH, lag * s, -lag * s)};
        const auto [lo, hi] = std::minmax_element(c, c + 4);
        EXPECT_LE(*hi - *lo, 0.05) << "lag " << lag << ": x " << c[0] << ", y " << c[1] << ", diagonals " << c[2]
                                   << ", " << c[3];
    }
}
