#include "engine/RV_engine.h"
#include "tests/support/harness.h"

#include <vector>

TEST(ZoomFloat, CopyAndBoxReduction)
{
    // 8 x 6 float picture with a distinct value per sample.
    std::vector<float> source(8 * 6 * 3);
    for (size_t i = 0; i < source.size(); ++i)
        source[i] = (float)i * 0.25f;

    // Same size: one bilinear sample per pixel at the pixel itself.
    std::vector<float> copy(8 * 6 * 3, -1.0f);
    RV_UI_zoomPreviewPictureInterpolateQuantize(source.data(), copy.data(), 8, 6, 8, 8, 6, 0, 0, 8, 6);
    EXPECT_EQ(copy, source);

    // A 4 x 4 checker of 2 x 2 blocks halved: kx = ky = 1, nine samples half a
    // pixel apart; on a flat area of one block the mean is the block's value.
    std::vector<float> checker(8 * 8 * 3);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            for (int c = 0; c < 3; ++c)
                checker[((size_t)y * 8 + x) * 3 + c] = ((x / 2 + y / 2) % 2) ? 1.0f : 0.0f;
    std::vector<float> half(4 * 4 * 3, -1.0f);
    RV_UI_zoomPreviewPictureInterpolateQuantize(checker.data(), half.data(), 4, 4, 4, 8, 8, 0, 0, 8, 8);
    // Destination (0, 0) samples source 0..1 (x and y -1 clamped): block 0.
    EXPECT_EQ(half[0], 0.0f);
    // Destination (1, 0) samples x 1..3 across the block edge: a mix.
    EXPECT_GT(half[3], 0.0f);
    EXPECT_LT(half[3], 1.0f);
    for (float v : half)
        EXPECT_TRUE(v >= 0.0f && v <= 1.0f);

    // Rows start `stride` pixels apart; nothing is written without buffers.
    std::vector<float> wide(10 * 6 * 3, -1.0f);
    RV_UI_zoomPreviewPictureInterpolateQuantize(source.data(), wide.data(), 8, 6, 10, 8, 6, 0, 0, 8, 6);
    EXPECT_EQ(wide[(10 + 0) * 3], source[8 * 3]);
    EXPECT_EQ(wide[8 * 3], -1.0f);
    RV_UI_zoomPreviewPictureInterpolateQuantize(nullptr, wide.data(), 8, 6, 10, 8, 6, 0, 0, 8, 6);
    RV_UI_zoomPreviewPictureInterpolateQuantize(source.data(), wide.data(), 0, 6, 10, 8, 6, 0, 0, 8, 6);
    EXPECT_EQ(wide[9 * 3], -1.0f);
}
