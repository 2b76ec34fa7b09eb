#include "app/hdrapplication.h"

#include <gtest/gtest.h>

#include <csignal>

#include "tests/support/harness.h"
#include "tests/support/modal.h"

// GUI tests run under the program's own application object, as the program does.
int main(int argc, char** argv)
{
    // As the program does: a file size limit fails writes instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    HDRApplication app(argc, argv, QStringLiteral("HDR_TESSALY_TEST"));
    ::testing::InitGoogleTest(&argc, argv);
    hdrtest::installEngineEnvironment();
    // A modal window left open fails its test instead of hanging the program.
    hdrtest::installModalWatchdog();
    return RUN_ALL_TESTS();
}
