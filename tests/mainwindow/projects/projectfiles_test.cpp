// Folder copy and removal, project names, the staged save's commit, and the
// buffer files of the painters (raw or in Qt's zlib framing).
#include "model/projectfiles.h"
#include "model/TW_ImageBufferIO.h"
#include "tests/mainwindow/projects/projectwindow.h"
#include "tests/support/harness.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <zlib.h>

#include <vector>

using hdrtest::writeFile;
using projecttest::readFile;

TEST(ProjectFiles, NamesFollowTheLastSlashAndDot)
{
    struct Case
    {
        const char* path;
        const char* folder;
        const char* name;
        const char* data;
    } cases[] = {
        {"/p/Abend.hdrTessaly", "/p", "Abend", "/p/Abend.data"},
        {"/p/My.Project.hdrTessaly", "/p", "My.Project", "/p/My.Project.data"},
        {"/p.x/noext", "/p.x", "noext", "/p.x/noext.data"},
    };
    for (const Case& c : cases)
    {
        const HDRProjectFiles::SProjectPaths p = HDRProjectFiles::PathsOf(QString::fromUtf8(c.path));
        EXPECT_EQ(p.sFolder, QString::fromUtf8(c.folder)) << c.path;
        EXPECT_EQ(p.sName, QString::fromUtf8(c.name)) << c.path;
        EXPECT_EQ(p.sDataFolder, QString::fromUtf8(c.data)) << c.path;
    }
    EXPECT_TRUE(HDRProjectFiles::IsUndoFolderName("temp0"));
    EXPECT_TRUE(HDRProjectFiles::IsUndoFolderName("temp123"));
    for (const char* name : {"templates", "temp", "temp1a", "xtemp1", "temp-1"})
        EXPECT_FALSE(HDRProjectFiles::IsUndoFolderName(QString::fromUtf8(name))) << name;
}

TEST(ProjectFiles, RemoveDirTakesHiddenAndNestedEntriesButNeverFollowsLinks)
{
    QTemporaryDir dir;
    const QString root = dir.filePath("gone");
    writeFile(root + "/.hidden", "h");
    writeFile(root + "/a/b/c.dat", "c");
    const QString outside = dir.filePath("outside");
    writeFile(outside + "/keep.dat", "k");
    ASSERT_TRUE(QFile::link(outside, root + "/a/link"));
    ASSERT_TRUE(QFile::link(outside + "/keep.dat", root + "/filelink"));

    EXPECT_TRUE(HDRProjectFiles::RemoveDir(root));
    EXPECT_FALSE(QFileInfo::exists(root));
    EXPECT_EQ(readFile(outside + "/keep.dat"), QByteArray("k"));
    EXPECT_TRUE(HDRProjectFiles::RemoveDir(dir.filePath("never-there")));

    // A link in place of the folder goes itself; its target stays.
    const QString linked = dir.filePath("linked");
    ASSERT_TRUE(QFile::link(outside, linked));
    EXPECT_TRUE(HDRProjectFiles::RemoveDir(linked));
    EXPECT_FALSE(QFileInfo(linked).isSymLink());
    EXPECT_EQ(readFile(outside + "/keep.dat"), QByteArray("k"));
}

