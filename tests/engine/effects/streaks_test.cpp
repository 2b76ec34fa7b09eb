// The streak machinery: step budget, the exact accumulator, the turned layout
// and its source guard.
#include "tests/support/diagnostics_capture.h"
#include "tests/support/operators.h"

#include "engine/core/RV_records.h"
#include "engine/core/RV_stripes.h"
#include "engine/effects/RV_effects.h"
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

// ------------------------------------------------------------------ the operators

namespace
{
Image runStreak(const RV_OpDescriptor& d, const Image& src, std::initializer_list<std::pair<int, float>> values)
{
    return hdrtest::operatorResult(d.kernel, src, hdrtest::operatorBlock(d, values));
}

// The slider position of "Länge" that gives S samples per path at full size.
float samplesSlider(int S)
{
    return ((float)S + 0.5f) / 100.0f;
}
}  // namespace

TEST(StreakOperators, FlatImageGivesTheReducedImageTimesOriginal)
{
    // No pixel stands out: no streak, the glow's scale is 0, and the output
    // is the contrast-reduced image times "Original".
    const Image src = hdrtest::makeConstant(40, 30, 30000, 20000, 50000);
    RV_Params block = hdrtest::operatorBlock(RV_KirlianDescriptor);
    hdrtest::prepareKernelParams(RV_KirlianDescriptor.kernel, src.width, src.height, block, 0.5f);
    RV_Params copy;
    RV_StreakPrePassParams(&block, &copy);
    Image reduced = hdrtest::makeImage(src.width, src.height);
    ASSERT_EQ(RV_pre_calcPixelKirlianLocalContrast(src.width, src.height, src.data(), reduced.data(), 6, 6, &copy),
              RV_OK);
    for (float k : {1.0f, 0.5f, 0.0f})
    {
        SCOPED_TRACE(k);
        hdrtest::DiagnosticsCapture lines;
        const Image out = runStreak(RV_KirlianDescriptor, src, {{3, k}});
        bool zeroScale = false;
        for (const std::string& t : lines.texts())
            zeroScale |= t.find(" ms normalize glow - 0.000000") != std::string::npos;
        EXPECT_TRUE(zeroScale);
        for (size_t i = 0; i < src.pixels.size(); ++i)
            ASSERT_NEAR(out.pixels[i], (float)reduced.pixels[i] * k, 1.0f) << i;
    }
}

TEST(StreakOperators, OneSampleOrNoSteeringGivesTheSource)
{
    // A one-sample path, or a soft path without steering, stays on its start
    // pixel: the source after the float round trip. Rows of 32766 and 32767
    // pixels walk in fixed point and in float; both keep every pixel in place,
    // also beyond column 16384.
    struct Case
    {
        const RV_OpDescriptor* d;
        int width, height;
        float length, cohesion;
    } cases[] = {
        {&RV_SoftKirlianDescriptor, 33, 21, samplesSlider(1), 1.0f},
        {&RV_SoftKirlianDescriptor, 33, 21, samplesSlider(40), 0.5f},
        {&RV_FluidKirlianDescriptor, 33, 21, samplesSlider(1), 0.0f},
        {&RV_SoftKirlianDescriptor, 32766, 1, samplesSlider(1), 0.9f},
        {&RV_SoftKirlianDescriptor, 32767, 1, samplesSlider(1), 0.9f},
        {&RV_FluidKirlianDescriptor, 1, 32767, samplesSlider(1), 0.1f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.d->kernel << " " << c.width << " x " << c.height << " length "
                                        << c.length << " cohesion " << c.cohesion);
        Image src = hdrtest::makeImage(c.width, c.height);
        for (size_t i = 0; i < src.pixels.size(); ++i)
            src.pixels[i] = (uint16_t)((i * 2654435761u) >> 16);
        const Image out = runStreak(*c.d, src, {{1, c.length}, {2, c.cohesion}});
        EXPECT_TRUE(hdrtest::sameUpToFloatRoundTrip(src.data(), out.data(), src.pixels.size()));
    }
}

