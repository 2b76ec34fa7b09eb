// Project files through the main window: the head and data folder, the undo
// copies, the all-or-nothing save, opening with its refusals and the undo
// recovery, the round trip of a real series, and the undo level.
#include "tests/mainwindow/projects/projectwindow.h"
#include "mainwindow/hdrmainwindow.h"

#include "model/exposureseries.h"
#include "model/imageloader.h"
#include "model/project.h"
#include "model/projectfiles.h"
#include "services/hdrprogressthread.h"
#include "services/hdrsafefile.h"
#include "services/options.h"
#include "settings/hdroptionswindow.h"
#include "tests/support/harness.h"
#include "tests/support/seriesfixture.h"
#include "tests/support/wholeroad.h"
#include "views/hdrtimelinedockwidget.h"
#include "widgets/hdrdialogservice.h"

#include "engine/core/RV_settings.h"
#include "views/hdrexposuredockwidget.h"

#include <QVector>
#include <QAction>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <memory>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

using namespace projecttest;

namespace
{
// Every file below a folder with a hash of its bytes.
QStringList snapshot(const QString& folder)
{
    QStringList out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
    {
        const QString path = it.next();
        out << QDir(folder).relativeFilePath(path) + QLatin1Char(' ') +
                   QString::fromLatin1(QCryptographicHash::hash(readFile(path), QCryptographicHash::Md5).toHex());
    }
    out.sort();
    return out;
}

QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// A section that fails the way a buffer that cannot be written fails.
struct FailingSection : IProject
{
    void SaveProject(QSettings& settings, const QString& path) const override
    {
        settings.setValue(QStringLiteral("Failing/Tried"), true);
        QFile(path + QStringLiteral("/CMap0000.dat")).remove();
        HDRProgressThread::AddMessage(9, QStringLiteral("Dateifehler: disk full"), 2);
    }
    void LoadProject(QSettings&, const QString&) override {}
};

// An undo point's thumbnail file of 160 x 120 RGB16 pixels, all `value`.
QByteArray thumbnail(uint16_t value)
{
    std::vector<uint16_t> px(160 * 120 * 3, value);
    return QByteArray(reinterpret_cast<const char*>(px.data()), (int)(px.size() * 2));
}

// A whole undo point as a project stores it: its project with a data
// folder, the thumbnail and the date.
void plantUndoPoint(const QString& folder, const QByteArray& thumb, const QString& date)
{
    writeFile(folder + QStringLiteral("undo.hdrTessaly"), "[General]\nVersion=200\n");
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("undo.data")));
    writeFile(folder + QStringLiteral("undo.dat"), thumb);
    writeFile(folder + QStringLiteral("datetime.ini"), QStringLiteral("[General]\ndatetime=%1\n").arg(date).toUtf8());
}
}  // namespace

