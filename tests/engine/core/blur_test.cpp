#include "engine/core/RV_blur.h"
#include "engine/core/RV_errors.h"

#include "tests/support/harness.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using hdrtest::Image;

namespace
{
RV_Params recordFor(float kernel, float passes)
{
    RV_Params params{};
    params.p[0][0] = kernel;
    params.p[1][0] = passes;
    return params;
}

std::vector<uint16_t> row(std::initializer_list<uint16_t> values)
{
    return std::vector<uint16_t>(values);
}

TEST(Blur, LonePixelSpreadsOverTheWindowOfTheRadius)
{
    // r = 1: the window of output i is samples i and i + 1, so a lone pixel
    // at 5 reaches outputs 4 and 5. A height of 1 leaves the vertical step
    // at the horizontal result.
    std::vector<uint16_t> map(10, 0);
    map[5] = 65535;
    ASSERT_EQ(RV_BlurUnsignedShortBufferKernelSize(1, 1, 10, 1, map.data(), map.data(), 2, 2), RV_OK);
    EXPECT_EQ(map, row({0, 0, 0, 0, 32640, 32640, 0, 0, 0, 0}));

    // The same in a column: the vertical step spreads it the same way.
    std::vector<uint16_t> column(2 * 10, 0);
    column[5 * 2] = 65535;
    column[5 * 2 + 1] = 65535;
    ASSERT_EQ(RV_MT_BlurUnsignedShortBufferKernelSize(1, 1, 2, 10, column.data(), column.data(), 2, 2), RV_OK);
    for (int y = 0; y < 10; ++y)
        EXPECT_EQ(column[y * 2], (y == 4 || y == 5) ? 32640 : 0) << y;
}

TEST(Blur, ConstantImageLosesOnlyTheFixedPointRounding)
{
    Image img = hdrtest::makeConstant(17, 9, 65535, 65535, 65535);
    ASSERT_EQ(RV_MT_BlurUnsignedShort3BufferKernelSize(1, 1, 17, 9, img.data(), img.data(), 6, 6), RV_OK);
    for (uint16_t v : img.pixels)
        ASSERT_EQ(v, 65408);

    // Constant values that survive the mean stay exactly, at any radius.
    Image flat = hdrtest::makeConstant(40, 30, 25600, 512, 0);
    const Image before = flat;
    ASSERT_EQ(RV_BlurUnsignedShort3BufferKernelSize(24, 3, 40, 30, flat.data(), flat.data(), 6, 6), RV_OK);
    for (size_t i = 0; i < flat.pixels.size(); i += 3)
    {
        ASSERT_LE(before.pixels[i] - flat.pixels[i], 256);
        ASSERT_LE(before.pixels[i + 1] - flat.pixels[i + 1], 2);
        ASSERT_EQ(flat.pixels[i + 2], 0);
    }

    // Signed maps shift arithmetically: -1 becomes (((-2 >> 8) * 32768) >> 8) = -128.
    std::vector<int16_t> negative(12 * 4, -1);
    ASSERT_EQ(RV_MT_BlurSignedShortBufferKernelSize(1, 1, 12, 4, negative.data(), negative.data(), 2, 2), RV_OK);
    for (int16_t v : negative)
        ASSERT_EQ(v, -128);
}

TEST(Blur, PassesRadiusAndWidthLimit)
{
    const Image src = hdrtest::makeTexture(31, 23, 7);

    // Kernel 30 in 3 passes = three in-place passes with r = 10.
    Image threePasses = src;
    ASSERT_EQ(RV_MT_BlurUnsignedShort3BufferKernelSize(30, 3, 31, 23, threePasses.data(), threePasses.data(), 6, 6),
              RV_OK);
    Image stepwise = src;
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(RV_MT_BlurUnsignedShort3BufferKernelSize(10, 1, 31, 23, stepwise.data(), stepwise.data(), 6, 6),
                  RV_OK);
    EXPECT_EQ(threePasses.pixels, stepwise.pixels);

    // Width 5, kernel 20: r becomes 4 for both steps.
    const Image narrow = hdrtest::makeTexture(5, 12, 3);
    Image cut = narrow, four = narrow;
    ASSERT_EQ(RV_BlurUnsignedShort3BufferKernelSize(20, 1, 5, 12, cut.data(), cut.data(), 6, 6), RV_OK);
    ASSERT_EQ(RV_BlurUnsignedShort3BufferKernelSize(4, 1, 5, 12, four.data(), four.data(), 6, 6), RV_OK);
    EXPECT_EQ(cut.pixels, four.pixels);
    EXPECT_NE(cut.pixels, narrow.pixels);

    // A separate destination: every pass starts again from the source.
    Image once = src, twice = src;
    Image out = hdrtest::makeImage(31, 23);
    ASSERT_EQ(RV_BlurUnsignedShort3BufferKernelSize(2, 2, 31, 23, src.data(), out.data(), 6, 6), RV_OK);
    ASSERT_EQ(RV_BlurUnsignedShort3BufferKernelSize(1, 1, 31, 23, once.data(), once.data(), 6, 6), RV_OK);
    EXPECT_EQ(out.pixels, once.pixels);
}

TEST(Blur, NothingToDoLeavesTheBufferAlone)
{
    const Image src = hdrtest::makeTexture(9, 7, 11);
    Image img = src;
    // Radius 0 (kernel below the pass count), no passes, slot 1 below 1.
    EXPECT_EQ(RV_MT_BlurUnsignedShort3BufferKernelSize(1, 2, 9, 7, img.data(), img.data(), 6, 6), RV_OK);
    EXPECT_EQ(RV_MT_BlurUnsignedShort3BufferKernelSize(5, 0, 9, 7, img.data(), img.data(), 6, 6), RV_OK);
    std::vector<uint16_t> map(9 * 7, 1000);
    map[3] = 0;
    const std::vector<uint16_t> mapBefore = map;
    const RV_Params noPasses = recordFor(10.f, 0.5f);
    EXPECT_EQ(RV_BlurUnsignedShortBuffer(9, 7, map.data(), map.data(), 2, 2, &noPasses), RV_OK);
    EXPECT_EQ(map, mapBefore);
    EXPECT_EQ(img.pixels, src.pixels);
}

TEST(Blur, OnePixelWideOrHighImages)
{
    // Width 1 brings the radius to 0: nothing is blurred, nothing divides by zero.
    Image column = hdrtest::makeTexture(1, 40, 5);
    const Image columnBefore = column;
    EXPECT_EQ(RV_MT_BlurUnsignedShort3BufferKernelSize(8, 1, 1, 40, column.data(), column.data(), 6, 6), RV_OK);
    EXPECT_EQ(column.pixels, columnBefore.pixels);
    std::vector<float> plane(40, 0.5f);
    EXPECT_EQ(RV_BlurFloatBufferKernelSize(8, 2, 1, 40, plane.data(), plane.data(), 4, 4), RV_OK);
    const RV_Params record = recordFor(6.f, 1.f);
    std::vector<int16_t> signedColumn(40, -300);
    EXPECT_EQ(RV_BlurSignedShortBufferNoClip(1, 40, signedColumn.data(), signedColumn.data(), 2, 2, &record),
              RV_OK);

    // Height 1 blurs the row; the vertical step only repeats the row.
    Image line = hdrtest::makeTexture(40, 1, 5);
    EXPECT_EQ(RV_MT_BlurUnsignedShort3BufferKernelSize(6, 1, 40, 1, line.data(), line.data(), 6, 6), RV_OK);
    std::vector<float> floatLine(3 * 40, 0.f);
    floatLine[3 * 20] = 1.f;
    EXPECT_EQ(RV_MT_BlurFloat3BufferKernelSize(2, 1, 40, 1, floatLine.data(), floatLine.data(), 12, 12), RV_OK);
    EXPECT_FLOAT_EQ(floatLine[3 * 19], 0.25f);
    EXPECT_FLOAT_EQ(floatLine[3 * 22], 0.f);
}

TEST(Blur, WrappedMembersSeeTheOtherBorder)
{
    // A 4 x 4 map: column 3 is bright, the rest dark. r = 1.
    const RV_Params record = recordFor(1.f, 1.f);
    std::vector<uint16_t> map(16, 0);
    for (int y = 0; y < 4; ++y)
        map[y * 4 + 3] = 51200;
    std::vector<uint16_t> wrapped = map, clamped = map;
    ASSERT_EQ(RV_BlurUnsignedShortBufferNoClip(4, 4, wrapped.data(), wrapped.data(), 2, 2, &record), RV_OK);
    ASSERT_EQ(RV_BlurUnsignedShortBuffer(4, 4, clamped.data(), clamped.data(), 2, 2, &record), RV_OK);
    // Output 0 averages samples 0 and 1; output 3 averages 3 and 0.
    EXPECT_EQ(wrapped[0], 0);
    EXPECT_EQ(wrapped[2], 25600);
    EXPECT_EQ(wrapped[3], 25600);
    EXPECT_EQ(clamped[3], 51200);

    // The same across rows: row 3 sees row 0.
    std::vector<int16_t> rows(16, 0);
    for (int x = 0; x < 4; ++x)
        rows[3 * 4 + x] = -25600;
    std::vector<int16_t> wrappedRows = rows, clampedRows = rows;
    ASSERT_EQ(RV_BlurSignedShortBufferNoClip(4, 4, wrappedRows.data(), wrappedRows.data(), 2, 2, &record), RV_OK);
    ASSERT_EQ(RV_BlurSignedShortBuffer(4, 4, clampedRows.data(), clampedRows.data(), 2, 2, &record), RV_OK);
    EXPECT_EQ(wrappedRows[3 * 4], -12800);
    EXPECT_EQ(wrappedRows[0], 0);
    EXPECT_EQ(clampedRows[3 * 4], -25600);
}

TEST(Blur, RedBlueMemberLeavesGreenAlone)
{
    Image img = hdrtest::makeTexture(20, 15, 9);
    const Image before = img;
    ASSERT_EQ(RV_MT_BlurUnsignedShort3RBBufferKernelSize(6, 2, 20, 15, img.data(), img.data(), 6, 6), RV_OK);
    Image full = before;
    ASSERT_EQ(RV_MT_BlurUnsignedShort3BufferKernelSize(6, 2, 20, 15, full.data(), full.data(), 6, 6), RV_OK);
    for (size_t i = 0; i < img.pixels.size(); i += 3)
    {
        ASSERT_EQ(img.pixels[i + 1], before.pixels[i + 1]);
        ASSERT_EQ(img.pixels[i], full.pixels[i]);
        ASSERT_EQ(img.pixels[i + 2], full.pixels[i + 2]);
    }
}

// The blur by its definition: each output the fixed-point mean of the 2r
// samples i - r + 1 .. i + r, edges repeated; rows first, then columns.
Image referenceBlur(Image img, int radius, int passes)
{
    const int w = img.width, h = img.height;
    const int r = radius >= w ? w - 1 : radius;
    const uint32_t fixed = 65536 / (2 * r);
    const auto mean = [&](uint32_t sum) { return static_cast<uint16_t>(((sum >> 8) * fixed) >> 8); };
    for (int pass = 0; pass < passes; ++pass)
    {
        Image rows = img;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 3; ++c)
                {
                    uint32_t sum = 0;
                    for (int k = x - r + 1; k <= x + r; ++k)
                        sum += img.at(std::clamp(k, 0, w - 1), y, c);
                    rows.at(x, y, c) = mean(sum);
                }
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 3; ++c)
                {
                    uint32_t sum = 0;
                    for (int k = y - r + 1; k <= y + r; ++k)
                        sum += rows.at(x, std::clamp(k, 0, h - 1), c);
                    img.at(x, y, c) = mean(sum);
                }
    }
    return img;
}

