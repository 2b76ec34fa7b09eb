// Settings files changed by edits (services/hdrsettingsfile.h): one table of
// the files an edit meets, in this process or in a child process (as
// another user, without /proc, on a disk that is full, while another
// process holds the file's lock); an edit keeps every key it did not change
// or changes nothing and says why. Then the edit's own changes against
// another edit, two processes editing one file, and an edit killed at each
// of its steps (these two also for a name too long for Qt's side files).
#include "services/hdrsafefile.h"

#include "tests/support/diagnostics_capture.h"
#include "tests/support/harness.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

namespace
{
using HDRSafeFile::ELinks;

// The other user of the cases that need one (nobody).
constexpr uid_t kOtherUser = 65534;

// A name of 255 bytes, too long for the files Qt names after a settings file.
QString LongName()
{
    return QString(251, QLatin1Char('l')) + QStringLiteral(".ini");
}

struct SettingsHooksOff
{
    ~SettingsHooksOff()
    {
        HDRSafeFile::FailWritesForTests(-1, 0);
        HDRSafeFile::SetCommitStepHookForTests(nullptr);
    }
};

// Every file an edit may leave beside a file: the hidden files of the safe
// writer (".<name>.XXXXXX.part") and Qt's lock files.
QStringList LeftFiles(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral(".*.part*"), QStringLiteral("*.lock"), QStringLiteral("*.rmlock")},
                                  QDir::Files | QDir::Hidden | QDir::System);
}

// The keys of ini text as Qt reads them (from a file of its own, so that
// nothing Qt keeps of another file under that name stands in).
QVariantMap KeysOf(const QByteArray& bytes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("keys.ini"));
    hdrtest::writeFile(path, bytes);
    QSettings settings(path, QSettings::IniFormat);
    QVariantMap keys;
    for (const QString& key : settings.allKeys())
        keys.insert(key, settings.value(key));
    return keys;
}

// This test program again, running one test with `entries` added to its
// environment; the children of one call run side by side.
std::vector<std::unique_ptr<QProcess>> StartChildren(const char* test, const std::vector<QStringList>& environments)
{
    std::vector<std::unique_ptr<QProcess>> children;
    for (const QStringList& entries : environments)
    {
        auto child = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
        environment.remove(QStringLiteral("GTEST_SHARD_INDEX"));
        for (const QString& entry : entries)
            environment.insert(entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1));
        child->setProcessEnvironment(environment);
        child->setProcessChannelMode(QProcess::MergedChannels);
        child->start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--gtest_filter=") + QLatin1String(test)});
        children.push_back(std::move(child));
    }
    return children;
}

// Where a case's edit runs.
enum class ERun
{
    Here,
    AsOtherUser,   // a child process of the other user
    WithoutProc,   // a child process in a mount namespace with nothing at /proc
    OnFullDisk,    // a child process whose data folder is a small file system, full but for one page
    WhileLocked,   // here, while a child process holds Qt's lock of the file
};

// What the edit does: changes "alt", adds "neu" and removes "weg"; or only
// removes "weg".
enum class EEdit
{
    Change,
    RemoveOnly,
};

const QByteArray kEarlier("[General]\nalt=1\nweg=1\n\n[gruppe]\nwert=x\n");

struct SCase
{
    const char* what;
    QByteArray earlier;
    // Makes the case below `data` and `outside`; returns the name edited and
    // the file that holds its keys in *holder.
    std::function<QString(const QString& data, const QString& outside, const QByteArray& earlier, QString* holder)>
        make;
    ELinks links;
    qint64 maxBytes;
    int error;  // 0: the edit is applied
    bool read;  // the edit reads the file (and "gruppe/wert" in it)
    ERun run = ERun::Here;
    EEdit edit = EEdit::Change;
    // What else the file holds afterwards (its bytes).
    std::function<void(const QByteArray& after)> holds = nullptr;
};

