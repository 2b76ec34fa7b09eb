#include "engine/core/RV_buffer.h"

#include "engine/core/RV_memory.h"
#include "engine/core/RV_runlock.h"

#include <mutex>

namespace
{
std::mutex s_bufferMutex;
void* RV_buffer = nullptr;
size_t s_bufferCapacity = 0;
}  // namespace

void* RV_UpdateBuffer(size_t size)
{
    RV_ASSERT_RUN_HELD();  // the buffer belongs to the running calculation
    std::lock_guard<std::mutex> lock(s_bufferMutex);
    if (size > s_bufferCapacity)
    {
        RV_Free(RV_buffer);
        RV_buffer = RV_Alloc(size);
        s_bufferCapacity = RV_buffer ? size : 0;
    }
    return RV_buffer;
}

void RV_ClearBuffer()
{
    {
        std::lock_guard<std::mutex> lock(s_bufferMutex);
        RV_Free(RV_buffer);
        RV_buffer = nullptr;
        s_bufferCapacity = 0;
    }
    // An operator that gives the scratch buffer back before a large block of
    // its own will find that block among the kept ones; after the large
    // jobs, outside the operators, the kept blocks go too.
    if (!RV_KeepingBlocks())
        RV_ReleaseKeptBlocks();
}

void* RV_TakeBuffer(size_t* capacity)
{
    std::lock_guard<std::mutex> lock(s_bufferMutex);
    void* block = RV_buffer;
    if (capacity)
        *capacity = s_bufferCapacity;
    RV_buffer = nullptr;
    s_bufferCapacity = 0;
    return block;
}

size_t RV_GetBufferCapacity()
{
    std::lock_guard<std::mutex> lock(s_bufferMutex);
    return s_bufferCapacity;
}
