// The per-channel colour operators: white balance, RGB points, weighted
// channels, red eyes, original blend, colour balance, channel mixing,
// negative, channel gamma and sepia. What they share (thread counts, in
// place, odd sizes), their neutral settings, and each one's formula at a few
// pixels.
#include "tests/support/operators.h"

#include "engine/RV_engine.h"
#include "engine/core/RV_kerneltable.h"

#include <cmath>
#include <cstring>
#include <string>

using hdrtest::Image;

namespace
{
struct Operator
{
    const RV_OpDescriptor* descriptor;
    std::vector<std::pair<int, float>> sliders;  // settings that act visibly
};

// OriginalBlend is left out: it reads its destination, so in place and
// separate buffers differ by design.
std::vector<Operator> operators()
{
    return {
        {&RV_WhitebalanceDescriptor, {}},
        {&RV_ManualRGBpointDescriptor, {{0, 0.2f}, {3, 0.6f}, {5, 0.3f}}},
        {&RV_WeighedRGBDescriptor, {{0, 0.5f}, {1, 0.2f}, {2, 0.9f}}},
        {&RV_RedEyesDescriptor, {{0, 0.9f}}},
        {&RV_ColorBalanceDescriptor, {{0, 0.8f}, {1, 0.3f}, {2, 0.6f}}},
        {&RV_ColorExchangeDescriptor, {{0, 0.3f}, {1, 0.7f}, {2, 0.5f}}},
        {&RV_NegativeDescriptor, {}},
        {&RV_GammaColorDescriptor, {{0, 0.7f}, {1, 0.2f}, {2, 0.5f}}},
        {&RV_SepiaDescriptor, {}},
    };
}

RV_Params blockOf(const Operator& op)
{
    RV_Params p = hdrtest::operatorBlock(*op.descriptor);
    for (const auto& s : op.sliders)
        p.p[s.first][0] = s.second;
    if (std::strcmp(op.descriptor->kernel, "RV_calcPixelWhitebalance") == 0)
    {
        p.p[0][2] = 0.8f;
        p.p[0][3] = 0.9f;
        p.p[0][4] = 1.0f;
    }
    return p;
}

// Every 16-bit value once per channel (channels shifted against each other).
Image allValues()
{
    Image img = hdrtest::makeImage(256, 256);
    for (int i = 0; i < 65536; ++i)
    {
        img.pixels[(size_t)i * 3] = (uint16_t)i;
        img.pixels[(size_t)i * 3 + 1] = (uint16_t)((i + 21845) & 0xFFFF);
        img.pixels[(size_t)i * 3 + 2] = (uint16_t)((i + 43690) & 0xFFFF);
    }
    return img;
}

bool withinOneStep(const Image& a, const Image& b)
{
    for (size_t i = 0; i < a.pixels.size(); ++i)
        if (std::abs((int)a.pixels[i] - (int)b.pixels[i]) > 1)
            return false;
    return true;
}
}  // namespace

TEST(ChannelColour, SameBytesForOneThreeAndEightThreadsAndInPlace)
{
    const Image src = hdrtest::makeTexture(37, 70, 11);
    for (const Operator& op : operators())
    {
        const char* kernel = op.descriptor->kernel;
        SCOPED_TRACE(kernel);
        hdrtest::expectSameForThreadCounts([&] { return hdrtest::asBytes(hdrtest::operatorResult(kernel, src, blockOf(op)).pixels); });
        const Image separate = hdrtest::operatorResult(kernel, src, blockOf(op));
        EXPECT_NE(separate.pixels, src.pixels);
        Image inPlace = src;
        ASSERT_EQ(hdrtest::runOperator(kernel, inPlace, inPlace, blockOf(op)), RV_OK);
        EXPECT_EQ(inPlace.pixels, separate.pixels);
        // A single pixel and a single row.
        for (const Image& tiny : {hdrtest::makeConstant(1, 1, 40000, 20000, 100), hdrtest::makeTexture(9, 1, 3)})
            hdrtest::operatorResult(kernel, tiny, blockOf(op));
    }
}

