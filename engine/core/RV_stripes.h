// The stripe pattern of every multi-threaded engine operation.
//
// A driver checks its inputs, allocates what it needs (failing with -1 before
// any task runs), fills a value block of its own, and hands one task per
// stripe to the task pool through one of the splits below. Each split waits
// for its tasks before it returns, so the driver may change the value block
// or start the next pass right after.
//
// Stripe boundaries depend on the thread count, so stripe tasks must compute
// each row independently of where their stripe starts: the output is then
// bit-identical for any thread count.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "engine/core/kernelthreads.h"

// Basic split: stripe i (1..n) ends at min(H, trunc(i * H / n)) in float.
int RV_BasicStripeEnd(int stripe, int height, int stripes);
// Grouped split: G = max(1, trunc(H / (64 n))) groups of n stripes.
int RV_GroupCount(int height, int stripes);
int RV_GroupedStripeEnd(int stripe, int group, int groups, int height, int stripes);
// Column split: columns [start, end) of stripe s of n over width W.
int RV_ColumnStripeStart(int stripe, int width, int stripes);
int RV_ColumnStripeEnd(int stripe, int width, int stripes);

// Runs `task` over the rows 0..height-1 in RV_idealThreadCount stripes and
// waits once. `record` carries params and values; ystart/yend are set here.
void RV_RunBasic(RV_TaskFunc task, TaskFuncParams record, int height);
// As RV_RunBasic with a fixed number of stripes, for drivers that combine
// per-stripe partial results and so must not split by the thread count.
void RV_RunBasicStripes(RV_TaskFunc task, TaskFuncParams record, int height, int stripes);
// As RV_RunBasicStripes, every stripe run also while a cancel request drops
// the operators' stripes: for work whose result must be whole (statistics,
// zeroed memory).
void RV_RunBasicStripesToTheEnd(RV_TaskFunc task, TaskFuncParams record, int height, int stripes);
// Folds a stripe's extreme into a shared one.
template <class T>
void RV_CombineMax(std::atomic<T>& shared, T value)
{
    T seen = shared.load(std::memory_order_relaxed);
    while (value > seen && !shared.compare_exchange_weak(seen, value, std::memory_order_relaxed))
    {
    }
}
template <class T>
void RV_CombineMin(std::atomic<T>& shared, T value)
{
    T seen = shared.load(std::memory_order_relaxed);
    while (value < seen && !shared.compare_exchange_weak(seen, value, std::memory_order_relaxed))
    {
    }
}

// Runs `task` in groups of at most RV_idealThreadCount stripes of about 64
// rows, waiting after each group. With reportProgress the driver's progress
// (RV_ReportProgress) is sent after each group with yend / height.
void RV_RunGrouped(RV_TaskFunc task, TaskFuncParams record, int height, bool reportProgress);

// The stripes of a group in the balanced runs below: `share` x RV_StripeCount
// when RV_StripeCount covers the whole pool, RV_StripeCount otherwise (the
// extra stripes would run on more threads than the engine was told to use).
int RV_BalancedStripeCount(int share);

// As RV_RunGrouped (the same groups and progress reports), with the rows of
// each group cut into `share` times as many stripes: the pool hands them out
// as workers come free, so a worker on a slower core (a busy host under a
// virtual machine) takes fewer of them and the group's wait ends sooner. For
// tasks that compute each row on its own and keep nothing per stripe
// (record.stripes is RV_BalancedStripeCount(share) there).
void RV_RunGroupedBalanced(RV_TaskFunc task, TaskFuncParams record, int height, int share, bool reportProgress);

// As RV_RunGrouped, with at most `maxStripes` stripes per group (the group
// count follows from the capped stripe count). After each group's wait
// `afterGroup(context, yend)` runs on the calling thread; the run stops when it
// returns false. A null afterGroup runs every group.
using RV_GroupCallback = bool (*)(void* context, int yend);
void RV_RunGroupedCapped(RV_TaskFunc task, TaskFuncParams record, int height, int maxStripes,
                         RV_GroupCallback afterGroup, void* context);
// RV_RunGroupedBalanced with afterGroup run after each group's wait, as for
// RV_RunGroupedCapped.
void RV_RunGroupedBalanced(RV_TaskFunc task, TaskFuncParams record, int height, int share,
                           RV_GroupCallback afterGroup, void* context);

// As RV_RunGrouped with a given number of groups (passes) of
// RV_idealThreadCount stripes each, for drivers whose pass count follows
// their own rule; afterPass as for RV_RunGroupedCapped.
void RV_RunPasses(RV_TaskFunc task, TaskFuncParams record, int height, int passes,
                  RV_GroupCallback afterPass, void* context);
// As RV_RunPasses with `stripes` stripes in each pass.
void RV_RunPassesStripes(RV_TaskFunc task, TaskFuncParams record, int height, int stripes, int passes,
                         RV_GroupCallback afterPass, void* context);

// Hands every task the whole row range [0, height) with stripe = 0..n-1 and
// stripes = n; the task picks its columns with RV_ColumnStripeStart/End.
void RV_RunColumns(RV_TaskFunc task, TaskFuncParams record, int height);
// As RV_RunColumns with n stripes.
void RV_RunColumnStripes(RV_TaskFunc task, TaskFuncParams record, int height, int n);

// Copies `height` rows of `rowLength` samples from `from` to `to` in
// `stripes` row stripes on the task pool.
void RV_CopyRowsStriped(const uint16_t* from, uint16_t* to, size_t rowLength, int height, int stripes);
// Sets `height` rows of `rowLength` samples at `to` to 0 in the same way.
void RV_ClearRowsStriped(uint16_t* to, size_t rowLength, int height, int stripes);

// The number of stripes per pass: the IdealThreadCount setting, at least 1.
int RV_StripeCount();
