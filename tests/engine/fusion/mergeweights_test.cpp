// The merge weight table and the detail-remove steps.
#include "tests/engine/fusion/merge_series.h"


#include <set>

using hdrtest::Image;
using hdrtest::MergeSeries;

// Index i stands for v = (i - 32768) / 32768, from -1 to just under 1. The entry is the shaped v
// times 32767, cut toward zero, and s below is twice the strength.
TEST(MergeWeightTable, StrengthShapesTheGhostTerm)
{
    RV_Pre_calcPixelMWtable(0.0f);
    for (int i = 0; i < 65536; i += 97)
        ASSERT_EQ(RV_mwtemp_table[i], 0) << i;

    // The cut toward zero shows in the odd values: 100 / 32768 * 32767 is 99.997 and gives 99, and
    // the last index gives 32766, not 32767.
    RV_Pre_calcPixelMWtable(0.5f);  // s = 1: a straight line
    EXPECT_EQ(RV_mwtemp_table[0], -32767);
    EXPECT_EQ(RV_mwtemp_table[32768], 0);
    EXPECT_EQ(RV_mwtemp_table[65535], 32766);
    EXPECT_EQ(RV_mwtemp_table[32768 + 100], 99);

    RV_Pre_calcPixelMWtable(1.0f);  // s = 2: saturates at half way
    for (int i : {0, 8000, 16384})
        EXPECT_EQ(RV_mwtemp_table[i], -32767) << i;
    for (int i : {49152, 60000, 65535})
        EXPECT_EQ(RV_mwtemp_table[i], 32767) << i;
    // One step inside the saturated part: v = -16383 / 32768, doubled and scaled, is just beyond
    // -32765.
    EXPECT_EQ(RV_mwtemp_table[16385], -32765);

    RV_Pre_calcPixelMWtable(0.25f);  // s = 0.5: 0.5 x |v|^0.55
    // Half of -32767 is -16383.5, which the cut toward zero turns into -16383.
    EXPECT_EQ(RV_mwtemp_table[0], -16383);
    EXPECT_EQ(RV_mwtemp_table[32768 + 16384], (int)(0.5f * std::pow(0.5f, 0.55f) * 32767.0f));
}

TEST(MergeWeightTable, OddAboutItsCentreAndSameForAnyThreadCount)
{
    for (float f : {0.1f, 0.37f, 0.5f, 0.8f})
    {
        hdrtest::expectSameForThreadCounts([&]() {
            RV_Pre_calcPixelMWtable(f);
            // The table is global and each run overwrites it, so a copy is handed back for the
            // comparison.
            return hdrtest::asBytes(std::vector<int16_t>(RV_mwtemp_table, RV_mwtemp_table + 65536));
        });
        // Index 0 is left out because its mirror would be 65536, one past the table's end.
        for (int d = 1; d < 32768; ++d)
            ASSERT_EQ(RV_mwtemp_table[32768 + d], -RV_mwtemp_table[32768 - d]) << "strength " << f << " d " << d;
    }
    // Strength 0 fills the shared table with zeros again, so no ghost term from this test stays
    // behind.
    RV_Pre_calcPixelMWtable(0.0f);
}

namespace
{
using DetailStep = int (*)(RV_HDR_DATA*, int, int, int, unsigned int, float, float);

// A series of exposures of one grey level each, weights 1000.
MergeSeries greySeries(int w, int h, const std::vector<uint16_t>& levels)
{
    MergeSeries s(w, h);
    for (uint16_t l : levels)
        s.add(hdrtest::makeConstant(w, h, l, l, l), 1000);
    return s;
}

// Which slots keep a weight at pixel i.
std::vector<int> kept(const MergeSeries& s, size_t i)
{
    std::vector<int> out;
    for (size_t k = 0; k < s.weights.size(); ++k)
        out.push_back(s.weights[k][i] != 0);
    return out;
}
}  // namespace

