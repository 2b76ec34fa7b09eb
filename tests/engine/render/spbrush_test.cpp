// The selective painter's brush stencil and stamping.
#include "engine/RV_engine.h"
#include "tests/support/harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

using hdrtest::Image;

namespace spbrush_test
{
constexpr int N = RV_SP_BRUSH_SIZE;
constexpr int C = RV_SP_BRUSH_CENTER;

uint16_t stencil(int i, int j)
{
    return RV_SP_Brush[(size_t)j * N + i];
}

std::vector<uint16_t> stencilCopy()
{
    return std::vector<uint16_t>(RV_SP_Brush, RV_SP_Brush + (size_t)N * N);
}

// A picture split by a vertical edge at column `edge`: dark left, bright right.
Image edgePicture(int width, int height, int edge)
{
    Image img = hdrtest::makeConstant(width, height, 8000, 8000, 8000);
    for (int y = 0; y < height; ++y)
        for (int x = edge; x < width; ++x)
            for (int c = 0; c < 3; ++c)
                img.at(x, y, c) = 50000;
    return img;
}
}  // namespace spbrush_test
using namespace spbrush_test;

TEST(SPBrush, StampApproachesTheTargetAndTouchesOnlyTheOverlap)
{
    RV_UI_ClearSPBrush();
    for (int j = C - 2; j <= C + 2; ++j)
        for (int i = C - 2; i <= C + 2; ++i)
            RV_SP_Brush[(size_t)j * N + i] = 65535;
    std::vector<uint16_t> mask(40 * 30, 0);
    const int expected[3] = {32763, 49146, 57339};
    for (int dab = 0; dab < 3; ++dab)
    {
        RV_UI_AddSPBrushToMask(10, 10, 40, 30, mask.data());
        EXPECT_EQ(expected[dab], mask[10 * 40 + 10]) << "dab " << dab;
    }
    EXPECT_EQ(57339, mask[8 * 40 + 12]);
    EXPECT_EQ(0, mask[10 * 40 + 13]);
    EXPECT_EQ(0, mask[7 * 40 + 10]);
    // Subtracting moves towards 0 by the same rule.
    RV_UI_SubSPBrushToMask(10, 10, 40, 30, mask.data());
    EXPECT_EQ((16384 - 8191) * 57339 >> 14, mask[10 * 40 + 10]);
    RV_UI_ClrSPBrushToMask(10, 10, 40, 30, mask.data(), 30000);
    EXPECT_EQ(((16384 - 8191) * ((16384 - 8191) * 57339 >> 14) + 8191 * 30000) >> 14, mask[10 * 40 + 10]);

    // The stencil hanging over every edge: only the mask's pixels change.
    std::vector<uint16_t> guarded(40 * 30 + 64, 777);
    uint16_t* small = guarded.data() + 32;
    std::fill(small, small + 40 * 30, 0);
    RV_UI_ClearSPBrush();
    std::fill(RV_SP_Brush, RV_SP_Brush + (size_t)N * N, 65535);
    RV_UI_AddSPBrushToMask(20, 15, 40, 30, small);
    for (int i = 0; i < 40 * 30; ++i)
        ASSERT_EQ(32763, small[i]) << i;
    for (int i = 0; i < 32; ++i)
        ASSERT_EQ(777, guarded[i]);
    for (size_t i = 32 + 40 * 30; i < guarded.size(); ++i)
        ASSERT_EQ(777, guarded[i]);
    // 600 pixels right of the right edge (and far outside): nothing.
    const std::vector<uint16_t> before(small, small + 40 * 30);
    RV_UI_AddSPBrushToMask(40 + 600, 15, 40, 30, small);
    RV_UI_AddSPBrushToMask(2147483000, -2147483000, 40, 30, small);
    RV_UI_AddSPBrushToMask(5, 5, 40, 30, nullptr);
    EXPECT_EQ(before, std::vector<uint16_t>(small, small + 40 * 30));
    RV_UI_ClearSPBrush();
}

