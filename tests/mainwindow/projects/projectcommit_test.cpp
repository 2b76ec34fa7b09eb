// The staged save's commit against kills, copies and planted states: a save
// killed at each of its steps (in a child process), opened in place and
// opened from a copy made with `cp -a` (same contents, new inodes), always
// opens one whole version, the same in both; planted markers, links and
// foreign folders are refused with a reason and leave everything as it was.
#include "model/projectfiles.h"
#include "services/hdrsafefile.h"
#include "tests/mainwindow/projects/projectwindow.h"
#include "tests/support/harness.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include <sys/wait.h>
#include <unistd.h>

using HDRProjectFiles::ECommitRecovery;
using HDRProjectFiles::ECommitStep;
using projecttest::readFile;

namespace
{
QStringList folderEntries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// The project "p" of a folder: its file says which version it is, and so
// does every file of its data folder but "kept.dat", which no save writes
// again.
struct CommitProject
{
    explicit CommitProject(const QString& f) : folder(f) {}
    QString folder;
    QString file() const { return folder + QStringLiteral("/p.hdrTessaly"); }
    QString data() const { return folder + QStringLiteral("/p.data"); }

    // Saves version `tag` through the staging and the commit. `step` runs
    // before each staged file is written and after each step of the commit;
    // returning false stops the save there.
    bool save(const QByteArray& tag, const std::function<bool()>& step = [] { return true; }) const
    {
        if (!HDRProjectFiles::PrepareStaging(file()))
            return false;
        const QString staged = HDRProjectFiles::StagingDataFolder(file());
        for (const char* name : {"CMap0000.dat", "MWMap0000.dat", "temp0/undo.dat"})
        {
            if (!step())
                return false;
            QDir().mkpath(QFileInfo(staged + QLatin1Char('/') + QLatin1String(name)).path());
            if (!HDRProjectFiles::WriteFileWhole(staged + QLatin1Char('/') + QLatin1String(name),
                                                 tag + " " + name, nullptr))
                return false;
        }
        if (!QFileInfo::exists(staged + QStringLiteral("/kept.dat")) &&
            !HDRProjectFiles::WriteFileWhole(staged + QStringLiteral("/kept.dat"), "kept", nullptr))
            return false;
        if (!step() || !HDRProjectFiles::WriteFileWhole(HDRProjectFiles::StagingFile(file()),
                                                        "[General]\nVersion=200\nTag=" + tag + "\n", nullptr))
            return false;
        HDRProjectFiles::SetCommitStepHook([&step](ECommitStep) { return step(); });
        const bool committed = HDRProjectFiles::CommitStaged(file());
        HDRProjectFiles::SetCommitStepHook(nullptr);
        return committed;
    }
    // An earlier version's project: written in place, without a generation.
    void writeEarlierVersion(const QByteArray& tag) const
    {
        hdrtest::writeFile(file(), "[General]\nVersion=200\nTag=" + tag + "\n");
        for (const char* name : {"CMap0000.dat", "MWMap0000.dat", "temp0/undo.dat"})
            hdrtest::writeFile(data() + QLatin1Char('/') + QLatin1String(name), tag + " " + name);
        hdrtest::writeFile(data() + QStringLiteral("/kept.dat"), "kept");
    }
    // The version the file and every data file hold; "mixed" when they
    // differ, "missing" when a part is missing.
    QByteArray version() const
    {
        const QByteArray head = readFile(file());
        const int at = head.indexOf("Tag=");
        if (at < 0 || readFile(data() + QStringLiteral("/kept.dat")) != "kept")
            return "missing";
        const QByteArray tag = head.mid(at + 4, head.indexOf('\n', at) - at - 4);
        for (const char* name : {"CMap0000.dat", "MWMap0000.dat", "temp0/undo.dat"})
            if (readFile(data() + QLatin1Char('/') + QLatin1String(name)) != tag + " " + name)
                return "mixed";
        return tag;
    }
};

// `cp -a`: the same contents, links and times, but new inodes.
void copyFolder(const QString& from, const QString& to)
{
    QProcess cp;
    cp.start(QStringLiteral("cp"), {QStringLiteral("-a"), from, to});
    ASSERT_TRUE(cp.waitForFinished(60000));
    ASSERT_EQ(cp.exitCode(), 0) << cp.readAllStandardError().toStdString();
}

// Runs a save of version "new" in a child process that dies (_exit, no
// clean-up) at the k-th step; true when the save finished before step k.
bool saveKilledAt(const CommitProject& project, int k)
{
    fflush(nullptr);
    const pid_t child = fork();
    if (child == 0)
    {
        int steps = 0;
        const bool saved = project.save("new", [&steps, k] {
            if (++steps == k)
                _exit(3);
            return true;
        });
        _exit(saved ? 0 : 1);
    }
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 1) << "the save failed at step " << k;
    return WEXITSTATUS(status) == 0;
}
}  // namespace