TEST(ChannelColour, NeutralSettingsKeepTheImage)
{
    const Image all = allValues();
    // Colour balance and channel gamma at the centre: every exponent is 1,
    // values pass through float and back.
    for (const RV_OpDescriptor* d : {&RV_ColorBalanceDescriptor, &RV_GammaColorDescriptor})
    {
        const Image out = hdrtest::operatorResult(d->kernel, all, hdrtest::operatorBlock(*d));
        EXPECT_TRUE(hdrtest::sameUpToFloatRoundTrip(all.data(), out.data(), all.pixels.size())) << d->kernel;
    }
    // RGB points at their defaults (low 0, high 1.000): within one step.
    EXPECT_TRUE(withinOneStep(all, hdrtest::operatorResult("RV_calcPixelManualRGBpoint", all, hdrtest::operatorBlock(RV_ManualRGBpointDescriptor))));
    // Channel mixing at 0 and sepia with a mask of 0.
    EXPECT_EQ(hdrtest::operatorResult("RV_calcPixelColorExchange", all, hdrtest::operatorBlock(RV_ColorExchangeDescriptor)).pixels, all.pixels);
    RV_Params sepia = hdrtest::operatorBlock(RV_SepiaDescriptor);
    hdrtest::setFlatCurve(sepia, 0, 0.0f);
    const Image toned = hdrtest::operatorResult("RV_calcPixelSepia", all, sepia);
    EXPECT_TRUE(hdrtest::sameUpToFloatRoundTrip(all.data(), toned.data(), all.pixels.size()));
    // The negative twice gives the source back exactly.
    const Image once = hdrtest::operatorResult("RV_calcPixelNegative", all, hdrtest::operatorBlock(RV_NegativeDescriptor));
    EXPECT_EQ(once.at(0, 0, 0), 65535);
    EXPECT_EQ(once.at(255, 255, 0), 0);
    EXPECT_EQ(hdrtest::operatorResult("RV_calcPixelNegative", once, hdrtest::operatorBlock(RV_NegativeDescriptor)).pixels, all.pixels);
}

TEST(ChannelColour, WhiteBalanceFactors)
{
    const Image src = hdrtest::makeConstant(2, 2, 65535, 32768, 1000);
    // The default white: v = 1.99999, every factor 0.99998.
    const Image white = hdrtest::operatorResult("RV_calcPixelWhitebalance", src, hdrtest::operatorBlock(RV_WhitebalanceDescriptor));
    EXPECT_EQ(white.at(1, 1, 0), 65533);
    EXPECT_EQ(white.at(1, 1, 1), 32767);
    EXPECT_EQ(white.at(1, 1, 2), 999);
    // W = (0.8, 0.9, 1.0): factors 1.21, 1.0, 0.81; red clips.
    RV_Params p = hdrtest::operatorBlock(RV_WhitebalanceDescriptor);
    p.p[0][2] = 0.8f;
    p.p[0][3] = 0.9f;
    const Image warm = hdrtest::operatorResult("RV_calcPixelWhitebalance", hdrtest::makeConstant(1, 1, 40000, 40000, 40000), p);
    EXPECT_EQ(warm.at(0, 0, 0), 48399);  // 40000 x 1.21 (0.33333 instead of 1/3)
    EXPECT_NEAR(warm.at(0, 0, 1), 40000, 1);
    EXPECT_NEAR(warm.at(0, 0, 2), 32400, 2);
    EXPECT_EQ(hdrtest::operatorResult("RV_calcPixelWhitebalance", src, p).at(0, 0, 0), 65535);
}

TEST(ChannelColour, RGBPointStretchesBetweenItsPoints)
{
    // Red low point 0.25 (slider 0.25 / 0.499): values up to 16383 go to 0, the rest stretch to 65535.
    RV_Params p = hdrtest::operatorBlock(RV_ManualRGBpointDescriptor, {{0, 0.25f / 0.499f}});
    Image src = hdrtest::makeImage(4, 1);
    const uint16_t reds[4] = {16383, 16384, 40960, 65535};
    for (int x = 0; x < 4; ++x)
        src.at(x, 0, 0) = reds[x];
    const Image out = hdrtest::operatorResult("RV_calcPixelManualRGBpoint", src, p);
    EXPECT_EQ(out.at(0, 0, 0), 0);
    EXPECT_LE(out.at(1, 0, 0), 2);
    EXPECT_NEAR(out.at(2, 0, 0), 32767, 2);
    EXPECT_EQ(out.at(3, 0, 0), 65535);
}

