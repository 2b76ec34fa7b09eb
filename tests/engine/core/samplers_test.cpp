#include "engine/core/RV_samplers.h"
#include "engine/fusion/RV_fusion.h"

#include <vector>

#include <gtest/gtest.h>

namespace
{
// A one-row RGB16 texture with the same value in every channel.
std::vector<uint16_t> greyRow(std::initializer_list<uint16_t> values)
{
    std::vector<uint16_t> row;
    for (uint16_t v : values)
        row.insert(row.end(), {v, v, v});
    return row;
}

TEST(Samplers, ClampedBilinearAtBordersAndNegativeCoordinates)
{
    const std::vector<uint16_t> row = greyRow({0, 65535, 1000, 2000});
    struct Case
    {
        float x, y;
        int expected;
    };
    const Case cases[] = {
        {0.5f, 0.f, 32767},    // (65535 * 8192) >> 14
        {-0.5f, 0.f, 0},       // left of the texture: the edge pixel only
        {-7.25f, -3.f, 0},     // far outside: still the edge pixel
        {3.5f, 0.f, 2000},     // width - 0.5: the last pixel
        {12.f, 5.f, 2000},     // right of and below the texture
        {1.25f, 0.f, 49401},   // weight trunc(0.25 * 16384) = 4096
    };
    for (const Case& c : cases)
    {
        int r = -1, g = -1, b = -1;
        RV_tex2D16intBilinearToInt(4, 1, row.data(), &r, &g, &b, c.x, c.y);
        EXPECT_EQ(r, c.expected) << c.x << "," << c.y;
        EXPECT_EQ(RV_tex2D16intBilinearGreenToInt(4, 1, row.data(), c.x, c.y), c.expected);
        const RV_float3 f = RV_tex2D16intBilinear(4, 1, row.data(), c.x, c.y);
        EXPECT_EQ(f.z, static_cast<float>(c.expected) * 1.5259022e-5f);
        uint16_t us[3] = {0, 0, 0};
        RV_tex2D16intBilinearToUShort(4, 1, row.data(), &us[0], &us[1], &us[2], c.x, c.y);
        EXPECT_EQ(us[1], c.expected);
    }
    EXPECT_NEAR(RV_tex2D16intBilinear(4, 1, row.data(), 0.5f, 0.f).x, 0.499992f, 1e-6f);
}

TEST(Samplers, FixedPointMixesVerticallyThenHorizontally)
{
    // 2 x 2: the diagonal holds 1. A float bilinear mix would give 0.5 at the
    // centre; the 14-bit steps truncate each vertical mix to 0 first.
    std::vector<uint16_t> tex = {1, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1, 1};
    int r = -1, g = -1, b = -1;
    RV_tex2D16intBilinearToInt(2, 2, tex.data(), &r, &g, &b, 0.5f, 0.5f);
    EXPECT_EQ(r, 0);
    // Larger values: rows mixed first, each shifted right by 14.
    tex = {30001, 0, 0, 10000, 0, 0, 20000, 0, 0, 7, 0, 0};
    RV_tex2D16intBilinearToInt(2, 2, tex.data(), &r, &g, &b, 0.3f, 0.7f);
    const int wy = static_cast<int>(0.7f * 16384.f), wx = static_cast<int>(0.3f * 16384.f);
    const int v0 = (20000 * wy + 30001 * (16384 - wy)) >> 14;
    const int v1 = (7 * wy + 10000 * (16384 - wy)) >> 14;
    EXPECT_EQ(r, (v1 * wx + v0 * (16384 - wx)) >> 14);
}

TEST(Samplers, EightBitTexturesAreLiftedByShifting)
{
    const std::vector<uint8_t> white(4 * 3 * 3, 255);
    const RV_float3 c = RV_tex2D8intBilinear(4, 3, white.data(), 1.3f, 1.6f);
    EXPECT_NEAR(c.x, 0.99611f, 1e-5f);
    EXPECT_EQ(c.x, 65280 * 1.5259022e-5f);
    EXPECT_EQ(RV_tex2D8intBilinearGreenToInt(4, 3, white.data(), -2.f, 9.f), 65280);
    int r = 0, g = 0, b = 0;
    std::vector<uint8_t> tex = {10, 20, 30, 40, 50, 60};
    RV_tex2D8intToInt(2, 1, tex.data(), &r, &g, &b, 1.9f, 0.f);
    EXPECT_EQ(r, 40 * 256);
    EXPECT_EQ(b, 60 * 256);
    const RV_float2 rg = RV_tex2D8intBilinearRG(2, 1, tex.data(), 0.5f, 0.f);
    EXPECT_EQ(rg.x, ((40 * 256 * 8192 + 10 * 256 * 8192) >> 14) * 1.5259022e-5f);
    EXPECT_EQ(RV_tex2D8intBilinearSeemlessG(2, 1, tex.data(), -0.5f, 0.f),
              ((20 * 256 * 8192 + 50 * 256 * 8192) >> 14) * 1.5259022e-5f);
}

TEST(Samplers, SeamlessAddressingWrapsAroundBothEdges)
{
    const std::vector<uint16_t> row = greyRow({0, 100, 200, 40000});
    // x = -0.5 on a 4-pixel row mixes pixels 3 and 0 half and half.
    int r = -1, g = -1, b = -1;
    RV_tex2D16intBilinearSeemlessToInt(4, 1, row.data(), &r, &g, &b, -0.5f, 0.f);
    EXPECT_EQ(r, 20000);
    RV_tex2D16intBilinearSeemlessToInt(4, 1, row.data(), &r, &g, &b, 3.5f, 0.f);
    EXPECT_EQ(r, 20000);
    RV_tex2D16intBilinearSeemlessToInt(4, 1, row.data(), &r, &g, &b, 9.f, -3.f);  // column 1
    EXPECT_EQ(r, 100);
    EXPECT_EQ(RV_tex2D16intBilinearSeemless(4, 1, row.data(), -8.5f, 0.f).y, 20000 * 1.5259022e-5f);
    EXPECT_EQ(RV_tex2D16intBilinearSeemlessG(4, 1, row.data(), -0.5f, 0.f), 20000 * 1.5259022e-5f);

    // Nearest: x truncated toward zero first, so -0.5 reads column 0 and -1.5 column 3.
    EXPECT_EQ(RV_tex2D16intSeemless(4, 1, row.data(), -0.5f, 0.f).x, 0.f);
    EXPECT_EQ(RV_tex2D16intSeemless(4, 1, row.data(), -1.5f, 0.f).x, 40000 * 1.5259022e-5f);
    EXPECT_EQ(RV_tex2D16intSeemless(4, 1, row.data(), 6.2f, 2.f).x, 200 * 1.5259022e-5f);

    // Vertically: a 1 x 2 column, y = -0.5 mixes rows 1 and 0.
    const std::vector<uint8_t> column = {0, 0, 0, 200, 100, 50};
    const RV_float2 rb = RV_tex2D8intBilinearSeemlessRB(1, 2, column.data(), 0.f, -0.5f);
    EXPECT_EQ(rb.x, ((200 * 256 * 8192) >> 14) * 1.5259022e-5f);
    EXPECT_EQ(rb.y, ((50 * 256 * 8192) >> 14) * 1.5259022e-5f);

    // The texture and the second map at the same point.
    const std::vector<uint8_t> second = {8, 9, 10, 16, 17, 18};
    float colour[3] = {0, 0, 0}, pair[2] = {0, 0};
    RV_tex2D8intBilinearSeemlessRGBUV(1, 2, column.data(), second.data(), colour, pair, 0.f, 1.f);
    EXPECT_EQ(colour[1], 100 * 256 * 1.5259022e-5f);
    EXPECT_EQ(pair[0], 16 * 256 * 1.5259022e-5f);
    EXPECT_EQ(pair[1], 18 * 256 * 1.5259022e-5f);
}

TEST(Samplers, NearestAndClipMembers)
{
    const std::vector<uint16_t> tex = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};  // 2 x 2
    int r = 0, g = 0, b = 0;
    RV_tex2D16intToInt(2, 2, tex.data(), &r, &g, &b, 1.9f, -4.f);
    EXPECT_EQ(r, 4);
    EXPECT_EQ(RV_tex2D16intGreenToInt(2, 2, tex.data(), 0.f, 7.f), 8);
    EXPECT_EQ(RV_tex2D16intClip(-1, 1, 2, 2, tex.data()).z, 9 * 1.5259022e-5f);
    const float grey = (10 + 11 + 12) * 1.5259022e-5f * 0.3333f;
    EXPECT_FLOAT_EQ(RV_tex2D16intClipAddVar(5, 5, 2, 2, tex.data(), 0.f), grey * grey);
    EXPECT_FLOAT_EQ(RV_tex2D16intBilinearAddVar(2, 2, tex.data(), grey, 1.f, 1.f), 0.f);
}

