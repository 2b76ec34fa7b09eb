// Colour temperature and time of day, grey tint, colour mix, colour filter,
// colour gradient, sigmoid curves and the home-computer palette: the light
// each temperature setting takes, the fixed-point white balance and mask at a
// few pixels, neutral settings, and each formula at the pixels where it shows.
// Thread counts, in place and allocation failures of every kernel are the
// conformance suite's.
#include "tests/support/operators.h"

#include "engine/RV_engine.h"
#include "engine/core/RV_kerneltable.h"

#include <array>
#include <cmath>

using hdrtest::Image;

namespace
{

int maxDifference(const Image& a, const Image& b)
{
    int d = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i)
        d = std::max(d, std::abs((int)a.pixels[i] - (int)b.pixels[i]));
    return d;
}
}  // namespace

TEST(ColourTemperature, LightOfTheSlidersAndTheDay)
{
    float r, g, b;
    RV_UI_GetRGBFromTemperatur(&r, &g, &b, 1000.0f);
    EXPECT_FLOAT_EQ(r, 1.0f);
    EXPECT_NEAR(g, 0.069969f, 2e-6f);
    EXPECT_FLOAT_EQ(b, 0.0f);
    EXPECT_NEAR(RV_ColorTemperatureKelvin(0.353851852f), 6484.7f, 0.05f);

    const struct
    {
        float slot, hour, kelvin, exponent;
    } days[] = {
        {0.65f, 15.5984f, 7540.0f, 1.253f},  // the default: a slightly warm, darkened afternoon
        {0.0f, 0.0f, 4875.0f, 3.980025f},    // midnight at both ends of the slider
        {1.0f, 23.9976f, 4875.0f, 3.980025f},
        {0.5f, 11.9988f, 6484.0f, 1.0f},     // noon: no darkening
    };
    for (const auto& d : days)
    {
        SCOPED_TRACE(d.slot);
        const RV_DaytimeLight light = RV_DaytimeLightOf(d.slot);
        EXPECT_NEAR(light.hour, d.hour, 1e-4f);
        EXPECT_NEAR(light.kelvin, d.kelvin, 5.0f);
        EXPECT_NEAR(light.exponent, d.exponent, 2e-3f);
    }
}

TEST(ColourTemperature, FixedPointBalanceAndMask)
{
    const Image src = hdrtest::pixelRow({{0, 0, 0}, {100, 100, 100}, {40000, 40000, 40000}, {30000, 30000, 30000}});
    // Mask 0: (32767 c) >> 15, one step lower up to 32768, two above.
    RV_Params none = hdrtest::operatorBlock(RV_ColorTemperatureDescriptor, {{0, 0.0f}});
    hdrtest::setFlatCurve(none, 1, 0.0f);
    const Image masked = hdrtest::operatorResult("RV_calcPixelColorTemperature", src, none);
    EXPECT_EQ(masked.at(0, 0, 0), 0);
    EXPECT_EQ(masked.at(1, 0, 1), 99);
    EXPECT_EQ(masked.at(2, 0, 2), 39998);
    // 1000 K at a full mask: factors 1 + mean(W) - W_c = 0.357, 1.287, 1.357: the image turns blue.
    const Image cold = hdrtest::operatorResult("RV_calcPixelColorTemperature", src, hdrtest::operatorBlock(RV_ColorTemperatureDescriptor, {{0, 0.0f}}));
    EXPECT_NEAR(cold.at(3, 0, 0), 30000 * 0.35666, 30);
    EXPECT_NEAR(cold.at(3, 0, 1), 30000 * 1.28669, 30);
    EXPECT_NEAR(cold.at(3, 0, 2), 30000 * 1.35666, 30);
    EXPECT_EQ(cold.at(2, 0, 2), 54263);  // (22227 x 40000) >> 14 = 54265, then (32767 x 54265) >> 15
    // The default temperature barely changes the image.
    const Image texture = hdrtest::makeTexture(31, 17, 5);
    const Image neutral = hdrtest::operatorResult("RV_calcPixelColorTemperature", texture, hdrtest::operatorBlock(RV_ColorTemperatureDescriptor));
    EXPECT_LE(maxDifference(neutral, texture), 200);
}

