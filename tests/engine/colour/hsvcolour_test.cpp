// The HSV and log-curve colour operators: hue/saturation/value, hue shift,
// hue exposure, chrominance balance, palette and spectrum, colour intensity,
// coloured light and shadow, and the selective-colour looks. What they share
// (thread counts, in place, tiny images), their neutral settings, and the
// documented results at a few pixels.
#include "tests/support/operators.h"

#include "engine/RV_engine.h"
#include "engine/colour/RV_colourtasks.h"
#include "engine/core/RV_kerneltable.h"

#include <algorithm>
#include <array>
#include <cmath>

using hdrtest::Image;

namespace
{
struct Operator
{
    const RV_OpDescriptor* descriptor;
    std::vector<std::pair<int, float>> sliders;  // settings that act visibly
};

std::vector<Operator> operators()
{
    return {
        {&RV_HSLDescriptor, {{0, 0.6f}, {1, 0.7f}, {2, 0.4f}}},
        {&RV_HueShiftDescriptor, {{0, 0.7f}, {2, 0.3f}, {4, 0.9f}}},
        {&RV_HueExposeDescriptor, {{0, 0.8f}, {3, 0.2f}, {4, 0.9f}}},
        {&RV_BalanceChromaDescriptor, {{0, 1.0f}}},
        {&RV_ColorPaletteDescriptor, {{0, 0.9f}, {3, 0.1f}, {5, 1.0f}}},
        {&RV_ColorSpectrumDescriptor, {{0, 0.9f}, {3, 0.1f}, {5, 1.0f}}},
        {&RV_ColorIntensityDescriptor, {{0, 0.8f}}},
        {&RV_ColorLightShadowDescriptor, {{0, 0.9f}, {1, 0.1f}}},
        {&RV_SinCityDescriptor, {}},
        {&RV_InvSinCityDescriptor, {}},
    };
}

RV_Params blockOf(const Operator& op)
{
    RV_Params p = hdrtest::operatorBlock(*op.descriptor);
    for (const auto& s : op.sliders)
        p.p[s.first][0] = s.second;
    return p;
}

void expectPixel(const Image& img, int x, int r, int g, int b, int tolerance = 0)
{
    EXPECT_NEAR(img.at(x, 0, 0), r, tolerance) << "pixel " << x;
    EXPECT_NEAR(img.at(x, 0, 1), g, tolerance) << "pixel " << x;
    EXPECT_NEAR(img.at(x, 0, 2), b, tolerance) << "pixel " << x;
}
}  // namespace

TEST(HsvColour, SameBytesForOneThreeAndEightThreadsAndInPlace)
{
    const Image src = hdrtest::makeTexture(41, 67, 13);
    for (const Operator& op : operators())
    {
        const char* kernel = op.descriptor->kernel;
        SCOPED_TRACE(kernel);
        const RV_KernelEntry* entry = RV_FindKernel(kernel);
        ASSERT_TRUE(entry && entry->function);
        hdrtest::expectSameForThreadCounts([&] { return hdrtest::asBytes(hdrtest::operatorResult(kernel, src, blockOf(op)).pixels); });
        const Image separate = hdrtest::operatorResult(kernel, src, blockOf(op));
        EXPECT_NE(separate.pixels, src.pixels);
        Image inPlace = src;
        ASSERT_EQ(hdrtest::runOperator(kernel, inPlace, inPlace, blockOf(op)), RV_OK);
        EXPECT_EQ(inPlace.pixels, separate.pixels);
        for (const Image& tiny : {hdrtest::makeConstant(1, 1, 0, 0, 0), hdrtest::makeTexture(7, 2, 5)})
            hdrtest::operatorResult(kernel, tiny, blockOf(op));
    }
}

