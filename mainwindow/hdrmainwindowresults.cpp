// The read side of the main window's work: which buffer is the current
// result at each stage, the pictures for the preview's before/after swap,
// and the display of the series, an exposure, a weight map or the
// post-processing result in the central preview, the histogram dock and the
// histogram action's icon.
//
// The stage is not stored: the exposure stage lasts while the
// exposure-series dock is shown, the tone-mapping stage while it is hidden.
// "Working" size means preview size while the preview mode of COptions is on,
// full size otherwise.
#include "mainwindow/hdrmainwindow.h"
#include "engine/core/RV_diagnostics.h"

#include "views/hdrhistogramdockwidget.h"
#include "model/exposureseries.h"
#include "model/postprocessing.h"
#include "services/hdrprogressthread.h"
#include "services/options.h"
#include "views/hdrimagepreview.h"

#include "engine/core/RV_settings.h"
#include "operators/hdroperatordockwidget.h"
#include "operators/hdrpostprocessingdockwidget.h"
#include "operators/hdrpresetsdockwidget.h"
#include "views/hdrcomparedockwidget.h"
#include "views/hdrexifdockwidget.h"
#include "views/hdrexposuredockwidget.h"

#include <QPixmap>
#include <QAction>
#include <QCoreApplication>
#include <QIcon>
#include <QLabel>
#include <QToolBar>

#include <cstdio>

namespace
{
bool previewMode()
{
    return COptions::getInstance()->m_bPreviewMode;
}

// The working size and buffer of an image (series or exposure).
unsigned short* workingBuffer(IExposure* image, int* width, int* height)
{
    const bool preview = previewMode();
    *width = (int)(preview ? image->m_uiWidthPrev : image->m_uiWidth);
    *height = (int)(preview ? image->m_uiHeightPrev : image->m_uiHeight);
    return preview ? image->m_pusBufferPrev : image->m_pusBuffer;
}

unsigned short* none(int* width, int* height)
{
    *width = 0;
    *height = 0;
    return nullptr;
}
}  // namespace

bool HDRMainWindow::IsExposureStage() const
{
    return m_pExposureSeriesDock && m_pExposureSeriesDock->isVisibleTo(const_cast<HDRMainWindow*>(this));
}

// ---------------------------------------------------------------------------
// Buffer accessors

unsigned short* HDRMainWindow::GetActualMasterBuffer(int* width, int* height)
{
    if (!m_pExposureSeries || !m_pExposureSeries->m_pMaster)
        return none(width, height);
    int w = 0, h = 0;
    workingBuffer(m_pExposureSeries, &w, &h);
    int ew = 0, eh = 0;
    unsigned short* buffer = workingBuffer(m_pExposureSeries->m_pMaster, &ew, &eh);
    *width = w;
    *height = h;
    return buffer;
}

unsigned short* HDRMainWindow::GetActualHDRBuffer(int* width, int* height)
{
    if (!m_pExposureSeries)
        return none(width, height);
    return workingBuffer(m_pExposureSeries, width, height);
}

unsigned short* HDRMainWindow::GetActualPPBuffer(int* width, int* height)
{
    if (IsExposureStage() || !m_pExposureSeries || !m_pCurrentPostProcessing || !CPostProcessing::GetBuffer())
        return none(width, height);
    const QSize size = CPostProcessing::GetBufferSize();
    if (size.width() < 1 || size.height() < 1)
        return none(width, height);
    *width = size.width();
    *height = size.height();
    return CPostProcessing::GetBuffer();
}

unsigned short* HDRMainWindow::GetActualResultBuffer(int* width, int* height)
{
    if (!m_pExposureSeries)
        return none(width, height);
    if (IsExposureStage())
        return workingBuffer(m_pExposureSeries, width, height);
    // The post-processing buffer with its own size: a buffer is never handed
    // out with another buffer's size (it may be smaller than the working size
    // or missing after a failed allocation).
    const QSize size = CPostProcessing::GetBufferSize();
    if (!CPostProcessing::GetBuffer() || size.width() < 1 || size.height() < 1)
        return none(width, height);
    *width = size.width();
    *height = size.height();
    return CPostProcessing::GetBuffer();
}

// ---------------------------------------------------------------------------
// Picture accessors (the preview's before/after swap)

QPixmap HDRMainWindow::GetSourceImage()
{
    int w = 0, h = 0;
    const unsigned short* buffer = IsExposureStage() ? GetActualMasterBuffer(&w, &h) : GetActualHDRBuffer(&w, &h);
    QPixmap pixmap;
    CreatePixmap(pixmap, buffer, w, h);
    return pixmap;
}

QPixmap HDRMainWindow::GetResultImage()
{
    QPixmap pixmap;
    if (!IsExposureStage())
    {
        int w = 0, h = 0;
        const unsigned short* buffer = GetActualPPBuffer(&w, &h);
        CreatePixmap(pixmap, buffer, w, h);
        return pixmap;
    }
    if (m_pDisplayedExposure)
        return m_bDisplayedExposureColour ? m_pDisplayedExposure->CreatePixmap(-1, -1)
                                          : m_pDisplayedExposure->CreatePixmapFromWeightmap(-1, -1);
    if (!m_pExposureSeries)
        return pixmap;
    if (m_act.toolBarPaint && m_act.toolBarPaint->isVisibleTo(this))
        return seriesPicture();
    int w = 0, h = 0;
    const unsigned short* buffer = GetActualHDRBuffer(&w, &h);
    CreatePixmap(pixmap, buffer, w, h);
    return pixmap;
}

