// Properties every tonal operator shares: thread-count determinism, in-place
// runs, neutral settings, failures that leave the destination untouched.
#include "tests/engine/tonemap/tonal_support.h"

#include <functional>
#include <string>

using hdrtest::Image;
using namespace tonaltest;

namespace
{
// One row of the table that the tests below loop over. tonalBlock turns the sliders, mask slot and
// extra step into a parameter block, while apply and several tests look at readsDestination to
// decide which images to hand to the kernel.
struct TonalOperator
{
    const char* kernel;
    std::vector<float> sliders;  // element 0 of slots 0, 1, ...
    int maskSlot;                // -1: none
    // Sets elements that sliders cannot reach, since those fill element 0 of a slot and nothing
    // else. A nullptr in the table gives an empty function, which tonalBlock tests for before
    // calling.
    std::function<void(RV_Params&)> extra;
    // When true, the same image has to go in as source and destination; a picture given as a
    // separate source would be ignored.
    bool readsDestination;       // soft layers: the image is the destination
};

// Catalogue defaults (or values that make the operator act visibly).
std::vector<TonalOperator> tonalOperators()
{
    // Captures by value, because the inner lambda is stored in the table and runs long after slot,
    // x and y have gone out of scope.
    auto position = [](int slot, float x, float y) {
        return [=](RV_Params& p) {
            p.p[slot][0] = x;
            p.p[slot][1] = y;
        };
    };
    return {
        {"RV_calcPixelGreyscale", {0.5f, 0.7f, 0.5f, 0.3f, 0.5f, 0.6f}, -1, nullptr, false},
        {"RV_calcPixelBlackWhite", {0.02f, 0.5f}, 2, nullptr, false},
        {"RV_calcPixelBleachBypass", {0.25f, 0.5f}, 2, nullptr, false},
        {"RV_calcPixelHalftone", {0.1f, 0.5f, 0.5f}, -1, nullptr, false},
        {"RV_calcPixelBasicTools", {0.6f, 0.7f, 0.4f}, 3, nullptr, false},
        {"RV_calcPixelTiltGamma",
         {0.25f, 0.5f},
         -1,
         [](RV_Params& p) {
             // Fills elements 0 to 3 of slot 2, the first slot after the two sliders.
             const float line[4] = {0.1f, 1.0f, 0.9f, 1.0f};
             std::memcpy(p.p[2], line, sizeof line);
         },
         false},
        {"RV_calcPixelAddGrain", {0.5f, 0.1f}, 2, nullptr, false},
        {"RV_calcPixelLightShadow", {0.9f, 0.1f, 0.6f, 0.4f}, -1, nullptr, false},
        {"RV_calcPixelLightTuner", {0.1f, 0.5f}, -1, position(2, 0.4f, 0.4f), false},
        {"RV_calcPixelCenterLight", {0.6f, 0.4f, 0.5f}, -1, position(3, 0.4f, 0.6f), false},
        {"RV_calcPixelVignette",
         {0.45f, 0.1f, 0.5f},
         -1,
         [](RV_Params& p) {
             p.p[3][0] = 0.5f;
             p.p[3][1] = 0.5f;
             p.p[4][2] = 1.0f;
             p.p[4][3] = 0.9f;
             p.p[4][4] = 0.8f;
         },
         false},
        {"RV_calcPixelLocalContrast", {0.03f, 0.5f}, 2, nullptr, false},
        {"RV_calcPixelLocalContour", {0.03f, 0.75f}, 2, nullptr, false},
        {"RV_calcPixelVeilingGlare", {0.03f, 0.6f}, 2, nullptr, false},
        {"RV_calcPixelSoftContrast", {0.75f, 0.375f}, 2, nullptr, true},
        {"RV_calcPixelSoftDetail", {0.4f, 0.75f}, 2, nullptr, true},
        {"RV_calcPixelSoftContour", {0.498f, 0.25f}, 2, nullptr, true},
        {"RV_calcPixelSoftBorderlight", {0.75f, 0.05f, 0.25f, 0.25f, 0.25f, 0.25f}, 6, nullptr, true},
    };
}

// Builds a new block on each call: zeroed defaults first, then sliders, mask curve and extra, so a
// later step wins if two touch the same element. Tests that call run directly take a fresh block
// for each run, because run completes the block it is given.
RV_Params tonalBlock(const TonalOperator& op)
{
    RV_Params p = block({});
    for (size_t k = 0; k < op.sliders.size(); ++k)
        p.p[k][0] = op.sliders[k];
    // The flat curve overwrites elements 0 to 11 of its slot, so the mask slot must not also be a
    // slider slot. In the table it is the first slot after the sliders, for example slot 2 after
    // two of them. A curve at 0 would hide the effect of operators such as AddGrain, as the
    // neutral settings test shows.
    if (op.maskSlot >= 0)
        setFlatCurve(p, op.maskSlot, 1.0f);
    if (op.extra)
        op.extra(p);
    return p;
}

// Runs the operator into a fresh copy (in place for the soft layers).
Image apply(const TonalOperator& op, const Image& img, RV_Params p)
{
    // p is a copy, so what run writes into it does not reach the caller's block, which can then
    // serve many runs. The check is an EXPECT because a fatal ASSERT cannot be used in a function
    // that returns a value.
    Image out = img;
    const int result = op.readsDestination ? run(op.kernel, out, out, p) : run(op.kernel, img, out, p);
    EXPECT_EQ(result, RV_OK) << op.kernel;
    return out;
}
}  // namespace

