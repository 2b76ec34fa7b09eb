/*
 * Checks how rows and columns are split into stripes and how the task pool runs queued work, along
 * with progress values and failing allocations. The split tests pass a counter array through the
 * task record's values pointer; a stripe task raises the entries it covers, and after the run each
 * entry must be 1. The pool tests queue tasks with C_AddTask, block in C_WaitTasks and then read
 * atomic counters. Those counters, the message sink, the cancel request and the progress record
 * are global and outlive a single test.
 */
#include "engine/RV_engine.h"
#include "engine/core/RV_stripes.h"
#include "tests/support/harness.h"

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
struct Coverage
{
    std::vector<std::atomic<int>>* hits;
};

// Rows are the half-open range from ystart to yend. A gap between stripes leaves a 0 and an
// overlap gives a 2; the counters are atomic because overlapping stripes could hit one entry at
// the same time.
void markRows(TaskFuncParams t)
{
    auto* c = static_cast<Coverage*>(t.values);
    for (int y = t.ystart; y < t.yend; ++y)
        (*c->hits)[y]++;
}

void markColumns(TaskFuncParams t)
{
    auto* c = static_cast<Coverage*>(t.values);
    // The record carries no column range, so the width comes from the counter array and the bounds
    // from the stripe number.
    const int width = (int)c->hits->size();
    const int x0 = RV_ColumnStripeStart(t.stripe, width, t.stripes);
    const int x1 = RV_ColumnStripeEnd(t.stripe, width, t.stripes);
    for (int x = x0; x < x1; ++x)
        (*c->hits)[x]++;
}

std::vector<float> g_reports;
void recordReport(int, float progress) { g_reports.push_back(progress); }
}  // namespace

TEST(Stripes, EveryRowOrColumnExactlyOnce)
{
    for (int n : {1, 3, 8})
    {
        hdrtest::ThreadCount tc(n);
        // Covers no rows, fewer rows than threads (n - 1, which is 0 for one thread) and counts
        // that do not divide evenly, such as 513 for eight threads.
        for (int h : {0, 1, n - 1, 385, 64 * n + 1, 4000})
        {
            using Runner = void (*)(RV_TaskFunc, TaskFuncParams, int);
            const Runner runners[] = {
                [](RV_TaskFunc f, TaskFuncParams r, int height) { RV_RunBasic(f, r, height); },
                [](RV_TaskFunc f, TaskFuncParams r, int height) { RV_RunGrouped(f, r, height, false); },
                [](RV_TaskFunc f, TaskFuncParams r, int height) { RV_RunGroupedBalanced(f, r, height, 4, false); },
            };
            for (Runner run : runners)
            {
                std::vector<std::atomic<int>> hits(h > 0 ? h : 0);
                Coverage cov{&hits};
                TaskFuncParams rec{};
                rec.values = &cov;
                run(markRows, rec, h);
                for (int y = 0; y < h; ++y)
                    ASSERT_EQ(hits[y].load(), 1) << "row " << y << " h=" << h << " n=" << n;
            }
            std::vector<std::atomic<int>> cols(h > 0 ? h : 0);
            Coverage cov{&cols};
            TaskFuncParams rec{};
            rec.values = &cov;
            RV_RunColumns(markColumns, rec, 1);
            for (int x = 0; x < h; ++x)
                ASSERT_EQ(cols[x].load(), 1) << "column " << x << " w=" << h << " n=" << n;
        }
    }
}

TEST(Stripes, SplitRulesOfTheExamples)
{
    // Three rows over eight stripes: the end is i * 3 / 8 rounded down, so stripes 3, 6 and 8 get
    // one row each and the others are empty.
    const int expected[] = {0, 0, 1, 1, 1, 2, 2, 3};
    for (int i = 1; i <= 8; ++i)
        EXPECT_EQ(RV_BasicStripeEnd(i, 3, 8), expected[i - 1]);
    EXPECT_EQ(RV_GroupCount(100, 8), 1);
    EXPECT_EQ(RV_GroupCount(4000, 8), 7);
    for (int g = 0; g < 7; ++g)
    {
        // Groups count from 0 and stripes from 1, so a group starts where stripe 8 of the group
        // before it ended.
        int start = g == 0 ? 0 : RV_GroupedStripeEnd(8, g - 1, 7, 4000, 8);
        for (int i = 1; i <= 8; ++i)
        {
            const int end = RV_GroupedStripeEnd(i, g, 7, 4000, 8);
            // 4000 rows over 7 x 8 = 56 stripes is about 71.4 rows each.
            EXPECT_TRUE(end - start == 71 || end - start == 72) << g << "/" << i;
            start = end;
        }
    }
}

