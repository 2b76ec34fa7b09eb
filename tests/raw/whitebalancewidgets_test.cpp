// The white-balance strip turns presses and drags into kelvin; the
// temperature field reports each focus gain.
#include "raw/hdrwhitebalancewidgets.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace
{
void SendMouse(QWidget* w, QEvent::Type type, int x, Qt::MouseButton button, Qt::MouseButtons held)
{
    const QPointF pos(x, 10);
    QMouseEvent e(type, pos, w->mapToGlobal(pos), button, held, Qt::NoModifier);
    // sendEvent returns only after the widget has handled the event, so the callers can read the
    // spy straight away.
    QApplication::sendEvent(w, &e);
}
}  // namespace

TEST(WhiteBalanceLabel, PressesAndDragsGiveKelvinAcrossTheStrip)
{
    HDRWhiteBalanceLabel strip;
    strip.setFixedSize(270, 30);
    QSignalSpy picked(&strip, &HDRWhiteBalanceLabel::valueSelected);

    const struct
    {
        // 270 pixels span 15500 kelvin, starting at 1000: x = 27 gives 1000 + 27/270 * 15500 =
        // 2550. The comparison is exact, so at x = 269 the float rounding is part of the expected
        // value.
        int x;
        float kelvin;
    } presses[] = {{0, 1000.0f}, {27, 2550.0f}, {135, 8750.0f}, {269, 16442.59375f}};
    for (const auto& p : presses)
    {
        picked.clear();
        SendMouse(&strip, QEvent::MouseButtonPress, p.x, Qt::LeftButton, Qt::LeftButton);
        ASSERT_EQ(picked.count(), 1) << p.x;
        EXPECT_EQ(picked.at(0).at(0).toFloat(), p.kelvin) << p.x;
        SendMouse(&strip, QEvent::MouseButtonRelease, p.x, Qt::LeftButton, Qt::NoButton);
        EXPECT_EQ(picked.count(), 1);  // nothing on release
    }

    // Any button picks; a drag beyond the edges is not clamped here.
    picked.clear();
    SendMouse(&strip, QEvent::MouseButtonPress, 135, Qt::RightButton, Qt::RightButton);
    // The same straight line carried on past both ends: -27 gives 1000 - 1550 = -550, and 297
    // gives 1000 + 17050 = 18050.
    SendMouse(&strip, QEvent::MouseMove, -27, Qt::NoButton, Qt::RightButton);
    SendMouse(&strip, QEvent::MouseMove, 297, Qt::NoButton, Qt::RightButton);
    ASSERT_EQ(picked.count(), 3);
    EXPECT_EQ(picked.at(0).at(0).toFloat(), 8750.0f);
    EXPECT_EQ(picked.at(1).at(0).toFloat(), -550.0f);
    EXPECT_EQ(picked.at(2).at(0).toFloat(), 18050.0f);

    // Mouse tracking stays off: hovering without a button sends nothing.
    EXPECT_FALSE(strip.hasMouseTracking());
    strip.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&strip, 60000));
    // Cleared once the window is up, so that only the two hover moves are counted.
    picked.clear();
    QTest::mouseMove(&strip, QPoint(40, 10));
    QTest::mouseMove(&strip, QPoint(80, 12));
    EXPECT_EQ(picked.count(), 0);
}

TEST(WhiteBalanceSpinBox, ReportsEveryFocusGainAfterTheBaseClass)
{
    QWidget window;
    QVBoxLayout* layout = new QVBoxLayout(&window);
    QLineEdit* before = new QLineEdit(&window);
    HDRWhiteBalanceSpinBox* field = new HDRWhiteBalanceSpinBox(&window);
    layout->addWidget(before);
    layout->addWidget(field);
    window.show();
    window.activateWindow();
    // Qt sends focus events only within the active window. Without this wait setFocus would merely
    // note the widget and no gain would be reported.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, 60000));
    before->setFocus(Qt::OtherFocusReason);

    bool focusedWhenSent = false;
    int sent = 0;
    QObject::connect(field, &HDRWhiteBalanceSpinBox::gotFocus, [&] {
        ++sent;
        // Read inside the slot, because after the key click has returned the field holds the focus
        // whatever the order was.
        focusedWhenSent = field->hasFocus();
    });
    QTest::keyClick(before, Qt::Key_Tab);
    EXPECT_EQ(sent, 1);
    EXPECT_TRUE(focusedWhenSent);

    // The focus has to leave the field first: setFocus on a widget that already has it sends no
    // event.
    before->setFocus(Qt::MouseFocusReason);
    field->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(sent, 2);
}
