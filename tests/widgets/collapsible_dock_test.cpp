// The collapsible group (folding, margins, icons, disabled folding) and the
// dock base (widths, scrolling, highlight and help text).
#include "tests/widgets/infohost_support.h"
#include "tests/widgets/widgets_support.h"

#include "widgets/hdrcollapsible.h"
#include "widgets/hdrdockwidget.h"
#include "widgets/hdricons.h"
#include "widgets/hdrinfohost.h"

#include <QDockWidget>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace
{
// The arrow label: the header's label that shows a picture.
QLabel* arrowLabel(HDRCollapsible& group)
{
    // The width of 22 finds the arrow even while it has no pixmap; the first label that meets
    // either condition is taken.
    for (QLabel* l : group.Header()->findChildren<QLabel*>())
        if (!l->pixmap().isNull() || l->width() == 22)
            return l;
    return nullptr;
}

// The empty fallback icon turns a name the theme lacks into a null image, which the caller can
// test for. QImage compares unequal when the formats differ, so both sides of a comparison are
// converted to ARGB32.
QImage themeIcon(const QString& name)
{
    return QIcon::fromTheme(name, QIcon()).pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
}

// A dock with a known title and help text. It appends to the text instead of setting it, so
// anything left in the string from an earlier call would show up in what the host receives.
class TestDock : public HDRDockWidget
{
public:
    explicit TestDock(QWidget* parent = nullptr) : HDRDockWidget(QStringLiteral("Belichtungsreihe"), parent) {}
    void GetInfoText(QString& text) override { text += QStringLiteral("<b>Hilfe</b>"); }
};
}  // namespace

TEST(Collapsible, ClosingHidesSqueezesAndReopeningRestoresInsertedMargins)
{
    HDRIcons::InitTheme();
    HDRCollapsible group;
    group.SetHeader(QStringLiteral("Rauschen"));
    auto* content = new QLabel(QStringLiteral("Inhalt"));
    group.AddWidget(content, true, true);
    auto* folded = new QHBoxLayout;
    folded->setContentsMargins(5, 6, 7, 8);
    // The flag decides whether closing squeezes the layout: this one goes to zero margins, while
    // the one inserted with false below keeps its 1, 2, 3, 4.
    group.InsertLayout(folded, true);
    auto* kept = new QHBoxLayout;
    kept->setContentsMargins(1, 2, 3, 4);
    group.InsertLayout(kept, false);
    // The group must be shown, since isVisible() is false for any child of a hidden window and the
    // checks on the content would prove nothing.
    group.show();
    QSignalSpy collapsed(&group, &HDRCollapsible::collapse);

    EXPECT_TRUE(group.IsOpened());
    EXPECT_EQ(group.IconName(), QStringLiteral("CollapsableArrowUp"));
    EXPECT_EQ(group.GroupLayout()->contentsMargins(), QMargins(11, 2, 11, 11));

    // A margin change while open is forgotten: reopening gives back the
    // margins the layout had when it was inserted.
    folded->setContentsMargins(20, 20, 20, 20);
    group.Collapse(false);
    EXPECT_FALSE(content->isVisible());
    EXPECT_EQ(folded->contentsMargins(), QMargins());
    EXPECT_EQ(kept->contentsMargins(), QMargins(1, 2, 3, 4));
    // Only the bottom margin of the group's own layout shrinks when it closes, from 11 to 2.
    EXPECT_EQ(group.GroupLayout()->contentsMargins(), QMargins(11, 2, 11, 2));
    EXPECT_EQ(group.IconName(), QStringLiteral("CollapsableArrowDown"));
    EXPECT_EQ(collapsed.count(), 1);

    // Closing a closed group still emits the signal. It must not store the squeezed zero margins
    // as the ones to restore, which the reopening below would reveal.
    group.Collapse(false);
    EXPECT_EQ(collapsed.count(), 2);
    EXPECT_EQ(folded->contentsMargins(), QMargins());

    // A header click with any button toggles.
    widgetstest::mouse(group.Header(), QEvent::MouseButtonPress, QPoint(5, 5), Qt::RightButton, Qt::RightButton);
    EXPECT_TRUE(group.IsOpened());
    EXPECT_TRUE(content->isVisible());
    // Back to the margins from the insertion, neither the 20s set later nor the zeros of the
    // closed state.
    EXPECT_EQ(folded->contentsMargins(), QMargins(5, 6, 7, 8));
    EXPECT_EQ(group.GroupLayout()->contentsMargins().bottom(), 11);
    EXPECT_EQ(collapsed.count(), 3);
}

TEST(Collapsible, ArrowIconFollowsOpenAndModifiedState)
{
    // The icons are looked up by name in the theme, so it has to be set up before the group and
    // themeIcon() ask for them.
    HDRIcons::InitTheme();
    HDRCollapsible group;
    QLabel* arrow = arrowLabel(group);
    ASSERT_NE(arrow, nullptr);
    struct Case
    {
        bool open, modified;
        const char* icon;
    };
    // Collects the pictures of the earlier cases, so that each new one is compared with all before
    // it: the four states must look different, not just have different names.
    QList<QImage> seen;
    for (const Case& c : {Case{true, false, "CollapsableArrowUp"}, Case{false, false, "CollapsableArrowDown"},
                          Case{true, true, "CollapsableArrowUp_Changed"},
                          Case{false, true, "CollapsableArrowDown_Changed"}})
    {
        // The flag changes while the group is still in the previous case's fold state. In the
        // third case it is set on a closed group that then opens, so the icon has to combine both
        // states.
        group.SetModified(c.modified);
        group.Collapse(c.open);
        EXPECT_EQ(group.IconName(), QLatin1String(c.icon));
        // The theme holds the picture, and the arrow shows it.
        const QImage expected = themeIcon(QLatin1String(c.icon));
        ASSERT_FALSE(expected.isNull()) << c.icon;
        EXPECT_EQ(arrow->pixmap().toImage().convertToFormat(QImage::Format_ARGB32), expected) << c.icon;
        for (const QImage& other : seen)
            EXPECT_NE(other, expected) << c.icon;
        seen << expected;
    }
    // Setting the same modified flag again changes nothing.
    group.Collapse(true);
    group.SetModified(true);
    // The cache key identifies the pixmap's data, so an equal key shows that the label was not
    // given a newly made picture, which a comparison of pixels could not tell.
    const qint64 key = arrow->pixmap().cacheKey();
    group.SetModified(true);
    EXPECT_EQ(arrow->pixmap().cacheKey(), key);
}

