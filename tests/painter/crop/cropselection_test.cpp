// The crop selection and its handles, driven the way the crop window's view
// drives them: SetFrame, then after every mouse event Update.
#include "painter/hdrcropselection.h"
#include "painter/hdrcropwindow.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <gtest/gtest.h>

namespace
{
// A crop window (result mode, small screen) whose view carries the selection.
struct Fixture
{
    // Frame given as the view's picture rectangle; the selection's frame is
    // one pixel smaller at the right and bottom: 600 x 400 from (10, 10).
    explicit Fixture(int aspectId = 0) : window(nullptr, CCropWindow::eRESULT, QSize(1280, 1024))
    {
        if (aspectId)
            window.OnAspectChanged(aspectId);
        selection = window.View()->Selection();
        selection->Reset();
        Helper::SRangedRect<int> frame;
        frame.SetRange(Helper::SRange<int>(10, 611), Helper::SRange<int>(10, 411));
        frame.Maximise();
        selection->SetFrame(frame);
        selection->Update();
    }
    void move(QPoint p, Qt::MouseButtons held = Qt::NoButton)
    {
        QMouseEvent e(QEvent::MouseMove, QPointF(p), QPointF(p), Qt::NoButton, held, Qt::NoModifier);
        selection->OnMouseMoveEvent(&e);
        selection->Update();
    }
    void press(QPoint p, Qt::MouseButton b = Qt::LeftButton)
    {
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(p), QPointF(p), b, b, Qt::NoModifier);
        selection->OnMousePressEvent(&e);
        selection->Update();
    }
    void release(QPoint p, Qt::MouseButton b = Qt::LeftButton)
    {
        QMouseEvent e(QEvent::MouseButtonRelease, QPointF(p), QPointF(p), b, Qt::NoButton, Qt::NoModifier);
        selection->OnMouseReleaseEvent(&e);
        selection->Update();
    }
    // Hover, press, drag to `to`, release: the whole gesture of a user.
    void drag(QPoint from, QPoint to)
    {
        move(from);
        press(from);
        move(to, Qt::LeftButton);
        release(to);
    }
    QRect sel() const
    {
        const auto& s = selection->GetSelection();
        return QRect(QPoint(s.Left(), s.Top()), QPoint(s.Right(), s.Bottom()));
    }
    CCropWindow window;
    CCropSelection* selection = nullptr;
};
}  // namespace

TEST(CropSelection, FreeFrameIsTheWholePictureAndCannotBeMoved)
{
    Fixture f;
    EXPECT_EQ(f.selection->GetFrame().Width(), 600);
    EXPECT_EQ(f.selection->GetFrame().Height(), 400);
    EXPECT_EQ(f.sel(), QRect(QPoint(10, 10), QPoint(610, 410)));
    EXPECT_FALSE(f.selection->HasSelection());
    const Helper::SRangedRectRel rel = f.selection->GetRel();
    EXPECT_EQ(rel.Left(), 0.0f);
    EXPECT_EQ(rel.Right(), 1.0f);
    // The inside cannot be grabbed while the selection is the whole frame.
    f.drag(QPoint(300, 200), QPoint(350, 250));
    EXPECT_EQ(f.sel(), QRect(QPoint(10, 10), QPoint(610, 410)));
    // A second SetFrame does nothing until a reset.
    Helper::SRangedRect<int> other;
    other.SetRange(Helper::SRange<int>(0, 101), Helper::SRange<int>(0, 101));
    other.Maximise();
    f.selection->SetFrame(other);
    EXPECT_EQ(f.selection->GetFrame().Width(), 600);
}

