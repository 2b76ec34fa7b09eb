// Greyscale, black and white, bleach bypass and halftone.
#include "tests/engine/tonemap/tonal_support.h"

using hdrtest::Image;
using namespace tonaltest;

namespace
{
Image pixelImage(uint16_t r, uint16_t g, uint16_t b)
{
    return hdrtest::makeConstant(3, 2, r, g, b);
}

uint16_t greyOf(uint16_t r, uint16_t g, uint16_t b, float weight)
{
    RV_Params p = block({weight, weight, weight, weight, weight, weight});
    const Image img = pixelImage(r, g, b);
    Image out = img;
    EXPECT_EQ(run("RV_calcPixelGreyscale", img, out, p), RV_OK);
    EXPECT_EQ(out.at(1, 1, 0), out.at(1, 1, 1));
    EXPECT_EQ(out.at(1, 1, 0), out.at(1, 1, 2));
    return out.at(1, 1, 0);
}
}  // namespace

TEST(Greyscale, DefaultWeightsGiveTheChannelMean)
{
    // Pure red: hue 0, the red weight 60 alone, 60 * 0.016666668 = 1.
    EXPECT_EQ(greyOf(65535, 0, 0, 0.5f), 21842);  // 65535 * 0.3333
    EXPECT_EQ(greyOf(30000, 30000, 30000, 0.5f), 29997);
    EXPECT_EQ(greyOf(0, 0, 0, 0.5f), 0);
    EXPECT_EQ(greyOf(0, 0, 65535, 0.5f), 21842);
}

TEST(Greyscale, ZeroWeightsBlackenSaturatedColoursOnly)
{
    EXPECT_EQ(greyOf(65535, 0, 0, 0.0f), 0);
    EXPECT_EQ(greyOf(0, 65535, 65535, 0.0f), 0);
    // Half saturated: half of its mean (40000 + 20000 + 20000) * 0.3333 / 2.
    EXPECT_EQ(greyOf(40000, 20000, 20000, 0.0f), 13332);
    // Grey has no saturation: the weights do not matter.
    EXPECT_EQ(greyOf(1000, 1000, 1000, 0.0f), 999);
}

TEST(Greyscale, HueWeightsPickTheirColour)
{
    // Pure green with only the green weight doubled.
    RV_Params p = block({0.5f, 0.5f, 1.0f, 0.5f, 0.5f, 0.5f});
    const Image img = pixelImage(0, 30000, 0);
    Image out = img;
    ASSERT_EQ(run("RV_calcPixelGreyscale", img, out, p), RV_OK);
    EXPECT_NEAR(out.at(0, 0, 0), 2 * 9999, 2);
}

TEST(BlackWhite, ThresholdIsTheWhitePointQuantileOfTheWindow)
{
    // Left half in bin 64 of the 8-bit luminance map, right half in bin 192;
    // each pixel's luminance lies inside its bin, below the bin's upper edge.
    Image img = hdrtest::makeImage(40, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x)
            for (int c = 0; c < 3; ++c)
                img.at(x, y, c) = x < 20 ? 64 * 256 + 128 : 192 * 256 + 128;
    auto blackWhite = [&](float whitePoint) {
        RV_Params p = block({0.02f, whitePoint});  // radius 10 px
        setFlatCurve(p, 2, 1.0f);
        Image out = img;
        EXPECT_EQ(run("RV_calcPixelBlackWhite", img, out, p), RV_OK);
        return out;
    };
    for (float whitePoint : {0.0f, 0.5f, 0.99f})
    {
        SCOPED_TRACE(whitePoint);
        const Image out = blackWhite(whitePoint);
        // A window of equal map values i gives T = (i + 1) / 256 whatever the
        // white point: the pixel stays below it and turns black.
        EXPECT_EQ(out.at(2, 10, 0), 0);
        EXPECT_EQ(out.at(37, 10, 0), 0);
    }
    // White point 0: T is the upper edge of the darkest bin in the window, so
    // bright pixels that see the dark half turn white, dark ones stay black.
    const Image low = blackWhite(0.0f);
    EXPECT_EQ(low.at(25, 10, 1), 65535);
    EXPECT_EQ(low.at(15, 10, 1), 0);
    // White point 100 %: no bin exceeds the rank, the search ends at the last
    // bin (T = 1) and every pixel below full white turns black.
    const Image high = blackWhite(1.0f);
    EXPECT_EQ(high.at(25, 10, 1), 0);
}

