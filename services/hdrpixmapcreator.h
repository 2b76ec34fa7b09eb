// Makes a QPixmap from a QImage on the GUI thread for a caller on any thread.
// A worker blocks until the GUI thread has made the pixmap.
#pragma once

#include <QImage>
#include <QPixmap>

class HDRPixmapCreator
{
public:
    explicit HDRPixmapCreator(const QImage* image);
    QPixmap m_Pixmap;
};
