// The main window's calculations (hdrrecomputecontroller.h): the runner and
// its scheduling, the post-processing runs, the stage switches, the
// real-time and preview modes and the delay rule of every progress display
// the window opens.
//
// Merges and chain runs execute on a worker thread through the runner; a
// request that arrives during a run is deferred until it ends (a
// preview-size run is superseded by it).
#include "mainwindow/hdrrecomputecontroller.h"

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

namespace
{
COptions* options()
{
    return COptions::getInstance();
}

// Builds the key a deferred request is filed under. The address keeps requests for different tiles
// apart and the flag separates variants of one command: a preview update of a tile gives
// "updatePostProcessing:<address>:1", the full one ends in ":0". A null tile gives address 0. The
// preset is not part of the key.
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
    // The member is constructed before the body runs, so the display exists when its three
    // categories are opened. It lives as long as the enclosing scope, which is why callers declare
    // it just ahead of the work it covers.
    explicit PostProcessingProgress(unsigned int delay) : display(3, delay) { openPostProcessingCategories(); }
    HDRProgressThread display;
};
}  // namespace

// ---------------------------------------------------------------------------
// Wiring: the docks' and the model's calls into the window's commands.

void CRecomputeController::Attach()
{
    HDRMainWindow* w = &m_w;
    m_pRunner = new HDRCalculationRunner(w);

    HDRExposureDockWidget* exposures = w->ExposureSeriesDock();
    QObject::connect(exposures, &HDRExposureDockWidget::displayExposureColour, w,
                     &HDRMainWindow::displayExposureColour);
    QObject::connect(exposures, &HDRExposureDockWidget::displayExposureWeightmap, w,
                     &HDRMainWindow::displayExposureWeightmap);
    QObject::connect(exposures, &HDRExposureDockWidget::activateExposure, w, &HDRMainWindow::activateExposure);
    QObject::connect(exposures, &HDRExposureDockWidget::globalWeightChanged, w, &HDRMainWindow::globalWeightChanged);
    QObject::connect(exposures, &HDRExposureDockWidget::synExposureValueChanged, w,
                     &HDRMainWindow::synExposureValueChanged);
    QObject::connect(exposures, &HDRExposureDockWidget::deleteExposure, w, &HDRMainWindow::deleteExposure);
    QObject::connect(exposures, &HDRExposureDockWidget::syntheticExposure, w, &HDRMainWindow::syntheticExposure);
    QObject::connect(w->HDROperatorDock(), &HDROperatorDockWidget::operatorUpdated, w,
                     &HDRMainWindow::operatorUpdated);
    QObject::connect(w->HDROperatorDock(), &HDROperatorDockWidget::operatorUpdatedForced, w,
                     &HDRMainWindow::operatorUpdatedForced);
    // Signal and slot both exist in two overloads, with and without the preview flag, so each pair
    // has to be picked by its full signature.
    QObject::connect(
        w->PresetsDock(),
        qOverload<CPostProcessing*, HDRPresetGroupBox*, bool>(&HDRPresetsDockWidget::updatePostProcessing), w,
        qOverload<CPostProcessing*, HDRPresetGroupBox*, bool>(&HDRMainWindow::updatePostProcessing));
    QObject::connect(w->PresetsDock(),
                     qOverload<CPostProcessing*, HDRPresetGroupBox*>(&HDRPresetsDockWidget::updatePostProcessing), w,
                     qOverload<CPostProcessing*, HDRPresetGroupBox*>(&HDRMainWindow::updatePostProcessing));
    QObject::connect(w->Actions().showHistogramAct, &QAction::triggered, w, &HDRMainWindow::showHistogramClicked,
                     Qt::UniqueConnection);
    QObject::connect(w->Actions().showHistogramMenuAct, &QAction::triggered, w,
                     &HDRMainWindow::showHistogramClicked, Qt::UniqueConnection);

    // What a calculation asks of the window. Merges and chain runs post
    // these to the GUI thread (SMainWindowState::Post); the fit request only
    // raises an atomic flag on the worker, read when the run's picture shows.
    SMainWindowState& state = m_w.WindowState();
    // Captures this, so the controller must stay alive until Detach() clears the callback. The
    // worker writes only the atomic; ApplyPendingFit() later does the widget work on the GUI
    // thread.
    state.m_fnFitToScreenOnFirstCalculation = [this] { m_bFitRequested = true; };
    state.m_fnUpdateCompareWindow = [w] { w->UpdateCompareWindow(); };
    state.m_fnTimelineSetAllUnselected = [w] { w->ClearTimelineSelection(); };
    state.m_fnShowCriticalMessage = [w](const QString& title, const QString& text) {
        auto show = [title, text] {
            HDRDialogService::SMessageRequest request;
            request.icon = QMessageBox::Critical;
            request.title = title;
            request.text = text;
            HDRDialogService::ShowMessage(request);
        };
        // A blocking queued call to the thread one is already on would deadlock, hence the direct
        // call there. From a worker the call returns only after the message has been shown, so the
        // GUI thread has to keep processing events during a run.
        if (QThread::currentThread() == w->thread())
            show();
        else
            QMetaObject::invokeMethod(w, show, Qt::BlockingQueuedConnection);
    };
}

