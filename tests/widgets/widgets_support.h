// Small helpers of the widget tests: an injected toolkit clock, a counter of
// style changes and synthetic mouse, key and wheel input.
#pragma once

#include "widgets/TW_Global.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QObject>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWheelEvent>
#include <QWidget>
#include <QtTest/qtestspontaneevent.h>

namespace widgetstest
{
// The toolkit clock reads `now` for a scope.
class ScopedClock
{
public:
    explicit ScopedClock(double start) : m_now(start)
    {
        GUI::SetTimeSource([this] { return m_now; });
    }
    ~ScopedClock() { GUI::SetTimeSource(nullptr); }
    void set(double now) { m_now = now; }
    void advance(double ms) { m_now += ms; }

private:
    double m_now;
};

// Counts the StyleChange events a widget receives (one per style sheet set).
class StyleChangeCounter : public QObject
{
public:
    explicit StyleChangeCounter(QWidget* widget) { widget->installEventFilter(this); }
    int count() const { return m_count; }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::StyleChange)
            ++m_count;
        return false;
    }

private:
    int m_count = 0;
};

inline void mouse(QWidget* w, QEvent::Type type, const QPoint& pos, Qt::MouseButtons buttons,
                  Qt::MouseButton button = Qt::LeftButton)
{
    QMouseEvent e(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Press, release, double click, release: the order a window system delivers.
inline void doubleClick(QWidget* w, const QPoint& pos)
{
    mouse(w, QEvent::MouseButtonPress, pos, Qt::LeftButton);
    mouse(w, QEvent::MouseButtonRelease, pos, Qt::NoButton);
    mouse(w, QEvent::MouseButtonDblClick, pos, Qt::LeftButton);
    mouse(w, QEvent::MouseButtonRelease, pos, Qt::NoButton);
}

// A left-button drag from `from` to `to` in `steps` moves.
inline void drag(QWidget* w, const QPoint& from, const QPoint& to, int steps)
{
    mouse(w, QEvent::MouseButtonPress, from, Qt::LeftButton);
    for (int i = 1; i <= steps; ++i)
    {
        const QPoint p = from + (to - from) * i / steps;
        mouse(w, QEvent::MouseMove, p, Qt::LeftButton, Qt::NoButton);
    }
    mouse(w, QEvent::MouseButtonRelease, to, Qt::NoButton);
}

// The centre of a horizontal slider's handle, as its style places it.
inline QPoint handleCentre(const QSlider* s)
{
    QStyleOptionSlider opt;
    opt.initFrom(s);
    opt.orientation = s->orientation();
    opt.minimum = s->minimum();
    opt.maximum = s->maximum();
    opt.sliderPosition = s->sliderPosition();
    opt.sliderValue = s->value();
    opt.singleStep = s->singleStep();
    opt.pageStep = s->pageStep();
    opt.upsideDown = s->invertedAppearance();
    opt.state |= QStyle::State_Horizontal;
    return s->style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, s).center();
}

inline void pressKey(QWidget* w, Qt::Key key, bool autoRepeat = false)
{
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, QString(), autoRepeat);
    QApplication::sendEvent(w, &e);
}

// One wheel notch (120) upwards or downwards (-120) at the widget's centre.
inline bool wheel(QWidget* w, int delta)
{
    const QPointF pos(w->width() / 2.0, w->height() / 2.0);
    QWheelEvent e(pos, QPointF(w->mapToGlobal(pos.toPoint())), QPoint(), QPoint(0, delta), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    // Spontaneous, as from the window system, so an ignored turn goes on to
    // the parents (sendEvent would clear the mark).
    QSpontaneKeyEvent::setSpontaneous(&e);
    qApp->notify(w, &e);
    return e.isAccepted();
}
}  // namespace widgetstest
