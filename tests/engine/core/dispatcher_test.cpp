// The dispatcher: exact name match, the progress statics, the result codes.
#include "engine/RV_engine.h"
#include "engine/core/RV_kerneltable.h"
#include "tests/support/harness.h"

#include <cstring>
#include <set>
#include <string>

namespace
{
// Calls the dispatcher on a 4 x 2 image with an all-zero parameter block and hands back its result
// code. Non-null buffers must hold at least that many pixels. The defaults let a test name only
// the arguments it is about.
int callDispatcher(const char* kernel, const uint16_t* src, uint16_t* dst, int category = 3,
                   float start = 0.25f, float range = 0.5f)
{
    RV_Params p;
    std::memset(&p, 0, sizeof p);
    return RV_UI_executeKernel(kernel, 4, 2, src, dst, 6, 6, &p, category, start, range);
}
}  // namespace

TEST(KernelTable, NamesAreDistinctAndNoneIsThePrefixOfAnother)
{
    // The table holds every record but those known to the registry only.
    size_t dispatched = 0;
    // Counts the records without the not-dispatched flag; each adds 1, and the sum must equal the
    // table size.
    for (size_t i = 0; i < RV_KernelRecordCount(); ++i)
        dispatched += !RV_KernelRecords()[i].has(RV_KERNEL_NOT_DISPATCHED);
    // With an empty registry both sizes would be 0 and the loops below would pass without checking
    // a name.
    ASSERT_GT(dispatched, 0u);
    ASSERT_EQ(RV_KernelTableSize(), dispatched);
    std::set<std::string> names;
    for (size_t i = 0; i < RV_KernelTableSize(); ++i)
    {
        const std::string a = RV_KernelTable()[i].name;
        // rfind with position 0 matches only at the start, so a result of 0 means "begins with".
        EXPECT_EQ(a.rfind("RV_calcPixel", 0), 0u) << a;
        EXPECT_TRUE(names.insert(a).second) << "twice: " << a;
        // Goes through ordered pairs, so each name is tried both as the prefix and as the longer
        // one.
        for (size_t j = 0; j < RV_KernelTableSize(); ++j)
        {
            const std::string b = RV_KernelTable()[j].name;
            if (i != j)
            {
                EXPECT_NE(b.rfind(a, 0), 0u) << a << " begins " << b;
            }
        }
        // Compares addresses: the lookup must return the table's own entry, not an equal copy or a
        // neighbour.
        EXPECT_EQ(RV_FindKernel(a.c_str()), &RV_KernelTable()[i]);
    }
}

TEST(Dispatcher, UnknownAndUnbuiltKernelsFailLoudlyAndTouchNothing)
{
    hdrtest::Image src = hdrtest::makeGradient(4, 2);
    // Among these are a name cut short, one in lower case and one with a trailing space, which a
    // lookup by prefix, without case or with trimming would accept.
    for (const char* kernel : {"", "RV_calcPixelTM", "rv_calcpixeltmfattal", "RV_calcPixelTMfattal ",
                               "RV_calcPixel3dstereo", "RV_calcPixelDetailMTB"})
    {
        SCOPED_TRACE(kernel);
        hdrtest::Image dst = hdrtest::makeConstant(4, 2, 7, 8, 9);
        // The fill of 7, 8, 9 differs per channel, and the whole image is compared afterwards, so
        // a single written sample shows.
        const hdrtest::Image before = dst;
        testing::internal::CaptureStderr();
        EXPECT_EQ(callDispatcher(kernel, src.data(), dst.data()), RV_ERR_NO_KERNEL);
        const std::string printed = testing::internal::GetCapturedStderr();
        // Searching with the quotes included makes the trailing space, and even an empty name,
        // visible in the message.
        EXPECT_NE(printed.find(std::string("\"") + kernel + "\""), std::string::npos) << printed;
        EXPECT_EQ(dst.pixels, before.pixels);
    }
    hdrtest::Image dst = hdrtest::makeConstant(4, 2, 7, 8, 9);
    testing::internal::CaptureStderr();
    // A null name counts as an unknown kernel. The message is captured only to keep the console
    // quiet.
    EXPECT_EQ(callDispatcher(nullptr, src.data(), dst.data()), RV_ERR_NO_KERNEL);
    testing::internal::GetCapturedStderr();

    // A registered kernel whose operator is not built yet says so as well.
    for (size_t i = 0; i < RV_KernelTableSize(); ++i)
    {
        const RV_KernelEntry& e = RV_KernelTable()[i];
        // A null function marks an entry that is registered but not built. The first one found is
        // enough; if there is none, this part checks nothing.
        if (e.function)
            continue;
        testing::internal::CaptureStderr();
        EXPECT_EQ(callDispatcher(e.name, src.data(), dst.data()), RV_ERR_NO_KERNEL) << e.name;
        const std::string printed = testing::internal::GetCapturedStderr();
        EXPECT_NE(printed.find(e.name), std::string::npos) << printed;
        break;
    }
}