void CRecomputeController::Detach()
{
    HDRMainWindow* w = &m_w;
    // Docks hidden while the window is torn down must not call into it.
    for (QObject* dock : std::initializer_list<QObject*>{
             w->ExposureSeriesDock(), w->HDROperatorDock(), w->ExifDock(), w->HistogramDock(),
             w->PostProcessingDock(), w->PresetsDock(), w->CompareDock(), w->TimelineWindow(), w->InfoDock(),
             w->ImagePreview()})
        if (dock)
            QObject::disconnect(dock, nullptr, w, nullptr);
    // These callbacks hold the window or this controller by plain pointer. Emptying them keeps the
    // model from calling into objects that are about to go.
    SMainWindowState& state = m_w.WindowState();
    state.m_fnFitToScreenOnFirstCalculation = nullptr;
    state.m_fnUpdateCompareWindow = nullptr;
    state.m_fnTimelineSetAllUnselected = nullptr;
    state.m_fnShowCriticalMessage = nullptr;
}

// Returns true when the runner has taken the request, and the calling command must then return at
// once. Before Attach() it returns false and the caller simply goes on. Commands pass a closure
// that calls themselves again with the same arguments, so they read the window's state afresh when
// they finally run.
bool CRecomputeController::Defer(const QString& key, std::function<void()> request)
{
    return m_pRunner && m_pRunner->Defer(key, std::move(request));
}

bool CRecomputeController::IsBusy() const
{
    return m_pRunner && m_pRunner->IsBusy();
}

// ---------------------------------------------------------------------------
// Delay rule

unsigned int CRecomputeController::ProgressDelay() const
{
    // Picks the size that will really be computed: the preview dimensions in preview mode, the
    // full ones otherwise. With a preview size of 2, a 6000 x 4000 series is 24 megapixels and
    // gets 0 ms, while a 1200 x 800 one is 0.96 and gets 500 ms. Equality also gives 500.
    const CExposureSeries* series = m_w.ExposureSeries();
    if (!series)
        return 0;
    const bool preview = options()->m_bPreviewMode;
    const unsigned int w = preview ? series->m_uiWidthPrev : series->m_uiWidth;
    const unsigned int h = preview ? series->m_uiHeightPrev : series->m_uiHeight;
    const float megapixels = (float)w * (float)h / 1000000.0f;
    return megapixels > RV_UI_GetPreviewSize() ? 0u : 500u;
}

// ---------------------------------------------------------------------------
// First fit

void CRecomputeController::FitOnFirstCalculation()
{
    // A call that returns here leaves the first fit armed, so it is still available to a later
    // calculation. Once the fit is done, only ArmFirstFit() enables another.
    if (RV_UI_GetIsBatchMode() != 0 || !m_bFitOnFirstCalculation || !m_w.ImagePreview())
        return;
    m_w.ImagePreview()->FitToScreen();
    m_bFitOnFirstCalculation = false;
}

void CRecomputeController::ApplyPendingFit()
{
    // Reading and clearing happen in one atomic step, so a request raised by a worker in between
    // cannot be lost, and one request is served once.
    if (m_bFitRequested.exchange(false))
        FitOnFirstCalculation();
}

// ---------------------------------------------------------------------------
// Runs

