// Global alignment of two 24 MP exposures against a reference: rotation,
// shift and zoom search in a row per exposure, the way a job of the HDR
// model's job threads runs them. First argument 1 runs the two jobs one after
// the other; 0 runs them at once on their own threads (one job per exposure,
// each with its own workspace), as the job threads do. The second is the
// engine's thread count for the stripes and candidate batches within a job
// (0 all): with 1 each job runs on its own thread alone.
#include "bench/bench_support.h"
#include "engine/core/RV_runlock.h"
#include "engine/RV_engine.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <thread>

namespace
{
constexpr int kExposures = 2;

// A copy of the reference moved by (dx, dy) whole pixels, its tones bent by
// a gamma curve as a different exposure time would.
std::vector<uint16_t> exposureOf(const std::vector<uint16_t>& reference, int dx, int dy, double gamma)
{
    const int w = hdrbench::kWidth, h = hdrbench::kHeight;
    std::vector<uint16_t> curve(65536);
    for (int v = 0; v < 65536; ++v)
        curve[v] = (uint16_t)std::lround(std::pow(v / 65535.0, gamma) * 65535.0);
    std::vector<uint16_t> out(reference.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const int sx = std::clamp(x - dx, 0, w - 1), sy = std::clamp(y - dy, 0, h - 1);
            for (int c = 0; c < 3; ++c)
                out[((size_t)y * w + x) * 3 + c] = curve[reference[((size_t)sy * w + sx) * 3 + c]];
        }
    return out;
}

struct Inputs
{
    std::vector<uint16_t> reference;
    std::vector<uint8_t> referenceBitmap;
    std::vector<uint16_t> exposures[kExposures];
};

const Inputs& inputs()
{
    static const Inputs in = [] {
        {
            const RV_EngineRunLock lock;  // the tuning values belong to the running calculation
            RV_UI_SetAlignQualityValues(1);
        }
        RV_UI_CalcZoomTable(1);
        Inputs i;
        const int w = hdrbench::kWidth, h = hdrbench::kHeight;
        i.reference = hdrbench::image24MP();
        i.referenceBitmap.resize((size_t)w * h);
        std::vector<uint8_t> scratch((size_t)w * h);
        RV_convertToMTB(i.reference.data(), i.referenceBitmap.data(), w, h, nullptr, nullptr, nullptr);
        RV_smoothMTB(2, w, h, i.referenceBitmap.data(), scratch.data());
        i.exposures[0] = exposureOf(i.reference, 5, -3, 0.7);
        i.exposures[1] = exposureOf(i.reference, -8, 4, 1.3);
        return i;
    }();
    return in;
}

// Returns how many of the three searches moved the image.
int alignJob(const Inputs& in, std::vector<uint16_t>& image, std::vector<uint8_t>& workspace)
{
    const int w = hdrbench::kWidth, h = hdrbench::kHeight;
    float before = 0, after = 0;
    int l = 0, t = 0, r = w, b = h;
    int moved = 0;
    moved += RV_OK == RV_UI_buildAlignmentRotate(1, workspace.data(), in.reference.data(), image.data(), w, h, 1,
                               &before, &after, &l, &t, &r, &b, in.referenceBitmap.data(), 1.0f,
                               0.1f, 0.9f);
    moved += RV_OK == RV_UI_buildAlignmentScroll(workspace.data(), in.reference.data(), image.data(), w, h, &before,
                               &after, &l, &t, &r, &b, in.referenceBitmap.data(), 1.0f, 1.0f);
    moved += RV_OK == RV_UI_buildAlignmentZoom(1, workspace.data(), in.reference.data(), image.data(), w, h, 1,
                             &before, &after, &l, &t, &r, &b, in.referenceBitmap.data(), 1.0f,
                             0.1f, 0.9f);
    return moved;
}
}  // namespace

static void BM_AlignShiftRotateZoom(benchmark::State& state)
{
    const Inputs& in = inputs();
    const int threads = std::min(hdrbench::threadsFor(state.range(0)), kExposures);
    const int previous = RV_UI_GetIdealThreadCount();
    RV_UI_SetIdealThreadCount(hdrbench::threadsFor(state.range(1)));
    std::vector<uint16_t> images[kExposures];
    std::vector<uint8_t> workspaces[kExposures];
    int moved[kExposures] = {};
    for (auto& ws : workspaces)
        ws.resize((size_t)hdrbench::kWidth * hdrbench::kHeight * 8);
    for (auto _ : state)
    {
        state.PauseTiming();
        for (int e = 0; e < kExposures; ++e)
            images[e] = in.exposures[e];
        state.ResumeTiming();
        if (threads <= 1)
        {
            for (int e = 0; e < kExposures; ++e)
                moved[e] = alignJob(in, images[e], workspaces[e]);
        }
        else
        {
            std::thread jobs[kExposures];
            for (int e = 0; e < kExposures; ++e)
                jobs[e] = std::thread([&, e] { moved[e] = alignJob(in, images[e], workspaces[e]); });
            for (auto& j : jobs)
                j.join();
        }
    }
    RV_UI_SetIdealThreadCount(previous);
    const double megapixels = (double)hdrbench::kWidth * hdrbench::kHeight * kExposures / 1e6;
    state.counters["threads"] = threads;
    state.counters["aligned"] = moved[0] + moved[1];
    state.counters["MP/s"] =
        benchmark::Counter(megapixels * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AlignShiftRotateZoom)
    ->Args({1, 1})
    ->Args({0, 1})
    ->Args({0, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
