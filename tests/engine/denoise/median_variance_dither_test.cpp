// Variance and iterative denoise, median and gap fill, dither and artefact
// removal: the operator contract, and what each alone does (the median
// network, specks and lines, iteration counts, level counts).
#include "tests/support/operatorcontract.h"

#include "engine/RV_engine.h"
#include "engine/denoise/RV_denoisetasks.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using hdrtest::Image;
using hdrtest::OperatorContract;

namespace
{
RV_Params block(const RV_OpDescriptor& d, std::initializer_list<std::pair<int, float>> values = {})
{
    return hdrtest::operatorBlock(d, values);
}

std::vector<OperatorContract> operators()
{
    return {
        {"RV_calcPixelDeNoiseVariance", block(RV_DeNoiseVarianceDescriptor, {{0, 0.1f}, {1, 0.8f}})},
        {"RV_calcPixelDeNoiseIterative", block(RV_DeNoiseIterativeDescriptor, {{0, 0.1f}, {1, 0.3f}, {2, 0.8f}})},
        {"RV_calcPixelDeNoiseMedian", block(RV_DeNoiseMedianDescriptor, {{0, 0.9f}})},
        {"RV_calcPixelDeNoiseGapfill", block(RV_DeNoiseGapfillDescriptor, {{0, 0.9f}, {1, 0.3f}, {2, 0.5f}})},
        {"RV_calcPixelDitherFS", block(RV_DitherFSDescriptor, {{0, 0.9f}}), true},
        {"RV_calcPixelRemoveArtifacts", block(RV_RemoveArtifactsDescriptor, {{0, 0.8f}, {1, 0.4f}, {2, 0.5f}}), true},
    };
}

RV_Params medianBlock(float strength)
{
    RV_Params p = block(RV_DeNoiseMedianDescriptor, {{0, strength}});
    hdrtest::setFlatCurve(p, 1, 1.0f);
    return p;
}

size_t progressReports(const char* kernel, const Image& src, const RV_Params& p)
{
    hdrtest::ProgressRecorder progress;
    Image dst = src;
    EXPECT_EQ(hdrtest::runOperator(kernel, src, dst, p, 3), RV_OK);
    return progress.count();
}
}  // namespace

TEST(DenoiseFilters, KeepTheOperatorContract)
{
    const Image src = hdrtest::makeTexture(41, 70, 6);
    for (const OperatorContract& op : operators())
    {
        hdrtest::expectOperatorContract(op, src);
        hdrtest::expectExtremeSlotsStayInBounds(op);
    }
}

TEST(DenoiseFilters, PanoramaModeJoinsTheLeftAndRightEdges)
{
    const Image src = hdrtest::makeTexture(40, 12, 11);
    hdrtest::PanoramaMode panorama(1);
    for (const OperatorContract& op : operators())
    {
        if (op.readsDestination)
            continue;  // no panorama entry: they never wrap
        EXPECT_EQ(rolled(hdrtest::operatorResultOver(op.kernel, src, op.block), 13).pixels, hdrtest::operatorResultOver(op.kernel, rolled(src, 13), op.block).pixels)
            << op.kernel;
    }
}

TEST(DenoiseFilters, MedianEqualsASortOnEveryBinaryWindow)
{
    // By the 0-1 principle the exchange network sorts every input when it
    // takes the median of all 512 binary ones.
    for (int pattern = 0; pattern < 512; ++pattern)
    {
        uint16_t v[9];
        for (int i = 0; i < 9; ++i)
            v[i] = (pattern >> i) & 1 ? 65535 : 0;
        std::vector<uint16_t> sorted(v, v + 9);
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(RV_Median9(v), sorted[4]) << "pattern " << pattern;
    }
    // The operator takes it per channel over the 3 x 3 window: red carries
    // the pattern, green its complement, blue the pattern turned round (the
    // flat mask curve may lie a hair below 1: one step of tolerance).
    for (int pattern = 0; pattern < 512; ++pattern)
    {
        Image img = hdrtest::makeImage(3, 3);
        std::vector<uint16_t> values[3];
        for (int i = 0; i < 9; ++i)
        {
            const bool bit = (pattern >> i) & 1;
            const bool turned = (pattern >> (8 - i)) & 1;
            const uint16_t v[3] = {(uint16_t)(bit ? 65535 : 0), (uint16_t)(bit ? 0 : 65535),
                                   (uint16_t)(turned ? 40000 : 1000)};
            for (int c = 0; c < 3; ++c)
            {
                img.at(i % 3, i / 3, c) = v[c];
                values[c].push_back(v[c]);
            }
        }
        const Image out = hdrtest::operatorResultOver("RV_calcPixelDeNoiseMedian", img, medianBlock(1.0f));
        for (int c = 0; c < 3; ++c)
        {
            std::sort(values[c].begin(), values[c].end());
            ASSERT_NEAR(out.at(1, 1, c), values[c][4], 1) << "pattern " << pattern << " channel " << c;
        }
    }
}

