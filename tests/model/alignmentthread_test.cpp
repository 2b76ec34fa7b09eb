// Job threads: the scheduler's waves and limits, the jobs' dispatch, and the
// buffer files the save and load jobs write and read.
#include "engine/RV_engine.h"
#include "model/alignmentthread.h"
#include "model/exposure.h"
#include "model/exposureseries.h"
#include "tests/support/harness.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QTemporaryDir>

#include <cstring>
#include <vector>

using hdrtest::Image;

namespace
{
// Start and end of every job, in the order they happened (+i started, -i-1 finished).
struct EventLog
{
    // Guards the fields below, since the slots that change them run on several job threads at
    // once.
    QMutex mutex;
    std::vector<int> events;
    int running = 0;
    // High-water mark of running, raised when a job starts. If three jobs start and one ends
    // before a fourth starts, it stays at 3.
    int mostRunning = 0;

    void watch(CAlignmentThread* thread, int index)
    {
        // The thread object lives in the test's thread, but Qt emits started and finished from the
        // job's own thread. An automatic connection would therefore queue the slot until an event
        // loop ran; the direct one logs the event at the moment it happens.
        QObject::connect(thread, &QThread::started, thread, [this, index] {
            QMutexLocker lock(&mutex);
            events.push_back(index);
            mostRunning = std::max(mostRunning, ++running);
        }, Qt::DirectConnection);
        QObject::connect(thread, &QThread::finished, thread, [this, index] {
            QMutexLocker lock(&mutex);
            // The extra -1 keeps the end of job 0 apart from its start: job 0 logs 0 and -1, job
            // 31 logs 31 and -32.
            events.push_back(-index - 1);
            --running;
        }, Qt::DirectConnection);
    }
    // Orders what the job threads' slots wrote before the reads that follow:
    // their joins happen inside Qt, where ThreadSanitizer cannot see them.
    void settle() { QMutexLocker lock(&mutex); }
    // Position of an event in the log (-1 when absent).
    int at(int event) const
    {
        // Reads the log without the lock, so call it after Process has returned and settle() has
        // run.
        for (size_t i = 0; i < events.size(); ++i)
            if (events[i] == event)
                return (int)i;
        return -1;
    }
};

// Makes the bitmap that the alignment jobs take as m_pReferenceBitmap, one byte per pixel. It is
// converted and then smoothed in place; scratch has the same size and is dropped afterwards.
std::vector<uint8_t> referenceBitmapOf(const Image& img)
{
    std::vector<uint8_t> bitmap((size_t)img.width * img.height), scratch(bitmap.size());
    RV_convertToMTB(img.data(), bitmap.data(), img.width, img.height, nullptr, nullptr, nullptr);
    RV_smoothMTB(2, img.width, img.height, bitmap.data(), scratch.data());
    return bitmap;
}

// A file that cannot be opened gives an empty array, so a comparison with non-empty expected data
// fails instead of crashing.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Returns void because the ASSERT macros need that. A failed assertion leaves this helper but not
// the test that called it.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}
}  // namespace

TEST(AlignmentScheduler, ConcurrencyLimitFollowsTheSwitchAndTheMemoryBound)
{
    struct Case
    {
        unsigned int multithreading;
        int threads;
        int limit;
    };
    // With the switch on, 1 to 32 threads are taken as given, 100 is cut to 32, and 0 or -4 gives
    // the full 32. With the switch off the limit is 1, whatever count was passed.
    const Case cases[] = {{1, 32, 32}, {1, 100, 32}, {1, 3, 3}, {1, 1, 1}, {1, 0, 32}, {1, -4, 32},
                          {0, 32, 1},  {0, 0, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.multithreading << " " << c.threads);
        // Declared before the scheduler, so the mode is already set when the scheduler is built
        // and outlives it in every round.
        hdrtest::MultithreadingMode mode(c.multithreading);
        CAlignmentScheduler scheduler(c.threads);
        EXPECT_EQ(scheduler.ConcurrencyLimit(), c.limit);
    }
}

