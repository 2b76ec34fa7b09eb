// The record of the pictures batch runs have written: two programs recording
// at once keep both results and the scan leaves both out; many results with
// long paths stay within the record's cap, the newest kept, each record one
// read and one write of the file; a FIFO, a folder, an oversized file or a
// lock held too long in the record's place is refused with its reason and
// left as it is; the record of earlier versions (Qt's ini array) is read,
// and Qt's reader reads the new one, paths with any characters included.
#include "batch/hdrbatchrun.h"
#include "services/hdrsafefile.h"
#include "tests/support/diagnostics_capture.h"
#include "tests/support/harness.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace
{
using HDRBatchRun::ERecordStep;

QString makeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(content);
    file.close();
    return QFileInfo(path).canonicalFilePath();
}

// A folder inside `base` whose path is `length` characters long (made of
// components of at most 200 characters).
QString folderOfLength(const QString& base, int length)
{
    QString folder = base;
    while (folder.size() < length)
    {
        const int part = std::min(200, length - (int)folder.size() - 1);
        folder += QLatin1Char('/') + QString(std::max(1, part), QLatin1Char('d'));
        EXPECT_TRUE(QDir().mkpath(folder));
    }
    return folder;
}

// `count` pictures whose paths are `length` characters long, oldest first.
QStringList picturesWithPaths(const QString& base, int length, int count)
{
    const QString name = QStringLiteral("/r%1.png");
    const QString folder = folderOfLength(base, length - (int)name.arg(0, 5, 10, QLatin1Char('0')).size());
    QStringList files;
    for (int i = 0; i < count; ++i)
        files << makeFile(folder + name.arg(i, 5, 10, QLatin1Char('0')), QByteArray::number(i));
    return files;
}

qint64 recordSize()
{
    return QFileInfo(HDRBatchRun::ResultsRecordPath()).size();
}

// The record as earlier versions wrote it through Qt's settings object.
void writeEarlierRecord(const QStringList& files)
{
    QDir().mkpath(QFileInfo(HDRBatchRun::ResultsRecordPath()).absolutePath());
    QSettings ini(HDRBatchRun::ResultsRecordPath(), QSettings::IniFormat);
    ini.beginWriteArray(QStringLiteral("results"), (int)files.size());
    for (int i = 0; i < files.size(); ++i)
    {
        const QFileInfo info(files[i]);
        ini.setArrayIndex(i);
        ini.setValue(QStringLiteral("path"), info.canonicalFilePath());
        ini.setValue(QStringLiteral("size"), info.size());
        ini.setValue(QStringLiteral("modified"), info.lastModified().toMSecsSinceEpoch());
    }
    ini.endArray();
    ini.sync();
    ASSERT_EQ(ini.status(), QSettings::NoError);
}

struct HookScope
{
    ~HookScope() { HDRBatchRun::SetRecordStepHookForTests(nullptr); }
};
}  // namespace

// Two programs record at once: the first has read and changed the record
// under its lock when the second starts and finds the lock held; the first
// then writes, and the second reads the record only after that. Both
// results are kept, and a scan leaves both out: neither becomes an exposure
// of the next run.
TEST(BatchResultsRecord, TwoProgramsRecordingAtOnceKeepBothResultsOutOfTheScan)
{
    hdrtest::TempHome home;
    QTemporaryDir dir;
    const QString first = makeFile(dir.filePath(QStringLiteral("first.png")), "1");
    const QString second = makeFile(dir.filePath(QStringLiteral("second.png")), "22");
    const QString earlier = makeFile(dir.filePath(QStringLiteral("earlier.png")), "333");
    ASSERT_EQ(HDRBatchRun::RecordResult(earlier), 0);

    const HookScope hook;
    const std::thread::id firstThread = std::this_thread::get_id();
    std::mutex mutex;
    std::condition_variable changed;
    bool secondWaits = false, secondDone = false, firstDone = false;
    int secondError = -1;
    std::thread other;
    HDRBatchRun::SetRecordStepHookForTests([&](ERecordStep s) {
        std::unique_lock<std::mutex> lock(mutex);
        if (std::this_thread::get_id() == firstThread)
        {
            if (s != ERecordStep::Changed || other.joinable())
                return;
            // The other program starts recording while this one holds the lock.
            other = std::thread([&] {
                const int error = HDRBatchRun::RecordResult(second);
                const std::lock_guard<std::mutex> done(mutex);
                secondError = error;
                secondDone = true;
                changed.notify_all();
            });
            changed.wait(lock, [&] { return secondWaits || secondDone; });
        }
        else if (s == ERecordStep::Waiting && !secondWaits)
        {
            secondWaits = true;
            changed.notify_all();
            changed.wait(lock, [&] { return firstDone; });
        }
    });
    EXPECT_EQ(HDRBatchRun::RecordResult(first), 0);
    {
        const std::lock_guard<std::mutex> lock(mutex);
        firstDone = true;
        changed.notify_all();
    }
    if (other.joinable())
        other.join();
    EXPECT_TRUE(secondWaits) << "the second record did not wait for the first one's lock";
    EXPECT_EQ(secondError, 0);
    EXPECT_EQ(HDRBatchRun::WithoutResults({earlier, first, second, dir.filePath(QStringLiteral("x"))}),
              QStringList{dir.filePath(QStringLiteral("x"))});
}

