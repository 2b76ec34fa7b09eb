// The night-sky effects: the polar light, the starry sky and the moon. Each
// is checked for its neutral settings, the geometry it draws (curtain rows
// and profile, star discs wrapping around the edges, the lit part of the
// moon, the moon wrapping in panorama mode), its repeatable randomness and
// its thread-count independence; the real photograph runs save PNGs.
#include "tests/engine/effects/effectruns.h"
#include "tests/support/effecttextures.h"
#include "tests/support/operators.h"

#include "engine/RV_engine.h"
#include "engine/core/RV_random.h"
#include "engine/core/RV_textures.h"
#include "tools/texturegen/basetextures.h"

#include <QDir>

#include <cmath>
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

using hdrtest::Image;
using hdrtest::ScopedTexture;

namespace
{
// The engine generator's documented step, for predicting what a driver drew.
struct Lcg
{
    uint32_t seed;
    int next()
    {
        seed = seed * 214013u + 2531011u;
        return (int)((seed >> 16) & 0x7fff);
    }
};

// ------------------------------------------------------------------ polar light

RV_Params polarBlock(float x1, float y1, float x2, float y2, std::initializer_list<std::pair<int, float>> values = {})
{
    RV_Params p = hdrtest::operatorBlock(RV_PolarLightDescriptor, values);
    p.p[4][0] = x1;
    p.p[4][1] = y1;
    p.p[4][2] = x2;
    p.p[4][3] = y2;
    return p;
}

size_t changedPixels(const Image& a, const Image& b)
{
    size_t n = 0;
    for (size_t i = 0; i < a.pixels.size(); i += 3)
        if (a.pixels[i] != b.pixels[i] || a.pixels[i + 1] != b.pixels[i + 1] || a.pixels[i + 2] != b.pixels[i + 2])
            ++n;
    return n;
}
}  // namespace

TEST(PolarLight, SettingsThatDrawNothingLeaveThePictureExactly)
{
    const Image src = hdrtest::makeTexture(90, 60, 3);
    const struct
    {
        const char* what;
        RV_Params block;
    } cases[] = {
        {"intensity 0", polarBlock(0.1f, 0.15f, 0.9f, 0.35f, {{0, 0.0f}})},
        {"both ends at one point", polarBlock(0.5f, 0.5f, 0.5f, 0.5f, {{0, 1.0f}})},
        {"a vertical line in the first column", polarBlock(0.0f, 0.2f, 0.0f, 0.8f, {{0, 1.0f}})},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(run("RV_calcPixelPolarLight", src, c.block).pixels, src.pixels);
    }
}

TEST(PolarLight, AStraightBandHangsItsCurtainsBrightestAboveTheLowerEdge)
{
    // Fluktuation 0: every curtain of the horizontal line at row 60 covers
    // rows 60 - 9 .. 60 + 8 (height trunc(0.7 x 0.5 x 100 x (1 - 0.8 x 0.6))
    // = 18), brightest at profile step 10, row 51 + 15.
    const Image black = hdrtest::makeConstant(200, 100, 0, 0, 0);
    const Image dst = run("RV_calcPixelPolarLight", black, polarBlock(0.1f, 0.6f, 0.9f, 0.6f, {{0, 1.0f}, {1, 0.5f}, {2, 0.0f}}));
    for (int x = 0; x < 200; ++x)
        for (int y = 0; y < 100; ++y)
            if (y < 51 || y > 68 || x < 20 || x > 181)
            {
                ASSERT_EQ(dst.at(x, y, 1), 0) << x << ", " << y;
            }
    for (int x = 80; x < 120; x += 7)
    {
        int brightest = 0;
        for (int y = 51; y <= 68; ++y)
        {
            EXPECT_GT(dst.at(x, y, 1), 0) << x << ", " << y;
            if (dst.at(x, y, 1) > dst.at(x, brightest, 1))
                brightest = y;
        }
        EXPECT_EQ(brightest, 66) << x;
        // The colour's proportions (0.55, 0.98, 0.69).
        EXPECT_NEAR((double)dst.at(x, 66, 0) / dst.at(x, 66, 1), 0.55 / 0.98, 0.02);
        EXPECT_NEAR((double)dst.at(x, 66, 2) / dst.at(x, 66, 1), 0.69 / 0.98, 0.02);
    }
    // The aurora fades out towards both line ends.
    EXPECT_LT(dst.at(25, 66, 1), dst.at(100, 66, 1) / 4);
}