bool CRecomputeController::RunMerge(bool force)
{
    CExposureSeries* series = m_w.ExposureSeries();
    if (!series)
        return false;
    // Visibility is a widget query, so it is taken on the GUI thread and left in the window state
    // before the worker starts.
    m_w.WindowState().m_bPostProcessingDockVisible = m_w.PostProcessingDock()->isVisibleTo(&m_w);
    series->TakeMergeSettings();  // the docks may change while the merge runs
    bool merged = false;
    // The closure writes to a local by reference, which relies on Run() not returning while the
    // closure can still execute. The merge is not supersedable (the last argument).
    m_pRunner->Run([&] { merged = series->HDR(force || m_bForcedMergePending, true); }, false);
    // Cleared only after a merge that took place, so a failed or skipped one leaves the next
    // attempt forced.
    if (merged)
        m_bForcedMergePending = false;
    return merged;
}

void CRecomputeController::MergeStep(bool force, bool keep, bool refreshDockOnly)
{
    // Outside real-time mode nothing is computed and the force argument is not stored. A change
    // that must force the later refresh has to go through ForceNextMerge(), because
    // RefreshClicked() calls RunMerge(false).
    if (!options()->m_bRealTimeMode)
    {
        m_w.ImagePreview()->SetRefreshButtonEnabled(true);
        return;
    }
    bool merged = false;
    {
        // The inner block ends the progress display before the exposure display is rebuilt.
        HDRProgressThread progress(1, ProgressDelay());
        merged = RunMerge(force);
    }
    if (merged)
        m_w.updateExposureDisplay(keep, true, refreshDockOnly);
}

// Common path of tile renders and full runs. The GUI thread gathers the inputs, the worker fills
// the buffer and runs the chain on a copy of the preset, then the GUI thread takes the findings
// back into the dock and the preset. Callers may show the picture only on true.
bool CRecomputeController::runPostProcessing(CPostProcessing* pp, const unsigned short* source,
                                             const QSize& sourceSize, const QSize& target, bool bPreview,
                                             bool bSupersedable)
{
    CExposureSeries* series = m_w.ExposureSeries();
    if (!pp || !series || !source)
        return false;
    pp->SetAccordingExposureSeries(series);
    // Read before the worker starts. The chain receives the full dimensions even when the target
    // is only a tile.
    const unsigned int fullWidth = series->m_uiWidth, fullHeight = series->m_uiHeight;
    // The worker runs its own copy of the preset: the docks may change the
    // preset's values while it runs.
    CPostProcessingRun run(*pp);
    CPostProcessing* copy = &run.Preset();
    // Stays false if the closure never gets to run, so the return value below holds in that case
    // too.
    bool buffered = false;
    const bool completed = m_pRunner->Run(
        [&] {
            // A missing buffer has been reported by InitBuffer; this run ends here.
            buffered = copy->InitBuffer(source, sourceSize, target, bPreview);
            if (buffered)
                copy->Process(fullWidth, fullHeight, bPreview);
        },
        bSupersedable);
    // The optimiser's findings go to the dock on the GUI thread.
    if (m_w.PostProcessingDock())
        m_w.PostProcessingDock()->ShowOptimizerOptima(copy->m_optimizerOptima);
    run.Finish(*pp);
    // Set after Finish(), so the mark stands whatever Finish() writes to the preset. It makes the
    // next UpdateCurrentPostProcessing() in real-time mode calculate again. Preview runs are
    // exempt because an interrupted tile says nothing about the full result.
    if (!completed && !bPreview)
        pp->m_bChanged = true;  // stopped half-way: the result buffer is stale
    // Completion and buffer are separate outcomes: a run whose buffer was missing ends normally
    // but has no picture to show.
    return completed && buffered;
}

void CRecomputeController::renderTile(CPostProcessing* pp, HDRPresetGroupBox* tile, const unsigned short* source,
                                      const QSize& sourceSize)
{
    if (!tile)
        return;
    // The target is the label's own size, so the tile's picture is computed at the size it is
    // displayed. A superseded render leaves the old pixmap in place.
    if (runPostProcessing(pp, source, sourceSize, tile->PictureLabel()->size(), true, true))
        tile->UpdateLabelPixmap();
}

