/*
 * Cuts image rows or columns into stripes, queues a pool task for each non-empty row stripe or
 * each column stripe, and waits for them. Row splits go through two private loops: runBasic waits
 * once at the end, runGrouped waits after each group and can then call back to the caller's
 * thread. The public functions mainly choose the stripe and group counts for these loops. Tasks
 * get their record by value, so the loops reuse one record and change its range between tasks,
 * while the block behind record.values is shared and must outlive the wait.
 */
#include "engine/core/RV_stripes.h"

#include "engine/core/RV_progress.h"
#include "engine/core/RV_settings.h"

#include <algorithm>
#include <cstring>

int RV_StripeCount()
{
    // The count is used as a divisor in the splits, so it must not reach 0.
    return std::max(1, RV_UI_GetIdealThreadCount());
}

int RV_BasicStripeEnd(int stripe, int height, int stripes)
{
    // Ten rows in 3 stripes end at 3, 6 and 10: the fraction is cut off, so stripe sizes can
    // differ by a row.
    const float end = (float)stripe * (float)height / (float)stripes;
    return std::min(height, (int)end);
}

int RV_GroupCount(int height, int stripes)
{
    // With 1000 rows and 4 stripes this gives 1000 / 256 = 3 groups, about 83 rows per stripe.
    // Below 256 rows there is one group.
    return std::max(1, height / (64 * std::max(1, stripes)));
}

int RV_GroupedStripeEnd(int stripe, int group, int groups, int height, int stripes)
{
    // The float formula can fall a hair short of H on the very last stripe
    // (385 rows, one thread: 384.99997), which would drop the last row.
    if (stripe == stripes && group == groups - 1)
        return height;
    // Rows before the group plus the stripe's share within it: 1000 rows, 4 stripes, 3 groups,
    // group 1, stripe 1 gives 83.3 + 333.3, so 416.
    const float end = (float)stripe * (float)height / ((float)stripes * (float)groups) +
                      ((float)group / (float)groups) * (float)height;
    return std::min(height, (int)end);
}

int RV_ColumnStripeStart(int stripe, int width, int stripes)
{
    // The 64-bit product avoids int overflow. Stripe s + 1 starts where stripe s ends: width 10 in
    // 3 stripes gives 0-3, 3-6 and 6-10.
    return std::max(0, (int)((long long)stripe * width / stripes));
}

int RV_ColumnStripeEnd(int stripe, int width, int stripes)
{
    return std::min(width, (int)((long long)(stripe + 1) * width / stripes));
}

void RV_RunBasic(RV_TaskFunc task, TaskFuncParams record, int height)
{
    RV_RunBasicStripes(task, record, height, RV_StripeCount());
}

namespace
{
void runBasic(void (*add)(RV_TaskFunc, TaskFuncParams), void (*wait)(), RV_TaskFunc task, TaskFuncParams record,
              int height, int stripes)
{
    if (height <= 0)
        return;
    const int n = std::max(1, stripes);
    record.ystart = 0;
    for (int i = 1; i <= n; ++i)
    {
        record.yend = RV_BasicStripeEnd(i, height, n);
        // Two rows in 4 stripes give the ends 0, 1, 1, 2, so only stripes 1 and 3 run. Indexes are
        // not renumbered, so a driver that combines per-stripe results must preset the slots of
        // skipped stripes.
        if (record.yend > record.ystart)
        {
            record.stripe = i - 1;
            record.stripes = n;
            add(task, record);
            record.ystart = record.yend;
        }
    }
    wait();
}
}  // namespace

void RV_RunBasicStripes(RV_TaskFunc task, TaskFuncParams record, int height, int stripes)
{
    runBasic(C_AddTask, C_WaitTasks, task, record, height, stripes);
}

void RV_RunBasicStripesToTheEnd(RV_TaskFunc task, TaskFuncParams record, int height, int stripes)
{
    runBasic(CKernelThreads::AddTask, CKernelThreads::WaitTasks, task, record, height, stripes);
}

namespace
{
void runGrouped(RV_TaskFunc task, TaskFuncParams record, int height, int n, int groups,
                RV_GroupCallback afterGroup, void* context)
{
    if (height <= 0 || groups < 1)
        return;
    // Set once for the whole run: each stripe starts at the previous end, across groups too, so
    // rounding leaves no gap or overlap.
    record.ystart = 0;
    for (int g = 0; g < groups; ++g)
    {
        int lastEnd = record.ystart;
        for (int i = 1; i <= n; ++i)
        {
            record.yend = RV_GroupedStripeEnd(i, g, groups, height, n);
            lastEnd = record.yend;
            if (record.yend > record.ystart)
            {
                record.stripe = i - 1;
                record.stripes = n;
                C_AddTask(task, record);
                record.ystart = record.yend;
            }
        }
        C_WaitTasks();
        // The group's tasks have finished here, so the callback may read their results or change
        // the shared values. Returning false leaves the later rows unprocessed, and the caller
        // gets no return value telling it so.
        if (afterGroup && !afterGroup(context, lastEnd))
            return;
    }
}

bool reportGroup(void* context, int yend)
{
    // The context is the driver's height, which is above 0 here because runGrouped returns early
    // otherwise.
    RV_ReportProgress((float)yend / (float)*static_cast<const int*>(context));
    return true;
}
}  // namespace

