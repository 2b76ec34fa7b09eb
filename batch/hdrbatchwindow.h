// HDRBatchWindow: the batch processing window. It scans a source folder for
// images, groups them into exposure series (one HDRBatchExposureWidget per
// series in its series area) and either processes every checked series into a
// target folder (window mode 0) or, as the exposure-series browser (window
// mode 1), hands the chosen series or files back to the main window.
//
// The form: the groups "Quelldaten" (source folder, match mode, subfolders),
// "Ausgabedaten" (target folder, output format, resort-only), "Dateifilter"
// (file type, text filter), "Verarbeitung" (HDR and post-processing presets,
// panorama and optimiser switches) and the series group (four buttons over
// the scrolling series area), then the status label, the progress bar and
// the bottom buttons; the large preview label of hovered thumbnails stands
// in the help column. The HDR preset box lists the merge presets of the HDR
// operator dock from its second entry on (the first is the dock's custom
// setting). The window reads and writes no settings file of its own; its
// scan leaves out the pictures batch runs wrote, which their record
// ("batchresults.ini", batch/hdrbatchrun.h) lists. The end of a run resets
// the window but keeps the chosen output format.
//
// setWindowMode lays the window out for batch processing or browsing (the
// series area's height follows the main window's height); setHDRMode shows
// the tone-mapping choices for the 16-bit output only. A run takes the merge
// dock's record and the de-ghosting blend of the RAW development record the
// window is handed (without one, the record's start values). The class-wide
// statics are shared with the series widgets; exactly one window exists.
#pragma once

#include "model/imageloader.h"
#include "widgets/hdrinfodialog.h"

#include <QImage>
#include <QRecursiveMutex>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>
#include <QVector>

#include <atomic>
#include <memory>

class CExposureBatch;
class IHDRBatchHost;
struct SBatchRun;
struct SRAWDevelopmentState;
class HDRBatchExposureWidget;
class HDRBatchLoadThread;
class HDRBatchPreviewsThread;
class HDRBatchProcessThread;
class HDRExposureLabel;
class HDROperatorDockWidget;
class HDRPresetsDockWidget;
class HDRProgressThread;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QThread;
class QTimer;
class QVBoxLayout;

class HDRBatchWindow : public HDRInfoDialog
{
    Q_OBJECT

public:
    // `rawState` (may be null) outlives the window.
    HDRBatchWindow(QWidget* parent, HDROperatorDockWidget* operatorDock, HDRPresetsDockWidget* presetsDock,
                   const SRAWDevelopmentState* rawState);
    ~HDRBatchWindow() override;

    // 0 batch processing, 1 exposure-series browser.
    void setWindowMode(int mode);
    int GetWindowMode() const { return m_iWindowMode; }
    // 0 16-bit tone-mapped result, any other value 32-bit HDR file.
    void setHDRMode(int mode);
    int GetHDRMode() const { return m_iOutputMode; }
    // A folder dropped on the main window; the next opening takes it as source.
    void setDragDropFolder(const QString& folder) { m_sDragDropFolder = folder; }
    // Refills the output format box for the output mode, first entry current.
    void FillFormatComboBox();
    // The main window's services for one opening (null: none).
    void SetHost(IHDRBatchHost* host) { m_pHost = host; }

    // The run: opens it now (startClicked decides when); the record a
    // processing run copies of the window; whether a run is open.
    void startBatchProcess();
    std::shared_ptr<SBatchRun> TakeRunRecord() const;
    bool IsRunOpen() const { return m_pProgressThread != nullptr; }

    // The folder scan: lists, filters and loads the scanned source folder
    // and groups its images into series widgets; stopping waits for the
    // running loads and discards them (the series placed so far stay).
    void startImageLoading();
    void stopImageLoading();
    bool startLoadThreads();
    static bool caseInsensitiveGreaterThan(const QString& a, const QString& b);

