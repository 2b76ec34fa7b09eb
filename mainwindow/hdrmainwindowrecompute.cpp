// The main window's calculation commands: each forwards to the recompute
// controller (hdrrecomputecontroller.h), which owns the calculation runner,
// its scheduling and the post-processing runs.
#include "mainwindow/hdrmainwindow.h"

#include <QAction>

unsigned int HDRMainWindow::getProgressThreadDelay() const
{
    return m_recompute.ProgressDelay();
}

HDRCalculationRunner* HDRMainWindow::CalculationRunner() const
{
    return m_recompute.Runner();
}

void HDRMainWindow::FitToScreenOnFirstCalculation()
{
    m_recompute.FitOnFirstCalculation();
}

void HDRMainWindow::UpdateRadarLabel(float x, float y)
{
    m_recompute.UpdateRadarLabel(x, y);
}

void HDRMainWindow::updateCurrentPostProcessing()
{
    m_recompute.UpdateCurrentPostProcessing();
}

void HDRMainWindow::updatePostProcessing(CPostProcessing* pp, HDRPresetGroupBox* tile, bool bPreview)
{
    m_recompute.UpdatePostProcessing(pp, tile, bPreview);
}

void HDRMainWindow::updatePostProcessing(CPostProcessing* pp, HDRPresetGroupBox* tile)
{
    m_recompute.ClickPostProcessing(pp, tile);
}

void HDRMainWindow::refreshClicked()
{
    m_recompute.RefreshClicked();
}

void HDRMainWindow::realTimeModeToggled(bool bOn)
{
    m_recompute.RealTimeModeToggled(bOn);
}

void HDRMainWindow::previewModeToggled(bool bOn)
{
    m_recompute.PreviewModeToggled(bOn);
}

void HDRMainWindow::postProcessing()
{
    // A click that unchecks the action only shows the tone-mapping stage again.
    if (sender() == m_act.postProcessingAct && !m_act.postProcessingAct->isChecked())
    {
        updateDockWidgets(3);
        m_act.postProcessingAct->setChecked(true);
        return;
    }
    m_recompute.PostProcessing();
}

void HDRMainWindow::editExposureLatitude()
{
    m_recompute.EditExposureLatitude();
}
