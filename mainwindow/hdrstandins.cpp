#include "mainwindow/hdrstandins.h"

#include <QTimer>

HDRExposureDockWidget::HDRExposureDockWidget(const QString& title, QWidget* parent, Qt::WindowFlags flags)
    : HDRDockWidget(title, parent, flags)
{
}

HDROperatorDockWidget::HDROperatorDockWidget(const QString& title, QWidget* parent, Qt::WindowFlags flags)
    : HDRDockWidget(title, parent, flags)
{
}

HDRExifDockwidget::HDRExifDockwidget(const QString& title, QWidget* parent, Qt::WindowFlags flags)
    : HDRDockWidget(title, parent, flags)
{
}

HDRHistogramDockWidget::HDRHistogramDockWidget(const QString& title, QWidget* parent, Qt::WindowFlags flags)
    : HDRDockWidget(title, parent, flags)
{
}

HDRPostProcessingDockWidget::HDRPostProcessingDockWidget(const QString& title, QWidget* parent,
                                                         Qt::WindowFlags flags)
    : HDRDockWidget(title, parent, flags)
{
}

HDRPresetsDockWidget* HDRPresetsDockWidget::s_pInstance = nullptr;

HDRPresetsDockWidget::HDRPresetsDockWidget(const QString& title, QWidget* parent, Qt::WindowFlags flags)
    : HDRDockWidget(title, parent, flags), m_pPreviewTimer(new QTimer(this))
{
    s_pInstance = this;
}

HDRPresetsDockWidget::~HDRPresetsDockWidget()
{
    if (s_pInstance == this)
        s_pInstance = nullptr;
}

namespace
{
int s_iPresetTimerStops = 0;
}

HDRPresetTimerStopHelper::HDRPresetTimerStopHelper()
{
    if (s_iPresetTimerStops++ == 0 && HDRPresetsDockWidget::s_pInstance)
        HDRPresetsDockWidget::s_pInstance->m_pPreviewTimer->stop();
}

HDRPresetTimerStopHelper::~HDRPresetTimerStopHelper()
{
    if (--s_iPresetTimerStops == 0 && HDRPresetsDockWidget::s_pInstance)
        HDRPresetsDockWidget::s_pInstance->m_pPreviewTimer->start(20);
}

int HDRPresetTimerStopHelper::Depth()
{
    return s_iPresetTimerStops;
}
