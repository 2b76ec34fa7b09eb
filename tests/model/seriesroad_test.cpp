// The whole road on the real sample series: AddSeries (loading, preparation,
// alignment) and the merge at full size.
#include "services/options.h"
#include "engine/RV_engine.h"
#include "model/exposureseries.h"
#include "model/hdroperatordockstate.h"
#include "model/imageloader.h"
#include "model/rawdevelopmentstate.h"
#include "tests/support/harness.h"

#include <QDir>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// The merged result of a folder's PNG series, merged at full size.
struct Road
{
    explicit Road(const QString& folder)
    {
        COptions::getInstance()->m_bPreviewMode = false;
        g_sRAWDevelopmentState = SRAWDevelopmentState();
        g_sHDROperatorDockState = SHDROperatorDockState();
        series.m_sHDRKernel = QStringLiteral("RV_calcPixelHDRlinear");
        // The operator's catalogue defaults: radius, halo, denoise, night-day, smoothing.
        const float defaults[5] = {0.01f, 0.5f, 0.0f, 0.5f, 0.5f};
        for (int k = 0; k < 5; ++k)
            series.m_afHDRParams[k][0] = defaults[k];

        QVector<SExposure> files;
        const QStringList names = QDir(folder).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
        for (const QString& name : names)
        {
            SExposure file;
            file.m_sFilePath = folder + QLatin1Char('/') + name;
            files.append(file);
        }
        count = names.size();
        series.AddSeries(files);
        series.HDR(true, true);
    }
    ~Road()
    {
        COptions::destroy();
        g_sRAWDevelopmentState = SRAWDevelopmentState();
    }
    hdrtest::Image result() const
    {
        hdrtest::Image image = hdrtest::makeImage((int)series.m_uiWidth, (int)series.m_uiHeight);
        if (series.m_pusBuffer)
            std::copy(series.m_pusBuffer, series.m_pusBuffer + image.pixels.size(), image.pixels.begin());
        return image;
    }

    CExposureSeries series;
    int count = 0;
};

float luminance(float r, float g, float b)
{
    return 0.299f * r + 0.587f * g + 0.114f * b;
}

bool clipped(const hdrtest::Image& image, int x, int y)
{
    return image.at(x, y, 0) == 65535 || image.at(x, y, 1) == 65535 || image.at(x, y, 2) == 65535;
}

// Share of clipped result pixels in the ring of 2..radius pixels around the
// bright areas (`bright`, one flag per result pixel).
double clippedShareAroundBrightAreas(const hdrtest::Image& result, const std::vector<char>& bright, int radius)
{
    const int w = result.width, h = result.height;
    size_t ring = 0, clippedRing = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            if (bright[(size_t)y * w + x])
                continue;
            bool nearBright = false, touching = false;
            for (int dy = -radius; dy <= radius && !touching; ++dy)
                for (int dx = -radius; dx <= radius; ++dx)
                {
                    const int u = x + dx, v = y + dy;
                    if (u < 0 || v < 0 || u >= w || v >= h || !bright[(size_t)v * w + u])
                        continue;
                    if (std::abs(dx) < 2 && std::abs(dy) < 2)
                    {
                        touching = true;
                        break;
                    }
                    nearBright = true;
                }
            if (touching || !nearBright)
                continue;
            ++ring;
            clippedRing += clipped(result, x, y) ? 1 : 0;
        }
    return ring ? (double)clippedRing / (double)ring : 0.0;
}

// Flags the pixels whose value in `values` is in the top `share`.
std::vector<char> topShare(const std::vector<float>& values, double share)
{
    std::vector<float> sorted = values;
    const size_t k = (size_t)((1.0 - share) * (double)(sorted.size() - 1));
    std::nth_element(sorted.begin(), sorted.begin() + (long)k, sorted.end());
    const float threshold = sorted[k];
    std::vector<char> flags(values.size());
    for (size_t i = 0; i < values.size(); ++i)
        flags[i] = values[i] >= threshold ? 1 : 0;
    return flags;
}

std::vector<float> resultLuminance(const hdrtest::Image& result)
{
    std::vector<float> lum((size_t)result.width * result.height);
    for (int y = 0; y < result.height; ++y)
        for (int x = 0; x < result.width; ++x)
            lum[(size_t)y * result.width + x] =
                luminance(result.at(x, y, 0), result.at(x, y, 1), result.at(x, y, 2)) / 65535.0f;
    return lum;
}
}  // namespace

