// The main window's project commands: save, save as, the question whether to
// save, the new project that returns every window to the start state, the
// import application, the crash guard's recovery save and the undo points'
// save.
#include "mainwindow/hdrmainwindow.h"

#include "app/hdraboutwindow.h"
#include "batch/hdrbenchmarkwindow.h"
#include "mainwindow/hdrcalculationrunner.h"
#include "mainwindow/hdrinfodock.h"
#include "mainwindow/hdrunsavedwork.h"
#include "services/hdrtheme.h"
#include "model/exposureseries.h"
#include "model/mainwindowstate.h"
#include "model/projectfiles.h"
#include "services/hdrprogressthread.h"
#include "services/options.h"
#include "settings/hdroptionswindow.h"
#include "views/hdrimagepreview.h"
#include "views/hdrtimelinedockwidget.h"
#include "widgets/hdrdialogservice.h"
#include "widgets/hdrslider.h"

#include "engine/core/RV_buffer.h"
#include "engine/core/RV_diagnostics.h"
#include "engine/core/RV_runlock.h"
#include "engine/core/RV_settings.h"
#include "engine/effects/RV_effects.h"
#include "operators/hdralgorithmbrowser.h"
#include "operators/hdroperatordockwidget.h"
#include "operators/hdrpostprocessingdockwidget.h"
#include "operators/hdrpresetcombinewindow.h"
#include "operators/hdrpresetsdockwidget.h"
#include "views/hdrcomparedockwidget.h"
#include "views/hdrexifdockwidget.h"
#include "views/hdrpanoramaview.h"
#include "views/hdrsequenceplayer.h"
#include "views/hdrexposuredockwidget.h"
#include "painter/hdrstencilpainter.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>

