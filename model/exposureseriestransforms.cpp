// Transforms of the whole series and its preview images: quarter turns, flip,
// mirror and crop of every exposure at once (one job thread per exposure),
// the preview size after a change of the engine's preview size, and the
// preview size that follows the central preview's display area.
#include "model/exposureseries.h"

#include "engine/RV_engine.h"
#include "model/alignmentthread.h"
#include "model/imagepreviewstate.h"
#include "model/openclmanager.h"
#include "engine/core/RV_diagnostics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

namespace
{
// Preview sizes are limited so that interactive recomputation stays fast.
constexpr float fMIN_PREVIEW_MEGAPIXELS = 0.3f;
constexpr float fMAX_PREVIEW_MEGAPIXELS = 2.5f;
// A display area must be larger than this on both sides to steer the preview size.
constexpr int iMIN_DISPLAY_SIDE = 150;
// The fitted picture stays this many pixels inside the display area.
constexpr int iDISPLAY_MARGIN = 10;

void previewResolution(unsigned int width, unsigned int height, unsigned int* previewWidth,
                       unsigned int* previewHeight)
{
    float pw = 0.0f, ph = 0.0f;
    RV_UI_calcPreviewResolution(&pw, &ph, nullptr, (float)width, (float)height, RV_UI_GetPreviewSize());
    *previewWidth = (unsigned int)pw;
    *previewHeight = (unsigned int)ph;
}

// Frees a result buffer and allocates one of the new size when it existed;
// a failed allocation leaves null, which the next merge creates again.
void reallocateResult(unsigned short*& buffer, unsigned int width, unsigned int height)
{
    if (!buffer)
        return;
    RV_Free(buffer);
    buffer = RV_AllocArray<unsigned short>(RV_SafeSize((size_t)width * height, 3));
}

// One job per exposure, then the series adopts the new size. The result
// buffers are left alone: the next merge fills them.
void transformAll(CExposureSeries& series, EAlignmentType job, const char* name)
{
    const double start = RV_UI_GetActualTime();
    RV_ClearBuffer();
    const int threads = RV_UI_getPossibleThreadsFromMemorySize(series.m_uiWidth + 20, series.m_uiHeight + 20, 6);
    RV_Diag(RV_DIAG_INFO, "Using up to %d threads at 32BIT\n", threads);
    {
        CAlignmentScheduler scheduler(threads);
        for (CExposure* exposure : series.m_vExposures)
            scheduler.Enqueue(job)->m_pExposure = exposure;
        scheduler.Process();
    }
    if (job == eAlignRotateRight || job == eAlignRotateLeft)
    {
        std::swap(series.m_uiWidth, series.m_uiHeight);
        std::swap(series.m_uiWidthPrev, series.m_uiHeightPrev);
    }
    RV_Diag(RV_DIAG_TIMING, "%11.4f ms %s\n", RV_UI_CalcTimeDifference(start), name);
}
}  // namespace

void CExposureSeries::RotateRight()
{
    transformAll(*this, eAlignRotateRight, "RotateRight");
}

void CExposureSeries::RotateLeft()
{
    transformAll(*this, eAlignRotateLeft, "RotateLeft");
}

void CExposureSeries::Flip()
{
    transformAll(*this, eAlignFlip, "Flip");
}

void CExposureSeries::Mirror()
{
    transformAll(*this, eAlignMirror, "Mirror");
}

int CExposureSeries::Resize(int iLeft, int iTop, int iRight, int iBottom, bool bWithPreview)
{
    // The exposures ignore a rectangle outside their picture; the series must
    // not take its size then, or it would disagree with its exposures.
    if (iLeft < 0 || iTop < 0 || iRight <= iLeft || iBottom <= iTop || m_uiWidth == 0xFFFFFFFFu ||
        m_uiHeight == 0xFFFFFFFFu || (unsigned int)iRight > m_uiWidth || (unsigned int)iBottom > m_uiHeight)
    {
        RV_Diag(RV_DIAG_WARNING, "CExposureSeries::Resize: rectangle %d,%d,%d,%d outside %u x %u\n", iLeft, iTop, iRight,
                    iBottom, m_uiWidth, m_uiHeight);
        return RV_ERR_WRONG_SIZE;
    }
    const double start = RV_UI_GetActualTime();
    RV_ClearBuffer();
    const int threads = RV_UI_getPossibleThreadsFromMemorySize(m_uiWidth, m_uiHeight, 6);
    CAlignmentScheduler scheduler(threads);
    for (CExposure* exposure : m_vExposures)
    {
        CAlignmentThread* job = scheduler.Enqueue(bWithPreview ? eAlignCropAndRebuildPreview : eAlignCropExposure);
        job->m_pExposure = exposure;
        job->m_iCropLeft = iLeft;
        job->m_iCropTop = iTop;
        job->m_iCropRight = iRight;
        job->m_iCropBottom = iBottom;
    }
    scheduler.Process();

    m_uiWidth = (unsigned int)(iRight - iLeft);
    m_uiHeight = (unsigned int)(iBottom - iTop);
    reallocateResult(m_pusBuffer, m_uiWidth, m_uiHeight);
    // The shared display buffer only grows, so every picture of the new size fits.
    EnsureDisplayBuffer(m_uiWidth, m_uiHeight);
    previewResolution(m_uiWidth, m_uiHeight, &m_uiWidthPrev, &m_uiHeightPrev);
    reallocateResult(m_pusBufferPrev, m_uiWidthPrev, m_uiHeightPrev);

    scheduler.DestroyThreads();
    RV_Diag(RV_DIAG_TIMING, "CExposureSeries::Resize: %.4f ms\n", RV_UI_CalcTimeDifference(start));
    return 0;
}