TEST(Blur, MatchesTheDefinitionOnTallAndShortImages)
{
    // Tall images run through several groups of rows; radii beyond the height
    // and the width are covered as well.
    struct Case
    {
        int width, height, kernel, passes;
    };
    const Case cases[] = {{23, 700, 12, 2}, {9, 420, 30, 1}, {40, 6, 9, 1},
                          {7, 300, 25, 1},  {31, 1, 3, 3},   {301, 29, 21, 3}};
    for (const Case& c : cases)
    {
        const Image src = hdrtest::makeTexture(c.width, c.height, 31);
        const Image expected = referenceBlur(src, c.kernel / c.passes, c.passes);
        Image single = src;
        ASSERT_EQ(RV_BlurUnsignedShort3BufferKernelSize(c.kernel, c.passes, c.width, c.height, single.data(),
                                                        single.data(), 6, 6),
                  RV_OK);
        EXPECT_EQ(single.pixels, expected.pixels) << c.width << " x " << c.height;
        hdrtest::expectSameForThreadCounts([&] {
            Image img = src;
            EXPECT_EQ(RV_MT_BlurUnsignedShort3BufferKernelSize(c.kernel, c.passes, c.width, c.height, img.data(),
                                                               img.data(), 6, 6),
                      RV_OK);
            EXPECT_EQ(img.pixels, expected.pixels) << c.width << " x " << c.height;
            return hdrtest::asBytes(img.pixels);
        });
    }
}

