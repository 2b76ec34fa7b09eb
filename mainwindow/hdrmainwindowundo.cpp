// Undo points of the main window: saving the next point (its project, the
// preview picture "undo.png", the 160 x 120 thumbnail "undo.dat" and
// "datetime.ini" in the folder temp<n> of the user data folder), the set and
// get commands, restoring a point, thinning out old points and removing them
// all when the window closes.
#include "mainwindow/hdrmainwindow.h"
#include "mainwindow/hdrunsavedwork.h"

#include "model/exposureseries.h"
#include "model/projectfiles.h"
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
#include <QSaveFile>
#include <QSettings>

#include <cmath>

namespace
{
constexpr int iTHUMB_WIDTH = 160;
constexpr int iTHUMB_HEIGHT = 120;
constexpr unsigned int uiCLEANUP_CATEGORY = 17;

int s_iScreenWidthOverride = 0;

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

}  // namespace

int HDRMainWindow::MaximumUndoPoints(int index)
{
    static const int maxima[] = {1, 5, 10, 20, 50, 134217727};
    return index >= 0 && index < 6 ? maxima[index] : 1;
}

void HDRMainWindow::SetScreenWidthForTimeline(int width)
{
    s_iScreenWidthOverride = width;
}

void HDRMainWindow::GetTimeLineImageSize(int* width, int* height)
{
    int screen = s_iScreenWidthOverride;
    if (screen <= 0)
    {
        const QScreen* primary = QGuiApplication::primaryScreen();
        screen = primary ? primary->geometry().width() : 1920;
    }
    const int w = screen / 3;
    if (width)
        *width = w;
    if (height)
        *height = (w * 3) / 4;
}

QRect HDRMainWindow::FitTimelinePicture(int width, int height, int canvasWidth, int canvasHeight)
{
    float fw = (float)width, fh = (float)height;
    while (fw > (float)canvasWidth || fh > (float)canvasHeight)
    {
        fw *= 0.9999f;
        fh *= 0.9999f;
    }
    const int zw = (int)std::floor(fw + 0.5f), zh = (int)std::floor(fh + 0.5f);
    return QRect((canvasWidth - zw) / 2, (canvasHeight - zh) / 2, zw, zh);
}

