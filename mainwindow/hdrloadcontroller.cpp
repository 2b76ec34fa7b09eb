// The main window's loading (hdrloadcontroller.h): the open dialogs, the
// check of the chosen files by the parallel loader, the hand-over to the
// series, the display step after a load, the series browser and batch
// windows, and what is dropped on the window. The series loads, aligns and
// merges on the calculation runner's worker thread while the window stays
// responsive.
#include "mainwindow/hdrloadcontroller.h"

#include "mainwindow/hdrmainwindow.h"
#include "mainwindow/hdrunsavedwork.h"

#include "mainwindow/hdrcalculationrunner.h"
#include "mainwindow/hdraddonwindow.h"
#include "mainwindow/hdrinfodock.h"
#include "mainwindow/hdrrecomputecontroller.h"
#include "mainwindow/hdrseriescontroller.h"
#include "batch/hdrbatchhost.h"
#include "batch/hdrbatchwindow.h"
#include "model/currentseries.h"
#include "model/exposureseries.h"
#include "model/imageloader.h"
#include "model/rawdevelopmentstate.h"
#include "raw/hdrrawdevelopmentwindow.h"
#include "services/hdrprogressthread.h"
#include "settings/hdroptionswindow.h"
#include "views/hdrimagepreview.h"
#include "widgets/hdrdialogservice.h"

#include "engine/core/RV_runlock.h"
#include "engine/core/RV_buffer.h"
#include "engine/core/RV_diagnostics.h"
#include "engine/core/RV_settings.h"
#include "operators/hdroperatordockwidget.h"
#include "operators/hdrpostprocessingdockwidget.h"
#include "operators/hdrpresetsdockwidget.h"
#include "views/hdrcomparedockwidget.h"
#include "views/hdrexifdockwidget.h"
#include "views/hdrexposuredockwidget.h"
#include "views/hdrhistogramdockwidget.h"
#include "views/hdrtimelinedockwidget.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTimer>
#include <QToolBar>

#include <FreeImage.h>

namespace
{
// LoadFiles cuts a longer list to this length after a notice: of 25 chosen files the first 19 go
// on, in their given order.
constexpr int kMaxImages = 19;
// The batch host below spells out the same key, so the open dialogs and the batch window share one
// remembered folder. Change both together.
const char* const kDialogPathKey = "lastDialogPath";
}  // namespace

// ---------------------------------------------------------------------------
// Open dialogs

QStringList CLoadController::OpenPictureDialog(const QString& title, int kind, bool several)
{
    HDROptionsWindow* options = m_w.OptionsWindow();
    // The start folder is picked in three steps: the configured folder for this kind, else the
    // remembered one, else the user's pictures folder.
    const QString configured =
        options ? options->GetPath(static_cast<HDROptionsWindow::EPaths>(kind)) : QString();
    QString folder = HDRMainWindow::pathfromFolderSettings(QLatin1String(kDialogPathKey));
    if (!configured.isEmpty())
        folder = configured;
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);

    HDRDialogService::SFileRequest request;
    request.parent = &m_w;
    request.kind = several ? HDRDialogService::EFileKind::OpenFiles : HDRDialogService::EFileKind::OpenFile;
    request.caption = title;
    request.directory = folder;
    request.filter = HDRMainWindow::ImageFileFilter();
    QStringList chosen = HDRDialogService::GetFileNames(request);
    // The caller asked for one file, so surplus names are dropped; a cancelled dialog leaves the
    // list empty, which callers take as "do nothing".
    if (!several && chosen.size() > 1)
        chosen = chosen.mid(0, 1);
    // A configured folder always wins; only without one is the choice remembered.
    if (!chosen.isEmpty() && configured.isEmpty())
        HDRMainWindow::pathToFolderSettings(chosen.first(), QLatin1String(kDialogPathKey), true);
    return chosen;
}

// ---------------------------------------------------------------------------
// The commands

void CLoadController::LoadImage(QString FilePath, bool bForceNewProject)
{
    // A load that arrives while a calculation runs (from its event loop) waits for it.
    if (m_recompute.Defer(QString(), [=] { LoadImage(FilePath, bForceNewProject); }))
        return;
    RV_Diag(RV_DIAG_INFO, "loadImage: %d\n", bForceNewProject ? 1 : 0);
    // value(0) turns the empty list of a cancelled dialog into an empty string, which the next
    // check catches.
    if (FilePath.isEmpty())
        FilePath = OpenPictureDialog(HDRMainWindow::tr("Einzelbild laden"), HDROptionsWindow::PATH_SINGLE, false)
                       .value(0);
    if (FilePath.isEmpty())
        return;
    m_w.CountUsage(QStringLiteral("m_iSingleImagesLoaded"), 1);
    // A single picture takes the same way as a series, as a list of one, so checks and questions
    // exist once.
    LoadFiles(QStringList{FilePath}, bForceNewProject);
}