// Puts the blur's vector setting back when it goes.
// The one-channel members' inputs from an RGB16 picture: its green plane,
// and channel `signedChannel` moved to the signed range.
struct ChannelPlanes
{
    std::vector<uint16_t> green;
    std::vector<int16_t> shifted;
};

ChannelPlanes channelPlanesOf(const Image& src, int signedChannel)
{
    const size_t pixels = static_cast<size_t>(src.width) * src.height;
    ChannelPlanes planes{std::vector<uint16_t>(pixels), std::vector<int16_t>(pixels)};
    for (size_t i = 0; i < pixels; ++i)
    {
        planes.green[i] = src.pixels[i * 3 + 1];
        planes.shifted[i] = static_cast<int16_t>(static_cast<int>(src.pixels[i * 3 + signedChannel]) - 32768);
    }
    return planes;
}

struct VectorUnitsGuard
{
    const bool saved = RV_BlurVectorUnits();
    ~VectorUnitsGuard() { RV_BlurSetVectorUnits(saved); }
};

TEST(Blur, VectorAndScalarRunsGiveTheSameBits)
{
    // Every 16-bit member that has vector runs, with them and without: rows
    // of many eight-sample steps with a ragged end, a radius that leaves a
    // short middle or none, wrapped edges. A grey plane blurs as the same
    // channel of the RGB image.
    struct Case
    {
        int width, height, kernel, passes;
    };
    const Case cases[] = {{301, 29, 21, 3}, {67, 40, 2, 1}, {50, 33, 96, 4}, {1003, 7, 9, 1}};
    std::vector<uint16_t> table(65536);
    for (size_t i = 0; i < table.size(); ++i)
        table[i] = static_cast<uint16_t>(i ^ 0x5a5a);
    const VectorUnitsGuard guard;
    for (const Case& c : cases)
    {
        const Image src = hdrtest::makeTexture(c.width, c.height, 41);
        const ChannelPlanes planes = channelPlanesOf(src, 0);
        const std::vector<uint16_t>& green = planes.green;
        const std::vector<int16_t>& signedRed = planes.shifted;
        const size_t pixels = green.size();
        const RV_Params record = recordFor(static_cast<float>(c.kernel), static_cast<float>(c.passes));
        const auto run = [&](bool vector) {
            RV_BlurSetVectorUnits(vector);
            Image rgb = src, chained = hdrtest::makeImage(c.width, c.height);
            std::vector<uint16_t> grey = green;
            std::vector<int16_t> map = signedRed, wrapped = signedRed;
            EXPECT_EQ(RV_MT_BlurUnsignedShort3BufferKernelSize(c.kernel, c.passes, c.width, c.height, rgb.data(),
                                                               rgb.data(), 6, 6),
                      RV_OK);
            EXPECT_EQ(RV_MT_BlurUnsignedShort3BufferChained(c.kernel, c.passes, c.width, c.height, src.data(),
                                                            chained.data(), table.data()),
                      RV_OK);
            EXPECT_EQ(RV_MT_BlurUnsignedShortBufferKernelSize(c.kernel, c.passes, c.width, c.height, grey.data(),
                                                              grey.data(), 2, 2),
                      RV_OK);
            EXPECT_EQ(RV_MT_BlurSignedShortBufferKernelSize(c.kernel, c.passes, c.width, c.height, map.data(),
                                                            map.data(), 2, 2),
                      RV_OK);
            EXPECT_EQ(RV_BlurSignedShortBufferNoClip(c.width, c.height, wrapped.data(), wrapped.data(), 2, 2, &record),
                      RV_OK);
            for (size_t i = 0; i < pixels; ++i)
                if (grey[i] != rgb.pixels[i * 3 + 1])
                {
                    ADD_FAILURE() << "grey plane differs at " << i << ", " << c.width << " x " << c.height;
                    break;
                }
            std::vector<uint8_t> bytes = hdrtest::asBytes(rgb.pixels);
            for (const std::vector<uint8_t>& more : {hdrtest::asBytes(chained.pixels), hdrtest::asBytes(map),
                                                     hdrtest::asBytes(wrapped)})
                bytes.insert(bytes.end(), more.begin(), more.end());
            return bytes;
        };
        EXPECT_EQ(run(true), run(false)) << c.width << " x " << c.height << ", kernel " << c.kernel;
    }
}

