/*
 * Passes mouse-button, key and drop events of the whole application to one receiver through an
 * event filter on the application object. Activate replaces the single shared instance, and a true
 * from the receiver leads to Deactivate. That takes the filter off but keeps the object until the
 * next Activate, DeleteInstance or ReceiverDestroyed.
 */
#include "services/globalstate.h"

#include <QCoreApplication>
#include <QEvent>

CGlobalState* CGlobalState::s_pInstance = nullptr;

void CGlobalState::Activate(IGlobalStateReceiver* receiver)
{
    if (!receiver)
        return;
    DeleteInstance();
    s_pInstance = new CGlobalState(receiver);
    receiver->eventActivate();
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(s_pInstance);
}

void CGlobalState::Deactivate()
{
    if (!s_pInstance)
        return;
    s_pInstance->m_pReceiver->eventDeactivate();
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(s_pInstance);
}

void CGlobalState::DeleteInstance()
{
    delete s_pInstance;  // deleting the object removes its filter
    s_pInstance = nullptr;
}

void CGlobalState::ReceiverDestroyed(IGlobalStateReceiver* receiver)
{
    if (s_pInstance && s_pInstance->m_pReceiver == receiver)
        DeleteInstance();
}

bool CGlobalState::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type())
    {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Drop:
        if (!m_pReceiver->eventFilter(watched, event))
            return true;
        // Deactivate only removes the filter: deleting the instance here would destroy the object
        // whose method is still running.
        Deactivate();
        return QObject::eventFilter(watched, event);
    default:
        return false;
    }
}