void CLoadController::LoadFiles(QStringList FilePaths, bool bForceNewProject)
{
    // The lambda holds copies of list and flag, since the caller's arguments may be gone when it
    // runs. This test stands before the dialog and the counters, so a deferred call has had no
    // effect yet when it starts over.
    if (m_recompute.Defer(QString(), [=] { LoadFiles(FilePaths, bForceNewProject); }))
        return;
    if (FilePaths.isEmpty())
    {
        FilePaths = OpenPictureDialog(HDRMainWindow::tr("Belichtungsreihe laden"), HDROptionsWindow::PATH_SERIES,
                                      true);
        // Only a choice made in this dialog is counted here. Drop counts its own files before it
        // calls, so they are not counted twice.
        if (!FilePaths.isEmpty())
        {
            m_w.CountUsage(QStringLiteral("m_iExposureSeriesLoaded"), 1);
            m_w.CountUsage(QStringLiteral("m_iExposureSeriesImagesLoaded"), FilePaths.size());
            m_w.CountUsage(QStringLiteral("m_iSeriesHighestImageAmount"), FilePaths.size());
        }
    }
    if (FilePaths.isEmpty())
        return;
    if (FilePaths.size() > kMaxImages)
    {
        HDRDialogService::SQuestionRequest box;
        box.parent = &m_w;
        box.icon = QMessageBox::Warning;
        box.title = HDRMainWindow::tr("Hinweis");
        box.text = HDRMainWindow::tr("Es können maximal %1 Bilder geladen werden.").arg(kMaxImages);
        box.noText = HDRMainWindow::tr("Ok");
        box.styleSheet = QStringLiteral("QPushButton{min-width:50px; min-height: 20px}");
        HDRDialogService::Ask(box);
        FilePaths = FilePaths.mid(0, kMaxImages);
    }

    // Only files that FreeImage knows and can read go on; the loader reports
    // the others ("Datei ist kein Bild").
    QVector<SExposure> records;
    {
        // The block ends the progress display and the loader before the questions below can
        // appear.
        HDRProgressThread progress(1, 1000);
        CImageLoader loader;
        for (const QString& path : FilePaths)
            loader.Enqueue(path, false);
        // The loader is captured by reference and its results are read on the next line, so Run
        // must not return before Load has finished.
        m_recompute.Runner()->Run([&loader] { loader.Load(); }, false);
        for (int i = 0; i < loader.m_vBitmaps.size() && i < FilePaths.size(); ++i)
            if (loader.m_vBitmaps[i] == CLOADTHREAD_READABLE_MARKER)
            {
                // Results match the queue by index: with three paths and the second unreadable,
                // records holds the first and third. Only the path is copied, because the marker
                // is not a bitmap and must never reach FreeImage_Unload.
                SExposure record;
                record.m_sFilePath = FilePaths[i];
                records << record;
            }
    }
    // Nothing has been closed yet, so a choice without one readable picture leaves the open series
    // as it was.
    if (records.isEmpty())
        return;
    // Chosen and readable: now the current work gives way, once both the
    // save question and the RAW development dialog are answered, so that
    // cancelling either keeps the current series.
    if (bForceNewProject && m_w.ExposureSeries())
    {
        if (!HDRMayLeaveUnsavedWork(m_w))
            return;
        if (m_series.RawDevelopmentDueOnLoad())
        {
            m_w.rawDevelopment();
            if (!m_w.RAWDevelopmentWindow()->IsConfirmed())
                return;
            // Marks the dialog as answered for the load that follows. Both exits below that give
            // up the load take the mark back, otherwise it would carry over to a later load.
            m_series.SetRawDevelopmentAnswered(true);
        }
        // The new pictures are loaded before the work gives way: a file
        // whose pixels do not load (a cut PNG still starts as a PNG) is
        // named, and when none is left the work stays as it is.
        if (!LoadPictures(records))
        {
            m_series.SetRawDevelopmentAnswered(false);
            return;
        }
        // The save question was already answered above; the flag is up just for the newProject()
        // call and is lowered before the result is looked at, so it is down on both outcomes.
        m_bSaveQuestionAnswered = true;
        const bool cleared = m_w.newProject();
        m_bSaveQuestionAnswered = false;
        if (!cleared)
        {
            m_series.SetRawDevelopmentAnswered(false);
            // The pixels are already in memory at this point and no series has taken them, so they
            // are freed here.
            ReleasePictures(records);
            return;
        }
    }
    LoadRecords(records);
    // What the series did not take (it was not prepared) is released here.
    ReleasePictures(records);
}

