// The named slider HDRSlider: automatic step, quantum, fractions, centre
// value on a double press, one report per drag, held keys, the disabled look
// and the radius rescale.
#include "tests/widgets/widgets_support.h"

#include "engine/core/RV_settings.h"
#include "widgets/hdrslider.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using widgetstest::handleCentre;
using widgetstest::mouse;

namespace
{
// The slider has no parent, so the caller owns it, and both uses wrap it in a unique_ptr. No step
// is passed, which leaves the slider to derive one from min and max.
HDRSlider* ranged(int min, int max)
{
    return new HDRSlider(nullptr, QStringLiteral("Radius"), QStringLiteral("klein"), QStringLiteral("groß"),
                         QStringLiteral("px"), min, max, false);
}

// Sets the global calculation quality for a scope. The member initialiser reads the old value
// before the body overwrites it, and the destructor puts it back for whatever runs next.
class CalculationQuality
{
public:
    explicit CalculationQuality(float q) : m_previous(RV_UI_GetCalculationQuality())
    {
        RV_UI_SetCalculationQuality(q);
    }
    ~CalculationQuality() { RV_UI_SetCalculationQuality(m_previous); }

private:
    float m_previous;
};
}  // namespace

TEST(HDRSlider, AutomaticStepQuantumAndFractions)
{
    struct Case
    {
        int min, max, step;
    };
    // The expected steps are a twentieth of the span, not of the maximum: -100..100 spans 200 and
    // gives 10. For 1..500 the quotient is 499 / 20 = 24.95, so 25 also shows rounding instead of
    // truncation.
    for (const Case& c : {Case{0, 100, 5}, Case{-100, 100, 10}, Case{0, 20, 1}, Case{1, 500, 25}, Case{0, 1000, 50}})
    {
        std::unique_ptr<HDRSlider> s(ranged(c.min, c.max));
        EXPECT_EQ(s->singleStep(), c.step) << c.min << ".." << c.max;
        EXPECT_EQ(s->Slider()->singleStep(), c.step);
    }

    HDRSlider angle(nullptr, QStringLiteral("Winkel"), QString(), QString(), QStringLiteral("°"), 0, 360, 5, 90,
                    false, QStringLiteral(" "), false);
    // The step of 5 and the quantum of 90 are separate arguments; stored values are multiples of
    // the quantum. 130 / 90 is 1.44 and goes down to 90, 135 is exactly halfway and goes up to
    // 180, 359 ends at 360.
    for (const auto& [requested, stored] : {std::pair{130, 90}, std::pair{135, 180}, std::pair{359, 360}})
    {
        angle.SetValueInt(requested);
        EXPECT_EQ(angle.GetValueInt(), stored) << requested;
        EXPECT_EQ(angle.Slider()->value(), stored);
        EXPECT_EQ(angle.SpinBox()->value(), stored);
    }

    HDRSlider percent(nullptr, QStringLiteral("Stärke"), QString(), QString(), true);
    EXPECT_EQ(percent.GetUnit(), QStringLiteral("%"));
    percent.SetValueF(1.0f);  // 101, clamped
    EXPECT_EQ(percent.GetValueInt(), 100);
    EXPECT_EQ(percent.SpinBox()->value(), 100);
    percent.SetValueF(0.5f);
    EXPECT_EQ(percent.GetValueInt(), 50);
    percent.SetValueFloat(0.333f);
    EXPECT_EQ(percent.GetValueInt(), 33);

    std::unique_ptr<HDRSlider> wide(ranged(1, 500));
    wide->SetCenterValueF(0.5f);
    EXPECT_EQ(wide->GetCenterValueInt(), 250);
    wide->SetCenterValueInt(9999);
    EXPECT_EQ(wide->GetCenterValueInt(), 500);

    HDRSlider hidden(nullptr, QStringLiteral("links"), QStringLiteral("rechts"));
    EXPECT_EQ(hidden.GetName(), QStringLiteral("UNDEFINED"));
    // The slider is never shown, so isVisible() would be false in either case; isHidden() tells
    // the spin box's own state.
    EXPECT_TRUE(hidden.SpinBox()->isHidden());
    EXPECT_TRUE(hidden.Slider()->styleSheet().isEmpty());  // the groove " " stays unstyled
    hidden.SetStyleSheet(QStringLiteral("stop:0 #3f3f3f, stop:1 #bfbfbf"));
    EXPECT_TRUE(hidden.Slider()->styleSheet().contains(QStringLiteral("stop:1 #bfbfbf")));
}

