// The selective painter's effects, texture overlays and composites
// (RV_UI_CalcSPEffects and its passes).
#include "engine/RV_engine.h"
#include "tests/support/diagnostics_capture.h"
#include "tests/support/harness.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

using hdrtest::Image;

namespace speffects_test
{
constexpr int kTextureSlot = 1001;

// An 8-bit RGB texture in a registry slot for the scope.
class Texture8
{
public:
    Texture8(int slot, int width, int height, bool ramp = false) : m_slot(slot)
    {
        RV_UI_AllocTextureData(slot, width, height, 3, 0);
        pixels = static_cast<uint8_t*>(RV_UI_GetTexturePointer(slot));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                uint8_t* p = pixels + ((size_t)y * width + x) * 3;
                const uint8_t r = (uint8_t)((x * 255) / std::max(1, width - 1));
                p[0] = ramp ? r : (uint8_t)(((x / 4 + y / 4) & 1) ? 220 : 60);
                p[1] = ramp ? r : (uint8_t)(120 + (x * 7 + y * 3) % 90);
                p[2] = r;
            }
    }
    ~Texture8() { RV_UI_FreeTextureData(m_slot); }
    Texture8(const Texture8&) = delete;
    Texture8& operator=(const Texture8&) = delete;
    uint8_t* pixels = nullptr;

private:
    int m_slot;
};

// A record over three pictures of one size with masks of `mw` x `mh`.
struct Scene
{
    Image hdr, source, result;
    std::vector<std::vector<uint16_t>> masks;
    std::vector<std::vector<uint16_t>> composites;
    SSePa_Data data{};

    Scene(const Image& picture, int mw, int mh) : hdr(picture), source(picture), result(picture)
    {
        RV_UI_ResetSPEffectsData(&data);
        data.brushX = -1;
        data.brushY = -1;
        data.width = picture.width;
        data.height = picture.height;
        data.hdr = hdr.data();
        data.source = source.data();
        data.result = result.data();
        data.maskWidth = mw;
        data.maskHeight = mh;
        std::fill(result.pixels.begin(), result.pixels.end(), 0);
    }
    uint16_t* mask(uint16_t value)
    {
        masks.emplace_back((size_t)data.maskWidth * data.maskHeight, value);
        return masks.back().data();
    }
    void effect(int k, float intensity, uint16_t maskValue = 65535)
    {
        data.effectMask[k] = mask(maskValue);
        data.effectActive[k] = 1;
        data.effectIntensity[k] = intensity;
    }
    void texture(int k, int slot)
    {
        data.textureMask[k] = mask(65535);
        data.textureActive[k] = 1;
        data.textureIntensity[k] = 1.0f;
        data.textureIndex[k] = slot;
        data.textureScale[k] = 2.0f;
        data.textureSpecularity[k] = 20.0f;
        data.textureLuminance[k] = 1.0f;
        data.textureStructure[k] = 1.0f;
        data.textureDistortionH[k] = 0.2f;
        data.textureDistortionV[k] = -0.1f;
        data.textureColorSource[k] = 0.5f;
    }
    void composite(int k, const Image& picture)
    {
        composites.push_back(picture.pixels);
        data.compositeMask[k] = mask(65535);
        data.compositeImage[k] = composites.back().data();
        data.compositeActive[k] = 1;
        data.compositeIntensity[k] = 1.0f;
        data.compositeZoom[k] = 1.0f;
        data.compositeLuminance[k] = 1.0f;
        data.compositeAspect[k] = 1.0f;
        data.compositeOriginalWidth[k] = data.maskWidth;
        data.compositeOriginalHeight[k] = data.maskHeight;
    }
    // Every standard effect, one texture and one composite, all at part strength.
    void everything(const Image& compositePicture)
    {
        const float strengths[RV_SP_EFFECTS] = {0.3f, 0.4f, 0.2f, 0.5f, 0.3f, 0.25f, 0.8f, 0.6f, 0.7f, 0.5f};
        for (int k = 0; k < RV_SP_EFFECTS; ++k)
            effect(k, strengths[k], (uint16_t)(20000 + 4000 * k));
        texture(3, kTextureSlot);
        composite(1, compositePicture);
        data.compositeIntensity[1] = 0.4f;
        data.compositeZoom[1] = 0.8f;
    }
    int run() { return RV_UI_CalcSPEffects(&data); }
};

