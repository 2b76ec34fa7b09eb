// The program's cursors (pictures and hot spots) and the checkable exposure
// thumbnail label.
#include "tests/widgets/widgets_support.h"

#include "views/hdrexposurelabel.h"
#include "widgets/hdrcursor.h"

#include <QEnterEvent>
#include <QImage>
#include <QPixmap>
#include <QSignalSpy>

#include <gtest/gtest.h>

// Runs the cursor setup and compares each cursor's hot spot and pixels with its resource picture,
// then clicks exposure labels and reads back their signals, checked flag and style sheet. The
// cursors are shared by the whole program, so what they look like before Init can be tested only
// if nothing has run it yet. The labels are built anew for each scenario, and their checked state
// is observed both in the flag and in the border width parsed from the style sheet.
TEST(Cursor, EachCursorPointsWithItsHotSpot)
{
    struct Case
    {
        const char* name;
        // Points at the shared cursor itself, so a table filled before Init still sees the
        // pictures that Init assigns.
        const QCursor* cursor;
        QPoint hotSpot;
    };
    const Case cases[] = {
        {"Arrow", &HDRCursor::Arrow, {0, 0}},
        {"Pipette", &HDRCursor::Pipette, {0, 31}},
        {"ClosedHand", &HDRCursor::ClosedHand, {8, 8}},
        {"OpenHand", &HDRCursor::OpenHand, {8, 8}},
        {"Cross", &HDRCursor::Cross, {16, 16}},
        {"Paint", &HDRCursor::Paint, {0, 0}},
        {"PaintStamp", &HDRCursor::PaintStamp, {0, 0}},
        {"Smooth", &HDRCursor::Smooth, {0, 0}},
        {"SmoothStamp", &HDRCursor::SmoothStamp, {0, 0}},
        {"DeGhost", &HDRCursor::DeGhost, {0, 0}},
        {"Clear", &HDRCursor::Clear, {0, 0}},
        {"ClearStamp", &HDRCursor::ClearStamp, {0, 0}},
        {"DragDirection", &HDRCursor::DragDirection, {8, 8}},
    };
    // Before Init every cursor is the default arrow (unless an earlier test
    // of this program has already run Init).
    if (HDRCursor::Arrow.pixmap().isNull())
    {
        for (const Case& c : cases)
            EXPECT_EQ(c.cursor->shape(), Qt::ArrowCursor) << c.name;
    }

    // Init runs twice because a repeated call must leave the same cursors as the first.
    for (int round = 0; round < 2; ++round)
    {
        HDRCursor::Init();
        for (const Case& c : cases)
        {
            EXPECT_EQ(c.cursor->shape(), Qt::BitmapCursor) << c.name;
            EXPECT_EQ(c.cursor->hotSpot(), c.hotSpot) << c.name;
            // Compared premultiplied, as a pixmap holds it: taken back to
            // straight alpha, a half-transparent pixel may come out one code
            // apart, depending on the processor's conversion routine.
            const QImage image =
                c.cursor->pixmap().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
            ASSERT_EQ(image.size(), QSize(32, 32)) << c.name;
            EXPECT_EQ(image, QImage(QStringLiteral(":/cursor/Cursor_%1.png").arg(QLatin1String(c.name)))
                                 .convertToFormat(QImage::Format_ARGB32_Premultiplied))
                << c.name;
            // The picture is drawn where it clicks: the hot spot or a
            // neighbouring pixel is not transparent, and the corners away
            // from the hot spot are.
            int alpha = 0;
            // Looks at the 3 by 3 pixels around the hot spot and skips those outside the picture.
            // A corner hot spot such as (0, 31) leaves four: x 0 to 1, y 30 to 31.
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                {
                    const QPoint p = c.hotSpot + QPoint(dx, dy);
                    if (image.rect().contains(p))
                        alpha = std::max(alpha, qAlpha(image.pixel(p)));
                }
            // At least one of these pixels has to be more than half opaque; a faint edge is not
            // enough.
            EXPECT_GT(alpha, 128) << c.name;
        }
    }
    // The cross clicks with its centre pixel, drawn in white.
    const QImage cross = HDRCursor::Cross.pixmap().toImage();
    // QColor built from a pixel value ignores its alpha, so this compares the colour alone.
    EXPECT_EQ(QColor(cross.pixel(16, 16)), QColor(250, 250, 250));
}

namespace
{
// Sends a whole click, press then release. The point (10, 10) lies inside even the narrowest label
// used here, which is 24 pixels wide.
void press(QWidget* w)
{
    widgetstest::mouse(w, QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton);
    widgetstest::mouse(w, QEvent::MouseButtonRelease, QPoint(10, 10), Qt::NoButton);
}

// Reads the first border width in the style sheet, or gives -1 if there is none. The 14 is the
// length of the searched text including its blank: in "border-width: 4px" the match is at 0 and
// "px" at 15, so 15 - 0 - 14 = 1 character is taken, the "4".
int borderWidth(const QWidget* w)
{
    const QString s = w->styleSheet();
    const int at = s.indexOf(QStringLiteral("border-width: "));
    return at < 0 ? -1 : s.mid(at + 14, s.indexOf(QStringLiteral("px"), at) - at - 14).toInt();
}
}  // namespace