TEST(Blur, ChainedMemberBlursEveryPassAndMapsTheResult)
{
    // Several passes in flight at once (tall images, radii beyond one group
    // of rows, more passes than run together), one pass, radius 0 (only the
    // table), and a separate destination, whose passes still chain.
    struct Case
    {
        int width, height, kernel, passes;
    };
    const Case cases[] = {{23, 700, 12, 4}, {131, 800, 260, 2}, {9, 420, 30, 7}, {40, 6, 9, 2},
                          {31, 1, 3, 3},    {12, 50, 3, 4}};
    std::vector<uint16_t> table(65536);
    for (size_t i = 0; i < table.size(); ++i)
        table[i] = static_cast<uint16_t>(i ^ 0x5a5a);
    for (const Case& c : cases)
    {
        const Image src = hdrtest::makeTexture(c.width, c.height, 17);
        Image expected = c.kernel / c.passes >= 1 ? referenceBlur(src, c.kernel / c.passes, c.passes) : src;
        for (uint16_t& v : expected.pixels)
            v = table[v];
        hdrtest::expectSameForThreadCounts([&] {
            Image source = src, dest = hdrtest::makeImage(c.width, c.height);
            EXPECT_EQ(RV_MT_BlurUnsignedShort3BufferChained(c.kernel, c.passes, c.width, c.height, source.data(),
                                                            dest.data(), table.data()),
                      RV_OK);
            EXPECT_EQ(source.pixels, src.pixels);
            EXPECT_EQ(dest.pixels, expected.pixels) << c.width << " x " << c.height << ", kernel " << c.kernel;
            Image inPlace = src;
            EXPECT_EQ(RV_MT_BlurUnsignedShort3BufferChained(c.kernel, c.passes, c.width, c.height, inPlace.data(),
                                                            inPlace.data(), table.data()),
                      RV_OK);
            EXPECT_EQ(inPlace.pixels, expected.pixels) << c.width << " x " << c.height << ", kernel " << c.kernel;
            return hdrtest::asBytes(dest.pixels);
        });
    }
    // Without a table the passes chain just the same; no memory, nothing written.
    const Image src = hdrtest::makeTexture(30, 300, 5);
    Image dest = hdrtest::makeImage(30, 300);
    ASSERT_EQ(RV_MT_BlurUnsignedShort3BufferChained(40, 4, 30, 300, src.data(), dest.data(), nullptr), RV_OK);
    EXPECT_EQ(dest.pixels, referenceBlur(src, 10, 4).pixels);
    Image untouched = hdrtest::makeImage(30, 300);
    hdrtest::FailAllocations fail(0);
    EXPECT_EQ(RV_MT_BlurUnsignedShort3BufferChained(40, 4, 30, 300, src.data(), untouched.data(), table.data()),
              RV_ERR_NOMEM);
    EXPECT_EQ(untouched.pixels, hdrtest::makeImage(30, 300).pixels);
}

