#include "engine/core/RV_memory.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>

#include "engine/core/kernelthreads.h"
#include "engine/core/RV_fuzzcoverage.h"
#include "engine/core/RV_stripes.h"

#if defined(__linux__)
#include <fcntl.h>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define RV_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define RV_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define RV_POISON(p, n) ((void)(p), (void)(n))
#define RV_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace
{
std::atomic<int> s_allocationsLeft{-1};

bool injectedFailure()
{
    int left = s_allocationsLeft.load(std::memory_order_relaxed);
    while (left >= 0)
    {
        if (left == 0)
            return true;
        if (s_allocationsLeft.compare_exchange_weak(left, left - 1, std::memory_order_relaxed))
            return false;
    }
    return false;
}

#if defined(__linux__)
// Gives the advice to the whole pages of `page` bytes inside [begin, end).
RV_NO_FUZZ_COVERAGE void adviseWholePages(uintptr_t begin, uintptr_t end, uintptr_t page, int advice)
{
    const uintptr_t first = (begin + page - 1) & ~(page - 1);
    const uintptr_t last = end & ~(page - 1);
    if (last > first)
        madvise(reinterpret_cast<void*>(first), last - first, advice);
}
#endif

// Blocks of 32 MB and more (images, float planes, weight maps) ask the
// system for 2 MB pages: a 24 MP RGB16 image then takes about 70 page faults
// on its first touch instead of 35 000. Only a hint: the contents, and what
// an untouched page costs, stay the same.
void adviseLargePages(void* p, size_t bytes)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr size_t kLarge = size_t(32) << 20;
    constexpr uintptr_t kPage = uintptr_t(2) << 20;
    if (!p || bytes < kLarge)
        return;
    adviseWholePages((uintptr_t)p, (uintptr_t)p + bytes, kPage, MADV_HUGEPAGE);
#else
    (void)p;
    (void)bytes;
#endif
}
}  // namespace

namespace
{
// Large blocks given back while an operator runs are kept for the next
// request of about their size: the operators of a chain, and one operator
// run after the other, ask for the same image-sized blocks again and again,
// and a fresh block costs a page fault and a cleared page for every 2 MB of
// it, which on eight threads takes up to a sixth of an operator's time. At
// most kKeptBlocks blocks and keptLimit() bytes are kept, the oldest going
// first; any large request outside the operators frees them all, so that
// the steps of a series never hold blocks they do not use.
constexpr size_t kKeptFrom = size_t(32) << 20;
constexpr int kKeptBlocks = 6;

struct KeptBlock
{
    void* p;
    size_t bytes;  // usable size
};

std::atomic<int> s_keepingScopes{0};
std::mutex s_keptMutex;
KeptBlock s_kept[kKeptBlocks];
int s_keptCount = 0;
size_t s_keptBytes = 0;

// A sixteenth of the memory, at most 1 GB.
size_t keptLimit()
{
#if defined(__linux__)
    static const size_t limit = [] {
        const long pages = sysconf(_SC_PHYS_PAGES), page = sysconf(_SC_PAGESIZE);
        const size_t memory = pages > 0 && page > 0 ? (size_t)pages * (size_t)page : 0;
        return std::min(size_t(1) << 30, memory / 16);
    }();
    return limit;
#else
    return 0;
#endif
}

size_t usableBytes(void* p)
{
#if defined(__linux__)
    return malloc_usable_size(p);
#else
    (void)p;
    return 0;
#endif
}

// Frees blocks taken out of the store (outside its lock).
void freeBlocks(void* const* blocks, int count)
{
    for (int i = 0; i < count; ++i)
    {
        RV_UNPOISON(blocks[i], usableBytes(blocks[i]));
        std::free(blocks[i]);
    }
}

// Takes kept block i out of the store (lock held).
KeptBlock takeAt(int i)
{
    const KeptBlock block = s_kept[i];
    std::copy(s_kept + i + 1, s_kept + s_keptCount, s_kept + i);
    --s_keptCount;
    s_keptBytes -= block.bytes;
    return block;
}

// Takes the oldest kept block out of the store (lock held).
void* takeOldest()
{
    return takeAt(0).p;
}

// The smallest kept block of `bytes` to twice that, taken out of the store.
// A large request outside the operators (a step of a series) frees the kept
// blocks before a fresh one is taken.
void* takeKept(size_t bytes)
{
    if (bytes < kKeptFrom)
        return nullptr;
    {
        std::lock_guard<std::mutex> lock(s_keptMutex);
        if (s_keepingScopes.load(std::memory_order_relaxed) > 0)
        {
            int best = -1;
            for (int i = 0; i < s_keptCount; ++i)
                if (s_kept[i].bytes >= bytes && s_kept[i].bytes / 2 <= bytes &&
                    (best < 0 || s_kept[i].bytes < s_kept[best].bytes))
                    best = i;
            if (best < 0)
                return nullptr;
            const KeptBlock block = takeAt(best);
            RV_UNPOISON(block.p, block.bytes);
            return block.p;
        }
    }
    RV_ReleaseKeptBlocks();
    return nullptr;
}

// Keeps a large block instead of freeing it, the oldest kept ones freed to
// make room; false when the block is not kept.
bool keep(void* p)
{
    if (!p || s_keepingScopes.load(std::memory_order_relaxed) == 0)
        return false;
    const size_t bytes = usableBytes(p);
    if (bytes < kKeptFrom || bytes > keptLimit())
        return false;
    void* freed[kKeptBlocks];
    int freedCount = 0;
    {
        std::lock_guard<std::mutex> lock(s_keptMutex);
        while (s_keptCount == kKeptBlocks || s_keptBytes + bytes > keptLimit())
            freed[freedCount++] = takeOldest();
        RV_POISON(p, bytes);
        s_kept[s_keptCount++] = KeptBlock{p, bytes};
        s_keptBytes += bytes;
    }
    freeBlocks(freed, freedCount);
    return true;
}

struct ZeroJob
{
    unsigned char* p;
    size_t bytes, step;
};

void zeroSteps(TaskFuncParams record)
{
    const ZeroJob& job = *static_cast<const ZeroJob*>(record.values);
    const size_t begin = job.step * (size_t)record.ystart;
    std::memset(job.p + begin, 0, std::min(job.bytes, job.step * (size_t)record.yend) - begin);
}

// Clears a kept block on the task pool, in steps of 2 MB; to the end also
// under a cancel request, since a zeroed block must be zero.
void zeroKept(void* p, size_t bytes)
{
    ZeroJob job{static_cast<unsigned char*>(p), bytes, size_t(2) << 20};
    TaskFuncParams record{};
    record.values = &job;
    RV_RunBasicStripesToTheEnd(zeroSteps, record, (int)((bytes + job.step - 1) / job.step),
                               4 * CKernelThreads::PoolThreads());
}
}  // namespace