TEST(Collapsible, DisabledFoldingIgnoresClicksAndRestoresTheStateWhenEnabled)
{
    HDRCollapsible group;
    auto* content = new QLabel(QStringLiteral("Inhalt"));
    group.AddWidget(content, true, true);
    group.show();
    QLabel* arrow = arrowLabel(group);
    ASSERT_NE(arrow, nullptr);

    // Closed first, so that disabling has a state to override: the group is forced open, and the
    // closed state comes back once folding is enabled again.
    group.Collapse(false);
    group.EnableCollapse(false);
    EXPECT_TRUE(group.IsOpened());
    EXPECT_TRUE(content->isVisible());
    EXPECT_FALSE(arrow->isVisible());

    // The spy starts after the forced opening, so its count covers just the click and the
    // Collapse() call that must be ignored.
    QSignalSpy collapsed(&group, &HDRCollapsible::collapse);
    widgetstest::mouse(group.Header(), QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton);
    group.Collapse(false);
    EXPECT_TRUE(group.IsOpened());
    EXPECT_TRUE(content->isVisible());
    EXPECT_EQ(collapsed.count(), 0);

    group.EnableCollapse(true);
    EXPECT_FALSE(group.IsOpened());
    EXPECT_FALSE(content->isVisible());
    EXPECT_TRUE(arrow->isVisible());
    // A click works again after enabling and opens the group that was restored as closed.
    widgetstest::mouse(group.Header(), QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton);
    EXPECT_TRUE(group.IsOpened());
}

TEST(DockWidget, FixedWidthsVerticalScrollingAndNoCloseButton)
{
    QMainWindow window;
    auto* dock = new TestDock(&window);
    window.addDockWidget(Qt::LeftDockWidgetArea, dock);
    auto* tall = new QLabel(QStringLiteral("hoch"));
    // Larger than the room in both directions: 600 is wider than the content's 302, and 1500 is
    // higher than the 400 of the window. The width must hold regardless, and the height must be
    // reached by scrolling.
    tall->setMinimumSize(600, 1500);
    dock->ContentLayout()->addWidget(tall);
    window.resize(900, 400);
    window.show();
    // Lets the pending show and layout events run, so that the sizes below are the settled ones.
    QApplication::processEvents();

    EXPECT_EQ(dock->width(), 312);
    EXPECT_EQ(dock->minimumWidth(), 312);
    EXPECT_EQ(dock->maximumWidth(), 312);
    EXPECT_EQ(dock->ContentWidget()->width(), 302);
    EXPECT_EQ(dock->widget(), dock->ScrollArea());
    EXPECT_EQ(dock->ScrollArea()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // A maximum above 0 means that part of the content lies outside the view and can be scrolled
    // to.
    EXPECT_GT(dock->ScrollArea()->verticalScrollBar()->maximum(), 0);
    EXPECT_FALSE(dock->ScrollArea()->horizontalScrollBar()->isVisible());
    EXPECT_EQ(dock->ScrollArea()->verticalScrollBar()->contextMenuPolicy(), Qt::NoContextMenu);
    EXPECT_FALSE(dock->features().testFlag(QDockWidget::DockWidgetClosable));
    EXPECT_TRUE(dock->features().testFlag(QDockWidget::DockWidgetMovable));
    EXPECT_TRUE(dock->features().testFlag(QDockWidget::DockWidgetFloatable));
    EXPECT_EQ(dock->allowedAreas(), Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
}

TEST(DockWidget, HighlightFramesTheTitleAndPassesTheHelpTextEachTime)
{
    // Declared before the dock, so it is destroyed after it and outlives every call the dock can
    // make.
    widgetstest::RecordingInfoHost host;
    TestDock dock;
    EXPECT_EQ(dock.windowTitle(), QStringLiteral("Belichtungsreihe"));
    EXPECT_TRUE(host.texts.isEmpty());

    dock.SetHighlighted(true);
    EXPECT_EQ(dock.windowTitle(), QStringLiteral(">> Belichtungsreihe <<"));
    // Highlighting twice must not wrap the title in a second pair of arrows, yet it passes the
    // help text again, which gives two entries in the host.
    dock.SetHighlighted(true);
    EXPECT_EQ(dock.windowTitle(), QStringLiteral(">> Belichtungsreihe <<"));
    // Each highlight starts from an empty text.
    EXPECT_EQ(host.texts, QStringList({QStringLiteral("<b>Hilfe</b>"), QStringLiteral("<b>Hilfe</b>")}));

    // Taking the highlight away restores the plain title but sends nothing: the count stays at 2
    // and the host keeps the last help text.
    dock.SetHighlighted(false);
    EXPECT_EQ(dock.windowTitle(), QStringLiteral("Belichtungsreihe"));
    EXPECT_EQ(host.texts.size(), 2);
    EXPECT_EQ(host.text, QStringLiteral("<b>Hilfe</b>"));
}
