// What the model reads of the main window: a small record that the main
// window fills, so that model code never touches the window itself.
#pragma once

#include "model/stencilrawdata.h"

#include <QString>

#include <functional>

class HDRStatistic;
class QObject;

struct SMainWindowState
{
    // Whether the main window exists.
    bool m_bWindowExists = false;
    // Name of the program that handed the present pictures over ("" if none).
    QString m_sImportApplication;
    // The main window's compression flag word for exposure images in project
    // buffer files (the project head's "SaveMode"; iPROJECT_SAVE_MODE of
    // model/projectfiles.h for every new project, 3 for a project file without
    // the key). The window keeps it current.
    int m_iSaveMode = 1;
    // The window's usage statistics, null while it has none.
    HDRStatistic* m_pStatistic = nullptr;

    // The window's thread. A calculation reaches the window only through
    // Post(): called there, the call runs at once; called on a worker (a
    // merge or chain run, the batch thread), it is queued to the window's
    // event loop, so no worker runs window code. Null (tests of the model,
    // tools without a window): the call runs on the caller's thread.
    QObject* m_pWindowContext = nullptr;
    void Post(const std::function<void()>& fn) const;

    // What a calculation asks of the window. The window installs the calls;
    // an empty one does nothing. They go through Post(), except the fit
    // request: it only raises a flag (an atomic) that the window reads when it
    // shows the run's picture, which may be before a queued call would arrive.
    std::function<void()> m_fnEnableSaveProject;             // enable "Projekt speichern"
    std::function<void()> m_fnTimelineSetAllUnselected;      // HDRTimelineDockWidget::SetAllUnselected
    std::function<void()> m_fnUpdateWindowTitle;             // HDRMainWindow::updateWindowTitle
    std::function<void()> m_fnFitToScreenOnFirstCalculation; // HDRMainWindow::FitToScreenOnFirstCalculation

    // The series' merge.
    int m_iHDRCounter = 0;                         // merges so far
    bool m_bPostProcessingDockVisible = false;     // the post-processing dock is shown
    std::function<void()> m_fnUpdateCompareWindow; // HDRMainWindow::UpdateCompareWindow

    // Post-processing.
    int m_iPostProcessingCounter = 0;  // full post-processing runs so far
    // A copy of the stencil editor's stencils (CStencilPainter::CopyStencilRawData);
    // called on the worker thread, so the copy is taken under the editor's lock.
    // Empty, or a count of 0: none.
    std::function<SStencilRawData()> m_fnGetStencilRawData;
    // A critical message box (title, text) with an OK button; empty: the text
    // goes to the progress display as an error.
    std::function<void(const QString&, const QString&)> m_fnShowCriticalMessage;
};

inline SMainWindowState g_sMainWindowState;
