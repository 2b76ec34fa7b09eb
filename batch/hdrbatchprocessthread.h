// HDRBatchProcessThread: the processing run of the batch window. It walks the
// run's series from the last to the first; for every active series it loads
// the files at full size, merges them with the run's merge operator and
// either post-processes the result with the run's preset and saves it under
// a fresh name (output mode 0: an existing file is never replaced) or saves
// the 32-bit HDR image (any other output mode: an existing file is written
// over). After each series it posts the completion text with the estimated
// remaining time and emits removeBatchExposure(index) for every series it
// has passed, active or not, so the window takes it out of view.
//
// The thread reads only its own record (SBatchRun, copied by the window when
// the run opened) and the window's cancel flag, an atomic read before the
// first series and after every series: a cancel finishes the series being
// computed. It never touches a widget. The engine's animation counter is the
// number of the active series being computed (from 1); every active series
// gets a new random seed and the run's luminance weights first.
#pragma once

#include "batch/hdrbatchrun.h"

#include <QThread>

#include <atomic>
#include <memory>

class HDRBatchProcessThread : public QThread
{
    Q_OBJECT

public:
    HDRBatchProcessThread(std::shared_ptr<const SBatchRun> run, const std::atomic<bool>* cancel);

    // How many active series were computed, and how many files were saved.
    int Processed() const { return m_iProcessed; }
    int Saved() const { return m_iSaved; }

Q_SIGNALS:
    void removeBatchExposure(quint32 exp);

protected:
    void run() override;

private:
    // Computes and saves one series; true when a file was written.
    bool ProcessSeries(const SBatchSeriesJob& job);

    std::shared_ptr<const SBatchRun> m_pRun;
    const std::atomic<bool>* m_pCancel;
    std::atomic<int> m_iProcessed{0};
    std::atomic<int> m_iSaved{0};
};
