// The main window's project files: writing a project (its head, the
// sections of the docks and the series, the undo-point copies and
// "timeline.ini"), reading one back, the folder copy and removal, the buffer
// files of the painters, and the undo level.
//
// A save goes into staging names beside the project (HDRProjectFiles) and
// replaces the earlier project only when the head, every section, every
// buffer and every undo-point copy was written; otherwise the earlier project
// stays as it was and the progress display says so. A project that is opened
// is untrusted: its undo level is checked against the folders that are really
// there before anything is copied, and only "temp<n>" folders are touched.
#include "mainwindow/hdrmainwindow.h"

#include "mainwindow/hdrcalculationrunner.h"
#include "model/TW_ImageBufferIO.h"
#include "model/exposureseries.h"
#include "model/mainwindowservices.h"
#include "model/mainwindowstate.h"
#include "model/project.h"
#include "model/projectfiles.h"
#include "services/hdrfolders.h"
#include "services/hdrprogressthread.h"
#include "services/hdrstatistic.h"
#include "settings/hdroptionswindow.h"
#include "views/hdrtimelinedockwidget.h"
#include "widgets/hdrdialogservice.h"

#include "engine/core/RV_diagnostics.h"
#include "engine/core/RV_settings.h"
#include "operators/hdroperatordockwidget.h"
#include "views/hdrexposuredockwidget.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QComboBox>
#include <QFileInfo>
#include <QIcon>
#include <QSettings>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstring>
#include <vector>

namespace
{
constexpr unsigned int uiSAVE_CATEGORY = 9;
constexpr unsigned int uiLOAD_CATEGORY = 10;
constexpr unsigned int uiRECOVERY_CATEGORY = 16;
// The timeline thumbnail: 160 x 120 RGB16.
constexpr int iTHUMB_WIDTH = 160;
constexpr int iTHUMB_HEIGHT = 120;
constexpr qint64 iTHUMB_BYTES = (qint64)iTHUMB_WIDTH * iTHUMB_HEIGHT * 6;

QString progressTitle(const char* text)
{
    return QCoreApplication::translate("ProgressWindowTitle", text);
}

// Collects whether an error was posted to the display while it lives.
class ErrorWatch
{
public:
    explicit ErrorWatch(HDRProgressThread& display)
    {
        m_connection = QObject::connect(
            &display, &HDRProgressThread::sendMessage, &display,
            [this](SMessage m, f32) {
                if (m.uiType >= 2)
                    m_bError = true;
            },
            Qt::DirectConnection);
    }
    ~ErrorWatch() { QObject::disconnect(m_connection); }
    bool Failed() const { return m_bError; }

private:
    std::atomic<bool> m_bError{false};
    QMetaObject::Connection m_connection;
};

// An integer key of an untrusted file: `fallback` when missing or no integer.
int readInt(const QSettings& settings, const QString& key, int fallback)
{
    bool ok = false;
    const qlonglong v = settings.value(key).toLongLong(&ok);
    if (!ok)
        return fallback;
    return (int)std::clamp<qlonglong>(v, INT_MIN, INT_MAX);
}
// A save that a kill interrupted between its renames is finished (or, when
// its staged project is no longer whole, undone) before the project is read;
// a note says which.
void settleInterruptedSave(const QString& projectPath)
{
    const HDRProjectFiles::ECommitRecovery recovery = HDRProjectFiles::RecoverInterruptedCommit(projectPath);
    if (recovery == HDRProjectFiles::ECommitRecovery::None)
        return;
    HDRDialogService::SMessageRequest note;
    note.icon = QMessageBox::Information;
    note.title = QCoreApplication::translate("HDRMainWindow", "Hinweis");
    note.text = recovery == HDRProjectFiles::ECommitRecovery::Completed
                    ? QCoreApplication::translate("HDRMainWindow",
                                                  "Eine unterbrochene Speicherung des Projekts wurde abgeschlossen.")
                    : QCoreApplication::translate("HDRMainWindow",
                                                  "Eine unterbrochene Speicherung des Projekts wurde verworfen; der "
                                                  "vorherige Stand wurde wiederhergestellt.");
    HDRDialogService::ShowMessage(note);
}
}  // namespace

// ---------------------------------------------------------------------------
// Saving

