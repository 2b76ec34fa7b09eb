// The main window's undo points (hdrundocontroller.h): saving the next point
// (its project, the preview picture "undo.pn8", the 160 x 120 thumbnail
// "undo.dat" and "datetime.ini" in the folder temp<n> of the user data
// folder), the set and get commands, restoring a point, thinning out old
// points and removing them all when the window closes.
#include "mainwindow/hdrundocontroller.h"

#include "mainwindow/hdrmainwindow.h"
#include "mainwindow/hdrunsavedwork.h"

#include "model/currentseries.h"
#include "model/exposureseries.h"
#include "model/imagefilewriter.h"
#include "model/projectfiles.h"
#include "services/hdrsafefile.h"
#include "services/hdrprogressthread.h"
#include "services/hdrstatistic.h"
#include "settings/hdroptionswindow.h"
#include "views/hdrtimelinedockwidget.h"
#include "widgets/hdrdialogservice.h"

#include "engine/core/RV_diagnostics.h"
#include "engine/core/RV_memory.h"
#include "engine/core/RV_settings.h"
#include "engine/core/RV_zoom.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>

#include <cmath>
#include <functional>
#include <vector>

namespace
{
constexpr int iTHUMB_WIDTH = 160;
constexpr int iTHUMB_HEIGHT = 120;
constexpr unsigned int uiCLEANUP_CATEGORY = 17;
constexpr unsigned int uiSAVE_CATEGORY = 9;

// The trailing slash is part of the result, since callers append file names directly: n = 3 gives
// "temp3/" below the user data path.
QString undoFolder(int n)
{
    return HDRMainWindow::UserDataPath() + QString::asprintf("temp%d/", n);
}

QString undoProject(int n)
{
    return undoFolder(n) + QStringLiteral("undo") + QLatin1String(HDRProjectFiles::kProjectExtension);
}

QString nowText()
{
    const QDateTime now = QDateTime::currentDateTime();
    return now.date().toString(Qt::TextDate) + QStringLiteral(" - ") + now.time().toString(Qt::TextDate);
}

// One hook for the whole program, not one per controller. It is empty until a test sets it, and
// setting an empty function switches it off again.
std::function<void(CUndoController::EUndoStep)> s_stepHook;

void reached(CUndoController::EUndoStep step)
{
    if (s_stepHook)
        s_stepHook(step);
}
}  // namespace

void CUndoController::SetStepHookForTests(std::function<void(EUndoStep)> hook)
{
    s_stepHook = std::move(hook);
}

void CUndoController::SetLevel(int level)
{
    // The level is the number of the newest point, counted from 0; -1 means there is none, and
    // lower values are raised to it. It is stored before the action is looked up, so it holds even
    // while the action does not exist.
    m_iLevel = std::max(level, -1);
    QAction* get = m_w.Actions().getUndoAct;
    if (!get)
        return;
    get->setEnabled(m_iLevel >= 0);
    QString icon;
    // Icon numbers count points, not levels: level 0 gives "UndoLaden01", level 9 gives
    // "UndoLaden10", and from level 10 on a single "UndoLaden10p" serves them all.
    if (m_iLevel < 0)
        icon = QStringLiteral("UndoLaden");
    else if (m_iLevel >= 10)
        icon = QStringLiteral("UndoLaden10p");
    else
        icon = QString::asprintf("UndoLaden%02d", m_iLevel + 1);
    get->setIcon(QIcon::fromTheme(icon, QIcon()));
    // The theme may not know the name; the action keeps it for its owner.
    get->setProperty("iconName", icon);
}