TEST(HsvColour, HsvRoundTripAndBandEdges)
{
    // RGB -> HSV -> RGB gives the colour back, greys and black included.
    const float colours[][3] = {{1, 0, 0},    {0.2f, 0.7f, 0.1f}, {0.3f, 0.3f, 0.9f}, {0.9f, 0.6f, 0.6f},
                                {0.5f, 0.5f, 0.5f}, {0, 0, 0},  {0.01f, 0.02f, 0.015f}, {0.8f, 0.1f, 0.7f}};
    for (const auto& c : colours)
    {
        float H, S, V, r, g, b;
        RV_ColourToHsv(c[0], c[1], c[2], &H, &S, &V);
        EXPECT_GE(H, 0.0f);
        EXPECT_LT(H, 360.0f);
        RV_ColourFromHsv(H, S, V, &r, &g, &b);
        // A grey keeps the saturation 0.001 / V of its replaced delta.
        const float tolerance = c[0] == c[1] && c[1] == c[2] ? 0.0011f : 1e-5f;
        EXPECT_NEAR(r, c[0], tolerance);
        EXPECT_NEAR(g, c[1], tolerance);
        EXPECT_NEAR(b, c[2], tolerance);
    }
    // A hue on a band's lower edge belongs to that band with weight 0, in both weight forms.
    const struct
    {
        float hue;
        int band;
    } edges[] = {{30, RV_HUE_YELLOW}, {90, RV_HUE_GREEN}, {150, RV_HUE_CYAN},
                 {210, RV_HUE_BLUE},  {270, RV_HUE_VIOLET}, {330, RV_HUE_RED}};
    for (const auto& e : edges)
    {
        float d = -1;
        EXPECT_EQ(RV_ColourHueBand(e.hue, &d), e.band) << e.hue;
        EXPECT_EQ(1.0f + d * -0.033333335f, 0.0f) << e.hue;
        EXPECT_LE(1.0f + d * -0.0333333f, 1e-6f) << e.hue;
    }
    float d = -1;
    EXPECT_EQ(RV_ColourHueBand(0.0f, &d), RV_HUE_RED);
    EXPECT_EQ(d, 0.0f);
}

TEST(HsvColour, DocumentedPixels)
{
    // HueShift: pure red with "Rot" at +100 % turns by 180 degrees; 180 x 0.016666666 lies just below 3.
    const Image red = hdrtest::pixelRow({{65535, 0, 0}});
    expectPixel(hdrtest::operatorResult("RV_calcPixelHueShift", red, hdrtest::operatorBlock(RV_HueShiftDescriptor, {{0, 1.0f}})), 0, 0,
                65535, 65534);

    // Neutral hue exposure: F = L / (L + 0.001), white becomes 65469; black stays.
    const Image whiteBlack = hdrtest::pixelRow({{65535, 65535, 65535}, {0, 0, 0}});
    const Image exposed = hdrtest::operatorResult("RV_calcPixelHueExpose", whiteBlack, hdrtest::operatorBlock(RV_HueExposeDescriptor));
    expectPixel(exposed, 0, 65469, 65469, 65469);
    expectPixel(exposed, 1, 0, 0, 0);
    // Red at -100 % blackens pure red.
    expectPixel(hdrtest::operatorResult("RV_calcPixelHueExpose", red, hdrtest::operatorBlock(RV_HueExposeDescriptor, {{0, 0.0f}})), 0, 0, 0, 0);

    // Neutral palette: greys are not left grey (delta 0.001); black stays black.
    const Image greys = hdrtest::pixelRow({{65535, 65535, 65535}, {50, 50, 50}, {0, 0, 0}});
    const Image palette = hdrtest::operatorResult("RV_calcPixelColorPalette", greys, hdrtest::operatorBlock(RV_ColorPaletteDescriptor));
    expectPixel(palette, 0, 65535, 65469, 65469);
    expectPixel(palette, 1, 50, 0, 0);
    expectPixel(palette, 2, 0, 0, 0);
    // The spectrum lifts black to at least 0.001.
    const Image spectrum = hdrtest::operatorResult("RV_calcPixelColorSpectrum", greys, hdrtest::operatorBlock(RV_ColorSpectrumDescriptor));
    EXPECT_GE(spectrum.at(2, 0, 0), 65);

    // Sin City with the pixel's own colour chosen keeps exactly its strengthened colour.
    const struct
    {
        std::array<uint16_t, 3> px;
        float expected[3];
    } strengthened[] = {
        {{32768, 16384, 16384}, {0.75f, 0.125f, 0.125f}},
        {{52428, 26214, 6554}, {1.0f, 0.2046f, 0.0047f}},
        {{65535, 0, 0}, {1.0f, 0.0f, 0.0f}},
    };
    for (const auto& s : strengthened)
    {
        RV_Params p = hdrtest::operatorBlock(RV_SinCityDescriptor);
        for (int c = 0; c < 3; ++c)
            p.p[1][2 + c] = s.px[c] / 65535.0f;
        const Image out = hdrtest::operatorResult("RV_calcPixelSinCity", hdrtest::pixelRow({s.px}), p);
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(out.at(0, 0, c) / 65535.0, s.expected[c], 0.0003) << c;
        // The inverse turns the same pixel into its grey level.
        const Image inv = hdrtest::operatorResult("RV_calcPixelInvSinCity", hdrtest::pixelRow({s.px}), p);
        EXPECT_EQ(inv.at(0, 0, 0), inv.at(0, 0, 1));
        EXPECT_EQ(inv.at(0, 0, 1), inv.at(0, 0, 2));
    }
    // Far from the chosen hue Sin City turns grey (luminance through the straight tone curve).
    {
        hdrtest::LuminanceWeights even(0.25f, 0.5f, 0.25f);
        const Image out = hdrtest::operatorResult("RV_calcPixelSinCity", hdrtest::pixelRow({{0, 40000, 0}}), hdrtest::operatorBlock(RV_SinCityDescriptor));
        EXPECT_NEAR(out.at(0, 0, 0), 20000, 400);
        EXPECT_NEAR(out.at(0, 0, 0), out.at(0, 0, 2), 1);
    }

    // Colour intensity at -100 %: every pixel becomes the grey mean of its lifted channels.
    const Image colourful = hdrtest::pixelRow({{60000, 20000, 1000}, {0, 0, 0}, {100, 30000, 65535}});
    const Image grey = hdrtest::operatorResult("RV_calcPixelColorIntensity", colourful, hdrtest::operatorBlock(RV_ColorIntensityDescriptor, {{0, 0.0f}}));
    for (int x = 0; x < 3; ++x)
    {
        EXPECT_EQ(grey.at(x, 0, 0), grey.at(x, 0, 1)) << x;
        EXPECT_EQ(grey.at(x, 0, 1), grey.at(x, 0, 2)) << x;
    }
    EXPECT_NEAR(grey.at(0, 0, 0), (60000 + 20000 + 1000) / 3 * 0.999 + 65, 2);
    EXPECT_EQ(grey.at(1, 0, 0), 65);  // black is lifted to 0.001
}

