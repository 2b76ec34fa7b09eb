// The relief and material structures and the dust overlay: their documented
// results at neutral and extreme settings (the contract, the slot rule and
// the texture checks are in effects_test.cpp with the other overlays).
#include "tests/support/effecttextures.h"
#include "tests/support/operators.h"

#include "engine/core/RV_random.h"

#include <algorithm>
#include <vector>

using hdrtest::Image;
using hdrtest::ScopedTexture;

namespace
{
uint16_t bumpy(int x, int y, int c)
{
    return (uint16_t)((x * 7919 + y * 104729 + c * 31337) % 65536);
}

Image run(const RV_OpDescriptor& d, const Image& src, std::initializer_list<std::pair<int, float>> values)
{
    return hdrtest::operatorResult(d.kernel, src, hdrtest::operatorBlock(d, values));
}

// Pixels darker than the grey the dust tests start from.
int darkened(const Image& img, uint16_t grey)
{
    int n = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            n += img.at(x, y, 1) < grey;
    return n;
}

// A 512 x 512 dust sheet: background everywhere, a black 8 x 8 dot in the
// middle of the sprites listed.
ScopedTexture::Fill dustSheet(std::vector<int> sprites)
{
    return [sprites](int x, int y, int) -> uint16_t {
        const int s = (y / 128) * 4 + x / 128;
        const bool listed = std::find(sprites.begin(), sprites.end(), s) != sprites.end();
        const int u = x % 128, v = y % 128;
        return listed && u >= 60 && u < 68 && v >= 60 && v < 68 ? 0 : 65535;
    };
}
}  // namespace

TEST(StructureRelief, NoEmbossingLeavesTheImage)
{
    const Image src = hdrtest::makeTexture(48, 40, 2);
    const ScopedTexture wave(400, 64, 64, 3, bumpy), metal(25, 32, 32, 3, bumpy), paper(18, 32, 32, 3, bumpy);
    // "Prägung" is slot 1 of the wave and slot 2 of metal and paper.
    const std::pair<const RV_OpDescriptor*, int> runs[] = {
        {&RV_StructureWaveDescriptor, 1}, {&RV_StructureMetalDescriptor, 2}, {&RV_StructurePaperDescriptor, 2}};
    for (const auto& r : runs)
    {
        const Image out = run(*r.first, src, {{r.second, 0.0f}});
        EXPECT_TRUE(hdrtest::sameUpToFloatRoundTrip(src.data(), out.data(), src.pixels.size())) << r.first->kernel;
    }
}

TEST(StructureRelief, PuzzleWithoutEmbossingBrightensByOnePointTwoAndClips)
{
    const ScopedTexture puzzle(33, 40, 30, 3, bumpy);
    const Image src = hdrtest::pixelRow({{10000, 30000, 60000}, {0, 54612, 54613}});
    const Image out = run(RV_StructurePuzzleDescriptor, src, {{2, 0.0f}});
    const uint16_t expected[] = {11999, 35999, 65535, 0, 65534, 65535};
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(out.pixels[i], expected[i], 1) << i;
}

TEST(StructureRelief, StoneTurnsItsTextureWithWrapAroundSoNoBlackComesIn)
{
    // A uniform texture stays uniform under any turn when it wraps: the
    // result cannot depend on the angle.
    const ScopedTexture stone(200, 24, 16, 3, [](int, int, int) -> uint16_t { return 40000; });
    const Image src = hdrtest::makeTexture(40, 30, 4);
    const Image straight = run(RV_StructureStoneDescriptor, src, {{4, 0.0f}});
    for (float angle : {0.13f, 0.5f, 0.77f})
        EXPECT_EQ(run(RV_StructureStoneDescriptor, src, {{4, angle}}).pixels, straight.pixels) << angle;
    EXPECT_NE(straight.pixels, src.pixels);
}

TEST(StructureDust, IntensityZeroIsExactAndTheLayoutRepeats)
{
    const ScopedTexture sheet(61, 512, 512, 6, dustSheet({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
    const Image src = hdrtest::makeTexture(96, 64, 6);
    EXPECT_EQ(run(RV_StructureDustDescriptor, src, {{3, 0.5f}}).pixels, src.pixels);

    const Image first = run(RV_StructureDustDescriptor, src, {{2, 1.0f}});
    RV_UI_SetRandomSeed(4711);
    EXPECT_EQ(run(RV_StructureDustDescriptor, src, {{2, 1.0f}}).pixels, first.pixels);
    EXPECT_NE(run(RV_StructureDustDescriptor, src, {{2, 1.0f}, {4, 0.3f}}).pixels, first.pixels);
    EXPECT_NE(first.pixels, src.pixels);
}

TEST(StructureDust, DefaultDensityDrawsFiftyOneParticlesAndTheSeventeenthReusesSpriteZero)
{
    // 640 x 640 grey, "Größe" 0.25: sprites of 32 pixels with a 2 x 2 dot.
    const uint16_t grey = 40000;
    const Image src = hdrtest::makeConstant(640, 640, grey, grey, grey);
    {
        const ScopedTexture sheet(61, 512, 512, 6, dustSheet({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
        const int one = darkened(run(RV_StructureDustDescriptor, src, {{1, 0.0f}}), grey);
        ASSERT_GT(one, 0);
        EXPECT_EQ(darkened(run(RV_StructureDustDescriptor, src, {}), grey), 51 * one);
    }
    {
        // Only sprite 0 has dust: 16 particles show one dot, 17 show two.
        const ScopedTexture sheet(61, 512, 512, 6, dustSheet({0}));
        const int sixteen = darkened(run(RV_StructureDustDescriptor, src, {{1, 15.5f / 127.0f}}), grey);
        ASSERT_GT(sixteen, 0);
        EXPECT_EQ(darkened(run(RV_StructureDustDescriptor, src, {{1, 16.5f / 127.0f}}), grey), 2 * sixteen);
    }
}