TEST(CropSelection, EdgesStopBeforeTheOppositeEdgeAndAtTheFrame)
{
    Fixture f;
    // Left edge handle sits at (Left, centre y).
    f.drag(QPoint(10, 210), QPoint(700, 210));
    EXPECT_EQ(f.sel().left(), 610 - 40);
    EXPECT_TRUE(f.selection->HasSelection());
    f.drag(QPoint(570, 210), QPoint(-50, 210));
    EXPECT_EQ(f.sel().left(), 10);
    // Top-left corner into the picture, bottom edge upwards.
    f.drag(QPoint(10, 10), QPoint(110, 60));
    EXPECT_EQ(f.sel(), QRect(QPoint(110, 60), QPoint(610, 410)));
    f.drag(QPoint(360, 410), QPoint(360, 300));
    EXPECT_EQ(f.sel(), QRect(QPoint(110, 60), QPoint(610, 300)));
    const Helper::SRangedRectRel rel = f.selection->GetRel();
    EXPECT_FLOAT_EQ(rel.Left(), 100.0f / 600.0f);
    EXPECT_FLOAT_EQ(rel.Top(), 50.0f / 400.0f);
    EXPECT_FLOAT_EQ(rel.Right(), 1.0f);
    EXPECT_FLOAT_EQ(rel.Bottom(), 290.0f / 400.0f);
}

TEST(CropSelection, MovingKeepsTheSizeAndSlidesAlongTheFrame)
{
    Fixture f;
    f.drag(QPoint(10, 10), QPoint(210, 110));  // 400 x 300 at the bottom right
    ASSERT_EQ(f.sel(), QRect(QPoint(210, 110), QPoint(610, 410)));
    // Grab the inside and push far up and left, beyond the frame.
    f.drag(QPoint(400, 250), QPoint(-300, -300));
    EXPECT_EQ(f.sel(), QRect(QPoint(10, 10), QPoint(410, 310)));
    // Down and right along the bottom edge.
    f.drag(QPoint(200, 150), QPoint(300, 900));
    EXPECT_EQ(f.sel().bottom(), 410);
    EXPECT_EQ(f.sel().width() - 1, 400);
    EXPECT_EQ(f.sel().height() - 1, 300);
    EXPECT_EQ(f.sel().left(), 110);
}

TEST(CropSelection, HandlesSwitchOffWhenNarrowAndCornersWithAnAspect)
{
    Fixture f;
    // Squeeze the width below 40 pixels: one edge stops 40 px before the
    // other, so drag the right edge first, then shrink from the left (the
    // stop keeps 40); a width of 39 needs the frame's edge.
    f.drag(QPoint(610, 210), QPoint(60, 210));
    ASSERT_EQ(f.sel().width() - 1, 50);
    EXPECT_TRUE(f.selection->GetHandle(6)->IsEnabled());
    // Width 40 still has its side handles (more than 39).
    f.drag(QPoint(10, 210), QPoint(40, 210));
    ASSERT_EQ(f.sel().width() - 1, 40);
    EXPECT_TRUE(f.selection->GetHandle(6)->IsEnabled());
    EXPECT_TRUE(f.selection->GetHandle(0)->IsEnabled());
    // The centre handle moves it; at the frame's right edge the width cannot
    // drop, so set a narrow frame instead: a 30 px wide picture.
    f.selection->Reset();
    Helper::SRangedRect<int> narrow;
    narrow.SetRange(Helper::SRange<int>(10, 41), Helper::SRange<int>(10, 411));
    narrow.Maximise();
    f.selection->SetFrame(narrow);
    f.selection->Update();
    for (unsigned int i : {0u, 1u, 2u, 3u, 6u, 7u})
        EXPECT_FALSE(f.selection->GetHandle(i)->IsEnabled()) << i;
    for (unsigned int i : {4u, 5u, 8u})
        EXPECT_TRUE(f.selection->GetHandle(i)->IsEnabled()) << i;

    // With an aspect the corners are neither enabled nor hit.
    Fixture square(1);
    for (unsigned int i : {0u, 1u, 2u, 3u})
        EXPECT_FALSE(square.selection->GetHandle(i)->IsEnabled()) << i;
    const QRect before = square.sel();
    // Just outside the selection, within reach of the top-left corner.
    square.drag(before.topLeft() - QPoint(5, 0), before.topLeft() + QPoint(60, 60));
    EXPECT_EQ(square.sel(), before);
}