void RV_RunGrouped(RV_TaskFunc task, TaskFuncParams record, int height, bool reportProgress)
{
    const int n = RV_StripeCount();
    runGrouped(task, record, height, n, RV_GroupCount(height, n), reportProgress ? reportGroup : nullptr,
               &height);
}

int RV_BalancedStripeCount(int share)
{
    const int n = RV_StripeCount();
    // With a pool of 8 and share 4, a setting of 8 gives 32 stripes, a setting of 4 stays at 4.
    return n >= CKernelThreads::PoolThreads() ? n * std::max(1, share) : n;
}

void RV_RunGroupedBalanced(RV_TaskFunc task, TaskFuncParams record, int height, int share, bool reportProgress)
{
    const int n = RV_StripeCount();
    // The group count comes from the plain stripe count: 2048 rows, 8 threads and share 4 make 4
    // groups of 32 stripes, 16 rows each. Using 32 here would leave one group and a single
    // progress report.
    runGrouped(task, record, height, RV_BalancedStripeCount(share), RV_GroupCount(height, n),
               reportProgress ? reportGroup : nullptr, &height);
}

void RV_RunGroupedBalanced(RV_TaskFunc task, TaskFuncParams record, int height, int share,
                           RV_GroupCallback afterGroup, void* context)
{
    const int n = RV_StripeCount();
    runGrouped(task, record, height, RV_BalancedStripeCount(share), RV_GroupCount(height, n), afterGroup, context);
}

void RV_RunGroupedCapped(RV_TaskFunc task, TaskFuncParams record, int height, int maxStripes,
                         RV_GroupCallback afterGroup, void* context)
{
    // Capping comes before the group count, so fewer stripes mean more groups: 1024 rows with 16
    // threads capped at 4 run as 4 groups, not 1.
    const int n = std::max(1, std::min(RV_StripeCount(), maxStripes));
    runGrouped(task, record, height, n, RV_GroupCount(height, n), afterGroup, context);
}

void RV_RunPasses(RV_TaskFunc task, TaskFuncParams record, int height, int passes,
                  RV_GroupCallback afterPass, void* context)
{
    runGrouped(task, record, height, RV_StripeCount(), passes, afterPass, context);
}

void RV_RunPassesStripes(RV_TaskFunc task, TaskFuncParams record, int height, int stripes, int passes,
                         RV_GroupCallback afterPass, void* context)
{
    runGrouped(task, record, height, std::max(1, stripes), passes, afterPass, context);
}

void RV_RunColumns(RV_TaskFunc task, TaskFuncParams record, int height)
{
    RV_RunColumnStripes(task, record, height, RV_StripeCount());
}

// Tasks are queued even for empty ranges: with more stripes than columns some get start equal to
// end, and the task must cope with that.
void RV_RunColumnStripes(RV_TaskFunc task, TaskFuncParams record, int height, int n)
{
    record.ystart = 0;
    record.yend = height;
    record.stripes = n;
    for (int s = 0; s < n; ++s)
    {
        record.stripe = s;
        C_AddTask(task, record);
    }
    C_WaitTasks();
}

namespace
{
struct CopyValues
{
    const uint16_t* from;  // null: clear
    uint16_t* to;
    size_t rowLength;  // samples
};

void copyRows(TaskFuncParams record)
{
    const CopyValues& c = *static_cast<const CopyValues*>(record.values);
    // Widened before multiplying, so sample offsets in large images don't overflow int.
    const size_t begin = c.rowLength * (size_t)record.ystart, end = c.rowLength * (size_t)record.yend;
    if (end <= begin)
        return;
    if (c.from)
        std::memcpy(c.to + begin, c.from + begin, (end - begin) * sizeof(uint16_t));
    else
        std::memset(c.to + begin, 0, (end - begin) * sizeof(uint16_t));
}
}  // namespace

// A null source clears the target instead of copying. Source and target must not overlap, as the
// rows go through memcpy.
void RV_CopyRowsStriped(const uint16_t* from, uint16_t* to, size_t rowLength, int height, int stripes)
{
    CopyValues c{from, to, rowLength};
    TaskFuncParams r{};
    // The block lives on this stack frame, which works only because the run below waits for its
    // tasks before returning.
    r.values = &c;
    RV_RunBasicStripes(copyRows, r, height, stripes);
}

void RV_ClearRowsStriped(uint16_t* to, size_t rowLength, int height, int stripes)
{
    RV_CopyRowsStriped(nullptr, to, rowLength, height, stripes);
}
