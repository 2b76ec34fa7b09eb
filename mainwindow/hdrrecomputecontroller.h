// CRecomputeController: the main window's calculations. It owns the
// calculation runner (mainwindow/hdrcalculationrunner.h) and its scheduling:
// merges and post-processing runs go through it on a worker thread, and a
// request that arrives during a run is deferred until the run has ended (a
// preview-size run is superseded by it). It applies a preset's operator
// chain to the merged picture (the full run into the shared result buffer,
// tile renders into the shared preview buffer), switches between the
// exposure stage and the tone-mapping stage, serves the real-time and
// preview modes with the preview's refresh button, and gives every progress
// display of the window its delay.
//
// Private state: the runner, the fit request a calculation raises on its
// worker, whether the first calculation still fits the picture to the
// screen, and a forced merge still waiting for the refresh (a change the
// series' state snapshot does not cover).
//
// The window's slots of these commands stay and forward here; the window
// and its docks are reached through the window's accessors.
#pragma once

#include <QSize>
#include <QString>

#include <atomic>
#include <functional>

class CPostProcessing;
class HDRCalculationRunner;
class HDRMainWindow;
class HDRPresetGroupBox;

class CRecomputeController
{
public:
    explicit CRecomputeController(HDRMainWindow& window) : m_w(window) {}
    CRecomputeController(const CRecomputeController&) = delete;
    CRecomputeController& operator=(const CRecomputeController&) = delete;

    // Creates the runner (a Qt child of the window) and wires the docks'
    // signals and the model's callbacks; Detach() takes them away again
    // while the window is torn down.
    void Attach();
    void Detach();
    // Null until Attach().
    HDRCalculationRunner* Runner() const { return m_pRunner; }
    // True while a run is going on: the request waits (see the runner's Defer).
    bool Defer(const QString& key, std::function<void()> request);
    bool IsBusy() const;

    // 500 ms while the working picture is no larger than the engine's
    // preview size in megapixels, else 0 (also without a series).
    unsigned int ProgressDelay() const;

    // The merge on the worker thread; true when it merged. A forced merge
    // still waiting is done with it.
    bool RunMerge(bool force);
    // The merge when in real-time mode (then the exposure display follows),
    // else the preview's refresh button is enabled.
    void MergeStep(bool force, bool keep, bool refreshDockOnly);
    // A change the series' state snapshot does not cover: the next merge is forced.
    void ForceNextMerge() { m_bForcedMergePending = true; }
    bool ForcedMergePending() const { return m_bForcedMergePending; }
    void MergeDone() { m_bForcedMergePending = false; }

    // The first calculation of a new piece of work fits the picture to the
    // screen (never in batch mode). A calculation asks for it on its worker;
    // the request is served when the run's picture shows.
    void ArmFirstFit() { m_bFitOnFirstCalculation = true; }
    void FitOnFirstCalculation();
    void ApplyPendingFit();

    // The commands (the window's slots of the same names forward here).
    void UpdateCurrentPostProcessing();
    void UpdatePostProcessing(CPostProcessing* pp, HDRPresetGroupBox* tile, bool bPreview);
    void ClickPostProcessing(CPostProcessing* pp, HDRPresetGroupBox* tile);
    void RefreshClicked();
    void RealTimeModeToggled(bool bOn);
    void PreviewModeToggled(bool bOn);
    void PostProcessing();
    void EditExposureLatitude();
    void UpdateRadarLabel(float x, float y);

private:
    // Copies the source into the shared buffer and runs the preset's chain
    // on the worker thread; false when superseded or the buffer is missing.
    bool runPostProcessing(CPostProcessing* pp, const unsigned short* source, const QSize& sourceSize,
                           const QSize& target, bool bPreview, bool bSupersedable);
    void renderTile(CPostProcessing* pp, HDRPresetGroupBox* tile, const unsigned short* source,
                    const QSize& sourceSize);
    void refreshFollowers();
    void showPostProcessingResult(bool preview);

    HDRMainWindow& m_w;
    HDRCalculationRunner* m_pRunner = nullptr;
    // Raised on a worker, read when the run's picture shows.
    std::atomic<bool> m_bFitRequested{false};
    bool m_bFitOnFirstCalculation = true;
    bool m_bForcedMergePending = false;
};