// Writes the next point in a fixed order: project, picture, thumbnail, date, then the rename into
// place. The first failure fills a text that makes the later file steps and the rename drop out,
// so the level and the timeline change only after the rename. The window's project path, the save
// action and the engine modes are borrowed for the write and put back on success and failure
// alike.
void CUndoController::Save()
{
    using namespace HDRProjectFiles;
    const SMainWindowActions& act = m_w.Actions();
    HDRTimelineDockWidget* timeline = m_w.TimelineWindow();
    const QString projectPath = m_w.ProjectFilePath();
    const bool saveEnabled = act.saveProjectAct->isEnabled();
    const unsigned int timelineMode = RV_UI_GetSaveTimeLineMode();
    RV_UI_SetSaveTimeLineMode(0);

    // The new point follows the newest one: level -1 gives point 0, level 4 gives point 5.
    const int n = std::max(m_iLevel, -1) + 1;
    // The point is written whole into its staging folder beside the points
    // and renamed into place only then: a kill leaves the point whole or
    // absent. What an interrupted write left there goes first.
    const QString staging = HDRMainWindow::UserDataPath() + UndoStagingFolderName(n) + QLatin1Char('/');
    RemoveLeftUndoStaging(HDRMainWindow::UserDataPath());
    // Set only around the project save below; it is off again before the pictures are written.
    m_bWritingPoint = true;
    // The window's project path is pointed into the staging folder for the save, so the user's own
    // path has to be put back at the end.
    m_w.SetProjectFilePath(staging + QLatin1String(kUndoProjectName));
    const unsigned int compression = RV_UI_GetBufferCompressionMode();
    const unsigned int multithreading = RV_UI_GetUseMultithreadingMode();
    RV_UI_SetBufferCompressionMode(1);
    RV_UI_SetUseMultithreadingMode(1);
    m_w.saveProjectUndo();
    RV_UI_SetUseMultithreadingMode(multithreading);
    RV_UI_SetBufferCompressionMode(compression);
    bool saved = m_w.LastProjectSaveSucceeded();
    m_bWritingPoint = false;
    // Writing an undo point is not a save of the user's project, so the save action returns to the
    // state it had before.
    act.saveProjectAct->setEnabled(saveEnabled);

    // The point's pictures and date are part of it: a point is whole or not
    // there, and the level counts only whole points.
    if (saved)
        reached(EUndoStep::ProjectWritten);
    if (saved)
    {
        // Zero-filled, 160 * 120 * 3 = 57600 values of 16 bits, so the thumbnail file has its full
        // size even when no result exists to draw.
        std::vector<uint16_t> thumbnail((size_t)iTHUMB_WIDTH * iTHUMB_HEIGHT * 3, 0);
        QString failure;
        int w = 0, h = 0;
        const unsigned short* result = m_w.GetActualResultBuffer(&w, &h);
        int tw = 0, th = 0;
        HDRMainWindow::GetTimeLineImageSize(&tw, &th);
        if (result && w > 0 && h > 0 && tw > 0 && th > 0)
        {
            const QRect fit = HDRMainWindow::FitTimelinePicture(w, h, tw, th);
            // The factors are widened to size_t before multiplying, so large sizes do not overflow
            // int. A failed allocation shows as a null pointer and is reported as ENOMEM below.
            RV_ScopedArray<uint16_t> picture((size_t)fit.width() * fit.height() * 3);
            RV_ScopedArray<uint16_t> canvas((size_t)tw * th * 3);
            if (!picture.get() || !canvas.get())
                failure = FailureText(staging + QStringLiteral("undo.png"), ENOMEM);
            else
            {
                // Scales the whole result, from 0,0 to w,h, down or up to the fitted size; the
                // margins around it come from the canvas.
                RV_MT_zoomPreviewPicture(result, picture.get(), (float)fit.width(), (float)fit.height(),
                                         (float)fit.width(), (float)w, (float)h, 0.0f, 0.0f, (float)w, (float)h);
                const unsigned int colour = RV_UI_GetBackgroundColor();
                // Each 8-bit colour part moves to the high byte of a 16-bit channel: 0x336699
                // becomes 0x3300, 0x6600, 0x9900.
                const uint16_t background[3] = {(uint16_t)(((colour >> 16) & 0xFF) << 8),
                                                (uint16_t)(((colour >> 8) & 0xFF) << 8),
                                                (uint16_t)((colour & 0xFF) << 8)};
                // The whole canvas is filled first, so what the picture does not cover keeps the
                // background colour.
                for (size_t p = 0; p < (size_t)tw * th; ++p)
                    for (int c = 0; c < 3; ++c)
                        canvas.get()[p * 3 + c] = background[c];
                // Copies row by row because picture and canvas differ in row length. With tw =
                // 320, top = 10 and left = 0, row 0 lands at pixel 3200, which is element 9600.
                // The fitted rectangle must lie inside the canvas.
                for (int y = 0; y < fit.height(); ++y)
                    std::copy(picture.get() + (size_t)y * fit.width() * 3,
                              picture.get() + (size_t)(y + 1) * fit.width() * 3,
                              canvas.get() + ((size_t)(fit.top() + y) * tw + fit.left()) * 3);
                SImageSaveSettings pictureSettings = SImageSaveSettings::Current();
                pictureSettings.pMergeSeries = HDRCurrentSeries();
                // The picture is requested as "undo.pn8" and written as the
                // 8-bit PNG "undo.png", its reason kept when it cannot be.
                int pictureError = HDRSafeFile::iERROR_INCOMPLETE;
                if (!HDRMainWindowServices::SaveImageFile(staging + QStringLiteral("undo.pn8"), canvas.get(), 98, false,
                                                          tw, th, QString(), nullptr, pictureSettings, &pictureError))
                    failure = FailureText(staging + QStringLiteral("undo.png"), pictureError);
                // Made from the canvas rather than the result, so the thumbnail shows the same
                // margins as the larger picture.
                RV_MT_zoomPreviewPicture(canvas.get(), thumbnail.data(), (float)iTHUMB_WIDTH, (float)iTHUMB_HEIGHT,
                                         (float)iTHUMB_WIDTH, (float)tw, (float)th, 0.0f, 0.0f, (float)tw,
                                         (float)th);
            }
            if (failure.isEmpty())
                reached(EUndoStep::PictureWritten);
        }
        // Without a result the thumbnail stays blank: the point is whole all
        // the same and has its item in the timeline.
        const QString date = nowText();
        // The byte count must match the buffer: 57600 values of two bytes are 115200 bytes.
        if (failure.isEmpty() &&
            WriteFileWhole(staging + QLatin1String(kUndoThumbnailName), reinterpret_cast<const char*>(thumbnail.data()),
                           iUNDO_THUMBNAIL_BYTES, &failure))
            reached(EUndoStep::ThumbnailWritten);
        if (failure.isEmpty())
        {
            // The settings object lives only in this block. It is finished and destroyed before
            // the folder is renamed, so it cannot write to the staging path afterwards.
            QSettings dateFile(staging + QLatin1String(kUndoDateName), QSettings::IniFormat);
            // The same text is handed to the timeline item below, so file and item show one time.
            dateFile.setValue(QStringLiteral("datetime"), date);
            if (FinishSettings(dateFile, &failure))
                reached(EUndoStep::DateWritten);
        }
        // The rename comes last, when every file of the point is in the staging folder.
        if (failure.isEmpty() && CommitUndoPoint(staging, undoFolder(n), &failure))
            reached(EUndoStep::PointInPlace);
        if (!failure.isEmpty())
        {
            // Clearing the flag also keeps the timeline from being opened at the end. The level
            // stays as it was, so the next attempt uses the same number again.
            saved = false;
            RemoveDir(staging);
            HDRProgressThread progress(1, 0);
            HDRProgressThread::OpenCategory(uiSAVE_CATEGORY, false);
            HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Projekt speichern"));
            HDRProgressThread::AddMessage(uiSAVE_CATEGORY, HDRSafeFile::FileErrorLine(failure), 2);
            HDRProgressThread::AddMessage(uiSAVE_CATEGORY, HDRMainWindow::tr("Der Undo-Punkt wurde nicht gespeichert."),
                                          2);
        }
        else
        {
            // From here the point counts: the level moves to n, and the timeline item gets the
            // same number, by which Get() later restores and deletes it.
            SetLevel(n);
            m_w.SetChangeCounter(2);
            timeline->AddItem(thumbnail.data(), iTHUMB_WIDTH, iTHUMB_HEIGHT, n, date, true);
            m_w.CountUsage(QStringLiteral("m_iUndoSaved"), 1);
        }
    }
    else
        RemoveDir(staging);
    RV_UI_SetSaveTimeLineMode(timelineMode);
    // The path goes back before the title is refreshed, so the title is not built while the
    // staging path is set.
    m_w.SetProjectFilePath(projectPath);
    m_w.updateWindowTitle();
    // Triggering a checkable action toggles it, so an already checked one is left alone; otherwise
    // saving a point would close the timeline.
    if (saved && !act.timelineWindowAct->isChecked())
        act.timelineWindowAct->trigger();
}