TEST(Blur, MultiThreadedFormsAreBitIdenticalForAnyThreadCount)
{
    const Image src = hdrtest::makeTexture(97, 61, 21);

    // The single-threaded member gives the reference.
    Image reference = src;
    ASSERT_EQ(RV_BlurUnsignedShort3BufferKernelSize(21, 3, 97, 61, reference.data(), reference.data(), 6, 6), RV_OK);
    hdrtest::expectSameForThreadCounts([&] {
        Image img = src;
        EXPECT_EQ(RV_MT_BlurUnsignedShort3BufferKernelSize(21, 3, 97, 61, img.data(), img.data(), 6, 6), RV_OK);
        EXPECT_EQ(img.pixels, reference.pixels);
        return hdrtest::asBytes(img.pixels);
    });

    std::vector<int16_t> signedMap(97 * 61);
    std::vector<float> floats(97 * 61 * 3);
    for (size_t i = 0; i < signedMap.size(); ++i)
        signedMap[i] = static_cast<int16_t>(static_cast<int>(src.pixels[i * 3]) - 32768);
    for (size_t i = 0; i < floats.size(); ++i)
        floats[i] = src.pixels[i] / 65535.f;
    hdrtest::expectSameForThreadCounts([&] {
        std::vector<int16_t> map = signedMap;
        EXPECT_EQ(RV_MT_BlurSignedShortBufferKernelSize(9, 1, 97, 61, map.data(), map.data(), 2, 2), RV_OK);
        std::vector<float> f = floats;
        EXPECT_EQ(RV_MT_BlurFloat3BufferKernelSize(9, 1, 97, 61, f.data(), f.data(), 12, 12), RV_OK);
        std::vector<uint8_t> bytes = hdrtest::asBytes(map);
        const std::vector<uint8_t> more = hdrtest::asBytes(f);
        bytes.insert(bytes.end(), more.begin(), more.end());
        return bytes;
    });
}