void HDRMainWindow::saveProjectFile()
{
    using namespace HDRProjectFiles;
    m_iSaveMode = 8;
    g_sMainWindowState.m_iSaveMode = m_iSaveMode;
    m_bLastProjectSaveOk = false;
    const QString projectPath = m_sProjectFilePath;

    HDRProgressThread progress(1, 0);
    ErrorWatch errors(progress);
    HDRProgressThread::OpenCategory(uiSAVE_CATEGORY, false);
    HDRProgressThread::SetTitle(progressTitle(QT_TRANSLATE_NOOP("ProgressWindowTitle", "Projekt speichern")));
    HDRProgressThread::AddMessage(uiSAVE_CATEGORY, 0.001f);

    const SProjectPaths paths = PathsOf(projectPath);
    const QString fileError = tr("Dateifehler:") + QStringLiteral(" ") + projectPath + QStringLiteral(" ") +
                              tr("konnte nicht erstellt werden");
    if (paths.sName.isEmpty() || !QDir().mkpath(paths.sFolder.isEmpty() ? QStringLiteral("/") : paths.sFolder) ||
        !PrepareStaging(projectPath))
    {
        DiscardStaged(projectPath);
        HDRProgressThread::AddMessage(uiSAVE_CATEGORY, fileError, 2);
        return;
    }
    const QString stagedData = StagingDataFolder(projectPath);
    bool written = true;
    {
        QSettings settings(StagingFile(projectPath), QSettings::IniFormat);
        if (!settings.isWritable())
        {
            HDRProgressThread::AddMessage(uiSAVE_CATEGORY, fileError, 2);
            written = false;
        }
        else
        {
            settings.clear();
            settings.setValue(QStringLiteral("Version"), iPROJECT_VERSION);
            settings.setValue(QStringLiteral("PostProcessing"),
                              !(m_pExposureSeriesDock && m_pExposureSeriesDock->isVisible()));
            settings.setValue(QStringLiteral("SaveMode"), m_iSaveMode);
            settings.setValue(QStringLiteral("IsActualProjectUndo"), m_undo.WritingPoint());

            IProject::Save(settings, stagedData);

            if (RV_UI_GetSaveTimeLineMode() != 0)
            {
                const int level = std::clamp(m_undo.Level(), -1, iMAX_UNDO_LEVEL);
                const QString userData = UserDataPath();
                for (int i = 0; i <= level; ++i)
                {
                    const QString source = userData + UndoFolderName(i);
                    const QString destination = stagedData + QLatin1Char('/') + UndoFolderName(i);
                    RV_Diag(RV_DIAG_INFO, "copyDir: %s -> %s\n", qPrintable(source), qPrintable(destination));
                    if (!removeDir(destination) || !copyDir(source, destination, true))
                    {
                        HDRProgressThread::AddMessage(uiSAVE_CATEGORY,
                                                      tr("Dateifehler:") + QStringLiteral(" ") + source +
                                                          QStringLiteral(" ") + tr("konnte nicht kopiert werden"),
                                                      2);
                        written = false;
                        break;
                    }
                    HDRProgressThread::AddMessage(uiSAVE_CATEGORY,
                                                  0.75f + 0.25f * (float)(i + 1) / (float)(level + 1));
                }
                for (int j = level + 1; written && j < 50000; ++j)
                {
                    const QString stale = stagedData + QLatin1Char('/') + UndoFolderName(j);
                    if (!QFileInfo(stale).exists() && !QFileInfo(stale).isSymLink())
                        break;
                    RV_Diag(RV_DIAG_INFO, "removeDir: %s\n", qPrintable(stale));
                    removeDir(stale);
                }
                if (written)
                {
                    QSettings timeline(stagedData + QStringLiteral("/timeline.ini"), QSettings::IniFormat);
                    timeline.setValue(QStringLiteral("undolevel"), level);
                    timeline.sync();
                    written = timeline.status() == QSettings::NoError;
                }
            }
            settings.sync();
            written = written && settings.status() == QSettings::NoError;
        }
    }
    // Every section reports its own failures in this display.
    written = written && !errors.Failed();
    if (!written || !CommitStaged(projectPath))
    {
        DiscardStaged(projectPath);
        HDRProgressThread::AddMessage(uiSAVE_CATEGORY,
                                      tr("Das Projekt wurde nicht gespeichert; die frühere Projektdatei bleibt "
                                         "unverändert."),
                                      2);
        return;
    }
    m_bLastProjectSaveOk = true;
    HDRProgressThread::AddMessage(uiSAVE_CATEGORY, 1.0f);
    m_act.saveProjectAct->setEnabled(false);
    updateWindowTitle();
}

