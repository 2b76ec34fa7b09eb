/*
 * Checks the usage counters that HDRStatistic keeps in memory and in statistic.ini. A test may
 * first write a raw file, then constructs the object, which reads it, and reports through
 * HandleValue, which updates one counter and rewrites the file. Results are read both from the
 * object's members and from the file, through QSettings or a second HDRStatistic. The fixture
 * gives each test its own temporary home, so no counts carry over between tests.
 */
#include "app/services/hdrfolders.h"
#include "app/services/hdrstatistic.h"

#include "tests/support/harness.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStringList>

#include <gtest/gtest.h>

#include <climits>
#include <thread>
#include <vector>

namespace
{
const QStringList kHeadKeys = {"Title", "VERSION_FAMILY", "VERSION", "VERSION_MAJOR",
                               "VERSION_MINOR", "VERSION_BUILD"};

// The six head keys of the running program.
void expectHeadKeys(const QSettings& file)
{
    EXPECT_EQ(file.value("Title").toString(), "This values are generated for support and debug purposes.");
    EXPECT_EQ(file.value("VERSION_FAMILY").toString(), "HDR Tessaly");
    EXPECT_EQ(file.value("VERSION").toInt(), 200);
    // The expected version is written out here, so these numbers have to change together with the
    // program's version.
    EXPECT_EQ(file.value("VERSION_MAJOR").toInt(), 3);
    EXPECT_EQ(file.value("VERSION_MINOR").toInt(), 34);
    EXPECT_EQ(file.value("VERSION_BUILD").toInt(), 2375);
}

class StatisticTest : public ::testing::Test
{
protected:
    // The folder has to exist before writeRaw() can create a file in it, which happens before any
    // HDRStatistic is made.
    void SetUp() override { ASSERT_TRUE(QDir().mkpath(m_folder)); }

    QString filePath() const { return m_folder + "statistic.ini"; }
    void writeRaw(const QByteArray& text)
    {
        QFile file(filePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }
    static std::vector<int> counters(const HDRStatistic& s)
    {
        std::vector<int> values;
// HDR_STATISTIC_COUNTERS applies the given macro to each counter in its list, so a counter added
// there is collected here without a change.
#define HDR_TEST_COLLECT(name, kind) values.push_back(s.name);
        HDR_STATISTIC_COUNTERS(HDR_TEST_COLLECT)
#undef HDR_TEST_COLLECT
        return values;
    }

    // Has to stay above m_folder: members are initialised in order of declaration, and the folder
    // must be asked for when the temporary home is already in place.
    hdrtest::TempHome m_home;
    QString m_folder = HDRFolders::UserDataFolder();
};

TEST_F(StatisticTest, FirstStartWritesHeadKeysAndZeroCounters)
{
    HDRStatistic statistic(m_folder);
    statistic.HandleValue("m_iProgramStarted", 1);
    EXPECT_EQ(statistic.m_iProgramStarted, 1);

    // The statistic object is still alive here, so the values must have been written by
    // HandleValue itself and not by a destructor.
    QSettings file(filePath(), QSettings::IniFormat);
    QStringList keys = file.allKeys();
    // 6 head keys and 75 counters; a new counter changes this number.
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
            // Compared as text, because toInt() would also give 0 for a value that is no number.
            EXPECT_EQ(file.value(key).toString(), "0") << key.toStdString();
        }
    }
}

TEST_F(StatisticTest, SumsAddAndMaximaKeepTheLargestValue)
{
    // The steps run in order on one object, and expected is the counter after that step. The sum
    // of -1 and -1 is -2, while the maximum stays at 5000 when 4000 is reported and rises to 5001.
    // A maximum starts from 0, so -7 leaves it at 0.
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
            // A key that matches no counter leaves INT_MIN, which none of the steps expects, so a
            // misspelt key fails.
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
    // 2147483647 is the largest int, and adding 1 has to give -2147483648. A plain signed addition
    // would be undefined behaviour in C++.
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

    // With the file gone, its return proves that a call with an unknown key writes it, and the 3
    // in it must come from memory. The keys show that case and a trailing space count, and that
    // head keys cannot be set this way.
    ASSERT_TRUE(QFile::remove(filePath()));
    for (const char* key : {"m_iaboutopened", "M_IABOUTOPENED", "m_iAboutOpened ", "Title", "VERSION", ""})
        statistic.HandleValue(key, 5);
    EXPECT_EQ(counters(statistic), before);
    ASSERT_TRUE(QFile::exists(filePath()));
    QSettings file(filePath(), QSettings::IniFormat);
    EXPECT_EQ(file.value("m_iAboutOpened").toInt(), 3);
    EXPECT_EQ(file.value("VERSION").toInt(), 200);
}

TEST_F(StatisticTest, ForeignKeysSurviveAndHeadKeysAreReplaced)
{
    // Neither "abc" nor "2.5" is a whole number, so both counters start at 0; the 2 of "2.5" is
    // not kept.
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
    // This report makes 7 into 8 and rewrites the file, which also replaces "abc" by "0" and the
    // old head keys by the current ones.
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
    // Both threads report to the same object. An addition lost between reading and writing would
    // leave the sum below 2 x 100 = 200, while the maximum of 0 to 99 is 99 in whatever order the
    // calls arrive.
    HDRStatistic statistic(m_folder);
    auto report = [&statistic] {
        for (int i = 0; i < 100; ++i)
            statistic.HandleValue("m_iLargestImageLoaded", i);
        for (int i = 0; i < 100; ++i)
            statistic.HandleValue("m_iUndoSaved", 1);
    };
    std::thread gui(report);
    std::thread batch(report);
    // Both threads must have ended before the members are read directly.
    gui.join();
    batch.join();
    EXPECT_EQ(statistic.m_iUndoSaved, 200);
    EXPECT_EQ(statistic.m_iLargestImageLoaded, 99);
    // A new object reads the file, so the last write must hold the full sum as well.
    EXPECT_EQ(HDRStatistic(m_folder).m_iUndoSaved, 200);
}
}  // namespace
