// The ten bilateral tone-mapping operators, their tables, curves and the
// colour map of the adaptive luminance.
#include "tests/support/harness.h"

#include "engine/RV_engine.h"
#include "engine/tonemap/RV_tmcurves.h"
#include "engine/tonemap/RV_tmtables.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

using hdrtest::Image;

namespace
{
const char* const kTonemapKernels[] = {
    "RV_calcPixelTMfattal",      "RV_calcPixelTMintense",      "RV_calcPixelTMlummeangrad",
    "RV_calcPixelTMsigmoid",     "RV_calcPixelTMconstgradlum", "RV_calcPixelTMgradlum",
    "RV_calcPixelTMmeanexp",     "RV_calcPixelTMmeanlin",      "RV_calcPixelTMmeanlog",
    "RV_calcPixelTMmeandiff"};

// Catalogue defaults of "Intensität", in the order above.
float defaultIntensity(const std::string& kernel)
{
    if (kernel == "RV_calcPixelTMfattal")
        return 0.65f;
    if (kernel == "RV_calcPixelTMintense")
        return 0.50f;
    if (kernel == "RV_calcPixelTMlummeangrad")
        return 0.401f;
    if (kernel == "RV_calcPixelTMconstgradlum" || kernel == "RV_calcPixelTMgradlum")
        return 0.601f;
    return 0.701f;
}

void setCurve(std::vector<float>& slot, float y)
{
    slot.assign(12, 0.0f);
    for (int i = 0; i < 6; ++i)
    {
        slot[2 * i] = 0.2f * (float)i;
        slot[2 * i + 1] = y;
    }
}

// The catalogue entry at its defaults: "Radius" 1.0 (500 px), the strength,
// "Lichtkompression" 0.25, hidden detail sliders 0, the flat mask curve.
std::vector<std::vector<float>> catalogueSlots(const std::string& kernel, float radius = 1.0f)
{
    std::vector<std::vector<float>> slotValues(6);
    slotValues[0] = {radius};
    slotValues[1] = {defaultIntensity(kernel)};
    slotValues[2] = {0.25f};
    slotValues[3] = {0.0f};
    slotValues[4] = {0.0f};
    setCurve(slotValues[5], 1.0f);
    return slotValues;
}

// A small HDR-like picture: luminance rising exponentially from left to right
// over eight stops, with texture and a colour cast that changes with height.
Image makeHdrLike(int width, int height, uint32_t seed)
{
    Image tex = hdrtest::makeTexture(width, height, seed);
    Image img = hdrtest::makeImage(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const float t = width > 1 ? (float)x / (float)(width - 1) : 0.0f;
            const float base = std::pow(2.0f, 8.0f * t - 8.0f);
            const float tint = (float)y / (float)std::max(1, height - 1);
            const float mod = 0.5f + (float)tex.at(x, y, 0) / 65535.0f;
            const float rgb[3] = {base * mod * (0.6f + 0.4f * tint), base * mod,
                                  base * mod * (1.0f - 0.5f * tint)};
            for (int c = 0; c < 3; ++c)
                img.at(x, y, c) = (uint16_t)std::clamp(rgb[c] * 65535.0f, 0.0f, 65535.0f);
        }
    return img;
}

struct Settings
{
    unsigned panorama = 0;
    int adaptive = 0;
    float edgeProtect = 0.0f;  // slider value
    float preview = 1.0f;
};

// Applies engine settings for a scope and restores the start-up values.
class ScopedSettings
{
public:
    explicit ScopedSettings(const Settings& s)
    {
        RV_UI_SetPanoramaMode(s.panorama);
        RV_UI_SetAdaptiveLumPerPixelMode(s.adaptive);
        RV_UI_SetTMEdgeProtectExponentBySliderValue(s.edgeProtect);
    }
    ~ScopedSettings()
    {
        RV_UI_SetPanoramaMode(0);
        RV_UI_SetAdaptiveLumPerPixelMode(0);
        RV_UI_SetTMEdgeProtectExponentBySliderValue(0.0f);
    }
};

// Runs a tone-mapping kernel through the dispatcher with the block completed
// as the kernel manager completes it (unit kernel multiplier = calculation
// quality); `weights` replace the block's luminance weights.
int runTonemap(const char* kernel, const Image& src, Image& dst,
               const std::vector<std::vector<float>>& slotValues, float preview,
               const float* weights = nullptr)
{
    RV_Params params = hdrtest::makeKernelParams();
    if (weights)
    {
        params.lumr = weights[0];
        params.lumg = weights[1];
        params.lumb = weights[2];
    }
    for (size_t k = 0; k < slotValues.size() && k < RV_PARAM_SLOTS; ++k)
        std::copy(slotValues[k].begin(), slotValues[k].end(), params.p[k]);
    params.previewscalingfactor = preview;
    hdrtest::KernelRunOptions options;
    options.unitKernelMultiplier = RV_UI_GetCalculationQuality();
    return hdrtest::runKernel(kernel, src, dst, params, options);
}

class TonemapTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { RV_UI_Init("", 8); }
};