std::vector<SCase> Cases()
{
    const auto plain = [](const QString& data, const QString&, const QByteArray& earlier, QString* holder) {
        *holder = data + QStringLiteral("/a.ini");
        hdrtest::writeFile(*holder, earlier);
        return *holder;
    };
    const auto linked = [](const QString& data, const QString& outside, const QByteArray& earlier, QString* holder) {
        *holder = outside + QStringLiteral("/echt.ini");
        hdrtest::writeFile(*holder, earlier);
        EXPECT_TRUE(QFile::link(*holder, data + QStringLiteral("/a.ini")));
        return data + QStringLiteral("/a.ini");
    };
    const auto chown = [](const QString& path, uid_t user) {
        EXPECT_EQ(::chown(QFile::encodeName(path).constData(), user, user), 0) << path.toStdString();
    };
    // The other user's own folder.
    const auto usersFolder = [chown](const QString& data) {
        EXPECT_EQ(::chmod(QFile::encodeName(data).constData(), 0755), 0);
        chown(data, kOtherUser);
    };
    const QByteArray large = "[General]\nalt=1\nweg=1\nlang=" + QByteArray(6000, 'l') + "\n\n[gruppe]\nwert=x\n";
    return {
        {"plain file", kEarlier, plain, ELinks::Follow, 1 << 20, 0, true},
        {"link in the data folder", kEarlier, linked, ELinks::Follow, 1 << 20, 0, true},
        {"link to a link", kEarlier,
         [](const QString& data, const QString& outside, const QByteArray& earlier, QString* holder) {
             *holder = outside + QStringLiteral("/echt.ini");
             hdrtest::writeFile(*holder, earlier);
             EXPECT_EQ(::symlink("echt.ini", QFile::encodeName(outside + QStringLiteral("/mitte.ini")).constData()), 0);
             EXPECT_TRUE(QFile::link(outside + QStringLiteral("/mitte.ini"), data + QStringLiteral("/a.ini")));
             return data + QStringLiteral("/a.ini");
         },
         ELinks::Follow, 1 << 20, 0, true},
        {"link from outside", kEarlier, linked, ELinks::Refuse, 1 << 20, HDRSafeFile::iERROR_LINK, false},
        // Root may write it, but no write-protected file is replaced.
        {"write-protected", kEarlier,
         [plain](const QString& data, const QString& outside, const QByteArray& earlier, QString* holder) {
             const QString name = plain(data, outside, earlier, holder);
             EXPECT_EQ(::chmod(QFile::encodeName(name).constData(), 0444), 0);
             return name;
         },
         ELinks::Follow, 1 << 20, EACCES, true},
        {"unreadable", kEarlier,
         [=](const QString& data, const QString& outside, const QByteArray& earlier, QString* holder) {
             usersFolder(data);
             const QString name = plain(data, outside, earlier, holder);
             chown(name, kOtherUser);
             EXPECT_EQ(::chmod(QFile::encodeName(name).constData(), 0200), 0);
             return name;
         },
         ELinks::Follow, 1 << 20, EACCES, false, ERun::AsOtherUser},
        // As one run with sudo leaves it: root's file in the user's folder,
        // which the edit takes over (the file becomes the user's).
        {"another user's file in the user's folder", kEarlier,
         [=](const QString& data, const QString& outside, const QByteArray& earlier, QString* holder) {
             usersFolder(data);
             const QString name = plain(data, outside, earlier, holder);
             EXPECT_EQ(::chmod(QFile::encodeName(name).constData(), 0644), 0);
             return name;
         },
         ELinks::Follow, 1 << 20, 0, true, ERun::AsOtherUser},
        // The link stays; its target, in another folder of the user's, is taken over.
        {"link to another user's file in a folder of the user's", kEarlier,
         [=](const QString& data, const QString& outside, const QByteArray& earlier, QString* holder) {
             usersFolder(data);
             usersFolder(outside);
             const QString name = linked(data, outside, earlier, holder);
             EXPECT_EQ(::chmod(QFile::encodeName(*holder).constData(), 0644), 0);
             return name;
         },
         ELinks::Follow, 1 << 20, 0, true, ERun::AsOtherUser},
        {"another user's file in another user's folder", kEarlier,
         [=](const QString& data, const QString& outside, const QByteArray& earlier, QString* holder) {
             EXPECT_EQ(::chmod(QFile::encodeName(data).constData(), 0755), 0);
             const QString name = plain(data, outside, earlier, holder);
             EXPECT_EQ(::chmod(QFile::encodeName(name).constData(), 0644), 0);
             return name;
         },
         ELinks::Follow, 1 << 20, EACCES, true, ERun::AsOtherUser},
        {"larger than the cap", kEarlier, plain, ELinks::Follow, 20, EFBIG, false},
        {"FIFO", kEarlier,
         [](const QString& data, const QString&, const QByteArray&, QString* holder) {
             *holder = data + QStringLiteral("/a.ini");
             EXPECT_EQ(::mkfifo(QFile::encodeName(*holder).constData(), 0600), 0);
             return *holder;
         },
         ELinks::Follow, 1 << 20, HDRSafeFile::iERROR_NOT_REGULAR, false},
        {"folder", kEarlier,
         [](const QString& data, const QString&, const QByteArray&, QString* holder) {
             *holder = data + QStringLiteral("/a.ini");
             EXPECT_TRUE(QDir().mkpath(*holder));
             return *holder;
         },
         ELinks::Follow, 1 << 20, EISDIR, false},
        {"missing file", kEarlier,
         [](const QString& data, const QString&, const QByteArray&, QString* holder) {
             return *holder = data + QStringLiteral("/a.ini");
         },
         ELinks::Follow, 1 << 20, 0, false},
        {"missing folder", kEarlier,
         [](const QString& data, const QString&, const QByteArray&, QString* holder) {
             return *holder = data + QStringLiteral("/neu/tiefer/a.ini");
         },
         ELinks::Follow, 1 << 20, 0, false},
        {"full disk (write hook)", kEarlier, plain, ELinks::Follow, 1 << 20, ENOSPC, true},
        {"full disk", large, plain, ELinks::Follow, 1 << 20, ENOSPC, true, ERun::OnFullDisk},
        // A hand edit's stray line "=": a key Qt's interface cannot name.
        {"empty key", "[General]\nMaxImages=19\nUserNote=keep me\n=\nalt=1\nweg=1\n\n[gruppe]\nwert=x\n", plain,
         ELinks::Follow, 1 << 20, 0, true, ERun::Here, EEdit::Change,
         [](const QByteArray& after) {
             const QVariantMap keys = KeysOf(after);
             EXPECT_EQ(keys.value(QStringLiteral("MaxImages")).toInt(), 19);
             EXPECT_EQ(keys.value(QStringLiteral("UserNote")).toString(), QStringLiteral("keep me"));
             EXPECT_TRUE(keys.contains(QString())) << after.toStdString();
         }},
        // Keys Qt's interface turns into others ("grp//" into "grp", "//"
        // into ""): the lines stay as Qt's settings object alone keeps them
        // (it writes the key "/" as "\").
        {"keys Qt normalises", "[General]\nalt=1\nweg=1\n//=x\n\n[grp]\n/=1\nq=2\n\n[gruppe]\nwert=x\n", plain,
         ELinks::Follow, 1 << 20, 0, true, ERun::Here, EEdit::Change,
         [](const QByteArray& after) {
             EXPECT_EQ(KeysOf(after).value(QStringLiteral("grp/q")).toInt(), 2) << after.toStdString();
             EXPECT_TRUE(after.contains("[grp]\n\\=1\nq=2\n")) << after.toStdString();
             EXPECT_TRUE(after.startsWith("[General]\n\\=x\n")) << after.toStdString();
         }},
        // The other edit has removed "weg" already: the file is as this edit wants it.
        {"remove-only edit on a file that already matches", kEarlier, plain, ELinks::Follow, 1 << 20, 0, true,
         ERun::Here, EEdit::RemoveOnly},
        {"no /proc", kEarlier, plain, ELinks::Follow, 1 << 20, 0, true, ERun::WithoutProc},
        {"link in the data folder without /proc", kEarlier, linked, ELinks::Follow, 1 << 20, 0, true,
         ERun::WithoutProc},
        {"lock held by another process", kEarlier, plain, ELinks::Follow, 1 << 20, HDRSafeFile::iERROR_LOCKED, true,
         ERun::WhileLocked},
    };
}

