// The HD patch filters: their parameters, the images they must leave alone,
// the fast path against the clipped path, the variants' relations, the
// sharpen clamps and the denoise's effect on noise and edges.
#include "tests/support/operators.h"

#include "engine/RV_engine.h"
#include "engine/core/RV_kernelregistry.h"
#include "engine/core/RV_tables.h"
#include "engine/denoise/RV_denoisetasks.h"

#include <cmath>
#include <random>

using hdrtest::Image;

namespace
{
struct Filter
{
    const char* kernel;
    const RV_OpDescriptor* descriptor;
    bool denoises;
};

const Filter kFilters[] = {
    {"RV_calcPixelDeNoiseHD", &RV_DeNoiseHDDescriptor, true},
    {"RV_calcPixelDeNoiseLumHD", &RV_DeNoiseLumHDDescriptor, true},
    {"RV_calcPixelDeNoiseLumUHD", &RV_DeNoiseLumUHDDescriptor, true},
    {"RV_calcPixelDeNoiseLumIterHD", &RV_DeNoiseLumIterHDDescriptor, true},
    {"RV_calcPixelDeNoiseLumClassHD", &RV_DeNoiseLumClassHDDescriptor, true},
    {"RV_calcPixelHDSharpen", &RV_HDSharpenDescriptor, false},
    {"RV_calcPixelHDLumSharpen", &RV_HDLumSharpenDescriptor, false},
    {"RV_calcPixelUHDLumSharpen", &RV_UHDLumSharpenDescriptor, false},
};

// The descriptor's defaults at full size with `strength` and `quality`.
RV_Params block(const Filter& f, float strength, float quality)
{
    RV_Params p = hdrtest::operatorBlock(*f.descriptor, {{0, strength}, {1, quality}});
    p.previewscalingfactor = 1.0f;
    return p;
}

// A grey level plus Gaussian noise of `sigma` levels in every channel.
Image noisy(int w, int h, uint16_t level, double sigma, uint32_t seed)
{
    std::mt19937 rng(seed);
    std::normal_distribution<double> n(0.0, sigma);
    Image img = hdrtest::makeImage(w, h);
    for (uint16_t& v : img.pixels)
        v = (uint16_t)std::min(65535.0, std::max(0.0, level + n(rng)));
    return img;
}

// Left half dark, right half bright, both with noise.
Image noisyEdge(int w, int h, double sigma, uint32_t seed)
{
    Image img = noisy(w, h, 0, sigma, seed);
    std::mt19937 rng(seed + 1);
    std::normal_distribution<double> n(0.0, sigma);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                img.at(x, y, c) = (uint16_t)std::min(65535.0, std::max(0.0, (x < w / 2 ? 16000 : 48000) + n(rng)));
    return img;
}

// Standard deviation of channel c over the rectangle [x0, x1) x [y0, y1).
double deviation(const Image& img, int x0, int x1, int y0, int y1, int c)
{
    double s = 0, s2 = 0;
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x, ++n)
        {
            s += img.at(x, y, c);
            s2 += (double)img.at(x, y, c) * img.at(x, y, c);
        }
    const double m = s / n;
    return std::sqrt(std::max(0.0, s2 / n - m * m));
}

double mean(const Image& img, int x0, int x1, int y0, int y1, int c)
{
    double s = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            s += img.at(x, y, c);
    return s / ((double)(x1 - x0) * (y1 - y0));
}
}  // namespace

TEST(HDFilters, RangeWidthLevelsAndRegistry)
{
    RV_Params p = hdrtest::makeKernelParams();
    p.p[0][0] = 0.3f;
    p.previewscalingfactor = 1.0f;
    EXPECT_NEAR(RV_HDRangeWidth(&p, 0.27f), 0.0243010f, 1e-7f);
    EXPECT_NEAR(RV_HDRangeWidth(&p, 0.09f), 0.0081010f, 1e-7f);
    // A preview narrows h by ps (1 - (1 - ps)^0.5); ps = 0 leaves the floor.
    p.previewscalingfactor = 0.5f;
    EXPECT_NEAR(RV_HDRangeWidth(&p, 0.27f) - 0.000001f, 0.0243f * 0.5f * (1.0f - std::sqrt(0.5f)), 1e-7f);
    p.previewscalingfactor = 0.0f;
    EXPECT_FLOAT_EQ(RV_HDRangeWidth(&p, 0.27f), 0.000001f);
    p.previewscalingfactor = std::nanf("");
    EXPECT_FLOAT_EQ(RV_HDRangeWidth(&p, 0.27f), 0.000001f);

    const std::pair<float, int> levels[] = {{0.223f, 2}, {0.5f, 4}, {0.0f, 0}, {1.0f, 9},
                                            {-3.0f, 0}, {7.0f, 9}, {std::nanf(""), 0}};
    for (const auto& l : levels)
        EXPECT_EQ(RV_HDLevel(l.first), l.second) << l.first;

    for (const Filter& f : kFilters)
    {
        RV_Params q = block(f, 0.3f, 0.223f);
        EXPECT_EQ(RV_UI_getKernelSize(f.kernel, &q), 80) << f.kernel;
    }
    EXPECT_EQ(RV_UI_getKernelSplineIndex("RV_calcPixelDeNoiseLumIterHD"), 3);
    EXPECT_EQ(RV_UI_getKernelSplineIndex("RV_calcPixelDeNoiseHD"), 2);

    // The range-weight pass fills exp(-(i / 65535)^2 / h^2) for the run's h.
    const Image one = hdrtest::makeConstant(3, 2, 100, 200, 300);
    hdrtest::operatorResult("RV_calcPixelDeNoiseHD", one, block(kFilters[0], 0.3f, 0.223f));
    for (int i : {0, 500, 1592, 4000})
    {
        const double x = i / 65535.0 / 0.024301;
        EXPECT_NEAR(RV_temp_table[i], std::exp(-x * x), 1e-5) << i;
    }
}