TEST(Blur, WidePicturesRunAllPassesPerTileWithTheSameBits)
{
    // Wide enough for tiles of columns that carry every pass down the rows:
    // widths that split unevenly, radii reaching across several tiles,
    // pictures lower than the radius, one pass and four, tiles narrower than
    // two reaches; in place (the columns next to other tiles are then held
    // until every tile is done) and into a separate destination. The
    // single-threaded members, which blur pass after pass, give the bits.
    struct Case
    {
        int width, height, kernel, passes;
    };
    const Case cases[] = {{1100, 130, 40, 4}, {1537, 61, 96, 4}, {2053, 9, 150, 2}, {700, 200, 33, 1},
                          {1030, 300, 64, 4}, {1000, 300, 100, 4}};
    std::vector<uint16_t> table(65536);
    for (size_t i = 0; i < table.size(); ++i)
        table[i] = static_cast<uint16_t>(i ^ 0x3c3c);
    const VectorUnitsGuard guard;
    for (const bool vector : {true, false})
    {
        RV_BlurSetVectorUnits(vector);
        for (const Case& c : cases)
        {
            const Image src = hdrtest::makeTexture(c.width, c.height, 53);
            const ChannelPlanes planes = channelPlanesOf(src, 2);
            const std::vector<uint16_t>& green = planes.green;
            const std::vector<int16_t>& signedBlue = planes.shifted;
            Image expected = src;
            ASSERT_EQ(RV_BlurUnsignedShort3BufferKernelSize(c.kernel, c.passes, c.width, c.height, expected.data(),
                                                            expected.data(), 6, 6),
                      RV_OK);
            Image mapped = expected;
            for (uint16_t& v : mapped.pixels)
                v = table[v];
            std::vector<uint16_t> expectedGrey = green;
            ASSERT_EQ(RV_BlurUnsignedShortBufferKernelSize(c.kernel, c.passes, c.width, c.height,
                                                           expectedGrey.data(), expectedGrey.data(), 2, 2),
                      RV_OK);
            std::vector<int16_t> expectedSigned = signedBlue;
            const RV_Params record = recordFor(static_cast<float>(c.kernel), static_cast<float>(c.passes));
            ASSERT_EQ(RV_BlurSignedShortBuffer(c.width, c.height, expectedSigned.data(), expectedSigned.data(), 2,
                                               2, &record),
                      RV_OK);
            const std::string what = std::to_string(c.width) + " x " + std::to_string(c.height) + ", kernel " +
                                     std::to_string(c.kernel) + (vector ? ", vector" : ", scalar");
            hdrtest::expectSameForThreadCounts([&] {
                Image inPlace = src, chained = hdrtest::makeImage(c.width, c.height);
                EXPECT_EQ(RV_MT_BlurUnsignedShort3BufferKernelSize(c.kernel, c.passes, c.width, c.height,
                                                                   inPlace.data(), inPlace.data(), 6, 6),
                          RV_OK);
                EXPECT_EQ(inPlace.pixels, expected.pixels) << what;
                EXPECT_EQ(RV_MT_BlurUnsignedShort3BufferChained(c.kernel, c.passes, c.width, c.height, src.data(),
                                                                chained.data(), table.data()),
                          RV_OK);
                EXPECT_EQ(chained.pixels, mapped.pixels) << what;
                std::vector<uint16_t> grey = green;
                EXPECT_EQ(RV_MT_BlurUnsignedShortBufferKernelSize(c.kernel, c.passes, c.width, c.height, grey.data(),
                                                                  grey.data(), 2, 2),
                          RV_OK);
                EXPECT_EQ(grey, expectedGrey) << what;
                std::vector<int16_t> map = signedBlue;
                EXPECT_EQ(RV_MT_BlurSignedShortBufferKernelSize(c.kernel, c.passes, c.width, c.height, map.data(),
                                                                map.data(), 2, 2),
                          RV_OK);
                EXPECT_EQ(map, expectedSigned) << what;
                return hdrtest::asBytes(chained.pixels);
            });
        }
    }
}