// What an edit met and did.
struct SEdited
{
    int error = 0;
    bool wasRead = false;
    QString value;  // "gruppe/wert" as the edit read it
    QString console;
    QStringList told;  // what the notice told the user
    QString skipped;  // why the case could not run on this machine
    bool childFailed = false;
    // The file that holds the keys, before and after the edit (from the
    // child that made the case, when it made it).
    bool fromChild = false;
    QByteArray before, after;
    bool regular = false;
    uid_t owner = 0;
    mode_t mode = 0;
    QStringList left;
};

// The case's edit, in this process.
SEdited EditHere(const SCase& c, const QString& name)
{
    SEdited e;
    hdrtest::DiagnosticsCapture console;
    HDRSafeFile::SetSettingsFailureNotice([&e](const QString& text) { e.told << text; });
    e.told.clear();  // what other tests' failures left for a notice
    HDRSafeFile::CSettingsFile file(name, c.maxBytes, c.links);
    e.wasRead = file.WasRead();
    e.value = file->value(QStringLiteral("gruppe/wert")).toString();
    if (c.edit == EEdit::Change)
    {
        file->setValue(QStringLiteral("alt"), 2);
        file->setValue(QStringLiteral("neu"), QStringLiteral("ja"));
    }
    file->remove(QStringLiteral("weg"));
    // Another edit between this edit's reading and its commit adds "fremd"
    // and removes "weg" too.
    if (c.error == 0 && file.WasRead())
    {
        EXPECT_TRUE(HDRSafeFile::EditSettings(
            name,
            [](QSettings& other) {
                other.setValue(QStringLiteral("fremd"), 7);
                other.remove(QStringLiteral("weg"));
            },
            c.links));
    }
    if (c.error == ENOSPC && c.run == ERun::Here)
        HDRSafeFile::FailWritesForTests(10, ENOSPC);
    e.error = file.CommitOrSay().iError;
    HDRSafeFile::FailWritesForTests(-1, 0);
    HDRSafeFile::SetSettingsFailureNotice(nullptr);
    for (const std::string& line : console.texts())
        e.console += QString::fromStdString(line) + QLatin1Char('\n');
    return e;
}