TEST(HDFilters, TinyAndUniformImagesComeBackUnchanged)
{
    const Image tiny = hdrtest::makeConstant(1, 1, 257, 40000, 65535);
    const Image flat = hdrtest::makeConstant(37, 29, 12345, 257, 60001);
    const Image dark = hdrtest::makeConstant(20, 20, 0, 0, 1);
    for (const Filter& f : kFilters)
        for (float quality : {0.0f, 0.223f, 1.0f})
        {
            SCOPED_TRACE(std::string(f.kernel) + " q " + std::to_string(quality));
            const RV_Params p = block(f, 1.0f, quality);
            EXPECT_EQ(hdrtest::operatorResult(f.kernel, tiny, p).pixels, tiny.pixels);
            EXPECT_EQ(hdrtest::operatorResult(f.kernel, flat, p).pixels, flat.pixels);
            EXPECT_EQ(hdrtest::operatorResult(f.kernel, dark, p).pixels, dark.pixels);
        }
}

TEST(HDFilters, FastPathEqualsClippedPathAndThreadCountsAgree)
{
    // Wide enough for the fast path at L = 3 (and the UHD forms at L = 11),
    // and for rows whose inner pixels go through their candidates in more
    // than two chunks side by side; quality 0 takes patch radius 1, 0.223
    // radius 2.
    const Image src = noisyEdge(150, 34, 3000.0, 5);
    for (const Filter& f : kFilters)
        for (float quality : {0.0f, 0.223f})
        {
            SCOPED_TRACE(std::string(f.kernel) + " q " + std::to_string(quality));
            const RV_Params p = block(f, 0.8f, quality);
            const Image fast = hdrtest::operatorResult(f.kernel, src, p);
            EXPECT_NE(fast.pixels, src.pixels);
            hdrtest::expectSameForThreadCounts([&] { return hdrtest::asBytes(hdrtest::operatorResult(f.kernel, src, p).pixels); });
            // The classified variant gates candidates only on the fast path.
            if (std::string(f.kernel) == "RV_calcPixelDeNoiseLumClassHD")
                continue;
            RV_HDSetGeneralPathOnly(true);
            const Image general = hdrtest::operatorResult(f.kernel, src, p);
            RV_HDSetGeneralPathOnly(false);
            EXPECT_EQ(general.pixels, fast.pixels);
        }
}

TEST(HDFilters, VariantsRelateAsTheirPlansSay)
{
    const Image src = noisyEdge(48, 40, 2500.0, 9);
    const Filter& lum = kFilters[1];
    const Filter& iter = kFilters[3];
    const Filter& cls = kFilters[4];
    // ClassHD at levels 0 and 1 (patch radius 1) is the plain luminance denoise;
    // from level 2 its class gate drops candidates.
    for (float q : {0.0f, 0.12f})
        EXPECT_EQ(hdrtest::operatorResult(cls.kernel, src, block(cls, 0.9f, q)).pixels, hdrtest::operatorResult(lum.kernel, src, block(lum, 0.9f, q)).pixels) << q;
    EXPECT_NE(hdrtest::operatorResult(cls.kernel, src, block(cls, 0.9f, 0.6f)).pixels, hdrtest::operatorResult(lum.kernel, src, block(lum, 0.9f, 0.6f)).pixels);

    // IterHD: "Iterationen" is not read; patch radius 1 at every level, so at
    // level 1 it equals the luminance denoise, at level 5 it does not.
    RV_Params a = block(iter, 0.9f, 0.6f), b = a;
    a.p[2][0] = 0.05f;
    b.p[2][0] = 1.0f;
    const Image iterOut = hdrtest::operatorResult(iter.kernel, src, a);
    EXPECT_EQ(hdrtest::operatorResult(iter.kernel, src, b).pixels, iterOut.pixels);
    EXPECT_NE(hdrtest::operatorResult(lum.kernel, src, block(lum, 0.9f, 0.6f)).pixels, iterOut.pixels);
    EXPECT_EQ(hdrtest::operatorResult(iter.kernel, src, block(iter, 0.9f, 0.12f)).pixels, hdrtest::operatorResult(lum.kernel, src, block(lum, 0.9f, 0.12f)).pixels);
    // Its masking curve is slot 3: a curve of 0 there leaves the image.
    RV_Params masked = block(iter, 0.9f, 0.6f);
    hdrtest::setFlatCurve(masked, 3, 0.0f);
    EXPECT_EQ(hdrtest::operatorResult(iter.kernel, src, masked).pixels, src.pixels);
    RV_Params lumMasked = block(lum, 0.9f, 0.6f);
    hdrtest::setFlatCurve(lumMasked, 2, 0.0f);
    EXPECT_EQ(hdrtest::operatorResult(lum.kernel, src, lumMasked).pixels, src.pixels);
}