TEST(SeriesRoad, MemorialFollowsTheRadianceMapWithoutHalo)
{
    HDR_SKIP_WITHOUT_SERIES("memorial");
    const QString folder = hdrtest::sharedSeriesDir("memorial");
    const hdrtest::FloatImage radiance = hdrtest::readFloatImageFile(folder + QStringLiteral("/memorial.hdr"));
    ASSERT_GT(radiance.width, 0);

    Road road(folder);
    ASSERT_GT(road.series.m_vExposures.size(), 1);
    const hdrtest::Image result = road.result();
    ASSERT_NE(road.series.m_pusBuffer, nullptr);
    ASSERT_GE(result.width, 500);
    EXPECT_TRUE(hdrtest::writeImageFile(result, hdrtest::artefactDir("SeriesRoad") + QStringLiteral("/memorial.png")));

    // The alignment may have cropped a few border pixels: compare block means,
    // leaving out the outer blocks with the blue registration borders.
    const int bx = 8, by = 12;
    std::vector<double> merged, reference;
    for (int j = 1; j < by - 1; ++j)
        for (int i = 1; i < bx - 1; ++i)
        {
            double m = 0.0, r = 0.0;
            int n = 0, nr = 0;
            for (int y = j * result.height / by; y < (j + 1) * result.height / by; ++y)
                for (int x = i * result.width / bx; x < (i + 1) * result.width / bx; ++x, ++n)
                    m += luminance(result.at(x, y, 0), result.at(x, y, 1), result.at(x, y, 2));
            for (int y = j * radiance.height / by; y < (j + 1) * radiance.height / by; ++y)
                for (int x = i * radiance.width / bx; x < (i + 1) * radiance.width / bx; ++x, ++nr)
                {
                    const float* p = &radiance.pixels[((size_t)y * radiance.width + x) * 3];
                    r += luminance(p[0], p[1], p[2]);
                }
            merged.push_back(m / n);
            reference.push_back(r / nr);
        }
    const double rho = hdrtest::rankCorrelation(merged, reference);
    std::printf("memorial: block luminance rank correlation with the radiance map %.3f\n", rho);
    // 0.90 before the merge moved the weight off the dark frames' noise floor:
    // the deepest shadows now come from the brighter frames alone, which lifts
    // them a little against the blocks the dark frames still darken. 0.83
    // without the preparation's luminance noise reduction, 0.77 with it (the
    // default since that operator exists: it smooths the dark frames before
    // they are weighed).
    EXPECT_GT(rho, 0.75);

    // Around the bright windows the result must not be clipped.
    std::vector<float> radianceLum((size_t)result.width * result.height);
    for (int y = 0; y < result.height; ++y)
        for (int x = 0; x < result.width; ++x)
        {
            const int u = std::min(radiance.width - 1, x * radiance.width / result.width);
            const int v = std::min(radiance.height - 1, y * radiance.height / result.height);
            const float* p = &radiance.pixels[((size_t)v * radiance.width + u) * 3];
            radianceLum[(size_t)y * result.width + x] = luminance(p[0], p[1], p[2]);
        }
    const double share = clippedShareAroundBrightAreas(result, topShare(radianceLum, 0.02), 10);
    std::printf("memorial: clipped share around the windows %.4f\n", share);
    EXPECT_LT(share, 0.01);
}

TEST(SeriesRoad, DesktopHasNoClippedHaloAroundTheLights)
{
    HDR_SKIP_WITHOUT_SERIES("desktop");
    const QString folder = hdrtest::sharedSeriesDir("desktop");
    Road road(folder);
    ASSERT_GT(road.series.m_vExposures.size(), 1);
    ASSERT_NE(road.series.m_pusBuffer, nullptr);
    const hdrtest::Image result = road.result();
    EXPECT_TRUE(hdrtest::writeImageFile(result, hdrtest::artefactDir("SeriesRoad") + QStringLiteral("/desktop.png")));

    // The bright areas: the brightest 2 % of the darkest exposure.
    const CExposure* darkest = road.series.m_vExposures.first();
    hdrtest::Image dark = hdrtest::makeImage(result.width, result.height);
    std::copy(darkest->m_pusBuffer, darkest->m_pusBuffer + dark.pixels.size(), dark.pixels.begin());
    const double share = clippedShareAroundBrightAreas(result, topShare(resultLuminance(dark), 0.02), 10);
    std::printf("desktop: clipped share around the lights %.4f\n", share);
    EXPECT_LT(share, 0.01);

    // The merge keeps the scene's order of brightness: darker in the darkest
    // exposure means darker in the result, block by block.
    const std::vector<float> lr = resultLuminance(result), ld = resultLuminance(dark);
    std::vector<double> a, b;
    const int blocks = 10;
    for (int j = 0; j < blocks; ++j)
        for (int i = 0; i < blocks; ++i)
        {
            double sa = 0.0, sb = 0.0;
            for (int y = j * result.height / blocks; y < (j + 1) * result.height / blocks; ++y)
                for (int x = i * result.width / blocks; x < (i + 1) * result.width / blocks; ++x)
                {
                    sa += lr[(size_t)y * result.width + x];
                    sb += ld[(size_t)y * result.width + x];
                }
            a.push_back(sa);
            b.push_back(sb);
        }
    EXPECT_GT(hdrtest::rankCorrelation(a, b), 0.8);
}
