// The drawing and stylise operators on a real photograph at preview size
// (half the size, preview scale 0.5), with the catalogue defaults. The
// results are written as PNG for a person to look at; the checks are coarse:
// every operator changes the picture, the pencil drawings are lighter than
// the photograph (strokes on white paper), and the oil painting keeps the
// mean brightness.
#include "tests/support/operators.h"

#include <QDir>

using hdrtest::Image;

TEST(StyliseRealData, TheLivingRoomAtPreviewSize)
{
    HDR_SKIP_WITHOUT_SERIES("living_room1");
    const Image full =
        hdrtest::readImageFile(QDir(hdrtest::sharedSeriesDir("living_room1")).filePath("DSC_0073.png"));
    ASSERT_GT(full.width, 1);
    const Image src = hdrtest::halved(full);
    const QString out = hdrtest::artefactDir("stylise_living_room");
    ASSERT_TRUE(hdrtest::writeImageFile(src, QDir(out).filePath("source.png"), 8));

    const struct
    {
        const RV_OpDescriptor* descriptor;
        const char* file;
    } runs[] = {
        {&RV_PencilPaintDescriptor, "pencil.png"},   {&RV_ColorPencilPaintDescriptor, "colour_pencil.png"},
        {&RV_ComicPaintDescriptor, "comic.png"},     {&RV_PosterizeDescriptor, "posterize.png"},
        {&RV_BorderDescriptor, "frame.png"},         {&RV_PsychoDescriptor, "psychedelic.png"},
        {&RV_PopartDescriptor, "popart.png"},        {&RV_ColorSolarizeDescriptor, "solarize.png"},
        {&RV_OilpaintDescriptor, "oilpaint.png"},
    };
    for (const auto& r : runs)
    {
        RV_Params p = hdrtest::operatorBlock(*r.descriptor);
        p.previewscalingfactor = 0.5f;
        Image dst = src;
        ASSERT_EQ(hdrtest::runOperator(r.descriptor->kernel, dst, dst, p), RV_OK) << r.descriptor->kernel;
        EXPECT_TRUE(hdrtest::writeImageFile(dst, QDir(out).filePath(r.file), 8));
        EXPECT_NE(dst.pixels, src.pixels) << r.descriptor->kernel;
        if (r.descriptor == &RV_PencilPaintDescriptor || r.descriptor == &RV_ColorPencilPaintDescriptor)
        {
            EXPECT_GT(hdrtest::meanValue(dst), hdrtest::meanValue(src) * 1.15) << r.descriptor->kernel;
        }
        if (r.descriptor == &RV_OilpaintDescriptor)
        {
            EXPECT_NEAR(hdrtest::meanValue(dst), hdrtest::meanValue(src), hdrtest::meanValue(src) * 0.03);
        }
    }
}
