// The post-processing controller of the main window: applies a preset's
// operator chain to the merged picture (the full run into the shared result
// buffer, tile renders into the shared preview buffer), owns the switch
// between the exposure stage and the tone-mapping stage, the real-time and
// preview modes with the preview's refresh button, and the delay rule of
// every progress display the window opens.
//
// Merges and chain runs execute on a worker thread through the window's
// HDRCalculationRunner; a request that arrives during a run is deferred
// until it ends (a preview-size run is superseded by it).
#include "mainwindow/hdrmainwindow.h"

#include "mainwindow/hdrcalculationrunner.h"
#include "operators/hdroperatordockwidget.h"
#include "operators/hdrpresetsdockwidget.h"
#include "views/hdrexposuredockwidget.h"
#include "painter/hdrgeometrypainter.h"
#include "model/exposureseries.h"
#include "model/mainwindowstate.h"
#include "model/postprocessing.h"
#include "model/postprocessingrun.h"
#include "services/hdrprogressthread.h"
#include "services/options.h"
#include "views/hdrimagepreview.h"
#include "widgets/hdrdialogservice.h"

#include "engine/core/RV_settings.h"
#include "mainwindow/hdrinfodock.h"
#include "operators/hdrpostprocessingdockwidget.h"
#include "views/hdrcomparedockwidget.h"
#include "views/hdrexifdockwidget.h"
#include "views/hdrhistogramdockwidget.h"
#include "views/hdrtimelinedockwidget.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <QToolBar>

namespace
{
COptions* options()
{
    return COptions::getInstance();
}

QString pointerKey(const char* name, const void* p, int flag = 0)
{
    return QStringLiteral("%1:%2:%3").arg(QLatin1String(name)).arg(quintptr(p)).arg(flag);
}

// The post-processing progress display: categories 5 (the chain), 12 and 13
// (the optimiser passes before and after it).
void openPostProcessingCategories()
{
    HDRProgressThread::OpenCategory(5, false);
    HDRProgressThread::OpenCategory(12, false);
    HDRProgressThread::OpenCategory(13, false);
    HDRProgressThread::AddMessage(5, HDRMainWindow::tr("Berechne Post Processing"), 0);
    HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Tonemapping"));
}

struct PostProcessingProgress
{
    explicit PostProcessingProgress(unsigned int delay) : display(3, delay) { openPostProcessingCategories(); }
    HDRProgressThread display;
};
}  // namespace

// ---------------------------------------------------------------------------
// Wiring: the docks' and the model's calls into this controller.

