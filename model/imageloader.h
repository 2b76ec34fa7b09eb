// Loading image files through FreeImage.
#pragma once

#include <QString>

#include <FreeImage.h>

class CImageLoader
{
public:
    // Loads one file; null when it cannot be read. `previewLuminance` receives
    // the mean luminance of a RAW file's embedded preview, or -1.
    static FIBITMAP* LoadOne(const QString& path, float* previewLuminance);
};
