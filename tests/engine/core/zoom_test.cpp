/*
 * Checks the preview zoom by comparing resampled pixels with values worked out by hand and with
 * the outputs of sibling functions. The first test covers the step before any resampling, where a
 * picture size and a budget give a preview size and a scaling factor that is also kept in the
 * settings. The others pass a source rectangle and a destination size to the resamplers, whose
 * ratio selects a plain copy, a bilinear blend or a box average. The RV_MT_ and RV_UI_ variants
 * must agree byte for byte, and refused calls must leave the destination as it was.
 */
#include "engine/core/RV_settings.h"
#include "engine/core/RV_zoom.h"

#include "tests/support/harness.h"

#include <vector>

#include <gtest/gtest.h>

using hdrtest::Image;

namespace
{
// Channel 0 holds the column, channel 1 the row, channel 2 a texture.
Image coordinateImage(int width, int height)
{
    // The texture fills all three channels first; the loop then overwrites two of them, so a
    // sampled pixel tells which source position it came from.
    Image img = hdrtest::makeTexture(width, height, 13);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            img.at(x, y, 0) = static_cast<uint16_t>(x);
            img.at(x, y, 1) = static_cast<uint16_t>(y);
        }
    return img;
}

TEST(PreviewResolution, SixThousandByFourThousandAtTheDefaultBudget)
{
    // The preview size read below comes from the settings, so they are brought to their start
    // values first.
    RV_TestResetSettings();
    RV_SetSettingsStartValues();
    float w = 0, h = 0, factor = 0;
    RV_UI_calcPreviewResolution(&w, &h, &factor, 6000.f, 4000.f, RV_UI_GetPreviewSize());
    // 6000 * 0.204 = 1224 and 4000 * 0.204 = 816: both sides shrink by the same factor, which
    // keeps the 3:2 shape.
    EXPECT_EQ(w, 1224.f);
    EXPECT_EQ(h, 816.f);
    EXPECT_NEAR(factor, 0.204f, 1e-5f);
    EXPECT_FLOAT_EQ(RV_UI_GetPreviewScalingFactor(), factor);

    // Without a factor pointer the factor only reaches the setting.
    RV_UI_SetPreviewScalingFactor(1.f);
    // The setting was put back to 1 just before, so the 0.204 read afterwards can only come from
    // this call.
    RV_UI_calcPreviewResolution(&w, &h, nullptr, 6000.f, 4000.f, 1.f);
    EXPECT_NEAR(RV_UI_GetPreviewScalingFactor(), 0.204f, 1e-5f);

    // Within the budget: same size, factor 1.
    RV_UI_calcPreviewResolution(&w, &h, &factor, 800.f, 600.f, 1.f);
    EXPECT_EQ(w, 800.f);
    EXPECT_EQ(h, 600.f);
    EXPECT_EQ(factor, 1.f);
    EXPECT_EQ(RV_UI_GetPreviewScalingFactor(), 1.f);

    // A budget too small for the smallest factor keeps the last size tried.
    RV_UI_calcPreviewResolution(&w, &h, &factor, 6000.f, 4000.f, 0.0001f);
    EXPECT_NEAR(factor, 0.020f, 1e-4f);
    // The calls above changed the stored scaling factor; resetting keeps it from reaching later
    // tests in the same process.
    RV_TestResetSettings();
}

TEST(Zoom, EqualSizeCopiesTheRectangle)
{
    const Image src = coordinateImage(20, 10);
    Image dst = hdrtest::makeImage(8, 4);
    // The rectangle starts at column 5, row 3.
    RV_MT_zoomPreviewPicture(src.data(), dst.data(), 8, 4, 8, 20, 10, 5, 3, 13, 7);
    // The rectangle spans 13 - 5 = 8 columns and 7 - 3 = 4 rows, the destination's own size, so no
    // value may be blended: destination (7, 3) is source (12, 6).
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            for (int c = 0; c < 3; ++c)
                ASSERT_EQ(dst.at(x, y, c), src.at(x + 5, y + 3, c));

    // A rectangle outside the source writes nothing.
    Image untouched = hdrtest::makeConstant(8, 4, 1, 2, 3);
    // Columns 15..22 run past the source width of 20. The whole call is refused; even the existing
    // columns 15..19 are not copied.
    RV_UI_zoomPreviewPictureSimple(src.data(), untouched.data(), 8, 4, 8, 20, 10, 15, 3, 23, 7);
    EXPECT_EQ(untouched.pixels, hdrtest::makeConstant(8, 4, 1, 2, 3).pixels);
}