void CUndoController::Set()
{
    // Saving comes before thinning out, so the new point is already counted when the limits are
    // checked.
    Save();
    AutoDelete(true);
}

void CUndoController::Get()
{
    HDRTimelineDockWidget* timeline = m_w.TimelineWindow();
    const int level = m_iLevel;
    if (level < 0)
        return;
    // Set only after the level check, since Restore() is what clears the flag again; an early
    // return must not leave it on.
    timeline->SetRestoring(true);
    // The newest point is consumed only once it has been restored.
    if (Restore(level))
        timeline->DeleteItem(level);
}

// Swaps the current work for point n by way of newProject() and openProject(). Level, last
// timeline index, project path and engine modes are noted first and put back whether or not it
// worked. The point itself is not deleted here; the result tells Get() whether it may do that.
bool CUndoController::Restore(int n)
{
    const SMainWindowActions& act = m_w.Actions();
    HDRTimelineDockWidget* timeline = m_w.TimelineWindow();
    const QString projectPath = m_w.ProjectFilePath();
    const bool saveEnabled = act.saveProjectAct->isEnabled();
    const QString path = undoProject(n);
    const unsigned int ask = RV_UI_GetAskForSaveProjectMode();
    // Switched off before newProject() runs and put back to the user's choice at the end.
    RV_UI_SetAskForSaveProjectMode(0);
    const unsigned int compression = RV_UI_GetBufferCompressionMode();
    RV_UI_SetBufferCompressionMode(1);
    // Level and last index are noted before the project is replaced, so that the other points keep
    // their numbering afterwards.
    const int level = m_iLevel;
    const int lastIndex = timeline->LastIndex();
    const bool timelineShown = timeline->isVisible();

    // The window shows the work until the restored point replaces it: no
    // start page in between, no internal undo path in the title.
    const bool painting = m_w.updatesEnabled();
    m_w.setUpdatesEnabled(false);
    // Has to be released on each way out of the branches below: an incomplete point, a
    // newProject() that did not run, and a finished load.
    HDRHoldWindowTitle(true);
    bool restored = false;
    // A point that is not whole is never opened.
    const QString gap = HDRProjectFiles::UndoPointGap(undoFolder(n));
    if (!gap.isEmpty())
    {
        HDRDialogService::SMessageRequest warning;
        warning.icon = QMessageBox::Warning;
        warning.title = HDRMainWindow::tr("Warnung");
        warning.text = HDRMainWindow::tr("Projektdateien unvollständig.") + QLatin1Char('\n') + gap;
        warning.buttons = QMessageBox::Cancel;
        warning.defaultButton = QMessageBox::Cancel;
        HDRDialogService::ShowMessage(warning);
    }
    else if (m_w.newProject())
    {
        m_w.openProject(path);
        // Success is judged by the outcome: a series must exist and the window must have taken
        // over exactly this path. This has to be read before the path is set back below.
        restored = m_w.ExposureSeries() && m_w.ProjectFilePath() == path;
    }
    HDRHoldWindowTitle(false);
    // The dock the point was chosen in stays open, its action in step.
    if (restored && timelineShown)
    {
        act.timelineWindowAct->setEnabled(true);
        act.timelineWindowAct->setChecked(true);
        timeline->show();
    }
    m_w.setUpdatesEnabled(painting);
    // A new project that did not run leaves the dock's flag for the next one.
    timeline->SetRestoring(false);
    timeline->SetLastIndex(lastIndex);
    SetLevel(level);

    RV_UI_SetBufferCompressionMode(compression);
    RV_UI_SetAskForSaveProjectMode(ask);
    act.getUndoAct->setEnabled(true);
    // The restored state is a change of the work: saving is offered, and
    // quitting asks.
    act.saveProjectAct->setEnabled(saveEnabled || restored);
    if (restored)
        m_w.CountUsage(QStringLiteral("m_iUndoLoaded"), 1);
    // The restored work belongs to the project file that was open before, so a later save goes
    // there and not into the undo folder.
    m_w.SetProjectFilePath(projectPath);
    m_w.updateWindowTitle();
    timeline->SetTitle();
    return restored;
}