// ---------------------------------------------------------------------------
// Display

QPixmap HDRMainWindow::seriesPicture()
{
    if (!m_pExposureSeries)
        return QPixmap();
    if (m_act.toolBarPaint && m_act.toolBarPaint->isVisibleTo(this))
    {
        const float weight = m_pImagePreview ? m_pImagePreview->GetWeightSliderValue() : 0.0f;
        return m_pExposureSeries->CreatePixmapWeighted(-1, -1, weight,
                                                       m_pExposureSeriesDock->GetExposureByWeightColor(0),
                                                       m_pExposureSeriesDock->GetExposureByWeightColor(1),
                                                       m_pExposureSeriesDock->GetExposureByWeightColor(2));
    }
    return m_pExposureSeries->CreatePixmap(-1, -1);
}

void HDRMainWindow::dockHistogram(IExposure* exposure)
{
    const QSize label = m_pHistogramDock->PictureLabel()->size();
    updateHistogramDisplay(exposure, false, label.width(), label.height(), true);
}

void HDRMainWindow::showResultImage()
{
    if (m_pExposureSeries)
    {
        m_pImagePreview->SetPixmap(seriesPicture());
        m_pExifDock->UpdateExif(m_pExposureSeries->m_pMaster);
        dockHistogram(m_pExposureSeries);
        m_pDisplayedExposure = nullptr;
    }
    m_pExposureSeriesDock->resetLabelHighlights();
    if (m_pPresetsDockWidget->isVisibleTo(this))
        m_pPresetsDockWidget->resetLabelHighlights();
}

void HDRMainWindow::displayExposureColour(CExposure* e)
{
    if (e)
    {
        if (e == m_pDisplayedExposure && m_bDisplayedExposureColour)
            showResultImage();
        else
        {
            m_pImagePreview->SetPixmap(e->CreatePixmap(-1, -1));
            dockHistogram(e);
            m_pDisplayedExposure = e;
            m_bDisplayedExposureColour = true;
            m_pExifDock->UpdateExif(e);
        }
    }
    updateDockWidgets(1);
}

void HDRMainWindow::displayExposureWeightmap(CExposure* e)
{
    if (e)
    {
        if (e == m_pDisplayedExposure && !m_bDisplayedExposureColour)
            showResultImage();
        else
        {
            m_pImagePreview->SetPixmap(e->CreatePixmapFromWeightmap(-1, -1));
            dockHistogram(e);
            m_pDisplayedExposure = e;
            m_bDisplayedExposureColour = false;
            m_pExifDock->UpdateExif(e);
        }
    }
    updateDockWidgets(1);
}

namespace
{
// The twelve actions that need a series with at least one exposure.
void enableSeriesActions(HDRMainWindow* w, bool enable)
{
    for (QAction* a : {w->Actions().rawModuleAct, w->Actions().editExposureLatitudeAct, w->Actions().saveResultImageAct, w->Actions().sendResultImageToAct,
                       w->Actions().sendResultImageToTessalyAct, w->Actions().printResultImageAct, w->Actions().editWeightMapsAct,
                       w->Actions().postProcessingAct, w->Actions().showExifAct, w->Actions().showHistogramAct, w->Actions().showHistogramMenuAct,
                       w->Actions().showFullscreenAct})
        if (a)
            a->setEnabled(enable);
}
}  // namespace

void HDRMainWindow::updateExposureDisplay(bool bKeepDisplayedExposure, bool bShowPicture, bool bRefreshDockOnly)
{
    if (!m_pExposureSeries || m_pExposureSeries->m_vExposures.isEmpty())
    {
        m_pImagePreview->Clear();
        m_pExposureSeriesDock->UpdateDisplay(nullptr, bRefreshDockOnly);
        m_pExposureSeriesDock->resetLabelHighlights();
        m_pDisplayedExposure = nullptr;
        enableSeriesActions(this, false);
        m_act.toolBarPaint->hide();
        m_act.showHistogramAct->setIcon(QIcon::fromTheme(QStringLiteral("histogramm")));
        return;
    }
    // A displayed exposure that left the series is no longer shown.
    if (m_pDisplayedExposure && !m_pExposureSeries->Exists(m_pDisplayedExposure))
        m_pDisplayedExposure = nullptr;
    if (bKeepDisplayedExposure && m_pDisplayedExposure)
    {
        if (m_bDisplayedExposureColour)
        {
            if (bShowPicture)
                m_pImagePreview->SetPixmap(m_pDisplayedExposure->CreatePixmap(-1, -1));
        }
        else if (bShowPicture)
        {
            m_pImagePreview->SetPixmap(m_pDisplayedExposure->CreatePixmapFromWeightmap(-1, -1));
            dockHistogram(m_pDisplayedExposure);
        }
    }
    else
    {
        if (bShowPicture)
        {
            m_pImagePreview->SetPixmap(seriesPicture());
            dockHistogram(m_pExposureSeries);
        }
        m_pDisplayedExposure = nullptr;
        m_pExposureSeriesDock->resetLabelHighlights();
    }
    m_pExposureSeriesDock->UpdateDisplay(m_pExposureSeries, bRefreshDockOnly);
    enableSeriesActions(this, true);
    m_recompute.ApplyPendingFit();
}

