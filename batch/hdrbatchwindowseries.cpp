// The batch window's folder scan, its series list, the previews and the
// editing of the grouping (see hdrbatchwindow.h).
//
// The scan lists the source folder on the GUI thread and loads the kept files
// in waves of worker threads (HDRBatchLoadThread), which decode and prepare
// each image; the GUI thread groups the prepared images one at a time, in the
// order the loads finish, and fills the progress bar up to 80 %. The previews
// thread (HDRBatchPreviewsThread) then computes the result thumbnails in
// index order and fills the bar to 100 %. Every edit and every new scan first
// stops the previews thread and waits for it, so a worker never works on a
// series the GUI thread changes.
//
// Both workers run at low priority, not at idle priority: an idle-priority
// thread gets no processor time at all while any other program is busy, so
// the scan could stall on a loaded machine.
#include "batch/hdrbatchwindow.h"

#include "batch/hdrbatchrun.h"

#include "batch/hdrbatchexposurewidget.h"
#include "batch/hdrbatchloadthread.h"
#include "batch/hdrbatchpreviewsthread.h"
#include "model/batchrules.h"
#include "model/exposure.h"
#include "model/exposureseries.h"
#include "operators/hdrpresetgroupbox.h"
#include "operators/hdrpresetsdockwidget.h"
#include "widgets/hdrdialogservice.h"
#include "engine/core/RV_diagnostics.h"
#include "services/hdrthreadjoin.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMutexLocker>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace
{
// Preview range that names no index: only the series without a current
// preview are computed.
constexpr int iPREVIEWS_PENDING_ONLY = -2;

// Whether a series widget is in view: not taken out by removing its series
// (a widget just added counts before the event loop has shown it).
bool inView(const QWidget* widget)
{
    // Qt marks a new widget as hidden too, but sets WA_WState_ExplicitShowHide only once show() or
    // hide() has run. A null entry, or a widget on which disableBatchExposure called hide(), is
    // out of view. A widget just put into the layout is hidden without the attribute and so still
    // counts.
    return widget && !(widget->isHidden() && widget->testAttribute(Qt::WA_WState_ExplicitShowHide));
}
}  // namespace

bool HDRBatchWindow::caseInsensitiveGreaterThan(const QString& a, const QString& b)
{
    return BatchRules::CaseInsensitiveGreaterThan(a, b);
}

// Writes the texts that close a scan. The texts shown while work is under way go straight to the
// label, so the count of unreadable files appears only with the final state. The tool tip then
// names each skipped file with its reason, one per line, and it is emptied when nothing was
// skipped.
void HDRBatchWindow::setStatusText(const QString& text)
{
    if (m_sSkippedFiles.isEmpty())
    {
        m_pStatusLabel->setText(text);
        m_pStatusLabel->setToolTip(QString());
        return;
    }
    m_pStatusLabel->setText(text + QStringLiteral(" - ") +
                            tr("%1 Datei(en) konnten nicht gelesen werden").arg(m_sSkippedFiles.size()));
    m_pStatusLabel->setToolTip(m_sSkippedFiles.join(QLatin1Char('\n')));
}

// ---------------------------------------------------------------------------
// Source folder

void HDRBatchWindow::pathChanged(const QString& text)
{
    // The argument is ignored and the source edit is read instead, which is why
    // batchProcessFinished can call this with an empty string.
    Q_UNUSED(text);
    const QString source = m_pSourceEdit->text();
    const QFileInfo info(source);
    if (source.isEmpty() || info.isRelative() || !info.isDir())
    {
        // Both workers stop before the list is cleared, because the previews thread holds pointers
        // to the series that the widgets own. Emptying m_sScannedSourceFolder makes the same
        // folder count as new when it is entered again.
        stopImageLoading();
        stopPreviewCalculation();
        m_sScannedSourceFolder.clear();
        clearBatchExposures();
        m_pStatusLabel->setText(tr("Bitte gültigen Quell & Zielordner wählen..."));
        m_pStatusLabel->setToolTip(QString());
        return;
    }
    // Only a changed path starts a scan from here. The filter, extension, recursion and match mode
    // handlers have to rescan the same folder, so they call startImageLoading themselves.
    if (source == m_sScannedSourceFolder)
        return;
    m_sScannedSourceFolder = source;
    startImageLoading();
}

// ---------------------------------------------------------------------------
// The scan