TEST(DenoiseFilters, MedianOfWideRowsMatchesTheNineSamples)
{
    // Rows wider than the operator's blocks of inner pixels, plain and in
    // panorama mode (the edge columns wrap): every pixel the median of its
    // window, edge rows repeated (one step of tolerance for the mask).
    for (const bool wrap : {false, true})
    {
        hdrtest::PanoramaMode panorama(wrap ? 1 : 0);
        const Image src = hdrtest::makeTexture(601, 4, 23);
        const Image out = hdrtest::operatorResultOver("RV_calcPixelDeNoiseMedian", src, medianBlock(1.0f));
        for (int y = 0; y < src.height; ++y)
            for (int x = 0; x < src.width; ++x)
                for (int c = 0; c < 3; ++c)
                {
                    uint16_t v[9];
                    for (int j = 0; j < 3; ++j)
                        for (int i = 0; i < 3; ++i)
                        {
                            int sx = x + i - 1;
                            if (sx < 0 || sx >= src.width)
                                sx = wrap ? (sx + src.width) % src.width : std::clamp(sx, 0, src.width - 1);
                            v[j * 3 + i] = src.at(sx, std::clamp(y + j - 1, 0, src.height - 1), c);
                        }
                    std::sort(v, v + 9);
                    ASSERT_NEAR(out.at(x, y, c), v[4], 1) << x << "," << y << " channel " << c << " wrap " << wrap;
                }
    }
}

TEST(DenoiseFilters, MedianRemovesSpecksAndThinLines)
{
    Image img = hdrtest::makeConstant(12, 12, 10000, 20000, 30000);
    const Image flat = img;
    for (int c = 0; c < 3; ++c)
    {
        img.at(2, 2, c) = c == 0 ? 65535 : 0;  // a speck of any colour
        for (int y = 0; y < 12; ++y)
            img.at(6, y, c) = 60000;  // a one-pixel line
        for (int y = 0; y < 12; ++y)
            img.at(9, y, c) = img.at(10, y, c) = 60000;  // a two-pixel line
    }
    const Image out = hdrtest::operatorResultOver("RV_calcPixelDeNoiseMedian", img, medianBlock(1.0f));
    for (int y = 0; y < 12; ++y)
        for (int c = 0; c < 3; ++c)
        {
            EXPECT_EQ(out.at(6, y, c), flat.at(6, y, c));
            EXPECT_EQ(out.at(9, y, c), 60000);
            EXPECT_EQ(out.at(10, y, c), 60000);
        }
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(out.at(2, 2, c), flat.at(2, 2, c));
}

TEST(DenoiseFilters, NeutralSettingsPassTheImage)
{
    const Image src = hdrtest::makeTexture(30, 22, 3);
    RV_Params varianceMask = block(RV_DeNoiseVarianceDescriptor, {{1, 1.0f}});
    hdrtest::setFlatCurve(varianceMask, 2, 0.0f);
    RV_Params iterativeMask = block(RV_DeNoiseIterativeDescriptor, {{2, 1.0f}});
    hdrtest::setFlatCurve(iterativeMask, 3, 0.0f);
    RV_Params medianMask = medianBlock(1.0f);
    hdrtest::setFlatCurve(medianMask, 1, 0.0f);
    struct Case
    {
        const char* kernel;
        RV_Params params;
        bool exact;
    };
    const Case cases[] = {
        {"RV_calcPixelDeNoiseVariance", varianceMask, true},
        {"RV_calcPixelDeNoiseIterative", iterativeMask, false},
        {"RV_calcPixelDeNoiseMedian", medianMask, true},
        {"RV_calcPixelDeNoiseMedian", medianBlock(0.0f), false},
        // Threshold 0: no difference lies below it.
        {"RV_calcPixelDeNoiseGapfill", block(RV_DeNoiseGapfillDescriptor, {{0, 0.0f}, {1, 1.0f}}), false},
        {"RV_calcPixelDitherFS", block(RV_DitherFSDescriptor, {{0, 0.0f}}), false},
    };
    for (const Case& c : cases)
    {
        const Image out = hdrtest::operatorResultOver(c.kernel, src, c.params);
        if (c.exact)
        {
            EXPECT_EQ(out.pixels, src.pixels) << c.kernel;
        }
        else
        {
            EXPECT_TRUE(hdrtest::sameUpToFloatRoundTrip(src.data(), out.data(), src.pixels.size())) << c.kernel;
        }
    }
    // A flat image comes through every one of them.
    const Image flat = hdrtest::makeConstant(19, 13, 30000, 12345, 65535);
    for (const OperatorContract& op : operators())
    {
        if (!std::strcmp(op.kernel, "RV_calcPixelDitherFS") || !std::strcmp(op.kernel, "RV_calcPixelRemoveArtifacts"))
            continue;  // they quantise
        // Up to a step of float rounding in the weighted means (two for the
        // iterative denoise, whose variance result passes the round trip).
        const Image out = hdrtest::operatorResultOver(op.kernel, flat, op.block);
        for (size_t i = 0; i < flat.pixels.size(); ++i)
            ASSERT_LE(std::abs(out.pixels[i] - flat.pixels[i]), 2) << op.kernel;
    }
}