float unit(uint16_t v)
{
    return (float)v / 65535.0f;
}

int trunc65535(float v)
{
    return v >= 1.0f ? 65535 : (v > 0.0f ? (int)(v * 65535.0f) : 0);
}
}  // namespace speffects_test
using namespace speffects_test;

TEST(SPEffects, NullPicturesAndReset)
{
    EXPECT_EQ(RV_ERR_NOBUFFER, RV_UI_CalcSPEffects(nullptr));
    Scene s(hdrtest::makeConstant(8, 8, 100, 200, 300), 8, 8);
    s.effect(RV_SP_EXPOSE, 1.0f);
    for (uint16_t** p : {&s.data.hdr, &s.data.source, &s.data.result})
    {
        uint16_t* saved = *p;
        *p = nullptr;
        EXPECT_EQ(RV_ERR_NOBUFFER, s.run());
        *p = saved;
    }
    EXPECT_TRUE(std::all_of(s.result.pixels.begin(), s.result.pixels.end(), [](uint16_t v) { return v == 0; }));
    SSePa_Data fresh;
    std::memset(&fresh, 0x5a, sizeof(fresh));
    RV_UI_ResetSPEffectsData(&fresh);
    EXPECT_EQ(nullptr, fresh.effectMask[9]);
    EXPECT_EQ(0.0f, fresh.compositeZoom[3]);
    EXPECT_EQ(-1, fresh.textureIndex[0]);
    EXPECT_EQ(-1, fresh.textureIndex[15]);
}

TEST(SPEffects, PointEffectsFollowTheirFormulas)
{
    // Half mask, intensity 0.8: iv = 13107, a = (32768 iv) >> 16, w = ((32768 iv) >> 14) / 65535.
    const int m = 32768, iv = (int)(16384.0f * 0.8f);
    const int a = (m * iv) >> 16;
    const float w = (float)((m * iv) >> 14) / 65535.0f;
    const uint16_t px[3] = {12000, 30000, 52000};
    const float mean = (unit(px[0]) + unit(px[1]) + unit(px[2])) * 0.333333f;
    struct Case
    {
        int effect;
        int (*expected)(float c, float w, float mean);
    };
    const Case cases[] = {
        {RV_SP_EXPOSE, [](float c, float w, float) { return trunc65535(std::sqrt(0.999f * c + 0.001f) * w + c * (1 - w)); }},
        {RV_SP_EXPOSE_NEG, [](float c, float w, float) { const float e = 0.999f * c; return trunc65535(e * e * e * w + c * (1 - w)); }},
        {RV_SP_COLOR_INTENSITY, [](float c, float w, float mean) { return trunc65535(c + 2 * (c - mean) * w); }},
        {RV_SP_COLOR_INTENSITY_NEG, [](float c, float w, float mean) { return trunc65535(c * (1 - w) + mean * w); }},
    };
    for (const Case& c : cases)
    {
        Scene s(hdrtest::makeConstant(6, 5, px[0], px[1], px[2]), 6, 5);
        s.effect(c.effect, 0.8f, (uint16_t)m);
        ASSERT_EQ(RV_OK, s.run());
        for (int ch = 0; ch < 3; ++ch)
            EXPECT_EQ(c.expected(unit(px[ch]), w, mean), s.result.at(3, 2, ch)) << c.effect << " ch " << ch;
    }
    // Original blend towards the HDR picture; full mask and intensity 1 give 16383/16384 of it.
    Scene s(hdrtest::makeConstant(6, 5, px[0], px[1], px[2]), 6, 5);
    std::fill(s.hdr.pixels.begin(), s.hdr.pixels.end(), 60000);
    s.effect(RV_SP_ORIGINAL_BLEND, 0.8f, (uint16_t)m);
    ASSERT_EQ(RV_OK, s.run());
    EXPECT_EQ((px[1] * (16384 - a) + 60000 * a) >> 14, s.result.at(1, 1, 1));
    s.data.effectIntensity[RV_SP_ORIGINAL_BLEND] = 1.0f;
    std::fill(s.masks.back().begin(), s.masks.back().end(), 65535);
    ASSERT_EQ(RV_OK, s.run());
    EXPECT_EQ((px[2] * 1 + 60000 * 16383) >> 14, s.result.at(0, 4, 2));
    // An effect whose flag is not exactly 1 is skipped; so is intensity 0.
    s.data.effectActive[RV_SP_ORIGINAL_BLEND] = 2;
    ASSERT_EQ(RV_OK, s.run());
    EXPECT_EQ(px[2], s.result.at(0, 4, 2));
    s.data.effectActive[RV_SP_ORIGINAL_BLEND] = 1;
    s.data.effectIntensity[RV_SP_ORIGINAL_BLEND] = 0.0f;
    ASSERT_EQ(RV_OK, s.run());
    EXPECT_EQ(px[2], s.result.at(0, 4, 2));
}

