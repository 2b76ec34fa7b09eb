#include "mainwindow/hdrstandins.h"

#include "model/postprocessing.h"

#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>

#include <cstring>
#include <initializer_list>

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
