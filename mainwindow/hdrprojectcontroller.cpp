// The main window's projects (hdrprojectcontroller.h): writing a project (its
// head, the sections of the docks and the series, the undo-point copies and
// "timeline.ini") through staging names, reading one back with its undo
// points, the open, save and save-as commands, the examples, the new project
// that returns every window to the start state, the import application and
// the crash guard's project offered at start.
#include "mainwindow/hdrprojectcontroller.h"

#include "mainwindow/hdrloadcontroller.h"
#include "mainwindow/hdrmainwindow.h"
#include "mainwindow/hdrinfodock.h"
#include "mainwindow/hdrrecomputecontroller.h"
#include "mainwindow/hdrunsavedwork.h"

#include "appwindows/hdraboutwindow.h"
#include "batch/hdrbenchmarkwindow.h"
#include "model/exposureseries.h"
#include "model/mainwindowstate.h"
#include "model/project.h"
#include "model/projectfiles.h"
#include "services/hdrsafefile.h"
#include "operators/hdralgorithmbrowser.h"
#include "operators/hdroperatordockwidget.h"
#include "operators/hdrpostprocessingdockwidget.h"
#include "operators/hdrpresetcombinewindow.h"
#include "operators/hdrpresetsdockwidget.h"
#include "painter/hdrstencilpainter.h"
#include "services/hdrprogressthread.h"
#include "services/options.h"
#include "settings/hdroptionswindow.h"
#include "views/hdrcomparedockwidget.h"
#include "views/hdrexifdockwidget.h"
#include "views/hdrexposuredockwidget.h"
#include "views/hdrimagepreview.h"
#include "views/hdrpanoramaview.h"
#include "views/hdrsequenceplayer.h"
#include "views/hdrtimelinedockwidget.h"
#include "widgets/hdrdialogservice.h"
#include "widgets/hdrslider.h"

#include "engine/core/RV_buffer.h"
#include "engine/core/RV_diagnostics.h"
#include "engine/core/RV_runlock.h"
#include "engine/core/RV_settings.h"
#include "engine/effects/RV_effects.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QSettings>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
constexpr unsigned int uiSAVE_CATEGORY = 9;
constexpr unsigned int uiLOAD_CATEGORY = 10;
constexpr unsigned int uiRECOVERY_CATEGORY = 16;
// The timeline thumbnail: 160 x 120 RGB16.
constexpr int iTHUMB_WIDTH = 160;
constexpr int iTHUMB_HEIGHT = 120;
constexpr qint64 iTHUMB_BYTES = (qint64)iTHUMB_WIDTH * iTHUMB_HEIGHT * 6;
// The crash guard's project in the user data folder.
const char* const kRecoverName = "Recover";

QString progressTitle(const char* text)
{
    return QCoreApplication::translate("ProgressWindowTitle", text);
}
// Collects whether an error was posted to the display while it lives.
class ErrorWatch
{
public:
    explicit ErrorWatch(HDRProgressThread& display)
    {
        m_connection = QObject::connect(
            &display, &HDRProgressThread::sendMessage, &display,
            [this](SMessage m, f32) {
                if (m.uiType >= 2)
                    m_bError = true;
            },
            Qt::DirectConnection);
    }
    ~ErrorWatch() { QObject::disconnect(m_connection); }
    bool Failed() const { return m_bError; }

private:
    std::atomic<bool> m_bError{false};
    QMetaObject::Connection m_connection;
};

