#include "engine/RV_engine.h"
#include "tests/support/harness.h"

#include <cmath>
#include <limits>
#include <vector>

namespace
{
using hdrtest::Image;

// Luminance weights for a scope.
struct Weights
{
    float r, g, b;
    Weights() { RV_UI_GetLuminanzConvRGB(&r, &g, &b); }
    ~Weights() { RV_UI_SetLuminanzConvRGB(r, g, b); }
};

uint32_t word(const std::vector<uint32_t>& area, int pitch, int x, int y)
{
    return area[(size_t)y * pitch + x];
}
}  // namespace

TEST(Statistics, AveragesAndExtremes)
{
    Weights keep;
    RV_UI_SetLuminanzConv(3);
    const Image grey = hdrtest::makeConstant(40, 32, 32768, 32768, 32768);
    EXPECT_NEAR(RV_UI_GetAverageLuminanceFull(grey.data(), 40, 32), 0.50001f, 2e-5f);
    EXPECT_NEAR(RV_UI_GetAverageLuminance(grey.data(), 40, 32), 0.5f, 0.01f);
    float mn = -1, mx = -1;
    RV_UI_GetMinMaxLuminance(grey.data(), &mn, &mx, 40, 32);
    EXPECT_EQ(mn, mx);
    EXPECT_NEAR(mn, 0.5f, 0.01f);
    float r, g, b;
    RV_UI_GetAverageRGBFull(grey.data(), &r, &g, &b, 40, 32);
    EXPECT_NEAR(r, 0.50001f, 1e-5f);

    RV_UI_GetMinMaxLuminance(nullptr, &mn, &mx, 40, 30);
    EXPECT_FLOAT_EQ(mn, 2.0000305f);
    EXPECT_EQ(mx, 0.0f);

    // A black pixel, a mid pixel and a white one.
    Image three = hdrtest::makeImage(3, 1);
    three.at(1, 0, 0) = three.at(1, 0, 1) = three.at(1, 0, 2) = 32768;
    three.at(2, 0, 0) = three.at(2, 0, 1) = three.at(2, 0, 2) = 65535;
    RV_UI_GetMinMaxLuminanceNoBlack(three.data(), &mn, &mx, 3, 1);
    EXPECT_NEAR(mn, 0.5f, 0.001f) << "black takes no part in the minimum";
    RV_UI_GetMinMaxLuminancePercent(three.data(), &mn, &mx, 0.1f, 3, 1);
    EXPECT_NEAR(mn, 0.5f, 0.001f);
    EXPECT_NEAR(mx, 0.5f, 0.001f) << "white lies above the clip bound";
    RV_UI_EstimateMinMaxLuminance(three.data(), &mn, &mx, 3, 1);
    EXPECT_EQ(mn, 0.0f);
    EXPECT_EQ(mx, 1.0f);
    EXPECT_NEAR(RV_UI_GetAverageLuminanceDistance(grey.data(), 40, 32, 0.25f), 0.25f, 0.001f);
}

// The sampled average divides by the whole groups of four: an 8 x 8 image
// has 4 samples and divisor 4, a 6 x 6 image 4 samples and divisor 1.
// Smaller images still give a finite answer.
TEST(Statistics, SampledAverageOnSmallImages)
{
    Weights keep;
    RV_UI_SetLuminanzConv(3);
    const Image bright8 = hdrtest::makeConstant(8, 8, 40000, 40000, 40000);
    EXPECT_NEAR(RV_UI_GetAverageLuminance(bright8.data(), 8, 8), 0.6f, 0.01f);
    const Image bright6 = hdrtest::makeConstant(6, 6, 40000, 40000, 40000);
    EXPECT_EQ(RV_UI_GetAverageLuminance(bright6.data(), 6, 6), 1.0f);
    for (int size : {0, 1, 3})
    {
        const Image tiny = hdrtest::makeConstant(std::max(size, 1), std::max(size, 1), 40000, 40000, 40000);
        for (float v : {RV_UI_GetAverageLuminance(tiny.data(), (float)size, (float)size),
                        RV_UI_GetAverageLuminanceFull(tiny.data(), (float)size, (float)size),
                        RV_UI_GetAverageLuminanceDistance(tiny.data(), (float)size, (float)size, 0.5f)})
            EXPECT_TRUE(std::isfinite(v)) << size;
    }
    EXPECT_EQ(RV_UI_GetAverageLuminance(nullptr, 8, 8), 0.0f);
}

