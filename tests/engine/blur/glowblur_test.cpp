// Glows, blurs and focus: neutral settings, the focus blend, the bloom's
// kernel weights, the formulas on flat and striped images, and the run
// properties (thread counts, in place, failures, panorama) with each
// operator's own slots.
#include "tests/support/operators.h"

#include "engine/RV_engine.h"

#include <algorithm>
#include <cmath>
#include <functional>

using hdrtest::Image;

namespace
{
RV_Params blockOf(const RV_OpDescriptor& d, std::initializer_list<std::pair<int, float>> values = {})
{
    RV_Params p = hdrtest::operatorBlock(d, values);
    if (&d == &RV_DirBlurDescriptor)  // the line "Richtung" (the catalogue's default)
        p.p[1][0] = 0.4f, p.p[1][1] = 0.55f, p.p[1][2] = 0.6f, p.p[1][3] = 0.45f;
    return p;
}

int maxDifference(const Image& a, const Image& b)
{
    int d = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i)
        d = std::max(d, std::abs((int)a.pixels[i] - (int)b.pixels[i]));
    return d;
}

struct Case
{
    const char* kernel;
    std::function<RV_Params()> block;
};

// Each operator with settings that make it act (small radii: small images).
const Case kActing[] = {
    {"RV_calcPixelGaussSmooth", [] { return blockOf(RV_GaussSmoothDescriptor, {{0, 0.3f}}); }},
    {"RV_calcPixelGaussAura", [] { return blockOf(RV_GaussAuraDescriptor, {{0, 0.3f}, {2, 0.3f}}); }},
    {"RV_calcPixelFocus", [] { return blockOf(RV_FocusDescriptor, {{0, 0.02f}}); }},
    {"RV_calcPixelImageBloom", [] { return blockOf(RV_ImageBloomDescriptor, {{0, 0.03f}, {1, 1.0f}}); }},
    {"RV_calcPixelSoftRGBContrast", [] { return blockOf(RV_SoftRGBContrastDescriptor); }},
    {"RV_calcPixelNeonLight", [] { return blockOf(RV_NeonLightDescriptor); }},
    {"RV_calcPixelRadialBlur", [] { return blockOf(RV_RadialBlurDescriptor, {{1, 0.9f}}); }},
    {"RV_calcPixelDirBlur", [] { return blockOf(RV_DirBlurDescriptor); }},
    {"RV_calcPixelWarp", [] { return blockOf(RV_WarpDescriptor); }},
};
}  // namespace

TEST(GlowBlur, NeutralSettingsGiveTheSource)
{
    const Image src = hdrtest::makeTexture(37, 29, 4);
    RV_Params zeroMask[3] = {blockOf(RV_SoftRGBContrastDescriptor), blockOf(RV_DirBlurDescriptor),
                             blockOf(RV_WarpDescriptor)};
    hdrtest::setFlatCurve(zeroMask[0], 2, 0.0f);
    hdrtest::setFlatCurve(zeroMask[1], 2, 0.0f);
    hdrtest::setFlatCurve(zeroMask[2], 3, 0.0f);
    RV_Params onePoint = blockOf(RV_DirBlurDescriptor, {{0, 0.0f}});  // both ends equal: the pixel itself
    onePoint.p[1][2] = onePoint.p[1][0], onePoint.p[1][3] = onePoint.p[1][1];
    const Case cases[] = {
        {"RV_calcPixelImageBloom", [] { return blockOf(RV_ImageBloomDescriptor, {{0, 0.02f}, {1, 0.0f}}); }},
        {"RV_calcPixelSoftRGBContrast", [] { return blockOf(RV_SoftRGBContrastDescriptor, {{1, 0.0f}}); }},
        {"RV_calcPixelSoftRGBContrast", [&] { return zeroMask[0]; }},
        {"RV_calcPixelNeonLight", [] { return blockOf(RV_NeonLightDescriptor, {{0, 0.0f}, {2, 0.0f}}); }},
        {"RV_calcPixelRadialBlur", [] { return blockOf(RV_RadialBlurDescriptor, {{0, 0.0f}}); }},
        {"RV_calcPixelDirBlur", [&] { return zeroMask[1]; }},
        {"RV_calcPixelDirBlur", [&] { return onePoint; }},
        {"RV_calcPixelWarp", [&] { return zeroMask[2]; }},
        {"RV_calcPixelGaussSmooth", [] { return blockOf(RV_GaussSmoothDescriptor, {{0, 0.0f}}); }},
    };
    for (const Case& c : cases)
    {
        const Image out = hdrtest::operatorResultOver(c.kernel, src, c.block());
        EXPECT_TRUE(hdrtest::sameUpToFloatRoundTrip(src.data(), out.data(), src.pixels.size())) << c.kernel;
    }

    // Without a blur the Gaussian blur writes every value through the float
    // scale: exactly 512 of the 65536 values come out one lower.
    Image all = hdrtest::makeImage(256, 256);
    for (int i = 0; i < 65536; ++i)
        for (int c = 0; c < 3; ++c)
            all.pixels[(size_t)i * 3 + c] = (uint16_t)i;
    const Image out = hdrtest::operatorResultOver("RV_calcPixelGaussSmooth", all, blockOf(RV_GaussSmoothDescriptor, {{0, 0.0f}}));
    int lowered = 0;
    for (int i = 0; i < 65536; ++i)
    {
        ASSERT_EQ(out.pixels[(size_t)i * 3], hdrtest::floatRoundTrip((uint16_t)i));
        lowered += out.pixels[(size_t)i * 3] != i;
    }
    EXPECT_EQ(lowered, 512);
    EXPECT_EQ(out.pixels[257 * 3], 256);
}

