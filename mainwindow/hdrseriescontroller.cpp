// The main window's exposure series (hdrseriescontroller.h): the changes of
// the merge dock and of the exposure-series dock, de-ghosting, RAW
// adjustment and the preparation of a new series. Runs go through the
// recompute controller's runner; a request that arrives during a run is
// deferred until it ends.
#include "mainwindow/hdrseriescontroller.h"

#include "mainwindow/hdrmainwindow.h"
#include "mainwindow/hdrcalculationrunner.h"
#include "mainwindow/hdrrecomputecontroller.h"
#include "model/exposure.h"
#include "model/exposureseries.h"
#include "model/mainwindowstate.h"
#include "model/rawdevelopmentstate.h"
#include "raw/hdrrawdevelopmentwindow.h"
#include "services/hdrprogressthread.h"
#include "services/options.h"
#include "views/hdrimagepreview.h"

#include "engine/core/RV_settings.h"
#include "operators/hdroperatordockwidget.h"
#include "operators/hdrpostprocessingdockwidget.h"
#include "views/hdrexposuredockwidget.h"

#include <QAction>
#include <QCoreApplication>

namespace
{
// Carries changes of exposures, weights and merge parameters into the current series and has the
// result merged again. A command such as OperatorUpdated first offers itself to Defer with a
// lambda that repeats the call, and reads the series only if it was not deferred. Around a change
// the snapshot m_sState plays a part: RememberState comes before the change and HasStateChanged
// after it, so this order is fixed. In real-time mode merges follow at once, otherwise some are
// left to the refresh button. The display and the docks are brought up to date last, when the
// worker has finished.
bool realTime()
{
    return COptions::getInstance()->m_bRealTimeMode;
}

// Builds a key from the command and the address of the exposure. Requests for two exposures thus
// get different keys and are not taken for the same one, while two requests for one exposure share
// a key.
QString key(const char* name, const void* p)
{
    return QStringLiteral("%1:%2").arg(QLatin1String(name)).arg(quintptr(p));
}
}  // namespace

// Both conditions are needed: the mode must be 1 and the flag in the development state must still
// be set. Either one alone keeps the window closed.
bool CSeriesController::RawDevelopmentDueOnLoad() const
{
    return RV_UI_GetRawDevOnLoadMode() == 1 && m_w.RAWDevelopmentState().m_bShowAgainCheckBox;
}

// Brings the series up to the dock's kernel and parameters and creates one if there is none. The
// return value is false only if the RAW window was shown and not confirmed; the series is created
// even then, so a caller that loads pictures has to look at the answer. With an existing series
// the result is true, which is why the update methods below can ignore it.
bool CSeriesController::Prepare()
{
    bool confirmed = true;
    HDROperatorDockWidget* dock = m_w.HDROperatorDock();
    if (!m_w.ExposureSeries())
    {
        // The flag suppresses the question for one new series only: it is cleared when used, and
        // the next new series asks again if a development is due.
        if (m_bRawDevelopmentAnswered)
            m_bRawDevelopmentAnswered = false;
        else if (RawDevelopmentDueOnLoad())
        {
            m_w.rawDevelopment();
            confirmed = m_w.RAWDevelopmentWindow()->IsConfirmed();
        }
        // Runs after the RAW window has closed, so that the dock takes over de-ghost values the
        // user may just have set there.
        dock->SetDeGhostValuesFromRAWDevelopment();
        m_w.SetExposureSeries(new CExposureSeries());
    }
    CExposureSeries* series = m_w.ExposureSeries();
    // Done on each call, also for a series that was created a moment ago, so a merge works with
    // the dock's current choice.
    series->m_sHDRKernel = dock->GetKernelName();
    dock->GetParameterValues(series->m_afHDRParams);
    return confirmed;
}

void CSeriesController::OperatorUpdated()
{
    if (m_recompute.Defer(QStringLiteral("operatorUpdated"), [this] { OperatorUpdated(); }))
        return;
    CExposureSeries* series = m_w.ExposureSeries();
    if (!series)
        return;
    // Example: outside real-time mode a parameter went from 1 to 2 and still waits for the
    // refresh, so the snapshot holds 1. RememberState replaces it with 2; if the dock now brings
    // no change, 2 equals 2 and the refresh would find nothing to do. Putting the old snapshot
    // back keeps the 1.
    const CExposureSeries::SState before = series->m_sState;
    series->RememberState();
    Prepare();
    if (!series->HasStateChanged(false))
    {
        // Nothing changed: a change still waiting for the refresh keeps its snapshot.
        series->m_sState = before;
        m_w.updateDockWidgets(2);
        return;
    }
    m_recompute.MergeStep(false, !m_w.DisplayedExposureColour(), true);
    m_w.updateDockWidgets(2);
}