// ---------------------------------------------------------------------------
// Opening

void HDRMainWindow::openProject(const QString& FilePath)
{
    // A handed-over or dropped project that is not complete is refused before
    // the current work is given up (after an interrupted save is settled).
    if (!FilePath.isEmpty())
        settleInterruptedSave(FilePath);
    if (!FilePath.isEmpty() && !projectFilesComplete(FilePath))
        return;
    if (m_pExposureSeries && !newProject())
        return;
    QString path = FilePath;
    if (path.isEmpty())
    {
        const QString projectFolder =
            m_pOptionsWindow ? m_pOptionsWindow->GetPath(HDROptionsWindow::PATH_PROJECTS) : QString();
        const QString start = projectFolder.isEmpty() ? pathfromFolderSettings(QStringLiteral("lastDialogPath"))
                                                      : projectFolder;
        HDRDialogService::SFileRequest request;
        request.parent = this;
        request.kind = HDRDialogService::EFileKind::OpenFile;
        request.caption = tr("Projekt laden");
        request.directory = start;
        request.filter = m_sOpenProjectFilter;
        const QStringList chosen = HDRDialogService::GetFileNames(request);
        path = chosen.value(0);
        if (!path.isEmpty() && projectFolder.isEmpty())
            pathToFolderSettings(path, QStringLiteral("lastDialogPath"), true);
        countUse("m_iProjectsLoaded");
        if (path.isEmpty())
            return;
    }
    m_sProjectFilePath = path;
    openProjectFile();
}

bool HDRMainWindow::projectFilesComplete(const QString& projectPath)
{
    const QFileInfo file(projectPath);
    const QFileInfo data(HDRProjectFiles::PathsOf(projectPath).sDataFolder);
    if (file.isFile() && data.isDir())
        return true;
    HDRDialogService::SMessageRequest warning;
    warning.icon = QMessageBox::Warning;
    warning.title = tr("Warnung");
    warning.text = tr("Projektdateien unvollständig.");
    warning.buttons = QMessageBox::Cancel;
    warning.defaultButton = QMessageBox::Cancel;
    HDRDialogService::ShowMessage(warning);
    return false;
}

void HDRMainWindow::openProject()
{
    openProject(QString());
}

void HDRMainWindow::exampleProject()
{
    const QObject* from = sender();
    const QString number = from == m_act.example1Act ? QStringLiteral("1")
                         : from == m_act.example2Act ? QStringLiteral("2")
                         : from == m_act.example3Act ? QStringLiteral("3")
                                               : QString();
    // The clean path: the window title shows it.
    const QString path =
        QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../examples/") +
                        QStringLiteral("hdr/") + number + QLatin1String(HDRProjectFiles::kProjectExtension));
    // The current work gives way first (which ends any example open now).
    if (m_pExposureSeries && !newProject())
        return;
    m_bExampleProject = true;
    openProject(path);
}

