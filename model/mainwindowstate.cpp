#include "model/mainwindowstate.h"

#include "services/hdrqueuedcall.h"

#include <QMetaObject>
#include <QObject>
#include <QThread>

void SMainWindowState::Post(const std::function<void()>& fn) const
{
    if (!fn)
        return;
    QObject* context = m_pWindowContext;
    if (!context || QThread::currentThread() == context->thread())
    {
        fn();
        return;
    }
    // The copy runs later on the window's thread; a window closed meanwhile
    // drops it with its context.
    HDRQueueCall(context, [fn] { fn(); });
}