// Unlike OperatorUpdated this merges without asking whether the snapshot differs, for changes such
// as cleared weight maps that it does not show.
void CSeriesController::OperatorUpdatedForced()
{
    if (m_recompute.Defer(QStringLiteral("operatorUpdatedForced"), [this] { OperatorUpdatedForced(); }))
        return;
    CExposureSeries* series = m_w.ExposureSeries();
    if (!series)
        return;
    series->RememberState();
    Prepare();
    if (!realTime())
    {
        // The snapshot does not cover what a forced change alters: the refresh must merge.
        m_recompute.ForceNextMerge();
        series->HasStateChanged(true);
    }
    m_recompute.MergeStep(true, !m_w.DisplayedExposureColour(), true);
    m_w.updateDockWidgets(2);
}

// Merges at once in either mode, without the refresh button. With bUpdateDisplay false only the
// merge runs, and showing the result is left to the caller.
void CSeriesController::UpdateHDRForced(bool bUpdateDisplay)
{
    if (m_recompute.Defer(QStringLiteral("UpdateHDRForced"), [=] { UpdateHDRForced(bUpdateDisplay); }))
        return;
    if (!m_w.ExposureSeries())
        return;
    HDRProgressThread progress(1, m_recompute.ProgressDelay());
    m_recompute.RunMerge(true);
    if (bUpdateDisplay)
    {
        m_w.updateExposureDisplay(false, true, false);
        m_w.updateDockWidgets(1);
    }
}

// The exposure is looked up with Exists before it is used, because a deferred call may arrive
// after it has been removed and the pointer is then stale. The docks are updated in either case,
// so a control that was clicked shows the real state again.
void CSeriesController::ActivateExposure(CExposure* e, bool bActive)
{
    if (m_recompute.Defer(key("activateExposure", e), [=] { ActivateExposure(e, bActive); }))
        return;
    CExposureSeries* series = m_w.ExposureSeries();
    if (e && series && series->Exists(e))
    {
        series->RememberState();
        e->m_bActive = bActive;
        m_recompute.MergeStep(false, false, false);
    }
    m_w.updateDockWidgets(1);
}

void CSeriesController::GlobalWeightChanged(CExposure* e, float fWeight)
{
    if (m_recompute.Defer(key("globalWeightChanged", e), [=] { GlobalWeightChanged(e, fWeight); }))
        return;
    CExposureSeries* series = m_w.ExposureSeries();
    if (e && series && series->Exists(e))
    {
        // A weight set by hand turns the preset into "custom"; weights from a
        // preset come through PresetChosen instead.
        m_w.ExposureSeriesDock()->ResetPresetToIndex(0);
        // Saved for the case that the weight set equals the old one: then nothing is merged, and a
        // change still waiting for the refresh keeps its own snapshot.
        const CExposureSeries::SState before = series->m_sState;
        series->RememberState();
        e->m_fGlobalWeight = fWeight;
        if (series->HasStateChanged(false))
            m_recompute.MergeStep(false, true, true);
        else
            series->m_sState = before;
    }
    m_w.updateDockWidgets(1);
}

// Three cases: a synthetic exposure is computed anew from the master at the new value, any other
// is re-exposed, and if that one is the master the synthetic ones follow, since they are derived
// from it.
void CSeriesController::SynExposureValueChanged(CExposure* e, float fValue)
{
    if (m_recompute.Defer(key("synExposureValueChanged", e), [=] { SynExposureValueChanged(e, fValue); }))
        return;
    CExposureSeries* series = m_w.ExposureSeries();
    // A value equal to the present one leaves early, so setting the control to the same number
    // costs no calculation. The docks are still updated.
    if (!e || !series || !series->Exists(e) || fValue == e->m_fExposureValue)
    {
        m_w.updateDockWidgets(1);
        return;
    }
    series->RememberState();
    // Starts as true so that outside real-time mode, where no merge runs here, the changed
    // exposure is still shown. In real-time mode a failed merge turns it false and the display is
    // left alone.
    bool merged = true;
    {
        HDRProgressThread progress(2, m_recompute.ProgressDelay());
        m_recompute.Runner()->Run(
            [&] {
                if (e->m_bSynthetic)
                {
                    if (series->m_pMaster)
                        e->Synthetic(series->m_pMaster, fValue);
                }
                else
                {
                    e->ReExpose(fValue);
                    if (e == series->m_pMaster)
                        series->UpdateSynthetics();
                }
            },
            false);
        if (realTime())
            merged = m_recompute.RunMerge(false);
    }
    if (merged)
        m_w.updateExposureDisplay(true, true, true);
    if (m_w.DisplayedExposure())
        m_w.updateHistogram();
    if (!realTime())
        m_w.ImagePreview()->SetRefreshButtonEnabled(true);
    m_w.updateDockWidgets(1);
}