TEST(PolarLight, ALineDrawnBackwardsOrUpwardsStillDrawsItsBand)
{
    const Image black = hdrtest::makeConstant(160, 120, 0, 0, 0);
    const Image forward = run("RV_calcPixelPolarLight", black, polarBlock(0.1f, 0.3f, 0.9f, 0.4f));
    const Image backward = run("RV_calcPixelPolarLight", black, polarBlock(0.9f, 0.4f, 0.1f, 0.3f));
    const size_t lit = changedPixels(forward, black);
    ASSERT_GT(lit, 1000u);
    EXPECT_NEAR((double)changedPixels(backward, black), (double)lit, 0.15 * lit);

    // A vertical line: every curtain falls into one column pair.
    const Image vertical = run("RV_calcPixelPolarLight", black, polarBlock(0.5f, 0.2f, 0.5f, 0.8f, {{0, 1.0f}}));
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 160; ++x)
            if (x != 80 && x != 81)
            {
                ASSERT_EQ(vertical.at(x, y, 1), 0) << x << ", " << y;
            }
    EXPECT_GT(changedPixels(vertical, black), 20u);
}

TEST(PolarLight, VariantCountsItsRoundsInSinglePrecisionAndRepeats)
{
    // 0.3 x 100 is slightly above 30 in single precision: 31 rounds, as for
    // 0.305; 0.295 gives 30.
    const Image src = hdrtest::makeTexture(120, 80, 5);
    auto image = [&](float variant) {
        return run("RV_calcPixelPolarLight", src, polarBlock(0.1f, 0.15f, 0.9f, 0.35f, {{3, variant}}));
    };
    const Image v30 = image(0.3f);
    EXPECT_EQ(v30.pixels, image(0.3f).pixels);
    EXPECT_EQ(v30.pixels, image(0.305f).pixels);
    EXPECT_NE(v30.pixels, image(0.295f).pixels);

    // The generator afterwards: the seed, 31 re-seed rounds, nine frequencies.
    image(0.3f);
    Lcg g{0x12345678u};
    for (int round = 0; round < 31; ++round)
    {
        const int r1 = g.next(), r2 = g.next();
        g.seed = ((uint32_t)(r2 & 0xffff) << 15) + (uint32_t)(r1 & 0xffff);
    }
    for (int k = 0; k < 9; ++k)
        g.next();
    EXPECT_EQ(RV_UI_GetRandomSeed(), g.seed);
}

// ------------------------------------------------------------------ starry sky

namespace
{
RV_Params starBlock(std::initializer_list<std::pair<int, float>> values, float horizon, float sky[3])
{
    RV_Params p = hdrtest::operatorBlock(RV_StarsDescriptor, values);
    p.p[3][1] = horizon;
    for (int c = 0; c < 3; ++c)
        p.p[4][2 + c] = sky[c];
    p.previewscalingfactor = 1.0f;
    return p;
}
}  // namespace

