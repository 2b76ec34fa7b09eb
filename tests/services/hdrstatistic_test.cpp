/*
 * Runs HDRStatistic against a statistic.ini in a temporary home and checks the counters in memory,
 * the file on disk and the HTML report. Reports go in through HandleValue; the result is read back
 * from the public counters, through a separate QSettings, or by a second HDRStatistic that loads
 * what the first one stored. The failure tests put a directory, a FIFO, a link or a simulated full
 * disk in the way and catch the user message with a spy on HDRProgressThread. That display and its
 * spy must exist before the failing report, and the switch that makes writes fail acts on the
 * whole process, so it is turned off again.
 */
#include "services/hdrfolders.h"
#include "services/hdrprogressthread.h"
#include "services/hdrsafefile.h"
#include "services/hdrstatistic.h"

#include "engine/core/RV_runlock.h"

#include "tests/support/harness.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <functional>
#include <future>
#include <memory>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// The keys in the file that are not counters. The first test takes them out of the key list, and
// what is left must be counters alone.
const QStringList kHeadKeys = {"Title", "VERSION_FAMILY", "VERSION", "VERSION_MAJOR",
                               "VERSION_MINOR", "VERSION_BUILD"};

// The six head keys of the running program.
void expectHeadKeys(const QSettings& file)
{
    // Written out rather than taken from the program, so a new version number has to be entered
    // here as well as in the expected report title further down.
    EXPECT_EQ(file.value("Title").toString(), "This values are generated for support and debug purposes.");
    EXPECT_EQ(file.value("VERSION_FAMILY").toString(), "HDR Tessaly");
    EXPECT_EQ(file.value("VERSION").toInt(), 200);
    EXPECT_EQ(file.value("VERSION_MAJOR").toInt(), 3);
    EXPECT_EQ(file.value("VERSION_MINOR").toInt(), 34);
    EXPECT_EQ(file.value("VERSION_BUILD").toInt(), 2375);
}

// Gives each test its own home and the path of the statistics file in it. No HDRStatistic is built
// here, because many tests have to prepare the file before the constructor reads it.
class StatisticTest : public ::testing::Test
{
protected:
    // mkpath also succeeds when the folder exists already. A failed ASSERT in SetUp keeps the test
    // body from running.
    void SetUp() override { ASSERT_TRUE(QDir().mkpath(m_folder)); }

