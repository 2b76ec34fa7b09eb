#include "model/imageloader.h"

#include <QFile>

FIBITMAP* CImageLoader::LoadOne(const QString& path, float* previewLuminance)
{
    if (previewLuminance)
        *previewLuminance = -1.0f;
    const QByteArray file = QFile::encodeName(path);
    FREE_IMAGE_FORMAT fif = FreeImage_GetFileType(file.constData(), 0);
    if (fif == FIF_UNKNOWN)
        fif = FreeImage_GetFIFFromFilename(file.constData());
    if (fif == FIF_UNKNOWN || !FreeImage_FIFSupportsReading(fif))
        return nullptr;
    return FreeImage_Load(fif, file.constData(), 0);
}
