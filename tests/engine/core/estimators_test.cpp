#include "engine/RV_engine.h"
#include "tests/support/harness.h"

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace
{
using hdrtest::Image;

// A grey image with Gaussian noise of `sigma` (the same in every channel).
Image greyNoise(int width, int height, uint16_t level, float sigma, uint32_t seed)
{
    Image img = hdrtest::makeImage(width, height);
    std::mt19937 random(seed);
    std::normal_distribution<float> noise(0.0f, sigma);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const float v = std::min(65535.0f, std::max(0.0f, (float)level + noise(random)));
            img.at(x, y, 0) = img.at(x, y, 1) = img.at(x, y, 2) = (uint16_t)v;
        }
    return img;
}

RV_Params reExposeRecord(float a, float b)
{
    RV_Params params{};
    RV_Slot(params, 0) = a;
    RV_Slot(params, 1) = b;
    return params;
}
}  // namespace

TEST(Estimators, ConstantImageGivesNeutralEstimates)
{
    const Image grey = hdrtest::makeConstant(64, 48, 30000, 30000, 30000);
    EXPECT_EQ(RV_UI_CalcOptimizeDeNoiseValue(64, 48, grey.data(), 2), 0.0f);
    EXPECT_EQ(RV_UI_CalcOptimizeSharpenValue(64, 48, 3, grey.data()), 0.0f);
    EXPECT_EQ(RV_UI_CalcOptimizeContrastValue(64, 48, grey.data()), 0.0f);
    // 0 up to the truncation of the grey level times 0.33333.
    EXPECT_NEAR(RV_UI_CalcOptimizeColorValue(64, 48, grey.data()), 0.0f, 1e-4f);
    EXPECT_NEAR(RV_UI_CalcOptimizeGammaValue(64, 48, grey.data()), 30000.0f / 65535.0f, 1e-4f);
}

// The noise estimate is ten times the standard deviation of grey noise on
// the 0..1 scale, at every step; the colour estimate sees colour only.
TEST(Estimators, MeasureNoiseAndColour)
{
    const Image noisy = greyNoise(300, 200, 30000, 1000.0f, 7);
    for (int step : {1, 2, 3})
        EXPECT_NEAR(RV_UI_CalcOptimizeDeNoiseValue(300, 200, noisy.data(), step), 10.0f * 1000.0f / 65535.0f,
                    0.012f)
            << "step " << step;
    EXPECT_GT(RV_UI_CalcOptimizeSharpenValue(300, 200, 3, noisy.data()), 0.0f);
    EXPECT_GT(RV_UI_CalcOptimizeContrastValue(300, 200, noisy.data()), 0.0f);

    // A constant colour: |mi - R| + ... over m, times a third.
    const Image red = hdrtest::makeConstant(30, 30, 30000, 0, 0);
    const float m = 30000.0f * 0.33333f;
    const float sample = (float)(30000 - (int)m + 2 * (int)m) / (m + 0.001f);
    EXPECT_NEAR(RV_UI_CalcOptimizeColorValue(30, 30, red.data()), 0.33333f * sample, 1e-4f);
}

// Images smaller than the window arithmetic give finite results (no division
// by zero): the noise estimates give 0, the means their samples' mean.
TEST(Estimators, NoiseAndSharpnessAreTheSameAtAnyThreadCount)
{
    // Enough windows for the responses to be found in stripes, in several
    // blocks of window rows; the single-precision sums must not move.
    const int w = 1203, h = 1101;
    const Image img = hdrtest::makeTexture(w, h, 8);
    float noise[3], sharpness[3];
    const int counts[3] = {1, 3, 8};
    for (int i = 0; i < 3; ++i)
    {
        hdrtest::ThreadCount threads(counts[i]);
        noise[i] = RV_UI_CalcOptimizeDeNoiseValue(w, h, img.data(), 2);
        sharpness[i] = RV_UI_CalcOptimizeSharpenValue(w, h, 1, img.data());
    }
    EXPECT_GT(noise[0], 0.0f);
    EXPECT_GT(sharpness[0], 0.0f);
    for (int i = 1; i < 3; ++i)
    {
        EXPECT_EQ(noise[i], noise[0]) << counts[i];
        EXPECT_EQ(sharpness[i], sharpness[0]) << counts[i];
    }
}

