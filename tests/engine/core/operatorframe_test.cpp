// The operator frame: splits, progress, kernel weights, table passes, radii.
#include "engine/RV_engine.h"
#include "engine/core/RV_operatorframe.h"
#include "engine/core/RV_stripes.h"
#include "tests/support/harness.h"
#include "tests/support/operators.h"

#include <atomic>
#include <cmath>
#include <utility>
#include <vector>

namespace
{
// Payload handed to each task. The pointers refer to counters owned by the test, and highestStripe
// may stay null when the stripe number is of no interest.
struct CountingValues : RV_OpValues
{
    // Atomic so that a row handed to two tasks at once shows up as a count of 2 instead of a data
    // race.
    std::vector<std::atomic<int>>* hits = nullptr;
    std::atomic<int>* tasks = nullptr;
    std::atomic<int>* highestStripe = nullptr;
};

// Counts the call once, even for an empty range, then raises one counter per row. A skipped row
// therefore stays at 0 and an overlapping one reaches 2.
void countRows(TaskFuncParams tp)
{
    const CountingValues& v = RV_OpValuesOf<CountingValues>(tp);
    v.tasks->fetch_add(1);
    if (v.highestStripe)
    {
        int seen = v.highestStripe->load();
        // Lock-free maximum: a failed exchange reloads seen, so the loop ends once this stripe is
        // stored or another task has stored one at least as high.
        while (tp.stripe > seen && !v.highestStripe->compare_exchange_weak(seen, tp.stripe))
        {
        }
    }
    for (int y = tp.ystart; y < tp.yend; ++y)
        (*v.hits)[y]++;
}

// Keeps the counters and a one-pixel-wide RGB image alive for the length of a run. values points
// into this same object, so it has to outlive every pass that uses it.
struct Counting
{
    CountingValues values;
    std::vector<std::atomic<int>> hits;
    std::atomic<int> tasks{0};
    std::vector<uint16_t> image;
    RV_Params params = hdrtest::makeKernelParams();

    // The counters get their final size here because a vector of atomics cannot grow later.
    explicit Counting(int rows) : hits(rows), image((size_t)rows * 3)
    {
        values.hits = &hits;
        values.tasks = &tasks;
    }
};
}  // namespace

TEST(OperatorFrame, RowPassComputesEveryRowOnceWithItsProgressCount)
{
    struct Case
    {
        int height;      // in units: a height h < 0 means (-h) * 64 * S + 5 rows (C = -h batches)
        int stripes;     // T (0: the row is for every T of the loop)
        int period;
        int rowsPerStripe;
        int messages;
    };
    for (int T : {1, 3, 8})
    {
        hdrtest::ThreadCount threads(T);
        // Stripes per batch: T, or four per worker when T takes the whole pool.
        const int S = RV_BalancedStripeCount(RV_OP_ROW_SHARE);
        ASSERT_EQ(S, T >= CKernelThreads::PoolThreads() ? 4 * T : T);
        // Reports come at every period-th batch, starting with the first. Nine batches give 2
        // reports for period 8 (batches 0 and 8), 3 for period 4 and 9 for period 1, while period
        // 0 turns reports off. With 16 rows per stripe there are 36 batches, so period 8 reports
        // at 0, 8, 16, 24 and 32.
        const Case cases[] = {
            {1, 0, 8, 64, 1},           {S - 1, 0, 8, 64, S > 1 ? 1 : 0},
            {64 * S, 0, 8, 64, 1},      {64 * S + 1, 0, 8, 64, 1},
            {-9, 0, 8, 64, 2},          {-9, 0, 4, 64, 3},
            {-9, 0, 1, 64, 9},          {-9, 0, 0, 64, 0},
            {-9, 0, 8, 16, 5},  // Q = 16: four times the batches of Q = 64
        };
        for (const Case& c : cases)
        {
            const int height = c.height < 0 ? -c.height * 64 * S + 5 : c.height;
            // Only the S - 1 case with S = 1 gets here, which is why its expected count is 0.
            if (height == 0)
                continue;
            Counting counting(height);
            // Starts below stripe 0 so that the first task's stripe is recorded too.
            std::atomic<int> highest{-1};
            counting.values.highestStripe = &highest;
            hdrtest::ProgressRecorder progress;
            // Reset for each case, since the passes advance this global. Base 0.25 plus span 0.5
            // gives the 0.75 expected of the final report.
            RV_progress = {0, 0.25f, 0.5f};
            RV_OpRun run(counting.values, 1, height, counting.image.data(), counting.image.data(),
                         &counting.params);
            ASSERT_TRUE(run.ready());
            run.rowPass(countRows, c.period, c.rowsPerStripe);
            EXPECT_LT(highest.load(), S);  // per-stripe scratch is sized by S
            for (int y = 0; y < height; ++y)
                ASSERT_EQ(counting.hits[y].load(), 1) << "row " << y << " of " << height << ", T = " << T;
            const auto messages = progress.messages();
            ASSERT_EQ((int)messages.size(), c.messages) << height << " rows, T = " << T << ", period " << c.period;
            if (!messages.empty() && c.period == 1)
            {
                // Checked for period 1 alone: with a longer period the last report can come before
                // the last batch and so stay below 0.75.
                EXPECT_FLOAT_EQ(messages.back().second, 0.75f);
            }
        }
    }
    // 385 rows with one thread: the last batch boundary falls a hair below the height.
    hdrtest::ThreadCount one(1);
    // 385 is 6 * 64 + 1. If the last boundary were truncated to 384, row 384 would keep a count of
    // 0.
    Counting counting(385);
    RV_OpRun run(counting.values, 1, 385, counting.image.data(), counting.image.data(), &counting.params);
    run.rowPass(countRows, 8, 64);
    for (int y = 0; y < 385; ++y)
        ASSERT_EQ(counting.hits[y].load(), 1) << y;
}