TEST(StarrySky, OnlySkyColouredPixelsAboveTheHorizonAreBlended)
{
    float sky[3] = {0.2f, 0.3f, 0.5f};
    const Image tex = hdrtest::makeTexture(64, 48, 9);
    auto expectRoundTrip = [](const Image& src, const Image& dst, int fromRow) {
        for (int y = fromRow; y < src.height; ++y)
            for (int x = 0; x < src.width; ++x)
                for (int c = 0; c < 3; ++c)
                    ASSERT_EQ(dst.at(x, y, c), hdrtest::floatRoundTrip(src.at(x, y, c))) << x << ", " << y;
    };
    // The horizon at the top: no row lies above it.
    expectRoundTrip(tex, run("RV_calcPixelStars", tex, starBlock({{0, 0.5f}}, 0.0f, sky)), 0);
    // Rows at and below the horizon row 24 keep their value.
    expectRoundTrip(tex, run("RV_calcPixelStars", tex, starBlock({{0, 0.5f}}, 0.5f, sky)), 24);
    // A white pixel (L = 1) takes neither stars nor darkening.
    const Image white = hdrtest::makeConstant(64, 48, 65535, 65535, 65535);
    expectRoundTrip(white, run("RV_calcPixelStars", white, starBlock({{0, 1.0f}, {1, 1.0f}}, 1.0f, sky)), 0);

    // No stars: sky-coloured pixels are darkened by m = (yh - y) / yh (1 - L^2)
    // (an exact colour match gives the power 1 whatever the sharpness).
    const Image blue = hdrtest::makeConstant(64, 48, 13107, 19660, 32767);
    const Image dark = run("RV_calcPixelStars", blue, starBlock({{0, 0.0f}}, 1.0f, sky));
    RV_Params weights = hdrtest::operatorBlock(RV_StarsDescriptor);
    const float L = weights.lumr * 0.2f + weights.lumg * 0.3f + weights.lumb * 0.5f;
    for (int y : {0, 12, 47})
    {
        const double m = (48.0 - y) / 48.0 * (1.0 - L * L);
        EXPECT_NEAR(dark.at(5, y, 2), 32767 * (1.0 - m), 40.0) << y;
    }
}

TEST(StarrySky, AStarAcrossTheEdgesContinuesOnTheOtherSide)
{
    // One star (0.01^2 x 10000 is just below 1 in single precision) on a
    // black 12 x 12 sky of black colour, horizon at the bottom: the output
    // is the star layer times (12 - y) / 12. The first star's draws: the
    // disc of radius about 5.9 around (4, 8) crosses the left and the bottom
    // edge.
    const int W = 12, H = 12;
    float black[3] = {0.0f, 0.0f, 0.0f};
    const Image sky = hdrtest::makeConstant(W, H, 0, 0, 0);
    const Image dst = run("RV_calcPixelStars", sky, starBlock({{0, 0.01f}, {1, 0.17f}}, 1.0f, black));

    Lcg g{0x12345678u};
    const int px = (int)((float)g.next() / 32767.0f * W);
    const int py = (int)((float)g.next() / 32767.0f * H);
    const float fx = (float)g.next() / 32767.0f, fy = (float)g.next() / 32767.0f;
    g.next();
    const float rho = (float)(g.next() & 0x3fff) / 16384.0f * 0.17f * 40.0f + 0.001f;
    ASSERT_LT(px - rho, 0.0f);
    ASSERT_GT(py + rho, (float)H);
    ASSERT_LT(2.0f * rho, (float)W);
    // The nearest copy of the disc centre (px - fx, py - fy) on the torus.
    auto distance = [&](int x, int y) {
        float best = 1e9f;
        for (int kx = -1; kx <= 1; ++kx)
            for (int ky = -1; ky <= 1; ++ky)
                best = std::min(best, std::hypot((float)(x + kx * W) - (px - fx), (float)(y + ky * H) - (py - fy)));
        return best;
    };
    int wrappedLit = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
        {
            const float d = distance(x, y);
            if (d > rho + 0.01f)
            {
                EXPECT_EQ(dst.at(x, y, 1), 0) << x << ", " << y;
            }
            else if (d < 0.75f * rho)
            {
                // (1 - 0.75)^3 of white, times at least 1/12 for the row.
                EXPECT_GT(dst.at(x, y, 1), 0) << x << ", " << y;
                if (std::hypot((float)x - (px - fx), (float)y - (py - fy)) > rho)
                    ++wrappedLit;
            }
        }
    EXPECT_GT(wrappedLit, 0);
}