void HDRBatchWindow::startImageLoading()
{
    // Besides ending an earlier scan, this sets the wave counters to 0 and m_bLoading to false.
    // The branch for an empty list below depends on that, since startPreviewCalculation returns at
    // once while m_bLoading is set.
    stopImageLoading();
    m_sSkippedFiles.clear();
    m_pStatusLabel->setText(tr("Der Quellordner wird nach Dateien durchsucht."));
    m_pStatusLabel->setToolTip(QString());
    // Painted at once, before the listing; no events are handled here, so
    // nothing else can run inside the scan.
    m_pStatusLabel->repaint();

    RV_Diag(RV_DIAG_INFO, "LoadPath: %s\n", m_sScannedSourceFolder.toLocal8Bit().constData());
    const QStringList files = BatchRules::ListFolder(m_sScannedSourceFolder, m_pRecursiveCheckBox->isChecked());
    RV_Diag(RV_DIAG_INFO, "Batchfiles before Extension Filter: %d\n", (int)files.size());
    QStringList kept = BatchRules::FilterFiles(files, m_pExtensionComboBox->currentData().toUInt(),
                                               m_pFilterEdit->text());
    RV_Diag(RV_DIAG_INFO, "Batchfiles after Extension Filter: %d\n", (int)kept.size());
    // The pictures earlier runs wrote (into this folder, say) are no exposures.
    kept = HDRBatchRun::WithoutResults(kept);
    if (kept.isEmpty())
    {
        // Nothing to load: the empty list's previews end at once ("Starten").
        startPreviewCalculation(-1, -1, true);
        return;
    }
    // One thread object is made per kept file, in list order, but none is started here. That order
    // is also the order of placing, because the position in m_vLoadThreads is what m_iWaveEnd and
    // m_iPlacedLoads count.
    for (const QString& file : kept)
    {
        auto* thread = new HDRBatchLoadThread();
        thread->m_sFilePath = file;
        connect(thread, &QThread::finished, this, &HDRBatchWindow::loadThreadFinished);
        m_vLoadThreads.append(thread);
    }
    m_pStatusLabel->setText(tr("Order wird nach Belichtungsreihen durchsucht..."));
    // The flag may be set after the threads have started: their finished signals are queued to the
    // GUI thread, so loadThreadFinished cannot run before this method has returned to the event
    // loop. Were it to run with the flag still false, it would drop the signal and the wave would
    // never end.
    m_bLoading = startLoadThreads();
    if (m_bLoading)
    {
        m_pProgressBar->setValue(0);
        m_pProgressBar->setEnabled(true);
    }
}

void HDRBatchWindow::stopImageLoading()
{
    {
        // The lock is held while the threads are waited for, so a load thread must not take
        // m_BatchLock, or both sides would wait for each other.
        QMutexLocker locker(&m_BatchLock);
        for (QThread* thread : std::as_const(m_vLoadThreads))
        {
            // Signals are blocked before the wait, so a load that ends during it does not report
            // to loadThreadFinished. A signal queued earlier can still arrive; that method then
            // finds m_bLoading false or does not find the sender in the list.
            thread->blockSignals(true);
            if (thread->isRunning())
                thread->wait();
            HDRThreadJoin::Joined(thread);
            // The thread object deletes an exposure nobody took.
            delete thread;
        }
        m_vLoadThreads.clear();
        m_iLoadedFiles = 0;
        m_iRunningLoads = 0;
        m_iPlacedLoads = 0;
        m_iWaveEnd = 0;
        m_bLoading = false;
    }
    if (m_pProgressBar)
    {
        m_pProgressBar->setValue(0);
        m_pProgressBar->setEnabled(false);
    }
}

// Starts the next wave and returns false when no unstarted thread is left. The wave is as large as
// the chosen series size, or as the number of processor threads in automatic mode (value 0). With
// 8 files and 3 per series the waves end at 3, 6 and 8, which are the successive values of
// m_iWaveEnd.
bool HDRBatchWindow::startLoadThreads()
{
    QMutexLocker locker(&m_BatchLock);
    int limit = m_pMatchModeComboBox->currentData().toInt();
    // idealThreadCount() returns -1 when the number cannot be found, hence the lower bound of 1.
    // With a limit of 0 no thread would start and the scan would stop there.
    if (limit <= 0)
        limit = std::max(1, QThread::idealThreadCount());
    int started = 0;
    for (QThread* thread : std::as_const(m_vLoadThreads))
    {
        if (started >= limit)
            break;
        // A thread that has finished stays in the list until the scan is stopped, and start()
        // would run it a second time. Skipping it makes the loop go on at the first file not yet
        // loaded.
        if (thread->isRunning() || thread->isFinished())
            continue;
        thread->start(QThread::LowPriority);
        ++started;
        m_iWaveEnd = (int)m_vLoadThreads.indexOf(thread) + 1;
    }
    m_iRunningLoads += started;
    return started > 0;
}