// Lets the timeline work out how many points exceed the limits from the options window, and
// removes that many. With ask set, the user is questioned first, provided the safety queries are
// ticked; a refusal leaves all points in place.
void CUndoController::AutoDelete(bool ask)
{
    HDROptionsWindow* options = m_w.OptionsWindow();
    HDRTimelineDockWidget* timeline = m_w.TimelineWindow();
    if (!options || !timeline)
        return;
    // A missing spin box counts as a minimum of 0, and a missing combo box is passed on as index
    // -1.
    const double minimum = options->m_pUndoSafetyMemSpinBox ? options->m_pUndoSafetyMemSpinBox->value()
                                                                     : 0.0;
    const int maximum =
        HDRMainWindow::MaximumUndoPoints(options->m_pUndoMaxAmount ? options->m_pUndoMaxAmount->currentIndex() : -1);
    const int amount = timeline->GetAutoDeleteAmount(maximum, minimum);
    if (amount <= 0)
        return;
    if (ask && options->m_pSafetyQueriesCheckBox && options->m_pSafetyQueriesCheckBox->isChecked())
    {
        HDRDialogService::SQuestionRequest q;
        q.parent = &m_w;
        q.icon = QMessageBox::Question;
        q.title = HDRMainWindow::tr("Undo-Speicherplatz");
        q.text = HDRMainWindow::tr("Es steht nur noch wenig Speicher für weitere Undo-Punkte zur Verfügung. Wollen Sie die "
                    "Undo-Punkte automatisch bereinigen lassen?");
        q.yesText = HDRMainWindow::tr("Ja");
        q.noText = HDRMainWindow::tr("Nein");
        q.yesIsDefault = true;
        if (!HDRDialogService::Ask(q))
            return;
    }
    HDRProgressThread progress(1, 0);
    HDRProgressThread::OpenCategory(uiCLEANUP_CATEGORY, false);
    HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Undo-Daten bereinigen"));
    // Gets the same limits and the amount worked out above, so what is removed matches what was
    // asked about.
    timeline->AutoDeleteCheck(maximum, minimum, amount);
}

