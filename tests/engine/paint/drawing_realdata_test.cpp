// Bokeh, light bokeh, hatching and light drawing on a real photograph at
// preview size (half the size, preview scale 0.5) with the catalogue
// defaults and a disc as the aperture shape. The results are written as PNG
// for a person to look at; the checks are coarse: every operator changes
// the picture, the bokeh blurs it and keeps its mean brightness.
#include "tests/support/enginetextures.h"
#include "tests/support/operators.h"

#include <QDir>

#include <cmath>

using hdrtest::Image;

namespace
{



Image disc()
{
    Image img = hdrtest::makeImage(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
        {
            const float dx = x - 31.5f, dy = y - 31.5f;
            const uint16_t v = dx * dx + dy * dy < 29.0f * 29.0f ? 65535 : 0;
            img.at(x, y, 0) = img.at(x, y, 1) = img.at(x, y, 2) = v;
        }
    return img;
}
}  // namespace

TEST(DrawingRealData, TheLivingRoomAtPreviewSize)
{
    HDR_SKIP_WITHOUT_SERIES("living_room1");
    const Image full =
        hdrtest::readImageFile(QDir(hdrtest::sharedSeriesDir("living_room1")).filePath("DSC_0073.png"));
    ASSERT_GT(full.width, 1);
    const Image src = hdrtest::halved(full);
    const QString out = hdrtest::artefactDir("drawing_living_room");
    ASSERT_TRUE(hdrtest::writeImageFile(src, QDir(out).filePath("source.png"), 8));
    hdrtest::TextureSlot blurShape(RV_BOKEH_BLUR_FIRST_SLOT, disc());
    hdrtest::TextureSlot lightShape(RV_BOKEH_LIGHT_FIRST_SLOT, disc());

    struct Run
    {
        const RV_OpDescriptor* descriptor;
        const char* file;
        bool blurs;
    };
    const Run runs[] = {
        {&RV_BokehBlurDescriptor, "bokeh.png", true},
        {&RV_BokehLightDescriptor, "bokeh_light.png", false},
        {&RV_HatchingDescriptor, "hatching.png", false},
        {&RV_LightPaintDescriptor, "light_drawing.png", false},
    };
    for (const Run& r : runs)
    {
        RV_Params p = hdrtest::operatorBlock(*r.descriptor);
        p.previewscalingfactor = 0.5f;
        Image dst = src;
        ASSERT_EQ(hdrtest::runOperator(r.descriptor->kernel, dst, dst, p), RV_OK) << r.descriptor->kernel;
        EXPECT_TRUE(hdrtest::writeImageFile(dst, QDir(out).filePath(r.file), 8));
        EXPECT_NE(dst.pixels, src.pixels) << r.file;
        if (!r.blurs)
            continue;
        EXPECT_LT(hdrtest::horizontalDetail(dst), hdrtest::horizontalDetail(src) * 0.7) << r.file;
        EXPECT_NEAR(hdrtest::meanValue(dst), hdrtest::meanValue(src), hdrtest::meanValue(src) * 0.1) << r.file;
    }
}
