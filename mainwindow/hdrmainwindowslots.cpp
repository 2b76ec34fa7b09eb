// The main window's commands and the slots the docks, tool windows and the
// preview connect to. Commands whose work belongs to modules not built yet
// (loading, projects, painting, the RAW development dialog, add-ons, ...)
// are connected but do nothing so far.
#include "mainwindow/hdrmainwindow.h"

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
// Window state and title

void HDRMainWindow::updateWindowTitle()
{
    QString file;
    if (!m_sProjectFilePath.isEmpty())
        file = QStringLiteral(" - ") +
               ((saveProjectAct && saveProjectAct->isEnabled()) ? QStringLiteral("*") : QString()) +
               m_sProjectFilePath;
    QString title = QStringLiteral("%1 %2 %3 %4- %5%6%7%8")
                        .arg(QCoreApplication::translate("Program", "VERSION_NAME"),
                             QCoreApplication::translate("Program", "VERSION_VIREO"),
                             QStringLiteral("(") + tr("64-Bit") + QStringLiteral(")"), QString(),
                             QStringLiteral("V3.34.02375"), QString(), QString(), file);
    for (int i = 0; i < 5; ++i)
        title.replace(QStringLiteral("  "), QStringLiteral(" "));
    setWindowTitle(title);
}

void HDRMainWindow::restoreDefaultWindowState()
{
    countUse("m_iWindowsResetted");
    toolBar->setVisible(true);
    addToolBar(Qt::TopToolBarArea, toolBar);
    addToolBar(Qt::TopToolBarArea, toolBarImage);
    m_pHDROperatorDock->setFloating(false);
    addDockWidget(Qt::RightDockWidgetArea, m_pHDROperatorDock);
    m_pExposureSeriesDock->setFloating(false);
    addDockWidget(Qt::LeftDockWidgetArea, m_pExposureSeriesDock);
    m_pPresetsDockWidget->setFloating(false);
    addDockWidget(Qt::LeftDockWidgetArea, m_pPresetsDockWidget);
    m_pPostProcessingDockWidget->setFloating(false);
    addDockWidget(Qt::RightDockWidgetArea, m_pPostProcessingDockWidget);
    m_pExifDock->setFloating(true);
    addDockWidget(Qt::LeftDockWidgetArea, m_pExifDock);
    m_pExifDock->setVisible(showExifAct->isChecked());
    m_pHistogramDock->setFloating(true);
    addDockWidget(Qt::LeftDockWidgetArea, m_pHistogramDock);
    m_pHistogramDock->setVisible(showHistogramAct->isChecked());
    m_pInfoDockWidget->setFloating(false);
    addDockWidget(Qt::BottomDockWidgetArea, m_pInfoDockWidget);
    showInfoAct->setChecked(false);
    m_pInfoDockWidget->hide();
    m_pInfoDockWidget->EnableFixedSize(m_pExposureSeries != nullptr);
    m_pInfoDockWidgetStart->setFloating(false);
    addDockWidget(Qt::TopDockWidgetArea, m_pInfoDockWidgetStart);
    m_pInfoDockWidgetStart->setVisible(!showInfoAct->isEnabled());
    if (frameColorAct->isChecked())
        frameColorAct->toggle();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
    {
        const QRect area = screen->availableGeometry();
        resize(static_cast<int>(screen->size().width() * 0.8), static_cast<int>(screen->size().height() * 0.8));
        QRect frame = frameGeometry();
        frame.moveCenter(area.center());
        move(frame.topLeft());
    }
    addToolBarBreak(Qt::TopToolBarArea);
    addToolBar(Qt::TopToolBarArea, toolBarPaint);
    m_pCompareDock->setFloating(true);
    addDockWidget(Qt::LeftDockWidgetArea, m_pCompareDock);
    m_pCompareDock->setVisible(compareWindowAct->isChecked());
    m_pTimelineWindow->setFloating(false);
    addDockWidget(Qt::BottomDockWidgetArea, m_pTimelineWindow);
    m_pTimelineWindow->setVisible(timelineWindowAct->isChecked());
    tabifyDockWidget(m_pTimelineWindow, m_pInfoDockWidget);
}

void HDRMainWindow::persistentWindowState(bool save)
{
    QSettings settings(m_sUserDataPath + QStringLiteral("window.ini"), QSettings::IniFormat);
    if (save)
    {
        settings.setValue(QStringLiteral("geometry"), saveGeometry());
        settings.setValue(QStringLiteral("state"), saveState());
        return;
    }
    if (settings.contains(QStringLiteral("geometry")))
        restoreGeometry(settings.value(QStringLiteral("geometry")).toByteArray());
    if (settings.contains(QStringLiteral("state")))
        restoreState(settings.value(QStringLiteral("state")).toByteArray());
    m_pInfoDockWidget->setVisible(showInfoAct->isEnabled() && showInfoAct->isChecked());
    m_pInfoDockWidgetStart->setVisible(!showInfoAct->isEnabled());
}

