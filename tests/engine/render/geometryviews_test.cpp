/*
 * Checks pixels and return codes of the engine calls that fit a picture into a view, preview a
 * crop and shade the area around a caption. Small constant pictures let expected pixels be worked
 * out by hand, and prefilled outputs reveal a stray write on the failure paths. Textured pictures
 * are drawn again under different thread counts, where the bytes must agree.
 */
#include "tests/engine/render/viewpixels.h"
#include "engine/RV_engine.h"
#include "tests/support/harness.h"

#include <vector>

namespace
{
using hdrtest::Image;

// The initialiser of previous runs before the constructor body, so the old mode is read before 1
// is set. The destructor puts it back when the block ends.
struct CalculatingScope
{
    unsigned int previous = RV_UI_GetIsCalculatingMode();
    CalculatingScope() { RV_UI_SetIsCalculatingMode(1); }
    ~CalculatingScope() { RV_UI_SetIsCalculatingMode(previous); }
};

// Expected colour of a dimmed crop pixel: channels weighted 1, 2, 1 over 4, then averaged with 32.
// For (0x10, 0x80, 0xF0) that is 512 >> 2 = 128, then 160 >> 1 = 80, so 0xFF505050. The value
// never exceeds 143, so the multiplication copies one byte into three channels without a carry.
uint32_t greyOf(uint32_t r, uint32_t g, uint32_t b)
{
    const uint32_t v = (((r + 2 * g + b) >> 2) + 32) >> 1;
    return 0xFF000000u | v * 0x010101u;
}
}  // namespace

TEST(GeometryView, FitInFloats)
{
    // The smaller side ratio sets the scale and the spare space is halved: 400 x 300 in 200 x 200
    // becomes 200 x 150, leaving 25 rows above, and 25 / 200 = 0.125. Results are fractions of the
    // view.
    const struct
    {
        int vw, vh, iw, ih;
        float l, t, r, b;
    } cases[] = {
        {200, 200, 400, 300, 0.0f, 0.125f, 1.0f, 0.875f},
        {200, 100, 300, 200, 25.f / 200, 0.0f, 175.f / 200, 1.0f},
        {90, 90, 100, 300, 0.5f - 15.f / 90, 0.0f, 0.5f + 15.f / 90, 1.0f},  // 30 wide, centred without rounding
    };
    for (const auto& c : cases)
    {
        float l = -1, t = -1, r = -1, b = -1;
        EXPECT_EQ(RV_UI_previewGeometryViewCalcValues(c.vw, c.vh, c.iw, c.ih, &l, &t, &r, &b), 1);
        EXPECT_FLOAT_EQ(l, c.l);
        EXPECT_FLOAT_EQ(t, c.t);
        EXPECT_FLOAT_EQ(r, c.r);
        EXPECT_FLOAT_EQ(b, c.b);
    }
}

// A 30 x 20 picture in a 60 x 20 view sits in columns 15..44 over the
// background; a running calculation, a missing buffer and a tiny view draw
// nothing.
TEST(GeometryView, PictureOverBackground)
{
    BackgroundScope background(0x0A0B0C);
    const Image picture = hdrtest::makeConstant(30, 20, 0x4000, 0x8000, 0xC000);
    std::vector<uint32_t> view(60 * 20, 1);
    const int32_t list[3] = {1, 2, 3};
    ASSERT_EQ(RV_UI_previewGeometryViewGeometries(60, 20, view.data(), 30, 20, picture.data(), 0.5f, list, 3), 1);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 60; ++x)
            ASSERT_EQ(view[(size_t)y * 60 + x], x < 15 || x >= 45 ? 0xFF0A0B0Cu : 0xFF4080C0u) << x << "," << y;

    std::vector<uint32_t> untouched(60 * 20, 1);
    {
        // The block ends this scope before the next calls. The missing-buffer case also returns 0,
        // so it proves something only once the calculating mode has been restored.
        CalculatingScope calculating;
        EXPECT_EQ(RV_UI_previewGeometryViewGeometries(60, 20, untouched.data(), 30, 20, picture.data(), 0, nullptr,
                                                      0),
                  0);
    }
    EXPECT_EQ(RV_UI_previewGeometryViewGeometries(60, 20, untouched.data(), 30, 20, nullptr, 0, nullptr, 0), 0);
    EXPECT_EQ(RV_UI_previewGeometryViewGeometries(1, 20, untouched.data(), 30, 20, picture.data(), 0, nullptr, 0),
              -2);
    EXPECT_EQ(untouched, std::vector<uint32_t>(60 * 20, 1));

    hdrtest::expectSameForThreadCounts([] {
        const Image p = hdrtest::makeTexture(70, 40, 3);
        std::vector<uint32_t> out(53 * 47);
        RV_UI_previewGeometryViewGeometries(53, 47, out.data(), 70, 40, p.data(), 0, nullptr, 0);
        return hdrtest::asBytes(out);
    });
}

