// The enhancers, sharpeners, denoisers, morphology filters, dither and
// artefact removal on a real photograph at their catalogue defaults: no
// colour cast or brightness shift, denoisers calm the local deviation,
// sharpeners raise it. Every result is written as PNG (whole and a 4x piece)
// for a person to look at beside the source.
#include "tests/support/operators.h"

#include "engine/RV_engine.h"

#include <QDir>

#include <cmath>

using hdrtest::Image;

namespace
{
// Mean absolute deviation of the green channel from its 3 x 3 mean.
double localDeviation(const Image& img)
{
    // The one-pixel frame is left out so that the 3 x 3 window stays inside the picture. The image
    // must therefore be at least 3 x 3, or the divisor at the end is no longer positive.
    double sum = 0.0;
    for (int y = 1; y + 1 < img.height; ++y)
        for (int x = 1; x + 1 < img.width; ++x)
        {
            double mean = 0.0;
            for (int j = -1; j <= 1; ++j)
                for (int i = -1; i <= 1; ++i)
                    mean += img.at(x + i, y + j, 1);
            // The variable holds the sum of the nine samples until this division. A single pixel
            // 900 above a flat area raises its own mean by 100, so it adds 800 here and 100 at
            // each of its eight neighbours.
            sum += std::fabs(img.at(x, y, 1) - mean / 9.0);
        }
    return sum / ((double)(img.width - 2) * (img.height - 2));
}

double channelMean(const Image& img, int c)
{
    double sum = 0.0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            sum += img.at(x, y, c);
    return sum / ((double)img.width * img.height);
}

// The direction in which localDeviation() has to move between source and result. Either leaves
// only the check of the channel means.
enum Effect
{
    Calms,      // lowers the local deviation
    Sharpens,   // raises it
    Either
};
}  // namespace

TEST(OperatorsRealData, LivingRoomAtCatalogueDefaults)
{
    HDR_SKIP_WITHOUT_SERIES("living_room1");
    const Image src =
        hdrtest::readImageFile(QDir(hdrtest::sharedSeriesDir("living_room1")).filePath("DSC_0073.png"));
    ASSERT_GT(src.width, 0);
    const QString out = hdrtest::artefactDir("operators_living_room");
    ASSERT_TRUE(hdrtest::writeImageFile(src, QDir(out).filePath("source.png"), 8));
    ASSERT_TRUE(hdrtest::writeImageFile(zoomedPiece(src, 440, 280), QDir(out).filePath("piece_source.png"), 8));
    // Measured on the 16-bit pixels in memory, so the 8-bit PNG files written for viewing have no
    // influence on the comparison.
    const double before = localDeviation(src);

    // The sharpener takes its line from slots 0 to 3 of p[1] as x1, y1, x2, y2 in fractions of the
    // picture. It runs from (0.4, 0.55) to (0.6, 0.45), a short slanted line across the centre.
    RV_Params dirSharpen = hdrtest::operatorBlock(RV_DirSharpenDescriptor);
    const float line[4] = {0.4f, 0.55f, 0.6f, 0.45f};
    for (int i = 0; i < 4; ++i)
        dirSharpen.p[1][i] = line[i];
    struct Run
    {
        const char* kernel;
        RV_Params params;
        Effect effect;
        // The bound is strict and holds for the three channels separately. With 0.03 and a source
        // mean of 20000, the result's mean must stay less than 600 away.
        double maxShift;  // largest change of a channel mean, relative
    };
    // The order has no influence on the results, because the loop below gives each kernel a fresh
    // copy of the source and not the output of the row before.
    const Run runs[] = {
        {"RV_calcPixelEnhance", hdrtest::operatorBlock(RV_EnhanceDescriptor), Sharpens, 0.03},
        {"RV_calcPixelColorEnhance", hdrtest::operatorBlock(RV_ColorEnhanceDescriptor), Sharpens, 0.03},
        {"RV_calcPixelArtworkEnhance", hdrtest::operatorBlock(RV_ArtworkEnhanceDescriptor), Either, 0.25},
        {"RV_calcPixelDirSharpen", dirSharpen, Sharpens, 0.05},
        {"RV_calcPixelGradientSharpen", hdrtest::operatorBlock(RV_GradientSharpenDescriptor), Sharpens, 0.03},
        {"RV_calcPixelGradientSoften", hdrtest::operatorBlock(RV_GradientSoftenDescriptor), Calms, 0.03},
        {"RV_calcPixelGradientHDSharpen", hdrtest::operatorBlock(RV_GradientHDSharpenDescriptor), Sharpens, 0.03},
        {"RV_calcPixelDeNoiseVariance", hdrtest::operatorBlock(RV_DeNoiseVarianceDescriptor), Calms, 0.01},
        {"RV_calcPixelDeNoiseIterative", hdrtest::operatorBlock(RV_DeNoiseIterativeDescriptor), Calms, 0.01},
        {"RV_calcPixelDeNoiseMedian", hdrtest::operatorBlock(RV_DeNoiseMedianDescriptor), Calms, 0.01},
        {"RV_calcPixelDeNoiseGapfill", hdrtest::operatorBlock(RV_DeNoiseGapfillDescriptor), Calms, 0.01},
        {"RV_calcPixelDilate", hdrtest::operatorBlock(RV_DilateDescriptor), Calms, 0.12},
        {"RV_calcPixelErode", hdrtest::operatorBlock(RV_ErodeDescriptor), Calms, 0.12},
        {"RV_calcPixelDoppler", hdrtest::operatorBlock(RV_DopplerDescriptor), Either, 0.03},
        {"RV_calcPixelDitherFS", hdrtest::operatorBlock(RV_DitherFSDescriptor), Either, 0.01},
        {"RV_calcPixelRemoveArtifacts", hdrtest::operatorBlock(RV_RemoveArtifactsDescriptor, {{2, 0.3f}}), Calms, 0.01},
    };
    for (const Run& r : runs)
    {
        SCOPED_TRACE(r.kernel);
        Image dst = src;  // the dither and the artefact removal work on the destination
        ASSERT_EQ(hdrtest::runOperator(r.kernel, src, dst, r.params), RV_OK);
        // The prefix "RV_calcPixel" has 12 characters, so "RV_calcPixelDeNoiseMedian" becomes
        // "denoisemedian". A kernel name without this prefix would lose part of its own name here,
        // and two names could end up as the same file.
        const QString name = QString::fromLatin1(r.kernel).mid(12).toLower();
        ASSERT_TRUE(hdrtest::writeImageFile(dst, QDir(out).filePath(name + ".png"), 8));
        ASSERT_TRUE(hdrtest::writeImageFile(zoomedPiece(dst, 440, 280), QDir(out).filePath("piece_" + name + ".png"), 8));
        const double after = localDeviation(dst);
        // Both comparisons are strict: a kernel that hands the picture back unchanged gives equal
        // deviations and fails as Calms and as Sharpens alike.
        if (r.effect == Calms)
        {
            EXPECT_LT(after, before);
        }
        if (r.effect == Sharpens)
        {
            EXPECT_GT(after, before);
        }
        for (int c = 0; c < 3; ++c)
        {
            // A colour cast shows as one channel leaving its bound while the others keep theirs, a
            // brightness shift as all three moving together. The message prints both means to tell
            // the two apart.
            const double m0 = channelMean(src, c), m1 = channelMean(dst, c);
            EXPECT_LT(std::fabs(m1 - m0) / m0, r.maxShift) << "channel " << c << ": " << m0 << " -> " << m1;
        }
    }
}