// Takes the exposure out of a finished thread and finds its series. From TakeExposure on, this
// method must pass the exposure to a series or delete it. A missing exposure is listed as skipped
// only when the thread gives a reason; without one the file is passed over silently.
void HDRBatchWindow::placeLoadedPicture(HDRBatchLoadThread* thread)
{
    CExposureBatch* exposure = thread->TakeExposure();
    if (!exposure && !thread->FailureText().isEmpty())
    {
        m_sSkippedFiles.append(QDir::toNativeSeparators(thread->m_sFilePath) + QStringLiteral(": ") +
                               thread->FailureText());
        RV_Diag(RV_DIAG_WARNING, "Batch: skipped %s (%s)\n", thread->m_sFilePath.toLocal8Bit().constData(),
                thread->FailureText().toLocal8Bit().constData());
    }
    if (exposure)
    {
        const int perSeries = m_pMatchModeComboBox->currentData().toInt();
        int best = -1;
        bool place = true;
        // A match mode of 0 groups by luminance and by how well the picture matches each series.
        // Another value gives the fixed number of pictures per series, and then only the fill
        // count and the picture size are compared.
        if (perSeries == 0)
        {
            const float luminance = thread->Luminance();
            place = BatchRules::LuminanceAccepted(luminance);
            if (place)
            {
                QVector<int> counts;
                // One count is kept for each list entry, removed ones included, so that the index
                // ChooseSeries returns can be used directly on m_vBatchExposures.
                for (HDRBatchExposureWidget* widget : std::as_const(m_vBatchExposures))
                    // A removed entry is offered nothing.
                    counts.append(widget ? widget->ExposureCount() : CExposureSeries::iMAX_EXPOSURES);
                best = BatchRules::ChooseSeries(counts, luminance, [&](int i) {
                    return m_vBatchExposures[i] ? m_vBatchExposures[i]->CalculateMatch(exposure) : 0.0f;
                });
            }
        }
        else
        {
            QVector<BatchRules::SSeriesShape> shapes;
            for (HDRBatchExposureWidget* widget : std::as_const(m_vBatchExposures))
            {
                const CExposureSeries* series = widget ? widget->ExposureSeries() : nullptr;
                // An entry without a series is reported as holding perSeries pictures, that is as
                // a full group with no size, and the positions still agree with m_vBatchExposures.
                shapes.append(series ? BatchRules::SSeriesShape{widget->ExposureCount(), (int)series->m_uiWidth,
                                                                (int)series->m_uiHeight}
                                     : BatchRules::SSeriesShape{perSeries, 0, 0});
            }
            best = BatchRules::ChooseFixedGroup(shapes, perSeries, (int)thread->Width(), (int)thread->Height());
        }
        // There are three ways out. A picture whose luminance is not accepted is deleted, a
        // negative index opens a new series with it, and otherwise it joins the chosen one. When
        // that series refuses it, the exposure still belongs to this method and is deleted.
        if (!place)
            delete exposure;
        else if (best < 0)
            addBatchExposureSeries(exposure);
        else if (!appendToBatchExposureSeries(best, exposure))
            delete exposure;
    }
    for (int i = m_vBatchExposures.size() - 1; i >= 0; --i)
        if (m_vBatchExposures[i] && m_vBatchExposures[i]->ExposureSeries())
            m_vBatchExposures[i]->ExposureSeries()->RemoveFullSizeBuffer();
}

