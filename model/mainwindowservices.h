// Image-file services of the main window that model code and its worker
// threads call (load threads, job threads, the series). They live in the
// model so that no worker thread needs the window; HDRMainWindow forwards its
// methods of the same names here. Every function is safe to call from any
// thread.
#pragma once

#include <QByteArray>
#include <QString>

#include <FreeImage.h>

#include "model/picturefiles.h"

namespace HDRMainWindowServices
{
// The file's bitmap (JPEG with accurate decoding and EXIF rotation, camera
// RAW fully decoded, any other readable format as is), turned upright by
// RotateFreeImageByExifOrientation; null when the file is no readable image.
// *previewLuminance (when given) receives the mean luminance 0..1 of a RAW
// file's embedded preview, or -1 when none was measured.
FIBITMAP* LoadImageToFiBitmap(const QString& path, float* previewLuminance);

// The two steps of LoadImageToFiBitmap, shared with the image loader's
// threads, which report and time them.
// The FreeImage format of the file (from its contents, else from its name);
// FIF_UNKNOWN when FreeImage cannot read it or the file does not exist.
// *fromContents (when given) tells whether the contents gave the format.
FREE_IMAGE_FORMAT ReadableImageFormat(const QByteArray& file, bool* fromContents = nullptr);
// Loads a file of a readable format with the program's flags: JPEG with
// accurate decoding and EXIF rotation, camera RAW fully decoded (measuring
// its embedded preview first when previewLuminance is given), anything else
// as is. *loadMilliseconds (when given) receives the time of the picture
// load itself. Null when the load fails. The bitmap is not turned. The
// declared size is checked against the memory budget first, and Radiance and
// PFM files are read by the program's own readers (model/picturefiles.h):
// *refused (when given) tells why a file was not loaded (eOk when it was, or
// when FreeImage itself failed).
FIBITMAP* LoadImageOfFormat(FREE_IMAGE_FORMAT fif, const QByteArray& file, float* previewLuminance,
                            double* loadMilliseconds, PictureFiles::ECheck* refused = nullptr);

// When automatic rotation is on (the RAW development record's orientation
// box) and the bitmap carries an EXIF "Orientation" tag of 3, 6 or 8,
// returns the bitmap turned by 180, -90 or 90 degrees and unloads the old
// one; otherwise (also for a null bitmap) returns the bitmap unchanged.
FIBITMAP* RotateFreeImageByExifOrientation(FIBITMAP* bitmap);

// A new FreeImage bitmap of an RGB16 buffer (rows top-down, 3 channels):
// FIT_RGB16 when bits is 16, 24-bit RGB (high bytes) when bits is 8; null
// when the buffer is null, the size not positive or memory is short. The
// same conversion as the image writer's (imagefilewriter.h, which also holds
// the writers themselves).
FIBITMAP* CreateBitmapFromRGB16(const unsigned short* rgb, int width, int height, int bits);

// The path in the 8-bit form FreeImage takes on this platform (the file
// system's encoding, so non-ASCII names are found).
QByteArray FreeImagePath(const QString& path);
}

#include "model/imagefilewriter.h"