// A 101 x 50 picture fills a 101 x 50 view.
TEST(CropView, StrictInsideAndRounding)
{
    BackgroundScope background(0x0A0B0C);
    const Image picture = hdrtest::makeConstant(101, 50, 0x1000, 0x8000, 0xF000);
    const uint32_t colour = 0xFF1080F0u, grey = greyOf(0x10, 0x80, 0xF0);
    std::vector<uint32_t> view(101 * 50, 0);
    auto at = [&](int x, int y) { return view[(size_t)y * 101 + x]; };
    float l = -1, b = -1;

    // The whole picture: a one-pixel grey frame, strictly inside keeps its colour.
    ASSERT_EQ(RV_UI_previewCropView(101, 50, view.data(), 101, 50, picture.data(), 0, 0, 1, 1, &l, nullptr, nullptr,
                                    &b),
              1);
    EXPECT_FLOAT_EQ(l, 0.0f);
    EXPECT_FLOAT_EQ(b, 1.0f);
    for (int x = 0; x < 101; ++x)
    {
        EXPECT_EQ(at(x, 0), grey);
        EXPECT_EQ(at(x, 49), grey);
    }
    for (int y = 0; y < 50; ++y)
    {
        EXPECT_EQ(at(0, y), grey);
        EXPECT_EQ(at(100, y), grey);
    }
    EXPECT_EQ(at(1, 1), colour);
    EXPECT_EQ(at(99, 48), colour);

    // Crop left 0.49 and 0.5 both put the crop edge on column 49.
    for (float cropLeft : {0.49f, 0.5f})
    {
        // Truncating cropLeft * 101 would give 49 for 0.49 but 50 for 0.5, and column 50 would
        // then be grey. Row 20 lies clear of the top and bottom frame lines.
        ASSERT_EQ(RV_UI_previewCropView(101, 50, view.data(), 101, 50, picture.data(), cropLeft, 0, 1, 1, nullptr,
                                        nullptr, nullptr, nullptr),
                  1);
        EXPECT_EQ(at(49, 20), grey) << cropLeft;
        EXPECT_EQ(at(50, 20), colour) << cropLeft;
    }
}

TEST(CropView, ValuesOnlyAndFailures)
{
    BackgroundScope background(0x0A0B0C);
    const Image picture = hdrtest::makeConstant(40, 20, 0x1000, 0x8000, 0xF000);
    std::vector<uint32_t> untouched(60 * 20, 9);
    float l = -5, t = -5, r = -5, b = -5;
    // With all four result pointers given, the call only reports; the test above passes two and
    // still gets its picture. The values describe the fitted picture, not the crop: 40 x 20 fits
    // unscaled with 10 columns on each side, so l is 10 / 60.
    ASSERT_EQ(RV_UI_previewCropView(60, 20, untouched.data(), 40, 20, picture.data(), 0.2f, 0.2f, 0.8f, 0.8f, &l, &t,
                                    &r, &b),
              1);
    EXPECT_FLOAT_EQ(l, 10.f / 60);
    EXPECT_FLOAT_EQ(t, 0.0f);
    EXPECT_FLOAT_EQ(r, 50.f / 60);
    EXPECT_FLOAT_EQ(b, 1.0f);
    EXPECT_EQ(untouched, std::vector<uint32_t>(60 * 20, 9)) << "values only: nothing drawn";

    EXPECT_EQ(RV_UI_previewCropView(60, 20, untouched.data(), 40, 20, nullptr, 0, 0, 1, 1, &l, nullptr, &r, &b), 0);
    EXPECT_EQ(l, -1.0f);
    EXPECT_EQ(r, -1.0f);
    EXPECT_EQ(b, -1.0f);
    EXPECT_EQ(RV_UI_previewCropView(60, 1, untouched.data(), 40, 20, picture.data(), 0, 0, 1, 1, nullptr, nullptr,
                                    nullptr, nullptr),
              -2);
    EXPECT_EQ(untouched, std::vector<uint32_t>(60 * 20, 9));

    hdrtest::expectSameForThreadCounts([] {
        const Image p = hdrtest::makeTexture(70, 40, 4);
        std::vector<uint32_t> out(53 * 47);
        RV_UI_previewCropView(53, 47, out.data(), 70, 40, p.data(), 0.1f, 0.3f, 0.7f, 0.8f, nullptr, nullptr, nullptr,
                              nullptr);
        return hdrtest::asBytes(out);
    });
}

