#include "engine/RV_engine.h"
#include "tests/support/harness.h"

#include <vector>

namespace
{
using hdrtest::Image;

struct BackgroundScope
{
    unsigned int previous = RV_UI_GetBackgroundColor();
    explicit BackgroundScope(unsigned int colour) { RV_UI_SetBackgroundColor(colour); }
    ~BackgroundScope() { RV_UI_SetBackgroundColor(previous); }
};
}  // namespace

// A 40 x 20 picture in a 60 x 20 view: fitted into columns 10..49. With a
// vertical dividing line through the middle the first picture shows left of
// it and the second right of it; the rest of the view is background.
TEST(CompareView, TwoPicturesAroundTheLine)
{
    BackgroundScope background(0x123456);
    const Image first = hdrtest::makeConstant(40, 20, 0x1100, 0x2200, 0x3300);
    const Image second = hdrtest::makeConstant(40, 20, 0xAA00, 0xBB00, 0xCC00);
    std::vector<uint32_t> view(60 * 20, 0);
    ASSERT_EQ(RV_UI_previewCompareView(60, 20, view.data(), 40, 20, first.data(), second.data(), 0, 0, 0.5f, 0.0f,
                                       0.5f, 1.0f),
              1);
    const int divider = 10 + (int)(39 * 0.5f);  // the line's column
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 60; ++x)
        {
            const uint32_t expected = x < 10 || x >= 50 ? 0xFF123456u : x < divider ? 0xFF112233u : 0xFFAABBCCu;
            ASSERT_EQ(view[(size_t)y * 60 + x], expected) << x << ", " << y;
        }

    // The corners in the wrong order are swapped; a slanted line moves with
    // the rows; the second picture through the display gamma.
    ASSERT_EQ(RV_UI_previewCompareView(60, 20, view.data(), 40, 20, first.data(), second.data(), 0, 1, 1.0f, 1.0f,
                                       0.0f, 0.0f),
              1);
    RV_BuildDisplayGammaTable();
    const uint32_t gammaSecond = 0xFF000000u | ((uint32_t)(RV_itemp_table[0xAA00] >> 8) << 16) |
                                 ((uint32_t)(RV_itemp_table[0xBB00] >> 8) << 8) |
                                 (uint32_t)(RV_itemp_table[0xCC00] >> 8);
    EXPECT_EQ(view[0 * 60 + 10], gammaSecond) << "top row: the line starts at the left edge";
    EXPECT_EQ(view[10 * 60 + 25], 0xFF112233u);
    EXPECT_EQ(view[10 * 60 + 35], gammaSecond) << "it crosses the middle row near the middle";
    EXPECT_EQ(view[19 * 60 + 47], 0xFF112233u) << "bottom row: it ends at the right";
    EXPECT_EQ(view[19 * 60 + 49], gammaSecond) << "the rightmost column shows the second picture";

    std::vector<uint32_t> untouched(60 * 20, 5);
    EXPECT_EQ(RV_UI_previewCompareView(60, 20, untouched.data(), 40, 20, nullptr, second.data(), 0, 0, 0.5f, 0.0f,
                                       0.5f, 1.0f),
              0);
    {
        hdrtest::FailAllocations fail(0);
        EXPECT_EQ(RV_UI_previewCompareView(60, 20, untouched.data(), 40, 20, first.data(), second.data(), 0, 0,
                                           0.5f, 0.0f, 0.5f, 1.0f),
                  0);
    }
    EXPECT_EQ(untouched, std::vector<uint32_t>(60 * 20, 5));

    hdrtest::expectSameForThreadCounts([&] {
        const Image a = hdrtest::makeTexture(50, 70, 1), b = hdrtest::makeTexture(50, 70, 2);
        std::vector<uint32_t> out(33 * 41);
        RV_UI_previewCompareView(33, 41, out.data(), 50, 70, a.data(), b.data(), 1, 0, 0.2f, 0.1f, 0.7f, 0.9f);
        return hdrtest::asBytes(out);
    });
}
