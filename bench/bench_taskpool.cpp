// Cost of the stripe pattern itself: an empty pass over 24 MP rows.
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
