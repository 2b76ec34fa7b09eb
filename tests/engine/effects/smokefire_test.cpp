// Smoke and fire: pass-through of a flat image, the caller's source turned
// back on every path, the smoke's start lattice, wind and re-seeding, the
// fire's aura, and the timing lines of both.
#include "tests/engine/effects/effectruns.h"
#include "tests/support/diagnostics_capture.h"
#include "tests/support/operators.h"

#include "engine/core/RV_diagnostics.h"
#include "engine/core/RV_random.h"
#include "engine/effects/RV_effects.h"
#include "engine/effects/RV_streaks.h"

#include <cstring>
#include <string>
#include <vector>

using hdrtest::Image;

namespace
{
const RV_OpDescriptor* const kSmokeAndFire[] = {&RV_SmokeDescriptor, &RV_FireDescriptor};

// A dark picture with a bright block: flames and smoke rise from the block's
// edges; the rows far below it stay flat.
Image blockPicture(int width, int height)
{
    Image img = hdrtest::makeConstant(width, height, 6000, 5000, 4000);
    for (int y = height / 4; y < height * 3 / 8; ++y)
        for (int x = width / 3; x < width * 2 / 3; ++x)
        {
            img.at(x, y, 0) = 60000;
            img.at(x, y, 1) = 50000;
            img.at(x, y, 2) = 30000;
        }
    return img;
}
}  // namespace

// A flat image has no local contrast: no streak starts, the smoke's density
// and the fire's glow stay 0, and every merge passes the source through
// (each channel through float and back), in place as with two buffers.
TEST(SmokeFire, FlatImagePassesThrough)
{
    const uint16_t colour[3] = {30000, 12345, 50001};
    for (uint16_t c : colour)
        ASSERT_EQ(hdrtest::floatRoundTrip(c), c) << "choose values the round trip keeps";
    const Image flat = hdrtest::makeConstant(40, 30, colour[0], colour[1], colour[2]);
    for (const RV_OpDescriptor* d : kSmokeAndFire)
    {
        SCOPED_TRACE(d->kernel);
        Image dst = hdrtest::makeConstant(40, 30, 1, 2, 3);
        Image src = flat;
        ASSERT_EQ(hdrtest::runOperator(d->kernel, src, dst, block(*d)), RV_OK);
        EXPECT_EQ(dst.pixels, flat.pixels);
        EXPECT_EQ(src.pixels, flat.pixels);
        Image same = flat;
        ASSERT_EQ(hdrtest::runOperator(d->kernel, same, same, block(*d)), RV_OK);
        EXPECT_EQ(same.pixels, flat.pixels);
    }
}

// Both turn the caller's source in place for their walk: whatever allocation
// fails, the source is back in its layout, and a failed run (-1) leaves the
// destination as it was.
TEST(SmokeFire, SourceRestoredOnEveryPath)
{
    const Image original = hdrtest::makeTexture(37, 29, 11);
    for (const RV_OpDescriptor* d : kSmokeAndFire)
    {
        SCOPED_TRACE(d->kernel);
        int failures = 0;
        for (int successes = 0;; ++successes)
        {
            ASSERT_LT(successes, 64);
            Image src = original;
            Image dst = hdrtest::makeConstant(37, 29, 7, 8, 9);
            const Image before = dst;
            int result;
            {
                const hdrtest::FailAllocations fail(successes);
                result = hdrtest::runOperator(d->kernel, src, dst, block(*d));
            }
            ASSERT_EQ(src.pixels, original.pixels) << "after " << successes << " allocations";
            if (result == RV_OK)
                break;
            ASSERT_EQ(result, RV_ERR_NOMEM);
            EXPECT_EQ(dst.pixels, before.pixels);
            ++failures;
        }
        EXPECT_GE(failures, 5);
    }
}

namespace
{
// One smoke streak task over a 12 x 10 image whose only start pixel with
// contrast is (x0, y0); the field is still, the wind Wd. Returns the density
// in image layout.
std::vector<float> smokeFrom(int x0, int y0, float wind, int chunkStart = 0)
{
    const int w = 12, h = 10;
    std::vector<uint16_t> gradient((size_t)w * h * 3, 32767);  // turned layout
    gradient[((size_t)x0 * h + y0) * 3 + 1] = 65535;
    std::vector<float> field((size_t)w * h * 4, 0.0f);
    RV_StreakAccumulator density((size_t)w * h);
    RV_StreakValues v;
    v.imageWidth = v.height = w;
    v.imageHeight = v.width = h;
    v.weight = 0.01f;
    v.decay = 0.99f;
    v.budget = 10;
    v.direction = wind;
    v.gradient = gradient.data();
    v.field = field.data();
    v.cells = density.cells();
    TaskFuncParams tp{};
    tp.values = &v;
    tp.ystart = chunkStart;
    tp.yend = w;
    tp.stripe = 0;
    tp.stripes = 2;
    RV_Task_calcPixelSmokeStreaks(tp);
    const float* turned = density.floats();
    std::vector<float> out((size_t)w * h);
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            out[(size_t)y * w + x] = turned[(size_t)x * h + y];
    return out;
}
}  // namespace

