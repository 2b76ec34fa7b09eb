// Job threads and the scheduler that runs them in blocking waves.
#include "model/alignmentthread.h"

#include "engine/RV_engine.h"
#include "engine/core/RV_blur.h"
#include "engine/core/RV_compress.h"
#include "engine/core/RV_estimators.h"
#include "engine/core/kernelthreads.h"
#include "engine/core/RV_memory.h"
#include "engine/core/RV_settings.h"
#include "engine/core/RV_zoom.h"
#include "model/exposure.h"
#include "model/exposureseries.h"
#include "model/mainwindowservices.h"
#include "model/mainwindowstate.h"
#include "model/projectfiles.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace
{
// The save and load helpers derive their byte counts from this product and treat a count of 0 as a
// failure, so an exposure without usable dimensions touches no file.
size_t pixelCount(unsigned int width, unsigned int height)
{
    return RV_SafeSize(width, height);
}

// A negative member means the job made no choice and the engine's mode decides; otherwise 0 is off
// and anything else on. So -1 asks the engine, 0 gives false and 1 gives true. The lookup happens
// when the job runs, not when it is queued.
bool compressionOf(int member)
{
    return member < 0 ? RV_UI_GetBufferCompressionMode() != 0 : member != 0;
}

// A negative member falls back to the window's save mode, as for the compression. The value serves
// as the conversion flags, where 0 means that the pixels are not converted at all.
unsigned int saveModeOf(int member)
{
    return (unsigned int)(member < 0 ? g_sMainWindowState.m_iSaveMode : member);
}

// Full-size image into the preview image, then the manual weight map into the
// preview weight map, each in row stripes (the same values as in one pass).
// With `skipUnpainted`, a map that holds only zeros gives a zero preview map
// without being read, which would only bring its memory in (not after a
// stroke, whose map is painted).
void rebuildPreviewWeightMap(CExposure* e, bool skipUnpainted)
{
    if (!e || !e->m_pusMWeight || !e->m_pusMWeightPrev)
        return;
    if (skipUnpainted && e->ManualMapIsZero())
    {
        // With either preview dimension at 0xFFFFFFFF nothing is cleared, because memset would
        // otherwise get a length computed from that value.
        if (e->m_uiWidthPrev != 0xFFFFFFFFu && e->m_uiHeightPrev != 0xFFFFFFFFu)
            std::memset(e->m_pusMWeightPrev, 0, pixelCount(e->m_uiWidthPrev, e->m_uiHeightPrev) * sizeof(int16_t));
        return;
    }
    const float w = (float)e->m_uiWidth, h = (float)e->m_uiHeight;
    RV_MT_zoomPreviewWeightmapInterpolateLowQuantize(
        reinterpret_cast<const int16_t*>(e->m_pusMWeight), reinterpret_cast<int16_t*>(e->m_pusMWeightPrev),
        (float)e->m_uiWidthPrev, (float)e->m_uiHeightPrev, (float)e->m_uiWidthPrev, w, h, 0.0f, 0.0f, w, h);
}

// Image and weight map are handled independently: an exposure that lacks one of the image buffers
// still gets its preview map rebuilt.
void rebuildPreview(CExposure* e)
{
    if (!e)
        return;
    if (e->m_pusBuffer && e->m_pusBufferPrev)
    {
        const float w = (float)e->m_uiWidth, h = (float)e->m_uiHeight;
        RV_MT_zoomPreviewPicture(e->m_pusBuffer, e->m_pusBufferPrev, (float)e->m_uiWidthPrev,
                                 (float)e->m_uiHeightPrev, (float)e->m_uiWidthPrev, w, h, 0.0f, 0.0f, w, h);
    }
    rebuildPreviewWeightMap(e, true);
}

// Writes an exposure's image (not for a synthetic exposure) and manual weight
// map. With compression, the image is transformed on a copy: the exposure in
// memory keeps its pixels. Returns true when anything failed; *failure names
// the first file that failed and why.
bool saveExposureBuffers(CExposure* e, const QString& imagePath, const QString& mapPath, bool compress,
                         unsigned int flags, QString* failure)
{
    if (!e)
        return true;
    // Keeps an earlier failure text, so the first failing file stays the one reported. It returns
    // true in every case, which lets callers assign or return the call directly as "failed".
    auto missing = [failure](const QString& path) {
        if (failure->isEmpty())
            *failure = HDRProjectFiles::FailureText(path, EINVAL);
        return true;
    };
    // An image pixel takes 6 bytes (three 16-bit values) and a map entry 2. For 4000 x 3000 that
    // is 12,000,000 pixels, 72,000,000 image bytes and 24,000,000 map bytes.
    const size_t pixels = pixelCount(e->m_uiWidth, e->m_uiHeight);
    const size_t imageBytes = RV_SafeSize(pixels, 6);
    const size_t mapBytes = RV_SafeSize(pixels, 2);
    const int level = RV_UI_GetCompressionLevel();
    bool failed = false;
    if (!e->m_bSynthetic)
    {
        // Compression and conversion are separate choices: with compression on but flags 0, the
        // pixels go to the compressed writer unconverted and no copy is allocated.
        if (!e->m_pusBuffer || imageBytes == 0)
            failed = missing(imagePath);
        else if (compress && flags != 0)
        {
            // Counted in 16-bit elements, three per pixel, which is the same size as imageBytes
            // and so fits the memcpy below.
            RV_ScopedArray<uint16_t> copy(RV_SafeSize(pixels, 3));
            if (!copy.get())
            {
                failed = true;
                *failure = HDRProjectFiles::FailureText(imagePath, ENOMEM);
            }
            else
            {
                std::memcpy(copy.get(), e->m_pusBuffer, imageBytes);
                if (RV_UI_ConvertToCompress(copy.get(), (int)e->m_uiWidth, (int)e->m_uiHeight, flags) != RV_OK)
                    failed = missing(imagePath);
                else
                    failed |= CExposureSeries::SaveDataBuffer(reinterpret_cast<const char*>(copy.get()),
                                                              imageBytes, imagePath, true, level, failure);
            }
        }
        else
            failed |= CExposureSeries::SaveDataBuffer(reinterpret_cast<const char*>(e->m_pusBuffer), imageBytes,
                                                      imagePath, compress, level, failure);
    }
    // After a failed image the map file is not attempted, so the reported failure is the image's.
    if (failed)
        return true;
    if (!e->m_pusMWeight || mapBytes == 0)
        return missing(mapPath);
    return CExposureSeries::SaveDataBuffer(reinterpret_cast<const char*>(e->m_pusMWeight), mapBytes, mapPath,
                                           compress, level, failure);
}

// Reads what saveExposureBuffers wrote. Returns 0 when both files were read,
// 1 when the image file failed, 2 when the weight-map file failed (a missing,
// short or damaged file); nothing beyond the files' data is read.
int loadExposureBuffers(CExposure* e, const QString& imagePath, const QString& mapPath, bool compressed,
                        unsigned int flags)
{
    if (!e)
        return 1;
    // The sizes, the compression choice and the flags must equal those used for saving. The files
    // are read into buffers the exposure already has; nothing is allocated here.
    const size_t pixels = pixelCount(e->m_uiWidth, e->m_uiHeight);
    const size_t imageBytes = RV_SafeSize(pixels, 6);
    const size_t mapBytes = RV_SafeSize(pixels, 2);
    // A synthetic exposure has no image file, since saving skips it, so its load goes straight to
    // the weight map.
    if (!e->m_bSynthetic)
    {
        if (!e->m_pusBuffer || imageBytes == 0 ||
            CExposureSeries::LoadDataBuffer(reinterpret_cast<char*>(e->m_pusBuffer), imageBytes, imagePath,
                                            compressed))
            return 1;
        // Undoes the conversion made while saving. It works in place, so when it fails the
        // exposure's former pixels are already gone, although the result is the same 1 as for an
        // unreadable file.
        if (compressed && flags != 0 &&
            RV_UI_ConvertFromCompress(e->m_pusBuffer, imageBytes, (int)e->m_uiWidth, (int)e->m_uiHeight, flags) !=
                RV_OK)
            return 1;
    }
    // By this point the image has been replaced, so a result of 2 means new pixels with a map that
    // could not be loaded.
    if (!e->m_pusMWeight || mapBytes == 0 ||
        CExposureSeries::LoadDataBuffer(reinterpret_cast<char*>(e->m_pusMWeight), mapBytes, mapPath, compressed))
        return 2;
    // The unpainted parts of the map read from the file take no memory.
    RV_ReleaseZeroPages(e->m_pusMWeight, mapBytes);
    return 0;
}

// Right and bottom are set to the full width and height, not to the last index: a 4000 x 3000
// picture gives 0, 0, 4000, 3000. The searches receive pointers to these four fields and may
// change them.
void resetCrop(CAlignmentThread& t)
{
    t.m_iCropLeft = 0;
    t.m_iCropTop = 0;
    t.m_iCropRight = t.m_iWidth;
    t.m_iCropBottom = t.m_iHeight;
}

// The shift search, crop rectangle first set to the whole image.
int shiftAlignment(CAlignmentThread& t)
{
    resetCrop(t);
    return RV_UI_buildAlignmentScroll(t.m_pWorkBuffer, t.m_pSource, t.m_pTarget, t.m_iWidth, t.m_iHeight,
                                      &t.m_fCongruenceBefore, &t.m_fCongruenceAfter, &t.m_iCropLeft, &t.m_iCropTop,
                                      &t.m_iCropRight, &t.m_iCropBottom, t.m_pReferenceBitmap, t.m_fAccuracy,
                                      t.m_fSearchRadius);
}

// The rotation or zoom search (they take the same arguments).
using WarpSearch = int (*)(int, void*, const uint16_t*, uint16_t*, int, int, int, float*, float*, int*, int*, int*,
                           int*, const uint8_t*, float, float, float);
// Leaves the crop rectangle as it finds it. A single rotation or zoom job must call resetCrop
// first, while the combined job relies on the rectangle being carried over.
int warpAlignment(CAlignmentThread& t, WarpSearch search)
{
    return search(t.m_iPass, t.m_pWorkBuffer, t.m_pSource, t.m_pTarget, t.m_iWidth, t.m_iHeight, t.m_iResampleMode,
                  &t.m_fCongruenceBefore, &t.m_fCongruenceAfter, &t.m_iCropLeft, &t.m_iCropTop, &t.m_iCropRight,
                  &t.m_iCropBottom, t.m_pReferenceBitmap, t.m_fAccuracy, 0.1f, t.m_fDetailThreshold);
}

// Non-positive values are turned away before the casts, because -1 as a size_t would become a huge
// number. The result 0 makes the buffer jobs report failure; 100 x 50 items of 4 bytes give
// 20,000.
size_t itemBytes(int width, int height, int itemSize)
{
    if (width <= 0 || height <= 0 || itemSize <= 0)
        return 0;
    return RV_SafeSize(RV_SafeSize((size_t)width, (size_t)height), (size_t)itemSize);
}
}  // namespace

