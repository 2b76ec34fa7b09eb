/*
 * Sends synthetic mouse events to a counting widget while a receiver is active in CGlobalState,
 * and reads from the counters on both sides which events the receiver took and which reached the
 * widget. The receiver's answer decides how long the grab lasts: false keeps it and swallows the
 * press, true ends it and lets that same press through. The state is reached through static calls
 * and outlives a test body, so both tests end by deleting the instance.
 */
#include "services/globalstate.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

namespace
{
class Receiver : public IGlobalStateReceiver
{
public:
    bool answer = false;
    int activated = 0, deactivated = 0, seen = 0;
    void eventActivate() override { ++activated; }
    void eventDeactivate() override { ++deactivated; }
    bool eventFilter(QObject*, QEvent*) override
    {
        ++seen;
        return answer;
    }
};

// An event stopped by a filter does not arrive at event(), so these counters hold just what got
// past the receiver.
class Target : public QWidget
{
public:
    int presses = 0, moves = 0, releases = 0;

protected:
    bool event(QEvent* e) override
    {
        switch (e->type())
        {
        case QEvent::MouseButtonPress: ++presses; break;
        case QEvent::MouseMove: ++moves; break;
        case QEvent::MouseButtonRelease: ++releases; break;
        default: break;
        }
        return QWidget::event(e);
    }
};

void send(QWidget& w, QEvent::Type type)
{
    const QPointF p(3, 3);
    // buttons() of a release no longer contains the button that was let go, hence NoButton for
    // that type.
    QMouseEvent e(type, p, p, Qt::LeftButton, type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &e);
}
}  // namespace

TEST(GlobalState, GrabSwallowsUntilTheReceiverLetsGo)
{
    Target target;
    Receiver r;
    CGlobalState::Activate(&r);
    EXPECT_EQ(r.activated, 1);

    send(target, QEvent::MouseButtonPress);
    EXPECT_EQ(r.seen, 1);
    EXPECT_EQ(target.presses, 0);

    // A move passes to the widget even during the grab, and the receiver is not asked.
    send(target, QEvent::MouseMove);
    EXPECT_EQ(target.moves, 1);
    EXPECT_EQ(r.seen, 1);

    r.answer = true;
    send(target, QEvent::MouseButtonPress);
    EXPECT_EQ(target.presses, 1);
    EXPECT_EQ(r.deactivated, 1);

    // The two presses make up the 2; neither the move nor this release was counted.
    send(target, QEvent::MouseButtonRelease);
    EXPECT_EQ(r.seen, 2);
    EXPECT_EQ(target.releases, 1);
    CGlobalState::DeleteInstance();
    EXPECT_EQ(CGlobalState::Instance(), nullptr);
}

TEST(GlobalState, SecondActivateReplacesTheFirstSilently)
{
    Target target;
    Receiver first, second;
    CGlobalState::Activate(&first);
    CGlobalState::Activate(&second);
    send(target, QEvent::MouseButtonPress);
    EXPECT_EQ(first.deactivated, 0);
    EXPECT_EQ(first.seen, 0);
    EXPECT_EQ(second.seen, 1);
    CGlobalState::ReceiverDestroyed(&second);
    EXPECT_EQ(CGlobalState::Instance(), nullptr);
    CGlobalState::Deactivate();  // nothing to do
    CGlobalState::DeleteInstance();
}