// Checks the wave rule: with 40 jobs and a limit of 32, the last 8 wait for the whole first wave,
// not just for the first free place.
TEST(AlignmentScheduler, FortyJobsRunAsAWaveOf32ThenOneOf8)
{
    hdrtest::MultithreadingMode mode(1);
    EventLog log;
    CAlignmentScheduler scheduler(32);
    std::vector<CAlignmentThread*> jobs;
    for (int i = 0; i < 40; ++i)
    {
        CAlignmentThread* job = scheduler.Enqueue(eAlignNone);
        job->m_iIndex = i;
        // Connected before Process starts the jobs, so no start is missed. Two events for each of
        // the 40 jobs make the 80 entries checked below.
        log.watch(job, i);
        jobs.push_back(job);
    }
    EXPECT_FALSE(scheduler.AllFinished());
    scheduler.Process();
    log.settle();
    EXPECT_TRUE(scheduler.AllFinished());

    ASSERT_EQ(log.events.size(), 80u);
    // An upper bound and not an equality, because a job without work may end before its neighbours
    // have started.
    EXPECT_LE(log.mostRunning, 32);
    // The first wave is jobs 0..31; none of 32..39 starts before all of them ended.
    int lastFirstWaveEnd = -1;
    for (int i = 0; i < 32; ++i)
    {
        // The 32 jobs of the first wave log 64 events, which fill positions 0 to 63, so their
        // starts lie below 64.
        EXPECT_LT(log.at(i), 64) << i;
        lastFirstWaveEnd = std::max(lastFirstWaveEnd, log.at(-i - 1));
    }
    for (int i = 32; i < 40; ++i)
        EXPECT_GT(log.at(i), lastFirstWaveEnd) << i;
    // The list keeps the enqueue order and stays readable until the scheduler ends.
    ASSERT_EQ(scheduler.Threads().size(), 40);
    for (int i = 0; i < 40; ++i)
    {
        EXPECT_EQ(scheduler.Threads()[i], jobs[i]);
        EXPECT_EQ(scheduler.Threads()[i]->m_iIndex, i);
    }
    // Destroying the threads empties the list, and an empty list counts as finished. The pointers
    // kept in jobs are not used after this.
    scheduler.DestroyThreads();
    EXPECT_TRUE(scheduler.Threads().isEmpty());
    EXPECT_TRUE(scheduler.AllFinished());
}

TEST(AlignmentScheduler, WithoutMultithreadingJobsRunStrictlyInOrder)
{
    hdrtest::MultithreadingMode mode(0);
    EventLog log;
    CAlignmentScheduler scheduler(32);
    for (int i = 0; i < 6; ++i)
        log.watch(scheduler.Enqueue(eAlignNone), i);
    scheduler.Process();
    log.settle();
    // With a limit of 1 the order is fully determined, so the whole log can be compared: job 0
    // starts (0) and ends (-1) before job 1 starts (1).
    const std::vector<int> expected = {0, -1, 1, -2, 2, -3, 3, -4, 4, -5, 5, -6};
    EXPECT_EQ(log.events, expected);
    EXPECT_EQ(log.mostRunning, 1);
}

TEST(AlignmentScheduler, EmptySchedulerIsFinishedAndProcessReturns)
{
    // Without jobs Process has nothing to wait for and must return, and destroying an empty list
    // must do no harm.
    CAlignmentScheduler scheduler(4);
    EXPECT_TRUE(scheduler.AllFinished());
    scheduler.Process();
    EXPECT_TRUE(scheduler.AllFinished());
    scheduler.DestroyThreads();
    EXPECT_TRUE(scheduler.Threads().isEmpty());
}

