#include "tests/engine/render/viewpixels.h"
#include "engine/RV_engine.h"
#include "engine/core/RV_tables.h"
#include "engine/core/RV_textures.h"
#include "tests/support/harness.h"

#include <cstring>
#include <vector>

namespace
{
using hdrtest::Image;

// A synthetic texture in a registry slot for the life of the scope.
struct TextureSlot
{
    static constexpr int kSlot = 1000;
    TextureSlot(int width, int height, int itemSize, int type, std::initializer_list<int> rgb)
    {
        RV_UI_AllocTextureData(kSlot, width, height, itemSize, type);
        const std::vector<int> c(rgb);
        for (int i = 0; i < width * height; ++i)
            for (int k = 0; k < 3; ++k)
            {
                if (itemSize == 3)
                    static_cast<uint8_t*>(RV_UI_GetTexturePointer(kSlot))[i * 3 + k] = (uint8_t)c[k];
                else
                    static_cast<uint16_t*>(RV_UI_GetTexturePointer(kSlot))[i * 3 + k] = (uint16_t)c[k];
            }
    }
    ~TextureSlot() { RV_UI_FreeTextureData(kSlot); }
};

struct ManualTableEntry
{
    int index;
    int16_t previous;
    ManualTableEntry(int manual, int16_t value) : index(32768 + manual), previous(RV_mwtemp_table[index])
    {
        RV_mwtemp_table[index] = value;
    }
    ~ManualTableEntry() { RV_mwtemp_table[index] = previous; }
};
}  // namespace

// The magenta key of a colour texture (8 and 16 bit) shows a checkerboard of
// 8-pixel squares, 47 at the view's top-left square and 79 beside it.
TEST(TextureView, MagentaKeyShowsTheChecker)
{
    for (int itemSize : {6, 3})
    {
        const int full = itemSize == 3 ? 255 : 65535;
        TextureSlot texture(16, 16, itemSize, 1, {full, 0, full});
        std::vector<uint32_t> view(32 * 32, 0);
        ASSERT_EQ(RV_UI_previewTextureView(32, 32, view.data(), TextureSlot::kSlot), 1);
        const struct
        {
            int x, y;
            uint32_t v;
        } cases[] = {{0, 0, 47}, {7, 7, 47}, {8, 0, 79}, {0, 8, 79}, {8, 8, 47}, {16, 0, 47}, {31, 20, 79}};
        for (const auto& c : cases)
            EXPECT_EQ(view[(size_t)c.y * 32 + c.x], grey(c.v)) << itemSize << ": " << c.x << "," << c.y;
    }
}

// Each type code on a constant 16-bit texture; an 8-bit texture reads as
// its bytes times 256. A 16 x 8 texture in a 32 x 32 view fills rows 8..23.
TEST(TextureView, TypeCodesAndFit)
{
    BackgroundScope background(0x0A0B0C);
    const struct
    {
        int itemSize, type;
        std::initializer_list<int> rgb;
        uint32_t expected;
    } cases[] = {
        {6, 0, {0x1000, 0x8000, 0x2000}, grey(0x80)},                  // grey from green
        {3, 0, {0x10, 200, 0x20}, grey(200)},
        {6, 1, {0x1234, 0x5678, 0x9ABC}, 0xFF12569Au},                 // colour
        {6, 2, {65535, 0, 0x8000}, 0xFF000000u | 191u << 16 | 63u << 8 | 127u},  // (v + 32767) >> 9
        {3, 2, {255, 0, 128}, 0xFF000000u | 191u << 16 | 63u << 8 | 127u},
        {6, 3, {0x8000, 0x4000, 0xFFFF}, grey(96)},                    // (red + green) >> 9
    };
    for (const auto& c : cases)
    {
        TextureSlot texture(16, 8, c.itemSize, c.type, c.rgb);
        std::vector<uint32_t> view(32 * 32, 0);
        ASSERT_EQ(RV_UI_previewTextureView(32, 32, view.data(), TextureSlot::kSlot), 1);
        EXPECT_EQ(view[0], 0xFF0A0B0Cu);
        EXPECT_EQ(view[7 * 32 + 5], 0xFF0A0B0Cu);
        EXPECT_EQ(view[8 * 32 + 5], c.expected) << "type " << c.type << ", item size " << c.itemSize;
        EXPECT_EQ(view[23 * 32 + 31], c.expected);
        EXPECT_EQ(view[24 * 32 + 5], 0xFF0A0B0Cu);
    }

    // An unknown type code leaves the picture rectangle as it was.
    TextureSlot unknown(16, 8, 6, 9, {1, 2, 3});
    std::vector<uint32_t> view(32 * 32, 5);
    ASSERT_EQ(RV_UI_previewTextureView(32, 32, view.data(), TextureSlot::kSlot), 1);
    EXPECT_EQ(view[12 * 32 + 12], 5u);
    EXPECT_EQ(view[0], 0xFF0A0B0Cu);
}

