// Camera EXIF and the program's IPTC tags in saved pictures, written with
// libexiv2 into the formats whose FreeImage writers leave them out (TIFF,
// PNG, JPEG 2000). The JPEG writer carries both itself.
#pragma once

#include <QByteArray>
#include <QString>

namespace HDRMainWindowServices
{
struct SImageMetadata
{
    QString sSourcePath;     // the picture whose EXIF is copied (the series' master); may be empty
    bool bUpright = false;   // the pixels are turned upright: the copied orientation becomes 1
    int iWidth = 0;          // the written picture's size, for the EXIF pixel dimensions
    int iHeight = 0;
    QByteArray program;      // IPTC "OriginatingProgram"
    QByteArray version;      // IPTC "ProgramVersion"
};

// Whether WriteImageMetadata writes into files of this FreeImage format.
bool ImageMetadataWritable(int freeImageFormat);

// Copies the source's EXIF (without its thumbnail and the tags that describe
// the source's own pixel layout) into the picture file `path` and sets the
// two IPTC tags. The pixels are not touched. False, with the reason in
// *error, when the file or the source cannot be read or written; the file
// is then as it was or carries only part of the tags, its pixels unchanged.
bool WriteImageMetadata(const QString& path, const SImageMetadata& metadata, QString* error = nullptr);
}  // namespace HDRMainWindowServices
