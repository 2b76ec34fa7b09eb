// The information dock: its docking-dependent size limits, the start page
// without scroll bars, and the close button that reports before it hides.
#include "mainwindow/hdrinfodock.h"

#include <QApplication>
#include <QMainWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>

#include <gtest/gtest.h>

namespace
{
// A shown main window with one information dock in the given area.
struct DockHost
{
    // The main window is the dock's parent and deletes it, so the raw pointer needs no cleanup.
    // The central widget competes with the dock for space, as in a real window.
    explicit DockHost(Qt::DockWidgetArea area)
    {
        window.resize(900, 700);
        window.setCentralWidget(new QWidget(&window));
        dock = new HDRInfoDockWidget(QStringLiteral("Informationen"), &window);
        window.addDockWidget(area, dock);
        window.show();
        settle();
    }
    static void settle()
    {
        // Handling one layout or show event can post further ones, so a single pass might leave
        // sizes unfinished.
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }
    QMainWindow window;
    HDRInfoDockWidget* dock = nullptr;
};

// Produces 120 paragraphs that may not wrap, so the text overflows the page both downwards and
// sideways.
QString longText()
{
    QString html;
    for (int i = 0; i < 120; ++i)
        html += QStringLiteral("<p style=\"white-space:pre\">Zeile %1 mit einem sehr langen Text, der breiter ist als "
                               "jedes Dock und jede Seite</p>")
                    .arg(i);
    return html;
}
}  // namespace

TEST(InfoDock, FixedSizeDependsOnWhereTheDockIs)
{
    // 16777215 is Qt's largest widget size and means no limit. Docked at the top or bottom only
    // the height is pinned, at the left only the width; a floating dock has a minimum but may grow
    // freely.
    const struct
    {
        Qt::DockWidgetArea area;
        bool floating;
        QSize minimum;
        QSize maximum;
    } cases[] = {
        {Qt::BottomDockWidgetArea, false, QSize(1, 193), QSize(16777215, 193)},
        {Qt::TopDockWidgetArea, false, QSize(1, 193), QSize(16777215, 193)},
        {Qt::LeftDockWidgetArea, false, QSize(312, 200), QSize(312, 16777215)},
        {Qt::BottomDockWidgetArea, true, QSize(312, 200), QSize(16777215, 16777215)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(QStringLiteral("area %1 floating %2").arg(int(c.area)).arg(c.floating).toStdString());
        // A fresh window for each case keeps the limits and floating state of one from reaching
        // the next.
        DockHost host(c.area);
        host.dock->EnableFixedSize(true);
        DockHost::settle();
        if (c.floating)
        {
            host.dock->setFloating(true);  // shows the dock anew as a window of its own
            DockHost::settle();
        }
        EXPECT_EQ(host.dock->minimumSize(), c.minimum);
        EXPECT_EQ(host.dock->maximumSize(), c.maximum);
        if (c.area == Qt::BottomDockWidgetArea && !c.floating)
        {
            EXPECT_EQ(host.dock->height(), 193);
            EXPECT_GT(host.dock->width(), 312);  // takes the width of the window
        }
        if (c.floating)
        {
            // Asks for less than the minimum on both axes; Qt must hold the dock at 312 x 200 or
            // more.
            host.dock->resize(100, 50);
            DockHost::settle();
            EXPECT_GE(host.dock->width(), 312);
            EXPECT_GE(host.dock->height(), 200);
        }
    }
}

TEST(InfoDock, FixedSizeOnAHiddenDockWaitsForItsShowAndOffLiftsEveryLimit)
{
    DockHost host(Qt::LeftDockWidgetArea);
    HDRInfoDockWidget* dock = host.dock;
    // Sets a known starting point of 1 x 1 and no maximum, against which the delayed change below
    // can be seen.
    dock->EnableFixedSize(false);
    EXPECT_EQ(dock->minimumSize(), QSize(1, 1));
    EXPECT_EQ(dock->maximumSize(), QSize(16777215, 16777215));

    dock->hide();
    dock->EnableFixedSize(true);
    EXPECT_TRUE(dock->IsFixedSize());
    EXPECT_EQ(dock->minimumSize(), QSize(1, 1));  // only stored while hidden
    // Showing applies the stored switch: in the left area, minimum and maximum width both become
    // 312.
    dock->show();
    DockHost::settle();
    EXPECT_EQ(dock->minimumWidth(), 312);
    EXPECT_EQ(dock->maximumWidth(), 312);

    dock->EnableFixedSize(false);
    dock->setFloating(true);
    DockHost::settle();
    // Only a width below 312 is expected, not exactly 40, since the window system may impose a
    // minimum of its own.
    dock->resize(40, 30);
    DockHost::settle();
    EXPECT_LT(dock->width(), 312);
}

TEST(InfoDock, StartPageIsCentredAndNeverShowsAScrollBar)
{
    DockHost host(Qt::TopDockWidgetArea);
    HDRInfoDockWidget* dock = host.dock;
    dock->SetIsTitleScreen(true);
    // The sizes below need the limits off: a height of 180 lies under the 200 a floating dock with
    // fixed size keeps.
    dock->EnableFixedSize(false);
    dock->UpdateText(longText());
    dock->hide();
    dock->show();
    DockHost::settle();
    // One wide and low, one narrow and taller, so the centring must hold again after a resize and
    // not just after the first show.
    for (const QSize size : {QSize(700, 180), QSize(400, 260)})
    {
        SCOPED_TRACE(size.width());
        dock->setFloating(true);
        dock->resize(size);
        DockHost::settle();
        QScrollBar* v = dock->m_pTextBrowser->verticalScrollBar();
        QScrollBar* h = dock->m_pTextBrowser->horizontalScrollBar();
        // Proves that the text really overflows; with a maximum of 0 the centre would be 0 and the
        // next check would pass without any centring.
        EXPECT_GT(v->maximum(), 0);
        // The cast cuts off the half: a maximum of 301 gives position 150.
        EXPECT_EQ(v->value(), static_cast<int>(v->maximum() * 0.5));
        EXPECT_EQ(h->value(), static_cast<int>(h->maximum() * 0.5));
        EXPECT_FALSE(v->isVisible());
        EXPECT_FALSE(h->isVisible());
        EXPECT_FALSE(dock->ScrollArea()->verticalScrollBar()->isVisible());
        EXPECT_FALSE(dock->ScrollArea()->horizontalScrollBar()->isVisible());
    }
}

TEST(InfoDock, CloseButtonReportsBeforeTheDockHides)
{
    DockHost host(Qt::BottomDockWidgetArea);
    HDRInfoDockWidget* dock = host.dock;
    EXPECT_TRUE(dock->features().testFlag(QDockWidget::DockWidgetClosable));
    EXPECT_EQ(dock->allowedAreas(), Qt::AllDockWidgetAreas);
    bool visibleWhenReported = false;
    // The lambda runs directly inside the emit, so it catches the dock's visibility at that very
    // moment; the spy only counts the signals.
    QObject::connect(dock, &HDRInfoDockWidget::closeClicked, [&] { visibleWhenReported = dock->isVisible(); });
    QSignalSpy spy(dock, &HDRInfoDockWidget::closeClicked);
    dock->close();
    EXPECT_EQ(spy.count(), 1);
    EXPECT_TRUE(visibleWhenReported);
    EXPECT_FALSE(dock->isVisible());

    // The help text of the dock itself is nothing.
    QString text = QStringLiteral("a");
    // Starting from a non-empty text reveals both an overwrite and an addition.
    dock->GetInfoText(text);
    EXPECT_EQ(text, QStringLiteral("a"));
}
