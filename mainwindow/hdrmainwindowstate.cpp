// The main window's appearance between runs and within a run: the layout
// file "window.ini" (written at every orderly close, applied at start over
// the default layout), the default layout, full screen, the application-wide
// event filter, the window title, the close request and the folder of the
// last file dialog ("lastDialogPath" in "lastsaveformat.ini").
//
// "window.ini" keys, in the order they are written: window/geometry,
// window/state, presetsdock/width, presetsdock/height, infoact/checked,
// infodock/width, infodock/height, exifact/checked, histogramact/checked,
// framecoloract/checked, imagepreview/additional/checked,
// comparewindowact/checked, timelinewindowact/checked.
#include "mainwindow/hdrmainwindow.h"
#include "services/hdrsafefile.h"
#include "mainwindow/hdrunsavedwork.h"

#include "appwindows/hdrwelcomewindow.h"
#include "engine/core/RV_settings.h"
#include "mainwindow/hdrcalculationrunner.h"
#include "mainwindow/hdrinfodock.h"
#include "model/exposureseries.h"
#include "services/hdrfolders.h"
#include "services/hdrprogressthread.h"
#include "settings/hdroptionswindow.h"
#include "views/hdrimagepreview.h"
#include "operators/hdroperatordockwidget.h"
#include "operators/hdrpostprocessingdockwidget.h"
#include "operators/hdrpresetsdockwidget.h"
#include "views/hdrcomparedockwidget.h"
#include "views/hdrexifdockwidget.h"
#include "views/hdrexposuredockwidget.h"
#include "views/hdrhistogramdockwidget.h"
#include "views/hdrtimelinedockwidget.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QResizeEvent>
#include <QSettings>
#include <QToolBar>

#include <algorithm>

namespace
{
// Keeps the window's look in step with two INI files and a few members. persistentWindowState
// writes window.ini on closing and reads it back over what restoreDefaultWindowState has set up,
// while the two folder methods share lastsaveformat.ini. m_iGivenWidth and m_bUserWidth tie the
// layout code to resizeEvent and FitToolBars: the window widens itself for its tool bars only
// until the user has chosen a width. The event filter queues that widening and also turns Escape
// into leaving full screen.
const char* const kWindowIni = "window.ini";
const char* const kLastSaveFormatIni = "lastsaveformat.ini";

// The name is appended without a separator, so UserDataFolder has to end with one.
QString lastSaveFormatIniPath()
{
    return HDRFolders::UserDataFolder() + QLatin1String(kLastSaveFormatIni);
}
}  // namespace

// ---------------------------------------------------------------------------
// Title

namespace
{
// One flag for the whole program, not a counter: after two holds, a single release already frees
// the title.
bool s_bWindowTitleHeld = false;
}  // namespace

// Releasing the hold does not refresh the title; updateWindowTitle has to be called afterwards for
// that.
void HDRHoldWindowTitle(bool hold)
{
    s_bWindowTitleHeld = hold;
}

bool HDRWindowTitleHeld()
{
    return s_bWindowTitleHeld;
}