// ---------------------------------------------------------------------------

CAlignmentThread::CAlignmentThread() : QThread(nullptr) {}

// For a job that was never started as a thread, such as one run in place, wait() returns at once.
CAlignmentThread::~CAlignmentThread()
{
    // A running QThread must not be destroyed; Process always waits, this
    // only guards a caller that did not.
    wait();
}

// Executes the one job chosen by m_eType, either on its own thread or called directly by Process.
// Inputs and results are all members, so the caller sets them before Process and reads them after
// it. m_iResult is not cleared here; several job types leave it untouched.
void CAlignmentThread::run()
{
    // Declared first, so it is raised after the run lock's share has ended.
    struct SDone
    {
        std::atomic<bool>& flag;
        // The release store pairs with the acquire loads in the scheduler: a thread that sees true
        // also sees everything the job wrote. As a destructor it runs on every way out of run().
        ~SDone() { flag.store(true, std::memory_order_release); }
    } done{m_bDone};
    const RV_EngineRunShare share(m_bShareRunLock);
    int16_t* map = reinterpret_cast<int16_t*>(m_pMap);
    switch (m_eType)
    {
    case eAlignNone:
        break;
    case eAlignShift:
        m_iResult = shiftAlignment(*this);
        break;
    case eAlignDetail:
        m_iResult = RV_UI_buildAlignmentDetail(m_pWorkBuffer, m_pSource, m_pTarget, m_iWidth, m_iHeight,
                                               m_iResampleMode, m_iGridSize, &m_fCongruenceBefore,
                                               &m_fCongruenceAfter, m_pReferenceBitmap, m_fAccuracy, m_fSearchRadius,
                                               m_fDetailThreshold);
        break;
    case eAlignMicroDetail:
        m_iResult = RV_UI_buildAlignmentMicroDetail(m_pWorkBuffer, m_pSource, m_pTarget, m_iWidth, m_iHeight,
                                                    m_iResampleMode, &m_fCongruenceBefore, &m_fCongruenceAfter,
                                                    m_pReferenceBitmap);
        break;
    // Takes the rectangle from the crop fields, which the caller must have filled in. It differs
    // from eAlignCropAndRebuildPreview just in the last argument of Resize.
    case eAlignCropExposure:
        if (m_pExposure)
            m_pExposure->Resize(m_iCropLeft, m_iCropTop, m_iCropRight, m_iCropBottom, false);
        break;
    case eAlignRebuildPreview:
    case eAlignRebuildPreviewAfterLoad:
        rebuildPreview(m_pExposure);
        break;
    case eAlignSmoothWeightMap:
        m_iResult = RV_calcPixelHDRlinBlurHorVer(m_iWidth, m_iHeight, m_pSource, m_pTarget, 2, 2, m_pParams);
        break;
    // The stripe jobs restrict the engine to the rows given by m_iRowStart and m_iRowEnd, so
    // several jobs can divide one calculation among them.
    case eAlignFusionStripe:
        m_iResult = RV_UI_calcHDRfusion(m_pHDRData, m_iRowStart, m_iRowEnd);
        break;
    case eAlignNormalizeStripe:
        m_iResult = RV_UI_normalizeWeightmaps(m_pHDRData, m_iRowStart, m_iRowEnd, (unsigned int)m_iMode);
        break;
    // Source and destination are the same map, so the blur replaces its input.
    case eAlignSmoothGhostMap:
        if (RV_UI_GetPainterPanoramaMode() == 1)
            RV_BlurSignedShortBufferNoClip(m_iWidth, m_iHeight, map, map, 2, 2, m_pParams);
        else
            RV_BlurSignedShortBuffer(m_iWidth, m_iHeight, map, map, 2, 2, m_pParams);
        break;
    case eAlignDetectGhosts:
        m_iResult = RV_CalcDeGhost(m_iWidthPreview, m_iHeightPreview, m_iWidth, m_iHeight, m_pTarget,
                                   m_pReferenceBitmap, reinterpret_cast<int16_t*>(m_pMapPreview), map, m_fStrength);
        break;
    case eAlignReExpose:
        m_iResult = RV_UI_OptimizeSingleExpose(m_iWidth, m_iHeight, m_iWidthPreview, m_iHeightPreview, m_pSource,
                                               m_pTarget, m_pSourcePreview, m_pTargetPreview, m_fLuminance,
                                               m_fTargetLuminance);
        break;
    case eAlignBrushSmooth:
        // In panorama mode the map wraps around horizontally.
        RV_UI_BrushSmooth(m_iWidth, m_iHeight, map, m_fBrushX, m_fBrushY, m_fBrushRadius);
        if (RV_UI_GetPainterPanoramaMode() == 1)
        {
            // Two more dabs, one image width to the left and right, carry the brush across the
            // seam. With width 1000, x 10 and radius 50, the dab at 1010 reaches columns 960 to
            // 999, while the one at -990 misses the map.
            RV_UI_BrushSmooth(m_iWidth, m_iHeight, map, m_fBrushX - (float)m_iWidth, m_fBrushY, m_fBrushRadius);
            RV_UI_BrushSmooth(m_iWidth, m_iHeight, map, m_fBrushX + (float)m_iWidth, m_fBrushY, m_fBrushRadius);
        }
        break;
    case eAlignBrushPaint:
        RV_UI_BrushPaint(m_iWidth, m_iHeight, map, m_fBrushX, m_fBrushY, m_fBrushRadius, m_fBrushStrength);
        if (RV_UI_GetPainterPanoramaMode() == 1)
        {
            // Same wrap as for smoothing, horizontal only: the y position stays unchanged in all
            // three dabs.
            RV_UI_BrushPaint(m_iWidth, m_iHeight, map, m_fBrushX - (float)m_iWidth, m_fBrushY, m_fBrushRadius,
                             m_fBrushStrength);
            RV_UI_BrushPaint(m_iWidth, m_iHeight, map, m_fBrushX + (float)m_iWidth, m_fBrushY, m_fBrushRadius,
                             m_fBrushStrength);
        }
        break;
    case eAlignRebuildPreviewWeightMap:
        rebuildPreviewWeightMap(m_pExposure, false);
        break;
    case eAlignSaveExposure:
        // The |= keeps a failure that was already recorded in m_iResult, yet the save is still
        // carried out.
        m_iResult |= saveExposureBuffers(m_pExposure, m_sFileName, m_sMapFileName, compressionOf(m_iCompression),
                                         saveModeOf(m_iSaveMode), &m_sFailure)
                         ? 1
                         : 0;
        break;
    case eAlignLoadExposure:
        // Unlike saving, loading is skipped when m_iResult is already nonzero; the earlier code
        // stays and the exposure's buffers are left alone.
        if (m_iResult == 0)
            m_iResult = loadExposureBuffers(m_pExposure, m_sFileName, m_sMapFileName, compressionOf(m_iCompression),
                                            saveModeOf(m_iSaveMode));
        break;
    case eAlignRotateLeft:
        if (m_pExposure)
            m_pExposure->RotateLeft();
        break;
    case eAlignRotateRight:
        if (m_pExposure)
            m_pExposure->RotateRight();
        break;
    case eAlignMirror:
        if (m_pExposure)
            m_pExposure->Mirror();
        break;
    case eAlignFlip:
        if (m_pExposure)
            m_pExposure->Flip();
        break;
    case eAlignLuminanceMapStripe:
        m_iResult = RV_UI_calcHDRLuminanceMap(m_pHDRData, m_iRowStart, m_iRowEnd);
        break;
    case eAlignRotate:
        // Without this the search would start from whatever rectangle the fields still hold, as
        // warpAlignment does not reset it.
        resetCrop(*this);
        m_iResult = warpAlignment(*this, RV_UI_buildAlignmentRotate);
        break;
    case eAlignZoom:
        resetCrop(*this);
        m_iResult = warpAlignment(*this, RV_UI_buildAlignmentZoom);
        break;
    case eAlignDepthMapStripe:
        m_iResult = RV_UI_calcDepthMapFusion(m_pHDRData, m_iRowStart, m_iRowEnd, (unsigned int)m_iMode);
        break;
    case eAlignCropAndRebuildPreview:
        if (m_pExposure)
            m_pExposure->Resize(m_iCropLeft, m_iCropTop, m_iCropRight, m_iCropBottom, true);
        break;
    case eAlignLoadImageFile:
        // The outcome is the bitmap pointer and the luminance written through the second argument;
        // m_iResult is not set.
        m_pBitmap = HDRMainWindowServices::LoadImageToFiBitmap(m_sPath, &m_fPreviewLuminance);
        break;
    case eAlignShiftRotateZoom:
        // Each step stores its code; a failing step does not stop the next, so
        // the zoom's code remains.
        m_iResult = shiftAlignment(*this);
        // The crop is deliberately not reset between the steps: rotation gets the rectangle the
        // shift search left, and zoom the one rotation left.
        m_iResult = warpAlignment(*this, RV_UI_buildAlignmentRotate);
        m_iResult = warpAlignment(*this, RV_UI_buildAlignmentZoom);
        break;
    case eAlignSaveBuffer:
    {
        const size_t bytes = itemBytes(m_iWidth, m_iHeight, m_iItemSize);
        // The tests run left to right, so a missing buffer or a size of 0 counts as failure before
        // any file is opened.
        m_iResult |= (!m_pWorkBuffer || bytes == 0 ||
                      CExposureSeries::SaveDataBuffer(reinterpret_cast<const char*>(m_pWorkBuffer), bytes, m_sPath,
                                                      &m_sFailure))
                         ? 1
                         : 0;
        break;
    }
    case eAlignLoadBuffer:
    {
        const size_t bytes = itemBytes(m_iWidth, m_iHeight, m_iItemSize);
        m_iResult |= (!m_pWorkBuffer || bytes == 0 ||
                      CExposureSeries::LoadDataBuffer(reinterpret_cast<char*>(m_pWorkBuffer), bytes, m_sPath))
                         ? 1
                         : 0;
        break;
    }
    case eAlignWriteJpeg:
        HDRMainWindowServices::SaveJpgImageFileSimple(m_sFileName, m_pSource, m_iWidth, m_iHeight, 90);
        break;
    default:
        // Values outside the job table do nothing.
        break;
    }
}