TEST(HDRSlider, SilentSettersAndReports)
{
    HDRSlider s(nullptr, QStringLiteral("Stärke"), QString(), QString(), false);
    QSignalSpy updated(&s, &HDRSlider::valueUpdated);
    QSignalSpy finished(&s, &HDRSlider::controlFinished);
    s.SetValueInt(40);
    EXPECT_EQ(updated.count(), 0);

    s.SpinBox()->setValue(60);  // a number entered and confirmed
    EXPECT_EQ(s.GetValueInt(), 60);
    EXPECT_EQ(s.Slider()->value(), 60);
    EXPECT_EQ(updated.count(), 1);
    EXPECT_EQ(finished.count(), 1);

    s.SetResetToValueF(0.8f);  // 80 counts as reported
    // Going to 81 first makes the return to 80 a real change, since QSlider sends valueChanged
    // only when the value differs. Two reports join the one from the spin box: 1 + 2 = 3.
    s.Slider()->setValue(81);
    s.Slider()->setValue(80);
    EXPECT_EQ(updated.count(), 3);
    s.SetResetToValueF(0.8f);
    // The value 80 is already reported, so neither call may raise valueUpdated again.
    // controlFinished does not depend on a new value: it ends at 4, one ahead of valueUpdated.
    s.Slider()->triggerAction(QAbstractSlider::SliderNoAction);
    s.sliderUpdated();
    EXPECT_EQ(updated.count(), 3);
    EXPECT_EQ(finished.count(), 4);
}

TEST(HDRSlider, OneReportPerDragTheSpinBoxFollowsTheHandle)
{
    for (bool live : {false, true})
    {
        HDRSlider s(nullptr, QStringLiteral("Stärke"), QString(), QString(), QStringLiteral("%"), 0, 100, 5, 1, live,
                    QStringLiteral(" "), true);
        s.resize(300, 40);
        s.show();
        s.SetValueInt(20);
        QSignalSpy updated(&s, &HDRSlider::valueUpdated);
        QSignalSpy running(&s, &HDRSlider::controlUpdated);
        QSignalSpy finished(&s, &HDRSlider::controlFinished);
        QSlider* slider = s.Slider();
        const QPoint from = handleCentre(slider);
        mouse(slider, QEvent::MouseButtonPress, from, Qt::LeftButton);
        for (int i = 1; i <= 6; ++i)
            mouse(slider, QEvent::MouseMove, from + QPoint(15 * i, 0), Qt::LeftButton, Qt::NoButton);
        EXPECT_EQ(s.SpinBox()->value(), slider->value()) << live;
        EXPECT_EQ(s.GetValueInt() != 20, live) << "the model waits for the release without live update";
        mouse(slider, QEvent::MouseButtonRelease, from + QPoint(90, 0), Qt::NoButton);

        // The handle moved 90 pixels in a control 300 pixels wide, at least 30 of the 100 units,
        // so about 50 or more is expected; 40 leaves room for style margins.
        EXPECT_GT(s.GetValueInt(), 40);
        EXPECT_EQ(s.SpinBox()->value(), s.GetValueInt());
        EXPECT_EQ(finished.count(), 1);
        if (live)
        {
            EXPECT_GT(updated.count(), 1);
            EXPECT_EQ(running.count(), updated.count());
        }
        else
        {
            EXPECT_EQ(updated.count(), 1);
            EXPECT_EQ(running.count(), 0);
        }
    }
}

TEST(HDRSlider, ClickInTheGrooveJumpsThere)
{
    HDRSlider s(nullptr, QStringLiteral("Stärke"), QString(), QString(), false);
    s.resize(300, 40);
    s.show();
    s.SetValueInt(10);
    QSignalSpy updated(&s, &HDRSlider::valueUpdated);
    QSignalSpy finished(&s, &HDRSlider::controlFinished);
    QSlider* slider = s.Slider();
    const QPoint target(slider->width() * 3 / 4, slider->height() / 2);
    mouse(slider, QEvent::MouseButtonPress, target, Qt::LeftButton);
    mouse(slider, QEvent::MouseButtonRelease, target, Qt::NoButton);
    // A press at three quarters of the width must give about 75 at once, not a page step towards
    // it; the tolerance takes up the handle width and rounding.
    EXPECT_NEAR(s.GetValueInt(), 75, 3);
    EXPECT_EQ(s.SpinBox()->value(), s.GetValueInt());
    EXPECT_EQ(updated.count(), 1);
    EXPECT_EQ(finished.count(), 1);
}

