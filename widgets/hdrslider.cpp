// The named slider (see hdrslider.h).
#include "widgets/hdrslider.h"
#include "engine/core/RV_diagnostics.h"

#include "engine/core/RV_settings.h"
#include "widgets/TW_Global.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cstdio>

using Helper::MathClamp;
using Helper::MathRound;

namespace
{
// Compared with the bar's value in EmitValueUpdated, so storing it makes the next call report
// whatever value below the int maximum the bar holds.
constexpr int kNothingReported = 2147483647;

// The automatic single step of a span.
int automaticStep(int min, int max)
{
    // About a twentieth of the span, subtracted in 64 bits because max - min can overflow an int.
    // The 0.1 lifts quotients just under a whole number. A span of 100 gives 5.1, so k is 5 and
    // the step 5; a span of 255 gives 12.85, so k is 12 and the step 10.
    const int k = (int)((float)((int64_t)max - (int64_t)min) / 20.0f + 0.1f);
    if (k <= 1)
        return 1;
    if (k == 2)
        return 2;
    if (k <= 7)
        return 5;
    if (k <= 15)
        return 10;
    if (k <= 36)
        return 25;
    if (k <= 74)
        return 50;
    if (k <= 174)
        return 100;
    if (k <= 374)
        return 250;
    if (k <= 749)
        return 500;
    return 1000;
}

// The nearest multiple of q (halves upward); negative values round the same
// way (floored remainder).
int quantise(int v, unsigned int quantum)
{
    if (quantum <= 1)
        return v;
    const int64_t q = quantum;
    const int64_t shifted = (int64_t)v + (int64_t)(quantum / 2);
    // C++ remainders take the sign of the dividend, hence the correction below. With a quantum of
    // 5, -8 shifts to -6, its remainder -1 becomes 4 and the result is -10; 7 shifts to 9 and
    // gives 5.
    int64_t rem = shifted % q;
    if (rem < 0)
        rem += q;
    const int64_t r = shifted - rem;
    // Rounding up near the int limits can leave the int range, so the result is clamped there and
    // need not be a multiple of the quantum.
    return (int)MathClamp<int64_t>(r, INT_MIN, INT_MAX);
}
}  // namespace

// ---------------------------------------------------------------------------
// HDRSliderBar and HDRSliderSpinBox
// ---------------------------------------------------------------------------
HDRSliderBar::HDRSliderBar(QWidget* parent) : QSlider(Qt::Horizontal, parent) {}

void HDRSliderBar::mousePressEvent(QMouseEvent* e)
{
    QSlider::mousePressEvent(e);
}

void HDRSliderBar::mouseReleaseEvent(QMouseEvent* e)
{
    // A press in the groove, not on the handle: jump to the release point.
    if (!isSliderDown() && width() > 0)
    {
        const float x = (float)e->position().x();
        // The range is widened by one at both ends so that the extremes are reached before the
        // last pixel; setValue clips the excess. For 0..100 on a width of 200, x = 100 gives -1 +
        // 102 x 0.5 = 50, and x = 0 gives -1, clipped to 0.
        setValue((int)((float)(minimum() - 1) + (float)(maximum() - minimum() + 2) * x / (float)width()));
    }
    // Comes last because the base handler clears the slider-down state that the test above reads.
    QSlider::mouseReleaseEvent(e);
}

void HDRSliderBar::keyPressEvent(QKeyEvent* e)
{
    const double now = GUI::CurrentTime();
    if (now - m_dLastKeyTime < m_dKeyInterval)
    {
        e->accept();  // swallowed: held keys pass at most once per interval
        return;
    }
    // Only keys that pass restart the interval; swallowed ones don't, so a held key still gets
    // through regularly.
    m_dLastKeyTime = now;
    QAbstractSlider::keyPressEvent(e);
}

HDRSliderSpinBox::HDRSliderSpinBox(QWidget* parent) : QSpinBox(parent) {}

void HDRSliderSpinBox::wheelEvent(QWheelEvent* e)
{
    if (hasFocus())
        QSpinBox::wheelEvent(e);
    else
        e->ignore();  // the dock scrolls instead
}

// ---------------------------------------------------------------------------
// HDRSlider
// ---------------------------------------------------------------------------
HDRSlider::HDRSlider(QWidget* parent, QString const& left, QString const& right) : QAbstractSlider(parent)
{
    // The name and unit are placeholders, hidden because valueVisible is false. The step 5 asks
    // Construct for an automatic step, and the one-character groove text leaves the bar's style
    // alone.
    Construct(QStringLiteral("UNDEFINED"), left, right, QStringLiteral("XXX"), 0, 100, 5, 1, QStringLiteral(" "),
              false, false);
}

