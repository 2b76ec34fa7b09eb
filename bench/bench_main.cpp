// The benchmarks' entry: the program's own start-up choice of large pages
// (see platform/largepages.h) and its engine start-up (the shared lookup
// tables the operators read, the thread count), then Google Benchmark's
// usual main, so that the timed roads allocate and compute as the program
// does. A benchmark that starts the engine again with a thread count of its
// own may do so.
//
// The vector paths (engine/core/RV_vector.h) run on the best target the
// processor has, which the report's context names ("vector target").
// HDR_BENCH_WIDE=0 times the one-pixel paths instead; HDR_BENCH_TARGET=<name>
// (AVX3, AVX2, SSE4, SCALAR, …: one the processor runs) times the vector
// paths on that target.
#include "bench/bench_support.h"
#include "engine/RV_startup.h"
#include "engine/core/RV_settings.h"
#include "engine/core/RV_vector.h"
#include "platform/largepages.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
// The settings of HDR_BENCH_WIDE and HDR_BENCH_TARGET; false for a target
// name this processor does not run.
bool chooseVectorPaths()
{
    if (const char* wide = std::getenv("HDR_BENCH_WIDE"))
        RV_UI_SetWideLanesMode((unsigned int)std::atoi(wide));
    const char* name = std::getenv("HDR_BENCH_TARGET");
    if (!name || !*name)
        return true;
    for (const int64_t target : RV_VectorTargets())
        if (std::strcmp(RV_VectorTargetNameOf(target), name) == 0)
        {
            RV_SetVectorTargetForTest(target);
            return true;
        }
    std::fprintf(stderr, "HDR_BENCH_TARGET=%s: not a target this processor runs\n", name);
    return false;
}
}  // namespace

int main(int argc, char** argv)
{
    Platform::UseLargePagesForAllocations(argv);
    RV_UI_Init("", hdrbench::threadsFor(0));
    if (!chooseVectorPaths())
        return 1;
    benchmark::AddCustomContext("vector target",
                                std::string(RV_VectorTargetName()) +
                                    (RV_WideLanes() ? "" : " (the one-pixel paths: WideLanesMode off or the baseline)"));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