TEST(SPEffects, ColourShiftFullTurnRestoresColours)
{
    Image picture = hdrtest::makeTexture(40, 30, 3);
    Scene s(picture, 40, 30);
    s.effect(RV_SP_COLOR_SHIFT, 1.0f);
    ASSERT_EQ(RV_OK, s.run());
    int worst = 0;
    for (size_t i = 0; i < picture.pixels.size(); ++i)
        worst = std::max(worst, std::abs((int)s.result.pixels[i] - (int)picture.pixels[i]));
    EXPECT_LE(worst, 80);  // rounding and the saturation floor of near-grey pixels
    // A third of a turn moves pure red to green.
    Scene t(hdrtest::makeConstant(4, 4, 65535, 0, 0), 4, 4);
    t.effect(RV_SP_COLOR_SHIFT, 1.0f / 3.0f);
    ASSERT_EQ(RV_OK, t.run());
    EXPECT_LT(t.result.at(2, 2, 0), 200);
    EXPECT_GT(t.result.at(2, 2, 1), 65000);
}

TEST(SPEffects, SharpenBlurAndDetails)
{
    // Sharpen: a flat picture only passes through the float conversion; a
    // black pixel beside a bright one stays black (its factor is undefined).
    Image picture = hdrtest::makeConstant(9, 9, 20000, 30000, 40000);
    for (int c = 0; c < 3; ++c)
        picture.at(4, 4, c) = 0;
    Scene s(picture, 9, 9);
    s.effect(RV_SP_SHARPEN, 1.0f);
    ASSERT_EQ(RV_OK, s.run());
    EXPECT_EQ(0, s.result.at(4, 4, 1));
    EXPECT_EQ(hdrtest::floatRoundTrip(30000), s.result.at(0, 0, 1));
    EXPECT_NE(30000, s.result.at(3, 4, 1));  // the neighbours of the hole change

    // Blur and details on a step: blur softens it; details lift the bright
    // side against its blurred surroundings.
    Image step = hdrtest::makeConstant(100, 40, 10000, 10000, 10000);
    for (int y = 0; y < 40; ++y)
        for (int x = 50; x < 100; ++x)
            for (int c = 0; c < 3; ++c)
                step.at(x, y, c) = 40000;
    Scene b(step, 100, 40);
    b.effect(RV_SP_BLUR, 1.0f);
    ASSERT_EQ(RV_OK, b.run());
    EXPECT_GT(b.result.at(49, 20, 0), 10000);
    EXPECT_LT(b.result.at(50, 20, 0), 40000);
    EXPECT_NEAR(10000, b.result.at(0, 20, 0), 150);  // far from the step (the box blur rounds down)
    Scene d(step, 100, 40);
    d.effect(RV_SP_DETAILS, 1.0f);
    ASSERT_EQ(RV_OK, d.run());
    EXPECT_GT(d.result.at(51, 20, 0), 40000);
    EXPECT_LT(d.result.at(48, 20, 0), 10000);
    Scene n(step, 100, 40);
    n.effect(RV_SP_DETAILS_NEG, 1.0f);
    ASSERT_EQ(RV_OK, n.run());
    EXPECT_LT(n.result.at(51, 20, 0), 40000);
    EXPECT_GT(n.result.at(48, 20, 0), 10000);
}