void HDRMainWindow::openProjectFile()
{
    using namespace HDRProjectFiles;
    const SProjectPaths paths = PathsOf(m_sProjectFilePath);

    settleInterruptedSave(m_sProjectFilePath);

    if (!projectFilesComplete(m_sProjectFilePath))
    {
        m_sProjectFilePath.clear();
        updateWindowTitle();
        return;
    }

    QSettings settings(m_sProjectFilePath, QSettings::IniFormat);
    m_iSaveMode = settings.contains(QStringLiteral("SaveMode")) ? readInt(settings, QStringLiteral("SaveMode"), 3) : 3;
    g_sMainWindowState.m_iSaveMode = m_iSaveMode;
    RV_Diag(RV_DIAG_INFO, "Loading with Mode: %d\n", m_iSaveMode);

    if (readInt(settings, QStringLiteral("Version"), 0) > iPROJECT_VERSION)
    {
        HDRDialogService::SQuestionRequest q;
        q.parent = this;
        q.icon = QMessageBox::Warning;
        q.title = tr("Warnung");
        q.text = tr("Projektdateien sind nicht kompatibel.");
        q.noText = tr("Ok");
        q.styleSheet = QStringLiteral("QPushButton{min-width:50px; min-height: 20px}");
        HDRDialogService::Ask(q);
        m_sProjectFilePath.clear();
        return;
    }

    // A project opens into an empty window: the open command started a new
    // project. A series left by a caller that did not is replaced.
    delete m_pExposureSeries;
    m_pExposureSeries = new CExposureSeries();
    {
        HDRProgressThread progress(1, 0);
        HDRProgressThread::OpenCategory(uiLOAD_CATEGORY, false);
        HDRProgressThread::SetTitle(progressTitle(QT_TRANSLATE_NOOP("ProgressWindowTitle", "Projekt laden")));
        HDRProgressThread::AddMessage(uiLOAD_CATEGORY, 0.001f);
        IProject::Load(settings, paths.sDataFolder);
    }
    m_pExposureSeries->m_sHDRKernel = m_pHDROperatorDock->GetKernelName();
    m_pHDROperatorDock->GetParameterValues(m_pExposureSeries->m_afHDRParams);

    if (m_pExposureSeries->m_vExposures.isEmpty())
    {
        newProject();
        // Without exposures there is nothing to show: the window stays empty.
        delete m_pExposureSeries;
        m_pExposureSeries = nullptr;
        m_sProjectFilePath.clear();
        updateWindowTitle();
        return;
    }

    {
        HDRProgressThread progress(1, getProgressThreadDelay());
        m_pExposureSeries->HasStateChanged(true);
        m_recompute.RunMerge(false);
    }
    showOpenedProject(settings.value(QStringLiteral("PostProcessing"), false).toBool());
    m_act.saveProjectAct->setEnabled(false);

    if (QFileInfo(paths.sDataFolder + QStringLiteral("/timeline.ini")).isFile())
        recoverUndoPoints(paths.sDataFolder);
    updateWindowTitle();
}

void HDRMainWindow::showOpenedProject(bool postProcessingStage)
{
    setupToolBar(true);
    m_act.saveProjectAsAct->setEnabled(true);
    m_act.setUndoAct->setEnabled(true);
    m_act.timelineWindowAct->setEnabled(true);
    updateDockWidgets(eDockExposureSeries);
    updateExposureDisplay(false, true, false);
    if (postProcessingStage)
        postProcessing();
}

void HDRMainWindow::recoverUndoPoints(const QString& dataFolder)
{
    using namespace HDRProjectFiles;
    QSettings timeline(dataFolder + QStringLiteral("/timeline.ini"), QSettings::IniFormat);
    int level = std::clamp(readInt(timeline, QStringLiteral("undolevel"), 0), -1, iMAX_UNDO_LEVEL);
    // The level of an untrusted file counts only the undo points that are
    // really there, numbered from 0 without a gap.
    int present = -1;
    while (present < level)
    {
        const QFileInfo folder(dataFolder + QLatin1Char('/') + UndoFolderName(present + 1));
        if (!folder.isDir() || folder.isSymLink())
            break;
        ++present;
    }
    if (present < level)
        RV_Diag(RV_DIAG_INFO, "Undo recovery: %d of %d undo points present\n", present + 1, level + 1);
    // At most the undo maximum of the options (and never more than
    // iMAX_RECOVERED_UNDO_POINTS): the newest points, numbered from 0 again.
    const int maximum = std::min(
        iMAX_RECOVERED_UNDO_POINTS,
        MaximumUndoPoints(m_pOptionsWindow && m_pOptionsWindow->m_pUndoMaxAmount
                              ? m_pOptionsWindow->m_pUndoMaxAmount->currentIndex()
                              : -1));
    const int first = std::max(0, present + 1 - maximum);
    if (first > 0)
        RV_Diag(RV_DIAG_WARNING, "Undo recovery: the newest %d of %d undo points\n", maximum, present + 1);
    const int found = present + 1;
    level = present - first;
    setUndoLevel(level);
    if (m_undo.Level() >= 0 && !m_act.timelineWindowAct->isChecked())
        m_act.timelineWindowAct->trigger();

    {
        HDRProgressThread progress(1, 0);
        HDRProgressThread::OpenCategory(uiRECOVERY_CATEGORY, false);
        HDRProgressThread::SetTitle(tr("Undo recovery"));
        HDRProgressThread::AddMessage(uiRECOVERY_CATEGORY, 0.0f);
        if (first > 0)
            HDRProgressThread::AddMessage(
                uiRECOVERY_CATEGORY,
                tr("Das Projekt enthält %1 Undo-Punkte; die neuesten %2 wurden übernommen").arg(found).arg(maximum), 1);
        const QString userData = UserDataPath();
        for (int i = 0; i <= level; ++i)
        {
            const QString source = dataFolder + QLatin1Char('/') + UndoFolderName(first + i);
            const QString destination = userData + UndoFolderName(i);
            RV_Diag(RV_DIAG_INFO, "copyDir: %s -> %s\n", qPrintable(source), qPrintable(destination));
            removeDir(destination);
            copyDir(source, destination, true);
            HDRProgressThread::AddMessage(uiRECOVERY_CATEGORY, 0.8f * (float)(i + 1) / (float)(level + 1));
        }

        m_pTimelineWindow->Reset();
        std::vector<unsigned short> thumbnail((size_t)iTHUMB_WIDTH * iTHUMB_HEIGHT * 3);
        for (int i = 0; i <= level; ++i)
        {
            const QString folder = dataFolder + QLatin1Char('/') + UndoFolderName(first + i) + QLatin1Char('/');
            // Only a thumbnail of exactly the right size is shown; any other
            // leaves the item blank.
            std::fill(thumbnail.begin(), thumbnail.end(), 0);
            QFile dat(folder + QStringLiteral("undo.dat"));
            if (dat.open(QIODevice::ReadOnly) && dat.size() == iTHUMB_BYTES &&
                dat.read(reinterpret_cast<char*>(thumbnail.data()), iTHUMB_BYTES) != iTHUMB_BYTES)
                std::fill(thumbnail.begin(), thumbnail.end(), 0);
            dat.close();
            QString label;
            const QString dateFile = folder + QStringLiteral("datetime.ini");
            if (QFileInfo(dateFile).isFile())
            {
                QSettings date(dateFile, QSettings::IniFormat);
                label = date.value(QStringLiteral("datetime")).toString();
            }
            m_pTimelineWindow->AddItem(thumbnail.data(), iTHUMB_WIDTH, iTHUMB_HEIGHT, i, label, i == level);
            HDRProgressThread::AddMessage(uiRECOVERY_CATEGORY, 0.8f + 0.2f * (float)(i + 1) / (float)(level + 1));
        }
        HDRProgressThread::AddMessage(uiRECOVERY_CATEGORY, 1.0f);
    }
    AutoDeleteTimeline(false);
}

