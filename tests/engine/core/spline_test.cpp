/*
 * Checks the curve code in its several forms: a cubic through six points, cubics and Lagrange
 * polynomials through n points, the tables sampled from them, and the coefficients stored in
 * RV_Params. The forms are held against each other, so a change to one formula has to be made in
 * its table and coefficient versions too. The last two tests cover the kernel outline table and a
 * pixel pass that pulls dark colours towards grey. Outputs are often prefilled with -1 to show
 * which entries were written.
 */
#include "engine/core/RV_buffer.h"
#include "engine/core/RV_errors.h"
#include "engine/core/RV_spline.h"

#include "tests/support/harness.h"

#include <cmath>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

namespace
{
const float kDiagonalX[6] = {0.f, 0.2f, 0.4f, 0.6f, 0.8f, 1.f};

float diagonal(int clamp, float x)
{
    const float* p = kDiagonalX;
    return RV_cubicSpline(clamp, x, p[0], p[1], p[2], p[3], p[4], p[5], p[0], p[1], p[2], p[3], p[4], p[5]);
}

TEST(Spline, SixPointDiagonalWithTheOuterKnotsMovedOut)
{
    EXPECT_NEAR(diagonal(0, 0.5f), 0.5f, 1e-6f);
    // The outer knots sit at -0.01 and 1.01, so the ends are not 0 and 1.
    EXPECT_NEAR(diagonal(0, 0.f), 0.0094f, 2e-4f);
    // At x = 0 the curve is already 0.01 past its first knot and rises with a slope near 0.94,
    // hence 0.0094. The other end mirrors it: 1 - 0.0094 = 0.9906.
    EXPECT_NEAR(diagonal(0, 1.f), 0.9906f, 2e-4f);
    EXPECT_GT(diagonal(0, 0.f), 0.009f);
    for (float x = 0.f; x <= 1.f; x += 0.05f)
        EXPECT_NEAR(diagonal(1, x), x, 0.012f) << x;

    // All y equal: returned as it is, even with the clamp flag.
    EXPECT_EQ(RV_cubicSpline(1, 0.3f, 0, .2f, .4f, .6f, .8f, 1, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f), 1.5f);
    // With the last y at 1.5 the curve overshoots near x = 1. The clamp flag cuts it to 1; without
    // the flag the overshoot comes through.
    EXPECT_EQ(RV_cubicSpline(1, 1.f, 0, .2f, .4f, .6f, .8f, 1, 0, .2f, .4f, .6f, .8f, 1.5f), 1.f);
    EXPECT_GT(RV_cubicSpline(0, 1.f, 0, .2f, .4f, .6f, .8f, 1, 0, .2f, .4f, .6f, .8f, 1.5f), 1.f);

    // Coinciding knots stay finite.
    const float v = RV_cubicSpline(0, 0.4f, 0, .4f, .4f, .4f, .8f, 1, 0, .1f, .5f, .9f, .8f, 1);
    // Three knots at 0.4 make segments of zero width, where dividing by the width would give
    // infinity or NaN.
    EXPECT_TRUE(std::isfinite(v));
}

TEST(Spline, TablesOfTheSixPointCurve)
{
    const float* p = kDiagonalX;
    std::vector<float> table(65536, -1.f);
    // The range is half open, so 100 to 100 is empty and entry 100 keeps its -1.
    RV_cubicSplineTable(100, 100, table.data(), p[0], p[1], p[2], p[3], p[4], p[5], p[0], p[1], p[2], p[3], p[4],
                        p[5]);
    EXPECT_EQ(table[100], -1.f);
    RV_cubicSplineTable(0, 65536, table.data(), 0, .2f, .4f, .6f, .8f, 1, 0, .3f, .2f, .9f, .7f, 1);
    // Entry i holds the clamped curve at i / 65535, so entry 65535 is x = 1. The comparison is
    // exact, which ties the table to this scale factor and to the clamp flag.
    for (int i : {0, 1, 9999, 32768, 65535})
        EXPECT_EQ(table[i], RV_cubicSpline(1, static_cast<float>(i) * 1.5259022e-5f, 0, .2f, .4f, .6f, .8f, 1, 0,
                                           .3f, .2f, .9f, .7f, 1))
            << i;
    for (float v : table)
        ASSERT_TRUE(v >= 0.f && v <= 1.f);
}

TEST(Spline, CoefficientsForTheKernelSource)
{
    RV_Params params{};
    RV_cubicSplineCoefficients(&params, 0.f, 0.2f, 0.4f, 0.6f, 0.8f, 1.f, 0.f, 0.3f, 0.2f, 0.9f, 0.7f, 1.f);
    // The six knots sit at index 1 to 6 with the outer ones moved out by 0.01; index 0 is an extra
    // knot another 0.01 before the first.
    const float xp[7] = {-0.02f, -0.01f, 0.2f, 0.4f, 0.6f, 0.8f, 1.01f};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(params.xp[i], xp[i]) << i;
    EXPECT_EQ(params.a[0], 0.f);
    EXPECT_EQ(params.d[0], 0.f);
    EXPECT_EQ(params.a[3], 0.2f);
    // The kernel source's evaluation (segment search from knot 2) gives the same curve.
    for (float x : {0.05f, 0.3f, 0.5f, 0.77f, 0.95f})
    {
        // Finds the last knot not above x: for 0.3 that is knot 2 at 0.2, so t = 0.1. Anything
        // left of knot 2 stays in segment 1.
        int i = 1;
        for (int k = 2; k <= 6; ++k)
            if (x >= params.xp[k])
                i = k;
        const float t = x - params.xp[i];
        const float value = params.a[i] + params.b[i] * t + params.c[i] * t * t + params.d[i] * t * t * t;
        EXPECT_EQ(value, RV_cubicSpline(0, x, 0, .2f, .4f, .6f, .8f, 1, 0, .3f, .2f, .9f, .7f, 1)) << x;
    }
}

TEST(Spline, NPointTables)
{
    // Collinear knots: the natural spline is the line itself.
    const float xs[3] = {0.f, 0.5f, 1.f}, ys[3] = {0.f, 0.5f, 1.f};
    // A count of 4 means four steps and therefore five samples, at 0, 0.25 and so on up to 1. The
    // sixth entry catches a write past the end.
    std::vector<float> out(6, -1.f);
    ASSERT_EQ(RV_CubicNPtSplineTable(4, out.data(), 3, xs, ys, 0.f, 1.f), RV_OK);
    const float expected[5] = {0.f, 0.25f, 0.5f, 0.75f, 1.f};
    for (int k = 0; k < 5; ++k)
        EXPECT_NEAR(out[k], expected[k], 1e-6f) << k;
    EXPECT_EQ(out[5], -1.f);

    // A curved response: samples agree with the single-point form, never below 0,
    // the last knot gives its y.
    const float rx[5] = {0.f, 0.1f, 0.3f, 0.7f, 1.f}, ry[5] = {0.f, 0.4f, 0.05f, 0.8f, 0.6f};
    std::vector<float> curve(101);
    ASSERT_EQ(RV_CubicNPtSplineTable(100, curve.data(), 5, rx, ry, 0.f, 1.f), RV_OK);
    for (int k = 0; k <= 100; ++k)
        ASSERT_GE(curve[k], 0.f);
    EXPECT_NEAR(curve[100], 0.6f, 1e-5f);
    EXPECT_NEAR(RV_CubicNPtSpline(5, rx, ry, 0.3f), 0.05f, 1e-6f);
    EXPECT_NEAR(RV_CubicNPtSpline(5, rx, ry, 1.4f), 0.6f, 1e-6f);  // beyond the last knot: its y

    // Negative count writes nothing; count 0 writes the one sample at `from`.
    std::vector<float> one(2, -1.f);
    ASSERT_EQ(RV_CubicNPtSplineTable(-1, one.data(), 3, xs, ys, 0.f, 1.f), RV_OK);
    EXPECT_EQ(one[0], -1.f);
    ASSERT_EQ(RV_CubicNPtSplineTable(0, one.data(), 3, xs, ys, 0.25f, 1.f), RV_OK);
    EXPECT_NEAR(one[0], 0.25f, 1e-6f);
    EXPECT_EQ(one[1], -1.f);

    // With 0 the very first allocation fails. The table form needs working memory and has to
    // report that as an error code.
    hdrtest::FailAllocations fail(0);
    EXPECT_EQ(RV_CubicNPtSplineTable(4, out.data(), 3, xs, ys, 0.f, 1.f), RV_ERR_NOMEM);
}

TEST(Spline, LagrangeAndParabolaVariants)
{
    // A parabola through three points is reproduced exactly.
    const float xs[3] = {0.f, 0.5f, 1.f}, ys[3] = {0.f, 0.25f, 1.f};
    EXPECT_NEAR(RV_NptLagrangePolynom(3, xs, ys, 0.3f), 0.09f, 1e-6f);
    EXPECT_EQ(RV_NptLagrangePolynom(0, xs, ys, 0.3f), 0.f);
    // The line through (0, 1) and (0.5, -1) reaches -2.6 at 0.9; this form cuts negative results
    // to 0.
    const float neg[2] = {1.f, -1.f};
    EXPECT_EQ(RV_LagrangeNPtSpline(2, xs, neg, 0.9f), 0.f);
    std::vector<float> table(5);
    RV_LagrangeNPtSplineTable(4, table.data(), 3, xs, ys, 0.f, 1.f);
    EXPECT_NEAR(table[2], 0.25f, 1e-6f);
    EXPECT_NEAR(table[4], 1.f, 1e-6f);

    // On a line every blended parabola is the line; outside the knots 0.
    for (float x : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f})
    {
        EXPECT_NEAR(RV_parabelPolynom(x, 0, .2f, .4f, .6f, .8f, 1, 0, .2f, .4f, .6f, .8f, 1), x, 1e-5f);
        EXPECT_NEAR(RV_lagrangePolynom(x, 0, .2f, .4f, .6f, .8f, 1, 0, .2f, .4f, .6f, .8f, 1), x, 1e-5f);
    }
    EXPECT_EQ(RV_parabelPolynom(1.5f, 0, .2f, .4f, .6f, .8f, 1, 0, .2f, .4f, .6f, .8f, 1), 0.f);
    // A flat curve at 2 is capped to 1 here, whereas RV_cubicSpline returns a flat curve as it is.
    EXPECT_EQ(RV_lagrangePolynom(0.5f, 0, .2f, .4f, .6f, .8f, 1, 2, 2, 2, 2, 2, 2), 1.f);
}

