// Luminance curve operators and the channel gradation curves.
#include "tests/engine/tonemap/tonal_support.h"

#include "engine/core/RV_spline.h"
#include "engine/tonemap/RV_bwcurves.h"

#include <cmath>
#include <string>

using hdrtest::Image;
using namespace tonaltest;

namespace
{
// The catalogue's straight curve in slot `slot`.
void setStraightCurve(RV_Params& p, int slot)
{
    // Even entries of the slot hold x and odd entries hold the height of the same point, so i = 3
    // writes 0.6 to entries 6 and 7. Tests that bend a curve overwrite odd entries and leave the x
    // values evenly spaced.
    for (int i = 0; i < 6; ++i)
    {
        p.p[slot][2 * i] = 0.2f * (float)i;
        p.p[slot][2 * i + 1] = 0.2f * (float)i;
    }
}

// One row of the table behind the thread count and allocation tests. lumCurveBlock turns it into
// parameters: sliders[k] goes to the first entry of slot k.
struct LumCurve
{
    const char* kernel;
    std::vector<float> sliders;
    int curveSlots;  // slots 0 .. curveSlots-1 hold a curve
};

const std::vector<LumCurve>& lumCurves()
{
    static const std::vector<LumCurve> ops = {
        {"RV_calcPixelGradationLagrange", {}, 1},
        {"RV_calcPixelAdjustLuminance", {0.15f, 0.2f, 0.3f, 0.5f, 0.6f, 0.7f, 0.8f, 0.85f}, 0},
        {"RV_calcPixelHistogramEqualize", {0.8f}, 0},
        {"RV_calcPixelDynamicLuminance", {0.8f, 0.4f}, 0},
        {"RV_calcPixelBWcorrection", {0.7f, 0.2f, 0.6f, 0.4f, 0.3f, 0.6f, 0.5f, 0.8f}, 0},
        {"RV_calcPixelColorGradation", {}, 3},
    };
    return ops;
}

// Builds a new block on each call, because RV_calcPixelHistogramEqualize writes its curve into the
// block it is given and a reused one would carry that into the next run. Sliders and curves share
// the slots, and setStraightCurve overwrites the first entry, so a row should use one or the
// other.
RV_Params lumCurveBlock(const LumCurve& op)
{
    RV_Params p = block({});
    for (size_t k = 0; k < op.sliders.size(); ++k)
        p.p[k][0] = op.sliders[k];
    for (int k = 0; k < op.curveSlots; ++k)
    {
        setStraightCurve(p, k);
        // Entry 5 is the height at x = 0.4. Slot 0 gets 0.3, slot 1 gets 0.35 and slot 2 gets 0.4,
        // so the three channel curves differ and a mixed-up channel changes the result.
        p.p[k][5] = 0.3f + 0.05f * (float)k;  // lift the second point
    }
    return p;
}

std::vector<float> s_reports;
void recordProgress(int category, float progress)
{
    // 5 is the category the white correction test sets in its run options; reports under other
    // categories are dropped.
    if (category == 5)
        s_reports.push_back(progress);
}
}  // namespace

