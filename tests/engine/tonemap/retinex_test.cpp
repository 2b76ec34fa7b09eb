// Multiscale retinex.
#include "tests/engine/tonemap/tonal_support.h"

#include "engine/tonemap/RV_retinex.h"

#include <cmath>
#include <string>

using hdrtest::Image;
using namespace tonaltest;

namespace
{
// "Qualität", "Intensität", "Lichtkompression" and a flat mask curve.
RV_Params retinexBlock(float quality, float intensity, float compression, float mask = 1.0f)
{
    // Slots 0 to 2 carry the sliders and slot 5 the mask curve. A mask of 1 lets the full effect
    // through, and 0 gives back the source.
    RV_Params p = block({quality, intensity, compression});
    setFlatCurve(p, 5, mask);
    return p;
}

const char* const kKernels[] = {"RV_calcPixelRetinex", "RV_calcPixelLumRetinex"};
}  // namespace

TEST(Retinex, ScalesFollowTheImageSize)
{
    struct Case
    {
        int width, height;
        float quality;
        std::vector<float> sigmas;
    };
    // The expected values follow sigma = 2 + lmax / 2 * (k / S)^2 for k = 1 to S, with S = 1, 3
    // and 5 at quality 0, 0.5 and 1. For lmax 250 and S = 5, k = 2 gives 2 + 125 * 4 / 25 = 22.
    // The last sigma is 2 + lmax / 2 whatever S is.
    const Case cases[] = {
        {400, 300, 0.5f, {3.1111f, 6.4444f, 12.0f}},       // lmax 20, S = 3
        {6000, 2, 0.0f, {127.0f}},                         // lmax 250 (clamped), one scale
        {6000, 2, 1.0f, {7.0f, 22.0f, 47.0f, 82.0f, 127.0f}},
        {24, 16, 1.0f, {2.4f, 3.6f, 5.6f, 8.4f, 12.0f}},   // a thumbnail: lmax stays 20
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " " << c.quality);
        const Image img = hdrtest::makeTexture(c.width, c.height, 5);
        Image out = img;
        RV_Params p = retinexBlock(c.quality, 0.5f, 0.5f);
        ASSERT_EQ(run("RV_calcPixelRetinex", img, out, p), RV_OK);
        // RetinexScales is filled by the kernel run above, so it has to be read before another run
        // replaces it. Entries past the expected count are not compared.
        for (size_t k = 0; k < c.sigmas.size(); ++k)
            EXPECT_NEAR(RetinexScales[k], c.sigmas[k], 1e-3f) << k;
    }
}

TEST(Retinex, RecursiveGaussianKeepsLevelAndSpreadsLikeSigma)
{
    for (float sigma : {2.04f, 3.11f, 12.0f, 40.0f})
    {
        SCOPED_TRACE(sigma);
        RV_RXCoefs c;
        RV_RX_compute_coefs3(&c, sigma);
        // An odd length puts the impulse at index 400 with 400 samples on both sides, ten sigmas
        // even at sigma 40, so next to nothing of the spread is cut off at the ends.
        const int n = 801;
        std::vector<float> u(n + 3), v(n + 3), out(n);
        // A constant line stays constant (the recursion's gain drifts by a
        // few tenths of a percent at large sigmas).
        std::vector<float> flat(n, 7.5f);
        RV_RX_gausssmooth_hor(flat.data(), out.data(), u.data(), v.data(), n, &c);
        for (int i = 0; i < n; i += 50)
            EXPECT_NEAR(out[i], 7.5f, 0.005f * 7.5f) << i;
        // An impulse spreads with a standard deviation near sigma.
        std::vector<float> impulse(n, 0.0f);
        impulse[n / 2] = 1.0f;
        RV_RX_gausssmooth_hor(impulse.data(), out.data(), u.data(), v.data(), n, &c);
        // Doubles, because the squared distances reach 160000 and float sums over 801 terms would
        // lose the small tails.
        double sum = 0, var = 0;
        for (int i = 0; i < n; ++i)
        {
            sum += out[i];
            var += out[i] * (double)(i - n / 2) * (i - n / 2);
        }
        EXPECT_NEAR(sum, 1.0, 0.005);
        // Dividing by the sum keeps a small gain error out of the spread. At sigma 40 the measured
        // value may lie between 34 and 46.
        EXPECT_NEAR(std::sqrt(var / sum), sigma, 0.15 * sigma);
        // Samples 395 and 405 must nearly agree: a recursive filter run in one direction alone
        // would lean to one side.
        EXPECT_NEAR(out[n / 2 - 5], out[n / 2 + 5], 0.05f * out[n / 2]);
        // The strided form filters a column the same way.
        std::vector<float> column(n * 3, 0.0f), columnOut(n * 3, -1.0f);
        for (int i = 0; i < n; ++i)
            column[(size_t)i * 3 + 1] = impulse[i];
        RV_RX_gausssmooth(column.data() + 1, columnOut.data() + 1, u.data(), v.data(), n, 3, &c);
        for (int i = 0; i < n; i += 37)
            ASSERT_EQ(columnOut[(size_t)i * 3 + 1], out[i]) << i;
        EXPECT_EQ(columnOut[0], -1.0f);
    }
}