RV_KeptBlocksScope::RV_KeptBlocksScope()
{
    s_keepingScopes.fetch_add(1, std::memory_order_relaxed);
}

RV_KeptBlocksScope::~RV_KeptBlocksScope()
{
    s_keepingScopes.fetch_sub(1, std::memory_order_relaxed);
}

bool RV_KeepingBlocks()
{
    return s_keepingScopes.load(std::memory_order_relaxed) > 0;
}

void RV_ReleaseKeptBlocks()
{
    void* freed[kKeptBlocks];
    int freedCount = 0;
    {
        std::lock_guard<std::mutex> lock(s_keptMutex);
        while (s_keptCount > 0)
            freed[freedCount++] = takeOldest();
    }
    freeBlocks(freed, freedCount);
}

size_t RV_KeptBytes()
{
    std::lock_guard<std::mutex> lock(s_keptMutex);
    return s_keptBytes;
}

size_t RV_SafeSize(size_t count, size_t size)
{
    if (size != 0 && count > std::numeric_limits<size_t>::max() / size)
        return 0;
    return count * size;
}

size_t RV_SafeSize(size_t a, size_t b, size_t c)
{
    return RV_SafeSize(RV_SafeSize(a, b), c);
}

void* RV_Alloc(size_t bytes)
{
    if (bytes == 0 || injectedFailure())
        return nullptr;
    if (void* kept = takeKept(bytes))
        return kept;
    void* p = std::malloc(bytes);
    if (!p && RV_KeptBytes() > 0)
    {
        RV_ReleaseKeptBlocks();
        p = std::malloc(bytes);
    }
    adviseLargePages(p, bytes);
    return p;
}

RV_NO_FUZZ_COVERAGE bool RV_CanAllocate(size_t bytes)
{
    if (bytes == 0 || injectedFailure())
        return false;
#if defined(__linux__)
    // What the C library does for a block this large: an anonymous private
    // mapping, which the kernel grants or refuses by its overcommit rule.
    void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED && RV_KeptBytes() > 0)
    {
        RV_ReleaseKeptBlocks();
        p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    }
    if (p == MAP_FAILED)
        return false;
    munmap(p, bytes);
    return true;
#else
    void* p = std::malloc(bytes);
    std::free(p);
    return p != nullptr;
#endif
}

void* RV_AllocZero(size_t bytes)
{
    if (bytes == 0 || injectedFailure())
        return nullptr;
    if (void* kept = takeKept(bytes))
    {
        zeroKept(kept, bytes);
        return kept;
    }
    void* p = std::calloc(1, bytes);
    if (!p && RV_KeptBytes() > 0)
    {
        RV_ReleaseKeptBlocks();
        p = std::calloc(1, bytes);
    }
    adviseLargePages(p, bytes);
    return p;
}

