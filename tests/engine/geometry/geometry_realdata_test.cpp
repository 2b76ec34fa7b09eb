// The geometric operators on a real photograph at preview size (half the
// size, preview scale 0.5), each with a setting that shows its effect. The
// results are written as PNG for a person to look at; the checks are coarse:
// every operator changes the picture, and those that only move pixels about
// keep the colours of the picture (no cast: the mean of each channel stays
// near the source's where the result is not black).
#include "tests/support/enginetextures.h"
#include "tests/support/operators.h"

#include <QDir>

#include <cmath>

using hdrtest::Image;

namespace
{

// Mean of channel c over the pixels that are not black.
double channelMean(const Image& img, int c)
{
    double sum = 0.0;
    long n = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (img.at(x, y, 0) || img.at(x, y, 1) || img.at(x, y, 2))
                sum += img.at(x, y, c), ++n;
    return n ? sum / (double)n : 0.0;
}
}  // namespace

TEST(GeometryRealData, TheLivingRoomAtPreviewSize)
{
    HDR_SKIP_WITHOUT_SERIES("living_room1");
    const Image full =
        hdrtest::readImageFile(QDir(hdrtest::sharedSeriesDir("living_room1")).filePath("DSC_0073.png"));
    ASSERT_GT(full.width, 1);
    const Image src = hdrtest::halved(full);
    const QString out = hdrtest::artefactDir("geometry_living_room");
    ASSERT_TRUE(hdrtest::writeImageFile(src, QDir(out).filePath("source.png"), 8));
    hdrtest::TextureSlot glass(RV_GLASS_TEXTURE_SLOT, hdrtest::makeTexture(993, 993, 21));

    struct Run
    {
        const RV_OpDescriptor* descriptor;
        const char* file;
        std::initializer_list<std::pair<int, float>> values;
        bool keepsColours;
    };
    const Run runs[] = {
        {&RV_RotateDescriptor, "rotate_30.png", {{0, 0.5f + 30.0f / 360.0f}}, true},
        {&RV_RotateDescriptor, "rotate_twist.png", {{1, 0.4f}}, true},
        {&RV_HorizonDescriptor, "horizon_plus10.png", {{0, 1.0f}}, true},
        {&RV_PerspectiveDescriptor, "perspective.png", {{0, 0.8f}, {1, 0.35f}, {2, 0.2f}}, true},
        {&RV_AddFrameDescriptor, "frame_70.png", {{0, 0.4f}}, true},
        {&RV_MagnetDescriptor, "magnet.png", {{0, 1.0f}}, true},
        {&RV_TwirlDescriptor, "twirl.png", {{1, 0.2f}}, true},
        {&RV_AirbagDescriptor, "airbag.png", {{0, 1.0f}}, true},
        {&RV_LensCorrectionDescriptor, "lens_barrel.png", {{0, 0.2f}}, true},
        {&RV_LensCorrectionDescriptor, "lens_pincushion.png", {{0, 0.8f}}, true},
        {&RV_ChromaticMoveDescriptor, "chromatic.png", {}, false},
        {&RV_GlasStructDescriptor, "glass.png", {}, false},
    };
    for (const Run& r : runs)
    {
        RV_Params p = hdrtest::operatorBlock(*r.descriptor, r.values);
        p.previewscalingfactor = 0.5f;
        Image dst = src;
        ASSERT_EQ(hdrtest::runOperator(r.descriptor->kernel, dst, dst, p), RV_OK) << r.descriptor->kernel;
        EXPECT_TRUE(hdrtest::writeImageFile(dst, QDir(out).filePath(r.file), 8));
        EXPECT_NE(dst.pixels, src.pixels) << r.file;
        if (!r.keepsColours)
            continue;
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(channelMean(dst, c), channelMean(src, c), channelMean(src, c) * 0.15) << r.file << " " << c;
    }
}
