// Construction and teardown of the main window, the pixmap hand-off, the
// start text, the file-dialog filters and the recovery offer.
#include "mainwindow/hdrmainwindow.h"

#include "operators/hdroperatordockshost.h"
#include "widgets/hdrseriespicture.h"

#include "mainwindow/hdraddonwindow.h"
#include "model/addons.h"
#include "model/textureloader.h"

#include "appwindows/hdraboutwindow.h"
#include "appwindows/hdrstatisticwindow.h"
#include "appwindows/hdrwelcomewindow.h"
#include "batch/hdrbenchmarkwindow.h"
#include "engine/core/RV_system.h"
#include "mainwindow/hdrinfodock.h"
#include "mainwindow/hdrmainwindowregistry.h"
#include "mainwindow/hdrsettingsnotice.h"
#include "operators/hdralgorithmbrowser.h"
#include "operators/hdroperatordockwidget.h"
#include "operators/hdrpostprocessingdockwidget.h"
#include "operators/hdrpresetcombinewindow.h"
#include "operators/hdrpresetsdockwidget.h"
#include "painter/hdrstencilpainter.h"
#include "raw/hdrrawmodule.h"
#include "views/hdrcomparedockwidget.h"
#include "views/hdrexifdockwidget.h"
#include "views/hdrexposuredockwidget.h"
#include "views/hdrhistogramdockwidget.h"
#include "views/hdrpanoramaview.h"
#include "views/hdrsequenceplayer.h"
#include "views/hdrtimelinedockwidget.h"
#include "batch/hdrbatchwindow.h"
#include "painter/hdrcropwindow.h"
#include "painter/hdrgeometrypainter.h"
#include "operators/hdrstyleselectwindow.h"
#include "model/exposure.h"
#include "model/hdroperatordockstate.h"
#include "model/imagepreviewstate.h"
#include "model/mainwindowstate.h"
#include "model/openclmanager.h"
#include "raw/hdrrawdevelopmentwindow.h"
#include "services/filedownloader.h"
#include "services/hdrfolders.h"
#include "services/hdrstatistic.h"
#include "services/hdrtheme.h"
#include "services/hdrupdatecheck.h"
#include "services/options.h"
#include "settings/hdroptionswindow.h"
#include "views/hdrimagepreview.h"
#include "widgets/hdrcursor.h"
#include "widgets/hdrdialogservice.h"
#include "widgets/hdricons.h"
#include "widgets/hdrinfohost.h"
#include "widgets/hdrtextureselector.h"

#include <QDockWidget>
#include <QPixmap>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QSettings>
#include <QShortcut>
#include <QStatusBar>
#include <QThread>
#include <QToolBar>
#include <QVBoxLayout>

#include <cstdio>
#include <iostream>

// Builds the main window in one fixed sequence, takes it down again, and passes work between it,
// the shared records and worker threads. construct() creates actions, docks, tool windows and
// preview in the order in which later parts take pointers to earlier ones, then opens whatever the
// program was started with. Meanwhile it puts callbacks and pointers into m_records.window, which
// the destructor empties again. Workers needing a QPixmap wait in CreatePixmapThreadSafe until the
// window's thread has made it. The remaining functions build the dialog filters, read the download
// server and count usage.
HDRMainWindow* g_pHDRMainWindow = nullptr;

namespace
{
// The leading dot belongs to the value: buildFileFilters puts only the asterisk in front, which
// gives the pattern "*.hdrTessaly".
const char* const kProjectExtension = ".hdrTessaly";

// The running application object when it keeps the main window (the
// program's own does; a test's or a tool's may not).
IMainWindowRegistry* applicationRegistry()
{
    // The cast goes sideways from the application object to an interface it may also implement. It
    // gives null for another kind of application and also when no application object exists, so
    // callers test the result before using it.
    return dynamic_cast<IMainWindowRegistry*>(QCoreApplication::instance());
}
}  // namespace

HDRMainWindow::HDRMainWindow(const SMainWindowRecords& records, const QString& startMessage,
                             const QString& systemInfo)
    : QMainWindow(nullptr), m_records(records)
{
    construct(startMessage, systemInfo);
}

