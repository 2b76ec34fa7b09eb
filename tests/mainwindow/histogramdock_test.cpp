// The histogram dock in the main window: the window renders the small
// histogram with the dock's switches, a toggle renders it again, a press on
// the picture shows it large in the preview, and closing the dock unchecks
// its actions.
#include "mainwindow/hdrmainwindow.h"

#include "model/imagepreviewstate.h"
#include "model/postprocessing.h"
#include "services/options.h"
#include "tests/support/harness.h"
#include "tests/support/testwindow.h"
#include "tests/support/seriesfixture.h"
#include "views/hdrhistogramdockwidget.h"
#include "views/hdrimagepreview.h"
#include "widgets/hdrdialogservice.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace
{
constexpr int kHistogramSide = 600;

// A window over a merged three-exposure series in the exposure stage.
struct HistogramWindow
{
    HistogramWindow()
        : preview(COptions::getInstance()->m_bPreviewMode), realTime(COptions::getInstance()->m_bRealTimeMode)
    {
        window = hdrtest::makeTestWindow(dir, true);

        series = std::make_unique<hdrtest::TestSeries>(kHistogramSide, kHistogramSide);
        const hdrtest::Image base = hdrtest::makeTexture(kHistogramSide, kHistogramSide, 11);
        CExposure* master = nullptr;
        for (float gain : {0.3f, 0.6f, 1.0f})
        {
            hdrtest::Image img = base;
            for (uint16_t& v : img.pixels)
                v = (uint16_t)(v * gain);
            CExposure* e = series->add(img);
            if (gain == 0.6f)
                master = e;
        }
        series->SetMaster(master);
        window->SetExposureSeries(series.get());
        window->prepareExposureSeries();
        window->updateDockWidgets(1);
        window->UpdateHDRForced(true);
    }
    ~HistogramWindow()
    {
        window.reset();
        series.reset();
        g_sImagePreviewState = SImagePreviewState();
        CPostProcessing::DeleteBuffer();
        COptions::getInstance()->m_bPreviewMode = preview;
        COptions::getInstance()->m_bRealTimeMode = realTime;
        HDRMainWindow::SetShortcutsIniPath(QString());
        HDRDialogService::SetMessageAnswerer(nullptr);
        HDRDialogService::SetQuestionAnswerer(nullptr);
    }
    HDRHistogramDockWidget& dock() const { return *window->HistogramDock(); }
    QImage docked() const { return dock().Pixmap().toImage(); }

    bool preview;
    bool realTime;
    hdrtest::TempHome home;
    QTemporaryDir dir;
    std::unique_ptr<HDRMainWindow> window;
    std::unique_ptr<hdrtest::TestSeries> series;
};
}  // namespace

TEST(MainWindowHistogramDock, SwitchesChooseWhatTheWindowRendersAndThePictureShowsItLarge)
{
    HistogramWindow w;
    HDRHistogramDockWidget& dock = w.dock();
    EXPECT_EQ(dock.objectName(), QStringLiteral("m_pHistogramDock"));

    emit dock.updateHistogram();
    const QImage all = w.docked();
    ASSERT_FALSE(all.isNull());
    EXPECT_EQ(all.size(), QSize(270, 160));

    // Each switch changes what is drawn; back on, the first picture returns.
    for (int i = 0; i < HDRHistogramDockWidget::eSwitchCount; ++i)
    {
        SCOPED_TRACE(i);
        dock.Switch(i)->toggle();
        EXPECT_NE(w.docked(), all);
        dock.Switch(i)->toggle();
        EXPECT_EQ(w.docked(), all);
    }

    // A press on the picture shows the histogram in the preview, fitted.
    QWidget* label = dock.PictureLabel();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), QPointF(label->mapToGlobal(QPoint(10, 10))),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(label, &press);
    EXPECT_TRUE(w.window->ImagePreview()->IsHistogram());
    EXPECT_FALSE(w.window->ImagePreview()->IsCleared());

    // Closing the dock unchecks the actions that show it.
    w.window->Actions().showHistogramAct->setChecked(true);
    dock.show();
    dock.close();
    EXPECT_FALSE(w.window->Actions().showHistogramAct->isChecked());
    EXPECT_FALSE(w.window->Actions().showHistogramMenuAct->isChecked());
}
