// The labelled slider CSlider: automatic steps, grating, silent and reported
// setters, one report per drag, opacity.
#include "tests/widgets/widgets_support.h"

#include "widgets/GUI_Slider.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace GUI;

namespace
{
// Drives CSlider through its public setters and through synthetic mouse input, then compares the
// value, the inner slider, the spin box and the number of signals. Spies attaches to both signals
// of one slider, so a test builds it before the actions it counts and calls clear to start a new
// count. Silent setters must leave both counts alone, while a reported change, a reset or a whole
// drag adds exactly one finished signal. The last test covers opacity, the neutral value and
// disabling.
struct Spies
{
    explicit Spies(CSlider* s)
        : changed(s, &CSlider::SigValueChanged), finished(s, &CSlider::SigControlFinished)
    {
    }
    void clear()
    {
        changed.clear();
        finished.clear();
    }
    QSignalSpy changed;
    QSignalSpy finished;
};
}  // namespace

TEST(Slider, AutomaticStepsAndGrating)
{
    CSlider plain(nullptr, QStringLiteral("Name"), QStringLiteral("L"), QStringLiteral("R"));
    EXPECT_EQ(plain.GetMinimum(), 0);
    EXPECT_EQ(plain.GetMaximum(), 100);
    EXPECT_EQ(plain.GetValue(), 50);
    EXPECT_EQ(plain.GetSingleStep(), 5);
    // The constructor without a unit and range makes no spin box; the calls below that pass a unit
    // and range do have one.
    EXPECT_EQ(plain.GetSpinBox(), nullptr);

    struct Case
    {
        int min, max, step;
    };
    // Some cases sit on either side of a switch: a width of 14999 steps by 500 and 15000 by 1000;
    // a width of 59 steps by 2, and -30..30, 60 wide, by 5.
    for (const Case& c : {Case{0, 1000, 50}, Case{0, 15000, 1000}, Case{0, 29, 1}, Case{0, 14999, 500},
                          Case{-30, 30, 5}, Case{0, 59, 2}})
    {
        CSlider s(nullptr, QStringLiteral("N"), QString(), QString(), QStringLiteral("%"), c.min, c.max);
        EXPECT_EQ(s.GetSingleStep(), c.step) << c.min << ".." << c.max;
    }

    CSlider grated(nullptr, QStringLiteral("N"), QString(), QString(), QString(), 3, 100);
    grated.SetGrating(5);
    EXPECT_EQ(grated.GetSingleStep(), 5);  // max(quantise(5, 5), 5)
    // The grid starts at the minimum 3, not at 0, giving 3, 8, 13 up to 98. So 9 is 1.2 gratings
    // above 3 and falls to 8, 12 is 1.8 and rises to 13, and 100 falls to 98 because the maximum
    // is not on the grid.
    for (const auto& [requested, committed] : {std::pair{9, 8}, std::pair{12, 13}, std::pair{100, 98}, std::pair{3, 3}})
    {
        grated.SetValue(requested, true);
        EXPECT_EQ(grated.GetValue(), committed) << requested;
        EXPECT_EQ(grated.GetSlider()->GetValue(), committed);
        EXPECT_EQ(grated.GetSpinBox()->GetValue(), committed);
    }
    // An explicit step drops the grating back to 1, so the 9 that became 8 above is now kept.
    grated.SetSingleStep(7);
    EXPECT_EQ(grated.GetGrating(), 1);
    grated.SetValue(9, true);
    EXPECT_EQ(grated.GetValue(), 9);
}

