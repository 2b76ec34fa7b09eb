// Camera EXIF, the program's IPTC tags and the master's colour profile in
// saved pictures, added with libexiv2 to the file FreeImage has encoded in
// memory. FreeImage's TIFF, PNG and JPEG 2000 writers leave the EXIF out and
// its JPEG 2000 writer the profile; its JPEG writer copies the camera's EXIF
// as it is, so there only the tags that must agree with the written file
// (resolution, colour space) are set.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>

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
    int iDpi = 0;            // the resolution FreeImage wrote (JFIF, TIFF, pHYs); > 0: the EXIF states it too
    QByteArray iccProfile;   // the colour profile of the pixels (the master's); empty: none is written
};

// The ICC profile embedded in the picture file `path` (JPEG, TIFF, PNG,
// JPEG 2000 and the other formats libexiv2 reads); empty when it has none
// or cannot be read.
QByteArray ReadIccProfile(const QString& path);

// The description of an ICC profile (its "desc" tag, version 2 text or
// version 4 multi-language); empty when it has none or the data is damaged.
QString IccProfileDescription(const QByteArray& profile);

// Whether TagImageInMemory tags files of this FreeImage format (TIFF, PNG,
// JPEG 2000 and JPEG).
bool ImageMetadataWritable(int freeImageFormat);

// Copies the source's EXIF (without its thumbnail and the tags that describe
// the source's own pixel layout) into the picture file held in memory
// (`file`, `size` bytes, not changed), sets the two IPTC tags and embeds the
// colour profile when the file has none yet. With a profile, the copied EXIF
// colour space follows it: 1 (sRGB) and interoperability index "R98" for an
// sRGB profile, 0xFFFF (uncalibrated) otherwise, with "R03" for an Adobe RGB
// (1998) profile, as cameras write it; without a profile the copied tags
// stay as the camera wrote them. The pixels are not touched. The tagged file
// is handed to `tagged`, which must use the bytes before it returns; the
// writer then writes it as a whole, so nothing on the disk is ever
// rewritten in place. False, with the reason in *error, when the picture or
// the source cannot be read or tagged; `tagged` is not called then. An
// exception out of `tagged` goes on to the caller.
bool TagImageInMemory(const uint8_t* file, size_t size, const SImageMetadata& metadata,
                      const std::function<void(const uint8_t*, size_t)>& tagged, QString* error = nullptr);
}  // namespace HDRMainWindowServices
