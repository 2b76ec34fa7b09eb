// Padding at the frames' borders: flat bands along a border that do not fit
// the other frames are made from those frames at the frame's own exposure;
// flat areas that fit (a clipped corner), coloured areas inside the picture,
// a band that every frame carries alike and flat areas deeper than the
// search stay as they are; where every frame carries padding, each frame
// continues its picture to the border; the search's cost follows the
// border's length.
#include "engine/fusion/RV_borderpadding.h"

#include "engine/core/RV_errors.h"
#include "tests/support/harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

using hdrtest::Image;

namespace borderpaddingtest
{
constexpr int kW = 96, kH = 64;
const double kScales[3] = {0.25, 0.5, 1.0};

// The scene's value of channel c at (x, y) of a picture `width` wide:
// texture everywhere, and a bright top right corner that the brightest frame
// clips; tinted, or grey.
double scene(int x, int y, int c, bool grey, int width)
{
    const uint32_t hash = ((uint32_t)x * 73856093u) ^ ((uint32_t)y * 19349663u) ^ ((uint32_t)c * 83492791u);
    double v = 60000.0 + 30000.0 * std::sin(x * 0.31) * std::cos(y * 0.23) + (double)(hash % 9000);
    if (x > width - 20 && y < 16)
        v = 250000.0;
    return grey ? v : v * (1.0 - 0.2 * c);
}

// Frame k as an 8-bit camera gives it (values lifted by 257).
Image frameOf(int k, bool grey = false, int width = kW, int height = kH)
{
    Image img = hdrtest::makeImage(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c)
                img.at(x, y, c) =
                    (uint16_t)(std::min(255.0, std::round(scene(x, y, c, grey, width) * kScales[k] / 257.0)) * 257);
    return img;
}

void paint(Image& img, int x0, int x1, int y0, int y1, uint16_t r, uint16_t g, uint16_t b)
{
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
        {
            img.at(x, y, 0) = r;
            img.at(x, y, 1) = g;
            img.at(x, y, 2) = b;
        }
}

int fill(std::vector<Image>& frames, int* filled = nullptr, RV_BorderPaddingCost* cost = nullptr)
{
    std::vector<uint16_t*> images;
    for (Image& f : frames)
        images.push_back(f.pixels.data());
    return RV_UI_fillBorderPadding(images.data(), (int)images.size(), frames[0].width, frames[0].height, filled, cost);
}

TEST(BorderPadding, BandsAreMadeFromTheOtherFramesAndThePictureStays)
{
    std::vector<Image> frames = {frameOf(0), frameOf(1), frameOf(2)};
    const std::vector<Image> clean = frames;
    // The darkest frame: a blue band of 6 rows at the top whose last row
    // blends with the picture, as a resampled edge does, and a blue square
    // inside the picture; the brightest frame: a blue band of 3 columns at
    // the left. The brightest frame's clipped corner is flat and touches
    // the border too.
    paint(frames[0], 0, kW, 0, 5, 0, 0, 65535);
    for (int x = 0; x < kW; ++x)
        for (int c = 0; c < 3; ++c)
            frames[0].at(x, 5, c) = (uint16_t)((frames[0].at(x, 5, c) + (c == 2 ? 65535 : 0)) / 2);
    paint(frames[0], 40, 50, 30, 40, 0, 0, 65535);
    paint(frames[2], 0, 3, 0, kH, 0, 0, 65535);
    const std::vector<Image> padded = frames;

    int filled = -1;
    ASSERT_EQ(fill(frames, &filled), RV_OK);
    EXPECT_EQ(filled, 2);

    auto band = [](int k, int x, int y) { return k == 0 ? y < 6 : (k == 2 && x < 3); };
    auto ring = [](int k, int x, int y) { return k == 0 ? y < 8 : (k == 2 && x < 5); };
    for (int k = 0; k < 3; ++k)
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                for (int c = 0; c < 3; ++c)
                {
                    const int got = frames[k].at(x, y, c);
                    if (band(k, x, y))
                    {
                        // Mapped from a neighbouring frame: within the
                        // 8-bit steps of the two frames and the texture
                        // the table averages.
                        EXPECT_NEAR(got, clean[k].at(x, y, c), 5000) << "frame " << k << " at " << x << ", " << y << " channel " << c << " frame 1 there " << clean[1].at(x, y, c);
                    }
                    else if (!ring(k, x, y))
                    {
                        ASSERT_EQ(got, padded[k].at(x, y, c)) << "frame " << k << " at " << x << ", " << y;
                    }
                }
    // The blue square inside the picture and the clipped corner are left.
    EXPECT_EQ(frames[0].at(45, 35, 2), 65535);
    EXPECT_EQ(frames[0].at(45, 35, 0), 0);
    EXPECT_EQ(frames[2].at(kW - 5, 3, 1), 65535);
}

// A band along any one side of one frame of a grey scene is found: the
// frames are looked at further only when some border pixel has the band's
// strong colour, and here only the band's pixels have it.
TEST(BorderPadding, ABandAlongEachSideAlone)
{
    struct Side
    {
        const char* name;
        int x0, x1, y0, y1;
    };
    // Away from the corners, so that no other side's border pixels see it.
    const Side sides[] = {{"top", 10, kW - 10, 0, 3},
                          {"bottom", 10, kW - 10, kH - 3, kH},
                          {"left", 0, 3, 10, kH - 10},
                          {"right", kW - 3, kW, 10, kH - 10}};
    for (const Side& side : sides)
    {
        std::vector<Image> frames = {frameOf(0, true), frameOf(1, true), frameOf(2, true)};
        const Image clean = frames[1];
        paint(frames[1], side.x0, side.x1, side.y0, side.y1, 0, 0, 65535);
        int filled = -1;
        ASSERT_EQ(fill(frames, &filled), RV_OK) << side.name;
        EXPECT_EQ(filled, 1) << side.name;
        const int x = (side.x0 + side.x1) / 2, y = (side.y0 + side.y1) / 2;
        EXPECT_NEAR(frames[1].at(x, y, 0), clean.at(x, y, 0), 5000) << side.name;
        EXPECT_NEAR(frames[1].at(x, y, 2), clean.at(x, y, 2), 5000) << side.name;
    }
}

TEST(BorderPadding, SeriesWithoutPaddingAndBadInput)
{
    std::vector<Image> frames = {frameOf(0), frameOf(1), frameOf(2)};
    const std::vector<Image> clean = frames;
    int filled = -1;
    ASSERT_EQ(fill(frames, &filled), RV_OK);
    EXPECT_EQ(filled, 0);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(frames[k].pixels, clean[k].pixels) << "frame " << k;

    // One frame: nothing to compare with.
    std::vector<Image> one = {frameOf(0)};
    paint(one[0], 0, kW, 0, 5, 0, 0, 65535);
    const Image before = one[0];
    ASSERT_EQ(fill(one, &filled), RV_OK);
    EXPECT_EQ(one[0].pixels, before.pixels);

    uint16_t* missing[2] = {frames[0].pixels.data(), nullptr};
    EXPECT_EQ(RV_UI_fillBorderPadding(missing, 2, kW, kH, nullptr), RV_ERR_NOBUFFER);
    EXPECT_EQ(RV_UI_fillBorderPadding(nullptr, 2, kW, kH, nullptr), RV_ERR_NOBUFFER);
}
// Bands that the frames share. A band that every frame carries alike, with
// no frame's padding elsewhere to show it is padding, cannot be told from
// the picture: it stays. Where only some frames carry the deeper rows, the
// frame that records them shows the bands to be padding: there they are
// made from that frame; a band lying wholly on the others' bands of its
// colour is padding too (a series pads with one colour); and the rows every
// frame carries continue each frame's picture to the border, so that no
// frame keeps the band's colour. A column at the right that every frame
// carries beside bands that are found (as the short exposures of "memorial"
// carry one) continues the picture the same way.
TEST(BorderPadding, BandsTheFramesShare)
{
    struct Case
    {
        int rows[3];     // the band's rows at the top of each frame
        int columns[3];  // the band's columns at the right of each frame
        int filled;
    };
    const Case cases[] = {{{6, 6, 6}, {0, 0, 0}, 0},
                          {{3, 6, 6}, {0, 0, 0}, 3},
                          {{6, 3, 6}, {0, 0, 0}, 3},
                          {{6, 0, 7}, {2, 2, 5}, 3}};
    for (const Case& c : cases)
    {
        std::string name = "top bands of";
        for (int k = 0; k < 3; ++k)
            name += " " + std::to_string(c.rows[k]);
        name += ", right bands of";
        for (int k = 0; k < 3; ++k)
            name += " " + std::to_string(c.columns[k]);
        std::vector<Image> frames = {frameOf(0), frameOf(1), frameOf(2)};
        const std::vector<Image> clean = frames;
        for (int k = 0; k < 3; ++k)
        {
            paint(frames[k], 0, kW, 0, c.rows[k], 0, 0, 65535);
            paint(frames[k], kW - c.columns[k], kW, 0, kH, 0, 0, 65535);
        }
        const std::vector<Image> padded = frames;
        const int sharedRows = *std::min_element(c.rows, c.rows + 3);
        const int sharedColumns = *std::min_element(c.columns, c.columns + 3);
        const bool stays = c.filled == 0;
        // No frame records the shared lines and the ring of kEdgeRing = 2
        // lines grown round every band there.
        const int unrecordedRows = sharedRows > 0 ? sharedRows + 2 : 0;
        const int unrecordedColumns = sharedColumns > 0 ? sharedColumns + 2 : 0;

        int filled = -1;
        ASSERT_EQ(fill(frames, &filled), RV_OK) << name;
        EXPECT_EQ(filled, c.filled) << name;
        int made = 0;  // band pixels checked against the scene
        for (int k = 0; k < 3; ++k)
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x)
                {
                    const bool band = y < c.rows[k] || x >= kW - c.columns[k];
                    const bool recorded = y >= unrecordedRows && x < kW - unrecordedColumns;
                    // The bright corner, which the two brighter frames clip.
                    const bool clipped = x > kW - 20 && y < 16;
                    const uint16_t* got = &frames[k].at(x, y, 0);
                    if (stays || (!band && y >= c.rows[k] + 2 && x < kW - c.columns[k] - 2))
                    {
                        for (int ch = 0; ch < 3; ++ch)
                            ASSERT_EQ(got[ch], padded[k].at(x, y, ch)) << name << ": frame " << k << " at " << x
                                                                       << ", " << y;
                    }
                    else if (band && recorded && !clipped)
                    {
                        // Made from a frame that records the place, at this
                        // frame's exposure.
                        for (int ch = 0; ch < 3; ++ch)
                            ASSERT_NEAR(got[ch], clean[k].at(x, y, ch), 5000)
                                << name << ": frame " << k << " at " << x << ", " << y;
                        ++made;
                    }
                    else if (band)
                    {
                        // No band's colour is left: the frame's picture goes on.
                        ASSERT_FALSE(got[0] == 0 && got[1] == 0 && got[2] == 65535)
                            << name << ": frame " << k << " at " << x << ", " << y;
                    }
                }
        if (stays)
            continue;
        EXPECT_GT(made, 0) << name << ": no band pixel is recorded by another frame";
        // Where no frame records the place, each frame continues its own
        // picture, mirrored at the first line it records: the border line
        // takes the line as far inside that one as it lies outside.
        for (int k = 0; k < 3; ++k)
        {
            if (sharedRows > 0)
            {
                for (const int x : {10, kW / 2})
                    for (int ch = 0; ch < 3; ++ch)
                        EXPECT_EQ(frames[k].at(x, 0, ch), frames[k].at(x, 2 * unrecordedRows - 1, ch))
                            << name << ": frame " << k << " column " << x;
            }
            if (sharedColumns > 0)
            {
                for (const int y : {30, kH - 5})
                    for (int ch = 0; ch < 3; ++ch)
                        EXPECT_EQ(frames[k].at(kW - 1, y, ch), frames[k].at(kW - 2 * unrecordedColumns, y, ch))
                            << name << ": frame " << k << " row " << y;
            }
        }
    }
}

