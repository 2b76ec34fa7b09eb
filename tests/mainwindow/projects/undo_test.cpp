// Project commands (save as, the save question, the new project), undo
// points (their folder and pictures), restoring and getting them back, the
// automatic thinning and the timeline dock's deletion.
#include "tests/mainwindow/projects/projectwindow.h"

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
#include <QPushButton>

#include <FreeImage.h>

using namespace projecttest;

namespace
{
// The safety prompts and the undo limits of the settings window, plenty of
// free disk space, and a merged small series.
struct UndoWindow : Window
{
    explicit UndoWindow(int maximumIndex = 5, bool prompts = true)
    {
        HDRTimelineDockWidget::SetFreeSpaceQuery([](const QString&) { return 500.0; });
        HDRMainWindow::SetScreenWidthForTimeline(1920);
        window->OptionsWindow()->m_pUndoMaxAmount->setCurrentIndex(maximumIndex);
        window->OptionsWindow()->m_pUndoSafetyMemSpinBox->setValue(1.0);
        window->OptionsWindow()->m_pSafetyQueriesCheckBox->setChecked(prompts);
        loadSmallSeries();
        window->updateDockWidgets(1);
        window->UpdateHDRForced(true);
    }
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
    EXPECT_TRUE(w.messages.contains(QStringLiteral("Projektdateien unvollständig.")));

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
    const struct
    {
        const char* file;
        qint64 after;
        int error;
        const char* shown;  // in the user data folder
    } cases[] = {
        {"temp1/.undo.saving.data/CMap0000.dat", 0, ENOSPC, "temp1/undo.data/CMap0000.dat"},
        {".undo.saving.hdrTessaly", 100, EFBIG, "temp1/undo.hdrTessaly"},
        {"temp1/.undo.commit", 0, ENOSPC, "temp1/.undo.commit"},
        {"temp1/undo.dat", 1000, ENOSPC, "temp1/undo.dat"},
        {"temp1/datetime.ini", 3, EFBIG, "temp1/datetime.ini"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.file);
        clearRecorded();
        HDRSafeFile::FailWritesForTests(c.after, c.error, QLatin1String(c.file));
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
    HDRSafeFile::FailWritesForTests(50, ENOSPC, QStringLiteral("HDR Tessaly 3/temp1/undo.dat"));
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
