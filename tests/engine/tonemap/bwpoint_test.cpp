// Black and white point operators.
#include "tests/engine/tonemap/tonal_support.h"

#include "engine/tonemap/RV_bwcurves.h"
#include "engine/tonemap/RV_tonal.h"

#include <cmath>
#include <string>

using hdrtest::Image;
using namespace tonaltest;

namespace
{
// Checks the five black and white point kernels against worked-out points and curves, then runs
// all of them through shared tests for threading, in-place use, failed memory and missing buffers.
// The shared tests walk one table of operators and turn each entry into a fresh parameter block.
// The points lummin and lummax in that block are input for some kernels and results for others,
// such as the manual and weighed ones. A block that has been through a run may therefore hold new
// points, which some tests read back or pass on to the plain stretch on purpose.
struct Operator
{
    const char* kernel;
    std::vector<float> sliders;
    float lummin, lummax;
};

const std::vector<Operator>& operators()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<Operator> ops = {
        {"RV_calcPixelbwpoint", {}, 0.1f, 0.8f},
        {"RV_calcPixelmanualbwpoint", {0.2f, 0.7f}, 0.0f, 0.0f},
        {"RV_calcPixelautomaticbwpoint", {}, 0.05f, 0.6f},
        {"RV_calcPixelWeighedBW", {0.3f}, 0.0f, 0.0f},
        {"RV_calcPixelpercentbwpoint", {0.2f, 0.4f, 0.9f}, 0.0f, 0.0f},
    };
    return ops;
}

RV_Params blockOf(const Operator& op)
{
    RV_Params p = block({});
    // Slider k goes to the first value of slot k; an operator without sliders keeps the slots as
    // block({}) leaves them and works from the two points alone.
    for (size_t k = 0; k < op.sliders.size(); ++k)
        p.p[k][0] = op.sliders[k];
    p.lummin = op.lummin;
    p.lummax = op.lummax;
    return p;
}
}  // namespace

TEST(BWPoint, ManualDefaultsLowerExactlyTheFloatRoundTripValues)
{
    // With the points at 0 and 1 the stretch changes nothing by itself, so what remains is the
    // loss of going from integer to float and back.
    const Image img = allValues();
    Image out = img;
    RV_Params p = block({0.0f, 1.0f});
    ASSERT_EQ(run("RV_calcPixelmanualbwpoint", img, out, p), RV_OK);
    EXPECT_EQ(p.lummin, 0.0f);
    EXPECT_EQ(p.lummax, 1.0f);
    int lowered = 0;
    int first = -1;
    for (size_t i = 0; i < img.pixels.size(); ++i)
    {
        const uint16_t v = img.pixels[i];
        ASSERT_EQ(out.pixels[i], hdrtest::floatRoundTrip(v)) << v;
        if (i % 3 == 0 && out.pixels[i] != v)  // channel 0 holds every value once
        {
            ++lowered;
            // Keeps the smallest changed value, whatever order the image holds the values in; -1
            // means none has been found yet.
            if (first < 0 || v < first)
                first = v;
        }
    }
    EXPECT_EQ(lowered, 512);
    EXPECT_EQ(first, 257);
}

TEST(BWPoint, StretchBetweenThePoints)
{
    struct Case
    {
        float lummin, lummax;
        uint16_t in, expected;
    };
    // The stretch is (in - black) / (white - black), with the scale held at 1 when white is not
    // above black. For 0.25 and 0.75 the black point is 16383.75, so 16384 lands at 0.25 * 2 =
    // 0.5, within the tolerance of 1 around 0. For 0.5 and 0.5, 40000 - 32767.5 gives 7232.5.
    const Case cases[] = {
        {0.25f, 0.75f, 16384, 0},            // at or below black: 0
        {0.25f, 0.75f, 49152, 65535},        // above white: 65535
        {0.25f, 0.75f, 32768, 32768},        // mid-way stays mid-way
        {0.5f, 0.5f, 40000, 40000 - 32767},  // no range: scale 1, shifted down
        {0.6f, 0.4f, 30000, 0},              // white below black: scale 1, clipped at 0
        {0.0f, 0.0f, 65535, 65535},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.lummin << " " << c.lummax << " " << c.in);
        const Image img = hdrtest::makeConstant(5, 4, c.in, c.in, c.in);
        Image out = img;
        RV_Params p = block({});
        p.lummin = c.lummin;
        p.lummax = c.lummax;
        ASSERT_EQ(run("RV_calcPixelbwpoint", img, out, p), RV_OK);
        EXPECT_NEAR(out.at(2, 3, 1), c.expected, 1);
        // The automatic operator is the same stretch with the caller's points.
        Image automatic = img;
        // Reuses p, so this also relies on the first run having left the caller's points in the
        // block.
        ASSERT_EQ(run("RV_calcPixelautomaticbwpoint", img, automatic, p), RV_OK);
        EXPECT_TRUE(automatic.pixels == out.pixels);
    }
}