// ---------------------------------------------------------------------------

int CAlignmentScheduler::ConcurrencyLimitFor(int iThreads)
{
    // With multithreading off the limit is 1 whatever was asked for, and Process then runs the
    // jobs strictly one after another. Otherwise a request below 1 means the maximum, and larger
    // requests are cut to it.
    if (RV_UI_GetUseMultithreadingMode() == 0)
        return 1;
    if (iThreads < 1)
        return iMAX_THREADS;
    return std::min(iThreads, iMAX_THREADS);
}

int CAlignmentScheduler::StripedJobs()
{
    // The outer max guarantees at least one stripe, even if the ideal thread count were reported
    // as 0.
    return std::max(1, std::min(iSTRIPED_JOBS, RV_UI_GetIdealThreadCount()));
}

// The limit is fixed here, so a later change of the multithreading mode does not affect an
// existing scheduler.
CAlignmentScheduler::CAlignmentScheduler(int iThreads) : m_iConcurrencyLimit(ConcurrencyLimitFor(iThreads)) {}

CAlignmentScheduler::~CAlignmentScheduler()
{
    DestroyThreads();
}

// Nothing starts yet: the caller fills in the job's members through the returned pointer and then
// calls Process. The scheduler keeps ownership, and the pointer is valid until DestroyThreads.
CAlignmentThread* CAlignmentScheduler::Enqueue(EAlignmentType eType)
{
    auto* thread = new CAlignmentThread();
    thread->m_eType = eType;
    m_vThreads.append(thread);
    return thread;
}

