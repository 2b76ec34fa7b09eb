/*
 * Draws circles and stencil overlays into 16-bit pictures and checks them by counting pixels of
 * one exact colour. 8-bit colour arguments arrive in the picture times 256, so 255 becomes 65280,
 * while the overlay's arrow uses 65535; that difference lets the counts tell the arrow from the
 * circles. Each case starts on a new picture, so nothing drawn earlier is counted.
 */
#include "engine/RV_engine.h"
#include "tests/support/harness.h"

#include <cmath>

namespace
{
using hdrtest::Image;

// The match is exact in all three channels, so a blended or differently scaled colour adds
// nothing.
int count(const Image& img, uint16_t r, uint16_t g, uint16_t b)
{
    int n = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            n += img.at(x, y, 0) == r && img.at(x, y, 1) == g && img.at(x, y, 2) == b;
    return n;
}
}  // namespace

TEST(StencilPaint, Circles)
{
    Image img = hdrtest::makeImage(100, 80);
    RV_paintCircle(1, 100, 80, img.data(), 255, 255, 255, 0.5f, 0.5f, 0.0f);
    EXPECT_EQ(count(img, 65280, 65280, 65280), 1) << "radius 0: one point at the centre";
    EXPECT_EQ(img.at(50, 40), 65280);

    // A solid circle of pixel radius 80 x 0.5 x 0.5 = 20: every point on it.
    img = hdrtest::makeImage(100, 80);
    RV_paintCircle(0, 100, 80, img.data(), 0, 255, 0, 0.5f, 0.5f, 0.5f);
    int drawn = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 100; ++x)
            if (img.at(x, y, 1) == 65280)
            {
                ++drawn;
                EXPECT_NEAR(std::hypot(x - 50.0, y - 40.0), 20.0, 1.5);
            }
    // The circumference is 2 x pi x 20, about 126 pixels; 80 leaves room for how steps fall on
    // pixels.
    EXPECT_GT(drawn, 80);
    // Period 9 draws 5 steps of every 9.
    Image dashed = hdrtest::makeImage(100, 80);
    RV_paintCircle(9, 100, 80, dashed.data(), 0, 255, 0, 0.5f, 0.5f, 0.5f);
    const int dashes = count(dashed, 0, 65280, 0);
    // 5 / 9 is about 0.56, so the dashes must lie between 0.4 and 0.7 of the solid count.
    EXPECT_LT(dashes, drawn * 7 / 10);
    EXPECT_GT(dashes, drawn * 4 / 10);
}

TEST(StencilPaint, StencilOverlay)
{
    const float sx[] = {0.3f, -0.05f, 0.5f}, sy[] = {0.5f, 0.5f, 0.5f}, radius[] = {0.2f, 0.2f, 0.1f};
    const float dx[] = {0.7f, 0.7f, 0.5f}, dy[] = {0.5f, 0.5f, 0.5f};
    // One stencil inside: arrow (red), dashed green circle, white source circle.
    Image img = hdrtest::makeImage(120, 100);
    RV_UI_StencilPaint2BufferAll(1, sx, sy, radius, dx, dy, 120, 100, img.data());
    EXPECT_GT(count(img, 65535, 0, 0), 10);
    EXPECT_GT(count(img, 0, 65280, 0), 10);
    EXPECT_GT(count(img, 65280, 65280, 65280), 10);
    // The centres lie at x = 0.3 x 120 = 36 and 0.7 x 120 = 84; their midpoint is 60.
    EXPECT_EQ(img.at(60, 50, 0), 65535) << "the arrow runs between the circles";

    // A source outside 0..1: only its two circles (clipped at the edge).
    img = hdrtest::makeImage(120, 100);
    // Advancing every array by one makes entry 1 the only stencil; its source centre is at x = -6.
    RV_UI_StencilPaint2BufferAll(1, sx + 1, sy + 1, radius + 1, dx + 1, dy + 1, 120, 100, img.data());
    EXPECT_EQ(count(img, 65535, 0, 0), 0);
    EXPECT_EQ(count(img, 0, 65280, 0), 0);
    EXPECT_GT(count(img, 65280, 65280, 65280), 0);

    // Source on the destination: no direction, no arrow, both circles.
    img = hdrtest::makeImage(120, 100);
    RV_UI_StencilPaint2BufferAll(1, sx + 2, sy + 2, radius + 2, dx + 2, dy + 2, 120, 100, img.data());
    EXPECT_EQ(count(img, 65535, 0, 0), 0);
    EXPECT_GT(count(img, 65280, 65280, 65280), 0);

    const Image empty = hdrtest::makeImage(120, 100);
    img = empty;
    RV_UI_StencilPaint2BufferAll(3, sx, nullptr, radius, dx, dy, 120, 100, img.data());
    EXPECT_EQ(img.pixels, empty.pixels);
}