TEST(Zoom, ScaleTwoTakesTheBoxAverageBelowTwoBilinear)
{
    const Image src = hdrtest::makeTexture(200, 100, 5);
    struct Case
    {
        float width, height;
        bool box;
    };
    // The reductions are 2 x 2, 1.99 x 2, 2 x 1.98 and 3.33 x 3.33. One axis just below 2 is
    // enough to select bilinear.
    const Case cases[] = {{100, 50, true}, {100.5f, 50, false}, {100, 50.5f, false}, {60, 30, true}};
    for (const Case& c : cases)
    {
        // The buffers and the stride need whole pixels, while the zoom calls still receive the
        // fractional size that decides the method.
        const int w = static_cast<int>(c.width), h = static_cast<int>(c.height);
        Image chosen = hdrtest::makeImage(w, h), box = chosen, bilinear = chosen, single = chosen;
        RV_MT_zoomPreviewPicture(src.data(), chosen.data(), c.width, c.height, w, 200, 100, 0, 0, 200, 100);
        RV_UI_zoomPreviewPicture(src.data(), single.data(), c.width, c.height, w, 200, 100, 0, 0, 200, 100);
        RV_UI_zoomPreviewPictureInterpolateLowQuantize(src.data(), box.data(), c.width, c.height, w, 200, 100, 0,
                                                       0, 200, 100);
        RV_UI_zoomPreviewPictureInterpolate(src.data(), bilinear.data(), c.width, c.height, w, 200, 100, 0, 0, 200,
                                            100);
        // If both methods gave the same pixels, the next check could not tell which one was
        // chosen.
        ASSERT_NE(box.pixels, bilinear.pixels);
        EXPECT_EQ(chosen.pixels, c.box ? box.pixels : bilinear.pixels) << c.width << " x " << c.height;
        EXPECT_EQ(single.pixels, chosen.pixels);
    }
}

TEST(Zoom, BilinearRepeatsTheLastColumnAndRow)
{
    Image src = hdrtest::makeImage(2, 2);
    src.at(0, 0, 0) = 0;
    src.at(1, 0, 0) = 40000;
    src.at(0, 1, 0) = 20000;
    src.at(1, 1, 0) = 60000;
    Image dst = hdrtest::makeImage(4, 4);
    RV_MT_zoomPreviewPictureInterpolate(src.data(), dst.data(), 4, 4, 4, 2, 2, 0, 0, 2, 2);
    // Column 1 samples x = 0.5: (40000 * 8192) >> 14 = 20000.
    EXPECT_EQ(dst.at(1, 0, 0), 20000);
    // Columns 2 and 3 sample x = 1 and 1.5: the last column, repeated.
    EXPECT_EQ(dst.at(2, 0, 0), 40000);
    EXPECT_EQ(dst.at(3, 0, 0), 40000);
    // Both coordinates are 1.5 here, so the last column and the last row are repeated together.
    EXPECT_EQ(dst.at(3, 3, 0), 60000);
    EXPECT_EQ(dst.at(0, 3, 0), 20000);

    // The map version follows the same rule.
    const std::vector<uint16_t> map = {0, 40000, 20000, 60000};
    // The fill value 1 occurs nowhere in the expected result, so an element left unwritten fails
    // the comparison.
    std::vector<uint16_t> out(16, 1);
    RV_MT_zoomWeightBufferInterpolate(map.data(), out.data(), 4, 4, 4, 2, 2, 0, 0, 2, 2);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(out[y * 4 + x], dst.at(x, y, 0)) << x << "," << y;
}

