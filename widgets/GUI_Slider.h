// CSlider: a labelled slider. Captions at both ends, a name, and with a spin
// box a number and a unit, over a COpacitySlider whose integer value it maps
// to fractions 0..1.
//
// It reports every change of its value (SigValueChanged) and the end of an
// interaction (SigControlFinished): a drag sends one SigValueChanged and one
// SigControlFinished when the handle is let go, or with smooth update a
// SigValueChanged per step and one SigControlFinished at the end. Silent
// setters report nothing, then or later. Values snap to a grating counted
// from the minimum. A slider with a spin box always stays fully opaque.
#pragma once

#include "widgets/TW_Global.h"

#include <QAbstractSlider>
#include <QWidget>

namespace GUI
{
class CSlider : public QWidget
{
    Q_OBJECT

public:
    // With a spin box, over min..max.
    CSlider(QWidget* parent, const QString& name, const QString& leftText, const QString& rightText,
            const QString& unit, int min, int max);
    // Without a spin box, over 0..100, no unit.
    CSlider(QWidget* parent, const QString& name, const QString& leftText, const QString& rightText);

    int GetValue() const { return m_iValue; }
    // Commits the value (grating, range), then reports a change and the end
    // of the interaction, both suppressed when silent.
    void SetValue(int value, bool silent);
    float GetValueFloat() const;  // 0..1
    void SetValueFloat(float f, bool silent);

    void SetNeutralValue(int value);
    void SetNeutralValueFloat(float f);
    void SetNeutralValueEnabled(bool enabled);
    bool HasNeutralValue() const;
    void SetModifiedColor(const QColor& color);
    // The double-click reset value of the inner slider.
    void SetResetValue(int value);
    void SetResetValueFloat(float f);
    // step < 1 chooses the automatic step of the span; the grating goes back to 1.
    void SetSingleStep(int step);
    int GetSingleStep() const;
    // Values snap to multiples of g (1..1000) counted from the minimum.
    void SetGrating(int g);
    int GetGrating() const { return m_iGrating; }
    // Report values while the handle is dragged.
    void SetSmoothUpdate(bool smooth) { m_bSmoothUpdate = smooth; }
    // The groove's gradient stops.
    void SetStyleSheet(const QString& gradientStops);
    // The inner slider and the spin box; the labels stay as they are.
    void SetEnabled(bool enabled);
    // Fades captions, name, unit and slider; 1.0 for a slider with a spin box.
    void SetOpacity(float opacity);
    void TriggerAction(QAbstractSlider::SliderAction action);

    int GetMinimum() const { return m_iMinimum; }
    int GetMaximum() const { return m_iMaximum; }
    COpacitySlider* GetSlider() const { return m_pSlider; }
    CSpinBox* GetSpinBox() const { return m_pSpinBox; }

public Q_SLOTS:
    void SingleStepMinus();
    void SingleStepPlus();
    void SliderUpdated();
    void SpinBoxUpdated();

Q_SIGNALS:
    void SigValueChanged();
    void SigControlFinished();

private:
    void Construct(const QString& name, const QString& leftText, const QString& rightText, const QString& unit,
                   int min, int max, bool withSpinBox);
    void CommitValue(int value);
    int ApplyGrating(int value) const;
    int CalcSingleStep() const;
    void EmitSigValueChanged(bool silent);
    void EmitSigControlFinished(bool silent);

    int m_iMinimum = 0;
    int m_iMaximum = 100;
    int m_iGrating = 1;
    int m_iValue = 50;
    int m_iLastReportedValue = 50;
    bool m_bOpacityLocked = false;
    bool m_bSmoothUpdate = false;
    bool m_bChangedSinceFinished = false;
    COpacitySlider* m_pSlider = nullptr;
    CSpinBox* m_pSpinBox = nullptr;
    COpacityLabel* m_pLeftLabel = nullptr;
    COpacityLabel* m_pNameLabel = nullptr;
    COpacityLabel* m_pRightLabel = nullptr;
    COpacityLabel* m_pUnitLabel = nullptr;
};
}  // namespace GUI
