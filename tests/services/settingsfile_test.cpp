// Settings files changed by edits (services/hdrsettingsfile.h): an edit keeps
// every key it did not change or changes nothing and says why, also through
// links of the data folder, against another process editing the same file,
// and when the edit is killed at any of its steps.
#include "services/hdrsafefile.h"

#include "tests/support/diagnostics_capture.h"
#include "tests/support/harness.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <functional>
#include <memory>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
struct SettingsHooksOff
{
    ~SettingsHooksOff()
    {
        HDRSafeFile::FailWritesForTests(-1, 0);
        HDRSafeFile::SetCommitStepHookForTests(nullptr);
    }
};

// Every hidden file a settings edit or the safe writer may leave beside a
// file (".<name>.XXXXXX.part" and what Qt's writer adds to it).
QStringList LeftSettingsFiles(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral(".*.part*")}, QDir::Files | QDir::Hidden | QDir::System);
}

QVariant IniValue(const QString& path, const char* key)
{
    return QSettings(path, QSettings::IniFormat).value(QLatin1String(key));
}

// This test program again, running one test with `environment` added; the
// children of one call run side by side.
std::vector<std::unique_ptr<QProcess>> StartEditingChildren(const char* test,
                                                            const std::vector<QStringList>& environments)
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
}  // namespace

