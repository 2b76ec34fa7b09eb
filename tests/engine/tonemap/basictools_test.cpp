// Brightness/contrast/gamma, tilt gamma and grain.
#include "tests/engine/tonemap/tonal_support.h"

#include "engine/tonemap/RV_tonal.h"

#include <cmath>

using hdrtest::Image;
using namespace tonaltest;

// Runs the three tone kernels by name through run() on small synthetic images and compares the
// 16-bit results with values worked out in the test. A block is built from slider values, then the
// next slot is filled with a flat mask curve or a line, and only then does the kernel run. The
// grain tests also call the noise task directly, because its integer map can be compared exactly
// while the blended picture cannot. The random seed is state shared with the engine, so the test
// that changes it puts it back.
TEST(BasicTools, FullBrightnessUnderAFullMaskGivesWhite)
{
    RV_Params p = block({1.0f, 0.5f, 0.5f});
    setFlatCurve(p, 3, 1.0f);
    const Image img = hdrtest::makeTexture(20, 10, 4);
    Image out = img;
    ASSERT_EQ(run("RV_calcPixelBasicTools", img, out, p), RV_OK);
    for (uint16_t v : out.pixels)
        ASSERT_GE(v, 65534);
}

TEST(BasicTools, GammaFollowsTheTable)
{
    // Slot 2 at 0: g0 = 1.995, gamma = g0^2; contrast 1, brightness 0.
    RV_Params p = block({0.5f, 0.5f, 0.0f});
    // The three sliders take slots 0 to 2, so the mask curve goes into slot 3; held at 1 it lets
    // the full effect through, and the plain power formula below applies.
    setFlatCurve(p, 3, 1.0f);
    const Image img = hdrtest::makeGradient(512, 2);
    Image out = img;
    ASSERT_EQ(run("RV_calcPixelBasicTools", img, out, p), RV_OK);
    const float gamma = 1.995f * 1.995f;
    for (int x = 0; x < 512; x += 37)
    {
        const float c = (float)img.at(x, 1, 0) / 65535.0f;
        EXPECT_NEAR(out.at(x, 1, 0), std::pow(c, gamma) * 65535.0f, 3.0f) << x;
    }
}

TEST(TiltGamma, TheChangeGrowsWithTheDistanceFromTheLine)
{
    // The catalogue's line along the bottom edge; "Helligkeit" 0: gamma 1.9^3.
    RV_Params p = block({0.0f, 0.5f});
    const float line[4] = {0.1f, 1.0f, 0.9f, 1.0f};
    // The two end points are packed into one slot as x, y, x, y in fractions of the image size:
    // (0.1, 1.0) to (0.9, 1.0).
    std::memcpy(p.p[2], line, sizeof line);
    const Image img = hdrtest::makeConstant(30, 100, 40000, 30000, 20000);
    Image out = img;
    ASSERT_EQ(run("RV_calcPixelTiltGamma", img, out, p), RV_OK);
    const float gamma = 1.9f * 1.9f * 1.9f;
    // Top row: distance 1, the full gamma.
    EXPECT_NEAR(out.at(15, 0, 0), std::pow(40000.0f / 65535.0f, gamma) * 65535.0f, 2.0f);
    // Bottom row: distance 1/100, q = 1e-4 (softness exponent 1).
    const float c = 40000.0f / 65535.0f;
    // The blend moves 40000 by about 1e-4 * (2217 - 40000) = -3.8, so the tolerance of 1 still
    // tells it from an untouched pixel.
    EXPECT_NEAR(out.at(15, 99, 0), (1e-4f * std::pow(c, gamma) + (1.0f - 1e-4f) * c) * 65535.0f, 1.0f);
    // Monotone in between.
    for (int y = 1; y < 100; ++y)
        EXPECT_GE(out.at(15, y, 1), out.at(15, y - 1, 1));
}

TEST(TiltGamma, EqualLinePointsActRadially)
{
    RV_Params p = block({0.0f, 0.5f});
    const float point[4] = {0.5f, 0.5f, 0.5f, 0.5f};
    std::memcpy(p.p[2], point, sizeof point);
    const Image img = hdrtest::makeConstant(40, 40, 30000, 30000, 30000);
    Image out = img;
    ASSERT_EQ(run("RV_calcPixelTiltGamma", img, out, p), RV_OK);
    // In a 40 pixel square the point 0.5, 0.5 falls on pixel (20, 20): distance 0, no change. The
    // next three pixels all lie 10 away and must agree exactly.
    EXPECT_NEAR(out.at(20, 20, 0), 30000, 1);
    EXPECT_EQ(out.at(10, 20, 0), out.at(20, 10, 0));
    EXPECT_EQ(out.at(10, 20, 0), out.at(30, 20, 0));
    EXPECT_LT(out.at(0, 0, 0), out.at(10, 20, 0));
}