TEST(Retinex, ConstantImageFollowsTheStretch)
{
    // A constant channel V has a constant surround V / 256 + 1 at every scale:
    // acc = ln(128 / 3) * (ln(V + 1) - ln(V / 256 + 1)), stretched from
    // lo = 20 - 3c over a range of 6c.
    for (float compression : {0.0f, 1.0f})
    {
        // Compression 0 gives c = 0.5, lo = 18.5 and a range of 3; compression 1 gives c = 2.5, lo
        // = 12.5 and a range of 15. The wider range flattens the contrast.
        const float c = 2.0f * compression + 0.5f;
        const float lo = 20.0f - 3.0f * c, range = 6.0f * c;
        const Image img = hdrtest::makeConstant(40, 30, 30000, 26000, 34000);
        for (const char* kernel : kKernels)
        {
            SCOPED_TRACE(testing::Message() << kernel << " " << compression);
            Image out = img;
            RV_Params p = retinexBlock(0.5f, 1.0f, compression);
            ASSERT_EQ(run(kernel, img, out, p), RV_OK);
            if (std::string(kernel) == "RV_calcPixelLumRetinex")
                continue;  // one luminance surround for all three channels
            for (int ch = 0; ch < 3; ++ch)
            {
                const float V = (float)img.at(0, 0, ch);
                // The 3 comes from adding 1 to each of the three channels, which keeps the
                // logarithm finite for black.
                const float l = std::log(30000.0f + 26000.0f + 34000.0f + 3.0f);
                // For V = 30000 this is about 3.753 * 5.537 = 20.78. At compression 1 the stretch
                // then gives (20.78 - 12.5) / 15 * 65535, about 36180.
                const float acc = (std::log(128.0f * (V + 1.0f)) - l) * (std::log(V + 1.0f) - std::log(V / 256.0f + 1.0f));
                const float x = std::min(65535.0f, std::max(0.0f, (acc - lo) * 65535.0f / range));
                EXPECT_NEAR(out.at(20, 15, ch), x, 3.0f) << ch;
            }
        }
    }
    // Black pixels: l = ln 3, and the surround term is 0.
    const Image black = hdrtest::makeConstant(30, 30, 0, 0, 0);
    Image out = hdrtest::makeConstant(30, 30, 9, 9, 9);
    // Compression 0.5 puts lo at 15.5. The accumulated value of black is 0, far below it, so the
    // stretch clamps to 0 and the image stays black.
    RV_Params p = retinexBlock(0.5f, 1.0f, 0.5f);
    ASSERT_EQ(run("RV_calcPixelRetinex", black, out, p), RV_OK);
    EXPECT_TRUE(out.pixels == black.pixels);
}

TEST(Retinex, IntensityZeroOrZeroMaskReturnsTheSource)
{
    const Image img = hdrtest::makeTexture(50, 40, 3);
    for (const char* kernel : kKernels)
    {
        SCOPED_TRACE(kernel);
        // Either setting alone must cancel the effect: intensity 0 under a full mask, then full
        // intensity under a zero mask. The prefilled destination shows that the source is really
        // written there.
        for (RV_Params p : {retinexBlock(0.5f, 0.0f, 0.5f, 1.0f), retinexBlock(0.5f, 1.0f, 0.5f, 0.0f)})
        {
            Image out = hdrtest::makeConstant(50, 40, 1, 2, 3);
            ASSERT_EQ(run(kernel, img, out, p), RV_OK);
            EXPECT_TRUE(out.pixels == img.pixels);
        }
    }
}

