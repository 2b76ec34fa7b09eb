// HDRPixmapCreator: turns a QImage into a QPixmap on the GUI thread for a
// caller on any thread. Qt makes pixmaps only on the GUI thread; every place
// that converts a picture goes through this holder.
//
// On the GUI thread the conversion happens at once. On another thread the
// request goes to the installed server (the main window): one request at a
// time, the caller sleeps until the GUI thread has made the pixmap and is
// woken then. Without a server (tools, model tests) a worker's request is
// run on the GUI thread as a blocking queued call.
//
// A worker's request completes only while the GUI thread processes events.
// GUI-thread code that waits for worker threads which may convert pictures
// waits in steps and calls HDRPixmapHandOff::ServePending() between them;
// installing a server makes a GUI thread that waits for the engine run lock
// do so too.
#pragma once

#include <QImage>
#include <QPixmap>

struct HDRPixmapCreator
{
    // An empty holder; Create converts one image after another.
    HDRPixmapCreator() = default;
    // Converts the image at once; m_Pixmap holds the result on return.
    explicit HDRPixmapCreator(const QImage* image);
    // Converts a further image and replaces m_Pixmap. A null or empty image
    // gives a null pixmap.
    void Create(const QImage* image);

    const QImage* m_pImage = nullptr;  // not owned; valid until Create returns
    QPixmap m_Pixmap;
};

// The GUI-side server of the requests (the main window).
class IHDRPixmapServer
{
public:
    virtual ~IHDRPixmapServer() = default;
    // Returns when creator->m_Pixmap holds the converted image.
    virtual void CreatePixmapThreadSafe(HDRPixmapCreator* creator) = 0;
    // GUI thread: serves a request a worker is waiting for, if any.
    virtual void ServePendingPixmapRequest() = 0;
};

namespace HDRPixmapHandOff
{
// The installed server or null. The caller keeps ownership and uninstalls
// (null) before destroying it.
void Install(IHDRPixmapServer* server);
IHDRPixmapServer* Server();
// GUI thread: lets a waiting worker's request through (no-op elsewhere).
void ServePending();
// True on the thread of the application object.
bool OnGuiThread();
}  // namespace HDRPixmapHandOff
