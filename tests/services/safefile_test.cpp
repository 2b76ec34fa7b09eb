// Replacing a file all or nothing (services/hdrsafefile.h): failed writes
// (a full disk, a file size limit) keep the earlier file and leave no
// temporary file; links and FIFOs under the name are replaced, never written
// through or waited on; reads take regular files only.
#include "services/hdrsafefile.h"

#include "tests/support/harness.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <functional>
#include <future>
#include <new>
#include <stdexcept>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// The hidden temporary files a write may leave beside its target.
QStringList PartFiles(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("*.part"), QStringLiteral("*.part.*")},
                                  QDir::Files | QDir::Hidden | QDir::System);
}

struct HookOff
{
    ~HookOff() { HDRSafeFile::FailWritesForTests(-1, 0); }
};
}  // namespace

// Every way of writing through the facility, failing at the start, after a
// byte, inside the stdio buffer and beyond it, with "no space left" and
// "file too large": the earlier file keeps every byte, no temporary file is
// left, the result names the reason, and the message names file and reason.
TEST(SafeFile, AFailedWriteKeepsTheEarlierFileAndNamesTheReason)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("ziel.ini"));
    const QByteArray earlier = QByteArray("[General]\nearlier=1\n") + QByteArray(50000, 'e');
    const QByteArray content(600000, 'n');
    const QString source = dir.filePath(QStringLiteral("quelle.bin"));
    hdrtest::writeFile(source, content);
    struct Writer
    {
        const char* name;
        std::function<HDRSafeFile::SResult()> write;
    };
    const Writer writers[] = {
        {"bytes", [&] { return HDRSafeFile::WriteBytes(target, content); }},
        // A writer that says "done" whatever its writes did, as FreeImage's encoders do.
        {"stream that ignores its write errors",
         [&] {
             return HDRSafeFile::WriteStream(target, [&](FILE* stream) {
                 for (int i = 0; i < content.size(); i += 1000)
                     std::fwrite(content.constData() + i, 1, 1000, stream);
                 return true;
             });
         }},
        {"copy", [&] { return HDRSafeFile::CopyFile(source, target, 1 << 20); }},
        {"settings",
         [&] {
             HDRSafeFile::CSettingsFile file(target);
             file->setValue(QStringLiteral("neu"), QString::fromLatin1(content));
             return file.Commit();
         }},
    };
    const HookOff off;
    for (int error : {ENOSPC, EFBIG})
        for (qint64 after : {qint64(0), qint64(1), qint64(4096), qint64(300000)})
            for (const Writer& w : writers)
            {
                SCOPED_TRACE(testing::Message() << w.name << ", " << std::strerror(error) << " after " << after);
                hdrtest::writeFile(target, earlier);
                HDRSafeFile::FailWritesForTests(after, error);
                const HDRSafeFile::SResult result = w.write();
                HDRSafeFile::FailWritesForTests(-1, 0);
                EXPECT_FALSE(result);
                EXPECT_EQ(result.iError, error);
                EXPECT_EQ(hdrtest::readFile(target), earlier);
                EXPECT_TRUE(PartFiles(dir.path()).isEmpty()) << PartFiles(dir.path()).join(' ').toStdString();
                const QString message = HDRSafeFile::FileErrorText(target, result.iError);
                EXPECT_TRUE(message.startsWith(QStringLiteral("Dateifehler: ") + target +
                                               QStringLiteral(" konnte nicht erstellt werden (")));
                EXPECT_TRUE(message.endsWith(error == ENOSPC ? QStringLiteral("(kein Speicherplatz mehr frei)")
                                                             : QStringLiteral("(Datei zu groß)")))
                    << message.toStdString();
            }
    // Without the hook every writer replaces the file.
    for (const Writer& w : writers)
    {
        SCOPED_TRACE(w.name);
        hdrtest::writeFile(target, earlier);
        EXPECT_TRUE(w.write());
        EXPECT_NE(hdrtest::readFile(target), earlier);
        EXPECT_TRUE(PartFiles(dir.path()).isEmpty());
    }
}

