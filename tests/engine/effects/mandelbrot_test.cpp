// The Mandelbrot operator: the view window and iteration count its sliders
// give, the colour bands at a known escape count, the black set on the real
// axis, the iteration limit, and the start-up picture it paints.
#include "tests/support/operators.h"

#include "engine/RV_engine.h"
#include "engine/core/RV_startup.h"
#include "engine/effects/RV_effects.h"

#include <cmath>
#include <cstring>
#include <vector>

using hdrtest::Image;

namespace
{
RV_Params block(std::initializer_list<std::pair<int, float>> values = {})
{
    return hdrtest::operatorBlock(RV_MandelbrotDescriptor, values);
}

Image render(int width, int height, const RV_Params& params)
{
    return hdrtest::operatorResult("RV_calcPixelMandelbrot", hdrtest::makeConstant(width, height, 0, 0, 0), params);
}

bool black(const Image& img, int x, int y)
{
    return img.at(x, y, 0) == 0 && img.at(x, y, 1) == 0 && img.at(x, y, 2) == 0;
}
}  // namespace

TEST(Mandelbrot, SlidersGiveIterationsZoomPhaseAndWindow)
{
    const RV_Params defaults = block();
    const RV_MandelbrotView v = RV_MandelbrotViewOf(&defaults, 330, 260);
    EXPECT_EQ(v.iterations, 256);
    EXPECT_FLOAT_EQ(v.zoom, 1.0f);
    EXPECT_FLOAT_EQ(v.phase, 0.5f);
    EXPECT_NEAR(v.centreX, -0.65f, 1e-6f);
    EXPECT_NEAR(v.centreY, 0.0f, 1e-6f);
    EXPECT_NEAR(v.left, -2.3, 1e-6);
    EXPECT_NEAR(v.left + 330 * v.stepX, 1.0, 1e-6);
    EXPECT_NEAR(v.top, -1.3, 1e-6);
    EXPECT_NEAR(v.top + 260 * v.stepY, 1.3, 1e-6);
    // The strongest tint channel becomes 1.
    EXPECT_NEAR(v.tint[0], 0.501f / 0.701f, 1e-6f);
    EXPECT_FLOAT_EQ(v.tint[1], 1.0f);
    EXPECT_FLOAT_EQ(v.tint[2], 1.0f);

    const struct
    {
        float iterations, zoom;
        int m;
        float z;
    } cases[] = {{0.0f, 0.0f, 16, 1.0f}, {1.0f, 1.0f, 10000, 100.0f}, {-3.0f, 7.0f, 16, 100.0f}};
    for (const auto& c : cases)
    {
        const RV_Params p = block({{0, c.iterations}, {1, c.zoom}});
        const RV_MandelbrotView w = RV_MandelbrotViewOf(&p, 100, 100);
        EXPECT_EQ(w.iterations, c.m) << c.iterations;
        EXPECT_FLOAT_EQ(w.zoom, c.z) << c.zoom;
        EXPECT_NEAR(w.stepX * 100, 3.3 / c.z, 1e-6);
    }

    // A black tint becomes white bands.
    RV_Params grey = block();
    grey.p[4][2] = grey.p[4][3] = grey.p[4][4] = 0.0f;
    const RV_MandelbrotView g = RV_MandelbrotViewOf(&grey, 10, 10);
    EXPECT_FLOAT_EQ(g.tint[0], 1.0f);
    EXPECT_FLOAT_EQ(g.tint[1], 1.0f);
    EXPECT_FLOAT_EQ(g.tint[2], 1.0f);
}