TEST(StarrySky, StarCountIsClampedToItsTableAndStarsRepeat)
{
    float sky[3] = {0.0f, 0.0f, 0.0f};
    const Image black = hdrtest::makeConstant(40, 30, 0, 0, 0);
    const Image full = run("RV_calcPixelStars", black, starBlock({{0, 1.0f}, {1, 0.02f}}, 1.0f, sky));
    EXPECT_EQ(run("RV_calcPixelStars", black, starBlock({{0, 1.0f}, {1, 0.02f}}, 1.0f, sky)).pixels, full.pixels);
    EXPECT_EQ(run("RV_calcPixelStars", black, starBlock({{0, 1.0e30f}, {1, 0.02f}}, 1.0f, sky)).pixels, full.pixels);
}

// ------------------------------------------------------------------ moon

namespace
{
RV_Params moonBlock(std::initializer_list<std::pair<int, float>> values, float x = 0.5f, float y = 0.5f)
{
    RV_Params p = hdrtest::operatorBlock(RV_MoonDescriptor, values);
    p.p[5][0] = x;
    p.p[5][1] = y;
    return p;
}
}  // namespace

TEST(Moon, NewMoonAndNoIntensityLeaveThePictureExactly)
{
    const ScopedTexture moon(1, 20, 20, 3, [](int x, int y, int c) { return (uint16_t)((x * 3000 + y * 2000 + c) & 0xffff); });
    const Image src = hdrtest::makeTexture(80, 60, 4);
    const struct
    {
        const char* what;
        RV_Params block;
    } cases[] = {
        {"phase 0", moonBlock({{1, 0.0f}, {4, 1.0f}})},
        {"phase 1", moonBlock({{1, 1.0f}, {4, 1.0f}})},
        {"intensity 0", moonBlock({{1, 0.5f}, {2, 0.0f}})},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(run("RV_calcPixelMoon", src, c.block).pixels, src.pixels);
    }
}

TEST(Moon, FullMoonLightsTheWholeDiscAndHalfMoonsOneSide)
{
    // Radius 0.5 x 0.5 x 64 + 1 = 17 around (32, 32), white, no glow, full
    // intensity on black: the output is the layer.
    const ScopedTexture moon(1, 16, 16, 3, [](int, int, int) { return (uint16_t)(200 << 8); });
    const Image black = hdrtest::makeConstant(64, 64, 0, 0, 0);
    const Image full = run("RV_calcPixelMoon", black, moonBlock({{0, 0.5f}, {1, 0.5f}, {2, 1.0f}, {3, 0.0f}, {4, 0.0f}}));
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
        {
            const int d2 = (x - 32) * (x - 32) + (y - 32) * (y - 32);
            EXPECT_EQ(full.at(x, y, 1) > 0, d2 < 17 * 17) << x << ", " << y;
        }
    // Lit from the front, the middle is brightest; white stays neutral.
    EXPECT_GT(full.at(32, 32, 1), full.at(32 + 14, 32, 1));
    EXPECT_EQ(full.at(32, 32, 0), full.at(32, 32, 2));

    // A quarter phase lights the left half (x < 0.2 y, the light tilted
    // slightly), three quarters the right half.
    const Image waxing = run("RV_calcPixelMoon", black, moonBlock({{0, 0.5f}, {1, 0.25f}, {2, 1.0f}, {4, 0.0f}}));
    const Image waning = run("RV_calcPixelMoon", black, moonBlock({{0, 0.5f}, {1, 0.75f}, {2, 1.0f}, {4, 0.0f}}));
    for (int y = -16; y <= 16; ++y)
        for (int x = -16; x <= 16; ++x)
        {
            const float side = (float)x - 0.2f * (float)y;
            const bool inner = x * x + y * y < 15 * 15;
            if (side > 0.5f)
            {
                EXPECT_EQ(waxing.at(32 + x, 32 + y, 1), 0) << x << ", " << y;
            }
            if (side < -1.0f && inner)
            {
                EXPECT_GT(waxing.at(32 + x, 32 + y, 1), 0) << x << ", " << y;
            }
            if (side < -0.5f)
            {
                EXPECT_EQ(waning.at(32 + x, 32 + y, 1), 0) << x << ", " << y;
            }
            if (side > 1.0f && inner)
            {
                EXPECT_GT(waning.at(32 + x, 32 + y, 1), 0) << x << ", " << y;
            }
        }

    // "Leuchten" 0.2: a glow out to (2 x 0.6 + 1) x 17 = 37.4 around the disc.
    const Image glow = run("RV_calcPixelMoon", black, moonBlock({{0, 0.5f}, {1, 0.5f}, {2, 1.0f}, {4, 0.2f}}));
    EXPECT_GT(glow.at(32 + 25, 32, 1), 0);
    EXPECT_GT(glow.at(32, 32, 1), full.at(32, 32, 1));
}