class TonemapKernelTest : public TonemapTest, public ::testing::WithParamInterface<const char*>
{
};

std::vector<uint16_t> runInPlace(const char* kernel, const Image& src,
                                 const std::vector<std::vector<float>>& slotValues, float preview,
                                 int* result = nullptr, const float* weights = nullptr)
{
    Image work = src;
    const int r = runTonemap(kernel, work, work, slotValues, preview, weights);
    if (result)
        *result = r;
    return work.pixels;
}
}  // namespace

// ------------------------------------------------------------------ every kernel

TEST_P(TonemapKernelTest, SameForThreadCountsInPlaceAndHiddenSlots)
{
    const char* kernel = GetParam();
    const Image src = makeHdrLike(53, 41, 7);
    // Radius 0.04 at full size: k = 10 with sampling step 2, so the window is
    // cut by every edge of the small picture.
    const auto slotValues = catalogueSlots(kernel, 0.04f);

    const Settings cases[] = {{0, 0, 0.0f}, {1, 0, 0.0f}, {0, 0x1221, 0.0f}, {1, 0x1221, 0.6f}};
    for (const Settings& settings : cases)
    {
        SCOPED_TRACE(testing::Message() << kernel << " panorama " << settings.panorama
                                        << " adaptive " << settings.adaptive << " edge "
                                        << settings.edgeProtect);
        ScopedSettings scoped(settings);
        std::vector<uint16_t> inPlace;
        hdrtest::expectSameForThreadCounts([&] {
            inPlace = runInPlace(kernel, src, slotValues, 1.0f);
            return hdrtest::asBytes(inPlace);
        });
        EXPECT_NE(inPlace, src.pixels) << "the operator changed nothing";

        Image dst = hdrtest::makeConstant(src.width, src.height, 1, 2, 3);
        Image source = src;
        ASSERT_EQ(runTonemap(kernel, source, dst, slotValues, 1.0f), 0);
        EXPECT_EQ(source.pixels, src.pixels) << "separate buffers: source changed";
        EXPECT_EQ(dst.pixels, inPlace) << "in place differs from separate buffers";

        // The hidden detail sliders, the blend combo and the geometry do nothing.
        auto moved = slotValues;
        moved[3] = {0.9f};
        moved[4] = {0.7f};
        moved.resize(8);
        moved[6] = {12.0f, 0.5f};
        moved[7] = std::vector<float>(16, 0.3f);
        EXPECT_EQ(runInPlace(kernel, src, moved, 1.0f), inPlace);
    }
}