// Decodes the pixels of the records and replaces the list with those that loaded, in the same
// order. With three records and a failing second one, two remain and the result is true; it is
// false only when none is left, and then there is nothing to free. The bitmaps belong to the
// caller until a series takes them.
bool CLoadController::LoadPictures(QVector<SExposure>& records)
{
    QVector<SExposure> loaded;
    {
        HDRProgressThread progress(1, 1000);
        HDRProgressThread::OpenCategory(1, false);
        HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Ladevorgang"));
        CImageLoader loader;
        for (const SExposure& record : records)
            loader.Enqueue(record.m_sFilePath, true);
        m_recompute.Runner()->Run([&loader] { loader.Load(); }, false);
        for (int i = 0; i < records.size(); ++i)
        {
            FIBITMAP* bitmap = loader.m_vBitmaps.value(i, nullptr);
            if (!bitmap)
                continue;
            SExposure record = records[i];
            record.m_pBitmap = bitmap;
            // A picture without a luminance entry gets -1.0f.
            record.m_fAvgLuminance = loader.m_vLuminances.value(i, -1.0f);
            loaded << record;
        }
    }
    records = loaded;
    return !records.isEmpty();
}

// Frees the bitmaps the records still hold. Records with just a path are passed over, and clearing
// the pointer makes a second call on the same list harmless.
void CLoadController::ReleasePictures(QVector<SExposure>& records)
{
    for (SExposure& record : records)
        if (record.m_pBitmap)
        {
            FreeImage_Unload(record.m_pBitmap);
            record.m_pBitmap = nullptr;
        }
}

// Hands the records to the series and starts the display step. The list is passed by reference
// down to AddSeries, because LoadFiles afterwards frees each bitmap whose pointer is still set: a
// bitmap the series keeps must be cleared in its record.
void CLoadController::LoadRecords(QVector<SExposure>& vSExp)
{
    if (!m_series.Prepare())
    {
        m_w.newProject();
        return;
    }
    {
        HDRProgressThread progress(m_w.RAWDevelopmentState().LoadProgressCategoryCount(), 0);
        CExposureSeries* series = m_w.ExposureSeries();
        series->RememberState();
        // The series pointer is fetched before the run, so the worker does not have to ask the
        // window for it. vSExp is captured by reference and must outlive the run.
        m_recompute.Runner()->Run([series, &vSExp] { series->AddSeries(vSExp); }, false);
    }
    // A series that took no picture is removed and the window's pointer set to null, since
    // LoadFiles and RunBatchWindow read a non-null pointer as open work. PostLoad is skipped, as
    // there is nothing to display.
    if (m_w.ExposureSeries()->m_vExposures.isEmpty())
    {
        delete m_w.ExposureSeries();
        m_w.SetExposureSeries(nullptr);
        return;
    }
    HDRRAWDevelopmentWindow* raw = m_w.RAWDevelopmentWindow();
    const int motif = raw ? raw->getImageTypeIndex() : 0;
    // The index is limited to 0 to 9 so that the counter name stays within a fixed set: 12 counts
    // under 9, and -1 under 0.
    m_w.CountUsage(QStringLiteral("m_iRawDevMotiv%1").arg(qBound(0, motif, 9)), 1);
    PostLoad(false, false);
}

