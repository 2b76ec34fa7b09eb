// Weight-map brushes: dab shapes, clipping, falloffs, smoothing and the
// brush-cursor picture.
#include "engine/RV_engine.h"
#include "tests/support/harness.h"

#include <set>
#include <utility>

namespace
{
using Pixels = std::set<std::pair<int, int>>;  // (dx, dy) offsets from the centre

struct Map
{
    int w, h;
    std::vector<int16_t> v;
    Map(int width, int height, int16_t fill) : w(width), h(height), v((size_t)width * height, fill) {}
    int16_t& at(int x, int y) { return v[(size_t)y * w + x]; }
    // Offsets from (cx, cy) of the pixels that no longer hold `fill`.
    Pixels changed(int cx, int cy, int16_t fill) const
    {
        Pixels out;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (v[(size_t)y * w + x] != fill)
                    out.insert({x - cx, y - cy});
        return out;
    }
};

class BrushTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        RV_UI_SetBrushTypeMode(0);
        RV_UI_SetPainterPanoramaMode(0);
    }
};
}  // namespace

TEST_F(BrushTest, EachShapeCoversItsPixels)
{
    // Radius 4 at the centre of a 21 x 21 map; the flat dab clears the shape.
    struct Case
    {
        int type;
        size_t count;
        std::vector<std::pair<int, int>> inside, outside;
    };
    const Case cases[] = {
        {0, 49, {{4, 0}, {0, -4}, {3, 2}, {2, 3}}, {{3, 3}, {4, 1}}},          // circle
        {1, 81, {{4, 4}, {-4, -4}}, {{5, 0}}},                                  // soft square
        {2, 81, {{4, -4}}, {{0, 5}}},                                           // hard square
        {3, 25, {{3, 0}, {1, 2}}, {{4, 0}, {2, 2}}},                            // diamond: |dx| + |dy| < r
        {4, 45, {{4, 2}, {-4, -2}}, {{0, 3}}},                                  // horizontal block
        {5, 45, {{2, 4}, {-2, -4}}, {{3, 0}}},                                  // vertical block
        {6, 16, {{0, -2}, {3, 1}, {-3, 1}}, {{1, -2}, {0, 2}}},                 // triangle, point up
        {7, 24, {{4, -2}, {1, 1}, {0, 1}}, {{2, 1}, {0, 2}}},                   // triangle, point down
        {8, 9, {{4, 0}, {-4, 0}}, {{0, 1}}},                                    // horizontal stick
        {9, 9, {{0, 4}, {0, -4}}, {{1, 0}}},                                    // vertical stick
    };
    for (const Case& c : cases)
    {
        RV_UI_SetBrushTypeMode(c.type);
        Map m(21, 21, 100);
        RV_UI_BrushFlat(21, 21, m.v.data(), 10.7f, 10.2f, 4.9f);  // centre and radius truncated
        const Pixels p = m.changed(10, 10, 100);
        EXPECT_EQ(p.size(), c.count) << "type " << c.type;
        for (auto in : c.inside)
            EXPECT_TRUE(p.count(in)) << "type " << c.type << " (" << in.first << "," << in.second << ")";
        for (auto out : c.outside)
            EXPECT_FALSE(p.count(out)) << "type " << c.type << " (" << out.first << "," << out.second << ")";

        // The paint and smooth dabs reach no pixel outside the shape.
        Map painted(21, 21, 100);
        RV_UI_BrushPaint(21, 21, painted.v.data(), 10.7f, 10.2f, 4.9f, 0.5f);
        for (auto q : painted.changed(10, 10, 100))
            EXPECT_TRUE(p.count(q)) << "paint type " << c.type;
    }
}

TEST_F(BrushTest, CirclePaintFallsOffToTheRim)
{
    Map m(41, 41, 0);
    RV_UI_BrushPaint(41, 41, m.v.data(), 20, 20, 10, 1.0f);
    EXPECT_EQ(m.at(20, 20), 32767);
    for (auto d : {std::pair{10, 0}, {-10, 0}, {0, 10}, {0, -10}})
        EXPECT_EQ(m.at(20 + d.first, 20 + d.second), 0);
    EXPECT_EQ(m.at(25, 20), (int)(75.0f * 0.01f * 32767.0f));
    for (int y = 0; y < 41; ++y)
        for (int x = 0; x < 41; ++x)
        {
            ASSERT_EQ(m.at(x, y), m.at(40 - x, y)) << x << "," << y;
            ASSERT_EQ(m.at(x, y), m.at(x, 40 - y)) << x << "," << y;
        }

    // A circle cut by the border gets the same values where it is inside.
    Map cut(25, 41, 0);
    RV_UI_BrushPaint(25, 41, cut.v.data(), 20, 20, 10, 1.0f);
    for (int y = 0; y < 41; ++y)
        for (int x = 0; x < 25; ++x)
            ASSERT_EQ(cut.at(x, y), m.at(x, y));
}

