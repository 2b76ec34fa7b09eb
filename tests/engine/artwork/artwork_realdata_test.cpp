// The artwork operators on a real photograph at preview size (half the size,
// preview scale 0.5), with the catalogue defaults and the synthetic
// textures. The results are written as PNG for a person to look at; the
// checks are coarse: every operator changes the picture and keeps a picture
// (not a flat or black field), and the region painting flattens the detail.
#include "tests/support/operators.h"
#include "tests/support/operatortextures.h"

#include <QDir>

#include <cmath>

using hdrtest::Image;

namespace
{
Image halved(const Image& img)
{
    Image out = hdrtest::makeImage(img.width / 2, img.height / 2);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            for (int c = 0; c < 3; ++c)
                out.at(x, y, c) = (uint16_t)((img.at(2 * x, 2 * y, c) + img.at(2 * x + 1, 2 * y, c) +
                                              img.at(2 * x, 2 * y + 1, c) + img.at(2 * x + 1, 2 * y + 1, c)) /
                                             4);
    return out;
}

// Mean absolute difference of the green channel from its right neighbour.
double detail(const Image& img)
{
    double sum = 0.0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x + 1 < img.width; ++x)
            sum += std::fabs((double)img.at(x + 1, y, 1) - img.at(x, y, 1));
    return sum / ((double)img.height * (img.width - 1));
}

double deviation(const Image& img)
{
    double sum = 0.0, sq = 0.0;
    for (uint16_t v : img.pixels)
        sum += v, sq += (double)v * v;
    const double n = (double)img.pixels.size(), m = sum / n;
    return std::sqrt(std::max(0.0, sq / n - m * m));
}
}  // namespace

TEST(ArtworkRealData, TheLivingRoomAtPreviewSize)
{
    HDR_SKIP_WITHOUT_SERIES("living_room1");
    const Image full =
        hdrtest::readImageFile(QDir(hdrtest::sharedSeriesDir("living_room1")).filePath("DSC_0073.png"));
    ASSERT_GT(full.width, 1);
    const Image src = halved(full);
    const QString out = hdrtest::artefactDir("artwork_living_room");
    ASSERT_TRUE(hdrtest::writeImageFile(src, QDir(out).filePath("source.png"), 8));
    hdrtest::ArtworkTextures textures;

    struct Run
    {
        const RV_OpDescriptor* descriptor;
        const char* file;
        bool flattens;
    };
    const Run runs[] = {
        {&RV_WaxPaintDescriptor, "wax.png", false},
        {&RV_PlasticsDescriptor, "foil.png", false},
        {&RV_SoftReliefDescriptor, "soft_relief.png", false},
        {&RV_PaintingDescriptor, "brush_drawing.png", true},
        {&RV_OelbildDescriptor, "baroque.png", false},
        {&RV_PaintbrushDescriptor, "brush_strokes.png", false},
        {&RV_CubifyDescriptor, "cubes.png", false},
        {&RV_FotoMosaikDescriptor, "photo_mosaic.png", false},
        {&RV_ThemeMosaikDescriptor, "theme_mosaic.png", false},
        {&RV_ChalkPaintDescriptor, "chalk.png", false},
        {&RV_PolygonizeDescriptor, "polygons.png", false},  // borders and relief add edges
    };
    for (const Run& r : runs)
    {
        RV_Params p = hdrtest::operatorBlock(*r.descriptor);
        p.previewscalingfactor = 0.5f;
        Image dst = src;
        ASSERT_EQ(hdrtest::runOperator(r.descriptor->kernel, dst, dst, p), RV_OK) << r.descriptor->kernel;
        EXPECT_TRUE(hdrtest::writeImageFile(dst, QDir(out).filePath(r.file), 8));
        EXPECT_NE(dst.pixels, src.pixels) << r.descriptor->kernel;
        EXPECT_GT(deviation(dst), deviation(src) * 0.2) << r.descriptor->kernel;
        if (r.flattens)
        {
            EXPECT_LT(detail(dst), detail(src) * 0.8) << r.descriptor->kernel;
        }
    }
}