// The balanced pass: every row once, stripes numbered below the balanced
// count (per-stripe scratch is sized by it), one report per batch.
TEST(OperatorFrame, BalancedRowPassComputesEveryRowOnceInFewerBatches)
{
    for (int T : {1, 3, CKernelThreads::PoolThreads()})
    {
        hdrtest::ThreadCount threads(T);
        const int stripes = RV_BalancedStripeCount(4);
        // A single row, the height with the awkward rounding, and nine full batches of 8 rows per
        // stripe with 5 rows left over.
        for (int height : {1, 385, 9 * 8 * stripes + 5})
        {
            Counting counting(height);
            std::atomic<int> highest{-1};
            counting.values.highestStripe = &highest;
            hdrtest::ProgressRecorder progress;
            RV_progress = {0, 0.25f, 0.5f};
            RV_OpRun run(counting.values, 1, height, counting.image.data(), counting.image.data(),
                         &counting.params);
            ASSERT_TRUE(run.ready());
            // The 4 has to match the argument of RV_BalancedStripeCount above and the 8 that of
            // RV_OpBatchCount below, or the expected bounds would describe a different pass.
            run.rowPassBalanced(countRows, 4, 1, 8);
            EXPECT_LT(highest.load(), stripes);
            for (int y = 0; y < height; ++y)
                ASSERT_EQ(counting.hits[y].load(), 1) << "row " << y << " of " << height << ", T = " << T;
            EXPECT_EQ((int)progress.messages().size(), RV_OpBatchCount(height, 8, stripes)) << height << ", T = " << T;
        }
    }
}

namespace
{
// Tile tasks mark their pixels in `hits` (width x rows, row-major).
struct TileValues : RV_OpValues
{
    std::vector<std::atomic<int>>* hits = nullptr;
    std::atomic<int>* highestStripe = nullptr;
};

// Unlike countRows this reads highestStripe without a null check, so a test using it must set both
// pointers.
void countTilePixels(TaskFuncParams tp)
{
    const TileValues& v = RV_OpValuesOf<TileValues>(tp);
    int seen = v.highestStripe->load();
    while (tp.stripe > seen && !v.highestStripe->compare_exchange_weak(seen, tp.stripe))
    {
    }
    // The row stride is v.width, which the test never assigns itself: it relies on the run having
    // filled it in before the tasks start.
    for (int y = tp.ystart; y < tp.yend; ++y)
        for (int x = tp.xstart; x < tp.xend; ++x)
            (*v.hits)[(size_t)y * v.width + x]++;
}
}  // namespace