// An integer key of an untrusted file: `fallback` when missing or no integer.
int readInt(const QSettings& settings, const QString& key, int fallback)
{
    bool ok = false;
    const qlonglong v = settings.value(key).toLongLong(&ok);
    if (!ok)
        return fallback;
    return (int)std::clamp<qlonglong>(v, INT_MIN, INT_MAX);
}
// A save that a kill interrupted during its commit is finished (or, when its
// new project is no longer whole, undone) before the project is read; a note
// says which. A state that no save leaves is refused with a warning and left
// as it is; false then.
bool settleInterruptedSave(const QString& projectPath)
{
    QString detail;
    const HDRProjectFiles::ECommitRecovery recovery = HDRProjectFiles::RecoverInterruptedCommit(projectPath, &detail);
    if (recovery == HDRProjectFiles::ECommitRecovery::None)
        return true;
    HDRDialogService::SMessageRequest note;
    note.icon = QMessageBox::Information;
    note.title = QCoreApplication::translate("HDRMainWindow", "Hinweis");
    if (recovery == HDRProjectFiles::ECommitRecovery::Completed)
        note.text = QCoreApplication::translate("HDRMainWindow",
                                                "Eine unterbrochene Speicherung des Projekts wurde abgeschlossen.");
    else if (recovery == HDRProjectFiles::ECommitRecovery::RolledBack)
        note.text = QCoreApplication::translate("HDRMainWindow",
                                                "Eine unterbrochene Speicherung des Projekts wurde verworfen; der "
                                                "vorherige Stand wurde wiederhergestellt.");
    else
    {
        note.icon = QMessageBox::Warning;
        note.title = QCoreApplication::translate("HDRMainWindow", "Warnung");
        note.text = QCoreApplication::translate("HDRMainWindow",
                                                "Das Projekt wurde nicht geöffnet; an seinen Dateien wurde nichts "
                                                "verändert.") +
                    QLatin1Char('\n') + detail;
        note.buttons = QMessageBox::Cancel;
        note.defaultButton = QMessageBox::Cancel;
    }
    HDRDialogService::ShowMessage(note);
    return recovery != HDRProjectFiles::ECommitRecovery::Refused;
}
// Another save (of this program or another process) holds the project: the
// opening is refused with a warning that says so, and nothing is changed.
bool refuseWhileHeld(const HDRProjectFiles::CProjectLock& lock)
{
    if (!lock.Busy())
        return false;
    HDRDialogService::SMessageRequest warning;
    warning.icon = QMessageBox::Warning;
    warning.title = QCoreApplication::translate("HDRMainWindow", "Warnung");
    warning.text = QCoreApplication::translate("HDRMainWindow",
                                               "Das Projekt wurde nicht geöffnet; an seinen Dateien wurde nichts "
                                               "verändert.") +
                   QLatin1Char('\n') + lock.FailureText();
    warning.buttons = QMessageBox::Cancel;
    warning.defaultButton = QMessageBox::Cancel;
    HDRDialogService::ShowMessage(warning);
    return true;
}
// The note that an example project cannot be overwritten.
void refuseExampleOverwrite(QWidget* parent)
{
    HDRDialogService::SQuestionRequest q;
    q.parent = parent;
    q.icon = QMessageBox::Information;
    q.title = HDRMainWindow::tr("Projekt überschreiben nicht nöglich");
    q.text = HDRMainWindow::tr("Beispielprojekte können nicht überschrieben werden.");
    q.noText = HDRMainWindow::tr("Ok");
    q.styleSheet = QStringLiteral("QPushButton {min-width:60px; min-height: 25px}");
    HDRDialogService::Ask(q);
}
}  // namespace

// ---------------------------------------------------------------------------
// Save, save as and the question whether to save

void CProjectController::SaveAs()
{
    // Until a save succeeds (a cancelled dialog saves nothing).
    m_bLastSaveOk = false;
    HDROptionsWindow* options = m_w.OptionsWindow();
    const QString projectFolder = options ? options->GetPath(HDROptionsWindow::PATH_PROJECTS) : QString();
    const QString start = projectFolder.isEmpty() ? HDRMainWindow::pathfromFolderSettings(QStringLiteral("lastDialogPath"))
                                                  : projectFolder;
    QString name = m_w.ExposureSeries() ? m_w.ExposureSeries()->GetMergedFilename(100) : QString();
    if (name.isEmpty())
        name = HDRMainWindow::tr("MyProject");

    HDRDialogService::SFileRequest request;
    request.parent = &m_w;
    request.kind = HDRDialogService::EFileKind::SaveFile;
    request.caption = HDRMainWindow::tr("Projekt speichern");
    request.directory = start + QLatin1Char('/') + name;
    request.filter = m_w.SaveProjectFilter();
    QString chosen = HDRDialogService::GetFileNames(request).value(0);
    if (chosen.isEmpty())
        return;
    if (projectFolder.isEmpty())
        HDRMainWindow::pathToFolderSettings(chosen, QStringLiteral("lastDialogPath"), true);
    const QLatin1String extension(HDRProjectFiles::kProjectExtension);
    if (!chosen.endsWith(extension, Qt::CaseSensitive))
        chosen += extension;
    // An example stays as it was shipped, under whatever name it is chosen.
    if (m_bExample && QDir::cleanPath(chosen) == QDir::cleanPath(m_sPath))
    {
        refuseExampleOverwrite(&m_w);
        return;
    }
    const QString previous = m_sPath;
    m_sPath = chosen;
    m_w.CountUsage(QStringLiteral("m_iProjectsSaved"), 1);
    WriteFile();
    if (!m_bExample)
        return;
    // Saved under its new name, the example's copy is a project of the
    // user's; a failed save keeps the example open as it was.
    if (m_bLastSaveOk)
        m_bExample = false;
    else
        m_sPath = previous;
    m_w.updateWindowTitle();
}

void CProjectController::Save()
{
    m_bLastSaveOk = false;
    if (m_sPath.isEmpty())
    {
        SaveAs();
        return;
    }
    if (m_bExample)
    {
        refuseExampleOverwrite(&m_w);
        return;
    }
    WriteFile();
}