    // Joined without a separator, so this depends on the folder name ending in a slash.
    QString filePath() const { return m_folder + "statistic.ini"; }
    void writeRaw(const QByteArray& text)
    {
        // Replaces the whole file, including any counters in it. The file is closed at the end of
        // the function, so the text is on disk before the caller goes on.
        QFile file(filePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }
    static std::vector<int> counters(const HDRStatistic& s)
    {
        // The counter list macro expands the collector once per counter, so a counter added to the
        // list is compared without a change here. Values are narrowed to int, which suits the
        // small numbers used with this helper.
        std::vector<int> values;
#define HDR_TEST_COLLECT(name, kind) values.push_back(s.name);
        HDR_STATISTIC_COUNTERS(HDR_TEST_COLLECT)
#undef HDR_TEST_COLLECT
        return values;
    }

    // Must stay ahead of m_folder: members are initialised in the order of declaration, and the
    // folder has to be asked for when the temporary home is already in place.
    hdrtest::TempHome m_home;
    QString m_folder = HDRFolders::UserDataFolder();
};

TEST_F(StatisticTest, FirstStartWritesHeadKeysAndZeroCounters)
{
    HDRStatistic statistic(m_folder);
    statistic.HandleValue("m_iProgramStarted", 1);
    EXPECT_EQ(statistic.m_iProgramStarted, 1);

    QSettings file(filePath(), QSettings::IniFormat);
    QStringList keys = file.allKeys();
    // Six head keys and 75 counters; a counter added to the list raises this number.
    EXPECT_EQ(keys.size(), 81);
    expectHeadKeys(file);
    EXPECT_EQ(file.value("m_iProgramStarted").toInt(), 1);
    for (const QString& head : kHeadKeys)
        keys.removeOne(head);
    ASSERT_EQ(keys.size(), HDRStatistic::iCOUNTER_COUNT);
    for (const QString& key : keys)
    {
        if (key != "m_iProgramStarted")
        {
            // Compared as text, because toInt would also turn an empty or unreadable value into 0.
            EXPECT_EQ(file.value(key).toString(), "0") << key.toStdString();
        }
    }
}

TEST_F(StatisticTest, SumsAddAndMaximaKeepTheLargestValue)
{
    // The steps run in order on one object, so each expected value builds on the earlier rows with
    // the same key. Sums take negative values too: -1 and -1 give -2. A maximum starts at 0, so -7
    // leaves it at 0, and after 5000 a report of 4000 changes nothing while 5001 does.
    const struct
    {
        const char* key;
        int value;
        int expected;
    } steps[] = {
        {"m_iImagesSaved", 1, 1},
        {"m_iImagesSaved", 1, 2},
        {"m_iWindowsResetted", -1, -1},
        {"m_iWindowsResetted", -1, -2},
        {"m_iExposureSeriesImagesLoaded", 25, 25},
        {"m_iHighestPPCalcTime", 5000, 5000},
        {"m_iHighestPPCalcTime", 4000, 5000},
        {"m_iHighestPPCalcTime", 5000, 5000},
        {"m_iHighestPPCalcTime", 5001, 5001},
        {"m_iLargestImageLoaded", -7, 0},
        {"m_iSeriesHighestImageAmount", 25, 25},
        {"m_iSeriesHighestImageAmount", 3, 25},
    };
    {
        HDRStatistic statistic(m_folder);
        for (const auto& s : steps)
        {
            statistic.HandleValue(s.key, s.value);
            // Stays INT_MIN when no counter in the list bears the key, so a misspelt or dropped
            // name fails instead of passing unnoticed.
            int actual = INT_MIN;
#define HDR_TEST_PICK(name, kind) \
    if (QLatin1String(#name) == QLatin1String(s.key)) actual = statistic.name;
            HDR_STATISTIC_COUNTERS(HDR_TEST_PICK)
#undef HDR_TEST_PICK
            EXPECT_EQ(actual, s.expected) << s.key << " " << s.value;
        }
    }
    // A later start continues from the stored values.
    HDRStatistic later(m_folder);
    EXPECT_EQ(later.m_iImagesSaved, 2);
    EXPECT_EQ(later.m_iWindowsResetted, -2);
    EXPECT_EQ(later.m_iHighestPPCalcTime, 5001);
    EXPECT_EQ(later.m_iSeriesHighestImageAmount, 25);
    EXPECT_EQ(later.m_iLargestImageLoaded, 0);
}

TEST_F(StatisticTest, SumWrapsAroundInsteadOfOverflowing)
{
    // The largest int, one step before the wrap: adding 1 has to give -2147483648. Signed overflow
    // is undefined in C++, so a plain int addition would not guarantee this.
    writeRaw("[General]\nm_iImagesSaved=2147483647\n");
    HDRStatistic statistic(m_folder);
    statistic.HandleValue("m_iImagesSaved", 1);
    EXPECT_EQ(statistic.m_iImagesSaved, INT_MIN);
}

TEST_F(StatisticTest, UnknownKeysChangeNothingButStillRewriteTheFile)
{
    HDRStatistic statistic(m_folder);
    statistic.HandleValue("m_iAboutOpened", 3);
    const std::vector<int> before = counters(statistic);

    // With the file gone, its existence after the loop proves that a report with an unknown key
    // writes it anew.
    ASSERT_TRUE(QFile::remove(filePath()));
    // Keys match exactly: other upper or lower case, a trailing blank, the head keys and the empty
    // string all count as unknown.
    for (const char* key : {"m_iaboutopened", "M_IABOUTOPENED", "m_iAboutOpened ", "Title", "VERSION", ""})
        statistic.HandleValue(key, 5);
    EXPECT_EQ(counters(statistic), before);
    ASSERT_TRUE(QFile::exists(filePath()));
    QSettings file(filePath(), QSettings::IniFormat);
    EXPECT_EQ(file.value("m_iAboutOpened").toInt(), 3);
    EXPECT_EQ(file.value("VERSION").toInt(), 200);
}

// A report that changes no counter may leave the file alone, but only while
// the file is the one last written: an edit from outside, a counter set
// directly and a file of the same size written later are all brought back.
TEST_F(StatisticTest, AReportThatChangesNothingStillRepairsTheFile)
{
    HDRStatistic statistic(m_folder);
    statistic.HandleValue("m_iHighestPPCalcTime", 500);

    // This wipes the stored counter. The report of 10 lies below the maximum of 500 and changes
    // nothing in memory, yet the file must get its 500 back and keep the foreign key.
    writeRaw("[General]\nForeignKey=keep me\n");
    statistic.HandleValue("m_iHighestPPCalcTime", 10);
    {
        QSettings file(filePath(), QSettings::IniFormat);
        EXPECT_EQ(file.value("m_iHighestPPCalcTime").toInt(), 500);
        EXPECT_EQ(file.value("ForeignKey").toString(), "keep me");
        expectHeadKeys(file);
    }

    // Set past HandleValue, so a check of whether the report itself changed something would miss
    // it.
    statistic.m_iHelpOpened = 42;
    statistic.HandleValue("m_iHighestPPCalcTime", 10);
    EXPECT_EQ(QSettings(filePath(), QSettings::IniFormat).value("m_iHelpOpened").toInt(), 42);

    // Same size, other content, an older time.
    QFile file(filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray text = file.readAll();
    file.close();
    // Both numbers have three digits, so the file size stays the same and cannot give the edit
    // away.
    text.replace("m_iHighestPPCalcTime=500", "m_iHighestPPCalcTime=900");
    writeRaw(text);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // setFileTime needs an open file. The time goes back a minute, so a check for a newer file
    // alone would not notice the edit either.
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
    file.close();
    statistic.HandleValue("m_iHighestPPCalcTime", 10);
    // Memory wins over the file: the 900 found there is not taken as a new maximum.
    EXPECT_EQ(QSettings(filePath(), QSettings::IniFormat).value("m_iHighestPPCalcTime").toInt(), 500);
}

TEST_F(StatisticTest, ForeignKeysSurviveAndHeadKeysAreReplaced)
{
    // Keys under [General] are read without a prefix, those under [Other] as Other/Nested. The
    // values abc and 2.5 are not whole numbers and count as 0.
    writeRaw("[General]\n"
             "Title=old title\nVERSION_FAMILY=Other\nVERSION=100\nVERSION_MAJOR=2\n"
             "VERSION_MINOR=1\nVERSION_BUILD=7\n"
             "ForeignKey=keep me\n"
             "m_iHelpOpened=7\nm_iAboutOpened=abc\nm_iVideoCreated=2.5\n"
             "[Other]\nNested=1\n");
    HDRStatistic statistic(m_folder);
    EXPECT_EQ(statistic.m_iHelpOpened, 7);
    EXPECT_EQ(statistic.m_iAboutOpened, 0);
    EXPECT_EQ(statistic.m_iVideoCreated, 0);
    // One report is enough to rewrite the head keys and all counters: the 7 from the file becomes
    // 8, and the unreadable abc becomes 0.
    statistic.HandleValue("m_iHelpOpened", 1);

    QSettings file(filePath(), QSettings::IniFormat);
    expectHeadKeys(file);
    EXPECT_EQ(file.value("ForeignKey").toString(), "keep me");
    EXPECT_EQ(file.value("Other/Nested").toInt(), 1);
    EXPECT_EQ(file.value("m_iHelpOpened").toInt(), 8);
    EXPECT_EQ(file.value("m_iAboutOpened").toString(), "0");
}

TEST_F(StatisticTest, ReportsFromTwoThreadsAreNotLost)
{
    // Both threads send the same reports: the sum must reach 2 * 100 = 200, and the maximum the
    // last loop value, 99. A lost update would show as a sum below 200.
    HDRStatistic statistic(m_folder);
    auto report = [&statistic] {
        for (int i = 0; i < 100; ++i)
            statistic.HandleValue("m_iLargestImageLoaded", i);
        for (int i = 0; i < 100; ++i)
            statistic.HandleValue("m_iUndoSaved", 1);
    };
    std::thread gui(report);
    std::thread batch(report);
    gui.join();
    batch.join();
    EXPECT_EQ(statistic.m_iUndoSaved, 200);
    EXPECT_EQ(statistic.m_iLargestImageLoaded, 99);
    // A second object reads the file with no event loop run in between, so reports made without
    // the run lock must already be on disk.
    EXPECT_EQ(HDRStatistic(m_folder).m_iUndoSaved, 200);
}
}  // namespace

// ---------------------------------------------------------------- the report

TEST_F(StatisticTest, ReportFrameSectionsAndGroupBreaks)
{
    // No file exists yet, so every figure in the report is zero. The title pads the build number
    // to five digits: 2375 appears as 02375.
    HDRStatistic statistic(m_folder);
    const QString text = statistic.CreateText();
    EXPECT_TRUE(text.startsWith(
        "<center><font size=\"5\">VERSION_NAME VERSION_VIREO - V3.34.02375 - Statistik<br/><br/></font>"
        "<font size=\"4\">Programmstarts: 0<br/><br/><b>Laden & Speichern</b><br/><br/>"
        "Einzelbilder eingeladen: 0<br/>Belichtungsreihen eingeladen: 0<br/>Ergebnisbilder gespeichert: 0<br/><br/>"
        "Bestehende Projekte eingeladen: 0<br/>"))
        << text.toStdString();
    // Two breaks after the last group of a section, one between groups.
    EXPECT_TRUE(text.contains("Ordner per Drag & Drop geladen: 0<br/><br/><br/>"
                              "<b>Post-Processing & Voreinstellungen</b><br/><br/>"
                              "Aufwendigste Berechnung (in Sekunden): 0.00<br/>Echtzeit Animationsmodus: 0<br/><br/>"));
    EXPECT_TRUE(text.contains("Preset-Combiner: 0<br/><br/><br/><b>Modulnutzung</b><br/><br/>"));
    EXPECT_TRUE(text.contains("Fenster zurückgesetzt: 0<br/><br/><br/><b>Zusatzfunktionen</b><br/><br/>"));
    EXPECT_TRUE(text.endsWith("Rotation nachträglich ausgerichtet: 0<br/>"
                              "Zoom nachträglich ausgerichtet: 0<br/></font></center>"));
    // Counters kept only in the file.
    EXPECT_FALSE(text.contains("LIF"));
    // The result is a reference to the member, not a copy. A caller who needs the text beyond the
    // next call has to copy it.
    EXPECT_EQ(&statistic.CreateText(), &statistic.m_sText);
}

TEST_F(StatisticTest, ReportComputedLinesAndValues)
{
    // Reports sent to a fresh object, then pieces of text that must or must not appear in its
    // report.
    struct Case
    {
        const char* name;
        std::vector<std::pair<const char*, int>> reports;
        std::vector<QString> present;
        std::vector<QString> absent;
    };
    // The worked figures: 7 images in 2 series give 3.50, 24000000 pixels give 24.00 and 1500
    // milliseconds give 1.50. With no series counted there is nothing to divide by, so the average
    // line is left out. The megapixel figure is padded, which explains the extra blanks before
    // 24.00 and 0.00.
    const std::vector<Case> cases = {
        {"no series from the dialog: no average line",
         {{"m_iExposureSeriesImagesLoaded", 4}},
         {"In Belichtungsreihen geladene Bilddateien: 4<br/>"
          "Höchste Anzahl von Bilddateien in einer Belichtungsreihe: 0<br/>"},
         {"Durchschnittliche"}},
        {"seven images in two series",
         {{"m_iExposureSeriesLoaded", 2}, {"m_iExposureSeriesImagesLoaded", 7}},
         {"Durchschnittliche Anzahl Bilddateien pro Belichtungsreihe  3.50<br/>"},
         {}},
        {"largest image 24 megapixel",
         {{"m_iLargestImageLoaded", 24000000}},
         {"Größte geladene Bilddatei (in Megapixel):  24.00<br/>"},
         {}},
        {"no image loaded",
         {},
         {"Größte geladene Bilddatei (in Megapixel):   0.00<br/>"},
         {}},
        {"longest run 1.5 seconds",
         {{"m_iHighestPPCalcTime", 1500}},
         {"Aufwendigste Berechnung (in Sekunden): 1.50<br/>"},
         {}},
        {"negative counter",
         {{"m_iWindowsResetted", -1}, {"m_iWindowsResetted", -1}},
         {"Fenster zurückgesetzt: -2<br/>"},
         {}},
        {"undo points saved and restored",
         {{"m_iUndoSaved", 1}, {"m_iUndoSaved", 1}, {"m_iUndoLoaded", 1}},
         {"Gesicherte Wiederherstellungspunkte: 2<br/>Geladene Wiederherstellungspunkte: 1<br/>"},
         {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The cases share one folder; without this the next object would start from the counters
        // of the case before.
        QFile::remove(filePath());
        HDRStatistic statistic(m_folder);
        for (const auto& report : c.reports)
            statistic.HandleValue(report.first, report.second);
        const QString text = statistic.CreateText();
        for (const QString& s : c.present)
            EXPECT_TRUE(text.contains(s)) << text.toStdString();
        for (const QString& s : c.absent)
            EXPECT_FALSE(text.contains(s));
    }
}

TEST_F(StatisticTest, ReportIsRebuiltOnEveryCall)
{
    HDRStatistic statistic(m_folder);
    EXPECT_TRUE(statistic.CreateText().contains("Hilfe geöffnet: 0<br/>"));
    statistic.HandleValue("m_iHelpOpened", 1);
    const QString second = statistic.CreateText();
    EXPECT_TRUE(second.contains("Hilfe geöffnet: 1<br/>"));
    // A second frame would mean that the new text was appended to the old one.
    EXPECT_EQ(1, second.count("<center>"));
}

TEST_F(StatisticTest, LargestImageBeyond32BitsStaysPositive)
{
    {
        HDRStatistic statistic(m_folder);
        statistic.HandleValue("m_iLargestImageLoaded", 24000000);
        // The cast comes before the multiplication, since 60000 * 50000 = 3000000000 does not fit
        // an int. Held in 32 bits the value would turn into -1294967296, and the next report of
        // 24000000 would replace it.
        statistic.HandleValue("m_iLargestImageLoaded", (qint64)60000 * 50000);
        EXPECT_EQ(statistic.m_iLargestImageLoaded, 3000000000LL);
        statistic.HandleValue("m_iLargestImageLoaded", 24000000);
        EXPECT_EQ(statistic.m_iLargestImageLoaded, 3000000000LL);
    }
    HDRStatistic later(m_folder);
    // The large value must also survive the way through the file.
    EXPECT_EQ(later.m_iLargestImageLoaded, 3000000000LL);
    EXPECT_TRUE(later.CreateText().contains(QStringLiteral("3000.00")));
}

TEST_F(StatisticTest, AFileThatCannotBeWrittenIsReportedOnce)
{
    // A directory under the file's name makes every attempt to save fail, even for a user whom
    // file permissions do not stop.
    ASSERT_TRUE(QDir().mkpath(filePath()));
    HDRProgressThread::SetWindowFactory(nullptr);
    HDRProgressThread display(0, 0);
    QSignalSpy spy(&display, &HDRProgressThread::sendMessage);
    HDRStatistic statistic(m_folder);
    statistic.HandleValue("m_iHelpOpened", 1);
    statistic.HandleValue("m_iHelpOpened", 1);
    // Counting goes on in memory although neither report could be saved, and the second failure
    // adds no further message.
    EXPECT_EQ(statistic.m_iHelpOpened, 2);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_TRUE(spy.first().first().value<SMessage>().sText.startsWith(
        QStringLiteral("Die Nutzungsstatistik kann nicht gespeichert werden:")));
}

// A FIFO or a link under the file's name, found at the start or put there
// while the program runs. A FIFO is neither waited on nor replaced: the
// statistics count from zero and say once why they cannot be saved. A link
// (as dotfile managers make them) is read through and its target gets the
// counters with the keys it held; the link stays.
TEST_F(StatisticTest, AFifoIsNeitherWaitedOnNorReplacedAndALinkIsReadAndWrittenThrough)
{
    QTemporaryDir outside;
    const QString canary = outside.filePath("canary.txt");
    // The name must be free first, as mkfifo fails on an existing one. Removing a link takes away
    // the link and leaves its target.
    const auto plantFifo = [this] {
        QFile::remove(filePath());
        return ::mkfifo(QFile::encodeName(filePath()).constData(), 0600) == 0;
    };
    const auto plantLink = [this, &canary] {
        QFile::remove(filePath());
        return QFile::link(canary, filePath());
    };
    struct Case
    {
        const char* what;
        std::function<bool()> plant;
        bool atStart;
        bool link;
        // A link at the start is read: 99 + 1 = 100. In the other cases the object starts at zero,
        // either because no file was there when it was built or because a FIFO is not read, so one
        // report gives 1.
        int counted;  // the counter after one report
    } cases[] = {{"FIFO at the start", plantFifo, true, false, 1},
                 {"FIFO swapped in while running", plantFifo, false, false, 1},
                 {"link at the start", plantLink, true, true, 100},
                 {"link swapped in while running", plantLink, false, true, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        hdrtest::writeFile(canary, "m_iHelpOpened=99\nfremd=1\n");
        QFile::remove(filePath());
        HDRProgressThread::SetWindowFactory(nullptr);
        // A new display and spy for each case, so that the message count starts at zero.
        HDRProgressThread display(0, 0);
        QSignalSpy spy(&display, &HDRProgressThread::sendMessage);
        std::unique_ptr<HDRStatistic> statistic;
        if (!c.atStart)
            statistic = std::make_unique<HDRStatistic>(m_folder);
        ASSERT_TRUE(c.plant());
        // Opening a FIFO for reading normally waits for a writer. The constructor and the report
        // both run inside the guarded call, since either may be the first to meet it.
        EXPECT_TRUE(hdrtest::finishesWithoutBlocking(
            [&] {
                if (!statistic)
                    statistic = std::make_unique<HDRStatistic>(m_folder);
                statistic->HandleValue("m_iHelpOpened", 1);
            },
            filePath()));
        EXPECT_EQ(statistic->m_iHelpOpened, c.counted);
        const QFileInfo info(filePath());
        if (c.link)
        {
            EXPECT_TRUE(info.isSymLink());
            // The target takes the counter from memory: for a link swapped in later, its 99 is
            // overwritten with 1, while the foreign key stays.
            EXPECT_EQ(QSettings(canary, QSettings::IniFormat).value("m_iHelpOpened").toInt(), c.counted);
            EXPECT_EQ(QSettings(canary, QSettings::IniFormat).value("fremd").toInt(), 1);
            EXPECT_EQ(spy.count(), 0);
        }
        else
        {
            // False for a FIFO; a regular file put in its place would make it true.
            EXPECT_FALSE(info.isFile());
            EXPECT_EQ(hdrtest::readFile(canary), QByteArray("m_iHelpOpened=99\nfremd=1\n"));
            ASSERT_EQ(spy.count(), 1);
            EXPECT_EQ(spy.first().first().value<SMessage>().sText,
                      QStringLiteral("Die Nutzungsstatistik kann nicht gespeichert werden: ") + filePath() +
                          QStringLiteral(" (keine gewöhnliche Datei)"));
        }
        statistic.reset();
        QFile::remove(filePath());
    }
}

// The post-processing worker reports its duration while it holds the
// engine's run lock: the report does not write then (a slow or blocked
// disk would hold up every calculation); the object's thread writes the file
// once it gets to its events.
TEST_F(StatisticTest, AReportUnderTheRunLockIsWrittenLaterOnTheObjectsThread)
{
    // Built on the test's thread, which is therefore the object's thread; the worker only reports.
    HDRStatistic statistic(m_folder);
    std::thread worker([&] {
        const RV_EngineRunLock lock;
        statistic.HandleValue("m_iHighestPPCalcTime", 1234);
    });
    worker.join();
    EXPECT_EQ(statistic.m_iHighestPPCalcTime, 1234);
    // The counter in memory is already up to date, but the file has no such value yet, and a
    // missing key reads as 0.
    EXPECT_EQ(QSettings(filePath(), QSettings::IniFormat).value("m_iHighestPPCalcTime").toInt(), 0);
    // Runs the postponed write. The worker has been joined, so its lock is released by now.
    QCoreApplication::processEvents();
    EXPECT_EQ(QSettings(filePath(), QSettings::IniFormat).value("m_iHighestPPCalcTime").toInt(), 1234);
}

// A full disk: the earlier file stays as it was and the user is told once,
// with the file and the reason.
TEST_F(StatisticTest, AFullDiskKeepsTheEarlierFileAndSaysWhy)
{
    HDRStatistic statistic(m_folder);
    statistic.HandleValue("m_iHelpOpened", 1);
    const QByteArray earlier = hdrtest::readFile(filePath());
    HDRProgressThread::SetWindowFactory(nullptr);
    HDRProgressThread display(0, 0);
    QSignalSpy spy(&display, &HDRProgressThread::sendMessage);
    // Applies to the whole process until it is switched off below. No ASSERT may stand in between:
    // it would leave the test with writes still failing for those that follow.
    HDRSafeFile::FailWritesForTests(100, ENOSPC);
    statistic.HandleValue("m_iHelpOpened", 1);
    statistic.HandleValue("m_iHelpOpened", 1);
    HDRSafeFile::FailWritesForTests(-1, 0);
    // All three reports count in memory, while the file still holds the state after the first.
    EXPECT_EQ(statistic.m_iHelpOpened, 3);
    EXPECT_EQ(hdrtest::readFile(filePath()), earlier);
    // The failed attempts must not leave partial files behind; hidden ones are listed too.
    EXPECT_TRUE(QDir(m_folder).entryList({"*.part"}, QDir::Files | QDir::Hidden).isEmpty());
    ASSERT_EQ(spy.count(), 1);
    const QString text = spy.first().first().value<SMessage>().sText;
    EXPECT_TRUE(text.contains(QDir::toNativeSeparators(filePath()))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("(kein Speicherplatz mehr frei)"))) << text.toStdString();
}