TEST(DenoiseFilters, VarianceAveragesFlatNoiseAndKeepsEdges)
{
    // Sharpness 1: F is the weighted mean relative difference, small in a
    // quiet area, so the noise shrinks; sharpness 0: F near 1, the pixel stays.
    Image noisy = hdrtest::makeImage(30, 30);
    uint32_t seed = 12345;
    for (int i = 0; i < 900; ++i)
    {
        seed = seed * 1664525u + 1013904223u;
        for (int c = 0; c < 3; ++c)
            noisy.pixels[i * 3 + c] = (uint16_t)(29000 + (seed >> 22));  // +- 512 of grain
    }
    auto spread = [](const Image& img) {
        double sum = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x + 1 < img.width; ++x)
                sum += std::abs(img.at(x, y, 1) - img.at(x + 1, y, 1));
        return sum;
    };
    const Image soft = hdrtest::operatorResultOver("RV_calcPixelDeNoiseVariance", noisy, block(RV_DeNoiseVarianceDescriptor, {{0, 0.1f}, {1, 1.0f}}));
    EXPECT_LT(spread(soft), 0.5 * spread(noisy));
    const Image sharp = hdrtest::operatorResultOver("RV_calcPixelDeNoiseVariance", noisy, block(RV_DeNoiseVarianceDescriptor, {{0, 0.1f}, {1, 0.0f}}));
    EXPECT_GT(spread(sharp), 0.95 * spread(noisy));
}

TEST(DenoiseFilters, IterationCounts)
{
    EXPECT_EQ(RV_DeNoiseIterations(0.0f), 1);
    EXPECT_EQ(RV_DeNoiseIterations(1.0f), 10);
    EXPECT_EQ(RV_GapfillIterations(0.3f), 3);
    EXPECT_EQ(RV_GapfillIterations(0.0f), 1);
    EXPECT_EQ(RV_GapfillIterations(1.0f), 10);
    // One report per iteration (and one per batch of the variance run).
    hdrtest::ThreadCount one(1);
    const Image src = hdrtest::makeTexture(16, 16, 1);
    for (const auto& c : {std::pair<float, size_t>{0.0f, 1}, {1.0f, 10}})
    {
        EXPECT_EQ(progressReports("RV_calcPixelDeNoiseIterative", src,
                                  block(RV_DeNoiseIterativeDescriptor, {{1, c.first}})),
                  1 + c.second);
        EXPECT_EQ(progressReports("RV_calcPixelDeNoiseGapfill", src,
                                  block(RV_DeNoiseGapfillDescriptor, {{1, c.first}})),
                  c.second);
    }
    EXPECT_EQ(progressReports("RV_calcPixelDeNoiseGapfill", src, block(RV_DeNoiseGapfillDescriptor)), 3u);
}

