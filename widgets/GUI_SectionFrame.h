// CSectionFrame: a styled, sunken frame (object name "Frame") that groups
// controls; each time it is shown it takes a one-pixel border in the theme's
// main colour ("#STYLE_MAINCOLOR-2").
#pragma once

#include <QFrame>

namespace GUI
{
class CSectionFrame : public QFrame
{
    Q_OBJECT

public:
    explicit CSectionFrame(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* e) override;
};
}  // namespace GUI