void CRecomputeController::refreshFollowers()
{
    m_w.UpdateCompareWindow();
    m_w.PostProcessingDock()->UpdateRadarLabel(-1.0f, -1.0f);
}

void CRecomputeController::UpdateRadarLabel(float x, float y)
{
    m_w.PostProcessingDock()->UpdateRadarLabel(x, y);
}

void CRecomputeController::showPostProcessingResult(bool preview)
{
    m_w.ImagePreview()->SetPixmap(CPostProcessing::CreatePixmap(true, preview));
    const QSize label = m_w.HistogramDock()->PictureLabel()->size();
    m_w.updateHistogramDisplay(nullptr, true, label.width(), label.height(), true);
}

// ---------------------------------------------------------------------------
// Commands

void CRecomputeController::UpdateCurrentPostProcessing()
{
    // Every command opens this way. The check comes before any state is touched, so a deferred
    // command has no effect until it is called again.
    if (Defer(QStringLiteral("updateCurrentPostProcessing"), [this] { UpdateCurrentPostProcessing(); }))
        return;
    HDRPresetsDockWidget* presets = m_w.PresetsDock();
    HDRImagePreview* preview = m_w.ImagePreview();
    // Holds the presets' timer for the whole scope, including the early returns below, so tile
    // work it triggers does not mix with this update.
    HDRPresetTimerStopHelper pause(presets);
    m_w.updateDockWidgets(4);
    HDRPresetGroupBox* tile = presets->GetSelectedPresetGroupBox();
    CPostProcessing* pp = m_w.CurrentPostProcessing();
    auto enableTileButtons = [tile] {
        tile->ResetButton()->setEnabled(true);
        tile->SaveButton()->setEnabled(true);
    };
    // Without real-time mode the edit is only flagged through the refresh button. RefreshClicked()
    // later comes back here with the mode switched on for the duration of the call.
    if (!options()->m_bRealTimeMode)
    {
        preview->SetRefreshButtonEnabled(true);
        if (tile && pp && !pp->m_bSharedSettingsChanged)
            enableTileButtons();
        return;
    }
    if (!pp || !m_w.ExposureSeries())
        return;
    int w = 0, h = 0;
    const unsigned short* source = m_w.GetActualHDRBuffer(&w, &h);
    if (RV_UI_GetAnimMode() == 0)
    {
        // The small tile is rendered ahead of the full picture, and always as a supersedable run.
        if (tile && (pp->m_bChanged || pp->m_bForceRecalc))
            renderTile(pp, tile, source, QSize(w, h));
        if (pp->m_bChanged && !pp->m_bSharedSettingsChanged && tile)
            enableTileButtons();
    }
    if (pp->m_bChanged || pp->m_bForceRecalc)
    {
        PostProcessingProgress progress(ProgressDelay());
        // Source and target have the same size here, so the chain runs at the working resolution.
        // In preview mode that run is short-lived by design and a newer request may replace it.
        if (runPostProcessing(pp, source, QSize(w, h), QSize(w, h), false, options()->m_bPreviewMode))
        {
            showPostProcessingResult(false);
            // The fit comes after the new pixmap is set, so it works on the picture of this run.
            ApplyPendingFit();
        }
    }
    refreshFollowers();
    m_w.GeometryPainter()->Refresh();
    // Cleared last because the button logic above still reads it. The early returns leave it set.
    pp->m_bSharedSettingsChanged = false;
}