TEST(Retinex, LuminanceSurroundOfAGreyImageIsTheChannelSurround)
{
    // The weights add up to 1 and are exact in binary, so the weighted luminance of a grey pixel
    // is its channel value and both kernels start from the same plane.
    hdrtest::LuminanceWeights weights(0.25f, 0.5f, 0.25f);
    Image img = hdrtest::makeTexture(48, 36, 7);
    for (size_t j = 0; j < img.pixels.size(); j += 3)
        img.pixels[j + 1] = img.pixels[j + 2] = img.pixels[j];
    RV_Params p = retinexBlock(0.75f, 0.8f, 0.3f);
    Image colour = img, luminance = img;
    ASSERT_EQ(run("RV_calcPixelRetinex", img, colour, p), RV_OK);
    ASSERT_EQ(run("RV_calcPixelLumRetinex", img, luminance, p), RV_OK);
    EXPECT_LE(maxDifference(colour, luminance), 4);
    // Guards the comparison above: two kernels that left the image alone would agree as well.
    EXPECT_GT(maxDifference(colour, img), 100);
}

TEST(Retinex, SameForEveryThreadCountAndInPlace)
{
    const Image img = hdrtest::makeTexture(71, 45, 13);
    for (int adaptive : {0, 0x1221})
    {
        AdaptiveMode mode(adaptive);
        for (const char* kernel : kKernels)
        {
            SCOPED_TRACE(std::string(kernel) + (adaptive ? " adaptive" : ""));
            // The lambda makes its own block and destination, so the runs for different thread
            // counts share nothing but the source image.
            hdrtest::expectSameForThreadCounts([&] {
                RV_Params p = retinexBlock(0.5f, 0.7f, 0.4f);
                Image out = hdrtest::makeConstant(71, 45, 1, 2, 3);
                EXPECT_EQ(run(kernel, img, out, p), RV_OK);
                return hdrtest::asBytes(out.pixels);
            });
            RV_Params p = retinexBlock(0.5f, 0.7f, 0.4f);
            Image separate = hdrtest::makeConstant(71, 45, 1, 2, 3);
            ASSERT_EQ(run(kernel, img, separate, p), RV_OK);
            Image inPlace = img;
            // Source and destination are the same buffer here. The blurred surround depends on
            // neighbouring pixels, so writing results before those have been read would make this
            // image differ from the separate one.
            ASSERT_EQ(run(kernel, inPlace, inPlace, p), RV_OK);
            EXPECT_TRUE(inPlace.pixels == separate.pixels);
        }
    }
}

TEST(Retinex, MissingBuffersReturnMinusOneAndLeaveTheDestination)
{
    // Every allocation in turn fails, the multiscale step's planes included
    // (which the blend must then not read).
    const Image img = hdrtest::makeTexture(40, 30, 3);
    for (int adaptive : {0, 0x1221})
    {
        AdaptiveMode mode(adaptive);
        for (const char* kernel : kKernels)
        {
            SCOPED_TRACE(std::string(kernel) + (adaptive ? " adaptive" : ""));
            int failures = 0;
            // The first pass fails the first allocation, the next pass the second, and so on.
            // Passes that allow enough allocations return RV_OK and are not counted.
            for (int successes = 0; successes < 8; ++successes)
            {
                // Runs before each pass so that buffers from an earlier one do not change which
                // request is the failing one.
                RV_ClearBuffer();
                Image out = hdrtest::makeConstant(40, 30, 11, 22, 33);
                const Image before = out;
                RV_Params p = retinexBlock(0.5f, 1.0f, 0.5f);
                int result;
                {
                    hdrtest::FailAllocations fail(successes);
                    result = run(kernel, img, out, p);
                }
                if (result == RV_OK)
                    continue;
                ++failures;
                EXPECT_EQ(result, RV_ERR_NOMEM) << "after " << successes << " allocations";
                // The destination must hold its fill value after a failure at whatever stage, so
                // writing to it has to wait until the needed buffers exist.
                EXPECT_TRUE(out.pixels == before.pixels) << "after " << successes << " allocations";
            }
            // The retinex image (and colour map), the accumulator, two planes
            // and the line buffers.
            EXPECT_GE(failures, 5);
        }
    }
}