// The tile pass keeps the row batches of T stripes and cuts each into the
// balanced number of column tiles: every pixel once, one report per batch.
TEST(OperatorFrame, TilePassComputesEveryPixelOnce)
{
    for (int T : {1, 3, CKernelThreads::PoolThreads()})
    {
        hdrtest::ThreadCount threads(T);
        const int tiles = RV_BalancedStripeCount(RV_OP_ROW_SHARE);
        // A single pixel leaves most tiles without a column when there are several, and so do 5
        // columns on a large pool. The last size has slightly more columns than tiles and slightly
        // more rows than two full batches.
        for (const auto& size : {std::pair<int, int>{1, 1}, {5, 385}, {tiles + 3, 2 * 64 * T + 7}})
        {
            const int width = size.first, height = size.second;
            std::vector<std::atomic<int>> hits((size_t)width * height);
            std::atomic<int> highest{-1};
            TileValues values;
            values.hits = &hits;
            values.highestStripe = &highest;
            std::vector<uint16_t> image((size_t)width * height * 3);
            RV_Params params = hdrtest::makeKernelParams();
            hdrtest::ProgressRecorder progress;
            RV_progress = {0, 0.25f, 0.5f};
            RV_OpRun run(values, width, height, image.data(), image.data(), &params);
            ASSERT_TRUE(run.ready());
            run.tilePass(countTilePixels, 1);
            EXPECT_LT(highest.load(), tiles);
            for (size_t i = 0; i < hits.size(); ++i)
                ASSERT_EQ(hits[i].load(), 1) << "pixel " << i << " of " << width << " x " << height << ", T = " << T;
            // Batches are counted with T, not with tiles: cutting the columns finer must not
            // change how often progress is reported.
            EXPECT_EQ((int)progress.messages().size(), RV_OpBatchCount(height, 64, T)) << height << ", T = " << T;
        }
    }
}

// Three rows on eight threads leave five bands empty. An empty band still raises the task count if
// it is queued but marks no row, so tasks tells the two rule sets apart while hits must be the
// same.
TEST(OperatorFrame, BandPassQueuesEmptyBandsOnlyUnderTheStripeRules)
{
    hdrtest::ThreadCount threads(8);
    for (const RV_OpSplitRules& rules : {RV_OPSPLIT_DENOISE, RV_OPSPLIT_STRIPE})
    {
        Counting counting(3);
        RV_OpRun run(counting.values, 1, 3, counting.image.data(), counting.image.data(), &counting.params, rules);
        run.bandPass(countRows, 3);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(counting.hits[i].load(), 1) << i;
        EXPECT_EQ(counting.tasks.load(), rules.queueEmptyBands ? 8 : 3);
    }
}

TEST(OperatorFrame, KernelWeightsAreTheGaussianUnderBothRules)
{
    // Negative, so it cannot be mistaken for a Gaussian weight.
    const float sentinel = -7.0f;
    for (const RV_OpSplitRules& rules : {RV_OPSPLIT_DENOISE, RV_OPSPLIT_STRIPE})
        for (int T : {1, 3, 8, 40})
            for (int r : {0, 1, 2, 7})
            {
                // 40 threads exceed even the 15 kernel rows of r = 7, so the split also has to
                // cope with more threads than rows.
                hdrtest::ThreadCount threads(T);
                // The table is global and centred on [500][500], so earlier rounds leave weights
                // behind. The 9-wide window reaches past the largest outline, 7 rows by 8 columns,
                // to expose stray writes.
                for (int ky = -9; ky <= 9; ++ky)
                    for (int kx = -9; kx <= 9; ++kx)
                        localexp[500 + ky][500 + kx] = sentinel;
                RV_OpValues values;
                std::vector<uint16_t> image(3);
                RV_Params params = hdrtest::makeKernelParams();
                RV_OpRun run(values, 1, 1, image.data(), image.data(), &params, rules);
                // Set after the run is built but before the pass, which reads them from this same
                // object.
                values.radius = r;
                values.reach = r + 1;  // the outline may reach one column further
                values.kernelscale = RV_OpGaussScale(r);
                run.kernelWeightPass();
                for (int ky = -9; ky <= 9; ++ky)
                    for (int kx = -9; kx <= 9; ++kx)
                    {
                        const float got = localexp[500 + ky][500 + kx];
                        if (std::abs(ky) > r || std::abs(kx) > r + 1)
                        {
                            ASSERT_EQ(got, sentinel) << kx << "," << ky;
                            continue;
                        }
                        const float d = (float)(kx * kx + ky * ky) * values.kernelscale;
                        // For r = 1 the scale is 32767.5: the direct neighbour gives index 32767,
                        // the diagonal exactly 65535, and column 2 would give 131070, past the
                        // table's end without the clamp.
                        const int index = d >= 65535.0f ? 65535 : (int)d;
                        ASSERT_EQ(got, RV_exp_table[index]) << "r " << r << " T " << T << " at " << kx << "," << ky;
                    }
            }
    EXPECT_EQ(RV_OpGaussScale(1), 32767.5f);
}

