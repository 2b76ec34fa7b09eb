#include "engine/RV_engine.h"
#include "engine/core/RV_tables.h"
#include "engine/render/RV_weightviews.h"
#include "tests/support/harness.h"

#include <vector>

TEST(WeightViews, WeightMapGreyFromAutomaticAndManualWeights)
{
    const std::vector<uint16_t> weights = {65535, 1000, 0, 30000};
    std::vector<int16_t> manual = {5, 0, 7, 0};
    std::vector<uint32_t> out(4, 0);
    const int16_t saved = RV_mwtemp_table[32768 + 7];
    RV_mwtemp_table[32768 + 7] = -30000;
    RV_mwtemp_table[32768 + 5] = 0;
    RV_UI_previewWeightmap(weights.data(), manual.data(), out.data(), 2, 2, 2, 2, 2, 0, 0, 2, 2);
    RV_mwtemp_table[32768 + 7] = saved;
    EXPECT_EQ(out[0], 0xFFFFFFFFu);  // 65535 >> 8 = 255: white
    EXPECT_EQ(out[1], 0xFF030303u);
    EXPECT_EQ(out[2], 0xFF000000u);  // negative sum: black
    EXPECT_EQ(out[3], 0xFF757575u);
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
