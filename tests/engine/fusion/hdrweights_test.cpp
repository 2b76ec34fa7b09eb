// The weight operators of the merge, run by kernel name as the series merge
// runs them, and the single-threaded windowed variants called directly.
#include "engine/RV_engine.h"
#include "engine/core/RV_kerneltable.h"
#include "engine/fusion/RV_hdrweights.h"
#include "tests/support/harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>

using hdrtest::Image;

namespace
{
// The vector path test walks this list and steps over "RV_calcPixelFastHDRrgrbgb"; the
// failed-allocation test likewise expects that name to succeed without memory. A table operator
// added here is picked up by both tests, and by allKernels().
const char* const kTableKernels[] = {
    "RV_calcPixelFastHDRentropy",    "RV_calcPixelFastHDRmaxentropy",
    "RV_calcPixelFastHDRabsdist",    "RV_calcPixelFastHDRrgbabsdist",
    "RV_calcPixelFastHDRdistance",   "RV_calcPixelFastHDRrgrbgb",
};
// These names also go through the clamping test, so an operator belongs here only if its radius
// and half-widths stop counting beyond the reach of 500.
const char* const kWindowedKernels[] = {
    "RV_calcPixelHDRlinear",        "RV_calcPixelHDRlumrgb",    "RV_calcPixelHDRloglinear",
    "RV_calcPixelHDRquadriclinear", "RV_calcPixelHDRsatlig",    "RV_calcPixelHDRlumentropy",
    "RV_calcPixelHDRdetail",        "RV_calcPixelHDRrgbdetail",
};

// Joins the constant operator and both lists into 15 names. Tests that loop over the result single
// out "RV_calcPixelHDRaverage" by name, because it ignores the image and needs no buffer.
std::vector<std::string> allKernels()
{
    std::vector<std::string> names{"RV_calcPixelHDRaverage"};
    names.insert(names.end(), std::begin(kTableKernels), std::end(kTableKernels));
    names.insert(names.end(), std::begin(kWindowedKernels), std::end(kWindowedKernels));
    return names;
}

using WeightFunc = int (*)(int, int, const uint16_t*, uint16_t*, int, int, RV_Params*);
// The single-threaded operators are reached through their function pointer, with `name` serving
// only as a label in failure messages.
struct Variant
{
    const char* name;
    WeightFunc run;
    // True where the operator allocates a working map. The tests derive two things from it: a
    // failed allocation must give RV_ERR_NOMEM, and progress is reported from two row loops
    // instead of one.
    bool needsMap;
};
const Variant kSingleThreaded[] = {
    {"distance", RV_calcPixelHDRdistance, true},
    {"rgrbgb", RV_calcPixelHDRrgrbgb, false},
    {"gradient", RV_calcPixelHDRgradient, false},
    {"entropy", RV_calcPixelHDRentropy, true},
};

// An exposure of a textured scene at `gain` (clipped like a sensor).
Image exposure(float gain)
{
    Image img = hdrtest::makeTexture(37, 23, 7);
    // The limit comes before the cast because a float above 65535 has no defined conversion to
    // uint16_t. A value of 30000 at gain 3 gives 90000 and is stored as 65535.
    for (uint16_t& v : img.pixels)
        v = (uint16_t)std::min(65535.0f, (float)v * gain);
    return img;
}

// The slot values the series merge passes: radius, halo, exposure weight
// (0.75 x global weight + 0.25), day/night, 0, exposure gamma.
RV_Params mergeParams(float globalWeight, float gamma, float radius = 0.0f)
{
    // The order of the list is the slot order, so slot 2 holds the exposure weight after its
    // mapping. A global weight of 0.6 becomes 0.75 x 0.6 + 0.25 = 0.7, and the range 0 to 1
    // becomes 0.25 to 1.
    return hdrtest::makeKernelParams({radius, 0.5f, 0.75f * globalWeight + 0.25f, 0.5f, 0.0f, gamma});
}

// One channel of the source's size. The fill is what a pixel shows if no operator writes it: 0 is
// never a stored weight, and the tests that expect no write use a value of their own.
Image weightMap(const Image& src, uint16_t fill = 0)
{
    Image map = hdrtest::makeImage(src.width, src.height, 1);
    std::fill(map.pixels.begin(), map.pixels.end(), fill);
    return map;
}

// Takes the record by value, so whatever the run changes in it doesn't reach the caller's copy. A
// failing status is only recorded as a test failure, and the map is returned as the kernel left
// it.
std::vector<uint16_t> runWeights(const std::string& kernel, const Image& src, RV_Params params)
{
    Image map = weightMap(src);
    EXPECT_EQ(hdrtest::runKernel(kernel.c_str(), src, map, params), RV_OK) << kernel;
    return map.pixels;
}
}  // namespace

