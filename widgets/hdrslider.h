// HDRSlider: the named slider of the operator docks, option windows, RAW
// development, exposure boxes, preview tool bars and editors.
//
// One integer value shown three ways: the control itself is the value model
// (a QAbstractSlider), with a horizontal slider and a spin box without
// arrows as children, a caption at each end of the slider and an optional
// name and unit around the spin box. Callers read and write it mostly as a
// fraction of its range (GetValueF, SetValueF). Two presses on the handle
// within 200 ms (on the toolkit clock) restore the centre value; values can
// be rounded to a quantum.
//
// Signals: valueUpdated() when a user change gives a value other than the
// last one reported (silent setters never report, then or later),
// controlUpdated() per step of a drag with live update, controlFinished() at
// the end of every user interaction.
//
// A radius slider (m_bRadius, set by its owner) rescales its maximum with the
// engine's calculation quality when it paints, keeping its relative value,
// and tells the engine the radius being set (RV_UI_SetActualRadiusSize).
#pragma once

#include <QAbstractSlider>
#include <QSlider>
#include <QSpinBox>
#include <QString>

class QLabel;
class QSpacerItem;

// The visible slider: held keys pass at most once per key interval, and a
// click in the groove jumps to the release point.
class HDRSliderBar : public QSlider
{
    Q_OBJECT

public:
    explicit HDRSliderBar(QWidget* parent = nullptr);
    // The shortest time between two accepted key presses (100 ms by default).
    void SetKeyInterval(double milliseconds) { m_dKeyInterval = milliseconds; }
    double KeyInterval() const { return m_dKeyInterval; }

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    double m_dKeyInterval = 100.0;
    double m_dLastKeyTime = 0.0;
};

// The spin box: the wheel changes it only while it has the keyboard focus.
class HDRSliderSpinBox : public QSpinBox
{
    Q_OBJECT

public:
    explicit HDRSliderSpinBox(QWidget* parent = nullptr);

protected:
    void wheelEvent(QWheelEvent* e) override;
};

class HDRSlider : public QAbstractSlider
{
    Q_OBJECT

public:
    // 0..100, value area hidden.
    HDRSlider(QWidget* parent, QString const& left, QString const& right);
    // min..max, value area hidden.
    HDRSlider(QWidget* parent, QString const& left, QString const& right, int min, int max);
    // 0..100 with name and unit "%", value area shown, centred when asked.
    HDRSlider(QWidget* parent, QString const& name, QString const& left, QString const& right, bool centred);
    HDRSlider(QWidget* parent, QString const& name, QString const& left, QString const& right, QString const& unit,
              int min, int max, bool centred);
    // singleStep 5 means automatic (by the span); quantum 0 counts as 1; the
    // groove is a gradient stop list ("stop:0 #3f3f3f, stop:1 #bfbfbf"), a
    // text of one character leaves it unstyled.
    HDRSlider(QWidget* parent, QString const& name, QString const& left, QString const& right, QString const& unit,
              int min, int max, int singleStep, unsigned int quantum, bool liveUpdate, QString groove,
              bool centred);
    ~HDRSlider() override;

    int GetValueInt() const;
    // (value - min) / (max - min), neither guarded nor clamped.
    float GetValueF() const;
    // The same, 0 for an empty range, clamped into 0..1.
    float GetValueFloat() const;
    // Quantises, then writes silently into the model, the spin box and the
    // slider; each clamps into min..max.
    void SetValueInt(int value);
    // SetValueInt(min + trunc(f * (max - min + 1))).
    void SetValueF(float f);
    // SetValueInt(min + round(f * (max - min))), clamped.
    void SetValueFloat(float f);
    // SetValueF, and the value counts as reported.
    void SetResetToValueF(float f);
    // SetValueInt(centre); the next check reports.
    void SetToCenterValue();
    int GetCenterValueInt() const { return m_iCenterValue; }
    void SetCenterValueInt(int value);
    float GetCenterValueF() const;
    float GetCenterValueFloat() const;
    void SetCenterValueF(float f);
    void SetCenterValueFloat(float f);
    // valueUpdated() when the slider's value differs from the last reported one.
    void EmitValueUpdated();
    void TriggerAction(QAbstractSlider::SliderAction action);

    void SetName(QString name);
    QString GetName() const { return m_strName; }
    QString GetUnit() const { return m_strUnit; }
    void SetValueWidth(int width);
    void SetValueVisible(bool visible);
    void SetMidAreaVisible(bool visible);
    // Enables or disables the control with its own signals blocked; a
    // disabled control shows its number in the spin box's background colour.
    void SetEnabled(bool enabled);
    // The groove's gradient stops (at least 2 characters, else nothing).
    void SetStyleSheet(QString gradientStops);
    void SetValueFontStyle();

    QSlider* Slider() const;
    QSpinBox* SpinBox() const;
    unsigned int Quantum() const { return m_uiQuantum; }
    bool IsLiveUpdate() const { return m_bLiveUpdate; }
    void SetLiveUpdate(bool live) { m_bLiveUpdate = live; }
    // Whether two quick presses on the handle restore the centre value.
    void SetCenterOnDoubleClick(bool on) { m_bCenterOnDoubleClick = on; }
    bool IsCenterOnDoubleClick() const { return m_bCenterOnDoubleClick; }

public Q_SLOTS:
    void spinboxUpdated();
    void sliderUpdated();
    void sliderClicked();
    void updateSpinBoxValue(int value);

Q_SIGNALS:
    void valueUpdated();
    void controlUpdated();
    void controlFinished();

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void Construct(QString const& name, QString const& left, QString const& right, QString const& unit, int min,
                   int max, int singleStep, unsigned int quantum, QString groove, bool valueVisible, bool centred);
    void RescaleRadius();

    HDRSliderSpinBox* m_pSpinBox = nullptr;
    HDRSliderBar* m_pSlider = nullptr;
    double m_dLastPressTime = 0.0;
    int m_iCenterValue = 0;
    unsigned int m_uiQuantum = 1;
    bool m_bLiveUpdate = false;
    bool m_bCenterOnDoubleClick = true;
    QLabel* m_pNameLabel = nullptr;
    QLabel* m_pUnitLabel = nullptr;
    QString m_strName;
    QString m_strUnit;
    QSpacerItem* m_pSpacerLeft = nullptr;
    QSpacerItem* m_pSpacerRight = nullptr;
    int m_iBaseMinimum = 0;
    int m_iBaseMaximum = 100;
    int m_iLastReportedValue = 2147483647;

public:
    // A radius slider; set directly by the owner (the catalogue's isradius).
    bool m_bRadius = false;
};
