// Job threads: one engine function per exposure (or per row stripe of the
// merge) run in parallel threads, in blocking waves. A caller keeps a
// CAlignmentScheduler on its stack, asks it for one CAlignmentThread per piece
// of work, fills the thread's public members, calls Process() and reads the
// results before the scheduler goes out of scope.
#pragma once

#include <QString>
#include <QThread>
#include <QVector>

#include <FreeImage.h>

#include <atomic>

struct RV_Params;
struct RV_HDR_DATA;
class CExposure;

// Fixed underlying type: any int is a valid value, and values outside the
// table do nothing.
enum EAlignmentType : int
{
    eAlignNone = 0,
    eAlignShift = 1,                  // shift alignment
    eAlignDetail = 2,                 // detail (mesh) alignment
    eAlignMicroDetail = 3,            // micro-detail alignment
    eAlignCropExposure = 4,           // CExposure::Resize(crop, false)
    eAlignRebuildPreview = 5,         // full-size image -> preview, then job 14
    eAlignSmoothWeightMap = 6,        // linear blur of a weight map
    eAlignFusionStripe = 7,           // RV_UI_calcHDRfusion on [row start, row end)
    eAlignNormalizeStripe = 8,        // RV_UI_normalizeWeightmaps on a stripe
    eAlignSmoothGhostMap = 9,         // blur of a signed ghost map
    eAlignDetectGhosts = 10,          // RV_CalcDeGhost
    eAlignReExpose = 11,              // RV_UI_OptimizeSingleExpose
    eAlignBrushSmooth = 12,           // smoothing brush dab
    eAlignBrushPaint = 13,            // paint brush dab
    eAlignRebuildPreviewWeightMap = 14, // manual weight map -> preview weight map
    eAlignSaveExposure = 15,          // write the exposure's buffer files
    eAlignLoadExposure = 16,          // read the exposure's buffer files (result 1: image file, 2: map file failed)
    eAlignRebuildPreviewAfterLoad = 17, // as job 5
    eAlignRotateLeft = 18,
    eAlignRotateRight = 19,
    eAlignMirror = 20,
    eAlignFlip = 21,
    eAlignLuminanceMapStripe = 22,    // RV_UI_calcHDRLuminanceMap on a stripe
    eAlignRotate = 23,                // rotation alignment
    eAlignZoom = 24,                  // zoom alignment
    eAlignDepthMapStripe = 25,        // RV_UI_calcDepthMapFusion on a stripe
    eAlignCropAndRebuildPreview = 26, // CExposure::Resize(crop, true)
    eAlignLoadImageFile = 27,         // HDRMainWindow::LoadImageToFiBitmap
    eAlignShiftRotateZoom = 28,       // jobs 1, 23 and 24 in a row
    eAlignSaveBuffer = 29,            // CExposureSeries::SaveDataBuffer
    eAlignLoadBuffer = 30,            // CExposureSeries::LoadDataBuffer
    eAlignWriteJpeg = 31              // HDRMainWindow::SaveJpgImageFileSimple
};

class CAlignmentThread : public QThread
{
    Q_OBJECT
public:
    CAlignmentThread();
    ~CAlignmentThread() override;

