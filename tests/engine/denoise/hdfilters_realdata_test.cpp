// The HD patch filters on a real series, merged and tone-mapped the way a
// user gets it: the denoisers lower the noise of the flattest patch and keep
// the contrast of the strongest edge. The results are written as PNG for a
// person to look at.
#include "tests/support/operators.h"
#include "tests/support/wholeroad.h"

#include <QDir>

#include <cmath>

using hdrtest::Image;

namespace
{
// Mean of channel c over the box [x, x + n) x [y, y + n).
double boxMean(const Image& img, int x, int y, int n, int c)
{
    double s = 0;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i)
            s += img.at(x + i, y + j, c);
    return s / (n * n);
}

// Standard deviation of the green channel's high-pass (pixel minus its 3 x 3
// mean) over the box [x, x + n) x [y, y + n): noise without the shading.
double highPassDeviation(const Image& img, int x, int y, int n)
{
    double s = 0, s2 = 0;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i)
        {
            double m = 0;
            for (int b = -1; b <= 1; ++b)
                for (int a = -1; a <= 1; ++a)
                    m += img.at(x + i + a, y + j + b, 1);
            const double d = img.at(x + i, y + j, 1) - m / 9.0;
            s += d;
            s2 += d * d;
        }
    const double k = n * n;
    return std::sqrt(std::max(0.0, s2 / k - (s / k) * (s / k)));
}

}  // namespace

TEST(HDFiltersRealData, DenoiseLowersFlatNoiseAndKeepsEdgesOfTheMergedLivingRoom)
{
    HDR_SKIP_WITHOUT_SERIES("living_room1");
    // Three brackets around the middle exposure keep the merge short.
    const QStringList all = hdrtest::seriesImageFiles(hdrtest::sharedSeriesDir("living_room1"));
    ASSERT_GE(all.size(), 3);
    const QStringList files = all.mid(all.size() / 2 - 1, 3);
    const QString out = hdrtest::artefactDir("hdfilters_living_room");
    const QString preset = QDir(out).filePath("tonemapping.preset");
    ASSERT_TRUE(hdrtest::writeToneMappingPreset(preset));
    const hdrtest::WholeRoadResult road = hdrtest::runWholeRoad(files, preset, QDir(out).filePath("merged"), false);
    ASSERT_TRUE(road.merged);
    Image src = hdrtest::makeImage(road.width, road.height);
    src.pixels = road.pixels;

    // The flattest 24 x 24 box (least high-pass deviation with a mid-grey
    // mean) and the strongest edge (largest difference of two 6 x 6 boxes
    // side by side), on a 12-pixel grid away from the borders.
    const int n = 24, e = 6;
    int fx = 0, fy = 0, ex = 0, ey = 0;
    double flattest = 1e30, strongest = -1;
    for (int y = 16; y + n + 16 < src.height; y += 12)
        for (int x = 16; x + n + 16 < src.width; x += 12)
        {
            const double m = boxMean(src, x, y, n, 1);
            const double d = highPassDeviation(src, x, y, n);
            if (m > 8000 && m < 57000 && d < flattest)
            {
                flattest = d;
                fx = x;
                fy = y;
            }
            const double step = std::fabs(boxMean(src, x + e, y, e, 1) - boxMean(src, x, y, e, 1));
            if (step > strongest)
            {
                strongest = step;
                ex = x;
                ey = y;
            }
        }
    ASSERT_GT(flattest, 0.0);
    ASSERT_GT(strongest, 2000.0);

    ASSERT_TRUE(hdrtest::writeImageFile(src, QDir(out).filePath("source.png"), 8));
    ASSERT_TRUE(hdrtest::writeImageFile(zoomedPiece(src, fx - 60, fy - 50), QDir(out).filePath("piece_source.png"), 8));
    struct Run
    {
        const char* kernel;
        const RV_OpDescriptor* descriptor;
        float strength;
        const char* file;
        bool denoises;  // the sharpener's result is only written
    };
    const Run runs[] = {
        {"RV_calcPixelDeNoiseLumHD", &RV_DeNoiseLumHDDescriptor, 0.6f, "denoise_lum_hd.png", true},
        {"RV_calcPixelDeNoiseLumUHD", &RV_DeNoiseLumUHDDescriptor, 0.6f, "denoise_lum_uhd.png", true},
        {"RV_calcPixelDeNoiseHD", &RV_DeNoiseHDDescriptor, 0.6f, "denoise_chroma_hd.png", true},
        {"RV_calcPixelHDLumSharpen", &RV_HDLumSharpenDescriptor, 0.5f, "sharpen_lum_hd.png", false},
    };
    for (const Run& r : runs)
    {
        SCOPED_TRACE(r.kernel);
        RV_Params p = hdrtest::operatorBlock(*r.descriptor, {{0, r.strength}});
        p.previewscalingfactor = 1.0f;
        Image dst = src;
        ASSERT_EQ(hdrtest::runOperator(r.kernel, dst, dst, p), RV_OK);
        EXPECT_TRUE(hdrtest::writeImageFile(dst, QDir(out).filePath(r.file), 8));
        EXPECT_TRUE(hdrtest::writeImageFile(zoomedPiece(dst, fx - 60, fy - 50),
                                            QDir(out).filePath(QString("piece_") + r.file), 8));
        const double flatAfter = highPassDeviation(dst, fx, fy, n);
        const double stepAfter = std::fabs(boxMean(dst, ex + e, ey, e, 1) - boxMean(dst, ex, ey, e, 1));
        if (r.denoises)
        {
            EXPECT_LT(flatAfter, 0.8 * flattest);
            EXPECT_GT(stepAfter, 0.9 * strongest);
        }
    }
}