TEST(OperatorFrame, TablePassFillsEveryKind)
{
    RV_OpValues values;
    std::vector<uint16_t> image(3);
    RV_Params params = hdrtest::makeKernelParams();
    hdrtest::setFlatCurve(params, 1, 0.25f);
    hdrtest::ThreadCount threads(3);
    RV_OpRun run(values, 1, 1, image.data(), image.data(), &params);
    run.tablePass({RV_OpPowerTable(RV_temp_table, 2.0f), RV_OpReciprocalTable(RV_temp3_table, 0.05f),
                   RV_OpCurveTable(RV_temp2_table, params.p[1]), RV_OpScaledPowerTable(RV_temp4_table, 2.0f)});
    // Both ends, the first step above zero and the middle. At i = 0 the reciprocal is 1 / 0.05 =
    // 20, finite only because of the offset.
    for (int i : {0, 1, 32768, 65535})
    {
        const float x = (float)i * RV_INV65535;
        EXPECT_EQ(RV_temp_table[i], powf(x, 2.0f)) << i;
        EXPECT_EQ(RV_temp3_table[i], 1.0f / (x + 0.05f)) << i;
        EXPECT_NEAR(RV_temp2_table[i], 0.25f, 1e-6f) << i;
        EXPECT_EQ(RV_temp4_table[i], powf(x, 2.0f) * 2.0f) << i;
    }
}

TEST(OperatorFrame, InputsAreCheckedBeforeAnything)
{
    RV_OpValues values;
    std::vector<uint16_t> image(3);
    RV_Params params = hdrtest::makeKernelParams();
    EXPECT_EQ(RV_OpRun(values, 1, 1, nullptr, image.data(), &params).result(), RV_ERR_NOBUFFER);
    EXPECT_EQ(RV_OpRun(values, 1, 1, image.data(), nullptr, &params).result(), RV_ERR_NOBUFFER);
    EXPECT_EQ(RV_OpRun(values, 1, 1, image.data(), image.data(), nullptr).result(), RV_ERR_NOBUFFER);
    // An empty image is not an error: ready() is false but result() is RV_OK. Callers must test
    // ready() before running a pass and cannot infer it from the result.
    RV_OpRun empty(values, 0, 5, image.data(), image.data(), &params);
    EXPECT_FALSE(empty.ready());
    EXPECT_EQ(empty.result(), RV_OK);
}

TEST(OperatorFrame, RadiusAndSamplingFollowTheSliders)
{
    RV_Params p = hdrtest::makeKernelParams();
    p.previewscalingfactor = 1.0f;
    p.unit_kernel_multiplier = 0.5f;
    // The fraction is dropped: 250 / 11 gives step 23, whereas dividing by 11.375 would give 22.
    p.cpu_loopstep_mulitplier = 11.375f;
    p.loopstep = 1;
    struct Case
    {
        float K, slot;
        // For K = 500 and slot 1 the radius is 500 * 0.5 = 250, the step 1 + 22 = 23, and 250
        // rounds down to 10 * 23 = 230.
        int radius, step;
    };
    // r = trunc(K slot s u), at most 500; s = 1 + r / 11; r reduced to a multiple of s, at least 1.
    const Case cases[] = {{500, 1.0f, 230, 23}, {50, 1.0f, 24, 3}, {50, 0.0f, 1, 1},
                          {50, 0.04f, 1, 1},    {500, 2.0f, 460, 46}};
    for (const Case& c : cases)
    {
        int r = RV_OpRadius(c.K, c.slot, &p);
        // Rewrites r in place, so the radius has to be computed first and is compared only after
        // this call.
        const int step = RV_OpSampling(&r, 1, &p);
        EXPECT_EQ(r, c.radius) << c.K << " x " << c.slot;
        EXPECT_EQ(step, c.step) << c.K << " x " << c.slot;
    }
    // Without the sampling step the radius may be 0; NaN and negative slots end there too. The
    // minimum of 1 comes from RV_OpSampling.
    EXPECT_EQ(RV_OpRadius(50, std::nanf(""), &p), 0);
    EXPECT_EQ(RV_OpRadius(50, -1.0f, &p), 0);
}
