// The streak machinery: step budget, the exact accumulator, the turned layout
// and its source guard, tiles of the streak pass.
#include "tests/support/diagnostics_capture.h"
#include "tests/support/harness.h"
#include "tests/support/operators.h"

#include "engine/core/RV_records.h"
#include "engine/core/RV_stripes.h"
#include "engine/effects/RV_effects.h"
#include "engine/effects/RV_streaks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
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

TEST(StreakMachinery, FloatViewAndNormalisationInPiecesMatchOneAfterTheOther)
{
    // The conversion runs in pieces that move their floats down level by
    // level; sizes of one piece, of an odd count with a short last piece and
    // of the most pieces with several levels of moves.
    for (const size_t count : {size_t(3), size_t(65536) * 17 + 5, size_t(65536) * 128 + 9})
    {
        SCOPED_TRACE(count);
        RV_StreakAccumulator acc(count);
        ASSERT_TRUE(acc.valid());
        std::vector<float> expected(count);
        for (size_t i = 0; i < count; ++i)
        {
            const int64_t c = (int64_t)((i * 2654435761u) % 1000003u) << 20;
            acc.cells()[i] = c;
            expected[i] = (float)((double)c / 4294967296.0);
        }
        float* f = acc.floats();
        ASSERT_EQ(0, std::memcmp(f, expected.data(), count * sizeof(float)));
        float M = 0.0f;
        for (const float e : expected)
            M = e > M ? e : M;
        const float sigma = RV_StreakNormalise(f, count, 3.0f);
        EXPECT_EQ(sigma, 3.0f / M);
        for (float& e : expected)
            e *= sigma;
        EXPECT_EQ(0, std::memcmp(f, expected.data(), count * sizeof(float)));
    }
}

namespace
{
struct VisitValues
{
    std::vector<int>* visits;
    int columns;
};

// Visits the starts of a task the way the streak tasks walk them.
void visitTask(TaskFuncParams tp)
{
    const VisitValues& v = *static_cast<const VisitValues*>(tp.values);
    int first, last;
    RV_StreakTaskColumns(tp, v.columns, first, last);
    for (int y = tp.ystart; y < tp.yend; ++y)
        for (int x = first + tp.stripe; x < last; x += RV_imax(1, tp.stripes))
            __atomic_fetch_add(&(*v.visits)[(size_t)y * v.columns + x], 1, __ATOMIC_RELAXED);
}
}  // namespace

