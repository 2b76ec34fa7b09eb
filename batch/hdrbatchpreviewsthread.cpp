// The batch window's previews, computed on a worker thread (see
// hdrbatchpreviewsthread.h).
#include "batch/hdrbatchpreviewsthread.h"

#include "batch/hdrbatchrun.h"
#include "model/exposureseries.h"
#include "model/postprocessing.h"
#include "model/postprocessingrun.h"
#include "services/options.h"
#include "services/optionswindowstate.h"
#include "engine/core/RV_runlock.h"
#include "engine/core/RV_settings.h"
#include "engine/render/RV_display.h"
#include "services/hdrthreadjoin.h"

namespace
{
// A picture of an RGB16 buffer at its own size, drawn as the views draw it.
QImage pictureOf(const unsigned short* buffer, int width, int height)
{
    if (!buffer || width < 1 || height < 1)
        return QImage();
    QImage image(width, height, QImage::Format_ARGB32);
    // The drawing call is given no row length in bytes, so rows must follow each other without
    // padding: 1000 pixels need exactly 4000 bytes.
    if (image.isNull() || image.bytesPerLine() != width * 4)
        return QImage();
    const int gamma = (OptionsWindowState().bGammaView.load() && RV_UI_GetDisplayGammaHDRMode() != 0) ? 1 : 0;
    RV_UI_previewColor(buffer, reinterpret_cast<uint32_t*>(image.bits()), gamma, (float)width, (float)height,
                       (float)width, (float)width, (float)height, 0.0f, 0.0f, (float)width, (float)height);
    return image;
}
}  // namespace

HDRBatchPreviewsThread::HDRBatchPreviewsThread(unsigned int count) : QThread(nullptr), m_uiCount(count)
{
    m_vJobs.resize((int)count);
}

HDRBatchPreviewsThread::~HDRBatchPreviewsThread() = default;

void HDRBatchPreviewsThread::SetSeries(unsigned int index, CExposureSeries* series, bool merge)
{
    if (index >= m_uiCount)
        return;
    m_vJobs[(int)index].pSeries = series;
    m_vJobs[(int)index].bMerge = merge;
    // The option is copied now, so switching it later cannot make this job process at one size and
    // fetch its picture at the other.
    m_vJobs[(int)index].bPreview = COptions::getInstance()->m_bPreviewMode;
}

void HDRBatchPreviewsThread::SetPreset(CPostProcessing* preset)
{
    // The thread works on its own copy, so the caller's preset is not used after this call. Null
    // drops an earlier copy, and the previews then show the plain merge.
    m_pPreset.reset(preset ? new CPostProcessingRun(*preset) : nullptr);
}

QImage HDRBatchPreviewsThread::PreviewPicture()
{
    // The size and buffer are static, shared by all post-processing, so the picture has to be
    // drawn before another calculation overwrites them. ComputePreview calls this while it still
    // holds the engine lock.
    const QSize size = CPostProcessing::_s_PreviewSize;
    return pictureOf(CPostProcessing::_s_pusPreviewBuffer, size.width(), size.height());
}

QImage HDRBatchPreviewsThread::MergedPicture(const CExposureSeries* series)
{
    if (!series)
        return QImage();
    return pictureOf(series->m_pusBufferPrev, (int)series->m_uiWidthPrev, (int)series->m_uiHeightPrev);
}

QImage HDRBatchPreviewsThread::ComputePreview(const SJob& job)
{
    CExposureSeries* series = job.pSeries;
    if (!series || series->m_vExposures.isEmpty())
        return QImage();
    const RV_EngineRunLock lock;  // one engine calculation at a time
    // Without the merge flag the series' present buffers are used as they are.
    if (job.bMerge)
        series->HDR(false, false);
    if (!m_pPreset)
        return job.bPreview ? MergedPicture(series)
                            : pictureOf(series->m_pusBuffer, (int)series->m_uiWidth, (int)series->m_uiHeight);
    // The series widget's post-processing, at the size the preview-mode flag chose.
    const unsigned short* result = HDRBatchRun::PostProcessSeries(m_pPreset->Preset(), *series, job.bPreview);
    // In preview mode this pointer only tells success or failure; the pixels come from the shared
    // preview buffer.
    if (!result)
        return QImage();
    return job.bPreview ? PreviewPicture()
                        : pictureOf(result, (int)series->m_uiWidth, (int)series->m_uiHeight);
}

void HDRBatchPreviewsThread::run()
{
    const HDRThreadJoin::CRunEnd end(this);
    // The stop flag is looked at between jobs only: a preview already begun is finished and still
    // emitted.
    for (unsigned int i = 0; i < m_uiCount && !m_bStop; ++i)
    {
        const QImage picture = ComputePreview(m_vJobs[(int)i]);
        // An empty picture is emitted too, so the receiver gets an answer for each index processed
        // and must expect a null image.
        Q_EMIT calculatePreview(i, picture);
    }
}
