/*
 * Checks the conversion between a position on the colour wheel and an RGB colour, in both
 * directions, and the two painters that fill an ARGB buffer with the wheel. Positions run from 0
 * to 1 on both axes with the centre at (0.5, 0.5). The forward conversion is pinned first with
 * fixed points and ranges; its results then serve as the expected values for the inverse search
 * and for the painted pixels. A fault in the forward direction can therefore show up in the later
 * tests as well.
 */
#include "engine/RV_engine.h"
#include "tests/support/harness.h"

#include <cmath>
#include <utility>
#include <vector>

namespace
{
// The three channels in 0..1 and the hue in degrees, gathered so that one call gives everything a
// test compares.
struct Rgb
{
    float r, g, b, hue;
};

Rgb wheel(float x, float y)
{
    // The channels start at -1, outside the valid range, so an output the call leaves unwritten
    // fails the comparisons. The hue is the return value, not an output pointer.
    Rgb c{-1, -1, -1, 0};
    c.hue = RV_UI_PostoRGB(&c.r, &c.g, &c.b, x, y);
    return c;
}
}  // namespace

TEST(ColorWheel, CentreRimAndOutside)
{
    const struct
    {
        float x, y;
        float r, g, b;
    } cases[] = {
        {0.5f, 0.5f, 1, 1, 1},  // white centre
        {0.0f, 0.0f, 0, 0, 0},  // corner: outside the disc
        {1.0f, 0.5f, 0, 0, 0},  // on the rim: value 0
        {0.5f, 0.0f, 0, 0, 0},
    };
    for (const auto& c : cases)
    {
        // The hue is left unchecked here, since white and black have none that could be expected.
        const Rgb got = wheel(c.x, c.y);
        EXPECT_FLOAT_EQ(got.r, c.r) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(got.g, c.g) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(got.b, c.b) << c.x << "," << c.y;
    }
}

TEST(ColorWheel, HueGrowsClockwiseFromRedAtTheTop)
{
    // Half-way out (d = 0.5): saturation 0.5, value 0.5, so the hue's main
    // channel is 0.5 and the smallest 0.25.
    const struct
    {
        float x, y, hue;
        float r, g, b;
    } cases[] = {
        {0.5f, 0.25f, 0, 0.5f, 0.25f, 0.25f},     // top: red
        {0.75f, 0.5f, 90, 0.375f, 0.5f, 0.25f},   // right: yellow-green
        {0.5f, 0.75f, 180, 0.25f, 0.5f, 0.5f},    // bottom: cyan
        {0.25f, 0.5f, 270, 0.375f, 0.25f, 0.5f},  // left: blue-violet
    };
    for (const auto& c : cases)
    {
        const Rgb got = wheel(c.x, c.y);
        EXPECT_NEAR(got.hue, c.hue, 1e-3) << c.x << "," << c.y;
        EXPECT_NEAR(got.r, c.r, 1e-5) << c.hue;
        EXPECT_NEAR(got.g, c.g, 1e-5) << c.hue;
        EXPECT_NEAR(got.b, c.b, 1e-5) << c.hue;
    }
    float r = 0;
    RV_UI_PostoRGB(&r, nullptr, nullptr, 0.5f, 0.25f);  // null outputs are skipped
    EXPECT_FLOAT_EQ(r, 0.5f);
}

TEST(ColorWheel, ChannelsStayInRangeEverywhere)
{
    for (int y = 0; y <= 64; ++y)
        for (int x = 0; x <= 64; ++x)
        {
            // Steps of 1/64 are exact in a float, so the grid hits the centre and the rim points
            // on the axes exactly, and its corners lie outside the disc. The hue range is half
            // open: a full turn has to come back as 0, not 360.
            const Rgb c = wheel(x / 64.0f, y / 64.0f);
            ASSERT_TRUE(c.r >= 0 && c.r <= 1 && c.g >= 0 && c.g <= 1 && c.b >= 0 && c.b <= 1)
                << x << "," << y;
            ASSERT_TRUE(c.hue >= 0 && c.hue < 360) << x << "," << y;
        }
}

TEST(ColorWheel, ColourToPosition)
{
    float x = -1, y = -1;
    RV_UI_RGBtoPos(&x, &y, 1, 1, 1);
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_FLOAT_EQ(y, 0.5f);
    // Black has no single position, because the rim and everything outside the disc share it; the
    // result depends on the search order.
    RV_UI_RGBtoPos(&x, &y, 0, 0, 0);
    EXPECT_FLOAT_EQ(x, 0.0f) << "the first black position of the coarse pass";
    EXPECT_FLOAT_EQ(y, 0.0f);
    // Colours of the wheel come back to their point (within the fine step).
    for (const auto& p : {std::pair<float, float>{0.5f, 0.25f}, {0.7f, 0.6f}, {0.3f, 0.45f}})
    {
        // The tolerance of 1.5 / 256 is about 0.006 of the wheel's width, so the search only has
        // to land next to the starting point.
        const Rgb c = wheel(p.first, p.second);
        RV_UI_RGBtoPos(&x, &y, c.r, c.g, c.b);
        EXPECT_NEAR(x, p.first, 1.5f / 256) << p.first << "," << p.second;
        EXPECT_NEAR(y, p.second, 1.5f / 256) << p.first << "," << p.second;
    }
}

TEST(ColorWheel, Painters)
{
    // The buffers are 12 pixels per row for a wheel 10 wide, so columns 10 and 11 of a row must
    // keep their 0.
    std::vector<uint32_t> colour(12 * 10, 0), greyWheel(12 * 10, 0);
    ASSERT_EQ(RV_UI_argb_paintColorCircle(colour.data(), 10, 10, 12), 0);
    ASSERT_EQ(RV_UI_argb_paintColorCircleGreyscale(greyWheel.data(), 10, 10, 12, 0.3f, 0.6f, 0.1f), 0);
    EXPECT_EQ(colour[5 * 12 + 5], 0xFFFFFFFFu) << "the centre is white";
    EXPECT_EQ(colour[0], 0xFF000000u) << "outside the disc";
    EXPECT_EQ(colour[10], 0u) << "beyond the width in the pitch";
    // Pixel (5, 2) of the 10 x 10 wheel stands for the position (5 / 10, 2 / 10). Channels are
    // truncated to bytes, not rounded.
    const Rgb c = wheel(0.5f, 0.2f);
    EXPECT_EQ(colour[2 * 12 + 5], 0xFF000000u | (uint32_t)(int)(255 * c.r) << 16 | (uint32_t)(int)(255 * c.g) << 8 |
                                      (uint32_t)(int)(255 * c.b));
    // The weights apply to the float channels before the single truncation; weighting the bytes of
    // the colour wheel instead could differ by one.
    const uint32_t g = (uint32_t)(int)((0.3f * c.r + 0.6f * c.g + 0.1f * c.b) * 255.0f);
    EXPECT_EQ(greyWheel[2 * 12 + 5], 0xFF000000u | g * 0x010101u);
    // A null buffer and a height of 0 are both refused with -2.
    EXPECT_EQ(RV_UI_argb_paintColorCircle(nullptr, 10, 10, 10), -2);
    EXPECT_EQ(RV_UI_argb_paintColorCircleGreyscale(colour.data(), 10, 0, 10, 1, 1, 1), -2);
}
