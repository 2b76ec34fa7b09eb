// The opacity-aware and neutral-value controls: silent and reported setters,
// the modified colour, double-click reset on the handle, the key input delay,
// wheel only with focus and right clicks with an identifier.
#include "tests/widgets/widgets_support.h"

#include "widgets/TW_Global.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleOptionSlider>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace GUI;
using widgetstest::ScopedClock;
using widgetstest::StyleChangeCounter;

using widgetstest::handleCentre;

// Drives the value controls through their setters and through synthetic key, wheel and mouse
// events, then compares the value, the signal count and the style sheet after the steps. Widgets
// are built anew in each test, so no control state passes from one test to the next. Inside a test
// the steps build on each other: signal counts are running totals unless the spy is cleared, and
// many expected values start from what an earlier step left. Reordering or inserting a step
// therefore shifts the numbers after it.
TEST(OpacitySlider, SilentAndReportedSetters)
{
    // With only a range given, the start, reset and neutral values all begin at its middle: (0 +
    // 100) / 2 = 50.
    COpacitySlider slider(0, 100);
    EXPECT_EQ(slider.GetValue(), 50);
    EXPECT_EQ(slider.GetResetValue(), 50);
    EXPECT_EQ(slider.GetNeutralValue(), 50);
    QSignalSpy changed(&slider, &COpacitySlider::SigValueChanged);

    struct Step
    {
        int value;
        bool silent;
        int expectedValue;
        int expectedSignals;  // in total so far
    };
    // The rows run in order on one slider. The silent 30 moves the value and also the value
    // remembered as last reported, so the reported 30 after it adds no signal; -5 is then clamped
    // to 0, which differs from 30 and brings the total to 2.
    const Step steps[] = {
        {50, false, 50, 0},   // the last reported value is the start value
        {120, false, 100, 1}, // clamped, reported once
        {100, false, 100, 1}, // same value: nothing
        {30, true, 30, 1},    // silent
        {30, false, 30, 1},   // a silent change is never reported later
        {-5, false, 0, 2},
    };
    for (const Step& s : steps)
    {
        slider.SetValue(s.value, s.silent);
        EXPECT_EQ(slider.GetValue(), s.expectedValue) << s.value;
        EXPECT_EQ(changed.count(), s.expectedSignals) << s.value;
    }

    // User input (the Qt slider's own signal) reports the same way.
    slider.setValue(70);
    // The total continues from the 2 signals the table left.
    EXPECT_EQ(changed.count(), 3);
    slider.SingleStepPlus();
    EXPECT_EQ(slider.GetValue(), 71);
    EXPECT_EQ(changed.count(), 4);
    // While disabled, the slider ignores the step methods too, not just user input.
    slider.setEnabled(false);
    slider.SingleStepMinus();
    EXPECT_EQ(slider.GetValue(), 71);

    // Out-of-range settings are clamped rather than refused: the reset value to the slider's
    // range, the input delay to 0 to 1000.
    slider.SetResetValue(500);
    EXPECT_EQ(slider.GetResetValue(), 100);
    slider.SetInputDelay(5000);
    EXPECT_EQ(slider.GetInputDelay(), 1000);
    slider.SetInputDelay(-3);
    EXPECT_EQ(slider.GetInputDelay(), 0);
}

TEST(OpacitySlider, ModifiedColourAndStyleSetOnlyOnChange)
{
    COpacitySlider slider(0, 100);
    slider.show();  // a style sheet change reaches a polished widget as a StyleChange
    slider.SetStyleSheet(QStringLiteral("stop:0 #000000, stop:1 #ffffff"));
    const QString base = slider.styleSheet();
    EXPECT_TRUE(base.startsWith(QStringLiteral("QSlider::groove:horizontal { background: qlineargradient(")));
    // Attached only after the base style is set, so that this first style change is not counted.
    StyleChangeCounter styleChanges(&slider);

    // The value is still 50, so the slider counts as modified as soon as the neutral value 0 is
    // enabled. These two setters do not restyle, which is why the sheet equals the base while
    // HasNeutralValue is already false.
    slider.SetNeutralValue(0);
    slider.SetNeutralValueEnabled(true);
    EXPECT_EQ(slider.styleSheet(), base);  // takes effect at the next restyle
    EXPECT_FALSE(slider.HasNeutralValue());

    slider.SetValue(40, false);
    // The modified look is the base text with handle rules appended, so the base must stay intact
    // as the leading part. The hover colour is derived from the modified colour by lighter(130).
    const QString modified = slider.styleSheet();
    EXPECT_EQ(modified, base + QStringLiteral("QSlider::handle:horizontal { background: #ff0000; }"
                                              "QSlider::handle:horizontal:hover { background: ") +
                            QColor(Qt::red).lighter(130).name() + QStringLiteral("; }"));
    // Only a lower bound is asked for here; the exact number is kept as the reference for the next
    // check.
    const int afterFirst = styleChanges.count();
    EXPECT_GE(afterFirst, 1);

    slider.SetValue(60, false);  // still modified: the same text is not set again
    slider.SetValue(60, true);
    EXPECT_EQ(styleChanges.count(), afterFirst);

    slider.SetValue(0, false);
    EXPECT_EQ(slider.styleSheet(), base);
    EXPECT_TRUE(slider.HasNeutralValue());

    // The slider is at its neutral value here, so the new colour shows only after the move to 10.
    // That move is silent: silence holds back the signal, not the restyling.
    slider.SetModifiedColor(QColor(0, 0x80, 0xff));
    slider.SetValue(10, true);
    EXPECT_TRUE(slider.styleSheet().contains(QStringLiteral("#0080ff")));
}

