// The exposure-series controller of the main window: brings a change of the
// HDR operator dock or of the exposure-series dock into the current series,
// decides through the series' state snapshot whether the merge has to run
// again, runs it (real-time mode) or enables the preview's refresh button,
// and refreshes the exposure-stage display.
//
// The snapshot is taken before a handler applies its change. A change that
// the snapshot does not cover (cleared or recomputed de-ghosting maps) is
// remembered as a forced merge, so the next refresh really merges.
#include "mainwindow/hdrmainwindow.h"

#include "mainwindow/hdrcalculationrunner.h"
#include "engine/core/RV_runlock.h"
#include "engine/core/RV_records.h"
#include "model/exposureseries.h"
#include "model/mainwindowstate.h"
#include "model/rawdevelopmentstate.h"
#include "raw/hdrrawdevelopmentwindow.h"
#include "services/hdrprogressthread.h"
#include "services/hdrstatistic.h"
#include "services/options.h"
#include "settings/hdroptionswindow.h"
#include "views/hdrimagepreview.h"

#include "engine/core/RV_buffer.h"
#include "engine/core/RV_settings.h"
#include "operators/hdroperatordockwidget.h"
#include "operators/hdrpostprocessingdockwidget.h"
#include "operators/hdrpresetsdockwidget.h"
#include "raw/hdrrawmodule.h"
#include "views/hdrexposuredockwidget.h"

#include <QCheckBox>
#include <QCoreApplication>

namespace
{
bool realTime()
{
    return COptions::getInstance()->m_bRealTimeMode;
}

QString key(const char* name, const void* p)
{
    return QStringLiteral("%1:%2").arg(QLatin1String(name)).arg(quintptr(p));
}
}  // namespace

bool HDRMainWindow::rawDevelopmentDueOnLoad() const
{
    return RV_UI_GetRawDevOnLoadMode() == 1 && g_sRAWDevelopmentState.m_bShowAgainCheckBox;
}

bool HDRMainWindow::prepareExposureSeries()
{
    bool confirmed = true;
    if (!m_pExposureSeries)
    {
        if (m_bRAWDevelopmentAnswered)
            m_bRAWDevelopmentAnswered = false;
        else if (rawDevelopmentDueOnLoad())
        {
            rawDevelopment();
            confirmed = m_pRAWDevelopmentWindow->IsConfirmed();
        }
        m_pHDROperatorDock->SetDeGhostValuesFromRAWDevelopment();
        m_pExposureSeries = new CExposureSeries();
    }
    m_pExposureSeries->m_sHDRKernel = m_pHDROperatorDock->GetKernelName();
    m_pHDROperatorDock->GetParameterValues(m_pExposureSeries->m_afHDRParams);
    return confirmed;
}

void HDRMainWindow::operatorUpdated()
{
    if (m_recompute.Defer(QStringLiteral("operatorUpdated"), [this] { operatorUpdated(); }))
        return;
    if (!m_pExposureSeries)
        return;
    const CExposureSeries::SState before = m_pExposureSeries->m_sState;
    m_pExposureSeries->RememberState();
    prepareExposureSeries();
    if (!m_pExposureSeries->HasStateChanged(false))
    {
        // Nothing changed: a change still waiting for the refresh keeps its snapshot.
        m_pExposureSeries->m_sState = before;
        updateDockWidgets(2);
        return;
    }
    m_recompute.MergeStep(false, !m_bDisplayedExposureColour, true);
    updateDockWidgets(2);
}

void HDRMainWindow::operatorUpdatedForced()
{
    if (m_recompute.Defer(QStringLiteral("operatorUpdatedForced"), [this] { operatorUpdatedForced(); }))
        return;
    if (!m_pExposureSeries)
        return;
    m_pExposureSeries->RememberState();
    prepareExposureSeries();
    if (!realTime())
    {
        // The snapshot does not cover what a forced change alters: the refresh must merge.
        m_recompute.ForceNextMerge();
        m_pExposureSeries->HasStateChanged(true);
    }
    m_recompute.MergeStep(true, !m_bDisplayedExposureColour, true);
    updateDockWidgets(2);
}

void HDRMainWindow::UpdateHDRForced(bool bUpdateDisplay)
{
    if (m_recompute.Defer(QStringLiteral("UpdateHDRForced"), [=] { UpdateHDRForced(bUpdateDisplay); }))
        return;
    if (!m_pExposureSeries)
        return;
    HDRProgressThread progress(1, getProgressThreadDelay());
    m_recompute.RunMerge(true);
    if (bUpdateDisplay)
    {
        updateExposureDisplay(false, true, false);
        updateDockWidgets(1);
    }
}