// A save killed at every one of its steps, in turn: the first save into an
// empty folder and a later one over a project of this version or of an
// earlier version (no generation yet), each with the project file left alone
// or with a line appended to it after the kill. Opened in place and opened
// from a `cp -a` copy of the folder, no complete data is deleted: the project
// opens whole, the same version in both, the new one as soon as the commit's
// marker was written (a first save's file edited afterwards keeps its data),
// and nothing of the commit is left; where the edited file could belong to
// either version, opening and saving are refused, naming the file, and
// nothing changes.
TEST(ProjectCommit, ASaveKilledAtAnyStepOpensWholeOrIsRefusedInPlaceAndFromACopy)
{
    enum class EBefore
    {
        Nothing,
        ThisVersion,
        EarlierVersion,
    };
    for (const EBefore before : {EBefore::Nothing, EBefore::ThisVersion, EBefore::EarlierVersion})
        for (const bool edited : {false, true})
        {
            int finishedAt = 0;
            for (int k = 1; finishedAt == 0 && k < 40; ++k)
            {
                SCOPED_TRACE(testing::Message() << "before: " << (int)before << (edited ? ", edited" : "")
                                                << ", killed at step " << k);
                QTemporaryDir dir, copies;
                const CommitProject project(dir.filePath(QStringLiteral("work")));
                ASSERT_TRUE(QDir().mkpath(project.folder));
                if (before == EBefore::EarlierVersion)
                {
                    project.writeEarlierVersion("old");
                }
                else if (before == EBefore::ThisVersion)
                {
                    ASSERT_TRUE(project.save("old"));
                }
                const QByteArray earlier = before == EBefore::Nothing ? "missing" : "old";
                ASSERT_EQ(project.version(), earlier);

                if (saveKilledAt(project, k))
                    finishedAt = k;
                const bool markerWritten = QFileInfo::exists(project.folder + QStringLiteral("/.p.commit"));
                if (edited && QFileInfo(project.file()).isFile())
                {
                    QFile f(project.file());
                    ASSERT_TRUE(f.open(QIODevice::Append));
                    ASSERT_EQ(f.write("Edited=1\n"), 9);
                }
                const QString copy = copies.filePath(QStringLiteral("copy"));
                copyFolder(project.folder, copy);
                const CommitProject copied(copy);
                // Only a first save's file is told apart from an earlier one
                // after an edit: there was none.
                const bool refused = markerWritten && edited && before != EBefore::Nothing;

                for (const CommitProject* opened : {&project, &copied})
                {
                    const QStringList listing = projecttest::folderListing(opened->folder);
                    QString detail;
                    const ECommitRecovery recovery = HDRProjectFiles::RecoverInterruptedCommit(opened->file(), &detail);
                    if (refused)
                    {
                        EXPECT_EQ(recovery, ECommitRecovery::Refused);
                        EXPECT_TRUE(detail.contains(QStringLiteral("p.hdrTessaly: "))) << detail.toStdString();
                        QString failure;
                        EXPECT_FALSE(HDRProjectFiles::PrepareStaging(opened->file(), &failure));
                        EXPECT_EQ(projecttest::folderListing(opened->folder), listing);
                        continue;
                    }
                    EXPECT_EQ(recovery, markerWritten ? ECommitRecovery::Completed : ECommitRecovery::None)
                        << detail.toStdString();
                    EXPECT_EQ(opened->version(), markerWritten || finishedAt ? QByteArray("new") : earlier);
                    for (const QString& name : folderEntries(opened->folder))
                        EXPECT_TRUE(name == "p.hdrTessaly" || name == "p.data" || name.startsWith(".p.saving"))
                            << name.toStdString();
                    // A save that never reached its commit leaves its staging
                    // for the next save to discard.
                    EXPECT_TRUE(opened->save("later"));
                    EXPECT_EQ(opened->version(), QByteArray("later"));
                    EXPECT_EQ(folderEntries(opened->folder), QStringList({"p.data", "p.hdrTessaly"}));
                }
            }
            // Every step was a kill point once, and the last run saved whole.
            EXPECT_GT(finishedAt, 8);
        }
}

