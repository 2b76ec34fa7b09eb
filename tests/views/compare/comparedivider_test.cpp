// The compare divider's geometry and mouse handling, without a window, and
// the luminance threshold bar's handles.
#include "views/hdrcomparedivider.h"
#include "views/hdrluminancelabel.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPixmap>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace
{
// A frame whose usable width and height (after the divider keeps its last
// row and column free) are w x h, starting at (left, top).
Helper::SRangedRect<int> frame(int left, int top, int w, int h)
{
    Helper::SRangedRect<int> r;
    r.SetRange(Helper::SRange<int>(0, 2000), Helper::SRange<int>(0, 2000));
    r.Set(left, top, left + w + 1, top + h + 1);
    return r;
}

QMouseEvent mouse(QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    return QMouseEvent(type, QPointF(p), QPointF(p), button, buttons, Qt::NoModifier);
}

void press(CCompareDivider& d, QPoint p, Qt::MouseButton b = Qt::LeftButton)
{
    const QMouseEvent e = mouse(QEvent::MouseButtonPress, p, b, b);
    d.OnMousePressEvent(&e);
}
void drag(CCompareDivider& d, QPoint p)
{
    const QMouseEvent e = mouse(QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton);
    d.OnMouseMoveEvent(&e);
}
void release(CCompareDivider& d, QPoint p, Qt::MouseButton b = Qt::LeftButton)
{
    const QMouseEvent e = mouse(QEvent::MouseButtonRelease, p, b, Qt::NoButton);
    d.OnMouseReleaseEvent(&e);
}
}  // namespace

TEST(CompareDivider, SmallFramesLeaveItUnavailable)
{
    for (QSize s : {QSize(9, 300), QSize(300, 9), QSize(0, 0)})
    {
        SCOPED_TRACE(s.width() * 1000 + s.height());
        CCompareDivider d;
        d.SetOrientation(CCompareDivider::eOrientationVertical);
        Helper::SRangedRect<int> r;
        r.SetRange(Helper::SRange<int>(0, 2000), Helper::SRange<int>(0, 2000));
        r.Set(20, 20, 20 + s.width(), 20 + s.height());
        d.SetImageFrame(r);
        EXPECT_FALSE(d.IsAvailable());
        EXPECT_EQ(d.GetDividerPoints(), QLine());
        Helper::SRangedPointRel p1(0.5f, 0.5f), p2(0.5f, 0.5f);
        d.GetDividerPointsRel(p1, p2);
        EXPECT_EQ(p1.X(), 0.0f);
        EXPECT_EQ(p2.Y(), 0.0f);
        press(d, QPoint(25, 25));
        EXPECT_FALSE(d.IsActive());
        EXPECT_EQ(d.GetPosition(), 0.5f);
    }
    // Ten pixels are enough.
    CCompareDivider d;
    Helper::SRangedRect<int> r;
    r.SetRange(Helper::SRange<int>(0, 100), Helper::SRange<int>(0, 100));
    r.Set(0, 0, 10, 10);
    d.SetImageFrame(r);
    EXPECT_TRUE(d.IsAvailable());
}

