// Threshold bitmaps, their smoothing and congruence.
#include "engine/RV_engine.h"
#include "tests/support/harness.h"

#include <algorithm>
#include <cmath>
#include <random>

using hdrtest::Image;

namespace
{
using ConvertFn = void (*)(const uint16_t*, uint8_t*, int, int, float*, float*, float*);

struct MtbVariant
{
    const char* name;
    ConvertFn convert;
    int levels;
};

const MtbVariant kVariants[] = {{"MTB2", RV_convertToMTB2, 2},
                             {"MTB4", RV_convertToMTB4, 4},
                             {"MTB", RV_convertToMTB, 4},
                             {"MTB6", RV_convertToMTB6, 6},
                             {"MTB12", RV_convertToMTB12, 12}};

// With weights 0.25, 0.25, 0.5 a grey value v has the luminance index v >> 2.
uint16_t greyForIndex(int index)
{
    return (uint16_t)(index * 4);
}

struct Converted
{
    std::vector<uint8_t> bitmap;
    float low = -1, mid = -1, high = -1;
};

Converted convert(const MtbVariant& v, const Image& img)
{
    Converted c;
    c.bitmap.assign((size_t)img.width * img.height, 0xEE);
    v.convert(img.data(), c.bitmap.data(), img.width, img.height, &c.low, &c.mid, &c.high);
    return c;
}

std::vector<uint8_t> randomBitmap(int width, int height, int levels, uint32_t seed)
{
    std::mt19937 rng(seed);
    std::vector<uint8_t> b((size_t)width * height);
    for (auto& v : b)
        v = (uint8_t)(rng() % levels);
    return b;
}

// The smoothing formula written out directly: window x - r + 1 .. x + r in
// both passes, edge pixels repeated, each pass averaged as
// (sum * floor(2^20 / 2r)) >> 20.
std::vector<uint8_t> boxReference(const std::vector<uint8_t>& in, int width, int height, int r)
{
    std::vector<uint8_t> h(in.size()), out(in.size());
    const long long scale = 1048576 / (2 * r);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            int sum = 0;
            for (int i = x - r + 1; i <= x + r; ++i)
                sum += in[(size_t)y * width + std::clamp(i, 0, width - 1)];
            h[(size_t)y * width + x] = (uint8_t)((sum * scale) >> 20);
        }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            int sum = 0;
            for (int i = y - r + 1; i <= y + r; ++i)
                sum += h[(size_t)std::clamp(i, 0, height - 1) * width + x];
            out[(size_t)y * width + x] = (uint8_t)((sum * scale) >> 20);
        }
    return out;
}

class MTBTest : public ::testing::Test
{
protected:
    hdrtest::LuminanceWeights m_weights{0.25f, 0.25f, 0.5f};
};
}  // namespace

TEST_F(MTBTest, UniformImagesPutEveryPixelIntoTheTopClass)
{
    struct Case
    {
        int index;
        float threshold;
    };
    // Black, a mid grey, and white (index 16383 is never tested by the walk).
    const Case cases[] = {{0, 0.0f}, {3000, 3000 * 6.103888e-5f}, {16383, 1.0f}};
    for (const MtbVariant& v : kVariants)
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(v.name) + " index " + std::to_string(c.index));
            const uint16_t g = c.index == 16383 ? 65535 : greyForIndex(c.index);
            const Image img = hdrtest::makeConstant(37, 23, g, g, g);
            const Converted out = convert(v, img);
            EXPECT_FLOAT_EQ(out.low, c.threshold);
            EXPECT_FLOAT_EQ(out.mid, c.threshold);
            EXPECT_FLOAT_EQ(out.high, c.threshold);
            for (uint8_t b : out.bitmap)
                ASSERT_EQ(b, v.levels - 1);
        }
}

