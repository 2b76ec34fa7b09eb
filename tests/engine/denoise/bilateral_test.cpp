// The loop-stepped bilateral family: area denoisers, detail recovery, sky
// and colour smoothing, bilateral smoothing.
#include "tests/support/operators.h"

#include "engine/RV_engine.h"
#include "engine/denoise/RV_bilateral.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

using hdrtest::Image;

namespace
{
struct Operator
{
    const char* kernel;
    const RV_OpDescriptor* descriptor;
};

const Operator kOperators[] = {
    {"RV_calcPixelDeNoiseBanding", &RV_DeNoiseBandingDescriptor},
    {"RV_calcPixelColorClouds", &RV_ColorCloudsDescriptor},
    {"RV_calcPixelDeNoiseColor", &RV_DeNoiseColorDescriptor},
    {"RV_calcPixelDeNoiseFlatten", &RV_DeNoiseFlattenDescriptor},
    {"RV_calcPixelDeNoiseRecover", &RV_DeNoiseRecoverDescriptor},
    {"RV_calcPixelSkySmooth", &RV_SkySmoothDescriptor},
    {"RV_calcPixelImageSmooth", &RV_ImageSmoothDescriptor},
    {"RV_calcPixelChannelSmooth", &RV_ChannelSmoothDescriptor},
    {"RV_calcPixelColorSmooth", &RV_ColorSmoothDescriptor},
};

// Defaults with a small radius (the tests run on small images).
RV_Params blockOf(const Operator& op, float radius = 0.06f)
{
    RV_Params p = hdrtest::operatorBlock(*op.descriptor, {{0, radius}});
    if (op.descriptor == &RV_ColorSmoothDescriptor)
        p.p[2][2] = 0.9f, p.p[2][3] = 0.8f, p.p[2][4] = 0.7f;  // a warm grey, close to the texture's hue
    return p;
}

Image runOn(const Operator& op, const Image& src, RV_Params p)
{
    Image dst = src;  // DeNoiseRecover reads the processed image from the destination
    EXPECT_EQ(hdrtest::runOperator(op.kernel, src, dst, p), RV_OK) << op.kernel;
    return dst;
}

// Largest channel difference: flat results may lose one step to float rounding.
int maxDifference(const Image& a, const Image& b)
{
    int d = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i)
        d = std::max(d, std::abs((int)a.pixels[i] - (int)b.pixels[i]));
    return d;
}

// Flatten scales by the plane's mean luminance over the centre's float
// luminance: the plane's truncated 14-bit weights make that ratio a little
// below 1 (a few steps on bright pixels); the others lose at most one step.
int tolerance(const Operator& op)
{
    return op.descriptor == &RV_DeNoiseFlattenDescriptor ? 8 : 1;
}

Image noisy(int w, int h, uint32_t seed)
{
    Image img = hdrtest::makeTexture(w, h, seed);
    uint32_t state = seed * 2654435761u + 1;
    for (uint16_t& v : img.pixels)
    {
        state = state * 1664525u + 1013904223u;
        const int n = (int)(state >> 20) % 3001 - 1500;
        v = (uint16_t)std::clamp((int)v + n, 0, 65535);
    }
    return img;
}
}  // namespace

TEST(Bilateral, RadiusGoldensAndKernelWeights)
{
    // ukm 0.5, loop step 1, multiplier 11.375 (the kernel manager after start-up).
    RV_Params p = hdrtest::makeKernelParams({1.0f});
    hdrtest::prepareKernelParams("RV_calcPixelDeNoiseBanding", 64, 64, p, 0.5f);
    p.loopstep = 1;
    ASSERT_EQ(p.cpu_loopstep_mulitplier, 11.375f);
    struct Case
    {
        int radius, step;  // step 0: the loop-step rule
        int ks, loopstep;
    };
    const Case cases[] = {
        {RV_OpRadius(500.0f, 1.0f, &p), 0, 230, 23},  // Banding: 250, step 23
        {RV_OpRadius(50.0f, 1.0f, &p), 0, 24, 3},     // Flatten: 25, step 3
        {(int)(50.0f * 1.0f / 3.0f * 1.0f * 0.5f), 4, 8, 4},  // DeNoiseColor
        {0, 0, 1, 1},                                 // a radius of 0 becomes 1
    };
    for (const Case& c : cases)
    {
        RV_OpValues v;
        RV_BilateralRadius(v, c.radius, c.step, &p);
        EXPECT_EQ(v.radius, c.ks) << c.radius;
        EXPECT_EQ(v.loopstep, c.loopstep) << c.radius;
    }
    // At r = 1 (slot 0 = 0): f = 32767.5, weights e^-0.5 and e^-1.
    const Image src = hdrtest::makeTexture(8, 8, 1);
    Image dst = src;
    ASSERT_EQ(hdrtest::runOperator("RV_calcPixelDeNoiseBanding", src, dst, blockOf(kOperators[0], 0.0f)), RV_OK);
    EXPECT_NEAR(localexp[500][501], 0.606535f, 1e-5f);
    EXPECT_NEAR(localexp[501][501], 0.367879f, 1e-5f);
}