// The order of the steps carries the dependencies: the data path comes before the statistics and
// add-ons that take it, actions and toolbars before the preview that is given them, and docks
// before the tool windows that connect to them. Loading the start files comes after all of these,
// because it may need any part of the window. When adding a step, place it after everything it
// takes a pointer to.
void HDRMainWindow::construct(const QString& startMessage, const QString& systemInfo)
{
    m_sSystemInfo = systemInfo;
    m_sOpenCLInfo = OpenCLManager::getInstance()->device_text;
    m_recompute.ArmFirstFit();
    // Read before the real work starts, so that the milliseconds printed near the end cover the
    // whole setup up to that point, texture loading included.
    const double startTime = RV_UI_GetActualTime();
    g_pHDRMainWindow = this;
    // Settings files that cannot be saved are told in a box from now on.
    HDRSettingsNotice::Install(this);
    // Open-file events and hand-overs from now on come to this window.
    if (IMainWindowRegistry* registry = applicationRegistry())
        registry->SetMainWindow(this);
    installDockHosts();
    m_sHomePath = HDRFolders::HomeFolder();
    m_sUserDataPath = HDRFolders::UserDataFolder();
    QDir().mkpath(m_sUserDataPath);

    // Product family and link settings; add-ons are loaded by their own module.
    LoadAllTessalySeriesIniInformation();
    LoadAllLinkIniInformation();

    HDRIcons::InitTheme();
    HDRCursor::Init();

    // The default connection type decides at each emit. A signal from a worker is queued to this
    // window's thread, where a QPixmap may be created. The connection has to stand before the
    // window is installed as the hand-off server, because a worker that asks without it would wait
    // for a slot that is not called.
    connect(this, &HDRMainWindow::CreatePixmapThreadSafeSignal, this, &HDRMainWindow::CreatePixmapThreadSafeSlot);
    HDRPixmapHandOff::Install(this);

    // Created early because the records, the statistics window and the counting helpers below all
    // use this one object. The window owns it and deletes it in its destructor.
    m_pStatistic = new HDRStatistic(m_sUserDataPath);
    m_pStatistic->HandleValue(QStringLiteral("m_iProgramStarted"), 1);
    m_records.window.m_bWindowExists = true;
    m_records.window.m_pStatistic = m_pStatistic;
    // Calculations on workers and the batch thread post these to this
    // window's thread (SMainWindowState::Post).
    m_records.window.m_pWindowContext = this;
    // Both hooks capture this window and can be called from here on, although the actions are only
    // created further down. EnableSaveProjectAction therefore tests its action for null. The
    // destructor resets both hooks, so no call can reach a window that is gone.
    m_records.window.m_fnEnableSaveProject = [this] { EnableSaveProjectAction(); };
    m_records.window.m_fnUpdateWindowTitle = [this] { updateWindowTitle(); };

    // Theme: the last pick of "stylecode.ini" (theme 3 of the menu on a first
    // start); the first expansion also gives the engine its drawing colours.
    m_theme.Load();
    setStyleSheetFromCSS();
    QIcon::setThemeName(QStringLiteral("silk"));

    m_pOptionsWindow = new HDROptionsWindow(this);
    m_pOptionsWindow->setObjectName(QStringLiteral("options_window"));

    createActions();
    createActionsPaint();
    createMenus();
    createToolBar();
    createToolBarPaint();
    setContextMenuPolicy(Qt::NoContextMenu);

    // Add-ons: files of removed or changed packages are cleaned up before the
    // packages are read; the textures they switch on are loaded below.
    m_pAddons = new CAddons(m_sUserDataPath);
    m_pAddons->ClearPendingLists();
    m_pAddons->CleanupFiles();
    m_pAddons->LoadAllInformation();
    // The add-on window receives the same CAddons object the main window keeps, already filled by
    // LoadAllInformation. The destructor follows the reverse order: it deletes this window first
    // and the add-ons after it.
    m_pAddonWindow = new HDRAddonWindow(this, m_pAddons, m_pOptionsWindow);

    createDocks();

    // Both downloads measure their 2000 ms from here on (the version list's
    // start time is taken again at the end of construction).
    m_dDownloadStartTime = HDRUpdateCheck::Now();
    const QString locale = COptions::getInstance()->m_sLocale;
    const QString server = DownloadServer();
    // The file name depends on the locale. Without a configured server the downloader is still
    // created, but with an empty address, so m_pWelcomeDownloader exists in both cases.
    m_pWelcomeDownloader = new FileDownloader(
        QUrl(server.isEmpty() ? QString()
                              : server + QStringLiteral("/tessaly/int/") +
                                    HDRUpdateCheck::WelcomeFileName(QString(), locale)),
        this);
    connect(m_pWelcomeDownloader, &FileDownloader::downloaded, this, &HDRMainWindow::getDownloadedWelcomeText);

    setDefaultWelcomeTextWithBackground();
    m_sWelcomeText = m_sStartText;
    m_pWelcomeWindow = new HDRWelcomeWindow(m_sWelcomeText, m_sUserDataPath, true, this);
    m_pWelcomeWindow->setObjectName(QStringLiteral("m_pWelcomeWindow"));

    m_pInfoDockWidget = new HDRInfoDockWidget(tr("Informationen"), this);
    m_pInfoDockWidget->setObjectName(QStringLiteral("m_pInfoDockWidget"));
    m_pInfoDockWidget->hide();
    connect(m_pInfoDockWidget, &HDRInfoDockWidget::closeClicked, this, &HDRMainWindow::infoDockClosed);
    m_pInfoDockWidgetStart = new HDRInfoDockWidget(QString(), this);
    m_pInfoDockWidgetStart->setObjectName(QStringLiteral("m_pInfoDockWidgetStart"));
    m_pInfoDockWidgetStart->setVisible(true);
    m_pInfoDockWidgetStart->SetIsTitleScreen(true);
    // Qt draws its own title bar on a dock until another widget is set. An empty widget in that
    // place leaves the start dock without a caption and without close or float buttons.
    m_pInfoDockWidgetStart->setTitleBarWidget(new QWidget(m_pInfoDockWidgetStart));
    m_pInfoDockWidgetStart->EnableFixedSize(false);
    installInfoHost();

    createToolWindows();
    createImagePreview();
    m_recompute.Attach();

    createShortcuts();
    // Has to follow createShortcuts, because the text is read from the shortcut's current key.
    // PortableText gives the same spelling on every platform and in every language.
    if (m_pPostProcessingDockWidget && m_act.magnifierLockShortcut)
        m_pPostProcessingDockWidget->UpdateRadarTooltip(m_act.magnifierLockShortcut->key().toString(QKeySequence::PortableText));

    buildFileFilters();

    updateWindowTitle();
    setAcceptDrops(true);
    restoreDefaultWindowState();
    m_pStatistic->HandleValue(QStringLiteral("m_iWindowsResetted"), -1);
    persistentWindowState(false);
    hideAllSubWindows();
    m_pInfoDockWidget->UpdateText(m_sStartText);
    m_pInfoDockWidgetStart->UpdateText(m_sStartText);
    HDRTextureLoader::LoadAllTextures(m_pAddons->TextureFamilies(), HDRTextureLoader::DefaultFolders(m_sUserDataPath));

    std::cout << static_cast<int>(RV_UI_CalcTimeDifference(startTime)) << " ms - MainWindow Init" << std::endl;
    // Taken before the recovery offer and the start files, so the time a user spends in a dialog
    // or a large series needs to load does not count as initialisation.
    m_dInitDoneTime = RV_UI_GetActualTime();

    offerRecoveryAndStart(startMessage);

    // The clock is read again because the step before it can take long. If loading a start series
    // took 5000 ms, a limit of 2000 ms measured from the first reading would have run out before
    // this download had even begun.
    m_dDownloadStartTime = HDRUpdateCheck::Now();
    const QString versionUrl = server.isEmpty() ? QString() : server + QStringLiteral("/tessaly/int/versions.ini");
    m_pVersionDownloader = new FileDownloader(QUrl(versionUrl), this);
    std::cout << "Starting Download: " << versionUrl.toStdString() << std::endl;
    connect(m_pVersionDownloader, &FileDownloader::downloaded, this, &HDRMainWindow::getDownloadedVersionText);

    // Qt 6 strings take 8-bit text as UTF-8 throughout; nothing to switch.
    qApp->installEventFilter(this);
}