void CUndoController::Clear()
{
    HDRTimelineDockWidget* timeline = m_w.TimelineWindow();
    // Only the undo points' own folders: "temp" followed by their number.
    const QDir data(m_w.UserDataFolder());
    // The names are collected before the first removal, so deleting folders does not disturb the
    // loop. Hidden folders are included.
    const QStringList names = data.entryList(QDir::AllDirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Unsorted);
    HDRProgressThread progress(1, 0);
    HDRProgressThread::OpenCategory(uiCLEANUP_CATEGORY, false);
    HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Undo-Daten bereinigen"));
    for (int i = 0; i < names.size(); ++i)
    {
        if (HDRProjectFiles::IsUndoFolderName(names[i]))
        {
            // The name is appended without a separator, so the user data folder must end in a
            // slash.
            const QString path = m_w.UserDataFolder() + names[i];
            m_w.removeDir(path);
            RV_Diag(RV_DIAG_INFO, "removeDir: %s\n", qPrintable(path));
        }
        // Counts every folder looked at, removed or not, so the bar always ends at 1: with four
        // names it goes 0.25, 0.5, 0.75, 1. With no names the loop does not run and nothing is
        // divided by zero.
        HDRProgressThread::AddMessage(uiCLEANUP_CATEGORY, (float)(i + 1) / (float)names.size());
    }
    // Staging folders of interrupted writes are cleared by their own call, after the points.
    HDRProjectFiles::RemoveLeftUndoStaging(m_w.UserDataFolder());
    // The folders are removed even when there is no timeline; only the dock's own state depends on
    // it.
    if (timeline)
    {
        timeline->SetRestoring(false);
        timeline->Reset();
    }
}