// The kinds of file an edit meets in the data folder and from outside. The
// edit changes "alt", adds "neu" and leaves "gruppe/wert"; where the file can
// be read, another edit adds "fremd" between this edit's reading and its
// commit. A link of the data folder is read through and its final target
// changed, the links staying; a file that exists but cannot be read, and a
// full disk, change nothing, and the console names the file and the reason.
// (A file without permissions fails as root too: root reads it, but no
// write-protected file is replaced.)
TEST(SettingsFile, AnEditKeepsEveryKeyItDidNotChangeOrChangesNothingAndSaysWhy)
{
    const SettingsHooksOff off;
    const QByteArray earlier("[General]\nalt=1\n\n[gruppe]\nwert=x\n");
    using HDRSafeFile::ELinks;
    struct Case
    {
        const char* what;
        // Makes the case below `data` and `outside`; returns the name edited
        // and the file that holds its keys in *holder.
        std::function<QString(const QString& data, const QString& outside, QString* holder)> make;
        ELinks links;
        qint64 maxBytes;
        int error;  // 0: the edit is applied
    };
    const auto plain = [&](const QString& data, const QString&, QString* holder) {
        *holder = data + QStringLiteral("/a.ini");
        hdrtest::writeFile(*holder, earlier);
        return *holder;
    };
    const auto linked = [&](const QString& data, const QString& outside, QString* holder) {
        *holder = outside + QStringLiteral("/echt.ini");
        hdrtest::writeFile(*holder, earlier);
        EXPECT_TRUE(QFile::link(*holder, data + QStringLiteral("/a.ini")));
        return data + QStringLiteral("/a.ini");
    };
    const Case cases[] = {
        {"plain file", plain, ELinks::Follow, 1 << 20, 0},
        {"link in the data folder", linked, ELinks::Follow, 1 << 20, 0},
        {"link to a link",
         [&](const QString& data, const QString& outside, QString* holder) {
             *holder = outside + QStringLiteral("/echt.ini");
             hdrtest::writeFile(*holder, earlier);
             EXPECT_EQ(::symlink("echt.ini", QFile::encodeName(outside + QStringLiteral("/mitte.ini")).constData()), 0);
             EXPECT_TRUE(QFile::link(outside + QStringLiteral("/mitte.ini"), data + QStringLiteral("/a.ini")));
             return data + QStringLiteral("/a.ini");
         },
         ELinks::Follow, 1 << 20, 0},
        {"link from outside", linked, ELinks::Refuse, 1 << 20, HDRSafeFile::iERROR_LINK},
        {"no permissions",
         [&](const QString& data, const QString& outside, QString* holder) {
             const QString name = plain(data, outside, holder);
             EXPECT_EQ(::chmod(QFile::encodeName(name).constData(), 0), 0);
             return name;
         },
         ELinks::Follow, 1 << 20, EACCES},
        {"larger than the cap", plain, ELinks::Follow, 20, EFBIG},
        {"FIFO",
         [](const QString& data, const QString&, QString* holder) {
             *holder = data + QStringLiteral("/a.ini");
             EXPECT_EQ(::mkfifo(QFile::encodeName(*holder).constData(), 0600), 0);
             return *holder;
         },
         ELinks::Follow, 1 << 20, HDRSafeFile::iERROR_NOT_REGULAR},
        {"missing file",
         [](const QString& data, const QString&, QString* holder) { return *holder = data + QStringLiteral("/a.ini"); },
         ELinks::Follow, 1 << 20, 0},
        {"missing folder",
         [](const QString& data, const QString&, QString* holder) {
             return *holder = data + QStringLiteral("/neu/tiefer/a.ini");
         },
         ELinks::Follow, 1 << 20, 0},
        {"full disk", plain, ELinks::Follow, 1 << 20, ENOSPC},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        QTemporaryDir data, outside;
        QString holder;
        const QString name = c.make(data.path(), outside.path(), &holder);
        const bool existed = QFileInfo(holder).isFile();
        const QByteArray before = existed && c.error != EACCES ? hdrtest::readFile(holder) : QByteArray();
        const QStringList links = {name, outside.filePath(QStringLiteral("mitte.ini"))};
        QStringList wereLinks;
        for (const QString& link : links)
            if (QFileInfo(link).isSymLink())
                wereLinks << link;

        hdrtest::DiagnosticsCapture console;
        HDRSafeFile::SResult result;
        const auto edit = [&] {
            HDRSafeFile::CSettingsFile file(name, c.maxBytes, c.links);
            file->setValue(QStringLiteral("alt"), 2);
            file->setValue(QStringLiteral("neu"), QStringLiteral("ja"));
            if (c.error == 0 && existed)
            {
                EXPECT_TRUE(HDRSafeFile::EditSettings(
                    name, [](QSettings& other) { other.setValue(QStringLiteral("fremd"), 7); }, c.links));
            }
            if (c.error == ENOSPC)
                HDRSafeFile::FailWritesForTests(10, ENOSPC);
            result = file.CommitOrSay();
            HDRSafeFile::FailWritesForTests(-1, 0);
        };
        // A FIFO is neither waited on nor replaced.
        if (c.error == HDRSafeFile::iERROR_NOT_REGULAR)
            EXPECT_TRUE(hdrtest::finishesWithoutBlocking(edit, holder));
        else
            edit();
        EXPECT_EQ(result.iError, c.error) << HDRSafeFile::ReasonText(result.iError).toStdString();
        for (const QString& link : wereLinks)
            EXPECT_TRUE(QFileInfo(link).isSymLink()) << link.toStdString();
        if (c.error == 0)
        {
            EXPECT_TRUE(QFileInfo(holder).isFile() && !QFileInfo(holder).isSymLink());
            EXPECT_EQ(IniValue(holder, "alt").toInt(), 2);
            EXPECT_EQ(IniValue(holder, "neu").toString(), QStringLiteral("ja"));
            if (existed)
            {
                EXPECT_EQ(IniValue(holder, "gruppe/wert").toString(), QStringLiteral("x"));
                EXPECT_EQ(IniValue(holder, "fremd").toInt(), 7);
            }
            EXPECT_TRUE(console.texts().empty());
        }
        else
        {
            if (c.error == EACCES)
            {
                ASSERT_EQ(::chmod(QFile::encodeName(holder).constData(), 0600), 0);
            }
            if (c.error == HDRSafeFile::iERROR_NOT_REGULAR)
            {
                EXPECT_FALSE(QFileInfo(holder).isFile());
            }
            else
            {
                EXPECT_EQ(hdrtest::readFile(holder), c.error == EACCES ? earlier : before);
            }
            EXPECT_TRUE(console.has(HDRSafeFile::FileErrorText(name, c.error).toStdString()))
                << (console.texts().empty() ? std::string("(no message)") : console.texts().front());
        }
        EXPECT_TRUE(LeftSettingsFiles(QFileInfo(holder).absolutePath()).isEmpty())
            << LeftSettingsFiles(QFileInfo(holder).absolutePath()).join(' ').toStdString();
        EXPECT_TRUE(LeftSettingsFiles(data.path()).isEmpty());
    }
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
    const QSettings written(path, QSettings::IniFormat);
    EXPECT_EQ(written.value(QStringLiteral("zahl")).toInt(), 8);
    EXPECT_EQ(written.value(QStringLiteral("name")).toString(), QStringLiteral("y"));
    EXPECT_FALSE(written.contains(QStringLiteral("g/h")));
    EXPECT_EQ(written.value(QStringLiteral("g/h/tief")).toInt(), 2);
}

