// TIFF files through FreeImage with a colour profile and EXIF both.
//
// FreeImage 3.18's TIFF reader takes the profile's address from libtiff,
// then reads the EXIF directory, which makes libtiff free the first
// directory's fields, and copies the profile from the freed memory after that.
// A TIFF with both (camera TIFFs, and the program's own results, which keep
// the master's profile) is therefore loaded with the profile's entry marked
// as one of a type libtiff skips: FreeImage reads the picture and its EXIF
// without a profile, and the profile, read here from the file itself, is
// attached to the bitmap afterwards. Every other file loads as it is.
#pragma once

#include <QByteArray>

#include <FreeImage.h>

namespace TiffLoad
{
// The largest profile that is read from a file (larger ones are left out).
constexpr unsigned int uiMAX_PROFILE_BYTES = 64u << 20;

// FreeImage_Load for a file in FreeImage's 8-bit path form; for TIFF files
// with both a profile and EXIF the way described above.
FIBITMAP* Load(FREE_IMAGE_FORMAT fif, const QByteArray& file, int flags);
}  // namespace TiffLoad
