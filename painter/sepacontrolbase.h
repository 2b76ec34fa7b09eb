// CSePa_ControlBase<T>: the base of the selective painter window's panels
// over a widget class T. It keeps the window (not owned) and its Update()
// enables the whole panel exactly while the central controls show the
// painting view rather than the texture selector.
#pragma once

class CSelectivePainter;
class QWidget;

// The window as a parent widget (null without a window).
QWidget* SePa_Widget(CSelectivePainter* window);
// True while the window's central controls show the painting view (false
// without a window).
bool SePa_IsImageActive(const CSelectivePainter* window);

template <class T>
class CSePa_ControlBase : public T
{
public:
    // T is made with the window as its parent widget.
    explicit CSePa_ControlBase(CSelectivePainter* selectivePainter)
        : T(SePa_Widget(selectivePainter)), m_pSelectivePainter(selectivePainter)
    {
    }

    void Update() { T::setEnabled(SePa_IsImageActive(m_pSelectivePainter)); }

protected:
    CSelectivePainter* m_pSelectivePainter;
};
