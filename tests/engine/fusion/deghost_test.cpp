// Ghost detection and the luminance balance after the merge.
#include "tests/engine/fusion/merge_series.h"

#include "engine/fusion/RV_ghoststrength.h"
#include "engine/fusion/RV_levelmaps.h"
#include "engine/fusion/RV_regionmasks.h"
#include "engine/render/RV_brushes.h"

#include <atomic>
#include <cmath>
#include <random>
#include <thread>
#include <utility>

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

// A still scene as a camera shoots it: the radiance of a texture (its square,
// above a floor) times the exposure, through a gamma curve that clips at 1,
// with noise of `noise` 8-bit codes (a sum of uniform numbers from a fixed
// seed) and rounded to 8-bit codes.
Image cameraFrame(const Image& scene, float exposure, float noise, uint32_t seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> uniform(-0.5f, 0.5f);
    Image frame = hdrtest::makeImage(scene.width, scene.height);
    for (size_t i = 0; i < scene.pixels.size(); ++i)
    {
        const float s = scene.pixels[i] / 65535.0f;
        const float radiance = (0.02f + s * s) * exposure;
        float code = 255.0f * std::pow(std::min(1.0f, radiance), 1.0f / 2.2f);
        code += noise * 2.0f * (uniform(random) + uniform(random) + uniform(random));
        frame.pixels[i] = (uint16_t)(257 * (int)std::clamp(std::lround(code), 0L, 255L));
    }
    return frame;
}

// The frame with a square of `size` at (x0, y0) at a fifth of its values,
// as a dark object there would show.
Image withDarkSquare(Image frame, int x0, int y0, int size)
{
    for (int y = y0; y < y0 + size; ++y)
        for (int x = x0; x < x0 + size; ++x)
            for (int c = 0; c < 3; ++c)
                frame.at(x, y, c) = (uint16_t)(frame.at(x, y, c) / 5);
    return frame;
}

