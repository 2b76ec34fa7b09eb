// The run-lock check: in builds that keep it (debug builds and the sanitizer
// build), an engine entry point that writes shared state ends the program when
// its thread does not hold the run lock, and passes when it does.
#include "engine/RV_engine.h"
#include "engine/core/RV_buffer.h"
#include "engine/core/RV_runlock.h"
#include "engine/fusion/RV_fusion.h"

#include <gtest/gtest.h>

namespace
{
TEST(RunLockCheck, GuardedCallsWithoutTheLockAbort)
{
    // This program switches the check off for its direct calls; the death
    // tests' children switch it on again.
    RV_SetRunLockCheck(true);
    const bool checked = RV_RunLockChecked();
    RV_SetRunLockCheck(false);
    if (!checked)
    {
        GTEST_SKIP() << "this build leaves the run-lock check out";
    }
    // The child is a fresh run of this program, not a fork of a process
    // whose task pool already runs.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ASSERT_FALSE(RV_EngineRunHeld());
    EXPECT_DEATH((RV_SetRunLockCheck(true), RV_UpdateBuffer(64)), "without the run lock");
    EXPECT_DEATH((RV_SetRunLockCheck(true), RV_UI_SetAlignQualityValues(1)), "without the run lock");
    // The merge's tables: the ghost term table and a weight operator's table pass.
    EXPECT_DEATH((RV_SetRunLockCheck(true), RV_Pre_calcPixelMWtable(0.5f)), "without the run lock");
    RV_Params weightSlots{};
    EXPECT_DEATH((RV_SetRunLockCheck(true), RV_calcPixelFastHDRrgrbgb(0, 0, nullptr, nullptr, 6, 2, &weightSlots)),
                 "without the run lock");

    // Held (and nested) the same calls pass.
    {
        const RV_EngineRunLock lock;
        const RV_EngineRunLock nested;
        EXPECT_NE(RV_UpdateBuffer(64), nullptr);
        RV_UI_SetAlignQualityValues(1);
        RV_Pre_calcPixelMWtable(0.0f);
        RV_ClearBuffer();
    }
    EXPECT_FALSE(RV_EngineRunHeld());
}
}  // namespace