void HDRMainWindow::SaveUndo()
{
    const QString projectPath = m_sProjectFilePath;
    const bool saveEnabled = m_act.saveProjectAct->isEnabled();
    const unsigned int timelineMode = RV_UI_GetSaveTimeLineMode();
    RV_UI_SetSaveTimeLineMode(0);

    const int n = std::max(m_iUndoLevel, -1) + 1;
    m_bIsActualProjectUndo = true;
    m_sProjectFilePath = undoProject(n);
    const unsigned int compression = RV_UI_GetBufferCompressionMode();
    const unsigned int multithreading = RV_UI_GetUseMultithreadingMode();
    RV_UI_SetBufferCompressionMode(1);
    RV_UI_SetUseMultithreadingMode(1);
    saveProjectUndo();
    RV_UI_SetUseMultithreadingMode(multithreading);
    RV_UI_SetBufferCompressionMode(compression);
    const bool saved = LastProjectSaveSucceeded();
    m_bIsActualProjectUndo = false;
    m_act.saveProjectAct->setEnabled(saveEnabled);

    // The level counts only points whose project was written.
    if (saved)
    {
        setUndoLevel(n);
        m_iChangeCounter = 2;

        int w = 0, h = 0;
        const unsigned short* result = GetActualResultBuffer(&w, &h);
        int tw = 0, th = 0;
        GetTimeLineImageSize(&tw, &th);
        if (result && w > 0 && h > 0 && tw > 0 && th > 0)
        {
            const QRect fit = FitTimelinePicture(w, h, tw, th);
            RV_ScopedArray<uint16_t> picture((size_t)fit.width() * fit.height() * 3);
            RV_ScopedArray<uint16_t> canvas((size_t)tw * th * 3);
            RV_ScopedArray<uint16_t> thumb((size_t)iTHUMB_WIDTH * iTHUMB_HEIGHT * 3);
            if (picture.get() && canvas.get() && thumb.get())
            {
                RV_MT_zoomPreviewPicture(result, picture.get(), (float)fit.width(), (float)fit.height(),
                                         (float)fit.width(), (float)w, (float)h, 0.0f, 0.0f, (float)w, (float)h);
                const unsigned int colour = RV_UI_GetBackgroundColor();
                const uint16_t background[3] = {(uint16_t)(((colour >> 16) & 0xFF) << 8),
                                                (uint16_t)(((colour >> 8) & 0xFF) << 8),
                                                (uint16_t)((colour & 0xFF) << 8)};
                for (size_t p = 0; p < (size_t)tw * th; ++p)
                    for (int c = 0; c < 3; ++c)
                        canvas.get()[p * 3 + c] = background[c];
                for (int y = 0; y < fit.height(); ++y)
                    std::copy(picture.get() + (size_t)y * fit.width() * 3,
                              picture.get() + (size_t)(y + 1) * fit.width() * 3,
                              canvas.get() + ((size_t)(fit.top() + y) * tw + fit.left()) * 3);
                SaveImageFile(undoFolder(n) + QStringLiteral("undo.pn8"), canvas.get(), 98, false, tw, th,
                              QString(), nullptr);
                RV_MT_zoomPreviewPicture(canvas.get(), thumb.get(), (float)iTHUMB_WIDTH, (float)iTHUMB_HEIGHT,
                                         (float)iTHUMB_WIDTH, (float)tw, (float)th, 0.0f, 0.0f, (float)tw,
                                         (float)th);
                // Through a temporary file: a thumbnail is whole or the earlier one stays.
                QSaveFile dat(undoFolder(n) + QStringLiteral("undo.dat"));
                if (dat.open(QIODevice::WriteOnly))
                {
                    const qint64 bytes = (qint64)iTHUMB_WIDTH * iTHUMB_HEIGHT * 6;
                    if (dat.write(reinterpret_cast<const char*>(thumb.get()), bytes) == bytes)
                        dat.commit();
                    else
                        dat.cancelWriting();
                }
                m_pTimelineWindow->AddItem(thumb.get(), iTHUMB_WIDTH, iTHUMB_HEIGHT, n, nowText(), true);
                QSettings date(undoFolder(n) + QStringLiteral("datetime.ini"), QSettings::IniFormat);
                date.setValue(QStringLiteral("datetime"), nowText());
            }
        }
        countUse("m_iUndoSaved");
    }
    RV_UI_SetSaveTimeLineMode(timelineMode);
    m_sProjectFilePath = projectPath;
    updateWindowTitle();
    if (saved && !m_act.timelineWindowAct->isChecked())
        m_act.timelineWindowAct->trigger();
}

void HDRMainWindow::setUndo()
{
    SaveUndo();
    AutoDeleteTimeline(true);
}

void HDRMainWindow::SetUndo()
{
    setUndo();
}

void HDRMainWindow::getUndo()
{
    const int level = m_iUndoLevel;
    if (level < 0)
        return;
    m_pTimelineWindow->SetRestoring(true);
    // The newest point is consumed only once it has been restored.
    if (RestoreTimeline(level))
        m_pTimelineWindow->DeleteItem(level);
}