// First the outside world is cut off: notices, event filter, pixmap server and the hooks in the
// records. Only then are the objects deleted that those routes could have reached. Keep this order
// when adding members: withdraw a shared pointer or callback before freeing what it points to.
HDRMainWindow::~HDRMainWindow()
{
    HDRSettingsNotice::Remove();
    qApp->removeEventFilter(this);
    releaseDocks();
    // Given up only while it still names this window. The window context, the application's
    // registry and the global pointer are tested in the same way, so an entry that another window
    // has meanwhile taken over stays as it is.
    if (HDRPixmapHandOff::Server() == this)
        HDRPixmapHandOff::Install(nullptr);
    // The series is freed by the model layer that owns its type; the window only forgets it.
    m_pExposureSeries = nullptr;
    m_records.window.m_bWindowExists = false;
    m_records.window.m_pStatistic = nullptr;
    m_records.window.m_fnEnableSaveProject = nullptr;
    m_records.window.m_fnUpdateWindowTitle = nullptr;
    m_records.window.m_fnGetStencilRawData = nullptr;
    if (m_records.window.m_pWindowContext == this)
        m_records.window.m_pWindowContext = nullptr;
    m_recompute.Detach();
    // The counters are on disk already; the statistics object lives as long as the window here.
    delete m_pStatistic;
    // Set to null after the delete because CountUsage and countUse test the pointer. A count that
    // arrives during the rest of the teardown is then dropped instead of touching freed memory.
    m_pStatistic = nullptr;
    HDRTextureLoader::FreeAllTextures();
    delete m_pAddonWindow;
    m_pAddonWindow = nullptr;
    delete m_pAddons;
    m_pAddons = nullptr;
    if (IMainWindowRegistry* registry = applicationRegistry(); registry && registry->MainWindow() == this)
        registry->SetMainWindow(nullptr);
    if (g_pHDRMainWindow == this)
        g_pHDRMainWindow = nullptr;
}