int CProjectController::AskToSave(bool threeButtons)
{
    int result = 0;
    if (threeButtons)
    {
        HDRDialogService::SMessageRequest box;
        box.icon = QMessageBox::Question;
        box.title = HDRMainWindow::tr("Warnung");
        box.text = HDRMainWindow::tr("Projekt nicht gespeichert. Speichern?");
        box.buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        box.defaultButton = QMessageBox::Yes;
        const QMessageBox::StandardButton pressed = HDRDialogService::ShowMessage(box);
        result = pressed == QMessageBox::Yes ? 1 : pressed == QMessageBox::Cancel ? -1 : 0;
    }
    else
    {
        HDRDialogService::SQuestionRequest q;
        q.parent = &m_w;
        q.icon = QMessageBox::Question;
        q.title = HDRMainWindow::tr("Warnung");
        q.text = HDRMainWindow::tr("Projekt nicht gespeichert. Speichern?");
        q.yesText = HDRMainWindow::tr("Ja");
        q.noText = HDRMainWindow::tr("Nein");
        q.styleSheet = QStringLiteral("QPushButton{min-width:50px; min-height: 20px}");
        result = HDRDialogService::Ask(q) ? 1 : 0;
    }
    // An example cannot be overwritten: "Ja" saves it under a new name.
    if (result == 1 && m_bExample)
        SaveAs();
    else if (result == 1)
        Save();
    return result;
}

void CProjectController::SaveForUndo()
{
    if (!m_sPath.isEmpty())
        WriteFile();
    else
        SaveAs();
}

// ---------------------------------------------------------------------------
// The new project

bool CProjectController::New()
{
    // The save question comes before anything changes: cancelling it, or
    // "Ja" with a cancelled or failed save, leaves the work exactly as it was.
    if (m_w.ExposureSeries() && !m_load.SaveQuestionAnswered() && !HDRMayLeaveUnsavedWork(m_w))
        return false;

    const SMainWindowActions& act = m_w.Actions();
    HDROptionsWindow* options = m_w.OptionsWindow();
    HDROperatorDockWidget* operatorDock = m_w.HDROperatorDock();
    HDRPresetsDockWidget* presets = m_w.PresetsDock();
    HDRPostProcessingDockWidget* postProcessing = m_w.PostProcessingDock();
    HDRPanoramaView* panorama = m_w.PanoramaView();
    if (panorama && panorama->isVisible())
        panorama->close();
    if (m_w.AboutWindow() && m_w.AboutWindow()->isVisible())
        m_w.AboutWindow()->CloseControlled();
    if (m_w.PresetCombineWindow() && m_w.PresetCombineWindow()->isVisible())
        m_w.PresetCombineWindow()->CloseControlled();
    if (m_w.BenchmarkWindow() && m_w.BenchmarkWindow()->isVisible())
        m_w.BenchmarkWindow()->CloseControlled();
    if (options && options->isVisible())
        options->CloseControlled();
    if (m_w.AlgorithmBrowser() && m_w.AlgorithmBrowser()->isVisible())
        m_w.AlgorithmBrowser()->CloseControlled();
    if (act.showFullscreenAct && act.showFullscreenAct->isChecked())
        act.showFullscreenAct->trigger();

    m_bExample = false;
    SetImportApplication(QStringLiteral("none"));
    m_sLastSendToPath.clear();
    if (!m_w.ExposureSeries())
        return true;

    if (options)
        options->SetLuminanceRGBBySliderValues();
    RV_UI_SetDisplayGammaHDRMode(0);
    m_w.endPaintMode();
    operatorDock->ResetPreset();
    operatorDock->SetDepthmapGroupboxVisible(false);
    operatorDock->SetDeGhostValuesFromRAWDevelopment();

    if (presets && presets->isVisible())
        presets->StopAllPreviews();
    m_recompute.ArmFirstFit();
    if (presets)
        presets->ClearSearchFilter();
    m_w.ClearAllSelectedExposureDockStates();

    m_w.SetCurrentPostProcessing(nullptr);
    CExposureSeries* old = m_w.ExposureSeries();
    m_w.SetExposureSeries(nullptr);
    m_w.ForgetDisplayedExposureOutsideSeries();
    delete old;
    // Selections and caption settings made for the old picture are dropped.
    m_w.ResetCropWindows();
    // So are the clone stencils.
    if (m_w.StencilPainter())
        m_w.StencilPainter()->Clear();

    m_w.editExposureLatitude();
    m_w.updateExposureDisplay(false, true, false);
    m_w.hideAllSubWindows();
    {
        const RV_EngineRunLock lock;  // another window's calculation may hold the buffer
        RV_ClearBuffer();
    }
    COptions::getInstance()->init();
    m_w.ImagePreview()->SetInitialButtonState();
    if (act.frameColorAct)
        act.frameColorAct->setEnabled(false);
    {
        // The double exposure's own copy of the last image belongs to the project.
        const RV_EngineRunLock lock;
        RV_StructureDoubleForget();
    }

    // Unsaved preset edits, filters and categories do not survive into the next project.
    if (presets)
    {
        QElapsedTimer clock;
        clock.start();
        presets->ResetAllPresets();
        RV_Diag(RV_DIAG_INFO, "m_pPresetsDockWidget->ResetAllPresets() -> %lld ms\n", (long long)clock.elapsed());
        presets->ClearAllPreviews();
    }
    if (postProcessing)
    {
        postProcessing->ResetAllFilterButtons();
        postProcessing->ResetRadarLabel();
        postProcessing->ClearRadarLabel();
    }
    if (operatorDock->m_pDepthmapSmoothSlider)
        operatorDock->m_pDepthmapSmoothSlider->SetToCenterValue();
    if (operatorDock->m_pDepthmapInvertButton)
        operatorDock->m_pDepthmapInvertButton->setChecked(false);
    if (m_w.ExifDock())
        m_w.ExifDock()->ShowDefaultCategories();
    m_w.ExposureSeriesDock()->ResetPresetToIndex(1);
    m_w.TimelineWindow()->Reset();
    if (m_w.CompareDock())
        m_w.CompareDock()->Reset();
    if (m_w.SequencePlayer())
        m_w.SequencePlayer()->Clear();
    if (panorama)
        panorama->resetClicked();

    act.saveProjectAct->setEnabled(false);
    act.saveProjectAsAct->setEnabled(false);
    m_sPath.clear();
    m_w.setUndoLevel(-1);
    m_w.SetChangeCounter(0);
    act.setUndoAct->setEnabled(false);
    act.getUndoAct->setEnabled(false);
    act.timelineWindowAct->setEnabled(false);

    m_w.setupToolBar(false);
    m_w.updateDockWidgets(0);
    if (HDRInfoDockWidget* info = m_w.InfoDock())
    {
        info->EnableFixedSize(false);
        info->hide();
        info->UpdateText(m_w.StartText());
    }
    if (act.showInfoAct)
        act.showInfoAct->setEnabled(false);
    if (HDRInfoDockWidget* start = m_w.InfoDockStart())
    {
        start->UpdateText(m_w.StartText());
        start->setVisible(true);
    }
    m_w.updateWindowTitle();
    return true;
}

