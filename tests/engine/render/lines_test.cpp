/*
 * Pins down which pixels the engine's line, marker and grid routines touch and with what values.
 * Exact cases fix the sampling rule first; random lines are then compared with a plain reference
 * that tests every sample against the borders. The remaining tests cover the ARGB variant with its
 * row pitch, blended markers and the dotted grid.
 */
#include "engine/RV_engine.h"
#include "tests/support/harness.h"

#include <cmath>
#include <random>
#include <vector>

namespace
{
using hdrtest::Image;

// Pixels of an RGB16 buffer whose red channel is `value`, as (x, y) pairs.
std::vector<std::pair<int, int>> painted(const Image& img, uint16_t value)
{
    std::vector<std::pair<int, int>> out;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (img.at(x, y, 0) == value)
                out.push_back({x, y});
    return out;
}

// Every sample of the line, straight from the sampling rule.
void referenceLine(Image& img, float x0, float y0, float x1, float y1, uint16_t value)
{
    const float dx = x1 - x0, dy = y1 - y0, length = std::sqrt(dx * dx + dy * dy);
    // One sample at the start point is the zero-length case. Any other length is truncated to the
    // sample count, so a line of length 0.7 gets none and draws nothing.
    long long n = 1;
    float ux = 0, uy = 0;
    if (length > 0)
    {
        n = (long long)length;
        ux = dx / length;
        uy = dy / length;
    }
    for (long long i = 0; i < n; ++i)
    {
        // Samples sit half a step in: from x = 0.2 over length 10 they run from 0.7 to 9.7,
        // columns 0 to 9. The caller compares buffers exactly, so a different order of float
        // operations could move a sample across a pixel border.
        const float fx = x0 + ((float)i + 0.5f) * ux, fy = y0 + ((float)i + 0.5f) * uy;
        const int x = (int)fx, y = (int)fy;
        // The cast truncates towards zero, so a sample at -0.5 lands in column 0 and is drawn.
        // Greater than -1 is exactly the range whose cast is not negative.
        if (fx > -1 && fy > -1 && x < img.width && y < img.height)
            img.at(x, y, 0) = img.at(x, y, 1) = img.at(x, y, 2) = value;
    }
}
}  // namespace

TEST(LineDrawing, SamplingRule)
{
    Image img = hdrtest::makeImage(20, 10);
    EXPECT_EQ(RV_lineToBuffer(img.data(), 20, 10, 100, 200, 300, 0.2f, 0.2f, 10.2f, 0.2f), 0);
    const auto row = painted(img, 100);
    ASSERT_EQ(row.size(), 10u) << "pixels 0..9 of row 0; the end point is not drawn";
    EXPECT_EQ(row.front(), std::make_pair(0, 0));
    EXPECT_EQ(row.back(), std::make_pair(9, 0));
    EXPECT_EQ(img.at(3, 0, 1), 200);
    EXPECT_EQ(img.at(3, 0, 2), 300);

    img = hdrtest::makeImage(20, 10);
    EXPECT_EQ(RV_lineToBuffer(img.data(), 20, 10, 7, 7, 7, 3.0f, 4.0f, 3.5f, 4.5f), 0);
    EXPECT_TRUE(painted(img, 7).empty()) << "shorter than a pixel: nothing";
    EXPECT_EQ(RV_lineToBuffer(img.data(), 20, 10, 7, 7, 7, 3.6f, 4.2f, 3.6f, 4.2f), 0);
    EXPECT_EQ(painted(img, 7), (std::vector<std::pair<int, int>>{{3, 4}})) << "zero length: the start point";
    EXPECT_EQ(RV_lineToBuffer(nullptr, 20, 10, 7, 7, 7, 0, 0, 5, 5), -2);

    img = hdrtest::makeImage(20, 10);
    EXPECT_EQ(RV_lineToBuffer3x3(img.data(), 20, 10, 9, 9, 9, 0.5f, 0.5f, 0.5f, 0.5f), 0);
    EXPECT_EQ(painted(img, 9).size(), 4u) << "the 3 x 3 block at the corner is clipped to 2 x 2";
    EXPECT_EQ(RV_lineToBuffer3x3(nullptr, 20, 10, 9, 9, 9, 0, 0, 1, 1), -2);

    img = hdrtest::makeConstant(20, 10, 1000, 1000, 1000);
    EXPECT_EQ(RV_lineToBufferOpacity(img.data(), 20, 10, 0x10000 + 3000, 3000, 3000, 0, 5.5f, 20, 5.5f, 0.25f), 0);
    EXPECT_EQ(img.at(10, 5, 0), 1500) << "1000 * 0.75 + (colour & 0xFFFF) * 0.25";
    EXPECT_EQ(img.at(10, 4, 0), 1000);
}