// Runs of neighbouring pixels go through the window and the finishing steps
// side by side on the vector targets; with the wide lanes off every pixel
// goes alone (or four at a time). Every target must give the bytes of the
// latter, on a picture wide enough for several runs per row and a
// remainder, with light compression (the bright right side), panorama, the
// colour map and edge protection; and with a block whose luminance weights
// are 1 each, under which the white pixels' own level lies beyond every
// neighbour's by more than the range-weight table holds (65535 + 65535 + 2
// wraps to 0 in the luminance picture), so that their windows weigh no
// sample and those runs are finished one pixel at a time.
TEST_P(TonemapKernelTest, EveryVectorTargetGivesTheBytesOfOnePixelAtATime)
{
    const char* kernel = GetParam();
    const Image src = makeHdrLike(91, 23, 13);
    Image white = src;
    for (int y = 0; y < white.height; ++y)
        for (int x = 0; x < 40; ++x)
        {
            white.at(x, y, 0) = 65535;
            white.at(x, y, 1) = 65535;
            white.at(x, y, 2) = 2;
        }
    const float unitWeights[3] = {1.0f, 1.0f, 1.0f};
    const auto slotValues = catalogueSlots(kernel, 0.04f);
    struct Case
    {
        Settings settings;
        const Image* picture;
        bool unitWeights;
    };
    const Case cases[] = {{{0, 0, 0.0f}, &src, false},     {{1, 0, 0.0f}, &src, false},
                          {{0, 0x1221, 0.0f}, &src, false}, {{0, 0, 0.6f}, &src, false},
                          {{1, 0x1221, 0.6f}, &src, false}, {{0, 0, 0.0f}, &white, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << kernel << " panorama " << c.settings.panorama << " adaptive "
                                        << c.settings.adaptive << " edge " << c.settings.edgeProtect
                                        << " unit weights " << c.unitWeights);
        ScopedSettings scoped(c.settings);
        const float* weights = c.unitWeights ? unitWeights : nullptr;
        std::vector<uint16_t> single;
        {
            const hdrtest::WideLanesMode off(0);
            single = runInPlace(kernel, *c.picture, slotValues, 1.0f, nullptr, weights);
        }
        hdrtest::forEachVectorTarget([&](const char*) {
            EXPECT_TRUE(runInPlace(kernel, *c.picture, slotValues, 1.0f, nullptr, weights) == single);
        });
    }
}

// A pixel's result depends only on its window. Widening the picture on the
// right changes which pixels are computed side by side (in the vector
// path's runs, or four at a time) and which one by one; every pixel whose
// window no edge cuts in either picture must stay the same.
TEST_P(TonemapKernelTest, ResultDependsOnlyOnTheWindow)
{
    const char* kernel = GetParam();
    const auto slotValues = catalogueSlots(kernel, 0.04f);  // row half-widths at most 11
    const Image wide = makeHdrLike(64, 30, 11);
    auto cropped = [&](int width) {
        Image img = hdrtest::makeImage(width, wide.height);
        for (int y = 0; y < wide.height; ++y)
            for (int x = 0; x < width; ++x)
                for (int c = 0; c < 3; ++c)
                    img.at(x, y, c) = wide.at(x, y, c);
        return img;
    };
    const int base = 57;
    const Image narrow = cropped(base);
    const std::vector<uint16_t> reference = runInPlace(kernel, narrow, slotValues, 1.0f);
    for (int extra = 1; extra <= 7; ++extra)
    {
        const Image img = cropped(base + extra);
        const std::vector<uint16_t> out = runInPlace(kernel, img, slotValues, 1.0f);
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < base - 12; ++x)
                for (int c = 0; c < 3; ++c)
                    ASSERT_EQ(out[((size_t)y * img.width + x) * 3 + c],
                              reference[((size_t)y * base + x) * 3 + c])
                        << "x " << x << " y " << y << " width " << img.width;
    }
}

TEST_P(TonemapKernelTest, ZeroMaskReturnsTheSource)
{
    const char* kernel = GetParam();
    const Image src = makeHdrLike(40, 30, 3);
    auto slotValues = catalogueSlots(kernel, 0.04f);
    setCurve(slotValues[5], 0.0f);
    const std::vector<uint16_t> out = runInPlace(kernel, src, slotValues, 1.0f);
    EXPECT_TRUE(hdrtest::sameUpToFloatRoundTrip(src.data(), out.data(), out.size()));
}

