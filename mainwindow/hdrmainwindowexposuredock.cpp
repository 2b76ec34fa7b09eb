// The main window as the host of the exposure and EXIF docks
// (IExposureDockHost): the dock's actions that change the series go to the
// series controller (hdrseriescontroller.h), held back through the
// calculation runner while a merge or post-processing run works on the series.
#include "mainwindow/hdrmainwindow.h"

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
    m_series.PresetChosen(preset);
}

void HDRMainWindow::ExposureDockSetMaster(CExposure* exposure)
{
    m_series.SetMaster(exposure);
}

void HDRMainWindow::ExposureDockMove(CExposure* exposure, int direction)
{
    m_series.Move(exposure, direction);
}
