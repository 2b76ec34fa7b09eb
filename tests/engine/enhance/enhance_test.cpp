// The edge enhancers, the directional and gradient sharpeners and the
// gradient soften / HD gradient sharpen: the operator contract, neutral
// settings, the documented formula at a pixel, and what each does to an edge.
#include "tests/support/harness.h"
#include "tests/support/operatorcontract.h"

#include "engine/RV_engine.h"

#include <cmath>
#include <cstring>

using hdrtest::Image;
using hdrtest::OperatorContract;

namespace
{
RV_Params block(const RV_OpDescriptor& d, std::initializer_list<std::pair<int, float>> values = {})
{
    return hdrtest::operatorBlock(d, values);
}

RV_Params dirSharpenBlock(float strength, float x1, float y1, float x2, float y2)
{
    RV_Params p = block(RV_DirSharpenDescriptor, {{0, strength}});
    p.p[1][0] = x1;
    p.p[1][1] = y1;
    p.p[1][2] = x2;
    p.p[1][3] = y2;
    return p;
}

std::vector<OperatorContract> operators()
{
    return {
        {"RV_calcPixelEnhance", block(RV_EnhanceDescriptor, {{0, 0.02f}, {1, 1.0f}, {2, 0.5f}})},
        {"RV_calcPixelColorEnhance", block(RV_ColorEnhanceDescriptor, {{0, 0.02f}, {1, 0.8f}})},
        {"RV_calcPixelArtworkEnhance", block(RV_ArtworkEnhanceDescriptor, {{0, 0.02f}, {1, 0.7f}})},
        {"RV_calcPixelDirSharpen", dirSharpenBlock(0.8f, 0.1f, 0.2f, 0.9f, 0.6f)},
        {"RV_calcPixelGradientSharpen", block(RV_GradientSharpenDescriptor, {{0, 0.2f}, {1, 0.6f}})},
        {"RV_calcPixelGradientSoften", block(RV_GradientSoftenDescriptor, {{0, 0.1f}, {2, 1.0f}})},
        {"RV_calcPixelGradientHDSharpen", block(RV_GradientHDSharpenDescriptor, {{0, 0.1f}, {2, 1.0f}})},
    };
}

// Grey halves: left `dark`, right `bright`.
Image step(int w, int h, uint16_t dark, uint16_t bright)
{
    Image img = hdrtest::makeConstant(w, h, dark, dark, dark);
    for (int y = 0; y < h; ++y)
        for (int x = w / 2; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                img.at(x, y, c) = bright;
    return img;
}
}  // namespace

TEST(Enhancers, KeepTheOperatorContract)
{
    const Image src = hdrtest::makeTexture(48, 37, 5);
    for (const OperatorContract& op : operators())
    {
        hdrtest::expectOperatorContract(op, src);
        hdrtest::expectExtremeSlotsStayInBounds(op);
    }
}

TEST(Enhancers, PanoramaModeJoinsTheLeftAndRightEdges)
{
    const Image src = hdrtest::makeTexture(40, 12, 11);
    hdrtest::PanoramaMode panorama(1);
    for (const OperatorContract& op : operators())
    {
        if (std::strcmp(op.kernel, "RV_calcPixelEnhance") && std::strcmp(op.kernel, "RV_calcPixelColorEnhance") &&
            std::strcmp(op.kernel, "RV_calcPixelArtworkEnhance"))
            continue;  // the others do not wrap or depend on absolute columns
        EXPECT_EQ(rolled(hdrtest::operatorResult(op.kernel, src, op.block), 13).pixels, hdrtest::operatorResult(op.kernel, rolled(src, 13), op.block).pixels)
            << op.kernel;
    }
}

TEST(Enhancers, NeutralSettingsPassTheImage)
{
    const Image src = hdrtest::makeTexture(33, 21, 8);
    struct Case
    {
        const char* kernel;
        RV_Params params;
        bool exact;  // bit for bit, otherwise up to the float round trip
    };
    RV_Params zeroMask = block(RV_DirSharpenDescriptor, {{0, 1.0f}});
    hdrtest::setFlatCurve(zeroMask, 2, 0.0f);
    RV_Params enhanceZeroMask = block(RV_EnhanceDescriptor, {{1, 1.0f}});
    hdrtest::setFlatCurve(enhanceZeroMask, 3, 0.0f);
    const Case cases[] = {
        // Macro detail 0: F = 1.
        {"RV_calcPixelEnhance", block(RV_EnhanceDescriptor, {{1, 0.0f}, {2, 1.0f}}), false},
        {"RV_calcPixelEnhance", enhanceZeroMask, false},
        {"RV_calcPixelDirSharpen", dirSharpenBlock(0.0f, 0.1f, 0.1f, 0.9f, 0.9f), false},
        {"RV_calcPixelDirSharpen", zeroMask, false},
        // A line of zero length samples the pixel itself.
        {"RV_calcPixelDirSharpen", dirSharpenBlock(1.0f, 0.5f, 0.5f, 0.5f, 0.5f), false},
        {"RV_calcPixelGradientSharpen", block(RV_GradientSharpenDescriptor, {{0, 1.0f}, {1, 0.0f}}), false},
        // Strength 0: the blend weight is 0 everywhere.
        {"RV_calcPixelGradientSoften", block(RV_GradientSoftenDescriptor, {{2, 0.0f}}), true},
        {"RV_calcPixelGradientHDSharpen", block(RV_GradientHDSharpenDescriptor, {{2, 0.0f}}), true},
    };
    for (const Case& c : cases)
    {
        const Image out = hdrtest::operatorResult(c.kernel, src, c.params);
        if (c.exact)
        {
            EXPECT_EQ(out.pixels, src.pixels) << c.kernel;
        }
        else
        {
            EXPECT_TRUE(hdrtest::sameUpToFloatRoundTrip(src.data(), out.data(), src.pixels.size())) << c.kernel;
        }
    }
}

TEST(Enhancers, FlatImagesPass)
{
    for (const OperatorContract& op : operators())
        for (uint16_t grey : {0, 257, 20000, 40000, 65535})
        {
            // The soften's local-contrast copy scales each channel by L / (L + 0.001).
            if (!std::strcmp(op.kernel, "RV_calcPixelGradientSoften"))
                continue;
            const Image flat = hdrtest::makeConstant(23, 17, grey, grey, (uint16_t)(grey / 2));
            const Image out = hdrtest::operatorResult(op.kernel, flat, op.block);
            for (size_t i = 0; i < flat.pixels.size(); ++i)
                ASSERT_LE(std::abs(out.pixels[i] - hdrtest::floatRoundTrip(flat.pixels[i])), 1) << op.kernel << " " << grey;
        }
}

TEST(Enhancers, BlackTargetHueIsTheGreyDirection)
{
    const Image src = hdrtest::makeTexture(30, 20, 4);
    RV_Params black = block(RV_ColorEnhanceDescriptor, {{0, 0.02f}, {1, 1.0f}});
    RV_Params grey = black;
    for (int i = 2; i < 5; ++i)
    {
        black.p[3][i] = 0.0f;
        grey.p[3][i] = 0.5f;
    }
    RV_Params red = grey;
    red.p[3][2] = 1.0f;
    red.p[3][3] = red.p[3][4] = 0.0f;
    const Image a = hdrtest::operatorResult("RV_calcPixelColorEnhance", src, black);
    EXPECT_EQ(a.pixels, hdrtest::operatorResult("RV_calcPixelColorEnhance", src, grey).pixels);
    EXPECT_NE(a.pixels, hdrtest::operatorResult("RV_calcPixelColorEnhance", src, red).pixels);
}

TEST(Enhancers, EnhanceFollowsItsFormulaAtAPixel)
{
    // A 3 x 1 grey image 20000 | 40000 | 20000 with luminance weights that
    // make a grey its own luminance: radius 1, the row's three samples.
    hdrtest::LuminanceWeights weights(0.25f, 0.5f, 0.25f);
    Image src = hdrtest::makeConstant(3, 1, 20000, 20000, 20000);
    for (int c = 0; c < 3; ++c)
        src.at(1, 0, c) = 40000;
    const float detail = 0.8f, micro = 0.3f;
    const Image out = hdrtest::operatorResult("RV_calcPixelEnhance", src, block(RV_EnhanceDescriptor, {{0, 0.0f}, {1, detail}, {2, micro}}));
    // L0 = trunc(40000 / 65535 x 65535) (39999 or 40000), neighbours 20000,
    // the centre's plane value 40000; gauss(+-1, 0) = exp(-1/2).
    const double c = 40000.0 / 65535.0;
    const int L0 = (int)((float)(40000 * 1.5259022e-5f) * 65535.0f);
    const double g1 = std::exp(-0.5);
    const double a1 = (L0 - 20000) / 65535.0, a0 = std::abs(L0 - 40000) / 65535.0;
    const double W = 2 * g1 / (a1 + 0.001) + 1 / (a0 + 0.001);
    const double S = 2 * g1 / (a1 + 0.001) * std::sqrt(a1) + (L0 >= 40000 ? 1 : -1) / (a0 + 0.001) * std::sqrt(a0);
    const double D = S / W;
    const double F = detail * ((1 - micro) * (1 + 1.3 * D) + micro * (1 + 5 * D / (std::sqrt(3 * c * c) + 0.001))) +
                     (1 - detail);
    const double expected = std::min(1.0, c * F) * 65535.0;
    for (int ch = 0; ch < 3; ++ch)
        EXPECT_NEAR(out.at(1, 0, ch), expected, 2.0);
}

TEST(Enhancers, EdgesGainContrastAndGradientSoftenFlattensNoise)
{
    const Image edge = step(24, 8, 20000, 40000);
    // The enhancers and the directional sharpener (line across the edge)
    // darken the dark side and brighten the bright side next to the edge,
    // compared with the flat parts away from it.
    const std::pair<const char*, RV_Params> sharpeners[] = {
        {"RV_calcPixelEnhance", block(RV_EnhanceDescriptor, {{0, 0.01f}, {1, 1.0f}, {2, 0.0f}})},
        {"RV_calcPixelDirSharpen", dirSharpenBlock(1.0f, 0.0f, 0.5f, 1.0f, 0.5f)},
        {"RV_calcPixelGradientHDSharpen", block(RV_GradientHDSharpenDescriptor, {{0, 0.1f}, {2, 1.0f}})},
    };
    for (const auto& s : sharpeners)
    {
        const Image out = hdrtest::operatorResult(s.first, edge, s.second);
        EXPECT_LT(out.at(11, 4, 1), out.at(1, 4, 1)) << s.first;
        EXPECT_LT(out.at(11, 4, 1), 20000) << s.first;
        EXPECT_GT(out.at(12, 4, 1), out.at(22, 4, 1)) << s.first;
        EXPECT_GT(out.at(12, 4, 1), 40000) << s.first;
    }
    // A bright pixel among darker ones along the line comes out brighter.
    Image dot = hdrtest::makeConstant(21, 5, 10000, 10000, 10000);
    for (int c = 0; c < 3; ++c)
        dot.at(10, 2, c) = 30000;
    EXPECT_GT(hdrtest::operatorResult("RV_calcPixelDirSharpen", dot, dirSharpenBlock(1.0f, 0.0f, 0.5f, 1.0f, 0.5f)).at(10, 2, 0), 30000);

    // The soften pulls noisy flat areas towards their local mean.
    Image noisy = hdrtest::makeConstant(40, 30, 30000, 30000, 30000);
    const Image noise = hdrtest::makeTexture(40, 30, 2);
    for (size_t i = 0; i < noisy.pixels.size(); ++i)
        noisy.pixels[i] = (uint16_t)(28000 + noise.pixels[i] / 16);
    const Image soft = hdrtest::operatorResult("RV_calcPixelGradientSoften", noisy, block(RV_GradientSoftenDescriptor, {{2, 1.0f}}));
    auto spread = [](const Image& img) {
        double sum = 0;
        for (int y = 1; y < img.height - 1; ++y)
            for (int x = 1; x < img.width - 1; ++x)
                sum += std::abs(img.at(x, y, 1) - img.at(x + 1, y, 1));
        return sum;
    };
    EXPECT_LT(spread(soft), 0.9 * spread(noisy));
}

TEST(Enhancers, RegistryAnswers)
{
    const RV_Params p = hdrtest::makeKernelParams({0.7f});
    EXPECT_EQ(RV_UI_getKernelSize("RV_calcPixelEnhance", &p), 350);
    EXPECT_EQ(RV_UI_getKernelSize("RV_calcPixelColorEnhance", &p), 350);
    EXPECT_EQ(RV_UI_getKernelSize("RV_calcPixelGradientSharpen", &p), 20);
    EXPECT_EQ(RV_UI_getKernelSize("RV_calcPixelGradientSoften", &p), 35);
}

// The plain enhancer's runs of vector lanes (pixels whose windows no side edge
// cuts, which the default radius leaves none of in a small picture) against
// one pixel at a time, on every target the processor runs: rows of 83 pixels
// hold runs and remainders between the cut windows at both edges.
TEST(Enhancers, VectorRunsGiveTheBytesOfOnePixelAtATime)
{
    const Image src = hdrtest::makeTexture(83, 27, 11);
    const RV_Params p = block(RV_EnhanceDescriptor, {{0, 0.04f}, {1, 1.0f}, {2, 0.5f}});
    for (const unsigned int panorama : {0u, 1u})
    {
        SCOPED_TRACE(panorama);
        const hdrtest::PanoramaMode mode(panorama);
        Image single;
        {
            const hdrtest::WideLanesMode off(0);
            single = hdrtest::operatorResult("RV_calcPixelEnhance", src, p);
        }
        EXPECT_FALSE(single.pixels == src.pixels);
        hdrtest::forEachVectorTarget([&](const char* target) {
            SCOPED_TRACE(target);
            EXPECT_TRUE(hdrtest::operatorResult("RV_calcPixelEnhance", src, p).pixels == single.pixels);
        });
    }
}