// A job counts as done when its thread has finished, or when it was run in place and raised
// m_bDone. A thread still running counts as unfinished even with the flag up, because the flag is
// raised shortly before the thread ends. An empty queue is finished.
bool CAlignmentScheduler::AllFinished() const
{
    for (const CAlignmentThread* thread : m_vThreads)
        if (thread && !thread->isFinished() &&
            (thread->isRunning() || !thread->m_bDone.load(std::memory_order_acquire)))  // ran in place
            return false;
    return true;
}

// Blocks until the queued jobs are done, in waves of at most m_iConcurrencyLimit. Ten jobs with a
// limit of 4 run as 4, 4 and 2, and the longest job of a wave holds back the next. Jobs already
// done are skipped, so a second call runs just those queued since.
void CAlignmentScheduler::Process()
{
    // Jobs started by a calculation that holds the engine run lock share its
    // hold: the calculation waits for them below.
    const bool shareRunLock = RV_EngineRunHeld();
    // No pool workers (HDR_POOL_THREADS=0, the fuzz targets): the jobs run
    // here in queue order, so which job ends first, and which thread's
    // leftovers end when, never changes the path of a run.
    if (CKernelThreads::CallerRunsTasks())
    {
        for (CAlignmentThread* thread : m_vThreads)
            if (thread && !thread->isRunning() && !thread->isFinished() &&
                !thread->m_bDone.load(std::memory_order_acquire))
            {
                thread->m_bShareRunLock = shareRunLock;
                // A direct call, not start(): the QThread never becomes running or finished, so
                // m_bDone is the sole sign that the job has run.
                thread->run();
            }
        return;
    }
    while (!AllFinished())
    {
        int started = 0;
        for (CAlignmentThread* thread : m_vThreads)
        {
            if (started >= m_iConcurrencyLimit)
                break;
            if (!thread || thread->isRunning() || thread->isFinished())
                continue;
            thread->m_bShareRunLock = shareRunLock;
            thread->start(QThread::InheritPriority);
            ++started;
        }
        for (CAlignmentThread* thread : m_vThreads)
            if (thread && thread->isRunning())
                thread->wait();
        // A thread that ended before the loop above looked at it was not waited for there. This
        // acquire load makes its results visible to the caller all the same.
        for (const CAlignmentThread* thread : m_vThreads)
            if (thread && thread->isFinished())
                (void)thread->m_bDone.load(std::memory_order_acquire);
        // Without this exit, a job that cannot be started would keep the outer loop spinning
        // forever.
        if (started == 0)
            break;  // nothing left that could start (never expected)
    }
}

void CAlignmentScheduler::DestroyThreads()
{
    // Deleting a job waits for it if it is still running. Pointers handed out by Enqueue dangle
    // afterwards, so results must be read before this.
    for (CAlignmentThread*& thread : m_vThreads)
    {
        delete thread;
        thread = nullptr;
    }
    // Assigning a new vector empties the queue, and the scheduler can take new jobs again.
    m_vThreads = QVector<CAlignmentThread*>();
}
