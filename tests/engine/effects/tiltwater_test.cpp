// Tilt-shift, fog band, wave distortion, water reflection and underwater
// tint: the contract with visible settings, and per operator its documented
// results at neutral and extreme settings.
#include "tests/engine/effects/effectruns.h"
#include "tests/support/effecttextures.h"
#include "tests/support/operatorcontract.h"

#include "engine/RV_engine.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

using hdrtest::Image;
using hdrtest::ScopedTexture;

namespace
{
void setLine(RV_Params& p, int slot, const float line[4])
{
    for (int i = 0; i < 4; ++i)
        p.p[slot][i] = line[i];
}

void setLine(RV_Params& p, int slot, float x1, float y1, float x2, float y2)
{
    const float line[4] = {x1, y1, x2, y2};
    setLine(p, slot, line);
}

// Grey noise: equal channels pass the tilt-shift colour curve unchanged.
Image greyTexture(int width, int height, uint32_t seed)
{
    Image img = hdrtest::makeTexture(width, height, seed);
    for (size_t i = 0; i < img.pixels.size(); i += 3)
        img.pixels[i + 1] = img.pixels[i + 2] = img.pixels[i];
    return img;
}

bool samePixel(const Image& a, int ax, int ay, const Image& b, int bx, int by, int tolerance = 0)
{
    for (int c = 0; c < 3; ++c)
        if (std::abs((int)a.at(ax, ay, c) - (int)b.at(bx, by, c)) > tolerance)
            return false;
    return true;
}

uint16_t fogTexel(int x, int y, int c)
{
    return (uint16_t)(((x * 37 + y * 11 + c * 5) % 200 + 40) << 8);
}

const int kFogSlot = 520;
}  // namespace

// ------------------------------------------------------------------ all five

TEST(TiltAndWater, EveryOperatorKeepsTheContractWithVisibleSettings)
{
    const Image src = hdrtest::makeTexture(53, 37, 5);
    const ScopedTexture fog(kFogSlot, 40, 31, 3, fogTexel);

    RV_Params tilt = block(RV_TiltShiftDescriptor, {{0, 0.02f}});
    setLine(tilt, 3, RV_TiltShiftLine);
    RV_Params fogBlock = block(RV_TiltFogDescriptor, {{1, 0.8f}});
    setLine(fogBlock, 4, RV_TiltFogLine);
    RV_Params wave = block(RV_WaveDistortDescriptor, {{2, 1.0f}, {3, 1.0f}});
    wave.anim_count = 3.0f;
    const RV_Params reflection = block(RV_ReflectionDescriptor);
    const RV_Params underwater = block(RV_UnderWaterDescriptor);

    for (const hdrtest::OperatorContract& op : {hdrtest::OperatorContract{"RV_calcPixelTiltShift", tilt},
                                                 hdrtest::OperatorContract{"RV_calcPixelTiltFog", fogBlock},
                                                 hdrtest::OperatorContract{"RV_calcPixelWaveDistort", wave},
                                                 hdrtest::OperatorContract{"RV_calcPixelReflection", reflection},
                                                 hdrtest::OperatorContract{"RV_calcPixelUnderWater", underwater}})
        hdrtest::expectOperatorContract(op, src);
}

// ------------------------------------------------------------------ tilt-shift