TEST(ChannelColour, WeighedRGBLowPointsAndItsTwoMessages)
{
    // Constant channels V give the low point (V - 1) / 65535: 65535 / (65536 - V) after the stretch;
    // an all-0 channel stays 0.
    const Image src = hdrtest::makeConstant(31, 17, 30000, 0, 65000);
    hdrtest::ProgressRecorder progress;
    Image out = hdrtest::makeImage(src.width, src.height);
    ASSERT_EQ(hdrtest::runOperator("RV_calcPixelWeighedRGB", src, out, hdrtest::operatorBlock(RV_WeighedRGBDescriptor), 3),
              RV_OK);
    EXPECT_EQ(progress.count(), 2u);
    EXPECT_NEAR(out.at(5, 5, 0), 1, 1);  // 65535 / 35536 -> (x 65535 truncated) 1
    EXPECT_EQ(out.at(5, 5, 1), 0);
    EXPECT_NEAR(out.at(5, 5, 2), 121, 2);  // 65535 / 536
    // A ramp at s = 0 sends only the darkest 0.01 % to black.
    const Image ramp = hdrtest::makeGradient(20000, 1);
    const Image stretched = hdrtest::operatorResult("RV_calcPixelWeighedRGB", ramp, hdrtest::operatorBlock(RV_WeighedRGBDescriptor, {{0, 0.0f}}));
    int black = 0;
    for (int x = 0; x < ramp.width; ++x)
        black += stretched.at(x, 0, 0) == 0;
    EXPECT_GE(black, 2);
    EXPECT_LE(black, 4);
}

TEST(ChannelColour, RedEyes)
{
    Image src = hdrtest::makeImage(4, 1);
    const uint16_t px[4][3] = {{50000, 0, 0}, {1, 0, 0}, {30000, 10000, 10000}, {12000, 10000, 10000}};
    for (int x = 0; x < 4; ++x)
        for (int c = 0; c < 3; ++c)
            src.at(x, 0, c) = px[x][c];
    for (float s : {0.0f, 0.5f, 1.0f})
    {
        const Image out = hdrtest::operatorResult("RV_calcPixelRedEyes", src, hdrtest::operatorBlock(RV_RedEyesDescriptor, {{0, s}}));
        // Green = blue = 0 turns black at every strength.
        EXPECT_EQ(out.at(0, 0, 0), 0) << s;
        EXPECT_EQ(out.at(1, 0, 0), 0) << s;
        EXPECT_EQ(out.at(2, 0, 1), 10000);
    }
    // s = 1 (L = 0): q = 3 pulls red fully to the mean; q = 1.2 by t = 0.9.
    const Image full = hdrtest::operatorResult("RV_calcPixelRedEyes", src, hdrtest::operatorBlock(RV_RedEyesDescriptor, {{0, 1.0f}}));
    EXPECT_EQ(full.at(2, 0, 0), 10000);
    EXPECT_NEAR(full.at(3, 0, 0), 10200, 1);
    // s = 0.5 (L = 2.5): q = 1.2 stays.
    EXPECT_EQ(hdrtest::operatorResult("RV_calcPixelRedEyes", src, hdrtest::operatorBlock(RV_RedEyesDescriptor)).at(3, 0, 0), 12000);
}