TEST(SafeFile, OtherFailuresNameTheirReason)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("ordner")));
    struct Case
    {
        const char* what;
        QString path;
        int error;
        const char* reason;
    } cases[] = {
        {"missing folder", dir.filePath(QStringLiteral("fehlt/a.ini")), ENOENT, "Ordner nicht vorhanden"},
        {"a folder in its place", dir.filePath(QStringLiteral("ordner")), EISDIR,
         "an dieser Stelle steht ein Ordner"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const HDRSafeFile::SResult result = HDRSafeFile::WriteBytes(c.path, QByteArray("x"));
        EXPECT_EQ(result.iError, c.error);
        EXPECT_EQ(HDRSafeFile::ReasonText(result.iError), QString::fromUtf8(c.reason));
    }
    // A writer that fails without a system error.
    const HDRSafeFile::SResult content =
        HDRSafeFile::WriteStream(dir.filePath(QStringLiteral("b.ini")), [](FILE*) { return false; });
    EXPECT_EQ(content.iError, HDRSafeFile::iERROR_CONTENT);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("b.ini"))));
    EXPECT_TRUE(PartFiles(dir.path()).isEmpty());
}

namespace
{
struct CallsOff
{
    ~CallsOff()
    {
        for (auto call : {HDRSafeFile::ECallForTests::FileSync, HDRSafeFile::ECallForTests::FolderSync,
                          HDRSafeFile::ECallForTests::Read, HDRSafeFile::ECallForTests::Seek})
            HDRSafeFile::FailCallsForTests(call, 0);
    }
};
}  // namespace

// A failed fsync of the written file, read or seek fails the write with the
// reason the system gave for that call, whatever errno says by the time the
// writer returns; the earlier file stays and nothing is left beside it. A
// folder that cannot be synced (not supported there) does not undo a write.
TEST(SafeFile, AFailedSyncReadOrSeekFailsTheWriteWithItsOwnReason)
{
    using HDRSafeFile::ECallForTests;
    const CallsOff off;
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("ziel.tif"));
    const QString source = dir.filePath(QStringLiteral("quelle.bin"));
    hdrtest::writeFile(source, QByteArray(100000, 'q'));
    // A writer that reads back and seeks in what it wrote, as image encoders
    // do, ignores what those calls returned, and leaves another error behind.
    const auto encoder = [](FILE* stream) {
        std::fputs("kopf", stream);
        std::fseek(stream, 0, SEEK_SET);
        char head[4];
        (void)!std::fread(head, 1, sizeof head, stream);
        std::fseek(stream, 0, SEEK_END);
        std::fputs("rest", stream);
        errno = ENOENT;
        return true;
    };
    struct Case
    {
        const char* what;
        ECallForTests call;
        int error;
        std::function<HDRSafeFile::SResult()> write;
        int expected;  // 0: written
    };
    const auto bytes = [&] { return HDRSafeFile::WriteBytes(target, QByteArray("neu")); };
    const auto encoded = [&] { return HDRSafeFile::WriteStream(target, encoder); };
    const auto copied = [&] { return HDRSafeFile::CopyFile(source, target, 1 << 20); };
    const Case cases[] = {
        {"file sync not supported", ECallForTests::FileSync, EINVAL, bytes, EINVAL},
        {"file sync fails", ECallForTests::FileSync, EIO, encoded, EIO},
        {"file sync of a copy fails", ECallForTests::FileSync, ENOSPC, copied, ENOSPC},
        {"read back fails", ECallForTests::Read, EIO, encoded, EIO},
        {"seek fails", ECallForTests::Seek, EOVERFLOW, encoded, EOVERFLOW},
        {"copy's source cannot be read", ECallForTests::Read, EIO, copied, EIO},
        {"folder sync not supported", ECallForTests::FolderSync, EINVAL, bytes, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        hdrtest::writeFile(target, "earlier");
        HDRSafeFile::FailCallsForTests(c.call, c.error);
        const HDRSafeFile::SResult result = c.write();
        HDRSafeFile::FailCallsForTests(c.call, 0);
        EXPECT_EQ(result.iError, c.expected) << HDRSafeFile::ReasonText(result.iError).toStdString();
        if (c.expected != 0)
        {
            EXPECT_EQ(hdrtest::readFile(target), QByteArray("earlier"));
            EXPECT_EQ(HDRSafeFile::FileErrorText(target, result.iError),
                      QStringLiteral("Dateifehler: ") + target + QStringLiteral(" konnte nicht erstellt werden (") +
                          HDRSafeFile::ReasonText(c.expected) + QLatin1Char(')'));
        }
        else
        {
            EXPECT_NE(hdrtest::readFile(target), QByteArray("earlier"));
        }
        EXPECT_TRUE(PartFiles(dir.path()).isEmpty());
    }
    // Without the hook the encoder's file is whole.
    ASSERT_TRUE(encoded());
    EXPECT_EQ(hdrtest::readFile(target), QByteArray("kopfrest"));
    // Reading: the read's own reason.
    HDRSafeFile::FailCallsForTests(ECallForTests::Read, EIO);
    QByteArray read;
    EXPECT_EQ(HDRSafeFile::ReadRegularFile(source, 1 << 20, &read).iError, EIO);
}

