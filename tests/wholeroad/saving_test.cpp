// The result of a real series saved through the image file writer in the
// formats a user picks, with the first exposure as metadata source; the
// files are kept for looking at them.
#include "model/imagefilewriter.h"
#include "tests/support/harness.h"
#include "tests/support/wholeroad.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cmath>

TEST(WholeRoadSaving, MergedSeriesSavedInEveryFamilyOfFormats)
{
    HDR_SKIP_WITHOUT_SERIES("desktop");
    const QString folder = hdrtest::artefactDir(QStringLiteral("wholeroad_saving"));
    const QString preset = QDir(folder).filePath(QStringLiteral("pp_vu_000001.ini"));
    ASSERT_TRUE(hdrtest::writeToneMappingPreset(preset));
    const QStringList files = hdrtest::seriesImageFiles(hdrtest::sharedSeriesDir(QStringLiteral("desktop")));
    ASSERT_GE(files.size(), 2);
    const hdrtest::WholeRoadResult road =
        hdrtest::runWholeRoad(files, preset, QDir(folder).filePath(QStringLiteral("road")), false);
    ASSERT_TRUE(road.merged) << "the series merge produced no image";
    const int w = road.width, h = road.height;

    const QString base = QDir(folder).filePath(QStringLiteral("desktop"));
    for (const char* ending : {"16.png", "8.pn8", ".jpg", ".tif32"})
        ASSERT_TRUE(HDRMainWindowServices::SaveImageFile(base + QLatin1String(ending), road.pixels.data(), 100, false,
                                                         w, h, files.first(), nullptr))
            << ending;

    // 16-bit PNG: the result exactly, at 300 dpi.
    const hdrtest::Image png = hdrtest::readImageFile(base + QStringLiteral("16.png"));
    ASSERT_EQ(png.width, w);
    ASSERT_EQ(png.height, h);
    EXPECT_TRUE(png.pixels == road.pixels);
    FIBITMAP* header =
        FreeImage_Load(FIF_PNG, QFile::encodeName(base + QStringLiteral("16.png")).constData(), FIF_LOAD_NOPIXELS);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(FreeImage_GetDotsPerMeterX(header), 11811u);
    FreeImage_Unload(header);

    // 8-bit PNG from ".pn8": the high bytes, dithered (a pixel may round up
    // by one); JPEG: close to them on average.
    const hdrtest::Image png8 = hdrtest::readImageFile(base + QStringLiteral("8.png"));
    const hdrtest::Image jpeg = hdrtest::readImageFile(base + QStringLiteral(".jpg"));
    ASSERT_EQ(jpeg.width, w);
    double error = 0.0;
    for (size_t i = 0; i < road.pixels.size(); ++i)
        error += std::fabs(double(jpeg.pixels[i] >> 8) - double(road.pixels[i] >> 8));
    EXPECT_LT(error / double(road.pixels.size()), 3.0);
    ASSERT_EQ(png8.width, w);
    for (size_t i = 0; i < road.pixels.size(); i += 997)
    {
        const int step = (png8.pixels[i] >> 8) - (road.pixels[i] >> 8);
        ASSERT_TRUE(step == 0 || step == 1) << i << ": " << (png8.pixels[i] >> 8) << " from " << road.pixels[i];
    }

    // Float TIFF: (v / 65535)^2.2 at a few pixels.
    const hdrtest::FloatImage tif = hdrtest::readFloatImageFile(base + QStringLiteral(".tif"));
    ASSERT_EQ(tif.width, w);
    for (size_t i = 0; i < tif.pixels.size(); i += 9973)
        EXPECT_NEAR(tif.pixels[i], std::pow(road.pixels[i] / 65535.0, 2.2), 1e-5);
}