// Float buffers: a NaN or infinite pixel does not become the extreme.
TEST(Statistics, FloatLuminanceIgnoresNonFinite)
{
    Weights keep;
    RV_UI_SetLuminanzConv(1);
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<float> rgb = {0.2f, 0.2f, 0.2f, inf, 0, 0, std::nanf(""), 1, 1, 3, 3, 3, -inf, 0, 0};
    EXPECT_NEAR(RV_GetMaxLuminance(rgb.data(), 5, 1), 3.0f, 1e-5f);
    EXPECT_NEAR(RV_GetMinLuminance(rgb.data(), 5, 1), 0.2f, 1e-5f);
    EXPECT_EQ(RV_GetMinLuminance(nullptr, 5, 1), 1e8f);
    EXPECT_EQ(RV_GetMaxLuminance(rgb.data(), 5, 0), 0.0f);
}

// 100 x 50: bw = 4, bh = 2; 2 x 2 rows of 25 samples and 2 x 4 columns of 13
// samples, 204 in all. One sampled pixel of red 204 (outside the column
// bands) averages to exactly 1.
TEST(Statistics, BorderColour)
{
    std::vector<uint32_t> argb(100 * 50, 0xFF000000u);
    argb[4] = 0xFFCC0000u;  // red 204 at (4, 0)
    uint8_t r = 9, g = 9, b = 9;
    RV_UI_GetBorderColorFromBuffer(100, 50, argb.data(), &r, &g, &b);
    EXPECT_EQ(r, 1);
    EXPECT_EQ(g, 0);
    argb[4] = 0xFF000000u;
    argb[0] = 0xFFCC0000u;  // a corner pixel counts twice
    RV_UI_GetBorderColorFromBuffer(100, 50, argb.data(), &r, &g, &b);
    EXPECT_EQ(r, 2);
    RV_UI_GetBorderColorFromBuffer(20, 20, argb.data(), &r, &g, &b);
    EXPECT_EQ(r, 0) << "nothing sampled";
    RV_UI_GetBorderColorFromBuffer(100, 50, nullptr, &r, &g, &b);
    EXPECT_EQ(r, 0);
}

TEST(Statistics, WhiteValue)
{
    const Image img = hdrtest::makeConstant(9, 9, 65535, 32768, 0);
    float r, g, b;
    RV_UI_GetWhiteValue(img.data(), &r, &g, &b, -1.0f, 9, 9);
    EXPECT_NEAR(r, 1.0f, 1e-5f);
    EXPECT_NEAR(g, 0.25f, 1e-4f);
    EXPECT_EQ(b, 0.0f);
    RV_UI_GetWhiteValue(img.data(), &r, &g, &b, 6500.0f, 9, 9);
    EXPECT_NEAR(g, 0.9977f, 1e-4f) << "a temperature wins over the picture";
    EXPECT_TRUE(std::isnan(RV_GetWhiteValueFromPicture(img.data(), &r, &g, &b, 9, 0)));
    EXPECT_TRUE(std::isnan(r));
}

TEST(Statistics, LuminanceWeightsFromImage)
{
    Weights keep;
    float r, g, b;
    for (int threaded : {0, 1})
    {
        struct Case
        {
            Image img;
            bool fallback;
        };
        for (const Case& c : {Case{hdrtest::makeConstant(64, 48, 30000, 30000, 30000), false},
                              Case{hdrtest::makeConstant(64, 48, 0, 0, 0), true},
                              Case{hdrtest::makeConstant(64, 48, 65535, 65535, 65535), true}})
        {
            RV_UI_SetLuminanzConv(2);
            RV_UI_SetLuminanceRGBFromBuffer(c.img.data(), 64, 48, threaded);
            RV_UI_GetLuminanzConvRGB(&r, &g, &b);
            EXPECT_NEAR(r, 1.0f / 3.0f, 1e-5f);
            EXPECT_NEAR(g, 1.0f / 3.0f, 1e-5f);
            EXPECT_NEAR(b, 1.0f / 3.0f, 1e-5f);
        }
        // Red mid-tones: red's weight grows until green or blue reaches 0.2.
        const Image reddish = hdrtest::makeConstant(64, 48, 40000, 22000, 21000);
        RV_UI_SetLuminanceRGBFromBuffer(reddish.data(), 64, 48, threaded);
        RV_UI_GetLuminanzConvRGB(&r, &g, &b);
        EXPECT_GT(r, 0.5f);
        EXPECT_LE(std::min(g, b), 0.2f);
        EXPECT_NEAR(r + g + b, 1.0f, 1e-5f);
    }
    RV_UI_SetLuminanceRGBFromBuffer(nullptr, 64, 48, 1);
    RV_UI_GetLuminanzConvRGB(&r, &g, &b);
    EXPECT_NEAR(r, 1.0f / 3.0f, 1e-5f);

    const Image tex = hdrtest::makeTexture(97, 83, 12);
    hdrtest::expectSameForThreadCounts([&] {
        RV_UI_SetLuminanceRGBFromBuffer(tex.data(), 97, 83, 1);
        std::vector<float> w(3);
        RV_UI_GetLuminanzConvRGB(&w[0], &w[1], &w[2]);
        return hdrtest::asBytes(w);
    });
}