TEST(SPEffects, AreaAroundTheBrushAndLowResolutionMasks)
{
    Image picture = hdrtest::makeTexture(200, 100, 9);
    // Masks at half the size (a quarter of the pixels): a whole-image pass covers everything.
    Scene s(picture, 100, 50);
    s.effect(RV_SP_EXPOSE, 1.0f);
    s.data.brushX = -1;
    s.data.brushY = 20;  // a valid y does not matter
    ASSERT_EQ(RV_OK, s.run());
    for (int y : {0, 99})
        for (int x : {0, 199})
            EXPECT_GT(s.result.at(x, y, 1), picture.at(x, y, 1)) << x << "," << y;

    // A brush at mask (50, 25) of size 0.02: half side trunc(10.24) = 10 mask
    // pixels, image columns 80..119 and rows 30..69; the result is written
    // there only.
    Scene t(picture, 100, 50);
    t.effect(RV_SP_EXPOSE, 1.0f);
    t.data.brushX = 50;
    t.data.brushY = 25;
    t.data.brushSize = 0.02f;
    ASSERT_EQ(RV_OK, t.run());
    EXPECT_GT(t.result.at(80, 30, 0), 0);
    EXPECT_GT(t.result.at(119, 69, 2), 0);
    EXPECT_EQ(0, t.result.at(79, 50, 0));
    EXPECT_EQ(0, t.result.at(120, 50, 0));
    EXPECT_EQ(0, t.result.at(100, 29, 0));
    EXPECT_EQ(0, t.result.at(100, 70, 0));
    EXPECT_EQ(s.result.at(100, 50, 1), t.result.at(100, 50, 1));  // the same values inside
}

TEST(SPEffects, CompositePlacementCheckerAndCurve)
{
    Image picture = hdrtest::makeConstant(64, 32, 30000, 30000, 30000);
    Image placed = hdrtest::makeTexture(64, 32, 21);
    // Zoom 1, scroll 0, aspect 1: the picture lies exactly over the image.
    Scene s(picture, 64, 32);
    s.composite(0, placed);
    ASSERT_EQ(RV_OK, s.run());
    for (int y : {0, 17, 31})
        for (int x : {0, 33, 63})
            EXPECT_EQ((30000 * 0 + placed.at(x, y, 2) * 16383) >> 14, s.result.at(x, y, 2)) << x << "," << y;
    // Zoom 0.5 (the picture an eighth as large) without tiling: the checkerboard around it.
    s.data.compositeZoom[0] = 0.5f;
    ASSERT_EQ(RV_OK, s.run());
    EXPECT_EQ((20000 * 16383) >> 14, s.result.at(0, 0, 0));
    EXPECT_EQ((40000 * 16383) >> 14, s.result.at(16, 0, 0));
    EXPECT_EQ((40000 * 16383) >> 14, s.result.at(0, 16, 1));
    EXPECT_EQ((20000 * 16383) >> 14, s.result.at(17, 17, 2));
    EXPECT_EQ((placed.at(32, 16, 0) * 16383) >> 14, s.result.at(32, 16, 0));  // the centre stays put
    // With tiling the picture repeats instead.
    s.data.compositeTiling[0] = 1;
    ASSERT_EQ(RV_OK, s.run());
    EXPECT_NE((20000 * 16383) >> 14, s.result.at(0, 0, 0));
    // The luminance curve: 1.9 brightens (exponent 0.325), 0.1 darkens (3.61).
    s.data.compositeLuminance[0] = 1.9f;
    RV_Pre_CalcSPEffects_Composite(&s.data, 0);
    EXPECT_NEAR(65535.0 * std::pow(0.25, 0.325), RV_itemp_table[16384], 2.0);
    s.data.compositeLuminance[0] = 0.1f;
    RV_Pre_CalcSPEffects_Composite(&s.data, 0);
    EXPECT_NEAR(65535.0 * std::pow(0.5, 3.61), RV_itemp_table[32768], 2.0);
    s.data.compositeLuminance[0] = 1.0f;
    RV_Pre_CalcSPEffects_Composite(&s.data, 0);
    for (int v : {0, 1, 777, 32768, 65535})
        EXPECT_EQ(v, RV_itemp_table[v]);
}

