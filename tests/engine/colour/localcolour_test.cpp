// The bilateral colour operators (local white balance, colour contrast,
// chromatic aberration correction) and the photo reflector: their formulas on
// flat images and at an isolated pixel, their neutral settings, and their run
// properties in panorama mode (the conformance suite runs them without it).
#include "tests/support/operatorcontract.h"

#include "engine/RV_engine.h"

#include <cmath>

using hdrtest::Image;

namespace
{

float luminance(float r, float g, float b)
{
    const RV_Params p = hdrtest::makeKernelParams();
    return p.lumr * r + p.lumg * g + p.lumb * b;
}
}  // namespace

TEST(LocalWhitebalance, CastMovesTowardsGreyAndStrengthZeroKeepsTheImage)
{
    // Uniform (0.5, 0.25, 0.25): local white a = (1, 0.25, 0.25), v = 1.5; at S = 0.225
    // red x 0.83125, green and blue x 1.1265625.
    const Image cast = hdrtest::makeConstant(12, 9, 32768, 16384, 16384);
    const RV_Params p = hdrtest::operatorBlock(RV_LocalWhitebalanceDescriptor, {{0, 0.02f}});
    const Image out = hdrtest::operatorResult("RV_calcPixelLocalWhitebalance", cast, p);
    for (int y : {0, 4, 8})
        for (int x : {0, 6, 11})
        {
            EXPECT_NEAR(out.at(x, y, 0), 32768 * 0.83125, 2);
            EXPECT_NEAR(out.at(x, y, 1), 16384 * 1.1265625, 2);
            EXPECT_NEAR(out.at(x, y, 2), 16384 * 1.1265625, 2);
        }
    // A grey image barely changes (factor 0.99998 S + 1 - S).
    const Image grey = hdrtest::makeConstant(12, 9, 40000, 40000, 40000);
    EXPECT_NEAR(hdrtest::operatorResult("RV_calcPixelLocalWhitebalance", grey, p).at(5, 5, 1), 40000, 1);
    // S = 0: every factor 1.
    const Image tex = hdrtest::makeTexture(21, 13, 6);
    const Image same = hdrtest::operatorResult("RV_calcPixelLocalWhitebalance", tex,
                           hdrtest::operatorBlock(RV_LocalWhitebalanceDescriptor, {{0, 0.02f}, {1, 0.0f}}));
    EXPECT_TRUE(hdrtest::sameUpToFloatRoundTrip(tex.data(), same.data(), tex.pixels.size()));
}

TEST(ColorContrast, FlatImageBlackAndNeutralStrength)
{
    const Image flat = hdrtest::makeConstant(10, 8, 32768, 16384, 8192);
    // A uniform image: every local mean is the pixel, o_c = v_c (k v_c + (1 - k) L) / (L + 0.001).
    const Image out = hdrtest::operatorResult("RV_calcPixelColorContrast", flat, hdrtest::operatorBlock(RV_ColorContrastDescriptor, {{0, 0.02f}}));
    const float v[3] = {32768 / 65535.0f, 16384 / 65535.0f, 8192 / 65535.0f};
    const float L = luminance(v[0], v[1], v[2]), k = 2.0f / 7.0f;
    for (int c = 0; c < 3; ++c)
    {
        const float o = std::min(1.0f, v[c] * (k * v[c] + (1 - k) * L) / (L + 0.001f));
        EXPECT_NEAR(out.at(3, 3, c), o * 65535.0f, 2) << c;
    }
    // 0 % strength: practically the source; black stays black at any strength.
    const Image tex = hdrtest::makeTexture(17, 11, 2);
    const Image neutral = hdrtest::operatorResult("RV_calcPixelColorContrast", tex,
                              hdrtest::operatorBlock(RV_ColorContrastDescriptor, {{0, 0.02f}, {1, 0.25f}}));
    for (size_t i = 0; i < tex.pixels.size(); i += 3)
    {
        const float r = tex.pixels[i] / 65535.0f, g = tex.pixels[i + 1] / 65535.0f, b = tex.pixels[i + 2] / 65535.0f;
        const float shade = luminance(r, g, b) / (luminance(r, g, b) + 0.001f);
        EXPECT_NEAR(neutral.pixels[i], tex.pixels[i] * shade, 2) << i;  // only the deep shadows darken
    }
    const Image black = hdrtest::makeConstant(6, 6, 0, 0, 0);
    EXPECT_EQ(hdrtest::operatorResult("RV_calcPixelColorContrast", black, hdrtest::operatorBlock(RV_ColorContrastDescriptor, {{1, 1.0f}})).pixels,
              black.pixels);
    // A channel above its local mean is raised, one below lowered.
    Image stripes = hdrtest::makeConstant(12, 12, 30000, 30000, 30000);
    for (int y = 0; y < 12; ++y)
        stripes.at(6, y, 0) = 40000;
    const Image raised = hdrtest::operatorResult("RV_calcPixelColorContrast", stripes, hdrtest::operatorBlock(RV_ColorContrastDescriptor, {{0, 0.02f}}));
    EXPECT_GT(raised.at(6, 6, 0) - raised.at(6, 6, 1), 10000);
}

