// Which docks the main window shows and how its view actions follow them.
// The exposure stage shows the exposure-series and operator docks, the
// tone-mapping stage the presets and post-processing docks; no flag is kept,
// the stage is whichever pair is visible. Also the modal tool windows
// (settings, statistics, benchmark, sequence player, panorama viewer, about,
// preset combination), the help manual and the route of the toolkit's help
// texts into the information dock.
#include "mainwindow/hdrmainwindow.h"

#include "appwindows/hdraboutwindow.h"
#include "appwindows/hdrstatisticwindow.h"
#include "batch/hdrbenchmarkwindow.h"
#include "engine/core/RV_diagnostics.h"
#include "mainwindow/hdrinfodock.h"
#include "operators/hdrpresetsdockwidget.h"
#include "widgets/hdrdockwidget.h"
#include "model/exposureseries.h"
#include "model/mainwindowstate.h"
#include "model/project.h"
#include "services/hdrfolders.h"
#include "services/hdrprogressthread.h"
#include "services/options.h"
#include "settings/hdroptionswindow.h"
#include "views/hdrimagepreview.h"
#include "widgets/hdrdialogservice.h"
#include "widgets/hdrinfohost.h"
#include "operators/hdroperatordockwidget.h"
#include "operators/hdrpostprocessingdockwidget.h"
#include "operators/hdrpresetcombinewindow.h"
#include "views/hdrcomparedockwidget.h"
#include "views/hdrexifdockwidget.h"
#include "views/hdrpanoramaview.h"
#include "views/hdrsequenceplayer.h"
#include "views/hdrexposuredockwidget.h"
#include "views/hdrhistogramdockwidget.h"
#include "views/hdrtimelinedockwidget.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSignalBlocker>
#include <QToolBar>
#include <QUrl>

namespace
{

// The toolkit's docks and info dialogs reach the information dock and
// showInfoAct through this host.
class CMainWindowInfoHost : public IHDRInfoHost
{
public:
    explicit CMainWindowInfoHost(HDRMainWindow* window) : m_pWindow(window) {}

    // The dock is fetched from the window on each call and not cached, so text that arrives while
    // no information dock exists is dropped without effect.
    void UpdateInfoText(const QString& html) override
    {
        if (m_pWindow->InfoDock())
            m_pWindow->InfoDock()->UpdateText(html);
    }
    QString InfoTextHtml() const override
    {
        // With no information dock the result is a null QString. An existing but empty dock still
        // returns the markup of an empty document, so a caller cannot test both cases with
        // isEmpty().
        return m_pWindow->InfoDock() ? m_pWindow->InfoDock()->m_pTextBrowser->toHtml() : QString();
    }
    void SetInfoDockVisible(bool visible) override
    {
        if (m_pWindow->InfoDock())
            m_pWindow->InfoDock()->setVisible(visible);
    }
    bool IsShowInfoActChecked() const override
    {
        // A missing action counts as unchecked, so the host can be asked before the window's
        // actions are created.
        return m_pWindow->Actions().showInfoAct && m_pWindow->Actions().showInfoAct->isChecked();
    }
    // Blocks the action's signals and sets the dock's visibility directly, whereas
    // ShowInfoClickedExternal below only sets the check state and leaves the rest to whatever
    // listens to the action.
    void SetShowInfoActChecked(bool checked) override { m_pWindow->SetShowInfoActChecked(checked); }
    void ShowInfoClickedExternal(bool checked) override { m_pWindow->showInfoClickedExternal(checked); }

private:
    // Not owned. The window owns this host through m_pInfoHost and resets it in releaseDocks, so
    // the pointer stays valid for the host's whole life.
    HDRMainWindow* m_pWindow;
};
}  // namespace

// Called by the constructor once both information docks exist.
void HDRMainWindow::installInfoHost()
{
    g_pInfoDockWidget = m_pInfoDockWidget;
    m_pInfoHost = std::make_unique<CMainWindowInfoHost>(this);
    // Install receives a bare pointer while m_pInfoHost keeps the ownership. The registration
    // therefore has to be withdrawn before m_pInfoHost is reset, which releaseDocks does.
    HDRInfoHost::Install(m_pInfoHost.get());
}