TEST(OpacitySlider, DoubleClickResetsOnlyOnTheHandle)
{
    COpacitySlider slider(0, 100);
    slider.resize(200, 20);
    slider.show();
    slider.SetValue(80, true);
    slider.SetResetValue(20);
    QSignalSpy changed(&slider, &COpacitySlider::SigValueChanged);

    // Away from the handle: nothing.
    const QPoint away(5, slider.height() / 2);
    // Guards the premise: were the handle under this point, the unchanged value below would prove
    // nothing.
    ASSERT_FALSE(slider.IsOnHandle(away));
    widgetstest::doubleClick(&slider, away);
    EXPECT_EQ(slider.GetValue(), 80);

    // The handle's place depends on the value, so its centre is taken only after the slider stands
    // at 80.
    const QPoint handle = handleCentre(&slider);
    ASSERT_TRUE(slider.IsOnHandle(handle));
    changed.clear();
    widgetstest::doubleClick(&slider, handle);
    EXPECT_EQ(slider.GetValue(), 20);
    EXPECT_EQ(changed.count(), 1);
    // The press that came with the double click did not grab the handle.
    EXPECT_FALSE(slider.isSliderDown());
}

TEST(OpacitySlider, HeldKeysMoveAtMostOncePerInputDelay)
{
    // The test sets the time itself, so the result does not depend on how fast the machine runs.
    ScopedClock clock(1.0e6);
    COpacitySlider slider(0, 100);
    slider.SetValue(0, true);
    // Sends eleven presses 20 ms apart. Those between the accepted ones are dropped, not saved up,
    // so the value rises from 0 to 3 and not to 11.
    for (int t = 0; t <= 200; t += 20)
    {
        clock.set(1.0e6 + t);
        widgetstest::pressKey(&slider, Qt::Key_Right);
    }
    EXPECT_EQ(slider.GetValue(), 3);  // at 0, 100 and 200 ms

    // Without a delay both presses count although the clock stands still, taking the value from 3
    // to 5.
    slider.SetInputDelay(0);
    widgetstest::pressKey(&slider, Qt::Key_Right);
    widgetstest::pressKey(&slider, Qt::Key_Right);
    EXPECT_EQ(slider.GetValue(), 5);
}

TEST(OpacitySlider, WheelOnlyWithFocusElseTheScrollAreaScrolls)
{
    QScrollArea area;
    // The layout makes the controls children of content, and setWidget hands content to the scroll
    // area, so all of them are deleted with the area. The layout is filled before setWidget
    // because the area takes content's size from its size hint.
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    auto* slider = new COpacitySlider(0, 100);
    auto* spin = new CSpinBox(0, 100);
    // Holds the focus while the two controls under test must be without it.
    auto* other = new QSpinBox;
    layout->addWidget(slider);
    layout->addWidget(spin);
    layout->addWidget(other);
    // Makes the content much taller than the 200 pixel area, otherwise there would be no scroll
    // range to observe.
    layout->addSpacing(2000);
    area.setWidget(content);
    area.resize(200, 200);
    area.show();
    // A widget has keyboard focus only inside the active window, so this comes before the setFocus
    // calls.
    QApplication::setActiveWindow(&area);
    other->setFocus();

    for (QWidget* w : {static_cast<QWidget*>(slider), static_cast<QWidget*>(spin)})
    {
        const int before = area.verticalScrollBar()->value();
        const int sliderValue = slider->GetValue();
        const int spinValue = spin->GetValue();
        widgetstest::wheel(w, -120);
        EXPECT_EQ(slider->GetValue(), sliderValue) << w->metaObject()->className();
        EXPECT_EQ(spin->GetValue(), spinValue) << w->metaObject()->className();
        EXPECT_GT(area.verticalScrollBar()->value(), before) << w->metaObject()->className();
        // Back to the top, so the second control starts from the same position and has room to
        // scroll.
        area.verticalScrollBar()->setValue(0);
    }

    slider->setFocus();
    ASSERT_TRUE(slider->hasFocus());
    // The policy follows the focus: WheelFocus while focused, StrongFocus afterwards. With
    // StrongFocus a turn of the wheel cannot give the slider focus, so scrolling past it does not
    // change it.
    EXPECT_EQ(slider->focusPolicy(), Qt::WheelFocus);
    widgetstest::wheel(slider, 120);
    // One wheel notch is 120 units and moves the value by one step, from 50 to 51.
    EXPECT_EQ(slider->GetValue(), 51);
    other->setFocus();
    EXPECT_EQ(slider->focusPolicy(), Qt::StrongFocus);

    spin->setFocus();
    widgetstest::wheel(spin, 120);
    EXPECT_EQ(spin->GetValue(), 51);
}