TEST(Zoom, BoxWindowsOfAThousandToAHundred)
{
    const Image src = coordinateImage(1000, 1000);
    Image dst = hdrtest::makeImage(100, 100);
    RV_MT_zoomPreviewPictureInterpolateLowQuantize(src.data(), dst.data(), 100, 100, 100, 1000, 1000, 0, 0, 1000,
                                                   1000);
    // Interior: columns 5..14 around 10 (mean 9.5 -> 9); the first window is cut at 0 (0..4 -> 2).
    EXPECT_EQ(dst.at(1, 1, 0), 9);
    EXPECT_EQ(dst.at(1, 1, 1), 9);
    EXPECT_EQ(dst.at(0, 0, 0), 2);
    // Row 5 is centred on source row 50: rows 45..54 have the mean 49.5, cut to 49.
    EXPECT_EQ(dst.at(0, 5, 1), 49);

    // The map version averages 11 x 11 (5 on each side): columns 5..15 -> 10; 0..5 -> 2.
    std::vector<int16_t> map(1000 * 1000), out(100 * 100, 0);
    // Subtracting 500 gives values from -500 to 499, so the averages below are negative and show
    // the direction of rounding.
    for (int y = 0; y < 1000; ++y)
        for (int x = 0; x < 1000; ++x)
            map[y * 1000 + x] = static_cast<int16_t>(x - 500);
    RV_UI_zoomPreviewWeightmapInterpolateLowQuantize(map.data(), out.data(), 100, 100, 100, 1000, 1000, 0, 0, 1000,
                                                     1000);
    // Means are taken as trunc(sum * (1 / count)) in floats.
    const float interior = 11.f * (110.f - 11.f * 500.f);  // columns 5..15, 11 rows
    const float corner = 6.f * (15.f - 6.f * 500.f);       // columns 0..5, 6 rows
    // The exact mean is -59290 / 121 = -490, but the float product may land just beside it, so the
    // expectation repeats the same arithmetic instead of using a literal.
    EXPECT_EQ(out[100 + 1], static_cast<int>(interior * (1.f / 121.f)));
    // -17910 / 36 = -497.5 becomes -497, because the conversion cuts toward zero.
    EXPECT_EQ(out[0], static_cast<int>(corner * (1.f / 36.f)));
}

TEST(Zoom, LargeReductionsDoNotOverflowTheSums)
{
    // One destination pixel from a 600 x 600 window of 65535: 5.9e9 > 2^32.
    const Image src = hdrtest::makeConstant(1200, 1200, 65535, 32768, 1);
    Image dst = hdrtest::makeImage(2, 2);
    RV_MT_zoomPreviewPicture(src.data(), dst.data(), 2, 2, 2, 1200, 1200, 0, 0, 1200, 1200);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(dst.pixels[i * 3], 65535);
        EXPECT_EQ(dst.pixels[i * 3 + 1], 32768);
        // Box means are truncated, so a result even slightly below 1 would turn into 0 here.
        EXPECT_EQ(dst.pixels[i * 3 + 2], 1);
    }
}

