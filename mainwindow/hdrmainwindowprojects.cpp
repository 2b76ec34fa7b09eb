// The main window's project files: opening and writing a project forward to
// the project controller (hdrprojectcontroller.h); the folder copy and
// removal, the buffer files of the painters, the undo level and the
// timeline's calls into the window are served here.
#include "mainwindow/hdrmainwindow.h"

#include "model/TW_ImageBufferIO.h"
#include "model/mainwindowservices.h"
#include "model/projectfiles.h"
#include "settings/hdroptionswindow.h"
#include "views/hdrtimelinedockwidget.h"

#include <QAction>
#include <QCheckBox>
#include <QSize>

// ---------------------------------------------------------------------------
// Saving and opening

void HDRMainWindow::saveProjectFile()
{
    m_project.WriteFile();
}

void HDRMainWindow::openProject(const QString& FilePath)
{
    m_project.Open(FilePath);
}

void HDRMainWindow::openProject()
{
    m_project.Open(QString());
}

void HDRMainWindow::exampleProject()
{
    const QObject* from = sender();
    m_project.OpenExample(from == m_act.example1Act   ? QStringLiteral("1")
                          : from == m_act.example2Act ? QStringLiteral("2")
                          : from == m_act.example3Act ? QStringLiteral("3")
                                                      : QString());
}

void HDRMainWindow::openProjectFile()
{
    m_project.ReadFile();
}

// ---------------------------------------------------------------------------
// Folders and buffer files

bool HDRMainWindow::copyDir(const QString& source, const QString& destination, bool override)
{
    return HDRProjectFiles::CopyDir(source, destination, override);
}

bool HDRMainWindow::removeDir(const QString& dirName)
{
    return HDRProjectFiles::RemoveDir(dirName);
}

int HDRMainWindow::MT_SaveDataBuffer(int count, QString* paths, unsigned char** buffers, int* widths, int* heights,
                                     int* bytesPerPixel)
{
    return HDRMainWindowServices::MT_SaveDataBuffer(count, paths, buffers, widths, heights, bytesPerPixel);
}

int HDRMainWindow::MT_LoadDataBuffer(int count, QString* paths, unsigned char** buffers, int* widths, int* heights,
                                     int* bytesPerPixel)
{
    return HDRMainWindowServices::MT_LoadDataBuffer(count, paths, buffers, widths, heights, bytesPerPixel);
}

// ---------------------------------------------------------------------------
// Undo level

void HDRMainWindow::setUndoLevel(int level)
{
    m_undo.SetLevel(level);
}

// ---------------------------------------------------------------------------
// The timeline's calls into the window

void HDRMainWindow::installTimelineHost()
{
    STimelineHost host;
    host.fnUserDataFolder = [] { return UserDataPath(); };
    host.fnRemoveDir = [this](const QString& dir) { return removeDir(dir); };
    host.fnUndoLevel = [this] { return m_undo.Level(); };
    host.fnSetUndoLevel = [this](int level) { setUndoLevel(level); };
    host.fnChangeCount = [this] { return m_iChangeCounter; };
    host.fnSafetyPrompts = [this] { return m_pOptionsWindow && m_pOptionsWindow->m_pSafetyQueriesCheckBox &&
                                    m_pOptionsWindow->m_pSafetyQueriesCheckBox->isChecked(); };
    host.fnMainWindowGeometry = [this] { return geometry(); };
    host.fnSaveUndo = [this] { SaveUndo(); };
    host.fnRestoreTimeline = [this](int n) { RestoreTimeline(n); };
    host.fnWorkChanged = [this] {
        EnableSaveProjectAction();
        updateWindowTitle();
    };
    host.fnTimeLineImageSize = [] {
        int w = 0, h = 0;
        GetTimeLineImageSize(&w, &h);
        return QSize(w, h);
    };
    m_pTimelineWindow->SetHost(host);
}
