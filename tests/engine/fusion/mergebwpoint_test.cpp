// The merge's black and white point: the weighed operator's points, applied
// to each pixel's luminance so that the merged colour stays.
#include "engine/RV_engine.h"
#include "engine/core/RV_errors.h"
#include "engine/tonemap/RV_tonemap.h"
#include "tests/support/harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

using hdrtest::Image;

namespace mergebwpointtest
{
constexpr int kW = 64, kH = 64;

// A grey ramp over the picture, and a brownish shadow (rows 0 to 7) a little
// above a floor that one channel holds higher than the others, as a film's
// fog or a sensor's offset does. A few pixels lie below the black point.
Image shadowsOnAFloor()
{
    Image img = hdrtest::makeImage(kW, kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
        {
            const uint16_t v = (uint16_t)(1000 + (y * kW + x) * 15);
            for (int c = 0; c < 3; ++c)
                img.at(x, y, c) = v;
            if (y < 8)
            {
                img.at(x, y, 0) = (uint16_t)(3000 + 20 * x);
                img.at(x, y, 1) = (uint16_t)(1700 + 10 * x);
                img.at(x, y, 2) = (uint16_t)(1500 + 8 * x);
            }
        }
    for (int x = 0; x < 8; ++x)
        for (int c = 0; c < 3; ++c)
            img.at(x, kH - 1, c) = 200;
    return img;
}

TEST(MergeBlackWhitePoint, StretchesLuminanceAndKeepsTheColour)
{
    const Image img = shadowsOnAFloor();
    // Spread 0.3: 2.35 % of the channel values below the black point, which
    // then lies between the shadow's weak channels and its strong one.
    RV_Params perChannel = hdrtest::makeKernelParams({0.3f});
    RV_Params merge = perChannel;
    Image channels = img, stretched = img;
    ASSERT_EQ(RV_calcPixelWeighedBW(kW, kH, img.pixels.data(), channels.pixels.data(), 6, 6, &perChannel), RV_OK);
    ASSERT_EQ(RV_MergeBlackWhitePoint(stretched.pixels.data(), kW, kH, &merge), RV_OK);
    // The same points as the weighed operator, in the block.
    EXPECT_EQ(merge.lummin, perChannel.lummin);
    EXPECT_EQ(merge.lummax, perChannel.lummax);
    ASSERT_GT(merge.lummin, 0.0f);

    const float lumaSum = merge.lumr + merge.lumg + merge.lumb;
    int shadows = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
        {
            const double r = img.at(x, y, 0), g = img.at(x, y, 1);
            const double luma = (merge.lumr * r + merge.lumg * g + merge.lumb * img.at(x, y, 2)) / 65535.0;
            if (luma <= merge.lummin)
            {
                for (int c = 0; c < 3; ++c)
                    ASSERT_EQ(stretched.at(x, y, c), 0) << x << ", " << y;
                continue;
            }
            if (y >= 8)
            {
                // A grey pixel comes out as the per-channel stretch gives it
                // (the luminance weights sum to 1 up to float rounding).
                ASSERT_NEAR(lumaSum, 1.0f, 1e-5f);
                for (int c = 0; c < 3; ++c)
                    ASSERT_NEAR(stretched.at(x, y, c), channels.at(x, y, c), 2) << x << ", " << y;
                continue;
            }
            // The shadow keeps its r/g; the per-channel stretch, which takes
            // the same black off every channel, multiplies it.
            const double out = (double)stretched.at(x, y, 0) / stretched.at(x, y, 1);
            EXPECT_NEAR(out, r / g, 0.01) << x << ", " << y;
            EXPECT_GT((double)channels.at(x, y, 0) / channels.at(x, y, 1), r / g + 0.1) << x << ", " << y;
            ++shadows;
        }
    EXPECT_GT(shadows, 8 * kW / 2);
}

// A run of pixels at a time (the vector paths, on every target the
// processor runs) against one at a time: the same bytes, on a texture with a
// black and a white patch (pixels below the black point and channels past
// the white one) and rows of 83 pixels, so that every row has a remainder the
// per-pixel loop takes.
TEST(MergeBlackWhitePoint, VectorPathsGiveTheBytesOfOnePixelAtATime)
{
    Image img = hdrtest::makeTexture(83, 29, 7);
    for (int y = 2; y < 9; ++y)
        for (int x = 10; x < 50; ++x)
            for (int c = 0; c < 3; ++c)
                img.at(x, y, c) = x < 30 ? (uint16_t)(c == 1 ? 40 : 0) : (uint16_t)(c == 0 ? 65535 : 60000);
    for (const float spread : {0.0f, 0.3f, 0.9f})
    {
        SCOPED_TRACE(spread);
        RV_Params singleBlock = hdrtest::makeKernelParams({spread});
        Image single = img;
        {
            const hdrtest::WideLanesMode off(0);
            ASSERT_EQ(RV_MergeBlackWhitePoint(single.pixels.data(), img.width, img.height, &singleBlock), RV_OK);
        }
        EXPECT_FALSE(single.pixels == img.pixels);
        hdrtest::forEachVectorTarget([&](const char*) {
            RV_Params wideBlock = hdrtest::makeKernelParams({spread});
            Image wide = img;
            ASSERT_EQ(RV_MergeBlackWhitePoint(wide.pixels.data(), img.width, img.height, &wideBlock), RV_OK);
            EXPECT_TRUE(wide.pixels == single.pixels);
        });
    }
}

// Points measured with some pixels' values given by the caller (a de-ghosted
// merge measured as the merge without its moving regions): the points of the
// picture that holds those values, applied to the picture as it is.
TEST(MergeBlackWhitePoint, MeasuredWithTheCallersValues)
{
    Image img = hdrtest::makeTexture(64, 48, 3);
    std::vector<size_t> measured;
    std::vector<uint16_t> values;
    for (int x = 20; x < 40; ++x)
    {
        const size_t i = (size_t)10 * img.width + x;
        measured.push_back(i);
        for (int c = 0; c < 3; ++c)
        {
            values.push_back(img.pixels[i * 3 + c]);
            img.pixels[i * 3 + c] = 65535;  // brighter than anything the caller measures
        }
    }
    Image asMeasured = img;
    for (size_t k = 0; k < measured.size(); ++k)
        for (int c = 0; c < 3; ++c)
            asMeasured.pixels[measured[k] * 3 + c] = values[k * 3 + c];
    RV_Params block = hdrtest::makeKernelParams({0.0f});
    RV_Params measuredBlock = block;
    Image stretched = img;
    ASSERT_EQ(RV_MergeBlackWhitePoint(asMeasured.pixels.data(), img.width, img.height, &measuredBlock), RV_OK);
    ASSERT_EQ(RV_MergeBlackWhitePoint(stretched.pixels.data(), img.width, img.height, &block, measured.data(),
                                      values.data(), measured.size()),
              RV_OK);
    EXPECT_EQ(block.lummin, measuredBlock.lummin);
    EXPECT_EQ(block.lummax, measuredBlock.lummax);
    EXPECT_LT(block.lummax, 0.99f);
    for (size_t i = 0; i < (size_t)img.width * img.height; ++i)
    {
        const bool given = std::find(measured.begin(), measured.end(), i) != measured.end();
        for (int c = 0; c < 3; ++c)
            ASSERT_EQ(stretched.pixels[i * 3 + c], given ? 65535 : asMeasured.pixels[i * 3 + c]) << i;
    }
}

TEST(MergeBlackWhitePoint, EmptyAndMissingInputs)
{
    RV_Params p = hdrtest::makeKernelParams({0.0f});
    std::vector<uint16_t> pixel = {100, 200, 300};
    EXPECT_EQ(RV_MergeBlackWhitePoint(nullptr, 1, 1, &p), RV_ERR_NOBUFFER);
    EXPECT_EQ(RV_MergeBlackWhitePoint(pixel.data(), 1, 1, nullptr), RV_ERR_NOBUFFER);
    EXPECT_EQ(RV_MergeBlackWhitePoint(pixel.data(), 0, 1, &p), RV_OK);
    EXPECT_EQ(pixel, (std::vector<uint16_t>{100, 200, 300}));
}
}  // namespace mergebwpointtest