// The file part comes from the project path if there is one, otherwise from the master exposure of
// the series; with neither it stays empty.
void HDRMainWindow::updateWindowTitle()
{
    // Held while an undo point is restored (its project path is internal).
    if (HDRWindowTitleHeld())
        return;
    QString file;
    const QString projectPath = m_project.Path();
    if (!projectPath.isEmpty())
    {
        // The enabled save action serves as the sign of unsaved changes: for the path /p/x the
        // part reads " - *" followed by the path while the action is enabled, and " - " followed
        // by the path otherwise.
        file = QStringLiteral(" - ") +
               ((m_act.saveProjectAct && m_act.saveProjectAct->isEnabled()) ? QStringLiteral("*") : QString()) +
               QDir::cleanPath(projectPath);
    }
    else if (m_pExposureSeries && !m_pExposureSeries->m_vExposures.isEmpty())
    {
        // The window's own series: while the batch window is open the
        // current series is one of its series widgets'.
        file = QStringLiteral(" - ");
        if (m_pExposureSeries->m_pMaster)
            file += m_pExposureSeries->m_pMaster->m_sFilePath;
        // The master is one of the counted exposures, so the suffix names the rest: five exposures
        // give " (+4)", a single one gives no suffix.
        const int count = static_cast<int>(m_pExposureSeries->m_vExposures.size());
        if (count >= 2)
            file += QStringLiteral(" (+%1)").arg(count - 1);
    }
    // All values go into one arg() call, which fills the places in a single pass; a "%1" inside a
    // file name is therefore not taken for a place marker.
    QString title = QStringLiteral("%1 %2 %3 %4- %5%6%7%8")
                        .arg(QCoreApplication::translate("Program", "VERSION_NAME"),
                             QCoreApplication::translate("Program", "VERSION_VIREO"),
                             QStringLiteral("(") + tr("64-Bit") + QStringLiteral(")"), QString(),
                             QStringLiteral("V3.34.02375"), QString(), m_sCaptionText, file);
    // Each pass halves a run of spaces, rounding up, so five passes bring a run of 32 down to one:
    // 16, 8, 4, 2, 1.
    for (int i = 0; i < 5; ++i)
        title.replace(QStringLiteral("  "), QStringLiteral(" "));
    setWindowTitle(title);
}

// ---------------------------------------------------------------------------
// Layout

void HDRMainWindow::restoreDefaultWindowState()
{
    countUse("m_iWindowsResetted");
    m_act.toolBar->setVisible(true);
    // Adding a bar the window already has moves it to the end of the area, so the order of these
    // calls is the order on screen.
    addToolBar(Qt::TopToolBarArea, m_act.toolBar);
    addToolBar(Qt::TopToolBarArea, m_act.toolBarImage);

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
    m_pExifDock->setVisible(m_act.showExifAct->isChecked());
    // Qt keeps a widget within its minimum size, so zero means as small as the dock may be.
    m_pExifDock->resize(0, 0);
    m_pHistogramDock->setFloating(true);
    addDockWidget(Qt::LeftDockWidgetArea, m_pHistogramDock);
    m_pHistogramDock->setVisible(m_act.showHistogramAct->isChecked());

    m_pInfoDockWidget->setFloating(false);
    addDockWidget(Qt::BottomDockWidgetArea, m_pInfoDockWidget);
    m_act.showInfoAct->setChecked(false);
    // Hidden explicitly, because setChecked emits nothing when the action was already off.
    m_pInfoDockWidget->hide();
    m_pInfoDockWidget->EnableFixedSize(m_pExposureSeries != nullptr);
    m_pInfoDockWidgetStart->setFloating(false);
    addDockWidget(Qt::TopDockWidgetArea, m_pInfoDockWidgetStart);
    // The start dock is visible exactly while the info action is disabled; persistentWindowState
    // applies the same rule.
    m_pInfoDockWidgetStart->setVisible(!m_act.showInfoAct->isEnabled());

    if (m_act.frameColorAct->isChecked())
        m_act.frameColorAct->toggle();
    if (m_pImagePreview && m_pImagePreview->ExtrasButton())
        m_pImagePreview->ExtrasButton()->setChecked(false);

    if (const QScreen* screen = QGuiApplication::primaryScreen())
    {
        // The program's own width: the window may widen from it again.
        m_iGivenWidth = static_cast<int>(screen->size().width() * 0.8);
        m_bUserWidth = false;
        // m_iGivenWidth is set before this call because resizeEvent compares the new width with it
        // and would otherwise take the width for the user's. A screen of 1920 x 1080 gives 1536 x
        // 864.
        resize(m_iGivenWidth, static_cast<int>(screen->size().height() * 0.8));
        // The frame with its title bar is centred, within the area that task bars leave free.
        // move() takes the frame's corner, so the moved copy's top left fits it directly.
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }

    // The break goes behind the bars added above, which puts the paint bar into a row of its own.
    addToolBarBreak(Qt::TopToolBarArea);
    addToolBar(Qt::TopToolBarArea, m_act.toolBarPaint);

    // Read only after the window was resized and moved, since the floating docks are placed
    // relative to its new corner. With x 100, width 1000 and an EXIF dock 300 wide, that dock
    // lands at 760, 40 pixels inside the right edge.
    const int x = pos().x();
    const int y = pos().y();
    const int w = width();
    m_pExifDock->move(x + w - m_pExifDock->width() - 40, y + 120);
    m_pHistogramDock->move(x + w - m_pHistogramDock->width() - 40, y + m_pExifDock->height() + 170);

    m_pCompareDock->setFloating(true);
    addDockWidget(Qt::LeftDockWidgetArea, m_pCompareDock);
    m_pCompareDock->setVisible(m_act.compareWindowAct->isChecked());
    m_pCompareDock->move(x + 40, y + 120);
    m_pCompareDock->SetDefaultSizing(true);

    m_pTimelineWindow->setFloating(false);
    addDockWidget(Qt::BottomDockWidgetArea, m_pTimelineWindow);
    m_pTimelineWindow->setVisible(m_act.timelineWindowAct->isChecked());
    m_pTimelineWindow->move(x + 40, y + 120);
    m_pTimelineWindow->SetDefaultSizing(true);
    // Lays the info dock on the timeline dock as a second tab, so both share the bottom area.
    tabifyDockWidget(m_pTimelineWindow, m_pInfoDockWidget);
}