TEST_P(TonemapKernelTest, MissingWorkingMemoryLeavesTheDestination)
{
    const char* kernel = GetParam();
    const Image src = makeHdrLike(32, 24, 5);
    const auto slotValues = catalogueSlots(kernel, 0.04f);
    for (int adaptive : {0, 0x1221})
    {
        ScopedSettings scoped({0, adaptive, 0.0f});
        // The scratch buffer (first allocation), then the colour map (second).
        for (int successes : adaptive ? std::vector<int>{0, 1} : std::vector<int>{0})
        {
            RV_ClearBuffer();
            Image source = src;
            Image dst = hdrtest::makeConstant(src.width, src.height, 11, 22, 33);
            const Image before = dst;
            int result = 0;
            {
                hdrtest::FailAllocations fail(successes);
                result = runTonemap(kernel, source, dst, slotValues, 1.0f);
            }
            EXPECT_EQ(result, RV_ERR_NOMEM) << kernel << " adaptive " << adaptive;
            EXPECT_EQ(dst.pixels, before.pixels);
            EXPECT_EQ(source.pixels, src.pixels);
        }
    }
    RV_ClearBuffer();
}

INSTANTIATE_TEST_SUITE_P(AllTen, TonemapKernelTest, ::testing::ValuesIn(kTonemapKernels),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param).substr(12);
                         });

// On a uniform grey picture every neighbour has the same luminance, so each
// operator's formula has a closed form. The neighbours' luminance comes from
// the integer weights, the pixel's own from the float weights: they differ by
// a few units, which gives a small mean difference. Grey 0.5 sits below the
// light-compression threshold and at the damping's full weight.
TEST_P(TonemapKernelTest, UniformGreyFollowsTheOperatorsFormula)
{
    const std::string kernel = GetParam();
    const double c = 32768.0 / 65535.0;
    const double s = kernel == "RV_calcPixelTMmeandiff" ? 0.6 * 0.99 + 0.01 : 0.6 + 0.001;
    float wr, wg, wb;
    RV_UI_GetLuminanzConvRGB(&wr, &wg, &wb);
    const int iw = (int)(wr * 16384.0f) + (int)(wg * 16384.0f) + (int)(wb * 16384.0f);
    const int L1 = (iw * 32768) >> 14;
    const int L0 = (int)(((wr * (float)c + wg * (float)c) + wb * (float)c) * 65535.0f);
    const double ls = L1 / 65535.0;                       // the local mean
    const double dist = (L0 - L1) / 65535.0;              // mean (absolute) difference
    const double det = std::sqrt(dist);                   // the detail mean
    const double n = c / std::sqrt(3.0 * c * c + 0.001);  // normalised grey
    ASSERT_GE(L0, L1);
    const double v = 0.999 * s;
    double ce = 0.0;
    if (kernel == "RV_calcPixelTMfattal")
        ce = ((s / ls) * std::pow(ls / s, dist + 0.05) * s + 1.0 - s) * c;
    else if (kernel == "RV_calcPixelTMmeanlog")
        ce = std::pow(std::log2(1.0 + v) / std::log2(1.0 + ls), v) * c;
    else if (kernel == "RV_calcPixelTMmeanexp")
        ce = std::pow((v + c) * 0.5 / ls, 1.5 * v) * c;
    else if (kernel == "RV_calcPixelTMsigmoid")
    {
        const double sig =
            1.0 / (1.0 + std::exp(16.0 * dist) * std::exp(-4.0 * (2.0 * std::log2(1.0 + c) - 1.0)));
        ce = (1.0 - s) * c + s * 0.5 * (c + n) * (c / sig);
    }
    else if (kernel == "RV_calcPixelTMmeandiff")
        ce = (1.0 - s) * c + n * ((c + 0.001) / (ls + 0.001)) * s;
    else if (kernel == "RV_calcPixelTMmeanlin")
        ce = s * n * (1.0 + c) / (1.0 + ls - det) + (1.0 - s) * c;
    else if (kernel == "RV_calcPixelTMgradlum")
    {
        const double g = ls * dist / (c + 0.01);
        ce = ((1.0 - 0.99 * s) * c + 0.75 * c / (c + 0.01) * 0.99 * s) * (1.0 - g) + n * g;
    }
    else if (kernel == "RV_calcPixelTMconstgradlum")
    {
        const double g = std::sqrt(std::sqrt(dist));
        ce = (1.0 - s) * c + s * (g * c + (1.0 - g) * 0.75 / (ls + 0.01) * c);
    }
    else if (kernel == "RV_calcPixelTMlummeangrad")
        ce = (1.0 - s) * c + s * c * (1.0 / (ls + 0.01) + std::pow(dist, 1.0 - 0.5 * s));
    else if (kernel == "RV_calcPixelTMintense")
        ce = std::pow((0.4 * s + 0.1) * 1.5, 1.0 - 0.25 * s - det);
    // Brightness damping at mid-grey: the mapped colour keeps 1 - 0.7 * its luminance.
    const double vb = 1.0 - 0.7 * std::clamp(ce, 0.0, 1.0);
    const double expected = std::clamp((1.0 - vb) * c + vb * ce, 0.0, 1.0) * 65535.0;

    const Image grey = hdrtest::makeConstant(24, 18, 32768, 32768, 32768);
    auto slotValues = catalogueSlots(kernel, 0.03f);
    slotValues[1] = {0.6f};
    const std::vector<uint16_t> out = runInPlace(kernel.c_str(), grey, slotValues, 1.0f);
    for (size_t i : {(size_t)0, out.size() / 2 + 1, out.size() - 1})
        EXPECT_NEAR(out[i], expected, 8.0) << "sample " << i;
}