TEST_F(MTBTest, RampIsSplitAtTheVariantsQuantiles)
{
    // A horizontal ramp over the whole luminance range: each class covers the
    // share between its two quantiles.
    const int width = 1600, height = 8;
    Image img = hdrtest::makeImage(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const uint16_t g = (uint16_t)(x * 65535 / (width - 1));
            img.at(x, y, 0) = img.at(x, y, 1) = img.at(x, y, 2) = g;
        }
    struct Expect
    {
        const MtbVariant* variant;
        std::vector<int> upperPercents;  // cumulative share at the end of each class
    };
    const Expect expects[] = {
        {&kVariants[0], {50, 100}},
        {&kVariants[1], {17, 50, 83, 100}},
        {&kVariants[3], {17, 33, 50, 66, 83, 100}},
        {&kVariants[4], {8, 17, 25, 33, 42, 50, 58, 66, 74, 83, 92, 100}},
    };
    for (const Expect& e : expects)
    {
        SCOPED_TRACE(e.variant->name);
        const Converted out = convert(*e.variant, img);
        EXPECT_NEAR(out.low, 0.17f, 0.01f);
        EXPECT_NEAR(out.mid, 0.50f, 0.01f);
        EXPECT_NEAR(out.high, 0.83f, 0.01f);
        // Classes rise along the row and their widths follow the quantiles.
        std::vector<int> counts(e.variant->levels, 0);
        for (int x = 0; x < width; ++x)
        {
            if (x > 0)
            {
                ASSERT_GE(out.bitmap[x], out.bitmap[x - 1]);
            }
            ++counts[out.bitmap[x]];
        }
        int cumulative = 0;
        for (int c = 0; c < e.variant->levels; ++c)
        {
            cumulative += counts[c];
            EXPECT_NEAR(100.0 * cumulative / width, e.upperPercents[c], 1.0) << "class " << c;
        }
        // Every row is classed, not only the sampled ones.
        for (int y = 1; y < height; ++y)
            ASSERT_TRUE(std::equal(out.bitmap.begin(), out.bitmap.begin() + width,
                                   out.bitmap.begin() + (size_t)y * width));
    }
}

TEST_F(MTBTest, HistogramSamplesEveryPixelBelow800AndEverySecondColumnAt800)
{
    // Even columns black, odd columns white: a full count sees both, every
    // second column sees only black.
    auto stripes = [](int width, int height) {
        Image img = hdrtest::makeImage(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 1; x < width; x += 2)
                img.at(x, y, 0) = img.at(x, y, 1) = img.at(x, y, 2) = greyForIndex(8000);
        return img;
    };
    const Converted full = convert(kVariants[1], stripes(799, 799));
    EXPECT_FLOAT_EQ(full.mid, 0.0f);
    EXPECT_FLOAT_EQ(full.high, 8000 * 6.103888e-5f);
    const Converted sampled = convert(kVariants[1], stripes(800, 799));
    EXPECT_FLOAT_EQ(sampled.high, 0.0f);
    // The mapping still covers every pixel: the white columns get the top class.
    EXPECT_EQ(sampled.bitmap[1], 3);
}

TEST_F(MTBTest, BoundaryIsTakenFromTheRoundedThreshold)
{
    // 10 % of the pixels at index 1024, the rest at 1025: every quantile lies
    // at bin 1025, whose threshold 1025 / 16383 gives the boundary 1024, so
    // the darker pixels are classed with the brighter ones.
    Image img = hdrtest::makeConstant(100, 10, greyForIndex(1025), greyForIndex(1025),
                                      greyForIndex(1025));
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 10; ++y)
            img.at(x, y, 0) = img.at(x, y, 1) = img.at(x, y, 2) = greyForIndex(1024);
    const Converted out = convert(kVariants[1], img);
    EXPECT_FLOAT_EQ(out.low, 1025 * 6.103888e-5f);
    EXPECT_EQ(out.bitmap[0], 3);
    EXPECT_EQ(out.bitmap[99], 3);
}

TEST_F(MTBTest, OutOfRangeWeightsStayInsideTheClassTable)
{
    // A weight triple that does not sum to a positive value is stored as given.
    hdrtest::LuminanceWeights weights(-3.0f, 2.0f, 0.0f);
    const Image img = hdrtest::makeTexture(64, 48, 5);
    const Converted out = convert(kVariants[1], img);
    for (uint8_t b : out.bitmap)
        ASSERT_LE(b, 3);
}