TEST(Projects, SaveWritesTheHeadTheDataFolderAndTheUndoCopies)
{
    Window w;
    w.loadSmallSeries();
    const QString path = w.dir.filePath(QStringLiteral("My.Project.hdrTessaly"));
    const QString data = w.dir.filePath(QStringLiteral("My.Project.data"));
    writeFile(path, "[Old]\nkey=1\n[General]\nStale=2\n");
    for (const char* stale : {"temp3", "temp4", "temp6"})
        writeFile(data + QLatin1Char('/') + QLatin1String(stale) + QStringLiteral("/undo.dat"), "stale");
    for (int i = 0; i < 3; ++i)
        writeFile(w.userData() + QStringLiteral("temp%1/undo.dat").arg(i), thumbnail((uint16_t)(1000 * i)));
    w.window->setUndoLevel(2);

    w.save(QStringLiteral("My.Project.hdrTessaly"));
    ASSERT_TRUE(w.window->LastProjectSaveSucceeded()) << qPrintable(errors());
    EXPECT_FALSE(w.window->Actions().saveProjectAct->isEnabled());
    {
        QSettings head(path, QSettings::IniFormat);
        EXPECT_EQ(head.value("Version").toInt(), 200);
        EXPECT_EQ(head.value("SaveMode").toInt(), HDRProjectFiles::iPROJECT_SAVE_MODE);
        EXPECT_EQ(head.value("PostProcessing").toBool(), !w.window->ExposureSeriesDock()->isVisible());
        EXPECT_TRUE(head.contains("IsActualProjectUndo"));
        EXPECT_FALSE(head.value("IsActualProjectUndo").toBool());
        EXPECT_FALSE(head.contains("Old/key"));
        EXPECT_FALSE(head.contains("Stale"));
        EXPECT_EQ(head.value("ExposureSeries/Size").toInt(), 3);
    }
    EXPECT_TRUE(QFileInfo(data + QStringLiteral("/CMap0000.dat")).isFile());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(readFile(data + QStringLiteral("/temp%1/undo.dat").arg(i)), thumbnail((uint16_t)(1000 * i))) << i;
    // Copies above the level go, up to the first missing number.
    EXPECT_FALSE(QFileInfo::exists(data + QStringLiteral("/temp3")));
    EXPECT_FALSE(QFileInfo::exists(data + QStringLiteral("/temp4")));
    EXPECT_TRUE(QFileInfo::exists(data + QStringLiteral("/temp6")));
    EXPECT_EQ(QSettings(data + QStringLiteral("/timeline.ini"), QSettings::IniFormat).value("undolevel").toInt(), 2);
    EXPECT_EQ(entries(w.dir.path()), QStringList({"My.Project.data", "My.Project.hdrTessaly", "shortcuts.ini"}));

    // Without undo points the copies go and the level is -1.
    w.window->setUndoLevel(-1);
    w.save(QStringLiteral("My.Project.hdrTessaly"));
    ASSERT_TRUE(w.window->LastProjectSaveSucceeded()) << qPrintable(errors());
    EXPECT_FALSE(QFileInfo::exists(data + QStringLiteral("/temp0")));
    EXPECT_EQ(QSettings(data + QStringLiteral("/timeline.ini"), QSettings::IniFormat).value("undolevel").toInt(), -1);

    // With the save-timeline switch off, copies and "timeline.ini" are not touched.
    const unsigned int timelineMode = RV_UI_GetSaveTimeLineMode();
    RV_UI_SetSaveTimeLineMode(0);
    writeFile(data + QStringLiteral("/temp0/undo.dat"), "earlier");
    w.window->setUndoLevel(2);
    w.save(QStringLiteral("My.Project.hdrTessaly"));
    RV_UI_SetSaveTimeLineMode(timelineMode);
    EXPECT_EQ(readFile(data + QStringLiteral("/temp0/undo.dat")), QByteArray("earlier"));
    EXPECT_EQ(QSettings(data + QStringLiteral("/timeline.ini"), QSettings::IniFormat).value("undolevel").toInt(), -1);
}

TEST(Projects, AFailedSaveLeavesTheEarlierProjectIntactAndSaysSo)
{
    Window w;
    w.loadSmallSeries();
    const QString path = w.save(QStringLiteral("Abend.hdrTessaly"));
    ASSERT_TRUE(w.window->LastProjectSaveSucceeded()) << qPrintable(errors());
    const QByteArray head = readFile(path);
    const QStringList buffers = snapshot(w.dir.filePath(QStringLiteral("Abend.data")));
    ASSERT_FALSE(buffers.isEmpty());

    {
        FailingSection failing;
        w.save(QStringLiteral("Abend.hdrTessaly"));
    }
    EXPECT_FALSE(w.window->LastProjectSaveSucceeded());
    EXPECT_TRUE(w.window->Actions().saveProjectAct->isEnabled());
    EXPECT_TRUE(errors().contains(QStringLiteral("frühere Projektdatei"))) << qPrintable(errors());
    EXPECT_EQ(readFile(path), head);
    EXPECT_EQ(snapshot(w.dir.filePath(QStringLiteral("Abend.data"))), buffers);
    EXPECT_EQ(entries(w.dir.path()), QStringList({"Abend.data", "Abend.hdrTessaly", "shortcuts.ini"}));

    // A target that cannot be created (a file where its folder should be).
    writeFile(w.dir.filePath(QStringLiteral("blocker")), "file");
    w.save(QStringLiteral("blocker/Abend.hdrTessaly"));
    EXPECT_FALSE(w.window->LastProjectSaveSucceeded());
    EXPECT_TRUE(w.window->Actions().saveProjectAct->isEnabled());
    EXPECT_TRUE(errors().contains(QStringLiteral("konnte nicht erstellt werden"))) << qPrintable(errors());

    // The crash guard's save goes through the same writer.
    EXPECT_TRUE(w.window->SaveProjectFromFilePath(w.dir.filePath(QStringLiteral("Recover.hdrTessaly"))));
    EXPECT_TRUE(w.window->LastProjectSaveSucceeded());
    EXPECT_TRUE(QFileInfo(w.dir.filePath(QStringLiteral("Recover.data/CMap0000.dat"))).isFile());
}