// Frames scanned from film: every frame lies on the film's fog (12, 16 and 15
// of 255) with a grain of +-2 levels, and the fog rises by two levels from
// the left to the right, as a scan's uneven fog does; only rows 48 to 80
// hold a textured scene, which the frames record at their exposures, and
// `bottom` levels of scene (times the exposure) lie over the bottom rows
// from row 81 on. 96 x 128 pixels: the search covers the whole frame.
constexpr int kFilmW = 96, kFilmH = 128;
Image filmFrameOf(int k, double bottom = 0.0)
{
    Image img = hdrtest::makeImage(kFilmW, kFilmH);
    const int fog[3] = {12, 16, 15};
    for (int y = 0; y < kFilmH; ++y)
        for (int x = 0; x < kFilmW; ++x)
            for (int c = 0; c < 3; ++c)
            {
                const uint32_t hash = ((uint32_t)x * 73856093u) ^ ((uint32_t)y * 19349663u) ^
                                      ((uint32_t)c * 83492791u) ^ ((uint32_t)k * 2654435761u);
                double v = fog[c] + 2.0 * x / (kFilmW - 1) + (double)(hash % 5) - 2.0;
                if (y >= 48 && y <= 80)
                    v += kScales[k] * (120.0 + 100.0 * std::sin(x * 0.31) * std::cos(y * 0.23));
                else if (y > 80)
                    v += kScales[k] * bottom;
                img.at(x, y, c) = (uint16_t)(std::min(255.0, std::round(v)) * 257);
            }
    return img;
}

