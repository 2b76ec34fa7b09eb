// HDRBatchLoadThread: loads one image file of the batch window's folder scan
// on a worker thread and prepares it as a batch exposure, so that the GUI
// thread only groups the finished exposures.
//
// Work() reads the file at preview quality (camera RAW files as their embedded
// preview, JPEG files with fast decoding; the declared size is checked against
// the memory budget first), turns it upright by its EXIF orientation, makes a
// CExposureBatch of it (which keeps only its preview-size picture), notes the
// capture time and measures the mean luminance of the preview picture. The
// decoded bitmap is freed before the thread ends. The engine calls of the
// preparation hold the engine run lock.
//
// The thread writes only its own fields, before finished(); the window reads
// them after finished() and takes the exposure (TakeExposure). An exposure not
// taken is deleted with the thread. A file that cannot be read leaves no
// exposure and a reason (FailureText); an image that its preparation refuses
// (no pixels, under 500 pixels on a side, no memory) leaves neither.
#pragma once

#include "services/hdrpublishingthread.h"

#include <QString>

class CExposureBatch;

class HDRBatchLoadThread : public HDRPublishingThread
{
public:
    HDRBatchLoadThread() = default;
    ~HDRBatchLoadThread() override;

    // Set before the thread starts.
    QString m_sFilePath;
    // -1: the image is not re-exposed to a measured preview brightness.
    float m_fPreviewLuminance = -1.0f;

    // After finished(): the prepared exposure (ownership passes to the
    // caller), its size before preparation and its mean luminance (0..1, not
    // a number when none was measured).
    CExposureBatch* TakeExposure();
    bool HasExposure() const { return Published(), m_pExposure != nullptr; }
    unsigned int Width() const { return Published(), m_uiWidth; }
    unsigned int Height() const { return Published(), m_uiHeight; }
    float Luminance() const { return Published(), m_fLuminance; }
    // Why the file could not be read (empty when it was read).
    const QString& FailureText() const { return Published(), m_sFailure; }

protected:
    // Every reader above takes the fields through Published() (see HDRPublishingThread).
    void Work() override;

private:
    CExposureBatch* m_pExposure = nullptr;
    unsigned int m_uiWidth = 0;
    unsigned int m_uiHeight = 0;
    float m_fLuminance = 0.0f;
    QString m_sFailure;
};