    // The series widget list; indices are positions in the list.
    HDRBatchExposureWidget* addBatchExposureSeries(CExposureBatch* exposure);
    bool appendToBatchExposureSeries(int index, CExposureBatch* exposure);
    void refreshBatchExposures();
    void clearBatchExposures();
    int getNumVisibleBatchExposures() const;
    void clearPreviewLabel();
    // Previews of the series (first, second: the indices to recompute; both
    // -1: every series); series whose preview is not current are computed too.
    void startPreviewCalculation(int first, int second, bool bCalcHDR);
    void stopPreviewCalculation();
    bool PreviewsComplete() const { return m_bPreviewsComplete; }
    bool IsLoading() const { return m_bLoading; }
    // Typing in the source folder field scans once typing pauses for
    // iSOURCE_SCAN_DELAY_MS (or at Enter); a folder set by the program or
    // the folder chooser is scanned at once. The timer of the pause.
    static constexpr int iSOURCE_SCAN_DELAY_MS = 500;
    QTimer* SourceScanTimer() const { return m_pSourceScanTimer; }
    // Files of the last scan that could not be read, each with its reason.
    const QStringList& SkippedFiles() const { return m_sSkippedFiles; }

    // What the main window takes after the window has closed.
    const QVector<SExposure>& ResultSeries() const { return m_vResultSeries; }
    const QStringList& ResultFileList() const { return m_sResultFileList; }

public Q_SLOTS:
    void selectSource();
    void selectTarget();
    void pathChanged(const QString& text);
    // The source field's text changed: typed, it ends a running scan and
    // waits for the pause; set otherwise, it scans at once.
    void sourceTextChanged(const QString& text);
    // Scans the folder of the source field now, without waiting.
    void scanSourceNow();
    void recursiveClicked();
    void resetFilterClicked();
    void filterTextChanged();
    void extensionSelected(int index);
    void matchModeSelected(int index);
    void operatorSelected(int index);
    void presetSelected(int index);
    void calculatePreview(quint32 index, const QImage& picture);
    void allActiveClicked();
    void allInactiveClicked();
    void onepicSeriesClicked();
    void loadSelectedClicked();
    void defaultClicked();
    void resortOnlyClicked();
    void cancelClicked();
    void startClicked();
    void removeBatchExposure(quint32 index);
    void disableBatchExposure(quint32 index);
    void batchProcessFinished();
    void loadThreadFinished();
    void previewsThreadFinished();
    void progressCancelRequested();
    void panoramaModeClicked();
    void optimizerModeClicked();
    void contextMenuOpenSeriesAsProject();
    void contextMenuRemoveSeries();
    void contextCreateNewSeries(HDRExposureLabel* label);
    void contextMenuCutExposure(HDRExposureLabel* label);
    void contextMenuPasteExposure();
    void contextMenuRemoveExposure(HDRExposureLabel* label);
    void done(int result) override;

protected:
    // Enter in the source field scans the folder (and opens no chooser).
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

public:
    // The rich-text tooltip of a translated key.
    static QString Tooltip(const QString& text);

    // Members, in the order the window's work uses them.
    QStringList m_sResultFileList;
    HDROperatorDockWidget* m_pOperatorDock;
    HDRPresetsDockWidget* m_pPresetsDock;
    const SRAWDevelopmentState* m_pRAWState;
    unsigned int m_uiSavedPanoramaMode = 0;
    unsigned int m_uiSavedKernelOutput = 0;
    int m_iSavedStructureType = 0;
    unsigned int m_uiSavedMultipleTonemapping = 0;
    QString m_sSeriesTitle;
    QVarLengthArray<HDRBatchExposureWidget*, 256> m_vBatchExposures;
    HDRProgressThread* m_pProgressThread = nullptr;
    // Read by the process thread between series.
    std::atomic<bool> m_bCancelRequested{false};
    bool m_bStartPending = false;
    QString m_sDragDropFolder = QStringLiteral("");
    bool m_bLoading = false;
    QString m_sScannedSourceFolder = QStringLiteral("");
    QVector<QThread*> m_vLoadThreads;
    QStringList m_sSkippedFiles;
    // Counts the previews threads, so that the requests of a stopped one are
    // told apart.
    unsigned int m_uiPreviewsGeneration = 0;
    int m_iLoadedFiles = 0;
    int m_iRunningLoads = 0;
    // The running wave is the load threads [m_iPlacedLoads, m_iWaveEnd); its
    // pictures are placed in file order once the whole wave has ended.
    int m_iPlacedLoads = 0;
    int m_iWaveEnd = 0;
    void placeLoadedPicture(HDRBatchLoadThread* thread);
    HDRBatchPreviewsThread* m_pPreviewsThread = nullptr;
    bool m_bPreviewsComplete = false;
    int m_iPreviewFrom = -1;
    int m_iPreviewTo = -1;
    HDRBatchProcessThread* m_pProcessThread = nullptr;
    QRecursiveMutex m_BatchLock;
    QVector<SExposure> m_vResultSeries;
    bool m_bRemerge = true;
    int m_iWindowMode = 0;
    int m_iOutputMode = 0;
    IHDRBatchHost* m_pHost = nullptr;
    // The engine's preview-mode flag before a run opened (restored at its end).
    bool m_bSavedPreviewMode = true;
    // The info dock's text before the window was shown.
    QString m_sSavedInfoText;