void HDRMainWindow::activateExposure(CExposure* e, bool bActive)
{
    if (m_recompute.Defer(key("activateExposure", e), [=] { activateExposure(e, bActive); }))
        return;
    if (e && m_pExposureSeries && m_pExposureSeries->Exists(e))
    {
        m_pExposureSeries->RememberState();
        e->m_bActive = bActive;
        m_recompute.MergeStep(false, false, false);
    }
    updateDockWidgets(1);
}

void HDRMainWindow::globalWeightChanged(CExposure* e, float fWeight)
{
    if (m_recompute.Defer(key("globalWeightChanged", e), [=] { globalWeightChanged(e, fWeight); }))
        return;
    if (e && m_pExposureSeries && m_pExposureSeries->Exists(e))
    {
        // A weight set by hand turns the preset into "custom"; weights from a
        // preset come through ExposureDockPresetChosen instead.
        m_pExposureSeriesDock->ResetPresetToIndex(0);
        const CExposureSeries::SState before = m_pExposureSeries->m_sState;
        m_pExposureSeries->RememberState();
        e->m_fGlobalWeight = fWeight;
        if (m_pExposureSeries->HasStateChanged(false))
            m_recompute.MergeStep(false, true, true);
        else
            m_pExposureSeries->m_sState = before;
    }
    updateDockWidgets(1);
}