TEST(MTBSmoothing, BoxSmoothingFollowsItsFormula)
{
    struct Case
    {
        uint32_t mode;
        int width, height, radius;
    };
    const Case cases[] = {
        {2, 37, 29, 2},  // the 4 x 4 variant
        {2, 5, 5, 2},    // smallest bitmap of the 4 x 4 variant
        {2, 4, 4, 2},    // N x N with r = 2
        {2, 2, 9, 1},    // narrower than the mode: r = width - 1
        {3, 21, 17, 3},  // N x N with another mode
        {60, 130, 3, 60} // sums beyond one byte per column
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " " + std::to_string(c.width) + "x" +
                     std::to_string(c.height));
        const std::vector<uint8_t> in = randomBitmap(c.width, c.height, 4, 7 + c.width);
        std::vector<uint8_t> bitmap = in, scratch(in.size());
        RV_smoothMTB(c.mode, c.width, c.height, bitmap.data(), scratch.data());
        EXPECT_EQ(bitmap, boxReference(in, c.width, c.height, c.radius));
        for (uint8_t b : bitmap)
            ASSERT_LE(b, 3);
    }
    // The 4 x 4 variant and N x N with r = 2 agree wherever both apply.
    const std::vector<uint8_t> in = randomBitmap(19, 11, 4, 3);
    std::vector<uint8_t> a = in, b = in, scratch(in.size());
    RV_smoothMTB4x4(19, 11, a.data(), scratch.data());
    RV_smoothMTBNxN(2, 19, 11, b.data(), scratch.data());
    EXPECT_EQ(a, b);
}

TEST_F(MTBTest, StripedVariantsGiveThePlainBytesAtAnyThreadCount)
{
    // Frames large enough to be split, with stripes of a few rows and odd
    // widths; every byte and threshold must match the one-pass functions.
    const int sizes[][2] = {{397, 251}, {1031, 67}, {260, 260}};
    for (const auto& size : sizes)
    {
        const int w = size[0], h = size[1];
        const Image img = hdrtest::makeTexture(w, h, 11 + w);
        std::vector<uint8_t> plain((size_t)w * h), scratch(plain.size());
        float low = 0, mid = 0, high = 0;
        RV_convertToMTB(img.data(), plain.data(), w, h, &low, &mid, &high);
        const std::vector<uint8_t> classes = plain;
        RV_smoothMTB(2, w, h, plain.data(), scratch.data());
        for (int threads : {1, 3, 8, 13})
        {
            SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + " threads " + std::to_string(threads));
            hdrtest::ThreadCount count(threads);
            std::vector<uint8_t> striped(plain.size(), 0x77), stripedScratch(plain.size());
            float l = -1, m = -1, hi = -1;
            RV_convertToMTBStriped(img.data(), striped.data(), w, h, &l, &m, &hi);
            EXPECT_EQ(striped, classes);
            EXPECT_EQ(l, low);
            EXPECT_EQ(m, mid);
            EXPECT_EQ(hi, high);
            RV_smoothMTBStriped(2, w, h, striped.data(), stripedScratch.data());
            EXPECT_EQ(striped, plain);
        }
    }
}

TEST(MTBSmoothing, SingleBrightPixelDisappears)
{
    std::vector<uint8_t> bitmap(16 * 16, 0), scratch(bitmap.size());
    bitmap[8 * 16 + 8] = 3;
    RV_smoothMTB(2, 16, 16, bitmap.data(), scratch.data());
    EXPECT_TRUE(std::all_of(bitmap.begin(), bitmap.end(), [](uint8_t v) { return v == 0; }));
}

TEST(MTBSmoothing, FailedAllocationLeavesBothBuffersUnchanged)
{
    const std::vector<uint8_t> in = randomBitmap(12, 12, 4, 9);
    for (uint32_t mode : {2u, 3u})
    {
        std::vector<uint8_t> bitmap = in, scratch(in.size(), 0x55);
        {
            hdrtest::FailAllocations fail(0);
            RV_smoothMTB(mode, 12, 12, bitmap.data(), scratch.data());
        }
        EXPECT_EQ(bitmap, in);
        EXPECT_TRUE(std::all_of(scratch.begin(), scratch.end(), [](uint8_t v) { return v == 0x55; }));
    }
}

TEST(MTBSmoothing, MedianOfNine)
{
    const int w = 13, h = 9;
    const std::vector<uint8_t> in = randomBitmap(w, h, 12, 11);
    std::vector<uint8_t> bitmap = in, scratch(in.size());
    RV_smoothmedianMTB3x3(w, h, bitmap.data(), scratch.data());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            std::vector<uint8_t> n;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    n.push_back(in[(size_t)std::clamp(y + dy, 0, h - 1) * w + std::clamp(x + dx, 0, w - 1)]);
            std::nth_element(n.begin(), n.begin() + 4, n.end());
            ASSERT_EQ(bitmap[(size_t)y * w + x], n[4]) << x << "," << y;
        }
    EXPECT_EQ(scratch, bitmap);
}