TEST(TonalOperators, SameBytesForEveryThreadCount)
{
    const Image img = hdrtest::makeTexture(97, 71, 5);
    for (unsigned int panorama : {0u, 1u})
    {
        PanoramaMode mode(panorama);
        for (const TonalOperator& op : tonalOperators())
        {
            SCOPED_TRACE(std::string(op.kernel) + (panorama ? " panorama" : ""));
            const RV_Params p = tonalBlock(op);
            // The callback repeats the whole run for each thread count, starting from an unchanged
            // img and p, so differing bytes can only come from the run itself.
            hdrtest::expectSameForThreadCounts([&] { return hdrtest::asBytes(apply(op, img, p).pixels); });
        }
    }
}

TEST(TonalOperators, EveryVectorTargetGivesTheBitsOfOnePixelAtATime)
{
    // Rows of 6 * 16 + 1 pixels, a white patch for the tops of the tables;
    // the colour map and panorama mode choose between the paths.
    Image img = hdrtest::makeTexture(97, 71, 13);
    // The patch covers columns 20 to 44 and rows 30 to 40. Counted in sixteens from column 0, it
    // starts inside columns 16 to 31 and ends inside 32 to 47, so both groups mix white and
    // textured pixels.
    for (int y = 30; y < 41; ++y)
        for (int x = 20; x < 45; ++x)
            for (int c = 0; c < 3; ++c)
                img.at(x, y, c) = 65535;
    struct Modes
    {
        int adaptive;
        unsigned int panorama;
    };
    // The plain run comes first, then each mode on its own; the two are not combined.
    for (Modes m : {Modes{0, 0}, Modes{1, 0}, Modes{0, 1}})
    {
        AdaptiveMode adaptive(m.adaptive);
        PanoramaMode panorama(m.panorama);
        for (const TonalOperator& op : tonalOperators())
        {
            SCOPED_TRACE(testing::Message() << op.kernel << " adaptive " << m.adaptive << " panorama " << m.panorama);
            const RV_Params p = tonalBlock(op);
            Image single;
            {
                // The inner block ends this mode before the vector targets run; otherwise they
                // would be compared under the same setting as the reference.
                const hdrtest::WideLanesMode off(0);
                single = apply(op, img, p);
            }
            hdrtest::forEachVectorTarget([&](const char*) { EXPECT_TRUE(apply(op, img, p).pixels == single.pixels); });
        }
    }
}