// Counts down the running wave and acts only when its last thread reports. With 5 files and a
// limit of 3, the third signal places files 0 to 2 and starts files 3 and 4; the fifth signal
// places those, finds nothing more to start and ends the loading.
void HDRBatchWindow::loadThreadFinished()
{
    // The lock is held to the end of the method, while startLoadThreads and
    // startPreviewCalculation lock m_BatchLock again further down. The mutex therefore has to be
    // one that the same thread can lock repeatedly.
    QMutexLocker locker(&m_BatchLock);
    if (!m_bLoading)
        return;
    // Compared as a pointer only: a stopped scan's thread may be gone.
    const int at = m_vLoadThreads.indexOf(static_cast<QThread*>(sender()));
    if (at >= 0)
    {
        ++m_iLoadedFiles;
        m_pProgressBar->setValue(
            BatchRules::LoadingProgress(m_pProgressBar->maximum(), m_iLoadedFiles, m_vLoadThreads.size()));
        --m_iRunningLoads;
        if (m_iRunningLoads > 0)
            return;
        // The wave has ended. Its pictures are placed in file order, so that
        // the grouping does not depend on which thread finished first.
        for (; m_iPlacedLoads < m_iWaveEnd; ++m_iPlacedLoads)
            placeLoadedPicture(static_cast<HDRBatchLoadThread*>(m_vLoadThreads[m_iPlacedLoads]));
    }
    else if (m_iRunningLoads > 0)
    {
        // The sender is not a thread of this scan, so the signal is left over from a stopped one.
        // It must not change the counters while a wave is still running.
        return;
    }

    // The wave has ended: the next one, or the end of loading.
    startLoadThreads();
    // startLoadThreads adds the threads it started to m_iRunningLoads, which was 0 here. A value
    // above 0 means that another wave is on its way.
    if (m_iRunningLoads > 0)
        return;
    if (m_pMatchModeComboBox->currentData().toInt() == 0)
        refreshBatchExposures();
    // Sets the bar to the share reserved for loading; calculatePreview fills the remaining fifth.
    // m_bLoading has to be false before the previews are started below, because
    // startPreviewCalculation does nothing while it is set.
    m_pProgressBar->setValue((int)((float)m_pProgressBar->maximum() * 0.8f));
    m_bLoading = false;
    for (HDRBatchExposureWidget* widget : std::as_const(m_vBatchExposures))
        if (widget)
            widget->m_bReady = true;
    startPreviewCalculation(-1, -1, true);
}

// ---------------------------------------------------------------------------
// Rescans

void HDRBatchWindow::extensionSelected(int index)
{
    Q_UNUSED(index);
    stopImageLoading();
    stopPreviewCalculation();
    clearBatchExposures();
    startImageLoading();
}

void HDRBatchWindow::filterTextChanged()
{
    stopImageLoading();
    stopPreviewCalculation();
    clearBatchExposures();
    startImageLoading();
}

void HDRBatchWindow::recursiveClicked()
{
    // The order matters: both workers end first, then the widgets and their series are deleted,
    // and only then does the new scan fill the list again.
    stopImageLoading();
    stopPreviewCalculation();
    clearBatchExposures();
    startImageLoading();
}

void HDRBatchWindow::matchModeSelected(int index)
{
    Q_UNUSED(index);
    // The same value decides the grouping in placeLoadedPicture and the wave size in
    // startLoadThreads, so a change needs the files loaded again and not only regrouped.
    s_uiNumExposuresPerSeries = m_pMatchModeComboBox->currentData().toUInt();
    stopImageLoading();
    stopPreviewCalculation();
    clearBatchExposures();
    startImageLoading();
}

void HDRBatchWindow::resetFilterClicked()
{
    m_pFilterEdit->setText(QString());
    filterTextChanged();
}

// ---------------------------------------------------------------------------
// The series widget list

HDRBatchExposureWidget* HDRBatchWindow::addBatchExposureSeries(CExposureBatch* exposure)
{
    auto* widget = new HDRBatchExposureWidget(m_iWindowMode, m_pOperatorDock, m_pPresetsDock);
    m_pSeriesLayout->addWidget(widget, 0);
    // The position given here stays valid until the whole list is cleared. A series taken out
    // later leaves a hidden widget or a null entry behind, so the indices held by the previews
    // thread and the processing run keep naming the same series.
    m_vBatchExposures.append(widget);
    appendToBatchExposureSeries(m_vBatchExposures.size() - 1, exposure);
    m_pSeriesContainer->adjustSize();
    m_pSeriesGroup->setTitle(m_sSeriesTitle + QStringLiteral(": %1").arg(getNumVisibleBatchExposures()));
    connect(widget, &HDRBatchExposureWidget::openSeriesAsProject, this,
            &HDRBatchWindow::contextMenuOpenSeriesAsProject);
    connect(widget, &HDRBatchExposureWidget::removeSeries, this, &HDRBatchWindow::contextMenuRemoveSeries);
    connect(widget, &HDRBatchExposureWidget::createNewSeries, this, &HDRBatchWindow::contextCreateNewSeries);
    connect(widget, &HDRBatchExposureWidget::cutExposure, this, &HDRBatchWindow::contextMenuCutExposure);
    connect(widget, &HDRBatchExposureWidget::pasteExposure, this, &HDRBatchWindow::contextMenuPasteExposure);
    connect(widget, &HDRBatchExposureWidget::removeExposure, this, &HDRBatchWindow::contextMenuRemoveExposure);
    clearPreviewLabel();
    return widget;
}