TEST(Stripes, GroupedSplitReportsAfterEachGroup)
{
    hdrtest::ThreadCount tc(8);
    C_SetMessageSink(recordReport);
    // The last report must be 0.25 + 0.5 = 0.75, the start plus the whole span.
    RV_progress = {3, 0.25f, 0.5f};
    for (int h : {100, 4000})
    {
        g_reports.clear();
        std::vector<std::atomic<int>> hits(h);
        Coverage cov{&hits};
        TaskFuncParams rec{};
        rec.values = &cov;
        RV_RunGrouped(markRows, rec, h, true);
        // Asserts rather than expects, because back() on an empty vector is undefined.
        ASSERT_EQ(g_reports.size(), h == 100 ? 1u : 7u);
        EXPECT_FLOAT_EQ(g_reports.back(), 0.75f);
        // The balanced split reports after the same groups.
        const std::vector<float> grouped = g_reports;
        g_reports.clear();
        RV_RunGroupedBalanced(markRows, rec, h, 4, true);
        EXPECT_EQ(g_reports, grouped);
    }
    C_SetMessageSink(nullptr);
    RV_progress = {-1, 0.0f, 1.0f};
}

// Finer stripes only when the thread count takes the whole pool: a smaller
// count must not end up running on more threads than it asked for.
TEST(Stripes, BalancedSplitOnlyWhenTheThreadCountTakesThePool)
{
    const int pool = CKernelThreads::PoolThreads();
    {
        hdrtest::ThreadCount all(pool);
        EXPECT_EQ(RV_BalancedStripeCount(4), 4 * pool);
        EXPECT_EQ(RV_BalancedStripeCount(0), pool);
    }
    // With a pool of one, the smaller count would be 0 threads.
    if (pool > 1)
    {
        hdrtest::ThreadCount fewer(pool - 1);
        EXPECT_EQ(RV_BalancedStripeCount(4), pool - 1);
    }
}

namespace
{
std::atomic<int> g_done{0};
void countTask(TaskFuncParams) { g_done++; }
}  // namespace

TEST(TaskPool, ManyTasksBeforeOneWaitAndCancel)
{
    g_done = 0;
    for (int i = 0; i < 300; ++i)
        C_AddTask(countTask, TaskFuncParams{});
    // The count stays at 300 until the wait, even if some tasks have already run.
    EXPECT_EQ(CKernelThreads::PendingTasks(), 300);
    C_WaitTasks();
    EXPECT_EQ(g_done.load(), 300);
    EXPECT_EQ(CKernelThreads::PendingTasks(), 0);

    RV_UI_SetIsCalculatingCancelRequest(1);
    for (int i = 0; i < 10; ++i)
        C_AddTask(countTask, TaskFuncParams{});
    // The wait must still return although the cancelled tasks never raise g_done. The request is
    // withdrawn only afterwards, or tasks still queued could run.
    C_WaitTasks();
    RV_UI_SetIsCalculatingCancelRequest(0);
    EXPECT_EQ(g_done.load(), 300);
    C_WaitTasks();  // empty list returns at once
}

// Tasks that add and wait for tasks of their own, more of them than there
// are workers: every worker may be waiting at once, so each waiting thread
// must run its own tasks that nobody has taken.
namespace
{
std::atomic<int> g_inner{0};
void innerTask(TaskFuncParams) { g_inner++; }
void outerTask(TaskFuncParams)
{
    for (int i = 0; i < 16; ++i)
        C_AddTask(innerTask, TaskFuncParams{});
    C_WaitTasks();
}
}  // namespace