void CLoadController::PostLoad(bool bStageGiven, bool bPostProcessingStage)
{
    HDROptionsWindow* options = m_w.OptionsWindow();
    const int firstView =
        options && options->m_pAutoFirstImageComboBox ? options->m_pAutoFirstImageComboBox->currentIndex() : 0;
    // A stage given by the caller wins; otherwise the setting decides, where index 0 means the
    // exposure series and any other index the post-processing stage. LoadRecords passes false
    // first and so leaves it to the setting.
    const bool toneMapping = bStageGiven ? bPostProcessingStage : firstView != 0;
    const SMainWindowActions& act = m_w.Actions();
    CExposureSeries* series = m_w.ExposureSeries();
    HDRImagePreview* preview = m_w.ImagePreview();
    HDRExposureDockWidget* exposureDock = m_w.ExposureSeriesDock();
    HDRInfoDockWidget* info = m_w.InfoDock();

    RV_UI_SetDisplayGammaHDRMode(firstView == 0 ? 1 : 0);
    m_w.updateExposureDisplay(false, true, false);
    m_w.ExifDock()->UpdateExif(series ? series->m_pMaster : nullptr);

    // The docks of the two stages exclude each other, while the EXIF and histogram docks follow
    // their menu entries in both.
    exposureDock->setVisible(!toneMapping);
    m_w.HDROperatorDock()->setVisible(!toneMapping);
    m_w.ExifDock()->setVisible(act.showExifAct->isChecked());
    m_w.HistogramDock()->setVisible(act.showHistogramAct->isChecked());
    m_w.PresetsDock()->setVisible(toneMapping);
    m_w.PostProcessingDock()->setVisible(toneMapping);

    m_w.SetCurrentPostProcessing(nullptr);
    preview->show();
    act.toolBarImage->show();
    // The button is shown just when the preview is scaled down: at a factor of 0.5 it appears, at
    // 1.0 it does not.
    preview->SetPreviewButtonVisible(RV_UI_GetPreviewScalingFactor() < 1.0f);
    if (series && series->HasStateChanged(true))
        preview->SetRefreshButtonEnabled(false);

    exposureDock->ScrollToCenter();
    exposureDock->ClearAllWeightColors();

    // If the dock is still hidden, this call sets the flag and the limits follow in its showEvent,
    // so the dock comes up with the right size.
    info->EnableFixedSize(true);
    info->setVisible(act.showInfoAct->isChecked());
    act.showInfoAct->setEnabled(true);
    m_w.InfoDockStart()->hide();

    act.saveProjectAsAct->setEnabled(true);
    act.frameColorAct->setEnabled(true);
    act.setUndoAct->setEnabled(true);
    act.timelineWindowAct->setEnabled(true);
    m_w.setupToolBar(true);

    if (toneMapping)
        m_w.postProcessing();
    else
        m_w.updateDockWidgets(HDRMainWindow::eDockExposureSeries);

    // A checked entry brings its window up; an unchecked one leaves the window as it is.
    if (act.compareWindowAct->isChecked())
        m_w.CompareDock()->show();
    if (act.timelineWindowAct->isChecked())
        m_w.TimelineWindow()->show();
}

// ---------------------------------------------------------------------------
// Series browser and batch windows. An open series is closed first (the user
// may keep it by cancelling the save question); afterwards a series the user
// opened as a project, or the images picked in the browser, are loaded.

namespace
{
// What the batch window needs of the main window while it is open.
class CMainWindowBatchHost : public IHDRBatchHost
{
public:
    // The host does not own the window, which must outlive it.
    explicit CMainWindowBatchHost(HDRMainWindow* window) : m_pWindow(window) {}

    QString SettingsFolder(int kind) const override
    {
        // kind arrives as a plain number, so its range is checked before the cast to the
        // enumeration; outside it, or without an options window, the folder is empty.
        if (!m_pWindow->OptionsWindow() || kind < 0 || kind >= HDROptionsWindow::PATH_COUNT)
            return QString();
        return m_pWindow->OptionsWindow()->GetPath(static_cast<HDROptionsWindow::EPaths>(kind));
    }
    QString LastDialogFolder() const override
    {
        return HDRMainWindow::pathfromFolderSettings(QStringLiteral("lastDialogPath"));
    }
    void RememberDialogFolder(const QString& folder) override
    {
        // This hands over a folder and passes false, whereas OpenPictureDialog hands over a chosen
        // file and passes true.
        HDRMainWindow::pathToFolderSettings(folder, QStringLiteral("lastDialogPath"), false);
    }
    int StructureType() const override
    {
        return m_pWindow->PostProcessingDock() ? m_pWindow->PostProcessingDock()->getStructureType() : 0;
    }
    void SetStructureType(int type) override
    {
        if (m_pWindow->PostProcessingDock())
            m_pWindow->PostProcessingDock()->setStructureType(type);
    }
    void RememberOptimizerForBatchProcessing() override
    {
        if (m_pWindow->PostProcessingDock())
            m_pWindow->PostProcessingDock()->RememberOptimizerForBatchProcessing();
    }
    void RecoverOptimizerForBatchProcessing() override
    {
        if (m_pWindow->PostProcessingDock())
            m_pWindow->PostProcessingDock()->RecoverOptimizerForBatchProcessing();
    }
    void SetAllOptimizerButtonsActive(bool active) override
    {
        HDRPostProcessingDockWidget* dock = m_pWindow->PostProcessingDock();
        if (!dock)
            return;
        if (active)
            dock->SetAllOptimizerButtonsActive();
        else
            dock->SetAllOptimizerButtonsInActive();
    }

private:
    HDRMainWindow* m_pWindow;
};
}  // namespace

