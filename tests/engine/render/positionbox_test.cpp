#include "tests/engine/render/viewpixels.h"
#include "engine/RV_engine.h"
#include "engine/core/RV_buffer.h"
#include "engine/core/RV_startup.h"
#include "engine/core/RV_tables.h"
#include "tests/support/harness.h"

#include <algorithm>
#include <vector>

namespace
{
// The box of the given mode over nothing (no fill, no background).
struct Box
{
    int w, h;
    std::vector<uint32_t> out;
    Box(int width, int height) : w(width), h(height), out((size_t)width * height, 0) {}
    int draw(const float* positions, int mode, int style = 0, int tint = 0, int fill = 0, int fillValue = 0)
    {
        return RV_UI_positionBox(0, 0, nullptr, w, h, out.data(), positions, fillValue, fillValue, fillValue, fill, 0,
                                 mode == 0, mode == 1, mode == 2, mode == 3, mode == 4, style, tint, 0);
    }
    uint32_t at(int x, int y) const { return out[(size_t)y * w + x]; }
};

// Six curve points at x = 0, 0.2 .. 1, all at height y.
std::vector<float> flatCurve(float y)
{
    std::vector<float> p;
    for (int i = 0; i < 6; ++i)
        p.insert(p.end(), {0.2f * (float)i, y});
    return p;
}
}  // namespace

// A black box through a flat curve at 0.5: each pixel trunc(0.5 * 0.9 * 32767)
// = 14745 (high byte 57); the ramp bar's first row and ten columns are
// separators (77823 - g) >> 1; a box 8 rows high has no separator row.
TEST(PositionBox, GradationLayer)
{
    const std::vector<float> curve = flatCurve(0.5f);
    Box box(100, 100);
    // The picker draws on the GUI thread while a calculation may own the
    // engine's scratch tables: the curve is the call's own.
    std::fill(RV_temp_table, RV_temp_table + 256, -7.0f);
    ASSERT_EQ(box.draw(curve.data(), 3), 0);
    EXPECT_EQ(std::count(RV_temp_table, RV_temp_table + 256, -7.0f), 256);
    std::fill(RV_temp_table, RV_temp_table + 256, 0.0f);
    EXPECT_EQ(box.at(30, 30), grey(57));
    EXPECT_EQ(box.at(30, 50), grey(52000 >> 8)) << "the curve, grey within 0..1";
    EXPECT_EQ(box.at(30, 88), grey(((77823 - (int)(0.3f * 65535)) >> 1) >> 8)) << "bar's first row";
    EXPECT_EQ(box.at(30, 95), grey((255 * (int)(0.3f * 65535)) >> 16)) << "bar, untinted";

    Box low(110, 8);
    ASSERT_EQ(low.draw(curve.data(), 3, 0, 1), 0);
    const int g7 = (int)(7.f / 110 * 65535), g10 = (int)(10.f / 110 * 65535);
    EXPECT_EQ(low.at(10, 6), grey(((77823 - g10) >> 1) >> 8)) << "separator column";
    EXPECT_EQ(low.at(7, 6), 0xFF000000u | (uint32_t)((255 * g7) >> 16) << 16 | (uint32_t)((96 * g7) >> 16) << 8 |
                                (uint32_t)((64 * g7) >> 16))
        << "red tint, no separator row";

    // Curve values beyond 0..1: above in rows 0 and 1 in (52000, 22000, 16000),
    // below in the two bottom rows in (16000, 16000, 52000).
    const std::vector<float> high = flatCurve(1.5f), under = flatCurve(-0.5f);
    ASSERT_EQ(box.draw(high.data(), 3), 0);
    EXPECT_EQ(box.at(30, 1), 0xFF000000u | (52000u >> 8) << 16 | (22000u >> 8) << 8 | (16000u >> 8));
    ASSERT_EQ(box.draw(under.data(), 3), 0);
    EXPECT_EQ(box.at(30, 98), 0xFF000000u | (16000u >> 8) << 16 | (16000u >> 8) << 8 | (52000u >> 8));
}

