// FreeImage bitmap <-> RGB16 conversions of the 24 MP image, at one thread
// and at all threads.
#include "bench/bench_support.h"
#include "engine/RV_engine.h"

#include <FreeImage.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

namespace
{
using hdrbench::kHeight;
using hdrbench::kWidth;

// Deleter for the owning pointer below: the bitmap is freed with FreeImage's own call on every way
// out of a scope, and unique_ptr skips the call when it holds null.
struct Unload
{
    void operator()(FIBITMAP* b) const { FreeImage_Unload(b); }
};
using Bitmap = std::unique_ptr<FIBITMAP, Unload>;

// The seeded image as a FreeImage bitmap of the given type (bottom-up rows).
Bitmap makeBitmap(FREE_IMAGE_TYPE type)
{
    const std::vector<uint16_t>& img = hdrbench::image24MP();
    // The 8-bit type goes through FreeImage_Allocate because it needs its depth of 24 bits stated;
    // for the other types the depth follows from the type.
    Bitmap bmp(type == FIT_BITMAP ? FreeImage_Allocate(kWidth, kHeight, 24)
                                  : FreeImage_AllocateT(type, kWidth, kHeight));
    for (int y = 0; y < kHeight; ++y)
    {
        const uint16_t* in = &img[(size_t)(kHeight - 1 - y) * kWidth * 3];
        BYTE* line = FreeImage_GetScanLine(bmp.get(), y);
        if (type == FIT_RGB16)
            std::memcpy(line, in, (size_t)kWidth * 6);
        // For FIT_RGB16 the condition fails at once, as the row was already copied whole, 6 bytes
        // a pixel. Float samples are scaled to 0..4 (65535 becomes 4.0), so the source also holds
        // values above 1.
        for (int x = 0; x < kWidth && type != FIT_RGB16; ++x)
        {
            if (type == FIT_BITMAP)
            {
                // The high byte is kept: 65535 gives 255, 255 gives 0. The FI_RGBA indices follow
                // the platform's channel order within a pixel.
                line[x * 3 + FI_RGBA_RED] = (BYTE)(in[x * 3] >> 8);
                line[x * 3 + FI_RGBA_GREEN] = (BYTE)(in[x * 3 + 1] >> 8);
                line[x * 3 + FI_RGBA_BLUE] = (BYTE)(in[x * 3 + 2] >> 8);
            }
            else
                for (int c = 0; c < 3; ++c)
                    reinterpret_cast<float*>(line)[x * 3 + c] = in[x * 3 + c] * (4.0f / 65535.0f);
        }
    }
    return bmp;
}

void report(benchmark::State& state)
{
    state.counters["MP/s"] = benchmark::Counter(state.iterations() * (kWidth * (double)kHeight / 1e6),
                                                benchmark::Counter::kIsRate);
    state.counters["threads"] = RV_UI_GetIdealThreadCount();
}

template <FREE_IMAGE_TYPE type>
void BM_FreeImageToRGB16(benchmark::State& state)
{
    RV_UI_SetIdealThreadCount(hdrbench::threadsFor(state.range(0)));
    Bitmap bmp = makeBitmap(type);
    std::vector<uint16_t> out((size_t)kWidth * kHeight * 3);
    // Rows are padded to a multiple of four bytes, so the stride is asked for rather than computed
    // from the width.
    const int pitch = (int)FreeImage_GetPitch(bmp.get());
    for (auto _ : state)
    {
        if (type == FIT_BITMAP)
            RV_own_FreeImage_frombitmap(kWidth, kHeight, bmp.get(), pitch, out.data());
        else if (type == FIT_RGB16)
            RV_own_FreeImage_fromrgb16(kWidth, kHeight, bmp.get(), pitch, out.data());
        else
            RV_own_FreeImage_fromrgbf(kWidth, kHeight, bmp.get(), pitch, out.data());
        // Keeps the compiler from dropping the conversion, whose output nothing else reads.
        benchmark::DoNotOptimize(out.data());
    }
    report(state);
}

void BM_RGB16ToFloatBitmap(benchmark::State& state)
{
    RV_UI_SetIdealThreadCount(hdrbench::threadsFor(state.range(0)));
    Bitmap bmp(FreeImage_AllocateT(FIT_RGBF, kWidth, kHeight));
    for (auto _ : state)
    {
        RV_own_FreeImage_torgbf(kWidth, kHeight, bmp.get(), hdrbench::image24MP().data());
        benchmark::DoNotOptimize(FreeImage_GetBits(bmp.get()));
    }
    report(state);
}
}  // namespace

// Argument 1 is the single-threaded run, 0 the one with all threads. Rates use wall time, since
// the calling thread's CPU time would leave out work done on other threads.
BENCHMARK_TEMPLATE(BM_FreeImageToRGB16, FIT_BITMAP)->Arg(1)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_FreeImageToRGB16, FIT_RGB16)->Arg(1)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_FreeImageToRGB16, FIT_RGBF)->Arg(1)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RGB16ToFloatBitmap)->Arg(1)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);
