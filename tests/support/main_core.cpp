#include <QCoreApplication>
#include <gtest/gtest.h>

#include <csignal>

#include "engine/core/RV_runlock.h"
#include "tests/support/harness.h"

int main(int argc, char** argv)
{
    // As the program does: a file size limit fails writes instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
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