TEST(HsvColour, GreysKeepTheirValue)
{
    Image greys = hdrtest::makeImage(64, 1);
    for (int x = 0; x < 64; ++x)
        for (int c = 0; c < 3; ++c)
            greys.at(x, 0, c) = (uint16_t)(x * 1040);
    greys.at(63, 0, 0) = greys.at(63, 0, 1) = greys.at(63, 0, 2) = 65535;
    const std::pair<const RV_OpDescriptor*, std::vector<std::pair<int, float>>> cases[] = {
        {&RV_ColorLightShadowDescriptor, {{0, 1.0f}, {1, 0.0f}}},
        {&RV_ColorLightShadowDescriptor, {{0, 0.0f}, {1, 1.0f}}},
        {&RV_BalanceChromaDescriptor, {{0, 1.0f}, {1, 1.0f}}},
        {&RV_BalanceChromaDescriptor, {}},
    };
    for (const auto& c : cases)
    {
        RV_Params p = hdrtest::operatorBlock(*c.first);
        for (const auto& s : c.second)
            p.p[s.first][0] = s.second;
        const Image out = hdrtest::operatorResult(c.first->kernel, greys, p);
        for (size_t i = 0; i < greys.pixels.size(); ++i)
            ASSERT_NEAR(out.pixels[i], greys.pixels[i], 2) << c.first->kernel << " sample " << i;
    }
    // Black stays black and white stays white in light/shadow.
    const Image ends = hdrtest::operatorResult("RV_calcPixelColorLightShadow", hdrtest::pixelRow({{0, 0, 0}, {65535, 65535, 65535}}),
                           hdrtest::operatorBlock(RV_ColorLightShadowDescriptor, {{0, 1.0f}, {1, 1.0f}}));
    expectPixel(ends, 0, 0, 0, 0);
    expectPixel(ends, 1, 65535, 65535, 65535);
    // Light/shadow and chrominance balance do change coloured pixels.
    const Image colour = hdrtest::pixelRow({{50000, 20000, 5000}, {3000, 9000, 15000}});
    EXPECT_NE(hdrtest::operatorResult("RV_calcPixelColorLightShadow", colour, hdrtest::operatorBlock(RV_ColorLightShadowDescriptor, {{0, 1.0f}, {1, 1.0f}})).pixels,
              colour.pixels);
    EXPECT_NE(hdrtest::operatorResult("RV_calcPixelBalanceChroma", colour, hdrtest::operatorBlock(RV_BalanceChromaDescriptor, {{0, 1.0f}})).pixels,
              colour.pixels);
}