// Mean and spread of channel 1 over the rows [y0, y1) and columns [x0, x1).
struct Stats
{
    double mean = 0.0, spread = 0.0;
};
Stats statsOf(const Image& img, int x0, int x1, int y0, int y1)
{
    double sum = 0.0, squares = 0.0, n = 0.0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
        {
            const double v = img.at(x, y, 1) / 257.0;
            sum += v;
            squares += v * v;
            n += 1.0;
        }
    const double mean = sum / n;
    return {mean, std::sqrt(std::max(0.0, squares / n - mean * mean))};
}

// Where no frame records the place above the series' floor (here the fog),
// a table from another frame has nothing to map and gave the frame's median
// fog over the whole picture: flat, and up to a level off the frame's own,
// uneven fog beside the band. The darkest and the brightest frame carry a
// band of 6 rows along the top, where the middle one records only the fog:
// both continue their own picture there, with its level and its grain.
TEST(BorderPadding, WhereNoFrameRecordsMoreThanTheFloorTheFrameContinuesItsPicture)
{
    std::vector<Image> frames = {filmFrameOf(0), filmFrameOf(1), filmFrameOf(2)};
    for (const int k : {0, 2})
        paint(frames[k], 0, kFilmW, 0, 6, 0, 0, 65535);
    int filled = -1;
    ASSERT_EQ(fill(frames, &filled), RV_OK);
    EXPECT_EQ(filled, 2);
    for (const int k : {0, 2})
        for (int x0 = 0; x0 < kFilmW; x0 += 16)
        {
            // The band and its ring against the rows beside it.
            const Stats band = statsOf(frames[k], x0, x0 + 16, 0, 8), beside = statsOf(frames[k], x0, x0 + 16, 8, 16);
            EXPECT_NEAR(band.mean, beside.mean, 0.25) << "frame " << k << " columns from " << x0;
            EXPECT_GT(band.spread, 0.7 * beside.spread) << "frame " << k << " columns from " << x0;
        }
}

