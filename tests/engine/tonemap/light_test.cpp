// Light and shadow, light tuner, centre light and vignette.
#include "tests/engine/tonemap/tonal_support.h"

#include <cmath>

using hdrtest::Image;
using namespace tonaltest;

namespace
{
float luminance(const Image& img, int x, int y)
{
    float r, g, b;
    RV_UI_GetLuminanzConvRGB(&r, &g, &b);
    return r * img.at(x, y, 0) + g * img.at(x, y, 1) + b * img.at(x, y, 2);
}
}  // namespace

TEST(LightShadow, DefaultsLiftTheShadowsByAtMostHalfAThousandth)
{
    RV_Params p = block({1.0f, 0.0f, 0.5f, 0.5f});
    const Image img = hdrtest::makeTexture(64, 48, 6);
    Image out = img;
    ASSERT_EQ(run("RV_calcPixelLightShadow", img, out, p), RV_OK);
    for (size_t i = 0; i < img.pixels.size(); ++i)
    {
        const int d = (int)out.pixels[i] - (int)img.pixels[i];
        ASSERT_GE(d, -1) << i;
        ASSERT_LE(d, 33) << i;  // 0.0005 of full scale
    }
}

TEST(LightShadow, ShadowCutAboveThePixelLeavesOnlyTheLift)
{
    // sc = 0.25 above the pixel's luminance 0.1: s * 0.001^se with s = 0.45.
    RV_Params p = block({1.0f, 0.5f, 0.5f, 0.5f});
    const Image img = hdrtest::makeConstant(8, 8, 6554, 6554, 6554);
    Image out = img;
    ASSERT_EQ(run("RV_calcPixelLightShadow", img, out, p), RV_OK);
    EXPECT_NEAR(out.at(3, 3, 0), 0.45f * 0.001f * 65535.0f, 1.0f);
    EXPECT_EQ(out.at(3, 3, 0), out.at(3, 3, 2));
}

TEST(LightShadow, FailedColourMapIsReportedAndWritesNothing)
{
    // In the adaptive luminance mode the colour map is essential; a failed
    // allocation must not pass for success.
    AdaptiveMode adaptive(0x1221);
    RV_Params p = block({0.8f, 0.2f, 0.3f, 0.7f});
    const Image img = hdrtest::makeTexture(32, 32, 1);
    Image out = hdrtest::makeConstant(32, 32, 5, 6, 7);
    const Image before = out;
    {
        hdrtest::FailAllocations fail(0);
        EXPECT_EQ(run("RV_calcPixelLightShadow", img, out, p), RV_ERR_NOMEM);
    }
    EXPECT_TRUE(out.pixels == before.pixels);
    EXPECT_EQ(run("RV_calcPixelLightShadow", img, out, p), RV_OK);
    EXPECT_FALSE(out.pixels == before.pixels);
}

TEST(LightTuner, UniformImageGetsTheFlatLightFactor)
{
    const Image img = hdrtest::makeConstant(60, 50, 20000, 30000, 40000);
    struct Case
    {
        float x, y;
    };
    for (const Case c : {Case{0.5f, 0.5f}, Case{0.4f, 0.4f}, Case{0.9f, 0.2f}})
    {
        SCOPED_TRACE(c.x);
        RV_Params p = block({0.1f, 0.5f});  // K = 5
        p.p[2][0] = c.x;
        p.p[2][1] = c.y;
        Image out = img;
        ASSERT_EQ(run("RV_calcPixelLightTuner", img, out, p), RV_OK);
        const float lx = (c.x - 0.5f) * 0.5f, ly = (c.y - 0.5f) * 0.5f;
        const float E = 1.001f;
        const float f = std::pow(0.1f / std::sqrt(lx * lx + ly * ly + 0.01f), E) * (1.0f + E * 0.5f);
        // Inside, the window lies wholly in the image and the slope is 0.
        EXPECT_NEAR(out.at(30, 25, 0), 20000.0f * f, 3.0f);
        EXPECT_NEAR(out.at(30, 25, 2), RV_min(65535.0f, 40000.0f * f), 3.0f);
    }
}

TEST(LightTuner, InteriorPixelsDoNotDependOnTheirColumn)
{
    // The same picture with three more columns on the left: every pixel whose
    // window the edges do not cut gets the same result at its new column.
    const Image img = hdrtest::makeTexture(90, 30, 4);
    const Image wider = withColumnsOnTheLeft(img, 3);
    RV_Params p = block({0.2f, 0.8f, 0.3f});  // K = 10
    Image a = img, b = wider;
    ASSERT_EQ(run("RV_calcPixelLightTuner", img, a, p), RV_OK);
    ASSERT_EQ(run("RV_calcPixelLightTuner", wider, b, p), RV_OK);
    // (The rows' half-widths reach 11: odd, one more than K.)
    for (int y = 0; y < 30; ++y)
        for (int x = 11; x < 79; ++x)
            ASSERT_EQ(a.at(x, y, 1), b.at(x + 3, y, 1)) << x << "," << y;
}