TEST(ChromaticAberration, FlatStaysAndAnIsolatedColourTurnsGrey)
{
    const Image flat = hdrtest::makeConstant(15, 12, 50000, 20000, 9000);
    const Image same = hdrtest::operatorResult("RV_calcPixelChromaticAberration", flat, hdrtest::operatorBlock(RV_ChromaticAberrationDescriptor));
    EXPECT_TRUE(hdrtest::sameUpToFloatRoundTrip(flat.data(), same.data(), flat.pixels.size()));
    // A saturated pixel on grey takes its own luminance in all three channels; grey stays grey.
    Image dot = hdrtest::makeConstant(15, 15, 30000, 30000, 30000);
    dot.at(7, 7, 0) = 60000, dot.at(7, 7, 1) = 0, dot.at(7, 7, 2) = 0;
    const Image out = hdrtest::operatorResult("RV_calcPixelChromaticAberration", dot, hdrtest::operatorBlock(RV_ChromaticAberrationDescriptor));
    const float Lc = luminance(60000, 0, 0);
    for (int c = 0; c < 3; ++c)
    {
        EXPECT_NEAR(out.at(7, 7, c), Lc, 3) << c;
        EXPECT_NEAR(out.at(8, 7, c), 30000, 1) << c;
    }
    // "Schärfe" 0: no correction.
    const Image off = hdrtest::operatorResult("RV_calcPixelChromaticAberration", dot,
                          hdrtest::operatorBlock(RV_ChromaticAberrationDescriptor, {{1, 0.0f}}));
    EXPECT_TRUE(hdrtest::sameUpToFloatRoundTrip(dot.data(), off.data(), dot.pixels.size()));
}

TEST(AddReflector, GainOnAFlatAreaAndBlack)
{
    // K = 25 at the manager's quality 0.5; pixel (40, 40) sees a whole neighbourhood.
    const Image flat = hdrtest::makeConstant(80, 80, 20000, 20000, 20000);
    const struct
    {
        float x, y, gain;
    } lights[] = {{0.5f, 0.5f, 0.7126f}, {0.25f, 0.25f, 0.0339f}};
    for (const auto& light : lights)
    {
        SCOPED_TRACE(light.gain);
        RV_Params p = hdrtest::operatorBlock(RV_AddReflectorDescriptor);
        p.p[0][0] = light.x, p.p[0][1] = light.y;
        p.p[1][2] = 1.0f, p.p[1][3] = 0.5f, p.p[1][4] = 0.0f;
        const Image out = hdrtest::operatorResult("RV_calcPixelAddReflector", flat, p);
        const float v = 20000 / 65535.0f, l0 = luminance(v, v, v), s = 1.0f / 1.001f;
        EXPECT_NEAR(out.at(40, 40, 0), (v + s * light.gain * l0) * 65535.0f, 0.0005f * 65535.0f);
        EXPECT_NEAR(out.at(40, 40, 1), (v + 0.5f * s * light.gain * l0) * 65535.0f, 0.0005f * 65535.0f);
        EXPECT_EQ(out.at(40, 40, 2), flat.at(40, 40, 2));
    }
    const Image black = hdrtest::makeConstant(30, 20, 0, 0, 0);
    EXPECT_EQ(hdrtest::operatorResult("RV_calcPixelAddReflector", black, hdrtest::operatorBlock(RV_AddReflectorDescriptor)).pixels, black.pixels);
}

TEST(LocalColour, RunPropertiesInPanoramaMode)
{
    const hdrtest::PanoramaMode panorama(1);
    const Image src = hdrtest::makeTexture(41, 29, 12);
    const hdrtest::OperatorContract contracts[] = {
        {"RV_calcPixelLocalWhitebalance", hdrtest::operatorBlock(RV_LocalWhitebalanceDescriptor, {{0, 0.03f}, {1, 1.0f}})},
        {"RV_calcPixelColorContrast", hdrtest::operatorBlock(RV_ColorContrastDescriptor, {{0, 0.03f}})},
        {"RV_calcPixelChromaticAberration", hdrtest::operatorBlock(RV_ChromaticAberrationDescriptor, {{1, 1.0f}})},
        {"RV_calcPixelAddReflector", hdrtest::operatorBlock(RV_AddReflectorDescriptor)},
    };
    for (const hdrtest::OperatorContract& op : contracts)
    {
        hdrtest::expectOperatorContract(op, src);
        hdrtest::expectExtremeSlotsStayInBounds(op);
    }
    // Wrapped columns: a uniform image stays uniform in the reflector up to the top and bottom rows.
    RV_Params centre = hdrtest::operatorBlock(RV_AddReflectorDescriptor);
    centre.p[0][0] = centre.p[0][1] = 0.5f;
    const Image lit = hdrtest::operatorResult("RV_calcPixelAddReflector", hdrtest::makeConstant(60, 60, 20000, 20000, 20000), centre);
    EXPECT_EQ(lit.at(0, 30, 0), lit.at(30, 30, 0));
    EXPECT_EQ(lit.at(59, 30, 0), lit.at(30, 30, 0));
}
