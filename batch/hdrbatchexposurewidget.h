// HDRBatchExposureWidget: one exposure series of the batch window's series
// area. It owns the CExposureSeries of the series' batch exposures, shows up
// to 33 thumbnails (15, 15 and 3 in three rows) and, beside them, the result
// thumbnail (merge and post-processing of the series at preview size), and
// takes its title from its images' names. In batch mode the title's check
// box marks the series for processing; in browser mode the thumbnails are
// checkable so that the user can pick single images.
//
// Its context menu edits the grouping: it deactivates the series itself and
// hands everything else (open as project, remove the series, move, cut,
// paste and remove an image) to the batch window as signals. A hovered
// thumbnail is shown at its own size in the batch window's preview label.
//
// The computations: the preview merge with the HDR operator dock's merge
// operator (CalculateHDR), the post-processing with the presets dock's
// chosen preset (CalculatePP), the result thumbnail (CalculatePreview), and,
// on the batch run's worker thread, the full-size 16-bit result
// (CalculateResult) and the 32-bit HDR image (Calculate32BitHDR), both
// reloaded from the file paths kept by RememberFilePaths. They are the
// batch's one implementation (batch/hdrbatchrun.h): the post-processing is
// HDRBatchRun::PostProcessSeries, the reload HDRBatchRun::LoadAndMerge and
// the 32-bit image HDRBatchRun::Merge32Bit, which the previews thread and
// the run's worker call too.
//
// HDRBatchExposureLabel: a thumbnail that draws its pixmap scaled into its frame
// keeping the aspect (fast scaling). HDRPreviewLabel: the result thumbnail,
// which also reports double clicks as SigDoubleClicked.
#pragma once

#include "model/imageloader.h"
#include "views/hdrexposurelabel.h"

#include <QGroupBox>
#include <QImage>
#include <QVarLengthArray>
#include <QVector>

#include <FreeImage.h>

class CExposureBatch;
class CExposureSeries;
class HDROperatorDockWidget;
class HDRPresetsDockWidget;
class QAction;

class HDRBatchExposureLabel : public HDRExposureLabel
{
    Q_OBJECT

public:
    explicit HDRBatchExposureLabel(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* e) override;
};

class HDRPreviewLabel : public HDRBatchExposureLabel
{
    Q_OBJECT

public:
    explicit HDRPreviewLabel(QWidget* parent = nullptr);

Q_SIGNALS:
    void SigDoubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* e) override;
};

class HDRBatchExposureWidget : public QGroupBox
{
    Q_OBJECT

public:
    static constexpr int iTHUMBNAIL_SLOTS = 33;

    // mode: the batch window's window mode (0 batch processing, 1 browser).
    // The docks give the merge operator and the post-processing preset; without
    // them the widget neither merges nor post-processes.
    explicit HDRBatchExposureWidget(int mode, HDROperatorDockWidget* operatorDock = nullptr,
                                    HDRPresetsDockWidget* presetsDock = nullptr);
    ~HDRBatchExposureWidget() override;

    // Appends the exposure (the series takes it); false when the series
    // refused it (it holds 33 already).
    bool AddExposureBatch(CExposureBatch* exposure);
    // Removes the exposure of a thumbnail; returns it unless it was deleted;
    // null for a label that is not one of the shown thumbnails.
    CExposureBatch* RemoveExposureBatch(HDRExposureLabel* label, bool bDelete);
    // Redraws the thumbnails (throttled while a series grows, unless forced),
    // merges, shows the result thumbnail and renames the series.
    void RefreshExposureSeries(bool bForce);
    void GenerateFileName();
    HDRExposureLabel* FindExposureLabel(HDRExposureLabel* label) const;
    bool ExposureLabelIsChecked(int index) const;
    float CalculateMatch(CExposureBatch* exposure);
    void RememberFilePaths();
    void DeleteExposureSeries();
    void CalculateHDR();
    void CalculatePP();
    void CalculatePreview(bool bCalcHDR);
    unsigned short* CalculateResult();
    FIBITMAP* Calculate32BitHDR();

    // The number of images of the series (0 without a series).
    int ExposureCount() const;
    CExposureSeries* ExposureSeries() const { return m_pExposureSeries; }
    HDRExposureLabel* ThumbnailLabel(int index) const { return m_vLabels.value(index); }
    HDRPreviewLabel* ResultLabel() const { return m_pResultLabel; }
    // The remembered file list of the series.
    const QVector<SExposure>& RememberedFiles() const { return m_vFiles; }
    // How often the thumbnails were drawn since construction.
    int RedrawCount() const { return m_iRedraws; }

    // Previews computed on the batch window's previews thread: before the
    // thread starts, the merge operator and the merge settings are copied
    // into the series (MergeInBackground); the finished picture comes back
    // through SetPreviewPicture. A series whose images changed has no current
    // preview until the next one is set.
    void MergeInBackground();
    void SetPreviewPicture(const QImage& picture);
    bool PreviewIsCurrent() const { return m_bPreviewCurrent; }
    // How many previews were set since construction.
    int PreviewCount() const { return m_iPreviews; }

    bool m_bReady = false;

Q_SIGNALS:
    void openSeriesAsProject();
    void removeSeries();
    void createNewSeries(HDRExposureLabel* label);
    void cutExposure(HDRExposureLabel* label);
    void pasteExposure();
    void removeExposure(HDRExposureLabel* label);

public Q_SLOTS:
    void contextMenuClicked();
    void labelEntered();
    void labelLeft();
    void OnPreviewDoubleClicked();

protected:
    void contextMenuEvent(QContextMenuEvent* e) override;

public:
    // The menu of the context-menu event, for the window and the tests: the
    // entries it holds and their enabled states are set as the event sets them.
    void FillContextMenu(class QMenu* menu);

    QVarLengthArray<HDRExposureLabel*, 256> m_vLabels;
    HDRPreviewLabel* m_pResultLabel = nullptr;
    CExposureSeries* m_pExposureSeries = nullptr;
    QVector<SExposure> m_vFiles;
    QAction* m_pOpenAction = nullptr;
    QAction* m_pDeactivateAction = nullptr;
    QAction* m_pRemoveSeriesAction = nullptr;
    QAction* m_pNewSeriesAction = nullptr;
    QAction* m_pCutAction = nullptr;
    QAction* m_pPasteAction = nullptr;
    QAction* m_pRemoveImageAction = nullptr;
    HDRExposureLabel* m_pContextLabel = nullptr;
    int m_iMode = 0;

private:
    HDROperatorDockWidget* m_pOperatorDock = nullptr;
    HDRPresetsDockWidget* m_pPresetsDock = nullptr;

    // The merge operator of the HDR operator dock into the series.
    void TakeMergeOperator();
    // Reloads the remembered files into a new full-size series; false (after
    // the warning) when nothing could be loaded. The preview flag is off
    // afterwards either way.
    bool ReloadFullSize();
    // CalculatePP; false when nothing was processed (no series, merge or preset).
    bool RunPostProcessing();

    int m_iRedraws = 0;
    int m_iPreviews = 0;
    bool m_bPreviewCurrent = false;
};
