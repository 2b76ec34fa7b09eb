/*
 * Checks the stencil tools from copying a soft disc and marking a forbidden one to searching for
 * the best source and mapping variation. Positions are fractions of width and height, radii
 * fractions of the smaller side, so the tests turn them back into pixels before comparing. The
 * searches run on generated textures, and their results must respect the geometry, find a planted
 * copy, fail with defined outputs and not depend on the thread count.
 */
#include "engine/RV_engine.h"
#include "tests/support/diagnostics_capture.h"
#include "tests/support/harness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using hdrtest::Image;

TEST(StencilCopy, PixelRadiusAndSoftEdgeOnAWidePicture)
{
    // Radius 0.025 of 1000 px: r = 25. Distance 20 takes k = trunc(0.737856 x 4096) = 3022.
    Image picture = hdrtest::makeConstant(2000, 1000, 0, 0, 0);
    Image source = hdrtest::makeConstant(2000, 1000, 40960, 40960, 40960);
    ASSERT_EQ(RV_OK, RV_UI_StencilCopy(2000, 1000, picture.data(), source.data(), 0.5f, 0.5f, 0.025f, 0.25f, 0.5f));
    EXPECT_EQ(40960, picture.at(1000, 500, 0));
    // 0.737856 is 1 - (20 / 25)^6. The picture was black, so only the source's share remains:
    // 40960 is 10 x 4096, giving exactly 30220.
    EXPECT_EQ((40960 * 3022) >> 12, picture.at(1020, 500, 1));
    // Distance 25 equals r and is already outside. A radius taken from the width would be 50 and
    // would colour this pixel.
    EXPECT_EQ(0, picture.at(1025, 500, 2));
    EXPECT_EQ(0, picture.at(1000, 525, 0));
}

TEST(StencilSearch, ForbiddenDisc)
{
    std::vector<uint8_t> mask(100 * 50, 0);
    EXPECT_EQ(RV_ERR_NOBUFFER, RV_StencilSetForbidden(100, 50, nullptr, 0.5f, 0.5f, 0.1f));
    // Radius 0.1 of 50 px: 5 px; set where 25 - dy^2 > dx^2.
    ASSERT_EQ(RV_OK, RV_StencilSetForbidden(100, 50, mask.data(), 0.5f, 0.5f, 0.1f));
    EXPECT_EQ(1, mask[25 * 100 + 50]);
    EXPECT_EQ(1, mask[25 * 100 + 54]);
    EXPECT_EQ(0, mask[25 * 100 + 55]);
    EXPECT_EQ(0, mask[29 * 100 + 54]);  // 25 - 16 = 9 > 16 fails
    EXPECT_EQ(1, mask[28 * 100 + 53]);  // 25 - 9 = 16 > 9
    // Summing the bytes counts pixels only because a set pixel holds 1. The strict comparison
    // leaves 69 of them.
    int set = 0;
    for (uint8_t m : mask)
        set += m;
    EXPECT_GT(set, 60);
    EXPECT_LT(set, 90);  // about pi x 25
}

namespace
{
struct Stencils
{
    float dx[3] = {0.3f, 0.7f, 0.5f};
    float dy[3] = {0.4f, 0.6f, 0.2f};
    float r[3] = {0.05f, 0.08f, 0.04f};
};
}  // namespace