// In panorama mode the window wraps round horizontally: the left edge sees the
// rightmost columns, which are out of reach otherwise.
TEST_F(TonemapTest, PanoramaWindowWrapsRound)
{
    const char* kernel = "RV_calcPixelTMfattal";
    const auto slotValues = catalogueSlots(kernel, 0.04f);  // k = 10
    Image dark = hdrtest::makeConstant(80, 16, 8000, 9000, 7000);
    Image brightRight = dark;
    for (int y = 0; y < 16; ++y)
        for (int x = 74; x < 80; ++x)
            for (int c = 0; c < 3; ++c)
                brightRight.at(x, y, c) = 60000;
    auto column0 = [](const std::vector<uint16_t>& px) {
        std::vector<uint16_t> col;
        for (int y = 0; y < 16; ++y)
            col.insert(col.end(), px.begin() + y * 80 * 3, px.begin() + y * 80 * 3 + 3);
        return col;
    };
    const auto plainDark = column0(runInPlace(kernel, dark, slotValues, 1.0f));
    const auto plainBright = column0(runInPlace(kernel, brightRight, slotValues, 1.0f));
    EXPECT_EQ(plainDark, plainBright) << "without panorama the right edge is out of reach";
    ScopedSettings panorama({1, 0, 0.0f});
    const auto wrapDark = column0(runInPlace(kernel, dark, slotValues, 1.0f));
    const auto wrapBright = column0(runInPlace(kernel, brightRight, slotValues, 1.0f));
    EXPECT_EQ(wrapDark, plainDark);
    EXPECT_NE(wrapBright, wrapDark) << "in panorama mode column 0 sees the right edge";
}

// ------------------------------------------------------------------ tables

TEST_F(TonemapTest, LuminanceOfWhiteUnderTheWeightPresets)
{
    const Image white = hdrtest::makeConstant(5, 3, 65535, 65535, 65535);
    std::vector<uint16_t> lum(15, 0);
    RV_Params params{};
    auto lumOf = [&](float r, float g, float b) {
        params.lumr = r;
        params.lumg = g;
        params.lumb = b;
        RV_calcPixelTMlumpic(5, 3, white.data(), lum.data(), nullptr, &params);
        EXPECT_TRUE(std::all_of(lum.begin(), lum.end(), [&](uint16_t v) { return v == lum[0]; }));
        return (int)lum[0];
    };
    EXPECT_EQ(lumOf(0.3333f, 0.3333f, 0.3333f), 65519);
    EXPECT_EQ(lumOf(0.2125f, 0.7154f, 0.0721f), 65531);
    EXPECT_EQ(lumOf(0.299f, 0.587f, 0.114f), 65527);

    // The presets themselves; preset 1 keeps 0.3334 for green.
    const int expected[] = {65527, 65531, 65527};
    for (int preset = 1; preset <= 3; ++preset)
    {
        RV_UI_SetLuminanzConv(preset);
        float r, g, b;
        RV_UI_GetLuminanzConvRGB(&r, &g, &b);
        EXPECT_EQ(lumOf(r, g, b), expected[preset - 1]) << "preset " << preset;
    }
    RV_UI_SetLuminanzConv(1);

    // Adaptive luminance with a colour map of (10922, 10922, 10923).
    const Image colour = hdrtest::makeConstant(5, 3, 40000, 20000, 9000);
    const Image map = hdrtest::makeConstant(5, 3, 10922, 10922, 10923);
    ScopedSettings adaptive({0, 0x1221, 0.0f});
    RV_calcPixelTMlumpic(5, 3, colour.data(), lum.data(), map.data(), &params);
    EXPECT_EQ(lum[7], (10922 * (40000 + 20000) + 10923 * 9000) >> 15);
}