void HDRMainWindow::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
}

// ---------------------------------------------------------------------------
// Docks, tool windows, preview

void HDRMainWindow::createDocks()
{
    // The docks whose visibilityChanged signal is followed are hidden before the signal is
    // connected, so hiding them here does not call dockVisibilityChanged while the window is still
    // being built. The object names matter as well: QMainWindow's saveState and restoreState
    // recognise docks by them, and a renamed dock no longer finds its place in a stored layout.
    m_pExposureSeriesDock = new HDRExposureDockWidget(tr("Belichtungsreihe"), this);
    m_pExposureSeriesDock->setObjectName(QStringLiteral("m_pExposureSeriesDock"));
    m_pExposureSeriesDock->hide();
    connect(m_pExposureSeriesDock, &QDockWidget::visibilityChanged, this, &HDRMainWindow::dockVisibilityChanged);
    connect(m_pExposureSeriesDock, &HDRExposureDockWidget::weightColorSelected, this,
            [this] { weightColorSelected(); });

    m_pHDROperatorDock = new HDROperatorDockWidget(tr("HDR Algorithmen"), this, &m_records.operatorDock);
    m_pHDROperatorDock->setObjectName(QStringLiteral("m_pHDROperatorDock"));
    m_pHDROperatorDock->hide();
    connect(m_pHDROperatorDock, &QDockWidget::visibilityChanged, this, &HDRMainWindow::dockVisibilityChanged);

    m_pExifDock = new HDRExifDockwidget(tr("Exif-Informationen"), this);
    m_pExifDock->setObjectName(QStringLiteral("m_pExifDock"));
    m_pExifDock->hide();
    connect(m_pExifDock, &HDRExifDockwidget::closeClicked, this, &HDRMainWindow::exifDockClosed);

    m_pHistogramDock = new HDRHistogramDockWidget(tr("HDR-Histogramm"), this);
    m_pHistogramDock->setObjectName(QStringLiteral("m_pHistogramDock"));
    m_pHistogramDock->hide();
    connect(m_pHistogramDock, &HDRHistogramDockWidget::updateHistogram, this, &HDRMainWindow::updateHistogram);
    connect(m_pHistogramDock, &HDRHistogramDockWidget::showHistogram, this, &HDRMainWindow::showHistogram);
    connect(m_pHistogramDock, &HDRHistogramDockWidget::closeClicked, this, &HDRMainWindow::histogramDockClosed);

    m_pPostProcessingDockWidget = new HDRPostProcessingDockWidget(tr("Expertenmodus"), this);
    m_pPostProcessingDockWidget->setObjectName(QStringLiteral("m_pPostProcessingDockWidget"));
    m_pPostProcessingDockWidget->hide();
    // The path member must be set by now, which construct() does near its start. The dock gets it
    // before it is asked to restore its collapsible sections.
    m_pPostProcessingDockWidget->SetInitialUserPath(m_sUserDataPath);
    m_pPostProcessingDockWidget->CollapsiblesFromSettings();

    m_pPresetsDockWidget = new HDRPresetsDockWidget(tr("Voreinstellungen"), this);
    m_pPresetsDockWidget->setObjectName(QStringLiteral("m_pPresetsDockWidget"));
    m_pPresetsDockWidget->hide();
    connect(m_pPresetsDockWidget, &QDockWidget::visibilityChanged, this, &HDRMainWindow::dockVisibilityChanged);
    connect(m_pPresetsDockWidget, &HDRPresetsDockWidget::combineClicked, this, &HDRMainWindow::presetCombineClicked);

    connect(m_pPostProcessingDockWidget, &QDockWidget::visibilityChanged, this,
            &HDRMainWindow::dockVisibilityChanged);
    connect(m_pPostProcessingDockWidget, &HDRPostProcessingDockWidget::updateCurrentPostProcessing, this,
            &HDRMainWindow::updateCurrentPostProcessing);
}

