/*
 * Converts an image to a pixmap on the application object's thread, whichever thread asks; a null
 * image leaves the pixmap untouched.
 */
#include "app/services/hdrpixmapcreator.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

HDRPixmapCreator::HDRPixmapCreator(const QImage* image)
{
    if (!image || image->isNull())
        return;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread())
    {
        m_Pixmap = QPixmap::fromImage(*image);
        return;
    }
    // Blocking keeps the caller's image and this object alive until the lambda has run.
    QMetaObject::invokeMethod(
        app, [this, image] { m_Pixmap = QPixmap::fromImage(*image); }, Qt::BlockingQueuedConnection);
}