TEST(ProjectFiles, CopyDirCopiesTreesReplacesOrKeepsTargetsAndSkipsLinks)
{
    QTemporaryDir dir;
    const QString src = dir.filePath("src");
    writeFile(src + "/undo.dat", "new");
    writeFile(src + "/.hidden", "h");
    writeFile(src + "/sub/deep/x.ini", "x");
    // A link back to the source would make a naive copy loop.
    ASSERT_TRUE(QFile::link(src, src + "/sub/loop"));

    // Into a fresh destination: everything, parents created.
    const QString fresh = dir.filePath("a/b/fresh");
    EXPECT_TRUE(HDRProjectFiles::CopyDir(src, fresh, true));
    EXPECT_EQ(readFile(fresh + "/undo.dat"), QByteArray("new"));
    EXPECT_EQ(readFile(fresh + "/.hidden"), QByteArray("h"));
    EXPECT_EQ(readFile(fresh + "/sub/deep/x.ini"), QByteArray("x"));
    EXPECT_FALSE(QFileInfo::exists(fresh + "/sub/loop"));

    // Into an existing one: with override same names are replaced, others stay.
    const QString existing = dir.filePath("existing");
    writeFile(existing + "/undo.dat", "old");
    writeFile(existing + "/other.dat", "o");
    EXPECT_TRUE(HDRProjectFiles::CopyDir(src, existing, true));
    EXPECT_EQ(readFile(existing + "/undo.dat"), QByteArray("new"));
    EXPECT_EQ(readFile(existing + "/other.dat"), QByteArray("o"));

    // Without override the old file stays and the copy reports failure, but
    // the rest is copied all the same.
    const QString kept = dir.filePath("kept");
    writeFile(kept + "/undo.dat", "old");
    EXPECT_FALSE(HDRProjectFiles::CopyDir(src, kept, false));
    EXPECT_EQ(readFile(kept + "/undo.dat"), QByteArray("old"));
    EXPECT_EQ(readFile(kept + "/sub/deep/x.ini"), QByteArray("x"));

    // A missing source creates nothing.
    EXPECT_FALSE(HDRProjectFiles::CopyDir(dir.filePath("missing"), dir.filePath("none"), true));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("none")));
}

// Links in the destination are refused, never written through: a linked
// destination, a linked sub-folder, and a (dangling) link in place of a file.
TEST(ProjectFiles, CopyDirNeverWritesThroughLinksOfTheDestination)
{
    QTemporaryDir dir;
    const QString src = dir.filePath("src");
    writeFile(src + "/undo.dat", "new");
    writeFile(src + "/sub/x.ini", "x");
    const QString outside = dir.filePath("outside");
    writeFile(outside + "/keep.txt", "keep");
    for (bool override : {true, false})
    {
        SCOPED_TRACE(override);
        const QString linkedRoot = dir.filePath(override ? "lr1" : "lr0");
        ASSERT_TRUE(QFile::link(outside, linkedRoot));
        EXPECT_FALSE(HDRProjectFiles::CopyDir(src, linkedRoot, override));
        EXPECT_FALSE(HDRProjectFiles::CopyDir(src, linkedRoot + "/", override));

        const QString dst = dir.filePath(override ? "d1" : "d0");
        QDir().mkpath(dst);
        ASSERT_TRUE(QFile::link(outside, dst + "/sub"));
        ASSERT_TRUE(QFile::link(outside + "/created.dat", dst + "/undo.dat"));  // dangling
        const bool ok = HDRProjectFiles::CopyDir(src, dst, override);
        EXPECT_FALSE(ok);
        EXPECT_EQ(QDir(outside).entryList(QDir::Files), QStringList{"keep.txt"});
        EXPECT_EQ(readFile(outside + "/keep.txt"), QByteArray("keep"));
        // Overriding replaces the file link itself; the linked folder stays refused.
        EXPECT_EQ(QFileInfo(dst + "/undo.dat").isSymLink(), !override);
        EXPECT_TRUE(QFileInfo(dst + "/sub").isSymLink());
    }
}

