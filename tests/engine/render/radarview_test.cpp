/*
 * Checks the radar compare view pixel by pixel on synthetic pictures whose expected values can be
 * worked out by hand. Painting fills the left half from the first picture and the right half from
 * the second or from the difference, with a blended centre column between them. The background and
 * line colours are engine-wide state, so tests that depend on them set both through a scope object
 * before drawing. The last test covers clearing and refused arguments.
 */
#include "tests/engine/render/viewpixels.h"
#include "engine/RV_engine.h"
#include "tests/support/harness.h"

#include <vector>

namespace
{
using hdrtest::Image;

struct ColourScope
{
    // Read by the member initialiser, so before the constructor body sets the new colour; the
    // destructor can then put the old background back.
    unsigned int background = RV_UI_GetBackgroundColor();
    ColourScope(unsigned int back, unsigned int line)
    {
        RV_UI_SetBackgroundColor(back);
        RV_UI_SetLineColor(line);
    }
    ~ColourScope() { RV_UI_SetBackgroundColor(background); }
};

}  // namespace

// The window origin: centre (0.5, 0.5) on 1000 x 800 with a 200 x 100 view
// starts at (400, 350); centre (0, 0) clamps to (0, 0), (1, 1) to (800, 700).
TEST(RadarView, WindowOriginFollowsTheCentre)
{
    const Image before = hdrtest::makeTexture(1000, 800, 11), after = hdrtest::makeTexture(1000, 800, 12);
    std::vector<uint32_t> view(200 * 100);
    const struct
    {
        float cx, cy;
        int ox, oy;
    } cases[] = {{0.5f, 0.5f, 400, 350}, {0.0f, 0.0f, 0, 0}, {1.0f, 1.0f, 800, 700}};
    // Pixel (1, 1) lies just inside the halved outer row and column, and 99 and 101 lie on either
    // side of the blended centre column 100. For centre (0.5, 0.5) those two read before at (499,
    // 400) and after at (501, 400).
    for (const auto& c : cases)
    {
        ASSERT_EQ(RV_UI_argb_paintRadarCompare(view.data(), 200, 100, 200, 1000, 800, before.data(), after.data(), 0,
                                               0, c.cx, c.cy),
                  0);
        EXPECT_EQ(view[1 * 200 + 1], argbOf(before, c.ox + 1, c.oy + 1)) << c.cx;
        EXPECT_EQ(view[50 * 200 + 99], argbOf(before, c.ox + 99, c.oy + 50)) << c.cx;
        EXPECT_EQ(view[50 * 200 + 101], argbOf(after, c.ox + 101, c.oy + 50)) << c.cx;
    }
}

// Mode 1 with equal pictures: grey 128 on the right; the centre column
// half-blended with the line colour x 1.5; the outer rows and columns halved
// (corners twice); outside a small picture black.
TEST(RadarView, DifferenceFrameAndCentreLine)
{
    ColourScope colours(0x202020, 0x404040);
    const Image picture = hdrtest::makeConstant(40, 30, 0x6400, 0x6400, 0x6400);
    std::vector<uint32_t> view(20 * 10, 0);
    auto at = [&](int x, int y) { return view[(size_t)y * 20 + x]; };
    auto grey = [](uint32_t v) { return 0xFF000000u | v * 0x010101u; };
    ASSERT_EQ(RV_UI_argb_paintRadarCompare(view.data(), 20, 10, 20, 40, 30, picture.data(), picture.data(), 1, 0, 0.5f,
                                           0.5f),
              0);
    EXPECT_EQ(at(5, 5), grey(0x64));
    EXPECT_EQ(at(15, 5), grey(128));
    EXPECT_EQ(at(10, 5), grey(128 / 2 + 0x60 / 2)) << "centre column with line colour 0x60";
    EXPECT_EQ(at(19, 5), grey(64)) << "last column halved";
    EXPECT_EQ(at(15, 0), grey(64)) << "first row halved";
    EXPECT_EQ(at(19, 9), grey(32)) << "corner halved twice";
    EXPECT_EQ(at(0, 0), grey(0x64 / 4));

    // A picture smaller than the view: the window starts at (8 - 20, 6 - 10),
    // so the picture shows at the bottom right and black elsewhere; the dashed
    // frame in line colour x 3.
    const Image small = hdrtest::makeConstant(8, 6, 0xFF00, 0xFF00, 0xFF00);
    // The origin is (-12, -4), so the picture fills columns 12 to 19 and rows 4 to 9, and (11, 6)
    // and (15, 3) lie one pixel outside. The buffer still holds the previous paint, so the black
    // there must be newly written.
    ASSERT_EQ(RV_UI_argb_paintRadarCompare(view.data(), 20, 10, 20, 8, 6, small.data(), small.data(), 0, 1, 0.5f,
                                           0.5f),
              0);
    EXPECT_EQ(at(15, 6), grey(255));
    EXPECT_EQ(at(11, 6), 0xFF000000u);
    EXPECT_EQ(at(15, 3), 0xFF000000u);
    EXPECT_EQ(at(0, 0), grey(0xC0)) << "dash: (x + y) mod 8 < 4";
    EXPECT_EQ(at(1, 5), 0xFF000000u) << "(1 + 5) mod 8 >= 4: no dash, black halved";
    EXPECT_EQ(at(2, 6), grey(0xC0)) << "(2 + 6) mod 8 = 0: dash";
    EXPECT_EQ(at(4, 4), 0xFF000000u) << "no dash beyond 3 pixels from the edge";
}

TEST(RadarView, ClearAndFailures)
{
    ColourScope colours(0x202020, 0x404040);
    std::vector<uint32_t> view(6 * 4, 0);
    // The stride of 6 leaves one spare value after each row of 5. Column 2 is the centre: 0x20 / 2
    // + 0x60 / 2 = 0x40.
    ASSERT_EQ(RV_UI_argb_clearRadarCompare(view.data(), 5, 4, 6), 0);
    EXPECT_EQ(view[0], 0xFF202020u);
    EXPECT_EQ(view[2], 0xFF000000u | (0x10 + 0x30) * 0x010101u);
    EXPECT_EQ(view[5], 0u) << "beyond the width in the stride";

    // Filled with 3 so that a refused call which had already written a pixel would show up in the
    // final comparison.
    std::vector<uint32_t> untouched(6 * 4, 3);
    const Image picture = hdrtest::makeConstant(8, 8, 1, 2, 3);
    EXPECT_EQ(RV_UI_argb_clearRadarCompare(nullptr, 5, 4, 6), -2);
    EXPECT_EQ(RV_UI_argb_clearRadarCompare(untouched.data(), 1, 4, 6), -2);
    EXPECT_EQ(RV_UI_argb_paintRadarCompare(nullptr, 5, 4, 6, 8, 8, picture.data(), picture.data(), 0, 0, 0, 0), -2);
    EXPECT_EQ(RV_UI_argb_paintRadarCompare(untouched.data(), 5, 1, 6, 8, 8, picture.data(), picture.data(), 0, 0, 0,
                                           0),
              -2);
    EXPECT_EQ(RV_UI_argb_paintRadarCompare(untouched.data(), 5, 4, 6, 8, 8, picture.data(), nullptr, 1, 0, 0, 0), -2);
    EXPECT_EQ(untouched, std::vector<uint32_t>(6 * 4, 3));
}
