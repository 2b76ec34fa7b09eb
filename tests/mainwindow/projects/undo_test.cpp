// Project commands (save as, the save question, the new project), undo
// points (their folder and pictures), restoring and getting them back, the
// automatic thinning and the timeline dock's deletion.
#include "tests/mainwindow/projects/projectwindow.h"

#include "mainwindow/hdrcalculationrunner.h"
#include "mainwindow/hdrinfodock.h"
#include "mainwindow/hdrundocontroller.h"
#include "model/project.h"
#include "model/projectfiles.h"
#include "services/hdrsafefile.h"
#include "settings/hdroptionswindow.h"
#include "tests/support/harness.h"
#include "views/hdrtimelinedockwidget.h"

#include "engine/core/RV_settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>

#include <FreeImage.h>

#include <functional>
#include <memory>

#include <sys/stat.h>

using namespace projecttest;

namespace
{
ino_t inodeOf(const QString& path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

// The safety prompts and the undo limits of the settings window, plenty of
// free disk space, and a merged small series.
struct UndoWindow : Window
{
    explicit UndoWindow(int maximumIndex = 5, bool prompts = true, const QString& sharedHome = QString())
        : Window(sharedHome), m_iMaximumIndex(maximumIndex), m_bPrompts(prompts)
    {
        HDRTimelineDockWidget::SetFreeSpaceQuery([](const QString&) { return 500.0; });
        HDRMainWindow::SetScreenWidthForTimeline(1920);
        setUp();
    }
    void setUp()
    {
        window->OptionsWindow()->m_pUndoMaxAmount->setCurrentIndex(m_iMaximumIndex);
        window->OptionsWindow()->m_pUndoSafetyMemSpinBox->setValue(1.0);
        window->OptionsWindow()->m_pSafetyQueriesCheckBox->setChecked(m_bPrompts);
        loadSmallSeries();
        window->updateDockWidgets(1);
        window->UpdateHDRForced(true);
    }
    // The program ends without closing (as a kill ends it) and starts again
    // on the user data folder `disk` holds.
    void restartOn(const QString& disk)
    {
        delete window->ExposureSeries();
        window->SetExposureSeries(nullptr);
        window.reset();
        ASSERT_TRUE(QDir(userData()).removeRecursively());
        QProcess cp;
        cp.start(QStringLiteral("cp"), {QStringLiteral("-a"), disk, userData()});
        ASSERT_TRUE(cp.waitForFinished(60000) && cp.exitCode() == 0);
        window = std::make_unique<HDRMainWindow>(HDRProgramRecords(), QString(), QStringLiteral("test system"));
        setUp();
    }
    int m_iMaximumIndex;
    bool m_bPrompts;
    ~UndoWindow()
    {
        HDRTimelineDockWidget::SetFreeSpaceQuery(nullptr);
        HDRMainWindow::SetScreenWidthForTimeline(0);
    }
    QString folder(int n) const { return userData() + QStringLiteral("temp%1").arg(n); }
    // Marks each point's folder with its number at the time of marking.
    void mark(int count)
    {
        for (int i = 0; i < count; ++i)
            writeFile(folder(i) + QStringLiteral("/marker"), QByteArray::number(i));
    }
    QStringList markers(int count) const
    {
        QStringList out;
        for (int i = 0; i < count; ++i)
            out << QString::fromLatin1(readFile(folder(i) + QStringLiteral("/marker")));
        return out;
    }
};
}  // namespace

TEST(ProjectCommands, SaveAsAppendsTheExtensionCaseSensitively)
{
    Window w;
    w.loadSmallSeries();
    const struct
    {
        const char* chosen;
        const char* saved;
    } cases[] = {{"Abend", "Abend.hdrTessaly"}, {"Abend.hdrTessaly", "Abend.hdrTessaly"},
                 {"x.HDRTESSALY", "x.HDRTESSALY.hdrTessaly"}};
    // Saving over an existing project asks first, about that file: "Ja".
    w.questionAnswer = true;
    for (const auto& c : cases)
    {
        const QString saved = w.dir.filePath(QLatin1String(c.saved));
        const bool existed = QFileInfo::exists(saved);
        w.messages.clear();
        w.fileAnswer = w.dir.filePath(QLatin1String(c.chosen));
        w.window->saveProjectAs();
        EXPECT_EQ(w.messages.contains(saved + QStringLiteral(" existiert bereits. Möchten Sie die Datei ersetzen?")),
                  existed)
            << c.chosen;
        EXPECT_EQ(w.window->ProjectFilePath(), w.dir.filePath(QLatin1String(c.saved)));
        EXPECT_TRUE(w.window->LastProjectSaveSucceeded()) << c.chosen << qPrintable(errors());
        EXPECT_TRUE(QFileInfo(w.dir.filePath(QLatin1String(c.saved))).isFile()) << c.chosen;
    }
    // A cancelled dialog changes nothing.
    w.fileAnswer.clear();
    w.window->saveProjectAs();
    EXPECT_EQ(w.window->ProjectFilePath(), w.dir.filePath(QStringLiteral("x.HDRTESSALY.hdrTessaly")));
}

TEST(ProjectCommands, NewProjectAsksFirstAndResetsTheStartState)
{
    Window w;
    w.loadSmallSeries();
    const unsigned int ask = RV_UI_GetAskForSaveProjectMode();
    RV_UI_SetAskForSaveProjectMode(1);
    w.window->Actions().saveProjectAct->setEnabled(true);
    w.window->SetProjectFilePath(w.dir.filePath(QStringLiteral("Abend.hdrTessaly")));
    w.window->SetImportApplication(QStringLiteral("Lightroom"));
    w.window->setUndoLevel(3);
    w.window->SetChangeCounter(5);
    CExposureSeries* series = w.window->ExposureSeries();

    // Cancelled: nothing changes.
    w.messageAnswer = QMessageBox::Cancel;
    EXPECT_FALSE(w.window->newProject());
    EXPECT_EQ(w.messages, QStringList({"Projekt nicht gespeichert. Speichern?"}));
    EXPECT_EQ(w.window->ExposureSeries(), series);
    EXPECT_EQ(w.window->UndoLevel(), 3);
    EXPECT_EQ(w.window->ImportApplication(), QStringLiteral("Lightroom"));
    EXPECT_TRUE(w.window->Actions().saveProjectAct->isEnabled());

    // Not saved: the start state.
    w.messageAnswer = QMessageBox::No;
    EXPECT_TRUE(w.window->newProject());
    EXPECT_EQ(w.window->ExposureSeries(), nullptr);
    EXPECT_EQ(w.window->UndoLevel(), -1);
    EXPECT_EQ(w.window->ChangeCounter(), 0);
    EXPECT_EQ(w.window->ImportApplication(), QStringLiteral("none"));
    EXPECT_TRUE(w.window->ProjectFilePath().isEmpty());
    EXPECT_FALSE(w.window->Actions().saveProjectAct->isEnabled());
    EXPECT_FALSE(w.window->Actions().saveProjectAsAct->isEnabled());
    EXPECT_FALSE(w.window->Actions().getUndoAct->isEnabled());
    EXPECT_FALSE(QFileInfo::exists(w.dir.filePath(QStringLiteral("Abend.hdrTessaly"))));
    RV_UI_SetAskForSaveProjectMode(ask);
}

TEST(UndoPoints, TheFitOfTheResultIntoTheTimelinePicture)
{
    const struct
    {
        int screen, w, h;
        QRect fit;  // column, row, width, height
    } cases[] = {{1920, 6000, 4000, QRect(0, 26, 640, 427)},
                 {1440, 4000, 6000, QRect(120, 0, 240, 360)},
                 {1440, 300, 200, QRect(90, 80, 300, 200)}};
    for (const auto& c : cases)
    {
        HDRMainWindow::SetScreenWidthForTimeline(c.screen);
        int tw = 0, th = 0;
        HDRMainWindow::GetTimeLineImageSize(&tw, &th);
        EXPECT_EQ(QSize(tw, th), QSize(c.screen / 3, c.screen / 4));
        EXPECT_EQ(HDRMainWindow::FitTimelinePicture(c.w, c.h, tw, th), c.fit) << c.w << "x" << c.h;
    }
    HDRMainWindow::SetScreenWidthForTimeline(0);
}

TEST(UndoPoints, SaveUndoWritesTheFolderAndLeavesTheProjectAsItWas)
{
    UndoWindow w;
    w.window->SetProjectFilePath(w.dir.filePath(QStringLiteral("Abend.hdrTessaly")));
    w.window->Actions().saveProjectAct->setEnabled(true);
    w.window->updateWindowTitle();
    const QString title = w.window->windowTitle();
    const unsigned int timelineMode = RV_UI_GetSaveTimeLineMode();

    w.window->setUndo();
    ASSERT_TRUE(w.window->LastProjectSaveSucceeded()) << qPrintable(errors());
    EXPECT_EQ(w.window->UndoLevel(), 0);
    EXPECT_EQ(w.window->Actions().getUndoAct->property("iconName").toString(), QStringLiteral("UndoLaden01"));
    EXPECT_EQ(w.window->ChangeCounter(), 2);
    EXPECT_EQ(w.window->ProjectFilePath(), w.dir.filePath(QStringLiteral("Abend.hdrTessaly")));
    EXPECT_TRUE(w.window->Actions().saveProjectAct->isEnabled());
    EXPECT_EQ(w.window->windowTitle(), title);
    EXPECT_EQ(RV_UI_GetSaveTimeLineMode(), timelineMode);
    EXPECT_FALSE(w.window->IsActualProjectUndo());
    EXPECT_TRUE(w.window->Actions().timelineWindowAct->isChecked());

    const QString folder = w.folder(0);
    QSettings head(folder + QStringLiteral("/undo.hdrTessaly"), QSettings::IniFormat);
    EXPECT_TRUE(head.value("IsActualProjectUndo").toBool());
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/undo.data/CMap0000.dat")).isFile());
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/undo.data/timeline.ini")));
    EXPECT_EQ(QFileInfo(folder + QStringLiteral("/undo.dat")).size(), 115200);
    FIBITMAP* png = FreeImage_Load(FIF_PNG, QFile::encodeName(folder + QStringLiteral("/undo.png")).constData());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(FreeImage_GetBPP(png), 24u);
    EXPECT_EQ(FreeImage_GetWidth(png), 640u);
    EXPECT_EQ(FreeImage_GetHeight(png), 480u);
    FreeImage_Unload(png);
    EXPECT_FALSE(QSettings(folder + QStringLiteral("/datetime.ini"), QSettings::IniFormat)
                     .value("datetime")
                     .toString()
                     .isEmpty());
    ASSERT_EQ(w.window->TimelineWindow()->ItemCount(), 1);
    EXPECT_TRUE(w.window->TimelineWindow()->IsItemChecked(0));
}

TEST(UndoPoints, RestoringNeverAsksKeepsThePointsAndGetUndoConsumesOnlyAfterSuccess)
{
    UndoWindow w;
    for (int i = 0; i < 3; ++i)
        w.window->setUndo();
    ASSERT_EQ(w.window->UndoLevel(), 2);
    const QString project = w.dir.filePath(QStringLiteral("Abend.hdrTessaly"));
    w.window->SetProjectFilePath(project);
    w.window->Actions().saveProjectAct->setEnabled(true);
    const unsigned int ask = RV_UI_GetAskForSaveProjectMode();
    RV_UI_SetAskForSaveProjectMode(1);
    w.messages.clear();

    // The first point from the dock's load button (the change count is low).
    w.window->SetChangeCounter(0);
    w.window->TimelineWindow()->LoadButton(0)->click();
    EXPECT_TRUE(w.messages.isEmpty()) << qPrintable(w.messages.join('|'));
    EXPECT_EQ(RV_UI_GetAskForSaveProjectMode(), 1u);
    EXPECT_EQ(w.window->UndoLevel(), 2);
    EXPECT_EQ(w.window->TimelineWindow()->ItemCount(), 3);
    EXPECT_EQ(w.window->TimelineWindow()->LastIndex(), 2);
    EXPECT_TRUE(w.window->TimelineWindow()->IsItemChecked(0));
    EXPECT_FALSE(w.window->TimelineWindow()->IsItemChecked(2));
    EXPECT_EQ(w.window->ProjectFilePath(), project);
    EXPECT_TRUE(w.window->Actions().saveProjectAct->isEnabled());
    ASSERT_NE(w.window->ExposureSeries(), nullptr);
    EXPECT_EQ(w.window->ExposureSeries()->m_vExposures.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(QFileInfo::exists(w.folder(i))) << i;

    // A damaged newest point: the restore fails and the point stays.
    const QString newest = w.folder(2) + QStringLiteral("/undo.hdrTessaly");
    const QByteArray head = readFile(newest);
    ASSERT_TRUE(QFile::remove(newest));
    w.window->getUndo();
    EXPECT_EQ(w.window->UndoLevel(), 2);
    EXPECT_EQ(w.window->TimelineWindow()->ItemCount(), 3);
    EXPECT_TRUE(QFileInfo::exists(w.folder(2)));
    EXPECT_EQ(w.messages.value(0).toStdString(),
              ("Projektdateien unvollständig.\n" + QDir::toNativeSeparators(newest) + ": " +
               HDRSafeFile::ReasonText(HDRSafeFile::iERROR_MISSING))
                  .toStdString());

    // Intact again: restored, then consumed.
    writeFile(newest, head);
    w.window->getUndo();
    EXPECT_EQ(w.window->UndoLevel(), 1);
    EXPECT_EQ(w.window->TimelineWindow()->ItemCount(), 2);
    EXPECT_FALSE(QFileInfo::exists(w.folder(2)));
    EXPECT_TRUE(QFileInfo::exists(w.folder(1)));
    ASSERT_NE(w.window->ExposureSeries(), nullptr);
    EXPECT_EQ(w.window->ProjectFilePath(), project);
    RV_UI_SetAskForSaveProjectMode(ask);
}

TEST(UndoPoints, ThinningByTheMaximumAsksAndRenumbers)
{
    for (bool yes : {true, false})
    {
        SCOPED_TRACE(yes);
        UndoWindow w(1);  // maximum "5"
        for (int i = 0; i < 5; ++i)
            w.window->setUndo();
        ASSERT_EQ(w.window->UndoLevel(), 4);
        EXPECT_TRUE(w.messages.isEmpty());
        w.mark(5);
        w.questionAnswer = yes;
        w.window->setUndo();  // the sixth
        EXPECT_EQ(w.messages.size(), 1);
        if (yes)
        {
            EXPECT_EQ(w.window->UndoLevel(), 4);
            EXPECT_EQ(w.window->TimelineWindow()->ItemCount(), 5);
            EXPECT_EQ(w.markers(4), QStringList({"1", "2", "3", "4"}));
            EXPECT_FALSE(QFileInfo::exists(w.folder(5)));
        }
        else
        {
            EXPECT_EQ(w.window->UndoLevel(), 5);
            EXPECT_EQ(w.window->TimelineWindow()->ItemCount(), 6);
            EXPECT_EQ(w.markers(5), QStringList({"0", "1", "2", "3", "4"}));
        }
    }
}

TEST(UndoPoints, TheMaximumByTheSettingsIndex)
{
    const int maxima[] = {1, 5, 10, 20, 50, 134217727};
    for (int index = 0; index < 6; ++index)
        EXPECT_EQ(HDRMainWindow::MaximumUndoPoints(index), maxima[index]) << index;
    EXPECT_EQ(HDRMainWindow::MaximumUndoPoints(6), 1);
    EXPECT_EQ(HDRMainWindow::MaximumUndoPoints(-1), 1);

    // Maximum "1": two points shrink to one without a question when ask is off.
    UndoWindow w(0, true);
    w.questionAnswer = true;
    w.window->setUndo();
    w.window->setUndo();
    EXPECT_EQ(w.window->UndoLevel(), 0);
    w.messages.clear();
    w.window->SaveUndo();
    w.window->AutoDeleteTimeline(false);
    EXPECT_TRUE(w.messages.isEmpty());
    EXPECT_EQ(w.window->UndoLevel(), 0);
}

TEST(TimelineDock, DeletingAPointRenumbersTheFoldersAndNoKeepsIt)
{
    UndoWindow w;
    for (int i = 0; i < 4; ++i)
        w.window->setUndo();
    w.mark(4);
    HDRTimelineDockWidget* dock = w.window->TimelineWindow();

    w.questionAnswer = false;
    dock->DeleteButton(1)->click();
    EXPECT_EQ(w.messages.value(0), QStringLiteral("Soll dieser Undo-Punkt wirklich gelöscht werden?"));
    EXPECT_EQ(dock->ItemCount(), 4);
    EXPECT_EQ(w.markers(4), QStringList({"0", "1", "2", "3"}));

    w.questionAnswer = true;
    dock->DeleteButton(1)->click();
    EXPECT_EQ(dock->ItemCount(), 3);
    EXPECT_EQ(w.window->UndoLevel(), 2);
    EXPECT_EQ(dock->LastIndex(), 2);
    EXPECT_EQ(w.markers(3), QStringList({"0", "2", "3"}));
    EXPECT_FALSE(QFileInfo::exists(w.folder(3)));
    EXPECT_TRUE(dock->windowTitle().contains(QStringLiteral(" - 3 Undo-Einträge"))) << qPrintable(dock->windowTitle());

    // A picture of the dock to look at.
    const QString art = hdrtest::artefactDir(QStringLiteral("projects"));
    if (!art.isEmpty())
    {
        dock->setFloating(true);
        dock->resize(900, 193);
        dock->show();
        QCoreApplication::processEvents();
        EXPECT_TRUE(dock->grab().save(QDir(art).filePath(QStringLiteral("timeline.png"))));
    }

    // Tooltip paths are text, never markup.
    EXPECT_FALSE(dock->ItemToolTip(0).isEmpty());
    EXPECT_TRUE(dock->ItemToolTip(0).contains(QStringLiteral("temp0/undo.png")));

    // clearUndo: only the undo points' folders go, and the dock empties.
    writeFile(w.userData() + QStringLiteral("templates/keep.txt"), "keep");
    w.window->clearUndo();
    EXPECT_EQ(dock->ItemCount(), 0);
    EXPECT_FALSE(QFileInfo::exists(w.folder(0)));
    EXPECT_EQ(readFile(w.userData() + QStringLiteral("templates/keep.txt")), QByteArray("keep"));
}

TEST(UndoPoints, ReturningKeepsTheTitleAndTheOpenTimelineDock)
{
    // The return goes through a new project and an opened undo project: the
    // window never shows the internal path, and the dock the point was chosen
    // in stays open with its action checked (one click closes it).
    UndoWindow w;
    w.window->resize(1400, 900);
    w.window->show();
    w.window->setUndo();
    w.window->setUndo();
    ASSERT_TRUE(w.window->Actions().timelineWindowAct->isChecked());
    ASSERT_TRUE(w.window->TimelineWindow()->isVisible());
    for (int i = 0; i < 2; ++i)
        for (QPushButton* b : {w.window->TimelineWindow()->LoadButton(i), w.window->TimelineWindow()->DeleteButton(i)})
            EXPECT_FALSE(b->icon().availableSizes().isEmpty()) << "a blank button";
    const QString before = w.window->windowTitle();
    QStringList titles;
    QObject::connect(w.window.get(), &QWidget::windowTitleChanged, [&titles](const QString& t) { titles << t; });

    w.window->getUndo();
    ASSERT_EQ(w.window->UndoLevel(), 0);
    for (const QString& t : titles)
        EXPECT_FALSE(t.contains(QStringLiteral("undo.hdrTessaly"))) << t.toStdString();
    EXPECT_EQ(w.window->windowTitle(), before);
    EXPECT_TRUE(w.window->updatesEnabled());
    EXPECT_TRUE(w.window->TimelineWindow()->isVisible());
    EXPECT_TRUE(w.window->Actions().timelineWindowAct->isChecked());
    EXPECT_TRUE(w.window->Actions().timelineWindowAct->isEnabled());
    const QString out = hdrtest::artefactDir(QStringLiteral("undo"));
    if (!out.isEmpty())
    {
        QCoreApplication::processEvents();
        w.window->grab().save(QDir(out).filePath(QStringLiteral("undo_return.png")));
        w.window->TimelineWindow()->grab().save(QDir(out).filePath(QStringLiteral("timeline_dock.png")));
    }
    w.window->Actions().timelineWindowAct->trigger();
    EXPECT_FALSE(w.window->TimelineWindow()->isVisible());
}

// An undo point that cannot be written whole (a full disk, a size limit) at
// any of its files: its folder is not left, the earlier points stay byte for
// byte, the level and the timeline stay, and the display names the file and
// the reason.
TEST(UndoPoints, APointThatCannotBeWrittenWholeLeavesNothingAndTheEarlierPoints)
{
    UndoWindow w;
    w.window->setUndo();
    ASSERT_EQ(w.window->UndoLevel(), 0);
    const QStringList before = folderListing(w.userData());
    const QString staging = HDRProjectFiles::UndoStagingFolderName(1);
    const struct
    {
        QString file;
        qint64 after;
        int error;
        const char* shown;  // in the user data folder
    } cases[] = {
        {staging + "/.undo.saving.data/CMap0000.dat", 0, ENOSPC, "temp1/undo.data/CMap0000.dat"},
        {".undo.saving.hdrTessaly", 100, EFBIG, "temp1/undo.hdrTessaly"},
        {staging + "/.undo.commit", 0, ENOSPC, "temp1/.undo.commit"},
        {staging + "/undo.png", 200, EFBIG, "temp1/undo.png"},
        {staging + "/undo.dat", 1000, ENOSPC, "temp1/undo.dat"},
        {staging + "/datetime.ini", 3, EFBIG, "temp1/datetime.ini"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.file.toStdString());
        clearRecorded();
        HDRSafeFile::FailWritesForTests(c.after, c.error, c.file);
        w.window->setUndo();
        HDRSafeFile::FailWritesForTests(-1, 0);
        EXPECT_EQ(w.window->UndoLevel(), 0);
        EXPECT_EQ(w.window->TimelineWindow()->ItemCount(), 1);
        EXPECT_FALSE(QFileInfo::exists(w.folder(1)));
        EXPECT_EQ(folderListing(w.userData()).join('\n').toStdString(), before.join('\n').toStdString());
        EXPECT_EQ(HDRProgressThread::Instance(), nullptr);
        const QString reported = errors();
        EXPECT_TRUE(reported.contains(QDir::toNativeSeparators(w.userData() + QLatin1String(c.shown)) +
                                      QStringLiteral(": ") + HDRSafeFile::ReasonText(c.error)))
            << qPrintable(reported);
        EXPECT_TRUE(reported.contains(QStringLiteral("Der Undo-Punkt wurde nicht gespeichert."))) << qPrintable(reported);
    }
    w.window->setUndo();
    EXPECT_EQ(w.window->UndoLevel(), 1);
    EXPECT_TRUE(QFileInfo(w.folder(1) + QStringLiteral("/undo.dat")).isFile());
}

// Opening a project whose undo points cannot all be copied into the user
// data folder: the points before the one that failed come back, nothing of
// that one stays, and the display says so.
TEST(UndoPoints, OpeningKeepsOnlyTheUndoPointsCopiedWhole)
{
    UndoWindow w;
    for (int i = 0; i < 3; ++i)
        w.window->setUndo();
    const QString path = w.save(QStringLiteral("Abend.hdrTessaly"));
    ASSERT_TRUE(w.window->LastProjectSaveSucceeded()) << qPrintable(errors());
    w.window->clearUndo();
    ASSERT_FALSE(QFileInfo::exists(w.folder(0)));
    clearRecorded();
    HDRSafeFile::FailWritesForTests(50, ENOSPC, QStringLiteral("HDR Tessaly 3/") +
                                                   HDRProjectFiles::UndoStagingFolderName(1) +
                                                   QStringLiteral("/undo.dat"));
    w.window->openProject(path);
    HDRSafeFile::FailWritesForTests(-1, 0);
    ASSERT_NE(w.window->ExposureSeries(), nullptr);
    EXPECT_EQ(w.window->UndoLevel(), 0);
    EXPECT_EQ(w.window->TimelineWindow()->ItemCount(), 1);
    EXPECT_TRUE(QFileInfo(w.folder(0) + QStringLiteral("/undo.dat")).isFile());
    EXPECT_FALSE(QFileInfo::exists(w.folder(1)));
    EXPECT_TRUE(errors().contains(QDir::toNativeSeparators(w.folder(1) + QStringLiteral("/undo.dat: ")) +
                                  HDRSafeFile::ReasonText(ENOSPC)))
        << qPrintable(errors());
    EXPECT_TRUE(errors().contains(QStringLiteral("Von 3 Undo-Punkten des Projekts wurden 1 übernommen.")))
        << qPrintable(errors());
}

// Opening another project from the menu asks for the file first, then about
// the unsaved work: a cancel anywhere (the file dialog, the question) keeps
// the work as it is; "Nein" leaves the earlier project as it was on the disk,
// "Ja" saves it first.
TEST(ProjectCommands, OpeningAnotherProjectAsksForTheFileFirstAndACancelKeepsTheWork)
{
    Window w;
    w.loadSmallSeries();
    const QString other = w.save(QStringLiteral("Zweites.hdrTessaly"));
    const QString first = w.save(QStringLiteral("Erstes.hdrTessaly"));
    ASSERT_TRUE(w.window->LastProjectSaveSucceeded()) << qPrintable(errors());
    const unsigned int ask = RV_UI_GetAskForSaveProjectMode();
    RV_UI_SetAskForSaveProjectMode(1);
    const struct
    {
        const char* name;
        const char* chosen;                  // the file dialog's answer ("" cancels)
        QMessageBox::StandardButton answer;  // to "Projekt nicht gespeichert. Speichern?"
        QStringList asked;                   // what was asked, in order
        bool opened;                         // the other project is open afterwards
        bool firstSaved;                     // the earlier project was written again
    } cases[] = {
        {"dialog cancelled", "", QMessageBox::Yes, {"file"}, false, false},
        {"question cancelled", "Zweites.hdrTessaly", QMessageBox::Cancel, {"file", "question"}, false, false},
        {"not saved", "Zweites.hdrTessaly", QMessageBox::No, {"file", "question"}, true, false},
        {"saved", "Zweites.hdrTessaly", QMessageBox::Yes, {"file", "question"}, true, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (w.window->ProjectFilePath() != first)
            w.window->openProject(first);
        ASSERT_EQ(w.window->ProjectFilePath(), first);
        // The work changed since the last save (as a changed preset does).
        w.window->Actions().saveProjectAct->setEnabled(true);
        const CExposureSeries* series = w.window->ExposureSeries();
        const QByteArray firstHead = readFile(first);
        const ino_t firstFile = inodeOf(first);
        QStringList asked;
        HDRDialogService::SetFileAnswerer([&](const HDRDialogService::SFileRequest&) {
            asked << QStringLiteral("file");
            return *c.chosen ? QStringList({w.dir.filePath(QLatin1String(c.chosen))}) : QStringList();
        });
        HDRDialogService::SetMessageAnswerer([&](const HDRDialogService::SMessageRequest& r) {
            asked << (r.text == QStringLiteral("Projekt nicht gespeichert. Speichern?") ? QStringLiteral("question")
                                                                                     : r.text);
            return c.answer;
        });
        w.window->Actions().openProjectAct->trigger();
        EXPECT_EQ(asked, c.asked);
        if (c.opened)
        {
            EXPECT_EQ(w.window->ProjectFilePath(), other);
            ASSERT_NE(w.window->ExposureSeries(), nullptr);
            EXPECT_FALSE(w.window->Actions().saveProjectAct->isEnabled());
        }
        else
        {
            // The work as it was: the same series, project and changed state.
            EXPECT_EQ(w.window->ExposureSeries(), series);
            EXPECT_EQ(w.window->ProjectFilePath(), first);
            EXPECT_TRUE(w.window->Actions().saveProjectAct->isEnabled());
            EXPECT_TRUE(w.window->InfoDockStart() == nullptr || !w.window->InfoDockStart()->isVisible());
        }
        // A save replaces the file by a new one.
        EXPECT_EQ(inodeOf(first) != firstFile, c.firstSaved);
        if (!c.firstSaved)
        {
            EXPECT_EQ(readFile(first), firstHead);
        }
    }
    RV_UI_SetAskForSaveProjectMode(ask);
}

// A change made through the timeline is a change of the work: after a point
// is restored (its load button, the get-undo action) or deleted, the save
// action is on, the title marks the project as changed and closing the
// window asks before the restored state or the deletion is lost.
TEST(UndoPoints, RestoringOrDeletingAPointIsAChangeThatClosingAsksAbout)
{
    UndoWindow w;
    for (int i = 0; i < 3; ++i)
        w.window->setUndo();
    ASSERT_EQ(w.window->UndoLevel(), 2);
    w.window->resize(1400, 900);
    w.window->show();
    const unsigned int ask = RV_UI_GetAskForSaveProjectMode();
    RV_UI_SetAskForSaveProjectMode(1);
    const QString path = w.dir.filePath(QStringLiteral("Abend.hdrTessaly"));
    HDRTimelineDockWidget* dock = w.window->TimelineWindow();
    const struct
    {
        const char* how;
        std::function<void()> change;
    } cases[] = {
        {"the load button", [&] { dock->LoadButton(0)->click(); }},
        {"the get-undo action", [&] { w.window->Actions().getUndoAct->trigger(); }},
        {"the delete button", [&] { dock->DeleteButton(0)->click(); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.how);
        w.save(QStringLiteral("Abend.hdrTessaly"));
        ASSERT_TRUE(w.window->LastProjectSaveSucceeded()) << qPrintable(errors());
        ASSERT_FALSE(w.window->Actions().saveProjectAct->isEnabled());
        const int items = dock->ItemCount();
        w.window->SetChangeCounter(0);
        w.questionAnswer = true;
        c.change();
        ASSERT_TRUE(waitFor([&] { return !w.window->CalculationRunner() || !w.window->CalculationRunner()->IsBusy(); }));
        EXPECT_LE(dock->ItemCount(), items);
        EXPECT_EQ(w.window->ProjectFilePath(), path);
        EXPECT_TRUE(w.window->Actions().saveProjectAct->isEnabled());
        EXPECT_TRUE(w.window->windowTitle().contains(QStringLiteral("*") + QDir::cleanPath(path)))
            << qPrintable(w.window->windowTitle());
        w.messages.clear();
        w.messageAnswer = QMessageBox::Cancel;
        EXPECT_FALSE(w.window->close());
        EXPECT_EQ(w.messages, QStringList({"Projekt nicht gespeichert. Speichern?"}));
        EXPECT_TRUE(w.window->isVisible());
    }
    RV_UI_SetAskForSaveProjectMode(ask);
}

namespace
{
// `cp -a` of a folder: what a kill at this moment leaves on the disk.
void copyTree(const QString& from, const QString& to)
{
    QProcess cp;
    cp.start(QStringLiteral("cp"), {QStringLiteral("-a"), from, to});
    ASSERT_TRUE(cp.waitForFinished(60000));
    ASSERT_EQ(cp.exitCode(), 0) << cp.readAllStandardError().toStdString();
}

// A project section that copies the user data folder while the project of a
// point is staged (its buffers written, its head not yet).
struct SnapshotSection : IProject
{
    std::function<void()> fnSnapshot;
    void SaveProject(QSettings&, const QString&) const override
    {
        if (fnSnapshot)
            fnSnapshot();
    }
    void LoadProject(QSettings&, const QString&) override {}
};

QStringList leftStaging(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral(".temp*")}, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}
}  // namespace

// An undo point's writing, and the disk as a kill leaves it at every step:
// while the point's project is staged, after each step of its commit, once
// its project is written, after the picture, the thumbnail and the date, and
// once it is in place. In every state each point's folder is whole or
// absent, the new one there only once it is in place. The next session on
// that disk removes what the write left, and its own point replaces the
// folder of its number whole, is listed and opens.
TEST(UndoPoints, APointKilledAtAnyStepIsWholeOrAbsentAndTheNextSessionListsOnlyWholeOnes)
{
    QTemporaryDir states;
    QStringList killed;
    UndoWindow w;
    w.window->setUndo();
    ASSERT_EQ(w.window->UndoLevel(), 0);
    const QString userData = w.userData();
    auto snapshot = [&] {
        const QString to = states.filePath(QString::number(killed.size()));
        copyTree(userData, to);
        killed << to;
    };
    {
        SnapshotSection section;
        section.fnSnapshot = snapshot;
        HDRProjectFiles::SetCommitStepHook([&](HDRProjectFiles::ECommitStep) {
            snapshot();
            return true;
        });
        CUndoController::SetStepHookForTests([&](CUndoController::EUndoStep) { snapshot(); });
        w.window->setUndo();
        HDRProjectFiles::SetCommitStepHook(nullptr);
        CUndoController::SetStepHookForTests(nullptr);
    }
    ASSERT_EQ(w.window->UndoLevel(), 1) << qPrintable(errors());
    // The project staged, its four commit steps (a new point's project has no
    // earlier data), then the five steps of the point.
    ASSERT_EQ(killed.size(), 10);

    for (int k = 0; k < killed.size(); ++k)
    {
        SCOPED_TRACE(testing::Message() << "killed at step " << k);
        const QString disk = killed[k];
        EXPECT_TRUE(HDRProjectFiles::IsWholeUndoPoint(disk + QStringLiteral("/temp0")))
            << qPrintable(HDRProjectFiles::UndoPointGap(disk + QStringLiteral("/temp0")));
        const bool inPlace = QFileInfo::exists(disk + QStringLiteral("/temp1"));
        EXPECT_EQ(inPlace, k == killed.size() - 1);
        if (inPlace)
        {
            EXPECT_TRUE(HDRProjectFiles::IsWholeUndoPoint(disk + QStringLiteral("/temp1")))
                << qPrintable(HDRProjectFiles::UndoPointGap(disk + QStringLiteral("/temp1")));
        }
        EXPECT_EQ(leftStaging(disk).isEmpty(), inPlace) << leftStaging(disk).join(' ').toStdString();
    }

    // The next session on the disk of each kill.
    for (int k = 0; k < killed.size(); ++k)
    {
        SCOPED_TRACE(testing::Message() << "the session after a kill at step " << k);
        w.restartOn(killed[k]);
        EXPECT_EQ(w.window->TimelineWindow()->ItemCount(), 0);
        w.window->setUndo();
        ASSERT_EQ(w.window->UndoLevel(), 0) << qPrintable(errors());
        EXPECT_TRUE(HDRProjectFiles::IsWholeUndoPoint(w.folder(0)));
        EXPECT_EQ(leftStaging(userData), QStringList());
        ASSERT_EQ(w.window->TimelineWindow()->ItemCount(), 1);
        const QString project = w.dir.filePath(QStringLiteral("Abend.hdrTessaly"));
        w.window->SetProjectFilePath(project);
        w.messages.clear();
        w.window->getUndo();
        EXPECT_TRUE(w.messages.isEmpty()) << qPrintable(w.messages.join('|'));
        EXPECT_EQ(w.window->UndoLevel(), -1);
        ASSERT_NE(w.window->ExposureSeries(), nullptr);
        EXPECT_EQ(w.window->ExposureSeries()->m_vExposures.size(), 3);
        EXPECT_EQ(w.window->ProjectFilePath(), project);
    }
}

namespace
{
// The second program of the two-programs test: started again on the first
// one's home folder, with points of its own numbered apart from the first's
// (points of one number replace each other: every instance shares the
// folder). It saves a point when told to (a line on its input); when
// HDR_TEST_SECOND_PAUSES is set it stops once the point's project is
// staged, says so, and goes on when told again. It reports on its output
// ("second: ..." lines).
void secondProgramSavesAPoint(const QString& home)
{
    UndoWindow w(5, true, home);
    w.window->setUndoLevel(2);
    std::printf("second: ready\n");
    std::fflush(stdout);
    char line[16] = {};
    if (!std::fgets(line, sizeof line, stdin))
        return;
    if (qEnvironmentVariableIsSet("HDR_TEST_SECOND_PAUSES"))
        CUndoController::SetStepHookForTests([](CUndoController::EUndoStep step) {
            if (step != CUndoController::EUndoStep::ProjectWritten)
                return;
            std::printf("second: paused\n");
            std::fflush(stdout);
            char again[16] = {};
            (void)!std::fgets(again, sizeof again, stdin);
        });
    w.window->setUndo();
    CUndoController::SetStepHookForTests(nullptr);
    std::printf("second: level=%d %s\n", w.window->UndoLevel(),
                qPrintable(errors().replace(QLatin1Char('\n'), QLatin1Char('|'))));
    std::fflush(stdout);
}

// The rest of the second program's line that begins with "second: <what>".
QString secondSays(QProcess& second, const QString& what)
{
    const QString head = QStringLiteral("second: ") + what;
    for (;;)
    {
        while (!second.canReadLine())
            if (!second.waitForReadyRead(-1))
                return QStringLiteral("<ended: ") + QString::fromUtf8(second.readAllStandardError()) +
                       QLatin1Char('>');
        const QString line = QString::fromUtf8(second.readLine()).trimmed();
        if (line.startsWith(head))
            return line.mid(head.size());
    }
}
}  // namespace

// Two programs saving undo points into their shared user data folder at
// once, in a forced order: one stops once its point's project is staged, the
// other saves a whole point meanwhile, then the first goes on; each way
// round. Neither removes the other's staging: both points are whole, each
// program's level counts its own, and nothing of either write is left.
TEST(UndoPoints, TwoProgramsSavingPointsAtOnceKeepEachOthersStaging)
{
    const QByteArray secondHome = qgetenv("HDR_TEST_SECOND_UNDO_HOME");
    if (!secondHome.isEmpty())
    {
        secondProgramSavesAPoint(QString::fromLocal8Bit(secondHome));
        return;
    }
    for (const bool firstPauses : {true, false})
    {
        SCOPED_TRACE(firstPauses ? "the first stops while the second saves" : "the second stops while the first saves");
        UndoWindow w;
        w.window->setUndo();
        ASSERT_EQ(w.window->UndoLevel(), 0) << qPrintable(errors());

        QProcess second;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HDR_TEST_SECOND_UNDO_HOME"), QString::fromLocal8Bit(qgetenv("HOME")));
        if (!firstPauses)
            environment.insert(QStringLiteral("HDR_TEST_SECOND_PAUSES"), QStringLiteral("1"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
        environment.remove(QStringLiteral("GTEST_SHARD_INDEX"));
        second.setProcessEnvironment(environment);
        second.start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--gtest_filter=UndoPoints.TwoProgramsSavingPointsAtOnceKeepEachOthersStaging")});
        ASSERT_TRUE(second.waitForStarted(-1));
        ASSERT_EQ(secondSays(second, QStringLiteral("ready")), QString());

        clearRecorded();
        QString secondLevel;
        if (firstPauses)
        {
            CUndoController::SetStepHookForTests([&](CUndoController::EUndoStep step) {
                if (step != CUndoController::EUndoStep::ProjectWritten)
                    return;
                second.write("go\n");
                second.waitForBytesWritten(-1);
                secondLevel = secondSays(second, QStringLiteral("level="));
            });
            w.window->setUndo();
            CUndoController::SetStepHookForTests(nullptr);
        }
        else
        {
            second.write("go\n");
            second.waitForBytesWritten(-1);
            ASSERT_EQ(secondSays(second, QStringLiteral("paused")), QString());
            w.window->setUndo();
            second.write("go\n");
            second.waitForBytesWritten(-1);
            secondLevel = secondSays(second, QStringLiteral("level="));
        }
        ASSERT_TRUE(second.waitForFinished(-1));
        EXPECT_EQ(second.exitCode(), 0);
        EXPECT_EQ(w.window->UndoLevel(), 1) << qPrintable(errors());
        EXPECT_EQ(secondLevel.trimmed(), QStringLiteral("3"));
        for (int n : {0, 1, 3})
            EXPECT_TRUE(HDRProjectFiles::IsWholeUndoPoint(w.folder(n)))
                << n << ": " << qPrintable(HDRProjectFiles::UndoPointGap(w.folder(n)));
        EXPECT_EQ(leftStaging(w.userData()), QStringList());
        ASSERT_EQ(w.window->TimelineWindow()->ItemCount(), 2);
    }
}
