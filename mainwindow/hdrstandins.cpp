#include "mainwindow/hdrstandins.h"

#include "model/postprocessing.h"

#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>

#include <cstring>
#include <initializer_list>

HDRExposureDockWidget::HDRExposureDockWidget(const QString& title, QWidget* parent, Qt::WindowFlags flags)
    : HDRDockWidget(title, parent, flags)
{
}

void HDRExposureDockWidget::UpdateDisplay(CExposureSeries* series, bool refreshOnly)
{
    ++m_iUpdates;
    if (!series && refreshOnly)
        return;
    m_pSeries = series;
}

CExposure* HDRExposureDockWidget::GetExposureByWeightColor(int color) const
{
    return (color >= 0 && color < 3) ? m_apWeightColor[color] : nullptr;
}

void HDRExposureDockWidget::SetExposureWeightColor(int color, CExposure* exposure)
{
    if (color >= 0 && color < 3)
        m_apWeightColor[color] = exposure;
}

void HDRExposureDockWidget::ClearAllWeightColors()
{
    for (CExposure*& e : m_apWeightColor)
        e = nullptr;
}

HDROperatorDockWidget::HDROperatorDockWidget(const QString& title, QWidget* parent, Qt::WindowFlags flags)
    : HDRDockWidget(title, parent, flags)
{
}

void HDROperatorDockWidget::GetParameterValues(float values[10][256]) const
{
    std::memset(values, 0, sizeof(float) * 10 * 256);
    for (int k = 0; k < m_vSliders.size() && k < 10; ++k)
        values[k][0] = m_vSliders[k];
}

void HDROperatorDockWidget::SetOperator(const QString& kernel, const QVector<float>& sliders)
{
    m_sKernel = kernel;
    m_vSliders = sliders;
}

HDRExifDockwidget::HDRExifDockwidget(const QString& title, QWidget* parent, Qt::WindowFlags flags)
    : HDRDockWidget(title, parent, flags)
{
}

HDRHistogramDockWidget::HDRHistogramDockWidget(const QString& title, QWidget* parent, Qt::WindowFlags flags)
    : HDRDockWidget(title, parent, flags), m_pPictureLabel(new QLabel(ContentWidget()))
{
    m_pPictureLabel->setFixedSize(280, 160);
    ContentLayout()->addWidget(m_pPictureLabel);
}

void HDRHistogramDockWidget::SetPixmap(const QPixmap& pixmap)
{
    m_Pixmap = pixmap;
    m_pPictureLabel->setPixmap(pixmap);
}

HDRPostProcessingDockWidget::HDRPostProcessingDockWidget(const QString& title, QWidget* parent,
                                                         Qt::WindowFlags flags)
    : HDRDockWidget(title, parent, flags)
{
}