// A job whose type has no entry must run and end without touching its fields or the memory they
// point to.
TEST(AlignmentThread, JobValuesOutsideTheTableChangeNothing)
{
    std::vector<unsigned short> buffer(64, 7);
    std::vector<unsigned char> bytes(64, 3);
    // Gives the fields recognisable values, so that a job which did some work would show. Result
    // 11, for instance, would be replaced by that work's own code.
    auto fill = [&](CAlignmentThread* t) {
        t->m_iResult = 11;
        t->m_pSource = t->m_pTarget = t->m_pSourcePreview = t->m_pTargetPreview = buffer.data();
        t->m_pMap = t->m_pMapPreview = buffer.data();
        t->m_iWidth = 8;
        t->m_iHeight = 8;
        t->m_iWidthPreview = t->m_iHeightPreview = 4;
        t->m_iCropLeft = 1;
        t->m_iCropTop = 2;
        t->m_iCropRight = 3;
        t->m_iCropBottom = 4;
        t->m_fCongruenceBefore = 0.25f;
        t->m_pReferenceBitmap = bytes.data();
        t->m_pWorkBuffer = bytes.data();
        t->m_iRowStart = 1;
        t->m_iRowEnd = 5;
        t->m_sPath = QStringLiteral("/nonexistent/x");
        t->m_sFileName = QStringLiteral("/nonexistent/y");
        t->m_iItemSize = 2;
    };
    // Prints the job's fields into one string, so a single comparison covers them. It also
    // includes fields that fill leaves at their defaults, such as m_iIndex and m_fStrength.
    auto snapshot = [](const CAlignmentThread* t) {
        return QString::asprintf("%d %p %p %p %p %p %p %d %d %d %d %d %d %d %d %g %g %p %p %d %d %d %p %g %g", t->m_iResult,
                                 (void*)t->m_pSource, (void*)t->m_pTarget, (void*)t->m_pSourcePreview,
                                 (void*)t->m_pTargetPreview, (void*)t->m_pMap, (void*)t->m_pMapPreview, t->m_iWidth,
                                 t->m_iHeight, t->m_iWidthPreview, t->m_iHeightPreview, t->m_iCropLeft, t->m_iCropTop,
                                 t->m_iCropRight, t->m_iCropBottom, (double)t->m_fCongruenceBefore,
                                 (double)t->m_fCongruenceAfter, (void*)t->m_pReferenceBitmap, (void*)t->m_pWorkBuffer,
                                 t->m_iRowStart, t->m_iRowEnd, t->m_iIndex, (void*)t->m_pBitmap,
                                 (double)t->m_fPreviewLuminance, (double)t->m_fStrength) +
               t->m_sPath + t->m_sFileName + t->m_sMapFileName;
    };
    const int values[] = {0, 32, 99, -1};
    CAlignmentScheduler scheduler(32);
    std::vector<QString> before;
    for (int v : values)
    {
        CAlignmentThread* t = scheduler.Enqueue((EAlignmentType)v);
        fill(t);
        // Taken before Process, while the job has not run yet, to serve as the expected state.
        before.push_back(snapshot(t));
    }
    scheduler.Process();
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(snapshot(scheduler.Threads()[(int)i]), before[i]) << values[i];
    // The snapshot holds addresses and cannot show a write through them, so the shared buffers are
    // compared by content as well.
    EXPECT_EQ(buffer, std::vector<unsigned short>(64, 7));
    EXPECT_EQ(bytes, std::vector<unsigned char>(64, 3));
}