void CProjectController::SetImportApplication(const QString& application)
{
    m_sImportApplication = application;
    m_state.m_sImportApplication = application == QLatin1String("none") ? QString() : application;
    if (m_w.PostProcessingDock())
        m_w.PostProcessingDock()->SetExportAreaByImportApplication(application);
    RV_Diag(RV_DIAG_INFO, "Set ImportApplication: %s\n", qPrintable(application));
}

// ---------------------------------------------------------------------------
// Writing

void CProjectController::WriteFile()
{
    using namespace HDRProjectFiles;
    m_iSaveMode = iPROJECT_SAVE_MODE;
    m_state.m_iSaveMode = m_iSaveMode;
    m_bLastSaveOk = false;
    const QString projectPath = m_sPath;
    const bool undoPoint = m_w.IsActualProjectUndo();

    HDRProgressThread progress(1, 0);
    ErrorWatch errors(progress);
    HDRProgressThread::OpenCategory(uiSAVE_CATEGORY, false);
    HDRProgressThread::SetTitle(progressTitle(QT_TRANSLATE_NOOP("ProgressWindowTitle", "Projekt speichern")));
    HDRProgressThread::AddMessage(uiSAVE_CATEGORY, 0.001f);

    const SProjectPaths paths = PathsOf(projectPath);
    // Folders this save makes (an undo point's "temp<n>") go again when it
    // fails; nothing of a failed save stays behind.
    QStringList madeFolders;
    bool staged = false;
    // One save of a project at a time, in this program or another.
    std::unique_ptr<CProjectLock> lock;
    auto giveUp = [&](const QString& failure) {
        // A refused staging (links, a state no save leaves) changed nothing.
        if (staged)
            DiscardStaged(projectPath);
        lock.reset();
        RemoveMadeFolders(madeFolders);
        if (!failure.isEmpty())
            HDRProgressThread::AddMessage(uiSAVE_CATEGORY, HDRSafeFile::FileErrorLine(failure), 2);
        HDRProgressThread::AddMessage(
            uiSAVE_CATEGORY,
            undoPoint ? HDRMainWindow::tr("Der Undo-Punkt wurde nicht gespeichert.")
                      : HDRMainWindow::tr("Das Projekt wurde nicht gespeichert; die frühere Projektdatei bleibt "
                                          "unverändert."),
            2);
    };
    const QString fileError = HDRMainWindow::tr("Dateifehler:") + QStringLiteral(" ") + projectPath +
                              QStringLiteral(" ") + HDRMainWindow::tr("konnte nicht erstellt werden");
    QString failure;
    const auto locked = [&] {
        lock = std::make_unique<CProjectLock>(projectPath);
        if (!lock->Acquired())
            failure = lock->FailureText();
        return lock->Acquired();
    };
    if (paths.sName.isEmpty() || !MakeFolders(paths.sFolder, &madeFolders, &failure) || !locked() ||
        !PrepareStaging(projectPath, &failure))
    {
        HDRProgressThread::AddMessage(uiSAVE_CATEGORY,
                                      failure.isEmpty() ? fileError : fileError + QStringLiteral(": ") + failure, 2);
        giveUp(QString());
        return;
    }
    staged = true;
    const QString stagedData = StagingDataFolder(projectPath);
    const HDRExposureDockWidget* exposureDock = m_w.ExposureSeriesDock();
    bool written = true;
    {
        QSettings settings(StagingFile(projectPath), QSettings::IniFormat);
        if (!settings.isWritable())
        {
            HDRProgressThread::AddMessage(uiSAVE_CATEGORY, fileError, 2);
            written = false;
        }
        else
        {
            settings.clear();
            settings.setValue(QStringLiteral("Version"), iPROJECT_VERSION);
            settings.setValue(QStringLiteral("PostProcessing"), !(exposureDock && exposureDock->isVisible()));
            settings.setValue(QStringLiteral("SaveMode"), m_iSaveMode);
            settings.setValue(QStringLiteral("IsActualProjectUndo"), undoPoint);

            IProject::Save(settings, stagedData);

            if (RV_UI_GetSaveTimeLineMode() != 0)
            {
                const int level = std::clamp(m_w.UndoLevel(), -1, iMAX_UNDO_LEVEL);
                const QString userData = HDRMainWindow::UserDataPath();
                for (int i = 0; i <= level; ++i)
                {
                    const QString source = userData + UndoFolderName(i);
                    const QString destination = stagedData + QLatin1Char('/') + UndoFolderName(i);
                    RV_Diag(RV_DIAG_INFO, "copyDir: %s -> %s\n", qPrintable(source), qPrintable(destination));
                    QString copyFailure;
                    if (!RemoveDir(destination) || !CopyDir(source, destination, true, &copyFailure))
                    {
                        HDRProgressThread::AddMessage(
                            uiSAVE_CATEGORY,
                            HDRMainWindow::tr("Dateifehler:") + QStringLiteral(" ") + source + QStringLiteral(" ") +
                                HDRMainWindow::tr("konnte nicht kopiert werden") +
                                (copyFailure.isEmpty() ? QString() : QStringLiteral(": ") + copyFailure),
                            2);
                        written = false;
                        break;
                    }
                    HDRProgressThread::AddMessage(uiSAVE_CATEGORY,
                                                  0.75f + 0.25f * (float)(i + 1) / (float)(level + 1));
                }
                for (int j = level + 1; written && j < 50000; ++j)
                {
                    const QString stale = stagedData + QLatin1Char('/') + UndoFolderName(j);
                    if (!QFileInfo(stale).exists() && !QFileInfo(stale).isSymLink())
                        break;
                    RV_Diag(RV_DIAG_INFO, "removeDir: %s\n", qPrintable(stale));
                    RemoveDir(stale);
                }
                if (written)
                {
                    QSettings timeline(stagedData + QStringLiteral("/timeline.ini"), QSettings::IniFormat);
                    timeline.setValue(QStringLiteral("undolevel"), level);
                    written = FinishSettings(timeline, &failure);
                }
            }
            // Every section reports its own failures in this display; the
            // file itself is checked for having reached the disk whole.
            written = written && !errors.Failed() && FinishSettings(settings, &failure);
        }
    }
    if (!written || !CommitStaged(projectPath, &failure))
    {
        giveUp(failure);
        return;
    }
    m_bLastSaveOk = true;
    HDRProgressThread::AddMessage(uiSAVE_CATEGORY, 1.0f);
    m_w.Actions().saveProjectAct->setEnabled(false);
    m_w.updateWindowTitle();
}