TEST(Projects, IncompleteAndTooNewProjectsAreRefused)
{
    Window w;
    w.loadSmallSeries();
    const QString path = w.save(QStringLiteral("Abend.hdrTessaly"));
    ASSERT_TRUE(w.window->LastProjectSaveSucceeded()) << qPrintable(errors());
    delete w.window->ExposureSeries();
    w.window->SetExposureSeries(nullptr);

    // Too new: refused before any series exists.
    {
        QSettings head(path, QSettings::IniFormat);
        head.setValue("Version", 201);
    }
    w.window->openProject(path);
    EXPECT_EQ(w.messages, QStringList({"Projektdateien sind nicht kompatibel."}));
    EXPECT_TRUE(w.window->ProjectFilePath().isEmpty());
    EXPECT_EQ(w.window->ExposureSeries(), nullptr);

    // A damaged buffer file: the series refuses it with one translated
    // message and no merge error follows.
    w.messages.clear();
    {
        QMutexLocker lock(&s_messageMutex);
        s_messages.clear();
    }
    {
        QSettings head(path, QSettings::IniFormat);
        head.setValue("Version", 200);
    }
    const QString buffer = w.dir.filePath(QStringLiteral("Abend.data/CMap0001.dat"));
    {
        QFile f(buffer);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.resize(f.size() / 2));
    }
    w.window->openProject(path);
    EXPECT_TRUE(errors().contains(QStringLiteral("Projekt konnte nicht geladen werden"))) << qPrintable(errors());
    EXPECT_FALSE(errors().contains(QStringLiteral("Keine aktive Belichtung"))) << qPrintable(errors());
    EXPECT_EQ(w.window->ExposureSeries(), nullptr);
    w.window->ProjectFilePath().clear();

    // The data folder deleted: refused although the file reads.
    w.messages.clear();
    {
        QSettings head(path, QSettings::IniFormat);
        head.setValue("Version", 200);
    }
    ASSERT_TRUE(QDir(w.dir.filePath(QStringLiteral("Abend.data"))).removeRecursively());
    w.window->openProject(path);
    EXPECT_EQ(w.messages, QStringList({"Projektdateien unvollständig.\n" +
                                       QDir::toNativeSeparators(w.dir.filePath(QStringLiteral("Abend.data"))) + ": " +
                                       HDRSafeFile::ReasonText(HDRSafeFile::iERROR_MISSING)}));
    EXPECT_TRUE(w.window->ProjectFilePath().isEmpty());
    EXPECT_EQ(w.window->ExposureSeries(), nullptr);
}

// A save killed between renaming the data folder and the project file: the
// project opens again, with the saved state and a note that says so.
TEST(Projects, ASaveStoppedBetweenItsRenamesIsCompletedOnOpening)
{
    Window w;
    w.loadSmallSeries();
    const QString path = w.save(QStringLiteral("Abend.hdrTessaly"));
    ASSERT_TRUE(w.window->LastProjectSaveSucceeded()) << qPrintable(errors());
    {
        QSettings head(path, QSettings::IniFormat);
        head.setValue("Marker", "first save");
    }
    HDRProjectFiles::SetCommitStepHook(
        [](HDRProjectFiles::ECommitStep step) { return step != HDRProjectFiles::ECommitStep::DataInPlace; });
    w.save(QStringLiteral("Abend.hdrTessaly"));
    HDRProjectFiles::SetCommitStepHook(nullptr);
    EXPECT_FALSE(w.window->LastProjectSaveSucceeded());
    EXPECT_EQ(QSettings(path, QSettings::IniFormat).value("Marker").toString(), QStringLiteral("first save"));
    delete w.window->ExposureSeries();
    w.window->SetExposureSeries(nullptr);

    w.messages.clear();
    w.window->openProject(path);
    EXPECT_EQ(w.messages, QStringList({"Eine unterbrochene Speicherung des Projekts wurde abgeschlossen."}));
    ASSERT_NE(w.window->ExposureSeries(), nullptr);
    EXPECT_EQ(w.window->ExposureSeries()->m_vExposures.size(), 3);
    EXPECT_EQ(w.window->ProjectFilePath(), path);
    EXPECT_FALSE(QSettings(path, QSettings::IniFormat).contains("Marker"));  // the second save's head
    EXPECT_FALSE(errors().contains(QStringLiteral("Projekt konnte nicht geladen werden"))) << qPrintable(errors());
    EXPECT_EQ(QDir(w.dir.path()).entryList({QStringLiteral(".Abend*")}, QDir::AllEntries | QDir::Hidden),
              QStringList());
}

