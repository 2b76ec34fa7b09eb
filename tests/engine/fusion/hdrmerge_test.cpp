// The 16-bit merge and its companions: normalisation, fusion, luminance map
// and depth map.
#include "tests/engine/fusion/merge_series.h"

#include "engine/fusion/RV_mergerecorded.h"

#include <FreeImage.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <random>

using hdrtest::Image;
using hdrtest::MergeSeries;

namespace
{
// The series merge's band ends: 32 bands, or 64 bands in two rounds of 32.
std::vector<std::pair<int, int>> bands(int height, int count)
{
    std::vector<std::pair<int, int>> out;
    int start = 0;
    if (count == 1)
        return {{0, height}};
    if (count == 32)
    {
        for (int s = 1; s <= 32; ++s)
        {
            const int end = std::min((int)((float)s * (float)height * 0.03125f), height);
            out.push_back({start, end});
            start = end;
        }
        return out;
    }
    for (int r = 0; r < 2; ++r)
        for (int s = 1; s <= 32; ++s)
        {
            const int end = std::min((int)(0.5f * (float)r * (float)height + (float)s * (float)height * 0.015625f), height);
            out.push_back({start, end});
            start = end;
        }
    return out;
}

// One pixel per exposure with the given weights.
MergeSeries pixelSeries(const std::vector<uint16_t>& weights)
{
    MergeSeries s(1, 1);
    for (uint16_t w : weights)
        s.add(hdrtest::makeConstant(1, 1, 1000, 2000, 3000), w);
    return s;
}

std::vector<uint16_t> weightsAt(const MergeSeries& s, size_t i = 0)
{
    std::vector<uint16_t> out;
    for (const auto& w : s.weights)
        out.push_back(w[i]);
    return out;
}

class MergeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RV_Pre_calcPixelMWtable(0.0f);
        RV_UI_SetHDRNormalizeMode(0);
        RV_UI_SetIsHDRLuminanceBalanceNeeded(0);
    }
    void TearDown() override
    {
        RV_UI_SetHDRNormalizeMode(0);
        RV_UI_SetHDRRecordedWeightsMode(1);
    }
};
}  // namespace

