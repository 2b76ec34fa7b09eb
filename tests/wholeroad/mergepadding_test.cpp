// Padding that frames bring along is no picture content: the "memorial"
// series' darker frames are registered copies whose uncovered borders are
// pure blue (up to 28 rows at the top), and aligning them blends the edges
// of that padding with the picture. The merged image and the result of the
// whole road show no band along the top and no coloured line at any border.
#include "model/exposure.h"
#include "model/exposureseries.h"
#include "tests/support/harness.h"
#include "tests/support/wholeroad.h"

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

namespace mergepaddingtest
{
struct PaddingRoad
{
    Image merged, result;
};

PaddingRoad paddingRoadOf(const QString& name)
{
    PaddingRoad road;
    QTemporaryDir own;
    const QString preset = QDir(own.path()).filePath(QStringLiteral("pp_vu_000001.ini"));
    if (!hdrtest::writeToneMappingPreset(preset))
        return road;
    const QStringList files = hdrtest::seriesImageFiles(hdrtest::sharedSeriesDir(name));
    const QString base = QDir(hdrtest::artefactDir(QStringLiteral("mergepadding"))).filePath(name);
    hdrtest::ThreadCount threads(QThread::idealThreadCount());
    const hdrtest::WholeRoadResult all = hdrtest::runWholeRoad(
        files, preset, base, false, hdrtest::WholeRoadKind::Measured, [&](const CExposureSeries& series) {
            road.merged = hdrtest::makeImage((int)series.m_uiWidth, (int)series.m_uiHeight);
            std::copy(series.m_pusBuffer, series.m_pusBuffer + road.merged.pixels.size(), road.merged.pixels.begin());
        });
    if (all.merged && !all.pixels.empty())
    {
        road.result = hdrtest::makeImage(all.width, all.height);
        std::copy(all.pixels.begin(), all.pixels.end(), road.result.pixels.begin());
    }
    return road;
}

double lumaOf(const Image& img, int x, int y)
{
    return 0.299 * img.at(x, y, 0) + 0.587 * img.at(x, y, 1) + 0.114 * img.at(x, y, 2);
}

// Mean luma of the rows [y0, y1).
double rowsLuma(const Image& img, int y0, int y1)
{
    double sum = 0.0;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < img.width; ++x)
            sum += lumaOf(img, x, y);
    return sum / ((double)(y1 - y0) * img.width);
}

// r/g and b/g of the channel sums over the pixels (x, y) with x in [x0, x1)
// and y in [y0, y1).
struct Ratios
{
    double rg = 0.0, bg = 0.0;
};

Ratios ratiosIn(const Image& img, int x0, int x1, int y0, int y1)
{
    double s[3] = {1.0, 1.0, 1.0};
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            for (int c = 0; c < 3; ++c)
                s[c] += img.at(x, y, c);
    return {s[0] / s[1], s[2] / s[1]};
}

// Each border's outer two lines have the colour of the lines 3 to 8 px in.
void expectNoColouredBorder(const Image& img, const char* what)
{
    const int w = img.width, h = img.height;
    struct Side
    {
        const char* name;
        Ratios outer, inner;
    };
    const Side sides[4] = {
        {"top", ratiosIn(img, 8, w - 8, 0, 2), ratiosIn(img, 8, w - 8, 3, 9)},
        {"bottom", ratiosIn(img, 8, w - 8, h - 2, h), ratiosIn(img, 8, w - 8, h - 9, h - 3)},
        {"left", ratiosIn(img, 0, 2, 8, h - 8), ratiosIn(img, 3, 9, 8, h - 8)},
        {"right", ratiosIn(img, w - 2, w, 8, h - 8), ratiosIn(img, w - 9, w - 3, 8, h - 8)},
    };
    for (const Side& s : sides)
    {
        std::printf("%s %s border r/g %.3f b/g %.3f, inside %.3f %.3f\n", what, s.name, s.outer.rg, s.outer.bg,
                    s.inner.rg, s.inner.bg);
        EXPECT_NEAR(s.outer.rg, s.inner.rg, 0.08) << what << " " << s.name << " border r/g";
        EXPECT_NEAR(s.outer.bg, s.inner.bg, 0.08) << what << " " << s.name << " border b/g";
    }
}

TEST(MergePadding, MemorialLeavesNoBandAndNoBorderLine)
{
    HDR_SKIP_WITHOUT_SERIES("memorial");
    const PaddingRoad road = paddingRoadOf(QStringLiteral("memorial"));
    ASSERT_GT(road.merged.width, 0) << "the series was not merged";
    ASSERT_EQ(road.result.width, road.merged.width);
    const QString folder = hdrtest::sharedSeriesDir(QStringLiteral("memorial"));
    // The 4 s frame has no padding below its first row.
    const Image four = hdrtest::readImageFile(QDir(folder).filePath(QStringLiteral("memorial0064.png")));
    ASSERT_EQ(four.width, road.merged.width) << "the tripod series keeps its size";
    ASSERT_EQ(four.height, road.merged.height);

    // The top rows follow the 4 s frame without a step: the ratio of the
    // merged picture's mean luma to the frame's, in bands of 4 rows from row
    // 4 (the frame's own padding above) to row 60, changes by at most 0.05
    // from one band to the next. The merge lifts darker rows more than
    // lighter ones, so the ratio drifts, but a band of padding merged as
    // content stepped it by a third.
    double last = 0.0;
    for (int y = 4; y < 60; y += 4)
    {
        const double ratio = rowsLuma(road.merged, y, y + 4) / rowsLuma(four, y, y + 4);
        std::printf("memorial rows %d-%d: merged / 4 s frame %.3f\n", y, y + 3, ratio);
        if (y > 4)
        {
            EXPECT_NEAR(ratio, last, 0.05) << "rows " << y << " to " << y + 3;
        }
        last = ratio;
    }

    expectNoColouredBorder(road.merged, "merged");
    expectNoColouredBorder(road.result, "result");

}
}  // namespace mergepaddingtest