// A link under the name is replaced by the new file (its target keeps its
// bytes); a FIFO is replaced without waiting for a reader; reads take only
// regular files and never wait on a FIFO.
TEST(SafeFile, LinksAndFifosAreReplacedNeverWrittenThroughOrWaitedOn)
{
    QTemporaryDir dir, outside;
    const QString canary = outside.filePath(QStringLiteral("canary.txt"));
    hdrtest::writeFile(canary, "canary");
    const QString link = dir.filePath(QStringLiteral("link.ini"));
    ASSERT_TRUE(QFile::link(canary, link));
    const QString fifo = dir.filePath(QStringLiteral("fifo.ini"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

    QByteArray read;
    EXPECT_EQ(HDRSafeFile::ReadRegularFile(link, 100, &read).iError, HDRSafeFile::iERROR_NOT_REGULAR);
    EXPECT_TRUE(HDRSafeFile::ReadRegularFile(link, 100, &read, true));
    EXPECT_EQ(read, QByteArray("canary"));
    EXPECT_EQ(HDRSafeFile::ReadRegularFile(canary, 3, &read).iError, EFBIG);
    HDRSafeFile::SResult fromFifo;
    EXPECT_TRUE(hdrtest::finishesWithoutBlocking([&] { fromFifo = HDRSafeFile::ReadRegularFile(fifo, 100, &read, true); }, fifo));
    EXPECT_EQ(fromFifo.iError, HDRSafeFile::iERROR_NOT_REGULAR);
    bool settingsRead = true;
    EXPECT_TRUE(hdrtest::finishesWithoutBlocking([&] { settingsRead = HDRSafeFile::CSettingsFile(fifo).WasRead(); }, fifo));
    EXPECT_FALSE(settingsRead);

    EXPECT_TRUE(HDRSafeFile::WriteBytes(link, QByteArray("neu")));
    EXPECT_FALSE(QFileInfo(link).isSymLink());
    EXPECT_EQ(hdrtest::readFile(link), QByteArray("neu"));
    EXPECT_EQ(hdrtest::readFile(canary), QByteArray("canary"));
    HDRSafeFile::SResult toFifo;
    EXPECT_TRUE(hdrtest::finishesWithoutBlocking([&] { toFifo = HDRSafeFile::WriteBytes(fifo, QByteArray("neu")); }, fifo));
    EXPECT_TRUE(toFifo);
    EXPECT_TRUE(QFileInfo(fifo).isFile());
    EXPECT_EQ(hdrtest::readFile(fifo), QByteArray("neu"));
}

TEST(SafeFile, TheReplacementKeepsThePermissionsAndAFreeNameIsNeverTaken)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("privat.ini"));
    hdrtest::writeFile(path, "alt");
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0600), 0);
    ASSERT_TRUE(HDRSafeFile::WriteBytes(path, QByteArray("neu")));
    struct stat node;
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &node), 0);
    EXPECT_EQ(node.st_mode & 0777, 0600u);

    const QString source = dir.filePath(QStringLiteral("quelle"));
    hdrtest::writeFile(source, "quelle");
    EXPECT_EQ(HDRSafeFile::CopyFile(source, path, 100, false).iError, EEXIST);
    EXPECT_EQ(hdrtest::readFile(path), QByteArray("neu"));
    EXPECT_TRUE(HDRSafeFile::CopyFile(source, dir.filePath(QStringLiteral("frei")), 100, false));
    EXPECT_EQ(hdrtest::readFile(dir.filePath(QStringLiteral("frei"))), QByteArray("quelle"));
    EXPECT_TRUE(PartFiles(dir.path()).isEmpty());
}