double meanLuma(const Image& img, int x0, int y0, int x1, int y1)
{
    double sum = 0.0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            sum += 0.299 * img.at(x, y, 0) + 0.587 * img.at(x, y, 1) + 0.114 * img.at(x, y, 2);
    return sum / ((double)(x1 - x0) * (y1 - y0));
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

TEST(LevelMaps, FollowTheToneCurveWithinTheNoise)
{
    // The second picture is the first through a bent curve, with noise of
    // +-300 (nine tenths of it within 270).
    std::mt19937 random(3);
    std::uniform_real_distribution<float> uniform(-300.0f, 300.0f);
    auto curve = [](float a) { return 65535.0f * std::sqrt(a / 65535.0f); };
    std::vector<float> from, to;
    for (int i = 0; i < 40000; ++i)
    {
        const float a = (float)(i % 200) * 200.0f;
        from.push_back(a);
        to.push_back(curve(a) + uniform(random));
    }
    const RV_LevelMap map = RV_MakeLevelMap(from.data(), to.data(), from.size());
    ASSERT_TRUE(map.usable);
    for (const float a : {20000.0f, 39000.0f})
    {
        SCOPED_TRACE(a);
        EXPECT_NEAR(map.At(a), curve(a), 150.0f);
        EXPECT_NEAR(map.spread[(size_t)RV_LevelOf(a)], 270.0f, 60.0f);
        EXPECT_FALSE(map.Disagrees(a, 0.0f, curve(a) + 500.0f, 3.0f, 0.0f));
        EXPECT_TRUE(map.Disagrees(a, 0.0f, curve(a) + 3000.0f, 3.0f, 0.0f));
    }
    // A source that noise may have moved by 8000 is read at each of the
    // levels it may truly have.
    EXPECT_FALSE(map.Disagrees(20000.0f, 8000.0f, curve(20000.0f) + 3000.0f, 3.0f, 0.0f));
    // Beyond the first picture's values the last levels' pixels are taken.
    EXPECT_NEAR(map.At(60000.0f), curve(39800.0f), 400.0f);
    EXPECT_FALSE(RV_MakeLevelMap(from.data(), to.data(), 10).usable);
}

// The distances the regions grow by and fade over are Euclidean: against
// every pixel's nearest seed counted out, and a grown dot is a disc, not a
// box (the corners of its square stay out).
TEST(RegionMasks, DistancesAreEuclideanAndGrowthIsRound)
{
    const int w = 37, h = 23;
    std::vector<uint8_t> seeds((size_t)w * h, 0);
    for (const auto& [x, y] : {std::pair<int, int>{3, 4}, {30, 2}, {18, 18}, {19, 18}, {36, 22}})
        seeds[(size_t)y * w + x] = 1;
    const std::vector<float> d = RV_SquaredDistances(seeds, w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            float nearest = 1e30f;
            for (int v = 0; v < h; ++v)
                for (int u = 0; u < w; ++u)
                    if (seeds[(size_t)v * w + u])
                        nearest = std::min(nearest, (float)((x - u) * (x - u) + (y - v) * (y - v)));
            ASSERT_EQ(d[(size_t)y * w + x], nearest) << x << ", " << y;
        }
    EXPECT_GE(RV_SquaredDistances(std::vector<uint8_t>((size_t)w * h, 0), w, h)[0], 1e19f) << "no seed: far";

    std::vector<uint8_t> dot((size_t)w * h, 0);
    dot[(size_t)11 * w + 18] = 1;
    RV_DilateRound(dot, w, h, 6);
    EXPECT_EQ(dot[(size_t)11 * w + 24], 1);
    EXPECT_EQ(dot[(size_t)5 * w + 18], 1);
    EXPECT_EQ(dot[(size_t)5 * w + 24], 0) << "a corner of the square";
    EXPECT_EQ(dot[(size_t)7 * w + 22], 1) << "within the disc on the diagonal";
}

// The moving regions of a still series, shot through a tone curve with
// noise (the darkest frame the noisiest), leave every ghost map as it was;
// a dark object in one frame is marked in that frame alone, where it is, and
// every map keeps the values painted elsewhere. A screen that goes dark in
// the darkest frame and clips in the brightest (a surface whose brightness
// alone changes, its levels its own) is left to the merge as well, and so is
// a red lamp whose red the brightest frame clips (its luminance there is no
// level of the other frames' tone curves: it is read from the frames that
// record all its channels, against levels they record). A person who stands
// before an even wall in one frame only, in the reference or in another, is
// taken whole from one frame: where the person stood, the frames left in the
// merge all show the person or all show the wall.
TEST(DeGhostRegions, MarkOnlyWhatMoved)
{
    const int w = 128, h = 96;
    const Image scene = hdrtest::makeTexture(w, h, 41);
    auto shoot = [](const Image& s) {
        return std::vector<Image>{cameraFrame(s, 0.25f, 3.0f, 1), cameraFrame(s, 1.0f, 1.5f, 2),
                                  cameraFrame(s, 4.0f, 1.5f, 3)};
    };
    // The screen: a square of the scene's brightest levels (above all
    // levels about it; a lit wall at the left shows them too), dark and flat
    // in the darkest frame.
    Image lit = scene;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
            {
                const bool bright = (x >= 60 && x < 84 && y >= 30 && y < 54) || x < 32;
                const double s = lit.at(x, y, c) / 65535.0;
                lit.at(x, y, c) = (uint16_t)std::lround(65535.0 * (bright ? 0.55 + 0.15 * s : 0.1 + 0.35 * s));
            }
    std::vector<Image> screen = shoot(lit);
    for (int y = 30; y < 54; ++y)
        for (int x = 60; x < 84; ++x)
            for (int c = 0; c < 3; ++c)
                screen[0].at(x, y, c) = 20 * 257;
    // The lamp: red 0.95 of the scene's range and green and blue from 0.2 to
    // 0.45 across it, so the brightest frame clips its red alone, at
    // luminances its tone curve gives grey surfaces of darker levels in the
    // reference (each level of the lamp a few of the level's pixels).
    Image lamp = scene;
    for (int y = 30; y < 54; ++y)
        for (int x = 64; x < 88; ++x)
            for (int c = 0; c < 3; ++c)
                lamp.at(x, y, c) = (uint16_t)std::lround(65535.0 * (c == 0 ? 0.95 : 0.2 + 0.25 * (x - 64) / 23.0));
    // The wall: an even grey at the left; the person 16 x 40 px on it, in
    // light clothes with stripes 4 px wide and a texture of another place.
    Image wall = scene;
    for (int y = 8; y < 88; ++y)
        for (int x = 8; x < 48; ++x)
            for (int c = 0; c < 3; ++c)
                wall.at(x, y, c) = (uint16_t)std::lround(65535.0 * 0.3);
    Image person = wall;
    for (int y = 30; y < 70; ++y)
        for (int x = 20; x < 36; ++x)
            for (int c = 0; c < 3; ++c)
                person.at(x, y, c) =
                    (uint16_t)std::lround(65535.0 * ((y / 4) % 2 ? 0.55 : 0.75) + 0.2 * scene.at(x + 60, y, c));
    const std::vector<Image> walls = shoot(wall), people = shoot(person);
    struct Case
    {
        const char* name;
        std::vector<Image> shot;
        int x0, y0, x1, y1;  // what moved, or nothing (x1 = 0)
        int showing;         // the frame that shows it alone, or -1 (the dark object, below)
    };
    std::vector<Image> object = shoot(scene);
    object[2] = withDarkSquare(object[2], 60, 30, 20);
    const Case cases[] = {
        {"a still series", shoot(scene), 0, 0, 0, 0, -1},
        {"an object in the bright frame", object, 60, 30, 80, 50, -1},
        {"a screen going dark", screen, 0, 0, 0, 0, -1},
        {"a red lamp the bright frame clips in red", shoot(lamp), 0, 0, 0, 0, -1},
        {"a person before an even wall in the dark frame", {people[0], walls[1], walls[2]}, 20, 30, 36, 70, 0},
        {"a person before an even wall in the reference", {walls[0], people[1], walls[2]}, 20, 30, 36, 70, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const bool moved = c.x1 > 0;
        std::vector<std::vector<int16_t>> maps(3, std::vector<int16_t>((size_t)w * h, 0)), full = maps;
        for (auto& m : full)
            m[(size_t)5 * w + 5] = 1234;  // painted by hand
        const uint16_t* images[3] = {c.shot[0].data(), c.shot[1].data(), c.shot[2].data()};
        int16_t* preview[3] = {maps[0].data(), maps[1].data(), maps[2].data()};
        int16_t* fullSize[3] = {full[0].data(), full[1].data(), full[2].data()};
        const int taken = RV_DeGhostRegions(images, 3, 1, w, h, w, h, preview, fullSize, 0.5f);
        auto marks = [&](int k) {
            return std::count(full[(size_t)k].begin(), full[(size_t)k].end(), RV_GHOST_REGION_MARK);
        };
        auto marked = [&](int k, int x, int y) { return full[(size_t)k][(size_t)y * w + x] == RV_GHOST_REGION_MARK; };
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(full[(size_t)k][(size_t)5 * w + 5], 1234) << k;
        if (!moved)
        {
            EXPECT_EQ(taken, 0);
            for (int k = 0; k < 3; ++k)
            {
                EXPECT_EQ(marks(k), 0) << k;
                EXPECT_EQ(std::count(maps[(size_t)k].begin(), maps[(size_t)k].end(), 0), (long)maps[(size_t)k].size());
            }
            continue;
        }
        EXPECT_EQ(taken, 1);
        // Marked only about what moved (grown by a few pixels).
        for (int k = 0; k < 3; ++k)
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                {
                    if (marked(k, x, y))
                    {
                        ASSERT_TRUE(x >= c.x0 - 6 && x < c.x1 + 6 && y >= c.y0 - 6 && y < c.y1 + 6)
                            << k << ": " << x << ", " << y;
                    }
                }
        const int cx = (c.x0 + c.x1) / 2, cy = (c.y0 + c.y1) / 2;
        if (c.showing < 0)
        {
            EXPECT_EQ(marks(0), 0);
            EXPECT_EQ(marks(1), 0) << "the reference records the place and keeps it";
            EXPECT_TRUE(marked(2, cx, cy));
            EXPECT_EQ(maps[2][(size_t)cy * w + cx], RV_GHOST_REGION_MARK);
            EXPECT_GE(marks(2), (c.x1 - c.x0) * (c.y1 - c.y0));
            continue;
        }
        // Over the person (2 px inside the outline, where the 3 x 3 levels
        // of the regions do not mix it with the wall), the frames the marks
        // leave all show the person, or all show the wall.
        for (int y = c.y0 + 2; y < c.y1 - 2; ++y)
            for (int x = c.x0 + 2; x < c.x1 - 2; ++x)
            {
                int left = 0, wallLeft = 0;
                for (int k = 0; k < 3; ++k)
                    if (!marked(k, x, y))
                    {
                        ++left;
                        wallLeft += k != c.showing ? 1 : 0;
                    }
                ASSERT_GE(left, 1) << x << ", " << y;
                ASSERT_TRUE(wallLeft == 0 || wallLeft == left) << "person and wall mixed at " << x << ", " << y;
            }
    }
}

// The luminance balance after a merge whose ghost maps hold a moving region's
// marks: the marked pixels take the tone the merge has around them (the
// exposure left there alone is darker than the merge), every other pixel
// stays as the fusion made it; painted weights pull toward the reference
// only where they are painted, and marks are not pulled at all.
TEST(DeGhostBalance, MarkedPixelsTakeTheMergesToneAndNothingElseChanges)
{
    RV_Pre_calcPixelMWtable(0.5f);
    const int w = 96, h = 64;
    const Image scene = hdrtest::makeTexture(w, h, 7);
    hdrtest::MergeSeries s(w, h);
    s.add(cameraFrame(scene, 0.5f, 0.0f, 1), 32768);
    s.add(cameraFrame(scene, 2.0f, 0.0f, 2), 32768);
    s.data.reference = s.images[0].data();
    ASSERT_EQ(RV_UI_calcHDRfusion(&s.data, 0, h), RV_OK);
    const Image plain = s.output;

    // An object in the bright frame, marked there: the fusion leaves the dark
    // frame alone in the square.
    s.images[1] = withDarkSquare(s.images[1], 40, 20, 16);
    for (int y = 20; y < 36; ++y)
        for (int x = 40; x < 56; ++x)
            s.ghosts[1][(size_t)y * w + x] = RV_GHOST_REGION_MARK;
    s.bind();
    ASSERT_EQ(RV_UI_calcHDRfusion(&s.data, 0, h), RV_OK);
    const Image fused = s.output;
    ASSERT_LT(meanLuma(fused, 42, 22, 54, 34), 0.9 * meanLuma(plain, 42, 22, 54, 34))
        << "the dark frame alone is darker than the merge";
    ASSERT_EQ(RV_CalcDeGhostLuminanceBalance(&s.data, w, h), RV_OK);
    EXPECT_NEAR(meanLuma(s.output, 42, 22, 54, 34), meanLuma(plain, 42, 22, 54, 34),
                0.02 * meanLuma(plain, 42, 22, 54, 34));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (x < 40 || x >= 56 || y < 20 || y >= 36)
            {
                ASSERT_EQ(s.output.at(x, y, 1), fused.at(x, y, 1)) << x << ", " << y;
            }

    // Painted weights: their strength stays where they are painted, and a
    // mark has none.
    std::vector<int16_t> painted((size_t)w * h, 0), marked((size_t)w * h, 0);
    for (int y = 10; y < 30; ++y)
        for (int x = 10; x < 30; ++x)
        {
            painted[(size_t)y * w + x] = -20000;
            marked[(size_t)y * w + x + 50] = RV_GHOST_REGION_MARK;
        }
    const int16_t* maps[2] = {painted.data(), marked.data()};
    std::vector<int16_t> strength((size_t)w * h, 0);
    ASSERT_EQ(RV_BlurredGhostStrength(maps, 2, w, h, strength.data()), RV_OK);
    EXPECT_GT(strength[(size_t)20 * w + 20], 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (painted[(size_t)y * w + x] == 0)
            {
                ASSERT_EQ(strength[(size_t)y * w + x], 0) << x << ", " << y;
            }
    RV_Pre_calcPixelMWtable(0.0f);
}

// Across an edge inside a region (a dark coat before a light wall), each
// side takes its own level's tone: the gain of a marked pixel is taken over
// the pixels about it of its level, so neither side draws a light or a dark
// line along the edge (the tone of the mean across an edge is not the mean
// of the two sides' tones). Away from the edge each side is even, so along
// a row every side keeps within a code of its own middle.
TEST(DeGhostBalance, AnEdgeInARegionDrawsNoLineAlongIt)
{
    RV_Pre_calcPixelMWtable(0.5f);
    const int w = 96, h = 64;
    Image scene = hdrtest::makeImage(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
            {
                const bool region = y >= 16 && y < 48;
                const double v = region ? (x < 48 ? 0.15 : 0.6) : (double)x / (w - 1);
                scene.at(x, y, c) = (uint16_t)std::lround(65535.0 * v);
            }
    MergeSeries s(w, h);
    s.add(cameraFrame(scene, 0.5f, 0.0f, 1), 32768);
    s.add(cameraFrame(scene, 2.0f, 0.0f, 2), 32768);
    s.data.reference = s.images[0].data();
    ASSERT_EQ(RV_UI_calcHDRfusion(&s.data, 0, h), RV_OK);
    const Image plain = s.output;
    std::vector<size_t> marks;
    std::vector<uint16_t> unmarked;
    for (int y = 16; y < 48; ++y)
        for (int x = 16; x < 80; ++x)
        {
            const size_t i = (size_t)y * w + x;
            s.ghosts[1][i] = RV_GHOST_REGION_MARK;
            marks.push_back(i);
            unmarked.insert(unmarked.end(), plain.pixels.begin() + (ptrdiff_t)(3 * i),
                            plain.pixels.begin() + (ptrdiff_t)(3 * i + 3));
        }
    s.bind();
    ASSERT_EQ(RV_UI_calcHDRfusion(&s.data, 0, h), RV_OK);
    ASSERT_EQ(RV_CalcDeGhostLuminanceBalance(&s.data, w, h, unmarked.data(), marks.size()), RV_OK);
    double line = 0.0;
    for (int y = 24; y < 40; ++y)
    {
        auto luma = [&](int x) { return meanLuma(s.output, x, y, x + 1, y + 1) / 257.0; };
        for (int x = 40; x < 56; ++x)
            line = std::max(line, std::fabs(luma(x) - luma(x < 48 ? 32 : 64)));
    }
    std::printf("along the edge, the largest departure of a side from its middle: %.2f codes\n", line);
    EXPECT_LE(line, 1.0);
    RV_Pre_calcPixelMWtable(0.0f);
}

// The tone of a region taken from some exposures, against the merge without
// the marks, over a smooth ramp (so that any step is the balance's own). An
// exposure counts as far as its level can be read: where the dark frame,
// whose tone map reads its levels in the region a fifth too dark, sinks
// into its toe across the region, the region's tone draws no edge. Where
// none of the exposures the marks leave can be read (the darkest in its toe,
// the brightest clipped), the region takes the tone those exposures' tone
// maps read from their levels all the same (the tone maps of a clipped or a
// black level read the brighter rows about it), and shows nothing of the
// exposure the marks leave out (an object it holds in the region), which
// the merge without the marks there would bring back as a trace; its tone
// stays near the merge of the frames without the object.
TEST(DeGhostBalance, TheToneFollowsReadableLevelsAndNeverTheExposuresLeftOut)
{
    RV_Pre_calcPixelMWtable(0.5f);
    const int w = 96, h = 48;
    struct Case
    {
        const char* name;
        float exposures[3];
        float top;    // the ramp's brightest scene value
        int marked;   // the exposure the marks leave out
        float lifted; // the darkest exposure's gain over the region
        bool bright;  // the rows above and below the region a brighter ramp
    };
    for (const Case& c : {Case{"the dark frame leaves its toe", {0.1f, 1.0f, 4.0f}, 0.4f, 2, 0.8f, false},
                          Case{"nothing left to read", {0.02f, 1.0f, 50.0f}, 0.2f, 1, 1.0f, true}})
    {
        SCOPED_TRACE(c.name);
        Image scene = hdrtest::makeImage(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int ch = 0; ch < 3; ++ch)
                    scene.at(x, y, ch) = (uint16_t)std::lround(
                        65535.0 * (c.bright && (y < 8 || y >= 40) ? 0.3 + 0.7 * x / (w - 1) : c.top * x / (w - 1)));
        MergeSeries s(w, h);
        for (int k = 0; k < 3; ++k)
        {
            Image frame = cameraFrame(scene, c.exposures[k], 0.0f, 1);
            if (k == 0)
                for (int y = 8; y < 40; ++y)
                    for (int x = 0; x < w; ++x)
                        for (int ch = 0; ch < 3; ++ch)
                            frame.at(x, y, ch) = (uint16_t)std::min(65535.0f, frame.at(x, y, ch) * c.lifted);
            s.add(frame, 32768);
        }
        s.data.reference = s.images[1].data();
        ASSERT_EQ(RV_UI_calcHDRfusion(&s.data, 0, h), RV_OK);
        const Image plain = s.output;
        // Where nothing is left to read, the exposure the marks leave out
        // holds an object (a square at half its values) that the others do
        // not show.
        Image withoutMarks = plain;
        if (c.bright)
        {
            for (int y = 16; y < 32; ++y)
                for (int x = 40; x < 56; ++x)
                    for (int ch = 0; ch < 3; ++ch)
                        s.images[(size_t)c.marked].at(x, y, ch) = 0;
            s.bind();
            ASSERT_EQ(RV_UI_calcHDRfusion(&s.data, 0, h), RV_OK);
            withoutMarks = s.output;
            ASSERT_GT(meanLuma(withoutMarks, 42, 18, 54, 30), meanLuma(plain, 42, 18, 54, 30) + 4.0 * 257.0)
                << "the merge without the marks shows the object";
        }
        std::vector<size_t> marks;
        std::vector<uint16_t> unmarked;
        for (int y = 8; y < 40; ++y)
            for (int x = 8; x < 88; ++x)
            {
                const size_t i = (size_t)y * w + x;
                s.ghosts[(size_t)c.marked][i] = RV_GHOST_REGION_MARK;
                marks.push_back(i);
            }
        std::sort(marks.begin(), marks.end());
        for (const size_t i : marks)
            unmarked.insert(unmarked.end(), withoutMarks.pixels.begin() + (ptrdiff_t)(3 * i),
                            withoutMarks.pixels.begin() + (ptrdiff_t)(3 * i + 3));
        s.bind();
        ASSERT_EQ(RV_UI_calcHDRfusion(&s.data, 0, h), RV_OK);
        ASSERT_EQ(RV_CalcDeGhostLuminanceBalance(&s.data, w, h, unmarked.data(), marks.size()), RV_OK);
        // Along the region's middle row, inside its fade (and across the
        // object): the largest step between neighbours beyond the plain
        // merge's, and the largest departure from the plain merge of the
        // frames without the object, in 8-bit codes.
        const int y = 24;
        double step = 0.0, departure = 0.0;
        auto luma = [&](const Image& img, int x) { return meanLuma(img, x, y, x + 1, y + 1) / 257.0; };
        for (int x = 20; x < 76; ++x)
        {
            step = std::max(step, std::fabs((luma(s.output, x + 1) - luma(s.output, x)) -
                                            (luma(plain, x + 1) - luma(plain, x))));
            departure = std::max(departure, std::fabs(luma(s.output, x) - luma(plain, x)));
        }
        std::printf("%s: largest step beyond the plain merge's %.2f, largest departure %.2f codes\n", c.name, step,
                    departure);
        EXPECT_LE(step, 3.0) << "an edge in the region, or the object's";
        EXPECT_LE(departure, 5.0);
    }
    RV_Pre_calcPixelMWtable(0.0f);
}

// While a RV_RegionMarksLeftOut lives, a merge is the merge without the
// marks: the mark's ghost term is 0, and the table is as it was afterwards.
TEST(DeGhostBalance, MarksCanBeLeftOutOfAMerge)
{
    RV_Pre_calcPixelMWtable(0.5f);
    const int16_t term = RV_mwtemp_table[32768 + RV_GHOST_REGION_MARK];
    const int16_t painted = RV_mwtemp_table[32768 - 32767];
    ASSERT_LT(term, -30000);
    {
        const RV_RegionMarksLeftOut withoutRegions;
        EXPECT_EQ(RV_mwtemp_table[32768 + RV_GHOST_REGION_MARK], 0);
        EXPECT_EQ(RV_mwtemp_table[32768 - 32767], painted) << "a painted weight keeps its term";
    }
    EXPECT_EQ(RV_mwtemp_table[32768 + RV_GHOST_REGION_MARK], term);
    RV_Pre_calcPixelMWtable(0.0f);
}