TEST(StencilSearch, BestMatchKeepsClearOfEveryDestination)
{
    const int w = 240, h = 160;
    Image picture = hdrtest::makeTexture(w, h, 7);
    Stencils s;
    for (int index = 0; index < 3; ++index)
    {
        SCOPED_TRACE(index);
        // Start values outside the picture, so outputs left unwritten fail the bounds checks
        // below.
        float x = -5.0f, y = -5.0f;
        ASSERT_EQ(RV_OK, RV_MT_StencilFindBestMatch(3, index, s.dx, s.dy, s.r, w, h, picture.data(), &x, &y, 1.0f));
        const float minSide = (float)std::min(w, h);
        const int cx = (int)(x * w), cy = (int)(y * h);
        // The disc lies inside the picture.
        const int ri = (int)(minSide * s.r[index]);
        EXPECT_GE(cx - ri, 0);
        EXPECT_LT(cx + ri, w);
        EXPECT_GE(cy - ri, 0);
        EXPECT_LT(cy + ri, h);
        // No destination closer than the two radii plus one pixel.
        for (int j = 0; j < 3; ++j)
        {
            const float ddx = (float)cx - (float)(int)(s.dx[j] * w), ddy = (float)cy - (float)(int)(s.dy[j] * h);
            const float limit = minSide * (s.r[j] + s.r[index]) + 1.0f;
            // The added 1 allows one pixel for truncated centres, so the distance must reach at
            // least the sum of the radii. The stencil's own destination is included: for index 0
            // that means 16 pixels.
            EXPECT_GE(std::sqrt(ddx * ddx + ddy * ddy) + 1.0f, limit) << j;
        }
    }
}

TEST(StencilSearch, BestMatchFindsTheCopiedPatch)
{
    // A picture whose destination's surroundings exist once more elsewhere
    // (shifted copy): the search finds that place at both qualities.
    const int w = 300, h = 200;
    Image picture = hdrtest::makeTexture(w, h, 11);
    // The disc has radius 0.1 x 200 = 20, so a half size of 30 also copies 10 pixels of
    // surroundings. The two squares do not overlap, so the copy never reads pixels it has already
    // replaced.
    const int fromX = 60, fromY = 60, toX = 220, toY = 130, half = 30;
    for (int y = -half; y <= half; ++y)
        for (int x = -half; x <= half; ++x)
            for (int c = 0; c < 3; ++c)
                picture.at(toX + x, toY + y, c) = picture.at(fromX + x, fromY + y, c);
    // The half pixel puts the centre at 60.5, so float rounding cannot truncate it to 59.
    float dx[1] = {(float)fromX / w + 0.5f / w}, dy[1] = {(float)fromY / h + 0.5f / h}, r[1] = {0.1f};
    float x = 0, y = 0;
    ASSERT_EQ(RV_OK, RV_MT_StencilFindBestMatch(1, 0, dx, dy, r, w, h, picture.data(), &x, &y, 1.0f));
    EXPECT_EQ((int)(x * w), toX);
    EXPECT_EQ((int)(y * h), toY);
    ASSERT_EQ(RV_OK, RV_MT_StencilFindBestMatch(1, 0, dx, dy, r, w, h, picture.data(), &x, &y, 0.5f));
    // At quality 0.5 a deviation of up to 3 pixels is accepted; at 1.0 the exact pixel is
    // required.
    EXPECT_NEAR(x * w, toX, 3.0f);
    EXPECT_NEAR(y * h, toY, 3.0f);
}