TEST_F(MergeTest, WeightMovesToTheExposuresThatRecordThePixel)
{
    // Five cases side by side, each a uniform block of five columns (the
    // neighbourhood the fusion reads), read at the block's centre: a dark
    // frame with a heavy weight and a cast, a mid and a bright frame. Case 0:
    // the dark frame lies in its noise floor (3/255). Case 1: the bright
    // frame has blue at the top of the range (it keeps its brightness, not
    // its colour). Case 2: every frame records
    // the pixel well. Case 3: blue is clipped in every frame (everyone keeps
    // the weight). Case 4: no frame records the pixel well: the brightest
    // unclipped frame decides.
    constexpr int kBlock = 2 * RV_RECORDED_RADIUS + 1;
    const int w = 5 * kBlock;
    auto column = [](Image& img, int c, uint16_t r, uint16_t g, uint16_t b) {
        for (int x = c * kBlock; x < (c + 1) * kBlock; ++x)
        {
            img.at(x, 0, 0) = r;
            img.at(x, 0, 1) = g;
            img.at(x, 0, 2) = b;
        }
    };
    Image dark = hdrtest::makeImage(w, 1), mid = hdrtest::makeImage(w, 1), bright = hdrtest::makeImage(w, 1);
    column(dark, 0, 3 * 257, 1 * 257, 3 * 257);
    column(mid, 0, 40 * 257, 40 * 257, 40 * 257);
    column(bright, 0, 80 * 257, 80 * 257, 80 * 257);
    column(dark, 1, 50 * 257, 50 * 257, 50 * 257);
    column(mid, 1, 100 * 257, 100 * 257, 100 * 257);
    column(bright, 1, 200 * 257, 200 * 257, 65535);
    column(dark, 2, 30 * 257, 30 * 257, 30 * 257);
    column(mid, 2, 60 * 257, 60 * 257, 60 * 257);
    column(bright, 2, 120 * 257, 120 * 257, 120 * 257);
    column(dark, 3, 30 * 257, 30 * 257, 65535);
    column(mid, 3, 60 * 257, 60 * 257, 65535);
    column(bright, 3, 120 * 257, 120 * 257, 65535);
    column(dark, 4, 1 * 257, 1 * 257, 1 * 257);
    column(mid, 4, 2 * 257, 2 * 257, 2 * 257);
    column(bright, 4, 3 * 257, 2 * 257, 3 * 257);

    MergeSeries s(w, 1);
    s.add(dark, 40000);
    s.add(mid, 10000);
    s.add(bright, 10000);
    RV_UI_calcHDRfusion(&s.data, 0, 1);
    auto near = [&](int c, int ch, int expected) {
        EXPECT_NEAR(s.output.at(c * kBlock + kBlock / 2, 0, ch), expected, 24) << c << " " << ch;
    };
    // Each frame below the top one keeps (its level / the top level)^p of
    // its weight, the level being the largest channel.
    auto kept = [](double weight, double ratio) { return weight * std::pow(ratio, RV_RECORDED_SHARE_POWER); };
    auto mean = [](std::initializer_list<std::pair<double, double>> weightAndValue) {
        double sum = 0.0, value = 0.0;
        for (const auto& wv : weightAndValue)
        {
            sum += wv.first;
            value += wv.first * wv.second;
        }
        return (int)(257.0 * value / sum);
    };
    for (int ch = 0; ch < 3; ++ch)
    {
        // The dark frame drops out; mid keeps (40 / 80)^p.
        near(0, ch, mean({{kept(10000, 0.5), 40}, {10000, 80}}));
        near(2, ch, mean({{kept(40000, 0.25), 30}, {kept(10000, 0.5), 60}, {10000, 120}}));
        near(4, ch, bright.at(4 * kBlock, 0, ch));  // the brightest decides
    }
    // Case 1: the bright frame, blue clipped, is the top one (level 255)
    // and keeps its weight in the brightness: a merge that left it out made
    // this pixel darker than case 2, which the same frame records at 120.
    // Its colour does not count: the pixel is the grey of mid and dark at
    // the brightness of the mean.
    // The factors are taken in 1/4096 steps, which for these ratios (unlike
    // 1/2 and 1/4) moves the mean a little.
    const double clippedLuma = 0.886 * 200 + 0.114 * 255;
    const int clippedMean = mean({{kept(40000, 50.0 / 255.0), 50}, {kept(10000, 100.0 / 255.0), 100},
                                  {10000, clippedLuma}});
    for (int ch = 0; ch < 3; ++ch)
        EXPECT_NEAR(s.output.at(kBlock + kBlock / 2, 0, ch), clippedMean, 0.005 * clippedMean) << ch;
    // Case 3: clipped everywhere, so the plain mean.
    near(3, 0, (40000 * 30 + 10000 * 60 + 10000 * 120) * 257 / 60000);
    near(3, 2, 65535);

    // The 32-bit merge weighs the same way.
    RV_UI_SetIntegralHDRMultiplier(0.0f);
    RV_UI_SetHDRGammaValue(1.0f);
    hdrtest::BitmapPtr bitmap(FreeImage_AllocateT(FIT_RGBF, w, 1));
    s.data.bitmap = bitmap.get();
    RV_UI_calcHDRfusionIntegralf32toFiBitmap(&s.data, 0, 1, 4);
    const FIRGBF* p = reinterpret_cast<const FIRGBF*>(FreeImage_GetScanLine(bitmap.get(), 0));
    // After the closing normalisation only ratios are left: case 0 is the
    // mean of mid and bright (60). The 32-bit merge keeps the rule per pixel.
    EXPECT_NEAR(p[kBlock / 2].red / p[kBlock / 2].green, 1.0f, 0.01f);
    EXPECT_NEAR(p[kBlock / 2].blue / p[kBlock / 2].green, 1.0f, 0.01f);
    RV_UI_SetHDRGammaValue(2.2f);
    RV_UI_SetIntegralHDRMultiplier(1.0f);
}