HDRSlider::HDRSlider(QWidget* parent, QString const& left, QString const& right, int min, int max)
    : QAbstractSlider(parent)
{
    Construct(QStringLiteral("UNDEFINED"), left, right, QStringLiteral("XXX"), min, max, 5, 1, QStringLiteral(" "),
              false, false);
}

HDRSlider::HDRSlider(QWidget* parent, QString const& name, QString const& left, QString const& right, bool centred)
    : QAbstractSlider(parent)
{
    Construct(name, left, right, tr("%"), 0, 100, 5, 1, QStringLiteral(" "), true, centred);
}

HDRSlider::HDRSlider(QWidget* parent, QString const& name, QString const& left, QString const& right,
                     QString const& unit, int min, int max, bool centred)
    : QAbstractSlider(parent)
{
    Construct(name, left, right, unit, min, max, 5, 1, QStringLiteral(" "), true, centred);
}

HDRSlider::HDRSlider(QWidget* parent, QString const& name, QString const& left, QString const& right,
                     QString const& unit, int min, int max, int singleStep, unsigned int quantum, bool liveUpdate,
                     QString groove, bool centred)
    : QAbstractSlider(parent)
{
    m_bLiveUpdate = liveUpdate;
    Construct(name, left, right, unit, min, max, singleStep, quantum, groove, true, centred);
}

HDRSlider::~HDRSlider() = default;