namespace
{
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

bool HDRMainWindow::SaveProjectFromFilePath(const QString& path)
{
    if (!m_act.saveProjectAsAct || !m_act.saveProjectAsAct->isEnabled())
        return false;
    m_sProjectFilePath = path;
    saveProject();
    return true;
}

void HDRMainWindow::saveProjectAs()
{
    const QString projectFolder =
        m_pOptionsWindow ? m_pOptionsWindow->GetPath(HDROptionsWindow::PATH_PROJECTS) : QString();
    const QString start =
        projectFolder.isEmpty() ? pathfromFolderSettings(QStringLiteral("lastDialogPath")) : projectFolder;
    QString name = m_pExposureSeries ? m_pExposureSeries->GetMergedFilename(100) : QString();
    if (name.isEmpty())
        name = tr("MyProject");

    HDRDialogService::SFileRequest request;
    request.parent = this;
    request.kind = HDRDialogService::EFileKind::SaveFile;
    request.caption = tr("Projekt speichern");
    request.directory = start + QLatin1Char('/') + name;
    request.filter = m_sSaveProjectFilter;
    QString chosen = HDRDialogService::GetFileNames(request).value(0);
    if (chosen.isEmpty())
        return;
    if (projectFolder.isEmpty())
        pathToFolderSettings(chosen, QStringLiteral("lastDialogPath"), true);
    const QLatin1String extension(HDRProjectFiles::kProjectExtension);
    if (!chosen.endsWith(extension, Qt::CaseSensitive))
        chosen += extension;
    // An example stays as it was shipped, under whatever name it is chosen.
    if (m_bExampleProject && QDir::cleanPath(chosen) == QDir::cleanPath(m_sProjectFilePath))
    {
        refuseExampleOverwrite(this);
        return;
    }
    const QString previous = m_sProjectFilePath;
    m_sProjectFilePath = chosen;
    countUse("m_iProjectsSaved");
    saveProjectFile();
    if (!m_bExampleProject)
        return;
    // Saved under its new name, the example's copy is a project of the
    // user's; a failed save keeps the example open as it was.
    if (m_bLastProjectSaveOk)
        m_bExampleProject = false;
    else
        m_sProjectFilePath = previous;
    updateWindowTitle();
}

void HDRMainWindow::saveProject()
{
    if (m_sProjectFilePath.isEmpty())
    {
        saveProjectAs();
        return;
    }
    if (m_bExampleProject)
    {
        refuseExampleOverwrite(this);
        return;
    }
    saveProjectFile();
}

int HDRMainWindow::askToSaveProject(bool threeButtons)
{
    int result = 0;
    if (threeButtons)
    {
        HDRDialogService::SMessageRequest box;
        box.icon = QMessageBox::Question;
        box.title = tr("Warnung");
        box.text = tr("Projekt nicht gespeichert. Speichern?");
        box.buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        box.defaultButton = QMessageBox::Yes;
        const QMessageBox::StandardButton pressed = HDRDialogService::ShowMessage(box);
        result = pressed == QMessageBox::Yes ? 1 : pressed == QMessageBox::Cancel ? -1 : 0;
    }
    else
    {
        HDRDialogService::SQuestionRequest q;
        q.parent = this;
        q.icon = QMessageBox::Question;
        q.title = tr("Warnung");
        q.text = tr("Projekt nicht gespeichert. Speichern?");
        q.yesText = tr("Ja");
        q.noText = tr("Nein");
        q.styleSheet = QStringLiteral("QPushButton{min-width:50px; min-height: 20px}");
        result = HDRDialogService::Ask(q) ? 1 : 0;
    }
    // An example cannot be overwritten: "Ja" saves it under a new name.
    if (result == 1 && m_bExampleProject)
        saveProjectAs();
    else if (result == 1)
        saveProject();
    return result;
}

bool HDRMayLeaveUnsavedWork(HDRMainWindow& w)
{
    if (!w.ExposureSeries() || !w.Actions().saveProjectAct || !w.Actions().saveProjectAct->isEnabled() ||
        RV_UI_GetAskForSaveProjectMode() == 0)
        return true;
    const int answer = w.askToSaveProject(true);
    if (answer == -1)
        return false;
    // "Ja" with a cancelled save dialog or a failed save keeps the work.
    return answer == 0 || !w.Actions().saveProjectAct->isEnabled();
}

bool HDRMainWindow::newProject()
{
    // The save question comes before anything changes: cancelling it, or
    // "Ja" with a cancelled or failed save, leaves the work exactly as it was.
    if (m_pExposureSeries && !m_load.SaveQuestionAnswered() && !HDRMayLeaveUnsavedWork(*this))
        return false;

    if (m_pPanoramaView && m_pPanoramaView->isVisible())
        m_pPanoramaView->close();
    if (m_pAboutWindow && m_pAboutWindow->isVisible())
        m_pAboutWindow->CloseControlled();
    if (m_pPresetCombineWindow && m_pPresetCombineWindow->isVisible())
        m_pPresetCombineWindow->CloseControlled();
    if (m_pBenchmarkWindow && m_pBenchmarkWindow->isVisible())
        m_pBenchmarkWindow->CloseControlled();
    if (m_pOptionsWindow && m_pOptionsWindow->isVisible())
        m_pOptionsWindow->CloseControlled();
    if (m_pAlgorithmBrowser && m_pAlgorithmBrowser->isVisible())
        m_pAlgorithmBrowser->CloseControlled();
    if (m_act.showFullscreenAct && m_act.showFullscreenAct->isChecked())
        m_act.showFullscreenAct->trigger();

    m_bExampleProject = false;
    SetImportApplication(QStringLiteral("none"));
    m_sLastSendToPath.clear();
    if (!m_pExposureSeries)
        return true;

    if (m_pOptionsWindow)
        m_pOptionsWindow->SetLuminanceRGBBySliderValues();
    RV_UI_SetDisplayGammaHDRMode(0);
    endPaintMode();
    m_pHDROperatorDock->ResetPreset();
    m_pHDROperatorDock->SetDepthmapGroupboxVisible(false);
    m_pHDROperatorDock->SetDeGhostValuesFromRAWDevelopment();

    if (m_pPresetsDockWidget && m_pPresetsDockWidget->isVisible())
        m_pPresetsDockWidget->StopAllPreviews();
    m_recompute.ArmFirstFit();
    if (m_pPresetsDockWidget)
        m_pPresetsDockWidget->ClearSearchFilter();
    ClearAllSelectedExposureDockStates();

    m_pCurrentPostProcessing = nullptr;
    m_pDisplayedExposure = nullptr;
    delete m_pExposureSeries;
    m_pExposureSeries = nullptr;
    // Selections and caption settings made for the old picture are dropped.
    ResetCropWindows();
    // So are the clone stencils.
    if (m_pStencilPainter)
        m_pStencilPainter->Clear();

    editExposureLatitude();
    updateExposureDisplay(false, true, false);
    hideAllSubWindows();
    {
        const RV_EngineRunLock lock;  // another window's calculation may hold the buffer
        RV_ClearBuffer();
    }
    COptions::getInstance()->init();
    m_pImagePreview->SetInitialButtonState();
    if (m_act.frameColorAct)
        m_act.frameColorAct->setEnabled(false);
    {
        // The double exposure's own copy of the last image belongs to the project.
        const RV_EngineRunLock lock;
        RV_StructureDoubleForget();
    }

    // Unsaved preset edits, filters and categories do not survive into the next project.
    if (m_pPresetsDockWidget)
    {
        QElapsedTimer clock;
        clock.start();
        m_pPresetsDockWidget->ResetAllPresets();
        RV_Diag(RV_DIAG_INFO, "m_pPresetsDockWidget->ResetAllPresets() -> %lld ms\n", (long long)clock.elapsed());
        m_pPresetsDockWidget->ClearAllPreviews();
    }
    if (m_pPostProcessingDockWidget)
    {
        m_pPostProcessingDockWidget->ResetAllFilterButtons();
        m_pPostProcessingDockWidget->ResetRadarLabel();
        m_pPostProcessingDockWidget->ClearRadarLabel();
    }
    if (m_pHDROperatorDock->m_pDepthmapSmoothSlider)
        m_pHDROperatorDock->m_pDepthmapSmoothSlider->SetToCenterValue();
    if (m_pHDROperatorDock->m_pDepthmapInvertButton)
        m_pHDROperatorDock->m_pDepthmapInvertButton->setChecked(false);
    if (m_pExifDock)
        m_pExifDock->ShowDefaultCategories();
    m_pExposureSeriesDock->ResetPresetToIndex(1);
    m_pTimelineWindow->Reset();
    if (m_pCompareDock)
        m_pCompareDock->Reset();
    if (m_pSequencePlayer)
        m_pSequencePlayer->Clear();
    if (m_pPanoramaView)
        m_pPanoramaView->resetClicked();

    m_act.saveProjectAct->setEnabled(false);
    m_act.saveProjectAsAct->setEnabled(false);
    m_sProjectFilePath.clear();
    setUndoLevel(-1);
    m_iChangeCounter = 0;
    m_act.setUndoAct->setEnabled(false);
    m_act.getUndoAct->setEnabled(false);
    m_act.timelineWindowAct->setEnabled(false);

    setupToolBar(false);
    updateDockWidgets(0);
    if (m_pInfoDockWidget)
    {
        m_pInfoDockWidget->EnableFixedSize(false);
        m_pInfoDockWidget->hide();
        m_pInfoDockWidget->UpdateText(m_sStartText);
    }
    if (m_act.showInfoAct)
        m_act.showInfoAct->setEnabled(false);
    if (m_pInfoDockWidgetStart)
    {
        m_pInfoDockWidgetStart->UpdateText(m_sStartText);
        m_pInfoDockWidgetStart->setVisible(true);
    }
    updateWindowTitle();
    return true;
}

void HDRMainWindow::SetImportApplication(const QString& application)
{
    m_sImportApplication = application;
    g_sMainWindowState.m_sImportApplication = application == QLatin1String("none") ? QString() : application;
    if (m_pPostProcessingDockWidget)
        m_pPostProcessingDockWidget->SetExportAreaByImportApplication(application);
    RV_Diag(RV_DIAG_INFO, "Set ImportApplication: %s\n", qPrintable(application));
}

void HDRMainWindow::saveProjectUndo()
{
    if (!m_sProjectFilePath.isEmpty())
        saveProjectFile();
    else
        saveProjectAs();
}