TEST(CropSelection, AspectOneIsCentredAndEdgeDragsKeepIt)
{
    Fixture f(1);
    // 600 x 400 frame: 400 x 400, dx 100, dy 0.
    EXPECT_EQ(f.sel(), QRect(QPoint(110, 10), QPoint(510, 410)));
    EXPECT_TRUE(f.selection->HasSelection());
    EXPECT_FLOAT_EQ(f.selection->GetRel().Left(), 100.0f / 600.0f);
    // Dragging the right edge in: the height follows about the centre.
    f.drag(QPoint(510, 210), QPoint(410, 210));
    const QRect q = f.sel();
    EXPECT_NEAR(q.right(), 410, 4);
    EXPECT_NEAR(double(q.width()) / double(q.height()), 1.0, 0.02);
    EXPECT_EQ(q.center().y(), 210);

    // 3 : 2 through the slot: the largest centred rectangle of that ratio.
    Fixture wide(3);
    EXPECT_FLOAT_EQ(wide.window.GetCropData().fAspect, 1.5f);
    EXPECT_EQ(wide.sel(), QRect(QPoint(10, 10), QPoint(610, 410)));  // 600 : 400 is 3 : 2
    wide.window.OnAspectChanged(8);
    EXPECT_EQ(wide.window.GetCropData().fAspect, -1.0f);
}

TEST(CropSelection, RightButtonDoesNothingAndLeavingEndsADrag)
{
    Fixture f;
    f.move(QPoint(10, 210));
    f.press(QPoint(10, 210), Qt::RightButton);
    f.move(QPoint(200, 210), Qt::RightButton);
    EXPECT_EQ(f.sel().left(), 10);
    EXPECT_FALSE(f.selection->IsHandleActive());

    f.move(QPoint(10, 210));
    f.press(QPoint(10, 210));
    f.move(QPoint(100, 210), Qt::LeftButton);
    ASSERT_EQ(f.sel().left(), 100);
    // Releasing the right button does not end the drag.
    f.release(QPoint(100, 210), Qt::RightButton);
    EXPECT_TRUE(f.selection->IsHandleActive());
    QEvent leave(QEvent::Leave);
    f.selection->OnLeaveEvent(&leave);
    EXPECT_FALSE(f.selection->IsHandleActive());
    f.move(QPoint(300, 210), Qt::LeftButton);
    EXPECT_EQ(f.sel().left(), 100);
}

TEST(CropSelection, PaintsOutlineHelpLinesAndHandles)
{
    Fixture f;
    f.drag(QPoint(10, 10), QPoint(110, 110));  // 500 x 300 from (110, 110)
    auto paint = [&] {
        QImage image(700, 500, QImage::Format_RGB32);
        image.fill(0xff000000u);
        QPainter p(&image);
        f.selection->OnPaint(p);
        return image;
    };
    auto lightRows = [](const QImage& image, int x) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            if (image.pixel(x, y) == QColor(Qt::lightGray).rgb())
                ++n;
        return n;
    };
    const QImage plain = paint();
    EXPECT_EQ(lightRows(plain, 110 + 167), 0);
    // Thirds: vertical lines at 1/3 and 2/3 of the width (dashed).
    f.window.OnHelpLinesChanged(2);
    const QImage thirds = paint();
    EXPECT_GT(lightRows(thirds, 110 + 167), 60);
    EXPECT_GT(lightRows(thirds, 110 + 333), 60);
    EXPECT_LE(lightRows(thirds, 110 + 250), 2);  // only where the horizontal lines cross
    // The bottom-right corner handle is drawn in its idle grey.
    EXPECT_EQ(thirds.pixel(610 - 2, 410 - 2), QColor(160, 160, 160).rgb());
    f.window.OnHelpLinesChanged(7);
    EXPECT_EQ(f.window.GetCropData().fHelpLine, -1.0f);
}