TEST_F(MergeTest, ShadowColourComesFromTheFramesThatRecordIt)
{
    // Three cases, each a uniform block of five columns read at its centre.
    // Case 0: a heavily weighted dark frame whose shadow is a blue pedestal
    // (10, 10, 45 of 255) under grey mid and bright frames. Case 1: a
    // coloured pixel that every frame records well. Case 2: a deep shadow
    // that no frame records well, where the dark frame's pedestal (2, 2, 9)
    // has the largest channel but the bright frame (7, 6, 6) the most light.
    constexpr int kBlock = 2 * RV_RECORDED_RADIUS + 1;
    auto column = [](Image& img, int c, int r, int g, int b) {
        for (int x = c * kBlock; x < (c + 1) * kBlock; ++x)
        {
            img.at(x, 0, 0) = (uint16_t)(r * 257);
            img.at(x, 0, 1) = (uint16_t)(g * 257);
            img.at(x, 0, 2) = (uint16_t)(b * 257);
        }
    };
    const int w = 3 * kBlock;
    Image dark = hdrtest::makeImage(w, 1), mid = hdrtest::makeImage(w, 1), bright = hdrtest::makeImage(w, 1);
    column(dark, 0, 10, 10, 45);
    column(mid, 0, 50, 50, 50);
    column(bright, 0, 100, 100, 100);
    column(dark, 1, 70, 90, 110);
    column(mid, 1, 120, 150, 180);
    column(bright, 1, 170, 200, 230);
    column(dark, 2, 2, 2, 9);
    column(mid, 2, 4, 3, 4);
    column(bright, 2, 7, 6, 6);
    MergeSeries s(w, 1);
    s.add(dark, 40000);
    s.add(mid, 10000);
    s.add(bright, 10000);
    RV_UI_SetHDRRecordedWeightsMode(0);
    RV_UI_calcHDRfusion(&s.data, 0, 1);
    const Image plain = s.output;
    RV_UI_SetHDRRecordedWeightsMode(1);
    RV_UI_calcHDRfusion(&s.data, 0, 1);

    const Image* frames[3] = {&dark, &mid, &bright};
    const double weights[3] = {40000, 10000, 10000};
    auto at = [](const Image& img, int c, int ch) { return (double)img.at(c * kBlock + kBlock / 2, 0, ch); };
    auto luma = [&](const Image& img, int c) {
        return 0.299 * at(img, c, 0) + 0.587 * at(img, c, 1) + 0.114 * at(img, c, 2);
    };
    // The weighted mean whose weights keep (level / top level)^p, the level
    // being the largest channel, and the bright frame the top one.
    auto level = [&](const Image& img, int c) { return std::max({at(img, c, 0), at(img, c, 1), at(img, c, 2)}); };
    auto recordedMean = [&](int c, int ch) {
        double sum = 0.0, value = 0.0;
        for (int k = 0; k < 3; ++k)
        {
            const Image& f = *frames[k];
            const double share = std::pow(level(f, c) / level(bright, c), RV_RECORDED_SHARE_POWER);
            sum += weights[k] * share;
            value += weights[k] * share * at(f, c, ch);
        }
        return value / sum;
    };
    // The plain mean is blue (b/g 1.7); the merge keeps the brightness of the
    // recorded weights but takes the colour of the frames that record the
    // pixel: nearly grey.
    EXPECT_GT(at(plain, 0, 2) / at(plain, 0, 1), 1.6);
    EXPECT_NEAR(at(s.output, 0, 2) / at(s.output, 0, 1), 1.0, 0.06);
    EXPECT_NEAR(at(s.output, 0, 0) / at(s.output, 0, 1), 1.0, 0.01);
    const double brightness =
        0.299 * recordedMean(0, 0) + 0.587 * recordedMean(0, 1) + 0.114 * recordedMean(0, 2);
    EXPECT_NEAR(luma(s.output, 0), brightness, 0.005 * brightness);
    // Recorded well by every frame: the recorded weights' mean, colour and all.
    for (int ch = 0; ch < 3; ++ch)
        EXPECT_NEAR(at(s.output, 1, ch), recordedMean(1, ch), 0.005 * recordedMean(1, ch)) << ch;
    // The deep shadow has the colour of the frame with the most light, not
    // the blue of the pedestal.
    EXPECT_NEAR(at(s.output, 2, 2) / at(s.output, 2, 1), 1.0, 0.05);
    EXPECT_NEAR(at(s.output, 2, 0) / at(s.output, 2, 1), 7.0 / 6.0, 0.05);
}

TEST_F(MergeTest, NormalisationSumsTo65536AndKeepsRatios)
{
    struct Case
    {
        std::vector<uint16_t> in, out;
    };
    const Case cases[] = {
        {{1000, 3000}, {16382, 49148}},     // q = 16777216 / 4000 = 4194
        {{4096, 0, 0}, {65535, 0, 0}},      // 4096 * 4096 >> 8 = 65536, saturated
        {{0, 0}, {0, 0}},                   // no weight: q = 0
        {{65535, 65535, 65535, 65535}, {16383, 16383, 16383, 16383}},  // q = 64
        {{1, 2}, {21845, 43690}},           // q = 5592405 (5592405.33 cut)
        {{8, 8}, {32768, 32768}},           // q = 1048576 exactly
        {{65535, 65533, 3}, {32767, 32766, 1}},  // q = 128 (128.001 cut)
    };
    for (const Case& c : cases)
    {
        MergeSeries s = pixelSeries(c.in);
        RV_UI_normalizeWeightmaps(&s.data, 0, 1, 0);
        EXPECT_EQ(weightsAt(s), c.out);
    }
}

TEST_F(MergeTest, WinnerTakesAll)
{
    RV_UI_SetHDRNormalizeMode(1);
    struct Case
    {
        std::vector<uint16_t> in;
        unsigned firstSlot;
        std::vector<uint16_t> out;
    };
    const Case cases[] = {
        {{300, 300, 100}, 0, {65535, 65535, 0}},  // ties: every holder of the maximum
        {{200, 100}, 1, {65535, 0}},              // below 255 only the special (first) slot wins
        {{200, 100}, 0, {0, 0}},                  // ... and the last one does not hold the maximum
        {{100, 200}, 0, {0, 65535}},
        {{254, 255}, 1, {0, 65535}},
    };
    for (const Case& c : cases)
    {
        MergeSeries s = pixelSeries(c.in);
        RV_UI_normalizeWeightmaps(&s.data, 0, 1, c.firstSlot);
        EXPECT_EQ(weightsAt(s), c.out) << "first weight " << c.in[0] << " flag " << c.firstSlot;
    }
}