void HDRMainWindow::createToolWindows()
{
    // Works on the same rawDevelopment record that the batch window below is given, so a value
    // that one of them writes there is what the other one reads. The connection that follows needs
    // the operator dock from createDocks, and qOverload picks the one
    // SetDeGhostValuesFromRAWDevelopment that takes an SRAWDeGhostValues.
    m_pRAWDevelopmentWindow = new HDRRAWDevelopmentWindow(this, &m_records.rawDevelopment);
    // The merge operator dock takes the dialog's de-ghost values when it is confirmed or closed.
    connect(m_pRAWDevelopmentWindow, &HDRRAWDevelopmentWindow::deGhostValuesForOperatorDock, m_pHDROperatorDock,
            qOverload<const SRAWDeGhostValues&>(&HDROperatorDockWidget::SetDeGhostValuesFromRAWDevelopment));
    m_pAboutWindow = new HDRAboutWindow(this, m_sHomepageURL);
    m_pAboutWindow->setObjectName(QStringLiteral("about_window"));
    m_pStyleSelectWindow = new HDRStyleSelectWindow(this);
    m_pStyleSelectWindow->setObjectName(QStringLiteral("styleseelect_window"));
    m_pPanoramaView = new HDRPanoramaView(this);
    m_pPanoramaView->setObjectName(QStringLiteral("panorama_window"));
    m_pAlgorithmBrowser = new HDRAlgorithmBrowser(this);
    m_pAlgorithmBrowser->setObjectName(QStringLiteral("HDRalgorithmbrowser"));
    m_pGeometryPainter = new CGeometryPainter(this);
    m_pGeometryPainter->setObjectName(QStringLiteral("geometry_painter_window"));
    m_pStencilPainter = new CStencilPainter(this);
    m_pStencilPainter->setObjectName(QStringLiteral("stencil_painter_window"));
    // The post-processing run applies the editor's stencils; it asks from its
    // worker thread and gets a copy.
    m_records.window.m_fnGetStencilRawData = [painter = m_pStencilPainter] {
        return painter->CopyStencilRawData();
    };
    m_pSequencePlayer = new CSequencePlayer(this);
    m_pSequencePlayer->setObjectName(QStringLiteral("sequence_player_window"));

    m_pCompareDock = new CCompareDockWidget(this);
    m_pCompareDock->setObjectName(QStringLiteral("compare_window"));
    m_pCompareDock->hide();
    connect(m_pCompareDock, &CCompareDockWidget::SigClosed, this, &HDRMainWindow::OnCompareWindowClosed);

    m_pTimelineWindow = new HDRTimelineDockWidget(tr("Timeline Window"), this);
    m_pTimelineWindow->setObjectName(QStringLiteral("timeline_window"));
    m_pTimelineWindow->hide();
    connect(m_pTimelineWindow, &HDRTimelineDockWidget::SigClosed, this, &HDRMainWindow::OnTimelineWindowClosed);
    installTimelineHost();

    m_pRawModule = new CRawModule(this);
    m_pRawModule->setObjectName(QStringLiteral("raw_adjust_window"));
    m_pTextureSelector = new CTextureSelector(this);
    m_pTextureSelector->setObjectName(QStringLiteral("texture_selector_window"));
    m_pStatisticWindow = new HDRStatisticWindow(this, m_pStatistic);
    m_pStatisticWindow->setObjectName(QStringLiteral("statistic_window"));
    m_pBenchmarkWindow = new HDRBenchmarkWindow(this);
    m_pBenchmarkWindow->setObjectName(QStringLiteral("benchmark_window"));
    m_pBenchmarkWindow->SetSystemText(m_sSystemInfo);
    // One class serves both crop windows, and the second argument tells them apart: this one crops
    // the result, the next one the exposure series. Their object names differ too, so that a
    // lookup by name finds the right one.
    m_pCropWindow = new CCropWindow(this, CCropWindow::eRESULT);
    m_pCropWindow->setObjectName(QStringLiteral("crop_window"));
    m_pCropWindowSeries = new CCropWindow(this, CCropWindow::eEXPOSURE_SERIES);
    m_pCropWindowSeries->setObjectName(QStringLiteral("crop_window_es"));
    // Takes the operator and presets docks as plain pointers, as the preset combine window does
    // with the presets dock. Created before createDocks, they would have been handed pointers not
    // yet set.
    m_pBatchWindow = new HDRBatchWindow(this, m_pHDROperatorDock, m_pPresetsDockWidget, &m_records.rawDevelopment);
    m_pBatchWindow->setObjectName(QStringLiteral("batch_window"));
    m_pPresetCombineWindow = new HDRPresetCombineWindow(this, m_pPresetsDockWidget);
    m_pPresetCombineWindow->setObjectName(QStringLiteral("preset_combine_window"));
}

