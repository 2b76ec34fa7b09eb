// The sunset example's sky glow through the whole road: the example camera
// shoots the sunset scene, the road merges it and tone-maps it with
// "Tonemapping Fattal" at radius 1.0. The glow above the hills must stay as
// smooth from row to row as the merge left it: the strided window of the
// tone mapper must not lay horizontal bands over it. The merged picture and
// the result are kept (sky crops) for a person to look at.
#include "model/exposureseries.h"
#include "tests/support/harness.h"
#include "tests/support/wholeroad.h"
#include "tools/examplegen/examplescenes.h"

#include <QDir>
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

namespace sunsetglow
{
// Row means of the luma in 8-bit codes over rows [y0, y1), all columns.
std::vector<double> rowMeans(const Image& img, int y0, int y1)
{
    std::vector<double> means;
    for (int y = y0; y < y1; ++y)
    {
        double sum = 0;
        for (int x = 0; x < img.width; ++x)
            sum += 0.299 * img.at(x, y, 0) + 0.587 * img.at(x, y, 1) + 0.114 * img.at(x, y, 2);
        means.push_back(sum / img.width / 257.0);
    }
    return means;
}

// How far the row means stray from their smooth course: the root mean
// square of each mean less the mean of the 13 rows round it (the value of
// their least-squares line there), which keeps bands up to about 10 rows
// apart.
double rowMeanDeviation(const std::vector<double>& m)
{
    const int half = 6;
    double sum = 0;
    int count = 0;
    for (int i = half; i + half < (int)m.size(); ++i)
    {
        double around = 0;
        for (int t = -half; t <= half; ++t)
            around += m[(size_t)(i + t)];
        const double d = m[(size_t)i] - around / (2 * half + 1);
        sum += d * d;
        ++count;
    }
    return std::sqrt(sum / count);
}

Image copyOfPixels(const unsigned short* pixels, int width, int height)
{
    Image image = hdrtest::makeImage(width, height);
    std::copy(pixels, pixels + image.pixels.size(), image.pixels.begin());
    return image;
}

Image crop(const Image& img, int x0, int y0, int w, int h)
{
    Image out = hdrtest::makeImage(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                out.at(x, y, c) = img.at(x0 + x, y0 + y, c);
    return out;
}
}  // namespace sunsetglow

TEST(SunsetGlow, FattalAtFullRadiusAddsNoBandsToTheGlow)
{
    QTemporaryDir own;
    ASSERT_TRUE(own.isValid());
    const HDRExampleScenes::Scene& sunset = HDRExampleScenes::Scenes()[1];
    ASSERT_EQ(sunset.name, QStringLiteral("sunset"));
    QString error;
    const QStringList files = HDRExampleScenes::ShootSeries(sunset, 960, 640, own.path(), &error);
    ASSERT_FALSE(files.isEmpty()) << error.toStdString();
    const QString preset = QDir(own.path()).filePath(QStringLiteral("pp_vu_000001.ini"));
    ASSERT_TRUE(hdrtest::writeToneMappingPreset(preset));

    Image merged;
    const QString base = QDir(hdrtest::artefactDir(QStringLiteral("sunsetglow"))).filePath(QStringLiteral("sunset"));
    hdrtest::ThreadCount threads(QThread::idealThreadCount());
    const hdrtest::WholeRoadResult road = hdrtest::runWholeRoad(
        files, preset, base, false, hdrtest::WholeRoadKind::Measured, [&](const CExposureSeries& series) {
            merged = sunsetglow::copyOfPixels(series.m_pusBuffer, (int)series.m_uiWidth, (int)series.m_uiHeight);
        });
    ASSERT_TRUE(road.merged);
    const Image result = sunsetglow::copyOfPixels(road.pixels.data(), road.width, road.height);
    ASSERT_EQ(result.width, merged.width);
    ASSERT_EQ(result.height, merged.height);

    // The glow just above the far hills left of the sun, where no cloud or
    // tree crosses the rows: its levels change smoothly from row to row, so
    // that bands one window step apart stand out. (Over the whole width the
    // clouds' own row-to-row changes would hide them.)
    const int x0 = result.width * 50 / 100, x1 = result.width * 62 / 100;
    const int y0 = result.height * 40 / 100, y1 = result.height * 52 / 100;
    const Image glowMerged = sunsetglow::crop(merged, x0, y0, x1 - x0, y1 - y0);
    const Image glowResult = sunsetglow::crop(result, x0, y0, x1 - x0, y1 - y0);
    const double before = sunsetglow::rowMeanDeviation(sunsetglow::rowMeans(glowMerged, 0, y1 - y0));
    const double after = sunsetglow::rowMeanDeviation(sunsetglow::rowMeans(glowResult, 0, y1 - y0));
    std::printf("sunset glow columns %d..%d, rows %d..%d: row-mean deviation merged %.3f, after Fattal %.3f codes\n",
                x0, x1, y0, y1, before, after);
    EXPECT_LE(after, 1.2 * before);

    const int top = result.height / 4, h = result.height * 3 / 8;
    hdrtest::writeImageFile(sunsetglow::crop(merged, 0, top, result.width, h), base + QStringLiteral("_sky_merged.png"), 8);
    hdrtest::writeImageFile(sunsetglow::crop(result, 0, top, result.width, h), base + QStringLiteral("_sky_fattal.png"), 8);
}