// A mount namespace of this process's own, whose mounts nobody else sees;
// false and the reason when the machine gives none.
bool OwnMountNamespace(QString* why)
{
    if (::unshare(CLONE_NEWNS) != 0)
    {
        *why = QStringLiteral("this machine makes no mount namespace (unshare: %1)")
                   .arg(QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
    {
        *why = QStringLiteral("the mounts cannot be made private (%1)").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    return true;
}

// Fills the file system of `folder` but for one page.
void FillButOnePage(const QString& folder)
{
    const QByteArray name = QFile::encodeName(folder + QStringLiteral("/fuellung"));
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    const QByteArray chunk(65536, 'f');
    while (::write(fd, chunk.constData(), (size_t)chunk.size()) > 0)
    {
    }
    struct stat node;
    ASSERT_EQ(::fstat(fd, &node), 0);
    const off_t pages = (node.st_size + 4095) / 4096;
    ASSERT_EQ(::ftruncate(fd, (pages - 1) * 4096), 0);
    ::close(fd);
}

QString Hex(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toHex());
}

// The child's side of a case: makes what the child must make itself, runs
// the edit and prints what it met.
void EditInChild(int index)
{
    const SCase c = Cases().at((size_t)index);
    const QString data = QString::fromLocal8Bit(qgetenv("HDR_TEST_SETTINGS_DATA"));
    const QString outside = QString::fromLocal8Bit(qgetenv("HDR_TEST_SETTINGS_OUTSIDE"));
    QString name = QString::fromLocal8Bit(qgetenv("HDR_TEST_SETTINGS_NAME"));
    QString holder = QString::fromLocal8Bit(qgetenv("HDR_TEST_SETTINGS_HOLDER"));
    QString why;
    bool ready = true;
    switch (c.run)
    {
    case ERun::AsOtherUser:
        ready = ::setgroups(0, nullptr) == 0 && ::setresgid(kOtherUser, kOtherUser, kOtherUser) == 0 &&
                ::setresuid(kOtherUser, kOtherUser, kOtherUser) == 0;
        if (!ready)
            why = QStringLiteral("this process cannot become another user (%1)")
                      .arg(QString::fromLocal8Bit(std::strerror(errno)));
        break;
    case ERun::WithoutProc:
        ready = OwnMountNamespace(&why);
        if (ready && ::mount("none", "/proc", "tmpfs", MS_NOSUID | MS_NODEV | MS_NOEXEC, "size=16k") != 0)
        {
            ready = false;
            why = QStringLiteral("nothing can be mounted over /proc (%1)").arg(QString::fromLocal8Bit(std::strerror(errno)));
        }
        if (ready)
        {
            EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/proc/self/fd")));
        }
        break;
    case ERun::OnFullDisk:
        ready = OwnMountNamespace(&why);
        if (ready && ::mount("none", QFile::encodeName(data).constData(), "tmpfs", 0, "size=256k") != 0)
        {
            ready = false;
            why = QStringLiteral("no small file system can be mounted (%1)").arg(QString::fromLocal8Bit(std::strerror(errno)));
        }
        if (ready)
        {
            name = c.make(data, outside, c.earlier, &holder);
            FillButOnePage(data);
        }
        break;
    default: break;
    }
    if (!ready)
    {
        std::printf("skipped=%s\n", qPrintable(Hex(why.toUtf8())));
    }
    else
    {
        const QByteArray before = hdrtest::readFile(holder);
        const SEdited e = EditHere(c, name);
        std::printf("error=%d\nread=%d\nvalue=%s\nconsole=%s\ntold=%s\n", e.error, e.wasRead ? 1 : 0,
                    qPrintable(Hex(e.value.toUtf8())), qPrintable(Hex(e.console.toUtf8())),
                    qPrintable(Hex(e.told.join(QLatin1Char('\0')).toUtf8())));
        if (c.run == ERun::OnFullDisk)
        {
            const QStringList left = LeftFiles(data);
            std::printf("before=%s\nafter=%s\nregular=%d\nleft=%s\n", qPrintable(Hex(before)),
                        qPrintable(Hex(hdrtest::readFile(holder))), QFileInfo(holder).isFile() ? 1 : 0,
                        qPrintable(Hex(left.join(QLatin1Char(' ')).toUtf8())));
        }
    }
    std::printf("childfailure=%d\n", testing::Test::HasFailure() ? 1 : 0);
    std::fflush(stdout);
    // Nothing more: the process may no longer see /proc, or its own files.
    ::_exit(0);
}

// Runs the case's edit in a child process and reads what it printed.
SEdited EditInChildProcess(int index, const QString& data, const QString& outside, const QString& name,
                           const QString& holder)
{
    auto children = StartChildren("SettingsFile.AnEditKeepsEveryKeyItDidNotChangeOrChangesNothingAndSaysWhy",
                                  {{QStringLiteral("HDR_TEST_SETTINGS_ROW=%1").arg(index),
                                    QStringLiteral("HDR_TEST_SETTINGS_DATA=") + data,
                                    QStringLiteral("HDR_TEST_SETTINGS_OUTSIDE=") + outside,
                                    QStringLiteral("HDR_TEST_SETTINGS_NAME=") + name,
                                    QStringLiteral("HDR_TEST_SETTINGS_HOLDER=") + holder}});
    QProcess& child = *children[0];
    SEdited e;
    e.childFailed = true;
    EXPECT_TRUE(child.waitForFinished(600000));
    const QString output = QString::fromLocal8Bit(child.readAll());
    for (const QString& line : output.split(QLatin1Char('\n')))
    {
        const QString key = line.section(QLatin1Char('='), 0, 0);
        const QString value = line.section(QLatin1Char('='), 1);
        const QByteArray bytes = QByteArray::fromHex(value.toLatin1());
        if (key == QLatin1String("skipped"))
            e.skipped = QString::fromUtf8(bytes);
        else if (key == QLatin1String("error"))
            e.error = value.toInt();
        else if (key == QLatin1String("read"))
            e.wasRead = value == QLatin1String("1");
        else if (key == QLatin1String("value"))
            e.value = QString::fromUtf8(bytes);
        else if (key == QLatin1String("console"))
            e.console = QString::fromUtf8(bytes);
        else if (key == QLatin1String("told"))
            e.told = QString::fromUtf8(bytes).split(QLatin1Char('\0'), Qt::SkipEmptyParts);
        else if (key == QLatin1String("before"))
            e.before = bytes, e.fromChild = true;
        else if (key == QLatin1String("after"))
            e.after = bytes;
        else if (key == QLatin1String("regular"))
            e.regular = value == QLatin1String("1");
        else if (key == QLatin1String("left"))
            e.left = QString::fromUtf8(bytes).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        else if (key == QLatin1String("childfailure"))
            e.childFailed = value != QLatin1String("0");
    }
    EXPECT_FALSE(e.childFailed) << output.toStdString();
    return e;
}

// A child that holds Qt's lock of a file until its input ends.
std::unique_ptr<QProcess> HoldTheLock(const QString& name)
{
    auto children = StartChildren("SettingsFile.AnEditKeepsEveryKeyItDidNotChangeOrChangesNothingAndSaysWhy",
                                  {{QStringLiteral("HDR_TEST_SETTINGS_HOLD=") + QFileInfo(name).absoluteFilePath() +
                                    QStringLiteral(".lock")}});
    std::unique_ptr<QProcess> holder = std::move(children[0]);
    QByteArray said;
    while (!said.contains("held\n") && holder->waitForReadyRead(600000))
        said += holder->readAll();
    EXPECT_TRUE(said.contains("held\n")) << said.toStdString();
    return holder;
}
}  // namespace

// The kinds of file an edit meets in the data folder and from outside. The
// edit changes "alt", adds "neu" and removes "weg" (or only removes "weg");
// where the file can be changed, another edit adds "fremd" and removes
// "weg" between this edit's reading and its commit. Where the file can be
// read, the edit reads what it holds (through links as well). A link of the
// data folder is read through and its final target changed, the links
// staying; another user's file in a folder of the user's is taken over (it
// becomes the user's, with its mode); a file that exists but cannot be read
// or written, a full disk and a lock that another process holds change
// nothing, and the console and the user's notice name the file and the
// reason; nothing is left beside the file. Keys that Qt's interface cannot
// name stay in the file.
TEST(SettingsFile, AnEditKeepsEveryKeyItDidNotChangeOrChangesNothingAndSaysWhy)
{
    const QByteArray row = qgetenv("HDR_TEST_SETTINGS_ROW");
    if (!row.isEmpty())
    {
        EditInChild(row.toInt());
        return;
    }
    const QByteArray hold = qgetenv("HDR_TEST_SETTINGS_HOLD");
    if (!hold.isEmpty())
    {
        QLockFile lock(QString::fromLocal8Bit(hold));
        ASSERT_TRUE(lock.lock());
        std::printf("held\n");
        std::fflush(stdout);
        char c;
        while (::read(0, &c, 1) > 0)
        {
        }
        return;
    }
    const SettingsHooksOff off;
    const std::vector<SCase> cases = Cases();
    QStringList skipped;
    for (size_t index = 0; index < cases.size(); ++index)
    {
        const SCase& c = cases[index];
        SCOPED_TRACE(c.what);
        QTemporaryDir data, outside;
        QString holder = data.filePath(QStringLiteral("a.ini"));
        QString name = holder;
        if (c.run != ERun::OnFullDisk)
            name = c.make(data.path(), outside.path(), c.earlier, &holder);
        const QStringList links = {name, outside.filePath(QStringLiteral("mitte.ini"))};
        QStringList wereLinks;
        for (const QString& link : links)
            if (QFileInfo(link).isSymLink())
                wereLinks << link;
        // (Never a FIFO's: reading it would wait for a writer.)
        const auto bytesOf = [&] { return QFileInfo(holder).isFile() ? hdrtest::readFile(holder) : QByteArray(); };
        const QByteArray before = bytesOf();

        SEdited e;
        if (c.run == ERun::Here)
        {
            // A FIFO is neither waited on nor replaced.
            if (c.error == HDRSafeFile::iERROR_NOT_REGULAR)
                EXPECT_TRUE(hdrtest::finishesWithoutBlocking([&] { e = EditHere(c, name); }, holder));
            else
                e = EditHere(c, name);
        }
        else if (c.run == ERun::WhileLocked)
        {
            const std::unique_ptr<QProcess> locker = HoldTheLock(name);
            e = EditHere(c, name);
            locker->closeWriteChannel();
            EXPECT_TRUE(locker->waitForFinished(600000));
        }
        else
            e = EditInChildProcess((int)index, data.path(), outside.path(), name, holder);
        if (!e.skipped.isEmpty())
        {
            skipped << QLatin1String(c.what) + QStringLiteral(": ") + e.skipped;
            continue;
        }
        if (!e.fromChild)
        {
            e.before = before;
            e.after = bytesOf();
            e.regular = QFileInfo(holder).isFile() && !QFileInfo(holder).isSymLink();
            struct stat node;
            if (::lstat(QFile::encodeName(holder).constData(), &node) == 0)
                e.owner = node.st_uid, e.mode = node.st_mode & 07777;
            e.left = LeftFiles(QFileInfo(holder).absolutePath()) + LeftFiles(data.path());
        }

        EXPECT_EQ(e.error, c.error) << HDRSafeFile::ReasonText(e.error).toStdString();
        EXPECT_EQ(e.wasRead, c.read);
        if (c.read)
        {
            EXPECT_EQ(e.value, QStringLiteral("x")) << "the edit did not read what the file holds";
        }
        for (const QString& link : wereLinks)
            EXPECT_TRUE(QFileInfo(link).isSymLink()) << link.toStdString();
        if (c.error == 0)
        {
            EXPECT_TRUE(e.regular);
            const QVariantMap keys = KeysOf(e.after);
            EXPECT_EQ(keys.value(QStringLiteral("alt")).toInt(), c.edit == EEdit::Change ? 2 : 1) << e.after.toStdString();
            EXPECT_EQ(keys.value(QStringLiteral("neu")).toString(),
                      c.edit == EEdit::Change ? QStringLiteral("ja") : QString());
            EXPECT_FALSE(keys.contains(QStringLiteral("weg")));
            if (c.read)
            {
                EXPECT_EQ(keys.value(QStringLiteral("gruppe/wert")).toString(), QStringLiteral("x"));
                EXPECT_EQ(keys.value(QStringLiteral("fremd")).toInt(), 7) << "the other edit was lost";
            }
            if (c.holds)
                c.holds(e.after);
            EXPECT_FALSE(e.console.contains(QStringLiteral("Dateifehler"))) << e.console.toStdString();
            EXPECT_TRUE(e.told.isEmpty()) << e.told.join(' ').toStdString();
            // The file is the editing user's (another user's was taken over), with its mode.
            if (!e.fromChild)
            {
                EXPECT_EQ(e.owner, c.run == ERun::AsOtherUser ? kOtherUser : ::geteuid());
                if (c.run == ERun::AsOtherUser)
                {
                    EXPECT_EQ(e.mode, mode_t(0644));
                }
            }
        }
        else
        {
            if (c.error == HDRSafeFile::iERROR_NOT_REGULAR || c.error == EISDIR)
            {
                EXPECT_FALSE(QFileInfo(holder).isFile());
            }
            else
            {
                EXPECT_FALSE(e.before.isEmpty());
                EXPECT_EQ(e.after, e.before);
            }
            EXPECT_TRUE(e.console.contains(HDRSafeFile::FileErrorText(name, c.error) + QLatin1Char('\n')))
                << "console: " << e.console.toStdString();
            EXPECT_TRUE(e.told == QStringList{HDRSafeFile::SettingsFailureText(name, c.error)})
                << "told: " << e.told.join(' ').toStdString();
        }
        EXPECT_TRUE(e.left.isEmpty()) << e.left.join(' ').toStdString();
        if (c.error == EACCES || c.error == HDRSafeFile::iERROR_NOT_REGULAR)
            ::chmod(QFile::encodeName(holder).constData(), 0600);
    }
    if (!skipped.isEmpty())
        GTEST_SKIP() << skipped.join(QStringLiteral("; ")).toStdString();
}

// An edit that changes nothing writes nothing (the file keeps even its
// comment); a value set to what the file holds is no change, so another
// edit's value stays; removing a key keeps the keys below it that the edit
// kept.
TEST(SettingsFile, OnlyTheEditsOwnChangesReachTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.ini"));
    const QByteArray earlier("; von Hand\n[General]\nzahl=7\nname=x\n\n[g]\nh=1\nh\\tief=2\n");
    hdrtest::writeFile(path, earlier);
    struct stat first;
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &first), 0);
    {
        HDRSafeFile::CSettingsFile file(path);
        ASSERT_EQ(file->value(QStringLiteral("g/h/tief")).toInt(), 2);
        file->setValue(QStringLiteral("zahl"), 7);  // read as "7"
        EXPECT_TRUE(file.Commit());
    }
    struct stat second;
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &second), 0);
    EXPECT_EQ(second.st_ino, first.st_ino) << "an edit without changes replaced the file";
    EXPECT_EQ(hdrtest::readFile(path), earlier);

    HDRSafeFile::CSettingsFile file(path);
    file->setValue(QStringLiteral("name"), QStringLiteral("x"));
    file->setValue(QStringLiteral("zahl"), 8);
    file->remove(QStringLiteral("g/h"));
    file->setValue(QStringLiteral("g/h/tief"), 2);
    // Meanwhile another edit changes "name".
    ASSERT_TRUE(HDRSafeFile::EditSettings(
        path, [](QSettings& s) { s.setValue(QStringLiteral("name"), QStringLiteral("y")); }));
    ASSERT_TRUE(file.Commit());
    const QVariantMap written = KeysOf(hdrtest::readFile(path));
    EXPECT_EQ(written.value(QStringLiteral("zahl")).toInt(), 8);
    EXPECT_EQ(written.value(QStringLiteral("name")).toString(), QStringLiteral("y"));
    EXPECT_FALSE(written.contains(QStringLiteral("g/h")));
    EXPECT_EQ(written.value(QStringLiteral("g/h/tief")).toInt(), 2);
}

