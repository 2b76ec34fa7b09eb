#include "engine/core/RV_memory.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <limits>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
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
void adviseWholePages(uintptr_t begin, uintptr_t end, uintptr_t page, int advice)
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
    void* p = std::malloc(bytes);
    adviseLargePages(p, bytes);
    return p;
}

bool RV_CanAllocate(size_t bytes)
{
    if (bytes == 0 || injectedFailure())
        return false;
#if defined(__linux__)
    // What the C library does for a block this large: an anonymous private
    // mapping, which the kernel grants or refuses by its overcommit rule.
    void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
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
    void* p = std::calloc(1, bytes);
    adviseLargePages(p, bytes);
    return p;
}

void RV_Free(void* pointer)
{
    std::free(pointer);
}

namespace
{
// Whether `bytes` bytes at `p` are all zero: eight bytes at a time, the ends
// byte by byte.
bool allZero(const unsigned char* p, size_t bytes)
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

// Hands the whole pages inside [begin, end) back to the system.
void releasePages(uintptr_t begin, uintptr_t end)
{
#if defined(__linux__) && defined(MADV_DONTNEED)
    adviseWholePages(begin, end, pageBytes(), MADV_DONTNEED);
#else
    (void)begin;
    (void)end;
#endif
}
}  // namespace

bool RV_ReleaseZeroPages(void* block, size_t bytes)
{
    if (!block || bytes == 0)
        return false;
    // Steps end on 2 MB boundaries, so a large page of the block is given
    // back whole.
    constexpr uintptr_t kStep = uintptr_t(2) << 20;
    const uintptr_t begin = (uintptr_t)block;
    const uintptr_t end = begin + bytes;
    bool zero = true;
    for (uintptr_t at = begin; at < end;)
    {
        const uintptr_t next = std::min(end, (at & ~(kStep - 1)) + kStep);
        if (allZero(reinterpret_cast<const unsigned char*>(at), next - at))
            releasePages(at, next);
        else
            zero = false;
        at = next;
    }
    return zero;
}

void RV_TestFailAllocationsAfter(int successes)
{
    s_allocationsLeft.store(successes < 0 ? -1 : successes);
}