void HDRMainWindow::hideAllSubWindows()
{
    for (QWidget* w : std::initializer_list<QWidget*>{m_pExposureSeriesDock, m_pHDROperatorDock,
                                                      m_pPostProcessingDockWidget, m_pPresetsDockWidget,
                                                      m_pExifDock, m_pHistogramDock, toolBarImage, toolBarPaint})
        if (w)
            w->hide();
}

bool HDRMainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ToolTip)
    {
        const QCheckBox* allow = g_pOptionsWindow ? g_pOptionsWindow->m_pToolTipsCheckBox : nullptr;
        if (!allow || allow->checkState() != Qt::Checked)
            return true;
    }
    if (event->type() == QEvent::Wheel && qobject_cast<QComboBox*>(watched))
        return true;
    return QMainWindow::eventFilter(watched, event);
}

void HDRMainWindow::closeEvent(QCloseEvent* e)
{
    // Also refused while a merge or chain run is going on off the GUI thread.
    if (RV_UI_GetAnimMode() == 1 || RV_UI_GetIsCalculatingMode() == 1 || (m_pCalcRunner && m_pCalcRunner->IsBusy()))
    {
        e->ignore();
        return;
    }
    e->accept();
    persistentWindowState(true);
    QMainWindow::closeEvent(e);
}

void HDRMainWindow::resetWindowState()
{
    restoreDefaultWindowState();
    m_pWelcomeWindow->Reset();
}

// ---------------------------------------------------------------------------
// Commands built here

void HDRMainWindow::properties()
{
    countUse("m_iOptionsOpened");
    m_pOptionsWindow->exec();
}

void HDRMainWindow::rawDevelopment()
{
    m_pRAWDevelopmentWindow->exec();
    std::printf("rawDevelopment: %d\n", m_pRAWDevelopmentWindow->IsConfirmed() ? 1 : 0);
    std::fflush(stdout);
}

void HDRMainWindow::about()
{
    countUse("m_iAboutOpened");
    m_pAboutWindow->exec();
}

void HDRMainWindow::statistic()
{
    m_pStatisticWindow->exec();
}

void HDRMainWindow::exit()
{
    close();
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

void HDRMainWindow::showInfoClicked()
{
    m_pInfoDockWidget->setVisible(showInfoAct->isEnabled() && showInfoAct->isChecked());
}

void HDRMainWindow::infoDockClosed()
{
    showInfoAct->setChecked(false);
}

void HDRMainWindow::SelectedTessalyComboBoxChanged(int index)
{
    if (index < 0 || index >= m_vTessalyNames.size())
        return;
    QSettings settings(m_sUserDataPath + QStringLiteral("lastsaveformat.ini"), QSettings::IniFormat);
    settings.setValue(QStringLiteral("selectedTessaly"), m_vTessalyNames.at(index));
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

void HDRMainWindow::newProject() {}
void HDRMainWindow::openProject() {}
void HDRMainWindow::exampleProject() {}
void HDRMainWindow::saveProject() {}
void HDRMainWindow::saveProjectAs() {}
void HDRMainWindow::loadImage() {}
void HDRMainWindow::loadExposureLatitude() {}
void HDRMainWindow::exposureSeriesBrowse() {}
void HDRMainWindow::saveResultImage() {}
void HDRMainWindow::sendResultImageToTessaly() {}
void HDRMainWindow::sendResultImageTo() {}
void HDRMainWindow::sendResultImageToNo1() {}
void HDRMainWindow::sendResultImageToNo2() {}
void HDRMainWindow::sendResultImageToNo3() {}
void HDRMainWindow::sendResultImageToNo4() {}
void HDRMainWindow::setUndo() {}
void HDRMainWindow::getUndo() {}
void HDRMainWindow::OnTimelineWindowAct() {}
void HDRMainWindow::panoramaView() {}
void HDRMainWindow::OnCompareWindowAct() {}
void HDRMainWindow::editWeightMaps() {}
void HDRMainWindow::batchProcessing() {}
void HDRMainWindow::batchProcessingHDR32() {}
void HDRMainWindow::benchmark() {}
void HDRMainWindow::showExifClicked() {}
void HDRMainWindow::showFullscreenClicked() {}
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
void HDRMainWindow::printResultImage() {}
void HDRMainWindow::sequencePlayer() {}
void HDRMainWindow::paintActionTriggered() {}
void HDRMainWindow::dockVisibilityChanged(bool) {}
void HDRMainWindow::weightColorSelected(int) {}
void HDRMainWindow::exifDockClosed() {}
void HDRMainWindow::histogramDockClosed() {}
void HDRMainWindow::presetCombineClicked() {}
void HDRMainWindow::OnCompareWindowClosed() {}
void HDRMainWindow::OnTimelineWindowClosed() {}
void HDRMainWindow::geometryClicked() {}
void HDRMainWindow::alignScrollClicked() {}
void HDRMainWindow::alignRotateClicked() {}
void HDRMainWindow::alignZoomClicked() {}
void HDRMainWindow::alignDetailClicked() {}
void HDRMainWindow::alignMikroClicked() {}
void HDRMainWindow::weightSliderUpdated() {}
void HDRMainWindow::brushOpacitySliderUpdated() {}
void HDRMainWindow::brushSliderUpdated() {}