// Two processes that edit one file at the same time, one key per edit: the
// file ends with every key of both, also when its name is too long for Qt's
// lock file.
TEST(SettingsFile, TwoProcessesEditingOneFileKeepBothEdits)
{
    const QByteArray child = qgetenv("HDR_TEST_SETTINGS_EDITOR");
    if (!child.isEmpty())
    {
        const QString path = QString::fromLocal8Bit(qgetenv("HDR_TEST_SETTINGS_FILE"));
        for (int i = 0; i < 150; ++i)
            ASSERT_TRUE(HDRSafeFile::EditSettings(path, [&](QSettings& s) {
                s.setValue(QStringLiteral("p%1/k%2").arg(QString::fromLocal8Bit(child)).arg(i), i);
            }));
        return;
    }
    for (const QString& name : {QStringLiteral("geteilt.ini"), LongName()})
    {
        SCOPED_TRACE(name.size());
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        const QString named = QStringLiteral("HDR_TEST_SETTINGS_FILE=") + path;
        auto children = StartChildren("SettingsFile.TwoProcessesEditingOneFileKeepBothEdits",
                                      {{QStringLiteral("HDR_TEST_SETTINGS_EDITOR=a"), named},
                                       {QStringLiteral("HDR_TEST_SETTINGS_EDITOR=b"), named}});
        for (auto& c : children)
        {
            ASSERT_TRUE(c->waitForFinished(600000));
            EXPECT_EQ(c->exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(c->exitCode(), 0) << c->readAll().toStdString();
        }
        const QVariantMap file = KeysOf(hdrtest::readFile(path));
        int missing = 0;
        for (const char* editor : {"a", "b"})
            for (int i = 0; i < 150; ++i)
            {
                const QVariant value = file.value(QStringLiteral("p%1/k%2").arg(QLatin1String(editor)).arg(i));
                if (!value.isValid() || value.toInt() != i)
                    ++missing;
            }
        EXPECT_EQ(missing, 0);
        EXPECT_EQ(file.size(), 300);
        const QStringList present = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
        EXPECT_TRUE(present == QStringList{name}) << present.join(' ').toStdString();
    }
}

namespace
{
int s_killAtStep = 0;
rlim_t s_killLimit = RLIM_INFINITY;
// At the step: killed there, or (with a limit) killed by the file size
// limit's signal at the first byte written beyond it.
void KillAtStep(int step)
{
    if (step != s_killAtStep)
        return;
    if (s_killLimit == RLIM_INFINITY)
        ::raise(SIGKILL);
    const rlimit none{0, 0};
    ::setrlimit(RLIMIT_CORE, &none);
    const rlimit limit{s_killLimit, s_killLimit};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, SIG_DFL);
}
}  // namespace

