// HDRMainWindow: the one top-level window of the program and the controller
// of the workflow. It owns the settings window, every dock and tool window,
// the actions, menus, tool bars and shortcuts, and the central preview; it
// serves the pixmap hand-off for worker threads (HDRPixmapCreator).
//
// Its members are defined in 26 files (the controllers it forwards to have
// their own, hdr*controller.cpp):
//   hdrmainwindow.cpp             construction, teardown, pixmap hand-off,
//                                 start text, file-dialog filters, recovery offer
//   hdrmainwindowactions.cpp      actions, menus, tool bars, shortcuts
//   hdrmainwindowanimation.cpp    the animation exports (scene export controller)
//   hdrmainwindowappearance.cpp   theme and style sheets, link settings, start
//                                 page, welcome page, news, update check
//   hdrmainwindowdocks.cpp        which docks show, the view actions, the modal
//                                 tool windows
//   hdrmainwindowexposuredock.cpp host of the exposure and EXIF docks
//   hdrmainwindowgeometry.cpp     turning, mirroring, cropping the series
//   hdrmainwindowhistory.cpp      the history store's side of the window
//   hdrmainwindowhosts.cpp        host of the operator docks, the series picture
//   hdrmainwindowloading.cpp      loading commands (load controller)
//   hdrmainwindowmessages.cpp     files handed over from outside
//   hdrmainwindowpainting.cpp     weight-map painting
//   hdrmainwindowpictures.cpp     picture file functions kept under the window's names
//   hdrmainwindowprojectcommands.cpp  project commands (project controller)
//   hdrmainwindowprojects.cpp     project files, painters' buffers, undo level
//   hdrmainwindowrecompute.cpp    calculation commands (recompute controller)
//   hdrmainwindowresults.cpp      the current result and what the preview shows
//   hdrmainwindowsaving.cpp       the image writers (model/imagefilewriter.h)
//   hdrmainwindowsceneexport.cpp  series, depth-map and scene exports
//   hdrmainwindowsendto.cpp       save-result command, printing, sending (export controller)
//   hdrmainwindowseries.cpp       series commands (series controller)
//   hdrmainwindowslots.cpp        RAW development, the frame colour, the
//                                 add-on commands
//   hdrmainwindowstacking.cpp     stacking light, dark and flat frames
//   hdrmainwindowstate.cpp        window layout, full screen, event filter,
//                                 window title, close request
//   hdrmainwindowundo.cpp         undo points (undo controller)
//   hdrmainwindowviewhosts.cpp    host of the compare dock and the view windows
// Settings files it reads: "shortcuts.ini" in the application's "settings"
// folder, "link_hdr.ini" there (the download server), the product-family
// records; it writes "statistic.ini" through HDRStatistic.
#pragma once

#include "services/hdrpixmapcreator.h"
#include "views/hdrcomparedockhost.h"
#include "views/hdrexposuredockhost.h"
#include "views/hdrimagepreviewhost.h"
#include "views/hdrviewwindowhost.h"
#include "raw/hdrrawmodulehost.h"
#include "mainwindow/hdrmainwindowactions.h"
#include "mainwindow/hdrthemecontroller.h"
#include "mainwindow/hdrrecomputecontroller.h"
#include "mainwindow/hdrseriescontroller.h"
#include "mainwindow/hdrloadcontroller.h"
#include "mainwindow/hdrundocontroller.h"
#include "mainwindow/hdrexportcontroller.h"
#include "mainwindow/hdrprojectcontroller.h"
#include "mainwindow/hdrsceneexportcontroller.h"

#include "engine/core/RV_records.h"
#include "mainwindow/hdrmainwindowrecords.h"

#include <QMainWindow>
#include <QMutex>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWaitCondition>

#include <atomic>
#include <condition_variable>
#include <mutex>

#include <FreeImage.h>

#include <memory>

class CCompareDockWidget;
class CCropWindow;
class CExposure;
class CExposureSeries;
class CGeometryPainter;
class CPostProcessing;
class CRawModule;
class CSequencePlayer;
class CShortcutHelper;
struct SExposure;
struct SReceivedMessage;
class CStencilPainter;
class CTextureSelector;
class FileDownloader;
class HDRAboutWindow;
class HDRAlgorithmBrowser;
class HDRBatchWindow;
class HDRBenchmarkWindow;
class HDRExifDockwidget;
class HDRExposureDockWidget;
class HDRHistogramDockWidget;
class HDRImagePreview;
class HDRInfoDockWidget;
class IHDRInfoHost;
class IOperatorDocksHost;
class ISeriesPictureSource;
class HDROperatorDockWidget;
class HDROptionsWindow;
class HDRPanoramaView;
class HDRPostProcessingDockWidget;
class HDRCalculationRunner;
class HDRPresetCombineWindow;
class HDRPresetGroupBox;
class IExposure;
class HDRPresetsDockWidget;
class HDRRAWDevelopmentWindow;
class HDRStatistic;
class CAddons;
class HDRAddonWindow;
class HDRStatisticWindow;
class HDRStyleSelectWindow;
class HDRTimelineDockWidget;
class HDRWelcomeWindow;
class QAction;
class QComboBox;
class QMenu;
class QPushButton;
class QShortcut;
class QToolBar;
class QWidgetAction;
struct SCropData;

