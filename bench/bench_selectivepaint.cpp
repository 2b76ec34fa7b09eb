// The selective painter on the seeded 24 MP image: a full pass (no brush
// position) with the blur effect and one texture overlay, and the brush
// stencil with edge detection; milliseconds at 1 and at all threads.
#include "bench/bench_support.h"
#include "engine/RV_engine.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
// Two benchmarks time the engine's selective painting, one over the whole picture and one for the
// brush stencil alone. The full pass first fills an engine texture slot and builds a ramp mask,
// then points an effect record at the shared image, the mask and a result buffer of its own. The
// texture and the mask outlive a run, so later thread counts reuse them. The brush run needs only
// the image and varies one parameter between calls.
constexpr int kTextureSlot = 1010;

void installTexture()
{
    // A slot that already has data is left alone, so the texture is made once even though every
    // full-pass run calls this.
    if (RV_UI_GetTexturePointer(kTextureSlot))
        return;
    RV_UI_AllocTextureData(kTextureSlot, 512, 512, 3, 0);
    auto* t = static_cast<uint8_t*>(RV_UI_GetTexturePointer(kTextureSlot));
    const std::vector<uint16_t> picture = hdrbench::seededImage(512, 512, 5);
    // The high byte of each sample is kept, so 0xABCD becomes 0xAB. The loop runs over the
    // picture's size, which has to match the 512 x 512 x 3 bytes allocated above.
    for (size_t i = 0; i < picture.size(); ++i)
        t[i] = (uint8_t)(picture[i] >> 8);
}

// A mask rising from 0 on the left to 65535 on the right.
std::vector<uint16_t> rampMask()
{
    std::vector<uint16_t> mask((size_t)hdrbench::kWidth * hdrbench::kHeight);
    // Dividing by the width less one makes the last column exactly 65535. At a width of 6000,
    // column 3000 gets 3000 * 65535 / 5999 = 32772, and all rows are alike.
    for (int y = 0; y < hdrbench::kHeight; ++y)
        for (int x = 0; x < hdrbench::kWidth; ++x)
            mask[(size_t)y * hdrbench::kWidth + x] = (uint16_t)((int64_t)x * 65535 / (hdrbench::kWidth - 1));
    return mask;
}
}  // namespace

static void BM_SelectivePaintFull24MP(benchmark::State& state)
{
    RV_UI_SetIdealThreadCount(hdrbench::threadsFor(state.range(0)));
    installTexture();
    const std::vector<uint16_t>& image = hdrbench::image24MP();
    std::vector<uint16_t> result(image.size());
    static const std::vector<uint16_t> mask = rampMask();
    SSePa_Data data;
    // The record has no initialiser here, so the reset must come before the assignments; after
    // them it could overwrite what they set.
    RV_UI_ResetSPEffectsData(&data);
    data.brushX = -1;
    data.brushY = -1;
    data.width = hdrbench::kWidth;
    data.height = hdrbench::kHeight;
    // The record's pointers are not const, hence the casts. The image serves as both inputs, while
    // the output goes to a separate buffer, so every iteration is given the same source.
    data.hdr = const_cast<uint16_t*>(image.data());
    data.source = data.hdr;
    data.result = result.data();
    data.maskWidth = hdrbench::kWidth;
    data.maskHeight = hdrbench::kHeight;
    // The blur and the texture below share this one mask, so both grow stronger from left to
    // right.
    data.effectMask[RV_SP_BLUR] = const_cast<uint16_t*>(mask.data());
    data.effectActive[RV_SP_BLUR] = 1;
    data.effectIntensity[RV_SP_BLUR] = 1.0f;
    data.textureMask[0] = const_cast<uint16_t*>(mask.data());
    data.textureActive[0] = 1;
    data.textureIntensity[0] = 0.8f;
    data.textureIndex[0] = kTextureSlot;
    data.textureScale[0] = 4.0f;
    data.textureSpecularity[0] = 30.0f;
    data.textureLuminance[0] = 1.0f;
    data.textureStructure[0] = 1.0f;
    data.textureColorSource[0] = 0.5f;
    // Diagnostics are off only during the loop; the earlier threshold is kept and set again
    // afterwards.
    const int threshold = RV_DiagSetThreshold(RV_DIAG_OFF);
    for (auto _ : state)
    {
        if (RV_UI_CalcSPEffects(&data) != RV_OK)
            state.SkipWithError("RV_UI_CalcSPEffects failed");
        benchmark::DoNotOptimize(result.data());
    }
    RV_DiagSetThreshold(threshold);
    state.counters["MP/s"] = benchmark::Counter(24.0 * (double)state.iterations(), benchmark::Counter::kIsRate);
    state.counters["threads"] = RV_UI_GetIdealThreadCount();
}
BENCHMARK(BM_SelectivePaintFull24MP)->ArgName("threads")->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

// The largest brush (radius 510) with edge detection, fill and ray cast.
static void BM_SelectivePaintBrush(benchmark::State& state)
{
    RV_UI_SetIdealThreadCount(hdrbench::threadsFor(state.range(0)));
    const std::vector<uint16_t>& image = hdrbench::image24MP();
    const int mode = (int)state.range(1);
    float edge = 0.3f;
    for (auto _ : state)
    {
        // In a 6000 x 4000 picture this is the centre, so a radius of 510 stays well inside the
        // borders and the stencil is not cut off.
        RV_UI_CalcSPBrush(mode, 3000, 2000, hdrbench::kWidth, hdrbench::kHeight, image.data(), 1.0f, 1.0f, edge,
                          0.3f);
        // The exact comparison works because edge only ever holds one of these two literals.
        edge = edge == 0.3f ? 0.31f : 0.3f;  // the edge table is rebuilt every time
        benchmark::DoNotOptimize(RV_SP_Brush);
    }
    state.counters["threads"] = RV_UI_GetIdealThreadCount();
}
BENCHMARK(BM_SelectivePaintBrush)
    ->ArgNames({"threads", "mode"})
    ->Args({1, RV_SP_BRUSH_FILL})
    ->Args({8, RV_SP_BRUSH_FILL})
    ->Args({1, RV_SP_BRUSH_RAYCAST})
    ->Args({8, RV_SP_BRUSH_RAYCAST})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
