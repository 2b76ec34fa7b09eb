#include "engine/core/RV_errors.h"
#include "engine/render/RV_captionshadow.h"

#include "tests/support/harness.h"

#include <gtest/gtest.h>

namespace
{
// A 40 x 30 grey picture, a 30 x 25 mask over the columns 5..34 and rows
// 3..27, and a caption block of 8 x 5 pixels at mask columns 10..17, rows
// 10..14 (picture columns 15..22, rows 13..17).
struct Scene
{
    static constexpr int W = 40, H = 30, MW = 30, MH = 25, ML = 5, MT = 3;
    hdrtest::Image picture = hdrtest::makeConstant(W, H, 40000, 20000, 8000);
    hdrtest::Image mask = hdrtest::makeConstant(MW, MH, 0, 0, 0);
    Scene()
    {
        for (int y = 10; y < 15; ++y)
            for (int x = 10; x < 18; ++x)
                for (int c = 0; c < 3; ++c)
                    mask.at(x, y, c) = 65535;
    }
    int Run()
    {
        return RV_UI_calcCropViewShadowedText(picture.pixels.data(), mask.data(), W, MW, MH, 15, 22, 13, 17, ML,
                                              ML + MW, MT, MT + MH);
    }
};
}  // namespace

TEST(CaptionShadow, DarkensByTheShareOfCaptionPixelsAround)
{
    Scene s;
    ASSERT_EQ(s.Run(), RV_OK);
    // Mask pixel (12, 15): its 11 x 11 window holds all 40 caption pixels.
    EXPECT_EQ(s.picture.at(17, 18, 0), (40000 * 171) >> 8);
    EXPECT_EQ(s.picture.at(17, 18, 2), (8000 * 171) >> 8);
    // Caption pixels and pixels six or more away keep their colour.
    EXPECT_EQ(s.picture.at(18, 15, 0), 40000);
    EXPECT_EQ(s.picture.at(15 + 7 + 6, 15, 0), 40000);
    EXPECT_EQ(s.picture.at(18, 13 - 6, 1), 20000);
    // Every other pixel is at most as bright as before.
    for (size_t i = 0; i < s.picture.pixels.size(); i += 3)
        ASSERT_LE(s.picture.pixels[i], 40000);
}

TEST(CaptionShadow, SameForAnyThreadCountAndFailsUntouched)
{
    hdrtest::expectSameForThreadCounts([] {
        Scene s;
        s.Run();
        return hdrtest::asBytes(s.picture.pixels);
    });
    Scene s;
    const std::vector<uint16_t> before = s.picture.pixels;
    EXPECT_EQ(RV_UI_calcCropViewShadowedText(nullptr, s.mask.data(), 40, 30, 25, 15, 22, 13, 17, 5, 35, 3, 28),
              RV_ERR_NOBUFFER);
    {
        hdrtest::FailAllocations fail(0);
        EXPECT_EQ(s.Run(), RV_ERR_NOMEM);
    }
    EXPECT_EQ(s.picture.pixels, before);
    // A caption without pixels (box inverted) treats nothing.
    EXPECT_EQ(RV_UI_calcCropViewShadowedText(s.picture.pixels.data(), s.mask.data(), 40, 30, 25, 35, 5, 28, 3, 5, 35,
                                             3, 28),
              RV_OK);
    EXPECT_EQ(s.picture.pixels, before);
}
