#include "fuzz/fuzz_common.h"

#include "engine/RV_engine.h"
#include "engine/core/RV_system.h"
#include "model/memorybudget.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <FreeImage.h>

#include <sanitizer/allocator_interface.h>

#include <atomic>
#include <cstdio>
#include <memory>

namespace hdrfuzz
{
const QByteArray kBoundary = QByteArrayLiteral("\n--file--\n");

namespace
{
// Never destroyed: at exit Qt's own statics may already be gone.
QCoreApplication* s_app = nullptr;
std::unique_ptr<QTemporaryDir> s_scratch;
QString s_fixedScratch;
}  // namespace

void Initialise()
{
    if (s_app)
        return;
    static int argc = 1;
    static char name[] = "hdrfuzz";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    s_app = new QCoreApplication(argc, argv);
    // The program's console diagnostics would drown the fuzzer's own output.
    if (!qEnvironmentVariableIsSet("HDR_FUZZ_VERBOSE"))
        std::freopen("/dev/null", "w", stdout);
    FreeImage_Initialise(FALSE);
    // The engine on this thread alone: with workers, which thread takes a
    // task, and whether a waiter spins or sleeps, depends on timing, and so
    // would the coverage of every input that reaches the task pool.
    qputenv("HDR_POOL_THREADS", "0");
    // The engine's memory figure is the budget's too, from the start (the
    // engine's limits and the job counts of a load follow it), so that a run
    // does not follow the machine's free memory.
    RV_SetAvailableMemoryOverride((uint64_t)256 << 20);
    RV_UI_Init("", 1);
    MemoryBudget::SetAvailableOverride((uint64_t)256 << 20);
    // Memory-backed when the system has it: settings files are synced to disk
    // on every write, which would make each run wait for the disk.
    // HDR_FUZZ_SCRATCH names a fixed folder instead of a random one: the
    // paths a target builds then are the same in every run, and so is the
    // coverage they give (scripts/fuzz sets it for its fixed runs).
    const QString fixed = qEnvironmentVariable("HDR_FUZZ_SCRATCH");
    if (!fixed.isEmpty())
    {
        QDir(fixed).removeRecursively();
        QDir().mkpath(fixed);
        s_fixedScratch = fixed;
        return;
    }
    const QString base = QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm")
                                                                            : QDir::tempPath();
    s_scratch = std::make_unique<QTemporaryDir>(base + QStringLiteral("/hdrfuzz-XXXXXX"));
}

QString Scratch()
{
    return s_scratch ? s_scratch->path() : s_fixedScratch;
}

void ClearScratch()
{
    QDir dir(Scratch());
    for (const QString& entry : dir.entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden))
    {
        QDir sub(dir.filePath(entry));
        if (sub.exists() && QFileInfo(dir.filePath(entry)).isDir() && !QFileInfo(dir.filePath(entry)).isSymLink())
            sub.removeRecursively();
        else
            QFile::remove(dir.filePath(entry));
    }
}

QString WriteScratch(const QString& name, const QByteArray& data)
{
    const QString path = QDir(Scratch()).filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(data);
    return path;
}

QList<QByteArray> Split(const uint8_t* data, size_t size)
{
    const QByteArray all(reinterpret_cast<const char*>(data), (qsizetype)size);
    QList<QByteArray> parts;
    qsizetype start = 0;
    for (;;)
    {
        const qsizetype at = all.indexOf(kBoundary, start);
        if (at < 0)
        {
            parts << all.mid(start);
            break;
        }
        parts << all.mid(start, at - start);
        start = at + kBoundary.size();
    }
    return parts;
}

namespace
{
std::atomic<bool> s_bCounting{false};
std::atomic<int64_t> s_iLive{0};
std::atomic<int64_t> s_iPeak{0};

void onMalloc(const volatile void*, size_t size)
{
    if (!s_bCounting.load(std::memory_order_relaxed))
        return;
    const int64_t live = s_iLive.fetch_add((int64_t)size) + (int64_t)size;
    int64_t peak = s_iPeak.load();
    while (live > peak && !s_iPeak.compare_exchange_weak(peak, live))
    {
    }
}

// Called before the block is freed, so its size is still known.
void onFree(const volatile void* block)
{
    if (block && s_bCounting.load(std::memory_order_relaxed))
        s_iLive.fetch_sub((int64_t)__sanitizer_get_allocated_size(const_cast<const void*>(block)));
}
}  // namespace

int64_t PeakHeapGrowth(const std::function<void()>& work)
{
    static const int installed = __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree);
    if (!installed)
        std::abort();  // the fuzz build always has the sanitizer's allocator
    s_iLive = 0;
    s_iPeak = 0;
    s_bCounting = true;
    work();
    s_bCounting = false;
    return s_iPeak.load();
}

QByteArray Join(const QList<QByteArray>& parts)
{
    QByteArray all;
    for (qsizetype i = 0; i < parts.size(); ++i)
    {
        if (i > 0)
            all += kBoundary;
        all += parts[i];
    }
    return all;
}
}  // namespace hdrfuzz