// A settings file keeps the keys it does not change and touches the file
// only when committed.
TEST(SafeFile, SettingsAreWrittenOnlyOnCommitAndKeepOtherKeys)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.ini"));
    {
        QSettings s(path, QSettings::IniFormat);
        s.setValue(QStringLiteral("fremd"), 7);
        s.setValue(QStringLiteral("gruppe/wert"), QStringLiteral("x"));
    }
    const QByteArray before = hdrtest::readFile(path);
    {
        HDRSafeFile::CSettingsFile file(path);
        EXPECT_TRUE(file.WasRead());
        EXPECT_EQ(file->value(QStringLiteral("fremd")).toInt(), 7);
        file->setValue(QStringLiteral("neu"), 1);
    }
    EXPECT_EQ(hdrtest::readFile(path), before);
    EXPECT_TRUE(HDRSafeFile::EditSettings(path, [](QSettings& s) { s.setValue(QStringLiteral("neu"), 2); }));
    const QSettings s(path, QSettings::IniFormat);
    EXPECT_EQ(s.value(QStringLiteral("fremd")).toInt(), 7);
    EXPECT_EQ(s.value(QStringLiteral("gruppe/wert")).toString(), QStringLiteral("x"));
    EXPECT_EQ(s.value(QStringLiteral("neu")).toInt(), 2);
    EXPECT_TRUE(PartFiles(dir.path()).isEmpty());
}

// Qt's settings writer reports success for a file that a size limit (or a
// full disk) cut short. The copy a CSettingsFile works on is checked before
// it replaces anything: under a real file size limit (RLIMIT_FSIZE, SIGXFSZ
// ignored) the commit fails with "file too large" and the earlier file keeps
// every byte; a whole copy is never refused, whatever the earlier file held
// (comments, blank lines) or a group left open.
TEST(SafeFile, ASettingsCopyCutShortNeverReplacesTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.ini"));
    const QByteArray earlier("; von Hand\n\n[General]\nfremd=7\n\n[gruppe]\nwert=x\n");
    hdrtest::writeFile(path, earlier);
    {
        rlimit previous{};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
        const sighandler_t handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = previous;
        limit.rlim_cur = 1000;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
        HDRSafeFile::CSettingsFile file(path);
        file->setValue(QStringLiteral("neu"), QString(5000, QLatin1Char('n')));
        const HDRSafeFile::SResult result = file.Commit();
        ::setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, handler);
        EXPECT_EQ(result.iError, EFBIG);
    }
    EXPECT_EQ(hdrtest::readFile(path), earlier);
    EXPECT_TRUE(PartFiles(dir.path()).isEmpty());

    const struct
    {
        const char* what;
        std::function<void(QSettings&)> edit;
    } whole[] = {
        {"unchanged", [](QSettings&) {}},
        {"changed", [](QSettings& s) { s.setValue(QStringLiteral("neu"), QStringLiteral("a\nb")); }},
        {"group left open",
         [](QSettings& s) {
             s.beginGroup(QStringLiteral("offen"));
             s.setValue(QStringLiteral("wert"), 2);
         }},
    };
    for (const auto& c : whole)
    {
        SCOPED_TRACE(c.what);
        hdrtest::writeFile(path, earlier);
        HDRSafeFile::CSettingsFile file(path);
        c.edit(*file);
        EXPECT_TRUE(file.Commit());
        const QSettings written(path, QSettings::IniFormat);
        EXPECT_EQ(written.value(QStringLiteral("fremd")).toInt(), 7);
        EXPECT_EQ(written.value(QStringLiteral("gruppe/wert")).toString(), QStringLiteral("x"));
    }
}