void HDRMainWindow::resetWindowState()
{
    restoreDefaultWindowState();
    if (m_pWelcomeWindow)
        m_pWelcomeWindow->Reset();
}

// With save true, all keys are written and committed together; with false, only keys present in
// the file are applied, so a missing file or key leaves the current layout as it is. A new key
// needs an entry in both halves, spelled alike.
void HDRMainWindow::persistentWindowState(bool save)
{
    // Read and changed through services/hdrsettingsfile.h: a regular file
    // only (through a link of the data folder), changed all or nothing.
    HDRSafeFile::CSettingsFile file(m_sUserDataPath + QLatin1String(kWindowIni),
                                    HDRSafeFile::CSettingsFile::iDEFAULT_MAX_BYTES, HDRSafeFile::ELinks::Follow);
    QSettings& settings = *file;
    const QPushButton* additional = m_pImagePreview ? m_pImagePreview->ExtrasButton() : nullptr;
    if (save)
    {
        settings.setValue(QStringLiteral("window/geometry"), saveGeometry());
        // The 0 is the layout version and has to match the one given to restoreState below; on a
        // mismatch Qt restores nothing. Raise both when stored layouts no longer fit the docks.
        settings.setValue(QStringLiteral("window/state"), saveState(0));
        settings.setValue(QStringLiteral("presetsdock/width"), m_pPresetsDockWidget->width());
        settings.setValue(QStringLiteral("presetsdock/height"), m_pPresetsDockWidget->height());
        settings.setValue(QStringLiteral("infoact/checked"), m_act.showInfoAct->isChecked());
        settings.setValue(QStringLiteral("infodock/width"), m_pInfoDockWidget->width());
        settings.setValue(QStringLiteral("infodock/height"), m_pInfoDockWidget->height());
        settings.setValue(QStringLiteral("exifact/checked"), m_act.showExifAct->isChecked());
        settings.setValue(QStringLiteral("histogramact/checked"), m_act.showHistogramAct->isChecked());
        settings.setValue(QStringLiteral("framecoloract/checked"), m_act.frameColorAct->isChecked());
        // Without a preview or its button the state is stored as false.
        settings.setValue(QStringLiteral("imagepreview/additional/checked"), additional && additional->isChecked());
        settings.setValue(QStringLiteral("comparewindowact/checked"), m_act.compareWindowAct->isChecked());
        settings.setValue(QStringLiteral("timelinewindowact/checked"), m_act.timelineWindowAct->isChecked());
        file.CommitOrSay();
        return;
    }

    const auto has = [&settings](const char* key) { return settings.contains(QLatin1String(key)); };
    const auto flag = [&settings](const char* key) { return settings.value(QLatin1String(key)).toBool(); };
    // Text that is not a number reads as 0, which the resize raises to the dock's minimum size.
    const auto size = [&settings](const char* key) { return static_cast<int>(settings.value(QLatin1String(key)).toUInt()); };

    if (has("window/geometry"))
    {
        restoreGeometry(settings.value(QStringLiteral("window/geometry")).toByteArray());
        // A stored width other than the default one is the user's.
        if (width() != m_iGivenWidth)
            m_bUserWidth = true;
    }
    if (has("window/state"))
        restoreState(settings.value(QStringLiteral("window/state")).toByteArray(), 0);
    if (has("presetsdock/width") && has("presetsdock/height"))
        m_pPresetsDockWidget->resize(size("presetsdock/width"), size("presetsdock/height"));
    if (has("infoact/checked"))
        m_act.showInfoAct->setChecked(flag("infoact/checked"));
    if (has("infodock/width") && has("infodock/height"))
        m_pInfoDockWidget->resize(size("infodock/width"), size("infodock/height"));
    if (has("exifact/checked"))
        m_act.showExifAct->setChecked(flag("exifact/checked"));
    if (has("histogramact/checked"))
    {
        // Two actions show the same state, so both are set from the one stored key.
        m_act.showHistogramAct->setChecked(flag("histogramact/checked"));
        m_act.showHistogramMenuAct->setChecked(flag("histogramact/checked"));
    }
    // Toggled, not set, so that what hangs on its toggled() runs.
    if (has("framecoloract/checked") && m_act.frameColorAct->isChecked() != flag("framecoloract/checked"))
        m_act.frameColorAct->toggle();
    if (has("imagepreview/additional/checked") && m_pImagePreview && m_pImagePreview->ExtrasButton())
        m_pImagePreview->ExtrasButton()->setChecked(flag("imagepreview/additional/checked"));
    // Set directly, since the checked state alone does not decide. Enabled and checked shows the
    // info dock, enabled and unchecked shows neither, and disabled shows the start dock alone.
    m_pInfoDockWidget->setVisible(m_act.showInfoAct->isEnabled() && m_act.showInfoAct->isChecked());
    m_pInfoDockWidgetStart->setVisible(!m_act.showInfoAct->isEnabled());
    if (has("comparewindowact/checked"))
        m_act.compareWindowAct->setChecked(flag("comparewindowact/checked"));
    if (has("timelinewindowact/checked"))
        m_act.timelineWindowAct->setChecked(flag("timelinewindowact/checked"));
}