TEST_F(TonemapTest, KernelWeightTable)
{
    localexp[500][502] = -7.0f;  // outside the 3 x 3 square of k = 1
    RV_calcPixelTMkernelexptable(1, 1.0f);
    EXPECT_EQ(localexp[500][500], 1.0f);
    EXPECT_EQ(localexp[500][501], RV_exp_table[1]);
    EXPECT_EQ(localexp[499][500], RV_exp_table[1]);
    EXPECT_EQ(localexp[501][501], RV_exp_table[2]);
    EXPECT_EQ(localexp[500][502], -7.0f);

    RV_calcPixelTMkernelexptable(1, 32767.5f);
    EXPECT_EQ(localexp[500][499], RV_exp_table[32767]);
    EXPECT_EQ(localexp[499][499], RV_exp_table[65535]);
    EXPECT_NEAR(localexp[499][499], std::exp(-1.0f), 1e-6f);

    // The whole table at k = 500; the mean operators' scale gives exp(-1) in the corners.
    const int k = 500;
    RV_calcPixelTMkernelexptable(k, 65535.0f / ((float)k * ((float)k + (float)k)));
    EXPECT_EQ(localexp[0][0], RV_exp_table[65535]);
    EXPECT_EQ(localexp[1000][1000], RV_exp_table[65535]);
    EXPECT_EQ(localexp[500][500], 1.0f);
}

TEST_F(TonemapTest, LightCompressionAndEdgeProtectionTables)
{
    const float r = 1.5259022e-05f;
    RV_Pre_calcPixelLItable(0.0f);
    EXPECT_EQ(RV_litemp_table[30000], std::pow(30000 * r, (0.0f * 0.999f + 1.0f) + 0.001f));
    RV_Pre_calcPixelLItable(1.0f);
    EXPECT_EQ(RV_litemp_table[30000], std::pow(30000 * r, 2.0f));
    EXPECT_EQ(RV_litemp_table[65535], std::pow(65535 * r, 2.0f));

    RV_Pre_calcPixelEPtable(0.5f, 1.5f);
    EXPECT_NEAR(RV_eptemp_table[65535], -0.5f, 1e-6f);
    EXPECT_EQ(RV_eptemp_table[0], 1.0f);
    // A multiplier below 0.001 leaves the table alone.
    RV_eptemp_table[100] = 42.0f;
    RV_Pre_calcPixelEPtable(1.0f, 0.0f);
    RV_Pre_calcPixelEPtable(1.0f, 0.0009f);
    EXPECT_EQ(RV_eptemp_table[100], 42.0f);
}

TEST_F(TonemapTest, TablePassesOfTheOperators)
{
    RV_Params params{};
    std::vector<float> curve;
    setCurve(curve, 1.0f);
    std::copy(curve.begin(), curve.end(), params.p[5]);
    RV_TonemapValues values;
    values.strength = 0.0f + 0.001f;  // "Tonemapping Mittelwert" with slot 1 at 0
    TaskFuncParams record{};
    record.params = &params;
    record.values = &values;
    record.ystart = 0;
    record.yend = 65536;
    RV_TaskPre1_calcPixelTMmeanlog(record);
    const float r = 1.5259022e-05f;
    EXPECT_EQ(RV_temp_table[1000], 1.0f / (1000 * r + 0.001f));
    EXPECT_EQ(RV_temp2_table[40000], std::sqrt(40000 * r));
    EXPECT_EQ(RV_temp3_table[12345], 1.0f);  // the flat curve
    EXPECT_EQ(RV_temp4_table[0], 1.0f / std::pow(0.001f, 0.000999f));
    EXPECT_EQ(RV_temp4_table[65535], 1.0f / std::pow(RV_log2_table[65535], 0.000999f));

    // Surreal builds no square-root table.
    RV_temp2_table[40000] = -1.0f;
    RV_TaskPre2_calcPixelTMmeandiff(record);
    RV_TaskPre1_calcPixelTMmeandiff(record);
    EXPECT_EQ(RV_temp2_table[40000], -1.0f);
}