// The combined job runs several searches but has one result field. The shift alone would give
// RV_ERR_UNUSABLE, so RV_ERR_NOT_FOUND shows that a later step's code is the one that stays.
TEST(AlignmentThread, ShiftRotateZoomKeepsTheZoomsCode)
{
    const int w = 160, h = 120;
    const Image reference = hdrtest::makeTexture(w, h, 8);
    const std::vector<uint8_t> refBitmap = referenceBitmapOf(reference);
    // Flat grey: the shift search refuses it as unusable, rotation and zoom
    // find nothing.
    const Image grey = hdrtest::makeConstant(w, h, 20000, 20000, 20000);
    struct Case
    {
        EAlignmentType type;
        int result;
    };
    const Case cases[] = {{eAlignShift, RV_ERR_UNUSABLE},
                          {eAlignRotate, RV_ERR_NOT_FOUND},
                          {eAlignZoom, RV_ERR_NOT_FOUND},
                          {eAlignShiftRotateZoom, RV_ERR_NOT_FOUND}};
    // One grey copy per job, because the jobs may run at the same time and each has its own target
    // picture.
    std::vector<Image> images(std::size(cases), grey);
    CAlignmentScheduler scheduler(32);
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        CAlignmentThread* t = scheduler.Enqueue(cases[i].type);
        t->m_pSource = const_cast<unsigned short*>(reference.data());
        t->m_pTarget = images[i].data();
        t->m_iWidth = w;
        t->m_iHeight = h;
        t->m_pReferenceBitmap = const_cast<unsigned char*>(refBitmap.data());
        t->m_fAccuracy = 1.0f;
        t->m_fSearchRadius = 0.5f;
        t->m_fDetailThreshold = 0.9f;
        t->m_iResampleMode = 1;
        t->m_iPass = 1;
        // -9 is no possible crop edge. Finding 0, 0, w, h afterwards proves that the job wrote the
        // full frame even though its search failed.
        t->m_iCropLeft = t->m_iCropTop = t->m_iCropRight = t->m_iCropBottom = -9;
    }
    scheduler.Process();
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const CAlignmentThread* t = scheduler.Threads()[(int)i];
        SCOPED_TRACE(cases[i].type);
        EXPECT_EQ(t->m_iResult, cases[i].result);
        EXPECT_EQ(t->m_iCropLeft, 0);
        EXPECT_EQ(t->m_iCropTop, 0);
        EXPECT_EQ(t->m_iCropRight, w);
        EXPECT_EQ(t->m_iCropBottom, h);
        // A failed search must not resample the target, so the grey pixels stay exactly as they
        // were.
        EXPECT_EQ(images[i].pixels, grey.pixels);
    }
}

TEST(AlignmentThread, BufferJobsRoundTripAndReportFailures)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const Image source = hdrtest::makeTexture(37, 23, 5);
    for (int compression : {0, 1})
    {
        SCOPED_TRACE(compression);
        hdrtest::BufferCompression scope(compression, 3);
        const QString path = dir.filePath(QStringLiteral("buffer%1.dat").arg(compression));
        Image loaded = hdrtest::makeConstant(37, 23, 1, 2, 3);
        // A second buffer with the same fill for the load that fails, so the successful load
        // cannot hide a change to it.
        Image untouched = loaded;
        auto enqueue = [](CAlignmentScheduler& scheduler, EAlignmentType type, const Image& image,
                          const QString& file) {
            CAlignmentThread* job = scheduler.Enqueue(type);
            // The same field is the source of a save and the destination of a load. Casting const
            // away is allowed for loading because loaded and untouched are themselves not const.
            job->m_pWorkBuffer = reinterpret_cast<unsigned char*>(const_cast<unsigned short*>(image.data()));
            job->m_iWidth = image.width;
            job->m_iHeight = image.height;
            // Three channels of two bytes. The 37 x 23 picture thus takes 851 x 6 = 5106 bytes.
            job->m_iItemSize = 6;
            job->m_sPath = file;
            return job;
        };
        {
            CAlignmentScheduler scheduler(2);
            CAlignmentThread* save = enqueue(scheduler, eAlignSaveBuffer, source, path);
            // Its folder does not exist, so this save fails. It shares the scheduler with the good
            // one to show that results are kept per job.
            CAlignmentThread* failing =
                enqueue(scheduler, eAlignSaveBuffer, source, dir.filePath(QStringLiteral("missing/folder/b.dat")));
            scheduler.Process();
            EXPECT_EQ(save->m_iResult, 0);
            EXPECT_NE(failing->m_iResult, 0);
        }
        // Compares two truth values: the raw file must have exactly the picture's byte count, the
        // compressed one must not.
        EXPECT_EQ(QFileInfo(path).size() == (qint64)source.bytes(), compression == 0);
        {
            CAlignmentScheduler scheduler(2);
            CAlignmentThread* load = enqueue(scheduler, eAlignLoadBuffer, loaded, path);
            CAlignmentThread* missing =
                enqueue(scheduler, eAlignLoadBuffer, untouched, dir.filePath(QStringLiteral("none.dat")));
            scheduler.Process();
            EXPECT_EQ(load->m_iResult, 0);
            EXPECT_NE(missing->m_iResult, 0);
        }
        EXPECT_EQ(loaded.pixels, source.pixels);
        EXPECT_EQ(untouched.pixels, hdrtest::makeConstant(37, 23, 1, 2, 3).pixels);
    }
}