// Lum clears the slots outside the fullest class, RevealLum clears those inside it. In a tie every
// slot belongs to a fullest class, so Lum keeps all and RevealLum none.
TEST(DetailRemove, VotesOnBrightnessClasses)
{
    // With N = 8 classes, mean grey levels fall into class level * 8 >> 16.
    const uint16_t c2 = 2 * 8192 + 100, c5 = 5 * 8192 + 100, c6 = 6 * 8192 + 1;
    struct Case
    {
        const char* name;
        DetailStep step;
        std::vector<uint16_t> levels;
        std::vector<int> keep;
    };
    const Case cases[] = {
        {"Lum 2,2,5", RV_calcPixelHDRDetailLum, {c2, c2, c5}, {1, 1, 0}},
        {"RevealLum 2,2,5", RV_calcPixelHDRDetailRevealLum, {c2, c2, c5}, {0, 0, 1}},
        {"Lum 1+1", RV_calcPixelHDRDetailLum, {c2, c5}, {1, 1}},
        {"RevealLum 1+1", RV_calcPixelHDRDetailRevealLum, {c2, c5}, {0, 0}},
        {"RGB 1+1", RV_calcPixelHDRDetailRGB, {c2, c6}, {1, 1}},
        {"RGB 2,2,6", RV_calcPixelHDRDetailRGB, {c2, c2, c6}, {1, 1, 0}},
        {"Lum one class", RV_calcPixelHDRDetailLum, {c5, c5, c5}, {1, 1, 1}},
        {"RevealLum one class", RV_calcPixelHDRDetailRevealLum, {c5, c5, c5}, {0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        // The step zeroes weights in place, so each case needs a fresh series.
        MergeSeries s = greySeries(6, 5, c.levels);
        ASSERT_EQ(c.step(&s.data, 8, 1, (int)c.levels.size(), 3, 0.01f, 0.5f), 0);
        for (size_t i = 0; i < 30; ++i)
            ASSERT_EQ(kept(s, i), c.keep) << c.name << " pixel " << i;
    }
}

// Losing the vote in one channel is enough to clear a slot: slot 2 fails in red, slot 1 in blue. A
// vote on the plain channel mean would instead pair slots 1 and 2 (both 20666, class 1) against
// slot 0 (class 0).
TEST(DetailRemove, RgbVotesEachChannelOnItsOwn)
{
    // Red and green agree on slots 0 and 1; blue puts slot 1 alone.
    MergeSeries s(3, 3);
    s.add(hdrtest::makeConstant(3, 3, 1000, 1000, 1000), 500);
    s.add(hdrtest::makeConstant(3, 3, 1000, 1000, 60000), 500);
    s.add(hdrtest::makeConstant(3, 3, 60000, 1000, 1000), 500);
    ASSERT_EQ(RV_calcPixelHDRDetailRGB(&s.data, 4, 0, 3, 3, 0.0f, 1.0f), 0);
    EXPECT_EQ(kept(s, 4), (std::vector<int>{1, 0, 0}));
}

// With 4 classes 20000 falls into class 1 and 60000 into class 3. That one pixel costs exposure 2
// its weight at every pixel whose square contains it; radius 50 reaches past the frame and covers
// all 63 pixels.
TEST(DetailRemove, SquareAroundThePixel)
{
    // Only pixel (4, 3) of exposure 2 is an outlier.
    for (int radius : {0, 1, 2, 50})
    {
        MergeSeries s = greySeries(9, 7, {20000, 20000, 20000});
        for (int c = 0; c < 3; ++c)
            s.images[2].at(4, 3, c) = 60000;
        ASSERT_EQ(RV_calcPixelHDRDetailLum(&s.data, 4, radius, 3, 3, 0.0f, 1.0f), 0);
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 9; ++x)
            {
                const bool inside = std::abs(x - 4) <= radius && std::abs(y - 3) <= radius;
                ASSERT_EQ(s.weights[2][(size_t)y * 9 + x], inside ? 0 : 1000) << radius << " " << x << "," << y;
                // Agreeing exposures keep their exact weight; nothing is rescaled to make up for
                // the cleared slot.
                ASSERT_EQ(s.weights[0][(size_t)y * 9 + x], 1000);
            }
    }
}

TEST(DetailRemove, TwoClassesSplitAtHalf)
{
    // 32767 * 2 >> 16 is 0 and 32768 * 2 >> 16 is 1, so neighbouring levels land in different
    // classes and the darker one is outvoted.
    MergeSeries s = greySeries(1, 1, {32767, 32768, 32768});
    ASSERT_EQ(RV_calcPixelHDRDetailLum(&s.data, 2, 0, 3, 3, 0.0f, 1.0f), 0);
    EXPECT_EQ(kept(s, 0), (std::vector<int>{0, 1, 1}));
}

TEST(DetailRemove, ThresholdBitmapsAndTheirLevels)
{
    // A left-to-right ramp in every exposure, except that exposure 2 is
    // mirrored: its bitmap classes disagree with the others away from the
    // middle.
    const int w = 64, h = 4;
    MergeSeries s(w, h);
    const Image ramp = hdrtest::makeGradient(w, h);
    Image mirrored = ramp;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                mirrored.at(x, y, c) = ramp.at(w - 1 - x, y, c);
    s.add(ramp, 700);
    s.add(ramp, 700);
    s.add(mirrored, 700);
    for (int classes : {3, 5, 9})
    {
        // Zeros left by the previous class count would otherwise satisfy the checks without the
        // step doing anything.
        for (auto& m : s.weights)
            std::fill(m.begin(), m.end(), 700);
        ASSERT_EQ(RV_calcPixelHDRDetailMTB(&s.data, classes, 0, 3, 3, 0.0f, 1.0f), 0);
        // Only the row's two ends are checked, where ramp and mirror differ most; near the middle
        // their classes can coincide.
        EXPECT_EQ(kept(s, 0), (std::vector<int>{1, 1, 0})) << classes;
        EXPECT_EQ(kept(s, w - 1), (std::vector<int>{1, 1, 0})) << classes;
    }

    // A bitmap that cannot be allocated leaves every weight as it was.
    for (auto& m : s.weights)
        std::fill(m.begin(), m.end(), 700);
    {
        // Two allocations succeed and the next fails, so the step stops part way. The block ends
        // the forced failures before the checks below.
        hdrtest::FailAllocations fail(2);
        EXPECT_EQ(RV_calcPixelHDRDetailMTB(&s.data, 4, 1, 3, 3, 0.0f, 1.0f), -1);
    }
    for (const auto& m : s.weights)
        EXPECT_EQ(std::set<uint16_t>(m.begin(), m.end()), std::set<uint16_t>{700});
}

TEST(DetailRemove, ResultDoesNotDependOnStripesAndReportsEachPass)
{
    const int w = 70, h = 300;
    std::vector<Image> images;
    for (uint32_t k = 0; k < 5; ++k)
        images.push_back(hdrtest::makeTexture(w, h, 60 + k));
    for (DetailStep step : {RV_calcPixelHDRDetailLum, RV_calcPixelHDRDetailRGB, RV_calcPixelHDRDetailRevealLum,
                            RV_calcPixelHDRDetailMTB})
    {
        hdrtest::expectSameForThreadCounts([&]() {
            MergeSeries s(w, h);
            for (const Image& img : images)
                s.add(img, 900);
            // EXPECT rather than ASSERT, because ASSERT returns without a value and this lambda
            // has to return bytes.
            EXPECT_EQ(step(&s.data, 6, 2, 5, 3, 0.01f, 0.5f), 0);
            std::vector<uint16_t> all;
            for (const auto& m : s.weights)
                all.insert(all.end(), m.begin(), m.end());
            return hdrtest::asBytes(all);
        });
    }

    // Being static, the list can be used by the sink lambda without a capture. It also outlives a
    // run of the test, hence the clear.
    static std::vector<float> reports;
    reports.clear();
    C_SetMessageSink([](int category, float progress) {
        if (category == 3)
            reports.push_back(progress);
    });
    {
        hdrtest::ThreadCount one(1);  // 300 rows: 300 / 64 = 4 passes
        MergeSeries s(w, h);
        for (const Image& img : images)
            s.add(img, 900);
        RV_calcPixelHDRDetailLum(&s.data, 6, 2, 5, 3, 0.01f, 0.5f);
    }
    {
        hdrtest::ThreadCount eight(8);  // fewer rows than 64 per stripe: 2 passes
        MergeSeries s(w, h);
        for (const Image& img : images)
            s.add(img, 900);
        RV_calcPixelHDRDetailLum(&s.data, 6, 2, 5, 3, 0.01f, 0.5f);
    }
    C_SetMessageSink(nullptr);
    // Each report is 0.01 + 0.5 * passes done / passes: four values for the single thread (0.01 +
    // 0.5 / 4 = 0.135 first), then two for eight threads.
    const std::vector<float> expected = {0.135f, 0.26f, 0.385f, 0.51f, 0.26f, 0.51f};
    // A wrong count must end the test here, since the loop indexes reports by the expected length.
    ASSERT_EQ(reports.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(reports[i], expected[i], 1e-6f) << i;
}