// The flags choose the work. Preview without force renders just the tile. A plain selection skips
// the tile and computes the picture only if the preset is not already current. Force does both,
// and with preview it takes the main picture from the preview buffer too.
void CRecomputeController::UpdatePostProcessing(CPostProcessing* pp, HDRPresetGroupBox* tile, bool bPreview)
{
    if (Defer(pointerKey("updatePostProcessing", tile, bPreview ? 1 : 0),
              [=] { UpdatePostProcessing(pp, tile, bPreview); }))
        return;
    CExposureSeries* series = m_w.ExposureSeries();
    if (!series)
        return;
    HDRPresetsDockWidget* presets = m_w.PresetsDock();
    HDRPresetTimerStopHelper pause(presets);
    if (!pp)
    {
        m_w.ExposureSeriesDock()->resetLabelHighlights();
        return;
    }
    int w = 0, h = 0;
    const unsigned short* source = nullptr;
    // Tiles are fed from the series' reduced buffer, the main picture from whichever buffer the
    // window currently works on. The size must come from the same choice as the pointer.
    if (bPreview)
    {
        source = series->m_pusBufferPrev;
        w = (int)series->m_uiWidthPrev;
        h = (int)series->m_uiHeightPrev;
    }
    else
        source = m_w.GetActualHDRBuffer(&w, &h);
    const QSize size(w, h);
    if (bPreview || pp->m_bForceRecalc)
        renderTile(pp, tile, source, size);
    if (!bPreview || pp->m_bForceRecalc)
    {
        m_w.PostProcessingDock()->SetCurrentPostProcessing(pp);
        // Selecting the current preset again costs no run unless it is forced. The comparison
        // needs the previous selection, so SetCurrentPostProcessing() has to stay below it.
        if (pp != m_w.CurrentPostProcessing() || pp->m_bForceRecalc)
        {
            if (runPostProcessing(pp, source, size, size, bPreview, bPreview || options()->m_bPreviewMode))
            {
                showPostProcessingResult(bPreview);
                ApplyPendingFit();
            }
        }
        // All tiles are reset first, then this one is marked, which leaves a single tile shown as
        // calculated.
        presets->resetCalculatedStates();
        if (tile)
            tile->SetCalculated(true);
        m_w.SetCurrentPostProcessing(pp);
    }
    refreshFollowers();
    // When the current preset was selected again no run has set a pixmap, so the existing result
    // is put back in place of the histogram here.
    if (!bPreview && m_w.ImagePreview()->IsHistogram())
        m_w.ImagePreview()->SetPixmap(CPostProcessing::CreatePixmap(true, false));
    // Read by each of the decisions above, so it may be cleared only once they are all made.
    pp->m_bForceRecalc = false;
    m_w.ExposureSeriesDock()->resetLabelHighlights();
}

void CRecomputeController::ClickPostProcessing(CPostProcessing* pp, HDRPresetGroupBox* tile)
{
    if (Defer(pointerKey("clickPostProcessing", tile), [=] { ClickPostProcessing(pp, tile); }))
        return;
    HDRPresetTimerStopHelper pause(m_w.PresetsDock());
    m_w.updateDockWidgets(3);
    m_w.ImagePreview()->SetRefreshButtonEnabled(false);
    if (!pp)
        return;
    // Opened here so that it spans the nested UpdatePostProcessing(), which opens no display
    // itself.
    PostProcessingProgress progress(ProgressDelay());
    // Edits made outside real-time mode have not been calculated. Without the force, clicking the
    // preset that is already current would skip the run and keep the old picture.
    if (!options()->m_bRealTimeMode)
        pp->m_bForceRecalc = true;
    UpdatePostProcessing(pp, tile, false);
}

void CRecomputeController::RefreshClicked()
{
    if (Defer(QStringLiteral("refreshClicked"), [this] { RefreshClicked(); }))
        return;
    HDRImagePreview* preview = m_w.ImagePreview();
    if (m_w.IsExposureStage())
    {
        const CExposureSeries* series = m_w.ExposureSeries();
        // The enabled button doubles as the sign that something is waiting, so with it disabled no
        // merge is started.
        if (series && !series->m_vExposures.isEmpty() && preview->GetRefreshButtonEnabled())
        {
            {
                HDRProgressThread progress(1, ProgressDelay());
                RunMerge(false);
            }
            m_w.updateExposureDisplay(true, true, true);
        }
    }
    else
    {
        // UpdateCurrentPostProcessing() stops early when real-time mode is off, so the mode is
        // switched on around the call and the user's setting restored afterwards. The force makes
        // it calculate even if the preset does not count as changed.
        COptions* o = options();
        const bool realTime = o->m_bRealTimeMode;
        o->m_bRealTimeMode = true;
        if (m_w.CurrentPostProcessing())
            m_w.CurrentPostProcessing()->m_bForceRecalc = true;
        UpdateCurrentPostProcessing();
        o->m_bRealTimeMode = realTime;
        if (m_w.CurrentPostProcessing())
            m_w.CurrentPostProcessing()->m_bForceRecalc = false;
    }
    preview->SetNextRefreshButtonEnabledIgnore(false);
    preview->SetRefreshButtonEnabled(false);
}