// ---------------------------------------------------------------------------
// Full screen

void HDRMainWindow::showFullscreenClicked()
{
    // In the order of m_bVisibleBeforeFullscreen[1..11].
    QWidget* const windows[11] = {m_pExposureSeriesDock, m_pHDROperatorDock, m_pPresetsDockWidget,
                                  m_pPostProcessingDockWidget, m_pHistogramDock, m_pExifDock,
                                  m_pInfoDockWidget, m_act.toolBarPaint, m_act.toolBar, m_pCompareDock,
                                  m_pTimelineWindow};
    // Commands that open panels, start editing or reset the layout are disabled while the docks
    // are hidden for full screen.
    QAction* const actions[] = {m_act.editExposureLatitudeAct, m_act.editWeightMapsAct, m_act.postProcessingAct,
                                m_act.showInfoAct,             m_act.showExifAct,       m_act.showHistogramAct,
                                m_act.showHistogramMenuAct,    m_act.restoreDefaultWindowStateAct};
    // The action's state is the target, not the current mode: it has to be set before this method
    // runs, as SetFullscreenTo does.
    if (m_act.showFullscreenAct->isChecked())
    {
        // Geometry and maximised state are taken before showFullScreen changes them; both are
        // needed for the way back.
        m_rNormalGeometry = geometry();
        m_bVisibleBeforeFullscreen[0] = isMaximized();
        showFullScreen();
        if (m_pImagePreview && m_pImagePreview->FitButton() && !m_pImagePreview->FitButton()->isChecked())
            m_pImagePreview->FitButton()->setChecked(true);
        for (int i = 0; i < 11; ++i)
        {
            // Slot 0 holds the maximised state, so window i goes to slot i + 1: the exposure dock
            // to 1, the timeline to 11. The visibility is read before hide() wipes it out, and a
            // missing window is stored as not visible.
            m_bVisibleBeforeFullscreen[i + 1] = windows[i] && windows[i]->isVisibleTo(this);
            if (windows[i])
                windows[i]->hide();
        }
        for (QAction* a : actions)
            if (a)
                a->setEnabled(false);
        return;
    }
    setGeometry(m_rNormalGeometry);
    if (m_bVisibleBeforeFullscreen[0])
        showMaximized();
    else
        showNormal();
    if (m_pImagePreview && m_pImagePreview->ActualSizeButton())
        m_pImagePreview->ActualSizeButton()->click();
    for (int i = 0; i < 11; ++i)
        if (windows[i])
            windows[i]->setVisible(m_bVisibleBeforeFullscreen[i + 1]);
    for (QAction* a : actions)
        if (a)
            a->setEnabled(true);
}