TEST_F(MergeTest, NormalisationLeavesMapsAloneWithoutPartnersOrMemory)
{
    MergeSeries one = pixelSeries({1000});
    RV_UI_normalizeWeightmaps(&one.data, 0, 1, 0);
    EXPECT_EQ(weightsAt(one), std::vector<uint16_t>{1000});

    MergeSeries two = pixelSeries({1000, 3000});
    {
        hdrtest::FailAllocations fail(0);
        RV_UI_normalizeWeightmaps(&two.data, 0, 1, 0);
    }
    EXPECT_EQ(weightsAt(two), (std::vector<uint16_t>{1000, 3000}));
}

TEST_F(MergeTest, BandsTouchOnlyTheirRows)
{
    MergeSeries s(4, 5);
    s.add(hdrtest::makeConstant(4, 5, 10, 10, 10), 1000);
    s.add(hdrtest::makeConstant(4, 5, 20, 20, 20), 3000);
    RV_UI_normalizeWeightmaps(&s.data, 2, 3, 0);
    RV_UI_normalizeWeightmaps(&s.data, 4, 4, 0);  // empty band
    for (int y = 0; y < 5; ++y)
        EXPECT_EQ(s.weights[0][(size_t)y * 4 + 1], y == 2 ? 16382 : 1000) << y;
    std::fill(s.output.pixels.begin(), s.output.pixels.end(), 7);
    RV_UI_calcHDRfusion(&s.data, 1, 2);
    for (int y = 0; y < 5; ++y)
        EXPECT_EQ(s.output.at(0, y, 0) != 7, y == 1) << y;
}

TEST_F(MergeTest, EqualWeightsGiveTheMean)
{
    // The fixture's channels sit at black and at the top of the range, which
    // the recording rule takes out; this pins the plain weighted mean.
    RV_UI_SetHDRRecordedWeightsMode(0);
    // Weight 1 counts as 32 (the floor); a ghost term of about -100 cannot
    // push a weight below it either.
    RV_Pre_calcPixelMWtable(0.5f);
    MergeSeries s(2, 1);
    s.add(hdrtest::makeConstant(2, 1, 3000, 60000, 0), 1);
    s.add(hdrtest::makeConstant(2, 1, 6000, 30000, 65535), 1);
    s.add(hdrtest::makeConstant(2, 1, 9000, 0, 65535), 1);
    s.ghosts[1][1] = -100;
    RV_UI_calcHDRfusion(&s.data, 0, 1);
    const int mean[3] = {6000, 30000, 43690};
    for (int x = 0; x < 2; ++x)
        for (int c = 0; c < 3; ++c)
        {
            // Each share is floor(8192 / 3) = 2730: the mean is lowered by at most 1/4096.
            EXPECT_LE(s.output.at(x, 0, c), mean[c]);
            EXPECT_GE(s.output.at(x, 0, c), mean[c] - mean[c] / 4096 - 1) << x << " " << c;
        }
    EXPECT_EQ(s.output.at(0, 0, 0), s.output.at(1, 0, 0));
}

TEST_F(MergeTest, SingleExposureReproducesItsInputWithinOneStep)
{
    const Image img = hdrtest::makeTexture(37, 9, 5);
    for (uint16_t w : {65535, 65408, 32768, 20001, 16384, 1})
    {
        MergeSeries s(37, 9);
        s.add(img, w);
        RV_UI_calcHDRfusion(&s.data, 0, 9);
        for (size_t i = 0; i < img.pixels.size(); ++i)
        {
            const int in = img.pixels[i];
            const int out = s.output.pixels[i];
            // The share of a lone exposure is 8191 or 8192 of 8192.
            ASSERT_LE(out, in);
            ASSERT_GE(out, in - (in >> 13) - 1) << "weight " << w << " sample " << i;
        }
    }
}

TEST_F(MergeTest, BandCountDoesNotChangeTheResult)
{
    const int w = 53, h = 71;
    RV_Pre_calcPixelMWtable(0.3f);
    auto build = [&]() {
        MergeSeries s(w, h);
        for (uint32_t k = 0; k < 4; ++k)
        {
            s.add(hdrtest::makeTexture(w, h, 11 + k), 0);
            const Image wm = hdrtest::makeTexture(w, h, 40 + k);
            for (size_t i = 0; i < s.weights[k].size(); ++i)
            {
                s.weights[k][i] = wm.pixels[3 * i];
                s.ghosts[k][i] = (int16_t)((int)wm.pixels[3 * i + 1] / 2 - 16384);
            }
        }
        return s;
    };
    for (int mode : {0, 1})
    {
        RV_UI_SetHDRNormalizeMode(mode);
        std::vector<std::vector<uint16_t>> results;
        for (int count : {1, 32, 64})
        {
            MergeSeries s = build();
            // The normalisation runs in 32 bands in the series merge.
            for (auto band : bands(h, count == 64 ? 32 : count))
                RV_UI_normalizeWeightmaps(&s.data, band.first, band.second, 1);
            for (auto band : bands(h, count))
                RV_UI_calcHDRfusion(&s.data, band.first, band.second);
            std::vector<uint16_t> all = s.output.pixels;
            for (const auto& m : s.weights)
                all.insert(all.end(), m.begin(), m.end());
            results.push_back(all);
        }
        EXPECT_EQ(results[0], results[1]) << "mode " << mode;
        EXPECT_EQ(results[0], results[2]) << "mode " << mode;
    }
}

