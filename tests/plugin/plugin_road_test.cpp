// From the image editor to the program: the fake host exports a picture
// through the built plug-in, the plug-in starts the built program on the
// file, that second start hands the file to the running program (here: a
// main window in this process listening on the hand-over socket of the
// temporary home), and the main window opens it with the exported pixels.
#include "tests/plugin/fakehost.h"

#include "mainwindow/hdrmainwindow.h"
#include "model/exposure.h"
#include "model/exposureseries.h"
#include "platform/filehandover.h"
#include "tests/support/harness.h"
#include "tests/support/rawdevelopment_scope.h"
#include "tests/support/testwindow.h"

#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>

#include <gtest/gtest.h>

using namespace plugintest;

TEST(ExportPluginRoad, TheProgramOpensTheExportedPicture)
{
    hdrtest::TempHome home;
    QTemporaryDir runtime, dir;
    setenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit().constData(), 1);
    setenv("HDR_TESSALY_PROGRAM", HDR_TEST_PROGRAM, 1);

    hdrtest::RAWDevelopmentScope raw;
    auto window = hdrtest::makeTestWindow(dir, false);
    // The RAW development dialog (which the window has just read) is not shown before loads.
    raw.state().m_bShowAgainCheckBox = false;
    // Nothing of the preparation changes pixels: the exposure shows what arrived.
    raw.state().m_bDenoiseGroupBox = false;
    raw.state().m_bAlignmentGroupBox = false;
    CFileHandOver handOver(CFileHandOver::DefaultServerName());
    ASSERT_TRUE(handOver.Listen());
    QStringList received;
    QObject::connect(&handOver, &CFileHandOver::pathsReceived, [&](const QStringList& paths) { received = paths; });

    // A 16-bit RGB picture of the host (large enough to load at its own
    // size): a ramp in two channels.
    const int w = 800, h = 600;
    SImage image = SImage::Make<uint16_t>(3, 16, 3, w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            image.Set<uint16_t>(x, y, 0, uint16_t(x * 30 + 1000));
            image.Set<uint16_t>(x, y, 1, uint16_t(y * 40 + 2000));
            image.Set<uint16_t>(x, y, 2, uint16_t(16000));
        }
    CFakeHost host(HDR_TEST_PLUGIN_MODULE);
    ASSERT_TRUE(host.ok()) << host.loadError();
    host.SetImage(image, "Road test.psd");
    ASSERT_EQ(host.Export(), 0);

    // The second start connects, hands the path over and leaves.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !received.isEmpty(); }, 60000));
    const QString exported = QDir(runtime.filePath("HDRTessalyImport")).filePath("Road_test.ppm");
    ASSERT_EQ(received, QStringList{exported});
    window->InterpretReceivedPaths(received);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->ExposureSeries() && window->ExposureSeries()->m_vExposures.size() == 1; }, 60000));

    const CExposure* exposure = window->ExposureSeries()->m_vExposures[0];
    ASSERT_EQ(exposure->m_uiWidth, unsigned(w));
    ASSERT_EQ(exposure->m_uiHeight, unsigned(h));
    // The host's 16-bit values v reach the program as 2v - 1.
    const unsigned short* px = exposure->m_pusBuffer;
    int differing = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const unsigned short* p = px + (size_t(y) * w + x) * 3;
            differing += p[0] != x * 60 + 1999 || p[1] != y * 80 + 3999 || p[2] != 31999;
        }
    EXPECT_EQ(differing, 0);

    unsetenv("HDR_TESSALY_PROGRAM");
    unsetenv("XDG_RUNTIME_DIR");
}
