// The main window's loading commands: each forwards to the load controller
// (hdrloadcontroller.h: the open dialogs, the check of the chosen files, the
// hand-over to the series, the display step after a load, the series
// browser and batch windows, what is dropped on the window).
#include "mainwindow/hdrmainwindow.h"

#include "settings/hdroptionswindow.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

// ---------------------------------------------------------------------------
// The commands

QString HDRMainWindow::ImageFileDialog()
{
    return m_load.OpenPictureDialog(tr("Bild einladen"), HDROptionsWindow::PATH_SINGLE, false).value(0);
}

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
    m_load.LoadImage(FilePath, bForceNewProject);
}

void HDRMainWindow::loadExposureLatitude(QStringList FilePaths, bool bForceNewProject)
{
    m_load.LoadFiles(FilePaths, bForceNewProject);
}

void HDRMainWindow::loadExposureLatitudeVecSExp(VecSExp& vSExp, bool)
{
    m_load.LoadRecords(vSExp);
}

void HDRMainWindow::postLoad(bool bStageGiven, bool bPostProcessingStage, bool)
{
    m_load.PostLoad(bStageGiven, bPostProcessingStage);
}

// A project file handed over or dropped opens as a project.
bool HDRMainWindow::openProjectPath(const QString& path)
{
    openProject(path);
    return true;
}

// ---------------------------------------------------------------------------
// Series browser and batch windows (the load controller runs them).

void HDRMainWindow::exposureSeriesBrowse()
{
    m_load.RunBatchWindow("m_iImageBrowserOpened", 1, 0, false);
}

void HDRMainWindow::batchProcessing()
{
    m_load.RunBatchWindow("m_iBatchProcessingOpened", 0, 0, true);
}

void HDRMainWindow::batchProcessingHDR32()
{
    m_load.RunBatchWindow("m_iBatchProcessingOpened", 0, 1, true);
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
    m_load.Drop(data->urls());
}
