// What the model reads of the main window: a small record that the main
// window fills, so that model code never touches the window itself.
#pragma once

#include <QString>

struct SMainWindowState
{
    // Whether the main window exists.
    bool m_bWindowExists = false;
    // Name of the program that handed the present pictures over ("" if none).
    QString m_sImportApplication;
};

inline SMainWindowState g_sMainWindowState;
