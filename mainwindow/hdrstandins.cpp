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

HDRExifDockwidget::HDRExifDockwidget(const QString& title, QWidget* parent, Qt::WindowFlags flags)
    : HDRDockWidget(title, parent, flags)
{
}

HDRPresetsDockWidget* HDRPresetsDockWidget::s_pInstance = nullptr;

HDRPresetGroupBox::HDRPresetGroupBox(CPostProcessing* preset, QWidget* parent)
    : QGroupBox(preset ? preset->GetDisplayName() : QString(), parent),
      m_pPostProcessing(preset),
      m_pPictureLabel(new QLabel(this)),
      m_pResetButton(new QPushButton(this)),
      m_pSaveButton(new QPushButton(this))
{
    auto* layout = new QVBoxLayout(this);
    m_pPictureLabel->setFixedSize(128, 96);
    layout->addWidget(m_pPictureLabel);
    m_pResetButton->setToolTip(tr("Zurücksetzen"));
    m_pSaveButton->setToolTip(tr("Einstellungen speichern"));
    m_pResetButton->setEnabled(false);
    m_pSaveButton->setEnabled(false);
    layout->addWidget(m_pResetButton);
    layout->addWidget(m_pSaveButton);
}

void HDRPresetGroupBox::UpdateLabelPixmap()
{
    ++m_iLabelUpdates;
    m_pPictureLabel->setPixmap(CPostProcessing::CreatePixmap(false, true));
}

namespace
{
SParameter presetParameter(int kind, std::initializer_list<float> values)
{
    SParameter p;
    p.eType = kind;
    int i = 0;
    for (float v : values)
        p.pfValues[i++] = v;
    return p;
}
}  // namespace

HDRPresetsDockWidget::HDRPresetsDockWidget(const QString& title, QWidget* parent, Qt::WindowFlags flags)
    : HDRDockWidget(title, parent, flags)
{
    s_pInstance = this;
    // Until the presets catalogue is read, one gradient-domain tone mapping.
    auto* preset = new CPostProcessing();
    preset->SetDisplayName(QStringLiteral("Tonemapping Fattal"));
    SOperator op;
    op.Kernel = QStringLiteral("RV_calcPixelTMfattal");
    op.sDisplayName = QStringLiteral("Tonemapping Fattal");
    op.bCalcGradation = true;
    for (float slider : {1.0f, 0.65f, 0.25f, 0.0f, 0.0f})
        op.vParameters.append(presetParameter(0, {slider}));
    op.vParameters.append(
        presetParameter(2, {0.0f, 1.0f, 0.2f, 1.0f, 0.4f, 1.0f, 0.6f, 1.0f, 0.8f, 1.0f, 1.0f, 1.0f}));
    op.vParameters.append(presetParameter(5, {0.0f, 100.0f}));
    op.vParameters.append(presetParameter(6, {}));
    preset->m_vOperators.push_back(op);
    m_vPresets.append(preset);
    auto* tile = new HDRPresetGroupBox(preset, ContentWidget());
    ContentLayout()->addWidget(tile);
    m_vTiles.append(tile);
    m_pSelected = tile;
    m_PreviewTimer.setInterval(20);
}

HDRPresetsDockWidget::~HDRPresetsDockWidget()
{
    if (s_pInstance == this)
        s_pInstance = nullptr;
    qDeleteAll(m_vPresets);
}

void HDRPresetsDockWidget::resetCalculatedStates()
{
    for (HDRPresetGroupBox* tile : m_vTiles)
        tile->SetCalculated(false);
}

void HDRPresetsDockWidget::CreateAllPreviews(bool apply)
{
    ++m_iCreateCount;
    for (HDRPresetGroupBox* tile : m_vTiles)
        Q_EMIT updatePostProcessing(tile->PostProcessing(), tile, true);
    if (apply && m_pSelected)
        Q_EMIT updatePostProcessing(m_pSelected->PostProcessing(), m_pSelected, false);
}

unsigned int HDRPresetTimerStopHelper::m_uiRefCnt = 0;

HDRPresetTimerStopHelper::HDRPresetTimerStopHelper(HDRPresetsDockWidget* dock) : m_pDock(dock)
{
    if (m_uiRefCnt++ == 0 && m_pDock)
        m_pDock->PreviewTimer()->stop();
}

HDRPresetTimerStopHelper::~HDRPresetTimerStopHelper()
{
    if (--m_uiRefCnt == 0 && m_pDock)
        m_pDock->PreviewTimer()->start(20);
}
