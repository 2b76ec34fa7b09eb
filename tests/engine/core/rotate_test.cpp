#include "engine/RV_engine.h"
#include "tests/support/harness.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace
{
using hdrtest::Image;

Image rotate(const Image& src, float angle, float twist, float zoom, int seamless)
{
    Image out = hdrtest::makeImage(src.width, src.height);
    EXPECT_EQ(RV_UI_RotateBuffer(src.width, src.height, src.data(), out.data(), angle, twist, zoom,
                                 0.5f, 0.5f, seamless),
              RV_OK);
    return out;
}

// Left half bright, right half dark.
Image twoTone(int size)
{
    Image img = hdrtest::makeImage(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size / 2; ++x)
            for (int c = 0; c < 3; ++c)
                img.at(x, y, c) = 60000;
    return img;
}
}  // namespace

// Angle 0.75 is a quarter turn about the centre: the source position of
// (x, y) is (cx - dy f, cy + dx f), so the bright left half becomes the
// bottom half.
TEST(RotateBuffer, QuarterTurn)
{
    const Image out = rotate(twoTone(64), 0.75f, 0.5f, 0.0f, 0);
    for (int y = 2; y < 62; ++y)
        for (int x = 2; x < 62; ++x)
        {
            if (y >= 34)
            {
                ASSERT_GT(out.at(x, y, 1), 59000) << x << "," << y;
            }
            if (y <= 30)
            {
                ASSERT_EQ(out.at(x, y, 1), 0) << x << "," << y;
            }
        }
    // On a smooth texture the result matches the exact quarter turn up to the
    // radius factor 0.9995 and the table's angle steps.
    const Image tex = hdrtest::makeTexture(64, 64, 8);
    const Image turned = rotate(tex, 0.75f, 0.5f, 0.0f, 0);
    for (int y = 8; y < 56; ++y)
        for (int x = 8; x < 56; ++x)
            ASSERT_NEAR(turned.at(x, y, 0), tex.at(64 - y, x, 0), 1200) << x << "," << y;
}

TEST(RotateBuffer, NeutralZoomSeamlessAndInPlace)
{
    const Image tex = hdrtest::makeTexture(48, 40, 2);
    const Image same = rotate(tex, 0.5f, 0.5f, 0.0f, 0);
    for (int y = 1; y < 39; ++y)
        for (int x = 1; x < 47; ++x)
            ASSERT_NEAR(same.at(x, y, 2), tex.at(x, y, 2), 700) << x << "," << y;

    // Zoom 1 shows the central half enlarged twice: on a horizontal ramp,
    // column x shows the ramp at cx + (x - cx) * 0.49975.
    const Image ramp = hdrtest::makeGradient(200, 20);
    const Image zoomed = rotate(ramp, 0.5f, 0.5f, 1.0f, 0);
    for (int x : {10, 60, 100, 150, 190})
    {
        const float sx = 100.0f + (x - 100.0f) * 0.49975f;
        EXPECT_NEAR(zoomed.at(x, 10, 0), sx / 199.0f * 65535.0f, 80.0f) << x;
    }

    // An eighth turn maps the corners outside the source: black in the plain
    // variant, the repeated source in the seamless one.
    const Image bright = hdrtest::makeConstant(40, 40, 30000, 40000, 50000);
    const Image plain = rotate(bright, 0.625f, 0.5f, 0.0f, 0);
    const Image tiled = rotate(bright, 0.625f, 0.5f, 0.0f, 1);
    for (auto [x, y] : {std::pair<int, int>{0, 0}, {39, 0}, {0, 39}, {39, 39}})
    {
        EXPECT_EQ(plain.at(x, y, 1), 0);
        EXPECT_NEAR(tiled.at(x, y, 1), 40000, 2);
    }
    EXPECT_NEAR(plain.at(20, 20, 1), 40000, 2);

    // In place gives the same as into a separate buffer, for every thread count.
    hdrtest::expectSameForThreadCounts([&] {
        Image work = tex;
        EXPECT_EQ(RV_UI_RotateBuffer(48, 40, work.data(), work.data(), 0.61f, 0.2f, 0.3f, 0.4f, 0.55f, 1), RV_OK);
        Image separate = hdrtest::makeImage(48, 40);
        RV_UI_RotateBuffer(48, 40, tex.data(), separate.data(), 0.61f, 0.2f, 0.3f, 0.4f, 0.55f, 1);
        EXPECT_EQ(work.pixels, separate.pixels);
        return hdrtest::asBytes(work.pixels);
    });
}

// Twist 0 swirls by 0.005 radians per unit of the scaled radius; twist 1 by
// the same amount the other way.
TEST(RotateBuffer, Swirl)
{
    const Image ramp = hdrtest::makeGradient(201, 201);
    const Image left = rotate(ramp, 0.5f, 0.0f, 0.0f, 0);
    const Image right = rotate(ramp, 0.5f, 1.0f, 0.0f, 0);
    // On the vertical through the centre at distance d the source lies at
    // cx + r sin(-/+ 0.005 r), r = 0.9995 d: the ramp moves sideways.
    for (int d : {20, 60})
    {
        const float r = 0.9995f * d;
        const float shift = r * std::sin(0.005f * r);
        const int y = 100 + d;
        EXPECT_NEAR(left.at(100, y, 0), (100.0f - shift) / 200.0f * 65535.0f, 400.0f) << d;
        EXPECT_NEAR(right.at(100, y, 0), (100.0f + shift) / 200.0f * 65535.0f, 400.0f) << d;
    }
}

TEST(RotateBuffer, FailedTemporaryLeavesDestination)
{
    const Image tex = hdrtest::makeTexture(16, 16, 1);
    Image out = hdrtest::makeConstant(16, 16, 5, 6, 7);
    const Image before = out;
    {
        hdrtest::FailAllocations fail(0);
        EXPECT_EQ(RV_UI_RotateBuffer(16, 16, tex.data(), out.data(), 0.75f, 0.5f, 0, 0.5f, 0.5f, 0), RV_ERR_NOMEM);
    }
    EXPECT_EQ(out.pixels, before.pixels);
    EXPECT_EQ(RV_UI_RotateBuffer(16, 16, nullptr, out.data(), 0.75f, 0.5f, 0, 0.5f, 0.5f, 0), RV_ERR_NOBUFFER);
}

// Stacking adds into 32-bit sums: sums beyond 16 bits keep growing.
TEST(Stacking, AccumulatesInThirtyTwoBits)
{
    const Image img = hdrtest::makeTexture(33, 21, 4);
    hdrtest::expectSameForThreadCounts([&] {
        std::vector<uint32_t> sums(img.pixels.size(), 0);
        EXPECT_EQ(RV_UI_calcAddToStack(33, 21, sums.data(), img.data()), RV_OK);
        EXPECT_EQ(RV_UI_calcAddToStack(33, 21, sums.data(), img.data()), RV_OK);
        for (size_t i = 0; i < sums.size(); ++i)
            EXPECT_EQ(sums[i], 2u * img.pixels[i]);
        return hdrtest::asBytes(sums);
    });
    const Image white = hdrtest::makeConstant(4, 3, 65535, 65535, 65535);
    std::vector<uint32_t> sums(36, 65535u * 65536u);
    RV_UI_calcAddToStack(4, 3, sums.data(), white.data());
    EXPECT_EQ(sums[35], 4294967295u) << "65537 full-scale frames fit";
}