// The middle frame's film edge brightened the 10 rows beyond its band of 12
// rows along the bottom (a light leak). Over fog that every frame shows, the
// leak and the band continue the frame's fog; where the brightest frame
// records the place, they are made from the frames that record it; a light
// line of 2 levels, as a resampled edge leaves, stays the frame's.
TEST(BorderPadding, LinesAFilmEdgeSpoiledBesideABandArePaddingToo)
{
    struct Case
    {
        const char* name;
        double bottom;  // levels of scene over the bottom rows, times the exposure
        int leak;       // levels the film edge adds to the 10 rows beyond the band
        bool padding;
    };
    const Case cases[] = {{"a leak over the fog", 0.0, 6, true},
                          {"a leak where the brightest frame records the floor", 24.0, 6, true},
                          {"a light line of 2 levels", 0.0, 2, false}};
    for (const Case& c : cases)
    {
        std::vector<Image> frames = {filmFrameOf(0, c.bottom), filmFrameOf(1, c.bottom), filmFrameOf(2, c.bottom)};
        const Image clean = frames[1];
        for (int y = kFilmH - 22; y < kFilmH - 12; ++y)
            for (int x = 0; x < kFilmW; ++x)
                for (int ch = 0; ch < 3; ++ch)
                    frames[1].at(x, y, ch) = (uint16_t)std::min(65535, frames[1].at(x, y, ch) + c.leak * 257);
        paint(frames[1], 0, kFilmW, kFilmH - 12, kFilmH, 0, 0, 65535);
        const Image padded = frames[1];
        int filled = -1;
        ASSERT_EQ(fill(frames, &filled), RV_OK) << c.name;
        EXPECT_EQ(filled, 1) << c.name;
        // The leak's rows beyond the band's ring of 2, away from the outer
        // columns (the blend of a band's edge along every side it runs
        // along). Made from a table they keep the scene within the tables'
        // steps of a level.
        const int y0 = kFilmH - 22, y1 = kFilmH - 14;
        for (int x0 = 8; x0 + 16 <= kFilmW - 8; x0 += 16)
        {
            const Stats got = statsOf(frames[1], x0, x0 + 16, y0, y1), scene = statsOf(clean, x0, x0 + 16, y0, y1);
            if (c.padding)
                EXPECT_NEAR(got.mean, scene.mean, 1.5) << c.name << ": columns from " << x0;
            else
                EXPECT_NEAR(got.mean, statsOf(padded, x0, x0 + 16, y0, y1).mean, 1e-9)
                    << c.name << ": columns from " << x0;
        }
        if (c.padding)
        {
            for (int y = 0; y < kFilmH; ++y)
                for (int x = 0; x < kFilmW; ++x)
                    ASSERT_FALSE(frames[1].at(x, y, 0) == 0 && frames[1].at(x, y, 2) == 65535) << c.name;
        }
    }
}

