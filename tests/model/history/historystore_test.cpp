// The history store: its file names, the index, the validity rules, the
// readers' defaults, the lists, the removal of duplicates, the clean-up to
// its limits and clearing, which deletes only the store's own files.
#include "model/historystore.h"

#include "tests/support/harness.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{
// Runs CHistoryStore against real files: the tests write entry files by hand, set the index, call
// the store, then check its answers and what is left on disk. Entries lie in a History folder
// inside a temporary directory, while the pictures and projects they name lie beside that folder,
// so a test can tell the two apart. The helpers do not move the index, so a test sets it before it
// asks for lists. Each test builds its own Store and shares nothing with the others.
struct Store
{
    // The folder ends in a slash because bare file names are appended to it. It must exist before
    // the helpers run, as opening a QFile creates no missing folders.
    Store() : folder(dir.path() + QStringLiteral("/History/")), store(folder) { QDir().mkpath(folder); }

    // Returns the full path, which is what an entry stores. The same name gives the same path
    // again, which is how two entries come to be duplicates.
    QString touch(const QString& name)
    {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
        return f.fileName();
    }
    // An image entry of the given files (made to exist) or a project entry.
    void image(int n, const QStringList& names, int family = 0)
    {
        // QSettings writes its file at the latest when it is destroyed, so the entry is complete
        // once the helper returns.
        QSettings s(store.EntryPath(n), QSettings::IniFormat);
        s.setValue(QStringLiteral("IsProject"), false);
        s.setValue(QStringLiteral("ProductFamily"), family);
        s.setValue(QStringLiteral("Images"), names.size());
        // Keys count from zero with five digits: two names give Images = 2 with ImagePath_00000
        // and ImagePath_00001.
        for (int i = 0; i < names.size(); ++i)
            s.setValue(QString::asprintf("ImagePath_%05d", i), touch(names[i]));
    }
    void project(int n, const QString& name, int day = 2460000)
    {
        QSettings s(store.EntryPath(n), QSettings::IniFormat);
        s.setValue(QStringLiteral("IsProject"), true);
        s.setValue(QStringLiteral("ProductFamily"), 0);
        s.setValue(QStringLiteral("ProjectPath"), touch(name));
        s.setValue(QStringLiteral("NumberOfDay"), day);
        // An empty thumbnail is enough, since the tests check only whether it exists.
        QFile thumb(CHistoryStore::ThumbnailPath(store.EntryPath(n)));
        EXPECT_TRUE(thumb.open(QIODevice::WriteOnly));
    }

    // Members are initialised in this order: folder needs dir, and store needs folder. Reordering
    // them would use a member before its construction.
    QTemporaryDir dir;
    QString folder;
    CHistoryStore store;
};
}  // namespace

TEST(HistoryStore, NamesIndexAndReadersDefaults)
{
    Store s;
    EXPECT_EQ(s.store.GetHistoryIndex(), 0);
    EXPECT_EQ(s.store.EntryPath(42), s.folder + QStringLiteral("hist_000000042.ini"));
    EXPECT_EQ(CHistoryStore::ThumbnailPath(s.store.EntryPath(42)), s.folder + QStringLiteral("image_000000042.png"));
    // Only the file name changes, never a folder that happens to hold "hist".
    EXPECT_EQ(CHistoryStore::ThumbnailPath(QStringLiteral("/home/hist.ini/History/hist_000000007.ini")),
              QStringLiteral("/home/hist.ini/History/image_000000007.png"));
    s.store.SetHistoryIndex(5);
    EXPECT_EQ(s.store.GetHistoryIndex(), 5);
    EXPECT_EQ(QSettings(s.folder + "index.ini", QSettings::IniFormat).value("Index").toInt(), 5);

    // A file without keys reads as the defaults.
    const QString empty = s.store.EntryPath(1);
    QFile(empty).open(QIODevice::WriteOnly);
    EXPECT_FALSE(s.store.IsHistoryEntryProject(empty));
    EXPECT_EQ(s.store.GetHistoryEntryProductFamily(empty), -1);
    EXPECT_EQ(s.store.GetHistoryEntryJulianDay(empty), 134217727);
    EXPECT_EQ(s.store.GetHistoryEntryWidth(empty), -1);
    EXPECT_EQ(s.store.GetHistoryEntryHeight(empty), -1);
    // A missing count reads as 1 although no path is found, so the count alone does not prove that
    // there are files.
    EXPECT_EQ(s.store.GetHistoryEntryImages(empty), 1);
    EXPECT_TRUE(s.store.GetHistoryEntryFilePaths(empty).isEmpty());
    EXPECT_EQ(s.store.GetHistoryEntryTimeDate(empty), QStringLiteral(", "));
    EXPECT_FALSE(s.store.IsHistoryEntryValid(empty));
}