TEST(LumCurves, StraightGradationCurveEndPoints)
{
    // The end knots sit at -0.01 and 1.01: the straight curve is about 0.0094
    // at luminance 0 and 0.9906 at luminance 1; the middle tones pass.
    RV_Params p = block({});
    setStraightCurve(p, 0);
    const float atZero = RV_cubicSpline(1, 0.0f, 0, 0.2f, 0.4f, 0.6f, 0.8f, 1, 0, 0.2f, 0.4f, 0.6f, 0.8f, 1);
    const float atOne = RV_cubicSpline(1, 65535 * RV_INV65535, 0, 0.2f, 0.4f, 0.6f, 0.8f, 1, 0, 0.2f, 0.4f,
                                       0.6f, 0.8f, 1);
    EXPECT_NEAR(atZero, 0.0094f, 0.0005f);
    EXPECT_NEAR(atOne, 0.9906f, 0.0005f);

    Image img = hdrtest::makeImage(5, 1);
    // 13107 and 52428 are 0.2 and 0.8 of 65535, so these two greys fall on inner knots, where the
    // straight curve returns its input.
    const uint16_t greys[5] = {0, 1, 13107, 52428, 65535};
    for (int x = 0; x < 5; ++x)
        for (int c = 0; c < 3; ++c)
            img.at(x, 0, c) = greys[x];
    img.at(1, 0, 1) = img.at(1, 0, 2) = 0;  // (1, 0, 0): luminance index 0
    Image out = img;
    ASSERT_EQ(run("RV_calcPixelGradationLagrange", img, out, p), RV_OK);
    EXPECT_EQ(out.at(0, 0, 0), 0);  // gain entry 0 is 0: black stays black
    EXPECT_EQ(out.at(1, 0, 0), 0);  // a luminance index of 0 as well
    EXPECT_NEAR(out.at(2, 0, 1), 13107, 40);
    EXPECT_NEAR(out.at(3, 0, 1), 52428, 40);
    // The expected white comes from the spline itself: 0.9906 * 65535 is about 64919, some 616
    // below full scale.
    EXPECT_NEAR(out.at(4, 0, 2), atOne * 65535.0f, 2.0f);
    // Just above black the gain is several hundred.
    Image dark = hdrtest::makeConstant(2, 2, 1, 1, 1);
    Image lifted = dark;
    ASSERT_EQ(run("RV_calcPixelGradationLagrange", dark, lifted, p), RV_OK);
    // Near black the curve yields about 0.0094 * 65535 = 616 for an input of 1, so 300 leaves a
    // wide margin.
    EXPECT_GT(lifted.at(0, 0, 0), 300);
}

TEST(LumCurves, EqualChannelCurvesActAsTheLuminanceCurve)
{
    // Three equal channel curves give the gradation curve's gain to every
    // channel; a black pixel stays black whatever the curves.
    RV_Params p = block({});
    for (int k = 0; k < 3; ++k)
    {
        setStraightCurve(p, k);
        p.p[k][3] = 0.3f;
        // Raising the height at x = 0 to 0.2 makes the black check meaningful: a curve applied
        // directly to the samples would turn the black pixel at (3, 3) grey.
        p.p[k][1] = 0.2f;
    }
    Image img = hdrtest::makeTexture(37, 23, 4);
    img.at(3, 3, 0) = img.at(3, 3, 1) = img.at(3, 3, 2) = 0;
    Image colour = img, luminance = img;
    ASSERT_EQ(run("RV_calcPixelColorGradation", img, colour, p), RV_OK);
    ASSERT_EQ(run("RV_calcPixelGradationLagrange", img, luminance, p), RV_OK);
    EXPECT_TRUE(colour.pixels == luminance.pixels);
    EXPECT_EQ(colour.at(3, 3, 1), 0);
}

TEST(LumCurves, AdjustLuminanceFollowsItsSliders)
{
    const Image img = hdrtest::makeGradient(300, 2);
    // At the defaults the ten points lie almost on the diagonal.
    {
        // The eight sliders are the heights of the inner points, close to 1/9, 2/9 and so on up to
        // 8/9.
        RV_Params p = block({0.112f, 0.223f, 0.334f, 0.445f, 0.556f, 0.667f, 0.778f, 0.889f});
        Image out = img;
        ASSERT_EQ(run("RV_calcPixelAdjustLuminance", img, out, p), RV_OK);
        for (int x = 30; x < 300; x += 17)
            EXPECT_NEAR(out.at(x, 0, 0), img.at(x, 0, 0), 500) << x;
        EXPECT_EQ(out.at(0, 0, 0), 0);
    }
    // "helle Mitteltöne" raised: the tones around 5/9 rise.
    {
        RV_Params p = block({0.112f, 0.223f, 0.334f, 0.445f, 0.8f, 0.667f, 0.778f, 0.889f});
        Image out = img;
        ASSERT_EQ(run("RV_calcPixelAdjustLuminance", img, out, p), RV_OK);
        // This is column 166, close to 5/9 of the gradient. The fifth slider went from 0.556 to
        // 0.8, a rise of about 0.244 * 65535 = 16000 at that point, so a gain of 10000 is well
        // within reach.
        const int x = (int)(299.0f * 5.0f / 9.0f);
        EXPECT_GT(out.at(x, 0, 0), img.at(x, 0, 0) + 10000);
    }
}