// ---------------------------------------------------------------------------
// Opening

void CProjectController::Open(const QString& FilePath)
{
    // The file comes first, then the question whether to save the current
    // work: a cancel anywhere keeps the work as it is.
    QString path = FilePath;
    if (path.isEmpty())
    {
        HDROptionsWindow* options = m_w.OptionsWindow();
        const QString projectFolder = options ? options->GetPath(HDROptionsWindow::PATH_PROJECTS) : QString();
        const QString start = projectFolder.isEmpty()
                                  ? HDRMainWindow::pathfromFolderSettings(QStringLiteral("lastDialogPath"))
                                  : projectFolder;
        HDRDialogService::SFileRequest request;
        request.parent = &m_w;
        request.kind = HDRDialogService::EFileKind::OpenFile;
        request.caption = HDRMainWindow::tr("Projekt laden");
        request.directory = start;
        request.filter = m_w.OpenProjectFilter();
        const QStringList chosen = HDRDialogService::GetFileNames(request);
        path = chosen.value(0);
        if (!path.isEmpty() && projectFolder.isEmpty())
            HDRMainWindow::pathToFolderSettings(path, QStringLiteral("lastDialogPath"), true);
        m_w.CountUsage(QStringLiteral("m_iProjectsLoaded"), 1);
        if (path.isEmpty())
            return;
    }
    // A project that is not complete is refused before the current work is
    // given up (after an interrupted save is settled).
    {
        const HDRProjectFiles::CProjectLock lock(path);
        if (refuseWhileHeld(lock) || !settleInterruptedSave(path) || !FilesComplete(path))
            return;
    }
    if (m_w.ExposureSeries() && !New())
        return;
    m_sPath = path;
    ReadFile();
}

