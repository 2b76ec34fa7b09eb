// Soft contrast, soft detail, soft contour and soft border light.
#include "tests/engine/tonemap/tonal_support.h"

#include <cmath>

using hdrtest::Image;
using namespace tonaltest;

namespace
{
// The box blur's 16-bit mean ((sum >> 8) * (65536 / 2r)) >> 8 at radius 1
// lowers a uniform neutral map of 16383 to 16256.
constexpr float kBlurredNeutral = 16256.0f / 32767.0f;

// The overlay gain of a pixel of grey value L on the map value m.
float overlay(float L, float m, float s)
{
    const float t = L < 0.5f ? 2.0f * L * m : 1.0f - 2.0f * (1.0f - L) * (1.0f - m);
    return t / (L + 0.001f) * std::fabs(s) + (1.0f - std::fabs(s));
}
}  // namespace

TEST(SoftLayer, SoftContourOnAUniformImageIsTheNeutralOverlay)
{
    // A uniform image has no contour: the map is neutral (16383 for s < 0)
    // and only the gain L / (L + 0.001) * |s| + 1 - |s| acts.
    RV_Params p = block({0.498f, 0.25f});  // s = -1.5
    setFlatCurve(p, 2, 1.0f);
    Image img = hdrtest::makeConstant(50, 40, 32768, 32768, 32768);
    ASSERT_EQ(run("RV_calcPixelSoftContour", img, img, p), RV_OK);
    const float L = 32768.0f / 65535.0f;
    const float q = overlay(L, kBlurredNeutral, -1.5f);
    EXPECT_LT(q, 1.0f);
    for (int y = 0; y < 40; y += 13)
        for (int x = 0; x < 50; x += 7)
            EXPECT_NEAR(img.at(x, y, 0), 32768.0f * q, 2.0f) << x << "," << y;
}

TEST(SoftLayer, BorderLightDefaultsDarkenTowardsEveryBorder)
{
    // Catalogue defaults: s = -3.6, border sliders 0.25 (map 8192 at the border).
    RV_Params p = block({0.75f, 0.05f, 0.25f, 0.25f, 0.25f, 0.25f});
    setFlatCurve(p, 6, 1.0f);
    Image img = hdrtest::makeConstant(200, 150, 40000, 40000, 40000);
    ASSERT_EQ(run("RV_calcPixelSoftBorderlight", img, img, p), RV_OK);
    // The interior keeps the (blurred) neutral map: only the gain, slightly
    // below 1, acts there.
    const int centre = img.at(100, 75, 0);
    EXPECT_GT(centre, 40000 * 0.97f);
    EXPECT_LT(centre, 40000);
    EXPECT_LT(img.at(0, 75, 0), centre - 1000);
    EXPECT_LT(img.at(199, 75, 1), centre - 1000);
    EXPECT_LT(img.at(100, 0, 2), centre - 1000);
    EXPECT_LT(img.at(100, 149, 0), centre - 1000);
    for (int x = 1; x < 40; ++x)
        EXPECT_LE(img.at(x - 1, 75, 0), img.at(x, 75, 0)) << x;
}

TEST(SoftLayer, NoSmoothingUsesEachPixelsOwnLuminance)
{
    // "Glättung" 0 gives K = 0: changing one pixel changes only that pixel.
    RV_Params p = block({0.0f, 0.75f});
    setFlatCurve(p, 2, 1.0f);
    const Image img = hdrtest::makeTexture(40, 30, 5);
    Image changed = img;
    changed.at(20, 15, 0) = 60000;
    Image a = img, b = changed;
    ASSERT_EQ(run("RV_calcPixelSoftContrast", a, a, p), RV_OK);
    ASSERT_EQ(run("RV_calcPixelSoftContrast", b, b, p), RV_OK);
    int differing = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i)
        differing += a.pixels[i] != b.pixels[i];
    EXPECT_GE(differing, 1);
    EXPECT_LE(differing, 3);
    EXPECT_FALSE(a.pixels == img.pixels);
}

TEST(SoftLayer, PanoramaBlurWrapsRound)
{
    const Image img = hdrtest::makeTexture(64, 40, 9);
    PanoramaMode panorama(1);
    // (The contour's own 7 x 7 window stops at the image edges.)
    for (const char* kernel : {"RV_calcPixelSoftContrast", "RV_calcPixelSoftDetail"})
    {
        SCOPED_TRACE(kernel);
        RV_Params p = block({0.5f, 0.9f});
        setFlatCurve(p, 2, 1.0f);
        Image direct = img;
        ASSERT_EQ(run(kernel, direct, direct, p), RV_OK);
        // Turning the image round turns the result round.
        Image turned = img;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 64; ++x)
                for (int c = 0; c < 3; ++c)
                    turned.at((x + 17) % 64, y, c) = img.at(x, y, c);
        ASSERT_EQ(run(kernel, turned, turned, p), RV_OK);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 64; ++x)
                ASSERT_EQ(turned.at((x + 17) % 64, y, 1), direct.at(x, y, 1)) << x << "," << y;
    }
}
