// The glows, blurs and focus on a real photograph at preview size (half the
// size, preview scale 0.5), with the catalogue defaults. The results are
// written as PNG for a person to look at; the checks are coarse: every
// operator changes the picture, the blurs lower the local detail, and those
// without a glow keep the mean brightness (the glow of the directional blur
// darkens mid-tones and lifts highlights).
#include "tests/support/operators.h"

#include <QDir>

#include <cmath>

using hdrtest::Image;

TEST(GlowBlurRealData, TheLivingRoomAtPreviewSize)
{
    HDR_SKIP_WITHOUT_SERIES("living_room1");
    const Image full =
        hdrtest::readImageFile(QDir(hdrtest::sharedSeriesDir("living_room1")).filePath("DSC_0073.png"));
    ASSERT_GT(full.width, 1);
    const Image src = hdrtest::halved(full);
    const QString out = hdrtest::artefactDir("glowblur_living_room");
    ASSERT_TRUE(hdrtest::writeImageFile(src, QDir(out).filePath("source.png"), 8));

    struct Run
    {
        const RV_OpDescriptor* descriptor;
        const char* file;
        bool blurs;
        bool keepsMean;
    };
    const Run runs[] = {
        {&RV_GaussSmoothDescriptor, "gauss.png", true, true},
        {&RV_GaussAuraDescriptor, "aura.png", false, false},
        {&RV_FocusDescriptor, "focus.png", true, true},
        {&RV_ImageBloomDescriptor, "bloom.png", false, false},
        {&RV_SoftRGBContrastDescriptor, "intense_glow.png", false, false},
        {&RV_NeonLightDescriptor, "neon.png", false, false},
        {&RV_RadialBlurDescriptor, "radial.png", true, true},
        {&RV_DirBlurDescriptor, "directional.png", true, false},
        {&RV_WarpDescriptor, "warp.png", false, false},
    };
    for (const Run& r : runs)
    {
        RV_Params p = hdrtest::operatorBlock(*r.descriptor);
        p.previewscalingfactor = 0.5f;
        if (r.descriptor == &RV_DirBlurDescriptor)
            p.p[1][0] = 0.4f, p.p[1][1] = 0.55f, p.p[1][2] = 0.6f, p.p[1][3] = 0.45f;
        Image dst = src;
        ASSERT_EQ(hdrtest::runOperator(r.descriptor->kernel, dst, dst, p), RV_OK) << r.descriptor->kernel;
        EXPECT_TRUE(hdrtest::writeImageFile(dst, QDir(out).filePath(r.file), 8));
        EXPECT_NE(dst.pixels, src.pixels) << r.descriptor->kernel;
        if (r.blurs)
        {
            EXPECT_LT(hdrtest::horizontalDetail(dst), hdrtest::horizontalDetail(src) * 0.9) << r.descriptor->kernel;
        }
        if (r.keepsMean)
        {
            EXPECT_NEAR(hdrtest::meanValue(dst), hdrtest::meanValue(src), hdrtest::meanValue(src) * 0.05) << r.descriptor->kernel;
        }
    }
}