TEST(MTBCongruence, SampledAndFullShares)
{
    const std::vector<uint8_t> a8(64, 2);
    EXPECT_FLOAT_EQ(RV_calcMTBcongruence(a8.data(), a8.data(), 8, 8), 1.0f);
    const std::vector<uint8_t> a6(36, 1);
    EXPECT_FLOAT_EQ(RV_calcMTBcongruence(a6.data(), a6.data(), 6, 6), 4.0f / 2.25f);

    // Only rows and columns 0, 4, 8, ... count in the sampled share.
    std::vector<uint8_t> b8 = a8;
    b8[1] = 0;           // not a sample
    b8[4 * 8 + 4] = 0;   // a sample
    EXPECT_FLOAT_EQ(RV_calcMTBcongruence(a8.data(), b8.data(), 8, 8), 3.0f / 4.0f);
    EXPECT_FLOAT_EQ(RV_calcMTBcongruenceFull(a8.data(), b8.data(), 8, 8), 62.0f / 64.0f);

    EXPECT_EQ(RV_calcMTBcongruence(nullptr, a8.data(), 8, 8), 0.0f);
    EXPECT_EQ(RV_calcMTBcongruenceFull(a8.data(), nullptr, 8, 8), 0.0f);
}

TEST_F(MTBTest, ImageCongruence)
{
    const int w = 160, h = 120;
    const Image a = hdrtest::makeTexture(w, h, 21);
    Image gamma = a;
    for (auto& v : gamma.pixels)
        v = (uint16_t)(std::pow(v / 65535.0, 0.6) * 65535.0);
    const Image other = hdrtest::makeTexture(w, h, 99);

    const float same = RV_UI_CalcImageCongruence(a.data(), gamma.data(), w, h);
    const float different = RV_UI_CalcImageCongruence(a.data(), other.data(), w, h);
    EXPECT_GT(same, 0.9f);
    EXPECT_LT(different, 0.6f);
    EXPECT_FLOAT_EQ(RV_UI_CalcImageCongruence(a.data(), a.data(), w, h), 1.0f);

    // The constant-source form against a reference bitmap made the same way.
    std::vector<uint8_t> ref((size_t)w * h), bitmap(ref.size()), scratch(ref.size());
    RV_convertToMTB(a.data(), ref.data(), w, h, nullptr, nullptr, nullptr);
    RV_smoothMTB(2, w, h, ref.data(), scratch.data());
    EXPECT_FLOAT_EQ(RV_UI_CalcImageCongruenceConstantSrc(ref.data(), scratch.data(), bitmap.data(),
                                                         gamma.data(), w, h),
                    same);

    // Colour congruence: a darker copy keeps every colour's direction.
    Image darker = a;
    for (auto& v : darker.pixels)
        v = (uint16_t)(v / 2);
    EXPECT_NEAR(RV_calcRGBcongruenceFull(a.data(), darker.data(), w, h), 1.0f, 1e-3f);
    EXPECT_LT(RV_calcRGBcongruenceFull(a.data(), hdrtest::makeConstant(w, h, 65535, 0, 0).data(), w, h), 0.8f);

    EXPECT_EQ(RV_UI_CalcImageCongruence(nullptr, a.data(), w, h), 0.0f);
    EXPECT_EQ(RV_calcRGBcongruenceFull(a.data(), nullptr, w, h), 0.0f);
    EXPECT_EQ(RV_UI_CalcImageCongruenceConstantSrc(ref.data(), scratch.data(), bitmap.data(), nullptr, w, h), 0.0f);
    for (int successes : {0, 1, 2})
    {
        hdrtest::FailAllocations fail(successes);
        EXPECT_EQ(RV_UI_CalcImageCongruence(a.data(), gamma.data(), w, h), 0.0f);
    }
}

TEST_F(MTBTest, CongruencePossibleOnlyForImagesThatAreNeitherBlackNorWhite)
{
    EXPECT_EQ(RV_UI_CalcImageCongruencePossible(hdrtest::makeTexture(64, 64, 1).data(), 64, 64), 1u);
    EXPECT_EQ(RV_UI_CalcImageCongruencePossible(hdrtest::makeConstant(64, 64, 0, 0, 0).data(), 64, 64), 0u);
    EXPECT_EQ(RV_UI_CalcImageCongruencePossible(
                  hdrtest::makeConstant(64, 64, 65535, 65535, 65535).data(), 64, 64),
              0u);
    EXPECT_EQ(RV_UI_CalcImageCongruencePossible(nullptr, 64, 64), 0u);
    hdrtest::FailAllocations fail(1);
    EXPECT_EQ(RV_UI_CalcImageCongruencePossible(hdrtest::makeTexture(64, 64, 1).data(), 64, 64), 0u);
}