TEST(TonalOperators, InPlaceEqualsSeparateBuffers)
{
    const Image img = hdrtest::makeTexture(61, 45, 9);
    for (const TonalOperator& op : tonalOperators())
    {
        // A halftone cell drawn in place sees the dots drawn before it.
        if (std::string(op.kernel) == "RV_calcPixelHalftone")
            continue;
        SCOPED_TRACE(op.kernel);
        RV_Params p = tonalBlock(op);
        Image inPlace = img;
        ASSERT_EQ(run(op.kernel, inPlace, inPlace, p), RV_OK);
        // The 1, 2, 3 filling differs from what the in-place run started with, so a pixel the
        // kernel fails to write would show up in the comparison.
        Image separate = op.readsDestination ? img : hdrtest::makeConstant(61, 45, 1, 2, 3);
        // The soft layers read the destination and ignore the source.
        const Image other = op.readsDestination ? hdrtest::makeConstant(61, 45, 7, 7, 7) : img;
        ASSERT_EQ(run(op.kernel, other, separate, p), RV_OK);
        EXPECT_TRUE(inPlace.pixels == separate.pixels);
    }
}

TEST(TonalOperators, FailedAllocationReturnsMinusOneAndLeavesDestinationUntouched)
{
    const Image img = hdrtest::makeTexture(40, 30, 3);
    for (int adaptive : {0, 0x1221})
    {
        AdaptiveMode mode(adaptive);
        for (const TonalOperator& op : tonalOperators())
        {
            SCOPED_TRACE(std::string(op.kernel) + (adaptive ? " adaptive" : ""));
            bool failedOnce = false;
            // Moves the point of failure along: 0 fails the first allocation, 1 the second, and so
            // on up to seven that succeed.
            for (int successes = 0; successes < 8; ++successes)
            {
                RV_ClearBuffer();
                Image out = hdrtest::makeConstant(40, 30, 11, 22, 33);
                if (op.readsDestination)
                    out = img;
                // Taken after the destination is filled and before failures are switched on, so it
                // holds exactly what a failed run has to leave behind.
                const Image before = out;
                RV_Params p = tonalBlock(op);
                int result;
                {
                    // The scope covers the run alone; the checks and the image copies of the next
                    // round need working allocations again.
                    hdrtest::FailAllocations fail(successes);
                    result = op.readsDestination ? run(op.kernel, out, out, p) : run(op.kernel, img, out, p);
                }
                // Goes on instead of leaving the loop, because success at one count does not rule
                // out failure at a higher one: with 0 an optional step may be skipped, and with 1
                // a required buffer may be the one that fails.
                if (result == RV_OK)
                    continue;  // enough memory, or only an optional step lost its memory
                failedOnce = true;
                EXPECT_EQ(result, RV_ERR_NOMEM) << "after " << successes << " allocations";
                EXPECT_TRUE(out.pixels == before.pixels) << "after " << successes << " allocations";
            }
            const std::string k = op.kernel;
            // Lists the kernels expected never to run out of memory, LightShadow among them only
            // without the adaptive mode. An operator added to the table counts as allocating
            // unless it is named here.
            const bool allocates = k != "RV_calcPixelGreyscale" && k != "RV_calcPixelBleachBypass" &&
                                   k != "RV_calcPixelHalftone" && k != "RV_calcPixelBasicTools" &&
                                   k != "RV_calcPixelTiltGamma" && k != "RV_calcPixelCenterLight" &&
                                   k != "RV_calcPixelVignette" && (k != "RV_calcPixelLightShadow" || adaptive);
            // Works in both directions: a listed kernel that begins to allocate fails the test,
            // and so does an unlisted one that stops reporting the error.
            EXPECT_EQ(failedOnce, allocates);
        }
    }
}