void HDRMainWindow::SetFullscreenTo(bool fullscreen)
{
    if (!m_act.showFullscreenAct)
        return;
    // setChecked does not emit triggered(), so the handler is called by hand, after the state it
    // reads has been set.
    m_act.showFullscreenAct->setChecked(fullscreen);
    showFullscreenClicked();
}

bool HDRMainWindow::IsFullscreen() const
{
    return m_act.showFullscreenAct && m_act.showFullscreenAct->isChecked();
}

// ---------------------------------------------------------------------------
// Events of the whole application

void HDRMainWindow::FitToolBars()
{
    // Cleared before the early returns; if it stayed set, eventFilter would never queue another
    // fit.
    m_bFitToolBarsQueued = false;
    if (m_bUserWidth || !isVisible() || isMaximized() || isFullScreen() || !m_act.toolBar)
        return;
    const QScreen* shownOn = screen();
    if (!shownOn)
        return;
    int needed = 0;
    // Only visible bars docked at the top add to the width needed; a floating bar or one at
    // another edge takes no room there. A style without uniform spacing reports -1, which counts
    // as 0.
    for (QToolBar* bar : {m_act.toolBar, m_act.toolBarImage})
        if (bar && bar->isVisible() && !bar->isFloating() && toolBarArea(bar) == Qt::TopToolBarArea)
            needed += bar->sizeHint().width() + std::max(0, layout()->spacing());
    const QMargins margins = layout()->contentsMargins();
    needed += margins.left() + margins.right();
    if (needed <= width())
        return;
    const QRect area = shownOn->availableGeometry();
    const int frame = frameGeometry().width() - width();
    // width() leaves out the window's borders, so they are taken off the screen's width. With 2000
    // needed, an area 1920 wide and borders of 16, the target is 1904.
    const int target = std::min(needed, area.width() - frame);
    if (target <= width())
        return;
    // Noted before the resize, so that resizeEvent recognises the width as the program's own.
    m_iGivenWidth = target;
    resize(target, height());
    QRect placed = frameGeometry();
    if (placed.right() > area.right())
        placed.moveRight(area.right());
    // The left edge is checked last and so wins if the frame does not fit between both edges.
    if (placed.left() < area.left())
        placed.moveLeft(area.left());
    move(placed.topLeft());
}

void HDRMainWindow::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    // A width the program did not give is the user's own (a drag of the
    // window's edge): the window is then never widened against it. Growing
    // to the layout's minimum width is the layout's, not the user's; a
    // maximised or full-screen window keeps its normal width.
    const int w = e->size().width();
    if (!isVisible() || isMaximized() || isFullScreen() || w == m_iGivenWidth)
        return;
    // If the minimum width rises to 1000 while the window is 950 wide, the event reports 1000
    // after 950 and the width counts as given. Dragging the window down to its minimum makes it
    // narrower, fails the second test and counts as the user's choice.
    if (w == minimumWidth() && w > e->oldSize().width())
    {
        m_iGivenWidth = w;
        return;
    }
    m_bUserWidth = true;
}

