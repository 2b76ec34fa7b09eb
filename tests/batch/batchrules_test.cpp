// The batch rules: file types and filters, scan order, the grouping
// decision, the refresh throttle, names, the completion text, heights and
// the star rating.
#include "model/batchrules.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace BatchRules;

namespace
{
// Creates an empty file together with its missing parent folders, which nested paths such as
// "sun/a.jpg" need. The ASSERT leaves only this helper: a failed open marks the test as failed,
// but the caller goes on.
void touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

// Keeps the order of the paths, so comparing its result checks the sorting as well as the
// selection.
QStringList names(const QStringList& paths)
{
    QStringList out;
    for (const QString& p : paths)
        out << QFileInfo(p).fileName();
    return out;
}
}  // namespace

TEST(BatchRules, FileTypeMasksAndExtensionFilter)
{
    QVector<unsigned int> masks;
    for (const SFileTypeItem& item : FileTypeItems())
        masks << item.uiMask;
    // The order is checked too. 63 is 1 + 2 + 4 + 8 + 16 + 32, and 32 has no entry of its own in
    // the list.
    EXPECT_EQ(masks, (QVector<unsigned int>{63, 8, 1, 2, 16, 4}));
    EXPECT_EQ(ExtensionsForMask(eKIND_ALL).size(), 3 + 3 + 1 + 14 + 3 + 23);
    EXPECT_EQ(ExtensionsForMask(eKIND_JPEG | eKIND_RAW).first(), QStringLiteral(".jpg"));

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The names cover an upper-case ending, a second spelling, a RAW file and a ".jpg" that is not
    // the last ending. ListFolder returns all four; only FilterFiles looks at the type, ignoring
    // case and rejecting "d.jpg.txt".
    for (const char* n : {"a.JPG", "b.jpeg", "c.cr2", "d.jpg.txt"})
        touch(dir.filePath(QLatin1String(n)));
    const QStringList all = ListFolder(dir.path(), false);
    EXPECT_EQ(all.size(), 4);
    EXPECT_EQ(names(FilterFiles(all, eKIND_JPEG, QString())), (QStringList{"a.JPG", "b.jpeg"}));
    EXPECT_EQ(names(FilterFiles(all, eKIND_RAW, QString())), (QStringList{"c.cr2"}));
    EXPECT_TRUE(FileAccepted(QStringLiteral("/p/x.tif32"), ExtensionsForMask(eKIND_TIFF), QString()));
    EXPECT_FALSE(FileAccepted(QStringLiteral("/p/x.tif32"), ExtensionsForMask(eKIND_JPEG), QString()));
    // QDir takes an empty path as the current directory, so without this rule an empty source
    // would list whatever folder the program runs in.
    EXPECT_TRUE(ListFolder(QString(), true).isEmpty());
}

TEST(BatchRules, ScanOrderAndTextFilterSearchOnlyNames)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // By character code capitals come before small letters ('B' 66, 'C' 67, 'a' 97), so these
    // names tell a case-sensitive order from one that ignores case.
    for (const char* n : {"B.jpg", "a.jpg", "C.jpg"})
        touch(dir.filePath(QLatin1String(n)));
    // Ascending, case-sensitive without subfolders; descending, case ignored, with them.
    EXPECT_EQ(names(ListFolder(dir.path(), false)), (QStringList{"B.jpg", "C.jpg", "a.jpg"}));
    EXPECT_EQ(names(ListFolder(dir.path(), true)), (QStringList{"C.jpg", "B.jpg", "a.jpg"}));
    EXPECT_EQ(ListFolder(dir.path(), false).first(), dir.path() + QStringLiteral("/B.jpg"));

    QTemporaryDir tree;
    ASSERT_TRUE(tree.isValid());
    // Only the folder has "sun" in its name here. A search over the whole path would wrongly find
    // this file, for "sun" and for "/sun".
    touch(tree.filePath(QStringLiteral("sun/a.jpg")));
    touch(tree.filePath(QStringLiteral("other/sunset.jpg")));
    touch(tree.filePath(QStringLiteral("Sunrise.JPG")));
    const QStringList found = ListFolder(tree.path(), true);
    EXPECT_EQ(found.size(), 3);
    // The filter keeps the scan's order, which is not by name across folders: descending names
    // alone would put sunset.jpg before Sunrise.JPG.
    EXPECT_EQ(names(FilterFiles(found, eKIND_ALL, QStringLiteral("sun"))), (QStringList{"Sunrise.JPG", "sunset.jpg"}));
    // A leading slash finds names that begin with the rest.
    EXPECT_EQ(names(FilterFiles(found, eKIND_ALL, QStringLiteral("/sun"))), (QStringList{"Sunrise.JPG", "sunset.jpg"}));
    EXPECT_EQ(names(FilterFiles(found, eKIND_ALL, QStringLiteral("/set"))), QStringList());
}

