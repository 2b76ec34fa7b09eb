// The main window's project commands: open, save, save as, the question
// whether to save, the new project, the examples, the import application
// and the undo points' save forward to the project controller
// (hdrprojectcontroller.h); whether unsaved work may be left is asked here.
#include "mainwindow/hdrmainwindow.h"

#include "mainwindow/hdrunsavedwork.h"

#include "engine/core/RV_settings.h"

#include <QAction>

bool HDRMainWindow::SaveProjectFromFilePath(const QString& path)
{
    if (!m_act.saveProjectAsAct || !m_act.saveProjectAsAct->isEnabled())
        return false;
    m_project.SetPath(path);
    saveProject();
    // The crash guard says that the project was saved only when it was.
    return m_project.LastSaveSucceeded();
}

void HDRMainWindow::saveProjectAs()
{
    m_project.SaveAs();
}

void HDRMainWindow::saveProject()
{
    m_project.Save();
}

int HDRMainWindow::askToSaveProject(bool threeButtons)
{
    return m_project.AskToSave(threeButtons);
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
    return m_project.New();
}

void HDRMainWindow::SetImportApplication(const QString& application)
{
    m_project.SetImportApplication(application);
}

void HDRMainWindow::saveProjectUndo()
{
    m_project.SaveForUndo();
}