bool CProjectController::FilesComplete(const QString& projectPath)
{
    const QFileInfo file(projectPath);
    const QFileInfo data(HDRProjectFiles::PathsOf(projectPath).sDataFolder);
    // Links are not followed: neither the file nor its data folder nor an
    // entry in it may be one (the folders on the way are the user's).
    const QString link = file.isSymLink()   ? projectPath
                         : data.isSymLink() ? data.filePath()
                                            : HDRProjectFiles::FirstLinkInside(data.filePath());
    if (link.isEmpty() && file.isFile() && file.isReadable() && data.isDir())
        return true;
    // The part that is missing, and why.
    QString gap;
    if (!file.exists())
        gap = HDRProjectFiles::FailureText(projectPath, HDRSafeFile::iERROR_MISSING);
    else if (!file.isFile())
        gap = HDRProjectFiles::FailureText(projectPath, file.isDir() ? EISDIR : HDRSafeFile::iERROR_NOT_REGULAR);
    else if (!file.isReadable())
        gap = HDRProjectFiles::FailureText(projectPath, EACCES);
    else
        gap = HDRProjectFiles::FailureText(data.filePath(), data.exists() ? ENOTDIR : HDRSafeFile::iERROR_MISSING);
    HDRDialogService::SMessageRequest warning;
    warning.icon = QMessageBox::Warning;
    warning.title = HDRMainWindow::tr("Warnung");
    warning.text = link.isEmpty() ? HDRMainWindow::tr("Projektdateien unvollständig.") + QLatin1Char('\n') + gap
                                  : HDRMainWindow::tr("Das Projekt wurde nicht geöffnet; an seinen Dateien wurde "
                                                      "nichts verändert.") +
                                        QLatin1Char('\n') + HDRProjectFiles::FailureText(link, ELOOP);
    warning.buttons = QMessageBox::Cancel;
    warning.defaultButton = QMessageBox::Cancel;
    HDRDialogService::ShowMessage(warning);
    return false;
}

void CProjectController::OpenExample(const QString& number)
{
    // The clean path: the window title shows it.
    const QString path =
        QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../examples/") +
                        QStringLiteral("hdr/") + number + QLatin1String(HDRProjectFiles::kProjectExtension));
    // The current work gives way first (which ends any example open now).
    if (m_w.ExposureSeries() && !New())
        return;
    m_bExample = true;
    Open(path);
}

void CProjectController::ReadFile()
{
    using namespace HDRProjectFiles;
    const SProjectPaths paths = PathsOf(m_sPath);

    // Held while the project is read, so that no save replaces its files
    // meanwhile (a folder that cannot be written is read without it).
    const CProjectLock lock(m_sPath);
    if (refuseWhileHeld(lock) || !settleInterruptedSave(m_sPath) || !FilesComplete(m_sPath))
    {
        m_sPath.clear();
        m_w.updateWindowTitle();
        return;
    }

    QSettings settings(m_sPath, QSettings::IniFormat);
    m_iSaveMode = settings.contains(QStringLiteral("SaveMode")) ? readInt(settings, QStringLiteral("SaveMode"), 3) : 3;
    m_state.m_iSaveMode = m_iSaveMode;
    RV_Diag(RV_DIAG_INFO, "Loading with Mode: %d\n", m_iSaveMode);

    if (readInt(settings, QStringLiteral("Version"), 0) > iPROJECT_VERSION)
    {
        HDRDialogService::SQuestionRequest q;
        q.parent = &m_w;
        q.icon = QMessageBox::Warning;
        q.title = HDRMainWindow::tr("Warnung");
        q.text = HDRMainWindow::tr("Projektdateien sind nicht kompatibel.");
        q.noText = HDRMainWindow::tr("Ok");
        q.styleSheet = QStringLiteral("QPushButton{min-width:50px; min-height: 20px}");
        HDRDialogService::Ask(q);
        m_sPath.clear();
        return;
    }

    // A project opens into an empty window: the open command started a new
    // project. A series left by a caller that did not is replaced.
    delete m_w.ExposureSeries();
    m_w.SetExposureSeries(new CExposureSeries());
    {
        HDRProgressThread progress(1, 0);
        HDRProgressThread::OpenCategory(uiLOAD_CATEGORY, false);
        HDRProgressThread::SetTitle(progressTitle(QT_TRANSLATE_NOOP("ProgressWindowTitle", "Projekt laden")));
        HDRProgressThread::AddMessage(uiLOAD_CATEGORY, 0.001f);
        IProject::Load(settings, paths.sDataFolder);
    }
    CExposureSeries* series = m_w.ExposureSeries();
    series->m_sHDRKernel = m_w.HDROperatorDock()->GetKernelName();
    m_w.HDROperatorDock()->GetParameterValues(series->m_afHDRParams);

    if (series->m_vExposures.isEmpty())
    {
        New();
        // Without exposures there is nothing to show: the window stays empty.
        delete m_w.ExposureSeries();
        m_w.SetExposureSeries(nullptr);
        m_sPath.clear();
        m_w.updateWindowTitle();
        return;
    }

    {
        HDRProgressThread progress(1, m_w.getProgressThreadDelay());
        series->HasStateChanged(true);
        m_recompute.RunMerge(false);
    }
    ShowOpened(settings.value(QStringLiteral("PostProcessing"), false).toBool());
    m_w.Actions().saveProjectAct->setEnabled(false);

    if (QFileInfo(paths.sDataFolder + QStringLiteral("/timeline.ini")).isFile())
        RecoverUndoPoints(paths.sDataFolder);
    m_w.updateWindowTitle();
}

