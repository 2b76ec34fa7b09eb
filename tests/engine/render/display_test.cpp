/*
 * Checks the conversions from 16-bit pictures and maps to the 32-bit ARGB pixels of the views:
 * clipping marks, display gamma, sampling of a source rectangle and grey levels with optional
 * alpha. Expected pixels are worked out by hand or rebuilt with the same float formulas, because
 * truncation makes the last bit matter. The mark mode and the gamma value are engine-wide settings
 * that outlive a call, so the fixture sets the start values before each test and resets them
 * afterwards. The later tests compare whole pictures, between thread counts and between intact and
 * scrambled shared tables.
 */
#include "engine/core/RV_runlock.h"
#include "engine/core/RV_settings.h"
#include "engine/core/RV_tables.h"
#include "engine/fusion/RV_fusion.h"
#include "engine/render/RV_compareview.h"
#include "engine/render/RV_display.h"
#include "engine/render/RV_weightviews.h"

#include "tests/support/harness.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace
{
// Shows a one-row picture 1:1 through RV_UI_previewColor.
std::vector<uint32_t> showRow(const std::vector<uint16_t>& rgb, int gammaFlag)
{
    // Three values make a pixel. The destination width, the stride and the source rectangle are
    // all n, so output i shows exactly source pixel i.
    const int n = static_cast<int>(rgb.size() / 3);
    std::vector<uint32_t> out(n, 0);
    RV_UI_previewColor(rgb.data(), out.data(), gammaFlag, n, 1, n, n, 1, 0, 0, n, 1);
    return out;
}

// The level table entry of the map conversion.
uint32_t levelOf(int i, float gamma)
{
    // The cast truncates, so a product just below a whole number drops by one. Tests therefore
    // compare with this function and not with i itself, even for gamma 1.
    return static_cast<uint32_t>(255.f * std::pow(static_cast<float>(i) / 255.f, gamma));
}

// Gives each test the start values of the settings and undoes its changes, so the tests can run in
// any order.
class DisplayConversion : public ::testing::Test
{
protected:
    void SetUp() override { RV_SetSettingsStartValues(); }
    void TearDown() override { RV_TestResetSettings(); }
};

TEST_F(DisplayConversion, ClippingMarks)
{
    RV_UI_SetLimitPixelMode(1);
    // The six pixels sit on the edges of the classes: 8192 is the first level that is not dark and
    // 8191 the last that is, 57344 is already marked yellow, while full white and full black have
    // marks of their own. The last pixel is ordinary and turns grey.
    const std::vector<uint16_t> pixels = {8192,  8192,  8192,  8191,  8191,  8191,  65535, 65535, 65535,
                                          57344, 57344, 57344, 0,     0,     0,     30000, 40000, 50000};
    for (int gammaFlag : {0, 1})  // the gamma flag has no effect while marks are drawn
    {
        const std::vector<uint32_t> out = showRow(pixels, gammaFlag);
        EXPECT_EQ(out[0], 0xFF202020u);  // grey 32
        EXPECT_EQ(out[1], 0xFFFF00FFu);  // dark: red 255, blue 255
        EXPECT_EQ(out[2], 0xFFFF0000u);  // pure red
        EXPECT_EQ(out[3], 0xFFFFFF00u);  // yellow
        EXPECT_EQ(out[4], 0xFF0000FFu);  // black: blue
        // Green counts twice: (R + 2G + B) / 4 and then the high byte, together a shift by 10.
        // Here 160000 >> 10 = 156.
        const uint32_t grey = (30000u + 80000u + 50000u) >> 10;
        EXPECT_EQ(out[5], 0xFF000000u | grey << 16 | grey << 8 | grey);
    }
}

TEST_F(DisplayConversion, GammaTableAndHighBytes)
{
    // Two pixels, (0, 1000, 20000) and (32768, 50000, 65535). The high bytes of the second are
    // 0x80, 0xC3 and 0xFF.
    const std::vector<uint16_t> pixels = {0, 1000, 20000, 32768, 50000, 65535};
    // Without the gamma flag: the high bytes.
    EXPECT_EQ(showRow(pixels, 0)[1], 0xFF80C3FFu);

    RV_UI_SetHDRGammaValue(2.2f);
    const std::vector<uint32_t> out = showRow(pixels, 1);
    const int32_t* table = RV_DisplayGammaTable();
    ASSERT_NE(table, nullptr);
    for (int i : {0, 1000, 32768, 65535})
        EXPECT_EQ(table[i], static_cast<int32_t>(65535.f * std::pow(i / 65535.f, 2.2f))) << i;
    EXPECT_EQ(table[65535], 65535);
    // The table keeps 16-bit precision and the view takes the high byte after the lookup. For
    // 32768 the entry is about 14263, and 14263 >> 8 = 55.
    const auto shown = [table](uint16_t v) { return static_cast<uint32_t>(table[v]) >> 8; };
    EXPECT_EQ(out[0], 0xFF000000u | shown(0) << 16 | shown(1000) << 8 | shown(20000));
    EXPECT_EQ(out[1], 0xFF000000u | shown(32768) << 16 | shown(50000) << 8 | 255u);
    EXPECT_EQ(shown(32768), 55u);  // 0.5 ^ 2.2 = 0.2176

    // A changed gamma value builds the table again.
    RV_UI_SetHDRGammaValue(1.0f);
    // The table is asked for again after the change instead of using the earlier pointer, which
    // belongs to gamma 2.2.
    EXPECT_EQ(RV_DisplayGammaTable()[32768], 32768);
    EXPECT_EQ(showRow(pixels, 1), showRow(pixels, 0));
}

TEST_F(DisplayConversion, FixedPointSamplingOfTheRectangle)
{
    // 8 x 4 picture, red = column * 256, green = row * 256; view the rectangle
    // (2, 1)-(8, 4) at half size: columns 2, 4, 6 and rows 1, 2.5 -> 2.
    hdrtest::Image src = hdrtest::makeImage(8, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
        {
            // With a factor of 256 the high bytes are the coordinates themselves, so an output
            // pixel reads as FF, source column, source row, 00.
            src.at(x, y, 0) = static_cast<uint16_t>(x * 256);
            src.at(x, y, 1) = static_cast<uint16_t>(y * 256);
        }
    std::vector<uint32_t> out(5 * 2, 0xDEADBEEF);
    // The rectangle is 6 x 3 and the output 3 x 2 with a stride of 5, so the steps are 2 columns
    // and 1.5 rows. Output row 1 starts at index 5 and samples row 1 + 1.5 = 2.5, cut to 2.
    RV_UI_previewColorSimple(src.data(), out.data(), 3, 2, 5, 8, 4, 2, 1, 8, 4);
    EXPECT_EQ(out[0], 0xFF020100u);
    EXPECT_EQ(out[1], 0xFF040100u);
    EXPECT_EQ(out[2], 0xFF060100u);
    EXPECT_EQ(out[3], 0xDEADBEEFu);  // beyond the width, inside the stride
    EXPECT_EQ(out[5], 0xFF020200u);

    // A null source and a destination width of 0 must draw nothing. The call is not checked
    // through a return value, so the unchanged buffer is the evidence.
    std::vector<uint32_t> untouched(4, 1);
    RV_UI_previewColor(nullptr, untouched.data(), 0, 2, 2, 2, 8, 4, 0, 0, 8, 4);
    RV_UI_previewColor(src.data(), untouched.data(), 0, 0, 2, 2, 8, 4, 0, 0, 8, 4);
    EXPECT_EQ(untouched, std::vector<uint32_t>(4, 1));
}

TEST_F(DisplayConversion, WholeBufferConversionForAnyThreadCount)
{
    // Both sides are odd, so the rows cannot be shared out evenly between an even number of
    // threads. The pixel check sits inside the callback and so runs for each thread count, in
    // addition to the comparison of the results.
    const hdrtest::Image src = hdrtest::makeTexture(53, 37, 3);
    hdrtest::expectSameForThreadCounts([&] {
        std::vector<uint32_t> out(53 * 37, 0);
        RV_UI_ConvertRGB48toARGB8888(53, 37, src.data(), out.data());
        for (size_t i = 0; i < out.size(); ++i)
        {
            const uint16_t* p = src.data() + i * 3;
            EXPECT_EQ(out[i], 0xFF000000u | (p[0] >> 8) << 16 | (p[1] >> 8) << 8 | (p[2] >> 8));
        }
        return hdrtest::asBytes(out);
    });
}

TEST_F(DisplayConversion, MapToGrey)
{
    // 40 x 10 map, value = column * 256 + 255.
    std::vector<uint16_t> map(40 * 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 40; ++x)
            map[y * 40 + x] = static_cast<uint16_t>(x * 256 + 255);

    // The rectangle starts at column 20: its first pixel lands in column 0.
    std::vector<uint32_t> out(16 * 4, 0x12345678);
    // The rectangle covers columns 20..35 and rows 3..6, the same 16 x 4 as the destination, so it
    // is shown 1:1. Only the high byte of a value counts: 20 * 256 + 255 gives level 20.
    RV_MT_ConvertRGB16toARGB8888(40, 10, 20, 3, 36, 7, 16, 4, map.data(), out.data(), 0, 1.f);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 16; ++x)
        {
            ASSERT_EQ(out[y * 16 + x], 0xFF000000u + levelOf(20 + x, 1.f) * 0x010101u) << x << "," << y;
        }

    // With the alpha flag black is fully transparent and alpha follows the grey.
    std::vector<uint32_t> alpha(4, 1);
    // The value 255 has the high byte 0, so it is as black and as transparent as 0.
    std::vector<uint16_t> levels = {0, 255, 0x8000, 0xFFFF};
    RV_MT_ConvertRGB16toARGB8888(4, 1, 0, 0, 4, 1, 4, 1, levels.data(), alpha.data(), 1, 1.f);
    EXPECT_EQ(alpha[0], 0x00000000u);
    EXPECT_EQ(alpha[1], 0x00000000u);
    EXPECT_EQ(alpha[2], levelOf(128, 1.f) * 0x01010101u);
    EXPECT_EQ(alpha[3], 0xFFFFFFFFu);

    // Gamma is clamped to 0.001..1e9: gamma 0 shows every non-zero level nearly white.
    RV_MT_ConvertRGB16toARGB8888(4, 1, 0, 0, 4, 1, 4, 1, levels.data(), alpha.data(), 0, 0.f);
    // The clamp matters for black: 0 to the power 0 is 1 and would give white, while 0 to the
    // power 0.001 stays 0. Level 128 gives 255 * (128 / 255) ^ 0.001 = 254.8, truncated to 254.
    EXPECT_EQ(alpha[0], 0xFF000000u);
    EXPECT_EQ(alpha[2] & 0xFF, 254u);

    // A rectangle taller or wider than the destination writes only what fits;
    // negative values start at 0.
    std::vector<uint32_t> small(3 * 2 + 1, 7);
    RV_MT_ConvertRGB16toARGB8888(40, 10, -5, -2, 40, 10, 3, 2, map.data(), small.data(), 0, 1.f);
    EXPECT_EQ(small[0], 0xFF000000u);
    // Index 5 is column 2 of row 1. Level 2 there shows that the picture is cut off at the
    // destination's size and not scaled down to it.
    EXPECT_EQ(small[5], 0xFF000000u + levelOf(2, 1.f) * 0x010101u);
    EXPECT_EQ(small[6], 7u);

    // Bad sizes write nothing.
    std::vector<uint32_t> none(4, 9);
    // First a destination width of 0, then a height of 0.
    RV_MT_ConvertRGB16toARGB8888(4, 1, 0, 0, 4, 1, 0, 1, levels.data(), none.data(), 0, 1.f);
    RV_MT_ConvertRGB16toARGB8888(4, 1, 0, 0, 4, 1, 4, 0, levels.data(), none.data(), 0, 1.f);
    EXPECT_EQ(none, std::vector<uint32_t>(4, 9));
}

// The views draw on the GUI thread without the run lock while a merge may
// fill the engine's scratch tables: with the run-lock check on, every view
// (gamma, weight maps, compare bands, map levels) draws without the lock,
// writes none of the shared tables and does not read them either (it draws
// the same picture over scrambled tables).
TEST_F(DisplayConversion, ViewsNeitherWriteNorReadTheSharedTables)
{
    RV_UI_SetHDRGammaValue(2.2f);
    RV_Pre_calcPixelMWtable(0.3f);  // as the last merge left it
    const hdrtest::Image picture = hdrtest::makeTexture(24, 16, 4);
    const hdrtest::Image other = hdrtest::makeTexture(24, 16, 9);
    std::vector<uint16_t> weights(24 * 16), map(24 * 16);
    std::vector<int16_t> manual(24 * 16);
    for (size_t i = 0; i < weights.size(); ++i)
    {
        weights[i] = picture.pixels[i * 3 + 1];
        map[i] = other.pixels[i * 3];
        // Moves 0..65535 to the signed range -32768..32767, so the manual map has weights of both
        // signs.
        manual[i] = (int16_t)((int)other.pixels[i * 3 + 2] - 32768);
    }
    // Each view allocates its own output on each call, so the same function can be drawn twice and
    // the two results compared.
    const std::vector<std::function<std::vector<uint32_t>()>> views{
        [&] {
            std::vector<uint32_t> out(20 * 12);
            RV_UI_previewColor(picture.data(), out.data(), 1, 20, 12, 20, 24, 16, 0, 0, 24, 16);
            return out;
        },
        [&] {
            std::vector<uint32_t> out(20 * 12);
            EXPECT_EQ(RV_UI_previewWeightmapFusion(20, 12, 20, 24, 16, picture.data(), 0, 0, 24, 16, 0.5f,
                                                   weights.data(), nullptr, nullptr, manual.data(), nullptr,
                                                   nullptr, out.data(), 1),
                      0);
            return out;
        },
        [&] {
            std::vector<uint32_t> out(20 * 12);
            EXPECT_EQ(RV_UI_previewWeightmap(weights.data(), manual.data(), out.data(), 20, 12, 20, 24, 16, 0, 0,
                                             24, 16),
                      0);
            return out;
        },
        [&] {
            std::vector<uint32_t> out(40 * 20);
            // Both gamma flags are set and mode 2 marks a luminance band, so the gamma table and
            // the band test take part in one picture.
            EXPECT_EQ(RV_UI_previewCompareViewLumMode(40, 20, out.data(), 24, 16, picture.data(), 0.4f, 0.0f, 0.6f,
                                                      1.0f, 0.3f, 0.6f, other.data(), 1, 1, 0, 2, 1),
                      1);
            return out;
        },
        [&] {
            std::vector<uint32_t> out(24 * 16);
            RV_MT_ConvertRGB16toARGB8888(24, 16, 0, 0, 24, 16, 24, 16, map.data(), out.data(), 1, 2.2f);
            return out;
        },
    };
    // The reference pictures have to be drawn before the tables are overwritten below.
    std::vector<std::vector<uint32_t>> drawn;
    for (const auto& view : views)
        drawn.push_back(view());

    // The tables are shared by the whole process; without these copies the scrambled contents
    // would remain for later tests.
    const std::vector<int32_t> savedInteger(RV_itemp_table, RV_itemp_table + RV_TABLE_SIZE);
    const std::vector<int32_t> savedInteger2(RV_itemp2_table, RV_itemp2_table + RV_TABLE_SIZE);
    const std::vector<int16_t> savedMerge(RV_mwtemp_table, RV_mwtemp_table + RV_TABLE_SIZE);
    // One pattern serves both checks: a view that reads a table draws something other than its
    // reference, and a view that writes one leaves entries that differ from the pattern.
    std::fill(RV_itemp_table, RV_itemp_table + RV_TABLE_SIZE, 0x5A5A5A5A);
    std::fill(RV_itemp2_table, RV_itemp2_table + RV_TABLE_SIZE, 0x5A5A5A5A);
    std::fill(RV_mwtemp_table, RV_mwtemp_table + RV_TABLE_SIZE, (int16_t)0x5A5A);
    RV_SetRunLockCheck(true);
    // If this thread held the run lock, drawing with the check on would prove nothing about views
    // without it.
    ASSERT_FALSE(RV_EngineRunHeld());
    for (size_t k = 0; k < views.size(); ++k)
        EXPECT_EQ(views[k](), drawn[k]) << "view " << k;
    RV_SetRunLockCheck(false);
    // The tables are examined before the saved contents go back, since the copies below would wipe
    // out the traces of a write.
    EXPECT_TRUE(std::all_of(RV_itemp_table, RV_itemp_table + RV_TABLE_SIZE,
                            [](int32_t v) { return v == 0x5A5A5A5A; }));
    EXPECT_TRUE(std::all_of(RV_itemp2_table, RV_itemp2_table + RV_TABLE_SIZE,
                            [](int32_t v) { return v == 0x5A5A5A5A; }));
    EXPECT_TRUE(std::all_of(RV_mwtemp_table, RV_mwtemp_table + RV_TABLE_SIZE,
                            [](int16_t v) { return v == 0x5A5A; }));
    std::copy(savedInteger.begin(), savedInteger.end(), RV_itemp_table);
    std::copy(savedInteger2.begin(), savedInteger2.end(), RV_itemp2_table);
    std::copy(savedMerge.begin(), savedMerge.end(), RV_mwtemp_table);
    // Replaces the 0.3 set at the start of the test, which the fixture's reset is not relied on to
    // undo.
    RV_Pre_calcPixelMWtable(0.0f);
}

TEST_F(DisplayConversion, MapConversionIsTheSameForAnyThreadCount)
{
    // The map is the red channel of a texture, so neighbouring pixels differ and a row drawn at
    // the wrong place would show.
    const hdrtest::Image tex = hdrtest::makeTexture(64, 48, 8);
    std::vector<uint16_t> map(64 * 48);
    for (size_t i = 0; i < map.size(); ++i)
        map[i] = tex.pixels[i * 3];
    hdrtest::expectSameForThreadCounts([&] {
        std::vector<uint32_t> out(50 * 40, 0);
        // The rectangle (7, 5)-(57, 45) is 50 x 40 like the output, so it is shown 1:1. Alpha and
        // a gamma other than 1 are on, so the level table is part of what has to agree.
        RV_MT_ConvertRGB16toARGB8888(64, 48, 7, 5, 57, 45, 50, 40, map.data(), out.data(), 1, 2.2f);
        return hdrtest::asBytes(out);
    });
}
}  // namespace