void CRecomputeController::RealTimeModeToggled(bool bOn)
{
    if (Defer(QStringLiteral("realTimeModeToggled"), [this, bOn] { RealTimeModeToggled(bOn); }))
        return;
    // Stored first, so the refresh that follows already sees the new mode. In the exposure stage,
    // switching on merges only when the refresh button was enabled.
    options()->m_bRealTimeMode = bOn;
    if (bOn)
        RefreshClicked();
    else
        m_w.ImagePreview()->SetRefreshButtonEnabled(false);
}

void CRecomputeController::PreviewModeToggled(bool bOn)
{
    if (Defer(QStringLiteral("previewModeToggled"), [this, bOn] { PreviewModeToggled(bOn); }))
        return;
    HDRPresetTimerStopHelper pause(m_w.PresetsDock());
    // Must precede the progress display and the merge: ProgressDelay() chooses its dimensions by
    // this option.
    options()->m_bPreviewMode = bOn;
    CExposureSeries* series = m_w.ExposureSeries();
    if (!series || series->m_vExposures.isEmpty())
        return;
    CPostProcessing* pp = m_w.CurrentPostProcessing();
    const bool toneMapped = pp && !m_w.IsExposureStage();
    {
        // One category for the merge as in MergeStep(), plus the three opened below when the chain
        // follows, hence 4.
        HDRProgressThread progress(toneMapped ? 4 : 1, ProgressDelay());
        series->HasStateChanged(true);
        RunMerge(false);
        if (toneMapped)
        {
            openPostProcessingCategories();
            int w = 0, h = 0;
            // Fetched only after the merge, so pointer and size belong to the newly merged buffer
            // and not to the one used before the switch.
            const unsigned short* source = m_w.GetActualHDRBuffer(&w, &h);
            // Not supersedable, unlike the ordinary full run in preview mode: the mode switch is
            // carried through before newer requests get their turn.
            runPostProcessing(pp, source, QSize(w, h), QSize(w, h), false, false);
            refreshFollowers();
        }
    }
    if (toneMapped)
        showPostProcessingResult(false);
    else
        m_w.updateExposureDisplay(true, true, true);
    ApplyPendingFit();
    m_w.ImagePreview()->SetRefreshButtonEnabled(false);
    m_w.ImagePreview()->actualSizeClicked();
    m_w.HDROperatorDock()->UpdateHDRContrastLabel();
}

void CRecomputeController::PostProcessing()
{
    if (Defer(QStringLiteral("postProcessing"), [this] { PostProcessing(); }))
        return;
    // Weight-map painting ends with the exposure stage.
    m_w.endPaintMode();
    RV_UI_SetDisplayGammaHDRMode(0);
    m_w.ImagePreview()->EnableShowLimits();
    // Outside real-time mode exposure edits may still be unmerged. They are merged while the
    // window is still in the exposure stage, because RefreshClicked() chooses between merge and
    // chain by that stage, and the previews below need the merged picture.
    if (!options()->m_bRealTimeMode && m_w.IsExposureStage())
        RefreshClicked();
    {
        PostProcessingProgress progress(ProgressDelay());
        m_w.PresetsDock()->CreateAllPreviews(true);
        m_w.ImagePreview()->SetRefreshButtonEnabled(false);
        m_w.ExifDock()->UpdateExif(m_w.ExposureSeries() ? m_w.ExposureSeries()->m_pMaster : nullptr);
        m_w.updateDockWidgets(3);
        refreshFollowers();
    }
}

void CRecomputeController::EditExposureLatitude()
{
    if (Defer(QStringLiteral("editExposureLatitude"), [this] { EditExposureLatitude(); }))
        return;
    RV_UI_SetDisplayGammaHDRMode(1);
    m_w.ImagePreview()->DisableShowLimits();
    m_w.updateExposureDisplay(false, true, false);
    if (!m_w.IsExposureStage())
        m_w.showResultImage();
    // Dropping the current preset makes a later click on the same one differ from the current
    // selection in UpdatePostProcessing(), so it is calculated again from the possibly changed
    // merge.
    m_w.SetCurrentPostProcessing(nullptr);
    m_w.updateDockWidgets(1);
    m_w.UpdateCompareWindow();
}
