// The 3 x 3 operators on a real photograph: the denoise operators lower the
// local deviation from the 3 x 3 mean, the sharpeners raise it. The results
// are written as PNG for a person to look at.
#include "tests/support/operators.h"

#include <QDir>

#include <cmath>

using hdrtest::Image;

namespace
{
// Mean absolute deviation of the green channel from its 3 x 3 mean.
double localDeviation(const Image& img)
{
    double sum = 0.0;
    // The outermost rows and columns are skipped because they have no full 3 x 3 neighbourhood, so
    // no sample outside the image is read.
    for (int y = 1; y + 1 < img.height; ++y)
        for (int x = 1; x + 1 < img.width; ++x)
        {
            double mean = 0.0;
            for (int j = -1; j <= 1; ++j)
                for (int i = -1; i <= 1; ++i)
                    mean += img.at(x + i, y + j, 1);
            // Until this division mean holds the plain sum of nine samples. A centre of 190 among
            // eight samples of 100 sums to 990, the mean is 110 and the pixel adds 80.
            sum += std::fabs(img.at(x, y, 1) - mean / 9.0);
        }
    // Divides by the number of inner pixels: a 5 x 4 image has 3 x 2 = 6. A side of exactly 2
    // would make the divisor zero.
    return sum / ((double)(img.width - 2) * (img.height - 2));
}

}  // namespace

// Measures the source once, then runs each operator on a fresh copy and compares its deviation
// with that one reference, so no result depends on the operator before it.
TEST(Operators3x3RealData, DenoiseSmoothsAndSharpenStretchesTheLivingRoom)
{
    HDR_SKIP_WITHOUT_SERIES("living_room1");
    const Image src =
        hdrtest::readImageFile(QDir(hdrtest::sharedSeriesDir("living_room1")).filePath("DSC_0073.png"));
    ASSERT_GT(src.width, 0);
    const QString out = hdrtest::artefactDir("operators3x3_living_room");
    ASSERT_TRUE(hdrtest::writeImageFile(src, QDir(out).filePath("source.png"), 8));
    // Uses the same position arguments as the result pieces below, so the written cut-outs can be
    // compared side by side.
    ASSERT_TRUE(hdrtest::writeImageFile(zoomedPiece(src, 440, 280), QDir(out).filePath("piece_source.png"), 8));
    const double before = localDeviation(src);

    struct Run
    {
        const char* kernel;
        RV_Params params;
        const char* file;
        // Selects the direction of the check: true expects a lower deviation than the source,
        // false a higher one.
        bool smooths;
    };
    const Run runs[] = {
        {"RV_calcPixelDeNoiseAverage", hdrtest::deNoiseAverageBlock(1.0f), "denoise_average.png", true},
        {"RV_calcPixelSubDeNoiseAverage", hdrtest::subDeNoiseAverageBlock(1.0f, 1.0f), "subdenoise.png", true},
        {"RV_calcPixelDeNoiseMinMax", hdrtest::deNoiseMinMaxBlock(1.0f), "denoise_minmax.png", true},
        {"RV_calcPixelSharpen", hdrtest::sharpenBlock(1.0f), "sharpen.png", false},
        {"RV_calcPixelSubSharpen", hdrtest::subSharpenBlock(1.0f, 1.0f), "subsharpen.png", false},
    };
    for (const Run& r : runs)
    {
        // The copy serves as source and destination at once, so this also exercises the in-place
        // path; src stays untouched for the next run.
        Image dst = src;
        ASSERT_EQ(hdrtest::runOperator(r.kernel, dst, dst, r.params), RV_OK) << r.kernel;
        EXPECT_TRUE(hdrtest::writeImageFile(dst, QDir(out).filePath(r.file), 8));
        EXPECT_TRUE(hdrtest::writeImageFile(zoomedPiece(dst, 440, 280), QDir(out).filePath(QString("piece_") + r.file), 8));
        const double after = localDeviation(dst);
        if (r.smooths)
        {
            // The 5 percent margin keeps a barely visible effect from passing: with 200 before, a
            // denoiser has to end below 190 and a sharpener above 210.
            EXPECT_LT(after, before * 0.95) << r.kernel;
        }
        else
        {
            EXPECT_GT(after, before * 1.05) << r.kernel;
        }
    }
}

TEST(BilateralRealData, TheBilateralFamilySmoothsTheLivingRoom)
{
    HDR_SKIP_WITHOUT_SERIES("living_room1");
    const Image src =
        hdrtest::readImageFile(QDir(hdrtest::sharedSeriesDir("living_room1")).filePath("DSC_0073.png"));
    ASSERT_GT(src.width, 0);
    const QString out = hdrtest::artefactDir("bilateral_living_room");
    const double before = localDeviation(src);
    struct Run
    {
        const char* kernel;
        const RV_OpDescriptor* descriptor;
        const char* file;
    };
    // Catalogue defaults; the radii are scaled to the 1024-pixel picture.
    const Run runs[] = {
        {"RV_calcPixelDeNoiseBanding", &RV_DeNoiseBandingDescriptor, "banding.png"},
        {"RV_calcPixelColorClouds", &RV_ColorCloudsDescriptor, "colorclouds.png"},
        {"RV_calcPixelDeNoiseColor", &RV_DeNoiseColorDescriptor, "denoisecolor.png"},
        {"RV_calcPixelDeNoiseFlatten", &RV_DeNoiseFlattenDescriptor, "flatten.png"},
        {"RV_calcPixelSkySmooth", &RV_SkySmoothDescriptor, "skysmooth.png"},
        {"RV_calcPixelImageSmooth", &RV_ImageSmoothDescriptor, "imagesmooth.png"},
        {"RV_calcPixelChannelSmooth", &RV_ChannelSmoothDescriptor, "channelsmooth.png"},
        {"RV_calcPixelColorSmooth", &RV_ColorSmoothDescriptor, "colorsmooth.png"},
    };
    for (const Run& r : runs)
    {
        RV_Params p = hdrtest::operatorBlock(*r.descriptor);
        // Set after the descriptor's defaults are in the block, and for every run, because p is
        // built anew each time.
        p.previewscalingfactor = 0.25f;
        Image dst = src;
        ASSERT_EQ(hdrtest::runOperator(r.kernel, dst, dst, p), RV_OK) << r.kernel;
        EXPECT_TRUE(hdrtest::writeImageFile(dst, QDir(out).filePath(r.file), 8));
        EXPECT_TRUE(hdrtest::writeImageFile(zoomedPiece(dst, 440, 280), QDir(out).filePath(QString("piece_") + r.file), 8));
        // Looser than the 3 x 3 test: there is no margin, and a result with an unchanged deviation
        // passes, so this only catches operators that roughen the picture.
        EXPECT_LE(localDeviation(dst), before) << r.kernel;
    }
}