TEST(HDRWeights, EveryMergeKernelGivesWeightsInRangeForAnyThreadCount)
{
    const std::vector<Image> series{exposure(0.3f), exposure(1.0f), exposure(3.0f)};
    const float gammas[] = {2.0f, 1.0f, 0.4f};
    for (const std::string& kernel : allKernels())
    {
        // Collects the weights of all three exposures, so the check after the loop judges the
        // kernel's response over the whole series and not within one image.
        std::set<uint16_t> seen;
        for (size_t i = 0; i < series.size(); ++i)
        {
            // The callback may run several times, once for a thread count. Inserting the same
            // weights into `seen` again changes nothing, so repeated runs don't distort the count
            // of different values.
            hdrtest::expectSameForThreadCounts([&]() {
                const std::vector<uint16_t> w = runWeights(kernel, series[i], mergeParams(0.6f, gammas[i]));
                for (uint16_t v : w)
                    EXPECT_GE(v, 1) << kernel << " exposure " << i;  // never 0
                seen.insert(w.begin(), w.end());
                return hdrtest::asBytes(w);
            });
        }
        if (kernel == "RV_calcPixelHDRaverage")
        {
            // The constant operator must leave exactly one value over all exposures: 0.7 x 65534 +
            // 1 = 45874.8, cut to 45874. The gammas differ between the exposures, so this also
            // shows that it ignores them.
            EXPECT_EQ(seen, (std::set<uint16_t>{(uint16_t)(int)((0.75f * 0.6f + 0.25f) * 65534.0f + 1.0f)}));
        }
        else
        {
            EXPECT_GT(seen.size(), 2u) << kernel << " does not respond to the image";
        }
    }
}

TEST(HDRWeights, FlatImagesGiveFlatMaps)
{
    // Weight 1 (stored 1) wherever the operator measures local differences.
    struct Case
    {
        const char* kernel;
        uint16_t grey;
        int expected;  // -1: any value, but the same in every pixel
    };
    const Case cases[] = {
        {"RV_calcPixelHDRlinear", 30000, 1},         {"RV_calcPixelHDRdetail", 30000, 1},
        {"RV_calcPixelHDRrgbdetail", 30000, 1},      {"RV_calcPixelHDRloglinear", 30000, 1},
        {"RV_calcPixelHDRquadriclinear", 30000, 1},  {"RV_calcPixelHDRsatlig", 30000, 1},
        {"RV_calcPixelHDRlumentropy", 30000, -1},    {"RV_calcPixelFastHDRdistance", 0, 1},
        {"RV_calcPixelFastHDRmaxentropy", 0, 1},     {"RV_calcPixelFastHDRrgrbgb", 20000, 1},
        // "Entropie" at black: (1 - dn) x g x W = 0.5 x 1 x 1.
        {"RV_calcPixelFastHDRentropy", 0, (int)(0.5f * 65534.0f + 1.0f)},
        {"RV_calcPixelFastHDRabsdist", 20000, -1},   {"RV_calcPixelFastHDRrgbabsdist", 20000, -1},
    };
    for (const Case& c : cases)
    {
        const Image flat = hdrtest::makeConstant(19, 13, c.grey, c.grey, c.grey);
        // s2 = 0.5 gives W = 1.
        const std::vector<uint16_t> w =
            runWeights(c.kernel, flat, hdrtest::makeKernelParams({0.0f, 0.5f, 0.5f, 0.5f, 0.0f, 1.0f}));
        // With a single value in the set, w[0] stands for the whole map in the check below. It has
        // to hold for the -1 cases too, where it is the only check on the values.
        ASSERT_EQ(std::set<uint16_t>(w.begin(), w.end()).size(), 1u) << c.kernel;
        if (c.expected >= 0)
        {
            // For the "Entropie" row the expected number is 0.5 x 65534 + 1 = 32768.
            EXPECT_EQ(w[0], c.expected) << c.kernel;
        }
    }

    // "Luminanz RGB" on grey: only the integer luminance's remainder counts.
    const Image grey = hdrtest::makeConstant(19, 13, 40000, 40000, 40000);
    // The weights are cut to integers, so the luminance of a grey falls slightly short of the grey
    // itself and the difference is not exactly 0. The limit of 200 allows for that remainder,
    // about 0.3 % of the full range.
    for (uint16_t v : runWeights("RV_calcPixelHDRlumrgb", grey, mergeParams(1.0f, 1.0f)))
        ASSERT_LT(v, 200);
}