// A commit stopped after its data folder is in place but its new file is
// lost (removed by hand, or not copied): the earlier project comes back,
// in place and in a copy, and the new data goes (the marker proves it is
// the staged data). So it does under a marker of format 2, which the version
// before wrote without the earlier file's digest, by that version's rule.
TEST(ProjectCommit, ACommitWhoseNewFileIsLostRollsBackInPlaceAndInACopy)
{
    for (const int format : {3, 2})
        for (const ECommitStep stop : {ECommitStep::MarkerWritten, ECommitStep::DataAside, ECommitStep::DataInPlace})
            for (const bool copy : {false, true})
            {
                SCOPED_TRACE(testing::Message() << "format " << format << ", stopped at " << (int)stop
                                                << (copy ? ", copied" : ""));
                QTemporaryDir dir;
                CommitProject project(dir.filePath(QStringLiteral("work")));
                ASSERT_TRUE(QDir().mkpath(project.folder));
                ASSERT_TRUE(project.save("old"));
                HDRProjectFiles::SetCommitStepHook(nullptr);
                EXPECT_FALSE(project.save("new", [stop, steps = 0]() mutable {
                    // Three staged data files and the staged file come first.
                    return ++steps != 5 + (int)stop;
                }));
                ASSERT_TRUE(QFile::remove(HDRProjectFiles::StagingFile(project.file())));
                if (format == 2)
                {
                    // The same commit as that version recorded it.
                    const QString marker = project.folder + QStringLiteral("/.p.commit");
                    QByteArray text = readFile(marker);
                    ASSERT_TRUE(text.startsWith("HDRTessaly commit 3\n"));
                    text.replace("HDRTessaly commit 3\n", "HDRTessaly commit 2\n");
                    text.truncate(text.indexOf("was "));
                    hdrtest::writeFile(marker, text);
                }
                if (copy)
                {
                    copyFolder(project.folder, dir.filePath(QStringLiteral("copy")));
                    project = CommitProject(dir.filePath(QStringLiteral("copy")));
                }
                EXPECT_EQ(HDRProjectFiles::RecoverInterruptedCommit(project.file()), ECommitRecovery::RolledBack);
                EXPECT_EQ(project.version(), QByteArray("old"));
                EXPECT_EQ(folderEntries(project.folder), QStringList({"p.data", "p.hdrTessaly"}));
            }
}

// A removal of the earlier data folder (aside) cut short, in place or in a
// copy: what is left of it is still the earlier folder (its generation file
// goes last) or holds nothing, and goes; the new project stays.
TEST(ProjectCommit, ARemovalOfTheEarlierDataCutShortIsFinishedOnOpening)
{
    for (const bool emptied : {false, true})
        for (const bool copy : {false, true})
        {
            SCOPED_TRACE(testing::Message() << (emptied ? "emptied" : "partly removed") << (copy ? ", copied" : ""));
            QTemporaryDir dir;
            CommitProject project(dir.filePath(QStringLiteral("work")));
            ASSERT_TRUE(QDir().mkpath(project.folder));
            ASSERT_TRUE(project.save("old"));
            EXPECT_FALSE(project.save("new", [steps = 0]() mutable { return ++steps != 5 + (int)ECommitStep::FileInPlace; }));
            const QString aside = project.folder + QStringLiteral("/.p.old.data");
            ASSERT_TRUE(QFile::remove(aside + QStringLiteral("/CMap0000.dat")));
            if (emptied)
                for (const QString& name : folderEntries(aside))
                {
                    const QString entry = aside + QLatin1Char('/') + name;
                    ASSERT_TRUE(QFileInfo(entry).isDir() ? HDRProjectFiles::RemoveDir(entry) : QFile::remove(entry));
                }
            if (copy)
            {
                copyFolder(project.folder, dir.filePath(QStringLiteral("copy")));
                project = CommitProject(dir.filePath(QStringLiteral("copy")));
            }
            EXPECT_EQ(HDRProjectFiles::RecoverInterruptedCommit(project.file()), ECommitRecovery::Completed);
            EXPECT_EQ(project.version(), QByteArray("new"));
            EXPECT_EQ(folderEntries(project.folder), QStringList({"p.data", "p.hdrTessaly"}));
        }
}

