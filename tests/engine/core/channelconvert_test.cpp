/*
 * Checks the engine's colour conversions and blends on single rows of pixels whose results can be
 * worked out by hand: grey from luminance or one channel, colour direction, difference pictures,
 * hue and brightness blends, and a plain mix of two pictures. Apart from the grey conversion by
 * hue, the calls write their result over a picture they are given, so the tests start each one
 * from a fresh copy. The px helper reads a result back as a triple for comparison.
 */
#include "engine/RV_engine.h"
#include "tests/support/harness.h"

#include <cmath>

namespace
{
using hdrtest::Image;

std::array<uint16_t, 3> px(const Image& img, int x)
{
    return {img.at(x, 0, 0), img.at(x, 0, 1), img.at(x, 0, 2)};
}

using RGB = std::array<uint16_t, 3>;
}  // namespace

TEST(ChannelConvert, ChannelsAndColourDirection)
{
    // The expected greys below follow from these weights, so they must be set before the first
    // luminance call: 0.299 x 65535 is 19594.97, cut to 19594.
    hdrtest::LuminanceWeights weights(0.299f, 0.587f, 0.114f);
    const Image source = hdrtest::pixelRow({{65535, 0, 0}, {1000, 2000, 3000}, {0, 0, 0}, {3000, 4000, 0}});

    Image img = source;
    RV_UI_ChannelConvertLuminance(img.data(), 4, 1);
    EXPECT_EQ(px(img, 0), (RGB{19594, 19594, 19594}));  // trunc(0.299 x 65535)
    EXPECT_NEAR(px(img, 1)[0], 1815, 1);  // 299 + 1174 + 342
    EXPECT_EQ(px(img, 1)[1], px(img, 1)[0]);

    img = source;
    RV_UI_ChannelConvertRedLuminance(img.data(), 4, 1);
    EXPECT_EQ(px(img, 1), (RGB{1000, 1000, 1000}));
    img = source;
    RV_UI_ChannelConvertGreenLuminance(img.data(), 4, 1);
    EXPECT_EQ(px(img, 1), (RGB{2000, 2000, 2000}));
    img = source;
    RV_UI_ChannelConvertBlueLuminance(img.data(), 4, 1);
    EXPECT_EQ(px(img, 1), (RGB{3000, 3000, 3000}));

    img = source;
    // Each pixel is scaled to length 65535, which keeps its hue and drops its brightness. (3000,
    // 4000, 0) has length 5000, giving 0.6 and 0.8 of 65535. Black has no direction, so it gets
    // three equal parts, 65535 / sqrt(3) = 37836.
    RV_UI_ChannelConvertColorMap(img.data(), 4, 1);
    EXPECT_EQ(px(img, 0), (RGB{65535, 0, 0}));
    EXPECT_EQ(px(img, 2), (RGB{37836, 37836, 37836})) << "black takes the grey direction";
    EXPECT_EQ(px(img, 3), (RGB{39321, 52428, 0}));  // 3-4-5
}

TEST(ChannelConvert, Difference)
{
    const Image a = hdrtest::makeTexture(20, 10, 2);
    for (float strength : {0.0f, 0.5f, 1.0f})
    {
        Image img = a;
        RV_UI_ChannelConvertDifference(strength, img.data(), a.data(), 20, 10);
        for (uint16_t v : img.pixels)
            ASSERT_EQ(v, 32767) << "equal images, strength " << strength;
    }
    // Largest differences each way; strength 1 lifts a small one.
    Image img = hdrtest::pixelRow({{0, 65535, 1000}});
    const Image second = hdrtest::pixelRow({{65535, 0, 1100}});
    // The result is 32767 plus half of second minus first. Half of 65535 is cut to 32767, so the
    // top is 65534 and not 65535, while the opposite difference ends at 0.
    RV_UI_ChannelConvertDifference(0.0f, img.data(), second.data(), 1, 1);
    EXPECT_EQ(px(img, 0)[0], 65534);
    EXPECT_EQ(px(img, 0)[1], 0);
    EXPECT_NEAR(px(img, 0)[2], 32767 + 50, 1);
    // The previous call overwrote the first picture, so it is filled again.
    img = hdrtest::pixelRow({{0, 65535, 1000}});
    RV_UI_ChannelConvertDifference(1.0f, img.data(), second.data(), 1, 1);
    // (100 / 65535)^0.25 x 65535 / 2
    EXPECT_NEAR(px(img, 0)[2], 32767 + (int)(std::pow(100.0 / 65535.0, 0.25) * 65535.0) / 2, 1);
    RV_UI_ChannelConvertDifference(1.0f, nullptr, second.data(), 1, 1);  // nothing to do
}