TEST(HDRWeights, ConstantOperatorStoresTheExposureWeight)
{
    const Image img = exposure(1.0f);
    struct Case
    {
        float slot2;
        uint16_t expected;
    };
    // Slot 2 = 0.75 x global weight + 0.25: global weight 0 gives 16384, 1 gives 65535.
    const Case cases[] = {{0.25f, 16384}, {1.0f, 65535}, {0.0f, 1}, {2.0f, 65535}, {-1.0f, 1}};
    for (const Case& c : cases)
    {
        RV_Params params = mergeParams(0.0f, 1.0f);
        // Written straight into the record, past the mapping in mergeParams, so that values
        // outside 0.25 to 1 can be tried. 0.25 x 65534 + 1 = 16384.5 is cut to 16384, while 2 and
        // -1 must end at the limits 65535 and 1.
        params.p[2][0] = c.slot2;
        for (uint16_t v : runWeights("RV_calcPixelHDRaverage", img, params))
            ASSERT_EQ(v, c.expected) << c.slot2;
    }
}

TEST(HDRWeights, TableEntriesAndStoreRule)
{
    // W = 8 (s2 = 1) lifts black "Entropie" to 8 x (1 - dn): stored 65535, not wrapped.
    const Image black = hdrtest::makeConstant(5, 4, 0, 0, 0);
    for (uint16_t v :
         runWeights("RV_calcPixelFastHDRentropy", black, hdrtest::makeKernelParams({0, 0.5f, 1.0f, 0.0f, 0, 1.0f})))
        ASSERT_EQ(v, 65535);

    // The stored weight is the value limited to 0..1, times 65534, plus 1, so 0 never occurs: 0.5
    // gives 32767 + 1 = 32768. NaN must end at the lower limit; it compares false with everything,
    // so the order of the comparisons in the clamp matters.
    EXPECT_EQ(RV_storeHDRWeight(-3.0f), 1);
    EXPECT_EQ(RV_storeHDRWeight(0.5f), 32768);
    EXPECT_EQ(RV_storeHDRWeight(1.0f), 65535);
    EXPECT_EQ(RV_storeHDRWeight(std::nanf("")), 1);

    // Luminance index with the weights 0.299, 0.587, 0.114.
    RV_Params params = hdrtest::makeKernelParams();
    params.lumr = 0.299f;
    params.lumg = 0.587f;
    params.lumb = 0.114f;
    // The scaled weights are cut, not rounded: 0.299 x 16383 = 4898.5 gives 4898, 0.587 x 16383 =
    // 9616.8 gives 9616 and 0.114 x 16383 = 1867.7 gives 1867.
    const RV_LumIndexWeights w = RV_lumIndexWeights(&params, 16383.0f);
    EXPECT_EQ(w.r, 4898u);
    EXPECT_EQ(w.g, 9616u);
    EXPECT_EQ(w.b, 1867u);
    const uint16_t white[3] = {65535, 65535, 65535}, dark[3] = {0, 0, 0};
    // The cut weights sum to 16381, so white stays below the last index: 65535 x 16381 / 16384 =
    // 65523.
    EXPECT_EQ(RV_lumIndex(white, w), 65523u);
    EXPECT_EQ(RV_lumIndex(dark, w), 0u);
}