TEST(SpinBox, SettersResetAndStyle)
{
    CSpinBox box(0, 10);
    EXPECT_EQ(box.GetValue(), 5);
    EXPECT_EQ(box.buttonSymbols(), QAbstractSpinBox::NoButtons);
    EXPECT_FALSE(box.keyboardTracking());
    EXPECT_EQ(box.styleSheet(), QString::fromLatin1(GUI::kSpinBoxNoButtonsStyle));
    QSignalSpy changed(&box, &CSpinBox::SigValueChanged);

    // The silent move to 2 makes the reported Reset a change of nothing, hence no signal.
    box.SetResetValue(2);
    box.SetValue(2, true);
    box.Reset(false);  // already at the reset value
    EXPECT_EQ(changed.count(), 0);
    box.SetValue(9, false);
    EXPECT_EQ(changed.count(), 1);
    box.Reset(false);
    EXPECT_EQ(box.GetValue(), 2);
    EXPECT_EQ(changed.count(), 2);
    // 99 is clamped to 10, and the silent Reset returns to 2, so the total stays at 2.
    box.SetValue(99, true);
    EXPECT_EQ(box.GetValue(), 10);
    box.Reset(true);
    EXPECT_EQ(changed.count(), 2);

    box.SetNeutralValue(2);
    box.SetNeutralValueEnabled(true);
    box.SetValue(3, true);
    EXPECT_EQ(box.styleSheet(),
              QString::fromLatin1(GUI::kSpinBoxNoButtonsStyle) + QStringLiteral("QSpinBox { color: #ff0000; }"));
    // Back at the neutral value no colour rule is appended, so the next sheet appears exactly as
    // passed in.
    box.SetValue(2, true);
    EXPECT_TRUE(box.HasNeutralValue());
    box.SetStyleSheet(QString());
    EXPECT_EQ(box.styleSheet(), QString());
}

TEST(CheckBox, SilentReportedAndModified)
{
    CCheckBox box;
    QSignalSpy changed(&box, &CCheckBox::SigValueChanged);
    box.SetValue(true, true);
    // The value was already taken over silently, so asking for a report now sends nothing.
    box.SetValue(true, false);
    EXPECT_EQ(changed.count(), 0);
    box.click();  // user input
    EXPECT_FALSE(box.GetValue());
    EXPECT_EQ(changed.count(), 1);

    // The box is unchecked after the click and so starts out neutral; checking it is what makes it
    // modified.
    box.SetNeutralValue(false);
    box.SetNeutralValueEnabled(true);
    box.SetValue(true, false);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(box.styleSheet(), QStringLiteral("QCheckBox::indicator:checked { background: #ff0000; }"
                                               "QCheckBox::indicator:unchecked { background: #ff0000; }"));
    box.SetValue(false, true);
    EXPECT_EQ(box.styleSheet(), QString());
    EXPECT_TRUE(box.HasNeutralValue());
}

TEST(ContextMenuPushButton, ReportsOnlyWithIdEnabledAndChecked)
{
    struct Case
    {
        int id;
        bool enabled;
        bool checkedOnly;
        bool checked;
        bool reports;
    };
    // Each of the first three rows fails one condition: no identifier (-1), disabled, or unchecked
    // while only checked buttons report. The last row shows that an unchecked button reports when
    // that limit is off.
    const Case cases[] = {
        {-1, true, false, false, false},
        {4, false, false, false, false},
        {4, true, true, false, false},
        {4, true, true, true, true},
        {4, true, false, false, true},
    };
    for (const Case& c : cases)
    {
        CContextMenuPushButton button;
        button.setCheckable(true);
        button.setChecked(c.checked);
        button.setEnabled(c.enabled);
        button.SetContextMenuId(c.id);
        button.SetCheckedOnly(c.checkedOnly);
        QSignalSpy menu(&button, &CContextMenuPushButton::SigContextMenu);
        // The local and global positions differ on purpose, so the check below proves that the
        // signal carries the global one.
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(3, 3), QPoint(103, 203));
        QApplication::sendEvent(&button, &event);
        // A failed ASSERT leaves the test, so the arguments below are read only if a signal was
        // recorded.
        ASSERT_EQ(menu.count(), c.reports ? 1 : 0) << c.id << c.enabled << c.checkedOnly << c.checked;
        if (c.reports)
        {
            EXPECT_EQ(menu.at(0).at(0).toInt(), 4);
            EXPECT_EQ(menu.at(0).at(1).toPoint(), QPoint(103, 203));
        }
    }
}