TEST(Samplers, AlignmentSamplersUseTheZoomTable)
{
    RV_UI_CalcZoomTable(1);
    std::vector<uint16_t> tex(8 * 3 * 3);
    for (size_t i = 0; i < tex.size(); ++i)
        tex[i] = static_cast<uint16_t>(i * 997);

    // Weight of the second neighbour: table[trunc(f * 65535)].
    uint16_t out[3] = {0, 0, 0};
    RV_tex2D16intAlignToUShort(8, 3, tex.data(), out, 2.25f, 1.f);
    const int wx = static_cast<int>(RV_izoomtable[static_cast<int>(0.25f * 65535.f)]);
    const int expected = (tex[(8 + 3) * 3] * wx + tex[(8 + 2) * 3] * (16384 - wx)) >> 14;
    EXPECT_EQ(out[0], expected);

    // A whole row equals the point sampler at each position.
    std::vector<uint16_t> line(8 * 3, 0);
    RV_line2D16intAlignToUShort(8, 3, tex.data(), line.data(), 0.4f, 0.75f, 1.5f);
    float x = 0.4f;
    for (int i = 0; i < 8; ++i, x += 0.75f)
    {
        RV_tex2D16intAlignToUShort(8, 3, tex.data(), out, x, 1.5f);
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(line[i * 3 + c], out[c]) << i;
    }

    // x0 = -2.5, dx = 1: the first three pixels have no source column and stay.
    std::vector<uint16_t> clipped(8 * 3, 7);
    RV_lineclip2D16intAlignToUShort(8, 3, tex.data(), clipped.data(), -2.5f, 1.f, 0.f);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(clipped[i * 3], 7) << i;
    RV_tex2D16intAlignToUShort(8, 3, tex.data(), out, 0.5f, 0.f);
    EXPECT_EQ(clipped[3 * 3], out[0]);
    EXPECT_NE(clipped[7 * 3], 7);

    // Mode 0 (a table of zeros) gives the first neighbour the full weight.
    RV_UI_CalcZoomTable(0);
    RV_tex2D16intAlignToUShort(8, 3, tex.data(), out, 2.9f, 1.9f);
    EXPECT_EQ(out[0], tex[(8 + 2) * 3]);
    RV_UI_CalcZoomTable(1);
}
}  // namespace
