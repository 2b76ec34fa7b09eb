// What the preview tests share: readable texts in failure messages, plain
// pictures and mouse events sent straight to a widget.
#pragma once

#include <QApplication>
#include <QColor>
#include <QMouseEvent>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

// A w x h picture of one colour.
inline QPixmap filled(int w, int h, QColor c = QColor(90, 120, 150))
{
    QPixmap p(w, h);
    p.fill(c);
    return p;
}

// A mouse event of `type` at `pos` (widget coordinates) delivered to w.
inline void sendMouse(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}
