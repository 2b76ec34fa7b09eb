// Bokeh and light bokeh with a disc aperture in the texture slots: a bright
// point on black becomes a sharp-edged disc of the shape's size, the
// saturation and light blend at their neutral settings, the missing texture,
// the kernel size and the thread counts.
#include "tests/support/enginetextures.h"
#include "tests/support/operators.h"

#include "engine/RV_engine.h"

#include <cmath>

using hdrtest::Image;

namespace
{
// A 64 x 64 shape texture: green full inside a disc of radius 30 about the
// centre, 0 outside.
Image disc()
{
    Image img = hdrtest::makeImage(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
        {
            const float dx = x - 31.5f, dy = y - 31.5f;
            const uint16_t v = dx * dx + dy * dy < 30.0f * 30.0f ? 65535 : 0;
            img.at(x, y, 0) = img.at(x, y, 1) = img.at(x, y, 2) = v;
        }
    return img;
}

Image run(const RV_OpDescriptor& d, const Image& src, RV_Params p)
{
    Image dst = src;
    EXPECT_EQ(hdrtest::runOperator(d.kernel, src, dst, p), RV_OK) << d.kernel;
    return dst;
}
}  // namespace

TEST(Bokeh, ABrightPointBecomesASharpDisc)
{
    hdrtest::TextureSlot shape(RV_BOKEH_BLUR_FIRST_SLOT, disc());
    // 200 x 200 black with a bright 6 x 6 block in the middle; work scale 0.4
    // (80 x 80), shape size z = 0.5: S = 32 work pixels, the disc's radius
    // 15 work pixels = 37.5 pixels, widened by the block.
    Image src = hdrtest::makeConstant(200, 200, 0, 0, 0);
    for (int y = 97; y < 103; ++y)
        for (int x = 97; x < 103; ++x)
            src.at(x, y, 0) = 60000, src.at(x, y, 1) = 50000, src.at(x, y, 2) = 40000;
    const Image out = run(RV_BokehBlurDescriptor, src, hdrtest::operatorBlock(RV_BokehBlurDescriptor, {{1, 0.25f}}));
    // Only the bright pixels have weight: inside the disc every pixel is the
    // same mean of them, in the block's hue; outside it black. In every
    // direction the edge lies at 37.5 to 44 pixels and falls within a few.
    const int centre[3] = {out.at(100, 100, 0), out.at(100, 100, 1), out.at(100, 100, 2)};
    EXPECT_GT(centre[0], 30000);
    EXPECT_NEAR((double)centre[0] / centre[2], 1.5, 0.01);
    for (int a = 0; a < 16; ++a)
    {
        const float dx = std::cos(a * 0.3927f), dy = std::sin(a * 0.3927f);
        auto at = [&](float r, int c) { return out.at((int)(100 + r * dx), (int)(100 + r * dy), c); };
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(at(25.0f, c), centre[c], 2) << a;
        EXPECT_EQ(at(50.0f, 0), 0) << a;
        int edge = 30;
        while (edge < 50 && at((float)edge, 0) > centre[0] / 2)
            ++edge;
        EXPECT_GE(edge, 37) << a;
        EXPECT_LE(edge, 45) << a;
        EXPECT_LT(at((float)edge + 3.0f, 0), 3000) << a;
    }
}

TEST(Bokeh, NeutralSettingsAndTheMissingTexture)
{
    const Image src = hdrtest::makeTexture(60, 40, 3);
    {
        // No shape in the slot: -1, the destination as it was.
        Image dst = hdrtest::makeConstant(60, 40, 1, 2, 3);
        const Image before = dst;
        EXPECT_EQ(hdrtest::runOperator(RV_BokehBlurDescriptor.kernel, src, dst,
                                       hdrtest::operatorBlock(RV_BokehBlurDescriptor)),
                  RV_ERR_NOMEM);
        EXPECT_EQ(dst.pixels, before.pixels);
        EXPECT_EQ(RV_UI_getKernelSize("RV_calcPixelBokehBlur", nullptr), 256);
        EXPECT_EQ(RV_UI_getKernelSize("RV_calcPixelBokehLight", nullptr), 256);
    }
    hdrtest::TextureSlot shape(RV_BOKEH_BLUR_FIRST_SLOT, disc());
    hdrtest::TextureSlot light(RV_BOKEH_LIGHT_FIRST_SLOT, disc());
    // Light bokeh with "Leuchten" 0 gives the source through the float scale.
    const Image same = run(RV_BokehLightDescriptor, src, hdrtest::operatorBlock(RV_BokehLightDescriptor, {{3, 0.0f}}));
    EXPECT_TRUE(hdrtest::sameUpToFloatRoundTrip(src.data(), same.data(), src.pixels.size()));
    // "Sättigung" at its low end (s = 1) makes the bokeh grey; the middle keeps its colours.
    const Image grey = run(RV_BokehBlurDescriptor, src, hdrtest::operatorBlock(RV_BokehBlurDescriptor, {{4, 0.0f}}));
    const Image kept = run(RV_BokehBlurDescriptor, src, hdrtest::operatorBlock(RV_BokehBlurDescriptor));
    int spread = 0;
    for (size_t i = 0; i < grey.pixels.size(); i += 3)
    {
        EXPECT_LE(std::abs(grey.pixels[i] - grey.pixels[i + 2]), 2) << i;
        spread = std::max(spread, std::abs(kept.pixels[i] - kept.pixels[i + 2]));
    }
    EXPECT_GT(spread, 1000);
    // An all-dark shape gathers nothing: the reduced picture scaled back up,
    // so "Unschärfe" makes no difference.
    hdrtest::TextureSlot dark(RV_BOKEH_BLUR_FIRST_SLOT, hdrtest::makeConstant(64, 64, 2000, 2000, 2000));
    EXPECT_EQ(run(RV_BokehBlurDescriptor, src, hdrtest::operatorBlock(RV_BokehBlurDescriptor, {{1, 1.0f}})).pixels,
              run(RV_BokehBlurDescriptor, src, hdrtest::operatorBlock(RV_BokehBlurDescriptor, {{1, 0.0f}})).pixels);
}

TEST(Bokeh, SameBytesForOneThreeAndEightThreads)
{
    hdrtest::TextureSlot shape(RV_BOKEH_BLUR_FIRST_SLOT, disc());
    hdrtest::TextureSlot light(RV_BOKEH_LIGHT_FIRST_SLOT, disc());
    const Image src = hdrtest::makeTexture(90, 70, 5);
    for (const RV_OpDescriptor* d : {&RV_BokehBlurDescriptor, &RV_BokehLightDescriptor})
    {
        const RV_Params p = hdrtest::operatorBlock(*d, {{1, 0.3f}});
        hdrtest::expectSameForThreadCounts([&] { return hdrtest::asBytes(run(*d, src, p).pixels); });
    }
}