TEST(SPBrush, PlainDiscWithoutEdgeDetection)
{
    const Image picture = hdrtest::makeTexture(300, 200, 5);  // busy, but edges are off
    // Fill: the paraboloid falling from the opacity at the centre to 0 at the rim.
    RV_UI_CalcSPBrush(RV_SP_BRUSH_FILL, 150, 100, 300, 200, picture.data(), 0.1f, 1.0f, 0.0005f, 0.0f);
    const int r = 51, r2 = r * r;
    EXPECT_EQ(65535, stencil(C, C));
    EXPECT_EQ((int)((float)(r2 - 400) * (65535.0f / r2)), stencil(C + 20, C));
    EXPECT_EQ((int)((float)(r2 - 900 - 100) * (65535.0f / r2)), stencil(C - 10, C + 30));
    EXPECT_EQ(0, stencil(C + r + 1, C));
    EXPECT_EQ(0, stencil(C, C - r - 1));
    // Ray cast: a linear fall-off from the centre.
    RV_UI_CalcSPBrush(RV_SP_BRUSH_RAYCAST, 150, 100, 300, 200, picture.data(), 0.1f, 1.0f, 0.0f, 0.0f);
    EXPECT_EQ(65535, stencil(C, C));
    EXPECT_NEAR(65535 / 2, stencil(C, C - r / 2), 2500);
    EXPECT_LT(stencil(C + r - 2, C), 4000);
    EXPECT_EQ(0, stencil(C + r + 3, C));
    // Other modes leave the stencil as it was.
    const std::vector<uint16_t> before = stencilCopy();
    RV_UI_CalcSPBrush(3, 150, 100, 300, 200, picture.data(), 0.5f, 1.0f, 0.0f, 0.0f);
    EXPECT_EQ(before, stencilCopy());
}

TEST(SPBrush, SizeAndOpacityLimits)
{
    const Image picture = hdrtest::makeConstant(64, 64, 20000, 20000, 20000);
    for (int mode : {RV_SP_BRUSH_FILL, RV_SP_BRUSH_RAYCAST})
    {
        // Size 0 is a radius of one pixel: the centre and its direct neighbours.
        RV_UI_CalcSPBrush(mode, 32, 32, 64, 64, picture.data(), 0.0f, 1.0f, 0.0f, 0.0f);
        EXPECT_GT(stencil(C, C), 0) << mode;
        int outside = 0;
        for (int j = 0; j < N; ++j)
            for (int i = 0; i < N; ++i)
                if (std::abs(i - C) + std::abs(j - C) > 1 && stencil(i, j))
                    ++outside;
        EXPECT_EQ(0, outside) << mode;
        // Opacity 0: an all-zero stencil.
        RV_UI_CalcSPBrush(mode, 32, 32, 64, 64, picture.data(), 0.7f, 0.0f, 0.5f, 0.3f);
        const std::vector<uint16_t> s = stencilCopy();
        EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](uint16_t v) { return v == 0; })) << mode;
    }
    // Size 1: radius 510 reaches 2 pixels from the stencil's edge and no further.
    RV_UI_CalcSPBrush(RV_SP_BRUSH_FILL, 32, 32, 64, 64, picture.data(), 1.0f, 1.0f, 0.0f, 0.0f);
    EXPECT_GT(stencil(C + 509, C), 0);
    EXPECT_EQ(0, stencil(C + 511, C));
    EXPECT_EQ(0, stencil(C - 511, C));
}

TEST(SPBrush, EdgesStopTheBrush)
{
    // The edge 20 pixels right of the centre.
    const Image picture = edgePicture(400, 300, 220);
    for (int mode : {RV_SP_BRUSH_FILL, RV_SP_BRUSH_RAYCAST})
    {
        RV_UI_CalcSPBrush(mode, 200, 150, 400, 300, picture.data(), 0.2f, 1.0f, 0.5f, 0.0f);
        EXPECT_GT(stencil(C + 10, C), 30000) << mode;
        EXPECT_GT(stencil(C - 40, C), 10000) << mode;  // the dark side reaches far
        EXPECT_EQ(0, stencil(C + 40, C)) << mode;      // the bright side is cut off
        EXPECT_EQ(0, stencil(C + 60, C + 5)) << mode;
    }
    EXPECT_FLOAT_EQ(std::pow(0.5f, 0.166f), RV_SP_BrushEdgeDetect);
    // e = 1: entry i = 65535 x (i / 65535)^0.75.
    RV_UI_CalcSPBrush(RV_SP_BRUSH_FILL, 200, 150, 400, 300, picture.data(), 0.2f, 1.0f, 1.0f, 0.0f);
    EXPECT_EQ(65535, RV_SP_BrushEdgeTable[65535]);
    EXPECT_EQ(0, RV_SP_BrushEdgeTable[0]);
    EXPECT_EQ((int)(65535.0f * std::pow(32767.0f / 65535.0f, 0.75f)), RV_SP_BrushEdgeTable[32767]);
}