TEST(ColourTemperature, TimeOfDayGammaAndDarkening)
{
    // A dark image (average luminance 0.1) is lifted by its gamma 0.32 before anything else.
    const Image dark = hdrtest::makeConstant(8, 8, 6554, 6554, 6554);
    RV_Params gammaOnly = hdrtest::operatorBlock(RV_DaytimeDescriptor);
    hdrtest::setFlatCurve(gammaOnly, 1, 0.0f);
    const Image lifted = hdrtest::operatorResult("RV_calcPixelDaytime", dark, gammaOnly);
    const double g = (0.1 - 0.5) * 1.7 + 1.0;
    EXPECT_NEAR(lifted.at(3, 3, 1), std::pow(0.1, g) * 65535.0 * 32767.0 / 32768.0, 150);
    // Average 0.5: gamma 1; at noon nothing else acts either.
    const Image mid = hdrtest::makeConstant(8, 8, 32768, 32768, 32768);
    const Image noon = hdrtest::operatorResult("RV_calcPixelDaytime", mid, hdrtest::operatorBlock(RV_DaytimeDescriptor, {{0, 0.5f}}));
    EXPECT_NEAR(noon.at(2, 2, 0), 32768, 400);  // the 8-bit luminance weights put the average a little below 0.5
    // Midnight: darkened by x^3.98 and bluish (W = (1, 0.785, 0.617): blue raised most).
    const Image night = hdrtest::operatorResult("RV_calcPixelDaytime", mid, hdrtest::operatorBlock(RV_DaytimeDescriptor, {{0, 0.0f}}));
    EXPECT_LT(night.at(2, 2, 0), 5000);
    EXPECT_GT(night.at(2, 2, 2), night.at(2, 2, 1));
    EXPECT_GT(night.at(2, 2, 1), night.at(2, 2, 0));
}

TEST(ColourTint, BleachMaskAndRegistry)
{
    const Image src = hdrtest::makeTexture(23, 11, 3);
    RV_Params full = hdrtest::operatorBlock(RV_ColorTintDescriptor, {{0, 1.0f}});
    // Full bleach at a full mask: white (the tabulated curve may sit a hair below 1).
    for (uint16_t v : hdrtest::operatorResult("RV_calcPixelColorTint", src, full).pixels)
        ASSERT_GE(v, 65534);
    RV_Params zeroMask = full;
    hdrtest::setFlatCurve(zeroMask, 1, 0.0f);
    EXPECT_EQ(hdrtest::operatorResult("RV_calcPixelColorTint", src, zeroMask).pixels, src.pixels);
    EXPECT_EQ(hdrtest::operatorResult("RV_calcPixelColorTint", src, hdrtest::operatorBlock(RV_ColorTintDescriptor, {{0, 0.0f}})).pixels,
              src.pixels);
    // Half bleach at a full mask: halfway to white.
    EXPECT_EQ(hdrtest::operatorResult("RV_calcPixelColorTint", hdrtest::pixelRow({{1000, 30000, 65535}}),
                  hdrtest::operatorBlock(RV_ColorTintDescriptor, {{0, 0.5f}}))
                  .pixels,
              (std::vector<uint16_t>{33267, 47767, 65535}));
    for (float b : {0.0f, 0.001f, 0.0011f})
    {
        const RV_Params p = hdrtest::operatorBlock(RV_ColorTintDescriptor, {{0, b}});
        EXPECT_EQ(RV_UI_isKernelExecutionNeeded("RV_calcPixelColorTint", &p), b > 0.001f ? 1 : 0) << b;
    }
}

TEST(ColourMix, StrengthBlackAndClamp)
{
    const Image src = hdrtest::makeTexture(19, 7, 8);
    const Image none = hdrtest::operatorResult("RV_calcPixelColorMix", src, hdrtest::operatorBlock(RV_ColorMixDescriptor, {{0, 0.0f}}));
    EXPECT_TRUE(hdrtest::sameUpToFloatRoundTrip(src.data(), none.data(), src.pixels.size()));
    // Black stays black at every strength; a grey takes the colour's direction at its own luminance.
    const Image mixed = hdrtest::operatorResult("RV_calcPixelColorMix", hdrtest::pixelRow({{0, 0, 0}, {30000, 30000, 30000}, {65535, 65535, 65535}}),
                            hdrtest::operatorBlock(RV_ColorMixDescriptor, {{0, 1.0f}}));
    EXPECT_EQ(mixed.at(0, 0, 0), 0);
    EXPECT_EQ(mixed.at(0, 0, 2), 0);
    EXPECT_GT(mixed.at(1, 0, 0), mixed.at(1, 0, 1));
    EXPECT_GT(mixed.at(1, 0, 1), mixed.at(1, 0, 2));
    RV_Params lum = hdrtest::makeKernelParams();
    const float L = lum.lumr * mixed.at(1, 0, 0) + lum.lumg * mixed.at(1, 0, 1) + lum.lumb * mixed.at(1, 0, 2);
    EXPECT_NEAR(L, 30000.0f, 300.0f);
    EXPECT_EQ(mixed.at(2, 0, 0), 65535);  // white mixed towards orange: red above 1, clamped
}