TEST(TiltShift, EqualLinePointsKeepADiscSharpAndFarPixelsGetTheFullBlur)
{
    // 40 x 40: the point (0.5, 0.5) is pixel (20, 20); (0, 20) and (20, 0)
    // lie at relative distance 0.5 from it, left and above.
    const Image src = greyTexture(40, 40, 17);
    RV_Params disc = block(RV_TiltShiftDescriptor, {{0, 0.01f}});
    setLine(disc, 3, 0.5f, 0.5f, 0.5f, 0.5f);
    RV_Params away = disc;
    setLine(away, 3, 10.0f, 10.0f, 10.0f, 10.0f);  // every pixel farther than 0.5

    const Image sharp = run("RV_calcPixelTiltShift", src, disc);
    const Image blurred = run("RV_calcPixelTiltShift", src, away);
    EXPECT_NE(blurred.pixels, src.pixels);
    // Grey passes the colour curve: on the point the pixel is the source.
    EXPECT_TRUE(samePixel(sharp, 20, 20, src, 20, 20, 1));
    for (const auto& xy : {std::pair<int, int>{0, 20}, {20, 0}, {0, 0}, {39, 0}, {0, 39}})
        EXPECT_TRUE(samePixel(sharp, xy.first, xy.second, blurred, xy.first, xy.second))
            << xy.first << ", " << xy.second;
    // Nearer the point the blur is partial: between source and full blur.
    int partial = 0;
    for (int x = 21; x < 30; ++x)
        if (!samePixel(sharp, x, 20, src, x, 20, 1) && !samePixel(sharp, x, 20, blurred, x, 20))
            ++partial;
    EXPECT_GT(partial, 0);
}

TEST(TiltShift, ColourCurveKeepsTheChannelSum)
{
    // A flat image: the blur changes nothing, only the colour curve acts.
    const Image src = hdrtest::makeConstant(9, 7, 6554, 13107, 19661);  // 0.1, 0.2, 0.3
    const int sum = 6554 + 13107 + 19661;
    struct Case
    {
        float colour;
        int minSpread, maxSpread;  // largest minus smallest channel
    } cases[] = {
        {0.0f, 0, 2},           // e = 0: grey of the same brightness
        {1.0f, 13108, 65535},   // e = 6.25: the differences grow
    };
    for (const Case& c : cases)
    {
        RV_Params p = block(RV_TiltShiftDescriptor, {{2, c.colour}});
        setLine(p, 3, RV_TiltShiftLine);
        const Image out = run("RV_calcPixelTiltShift", src, p);
        const int r = out.at(4, 3, 0), g = out.at(4, 3, 1), b = out.at(4, 3, 2);
        SCOPED_TRACE(c.colour);
        EXPECT_NEAR(r + g + b, sum, 3);
        const int spread = std::max({r, g, b}) - std::min({r, g, b});
        EXPECT_GE(spread, c.minSpread);
        EXPECT_LE(spread, c.maxSpread);
    }
}

// ------------------------------------------------------------------ fog band

TEST(TiltFog, AnEmptySlotLeavesTheImageAndReturnsZero)
{
    const Image src = hdrtest::makeTexture(16, 12, 3);
    RV_Params p = block(RV_TiltFogDescriptor);
    setLine(p, 4, RV_TiltFogLine);
    Image same = src;
    EXPECT_EQ(hdrtest::runOperator("RV_calcPixelTiltFog", same, same, p), RV_OK);
    EXPECT_EQ(same.pixels, src.pixels);
    // Separate buffers: the destination receives the image.
    EXPECT_EQ(run("RV_calcPixelTiltFog", src, p).pixels, src.pixels);
}