TEST(Slider, SilentAndReportedSetters)
{
    CSlider s(nullptr, QStringLiteral("N"), QString(), QString(), QStringLiteral("%"), 0, 100);
    Spies spies(&s);
    // 150 is cut to 100, which differs from the starting 50 and is reported once. The same call
    // again changes nothing and adds no signal.
    s.SetValue(150, false);
    EXPECT_EQ(s.GetValue(), 100);
    EXPECT_EQ(spies.changed.count(), 1);
    EXPECT_EQ(spies.finished.count(), 1);
    s.SetValue(150, false);
    EXPECT_EQ(spies.changed.count(), 1);
    EXPECT_EQ(spies.finished.count(), 1);

    // A silent value is never reported, also not by a later release there.
    spies.clear();
    s.SetValue(40, true);
    s.GetSlider()->setSliderDown(true);
    s.GetSlider()->setSliderDown(false);
    EXPECT_EQ(spies.changed.count(), 0);
    EXPECT_EQ(spies.finished.count(), 0);

    // Typed into the spin box: committed to the slider, reported once.
    s.GetSpinBox()->setValue(70);
    EXPECT_EQ(s.GetValue(), 70);
    EXPECT_EQ(s.GetSlider()->GetValue(), 70);
    EXPECT_EQ(spies.changed.count(), 1);
    EXPECT_EQ(spies.finished.count(), 1);

    CSlider tenth(nullptr, QStringLiteral("N"), QString(), QString(), QString(), 0, 10);
    tenth.SetValueFloat(0.25f, false);  // 2.5 rounds away from zero
    EXPECT_EQ(tenth.GetValue(), 3);
    // The float is read back from the committed integer, 3 / 10, so it is 0.3 and not the 0.25
    // passed in.
    EXPECT_FLOAT_EQ(tenth.GetValueFloat(), 0.3f);

    // A double click on the handle reports the reset value.
    spies.clear();
    // On the range 0..100 the reset value 0.2 is 20. The widget gets a size and is shown first
    // because the click position is taken from the laid-out handle.
    s.SetResetValueFloat(0.2f);
    s.resize(300, 50);
    s.show();
    widgetstest::doubleClick(s.GetSlider(), widgetstest::handleCentre(s.GetSlider()));
    EXPECT_EQ(s.GetValue(), 20);
    EXPECT_EQ(s.GetSpinBox()->GetValue(), 20);
    // The double click also delivers two presses and two releases; together they may give only one
    // report.
    EXPECT_EQ(spies.changed.count(), 1);
    EXPECT_EQ(spies.finished.count(), 1);

    s.TriggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(s.GetValue(), 100);
    // The spies were not cleared after the double click, so this is its one report plus the one
    // for 20 to 100.
    EXPECT_EQ(spies.changed.count(), 2);
}

TEST(Slider, OneReportPerDragOrOnePerStepWithSmoothUpdate)
{
    CSlider s(nullptr, QStringLiteral("Stärke"), QStringLiteral("schwach"), QStringLiteral("stark"),
              QStringLiteral("%"), 0, 100);
    s.resize(300, 50);
    s.show();
    Spies spies(&s);
    // Mouse events go to the inner slider, while the signals are counted on the CSlider around it.
    COpacitySlider* inner = s.GetSlider();

    QPoint handle = widgetstest::handleCentre(inner);
    widgetstest::drag(inner, handle, handle + QPoint(80, 0), 8);
    EXPECT_GT(s.GetValue(), 60);
    EXPECT_EQ(spies.changed.count(), 1);
    EXPECT_EQ(spies.finished.count(), 1);
    EXPECT_EQ(s.GetSpinBox()->GetValue(), s.GetValue());

    spies.clear();
    s.SetSmoothUpdate(true);
    // The first drag moved the handle, so its centre has to be found again before the second
    // press.
    handle = widgetstest::handleCentre(inner);
    widgetstest::drag(inner, handle, handle - QPoint(80, 0), 8);
    // With smooth update the moves report too. The drag has 8 moves; the bound of 4 leaves room
    // for some without a report, but the end of the drag is still signalled once.
    EXPECT_GT(spies.changed.count(), 4);
    EXPECT_EQ(spies.finished.count(), 1);
}

TEST(Slider, OpacityOnlyWithoutSpinBox)
{
    // The range gives this slider a spin box, and with it the opacity stays at 1. The one below
    // has none and takes the 0.4.
    CSlider locked(nullptr, QStringLiteral("N"), QStringLiteral("L"), QStringLiteral("R"), QStringLiteral("%"), 0, 10);
    CSlider fading(nullptr, QStringLiteral("N"), QStringLiteral("L"), QStringLiteral("R"));
    locked.SetOpacity(0.4f);
    fading.SetOpacity(0.4f);
    const auto lockedLabels = locked.findChildren<COpacityLabel*>();
    const auto fadingLabels = fading.findChildren<COpacityLabel*>();
    EXPECT_EQ(lockedLabels.size(), 4);
    EXPECT_EQ(fadingLabels.size(), 3);
    for (COpacityLabel* l : lockedLabels)
        EXPECT_FLOAT_EQ(l->GetOpacity(), 1.0f);
    EXPECT_FLOAT_EQ(locked.GetSlider()->GetOpacity(), 1.0f);
    for (COpacityLabel* l : fadingLabels)
        EXPECT_FLOAT_EQ(l->GetOpacity(), 0.4f);
    EXPECT_FLOAT_EQ(fading.GetSlider()->GetOpacity(), 0.4f);

    fading.SetNeutralValueFloat(0.0f);
    fading.SetNeutralValueEnabled(true);
    // 30 is away from the neutral 0, so the slider is not neutral and its style sheet must hold
    // the red.
    fading.SetValue(30, true);
    EXPECT_FALSE(fading.HasNeutralValue());
    EXPECT_TRUE(fading.GetSlider()->styleSheet().contains(QStringLiteral("#ff0000")));
    fading.SetEnabled(false);
    EXPECT_FALSE(fading.GetSlider()->isEnabled());
}
