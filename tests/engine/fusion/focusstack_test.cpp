// Focus stacking: sharpness weight maps of one image of a focus series.
#include "engine/RV_engine.h"
#include "engine/core/RV_buffer.h"
#include "engine/fusion/RV_focusstack.h"
#include "tests/support/harness.h"

#include <cmath>
#include <string>

using hdrtest::Image;

namespace
{
const char* const kAllKernels[] = {
    "RV_calcPixelHDRfocusstacklin", "RV_calcPixelHDRfocusstacklum",        "RV_calcPixelHDRfocusstackrgb",
    "RV_calcPixelHDRfocusstackvar", "RV_calcPixelHDRfocusstackmse",        "RV_calcPixelHDRfocusstackmce",
    "RV_calcPixelHDRfocusstackpyramidmse", "RV_calcPixelHDRfocusstackpyramidmce",
};
const char* const kPyramidKernels[] = {"RV_calcPixelHDRfocusstackpyramidmse",
                                       "RV_calcPixelHDRfocusstackpyramidmce"};

// A weight map the operators have not written yet.
Image untouchedMap(int width, int height)
{
    Image map = hdrtest::makeImage(width, height, 1);
    for (size_t i = 0; i < map.pixels.size(); ++i)
        map.pixels[i] = (uint16_t)(12345 + i);
    return map;
}

Image weights(const char* kernel, const Image& src, std::initializer_list<float> sliders)
{
    Image map = untouchedMap(src.width, src.height);
    EXPECT_EQ(hdrtest::runKernel(kernel, src, map, sliders), RV_OK) << kernel;
    return map;
}

// Slot values: radius 0.1 (5 px), no halo, weight 1, no threshold.
const std::initializer_list<float> kSmallWindow = {0.1f, 0.0f, 0.5f, 0.0f};

Image mirroredHorizontally(const Image& src)
{
    Image out = hdrtest::makeImage(src.width, src.height, src.channels);
    for (int y = 0; y < src.height; ++y)
        for (int x = 0; x < src.width; ++x)
            for (int c = 0; c < src.channels; ++c)
                out.at(src.width - 1 - x, y, c) = src.at(x, y, c);
    return out;
}
}  // namespace