TEST_F(BrushTest, StrengthIsLimitedAndSumsSaturate)
{
    for (int type = 0; type < 10; ++type)
    {
        RV_UI_SetBrushTypeMode(type);
        Map one(15, 15, 0), two(15, 15, 0);
        RV_UI_BrushPaint(15, 15, one.v.data(), 7, 7, 6, 1.0f);
        RV_UI_BrushPaint(15, 15, two.v.data(), 7, 7, 6, 2.0f);
        EXPECT_EQ(one.v, two.v) << type;
        Map low(15, 15, -32000);
        RV_UI_BrushPaint(15, 15, low.v.data(), 7, 7, 6, -1.0f);
        RV_UI_BrushPaint(15, 15, low.v.data(), 7, 7, 6, -1.0f);
        for (int16_t v : low.v)
            ASSERT_GE(v, -32767) << type;
        EXPECT_EQ(*std::min_element(low.v.begin(), low.v.end()), -32767) << type;
        Map high(15, 15, 32000);
        RV_UI_BrushPaint(15, 15, high.v.data(), 7, 7, 6, 1.0f);
        EXPECT_EQ(*std::max_element(high.v.begin(), high.v.end()), 32767) << type;
    }
}

TEST_F(BrushTest, DabsAreClippedAtTheBorders)
{
    // Centred just outside at (-3, 5), radius 5: only columns 0..2 of the shape.
    for (int type : {0, 1, 4})
    {
        RV_UI_SetBrushTypeMode(type);
        Map square(12, 12, 0);
        RV_UI_BrushPaint(12, 12, square.v.data(), -3, 5, 5, 1.0f);
        for (auto d : square.changed(-3, 5, 0))
            EXPECT_LE(d.first, 5) << type;
        Map flat(12, 12, 7);
        RV_UI_BrushFlat(12, 12, flat.v.data(), -3, 5, 5);
        const Pixels p = flat.changed(-3, 5, 7);
        EXPECT_FALSE(p.empty()) << type;
        for (auto d : p)
            EXPECT_TRUE(d.first + -3 >= 0 && d.first + -3 <= 2) << type;
    }
    // Wholly outside, or far away: nothing.
    Map m(12, 12, 7);
    RV_UI_BrushPaint(12, 12, m.v.data(), -6, 5, 5, 1.0f);
    RV_UI_BrushPaint(12, 12, m.v.data(), 1e30f, 5, 5, 1.0f);
    RV_UI_BrushFlat(12, 12, m.v.data(), 5, 5, -3);
    RV_UI_BrushPaint(12, 12, nullptr, 5, 5, 5, 1.0f);
    EXPECT_TRUE(m.changed(0, 0, 7).empty());
}

TEST_F(BrushTest, RadiusZero)
{
    for (int type = 0; type < 10; ++type)
    {
        RV_UI_SetBrushTypeMode(type);
        Map paint(5, 5, 0);
        RV_UI_BrushPaint(5, 5, paint.v.data(), 2, 2, 0, 1.0f);
        const Pixels p = paint.changed(2, 2, 0);
        if (type == 0)
        {
            EXPECT_TRUE(p.empty());  // the circle adds (r^2 - d^2) = 0
        }
        else if (type == 3 || type == 6 || type == 7)
        {
            EXPECT_TRUE(p.empty()) << type;  // the diamond needs |dx| + |dy| < 0, the triangles rows -0..-1
        }
        else
        {
            EXPECT_EQ(p, (Pixels{{0, 0}})) << type;
        }
        for (int16_t v : paint.v)
            ASSERT_GE(v, 0) << type;

        Map flat(5, 5, 9);
        RV_UI_BrushFlat(5, 5, flat.v.data(), 2, 2, 0);
        const Pixels centre = (type == 3 || type == 6 || type == 7) ? Pixels() : Pixels({{0, 0}});
        EXPECT_EQ(flat.changed(2, 2, 9), centre) << type;

        Map smooth(5, 5, 9);
        smooth.at(2, 2) = 1000;
        RV_UI_BrushSmooth(5, 5, smooth.v.data(), 2, 2, 0);
        for (int16_t v : smooth.v)
            ASSERT_TRUE(v >= 9 && v <= 1000) << type;
    }
}