TEST(LumCurves, HistogramEqualizeLeavesItsCurveInTheBlock)
{
    const Image img = hdrtest::makeTexture(60, 40, 8);
    // Strength 0: the four inner points on the diagonal; the image passes
    // the straight curve.
    RV_Params p = block({0.0f});
    Image out = img;
    ASSERT_EQ(run("RV_calcPixelHistogramEqualize", img, out, p), RV_OK);
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_FLOAT_EQ(p.p[0][2 * i], 0.2f * (float)i);
        EXPECT_FLOAT_EQ(p.p[0][2 * i + 1], 0.2f * (float)i);
    }
    EXPECT_EQ(p.p[1][0], 0.0f);
    EXPECT_EQ(p.p[1][1], 100.0f);
    RV_Params straight = block({});
    setStraightCurve(straight, 0);
    Image expected = img;
    ASSERT_EQ(run("RV_calcPixelGradationLagrange", img, expected, straight), RV_OK);
    // The comparison is exact, so at strength 0 the operator has to apply the same curve as the
    // gradation kernel, down to the rounding.
    EXPECT_TRUE(out.pixels == expected.pixels);

    // Full strength on a dark image lifts the curve towards the distribution.
    const Image dark = hdrtest::makeGradient(200, 30, 0.3f, 0.3f, 0.3f);
    RV_Params q = block({1.0f});
    Image lifted = dark;
    ASSERT_EQ(run("RV_calcPixelHistogramEqualize", dark, lifted, q), RV_OK);
    // Entries 3 and 5 are the heights at x = 0.2 and x = 0.4. The diagonal would leave them at 0.2
    // and 0.4, so they must rise by more than 0.1 and 0.2.
    EXPECT_GT(q.p[0][3], 0.2f + 0.1f);
    EXPECT_GT(q.p[0][5], 0.4f + 0.2f);
}

TEST(LumCurves, HistogramEqualizeWithoutCountedSamplesKeepsTheDiagonal)
{
    // Every sample below bin 10 or above bin 16374: nothing to divide by.
    std::vector<uint32_t> empty(RV_HISTEQ_BINS, 0);
    // The 1200 samples sit outside the counted range, so the total stays 0 although the histogram
    // is not empty. Even at full strength the heights must then fall back to the diagonal.
    empty[3] = 500;
    empty[16380] = 700;
    float heights[4];
    RV_HistogramEqualizeHeights(empty.data(), 1.0f, heights);
    EXPECT_FLOAT_EQ(heights[0], 0.2f);
    EXPECT_FLOAT_EQ(heights[1], 0.4f);
    EXPECT_FLOAT_EQ(heights[2], 0.6f);
    EXPECT_FLOAT_EQ(heights[3], 0.8f);

    // The same case through the whole kernel: a black and a white image put their samples below
    // and above the counted bins.
    for (uint16_t v : {(uint16_t)0, (uint16_t)65535})
    {
        const Image img = hdrtest::makeConstant(20, 20, v, v, v);
        RV_Params p = block({1.0f});
        Image out = img;
        ASSERT_EQ(run("RV_calcPixelHistogramEqualize", img, out, p), RV_OK);
        for (int i = 0; i < 12; ++i)
            ASSERT_TRUE(std::isfinite(p.p[0][i])) << i;
        EXPECT_FLOAT_EQ(p.p[0][5], 0.4f);
    }
}

