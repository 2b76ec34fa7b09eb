/*
 * Checks the scalar, vector, lookup and loop-step helpers on inputs where a plausible rewrite
 * would differ: ties, negative zero, values that are not numbers, a zero vector and coordinates
 * outside the image. The tests share only one constant and can run in any order. Exact comparison
 * is used where the result is one of the inputs or a whole number, and a float tolerance where
 * roots, divisions or logarithms round.
 */
#include "engine/core/RV_math.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace
{
const float kQuietNaN = std::numeric_limits<float>::quiet_NaN();

TEST(MathHelpers, RoundingHalfAwayFromZero)
{
    struct Case { float x; int expected; };
    const Case cases[] = {{2.5f, 3}, {-2.5f, -3}, {-0.4f, 0}, {0.49f, 0}, {1.5f, 2}, {-1.49f, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(RV_f2int(c.x), c.expected) << c.x;
}

TEST(MathHelpers, SignClampMinMaxAndNotANumber)
{
    EXPECT_EQ(RV_sign(-0.0f), 0.f);
    EXPECT_EQ(RV_sign(3.f), 1.f);
    EXPECT_EQ(RV_sign(-3.f), -1.f);
    // Not a number is neither above nor equal to 0, so it ends up with the negative answer.
    EXPECT_EQ(RV_sign(kQuietNaN), -1.f);

    EXPECT_EQ(RV_clamp(5.f, 0.f, 1.f), 1.f);
    EXPECT_EQ(RV_clamp(-1.f, 0.f, 1.f), 0.f);
    EXPECT_EQ(RV_clamp(0.25f, 0.f, 1.f), 0.25f);
    EXPECT_TRUE(std::isnan(RV_clamp(kQuietNaN, 0.f, 1.f)));

    EXPECT_EQ(RV_iclamp(-3, 0, 9), 0);
    EXPECT_EQ(RV_iclamp(9, 0, 9), 9);
    EXPECT_EQ(RV_iclamp(12, 0, 9), 9);
    EXPECT_EQ(RV_iclamp(4, 0, 9), 4);

    // A value that is not a number yields the second argument.
    EXPECT_EQ(RV_min(kQuietNaN, 2.f), 2.f);
    EXPECT_TRUE(std::isnan(RV_min(2.f, kQuietNaN)));
    EXPECT_EQ(RV_max(kQuietNaN, 2.f), 2.f);
    EXPECT_EQ(RV_imin(-4, 3), -4);
    EXPECT_EQ(RV_imax(-4, 3), 3);

    EXPECT_EQ(RV_fabs(-0.0f), 0.f);
    // Needed beside the equality check, because -0.0f compares equal to 0.
    EXPECT_FALSE(std::signbit(RV_fabs(-0.0f)));
    EXPECT_EQ(RV_fabs(-7.5f), 7.5f);

    float a = 1.f, b = 2.f;
    RV_swapf(&a, &b);
    EXPECT_EQ(a, 2.f);
    EXPECT_EQ(b, 1.f);
}

TEST(MathHelpers, VectorsAndLogarithms)
{
    // A zero vector has no direction; it yields 1/√3 in each component, still of length 1, instead
    // of a division by zero.
    const RV_float3 n = RV_normalize(RV_float3{0.f, 0.f, 0.f});
    EXPECT_FLOAT_EQ(n.x, 0.57735f);
    EXPECT_FLOAT_EQ(n.y, 0.57735f);
    EXPECT_FLOAT_EQ(n.z, 0.57735f);
    const RV_float3 u = RV_normalize(RV_float3{3.f, 0.f, 4.f});
    EXPECT_FLOAT_EQ(u.x, 0.6f);
    EXPECT_FLOAT_EQ(u.z, 0.8f);
    EXPECT_FLOAT_EQ(RV_length(RV_float3{3.f, 0.f, 4.f}), 5.f);
    EXPECT_FLOAT_EQ(RV_log2(8.f), 3.f);
    EXPECT_FLOAT_EQ(RV_logb(100.f, 10.f), 2.f);
}

TEST(MathHelpers, NearestLookupsClampToTheEdges)
{
    // 2 x 2 float RGB texture, pixel value = index.
    const float tex[12] = {0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3};
    // The texel is y x width + x after truncation and clamping: x = 1.9 gives column 1, and a size
    // of 2.9 counts as 2.
    EXPECT_EQ(RV_tex2D(tex, -5.f, -5.f, 2.f, 2.f).x, 0.f);
    EXPECT_EQ(RV_tex2D(tex, 1.9f, 0.f, 2.f, 2.f).y, 1.f);
    EXPECT_EQ(RV_tex2D(tex, 9.f, 9.f, 2.9f, 2.9f).z, 3.f);
    const float map[4] = {0, 1, 2, 3};
    EXPECT_EQ(RV_val2D(map, 0.f, 1.5f, 2.f, 2.f), 2.f);
}

// The step is start + count / multiplier: 1 + 250 / 10 = 26, where dividing by the full 10.2 would
// give 25.
TEST(MathHelpers, LoopstepDividesByTheTruncatedMultiplier)
{
    RV_Params params{};
    params.cpu_loopstep_mulitplier = 10.2f;
    EXPECT_EQ(RV_calcLoopstep(1, 250, &params), 26);
    params.cpu_loopstep_mulitplier = 1.f;
    EXPECT_EQ(RV_calcLoopstep(2, 7, &params), 9);
    // A multiplier below 1 (never set by the kernel manager) counts as 1.
    params.cpu_loopstep_mulitplier = 0.5f;
    EXPECT_EQ(RV_calcLoopstep(2, 7, &params), 9);
}
}  // namespace