// The table operators' vector pass (on every target the processor runs)
// against one pixel at a time: the same weights, for the usual luminance weights and for
// weights whose sum passes 1, where "Entropie" keeps the index's low 16 bits
// and the others read the table's last entry. Rows of 83 pixels leave a
// remainder to the per-pixel loop.
TEST(HDRWeights, TableOperatorsVectorPathsGiveTheWeightsOfOnePixelAtATime)
{
    Image img = hdrtest::makeTexture(83, 21, 5);
    // A white patch inside the texture drives the index to its upper end. With the second set of
    // weights, whose sum is 2.7, it goes far past 65535, which is where the operators differ in
    // how they treat the index.
    for (int y = 4; y < 10; ++y)
        for (int x = 16; x < 48; ++x)
            for (int c = 0; c < 3; ++c)
                img.at(x, y, c) = 65535;
    const float lumWeights[2][3] = {{0.299f, 0.587f, 0.114f}, {1.0f, 0.9f, 0.8f}};
    for (const char* kernel : kTableKernels)
    {
        if (std::string(kernel) == "RV_calcPixelFastHDRrgrbgb")
            continue;  // its own pass, not a table lookup
        for (const auto& lum : lumWeights)
        {
            SCOPED_TRACE(kernel);
            SCOPED_TRACE(lum[1]);
            RV_Params params = mergeParams(0.6f, 0.7f);
            params.lumr = lum[0];
            params.lumg = lum[1];
            params.lumb = lum[2];
            std::vector<uint16_t> single;
            {
                // `off` lives only to the end of this block. The reference has to be computed
                // inside it and the vector targets run after it, or both sides of the comparison
                // would take the same path.
                const hdrtest::WideLanesMode off(0);
                single = runWeights(kernel, img, params);
            }
            // A constant map would make the comparison below pass without showing anything.
            EXPECT_GT(std::set<uint16_t>(single.begin(), single.end()).size(), 1u);
            hdrtest::forEachVectorTarget(
                [&](const char*) { EXPECT_TRUE(runWeights(kernel, img, params) == single); });
        }
    }
}

TEST(HDRWeights, DetailCountsOnlyWindowsNearAnEdge)
{
    // A zero-filled record with half-width 1 for the centre row: the window
    // is the pixel and its four direct neighbours.
    for (int bx : {9, 0})
    {
        Image img = hdrtest::makeConstant(17, 11, 0, 0, 0);
        // The white pixel is once at (9, 5), with room on all sides, and once in the corner (0,
        // 0), where the windows are cut off by the image border.
        const int by = bx == 0 ? 0 : 5;
        for (int c = 0; c < 3; ++c)
            img.at(bx, by, c) = 65535;
        for (const char* kernel : {"RV_calcPixelHDRdetail", "RV_calcPixelHDRrgbdetail"})
        {
            RV_Params params = hdrtest::makeKernelParams({0.0f, 0.5f, 1.0f, 0.5f, 0.0f, 1.0f});
            // The kernel is started here without hdrtest::runKernel, so the size and loop step are
            // entered by hand and the half-widths keep the values this test gives them.
            params.width = img.width;
            params.height = img.height;
            params.cpu_loopstep_mulitplier = 1.0f;
            params.lx[RV_LX_CENTER] = 1;
            Image map = weightMap(img);
            // 6 and 2 are the bytes per pixel of the source (three 16-bit channels) and of the map
            // (one).
            ASSERT_EQ(RV_UI_executeKernel(kernel, img.width, img.height, img.data(), map.data(), 6, 2,
                                          &params, -1, 0, 1),
                      RV_OK);
            for (int y = 0; y < img.height; ++y)
                for (int x = 0; x < img.width; ++x)
                {
                    // The reach of 2 is one step for the window and one for the difference to a
                    // neighbour. Around (9, 5), the pixel (11, 5) has (10, 5) in its window, which
                    // touches the white pixel; (12, 5) gets no further than (11, 5), whose
                    // neighbours are all black.
                    const bool near = std::abs(x - bx) + std::abs(y - by) <= 2;
                    EXPECT_EQ(map.at(x, y) > 1, near) << kernel << " at " << x << "," << y;
                }
        }
    }
}

TEST(HDRWeights, SpatialTableForTheSmallestKernel)
{
    const Image img = exposure(1.0f);
    // The weights are dropped; the run matters because it fills the shared table localexp, which
    // the checks below read. Another windowed run in between could replace the contents.
    runWeights("RV_calcPixelHDRlumrgb", img, mergeParams(1.0f, 1.0f));  // slot 0 = 0: ks = 1
    // The centre weighs 1, a step along a row or column exp(-1) = 0.368, and a diagonal exp(-2) =
    // 0.135, the product of its two steps.
    EXPECT_FLOAT_EQ(localexp[RV_LX_CENTER][RV_LX_CENTER], 1.0f);
    EXPECT_FLOAT_EQ(localexp[RV_LX_CENTER][RV_LX_CENTER + 1], std::exp(-1.0f));
    EXPECT_FLOAT_EQ(localexp[RV_LX_CENTER - 1][RV_LX_CENTER], std::exp(-1.0f));
    EXPECT_FLOAT_EQ(localexp[RV_LX_CENTER + 1][RV_LX_CENTER - 1], std::exp(-2.0f));
}