// Called first by the destructor: docks that hide while the window is torn
// down must not call back into it.
void HDRMainWindow::releaseDocks()
{
    // Cuts every connection from a dock to this window but leaves the dock's connections to other
    // receivers alone. The list may hold null entries, which are skipped because disconnect needs
    // a sender.
    for (QObject* dock : std::initializer_list<QObject*>{m_pExposureSeriesDock, m_pHDROperatorDock,
                                                         m_pPresetsDockWidget, m_pPostProcessingDockWidget,
                                                         m_pExifDock, m_pHistogramDock, m_pInfoDockWidget,
                                                         m_pCompareDock, m_pTimelineWindow})
        if (dock)
            disconnect(dock, nullptr, this, nullptr);
    releaseDockHosts();
    // Withdraws the host only if it is still the registered one, so a host installed later by
    // someone else stays in place. This must come before the reset, or the registry would keep a
    // pointer to a deleted object.
    if (m_pInfoHost && HDRInfoHost::Get() == m_pInfoHost.get())
        HDRInfoHost::Install(nullptr);
    m_pInfoHost.reset();
    if (g_pInfoDockWidget == m_pInfoDockWidget)
        g_pInfoDockWidget = nullptr;
}

// ---------------------------------------------------------------------------
// Stages

void HDRMainWindow::updateDockWidgets(int dock)
{
    // Nothing happens until all four stage docks exist. Everything below, including the label
    // update at the end, uses them without a further test.
    if (!m_pExposureSeriesDock || !m_pHDROperatorDock || !m_pPresetsDockWidget || !m_pPostProcessingDockWidget)
        return;
    {
        // Their visibilityChanged must not come back into dockVisibilityChanged.
        const QSignalBlocker b1(m_pExposureSeriesDock);
        const QSignalBlocker b2(m_pHDROperatorDock);
        const QSignalBlocker b3(m_pPresetsDockWidget);
        const QSignalBlocker b4(m_pPostProcessingDockWidget);

        // Either dock of a pair selects the whole pair: eDockHDROperator makes exposureStage true
        // and toneMappingStage false, so both exposure docks appear and both tone-mapping docks
        // go. An id outside the four makes both false and hides all of them.
        const bool exposureStage = dock == eDockExposureSeries || dock == eDockHDROperator;
        const bool toneMappingStage = dock == eDockPresets || dock == eDockPostProcessing;
        m_pExposureSeriesDock->setVisible(exposureStage);
        m_pHDROperatorDock->setVisible(exposureStage);
        m_pPresetsDockWidget->setVisible(toneMappingStage);
        m_pPostProcessingDockWidget->setVisible(toneMappingStage);
        // The window record has to follow the docks here. AlignSeries writes the same field from
        // the current stage before it aligns.
        m_records.window.m_bPostProcessingDockVisible = toneMappingStage;

        const struct
        {
            HDRDockWidget* widget;
            int id;
        } docks[] = {{m_pExposureSeriesDock, eDockExposureSeries},
                     {m_pHDROperatorDock, eDockHDROperator},
                     {m_pPresetsDockWidget, eDockPresets},
                     {m_pPostProcessingDockWidget, eDockPostProcessing}};
        for (const auto& d : docks)
        {
            // Both docks of the pair are visible, but only the requested one is highlighted and
            // raised. The other three lose their highlight in the same loop.
            d.widget->SetHighlighted(d.id == dock);
            if (d.id == dock)
                d.widget->raise();
            // This action follows the single dock, not the stage: with eDockHDROperator the
            // exposure-series dock is visible, yet the action ends up unchecked.
            if (d.id == eDockExposureSeries && m_act.editExposureLatitudeAct)
                m_act.editExposureLatitudeAct->setChecked(dock == eDockExposureSeries);
            // This one follows the stage: eDockPresets checks it just as eDockPostProcessing does.
            if (d.id == eDockPostProcessing && m_act.postProcessingAct)
                m_act.postProcessingAct->setChecked(toneMappingStage);
        }
    }
    // A loaded series is shown in the preview, not the start page.
    if (m_pExposureSeries && !m_pExposureSeries->m_vExposures.isEmpty())
    {
        if (m_pInfoDockWidgetStart)
            m_pInfoDockWidgetStart->hide();
        // showInfoClicked shows the dock only while this action is enabled, so the information
        // dock cannot open through it before this has happened.
        if (m_act.showInfoAct)
            m_act.showInfoAct->setEnabled(true);
        if (m_pImagePreview)
            m_pImagePreview->show();
        if (m_act.toolBarImage)
            m_act.toolBarImage->show();
    }
    m_pHDROperatorDock->UpdateHDRContrastLabel();
}

// Lets a dock that becomes visible by itself pull in its partner and hide the other pair. Hiding
// is ignored, so closing one dock does not change the stage. The dock is identified through
// sender(), so this works only as a slot called by a signal of that dock.
void HDRMainWindow::dockVisibilityChanged(bool visible)
{
    if (!visible)
        return;
    const QObject* from = sender();
    int dock = 0;
    if (from == m_pExposureSeriesDock)
        dock = eDockExposureSeries;
    else if (from == m_pHDROperatorDock)
        dock = eDockHDROperator;
    else if (from == m_pPresetsDockWidget)
        dock = eDockPresets;
    else if (from == m_pPostProcessingDockWidget)
        dock = eDockPostProcessing;
    // Zero means that the sender is none of the four docks. This relies on no dock id having the
    // value 0.
    if (dock)
        updateDockWidgets(dock);
}