// Streaks start on even image rows only, and on the columns of a chunk
// taken from its first one in steps of two; they rise from the start, and
// the wind sends them sideways (+-1.5 pixels per step at +-100 %).
TEST(Smoke, StreaksStartOnTheLatticeAndRiseWithTheWind)
{
    const struct
    {
        int x0, y0, chunkStart;
        bool draws;
    } starts[] = {{4, 6, 0, true}, {4, 5, 0, false}, {5, 6, 0, false}, {5, 6, 1, true}, {0, 0, 0, false}};
    for (const auto& s : starts)
    {
        const std::vector<float> d = smokeFrom(s.x0, s.y0, 0.0f, s.chunkStart);
        int cells = 0;
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 12; ++x)
                if (d[(size_t)y * 12 + x] > 0.0f)
                {
                    ++cells;
                    EXPECT_EQ(x, s.x0) << "no wind, no field: straight up";
                    EXPECT_LT(y, s.y0) << "the first point carries weight 0; the rest lie above";
                }
        EXPECT_EQ(cells > 0, s.draws) << s.x0 << ", " << s.y0 << " in a chunk from " << s.chunkStart;
    }

    for (float wind : {1.5f, -1.5f})
    {
        const std::vector<float> d = smokeFrom(6, 8, wind);
        int cells = 0;
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 12; ++x)
                if (d[(size_t)y * 12 + x] > 0.0f)
                {
                    ++cells;
                    EXPECT_LT(y, 8);
                    EXPECT_TRUE(wind > 0 ? x > 6 : x < 6) << "wind " << wind << " at " << x << ", " << y;
                }
        EXPECT_GT(cells, 0);
    }
}

// The swirl waves come from the generator: seeded with 0x12345678 and
// re-seeded (int)(Variation 100 + 9) times, then six draws. The generator is
// left there; the same Variation gives the same smoke, another one other smoke.
TEST(Smoke, VariationReseedsTheGenerator)
{
    const Image src = hdrtest::makeTexture(48, 40, 5);
    std::vector<Image> results;
    for (float variation : {0.0f, 0.25f, 0.25f})
    {
        Image dst = hdrtest::makeConstant(48, 40, 0, 0, 0);
        ASSERT_EQ(hdrtest::runOperator("RV_calcPixelSmoke", src, dst, block(RV_SmokeDescriptor, {{6, variation}})),
                  RV_OK);
        const int next = RV_rand();

        RV_UI_SetRandomSeed(0x12345678u);
        for (int r = 0; r < (variation == 0.0f ? 9 : 34); ++r)
        {
            const int r1 = RV_rand(), r2 = RV_rand();
            RV_UI_SetRandomSeed(((unsigned)(r1 & 0x7fff) << 16) + (unsigned)(r2 & 0x7fff));
        }
        for (int i = 0; i < 6; ++i)
            RV_rand();
        EXPECT_EQ(next, RV_rand()) << variation;
        results.push_back(dst);
    }
    EXPECT_NE(results[0].pixels, results[1].pixels);
    EXPECT_EQ(results[1].pixels, results[2].pixels);
}

namespace
{
// One fire streak task over a 9 x 12 image whose only start pixel with
// contrast is (x0, y0), no wind and the slopes flat (the horizontal one a
// hair to the right, so that the float walk, which starts on the pixel's
// corner, does not drift into the column on the left); five points. The
// glow in image layout (three floats per pixel).
std::vector<float> flameFrom(int x0, int y0, bool fixedPoint)
{
    const int w = 9, h = 12;
    std::vector<uint16_t> gradient((size_t)w * h * 3, 32767);  // turned layout
    for (size_t i = 0; i < (size_t)w * h; ++i)
        gradient[i * 3] = 32768;
    gradient[((size_t)x0 * h + y0) * 3 + 1] = 65535;
    std::vector<uint16_t> source((size_t)w * h * 3, 0);
    source[((size_t)x0 * h + y0) * 3 + 0] = 65535;
    source[((size_t)x0 * h + y0) * 3 + 1] = 32768;
    RV_StreakAccumulator glow((size_t)w * h * 3);
    RV_StreakValues v;
    v.imageWidth = v.height = w;
    v.imageHeight = v.width = h;
    v.weight = 0.01f;
    v.decay = 0.99f;
    v.budget = 5;
    v.pull = 0.05f;
    v.fixedPoint = fixedPoint;
    v.tint[0] = v.tint[1] = v.tint[2] = 0.57735f;
    v.gradient = gradient.data();
    v.input = source.data();
    v.cells = glow.cells();
    TaskFuncParams tp{};
    tp.values = &v;
    tp.ystart = 0;
    tp.yend = w;
    tp.stripe = 0;
    tp.stripes = 1;
    RV_Task_calcPixelFireStreaks(tp);
    const float* turned = glow.floats();
    std::vector<float> out((size_t)w * h * 3);
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            for (int c = 0; c < 3; ++c)
                out[((size_t)y * w + x) * 3 + c] = turned[((size_t)x * h + y) * 3 + c];
    return out;
}
}  // namespace

