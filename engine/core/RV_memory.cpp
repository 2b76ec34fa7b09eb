#include "engine/core/RV_memory.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <limits>

#if defined(__linux__)
#include <sys/mman.h>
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
    const uintptr_t begin = ((uintptr_t)p + kPage - 1) & ~(kPage - 1);
    const uintptr_t end = ((uintptr_t)p + bytes) & ~(kPage - 1);
    if (end > begin)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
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

void RV_TestFailAllocationsAfter(int successes)
{
    s_allocationsLeft.store(successes < 0 ? -1 : successes);
}