TEST(LumCurves, DynamicLuminanceIsACurveThenTheWeighedPoints)
{
    const Image img = hdrtest::makeTexture(50, 30, 12);
    // 0.5 gives e = 0 and leaves the curve straight, 0.2 takes the negative branch of the heights
    // below and 0.9 the positive one.
    for (float s : {0.5f, 0.2f, 0.9f})
    {
        SCOPED_TRACE(s);
        RV_Params p = block({s, 0.3f});
        p.lummin = 0.25f;
        p.lummax = 0.75f;
        // Kept for the memcmp after the run: a nested operator working directly on the caller's
        // block would show up as changed slots.
        const RV_Params before = p;
        Image out = img;
        ASSERT_EQ(run("RV_calcPixelDynamicLuminance", img, out, p), RV_OK);
        // The caller's slots and points are not changed.
        EXPECT_EQ(std::memcmp(p.p, before.p, sizeof p.p), 0);
        EXPECT_EQ(p.lummin, 0.25f);
        EXPECT_EQ(p.lummax, 0.75f);

        // For s = 0.9, d = 0.4, c = 0.24 and e = 0.8, so the height at x = 0.2 becomes 0.0384 +
        // 0.2 + 0.128 = 0.3664. For s = 0.2, c = 0.18 and e = -0.6 give 0.0288 + 0.2 - 0.09 =
        // 0.1388. The images are compared exactly, so reordering these terms can change the
        // rounding and break the match.
        const float d = s - 0.5f, c = 2.0f * std::fabs(d) * 0.3f, e = 2.0f * d;
        RV_Params q = block({});
        setStraightCurve(q, 0);
        q.p[0][3] = e < 0 ? c * 0.16f + 0.2f + e * 0.15f : c * 0.16f + 0.2f + e * 0.16f;
        q.p[0][5] = e < 0 ? c * 0.08f + 0.4f + e * 0.24f : c * 0.08f + 0.4f + e * 0.21f;
        q.p[0][7] = e < 0 ? c * -0.08f + 0.6f + e * 0.26f : c * -0.08f + 0.6f + e * 0.19f;
        q.p[0][9] = e < 0 ? c * -0.16f + 0.8f + e * 0.19f : c * -0.16f + 0.8f + e * 0.14f;
        Image curve = img;
        ASSERT_EQ(run("RV_calcPixelGradationLagrange", img, curve, q), RV_OK);
        q.p[0][0] = 0.0f;
        Image expected = curve;
        // The second step reads the first step's output, not the original image; exchanging the
        // two steps would describe a different operator.
        ASSERT_EQ(run("RV_calcPixelWeighedBW", curve, expected, q), RV_OK);
        EXPECT_TRUE(out.pixels == expected.pixels);
    }
}

TEST(LumCurves, WhiteCorrectionAtNeutralCopiesTheImage)
{
    const Image img = hdrtest::makeTexture(30, 20, 2);
    RV_Params p = block({0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f});
    // The destination starts with a value unlike the source, so returning early without copying
    // would fail the comparison.
    Image out = hdrtest::makeConstant(30, 20, 1, 1, 1);
    s_reports.clear();
    C_SetMessageSink(recordProgress);
    hdrtest::KernelRunOptions options;
    options.progressCategory = 5;
    const int result = hdrtest::runKernel("RV_calcPixelBWcorrection", img, out, p, options);
    // The sink is removed before the first ASSERT, which leaves the test on failure and would
    // otherwise keep the recorder installed for later tests.
    C_SetMessageSink(nullptr);
    ASSERT_EQ(result, RV_OK);
    EXPECT_TRUE(out.pixels == img.pixels);
    // Order and values are compared exactly; the progress must run through to 1.0 even though
    // neutral sliders change nothing.
    EXPECT_EQ(s_reports, (std::vector<float>{0.3f, 0.5f, 0.8f, 0.9f, 1.0f}));
}

TEST(LumCurves, WhiteCorrectionCyanTowardsRedTurnsHighlightsRed)
{
    const Image img = hdrtest::makeConstant(10, 10, 50000, 50000, 50000);
    RV_Params p = block({0.5f, 1.0f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f});
    Image out = img;
    ASSERT_EQ(run("RV_calcPixelBWcorrection", img, out, p), RV_OK);
    EXPECT_GT(out.at(5, 5, 0), out.at(5, 5, 1) + 1000);
    // Just one slider is off neutral, and it moves red against the other two, so green and blue of
    // a grey pixel have to stay equal.
    EXPECT_EQ(out.at(5, 5, 1), out.at(5, 5, 2));
}