TEST(Dispatcher, ProgressStaticsAreSetBeforeAnyTest)
{
    hdrtest::Image img = hdrtest::makeConstant(4, 2, 1, 2, 3);
    // Starts from values that differ from the first call's, so a skipped assignment cannot go
    // unnoticed.
    RV_progress = {-1, 0.0f, 1.0f};
    // The call is refused for its null source, yet the three values must have arrived: they are
    // stored before the buffers are checked.
    EXPECT_EQ(callDispatcher("RV_calcPixelTMfattal", nullptr, img.data(), 5, 0.1f, 0.3f),
              RV_ERR_NOBUFFER);
    EXPECT_EQ(RV_progress._category, 5);
    EXPECT_EQ(RV_progress._progressstart, 0.1f);
    EXPECT_EQ(RV_progress._progressdelta, 0.3f);

    EXPECT_EQ(callDispatcher("RV_calcPixelTMfattal", img.data(), nullptr, 6, 0.2f, 0.4f),
              RV_ERR_NOBUFFER);
    EXPECT_EQ(RV_progress._category, 6);
    // A null source wins over an unknown name.
    EXPECT_EQ(callDispatcher("RV_calcPixelTM", nullptr, img.data(), 7, 0.0f, 1.0f),
              RV_ERR_NOBUFFER);
    EXPECT_EQ(RV_progress._category, 7);

    testing::internal::CaptureStderr();
    EXPECT_EQ(callDispatcher("no such kernel", img.data(), img.data(), -1, 0.5f, 0.25f),
              RV_ERR_NO_KERNEL);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(RV_progress._category, -1);
    EXPECT_EQ(RV_progress._progressstart, 0.5f);
    EXPECT_EQ(RV_progress._progressdelta, 0.25f);
    // RV_progress is global, and the last call left 0.5 and 0.25 in it; later tests get the full 0
    // to 1 range back.
    RV_progress = {-1, 0.0f, 1.0f};
}

TEST(Dispatcher, RunsExactlyTheNamedOperatorAndPassesItsResult)
{
    const hdrtest::Image src = hdrtest::makeGradient(16, 4);
    RV_Params p = hdrtest::makeKernelParams({0.5f, 0.9f});  // re-expose brighter
    hdrtest::Image dst = hdrtest::makeConstant(16, 4, 7, 8, 9);
    ASSERT_EQ(hdrtest::runKernel("RV_calcPixelReExposePicture", src, dst, p), 0);
    // Samples a pixel in the middle of the gradient, away from black and white, where brightening
    // has room to show.
    EXPECT_GT(dst.at(8, 1, 0), src.at(8, 1, 0));

    // One letter missing, one added, a changed case and a trailing space: each must miss the
    // operator that has just run.
    for (const char* near : {"RV_calcPixelReExposePictur", "RV_calcPixelReExposePicture2",
                             "rv_calcPixelReExposePicture", "RV_calcPixelReExposePicture "})
    {
        hdrtest::Image untouched = hdrtest::makeConstant(16, 4, 7, 8, 9);
        testing::internal::CaptureStderr();
        EXPECT_EQ(hdrtest::runKernel(near, src, untouched, p), RV_ERR_NO_KERNEL) << near;
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(untouched.at(8, 1, 0), 7) << near;
    }

    // The operator's own failure comes back unchanged.
    hdrtest::Image again = hdrtest::makeConstant(16, 4, 7, 8, 9);
    {
        // 0 lets no allocation succeed, so the operator fails at its first one and the destination
        // must keep its 7s.
        hdrtest::FailAllocations fail(0);
        EXPECT_EQ(hdrtest::runKernel("RV_calcPixelReExposePicture", src, again, p), RV_ERR_NOMEM);
    }
    EXPECT_EQ(again.at(8, 1, 0), 7);
}

TEST(KernelRunner, PreparesTheBlockLikeTheKernelManager)
{
    // The sample rate is global to the engine; it is saved here and put back at the end of the
    // test.
    const float oldRate = RV_UI_GetKernelSampleRate();
    RV_UI_SetKernelSampleRate(0.65f);
    RV_Params p = hdrtest::makeKernelParams({0.5f});
    p.kernel_exponent = 4.0f;
    hdrtest::prepareKernelParams("RV_calcPixelTMfattal", 40, 30, p, 0.5f);
    // 0.9 x 0.65 x 17.5 = 10.2375, well above the lower limit of 1 tested further down.
    EXPECT_FLOAT_EQ(p.cpu_loopstep_mulitplier, 0.9f * 0.65f * 17.5f);
    EXPECT_EQ(p.gpu_loopstep_mulitplier, p.cpu_loopstep_mulitplier);
    EXPECT_EQ(p.unit_kernel_multiplier, 0.5f);
    EXPECT_EQ(p.width, 40);
    EXPECT_EQ(p.height, 30);
    // Kernel size 500 x 0.5 = 250, times the multiplier 0.5: 125 rows, odd.
    EXPECT_EQ(p.lx[500], 125);
    // Index 500 is the centre of the table, so these are entries 625 and 375, one at each end of
    // the 125 steps.
    EXPECT_EQ(p.lx[500 + 125], 1);
    EXPECT_EQ(p.lx[500 - 125], 1);

    // A tiny sample rate still leaves a loop-step divisor of at least 1, and a
    // point operator gets a one-row kernel.
    RV_UI_SetKernelSampleRate(0.01f);
    RV_Params q = hdrtest::makeKernelParams();
    hdrtest::prepareKernelParams("RV_calcPixelNegative", 40, 30, q);
    // With the factors used above, 0.9 x 0.01 x 17.5 would give only 0.1575; the result is held at
    // 1.
    EXPECT_EQ(q.cpu_loopstep_mulitplier, 1.0f);
    EXPECT_EQ(q.lx[500], 1);
    RV_UI_SetKernelSampleRate(oldRate);
}