TEST(ChannelColour, OriginalBlend)
{
    const Image original = hdrtest::makeTexture(23, 19, 4);
    const Image processed = hdrtest::makeTexture(23, 19, 9);
    const auto blend = [&](float intensity, float mask, const Image& source) {
        RV_Params p = hdrtest::operatorBlock(RV_OriginalBlendDescriptor, {{0, intensity}});
        hdrtest::setFlatCurve(p, 1, mask);
        Image dst = processed;
        EXPECT_EQ(hdrtest::runOperator("RV_calcPixelOriginalBlend", source, dst, p), RV_OK);
        return dst;
    };
    EXPECT_EQ(blend(1.0f, 1.0f, original).pixels, original.pixels);   // I = 1 restores the source
    EXPECT_EQ(blend(0.5f, 1.0f, original).pixels, processed.pixels);  // the default I = 0
    EXPECT_EQ(blend(1.0f, 0.0f, original).pixels, processed.pixels);  // a zero mask
    EXPECT_EQ(blend(0.0f, 1.0f, processed).pixels, processed.pixels);  // source = destination
    // I = -1: 2d - s, clamped.
    const Image doubled = blend(0.0f, 1.0f, original);
    for (size_t i = 0; i < doubled.pixels.size(); i += 97)
    {
        const int expected = std::min(65535, std::max(0, 2 * processed.pixels[i] - original.pixels[i]));
        EXPECT_NEAR(doubled.pixels[i], expected, 1) << i;
    }
    hdrtest::expectSameForThreadCounts([&] { return hdrtest::asBytes(blend(0.8f, 0.7f, original).pixels); });
}

TEST(ChannelColour, BalanceAndMixingFormulas)
{
    // Magenta-Grün alone at either end: red lightened (exponent 0.5025), blue darkened (1.4975).
    const Image grey = hdrtest::makeConstant(1, 1, 16384, 16384, 16384);
    for (float vG : {0.0f, 1.0f})
    {
        const Image out = hdrtest::operatorResult("RV_calcPixelColorBalance", grey, hdrtest::operatorBlock(RV_ColorBalanceDescriptor, {{1, vG}}));
        EXPECT_NEAR(out.at(0, 0, 0), (int)(std::pow(16384.0 / 65535.0, 0.5025) * 65535.0), 2) << vG;
        EXPECT_NEAR(out.at(0, 0, 2), (int)(std::pow(16384.0 / 65535.0, 1.4975) * 65535.0), 2) << vG;
    }
    // An exponent clamped to 0 sets the whole channel to 65535 (0 included).
    const Image black = hdrtest::operatorResult("RV_calcPixelColorBalance", hdrtest::makeConstant(1, 1, 0, 0, 0),
                            hdrtest::operatorBlock(RV_ColorBalanceDescriptor, {{0, 1.0f}, {1, 1.0f}}));
    EXPECT_EQ(black.at(0, 0, 0), 65535);

    const Image src = hdrtest::makeConstant(1, 1, 1000, 20000, 60000);
    const struct
    {
        float rg, rb, gb;
        int r, g, b;
    } mixes[] = {
        {1, 0, 0, 20000, 1000, 60000},  {0, 1, 0, 60000, 20000, 1000}, {0, 0, 1, 1000, 60000, 20000},
        {0.5f, 0, 0, 10500, 10500, 60000}, {1, 1, 1, 60000, 20000, 1000},
    };
    for (const auto& m : mixes)
    {
        const Image out = hdrtest::operatorResult("RV_calcPixelColorExchange", src,
                              hdrtest::operatorBlock(RV_ColorExchangeDescriptor, {{0, m.rg}, {1, m.rb}, {2, m.gb}}));
        EXPECT_EQ(out.at(0, 0, 0), m.r);
        EXPECT_EQ(out.at(0, 0, 1), m.g);
        EXPECT_EQ(out.at(0, 0, 2), m.b);
    }
}

