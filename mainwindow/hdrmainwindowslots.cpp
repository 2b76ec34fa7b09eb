// A few commands of the main window: the RAW development window, the frame
// colour entry, and the add-on commands, which forward to the add-on window
// (hdraddonwindow.h).
#include "mainwindow/hdrmainwindow.h"
#include "engine/core/RV_diagnostics.h"

#include "mainwindow/hdraddonwindow.h"
#include "mainwindow/hdrcalculationrunner.h"

#include "appwindows/hdraboutwindow.h"
#include "appwindows/hdrstatisticwindow.h"
#include "appwindows/hdrwelcomewindow.h"
#include "raw/hdrrawdevelopmentwindow.h"
#include "services/filedownloader.h"
#include "services/hdrfolders.h"
#include "services/hdrstatistic.h"
#include "settings/hdroptionswindow.h"
#include "model/exposureseries.h"
#include "views/hdrimagepreview.h"
#include "widgets/hdrdialogservice.h"

#include "engine/core/RV_settings.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QToolBar>

#include <cstdio>

// ---------------------------------------------------------------------------
// Commands built here

void HDRMainWindow::rawDevelopment()
{
    m_pRAWDevelopmentWindow->exec();
    RV_Diag(RV_DIAG_INFO, "rawDevelopment: %d\n", m_pRAWDevelopmentWindow->IsConfirmed() ? 1 : 0);
    std::fflush(stdout);
}

void HDRMainWindow::frameColorClicked(bool checked)
{
    m_act.frameColorAct->setText(checked ? tr("Rahmenfarbe: Ambient") : tr("Rahmenfarbe: Graukarte"));
}

// ---------------------------------------------------------------------------
// The add-on commands: the add-on window asks, imports, removes and informs.

void HDRMainWindow::importAddonClicked()
{
    if (m_pAddonWindow)
        m_pAddonWindow->importAddonClicked();
}

void HDRMainWindow::removeAddonClicked()
{
    if (m_pAddonWindow)
        m_pAddonWindow->removeAddonClicked();
}

void HDRMainWindow::infoAddonClicked()
{
    if (m_pAddonWindow)
        m_pAddonWindow->infoAddonClicked();
}
