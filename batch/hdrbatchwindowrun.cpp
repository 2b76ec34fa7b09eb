// The batch window's run: the start button, the opening, the resort-only run
// on the GUI thread, the processing run's hand-over to its worker
// (HDRBatchProcessThread) and the end (see hdrbatchwindow.h).
//
// When a run opens, every series frees its loaded images and keeps only its
// file paths, and the window copies everything the worker reads into one
// record (SBatchRun). The worker never reads a widget; it reports the series
// it has passed through a queued signal, and the GUI thread takes them out of
// view. The progress window is application-modal, so the window takes no
// input while a run is open.
#include "batch/hdrbatchwindow.h"

#include "appwindows/hdrprogresswindow.h"
#include "batch/hdrbatchexposurewidget.h"
#include "batch/hdrbatchprocessthread.h"
#include "batch/hdrbatchrun.h"
#include "model/hdroperatordockstate.h"
#include "model/postprocessingrun.h"
#include "model/rawdevelopmentstate.h"
#include "operators/hdroperatordockwidget.h"
#include "operators/hdrpresetgroupbox.h"
#include "operators/hdrpresetsdockwidget.h"
#include "services/hdrpixmapcreator.h"
#include "services/hdrprogressthread.h"
#include "services/hdrsafefile.h"
#include "services/options.h"
#include "services/optionswindowstate.h"
#include "services/hdrthreadjoin.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMutexLocker>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
bool usableTarget(const QString& text)
{
    const QFileInfo info(text);
    return !text.isEmpty() && info.isAbsolute() && info.isDir();
}
}  // namespace

void HDRBatchWindow::startClicked()
{
    if (m_sScannedSourceFolder.isEmpty() || getNumVisibleBatchExposures() == 0)
    {
        selectSource();
        if (m_sScannedSourceFolder.isEmpty())
            return;
    }
    if (!usableTarget(m_pTargetEdit->text()))
    {
        selectTarget();
        if (!usableTarget(m_pTargetEdit->text()))
            return;
    }
    QMutexLocker locker(&m_BatchLock);
    m_bStartPending = true;
    if (m_bLoading || !m_bPreviewsComplete)
    {
        // The end of the previews opens the run.
        m_pStartButton->setEnabled(false);
        m_pStartButton->setText(tr("starte..."));
        return;
    }
    startBatchProcess();
}

std::shared_ptr<SBatchRun> HDRBatchWindow::TakeRunRecord() const
{
    auto run = std::make_shared<SBatchRun>();
    run->iOutputMode = m_iOutputMode;
    run->sExtension = m_pFormatComboBox->currentData().toString();
    run->sTargetFolder = QDir::cleanPath(m_pTargetEdit->text());
    if (m_pOperatorDock)
    {
        run->sKernel = m_pOperatorDock->GetKernelName();
        m_pOperatorDock->GetParameterValues(&run->afParams[0][0]);
    }
    run->sMerge.sDock = m_pOperatorDock ? m_pOperatorDock->MergeState() : SHDROperatorDockState();
    run->sMerge.fDeGhostBlend = (m_pRAWState ? *m_pRAWState : SRAWDevelopmentState()).m_fDeGhostBlendSlider;
    run->sMerge.bTaken = true;
    if (m_iOutputMode == 0 && m_pPresetsDock)
    {
        HDRPresetGroupBox* tile = m_pPresetsDock->GetPresetGroupBox(s_uiCurrentPPPresetIdx);
        if (tile && tile->PostProcessing())
        {
            // Takes the dock's film-type choice into the preset, then copies it.
            CPostProcessingRun copy(*tile->PostProcessing());
            run->pPreset = std::make_shared<CPostProcessing>(copy.Preset());
        }
    }
    const SOptionsWindowState& options = OptionsWindowState();
    run->afLuminance[0] = options.fLuminanceR.load();
    run->afLuminance[1] = options.fLuminanceG.load();
    run->afLuminance[2] = options.fLuminanceB.load();
    run->sSave = SImageSaveSettings::Current();
    for (const HDRBatchExposureWidget* widget : m_vBatchExposures)
    {
        SBatchSeriesJob job;
        if (widget)
        {
            job.sTitle = widget->title();
            job.bActive = widget->isCheckable() && widget->isChecked();
            for (const SExposure& file : widget->RememberedFiles())
            {
                // The merge record holds at most this many exposures.
                if (job.vFiles.size() >= CExposureSeries::iMAX_EXPOSURES)
                    break;
                job.vFiles << file.m_sFilePath;
            }
        }
        run->vSeries.append(job);
    }
    return run;
}