void HDRMainWindow::connectResultsAndRecompute()
{
    m_pCalcRunner = new HDRCalculationRunner(this);

    connect(m_pExposureSeriesDock, &HDRExposureDockWidget::displayExposureColour, this,
            &HDRMainWindow::displayExposureColour);
    connect(m_pExposureSeriesDock, &HDRExposureDockWidget::displayExposureWeightmap, this,
            &HDRMainWindow::displayExposureWeightmap);
    connect(m_pExposureSeriesDock, &HDRExposureDockWidget::activateExposure, this, &HDRMainWindow::activateExposure);
    connect(m_pExposureSeriesDock, &HDRExposureDockWidget::globalWeightChanged, this,
            &HDRMainWindow::globalWeightChanged);
    connect(m_pExposureSeriesDock, &HDRExposureDockWidget::synExposureValueChanged, this,
            &HDRMainWindow::synExposureValueChanged);
    connect(m_pExposureSeriesDock, &HDRExposureDockWidget::deleteExposure, this, &HDRMainWindow::deleteExposure);
    connect(m_pExposureSeriesDock, &HDRExposureDockWidget::syntheticExposure, this,
            &HDRMainWindow::syntheticExposure);
    connect(m_pHDROperatorDock, &HDROperatorDockWidget::operatorUpdated, this, &HDRMainWindow::operatorUpdated);
    connect(m_pHDROperatorDock, &HDROperatorDockWidget::operatorUpdatedForced, this,
            &HDRMainWindow::operatorUpdatedForced);
    connect(m_pPresetsDockWidget,
            qOverload<CPostProcessing*, HDRPresetGroupBox*, bool>(&HDRPresetsDockWidget::updatePostProcessing), this,
            qOverload<CPostProcessing*, HDRPresetGroupBox*, bool>(&HDRMainWindow::updatePostProcessing));
    connect(m_pPresetsDockWidget,
            qOverload<CPostProcessing*, HDRPresetGroupBox*>(&HDRPresetsDockWidget::updatePostProcessing), this,
            qOverload<CPostProcessing*, HDRPresetGroupBox*>(&HDRMainWindow::updatePostProcessing));
    connect(m_act.showHistogramAct, &QAction::triggered, this, &HDRMainWindow::showHistogramClicked,
            Qt::UniqueConnection);
    connect(m_act.showHistogramMenuAct, &QAction::triggered, this, &HDRMainWindow::showHistogramClicked,
            Qt::UniqueConnection);

    // What a calculation asks of the window. Merges and chain runs post
    // these to the GUI thread (SMainWindowState::Post); the fit request only
    // raises an atomic flag on the worker, read when the run's picture shows.
    SMainWindowState& state = g_sMainWindowState;
    state.m_fnFitToScreenOnFirstCalculation = [this] { m_bFitRequested = true; };
    state.m_fnUpdateCompareWindow = [this] { UpdateCompareWindow(); };
    state.m_fnTimelineSetAllUnselected = [this] { ClearTimelineSelection(); };
    state.m_fnShowCriticalMessage = [this](const QString& title, const QString& text) {
        auto show = [title, text] {
            HDRDialogService::SMessageRequest request;
            request.icon = QMessageBox::Critical;
            request.title = title;
            request.text = text;
            HDRDialogService::ShowMessage(request);
        };
        if (QThread::currentThread() == thread())
            show();
        else
            QMetaObject::invokeMethod(this, show, Qt::BlockingQueuedConnection);
    };
}

void HDRMainWindow::disconnectResultsAndRecompute()
{
    // Docks hidden while the window is torn down must not call into it.
    for (QObject* dock : std::initializer_list<QObject*>{m_pExposureSeriesDock, m_pHDROperatorDock, m_pExifDock,
                                                         m_pHistogramDock, m_pPostProcessingDockWidget,
                                                         m_pPresetsDockWidget, m_pCompareDock, m_pTimelineWindow,
                                                         m_pInfoDockWidget, m_pImagePreview})
        if (dock)
            disconnect(dock, nullptr, this, nullptr);
    SMainWindowState& state = g_sMainWindowState;
    state.m_fnFitToScreenOnFirstCalculation = nullptr;
    state.m_fnUpdateCompareWindow = nullptr;
    state.m_fnTimelineSetAllUnselected = nullptr;
    state.m_fnShowCriticalMessage = nullptr;
}

// ---------------------------------------------------------------------------
// Delay rule

unsigned int HDRMainWindow::getProgressThreadDelay() const
{
    if (!m_pExposureSeries)
        return 0;
    const bool preview = options()->m_bPreviewMode;
    const unsigned int w = preview ? m_pExposureSeries->m_uiWidthPrev : m_pExposureSeries->m_uiWidth;
    const unsigned int h = preview ? m_pExposureSeries->m_uiHeightPrev : m_pExposureSeries->m_uiHeight;
    const float megapixels = (float)w * (float)h / 1000000.0f;
    return megapixels > RV_UI_GetPreviewSize() ? 0u : 500u;
}

// ---------------------------------------------------------------------------
// Runs

bool HDRMainWindow::runMerge(bool bForce)
{
    if (!m_pExposureSeries)
        return false;
    g_sMainWindowState.m_bPostProcessingDockVisible = m_pPostProcessingDockWidget->isVisibleTo(this);
    CExposureSeries* series = m_pExposureSeries;
    series->TakeMergeSettings();  // the docks may change while the merge runs
    bool merged = false;
    m_pCalcRunner->Run([&] { merged = series->HDR(bForce || m_bForcedMergePending, true); }, false);
    if (merged)
        m_bForcedMergePending = false;
    return merged;
}

