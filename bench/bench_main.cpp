// The benchmarks' entry: the program's own start-up choice of large pages
// (see platform/largepages.h), then Google Benchmark's usual main, so that
// the timed roads allocate as the program does.
#include "platform/largepages.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    Platform::UseLargePagesForAllocations(argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
