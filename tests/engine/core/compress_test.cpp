/*
 * Checks the reversible rearrangement that prepares a 16-bit RGB buffer for compression, and its
 * undoing. Both directions work in place on width x height x 6 bytes and are steered by the same
 * flag bits: 1 splits the bytes into planes, 2 codes row differences, 4 and 8 transform 8 x 8
 * blocks, with 8 also storing the coefficients in zigzag order. Some tests compare whole round
 * trips, others pin the stored layout itself, and the last ones check that a refused call leaves
 * the buffer as it was.
 */
#include "engine/RV_engine.h"
#include "tests/support/harness.h"

#include <climits>
#include <cstring>
#include <vector>

namespace
{
using hdrtest::Image;

// A decoded row-delta sample: the original with its least significant bit
// replaced by that of the row's first sample of the same channel.
uint16_t withRowLsb(const Image& img, int x, int y, int c)
{
    // The first sample of a row is stored whole, so it is the one that always returns unchanged.
    if (x == 0)
        return img.at(x, y, c);
    return (uint16_t)((img.at(x, y, c) & ~1u) | (img.at(0, y, c) & 1u));
}

// Codes and decodes a copy with the same flags, leaving the argument as the reference. The status
// checks are EXPECT and not ASSERT, because the fatal form can't be used in a function that
// returns a value.
Image roundTrip(const Image& img, unsigned flags)
{
    Image out = img;
    EXPECT_EQ(RV_UI_ConvertToCompress(out.data(), out.width, out.height, flags), RV_OK);
    EXPECT_EQ(RV_UI_ConvertFromCompress(out.data(), out.width, out.height, flags), RV_OK);
    return out;
}

// Walks both pictures by the size of the first, so they must have equal dimensions.
int maxDifference(const Image& a, const Image& b)
{
    int worst = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i)
        worst = std::max(worst, std::abs((int)a.pixels[i] - (int)b.pixels[i]));
    return worst;
}
}  // namespace

// Without a block area (both sizes under 8 in one direction) every step only
// rearranges the samples, so every flag combination comes back exactly, up to
// the row delta's least significant bit.
TEST(BufferCompression, EveryFlagCombinationRoundTripsWithoutBlockArea)
{
    for (const auto& size : {std::pair<int, int>{7, 5}, {13, 6}, {5, 11}, {1, 1}})
    {
        const Image img = hdrtest::makeTexture(size.first, size.second, 3);
        // 0 to 15 covers each combination of the four flag bits. No size above holds a whole 8 x 8
        // block, so only bit 2 can cost anything.
        for (unsigned flags = 0; flags < 16; ++flags)
        {
            const Image back = roundTrip(img, flags);
            for (int y = 0; y < img.height; ++y)
                for (int x = 0; x < img.width; ++x)
                    for (int c = 0; c < 3; ++c)
                    {
                        const uint16_t want = (flags & 2) ? withRowLsb(img, x, y, c) : img.at(x, y, c);
                        ASSERT_EQ(back.at(x, y, c), want)
                            << "flags " << flags << " size " << img.width << "x" << img.height;
                    }
        }
    }
}

TEST(BufferCompression, LosslessFlagsAndRowDeltaOnLargeImage)
{
    const Image img = hdrtest::makeTexture(67, 41, 9);
    EXPECT_EQ(roundTrip(img, 0).pixels, img.pixels);
    EXPECT_EQ(roundTrip(img, 1).pixels, img.pixels);
    EXPECT_EQ(roundTrip(img, 16 | 32 | 0x80000000u).pixels, img.pixels) << "other bits are ignored";
    const Image back = roundTrip(img, 3);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            for (int c = 0; c < 3; ++c)
                ASSERT_EQ(back.at(x, y, c), withRowLsb(img, x, y, c));
}

TEST(BufferCompression, RowDeltaValues)
{
    Image img = hdrtest::makeImage(4, 1);
    const uint16_t red[4] = {0, 1, 65535, 2};
    for (int x = 0; x < 4; ++x)
        img.at(x, 0, 0) = red[x];
    Image coded = img;
    RV_UI_ConvertToCompress(coded.data(), 4, 1, 2);
    // The stored numbers match 32768 plus the step between halved samples. The halves are 0, 0,
    // 32767, 1, so the steps 0, 32767 and -32766 give 32768, 65535 and 2. Halving keeps each step
    // within 16 bits, at the price of the lowest bit.
    const uint16_t stored[4] = {0, 32768, 65535, 2};
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(coded.at(x, 0, 0), stored[x]);
    RV_UI_ConvertFromCompress(coded.data(), 4, 1, 2);
    // Doubling the halves and adding the first sample's lowest bit, here 0, gives 0, 65534 and 2:
    // the 1 and the 65535 each lose one.
    const uint16_t decoded[4] = {0, 0, 65534, 2};
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(coded.at(x, 0, 0), decoded[x]);
}