// Lines running beyond the buffer are clipped pixel by pixel and draw exactly
// the samples that fall inside, however far away their end points lie.
TEST(LineDrawing, ClipsAtTheBorders)
{
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> near(-40.0f, 80.0f), far(-3e5f, 3e5f);
    for (int i = 0; i < 300; ++i)
    {
        // Every third line starts far out in x and ends far out in y, so nearly all of its samples
        // miss the 41 x 29 buffer.
        const bool distant = i % 3 == 0;
        const float x0 = distant ? far(rng) : near(rng), y0 = near(rng);
        const float x1 = near(rng), y1 = distant ? far(rng) : near(rng);
        Image got = hdrtest::makeImage(41, 29), want = hdrtest::makeImage(41, 29);
        RV_lineToBuffer(got.data(), 41, 29, 500, 500, 500, x0, y0, x1, y1);
        referenceLine(want, x0, y0, x1, y1, 500);
        ASSERT_EQ(got.pixels, want.pixels) << x0 << "," << y0 << " -> " << x1 << "," << y1;
    }
    Image img = hdrtest::makeImage(30, 10);
    // These three calls only have to return; no pixel is checked. The squared length of the first
    // overflows a float to infinity. They cannot go through referenceLine, where casting an
    // infinite length or a NaN coordinate to an integer is undefined.
    RV_lineToBuffer(img.data(), 30, 10, 1, 1, 1, -1e20f, 5.5f, 1e20f, 5.5f);
    RV_lineToBuffer(img.data(), 30, 10, 1, 1, 1, NAN, 5.5f, 10.0f, 5.5f);
    RV_lineToBuffer(img.data(), 30, 10, 1, 1, 1, 3.0f, 5.5f, INFINITY, 5.5f);
}

// The ARGB line draws at most `height` samples, opaque.
TEST(LineDrawing, ArgbLineCappedAtHeight)
{
    const int W = 10, H = 20, pitch = 12;
    std::vector<uint32_t> argb(pitch * H, 0);
    // The cap also counts samples outside the buffer: the line is 110 long, but its 20 samples run
    // from y = -9.5 to 9.5 and end in row 9. A pitch of 12 over a width of 10 shows that rows are
    // stepped by pitch.
    EXPECT_EQ(RV_lineToArgbPitchBuffer(argb.data(), pitch, W, H, 1, 2, 3, 5.0f, -10.0f, 5.0f, 100.0f), 0);
    for (int y = 0; y < H; ++y)
        EXPECT_EQ(argb[y * pitch + 5], y <= 9 ? 0xFF010203u : 0u) << "row " << y;
    EXPECT_EQ(RV_lineToArgbPitchBuffer(nullptr, pitch, W, H, 1, 2, 3, 0, 0, 5, 5), -2);
}

TEST(LineDrawing, MarkersPixelsAndGrid)
{
    Image img = hdrtest::makeImage(8, 8);
    // Around the centre (1, 1), white reaches distance 1, the dark outline lies at distance 2, and
    // (4, 4) at distance 3 stays empty.
    RV_paintPoint(0, 0, 8, 8, 8, 2, img.data());
    EXPECT_EQ(img.at(0, 0, 0), 65535) << "centred on (1, 1)";
    EXPECT_EQ(img.at(2, 2, 0), 65535);
    EXPECT_EQ(img.at(3, 0, 0), 16383);
    EXPECT_EQ(img.at(3, 3, 2), 16383);
    EXPECT_EQ(img.at(4, 4, 0), 0);
    Image blend = hdrtest::makeConstant(8, 8, 1000, 1000, 1000);
    RV_paintPointOpacity(4, 4, 8, 8, 8, 1, blend.data(), 0.5f);
    EXPECT_EQ(blend.at(4, 4, 0), (65535 * 128 + 1000 * 128) >> 8);
    EXPECT_EQ(blend.at(3, 3, 0), (16383 * 128 + 1000 * 128) >> 8);
    RV_paintPixel(7, 7, 8, 8, 8, img.data(), 1, 2, 3);
    // Column 8 is one past the last, so the call must draw nothing; in this 64-pixel buffer it
    // would be index 64.
    RV_paintPixel(8, 7, 8, 8, 8, img.data(), 9, 9, 9);
    EXPECT_EQ(img.at(7, 7, 2), 3);

    Image grid = hdrtest::makeImage(101, 101);
    RV_UI_paintGrid(grid.data(), 101, 101, 101, 4);
    for (int p : {0, 25, 50, 75, 100})
    {
        const bool outer = p == 0 || p == 100;
        // An inner line is the outer value blended half over black, 49151 >> 1 = 24575. At a
        // crossing the second blend gives (49151 + 24575) >> 1 = 36863.
        EXPECT_EQ(grid.at(2, p, 0), outer ? 49151 : 24575) << "row " << p;
        EXPECT_EQ(grid.at(p, 2, 0), outer ? 49151 : 24575) << "column " << p;
    }
    EXPECT_EQ(grid.at(3, 25, 0), 0) << "dotted";
    EXPECT_EQ(grid.at(50, 50, 0), 36863) << "an inner crossing is blended twice";
    EXPECT_EQ(grid.at(1, 1, 0), 0);
    Image none = hdrtest::makeImage(10, 10);
    RV_UI_paintGrid(none.data(), 10, 10, 10, 0);
    EXPECT_EQ(none.pixels, hdrtest::makeImage(10, 10).pixels);
}
