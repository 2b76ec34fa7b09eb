// Starting other programs for real: a watched program that ends with a
// failure code reports it on the GUI thread; a missing one does not start.
#include "platform/launcher.h"

#include <QTest>

#include <gtest/gtest.h>

TEST(Launcher, AWatchedProgramReportsAFailureCodeAndASuccessNot)
{
    Platform::SetLaunchHandler(nullptr);
    for (const auto& [program, code] : {std::pair{QStringLiteral("false"), 1}, {QStringLiteral("true"), 0}})
    {
        int reported = -100;
        bool done = false;
        Platform::SLaunchRequest request;
        request.program = program;
        request.onFailedLater = [&](int exitCode) { reported = exitCode; };
        ASSERT_TRUE(Platform::Launch(request)) << qPrintable(program);
        // The process object goes once the program has ended; a success
        // reports nothing.
        if (code != 0)
            done = QTest::qWaitFor([&] { return reported != -100; }, 60000);
        else
            QTest::qWait(200);
        if (code != 0)
        {
            EXPECT_TRUE(done);
        }
        EXPECT_EQ(reported, code != 0 ? code : -100) << qPrintable(program);
    }
    Platform::SLaunchRequest missing;
    missing.program = QStringLiteral("no-such-program-anywhere");
    missing.onFailedLater = [](int) {};
    EXPECT_FALSE(Platform::Launch(missing));
}
