// Ghost detection and the luminance balance after the merge.
#include "tests/engine/fusion/merge_series.h"

#include "engine/render/RV_brushes.h"

#include <atomic>
#include <thread>

using hdrtest::Image;
using hdrtest::MergeSeries;

namespace
{
// A textured scene with a flat square "object" of the given level at (ox, oy).
Image scene(int w, int h, int ox, int oy, int size, uint16_t level)
{
    Image img = hdrtest::makeTexture(w, h, 77);
    for (int y = oy; y < oy + size && y < h; ++y)
        for (int x = ox; x < ox + size && x < w; ++x)
            for (int c = 0; c < 3; ++c)
                img.at(x, y, c) = level;
    return img;
}

std::vector<uint8_t> ghostBitmap(const Image& img)
{
    std::vector<uint8_t> b((size_t)img.width * img.height);
    RV_convertToDeGhostMTB(img.data(), b.data(), img.width, img.height, nullptr, nullptr);
    return b;
}

class DeGhostTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RV_UI_SetDeGhostLocalMode(0);
        RV_UI_SetDeGhostLocalMethod(0);
        RV_UI_SetPainterPanoramaMode(0);
        RV_UI_SetPreviewScalingFactor(0.5f);
        RV_UI_SetBrushTypeMode(0);
    }
    void TearDown() override
    {
        RV_UI_SetPreviewScalingFactor(1.0f);
        RV_UI_SetPainterPanoramaMode(0);
        RV_UI_SetBrushTypeMode(0);
    }
};
}  // namespace

TEST_F(DeGhostTest, GlobalBitmapSplitsAtTheMiddleQuantiles)
{
    const Image ramp = hdrtest::makeGradient(200, 2);
    std::vector<uint8_t> b(400);
    float low = -1, high = -1;
    RV_convertToDeGhostMTB(ramp.data(), b.data(), 200, 2, &low, &high);
    EXPECT_NEAR(low, 0.45f, 0.01f);
    EXPECT_NEAR(high, 0.55f, 0.01f);
    EXPECT_EQ(b[0], 0);
    EXPECT_EQ(b[100], 2);
    EXPECT_EQ(b[199], 1);
    EXPECT_EQ(b[200 + 80], 0);
    EXPECT_EQ(b[200 + 120], 1);
}

TEST_F(DeGhostTest, LocalBitmapJudgesEachNeighbourhood)
{
    // A dark left half and a bright right half, each with a pattern of a
    // quarter darker, half middle and a quarter brighter pixels.
    Image img = hdrtest::makeImage(30, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x)
        {
            const int base = x < 15 ? 1024 : 40000, step = x < 15 ? 512 : 8000;
            const int phase = (x + y) % 4;
            const int v = base + (phase == 0 ? step : (phase == 2 ? -step : 0));
            for (int c = 0; c < 3; ++c)
                img.at(x, y, c) = (uint16_t)v;
        }
    std::vector<uint8_t> b(600);
    float low = 0, high = 0;
    RV_convertToDeGhostMTBlocal(img.data(), b.data(), 30, 20, &low, &high);
    EXPECT_FLOAT_EQ(low, 0.45f);
    EXPECT_FLOAT_EQ(high, 0.55f);
    // Method 0 measures the luminance / 64: the left half is too dark to judge.
    EXPECT_EQ(b[10 * 30 + 4], 2);
    EXPECT_EQ(b[10 * 30 + 6], 2);
    EXPECT_EQ(b[10 * 30 + 24], 0);
    EXPECT_EQ(b[10 * 30 + 25], 2);
    EXPECT_EQ(b[10 * 30 + 26], 1);

    RV_UI_SetDeGhostLocalMethod(2);  // the largest channel / 256: the left half is judged too
    RV_convertToDeGhostMTBlocal(img.data(), b.data(), 30, 20, nullptr, nullptr);
    EXPECT_EQ(b[10 * 30 + 4], 0);
    EXPECT_EQ(b[10 * 30 + 5], 2);
    EXPECT_EQ(b[10 * 30 + 6], 1);
    RV_UI_SetDeGhostLocalMethod(7);  // no neighbourhood: everything uncertain
    RV_convertToDeGhostMTBlocal(img.data(), b.data(), 30, 20, nullptr, nullptr);
    EXPECT_EQ(std::count(b.begin(), b.end(), 2), 600);
}