TEST(Blur, TheTwoWalksOfATileMayMeetAnywhere)
{
    // Two workers share a tile of columns, one walking down from the top
    // row, the other up from the bottom row, until they meet. Wherever that
    // is (at either end, next to one, either side of the rows a walk keeps
    // back in place, the middle), in place and into a separate destination,
    // with pairs only and with a tile of one worker beside them, the bits
    // are those of the single-threaded member.
    const int width = 1100, height = 301, kernel = 40, passes = 4;  // radius 10, reach 40
    const Image src = hdrtest::makeTexture(width, height, 71);
    Image expected = src;
    ASSERT_EQ(RV_BlurUnsignedShort3BufferKernelSize(kernel, passes, width, height, expected.data(), expected.data(),
                                                    6, 6),
              RV_OK);
    struct MeetingGuard
    {
        ~MeetingGuard() { RV_BlurSetMeetingRow(-1); }
    } guard;
    for (const int meet : {0, 1, 39, 40, 41, 150, 260, 261, 300, 301})
        for (const int threads : {2, 3, 8})
        {
            const std::string what = "meeting at row " + std::to_string(meet) + ", " + std::to_string(threads) +
                                     " threads";
            RV_BlurSetMeetingRow(meet);
            const hdrtest::ThreadCount count(threads);
            Image inPlace = src, apart = hdrtest::makeImage(width, height);
            ASSERT_EQ(RV_MT_BlurUnsignedShort3BufferKernelSize(kernel, passes, width, height, inPlace.data(),
                                                               inPlace.data(), 6, 6),
                      RV_OK);
            EXPECT_EQ(inPlace.pixels, expected.pixels) << what;
            ASSERT_EQ(RV_MT_BlurUnsignedShort3BufferChained(kernel, passes, width, height, src.data(), apart.data(),
                                                            nullptr),
                      RV_OK);
            EXPECT_EQ(apart.pixels, expected.pixels) << what;
        }
}