TEST_F(TonemapTest, ToneCompressionCurves)
{
    RV_Pre_calcPixelLItable(0.25f);
    const RV_float3 c = RV_make_float3(0.8f, 0.6f, 0.3f);
    // Below the threshold 1 - 0.7425 the colour is unchanged.
    const RV_float3 same = RV_calcTMtonecompressionfromtable(c, 0.7f, 0.25f);
    EXPECT_EQ(same.x, c.x);
    EXPECT_EQ(same.z, c.z);
    // At luminance 1 every channel becomes its power from the table.
    const RV_float3 full = RV_calcTMtonecompressionfromtable(c, 1.0f, 0.25f);
    EXPECT_FLOAT_EQ(full.y, RV_litemp_table[(int)(0.6f * 65535.0f)]);
    EXPECT_NEAR(full.y, std::pow(0.6f, 1.25075f), 1e-4f);

    const RV_float3 c0 = RV_make_float3(0.2f, 0.3f, 0.4f);
    const RV_float3 ce = RV_make_float3(0.9f, 0.7f, 0.5f);
    const RV_float3 w = RV_make_float3(0.2125f, 0.7154f, 0.0721f);
    // lum0 = 0 or 1: no weight for the mapped colour.
    for (float lum0 : {0.0f, 1.0f})
    {
        const RV_float3 d = RV_calcTMdampdark(c0, ce, w, 0.7f, lum0);
        EXPECT_FLOAT_EQ(d.x, c0.x);
        EXPECT_FLOAT_EQ(d.z, c0.z);
    }
    // lum0 = 0.5: the brightness-damped blend; a bright mapped colour gives vb = 0.3.
    const RV_float3 bright = RV_make_float3(1.2f, 1.1f, 1.0f);
    const RV_float3 d = RV_calcTMdampdark(c0, bright, w, 0.7f, 0.5f);
    EXPECT_FLOAT_EQ(d.x, 0.7f * c0.x + 0.3f * bright.x);

    RV_Pre_calcPixelEPtable(0.5f, 1.0f);
    const RV_float3 e0 = RV_calcTMedgeprotect_table(c0, ce, 0.0f, 0.7f);
    EXPECT_EQ(e0.y, ce.y);
    EXPECT_EQ(RV_TMtableIndex(1.0f), 65535);
    EXPECT_EQ(RV_TMtableIndex(1.001f), 64);
    EXPECT_EQ(RV_TMtableIndex(std::nanf("")), 0);
}

// ------------------------------------------------------------------ colour map

TEST_F(TonemapTest, ColourMapWeightsBeforeTheBlur)
{
    struct Case
    {
        uint16_t r, g, b;
        int exponent;
        uint16_t red, green, blue;
    };
    const Case cases[] = {
        {30000, 30000, 30000, 2, 10922, 10922, 10922},  // grey, black, white: equal
        {0, 0, 0, 2, 10922, 10922, 10922},
        {65535, 65535, 65535, 4, 10922, 10922, 10922},
        {65535, 0, 0, 2, 32766, 0, 0},                  // saturated red: all on red
        {65535, 0, 0, 1, 32701, 32, 32},                // p = 1: a few units elsewhere
        {65535, 32768, 0, 1, 21822, 10922, 21},         // orange: green's share
        {65535, 32768, 0, 3, 29116, 3650, 0},           //   shrinks as p grows
        {65535, 0, 0, 0, 10922, 10922, 10922},          // no exponent bit
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.r << "," << c.g << "," << c.b << " p " << c.exponent);
        const Image px = hdrtest::makeConstant(3, 2, c.r, c.g, c.b);
        Image map = hdrtest::makeImage(3, 2);
        RV_ColmapValues values;
        values.sizex = 3;
        values.source = px.data();
        values.colmap = map.data();
        values.exponent = c.exponent;
        TaskFuncParams record{};
        record.values = &values;
        record.ystart = 0;
        record.yend = 2;
        RV_task_calcTMcalcColmap(record);
        EXPECT_EQ(map.at(2, 1, 0), c.red);
        EXPECT_EQ(map.at(2, 1, 1), c.green);
        EXPECT_EQ(map.at(2, 1, 2), c.blue);
    }
}