TEST(SPEffects, TextureOverlay)
{
    Texture8 ramp(kTextureSlot + 2, 40, 30, true);
    Image picture = hdrtest::makeTexture(120, 90, 4);
    Scene s(picture, 120, 90);
    // Specularity 1: e = 1 + 0.2 x ratio, ratio = W H / (W H + 1).
    s.texture(0, kTextureSlot);
    s.data.textureSpecularity[0] = 1.0f;
    RV_Pre_CalcSPEffects_Texture(&s.data, 0);
    const float e = 1.0f + 0.2f * (10800.0f / 10801.0f);
    EXPECT_NEAR(std::pow(0.5f, e) + 0.5f, RV_temp_table[32767], 1e-4);
    EXPECT_FLOAT_EQ(1.5f, RV_temp_table[65535]);

    // Normal map of a horizontal ramp: luminance byte and wrapped slopes.
    // Column 0 sees the wrapped bright end on its left; 7 x 7 window, >> 4.
    s.data.textureIndex[0] = kTextureSlot + 2;
    const unsigned char* map = RVPreUV_CalcSPEffects_Texture(&s.data, 0);
    ASSERT_NE(nullptr, map);
    EXPECT_EQ(ramp.pixels[5 * 3], map[5 * 3 + 1]);
    EXPECT_EQ(1, map[0]);  // 7 x ((6 + 13 + 19) - (255 + 248 + 241)) >> 4, held at -127
    int slope = 0;
    for (int dx = 1; dx <= 3; ++dx)
        slope += 7 * ((int)ramp.pixels[(20 + dx) * 3] - (int)ramp.pixels[(20 - dx) * 3]);
    EXPECT_EQ(128 + (slope >> 4), map[20 * 3]);
    EXPECT_EQ(128, map[20 * 3 + 2]);  // no vertical slope
    Texture8 texture(kTextureSlot, 40, 30);
    s.data.textureIndex[0] = kTextureSlot;

    // The pass changes the masked pixels; index -1 and 1024 skip the texture.
    ASSERT_EQ(RV_OK, s.run());
    const std::vector<uint16_t> withTexture = s.result.pixels;
    EXPECT_NE(picture.pixels, withTexture);
    for (int index : {-1, 1024})
    {
        s.data.textureIndex[0] = index;
        ASSERT_EQ(RV_OK, s.run());
        EXPECT_EQ(picture.pixels, s.result.pixels) << index;
    }
    // An empty slot has no normal map and is skipped.
    s.data.textureIndex[0] = 1002;
    EXPECT_EQ(nullptr, RVPreUV_CalcSPEffects_Texture(&s.data, 0));
    ASSERT_EQ(RV_OK, s.run());
    EXPECT_EQ(picture.pixels, s.result.pixels);
}