// Results recorded one after another: each record reads the file and writes
// it whole, never more than the cap, so recording n results costs at most n
// times the cap (linear), whatever the paths' lengths. The record
// holds the newest results, as many as fit (2000 of 200-character paths;
// fewer of long ones): a scan leaves exactly those out, and the oldest are
// the ones it lists again. A full record makes room from the results
// deleted since before it lets the oldest go.
TEST(BatchResultsRecord, ManyResultsStayWithinTheCapAndKeepTheNewest)
{
    const struct
    {
        int pathLength;
        int results;
    } cases[] = {{200, HDRBatchRun::iMAX_RESULTS}, {3000, 250}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.results) + " results of " + std::to_string(c.pathLength) + " characters");
        hdrtest::TempHome home;
        QTemporaryDir dir;
        const QStringList files = picturesWithPaths(dir.path(), c.pathLength, c.results);
        ASSERT_EQ(files.first().size(), c.pathLength);
        // A record reads the file as it was and writes it whole.
        qint64 largestWrite = 0, largestRead = 0;
        for (int i = 0; i < files.size(); ++i)
        {
            const qint64 before = recordSize();
            ASSERT_EQ(HDRBatchRun::RecordResult(files[i]), 0) << i;
            largestRead = std::max(largestRead, before);
            largestWrite = std::max(largestWrite, recordSize());
        }
        EXPECT_LE(largestWrite, HDRBatchRun::iMAX_RECORD_BYTES);
        EXPECT_LE(largestRead, HDRBatchRun::iMAX_RECORD_BYTES);

        const QStringList listed = HDRBatchRun::WithoutResults(files);
        const int kept = (int)(files.size() - listed.size());
        EXPECT_EQ(listed, files.mid(0, files.size() - kept));
        // One more result of this length would not have fitted.
        const qint64 perResult = recordSize() / std::max(1, kept);
        EXPECT_TRUE(kept == HDRBatchRun::iMAX_RESULTS || recordSize() + perResult > HDRBatchRun::iMAX_RECORD_BYTES)
            << kept << " kept in " << recordSize() << " bytes";
        if (c.pathLength == 200)
        {
            EXPECT_EQ(kept, c.results);
            continue;
        }
        ASSERT_LT(kept, c.results);
        // Full: a result deleted since makes room before the oldest goes.
        const int oldest = c.results - kept;
        ASSERT_TRUE(QFile::remove(files[oldest + 1]));
        const QString added = makeFile(QFileInfo(files[0]).path() + QStringLiteral("/r99999.png"), "new");
        ASSERT_EQ(added.size(), c.pathLength);
        ASSERT_EQ(HDRBatchRun::RecordResult(added), 0);
        EXPECT_TRUE(HDRBatchRun::WithoutResults({files[oldest], added}).isEmpty());
    }
}