bool HDRMainWindow::runPostProcessing(CPostProcessing* pp, const unsigned short* source, const QSize& sourceSize,
                                      const QSize& target, bool bPreview, bool bSupersedable)
{
    if (!pp || !m_pExposureSeries || !source)
        return false;
    pp->SetAccordingExposureSeries(m_pExposureSeries);
    const unsigned int fullWidth = m_pExposureSeries->m_uiWidth, fullHeight = m_pExposureSeries->m_uiHeight;
    // The worker runs its own copy of the preset: the docks may change the
    // preset's values while it runs.
    CPostProcessingRun run(*pp);
    CPostProcessing* copy = &run.Preset();
    bool buffered = false;
    const bool completed = m_pCalcRunner->Run(
        [&] {
            // A missing buffer has been reported by InitBuffer; this run ends here.
            buffered = copy->InitBuffer(source, sourceSize, target, bPreview);
            if (buffered)
                copy->Process(fullWidth, fullHeight, bPreview);
        },
        bSupersedable);
    // The optimiser's findings go to the dock on the GUI thread.
    if (m_pPostProcessingDockWidget)
        m_pPostProcessingDockWidget->ShowOptimizerOptima(copy->m_optimizerOptima);
    run.Finish(*pp);
    if (!completed && !bPreview)
        pp->m_bChanged = true;  // stopped half-way: the result buffer is stale
    return completed && buffered;
}

void HDRMainWindow::renderTile(CPostProcessing* pp, HDRPresetGroupBox* tile, const unsigned short* source,
                               const QSize& sourceSize)
{
    if (!tile)
        return;
    if (runPostProcessing(pp, source, sourceSize, tile->PictureLabel()->size(), true, true))
        tile->UpdateLabelPixmap();
}

void HDRMainWindow::refreshFollowers()
{
    UpdateCompareWindow();
    m_pPostProcessingDockWidget->UpdateRadarLabel(-1.0f, -1.0f);
}

void HDRMainWindow::UpdateRadarLabel(float x, float y)
{
    m_pPostProcessingDockWidget->UpdateRadarLabel(x, y);
}

namespace
{
void showPostProcessingResult(HDRMainWindow* w, bool preview)
{
    w->ImagePreview()->SetPixmap(CPostProcessing::CreatePixmap(true, preview));
    const QSize label = w->HistogramDock()->PictureLabel()->size();
    w->updateHistogramDisplay(nullptr, true, label.width(), label.height(), true);
}
}  // namespace

// ---------------------------------------------------------------------------
// Handlers

void HDRMainWindow::updateCurrentPostProcessing()
{
    if (m_pCalcRunner->Defer(QStringLiteral("updateCurrentPostProcessing"), [this] { updateCurrentPostProcessing(); }))
        return;
    HDRPresetTimerStopHelper pause(m_pPresetsDockWidget);
    updateDockWidgets(4);
    HDRPresetGroupBox* tile = m_pPresetsDockWidget->GetSelectedPresetGroupBox();
    CPostProcessing* pp = m_pCurrentPostProcessing;
    auto enableTileButtons = [tile] {
        tile->ResetButton()->setEnabled(true);
        tile->SaveButton()->setEnabled(true);
    };
    if (!options()->m_bRealTimeMode)
    {
        m_pImagePreview->SetRefreshButtonEnabled(true);
        if (tile && pp && !pp->m_bSharedSettingsChanged)
            enableTileButtons();
        return;
    }
    if (!pp || !m_pExposureSeries)
        return;
    int w = 0, h = 0;
    const unsigned short* source = GetActualHDRBuffer(&w, &h);
    if (RV_UI_GetAnimMode() == 0)
    {
        if (tile && (pp->m_bChanged || pp->m_bForceRecalc))
            renderTile(pp, tile, source, QSize(w, h));
        if (pp->m_bChanged && !pp->m_bSharedSettingsChanged && tile)
            enableTileButtons();
    }
    if (pp->m_bChanged || pp->m_bForceRecalc)
    {
        PostProcessingProgress progress(getProgressThreadDelay());
        if (runPostProcessing(pp, source, QSize(w, h), QSize(w, h), false, options()->m_bPreviewMode))
        {
            showPostProcessingResult(this, false);
            applyPendingFit();
        }
    }
    refreshFollowers();
    m_pGeometryPainter->Refresh();
    pp->m_bSharedSettingsChanged = false;
}