TEST(SPEffects, TimingLines)
{
    Texture8 texture(kTextureSlot, 16, 16);
    Image picture = hdrtest::makeTexture(50, 40, 6);
    Scene s(picture, 50, 40);
    s.everything(hdrtest::makeTexture(50, 40, 7));
    hdrtest::DiagnosticsCapture capture(RV_DIAG_TIMING);
    ASSERT_EQ(RV_OK, s.run());
    const std::vector<std::string> lines = capture.texts();
    const char* expected[] = {"ms - RV_CalcSPEffects_Blur ", "ms - RV_CalcSPEffects_OriginalBlend ",
                              "ms - RV_CalcSPEffects_Details_Neg ", "ms - RV_CalcSPEffects_Sharpen ",
                              "ms - Luminance Gradient Table ", "ms - Phongtable ", "ms - Create UV-Map ",
                              "ms - Texturemask: 3 - Index:1001 - Scale:2.000000 - Phong:20.000000 ",
                              "ms - Composite create table ",
                              "ms - Compositemask: 1 - Active: 1 - Scale:0.800000 - Scroll H:0.000000 V:0.000000 ",
                              "ms - RV_UI_CalcSPEffects Full "};
    size_t at = 0;
    for (const char* text : expected)
    {
        auto it = std::find_if(lines.begin() + (long)at, lines.end(),
                               [&](const std::string& l) {
                                   const size_t at = l.find(" ms - ");
                                   return at != std::string::npos && l.substr(at + 1) == text;
                               });
        ASSERT_NE(it, lines.end()) << text;
        at = (size_t)(it - lines.begin());
    }
}

// The engine's common checks for the new entry points: tiny and odd sizes,
// thread counts, in place and allocation failure.
TEST(SPEffects, ConformanceSizesThreadsInPlaceAndAllocationFailure)
{
    Texture8 texture(kTextureSlot, 13, 7);
    const int sizes[][2] = {{1, 1}, {2, 3}, {7, 1}, {1, 7}, {64, 65}};
    for (const auto& size : sizes)
    {
        const int w = size[0], h = size[1];
        const Image picture = hdrtest::makeTexture(w, h, 13);
        const Image placed = hdrtest::makeTexture(std::max(1, w / 2), std::max(1, h / 2), 14);
        // Guard zones around the result.
        std::vector<uint16_t> guarded((size_t)w * h * 3 + 128, 0xA5C3);
        Scene s(picture, placed.width, placed.height);
        s.everything(placed);
        s.data.result = guarded.data() + 64;
        ASSERT_EQ(RV_OK, s.run()) << w << "x" << h;
        for (size_t i = 0; i < 64; ++i)
            ASSERT_EQ(0xA5C3, guarded[i]);
        for (size_t i = guarded.size() - 64; i < guarded.size(); ++i)
            ASSERT_EQ(0xA5C3, guarded[i]);
        const std::vector<uint16_t> separate(guarded.begin() + 64, guarded.end() - 64);

        // In place: the result is the source.
        s.data.result = s.data.source;
        ASSERT_EQ(RV_OK, s.run());
        EXPECT_EQ(separate, s.source.pixels) << w << "x" << h;
        std::copy(picture.pixels.begin(), picture.pixels.end(), s.source.pixels.begin());
        s.data.result = s.result.data();

        // Thread counts.
        hdrtest::expectSameForThreadCounts([&] {
            std::fill(s.result.pixels.begin(), s.result.pixels.end(), 0);
            EXPECT_EQ(RV_OK, s.run());
            return hdrtest::asBytes(s.result.pixels);
        });

        // The n-th allocation failing: -1; the working buffers fail before
        // anything is written.
        for (int n = 0;; ++n)
        {
            RV_ClearBuffer();
            std::fill(s.result.pixels.begin(), s.result.pixels.end(), 7);
            int result;
            {
                hdrtest::FailAllocations fail(n);
                result = s.run();
            }
            if (result == RV_OK)
            {
                EXPECT_EQ(separate, s.result.pixels) << w << "x" << h << " n " << n;
                break;
            }
            ASSERT_EQ(RV_ERR_NOMEM, result) << n;
            if (n < 3)
            {
                EXPECT_TRUE(std::all_of(s.result.pixels.begin(), s.result.pixels.end(),
                                        [](uint16_t v) { return v == 7; }))
                    << n;
            }
            ASSERT_LT(n, 50);
        }
    }
}