void HDRMainWindow::createImagePreview()
{
    // Both toolbars come from createToolBar and createToolBarPaint, and the frame colour action
    // connected at the end must exist too, so this runs after the actions and toolbars have been
    // made.
    m_pImagePreview = new HDRImagePreview(this, m_act.toolBarImage, m_act.toolBarPaint, &m_records.preview);
    m_pImagePreview->setObjectName(QStringLiteral("image_preview"));
    // From here on QMainWindow owns the preview and deletes it with itself, which is why the
    // destructor does not. It starts hidden, since the start dock with the welcome text is what is
    // shown first.
    setCentralWidget(m_pImagePreview);
    m_pImagePreview->hide();
    m_act.toolBarImage->hide();
    m_act.toolBarPaint->adjustSize();
    connect(m_pImagePreview, &HDRImagePreview::showLimitsClicked, this, &HDRMainWindow::showLimitsClicked);
    connect(m_pImagePreview, &HDRImagePreview::showHeatmapClicked, this, &HDRMainWindow::showHeatmapClicked);
    connect(m_pImagePreview, &HDRImagePreview::geometryClicked, this, &HDRMainWindow::geometryClicked);
    connect(m_pImagePreview, &HDRImagePreview::alignScrollClicked, this, &HDRMainWindow::alignScrollClicked);
    connect(m_pImagePreview, &HDRImagePreview::alignRotateClicked, this, &HDRMainWindow::alignRotateClicked);
    connect(m_pImagePreview, &HDRImagePreview::alignZoomClicked, this, &HDRMainWindow::alignZoomClicked);
    connect(m_pImagePreview, &HDRImagePreview::alignDetailClicked, this, &HDRMainWindow::alignDetailClicked);
    connect(m_pImagePreview, &HDRImagePreview::alignMikroClicked, this, &HDRMainWindow::alignMikroClicked);
    connect(m_pImagePreview, &HDRImagePreview::weightSliderUpdated, this, &HDRMainWindow::weightSliderUpdated);
    connect(m_pImagePreview, &HDRImagePreview::brushOpacitySliderUpdated, this,
            &HDRMainWindow::brushOpacitySliderUpdated);
    connect(m_pImagePreview, &HDRImagePreview::brushSliderUpdated, this, &HDRMainWindow::brushSliderUpdated);
    connect(m_act.frameColorAct, &QAction::toggled, m_pImagePreview, &HDRImagePreview::updateFrameColor);
}

void HDRMainWindow::EnableSaveProjectAction()
{
    if (m_act.saveProjectAct)
        m_act.saveProjectAct->setEnabled(true);
}

int HDRMainWindow::IncrementChangeCount()
{
    // Returns the value after counting: with the counter at 4 the caller gets 5, and the member
    // holds 5 as well.
    return ++m_iChangeCounter;
}

void HDRMainWindow::ClearTimelineSelection()
{
    if (m_pTimelineWindow)
        m_pTimelineWindow->SetAllUnselected();
}

void HDRMainWindow::CountUsage(const QString& key, int value)
{
    if (m_pStatistic)
        m_pStatistic->HandleValue(key, value);
}

// ---------------------------------------------------------------------------
// Pixmap hand-off

