// The main window's image writers. The writing itself lives in the model
// (model/imagefilewriter.h) so that the batch and job threads reach it
// without the window; these methods keep the window's names and argument
// orders and take the program's current save settings.
#include "mainwindow/hdrmainwindow.h"

#include "model/cropdata.h"
#include "model/currentseries.h"
#include "model/exposureseries.h"
#include "model/imagefilewriter.h"

void HDRMainWindow::SaveImageFile(const QString& path, const unsigned short* image, int quality, bool exposureStage,
                                  int width, int height, const QString& metadataSource, const SCropData* crop)
{
    SImageSaveSettings settings = SImageSaveSettings::Current();
    settings.pMergeSeries = HDRCurrentSeries();
    HDRMainWindowServices::SaveImageFile(path, image, quality, exposureStage, width, height, metadataSource, crop,
                                         settings);
}

void HDRMainWindow::SaveImageFileFromFiBitmap(const QString& path, int width, int height, FIBITMAP* bitmap)
{
    HDRMainWindowServices::SaveImageFileFromFiBitmap(path, width, height, bitmap);
}

void HDRMainWindow::SaveJpgImageFileSimple(const QString& path, const unsigned short* image, int quality, int width,
                                           int height)
{
    HDRMainWindowServices::SaveJpgImageFileSimple(path, image, width, height, quality);
}

void HDRMainWindow::SaveJpgImageFileToMemorySimple(FIMEMORY* memory, const QString& path,
                                                   const unsigned short* image, int quality, int width, int height)
{
    HDRMainWindowServices::SaveJpgImageFileToMemorySimple(memory, path, image, width, height, quality);
}

void HDRMainWindow::add_tag(FREE_IMAGE_MDMODEL model, FIBITMAP* bitmap, const char* key, const char* value)
{
    HDRMainWindowServices::add_tag(model, bitmap, key, value);
}

void HDRMainWindow::add_tags(FIBITMAP* bitmap)
{
    HDRMainWindowServices::add_tags(bitmap);
}

void HDRMainWindow::SetFreeImageDpi(FIBITMAP* bitmap, int dpi)
{
    HDRMainWindowServices::SetFreeImageDpi(bitmap, dpi);
}
