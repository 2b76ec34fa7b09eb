#include "tests/engine/render/viewpixels.h"
#include "engine/RV_engine.h"
#include "tests/support/harness.h"

#include <vector>

namespace
{
using hdrtest::Image;

constexpr uint32_t kFirst = 0xFF112233u, kSecond = 0xFFAABBCCu, kBackground = 0xFF123456u;

struct Compare
{
    Image first = hdrtest::makeConstant(40, 20, 0x1100, 0x2200, 0x3300);
    Image second = hdrtest::makeConstant(40, 20, 0xAA00, 0xBB00, 0xCC00);
    std::vector<uint32_t> view = std::vector<uint32_t>(60 * 20, 0);

    int run(float x1, float y1, float x2, float y2, int swap = 0, int lumMode = 0, int colour = 1)
    {
        return RV_UI_previewCompareViewLumMode(60, 20, view.data(), 40, 20, first.data(), x1, y1, x2, y2, 0.2f,
                                               0.8f, second.data(), 0, 0, swap, lumMode, colour);
    }
    uint32_t at(int x, int y) const { return view[(size_t)y * 60 + x]; }
};
}  // namespace

// A 40 x 20 picture in a 60 x 20 view is fitted into columns 10..49; the
// rest of the view is background. For each row the test gives the first
// column of the right side's picture; the rightmost picture column always
// shows it.
TEST(CompareView, DividerSides)
{
    BackgroundScope background(0x123456);
    const struct
    {
        const char* name;
        float x1, y1, x2, y2;
        int swap;
        std::vector<std::pair<int, int>> rowsAndDivider;  // row, first column of the right picture
    } cases[] = {
        {"vertical", 0.5f, 0.0f, 0.5f, 1.0f, 0, {{0, 29}, {10, 29}, {19, 29}}},
        {"vertical, within 0.01", 0.5f, 0.0f, 0.509f, 1.0f, 0, {{0, 29}, {19, 29}}},
        // Left side's picture above row trunc(19 * 0.5) = 9, right side's from it on.
        {"horizontal", 0.0f, 0.5f, 1.0f, 0.5f, 0, {{0, 49}, {8, 49}, {9, 10}, {19, 10}}},
        // From (10, 0) to (49, 18), extended beyond: row r at 10 + 39 r / 18.
        {"slanted", 0.0f, 0.0f, 1.0f, 1.0f, 0, {{0, 10}, {9, 29}, {18, 49}, {19, 49}}},
        {"slanted, points exchanged", 1.0f, 1.0f, 0.0f, 0.0f, 0, {{0, 10}, {9, 29}, {18, 49}}},
        {"slanted the other way", 1.0f, 0.0f, 0.0f, 1.0f, 0, {{0, 49}, {9, 29}, {18, 10}, {19, 10}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Compare compare;
        ASSERT_EQ(compare.run(c.x1, c.y1, c.x2, c.y2, c.swap), 1);
        for (const auto& [row, divider] : c.rowsAndDivider)
            for (int x = 0; x < 60; ++x)
            {
                const uint32_t expected = x < 10 || x >= 50 ? kBackground : x < divider ? kFirst : kSecond;
                ASSERT_EQ(compare.at(x, row), expected) << "column " << x << ", row " << row;
            }
        for (int y = 0; y < 20; ++y)
            ASSERT_EQ(compare.at(49, y), kSecond) << y;
    }

    // The swap flag gives the second picture the left side.
    Compare swapped;
    ASSERT_EQ(swapped.run(0.5f, 0.0f, 0.5f, 1.0f, 1), 1);
    EXPECT_EQ(swapped.at(20, 5), kSecond);
    EXPECT_EQ(swapped.at(40, 5), kFirst);
}

// The colour flag 0 shows the left side in grey (integer mean of the bytes);
// the gamma flag of a side shows that side through the display gamma table.
TEST(CompareView, GreyLeftSideAndGammaPerSide)
{
    const float savedGamma = RV_UI_GetHDRGammaValue();
    RV_UI_SetHDRGammaValue(2.2f);
    Compare compare;
    ASSERT_EQ(compare.run(0.5f, 0.0f, 0.5f, 1.0f, 0, 0, 0), 1);
    EXPECT_EQ(compare.at(20, 5), 0xFF222222u);  // (0x11 + 0x22 + 0x33) / 3
    EXPECT_EQ(compare.at(40, 5), kSecond);

    ASSERT_EQ(RV_UI_previewCompareViewLumMode(60, 20, compare.view.data(), 40, 20, compare.first.data(), 0.5f, 0.0f,
                                              0.5f, 1.0f, 0, 0, compare.second.data(), 1, 0, 1, 0, 1),
              1);
    const int32_t* gamma = RV_DisplayGammaTable();
    ASSERT_NE(gamma, nullptr);
    const uint32_t gammaFirst = 0xFF000000u | ((uint32_t)(gamma[0x1100] >> 8) << 16) |
                                ((uint32_t)(gamma[0x2200] >> 8) << 8) | (uint32_t)(gamma[0x3300] >> 8);
    ASSERT_NE(gammaFirst, kFirst);
    EXPECT_EQ(compare.at(20, 5), kSecond) << "swapped: the second picture without gamma on the left";
    EXPECT_EQ(compare.at(40, 5), gammaFirst) << "the first picture keeps its gamma flag on the right";
    RV_UI_SetHDRGammaValue(savedGamma);
}

// Pixel (0, 0) lies on the hatch pattern, pixel (1, 0) does not. A 4 x 4
// picture of one grey level L (R = G = B, so the luminance is L) is shown 1:1;
// the hatch inverts the bytes.
TEST(CompareView, LuminanceBandsHatchExactlyTheirLevels)
{
    const struct
    {
        int mode;
        float a, b;
        int level;
        bool hatched;
    } cases[] = {
        // Mode 1, a = 0.5: the levels 29789..35745 (b far away).
        {1, 0.5f, 5.0f, 29788, false}, {1, 0.5f, 5.0f, 29789, true}, {1, 0.5f, 5.0f, 35745, true},
        {1, 0.5f, 5.0f, 35746, false},
        // Mode 2: trunc(a * 65535) .. trunc(b * 65535) inclusive (13107 .. 52428).
        {2, 0.2f, 0.8f, 13106, false}, {2, 0.2f, 0.8f, 13107, true}, {2, 0.2f, 0.8f, 52428, true},
        {2, 0.2f, 0.8f, 52429, false},
        // Mode 3: up to trunc(a * 65535) and from trunc(b * 65535) on.
        {3, 0.2f, 0.8f, 13107, true}, {3, 0.2f, 0.8f, 13108, false}, {3, 0.2f, 0.8f, 52427, false},
        {3, 0.2f, 0.8f, 52428, true},
        {0, 0.0f, 1.0f, 30000, false},
    };
    for (const auto& c : cases)
    {
        const uint16_t level = (uint16_t)c.level;
        const Image picture = hdrtest::makeConstant(4, 4, level, level, level);
        std::vector<uint32_t> view(16, 0);
        ASSERT_EQ(RV_UI_previewCompareViewLumMode(4, 4, view.data(), 4, 4, picture.data(), 0.0f, 0.0f, 0.0f, 1.0f,
                                                  c.a, c.b, picture.data(), 0, 0, 0, c.mode, 1),
                  1);
        const uint32_t plain = 0xFF000000u | (uint32_t)(level >> 8) * 0x010101u;
        const uint32_t inverted = 0xFF000000u | (uint32_t)(255 - (level >> 8)) * 0x010101u;
        EXPECT_EQ(view[0], c.hatched ? inverted : plain) << "mode " << c.mode << ", level " << c.level;
        EXPECT_EQ(view[1], plain) << "off the pattern";
    }
}

TEST(CompareView, FitValues)
{
    const struct
    {
        int vw, vh, iw, ih;
        float l, t, r, b;
    } cases[] = {
        {200, 200, 400, 300, 0.0f, 0.125f, 1.0f, 0.875f},  // wide picture: bands above and below
        {60, 20, 40, 20, 10.f / 60, 0.0f, 50.f / 60, 1.0f},  // narrow picture: bands left and right
        {100, 100, 7, 7, 0.0f, 0.0f, 1.0f, 1.0f},
    };
    for (const auto& c : cases)
    {
        float l = -1, t = -1, r = -1, b = -1;
        EXPECT_EQ(RV_UI_previewCompareViewCalcValues(c.vw, c.vh, c.iw, c.ih, &l, &t, &r, &b), 1);
        EXPECT_FLOAT_EQ(l, c.l);
        EXPECT_FLOAT_EQ(t, c.t);
        EXPECT_FLOAT_EQ(r, c.r);
        EXPECT_FLOAT_EQ(b, c.b);
    }
    float top = -1;
    EXPECT_EQ(RV_UI_previewCompareViewCalcValues(200, 200, 400, 300, nullptr, &top, nullptr, nullptr), 1);
    EXPECT_FLOAT_EQ(top, 0.125f);
    EXPECT_EQ(RV_UI_previewCompareViewCalcValues(200, 200, 0, 300, &top, &top, &top, &top), 0);
}

// Missing buffers, views below 2 x 2 and a failed allocation draw nothing.
TEST(CompareView, FailuresLeaveTheViewUntouched)
{
    Compare c;
    std::vector<uint32_t> untouched(60 * 20, 5);
    auto call = [&](int w, int h, const uint16_t* first) {
        return RV_UI_previewCompareViewLumMode(w, h, untouched.data(), 40, 20, first, 0.5f, 0.0f, 0.5f, 1.0f, 0.5f,
                                               0.9f, c.second.data(), 1, 1, 0, 1, 0);
    };
    EXPECT_EQ(call(60, 20, nullptr), 0);
    EXPECT_EQ(call(1, 20, c.first.data()), -2);
    EXPECT_EQ(call(60, 1, c.first.data()), -2);
    {
        hdrtest::FailAllocations fail(0);
        EXPECT_EQ(call(60, 20, c.first.data()), -1);
    }
    EXPECT_EQ(untouched, std::vector<uint32_t>(60 * 20, 5));
    EXPECT_EQ(RV_UI_previewCompareViewBarLumMode(1, 10, untouched.data(), 1, 0, 0.5f, 0.5f), -2);
    EXPECT_EQ(RV_UI_previewCompareViewBarLumMode(10, 10, nullptr, 1, 0, 0.5f, 0.5f), 0);
    EXPECT_EQ(untouched, std::vector<uint32_t>(60 * 20, 5));
}

TEST(CompareView, SameForThreadCounts)
{
    hdrtest::expectSameForThreadCounts([] {
        const Image a = hdrtest::makeTexture(50, 70, 1), b = hdrtest::makeTexture(50, 70, 2);
        std::vector<uint32_t> out(33 * 41);
        RV_UI_previewCompareViewLumMode(33, 41, out.data(), 50, 70, a.data(), 0.2f, 0.1f, 0.7f, 0.9f, 0.3f, 0.6f,
                                        b.data(), 1, 0, 0, 1, 0);
        return hdrtest::asBytes(out);
    });
}

// Bar of 22 x 6: column c shows level c * 255 / 22; ticks at the even
// columns 2..20; row j of column c is hatched when j mod 6 is c mod 6 or
// 5 - (c + 1) mod 6.
TEST(CompareViewBar, RampTicksAndHatch)
{
    std::vector<uint32_t> bar(22 * 6, 0);
    auto at = [&](int c, int j) { return bar[(size_t)j * 22 + c]; };
    auto grey = [](uint32_t v) { return 0xFF000000u | v * 0x010101u; };

    // Mode 2, a = 0 and b = 1: every level above 0 is hatched.
    ASSERT_EQ(RV_UI_previewCompareViewBarLumMode(22, 6, bar.data(), 2, 0, 0.0f, 1.0f), 1);
    for (int j = 0; j < 6; ++j)
        EXPECT_EQ(at(0, j), grey(0)) << "level 0 is outside the band";
    // Column 1, level 11: hatched in rows 1 and 3, (11 * 176 + 244 * 80) >> 8 = 83.
    for (int j = 0; j < 6; ++j)
        EXPECT_EQ(at(1, j), j == 1 || j == 3 ? grey(83) : grey(11)) << j;
    // Column 2 is a tick: grey (303 - 23) >> 1 = 140, hatched from there.
    EXPECT_EQ(at(2, 0), grey(140));
    EXPECT_EQ(at(2, 2), grey((140 * 176 + 232 * 80) >> 8));
    EXPECT_EQ(at(21, 0), grey(21 * 255 / 22)) << "no tick on the last column";

    // The offset moves the pattern up.
    std::vector<uint32_t> shifted(22 * 6, 0);
    ASSERT_EQ(RV_UI_previewCompareViewBarLumMode(22, 6, shifted.data(), 2, 1, 0.0f, 1.0f), 1);
    for (int j = 0; j < 5; ++j)
        EXPECT_EQ(shifted[(size_t)j * 22 + 1], at(1, j + 1)) << j;

    // Mode 0: dimmed ramp v / 4 + 63 (on the bytes with two bits cleared), no hatch.
    ASSERT_EQ(RV_UI_previewCompareViewBarLumMode(22, 6, bar.data(), 0, 0, 0.0f, 1.0f), 1);
    EXPECT_EQ(at(1, 1), grey((11 & 0xFC) / 4 + 63));
    EXPECT_EQ(at(21, 3), grey((243 & 0xFC) / 4 + 63));

    // Width 11: ticks trunc(k * 11 / 11) = k for k = 1..9; column 10 is the
    // last column and stays a ramp column; level 255 never occurs.
    std::vector<uint32_t> narrow(11 * 2, 0);
    ASSERT_EQ(RV_UI_previewCompareViewBarLumMode(11, 2, narrow.data(), 2, 0, 2.0f, 3.0f), 1);
    EXPECT_EQ(narrow[0], grey(0));
    EXPECT_EQ(narrow[5], grey((303 - 5 * 255 / 11) >> 1));
    EXPECT_EQ(narrow[10], grey(10 * 255 / 11));
}

// 11 x 11 cells of 5 x 5 pixels in a 57 x 57 destination.
TEST(PixelGrid, CellsOutlinedCentreWhite)
{
    std::vector<uint32_t> source(11 * 11);
    for (size_t i = 0; i < source.size(); ++i)
        source[i] = 0x00010203u * (uint32_t)(i % 50);
    std::vector<uint32_t> out(57 * 57, 7);
    ASSERT_EQ(RV_UI_previewPixelGrid(57, 57, 11, 11, source.data(), out.data()), 0);
    auto at = [&](int x, int y) { return out[(size_t)y * 57 + x]; };
    const uint32_t white = 0xFFFFFFFFu, grey46 = 0xFF2E2E2Eu;
    for (int i = 25; i < 30; ++i)  // the centre cell (5, 5) spans 25..29
    {
        EXPECT_EQ(at(i, 25), white);
        EXPECT_EQ(at(i, 29), white);
        EXPECT_EQ(at(25, i), white);
        EXPECT_EQ(at(29, i), white);
    }
    EXPECT_EQ(at(27, 27), 0xFF000000u | source[5 * 11 + 5]) << "inside: the source pixel, opaque";
    EXPECT_EQ(at(20, 22), grey46) << "outline of cell (4, 4)";
    EXPECT_EQ(at(22, 22), 0xFF000000u | source[4 * 11 + 4]);
    EXPECT_EQ(at(0, 22), white) << "outline on the destination's edge";
    EXPECT_EQ(at(22, 0), white);
    EXPECT_EQ(at(54, 22), grey46) << "the last cell's right outline is not on the edge";
    EXPECT_EQ(at(55, 22), 7u) << "beyond the last whole cell";
    EXPECT_EQ(at(22, 56), 7u);

    EXPECT_EQ(RV_UI_previewPixelGrid(57, 57, 11, 11, nullptr, out.data()), -2);
    EXPECT_EQ(RV_UI_previewPixelGrid(57, 57, 0, 11, source.data(), out.data()), -2);
    EXPECT_EQ(RV_UI_previewPixelGrid(1, 57, 1, 1, source.data(), out.data()), -2);
}
