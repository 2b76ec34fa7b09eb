// The main window's picture file functions. Loading and turning live in the
// model (model/mainwindowservices.h) so that load and job threads reach them
// without the window; these members keep the window's names. Only
// LoadImageToRGB48Buffer, which shows a progress display, is GUI-thread only.
#include "mainwindow/hdrmainwindow.h"

#include "model/exposure.h"
#include "model/mainwindowservices.h"
#include "services/hdrprogressthread.h"

#include <QCoreApplication>

FIBITMAP* HDRMainWindow::LoadImageToFiBitmap(QString FilePath, float* RAWPrvLum)
{
    return HDRMainWindowServices::LoadImageToFiBitmap(FilePath, RAWPrvLum);
}

FIBITMAP* HDRMainWindow::RotateFreeImageByExifOrientation(FIBITMAP* bitmap)
{
    return HDRMainWindowServices::RotateFreeImageByExifOrientation(bitmap);
}

int HDRMainWindow::LoadImageToRGB48Buffer(QString FilePath, int width, int height, unsigned short* buffer,
                                          int* fileWidth, int* fileHeight)
{
    if (!buffer)
        return -2;
    if (width < 1 || height < 1)
        return -7;
    if (FilePath.isEmpty())
        return -8;

    HDRProgressThread progress(1, 0);
    HDRProgressThread::OpenCategory(1, false);
    HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Bild einladen"));
    HDRProgressThread::AddMessage(1, 0.0f);
    FIBITMAP* bitmap = LoadImageToFiBitmap(FilePath, nullptr);
    HDRProgressThread::AddMessage(1, 0.7f);
    bool loaded = false;
    if (bitmap)
    {
        FIBITMAP* scaled = FreeImage_Rescale(bitmap, width, height, FILTER_CATMULLROM);
        HDRProgressThread::AddMessage(1, 0.9f);
        if (scaled && CExposure::IsConvertibleToRGB16(scaled))
        {
            if (fileWidth)
                *fileWidth = (int)FreeImage_GetWidth(bitmap);
            if (fileHeight)
                *fileHeight = (int)FreeImage_GetHeight(bitmap);
            CExposure::own_FreeImage_ConvertToRGB16(scaled, buffer, false);
            loaded = true;
        }
        HDRProgressThread::AddMessage(1, 0.99f);
        if (scaled)
            FreeImage_Unload(scaled);
        FreeImage_Unload(bitmap);
    }
    HDRProgressThread::AddMessage(1, 1.0f);
    return loaded ? 0 : -1;
}
