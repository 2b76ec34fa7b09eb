#include "engine/RV_engine.h"
#include "tests/support/harness.h"

#include <algorithm>
#include <cmath>
#include <array>
#include <vector>

namespace
{
using hdrtest::Image;
using Map = std::vector<uint16_t>;

struct Maps
{
    std::array<Map, 4> maps;
    explicit Maps(size_t pixels, uint16_t fill = 0)
    {
        for (Map& m : maps)
            m.assign(pixels, fill);
    }
    void detect(int type, const Image& img, float smoothing)
    {
        RV_calcStructureDetection(type, img.data(), nullptr, img.width, img.height, maps[0].data(),
                                  maps[1].data(), maps[2].data(), maps[3].data(), smoothing);
    }
    // The value each map holds everywhere, or -1 when it is not uniform.
    std::array<int, 4> uniformValues() const
    {
        std::array<int, 4> values;
        for (int k = 0; k < 4; ++k)
        {
            const auto [lo, hi] = std::minmax_element(maps[k].begin(), maps[k].end());
            values[k] = *lo == *hi ? *lo : -1;
        }
        return values;
    }
};

std::vector<uint16_t> structureOf(const Image& img)
{
    std::vector<uint16_t> s((size_t)img.width * img.height * 5);
    RV_calcStructureBuffer(img.data(), img.width, img.height, s.data());
    return s;
}

struct PanoramaScope
{
    unsigned int previous = RV_UI_GetPanoramaMode();
    explicit PanoramaScope(unsigned int mode) { RV_UI_SetPanoramaMode(mode); }
    ~PanoramaScope() { RV_UI_SetPanoramaMode(previous); }
};
}  // namespace

TEST(Structure, Buffer)
{
    // Uniform: no detail; luminance (R + 2G + B) >> 2; the colour direction.
    const Image uniform = hdrtest::makeConstant(5, 4, 30000, 40000, 0);
    const std::vector<uint16_t> s = structureOf(uniform);
    for (size_t i = 0; i < s.size(); i += 5)
        ASSERT_EQ((std::vector<uint16_t>(s.begin() + i, s.begin() + i + 5)),
                  (std::vector<uint16_t>{27500, 0, 39321, 52428, 0}));

    // Black gives the grey direction; a one-pixel-wide image is its own
    // horizontal neighbour; neighbours wrap around the edges.
    Image img = hdrtest::makeImage(1, 3);
    img.at(0, 0, 0) = img.at(0, 0, 1) = img.at(0, 0, 2) = 65535;
    const std::vector<uint16_t> column = structureOf(img);
    EXPECT_EQ(column[5 + 2], 37836);
    EXPECT_EQ(column[5 + 4], 37836);
    // Row 1 sees the white row above: the edge neighbour (weight 2) and, as
    // the image is one pixel wide, both upper diagonals (weight 1 each).
    const float fourTwelfths = std::sqrt(4.0f * 65535.0f / (12.0f * 65535.0f)) * 65535.0f;
    EXPECT_NEAR(column[5 + 1], fourTwelfths, 1.0f);
    // Row 2 sees it below, through the wrap; the white row sees black twice.
    EXPECT_EQ(column[10 + 1], column[5 + 1]);
    EXPECT_NEAR(column[1], std::sqrt(8.0f / 12.0f) * 65535.0f, 1.0f);

    Image corner = hdrtest::makeImage(6, 5);
    corner.at(0, 0, 1) = 65535;
    const std::vector<uint16_t> wrapped = structureOf(corner);
    EXPECT_GT(wrapped[((size_t)4 * 6 + 5) * 5 + 1], 0) << "the opposite corner is a diagonal neighbour";

    std::vector<uint16_t> picture(uniform.pixels.size());
    RV_showStructureLuminance(nullptr, picture.data(), 5, 4, s.data());
    EXPECT_EQ(picture[0], 27500);
    EXPECT_EQ(picture[2], 27500);
    RV_showStructureDetail(nullptr, picture.data(), 5, 4, s.data());
    EXPECT_EQ(picture[1], 0);
    RV_showStructureChrominance(nullptr, picture.data(), 5, 4, s.data());
    EXPECT_EQ((std::vector<uint16_t>(picture.begin(), picture.begin() + 3)),
              (std::vector<uint16_t>{39321, 52428, 0}));
}