void HDRMainWindow::CreatePixmapThreadSafe(HDRPixmapCreator* creator)
{
    if (!creator)
        return;
    // The window's own thread must not take the route below. It would wait for a slot that only
    // this same thread can run and so block for good. A missing or null image gives an empty
    // pixmap here just as it does for workers.
    if (HDRPixmapHandOff::OnGuiThread())
    {
        // Synchronous on the GUI thread; the request slot stays free for workers.
        creator->m_Pixmap = (creator->m_pImage && !creator->m_pImage->isNull())
                                ? QPixmap::fromImage(*creator->m_pImage)
                                : QPixmap();
        return;
    }
    // One worker request at a time; further workers queue on this mutex.
    QMutexLocker serial(&m_PixmapRequestMutex);
    {
        // The request and its cleared flag are set under one lock, so the slot cannot see a new
        // creator together with the flag of the previous request. The block ends before the emit
        // because the slot locks the same mutex.
        const std::lock_guard<std::mutex> lock(m_PixmapMutex);
        m_pPixmapCreator = creator;
        m_bPixmapCreated = false;
    }
    emit CreatePixmapThreadSafeSignal();
    std::unique_lock<std::mutex> lock(m_PixmapMutex);
    // The condition is tested before sleeping and after each wake-up. If the slot has already run
    // between the emit and this lock, the flag is true and the wait ends at once, so no
    // notification can be missed.
    m_PixmapWait.wait(lock, [this] { return m_bPixmapCreated; });
    // Cleared while the lock is still held. The creator belongs to the caller and may be gone
    // after the return, so a signal delivered late must find null here and not the old pointer.
    m_pPixmapCreator = nullptr;
}

// Runs in the window's thread, either through the queued signal or directly from
// ServePendingPixmapRequest, so one request may bring it here twice. Suppose request A was served
// directly and its signal arrives once B is waiting: that call serves B, and B's own signal then
// finds nothing left to do.
void HDRMainWindow::CreatePixmapThreadSafeSlot()
{
    const std::lock_guard<std::mutex> lock(m_PixmapMutex);
    if (!m_pPixmapCreator || m_bPixmapCreated)
        return;  // served already (ServePendingPixmapRequest) or nothing asked
    const QImage* image = m_pPixmapCreator->m_pImage;
    m_pPixmapCreator->m_Pixmap = (image && !image->isNull()) ? QPixmap::fromImage(*image) : QPixmap();
    // Set for an empty pixmap too. The worker waits for this flag and not for a usable picture, so
    // a path that skipped it would leave the worker asleep.
    m_bPixmapCreated = true;
    m_PixmapWait.notify_all();
}

// For code that blocks the window's thread while it waits for a worker. The queued signal cannot
// be delivered during such a wait, and a worker asking for a pixmap would hold up both sides.
// Calling this between the waits answers the request. On other threads it does nothing.
void HDRMainWindow::ServePendingPixmapRequest()
{
    if (HDRPixmapHandOff::OnGuiThread())
        CreatePixmapThreadSafeSlot();
}

void HDRMainWindow::CreatePixmap(QPixmap& pixmap, const unsigned short* buffer, int width, int height) const
{
    // Leaves the caller's pixmap unchanged when there is nothing to convert. The sizes have to be
    // tested before the casts, because a width of -1 would turn into 4294967295 as an unsigned
    // int.
    if (!buffer || width <= 0 || height <= 0)
        return;
    pixmap = IExposure::CreatePixmap(buffer, static_cast<unsigned int>(width), static_cast<unsigned int>(height),
                                     static_cast<unsigned int>(width), static_cast<unsigned int>(height));
}

// ---------------------------------------------------------------------------
// Start text, filters, recovery

QString HDRMainWindow::ImageFileFilter()
{
    // Qt's file dialogs split this string at the double semicolons and read the patterns from the
    // parentheses, so a new format needs both. The first entry is the one preselected when the
    // caller names no other, here the one for all files.
    return tr("Alle Dateien") +
           QStringLiteral(
               " (*.*);;JPEG (*.jpeg *.jpg *.jp2 *.jif);;TIFF (*.tif *.tiff *.tif32);;Jpeg-XR (*.jxr *.hdp *.wdp)"
               ";;BMP (*.bmp);;PNG (*.png);;PSD (*.psd);;PCX (*.pcx);;TARGA (*.tga);;Open EXR (*.exr)"
               ";;Radiance RGBE (*.hdr);;Portable Floatmap (*.pfm);;Digital Negative (*.dng)"
               ";;Canon RAW (*.cr2 *.crw);;Fuji RAW (*.raf);;Hasselblad RAW (*.fff *.3fr);;Leica RAW (*.rwl)"
               ";;Kodak RAW (*.kdc *.dcr);;Mamiya Leaf RAW (*.iiq);;Minolta RAW (*.mrw)"
               ";;Nikon RAW (*.nef *.nrw *.nrf);;Olympus RAW (*.orf);;Panasonic RAW (*.rw2 *.raw *.rwl)"
               ";;Pentax RAW (*.pef);;Sigma RAW (*.x3f);;Samsung RAW (*.srw);;Sony RAW (*.sr2 *.srf *.arw)"
               ";;Photo CD (*.pcd);;Portable Pixmap (*.ppm);;others (*.koa *.iff *.lbm *.pict *.pct *.pic *.sgi)");
}