// Settings under which an operator leaves the image as it is, up to the float
// round trip of a channel (v * (1/65535) * 65535 truncated); the catalogue's
// neutral gamma positions keep it within two units (the gamma table is
// indexed by the channel's quantised value, a second round trip).
TEST(TonalOperators, NeutralSettingsKeepTheImage)
{
    struct Case
    {
        const char* kernel;
        std::vector<float> sliders;
        int maskSlot;
        // Height of the flat mask curve, unused when maskSlot is -1. It is stored per case because
        // a mask of 0 is itself one of the neutral settings.
        float mask;
        bool roundTripOnly;  // else within two units
    };
    // There are two ways to be neutral. With the mask at 0 the sliders may be strong, as in
    // LocalContrast at 0.9; with the mask at 1 the sliders themselves must be neutral, as in the
    // soft layers with slot 1 at 0.5. BasicTools appears once for each way, and only the second
    // needs the wider tolerance.
    const Case cases[] = {
        {"RV_calcPixelCenterLight", {0.5f, 0.5f, 0.3f}, -1, 0.0f, true},
        {"RV_calcPixelBlackWhite", {0.02f, 0.5f}, 2, 0.0f, true},
        {"RV_calcPixelBasicTools", {0.9f, 0.1f, 0.2f}, 3, 0.0f, true},
        {"RV_calcPixelHalftone", {0.2f, 0.0f, 0.5f}, -1, 0.0f, true},
        {"RV_calcPixelAddGrain", {0.8f, 0.1f}, 2, 0.0f, true},
        {"RV_calcPixelLocalContour", {0.02f, 0.5f}, 2, 1.0f, true},
        {"RV_calcPixelVeilingGlare", {0.02f, 0.0f}, 2, 1.0f, true},
        {"RV_calcPixelLocalContrast", {0.02f, 0.9f}, 2, 0.0f, true},
        {"RV_calcPixelSoftContrast", {0.75f, 0.5f}, 2, 1.0f, true},
        {"RV_calcPixelSoftDetail", {0.4f, 0.5f}, 2, 1.0f, true},
        {"RV_calcPixelSoftContour", {0.498f, 0.5f}, 2, 1.0f, true},
        {"RV_calcPixelSoftBorderlight", {0.75f, 0.5f, 0.1f, 0.9f, 0.3f, 0.7f}, 6, 1.0f, true},
        {"RV_calcPixelBasicTools", {0.5f, 0.5f, 0.5f}, 3, 1.0f, false},
        {"RV_calcPixelTiltGamma", {0.5f, 0.5f}, -1, 0.0f, false},
    };
    // Each channel runs through all 65536 values, shifted by 21845 per channel, so pixel 0 is 0,
    // 21845, 43690 and the pixels are coloured, not grey.
    const Image img = allValues();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kernel);
        RV_Params p = block({});
        for (size_t k = 0; k < c.sliders.size(); ++k)
            p.p[k][0] = c.sliders[k];
        if (c.maskSlot >= 0)
            setFlatCurve(p, c.maskSlot, c.mask);
        Image out = img;
        // Running in place suits both kinds of operator, so the cases need no readsDestination
        // flag.
        ASSERT_EQ(run(c.kernel, out, out, p), RV_OK);
        if (c.roundTripOnly)
        {
            EXPECT_TRUE(hdrtest::sameUpToFloatRoundTrip(img.data(), out.data(), img.pixels.size()));
        }
        else
        {
            EXPECT_LE(maxDifference(img, out), 2);
        }
    }
}

TEST(TonalOperators, MissingBuffersAreReportedAndEmptyImagesAreNothingToDo)
{
    Image img = hdrtest::makeConstant(4, 4, 1, 2, 3);
    for (const TonalOperator& op : tonalOperators())
    {
        SCOPED_TRACE(op.kernel);
        RV_Params p = tonalBlock(op);
        const RV_KernelEntry* entry = RV_FindKernel(op.kernel);
        ASSERT_NE(entry, nullptr);
        ASSERT_NE(entry->function, nullptr);
        // Calls the registered function directly, without the dispatcher. The images are valid
        // here and only the parameter block is null, which must still give the missing buffer
        // error.
        EXPECT_EQ(entry->function(4, 4, img.data(), img.data(), 6, 6, nullptr), RV_ERR_NOBUFFER);
        // A width of zero and a negative height both count as an empty image and return success,
        // not an error.
        EXPECT_EQ(entry->function(0, 4, img.data(), img.data(), 6, 6, &p), RV_OK);
        EXPECT_EQ(entry->function(4, -1, img.data(), img.data(), 6, 6, &p), RV_OK);
    }
}