// Column 0 of the default window is c = -2.3 on the real-axis row, which
// escapes at the first step (n = 1): its brightness is the triangle wave
// 1 - tri(1 / 256 + o) for the colour phase o = 2 FarbOffset.
TEST(Mandelbrot, ColourBandsFollowTheTriangleWave)
{
    const struct
    {
        float offset;
        float brightness;
    } cases[] = {
        {0.0f, 1.0f - 1.0f / 256},          // full tint at n = 0 (mod 512)
        {0.25f, 0.5f - 1.0f / 256},         // the catalogue default
        {0.5f, 1.0f / 256},                 // black at n = 0 (mod 512)
        {0.75f, 0.5f + 1.0f / 256},         // past the turn of the wave
        {1.0f, 1.0f - 1.0f / 256},          // o = 2 is a full period
    };
    for (const auto& c : cases)
    {
        const Image img = render(33, 26, block({{2, c.offset}}));
        const float t = 65535.0f * c.brightness;
        EXPECT_NEAR(img.at(0, 13, 0), 0.501f / 0.701f * t, 2.0f) << c.offset;
        EXPECT_NEAR(img.at(0, 13, 1), t, 2.0f) << c.offset;
        EXPECT_NEAR(img.at(0, 13, 2), t, 2.0f) << c.offset;
    }
}

// The row within half a pixel step of the real axis is computed on the axis
// itself, so the set's part on the negative real axis is an unbroken black
// line from -2 to 0.25, even when the centre sits a little off the axis.
// Left of -2 every point escapes.
TEST(Mandelbrot, RealAxisRowIsBlackFromMinusTwo)
{
    for (float y : {0.5f, 0.503f})
    {
        const RV_Params p = block({{3, 0.5f}});
        RV_Params q = p;
        q.p[3][1] = y;
        const Image img = render(331, 100, q);
        const RV_MandelbrotView v = RV_MandelbrotViewOf(&q, 331, 100);
        const int row = (int)std::lround(-v.top / v.stepY);
        int blackCount = 0;
        for (int x = 0; x < 331; ++x)
        {
            const double cx = v.left + x * v.stepX;
            if (cx > -1.999 && cx < 0.249)
            {
                EXPECT_TRUE(black(img, x, row)) << "cx = " << cx << ", centre y " << y;
                ++blackCount;
            }
            else if (cx < -2.001)
            {
                EXPECT_FALSE(black(img, x, row)) << "cx = " << cx;
            }
        }
        EXPECT_GT(blackCount, 220);
        // Both rows beside it are off the axis: the chaotic part near -2
        // escapes there.
        int escaped = 0;
        for (int x = 0; v.left + x * v.stepX < -1.8; ++x)
            escaped += !black(img, x, row - 1) && v.left + x * v.stepX > -1.999;
        EXPECT_GT(escaped, 0);
    }
}

// Points of the main cardioid and the period-2 bulb are caught by the
// periodicity probe long before the iteration limit; with M = 16 whatever
// has not escaped within 15 steps is black, and what has escaped is coloured
// as with M = 256.
TEST(Mandelbrot, IterationLimitAndCycleProbe)
{
    EXPECT_EQ(RV_MandelbrotEscape(0.0, 0.0, 10000), -1);
    EXPECT_EQ(RV_MandelbrotEscape(-1.0, 0.0, 10000), -1);
    EXPECT_EQ(RV_MandelbrotEscape(-0.1, 0.2, 10000), -1);
    EXPECT_EQ(RV_MandelbrotEscape(-2.3, 0.0, 16), 1);
    EXPECT_EQ(RV_MandelbrotEscape(2.0, 2.0, 16), 1);
    // c = 0.26 leaves slowly: it escapes after more than 15 steps.
    const int slow = RV_MandelbrotEscape(0.26, 0.0, 10000);
    EXPECT_GT(slow, 15);
    EXPECT_EQ(RV_MandelbrotEscape(0.26, 0.0, 16), -1);

    const Image low = render(120, 90, block({{0, 0.0f}}));
    const Image high = render(120, 90, block());
    int blackOnlyAtLow = 0;
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 120; ++x)
        {
            if (!black(low, x, y))
                for (int c = 0; c < 3; ++c)
                    ASSERT_EQ(low.at(x, y, c), high.at(x, y, c)) << x << ", " << y;
            else
                blackOnlyAtLow += !black(high, x, y);
        }
    EXPECT_GT(blackOnlyAtLow, 0);
}