TEST(HistoryStore, ValidityDecidesWhatTheListsHold)
{
    Store s;
    s.image(1, {"a.tif", "b.tif"});
    s.project(2, "p1.hdrp");
    s.image(3, {"c.tif"}, 1);  // another product family
    s.image(4, {"d.tif", "e.tif"});
    QFile::remove(s.dir.filePath("e.tif"));  // one of its files is gone
    s.image(5, {});                          // no images: valid
    s.project(6, "p2.hdrp");
    s.image(9, {"f.tif"});  // above the index: never looked at
    {
        // Without ProductFamily the entry reads as -1 and stays out of the lists, although entry 5
        // shows that having no images is no obstacle. The braces get the file written before the
        // store reads it.
        QSettings noFamily(s.store.EntryPath(7), QSettings::IniFormat);
        noFamily.setValue("IsProject", false);
        noFamily.setValue("Images", 0);
    }
    // Number 8 has no file, so a gap below the index must do no harm.
    s.store.SetHistoryIndex(8);

    QStringList projects, images, both;
    s.store.CreateHistoryLists(&projects, &images, true, true, false);
    EXPECT_EQ(projects, QStringList({s.store.EntryPath(2), s.store.EntryPath(6)}));
    EXPECT_EQ(images, QStringList({s.store.EntryPath(1), s.store.EntryPath(5)}));
    s.store.CreateHistoryList(&both, true, true);
    EXPECT_EQ(both.size(), 4);
    // The list still holds four entries here; it can equal images only if the call replaces the
    // contents instead of appending.
    s.store.CreateHistoryList(&both, false, true);
    EXPECT_EQ(both, images);
    EXPECT_EQ(s.store.GetHistoryEntryFilePaths(s.store.EntryPath(1)),
              QStringList({s.dir.filePath("a.tif"), s.dir.filePath("b.tif")}));
    EXPECT_EQ(s.store.GetHistoryEntryJulianDay(s.store.EntryPath(2)), 2460000);
}

TEST(HistoryStore, DuplicatesGoAndTheCleanupKeepsTheNewest)
{
    Store s;
    s.image(1, {"a.tif", "b.tif"});
    s.image(2, {"a.tif", "b.tif"});
    s.image(3, {"b.tif", "a.tif"});  // another order: no duplicate
    s.project(4, "p.hdrp");
    s.project(5, "p.hdrp");
    s.store.SetHistoryIndex(5);
    // The entry passed in survives and its earlier twin goes: 2 stays, 1 is deleted.
    s.store.HistoryRemoveDoubleEntriesByIndex(2);
    EXPECT_FALSE(QFile::exists(s.store.EntryPath(1)));
    EXPECT_TRUE(QFile::exists(s.store.EntryPath(2)));
    EXPECT_TRUE(QFile::exists(s.store.EntryPath(3)));
    s.store.HistoryRemoveDoubleEntriesByIndex(5);
    EXPECT_FALSE(QFile::exists(s.store.EntryPath(4)));
    EXPECT_TRUE(QFile::exists(s.store.EntryPath(5)));
    // Removal leaves gaps; the index is neither lowered nor are entries renumbered.
    EXPECT_EQ(s.store.GetHistoryIndex(), 5);
}

