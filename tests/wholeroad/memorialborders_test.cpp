// The "memorial" series' frames are registered copies whose uncovered
// borders are flat blue, up to 28 rows deep at the top of the darkest ones.
// The whole road (loading, alignment, merge, "Tonemapping Fattal") keeps
// that padding out of the picture: no darker band along the top and no
// coloured line at a border; and the wooden vaults, the picture's shadows,
// keep the colour the long exposures give them. Crops of the top left corner
// (merged image and result, 16-bit TIFF) are kept for a person to look at.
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

namespace memorialborderstest
{
// The deepest padding of the series' frames, in rows from the top.
constexpr int kPaddedRows = 28;

struct MemorialRoad
{
    Image merged, result;
};

Image copyOf(const uint16_t* pixels, int width, int height)
{
    Image image = hdrtest::makeImage(width, height);
    std::copy(pixels, pixels + image.pixels.size(), image.pixels.begin());
    return image;
}

MemorialRoad runMemorialRoad()
{
    MemorialRoad road;
    QTemporaryDir own;
    const QString preset = QDir(own.path()).filePath(QStringLiteral("pp_vu_000001.ini"));
    if (!hdrtest::writeToneMappingPreset(preset))
        return road;
    const QStringList files = hdrtest::seriesImageFiles(hdrtest::sharedSeriesDir(QStringLiteral("memorial")));
    const QString base = QDir(hdrtest::artefactDir(QStringLiteral("memorialborders"))).filePath(QStringLiteral("memorial"));
    hdrtest::ThreadCount threads(QThread::idealThreadCount());
    const hdrtest::WholeRoadResult all = hdrtest::runWholeRoad(
        files, preset, base, false, hdrtest::WholeRoadKind::Measured, [&](const CExposureSeries& series) {
            road.merged = copyOf(series.m_pusBuffer, (int)series.m_uiWidth, (int)series.m_uiHeight);
        });
    if (all.merged && !all.pixels.empty())
        road.result = copyOf(all.pixels.data(), all.width, all.height);
    return road;
}

// The road runs once for all tests of this file.
const MemorialRoad& memorialRoad()
{
    static const MemorialRoad road = runMemorialRoad();
    return road;
}

double luma(const Image& img, int x, int y)
{
    return 0.299 * img.at(x, y, 0) + 0.587 * img.at(x, y, 1) + 0.114 * img.at(x, y, 2);
}

// Mean luma of the rows [y0, y1), the 8 columns at each side left out.
double rowsLuma(const Image& img, int y0, int y1)
{
    double sum = 0.0;
    for (int y = y0; y < y1; ++y)
        for (int x = 8; x < img.width - 8; ++x)
            sum += luma(img, x, y);
    return sum / ((double)(y1 - y0) * (img.width - 16));
}

// r/g and b/g of the channel sums of a rectangle, or of the flagged pixels.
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
        std::printf("memorial %s %s border r/g %.3f b/g %.3f, inside %.3f %.3f\n", what, s.name, s.outer.rg,
                    s.outer.bg, s.inner.rg, s.inner.bg);
        EXPECT_NEAR(s.outer.rg, s.inner.rg, 0.08) << what << " " << s.name << " border r/g";
        EXPECT_NEAR(s.outer.bg, s.inner.bg, 0.08) << what << " " << s.name << " border b/g";
    }
}

