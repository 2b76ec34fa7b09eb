// One file of the batch folder scan, loaded and prepared on a worker thread
// (see hdrbatchloadthread.h).
#include "batch/hdrbatchloadthread.h"

#include "model/exposure.h"
#include "model/mainwindowservices.h"
#include "model/picturefiles.h"
#include "engine/core/RV_runlock.h"
#include "engine/core/RV_statistics.h"

#include <QCoreApplication>

#include <cmath>
#include <limits>

HDRBatchLoadThread::~HDRBatchLoadThread()
{
    // Goes through the same gate as the readers before the field is touched. An exposure already
    // handed out has left a null pointer here, and deleting null does nothing.
    Published();
    delete m_pExposure;
}

CExposureBatch* HDRBatchLoadThread::TakeExposure()
{
    Published();
    CExposureBatch* exposure = m_pExposure;
    // Clearing the pointer passes ownership on: the destructor no longer deletes the exposure, and
    // a second call returns null.
    m_pExposure = nullptr;
    return exposure;
}

void HDRBatchLoadThread::Work()
{
    // Not-a-number stays in place on every early return and when there is no preview buffer, so a
    // reader can tell "not measured" from a black picture's 0.
    m_fLuminance = std::numeric_limits<float>::quiet_NaN();
    // The file system's encoding, so that names beyond Latin-1 are found.
    const QByteArray file = HDRMainWindowServices::FreeImagePath(m_sFilePath);
    // The file's content decides first; its name is asked only when the signature is not
    // recognised.
    FREE_IMAGE_FORMAT format = FreeImage_GetFileType(file.constData(), 0);
    if (format == FIF_UNKNOWN)
        format = FreeImage_GetFIFFromFilename(file.constData());
    if (format == FIF_UNKNOWN || !FreeImage_FIFSupportsReading(format))
    {
        m_sFailure = QCoreApplication::translate("HDRBatchWindow", "Dateiformat wird nicht unterstützt");
        return;
    }
    // Preview quality: a RAW file's embedded preview, a fast JPEG decode.
    const int flags = format == FIF_RAW ? RAW_PREVIEW : format == FIF_JPEG ? JPEG_FAST : 0;
    PictureFiles::ECheck check = PictureFiles::ECheck::eOk;
    FIBITMAP* bitmap = PictureFiles::LoadChecked(format, file, flags, &check);
    if (!bitmap)
    {
        m_sFailure = check == PictureFiles::ECheck::eTooLarge
                         ? PictureFiles::Message(check)
                         : QCoreApplication::translate("HDRBatchWindow", "Datei konnte nicht gelesen werden");
        return;
    }
    // The returned pointer replaces the old one and may be null, hence the second null test. From
    // here on each path has to unload the bitmap itself.
    bitmap = HDRMainWindowServices::RotateFreeImageByExifOrientation(bitmap);
    if (!bitmap || !CExposure::IsConvertibleToRGB16(bitmap))
    {
        if (bitmap)
            FreeImage_Unload(bitmap);
        m_sFailure = QCoreApplication::translate("HDRBatchWindow", "Dateiformat wird nicht unterstützt");
        return;
    }
    // Measured after the turn: a 6000 x 4000 picture stored on its side is noted as 4000 x 6000.
    m_uiWidth = FreeImage_GetWidth(bitmap);
    m_uiHeight = FreeImage_GetHeight(bitmap);

    auto* exposure = new CExposureBatch();
    bool ok = exposure->Load(m_sFilePath, bitmap);
    if (ok)
    {
        // Held to the end of this block, so the luminance measurement is covered too, while
        // reading and decoding the file stay outside this lock.
        const RV_EngineRunLock lock;  // the preparation's zoom uses the engine
        ok = exposure->Prepare(bitmap, m_fPreviewLuminance);
        if (ok)
        {
            exposure->SetDateTime(bitmap);
            if (exposure->m_pusBufferPrev)
                m_fLuminance = RV_UI_GetAverageLuminanceFull(exposure->m_pusBufferPrev,
                                                             (float)exposure->m_uiWidthPrev,
                                                             (float)exposure->m_uiHeightPrev);
        }
    }
    FreeImage_Unload(bitmap);
    if (!ok)
    {
        delete exposure;
        return;
    }
    m_pExposure = exposure;
}