TEST(SPEffects, LargeSameForThreadCountsWithBrush)
{
    Texture8 texture(kTextureSlot, 64, 64);
    const Image picture = hdrtest::makeTexture(500, 330, 31);
    Scene s(picture, 250, 165);
    s.everything(hdrtest::makeTexture(250, 165, 32));
    s.data.brushX = 100;
    s.data.brushY = 70;
    s.data.brushSize = 0.1f;
    hdrtest::expectSameForThreadCounts([&] {
        std::fill(s.result.pixels.begin(), s.result.pixels.end(), 0);
        EXPECT_EQ(RV_OK, s.run());
        return hdrtest::asBytes(s.result.pixels);
    });
}

namespace speffects_test
{
QImage toQImage(const uint16_t* rgb, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
    {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
        {
            const uint16_t* p = rgb + ((size_t)y * width + x) * 3;
            line[x] = qRgb(p[0] >> 8, p[1] >> 8, p[2] >> 8);
        }
    }
    return image;
}

QImage maskImage(const std::vector<uint16_t>& mask, int width, int height)
{
    QImage image(width, height, QImage::Format_Grayscale8);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.scanLine(y)[x] = (uchar)(mask[(size_t)y * width + x] >> 8);
    return image;
}

// Paints dabs along a line with the brush computed at each dab.
void stroke(std::vector<uint16_t>& mask, const Image& picture, int mode, int x0, int y0, int x1, int y1, int dabs,
            float size, float edge, float softness)
{
    for (int i = 0; i < dabs; ++i)
    {
        const int x = x0 + (x1 - x0) * i / std::max(1, dabs - 1);
        const int y = y0 + (y1 - y0) * i / std::max(1, dabs - 1);
        RV_UI_CalcSPBrush(mode, x, y, picture.width, picture.height, picture.data(), size, 1.0f, edge, softness);
        RV_UI_AddSPBrushToMask(x, y, picture.width, picture.height, mask.data());
    }
}
}  // namespace speffects_test
using namespace speffects_test;