TEST(AddGrain, NoiseValuesForSeedZero)
{
    // The position hash, checked against values worked out by hand.
    std::vector<int16_t> map(100 * 43);
    RV_BasicToolsValues values;
    values.sizex = 100;
    values.sizey = 43;
    values.amplitude = 16384;
    values.seed = 0;
    values.noise = map.data();
    TaskFuncParams record{};
    record.values = &values;
    record.ystart = 0;
    record.yend = 43;
    RV_TaskPre2_calcPixelAddGrain(record);
    // Captures the map by reference, so the same helper reads the new noise after each later run
    // of the task.
    auto at = [&](int x, int y) { return map[(size_t)y * 100 + x]; };
    EXPECT_EQ(at(0, 0), -3638);
    EXPECT_EQ(at(1, 0), 1823);
    EXPECT_EQ(at(2, 0), 7576);
    EXPECT_EQ(at(0, 1), 189);
    EXPECT_EQ(at(5, 3), -15331);
    EXPECT_EQ(at(99, 42), 321);

    // Amplitude 1: only -1 and 0. Another seed gives another pattern.
    values.amplitude = 1;
    RV_TaskPre2_calcPixelAddGrain(record);
    // The signs match the first pattern: -3638 and -15331 become -1, while 1823 becomes 0.
    EXPECT_EQ(at(0, 0), -1);
    EXPECT_EQ(at(1, 0), 0);
    EXPECT_EQ(at(5, 3), -1);
    for (int16_t v : map)
        ASSERT_TRUE(v == -1 || v == 0);
    values.amplitude = 16384;
    values.seed = 12345;
    RV_TaskPre2_calcPixelAddGrain(record);
    EXPECT_EQ(at(0, 0), -9046);
    EXPECT_EQ(at(1, 0), -3585);
}

TEST(AddGrain, SameGrainForEveryThreadCountAndSplit)
{
    // Tall enough for several groups of stripes at every thread count.
    const Image img = hdrtest::makeTexture(130, 1100, 8);
    // The seed is engine-wide; it is saved here and restored at the end so that other tests do not
    // depend on this one having run.
    const uint32_t seed = RV_UI_GetRandomSeed();
    RV_UI_SetRandomSeed(0);
    hdrtest::expectSameForThreadCounts([&] {
        RV_Params p = block({0.7f, 0.2f});
        setFlatCurve(p, 2, 1.0f);
        Image out = img;
        // Source and destination are the same image, so a fresh copy is needed per run or the
        // grain would add up. EXPECT is used because ASSERT cannot return from a lambda that
        // yields a value.
        EXPECT_EQ(run("RV_calcPixelAddGrain", out, out, p), RV_OK);
        return hdrtest::asBytes(out.pixels);
    }, {1, 2, 3, 8, 13});
    RV_UI_SetRandomSeed(seed);
}

TEST(AddGrain, ZeroGrainStillAddsTheSmallestNoise)
{
    // Amplitude 1: noise -1 and 0; the box blur's 16-bit mean turns any
    // negative window sum into -128 (an arithmetic shift by 8, then scaled).
    RV_Params p = block({0.0f, 0.0f});
    setFlatCurve(p, 2, 1.0f);
    const Image img = hdrtest::makeTexture(64, 48, 1);
    Image out = img;
    ASSERT_EQ(run("RV_calcPixelAddGrain", img, out, p), RV_OK);
    int lowered = 0;
    for (size_t i = 0; i < img.pixels.size(); ++i)
    {
        // The difference is signed: a dark value wrapping below 0 would show up as a large
        // positive d and fail the check.
        const int d = (int)out.pixels[i] - (int)img.pixels[i];
        ASSERT_TRUE(d == 0 || (d < 0 && d >= -128)) << i;
        lowered += d < 0;
    }
    EXPECT_GT(lowered, 0);
}

TEST(AddGrain, GrainIsGrey)
{
    RV_Params p = block({0.5f, 0.1f});
    setFlatCurve(p, 2, 1.0f);
    const Image img = hdrtest::makeConstant(64, 48, 30000, 30000, 30000);
    Image out = img;
    ASSERT_EQ(run("RV_calcPixelAddGrain", img, out, p), RV_OK);
    int changed = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
        {
            EXPECT_EQ(out.at(x, y, 0), out.at(x, y, 1));
            EXPECT_EQ(out.at(x, y, 0), out.at(x, y, 2));
            changed += out.at(x, y, 0) != 30000;
        }
    // Equal channels alone would also hold for an untouched image, so more than half of the 3072
    // pixels must have changed.
    EXPECT_GT(changed, 64 * 48 / 2);
}