TEST(BufferCompression, BytePlanesOrder)
{
    // The values are 0x0102, 0x0304 and 0x0506, so the low bytes 2, 4, 6 must come first and the
    // high bytes 1, 3, 5 after them.
    Image img = hdrtest::makeConstant(1, 1, 258, 772, 1286);
    RV_UI_ConvertToCompress(img.data(), 1, 1, 1);
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(img.data());
    const uint8_t want[6] = {2, 4, 6, 1, 3, 5};
    EXPECT_EQ(std::memcmp(bytes, want, 6), 0);
}

// The zigzag layout: coefficient k of every block, then the right strip row
// by row, then the bottom rows whole.
TEST(BufferCompression, ZigzagLayout)
{
    {
        Image img = hdrtest::makeConstant(16, 8, 1000, 0, 0);
        RV_UI_ConvertToCompress(img.data(), 16, 8, 8);
        // The three channels lie one after the other, 128 samples each for the two 8 x 8 blocks.
        const uint16_t* red = img.data();
        const uint16_t* green = red + 128;
        const uint16_t* blue = green + 128;
        // Coefficients are stored around 32767. A constant block has only its first one, 1000 / 8
        // = 125, hence 32892; both blocks' first coefficients stand side by side at 0 and 1.
        EXPECT_EQ(red[0], 32892);
        EXPECT_EQ(red[1], 32892);
        for (int i = 2; i < 128; ++i)
            ASSERT_EQ(red[i], 32767) << i;
        EXPECT_EQ(green[0], 32767);
        EXPECT_EQ(green[1], 32767);
        EXPECT_EQ(blue[0], 32767);
        EXPECT_EQ(blue[1], 32767);
        RV_UI_ConvertFromCompress(img.data(), 16, 8, 8);
        for (int i = 0; i < 128; ++i)
        {
            ASSERT_EQ(img.pixels[i * 3], 999);
            ASSERT_EQ(img.pixels[i * 3 + 1], 0);
            ASSERT_EQ(img.pixels[i * 3 + 2], 0);
        }
    }
    {
        // 10 x 9: 64 coded values, rows 0..7 of columns 8..9, then row 8 whole.
        Image img = hdrtest::makeImage(10, 9);
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 10; ++x)
                for (int c = 0; c < 3; ++c)
                    img.at(x, y, c) = (uint16_t)(1000 * c + 10 * y + x);
        Image coded = img;
        RV_UI_ConvertToCompress(coded.data(), 10, 9, 8);
        for (int c = 0; c < 3; ++c)
        {
            const uint16_t* plane = coded.data() + c * 90;
            // The single block's 64 coefficients come first in each plane, so the plain samples
            // start at index 64: 16 from the right strip, then 10 from the bottom row, which fills
            // the 90.
            int n = 64;
            for (int y = 0; y < 8; ++y)
                for (int x = 8; x < 10; ++x)
                    ASSERT_EQ(plane[n++], img.at(x, y, c)) << "strip " << x << "," << y;
            for (int x = 0; x < 10; ++x)
                ASSERT_EQ(plane[n++], img.at(x, 8, c)) << "bottom row " << x;
        }
        RV_UI_ConvertFromCompress(coded.data(), 10, 9, 8);
        for (int y = 0; y < 9; ++y)
            for (int x = 8; x < 10; ++x)
                EXPECT_EQ(coded.at(x, y, 1), img.at(x, y, 1)) << "outside the block area exact";
    }
    {
        // With no whole block the layout shrinks to plain channel planes with untouched samples.
        const Image img = hdrtest::makeTexture(5, 5, 4);
        Image coded = img;
        RV_UI_ConvertToCompress(coded.data(), 5, 5, 8);
        for (int c = 0; c < 3; ++c)
            for (int i = 0; i < 25; ++i)
                ASSERT_EQ(coded.pixels[c * 25 + i], img.pixels[i * 3 + c]);
    }
}