// Two processes that edit one file at the same time, one key per edit: the
// file ends with every key of both.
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
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("geteilt.ini"));
    const QString named = QStringLiteral("HDR_TEST_SETTINGS_FILE=") + path;
    auto children = StartEditingChildren("SettingsFile.TwoProcessesEditingOneFileKeepBothEdits",
                                         {{QStringLiteral("HDR_TEST_SETTINGS_EDITOR=a"), named},
                                          {QStringLiteral("HDR_TEST_SETTINGS_EDITOR=b"), named}});
    for (auto& c : children)
    {
        ASSERT_TRUE(c->waitForFinished(600000));
        EXPECT_EQ(c->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(c->exitCode(), 0) << c->readAll().toStdString();
    }
    const QSettings file(path, QSettings::IniFormat);
    int missing = 0;
    for (const char* editor : {"a", "b"})
        for (int i = 0; i < 150; ++i)
        {
            const QVariant value = file.value(QStringLiteral("p%1/k%2").arg(QLatin1String(editor)).arg(i));
            if (!value.isValid() || value.toInt() != i)
                ++missing;
        }
    EXPECT_EQ(missing, 0);
    EXPECT_EQ(file.allKeys().size(), 300);
    EXPECT_TRUE(LeftSettingsFiles(dir.path()).isEmpty()) << LeftSettingsFiles(dir.path()).join(' ').toStdString();
}

namespace
{
int s_killAtStep = 0;
void KillAtStep(int step)
{
    if (step == s_killAtStep)
        ::raise(SIGKILL);
}
}  // namespace

// An edit killed at each of its steps: the file is the old or the new one,
// whole, and the next edit leaves nothing beside it (also not what Qt's
// writer adds while it writes: its lock and temporary files).
TEST(SettingsFile, AnEditKilledAtAnyStepLeavesTheOldOrTheNewFileAndTheNextEditCleansUp)
{
    const QByteArray child = qgetenv("HDR_TEST_SETTINGS_KILL_STEP");
    if (!child.isEmpty())
    {
        s_killAtStep = child.toInt();
        HDRSafeFile::SetCommitStepHookForTests(KillAtStep);
        HDRSafeFile::EditSettings(QString::fromLocal8Bit(qgetenv("HDR_TEST_SETTINGS_FILE")),
                                  [](QSettings& s) { s.setValue(QStringLiteral("neu"), QStringLiteral("ja")); });
        HDRSafeFile::SetCommitStepHookForTests(nullptr);
        return;
    }
    const QByteArray earlier("[General]\nalt=1\n");
    for (int step = 1; step <= 6; ++step)
    {
        SCOPED_TRACE(testing::Message() << "killed at step " << step);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.ini"));
        hdrtest::writeFile(path, earlier);
        auto children =
            StartEditingChildren("SettingsFile.AnEditKilledAtAnyStepLeavesTheOldOrTheNewFileAndTheNextEditCleansUp",
                                 {{QStringLiteral("HDR_TEST_SETTINGS_KILL_STEP=%1").arg(step),
                                   QStringLiteral("HDR_TEST_SETTINGS_FILE=") + path}});
        ASSERT_TRUE(children[0]->waitForFinished(600000));
        EXPECT_EQ(children[0]->exitStatus(), QProcess::CrashExit) << "the child was not killed";
        // The old file, or (once it has replaced the target) the new one.
        if (step < 6)
        {
            EXPECT_EQ(hdrtest::readFile(path), earlier);
        }
        else
        {
            EXPECT_EQ(IniValue(path, "alt").toInt(), 1);
            EXPECT_EQ(IniValue(path, "neu").toString(), QStringLiteral("ja"));
        }
        // What Qt's writer leaves when it is killed while it writes.
        const QStringList left = LeftSettingsFiles(dir.path());
        const QString scratch = left.isEmpty() ? QStringLiteral(".a.ini.Ab12Cd.part") : left.first();
        hdrtest::writeFile(dir.filePath(scratch + QStringLiteral(".lock")), "1\nhdr\nhost\n");
        hdrtest::writeFile(dir.filePath(scratch + QStringLiteral(".Xy34Zw")), "[Gen");
        ASSERT_TRUE(HDRSafeFile::EditSettings(path, [](QSettings& s) { s.setValue(QStringLiteral("danach"), 1); }));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                  QStringList{QStringLiteral("a.ini")});
        EXPECT_EQ(IniValue(path, "alt").toInt(), 1);
        EXPECT_EQ(IniValue(path, "danach").toInt(), 1);
    }
}
