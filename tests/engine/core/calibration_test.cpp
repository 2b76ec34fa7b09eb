#include "engine/RV_engine.h"
#include "tests/support/harness.h"

#include <algorithm>
#include <cmath>

namespace
{
using hdrtest::Image;

// A dark grey picture with one hot red pixel, and its dark frame.
struct HotPixel
{
    Image image = hdrtest::makeConstant(12, 10, 5000, 5000, 5000);
    Image dark = hdrtest::makeConstant(12, 10, 0, 0, 0);
    HotPixel()
    {
        image.at(5, 5, 0) = 65535;
        dark.at(5, 5, 0) = 50000;
    }
};

// A vignette: 1 in the centre, 0.5 in the corners.
float vignette(int x, int y, int width, int height)
{
    const float dx = (x + 0.5f) / width - 0.5f, dy = (y + 0.5f) / height - 0.5f;
    return 1.0f - (dx * dx + dy * dy) * 1.0f;
}
}  // namespace

TEST(Calibration, HotPixelIsRepaired)
{
    hdrtest::LuminanceWeights weights(0.2125f, 0.7154f, 0.0721f);
    for (int radius : {1, 2})
    {
        SCOPED_TRACE(radius);
        HotPixel hot;
        RV_UI_CalibrateDarkFrame(1, hot.image.data(), hot.dark.data(), 12, 10, radius, 1000);
        // The hot red takes the mean of its neighbours (5000), kept in part by
        // its brightness: (5000 x (16384 - 4465) + 65535 x 4465) >> 14.
        EXPECT_EQ(hot.image.at(5, 5, 0), 21497);
        // Green: the 14-bit reciprocal of the radius-1 body, the plain mean else.
        EXPECT_EQ(hot.image.at(5, 5, 1), radius == 1 ? 4997 : 5000);
        EXPECT_EQ(hot.image.at(4, 5, 0), 5000) << "the neighbour's mean leaves the hot red out";
        EXPECT_EQ(hot.image.at(4, 4, 0), 5000);
        EXPECT_EQ(hot.image.at(4, 4, 1), 5000) << "a diagonal neighbour is only copied";
        EXPECT_EQ(hot.image.at(0, 0, 2), 5000);

        HotPixel again;
        RV_UI_CalibrateDarkFrame(4, again.image.data(), again.dark.data(), 12, 10, radius, 1000);
        EXPECT_NEAR(again.image.at(5, 5, 0), 5000, 200) << "further passes pull it the rest of the way";
    }
}

TEST(Calibration, DarkFrameEdgeCases)
{
    const Image texture = hdrtest::makeTexture(40, 30, 4);
    const Image quiet = hdrtest::makeConstant(40, 30, 800, 1000, 20);
    Image img = texture;
    RV_UI_CalibrateDarkFrame(3, img.data(), quiet.data(), 40, 30, 1, 1000);
    EXPECT_EQ(img.pixels, texture.pixels) << "nothing above the threshold";

    // Radius 0: each pixel is its own window.
    HotPixel hot;
    const Image before = hot.image;
    RV_UI_CalibrateDarkFrame(1, hot.image.data(), hot.dark.data(), 12, 10, 0, 1000);
    EXPECT_EQ(hot.image.pixels, before.pixels);

    // Iterations 0 or below: one pass.
    HotPixel one, zero;
    RV_UI_CalibrateDarkFrame(1, one.image.data(), one.dark.data(), 12, 10, 1, 1000);
    RV_UI_CalibrateDarkFrame(-2, zero.image.data(), zero.dark.data(), 12, 10, 1, 1000);
    EXPECT_EQ(zero.image.pixels, one.image.pixels);

    // Without its buffers the image stays as it was.
    for (int successes : {0, 1})
    {
        HotPixel failing;
        hdrtest::FailAllocations fail(successes);
        RV_UI_CalibrateDarkFrame(2, failing.image.data(), failing.dark.data(), 12, 10, 1, 1000);
        EXPECT_EQ(failing.image.pixels, before.pixels);
    }

    // Hot pixels in the corners and along the edges, for any thread count.
    Image dark = hdrtest::makeConstant(40, 30, 0, 0, 0);
    for (int i = 0; i < 40; i += 7)
        dark.at(i, (i * 3) % 30, i % 3) = 60000;
    dark.at(0, 0, 1) = dark.at(39, 29, 2) = 60000;
    for (int radius : {1, 3})
        hdrtest::expectSameForThreadCounts([&] {
            Image out = texture;
            RV_UI_CalibrateDarkFrame(2, out.data(), dark.data(), 40, 30, radius, 1000);
            return hdrtest::asBytes(out.pixels);
        });
}

TEST(Calibration, FlatFieldDividesOutVignette)
{
    const int w = 60, h = 40;
    Image flat = hdrtest::makeImage(w, h), image = hdrtest::makeImage(w, h);
    Image flatColoured = hdrtest::makeImage(w, h), imageColoured = hdrtest::makeImage(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const float v = vignette(x, y, w, h);
            for (int c = 0; c < 3; ++c)
            {
                flat.at(x, y, c) = (uint16_t)(50000 * v);
                image.at(x, y, c) = (uint16_t)(40000 * v);
                // Each channel with a vignette of its own strength.
                const float vc = 1.0f - (1.0f - v) * (0.5f + 0.5f * c);
                flatColoured.at(x, y, c) = (uint16_t)(50000 * vc);
                imageColoured.at(x, y, c) = (uint16_t)(30000 * vc);
            }
        }
    ASSERT_GT(image.at(w / 2, h / 2) - image.at(0, 0), 8000) << "the vignette is visible before";

    RV_UI_CalibrateFlatFrame(1.0f, image.data(), flat.data(), w, h);
    const auto [lo, hi] = std::minmax_element(image.pixels.begin(), image.pixels.end());
    EXPECT_LE(*hi - *lo, 3) << "a flat image after the correction";

    RV_UI_CalibrateFlatFrameColored(imageColoured.data(), flatColoured.data(), w, h);
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(imageColoured.at(0, 0, c), imageColoured.at(w / 2, h / 2, c), 3) << "channel " << c;

    // A flat frame equal to its average at strength 1: k = 1.
    const Image even = hdrtest::makeConstant(8, 8, 30000, 30000, 30000);
    const Image picture = hdrtest::makeGradient(8, 8);
    Image same = picture;
    RV_UI_CalibrateFlatFrame(1.0f, same.data(), even.data(), 8, 8);
    for (size_t i = 0; i < same.pixels.size(); ++i)
        EXPECT_NEAR(same.pixels[i], picture.pixels[i], 1);

    // A black region: its brightness counts as 0.001 and the image clips.
    Image dotted = even;
    dotted.at(3, 3, 0) = dotted.at(3, 3, 1) = dotted.at(3, 3, 2) = 0;
    Image bright = hdrtest::makeConstant(8, 8, 1000, 1000, 1000);
    RV_UI_CalibrateFlatFrame(1.0f, bright.data(), dotted.data(), 8, 8);
    EXPECT_EQ(bright.at(3, 3, 1), 65535);
    EXPECT_NEAR(bright.at(0, 0, 1), 1000, 20);

    // Strengths above 1 count as 1.
    Image over = picture, full = picture;
    RV_UI_CalibrateFlatFrame(3.0f, over.data(), dotted.data(), 8, 8);
    RV_UI_CalibrateFlatFrame(1.0f, full.data(), dotted.data(), 8, 8);
    EXPECT_EQ(over.pixels, full.pixels);
}