TEST(Spline, SuperquadricKernelOutline)
{
    RV_Params params{};
    params.kernel_exponent = 4.f;
    RV_setKernelSuperquadricTable(4, &params);
    // Widths by distance from the centre, cut to an integer and made odd by setting the lowest
    // bit. The centre is 4 | 1 = 5. At distance 1 the width is (1 - sqrt(1/4))^2 * 4 = 1, and
    // further out it falls to 0, which becomes 1.
    const int16_t expected[5] = {5, 1, 1, 1, 1};
    for (int k = 0; k <= 4; ++k)
    {
        EXPECT_EQ(params.lx[RV_LX_CENTER + k], expected[k]) << k;
        EXPECT_EQ(params.lx[RV_LX_CENTER - k], expected[k]) << k;
    }
    EXPECT_EQ(params.lx[RV_LX_CENTER + 5], 0);

    // Radius 0 gives 1; an odd radius keeps its centre; out of range changes nothing.
    RV_setKernelSuperquadricTable(0, &params);
    EXPECT_EQ(params.lx[RV_LX_CENTER], 1);
    RV_setKernelSuperquadricTable(101, &params);
    EXPECT_EQ(params.lx[RV_LX_CENTER], 101);
    EXPECT_EQ(params.lx[RV_LX_CENTER + 1], static_cast<int16_t>(static_cast<int>(std::pow(1.f - std::sqrt(1.f / 101.f), 2.f) * 101.f)) | 1);
    // 500 is the largest radius taken, so 501 and -1 must leave the whole table as radius 101
    // wrote it.
    RV_Params before = params;
    RV_setKernelSuperquadricTable(501, &params);
    RV_setKernelSuperquadricTable(-1, &params);
    EXPECT_EQ(std::memcmp(before.lx, params.lx, sizeof params.lx), 0);

    // Exponent 2: a circle, every width odd and not above the radius + 1.
    params.kernel_exponent = 2.f;
    RV_setKernelSuperquadricTable(500, &params);
    for (int k = 0; k <= 500; ++k)
    {
        ASSERT_EQ(params.lx[RV_LX_CENTER + k] % 2, 1) << k;
        ASSERT_LE(params.lx[RV_LX_CENTER + k], 501);
    }
}