    EAlignmentType m_eType = eAlignNone;
    int m_iResult = 0;
    // Set (release) as the job's last step; the scheduler reads it (acquire)
    // after waiting, so the job's results are ordered before their readers in
    // our own code too (QThread::wait orders them inside Qt, which
    // ThreadSanitizer does not see).
    std::atomic<bool> m_bDone{false};
    CExposure* m_pExposure = nullptr;
    unsigned short* m_pSource = nullptr;
    unsigned short* m_pTarget = nullptr;
    unsigned short* m_pSourcePreview = nullptr;
    unsigned short* m_pTargetPreview = nullptr;
    int m_iWidth = 0;
    int m_iHeight = 0;
    int m_iWidthPreview = 0;
    int m_iHeightPreview = 0;
    float m_fAccuracy = 0.0f;
    float m_fSearchRadius = 0.0f;
    int m_iGridSize = 0;
    float m_fDetailThreshold = 0.0f;
    float m_fCongruenceBefore = 0.0f;
    float m_fCongruenceAfter = 1.0f;
    int m_iCropLeft = 0;
    int m_iCropTop = 0;
    int m_iCropRight = 0;
    int m_iCropBottom = 0;
    unsigned char* m_pReferenceBitmap = nullptr;
    int m_iIndex = -1;
    RV_Params* m_pParams = nullptr;
    RV_HDR_DATA* m_pHDRData = nullptr;
    int m_iRowStart = 0;
    int m_iRowEnd = 0;
    unsigned short* m_pMap = nullptr;
    unsigned short* m_pMapPreview = nullptr;
    float m_fStrength = 0.5f;
    float m_fLuminance = 0.5f;
    float m_fTargetLuminance = 0.5f;
    float m_fBrushRadius = 1.0f;
    float m_fBrushX = 0.0f;
    float m_fBrushY = 0.0f;
    float m_fBrushStrength = 0.0f;
    int m_iMode = 0;
    QString m_sFileName;
    QString m_sMapFileName;
    // A buffer write that failed: the file and the reason (else empty).
    QString m_sFailure;
    unsigned char* m_pWorkBuffer = nullptr;
    int m_iResampleMode = 0;
    int m_iPass = 0;
    QString m_sPath;
    float m_fPreviewLuminance = -1.0f;
    FIBITMAP* m_pBitmap = nullptr;
    int m_iItemSize = 0;
    // Encoding of the exposure buffer files of jobs 15 and 16: -1 takes the
    // engine's buffer compression switch when the job runs, 0 raw bytes, any
    // other value compressed. A project section sets it from what it stores.
    int m_iCompression = -1;
    // Transform flags of a compressed exposure image (jobs 15 and 16): -1
    // takes the main window's save mode (g_sMainWindowState.m_iSaveMode).
    int m_iSaveMode = -1;
    // Set by the scheduler: the job runs for a calculation that holds the
    // engine run lock and waits for it, so the job shares that hold.
    bool m_bShareRunLock = false;

protected:
    void run() override;

private:
    friend class CAlignmentScheduler;
};

class CAlignmentScheduler
{
public:
    // iThreads: the number of full-size jobs the caller's memory allows at
    // once (RV_UI_getPossibleThreadsFromMemorySize). The concurrency limit is
    // 1 while the engine's multithreading mode is off; otherwise iThreads,
    // held to 1..32 (a value below 1 means the caller sets no memory bound:
    // 32).
    explicit CAlignmentScheduler(int iThreads);
    // The concurrency limit a scheduler made with iThreads has.
    static int ConcurrencyLimitFor(int iThreads);
    // How many full-size jobs whose own passes run in stripes on the task
    // pool (the alignment searches, the weight-map blurs) are worth running
    // at once: two, one when the engine has one thread. A second job keeps
    // the pool busy while the first runs its serial steps; every further one
    // finishes no sooner and only holds another full-size work buffer.
    static constexpr int iSTRIPED_JOBS = 2;
    static int StripedJobs();
    ~CAlignmentScheduler();

    CAlignmentScheduler(const CAlignmentScheduler&) = delete;
    CAlignmentScheduler& operator=(const CAlignmentScheduler&) = delete;

    CAlignmentThread* Enqueue(EAlignmentType eType);
    // Runs the jobs in the order they were enqueued, in waves of up to
    // ConcurrencyLimit() jobs, each wave ending before the next starts: jobs
    // k and k + ConcurrencyLimit() never run at the same time, so they may
    // share a work buffer. When the engine's task pool has no workers, every
    // job runs on the calling thread instead, one after the other.
    void Process();
    bool AllFinished() const;
    void DestroyThreads();

    static constexpr int iMAX_THREADS = 32;

    int ConcurrencyLimit() const { return m_iConcurrencyLimit; }
    const QVector<CAlignmentThread*>& Threads() const { return m_vThreads; }

private:
    int m_iConcurrencyLimit = 1;
    QVector<CAlignmentThread*> m_vThreads;
};
