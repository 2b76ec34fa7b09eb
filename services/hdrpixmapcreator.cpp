#include "services/hdrpixmapcreator.h"

#include "engine/core/RV_runlock.h"

#include <QAtomicPointer>
#include <QGuiApplication>
#include <QMetaObject>
#include <QThread>

namespace
{
QAtomicPointer<IHDRPixmapServer> s_pServer;

QPixmap convert(const QImage* image)
{
    if (!image || image->isNull())
        return QPixmap();
    return QPixmap::fromImage(*image);
}
}  // namespace

HDRPixmapCreator::HDRPixmapCreator(const QImage* image)
{
    Create(image);
}

void HDRPixmapCreator::Create(const QImage* image)
{
    m_pImage = image;
    // Pixmaps need a GUI application; without one (tools, model tests) there is none.
    QCoreApplication* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app || !image || image->isNull())
    {
        m_Pixmap = QPixmap();
        return;
    }
    if (IHDRPixmapServer* server = s_pServer.loadAcquire())
    {
        server->CreatePixmapThreadSafe(this);
        return;
    }
    if (QThread::currentThread() == app->thread())
    {
        m_Pixmap = convert(image);
        return;
    }
    QMetaObject::invokeMethod(
        app, [this, image] { m_Pixmap = convert(image); }, Qt::BlockingQueuedConnection);
}

namespace HDRPixmapHandOff
{
void Install(IHDRPixmapServer* server)
{
    s_pServer.storeRelease(server);
    // A GUI thread waiting for the engine run lock keeps serving the picture
    // requests of the worker that holds it (the hook does nothing elsewhere).
    RV_SetEngineRunWaitHook(server ? &ServePending : nullptr);
}

IHDRPixmapServer* Server()
{
    return s_pServer.loadAcquire();
}

void ServePending()
{
    if (!OnGuiThread())
        return;
    if (IHDRPixmapServer* server = s_pServer.loadAcquire())
        server->ServePendingPixmapRequest();
}

bool OnGuiThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}
}  // namespace HDRPixmapHandOff