TEST(ChannelConvert, HslBlends)
{
    const Image colour = hdrtest::pixelRow({{30000, 15000, 0}, {20000, 20000, 20000}});
    const Image bright = hdrtest::pixelRow({{20000, 20000, 20000}, {10000, 40000, 5000}});
    // s = 0 leaves B, up to the float round trip, in every method.
    for (int method = 0; method <= 4; ++method)
    {
        Image b = bright;
        RV_UI_HslBlend(0.0f, 2, 1, colour.data(), b.data(), method);
        EXPECT_TRUE(hdrtest::sameUpToFloatRoundTrip(bright.data(), b.data(), b.pixels.size())) << method;
    }
    // A method outside 0 to 4 must leave B alone even at full strength. The comparison is exact,
    // without the float tolerance used above, because nothing may be converted.
    for (int method : {-1, 5})
    {
        Image b = bright;
        RV_UI_HslBlend(1.0f, 2, 1, colour.data(), b.data(), method);
        EXPECT_EQ(b.pixels, bright.pixels);
    }

    // Method 0: A's hue and saturation, B's green as value. A grey A gives B's
    // green in every channel, with almost no colour.
    Image b = bright;
    RV_UI_HslBlend(1.0f, 2, 1, colour.data(), b.data(), 0);
    EXPECT_NEAR(px(b, 0)[0], 20000, 2);
    EXPECT_NEAR(px(b, 0)[1], 10000, 2);  // orange: half the value in green
    EXPECT_NEAR(px(b, 0)[2], 0, 21);     // the saturation stays below 1
    // B's green of 40000 decides alone here; its red of 10000 and blue of 5000 must leave no
    // trace.
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(px(b, 1)[c], 40000, 150) << c;

    // Methods 1 to 4 scale A by a brightness ratio (here for the orange A
    // and the grey B of pixel 0).
    const double A[3] = {30000 / 65535.0, 15000 / 65535.0, 0.0}, B = 20000 / 65535.0;
    // In order: ratio of the channel means, of the weighted luminances, of the sums of squares,
    // and of the square roots of those sums. For pixel 0 they are about 1.333, 1.169, 1.067 and
    // 1.033, so red becomes about 40000, 35075, 32000 and 30984.
    const double ratios[4] = {B / ((A[0] + A[1]) / 3), B / (0.2126 * A[0] + 0.7152 * A[1]),
                              3 * B * B / (A[0] * A[0] + A[1] * A[1]),
                              std::sqrt(3 * B * B) / std::sqrt(A[0] * A[0] + A[1] * A[1])};
    for (int method = 1; method <= 4; ++method)
    {
        Image out = bright;
        RV_UI_HslBlend(1.0f, 2, 1, colour.data(), out.data(), method);
        const double k = ratios[method - 1];
        EXPECT_NEAR(px(out, 0)[0], std::min(65535.0, 30000 * k), 3) << method;
        EXPECT_NEAR(px(out, 0)[1], std::min(65535.0, 15000 * k), 3) << method;
        EXPECT_EQ(px(out, 0)[2], 0) << method;
    }
    hdrtest::expectSameForThreadCounts([&] {
        const Image tex = hdrtest::makeTexture(30, 17, 9);
        Image out = hdrtest::makeTexture(30, 17, 10);
        RV_UI_HslBlend(0.7f, 30, 17, tex.data(), out.data(), 0);
        return hdrtest::asBytes(out.pixels);
    });
}

TEST(ChannelConvert, GreyConversionAndIntensityBlend)
{
    const Image source = hdrtest::pixelRow({{65535, 0, 0}, {0, 65535, 0}, {0, 0, 65535}, {30000, 30000, 30000}});
    Image grey = hdrtest::makeImage(4, 1);
    // h = 2.5, s = 1: halfway from green to cyan, weights (0.1, 1, 0.55).
    RV_UI_calcGreyConversion(2.5f, 1.0f, source.data(), grey.data(), 4, 1);
    EXPECT_EQ(px(grey, 0), (RGB{3971, 3971, 3971}));     // 65535 x 0.1 / 1.65
    EXPECT_EQ(px(grey, 1), (RGB{39718, 39718, 39718}));  // 65535 / 1.65
    EXPECT_NEAR(px(grey, 2)[2], 21845, 1);               // 65535 x 0.55 / 1.65
    // The weights are divided by their sum, so a pixel that is already grey keeps its value
    // whatever the hue.
    EXPECT_NEAR(px(grey, 3)[0], 30000, 1);
    // s = 0: equal weights.
    RV_UI_calcGreyConversion(4.0f, 0.0f, source.data(), grey.data(), 4, 1);
    EXPECT_NEAR(px(grey, 0)[1], 21845, 1);
    // Hues wrap around the circle: 6.5 is 0.5, -5.5 too.
    Image wrapped = hdrtest::makeImage(4, 1), half = hdrtest::makeImage(4, 1);
    RV_UI_calcGreyConversion(0.5f, 1.0f, source.data(), half.data(), 4, 1);
    RV_UI_calcGreyConversion(6.5f, 1.0f, source.data(), wrapped.data(), 4, 1);
    EXPECT_EQ(wrapped.pixels, half.pixels);
    RV_UI_calcGreyConversion(-5.5f, 1.0f, source.data(), wrapped.data(), 4, 1);
    EXPECT_EQ(wrapped.pixels, half.pixels);

    const Image a = hdrtest::pixelRow({{0, 65535, 1000}});
    const Image b0 = hdrtest::pixelRow({{65535, 0, 3000}});
    // Intensity is the share of the second picture, which also receives the result. At 0.5 the
    // factor is 4096 of 8192: green goes from 65535 by -32767.5, rounded down to -32768, and so
    // ends at 32767; red goes up from 0 by 32767.5, cut to 32767.
    for (float intensity : {0.0f, 0.5f, 1.0f})
    {
        Image b = b0;
        RV_blendBufferIntensity(intensity, a.data(), b.data(), 1, 1);
        if (intensity == 0.0f)
        {
            EXPECT_EQ(b.pixels, a.pixels);
        }
        else if (intensity == 1.0f)
        {
            EXPECT_EQ(b.pixels, b0.pixels);
        }
        else
            EXPECT_EQ(px(b, 0), (RGB{32767, 32767, 2000}));  // (-65535 x 4096) >> 13 rounds down
    }
}