// Uniform images, smoothing 0: every map is either 32767 or 0 everywhere; the
// scene types mark exactly one map, the generic types never map 4.
TEST(Structure, TypeCases)
{
    struct Case
    {
        int type;
        std::array<uint16_t, 3> rgb;
        int map;  // 1..4 for the scenes; for the generic types the only map set
    };
    const std::array<uint16_t, 3> sky{2765, 33458, 61387}, green{32597, 43010, 12450},
        lightGrey{52428, 52428, 52428}, grey{32767, 32767, 32767}, red{65535, 12098, 8065},
        warm{52521, 37435, 29892}, sand{44076, 31317, 24358}, blossom{65535, 9600, 5843},
        blueGrey{49490, 52338, 55543}, black{0, 0, 0};
    const Case cases[] = {
        {1, sky, 2}, {1, green, 1}, {1, lightGrey, 3}, {1, red, 4},       // organisch, Himmel, Wolken, andere
        {2, sky, 1}, {2, warm, 2}, {2, grey, 3}, {2, green, 4},           // Himmel, Holz/Steine, Beton
        {3, sand, 1}, {3, sky, 2}, {3, blueGrey, 3}, {3, green, 4},       // Sand, Wasser, Gischt
        {4, sky, 1}, {4, blossom, 2}, {4, green, 3}, {4, grey, 4},        // Himmel, Blüten, organisch
        {5, green, 1}, {5, red, 2}, {5, sky, 3}, {5, black, 4},           // Laub, Herbstlaub, Himmel
        {6, warm, 1}, {6, green, 2}, {6, sky, 3}, {6, black, 4},          // Sand/Steine, organisch, Himmel
        {7, lightGrey, 1}, {7, sky, 2}, {7, green, 3}, {7, red, 4},       // Schnee, Himmel, organisch
        {8, grey, 3},                                                     // no detail: geringe Schärfe
        {9, {58981, 58981, 58981}, 1}, {9, {26214, 26214, 26214}, 2}, {9, {6553, 6553, 6553}, 3},
        {10, {65535, 0, 0}, 1}, {10, {40000, 30000, 25000}, 2}, {10, grey, 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " colour " << c.rgb[0] << ", " << c.rgb[1]
                                        << ", " << c.rgb[2]);
        const Image img = hdrtest::makeConstant(12, 9, c.rgb[0], c.rgb[1], c.rgb[2]);
        Maps maps(img.pixels.size() / 3, 7);
        maps.detect(c.type, img, 0.0f);
        std::array<int, 4> expected{0, 0, 0, 0};
        expected[c.map - 1] = 32767;
        EXPECT_EQ(maps.uniformValues(), expected);
    }
    // Types outside 1..10 clear the maps and mark nothing.
    const Image img = hdrtest::makeTexture(12, 9, 1);
    for (int type : {0, 11})
    {
        Maps maps(img.pixels.size() / 3, 7);
        maps.detect(type, img, 0.3f);
        EXPECT_EQ(maps.uniformValues(), (std::array<int, 4>{0, 0, 0, 0}));
    }
}