void HDRMainWindow::highlightPresetsDockWidget()
{
    // While a project is loading the request is dropped, not postponed, so the loading code has to
    // choose the stage itself.
    if (!IProject::s_bLoading)
        updateDockWidgets(eDockPresets);
}

void HDRMainWindow::highlightPostProcessingDockWidget()
{
    if (!IProject::s_bLoading)
        updateDockWidgets(eDockPostProcessing);
}

// Clears the work area without choosing a stage. The hide calls run with signals live, which is
// harmless for the stage because dockVisibilityChanged returns at once for a dock that hides.
void HDRMainWindow::hideAllSubWindows()
{
    if (m_act.toolBarPaint)
        m_act.toolBarPaint->hide();
    if (m_pExposureSeriesDock)
    {
        m_pExposureSeriesDock->raise();
        m_pExposureSeriesDock->hide();
    }
    if (m_pHDROperatorDock)
    {
        m_pHDROperatorDock->hide();
        // Keeps signals emitted by the dock object itself from reaching listeners during the
        // reset. Signals of its child widgets are not covered by this blocker.
        const QSignalBlocker blocker(m_pHDROperatorDock);
        m_pHDROperatorDock->ResetAllValues();
    }
    if (m_pPresetsDockWidget)
    {
        m_pPresetsDockWidget->raise();
        m_pPresetsDockWidget->hide();
    }
    if (m_pPostProcessingDockWidget)
        m_pPostProcessingDockWidget->hide();
    m_pCurrentPostProcessing = nullptr;
    // The casts give the differently typed pointers one common type for the list. The information
    // dock is not part of it and keeps its visibility.
    for (QWidget* w : {static_cast<QWidget*>(m_pExifDock), static_cast<QWidget*>(m_pHistogramDock),
                       static_cast<QWidget*>(m_pImagePreview), static_cast<QWidget*>(m_act.toolBarImage),
                       static_cast<QWidget*>(m_pCompareDock), static_cast<QWidget*>(m_pTimelineWindow)})
        if (w)
            w->hide();
}

// ---------------------------------------------------------------------------
// View actions and the docks they show

void HDRMainWindow::showInfoClicked()
{
    // Being checked is not enough: a checked but disabled action hides the dock. The dock and the
    // action must both exist, as neither is tested.
    m_pInfoDockWidget->setVisible(m_act.showInfoAct->isEnabled() && m_act.showInfoAct->isChecked());
}

void HDRMainWindow::SetShowInfoActChecked(bool checked)
{
    {
        // With signals blocked, a slot connected to the action does not run as well, and the
        // explicit showInfoClicked below applies the state exactly once, even if the check state
        // did not change.
        const QSignalBlocker blocker(m_act.showInfoAct);
        m_act.showInfoAct->setChecked(checked);
    }
    showInfoClicked();
}

void HDRMainWindow::showInfoClickedExternal(bool checked)
{
    // setChecked emits toggled only when the state really changes, and it does not emit triggered.
    // Setting the present state again therefore has no effect on the dock.
    m_act.showInfoAct->setChecked(checked);
}

void HDRMainWindow::infoDockClosed()
{
    m_act.showInfoAct->setChecked(false);
}

void HDRMainWindow::showExifClicked()
{
    m_pExifDock->setVisible(m_act.showExifAct->isChecked());
    // Only opening counts as a use; unchecking the action hides the dock without counting.
    if (m_act.showExifAct->isChecked())
        countUse("m_iExifViewed");
}

void HDRMainWindow::exifDockClosed()
{
    m_act.showExifAct->setChecked(false);
}

void HDRMainWindow::histogramDockClosed()
{
    // Two actions stand for the same dock, so both are unchecked together to keep them in step.
    m_act.showHistogramAct->setChecked(false);
    m_act.showHistogramMenuAct->setChecked(false);
}

void HDRMainWindow::OnTimelineWindowAct()
{
    m_pTimelineWindow->setVisible(m_act.timelineWindowAct->isChecked());
}

void HDRMainWindow::OnTimelineWindowClosed()
{
    m_act.timelineWindowAct->setChecked(false);
}

void HDRMainWindow::OnCompareWindowAct()
{
    m_pCompareDock->setVisible(m_act.compareWindowAct->isChecked());
}