TEST(Estimators, TinyImagesDoNotDivideByZero)
{
    const Image grey = hdrtest::makeConstant(9, 9, 20000, 20000, 20000);
    const Image noisy = greyNoise(9, 9, 20000, 3000.0f, 1);
    struct Size
    {
        int width, height;
    };
    for (const Size s : {Size{0, 0}, Size{1, 1}, Size{2, 2}, Size{3, 1}, Size{5, 5}, Size{7, 7}, Size{1, 9},
                         Size{9, 1}})
    {
        SCOPED_TRACE(testing::Message() << s.width << " x " << s.height);
        for (int step : {1, 2, 3})
        {
            EXPECT_TRUE(std::isfinite(RV_UI_CalcOptimizeDeNoiseValue(s.width, s.height, noisy.data(), step)));
            EXPECT_TRUE(std::isfinite(RV_UI_CalcOptimizeSharpenValue(s.width, s.height, step, noisy.data())));
        }
        EXPECT_TRUE(std::isfinite(RV_UI_CalcOptimizeContrastValue(s.width, s.height, noisy.data())));
        EXPECT_TRUE(std::isfinite(RV_UI_CalcOptimizeColorValue(s.width, s.height, noisy.data())));
        EXPECT_TRUE(std::isfinite(RV_MT_CalcOptimizeDeNoiseValue(s.width, s.height, noisy.data(), 2, 7)));
        EXPECT_TRUE(std::isfinite(RV_UI_CalcDetailValue(s.width, s.height, noisy.data(), 2)));
        EXPECT_TRUE(std::isfinite(RV_UI_CalcOptimizeGammaValue(s.width, s.height, grey.data())));
    }
    // Without a whole pair of columns the mean is taken over the samples.
    EXPECT_NEAR(RV_UI_CalcOptimizeGammaValue(1, 1, grey.data()), 20000.0f / 65535.0f, 1e-4f);
    EXPECT_EQ(RV_UI_CalcOptimizeGammaValue(0, 0, grey.data()), 0.0f);
    // Two negative window counts do not make a positive divisor.
    EXPECT_EQ(RV_UI_CalcOptimizeDeNoiseValue(5, 5, noisy.data(), 2), 0.0f);
    EXPECT_EQ(RV_UI_CalcOptimizeContrastValue(3, 3, noisy.data()), 0.0f);
}

TEST(Estimators, ReExposeCurve)
{
    Image img = hdrtest::makeImage(3, 1);
    img.at(0, 0, 0) = 16384;
    img.at(1, 0, 1) = 65535;
    Image out = hdrtest::makeImage(3, 1);
    const RV_Params brighter = reExposeRecord(0.5f, 1.0f);
    ASSERT_EQ(RV_calcOptimizeReExposePicture(3, 1, img.data(), out.data(), 6, 6, &brighter), RV_OK);
    EXPECT_EQ(out.at(0, 0, 0), 37321);
    EXPECT_EQ(out.at(1, 0, 1), 65535);
    EXPECT_EQ(out.at(2, 0, 2), 0);

    // a = b: the identity up to the float round trip, in place.
    Image ramp = hdrtest::makeGradient(256, 4);
    const Image before = ramp;
    const RV_Params neutral = reExposeRecord(0.5f, 0.5f);
    ASSERT_EQ(RV_calcOptimizeReExposePicture(256, 4, ramp.data(), ramp.data(), 6, 6, &neutral), RV_OK);
    EXPECT_TRUE(hdrtest::sameUpToFloatRoundTrip(before.data(), ramp.data(), ramp.pixels.size()));

    // b below 0.5 darkens.
    const RV_Params darker = reExposeRecord(0.5f, 0.25f);
    ASSERT_EQ(RV_calcOptimizeReExposePicture(3, 1, img.data(), out.data(), 6, 6, &darker), RV_OK);
    EXPECT_LT(out.at(0, 0, 0), 16384);

    Image untouched = hdrtest::makeConstant(3, 1, 7, 7, 7);
    {
        hdrtest::FailAllocations fail(0);
        EXPECT_EQ(RV_calcOptimizeReExposePicture(3, 1, img.data(), untouched.data(), 6, 6, &brighter),
                  RV_ERR_NOMEM);
    }
    EXPECT_EQ(untouched.pixels, hdrtest::makeConstant(3, 1, 7, 7, 7).pixels);
}

