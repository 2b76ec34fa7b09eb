// The OpenCL runtime is opened at run time: the programs do not name it
// among the libraries they need, and without it (a child process of this
// test program with the library hidden) the OpenCL calls fail as on a
// machine without platforms, the OpenCL modes are refused and a series
// merges on the processor.
#include "model/opencllibrary.h"

#include "engine/RV_engine.h"
#include "model/openclmanager.h"
#include "services/options.h"
#include "tests/support/diagnostics_capture.h"
#include "tests/support/harness.h"
#include "tests/support/seriesfixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{
// The libraries an ELF file names as needed (readelf -d).
QString NeededLibraries(const QString& file)
{
    QProcess p;
    p.start(QStringLiteral("readelf"), {QStringLiteral("-d"), QStringLiteral("-W"), file});
    if (!p.waitForFinished(120000) || p.exitCode() != 0)
        return QStringLiteral("<readelf failed>");
    QStringList needed;
    for (const QString& line : QString::fromLocal8Bit(p.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (line.contains(QLatin1String("(NEEDED)")))
            needed << line.section(QLatin1Char('['), 1).section(QLatin1Char(']'), 0, 0);
    return needed.join(QLatin1Char(' '));
}
}  // namespace

TEST(OpenCLLibrary, NotNeededAtStartAndAbsentLibraryLeavesEverythingToTheProcessor)
{
    const QString self = QCoreApplication::applicationFilePath();
    const QString needed = NeededLibraries(self);
    EXPECT_TRUE(needed.contains(QLatin1String("libfreeimage"), Qt::CaseInsensitive)) << needed.toStdString();
    EXPECT_FALSE(needed.contains(QLatin1String("OpenCL"))) << needed.toStdString();

    // The child: no library path that holds it, and the loader's name
    // pointing at a file that does not exist.
    QTemporaryDir empty;
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LD_LIBRARY_PATH"), empty.path());
    env.insert(QStringLiteral("HDR_OPENCL_LIBRARY"), empty.filePath(QStringLiteral("libOpenCL.so.1")));
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
    env.remove(QStringLiteral("GTEST_SHARD_INDEX"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(self, {QStringLiteral("--gtest_also_run_disabled_tests"),
                       QStringLiteral("--gtest_filter=OpenCLLibraryChild.DISABLED_*")});
    ASSERT_TRUE(child.waitForFinished(600000));
    const QString output = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QLatin1String("[  PASSED  ] 1 test"))) << output.toStdString();
}

// Runs only as the child above (a disabled test).
TEST(OpenCLLibraryChild, DISABLED_WithoutTheLibrary)
{
    ASSERT_FALSE(OpenCLLibrary::Loaded()) << OpenCLLibrary::LibraryName();
    cl_uint count = 7;
    EXPECT_EQ(clGetPlatformIDs(0, nullptr, &count), -1001);
    cl_int error = 0;
    EXPECT_EQ(clCreateContext(nullptr, 0, nullptr, nullptr, nullptr, &error), nullptr);
    EXPECT_EQ(error, -1001);

    hdrtest::DiagnosticsCapture quiet;
    OpenCLManager* manager = OpenCLManager::getInstance();
    EXPECT_NE(manager->setMaxMemAllocSize(RV_CALCMODE_OCL_CPU), 0);
    EXPECT_NE(manager->init(RV_CALCMODE_OCL_GPU), 0);

    // A series merges, on the processor.
    COptions::getInstance()->m_bPreviewMode = true;
    hdrtest::TestSeries series(64, 48);
    series.m_sHDRKernel = QStringLiteral("RV_calcPixelHDRlinear");
    for (uint16_t level : {8000, 24000, 50000})
        series.add(hdrtest::makeConstant(64, 48, level, level, level));
    EXPECT_TRUE(series.HDR(true, true));
    OpenCLManager::destroy();
    COptions::destroy();
}