// Returns false for a bad index, a removed entry or a refusal by the widget. The exposure then
// still belongs to the caller.
bool HDRBatchWindow::appendToBatchExposureSeries(int index, CExposureBatch* exposure)
{
    if (index < 0 || index >= m_vBatchExposures.size() || !m_vBatchExposures[index])
        return false;
    return m_vBatchExposures[index]->AddExposureBatch(exposure);
}

void HDRBatchWindow::refreshBatchExposures()
{
    for (HDRBatchExposureWidget* widget : std::as_const(m_vBatchExposures))
        if (widget)
            widget->RefreshExposureSeries(true);
}

// Deletes the widgets together with their series and stops no worker itself, so the callers must
// have ended the loading and the previews before.
void HDRBatchWindow::clearBatchExposures()
{
    m_bCancelRequested = false;
    for (int i = m_vBatchExposures.size() - 1; i >= 0; --i)
    {
        HDRBatchExposureWidget* widget = m_vBatchExposures[i];
        // removeBatchExposure has already deleted this widget and left a null entry in its place.
        if (!widget)
            continue;
        m_pSeriesLayout->removeWidget(widget);
        delete widget;
    }
    m_vBatchExposures.clear();
    m_pSeriesGroup->setTitle(m_sSeriesTitle);
    // Both pointers may refer to a widget just deleted or to one of its labels, so a later paste
    // must not find them set.
    s_pCurrentlyCutBatchExposure = nullptr;
    s_pCurrentlyCutExposureLabel = nullptr;
    clearPreviewLabel();
    m_pAllActiveButton->setEnabled(false);
    m_pAllInactiveButton->setEnabled(false);
    m_pOnePicSeriesButton->setEnabled(false);
    m_pLoadSelectedButton->setEnabled(false);
}

int HDRBatchWindow::getNumVisibleBatchExposures() const
{
    int count = 0;
    for (const HDRBatchExposureWidget* widget : m_vBatchExposures)
        if (inView(widget))
            ++count;
    return count;
}

void HDRBatchWindow::clearPreviewLabel()
{
    // The shared label is shrunk and not deleted, and the exposure label it was showing is
    // forgotten, since that one may be about to go away.
    if (s_pPreviewLabel)
        s_pPreviewLabel->setFixedSize(1, 1);
    s_pCurrentExposureLabel = nullptr;
}

// Takes a series out of view and frees its images but keeps the widget in the list, so that the
// other indices do not move. It serves the context menu, the button for single pictures and the
// processing run's signal. A second call for the same index does no harm.
void HDRBatchWindow::disableBatchExposure(quint32 index)
{
    if ((int)index >= m_vBatchExposures.size() || !m_vBatchExposures[(int)index])
        return;
    // The series is deleted: no preview may be working on it.
    const bool wasRunning = m_pPreviewsThread != nullptr && !m_bPreviewsComplete;
    // wasRunning had to be read before this call, which deletes the thread and clears
    // m_bPreviewsComplete.
    stopPreviewCalculation();
    HDRBatchExposureWidget* widget = m_vBatchExposures[(int)index];
    if (s_pCurrentlyCutBatchExposure == widget)
    {
        s_pCurrentlyCutBatchExposure = nullptr;
        s_pCurrentlyCutExposureLabel = nullptr;
    }
    clearPreviewLabel();
    widget->setChecked(false);
    widget->hide();
    widget->DeleteExposureSeries();
    m_pSeriesGroup->setTitle(m_sSeriesTitle + QStringLiteral(": %1").arg(getNumVisibleBatchExposures()));
    // The interrupted previews go on for the series still without a current one, with the same
    // merge choice as before. If none were running, the flag cleared by the stop is set again;
    // otherwise startClicked would wait for an end of previews that does not come.
    if (wasRunning)
        startPreviewCalculation(iPREVIEWS_PENDING_ONLY, iPREVIEWS_PENDING_ONLY, m_bRemerge);
    else
        m_bPreviewsComplete = true;
}

// ---------------------------------------------------------------------------
// Previews

