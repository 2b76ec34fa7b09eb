// Renders the preview's overlays and the histogram dock over the merged
// picture of a real bracketed series and keeps them for a person to look at:
// <temp>/hdrtessaly-tests/views/overlays.png (navigator while dragging, a
// stroke of the weight brush, texts of the real-time playback, the paint
// tool bar), brushes.png (the open brush-type box), playback.png (the playback over the fitted picture) and
// histogram.png (the dock).
#include "tests/views/previewtest.h"
#include "engine/core/RV_settings.h"
#include "model/exposureseries.h"
#include "model/imageloader.h"
#include "services/options.h"
#include "tests/support/harness.h"
#include "tests/support/wholeroad.h"
#include "views/hdrhistogramdockwidget.h"
#include "views/hdrimagepreview.h"
#include "views/hdrimagepreviewhost.h"
#include "widgets/hdrcursor.h"
#include "widgets/hdricons.h"
#include "widgets/hdrslider.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QMainWindow>
#include <QMouseEvent>
#include <QToolBar>
#include <QTranslator>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace
{
}  // namespace

TEST(OverlaysScreenshot, NavigatorStrokeFilmStripAndHistogramOverARealSeries)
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
    auto* mainBar = new QToolBar(&window);
    auto* paintBar = new QToolBar(&window);
    window.addToolBar(Qt::TopToolBarArea, mainBar);
    window.addToolBarBreak();
    window.addToolBar(Qt::TopToolBarArea, paintBar);
    auto* preview = new HDRImagePreview(&window, mainBar, paintBar, nullptr);
    preview->SetHost(&host);
    window.setCentralWidget(preview);
    auto* dock = new HDRHistogramDockWidget(QObject::tr("HDR-Histogramm"), &window);
    window.addDockWidget(Qt::RightDockWidgetArea, dock);
    window.resize(1400, 860);
    window.show();
    QApplication::processEvents();

    // The picture zoomed beyond the view's size, dragged: the navigator shows.
    const QSize view = preview->GetViewSize();
    preview->SetPixmap(series.CreatePixmap(view.width(), view.height()));
    preview->ZoomSlider()->SetValueInt(250);
    preview->sliderValueUpdated();
    QWidget* viewport = preview->ScrollArea()->viewport();
    sendMouse(viewport, QEvent::MouseButtonPress, QPoint(300, 300), Qt::LeftButton, Qt::LeftButton);
    ASSERT_FALSE(preview->PreviewLabel()->NavigatorRect().isEmpty());

    // A stroke of the red weight brush in the visible part.
    preview->EnablePaintMode(true, QCursor(), 0.3f, 1.5f, 255, 0, 0);
    QWidget* label = preview->PreviewLabel();
    const QPoint origin = label->mapFrom(viewport, QPoint(view.width() / 2 - 150, view.height() / 2));
    sendMouse(label, QEvent::MouseButtonPress, origin, Qt::LeftButton, Qt::LeftButton);
    for (int i = 1; i <= 60; ++i)
        sendMouse(label, QEvent::MouseMove, origin + QPoint(i * 5, int(40.0 * std::sin(i * 0.15))), Qt::NoButton,
                  Qt::LeftButton);

    // The real-time playback's film strip and texts.
    const unsigned int anim = RV_UI_GetAnimMode();
    RV_UI_SetAnimMode(1);
    preview->SetDisplayText(QStringLiteral("Sättigung: 40"));

    const QSize histogram = dock->PictureLabel()->size();
    bool switches[HDRHistogramDockWidget::eSwitchCount];
    dock->GetSwitchStates(switches);
    dock->SetPixmap(series.CreateHistogram(histogram.width(), histogram.height(), switches[0], switches[1],
                                           switches[2], switches[3], switches[4]));
    ASSERT_FALSE(dock->Pixmap().isNull());
    QApplication::processEvents();

    const QString dir = hdrtest::artefactDir(QStringLiteral("views"));
    const QImage shot = window.grab().toImage();
    EXPECT_TRUE(shot.save(QDir(dir).filePath(QStringLiteral("overlays.png"))));
    EXPECT_TRUE(dock->grab().toImage().save(QDir(dir).filePath(QStringLiteral("histogram.png"))));

    // The brush shapes as the open box lists them.
    QComboBox* brushes = preview->BrushTypeBox();
    brushes->showPopup();
    QApplication::processEvents();
    EXPECT_TRUE(brushes->view()->window()->grab().toImage().save(QDir(dir).filePath(QStringLiteral("brushes.png"))));
    brushes->hidePopup();

    // The playback over the fitted picture: the film strip runs along its
    // top and bottom edges.
    sendMouse(label, QEvent::MouseButtonRelease, origin, Qt::LeftButton, Qt::NoButton);
    preview->EnablePaintMode(false, QCursor(), 1.0f, 1.0f, 0, 0, 0);
    sendMouse(viewport, QEvent::MouseButtonRelease, QPoint(300, 300), Qt::LeftButton, Qt::NoButton);
    preview->FitToScreen();
    QApplication::processEvents();
    EXPECT_TRUE(preview->grab().toImage().save(QDir(dir).filePath(QStringLiteral("playback.png"))));
    RV_UI_SetAnimMode(anim);
    QCoreApplication::removeTranslator(&translator);
    options->m_bPreviewMode = previewMode;
}