// An edit killed at each of its steps, also while Qt writes its lock file
// and while it writes the new file: the file is the old or the new one,
// whole. The next edit takes over the lock the killed one left (at once when
// it names its process, once it is old when the kill left it empty), and
// nothing else stays beside the file (Qt's save writes into a file without
// a name until it is whole). A name too long for Qt's side files gets the
// new file only once the stand-in's bytes replaced it (step 4), and the next
// edit removes the stand-in and its lock files a killed edit left.
TEST(SettingsFile, AnEditKilledAtAnyStepLeavesTheOldOrTheNewFile)
{
    const QString child = QString::fromLocal8Bit(qgetenv("HDR_TEST_SETTINGS_KILL"));
    if (!child.isEmpty())
    {
        s_killAtStep = child.section(QLatin1Char(' '), 0, 0).toInt();
        const long long limit = child.section(QLatin1Char(' '), 1, 1).toLongLong();
        s_killLimit = limit < 0 ? RLIM_INFINITY : (rlim_t)limit;
        HDRSafeFile::SetCommitStepHookForTests(KillAtStep);
        HDRSafeFile::EditSettings(QString::fromLocal8Bit(qgetenv("HDR_TEST_SETTINGS_FILE")),
                                  [](QSettings& s) { s.setValue(QStringLiteral("neu"), QStringLiteral("ja")); });
        HDRSafeFile::SetCommitStepHookForTests(nullptr);
        return;
    }
    // Longer than a page, so that Qt's new file passes a limit its lock file keeps to.
    const QByteArray earlier = "[General]\nalt=1\nlang=" + QByteArray(6000, 'l') + "\n";
    const struct
    {
        int step;
        long long limit;  // negative: killed at the step itself
        const char* what;
    } kills[] = {
        {1, -1, "checked"},
        {2, -1, "room and lock found"},
        {2, 0, "while Qt writes its lock file"},
        {2, 4096, "while Qt writes the new file"},
        {3, -1, "Qt's save returned"},
        {4, -1, "the stand-in's bytes replaced the file"},
    };
    for (const QString& name : {QStringLiteral("a.ini"), LongName()})
    {
        for (const auto& k : kills)
        {
            const bool longName = name == LongName();
            if (k.step == 4 && !longName)
                continue;  // only a name too long for Qt reaches it
            SCOPED_TRACE(testing::Message() << k.what << (longName ? ", long name" : ""));
            QTemporaryDir dir;
            const QString path = dir.filePath(name);
            hdrtest::writeFile(path, earlier);
            auto children = StartChildren("SettingsFile.AnEditKilledAtAnyStepLeavesTheOldOrTheNewFile",
                                          {{QStringLiteral("HDR_TEST_SETTINGS_KILL=%1 %2").arg(k.step).arg(k.limit),
                                            QStringLiteral("HDR_TEST_SETTINGS_FILE=") + path}});
            ASSERT_TRUE(children[0]->waitForFinished(600000));
            EXPECT_EQ(children[0]->exitStatus(), QProcess::CrashExit) << children[0]->readAll().toStdString();
            // The old file, or (once Qt's save has returned, or for a long
            // name once the stand-in replaced it) the new one.
            const QVariantMap keys = KeysOf(hdrtest::readFile(path));
            if (k.step < (longName ? 4 : 3))
            {
                EXPECT_EQ(hdrtest::readFile(path), earlier);
            }
            else
            {
                EXPECT_EQ(keys.value(QStringLiteral("neu")).toString(), QStringLiteral("ja"));
            }
            EXPECT_EQ(keys.value(QStringLiteral("lang")).toByteArray(), QByteArray(6000, 'l'));

            // A lock the kill left empty counts as stale once it is old.
            const QByteArray lock = QFile::encodeName(path + QStringLiteral(".lock"));
            if (QFileInfo::exists(path + QStringLiteral(".lock")))
            {
                struct timeval old[2];
                ::gettimeofday(&old[0], nullptr);
                old[0].tv_sec -= 120;
                old[1] = old[0];
                EXPECT_EQ(::utimes(lock.constData(), old), 0);
            }
            ASSERT_TRUE(HDRSafeFile::EditSettings(path, [](QSettings& s) { s.setValue(QStringLiteral("danach"), 1); }));
            const QVariantMap next = KeysOf(hdrtest::readFile(path));
            EXPECT_EQ(next.value(QStringLiteral("alt")).toInt(), 1);
            EXPECT_EQ(next.value(QStringLiteral("danach")).toInt(), 1);
            EXPECT_EQ(next.value(QStringLiteral("lang")).toByteArray(), QByteArray(6000, 'l'));
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{name});
        }
    }
}

