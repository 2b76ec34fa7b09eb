#include <QCoreApplication>
#include <gtest/gtest.h>

#include "engine/core/RV_runlock.h"
#include "tests/support/harness.h"

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    hdrtest::installEngineEnvironment();
#ifdef HDR_TEST_CALLS_ENGINE_DIRECTLY
    // The engine's own tests call its entry points directly, outside any
    // calculation; every other program runs them the way the program does,
    // under the run lock, and keeps the check.
    RV_SetRunLockCheck(false);
#endif
    return RUN_ALL_TESTS();
}