TEST(Zoom, ResampledOutputIsTheSameForAnyThreadCount)
{
    const Image src = hdrtest::makeTexture(301, 203, 17);
    std::vector<uint16_t> map(301 * 203);
    for (size_t i = 0; i < map.size(); ++i)
        map[i] = src.pixels[i * 3 + 1];
    hdrtest::expectSameForThreadCounts([&] {
        // Box (scale 3), bilinear up and down, the maps, into a wider picture (stride 130).
        Image box = hdrtest::makeImage(130, 67), up = hdrtest::makeImage(130, 300);
        // The picture is 100 wide in rows of 130. Comparing whole images also covers columns
        // 100..129, where a stray write by one variant would show.
        RV_MT_zoomPreviewPicture(src.data(), box.data(), 100, 67, 130, 301, 203, 0, 0, 301, 203);
        // The 190 x 145 rectangle shrinks by about 1.46 across and grows by about 2.07 down, which
        // stays bilinear.
        RV_MT_zoomPreviewPicture(src.data(), up.data(), 130, 300, 130, 301, 203, 10, 5, 200, 150);
        std::vector<uint16_t> mapOut(130 * 90, 0);
        RV_MT_zoomWeightBufferInterpolate(map.data(), mapOut.data(), 120, 90, 130, 301, 203, 0, 0, 301, 203);

        Image boxSingle = hdrtest::makeImage(130, 67), upSingle = hdrtest::makeImage(130, 300);
        RV_UI_zoomPreviewPicture(src.data(), boxSingle.data(), 100, 67, 130, 301, 203, 0, 0, 301, 203);
        RV_UI_zoomPreviewPicture(src.data(), upSingle.data(), 130, 300, 130, 301, 203, 10, 5, 200, 150);
        EXPECT_EQ(box.pixels, boxSingle.pixels);
        EXPECT_EQ(up.pixels, upSingle.pixels);

        // The signed weight map's box reduction, striped and in one pass.
        std::vector<int16_t> signedMap(map.size()), reduced(130 * 67, 0), reducedSingle(130 * 67, 0);
        // The shift maps 0..65535 onto -32768..32767, exactly the range of int16_t.
        for (size_t i = 0; i < map.size(); ++i)
            signedMap[i] = (int16_t)((int)map[i] - 32768);
        RV_MT_zoomPreviewWeightmapInterpolateLowQuantize(signedMap.data(), reduced.data(), 100, 67, 130, 301, 203, 0,
                                                         0, 301, 203);
        RV_UI_zoomPreviewWeightmapInterpolateLowQuantize(signedMap.data(), reducedSingle.data(), 100, 67, 130, 301,
                                                         203, 0, 0, 301, 203);
        EXPECT_EQ(reduced, reducedSingle);

        // All four results are joined so that one comparison covers them; mapOut has no
        // single-pass twin above and is checked only this way.
        std::vector<uint8_t> bytes = hdrtest::asBytes(box.pixels);
        for (const auto& v : {hdrtest::asBytes(up.pixels), hdrtest::asBytes(mapOut), hdrtest::asBytes(reduced)})
            bytes.insert(bytes.end(), v.begin(), v.end());
        return bytes;
    });
}

TEST(Zoom, BadArgumentsWriteNothing)
{
    const Image src = hdrtest::makeTexture(20, 20, 1);
    const Image sentinel = hdrtest::makeConstant(10, 10, 7, 7, 7);
    Image dst = sentinel;
    RV_MT_zoomPreviewPicture(nullptr, dst.data(), 10, 10, 10, 20, 20, 0, 0, 20, 20);
    RV_MT_zoomPreviewPicture(src.data(), dst.data(), 0, 10, 10, 20, 20, 0, 0, 20, 20);
    RV_UI_zoomPreviewPicture(src.data(), dst.data(), 10, -1, 10, 20, 20, 0, 0, 20, 20);
    // There is no destination to inspect here; the call just has to return.
    RV_MT_zoomWeightBufferInterpolate(src.data(), nullptr, 10, 10, 10, 20, 20, 0, 0, 20, 20);
    EXPECT_EQ(dst.pixels, sentinel.pixels);

    // Without its column table the bilinear resampler leaves the destination.
    {
        hdrtest::FailAllocations fail(0);
        // A 15 x 15 rectangle onto 10 x 10 is a reduction of 1.5, which selects bilinear; the full
        // 20 x 20 would reach 2 and take the box path.
        RV_MT_zoomPreviewPicture(src.data(), dst.data(), 10, 10, 10, 20, 20, 0, 0, 15, 15);
        RV_UI_zoomPreviewPicture(src.data(), dst.data(), 10, 10, 10, 20, 20, 0, 0, 15, 15);
    }
    EXPECT_EQ(dst.pixels, sentinel.pixels);
}
}  // namespace