// The fusion's vector steps on every target the processor runs against one
// column at a time (the WideLanesMode setting off): the same bytes on a
// series whose frames reach from the noise floor to clipped channels, with
// textured weights and ghost terms, over a row longer than one chunk with a
// remainder after the last run of lanes.
TEST_F(MergeTest, WideLanesGiveTheBytesOfOneColumnAtATime)
{
    const int w = 300, h = 13;
    RV_Pre_calcPixelMWtable(0.3f);
    const Image base = hdrtest::makeTexture(w, h, 21);
    const Image weights = hdrtest::makeTexture(w, h, 22);
    MergeSeries s(w, h);
    for (int k = 0; k < 5; ++k)
    {
        // Two stops apart: the darkest frame sits in the noise floor, the
        // brightest clips most channels.
        Image exposure = base;
        const double gain = std::pow(2.0, 2 * k - 4);
        for (uint16_t& v : exposure.pixels)
            v = (uint16_t)std::min(65535.0, std::floor(v * gain));
        // A lamp: a few pixels clipped in every frame.
        for (size_t i = 0; i < exposure.pixels.size(); i += 3 * 37)
            exposure.pixels[i] = exposure.pixels[i + 1] = exposure.pixels[i + 2] = 65535;
        s.add(exposure, 0);
        for (size_t i = 0; i < s.weights[(size_t)k].size(); ++i)
        {
            s.weights[(size_t)k][i] = weights.pixels[3 * i + (size_t)k % 3];
            s.ghosts[(size_t)k][i] = (int16_t)((int)weights.pixels[3 * i + 1] / 4 - 8192);
        }
    }
    s.bind();
    std::vector<uint16_t> single;
    {
        const hdrtest::WideLanesMode off(0);
        RV_UI_calcHDRfusion(&s.data, 0, h);
        single = s.output.pixels;
    }
    hdrtest::forEachVectorTarget([&](const char*) {
        std::fill(s.output.pixels.begin(), s.output.pixels.end(), 0);
        RV_UI_calcHDRfusion(&s.data, 0, h);
        EXPECT_EQ(single, s.output.pixels);
    });
}

TEST_F(MergeTest, GhostTermsRaiseTheLuminanceBalanceFlag)
{
    // Values of 100..300 lie in the noise floor, which the recording rule
    // takes out; this pins the ghost-term arithmetic of the plain mean.
    RV_UI_SetHDRRecordedWeightsMode(0);
    MergeSeries s(3, 2);
    s.add(hdrtest::makeConstant(3, 2, 100, 200, 300), 1000);
    s.add(hdrtest::makeConstant(3, 2, 300, 200, 100), 1000);
    s.ghosts[0][4] = -20000;

    RV_UI_calcHDRfusion(&s.data, 0, 2);  // strength 0: every ghost term is 0
    EXPECT_EQ(RV_UI_GetIsHDRLuminanceBalanceNeeded(), 0u);

    RV_Pre_calcPixelMWtable(0.5f);
    RV_UI_calcHDRfusion(&s.data, 0, 1);  // the ghost value lies in row 1
    EXPECT_EQ(RV_UI_GetIsHDRLuminanceBalanceNeeded(), 0u);
    RV_UI_calcHDRfusion(&s.data, 1, 2);
    EXPECT_EQ(RV_UI_GetIsHDRLuminanceBalanceNeeded(), 1u);
    // The ghosted exposure keeps only the floor weight 32 at that pixel:
    // shares 254 and 7937 of 8192.
    EXPECT_EQ(s.output.at(1, 1, 0), (254 * 100 + 7937 * 300) >> 13);
    EXPECT_EQ(s.output.at(0, 1, 0), (4095 * 100 + 4095 * 300) >> 13);
}