TEST(Spline, DarkToGreyPullsShadowsTowardsGrey)
{
    hdrtest::Image src = hdrtest::makeImage(3, 2);
    // The second pixel is red at 0.4 with mean l = 0.1333, so t = 0.7333 and t * t = 0.5378. Red
    // drops to about 16816 and the two zero channels rise to about 4699. The last pixel lies just
    // above mean 0.5 and stays unchanged.
    const uint16_t pixels[6][3] = {{0, 0, 0}, {26214, 0, 0}, {60000, 50000, 40000},
                                   {65535, 65535, 65535}, {10000, 20000, 30000}, {32768, 32768, 32768}};
    std::memcpy(src.data(), pixels, sizeof pixels);
    hdrtest::Image dst = hdrtest::makeImage(3, 2);
    RV_Params params{};
    params.lumr = params.lumg = params.lumb = 1.f / 3.f;
    ASSERT_EQ(RV_calcPixeldarktogrey(3, 2, src.data(), dst.data(), 6, 6, &params), RV_OK);
    for (int i = 0; i < 6; ++i)
    {
        float c[3];
        for (int k = 0; k < 3; ++k)
            c[k] = pixels[i][k] * 1.5259022e-5f;
        const float l = (c[0] + c[1] + c[2]) / 3.f;
        for (int k = 0; k < 3; ++k)
        {
            float v = c[k];
            if (l < 0.5f)
            {
                const float t = 2.f * (0.5f - l);
                v = v * (1.f - t * t) + t * t * l;
            }
            EXPECT_NEAR(dst.pixels[i * 3 + k], static_cast<int>(v * 65535.f), 1) << i << "," << k;
        }
    }
    // Bright pixels keep their value (up to the float round trip).
    EXPECT_TRUE(hdrtest::sameUpToFloatRoundTrip(src.data() + 6, dst.data() + 6, 6));

    // The call above may have left a scratch buffer large enough to be reused. Without dropping
    // it, no allocation would take place and the failure could not be provoked.
    RV_ClearBuffer();
    hdrtest::Image untouched = dst;
    {
        hdrtest::FailAllocations fail(0);
        EXPECT_EQ(RV_calcPixeldarktogrey(3, 2, src.data(), untouched.data(), 6, 6, &params), RV_ERR_NOMEM);
    }
    EXPECT_EQ(untouched.pixels, dst.pixels);
}
}  // namespace