// A failed save is told to the user once for each file: kept until a notice
// is there (the program's start asks for that), then told at once; the same
// file failing again is said on the console only.
TEST(SettingsFile, AFailedSaveIsToldOnceForEachFile)
{
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("erste.ini"));
    const QString second = dir.filePath(QStringLiteral("zweite.ini"));
    for (const QString& path : {first, second})
    {
        hdrtest::writeFile(path, "[General]\nalt=1\n");
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
    }
    const auto edit = [](const QString& path) {
        hdrtest::DiagnosticsCapture console;
        EXPECT_FALSE(HDRSafeFile::EditSettings(path, [](QSettings& s) { s.setValue(QStringLiteral("neu"), 1); }));
        EXPECT_TRUE(console.has(HDRSafeFile::FileErrorText(path, EACCES).toStdString()));
    };
    HDRSafeFile::KeepSettingsFailuresForNotice();
    edit(first);
    QStringList told;
    HDRSafeFile::SetSettingsFailureNotice([&told](const QString& text) { told << text; });
    EXPECT_EQ(told, QStringList{HDRSafeFile::SettingsFailureText(first, EACCES)});
    edit(first);
    edit(second);
    HDRSafeFile::SetSettingsFailureNotice(nullptr);
    EXPECT_EQ(told, (QStringList{HDRSafeFile::SettingsFailureText(first, EACCES),
                                 HDRSafeFile::SettingsFailureText(second, EACCES)}));
    EXPECT_EQ(told.value(1), QStringLiteral("Eine Einstellung konnte nicht gespeichert werden.\nDateifehler: ") + second +
                                 QStringLiteral(" konnte nicht erstellt werden (keine Berechtigung)"));
}