TEST(HDRSlider, DoublePressRestoresTheCentre)
{
    widgetstest::ScopedClock clock(1.0e6);
    // The limit includes 200: a second press after 150 or 200 restores the centre, after 250 it is
    // an ordinary press.
    for (const auto& [gap, restores] : {std::pair{150.0, true}, std::pair{200.0, true}, std::pair{250.0, false}})
    {
        HDRSlider s(nullptr, QStringLiteral("Stärke"), QString(), QString(), false);
        s.resize(300, 40);
        s.show();
        s.SetValueInt(80);
        QSlider* slider = s.Slider();
        const QPoint handle = handleCentre(slider);
        clock.advance(10000.0);
        mouse(slider, QEvent::MouseButtonPress, handle, Qt::LeftButton);
        mouse(slider, QEvent::MouseButtonRelease, handle, Qt::NoButton);
        QSignalSpy updated(&s, &HDRSlider::valueUpdated);
        clock.advance(gap);
        mouse(slider, QEvent::MouseButtonPress, handle, Qt::LeftButton);
        mouse(slider, QEvent::MouseButtonRelease, handle, Qt::NoButton);
        // 50 is this slider's centre. The release happens where the handle stood at 80 and must
        // not pull the value back there.
        EXPECT_EQ(s.GetValueInt(), restores ? 50 : 80) << gap;
        EXPECT_EQ(s.SpinBox()->value(), s.GetValueInt()) << gap;
        EXPECT_EQ(updated.count(), restores ? 1 : 0) << gap;
    }
}

TEST(HDRSlider, HeldKeysAndTheWheel)
{
    widgetstest::ScopedClock clock(1.0e6);
    HDRSlider s(nullptr, QStringLiteral("Stärke"), QString(), QString(), false);
    s.SetValueInt(0);
    QSignalSpy updated(&s, &HDRSlider::valueUpdated);
    // Eleven key events 20 apart, the first a real press and the rest auto-repeats. The slider
    // takes its time from the test clock and lets just three of them through, so 0 becomes 15.
    for (int t = 0; t <= 200; t += 20)
    {
        clock.set(1.0e6 + t);
        widgetstest::pressKey(s.Slider(), Qt::Key_Right, t > 0);
    }
    EXPECT_EQ(s.GetValueInt(), 15);  // three single steps of 5
    EXPECT_EQ(updated.count(), 3);

    EXPECT_FALSE(widgetstest::wheel(s.SpinBox(), 120));  // no focus: ignored
    EXPECT_EQ(s.SpinBox()->value(), 15);
}

TEST(HDRSlider, DisabledHidesTheNumber)
{
    HDRSlider s(nullptr, QStringLiteral("Stärke"), QString(), QString(), false);
    s.SetEnabled(false);
    EXPECT_FALSE(s.isEnabled());
    // Read after SetEnabled(false), because palette() answers for the widget's current state. The
    // number disappears by being drawn in this background colour, while the base style sheet stays
    // in front of the added rule.
    const QColor bg = s.SpinBox()->palette().color(s.SpinBox()->backgroundRole());
    EXPECT_EQ(s.SpinBox()->styleSheet(),
              QString::fromLatin1(GUI::kSpinBoxNoButtonsStyle) +
                  QStringLiteral(" QSpinBox { color : rgba( %1, %2, %3, %4 ); }")
                      .arg(bg.red())
                      .arg(bg.green())
                      .arg(bg.blue())
                      .arg(bg.alpha()));
    s.SetEnabled(true);
    EXPECT_EQ(s.SpinBox()->styleSheet(), QString::fromLatin1(GUI::kSpinBoxNoButtonsStyle));
}

TEST(HDRSlider, RadiusRescaleKeepsTheValue)
{
    HDRSlider s(nullptr, QStringLiteral("Radius"), QString(), QString(), false);
    s.SetValueInt(30);
    s.SetCenterValueInt(50);
    s.m_bRadius = true;
    {
        CalculationQuality quality(0.5f);  // the default: range unchanged
        // grab() paints the widget without showing it. Nothing else runs between setting the
        // quality and the checks, so the painting is what applies the rescale.
        s.grab();
        EXPECT_EQ(s.maximum(), 100);
        EXPECT_FLOAT_EQ(RV_UI_GetActualRadiusSize(), 30.0f);
    }
    {
        CalculationQuality quality(1.0f);
        s.grab();
        // Doubling the quality from 0.5 to 1.0 doubles maximum, value and centre together: 100, 30
        // and 50 become 200, 60 and 100. The fraction stays 60 / 200 = 0.3.
        EXPECT_EQ(s.maximum(), 200);
        EXPECT_EQ(s.Slider()->maximum(), 200);
        EXPECT_EQ(s.SpinBox()->maximum(), 200);
        EXPECT_EQ(s.GetValueInt(), 60);
        EXPECT_FLOAT_EQ(s.GetValueF(), 0.3f);
        EXPECT_EQ(s.GetCenterValueInt(), 100);
        EXPECT_FLOAT_EQ(RV_UI_GetActualRadiusSize(), 60.0f);
    }
    s.grab();  // back to the default quality
    EXPECT_EQ(s.maximum(), 100);
    EXPECT_EQ(s.GetValueInt(), 30);
}