TEST(HDRWeights, WindowsBeyondTheTableReachAreClamped)
{
    // A record built by hand with loop step 1 whatever the kernel size: a
    // radius of 10 gives ks = 500, the reach of lx and localexp. Larger radii
    // and half-widths outside 0..500 must give the same map (and never read
    // outside the tables).
    const Image img = exposure(1.0f);
    // Builds a fresh record and map for one call, so results differ only through the radius and
    // the half-width, which is written to all rows of lx.
    auto run = [&](auto&& call, float radius, int16_t halfWidth) {
        RV_Params params = mergeParams(1.0f, 1.0f, radius);
        params.loopstep = 1;
        params.cpu_loopstep_mulitplier = 1.0e9f;
        params.unit_kernel_multiplier = 1.0f;
        for (int16_t& hw : params.lx)
            hw = halfWidth;
        Image map = weightMap(img);
        EXPECT_EQ(call(params, map), RV_OK);
        return map.pixels;
    };
    for (const char* kernel : kWindowedKernels)
    {
        auto call = [&](RV_Params& params, Image& map) {
            return RV_UI_executeKernel(kernel, img.width, img.height, img.data(), map.data(), 6, 2, &params, -1, 0, 1);
        };
        // The largest values that need no clamping. The runs below go beyond them, first with the
        // radius alone and then with both, up to 32767, the largest int16_t.
        const std::vector<uint16_t> reference = run(call, 10.0f, 500);
        EXPECT_EQ(run(call, 1000.0f, 500), reference) << kernel;
        EXPECT_EQ(run(call, 1.0e9f, 32767), reference) << kernel;
        // Negative half-widths count as 0: the window keeps its centre column.
        EXPECT_EQ(run(call, 10.0f, -40), run(call, 10.0f, 0)) << kernel;
    }
    for (const Variant& v : kSingleThreaded)
    {
        auto call = [&](RV_Params& params, Image& map) {
            return v.run(img.width, img.height, img.data(), map.data(), 6, 2, &params);
        };
        EXPECT_EQ(run(call, 1000.0f, 30000), run(call, 10.0f, 500)) << v.name;
    }
}

TEST(HDRWeights, FailedAllocationReturnsMinusOneAndWritesNothing)
{
    const Image img = exposure(1.0f);
    for (const std::string& kernel : allKernels())
    {
        // Of the 15 kernels these two must succeed even when no memory is to be had; the others
        // must report the failure.
        const bool needsBuffer = kernel != "RV_calcPixelHDRaverage" && kernel != "RV_calcPixelFastHDRrgrbgb";
        // Cleared before the failure is switched on, so that a buffer kept from an earlier run
        // can't serve the request and hide it.
        RV_ClearBuffer();
        // Stays in force to the end of the loop body. The vectors behind `map` are created under
        // it and still get their memory, so the failure concerns the engine's allocations.
        hdrtest::FailAllocations fail(0);
        Image map = weightMap(img, 4321);
        RV_Params params = mergeParams(1.0f, 1.0f);
        // "Entropie" included: a missing map must not pass for success.
        EXPECT_EQ(hdrtest::runKernel(kernel.c_str(), img, map, params), needsBuffer ? RV_ERR_NOMEM : RV_OK)
            << kernel;
        if (needsBuffer)
        {
            // Compared with a fresh map of the same fill: a kernel that stored some weights before
            // it noticed the failure would show here.
            EXPECT_EQ(map.pixels, weightMap(img, 4321).pixels) << kernel;
        }
    }
    for (const Variant& v : kSingleThreaded)
    {
        RV_ClearBuffer();
        hdrtest::FailAllocations fail(0);
        Image map = weightMap(img, 4321);
        RV_Params params = mergeParams(1.0f, 1.0f);
        EXPECT_EQ(v.run(img.width, img.height, img.data(), map.data(), 6, 2, &params),
                  v.needsMap ? RV_ERR_NOMEM : RV_OK)
            << v.name;
        if (v.needsMap)
        {
            EXPECT_EQ(map.pixels, weightMap(img, 4321).pixels) << v.name;
        }
    }
}