void CLoadController::RunBatchWindow(const char* counter, int windowMode, int outputMode, bool rawDialog)
{
    // Only the pointer of counter is copied into the lambda, so the text must still exist when a
    // deferred call runs, as a string literal does.
    if (m_recompute.Defer(QString(), [=] { RunBatchWindow(counter, windowMode, outputMode, rawDialog); }))
        return;
    // If the user keeps the open series, the batch window does not open and nothing is counted.
    if (m_w.ExposureSeries() && !m_w.newProject())
        return;
    if (rawDialog)
        m_w.rawDevelopment();
    m_w.CountUsage(QLatin1String(counter), 1);
    HDRBatchWindow* batch = m_w.BatchWindow();
    batch->setWindowMode(windowMode);
    batch->setHDRMode(outputMode);
    // The host lives on the stack, so it is taken away from the batch window again right after
    // exec(); the window would otherwise keep a pointer to a destroyed object.
    CMainWindowBatchHost host(&m_w);
    batch->SetHost(&host);
    batch->exec();
    batch->SetHost(nullptr);
    {
        // The braces release the lock before the results are loaded below.
        const RV_EngineRunLock lock;  // the batch window's threads may still hold the buffer
        RV_ClearBuffer();
    }
    // The window's series made themselves the current series while it was open.
    HDRMakeCurrentSeries(m_w.ExposureSeries());
    m_w.handleHeldMessages();
    // A local copy, because LoadRecords needs a list it can change. A finished series goes before
    // the file list, and when both are empty nothing is loaded. The series skips LoadFiles and
    // with it the readability check and the limit of 19.
    QVector<SExposure> series = batch->ResultSeries();
    const QStringList files = batch->ResultFileList();
    if (!series.isEmpty())
        LoadRecords(series);
    else if (!files.isEmpty())
        LoadFiles(files, true);
}

void CLoadController::Drop(const QList<QUrl>& urls)
{
    m_w.pushToFront();
    if (urls.size() == 1)
    {
        const QString path = urls.first().toLocalFile();
        if (path.endsWith(QStringLiteral(".hdrTessaly")))
        {
            m_w.CountUsage(QStringLiteral("m_iDragDropLoadProject"), 1);
            m_w.openProject(path);
        }
        else if (path.endsWith(QStringLiteral(".tsaddon")))
        {
            if (m_w.AddonWindow())
                m_w.AddonWindow()->AddonImport(path);
        }
        else if (QFileInfo(path).isDir())
        {
            m_w.CountUsage(QStringLiteral("m_iDragDropLoadFolder"), 1);
            m_w.BatchWindow()->setDragDropFolder(path);
            HDRMainWindow* window = &m_w;
            // The browser starts from the event loop about 10 ms later, after Drop has returned,
            // so the drop itself is finished first. The window is also the timer's context object,
            // so the call is dropped if the window is destroyed before then.
            QTimer::singleShot(10, window, [window] { window->exposureSeriesBrowse(); });
        }
        else
        {
            m_w.CountUsage(QStringLiteral("m_iDragDropLoadImage"), 1);
            // true makes the picture replace the open series, after the questions LoadFiles asks.
            LoadImage(path, true);
        }
        return;
    }
    // Several dropped items are all taken as pictures, without a look at project or add-on
    // endings. What is no readable image falls out in LoadFiles: of four files with one text file
    // among them, three go on.
    QStringList paths;
    for (const QUrl& url : urls)
        paths << url.toLocalFile();
    m_w.CountUsage(QStringLiteral("m_iDragDropLoadSeries"), 1);
    m_w.CountUsage(QStringLiteral("m_iExposureSeriesImagesLoaded"), paths.size());
    m_w.CountUsage(QStringLiteral("m_iSeriesHighestImageAmount"), paths.size());
    LoadFiles(paths, true);
}