// The caption mask (30 x 30) sits at (3, 2) of a 40 x 40 picture. Its text
// is the block of columns 10..13 and rows 10..19 (40 pixels).
TEST(CaptionShadow, DarkensByTheShareOfTextAround)
{
    Image mask = hdrtest::makeImage(30, 30);
    for (int y = 10; y < 20; ++y)
        for (int x = 10; x < 14; ++x)
            mask.at(x, y) = 1;
    const Image original = hdrtest::makeConstant(40, 40, 65535, 30000, 1000);
    // Both rectangles are in picture coordinates with exclusive ends, hence the offsets 3 and 2:
    // text columns 13..16 and rows 12..21, mask columns 3..32 and rows 2..31.
    auto shadow = [&](Image& picture) {
        return RV_UI_calcCropViewShadowedText(picture.data(), mask.data(), 40, 30, 30, 3 + 10, 3 + 14, 2 + 10,
                                              2 + 20, 3, 33, 2, 32);
    };
    Image picture = original;
    ASSERT_EQ(shadow(picture), 0);
    // f is a factor in 256ths and the product is truncated: 65535 at f = 171 becomes 43775, while
    // f = 256 changes nothing.
    auto expectScaled = [&](int mx, int my, uint32_t f) {
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(picture.at(3 + mx, 2 + my, c), (original.at(0, 0, c) * f) >> 8) << mx << "," << my << " c" << c;
    };
    expectScaled(15, 15, 171);  // the whole block in its 11 x 11 window: trunc(81 / 121 * 256)
    expectScaled(12, 15, 256);  // a text pixel stays
    expectScaled(18, 15, (uint32_t)((121.f - 10) / 121 * 256));  // only column 13 (10 pixels) in reach
    expectScaled(5, 5, (uint32_t)((121.f - 1) / 121 * 256));     // only the corner (10, 10)

    // Rows and columns outside the grown text rectangle are not touched.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            if (x < 3 + 5 || x >= 3 + 19 || y < 2 + 5 || y >= 2 + 25)
            {
                // The window reaches 5 pixels to each side, so text columns 10..13 and rows 10..19
                // grow to 5..18 and 5..24 in mask coordinates.
                ASSERT_EQ(picture.at(x, y), original.at(x, y)) << x << "," << y;
            }

    // A text rectangle reaching past the mask and the picture is cut to them.
    Image clipped = original;
    EXPECT_EQ(RV_UI_calcCropViewShadowedText(clipped.data(), mask.data(), 40, 30, 30, -100, 100, -100, 100, 3, 80, 2,
                                             90),
              0);
    EXPECT_EQ(RV_UI_calcCropViewShadowedText(nullptr, mask.data(), 40, 30, 30, 0, 1, 0, 1, 0, 30, 0, 30), -2);

    hdrtest::expectSameForThreadCounts([&] {
        // The shadow is written into the picture itself, so each run needs a fresh one; a shared
        // picture would be darkened again every time.
        Image p = hdrtest::makeTexture(40, 40, 6);
        shadow(p);
        return hdrtest::asBytes(p.pixels);
    });
}
