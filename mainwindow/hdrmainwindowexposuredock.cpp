// The main window as the host of the exposure and EXIF docks
// (IExposureDockHost): the dock's actions that change the series run here,
// held back through the calculation runner while a merge or post-processing
// run works on the series.
#include "mainwindow/hdrmainwindow.h"

#include "mainwindow/hdrcalculationrunner.h"
#include "model/exposure.h"
#include "model/exposureseries.h"
#include "services/hdrprogressthread.h"
#include "views/hdrimagepreview.h"
#include "views/hdrexposuredockwidget.h"

CExposureSeries* HDRMainWindow::ExposureDockSeries() const
{
    return m_pExposureSeries;
}

void HDRMainWindow::ExposureDockClearSelection()
{
    ClearAllSelectedExposureDockStates();
}

void HDRMainWindow::ExposureDockPresetChosen(int preset)
{
    if (m_recompute.Defer(QStringLiteral("ExposureDockPresetChosen"), [=] { ExposureDockPresetChosen(preset); }))
        return;
    if (!m_pExposureSeries)
        return;
    // The preset stays selected: these weights come from it, not from the user.
    const CExposureSeries::SState before = m_pExposureSeries->m_sState;
    m_pExposureSeries->RememberState();
    m_pExposureSeries->CalcGlobalHDRWeights(preset);
    if (m_pExposureSeries->HasStateChanged(false))
        m_recompute.MergeStep(false, true, true);
    else
        m_pExposureSeries->m_sState = before;
    m_pExposureSeriesDock->UpdateDisplay(m_pExposureSeries, false);
    updateDockWidgets(1);
}

void HDRMainWindow::ExposureDockSetMaster(CExposure* exposure)
{
    if (m_recompute.Defer(QStringLiteral("ExposureDockSetMaster"), [=] { ExposureDockSetMaster(exposure); }))
        return;
    if (!m_pExposureSeries || !exposure || !m_pExposureSeries->Exists(exposure) || exposure->m_bSynthetic)
        return;
    m_pExposureSeries->SetMaster(exposure);
    if (m_pExposureSeriesDock)
        m_pExposureSeries->CalcGlobalHDRWeights(m_pExposureSeriesDock->PresetIndex());
    UpdateHDRForced(true);
}

void HDRMainWindow::ExposureDockMove(CExposure* exposure, int direction)
{
    if (m_recompute.Defer(QStringLiteral("ExposureDockMove"), [=] { ExposureDockMove(exposure, direction); }))
        return;
    if (!m_pExposureSeries || !exposure || (direction != -1 && direction != 1))
        return;
    const int i = m_pExposureSeries->m_vExposures.indexOf(exposure);
    const int j = i + direction;
    if (i < 0 || j < 0 || j >= m_pExposureSeries->m_vExposures.size())
        return;
    m_pExposureSeries->ExchangeExposures(i, j);
    UpdateHDRForced(true);
    if (m_act.editWeightMapsAct && m_act.editWeightMapsAct->isChecked())
        weightColorSelected(false);
}
