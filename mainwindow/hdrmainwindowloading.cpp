// Loading pictures and series: the open dialogs with their folder rule, the
// check of the chosen files by the parallel loader, the hand-over of at most
// 19 readable files to the series, the display step after a load (postLoad),
// the series browser and batch commands and drag and drop.
//
// Every road ends in loadExposureLatitude: the files are chosen and checked
// first; only when readable pictures remain does a new project replace the
// loaded series, so a cancelled dialog or a choice of unreadable files keeps
// the current work. The series loads, aligns and merges on the calculation
// runner's worker thread while the window stays responsive.
#include "mainwindow/hdrmainwindow.h"

#include "mainwindow/hdrunsavedwork.h"

#include "mainwindow/hdrcalculationrunner.h"
#include "mainwindow/hdrinfodock.h"
#include "batch/hdrbatchhost.h"
#include "batch/hdrbatchwindow.h"
#include "mainwindow/hdraddonwindow.h"
#include "operators/hdrpostprocessingdockwidget.h"
#include "model/exposureseries.h"
#include "model/imageloader.h"
#include "model/rawdevelopmentstate.h"
#include "raw/hdrrawdevelopmentwindow.h"
#include "services/hdrprogressthread.h"
#include "services/hdrstatistic.h"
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
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QStandardPaths>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

namespace
{
constexpr int kMaxImages = 19;
const char* const kDialogPathKey = "lastDialogPath";
}  // namespace

// ---------------------------------------------------------------------------
// Open dialogs

QStringList HDRMainWindow::openPictureDialog(const QString& title, int kind, bool several)
{
    const QString configured =
        m_pOptionsWindow ? m_pOptionsWindow->GetPath(static_cast<HDROptionsWindow::EPaths>(kind)) : QString();
    QString folder = pathfromFolderSettings(QLatin1String(kDialogPathKey));
    if (!configured.isEmpty())
        folder = configured;
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);

    HDRDialogService::SFileRequest request;
    request.parent = this;
    request.kind = several ? HDRDialogService::EFileKind::OpenFiles : HDRDialogService::EFileKind::OpenFile;
    request.caption = title;
    request.directory = folder;
    request.filter = m_sImageFileFilter;
    QStringList chosen = HDRDialogService::GetFileNames(request);
    if (!several && chosen.size() > 1)
        chosen = chosen.mid(0, 1);
    // A configured folder always wins; only without one is the choice remembered.
    if (!chosen.isEmpty() && configured.isEmpty())
        pathToFolderSettings(chosen.first(), QLatin1String(kDialogPathKey), true);
    return chosen;
}

QString HDRMainWindow::ImageFileDialog()
{
    return openPictureDialog(tr("Bild einladen"), HDROptionsWindow::PATH_SINGLE, false).value(0);
}

// ---------------------------------------------------------------------------
// The commands

void HDRMainWindow::loadImage()
{
    loadImage(QString(), true);
}

void HDRMainWindow::loadExposureLatitude()
{
    loadExposureLatitude(QStringList(), true);
}

void HDRMainWindow::loadImage(QString FilePath, bool bForceNewProject)
{
    // A load that arrives while a calculation runs (from its event loop) waits for it.
    if (m_recompute.Defer(QString(), [=] { loadImage(FilePath, bForceNewProject); }))
        return;
    RV_Diag(RV_DIAG_INFO, "loadImage: %d\n", bForceNewProject ? 1 : 0);
    if (FilePath.isEmpty())
        FilePath = openPictureDialog(tr("Einzelbild laden"), HDROptionsWindow::PATH_SINGLE, false).value(0);
    if (FilePath.isEmpty())
        return;
    CountUsage(QStringLiteral("m_iSingleImagesLoaded"), 1);
    loadExposureLatitude(QStringList{FilePath}, bForceNewProject);
}