TEST(TiltFog, BandDensityAndStructure)
{
    // A fog texture of one green value g: f = g * 256 / 65535.
    const ScopedTexture tex(527, 8, 8, 3, [](int, int, int) { return (uint16_t)(200 << 8); });
    const float f = 200.0f * 256.0f / 65535.0f;
    const Image black = hdrtest::makeConstant(20, 20, 0, 0, 0);
    const Image white = hdrtest::makeConstant(20, 20, 65535, 65535, 65535);
    struct Case
    {
        const char* what;
        const Image* src;
        float width, structure;
        int x, y;
        float expected;  // every channel, 0..1
    } cases[] = {
        // Band width 100 %: kb = 0, fog everywhere, a = f * density.
        {"full width, far from the line", &black, 1.0f, 0.5f, 3, 2, 0.6f * f * 0.8f},
        // Narrow band (kb = 2): a pixel 0.3 from the line has q = 1.2, no fog.
        {"outside the band", &black, 0.5f, 0.5f, 3, 4, 0.0f},
        // On the line b = 1.
        {"on the line", &black, 0.5f, 0.5f, 3, 10, 0.6f * f * 0.8f},
        // Structure 1: white (L = 1) resists the fog completely.
        {"white resists", &white, 1.0f, 1.0f, 3, 10, 1.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        RV_Params p = block(RV_TiltFogDescriptor, {{0, 1.0f}, {1, c.width}, {3, c.structure}});
        setLine(p, 4, 0.1f, 0.5f, 0.9f, 0.5f);
        p.p[5][2] = p.p[5][3] = p.p[5][4] = 0.6f;
        const Image out = run("RV_calcPixelTiltFog", *c.src, p);
        for (int ch = 0; ch < 3; ++ch)
            EXPECT_NEAR(out.at(c.x, c.y, ch), c.expected * 65535.0f, 2.0f) << ch;
    }
    // Texture slider 0 reads slot 520, which is empty here: no fog.
    RV_Params first = block(RV_TiltFogDescriptor, {{0, 0.0f}, {1, 1.0f}});
    EXPECT_EQ(run("RV_calcPixelTiltFog", black, first).pixels, black.pixels);
}

// ------------------------------------------------------------------ wave distortion

TEST(WaveDistort, ZoomTwoShowsTheCentreAndTheShimmerCurveBrightens)
{
    const Image src = hdrtest::makeTexture(40, 40, 9);
    // No amplitude (slider values 0), zoom 2, shimmer curve flat at 0.
    RV_Params plain = block(RV_WaveDistortDescriptor, {{2, 0.0f}, {3, 0.0f}, {4, 1.0f}});
    hdrtest::setFlatCurve(plain, 5, 0.0f);
    const Image zoomed = run("RV_calcPixelWaveDistort", src, plain);
    for (int y = 0; y < 40; y += 2)
        for (int x = 0; x < 40; x += 2)
            ASSERT_TRUE(samePixel(zoomed, x, y, src, 10 + x / 2, 10 + y / 2, 1)) << x << ", " << y;

    // Curve at 1: every colour times 1.001 .. 1.501.
    RV_Params bright = plain;
    hdrtest::setFlatCurve(bright, 5, 1.0f);
    const Image shimmer = run("RV_calcPixelWaveDistort", src, bright);
    for (size_t i = 0; i < src.pixels.size(); ++i)
    {
        const float base = zoomed.pixels[i], out = shimmer.pixels[i];
        if (base < 1000.0f || out >= 65535.0f)
            continue;
        ASSERT_GE(out, base * 1.001f - 2.0f) << i;
        ASSERT_LE(out, base * 1.501f + 2.0f) << i;
    }
    EXPECT_NE(shimmer.pixels, zoomed.pixels);
}

TEST(WaveDistort, DisplacedPositionsOutsideTheImageAreBlackOnlyNearTheBorders)
{
    const Image src = hdrtest::makeConstant(60, 50, 30000, 30000, 30000);
    RV_Params p = block(RV_WaveDistortDescriptor, {{2, 1.0f}, {3, 1.0f}});
    hdrtest::setFlatCurve(p, 5, 0.0f);
    const Image out = run("RV_calcPixelWaveDistort", src, p);
    // The displacement is at most a tenth of each side.
    int black = 0;
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 60; ++x)
            if (out.at(x, y, 0) == 0)
            {
                ++black;
                EXPECT_TRUE(x < 6 || x >= 54 || y < 5 || y >= 45) << x << ", " << y;
            }
    EXPECT_GT(black, 0);
}

// ------------------------------------------------------------------ reflection