void HDRBatchWindow::startPreviewCalculation(int first, int second, bool bCalcHDR)
{
    if (m_bLoading)
        return;
    m_bRemerge = bCalcHDR;
    if (m_vBatchExposures.isEmpty())
    {
        setStatusText(tr("Der Quellordner enthält keine Bilddateien."));
        m_pProgressBar->setValue(0);
        {
            QMutexLocker locker(&m_BatchLock);
            m_bPreviewsComplete = true;
        }
        bool open = false;
        {
            QMutexLocker locker(&m_BatchLock);
            open = m_bStartPending && !IsRunOpen();
        }
        // A start may have been requested while the scan ran, and an empty list has no previews
        // thread whose end could open the run, so it is opened here.
        if (open)
        {
            startBatchProcess();
            return;
        }
        // Undoes what startClicked did to the button when it put off the run.
        m_pStartButton->setText(tr("Starten"));
        m_pStartButton->setEnabled(true);
        return;
    }
    m_pAllActiveButton->setEnabled(true);
    m_pAllInactiveButton->setEnabled(true);
    m_pOnePicSeriesButton->setEnabled(true);
    m_pLoadSelectedButton->setEnabled(true);
    // The stop comes before the range is stored, because it resets m_iPreviewFrom and m_iPreviewTo
    // to -1. It also clears m_bPreviewsComplete, so a click on the start button waits for the new
    // thread.
    stopPreviewCalculation();
    m_iPreviewFrom = first;
    m_iPreviewTo = second;
    m_pStatusLabel->setText(tr("Previews der gefundenen Belichtungsreihen werden erzeugt..."));

    const bool all = first == -1 && second == -1;
    // The thread gets one slot per list entry, removed ones included. The slots skipped below
    // simply receive no series, and the index in its calculatePreview signal can be used on the
    // list unchanged.
    auto* thread = new HDRBatchPreviewsThread((unsigned int)m_vBatchExposures.size());
    for (int i = 0; i < m_vBatchExposures.size(); ++i)
    {
        HDRBatchExposureWidget* widget = m_vBatchExposures[i];
        if (!inView(widget) || widget->ExposureCount() < 1)
            continue;
        if (!all && i != first && i != second && widget->PreviewIsCurrent())
            continue;
        if (bCalcHDR)
            widget->MergeInBackground();
        thread->SetSeries((unsigned int)i, widget->ExposureSeries(), bCalcHDR);
    }
    HDRPresetGroupBox* tile = m_pPresetsDock ? m_pPresetsDock->GetPresetGroupBox(s_uiCurrentPPPresetIdx) : nullptr;
    thread->SetPreset(tile ? tile->PostProcessing() : nullptr);

    m_pPreviewsThread = thread;
    // Each thread's signals carry the generation of its start. If a thread started as 5 is
    // stopped, the counter goes to 6 and the next start makes it 7, so pictures and the finished
    // signal still queued from thread 5 no longer match.
    const unsigned int generation = ++m_uiPreviewsGeneration;
    // The requests of a stopped thread are dropped: the next thread computes
    // whatever they would have shown.
    connect(thread, &HDRBatchPreviewsThread::calculatePreview, this,
            [this, generation](quint32 index, const QImage& picture) {
                if (generation == m_uiPreviewsGeneration)
                    calculatePreview(index, picture);
            });
    connect(thread, &QThread::finished, this, [this, generation] {
        if (generation == m_uiPreviewsGeneration)
            previewsThreadFinished();
    });
    thread->start(QThread::LowPriority);
}

// Returns only when no previews thread exists any more, so the caller may then change or delete
// series. The GUI thread is blocked while the worker ends. m_bPreviewsComplete is false afterwards
// even if nothing was running, and until it is set again startClicked merely notes the request.
void HDRBatchWindow::stopPreviewCalculation()
{
    {
        QMutexLocker locker(&m_BatchLock);
        m_bPreviewsComplete = false;
    }
    if (m_pPreviewsThread)
    {
        ++m_uiPreviewsGeneration;
        if (m_pPreviewsThread->isRunning())
        {
            m_pPreviewsThread->Stop();
            m_pPreviewsThread->wait();
        }
        HDRThreadJoin::Joined(m_pPreviewsThread);
        delete m_pPreviewsThread;
        m_pPreviewsThread = nullptr;
    }
    m_iPreviewFrom = -1;
    m_iPreviewTo = -1;
}

// Shows a finished picture and moves the bar. With a maximum of 100 and 4 entries, index 1 gives
// 80 + 20 * 2 / 4 = 90. A null picture leaves the widget as it is but still counts as progress.
void HDRBatchWindow::calculatePreview(quint32 index, const QImage& picture)
{
    const int count = m_vBatchExposures.size();
    if ((int)index < count && m_vBatchExposures[(int)index] && !picture.isNull())
        m_vBatchExposures[(int)index]->SetPreviewPicture(picture);
    if (count > 0)
    {
        const double maximum = m_pProgressBar->maximum();
        m_pProgressBar->setValue((int)(maximum * 0.8 + maximum * 0.2 * (double)(index + 1) / (double)count));
    }
}

