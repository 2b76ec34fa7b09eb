// The post-processing dock's stencil area ("Kratzer/Sensorverunreinigungen"):
// a button that opens the stencil editor on the current post-processed
// picture, computed without stencils, and an on/off button that decides
// whether the post-processing run applies the editor's stencils (the
// engine's post-processing stencil copy mode, 1 when checked). Shown in the
// finish mode. The editor and the picture come from the dock's host.
#include "operators/hdrpostprocessingdockwidget.h"

#include "engine/core/RV_settings.h"
#include "model/postprocessing.h"
#include "operators/hdroperatordockshost.h"
#include "painter/hdrstencilpainter.h"
#include "services/options.h"
#include "views/hdrimagepreview.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

namespace
{
QString stencilToolTip(const QString& text)
{
    return QStringLiteral("<H3><p>") + text + QStringLiteral("</p></H3><p></p>");
}

// The preset's result must be computed again.
void markForRecompute(CPostProcessing* preset)
{
    if (preset)
        preset->m_bChanged = true;
}
}  // namespace

QWidget* HDRPostProcessingDockWidget::InitializeStencilPainter()
{
    auto* layout = new QVBoxLayout();
    m_pStencilGroupBox = new QGroupBox(tr("Kratzer/Sensorverunreinigungen"), this);
    m_pStencilGroupBox->setObjectName(QStringLiteral("m_pStencilArea"));
    m_pStencilGroupBox->setMaximumWidth(285);
    m_pStencilGroupBox->setToolTip(stencilToolTip(tr("tooltip Kratzer & Sensorfehler")));
    ContentLayout()->addWidget(m_pStencilGroupBox);
    m_pStencilGroupBox->setLayout(layout);

    auto* row = new QHBoxLayout();
    layout->addLayout(row);
    m_pStencilOpenButton = new QPushButton(tr("Korrekturfenster Öffnen"), this);
    m_pStencilOpenButton->setObjectName(QStringLiteral("stencil_open_button"));
    m_pStencilOpenButton->setToolTip(stencilToolTip(tr("tooltip Korrekturfenster Öffnen")));
    m_pStencilOpenButton->setFixedHeight(22);
    row->addWidget(m_pStencilOpenButton);
    m_pStencilActiveButton = new QPushButton(this);
    m_pStencilActiveButton->setObjectName(QStringLiteral("stencil_active_button"));
    m_pStencilActiveButton->setIcon(QIcon::fromTheme(QStringLiteral("StencilView"), QIcon()));
    m_pStencilActiveButton->setToolTip(stencilToolTip(tr("tooltip Stencil an/aus")));
    m_pStencilActiveButton->setFixedSize(22, 22);
    m_pStencilActiveButton->setCheckable(true);
    m_pStencilActiveButton->setChecked(true);
    row->addWidget(m_pStencilActiveButton);

    connect(m_pStencilOpenButton, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::stencilOpenButtonClicked);
    connect(m_pStencilActiveButton, &QPushButton::clicked, this,
            &HDRPostProcessingDockWidget::stencilActiveButtonClicked);
    return m_pStencilGroupBox;
}

void HDRPostProcessingDockWidget::SetStencilActiveModefromButton()
{
    RV_UI_SetPPStencilCopyMode(m_pStencilActiveButton->isChecked() ? 1u : 0u);
}

void HDRPostProcessingDockWidget::stencilActiveButtonClicked()
{
    SetStencilActiveModefromButton();
    markForRecompute(m_pCurrentPostProcessing);
    emit updateCurrentPostProcessing();
}

void HDRPostProcessingDockWidget::stencilOpenButtonClicked()
{
    IOperatorDocksHost* host = HDROperatorDocksHost::Get();
    CStencilPainter* editor = host->DocksStencilPainter();
    if (!editor)
        return;
    host->DocksStencilUndoPoint();
    host->CountUsage(QStringLiteral("m_iStencilWindowOpened"), 1);

    // The editor works on the result without stencils.
    const unsigned int copyMode = RV_UI_GetPPStencilCopyMode();
    RV_UI_SetPPStencilCopyMode(0);
    COptions* options = COptions::getInstance();
    const bool previewMode = options->m_bPreviewMode;
    HDRImagePreview* preview = host->DocksImagePreview();
    QPushButton* previewButton = preview ? preview->PreviewModeButton() : nullptr;
    if (previewMode || !previewButton)
    {
        markForRecompute(m_pCurrentPostProcessing);
        emit updateCurrentPostProcessing();
    }
    else
        previewButton->click();
    QCoreApplication::processEvents();
    // A run that was going on takes the request when it ends: wait for it.
    QElapsedTimer waited;
    waited.start();
    while (host->IsCalculationBusy() && waited.elapsed() < 600000)
    {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
        QThread::msleep(5);
    }
    RV_UI_SetPPStencilCopyMode(copyMode);

    int width = 0, height = 0;
    unsigned short* picture = host->DocksPPBuffer(&width, &height);
    if (picture && width > 0 && height > 0)
        editor->Show(picture, (unsigned int)width, (unsigned int)height);

    // Closing the editor switches the stencils on.
    m_pStencilActiveButton->setChecked(true);
    SetStencilActiveModefromButton();
    markForRecompute(m_pCurrentPostProcessing);
    if (options->m_bPreviewMode == previewMode || !previewButton)
        emit updateCurrentPostProcessing();
    else
        previewButton->click();
}
