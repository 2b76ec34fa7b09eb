// Renders the central preview in a window with its tool bars, showing the
// merged picture of a real bracketed series, and keeps the picture as
// <temp>/hdrtessaly-tests/views/preview.png for a person to look at. Runs
// under the offscreen platform or Xvfb (QT_QPA_PLATFORM=xcb xvfb-run ...).
#include "model/exposureseries.h"
#include "model/imageloader.h"
#include "services/options.h"
#include "tests/support/harness.h"
#include "tests/support/wholeroad.h"
#include "views/hdrimagepreview.h"
#include "views/hdrimagepreviewhost.h"
#include "widgets/hdrcursor.h"
#include "widgets/hdricons.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMainWindow>
#include <QMouseEvent>
#include <QToolBar>
#include <QTranslator>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

TEST(PreviewScreenshot, ShowsAMergedRealSeries)
{
    const QString folder = hdrtest::sharedSeriesDir(QStringLiteral("living_room1"));
    if (folder.isEmpty())
    {
        GTEST_SKIP() << "the shared sample series is not available";
    }
    COptions* options = COptions::getInstance();
    const bool previewMode = options->m_bPreviewMode;
    options->m_bPreviewMode = false;

    CExposureSeries series;
    hdrtest::addSeriesWithEntropyMerge(series, folder);
    ASSERT_GT(series.GetNumActive(), 0);
    ASSERT_TRUE(series.HDR(true, true));
    ASSERT_NE(series.m_pusBuffer, nullptr);

    // The interface in German, as the program shows it.
    QTranslator translator;
    ASSERT_TRUE(translator.load(QCoreApplication::applicationDirPath() + "/../translations/hdrtessaly_de_DE.qm"));
    QCoreApplication::installTranslator(&translator);
    HDRIcons::InitTheme();
    HDRCursor::Init();
    // The series shown, as the main window hands it to its preview.
    struct SeriesHost : IImagePreviewHost
    {
        CExposureSeries* pSeries = nullptr;
        CExposureSeries* PreviewSeries() const override { return pSeries; }
    } host;
    host.pSeries = &series;
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Preview"));
    auto* mainBar = new QToolBar(&window);
    auto* paintBar = new QToolBar(&window);
    window.addToolBar(Qt::TopToolBarArea, mainBar);
    window.addToolBarBreak();
    window.addToolBar(Qt::TopToolBarArea, paintBar);
    auto* preview = new HDRImagePreview(&window, mainBar, paintBar, nullptr);
    preview->SetHost(&host);
    window.setCentralWidget(preview);
    window.resize(1280, 800);
    window.show();
    QApplication::processEvents();

    // As the main window does: a picture for the view's size, fitted once.
    const QSize view = preview->GetViewSize();
    preview->SetPixmap(series.CreatePixmap(view.width(), view.height()));
    preview->FitToScreen();
    QApplication::processEvents();
    ASSERT_FALSE(preview->IsCleared());
    EXPECT_LE(preview->PreviewLabel()->width(), view.width());
    EXPECT_LE(preview->PreviewLabel()->height(), view.height());

    // The mouse over the middle of the picture fills the status bar.
    QWidget* label = preview->PreviewLabel();
    const QPoint centre(label->width() / 2, label->height() / 2);
    QMouseEvent move(QEvent::MouseMove, QPointF(centre), QPointF(label->mapToGlobal(centre)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(label, &move);
    EXPECT_TRUE(preview->StatusLabel(0)->text().contains(
        QStringLiteral("%1x%2").arg(series.m_uiWidth).arg(series.m_uiHeight)))
        << preview->StatusLabel(0)->text().toStdString();
    EXPECT_FALSE(preview->StatusLabel(3)->text().isEmpty());
    QApplication::processEvents();

    const QImage shot = window.grab().toImage();
    const QString path = QDir(hdrtest::artefactDir(QStringLiteral("views"))).filePath(QStringLiteral("preview.png"));
    ASSERT_TRUE(shot.save(path)) << path.toStdString();

    // The picture area holds a picture, not a flat colour: its luminance varies.
    const QRect area(label->mapTo(&window, QPoint(0, 0)), label->size());
    double sum = 0.0;
    double squares = 0.0;
    int count = 0;
    for (int y = area.top(); y < area.bottom(); y += 7)
        for (int x = area.left(); x < area.right(); x += 7)
        {
            const double v = qGray(shot.pixel(x, y));
            sum += v;
            squares += v * v;
            ++count;
        }
    ASSERT_GT(count, 100);
    const double mean = sum / count;
    const double deviation = std::sqrt(std::max(0.0, squares / count - mean * mean));
    EXPECT_GT(deviation, 20.0) << "mean " << mean;
    EXPECT_GT(mean, 30.0);
    EXPECT_LT(mean, 225.0);

    QCoreApplication::removeTranslator(&translator);
    options->m_bPreviewMode = previewMode;
}