// Both ways of sharing a chunk visit every start once, for any thread count
// and for sizes that do not divide evenly; with an index step of 2 the
// columns are the even ones and the rows of a task start an even number of
// rows into their chunk.
TEST(StreakMachinery, PassVisitsEveryStartOnce)
{
    const int rows = 37, columns = 23;
    for (int threads : {1, 3, 8})
        for (RV_StreakSplit split : {RV_STREAK_SPLIT_ROWS, RV_STREAK_SPLIT_COLUMNS})
        {
            hdrtest::ThreadCount tc(threads);
            std::vector<int> visits((size_t)rows * columns, 0);
            VisitValues values{&visits, columns};
            RV_StreakValues v;
            v.extra = &values;
            // The pass hands its tasks the block; the visit task reads its own.
            RV_StreakPass(
                [](TaskFuncParams tp) {
                    tp.values = static_cast<const RV_StreakValues*>(tp.values)->extra;
                    visitTask(tp);
                },
                v, nullptr, rows, columns, 1, split);
            for (size_t i = 0; i < visits.size(); ++i)
                ASSERT_EQ(visits[i], 1) << "start " << i << ", " << threads << " threads, split " << (int)split;
        }
    hdrtest::ThreadCount tc(3);
    std::vector<int> visits((size_t)rows * columns, 0);
    VisitValues values{&visits, columns};
    RV_StreakValues v;
    v.extra = &values;
    RV_StreakPass(
        [](TaskFuncParams tp) {
            tp.values = static_cast<const RV_StreakValues*>(tp.values)->extra;
            // Rows in steps of the index step from the task's first, as the smoke walks them.
            const VisitValues& vv = *static_cast<const VisitValues*>(tp.values);
            for (int y = tp.ystart; y < tp.yend; y += 2)
                for (int x = tp.stripe; x < vv.columns; x += tp.stripes)
                    __atomic_fetch_add(&(*vv.visits)[(size_t)y * vv.columns + x], 1, __ATOMIC_RELAXED);
        },
        v, nullptr, rows, columns, 1, RV_STREAK_SPLIT_ROWS, 2);
    // The smoke's lattice: even columns, and in each chunk (the documented
    // chunk rule) the rows an even number of rows after its first.
    std::vector<int> expected((size_t)rows * columns, 0);
    const int m = RV_imax(1, (int)((float)rows / 3.0f));
    for (int c = 1, previous = 0; c <= m; ++c)
    {
        const int e = RV_imin(rows, (int)((float)c / (float)m * (float)rows));
        for (int y = previous; y < e; y += 2)
            for (int x = 0; x < columns; x += 2)
                expected[(size_t)y * columns + x] = 1;
        previous = RV_imax(previous, e);
    }
    EXPECT_EQ(visits, expected);
    // The tiled pass takes its start rows from the lattice table.
    std::vector<unsigned char> lattice((size_t)rows, 9);
    RV_StreakLatticeRows(rows, 1, 2, lattice.data());
    for (int y = 0; y < rows; ++y)
        EXPECT_EQ(lattice[(size_t)y], expected[(size_t)y * columns]) << "row " << y;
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

TEST(StreakOperators, KirlianDefaultsAtFullSize)
{
    const RV_Params block = hdrtest::operatorBlock(RV_KirlianDescriptor);
    const RV_KirlianSettings k = RV_KirlianSettingsOf(&block);
    EXPECT_FLOAT_EQ(k.weight, 0.0052f);
    EXPECT_NEAR(k.decay, 0.9960711f, 1e-7f);
    EXPECT_EQ(k.budget, 1004);
    // "Basis" at 0.5: no direction, and no cohesion either (sign(0) = 0);
    // "Basis" at 0 and 1 mirror the direction and the cohesion.
    RV_Params p = hdrtest::operatorBlock(RV_KirlianDescriptor, {{4, 0.5f}, {5, 0.9f}});
    EXPECT_EQ(RV_KirlianSettingsOf(&p).direction, 0.0f);
    EXPECT_EQ(RV_KirlianSettingsOf(&p).cohesion, 0.0f);
    p.p[4][0] = 0.0f;
    const RV_KirlianSettings dark = RV_KirlianSettingsOf(&p);
    p.p[4][0] = 1.0f;
    const RV_KirlianSettings bright = RV_KirlianSettingsOf(&p);
    EXPECT_EQ(dark.direction, -bright.direction);
    EXPECT_EQ(dark.cohesion, -bright.cohesion);
}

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

TEST(StreakOperators, CohesionPullsTowardsDarkerOrBrighterNeighbours)
{
    // A bright and a dark half meeting in the middle, along either axis: with
    // "Kohäsion" +100 % the bright pixel at the border is pulled into the dark
    // half while the dark one stays; with -100 % the other way round.
    for (bool vertical : {false, true})
        for (float cohesion : {1.0f, 0.0f})
        {
            SCOPED_TRACE(testing::Message() << (vertical ? "rows" : "columns") << " cohesion " << cohesion);
            const int w = vertical ? 30 : 40, h = vertical ? 40 : 30;
            Image src = hdrtest::makeImage(w, h);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    for (int c = 0; c < 3; ++c)
                        src.at(x, y, c) = (vertical ? y : x) < 20 ? 50000 : 10000;
            const Image out = runStreak(RV_SoftKirlianDescriptor, src, {{1, samplesSlider(20)}, {2, cohesion}});
            const int bx = vertical ? 15 : 19, by = vertical ? 19 : 15;
            const int dx = vertical ? 15 : 20, dy = vertical ? 20 : 15;
            if (cohesion > 0.5f)
            {
                EXPECT_LT(out.at(bx, by, 1), 49000);
                EXPECT_NEAR(out.at(dx, dy, 1), 10000, 1);
            }
            else
            {
                EXPECT_NEAR(out.at(bx, by, 1), 50000, 1);
                EXPECT_GT(out.at(dx, dy, 1), 11000);
            }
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
            {
                EXPECT_NEAR(out.at(x, y, 1), src.at(x, y, 1), 1) << x;
            }
            else
            {
                EXPECT_LT(out.at(x, y, 1), src.at(x, y, 1)) << x << ", " << y;
            }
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

namespace
{
// Forces the streak pass's tiles for a scope.
struct ScopedStreakTiles
{
    ScopedStreakTiles(int tileRows, int tileColumns, int bandRows)
    {
        RV_StreakSetTestTiles(tileRows, tileColumns, bandRows);
    }
    ~ScopedStreakTiles() { RV_StreakSetTestTiles(0, 0, 0); }
};
}  // namespace

// The tiled pass hands streaks from tile to tile and band to band; tiles of
// a few cells (streaks change tiles at nearly every step, in every direction,
// inboxes fill several blocks) give the same bits as one tile over the whole
// picture, at any thread count (tasks claiming tiles as they free up, posting
// into each other's inboxes), and streaks walked many at a time give the
// bits of one at a time (WideLanesMode off) on every vector target, in tiles
// of any size. Smoke's start lattice follows the thread count, so each count
// is compared with itself.
TEST(StreakOperators, TilesDoNotChangeTheImage)
{
    const Image src = hdrtest::makeTexture(90, 70, 11);
    const struct
    {
        const char* kernel;
        RV_Params block;
        const char* what;
    } runs[] = {
        {RV_FireDescriptor.kernel, hdrtest::operatorBlock(RV_FireDescriptor), "fire"},
        {RV_FireDescriptor.kernel, hdrtest::operatorBlock(RV_FireDescriptor, {{4, 0.9f}, {5, 1.0f}}),
         "fire with wind and pull"},
        {RV_SmokeDescriptor.kernel, hdrtest::operatorBlock(RV_SmokeDescriptor), "smoke"},
        {RV_KirlianDescriptor.kernel, hdrtest::operatorBlock(RV_KirlianDescriptor), "glow, straight"},
        {RV_KirlianDescriptor.kernel, hdrtest::operatorBlock(RV_KirlianDescriptor, {{6, 0.5f}, {5, 0.9f}}),
         "glow, curved"},
    };
    const struct
    {
        int rows, columns, bands;
    } tilings[] = {{1 << 20, 1 << 20, 1 << 20}, {2, 3, 5}, {7, 1, 1}};
    for (const auto& run : runs)
        for (int threads : {1, 3, 8})
        {
            const char* kernel = run.kernel;
            SCOPED_TRACE(std::string(run.what) + ", threads " + std::to_string(threads));
            hdrtest::ThreadCount count(threads);
            Image whole;
            {
                const hdrtest::WideLanesMode off(0);
                ScopedStreakTiles tiles(1 << 20, (1 << 20) + 1, 5);
                whole = hdrtest::operatorResult(kernel, src, run.block);
            }
            {
                const hdrtest::WideLanesMode off(0);
                ScopedStreakTiles tiles(2, 3, 5);
                EXPECT_EQ(hdrtest::operatorResult(kernel, src, run.block).pixels, whole.pixels)
                    << "one streak at a time, tiles of 2";
            }
            hdrtest::forEachVectorTarget([&](const char*) {
                for (const auto& t : tilings)
                {
                    ScopedStreakTiles tiles(t.rows, t.columns, t.bands);
                    EXPECT_EQ(hdrtest::operatorResult(kernel, src, run.block).pixels, whole.pixels)
                        << "tiles of " << t.rows << " x " << t.columns << ", bands of " << t.bands;
                }
            });
            EXPECT_NE(whole.pixels, src.pixels) << "the streaks draw something";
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