class HDRMainWindow : public QMainWindow,
                      public IHDRPixmapServer,
                      public IImagePreviewHost,
                      public IExposureDockHost,
                      public ICompareDockHost,
                      public IViewWindowHost,
                      public IRawModuleHost
{
    Q_OBJECT

public:
    // records: the model's records the window fills and hands on
    // (hdrmainwindowrecords.h; the program's come from its start-up).
    // startMessage: a file the system handed over before the window existed,
    // acted on at the end of construction; systemInfo: the operating-system
    // description.
    HDRMainWindow(const SMainWindowRecords& records, const QString& startMessage, const QString& systemInfo);
    ~HDRMainWindow() override;

    // A file handed to the program from outside (image, project, RAW or list-import file).
    virtual void InterpretReceivedMessage(const QString& path);
    // Saves the current work as a project; false when there is nothing that can be saved.
    virtual bool SaveProjectFromFilePath(const QString& path);
    // The user data folder "HDR Tessaly 3" in the home folder, with a trailing "/".
    static QString UserDataPath();
    QString LastReceivedMessage() const { return m_sLastReceived; }

    // Pixmap hand-off (IHDRPixmapServer).
    void CreatePixmapThreadSafe(HDRPixmapCreator* creator) override;
    void ServePendingPixmapRequest() override;
    // The display picture of a 16-bit RGB buffer at its own size; a null
    // buffer or a size below 1 leaves the pixmap as it was.
    void CreatePixmap(QPixmap& pixmap, const unsigned short* buffer, int width, int height) const;

    // Saving and sending the result (hdrmainwindowsendto.cpp forwards to the
    // export controller, hdrexportcontroller.h). An empty path
    // asks through the save dialog; a send-to save leaves the remembered
    // format and folder alone.
    void saveResultImage(const QString& path, bool sendTo = false);
    void saveResultImageAndSendTo(const QString& program, bool useOriginalPath, const QString& format);
    // Starts the program with the files (an argument list, never a shell);
    // warns when it cannot be started, also when the desktop opener fails
    // after it started; files written for it go then (writtenForIt).
    void startExternalProgram(const QString& program, const QStringList& files, bool writtenForIt = false);
    void warnExternalProgramFailed(const QString& program);
    void SendToImportApplication();
    // Paints the result on the printer, landscape for a wide picture.
    bool PrintResultImageOn(class QPrinter& printer);
    // The private per-user folder the send-to commands save into.
    QString SendToFolder() const;

    // What the exposure and EXIF docks ask of their window (IExposureDockHost;
    // hdrmainwindowexposuredock.cpp). Held back while a calculation runs.
    CExposureSeries* ExposureDockSeries() const override;
    void ExposureDockClearSelection() override;
    void ExposureDockPresetChosen(int preset) override;
    void ExposureDockSetMaster(CExposure* exposure) override;
    void ExposureDockMove(CExposure* exposure, int direction) override;

    // What the compare dock asks of its window (ICompareDockHost;
    // hdrmainwindowviewhosts.cpp). Its refresh waits while a calculation runs.
    bool CompareExposureStage() const override;
    bool ComparePostProcessingStage() const override;
    const unsigned short* CompareMasterBuffer(int* width, int* height) const override;
    const unsigned short* CompareHDRBuffer(int* width, int* height) const override;
    const unsigned short* ComparePPBuffer(int* width, int* height) const override;
    bool CompareDeferRefresh(std::function<void()> request) override;
    // What the sequence player and the panorama view ask of it (IViewWindowHost).
    CExposureSeries* ViewWindowSeries() const override { return m_pExposureSeries; }
    // The RAW adjust window's series and hand-over (IRawModuleHost).
    CExposureSeries* RawModuleSeries() const override { return m_pExposureSeries; }
    void RawModuleApply(RV_RAWADJUST_DATA data) override { UpdateRAWAdjust(data); }
    const unsigned short* ViewWindowResultBuffer(int* width, int* height) const override;
    bool ViewWindowCalculationBusy() const override;

    // What the central preview asks of its window (IImagePreviewHost).
    QAction* PaintSizeMinusAction() const override { return m_act.paintSizeMinusAct; }
    QAction* PaintSizePlusAction() const override { return m_act.paintSizePlusAct; }
    void EnableSaveProjectAction() override;
    int IncrementChangeCount() override;
    void ClearTimelineSelection() override;
    void CountUsage(const QString& key, int value) override;
    CExposureSeries* PreviewSeries() const override { return m_pExposureSeries; }
    // A finished stroke of weight-map painting, and the view's request to quit
    // drawing (hdrmainwindowpainting.cpp).
    void weightDrawEnded(QVarLengthArray<QPoint> PointList, f32 fBrushSize, f32 fBrushOpacity) override;
    void weightDrawQuit() override;
    // Hands the current brush, colour and cursor to the preview (bStart and a
    // tool checked), or takes paint mode away from it.
    void startWeightmapPainting(bool bStart);
    // Leaves weight-map painting when it is on (through editWeightMapsAct).
    void endPaintMode();

    // Tool bars.
    void setupToolBar(bool series);
    void updateWindowTitle() override;
    void restoreDefaultWindowState();
    void persistentWindowState(bool save);
    void hideAllSubWindows();

    // "shortcuts.ini" in the application's "settings" folder, unless a test
    // set another file (empty: back to that one).
    static QString ShortcutsIniPath();
    static void SetShortcutsIniPath(const QString& path);
    // The download server (welcome page, version list): `downloadserver` in
    // "link_hdr.ini" of the application's "settings" folder; empty (the
    // default) means no network traffic.
    static QString DownloadServer();
    static QString DefaultHomepageURL();
    // "link_hdr.ini" in the application's "settings" folder, unless a test
    // set another file (empty: back to that one).
    static QString LinkIniPath();
    static void SetLinkIniPath(const QString& path);

    // Themes (hdrmainwindowappearance.cpp): "stylecode.ini" in the user data
    // folder holds the last pick; the theme controller (hdrthemecontroller.h)
    // keeps it and feeds the theme service; these forward to it.
    static int StyleCodeFromFolderSettings();
    static int StyleColorFromFolderSettings();
    static bool StyleBorderFromFolderSettings();
    void StyleCodeToFolderSettings(int code, int colour, bool round);
    void setStyleSheetFromCSS();
    void SetStylesheetSendResultImageToMenu();
    // Link settings, start page, welcome-page check and update check.
    void LoadAllLinkIniInformation();
    void setDefaultWelcomeTextWithBackground();
    // The file-dialog filters.
    static QString ImageFileFilter();
    static QString SaveImageFileFilter();

    // Saving images (hdrmainwindowsaving.cpp): the model's image file writer
    // (model/imagefilewriter.h) with the program's current save settings.
    static void SaveImageFile(const QString& path, const unsigned short* image, int quality, bool exposureStage,
                              int width, int height, const QString& metadataSource, const SCropData* crop);
    static void SaveImageFileFromFiBitmap(const QString& path, int width, int height, FIBITMAP* bitmap);
    static void SaveJpgImageFileSimple(const QString& path, const unsigned short* image, int quality, int width,
                                       int height);
    static void SaveJpgImageFileToMemorySimple(FIMEMORY* memory, const QString& path, const unsigned short* image,
                                               int quality, int width, int height);
    static void add_tag(FREE_IMAGE_MDMODEL model, FIBITMAP* bitmap, const char* key, const char* value);
    static void add_tags(FIBITMAP* bitmap);
    static void SetFreeImageDpi(FIBITMAP* bitmap, int dpi);

    // Animation exports (hdrmainwindowanimation.cpp forwards to the scene
    // export controller, hdrsceneexportcontroller.h; model/animationexport.h):
    // the web animation and the QuickTime movie of the current series. The
    // arguments: metadata flag, one not read, JPEG quality, frame width (0:
    // the default), focal-length, light and rotation flags, stereo mode,
    // author and title. They ask for the target, then render off the GUI
    // thread with progress and open the written page or movie.
    void CalcWebAnim(bool bMetadata, int iUnused, int iQuality, int iWidth, int iFocal, int iLight, int iRotation,
                     int iStereo, QString author, QString title);
    void CalcVideoAnim(bool bMetadata, int iUnused, int iQuality, int iWidth, int iFocal, int iLight,
                       int iRotation, int iStereo, QString author, QString title);

    // Series and scene exports (hdrmainwindowsceneexport.cpp forwards to the
    // scene export controller; model/sceneexport.h): the VRML relief over the series' depth map (a
    // dated folder with "vrml.wrl" and "texture.jpg", opened in the viewer)
    // and the depth map as a grey picture. Neither is reached by a control.
    void ExportVrml(float fMeshDensity, float fSceneSize, float fHeightScale, int iBaseMode, bool bFadeEdges,
                    float fBaseThickness);
    void SaveDepthMap();

public Q_SLOTS:
    // Every exposure as a numbered RGBA TIFF, and a synthetic series of 3, 5
    // or 9 tone-bent copies of the result; an empty path asks for one. The
    // written files go to the selected external editor.
    void exportExposureSeries();
    void exportExposureSeries(const QString& path);
    void createExposureSeries();
    void createExposureSeries(const QString& path);

public:
    // ---- Window state, title, remembered folders, docks and tool windows
    // (hdrmainwindowstate.cpp, hdrmainwindowdocks.cpp) ----
    // A work dock: 1 and 2 form the exposure stage, 3 and 4 the tone-mapping stage.
    enum EDockWidget
    {
        eDockExposureSeries = 1,
        eDockHDROperator = 2,
        eDockPresets = 3,
        eDockPostProcessing = 4
    };
    // Shows the stage of the named work dock and hides the other one,
    // highlights and raises the named dock; any other value hides all four.
    void updateDockWidgets(int dock);
    // Sets showFullscreenAct to the state and enters or leaves full screen.
    void SetFullscreenTo(bool fullscreen);
    bool IsFullscreen() const;
    // "lastsaveformat.ini" in the user data folder: the folder of the last
    // file dialog. "\" becomes "/"; cut keeps what stands before the last "/".
    static void pathToFolderSettings(QString path, const QString& key, bool cut);
    // The stored value, empty when the file or the key is missing.
    static QString pathfromFolderSettings(const QString& key);
    // Removes the undo-point folders ("temp" + number) of the user data folder.
    void clearUndo();

private:
    void installInfoHost();
    void releaseDocks();
    void installDockHosts();
    void releaseDockHosts();

public Q_SLOTS:
    void highlightPresetsDockWidget();
    void highlightPostProcessingDockWidget();
    void SetShowInfoActChecked(bool checked);
    void showInfoClickedExternal(bool checked);
    void help();
    void pushToFront();

public:
    // ---- end of window state block ----

Q_SIGNALS:
    void CreatePixmapThreadSafeSignal();

public Q_SLOTS:
    void CreatePixmapThreadSafeSlot();

    // Commands of the menus and tool bars (hdrmainwindowslots.cpp).
    bool newProject();
    void openProject();
    void exampleProject();
    void saveProject();
    void saveProjectAs();
    void loadImage();
    void loadExposureLatitude();
    void exposureSeriesBrowse();
    void saveResultImage();
    void sendResultImageToTessaly();
    void sendResultImageTo();
    void sendResultImageToNo1();
    void sendResultImageToNo2();
    void sendResultImageToNo3();
    void sendResultImageToNo4();
    void setUndo();
    void getUndo();
    void OnTimelineWindowAct();
    void panoramaView();
    void OnCompareWindowAct();
    void exit();
    void rawModule();
    void editExposureLatitude();
    // Enters or leaves weight-map painting (hdrmainwindowpainting.cpp); the
    // parameterless form serves editWeightMapsAct.
    void editWeightMaps();
    void editWeightMaps(bool bToolBarPaintVisible);
    void postProcessing();
    void rawDevelopment();
    void resetWindowState();
    void properties();
    void batchProcessing();
    void batchProcessingHDR32();
    void homepage();
    void benchmark();
    void about();
    void showInfoClicked();
    void showExifClicked();
    void showHistogramClicked();
    void showFullscreenClicked();
    void styleSheetActClicked();
    void frameColorClicked(bool checked);
    void importAddonClicked();
    void removeAddonClicked();
    void infoAddonClicked();
    void printResultImage();
    void sequencePlayer();
    void updatePage();
    void statistic();
    void veltraneLogo();
    void SelectedTessalyComboBoxChanged(int index);
    // Weight-map painting (hdrmainwindowpainting.cpp): colour, tools, brush
    // size, the whole-series commands and the panorama hooks.
    void paintColorSelect();
    void paintBrush();
    void paintSoften();
    void paintFlat();
    void paintErase();
    void paintStamp();
    void paintSizePlusMinus();
    void paintSizeSelect();
    void paintEraseFull();
    void paintDeGhostFull();
    void paintPanoramaClicked();
    void SetPaintPanoramaActionByMode();
    void SetPaintPanoramaButtonState(bool bState);

    // Docks, tool windows and the preview.
    void dockVisibilityChanged(bool visible);
    // Re-evaluates colours and tools after the paint colours changed; with
    // bStartPaintMode a remaining colour starts painting.
    void weightColorSelected(bool bStartPaintMode = true);
    void exifDockClosed();
    void updateHistogram();
    void showHistogram();
    void histogramDockClosed();
    void presetCombineClicked();
    void updateCurrentPostProcessing();
    void infoDockClosed();
    void OnCompareWindowClosed();
    void OnTimelineWindowClosed();
    void showLimitsClicked();
    void showHeatmapClicked();
    void geometryClicked();
    void alignScrollClicked();
    void alignRotateClicked();
    void alignZoomClicked();
    void alignDetailClicked();
    void alignMikroClicked();
    void weightSliderUpdated();
    void brushOpacitySliderUpdated();
    void brushSliderUpdated();
    void getDownloadedVersionText();
    void getDownloadedWelcomeText();
    void showWelcomeWindow();

    // Tool tips only while the settings window allows them; a turn of the
    // wheel never changes a combo box; a main tool bar whose controls
    // changed is given the room they need (FitToolBars).
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Widens the window (within the screen's available area, never while it
    // is maximised or full screen) until the first row of tool bars, the
    // main and the picture tool bar, shows every control: on a small screen
    // the default size, 80 % of the screen, would hide the picture tool
    // bar's zoom behind the overflow button. Only while the window has the
    // width the program gave it: once the user has set a width of their own
    // (or a stored layout brought one), it is never widened against it;
    // "Fenster zurücksetzen" gives the program's width back.
    void FitToolBars();
    bool m_bFitToolBarsQueued = false;
    int m_iGivenWidth = -1;     // the width the program gave the window
    bool m_bUserWidth = false;  // the user has set a width of their own

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    // Refused while a calculation or real-time playback runs; otherwise the
    // layout is stored in "window.ini".
    void closeEvent(QCloseEvent* e) override;


    // -----------------------------------------------------------------------
    // Results and recompute (hdrmainwindowresults.cpp: result buffers and
    // display). The calculation commands forward to the recompute controller
    // (hdrrecomputecontroller.h: the runner, post-processing runs, stages,
    // real-time and preview modes; hdrmainwindowrecompute.cpp), the series
    // commands to the series controller (hdrseriescontroller.h: the docks'
    // changes of the series and their merge; hdrmainwindowseries.cpp).
public:
    // The current result buffers; width and height go to the pointers. Valid
    // until the next recomputation.
    unsigned short* GetActualMasterBuffer(int* width, int* height);
    unsigned short* GetActualHDRBuffer(int* width, int* height);
    unsigned short* GetActualPPBuffer(int* width, int* height);
    unsigned short* GetActualResultBuffer(int* width, int* height);
    QPixmap GetSourceImage() override;
    QPixmap GetResultImage() override;
    // True while the exposure-series dock is shown (the exposure stage).
    bool IsExposureStage() const;
    void updateExposureDisplay(bool bKeepDisplayedExposure, bool bShowPicture, bool bRefreshDockOnly);
    void updateHistogramDisplay(IExposure* pExposure, bool bPostProcessing, int iWidth, int iHeight, bool bToDock);
    void UpdateCompareWindow();
    void FitToScreenOnFirstCalculation();
    // 500 ms while the working picture is no larger than the engine's
    // preview size in megapixels, else 0 (also without a series).
    unsigned int getProgressThreadDelay() const;
    bool prepareExposureSeries();
    // Whether loading a series shows the RAW development dialog first.
    bool rawDevelopmentDueOnLoad() const;
    void UpdateRadarLabel(float x, float y) override;
    HDRCalculationRunner* CalculationRunner() const;

public Q_SLOTS:
    void showResultImage();
    void displayExposureColour(CExposure* e);
    void displayExposureWeightmap(CExposure* e);
    void updatePostProcessing(CPostProcessing* pp, HDRPresetGroupBox* tile, bool bPreview);
    void updatePostProcessing(CPostProcessing* pp, HDRPresetGroupBox* tile);
    void refreshClicked() override;
    void realTimeModeToggled(bool bOn) override;
    void previewModeToggled(bool bOn) override;
    void operatorUpdated();
    void operatorUpdatedForced();
    void UpdateHDRForced(bool bUpdateDisplay);
    void activateExposure(CExposure* e, bool bActive);
    void globalWeightChanged(CExposure* e, float fWeight);
    void synExposureValueChanged(CExposure* e, float fValue);
    void deleteExposure(CExposure* e);
    void syntheticExposure(CExposure* e);
    void DeGhostHDROnly();
    void DeGhostErase();
    void DeGhostFull();
    void UpdateRAWAdjust(RV_RAWADJUST_DATA data);
    void ClearAllSelectedExposureDockStates();

private:
    QPixmap seriesPicture();
    void dockHistogram(IExposure* exposure);
    // -----------------------------------------------------------------------

    // -----------------------------------------------------------------------
    // Loading pictures and series and what is dropped on the window
    // (hdrmainwindowloading.cpp forwards to the load controller,
    // hdrloadcontroller.h), received
    // messages and list imports (hdrmainwindowmessages.cpp), picture files
    // (hdrmainwindowpictures.cpp).
public:
    using VecSExp = QVector<SExposure>;
    // Loads the files as one series (at most 19, checked first); with an
    // empty list asks for them in the series dialog. The new project (when
    // bForceNewProject and a series is loaded) starts only once readable
    // files are chosen, so a cancelled dialog keeps the current series.
    void loadExposureLatitude(QStringList FilePaths, bool bForceNewProject);
    // Hands ready records to the series and shows the result.
    void loadExposureLatitudeVecSExp(VecSExp& vSExp, bool bForceNewProject = true);
    // One picture as a series of one; with an empty path asks in the
    // single-picture dialog.
    void loadImage(QString FilePath, bool bForceNewProject);
    // The open dialog "Bild einladen"; the chosen path or empty.
    QString ImageFileDialog();
    // Arranges the window for a loaded series: the exposure stage or the
    // tone-mapping stage (the settings window's first view unless given).
    void postLoad(bool bStageGiven, bool bPostProcessingStage, bool);
    // Paths handed over from outside, each one path (never split at blanks):
    // one is interpreted like a message, several load as one series.
    void InterpretReceivedPaths(const QStringList& paths);
    // The start message's companions: the paths handed over together with
    // it before the window existed (set by the program entry).
    static void SetStartPaths(const QStringList& paths);
    // A message that arrived while the batch window was open.
    struct SHeldMessage
    {
        QStringList vPaths;  // one message text, or paths handed over together
        bool bMessage;       // the text follows the message grammar
    };

    // Picture files (safe on any thread but LoadImageToRGB48Buffer).
    FIBITMAP* LoadImageToFiBitmap(QString FilePath, float* RAWPrvLum);
    // 0, or -2 null buffer, -7 size below 1, -8 empty path, -1 not loadable.
    int LoadImageToRGB48Buffer(QString FilePath, int width, int height, unsigned short* buffer, int* fileWidth,
                               int* fileHeight);
    FIBITMAP* RotateFreeImageByExifOrientation(FIBITMAP* bitmap);

public Q_SLOTS:
    void receiveMessage(QString message);
    void handleHeldMessages();

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void interpretMessage(const QString& text, const SReceivedMessage& message);
    bool openProjectPath(const QString& path);
    // True (after the refusal box) when the batch window is open; the
    // message is kept for handleHeldMessages.
    bool refuseWhileBatch(const QStringList& paths, bool grammar);
    static QStringList s_vStartPaths;
    // Projects and undo points (hdrmainwindowprojects.cpp and
    // hdrmainwindowprojectcommands.cpp forward to the project controller,
    // hdrprojectcontroller.h; folder copy and buffer files, undo level). A
    // project save is staged beside the project and replaces it only when
    // every section and buffer was written.
public:
    // Writes the project at the project path; the outcome goes to its
    // progress display (and to LastProjectSaveSucceeded).
    void saveProjectFile();
    // Reads the project at the project path (refusals empty the path).
    void openProjectFile();
    // Stores max(level, -1) and keeps the get-undo action and its icon in step.
    void setUndoLevel(int level);
    bool LastProjectSaveSucceeded() const { return m_project.LastSaveSucceeded(); }
    // 1 yes (and saved), 0 no, -1 cancel; three buttons with true, two with false.
    int askToSaveProject(bool threeButtons);
    // Remembers the program that handed the pictures over ("none" for none).
    void SetImportApplication(const QString& application);
    // The undo points' save: to the project path, or through save as without one.
    void saveProjectUndo();
    // Undo points (hdrmainwindowundo.cpp forwards to the undo controller,
    // hdrundocontroller.h): saves the next one into temp<level + 1>
    // of the user data folder; the level rises only when its project was written.
    void SaveUndo();
    // The post-processing dock's set-undo call.
    void SetUndo();
    // Replaces the working state by undo point n; the points, the level and
    // the project path stay. True when the point's project was read.
    bool RestoreTimeline(int n);
    // Thins out the oldest points by the settings' maximum count and minimum
    // free space, asking first when ask and the safety prompts are on.
    void AutoDeleteTimeline(bool ask);
    // The maximum number of undo points of the settings' choice "1", "5",
    // "10", "20", "50", "beliebig" by index; 1 for any other index.
    static int MaximumUndoPoints(int index);
    // The large timeline picture: a third of the screen width, 4:3.
    static void GetTimeLineImageSize(int* width, int* height);
    // Tests set the screen width (0: the primary screen's).
    static void SetScreenWidthForTimeline(int width);
    // Where a width x height result lies in the canvas: fitted (never
    // enlarged) and centred.
    static QRect FitTimelinePicture(int width, int height, int canvasWidth, int canvasHeight);

    // Loads a history entry (its settings file, or its number in the user
    // data folder's "History/"): a project through the project opener, a
    // series as a new project; history entries are not made meanwhile.
    void LoadFromHistoryEntry(const QString& entryPath);
    void LoadFromHistoryEntry(int entry);
    // Nothing makes history entries in this version.
    void HistoryCreateEntry(bool);

public Q_SLOTS:
    // The history view is not offered in this version.
    void historyShow();
    void openProject(const QString& FilePath);
    bool copyDir(const QString& source, const QString& destination, bool override);
    bool removeDir(const QString& dirName);
    int MT_SaveDataBuffer(int count, QString* paths, unsigned char** buffers, int* widths, int* heights,
                          int* bytesPerPixel);
    int MT_LoadDataBuffer(int count, QString* paths, unsigned char** buffers, int* widths, int* heights,
                          int* bytesPerPixel);

private:
    void installTimelineHost();
    // -----------------------------------------------------------------------

    // -----------------------------------------------------------------------
    // Geometry commands (hdrmainwindowgeometry.cpp): cropping the series in
    // the series crop window; geometryClicked() recomputes after any change
    // of the series' geometry.
public Q_SLOTS:
    // The preview's turning buttons (IImagePreviewHost): the whole series
    // turned by 90 degrees, mirrored left to right or flipped upside down,
    // then recomputed; counted even without a series.
    void RotateLeft() override;
    void RotateRight() override;
    void Mirror() override;
    void Flip() override;
    // Crops the current series to the record's rectangle (widened to at
    // least 500 x 500 pixels, with a warning) without recomputing.
    void CropExposureSeriesFromCropData(SCropData* CropData);
    // The record's relative rectangle as the series' pixel columns [x1, x2)
    // and rows [y1, y2) (null pointers are not written): 0 as chosen, -9
    // widened to the minimum extent, -2 without record or series (then 0,
    // 500, 0, 500).
    int CalcCropRectCoordsFromCropData(SCropData* CropData, int* x1, int* x2, int* y1, int* y2);

private Q_SLOTS:
    // Shows the series crop window; an accepted crop is applied to the
    // series, which is then recomputed. No menu entry reaches it.
    void OnImageCrop();
    // Stacks light, dark or flat frames into a master frame, saves it and
    // offers to load it (hdrmainwindowstacking.cpp). An empty list asks for
    // the files; bForceNewProject (the default) starts a new project once
    // everything is chosen. No menu entry reaches it.
    void loadAndStackImages();
    void loadAndStackImages(QStringList FilePaths);
    void loadAndStackImages(QStringList FilePaths, bool bForceNewProject);

public:
    // The save dialog's filters for a master frame (16-bit TIFF preselected).
    static QString StackSaveFilter();
    // Both crop windows back to their defaults (the picture's geometry changed).
    void ResetCropWindows();
    // -----------------------------------------------------------------------

public:
    // -----------------------------------------------------------------------
    // What other code reaches of the window: its commands, its parts and the
    // state it shows. The window owns all of it; the pointers stay valid while
    // the window lives.
    const SMainWindowActions& Actions() const { return m_act; }
    HDROptionsWindow* OptionsWindow() const { return m_pOptionsWindow; }
    HDRExposureDockWidget* ExposureSeriesDock() const { return m_pExposureSeriesDock; }
    HDROperatorDockWidget* HDROperatorDock() const { return m_pHDROperatorDock; }
    HDRExifDockwidget* ExifDock() const { return m_pExifDock; }
    HDRHistogramDockWidget* HistogramDock() const { return m_pHistogramDock; }
    HDRPostProcessingDockWidget* PostProcessingDock() const { return m_pPostProcessingDockWidget; }
    HDRPresetsDockWidget* PresetsDock() const { return m_pPresetsDockWidget; }
    HDRWelcomeWindow* WelcomeWindow() const { return m_pWelcomeWindow; }
    HDRInfoDockWidget* InfoDock() const { return m_pInfoDockWidget; }
    HDRInfoDockWidget* InfoDockStart() const { return m_pInfoDockWidgetStart; }
    HDRRAWDevelopmentWindow* RAWDevelopmentWindow() const { return m_pRAWDevelopmentWindow; }
    HDRAboutWindow* AboutWindow() const { return m_pAboutWindow; }
    HDRPanoramaView* PanoramaView() const { return m_pPanoramaView; }
    HDRAlgorithmBrowser* AlgorithmBrowser() const { return m_pAlgorithmBrowser; }
    CGeometryPainter* GeometryPainter() const { return m_pGeometryPainter; }
    CStencilPainter* StencilPainter() const { return m_pStencilPainter; }
    CSequencePlayer* SequencePlayer() const { return m_pSequencePlayer; }
    CCompareDockWidget* CompareDock() const { return m_pCompareDock; }
    HDRTimelineDockWidget* TimelineWindow() const { return m_pTimelineWindow; }
    CTextureSelector* TextureSelector() const { return m_pTextureSelector; }
    HDRBatchWindow* BatchWindow() const { return m_pBatchWindow; }
    HDRPresetCombineWindow* PresetCombineWindow() const { return m_pPresetCombineWindow; }
    HDRImagePreview* ImagePreview() const { return m_pImagePreview; }
    HDRBenchmarkWindow* BenchmarkWindow() const { return m_pBenchmarkWindow; }
    HDRAddonWindow* AddonWindow() const { return m_pAddonWindow; }
    // The window settings record and the RAW development record the window
    // was given (hdrmainwindowrecords.h).
    SMainWindowState& WindowState() const { return m_records.window; }
    SRAWDevelopmentState& RAWDevelopmentState() const { return m_records.rawDevelopment; }
    QString HomepageURL() const { return m_sHomepageURL; }
    FileDownloader* WelcomeDownloader() const { return m_pWelcomeDownloader; }
    FileDownloader* VersionDownloader() const { return m_pVersionDownloader; }
    HDRStatistic* Statistic() const { return m_pStatistic; }
    CAddons* Addons() const { return m_pAddons; }
    CShortcutHelper* ShortcutHelper() const { return m_pShortcutHelper; }

    // The current series and preset; setting them replaces the pointer only
    // (nothing is recomputed or deleted).
    CExposureSeries* ExposureSeries() const { return m_pExposureSeries; }
    void SetExposureSeries(CExposureSeries* series) { m_pExposureSeries = series; }
    CPostProcessing* CurrentPostProcessing() const { return m_pCurrentPostProcessing; }
    void SetCurrentPostProcessing(CPostProcessing* pp) { m_pCurrentPostProcessing = pp; }
    // The exposure the preview shows, and whether in colour (else its weights).
    CExposure* DisplayedExposure() const { return m_pDisplayedExposure; }
    bool DisplayedExposureColour() const { return m_bDisplayedExposureColour; }
    // Forgets the displayed exposure once it is no longer part of the series.
    void ForgetDisplayedExposureOutsideSeries();
    int StyleCode() const { return m_theme.Code(); }
    int StyleColor() const { return m_theme.Colour(); }
    bool StyleBorder() const { return m_theme.Round(); }
    int UndoLevel() const { return m_undo.Level(); }
    // The changes since the last save.
    int ChangeCounter() const { return m_iChangeCounter; }
    void SetChangeCounter(int count) { m_iChangeCounter = count; }
    int WelcomeWindowShown() const { return m_iWelcomeWindowShown; }
    QString SystemInfo() const { return m_sSystemInfo; }
    // The user data folder as the window found it at its construction.
    QString UserDataFolder() const { return m_sUserDataPath; }
    // The start page's text (HTML).
    QString StartText() const { return m_sStartText; }
    void SetStartText(const QString& text) { m_sStartText = text; }
    QString WelcomeText() const { return m_sWelcomeText; }
    QString OpenProjectFilter() const { return m_sOpenProjectFilter; }
    QString SaveProjectFilter() const { return m_sSaveProjectFilter; }
    QString ProjectFilePath() const { return m_project.Path(); }
    void SetProjectFilePath(const QString& path) { m_project.SetPath(path); }
    QString ImportApplication() const { return m_project.ImportApplication(); }
    void SetCaptionText(const QString& text) { m_sCaptionText = text; }
    QString LastSendToPath() const { return m_project.LastSendToPath(); }
    const QVector<SHeldMessage>& HeldMessages() const { return m_vHeldMessages; }
    bool IsActualProjectUndo() const { return m_undo.WritingPoint(); }
    bool IsExampleProject() const { return m_project.IsExample(); }
    // -----------------------------------------------------------------------

private:
    void construct(const QString& startMessage, const QString& systemInfo);
    void createActions();
    void createActionsPaint();
    void createMenus();
    void createToolBar();
    void createToolBarPaint();
    void createShortcuts();
    void setShortcut(QAction* action, const QString& name);
    void createDocks();
    void createToolWindows();
    void createImagePreview();
    void buildFileFilters();
    void offerRecoveryAndStart(QString startMessage);
    void setStyleCodeMenuActTextIcon();
    void LoadAllTessalySeriesIniInformation();
    void LoadSelectedTessalyVersionFromIni();
    void countUse(const char* key);
    QAction* makeAction(const QString& icon, const QString& text, void (HDRMainWindow::*slot)());
    // editWeightMaps for a known sender (the action, the paint tool bar or another caller).
    void editWeightMapsFrom(QObject* source, bool bToolBarPaintVisible);

    QString m_sLastReceived;
    QMutex m_PixmapRequestMutex;  // one worker request at a time

    // -----------------------------------------------------------------------
    // The window's data.
    // The model's records the window fills and hands on.
    const SMainWindowRecords m_records;
    // Actions, menus, tool bars and shortcuts (hdrmainwindowactions.cpp).
    SMainWindowActions m_act;
    // The theme the window shows (hdrthemecontroller.h).
    CThemeController m_theme;
    // The calculations: runner, scheduling, post-processing runs, stages
    // (hdrrecomputecontroller.h).
    CRecomputeController m_recompute{*this};
    // The series changes of the docks, de-ghosting, RAW adjustment and the
    // preparation of a new series (hdrseriescontroller.h).
    CSeriesController m_series{*this, m_recompute};
    // Loading pictures and series, the series browser and the batch windows
    // (hdrloadcontroller.h).
    CLoadController m_load{*this, m_recompute, m_series};
    // The undo points and their level (hdrundocontroller.h).
    CUndoController m_undo{*this};
    // Saving, printing and sending the result (hdrexportcontroller.h).
    CExportController m_export{*this, m_recompute};
    // Opening, saving and starting projects, the examples and the crash
    // guard's project (hdrprojectcontroller.h).
    CProjectController m_project{*this, m_recompute, m_load, m_records.window};
    // The animations and the exports of the series, its depth map and the
    // relief scene (hdrsceneexportcontroller.h).
    CSceneExportController m_scene{*this, m_recompute, m_export};

    // Owned windows and docks (Qt children of the window).
    HDROptionsWindow* m_pOptionsWindow = nullptr;
    HDRExposureDockWidget* m_pExposureSeriesDock = nullptr;
    HDROperatorDockWidget* m_pHDROperatorDock = nullptr;
    HDRExifDockwidget* m_pExifDock = nullptr;
    HDRHistogramDockWidget* m_pHistogramDock = nullptr;
    HDRPostProcessingDockWidget* m_pPostProcessingDockWidget = nullptr;
    HDRPresetsDockWidget* m_pPresetsDockWidget = nullptr;
    HDRWelcomeWindow* m_pWelcomeWindow = nullptr;
    HDRInfoDockWidget* m_pInfoDockWidget = nullptr;
    HDRInfoDockWidget* m_pInfoDockWidgetStart = nullptr;
    HDRRAWDevelopmentWindow* m_pRAWDevelopmentWindow = nullptr;
    HDRAboutWindow* m_pAboutWindow = nullptr;
    HDRStyleSelectWindow* m_pStyleSelectWindow = nullptr;
    HDRPanoramaView* m_pPanoramaView = nullptr;
    HDRAlgorithmBrowser* m_pAlgorithmBrowser = nullptr;
    CGeometryPainter* m_pGeometryPainter = nullptr;
    CStencilPainter* m_pStencilPainter = nullptr;
    CSequencePlayer* m_pSequencePlayer = nullptr;
    CCompareDockWidget* m_pCompareDock = nullptr;
    HDRTimelineDockWidget* m_pTimelineWindow = nullptr;
    CRawModule* m_pRawModule = nullptr;
    CTextureSelector* m_pTextureSelector = nullptr;
    HDRStatisticWindow* m_pStatisticWindow = nullptr;
    HDRBenchmarkWindow* m_pBenchmarkWindow = nullptr;
    CCropWindow* m_pCropWindow = nullptr;
    CCropWindow* m_pCropWindowSeries = nullptr;
    HDRBatchWindow* m_pBatchWindow = nullptr;
    HDRPresetCombineWindow* m_pPresetCombineWindow = nullptr;
    HDRImagePreview* m_pImagePreview = nullptr;
    FileDownloader* m_pWelcomeDownloader = nullptr;
    FileDownloader* m_pVersionDownloader = nullptr;
    HDRStatistic* m_pStatistic = nullptr;
    CAddons* m_pAddons = nullptr;            // the installed add-on packages
    HDRAddonWindow* m_pAddonWindow = nullptr;  // import, removal and information boxes
    CShortcutHelper* m_pShortcutHelper = nullptr;

    // Texts.
    QString m_sUserDataPath;
    QString m_sHomePath;
    QString m_sSystemInfo;
    QString m_sOpenCLInfo;
    QString m_sStartText;
    QString m_sWelcomeText;
    QString m_sImageFileFilter;
    QString m_sSaveImageFileFilter;
    QString m_sOpenProjectFilter;
    QString m_sSaveProjectFilter;
    QString m_sHomepageURL;

    // State.
    CExposureSeries* m_pExposureSeries = nullptr;
    CPostProcessing* m_pCurrentPostProcessing = nullptr;
    CExposure* m_pDisplayedExposure = nullptr;
    bool m_bDisplayedExposureColour = false;
    QRect m_rNormalGeometry;
    int m_iChangeCounter = 0;
    int m_iWelcomeWindowShown = 0;
    double m_dInitDoneTime = 0.0;

    // Pixmap hand-off: the request being served.
    // The C++ library's mutex and condition: Qt's wait condition releases and
    // retakes the mutex inside Qt, which ThreadSanitizer builds do not see.
    HDRPixmapCreator* m_pPixmapCreator = nullptr;
    std::mutex m_PixmapMutex;
    std::condition_variable m_PixmapWait;
    bool m_bPixmapCreated = false;  // under m_PixmapMutex

    // [0] maximised before full screen; [1..11] the visibility of the
    // exposure-series, operator, presets, post-processing, histogram, EXIF and
    // information docks, toolBarPaint, toolBar, compare and timeline windows.
    bool m_bVisibleBeforeFullscreen[12] = {};
    // " - " + the link settings' caption text, or empty.
    QString m_sCaptionText;
    // Routes the toolkit's help texts to the information dock (installed while the window lives).
    std::unique_ptr<IHDRInfoHost> m_pInfoHost;
    // What the operator docks and the toolkit's widgets need of the window and
    // its series (installed while the window lives).
    std::unique_ptr<IOperatorDocksHost> m_pDocksHost;
    std::unique_ptr<ISeriesPictureSource> m_pSeriesPicture;

    // The update note (HTML, empty when no newer version is offered) and the
    // news text of the user's language from the version list.
    QString m_sUpdateText;
    QString m_sNewsText;
    // The code that completes the update page's address (m_sHomepageURL
    // holds the home page's).
    QString m_sUpdatepageURL;
    // The clock reading the two downloads measure their 2000 ms from.
    double m_dDownloadStartTime = 0.0;
    // Messages that arrived while the batch window was open; handled after it.
    QVector<SHeldMessage> m_vHeldMessages;
    // The smallest crop, in pixels each way.
    static constexpr int iMIN_CROP_EXTENT = 500;
};

extern HDRMainWindow* g_pHDRMainWindow;
