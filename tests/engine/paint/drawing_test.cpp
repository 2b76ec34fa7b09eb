// Hatching and light drawing: the fixed seed, the 16383/16384 scale of
// touched pixels, black flat areas and lines along edges, the neutral
// blend, the saturation and the thread counts.
#include "tests/support/operators.h"

#include "engine/RV_engine.h"

#include <algorithm>
#include <set>

using hdrtest::Image;

namespace
{
Image run(const RV_OpDescriptor& d, const Image& src, RV_Params p)
{
    Image dst = src;
    EXPECT_EQ(hdrtest::runOperator(d.kernel, src, dst, p), RV_OK) << d.kernel;
    return dst;
}

RV_Params block(const RV_OpDescriptor& d, std::initializer_list<std::pair<int, float>> values = {})
{
    return hdrtest::operatorBlock(d, values);
}

// A vertical step from dark to bright in the middle of a flat picture.
Image step(int width, int height)
{
    Image img = hdrtest::makeConstant(width, height, 8000, 9000, 10000);
    for (int y = 0; y < height; ++y)
        for (int x = width / 2; x < width; ++x)
            img.at(x, y, 0) = 50000, img.at(x, y, 1) = 30000, img.at(x, y, 2) = 20000;
    return img;
}
}  // namespace

TEST(Hatching, RepeatsWithItsFixedSeed)
{
    const Image src = hdrtest::makeTexture(120, 90, 4);
    const Image first = run(RV_HatchingDescriptor, src, block(RV_HatchingDescriptor));
    RV_UI_SetRandomSeed(777u);  // whatever ran before
    const Image second = run(RV_HatchingDescriptor, src, block(RV_HatchingDescriptor));
    EXPECT_EQ(first.pixels, second.pixels);
    EXPECT_NE(first.pixels, src.pixels);
    // Another density moves every stroke's start row: another picture.
    EXPECT_NE(run(RV_HatchingDescriptor, src, block(RV_HatchingDescriptor, {{0, 0.3f}})).pixels, first.pixels);

    // Intensity 0 mixes nothing in, yet every touched channel is scaled by
    // 16383 / 16384 (30000 becomes 29998) once per touch.
    const Image flat = hdrtest::makeConstant(60, 40, 30000, 30000, 30000);
    const Image touched = run(RV_HatchingDescriptor, flat, block(RV_HatchingDescriptor, {{3, 0.0f}, {0, 0.01f}}));
    std::set<int> values(touched.pixels.begin(), touched.pixels.end());
    EXPECT_TRUE(values.count(30000) && values.count(29998)) << values.size();
    EXPECT_LT(*values.begin(), 30000);
    for (int v : values)
        EXPECT_LE(v, 30000);
}

TEST(LightPaint, FlatAreasGoBlackAndEdgesLight)
{
    const Image src = step(200, 30);  // the halo reaches about 60 pixels
    const Image lines = run(RV_LightPaintDescriptor, src, block(RV_LightPaintDescriptor));
    // Far from the step (beyond the halo) the picture is black; on the step
    // the light is bright and, with the default saturation, the source's hue
    // (red above blue on the bright side).
    for (int y = 0; y < 30; ++y)
    {
        EXPECT_EQ(lines.at(2, y, 0) + lines.at(2, y, 1) + lines.at(2, y, 2), 0) << y;
        EXPECT_EQ(lines.at(197, y, 0), 0) << y;
    }
    EXPECT_GT(lines.at(100, 15, 0), 20000);
    EXPECT_GT(lines.at(100, 15, 0), lines.at(100, 15, 2));
    // A flat picture has no edges at all.
    const Image flat = hdrtest::makeConstant(20, 20, 40000, 30000, 20000);
    const Image none = run(RV_LightPaintDescriptor, flat, block(RV_LightPaintDescriptor));
    EXPECT_EQ(*std::max_element(none.pixels.begin(), none.pixels.end()), 0);

    // "Sättigung" -100 % makes the lines grey; "Blenden" 100 % without
    // intensity gives the source through the float scale.
    const Image grey = run(RV_LightPaintDescriptor, src, block(RV_LightPaintDescriptor, {{2, 0.0f}}));
    for (size_t i = 0; i < grey.pixels.size(); i += 3)
        ASSERT_LE(std::abs(grey.pixels[i] - grey.pixels[i + 2]), 3) << i;
    const Image blended = run(RV_LightPaintDescriptor, src, block(RV_LightPaintDescriptor, {{0, 0.0f}, {4, 1.0f}}));
    EXPECT_TRUE(hdrtest::sameUpToFloatRoundTrip(src.data(), blended.data(), src.pixels.size()));
}

TEST(Drawing, SameBytesForOneThreeAndEightThreads)
{
    const Image src = hdrtest::makeTexture(80, 150, 9);
    for (const RV_OpDescriptor* d : {&RV_HatchingDescriptor, &RV_LightPaintDescriptor})
    {
        SCOPED_TRACE(d->kernel);
        const RV_Params p = block(*d);
        hdrtest::expectSameForThreadCounts([&] { return hdrtest::asBytes(run(*d, src, p).pixels); });
    }
}
