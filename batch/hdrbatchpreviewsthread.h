// HDRBatchPreviewsThread: computes the result thumbnails of the batch
// window's series on a worker thread, one series after another in index
// order, so that the window stays responsive while the previews fill in.
//
// The window makes the thread on the GUI thread and hands it everything a
// preview reads: per series index the series to compute (null: nothing to
// compute, the index only moves the progress on) and whether it is merged
// again, and a copy of the chosen post-processing preset (CPostProcessingRun).
// The merge operator and the merge settings have been copied into each series
// before the thread starts. The worker never reads a widget.
//
// For every index from 0 to count - 1, while the stop flag is not set, the
// thread merges the series (when asked), runs the preset over the merged
// image with the series widget's post-processing (HDRBatchRun::
// PostProcessSeries) at the size the preview-mode flag chose when the series
// was set (preview or full size), draws the result into a picture of its
// own size and emits calculatePreview(index, picture);
// the picture is null when nothing was computed for the index. Each series
// holds the engine run lock while it is computed. While the thread runs, the
// GUI thread must not change the series it was given: the window stops the
// thread (Stop, then wait) before any edit or scan.
#pragma once

#include <QImage>
#include <QThread>
#include <QVector>

#include <atomic>
#include <memory>

class CExposureSeries;
class CPostProcessing;
class CPostProcessingRun;

class HDRBatchPreviewsThread : public QThread
{
    Q_OBJECT

public:
    explicit HDRBatchPreviewsThread(unsigned int count);
    ~HDRBatchPreviewsThread() override;

    // Before start: the series of one index and whether it is merged again.
    void SetSeries(unsigned int index, CExposureSeries* series, bool merge);
    // Before start: the copy of the preset that every preview runs (none: the
    // previews show the merged series without post-processing).
    void SetPreset(CPostProcessing* preset);

    void Stop() { m_bStop = true; }
    unsigned int Count() const { return m_uiCount; }

    // The picture of post-processing's shared preview buffer at its own size
    // (null when there is none).
    static QImage PreviewPicture();
    // The picture of a series' merged preview buffer (null when none).
    static QImage MergedPicture(const CExposureSeries* series);

Q_SIGNALS:
    void calculatePreview(quint32 index, QImage picture);

protected:
    void run() override;

private:
    struct SJob
    {
        CExposureSeries* pSeries = nullptr;
        bool bMerge = false;
        bool bPreview = true;  // the preview-mode flag when the series was set
    };
    QImage ComputePreview(const SJob& job);

    unsigned int m_uiCount;
    QVector<SJob> m_vJobs;
    std::unique_ptr<CPostProcessingRun> m_pPreset;
    std::atomic<bool> m_bStop{false};
};