TEST(FocusStackThreshold, ResolutionAndRadiusScaleTheBaseThreshold)
{
    struct Case
    {
        int w, h;
        float t, e, q, expected;
    };
    const float mse12 = 0.05f / std::pow(12.0f, 0.45f);
    const Case cases[] = {
        {1000, 1000, 0.05f, 0.45f, 0.75f, 0.05f},          // one megapixel keeps the base
        {4000, 3000, 0.05f, 0.45f, 0.75f, mse12},          // 12 MP: / 12^0.45 (about 3.059)
        {4000, 3000, 0.05f, 0.45f, 0.0f, mse12 * 3.625f},  // radius value 0: x 3.625
        {4000, 3000, 0.13f, 0.0f, 0.75f, 0.13f},           // exponent 0 changes nothing
        {100, 100, 1.0f, 0.45f, 0.76f, 0.982f},            // just above 0.75: the 1.8 rule
        {100, 100, 1.0f, 0.45f, 1.0f, 0.55f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(CalcThresholdByResolution(c.w, c.h, c.t, c.e, c.q), c.expected, 1e-5f * c.expected)
            << c.w << " x " << c.h << " q " << c.q;
    EXPECT_NEAR(0.05f / CalcThresholdByResolution(4000, 3000, 0.05f, 0.45f, 0.75f), 3.059f, 0.001f);
    EXPECT_EQ(CalcFocusScaling(10.0f, 0.5f, 4000, 3000), 1.0f);
}

TEST(FocusStack, ThreeByThreeWindowOfTheLuminanceOperators)
{
    // Luminance = red exactly; centre 40000, the four edge pixels 30000, the
    // four corners 50000. Radius value 0 gives r = 1 with half-widths 1.
    hdrtest::LuminanceWeights redOnly(1.0f, 0.0f, 0.0f);
    Image img = hdrtest::makeConstant(3, 3, 0, 0, 0);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
        {
            const int edges = (x == 1) + (y == 1);
            img.at(x, y, 0) = edges == 2 ? 40000 : edges == 1 ? 30000 : 50000;
        }
    auto stored = [](double v) { return v * 65534.0 + 1.0; };

    const Image lin = weights("RV_calcPixelHDRfocusstacklin", img, {0.0f, 0.0f, 0.5f, 0.0f});
    EXPECT_EQ(lin.at(1, 1), 1);  // the centre equals the window mean: v = 0
    // The corner's window is clipped to 4 pixels: |4 x 50000 - 150000| / 4.
    EXPECT_NEAR(lin.at(0, 0), stored(50000.0 / 4 / 65535), 1.0);
    // An edge pixel's window holds 6: |6 x 30000 - 230000| / 6.
    EXPECT_NEAR(lin.at(1, 0), stored(50000.0 / 6 / 65535), 1.0);

    const Image lum = weights("RV_calcPixelHDRfocusstacklum", img, {0.0f, 0.0f, 0.5f, 0.0f});
    EXPECT_NEAR(lum.at(1, 1), stored(80000.0 / 9 / 65535), 1.0);  // v about 0.1356
    EXPECT_NEAR(lum.at(0, 0), stored(50000.0 / 4 / 65535), 1.0);  // 0 + 20000 + 20000 + 10000
}

TEST(FocusStack, EveryOperatorPicksTheSharpHalfOfAPair)
{
    // A is sharp on the left and blurred on the right, B the other way round.
    const int w = 160, h = 64;
    Image sharp = hdrtest::makeTexture(w, h, 7);
    for (int y = 0; y < h; ++y)  // fine detail on top of the texture
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                sharp.at(x, y, c) = (uint16_t)(sharp.at(x, y, c) / 2 + ((x * 7 + y * 13 + c) % 5) * 6000);
    Image blurred = sharp;
    ASSERT_EQ(RV_BlurUnsignedShort3BufferKernelSize(12, 3, w, h, sharp.data(), blurred.data(), 6, 6), RV_OK);
    Image a = sharp, b = sharp;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                (x < w / 2 ? b : a).at(x, y, c) = blurred.at(x, y, c);

    for (const char* kernel : kAllKernels)
    {
        SCOPED_TRACE(kernel);
        const Image wa = weights(kernel, a, kSmallWindow);
        const Image wb = weights(kernel, b, kSmallWindow);
        // Away from the seam (the quarter scale's window reaches 20 px).
        int aWins = 0, bWins = 0, pixels = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
            {
                if (x >= 50 && x < 110)
                    continue;
                ++pixels;
                const bool left = x < w / 2;
                (left ? aWins : bWins) += (left ? wa.at(x, y) > wb.at(x, y) : wb.at(x, y) > wa.at(x, y));
            }
        // The Lin measure is the pixel's distance from its window mean, which
        // is small at some sharp pixels too; every other measure rates the
        // whole neighbourhood, so the sharp image wins everywhere.
        const bool lin = std::string(kernel) == "RV_calcPixelHDRfocusstacklin";
        EXPECT_GE(aWins + bWins, lin ? pixels * 90 / 100 : pixels) << aWins << " + " << bWins << " of " << pixels;
        EXPECT_GE(aWins, pixels * 45 / 100);
        EXPECT_GE(bWins, pixels * 45 / 100);
    }
}

TEST(FocusStack, UniformImageWeighsOneAndStrongDetailSaturates)
{
    const Image flat = hdrtest::makeConstant(23, 17, 30000, 20000, 10000);
    // Blocks of 8 pixels keep their detail at the quarter scale too.
    Image checker = hdrtest::makeConstant(48, 40, 0, 0, 0);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 48; ++x)
            if ((x / 8 + y / 8) % 2)
                checker.at(x, y, 0) = checker.at(x, y, 1) = checker.at(x, y, 2) = 65535;
    for (const char* kernel : kAllKernels)
    {
        SCOPED_TRACE(kernel);
        for (float threshold : {0.0f, 1.0f})
        {
            const Image map = weights(kernel, flat, {0.1f, 0.0f, 0.5f, threshold});
            for (uint16_t v : map.pixels)
                ASSERT_EQ(v, 1) << "threshold " << threshold;
        }
        // Weight (2 x 5)^3 = 1000 lifts any visible detail above 1.
        const Image map = weights(kernel, checker, {0.1f, 0.0f, 5.0f, 0.0f});
        EXPECT_EQ(map.at(20, 20), 65535);
    }
}

TEST(FocusStack, IntegerMeasuresAreMirrorSymmetric)
{
    // The RGB and Varianz measures are whole numbers, so their window sums are
    // exact in any order: mirroring the image mirrors the map, wherever the
    // stripes cut and whichever pixels are summed side by side.
    const Image img = hdrtest::makeTexture(61, 23, 3);
    for (const char* kernel : {"RV_calcPixelHDRfocusstackrgb", "RV_calcPixelHDRfocusstackvar"})
    {
        SCOPED_TRACE(kernel);
        hdrtest::ThreadCount threads(3);
        const Image map = weights(kernel, img, {0.2f, 0.0f, 2.0f, 0.0f});
        const Image mirrored = weights(kernel, mirroredHorizontally(img), {0.2f, 0.0f, 2.0f, 0.0f});
        EXPECT_EQ(mirroredHorizontally(map).pixels, mirrored.pixels);
    }
}

TEST(FocusStack, SameForAnyThreadCount)
{
    const Image img = hdrtest::makeTexture(67, 45, 11);
    for (const char* kernel : kAllKernels)
    {
        SCOPED_TRACE(kernel);
        hdrtest::expectSameForThreadCounts(
            [&]() { return hdrtest::asBytes(weights(kernel, img, {0.1f, 0.0f, 1.0f, 0.1f}).pixels); });
    }
}

TEST(FocusStack, PyramidRefusesImagesTooSmallForTheQuarterScale)
{
    const int sizes[][2] = {{1, 1}, {3, 3}, {3, 40}, {40, 3}};
    for (const char* kernel : kPyramidKernels)
        for (const auto& size : sizes)
        {
            SCOPED_TRACE(testing::Message() << kernel << " " << size[0] << " x " << size[1]);
            const Image src = hdrtest::makeTexture(size[0], size[1], 5);
            Image map = untouchedMap(size[0], size[1]);
            const Image before = map;
            EXPECT_EQ(hdrtest::runKernel(kernel, src, map, kSmallWindow), RV_ERR_TOO_SMALL);
            EXPECT_EQ(map.pixels, before.pixels);
        }
    // 4 x 4 keeps one pixel at the quarter scale; the single-scale operators
    // take any size, also narrower than a 4-wide block.
    for (const char* kernel : kAllKernels)
    {
        SCOPED_TRACE(kernel);
        for (const Image& src : {hdrtest::makeTexture(4, 4, 5), hdrtest::makeTexture(3, 7, 5)})
        {
            if (src.width < 4 && std::string(kernel).find("pyramid") != std::string::npos)
                continue;
            const Image map = weights(kernel, src, kSmallWindow);
            for (uint16_t v : map.pixels)
                EXPECT_GE(v, 1);
        }
    }
}

TEST(FocusStack, FailedAllocationReturnsMinusOneAndLeavesTheMapUntouched)
{
    const Image src = hdrtest::makeTexture(40, 30, 9);
    for (const char* kernel : kAllKernels)
    {
        // Scratch buffer; for the pyramids also the work block and the accumulator.
        const bool pyramid = std::string(kernel).find("pyramid") != std::string::npos;
        for (int successes = 0; successes < (pyramid ? 3 : 1); ++successes)
        {
            SCOPED_TRACE(testing::Message() << kernel << " after " << successes);
            RV_ClearBuffer();
            Image map = untouchedMap(40, 30);
            const Image before = map;
            hdrtest::FailAllocations fail(successes);
            EXPECT_EQ(hdrtest::runKernel(kernel, src, map, kSmallWindow), RV_ERR_NOMEM);
            EXPECT_EQ(map.pixels, before.pixels);
        }
    }
}

TEST(FocusStack, RadiusBeyondTheHalfWidthTableIsClamped)
{
    // Radius value 30 asks for 1500 px; the half-width table covers 500.
    const Image src = hdrtest::makeTexture(12, 9, 2);
    for (const char* kernel : kAllKernels)
    {
        SCOPED_TRACE(kernel);
        const Image map = weights(kernel, src, {30.0f, 0.0f, 0.5f, 0.0f});
        for (uint16_t v : map.pixels)
            EXPECT_GE(v, 1);
    }
}