TEST(BleachBypass, FullDecolourisingGivesGrey)
{
    RV_Params p = block({0.25f, 1.0f});
    setFlatCurve(p, 2, 1.0f);
    const Image img = hdrtest::makeTexture(32, 24, 2);
    Image out = img;
    ASSERT_EQ(run("RV_calcPixelBleachBypass", img, out, p), RV_OK);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 32; ++x)
        {
            EXPECT_EQ(out.at(x, y, 0), out.at(x, y, 1));
            EXPECT_EQ(out.at(x, y, 1), out.at(x, y, 2));
        }
}

TEST(BleachBypass, ZeroStrengthLeavesTonesNearlyUnchanged)
{
    RV_Params p = block({0.0f, 0.0f});
    setFlatCurve(p, 2, 1.0f);
    const Image img = hdrtest::makeGradient(256, 4);
    Image out = img;
    ASSERT_EQ(run("RV_calcPixelBleachBypass", img, out, p), RV_OK);
    // The straight curve with its ends at -0.01 and 1.01 bends only slightly.
    for (int x = 26; x < 230; ++x)
        EXPECT_NEAR(out.at(x, 2, 0), img.at(x, 2, 0), 300) << x;  // under 0.5 %
}

TEST(Halftone, WhiteStaysWhiteAndBlackGetsOverlappingDots)
{
    RV_Params p = block({0.1f, 1.0f, 0.0f});
    const Image white = hdrtest::makeConstant(50, 40, 65535, 65535, 65535);
    Image out = white;
    ASSERT_EQ(run("RV_calcPixelHalftone", white, out, p), RV_OK);
    EXPECT_TRUE(out.pixels == white.pixels);

    // Mid grey in separate buffers: every dot is computed from the source,
    // darkest (factor 1 - a = 0) at its centre. t = 48 * 0.1 + 2 = 6.8, cells
    // of 2 * 6 pixels; dot radius (25535 / 65535) * 6.8 * 1.414 = 3.75.
    const Image grey = hdrtest::makeConstant(50, 40, 40000, 40000, 40000);
    out = hdrtest::makeConstant(50, 40, 1, 1, 1);
    ASSERT_EQ(run("RV_calcPixelHalftone", grey, out, p), RV_OK);
    EXPECT_EQ(out.at(0, 0, 0), 0);    // centre of an even row
    EXPECT_EQ(out.at(12, 0, 0), 0);
    EXPECT_EQ(out.at(6, 12, 0), 0);   // centre of an odd row
    EXPECT_EQ(out.at(6, 0, 0), 40000);  // between the dots
    // Two pixels from a centre: factor 4 / 3.75^2 of the source.
    EXPECT_NEAR(out.at(2, 0, 0), 11399, 10);
    int untouched = 0;
    for (uint16_t v : out.pixels)
        untouched += v == 40000;
    EXPECT_GT(untouched, 0);  // the dots (radius about 3.6) leave gaps
}

TEST(BlackWhite, RadiusAndRowWidthsBeyondTheTablesAreClamped)
{
    // Slot 0 at 1 with a unit multiplier of 3 asks for a radius of 1500 and
    // rows 1000 wide: held at the row table's 500.
    const Image img = hdrtest::makeTexture(60, 50, 4);
    for (unsigned int panorama : {0u, 1u})
    {
        PanoramaMode mode(panorama);
        RV_Params wide = block({1.0f, 0.4f});
        setFlatCurve(wide, 2, 1.0f);
        RV_Params clamped = wide;
        hdrtest::prepareKernelParams("RV_calcPixelBlackWhite", 60, 50, wide, 3.0f);
        hdrtest::prepareKernelParams("RV_calcPixelBlackWhite", 60, 50, clamped, 1.0f);
        for (int i = 0; i < RV_LX_SIZE; ++i)
        {
            wide.lx[i] = 1000;
            clamped.lx[i] = 500;
        }
        Image a = img, b = img;
        ASSERT_EQ(runAsIs("RV_calcPixelBlackWhite", img, a, wide), RV_OK);
        ASSERT_EQ(runAsIs("RV_calcPixelBlackWhite", img, b, clamped), RV_OK);
        EXPECT_TRUE(a.pixels == b.pixels) << "panorama " << panorama;
    }
}