// Resets the weight colours before the removal, and afterwards lets the window forget the
// displayed exposure if it is no longer in the series. This must come before
// updateExposureDisplay, which would otherwise work with a deleted picture.
void CSeriesController::DeleteExposure(CExposure* e)
{
    if (m_recompute.Defer(key("deleteExposure", e), [=] { DeleteExposure(e); }))
        return;
    CExposureSeries* series = m_w.ExposureSeries();
    if (e && series)
    {
        m_w.ExposureSeriesDock()->ClearAllWeightColors();
        m_w.weightColorSelected(false);
        {
            HDRProgressThread progress(1, m_recompute.ProgressDelay());
            m_w.WindowState().m_bPostProcessingDockVisible = m_w.PostProcessingDock()->isVisibleTo(&m_w);
            // The series refuses its master; otherwise it elects one again and merges.
            m_recompute.Runner()->Run([&] { series->Remove(e, true, false); }, false);
        }
        m_w.ForgetDisplayedExposureOutsideSeries();
        m_w.updateExposureDisplay(false, true, false);
        m_w.ImagePreview()->SetRefreshButtonEnabled(false);
    }
    m_w.updateDockWidgets(1);
}

// One command with several outcomes, decided before the run: a synthetic exposure with a file name
// is restored from its file, one without a name is dropped. The name and the flag are read
// beforehand because e may no longer exist after AddSynthetic.
void CSeriesController::SyntheticExposure(CExposure* e)
{
    if (m_recompute.Defer(key("syntheticExposure", e), [=] { SyntheticExposure(e); }))
        return;
    CExposureSeries* series = m_w.ExposureSeries();
    if (!series)
    {
        m_w.updateDockWidgets(1);
        return;
    }
    const int count = series->m_vExposures.size();
    const bool known = e && series->Exists(e);
    const bool restore = known && e->m_bSynthetic && !e->m_sFileName.isEmpty();
    const bool drop = known && e->m_bSynthetic && e->m_sFileName.isEmpty();
    unsigned int categories = 1, delay = m_recompute.ProgressDelay();
    if (restore)
    {
        const SRAWDevelopmentState& raw = m_w.RAWDevelopmentState();
        const int a = (raw.m_bAlignmentGroupBox && (raw.m_bAlignmentDisplacementCheckBox ||
                                                    raw.m_bAlignmentRotateCheckBox ||
                                                    raw.m_bAlignmentMicroDetailsCheckBox))
                          ? 1
                          : 0;
        // Restoring has two fixed steps plus one for each part switched on. With alignment,
        // optimizing and de-ghosting all on it is 2 + 1 + 1 + 1 = 5, with all off 2. Alignment
        // counts only if its group and at least one of its three options are set.
        categories = 2 + a + (raw.m_bOptimizeGroupBox ? 1 : 0) + (raw.m_bDeGhostGroupBox ? 1 : 0);
        delay = 0;
    }
    {
        HDRProgressThread progress(categories, delay);
        m_w.WindowState().m_bPostProcessingDockVisible = m_w.PostProcessingDock()->isVisibleTo(&m_w);
        m_recompute.Runner()->Run(
            [&] {
                series->AddSynthetic(e, -1.0f, true, true);
                // Exists is asked again inside the run, since AddSynthetic has just changed the
                // list; only an exposure still in it is aligned, and the merge follows the
                // alignment because it needs the aligned picture.
                if (restore && series->Exists(e))
                {
                    series->AlignAndOptimizeFromDialog(e, true);
                    series->HDR(false, true);
                }
            },
            false);
        if (drop)
        {
            m_w.ExposureSeriesDock()->ClearAllWeightColors();
            m_w.weightColorSelected(false);
        }
    }
    m_w.ForgetDisplayedExposureOutsideSeries();
    // Compared with the count taken before the run, so that an unchanged number of exposures
    // leaves the refresh button as it is.
    const bool countChanged = series->m_vExposures.size() != count;
    m_w.updateExposureDisplay(!countChanged, true, false);
    if (!realTime() && countChanged)
        m_w.ImagePreview()->SetRefreshButtonEnabled(true);
    m_w.updateDockWidgets(1);
}

void CSeriesController::DeGhostHDROnly()
{
    if (m_recompute.Defer(QStringLiteral("DeGhostHDROnly"), [this] { DeGhostHDROnly(); }))
        return;
    if (!m_w.ExposureSeries())
        return;
    HDRProgressThread progress(1, 0);
    OperatorUpdatedForced();
}