void HDRBatchWindow::startBatchProcess()
{
    if (m_pProgressThread)
        return;
    stopPreviewCalculation();
    m_pProgressThread = new HDRProgressThread(1, 0);
    m_bCancelRequested = false;
    HDRProgressThread::OpenCategory(HDRBatchRun::uiCATEGORY, true);
    HDRProgressThread::AddMessage(HDRBatchRun::uiCATEGORY, tr("Progress Stapelverarbeitung starten"), 1);
    HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Stapelverarbeitung"));
    for (HDRBatchExposureWidget* widget : std::as_const(m_vBatchExposures))
    {
        if (!widget)
            continue;
        widget->RememberFilePaths();
        widget->DeleteExposureSeries();
    }
    if (m_pResortOnlyCheckBox->isChecked())
    {
        resortOnlyRun();
        return;
    }

    std::shared_ptr<const SBatchRun> run = TakeRunRecord();
    // The run computes at full size; the flag is put back at its end.
    m_bSavedPreviewMode = COptions::getInstance()->m_bPreviewMode;
    COptions::getInstance()->m_bPreviewMode = false;
    if (auto* window = dynamic_cast<HDRProgressWindow*>(m_pProgressThread->Window()))
    {
        if (QPushButton* cancel = window->EnableCancelButton(true))
            connect(cancel, &QPushButton::clicked, this, &HDRBatchWindow::progressCancelRequested);
    }
    m_pProcessThread = new HDRBatchProcessThread(run, &m_bCancelRequested);
    connect(m_pProcessThread, &HDRBatchProcessThread::removeBatchExposure, this,
            &HDRBatchWindow::disableBatchExposure);
    connect(m_pProcessThread, &QThread::finished, this, &HDRBatchWindow::batchProcessFinished);
    m_pProcessThread->start(QThread::InheritPriority);
}

void HDRBatchWindow::resortOnlyRun()
{
    const QString target = QDir::cleanPath(m_pTargetEdit->text());
    const QString source = QDir::cleanPath(m_pSourceEdit->text());
    const int n = m_vBatchExposures.size();
    for (int i = n - 1; i >= 0; --i)
    {
        HDRBatchExposureWidget* widget = m_vBatchExposures[i];
        if (widget && widget->isCheckable() && widget->isChecked())
        {
            QStringList files;
            for (const SExposure& file : widget->RememberedFiles())
                files << file.m_sFilePath;
            const HDRBatchRun::SMoveResult moved =
                HDRBatchRun::MoveSeriesFiles(target, widget->title(), files, source);
            for (int k = 0; k < moved.vFailed.size(); ++k)
                HDRProgressThread::AddMessage(
                    HDRBatchRun::uiCATEGORY,
                    tr("Datei konnte nicht verschoben werden: %1").arg(QDir::toNativeSeparators(moved.vFailed[k])) +
                        QStringLiteral(" (") + HDRSafeFile::ReasonText(moved.vFailedErrors.value(k, EIO)) +
                        QLatin1Char(')'),
                    1);
            for (const QString& skipped : moved.vSkipped)
                HDRProgressThread::AddMessage(
                    HDRBatchRun::uiCATEGORY,
                    tr("Verknüpfung oder Datei außerhalb des Quellordners übersprungen: %1")
                        .arg(QDir::toNativeSeparators(skipped)),
                    1);
        }
        removeBatchExposure((quint32)i);
        HDRProgressThread::AddMessage(HDRBatchRun::uiCATEGORY, 1.0f - (float)i / (float)n);
    }
    HDRProgressThread::AddMessage(HDRBatchRun::uiCATEGORY, 1.0f);
    batchProcessFinished();
}

void HDRBatchWindow::removeBatchExposure(quint32 index)
{
    if ((int)index >= m_vBatchExposures.size() || !m_vBatchExposures[(int)index])
        return;
    HDRBatchExposureWidget* widget = m_vBatchExposures[(int)index];
    if (s_pCurrentlyCutBatchExposure == widget)
    {
        s_pCurrentlyCutBatchExposure = nullptr;
        s_pCurrentlyCutExposureLabel = nullptr;
    }
    m_pSeriesLayout->removeWidget(widget);
    delete widget;
    m_vBatchExposures[(int)index] = nullptr;
    m_pSeriesGroup->setTitle(m_sSeriesTitle + QStringLiteral(": %1").arg(getNumVisibleBatchExposures()));
}

void HDRBatchWindow::progressCancelRequested()
{
    if (!m_bCancelRequested.exchange(true))
        HDRProgressThread::AddMessage(HDRBatchRun::uiCATEGORY, tr("Wird abgebrochen"), 1);
}

void HDRBatchWindow::batchProcessFinished()
{
    // Ends the display (after an error it first waits for the user).
    delete m_pProgressThread;
    m_pProgressThread = nullptr;
    if (m_pProcessThread)
    {
        while (!m_pProcessThread->wait(5))
            HDRPixmapHandOff::ServePending();
        HDRThreadJoin::Joined(m_pProcessThread);
        delete m_pProcessThread;
        m_pProcessThread = nullptr;
        COptions::getInstance()->m_bPreviewMode = m_bSavedPreviewMode;
    }
    // The window is reset for the next run, but the output format stays the
    // user's choice: the same entry of the same list picks the same format.
    const int format = m_pFormatComboBox->currentIndex();
    defaultClicked();
    m_pFormatComboBox->setCurrentIndex(format);
    if (!m_vBatchExposures.isEmpty())
        pathChanged(QString());
}