void writeCorner(const Image& img, const QString& name)
{
    const int size = std::min(256, std::min(img.width, img.height));
    Image crop = hdrtest::makeImage(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            for (int c = 0; c < 3; ++c)
                crop.at(x, y, c) = img.at(x, y, c);
    const QString dir = hdrtest::artefactDir(QStringLiteral("memorialborders"));
    hdrtest::writeImageFile(crop, QDir(dir).filePath(name + QStringLiteral(".tif")));
    hdrtest::writeImageFile(crop, QDir(dir).filePath(name + QStringLiteral(".png")), 8);
}

TEST(MemorialBorders, NoBandAlongTheTopAndNoLineAtTheBorders)
{
    HDR_SKIP_WITHOUT_SERIES("memorial");
    const MemorialRoad& road = memorialRoad();
    ASSERT_GT(road.merged.width, 0) << "the series was not merged";
    ASSERT_EQ(road.result.width, road.merged.width);
    const QDir folder(hdrtest::sharedSeriesDir(QStringLiteral("memorial")));
    // The 2 s frame has no padding.
    const Image two = hdrtest::readImageFile(folder.filePath(QStringLiteral("memorial0065.png")));
    ASSERT_EQ(two.width, road.merged.width) << "the tripod series keeps its size";
    ASSERT_EQ(two.height, road.merged.height);
    writeCorner(road.merged, QStringLiteral("merged_corner"));
    writeCorner(road.result, QStringLiteral("result_corner"));

    // Rows 0 to 40 against the rows below, each measured against the 2 s
    // frame: merged as picture, the padding made the top rows 35 to 45 %
    // darker (the merge's tone is not the frame's, so the ratio is no
    // constant: on the clean series it is higher at the top). And no step
    // inside the top rows (the padding of two frames ended at rows 12 and
    // 28): in the merged picture the ratio of bands of 4 rows to the frame
    // lies within 3 % of the mean of the bands above and below.
    for (const Image* picture : {&road.merged, &road.result})
    {
        const char* what = picture == &road.merged ? "merged" : "result";
        auto ratio = [&](int y0, int y1) { return rowsLuma(*picture, y0, y1) / rowsLuma(two, y0, y1); };
        const double top = ratio(0, 41), below = ratio(41, 121);
        std::printf("memorial %s: rows 0-40 / 2 s frame %.3f, rows 41-120 %.3f\n", what, top, below);
        EXPECT_GT(top / below, 0.95) << what << ": rows 0 to 40 against the rows below";
        // Fattal's local contrast moves the result's rows by a few per cent
        // on its own, and below the padding the picture's own structures
        // move the ratio too; the steps are looked for where the padding lay.
        for (int y = 4; picture == &road.merged && y + 8 <= kPaddedRows + 8; y += 4)
        {
            const double here = ratio(y, y + 4), around = 0.5 * (ratio(y - 4, y) + ratio(y + 4, y + 8));
            EXPECT_NEAR(here / around, 1.0, 0.03) << what << ": rows " << y << " to " << y + 3;
        }
        expectNoColouredBorder(*picture, what);
    }
}

// The vaults are the darkest fifth of the result (by luma). Their r/g in the
// merged image and in the result lies within 0.15 of the 4 s and the 16 s
// frame's, the frames that show them. The film's fog gives every frame a
// floor of its own colour; a black point stretch that took that floor off
// each channel alike had turned the vaults orange-red (r/g 2.6 against 1.8
// to 1.9). Their b/g is no measure: the fog's blue differs from frame to
// frame (0.97 in the 4 s frame, 0.74 in the 16 s one).
TEST(MemorialBorders, VaultsKeepTheLongExposuresColour)
{
    HDR_SKIP_WITHOUT_SERIES("memorial");
    const MemorialRoad& road = memorialRoad();
    ASSERT_GT(road.merged.width, 0) << "the series was not merged";
    ASSERT_EQ(road.result.width, road.merged.width);
    const Image& result = road.result;
    const size_t count = (size_t)result.width * (size_t)result.height;
    std::vector<double> lumas(count);
    for (size_t i = 0; i < count; ++i)
        lumas[i] = luma(result, (int)(i % result.width), (int)(i / result.width));
    std::vector<double> sorted = lumas;
    std::nth_element(sorted.begin(), sorted.begin() + (long)(count / 5), sorted.end());
    const double limit = sorted[count / 5];
    auto ratiosOver = [&](const Image& img) {
        double s[3] = {0.0, 0.0, 0.0};
        for (size_t i = 0; i < count; ++i)
            if (lumas[i] <= limit)
                for (int c = 0; c < 3; ++c)
                    s[c] += img.pixels[i * 3 + c];
        return Ratios{s[0] / s[1], s[2] / s[1]};
    };
    const Ratios merged = ratiosOver(road.merged), tonemapped = ratiosOver(result);
    std::printf("memorial vaults r/g, b/g: merged %.3f %.3f, result %.3f %.3f\n", merged.rg, merged.bg, tonemapped.rg,
                tonemapped.bg);
    const QDir folder(hdrtest::sharedSeriesDir(QStringLiteral("memorial")));
    for (const char* file : {"memorial0064.png", "memorial0062.png"})
    {
        const Image frame = hdrtest::readImageFile(folder.filePath(QString::fromLatin1(file)));
        ASSERT_EQ(frame.width, result.width) << file;
        ASSERT_EQ(frame.height, result.height) << file;
        const Ratios want = ratiosOver(frame);
        std::printf("memorial vaults r/g, b/g in %s: %.3f %.3f\n", file, want.rg, want.bg);
        EXPECT_NEAR(merged.rg, want.rg, 0.15) << "merged against " << file;
        EXPECT_NEAR(tonemapped.rg, want.rg, 0.15) << "result against " << file;
    }
}
}  // namespace memorialborderstest