TEST(TextureView, FailuresAndThreads)
{
    std::vector<uint32_t> view(16, 5);
    RV_UI_FreeTextureData(TextureSlot::kSlot);
    EXPECT_EQ(RV_UI_previewTextureView(4, 4, view.data(), TextureSlot::kSlot), 0) << "empty slot";
    EXPECT_EQ(RV_UI_previewTextureView(4, 4, view.data(), -3), 0);
    {
        TextureSlot texture(4, 4, 6, 1, {1, 2, 3});
        EXPECT_EQ(RV_UI_previewTextureView(4, 4, nullptr, TextureSlot::kSlot), 0);
        EXPECT_EQ(RV_UI_previewTextureView(1, 4, view.data(), TextureSlot::kSlot), -2);
    }
    EXPECT_EQ(view, std::vector<uint32_t>(16, 5));

    hdrtest::expectSameForThreadCounts([] {
        RV_UI_AllocTextureData(TextureSlot::kSlot, 37, 23, 6, 0);
        const Image noise = hdrtest::makeTexture(37, 23, 8);
        std::memcpy(RV_UI_GetTexturePointer(TextureSlot::kSlot), noise.data(), noise.bytes());
        std::vector<uint32_t> out(61 * 45);
        RV_UI_previewTextureView(61, 45, out.data(), TextureSlot::kSlot);
        RV_UI_FreeTextureData(TextureSlot::kSlot);
        return hdrtest::asBytes(out);
    });
}

namespace
{
// Two 8 x 8 pictures with weight maps and zero manual maps, shown at 16 x 16.
struct Sequence
{
    Image a = hdrtest::makeConstant(8, 8, 0x2000, 0x4000, 0x6000);
    Image b = hdrtest::makeConstant(8, 8, 0xA000, 0xC000, 0xE000);
    std::vector<uint16_t> wa = std::vector<uint16_t>(64, 0), wb = std::vector<uint16_t>(64, 0);
    std::vector<int16_t> ma = std::vector<int16_t>(64, 0), mb = std::vector<int16_t>(64, 0);
    std::vector<uint32_t> view = std::vector<uint32_t>(16 * 16, 0);

    int run(int mode, int smooth, float fraction, float level)
    {
        return RV_UI_previewSequenceBlend(8, 8, a.data(), wa.data(), ma.data(), b.data(), wb.data(), mb.data(), 16,
                                          16, view.data(), mode, smooth, fraction, level);
    }
    uint32_t at(int x, int y) const { return view[(size_t)y * 16 + x]; }
};
}  // namespace

// With level 0 every mode shows the high bytes of the blended colour; without
// smoothing the cut lies at one half.
TEST(SequenceView, FractionAndLevelZero)
{
    ManualTableEntry zero(0, 0);
    Sequence s;
    const struct
    {
        int smooth;
        float fraction;
        uint32_t expected;
    } cases[] = {
        {0, 0.49f, 0xFF204060u},
        {0, 0.5f, 0xFFA0C0E0u},
        {1, 0.5f, 0xFF6080A0u},  // (B * 128 + A * 128) >> 8
        {1, 0.25f, 0xFF406080u},
    };
    for (int mode : {0, 1, 2})
        for (const auto& c : cases)
        {
            ASSERT_EQ(s.run(mode, c.smooth, c.fraction, 0.0f), 0);
            EXPECT_EQ(s.at(3, 3), c.expected) << "mode " << mode << ", fraction " << c.fraction;
            EXPECT_EQ(s.at(12, 9), c.expected) << "mode " << mode << ", fraction " << c.fraction;
        }
}