TEST(ProjectFiles, StagedSaveReplacesTheProjectOnlyOnCommit)
{
    QTemporaryDir dir;
    const QString project = dir.filePath("Abend.hdrTessaly");
    writeFile(project, "old head");
    writeFile(dir.filePath("Abend.data/CMap0000.dat"), "old buffer");
    writeFile(dir.filePath("Abend.data/kept.dat"), "kept");

    ASSERT_TRUE(HDRProjectFiles::PrepareStaging(project));
    const QString staged = HDRProjectFiles::StagingDataFolder(project);
    // The staging starts with the earlier files (linked, so writing a new file
    // in their place never touches the earlier project).
    EXPECT_EQ(readFile(staged + "/kept.dat"), QByteArray("kept"));
    ASSERT_TRUE(QFile::remove(staged + "/CMap0000.dat"));
    writeFile(staged + "/CMap0000.dat", "new buffer");
    writeFile(HDRProjectFiles::StagingFile(project), "new head");
    EXPECT_EQ(readFile(dir.filePath("Abend.data/CMap0000.dat")), QByteArray("old buffer"));

    // Discarding leaves the earlier project untouched.
    HDRProjectFiles::DiscardStaged(project);
    EXPECT_EQ(readFile(project), QByteArray("old head"));
    EXPECT_EQ(readFile(dir.filePath("Abend.data/CMap0000.dat")), QByteArray("old buffer"));
    EXPECT_FALSE(QFileInfo::exists(staged));

    ASSERT_TRUE(HDRProjectFiles::PrepareStaging(project));
    ASSERT_TRUE(QFile::remove(staged + "/CMap0000.dat"));
    writeFile(staged + "/CMap0000.dat", "new buffer");
    writeFile(HDRProjectFiles::StagingFile(project), "new head");
    ASSERT_TRUE(HDRProjectFiles::CommitStaged(project));
    EXPECT_EQ(readFile(project), QByteArray("new head"));
    EXPECT_EQ(readFile(dir.filePath("Abend.data/CMap0000.dat")), QByteArray("new buffer"));
    EXPECT_EQ(readFile(dir.filePath("Abend.data/kept.dat")), QByteArray("kept"));
    // Nothing of the staging is left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({"Abend.data", "Abend.hdrTessaly"}));
}

// A commit stopped between its two renames (the data folder in place, the
// project file not yet), as a kill would leave it: the next opening completes
// it while the staged project is whole and puts the earlier one back when not.
TEST(ProjectFiles, ACommitStoppedBetweenItsRenamesIsCompletedOrRolledBack)
{
    for (const bool stagedFileLost : {false, true})
    {
        SCOPED_TRACE(stagedFileLost ? "rolled back" : "completed");
        QTemporaryDir dir, outside;
        writeFile(outside.filePath("canary.dat"), "canary");
        const QString project = dir.filePath("Abend.hdrTessaly");
        writeFile(project, "old head");
        writeFile(dir.filePath("Abend.data/CMap0000.dat"), "old buffer");
        // A link inside the data folder: neither followed nor saved through.
        ASSERT_TRUE(QFile::link(outside.path(), dir.filePath("Abend.data/elsewhere")));
        EXPECT_EQ(HDRProjectFiles::RecoverInterruptedCommit(project), HDRProjectFiles::ECommitRecovery::None);
        QString refusal;
        EXPECT_FALSE(HDRProjectFiles::PrepareStaging(project, &refusal));
        EXPECT_TRUE(refusal.contains(QStringLiteral("Abend.data/elsewhere: eine Verknüpfung"))) << refusal.toStdString();
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList({"Abend.data", "Abend.hdrTessaly"}));
        ASSERT_TRUE(QFile::remove(dir.filePath("Abend.data/elsewhere")));

        ASSERT_TRUE(HDRProjectFiles::PrepareStaging(project));
        const QString staged = HDRProjectFiles::StagingDataFolder(project);
        ASSERT_TRUE(QFile::remove(staged + "/CMap0000.dat"));
        writeFile(staged + "/CMap0000.dat", "new buffer");
        writeFile(HDRProjectFiles::StagingFile(project), "new head");
        int stops = 0;
        HDRProjectFiles::SetCommitStepHook([&stops](HDRProjectFiles::ECommitStep step) {
            if (step != HDRProjectFiles::ECommitStep::DataInPlace)
                return true;
            ++stops;
            return false;
        });
        EXPECT_FALSE(HDRProjectFiles::CommitStaged(project));
        HDRProjectFiles::SetCommitStepHook(nullptr);
        ASSERT_EQ(stops, 1);
        // Half-done: the old head with the new data, the old data aside.
        EXPECT_EQ(readFile(project), QByteArray("old head"));
        EXPECT_EQ(readFile(dir.filePath("Abend.data/CMap0000.dat")), QByteArray("new buffer"));
        EXPECT_EQ(readFile(dir.filePath(".Abend.old.data/CMap0000.dat")), QByteArray("old buffer"));

        if (stagedFileLost)
        {
            ASSERT_TRUE(QFile::remove(HDRProjectFiles::StagingFile(project)));
        }
        EXPECT_EQ(HDRProjectFiles::RecoverInterruptedCommit(project),
                  stagedFileLost ? HDRProjectFiles::ECommitRecovery::RolledBack
                                 : HDRProjectFiles::ECommitRecovery::Completed);
        EXPECT_EQ(readFile(project), QByteArray(stagedFileLost ? "old head" : "new head"));
        EXPECT_EQ(readFile(dir.filePath("Abend.data/CMap0000.dat")),
                  QByteArray(stagedFileLost ? "old buffer" : "new buffer"));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList({"Abend.data", "Abend.hdrTessaly"}));
        // Nothing outside was touched; a second opening finds nothing to do.
        EXPECT_EQ(QDir(outside.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{"canary.dat"});
        EXPECT_EQ(readFile(outside.filePath("canary.dat")), QByteArray("canary"));
        EXPECT_EQ(HDRProjectFiles::RecoverInterruptedCommit(project), HDRProjectFiles::ECommitRecovery::None);
    }
}

