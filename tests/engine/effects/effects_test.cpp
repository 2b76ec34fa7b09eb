// The effect frame and the structure overlays: the stripe split of the row
// pass, the texture slot rule and checks, the texture colour adjustment, and
// per operator its documented results at neutral and extreme settings.
#include "tests/engine/effects/effectruns.h"
#include "tests/support/effecttextures.h"
#include "tests/support/operatorcontract.h"

#include "engine/RV_engine.h"
#include "engine/core/RV_progress.h"
#include "engine/core/RV_stripes.h"
#include "engine/core/RV_textures.h"
#include "engine/effects/RV_structure.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <mutex>
#include <vector>

using hdrtest::Image;
using hdrtest::ScopedTexture;

namespace
{
// ------------------------------------------------------------------ fixtures

uint16_t smooth(int x, int y, int c)
{
    return (uint16_t)((x * 2311 + y * 1733 + c * 9001) % 60000 + 2000);
}

struct Kernel
{
    const RV_OpDescriptor* descriptor;
    int first;       // texture slots first..last
    int last;
    int texelBytes;  // 3 or 6
};

const Kernel kKernels[] = {
    {&RV_StructureToneDescriptor, 140, 171, 6},      {&RV_StructureLightDescriptor, 110, 139, 6},
    {&RV_StructureDoubleDescriptor, 280, 291, 3},    {&RV_StructureSpotDescriptor, 760, 767, 3},
    {&RV_StructureVignetteDescriptor, 240, 260, 3},  {&RV_StructureFilmframeDescriptor, 300, 329, 3},
    {&RV_StructureProjectionDescriptor, 340, 345, 3}, {&RV_StructureGlowDescriptor, 600, 611, 3},
    {&RV_StructureFireworkDescriptor, 720, 737, 3},   {&RV_FaultExposureDescriptor, 680, 689, 3},
    {&RV_LightBorderDescriptor, 630, 639, 3},
    {&RV_StructureWaveDescriptor, 400, 403, 3},       {&RV_StructurePuzzleDescriptor, 33, 39, 3},
    {&RV_StructureMetalDescriptor, 25, 31, 3},        {&RV_StructurePaperDescriptor, 18, 24, 3},
    {&RV_StructureStoneDescriptor, 200, 227, 3},      {&RV_StructureCrackDescriptor, 11, 17, 3},
    {&RV_StructureLinenDescriptor, 46, 52, 3},        {&RV_StructureClothDescriptor, 4, 10, 3},
    {&RV_StructureDustDescriptor, 61, 67, 6},
};

// A catalogue block with "Typ" at p (the first slot of its range by default).
RV_Params block(const Kernel& k, std::initializer_list<std::pair<int, float>> values = {})
{
    return hdrtest::operatorBlock(*k.descriptor, values);
}

// ------------------------------------------------------------------ the frame

// Records the stripes of a row pass and the batch each ran in (the number of
// progress messages the driver had sent when the stripe ran).
std::mutex s_mutex;
std::vector<std::array<int, 3>> s_stripes;  // ystart, yend, batch
std::atomic<int> s_batch{0};

void recordStripe(TaskFuncParams tp)
{
    std::lock_guard<std::mutex> lock(s_mutex);
    s_stripes.push_back({tp.ystart, tp.yend, s_batch.load()});
}

void countBatch(int, float)
{
    ++s_batch;
}

TEST(EffectFrame, RowPassCoversEveryRowOnceWithAtMostSPendingStripes)
{
    for (int h : {1, 3, 63, 385, 1000})
        for (int n : {1, 4, 8})
        {
            SCOPED_TRACE(testing::Message() << "h = " << h << ", n = " << n);
            const hdrtest::ThreadCount threads(n);
            const int S = RV_BalancedStripeCount(RV_OP_ROW_SHARE);  // n, or 4 n when n takes the pool
            std::vector<uint16_t> pixels((size_t)h * 3);
            RV_Params params = hdrtest::makeKernelParams({});
            RV_OpValues v;
            RV_OpRun r(v, 1, h, pixels.data(), pixels.data(), &params, RV_FXSPLIT);
            ASSERT_TRUE(r.ready());
            s_stripes.clear();
            s_batch = 0;
            const RV_ProgressStatics saved = RV_progress;
            RV_progress = RV_ProgressStatics{0, 0.0f, 1.0f};
            C_SetMessageSink(countBatch);
            r.rowPass(recordStripe, 1);
            C_SetMessageSink(nullptr);
            RV_progress = saved;

            std::sort(s_stripes.begin(), s_stripes.end());
            std::vector<int> rows(h, 0), perBatch(s_batch.load() + 1, 0);
            for (const auto& s : s_stripes)
            {
                for (int y = s[0]; y < s[1]; ++y)
                    ++rows[y];
                ++perBatch[s[2]];
            }
            EXPECT_TRUE(std::all_of(rows.begin(), rows.end(), [](int c) { return c == 1; }));
            EXPECT_LE(*std::max_element(perBatch.begin(), perBatch.end()), S);
            EXPECT_EQ(s_batch.load(), RV_OpBatchCount(h, 64, S));
            if (h == 1000 && S == 4)
            {
                ASSERT_EQ(s_batch.load(), 3);
                const int ends[] = {83, 166, 250, 333, 416, 500, 583, 666, 750, 833, 916, 1000};
                ASSERT_EQ(s_stripes.size(), 12u);
                for (size_t i = 0; i < 12; ++i)
                    EXPECT_EQ(s_stripes[i][1], ends[i]) << i;
            }
        }
}

TEST(EffectFrame, TextureSlotRuleAndChecks)
{
    // p = 1 selects the last slot exactly, p = 0 the first.
    EXPECT_EQ(RV_FxTextureSlot(1.0f, 140, 171), 171);
    EXPECT_EQ(RV_FxTextureSlot(0.5f, 140, 171), 155);
    EXPECT_EQ(RV_FxTextureSlot(0.0f, 140, 171), 140);
    EXPECT_EQ(RV_FxTextureSlot(2.0f, 280, 291), 291);  // slot values are clamped
    EXPECT_EQ(RV_FxTextureSlot(std::nanf(""), 280, 291), 280);
    // A texel size other than the slot family's is refused.
    const ScopedTexture eight(150, 4, 4, 3, smooth);
    EXPECT_FALSE(RV_FxTexture(150, 6).valid());
    EXPECT_TRUE(RV_FxTexture(150, 3).valid());
    EXPECT_FALSE(RV_FxTexture(151, 6).valid());
    EXPECT_FALSE(RV_FxTexture(5000, 6).valid());
}

TEST(EffectFrame, ToneWindowKeepsTheTurnedCornersOutside)
{
    // a = 1 - p of "Winkel": 0°, ±45°, ±90°.
    const float cases[][2] = {{0.5f, 0.95f}, {0.625f, 0.525f}, {0.375f, 0.525f}, {0.75f, 0.95f}, {0.25f, 0.95f}};
    for (const auto& c : cases)
        EXPECT_NEAR(RV_FxToneWindow(c[0]), c[1], 1e-5f) << c[0];
}

TEST(StructureModel, ColourAdjustment)
{
    const auto near3 = [](RV_float3 a, RV_float3 b) {
        EXPECT_NEAR(a.x, b.x, 1e-4f);
        EXPECT_NEAR(a.y, b.y, 1e-4f);
        EXPECT_NEAR(a.z, b.z, 1e-4f);
    };
    // Black stays black whatever the shifts.
    near3(RV_FxAdjustColour({0, 0, 0}, 0.3f, 1.0f, true), {0, 0, 0});
    // No shift: the colour comes back.
    near3(RV_FxAdjustColour({0.8f, 0.4f, 0.2f}, 0.0f, 0.0f, false), {0.8f, 0.4f, 0.2f});
    // A third of a turn: red becomes green.
    near3(RV_FxAdjustColour({0.8f, 0.1f, 0.1f}, 1.0f / 3.0f, 0.0f, false), {0.1f, 0.8f, 0.1f});
    // +-180 degrees give the same colour.
    near3(RV_FxAdjustColour({0.8f, 0.4f, 0.2f}, 0.5f, 0.0f, false),
          RV_FxAdjustColour({0.8f, 0.4f, 0.2f}, -0.5f, 0.0f, false));
    // A grey counts as red: raising the saturation turns it red.
    const RV_float3 g = RV_FxAdjustColour({0.5f, 0.5f, 0.5f}, 0.0f, 0.5f, false);
    EXPECT_NEAR(g.x, 0.5f, 1e-4f);
    EXPECT_LT(g.y, 0.3f);
    EXPECT_NEAR(g.y, g.z, 1e-4f);
    // ... and the bright-keeping mix pulls it back by its mean.
    const RV_float3 k = RV_FxAdjustColour({0.5f, 0.5f, 0.5f}, 0.0f, 0.5f, true);
    EXPECT_NEAR(k.y, g.y * 0.5f + 0.5f * 0.5f, 1e-3f);
    // A shift of -1 leaves almost grey, never exactly grey.
    const RV_float3 d = RV_FxAdjustColour({0.8f, 0.4f, 0.2f}, 0.0f, -1.0f, false);
    EXPECT_GT(d.x, d.z);
    EXPECT_NEAR(d.x, d.z, 0.001f);
}

// ------------------------------------------------------------------ all operators

TEST(StructureOverlays, EveryOperatorKeepsTheContract)
{
    const Image src = hdrtest::makeTexture(53, 37, 5);
    for (const Kernel& k : kKernels)
    {
        // Dust needs a full sprite sheet and its largest sprites to show on this small image.
        const bool dust = k.descriptor == &RV_StructureDustDescriptor;
        const ScopedTexture tex(k.first, dust ? 512 : 40, dust ? 512 : 31, k.texelBytes, smooth);
        RV_Params p = block(k);
        if (k.descriptor == &RV_StructureVignetteDescriptor)
            p.p[2][0] = 0.6f;  // bent
        if (dust)
            p.p[2][0] = 1.0f;
        if (k.descriptor == &RV_StructureLightDescriptor)
        {
            // Light leaves the result's range in lummin and lummax: in place
            // and thread counts here, the rest in its own test.
            hdrtest::expectSameForThreadCounts([&] { return hdrtest::asBytes(run(k.descriptor->kernel, src, p).pixels); });
            Image same = src;
            ASSERT_EQ(hdrtest::runOperator(k.descriptor->kernel, same, same, p), RV_OK);
            EXPECT_EQ(same.pixels, run(k.descriptor->kernel, src, p).pixels);
            continue;
        }
        hdrtest::expectOperatorContract({k.descriptor->kernel, p}, src);
    }
}

TEST(StructureOverlays, AnEmptyOrWrongTextureSlotFailsAndLeavesTheDestination)
{
    const Image src = hdrtest::makeTexture(16, 12, 3);
    for (const Kernel& k : kKernels)
    {
        SCOPED_TRACE(k.descriptor->kernel);
        const Image start = hdrtest::makeConstant(16, 12, 11, 22, 33);
        Image dst = start;
        EXPECT_EQ(hdrtest::runOperator(k.descriptor->kernel, src, dst, block(k)), RV_ERR_NOMEM);
        EXPECT_EQ(dst.pixels, start.pixels);
        // The other texel size in the slot.
        const ScopedTexture wrong(k.first, 8, 8, 9 - k.texelBytes, smooth);
        Image same = src;
        EXPECT_EQ(hdrtest::runOperator(k.descriptor->kernel, same, same, block(k)), RV_ERR_NOMEM);
        EXPECT_EQ(same.pixels, src.pixels);
    }
}

TEST(StructureOverlays, TypSelectsTheSlotOfItsRange)
{
    const Image src = hdrtest::makeTexture(8, 8, 3);
    for (const Kernel& k : kKernels)
    {
        SCOPED_TRACE(k.descriptor->kernel);
        const ScopedTexture lastOnly(k.last, 8, 8, k.texelBytes, smooth);
        run(k.descriptor->kernel, src, block(k, {{0, 1.0f}}), RV_OK);
        run(k.descriptor->kernel, src, block(k, {{0, 0.0f}}), RV_ERR_NOMEM);
    }
}

// ------------------------------------------------------------------ toning and light

TEST(StructureTone, NeutralSettingsKeepTheImageAndBlackIsLiftedByTheShadowPull)
{
    const Kernel& k = kKernels[0];
    const ScopedTexture tex(k.first, 32, 32, 6, smooth);
    const Image src = hdrtest::makeTexture(40, 30, 8);
    // Intensity 0, both pulls 0: within 0.2 %.
    const Image out = run(k.descriptor->kernel, src, block(k, {{1, 0.0f}, {5, 0.0f}, {6, 0.0f}}));
    for (size_t i = 0; i < src.pixels.size(); ++i)
        ASSERT_NEAR(out.pixels[i], src.pixels[i], 140) << i;
    // Black with Ks = 1: lifted to a luminance of about 0.5.
    const Image black = hdrtest::makeConstant(8, 8, 0, 0, 0);
    const Image lifted = run(k.descriptor->kernel, black, block(k, {{5, 1.0f}}));
    EXPECT_NEAR(lifted.at(3, 3, 1), 0.5 * 0.999 * 65535, 200);
}

TEST(StructureLight, LevelsAfterTheOverlayAndTheCallersSlotsStay)
{
    const Kernel& k = kKernels[1];
    const ScopedTexture tex(k.first, 32, 32, 6, smooth);
    // A dim image: intensity 0 leaves the overlay without effect, the levels
    // still stretch it to the full range.
    Image src = hdrtest::makeGradient(64, 8, 0.5f, 0.5f, 0.5f);
    for (uint16_t& v : src.pixels)
        v = (uint16_t)(v / 2 + 8000);
    RV_Params p = block(k, {{1, 0.0f}});
    hdrtest::prepareKernelParams(k.descriptor->kernel, 64, 8, p, 0.5f);
    RV_Params before = p;
    Image dst = hdrtest::makeImage(64, 8);
    ASSERT_EQ(hdrtest::runKernel(k.descriptor->kernel, src, dst, p, hdrtest::managerOptions()), RV_OK);
    EXPECT_EQ(std::memcmp(p.p, before.p, sizeof p.p), 0) << "the caller's slots changed";
    EXPECT_NEAR(p.lummin, 8000.0f / 65535.0f, 0.002f);
    EXPECT_NEAR(p.lummax, (32767.0f / 2 + 8000) / 65535.0f, 0.002f);
    EXPECT_LT(dst.at(0, 4, 1), 200);
    EXPECT_GT(dst.at(63, 4, 1), 65000);
}

// ------------------------------------------------------------------ double exposure

TEST(StructureDouble, LowestContrastGivesFlatGrey)
{
    const Kernel& k = kKernels[2];
    const ScopedTexture tex(k.first + 3, 32, 32, 3, smooth);
    const Image src = hdrtest::makeTexture(20, 20, 4);
    const Image out = run(k.descriptor->kernel, src, block(k, {{0, 3.0f / 11.0f}, {1, 1.0f}, {2, 0.0f}}));
    for (size_t i = 0; i < src.pixels.size(); ++i)
        ASSERT_NEAR(out.pixels[i], src.pixels[i] * 0.25 + 0.375 * 65535, 2) << i;
}

TEST(StructureDouble, TheImageItselfIsKeptPrivatelyAndReplacedByTheNextImage)
{
    const Kernel& k = kKernels[2];
    const ScopedTexture tex(280, 16, 16, 3, [](int, int, int) { return (uint16_t)0x4000; });
    const std::vector<uint8_t> slotBefore((const uint8_t*)RV_UI_GetTexturePointer(280),
                                          (const uint8_t*)RV_UI_GetTexturePointer(280) + 16 * 16 * 3);
    const RV_Params p = block(k, {{0, 0.0f}, {1, 1.0f}});
    const Image a = hdrtest::makeConstant(32, 32, 60000, 1000, 1000);
    const Image b = hdrtest::makeConstant(32, 32, 1000, 1000, 60000);
    run(k.descriptor->kernel, a, p);
    int w = 0, h = 0;
    const uint8_t* own = RV_StructureDoubleImage(&w, &h);
    ASSERT_TRUE(own);
    EXPECT_EQ(w, 16);
    EXPECT_EQ(h, 16);
    EXPECT_EQ(own[0], 60000 >> 8);
    const Image afterA = run(k.descriptor->kernel, b, p);
    EXPECT_EQ(RV_StructureDoubleImage(nullptr, nullptr)[2], 60000 >> 8);
    // The result on b never uses a: the same as a first run on b.
    RV_StructureDoubleForget();
    EXPECT_EQ(RV_StructureDoubleImage(nullptr, nullptr), nullptr);
    EXPECT_EQ(run(k.descriptor->kernel, b, p).pixels, afterA.pixels);
    // Blue on blue: the second picture is the image itself.
    EXPECT_GT(afterA.at(16, 16, 2), 50000);
    EXPECT_LT(afterA.at(16, 16, 0), 8000);
    // The registry's slot is never written.
    EXPECT_EQ(std::memcmp(RV_UI_GetTexturePointer(280), slotBefore.data(), slotBefore.size()), 0);
    RV_StructureDoubleForget();
}

// ------------------------------------------------------------------ spot and vignette

TEST(StructureSpot, SizeZeroIsOnePercentOfTheLongSideAndBlackAddsNothing)
{
    const Kernel& k = kKernels[3];
    const ScopedTexture tex(760, 1099, 1099, 3, [](int, int, int) { return (uint16_t)0xFF00; });
    const Image src = hdrtest::makeConstant(400, 200, 1000, 1000, 1000);
    const Image out = run(k.descriptor->kernel, src, block(k, {{1, 0.0f}, {3, 1.0f}}));
    int x0 = 400, x1 = -1, y0 = 200, y1 = -1;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 400; ++x)
            if (out.at(x, y, 0) != src.at(x, y, 0))
            {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    // Centre (200, 50), 4 pixels wide.
    ASSERT_GE(x1, x0);
    EXPECT_GE(x0, 198);
    EXPECT_LE(x1, 202);
    EXPECT_GE(y0, 48);
    EXPECT_LE(y1, 52);
    // Colour black: unchanged up to the float round trip.
    RV_Params black = block(k, {{3, 1.0f}});
    black.p[6][2] = black.p[6][3] = black.p[6][4] = 0.0f;
    const Image same = run(k.descriptor->kernel, src, black);
    EXPECT_TRUE(hdrtest::sameUpToFloatRoundTrip(src.data(), same.data(), src.pixels.size()));
}

TEST(StructureVignette, MiddleIsIdentityAndDefaultMultipliesByGreen)
{
    const Kernel& k = kKernels[4];
    const ScopedTexture tex(240, 20, 20, 3, [](int, int, int c) { return (uint16_t)(c == 1 ? 0x8000 : 0x1000); });
    const Image src = hdrtest::makeTexture(30, 20, 6);
    EXPECT_EQ(run(k.descriptor->kernel, src, block(k, {{1, 0.5f}})).pixels, src.pixels);
    const Image dark = run(k.descriptor->kernel, src, block(k));
    const float g = (float)0x8000 / 65535.0f;
    for (size_t i = 0; i < src.pixels.size(); ++i)
        ASSERT_EQ(dark.pixels[i], (uint16_t)(int)((float)src.pixels[i] * (1.0f - (1.0f - g)))) << i;
    // Lowest position: brightened by 1 + 2 (1 - g) (three times where the
    // mask is black), clipped at 65535.
    const Image bright = run(k.descriptor->kernel, hdrtest::makeConstant(4, 4, 40000, 10000, 0), block(k, {{1, 0.0f}}));
    EXPECT_EQ(bright.at(1, 1, 0), 65535);
    EXPECT_NEAR(bright.at(1, 1, 1), 10000 * (1.0 + 2.0 * (1.0 - g)), 2);
}

// ------------------------------------------------------------------ film frame and projection

TEST(StructureFilmframe, IntensityZeroIsIdentityAndFullMultiplies)
{
    const Kernel& k = kKernels[5];
    const ScopedTexture tex(300, 20, 20, 3, [](int x, int, int) { return (uint16_t)(x < 10 ? 0 : 0xFF00); });
    const Image src = hdrtest::makeTexture(40, 20, 7);
    const Image same = run(k.descriptor->kernel, src, block(k, {{1, 0.0f}}));
    EXPECT_TRUE(hdrtest::sameUpToFloatRoundTrip(src.data(), same.data(), src.pixels.size()));
    const Image full = run(k.descriptor->kernel, src, block(k, {{1, 1.0f}}));
    EXPECT_EQ(full.at(2, 5, 1), 0);
    EXPECT_NEAR(full.at(38, 5, 1), src.at(38, 5, 1) * 0.9961, 2);
}

TEST(StructureProjection, MirrorTurnsThePictureAndItsEdgeRowsShowOnlyTheRoom)
{
    const Kernel& k = kKernels[6];
    // Room light 0.5 (red), depth 0 (green).
    const ScopedTexture tex(340, 16, 16, 3, [](int, int, int c) { return (uint16_t)(c == 0 ? 0x8000 : 0); });
    const Image src = hdrtest::makeTexture(24, 18, 9);
    const float I = 0.8f * 0.5f + 0.1f, room = (1.0f - I) * (float)0x8000 / 65535.0f;
    // "Perspektive" 100 %: D = 0, the picture unzoomed.
    const Image straight = run(k.descriptor->kernel, src, block(k, {{1, 0.5f}, {2, 1.0f}, {3, 0.0f}}));
    const Image mirrored = run(k.descriptor->kernel, src, block(k, {{1, 0.5f}, {2, 1.0f}, {3, 1.0f}}));
    EXPECT_NEAR(straight.at(5, 7, 0), (src.at(5, 7, 0) / 65535.0f * I + room) * 65535.0f, 2);
    EXPECT_NEAR(mirrored.at(5, 7, 2), (src.at(24 - 5, 18 - 7, 2) / 65535.0f * I + room) * 65535.0f, 2);
    // The first column and row map to 1, outside: only the room light.
    for (int x = 0; x < 24; ++x)
        EXPECT_NEAR(mirrored.at(x, 0, 2), room * 65535.0f, 1) << x;
    for (int y = 0; y < 18; ++y)
        EXPECT_NEAR(mirrored.at(0, y, 1), room * 65535.0f, 1) << y;
}

// ------------------------------------------------------------------ placed textures

TEST(PlacedTextures, BlackOverlayAndPlacementOutsideLeaveTheImage)
{
    const Image src = hdrtest::makeTexture(30, 20, 2);
    for (const Kernel& k : {kKernels[7], kKernels[8], kKernels[9], kKernels[10]})
    {
        SCOPED_TRACE(k.descriptor->kernel);
        const ScopedTexture black(k.first, 16, 16, 3, [](int, int, int) { return (uint16_t)0; });
        const Image out = run(k.descriptor->kernel, src, block(k));
        EXPECT_TRUE(hdrtest::sameUpToFloatRoundTrip(src.data(), out.data(), src.pixels.size()));
    }
    // A small glow placed beyond the corner.
    const ScopedTexture white(600, 16, 16, 3, [](int, int, int) { return (uint16_t)0xFF00; });
    RV_Params p = block(kKernels[7], {{1, 0.0f}});
    p.p[6][0] = 1.0f;
    p.p[6][1] = 1.0f;
    const Image out = run(kKernels[7].descriptor->kernel, src, p);
    EXPECT_TRUE(hdrtest::sameUpToFloatRoundTrip(src.data(), out.data(), src.pixels.size()));
}

TEST(PlacedTextures, FireworkRepeatsForEqualSettingsAndJittersWithZufall)
{
    const Kernel& k = kKernels[8];
    const ScopedTexture tex(720, 48, 48, 3, smooth);
    const Image src = hdrtest::makeTexture(64, 48, 1);
    const RV_Params p = block(k, {{1, 1.0f}, {6, 0.9f}});
    const Image first = run(k.descriptor->kernel, src, p);
    RV_UI_SetRandomSeed(99);
    EXPECT_EQ(run(k.descriptor->kernel, src, p).pixels, first.pixels);
    EXPECT_NE(run(k.descriptor->kernel, src, block(k, {{1, 1.0f}, {6, 0.0f}})).pixels, first.pixels);
}

TEST(PlacedTextures, LightFrameAtFullSizeShowsTheMiddleTwoThirds)
{
    const Kernel& k = kKernels[10];
    // Light only in the outer sixth of the texture on each side (less the
    // texel that the bilinear sample reaches at the crop's edge).
    const ScopedTexture tex(630, 60, 60, 3,
                            [](int x, int, int) { return (uint16_t)(x < 9 || x > 50 ? 0xFF00 : 0); });
    const Image src = hdrtest::makeConstant(60, 30, 1000, 1000, 1000);
    // Aura 0: no halo pass adds light.
    const Image whole = run(k.descriptor->kernel, src, block(k, {{1, 0.0f}, {4, 0.0f}}));
    const Image cropped = run(k.descriptor->kernel, src, block(k, {{1, 1.0f}, {4, 0.0f}}));
    EXPECT_GT(whole.at(3, 15, 0), 2000);
    EXPECT_GT(whole.at(56, 15, 0), 2000);
    for (int x = 0; x < 60; ++x)
        EXPECT_LE(cropped.at(x, 15, 0), 1001) << x;
}
}  // namespace