void CProjectController::ShowOpened(bool postProcessingStage)
{
    const SMainWindowActions& act = m_w.Actions();
    m_w.setupToolBar(true);
    act.saveProjectAsAct->setEnabled(true);
    act.setUndoAct->setEnabled(true);
    act.timelineWindowAct->setEnabled(true);
    m_w.updateDockWidgets(HDRMainWindow::eDockExposureSeries);
    m_w.updateExposureDisplay(false, true, false);
    if (postProcessingStage)
        m_w.postProcessing();
}

void CProjectController::RecoverUndoPoints(const QString& dataFolder)
{
    using namespace HDRProjectFiles;
    QSettings timeline(dataFolder + QStringLiteral("/timeline.ini"), QSettings::IniFormat);
    int level = std::clamp(readInt(timeline, QStringLiteral("undolevel"), 0), -1, iMAX_UNDO_LEVEL);
    // The level of an untrusted file counts only the undo points that are
    // really there, numbered from 0 without a gap.
    int present = -1;
    while (present < level)
    {
        const QFileInfo folder(dataFolder + QLatin1Char('/') + UndoFolderName(present + 1));
        if (!folder.isDir() || folder.isSymLink())
            break;
        ++present;
    }
    if (present < level)
        RV_Diag(RV_DIAG_INFO, "Undo recovery: %d of %d undo points present\n", present + 1, level + 1);
    // At most the undo maximum of the options (and never more than
    // iMAX_RECOVERED_UNDO_POINTS): the newest whole points, numbered from 0
    // again. A point that is not whole is never listed.
    const HDROptionsWindow* options = m_w.OptionsWindow();
    const int maximum = std::min(
        iMAX_RECOVERED_UNDO_POINTS,
        HDRMainWindow::MaximumUndoPoints(options && options->m_pUndoMaxAmount ? options->m_pUndoMaxAmount->currentIndex()
                                                                              : -1));
    std::vector<int> points;
    int incomplete = 0;
    for (int i = present; i >= 0; --i)
    {
        const QString gap = UndoPointGap(dataFolder + QLatin1Char('/') + UndoFolderName(i));
        if (!gap.isEmpty())
        {
            // The console names the first few; the count follows below.
            if (++incomplete <= 10)
                RV_Diag(RV_DIAG_INFO, "Undo recovery: not whole, left out: %s\n", qPrintable(gap));
        }
        else if ((int)points.size() < maximum)
            points.insert(points.begin(), i);
    }
    const int found = present + 1;
    level = (int)points.size() - 1;

    HDRTimelineDockWidget* timelineWindow = m_w.TimelineWindow();
    {
        HDRProgressThread progress(1, 0);
        HDRProgressThread::OpenCategory(uiRECOVERY_CATEGORY, false);
        HDRProgressThread::SetTitle(HDRMainWindow::tr("Undo recovery"));
        HDRProgressThread::AddMessage(uiRECOVERY_CATEGORY, 0.0f);
        const QString userData = HDRMainWindow::UserDataPath();
        RemoveLeftUndoStaging(userData);
        const int wanted = level;
        bool copied = true;
        for (int i = 0; i <= wanted; ++i)
        {
            const QString source = dataFolder + QLatin1Char('/') + UndoFolderName(points[(size_t)i]);
            const QString staging = userData + UndoStagingFolderName(i);
            RV_Diag(RV_DIAG_INFO, "copyDir: %s -> %s\n", qPrintable(source), qPrintable(userData + UndoFolderName(i)));
            RemoveDir(staging);
            // A point that cannot be copied whole (a full disk) is not kept,
            // nor are the ones after it: the timeline ends before it. Each
            // is copied beside its place and renamed in when whole.
            QString failure;
            if (!CopyDir(source, staging, true, &failure) ||
                !CommitUndoPoint(staging, userData + UndoFolderName(i), &failure))
            {
                RemoveDir(staging);
                HDRProgressThread::AddMessage(uiRECOVERY_CATEGORY, HDRSafeFile::FileErrorLine(failure), 2);
                level = i - 1;
                copied = false;
                break;
            }
            HDRProgressThread::AddMessage(uiRECOVERY_CATEGORY, 0.8f * (float)(i + 1) / (float)(wanted + 1));
        }
        // What came back of the project's points, told as it is.
        const int taken = level + 1;
        if (!copied)
            HDRProgressThread::AddMessage(
                uiRECOVERY_CATEGORY,
                HDRMainWindow::tr("Von %1 Undo-Punkten des Projekts wurden %2 übernommen.").arg(found).arg(taken), 2);
        else if (taken == 0 && found > 0)
            HDRProgressThread::AddMessage(
                uiRECOVERY_CATEGORY,
                HDRMainWindow::tr("Das Projekt enthält %1 Undo-Punkte; keiner ist vollständig, keiner wurde übernommen")
                    .arg(found),
                1);
        else if (incomplete > 0)
            HDRProgressThread::AddMessage(uiRECOVERY_CATEGORY,
                                          HDRMainWindow::tr("Das Projekt enthält %1 Undo-Punkte, davon %2 "
                                                            "unvollständige; die neuesten %3 vollständigen wurden "
                                                            "übernommen")
                                              .arg(found)
                                              .arg(incomplete)
                                              .arg(taken),
                                          1);
        else if (taken < found)
            HDRProgressThread::AddMessage(
                uiRECOVERY_CATEGORY,
                HDRMainWindow::tr("Das Projekt enthält %1 Undo-Punkte; die neuesten %2 wurden übernommen")
                    .arg(found)
                    .arg(taken),
                1);
        if (taken < found)
            RV_Diag(RV_DIAG_WARNING, "Undo recovery: %d of %d undo points taken, %d not whole\n", taken, found,
                    incomplete);
        m_w.setUndoLevel(level);
        QAction* timelineAct = m_w.Actions().timelineWindowAct;
        if (m_w.UndoLevel() >= 0 && !timelineAct->isChecked())
            timelineAct->trigger();

        timelineWindow->Reset();
        std::vector<unsigned short> thumbnail((size_t)iTHUMB_WIDTH * iTHUMB_HEIGHT * 3);
        for (int i = 0; i <= level; ++i)
        {
            const QString folder = userData + UndoFolderName(i) + QLatin1Char('/');
            // The thumbnail has exactly the right size (the point is whole);
            // one that cannot be read leaves the item blank.
            std::fill(thumbnail.begin(), thumbnail.end(), 0);
            QByteArray bytes;
            if (HDRSafeFile::ReadRegularFile(folder + QLatin1String(kUndoThumbnailName), iTHUMB_BYTES, &bytes).iError ==
                    0 &&
                bytes.size() == iTHUMB_BYTES)
                std::memcpy(thumbnail.data(), bytes.constData(), (size_t)iTHUMB_BYTES);
            QString label;
            {
                QSettings date(folder + QLatin1String(kUndoDateName), QSettings::IniFormat);
                label = date.value(QStringLiteral("datetime")).toString();
            }
            timelineWindow->AddItem(thumbnail.data(), iTHUMB_WIDTH, iTHUMB_HEIGHT, i, label, i == level);
            HDRProgressThread::AddMessage(uiRECOVERY_CATEGORY, 0.8f + 0.2f * (float)(i + 1) / (float)(level + 1));
        }
        HDRProgressThread::AddMessage(uiRECOVERY_CATEGORY, 1.0f);
    }
    m_w.AutoDeleteTimeline(false);
}

