// The histogram dock: its switches, the picture that asks for the large
// histogram, the close report and the fixed height.
#include "views/hdrhistogramdockwidget.h"

#include <QApplication>
#include <QCheckBox>
#include <QMainWindow>
#include <QMouseEvent>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace
{
// Sends the press straight to the widget, at (5, 5) and without a release, so it works on a dock
// that is not shown and tells a press from a full click.
void press(QWidget* w, Qt::MouseButton button)
{
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(w->mapToGlobal(QPoint(5, 5))), button, button,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}
}  // namespace

TEST(HistogramDock, SwitchesStartAsTheRenderingExpectsAndEveryToggleAsksOnce)
{
    HDRHistogramDockWidget dock(QStringLiteral("HDR-Histogramm"), nullptr);
    EXPECT_TRUE(dock.features().testFlag(QDockWidget::DockWidgetClosable));
    EXPECT_TRUE(dock.features().testFlag(QDockWidget::DockWidgetMovable));
    EXPECT_TRUE(dock.features().testFlag(QDockWidget::DockWidgetFloatable));
    EXPECT_EQ(dock.PictureLabel()->size(), QSize(270, 160));
    EXPECT_TRUE(dock.Pixmap().isNull());

    const char* texts[] = {"Luminanz", "R", "G", "B", "kumulativ"};
    bool states[HDRHistogramDockWidget::eSwitchCount];
    dock.GetSwitchStates(states);
    for (int i = 0; i < HDRHistogramDockWidget::eSwitchCount; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(dock.Switch(i)->text(), QString::fromUtf8(texts[i]));
        // Every switch but the cumulative one starts on; the array comes back in the order of the
        // enum.
        EXPECT_EQ(states[i], i != HDRHistogramDockWidget::eCumulative);
    }

    // Each toggle, on or off, of any switch asks for exactly one histogram;
    // the states read back in the rendering's order. Switching all four
    // curves off still asks.
    QSignalSpy update(&dock, &HDRHistogramDockWidget::updateHistogram);
    for (int i = 0; i < HDRHistogramDockWidget::eSwitchCount; ++i)
    {
        dock.Switch(i)->toggle();
        // One more than before, so no toggle asks twice or for nothing.
        EXPECT_EQ(update.count(), i + 1);
    }
    dock.GetSwitchStates(states);
    EXPECT_FALSE(states[HDRHistogramDockWidget::eLuminance]);
    EXPECT_FALSE(states[HDRHistogramDockWidget::eBlue]);
    EXPECT_TRUE(states[HDRHistogramDockWidget::eCumulative]);
    // The loop left the cumulative switch on; this click turns it off and is the sixth request,
    // after five toggles.
    dock.Switch(HDRHistogramDockWidget::eCumulative)->click();
    EXPECT_EQ(update.count(), 6);
}

TEST(HistogramDock, APressOnThePictureWithAnyButtonShowsTheLargeHistogram)
{
    HDRHistogramDockWidget dock(QStringLiteral("HDR-Histogramm"), nullptr);
    QPixmap pixmap(270, 160);
    pixmap.fill(Qt::darkGray);
    dock.SetPixmap(pixmap);
    EXPECT_EQ(dock.Pixmap().size(), QSize(270, 160));

    QSignalSpy show(&dock, &HDRHistogramDockWidget::showHistogram);
    for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
        press(dock.PictureLabel(), b);
    EXPECT_EQ(show.count(), 3);
    // Elsewhere in the dock nothing is asked.
    press(dock.ContentWidget(), Qt::LeftButton);
    // The switches and the empty area must not pass their presses on to the picture.
    press(dock.Switch(0), Qt::RightButton);
    EXPECT_EQ(show.count(), 3);
}

TEST(HistogramDock, ClosingTheFloatingDockReportsFirstAndItsHeightStaysFixed)
{
    QMainWindow window;
    auto* dock = new HDRHistogramDockWidget(QStringLiteral("HDR-Histogramm"), &window);
    window.addDockWidget(Qt::RightDockWidgetArea, dock);
    window.show();
    dock->setFloating(true);
    dock->show();
    // Pending events are handled first, so that the floating window has its final size when the
    // height is read.
    QApplication::processEvents();

    const int height = dock->height();
    // Content and title strip together make the height; the content alone has room for the
    // 160-pixel picture.
    EXPECT_EQ(height, dock->ContentWidget()->height() + HDRHistogramDockWidget::kTitleHeight);
    EXPECT_GE(dock->ContentWidget()->height(), 160);
    // Asks for 200 pixels more; the height has to stay as measured above.
    dock->resize(dock->width(), height + 200);
    QApplication::processEvents();
    EXPECT_EQ(dock->height(), height);

    bool visibleWhenReported = false;
    int reports = 0;
    // The flag is read inside the slot: the report has to come while the dock is still visible,
    // before close() hides it, and once.
    QObject::connect(dock, &HDRHistogramDockWidget::closeClicked, [&] {
        ++reports;
        visibleWhenReported = dock->isVisible();
    });
    EXPECT_TRUE(dock->close());
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(visibleWhenReported);
    EXPECT_FALSE(dock->isVisible());
}
