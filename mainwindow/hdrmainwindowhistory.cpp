// The main window's side of the history store: loading an entry back, and
// the two history commands, which have no work in this version.
#include "mainwindow/hdrmainwindow.h"

#include "model/historystore.h"

#include "engine/core/RV_settings.h"

void HDRMainWindow::LoadFromHistoryEntry(const QString& entryPath)
{
    const CHistoryStore store;
    // The entry's validity is not tested: missing pictures or projects are
    // reported by the loader and the project opener. An entry that names
    // nothing is left alone rather than opening a file dialog.
    RV_UI_SetCreateHistoryMode(0);
    if (store.IsHistoryEntryProject(entryPath))
    {
        const QString project = store.GetHistoryEntryProjectPath(entryPath);
        if (!project.isEmpty())
            openProject(project);
    }
    else
    {
        QStringList files = store.GetHistoryEntryFilePaths(entryPath);
        files.removeAll(QString());
        if (!files.isEmpty())
            loadExposureLatitude(files, true);
    }
    RV_UI_SetCreateHistoryMode(1);
}

void HDRMainWindow::LoadFromHistoryEntry(int entry)
{
    LoadFromHistoryEntry(CHistoryStore().EntryPath(entry));
}

void HDRMainWindow::HistoryCreateEntry(bool)
{
    // Nothing writes history entries in this version.
}

void HDRMainWindow::historyShow()
{
    // The history view is not offered in this version.
}