// The engine start paints the position box's background with the operator
// at its catalogue defaults, 250 x 250; the source is not read, and every
// thread count gives the same picture.
TEST(Mandelbrot, StartUpPictureIsTheOperatorAtItsDefaults)
{
    const int n = RV_PIC_MANDELBROT_SIZE;
    ASSERT_EQ(n, 250);
    const Image grey = hdrtest::makeConstant(n, n, 30000, 30000, 30000);
    const Image noise = hdrtest::makeTexture(n, n, 7);
    hdrtest::expectSameForThreadCounts([&] {
        const Image a = hdrtest::operatorResult("RV_calcPixelMandelbrot", grey, block());
        const Image b = hdrtest::operatorResult("RV_calcPixelMandelbrot", noise, block());
        EXPECT_EQ(a.pixels, b.pixels);
        EXPECT_EQ(std::memcmp(a.data(), RV_pic_mandelbrot, a.bytes()), 0);
        return hdrtest::asBytes(a.pixels);
    });

    // Filled: coloured bands around a black set, the corners outside it.
    size_t blackPixels = 0;
    for (int i = 0; i < n * n; ++i)
        blackPixels += (RV_pic_mandelbrot[3 * i] | RV_pic_mandelbrot[3 * i + 1] | RV_pic_mandelbrot[3 * i + 2]) == 0;
    EXPECT_GT(blackPixels, (size_t)n * n / 10);
    EXPECT_LT(blackPixels, (size_t)n * n / 2);
    for (int corner : {0, n - 1, n * (n - 1), n * n - 1})
        EXPECT_GT(RV_pic_mandelbrot[3 * corner + 1], 0) << corner;
    // The centre column of the window (c = -0.65 + 0i) lies in the cardioid.
    EXPECT_EQ(RV_pic_mandelbrot[3 * (n / 2 * n + n / 2) + 1], 0);
}

// The rows are counted several orbits side by side (on every vector target);
// every pixel keeps the count of its own orbit: deep in the valley (long
// orbits ending at very different steps), across the whole default window
// (many orbits ending after a few steps, the cycle probe, the limit), and
// rows narrower than the lanes.
TEST(Mandelbrot, RowCountsMatchTheSingleOrbit)
{
    const struct
    {
        double left, stepX, cy;
        int iterations, width;
    } rows[] = {
        {-0.7665, 0.033 / 600, 0.0021, 2012, 600},  // the valley between cardioid and bulb
        {-2.3, 3.3 / 500, 0.31, 256, 500},           // the default window
        {-2.3, 3.3 / 500, 0.0, 256, 500},            // its real-axis row (cycles)
        {-0.3, 0.01, 0.5, 16, 37},                   // the limit before most escape
        {-2.3, 0.3, 0.1, 100, 0},
        {-2.3, 0.3, 0.1, 100, 1},
        {-2.3, 0.3, 0.1, 100, 3},
        {-2.3, 0.3, 0.1, 100, 9},
    };
    hdrtest::forEachVectorTarget([&](const char*) {
        for (const auto& r : rows)
        {
            std::vector<int> counts((size_t)r.width + 1, -7);
            RV_MandelbrotEscapeRow(r.left, r.stepX, r.cy, r.iterations, r.width, counts.data());
            for (int x = 0; x < r.width; ++x)
                ASSERT_EQ(counts[(size_t)x], RV_MandelbrotEscape(r.left + (double)x * r.stepX, r.cy, r.iterations))
                    << "x " << x << " of row " << r.cy << " at " << r.left;
            EXPECT_EQ(counts[(size_t)r.width], -7) << "written past the row";
        }
    });
}