TEST(CompareDivider, LinePlacesFollowThePositionWithinTheMargins)
{
    struct Case
    {
        CCompareDivider::EOrientation orientation;
        float position;
        QLine expected;  // in a 400 x 300 frame at (50, 40)
    };
    const Case cases[] = {
        {CCompareDivider::eOrientationVertical, 0.5f, QLine(250, 40, 250, 340)},
        {CCompareDivider::eOrientationVertical, 0.0f, QLine(60, 40, 60, 340)},
        {CCompareDivider::eOrientationVertical, 1.0f, QLine(440, 40, 440, 340)},
        {CCompareDivider::eOrientationVertical, 0.25f, QLine(150, 40, 150, 340)},
        // Horizontal: position 1 near the top, 0 near the bottom.
        {CCompareDivider::eOrientationHorizontal, 1.0f, QLine(50, 50, 450, 50)},
        {CCompareDivider::eOrientationHorizontal, 0.0f, QLine(50, 330, 450, 330)},
        {CCompareDivider::eOrientationHorizontal, 0.5f, QLine(50, 190, 450, 190)},
        // The diagonals run through the corners at 0.5.
        {CCompareDivider::eOrientationDiagonal1, 0.5f, QLine(450, 40, 50, 340)},
        {CCompareDivider::eOrientationDiagonal2, 0.5f, QLine(50, 40, 450, 340)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(int(c.orientation) * 10 + int(c.position * 4));
        CCompareDivider d;
        d.SetImageFrame(frame(50, 40, 400, 300));
        d.SetOrientation(c.orientation);
        EXPECT_EQ(d.GetPosition(), 0.5f);
        d.SetPosition(c.position);
        EXPECT_EQ(d.GetDividerPoints(), c.expected);
    }
    // Diagonal 1 moves toward the bottom-right corner and stays in the frame.
    CCompareDivider d;
    d.SetImageFrame(frame(0, 0, 400, 300));
    d.SetOrientation(CCompareDivider::eOrientationDiagonal1);
    d.SetPosition(0.9f);
    const QLine moved = d.GetDividerPoints();
    EXPECT_GT(moved.x1() + moved.x2(), 400);
    for (QPoint p : {moved.p1(), moved.p2()})
        EXPECT_TRUE(d.IsHittingFrame(p)) << p.x() << "," << p.y();
    // Relative end points are fractions of the frame.
    d.SetOrientation(CCompareDivider::eOrientationVertical);
    Helper::SRangedPointRel p1, p2;
    d.GetDividerPointsRel(p1, p2);
    EXPECT_FLOAT_EQ(p1.X(), 0.5f);
    EXPECT_FLOAT_EQ(p1.Y(), 0.0f);
    EXPECT_FLOAT_EQ(p2.Y(), 1.0f);
}

TEST(CompareDivider, ShortRailKeepsTheLineAtTheCentre)
{
    CCompareDivider d;
    d.SetImageFrame(frame(0, 0, 20, 100));
    d.SetOrientation(CCompareDivider::eOrientationVertical);
    for (float p : {0.0f, 0.3f, 1.0f})
    {
        d.SetPosition(p);
        EXPECT_EQ(d.GetDividerPoints().x1(), 10);
    }
}

TEST(CompareDivider, PressesJumpOrGrabAndDragsClampAtTheMargins)
{
    CCompareDivider d;
    d.SetImageFrame(frame(0, 0, 400, 300));
    d.SetOrientation(CCompareDivider::eOrientationVertical);

    // Outside the frame nothing happens; neither with the other button.
    press(d, QPoint(420, 100));
    press(d, QPoint(100, 100), Qt::RightButton);
    EXPECT_FALSE(d.IsActive());
    EXPECT_EQ(d.GetDividerPoints().x1(), 200);

    // 13 pixels away: the line jumps under the pointer and the drag starts.
    press(d, QPoint(213, 100));
    EXPECT_TRUE(d.IsActive());
    EXPECT_EQ(d.GetDividerPoints().x1(), 213);
    drag(d, QPoint(300, 120));
    EXPECT_EQ(d.GetDividerPoints().x1(), 300);
    // A release with another button leaves the drag running.
    release(d, QPoint(300, 120), Qt::RightButton);
    EXPECT_TRUE(d.IsActive());
    // Beyond the frame the position clamps and the line rests at the margin.
    drag(d, QPoint(900, 120));
    EXPECT_EQ(d.GetPosition(), 1.0f);
    EXPECT_EQ(d.GetDividerPoints().x1(), 390);
    release(d, QPoint(900, 120));
    EXPECT_FALSE(d.IsActive());
    EXPECT_FALSE(d.IsHovered());

    // Hovering the line and pressing within reach grabs it with its offset:
    // the line does not jump, and follows the pointer by the same amount.
    d.SetPosition(0.5f);
    const QMouseEvent hover = mouse(QEvent::MouseMove, QPoint(195, 50), Qt::NoButton, Qt::NoButton);
    d.OnMouseMoveEvent(&hover);
    EXPECT_TRUE(d.IsHovered());
    press(d, QPoint(195, 50));
    EXPECT_TRUE(d.IsActive());
    EXPECT_EQ(d.GetDividerPoints().x1(), 200);
    drag(d, QPoint(95, 50));
    EXPECT_EQ(d.GetDividerPoints().x1(), 100);

    // Leaving ends everything.
    QEvent leave(QEvent::Leave);
    d.OnLeaveEvent(&leave);
    EXPECT_FALSE(d.IsActive());
    EXPECT_FALSE(d.IsHovered());
}

TEST(LuminanceBar, HandlesSitAtTheirDefaultsAndPushEachOther)
{
    CLuminanceLabel bar;
    bar.resize(600, 29);
    EXPECT_EQ(bar.Handle(0)->GetPos(), 31);
    EXPECT_EQ(bar.Handle(1)->GetPos(), 569);
    EXPECT_EQ((float)bar.GetPosRel(2), 0.0f);

    struct Case
    {
        unsigned int index;
        float to;
        float a, b;
    };
    const Case cases[] = {
        {0, 0.93f, 0.93f, 0.98f},
        {1, 0.06f, 0.01f, 0.06f},
        {0, -1.0f, 0.0f, 21.0f / 22.0f},
        {1, 2.0f, 1.0f / 22.0f, 1.0f},
    };
    for (const Case& c : cases)
    {
        bar.Reset();
        bar.SetHandlePos(c.index, c.to);
        EXPECT_NEAR(bar.GetPosRel(0), c.a, 1e-6f);
        EXPECT_NEAR(bar.GetPosRel(1), c.b, 1e-6f);
    }
    EXPECT_EQ(bar.GetXPosRel(-50), 0.0f);
    EXPECT_FLOAT_EQ(bar.GetXPosRel(4 + 296), 0.5f);
}

TEST(LuminanceBar, DraggingStopsAtThePushLimitsAndDoubleClickRestores)
{
    CLuminanceLabel bar;
    bar.resize(600, 29);
    auto send = [&](QEvent::Type type, int x, Qt::MouseButton b, Qt::MouseButtons held) {
        QMouseEvent e(type, QPointF(x, 20), QPointF(x, 20), b, held, Qt::NoModifier);
        QApplication::sendEvent(&bar, &e);
    };
    QSignalSpy updates(&bar, &CLuminanceLabel::SigUpdate);

    // Before the first legend the bar ignores the mouse.
    send(QEvent::MouseMove, 31, Qt::NoButton, Qt::NoButton);
    send(QEvent::MouseButtonPress, 31, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(bar.GetActiveHandle(), ~0u);
    EXPECT_EQ(updates.count(), 0);

    bar.Update(1);
    ASSERT_FALSE(bar.pixmap().isNull());
    EXPECT_EQ(bar.pixmap().size(), QSize(592, 17));

    // A press away from both handles starts no drag.
    send(QEvent::MouseMove, 300, Qt::NoButton, Qt::NoButton);
    send(QEvent::MouseButtonPress, 300, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(bar.GetActiveHandle(), ~0u);
    send(QEvent::MouseButtonRelease, 300, Qt::LeftButton, Qt::NoButton);

    // Handle 0 dragged far right stops at 0.95 and pushes handle 1 to 1.
    send(QEvent::MouseMove, 33, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(bar.GetMouseOverHandle(), 0u);
    send(QEvent::MouseButtonPress, 33, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(bar.GetActiveHandle(), 0u);
    send(QEvent::MouseMove, 900, Qt::NoButton, Qt::LeftButton);
    EXPECT_FLOAT_EQ(bar.GetPosRel(0), 0.95f);
    EXPECT_FLOAT_EQ(bar.GetPosRel(1), 1.0f);
    send(QEvent::MouseButtonRelease, 900, Qt::LeftButton, Qt::NoButton);

    // Handle 1 (now at the right end) dragged far left stops at 0.05 and
    // pushes handle 0 to 0.
    const int x1 = bar.Handle(1)->GetPos();
    send(QEvent::MouseMove, x1, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(bar.GetMouseOverHandle(), 1u);
    send(QEvent::MouseButtonPress, x1, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(bar.GetActiveHandle(), 1u);
    send(QEvent::MouseMove, -300, Qt::NoButton, Qt::LeftButton);
    EXPECT_FLOAT_EQ(bar.GetPosRel(1), 0.05f);
    EXPECT_FLOAT_EQ(bar.GetPosRel(0), 0.0f);
    send(QEvent::MouseButtonRelease, -300, Qt::LeftButton, Qt::NoButton);
    EXPECT_GT(updates.count(), 6);

    // A double click on the hovered handle 1 puts it back and leaves handle 0
    // (the widget's own handler then takes it as a press as well).
    const int before = updates.count();
    send(QEvent::MouseMove, bar.Handle(1)->GetPos(), Qt::NoButton, Qt::NoButton);
    send(QEvent::MouseButtonDblClick, bar.Handle(1)->GetPos(), Qt::LeftButton, Qt::LeftButton);
    EXPECT_FLOAT_EQ(bar.GetPosRel(1), 21.0f / 22.0f);
    EXPECT_FLOAT_EQ(bar.GetPosRel(0), 0.0f);
    EXPECT_EQ(updates.count(), before + 3);
    // Without a hovered handle a double click sends nothing of its own.
    send(QEvent::MouseButtonRelease, 300, Qt::LeftButton, Qt::NoButton);
    const int after = updates.count();
    send(QEvent::MouseButtonDblClick, 300, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(updates.count(), after + 1);
    EXPECT_FLOAT_EQ(bar.GetPosRel(0), 0.0f);
}
