// The diagnostics sink: exact texts on the console by default, capture in
// tests, the threshold and its environment variable.
#include "engine/RV_engine.h"
#include "engine/core/RV_runlock.h"
#include "tests/support/diagnostics_capture.h"
#include "tests/support/harness.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <cstdlib>
#include <string>

// Sends messages through the sink, directly or by way of engine calls, and compares whole texts,
// levels and streams with what is expected. The first test reads the real console streams, the
// second puts a capture object in their place, and the third checks how text becomes a threshold.
// The last one starts this same executable again, so that the environment variable is in place
// before the child process begins. The threshold is shared by the whole process, so a test that
// sets it directly puts the old value back.
TEST(Diagnostics, ConsoleGetsTheExactTextsOnTheirStreams)
{
    // Everything printed, whatever HDR_DIAGNOSTICS says for this run.
    const int previous = RV_DiagSetThreshold(RV_DIAG_TIMING);
    // Other tests in this process may have moved the counters; without the clear the nine zeros
    // expected below would depend on test order.
    RV_C1C9_CLEAR();
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    RV_C1C9_PRINT();
    uint16_t pixel[3] = {0, 0, 0};
    RV_Params p = hdrtest::makeKernelParams();
    // The one pixel serves as source and destination. Neither may be null here, since a null
    // buffer gives RV_ERR_NOBUFFER instead of the unknown-kernel message.
    EXPECT_EQ(RV_UI_executeKernel("RV_calcPixelNoSuchKernel", 1, 1, pixel, pixel, 6, 6, &p, -1, 0, 1),
              RV_ERR_NO_KERNEL);
    // Fetching the text also ends the capture, so failures of the comparisons below reach the
    // console.
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(out, "c1:0\r\nc2:0\r\nc3:0\r\nc4:0\r\nc5:0\r\nc6:0\r\nc7:0\r\nc8:0\r\nc9:0\r\n");
    EXPECT_EQ(err, "RV_UI_executeKernel: unknown kernel \"RV_calcPixelNoSuchKernel\" (-100)\n");
    RV_DiagSetThreshold(previous);
}

TEST(Diagnostics, CaptureCollectsLinesWithLevelsAndTheThresholdDrops)
{
    uint16_t pixel[3] = {0, 0, 0};
    RV_Params p = hdrtest::makeKernelParams();
    {
        hdrtest::DiagnosticsCapture capture(RV_DIAG_TIMING);
        {
            const RV_EngineRunLock lock;  // the tuning values belong to the running calculation
            RV_UI_SetAlignQualityValues(1);
        }
        RV_UI_executeKernel("RV_calcPixelNoSuchKernel", 1, 1, pixel, pixel, 6, 6, &p, -1, 0, 1);
        // Without a "\n" the text is held back, and the next call completes it. %f writes six
        // decimals, so 0.5 becomes 0.500000.
        RV_Diag(RV_DIAG_INFO, "Adapting Noise value from %f to ", 0.5);  // a line in two messages
        RV_Diag(RV_DIAG_INFO, "%f\n", 0.25);
        const auto lines = capture.lines();
        // The two halves count as one line, next to the setter's and the dispatcher's. ASSERT
        // stops the test here, because the indexing below needs all three.
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[0].text, "Align Quality: 1");
        EXPECT_EQ(lines[0].level, RV_DIAG_INFO);
        EXPECT_EQ(lines[1].text, "RV_UI_executeKernel: unknown kernel \"RV_calcPixelNoSuchKernel\" (-100)");
        EXPECT_EQ(lines[1].level, RV_DIAG_ERROR);
        EXPECT_EQ(lines[2].text, "Adapting Noise value from 0.500000 to 0.250000");
    }
    {
        // Levels rise with detail: error is 0, warning 1, info 2. At 1 the quality line (2) is
        // dropped and the kernel error (0) stays.
        hdrtest::DiagnosticsCapture capture(RV_DIAG_WARNING);
        {
            const RV_EngineRunLock lock;  // the tuning values belong to the running calculation
            RV_UI_SetAlignQualityValues(1);
        }
        RV_UI_executeKernel("RV_calcPixelNoSuchKernel", 1, 1, pixel, pixel, 6, 6, &p, -1, 0, 1);
        EXPECT_EQ(capture.texts(),
                  std::vector<std::string>{"RV_UI_executeKernel: unknown kernel \"RV_calcPixelNoSuchKernel\" (-100)"});
    }
    {
        // Off is -1, below even the error level, so nothing passes.
        hdrtest::DiagnosticsCapture capture(RV_DIAG_OFF);
        RV_UI_executeKernel("RV_calcPixelNoSuchKernel", 1, 1, pixel, pixel, 6, 6, &p, -1, 0, 1);
        EXPECT_TRUE(capture.lines().empty());
    }
}