void HDRMainWindow::updateHistogramDisplay(IExposure* pExposure, bool bPostProcessing, int iWidth, int iHeight,
                                           bool bToDock)
{
    bool f[HDRHistogramDockWidget::eSwitchCount];
    m_pHistogramDock->GetSwitchStates(f);
    QPixmap large, small;
    if (pExposure)
    {
        large = pExposure->CreateHistogram(iWidth, iHeight, f[0], f[1], f[2], f[3], f[4]);
        small = pExposure->CreateHistogram(32, 28, f[0], f[1], f[2], f[3], f[4]);
    }
    else if (bPostProcessing)
    {
        large = CPostProcessing::CreateHistogram(iWidth, iHeight, f[0], f[1], f[2], f[3], f[4]);
        small = CPostProcessing::CreateHistogram(32, 28, f[0], f[1], f[2], f[3], f[4]);
    }
    if (bToDock)
        m_pHistogramDock->SetPixmap(large);
    else
        m_pImagePreview->SetPixmap(large);
    m_act.showHistogramAct->setIcon(QIcon(small));
}

void HDRMainWindow::showHistogram()
{
    if (!m_pExposureSeries)
        return;
    if (IsExposureStage())
        updateHistogramDisplay(m_pDisplayedExposure ? static_cast<IExposure*>(m_pDisplayedExposure)
                                                    : static_cast<IExposure*>(m_pExposureSeries),
                               false, -1, -1, false);
    else if (m_pCurrentPostProcessing)
    {
        int w = 0, h = 0;
        workingBuffer(m_pExposureSeries, &w, &h);
        updateHistogramDisplay(nullptr, true, w, h, false);
    }
    m_pImagePreview->SetIsHistogram(true);
}

void HDRMainWindow::updateHistogram()
{
    if (!m_pExposureSeries)
        return;
    if (IsExposureStage())
        dockHistogram(m_pDisplayedExposure ? static_cast<IExposure*>(m_pDisplayedExposure)
                                           : static_cast<IExposure*>(m_pExposureSeries));
    else if (m_pCurrentPostProcessing)
    {
        const QSize label = m_pHistogramDock->PictureLabel()->size();
        updateHistogramDisplay(nullptr, true, label.width(), label.height(), true);
    }
    if (m_pImagePreview->IsHistogram())
        showHistogram();
}

void HDRMainWindow::showHistogramClicked()
{
    auto* action = qobject_cast<QAction*>(sender());
    if (action == m_act.showHistogramAct)
        m_act.showHistogramMenuAct->setChecked(m_act.showHistogramAct->isChecked());
    else if (action == m_act.showHistogramMenuAct)
        m_act.showHistogramAct->setChecked(m_act.showHistogramMenuAct->isChecked());
    else
        return;
    m_pHistogramDock->setVisible(action->isChecked());
}

void HDRMainWindow::UpdateCompareWindow()
{
    if (!m_pCompareDock)
        return;
    if (!m_pHDROperatorDock->isVisibleTo(this) && !m_pPostProcessingDockWidget->isVisibleTo(this))
        return;
    if (m_pCompareDock->Refresh())
    {
        RV_Diag(RV_DIAG_INFO, "m_pCompareDock->Refresh()\n");
        std::fflush(stdout);
    }
}

void HDRMainWindow::showLimitsClicked()
{
    if (!m_pExposureSeries)
        return;
    const bool exposureStage = IsExposureStage();
    updateExposureDisplay(true, exposureStage, false);
    if (exposureStage)
        return;
    HDRProgressThread progress(3, getProgressThreadDelay());
    HDRProgressThread::OpenCategory(5, false);
    HDRProgressThread::OpenCategory(12, false);
    HDRProgressThread::OpenCategory(13, false);
    HDRProgressThread::AddMessage(5, tr("Berechne Post Processing"), 0);
    HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Tonemapping"));
    m_pCurrentPostProcessing = nullptr;
    m_pPresetsDockWidget->CreateAllPreviews(true);
    m_pImagePreview->SetRefreshButtonEnabled(false);
}

void HDRMainWindow::showHeatmapClicked()
{
    if (!m_pExposureSeries)
        return;
    HDRProgressThread progress(1, getProgressThreadDelay() / 2);
    // The heat map is drawn by the merge: an empty snapshot makes it merge.
    m_pExposureSeries->HasStateChanged(true);
    m_recompute.RunMerge(false);
    updateExposureDisplay(true, IsExposureStage() || m_act.showFullscreenAct->isChecked(), true);
}