void RV_Free(void* pointer)
{
    if (keep(pointer))
        return;
    std::free(pointer);
}

namespace
{
// Whether `bytes` bytes at `p` are all zero: eight bytes at a time, the ends
// byte by byte.
RV_NO_FUZZ_COVERAGE bool allZero(const unsigned char* p, size_t bytes)
{
    size_t i = 0;
    for (; i < bytes && ((uintptr_t)(p + i) & 7) != 0; ++i)
        if (p[i])
            return false;
    uint64_t any = 0;
    for (; i + 64 <= bytes; i += 64)
    {
        uint64_t w[8];
        std::memcpy(w, p + i, sizeof w);
        any |= w[0] | w[1] | w[2] | w[3] | w[4] | w[5] | w[6] | w[7];
        if (any)
            return false;
    }
    for (; i < bytes; ++i)
        any |= p[i];
    return any == 0;
}

size_t pageBytes()
{
#if defined(__linux__)
    static const size_t page = [] {
        const long n = sysconf(_SC_PAGESIZE);
        return n > 0 ? (size_t)n : size_t(4096);
    }();
    return page;
#else
    return 4096;
#endif
}

enum class EPages
{
    Untouched,  // the system holds none of them: zero, nothing to give back
    Zero,
    NotZero
};

// What the memory pages that overlap [begin, end) hold. The process's page
// map (`pagemap`, an open /proc/self/pagemap, or -1) says which of them are
// in memory or swapped out: the blocks are the process's own anonymous
// memory, so the others read as zeros, and reading them would only make the
// system map (or clear) pages for them. Only the pages the map names are
// read; every page is read when the map cannot be.
RV_NO_FUZZ_COVERAGE EPages zeroPages(int pagemap, uintptr_t begin, uintptr_t end)
{
#if defined(__linux__)
    if (pagemap >= 0)
    {
        constexpr uint64_t kInMemory = uint64_t(1) << 63, kSwapped = uint64_t(1) << 62;
        const uintptr_t page = pageBytes();
        const uintptr_t last = (end + page - 1) / page;
        uint64_t entries[512];
        bool mapRead = true;
        bool zero = true;
        bool held = false;
        for (uintptr_t at = begin / page; at < last && mapRead && zero;)
        {
            const size_t count = (size_t)std::min<uintptr_t>(last - at, 512);
            const ssize_t bytes = (ssize_t)(count * sizeof(uint64_t));
            mapRead = pread(pagemap, entries, (size_t)bytes, (off_t)(at * sizeof(uint64_t))) == bytes;
            for (size_t i = 0; mapRead && zero && i < count; ++i)
            {
                if (!(entries[i] & (kInMemory | kSwapped)))
                    continue;
                held = true;
                const uintptr_t from = std::max(begin, (at + i) * page);
                const uintptr_t to = std::min(end, (at + i + 1) * page);
                zero = allZero(reinterpret_cast<const unsigned char*>(from), to - from);
            }
            at += count;
        }
        if (mapRead)
            return !zero ? EPages::NotZero : held ? EPages::Zero : EPages::Untouched;
    }
#else
    (void)pagemap;
#endif
    return allZero(reinterpret_cast<const unsigned char*>(begin), end - begin) ? EPages::Zero : EPages::NotZero;
}

// Hands the whole pages inside [begin, end) back to the system.
RV_NO_FUZZ_COVERAGE void releasePages(uintptr_t begin, uintptr_t end)
{
#if defined(__linux__) && defined(MADV_DONTNEED)
    adviseWholePages(begin, end, pageBytes(), MADV_DONTNEED);
#else
    (void)begin;
    (void)end;
#endif
}
}  // namespace

RV_NO_FUZZ_COVERAGE bool RV_ReleaseZeroPages(void* block, size_t bytes)
{
    if (!block || bytes == 0)
        return false;
    // Steps end on 2 MB boundaries, so a large page of the block is given
    // back whole.
    constexpr uintptr_t kStep = uintptr_t(2) << 20;
    const uintptr_t begin = (uintptr_t)block;
    const uintptr_t end = begin + bytes;
    // Of each step only the pages the system holds are read: the others are
    // zero, and reading them would bring them in.
#if defined(__linux__)
    const int pagemap = open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
#else
    const int pagemap = -1;
#endif
    bool zero = true;
    for (uintptr_t at = begin; at < end;)
    {
        const uintptr_t next = std::min(end, (at & ~(kStep - 1)) + kStep);
        const EPages pages = zeroPages(pagemap, at, next);
        if (pages == EPages::Zero)
            releasePages(at, next);
        zero = zero && pages != EPages::NotZero;
        at = next;
    }
#if defined(__linux__)
    if (pagemap >= 0)
        close(pagemap);
#endif
    return zero;
}

void RV_TestFailAllocationsAfter(int successes)
{
    s_allocationsLeft.store(successes < 0 ? -1 : successes);
}
