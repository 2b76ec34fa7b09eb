/*
 * Checks two painters that draw a curve's shape into a 16-bit RGB picture, using exponents for
 * which the shape has straight edges and single pixels can be worked out by hand.
 */
#include "engine/RV_engine.h"
#include "tests/support/harness.h"

namespace
{
using hdrtest::Image;
}

// Exponent 1: the lower right triangle, shaded from black to white.
TEST(CurvePictures, LatitudeExponent)
{
    // The fill value 1 differs from painted black, which is 0, so untouched pixels can be told
    // apart.
    Image img = hdrtest::makeConstant(64, 64, 1, 1, 1);
    ASSERT_EQ(RV_UI_paintOptimizeLatitudeExponent(img.data(), 64, 64, 64, 1.0f), RV_OK);
    for (int y = 0; y < 64; ++y)
        EXPECT_EQ(img.at(0, y), 1) << "column 0 stays untouched";
    EXPECT_EQ(img.at(63, 0), 1);
    EXPECT_EQ(img.at(63, 1, 2), (uint16_t)(63.0f / 64.0f * 65535.0f)) << "the last column almost from the top";
    EXPECT_EQ(img.at(32, 31), 1);
    // The shade is column / width: 32 / 64 * 65535 = 32767.5, truncated to 32767.
    EXPECT_EQ(img.at(32, 32), 32767);
    EXPECT_EQ(RV_UI_paintOptimizeLatitudeExponent(nullptr, 64, 64, 64, 1.0f), RV_ERR_NOBUFFER);
    EXPECT_EQ(RV_UI_paintOptimizeLatitudeExponent(img.data(), 64, 64, 64, -1.0f), RV_OK);  // stays inside
}

// Exponent 2: a diamond, half-width (1 - |y - h| / h) x width / 2.
TEST(CurvePictures, SuperquadricKernel)
{
    // The picture has one row more than the 20 that are painted, so row 20 shows a write past the
    // end.
    Image img = hdrtest::makeImage(40, 21);
    ASSERT_EQ(RV_UI_paintSuperquadricKernel(img.data(), 40, 20, 40, 2.0f), RV_OK);
    auto whiteRun = [&](int y) {
        int n = 0;
        for (int x = 0; x < 40; ++x)
            n += img.at(x, y) == 65535;
        return n;
    };
    EXPECT_EQ(whiteRun(0), 0);
    EXPECT_EQ(whiteRun(10), 40) << "the middle row is white from edge to edge";
    // Row 5 is half-way to the middle row 10: the half-width is (1 - 5 / 10) * 20 = 10, which
    // gives columns 10..29.
    EXPECT_EQ(whiteRun(5), 20);
    EXPECT_EQ(img.at(20, 5), 65535);
    EXPECT_EQ(img.at(10, 5), 65535);
    EXPECT_EQ(img.at(9, 5), 0);
    EXPECT_EQ(whiteRun(20), 0) << "row 20 is outside the picture";
    EXPECT_EQ(RV_UI_paintSuperquadricKernel(nullptr, 40, 20, 40, 2.0f), RV_ERR_NOBUFFER);
    // Exponent 0 is accepted; just the return value is checked, not the shape.
    EXPECT_EQ(RV_UI_paintSuperquadricKernel(img.data(), 40, 20, 40, 0.0f), RV_OK);
}
