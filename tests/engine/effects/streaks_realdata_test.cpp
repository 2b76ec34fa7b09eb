// The Kirlian glow, the soft streak blur, the liquify effect, fire and smoke
// on a real photograph (at half size) at the catalogue defaults and a few
// other settings. The results
// are written as PNG for a person to look at; the checks are coarse.
#include "tests/support/operators.h"

#include <QDir>

using hdrtest::Image;

namespace
{
Image run(const RV_OpDescriptor& d, const Image& src, std::initializer_list<std::pair<int, float>> values)
{
    return hdrtest::operatorResult(d.kernel, src, hdrtest::operatorBlock(d, values));
}
}  // namespace

TEST(StreaksRealData, TheLivingRoom)
{
    HDR_SKIP_WITHOUT_SERIES("living_room1");
    const Image full =
        hdrtest::readImageFile(QDir(hdrtest::sharedSeriesDir("living_room1")).filePath("DSC_0073.png"));
    ASSERT_GT(full.width, 1);
    const Image src = hdrtest::halved(full);
    const QString out = hdrtest::artefactDir("streaks_living_room");
    ASSERT_TRUE(hdrtest::writeImageFile(src, QDir(out).filePath("source.png"), 8));
    const auto save = [&](const Image& img, const char* name) {
        EXPECT_TRUE(hdrtest::writeImageFile(img, QDir(out).filePath(name), 8));
    };

    // The glow brightens; with "Original" at 0 only the glow on black is left.
    const Image glow = run(RV_KirlianDescriptor, src, {});
    save(glow, "kirlian.png");
    EXPECT_GT(hdrtest::meanValue(glow), hdrtest::meanValue(src));
    const Image glowOnly = run(RV_KirlianDescriptor, src, {{3, 0.0f}, {5, 0.8f}, {6, 0.3f}});
    save(glowOnly, "kirlian_glow_only_curved.png");
    EXPECT_LT(hdrtest::meanValue(glowOnly), hdrtest::meanValue(glow));
    save(run(RV_KirlianDescriptor, src, {{4, 0.0f}, {2, 0.8f}}), "kirlian_basis_dark.png");

    // The soft blur smooths; the liquify effect smears upwards.
    const Image soft = run(RV_SoftKirlianDescriptor, src, {});
    save(soft, "soft.png");
    EXPECT_LT(hdrtest::horizontalDetail(soft), hdrtest::horizontalDetail(src));
    save(run(RV_SoftKirlianDescriptor, src, {{1, 1.0f}, {2, 0.0f}}), "soft_long_negative.png");
    const Image fluid = run(RV_FluidKirlianDescriptor, src, {});
    save(fluid, "fluid.png");
    EXPECT_NE(fluid.pixels, src.pixels);
    save(run(RV_FluidKirlianDescriptor, src, {{2, 0.5f}}), "fluid_no_cohesion.png");

    // Flames brighten; smoke darkens towards its dark default colour.
    const Image fire = run(RV_FireDescriptor, src, {});
    save(fire, "fire.png");
    EXPECT_GT(hdrtest::meanValue(fire), hdrtest::meanValue(src));
    const Image smoke = run(RV_SmokeDescriptor, src, {});
    save(smoke, "smoke.png");
    EXPECT_LT(hdrtest::meanValue(smoke), hdrtest::meanValue(src));
}