TEST(Bilateral, SameBytesForOneThreeAndEightThreadsInPlaceAndPanorama)
{
    const Image src = noisy(64, 65, 3);
    for (const Operator& op : kOperators)
    {
        SCOPED_TRACE(op.kernel);
        hdrtest::expectSameForThreadCounts([&] { return hdrtest::asBytes(runOn(op, src, blockOf(op)).pixels); });
        const Image separate = runOn(op, src, blockOf(op));
        EXPECT_NE(separate.pixels, src.pixels);
        if (op.descriptor != &RV_DeNoiseRecoverDescriptor)  // its source is the unprocessed image
        {
            Image inPlace = src;
            ASSERT_EQ(hdrtest::runOperator(op.kernel, inPlace, inPlace, blockOf(op)), RV_OK);
            EXPECT_EQ(inPlace.pixels, separate.pixels);
        }
        // The windows lie on the picture's shared sample grid: rolled by a
        // whole number of grid steps (12 for steps of 1, 2, 3 and 4).
        hdrtest::PanoramaMode panorama(1);
        const Image wide = noisy(40, 9, 5);
        EXPECT_EQ(rolled(runOn(op, wide, blockOf(op, 0.03f)), 12).pixels,
                  runOn(op, rolled(wide, 12), blockOf(op, 0.03f)).pixels);
    }
}

TEST(Bilateral, FailuresLeaveTheDestination)
{
    const Image src = noisy(16, 9, 5);
    for (const Operator& op : kOperators)
        for (int successes : {0, 1})
        {
            Image dst = hdrtest::makeConstant(16, 9, 1, 2, 3);
            const Image before = dst;
            RV_ClearBuffer();
            {
                hdrtest::PanoramaMode panorama(successes);  // the column table is the second allocation
                hdrtest::FailAllocations fail(successes);
                const int result = hdrtest::runOperator(op.kernel, src, dst, blockOf(op));
                if (result == RV_OK)
                    continue;  // nothing more to fail
                EXPECT_EQ(result, RV_ERR_NOMEM) << op.kernel;
            }
            EXPECT_EQ(dst.pixels, before.pixels) << op.kernel;
        }
}

TEST(Bilateral, QuietAndBusyNeighbourhoods)
{
    // A white dot on black: the (weighted) mean difference lies far above
    // 65535 / 32 (Banding) and 65535 / 16 (Flatten), t = 1, the dot stays.
    Image dot = hdrtest::makeImage(13, 13);
    for (int c = 0; c < 3; ++c)
        dot.at(6, 6, c) = 65535;
    for (const Operator& op : {kOperators[0], kOperators[3]})
        EXPECT_EQ(runOn(op, dot, blockOf(op, 0.1f)).at(6, 6), 65535) << op.kernel;
    // A flat image: t = 0, the pixel becomes the neighbourhood mean, which is itself.
    const Image flat = hdrtest::makeConstant(12, 10, 20000, 30000, 40000);
    for (const Operator& op : kOperators)
        EXPECT_LE(maxDifference(flat, runOn(op, flat, blockOf(op, 0.1f))), tolerance(op)) << op.kernel;
    // A black centre stays black where the operator rescales to its luminance.
    Image dark = hdrtest::makeConstant(9, 9, 30000, 20000, 10000);
    for (int c = 0; c < 3; ++c)
        dark.at(4, 4, c) = 0;
    for (const Operator& op : {kOperators[1], kOperators[2], kOperators[3]})
    {
        const Image out = runOn(op, dark, blockOf(op, 0.1f));
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(out.at(4, 4, c), 0) << op.kernel;
    }
}