TEST(Statistics, DynamicRangeAfterReset)
{
    EVmin = 1e10f;
    EVmax = 1e-8f;
    EVmin2 = 1e10f;
    float a = -1, b = -1;
    EXPECT_EQ(RV_UI_calcHDRDynamik(nullptr, &a, &b), 1.0);
    EXPECT_EQ(a, 0.0f);
    EXPECT_EQ(b, 1.0f);
}

// Unsmoothed cumulative counts end at the number of samples; the sampling
// grid never drops below a step of 4, so tiny sources still end.
TEST(Histogram, CumulativeCountsEndAtSampleCount)
{
    for (auto [w, h] : {std::pair<int, int>{1200, 900}, {37, 23}, {3, 2}, {1, 1}})
    {
        const Image img = hdrtest::makeTexture(w, h, 5);
        std::vector<int32_t> bins(5 * 41);
        int32_t* p = bins.data();
        const long long samples =
            RV_HistogramCounts(img.data(), w, h, 40, 0, 1, p, p + 41, p + 82, p + 123, p + 164);
        const int sx = std::max(w / 150, 4), sy = std::max(h / 150, 4);
        EXPECT_EQ(samples, (long long)((w + sx - 1) / sx) * ((h + sy - 1) / sy));
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(bins[c * 41 + 39], samples) << w << "x" << h << " histogram " << c;
    }
}

TEST(Histogram, PictureBackgroundGridAndBars)
{
    const int W = 40, H = 30, pitch = 48;
    std::vector<uint32_t> area(pitch * H, 0x12345678u);
    EXPECT_EQ(RV_UI_calcHistogram(nullptr, nullptr, pitch, 8, 8, W, H, 1, 1, 1, 1, 0, 1), -2);
    EXPECT_EQ(RV_UI_calcHistogram(nullptr, area.data(), pitch, 8, 8, W, H, 1, 1, 1, 1, 0, 1), -2);
    // Background grey 32 with the full dotted grid in grey 96: rows 29, 23, 17, 11, 5 and columns 0, 8, ... 32.
    EXPECT_EQ(word(area, pitch, 1, 1), 0xFF202020u);
    EXPECT_EQ(word(area, pitch, 2, 23), 0xFF606060u);
    EXPECT_EQ(word(area, pitch, 3, 23), 0xFF202020u) << "dotted";
    EXPECT_EQ(word(area, pitch, 16, 4), 0xFF606060u);
    EXPECT_EQ(word(area, pitch, 16, 5), 0xFF606060u);
    EXPECT_EQ(word(area, pitch, 16, 3), 0xFF202020u);
    EXPECT_EQ(word(area, pitch, W, 0), 0x12345678u) << "nothing outside the area";

    // A black image: every sample in bin 0, so column 0 is a full bar of grey 0
    // and the other columns keep the background.
    const Image black = hdrtest::makeConstant(64, 64, 0, 0, 0);
    EXPECT_EQ(RV_UI_calcHistogram(black.data(), area.data(), pitch, 64, 64, W, H, 1, 1, 1, 1, 0, 0), 0);
    for (int y = 0; y < H; y += 2)
        EXPECT_EQ(word(area, pitch, 0, y) & 0xFFFFFF, y % 2 == 0 ? 0x606060u : 0u);
    EXPECT_EQ(word(area, pitch, 0, 1), 0xFF000000u);
    EXPECT_EQ(word(area, pitch, 20, 10), 0xFF202020u);
    {
        hdrtest::FailAllocations fail(2);
        EXPECT_EQ(RV_UI_calcHistogram(black.data(), area.data(), pitch, 64, 64, W, H, 1, 1, 1, 1, 0, 0), -1);
    }
    // Areas under five pixels have no grid step; the drawing still ends.
    for (auto [w, h] : {std::pair<int, int>{4, 3}, {1, 1}, {60, 2}})
        EXPECT_EQ(RV_UI_calcHistogram(black.data(), area.data(), pitch, 64, 64, w, h, 1, 1, 1, 1, 1, 1), 0);
}