TEST(Reflection, MirrorsRowsBelowTheHorizonAtTheAngleFactor)
{
    const Image src = hdrtest::makeTexture(24, 40, 4);
    struct Case
    {
        float angle, horizon;
        int row, sourceRow;  // sourceRow -1: the row stays as it was
    } cases[] = {
        {0.25f, 0.5f, 26, 14},  // a + 1 = 1: 1:1 around row 20
        {0.25f, 0.5f, 19, -1},  // above the horizon
        {1.0f, 0.5f, 22, 15},   // a + 1 = 2.5
        {1.0f, 0.5f, 29, -1},   // mirrored above the image
        {0.0f, 0.5f, 24, 18},   // a + 1 = 0.5
        {0.25f, 1.0f, 39, -1},  // horizon at the bottom
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "angle " << c.angle << " row " << c.row);
        RV_Params p = block(RV_ReflectionDescriptor, {{0, 1.0f}, {1, c.angle}, {2, 0.0f}});
        p.p[3][1] = c.horizon;
        const Image out = run("RV_calcPixelReflection", src, p);
        for (int x = 0; x < 24; ++x)
            ASSERT_TRUE(samePixel(out, x, c.row, src, x, c.sourceRow < 0 ? c.row : c.sourceRow,
                                  c.sourceRow < 0 ? 0 : 1))
                << x;
    }
    // Horizon at the bottom: nothing changes at all.
    RV_Params bottom = block(RV_ReflectionDescriptor);
    bottom.p[3][1] = 1.0f;
    EXPECT_EQ(run("RV_calcPixelReflection", src, bottom).pixels, src.pixels);
}

TEST(Reflection, InPlaceMatchesASeparateDestinationNearTheHorizon)
{
    // Rows just below the horizon read mirrored rows above them (horizon
    // 18.9 at half scale: row 20 reads rows 18 and 19), so in place those
    // rows must still be the source's when they are read; the horizon at
    // the top, a steep angle and full ripple as well.
    const Image src = hdrtest::makeTexture(29, 40, 6);
    struct Case
    {
        float angle, horizon, ripple;
    } cases[] = {
        {0.0f, 0.4725f, 0.0f}, {0.0f, 0.4725f, 1.0f}, {0.25f, 0.5f, 0.25f}, {1.0f, 0.3f, 1.0f}, {0.1f, 0.0f, 0.5f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "angle " << c.angle << " horizon " << c.horizon << " ripple " << c.ripple);
        RV_Params p = block(RV_ReflectionDescriptor, {{0, 0.8f}, {1, c.angle}, {2, c.ripple}});
        p.p[3][1] = c.horizon;
        const Image separate = run("RV_calcPixelReflection", src, p);
        hdrtest::expectSameForThreadCounts([&] {
            Image inPlace = src;
            EXPECT_EQ(hdrtest::runOperator("RV_calcPixelReflection", inPlace, inPlace, p), RV_OK);
            EXPECT_EQ(inPlace.pixels, separate.pixels);
            return hdrtest::asBytes(inPlace.pixels);
        });
    }
}

// ------------------------------------------------------------------ underwater

TEST(UnderWater, RedGoesFirstAndDeeperRowsAreDarker)
{
    const Image src = hdrtest::makeConstant(5, 100, 40000, 40000, 40000);
    const Image shallow = run("RV_calcPixelUnderWater", src, block(RV_UnderWaterDescriptor, {{0, 0.0f}}));
    // Depth 0: the top row stays, the bottom row loses 30 % of red (1.5 x 0.2).
    EXPECT_TRUE(samePixel(shallow, 2, 0, src, 2, 0));
    EXPECT_NEAR(shallow.at(2, 99, 0), 40000 * 0.7, 40000 * 0.005);
    EXPECT_EQ(shallow.at(2, 99, 1), 40000);
    EXPECT_EQ(shallow.at(2, 99, 2), 40000);
    for (int y = 1; y < 100; ++y)
        ASSERT_LE(shallow.at(2, y, 0), shallow.at(2, y - 1, 0)) << y;

    // Full depth: red and green gone everywhere, blue only from D >= 7/6 on.
    const Image deep = run("RV_calcPixelUnderWater", src, block(RV_UnderWaterDescriptor, {{0, 1.0f}}));
    for (int y = 0; y < 100; ++y)
    {
        ASSERT_EQ(deep.at(2, y, 0), 0) << y;
        ASSERT_EQ(deep.at(2, y, 1), 0) << y;
        EXPECT_EQ(deep.at(2, y, 2) == 0, y >= 84) << y;
    }
}