TEST(Bilateral, RecoverOnItsOwnImageAndSkySmoothAsColorSmooth)
{
    const Image src = noisy(30, 20, 9);
    Image same = src;
    ASSERT_EQ(hdrtest::runOperator("RV_calcPixelDeNoiseRecover", same, same, blockOf(kOperators[4])), RV_OK);
    EXPECT_TRUE(hdrtest::sameUpToFloatRoundTrip(src.data(), same.data(), src.pixels.size()));

    // Recovery pulls a flattened image back toward the unprocessed one.
    Image flattened = hdrtest::makeConstant(30, 20, 30000, 30000, 30000);
    RV_Params p = blockOf(kOperators[4]);
    p.p[1][0] = 1.0f;
    Image restored = flattened;
    ASSERT_EQ(hdrtest::runOperator("RV_calcPixelDeNoiseRecover", src, restored, p), RV_OK);
    long before = 0, after = 0;
    for (size_t i = 0; i < src.pixels.size(); ++i)
    {
        before += std::abs((int)flattened.pixels[i] - (int)src.pixels[i]);
        after += std::abs((int)restored.pixels[i] - (int)src.pixels[i]);
    }
    EXPECT_LT(after, before);

    RV_Params sky = blockOf(kOperators[5]);
    EXPECT_EQ(runOn(kOperators[5], src, sky).pixels, runOn(kOperators[8], src, sky).pixels);
}

TEST(Bilateral, AWindowNarrowerThanTheStepStillFindsItsSamples)
{
    // One row, loop step 3 on radius 1: the window reaches the grid's row 0
    // and the grid columns beside the pixel, and the pixel itself is one of
    // its samples. A flat row stays flat; a noisy one stays within its range.
    const Image flat = hdrtest::makeConstant(7, 1, 20000, 30000, 40000);
    const Image line = noisy(7, 1, 4);
    for (const Operator& op : kOperators)
    {
        SCOPED_TRACE(op.kernel);
        RV_Params p = blockOf(op, 0.0f);
        p.loopstep = 3;
        hdrtest::KernelRunOptions options = hdrtest::managerOptions();
        Image dst = flat;
        ASSERT_EQ(hdrtest::runKernel(op.kernel, flat, dst, p, options), RV_OK);
        EXPECT_LE(maxDifference(flat, dst), tolerance(op));
        if (op.descriptor == &RV_DeNoiseRecoverDescriptor || op.descriptor == &RV_ColorCloudsDescriptor ||
            op.descriptor == &RV_DeNoiseColorDescriptor)
            continue;  // they rescale to the centre's luminance
        p = blockOf(op, 0.0f);
        p.loopstep = 3;
        dst = line;
        ASSERT_EQ(hdrtest::runKernel(op.kernel, line, dst, p, options), RV_OK);
        for (int c = 0; c < 3; ++c)
        {
            int lo = 65535, hi = 0;
            for (int x = 0; x < 7; ++x)
            {
                lo = std::min(lo, (int)line.at(x, 0, c));
                hi = std::max(hi, (int)line.at(x, 0, c));
            }
            for (int x = 0; x < 7; ++x)
            {
                EXPECT_GE(dst.at(x, 0, c) + tolerance(op), lo) << x;
                EXPECT_LE(dst.at(x, 0, c), hi + tolerance(op)) << x;
            }
        }
    }
}

TEST(Bilateral, OddSizesAndExtremeSlotsStayInBounds)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (const Operator& op : kOperators)
        for (const auto& size : {std::pair<int, int>{1, 1}, {2, 3}, {7, 1}, {1, 7}})
            for (float value : {0.0f, 1.0f, -1.0f, nan, inf, 1e30f})
                for (unsigned panorama : {0u, 1u})
                {
                    hdrtest::PanoramaMode mode(panorama);
                    const Image src = hdrtest::makeTexture(size.first, size.second, 9);
                    Image dst = src;
                    RV_Params p = blockOf(op);
                    for (int k = 0; k < 3; ++k)
                        p.p[k][0] = p.p[k][1] = p.p[k][2] = value;
                    ASSERT_EQ(hdrtest::runOperator(op.kernel, src, dst, p), RV_OK) << op.kernel;
                }
}
