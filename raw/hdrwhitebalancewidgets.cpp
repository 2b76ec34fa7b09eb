/*
 * Turns mouse and focus events into signals: both mouse handlers end in pick, which converts the
 * position to kelvin, and each override runs its Qt base handler before it emits.
 */
#include "raw/hdrwhitebalancewidgets.h"

#include <QMouseEvent>

HDRWhiteBalanceLabel::HDRWhiteBalanceLabel(QWidget* parent) : QLabel(parent) {}

HDRWhiteBalanceLabel::~HDRWhiteBalanceLabel() = default;

void HDRWhiteBalanceLabel::mousePressEvent(QMouseEvent* e)
{
    QLabel::mousePressEvent(e);
    pick(e);
}

void HDRWhiteBalanceLabel::mouseMoveEvent(QMouseEvent* e)
{
    QLabel::mouseMoveEvent(e);
    pick(e);
}

void HDRWhiteBalanceLabel::pick(const QMouseEvent* e)
{
    const int w = width();
    if (w <= 0)
        return;
    const float x = (float)e->position().toPoint().x();
    // At width 310, x = 62 gives 62 / 310 x 15500 + 1000 = 4100.
    Q_EMIT valueSelected(x / (float)w * fKELVIN_SPAN + fLOW_KELVIN);
}

HDRWhiteBalanceSpinBox::HDRWhiteBalanceSpinBox(QWidget* parent) : QSpinBox(parent) {}

HDRWhiteBalanceSpinBox::~HDRWhiteBalanceSpinBox() = default;

void HDRWhiteBalanceSpinBox::focusInEvent(QFocusEvent* e)
{
    QSpinBox::focusInEvent(e);
    Q_EMIT gotFocus();
}