namespace
{
// The descriptors the process holds.
int OpenDescriptors()
{
    const QDir descriptors(QStringLiteral("/proc/self/fd"));
    return (int)descriptors.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).size();
}
}  // namespace

// A writer that throws, or the caller's last look before the rename: the
// stream, its descriptor and the temporary file are gone and the earlier
// file stays; an exception of the standard library's kind is the write's
// failure (out of memory, or content that could not be made), any other goes
// on to the caller.
TEST(SafeFile, AWriterThatThrowsLeavesNothingAndKeepsTheEarlierFile)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("bild.tif"));
    hdrtest::writeFile(target, "earlier");
    struct Case
    {
        const char* what;
        std::function<void()> raise;
        int error;  // 0: the exception goes on
    } cases[] = {
        {"runtime error", [] { throw std::runtime_error("encoder failed"); }, HDRSafeFile::iERROR_CONTENT},
        {"out of memory", [] { throw std::bad_alloc(); }, ENOMEM},
        {"another kind", [] { throw 7; }, 0},
    };
    const int descriptors = OpenDescriptors();
    for (const Case& c : cases)
    {
        // The caller's last look before the rename throws: the same.
        {
            SCOPED_TRACE(testing::Message() << c.what << " in the last look");
            const auto write = [&] {
                return HDRSafeFile::WriteStream(
                    target, [](FILE* stream) { return std::fputs("neu", stream) >= 0; },
                    [&](const QString&) { c.raise(); });
            };
            if (c.error == 0)
            {
                EXPECT_THROW(write(), int);
            }
            else
            {
                EXPECT_EQ(write().iError, c.error);
            }
            EXPECT_EQ(hdrtest::readFile(target), QByteArray("earlier"));
            EXPECT_TRUE(PartFiles(dir.path()).isEmpty());
            EXPECT_EQ(OpenDescriptors(), descriptors);
        }
        for (size_t written : {size_t(0), size_t(100), size_t(1) << 20})
        {
            SCOPED_TRACE(testing::Message() << c.what << " after " << written << " bytes");
            const auto write = [&] {
                return HDRSafeFile::WriteStream(target, [&](FILE* stream) {
                    const QByteArray bytes(int(written), 'x');
                    std::fwrite(bytes.constData(), 1, written, stream);
                    c.raise();
                    return true;
                });
            };
            if (c.error == 0)
            {
                EXPECT_THROW(write(), int);
            }
            else
            {
                EXPECT_EQ(write().iError, c.error);
            }
            EXPECT_EQ(hdrtest::readFile(target), QByteArray("earlier"));
            EXPECT_TRUE(PartFiles(dir.path()).isEmpty());
            EXPECT_EQ(OpenDescriptors(), descriptors);
        }
    }
}