// Level 1: mode 0 shows the weight as opacity over a checkerboard of the
// background colour, mode 1 as brightness (at most 255), mode 2 both halves.
TEST(SequenceView, WeightAsTransparencyAndBrightness)
{
    BackgroundScope background(0x404040);
    ManualTableEntry zero(0, 0);
    Sequence s;
    s.a = hdrtest::makeConstant(8, 8, 0, 0x8000, 0xC000);
    // Weight 0: the checker, (0x40 * 256) * 255 >> 16 = 63 and half that on the other squares.
    ASSERT_EQ(s.run(0, 0, 0.0f, 1.0f), 0);
    EXPECT_EQ(s.at(0, 0), 0xFF000000u | 63u << 16 | (uint32_t)((16384 * 255 + 0x8000) >> 16) << 8 |
                              (uint32_t)((16384 * 255 + 0xC000) >> 16));
    EXPECT_EQ(s.at(8, 0) >> 16 & 0xFF, 31u);
    EXPECT_EQ(s.at(8, 8) >> 16 & 0xFF, 63u);

    // Full weight (65535 -> w = 255) in mode 1: w3 = 382; green
    // ((382 * 0x8000 >> 8) * 255 + 0x8000) >> 16 = 190, blue above 255 is cut.
    std::fill(s.wa.begin(), s.wa.end(), 65535);
    ASSERT_EQ(s.run(1, 0, 0.0f, 1.0f), 0);
    EXPECT_EQ(s.at(5, 5), 0xFF00BEFFu);
    ASSERT_EQ(s.run(2, 0, 0.0f, 1.0f), 0);
    EXPECT_EQ(s.at(12, 5), 0xFF00BEFFu) << "right half: mode 1";
    EXPECT_EQ(s.at(3, 5) & 0xFF, (uint32_t)(((16384 * 1 + 255 * 0xC000) >> 8) * 255 + 0xC000) >> 16)
        << "left half: mode 0";

    // A manual map pushing the weight beyond 65535: the picture shows as it is
    // instead of the checker turning negative into the next channel.
    ManualTableEntry high(7, 32767);
    std::fill(s.ma.begin(), s.ma.end(), 7);
    ASSERT_EQ(s.run(0, 0, 0.0f, 1.0f), 0);
    EXPECT_EQ(s.at(5, 5), 0xFF0080C0u);
}

TEST(SequenceView, FailuresAndThreads)
{
    Sequence s;
    std::vector<uint32_t> untouched(16 * 16, 4);
    EXPECT_EQ(RV_UI_previewSequenceBlend(8, 8, s.a.data(), nullptr, s.ma.data(), s.b.data(), s.wb.data(), s.mb.data(),
                                         16, 16, untouched.data(), 0, 0, 0.5f, 0.5f),
              -2);
    EXPECT_EQ(RV_UI_previewSequenceBlend(8, 8, s.a.data(), s.wa.data(), s.ma.data(), s.b.data(), s.wb.data(),
                                         s.mb.data(), 16, 1, untouched.data(), 0, 0, 0.5f, 0.5f),
              -2);
    EXPECT_EQ(RV_UI_previewSequenceBlend(8, 8, s.a.data(), s.wa.data(), s.ma.data(), s.b.data(), s.wb.data(),
                                         s.mb.data(), 16, 16, untouched.data(), 3, 0, 0.5f, 0.5f),
              0)
        << "an unknown mode draws nothing";
    EXPECT_EQ(untouched, std::vector<uint32_t>(16 * 16, 4));

    hdrtest::expectSameForThreadCounts([] {
        const Image a = hdrtest::makeTexture(30, 20, 1), b = hdrtest::makeTexture(30, 20, 2);
        std::vector<uint16_t> wa(600), wb(600);
        std::vector<int16_t> ma(600, 0), mb(600, 0);
        for (int i = 0; i < 600; ++i)
            wa[i] = a.pixels[i * 3], wb[i] = b.pixels[i * 3 + 1];
        std::vector<uint32_t> out(47 * 31);
        RV_UI_previewSequenceBlend(30, 20, a.data(), wa.data(), ma.data(), b.data(), wb.data(), mb.data(), 47, 31,
                                   out.data(), 2, 1, 0.3f, 0.7f);
        return hdrtest::asBytes(out);
    });
}

namespace
{
// Frames of 40 x 30 (4:3), frame i a constant grey 0x1000 * (i + 1).
struct Frames
{
    std::vector<Image> images;
    std::vector<const uint16_t*> pointers;
    explicit Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            const uint16_t v = (uint16_t)(0x1000 * (i + 1));
            images.push_back(hdrtest::makeConstant(40, 30, v, v, v));
        }
        for (const Image& image : images)
            pointers.push_back(image.data());
    }
};
}  // namespace

