/*
 * Checks the small pictures that illustrate option values: a colour temperature strip, a colour
 * field with its reverse search, and several curve shapes. Each is painted into a prefilled ARGB
 * buffer and probed at a few pixels whose values follow from the formula. Return values are
 * checked too, as some calls report the chosen temperature or colour through them.
 */
#include "engine/RV_engine.h"
#include "tests/support/harness.h"

#include <vector>

namespace
{
struct Argb
{
    int width, height, pitch;
    std::vector<uint32_t> words;
    // The buffer holds pitch words per row, and the fill value marks words that were not painted.
    // With pitch above width, at(width, y) reads the padding and shows whether a row ran over.
    Argb(int w, int h, int p) : width(w), height(h), pitch(p), words((size_t)p * h, 0x12345678u) {}
    uint32_t at(int x, int y) const { return words[(size_t)y * pitch + x]; }
    uint32_t* data() { return words.data(); }
};

int red(uint32_t w) { return (w >> 16) & 0xFF; }
int green(uint32_t w) { return (w >> 8) & 0xFF; }
int blue(uint32_t w) { return w & 0xFF; }
}  // namespace

TEST(ColourTemperature, KnownTemperatures)
{
    struct Case
    {
        float kelvin, r, g, b;
    };
    // The pair 799 and 800 brackets the lower limit for red, which jumps from 0 to 1 there while
    // green barely changes.
    for (const Case& c : {Case{1000, 1.0f, 0.06996f, 0.0f}, Case{2000, 1.0f, 0.2878f, 0.0115f},
                          Case{6500, 1.0f, 0.9977f, 1.0f}, Case{10000, 0.641f, 0.739f, 1.0f},
                          Case{799, 0.0f, 0.031f, 0.0f}, Case{800, 1.0f, 0.0311f, 0.0f}})
    {
        float r = -1, g = -1, b = -1;
        RV_UI_GetRGBFromTemperatur(&r, &g, &b, c.kelvin);
        EXPECT_NEAR(r, c.r, 1e-3f) << c.kelvin;
        EXPECT_NEAR(g, c.g, 1e-3f) << c.kelvin;
        EXPECT_NEAR(b, c.b, 1e-3f) << c.kelvin;
    }
    float g = -1;
    RV_UI_GetRGBFromTemperatur(nullptr, &g, nullptr, 6500);
    // This is the 0.9977 of the 6500 case above as a formula, held to a tighter tolerance. The
    // null outputs are skipped.
    EXPECT_NEAR(g, (254.71f / 255) * (254.71f / 255), 1e-4f);
}

TEST(ColourTemperature, StripWithMarker)
{
    Argb strip(100, 3, 104);
    // Column x stands for 1000 + x / 100 * 15500, so column 50 is 8750. A marker at 1.0 would fall
    // on column 100 and is drawn on 99 instead, yet the returned temperature is the full 16500.
    EXPECT_FLOAT_EQ(RV_UI_paintColorTemperatur(strip.data(), 100, 3, 104, 1000, 16500, 1.0f), 16500.0f);
    float r, g, b;
    RV_UI_GetRGBFromTemperatur(&r, &g, &b, 1000 + 0.99f * 15500);
    EXPECT_EQ(red(strip.at(99, 2)), (int)(255 * (1 - r))) << "the marker column is inverted";
    RV_UI_GetRGBFromTemperatur(&r, &g, &b, 1000 + 0.98f * 15500);
    EXPECT_EQ(green(strip.at(98, 0)), (int)(255 * ((g + 0.7f) * 0.5f))) << "its flank is lightened";
    RV_UI_GetRGBFromTemperatur(&r, &g, &b, 1000 + 0.5f * 15500);
    EXPECT_EQ(strip.at(50, 1), 0xFF000000u | (int)(255 * r) << 16 | (int)(255 * g) << 8 | (int)(255 * b));
    EXPECT_EQ(strip.at(100, 0), 0x12345678u);
    EXPECT_FLOAT_EQ(RV_UI_paintColorTemperatur(nullptr, 100, 3, 104, 1000, 16500, 0.5f), -2.0f);
    // The temperature is still worked out when there are no rows to paint: 1000 + 0.5 * 1000 =
    // 1500.
    EXPECT_FLOAT_EQ(RV_UI_paintColorTemperatur(strip.data(), 100, 0, 104, 1000, 2000, 0.5f), 1500.0f);
}

