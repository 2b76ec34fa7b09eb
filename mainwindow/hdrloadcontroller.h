// CLoadController: the main window's loading of pictures and series. It
// serves the open dialogs with their folder rule, checks the chosen files
// with the parallel loader, hands at most 19 readable files to the series,
// arranges the window for a loaded series (the exposure stage or the
// tone-mapping stage) and runs the series browser and the batch windows,
// loading what they hand back.
//
// Every road ends in LoadFiles: the files are chosen and checked first; only
// when readable pictures remain does a new project replace the loaded
// series, so a cancelled dialog or a choice of unreadable files keeps the
// current work. Before a loaded series gives way the chosen pictures are
// loaded whole (after the save question and the RAW development dialog,
// whose orientation switch the loading reads) and handed to the new series
// as they are: a damaged file is named and left out, and when none loads
// the work stays. Drag and drop picks its road by what was dropped. The RAW
// development dialog of a load is shown before the current work gives way;
// the series controller (hdrseriescontroller.h) remembers the answer for the
// preparation of the new series.
//
// Private state: whether a load has already asked the save question while
// the current work gives way (then the new project does not ask again).
// The window's slots of these commands stay and forward here.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVector>

class CRecomputeController;
class CSeriesController;
class HDRMainWindow;
struct SExposure;

class CLoadController
{
public:
    CLoadController(HDRMainWindow& window, CRecomputeController& recompute, CSeriesController& series)
        : m_w(window), m_recompute(recompute), m_series(series)
    {
    }
    CLoadController(const CLoadController&) = delete;
    CLoadController& operator=(const CLoadController&) = delete;

    // The open dialogs share one folder rule: the settings window's folder
    // of the kind (1 series, 2 single), else the last dialog folder, else
    // the pictures folder; the choice is remembered only without a
    // configured folder.
    QStringList OpenPictureDialog(const QString& title, int kind, bool several);

    // The commands (the window's slots of the same names forward here).
    void LoadImage(QString FilePath, bool bForceNewProject);
    void LoadFiles(QStringList FilePaths, bool bForceNewProject);
    void LoadRecords(QVector<SExposure>& vSExp);
    void PostLoad(bool bStageGiven, bool bPostProcessingStage);
    // The series browser (windowMode 1) and the batch windows (0, with the
    // RAW development dialog first); outputMode 1 writes merged HDR files.
    void RunBatchWindow(const char* counter, int windowMode, int outputMode, bool rawDialog);

    // What was dropped on the window: one project opens as a project, one
    // add-on package is imported, one folder opens in the series browser and
    // one picture loads as a series of one; several files load as one series.
    void Drop(const QList<QUrl>& urls);

    // True while a load has answered the save question for the new project.
    bool SaveQuestionAnswered() const { return m_bSaveQuestionAnswered; }

private:
    // Loads the records' pictures into them (m_pBitmap) and keeps only
    // those that loaded; false when none did (the loader named each).
    bool LoadPictures(QVector<SExposure>& records);
    // Unloads what the series did not take.
    static void ReleasePictures(QVector<SExposure>& records);

    HDRMainWindow& m_w;
    CRecomputeController& m_recompute;
    CSeriesController& m_series;
    bool m_bSaveQuestionAnswered = false;
};