void HDRMainWindow::loadExposureLatitude(QStringList FilePaths, bool bForceNewProject)
{
    if (m_recompute.Defer(QString(), [=] { loadExposureLatitude(FilePaths, bForceNewProject); }))
        return;
    if (FilePaths.isEmpty())
    {
        FilePaths = openPictureDialog(tr("Belichtungsreihe laden"), HDROptionsWindow::PATH_SERIES, true);
        if (!FilePaths.isEmpty())
        {
            CountUsage(QStringLiteral("m_iExposureSeriesLoaded"), 1);
            CountUsage(QStringLiteral("m_iExposureSeriesImagesLoaded"), FilePaths.size());
            CountUsage(QStringLiteral("m_iSeriesHighestImageAmount"), FilePaths.size());
        }
    }
    if (FilePaths.isEmpty())
        return;
    if (FilePaths.size() > kMaxImages)
    {
        HDRDialogService::SQuestionRequest box;
        box.parent = this;
        box.icon = QMessageBox::Warning;
        box.title = tr("Hinweis");
        box.text = tr("Es können maximal %1 Bilder geladen werden.").arg(kMaxImages);
        box.noText = tr("Ok");
        box.styleSheet = QStringLiteral("QPushButton{min-width:50px; min-height: 20px}");
        HDRDialogService::Ask(box);
        FilePaths = FilePaths.mid(0, kMaxImages);
    }

    // Only files that FreeImage knows and can read go on; the loader reports
    // the others ("Datei ist kein Bild").
    VecSExp records;
    {
        HDRProgressThread progress(1, 1000);
        CImageLoader loader;
        for (const QString& path : FilePaths)
            loader.Enqueue(path, false);
        m_recompute.Runner()->Run([&loader] { loader.Load(); }, false);
        for (int i = 0; i < loader.m_vBitmaps.size() && i < FilePaths.size(); ++i)
            if (loader.m_vBitmaps[i] == CLOADTHREAD_READABLE_MARKER)
            {
                SExposure record;
                record.m_sFilePath = FilePaths[i];
                records << record;
            }
    }
    if (records.isEmpty())
        return;
    // Chosen and readable: now the current work gives way, once both the
    // save question and the RAW development dialog are answered, so that
    // cancelling either keeps the current series.
    if (bForceNewProject && m_pExposureSeries)
    {
        if (!HDRMayLeaveUnsavedWork(*this))
            return;
        if (rawDevelopmentDueOnLoad())
        {
            rawDevelopment();
            if (!m_pRAWDevelopmentWindow->IsConfirmed())
                return;
            m_series.SetRawDevelopmentAnswered(true);
        }
        m_bSaveQuestionAnswered = true;
        const bool cleared = newProject();
        m_bSaveQuestionAnswered = false;
        if (!cleared)
        {
            m_series.SetRawDevelopmentAnswered(false);
            return;
        }
    }
    loadExposureLatitudeVecSExp(records, bForceNewProject);
}

void HDRMainWindow::loadExposureLatitudeVecSExp(VecSExp& vSExp, bool bForceNewProject)
{
    if (!prepareExposureSeries())
    {
        newProject();
        return;
    }
    {
        HDRProgressThread progress(g_sRAWDevelopmentState.LoadProgressCategoryCount(), 0);
        CExposureSeries* series = m_pExposureSeries;
        series->RememberState();
        m_recompute.Runner()->Run([series, &vSExp] { series->AddSeries(vSExp); }, false);
    }
    if (m_pExposureSeries->m_vExposures.isEmpty())
    {
        delete m_pExposureSeries;
        m_pExposureSeries = nullptr;
        return;
    }
    const int motif = m_pRAWDevelopmentWindow ? m_pRAWDevelopmentWindow->getImageTypeIndex() : 0;
    CountUsage(QStringLiteral("m_iRawDevMotiv%1").arg(qBound(0, motif, 9)), 1);
    postLoad(false, false, bForceNewProject);
}

void HDRMainWindow::postLoad(bool bStageGiven, bool bPostProcessingStage, bool)
{
    const int firstView =
        m_pOptionsWindow && m_pOptionsWindow->m_pAutoFirstImageComboBox
            ? m_pOptionsWindow->m_pAutoFirstImageComboBox->currentIndex()
            : 0;
    const bool toneMapping = bStageGiven ? bPostProcessingStage : firstView != 0;

    RV_UI_SetDisplayGammaHDRMode(firstView == 0 ? 1 : 0);
    updateExposureDisplay(false, true, false);
    m_pExifDock->UpdateExif(m_pExposureSeries ? m_pExposureSeries->m_pMaster : nullptr);

    m_pExposureSeriesDock->setVisible(!toneMapping);
    m_pHDROperatorDock->setVisible(!toneMapping);
    m_pExifDock->setVisible(m_act.showExifAct->isChecked());
    m_pHistogramDock->setVisible(m_act.showHistogramAct->isChecked());
    m_pPresetsDockWidget->setVisible(toneMapping);
    m_pPostProcessingDockWidget->setVisible(toneMapping);

    m_pCurrentPostProcessing = nullptr;
    m_pImagePreview->show();
    m_act.toolBarImage->show();
    m_pImagePreview->SetPreviewButtonVisible(RV_UI_GetPreviewScalingFactor() < 1.0f);
    if (m_pExposureSeries && m_pExposureSeries->HasStateChanged(true))
        m_pImagePreview->SetRefreshButtonEnabled(false);

    m_pExposureSeriesDock->ScrollToCenter();
    m_pExposureSeriesDock->ClearAllWeightColors();

    m_pInfoDockWidget->EnableFixedSize(true);
    m_pInfoDockWidget->setVisible(m_act.showInfoAct->isChecked());
    m_act.showInfoAct->setEnabled(true);
    m_pInfoDockWidgetStart->hide();

    m_act.saveProjectAsAct->setEnabled(true);
    m_act.frameColorAct->setEnabled(true);
    m_act.setUndoAct->setEnabled(true);
    m_act.timelineWindowAct->setEnabled(true);
    setupToolBar(true);

    if (toneMapping)
        postProcessing();
    else
        updateDockWidgets(eDockExposureSeries);

    if (m_act.compareWindowAct->isChecked())
        m_pCompareDock->show();
    if (m_act.timelineWindowAct->isChecked())
        m_pTimelineWindow->show();
}