TEST(ExposureLabel, ClickedIsSentBeforeTheStateToggles)
{
    HDRExposureLabel label;
    EXPECT_EQ(label.size(), QSize(104, 60));
    EXPECT_EQ(label.frameShape(), QFrame::Box);
    EXPECT_TRUE(label.styleSheet().isEmpty());

    // The slot records the flag as it stands during the signal. Two presses give false, then true,
    // the state before each toggle, so a receiver of clicked must not read the flag as the new
    // state.
    QList<bool> seen;
    QObject::connect(&label, &HDRExposureLabel::clicked, [&] { seen << label.m_bChecked; });
    press(&label);
    EXPECT_TRUE(label.m_bChecked);
    EXPECT_EQ(borderWidth(&label), 4);
    // No STYLE_ placeholder may remain in the finished style sheet.
    EXPECT_FALSE(label.styleSheet().contains(QStringLiteral("STYLE_")));
    press(&label);
    EXPECT_FALSE(label.m_bChecked);
    EXPECT_EQ(borderWidth(&label), 1);
    EXPECT_EQ(seen, (QList<bool>{false, true}));

    // The width is set before SetChecked, which builds the style from it: 3 gives a checked border
    // of 5, where the default gave 4.
    label.m_iBorderWidth = 3;
    label.SetChecked(true);
    EXPECT_EQ(borderWidth(&label), 5);
}

TEST(ExposureLabel, KeepCheckedIgnoreClicksAndNotCheckableModes)
{
    {
        HDRExposureLabel label;
        // A second press does not uncheck the label in this mode, yet both presses still send
        // clicked.
        label.m_bKeepChecked = true;
        QSignalSpy clicked(&label, &HDRExposureLabel::clicked);
        press(&label);
        press(&label);
        EXPECT_TRUE(label.m_bChecked);
        EXPECT_EQ(clicked.count(), 2);
    }
    {
        HDRExposureLabel label;
        label.m_bIgnoreClicks = true;
        QSignalSpy clicked(&label, &HDRExposureLabel::clicked);
        QSignalSpy doubled(&label, &HDRExposureLabel::doubleClicked);
        QSignalSpy entered(&label, &HDRExposureLabel::entered);
        QSignalSpy left(&label, &HDRExposureLabel::left);
        // The double click brings a press with it, so this one call shows both that the press is
        // ignored and that doubleClicked is still sent.
        widgetstest::doubleClick(&label, QPoint(10, 10));
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(&label, &enter);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&label, &leave);
        // Ignoring clicks covers the signal, the flag and the style, while the double click, enter
        // and leave signals go on working.
        EXPECT_EQ(clicked.count(), 0);
        EXPECT_FALSE(label.m_bChecked);
        EXPECT_TRUE(label.styleSheet().isEmpty());
        EXPECT_EQ(doubled.count(), 1);
        EXPECT_EQ(entered.count(), 1);
        EXPECT_EQ(left.count(), 1);
    }
    {
        HDRExposureLabel label;
        label.m_bCheckable = false;
        QSignalSpy clicked(&label, &HDRExposureLabel::clicked);
        // A label that is not checkable refuses the state from code as well as from the mouse; the
        // press afterwards only sends clicked.
        label.SetChecked(true);
        press(&label);
        EXPECT_EQ(clicked.count(), 1);
        EXPECT_FALSE(label.m_bChecked);
        EXPECT_TRUE(label.styleSheet().isEmpty());
    }
    {
        // The swatch behaves like a label that is not checkable without the test setting the flag,
        // and sends the clicked signal of its base class.
        HDRExposureLabelWeightColor swatch;
        EXPECT_EQ(swatch.size(), QSize(24, 60));
        QSignalSpy clicked(&swatch, &HDRExposureLabel::clicked);
        press(&swatch);
        EXPECT_EQ(clicked.count(), 1);
        EXPECT_FALSE(swatch.m_bChecked);
        EXPECT_TRUE(swatch.styleSheet().isEmpty());
    }
}

// Deletes the label from inside its own clicked signal. Since the flag toggles only after that
// signal, the press handler has to notice that the label is gone before it touches any member.
TEST(ExposureLabel, SlotMayDeleteTheLabel)
{
    auto* label = new HDRExposureLabel;
    QObject::connect(label, &HDRExposureLabel::clicked, [label] { delete label; });
    // Only the press: the label is gone afterwards (ASan reports any use).
    widgetstest::mouse(label, QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton);
    // No object is left to examine, so getting here without a crash is the result.
    SUCCEED();
}