// The binary search for current 0.30 and target 0.45 on grey copies whose
// re-exposed luminance is x^e: the first try is v = 1.0 (k = 64), the
// second 0.75 when that lay at or above the target, else 1.25, then the
// halving steps; the value kept is the one closest to the target.
TEST(Estimators, SingleExposeSearchSteps)
{
    hdrtest::LuminanceWeights weights(0.2125f, 0.7154f, 0.0721f);
    struct Case
    {
        uint16_t grey;
        std::vector<float> tried;
        float best;
    };
    const Case cases[] = {
        {19660, {1.0f, 0.75f, 0.875f, 0.8125f, 0.78125f, 0.765625f, 0.7734375f}, 0.7734375f},  // 0.613 first
        {6553, {1.0f, 1.25f, 1.125f, 1.0625f, 1.03125f, 1.046875f, 1.0546875f}, 1.0546875f},   // 0.393 first
    };
    for (const Case& c : cases)
    {
        const Image copy = hdrtest::makeConstant(8, 6, c.grey, c.grey, c.grey);
        std::vector<uint16_t> work(copy.pixels.size()), table(65536);
        float tried[7];
        int count = -1;
        const float best = RV_SingleExposeSearch(copy.data(), work.data(), table.data(), 8, 6, 0.30f, 0.45f, tried,
                                                 &count);
        ASSERT_EQ(count, 7);
        EXPECT_EQ(std::vector<float>(tried, tried + count), c.tried);
        EXPECT_EQ(best, c.best);
    }
    // Darkening: c above t starts at 0.5 - 64 / 128.
    const Image bright = hdrtest::makeConstant(8, 6, 39321, 39321, 39321);
    std::vector<uint16_t> work(bright.pixels.size()), table(65536);
    float tried[7];
    int count = 0;
    RV_SingleExposeSearch(bright.data(), work.data(), table.data(), 8, 6, 0.6f, 0.45f, tried, &count);
    ASSERT_GE(count, 2);
    EXPECT_EQ(tried[0], 0.0f);
    EXPECT_EQ(tried[1], 0.25f) << "the first try lay below the target";
}

TEST(Estimators, SingleExposeChangesBothImagesOnce)
{
    hdrtest::LuminanceWeights weights(0.2125f, 0.7154f, 0.0721f);
    const Image full = hdrtest::makeConstant(64, 48, 19660, 19660, 19660);
    const Image small = hdrtest::makeConstant(32, 24, 19660, 19660, 19660);
    Image image = full, preview = small;
    ASSERT_EQ(RV_UI_OptimizeSingleExpose(64, 48, 32, 24, image.data(), nullptr, preview.data(), nullptr, 0.30f,
                                         0.45f),
              RV_OK);
    // Both re-exposed once with the value the search kept.
    Image expected = full;
    const RV_Params kept = reExposeRecord(0.5f, 0.7734375f);
    RV_calcOptimizeReExposePicture(64, 48, full.data(), expected.data(), 6, 6, &kept);
    EXPECT_EQ(image.pixels, expected.pixels);
    EXPECT_EQ(preview.at(5, 5), expected.at(0, 0));

    // Current = target: nothing changes.
    image = full;
    preview = small;
    EXPECT_EQ(RV_UI_OptimizeSingleExpose(64, 48, 32, 24, image.data(), nullptr, preview.data(), nullptr, 0.45f,
                                         0.45f),
              RV_OK);
    EXPECT_EQ(image.pixels, full.pixels);
    EXPECT_EQ(preview.pixels, small.pixels);

    // Every buffer is taken before anything changes.
    for (int successes = 0; successes < 3; ++successes)
    {
        hdrtest::FailAllocations fail(successes);
        EXPECT_EQ(RV_UI_OptimizeSingleExpose(64, 48, 32, 24, image.data(), nullptr, preview.data(), nullptr,
                                             0.30f, 0.45f),
                  RV_ERR_NOMEM);
    }
    EXPECT_EQ(image.pixels, full.pixels);
    EXPECT_EQ(preview.pixels, small.pixels);
    EXPECT_EQ(RV_UI_OptimizeSingleExpose(64, 48, 0, 0, image.data(), nullptr, preview.data(), nullptr, 0.3f, 0.45f),
              RV_ERR_NOBUFFER);
}