void HDRMainWindow::OnCompareWindowClosed()
{
    m_act.compareWindowAct->setChecked(false);
}

// ---------------------------------------------------------------------------
// Modal tool windows

void HDRMainWindow::properties()
{
    countUse("m_iOptionsOpened");
    m_pOptionsWindow->exec();
    // m_bSettingsApplied is read after the modal window has returned. Without a series or without
    // applied settings there is nothing to recompute.
    if (!m_pExposureSeries || !m_pOptionsWindow->m_bSettingsApplied)
        return;
    {
        // The block ends this progress before the display is updated or the second progress below
        // is created.
        HDRProgressThread progress(1, getProgressThreadDelay());
        m_pExposureSeries->HasStateChanged(true);
        m_pExposureSeries->HDR(false, true);
    }
    // In the exposure stage a refreshed picture is enough. In the tone-mapping stage the previews
    // still rest on the old merge, so all of them are created again further down.
    if (IsExposureStage())
    {
        updateExposureDisplay(true, true, false);
        return;
    }
    HDRProgressThread progress(3, getProgressThreadDelay());
    HDRProgressThread::OpenCategory(5, false);
    HDRProgressThread::OpenCategory(12, false);
    HDRProgressThread::OpenCategory(13, false);
    HDRProgressThread::AddMessage(5, tr("Berechne Post Processing"), 0);
    HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Tonemapping"));
    m_pCurrentPostProcessing = nullptr;
    m_pPresetsDockWidget->CreateAllPreviews(true);
    if (m_pImagePreview)
        m_pImagePreview->SetRefreshButtonEnabled(false);
}

void HDRMainWindow::statistic()
{
    m_pStatisticWindow->exec();
}

void HDRMainWindow::benchmark()
{
    countUse("m_iBenchmarkOpened");
    m_pBenchmarkWindow->exec();
}

void HDRMainWindow::sequencePlayer()
{
    countUse("m_iSequencePlayerOpened");
    // Stops the preset previews before the player opens. Visibility is tested again afterwards, so
    // a presets dock that is hidden by then starts no new previews.
    if (m_pPresetsDockWidget && m_pPresetsDockWidget->isVisible())
        m_pPresetsDockWidget->StopAllPreviews();
    m_pSequencePlayer->Show();
    if (m_pPresetsDockWidget && m_pPresetsDockWidget->isVisible())
        m_pPresetsDockWidget->CreateAllPreviews(true);
}

void HDRMainWindow::panoramaView()
{
    countUse("m_iPanoramaViewerOpened");
    if (m_pPresetsDockWidget && m_pPresetsDockWidget->isVisible())
        m_pPresetsDockWidget->StopAllPreviews();
    // exec blocks until the viewer is closed, so the previews stay stopped for that whole time and
    // start again only afterwards.
    m_pPanoramaView->exec();
    if (m_pPresetsDockWidget && m_pPresetsDockWidget->isVisible())
        m_pPresetsDockWidget->CreateAllPreviews(true);
}

void HDRMainWindow::about()
{
    countUse("m_iAboutOpened");
    m_pAboutWindow->exec();
}

void HDRMainWindow::presetCombineClicked()
{
    // The helper is a named local so that it lives until exec has returned. An unnamed temporary
    // would be destroyed before the window even opens.
    const HDRPresetTimerStopHelper pause;
    m_pPresetCombineWindow->exec();
}

void HDRMainWindow::help()
{
    const QString folder = HDRFolders::ApplicationBaseFolder() + QStringLiteral("/help/");
    countUse("m_iHelpOpened");
    // With the locale "de" this gives "<base>/help/help2_de.pdf". There is no fallback to another
    // language: if that file is missing, the message below names the full path.
    const QString path =
        folder + QStringLiteral("help%1_").arg(2) + COptions::getInstance()->m_sLocale + QStringLiteral(".pdf");
    RV_Diag(RV_DIAG_INFO, "Öffne: %s\n", path.toUtf8().constData());
    if (!QFileInfo(path).isFile())
    {
        HDRDialogService::SMessageRequest m;
        m.icon = QMessageBox::Information;
        m.title = tr("Hilfe");
        m.text = tr("Das Handbuch wurde nicht gefunden:\n%1").arg(QDir::toNativeSeparators(path));
        HDRDialogService::ShowMessage(m);
        return;
    }
    HDRDialogService::OpenUrl(QUrl::fromLocalFile(path));
}

void HDRMainWindow::exit()
{
    // Goes through close(), so the window's close event is still delivered and can refuse the
    // exit.
    close();
}

void HDRMainWindow::pushToFront()
{
    activateWindow();
    raise();
}