bool HDRMainWindow::RestoreTimeline(int n)
{
    const QString projectPath = m_sProjectFilePath;
    const bool saveEnabled = m_act.saveProjectAct->isEnabled();
    const QString path = undoProject(n);
    const unsigned int ask = RV_UI_GetAskForSaveProjectMode();
    RV_UI_SetAskForSaveProjectMode(0);
    const unsigned int compression = RV_UI_GetBufferCompressionMode();
    RV_UI_SetBufferCompressionMode(1);
    const int level = m_iUndoLevel;
    const int lastIndex = m_pTimelineWindow->LastIndex();
    const bool timelineShown = m_pTimelineWindow->isVisible();

    // The window shows the work until the restored point replaces it: no
    // start page in between, no internal undo path in the title.
    const bool painting = updatesEnabled();
    setUpdatesEnabled(false);
    HDRHoldWindowTitle(true);
    bool restored = false;
    if (newProject())
    {
        openProject(path);
        restored = m_pExposureSeries && m_sProjectFilePath == path;
    }
    HDRHoldWindowTitle(false);
    // The dock the point was chosen in stays open, its action in step.
    if (restored && timelineShown)
    {
        m_act.timelineWindowAct->setEnabled(true);
        m_act.timelineWindowAct->setChecked(true);
        m_pTimelineWindow->show();
    }
    setUpdatesEnabled(painting);
    // A new project that did not run leaves the dock's flag for the next one.
    m_pTimelineWindow->SetRestoring(false);
    m_pTimelineWindow->SetLastIndex(lastIndex);
    setUndoLevel(level);

    RV_UI_SetBufferCompressionMode(compression);
    RV_UI_SetAskForSaveProjectMode(ask);
    m_act.getUndoAct->setEnabled(true);
    m_act.saveProjectAct->setEnabled(saveEnabled);
    if (restored)
        countUse("m_iUndoLoaded");
    m_sProjectFilePath = projectPath;
    updateWindowTitle();
    m_pTimelineWindow->SetTitle();
    return restored;
}

void HDRMainWindow::AutoDeleteTimeline(bool ask)
{
    if (!m_pOptionsWindow || !m_pTimelineWindow)
        return;
    const double minimum = m_pOptionsWindow->m_pUndoSafetyMemSpinBox ? m_pOptionsWindow->m_pUndoSafetyMemSpinBox->value()
                                                                     : 0.0;
    const int maximum =
        MaximumUndoPoints(m_pOptionsWindow->m_pUndoMaxAmount ? m_pOptionsWindow->m_pUndoMaxAmount->currentIndex() : -1);
    const int amount = m_pTimelineWindow->GetAutoDeleteAmount(maximum, minimum);
    if (amount <= 0)
        return;
    if (ask && m_pOptionsWindow->m_pSafetyQueriesCheckBox && m_pOptionsWindow->m_pSafetyQueriesCheckBox->isChecked())
    {
        HDRDialogService::SQuestionRequest q;
        q.parent = this;
        q.icon = QMessageBox::Question;
        q.title = tr("Undo-Speicherplatz");
        q.text = tr("Es steht nur noch wenig Speicher für weitere Undo-Punkte zur Verfügung. Wollen Sie die "
                    "Undo-Punkte automatisch bereinigen lassen?");
        q.yesText = tr("Ja");
        q.noText = tr("Nein");
        q.yesIsDefault = true;
        if (!HDRDialogService::Ask(q))
            return;
    }
    HDRProgressThread progress(1, 0);
    HDRProgressThread::OpenCategory(uiCLEANUP_CATEGORY, false);
    HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Undo-Daten bereinigen"));
    m_pTimelineWindow->AutoDeleteCheck(maximum, minimum, amount);
}

void HDRMainWindow::clearUndo()
{
    // Only the undo points' own folders: "temp" followed by their number.
    const QDir data(m_sUserDataPath);
    const QStringList names = data.entryList(QDir::AllDirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Unsorted);
    HDRProgressThread progress(1, 0);
    HDRProgressThread::OpenCategory(uiCLEANUP_CATEGORY, false);
    HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Undo-Daten bereinigen"));
    for (int i = 0; i < names.size(); ++i)
    {
        if (HDRProjectFiles::IsUndoFolderName(names[i]))
        {
            const QString path = m_sUserDataPath + names[i];
            removeDir(path);
            RV_Diag(RV_DIAG_INFO, "removeDir: %s\n", qPrintable(path));
        }
        HDRProgressThread::AddMessage(uiCLEANUP_CATEGORY, (float)(i + 1) / (float)names.size());
    }
    if (m_pTimelineWindow)
    {
        m_pTimelineWindow->SetRestoring(false);
        m_pTimelineWindow->Reset();
    }
}
