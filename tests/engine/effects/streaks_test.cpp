// The streak machinery: step budget, the exact accumulator, the turned layout
// and its source guard.
#include "tests/support/harness.h"

#include "engine/core/RV_records.h"
#include "engine/core/RV_stripes.h"
#include "engine/effects/RV_streaks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using hdrtest::Image;

TEST(StreakMachinery, StepBudget)
{
    // Kirlian at full size and the defaults: w0 = 0.0052, q = 0.9960711.
    EXPECT_EQ(RV_StreakBudget(0.0052f, 0.9960711f, RV_STREAK_KIRLIAN_CAP), 1004);
    EXPECT_EQ(RV_StreakBudget(0.0052f, 0.9960711f, 300), 300);
    EXPECT_EQ(RV_StreakBudget(0.00009f, 0.99f, 5000), 0);
    EXPECT_EQ(RV_StreakBudget(0.0052f, 0.0f, 5000), 1);
    EXPECT_EQ(RV_StreakBudget(0.0052f, 1.0f, 77), 77);
}

namespace
{
struct AddValues
{
    int64_t* cells;
    int count;
};

// Every task adds the same set of small, unevenly sized values into every
// cell, starting at a different offset.
void addTask(TaskFuncParams tp)
{
    const AddValues& v = *static_cast<const AddValues*>(tp.values);
    for (int k = 0; k < 500; ++k)
    {
        const int j = (k * 7 + tp.stripe * 13) % 500;
        for (int c = 0; c < v.count; ++c)
            RV_StreakAdd(v.cells + c, 0.0001f + 0.01f / (float)(j + 1 + c));
    }
}

std::vector<float> accumulate(int tasks)
{
    RV_StreakAccumulator acc(5);
    EXPECT_TRUE(acc.valid());
    AddValues v{acc.cells(), 5};
    TaskFuncParams record{};
    record.values = &v;
    for (int i = 0; i < tasks; ++i)
    {
        record.stripe = tasks == 1 ? 0 : i;
        C_AddTask(addTask, record);
    }
    C_WaitTasks();
    const float* f = acc.floats();
    return std::vector<float>(f, f + 5);
}
}  // namespace

TEST(StreakMachinery, AccumulatorSumsDoNotDependOnTaskOrder)
{
    // Eight tasks in any interleaving equal one task repeated eight times.
    std::vector<float> serial(5, 0.0f);
    for (int i = 0; i < 8; ++i)
    {
        const std::vector<float> one = accumulate(1);
        for (int c = 0; c < 5; ++c)
            serial[c] += one[c];
    }
    const std::vector<float> parallel = accumulate(8);
    for (int c = 0; c < 5; ++c)
        EXPECT_NEAR(parallel[c], serial[c], 1e-5f * serial[c]);
    for (int run = 0; run < 3; ++run)
        EXPECT_EQ(accumulate(8), parallel);
    // The float view of a known value.
    RV_StreakAccumulator acc(3);
    RV_StreakAdd(acc.cells() + 1, 0.25f);
    RV_StreakAdd(acc.cells() + 1, 0.5f);
    const float* f = acc.floats();
    EXPECT_EQ(f[0], 0.0f);
    EXPECT_EQ(f[1], 0.75f);
    EXPECT_EQ(f[2], 0.0f);
}

TEST(StreakMachinery, TurnedLayoutAndSourceGuard)
{
    const Image original = hdrtest::makeTexture(7, 5, 3);
    Image src = original;
    {
        RV_StreakTurn turn(7, 5);
        ASSERT_TRUE(turn.ready());
        turn.turnSource(src.pixels.data());
        // (x, y) sits at x * h + y.
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 7; ++x)
                for (int c = 0; c < 3; ++c)
                    ASSERT_EQ(src.pixels[((size_t)x * 5 + y) * 3 + c], original.at(x, y, c));
        // Leaving the scope without restore() turns it back.
    }
    EXPECT_EQ(src.pixels, original.pixels);

    {
        RV_StreakTurn turn(7, 5);
        turn.turnSource(src.pixels.data());
        turn.restore();
        EXPECT_EQ(src.pixels, original.pixels);
        turn.restore();
        EXPECT_EQ(src.pixels, original.pixels);
    }

    // Without its buffer the guard never touches the source.
    {
        const hdrtest::FailAllocations fail(0);
        RV_StreakTurn turn(7, 5);
        EXPECT_FALSE(turn.ready());
        turn.turnSource(src.pixels.data());
        EXPECT_FALSE(turn.sourceTurned());
    }
    EXPECT_EQ(src.pixels, original.pixels);
}