void HDRBatchWindow::previewsThreadFinished()
{
    // Skipped slots can leave the bar short of its end, so it is filled here. The thread object is
    // kept until the next stopPreviewCalculation, which is why a set m_pPreviewsThread alone does
    // not mean that previews are running.
    m_pProgressBar->setValue(m_pProgressBar->maximum());
    m_iPreviewFrom = -1;
    m_iPreviewTo = -1;
    setStatusText(m_iWindowMode == 1 ? tr("Bildersuche abgeschlossen")
                                     : tr("Belichtungsreihen anpassen oder Berechnung starten"));
    bool open = false;
    {
        QMutexLocker locker(&m_BatchLock);
        m_bPreviewsComplete = true;
        // A start asked for while the files loaded or the previews ran opens now.
        open = m_bStartPending && !m_bLoading && !IsRunOpen();
    }
    if (open)
        startBatchProcess();
}

// ---------------------------------------------------------------------------
// Editing

int HDRBatchWindow::indexOfSender() const
{
    // sender() is valid only inside a slot called by a signal, so this works only when called
    // directly from the handlers of the series widgets. Otherwise the result is -1.
    const QObject* from = sender();
    for (int i = 0; i < m_vBatchExposures.size(); ++i)
        if (m_vBatchExposures[i] && m_vBatchExposures[i] == from)
            return i;
    return -1;
}

void HDRBatchWindow::contextMenuOpenSeriesAsProject()
{
    const int i = indexOfSender();
    if (i >= 0)
    {
        m_vBatchExposures[i]->RememberFilePaths();
        m_vResultSeries = m_vBatchExposures[i]->RememberedFiles();
    }
    // The close is left to the event loop, so that the series widget which sent the signal gets
    // control back first. The window closes even if no series was found.
    QTimer::singleShot(5, this, &QWidget::close);
}

void HDRBatchWindow::contextMenuRemoveSeries()
{
    const int i = indexOfSender();
    if (i >= 0)
        disableBatchExposure((quint32)i);
}

// Cutting moves nothing yet: the label is greyed out and remembered together with its series, and
// contextMenuPasteExposure does the move. Only one exposure can be cut at a time, so an earlier
// one is enabled again.
void HDRBatchWindow::contextMenuCutExposure(HDRExposureLabel* label)
{
    const int i = indexOfSender();
    if (i < 0 || !label || !m_vBatchExposures[i]->FindExposureLabel(label))
        return;
    if (s_pCurrentlyCutExposureLabel)
        s_pCurrentlyCutExposureLabel->setEnabled(true);
    label->setEnabled(false);
    s_pCurrentlyCutBatchExposure = m_vBatchExposures[i];
    s_pCurrentlyCutExposureLabel = label;
}

void HDRBatchWindow::contextMenuPasteExposure()
{
    const int i = indexOfSender();
    if (i < 0 || !s_pCurrentlyCutBatchExposure || !s_pCurrentlyCutExposureLabel)
        return;
    stopPreviewCalculation();
    HDRBatchExposureWidget* source = s_pCurrentlyCutBatchExposure;
    HDRBatchExposureWidget* target = m_vBatchExposures[i];
    s_pCurrentlyCutExposureLabel->setEnabled(true);
    // With false the exposure is handed back and belongs to this method. The remembered pointers
    // are cleared only after the call, which still needs the label.
    CExposureBatch* exposure = source->RemoveExposureBatch(s_pCurrentlyCutExposureLabel, false);
    s_pCurrentlyCutBatchExposure = nullptr;
    s_pCurrentlyCutExposureLabel = nullptr;
    if (!exposure)
        return;
    if (!target->AddExposureBatch(exposure))
    {
        // The target refused it: it goes back where it came from.
        if (!source->AddExposureBatch(exposure))
            delete exposure;
        // The source lost its picture for a moment and its previews were stopped, so it is
        // refreshed and computed again although the grouping is unchanged.
        source->RefreshExposureSeries(true);
        startPreviewCalculation(indexOf(source), -1, true);
        return;
    }
    target->RefreshExposureSeries(true);
    const int j = indexOf(source);
    if (source->ExposureCount() > 0)
    {
        if (j >= 0)
            source->RefreshExposureSeries(true);
    }
    else if (j >= 0)
    {
        // The move emptied the source, so it is taken out of view. The previews are already
        // stopped at this point, so disableBatchExposure does not restart them, and the single
        // start below covers the change.
        disableBatchExposure((quint32)j);
    }
    startPreviewCalculation(j, i, true);
}

