// The vector paths on every target this processor runs, against the
// one-pixel paths (the WideLanesMode setting off), bit for bit: every built
// kernel of the dispatch table at its defaults on the expected pictures'
// fixture (tests/support/kernelfixture.h, as tests/engine/expected runs it).
// A kernel that dispatches no vector path at its defaults is run once with
// the setting on, which also covers its other paths that follow the setting;
// one that does is run on each target. A difference names the kernel, the
// target and the first value that differs.
#include "engine/RV_engine.h"
#include "engine/core/RV_vector.h"
#include "tests/support/harness.h"
#include "tests/support/kernelfixture.h"

#include <gtest/gtest.h>

#include <string>

using hdrtest::Image;

namespace vectorkernels
{
constexpr int kThreads = 8;  // as the stored pictures are made

// Where two results first differ, as "x, y, channel c: a against b".
std::string firstDifference(const Image& wide, const Image& single)
{
    if (wide.width != single.width || wide.height != single.height || wide.channels != single.channels)
        return "another size";
    for (size_t i = 0; i < wide.pixels.size(); ++i)
        if (wide.pixels[i] != single.pixels[i])
        {
            const size_t pixel = i / (size_t)wide.channels;
            return "x " + std::to_string(pixel % (size_t)wide.width) + ", y " +
                   std::to_string(pixel / (size_t)wide.width) + ", channel " +
                   std::to_string(i % (size_t)wide.channels) + ": " + std::to_string(wide.pixels[i]) +
                   " against " + std::to_string(single.pixels[i]);
        }
    return "nothing";
}

class VectorKernel : public ::testing::TestWithParam<std::string>
{
public:
    static void SetUpTestSuite() { hdrtest::installKernelTextures(); }
};

TEST_P(VectorKernel, EveryTargetGivesTheBitsOfOnePixelAtATime)
{
    const std::string& kernel = GetParam();
    int result = -100;
    Image single;
    {
        const hdrtest::WideLanesMode off(0);
        single = hdrtest::kernelResultAtDefaults(kernel, kThreads, &result);
    }
    ASSERT_EQ(result, RV_OK);
    for (const int64_t target : RV_VectorTargets())
    {
        RV_SetVectorTargetForTest(target);
        const Image wide = hdrtest::kernelResultAtDefaults(kernel, kThreads, &result);
        const bool dispatched = RV_VectorPathDispatched();
        EXPECT_EQ(result, RV_OK) << kernel << " on " << RV_VectorTargetNameOf(target);
        EXPECT_TRUE(wide.pixels == single.pixels)
            << kernel << " on " << RV_VectorTargetNameOf(target)
            << " differs from one pixel at a time first at " << firstDifference(wide, single);
        // Without a vector path every target runs the same code.
        if (!dispatched)
            break;
    }
    RV_SetVectorTargetForTest(0);
}

INSTANTIATE_TEST_SUITE_P(Kernels, VectorKernel, ::testing::ValuesIn(hdrtest::builtKernels()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

// The targets the dispatch can be restricted to: the processor's best first,
// each of them chosen when asked for (else the runs above would compare one
// target only).
TEST(VectorTargets, EachCanBeChosen)
{
    const std::vector<int64_t>& targets = RV_VectorTargets();
    ASSERT_FALSE(targets.empty());
    EXPECT_STREQ(RV_VectorTargetName(), RV_VectorTargetNameOf(targets.front()));
    for (const int64_t target : targets)
    {
        RV_SetVectorTargetForTest(target);
        EXPECT_FALSE(RV_VectorPathDispatched());
        EXPECT_STREQ(RV_VectorTargetName(), RV_VectorTargetNameOf(target));
        EXPECT_TRUE(RV_VectorPathDispatched());
    }
    RV_SetVectorTargetForTest(0);
    EXPECT_STREQ(RV_VectorTargetName(), RV_VectorTargetNameOf(targets.front()));
}
}  // namespace vectorkernels