TEST_F(DeGhostTest, IdenticalExposuresPaintNothing)
{
    for (unsigned local : {0u, 1u})
    {
        RV_UI_SetDeGhostLocalMode(local);
        const Image img = hdrtest::makeTexture(96, 64, 5);
        std::vector<uint8_t> reference((size_t)96 * 64);
        if (local)
            RV_convertToDeGhostMTBlocal(img.data(), reference.data(), 96, 64, nullptr, nullptr);
        else
            RV_convertToDeGhostMTB(img.data(), reference.data(), 96, 64, nullptr, nullptr);
        std::vector<int16_t> map((size_t)96 * 64, 0), full((size_t)192 * 128, 0);
        EXPECT_EQ(RV_CalcDeGhost(96, 64, 192, 128, img.data(), reference.data(), map.data(), full.data(), 1.0f), 0);
        EXPECT_EQ(std::count(map.begin(), map.end(), 0), (long)map.size());
        EXPECT_EQ(std::count(full.begin(), full.end(), 0), (long)full.size());
    }
}

TEST_F(DeGhostTest, MovingObjectIsMarkedInBothMaps)
{
    const int w = 128, h = 96;
    const Image master = scene(w, h, 16, 16, 24, 1000);
    const Image moved = scene(w, h, 80, 48, 24, 1000);  // the object moved
    const std::vector<uint8_t> reference = ghostBitmap(master);
    std::vector<int16_t> map((size_t)w * h, 0), full((size_t)2 * w * 2 * h, 0);
    ASSERT_EQ(RV_CalcDeGhost(w, h, 2 * w, 2 * h, moved.data(), reference.data(), map.data(), full.data(), 1.0f), 1);

    // Lowered where the object is now; untouched far away.
    EXPECT_LT(map[(size_t)60 * w + 92], -1000);
    EXPECT_EQ(map[(size_t)90 * w + 5], 0);
    EXPECT_LT(full[(size_t)120 * 2 * w + 184], -1000);
    EXPECT_EQ(full[(size_t)185 * 2 * w + 10], 0);
    for (int16_t v : map)
        ASSERT_LE(v, 0);
}

TEST_F(DeGhostTest, StrengthZeroMarksButPaintsZero)
{
    const int w = 128, h = 96;
    const std::vector<uint8_t> reference = ghostBitmap(scene(w, h, 16, 16, 24, 1000));
    const Image moved = scene(w, h, 80, 48, 24, 1000);
    std::vector<int16_t> map((size_t)w * h, 0), full((size_t)w * h, 0);
    RV_UI_SetPreviewScalingFactor(1.0f);
    EXPECT_EQ(RV_CalcDeGhost(w, h, w, h, moved.data(), reference.data(), map.data(), full.data(), 0.0f), 1);
    EXPECT_EQ(std::count(map.begin(), map.end(), 0), (long)map.size());
}

TEST_F(DeGhostTest, TooDarkExposureIsSkipped)
{
    const Image black = hdrtest::makeConstant(64, 64, 0, 0, 0);
    const std::vector<uint8_t> reference = ghostBitmap(hdrtest::makeTexture(64, 64, 1));
    std::vector<int16_t> map((size_t)64 * 64, 0);
    EXPECT_EQ(RV_CalcDeGhost(64, 64, 64, 64, black.data(), reference.data(), map.data(), map.data(), 1.0f), 0);
    EXPECT_EQ(std::count(map.begin(), map.end(), 0), (long)map.size());
}

TEST_F(DeGhostTest, PanoramaDabsWrapAcrossTheEdges)
{
    const int w = 128, h = 96;
    const std::vector<uint8_t> reference = ghostBitmap(scene(w, h, 60, 40, 1, 30000));
    const Image moved = scene(w, h, 0, 40, 16, 1000);  // an object at the left edge
    for (unsigned panorama : {0u, 1u})
    {
        RV_UI_SetPainterPanoramaMode(panorama);
        std::vector<int16_t> map((size_t)w * h, 0), full((size_t)2 * w * 2 * h, 0);
        ASSERT_EQ(RV_CalcDeGhost(w, h, 2 * w, 2 * h, moved.data(), reference.data(), map.data(), full.data(), 1.0f), 1);
        EXPECT_EQ(map[(size_t)48 * w + (w - 3)] < 0, panorama == 1u);
        EXPECT_EQ(full[(size_t)96 * 2 * w + (2 * w - 5)] < 0, panorama == 1u);
    }
}