TEST(Diagnostics, EnvironmentValuesNameTheThreshold)
{
    // 99 is the fallback handed to the parser and no valid threshold, so getting it back proves
    // the text was refused: "4" is one past the top, "Off" has the wrong case and "2x" has a
    // trailing letter.
    const struct
    {
        const char* text;
        int expected;
    } cases[] = {
        {"off", RV_DIAG_OFF}, {"error", RV_DIAG_ERROR}, {"warning", RV_DIAG_WARNING}, {"info", RV_DIAG_INFO},
        {"timing", RV_DIAG_TIMING}, {"-1", RV_DIAG_OFF}, {"1", RV_DIAG_WARNING}, {"3", RV_DIAG_TIMING},
        {"4", 99}, {"", 99}, {"Off", 99}, {"2x", 99}, {nullptr, 99},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RV_DiagParseThreshold(c.text, 99), c.expected) << (c.text ? c.text : "(null)");
    // Values outside the range are held to it.
    const int previous = RV_DiagSetThreshold(17);
    // 17 comes down to 3, the top level; -5 below goes up to -1.
    EXPECT_EQ(RV_DiagThreshold(), RV_DIAG_TIMING);
    RV_DiagSetThreshold(-5);
    EXPECT_EQ(RV_DiagThreshold(), RV_DIAG_OFF);
    RV_DiagSetThreshold(previous);
}

// Run by the next test in a child process: one message of each level.
TEST(Diagnostics, DISABLED_ChildPrintsOneMessageOfEachLevel)
{
    // The error goes to stderr and the other three to stdout, which is how the parent's table
    // splits them.
    RV_Diag(RV_DIAG_ERROR, "level 0\n");
    RV_Diag(RV_DIAG_WARNING, "level 1\n");
    RV_Diag(RV_DIAG_INFO, "level 2\n");
    RV_Diag(RV_DIAG_TIMING, "level 3\n");
}

TEST(Diagnostics, EnvironmentVariableTurnsTheConsoleDown)
{
    const struct
    {
        const char* value;
        const char* out;
        const char* err;
    } cases[] = {
        {"", "level 1\nlevel 2\nlevel 3\n", "level 0\n"},
        {"warning", "level 1\n", "level 0\n"},
        {"off", "", ""},
    };
    for (const auto& c : cases)
    {
        QProcess child;
        // The child inherits the full environment, which it may need to start at all; only the one
        // variable is replaced.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HDR_DIAGNOSTICS"), QString::fromLatin1(c.value));
        child.setProcessEnvironment(env);
        // The filter repeats the child test's name as a string. If the two differ, the child
        // prints no level lines, and the "off" row would still pass.
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_also_run_disabled_tests"),
                     QStringLiteral("--gtest_filter=Diagnostics.DISABLED_ChildPrintsOneMessageOfEachLevel")});
        // Waits up to a minute; a child that cannot start fails here too.
        ASSERT_TRUE(child.waitForFinished(60000));
        // gtest's own report goes to stdout too: keep only the child's lines.
        QString out;
        // Splitting removes the newlines, so each kept line gets its own back before the
        // comparison.
        for (const QString& line : QString::fromUtf8(child.readAllStandardOutput()).split('\n'))
            if (line.startsWith(QStringLiteral("level ")))
                out += line + '\n';
        QString err;
        for (const QString& line : QString::fromUtf8(child.readAllStandardError()).split('\n'))
            if (line.startsWith(QStringLiteral("level ")))
                err += line + '\n';
        EXPECT_EQ(out.toStdString(), c.out) << c.value;
        EXPECT_EQ(err.toStdString(), c.err) << c.value;
    }
}