namespace
{
// Global because the sink is a plain function, which cannot capture a local vector. The push is
// unsynchronised, which fits the single thread set in the test below.
std::vector<float> g_reports;
void recordReport(int, float progress)
{
    g_reports.push_back(progress);
}
}  // namespace

TEST(TonalOperators, ProgressIsReportedEveryPeriodOfChunks)
{
    // One thread, 576 rows: nine chunks of 64 rows. A period of P reports
    // after the chunks 0, P, 2P, ...
    hdrtest::ThreadCount threads(1);
    C_SetMessageSink(recordReport);
    const Image img = hdrtest::makeTexture(16, 576, 3);
    struct Case
    {
        const char* kernel;
        // Of the chunks 0 to 8, a period of 1 reports all nine, 3 reports after 0, 3 and 6, 4
        // after 0, 4 and 8, and 5 to 8 give two reports. Several periods therefore share one
        // count.
        size_t reports;
    };
    const Case cases[] = {
        {"RV_calcPixelGreyscale", 3},     {"RV_calcPixelBlackWhite", 3},  {"RV_calcPixelBasicTools", 2},
        {"RV_calcPixelAddGrain", 2},      {"RV_calcPixelLightShadow", 2}, {"RV_calcPixelLightTuner", 9},
        {"RV_calcPixelCenterLight", 3},   {"RV_calcPixelVignette", 3},    {"RV_calcPixelLocalContrast", 9},
        {"RV_calcPixelVeilingGlare", 9},  {"RV_calcPixelSoftDetail", 2},  {"RV_calcPixelHalftone", 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kernel);
        TonalOperator op;
        // The settings come from the shared table, so every kernel named in cases must have a row
        // there.
        for (const TonalOperator& o : tonalOperators())
            if (std::string(o.kernel) == c.kernel)
                op = o;
        RV_Params p = tonalBlock(op);
        g_reports.clear();
        Image out = img;
        // Uses runKernel itself because the run helper passes on only the unit multiplier, not the
        // progress options.
        hdrtest::KernelRunOptions options;
        options.progressCategory = 4;
        options.progressStart = 0.5f;
        options.progressRange = 0.25f;
        ASSERT_EQ(hdrtest::runKernel(c.kernel, img, out, p, options), RV_OK);
        // Must be fatal: front and back below are undefined on an empty vector.
        ASSERT_EQ(g_reports.size(), c.reports);
        EXPECT_GE(g_reports.front(), 0.5f);
        // The upper bound is the start plus the range, 0.5 + 0.25.
        EXPECT_LE(g_reports.back(), 0.75f);
    }
    // Removes the sink so that later tests do not add to g_reports.
    C_SetMessageSink(nullptr);
}

TEST(TonalOperators, RegistryKernelSizes)
{
    RV_Params p = block({0.3f});
    // With the window of 500 times slot 0, the size is 500 * 0.3 * 0.5 = 75; without the halved
    // preview scale it would be 150.
    p.previewscalingfactor = 0.5f;
    for (const char* k : {"RV_calcPixelBlackWhite", "RV_calcPixelLocalContrast", "RV_calcPixelLocalContour",
                          "RV_calcPixelVeilingGlare"})
        EXPECT_EQ(RV_UI_getKernelSize(k, &p), 75) << k;
    EXPECT_EQ(RV_UI_getKernelSize("RV_calcPixelLightTuner", &p), 7);
    // Slot 0 is 0.3 for these as well, so the zero shows that their size does not follow that
    // slider.
    for (const char* k : {"RV_calcPixelGreyscale", "RV_calcPixelBleachBypass", "RV_calcPixelHalftone",
                          "RV_calcPixelBasicTools", "RV_calcPixelTiltGamma", "RV_calcPixelAddGrain",
                          "RV_calcPixelLightShadow", "RV_calcPixelCenterLight", "RV_calcPixelVignette"})
        EXPECT_EQ(RV_UI_getKernelSize(k, &p), 0) << k;
}