TEST(ChannelColour, GammaAndSepiaFormulas)
{
    // Gamma 0.005 lifts the smallest non-zero value to about 62000; 1.995 keeps white and darkens.
    Image src = hdrtest::makeImage(3, 1);
    src.at(0, 0, 0) = 1;
    src.at(1, 0, 0) = 65535;
    src.at(2, 0, 0) = 32768;
    const Image lifted = hdrtest::operatorResult("RV_calcPixelGammaColor", src, hdrtest::operatorBlock(RV_GammaColorDescriptor, {{0, 1.0f}}));
    EXPECT_EQ(lifted.at(0, 0, 1), 0);
    EXPECT_NEAR(lifted.at(0, 0, 0), 62000, 300);
    const Image darker = hdrtest::operatorResult("RV_calcPixelGammaColor", src, hdrtest::operatorBlock(RV_GammaColorDescriptor, {{0, 0.0f}}));
    EXPECT_EQ(darker.at(1, 0, 0), 65535);
    EXPECT_NEAR(darker.at(2, 0, 0), (int)(std::pow(32768.0 / 65535.0, 1.995) * 65535.0), 2);

    // Sepia with a grey tint and a full mask: the luminance L in all channels.
    hdrtest::LuminanceWeights even(0.25f, 0.5f, 0.25f);
    RV_Params p = hdrtest::operatorBlock(RV_SepiaDescriptor);
    p.p[1][2] = p.p[1][3] = p.p[1][4] = 0.5f;
    const Image toned = hdrtest::operatorResult("RV_calcPixelSepia", hdrtest::makeConstant(1, 1, 40000, 20000, 0), p);
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(toned.at(0, 0, c), 20000, 1);
    // The default tint (1.133, 1.033, 0.833) saturates a bright pixel.
    const Image bright = hdrtest::operatorResult("RV_calcPixelSepia", hdrtest::makeConstant(1, 1, 65535, 65535, 65535),
                             hdrtest::operatorBlock(RV_SepiaDescriptor));
    EXPECT_EQ(bright.at(0, 0, 0), 65535);
    EXPECT_NEAR(bright.at(0, 0, 2), 54612, 2);
}

TEST(ChannelColour, WorkingMemoryFailureLeavesTheDestination)
{
    const Image src = hdrtest::makeTexture(16, 9, 5);
    for (const char* kernel : {"RV_calcPixelManualRGBpoint", "RV_calcPixelWeighedRGB"})
    {
        Image dst = hdrtest::makeConstant(16, 9, 1, 2, 3);
        const Image before = dst;
        RV_ClearBuffer();
        {
            hdrtest::FailAllocations fail(0);
            EXPECT_EQ(hdrtest::runOperator(kernel, src, dst, hdrtest::operatorBlock(RV_ManualRGBpointDescriptor)),
                      RV_ERR_NOMEM)
                << kernel;
        }
        EXPECT_EQ(dst.pixels, before.pixels) << kernel;
    }
}

TEST(ChannelColour, CatalogueEntriesAndRegistry)
{
    const RV_OpDescriptor& balance = RV_ColorBalanceDescriptor;
    EXPECT_STREQ(balance.kernel, "RV_calcPixelColorBalance");
    EXPECT_STREQ(balance.displayName, "Farbbalance");
    const char* names[] = {"Cyan-Rot", "Magenta-Grün", "Gelb-Blau"};
    for (int k = 0; k < 3; ++k)
    {
        const RV_OpSlot& s = balance.slotTable[k];
        EXPECT_EQ(s.kind, RV_OPSLOT_SLIDER);
        EXPECT_STREQ(s.name, names[k]);
        EXPECT_EQ(s.shownMin, -100.0f);
        EXPECT_EQ(s.shownMax, 100.0f);
        EXPECT_STREQ(s.unit, "%");
        EXPECT_EQ(s.defaultValue, 0.5f);
    }
    // Each descriptor's kernel is registered under its own name.
    for (const Operator& op : operators())
    {
        const RV_KernelEntry* entry = RV_FindKernel(op.descriptor->kernel);
        EXPECT_TRUE(entry && entry->function) << op.descriptor->kernel;
    }
    EXPECT_TRUE(RV_FindKernel(RV_OriginalBlendDescriptor.kernel)->function);

    // Not needed while slots 0..2 all lie within 0.499..0.501.
    const struct
    {
        float a, b, c;
        int needed;
    } cases[] = {{0.5f, 0.5f, 0.5f, 0}, {0.499f, 0.501f, 0.5f, 0}, {0.498f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.502f, 1}};
    for (const auto& c : cases)
    {
        RV_Params p = hdrtest::operatorBlock(balance, {{0, c.a}, {1, c.b}, {2, c.c}});
        EXPECT_EQ(RV_UI_isKernelExecutionNeeded("RV_calcPixelColorBalance", &p), c.needed) << c.a << " " << c.c;
    }
}
