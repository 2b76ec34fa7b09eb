/*
 * Checks the mask and brush helpers on small synthetic images whose results can be counted by
 * hand. The first test clears a mask and then blends its border into a constant grey image, where
 * a counter over the green channel gives the size of the marked area. The second stamps a patch of
 * the global brush into a 10 x 8 mask through a task record, then fills a signed luminance map
 * over a widened rectangle. Cells outside the expected area must keep their starting values, so
 * stray writes show up.
 */
#include "engine/RV_engine.h"
#include "tests/support/harness.h"

#include <algorithm>
#include <vector>

namespace
{
using hdrtest::Image;

// Number of pixels changed from the constant grey 20000 to (20000 + 65535) >> 1.
int lightened(const Image& img)
{
    int n = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
        {
            const uint16_t v = img.at(x, y, 1);
            // The lightened value is 42767; a pixel with a third value fails here instead of just
            // being counted.
            EXPECT_TRUE(v == 20000 || v == (20000 + 65535) >> 1);
            n += v != 20000;
        }
    return n;
}
}  // namespace

TEST(GeometryMasks, MaskIsClearedAndBorderMarked)
{
    const int w = 70, h = 150;  // several groups of stripes
    std::vector<uint16_t> mask((size_t)w * h, 7);
    RV_Params params{};
    EXPECT_EQ(RV_UI_calcPixelGeomtries(w, h, nullptr, mask.data(), nullptr, nullptr, &params), RV_OK);
    EXPECT_TRUE(std::all_of(mask.begin(), mask.end(), [](uint16_t v) { return v == 0; }));
    EXPECT_EQ(RV_UI_calcPixelGeomtries(w, h, nullptr, nullptr, nullptr, nullptr, &params), RV_ERR_NOBUFFER);

    const Image grey = hdrtest::makeConstant(w, h, 20000, 20000, 20000);
    Image img = grey;
    EXPECT_EQ(RV_UI_calcPixelGeomtriesBorder(w, h, img.data(), mask.data()), RV_OK);
    EXPECT_EQ(lightened(img), 0) << "an all-zero mask has no border";
    std::vector<uint16_t> inside((size_t)w * h, 3);
    EXPECT_EQ(RV_UI_calcPixelGeomtriesBorder(w, h, img.data(), inside.data()), RV_OK);
    EXPECT_EQ(lightened(img), 0);

    // One value inside: the diamond of 13 around it; in a corner, the part
    // of the diamond inside the image.
    mask[(size_t)80 * w + 30] = 1;
    RV_UI_calcPixelGeomtriesBorder(w, h, img.data(), mask.data());
    // 1 + 4 + 8 pixels lie at distance 0, 1 and 2, counted as |dx| + |dy|; (29, 78) below is at
    // distance 3 and stays grey.
    EXPECT_EQ(lightened(img), 13);
    EXPECT_NE(img.at(30, 78, 0), 20000);
    EXPECT_NE(img.at(29, 79, 2), 20000);
    EXPECT_EQ(img.at(29, 78, 0), 20000);

    img = grey;
    std::fill(mask.begin(), mask.end(), 0);
    mask[0] = 65535;
    RV_UI_calcPixelGeomtriesBorder(w, h, img.data(), mask.data());
    // From corner (0, 0) the rows hold 3, 2 and 1 pixels.
    EXPECT_EQ(lightened(img), 6);
}

TEST(SelectiveBrush, AddSubtractAndLuminanceMap)
{
    EXPECT_EQ(RV_UI_GetSPLumBaseBrushPointer(), RV_SP_BrushLumBase);

    // A 3 x 2 brush patch of 40000 at brush (511..513, 512..513), stamped with
    // its centre at mask pixel (5, 4).
    const std::vector<uint16_t> saved(RV_SP_Brush, RV_SP_Brush + RV_SP_BRUSH_SIZE * RV_SP_BRUSH_SIZE);
    for (int by = 512; by <= 513; ++by)
        for (int bx = 511; bx <= 513; ++bx)
            RV_SP_Brush[by * RV_SP_BRUSH_SIZE + bx] = 40000;
    std::vector<uint16_t> mask(10 * 8, 0);
    mask[5 * 10 + 6] = 30000;
    // Brush pixel 512 falls on the centre in both directions, so brush (511, 512) lands on mask
    // (4, 4).
    RV_SPBrushValues values{10, 5, 4, mask.data()};
    TaskFuncParams record{};
    record.xstart = 511;
    record.xend = 514;
    record.ystart = 512;
    record.yend = 514;
    record.values = &values;
    RV_Task_AddSPBrushToMask(record);
    EXPECT_EQ(mask[4 * 10 + 4], 40000);
    RV_Task_AddSPBrushToMask(record);
    EXPECT_EQ(mask[4 * 10 + 4], 65535) << "limited at 65535";
    EXPECT_EQ(mask[3 * 10 + 5], 0) << "outside the brush rows";

    std::vector<uint16_t> other(10 * 8, 0);
    other[5 * 10 + 6] = 30000;
    values.mask = other.data();
    RV_Task_SubSPBrushToMask(record);
    EXPECT_EQ(other[5 * 10 + 6], 0) << "30000 - 40000 is limited at 0";
    // The brush is global, so its saved contents go back for later users.
    std::copy(saved.begin(), saved.end(), RV_SP_Brush);

    // The half-scale luminance map over the rectangle widened by the margin.
    Image img = hdrtest::makeConstant(20, 12, 65535, 65535, 65535);
    img.at(3, 3, 0) = img.at(3, 3, 1) = img.at(3, 3, 2) = 0;
    img.at(4, 3, 0) = 3;
    img.at(4, 3, 1) = 3;
    img.at(4, 3, 2) = 5;  // 11 / 3 rounds down
    const RV_SPImageData data{20, 12, img.data()};
    std::vector<int16_t> map((size_t)20 * 12, -1);
    RV_CalcSPSignedLuminanceMap(&data, map.data(), 4, 4, 4, 9, 0);
    EXPECT_TRUE(std::all_of(map.begin(), map.end(), [](int16_t v) { return v == -1; })) << "no column";
    // Widened by 2 this covers columns 1 to 11 and rows 1 to 9.
    RV_CalcSPSignedLuminanceMap(&data, map.data(), 3, 3, 10, 8, 2);
    EXPECT_EQ(map[3 * 20 + 3], 0);
    // The average 3 is halved to 1.
    EXPECT_EQ(map[3 * 20 + 4], 1);
    EXPECT_EQ(map[1 * 20 + 1], 32767) << "white";
    EXPECT_EQ(map[9 * 20 + 11], 32767) << "the last row and column of the widened rectangle";
    EXPECT_EQ(map[10 * 20 + 11], -1);
    EXPECT_EQ(map[9 * 20 + 12], -1);
    EXPECT_EQ(map[0 * 20 + 5], -1);
    // The widened rectangle is cut at the image.
    std::fill(map.begin(), map.end(), -1);
    // Columns 10 to 24 are cut after 19, rows 3 to 16 after 11.
    RV_CalcSPSignedLuminanceMap(&data, map.data(), 15, 8, 20, 12, 5);
    EXPECT_EQ(map[11 * 20 + 19], 32767);
    EXPECT_EQ(map[3 * 20 + 10], 32767);
    EXPECT_EQ(map[2 * 20 + 10], -1);
}