TEST(ProjectBufferFiles, DamagedFilesAreRefusedAndTheBufferIsKept)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QByteArray data(1000, 0);
    // The low byte of i * 7 gives varied content: 0, 7, 14, and 3 at index 37, where 259 wraps.
    for (int i = 0; i < data.size(); ++i)
        data[i] = (char)(i * 7);
    const QByteArray packed = qCompress(data, 3);
    QByteArray wrongLength = packed;
    // qCompress puts the unpacked length in front as four big-endian bytes. 1000 is 00 00 03 E8,
    // so raising the last one claims 1001 bytes.
    wrongLength[3] = (char)(wrongLength[3] + 1);
    QByteArray corrupt = packed;
    // Starting at 8 leaves the length and the first four bytes of the packed stream intact, so the
    // damage is met while unpacking.
    for (int i = 8; i < corrupt.size(); ++i)
        corrupt[i] = (char)0x55;
    struct Case
    {
        const char* name;
        bool compressed;
        QByteArray contents;  // null: no file
        bool fails;
    };
    // Lengths of 999 and 1001 bracket the required 1000. QByteArray("") is empty but not null, so
    // that case has a file of zero bytes. Raw data read as packed begins 0, 7, 14, 21, which as a
    // length means 462357.
    const Case cases[] = {
        {"raw exact", false, data, false},
        {"raw missing", false, QByteArray(), true},
        {"raw short", false, data.left(999), true},
        {"raw long", false, data + QByteArray(1, 'x'), true},
        {"raw empty", false, QByteArray(""), true},
        {"packed exact", true, packed, false},
        {"packed truncated", true, packed.left(packed.size() / 2), true},
        {"packed header only", true, packed.left(3), true},
        {"packed wrong length", true, wrongLength, true},
        {"packed corrupt", true, corrupt, true},
        {"packed read raw", false, packed, true},
        {"raw read packed", true, data, true},
    };
    int n = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::number(n++));
        if (!c.contents.isNull())
            writeBytes(path, c.contents);
        QByteArray target(1000, 'k');
        // LoadDataBuffer returns true on failure, so its result is compared with fails directly.
        EXPECT_EQ(CExposureSeries::LoadDataBuffer(target.data(), 1000, path, c.compressed), c.fails);
        // The 'k' fill must survive a refused file completely; a partly filled buffer would be
        // found here.
        EXPECT_EQ(target, c.fails ? QByteArray(1000, 'k') : data);
    }
}

TEST(ProjectBufferFiles, SaveReplacesWholeFilesAndReportsWhatCannotBeWritten)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("CMap0000.dat"));
    // The old file is longer than the new data, so a tail left over from it would show in the
    // comparison.
    writeBytes(path, QByteArray(5000, 'o'));
    const QByteArray data(300, 'n');
    // False means success here as well. The next save replaces this raw file with a packed one
    // under the same name.
    EXPECT_FALSE(CExposureSeries::SaveDataBuffer(data.constData(), 300, path, false, 0));
    EXPECT_EQ(fileBytes(path), data);
    EXPECT_FALSE(CExposureSeries::SaveDataBuffer(data.constData(), 300, path, true, 5));
    EXPECT_EQ(qUncompress(fileBytes(path)), data);
    // A folder of that name cannot be written: reported, nothing else touched.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("taken")));
    EXPECT_TRUE(CExposureSeries::SaveDataBuffer(data.constData(), 300, dir.filePath(QStringLiteral("taken")), false, 0));
    EXPECT_TRUE(CExposureSeries::SaveDataBuffer(data.constData(), 300, dir.filePath(QStringLiteral("no/such/dir/f")),
                                                true, 1));
}