// A project file handed over or dropped opens as a project.
bool HDRMainWindow::openProjectPath(const QString& path)
{
    openProject(path);
    return true;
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
    explicit CMainWindowBatchHost(HDRMainWindow* window) : m_pWindow(window) {}

    QString SettingsFolder(int kind) const override
    {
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

void runBatchWindow(HDRMainWindow* w, const char* counter, int windowMode, int outputMode, bool rawDialog)
{
    if (w->ExposureSeries() && !w->newProject())
        return;
    if (rawDialog)
        w->rawDevelopment();
    w->CountUsage(QLatin1String(counter), 1);
    w->BatchWindow()->setWindowMode(windowMode);
    w->BatchWindow()->setHDRMode(outputMode);
    CMainWindowBatchHost host(w);
    w->BatchWindow()->SetHost(&host);
    w->BatchWindow()->exec();
    w->BatchWindow()->SetHost(nullptr);
    {
        const RV_EngineRunLock lock;  // the batch window's threads may still hold the buffer
        RV_ClearBuffer();
    }
    // The window's series made themselves the current series while it was open.
    g_pExposureSeries = w->ExposureSeries();
    w->handleHeldMessages();
    HDRMainWindow::VecSExp series = w->BatchWindow()->ResultSeries();
    const QStringList files = w->BatchWindow()->ResultFileList();
    if (!series.isEmpty())
        w->loadExposureLatitudeVecSExp(series, true);
    else if (!files.isEmpty())
        w->loadExposureLatitude(files, true);
}
}  // namespace

void HDRMainWindow::exposureSeriesBrowse()
{
    if (m_recompute.Defer(QString(), [this] { exposureSeriesBrowse(); }))
        return;
    runBatchWindow(this, "m_iImageBrowserOpened", 1, 0, false);
}

void HDRMainWindow::batchProcessing()
{
    if (m_recompute.Defer(QString(), [this] { batchProcessing(); }))
        return;
    runBatchWindow(this, "m_iBatchProcessingOpened", 0, 0, true);
}

void HDRMainWindow::batchProcessingHDR32()
{
    if (m_recompute.Defer(QString(), [this] { batchProcessingHDR32(); }))
        return;
    runBatchWindow(this, "m_iBatchProcessingOpened", 0, 1, true);
}

// ---------------------------------------------------------------------------
// Drag and drop

void HDRMainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData() && event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void HDRMainWindow::dropEvent(QDropEvent* event)
{
    const QMimeData* data = event->mimeData();
    if (!data || !data->hasUrls())
        return;
    event->acceptProposedAction();
    pushToFront();
    const QList<QUrl> urls = data->urls();
    if (urls.size() == 1)
    {
        const QString path = urls.first().toLocalFile();
        if (path.endsWith(QStringLiteral(".hdrTessaly")))
        {
            CountUsage(QStringLiteral("m_iDragDropLoadProject"), 1);
            openProjectPath(path);
        }
        else if (path.endsWith(QStringLiteral(".tsaddon")))
        {
            if (m_pAddonWindow)
                m_pAddonWindow->AddonImport(path);
        }
        else if (QFileInfo(path).isDir())
        {
            CountUsage(QStringLiteral("m_iDragDropLoadFolder"), 1);
            m_pBatchWindow->setDragDropFolder(path);
            QTimer::singleShot(10, this, [this] { exposureSeriesBrowse(); });
        }
        else
        {
            CountUsage(QStringLiteral("m_iDragDropLoadImage"), 1);
            loadImage(path, true);
        }
        return;
    }
    QStringList paths;
    for (const QUrl& url : urls)
        paths << url.toLocalFile();
    CountUsage(QStringLiteral("m_iDragDropLoadSeries"), 1);
    CountUsage(QStringLiteral("m_iExposureSeriesImagesLoaded"), paths.size());
    CountUsage(QStringLiteral("m_iSeriesHighestImageAmount"), paths.size());
    loadExposureLatitude(paths, true);
}
