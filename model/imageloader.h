// The parallel image loader: reads a list of image files with FreeImage in
// load threads, at most the ideal thread count at once, and blocks its caller
// until all are done. The results come back in the order of the queue.
//
// A loader is used once: construct, Enqueue every file, Load, read
// m_vBitmaps and m_vLuminances, destroy. The bitmaps belong to the caller
// from the moment Load returns; the loader never unloads them.
#pragma once

#include "services/hdrpublishingthread.h"

#include <QString>
#include <QVector>

#include <FreeImage.h>

// The marker a checking-only thread leaves for a readable file; never a bitmap.
#define CLOADTHREAD_READABLE_MARKER (reinterpret_cast<FIBITMAP*>(static_cast<quintptr>(1)))

// One file on its way to the series.
struct SExposure
{
    QString m_sFilePath;
    // Its loaded bitmap, or null when not yet loaded; the series takes ownership.
    FIBITMAP* m_pBitmap = nullptr;
    // The RAW-preview luminance the loader measured, -1 when none.
    float m_fAvgLuminance = -1.0f;
};

// The work of one file: format, check or load, RAW-preview brightness, EXIF
// orientation. A file that is not loaded is named with its reason: not
// found, no permission to read it, no picture, damaged, too large for the
// memory.
class CLoadThread : public HDRPublishingThread
{
    Q_OBJECT

public:
    CLoadThread(const QString& path, bool load);
    ~CLoadThread() override;

    QString m_sFilePath;
    // True: load the picture; false: only check that it is a readable image.
    bool m_bLoad;
    // The loaded bitmap; CLOADTHREAD_READABLE_MARKER when only checking found
    // the file readable; null when it is no readable image or loading failed.
    FIBITMAP* m_pBitmap;
    // Average luminance 0..1 of a RAW file's embedded preview; -1 when not measured.
    float m_fLuminance;

    // Waits for the thread and makes what it wrote visible (see HDRPublishingThread).
    void Join();

protected:
    void Work() override;

private:
    // Posts the file's name and the reason it is not loaded, as an error.
    void Report(const QString& reason) const;
    void ReportNotAnImage() const;
    void ReportDamaged() const;
};

class CImageLoader
{
public:
    CImageLoader();
    ~CImageLoader();
    CImageLoader(const CImageLoader&) = delete;
    CImageLoader& operator=(const CImageLoader&) = delete;

    // Queues a file (not started yet).
    void Enqueue(const QString& path, bool load);
    // Runs the queued threads in waves of at most m_iMaxThreads, waits for
    // them, fills m_vBitmaps and m_vLuminances in queue order and deletes the
    // threads.
    void Load();
    // True when some queued thread has neither started nor finished.
    bool HasNext() const;
    // True when every queued thread has finished (also for an empty queue).
    bool AllFinished() const;
    // Posts the fraction of finished threads as the progress of category 1.
    void UpdateProgressBar() const;
    void DestroyThreads();

    int m_iMaxThreads;
    QVector<CLoadThread*> m_vThreads;
    QVector<FIBITMAP*> m_vBitmaps;
    QVector<float> m_vLuminances;
};