TEST(TaskPool, NestedWaitsCannotStarveThePool)
{
    g_inner = 0;
    // With a pool of 4 this gives 12 outer tasks and 192 inner ones per round. Starvation would
    // show as a hang in C_WaitTasks, not as a wrong count.
    const int outer = 3 * CKernelThreads::PoolThreads();
    for (int round = 0; round < 20; ++round)
    {
        for (int i = 0; i < outer; ++i)
            C_AddTask(outerTask, TaskFuncParams{});
        C_WaitTasks();
    }
    EXPECT_EQ(g_inner.load(), 20 * outer * 16);
}

// HDR_POOL_THREADS=0: no workers; every task, nested rounds included, runs
// on the thread that waits for it. The child is a fresh run of this program,
// whose pool starts with the setting.
namespace
{
std::thread::id g_waiter;
std::atomic<int> g_elsewhere{0};
void recordThread(TaskFuncParams)
{
    if (std::this_thread::get_id() != g_waiter)
        g_elsewhere++;
    g_inner++;
}
void outerRecording(TaskFuncParams)
{
    for (int i = 0; i < 8; ++i)
        C_AddTask(recordThread, TaskFuncParams{});
    C_WaitTasks();
}
[[noreturn]] void runWithoutWorkers()
{
    // Written before any task is queued, so the tasks only read it.
    g_waiter = std::this_thread::get_id();
    g_inner = 0;
    for (int i = 0; i < 4; ++i)
        C_AddTask(outerRecording, TaskFuncParams{});
    C_WaitTasks();
    // 4 outer tasks x 8 inner ones make 32. The pool size is 1 without workers because the waiting
    // thread counts.
    const bool inline_ = CKernelThreads::PoolThreads() == 1 && g_inner.load() == 32 && g_elsewhere.load() == 0;
    std::exit(inline_ ? 0 : 1);
}
}  // namespace

TEST(TaskPool, WithoutWorkersTheWaitingThreadRunsEveryTask)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Must be set before the child starts, as the child inherits the environment.
    qputenv("HDR_POOL_THREADS", "0");
    EXPECT_EXIT(runWithoutWorkers(), ::testing::ExitedWithCode(0), "");
    qunsetenv("HDR_POOL_THREADS");
}

TEST(Progress, GlobalProgressOnlyRises)
{
    // Since the value cannot be lowered by setting it, a leftover from earlier work would hide the
    // 0.7.
    RV_UI_ResetGlobalCalculationProgress();
    RV_UI_SetGlobalCalculationProgress(0.7f);
    RV_UI_SetGlobalCalculationProgress(0.4f);
    EXPECT_FLOAT_EQ(RV_UI_GetGlobalCalculationProgress(), 0.7f);
    RV_UI_SetGlobalCalculationProgress(1.5f);
    EXPECT_FLOAT_EQ(RV_UI_GetGlobalCalculationProgress(), 1.0f);
    RV_UI_ResetGlobalCalculationProgress();
}

TEST(Memory, InjectedFailuresAndOverflow)
{
    {
        hdrtest::FailAllocations fail(1);
        void* first = RV_Alloc(16);
        EXPECT_NE(first, nullptr);
        EXPECT_EQ(RV_Alloc(16), nullptr);
        RV_Free(first);
    }
    void* ok = RV_Alloc(16);
    EXPECT_NE(ok, nullptr);
    RV_Free(ok);
    EXPECT_EQ(RV_Alloc(0), nullptr);
    EXPECT_EQ(RV_SafeSize(SIZE_MAX / 2, 3), 0u);
    // (SIZE_MAX / 2) x 2 bytes still fits in size_t, so this request fails for its size and not
    // through a wrapped product.
    EXPECT_EQ(RV_AllocArray<uint16_t>(SIZE_MAX / 2), nullptr);
}

TEST(Stripes, LastGroupAlwaysReachesTheLastRow)
{
    // 385 rows in 6 one-stripe groups: the float formula alone stops at 384.
    EXPECT_EQ(RV_GroupedStripeEnd(1, 5, 6, 385, 1), 385);
}
