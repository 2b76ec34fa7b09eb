#include "services/hdrpixmapcreator.h"

#include <QGuiApplication>
#include <QMetaObject>
#include <QThread>

HDRPixmapCreator::HDRPixmapCreator(const QImage* image)
{
    if (!image || image->isNull())
        return;
    // Pixmaps need a GUI application; without one (tools, model tests) there is none.
    QCoreApplication* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app)
        return;
    if (QThread::currentThread() == app->thread())
    {
        m_Pixmap = QPixmap::fromImage(*image);
        return;
    }
    QMetaObject::invokeMethod(
        app, [this, image] { m_Pixmap = QPixmap::fromImage(*image); }, Qt::BlockingQueuedConnection);
}