TEST(StyleColour, FieldMarkerAndSearch)
{
    Argb field(350, 150, 350);
    // The return value is the field's own colour at the position, without alpha. It is not read
    // back from the finished picture, where the marker covers that pixel with 0xE5E5E5.
    const unsigned corner = RV_UI_paintStyleColorSelect(field.data(), 350, 150, 350, 0, 0.0f, 0.0f);
    EXPECT_EQ(corner, 0x633535u) << "(99, 53, 53) under a marker at (0, 0)";
    EXPECT_EQ(field.at(0, 0), 0xFFE5E5E5u) << "only the marker's bottom-right quarter is drawn";
    EXPECT_EQ(field.at(3, 3), 0xFF191919u);
    EXPECT_NEAR(green(field.at(200, 149)), 0.4 * 255, 2.0) << "towards the bottom every column greys";
    EXPECT_EQ(RV_UI_paintStyleColorSelect(nullptr, 350, 150, 350, 0, 0.5f, 0.5f), 0x5F5F5Fu);
    EXPECT_EQ(RV_UI_paintStyleColorSelect(field.data(), 350, 150, 350, 0, 1.5f, 0.5f), 0x5F5F5Fu);
    Argb bright(350, 150, 350);
    RV_UI_paintStyleColorSelect(bright.data(), 350, 150, 350, 1, 0.5f, 0.5f);
    EXPECT_NEAR(blue(bright.at(10, 149)), 0.4 * 1.9 * 255, 3.0);

    // The search finds a position of the wanted colour on its own grid.
    Argb grid(400, 100, 400);
    // A round trip: take the colour at (0.3, 0.2), search for it, then paint at the position
    // found. Colours are compared, not positions, because different positions can share nearly the
    // same colour, above all near the grey bottom. The search must use the same size and mode as
    // the painting.
    const unsigned wanted = RV_UI_paintStyleColorSelect(grid.data(), 400, 100, 400, 0, 0.3f, 0.2f);
    float x = -1, y = -1;
    RV_UI_getStyleColorSelectPos(400, 100, wanted, 0, &x, &y);
    Argb again(400, 100, 400);
    const unsigned found = RV_UI_paintStyleColorSelect(again.data(), 400, 100, 400, 0, x, y);
    EXPECT_NEAR(red(found), red(wanted), 3);
    EXPECT_NEAR(green(found), green(wanted), 3);
    EXPECT_NEAR(blue(found), blue(wanted), 3);
    RV_UI_getStyleColorSelectPos(400, 0, wanted, 0, &x, &y);
    EXPECT_EQ(x, 0.5f);
    EXPECT_EQ(y, 0.5f);
    x = 7;
    RV_UI_getStyleColorSelectPos(400, 100, wanted, 0, &x, nullptr);
    EXPECT_EQ(x, 7.0f);
}

TEST(OptionCurves, LatitudeAndKernelShapes)
{
    Argb lat(100, 100, 100);
    EXPECT_EQ(RV_UI_argb_paintOptimizeLatitudeExponent(lat.data(), 100, 100, 100, 1.0f), 0);
    // At exponent 1 the boundary is the straight diagonal, so in column 50 the ramp starts at row
    // 50. The grey depends on the column alone: column 90 gives trunc(0.9 * 255) = 229 = 0xE5.
    EXPECT_EQ(lat.at(50, 49), 0xFF2E2E2Eu) << "above the diagonal: background";
    EXPECT_EQ(lat.at(50, 50), 0xFF7F7F7Fu) << "under it: the ramp grey trunc(0.5 * 255)";
    EXPECT_EQ(lat.at(90, 99), 0xFFE5E5E5u);
    EXPECT_EQ(RV_UI_argb_paintOptimizeLatitudeExponent(nullptr, 100, 100, 100, 1.0f), -2);

    // Exponent 2: a diamond touching the centre of each edge.
    Argb kernel(101, 101, 101);
    EXPECT_EQ(RV_UI_argb_paintSuperquadricKernel(kernel.data(), 101, 101, 101, 2.0f), 0);
    EXPECT_EQ(kernel.at(5, 50), 0xFFFFFFFFu);
    // Distances are taken from the centre (50, 50): here 30 + 30 = 60 is outside, while (30, 40)
    // gives 20 + 10 = 30.
    EXPECT_EQ(kernel.at(20, 20), 0xFF2E2E2Eu) << "outside the diamond";
    EXPECT_EQ(kernel.at(30, 40), 0xFFFFFFFFu) << "inside: |dx| + |dy| < 50";
    EXPECT_EQ(kernel.at(50, 0), 0xFFFFFFFFu) << "the vertical axis";
    EXPECT_EQ(kernel.at(100, 50), 0xFF2E2E2Eu) << "the horizontal axis stops before the last column";
    EXPECT_EQ(RV_UI_argb_paintSuperquadricKernel(nullptr, 10, 10, 10, 2.0f), -2);
}

// The compression curve of the merge dock: a rising bar chart between the
// curve's values at 0 and 1, over a dotted grid on the background colour.
TEST(OptionCurves, HdrSigmoidCurve)
{
    // With 255 columns, column c is painted in grey c, so the last one is 254 = 0xFE. The scan
    // below relies on this to recognise a bar by its colour.
    const int W = 255, H = 150;
    Argb pic(W, H, W);
    EXPECT_EQ(RV_UI_argb_paintHDRsigmoidCurve(pic.data(), W, H, W, 0.7f), 0);
    EXPECT_EQ(pic.at(0, 0), 0xFF808080u) << "grid dot on the top row";
    EXPECT_EQ(pic.at(1, 1), 0xFF000000u | RV_UI_GetBackgroundColor());
    EXPECT_EQ(pic.at(W - 1, 1), 0xFFFEFEFEu) << "the last column reaches the top";
    EXPECT_EQ(pic.at(1, H - 2), 0xFF000000u | RV_UI_GetBackgroundColor()) << "the curve starts at the bottom";
    // The bar tops rise from left to right (column 128's grey is the grid's).
    const unsigned background = RV_UI_GetBackgroundColor();
    // The three channels differ, so this background cannot equal any bar grey and end up counted
    // as part of a bar.
    RV_UI_SetBackgroundColor(0x102030);
    RV_UI_argb_paintHDRsigmoidCurve(pic.data(), W, H, W, 0.7f);
    RV_UI_SetBackgroundColor(background);
    int previousTop = H;
    for (int c = 1; c < W; ++c)
    {
        int top = H;
        // Climbs from the bottom row while the pixel has the column's own grey. Row 0 is the top,
        // so a rising curve means that top never grows from one column to the next.
        while (top > 0 && (pic.at(c, top - 1) & 0xFFFFFF) == (uint32_t)c * 0x010101u)
            --top;
        if (c == 128)
            continue;
        EXPECT_LE(top, previousTop) << "column " << c;
        previousTop = top;
    }
    EXPECT_EQ(RV_UI_argb_paintHDRsigmoidCurve(nullptr, W, H, W, 0.5f), -2);
}