// ---------------------------------------------------------------------------
// Folders and buffer files

bool HDRMainWindow::copyDir(const QString& source, const QString& destination, bool override)
{
    return HDRProjectFiles::CopyDir(source, destination, override);
}

bool HDRMainWindow::removeDir(const QString& dirName)
{
    return HDRProjectFiles::RemoveDir(dirName);
}

int HDRMainWindow::MT_SaveDataBuffer(int count, QString* paths, unsigned char** buffers, int* widths, int* heights,
                                     int* bytesPerPixel)
{
    return HDRMainWindowServices::MT_SaveDataBuffer(count, paths, buffers, widths, heights, bytesPerPixel);
}

int HDRMainWindow::MT_LoadDataBuffer(int count, QString* paths, unsigned char** buffers, int* widths, int* heights,
                                     int* bytesPerPixel)
{
    return HDRMainWindowServices::MT_LoadDataBuffer(count, paths, buffers, widths, heights, bytesPerPixel);
}

// ---------------------------------------------------------------------------
// Undo level

void HDRMainWindow::setUndoLevel(int level)
{
    m_undo.SetLevel(level);
}

// ---------------------------------------------------------------------------
// The timeline's calls into the window

void HDRMainWindow::installTimelineHost()
{
    STimelineHost host;
    host.fnUserDataFolder = [] { return UserDataPath(); };
    host.fnRemoveDir = [this](const QString& dir) { return removeDir(dir); };
    host.fnUndoLevel = [this] { return m_undo.Level(); };
    host.fnSetUndoLevel = [this](int level) { setUndoLevel(level); };
    host.fnChangeCount = [this] { return m_iChangeCounter; };
    host.fnSafetyPrompts = [this] { return m_pOptionsWindow && m_pOptionsWindow->m_pSafetyQueriesCheckBox &&
                                    m_pOptionsWindow->m_pSafetyQueriesCheckBox->isChecked(); };
    host.fnMainWindowGeometry = [this] { return geometry(); };
    host.fnSaveUndo = [this] { SaveUndo(); };
    host.fnRestoreTimeline = [this](int n) { RestoreTimeline(n); };
    host.fnTimeLineImageSize = [] {
        int w = 0, h = 0;
        GetTimeLineImageSize(&w, &h);
        return QSize(w, h);
    };
    m_pTimelineWindow->SetHost(host);
}