TEST(BatchRules, AutomaticGroupingThresholdsAndTies)
{
    EXPECT_FLOAT_EQ(MatchThreshold(0.5f), 0.5f);
    // 0.9 and 0.1 lie equally far from 0.5, so both lower the threshold by the same 0.1.
    EXPECT_NEAR(MatchThreshold(0.9f), 0.4f, 1e-6f);
    EXPECT_NEAR(MatchThreshold(0.1f), 0.4f, 1e-6f);
    // The upper bound is exclusive: 0.95 is refused, 0.949 accepted. NaN needs its own case
    // because every ordered comparison with it is false, so a test that only looks for values out
    // of range would let it through.
    for (float l : {0.96f, 0.95f, 0.005f, std::numeric_limits<float>::quiet_NaN()})
        EXPECT_FALSE(LuminanceAccepted(l)) << l;
    for (float l : {0.01f, 0.5f, 0.949f})
        EXPECT_TRUE(LuminanceAccepted(l)) << l;

    // A higher index is a newer series, and the search runs from the newest back. With matches
    // 0.7, 0.7, 0.6, index 2 leads first, index 1 beats it and index 0 only equals that, so 1 is
    // chosen. In the 0.99 case index 1 ends the search before the better 0.995 at index 0 counts.
    const struct
    {
        const char* name;
        QVector<int> counts;
        QVector<float> matches;
        int expected;
    } cases[] = {
        {"no series", {}, {}, -1},
        {"equal best: the newest wins", {3, 3, 3}, {0.7f, 0.7f, 0.6f}, 1},
        {"an older one must be greater", {3, 3}, {0.8f, 0.7f}, 0},
        {"a match equal to the threshold is none", {3}, {0.5f}, -1},
        {"0.99 is taken at once", {3, 3}, {0.995f, 0.99f}, 1},
        {"a series of 19 is skipped", {3, 19}, {0.6f, 1.0f}, 0},
        {"a series of 18 still takes one", {18}, {0.6f}, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        QVector<int> asked;
        // The match is supplied through a callback, so the test can record which series were
        // compared at all. Full ones must be passed over before their match is asked for, not
        // merely lose afterwards.
        const int got = ChooseSeries(c.counts, 0.5f, [&](int i) {
            asked << i;
            return c.matches[i];
        });
        EXPECT_EQ(got, c.expected);
        for (int i : asked)
            EXPECT_LE(c.counts[i], iMAX_SERIES_BEFORE_APPEND);
    }
}

TEST(BatchRules, FixedGroupsFillByGroupSizeAndShape)
{
    // Seven equal images in groups of three: 3, 3, 1.
    QVector<SSeriesShape> series;
    for (int i = 0; i < 7; ++i)
    {
        // ChooseFixedGroup only picks an index; the caller updates the series. Images 1, 4 and 7
        // get -1 and open a series, the others fill the one opened last.
        const int k = ChooseFixedGroup(series, 3, 600, 600);
        if (k < 0)
            series.append({1, 600, 600});
        else
            ++series[k].iCount;
    }
    ASSERT_EQ(series.size(), 3);
    EXPECT_EQ(series[0].iCount, 3);
    EXPECT_EQ(series[1].iCount, 3);
    // This series still has two free places, so the -1 for the 400 x 400 image below comes from
    // its size, not from a full group.
    EXPECT_EQ(series[2].iCount, 1);
    // An image of another size starts its own series.
    EXPECT_EQ(ChooseFixedGroup(series, 3, 400, 400), -1);
    EXPECT_EQ(LoadingProgress(100, 7, 7), 80);
    // Loading takes up 80 of the 100 steps, so one of three files gives 80 / 3 = 26.67, cut to 26.
    EXPECT_EQ(LoadingProgress(100, 1, 3), 26);
}

TEST(BatchRules, RefreshThrottle)
{
    QVector<int> redrawn;
    for (int n = 1; n <= 12; ++n)
        if (RefreshRedraws(n, false))
            redrawn << n;
    // From 10 on the step is 3: 10 and 11 are not multiples of it and are left out, 12 is drawn.
    EXPECT_EQ(redrawn, (QVector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 12}));
    // The second argument forces a redraw at a count that was skipped above.
    EXPECT_TRUE(RefreshRedraws(10, true));
    // Each change of step is pinned from both sides, for example 15 still gives 3 and 16 gives 4.
    const struct
    {
        int count, step;
    } steps[] = {{9, 1}, {10, 3}, {15, 3}, {16, 4}, {24, 4}, {25, 5}, {35, 5}, {36, 6},
                 {49, 6}, {50, 10}, {74, 10}, {75, 15}, {99, 15}, {100, 25}, {149, 25}, {150, 50}};
    for (const auto& s : steps)
        EXPECT_EQ(RefreshStep(s.count), s.step) << s.count;
}