TEST_F(TonemapTest, ColourMapIsBlurredOverTheSurroundings)
{
    ScopedSettings adaptive({0, 0x1221, 0.0f});
    // Left half red, right half green: the weights cross the border smoothly
    // (radius 120 * 0.05 = 6 in two passes).
    Image split = hdrtest::makeConstant(120, 120, 0, 50000, 0);
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 60; ++x)
        {
            split.at(x, y, 0) = 50000;
            split.at(x, y, 1) = 0;
        }
    Image map = hdrtest::makeImage(120, 120);
    hdrtest::expectSameForThreadCounts([&] {
        EXPECT_EQ(RV_calcTMcalcColmap(split.data(), map.data(), 120, 120, 6, 6, 1.0f), 0);
        return hdrtest::asBytes(map.pixels);
    });
    EXPECT_GT(map.at(0, 60, 0), map.at(58, 60, 0));
    EXPECT_GT(map.at(58, 60, 0), map.at(61, 60, 0));
    EXPECT_GT(map.at(61, 60, 0), map.at(119, 60, 0));
    EXPECT_GT(map.at(61, 60, 0), 0) << "red weight reaches across the border";
    EXPECT_GT(map.at(58, 60, 1), 0) << "green weight reaches across the border";
    // A grey picture keeps equal weights after the blur.
    const Image grey = hdrtest::makeConstant(30, 20, 20000, 20000, 20000);
    Image gmap = hdrtest::makeImage(30, 20);
    ASSERT_EQ(RV_calcTMcalcColmap(grey.data(), gmap.data(), 30, 20, 6, 6, 0.5f), 0);
    EXPECT_EQ(gmap.at(5, 5, 0), gmap.at(5, 5, 1));
    EXPECT_EQ(gmap.at(5, 5, 1), gmap.at(5, 5, 2));
    EXPECT_NEAR(gmap.at(5, 5, 0), 10922, 100);
}

// ------------------------------------------------------------------ driver details

TEST_F(TonemapTest, EdgeProtectionOffKeepsItsTable)
{
    ScopedSettings off({0, 0, 0.0f});
    RV_eptemp_table[777] = 3.5f;
    Image img = makeHdrLike(24, 20, 9);
    ASSERT_EQ(runTonemap("RV_calcPixelTMfattal", img, img,
                                 catalogueSlots("RV_calcPixelTMfattal", 0.02f), 1.0f),
              0);
    EXPECT_EQ(RV_eptemp_table[777], 3.5f);
}

TEST_F(TonemapTest, RowPassReportsProgressPerChunk)
{
    static std::vector<std::pair<int, float>> messages;
    messages.clear();
    C_SetMessageSink(
        [](int category, float progress) { messages.push_back({category, progress}); });
    hdrtest::ThreadCount one(1);
    Image img = makeHdrLike(8, 400, 4);
    RV_Params params = hdrtest::makeKernelParams({0.01f, 0.7f, 0.25f});
    hdrtest::KernelRunOptions options;
    options.progressCategory = 5;
    options.progressStart = 0.25f;
    options.progressRange = 0.5f;
    ASSERT_EQ(hdrtest::runKernel("RV_calcPixelTMsigmoid", img, img, params, options), 0);
    C_SetMessageSink(nullptr);
    // 400 rows, one stripe per chunk: six chunks, the last one ends at row 400.
    ASSERT_EQ(messages.size(), 6u);
    EXPECT_EQ(messages.back().first, 5);
    EXPECT_FLOAT_EQ(messages.back().second, 0.75f);
    EXPECT_FLOAT_EQ(messages.front().second, 0.25f + (66.0f / 400.0f) * 0.5f);
}
