// HDRMainWindow as the host of its view windows: the compare dock's
// (ICompareDockHost: which stage is compared, the pictures, and holding the
// dock's refresh back while a calculation runs on them), and the sequence
// player's and the panorama view's (IViewWindowHost: the series, the result).
#include "mainwindow/hdrmainwindow.h"

#include "mainwindow/hdrcalculationrunner.h"
#include "operators/hdrpostprocessingdockwidget.h"

bool HDRMainWindow::CompareExposureStage() const
{
    return IsExposureStage();
}

bool HDRMainWindow::ComparePostProcessingStage() const
{
    return m_pPostProcessingDockWidget && m_pPostProcessingDockWidget->isVisibleTo(const_cast<HDRMainWindow*>(this));
}

const unsigned short* HDRMainWindow::CompareMasterBuffer(int* width, int* height) const
{
    return const_cast<HDRMainWindow*>(this)->GetActualMasterBuffer(width, height);
}

const unsigned short* HDRMainWindow::CompareHDRBuffer(int* width, int* height) const
{
    return const_cast<HDRMainWindow*>(this)->GetActualHDRBuffer(width, height);
}

const unsigned short* HDRMainWindow::ComparePPBuffer(int* width, int* height) const
{
    return const_cast<HDRMainWindow*>(this)->GetActualPPBuffer(width, height);
}

bool HDRMainWindow::CompareDeferRefresh(std::function<void()> request)
{
    return m_recompute.Defer(QStringLiteral("CompareDockRefresh"), std::move(request));
}

const unsigned short* HDRMainWindow::ViewWindowResultBuffer(int* width, int* height) const
{
    return const_cast<HDRMainWindow*>(this)->GetActualResultBuffer(width, height);
}

bool HDRMainWindow::ViewWindowCalculationBusy() const
{
    return m_recompute.IsBusy();
}
