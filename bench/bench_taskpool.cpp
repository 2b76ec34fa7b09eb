// Cost of the stripe pattern itself: an empty pass over 24 MP rows; and the
// ceiling of this machine's speed-up: arithmetic that touches no memory,
// the same total work split over 1 or all threads.
#include "bench/bench_support.h"
#include "engine/RV_engine.h"
#include "engine/core/RV_stripes.h"

#include <benchmark/benchmark.h>

static void emptyStripe(TaskFuncParams) {}

static void BM_GroupedSplitOverhead(benchmark::State& state)
{
    RV_UI_SetIdealThreadCount(hdrbench::threadsFor(state.range(0)));
    for (auto _ : state)
        RV_RunGrouped(emptyStripe, TaskFuncParams{}, hdrbench::kHeight, false);
}
BENCHMARK(BM_GroupedSplitOverhead)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// Each row: a chain of integer mixes in registers (no loads, no stores).
static void arithmeticStripe(TaskFuncParams record)
{
    uint64_t x = static_cast<uint64_t>(record.ystart) + 1;
    for (int y = record.ystart; y < record.yend; ++y)
        for (int i = 0; i < 20000; ++i)
        {
            x ^= x << 13;
            x ^= x >> 7;
            x ^= x << 17;
        }
    benchmark::DoNotOptimize(x);
}

static void BM_PureArithmetic(benchmark::State& state)
{
    RV_UI_SetIdealThreadCount(hdrbench::threadsFor(state.range(0)));
    for (auto _ : state)
        RV_RunBasic(arithmeticStripe, TaskFuncParams{}, hdrbench::kHeight);
    state.counters["threads"] = RV_UI_GetIdealThreadCount();
}
BENCHMARK(BM_PureArithmetic)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