TEST(StencilSearch, BestMatchFailures)
{
    Image picture = hdrtest::makeTexture(60, 40, 3);
    // 0.6 x 40 is a radius of 24 pixels; the disc's 48 do not fit into the height of 40.
    float dx[1] = {0.5f}, dy[1] = {0.5f}, r[1] = {0.6f};
    // Must exist before the first search, since the line count at the end covers all four calls.
    hdrtest::DiagnosticsCapture capture(RV_DIAG_TIMING);
    float x = 7.0f, y = 7.0f;
    // Null arguments: outputs untouched.
    EXPECT_EQ(RV_ERR_NOBUFFER, RV_MT_StencilFindBestMatch(1, 0, nullptr, dy, r, 60, 40, picture.data(), &x, &y, 1.f));
    EXPECT_EQ(7.0f, x);
    // A disc wider than the picture: no candidate.
    EXPECT_EQ(RV_ERR_UNUSABLE, RV_MT_StencilFindBestMatch(1, 0, dx, dy, r, 60, 40, picture.data(), &x, &y, 1.f));
    EXPECT_LT(x, 0.0f);
    EXPECT_LT(y, 0.0f);
    // A destination outside the picture.
    dx[0] = 1.5f;
    // A radius of 2 pixels fits easily, which leaves the destination as the only reason to fail.
    r[0] = 0.05f;
    EXPECT_EQ(RV_ERR_UNUSABLE, RV_MT_StencilFindBestMatch(1, 0, dx, dy, r, 60, 40, picture.data(), &x, &y, 1.f));
    EXPECT_EQ(-1.0f, x);
    // Short memory: -1, outputs -1.
    dx[0] = 0.5f;
    {
        // The inner scope limits the failing allocations to this one call.
        hdrtest::FailAllocations fail(0);
        EXPECT_EQ(RV_ERR_NOMEM, RV_MT_StencilFindBestMatch(1, 0, dx, dy, r, 60, 40, picture.data(), &x, &y, 1.f));
    }
    EXPECT_EQ(-1.0f, x);
    // One line per call, early failures included.
    int lines = 0;
    for (const std::string& t : capture.texts())
        lines += t.find(" ms - RV_StencilFindBestMatch - ME: ") != std::string::npos;
    EXPECT_EQ(lines, 4);
}

TEST(StencilSearch, SameForEveryThreadCount)
{
    const int w = 320, h = 180;
    const Image picture = hdrtest::makeTexture(w, h, 5);
    Stencils s;
    hdrtest::expectSameForThreadCounts([&] {
        std::vector<float> out;
        for (float quality : {1.0f, 0.5f})
            for (int index = 0; index < 3; ++index)
            {
                float x = 0, y = 0;
                // The return code is recorded with the position, so a search that fails under only
                // some thread counts also shows up.
                out.push_back((float)RV_MT_StencilFindBestMatch(3, index, s.dx, s.dy, s.r, w, h, picture.data(), &x,
                                                                &y, quality));
                out.push_back(x);
                out.push_back(y);
            }
        Image map = picture;
        RV_UI_StencilCalcVariationToBuffer(w, h, picture.data(), map.data(), 0.5f);
        std::vector<uint8_t> bytes = hdrtest::asBytes(out);
        const uint8_t* m = reinterpret_cast<const uint8_t*>(map.data());
        // Positions and map go into one byte string, so a single comparison covers both without
        // tolerance.
        bytes.insert(bytes.end(), m, m + map.bytes());
        return bytes;
    });
}

TEST(StencilSearch, VariationMapShowsStructureAndFailsCleanly)
{
    const int w = 200, h = 120;
    // Flat on the left, 6-pixel squares of dark and light on the right.
    Image picture = hdrtest::makeConstant(w, h, 30000, 30000, 30000);
    for (int y = 0; y < h; ++y)
        for (int x = w / 2; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                picture.at(x, y, c) = ((x / 6 + y / 6) % 2) ? 60000 : 5000;
    Image map = picture;
    RV_UI_StencilCalcVariationToBuffer(w, h, picture.data(), map.data(), 0.5f);
    double flat = 0, busy = 0;
    for (int y = 10; y < h - 10; ++y)
    {
        flat += map.at(40, y, 1);
        busy += map.at(160, y, 1);
    }
    // A map left as the copied picture would fail: its 100 rows sum to 3,000,000 at x = 40 and
    // 3,250,000 at x = 160. An all-zero map fails too, because the comparison is strict.
    EXPECT_GT(busy, flat * 2.0);

    // Missing pictures or memory: untouched.
    Image untouched = picture;
    RV_UI_StencilCalcVariationToBuffer(w, h, nullptr, untouched.data(), 0.5f);
    {
        hdrtest::FailAllocations fail(0);
        RV_UI_StencilCalcVariationToBuffer(w, h, picture.data(), untouched.data(), 0.5f);
    }
    // One comparison covers both refused calls, as neither may change a byte.
    EXPECT_EQ(0, std::memcmp(untouched.data(), picture.data(), picture.bytes()));
}