// A flame starts on its own pixel with that pixel's colour and, unsteered,
// rises straight up at 0.8 pixels per step, in fixed point (images up to
// 32766 pixels a side) as in float: rows 10, 9, 8, 7, 6.
TEST(Fire, UnsteeredFlameRisesFromItsPixel)
{
    for (int x0 : {0, 1, 5, 8})
    {
        const std::vector<float> fixed = flameFrom(x0, 10, true), single = flameFrom(x0, 10, false);
        EXPECT_EQ(fixed, single) << x0;
        const float* start = &fixed[((size_t)10 * 9 + x0) * 3];
        EXPECT_NEAR(start[0], 0.01f, 1e-6f) << x0;
        EXPECT_NEAR(start[1], 0.01f * 32768.0f / 65535.0f, 1e-6f) << x0;
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 9; ++x)
                EXPECT_EQ(fixed[((size_t)y * 9 + x) * 3] > 0.0f, x == x0 && y <= 10 && y >= 6) << x << ", " << y;
    }
}

// The flames rise, so the rows well below the bright block stay as they
// were when there is no aura ("Aura" 0: sharp flames at full strength); the
// aura is the blurred glow, which reaches them.
TEST(Fire, AuraSpreadsTheGlowBelowTheFlames)
{
    const Image src = blockPicture(90, 160);
    Image sharp = src, aura = src;
    ASSERT_EQ(hdrtest::runOperator("RV_calcPixelFire", src, sharp, block(RV_FireDescriptor, {{3, 0.0f}})), RV_OK);
    ASSERT_EQ(hdrtest::runOperator("RV_calcPixelFire", src, aura, block(RV_FireDescriptor, {{3, 1.0f}})), RV_OK);
    int brighter = 0;
    for (int y = 80; y < 160; ++y)
        for (int x = 0; x < 90; ++x)
        {
            for (int c = 0; c < 3; ++c)
                ASSERT_EQ(sharp.at(x, y, c), hdrtest::floatRoundTrip(src.at(x, y, c))) << x << ", " << y;
            brighter += y < 90 && aura.at(x, y, 0) > sharp.at(x, y, 0);
        }
    EXPECT_GT(brighter, 90 * 10 * 3 / 4);
    // Above the block the flames show, warmer than the background.
    double rise = 0.0;
    for (int y = 10; y < 40; ++y)
        for (int x = 30; x < 60; ++x)
            rise += (double)sharp.at(x, y, 0) - src.at(x, y, 0);
    EXPECT_GT(rise, 0.0);
}

// One timing line "%8.2f ms <step>" per step, in the order of the steps; an
// image too small for an aura (w + h below 5) ends with the base merge.
TEST(SmokeFire, TimingLines)
{
    const struct
    {
        const char* kernel;
        int size;
        std::vector<std::string> steps;
    } cases[] = {
        {"RV_calcPixelSmoke",
         24,
         {"reduce LocalContrast", "create tables", "create gradient data", "smooth gradient data",
          "create alldata vector field", "Rotate Buffer", "calc streaks", "rotate Back", "soften", "merge"}},
        {"RV_calcPixelFire",
         24,
         {"reduce LocalContrast", "create tables", "create gradient data", "smooth gradient data", "Rotate Buffer",
          "calc streaks", "rotate Back", "normalize glow - ", "merge base", "soften", "merge"}},
        {"RV_calcPixelFire",
         2,
         {"reduce LocalContrast", "create tables", "create gradient data", "smooth gradient data", "Rotate Buffer",
          "calc streaks", "rotate Back", "normalize glow - ", "merge base"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.kernel << " " << c.size);
        const Image src = hdrtest::makeTexture(c.size, c.size, 3);
        Image dst = src;
        std::vector<std::string> texts;
        {
            const hdrtest::DiagnosticsCapture capture(RV_DIAG_TIMING);
            const RV_OpDescriptor& d =
                std::strcmp(c.kernel, "RV_calcPixelSmoke") == 0 ? RV_SmokeDescriptor : RV_FireDescriptor;
            ASSERT_EQ(hdrtest::runOperator(c.kernel, src, dst, block(d)), RV_OK);
            texts = capture.texts();
        }
        ASSERT_EQ(texts.size(), c.steps.size());
        for (size_t i = 0; i < texts.size(); ++i)
        {
            // "%8.2f ms ": eight characters of number, two decimals.
            ASSERT_GE(texts[i].size(), 12u) << texts[i];
            EXPECT_EQ(texts[i].substr(8, 4), " ms ") << texts[i];
            EXPECT_EQ(texts[i][5], '.') << texts[i];
            EXPECT_EQ(texts[i].compare(12, c.steps[i].size(), c.steps[i]), 0) << texts[i];
        }
    }
}