// ---------------------------------------------------------------------------
// The crash guard's project at start

QString CProjectController::OfferRecovery(const QString& startMessage)
{
    const QString recoverFile = m_w.UserDataFolder() + QLatin1String(kRecoverName) +
                                QLatin1String(HDRProjectFiles::kProjectExtension);
    m_bRecoveryFound = false;
    m_bRecoveryReopened = false;
    if (!startMessage.isEmpty() || !QFileInfo::exists(recoverFile))
        return startMessage;
    m_bRecoveryFound = true;
    HDRDialogService::SQuestionRequest q;
    q.parent = &m_w;
    q.icon = QMessageBox::Question;
    q.title = HDRMainWindow::tr("Automatisch gespeichertes Projekt");
    q.text = HDRMainWindow::tr("Es wurde ein automatisch gespeichertes Projekt gefunden. Wollen Sie dieses einladen?");
    q.yesText = HDRMainWindow::tr("Ja");
    q.noText = HDRMainWindow::tr("Nein");
    q.yesIsDefault = true;
    if (!HDRDialogService::Ask(q))
        return startMessage;
    m_bRecoveryReopened = true;
    return recoverFile;
}

void CProjectController::FinishRecovery()
{
    const QString recoverFile = m_w.UserDataFolder() + QLatin1String(kRecoverName) +
                                QLatin1String(HDRProjectFiles::kProjectExtension);
    const QString recoverData = m_w.UserDataFolder() + QLatin1String(kRecoverName) + QStringLiteral(".data");
    const bool found = m_bRecoveryFound;
    const bool reopened = m_bRecoveryReopened;
    m_bRecoveryFound = false;
    m_bRecoveryReopened = false;
    if (!found || !QFileInfo::exists(recoverFile))
        return;
    // An interrupted save of it is settled first, so that its staging goes too.
    HDRProjectFiles::RecoverInterruptedCommit(recoverFile);
    HDRProjectFiles::DiscardStaged(recoverFile);
    QFile::remove(recoverFile);
    // A link in place of the data folder is removed itself, never followed.
    const QFileInfo data(recoverData);
    if (data.isSymLink())
        QFile::remove(recoverData);
    else if (data.isDir())
        QDir(recoverData).removeRecursively();
    if (reopened)
    {
        m_sPath.clear();
        m_w.updateWindowTitle();
        m_w.Actions().saveProjectAct->setEnabled(true);
    }
}