TEST(ColourFilter, WeightsHueCircleAndDesaturation)
{
    const Image src = hdrtest::pixelRow({{10000, 5000, 5000}, {5000, 10000, 10000}, {0, 0, 0}, {20000, 20000, 20000}});
    // Red sector, intensity 1 (i = 4): weights (2.5, -1.1, -1.1) over their sum 0.3.
    const Image red = hdrtest::operatorResult("RV_calcPixelColorFilter", src,
                          hdrtest::operatorBlock(RV_ColorFilterDescriptor, {{0, 0.0f}, {1, 1.0f}, {2, 1.0f}}));
    EXPECT_NEAR(red.at(0, 0, 0), (2.5 * 10000 - 1.1 * 5000 - 1.1 * 5000) / 0.3, 2);
    EXPECT_EQ(red.at(0, 0, 1), red.at(0, 0, 0));  // grey at full desaturation
    EXPECT_EQ(red.at(1, 0, 0), 0);                // too little red: black
    EXPECT_EQ(red.at(2, 0, 0), 0);
    // The slider's end (h = 6) is the red sector again.
    EXPECT_EQ(hdrtest::operatorResult("RV_calcPixelColorFilter", src,
                  hdrtest::operatorBlock(RV_ColorFilterDescriptor, {{0, 1.0f}, {1, 1.0f}, {2, 1.0f}}))
                  .pixels,
              red.pixels);
    // Cyan at i = 1 (weights 0.1, 1, 1), no desaturation: X Y / M keeps the hue.
    const Image cyan = hdrtest::operatorResult("RV_calcPixelColorFilter", src,
                           hdrtest::operatorBlock(RV_ColorFilterDescriptor, {{0, 0.5f}, {1, 0.25f}}));
    const double Y = (0.1 * 10000 + 5000 + 5000) / 2.1, M = 20000 * 0.33333;
    EXPECT_NEAR(cyan.at(0, 0, 0), 10000 * Y / M, 2);
    EXPECT_NEAR(cyan.at(0, 0, 1), 5000 * Y / M, 2);
    EXPECT_NEAR(cyan.at(3, 0, 2), 20000, 2);  // a grey keeps its brightness
}

TEST(ColourGradient, TintGrowsWithTheDistanceFromTheLine)
{
    const Image src = hdrtest::makeConstant(40, 16, 20000, 30000, 40000);
    RV_Params p = hdrtest::operatorBlock(RV_TiltColorDescriptor, {{0, 1.0f}, {1, 0.0f}});
    // A horizontal line through the middle row, drawn only over the left quarter.
    p.p[2][0] = 0.0f, p.p[2][1] = 0.5f, p.p[2][2] = 0.25f, p.p[2][3] = 0.5f;
    p.p[3][2] = 1.0f, p.p[3][3] = 0.0f, p.p[3][4] = 0.0f;
    const Image out = hdrtest::operatorResult("RV_calcPixelTiltColor", src, p);
    // On the line (and on its extension to the right) the pixel keeps its colour (s = 0).
    for (int x : {0, 39})
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(out.at(x, 8, c), src.at(x, 8, c), 1);
    // A quarter of the height away (w = 2): fully the tint times the luminance.
    RV_Params lum = hdrtest::makeKernelParams();
    const float L0 = (lum.lumr * 20000 + lum.lumg * 30000 + lum.lumb * 40000) * (1.0f / 65535.0f);
    EXPECT_NEAR(out.at(5, 0, 0), L0 * 65535.0f, 2);
    EXPECT_EQ(out.at(5, 0, 1), 0);
    // One eighth away: half and half.
    EXPECT_NEAR(out.at(5, 6, 1), 15000, 2);
    // Both points equal: circles round the point.
    p.p[2][2] = 0.0f, p.p[2][3] = 0.5f;
    const Image circle = hdrtest::operatorResult("RV_calcPixelTiltColor", src, p);
    EXPECT_NEAR(circle.at(0, 8, 1), 30000, 1);
    EXPECT_EQ(circle.at(39, 8, 1), 0);
}

