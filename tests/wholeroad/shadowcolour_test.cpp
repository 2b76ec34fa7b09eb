// The shadows of the whole road keep their colour: on real series, loaded
// with the RAW dialog's defaults, aligned, merged and tone-mapped with
// "Tonemapping Fattal", the darkest fifth of the result has the colour that
// the input showing those pixels best has there, in the merged image and in
// the result. 100 % crops of the shadows (the input, the merged image and the
// result side by side, once as they are and once brightened) are kept for a
// person to look at.
#include "model/exposure.h"
#include "model/exposureseries.h"
#include "model/postprocessing.h"
#include "tests/support/harness.h"
#include "tests/support/wholeroad.h"

#include <QDir>
#include <QFileInfo>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

using hdrtest::Image;

namespace
{
// The road's pictures: the merged image, the aligned exposures on its grid
// (prepared as the merge saw them) and the tone-mapped result.
struct ShadowRoad
{
    Image merged, result;
    std::vector<Image> exposures;
};

Image copyOfPixels(const unsigned short* pixels, int width, int height)
{
    Image image = hdrtest::makeImage(width, height);
    std::copy(pixels, pixels + image.pixels.size(), image.pixels.begin());
    return image;
}

ShadowRoad shadowRoadOf(const QString& name)
{
    ShadowRoad road;
    QTemporaryDir own;
    const QString preset = QDir(own.path()).filePath(QStringLiteral("pp_vu_000001.ini"));
    if (!hdrtest::writeToneMappingPreset(preset))
        return road;
    const QStringList files = hdrtest::seriesImageFiles(hdrtest::sharedSeriesDir(name));
    const QString base = QDir(hdrtest::artefactDir(QStringLiteral("shadowcolour"))).filePath(name);
    hdrtest::ThreadCount threads(QThread::idealThreadCount());
    const hdrtest::WholeRoadResult all = hdrtest::runWholeRoad(
        files, preset, base, false, hdrtest::WholeRoadKind::Measured, [&](const CExposureSeries& series) {
            const int w = (int)series.m_uiWidth, h = (int)series.m_uiHeight;
            road.merged = copyOfPixels(series.m_pusBuffer, w, h);
            for (const CExposure* exposure : series.m_vExposures)
                if (exposure->m_bActive && exposure->m_pusBuffer && (int)exposure->m_uiWidth == w &&
                    (int)exposure->m_uiHeight == h)
                    road.exposures.push_back(copyOfPixels(exposure->m_pusBuffer, w, h));
        });
    if (all.merged && !all.pixels.empty())
        road.result = copyOfPixels(all.pixels.data(), all.width, all.height);
    return road;
}

double shadowLuma(const uint16_t* p)
{
    return 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
}

// Flags the darkest fifth of the picture's pixels by luma.
std::vector<char> darkestFifthOf(const Image& picture)
{
    const size_t count = (size_t)picture.width * (size_t)picture.height;
    std::vector<double> luma(count);
    for (size_t i = 0; i < count; ++i)
        luma[i] = shadowLuma(&picture.pixels[i * 3]);
    std::vector<double> sorted = luma;
    const size_t fifth = count / 5;
    std::nth_element(sorted.begin(), sorted.begin() + (long)fifth, sorted.end());
    std::vector<char> region(count);
    for (size_t i = 0; i < count; ++i)
        region[i] = luma[i] <= sorted[fifth] ? 1 : 0;
    return region;
}

// r/g and b/g of a region as ratios of the channel sums: a ratio per pixel
// would be ruled by the noise of the darkest pixels.
struct ChannelRatios
{
    double rg = 0.0, bg = 0.0;
};

ChannelRatios ratiosOver(const Image& picture, const std::vector<char>& region)
{
    double sum[3] = {0.0, 0.0, 0.0};
    for (size_t i = 0; i < region.size(); ++i)
        if (region[i])
            for (int c = 0; c < 3; ++c)
                sum[c] += picture.pixels[i * 3 + c];
    return {sum[0] / sum[1], sum[2] / sum[1]};
}

// How an exposure shows a region: the mean distance of its pixels' luma
// from mid-grey (118/255, the sRGB value of 18 % grey) and the share of its
// pixels with a channel at the top of the 8-bit range.
struct RegionExposure
{
    double distance = 0.0, clipped = 0.0;
};

RegionExposure regionExposureOf(const Image& exposure, const std::vector<char>& region)
{
    const double midGrey = 118.0 / 255.0 * 65535.0;
    double distance = 0.0;
    size_t clipped = 0, count = 0;
    for (size_t i = 0; i < region.size(); ++i)
    {
        if (!region[i])
            continue;
        const uint16_t* p = &exposure.pixels[i * 3];
        distance += std::fabs(shadowLuma(p) - midGrey) / 65535.0;
        clipped += (p[0] >> 8 == 255 || p[1] >> 8 == 255 || p[2] >> 8 == 255) ? 1 : 0;
        ++count;
    }
    return {distance / (double)count, (double)clipped / (double)count};
}

// The best-exposed input of a region: of the exposures with at most 1 % of
// the region's pixels clipped, the one whose pixels lie nearest mid-grey on
// average (a mean of distances, not the distance of a mean, so that a frame
// half black and half white there does not pass for a mid-grey one); if
// every exposure clips more, the one that clips least.
size_t bestExposedIn(const std::vector<RegionExposure>& shown)
{
    auto better = [](const RegionExposure& a, const RegionExposure& b) {
        const bool aUnclipped = a.clipped <= 0.01, bUnclipped = b.clipped <= 0.01;
        if (aUnclipped != bUnclipped)
            return aUnclipped;
        return aUnclipped ? a.distance < b.distance : a.clipped < b.clipped;
    };
    size_t best = 0;
    for (size_t k = 1; k < shown.size(); ++k)
        if (better(shown[k], shown[best]))
            best = k;
    return best;
}

// A 128 x 128 crop of each picture at the place with the most region pixels,
// side by side; `brighten` scales each crop to a mean luma of mid-grey.
void writeShadowCrops(const std::vector<const Image*>& pictures, const std::vector<char>& region, bool brighten,
                      const QString& path)
{
    constexpr int kCrop = 128, kStep = 32;
    const Image& first = *pictures.front();
    int bestX = 0, bestY = 0;
    size_t most = 0;
    for (int y0 = 0; y0 + kCrop <= first.height; y0 += kStep)
        for (int x0 = 0; x0 + kCrop <= first.width; x0 += kStep)
        {
            size_t n = 0;
            for (int y = y0; y < y0 + kCrop; ++y)
                for (int x = x0; x < x0 + kCrop; ++x)
                    n += region[(size_t)y * first.width + x] ? 1 : 0;
            if (n > most)
            {
                most = n;
                bestX = x0;
                bestY = y0;
            }
        }
    Image out = hdrtest::makeImage(kCrop * (int)pictures.size(), kCrop);
    for (size_t k = 0; k < pictures.size(); ++k)
    {
        const Image& p = *pictures[k];
        double gain = 1.0;
        if (brighten)
        {
            double mean = 0.0;
            for (int y = bestY; y < bestY + kCrop; ++y)
                for (int x = bestX; x < bestX + kCrop; ++x)
                    mean += shadowLuma(&p.pixels[((size_t)y * p.width + x) * 3]);
            mean /= (double)(kCrop * kCrop);
            gain = mean > 0.0 ? 118.0 / 255.0 * 65535.0 / mean : 1.0;
        }
        for (int y = 0; y < kCrop; ++y)
            for (int x = 0; x < kCrop; ++x)
                for (int c = 0; c < 3; ++c)
                    out.at((int)k * kCrop + x, y, c) =
                        (uint16_t)std::min(65535.0, p.at(bestX + x, bestY + y, c) * gain);
    }
    hdrtest::writeImageFile(out, path, 8);
}

class ShadowColour : public ::testing::TestWithParam<const char*>
{
};

// The darkest fifth of the result (by luma), in the merged image and in the
// result, has the r/g and b/g of the best-exposed input at the same pixels
// within 0.10. The merge averages the exposures' values as they are, so the
// merged image and the inputs share one scale and their ratios compare.
TEST_P(ShadowColour, MergedAndResultKeepTheBestExposedInputsColour)
{
    HDR_SKIP_WITHOUT_SERIES(GetParam());
    const QString name = QString::fromLatin1(GetParam());
    const ShadowRoad road = shadowRoadOf(name);
    ASSERT_FALSE(road.result.pixels.empty()) << "the whole road made no picture";
    ASSERT_EQ(road.result.width, road.merged.width);
    ASSERT_EQ(road.result.height, road.merged.height);
    ASSERT_GE(road.exposures.size(), 2u);

    const std::vector<char> region = darkestFifthOf(road.result);
    std::vector<RegionExposure> shown;
    for (const Image& exposure : road.exposures)
    {
        shown.push_back(regionExposureOf(exposure, region));
        const ChannelRatios r = ratiosOver(exposure, region);
        std::printf("%-12s exposure %2zu: distance from mid-grey %.3f, clipped %.3f, r/g %.3f, b/g %.3f\n", GetParam(),
                    shown.size() - 1, shown.back().distance, shown.back().clipped, r.rg, r.bg);
    }
    const size_t best = bestExposedIn(shown);
    const Image& input = road.exposures[best];
    const ChannelRatios in = ratiosOver(input, region);
    const ChannelRatios merged = ratiosOver(road.merged, region);
    const ChannelRatios result = ratiosOver(road.result, region);
    std::printf("%-12s shadows r/g, b/g: input (exposure %zu) %.3f %.3f, merged %.3f %.3f, result %.3f %.3f\n",
                GetParam(), best, in.rg, in.bg, merged.rg, merged.bg, result.rg, result.bg);
    EXPECT_NEAR(merged.rg, in.rg, 0.10) << "merged r/g";
    EXPECT_NEAR(merged.bg, in.bg, 0.10) << "merged b/g";
    EXPECT_NEAR(result.rg, in.rg, 0.10) << "result r/g";
    EXPECT_NEAR(result.bg, in.bg, 0.10) << "result b/g";

    const QString base = QDir(hdrtest::artefactDir(QStringLiteral("shadowcolour"))).filePath(name);
    const std::vector<const Image*> pictures = {&input, &road.merged, &road.result};
    writeShadowCrops(pictures, region, false, base + QStringLiteral("_shadows.png"));
    writeShadowCrops(pictures, region, true, base + QStringLiteral("_shadows_bright.png"));
}

// Runs a post-processing preset file on an RGB16 picture of the series'
// size; an empty picture when the preset could not run.
Image underPreset(const QString& presetPath, CExposureSeries& series, const Image& source)
{
    Image out;
    CPostProcessing preset;
    preset.SetSettingsPath(presetPath);
    if (!preset.FromSettings())
        return out;
    preset.SetAccordingExposureSeries(&series);
    const QSize size(source.width, source.height);
    if (preset.InitBuffer(source.pixels.data(), size, QSize(), false) &&
        preset.Process((unsigned int)source.width, (unsigned int)source.height, false) &&
        CPostProcessing::GetBuffer() && CPostProcessing::GetBufferSize() == size)
        out = copyOfPixels(CPostProcessing::GetBuffer(), source.width, source.height);
    CPostProcessing::DeleteBuffer();
    return out;
}

// Under every shipped preset the shadows of the result have the colour that
// the same preset gives the input that shows them best: the presets that
// tone, bleach or turn the picture grey do so to both, and what is left is
// the colour the merge brought into the shadows (which a preset's local
// contrast or saturation then strengthens). The darkest fifth of the
// preset's result on the best-exposed input, r/g and b/g within 0.10.
class ShadowColourUnderPresets : public ::testing::TestWithParam<const char*>
{
};

TEST_P(ShadowColourUnderPresets, EveryShippedPresetKeepsTheShadowsColour)
{
    HDR_SKIP_WITHOUT_SERIES(GetParam());
    const QString name = QString::fromLatin1(GetParam());
    const QDir shipped(hdrtest::sourcePath(QStringLiteral("resources/settings")));
    const QStringList presets = shipped.entryList({QStringLiteral("pp_v2_*.ini")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(presets.isEmpty());
    QTemporaryDir own;
    const QString fattal = QDir(own.path()).filePath(QStringLiteral("pp_vu_000001.ini"));
    ASSERT_TRUE(hdrtest::writeToneMappingPreset(fattal));
    const QStringList files = hdrtest::seriesImageFiles(hdrtest::sharedSeriesDir(name));
    const QString base = QDir(hdrtest::artefactDir(QStringLiteral("shadowcolour"))).filePath(name + "_presets");
    hdrtest::ThreadCount threads(QThread::idealThreadCount());
    int run = 0;
    hdrtest::runWholeRoad(files, fattal, base, false, hdrtest::WholeRoadKind::Measured,
                          [&](const CExposureSeries& constSeries) {
        CExposureSeries& series = const_cast<CExposureSeries&>(constSeries);
        const int w = (int)series.m_uiWidth, h = (int)series.m_uiHeight;
        const Image merged = copyOfPixels(series.m_pusBuffer, w, h);
        std::vector<Image> exposures;
        for (const CExposure* exposure : series.m_vExposures)
            if (exposure->m_bActive && exposure->m_pusBuffer && (int)exposure->m_uiWidth == w &&
                (int)exposure->m_uiHeight == h)
                exposures.push_back(copyOfPixels(exposure->m_pusBuffer, w, h));
        ASSERT_GE(exposures.size(), 2u);
        for (const QString& file : presets)
        {
            const QString path = shipped.filePath(file);
            const Image result = underPreset(path, series, merged);
            ASSERT_EQ(result.width, w) << file.toStdString() << " made no picture";
            const std::vector<char> region = darkestFifthOf(result);
            std::vector<RegionExposure> shown;
            for (const Image& exposure : exposures)
                shown.push_back(regionExposureOf(exposure, region));
            const Image& input = exposures[bestExposedIn(shown)];
            const Image reference = underPreset(path, series, input);
            ASSERT_EQ(reference.width, w) << file.toStdString() << " made no picture of the input";
            const ChannelRatios want = ratiosOver(reference, region), got = ratiosOver(result, region);
            std::printf("%-12s %-36s shadows r/g, b/g: input under the preset %.3f %.3f, result %.3f %.3f\n",
                        GetParam(), qPrintable(file), want.rg, want.bg, got.rg, got.bg);
            EXPECT_NEAR(got.rg, want.rg, 0.10) << file.toStdString() << " r/g";
            EXPECT_NEAR(got.bg, want.bg, 0.10) << file.toStdString() << " b/g";
            ++run;
        }
    });
    EXPECT_EQ(run, presets.size());
}

INSTANTIATE_TEST_SUITE_P(Series, ShadowColour, ::testing::Values("taipei", "desktop", "living_room1"));
INSTANTIATE_TEST_SUITE_P(Series, ShadowColourUnderPresets, ::testing::Values("taipei", "desktop", "living_room1"));
}  // namespace
