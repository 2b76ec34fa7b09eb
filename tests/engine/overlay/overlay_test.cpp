// Flag and motif overlays: which texture slot the type slider picks, an empty
// slot, the flag stretched over the image (wrapping at its right edge), the
// motif's crop and multiply blend, and intensity 0. The conformance suite
// runs all three with small textures in their slots.
#include "tests/support/operators.h"

#include "engine/RV_engine.h"

#include <algorithm>
#include <cmath>
#include <limits>

using hdrtest::Image;

namespace
{
// An 8-bit RGB picture in a texture slot for the scope of a test.
class SlotTexture
{
public:
    SlotTexture(int slot, int width, int height, std::initializer_list<uint8_t> texels) : m_slot(slot)
    {
        RV_UI_AllocTextureData(slot, width, height, 3, 0);
        uint8_t* t = static_cast<uint8_t*>(RV_UI_GetTexturePointer(slot));
        EXPECT_NE(t, nullptr);
        int i = 0;
        for (uint8_t v : texels)
            if (i < width * height * 3)
                t[i++] = v;
    }
    ~SlotTexture() { RV_UI_FreeTextureData(m_slot); }

private:
    int m_slot;
};

}  // namespace

TEST(Overlays, TypeSliderPicksTheSlotAndAnEmptySlotFails)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct
    {
        int base, span;
        float slot;
        int expected;
    } picks[] = {
        {360, 31, 0.0f, 360}, {360, 31, 1.0f, 391}, {420, 9, 1.0f, 429}, {480, 17, 1.0f, 497},
        {420, 9, 0.5f, 424},  {480, 17, 2.0f, 497}, {360, 31, nan, 360},
    };
    for (const auto& p : picks)
        EXPECT_EQ(RV_OverlayTextureSlot(p.base, p.span, p.slot), p.expected) << p.base << " " << p.slot;

    const Image src = hdrtest::makeTexture(9, 5, 1);
    for (const RV_OpDescriptor* d : {&RV_FlagsDescriptor, &RV_MotivDescriptor, &RV_HWMotivDescriptor})
    {
        Image dst = hdrtest::makeConstant(9, 5, 1, 2, 3);
        const Image before = dst;
        EXPECT_EQ(hdrtest::runOperator(d->kernel, src, dst, hdrtest::operatorBlock(*d)), RV_ERR_NOMEM) << d->kernel;
        EXPECT_EQ(dst.pixels, before.pixels) << d->kernel;
    }
}

TEST(Overlays, FlagStretchedOverTheImage)
{
    // A 2 x 2 flag over a 4 x 4 image: texel (i, j) lands on pixel (2i, 2j); the last
    // column blends with the first (wrap-around).
    const SlotTexture flag(360, 2, 2, {0, 10, 20, 255, 255, 255, 30, 40, 50, 60, 70, 80});
    const Image src = hdrtest::makeTexture(4, 4, 3);
    const Image full = hdrtest::operatorResult("RV_calcPixelFlags", src, hdrtest::operatorBlock(RV_FlagsDescriptor, {{1, 1.0f}}));
    EXPECT_NEAR(full.at(0, 0, 2), 20 * 256, 1);
    EXPECT_NEAR(full.at(2, 0, 0), 65280, 1);
    EXPECT_NEAR(full.at(2, 2, 1), 70 * 256, 1);
    EXPECT_NEAR(full.at(3, 0, 0), 65280 / 2, 1);  // halfway from the white texel back to the first column
    const Image none = hdrtest::operatorResult("RV_calcPixelFlags", src, hdrtest::operatorBlock(RV_FlagsDescriptor, {{1, 0.0f}}));
    EXPECT_TRUE(hdrtest::sameUpToFloatRoundTrip(src.data(), none.data(), src.pixels.size()));
}

TEST(Overlays, MotifCoversTheImageAndMultiplies)
{
    float sx = 0, sy = 0;
    RV_MotifCrop(3, 4, 1024, 768, &sx, &sy);  // a portrait under a landscape motif
    EXPECT_FLOAT_EQ(sx, 0.5625f);
    EXPECT_FLOAT_EQ(sy, 1.0f);
    RV_MotifCrop(2000, 1000, 1024, 1024, &sx, &sy);
    EXPECT_FLOAT_EQ(sx, 1.0f);
    EXPECT_FLOAT_EQ(sy, 0.5f);

    // A 4 x 3 motif over an 8 x 6 white image (same aspect): texel (i, j) at pixel (2i, 2j).
    std::vector<uint8_t> texels;
    for (int i = 0; i < 12; ++i)
        texels.insert(texels.end(), {(uint8_t)(20 * i), (uint8_t)(255 - 20 * i), 128});
    for (int slot : {420, 488})
    {
        RV_UI_AllocTextureData(slot, 4, 3, 3, 0);
        std::copy(texels.begin(), texels.end(), static_cast<uint8_t*>(RV_UI_GetTexturePointer(slot)));
    }
    const Image white = hdrtest::makeConstant(8, 6, 65535, 65535, 65535);
    const Image motif = hdrtest::operatorResult("RV_calcPixelMotiv", white, hdrtest::operatorBlock(RV_MotivDescriptor, {{1, 1.0f}}));
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 4; ++i)
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(motif.at(2 * i, 2 * j, c), texels[(size_t)(j * 4 + i) * 3 + c] * 256, 1) << i << " " << j;
    // The second set is the same task over its own slots; at intensity a: s (t a + 1 - a).
    const Image grey = hdrtest::makeConstant(8, 6, 40000, 40000, 40000);
    const Image half = hdrtest::operatorResult("RV_calcPixelHWMotiv", grey, hdrtest::operatorBlock(RV_HWMotivDescriptor, {{0, 0.5f}, {1, 0.5f}}));
    EXPECT_NEAR(half.at(2, 0, 0), 40000 * (20 * 256 / 65535.0 * 0.5 + 0.5), 2);
    EXPECT_NEAR(half.at(0, 0, 1), 40000 * (255 * 256 / 65535.0 * 0.5 + 0.5), 2);
    for (int slot : {420, 488})
        RV_UI_FreeTextureData(slot);
}