TEST(BWPoint, WeighedOnConstantImages)
{
    for (int v : {0, 1, 300, 32768, 65000, 65534, 65535})
    {
        SCOPED_TRACE(v);
        const Image img = hdrtest::makeConstant(33, 17, (uint16_t)v, (uint16_t)v, (uint16_t)v);
        Image out = img;
        RV_Params p = block({0.0f});
        ASSERT_EQ(run("RV_calcPixelWeighedBW", img, out, p), RV_OK);
        if (v == 0)
        {
            // Black has no bin below it, so both points are 0; the scale is then 1 and the image
            // stays as it was.
            EXPECT_EQ(p.lummin, 0.0f);
            EXPECT_EQ(p.lummax, 0.0f);
            EXPECT_TRUE(out.pixels == img.pixels);
            continue;
        }
        // The black point sits one bin below the only occupied one. The range is thus one bin wide
        // rather than empty, and v itself is stretched to full white.
        EXPECT_EQ(p.lummin, (float)(v - 1) / 65535.0f);
        EXPECT_EQ(p.lummax, (float)v / 65535.0f);
        for (uint16_t c : out.pixels)
            ASSERT_EQ(c, 65535);
    }
}

TEST(BWPoint, WeighedQuantilesOfAllChannelValues)
{
    // Every value occurs three times (once per channel): the cumulative share
    // of bin i is (i + 1) / 65536.
    struct Case
    {
        float spread;
        int black, white;
    };
    // For q = 0.001 the black share is reached at 0.001 * 65536 = 65.5, that is bin 65, and the
    // point lies one below it at 64. White leaves out a quarter of q: 0.99975 * 65536 = 65519.6.
    // For q = 0.251 the same sums give 16449.5 and 61423.6. The tolerance allows one bin either
    // way plus float rounding.
    const Case cases[] = {
        {0.0f, 64, 65519},     // q = 0.001: 0.1 % below black, 0.025 % above white
        {1.0f, 16448, 61422},  // q = 0.251
    };
    const Image img = allValues();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.spread);
        Image out = img;
        RV_Params p = block({c.spread});
        ASSERT_EQ(run("RV_calcPixelWeighedBW", img, out, p), RV_OK);
        EXPECT_NEAR(p.lummin * 65535.0f, (float)c.black, 1.01f);
        EXPECT_NEAR(p.lummax * 65535.0f, (float)c.white, 1.01f);
        // The stretch is the plain point operator with those points.
        Image expected = img;
        // The weighed run has stored its points in p, so this call must come after it.
        ASSERT_EQ(run("RV_calcPixelbwpoint", img, expected, p), RV_OK);
        EXPECT_TRUE(out.pixels == expected.pixels);
    }
}