TEST(GlowBlur, FocusKeepsTheCentreAndBlendsByTheCosineToTheFourth)
{
    // 130 x 64 with the centre on the left edge: the smaller side is 64, so
    // column 64 lies at unit distance on the centre row, where a bright dot
    // stands out of its neighbourhood.
    Image src = hdrtest::makeTexture(130, 64, 7);
    for (int y = 5; y < 64; y += 9)
        for (int x = 37; x < 130; x += 9)
            for (int c = 0; c < 3; ++c)
                src.at(x, y, c) = 62000;  // more dots to read alpha at
    for (int c = 0; c < 3; ++c)
        src.at(64, 32, c) = 62000;
    auto focus = [&](float zone) {
        RV_Params p = blockOf(RV_FocusDescriptor, {{0, 0.02f}, {1, zone}});
        p.p[2][0] = 0.0f;
        p.p[2][1] = 0.5f;
        return hdrtest::operatorResultOver("RV_calcPixelFocus", src, p);
    };
    const Image sharp = focus(1.0f);    // z = 2
    const Image blurred = focus(0.0f);  // z = 0.01: alpha below 2e-7 beyond half the side
    for (int c = 0; c < 3; ++c)
    {
        EXPECT_LE(std::abs((int)sharp.at(0, 32, c) - (int)src.at(0, 32, c)), 1);  // alpha = 1
        const double s = src.at(64, 32, c), b = blurred.at(64, 32, c), o = sharp.at(64, 32, c);
        ASSERT_GT(s - b, 10000);
        EXPECT_NEAR((o - b) / (s - b), 0.64, 0.001) << c;
    }
    // Everywhere else beyond half the side: alpha = (2 / sqrt(d^2 + 4))^4.
    int measured = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 32; x < 130; ++x)
            for (int c = 0; c < 3; ++c)
            {
                const double s = src.at(x, y, c), b = blurred.at(x, y, c), o = sharp.at(x, y, c);
                if (std::fabs(s - b) < 4000)
                    continue;  // too close to read alpha
                const double dx = x / 64.0, dy = (y / 64.0 - 0.5), q = 2.0 / std::sqrt(dx * dx + dy * dy + 4.0);
                EXPECT_NEAR((o - b) / (s - b), q * q * q * q, 0.002) << x << " " << y;
                ++measured;
            }
    EXPECT_GT(measured, 10);
}

TEST(GlowBlur, BloomWeighsItsKernelByExpOfMinOneAndDistanceOverRadius)
{
    // Radius 40 px on the loop-step grid (ukm 0.5, step 1 + 40 / 11.375 = 4).
    const Image src = hdrtest::makeTexture(90, 90, 2);
    hdrtest::operatorResultOver("RV_calcPixelImageBloom", src, blockOf(RV_ImageBloomDescriptor, {{0, 0.16f}}));
    EXPECT_FLOAT_EQ(localexp[500][500], 1.0f);
    EXPECT_NEAR(localexp[500][500 + 20], std::exp(-0.25f), 1e-4f);
    EXPECT_NEAR(localexp[500 + 40][500], std::exp(-1.0f), 1e-4f);
    EXPECT_NEAR(localexp[500 + 40][500 + 40], std::exp(-1.0f), 1e-4f);  // beyond r: still e^-1
}

