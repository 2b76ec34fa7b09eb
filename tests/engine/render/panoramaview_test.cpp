#include "engine/RV_engine.h"
#include "tests/support/harness.h"

#include <cstdlib>
#include <vector>

namespace
{
using hdrtest::Image;

// A 512 x 256 panorama whose pixel shows its own column (red byte) and row
// (green byte).
Image coordinatePanorama()
{
    Image p = hdrtest::makeImage(512, 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 512; ++x)
        {
            p.at(x, y, 0) = (uint16_t)((x & 255) << 8);
            p.at(x, y, 1) = (uint16_t)(y << 8);
            p.at(x, y, 2) = (uint16_t)((x >> 8) << 8);
        }
    return p;
}
}  // namespace

TEST(PanoramaView, TileSize)
{
    EXPECT_EQ(RV_PanoramaTileSize(1584), 16);
    EXPECT_EQ(RV_PanoramaTileSize(1599), 16);
    EXPECT_EQ(RV_PanoramaTileSize(1600), 32);
}

// At yaw and pitch 0 the view's centre looks at (width / 4, height / 2).
TEST(PanoramaView, CentreLooksAtAQuarterOfTheWidth)
{
    const Image pano = coordinatePanorama();
    std::vector<uint32_t> view(64 * 48, 0);
    ASSERT_EQ(RV_MT_CalcPanoramaView(64, 48, 64, 512, 256, pano.data(), 0.f, 0.f, 1.f, view.data()), 0);
    const uint32_t centre = view[24 * 64 + 32];
    EXPECT_EQ(centre >> 16 & 0xFF, 128u);
    EXPECT_EQ(centre & 0xFF, 0u);
    EXPECT_LE(std::abs((int)(centre >> 8 & 0xFF) - 128), 1);

    // A quarter turn moves the centre a quarter of the width, onto the seam.
    ASSERT_EQ(RV_MT_CalcPanoramaView(64, 48, 64, 512, 256, pano.data(), 1.5707964f, 0.f, 1.f, view.data()), 0);
    const uint32_t turned = view[24 * 64 + 32];
    const int column = (int)(turned >> 16 & 0xFF) + 256 * (int)(turned & 0xFF);
    EXPECT_TRUE(column <= 1 || column >= 510) << column;
}

// Views that are not a tile multiple are drawn to their last row and column
// and nothing is written past the row end; the seam and the poles (pitch
// up) come out the same for any thread count.
TEST(PanoramaView, PartialTilesAndThreads)
{
    const Image pano = hdrtest::makeTexture(300, 150, 5);
    const int w = 50, h = 37, stride = 53;
    std::vector<uint32_t> view((size_t)stride * h, 0x12345678u);
    ASSERT_EQ(RV_MT_CalcPanoramaView(w, h, stride, 300, 150, pano.data(), 2.5f, 0.9f, 0.8f, view.data()), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < stride; ++x)
        {
            const uint32_t p = view[(size_t)y * stride + x];
            if (x < w)
            {
                ASSERT_EQ(p >> 24, 0xFFu) << x << "," << y;
            }
            else
            {
                ASSERT_EQ(p, 0x12345678u) << x << "," << y;
            }
        }

    for (float pitch : {0.0f, 1.2f})
        hdrtest::expectSameForThreadCounts([&] {
            std::vector<uint32_t> out(83 * 71);
            RV_MT_CalcPanoramaView(83, 71, 83, 300, 150, pano.data(), 3.0f, pitch, 1.3f, out.data());
            return hdrtest::asBytes(out);
        });

    std::vector<uint32_t> untouched(16, 1);
    EXPECT_EQ(RV_MT_CalcPanoramaView(4, 4, 4, 300, 150, nullptr, 0, 0, 1, untouched.data()), -2);
    EXPECT_EQ(RV_MT_CalcPanoramaView(4, 1, 4, 300, 150, pano.data(), 0, 0, 1, untouched.data()), -2);
    EXPECT_EQ(RV_MT_CalcPanoramaView(4, 4, 3, 300, 150, pano.data(), 0, 0, 1, untouched.data()), -2);
    {
        hdrtest::FailAllocations fail(0);
        EXPECT_EQ(RV_MT_CalcPanoramaView(4, 4, 4, 300, 150, pano.data(), 0, 0, 1, untouched.data()), -1);
    }
    EXPECT_EQ(untouched, std::vector<uint32_t>(16, 1));
}