void HDRMainWindow::updatePostProcessing(CPostProcessing* pp, HDRPresetGroupBox* tile, bool bPreview)
{
    if (m_pCalcRunner->Defer(pointerKey("updatePostProcessing", tile, bPreview ? 1 : 0),
                             [=] { updatePostProcessing(pp, tile, bPreview); }))
        return;
    if (!m_pExposureSeries)
        return;
    HDRPresetTimerStopHelper pause(m_pPresetsDockWidget);
    if (!pp)
    {
        m_pExposureSeriesDock->resetLabelHighlights();
        return;
    }
    int w = 0, h = 0;
    const unsigned short* source = nullptr;
    if (bPreview)
    {
        source = m_pExposureSeries->m_pusBufferPrev;
        w = (int)m_pExposureSeries->m_uiWidthPrev;
        h = (int)m_pExposureSeries->m_uiHeightPrev;
    }
    else
        source = GetActualHDRBuffer(&w, &h);
    const QSize size(w, h);
    if (bPreview || pp->m_bForceRecalc)
        renderTile(pp, tile, source, size);
    if (!bPreview || pp->m_bForceRecalc)
    {
        m_pPostProcessingDockWidget->SetCurrentPostProcessing(pp);
        if (pp != m_pCurrentPostProcessing || pp->m_bForceRecalc)
        {
            if (runPostProcessing(pp, source, size, size, bPreview, bPreview || options()->m_bPreviewMode))
            {
                showPostProcessingResult(this, bPreview);
                applyPendingFit();
            }
        }
        m_pPresetsDockWidget->resetCalculatedStates();
        if (tile)
            tile->SetCalculated(true);
        m_pCurrentPostProcessing = pp;
    }
    refreshFollowers();
    if (!bPreview && m_pImagePreview->IsHistogram())
        m_pImagePreview->SetPixmap(CPostProcessing::CreatePixmap(true, false));
    pp->m_bForceRecalc = false;
    m_pExposureSeriesDock->resetLabelHighlights();
}

void HDRMainWindow::updatePostProcessing(CPostProcessing* pp, HDRPresetGroupBox* tile)
{
    if (m_pCalcRunner->Defer(pointerKey("clickPostProcessing", tile), [=] { updatePostProcessing(pp, tile); }))
        return;
    HDRPresetTimerStopHelper pause(m_pPresetsDockWidget);
    updateDockWidgets(3);
    m_pImagePreview->SetRefreshButtonEnabled(false);
    if (!pp)
        return;
    PostProcessingProgress progress(getProgressThreadDelay());
    if (!options()->m_bRealTimeMode)
        pp->m_bForceRecalc = true;
    updatePostProcessing(pp, tile, false);
}

void HDRMainWindow::refreshClicked()
{
    if (m_pCalcRunner->Defer(QStringLiteral("refreshClicked"), [this] { refreshClicked(); }))
        return;
    if (IsExposureStage())
    {
        if (m_pExposureSeries && !m_pExposureSeries->m_vExposures.isEmpty() &&
            m_pImagePreview->GetRefreshButtonEnabled())
        {
            {
                HDRProgressThread progress(1, getProgressThreadDelay());
                runMerge(false);
            }
            updateExposureDisplay(true, true, true);
        }
    }
    else
    {
        COptions* o = options();
        const bool realTime = o->m_bRealTimeMode;
        o->m_bRealTimeMode = true;
        if (m_pCurrentPostProcessing)
            m_pCurrentPostProcessing->m_bForceRecalc = true;
        updateCurrentPostProcessing();
        o->m_bRealTimeMode = realTime;
        if (m_pCurrentPostProcessing)
            m_pCurrentPostProcessing->m_bForceRecalc = false;
    }
    m_pImagePreview->SetNextRefreshButtonEnabledIgnore(false);
    m_pImagePreview->SetRefreshButtonEnabled(false);
}