TEST(LightTuner, RadiusBeyondTheWeightTableIsClamped)
{
    // Slot 0 at 1 with a unit multiplier of 4 asks for K = 200 and the rows'
    // half-widths reach 300: both are held at the table's 50.
    const Image img = hdrtest::makeTexture(120, 110, 2);
    for (unsigned int panorama : {0u, 1u})
    {
        PanoramaMode mode(panorama);
        RV_Params wide = block({1.0f, 0.7f, 0.3f});
        RV_Params clamped = wide;
        hdrtest::prepareKernelParams("RV_calcPixelLightTuner", 120, 110, wide, 4.0f);
        hdrtest::prepareKernelParams("RV_calcPixelLightTuner", 120, 110, clamped, 1.0f);
        for (int i = 0; i < RV_LX_SIZE; ++i)
        {
            wide.lx[i] = 300;
            clamped.lx[i] = 50;
        }
        Image a = img, b = img;
        ASSERT_EQ(runAsIs("RV_calcPixelLightTuner", img, a, wide), RV_OK);
        ASSERT_EQ(runAsIs("RV_calcPixelLightTuner", img, b, clamped), RV_OK);
        EXPECT_TRUE(a.pixels == b.pixels) << "panorama " << panorama;
    }
}

TEST(CenterLight, AspectZeroDrawsACircleInUnitsOfTheShorterSide)
{
    RV_Params p = block({0.9f, 0.1f, 0.0f});
    p.p[3][0] = 0.5f;
    p.p[3][1] = 0.5f;
    const Image img = hdrtest::makeConstant(200, 100, 30000, 30000, 30000);
    Image out = img;
    ASSERT_EQ(run("RV_calcPixelCenterLight", img, out, p), RV_OK);
    // 30 pixels to the right and 30 pixels down lie on one circle.
    EXPECT_NEAR(out.at(130, 50, 0), out.at(100, 80, 0), 1);
    EXPECT_NEAR(out.at(70, 50, 0), out.at(100, 20, 0), 1);
    // The centre is brightened (exponent 1 - 0.8), the far border darkened.
    EXPECT_GT(out.at(100, 50, 0), 30000);
    EXPECT_LT(out.at(0, 0, 0), 30000);
}

TEST(Vignette, NeutralIntensityOnlyMixesTowardsGrey)
{
    RV_Params p = block({0.5f, 0.4f, 1.0f});
    p.p[3][0] = 0.5f;
    p.p[3][1] = 0.5f;
    p.p[4][2] = p.p[4][3] = p.p[4][4] = 1.0f;
    const Image img = hdrtest::makeConstant(80, 60, 50000, 30000, 10000);
    Image out = img;
    ASSERT_EQ(run("RV_calcPixelVignette", img, out, p), RV_OK);
    // Centre: alpha = 1 keeps the colour.
    EXPECT_NEAR(out.at(40, 30, 0), 50000, 1);
    // Corner: less colour, the same brightness.
    EXPECT_LT(out.at(0, 0, 0), 50000);
    EXPECT_GT(out.at(0, 0, 2), 10000);
    EXPECT_NEAR(luminance(out, 0, 0), luminance(img, 0, 0), 3.0f);
}

TEST(Vignette, BrighteningWhereTheFalloffUnderflowsGivesWhite)
{
    // Intensity 100 %, sharpness 100 %: alpha = (z / len)^108 is 0 in the corners.
    RV_Params p = block({1.0f, 1.0f, 1.0f});
    p.p[3][0] = 0.5f;
    p.p[3][1] = 0.5f;
    p.p[4][2] = p.p[4][3] = p.p[4][4] = 1.0f;
    Image img = hdrtest::makeConstant(80, 60, 20000, 20000, 20000);
    img.at(79, 59, 0) = img.at(79, 59, 1) = img.at(79, 59, 2) = 0;
    Image out = img;
    ASSERT_EQ(run("RV_calcPixelVignette", img, out, p), RV_OK);
    EXPECT_EQ(out.at(0, 0, 0), 65535);
    EXPECT_EQ(out.at(79, 0, 2), 65535);
    EXPECT_EQ(out.at(79, 59, 1), 0);  // black stays black (0 / 0)
}