// Point styles: the cross draws the marker (its outline at P + (4, 4)); the
// sun draws yellow rays there instead; the fractal covers the grid.
TEST(PositionBox, PointStyles)
{
    const float point[2] = {0.5f, 0.5f};
    Box box(100, 100);
    ASSERT_EQ(box.draw(point, 0, 0), 0);
    EXPECT_EQ(box.at(50, 50), grey(255));
    EXPECT_EQ(box.at(54, 54), grey(16383 >> 8));
    EXPECT_EQ(box.at(50, 40), grey(0)) << "the cross is 8 long";
    EXPECT_EQ(box.at(50, 43), grey(255));
    EXPECT_EQ(box.at(0, 0), grey(49151 >> 8)) << "the grid's outer line";
    ASSERT_EQ(box.draw(point, 0, 1), 0);
    EXPECT_EQ(box.at(54, 54), 0xFFFFFF00u);
    ASSERT_EQ(box.draw(point, 0, 2), 0);
    std::vector<uint16_t> fractal(100 * 100 * 3);
    RV_UI_zoomPreviewPicture(RV_pic_mandelbrot, fractal.data(), 100, 100, 100, RV_PIC_MANDELBROT_SIZE,
                             RV_PIC_MANDELBROT_SIZE, 0, 0, RV_PIC_MANDELBROT_SIZE, RV_PIC_MANDELBROT_SIZE);
    EXPECT_EQ(box.at(0, 0), 0xFF000000u | (uint32_t)(fractal[0] >> 8) << 16 | (uint32_t)(fractal[1] >> 8) << 8 |
                                (uint32_t)(fractal[2] >> 8));
}

// Line mode: a 3-pixel line through both points, extended; coincident points
// give only the markers. Colour mode: the chosen colour in diamonds of radius
// 30 around the corners.
TEST(PositionBox, LineAndColourModes)
{
    Box box(100, 100);
    const float line[4] = {0.5f, 0.5f, 0.9f, 0.5f};
    ASSERT_EQ(box.draw(line, 1), 0);
    EXPECT_EQ(box.at(60, 51), grey(52000 >> 8));
    EXPECT_EQ(box.at(97, 51), grey(52000 >> 8)) << "beyond the second point";
    const float same[4] = {0.5f, 0.5f, 0.5f, 0.5f};
    ASSERT_EQ(box.draw(same, 1), 0);
    EXPECT_EQ(box.at(60, 51), grey(0));
    EXPECT_EQ(box.at(54, 54), grey(16383 >> 8)) << "the marker";

    const float colour[5] = {0.5f, 0.5f, 1.0f, 0.5f, 0.0f};
    ASSERT_EQ(box.draw(colour, 4), 0);
    const uint32_t chosen = 0xFF000000u | 0xFFu << 16 | ((uint32_t)(int)(0.5f * 65535) >> 8) << 8;
    EXPECT_EQ(box.at(0, 0), chosen);
    EXPECT_EQ(box.at(15, 15), chosen);
    EXPECT_NE(box.at(16, 15), chosen);
    EXPECT_EQ(box.at(99, 99), chosen);
    EXPECT_EQ(box.at(80, 10), chosen) << "|80 - 100| + 10 <= 30";
}

TEST(PositionBox, Failures)
{
    const float point[2] = {0.5f, 0.5f};
    std::vector<uint32_t> untouched(100, 3);
    EXPECT_EQ(RV_UI_positionBox(0, 0, nullptr, 10, 10, nullptr, point, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0), -2);
    EXPECT_EQ(RV_UI_positionBox(0, 0, nullptr, 1, 10, untouched.data(), point, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0),
              -2);
    RV_ClearBuffer();
    {
        hdrtest::FailAllocations fail(0);
        EXPECT_EQ(RV_UI_positionBox(0, 0, nullptr, 10, 10, untouched.data(), point, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0,
                                    0),
                  -1);
    }
    EXPECT_EQ(untouched, std::vector<uint32_t>(100, 3));
    EXPECT_EQ(RV_UI_paintGradationsSpline(nullptr, 10, 10, 10, point, 0), -2);
}
