#include "engine/core/RV_memory.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <limits>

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
    return std::malloc(bytes);
}

void* RV_AllocZero(size_t bytes)
{
    if (bytes == 0 || injectedFailure())
        return nullptr;
    return std::calloc(1, bytes);
}

void RV_Free(void* pointer)
{
    std::free(pointer);
}

void RV_TestFailAllocationsAfter(int successes)
{
    s_allocationsLeft.store(successes < 0 ? -1 : successes);
}
