// The position picker: point constraints per mode, drags and presses in the
// box, the spline presets and their combos, the spin boxes and the series
// size, and picking from the preview through the application-wide capture.
#include "tests/support/currentseries_hosts.h"
#include "tests/widgets/widgets_support.h"

#include "model/exposureseries.h"
#include "services/globalstate.h"
#include "widgets/hdrpositionpicker.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStackedWidget>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using widgetstest::mouse;

namespace
{
using Picker = HDRPositionPicker;

// A whole gesture in the box: hover at `from` (box coordinates, y down),
// drag to `to`, release there.
void dragInBox(Picker& p, float fx, float fy, float tx, float ty)
{
    p.mouseMove(fx, fy);
    p.mouseDrag(tx, ty);
    p.mouseRelease(tx, ty);
}

struct Point
{
    float x, y;
};

Point pos(const Picker& p, unsigned int n)
{
    Point r{-1.0f, -1.0f};
    p.GetPos(&r.x, &r.y, n);
    return r;
}

// The preview registers its picture label for a scope.
class PreviewLabel
{
public:
    explicit PreviewLabel(QLabel* label) { Picker::SetPreviewLabel(label); }
    ~PreviewLabel() { Picker::SetPreviewLabel(nullptr); }
};
}  // namespace

TEST(HDRPositionPicker, ConstraintsOfTheInteractiveModes)
{
    struct Case
    {
        const char* what;
        Picker::EMode mode;
        std::vector<Point> points;
        unsigned int point;  // dragged point
        Point to;            // target in box coordinates (y down)
        Point expected;      // the point afterwards, in picker coordinates
    };
    const float wheelEdge = 0.5f + 0.5f * (0.9f - 0.5f) / std::hypot(0.4f, 0.4f);
    const std::vector<Case> cases = {
        {"line: too close to the other point", Picker::eModeLine, {{0.2f, 0.2f}, {0.8f, 0.8f}}, 0,
         {0.78f, 0.79f}, {0.2f, 0.2f}},
        {"line: accepted", Picker::eModeLine, {{0.2f, 0.2f}, {0.8f, 0.8f}}, 0, {0.7f, 0.7f}, {0.7f, 0.7f}},
        {"line: the second point keeps away from the first", Picker::eModeLine, {{0.2f, 0.2f}, {0.8f, 0.8f}}, 1,
         {0.23f, 0.21f}, {0.8f, 0.8f}},
        {"triangle: too close to the third point", Picker::eModeTriangle,
         {{0.2f, 0.2f}, {0.8f, 0.8f}, {0.5f, 0.2f}}, 0, {0.52f, 0.22f}, {0.2f, 0.2f}},
        {"triangle: accepted", Picker::eModeTriangle, {{0.2f, 0.2f}, {0.8f, 0.8f}, {0.5f, 0.2f}}, 0,
         {0.3f, 0.6f}, {0.3f, 0.6f}},
        {"spline: the first point stays at x 0", Picker::eModeSpline,
         {{0, 0}, {0.2f, 0.2f}, {0.4f, 0.4f}, {0.6f, 0.6f}, {0.8f, 0.8f}, {1, 1}}, 0, {0.3f, 0.4f}, {0.0f, 0.6f}},
        {"spline: the last point stays at x 1", Picker::eModeSpline,
         {{0, 0}, {0.2f, 0.2f}, {0.4f, 0.4f}, {0.6f, 0.6f}, {0.8f, 0.8f}, {1, 1}}, 5, {0.5f, 0.5f}, {1.0f, 0.5f}},
        {"spline: x too close to the left neighbour is kept, y taken", Picker::eModeSpline,
         {{0, 0}, {0.2f, 0.2f}, {0.4f, 0.4f}, {0.6f, 0.6f}, {0.8f, 0.8f}, {1, 1}}, 2, {0.22f, 0.3f}, {0.4f, 0.7f}},
        {"spline: x beyond the right neighbour is kept", Picker::eModeSpline,
         {{0, 0}, {0.2f, 0.2f}, {0.4f, 0.4f}, {0.6f, 0.6f}, {0.8f, 0.8f}, {1, 1}}, 2, {0.7f, 0.5f}, {0.4f, 0.5f}},
        {"spline: a free move", Picker::eModeSpline,
         {{0, 0}, {0.2f, 0.2f}, {0.4f, 0.4f}, {0.6f, 0.6f}, {0.8f, 0.8f}, {1, 1}}, 2, {0.5f, 0.1f}, {0.5f, 0.9f}},
        {"colour: outside the wheel onto its rim", Picker::eModeColor, {{0.5f, 0.5f}}, 0, {0.9f, 0.9f},
         {wheelEdge, wheelEdge}},
        {"geometry: no constraint", Picker::eModeGeometry, {{0.1f, 0.1f}, {0.5f, 0.5f}}, 1, {0.11f, 0.1f},
         {0.11f, 0.1f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Picker p(c.mode, QStringLiteral("Punkt"));
        for (size_t i = 0; i < c.points.size(); ++i)
            p.SetPos(c.points[i].x, c.points[i].y, (unsigned int)i);
        QSignalSpy updated(&p, &Picker::valueUpdated);
        const Point from = pos(p, c.point);
        const float boxY = c.mode == Picker::eModeSpline ? 1.0f - from.y : from.y;
        dragInBox(p, from.x, boxY, c.to.x, c.to.y);
        const Point after = pos(p, c.point);
        EXPECT_NEAR(after.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(after.y, c.expected.y, 1e-5f);
        EXPECT_EQ(updated.count(), 1);  // once per gesture, refused or not
    }
}

TEST(HDRPositionPicker, BoxReportsRelativePositionsAndOneUpdatePerGesture)
{
    Picker p(Picker::eModeLine, QStringLiteral("Linie"));
    p.SetPos(0.2f, 0.2f, 0);
    p.SetPos(0.8f, 0.8f, 1);
    p.show();
    QLabel* box = p.PickerLabel();
    ASSERT_EQ(box->size(), QSize(262, 262));
    QSignalSpy updated(&p, &Picker::valueUpdated);

    // Hovering away from the points grabs none; near point 1 grabs it.
    mouse(box, QEvent::MouseMove, QPoint(131, 20), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(p.ActivePoint(), -1);
    mouse(box, QEvent::MouseMove, QPoint(212, 208), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(p.ActivePoint(), 1);

    mouse(box, QEvent::MouseButtonPress, QPoint(212, 208), Qt::LeftButton);
    for (int step = 1; step <= 4; ++step)
        mouse(box, QEvent::MouseMove, QPoint(212 - 20 * step, 208 - 10 * step), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(updated.count(), 0);  // never during a drag
    // Beyond the box: clamped to its edge.
    mouse(box, QEvent::MouseMove, QPoint(400, -30), Qt::LeftButton, Qt::NoButton);
    mouse(box, QEvent::MouseButtonRelease, QPoint(400, -30), Qt::NoButton);
    EXPECT_EQ(updated.count(), 1);
    EXPECT_FLOAT_EQ(pos(p, 1).x, 1.0f);
    EXPECT_FLOAT_EQ(pos(p, 1).y, 0.0f);
    EXPECT_FALSE(box->pixmap().isNull());

    // A release without a grabbed point reports nothing.
    mouse(box, QEvent::MouseMove, QPoint(131, 131), Qt::NoButton, Qt::NoButton);
    mouse(box, QEvent::MouseButtonRelease, QPoint(131, 131), Qt::NoButton);
    EXPECT_EQ(updated.count(), 1);
}

TEST(HDRPositionPicker, PressesMoveThePointInPositionAndColourMode)
{
    Picker position(Picker::eModePosition, QStringLiteral("Position"));
    QSignalSpy positionUpdated(&position, &Picker::valueUpdated);
    position.mousePress(0.25f, 0.75f);
    position.mouseRelease(0.25f, 0.75f);
    EXPECT_FLOAT_EQ(pos(position, 0).x, 0.25f);
    EXPECT_FLOAT_EQ(pos(position, 0).y, 0.75f);
    EXPECT_EQ(positionUpdated.count(), 1);

    // Colour: a press in the corner lands on the wheel's rim, and the colour follows the point.
    Picker colour(Picker::eModeColor, QStringLiteral("Farbe"));
    QSignalSpy colourUpdated(&colour, &Picker::valueUpdated);
    colour.mousePress(0.0f, 0.0f);
    const float rim = 0.5f - 0.5f / std::sqrt(2.0f);
    EXPECT_NEAR(pos(colour, 0).x, rim, 1e-6f);
    EXPECT_NEAR(pos(colour, 0).y, rim, 1e-6f);
    EXPECT_EQ(colour.ActivePoint(), 0);
    colour.mouseRelease(0.0f, 0.0f);
    EXPECT_EQ(colourUpdated.count(), 1);

    float values[256];
    colour.GetValues(values);
    const int spins[3] = {colour.SpinBox(0)->value(), colour.SpinBox(1)->value(), colour.SpinBox(2)->value()};
    EXPECT_EQ(values[2], (float)spins[0] / 255.0f);
    EXPECT_EQ(values[3], (float)spins[1] / 255.0f);
    EXPECT_EQ(values[4], (float)spins[2] / 255.0f);
    colour.mousePress(0.5f, 0.25f);  // halfway up: a dimmed red
    EXPECT_GT(colour.SpinBox(0)->value(), colour.SpinBox(1)->value());
    EXPECT_GT(colour.SpinBox(0)->value(), colour.SpinBox(2)->value());

    // Other modes ignore presses.
    Picker line(Picker::eModeLine, QStringLiteral("Linie"));
    line.mousePress(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(pos(line, 0).x, 0.0f);
}

TEST(HDRPositionPicker, SplinePresetsAndTheirCombos)
{
    Picker p(Picker::eModeSpline, QStringLiteral("Kurve"));
    QSignalSpy updated(&p, &Picker::valueUpdated);

    // A programmatic family and preset: the preset applies silently and becomes the default.
    p.SetSplineMode(Picker::eSplEffect, 0);
    EXPECT_EQ(p.Stack()->currentWidget(), p.EffectCombo());
    EXPECT_FALSE(p.GradationCombo()->isEnabled());
    p.EffectCombo()->setCurrentIndex(3);  // "eSplEffect midtones", as the user chooses it
    EXPECT_EQ(updated.count(), 1);
    const Point midtones[6] = {{0, 0}, {0.2f, 0.15f}, {0.4f, 0.85f}, {0.6f, 0.85f}, {0.8f, 0.15f}, {1, 0}};
    for (unsigned int i = 0; i < 6; ++i)
    {
        EXPECT_EQ(pos(p, i).x, midtones[i].x) << i;
        EXPECT_EQ(pos(p, i).y, midtones[i].y) << i;
    }
    EXPECT_EQ(pos(p, 6).x, 0.0f);

    {
        const QSignalBlocker block(p.EffectCombo());
        p.EffectCombo()->setCurrentIndex(0);
    }
    p.RefreshComboBox();
    EXPECT_EQ(p.EffectCombo()->currentIndex(), 3);
    EXPECT_EQ(updated.count(), 1);

    // Within 0.05 still counts as the preset; farther is custom.
    p.SetPos(0.4f, 0.81f, 2);
    p.RefreshComboBox();
    EXPECT_EQ(p.EffectCombo()->currentIndex(), 3);
    p.SetPos(0.4f, 0.7f, 2);
    p.RefreshComboBox();
    EXPECT_EQ(p.EffectCombo()->currentIndex(), 0);

    // A drag to another position switches both combos to custom.
    p.SetSplineMode(Picker::eSplGradation, 2);  // "over exposed"
    EXPECT_EQ(p.GradationCombo()->currentIndex(), 2);
    EXPECT_EQ(pos(p, 2).y, 0.52f);
    const int before = updated.count();
    dragInBox(p, 0.4f, 1.0f - 0.52f, 0.45f, 0.3f);
    EXPECT_EQ(p.GradationCombo()->currentIndex(), 0);
    EXPECT_EQ(p.EffectCombo()->currentIndex(), 0);
    EXPECT_EQ(updated.count(), before + 1);
    EXPECT_FLOAT_EQ(pos(p, 2).x, 0.45f);

    // Resetting brings back the stored preset.
    p.ResetToDefaultValues();
    EXPECT_EQ(p.GradationCombo()->currentIndex(), 2);
    EXPECT_EQ(pos(p, 2).x, 0.4f);
    EXPECT_EQ(pos(p, 2).y, 0.52f);
}

TEST(HDRPositionPicker, SpinBoxesAndTheSeriesSize)
{
    const hdrtest::CurrentSeriesHosts hosts;
    struct Case
    {
        unsigned int width, height;
        int boxHeight;
    };
    const Case cases[] = {{3000, 2000, 196}, {2000, 3000, 262}, {3000, 2600, 227}, {1000, 1000, 262}};
    for (const Case& c : cases)
    {
        CExposureSeries series;
        series.m_uiWidth = c.width;
        series.m_uiHeight = c.height;
        Picker p(Picker::eModePosition, QStringLiteral("Position"));
        p.UpdateExposureSeries();
        EXPECT_EQ(p.PickerLabel()->height(), c.boxHeight) << c.width << " x " << c.height;
        EXPECT_EQ(p.PickerLabel()->width(), 262);
        EXPECT_EQ(p.SpinBox(0)->maximum(), (int)c.width);
    }

    CExposureSeries series;
    series.m_uiWidth = 3000;
    series.m_uiHeight = 2000;
    Picker p(Picker::eModePosition, QStringLiteral("Position"));
    p.UpdateExposureSeries();
    QSignalSpy updated(&p, &Picker::valueUpdated);
    p.SetPos(0.5f, 0.25f, 0);
    EXPECT_EQ(p.SpinBox(0)->value(), 1500);
    EXPECT_EQ(p.SpinBox(1)->value(), 500);
    EXPECT_EQ(updated.count(), 0);  // setters are silent
    p.SpinBox(0)->setValue(750);
    EXPECT_EQ(updated.count(), 1);
    EXPECT_FLOAT_EQ(pos(p, 0).x, 0.25f);
    EXPECT_FLOAT_EQ(pos(p, 0).y, 0.25f);

    // Colour: the spin boxes set the colour and its wheel point.
    Picker colour(Picker::eModeColor, QStringLiteral("Farbe"));
    QSignalSpy colourUpdated(&colour, &Picker::valueUpdated);
    colour.SpinBox(0)->setValue(255);
    EXPECT_EQ(colourUpdated.count(), 1);
    float values[256];
    colour.GetValues(values);
    EXPECT_EQ(values[2], 1.0f);
    EXPECT_EQ(values[3], 0.0f);
    EXPECT_EQ(values[4], 0.0f);
    EXPECT_NEAR(values[0], 0.5f, 0.02f);  // red lies above the centre of the wheel
    EXPECT_LT(values[1], 0.5f);
}

TEST(HDRPositionPicker, ResetRestoresDefaults)
{
    Picker line(Picker::eModeLine, QStringLiteral("Linie"));
    line.SetDefaultValue(0.1f, 0.2f, 0u);
    line.SetDefaultValue(0.7f, 0.8f, 1u);
    line.SetPos(0.5f, 0.5f, 0);
    line.SetPos(0.6f, 0.6f, 1);
    line.ResetToDefaultValues();
    EXPECT_FLOAT_EQ(pos(line, 0).x, 0.1f);
    EXPECT_FLOAT_EQ(pos(line, 1).y, 0.8f);

    Picker colour(Picker::eModeColor, QStringLiteral("Farbe"));
    colour.SetDefaultValue(0, 128, 255);
    colour.SetColor(255, 255, 0);
    colour.ResetToDefaultValues();
    EXPECT_EQ(colour.SpinBox(0)->value(), 0);
    EXPECT_EQ(colour.SpinBox(1)->value(), 128);
    EXPECT_EQ(colour.SpinBox(2)->value(), 255);
    float values[256], defaults[256];
    colour.GetValues(values);
    colour.GetDefaultValues(defaults);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(values[i], defaults[i]) << i;
}

// A hidden picker (an operator page nobody opened) draws its box only when
// it is shown, and then with the points it holds by then.
TEST(HDRPositionPicker, AHiddenPickerDrawsItsBoxWhenShown)
{
    Picker p(Picker::eModePosition, QStringLiteral("Position"));
    p.SetPos(0.25f, 0.25f, 0);
    p.ResetToDefaultValues();
    EXPECT_TRUE(p.PickerLabel()->pixmap().isNull());

    p.SetPos(0.75f, 0.5f, 0);
    p.UpdateDisplay();
    p.show();
    const QImage shown = p.PickerLabel()->pixmap().toImage();
    ASSERT_FALSE(shown.isNull());

    // Drawn again while visible: the same picture for the same points.
    p.UpdateDisplay();
    EXPECT_EQ(p.PickerLabel()->pixmap().toImage(), shown);
    p.SetPos(0.1f, 0.9f, 0);
    p.UpdateDisplay();
    EXPECT_NE(p.PickerLabel()->pixmap().toImage(), shown);
}

TEST(HDRPositionPicker, PicksAPositionAndAColourFromThePreview)
{
    QWidget window;
    auto* preview = new QLabel(&window);
    preview->setGeometry(0, 0, 200, 100);
    // The pixmap at twice the label's size: red left, blue right.
    QImage picture(400, 200, QImage::Format_RGB32);
    picture.fill(QColor(255, 0, 0));
    for (int y = 0; y < 200; ++y)
        for (int x = 200; x < 400; ++x)
            picture.setPixel(x, y, qRgb(0, 0, 255));
    preview->setPixmap(QPixmap::fromImage(picture));
    auto* other = new QLabel(&window);
    other->setGeometry(0, 120, 50, 20);
    PreviewLabel registered(preview);

    Picker position(Picker::eModePosition, QStringLiteral("Position"));
    QSignalSpy updated(&position, &Picker::valueUpdated);
    position.PositionButton()->click();
    ASSERT_EQ(CGlobalState::Instance()->Receiver(), static_cast<IGlobalStateReceiver*>(&position));
    EXPECT_EQ(Picker::s_ePickingMode, 0);
    EXPECT_NE(QApplication::overrideCursor(), nullptr);

    // Two picks: each press picks and its release is swallowed; the capture goes on.
    mouse(preview, QEvent::MouseButtonPress, QPoint(50, 25), Qt::LeftButton);
    mouse(preview, QEvent::MouseButtonRelease, QPoint(50, 25), Qt::NoButton);
    EXPECT_FLOAT_EQ(pos(position, 0).x, 0.25f);
    EXPECT_FLOAT_EQ(pos(position, 0).y, 0.25f);
    mouse(preview, QEvent::MouseButtonPress, QPoint(150, 80), Qt::LeftButton);
    mouse(preview, QEvent::MouseButtonRelease, QPoint(150, 80), Qt::NoButton);
    EXPECT_FLOAT_EQ(pos(position, 0).x, 0.75f);
    EXPECT_FLOAT_EQ(pos(position, 0).y, 0.8f);
    EXPECT_EQ(updated.count(), 2);
    EXPECT_TRUE(position.PositionButton()->isChecked());

    // A press elsewhere ends the capture.
    mouse(other, QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton);
    EXPECT_FALSE(position.PositionButton()->isChecked());
    EXPECT_EQ(Picker::s_ePickingMode, -1);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    mouse(preview, QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton);
    EXPECT_EQ(updated.count(), 2);

    // Colour: the pixel of the pixmap under the pointer, at the pixmap's scale.
    Picker colour(Picker::eModeColor, QStringLiteral("Farbe"));
    QSignalSpy colourUpdated(&colour, &Picker::valueUpdated);
    colour.PipetteButton()->click();
    EXPECT_EQ(Picker::s_ePickingMode, 4);
    mouse(preview, QEvent::MouseButtonPress, QPoint(150, 50), Qt::LeftButton);
    EXPECT_EQ(colour.SpinBox(0)->value(), 0);
    EXPECT_EQ(colour.SpinBox(1)->value(), 0);
    EXPECT_EQ(colour.SpinBox(2)->value(), 255);
    mouse(preview, QEvent::MouseButtonPress, QPoint(20, 50), Qt::LeftButton);
    EXPECT_EQ(colour.SpinBox(0)->value(), 255);
    EXPECT_EQ(colour.SpinBox(2)->value(), 0);
    EXPECT_EQ(colourUpdated.count(), 2);

    // No picture: the press picks nothing and the capture goes on.
    preview->setPixmap(QPixmap());
    mouse(preview, QEvent::MouseButtonPress, QPoint(150, 50), Qt::LeftButton);
    EXPECT_EQ(colourUpdated.count(), 2);
    EXPECT_TRUE(colour.PipetteButton()->isChecked());

    // A click on the pipette while capturing ends the capture and leaves it unchecked.
    colour.PipetteButton()->setAttribute(Qt::WA_UnderMouse, true);
    mouse(colour.PipetteButton(), QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton);
    EXPECT_EQ(Picker::s_ePickingMode, -1);
    mouse(colour.PipetteButton(), QEvent::MouseButtonRelease, QPoint(5, 5), Qt::NoButton);
    EXPECT_FALSE(colour.PipetteButton()->isChecked());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The next click starts a capture again.
    colour.PipetteButton()->setAttribute(Qt::WA_UnderMouse, false);
    colour.PipetteButton()->click();
    EXPECT_EQ(Picker::s_ePickingMode, 4);
    mouse(other, QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton);
    EXPECT_EQ(Picker::s_ePickingMode, -1);
}

TEST(HDRPositionPicker, DestroyedWhileCapturing)
{
    auto picker = std::make_unique<Picker>(Picker::eModeColor, QStringLiteral("Farbe"));
    picker->PipetteButton()->click();
    ASSERT_NE(CGlobalState::Instance(), nullptr);
    picker.reset();
    EXPECT_EQ(CGlobalState::Instance(), nullptr);
    EXPECT_EQ(Picker::s_ePickingMode, -1);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    QWidget other;
    mouse(&other, QEvent::MouseButtonPress, QPoint(1, 1), Qt::LeftButton);  // nothing left to call
}

// The same pick with input through the window system, as a user clicks.
TEST(HDRPositionPicker, PickThroughTheWindowSystem)
{
    QWidget window;
    window.resize(300, 200);
    auto* preview = new QLabel(&window);
    preview->setGeometry(0, 0, 200, 100);
    Picker position(Picker::eModePosition, QStringLiteral("Position"), &window);
    position.move(0, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, 60000));
    PreviewLabel registered(preview);
    position.PositionButton()->click();
    QTest::mouseClick(preview, Qt::LeftButton, Qt::NoModifier, QPoint(50, 25));
    EXPECT_FLOAT_EQ(pos(position, 0).x, 0.25f);
    EXPECT_TRUE(position.PositionButton()->isChecked());
    // A click on the picker's own box ends the capture, then acts on the box as usual.
    QTest::mouseClick(position.PickerLabel(), Qt::LeftButton, Qt::NoModifier, QPoint(131, 131));
    EXPECT_FALSE(position.PositionButton()->isChecked());
    EXPECT_EQ(Picker::s_ePickingMode, -1);
    EXPECT_NEAR(pos(position, 0).x, 0.5f, 0.01f);
}