TEST(Blur, FloatMembersAverageTheWindow)
{
    // One float RGB pixel of 1 in a 9 x 9 image, r = 1: a 2 x 2 square of 0.25.
    std::vector<float> single(9 * 9 * 3, 0.f), multi;
    single[(4 * 9 + 4) * 3 + 1] = 1.f;
    multi = single;
    ASSERT_EQ(RV_BlurFloat3BufferKernelSize(1, 1, 9, 9, single.data(), single.data(), 12, 12), RV_OK);
    ASSERT_EQ(RV_MT_BlurFloat3BufferKernelSize(1, 1, 9, 9, multi.data(), multi.data(), 12, 12), RV_OK);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x)
        {
            const float expected = (x == 3 || x == 4) && (y == 3 || y == 4) ? 0.25f : 0.f;
            EXPECT_FLOAT_EQ(single[(y * 9 + x) * 3 + 1], expected) << x << "," << y;
            EXPECT_FLOAT_EQ(multi[(y * 9 + x) * 3 + 1], expected) << x << "," << y;
        }
}

TEST(Blur, FloatPassesWrittenPastTheCachesKeepTheirBits)
{
    // Large float pictures have the vertical steps stream their rows to
    // memory; here every picture does, or none. Rows of an odd number of
    // floats start anywhere within a 16-byte line, and the column stripes of
    // every thread count split them anew.
    struct Streaming
    {
        const size_t saved = RV_BlurStreamingFrom();
        ~Streaming() { RV_BlurSetStreamingFrom(saved); }
    } const guard;
    constexpr int width = 203, height = 37;
    std::vector<float> picture(static_cast<size_t>(width) * height * 3);
    const Image texture = hdrtest::makeTexture(width, height, 29);
    for (size_t i = 0; i < picture.size(); ++i)
        picture[i] = texture.pixels[i] / 65535.f * (i % 7 == 0 ? 3.f : 1.f);
    for (const int passes : {1, 8})
    {
        std::vector<float> reference = picture;
        RV_BlurSetStreamingFrom(SIZE_MAX);
        ASSERT_EQ(RV_MT_BlurFloat3BufferKernelSize(11 * passes, passes, width, height, reference.data(),
                                                   reference.data(), 12, 12),
                  RV_OK);
        RV_BlurSetStreamingFrom(0);
        hdrtest::expectSameForThreadCounts([&] {
            std::vector<float> streamed = picture;
            EXPECT_EQ(RV_MT_BlurFloat3BufferKernelSize(11 * passes, passes, width, height, streamed.data(),
                                                       streamed.data(), 12, 12),
                      RV_OK);
            EXPECT_EQ(hdrtest::asBytes(streamed), hdrtest::asBytes(reference)) << passes << " passes";
            return hdrtest::asBytes(streamed);
        });
        RV_BlurSetStreamingFrom(guard.saved);
    }
}

TEST(Blur, FailedAllocationLeavesTheDestinationUntouched)
{
    const Image src = hdrtest::makeTexture(30, 20, 4);
    Image img = src;
    {
        hdrtest::FailAllocations fail(0);
        EXPECT_EQ(RV_MT_BlurUnsignedShort3BufferKernelSize(6, 1, 30, 20, img.data(), img.data(), 6, 6),
                  RV_ERR_NOMEM);
        EXPECT_EQ(RV_BlurUnsignedShort3BufferKernelSize(6, 1, 30, 20, img.data(), img.data(), 6, 6), RV_ERR_NOMEM);
        const RV_Params record = recordFor(4.f, 1.f);
        std::vector<uint16_t> map(600, 7);
        map[0] = 9;
        EXPECT_EQ(RV_BlurUnsignedShortBuffer(30, 20, map.data(), map.data(), 2, 2, &record), RV_ERR_NOMEM);
        EXPECT_EQ(map[0], 9);
    }
    {
        // The temporary image succeeds, the column sums of the single-threaded form do not.
        hdrtest::FailAllocations fail(1);
        EXPECT_EQ(RV_BlurUnsignedShort3BufferKernelSize(6, 1, 30, 20, img.data(), img.data(), 6, 6), RV_ERR_NOMEM);
    }
    EXPECT_EQ(img.pixels, src.pixels);
    EXPECT_EQ(RV_MT_BlurUnsignedShort3BufferKernelSize(6, 1, 30, 20, nullptr, img.data(), 6, 6), RV_ERR_NOBUFFER);
}
}  // namespace
