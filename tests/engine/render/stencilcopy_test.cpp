#include "engine/RV_engine.h"
#include "tests/support/harness.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

using hdrtest::Image;

TEST(StencilCopy, SoftDiscFromSourceToDestination)
{
    // Left half black, right half white; one stencil copies white onto the left.
    Image picture = hdrtest::makeConstant(100, 60, 0, 0, 0);
    for (int y = 0; y < 60; ++y)
        for (int x = 50; x < 100; ++x)
            for (int c = 0; c < 3; ++c)
                picture.at(x, y, c) = 65535;
    const Image before = picture;
    // Radius 0.2 of the smaller side: 12 pixels.
    const float dx[2] = {0.25f, 0.25f}, dy[2] = {0.5f, -0.1f}, r[2] = {0.2f, 0.2f};
    const float sx[2] = {0.75f, 0.75f}, sy[2] = {0.5f, 0.5f};
    RV_UI_StencilCopyAll(2, dx, dy, r, sx, sy, 100, 60, picture.data(), picture.data());

    EXPECT_EQ(65535, picture.at(25, 30, 0));            // centre: weight 4096
    EXPECT_EQ(0, picture.at(25 + 12, 30, 1));           // on the rim: weight 0
    // Six rows below the centre: t = (6 / 12)^2, weight trunc((1 - t^3) x 4096).
    const int k = (int)((1.0f - 0.25f * 0.25f * 0.25f) * 4096.0f);
    EXPECT_EQ((65535 * k) >> 12, picture.at(25, 36, 2));
    EXPECT_EQ(0, picture.at(0, 0, 0));  // outside every disc
    EXPECT_EQ(0, picture.at(25, 0, 0));  // the second stencil's destination lies outside: skipped

    // Missing arrays or no stencils change nothing.
    Image again = before;
    RV_UI_StencilCopyAll(1, nullptr, dy, r, sx, sy, 100, 60, again.data(), again.data());
    RV_UI_StencilCopyAll(0, dx, dy, r, sx, sy, 100, 60, again.data(), again.data());
    EXPECT_EQ(0, std::memcmp(again.data(), before.data(), before.bytes()));
    EXPECT_EQ(RV_ERR_NOBUFFER, RV_UI_StencilCopy(100, 60, nullptr, before.data(), 0.5f, 0.5f, 0.1f, 0.5f, 0.5f));
}

TEST(StencilCopy, RadiiTheLoopsCannotTakeAreRefused)
{
    // A radius from a project file of 1e9 once ran the loops for minutes
    // and overflowed the squared offsets.
    const Image before = hdrtest::makeTexture(64, 48, 3);
    for (float radius : {1e9f, 1.01f, -0.01f, std::numeric_limits<float>::quiet_NaN(),
                         std::numeric_limits<float>::infinity()})
    {
        SCOPED_TRACE(radius);
        Image picture = before;
        EXPECT_EQ(RV_ERR_WRONG_SIZE,
                  RV_UI_StencilCopy(64, 48, picture.data(), before.data(), 0.2f, 0.5f, radius, 0.8f, 0.5f));
        const float dx[1] = {0.2f}, dy[1] = {0.5f}, r[1] = {radius}, sx[1] = {0.8f}, sy[1] = {0.5f};
        RV_UI_StencilCopyAll(1, dx, dy, r, sx, sy, 64, 48, picture.data(), before.data());
        EXPECT_EQ(0, std::memcmp(picture.data(), before.data(), before.bytes()));
    }
    // The largest radius covers the whole picture from a centre far outside
    // (a direct call, without the 0..1 check of the list).
    Image picture = before;
    EXPECT_EQ(RV_OK, RV_UI_StencilCopy(64, 48, picture.data(), before.data(), 0.5f, 0.5f, 1.0f, 0.5f, 0.5f));
    EXPECT_EQ(0, std::memcmp(picture.data(), before.data(), before.bytes()));
    EXPECT_EQ(RV_OK, RV_UI_StencilCopy(64, 48, picture.data(), before.data(), -1e30f, 1e30f, 1.0f, 0.5f, 0.5f));
    EXPECT_EQ(0, std::memcmp(picture.data(), before.data(), before.bytes()));
}