TEST(HistoryStore, CleanupRemovesTheOldestProjectBeyond500WithItsThumbnail)
{
    Store s;
    for (int n = 1; n <= 501; ++n)
        s.project(n, QStringLiteral("p%1.hdrp").arg(n));
    s.store.SetHistoryIndex(501);
    // 501 entries against a limit of 500 means exactly one goes. All share the same default day,
    // so the lowest number decides which is the oldest.
    s.store.CleanupHistoryEntries();
    EXPECT_FALSE(QFile::exists(s.store.EntryPath(1)));
    EXPECT_FALSE(QFile::exists(CHistoryStore::ThumbnailPath(s.store.EntryPath(1))));
    EXPECT_TRUE(QFile::exists(s.store.EntryPath(2)));
    EXPECT_TRUE(QFile::exists(CHistoryStore::ThumbnailPath(s.store.EntryPath(2))));
    QStringList projects;
    s.store.CreateHistoryList(&projects, true, false);
    EXPECT_EQ(projects.size(), 500);
    // At the limit nothing more goes.
    s.store.CleanupHistoryEntries();
    s.store.CreateHistoryList(&projects, true, false);
    EXPECT_EQ(projects.size(), 500);
}

TEST(HistoryStore, ClearAllDeletesOnlyTheStoresOwnFiles)
{
    Store s;
    s.project(1, "p.hdrp");
    s.image(2, {"a.tif"});
    s.store.SetHistoryIndex(2);
    // Near misses of the store's names: hist_mine.ini has no number and image_1.png too few
    // digits, so matching by prefix and ending alone would delete them.
    const QStringList foreign = {"notes.txt", "hist_mine.ini", "image_1.png", "photo.png"};
    for (const QString& name : foreign)
        QFile(s.folder + name).open(QIODevice::WriteOnly);
    QDir().mkpath(s.folder + "sub.dir");
    s.store.HistoryClearAll();
    EXPECT_EQ(s.store.GetHistoryIndex(), 0);
    // Listed after the index was read, so this also shows that reading it does not bring index.ini
    // back.
    QStringList left = QDir(s.folder).entryList(QDir::Files);
    left.sort();
    QStringList expected = foreign;
    expected.sort();
    EXPECT_EQ(left, expected);
    EXPECT_TRUE(QDir(s.folder + "sub.dir").exists());
    // The listed files outside the folder are untouched.
    EXPECT_TRUE(QFile::exists(s.dir.filePath("p.hdrp")));
    QStringList all;
    s.store.CreateHistoryList(&all, true, true);
    EXPECT_TRUE(all.isEmpty());
}

TEST(HistoryStore, HostileIndexAndPictureCountsStayBounded)
{
    // Index 2^31 - 1 once meant 2^31 file checks (and an overflow), Images
    // 2^31 - 1 a list that grew past a gigabyte: the lists follow the entry
    // files that exist, and a count beyond a series is no valid entry.
    Store s;
    s.image(1, {"a.tif"});
    s.image(5, {"b.tif"});
    {
        // Family and first picture are valid, so only the count can make this entry fail.
        QSettings huge(s.store.EntryPath(3), QSettings::IniFormat);
        huge.setValue("IsProject", false);
        huge.setValue("ProductFamily", 0);
        huge.setValue("Images", 2147483647);
        huge.setValue("ImagePath_00000", s.touch("c.tif"));
    }
    QSettings(s.folder + "index.ini", QSettings::IniFormat).setValue("Index", 2147483647);
    // Too large an index is cut to the maximum, not reset to 0, so entries 1 and 5 are still
    // listed.
    EXPECT_EQ(s.store.GetHistoryIndex(), CHistoryStore::iMAX_INDEX);
    QStringList projects, images;
    s.store.CreateHistoryLists(&projects, &images, true, true, false);
    EXPECT_EQ(images, QStringList({s.store.EntryPath(1), s.store.EntryPath(5)}));
    const QString huge = s.store.EntryPath(3);
    EXPECT_FALSE(s.store.IsHistoryEntryValid(huge));
    EXPECT_TRUE(s.store.GetHistoryEntryFilePaths(huge).isEmpty());
    // A count out of range reads as 0, unlike a missing one, which reads as 1.
    EXPECT_EQ(s.store.GetHistoryEntryImages(huge), 0);
    s.store.HistoryRemoveDoubleEntriesByIndex(3);
    EXPECT_TRUE(QFile::exists(s.store.EntryPath(1)));

    QSettings(s.folder + "index.ini", QSettings::IniFormat).setValue("Index", -5);
    EXPECT_EQ(s.store.GetHistoryIndex(), 0);
    // Entries 1 and 5 still exist, but with index 0 none is listed, and the earlier contents of
    // images are dropped.
    s.store.CreateHistoryList(&images, true, true);
    EXPECT_TRUE(images.isEmpty());
}