// The flat-rectangle search: flat cells are found on the flat half only, the
// measurements follow the noise, and the display greys out the rest.
TEST(Estimators, FlatRectangleSearch)
{
    const int w = 400, h = 200;
    Image img = greyNoise(w, h, 30000, 400.0f, 3);
    const Image texture = hdrtest::makeTexture(w / 2, h, 11);
    for (int y = 0; y < h; ++y)
        for (int x = w / 2; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                img.at(x, y, c) = texture.at(x - w / 2, y, c);

    RV_UI_FindBestDeNoiseRectangles(w, h, img.data());
    ASSERT_GT(NoiseGridam, 0);
    EXPECT_EQ(NoiseGridkmin, 1);
    for (int i = 0; i < NoiseGridam; ++i)
        if (NoiseGridk[i] == 1)
        {
            EXPECT_LE(NoiseGridx2[i], 0.5f) << "a flat class-1 cell lies in the flat half";
        }

    // A rectangle of the flat half measures its noise like the whole-image estimate.
    const float sigma = 10.0f * 400.0f / 65535.0f;
    EXPECT_NEAR(RV_CalcOptimizeDeNoiseValuePattern3x3(0, w / 2, 0, h, w, h, 1, img.data()), sigma, 0.01f);
    const Image flat = greyNoise(w, h, 30000, 400.0f, 5);
    EXPECT_NEAR(RV_MT_CalcOptimizeDeNoiseValue(w, h, flat.data(), 1, 3), sigma, 0.01f);
    EXPECT_GT(VarianceSum, 0.0f);
    for (int mask : {5, 7})
        hdrtest::expectSameForThreadCounts([&] {
            const float v = RV_MT_CalcOptimizeDeNoiseValue(w, h, img.data(), 2, mask);
            std::vector<uint8_t> bytes(sizeof v);
            std::memcpy(bytes.data(), &v, sizeof v);
            return bytes;
        });

    const float quiet = RV_MT_GetOptimizeDeNoiseValue(w, h, img.data(), 1);
    const Image louder = greyNoise(w, h, 30000, 1600.0f, 3);
    RV_UI_FindBestDeNoiseRectangles(w, h, louder.data());
    const float loud = RV_MT_GetOptimizeDeNoiseValue(w, h, louder.data(), 1);
    EXPECT_GT(quiet, 0.0f);
    EXPECT_GT(loud, 2.0f * quiet);
    EXPECT_LE(loud, 1.999f);

    // Display: a rectangle's inside keeps its pixels, far outside is grey.
    RV_UI_FindBestDeNoiseRectangles(w, h, img.data());
    Image shown = img;
    ASSERT_EQ(RV_UI_ShowDeNoiseRectangles(w, h, shown.data()), RV_OK);
    int kept = 0;
    for (int i = 0; i < NoiseGridam; ++i)
    {
        const int cx = (int)((NoiseGridx1[i] + NoiseGridx2[i]) * 0.5f * w);
        const int cy = (int)((NoiseGridy1[i] + NoiseGridy2[i]) * 0.5f * h);
        kept += shown.at(cx, cy, 1) == img.at(cx, cy, 1);
    }
    EXPECT_GT(kept, 0);
    const uint16_t* p = &img.at(w - 1, h / 2);
    const int g = ((((int)p[0] + 2 * p[1] + p[2]) >> 2) - 32767) >> 2;
    EXPECT_EQ(shown.at(w - 1, h / 2, 0), g + 32767);

    // Details: 0 on a constant image, more on the texture.
    const Image grey = hdrtest::makeConstant(50, 50, 30000, 30000, 30000);
    EXPECT_EQ(RV_UI_CalcDetailValue(50, 50, grey.data(), 2), 0.0f);
    EXPECT_GT(RV_UI_CalcDetailValue(w, h, img.data(), 2), 0.0f);
}