TEST(LumCurves, SameForEveryThreadCountAndInPlace)
{
    // 131 rows is a prime number, so they cannot be divided evenly among several threads and
    // uneven bands are covered.
    const Image img = hdrtest::makeTexture(67, 131, 21);
    for (int adaptive : {0, 0x1221})
    {
        AdaptiveMode mode(adaptive);
        for (const LumCurve& op : lumCurves())
        {
            SCOPED_TRACE(std::string(op.kernel) + (adaptive ? " adaptive" : ""));
            hdrtest::expectSameForThreadCounts([&] {
                // Block and destination are created inside the lambda so that no run sees values
                // left by the one before it.
                RV_Params p = lumCurveBlock(op);
                Image out = hdrtest::makeConstant(67, 131, 1, 2, 3);
                EXPECT_EQ(run(op.kernel, img, out, p), RV_OK);
                return hdrtest::asBytes(out.pixels);
            });
            RV_Params p = lumCurveBlock(op);
            Image separate = hdrtest::makeConstant(67, 131, 1, 2, 3);
            ASSERT_EQ(run(op.kernel, img, separate, p), RV_OK);
            RV_Params q = lumCurveBlock(op);
            Image inPlace = img;
            ASSERT_EQ(run(op.kernel, inPlace, inPlace, q), RV_OK);
            // Rows or pixels a kernel skipped would hold the fill value 1, 2, 3 in one image and
            // the source in the other, so this also checks that the whole destination is written.
            EXPECT_TRUE(inPlace.pixels == separate.pixels);
        }
    }
}

TEST(LumCurves, FailedMemoryFailsTheOperatorAndItsCallers)
{
    // Every allocation in turn fails, the nested operators' included: the
    // operator returns -1 and the destination keeps its content.
    const Image img = hdrtest::makeTexture(40, 30, 3);
    for (int adaptive : {0, 0x1221})
    {
        AdaptiveMode mode(adaptive);
        for (const LumCurve& op : lumCurves())
        {
            SCOPED_TRACE(std::string(op.kernel) + (adaptive ? " adaptive" : ""));
            int failures = 0;
            // successes is the number of allocations allowed before one fails. With 0 the first
            // request fails, with 1 the second; once the operator needs no more than that it
            // returns RV_OK and the pass is skipped.
            for (int successes = 0; successes < 8; ++successes)
            {
                RV_ClearBuffer();
                Image out = hdrtest::makeConstant(40, 30, 11, 22, 33);
                const Image before = out;
                RV_Params p = lumCurveBlock(op);
                int result;
                {
                    // The inner block ends the forced failure before the expectations run, since
                    // building their messages may allocate too.
                    hdrtest::FailAllocations fail(successes);
                    result = run(op.kernel, img, out, p);
                }
                if (result == RV_OK)
                    continue;
                ++failures;
                EXPECT_EQ(result, RV_ERR_NOMEM) << "after " << successes << " allocations";
                EXPECT_TRUE(out.pixels == before.pixels) << "after " << successes << " allocations";
            }
            // Without this the test would pass even if no allocation had been made to fail.
            EXPECT_GE(failures, 1);
        }
    }
}

TEST(LumCurves, NestedFailuresReachTheCaller)
{
    const Image img = hdrtest::makeTexture(40, 30, 6);
    struct Case
    {
        const char* kernel;
        std::vector<float> sliders;
        int successes;  // the allocation after these fails inside a nested operator
    };
    // The two white correction rows move one slider each, the second and then the first, so both
    // settings reach a nested operator. With all eight at 0.5 there would be no correction to run.
    const Case cases[] = {
        {"RV_calcPixelHistogramEqualize", {0.5f}, 1},        // histogram, then the gain table
        {"RV_calcPixelDynamicLuminance", {0.7f, 0.2f}, 1},   // working image, then the gain table
        {"RV_calcPixelDynamicLuminance", {0.7f, 0.2f}, 2},   // ... then the weighed histograms
        {"RV_calcPixelBWcorrection", {0.5f, 0.9f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}, 1},
        {"RV_calcPixelBWcorrection", {0.9f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.kernel << " " << c.successes);
        RV_ClearBuffer();
        RV_Params p = block({});
        for (size_t k = 0; k < c.sliders.size(); ++k)
            p.p[k][0] = c.sliders[k];
        Image out = hdrtest::makeConstant(40, 30, 5, 6, 7);
        const Image before = out;
        const RV_KernelEntry* entry = RV_FindKernel(c.kernel);
        // Stops the test before a missing entry or function pointer is called.
        ASSERT_TRUE(entry && entry->function);
        int result;
        {
            hdrtest::FailAllocations fail(c.successes);
            result = entry->function(40, 30, img.data(), out.data(), 6, 6, &p);
        }
        // The operator's own first allocation succeeded, so this code has to come back from the
        // nested call. A caller that ignored it would return RV_OK or write a half-finished image.
        EXPECT_EQ(result, RV_ERR_NOMEM);
        EXPECT_TRUE(out.pixels == before.pixels);
    }
}