void HDRBatchWindow::contextMenuRemoveExposure(HDRExposureLabel* label)
{
    const int i = indexOfSender();
    if (i < 0 || !label)
        return;
    HDRBatchExposureWidget* widget = m_vBatchExposures[i];
    // The result label shows the computed picture and stands for no file, so it cannot be removed.
    if (!widget->FindExposureLabel(label) || label == widget->ResultLabel())
        return;
    stopPreviewCalculation();
    // The cut mark is dropped before the label is removed; otherwise a later paste would use a
    // label that is no longer in the series.
    if (label == s_pCurrentlyCutExposureLabel && widget == s_pCurrentlyCutBatchExposure)
    {
        label->setEnabled(true);
        s_pCurrentlyCutBatchExposure = nullptr;
        s_pCurrentlyCutExposureLabel = nullptr;
    }
    widget->RemoveExposureBatch(label, true);
    if (widget->ExposureCount() == 0)
    {
        disableBatchExposure((quint32)i);
        return;
    }
    widget->RefreshExposureSeries(true);
    startPreviewCalculation(i, -1, true);
}

void HDRBatchWindow::contextCreateNewSeries(HDRExposureLabel* label)
{
    const int i = indexOfSender();
    if (i < 0 || !label)
        return;
    HDRBatchExposureWidget* widget = m_vBatchExposures[i];
    if (!widget->FindExposureLabel(label) || label == widget->ResultLabel())
        return;
    stopPreviewCalculation();
    // The label may be greyed out by an earlier cut. Moving the exposure into a series of its own
    // settles that cut, so the mark is dropped as well.
    label->setEnabled(true);
    if (label == s_pCurrentlyCutExposureLabel)
    {
        s_pCurrentlyCutBatchExposure = nullptr;
        s_pCurrentlyCutExposureLabel = nullptr;
    }
    CExposureBatch* exposure = widget->RemoveExposureBatch(label, false);
    if (!exposure)
        return;
    widget->RefreshExposureSeries(true);
    HDRBatchExposureWidget* created = addBatchExposureSeries(exposure);
    // loadThreadFinished marks the series as ready once at the end of loading. This one is created
    // later and has to be marked here.
    created->m_bReady = true;
    m_pSeriesArea->verticalScrollBar()->setValue(0);
    startPreviewCalculation(m_vBatchExposures.size() - 1, -1, true);
}

int HDRBatchWindow::indexOf(const HDRBatchExposureWidget* widget) const
{
    // The null test matters because removed series leave null entries: a null argument would
    // otherwise be found at the first of them. The pointer is only compared and not followed.
    for (int i = 0; i < m_vBatchExposures.size(); ++i)
        if (widget && m_vBatchExposures[i] == widget)
            return i;
    return -1;
}

// ---------------------------------------------------------------------------
// The four series buttons

void HDRBatchWindow::allActiveClicked()
{
    for (HDRBatchExposureWidget* widget : std::as_const(m_vBatchExposures))
        if (inView(widget) && widget->isEnabled())
            widget->setChecked(true);
}

void HDRBatchWindow::allInactiveClicked()
{
    for (HDRBatchExposureWidget* widget : std::as_const(m_vBatchExposures))
        if (inView(widget) && widget->isEnabled())
            widget->setChecked(false);
}

void HDRBatchWindow::onepicSeriesClicked()
{
    for (int i = 0; i < m_vBatchExposures.size(); ++i)
    {
        HDRBatchExposureWidget* widget = m_vBatchExposures[i];
        // disableBatchExposure leaves the entry in the list, so the loop can run forward without
        // missing a series.
        if (inView(widget) && widget->isEnabled() && widget->ExposureSeries() && widget->ExposureCount() == 1)
            disableBatchExposure((quint32)i);
    }
}

void HDRBatchWindow::loadSelectedClicked()
{
    m_sResultFileList.clear();
    for (HDRBatchExposureWidget* widget : std::as_const(m_vBatchExposures))
    {
        if (!widget || !widget->ExposureSeries())
            continue;
        // The labels are asked by position, so label j has to belong to exposure j of the series.
        const QVector<CExposure*>& exposures = widget->ExposureSeries()->m_vExposures;
        for (int j = 0; j < exposures.size(); ++j)
            if (widget->ExposureLabelIsChecked(j))
                m_sResultFileList.append(exposures[j]->m_sFilePath);
    }
    if (!m_sResultFileList.isEmpty())
    {
        // Closing through the event loop lets this click handler return first. With nothing
        // selected the window stays open and the user is asked to choose.
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    HDRDialogService::SQuestionRequest box;
    box.parent = this;
    box.icon = QMessageBox::Warning;
    box.title = tr("Warnung");
    box.text = tr("Bitte wählen Sie eine oder mehrere Dateien aus.");
    box.noText = tr("Ok");
    HDRDialogService::Ask(box);
}