TEST(HsvColour, HslOffsets)
{
    // Value at -100 % blackens everything under a full mask; a zero mask passes the source.
    const Image src = hdrtest::makeTexture(12, 10, 2);
    const Image black = hdrtest::operatorResult("RV_calcPixelHSL", src, hdrtest::operatorBlock(RV_HSLDescriptor, {{2, 0.0f}}));
    for (uint16_t v : black.pixels)
        ASSERT_EQ(v, 0);
    RV_Params masked = hdrtest::operatorBlock(RV_HSLDescriptor, {{0, 0.9f}, {1, 1.0f}});
    hdrtest::setFlatCurve(masked, 3, 0.0f);
    const Image same = hdrtest::operatorResult("RV_calcPixelHSL", src, masked);
    EXPECT_TRUE(hdrtest::sameUpToFloatRoundTrip(src.data(), same.data(), src.pixels.size()));
    // A coloured pixel takes the hue turn dH x 360 (+120 degrees, slider 0.5 + 1/3, turns red to
    // green) and the full saturation offset; black with value and saturation raised stays neutral
    // (a near-grey pixel has no hue of its own to strengthen), where a plain offset made it green.
    const RV_Params raise = hdrtest::operatorBlock(RV_HSLDescriptor, {{0, 0.5f + 1.0f / 3.0f}, {1, 1.0f}, {2, 0.5f}});
    expectPixel(hdrtest::operatorResult("RV_calcPixelHSL", hdrtest::pixelRow({{32767, 16384, 16384}}), raise), 0, 0, 32767, 0, 2);
    const Image lit = hdrtest::operatorResult("RV_calcPixelHSL", hdrtest::pixelRow({{0, 0, 0}}),
                          hdrtest::operatorBlock(RV_HSLDescriptor, {{0, 0.5f + 1.0f / 3.0f}, {1, 1.0f}, {2, 0.75f}}));
    const int lo = std::min({lit.at(0, 0, 0), lit.at(0, 0, 1), lit.at(0, 0, 2)});
    const int hi = std::max({lit.at(0, 0, 0), lit.at(0, 0, 1), lit.at(0, 0, 2)});
    EXPECT_GT(lo, 32000);
    EXPECT_LE(hi - lo, 400) << "a lifted black pixel took a colour";
}

TEST(HsvColour, ScratchFailureLeavesTheDestination)
{
    const Image src = hdrtest::makeTexture(16, 9, 5);
    Image dst = hdrtest::makeConstant(16, 9, 1, 2, 3);
    const Image before = dst;
    RV_ClearBuffer();
    {
        hdrtest::FailAllocations fail(0);
        EXPECT_EQ(hdrtest::runOperator("RV_calcPixelBalanceChroma", src, dst, hdrtest::operatorBlock(RV_BalanceChromaDescriptor)),
                  RV_ERR_NOMEM);
    }
    EXPECT_EQ(dst.pixels, before.pixels);
}

TEST(HsvColour, RegistryNeutralRangesAndCatalogue)
{
    const struct
    {
        const RV_OpDescriptor* descriptor;
        int count;
    } neutral[] = {{&RV_HSLDescriptor, 3},         {&RV_HueShiftDescriptor, 6},      {&RV_HueExposeDescriptor, 6},
                   {&RV_ColorPaletteDescriptor, 8}, {&RV_ColorSpectrumDescriptor, 8}, {&RV_ColorIntensityDescriptor, 1},
                   {&RV_ColorLightShadowDescriptor, 2}};
    for (const auto& n : neutral)
    {
        const char* kernel = n.descriptor->kernel;
        RV_Params p = hdrtest::operatorBlock(*n.descriptor);
        for (int k = 0; k < n.count; ++k)
            p.p[k][0] = k % 2 ? 0.499f : 0.501f;
        EXPECT_EQ(RV_UI_isKernelExecutionNeeded(kernel, &p), 0) << kernel;
        for (int k = 0; k < n.count; ++k)
        {
            RV_Params moved = p;
            moved.p[k][0] = 0.502f;
            EXPECT_EQ(RV_UI_isKernelExecutionNeeded(kernel, &moved), 1) << kernel << " slot " << k;
        }
        // The catalogue default of every slider is the neutral 0.5, except the intensity's 100 %.
        const RV_OpDescriptor& d = *n.descriptor;
        for (int k = 0; k < n.count; ++k)
            EXPECT_EQ(d.slotTable[k].defaultValue, d.kernel == RV_ColorIntensityDescriptor.kernel ? 0.5625f : 0.5f);
    }
    EXPECT_EQ(RV_ColorSpectrumDescriptor.displayName, nullptr);
    EXPECT_STREQ(RV_ColorPaletteDescriptor.displayName, "Farbpalette");
    EXPECT_STREQ(RV_ColorPaletteDescriptor.slotTable[5].name, "Königsblau");
    // Sin City's hidden tone curve defaults to the straight line.
    const RV_Params sin = hdrtest::operatorBlock(RV_SinCityDescriptor);
    for (int i = 0; i < 6; ++i)
        EXPECT_FLOAT_EQ(sin.p[0][2 * i], sin.p[0][2 * i + 1]);
}