// Returning true swallows an event before its receiver sees it; whatever is not handled here goes
// on to QMainWindow.
bool HDRMainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if ((event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show) && !m_bFitToolBarsQueued &&
        (watched == m_act.toolBar || watched == m_act.toolBarImage))
    {
        // A burst of layout and show events leads to one fit: the flag blocks further ones until
        // FitToolBars clears it.
        m_bFitToolBarsQueued = true;
        // Queued, so that the bars have handled the current event before their size hints are read
        // and the window is resized.
        QMetaObject::invokeMethod(this, [this] { FitToolBars(); }, Qt::QueuedConnection);
    }
    if (event->type() == QEvent::ToolTip)
    {
        // Tool tips need the option to be checked; without the options window they are suppressed
        // too.
        const QCheckBox* allow = m_pOptionsWindow ? m_pOptionsWindow->m_pToolTipsCheckBox : nullptr;
        if (!allow || allow->checkState() != Qt::Checked)
            return true;
    }
    // Keeps the wheel from changing a combo box's selection when the pointer merely passes over it
    // while scrolling.
    if (event->type() == QEvent::Wheel && qobject_cast<QComboBox*>(watched))
        return true;
    if (event->type() == QEvent::KeyPress && IsFullscreen() &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
    {
        // The key is used up here, so the focused widget does not act on the same Escape as well.
        SetFullscreenTo(false);
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void HDRMainWindow::closeEvent(QCloseEvent* e)
{
    // Also refused while a merge or chain run goes on off the GUI thread: its
    // event loop is still inside a window method.
    if (RV_UI_GetAnimMode() == 1 || RV_UI_GetIsCalculatingMode() == 1 || m_recompute.IsBusy())
    {
        e->ignore();
        return;
    }
    // Unsaved work: the save question first; "Abbrechen" keeps the program open.
    if (!HDRMayLeaveUnsavedWork(*this))
    {
        e->ignore();
        return;
    }
    if (m_pPresetsDockWidget && m_pPresetsDockWidget->isVisible())
        m_pPresetsDockWidget->StopAllPreviews();
    if (m_pPostProcessingDockWidget)
        m_pPostProcessingDockWidget->CollapsiblesToSettings();
    // Full screen has to end before the layout is stored; otherwise window.ini would keep the
    // full-screen geometry and the hidden docks.
    if (m_act.showFullscreenAct && m_act.showFullscreenAct->isChecked())
        m_act.showFullscreenAct->trigger();
    endPaintMode();
    clearUndo();
    HDRProgressThread::ForcedQuit();
    e->accept();
    persistentWindowState(true);
    QMainWindow::closeEvent(e);
}

// ---------------------------------------------------------------------------
// The folder of the last file dialog

void HDRMainWindow::pathToFolderSettings(QString path, const QString& key, bool cut)
{
    // Backslashes become slashes first, so that the cut finds the last separator in Windows paths
    // too.
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (cut)
    {
        // Cuts the file name: "C:\pics\a.tif" is stored as "C:/pics". A path without any separator
        // is stored whole. Callers that already hold a folder pass cut as false, or its last part
        // would be lost.
        const int slash = static_cast<int>(path.lastIndexOf(QLatin1Char('/')));
        if (slash >= 0)
            path = path.left(slash);
    }
    HDRSafeFile::EditSettings(lastSaveFormatIniPath(), [&](QSettings& settings) { settings.setValue(key, path); });
}

// A missing file and a missing key both give an empty string, so callers need a single check
// before falling back to another folder. The early return also avoids opening settings for a file
// that does not exist.
QString HDRMainWindow::pathfromFolderSettings(const QString& key)
{
    const QString ini = lastSaveFormatIniPath();
    if (!QFileInfo::exists(ini))
        return QString();
    QSettings settings(ini, QSettings::IniFormat);
    return settings.value(key).toString();
}