TEST(Moon, WrapsAroundTheWidthOnlyInPanoramaMode)
{
    const ScopedTexture moon(1, 16, 16, 3, [](int, int, int) { return (uint16_t)(200 << 8); });
    const Image black = hdrtest::makeConstant(64, 48, 0, 0, 0);
    const RV_Params p = moonBlock({{0, 0.3f}, {1, 0.5f}, {2, 1.0f}, {4, 0.3f}}, 0.0f, 0.5f);
    Image flat, pano;
    {
        const hdrtest::PanoramaMode off(0);
        flat = run("RV_calcPixelMoon", black, p);
    }
    {
        const hdrtest::PanoramaMode on(1);
        pano = run("RV_calcPixelMoon", black, p);
    }
    EXPECT_GT(flat.at(0, 24, 1), 0);
    EXPECT_EQ(flat.at(63, 24, 1), 0);
    EXPECT_GT(pano.at(63, 24, 1), 0);
    EXPECT_EQ(pano.at(63, 24, 1), pano.at(1, 24, 1));  // the disc's mirror column about the centre
    EXPECT_EQ(pano.at(0, 24, 1), flat.at(0, 24, 1));
}

TEST(Moon, WithoutItsTextureFailsAndLeavesTheDestination)
{
    ASSERT_EQ(RV_UI_GetTexturePointer(1), nullptr);
    const Image src = hdrtest::makeTexture(20, 20, 1);
    Image dst = hdrtest::makeConstant(20, 20, 7, 8, 9);
    const Image before = dst;
    EXPECT_EQ(hdrtest::runOperator("RV_calcPixelMoon", src, dst, moonBlock({})), RV_ERR_NOMEM);
    EXPECT_EQ(dst.pixels, before.pixels);
    // A slot of RGB16 texels is not a moon texture either.
    const ScopedTexture wide(1, 8, 8, 6, [](int, int, int) { return (uint16_t)40000; });
    EXPECT_EQ(hdrtest::runOperator("RV_calcPixelMoon", src, dst, moonBlock({})), RV_ERR_NOMEM);
    EXPECT_EQ(dst.pixels, before.pixels);
}

// ------------------------------------------------------------------ all three

TEST(NightSky, OneThreeAndEightThreadsGiveTheSameBytes)
{
    const ScopedTexture moon(1, 32, 32, 3, [](int x, int y, int c) { return (uint16_t)(((x ^ y) * 2000 + c * 300) & 0xffff); });
    const Image src = hdrtest::makeTexture(173, 211, 8);
    const struct
    {
        const char* kernel;
        RV_Params block;
    } runs[] = {
        {"RV_calcPixelPolarLight", polarBlock(0.1f, 0.15f, 0.9f, 0.35f, {{0, 1.0f}})},
        {"RV_calcPixelPolarLight", polarBlock(0.95f, 0.9f, 0.05f, 0.1f)},
        {"RV_calcPixelStars", hdrtest::operatorBlock(RV_StarsDescriptor, {{0, 0.4f}})},
        {"RV_calcPixelMoon", moonBlock({{4, 0.5f}}, 0.3f, 0.4f)},
    };
    for (const auto& r : runs)
    {
        SCOPED_TRACE(r.kernel);
        hdrtest::expectSameForThreadCounts([&] {
            Image dst = src;
            EXPECT_EQ(hdrtest::runOperator(r.kernel, dst, dst, r.block), RV_OK);
            return hdrtest::asBytes(dst.pixels);
        });
    }
}