void CSeriesController::DeGhostErase()
{
    if (m_recompute.Defer(QStringLiteral("DeGhostErase"), [this] { DeGhostErase(); }))
        return;
    if (!m_w.ExposureSeries())
        return;
    // The progress object is created before the nested call, so clearing and merging happen within
    // its lifetime.
    HDRProgressThread progress(2, 0);
    m_w.ExposureSeries()->ClearManualWeightmaps();
    OperatorUpdatedForced();
}

void CSeriesController::DeGhostFull()
{
    if (m_recompute.Defer(QStringLiteral("DeGhostFull"), [this] { DeGhostFull(); }))
        return;
    RunFullDeGhost();
}

// Does no deferring of its own, so a caller has to make sure that no calculation is running, as
// DeGhostFull does.
void CSeriesController::RunFullDeGhost()
{
    CExposureSeries* series = m_w.ExposureSeries();
    if (!series)
        return;
    HDRProgressThread progress(2, 0);
    // Copied before the run, so the worker does not read the window's state.
    const float strength = m_w.RAWDevelopmentState().m_fDeGhostSlider;
    m_recompute.Runner()->Run(
        [&] {
            // The old manual maps go first, so the new de-ghost weights do not add to what is left
            // of an earlier pass.
            series->ClearManualWeightmaps();
            series->CalcDeGhostWeights(strength);
        },
        false);
    OperatorUpdatedForced();
}

void CSeriesController::UpdateRAWAdjust(RV_RAWADJUST_DATA data)
{
    if (m_recompute.Defer(QStringLiteral("UpdateRAWAdjust"), [=] { UpdateRAWAdjust(data); }))
        return;
    CExposureSeries* series = m_w.ExposureSeries();
    if (!series)
        return;
    {
        HDRProgressThread progress(1, 0);
        HDRProgressThread::OpenCategory(22, false);
        HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "RAW-Entwicklung"));
        HDRProgressThread::AddMessage(22, 0.0f);
        m_recompute.Runner()->Run([&] { series->CalcRAWAdjust(data); }, false);
    }
    // Called after the block, when the progress display of the adjustment has closed, so that what
    // follows does not run inside it.
    m_w.geometryClicked();
}

// ---------------------------------------------------------------------------
// What the exposure dock asks

void CSeriesController::PresetChosen(int preset)
{
    if (m_recompute.Defer(QStringLiteral("ExposureDockPresetChosen"), [=] { PresetChosen(preset); }))
        return;
    CExposureSeries* series = m_w.ExposureSeries();
    if (!series)
        return;
    // The preset stays selected: these weights come from it, not from the user.
    const CExposureSeries::SState before = series->m_sState;
    series->RememberState();
    series->CalcGlobalHDRWeights(preset);
    if (series->HasStateChanged(false))
        m_recompute.MergeStep(false, true, true);
    else
        series->m_sState = before;
    m_w.ExposureSeriesDock()->UpdateDisplay(series, false);
    m_w.updateDockWidgets(1);
}

void CSeriesController::SetMaster(CExposure* exposure)
{
    if (m_recompute.Defer(QStringLiteral("ExposureDockSetMaster"), [=] { SetMaster(exposure); }))
        return;
    CExposureSeries* series = m_w.ExposureSeries();
    // A synthetic exposure cannot become the master, because synthetic ones are computed from the
    // master.
    if (!series || !exposure || !series->Exists(exposure) || exposure->m_bSynthetic)
        return;
    series->SetMaster(exposure);
    // The weights are computed after the change of master, so the preset is applied to the series
    // with its new one. Without the dock there is no preset index and the weights stay as they
    // are.
    if (m_w.ExposureSeriesDock())
        series->CalcGlobalHDRWeights(m_w.ExposureSeriesDock()->PresetIndex());
    UpdateHDRForced(true);
}

void CSeriesController::Move(CExposure* exposure, int direction)
{
    if (m_recompute.Defer(QStringLiteral("ExposureDockMove"), [=] { Move(exposure, direction); }))
        return;
    CExposureSeries* series = m_w.ExposureSeries();
    if (!series || !exposure || (direction != -1 && direction != 1))
        return;
    // indexOf gives -1 for an exposure that is not in the series. With direction 1 that would make
    // j = 0, a valid index, so i needs its own test. With three exposures, moving index 2 by 1
    // gives 3 and is refused, as is moving index 0 by -1.
    const int i = series->m_vExposures.indexOf(exposure);
    const int j = i + direction;
    if (i < 0 || j < 0 || j >= series->m_vExposures.size())
        return;
    series->ExchangeExposures(i, j);
    UpdateHDRForced(true);
    QAction* paint = m_w.Actions().editWeightMapsAct;
    if (paint && paint->isChecked())
        m_w.weightColorSelected(false);
}