TEST(SigmoidColour, EndPointsAndTurningPoint)
{
    const Image src = hdrtest::pixelRow({{0, 0, 0}, {65535, 65535, 65535}, {32768, 32768, 32768}, {16384, 49152, 8000}});
    for (float position : {0.0f, 0.5f, 1.0f})
        for (float strength : {0.0f, 0.5f, 1.0f})
        {
            SCOPED_TRACE(testing::Message() << position << " " << strength);
            RV_Params p = hdrtest::makeKernelParams({position, strength, position, strength, position, strength});
            const Image out = hdrtest::operatorResult("RV_calcPixelSigmoidColor", src, p);
            for (int c = 0; c < 3; ++c)
            {
                EXPECT_EQ(out.at(0, 0, c), 0);
                EXPECT_GE(out.at(1, 0, c), 65534);
                if (position == 0.5f)
                {
                    EXPECT_NEAR(out.at(2, 0, c), 32768, 1);
                }
            }
            // Steeper curves push away from the middle.
            if (position == 0.5f && strength == 1.0f)
            {
                EXPECT_LT(out.at(3, 0, 0), 16384);
                EXPECT_GT(out.at(3, 0, 1), 49152);
            }
        }
}

TEST(C64Palette, NearestEntryBlocksAndWhite)
{
    EXPECT_EQ(RV_C64PaletteIndex(128, 128, 128), 12);  // 1200 against 1323
    EXPECT_EQ(RV_C64PaletteIndex(129, 129, 129), 15);
    EXPECT_EQ(RV_C64PaletteIndex(0, 0, 0), 0);
    EXPECT_EQ(RV_C64PaletteIndex(255, 255, 255), 1);
    // "Raster" at its minimum: blocks 2 x 1; the odd last column is a block of its own.
    Image src = hdrtest::pixelRow({{65535, 65535, 65535}, {65535, 65535, 65535}, {32768, 32768, 32768}, {33023, 33023, 33023}, {0, 0, 0}});
    const Image out = hdrtest::operatorResult("RV_calcPixelC64", src, hdrtest::operatorBlock(RV_C64Descriptor, {{0, 0.0f}}));
    EXPECT_EQ(out.at(0, 0, 0), 65280);
    EXPECT_EQ(out.at(1, 0, 2), 65280);
    EXPECT_EQ(out.at(2, 0, 0), 108 * 256);  // mean 32895: 8 bits 128
    EXPECT_EQ(out.at(3, 0, 0), 108 * 256);
    EXPECT_EQ(out.at(4, 0, 0), 0);
    // The default (6 x 3 blocks) on a 7 x 4 image: four blocks, each one colour.
    const Image tex = hdrtest::makeTexture(7, 4, 2);
    const Image blocks = hdrtest::operatorResult("RV_calcPixelC64", tex, hdrtest::operatorBlock(RV_C64Descriptor));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 7; ++x)
            for (int c = 0; c < 3; ++c)
                EXPECT_EQ(blocks.at(x, y, c), blocks.at(x < 6 ? 0 : 6, y < 3 ? 0 : 3, c)) << x << " " << y;
}

TEST(ColourCast, DescriptorsMatchTheRegistry)
{
    // The registry's geometry and curve slots are where the descriptors put them.
    const RV_OpDescriptor* all[] = {
        &RV_ColorTemperatureDescriptor, &RV_DaytimeDescriptor,          &RV_ColorTintDescriptor,
        &RV_ColorMixDescriptor,         &RV_ColorFilterDescriptor,      &RV_TiltColorDescriptor,
        &RV_C64Descriptor,              &RV_LocalWhitebalanceDescriptor, &RV_ColorContrastDescriptor,
        &RV_ChromaticAberrationDescriptor, &RV_AddReflectorDescriptor,  &RV_FlagsDescriptor,
        &RV_MotivDescriptor,            &RV_HWMotivDescriptor,
    };
    for (const RV_OpDescriptor* d : all)
    {
        SCOPED_TRACE(d->kernel);
        const RV_KernelEntry* entry = RV_FindKernel(d->kernel);
        ASSERT_TRUE(entry && entry->function);
        EXPECT_EQ(d->slotTable[d->slotCount - 1].kind, RV_OPSLOT_GEOMETRY);
        EXPECT_EQ(RV_UI_getKernelGeometryIndex(d->kernel), d->slotCount - 1);
        const int spline = RV_UI_getKernelSplineIndex(d->kernel);
        if (spline >= 0)
        {
            ASSERT_LT(spline, d->slotCount);
            EXPECT_EQ(d->slotTable[spline].kind, RV_OPSLOT_SPLINE);
        }
    }
    // The default temperature is the one the registry skips.
    const RV_Params p = hdrtest::operatorBlock(RV_ColorTemperatureDescriptor);
    EXPECT_EQ(RV_UI_isKernelExecutionNeeded("RV_calcPixelColorTemperature", &p), 0);
}