TEST_F(DeGhostTest, GhostDabsAreRoundWhateverTheUserBrush)
{
    // The user's brush setting is neither used nor touched while detection
    // runs, even when another thread reads it all along.
    RV_UI_SetBrushTypeMode(5);
    const int w = 128, h = 96;
    const std::vector<uint8_t> reference = ghostBitmap(scene(w, h, 16, 16, 24, 1000));
    const Image moved = scene(w, h, 80, 48, 24, 1000);
    std::atomic<bool> done{false};
    std::atomic<int> changes{0};
    std::thread watcher([&]() {
        while (!done.load())
            if (RV_UI_GetBrushTypeMode() != 5)
                ++changes;
    });
    std::vector<int16_t> map((size_t)w * h, 0);
    for (int i = 0; i < 5; ++i)
        RV_CalcDeGhost(w, h, w, h, moved.data(), reference.data(), map.data(), nullptr, 0.3f);
    done = true;
    watcher.join();
    EXPECT_EQ(changes.load(), 0);
    EXPECT_EQ(RV_UI_GetBrushTypeMode(), 5);

    // A single dab of the ghost brush is a circle, not the vertical block of type 5.
    std::vector<int16_t> dab((size_t)41 * 41, 0);
    RV_UI_SetBrushTypeMode(5);
    RV_BrushPaintType(0, 41, 41, dab.data(), 20, 20, 20, -1.0f);
    EXPECT_LT(dab[(size_t)20 * 41 + 2], 0);   // (dx, dy) = (-18, 0): in the circle, outside the block
    EXPECT_EQ(dab[(size_t)2 * 41 + 2], 0);    // a corner of the square: outside the circle
}

TEST_F(DeGhostTest, MissingMemoryPaintsNothing)
{
    const int w = 128, h = 96;
    const std::vector<uint8_t> reference = ghostBitmap(scene(w, h, 16, 16, 24, 1000));
    const Image moved = scene(w, h, 80, 48, 24, 1000);
    std::vector<int16_t> map((size_t)w * h, 0);
    hdrtest::FailAllocations fail(0);
    EXPECT_EQ(RV_CalcDeGhost(w, h, w, h, moved.data(), reference.data(), map.data(), nullptr, 1.0f), -1);
    EXPECT_EQ(std::count(map.begin(), map.end(), 0), (long)map.size());
}

TEST_F(DeGhostTest, LuminanceBalance)
{
    RV_Pre_calcPixelMWtable(1.0f);
    const int w = 40, h = 30;
    MergeSeries s(w, h);
    s.add(hdrtest::makeTexture(w, h, 1), 1000);
    s.add(hdrtest::makeTexture(w, h, 2), 1000);
    const Image reference = hdrtest::makeTexture(w, h, 3);
    s.output = hdrtest::makeTexture(w, h, 4);
    s.bind();
    const std::vector<uint16_t> merged = s.output.pixels;

    // No ghost term below 0: balance 0 everywhere, nothing changes.
    s.ghosts[0][5] = 3000;
    s.data.reference = const_cast<uint16_t*>(reference.data());
    ASSERT_EQ(RV_CalcDeGhostLuminanceBalance(&s.data, w, h), 0);
    EXPECT_EQ(s.output.pixels, merged);

    // Without a reference or memory the output stays as it was.
    for (auto& g : s.ghosts)
        std::fill(g.begin(), g.end(), (int16_t)-32767);
    s.data.reference = nullptr;
    EXPECT_EQ(RV_CalcDeGhostLuminanceBalance(&s.data, w, h), -1);
    s.data.reference = const_cast<uint16_t*>(reference.data());
    {
        hdrtest::FailAllocations fail(0);
        EXPECT_EQ(RV_CalcDeGhostLuminanceBalance(&s.data, w, h), -1);
    }
    EXPECT_EQ(s.output.pixels, merged);

    // Fully ghosted: every pixel takes the reference's brightness.
    hdrtest::expectSameForThreadCounts([&]() {
        s.output.pixels = merged;
        EXPECT_EQ(RV_CalcDeGhostLuminanceBalance(&s.data, w, h), 0);
        return hdrtest::asBytes(s.output.pixels);
    });
    for (size_t i = 0; i < (size_t)w * h; ++i)
    {
        const int before = merged[3 * i] + merged[3 * i + 1] + merged[3 * i + 2];
        const int after = s.output.pixels[3 * i] + s.output.pixels[3 * i + 1] + s.output.pixels[3 * i + 2];
        const int ref = reference.pixels[3 * i] + reference.pixels[3 * i + 1] + reference.pixels[3 * i + 2];
        if (before > 0 && ref < 65535)
        {
            ASSERT_NEAR(after, ref, 3) << i;
        }
    }
    RV_Pre_calcPixelMWtable(0.0f);
}