void CExposureSeries::RecalcPreview()
{
    RV_ClearBuffer();
    for (CExposure* exposure : m_vExposures)
        exposure->RecalcPreview();
    if (m_uiWidth == 0xFFFFFFFFu || m_uiHeight == 0xFFFFFFFFu)
        return;
    previewResolution(m_uiWidth, m_uiHeight, &m_uiWidthPrev, &m_uiHeightPrev);
    reallocateResult(m_pusBufferPrev, m_uiWidthPrev, m_uiHeightPrev);
}

bool CExposureSeries::FitPreviewSizeToDisplay(unsigned int width, unsigned int height, int aw, int ah, int mode,
                                              float* megapixels, int* fittedWidth, int* fittedHeight)
{
    if (mode <= 0 || aw <= iMIN_DISPLAY_SIDE || ah <= iMIN_DISPLAY_SIDE)
        return false;
    float fw = (float)width, fh = (float)height;
    do
    {
        fw *= 0.999f;
        fh *= 0.999f;
    } while (!(std::floor(fw) < (float)(aw - iDISPLAY_MARGIN) && std::floor(fh) < (float)(ah - iDISPLAY_MARGIN)));
    const float size = std::floor(fw / (float)mode) * std::floor(fh / (float)mode) / 1000000.0f;
    if (megapixels)
        *megapixels = std::clamp(size, fMIN_PREVIEW_MEGAPIXELS, fMAX_PREVIEW_MEGAPIXELS);
    if (fittedWidth)
        *fittedWidth = (int)std::floor(fw);
    if (fittedHeight)
        *fittedHeight = (int)std::floor(fh);
    return true;
}

void CExposureSeries::RecalcPreviewSeries()
{
    // Without exposures the series has no size to fit.
    if (m_vExposures.isEmpty())
        return;
    for (const CExposure* exposure : m_vExposures)
        if (!exposure->m_pusBuffer)
            return;  // the preview images cannot be rebuilt
    const unsigned int pw = m_uiWidthPrev, ph = m_uiHeightPrev;

    const int aw = g_sImagePreviewState.DisplayWidth();
    const int ah = g_sImagePreviewState.DisplayHeight();
    float megapixels = 0.0f;
    int fw = 0, fh = 0;
    if (FitPreviewSizeToDisplay(m_uiWidth, m_uiHeight, aw, ah, RV_UI_GetPreviewScaleMode(), &megapixels, &fw, &fh))
    {
        RV_UI_SetPreviewSize(megapixels);
        RV_Diag(RV_DIAG_INFO, "%d,%d -> %d,%d\n", aw, ah, fw, fh);
    }

    unsigned int nw = 0, nh = 0;
    previewResolution(m_uiWidth, m_uiHeight, &nw, &nh);
    if (nw == pw && nh == ph)
        return;

    RV_Diag(RV_DIAG_TIMING, "_____________________________________________________________\n");
    RV_Diag(RV_DIAG_INFO, "Previews neu erzeugen: %u,%u -> %u,%u\n", pw, ph, nw, nh);
    const double start = RV_UI_GetActualTime();
    RecalcPreview();

    auto params = std::make_unique<RV_Params>();
    std::memset(params.get(), 0, sizeof(RV_Params));
    const CExposure* master = nullptr;
    for (const CExposure* exposure : m_vExposures)
        if (exposure->m_bMaster)
        {
            master = exposure;
            break;
        }

    const int threads = RV_UI_getPossibleThreadsFromMemorySize(m_uiWidth, m_uiHeight, 0);
    RV_Diag(RV_DIAG_INFO, "Using up to %d threads\n", threads);
    CAlignmentScheduler scheduler(threads);
    for (CExposure* exposure : m_vExposures)
    {
        // A synthetic exposure is computed from the master as shot; without a
        // master of its size it keeps its present pixels.
        if (exposure->m_bSynthetic && master && master != exposure && master->m_uiWidth == exposure->m_uiWidth &&
            master->m_uiHeight == exposure->m_uiHeight)
        {
            params->p[0][0] = 0.5f;
            params->p[1][0] = exposure->m_fExposureValue;
            OpenCLManager::getInstance()->executeKernel("RV_calcPixelReExposePicture", exposure->m_uiWidth,
                                                        exposure->m_uiHeight, master->m_pusBuffer,
                                                        exposure->m_pusBuffer, 6, 6, params.get(), -1, 0.0f, 0.0f,
                                                        true, true);
        }
        scheduler.Enqueue(eAlignRebuildPreview)->m_pExposure = exposure;
    }
    scheduler.Process();
    RV_Diag(RV_DIAG_TIMING, "%11.4f ms build Preview exposure\n", RV_UI_CalcTimeDifference(start));
}