// On frames larger than the search depth (an eighth of the shorter side, at
// least 64 pixels): a band within it is found and filled; a flat area of
// the same strong colour that goes on deeper is the picture's and stays.
TEST(BorderPadding, BandsWithinTheSearchDepthAreFilledDeeperFlatAreasStay)
{
    constexpr int kWide = 640, kHigh = 480;  // search depth 64
    std::vector<Image> frames = {frameOf(0, false, kWide, kHigh), frameOf(1, false, kWide, kHigh),
                                 frameOf(2, false, kWide, kHigh)};
    const std::vector<Image> clean = frames;
    paint(frames[1], 0, kWide, 0, 40, 0, 0, 65535);
    paint(frames[0], 0, 100, 100, kHigh, 0, 65535, 0);
    const std::vector<Image> padded = frames;

    int filled = -1;
    ASSERT_EQ(fill(frames, &filled), RV_OK);
    EXPECT_EQ(filled, 1);
    for (const int x : {0, 300, kWide - 30})
        for (const int y : {0, 20, 39})
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(frames[1].at(x, y, c), clean[1].at(x, y, c), 5000) << x << ", " << y;
    EXPECT_EQ(frames[0].pixels, padded[0].pixels);
    EXPECT_EQ(frames[2].pixels, padded[2].pixels);
}

// The search looks no deeper than the search depth: seven frames of which six
// are dark and flat (one has a strongly coloured border pixel, so that the
// frames are searched at all), or seven frames of one strong colour each.
// Nothing is filled, and the pixels searched and the bytes marked stay well
// below the frames' area (searching the flat areas whole took them all).
TEST(BorderPadding, TheSearchFollowsTheBorderNotTheArea)
{
    constexpr int kWide = 960, kHigh = 640, kFrames = 7;
    constexpr uint64_t kArea = (uint64_t)kWide * kHigh;
    struct Case
    {
        const char* name;
        bool oneColour;
    };
    for (const Case& c : {Case{"six dark frames", false}, Case{"one strong colour each", true}})
    {
        std::vector<Image> frames;
        for (int k = 0; k < kFrames; ++k)
        {
            Image img = hdrtest::makeImage(kWide, kHigh);
            for (int y = 0; y < kHigh; ++y)
                for (int x = 0; x < kWide; ++x)
                    for (int ch = 0; ch < 3; ++ch)
                    {
                        const uint32_t hash =
                            ((uint32_t)x * 73856093u) ^ ((uint32_t)y * 19349663u) ^ ((uint32_t)ch * 83492791u);
                        uint16_t v = (uint16_t)((hash % 4) * 257);  // dark and flat
                        if (c.oneColour)
                            v = (uint16_t)(ch == 0 ? 40 * 257 + k * 30 * 257 : v);
                        else if (k == kFrames - 1)
                            v = (uint16_t)(std::min(255.0, std::round(scene(x, y, ch, false, kWide) / 257.0)) * 257);
                        img.at(x, y, ch) = v;
                    }
            frames.push_back(img);
        }
        if (!c.oneColour)
            paint(frames[kFrames - 1], 500, 503, 0, 1, 65535, 0, 0);
        const std::vector<Image> before = frames;

        int filled = -1;
        RV_BorderPaddingCost cost;
        ASSERT_EQ(fill(frames, &filled, &cost), RV_OK) << c.name;
        EXPECT_EQ(filled, 0) << c.name;
        for (int k = 0; k < kFrames; ++k)
            EXPECT_EQ(frames[k].pixels, before[k].pixels) << c.name << ": frame " << k;
        EXPECT_GT(cost.searchedPixels, 0u) << c.name;
        EXPECT_LT(cost.searchedPixels, kFrames * kArea / 2) << c.name;
        EXPECT_LT(cost.markBytes, (kFrames + 1) * kArea / 2) << c.name;
    }
}
}  // namespace borderpaddingtest