TEST(HDRWeights, EmptyImagesWriteNothing)
{
    uint16_t source[6] = {1000, 2000, 3000, 4000, 5000, 6000};
    uint16_t map[2] = {77, 77};
    RV_Params params = mergeParams(1.0f, 1.0f);
    for (const std::string& kernel : allKernels())
    {
        const RV_KernelEntry* entry = RV_FindKernel(kernel.c_str());
        ASSERT_TRUE(entry && entry->function) << kernel << " is not registered";
        // Called through the table entry, so the zero size reaches the operator itself. Width and
        // height are zero in turn, as either one alone must be enough to stop it.
        EXPECT_EQ(entry->function(0, 2, source, map, 6, 2, &params), RV_OK) << kernel;
        EXPECT_EQ(entry->function(2, 0, source, map, 6, 2, &params), RV_OK) << kernel;
    }
    for (const Variant& v : kSingleThreaded)
        EXPECT_EQ(v.run(0, 1, source, map, 6, 2, &params), RV_OK) << v.name;
    // Checked once after all the calls, which share the map; a single write by any of them would
    // replace a 77.
    EXPECT_EQ(map[0], 77);
    EXPECT_EQ(map[1], 77);
}

namespace
{
// The message sink is a lambda without captures, so it can't hold a local vector and collects its
// reports here.
std::vector<std::pair<int, float>> s_progress;
}

TEST(HDRWeights, SingleThreadedVariantsWeighAndReportProgress)
{
    const std::vector<Image> series{exposure(0.3f), exposure(1.0f), exposure(3.0f)};
    // 400 rows: a report every 100000 / 401 = 249 rows of each row loop.
    Image tall = hdrtest::makeTexture(5, 400, 3);
    for (const Variant& v : kSingleThreaded)
    {
        std::set<uint16_t> seen;
        for (const Image& img : series)
        {
            Image map = weightMap(img);
            RV_Params params = mergeParams(0.8f, 1.0f);
            // The variants are called directly and not by kernel name, so the record is prepared
            // under the name of a windowed kernel.
            hdrtest::prepareKernelParams("RV_calcPixelHDRlumrgb", img.width, img.height, params);
            ASSERT_EQ(v.run(img.width, img.height, img.data(), map.data(), 6, 2, &params), RV_OK) << v.name;
            for (uint16_t w : map.pixels)
                ASSERT_GE(w, 1) << v.name;
            seen.insert(map.pixels.begin(), map.pixels.end());
        }
        EXPECT_GT(seen.size(), 2u) << v.name;

        // Drops the reports of the previous variant. The sink is set only after the runs over the
        // series, so those runs add nothing to the count.
        s_progress.clear();
        C_SetMessageSink([](int category, float progress) { s_progress.emplace_back(category, progress); });
        // The three progress fields place the reports between 0.2 and 0.2 + 0.5 = 0.7 under
        // category 3, values that the expected list below repeats.
        RV_progress._category = 3;
        RV_progress._progressstart = 0.2f;
        RV_progress._progressdelta = 0.5f;
        Image map = weightMap(tall);
        RV_Params params = mergeParams(0.8f, 1.0f);
        hdrtest::prepareKernelParams("RV_calcPixelHDRlumrgb", tall.width, tall.height, params);
        EXPECT_EQ(v.run(tall.width, tall.height, tall.data(), map.data(), 6, 2, &params), RV_OK);
        C_SetMessageSink(nullptr);
        // Category and sink are shared by the whole program, so both are put back before the
        // checks, where an ASSERT could leave the test early.
        RV_progress._category = -1;

        std::vector<std::pair<int, float>> expected;
        // Rows 0 and 249 report, and the next step, 498, lies past the 400 rows. Row 249 gives 0.2
        // + 249 / 400 x 0.5 = 0.511. With a working map the second loop starts again at 0.2, so
        // the list holds four reports instead of two.
        for (int loop = 0; loop < (v.needsMap ? 2 : 1); ++loop)
            for (int row : {0, 249})
                expected.emplace_back(3, 0.2f + (float)row / 400.0f * 0.5f);
        // Must stop the test on a mismatch, because the loop below indexes s_progress by the
        // length of the expected list.
        ASSERT_EQ(s_progress.size(), expected.size()) << v.name;
        for (size_t i = 0; i < expected.size(); ++i)
        {
            EXPECT_EQ(s_progress[i].first, 3);
            EXPECT_NEAR(s_progress[i].second, expected[i].second, 1e-6) << v.name << " report " << i;
        }
    }
}