// A save killed after both renames, before its marker went, and the folder
// then copied (`cp -a`, as a backup or a move does): opening the copy through
// the window completes the save by what the files hold, so the copy opens
// with the data of the save, and the original folder is not touched. A
// planted marker with a linked folder aside and a linked data folder are
// refused with a message that names the link; nothing changes, nothing
// outside is touched.
TEST(Projects, ACopyOfAKilledSaveOpensAsSavedAndPlantedLinksAreRefused)
{
    Window w;
    w.loadSmallSeries();
    const QString path = w.save(QStringLiteral("Abend.hdrTessaly"));
    ASSERT_TRUE(w.window->LastProjectSaveSucceeded()) << qPrintable(errors());
    changePixels(*w.window);
    HDRProjectFiles::SetCommitStepHook(
        [](HDRProjectFiles::ECommitStep step) { return step != HDRProjectFiles::ECommitStep::FileInPlace; });
    w.save(QStringLiteral("Abend.hdrTessaly"));
    HDRProjectFiles::SetCommitStepHook(nullptr);
    ASSERT_TRUE(QFileInfo::exists(w.dir.filePath(QStringLiteral(".Abend.commit"))));
    ASSERT_TRUE(QFileInfo::exists(w.dir.filePath(QStringLiteral(".Abend.old.data"))));
    const QStringList saved = folderListing(w.dir.filePath(QStringLiteral("Abend.data")));
    const QStringList original = folderListing(w.dir.path());

    QTemporaryDir copies, outside;
    const QString copy = copies.filePath(QStringLiteral("copy"));
    QProcess cp;
    cp.start(QStringLiteral("cp"), {QStringLiteral("-a"), w.dir.path(), copy});
    ASSERT_TRUE(cp.waitForFinished(60000) && cp.exitCode() == 0);
    delete w.window->ExposureSeries();
    w.window->SetExposureSeries(nullptr);
    w.messages.clear();
    clearRecorded();
    const QString copied = copy + QStringLiteral("/Abend.hdrTessaly");
    w.window->openProject(copied);
    EXPECT_EQ(w.messages, QStringList({"Eine unterbrochene Speicherung des Projekts wurde abgeschlossen."}));
    ASSERT_NE(w.window->ExposureSeries(), nullptr);
    EXPECT_EQ(w.window->ExposureSeries()->m_vExposures.size(), 3);
    EXPECT_EQ(w.window->ProjectFilePath(), copied);
    EXPECT_FALSE(errors().contains(QStringLiteral("Projekt konnte nicht geladen werden"))) << qPrintable(errors());
    EXPECT_EQ(folderListing(copy + QStringLiteral("/Abend.data")), saved);
    EXPECT_EQ(entries(copy), QStringList({"Abend.data", "Abend.hdrTessaly", "shortcuts.ini"}));
    EXPECT_EQ(folderListing(w.dir.path()), original);

    // Planted: a marker and a link in place of the data folder aside.
    writeFile(outside.filePath(QStringLiteral("canary.txt")), "canary");
    writeFile(copy + QStringLiteral("/.Abend.commit"), "HDRTessaly commit 2\n");
    ASSERT_TRUE(QFile::link(outside.path(), copy + QStringLiteral("/.Abend.old.data")));
    const QStringList planted = folderListing(copy), outsideBefore = folderListing(outside.path());
    w.messages.clear();
    w.window->openProject(copied);
    ASSERT_EQ(w.messages.size(), 1);
    EXPECT_TRUE(w.messages[0].startsWith(QStringLiteral("Das Projekt wurde nicht geöffnet")));
    EXPECT_TRUE(w.messages[0].contains(QStringLiteral(".Abend.old.data"))) << qPrintable(w.messages[0]);
    EXPECT_EQ(folderListing(copy), planted);
    EXPECT_EQ(folderListing(outside.path()), outsideBefore);

    // Planted: the data folder a link. Neither opened nor saved through.
    ASSERT_TRUE(QFile::remove(copy + QStringLiteral("/.Abend.commit")));
    ASSERT_TRUE(QFile::remove(copy + QStringLiteral("/.Abend.old.data")));
    ASSERT_TRUE(QDir().rename(copy + QStringLiteral("/Abend.data"), outside.filePath(QStringLiteral("moved.data"))));
    ASSERT_TRUE(QFile::link(outside.filePath(QStringLiteral("moved.data")), copy + QStringLiteral("/Abend.data")));
    const QStringList linked = folderListing(copy), outsideLinked = folderListing(outside.path());
    w.messages.clear();
    w.window->openProject(copied);
    ASSERT_EQ(w.messages.size(), 1);
    EXPECT_TRUE(w.messages[0].contains(QStringLiteral("Abend.data: eine Verknüpfung"))) << qPrintable(w.messages[0]);
    clearRecorded();
    w.window->SetProjectFilePath(copied);
    w.window->saveProjectFile();
    EXPECT_FALSE(w.window->LastProjectSaveSucceeded());
    EXPECT_TRUE(errors().contains(QStringLiteral("Abend.data: eine Verknüpfung"))) << qPrintable(errors());
    EXPECT_EQ(folderListing(copy), linked);
    EXPECT_EQ(folderListing(outside.path()), outsideLinked);
}