TEST(BufferCompression, BlockTransformLossIsSmall)
{
    // Constant blocks come back with the truncation's downward bias.
    for (const auto& [value, back] : {std::pair<uint16_t, uint16_t>{1000, 999}, {65535, 65535}, {1, 0}, {0, 0}})
    {
        // The ends of the range matter most: 0 must not wrap round to a bright value and 65535
        // must not overflow to a dark one.
        const Image img = hdrtest::makeConstant(8, 8, value, value, value);
        for (unsigned flags : {4u, 8u})
            EXPECT_EQ(roundTrip(img, flags).pixels, hdrtest::makeConstant(8, 8, back, back, back).pixels)
                << value << " flags " << flags;
    }
    // Both sides are multiples of 8, so each sample passes through a block and the bound covers
    // the transform alone.
    const Image img = hdrtest::makeTexture(96, 72, 21);
    for (unsigned flags : {4u, 8u})
        EXPECT_LE(maxDifference(roundTrip(img, flags), img), 96) << "flags " << flags;
}

// A buffer read from a file that is not exactly width x height x 6 bytes is
// refused before anything is read or written.
TEST(BufferCompression, WrongSizedInputIsRefused)
{
    const Image img = hdrtest::makeTexture(16, 16, 5);
    const size_t bytes = img.bytes();
    for (size_t given : {bytes - 2, bytes - 6, bytes + 6, (size_t)0})
    {
        // The vector holds only the samples that really exist, even when the given size claims 6
        // bytes more. The refusal has to come from comparing sizes, 1536 bytes being the right one
        // here, before the data is touched.
        std::vector<uint16_t> truncated(img.pixels.begin(), img.pixels.begin() + std::min(given, bytes) / 2);
        const std::vector<uint16_t> before = truncated;
        EXPECT_EQ(RV_UI_ConvertFromCompress(truncated.data(), given, 16, 16, 8), RV_ERR_WRONG_SIZE);
        EXPECT_EQ(RV_UI_ConvertToCompress(truncated.data(), given, 16, 16, 3), RV_ERR_WRONG_SIZE);
        EXPECT_EQ(truncated, before);
    }
    Image ok = img;
    EXPECT_EQ(RV_UI_ConvertToCompress(ok.data(), bytes, 16, 16, 1), RV_OK);
    EXPECT_EQ(RV_UI_ConvertFromCompress(ok.data(), bytes, 16, 16, 1), RV_OK);
    EXPECT_EQ(ok.pixels, img.pixels);
    uint16_t one[3] = {1, 2, 3};
    // The true byte count is about 6 x 2^62, more than 64 bits can hold. A wrapped product could
    // pass for a small size, and the buffer has just three samples.
    EXPECT_EQ(RV_UI_ConvertFromCompress(one, 6, INT_MAX, INT_MAX, 8), RV_ERR_WRONG_SIZE) << "size overflows";
    EXPECT_EQ(RV_UI_ConvertFromCompress(one, INT_MAX, INT_MAX, 8), RV_ERR_WRONG_SIZE);
    EXPECT_EQ(one[0], 1);
    EXPECT_EQ(RV_UI_ConvertFromCompress(one, 0, -4, 3, 8), RV_OK) << "an empty image has no bytes";
}

TEST(BufferCompression, NoTemporaryChangesNothing)
{
    const Image img = hdrtest::makeTexture(24, 16, 6);
    // Each of these flag sets needs a temporary. Sets 3 and 15 also contain the row delta, which
    // needs none: if it ran before the allocation was found to fail, the picture would be left
    // half coded.
    for (unsigned flags : {1u, 3u, 8u, 15u})
    {
        Image work = img;
        {
            hdrtest::FailAllocations fail(0);
            EXPECT_EQ(RV_UI_ConvertToCompress(work.data(), 24, 16, flags), RV_ERR_NOMEM);
            EXPECT_EQ(RV_UI_ConvertFromCompress(work.data(), 24, 16, flags), RV_ERR_NOMEM);
        }
        EXPECT_EQ(work.pixels, img.pixels) << "flags " << flags;
    }
    Image work = img;
    hdrtest::FailAllocations fail(0);
    EXPECT_EQ(RV_UI_ConvertToCompress(work.data(), 24, 16, 2), RV_OK) << "the row delta needs no temporary";
}