TEST(BWPoint, PercentilesAtTheirDefaults)
{
    // A horizontal grey ramp: B = 0, M at the median, W at the brightest bin.
    hdrtest::LuminanceWeights weights(0.2125f, 0.7154f, 0.0721f);
    const Image img = hdrtest::makeGradient(400, 3);
    Image out = img;
    RV_Params p = block({0.0f, 0.5f, 1.0f});
    ASSERT_EQ(run("RV_calcPixelpercentbwpoint", img, out, p), RV_OK);
    // The weights are scaled to 16383 so that sums stay integers; the shift by 14 brings them back
    // to 16-bit histogram bins.
    const RV_TonalLumWeights w(&p, 16383.0f);
    // Column 399 is the brightest of the ramp. For the median, columns 0 to 199 over 3 rows hold
    // exactly 600 of the 1200 pixels, so the threshold is met at column 199.
    const float W = (float)(w.sum(img.data() + 399 * 3) >> 14) / 65536.0f;
    // The median of 1200 pixels (the first bin with 0.5 * 1200 below or at it).
    const float M = (float)(w.sum(img.data() + 199 * 3) >> 14) / 65536.0f;
    for (int x = 0; x < 400; x += 13)
    {
        const float r = (float)img.at(x, 1, 0) * RV_INV65535;
        const float L = (p.lumr + p.lumg + p.lumb) * r;
        float y;
        if (L >= W)
            y = 1.0f - 0.5f * (L - W) * (L - W);
        else if (L >= M)
        {
            // The upper half rises quickly from 0.5 and flattens towards white: half-way between M
            // and W, t = 0.5 gives y = 0.875. The 0.001 keeps the division defined when W equals
            // M.
            const float t = (L - M) / (W - M + 0.001f);
            y = (1.0f - (1.0f - t) * (1.0f - t)) * 0.5f + 0.5f;
        }
        else
        {
            // The lower half starts flat at black and meets the upper one near 0.5: half-way to M,
            // t = 0.5 gives y = 0.125.
            const float t = L / (M + 0.001f);
            y = t * t * 0.5f;
        }
        // The curve acts on luminance and the channel is scaled by y / L; the added 0.001 avoids 0
        // / 0 in the black first column.
        EXPECT_NEAR(out.at(x, 1, 0), r * (y / (L + 0.001f)) * 65535.0f, 2.0f) << x;
    }
    EXPECT_LT(out.at(100, 0, 0), 65535 / 4);    // darker than the median: below 0.5
    EXPECT_GT(out.at(300, 0, 0), 65535 / 2);    // brighter: above 0.5
}

TEST(BWPoint, PercentileBlackPointMakesDarkPixelsBlack)
{
    const Image img = hdrtest::makeGradient(300, 2);
    Image out = img;
    RV_Params p = block({1.0f, 0.5f, 1.0f});  // "Schatten" at its end: 33 % below B
    ASSERT_EQ(run("RV_calcPixelpercentbwpoint", img, out, p), RV_OK);
    // A third of the ramp would end near column 99; stopping at 90 stays clear of the exact edge.
    for (int x = 0; x < 90; ++x)
        ASSERT_EQ(out.at(x, 0, 1), 0) << x;
    EXPECT_GT(out.at(150, 0, 1), 0);
}

TEST(BWPoint, PercentilePointsWithoutAReachableThresholdTakeTheHighestBin)
{
    std::vector<uint32_t> histogram(65536, 0);
    histogram[100] = 10;
    histogram[200] = 10;
    // The running count is 0 up to bin 99, 10 from bin 100 and 20 from bin 200. Threshold 0 is met
    // at once in bin 0, 15 first in bin 200, and 21 exceeds the total, so the search ends at the
    // last bin.
    const int thresholds[3] = {0, 15, 21};
    int bins[3];
    RV_PercentBWPoints(histogram.data(), thresholds, bins);
    EXPECT_EQ(bins[0], 0);
    EXPECT_EQ(bins[1], 200);
    EXPECT_EQ(bins[2], 65535);
}