// The undo points of an opened project: up to the stored level and the
// folders that exist, numbered from 0; a point that is not whole (its project
// missing, as an interrupted write left it) is never listed, and the later
// ones move down. A point without its thumbnail and date (earlier versions
// wrote them only once there was a result) is listed, blank and unlabelled.
TEST(Projects, OpeningRestoresTheStoredUndoPointsUpToTheFoldersThatExist)
{
    struct Case
    {
        int storedLevel;      // "undolevel" in the file
        int folders;          // temp0 .. in the data folder
        int broken;           // a folder without its project (-1: none)
        int bare;             // a folder without thumbnail and date (-1: none)
        QVector<int> listed;  // the folders whose points come back, in order
    } cases[] = {{2, 3, -1, -1, {0, 1, 2}}, {134217727, 3, -1, -1, {0, 1, 2}}, {-7, 3, -1, -1, {}},
                 {2, 1, -1, -1, {0}},       {2, 3, 1, -1, {0, 2}},          {2, 3, -1, 1, {0, 1, 2}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.storedLevel << ", broken " << c.broken << ", bare " << c.bare);
        Window w;
        w.loadSmallSeries();
        const QString path = w.save(QStringLiteral("Abend.hdrTessaly"));
        ASSERT_TRUE(w.window->LastProjectSaveSucceeded()) << qPrintable(errors());
        const QString data = w.dir.filePath(QStringLiteral("Abend.data"));
        for (int i = 0; i < c.folders; ++i)
        {
            const QString folder = data + QStringLiteral("/temp%1/").arg(i);
            plantUndoPoint(folder, thumbnail((uint16_t)(20000 * i)), QStringLiteral("12.03.2026 18:0%1").arg(i));
            if (i == c.broken)
            {
                ASSERT_TRUE(QFile::remove(folder + QStringLiteral("undo.hdrTessaly")));
            }
            if (i == c.bare)
            {
                ASSERT_TRUE(QFile::remove(folder + QStringLiteral("undo.dat")));
                ASSERT_TRUE(QFile::remove(folder + QStringLiteral("datetime.ini")));
            }
        }
        writeFile(data + QStringLiteral("/timeline.ini"), QStringLiteral("[General]\nundolevel=%1\n").arg(c.storedLevel).toUtf8());
        // An undo point of the user data folder above the restored ones stays.
        writeFile(w.userData() + QStringLiteral("temp5/undo.dat"), "later");

        w.window->openProject(path);
        ASSERT_NE(w.window->ExposureSeries(), nullptr);
        EXPECT_EQ(w.window->ExposureSeries()->m_vExposures.size(), 3);
        EXPECT_EQ(w.window->ProjectFilePath(), path);
        EXPECT_FALSE(w.window->Actions().saveProjectAct->isEnabled());
        const int level = (int)c.listed.size() - 1;
        EXPECT_EQ(w.window->UndoLevel(), level);
        EXPECT_EQ(w.window->Actions().getUndoAct->isEnabled(), level >= 0);
        HDRTimelineDockWidget* timeline = w.window->TimelineWindow();
        ASSERT_EQ(timeline->ItemCount(), level + 1);
        EXPECT_EQ(timeline->LastIndex(), level);
        EXPECT_EQ(w.window->Actions().timelineWindowAct->isChecked(), level >= 0);
        for (int i = 0; i <= level; ++i)
        {
            const int from = c.listed[i];
            EXPECT_EQ(timeline->IsItemChecked(i), i == level);
            if (from == c.bare)
            {
                EXPECT_EQ(timeline->ItemCaption(i), QString());
                EXPECT_FALSE(QFileInfo::exists(w.userData() + QStringLiteral("temp%1/undo.dat").arg(i)));
                continue;
            }
            EXPECT_EQ(timeline->ItemCaption(i), QStringLiteral("12.03.2026 18:0%1").arg(from));
            EXPECT_EQ(readFile(w.userData() + QStringLiteral("temp%1/undo.dat").arg(i)),
                      thumbnail((uint16_t)(20000 * from)));
        }
        EXPECT_FALSE(QFileInfo::exists(w.userData() + QStringLiteral("temp%1").arg(level + 1)));
        EXPECT_EQ(readFile(w.userData() + QStringLiteral("temp5/undo.dat")), QByteArray("later"));
    }
}