    // Controls.
    QLineEdit* m_pSourceEdit = nullptr;
    QTimer* m_pSourceScanTimer = nullptr;
    QPushButton* m_pSourceButton = nullptr;
    QComboBox* m_pMatchModeComboBox = nullptr;
    QCheckBox* m_pRecursiveCheckBox = nullptr;
    QGroupBox* m_pOutputGroup = nullptr;
    QLineEdit* m_pTargetEdit = nullptr;
    QPushButton* m_pTargetButton = nullptr;
    QLabel* m_pFormatLabel = nullptr;
    QComboBox* m_pFormatComboBox = nullptr;
    QLabel* m_pResortSpacerLabel = nullptr;
    QCheckBox* m_pResortOnlyCheckBox = nullptr;
    QGroupBox* m_pFilterGroup = nullptr;
    QComboBox* m_pExtensionComboBox = nullptr;
    QLineEdit* m_pFilterEdit = nullptr;
    QPushButton* m_pResetFilterButton = nullptr;
    QGroupBox* m_pProcessingGroup = nullptr;
    QComboBox* m_pHDRPresetComboBox = nullptr;
    QLabel* m_pPPPresetLabel = nullptr;
    QComboBox* m_pPPPresetComboBox = nullptr;
    QCheckBox* m_pPanoramaCheckBox = nullptr;
    QCheckBox* m_pOptimizerCheckBox = nullptr;
    QGroupBox* m_pSeriesGroup = nullptr;
    QPushButton* m_pAllActiveButton = nullptr;
    QPushButton* m_pAllInactiveButton = nullptr;
    QPushButton* m_pOnePicSeriesButton = nullptr;
    QPushButton* m_pLoadSelectedButton = nullptr;
    QScrollArea* m_pSeriesArea = nullptr;
    QWidget* m_pSeriesContainer = nullptr;
    QVBoxLayout* m_pSeriesLayout = nullptr;
    QLabel* m_pStatusLabel = nullptr;
    QProgressBar* m_pProgressBar = nullptr;
    QPushButton* m_pDefaultButton = nullptr;
    QPushButton* m_pCancelButton = nullptr;
    QPushButton* m_pStartButton = nullptr;
    QPushButton* m_pCloseButton = nullptr;

    // Shared with the series widgets.
    static unsigned int s_uiCurrentPPPresetIdx;
    static HDRBatchExposureWidget* s_pCurrentlyCutBatchExposure;
    static HDRExposureLabel* s_pCurrentlyCutExposureLabel;
    static QLabel* s_pPreviewLabel;
    static HDRExposureLabel* s_pCurrentExposureLabel;
    static bool s_bContextMenuOpen;
    static unsigned int s_uiNumExposuresPerSeries;

private:
    // The series list's height where the screen has room for it (it gives
    // up to iMIN_SERIES_AREA_HEIGHT of it on a smaller one).
    static constexpr int iMIN_SERIES_AREA_HEIGHT = 150;
    void setSeriesAreaHeight(int height);
    // The resort-only run, on the GUI thread.
    void resortOnlyRun();
    // Puts back the engine's and the post-processing dock's values that the
    // show handler changed (once per showing).
    void restoreEngineValues();
    // A folder dialog for the field (start: its text, else the settings
    // folder of the kind or the remembered one); the chosen folder, or empty.
    QString chooseFolder(QLineEdit* field, const QString& caption, int settingsKind);
    bool m_bEngineValuesSaved = false;
    // The status text, followed by the count of unreadable files of the scan.
    void setStatusText(const QString& text);
    int indexOfSender() const;
    int indexOf(const HDRBatchExposureWidget* widget) const;
    void buildSourceGroup(QHBoxLayout* row);
    void buildOutputGroup(QHBoxLayout* row);
    void buildFilterGroup(QVBoxLayout* column);
    void buildProcessingGroup(QVBoxLayout* column);
    void buildSeriesGroup(QVBoxLayout* column);
    void buildBottom(QVBoxLayout* column);
};
