// The two picker widgets of the white-balance group of the RAW development
// dialog. Neither holds any data; the dialog sets them up and listens.
//
// HDRWhiteBalanceLabel: the colour-temperature strip. A press or a move
// (moves arrive only while a button is held: mouse tracking stays off) of
// any button sends valueSelected(x / width x 15500 + 1000) in kelvin, x being
// the position in the label. The value is not clamped: a drag beyond the
// edges gives values below 1000 or above 16500, the dialog clamps them.
//
// HDRWhiteBalanceSpinBox: the temperature field; sends gotFocus() after
// every focus gain, whatever its reason.
#pragma once

#include <QLabel>
#include <QSpinBox>

class HDRWhiteBalanceLabel : public QLabel
{
    Q_OBJECT

public:
    explicit HDRWhiteBalanceLabel(QWidget* parent = nullptr);
    ~HDRWhiteBalanceLabel() override;

    // Lowest temperature of the strip and its span, in kelvin.
    static constexpr float fLOW_KELVIN = 1000.0f;
    static constexpr float fKELVIN_SPAN = 15500.0f;

Q_SIGNALS:
    void valueSelected(float fValue);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    void pick(const QMouseEvent* e);
};

class HDRWhiteBalanceSpinBox : public QSpinBox
{
    Q_OBJECT

public:
    explicit HDRWhiteBalanceSpinBox(QWidget* parent = nullptr);
    ~HDRWhiteBalanceSpinBox() override;

Q_SIGNALS:
    void gotFocus();

protected:
    void focusInEvent(QFocusEvent* e) override;
};
