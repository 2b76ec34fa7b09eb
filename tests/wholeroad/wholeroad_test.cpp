// The whole road on the real sample series: load, align, merge, tone-map with
// a preset at its catalogue defaults, save as 16-bit TIFF and 8-bit JPEG, and
// look at the saved picture the way a user would.
#include "engine/RV_engine.h"
#include "model/mainwindowservices.h"
#include "tests/support/harness.h"
#include "tests/support/wholeroad.h"
#include "tests/wholeroad/sharedroad.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using hdrtest::Image;

namespace
{
// A tone-mapped picture uses the tonal range and does not burn out: few
// pixels black or white in every channel, and a wide spread of luminance.
void expectNeitherFlatNorClipped(const Image& picture)
{
    const size_t pixels = (size_t)picture.width * (size_t)picture.height;
    ASSERT_GT(pixels, 0u);
    size_t black = 0, white = 0;
    std::vector<size_t> histogram(256, 0);
    for (size_t i = 0; i < pixels; ++i)
    {
        const uint16_t* p = &picture.pixels[i * 3];
        black += (p[0] == 0 && p[1] == 0 && p[2] == 0) ? 1 : 0;
        white += (p[0] == 65535 && p[1] == 65535 && p[2] == 65535) ? 1 : 0;
        const unsigned int luminance = (unsigned int)(0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]);
        ++histogram[std::min(255u, luminance >> 8)];
    }
    EXPECT_LE((double)black / (double)pixels, 0.03) << "black pixels";
    EXPECT_LE((double)white / (double)pixels, 0.03) << "white pixels";

    // The luminance between the 2nd and the 98th percentile.
    size_t sum = 0;
    int low = -1, high = -1;
    for (int bin = 0; bin < 256; ++bin)
    {
        sum += histogram[bin];
        if (low < 0 && sum >= pixels / 50)
            low = bin;
        if (high < 0 && sum >= pixels - pixels / 50)
            high = bin;
    }
    const int used = (int)std::count_if(histogram.begin(), histogram.end(), [](size_t n) { return n > 0; });
    EXPECT_GE(high - low, 96) << "luminance spread " << low << ".." << high;
    EXPECT_GE(used, 128) << "distinct luminance levels";
}

class WholeRoad : public ::testing::TestWithParam<const char*>
{
};

TEST_P(WholeRoad, SeriesToSavedTiffAndJpeg)
{
    const QString name = QString::fromLatin1(GetParam());
    HDR_SKIP_WITHOUT_SERIES(GetParam());
    // The road at the program's thread count, shared with the other tests.
    const wholeroad::SharedRoad& shared = wholeroad::sharedRoad(name);
    const hdrtest::WholeRoadResult& all = shared.road;
    const QString& base = shared.base;
    // The sample data is there, so a merge that produces nothing is a failure.
    ASSERT_TRUE(all.merged) << "the series merge produced no image";
    ASSERT_TRUE(all.saved);
    const QStringList files = wholeroad::roadFiles(name);
    // The preset in a folder of this run: the artefact folder is shared by
    // every test program running at the same time.
    QTemporaryDir own;
    const QString preset = QDir(own.path()).filePath(QStringLiteral("pp_vu_000001.ini"));
    ASSERT_TRUE(hdrtest::writeToneMappingPreset(preset));

    // The saved files hold the result.
    const Image tiff = hdrtest::readImageFile(base + QStringLiteral(".tif"));
    ASSERT_EQ(all.width, tiff.width);
    ASSERT_EQ(all.height, tiff.height);
    EXPECT_TRUE(tiff.pixels == all.pixels);
    const Image jpeg = hdrtest::readImageFile(base + QStringLiteral(".jpg"));
    EXPECT_EQ(all.width, jpeg.width);
    EXPECT_EQ(all.height, jpeg.height);
    // The JPEG, encoded in bands, decodes to the pixels of FreeImage's file
    // of the same 8-bit picture.
    {
        FIBITMAP* bitmap = HDRMainWindowServices::CreateBitmapFromRGB16(all.pixels.data(), all.width, all.height, 8);
        ASSERT_TRUE(bitmap);
        const QString reference = QDir(own.path()).filePath(QStringLiteral("freeimage.jpg"));
        const bool written = FreeImage_Save(FIF_JPEG, bitmap, QFile::encodeName(reference).constData(), 95) != 0;
        FreeImage_Unload(bitmap);
        ASSERT_TRUE(written);
        EXPECT_TRUE(hdrtest::readImageFile(reference).pixels == jpeg.pixels);
    }
    expectNeitherFlatNorClipped(tiff);
    expectNeitherFlatNorClipped(jpeg);

    // The same road on one thread gives the same picture.
    hdrtest::WholeRoadResult one;
    {
        hdrtest::ThreadCount threads(1);
        one = hdrtest::runWholeRoad(files, preset, base + QStringLiteral("_1"), false);
    }
    ASSERT_TRUE(one.merged);
    EXPECT_TRUE(one.pixels == all.pixels) << "the result depends on the thread count";
}

INSTANTIATE_TEST_SUITE_P(Series, WholeRoad, ::testing::Values("memorial", "desktop", "living_room1"));
}  // namespace
