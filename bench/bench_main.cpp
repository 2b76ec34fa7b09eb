// The benchmarks' entry: the program's own start-up choice of large pages
// (see platform/largepages.h) and its engine start-up (the shared lookup
// tables the operators read, the thread count), then Google Benchmark's
// usual main, so that the timed roads allocate and compute as the program
// does. A benchmark that starts the engine again with a thread count of its
// own may do so.
#include "bench/bench_support.h"
#include "engine/RV_startup.h"
#include "platform/largepages.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    Platform::UseLargePagesForAllocations(argv);
    RV_UI_Init("", hdrbench::threadsFor(0));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