// The brushes and effects on a real photograph; the pictures land in the
// artefact folder to be looked at.
TEST(SPEffects, RealPhotograph)
{
    HDR_SKIP_WITHOUT_SERIES("living_room1");
    const QDir dir(hdrtest::sharedSeriesDir("living_room1"));
    const Image source = hdrtest::readImageFile(dir.filePath("DSC_0073.png"));
    const Image hdr = hdrtest::readImageFile(dir.filePath("DSC_0071.png"));
    ASSERT_GT(source.width, 0);
    ASSERT_EQ(source.width, hdr.width);
    const int W = source.width, H = source.height;
    Scene s(source, W, H);
    s.hdr = hdr;
    s.data.hdr = s.hdr.data();

    // Curtain: fill brush with edge detection, hue turned a third.
    std::vector<uint16_t> curtain((size_t)W * H, 0);
    stroke(curtain, source, RV_SP_BRUSH_FILL, 585, 200, 590, 450, 6, 0.12f, 0.4f, 0.2f);
    // Right wall: ray-cast brush, exposed up.
    std::vector<uint16_t> wall((size_t)W * H, 0);
    stroke(wall, source, RV_SP_BRUSH_RAYCAST, 650, 150, 660, 400, 5, 0.15f, 0.3f, 0.3f);
    // Window panes: plain soft brush, back towards the darker exposure.
    std::vector<uint16_t> windows((size_t)W * H, 0);
    stroke(windows, source, RV_SP_BRUSH_FILL, 60, 150, 500, 150, 12, 0.12f, 0.0f, 0.5f);
    stroke(windows, source, RV_SP_BRUSH_FILL, 60, 300, 500, 300, 12, 0.12f, 0.0f, 0.5f);
    // Floor: blur and a texture; sofa: a composite of the window area.
    std::vector<uint16_t> floor((size_t)W * H, 0);
    stroke(floor, source, RV_SP_BRUSH_FILL, 150, 640, 450, 640, 8, 0.08f, 0.0f, 0.5f);
    std::vector<uint16_t> sofa((size_t)W * H, 0);
    stroke(sofa, source, RV_SP_BRUSH_RAYCAST, 60, 560, 100, 600, 3, 0.1f, 0.2f, 0.3f);

    s.masks = {curtain, wall, windows, floor, sofa};
    s.data.effectMask[RV_SP_COLOR_SHIFT] = s.masks[0].data();
    s.data.effectActive[RV_SP_COLOR_SHIFT] = 1;
    s.data.effectIntensity[RV_SP_COLOR_SHIFT] = 0.33f;
    s.data.effectMask[RV_SP_EXPOSE] = s.masks[1].data();
    s.data.effectActive[RV_SP_EXPOSE] = 1;
    s.data.effectIntensity[RV_SP_EXPOSE] = 1.0f;
    s.data.effectMask[RV_SP_ORIGINAL_BLEND] = s.masks[2].data();
    s.data.effectActive[RV_SP_ORIGINAL_BLEND] = 1;
    s.data.effectIntensity[RV_SP_ORIGINAL_BLEND] = 1.0f;
    s.data.effectMask[RV_SP_BLUR] = s.masks[3].data();
    s.data.effectActive[RV_SP_BLUR] = 1;
    s.data.effectIntensity[RV_SP_BLUR] = 1.0f;
    s.data.effectMask[RV_SP_SHARPEN] = s.masks[1].data();
    s.data.effectActive[RV_SP_SHARPEN] = 1;
    s.data.effectIntensity[RV_SP_SHARPEN] = 0.5f;
    Texture8 texture(kTextureSlot, 64, 64);
    s.texture(0, kTextureSlot);
    s.data.textureMask[0] = s.masks[3].data();
    s.data.textureScale[0] = 6.0f;
    s.composite(0, source);
    s.data.compositeMask[0] = s.masks[4].data();
    s.data.compositeZoom[0] = 0.7f;
    s.data.compositeScrollH[0] = 0.3f;
    s.data.compositeIntensity[0] = 0.9f;
    ASSERT_EQ(RV_OK, s.run());

    // Outside every mask the picture is the source; inside, it changed.
    EXPECT_EQ(source.at(1000, 20, 0), s.result.at(1000, 20, 0));
    EXPECT_GT(s.result.at(660, 250, 1), source.at(660, 250, 1));
    // The fill stops at the curtain's edge: the window left of it keeps its pixels.
    EXPECT_EQ(0, curtain[(size_t)250 * W + 500]);
    EXPECT_GT(curtain[(size_t)300 * W + 588], 20000);

    const QDir out(hdrtest::artefactDir("selective_painting"));
    EXPECT_TRUE(toQImage(source.data(), W, H).save(out.filePath("source.png")));
    EXPECT_TRUE(toQImage(s.result.data(), W, H).save(out.filePath("result.png")));
    const char* names[] = {"mask_curtain_fill.png", "mask_wall_raycast.png", "mask_windows.png", "mask_floor.png",
                           "mask_sofa.png"};
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(maskImage(s.masks[(size_t)i], W, H).save(out.filePath(names[i])));
}