// A project of 50 000 undo folders, of which only the newest 100 are whole
// points: the newest whole points up to the undo maximum come back, numbered
// from 0, and the message says how many there were, how many were not whole
// and how many came back; the timeline holds as many items. With none of
// them whole none comes back, and the message says so.
TEST(Projects, OpeningBringsBackAtMostTheUndoMaximum)
{
    struct Case
    {
        int setting;  // index of the options' undo maximum
        int whole;    // the newest folders that are whole points
        int restored;
    } cases[] = {{3, 100, 20}, {5, 100, HDRProjectFiles::iMAX_RECOVERED_UNDO_POINTS}, {5, 0, 0}};
    Window w;
    w.loadSmallSeries();
    const QString path = w.save(QStringLiteral("Viele.hdrTessaly"));
    ASSERT_TRUE(w.window->LastProjectSaveSucceeded()) << qPrintable(errors());
    const QString data = w.dir.filePath(QStringLiteral("Viele.data"));
    const int folders = HDRProjectFiles::iMAX_UNDO_LEVEL + 1;
    for (int i = 0; i < folders; ++i)
        ASSERT_TRUE(QDir().mkdir(data + QStringLiteral("/temp%1").arg(i)));
    writeFile(data + QStringLiteral("/timeline.ini"),
              QStringLiteral("[General]\nundolevel=%1\n").arg(folders - 1).toUtf8());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.setting << ", whole " << c.whole);
        for (int i = folders - 100; i < folders; ++i)
        {
            const QString point = data + QStringLiteral("/temp%1/").arg(i);
            if (i >= folders - c.whole)
                plantUndoPoint(point, thumbnail(0), QString::number(i));
            else
                ASSERT_TRUE(QDir(point).removeRecursively() && QDir().mkdir(point));
        }
        w.window->OptionsWindow()->m_pUndoMaxAmount->setCurrentIndex(c.setting);
        w.window->clearUndo();
        clearRecorded();
        w.window->openProject(path);
        ASSERT_NE(w.window->ExposureSeries(), nullptr);
        EXPECT_EQ(w.window->UndoLevel(), c.restored - 1);
        HDRTimelineDockWidget* timeline = w.window->TimelineWindow();
        ASSERT_EQ(timeline->ItemCount(), c.restored);
        if (c.restored > 0)
        {
            EXPECT_EQ(timeline->ItemCaption(0), QString::number(folders - c.restored));
            EXPECT_EQ(timeline->ItemCaption(c.restored - 1), QString::number(folders - 1));
            EXPECT_TRUE(timeline->IsItemChecked(c.restored - 1));
        }
        EXPECT_FALSE(QFileInfo::exists(w.userData() + QStringLiteral("temp%1").arg(c.restored)));
        QStringList warnings;
        {
            QMutexLocker lock(&s_messageMutex);
            for (const SMessage& m : s_messages)
                if (m.uiType == 1)
                    warnings << m.sText;
        }
        const QString said =
            c.restored > 0
                ? QStringLiteral("Das Projekt enthält %1 Undo-Punkte, davon %2 unvollständige; die neuesten %3 "
                                 "vollständigen wurden übernommen")
                      .arg(folders)
                      .arg(folders - c.whole)
                      .arg(c.restored)
                : QStringLiteral("Das Projekt enthält %1 Undo-Punkte; keiner ist vollständig, keiner wurde übernommen")
                      .arg(folders);
        EXPECT_TRUE(warnings.contains(said)) << warnings.join('|').toStdString();
        EXPECT_EQ(warnings.filter(QStringLiteral("Undo-Punkte")), QStringList({said}));
    }
}