// A strip of 1000 x 60 holds 12 thumbnails 80 wide at 920 i / 11; without
// smoothing thumbnail i shows frame trunc(x_i * 12 / 1000).
TEST(SequenceTimeline, ThumbnailsAndFilmBorder)
{
    const Frames frames(12);
    std::vector<uint32_t> strip(1000 * 60, 0);
    ASSERT_EQ(RV_UI_previewSequenceTimeline(40, 30, 1000, 60, 12, frames.pointers.data(), strip.data(), 0), 0);
    auto at = [&](int x, int y) { return strip[(size_t)y * 1000 + x]; };
    for (int i = 0; i < 12; ++i)
    {
        const int xi = 920 * i / 11;
        const int frame = xi * 12 / 1000;
        EXPECT_EQ(at(xi, 30), grey((uint32_t)(0x10 * (frame + 1)))) << "thumbnail " << i;
        EXPECT_EQ(at(xi + 79, 30), grey((uint32_t)(0x10 * (frame + 1)))) << "thumbnail " << i;
    }
    EXPECT_EQ(at(999, 30), grey(0xC0)) << "the last thumbnail ends at the strip's end";

    // Border: rows 0..6 and 53..59 film grey, perforations (picture) in rows
    // 3..5 and 54..56 where x mod 8 is 2..5.
    const uint32_t film = grey(46), picture = grey(0x10);
    const struct
    {
        int x, y;
        uint32_t v;
    } border[] = {{3, 0, film},    {3, 2, film},    {3, 3, picture}, {5, 5, picture}, {6, 4, film},
                  {1, 4, film},    {3, 6, film},    {1, 7, picture}, {1, 52, picture}, {3, 53, film},
                  {3, 54, picture}, {3, 56, picture}, {3, 57, film},   {10, 59, film}};
    for (const auto& c : border)
        EXPECT_EQ(at(c.x, c.y), c.v) << c.x << "," << c.y;

    // One frame: every thumbnail shows it.
    const Frames single(1);
    ASSERT_EQ(RV_UI_previewSequenceTimeline(40, 30, 1000, 60, 1, single.pointers.data(), strip.data(), 0), 0);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(at(920 * i / 11 + 40, 30), picture);
}

// Smooth: thumbnail i mixes frames j and j + 1 at f = x_i * (count - 1) / width.
TEST(SequenceTimeline, SmoothCrossFade)
{
    Frames frames(2);
    frames.images[0] = hdrtest::makeConstant(40, 30, 0, 0, 0);
    frames.images[1] = hdrtest::makeConstant(40, 30, 0xFF00, 0xFF00, 0xFF00);
    frames.pointers = {frames.images[0].data(), frames.images[1].data()};
    std::vector<uint32_t> strip(1000 * 60, 0);
    ASSERT_EQ(RV_UI_previewSequenceTimeline(40, 30, 1000, 60, 2, frames.pointers.data(), strip.data(), 1), 0);
    // Last thumbnail: f = 0.92, t = 235: (0xFF00 * 235) >> 8 = 59925.
    EXPECT_EQ(strip[30 * 1000 + 960], grey(59925 >> 8));
    EXPECT_EQ(strip[30 * 1000 + 40], grey(0)) << "first thumbnail: frame 0";
}

TEST(SequenceTimeline, FailuresAndThreads)
{
    const Frames frames(3);
    std::vector<uint32_t> untouched(200 * 30, 8);
    EXPECT_EQ(RV_UI_previewSequenceTimeline(40, 30, 200, 30, 0, frames.pointers.data(), untouched.data(), 0), -2);
    EXPECT_EQ(RV_UI_previewSequenceTimeline(1, 300, 200, 30, 3, frames.pointers.data(), untouched.data(), 0), -2)
        << "thumbnail width 0";
    const uint16_t* missing[2] = {frames.pointers[0], nullptr};
    EXPECT_EQ(RV_UI_previewSequenceTimeline(40, 30, 200, 30, 2, missing, untouched.data(), 0), -2);
    for (int successes : {0, 1, 2})
    {
        hdrtest::FailAllocations fail(successes);
        EXPECT_EQ(RV_UI_previewSequenceTimeline(40, 30, 200, 30, 3, frames.pointers.data(), untouched.data(), 1), -1);
    }
    EXPECT_EQ(untouched, std::vector<uint32_t>(200 * 30, 8));

    hdrtest::expectSameForThreadCounts([] {
        std::vector<Image> images = {hdrtest::makeTexture(64, 48, 1), hdrtest::makeTexture(64, 48, 2),
                                     hdrtest::makeTexture(64, 48, 3)};
        const uint16_t* p[3] = {images[0].data(), images[1].data(), images[2].data()};
        std::vector<uint32_t> out(301 * 41);
        RV_UI_previewSequenceTimeline(64, 48, 301, 41, 3, p, out.data(), 1);
        return hdrtest::asBytes(out);
    });
}
