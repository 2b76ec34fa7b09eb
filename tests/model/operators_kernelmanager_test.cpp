// The post-processing operators run by name through the kernel manager give
// what the test runner gives with the manager's block preparation.
#include "model/openclmanager.h"

#include "tests/support/operators.h"

#include <gtest/gtest.h>

// Each operator runs twice on the same 33 x 21 texture: in place through the manager, and through
// the runner into a separate picture. Equal pixels mean the manager completed the block the same
// way.
TEST(OperatorsThroughKernelManager, SameAsThePreparedRun)
{
    ASSERT_EQ(RV_UI_GetCalculationQuality(), 0.5f);
    const hdrtest::Image src = hdrtest::makeTexture(33, 21, 8);
    const std::pair<const char*, RV_Params> runs[] = {
        {"RV_calcPixelSharpen", hdrtest::sharpenBlock(0.7f)},
        {"RV_calcPixelDeNoiseAverage", hdrtest::deNoiseAverageBlock(0.4f)},
        {"RV_calcPixelDeNoiseMinMax", hdrtest::deNoiseMinMaxBlock(0.5f)},
        {"RV_calcPixelSubSharpen", hdrtest::subSharpenBlock(0.6f, 0.4f)},
        {"RV_calcPixelSubDeNoiseAverage", hdrtest::subDeNoiseAverageBlock(0.6f, 0.4f)},
    };
    for (const auto& r : runs)
    {
        hdrtest::Image viaManager = src;
        // A copy, because the manager writes its multipliers into the block; the runner below must
        // start from the values as given.
        RV_Params managed = r.second;
        ASSERT_EQ(OpenCLManager::getInstance()->executeKernel(r.first, 33, 21, viaManager.data(), viaManager.data(), 6,
                                                              6, &managed, -1, 0.0f, 1.0f, true, true),
                  RV_OK)
            << r.first;
        EXPECT_EQ(managed.cpu_loopstep_mulitplier, 11.375f);
        EXPECT_EQ(managed.unit_kernel_multiplier, 0.5f);
        hdrtest::Image prepared = hdrtest::makeImage(33, 21);
        ASSERT_EQ(hdrtest::runOperator(r.first, src, prepared, r.second), RV_OK);
        EXPECT_EQ(viaManager.pixels, prepared.pixels) << r.first;
        // Two runs that both left the picture alone would be equal too, so a real change is
        // required.
        EXPECT_NE(viaManager.pixels, src.pixels) << r.first;
    }
}