TEST(StreakOperators, LiquifyRunsDownwards)
{
    // Without steering the liquify paths drift upwards only: on a picture that
    // brightens downwards every pixel averages itself and darker pixels above,
    // each row alike; the top row has nothing above it.
    Image src = hdrtest::makeImage(24, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 24; ++x)
            for (int c = 0; c < 3; ++c)
                src.at(x, y, c) = (uint16_t)(1000 + 1500 * y);
    const Image out = runStreak(RV_FluidKirlianDescriptor, src, {{1, samplesSlider(12)}, {2, 0.5f}});
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 24; ++x)
        {
            ASSERT_EQ(out.at(x, y, 1), out.at(0, y, 1)) << x << ", " << y;
            if (y == 0)
                EXPECT_NEAR(out.at(x, y, 1), src.at(x, y, 1), 1) << x;
            else
                EXPECT_LT(out.at(x, y, 1), src.at(x, y, 1)) << x << ", " << y;
        }
}

TEST(StreakOperators, SameImageForAnyThreadCount)
{
    const Image src = hdrtest::makeTexture(96, 80, 5);
    for (const RV_OpDescriptor* d : {&RV_KirlianDescriptor, &RV_SoftKirlianDescriptor, &RV_FluidKirlianDescriptor})
    {
        SCOPED_TRACE(d->kernel);
        hdrtest::expectSameForThreadCounts([&] { return hdrtest::asBytes(runStreak(*d, src, {{6, 0.3f}}).pixels); });
    }
}

TEST(StreakOperators, TimingLinesNameEveryStepInOrder)
{
    const Image src = hdrtest::makeTexture(30, 20, 9);
    const struct
    {
        const RV_OpDescriptor* d;
        std::vector<std::string> steps;
    } cases[] = {
        {&RV_KirlianDescriptor,
         {"reduce LocalContrast", "create tables", "create gradient data", "smooth gradient data",
          "create random vector field", "calc streaks", "normalize glow - ", "merge"}},
        {&RV_SoftKirlianDescriptor,
         {"create tables", "create gradient data", "smooth gradient data", "calc streaks", "merge"}},
        {&RV_FluidKirlianDescriptor,
         {"create tables", "create gradient data", "smooth gradient data", "calc streaks", "merge"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.d->kernel);
        hdrtest::DiagnosticsCapture capture;
        runStreak(*c.d, src, {});
        const std::vector<std::string> lines = capture.texts();
        ASSERT_EQ(lines.size(), c.steps.size());
        for (size_t i = 0; i < lines.size(); ++i)
        {
            // "%8.2f ms <step>": the number right-aligned in eight places.
            ASSERT_GE(lines[i].size(), 12u);
            EXPECT_EQ(lines[i].substr(8, 4), " ms ") << lines[i];
            EXPECT_EQ(lines[i][5], '.') << lines[i];
            EXPECT_EQ(lines[i].substr(12, c.steps[i].size()), c.steps[i]) << lines[i];
        }
    }
}

TEST(StreakOperators, LiquifyRestoresTheSourceOnEveryPath)
{
    // The liquify effect turns the caller's source in place: after a normal
    // run and after an allocation failure at any step the source is as given
    // and a failed run leaves the destination untouched.
    const Image original = hdrtest::makeTexture(37, 23, 4);
    RV_Params block = hdrtest::operatorBlock(RV_FluidKirlianDescriptor);
    for (int successes = 0; successes < 64; ++successes)
    {
        SCOPED_TRACE(testing::Message() << "allocations before the failure: " << successes);
        Image src = original;
        Image dst = hdrtest::makeConstant(37, 23, 1, 2, 3);
        int result;
        {
            const hdrtest::FailAllocations fail(successes);
            result = hdrtest::runOperator(RV_FluidKirlianDescriptor.kernel, src, dst, block);
        }
        ASSERT_EQ(src.pixels, original.pixels);
        if (result == RV_OK)
            return;
        ASSERT_EQ(result, RV_ERR_NOMEM);
        ASSERT_EQ(dst.pixels, hdrtest::makeConstant(37, 23, 1, 2, 3).pixels);
    }
    ADD_FAILURE() << "still failing after 64 allocations";
}