QString HDRMainWindow::SaveImageFileFilter()
{
    // The extension alone does not always identify the entry: *.tif occurs under 8-Bit and again
    // under 32-Bit, while *.tiff stands for 16-Bit. Code that needs the bit depth of a .tif file
    // has to look at the chosen filter as well.
    return QStringLiteral("TIF 8-Bit (*.tif);;Jpeg 8-Bit (*.jpg);;TIFF 16-Bit (*.tiff);;PNG 16-Bit (*.png)"
                          ";;Jpeg 16-Bit (*.jp2);;Radiance RGBE (*.hdr);;Open EXR (*.exr)"
                          ";;TIFF 32-Bit (*.tif32 *.tif);;Portable Floatmap 32-Bit (*.pfm)");
}

void HDRMainWindow::buildFileFilters()
{
    m_sImageFileFilter = ImageFileFilter();
    m_sSaveImageFileFilter = SaveImageFileFilter();
    // Yields the translated name followed directly by "(*.hdrTessaly)". Opening and saving share
    // this one string, so a change to the extension constant reaches both dialogs.
    m_sSaveProjectFilter = tr("HDR-Tessaly Projektdatei") + QStringLiteral("(*") +
                           QLatin1String(kProjectExtension) + QStringLiteral(")");
    m_sOpenProjectFilter = m_sSaveProjectFilter;
}

void HDRMainWindow::offerRecoveryAndStart(QString startMessage)
{
    // The returned text replaces the start message, so a recovered project can take the place of
    // the files given at the start. With a.jpg, b.jpg and c.jpg handed over and a.jpg as the
    // message, all three are opened. If recovery reopened something or returns another path, the
    // list is ignored and only the returned message counts. An empty message still goes to
    // InterpretReceivedMessage.
    startMessage = m_project.OfferRecovery(startMessage);
    // A start message came from an open-file event or the command line: one
    // path, or the paths handed over together with it.
    if (!m_project.RecoveryReopened() && s_vStartPaths.size() > 1 && s_vStartPaths.first() == startMessage)
        InterpretReceivedPaths(s_vStartPaths);
    else if (startMessage.isEmpty())
        InterpretReceivedMessage(startMessage);
    else
        InterpretReceivedPaths(QStringList{startMessage});
    // The list serves one start only. It is emptied whichever branch ran, so paths that were
    // passed over in favour of a recovery do not come up again later.
    s_vStartPaths.clear();
    m_project.FinishRecovery();
}

// ---------------------------------------------------------------------------
// Projects (the project module takes these over)

QString HDRMainWindow::UserDataPath()
{
    return HDRFolders::UserDataFolder();
}

QString HDRMainWindow::DownloadServer()
{
    // The result is empty when the file or the entry is missing, and construct() then builds empty
    // download addresses.
    const QString ini = LinkIniPath();
    if (!QFileInfo::exists(ini))
        return QString();
    QSettings settings(ini, QSettings::IniFormat);
    QString server = settings.value(QStringLiteral("downloadserver")).toString().trimmed();
    // Callers append paths that begin with a slash, so an entry ending in "//" loses both here and
    // the joined address has just one. An empty entry ends the loop at once.
    while (server.endsWith(QLatin1Char('/')))
        server.chop(1);
    return server;
}

QString HDRMainWindow::DefaultHomepageURL()
{
    // The text is a lookup key for the translation files, which supply the address for each
    // language. When no installed translation contains it, Qt returns the key itself, so changing
    // its wording here breaks the link to the existing translations.
    return QCoreApplication::translate("HDRMainWindow", "HomepageURL HDR VIREO");
}

void HDRMainWindow::countUse(const char* key)
{
    // A short form of CountUsage for plain literals that adds one. The test covers calls made
    // before the statistics exist or after the destructor has freed them.
    if (m_pStatistic)
        m_pStatistic->HandleValue(QLatin1String(key), 1);
}