TEST(HsvColour, DescriptorsOfBothFamiliesMatchTheRegistry)
{
    // The registry's geometry and curve slots are where the descriptors put them.
    const RV_OpDescriptor* all[] = {
        &RV_WhitebalanceDescriptor, &RV_ManualRGBpointDescriptor, &RV_WeighedRGBDescriptor, &RV_RedEyesDescriptor,
        &RV_OriginalBlendDescriptor, &RV_ColorBalanceDescriptor, &RV_ColorExchangeDescriptor, &RV_NegativeDescriptor,
        &RV_GammaColorDescriptor, &RV_SepiaDescriptor, &RV_HSLDescriptor, &RV_HueShiftDescriptor,
        &RV_HueExposeDescriptor, &RV_BalanceChromaDescriptor, &RV_ColorPaletteDescriptor, &RV_ColorSpectrumDescriptor,
        &RV_ColorIntensityDescriptor, &RV_ColorLightShadowDescriptor, &RV_SinCityDescriptor, &RV_InvSinCityDescriptor,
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
}

// Colour intensity and coloured light and shadow take runs of pixels side by
// side on every vector target: the bytes of one pixel at a time (the
// WideLanesMode setting off) on rows of 83 pixels, which leave a remainder
// after the last run on every target. A dark band and a bright band put
// whole runs on one side of the light/shadow cut, the texture mixes the two
// sides within a run; luminance weights with a negative one give negative
// and above-white luminances to the fixed-point sum.
TEST(HsvColour, VectorPathsGiveTheBytesOfOnePixelAtATime)
{
    Image src = hdrtest::makeTexture(83, 23, 17);
    for (int y = 2; y < 8; ++y)
        for (int x = 0; x < 83; ++x)
            for (int k = 0; k < 3; ++k)
                src.at(x, y, k) = (uint16_t)(y < 5 ? 97 * x + 301 * k : 65535 - 113 * x - 211 * k);
    struct Case
    {
        Operator op;
        float lum[3];  // 0: the program's weights
    };
    const Case cases[] = {
        {{&RV_ColorIntensityDescriptor, {{0, 0.0f}}}, {}},
        {{&RV_ColorIntensityDescriptor, {{0, 0.2f}}}, {}},
        {{&RV_ColorIntensityDescriptor, {{0, 0.9f}}}, {}},
        {{&RV_ColorLightShadowDescriptor, {{0, 0.8f}, {1, 0.2f}}}, {}},
        {{&RV_ColorLightShadowDescriptor, {{0, 0.1f}, {1, 1.0f}}}, {}},
        {{&RV_ColorLightShadowDescriptor, {{0, 0.8f}, {1, 0.2f}}}, {1.2f, -0.35f, 0.15f}},
    };
    for (const Case& c : cases)
    {
        const char* kernel = c.op.descriptor->kernel;
        SCOPED_TRACE(kernel);
        SCOPED_TRACE(c.op.sliders.front().second);
        RV_Params block = blockOf(c.op);
        if (c.lum[0] != 0.0f)
            block.lumr = c.lum[0], block.lumg = c.lum[1], block.lumb = c.lum[2];
        Image single;
        {
            const hdrtest::WideLanesMode off(0);
            single = hdrtest::operatorResult(kernel, src, block);
        }
        EXPECT_NE(single.pixels, src.pixels);
        hdrtest::forEachVectorTarget(
            [&](const char*) { EXPECT_TRUE(hdrtest::operatorResult(kernel, src, block).pixels == single.pixels); });
    }
}