// The first staged version's marker (it named the staged file's inode and
// size) where the staged file is not the one it names: before its first
// rename (the data folder not moved aside) the earlier project is whole and
// stays; with a folder aside and the data in place as well nothing is
// decided and nothing changes. (Its real commits, stopped at every step, are
// in the corpus of files earlier versions wrote: tests/mainwindow/corpus.)
TEST(ProjectCommit, AMarkerOfTheEarlierProgramIsSettledOnlyBeforeItsRenames)
{
    for (const bool aside : {false, true})
    {
        SCOPED_TRACE(aside ? "a folder aside" : "no rename yet");
        QTemporaryDir dir;
        const CommitProject project(dir.filePath(QStringLiteral("work")));
        ASSERT_TRUE(QDir().mkpath(project.folder));
        ASSERT_TRUE(project.save("old"));
        ASSERT_TRUE(HDRProjectFiles::PrepareStaging(project.file()));
        hdrtest::writeFile(HDRProjectFiles::StagingFile(project.file()), "[General]\nTag=new\n");
        hdrtest::writeFile(project.folder + QStringLiteral("/.p.commit"), "commit 2049 1234567 22\n");
        if (aside)
            hdrtest::writeFile(project.folder + QStringLiteral("/.p.old.data/CMap0000.dat"), "old CMap0000.dat");
        const QStringList before = projecttest::folderListing(project.folder);
        EXPECT_EQ(HDRProjectFiles::RecoverInterruptedCommit(project.file()),
                  aside ? ECommitRecovery::Refused : ECommitRecovery::RolledBack);
        EXPECT_EQ(project.version(), QByteArray("old"));
        if (aside)
            EXPECT_EQ(projecttest::folderListing(project.folder), before);
        else
        {
            EXPECT_FALSE(QFileInfo::exists(project.folder + QStringLiteral("/.p.commit")));
            EXPECT_TRUE(project.save("later"));
            EXPECT_EQ(folderEntries(project.folder), QStringList({"p.data", "p.hdrTessaly"}));
        }
    }
}