TEST_F(BrushTest, SmoothingBlendsTowardTheBlur)
{
    Map zero(80, 60, 0);
    RV_UI_BrushSmooth(80, 60, zero.v.data(), 40, 30, 8);
    EXPECT_TRUE(zero.changed(0, 0, 0).empty());

    // A bright stripe at the right edge: seen from the left edge only when
    // painting wraps (panorama).
    for (unsigned panorama : {0u, 1u})
    {
        RV_UI_SetPainterPanoramaMode(panorama);
        Map m(100, 60, 0);
        for (int y = 0; y < 60; ++y)
            for (int x = 80; x < 100; ++x)
                m.at(x, y) = 10000;
        RV_UI_BrushSmooth(100, 60, m.v.data(), 2, 30, 5);
        EXPECT_EQ(m.at(2, 30) > 0, panorama == 1u);
        EXPECT_EQ(m.at(20, 30), 0);
    }

    // Inside the map the result lies between the old and the blurred value.
    Map spike(80, 60, 0);
    spike.at(40, 30) = 20000;
    RV_UI_BrushSmooth(80, 60, spike.v.data(), 40, 30, 6);
    EXPECT_GT(spike.at(40, 30), 0);
    EXPECT_LT(spike.at(40, 30), 20000);
}

TEST_F(BrushTest, UnknownTypeDoesNothing)
{
    RV_UI_SetBrushTypeMode(12);
    Map m(9, 9, 5);
    RV_UI_BrushFlat(9, 9, m.v.data(), 4, 4, 3);
    RV_UI_BrushPaint(9, 9, m.v.data(), 4, 4, 3, 1.0f);
    RV_UI_BrushSmooth(9, 9, m.v.data(), 4, 4, 3);
    EXPECT_TRUE(m.changed(0, 0, 5).empty());
    RV_UI_BrushGenerateToBuffer(129, 129, 255, 0, 0, 8.0f);
    ASSERT_NE(RV_Brush_buffer, nullptr);
    for (int i = 0; i < 129 * 129; ++i)
        ASSERT_EQ(RV_Brush_buffer[i] >> 24, 0u);
}

TEST_F(BrushTest, CursorPicture)
{
    RV_UI_SetBrushTypeMode(2);  // hard square: level 16 everywhere
    RV_UI_BrushGenerateToBuffer(129, 129, 10, 20, 30, 4.0f);
    ASSERT_NE(RV_Brush_buffer, nullptr);
    EXPECT_EQ(RV_Brush_buffer[0], (64u << 24) | (10u << 16) | (20u << 8) | 30u);

    // Asked again with the same parameters it is not drawn again.
    RV_Brush_buffer[0] = 0x12345678;
    RV_UI_BrushGenerateToBuffer(129, 129, 10, 20, 30, 4.0f);
    EXPECT_EQ(RV_Brush_buffer[0], 0x12345678u);
    RV_UI_BrushGenerateToBuffer(129, 129, 10, 20, 30, 100.0f);  // alpha saturates
    EXPECT_EQ(RV_Brush_buffer[0] >> 24, 255u);

    RV_UI_SetBrushTypeMode(0);  // circle: transparent outside the disc, at least 1 inside
    RV_UI_BrushGenerateToBuffer(129, 129, 10, 20, 30, 1.0f);
    EXPECT_EQ(RV_Brush_buffer[0], 0u);
    EXPECT_EQ(RV_Brush_buffer[64 * 129 + 64] >> 24, 31u);  // 255 >> 3 at the centre
    EXPECT_EQ(RV_Brush_buffer[64 * 129 + 1] >> 24, 1u);    // (255 - 247) >> 3 near the rim

    RV_UI_SetBrushTypeMode(1);  // soft square: 32 at the centre
    RV_UI_BrushGenerateToBuffer(129, 129, 10, 20, 30, 1.0f);
    EXPECT_EQ(RV_Brush_buffer[64 * 129 + 64] >> 24, 32u);
    EXPECT_EQ(RV_Brush_buffer[64 * 129 + 128] >> 24, 0u);

    RV_UI_BrushGenerateToBuffer(1, 1, 10, 20, 30, 1.0f);  // too small to have a falloff
    ASSERT_NE(RV_Brush_buffer, nullptr);
    RV_BrushFreeCursor();
    EXPECT_EQ(RV_Brush_buffer, nullptr);
}