void HDRMainWindow::realTimeModeToggled(bool bOn)
{
    if (m_pCalcRunner->Defer(QStringLiteral("realTimeModeToggled"), [this, bOn] { realTimeModeToggled(bOn); }))
        return;
    options()->m_bRealTimeMode = bOn;
    if (bOn)
        refreshClicked();
    else
        m_pImagePreview->SetRefreshButtonEnabled(false);
}

void HDRMainWindow::previewModeToggled(bool bOn)
{
    if (m_pCalcRunner->Defer(QStringLiteral("previewModeToggled"), [this, bOn] { previewModeToggled(bOn); }))
        return;
    HDRPresetTimerStopHelper pause(m_pPresetsDockWidget);
    options()->m_bPreviewMode = bOn;
    if (!m_pExposureSeries || m_pExposureSeries->m_vExposures.isEmpty())
        return;
    CPostProcessing* pp = m_pCurrentPostProcessing;
    const bool toneMapped = pp && !IsExposureStage();
    {
        HDRProgressThread progress(toneMapped ? 4 : 1, getProgressThreadDelay());
        m_pExposureSeries->HasStateChanged(true);
        runMerge(false);
        if (toneMapped)
        {
            openPostProcessingCategories();
            int w = 0, h = 0;
            const unsigned short* source = GetActualHDRBuffer(&w, &h);
            runPostProcessing(pp, source, QSize(w, h), QSize(w, h), false, false);
            refreshFollowers();
        }
    }
    if (toneMapped)
        showPostProcessingResult(this, false);
    else
        updateExposureDisplay(true, true, true);
    applyPendingFit();
    m_pImagePreview->SetRefreshButtonEnabled(false);
    m_pImagePreview->actualSizeClicked();
    m_pHDROperatorDock->UpdateHDRContrastLabel();
}

void HDRMainWindow::postProcessing()
{
    if (sender() == m_act.postProcessingAct && !m_act.postProcessingAct->isChecked())
    {
        updateDockWidgets(3);
        m_act.postProcessingAct->setChecked(true);
        return;
    }
    if (m_pCalcRunner->Defer(QStringLiteral("postProcessing"), [this] { postProcessing(); }))
        return;
    // Weight-map painting ends with the exposure stage.
    endPaintMode();
    RV_UI_SetDisplayGammaHDRMode(0);
    m_pImagePreview->EnableShowLimits();
    if (!options()->m_bRealTimeMode && IsExposureStage())
        refreshClicked();
    {
        PostProcessingProgress progress(getProgressThreadDelay());
        m_pPresetsDockWidget->CreateAllPreviews(true);
        m_pImagePreview->SetRefreshButtonEnabled(false);
        m_pExifDock->UpdateExif(m_pExposureSeries ? m_pExposureSeries->m_pMaster : nullptr);
        updateDockWidgets(3);
        refreshFollowers();
    }
}

void HDRMainWindow::editExposureLatitude()
{
    if (m_pCalcRunner->Defer(QStringLiteral("editExposureLatitude"), [this] { editExposureLatitude(); }))
        return;
    RV_UI_SetDisplayGammaHDRMode(1);
    m_pImagePreview->DisableShowLimits();
    updateExposureDisplay(false, true, false);
    if (!IsExposureStage())
        showResultImage();
    m_pCurrentPostProcessing = nullptr;
    updateDockWidgets(1);
    UpdateCompareWindow();
}
