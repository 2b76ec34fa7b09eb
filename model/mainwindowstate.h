// What the model reads of the main window: a small record that the main
// window fills, so that model code never touches the window itself.
#pragma once

#include <QString>

class HDRStatistic;

struct SMainWindowState
{
    // Whether the main window exists.
    bool m_bWindowExists = false;
    // Name of the program that handed the present pictures over ("" if none).
    QString m_sImportApplication;
    // The main window's compression flag word for exposure images in project
    // buffer files (the project head's "SaveMode"; 8 for every new project, 3
    // for a project file without the key). The window keeps it current.
    int m_iSaveMode = 8;
    // The window's usage statistics, null while it has none.
    HDRStatistic* m_pStatistic = nullptr;
};

inline SMainWindowState g_sMainWindowState;
