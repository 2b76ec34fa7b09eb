// Stand-ins for the optimizer and expert information areas, which are being
// built on their own branch: that branch defines these members, and this
// file is dropped when the two are merged.
#include "operators/hdrpostprocessingdockwidget.h"

void HDRPostProcessingDockWidget::SetupOptimizeSlidersByButtons() {}

void HDRPostProcessingDockWidget::SetAllActiveInactiveButtonState() {}

void HDRPostProcessingDockWidget::RecalcExpertInfoArea() {}

void HDRPostProcessingDockWidget::SaveOptimizerProject(QSettings& /*settings*/) const {}

void HDRPostProcessingDockWidget::LoadOptimizerProject(QSettings& /*settings*/) {}
