#include "engine/RV_engine.h"
#include "engine/core/RV_math.h"
#include "engine/core/RV_tables.h"
#include "engine/fusion/RV_fusion.h"
#include "engine/render/RV_weightviews.h"
#include "tests/support/harness.h"

#include <cmath>
#include <vector>

TEST(WeightViews, WeightMapGreyFromAutomaticAndManualWeights)
{
    const std::vector<uint16_t> weights = {65535, 1000, 0, 30000, 2000};
    std::vector<int16_t> manual = {5, 0, -7, 0, 16384};
    std::vector<uint32_t> out(4, 0);
    // The manual weights' ghost term is the one of the last merge's table
    // (strength 1: s = 2, the line 2 g / 32768 that saturates at g = 16384).
    RV_Pre_calcPixelMWtable(1.0f);
    RV_UI_previewWeightmap(weights.data(), manual.data(), out.data(), 2, 2, 2, 2, 2, 0, 0, 2, 2);
    EXPECT_EQ(out[0], 0xFFFFFFFFu);  // 65535 >> 8 = 255: white
    EXPECT_EQ(out[1], 0xFF030303u);
    EXPECT_EQ(out[2], 0xFF000000u);  // negative sum: black
    EXPECT_EQ(out[3], 0xFF757575u);
    // 2000 + 2 x 32767 is above 65535: white; with strength 0 the term is gone.
    RV_UI_previewWeightmap(weights.data() + 1, manual.data() + 1, out.data(), 2, 2, 2, 2, 2, 0, 0, 2, 2);
    EXPECT_EQ(out[3], 0xFFFFFFFFu);
    RV_Pre_calcPixelMWtable(0.0f);
    RV_UI_previewWeightmap(weights.data() + 1, manual.data() + 1, out.data(), 2, 2, 2, 2, 2, 0, 0, 2, 2);
    EXPECT_EQ(out[3], 0xFF070707u);  // 2000 >> 8
}

TEST(WeightViews, FusionBlendsPictureAndWeights)
{
    const hdrtest::Image picture = hdrtest::makeTexture(16, 12, 5);
    std::vector<uint16_t> red(16 * 12, 40000), green(16 * 12, 20000);
    std::vector<uint32_t> out(16 * 12);
    auto run = [&](float blend) {
        RV_UI_previewWeightmapFusion(16, 12, 16, 16, 12, picture.data(), 0, 0, 16, 12, blend, red.data(),
                                     green.data(), nullptr, nullptr, nullptr, nullptr, out.data(), 0);
    };
    run(0.0f);
    for (int i = 0; i < 16 * 12; ++i)
    {
        EXPECT_EQ((out[i] >> 16) & 0xFF, picture.pixels[i * 3] >> 8u);
        EXPECT_EQ(out[i] & 0xFF, picture.pixels[i * 3 + 2] >> 8u);
    }
    run(1.0f);
    EXPECT_EQ(out[7], 0xFF000000u | (40000u >> 8) << 16 | (20000u >> 8) << 8);

    hdrtest::expectSameForThreadCounts([&] {
        run(0.4f);
        return hdrtest::asBytes(out);
    });
}

// Rectangles reaching past the map repeat its edge instead of reading beyond
// it; views below 2 x 2 and missing buffers draw nothing.
TEST(WeightViews, SourceRectangleIsClippedAndTinyViewsRefused)
{
    const std::vector<uint16_t> weights = {0x1000, 0x2000, 0x3000, 0x4000};  // 2 x 2
    const std::vector<int16_t> manual(4, 0);
    std::vector<uint32_t> out(16, 0);
    // The rectangle (1, 1) .. (5, 5) over a 4 x 4 view: only (1, 1) lies inside.
    EXPECT_EQ(RV_UI_previewWeightmap(weights.data(), manual.data(), out.data(), 4, 4, 4, 2, 2, 1, 1, 5, 5), 0);
    EXPECT_EQ(out, std::vector<uint32_t>(16, 0xFF404040u));

    const hdrtest::Image picture = hdrtest::makeConstant(2, 2, 0x1100, 0x2200, 0x3300);
    EXPECT_EQ(RV_UI_previewWeightmapFusion(4, 4, 4, 2, 2, picture.data(), -3, -3, 9, 9, 0.0f, nullptr, nullptr,
                                           nullptr, nullptr, nullptr, nullptr, out.data(), 0),
              0);
    EXPECT_EQ(out, std::vector<uint32_t>(16, 0xFF112233u));

    std::vector<uint32_t> untouched(16, 7);
    EXPECT_EQ(RV_UI_previewWeightmap(weights.data(), manual.data(), untouched.data(), 1, 4, 4, 2, 2, 0, 0, 2, 2), -2);
    EXPECT_EQ(RV_UI_previewWeightmap(weights.data(), nullptr, untouched.data(), 4, 4, 4, 2, 2, 0, 0, 2, 2), -2);
    EXPECT_EQ(RV_UI_previewWeightmap(weights.data(), manual.data(), untouched.data(), 4, 4, 4, 2, 2, 0, 0, 1e30f, 2),
              -2);
    EXPECT_EQ(RV_UI_previewWeightmapFusion(4, 4, 4, 2, 2, picture.data(), 0, std::nanf(""), 2, 2, 0.5f, nullptr,
                                           nullptr, nullptr, nullptr, nullptr, nullptr, untouched.data(), 0),
              -2);
    EXPECT_EQ(RV_UI_previewWeightmapFusion(4, 1, 4, 2, 2, picture.data(), 0, 0, 2, 2, 0.5f, nullptr, nullptr, nullptr,
                                           nullptr, nullptr, nullptr, untouched.data(), 0),
              -2);
    EXPECT_EQ(untouched, std::vector<uint32_t>(16, 7));
}

// Blend 1 shows only the weights; a channel without a weight map fades to 0;
// the gamma flag shows the picture through the display gamma table.
TEST(WeightViews, FusionWeightsAndGamma)
{
    const hdrtest::Image picture = hdrtest::makeConstant(4, 4, 0x8000, 0x8000, 0x8000);
    const std::vector<uint16_t> red(16, 0xFFFF);
    // Strength 1: the ghost term of -8193 is trunc(-2 x 8193 / 32768 x 32767) =
    // -16385, and 0xFFFF - 2 x 16385 = 0x7FFD shows as 0x7F.
    std::vector<int16_t> manualRed(16, -8193);
    RV_Pre_calcPixelMWtable(1.0f);
    std::vector<uint32_t> out(16, 0);
    RV_UI_previewWeightmapFusion(4, 4, 4, 4, 4, picture.data(), 0, 0, 4, 4, 1.0f, red.data(), nullptr, nullptr,
                                 manualRed.data(), nullptr, nullptr, out.data(), 0);
    RV_Pre_calcPixelMWtable(0.0f);
    EXPECT_EQ(out[5], 0xFF7F0000u);

    const float savedGamma = RV_UI_GetHDRGammaValue();
    RV_UI_SetHDRGammaValue(2.2f);
    RV_UI_previewWeightmapFusion(4, 4, 4, 4, 4, picture.data(), 0, 0, 4, 4, 0.0f, nullptr, nullptr, nullptr, nullptr,
                                 nullptr, nullptr, out.data(), 1);
    RV_UI_SetHDRGammaValue(savedGamma);
    const uint32_t g = (uint32_t)(65535.f * RV_pow((float)0x8000 / 65535.f, 2.2f)) >> 8;
    EXPECT_EQ(out[5], 0xFF000000u | g * 0x010101u);
}