// A write-protected file is refused with its reason by every writer, also
// for root (the mode bits decide); any name the folder takes is written,
// up to 255 bytes (in UTF-8 too), and what a killed write of it leaves is
// found by RemoveLeftParts. A settings file whose name is too long for the
// lock and save files Qt's settings object names after it (7 bytes longer)
// is written too, its other keys kept, and nothing is left beside it.
TEST(SafeFile, WriteProtectedFilesAreRefusedAndEveryNameIsWritten)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("quelle.bin"));
    hdrtest::writeFile(source, "[General]\nquelle=1\n");
    struct Writer
    {
        const char* name;
        std::function<HDRSafeFile::SResult(const QString&)> write;
    };
    const Writer writers[] = {
        {"bytes", [](const QString& path) { return HDRSafeFile::WriteBytes(path, QByteArray("[General]\nneu=1\n")); }},
        {"copy", [&](const QString& path) { return HDRSafeFile::CopyFile(source, path, 1 << 20); }},
        {"settings",
         [](const QString& path) {
             return HDRSafeFile::EditSettings(path, [](QSettings& s) { s.setValue(QStringLiteral("neu"), 1); });
         }},
    };
    for (const Writer& w : writers)
    {
        SCOPED_TRACE(w.name);
        const QString path = dir.filePath(QStringLiteral("geschuetzt.ini"));
        hdrtest::writeFile(path, "[General]\nalt=1\n");
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
        EXPECT_EQ(w.write(path).iError, EACCES);
        EXPECT_EQ(hdrtest::readFile(path), QByteArray("[General]\nalt=1\n"));
        EXPECT_EQ(HDRSafeFile::ReasonText(EACCES), QStringLiteral("keine Berechtigung"));
        ::chmod(QFile::encodeName(path).constData(), 0644);
        QFile::remove(path);
    }

    // Up to the longest name the folder takes (255 bytes), with the names
    // around the longest that Qt's settings writer can name its lock and save
    // files after (248 bytes), a settings file's other keys kept.
    const QString utf8 = QLatin1Char('x') + QString(125, QChar(0x00E4));  // "ä": two bytes each, 251 in all
    const QString names[] = {QString(243, QLatin1Char('n')), QString(244, QLatin1Char('n')) + QStringLiteral(".ini"),
                             QString(245, QLatin1Char('n')) + QStringLiteral(".ini"),
                             QString(251, QLatin1Char('n')) + QStringLiteral(".ini"), utf8 + QStringLiteral(".ini")};
    for (const QString& name : names)
        for (const Writer& w : writers)
        {
            SCOPED_TRACE(testing::Message() << w.name << ", " << name.toUtf8().size() << " bytes");
            const QString path = dir.filePath(name);
            hdrtest::writeFile(path, "[General]\nalt=1\n");
            EXPECT_TRUE(w.write(path));
            if (std::strcmp(w.name, "settings") == 0)
            {
                EXPECT_EQ(hdrtest::readFile(path), QByteArray("[General]\nalt=1\nneu=1\n"));
            }
            else
            {
                EXPECT_NE(hdrtest::readFile(path), QByteArray("[General]\nalt=1\n"));
            }
            QStringList present = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
            QStringList expected{name, QStringLiteral("quelle.bin")};
            present.sort();
            expected.sort();
            EXPECT_TRUE(present == expected) << "beside the file: " << present.join(' ').toStdString();
            QFile::remove(path);
        }
    // A write killed after its temporary file was made leaves that file; it
    // is the one RemoveLeftParts finds for the long name.
    const QString path = dir.filePath(names[4]);
    QString temporary;
    ASSERT_TRUE(HDRSafeFile::WriteStream(
        path, [](FILE* stream) { return std::fputs("[General]\n", stream) >= 0; },
        [&](const QString& written) {
            temporary = written;
            ASSERT_TRUE(QFile::copy(written, dir.filePath(QStringLiteral("kopie"))));
        }));
    ASSERT_LE(QFileInfo(temporary).fileName().toUtf8().size(), 255);
    ASSERT_TRUE(QFile::rename(dir.filePath(QStringLiteral("kopie")), temporary));
    ASSERT_FALSE(PartFiles(dir.path()).isEmpty());
    HDRSafeFile::RemoveLeftParts(path);
    EXPECT_TRUE(PartFiles(dir.path()).isEmpty());
    EXPECT_TRUE(QFileInfo(path).isFile());
}
