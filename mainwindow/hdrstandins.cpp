#include "mainwindow/hdrstandins.h"

#include <QTextBrowser>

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

HDRPresetsDockWidget::HDRPresetsDockWidget(const QString& title, QWidget* parent, Qt::WindowFlags flags)
    : HDRDockWidget(title, parent, flags)
{
}

HDRInfoDockWidget::HDRInfoDockWidget(const QString& title, QWidget* parent, Qt::WindowFlags flags)
    : QDockWidget(title, parent, flags), m_pBrowser(new QTextBrowser(this))
{
    m_pBrowser->setReadOnly(true);
    m_pBrowser->setOpenLinks(false);
    setWidget(m_pBrowser);
    setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    EnableFixedSize(true);
}

void HDRInfoDockWidget::UpdateText(const QString& html)
{
    m_sText = html;
    m_pBrowser->setHtml(html);
}

void HDRInfoDockWidget::EnableFixedSize(bool fixed)
{
    if (fixed)
    {
        setMinimumWidth(HDRDockWidget::kDockWidth);
        setMaximumWidth(HDRDockWidget::kDockWidth);
    }
    else
    {
        setMinimumWidth(0);
        setMaximumWidth(QWIDGETSIZE_MAX);
    }
}