// Something else in the record's place: nothing is written, it stays as it
// is, the record says why (on the console and, in a run, in its progress
// display) and returns; the scan leaves nothing out. A lock that another
// program holds for longer than the record waits fails the record the same
// way, without hanging.
TEST(BatchResultsRecord, AFifoFolderOversizedFileOrHeldLockIsRefusedWithItsReason)
{
    enum EKind
    {
        Fifo,
        Folder,
        Oversized,
        HeldLock
    };
    const struct
    {
        EKind kind;
        const char* name;
        int reason;
    } cases[] = {{Fifo, "a FIFO", HDRSafeFile::iERROR_NOT_REGULAR},
                 {Folder, "a folder", HDRSafeFile::iERROR_NOT_REGULAR},
                 {Oversized, "a file larger than any record", EFBIG},
                 {HeldLock, "a lock held by another program", HDRBatchRun::iERROR_RECORD_LOCKED}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        hdrtest::TempHome home;
        QTemporaryDir dir;
        const QString picture = makeFile(dir.filePath(QStringLiteral("result.png")), "result");
        const QString record = HDRBatchRun::ResultsRecordPath();
        ASSERT_TRUE(QDir().mkpath(QFileInfo(record).absolutePath()));
        const QByteArray name = QFile::encodeName(record);
        QLockFile other(record + QStringLiteral(".lock"));
        const QByteArray oversized(qint64(5) << 20, 'x');
        switch (c.kind)
        {
        case Fifo: ASSERT_EQ(::mkfifo(name.constData(), 0600), 0); break;
        case Folder: ASSERT_TRUE(QDir().mkdir(record)); break;
        case Oversized: makeFile(record, oversized); break;
        case HeldLock:
            writeEarlierRecord({});
            ASSERT_TRUE(other.tryLock(0));
            break;
        }
        struct stat before;
        ASSERT_EQ(::lstat(name.constData(), &before), 0);

        EXPECT_EQ(HDRBatchRun::RecordResult(picture), c.reason);
        {
            const hdrtest::DiagnosticsCapture console;
            HDRBatchRun::RememberResult(picture);
            bool said = false;
            for (const std::string& line : console.texts())
                said = said || (line.find(QDir::toNativeSeparators(picture).toStdString()) != std::string::npos &&
                                line.find(record.toStdString()) != std::string::npos);
            EXPECT_TRUE(said) << "nothing said about the record";
        }
        struct stat after;
        ASSERT_EQ(::lstat(name.constData(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ((after.st_mode & S_IFMT), (before.st_mode & S_IFMT));
        EXPECT_EQ(after.st_size, before.st_size);
        EXPECT_EQ(HDRBatchRun::WithoutResults({picture}), QStringList{picture});
        if (c.kind == HeldLock)
        {
            other.unlock();
            EXPECT_EQ(HDRBatchRun::RecordResult(picture), 0);
            EXPECT_TRUE(HDRBatchRun::WithoutResults({picture}).isEmpty());
        }
    }
}

// A record of an earlier version (Qt's ini array, its paths escaped by Qt's
// writer) is read: the scan leaves its results out. The next record keeps
// them in the same format, which Qt's reader (an earlier version) reads back
// as they were. A longer one than this version writes (long paths: earlier
// versions read up to 4 MiB) is read whole and cut to the cap, the newest
// kept.
TEST(BatchResultsRecord, TheEarlierVersionsRecordIsReadAndReadsTheNewOne)
{
    hdrtest::TempHome home;
    QTemporaryDir dir;
    const char* const names[] = {"komma, semikolon; gleich=zeichen.png",
                                 "anführungs\"zeichen \\ und backslash.png",
                                 "zeilen\numbruch\tund\rwagenrücklauf.png",
                                 "steuer\x01" "abc\x1f" "9\x7f.png",
                                 "ümlaut €uro 😀 日本.png",
                                 "prozent%20@at #raute [klammer].png",
                                 " leer vorn und hinten "};
    QStringList files;
    for (const char* n : names)
        files << makeFile(dir.filePath(QString::fromUtf8(n)), QByteArray(n));
    for (const QString& f : files)
        ASSERT_FALSE(f.isEmpty());
    writeEarlierRecord(files);
    const QString unrecorded = makeFile(dir.filePath(QStringLiteral("neu.png")), "new");
    EXPECT_EQ(HDRBatchRun::WithoutResults(files + QStringList{unrecorded}), QStringList{unrecorded});

    ASSERT_EQ(HDRBatchRun::RecordResult(unrecorded), 0);
    const QStringList all = files + QStringList{unrecorded};
    EXPECT_TRUE(HDRBatchRun::WithoutResults(all).isEmpty());
    {
        QSettings ini(HDRBatchRun::ResultsRecordPath(), QSettings::IniFormat);
        ASSERT_EQ(ini.status(), QSettings::NoError);
        const int n = ini.beginReadArray(QStringLiteral("results"));
        ASSERT_EQ(n, all.size());
        for (int i = 0; i < n; ++i)
        {
            ini.setArrayIndex(i);
            const QFileInfo info(all[i]);
            EXPECT_EQ(ini.value(QStringLiteral("path")).toString(), all[i]) << i;
            EXPECT_EQ(ini.value(QStringLiteral("size")).toLongLong(), info.size()) << i;
            EXPECT_EQ(ini.value(QStringLiteral("modified")).toLongLong(), info.lastModified().toMSecsSinceEpoch()) << i;
        }
        ini.endArray();
    }

    // An earlier version's record beyond this version's cap.
    const QStringList many = picturesWithPaths(dir.path(), 3000, 1000);
    writeEarlierRecord(many);
    ASSERT_GT(recordSize(), HDRBatchRun::iMAX_RECORD_BYTES);
    EXPECT_TRUE(HDRBatchRun::WithoutResults(many).isEmpty());
    ASSERT_EQ(HDRBatchRun::RecordResult(unrecorded), 0);
    EXPECT_LE(recordSize(), HDRBatchRun::iMAX_RECORD_BYTES);
    const QStringList listed = HDRBatchRun::WithoutResults(many + QStringList{unrecorded});
    ASSERT_FALSE(listed.isEmpty());
    EXPECT_EQ(listed, many.mid(0, listed.size()));
}
