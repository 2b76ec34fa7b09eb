// Buffer compression transforms of the 24 MP image: encode and decode with
// the save mode every project is written with (8, zigzag block transform)
// and the mode assumed for old projects (3, row delta and byte planes).
//
// The transforms run on the calling thread; the project jobs run them for
// several exposures at once. "All threads" therefore cuts the image into one
// band per hardware thread and converts the bands at once, each as an image
// of its own, which is the same work per pixel.
#include "bench/bench_support.h"
#include "engine/RV_engine.h"

#include <benchmark/benchmark.h>

#include <thread>
#include <vector>

namespace
{
using hdrbench::kHeight;
using hdrbench::kWidth;

// Runs `convert` over `threads` bands of the buffer at once.
template <class Convert>
void inBands(std::vector<uint16_t>& buffer, int threads, Convert convert)
{
    std::vector<std::thread> pool;
    int start = 0;
    for (int t = 1; t <= threads; ++t)
    {
        const int end = (int)((long long)kHeight * t / threads);
        uint16_t* band = buffer.data() + (size_t)start * kWidth * 3;
        const int rows = end - start;
        pool.emplace_back([=] { convert(band, kWidth, rows); });
        start = end;
    }
    for (std::thread& th : pool)
        th.join();
}

void report(benchmark::State& state, int threads)
{
    state.counters["MP/s"] = benchmark::Counter(state.iterations() * (kWidth * (double)kHeight / 1e6),
                                                benchmark::Counter::kIsRate);
    state.counters["threads"] = threads;
}

void BM_CompressEncode(benchmark::State& state)
{
    const unsigned flags = (unsigned)state.range(0);
    const int threads = hdrbench::threadsFor(state.range(1));
    std::vector<uint16_t> buffer;
    for (auto _ : state)
    {
        state.PauseTiming();
        buffer = hdrbench::image24MP();
        state.ResumeTiming();
        inBands(buffer, threads, [flags](uint16_t* b, int w, int h) { RV_UI_ConvertToCompress(b, w, h, flags); });
    }
    report(state, threads);
}

void BM_CompressDecode(benchmark::State& state)
{
    const unsigned flags = (unsigned)state.range(0);
    const int threads = hdrbench::threadsFor(state.range(1));
    std::vector<uint16_t> encoded = hdrbench::image24MP(), buffer;
    inBands(encoded, threads, [flags](uint16_t* b, int w, int h) { RV_UI_ConvertToCompress(b, w, h, flags); });
    for (auto _ : state)
    {
        state.PauseTiming();
        buffer = encoded;
        state.ResumeTiming();
        inBands(buffer, threads, [flags](uint16_t* b, int w, int h) { RV_UI_ConvertFromCompress(b, w, h, flags); });
    }
    report(state, threads);
}
}  // namespace

BENCHMARK(BM_CompressEncode)->Args({8, 1})->Args({8, 0})->Args({3, 1})->Args({3, 0})->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompressDecode)->Args({8, 1})->Args({8, 0})->Args({3, 1})->Args({3, 0})->UseRealTime()->Unit(benchmark::kMillisecond);