TEST_F(MergeTest, FusionNeedsNoMemoryAndWorksAcrossLongRows)
{
    // 300 columns: longer than the fusion's working chunk; nine rows: more
    // than the neighbourhood the recording rule reads. Three exposures of a
    // texture (one dark, in and below the noise floor, one bright and partly
    // clipped), with weights and ghosts that change from pixel to pixel. With
    // no heap memory to be had, every pixel must equal the centre of the
    // merge of its neighbourhood alone (the picture's borders repeated):
    // without the rule the pixel alone, with it the 5 x 5 pixels about it.
    const int w = 300, h = 9;
    constexpr int R = RV_RECORDED_RADIUS;
    const Image base = hdrtest::makeTexture(w, h, 3);
    Image dark = base, bright = base;
    for (size_t i = 0; i < base.pixels.size(); ++i)
    {
        dark.pixels[i] = (uint16_t)(base.pixels[i] / 24);
        bright.pixels[i] = (uint16_t)std::min(4 * base.pixels[i], 65535);
    }
    MergeSeries s(w, h);
    s.add(dark, 0);
    s.add(base, 0);
    s.add(bright, 0);
    for (int i = 0; i < w * h; ++i)
    {
        s.weights[0][i] = (uint16_t)(i * 97 % 60000);
        s.weights[1][i] = (uint16_t)(65535 - s.weights[0][i]);
        s.weights[2][i] = (uint16_t)(i * 31 % 20000);
        s.ghosts[1][i] = (int16_t)(i % 7 == 0 ? -3000 : 0);
    }
    RV_Pre_calcPixelMWtable(1.0f);
    for (int recorded : {0, 1})
    {
        RV_UI_SetHDRRecordedWeightsMode(recorded);
        {
            hdrtest::FailAllocations fail(0);
            ASSERT_EQ(RV_UI_calcHDRfusion(&s.data, 0, h), RV_OK);
        }
        const int r = recorded ? R : 0, side = 2 * r + 1;
        for (int x : {0, 1, 2, 150, 255, 256, 257, 298, 299})
            for (int y : {0, 1, 4, 7, 8})
            {
                MergeSeries one(side, side);
                for (int k = 0; k < 3; ++k)
                {
                    Image crop = hdrtest::makeImage(side, side);
                    one.add(crop, 0);
                    for (int j = 0; j < side; ++j)
                        for (int i = 0; i < side; ++i)
                        {
                            const int sx = std::clamp(x + i - r, 0, w - 1), sy = std::clamp(y + j - r, 0, h - 1);
                            for (int c = 0; c < 3; ++c)
                                one.images[k].at(i, j, c) = s.images[k].at(sx, sy, c);
                            one.weights[k][(size_t)j * side + i] = s.weights[k][(size_t)sy * w + sx];
                            one.ghosts[k][(size_t)j * side + i] = s.ghosts[k][(size_t)sy * w + sx];
                        }
                }
                ASSERT_EQ(RV_UI_calcHDRfusion(&one.data, 0, side), RV_OK);
                for (int c = 0; c < 3; ++c)
                    ASSERT_EQ(s.output.at(x, y, c), one.output.at(r, r, c)) << recorded << ": " << x << "," << y;
            }
    }
}

TEST_F(MergeTest, RowFunctionsReportMissingMemoryAndBuffers)
{
    // Without memory a band is left exactly as it was and says so.
    MergeSeries s(5, 3);
    s.add(hdrtest::makeConstant(5, 3, 100, 200, 300), 1000);
    s.add(hdrtest::makeConstant(5, 3, 400, 500, 600), 3000);
    const auto weights = s.weights;
    {
        hdrtest::FailAllocations fail(0);
        EXPECT_EQ(RV_UI_normalizeWeightmaps(&s.data, 0, 3, 0), RV_ERR_NOMEM);
        EXPECT_EQ(RV_UI_calcDepthMapFusion(&s.data, 0, 3, 0), RV_ERR_NOMEM);
        EXPECT_EQ(RV_UI_calcHDRfusionIntegral(&s.data, 0, 3, 0, 0), RV_ERR_NOMEM);
    }
    EXPECT_EQ(s.weights, weights);
    EXPECT_EQ(s.depth, std::vector<uint16_t>(15, 0));
    EXPECT_EQ(RV_UI_normalizeWeightmaps(&s.data, 0, 3, 0), RV_OK);
    EXPECT_NE(s.weights, weights);
    EXPECT_EQ(RV_UI_normalizeWeightmaps(&s.data, 2, 2, 0), RV_OK);  // empty band

    // Without the record, its output or any exposure there is nothing to write.
    using Run = std::function<int(RV_HDR_DATA*)>;
    const std::vector<std::pair<const char*, Run>> runs = {
        {"fusion", [](RV_HDR_DATA* d) { return RV_UI_calcHDRfusion(d, 0, 3); }},
        {"integral", [](RV_HDR_DATA* d) { return RV_UI_calcHDRfusionIntegral(d, 0, 3, 0, 0); }},
        {"luminance map", [](RV_HDR_DATA* d) { return RV_UI_calcHDRLuminanceMap(d, 0, 3); }},
        {"depth map", [](RV_HDR_DATA* d) { return RV_UI_calcDepthMapFusion(d, 0, 3, 0); }},
    };
    for (const auto& run : runs)
    {
        SCOPED_TRACE(run.first);
        EXPECT_EQ(run.second(nullptr), RV_ERR_NOBUFFER);
        MergeSeries none(5, 3);
        EXPECT_EQ(run.second(&none.data), RV_ERR_NOBUFFER);
        s.data.output = nullptr;
        EXPECT_EQ(run.second(&s.data), RV_ERR_NOBUFFER);
        s.bind();
        EXPECT_EQ(run.second(&s.data), RV_OK);
    }
    EXPECT_EQ(RV_UI_normalizeWeightmaps(nullptr, 0, 3, 0), RV_ERR_NOBUFFER);
}