TEST(ProjectFiles, BufferFilesAreRawOrLengthPlusZlibAndShortFilesAreRefused)
{
    QTemporaryDir dir;
    const int w = 37, h = 11, bpp = 6;
    std::vector<unsigned char> data((size_t)w * h * bpp);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = (unsigned char)(i * 7 + i / 13);
    QString paths[2] = {dir.filePath("raw.dat"), dir.filePath("none.dat")};
    unsigned char* buffers[2] = {data.data(), nullptr};  // a null buffer is skipped
    int widths[2] = {w, w}, heights[2] = {h, h}, bpps[2] = {bpp, bpp};

    {
        hdrtest::BufferCompression off(0, 6);
        EXPECT_EQ(HDRMainWindowServices::MT_SaveDataBuffer(2, paths, buffers, widths, heights, bpps), 0);
        EXPECT_EQ(QFileInfo(paths[0]).size(), (qint64)data.size());
        EXPECT_FALSE(QFileInfo::exists(paths[1]));
    }
    {
        hdrtest::BufferCompression on(1, 6);
        paths[0] = dir.filePath("packed.dat");
        EXPECT_EQ(HDRMainWindowServices::MT_SaveDataBuffer(1, paths, buffers, widths, heights, bpps), 0);
        const QByteArray file = readFile(paths[0]);
        ASSERT_GT(file.size(), 4);
        const auto* b = reinterpret_cast<const unsigned char*>(file.constData());
        EXPECT_EQ(((quint32)b[0] << 24) | ((quint32)b[1] << 16) | ((quint32)b[2] << 8) | b[3], (quint32)data.size());
        std::vector<unsigned char> inflated(data.size() + 16);
        uLongf length = (uLongf)inflated.size();
        ASSERT_EQ(uncompress(inflated.data(), &length, b + 4, (uLong)(file.size() - 4)), Z_OK);
        ASSERT_EQ(length, (uLongf)data.size());
        EXPECT_TRUE(std::equal(data.begin(), data.end(), inflated.begin()));

        std::vector<unsigned char> back(data.size(), 0);
        unsigned char* into[1] = {back.data()};
        EXPECT_EQ(HDRMainWindowServices::MT_LoadDataBuffer(1, paths, into, widths, heights, bpps), 0);
        EXPECT_EQ(back, data);

        // A cut file is refused and leaves the buffer as it was.
        writeFile(paths[0], file.left(file.size() / 2));
        std::vector<unsigned char> untouched(data.size(), 0xAB);
        into[0] = untouched.data();
        EXPECT_NE(HDRMainWindowServices::MT_LoadDataBuffer(1, paths, into, widths, heights, bpps), 0);
        EXPECT_TRUE(std::all_of(untouched.begin(), untouched.end(), [](unsigned char c) { return c == 0xAB; }));
    }
    EXPECT_EQ(HDRMainWindowServices::MT_SaveDataBuffer(1, nullptr, buffers, widths, heights, bpps), -2);
    EXPECT_EQ(HDRMainWindowServices::MT_SaveDataBuffer(0, paths, buffers, widths, heights, bpps), 0);
}