void HDRSlider::Construct(QString const& name, QString const& left, QString const& right, QString const& unit,
                          int min, int max, int singleStep, unsigned int quantum, QString groove,
                          bool valueVisible, bool centred)
{
    // The children take the focus; the model itself never does.
    setFocusPolicy(Qt::NoFocus);
    // The range has to be set before SetCenterValueF below, which computes the centre from
    // minimum() and maximum().
    setRange(min, max);
    m_dLastPressTime = 0.0;
    m_iLastReportedValue = kNothingReported;
    m_iBaseMinimum = min;
    m_iBaseMaximum = max;
    m_bRadius = false;
    m_bCenterOnDoubleClick = true;
    m_strName = name;
    m_strUnit = unit;

    // A step of 5 stands for "automatic", so a caller can't force a literal 5: with a range of
    // 0..1000 it becomes 50.
    setSingleStep(singleStep == 5 ? automaticStep(min, max) : singleStep);
    // With no page step, a press in the groove doesn't move the value by a page; HDRSliderBar
    // jumps on release instead.
    setPageStep(0);
    SetCenterValueF(0.5f);
    // Zero is treated as 1, meaning no rounding.
    m_uiQuantum = quantum == 0 ? 1 : quantum;

    auto* column = new QVBoxLayout(this);
    column->setAlignment(Qt::AlignTop);
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    auto* captionRow = new QHBoxLayout;
    auto* sliderRow = new QHBoxLayout;
    for (QHBoxLayout* row : {captionRow, sliderRow})
    {
        row->setSpacing(0);
        row->setContentsMargins(0, 0, 0, 0);
        column->addLayout(row);
    }

    auto* leftLabel = new QLabel(left, this);
    leftLabel->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    leftLabel->setStyleSheet(QStringLiteral("font: 9px;"));
    auto* rightLabel = new QLabel(right, this);
    rightLabel->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    rightLabel->setStyleSheet(QStringLiteral("font: 9px;"));

    m_pNameLabel = new QLabel(name, this);
    m_pNameLabel->setStyleSheet(QStringLiteral("font: 10px;"));
    m_pUnitLabel = new QLabel(unit, this);
    m_pUnitLabel->setStyleSheet(QStringLiteral("font: 11px;"));
    m_pSpinBox = new HDRSliderSpinBox(this);

    captionRow->addWidget(leftLabel);
    if (centred)
    {
        auto* area = new QHBoxLayout;
        area->setSpacing(0);
        area->setContentsMargins(0, 0, 0, 0);
        // The two spacers are kept as members so that SetValueVisible can collapse them with the
        // value; only the centred layout creates them.
        m_pSpacerLeft = new QSpacerItem(4, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
        m_pSpacerRight = new QSpacerItem(4, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
        area->addStretch(8);
        area->addWidget(m_pNameLabel, 0, Qt::AlignVCenter);
        area->addSpacerItem(m_pSpacerLeft);
        area->addWidget(m_pSpinBox, 0, Qt::AlignVCenter);
        area->addSpacerItem(m_pSpacerRight);
        area->addWidget(m_pUnitLabel, 0, Qt::AlignVCenter);
        area->addStretch(8);
        captionRow->addLayout(area);
    }
    else
    {
        m_pNameLabel->setMinimumWidth(90);
        m_pNameLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_pUnitLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        captionRow->addSpacing(6);
        captionRow->addWidget(m_pNameLabel);
        captionRow->addSpacing(2);
        captionRow->addWidget(m_pSpinBox);
        captionRow->addSpacing(2);
        captionRow->addWidget(m_pUnitLabel);
        // The end texts never touch the name or the unit ("%plus grand"),
        // not even at the least width.
        captionRow->addSpacing(6);
    }
    captionRow->addWidget(rightLabel);

    m_pSpinBox->setFixedWidth(40);
    m_pSpinBox->setButtonSymbols(QAbstractSpinBox::NoButtons);
    m_pSpinBox->setStyleSheet(QString::fromLatin1(GUI::kSpinBoxNoButtonsStyle));
    m_pSpinBox->setRange(min, max);
    m_pSpinBox->setContextMenuPolicy(Qt::NoContextMenu);
    // Without keyboard tracking the spin box reports a typed number once it is complete, so typing
    // 120 doesn't pass through 1 and 12.
    m_pSpinBox->setKeyboardTracking(false);
    m_pSpinBox->setFocusPolicy(Qt::StrongFocus);
    // Connected only after setRange, which may move the initial value into the range:
    // spinboxUpdated would then reach for m_pSlider, which is created further down.
    connect(m_pSpinBox, &QSpinBox::valueChanged, this, &HDRSlider::spinboxUpdated);

    SetMidAreaVisible(valueVisible);

    m_pSlider = new HDRSliderBar(this);
    m_pSlider->setFixedHeight(14);
    m_pSlider->setRange(min, max);
    m_pSlider->setSingleStep(QAbstractSlider::singleStep());
    m_pSlider->setPageStep(pageStep());
    // Tracking lets the spin box follow a drag even when live update is off; sliderUpdated decides
    // whether the drag is also reported.
    m_pSlider->setTracking(true);
    sliderRow->addWidget(m_pSlider);
    if (groove.length() > 1)
        SetStyleSheet(groove);

    // Must be connected before sliderUpdated, as slots run in connection order. The raw bar value
    // is shown first and the quantised one then replaces it; the other way round, the raw value
    // would stay in the spin box.
    connect(m_pSlider, &QSlider::valueChanged, this, &HDRSlider::updateSpinBoxValue);
    connect(m_pSlider, &QSlider::valueChanged, this, &HDRSlider::sliderUpdated);
    // Ends a drag: while the handle is held without live update, valueChanged stores and reports
    // nothing, so the release has to do it.
    connect(m_pSlider, &QSlider::sliderReleased, this, &HDRSlider::sliderUpdated);
    connect(m_pSlider, &QSlider::sliderPressed, this, &HDRSlider::sliderClicked);
}

int HDRSlider::GetValueInt() const
{
    return value();
}

float HDRSlider::GetValueF() const
{
    return (float)(value() - minimum()) / (float)(maximum() - minimum());
}

float HDRSlider::GetValueFloat() const
{
    // An empty range has no fraction; answering 0 here avoids the division by zero in GetValueF.
    if (maximum() - minimum() <= 0)
        return 0.0f;
    return MathClamp(GetValueF(), 0.0f, 1.0f);
}

void HDRSlider::SetValueInt(int v)
{
    // The one place where model, spin box and bar are set together, silently, so callers report
    // separately through EmitValueUpdated. Rounding comes before the range check: with 0..100 and
    // a quantum of 40, 100 rounds to 120 and the widgets clip it back to 100.
    v = quantise(v, m_uiQuantum);
    const QSignalBlocker model(this);
    const QSignalBlocker spin(m_pSpinBox);
    const QSignalBlocker slider(m_pSlider);
    setValue(v);
    m_pSpinBox->setValue(v);
    m_pSlider->setValue(v);
}

void HDRSlider::SetValueF(float f)
{
    // Truncates over span + 1, giving each integer an equal share of 0..1. For 0..10, 0.17 gives
    // 1.87 and so 1, where SetValueFloat rounds 1.7 to 2. A fraction of 1 lands one past the
    // maximum and is clipped by the widgets.
    SetValueInt(minimum() + (int)(f * (float)(maximum() - minimum() + 1)));
}

void HDRSlider::SetValueFloat(float f)
{
    SetValueInt(MathClamp(minimum() + MathRound(f * (float)(maximum() - minimum())), minimum(), maximum()));
}

void HDRSlider::SetResetToValueF(float f)
{
    SetValueF(f);
    // Marks the new value as already reported, so EmitValueUpdated stays quiet until the bar moves
    // away from it. It is read back from the bar because quantising and clipping may have changed
    // it.
    m_iLastReportedValue = m_pSlider->value();
}

void HDRSlider::SetToCenterValue()
{
    SetValueInt(m_iCenterValue);
    // Forgets the last report, so that the release ending a double click emits valueUpdated() even
    // if the centre was the value reported before.
    m_iLastReportedValue = kNothingReported;
}

void HDRSlider::SetCenterValueInt(int v)
{
    // Only clamped, not quantised; the quantum is applied when SetToCenterValue passes the centre
    // to SetValueInt.
    m_iCenterValue = MathClamp(v, minimum(), maximum());
}

float HDRSlider::GetCenterValueF() const
{
    return (float)(m_iCenterValue - minimum()) / (float)(maximum() - minimum());
}

float HDRSlider::GetCenterValueFloat() const
{
    if (maximum() - minimum() <= 0)
        return 0.0f;
    return MathClamp(GetCenterValueF(), 0.0f, 1.0f);
}

void HDRSlider::SetCenterValueF(float f)
{
    SetCenterValueInt(minimum() + (int)(f * (float)(maximum() - minimum())));
}

void HDRSlider::SetCenterValueFloat(float f)
{
    SetCenterValueInt(MathClamp(minimum() + MathRound(f * (float)(maximum() - minimum())), minimum(), maximum()));
}

void HDRSlider::EmitValueUpdated()
{
    if (m_pSlider->value() == m_iLastReportedValue)
        return;
    // Stored before the signal, so a receiver that calls back into this slider doesn't cause a
    // second report of the same value.
    m_iLastReportedValue = m_pSlider->value();
    Q_EMIT valueUpdated();
}

void HDRSlider::TriggerAction(QAbstractSlider::SliderAction action)
{
    // Acts on the bar rather than the model, so the change runs through valueChanged and is
    // reported like a user's own.
    if (isEnabled())
        m_pSlider->triggerAction(action);
}

void HDRSlider::SetName(QString name)
{
    m_strName = name;
    m_pNameLabel->setText(m_strName);
}

void HDRSlider::SetValueWidth(int width)
{
    m_pSpinBox->setFixedWidth(width);
}

void HDRSlider::SetValueVisible(bool visible)
{
    m_pSpinBox->setVisible(visible);
    m_pUnitLabel->setVisible(visible);
    // Both spacers are null unless the slider was built centred.
    for (QSpacerItem* spacer : {m_pSpacerLeft, m_pSpacerRight})
        if (spacer)
            spacer->changeSize(visible ? 4 : 0, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Changing a spacer's size doesn't notify the layout, which would keep its cached geometry
    // without this.
    if (layout())
        layout()->invalidate();
}

void HDRSlider::SetMidAreaVisible(bool visible)
{
    m_pNameLabel->setVisible(visible);
    SetValueVisible(visible);
}

void HDRSlider::SetEnabled(bool enabled)
{
    {
        const QSignalBlocker blocker(this);
        setEnabled(enabled);
    }
    // Has to follow setEnabled, because the style is chosen from isEnabled().
    SetValueFontStyle();
}

void HDRSlider::SetStyleSheet(QString gradientStops)
{
    if (!m_pSlider || gradientStops.length() < 2)
        return;
    // The argument is only the stop list of the gradient, such as "stop:0 black, stop:1 white";
    // the selector and the left-to-right direction are added here.
    m_pSlider->setStyleSheet(
        QStringLiteral("QSlider::groove:horizontal { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, ") +
        gradientStops + QStringLiteral("); }"));
}

void HDRSlider::SetValueFontStyle()
{
    QString style = QString::fromLatin1(GUI::kSpinBoxNoButtonsStyle);
    if (!isEnabled())
    {
        // A disabled spin box draws its text in its own background colour, which hides the number.
        // The style is rebuilt from the base each time, so enabling the slider drops this rule
        // again.
        const QColor bg = m_pSpinBox->palette().color(m_pSpinBox->backgroundRole());
        style += QStringLiteral(" QSpinBox { color : rgba( %1, %2, %3, %4 ); }")
                     .arg(bg.red())
                     .arg(bg.green())
                     .arg(bg.blue())
                     .arg(bg.alpha());
    }
    m_pSpinBox->setStyleSheet(style);
}

QSlider* HDRSlider::Slider() const
{
    return m_pSlider;
}

QSpinBox* HDRSlider::SpinBox() const
{
    return m_pSpinBox;
}

void HDRSlider::spinboxUpdated()
{
    // Writes the quantised value back into the spin box and moves the bar: with a quantum of 5, a
    // typed 7 becomes 5. If 5 was already reported, valueUpdated() is not emitted, but
    // controlFinished() still is.
    SetValueInt(m_pSpinBox->value());
    const QSignalBlocker blocker(m_pSpinBox);
    EmitValueUpdated();
    Q_EMIT controlFinished();
}

void HDRSlider::sliderUpdated()
{
    // Three cases follow. Not held (key, groove jump, release): store, report, controlFinished.
    // Held with live update: store, report, controlUpdated. Held without it: nothing, so value()
    // keeps the old value until the release while the spin box already shows the new one.
    const bool held = m_pSlider->isSliderDown();
    if (!held || m_bLiveUpdate)
    {
        SetValueInt(m_pSlider->value());
        EmitValueUpdated();
    }
    if (!held)
        Q_EMIT controlFinished();
    else if (m_bLiveUpdate)
        Q_EMIT controlUpdated();
}

void HDRSlider::sliderClicked()
{
    const double now = GUI::CurrentTime();
    // Only presses on the handle arrive here, so a double click in the groove doesn't centre. The
    // centre is set silently; the release that follows reports it through sliderUpdated.
    if (m_bCenterOnDoubleClick && now - m_dLastPressTime <= 200.0)
        SetToCenterValue();
    m_dLastPressTime = now;
}

void HDRSlider::updateSpinBoxValue(int v)
{
    // Keeps spinboxUpdated from running, which would report the value and signal controlFinished
    // in the middle of a drag.
    const QSignalBlocker blocker(m_pSpinBox);
    m_pSpinBox->setValue(v);
}

void HDRSlider::paintEvent(QPaintEvent* e)
{
    // The range is checked on each repaint, so a changed calculation quality takes effect the next
    // time the slider is drawn.
    if (m_bRadius)
        RescaleRadius();
    QAbstractSlider::paintEvent(e);
}

void HDRSlider::RescaleRadius()
{
    // Twice the base maximum times the quality, rounded: a base of 100 gives 200 at quality 1 and
    // 50 at 0.25. Starting from the base rather than the current maximum keeps repeated rescaling
    // from accumulating.
    const int rescaled = (int)(2.0f * (float)m_iBaseMaximum * RV_UI_GetCalculationQuality() + 0.5f);
    const int current = maximum();
    if (rescaled != current)
    {
        RV_Diag(RV_DIAG_INFO, "SliderMax from %d to %d\n", current, rescaled);
        std::fflush(stdout);
        // New ranges can clip the old values; with all three objects blocked, that isn't reported
        // as a user's change.
        const QSignalBlocker model(this);
        const QSignalBlocker spin(m_pSpinBox);
        const QSignalBlocker slider(m_pSlider);
        // Taken before the range changes, so that the handle keeps its relative position: half of
        // 0..100 becomes 100 in 0..200.
        const float f = GetValueF();
        setRange(m_iBaseMinimum, rescaled);
        // The centre is scaled by the ratio of the maxima, so 50 becomes 100 when the maximum goes
        // from 100 to 200; a maximum of 0 would divide by zero and leaves it unchanged.
        if (current > 0)
            m_iCenterValue = (int)((float)(m_iCenterValue - m_iBaseMinimum) * ((float)rescaled / (float)current) +
                                   (float)m_iBaseMinimum + 0.5f);
        m_pSlider->setRange(m_iBaseMinimum, rescaled);
        m_pSpinBox->setRange(m_iBaseMinimum, rescaled);
        // Comes after the bar and spin box have their new ranges, which would otherwise clip the
        // value to the old ones.
        SetValueF(f);
    }
    // Sent on every call, even when the range stayed the same, so the engine also learns of a
    // moved value; the expression amounts to the current value as a float.
    RV_UI_SetActualRadiusSize((float)minimum() + (float)(maximum() - minimum()) * GetValueF());
}
