// The labelled slider (see GUI_Slider.h).
#include "widgets/GUI_Slider.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace Helper;

namespace GUI
{
namespace
{
// Makes one small text label, owned by the parent; the font size comes from a style sheet
// fragment.
COpacityLabel* captionLabel(const QString& text, const char* font, Qt::Alignment alignment, QWidget* parent)
{
    auto* label = new COpacityLabel(text, parent);
    label->setStyleSheet(QString::fromLatin1(font));
    label->setAlignment(alignment);
    return label;
}
}  // namespace

CSlider::CSlider(QWidget* parent, const QString& name, const QString& leftText, const QString& rightText,
                 const QString& unit, int min, int max)
    : QWidget(parent)
{
    Construct(name, leftText, rightText, unit, min, max, true);
}

CSlider::CSlider(QWidget* parent, const QString& name, const QString& leftText, const QString& rightText)
    : QWidget(parent)
{
    Construct(name, leftText, rightText, QString(), 0, 100, false);
}

// Builds the controls for both constructors. The order matters: the range and the opacity lock are
// set first because the later calls read them, and the signals are connected last so that the
// construction reports nothing.
void CSlider::Construct(const QString& name, const QString& leftText, const QString& rightText,
                        const QString& unit, int min, int max, bool withSpinBox)
{
    m_iMinimum = min;
    m_iMaximum = max;
    // The value starts in the middle of the range and counts as already reported, so no change is
    // pending.
    m_iValue = m_iLastReportedValue = MathMean<int>(min, max);
    m_bOpacityLocked = withSpinBox;

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addSpacing(4);

    auto* captions = new QGridLayout;
    captions->setContentsMargins(0, 0, 0, 0);
    captions->setSpacing(0);
    // Three cells in one row: the left caption, the middle, the right caption. With a spin box the
    // name closes the left cell and the number with its unit opens the right one; otherwise the
    // name stands in the middle cell.
    QHBoxLayout* cells[3];
    for (int i = 0; i < 3; ++i)
    {
        cells[i] = new QHBoxLayout;
        cells[i]->setContentsMargins(0, 0, 0, 0);
        cells[i]->setSpacing(0);
        captions->addLayout(cells[i], 0, i);
        captions->setColumnStretch(i, 1);
    }
    outer->addLayout(captions);

    m_pLeftLabel = captionLabel(leftText, "font: 9px;", Qt::AlignLeft | Qt::AlignBottom, this);
    m_pRightLabel = captionLabel(rightText, "font: 9px;", Qt::AlignRight | Qt::AlignBottom, this);
    cells[0]->addWidget(m_pLeftLabel, 0, Qt::AlignLeft | Qt::AlignBottom);
    cells[0]->addStretch();
    if (withSpinBox)
    {
        m_pNameLabel = captionLabel(name, "font: 10px;", Qt::AlignRight | Qt::AlignVCenter, this);
        cells[0]->addWidget(m_pNameLabel, 0, Qt::AlignRight | Qt::AlignVCenter);
        cells[1]->addSpacing(2);

        m_pSpinBox = new CSpinBox(min, max, this);
        m_pSpinBox->setFixedWidth(40);
        m_pUnitLabel = captionLabel(unit, "font: 10px;", Qt::AlignLeft | Qt::AlignVCenter, this);
        cells[2]->addWidget(m_pSpinBox, 0, Qt::AlignLeft | Qt::AlignVCenter);
        cells[2]->addSpacing(2);
        cells[2]->addWidget(m_pUnitLabel, 0, Qt::AlignLeft | Qt::AlignVCenter);
    }
    else
    {
        m_pNameLabel = captionLabel(name, "font: 10px;", Qt::AlignCenter, this);
        cells[1]->addWidget(m_pNameLabel, 0, Qt::AlignCenter);
    }
    cells[2]->addStretch();
    cells[2]->addWidget(m_pRightLabel, 0, Qt::AlignRight | Qt::AlignBottom);

    m_pSlider = new COpacitySlider(min, max, this);
    auto* sliderRow = new QHBoxLayout;
    sliderRow->setContentsMargins(0, 0, 0, 0);
    sliderRow->setSpacing(0);
    sliderRow->addWidget(m_pSlider);
    outer->addLayout(sliderRow);

    m_pSlider->SetValue(m_iValue, true);
    if (m_pSpinBox)
        m_pSpinBox->SetValue(m_iValue, true);
    // Zero asks for the automatic step; the range 0..100 gets 5.
    SetSingleStep(0);
    SetOpacity(1.0f);

    if (m_pSpinBox)
        connect(m_pSpinBox, &CSpinBox::SigValueChanged, this, &CSlider::SpinBoxUpdated);
    connect(m_pSlider, &COpacitySlider::SigValueChanged, this, &CSlider::SliderUpdated);
    // Both signals lead to the same slot: a drag without smooth update withholds its changes, and
    // the release is what gets them reported.
    connect(m_pSlider, &COpacitySlider::SigSliderReleased, this, &CSlider::SliderUpdated);
}

// Both reports check for a real change, so setting the present value again sends nothing. The two
// calls also run when silent, since they do the bookkeeping that keeps the change from being
// reported later.
void CSlider::SetValue(int value, bool silent)
{
    CommitValue(value);
    EmitSigValueChanged(silent);
    EmitSigControlFinished(silent);
}

float CSlider::GetValueFloat() const
{
    return MathPos<int>(m_iMinimum, m_iMaximum, m_iValue);
}

// The fraction ends up as an integer, so fine differences get lost: over 0..100 with a grating of
// 1, 0.254 is stored as 25 and read back as 0.25.
void CSlider::SetValueFloat(float f, bool silent)
{
    SetValue(MathLerp<int>(m_iMinimum, m_iMaximum, f), silent);
}

void CSlider::SetNeutralValue(int value)
{
    m_pSlider->SetNeutralValue(value);
}

void CSlider::SetNeutralValueFloat(float f)
{
    m_pSlider->SetNeutralValue(MathLerp<int>(m_iMinimum, m_iMaximum, f));
}

void CSlider::SetNeutralValueEnabled(bool enabled)
{
    m_pSlider->SetNeutralValueEnabled(enabled);
}

bool CSlider::HasNeutralValue() const
{
    return m_pSlider ? m_pSlider->HasNeutralValue() : false;
}

void CSlider::SetModifiedColor(const QColor& color)
{
    m_pSlider->SetModifiedColor(color);
}

void CSlider::SetResetValue(int value)
{
    m_pSlider->SetResetValue(value);
}

void CSlider::SetResetValueFloat(float f)
{
    m_pSlider->SetResetValue(MathLerp<int>(m_iMinimum, m_iMaximum, f));
}

// Because this puts the grating back to 1, a caller that wants both must call SetGrating
// afterwards.
void CSlider::SetSingleStep(int step)
{
    if (step < 1)
        step = CalcSingleStep();
    m_pSlider->setSingleStep(MathClamp(step, 1, 1000));
    m_iGrating = 1;
}

int CSlider::GetSingleStep() const
{
    return m_pSlider->singleStep();
}

// Makes the step fit the grating, at least one grid width, as a smaller step could snap back to
// where it began. With a span of 100 the automatic step is 5; a grating of 10 raises it to 10. The
// present value snaps only at its next commit.
void CSlider::SetGrating(int g)
{
    m_iGrating = MathClamp(g, 1, 1000);
    m_pSlider->setSingleStep(
        MathClamp(MathMax(MathQuantise(CalcSingleStep(), m_iGrating), m_iGrating), 1, 1000));
}

void CSlider::SetStyleSheet(const QString& gradientStops)
{
    m_pSlider->SetStyleSheet(gradientStops);
}

void CSlider::SetEnabled(bool enabled)
{
    m_pSlider->setEnabled(enabled);
    if (m_pSpinBox)
        m_pSpinBox->setEnabled(enabled);
}

void CSlider::SetOpacity(float opacity)
{
    // The spin box is a plain QSpinBox without an opacity, so a slider that has one stays opaque
    // as a whole.
    if (m_bOpacityLocked)
        opacity = 1.0f;
    // Generic because labels and slider are different types. The null test covers the unit label,
    // which exists only with a spin box; equal opacities cause no repaint.
    auto apply = [opacity](auto* widget) {
        if (widget && widget->GetOpacity() != opacity)
        {
            widget->SetOpacity(opacity);
            widget->repaint();
        }
    };
    apply(m_pLeftLabel);
    apply(m_pRightLabel);
    apply(m_pNameLabel);
    apply(m_pUnitLabel);
    apply(m_pSlider);
}

void CSlider::TriggerAction(QAbstractSlider::SliderAction action)
{
    m_pSlider->triggerAction(action);
}

void CSlider::SingleStepMinus()
{
    m_pSlider->SingleStepMinus();
}

void CSlider::SingleStepPlus()
{
    m_pSlider->SingleStepPlus();
}

// Runs for every change of the inner slider and at its release. While the handle is down the value
// is committed but, without smooth update, not reported. A drag from 50 to 60 and back to 50 then
// sends nothing at release; with smooth update the steps are reported and the release sends
// SigControlFinished.
void CSlider::SliderUpdated()
{
    CommitValue(m_pSlider->GetValue());
    if (!m_pSlider->isSliderDown())
    {
        EmitSigValueChanged(false);
        EmitSigControlFinished(false);
    }
    else if (m_bSmoothUpdate)
        EmitSigValueChanged(false);
}

// A spin box has no dragging phase, so each change is also the end of an interaction.
void CSlider::SpinBoxUpdated()
{
    CommitValue(m_pSpinBox->GetValue());
    EmitSigValueChanged(false);
    EmitSigControlFinished(false);
}

// The one place that changes the value after construction. It writes the result back to both
// controls silently, which keeps them equal, moves a dragged handle onto the grid and prevents the
// two from triggering each other.
void CSlider::CommitValue(int value)
{
    // Clamping comes after snapping, since rounding may leave the range; the maximum can therefore
    // be reached even when it is off the grid.
    value = MathClamp(ApplyGrating(value), m_iMinimum, m_iMaximum);
    m_pSlider->SetValue(value, true);
    if (m_pSpinBox)
        m_pSpinBox->SetValue(value, true);
    m_iValue = value;
}

// Shifts the value so that the minimum falls on a multiple of the grating, rounds, and shifts
// back. With a minimum of 5 and a grating of 10 the allowed values are 5, 15, 25 and so on,
// instead of 0, 10, 20.
int CSlider::ApplyGrating(int value) const
{
    if (m_iGrating < 2)
        return value;
    const int offset = MathQuantise(m_iMinimum, m_iGrating) - m_iMinimum;
    return MathQuantise(value + offset, m_iGrating) - offset;
}

// Picks a round step for the span. For spans from 30 to 14999 the whole way takes between 12 and
// just under 30 steps: 100 gives 5 (20 steps), 300 gives 25 (12 steps).
int CSlider::CalcSingleStep() const
{
    // Computed in 64 bits because the difference of two int limits can overflow an int.
    const int64_t span = (int64_t)m_iMaximum - (int64_t)m_iMinimum;
    if (span > 14999)
        return 1000;
    if (span >= 7500)
        return 500;
    if (span >= 3000)
        return 250;
    if (span >= 1500)
        return 100;
    if (span >= 750)
        return 50;
    if (span >= 300)
        return 25;
    if (span >= 150)
        return 10;
    if (span >= 60)
        return 5;
    if (span >= 30)
        return 2;
    return 1;
}

// Remembers the value as reported even when silent, and notes that an end report is due.
void CSlider::EmitSigValueChanged(bool silent)
{
    if (m_iValue == m_iLastReportedValue)
        return;
    m_iLastReportedValue = m_iValue;
    m_bChangedSinceFinished = true;
    if (!silent)
        Q_EMIT SigValueChanged();
}

// Sends the end of an interaction only if a change was noted since the last one, so a click that
// moves nothing stays unreported.
void CSlider::EmitSigControlFinished(bool silent)
{
    if (!m_bChangedSinceFinished)
        return;
    m_bChangedSinceFinished = false;
    if (!silent)
        Q_EMIT SigControlFinished();
}
}  // namespace GUI
