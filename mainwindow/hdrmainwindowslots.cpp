// The main window's commands and the slots the docks, tool windows and the
// preview connect to. Commands whose work belongs to modules not built yet
// (loading, projects, painting, the RAW development dialog, add-ons, ...)
// are connected but do nothing so far.
#include "mainwindow/hdrmainwindow.h"
#include "engine/core/RV_diagnostics.h"

#include "mainwindow/hdraddonwindow.h"
#include "mainwindow/hdrcalculationrunner.h"

#include "app/hdraboutwindow.h"
#include "app/hdrstatisticwindow.h"
#include "app/hdrwelcomewindow.h"
#include "mainwindow/hdrstandins.h"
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

void HDRMainWindow::homepage()
{
    countUse("m_iHomepageOpened");
    HDRDialogService::OpenUrl(QUrl(m_sHomepageURL));
}

void HDRMainWindow::veltraneLogo()
{
    homepage();
}

void HDRMainWindow::updatePage()
{
    countUse("m_iUpdatepageOpened");
    HDRDialogService::OpenUrl(QUrl(m_sHomepageURL));
}

void HDRMainWindow::frameColorClicked(bool checked)
{
    frameColorAct->setText(checked ? tr("Rahmenfarbe: Ambient") : tr("Rahmenfarbe: Graukarte"));
}

void HDRMainWindow::styleSheetActClicked()
{
    auto* action = qobject_cast<QAction*>(sender());
    if (action == styleSheetFreeAct)
        m_iStyleCode = 99;
    for (int i = 0; i < 7; ++i)
        if (action == styleSheetAct[i])
            m_iStyleCode = i;
    setStyleCodeMenuActTextIcon();
}

void HDRMainWindow::getDownloadedWelcomeText()
{
    // The welcome page is checked and shown by the welcome-page module; the
    // downloaded bytes are untrusted and are not used before that exists.
}

void HDRMainWindow::getDownloadedVersionText()
{
    // The version list is compared by the update check; until it exists the
    // logo keeps its plain icon.
}

// ---------------------------------------------------------------------------
// Commands whose modules come later: connected, no work yet.

void HDRMainWindow::editWeightMaps() {}
// The add-on import, removal and information windows are built by the add-on module.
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
void HDRMainWindow::paintActionTriggered() {}
void HDRMainWindow::weightColorSelected(int) {}
void HDRMainWindow::alignScrollClicked() {}
void HDRMainWindow::alignRotateClicked() {}
void HDRMainWindow::alignZoomClicked() {}
void HDRMainWindow::alignDetailClicked() {}
void HDRMainWindow::alignMikroClicked() {}
void HDRMainWindow::weightSliderUpdated() {}
void HDRMainWindow::brushOpacitySliderUpdated() {}
void HDRMainWindow::brushSliderUpdated() {}