TEST(Projects, ARealSeriesComesBackByteForByteWithoutCompression)
{
    HDR_SKIP_WITHOUT_SERIES("memorial");
    hdrtest::BufferCompression off(0, 6);
    COptions::getInstance()->m_bPreviewMode = true;
    Window w;
    w.window->SetExposureSeries(new CExposureSeries());
    w.window->prepareExposureSeries();
    QVector<SExposure> records;
    for (const QString& file : hdrtest::seriesImageFiles(hdrtest::sharedSeriesDir(QStringLiteral("memorial"))))
    {
        SExposure record;
        record.m_sFilePath = file;
        records.append(record);
    }
    w.window->ExposureSeries()->AddSeries(records);
    CExposureSeries* saved = w.window->ExposureSeries();
    ASSERT_EQ(saved->m_vExposures.size(), 16);
    // Painted weights, so that the maps are not all alike.
    for (int i = 0; i < 16; ++i)
    {
        CExposure* e = saved->m_vExposures[i];
        for (size_t p = 0; p < (size_t)e->m_uiWidth * e->m_uiHeight; p += 97)
            e->m_pusMWeight[p] = (unsigned short)(p * (i + 1));
    }
    struct Buffers
    {
        QString name;
        std::vector<unsigned short> image, map;
    };
    std::vector<Buffers> before;
    for (CExposure* e : saved->m_vExposures)
    {
        const size_t n = (size_t)e->m_uiWidth * e->m_uiHeight;
        before.push_back({e->m_sFileName, std::vector<unsigned short>(e->m_pusBuffer, e->m_pusBuffer + n * 3),
                          std::vector<unsigned short>(e->m_pusMWeight, e->m_pusMWeight + n)});
    }
    w.window->Actions().saveProjectAct->setEnabled(false);
    const QString path = w.save(QStringLiteral("memorial.hdrTessaly"));
    ASSERT_TRUE(w.window->LastProjectSaveSucceeded()) << qPrintable(errors());
    w.window->Actions().saveProjectAct->setEnabled(false);

    w.window->openProject(path);
    CExposureSeries* opened = w.window->ExposureSeries();
    ASSERT_NE(opened, nullptr);
    ASSERT_EQ(opened->m_vExposures.size(), 16);
    for (int i = 0; i < 16; ++i)
    {
        const CExposure* e = opened->m_vExposures[i];
        const size_t n = (size_t)e->m_uiWidth * e->m_uiHeight;
        EXPECT_EQ(e->m_sFileName, before[(size_t)i].name);
        ASSERT_EQ(n * 3, before[(size_t)i].image.size());
        EXPECT_EQ(std::memcmp(e->m_pusBuffer, before[(size_t)i].image.data(), n * 6), 0) << i;
        EXPECT_EQ(std::memcmp(e->m_pusMWeight, before[(size_t)i].map.data(), n * 2), 0) << i;
    }
}

TEST(Projects, UndoLevelKeepsTheGetUndoActionAndItsIconInStep)
{
    Window w;
    const struct
    {
        int level, stored;
        const char* icon;
    } cases[] = {{-5, -1, "UndoLaden"},    {-1, -1, "UndoLaden"},    {0, 0, "UndoLaden01"},
                 {1, 1, "UndoLaden02"},    {8, 8, "UndoLaden09"},    {9, 9, "UndoLaden10"},
                 {10, 10, "UndoLaden10p"}, {12, 12, "UndoLaden10p"}};
    for (const auto& c : cases)
    {
        w.window->setUndoLevel(c.level);
        EXPECT_EQ(w.window->UndoLevel(), c.stored) << c.level;
        EXPECT_EQ(w.window->Actions().getUndoAct->isEnabled(), c.stored >= 0) << c.level;
        EXPECT_EQ(w.window->Actions().getUndoAct->property("iconName").toString(), QLatin1String(c.icon)) << c.level;
    }
}