TEST(BatchRules, SeriesTitleAndOutputNames)
{
    EXPECT_EQ(SeriesTitle(QStringLiteral("IMG_4711.CR2"), QStringLiteral("IMG_4711-4713"), 0),
              QStringLiteral("IMG_4711-4713_CR2"));
    EXPECT_EQ(SeriesTitle(QStringLiteral("IMG_4711.CR2"), QStringLiteral("IMG_4711-4713"), 3),
              QStringLiteral("IMG_4711-4713"));
    // A name without a dot serves as its own ending, hence the doubled word.
    EXPECT_EQ(SeriesTitle(QStringLiteral("README"), QStringLiteral("README"), 0), QStringLiteral("README_README"));

    QStringList existing;
    // Captures the list by reference, so names added later count as taken in the next call. No
    // file is created on disk.
    const auto exists = [&](const QString& p) { return existing.contains(p); };
    EXPECT_EQ(UniqueOutputPath(QStringLiteral("/out"), QStringLiteral("Serie"), QStringLiteral(".jpg"), exists),
              QStringLiteral("/out/Serie.jpg"));
    existing << QStringLiteral("/out/Serie.jpg");
    EXPECT_EQ(UniqueOutputPath(QStringLiteral("/out"), QStringLiteral("Serie"), QStringLiteral(".jpg"), exists),
              QStringLiteral("/out/Serie_0.jpg"));
    existing << QStringLiteral("/out/Serie_0.jpg");
    EXPECT_EQ(UniqueOutputPath(QStringLiteral("/out"), QStringLiteral("Serie"), QStringLiteral(".jpg"), exists),
              QStringLiteral("/out/Serie_1.jpg"));
}

TEST(BatchRules, CompletionTextWithRemainingTime)
{
    // Part seconds are dropped: 61500 ms is 61 s, so 1 minute 1 second, and 999 ms is 0 s, which
    // leaves out the remaining time altogether. Whole minutes drop the seconds but keep the space
    // after "Minuten".
    const struct
    {
        int processed, total;
        double ms;
        const char* text;
    } cases[] = {
        {2, 5, 192400.0, "2/5 abgeschlossen - geschätze Restzeit: 3 Minuten 12 Sekunden"},
        {5, 5, 0.0, "5/5 abgeschlossen"},
        {4, 5, 999.0, "4/5 abgeschlossen"},
        {1, 5, 61500.0, "1/5 abgeschlossen - geschätze Restzeit: 1 Minute 1 Sekunde"},
        {1, 3, 120000.0, "1/3 abgeschlossen - geschätze Restzeit: 2 Minuten "},
        {1, 3, 45000.0, "1/3 abgeschlossen - geschätze Restzeit: 45 Sekunden"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CompletionText(c.processed, c.total, c.ms), QString::fromUtf8(c.text)) << c.ms;
}

TEST(BatchRules, SeriesAreaHeights)
{
    EXPECT_EQ(SeriesAreaHeightForScreen(899), 315);
    EXPECT_EQ(SeriesAreaHeightForScreen(900), 405);
    // With 0 as first argument both results are the second less 590 (905 - 590 = 315); with 1 they
    // are it less 500 (915 - 500 = 415).
    EXPECT_EQ(SeriesAreaHeight(0, 905), 315);
    EXPECT_EQ(SeriesAreaHeight(0, 1000), 410);
    EXPECT_EQ(SeriesAreaHeight(1, 915), 415);
    EXPECT_EQ(SeriesAreaHeight(1, 1000), 500);
}

TEST(BatchRules, StarRating)
{
    // Ratings stay between 4 and 20 quarters, one to five stars. 999.9 still gets the minimum and
    // 1000 the next quarter; 1e9 is held at 20, and NaN falls to 4.
    const struct
    {
        float marks;
        int quarters;
        const char* text;
    } cases[] = {{500.0f * 9.80665f, 11, " (2.75/5)"}, {1000.0f, 5, " (1.25/5)"}, {999.9f, 4, " (1/5)"},
                 {16000.0f, 20, " (5/5)"},         {2200.0f, 8, " (2/5)"},      {1e9f, 20, " (5/5)"},
                 {std::numeric_limits<float>::quiet_NaN(), 4, " (1/5)"}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(StarQuarters(c.marks), c.quarters) << c.marks;
        // The text is the quarters divided by 4 without trailing zeros: 11 gives 2.75, 8 gives 2.
        // Its leading space belongs to the result.
        EXPECT_EQ(StarRatingText(StarQuarters(c.marks)), QLatin1String(c.text)) << c.marks;
    }
}
