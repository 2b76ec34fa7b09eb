// CProjectController: the main window's projects. It opens a project (the
// open dialog, a handed-over path or one of the shipped examples), saves it
// (save, save as, the question whether to save, the undo points' save),
// starts a new project that returns every window to the start state, and
// offers the project the crash guard saved at start.
//
// A save goes into staging names beside the project (HDRProjectFiles) and
// replaces the earlier project only when the head, every section, every
// buffer and every undo-point copy was written whole and synced; otherwise
// the earlier project stays as it was, nothing of the save is left, and the
// progress display names the file and the reason. A save that a kill
// interrupted is finished or undone before the project is read again; a
// project whose parts are links, or whose interrupted save cannot be told
// apart by what its files hold, is refused with a warning and left as it is.
// One save or opening of a project at a time (HDRProjectFiles::CProjectLock):
// a second one, in this program or another, is told that another save holds
// the project. Opening from the menu asks for the file first, then whether to
// save the current work, so a cancel anywhere keeps it; a project that is not
// there is named with the reason. A project that is opened is untrusted:
// its undo level is checked against the folders that are really there before
// anything is copied, only "temp<n>" folders are touched, a point that is not
// whole is left out, and only undo points copied whole are kept.
//
// Private state: the project path, whether an example is open (it is never
// overwritten), whether the last save succeeded, the save mode of the last
// project written or read, the program that handed the pictures over and
// the folder a result sent back to it is saved into, and the crash guard's
// project while the start offers it. The window's slots of these commands
// stay and forward here.
#pragma once

#include "model/projectfiles.h"

#include <QString>

class CLoadController;
class CRecomputeController;
class HDRMainWindow;
struct SMainWindowState;

class CProjectController
{
public:
    CProjectController(HDRMainWindow& window, CRecomputeController& recompute, CLoadController& load,
                       SMainWindowState& state)
        : m_w(window), m_recompute(recompute), m_load(load), m_state(state)
    {
    }
    CProjectController(const CProjectController&) = delete;
    CProjectController& operator=(const CProjectController&) = delete;

    QString Path() const { return m_sPath; }
    void SetPath(const QString& path) { m_sPath = path; }
    bool IsExample() const { return m_bExample; }
    bool LastSaveSucceeded() const { return m_bLastSaveOk; }
    QString ImportApplication() const { return m_sImportApplication; }
    // Remembers the program that handed the pictures over ("none" for none).
    void SetImportApplication(const QString& application);
    QString LastSendToPath() const { return m_sLastSendToPath; }
    void SetLastSendToPath(const QString& path) { m_sLastSendToPath = path; }

    // The commands (the window's functions of the same names forward here).
    bool New();
    // An empty path asks in the open dialog.
    void Open(const QString& path);
    // Example 1, 2 or 3 of the program's "examples" folder.
    void OpenExample(const QString& number);
    void Save();
    void SaveAs();
    // 1 yes (and saved), 0 no, -1 cancel; three buttons with true, two with false.
    int AskToSave(bool threeButtons);
    // The undo points' save: to the project path, or through save as without one.
    void SaveForUndo();
    // Writes the project at the project path; the outcome goes to its
    // progress display (and to LastSaveSucceeded).
    void WriteFile();
    // Reads the project at the project path (refusals empty the path).
    void ReadFile();

    // The crash guard's project at start: when there is no start message and
    // one was saved, asks whether to reopen it and returns its path (else the
    // start message). FinishRecovery removes it once the start was handled;
    // a reopened one then counts as unsaved work without a project path.
    QString OfferRecovery(const QString& startMessage);
    bool RecoveryReopened() const { return m_bRecoveryReopened; }
    void FinishRecovery();

private:
    // The stage of a freshly read project: the tone-mapping stage when
    // postProcessingStage, else the merge stage.
    void ShowOpened(bool postProcessingStage);
    // True when the project file and its data folder exist; otherwise the
    // "Projektdateien unvollständig." warning and false.
    bool FilesComplete(const QString& projectPath);
    // Puts the undo points stored in a data folder back into the user data
    // folder and rebuilds the timeline.
    void RecoverUndoPoints(const QString& dataFolder);

    HDRMainWindow& m_w;
    CRecomputeController& m_recompute;
    CLoadController& m_load;
    SMainWindowState& m_state;
    QString m_sPath;
    bool m_bExample = false;
    bool m_bLastSaveOk = false;
    int m_iSaveMode = HDRProjectFiles::iPROJECT_SAVE_MODE;
    QString m_sImportApplication;
    QString m_sLastSendToPath;
    bool m_bRecoveryFound = false;
    bool m_bRecoveryReopened = false;
};