TEST(GlowBlur, FormulasOnFlatAndStripedImages)
{
    // Intense glow on a flat image: the blurred plane equals the pixel (to its
    // halved precision), so with A = 1 the result is about 2 c^2.
    const Image grey = hdrtest::makeConstant(24, 20, 16384, 16384, 16384);
    const Image glow = hdrtest::operatorResultOver("RV_calcPixelSoftRGBContrast", grey, blockOf(RV_SoftRGBContrastDescriptor));
    const float c = 16384 * 1.5259022e-5f;
    EXPECT_NEAR(glow.at(10, 10), 2 * c * c * c / (c + 0.001f) * 65535, 4);

    // Aura turns a flat image black: the stretch of an empty luminance range
    // subtracts the luminance, whose truncated 14-bit weights leave a step or two.
    EXPECT_LE(maxDifference(hdrtest::operatorResultOver("RV_calcPixelGaussAura", grey, blockOf(RV_GaussAuraDescriptor)),
                            hdrtest::makeConstant(24, 20, 0, 0, 0)),
              2);

    // Neon without strength: the source darkened by (c / 65535)^(10 v^2 + 1).
    const Image src = hdrtest::makeTexture(16, 12, 3);
    const Image dark = hdrtest::operatorResultOver("RV_calcPixelNeonLight", src, blockOf(RV_NeonLightDescriptor, {{0, 0.0f}, {2, 0.5f}}));
    for (size_t i = 0; i < src.pixels.size(); ++i)
        ASSERT_EQ(dark.pixels[i], (uint16_t)(int)(powf(src.pixels[i] * 1.5259022e-5f, 3.5f) * 65535.0f)) << i;

    // Neon: a pixel of the neon colour glows in it, a blue one far away does not.
    Image patch = hdrtest::makeConstant(60, 20, 10000, 10000, 30000);
    for (int y = 5; y < 15; ++y)
        for (int x = 5; x < 15; ++x)
            patch.at(x, y, 0) = 40000, patch.at(x, y, 1) = 8000, patch.at(x, y, 2) = 8000;
    const Image neon = hdrtest::operatorResultOver("RV_calcPixelNeonLight", patch, blockOf(RV_NeonLightDescriptor, {{1, 0.0f}}));
    const Image plain = hdrtest::operatorResultOver("RV_calcPixelNeonLight", patch, blockOf(RV_NeonLightDescriptor, {{0, 0.0f}, {1, 0.0f}}));
    EXPECT_GT(neon.at(10, 10, 0), plain.at(10, 10, 0) + 10000);
    EXPECT_EQ(neon.at(55, 10, 0), plain.at(55, 10, 0));

    // A horizontal line blurs along x: horizontal stripes stay, vertical ones blur.
    Image rows = hdrtest::makeImage(40, 30), columns = hdrtest::makeImage(40, 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            for (int k = 0; k < 3; ++k)
                rows.at(x, y, k) = (y / 2) % 2 ? 50000 : 10000, columns.at(x, y, k) = (x / 2) % 2 ? 50000 : 10000;
    RV_Params horizontal = blockOf(RV_DirBlurDescriptor, {{0, 0.0f}});
    horizontal.p[1][0] = 0.1f, horizontal.p[1][1] = 0.5f, horizontal.p[1][2] = 0.9f, horizontal.p[1][3] = 0.5f;
    EXPECT_LE(maxDifference(hdrtest::operatorResultOver("RV_calcPixelDirBlur", rows, horizontal), rows), 1);
    EXPECT_GT(maxDifference(hdrtest::operatorResultOver("RV_calcPixelDirBlur", columns, horizontal), columns), 15000);

    // The rotational blur leaves rings round the centre nearly alone and
    // smears spokes; the warp's centre pixel averages only itself.
    Image rings = hdrtest::makeImage(64, 64), spokes = hdrtest::makeImage(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            for (int k = 0; k < 3; ++k)
            {
                const float dx = x - 32.0f, dy = y - 32.0f;
                rings.at(x, y, k) = (uint16_t)(32000 + 30000 * std::sin(std::sqrt(dx * dx + dy * dy) * 0.5f));
                spokes.at(x, y, k) = (uint16_t)(32000 + 30000 * std::sin(std::atan2(dy, dx) * 12.0f));
            }
    const RV_Params turn = blockOf(RV_RadialBlurDescriptor, {{0, 1.0f}, {1, 1.0f}});
    long ringChange = 0, spokeChange = 0;
    const Image r1 = hdrtest::operatorResultOver("RV_calcPixelRadialBlur", rings, turn), s1 = hdrtest::operatorResultOver("RV_calcPixelRadialBlur", spokes, turn);
    for (size_t i = 0; i < rings.pixels.size(); ++i)
        ringChange += std::abs(r1.pixels[i] - rings.pixels[i]), spokeChange += std::abs(s1.pixels[i] - spokes.pixels[i]);
    EXPECT_LT(ringChange * 4, spokeChange);

    const Image warp = hdrtest::operatorResultOver("RV_calcPixelWarp", src, blockOf(RV_WarpDescriptor, {{1, 0.0f}}));
    for (int k = 0; k < 3; ++k)
        EXPECT_LE(std::abs((int)warp.at(8, 6, k) - (int)src.at(8, 6, k)), 1);
}

TEST(GlowBlur, SameBytesForOneThreeAndEightThreadsInPlaceAndFailures)
{
    const Image src = hdrtest::makeTexture(48, 70, 5);
    for (const Case& c : kActing)
    {
        SCOPED_TRACE(c.kernel);
        hdrtest::expectSameForThreadCounts([&] { return hdrtest::asBytes(hdrtest::operatorResultOver(c.kernel, src, c.block()).pixels); });
        const Image separate = hdrtest::operatorResultOver(c.kernel, src, c.block());
        EXPECT_GT(maxDifference(separate, src), 1000);
        Image inPlace = src;
        ASSERT_EQ(hdrtest::runOperator(c.kernel, inPlace, inPlace, c.block()), RV_OK);
        EXPECT_EQ(inPlace.pixels, separate.pixels);

        for (int successes = 0;; ++successes)
        {
            Image dst = hdrtest::makeConstant(48, 70, 1, 2, 3);
            const Image before = dst;
            RV_ClearBuffer();
            hdrtest::FailAllocations fail(successes);
            const int result = hdrtest::runOperator(c.kernel, src, dst, c.block());
            if (result == RV_OK)
                break;
            EXPECT_EQ(result, RV_ERR_NOMEM);
            EXPECT_EQ(dst.pixels, before.pixels);
        }
    }
}

TEST(GlowBlur, PanoramaWrapsTheColumns)
{
    // Rolling the image round its width rolls the result the same way.
    hdrtest::PanoramaMode panorama(1);
    const Image wide = hdrtest::makeTexture(40, 12, 6);
    const Case wrapping[] = {kActing[3], kActing[4], kActing[5], kActing[7]};
    for (const Case& c : wrapping)
        EXPECT_EQ(rolled(hdrtest::operatorResultOver(c.kernel, wide, c.block()), 13).pixels, hdrtest::operatorResultOver(c.kernel, rolled(wide, 13), c.block()).pixels)
            << c.kernel;
}

TEST(GlowBlur, AdaptiveLuminanceBloomReadsTheColourMap)
{
    const Image src = hdrtest::makeTexture(40, 30, 8);
    const RV_Params p = blockOf(RV_ImageBloomDescriptor, {{0, 0.03f}, {1, 1.0f}});
    const Image normal = hdrtest::operatorResultOver("RV_calcPixelImageBloom", src, p);
    hdrtest::AdaptiveLumMode adaptive(1);
    const Image mapped = hdrtest::operatorResultOver("RV_calcPixelImageBloom", src, p);
    EXPECT_NE(mapped.pixels, normal.pixels);
    hdrtest::expectSameForThreadCounts([&] { return hdrtest::asBytes(hdrtest::operatorResultOver("RV_calcPixelImageBloom", src, p).pixels); });
}

// The neon masks take runs of pixels side by side on every vector target:
// the bytes of one pixel at a time (the WideLanesMode setting off) on rows
// of 83 pixels, which leave a remainder after the last run on every target.
// A band of reds from far from the key colour to on it (where the mask is
// full) and greys, which no key reaches.
TEST(GlowBlur, NeonMaskVectorPathsGiveTheBytesOfOnePixelAtATime)
{
    Image src = hdrtest::makeTexture(83, 24, 9);
    for (int y = 4; y < 10; ++y)
        for (int x = 0; x < 83; ++x)
        {
            src.at(x, y, 0) = 52000;
            src.at(x, y, 1) = src.at(x, y, 2) = (uint16_t)(400 * x + 97 * y);
        }
    for (int y = 12; y < 15; ++y)
        for (int x = 0; x < 83; ++x)
            for (int k = 0; k < 3; ++k)
                src.at(x, y, k) = (uint16_t)(700 * x);
    for (const float green : {0.2f, 0.9f})
    {
        SCOPED_TRACE(green);
        RV_Params block = blockOf(RV_NeonLightDescriptor, {{1, 0.1f}});
        block.p[3][3] = green;
        Image single;
        {
            const hdrtest::WideLanesMode off(0);
            single = hdrtest::operatorResultOver("RV_calcPixelNeonLight", src, block);
        }
        hdrtest::forEachVectorTarget([&](const char*) {
            EXPECT_TRUE(hdrtest::operatorResultOver("RV_calcPixelNeonLight", src, block).pixels == single.pixels);
        });
    }
}