TEST(BWPoint, SameForEveryThreadCountAndInPlace)
{
    const Image img = hdrtest::makeTexture(67, 53, 21);
    for (const Operator& op : operators())
    {
        SCOPED_TRACE(op.kernel);
        hdrtest::expectSameForThreadCounts([&] {
            RV_Params p = blockOf(op);
            Image out = hdrtest::makeConstant(67, 53, 1, 2, 3);
            EXPECT_EQ(run(op.kernel, img, out, p), RV_OK);
            return hdrtest::asBytes(out.pixels);
        });
        RV_Params p = blockOf(op);
        // The fill differs from the source, so a pixel the operator failed to write would show up
        // against the in-place result.
        Image separate = hdrtest::makeConstant(67, 53, 1, 2, 3);
        ASSERT_EQ(run(op.kernel, img, separate, p), RV_OK);
        // A second block is needed because the first run may have written its points into p.
        RV_Params q = blockOf(op);
        Image inPlace = img;
        ASSERT_EQ(run(op.kernel, inPlace, inPlace, q), RV_OK);
        EXPECT_TRUE(inPlace.pixels == separate.pixels);
    }
}

TEST(BWPoint, FailedMemoryReturnsMinusOneAndWritesNothing)
{
    const Image img = hdrtest::makeTexture(40, 30, 3);
    for (const Operator& op : operators())
    {
        SCOPED_TRACE(op.kernel);
        bool failedOnce = false;
        // Lets 0, 1, 2 and 3 allocations succeed before the failure, so that each of an operator's
        // first requests gets its turn to fail.
        for (int successes = 0; successes < 4; ++successes)
        {
            RV_ClearBuffer();
            Image out = hdrtest::makeConstant(40, 30, 11, 22, 33);
            const Image before = out;
            RV_Params p = blockOf(op);
            // Marker values that floats hold exactly; they replace the operator's own points so
            // that any write to the block shows.
            p.lummin = 0.125f;
            p.lummax = 0.875f;
            int result;
            {
                // The failure ends with this scope, before the checks below need memory of their
                // own.
                hdrtest::FailAllocations fail(successes);
                result = run(op.kernel, img, out, p);
            }
            if (result == RV_OK)
                continue;
            failedOnce = true;
            EXPECT_EQ(result, RV_ERR_NOMEM) << successes;
            EXPECT_TRUE(out.pixels == before.pixels) << successes;
            // Neither is the block written (the weighed operator's nested
            // stretch failing included).
            EXPECT_EQ(p.lummin, 0.125f) << successes;
            EXPECT_EQ(p.lummax, 0.875f) << successes;
        }
        // Rounds that succeed are skipped, so without this the test could pass without having seen
        // one failure.
        EXPECT_TRUE(failedOnce);
    }
}

TEST(BWPoint, WeighedFailsWhenItsStretchFails)
{
    // The histograms are obtained, the point table of the nested stretch is not.
    const Image img = hdrtest::makeTexture(40, 30, 5);
    RV_ClearBuffer();
    Image out = hdrtest::makeConstant(40, 30, 7, 8, 9);
    const Image before = out;
    RV_Params p = block({0.5f});
    int result;
    {
        hdrtest::FailAllocations fail(1);
        // Called directly with one allowed allocation, which pins the failure to the nested
        // stretch; its error must come back through the outer operator.
        result = RV_calcPixelWeighedBW(40, 30, img.data(), out.data(), 6, 6, &p);
    }
    EXPECT_EQ(result, RV_ERR_NOMEM);
    EXPECT_TRUE(out.pixels == before.pixels);
}

TEST(BWPoint, MissingBuffersAndEmptyImages)
{
    const Image img = hdrtest::makeConstant(4, 4, 1, 2, 3);
    Image out = img;
    RV_Params p = block({});
    for (const Operator& op : operators())
    {
        SCOPED_TRACE(op.kernel);
        // The raw function is looked up so that null pointers reach the operator itself.
        const RV_KernelEntry* entry = RV_FindKernel(op.kernel);
        ASSERT_TRUE(entry && entry->function);
        EXPECT_EQ(entry->function(4, 4, img.data(), nullptr, 6, 6, &p), RV_ERR_NOBUFFER);
        EXPECT_EQ(entry->function(4, 4, img.data(), out.data(), 6, 6, nullptr), RV_ERR_NOBUFFER);
        // An empty image is not an error: a width of 0 returns success.
        EXPECT_EQ(entry->function(0, 4, img.data(), out.data(), 6, 6, &p), RV_OK);
    }
}
