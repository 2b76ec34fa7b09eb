/*
 * Takes a path through a chain of steps: it is encoded for FreeImage, the format determined, the
 * declared size checked, the pixels loaded and the picture turned upright. LoadImageToFiBitmap
 * runs the whole chain, while callers that use ReadableImageFormat and LoadImageOfFormat directly
 * skip the final turn. A step that fails ends the chain with null. A returned bitmap belongs to
 * the caller, who frees it with FreeImage_Unload.
 */
#include "model/mainwindowservices.h"

#include "engine/core/RV_statistics.h"
#include "engine/core/RV_system.h"
#include "engine/core/RV_memory.h"
#include "model/exposure.h"
#include "model/rawdevelopmentstate.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <memory>
#include <vector>

namespace HDRMainWindowServices
{
QByteArray FreeImagePath(const QString& path)
{
    return QFile::encodeName(path);
}

namespace
{
// Mean luminance of a RAW file's embedded preview, -1 when there is none (or
// when it is larger than the memory budget allows).
float MeasureRawPreviewLuminance(const char* file)
{
    FIBITMAP* preview = FreeImage_Load(FIF_RAW, file, RAW_PREVIEW);
    if (!preview)
        return -1.0f;
    const unsigned width = FreeImage_GetWidth(preview);
    const unsigned height = FreeImage_GetHeight(preview);
    // Stays -1 when the preview does not fit or the block cannot be had; both cases still reach
    // the unload below.
    float luminance = -1.0f;
    if (PictureFiles::Fits(width, height, 48))
    {
        // The cast makes the whole product size_t: 1600 x 1200 pixels take 5,760,000 values,
        // 11,520,000 bytes.
        RV_ScopedArray<unsigned short> block(size_t(width) * height * 3);
        if (block.get())
        {
            CExposure::own_FreeImage_ConvertToRGB16(preview, block.get(), false);
            luminance = RV_UI_GetAverageLuminance(block.get(), float(width), float(height));
        }
    }
    FreeImage_Unload(preview);
    return luminance;
}
}

FREE_IMAGE_FORMAT ReadableImageFormat(const QByteArray& file, bool* fromContents)
{
    if (fromContents)
        *fromContents = false;
    // Without contents there is nothing to read, whatever the name says.
    if (!QFileInfo(QFile::decodeName(file)).isFile())
        return FIF_UNKNOWN;
    FREE_IMAGE_FORMAT fif = FreeImage_GetFileType(file.constData(), 0);
    if (fif != FIF_UNKNOWN && fromContents)
        *fromContents = true;
    // A file whose contents FreeImage does not recognise is judged by its extension; *fromContents
    // stays false then.
    if (fif == FIF_UNKNOWN)
        fif = FreeImage_GetFIFFromFilename(file.constData());
    // *fromContents may be true here although the answer is FIF_UNKNOWN: the format was recognised
    // but cannot be read.
    if (fif == FIF_UNKNOWN || !FreeImage_FIFSupportsReading(fif))
        return FIF_UNKNOWN;
    return fif;
}

FIBITMAP* LoadImageOfFormat(FREE_IMAGE_FORMAT fif, const QByteArray& file, float* previewLuminance,
                            double* loadMilliseconds, PictureFiles::ECheck* refused)
{
    // Both results are set before the first return. *loadMilliseconds is written only once a load
    // was tried and keeps the caller's value on the early returns.
    if (previewLuminance)
        *previewLuminance = -1.0f;
    if (refused)
        *refused = PictureFiles::ECheck::eOk;
    if (fif == FIF_UNKNOWN)
        return nullptr;
    // The declared size first: nothing is decoded that the memory cannot hold.
    if (fif != FIF_HDR && fif != FIF_PFM)
    {
        const PictureFiles::ECheck check = PictureFiles::CheckFile(fif, file);
        if (check != PictureFiles::ECheck::eOk)
        {
            if (refused)
                *refused = check;
            return nullptr;
        }
    }
    // Measured before the clock starts, so the preview's decoding does not count as load time.
    if (fif == FIF_RAW && previewLuminance)
        *previewLuminance = MeasureRawPreviewLuminance(file.constData());
    const double start = RV_UI_GetActualTime();
    const int flags = fif == FIF_JPEG ? JPEG_ACCURATE | JPEG_EXIFROTATE : (fif == FIF_RAW ? RAW_DEFAULT : 0);
    PictureFiles::ECheck check = PictureFiles::ECheck::eOk;
    FIBITMAP* bitmap = PictureFiles::LoadChecked(fif, file, flags, &check, true);
    if (refused)
        *refused = check;
    if (loadMilliseconds)
        *loadMilliseconds = RV_UI_CalcTimeDifference(start);
    return bitmap;
}

FIBITMAP* LoadImageToFiBitmap(const QString& path, float* previewLuminance)
{
    if (previewLuminance)
        *previewLuminance = -1.0f;
    const QByteArray file = FreeImagePath(path);
    const FREE_IMAGE_FORMAT fif = ReadableImageFormat(file);
    if (fif == FIF_UNKNOWN)
        return nullptr;
    FIBITMAP* bitmap = LoadImageOfFormat(fif, file, previewLuminance, nullptr);
    // Pixel types that cannot become RGB16 are freed here and reported as null, like an unreadable
    // file.
    if (bitmap && !CExposure::IsConvertibleToRGB16(bitmap))
    {
        FreeImage_Unload(bitmap);
        return nullptr;
    }
    return RotateFreeImageByExifOrientation(bitmap);
}

FIBITMAP* RotateFreeImageByExifOrientation(FIBITMAP* bitmap)
{
    if (!bitmap || !g_sRAWDevelopmentState.m_bOrientationCheckBox)
        return bitmap;
    FITAG* tag = nullptr;
    if (!FreeImage_GetMetadata(FIMD_EXIF_MAIN, bitmap, "Orientation", &tag) || !tag)
        return bitmap;
    // The value is read through an unsigned short pointer below, so the tag must be a SHORT with
    // at least one entry.
    if (FreeImage_GetTagType(tag) != FIDT_SHORT || FreeImage_GetTagCount(tag) < 1 || !FreeImage_GetTagValue(tag))
        return bitmap;
    const unsigned short orientation = *static_cast<const unsigned short*>(FreeImage_GetTagValue(tag));
    double angle = 0.0;
    switch (orientation)
    {
    case 3: angle = 180.0; break;
    // Positive angles turn counterclockwise; orientation 6 needs a clockwise quarter turn, which
    // makes 640 x 480 into 480 x 640. Mirrored orientations (2, 4, 5, 7) stay as they are.
    case 6: angle = -90.0; break;
    case 8: angle = 90.0; break;
    default: return bitmap;
    }
    FIBITMAP* rotated = FreeImage_Rotate(bitmap, angle, nullptr);
    if (!rotated)
        return bitmap;
    // Copies the Orientation tag too, hence its removal afterwards.
    FreeImage_CloneMetadata(rotated, bitmap);
    // The picture is upright now: its orientation tag must no longer turn it.
    FreeImage_SetMetadata(FIMD_EXIF_MAIN, rotated, "Orientation", nullptr);
    FreeImage_Unload(bitmap);
    return rotated;
}
}
