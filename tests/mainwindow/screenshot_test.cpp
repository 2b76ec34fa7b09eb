// The main window with a real bracketed series: the merged picture in the
// exposure stage and the tone-mapped result after "Tonemapping/Post-Processing",
// kept as <temp>/hdrtessaly-tests/mainwindow/exposurestage.png and
// tonemapping.png for a person to look at. Runs under the offscreen platform
// or Xvfb (QT_QPA_PLATFORM=xcb xvfb-run ...).
#include "app/hdrprogramrecords.h"
#include "mainwindow/hdrmainwindow.h"

#include "model/exposureseries.h"
#include "model/imageloader.h"
#include "model/postprocessing.h"
#include "services/options.h"
#include "tests/support/harness.h"
#include "tests/support/wholeroad.h"
#include "views/hdrimagepreview.h"
#include "widgets/hdrdialogservice.h"
#include "mainwindow/hdrinfodock.h"

#include <QVector>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTranslator>

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Mean and spread of the grey values inside a widget of the window's grab.
void measure(const QImage& shot, const QRect& area, double* mean, double* deviation)
{
    // One pass gathers the sum and the sum of squares, so the deviation comes from the mean of the
    // squares minus the square of the mean. Samples 0 and 200 give a mean of 100 and a deviation
    // of sqrt(20000 - 10000) = 100.
    double sum = 0.0, squares = 0.0;
    // Stays 0 for an empty area; mean and deviation are then both 0 instead of a division by zero.
    int count = 0;
    // Every fifth pixel in both directions is enough for these statistics. QRect::bottom() is top
    // + height - 1, so a 100 x 100 area at the origin is read at 0, 5 .. 95, which makes 400
    // samples.
    for (int y = area.top(); y < area.bottom(); y += 5)
        for (int x = area.left(); x < area.right(); x += 5)
        {
            const double v = qGray(shot.pixel(x, y));
            sum += v;
            squares += v * v;
            ++count;
        }
    *mean = count ? sum / count : 0.0;
    *deviation = count ? std::sqrt(std::max(0.0, squares / count - *mean * *mean)) : 0.0;
}
}  // namespace

TEST(MainWindowScreenshot, MergedAndToneMappedRealSeries)
{
    const QString folder = hdrtest::sharedSeriesDir(QStringLiteral("living_room1"));
    // Skipping comes before any process-wide setting is changed, so there is nothing to restore.
    if (folder.isEmpty())
    {
        GTEST_SKIP() << "the shared sample series is absent";
    }
    hdrtest::TempHome home;
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("shortcuts.ini"));
    // Opening for writing creates the empty file; the temporary QFile closes it again at the end
    // of the statement.
    QFile(ini).open(QIODevice::WriteOnly);
    HDRMainWindow::SetShortcutsIniPath(ini);
    HDRDialogService::SetQuestionAnswerer([](const HDRDialogService::SQuestionRequest&) { return false; });
    COptions::getInstance()->m_bPreviewMode = true;
    COptions::getInstance()->m_bRealTimeMode = true;

    QTranslator translator;
    ASSERT_TRUE(translator.load(QCoreApplication::applicationDirPath() + "/../translations/hdrtessaly_de_DE.qm"));
    // Installed before the window is built, so that texts looked up during its construction are
    // already translated.
    QCoreApplication::installTranslator(&translator);
    {
        // The inner block ends the window's life before the translator is removed and the shared
        // buffer is deleted.
        HDRMainWindow window(HDRProgramRecords(), QString(), QStringLiteral("test system"));
        window.resize(1400, 900);
        window.show();
        QApplication::processEvents();

        // The series exists before the operator is copied in (no RAW development dialog).
        window.SetExposureSeries(new CExposureSeries());
        ASSERT_TRUE(window.prepareExposureSeries());
        QVector<SExposure> records;
        for (const QString& file : hdrtest::seriesImageFiles(folder))
        {
            SExposure record;
            record.m_sFilePath = file;
            records.append(record);
        }
        window.ExposureSeries()->AddSeries(records);
        ASSERT_GT(window.ExposureSeries()->GetNumActive(), 0);
        window.updateDockWidgets(1);
        window.UpdateHDRForced(true);
        // Handles the pending layout and paint events before the window is grabbed.
        QApplication::processEvents();

        const QString out = hdrtest::artefactDir(QStringLiteral("mainwindow"));
        QWidget* label = window.ImagePreview()->PreviewLabel();
        // The loaded series is shown in the preview, not the start page.
        ASSERT_TRUE(label->isVisible());
        ASSERT_FALSE(window.InfoDockStart()->isVisible());
        const QImage exposureStage = window.grab().toImage();
        ASSERT_TRUE(exposureStage.save(QDir(out).filePath(QStringLiteral("exposurestage.png"))));
        double mean = 0.0, deviation = 0.0;
        // The grab is in window coordinates, so the label's origin is mapped to the window first.
        measure(exposureStage, QRect(label->mapTo(&window, QPoint(0, 0)), label->size()), &mean, &deviation);
        // A uniformly coloured area has a deviation of 0; an even mix of greys 100 and 140 reaches
        // exactly 20 and still fails.
        EXPECT_GT(deviation, 20.0) << "mean " << mean;

        window.postProcessing();
        QApplication::processEvents();
        ASSERT_FALSE(window.IsExposureStage());
        ASSERT_NE(window.CurrentPostProcessing(), nullptr);
        const QImage toneMapping = window.grab().toImage();
        ASSERT_TRUE(toneMapping.save(QDir(out).filePath(QStringLiteral("tonemapping.png"))));
        measure(toneMapping, QRect(label->mapTo(&window, QPoint(0, 0)), label->size()), &mean, &deviation);
        EXPECT_GT(deviation, 20.0) << "mean " << mean;
        // The two bounds on the mean reject a result that is nearly black or nearly white, even if
        // it has enough contrast.
        EXPECT_GT(mean, 30.0);
        EXPECT_LT(mean, 225.0);

        // The series was allocated by this test and is deleted here; the window's pointer is
        // cleared while the window still exists, so its destructor doesn't meet a dangling one.
        delete window.ExposureSeries();
        window.SetExposureSeries(nullptr);
    }
    QCoreApplication::removeTranslator(&translator);
    CPostProcessing::DeleteBuffer();
    // The path and the answerer are static settings that outlive this test, and the path points
    // into a temporary folder about to be removed.
    HDRMainWindow::SetShortcutsIniPath(QString());
    HDRDialogService::SetQuestionAnswerer(nullptr);
}
