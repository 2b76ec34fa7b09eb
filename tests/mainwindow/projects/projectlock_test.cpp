// One save of a project at a time: the project's lock against a second save
// in this process and in another program, also where the file system has no
// flock (this test program's flock fails with ENOLCK on request, for Qt's
// lock file and the program's own code alike, as on an NFS mount with
// "nolock"); a lock whose holder is gone is taken over, a lock file that is
// a link or a folder is refused by its name, and the lock is held while a
// project is read.
#include "tests/mainwindow/projects/projectwindow.h"

#include "model/project.h"
#include "model/projectfiles.h"
#include "services/hdrsafefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include <sys/file.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace projecttest;

namespace
{
// 0: flock is the system's; otherwise it fails with this error.
std::atomic<int> s_flockError{0};
}  // namespace

// Every flock of this program (Qt's included) comes here.
extern "C" int flock(int fd, int operation) noexcept
{
    const int error = s_flockError.load();
    if (error != 0)
    {
        errno = error;
        return -1;
    }
    return (int)::syscall(SYS_flock, fd, operation);
}

namespace
{
// A file system without flock for a scope.
struct FlockFails
{
    explicit FlockFails(int error) : m_iPrevious(s_flockError.exchange(error)) {}
    ~FlockFails() { s_flockError = m_iPrevious; }
    int m_iPrevious;
};

QStringList projectFolderEntries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// A project section that runs a test's step while a project is saved (after
// the series' buffers are staged) or read (after the series read its part).
struct StepSection : IProject
{
    std::function<void()> fnSaving;
    std::function<void()> fnReading;
    void SaveProject(QSettings&, const QString&) const override
    {
        if (fnSaving)
            fnSaving();
    }
    void LoadProject(QSettings&, const QString&) override
    {
        if (fnReading)
            fnReading();
    }
};

// The pixels of every exposure of the window's series.
std::vector<std::vector<uint16_t>> pixelsOf(HDRMainWindow& window)
{
    std::vector<std::vector<uint16_t>> out;
    for (const CExposure* e : window.ExposureSeries()->m_vExposures)
        out.emplace_back(e->m_pusBuffer, e->m_pusBuffer + (size_t)e->m_uiWidth * e->m_uiHeight * 3);
    return out;
}

// The second program of the two-saves test: the same program started again
// on the same project, which saves its own work when told to (a line on its
// input) and says how that went on its output ("second: ..." lines).
void secondProgramSaves(const QString& path)
{
    const FlockFails noFlock(qEnvironmentVariableIntValue("HDR_TEST_FLOCK_ERROR"));
    Window w;
    w.loadSmallSeries();
    changePixels(*w.window);
    changePixels(*w.window);
    std::printf("second: ready\n");
    std::fflush(stdout);
    char line[16] = {};
    if (!std::fgets(line, sizeof line, stdin))
        return;
    w.window->SetProjectFilePath(path);
    w.window->Actions().saveProjectAct->setEnabled(true);
    w.window->saveProjectFile();
    std::printf("second: saved=%d %s\n", w.window->LastProjectSaveSucceeded() ? 1 : 0,
                qPrintable(errors().replace(QLatin1Char('\n'), QLatin1Char('|'))));
    std::fflush(stdout);
}

// The rest of the second program's line that begins with "second: <what>".
QString report(QProcess& second, const QString& what)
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

// Two programs saving one project at once, in a forced order: the first
// save stops once its buffers are staged, the second program's whole save
// runs, then the first goes on; with flock and on a file system without it
// (ENOLCK). The second save is refused because another save holds the
// project and touches nothing; the first succeeds, and the project opens
// with its pictures and nothing beside it.
TEST(Projects, TwoSavesOfOneProjectAtOnceNeverShareItsStagingAlsoWithoutFlock)
{
    const QByteArray secondProject = qgetenv("HDR_TEST_SECOND_SAVE");
    if (!secondProject.isEmpty())
    {
        secondProgramSaves(QString::fromLocal8Bit(secondProject));
        return;
    }
    for (const int flockError : {0, ENOLCK})
    {
        SCOPED_TRACE(flockError == 0 ? "with flock" : "without flock (ENOLCK)");
        const FlockFails noFlock(flockError);
        Window w;
        w.loadSmallSeries();
        const QString path = w.save(QStringLiteral("Abend.hdrTessaly"));
        ASSERT_TRUE(w.window->LastProjectSaveSucceeded()) << qPrintable(errors());
        changePixels(*w.window);
        const std::vector<std::vector<uint16_t>> saved = pixelsOf(*w.window);

        QProcess second;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HDR_TEST_SECOND_SAVE"), path);
        environment.insert(QStringLiteral("HDR_TEST_FLOCK_ERROR"), QString::number(flockError));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
        environment.remove(QStringLiteral("GTEST_SHARD_INDEX"));
        second.setProcessEnvironment(environment);
        second.start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--gtest_filter=Projects.TwoSavesOfOneProjectAtOnceNeverShareItsStagingAlsoWithoutFlock")});
        ASSERT_TRUE(second.waitForStarted(-1));
        ASSERT_EQ(report(second, QStringLiteral("ready")), QString());

        StepSection step;
        QString secondSaid;
        step.fnSaving = [&] {
            second.write("go\n");
            second.waitForBytesWritten(-1);
            secondSaid = report(second, QStringLiteral("saved="));
        };
        clearRecorded();
        w.save(QStringLiteral("Abend.hdrTessaly"));
        step.fnSaving = nullptr;
        EXPECT_TRUE(w.window->LastProjectSaveSucceeded()) << qPrintable(errors());
        EXPECT_TRUE(secondSaid.startsWith(QLatin1Char('0'))) << qPrintable(secondSaid);
        EXPECT_TRUE(secondSaid.contains(HDRProjectFiles::BusyText(path))) << qPrintable(secondSaid);
        ASSERT_TRUE(second.waitForFinished(-1));
        EXPECT_EQ(second.exitCode(), 0);
        EXPECT_EQ(projectFolderEntries(w.dir.path()), QStringList({"Abend.data", "Abend.hdrTessaly", "shortcuts.ini"}));

        w.window->openProject(path);
        ASSERT_NE(w.window->ExposureSeries(), nullptr);
        EXPECT_EQ(w.window->ProjectFilePath(), path);
        EXPECT_TRUE(pixelsOf(*w.window) == saved);
    }
}

// Two saves of one project at once: while another process holds the
// project's save (a child that took its lock), the window's save and its
// opening are refused with the reason that another save holds the project,
// and nothing changes; a second save in the same process is refused the same
// way. Once the holder is killed, its lock is taken over: the save goes
// through and leaves no lock behind. While the window reads a project, its
// lock is held: a save meanwhile would be refused.
TEST(Projects, ASaveWhileAnotherHoldsTheProjectIsRefusedAndSaysSo)
{
    Window w;
    w.loadSmallSeries();
    const QString path = w.save(QStringLiteral("Abend.hdrTessaly"));
    ASSERT_TRUE(w.window->LastProjectSaveSucceeded()) << qPrintable(errors());
    int ready[2], never[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(never), 0);
    fflush(nullptr);
    const pid_t child = fork();
    if (child == 0)
    {
        const HDRProjectFiles::CProjectLock lock(path);
        const char held = lock.Acquired() ? 'y' : 'n';
        if (::write(ready[1], &held, 1) != 1)
            _exit(2);
        char wait = 0;
        (void)!::read(never[0], &wait, 1);
        _exit(0);
    }
    char held = 0;
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    ASSERT_EQ(held, 'y');
    const QStringList before = folderListing(w.dir.path());
    const QString busy = HDRProjectFiles::BusyText(path);

    clearRecorded();
    changePixels(*w.window);
    w.save(QStringLiteral("Abend.hdrTessaly"));
    EXPECT_FALSE(w.window->LastProjectSaveSucceeded());
    EXPECT_TRUE(errors().contains(busy)) << qPrintable(errors());
    EXPECT_FALSE(errors().contains(HDRSafeFile::ReasonText(HDRSafeFile::iERROR_INCOMPLETE))) << qPrintable(errors());
    const CExposureSeries* series = w.window->ExposureSeries();
    w.messages.clear();
    w.window->openProject(path);
    ASSERT_EQ(w.messages.size(), 1);
    EXPECT_TRUE(w.messages[0].endsWith(busy)) << qPrintable(w.messages[0]);
    EXPECT_EQ(w.window->ExposureSeries(), series);
    EXPECT_EQ(folderListing(w.dir.path()), before);
    {
        const HDRProjectFiles::CProjectLock second(path);
        EXPECT_TRUE(second.Busy());
    }

    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    for (int fd : {ready[0], ready[1], never[0], never[1]})
        ::close(fd);
    {
        // The same process: a save while one holds the project.
        const HDRProjectFiles::CProjectLock first(path);
        ASSERT_TRUE(first.Acquired());
        clearRecorded();
        w.save(QStringLiteral("Abend.hdrTessaly"));
        EXPECT_FALSE(w.window->LastProjectSaveSucceeded());
        EXPECT_TRUE(errors().contains(busy)) << qPrintable(errors());
    }
    clearRecorded();
    w.save(QStringLiteral("Abend.hdrTessaly"));
    EXPECT_TRUE(w.window->LastProjectSaveSucceeded()) << qPrintable(errors());
    EXPECT_EQ(projectFolderEntries(w.dir.path()), QStringList({"Abend.data", "Abend.hdrTessaly", "shortcuts.ini"}));

    // Reading: another save that tries meanwhile finds the project held.
    StepSection step;
    int tried = 0, refused = 0;
    step.fnReading = [&] {
        ++tried;
        const HDRProjectFiles::CProjectLock meanwhile(path);
        refused += meanwhile.Busy() ? 1 : 0;
    };
    w.window->openProject(path);
    step.fnReading = nullptr;
    ASSERT_NE(w.window->ExposureSeries(), nullptr);
    EXPECT_EQ(w.window->ProjectFilePath(), path);
    EXPECT_EQ(tried, 1);
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(projectFolderEntries(w.dir.path()), QStringList({"Abend.data", "Abend.hdrTessaly", "shortcuts.ini"}));
}

// What may lie at the lock's name. A lock whose holder is gone (killed, with
// flock and without it; an empty one that an earlier version's killed save
// left) is taken over: the save goes through and leaves no lock. A live
// holder keeps its lock however old it is, also without flock. A link or a
// folder there is refused, the message naming the lock file, and nothing
// changes, outside the project neither.
TEST(Projects, ALockOfAHolderThatIsGoneIsTakenOverALinkOrAFolderIsRefusedByName)
{
    // A child process that takes the project's lock; killed at once, or
    // living until the case ends (its pid then goes to *living).
    const auto holder = [](const QString& lock, pid_t* living) {
        const QString project = QFileInfo(lock).path() + QStringLiteral("/Abend.hdrTessaly");
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        fflush(nullptr);
        const pid_t child = fork();
        if (child == 0)
        {
            const HDRProjectFiles::CProjectLock held(project);
            const char answer = held.Acquired() ? 'y' : 'n';
            (void)!::write(ready[1], &answer, 1);
            ::pause();
            _exit(0);
        }
        char answer = 0;
        ASSERT_EQ(::read(ready[0], &answer, 1), 1);
        ::close(ready[0]);
        ::close(ready[1]);
        if (living)
            *living = child;
        else
        {
            ::kill(child, SIGKILL);
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
        }
        ASSERT_EQ(answer, 'y');
        ASSERT_TRUE(QFileInfo(lock).isFile());
    };
    const auto age = [](const QString& lock) {
        QFile file(lock);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(
            file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    };
    struct Case
    {
        const char* name;
        int flockError;
        std::function<void(const QString& lock, const QString& outside, pid_t* living)> plant;
        int refusedWith;  // 0: the save goes through; -1: busy
    };
    const Case cases[] = {
        {"a holder that was killed", 0, [&](const QString& l, const QString&, pid_t*) { holder(l, nullptr); }, 0},
        {"a holder that was killed, without flock", ENOLCK,
         [&](const QString& l, const QString&, pid_t*) { holder(l, nullptr); }, 0},
        {"a live holder whose lock is an hour old, without flock", ENOLCK,
         [&](const QString& l, const QString&, pid_t* living) {
             holder(l, living);
             age(l);
         },
         -1},
        {"an earlier version's empty lock, left by a kill", 0,
         [&](const QString& l, const QString&, pid_t*) {
             writeFile(l, QByteArray());
             age(l);
         },
         0},
        {"a link", 0,
         [](const QString& l, const QString& outside, pid_t*) {
             ASSERT_TRUE(QFile::link(outside + QStringLiteral("/canary.txt"), l));
         },
         ELOOP},
        {"a folder", 0, [](const QString& l, const QString&, pid_t*) { ASSERT_TRUE(QDir().mkdir(l)); }, EISDIR},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const FlockFails noFlock(c.flockError);
        Window w;
        w.loadSmallSeries();
        const QString path = w.save(QStringLiteral("Abend.hdrTessaly"));
        ASSERT_TRUE(w.window->LastProjectSaveSucceeded()) << qPrintable(errors());
        QTemporaryDir outside;
        writeFile(outside.filePath(QStringLiteral("canary.txt")), "canary");
        const QString lock = w.dir.filePath(QStringLiteral(".Abend.lock"));
        pid_t living = 0;
        c.plant(lock, outside.path(), &living);
        const QStringList before = folderListing(w.dir.path());

        clearRecorded();
        changePixels(*w.window);
        w.save(QStringLiteral("Abend.hdrTessaly"));
        const QString reported = errors();
        const QStringList after = folderListing(w.dir.path());
        if (living != 0)
        {
            ::kill(living, SIGKILL);
            int status = 0;
            ASSERT_EQ(::waitpid(living, &status, 0), living);
        }
        if (c.refusedWith == 0)
        {
            EXPECT_TRUE(w.window->LastProjectSaveSucceeded()) << qPrintable(reported);
            EXPECT_EQ(projectFolderEntries(w.dir.path()),
                      QStringList({"Abend.data", "Abend.hdrTessaly", "shortcuts.ini"}));
            continue;
        }
        EXPECT_FALSE(w.window->LastProjectSaveSucceeded());
        const QString said = c.refusedWith < 0 ? HDRProjectFiles::BusyText(path)
                                               : HDRProjectFiles::FailureText(lock, c.refusedWith);
        EXPECT_TRUE(reported.contains(said)) << qPrintable(reported);
        EXPECT_EQ(after, before);
        EXPECT_EQ(readFile(outside.filePath(QStringLiteral("canary.txt"))), QByteArray("canary"));
    }
}