// States no commit leaves: each is refused with a reason that names the part,
// and nothing inside or outside the project folder changes.
TEST(ProjectCommit, PlantedMarkersLinksAndForeignFoldersAreRefusedAndLeftAsTheyAre)
{
    struct Case
    {
        const char* name;
        std::function<void(const CommitProject&, const QString& outside)> plant;
        const char* named;  // the part the reason names
        bool opens;         // the project is still opened (nothing is under way)
    };
    const QByteArray validMarker = "HDRTessaly commit 2\nnew 0123456789abcdef0123456789abcdef\nold "
                                   "fedcba9876543210fedcba9876543210\nfile " +
                                   QByteArray(64, 'a') + "\n";
    const Case cases[] = {
        {"a marker with the data folder aside a link",
         [&](const CommitProject& p, const QString& outside) {
             hdrtest::writeFile(p.folder + "/.p.commit", validMarker);
             ASSERT_TRUE(QFile::link(outside, p.folder + "/.p.old.data"));
         },
         ".p.old.data", false},
        {"the data folder a link",
         [](const CommitProject& p, const QString& outside) {
             ASSERT_TRUE(QDir().rename(p.data(), outside + "/moved.data"));
             ASSERT_TRUE(QFile::link(outside + "/moved.data", p.data()));
         },
         "p.data", false},
        {"the project file a link",
         [](const CommitProject& p, const QString& outside) {
             ASSERT_TRUE(QFile::rename(p.file(), outside + "/moved.hdrTessaly"));
             ASSERT_TRUE(QFile::link(outside + "/moved.hdrTessaly", p.file()));
         },
         "p.hdrTessaly", false},
        {"the marker a link outside",
         [](const CommitProject& p, const QString& outside) {
             ASSERT_TRUE(QFile::link(outside + "/canary.txt", p.folder + "/.p.commit"));
         },
         ".p.commit", false},
        {"the staged data folder a link",
         [&](const CommitProject& p, const QString& outside) {
             hdrtest::writeFile(p.folder + "/.p.commit", validMarker);
             ASSERT_TRUE(QFile::link(outside, p.folder + "/.p.saving.data"));
         },
         ".p.saving.data", false},
        {"a damaged marker",
         [](const CommitProject& p, const QString&) { hdrtest::writeFile(p.folder + "/.p.commit", "commit 2049 77 1\n"); },
         ".p.commit", false},
        {"a marker of another save with a full folder aside",
         [&](const CommitProject& p, const QString&) {
             hdrtest::writeFile(p.folder + "/.p.commit", validMarker);
             hdrtest::writeFile(p.folder + "/.p.old.data/CMap0000.dat", "somebody's data");
         },
         ".p.commit", false},
        {"a full folder aside without a marker",
         [](const CommitProject& p, const QString&) {
             hdrtest::writeFile(p.folder + "/.p.old.data/CMap0000.dat", "somebody's data");
             hdrtest::writeFile(p.folder + "/.p.old.data/.generation", "00112233445566778899aabbccddeeff\n");
         },
         ".p.old.data", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir, outsideDir;
        const QString outside = outsideDir.path();
        hdrtest::writeFile(outside + "/canary.txt", "canary");
        const CommitProject project(dir.filePath(QStringLiteral("work")));
        ASSERT_TRUE(QDir().mkpath(project.folder));
        ASSERT_TRUE(project.save("old"));
        c.plant(project, outside);
        const QStringList before = projecttest::folderListing(project.folder), outsideBefore = projecttest::folderListing(outside);

        QString detail;
        const ECommitRecovery recovery = HDRProjectFiles::RecoverInterruptedCommit(project.file(), &detail);
        QString failure;
        EXPECT_FALSE(HDRProjectFiles::PrepareStaging(project.file(), &failure));
        EXPECT_TRUE(failure.contains(QLatin1String(c.named))) << failure.toStdString();
        if (c.opens)
            EXPECT_EQ(recovery, ECommitRecovery::None);
        else if (recovery == ECommitRecovery::Refused)
            EXPECT_TRUE(detail.contains(QLatin1String(c.named))) << detail.toStdString();
        else
            // Without a marker nothing is under way; the link alone refuses
            // the opening (CProjectController::FilesComplete).
            EXPECT_FALSE(HDRProjectFiles::LinkedPart(project.file()).isEmpty());
        EXPECT_EQ(projecttest::folderListing(project.folder).join('\n').toStdString(), before.join('\n').toStdString());
        EXPECT_EQ(projecttest::folderListing(outside).join('\n').toStdString(), outsideBefore.join('\n').toStdString());
        EXPECT_EQ(readFile(outside + "/canary.txt"), QByteArray("canary"));
    }
}

// Writing a file whole: a write that fails (a full disk, a size limit) after
// some bytes leaves the earlier file and no part of the new one, and says
// which file and why; staging names are given by the project's own names.
TEST(ProjectCommit, AFileWrittenWholeKeepsTheEarlierOneWhenAWriteFails)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("CMap0003.dat"));
    hdrtest::writeFile(target, "earlier");
    for (const int error : {ENOSPC, EFBIG})
        for (const qint64 after : {0, 1, 4096})
        {
            SCOPED_TRACE(testing::Message() << error << " after " << after);
            HDRSafeFile::FailWritesForTests(after, error, QStringLiteral("CMap0003.dat"));
            QString failure;
            EXPECT_FALSE(HDRProjectFiles::WriteFileWhole(target, QByteArray(10000, 'x'), &failure));
            HDRSafeFile::FailWritesForTests(-1, 0);
            EXPECT_EQ(failure, QDir::toNativeSeparators(target) + QStringLiteral(": ") +
                                   HDRSafeFile::ReasonText(error));
            EXPECT_EQ(readFile(target), QByteArray("earlier"));
            EXPECT_EQ(folderEntries(dir.path()), QStringList({"CMap0003.dat"}));
        }
    EXPECT_EQ(HDRProjectFiles::DisplayPath(QStringLiteral("/f/.Abend.saving.data/temp1/undo.dat")),
              QDir::toNativeSeparators(QStringLiteral("/f/Abend.data/temp1/undo.dat")));
    EXPECT_EQ(HDRProjectFiles::DisplayPath(QStringLiteral("/f/.My.CommitProject.saving.hdrTessaly")),
              QDir::toNativeSeparators(QStringLiteral("/f/My.CommitProject.hdrTessaly")));
}