namespace
{
// Frames of one scene at the given exposures (three frames four stops apart
// unless told), as a camera with a 2.2 gamma renders the radiance
// `scene(x, y)` (1 fills the range of the frame at exposure 1), with a
// little seeded noise of `noise` codes; the weights are equal.
MergeSeries shotSeries(int w, int h, const std::function<double(int, int)>& scene, double noise,
                       const std::vector<double>& exposures = {1.0 / 16.0, 1.0, 16.0})
{
    std::mt19937 random(7);
    std::normal_distribution<double> grain(0.0, noise);
    MergeSeries s(w, h);
    for (double exposure : exposures)
    {
        Image frame = hdrtest::makeImage(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
            {
                const double v = 65535.0 * std::pow(std::min(scene(x, y) * exposure, 1.0), 1.0 / 2.2);
                for (int c = 0; c < 3; ++c)
                    frame.at(x, y, c) = (uint16_t)std::clamp(std::lround(v * (1.0 - 0.05 * c) + grain(random)), 0L,
                                                             65535L);
            }
        s.add(frame, 20000);
    }
    return s;
}

double lumaOf(const Image& img, int x, int y)
{
    return 0.299 * img.at(x, y, 0) + 0.587 * img.at(x, y, 1) + 0.114 * img.at(x, y, 2);
}
}  // namespace

// A smooth sky, from the darkest frame's noise floor to the brightest
// frame's clipping point, comes out without contour lines: the merged
// picture's fine structure (the luma less its 7 x 7 mean) changes across
// the sky's iso-lines no more than along them. Weights that moved in coarse
// steps drew lines along the iso-lines a few pixels apart (ratio 5 to 11).
TEST_F(MergeTest, SmoothSkyHasNoContourSteps)
{
    const int w = 240, h = 160;
    MergeSeries s = shotSeries(
        w, h, [&](int x, int y) { return 0.002 * std::pow(28.0, 0.7 * x / w + 0.3 * y / h); }, 6.0);
    RV_UI_calcHDRfusion(&s.data, 0, h);

    std::vector<double> luma((size_t)w * h), smooth((size_t)w * h, 0.0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            luma[(size_t)y * w + x] = lumaOf(s.output, x, y);
    constexpr int B = 3;
    for (int y = B; y < h - B; ++y)
        for (int x = B; x < w - B; ++x)
        {
            double sum = 0.0;
            for (int j = -B; j <= B; ++j)
                for (int i = -B; i <= B; ++i)
                    sum += luma[(size_t)(y + j) * w + x + i];
            smooth[(size_t)y * w + x] = sum / ((2 * B + 1) * (2 * B + 1));
        }
    auto fine = [&](int x, int y) { return luma[(size_t)y * w + x] - smooth[(size_t)y * w + x]; };
    double across = 0.0, along = 0.0;
    for (int y = 2 * B; y < h - 2 * B; ++y)
        for (int x = 2 * B; x < w - 2 * B; ++x)
        {
            // The iso-lines' normal from the smooth picture.
            const double nx = smooth[(size_t)y * w + x + 1] - smooth[(size_t)y * w + x - 1];
            const double ny = smooth[(size_t)(y + 1) * w + x] - smooth[(size_t)(y - 1) * w + x];
            const double norm = std::hypot(nx, ny);
            if (norm <= 0.0)
                continue;
            const double gx = (fine(x + 1, y) - fine(x - 1, y)) * 0.5, gy = (fine(x, y + 1) - fine(x, y - 1)) * 0.5;
            const double a = (gx * nx + gy * ny) / norm, b = (gx * ny - gy * nx) / norm;
            across += a * a;
            along += b * b;
        }
    ASSERT_GT(along, 0.0);
    std::printf("smooth sky: across / along energy of the fine structure %.2f\n", across / along);
    EXPECT_LE(across / along, 1.5);
}

// A dark object before a bright wall that clips in the brightest frame: the
// wall beside the object is as bright as the wall far from it, and the
// object's edge as dark as its middle. Levels read over the neighbourhood
// across the edge lent the wall there the weights of the object's side, a
// light rim as wide as the neighbourhood.
TEST_F(MergeTest, DarkObjectBeforeABrightWallHasNoRim)
{
    const int w = 64, h = 24;
    MergeSeries s = shotSeries(
        w, h, [](int x, int) { return x >= 26 && x < 38 ? 0.01 : 0.6; }, 0.0);
    RV_UI_calcHDRfusion(&s.data, 0, h);
    const int y = h / 2;
    const double wall = lumaOf(s.output, 4, y), object = lumaOf(s.output, 32, y);
    for (int x : {17, 21, 23, 24, 25, 38, 39, 40, 42, 46})
        EXPECT_NEAR(lumaOf(s.output, x, y), wall, 0.002 * wall) << "wall at " << x;
    for (int x : {26, 27, 36, 37})
        EXPECT_NEAR(lumaOf(s.output, x, y), object, 0.01 * object) << "object at " << x;
}

TEST_F(MergeTest, LuminanceMapColours)
{
    struct Case
    {
        uint16_t level;
        int exposures;
        uint16_t rgb[3];
    };
    const Case cases[] = {
        {65535, 1, {65535, 1279, 0}},    // white: entry 255 mixes yellow and red
        {65535, 3, {65535, 1279, 0}},
        {0, 2, {65535, 0, 65535}},       // black: magenta
        {32768, 1, {0, 65535, 32767}},   // entry 128: x = 2.5, half way from cyan to green
    };
    for (const Case& c : cases)
    {
        MergeSeries s(2, 2);
        for (int k = 0; k < c.exposures; ++k)
            s.add(hdrtest::makeConstant(2, 2, c.level, c.level, c.level), 1);
        RV_UI_calcHDRLuminanceMap(&s.data, 0, 2);
        for (int ch = 0; ch < 3; ++ch)
            EXPECT_EQ(s.output.at(1, 1, ch), c.rgb[ch]) << c.level << " x" << c.exposures << " channel " << ch;
    }
}

TEST_F(MergeTest, DepthMapNamesTheWinner)
{
    MergeSeries s(3, 1);
    for (int k = 0; k < 3; ++k)
        s.add(hdrtest::makeConstant(3, 1, 0, 0, 0), 1000);
    s.weights[2][1] = 2000;  // pixel 1: the last slot wins
    s.ghosts[0][2] = 600;    // pixel 2: 2 x 600 + 1000 beats the others
    RV_UI_calcDepthMapFusion(&s.data, 0, 1, 0);
    EXPECT_EQ(s.depth, (std::vector<uint16_t>{65535, 0, 65535}));  // ties go to slot 0
    s.weights[1][0] = 1001;
    RV_UI_calcDepthMapFusion(&s.data, 0, 1, 1);
    EXPECT_EQ(s.depth, (std::vector<uint16_t>{65535 - 32767, 65535, 0}));

    // Without a depth map or output nothing is written and nothing breaks.
    s.data.depth = nullptr;
    RV_UI_calcDepthMapFusion(&s.data, 0, 1, 0);
    s.data.depth = s.depth.data();
    s.data.output = nullptr;
    RV_UI_calcDepthMapFusion(&s.data, 0, 1, 0);
    EXPECT_EQ(s.depth, (std::vector<uint16_t>{65535 - 32767, 65535, 0}));
}

TEST(MergeCurves, SigmoidEndsMatchTheCurve)
{
    for (float c : {0.0f, 0.25f, 0.5f, 0.9f})
    {
        float a, b, c0, c1;
        RV_calcHDRSigmoidCoefficients(&a, &b, &c0, &c1, c);
        auto y = [&](float x) { return 1.0f / (b * std::exp(-10.0f * a * (x - 0.5f)) + 1.0f); };
        EXPECT_NEAR(c0, y(0.0f), 1e-6f);
        EXPECT_NEAR(c1, y(1.0f), 1e-6f);
        EXPECT_LT(c0, c1);
    }
}

// The fused value rises with the scene's radiance: along a ramp from the
// dark frame's noise floor to the middle frame's highlights the merged luma
// never falls. Where the brightest frame has reached its clipping point its
// value stays put; noise shares taken against its clipped level let the
// middle frame's weight grow faster than its value, and the weighted mean
// fell by 15 codes of 255 over two stops above the clipping point. A pixel
// on the edge of a dark object, just below the long frames' clipping point,
// then came out lighter than the brighter surface beside it.
// On a dense series, where one frame after another reaches its clipping
// point along the ramp, the noise shares still let the mean dip by up to 6
// codes. When the frames at their clipping point shared one frame's weight,
// every frame that reached it handed weight to the darker ones and the value
// fell by 21 codes, which drew light strips between dark objects and the
// bright surfaces behind them.
TEST_F(MergeTest, FusedValueRisesWithTheScene)
{
    const int w = 400, h = 24;
    auto radiance = [&](int x) { return 0.0005 * std::pow(2000.0, (double)x / (w - 1)); };
    std::vector<double> dense;
    for (int i = 0; i < 8; ++i)
        dense.push_back(std::pow(2.0, 1.4 * (i - 3.5)));
    const struct
    {
        const char* series;
        std::vector<double> exposures;
        double fall;  // the largest fall allowed, in codes of 255
    } cases[] = {
        {"three frames four stops apart", {1.0 / 16.0, 1.0, 16.0}, 1.0},
        {"eight frames 1.4 stops apart", dense, 7.0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.series);
        MergeSeries s = shotSeries(w, h, [&](int x, int) { return radiance(x); }, 0.0, c.exposures);
        RV_UI_calcHDRfusion(&s.data, 0, h);
        double most = 0.0, fall = 0.0;
        int fallAt = 0;
        for (int x = 0; x < w; ++x)
        {
            const double l = lumaOf(s.output, x, h / 2) / 257.0;
            if (most - l > fall)
            {
                fall = most - l;
                fallAt = x;
            }
            most = std::max(most, l);
        }
        std::printf("%s: largest fall of the fused value %.2f codes, at radiance %.3f\n", c.series, fall,
                    radiance(fallAt));
        EXPECT_LE(fall, c.fall) << "at radiance " << radiance(fallAt);
    }
}