TEST(HDFilters, SharpenPushesAwayFromTheMeanAndClamps)
{
    // Chrominance form: near-black and near-white halves overshoot both ends.
    Image step = hdrtest::makeImage(30, 24);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 30; ++x)
            for (int c = 0; c < 3; ++c)
                step.at(x, y, c) = x < 15 ? 20 : 65515;
    const Image out = hdrtest::operatorResult("RV_calcPixelHDSharpen", step, block(kFilters[5], 1.0f, 0.223f));
    bool hitZero = false, hitTop = false;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 30; ++x)
        {
            const int v = out.at(x, y, 1);
            if (x < 15)
            {
                EXPECT_LE(v, 20) << x << "," << y;
            }
            else
            {
                EXPECT_GE(v, 65515) << x << "," << y;
            }
            hitZero |= v == 0;
            hitTop |= v == 65535;
        }
    EXPECT_TRUE(hitZero);
    EXPECT_TRUE(hitTop);

    // Luminance forms: a checkerboard of red-ish and green-ish pixels of one
    // luminance; every candidate weighs 1, the mean is grey and the channels
    // are pushed past both ends: red of a red pixel 1 + 1.2 x 0.5 -> 65535,
    // its green 0 - 1.2 x 0.5 -> 0, blue (at the mean) unchanged.
    Image board = hdrtest::makeImage(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
        {
            const bool red = (x + y) % 2 == 0;
            board.at(x, y, 0) = red ? 65535 : 0;
            board.at(x, y, 1) = red ? 0 : 65535;
            board.at(x, y, 2) = 32768;
        }
    for (const Filter* f : {&kFilters[6], &kFilters[7]})
    {
        SCOPED_TRACE(f->kernel);
        RV_Params p = block(*f, 1.0f, 0.223f);
        p.lumr = p.lumg = p.lumb = 1.0f / 3.0f;
        const Image sharp = hdrtest::operatorResult(f->kernel, board, p);
        EXPECT_EQ(sharp.pixels, board.pixels);  // already at both ends: the clamp holds them
        // Away from the ends the push shows: 0.25 / 0.75 gives 0.25 - 0.3 -> 0 and 0.75 + 0.3 -> 1.
        Image soft = board;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                for (int c = 0; c < 2; ++c)
                    soft.at(x, y, c) = soft.at(x, y, c) ? 49151 : 16384;
        const Image pushed = hdrtest::operatorResult(f->kernel, soft, p);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
            {
                const bool red = (x + y) % 2 == 0;
                ASSERT_EQ(pushed.at(x, y, 0), red ? 65535 : 0) << x << "," << y;
                ASSERT_EQ(pushed.at(x, y, 1), red ? 0 : 65535) << x << "," << y;
                ASSERT_NEAR(pushed.at(x, y, 2), 32768, 1);
            }
    }
}

TEST(HDFilters, DenoiseLowersFlatNoiseAndKeepsTheEdge)
{
    const Image src = noisyEdge(64, 48, 1500.0, 21);
    const double flatBefore = deviation(src, 4, 28, 4, 44, 1);
    const double stepBefore = mean(src, 36, 60, 4, 44, 1) - mean(src, 4, 28, 4, 44, 1);
    for (const Filter& f : kFilters)
    {
        if (!f.denoises)
            continue;
        SCOPED_TRACE(f.kernel);
        const Image out = hdrtest::operatorResult(f.kernel, src, block(f, 0.5f, 0.5f));
        EXPECT_LT(deviation(out, 4, 28, 4, 44, 1), flatBefore * 0.7);
        // Contrast across the edge, one pixel either side of it.
        const double across = mean(out, 32, 33, 4, 44, 1) - mean(out, 31, 32, 4, 44, 1);
        EXPECT_GT(across, 0.9 * stepBefore);
    }
}