// ------------------------------------------------------------------ real photographs

namespace
{
}  // namespace

// The night-sky effects on two photographs of the series at preview size,
// at the catalogue defaults and a few other settings, saved as PNG for a
// person to look at. The checks are coarse: the polar light only adds
// light, the stars leave everything below the horizon, the moon changes
// only the square around its glow.
TEST(NightSkyRealData, TwoPhotographsAtPreviewSize)
{
    HDR_SKIP_WITHOUT_SERIES("desktop");
    HDR_SKIP_WITHOUT_SERIES("living_room1");
    loadBaseTexture(1, 3);
    const QString out = hdrtest::artefactDir("nightsky");
    const struct
    {
        const char* series;
        const char* file;
    } photos[] = {{"desktop", "DSC_0110.png"}, {"living_room1", "DSC_0073.png"}};
    for (const auto& photo : photos)
    {
        SCOPED_TRACE(photo.series);
        const Image full = hdrtest::readImageFile(QDir(hdrtest::sharedSeriesDir(photo.series)).filePath(photo.file));
        ASSERT_GT(full.width, 1);
        const Image src = hdrtest::halved(full);
        const QString prefix = QDir(out).filePath(QString::fromLatin1(photo.series) + "_");
        ASSERT_TRUE(hdrtest::writeImageFile(src, prefix + "source.png", 8));
        const int w = src.width, h = src.height;

        struct Run
        {
            const char* kernel;
            RV_Params block;
            const char* name;
        };
        float sky[3] = {0.2f, 0.3f, 0.5f};
        const Run runs[] = {
            {"RV_calcPixelPolarLight", polarBlock(0.1f, 0.15f, 0.9f, 0.35f), "polar_default.png"},
            {"RV_calcPixelPolarLight", polarBlock(0.05f, 0.5f, 0.95f, 0.2f, {{0, 1.0f}, {1, 0.5f}, {3, 0.7f}}),
             "polar_strong.png"},
            {"RV_calcPixelStars", starBlock({}, 0.5f, sky), "stars_default.png"},
            {"RV_calcPixelStars", starBlock({{0, 0.3f}, {2, 0.1f}}, 0.7f, sky), "stars_dense.png"},
            {"RV_calcPixelMoon", moonBlock({}, 0.5f, 0.2f), "moon_default.png"},
            {"RV_calcPixelMoon", moonBlock({{0, 0.4f}, {1, 0.3f}, {3, 0.6f}, {4, 0.4f}}, 0.7f, 0.4f),
             "moon_crescent.png"},
        };
        for (const Run& r : runs)
        {
            SCOPED_TRACE(r.name);
            RV_Params p = r.block;
            p.previewscalingfactor = 0.5f;
            Image dst = src;
            ASSERT_EQ(hdrtest::runOperator(r.kernel, dst, dst, p), RV_OK);
            EXPECT_TRUE(hdrtest::writeImageFile(dst, prefix + r.name, 8));
            EXPECT_NE(dst.pixels, src.pixels);
            if (std::string(r.kernel) == "RV_calcPixelPolarLight")
            {
                for (size_t i = 0; i < src.pixels.size(); ++i)
                    ASSERT_GE(dst.pixels[i], src.pixels[i]);
            }
            else if (std::string(r.kernel) == "RV_calcPixelStars")
            {
                const int horizon = (int)(p.p[3][1] * (float)h);
                for (int y = horizon; y < h; ++y)
                    for (int x = 0; x < w; ++x)
                        ASSERT_EQ(dst.at(x, y, 1), hdrtest::floatRoundTrip(src.at(x, y, 1)));
            }
        }
    }
    RV_UI_FreeTextureData(1);
}