void HDRMainWindow::synExposureValueChanged(CExposure* e, float fValue)
{
    if (m_recompute.Defer(key("synExposureValueChanged", e), [=] { synExposureValueChanged(e, fValue); }))
        return;
    if (!e || !m_pExposureSeries || !m_pExposureSeries->Exists(e) || fValue == e->m_fExposureValue)
    {
        updateDockWidgets(1);
        return;
    }
    CExposureSeries* series = m_pExposureSeries;
    series->RememberState();
    bool merged = true;
    {
        HDRProgressThread progress(2, getProgressThreadDelay());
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
        updateExposureDisplay(true, true, true);
    if (m_pDisplayedExposure)
        updateHistogram();
    if (!realTime())
        m_pImagePreview->SetRefreshButtonEnabled(true);
    updateDockWidgets(1);
}

void HDRMainWindow::deleteExposure(CExposure* e)
{
    if (m_recompute.Defer(key("deleteExposure", e), [=] { deleteExposure(e); }))
        return;
    if (e && m_pExposureSeries)
    {
        m_pExposureSeriesDock->ClearAllWeightColors();
        weightColorSelected(false);
        {
            HDRProgressThread progress(1, getProgressThreadDelay());
            CExposureSeries* series = m_pExposureSeries;
            g_sMainWindowState.m_bPostProcessingDockVisible = m_pPostProcessingDockWidget->isVisibleTo(this);
            // The series refuses its master; otherwise it elects one again and merges.
            m_recompute.Runner()->Run([&] { series->Remove(e, true, false); }, false);
        }
        if (m_pDisplayedExposure == e && !m_pExposureSeries->Exists(e))
            m_pDisplayedExposure = nullptr;
        updateExposureDisplay(false, true, false);
        m_pImagePreview->SetRefreshButtonEnabled(false);
    }
    updateDockWidgets(1);
}

void HDRMainWindow::syntheticExposure(CExposure* e)
{
    if (m_recompute.Defer(key("syntheticExposure", e), [=] { syntheticExposure(e); }))
        return;
    if (!m_pExposureSeries)
    {
        updateDockWidgets(1);
        return;
    }
    CExposureSeries* series = m_pExposureSeries;
    const int count = series->m_vExposures.size();
    const bool known = e && series->Exists(e);
    const bool restore = known && e->m_bSynthetic && !e->m_sFileName.isEmpty();
    const bool drop = known && e->m_bSynthetic && e->m_sFileName.isEmpty();
    unsigned int categories = 1, delay = getProgressThreadDelay();
    if (restore)
    {
        const SRAWDevelopmentState& raw = g_sRAWDevelopmentState;
        const int a = (raw.m_bAlignmentGroupBox && (raw.m_bAlignmentDisplacementCheckBox ||
                                                    raw.m_bAlignmentRotateCheckBox ||
                                                    raw.m_bAlignmentMicroDetailsCheckBox))
                          ? 1
                          : 0;
        categories = 2 + a + (raw.m_bOptimizeGroupBox ? 1 : 0) + (raw.m_bDeGhostGroupBox ? 1 : 0);
        delay = 0;
    }
    {
        HDRProgressThread progress(categories, delay);
        g_sMainWindowState.m_bPostProcessingDockVisible = m_pPostProcessingDockWidget->isVisibleTo(this);
        m_recompute.Runner()->Run(
            [&] {
                series->AddSynthetic(e, -1.0f, true, true);
                if (restore && series->Exists(e))
                {
                    series->AlignAndOptimizeFromDialog(e, true);
                    series->HDR(false, true);
                }
            },
            false);
        if (drop)
        {
            m_pExposureSeriesDock->ClearAllWeightColors();
            weightColorSelected(false);
        }
    }
    if (m_pDisplayedExposure && !series->Exists(m_pDisplayedExposure))
        m_pDisplayedExposure = nullptr;
    const bool countChanged = series->m_vExposures.size() != count;
    updateExposureDisplay(!countChanged, true, false);
    if (!realTime() && countChanged)
        m_pImagePreview->SetRefreshButtonEnabled(true);
    updateDockWidgets(1);
}

void HDRMainWindow::DeGhostHDROnly()
{
    if (m_recompute.Defer(QStringLiteral("DeGhostHDROnly"), [this] { DeGhostHDROnly(); }))
        return;
    if (!m_pExposureSeries)
        return;
    HDRProgressThread progress(1, 0);
    operatorUpdatedForced();
}

void HDRMainWindow::DeGhostErase()
{
    if (m_recompute.Defer(QStringLiteral("DeGhostErase"), [this] { DeGhostErase(); }))
        return;
    if (!m_pExposureSeries)
        return;
    HDRProgressThread progress(2, 0);
    m_pExposureSeries->ClearManualWeightmaps();
    operatorUpdatedForced();
}

void HDRMainWindow::DeGhostFull()
{
    if (m_recompute.Defer(QStringLiteral("DeGhostFull"), [this] { DeGhostFull(); }))
        return;
    if (!m_pExposureSeries)
        return;
    HDRProgressThread progress(2, 0);
    CExposureSeries* series = m_pExposureSeries;
    const float strength = g_sRAWDevelopmentState.m_fDeGhostSlider;
    m_recompute.Runner()->Run(
        [&] {
            series->ClearManualWeightmaps();
            series->CalcDeGhostWeights(strength);
        },
        false);
    operatorUpdatedForced();
}

void HDRMainWindow::UpdateRAWAdjust(RV_RAWADJUST_DATA data)
{
    if (m_recompute.Defer(QStringLiteral("UpdateRAWAdjust"), [=] { UpdateRAWAdjust(data); }))
        return;
    if (!m_pExposureSeries)
        return;
    {
        HDRProgressThread progress(1, 0);
        HDRProgressThread::OpenCategory(22, false);
        HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "RAW-Entwicklung"));
        HDRProgressThread::AddMessage(22, 0.0f);
        CExposureSeries* series = m_pExposureSeries;
        m_recompute.Runner()->Run([&] { series->CalcRAWAdjust(data); }, false);
    }
    geometryClicked();
}

void HDRMainWindow::rawModule()
{
    if (m_recompute.Defer(QStringLiteral("rawModule"), [this] { rawModule(); }))
        return;
    const QCheckBox* undo = m_pOptionsWindow ? m_pOptionsWindow->m_pAutoUndoRAWCheckBox : nullptr;
    if (undo && undo->isChecked())
        setUndo();
    countUse("m_iRawWindowOpened");
    {
        const RV_EngineRunLock lock;  // the RAW window's calculation may hold the buffer
        RV_ClearBuffer();
    }
    const bool presetsShown = m_pPresetsDockWidget && m_pPresetsDockWidget->isVisibleTo(this);
    if (presetsShown)
        m_pPresetsDockWidget->StopAllPreviews();
    m_pRawModule->Show();
    if (presetsShown)
        m_pPresetsDockWidget->CreateAllPreviews(true);
}

void HDRMainWindow::ClearAllSelectedExposureDockStates()
{
    if (m_pExposureSeriesDock && m_pExposureSeries)
        m_pExposureSeriesDock->ClearAllSelectedStates();
}