TEST(SPBrush, CentreOutsideThePictureAndSoftness)
{
    // A window hanging off the picture reads black there; a null picture is black.
    const Image picture = hdrtest::makeConstant(100, 80, 30000, 30000, 30000);
    RV_UI_CalcSPBrush(RV_SP_BRUSH_FILL, -3, 40, 100, 80, picture.data(), 0.05f, 1.0f, 0.0f, 0.0f);
    EXPECT_EQ(0, RV_SP_BrushPic[((size_t)C * N + C - 20) * 3]);
    EXPECT_NEAR(30000, RV_SP_BrushPic[((size_t)C * N + C + 20) * 3], 40);  // blurred window
    RV_UI_CalcSPBrush(RV_SP_BRUSH_FILL, 5, 5, 100, 80, nullptr, 0.05f, 1.0f, 0.5f, 0.0f);
    EXPECT_EQ(65535, stencil(C, C));
    // Softness spreads the stencil beyond the hard disc.
    RV_UI_CalcSPBrush(RV_SP_BRUSH_FILL, 50, 40, 100, 80, picture.data(), 0.2f, 1.0f, 0.0f, 0.0f);
    const uint16_t hardCentre = stencil(C, C);
    EXPECT_EQ(0, stencil(C + 103, C));
    RV_UI_CalcSPBrush(RV_SP_BRUSH_FILL, 50, 40, 100, 80, picture.data(), 0.2f, 1.0f, 0.0f, 1.0f);
    EXPECT_GT(stencil(C + 103, C), 0);
    EXPECT_LT(stencil(C, C), hardCentre);
}

TEST(SPBrush, SameForEveryThreadCount)
{
    const Image picture = hdrtest::makeTexture(700, 500, 11);
    for (int mode : {RV_SP_BRUSH_FILL, RV_SP_BRUSH_RAYCAST})
        hdrtest::expectSameForThreadCounts([&] {
            RV_UI_CalcSPBrush(mode, 300, 260, 700, 500, picture.data(), 0.35f, 0.8f, 0.3f, 0.4f);
            std::vector<uint16_t> mask(700 * 500, 1000);
            RV_UI_AddSPBrushToMask(350, 250, 700, 500, mask.data());
            RV_UI_SubSPBrushToMask(100, 400, 700, 500, mask.data());
            std::vector<uint16_t> all = stencilCopy();
            all.insert(all.end(), mask.begin(), mask.end());
            return hdrtest::asBytes(all);
        });
}

TEST(SPBrush, MatchSizeToReferenceSize)
{
    EXPECT_FLOAT_EQ(1.0f, RV_UI_MatchSPBrushSizeToReferenceSize(6000, 4000, 1.0f));
    EXPECT_FLOAT_EQ(1.0f, RV_UI_MatchSPBrushSizeToReferenceSize(12000, 8000, 1.0f));
    EXPECT_FLOAT_EQ(0.5f, RV_UI_MatchSPBrushSizeToReferenceSize(3000, 2000, 1.0f));
    EXPECT_FLOAT_EQ(0.25f, RV_UI_MatchSPBrushSizeToReferenceSize(3000, 2000, 0.5f));
    EXPECT_FLOAT_EQ(0.0f, RV_UI_MatchSPBrushSizeToReferenceSize(0, 2000, 1.0f));
    // Beyond the 32-bit pixel count.
    EXPECT_FLOAT_EQ(1.0f, RV_UI_MatchSPBrushSizeToReferenceSize(70000, 70000, 1.0f));
}

// The engine's common checks for the brush: tiny and odd pictures and masks,
// and the blurs' allocation failing (the unblurred window and stencil stay).
TEST(SPBrush, TinyPicturesAndAllocationFailure)
{
    const int sizes[][2] = {{1, 1}, {2, 3}, {7, 1}, {1, 7}};
    for (const auto& size : sizes)
    {
        const Image picture = hdrtest::makeTexture(size[0], size[1], 3);
        for (int mode : {RV_SP_BRUSH_FILL, RV_SP_BRUSH_RAYCAST})
        {
            RV_UI_CalcSPBrush(mode, 0, 0, size[0], size[1], picture.data(), 0.3f, 1.0f, 0.6f, 0.5f);
            EXPECT_GT(stencil(C, C), 0);
        }
        std::vector<uint16_t> mask((size_t)size[0] * size[1] + 16, 999);
        RV_UI_AddSPBrushToMask(size[0] - 1, size[1] - 1, size[0], size[1], mask.data());
        for (size_t i = (size_t)size[0] * size[1]; i < mask.size(); ++i)
            ASSERT_EQ(999, mask[i]);
        EXPECT_GT(mask[0], 999);
    }
    const Image picture = hdrtest::makeTexture(300, 300, 8);
    RV_UI_CalcSPBrush(RV_SP_BRUSH_FILL, 150, 150, 300, 300, picture.data(), 0.2f, 1.0f, 0.0f, 0.0f);
    const std::vector<uint16_t> hard = stencilCopy();
    {
        hdrtest::FailAllocations fail(0);
        RV_UI_CalcSPBrush(RV_SP_BRUSH_FILL, 150, 150, 300, 300, picture.data(), 0.2f, 1.0f, 0.0f, 1.0f);
    }
    EXPECT_EQ(hard, stencilCopy());
}
