// One application-wide input grab: a receiver (a picker) gets first sight of
// every mouse-button, key and drop event until it declares the grab finished.
#pragma once

#include <QObject>

class QEvent;

class IGlobalStateReceiver
{
public:
    virtual void eventActivate() {}
    virtual void eventDeactivate() {}
    // true ends the grab and lets the event go on; false swallows it.
    virtual bool eventFilter(QObject* watched, QEvent* event) = 0;

protected:
    ~IGlobalStateReceiver() = default;
};

class CGlobalState : public QObject
{
    Q_OBJECT

public:
    static void Activate(IGlobalStateReceiver* receiver);
    static void Deactivate();
    static void DeleteInstance();

    // A receiver that goes away during its grab ends it first.
    static void ReceiverDestroyed(IGlobalStateReceiver* receiver);

    static CGlobalState* Instance() { return s_pInstance; }
    IGlobalStateReceiver* Receiver() const { return m_pReceiver; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit CGlobalState(IGlobalStateReceiver* receiver) : m_pReceiver(receiver) {}

    IGlobalStateReceiver* m_pReceiver;
    static CGlobalState* s_pInstance;
};