// The folders on the way to a project are the user's and may be links (a
// pictures folder on another disk reached by a link, or a link further up):
// the project saves there, opens and saves again. A link inside the project
// (an entry of its data folder) is neither opened nor saved through, says
// so, and nothing inside or outside changes.
TEST(Projects, APathThroughLinksSavesAndOpensButALinkInsideTheProjectIsRefused)
{
    Window w;
    w.loadSmallSeries();
    QTemporaryDir disk, outside;
    ASSERT_TRUE(QDir().mkpath(disk.filePath(QStringLiteral("pictures"))));
    ASSERT_TRUE(QFile::link(disk.filePath(QStringLiteral("pictures")), w.dir.filePath(QStringLiteral("pictures"))));
    ASSERT_TRUE(QFile::link(w.dir.path(), w.dir.filePath(QStringLiteral("up"))));
    const QString real = disk.filePath(QStringLiteral("pictures/p.hdrTessaly"));
    for (const char* folder : {"pictures", "up/pictures"})
    {
        SCOPED_TRACE(folder);
        const QString path = w.dir.filePath(QLatin1String(folder)) + QStringLiteral("/p.hdrTessaly");
        clearRecorded();
        w.window->SetProjectFilePath(path);
        w.window->Actions().saveProjectAct->setEnabled(true);
        w.window->saveProjectFile();
        ASSERT_TRUE(w.window->LastProjectSaveSucceeded()) << qPrintable(errors());
        w.messages.clear();
        w.window->openProject(path);
        EXPECT_TRUE(w.messages.isEmpty()) << qPrintable(w.messages.join('|'));
        ASSERT_NE(w.window->ExposureSeries(), nullptr);
        EXPECT_EQ(w.window->ProjectFilePath(), path);
        changePixels(*w.window);
        w.window->Actions().saveProjectAct->setEnabled(true);
        w.window->saveProjectFile();
        EXPECT_TRUE(w.window->LastProjectSaveSucceeded()) << qPrintable(errors());
        EXPECT_TRUE(QFileInfo(real).isFile() && !QFileInfo(real).isSymLink());
        EXPECT_EQ(entries(disk.filePath(QStringLiteral("pictures"))), QStringList({"p.data", "p.hdrTessaly"}));
    }

    // An entry of the data folder a link to a file elsewhere.
    const QString path = w.dir.filePath(QStringLiteral("pictures/p.hdrTessaly"));
    const QString entry = disk.filePath(QStringLiteral("pictures/p.data/CMap0000.dat"));
    ASSERT_TRUE(QFile::rename(entry, outside.filePath(QStringLiteral("CMap0000.dat"))));
    ASSERT_TRUE(QFile::link(outside.filePath(QStringLiteral("CMap0000.dat")), entry));
    const QStringList inside = folderListing(disk.path()), elsewhere = folderListing(outside.path());
    const QString refusal = QStringLiteral("p.data/CMap0000.dat: eine Verknüpfung");
    w.messages.clear();
    w.window->openProject(path);
    ASSERT_EQ(w.messages.size(), 1);
    EXPECT_TRUE(w.messages[0].startsWith(QStringLiteral("Das Projekt wurde nicht geöffnet")));
    EXPECT_TRUE(w.messages[0].contains(refusal)) << qPrintable(w.messages[0]);
    clearRecorded();
    w.window->Actions().saveProjectAct->setEnabled(true);
    w.window->saveProjectFile();
    EXPECT_FALSE(w.window->LastProjectSaveSucceeded());
    EXPECT_TRUE(errors().contains(refusal)) << qPrintable(errors());
    EXPECT_EQ(folderListing(disk.path()), inside);
    EXPECT_EQ(folderListing(outside.path()), elsewhere);
}

// A project that is not there, named on the command line or handed over:
// the warning names the file and the reason, and the work stays.
TEST(Projects, AMissingProjectIsNamedWithTheReason)
{
    Window w;
    w.loadSmallSeries();
    const CExposureSeries* series = w.window->ExposureSeries();
    const QString path = w.dir.filePath(QStringLiteral("nirgends/Abend.hdrTessaly"));
    w.window->InterpretReceivedMessage(path);
    EXPECT_EQ(w.messages, QStringList({"Projektdateien unvollständig.\n" + QDir::toNativeSeparators(path) + ": " +
                                       HDRSafeFile::ReasonText(HDRSafeFile::iERROR_MISSING)}));
    EXPECT_EQ(w.window->ExposureSeries(), series);
    EXPECT_FALSE(QFileInfo::exists(w.dir.filePath(QStringLiteral("nirgends"))));
}
