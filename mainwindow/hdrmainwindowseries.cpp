// The main window's series commands: each forwards to the series
// controller (hdrseriescontroller.h), which brings the changes of the merge
// dock and the exposure-series dock into the current series and has the
// recompute controller merge it again.
#include "mainwindow/hdrmainwindow.h"

#include "engine/core/RV_buffer.h"
#include "engine/core/RV_runlock.h"
#include "model/exposureseries.h"
#include "operators/hdrpresetsdockwidget.h"
#include "raw/hdrrawmodule.h"
#include "settings/hdroptionswindow.h"
#include "views/hdrexposuredockwidget.h"

#include <QCheckBox>

// Hands most commands to m_series with arguments and return values unchanged. Three methods work
// on the window's own members instead: they drop a displayed exposure that has left the series,
// open the RAW window and clear the selection in the exposure dock.
bool HDRMainWindow::rawDevelopmentDueOnLoad() const
{
    return m_series.RawDevelopmentDueOnLoad();
}

bool HDRMainWindow::prepareExposureSeries()
{
    return m_series.Prepare();
}

void HDRMainWindow::operatorUpdated()
{
    m_series.OperatorUpdated();
}

void HDRMainWindow::operatorUpdatedForced()
{
    m_series.OperatorUpdatedForced();
}

void HDRMainWindow::UpdateHDRForced(bool bUpdateDisplay)
{
    m_series.UpdateHDRForced(bUpdateDisplay);
}

void HDRMainWindow::activateExposure(CExposure* e, bool bActive)
{
    m_series.ActivateExposure(e, bActive);
}

void HDRMainWindow::globalWeightChanged(CExposure* e, float fWeight)
{
    m_series.GlobalWeightChanged(e, fWeight);
}

void HDRMainWindow::synExposureValueChanged(CExposure* e, float fValue)
{
    m_series.SynExposureValueChanged(e, fValue);
}

void HDRMainWindow::deleteExposure(CExposure* e)
{
    m_series.DeleteExposure(e);
}

void HDRMainWindow::syntheticExposure(CExposure* e)
{
    m_series.SyntheticExposure(e);
}

void HDRMainWindow::DeGhostHDROnly()
{
    m_series.DeGhostHDROnly();
}

void HDRMainWindow::DeGhostErase()
{
    m_series.DeGhostErase();
}

void HDRMainWindow::DeGhostFull()
{
    m_series.DeGhostFull();
}

void HDRMainWindow::UpdateRAWAdjust(RV_RAWADJUST_DATA data)
{
    m_series.UpdateRAWAdjust(data);
}

// Keeps m_pDisplayedExposure from outliving its place in the series: it becomes null when there is
// no series or the series does not hold it. Call it after the series has changed, not before.
void HDRMainWindow::ForgetDisplayedExposureOutsideSeries()
{
    if (m_pDisplayedExposure && (!m_pExposureSeries || !m_pExposureSeries->Exists(m_pDisplayedExposure)))
        m_pDisplayedExposure = nullptr;
}

void HDRMainWindow::rawModule()
{
    // When Defer takes the command, this call ends before anything is touched; the lambda starts
    // the whole method anew.
    if (m_recompute.Defer(QStringLiteral("rawModule"), [this] { rawModule(); }))
        return;
    const QCheckBox* undo = m_pOptionsWindow ? m_pOptionsWindow->m_pAutoUndoRAWCheckBox : nullptr;
    if (undo && undo->isChecked())
        setUndo();
    countUse("m_iRawWindowOpened");
    {
        // The braces release the lock once the buffer is cleared, so it is not held while the RAW
        // window is shown.
        const RV_EngineRunLock lock;  // the RAW window's calculation may hold the buffer
        RV_ClearBuffer();
    }
    // Read once, before Show, so that stopping and recreating the previews stay paired even if the
    // dock's visibility changes in between.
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
