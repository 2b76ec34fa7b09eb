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

TEST(ArtworkRealData, TheLivingRoomAtPreviewSize)
{
    HDR_SKIP_WITHOUT_SERIES("living_room1");
    const Image full =
        hdrtest::readImageFile(QDir(hdrtest::sharedSeriesDir("living_room1")).filePath("DSC_0073.png"));
    ASSERT_GT(full.width, 1);
    const Image src = hdrtest::halved(full);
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
        EXPECT_GT(hdrtest::standardDeviation(dst), hdrtest::standardDeviation(src) * 0.2) << r.descriptor->kernel;
        if (r.flattens)
        {
            EXPECT_LT(hdrtest::horizontalDetail(dst), hdrtest::horizontalDetail(src) * 0.8) << r.descriptor->kernel;
        }
    }
}