TEST(Structure, SmoothingPanoramaAndFailure)
{
    // Left half blue sky, right half foliage.
    const int w = 64, h = 16;
    Image img = hdrtest::makeImage(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const bool left = x < w / 2;
            img.at(x, y, 0) = left ? 2765 : 32597;
            img.at(x, y, 1) = left ? 33458 : 43010;
            img.at(x, y, 2) = left ? 61387 : 12450;
        }
    Maps plain(w * h);
    plain.detect(1, img, 0.5f);
    EXPECT_EQ(plain.maps[0][8 * w + 0], 0) << "the foliage map does not reach the left edge";
    EXPECT_GT(plain.maps[0][8 * w + w / 2 - 1], 0) << "it is smoothed across the middle";
    EXPECT_LT(plain.maps[0][8 * w + w / 2], 32767);
    // The two maps share the picture: together they are the smoothed 32767
    // (the blur's fixed-point mean keeps a little less) everywhere.
    const int whole = plain.maps[1][8 * w];
    EXPECT_NEAR(whole, 32767, 64);
    for (int x = 0; x < w; ++x)
        EXPECT_NEAR(plain.maps[0][8 * w + x] + plain.maps[1][8 * w + x], whole, 128) << x;
    {
        PanoramaScope panorama(1);
        Maps wrapped(w * h);
        wrapped.detect(1, img, 0.5f);
        EXPECT_GT(wrapped.maps[0][8 * w + 0], 0) << "the smoothing wraps across the left and right edges";
    }

    hdrtest::expectSameForThreadCounts([&] {
        Maps maps(w * h);
        maps.detect(5, hdrtest::makeTexture(w, h, 3), 0.2f);
        std::vector<uint8_t> bytes;
        for (const Map& m : maps.maps)
        {
            const std::vector<uint8_t> b = hdrtest::asBytes(m);
            bytes.insert(bytes.end(), b.begin(), b.end());
        }
        return bytes;
    });

    // Without the scratch buffer the maps are left as they were.
    RV_ClearBuffer();
    Maps untouched(w * h, 7);
    {
        hdrtest::FailAllocations fail(0);
        untouched.detect(1, img, 0.5f);
    }
    EXPECT_EQ(untouched.uniformValues(), (std::array<int, 4>{7, 7, 7, 7}));
    EXPECT_EQ(RV_GetBufferCapacity(), 0u) << "the scratch buffer is released";
}

TEST(Structure, BlendAndPicture)
{
    const Image a = hdrtest::makeConstant(4, 2, 10000, 10000, 10000);
    const Image b0 = hdrtest::makeConstant(4, 2, 50000, 50000, 50000);
    Map full(8, 32767), none(8, 0), half(8, 16384);
    Image b = b0;
    // Map 1 full at strength 1: m = 16383, almost all B.
    RV_blendStructureDetection(1.0f, 1.0f, 1.0f, 1.0f, a.data(), b.data(), 4, 2, full.data(), none.data(),
                               none.data(), none.data());
    EXPECT_EQ(b.at(0, 0), (10000 + 50000 * 16383) >> 14);
    b = b0;
    RV_blendStructureDetection(0.0f, 1.0f, 1.0f, 1.0f, a.data(), b.data(), 4, 2, full.data(), none.data(),
                               none.data(), none.data());
    EXPECT_EQ(b.pixels, a.pixels) << "m = 0 gives A";
    b = b0;
    RV_blendStructureDetection(0.0f, 1.0f, 0.0f, 0.0f, a.data(), b.data(), 4, 2, full.data(), half.data(),
                               none.data(), none.data());
    EXPECT_EQ(b.at(1, 1, 2), (10000 * (16384 - 8192) + 50000 * 8192) >> 14);

    Image out = hdrtest::makeImage(4, 2);
    RV_showStructureDetection(1.0f, 1.0f, 0.5f, 1.0f, nullptr, out.data(), 4, 2, full.data(), none.data(),
                              half.data(), none.data(), 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF);
    EXPECT_EQ(out.at(0, 0, 0), 65535) << "a full map with a channel of 255";
    EXPECT_EQ(out.at(0, 0, 1), 0);
    // Map 3 at half value and half strength: trunc(16384 x 0.5 / (32767 x 255) x 65536) x 255.
    const int a3 = (int)(16384.0f * (0.5f * 1.1968044e-7f * 65536.0f));
    EXPECT_EQ(out.at(0, 0, 2), a3 * 255);
    // Overlapping maps add up and clip.
    RV_showStructureDetection(1.0f, 1.0f, 1.0f, 1.0f, nullptr, out.data(), 4, 2, full.data(), full.data(),
                              none.data(), none.data(), 0xFF0000, 0xFF8000, 0, 0);
    EXPECT_EQ(out.at(3, 1, 0), 65535);
    EXPECT_EQ(out.at(3, 1, 1), 128 * 257);
}