TEST(DenoiseFilters, GapFillRepairsOutliersOnly)
{
    Image img = hdrtest::makeConstant(9, 9, 30000, 30000, 30000);
    for (int c = 0; c < 3; ++c)
    {
        img.at(2, 2, c) = 33000;  // a small outlier: d = 0.046, within [0.02, T)
        img.at(6, 6, c) = 60000;  // a strong one: d = 0.46, above T
    }
    const Image out = hdrtest::operatorResultOver("RV_calcPixelDeNoiseGapfill", img, block(RV_DeNoiseGapfillDescriptor, {{0, 0.25f}, {1, 0.0f}}));
    EXPECT_NEAR(out.at(2, 2, 1), 30000, 1);
    EXPECT_NEAR(out.at(6, 6, 1), 60000, 1);
    EXPECT_NEAR(out.at(0, 0, 1), 30000, 1);
}

TEST(DenoiseFilters, DitherLevels)
{
    EXPECT_NEAR(RV_DitherLevels(0.5f), 77.3873f, 1e-3f);
    EXPECT_EQ(RV_DitherLevels(1.0f), 32.0f);
    EXPECT_EQ(RV_DitherLevels(0.0f), 65535.0f);
    EXPECT_NEAR(RV_RemoveArtifactsLevels(0.5f), 59.3998f, 1e-3f);
    EXPECT_EQ(RV_RemoveArtifactsLevels(1.0f), 14.0f);

    // White at intensity 0.5: trunc(77) / 77.3873 of full scale.
    const Image white = hdrtest::makeConstant(5, 4, 65535, 65535, 65535);
    const Image out = hdrtest::operatorResultOver("RV_calcPixelDitherFS", white, block(RV_DitherFSDescriptor, {{0, 0.5f}}));
    for (uint16_t v : out.pixels)
        EXPECT_EQ(v, 65207);
    // Intensity 1 leaves at most 32 levels per channel; white stays white.
    const Image ramp = hdrtest::makeGradient(256, 16);
    const Image coarse = hdrtest::operatorResultOver("RV_calcPixelDitherFS", ramp, block(RV_DitherFSDescriptor, {{0, 1.0f}}));
    std::vector<uint16_t> levels(coarse.pixels);
    std::sort(levels.begin(), levels.end());
    EXPECT_LE(std::unique(levels.begin(), levels.end()) - levels.begin(), 33);
    EXPECT_EQ(hdrtest::operatorResultOver("RV_calcPixelDitherFS", white, block(RV_DitherFSDescriptor, {{0, 1.0f}})).pixels, white.pixels);
    // Intensity 0 on every 16-bit value: exactly 512 come out one lower.
    Image all = hdrtest::makeImage(256, 256);
    for (int i = 0; i < 65536; ++i)
        for (int c = 0; c < 3; ++c)
            all.at(i % 256, i / 256, c) = (uint16_t)i;
    const Image same = hdrtest::operatorResultOver("RV_calcPixelDitherFS", all, block(RV_DitherFSDescriptor, {{0, 0.0f}}));
    int lowered = 0;
    for (int i = 0; i < 65536; ++i)
    {
        const int d = all.at(i % 256, i / 256, 0) - same.at(i % 256, i / 256, 0);
        ASSERT_TRUE(d == 0 || d == 1);
        lowered += d;
    }
    EXPECT_EQ(lowered, 512);
    // Artefact removal: a flat image is its own mean and gets the quantised value.
    const Image artefacts =
        hdrtest::operatorResultOver("RV_calcPixelRemoveArtifacts", white, block(RV_RemoveArtifactsDescriptor, {{2, 0.5f}}));
    for (uint16_t v : artefacts.pixels)
        EXPECT_NEAR(v, (int)(59.0 / 59.3998 * 65535.0), 1);
}

TEST(DenoiseFilters, RemoveArtifactsSmoothsBlocks)
{
    // 8 x 8 blocks of slightly different greys: the flat surroundings take
    // the multi-scale mean, which softens the block edges.
    Image blocks = hdrtest::makeImage(64, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x)
            for (int c = 0; c < 3; ++c)
                blocks.at(x, y, c) = (uint16_t)(30000 + ((x / 8 + y / 8) % 2) * 600);
    const Image out = hdrtest::operatorResultOver("RV_calcPixelRemoveArtifacts", blocks, block(RV_RemoveArtifactsDescriptor, {{0, 1.0f}, {1, 0.4f}}));
    int before = 0, after = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x + 1 < 64; ++x)
        {
            before = std::max(before, std::abs(blocks.at(x + 1, y, 1) - blocks.at(x, y, 1)));
            after = std::max(after, std::abs(out.at(x + 1, y, 1) - out.at(x, y, 1)));
        }
    EXPECT_LT(after, before / 2);
}
