// Allocation for engine buffers. Every engine allocation goes through here so
// that tests can make the n-th allocation fail and check each driver's -1 path.
#pragma once

#include <cstddef>
#include <cstdint>

// Returns null when bytes is 0, on overflow, when the system refuses, or when
// an injected failure is due.
void* RV_Alloc(size_t bytes);
// As RV_Alloc, zero-filled.
void* RV_AllocZero(size_t bytes);
// Inside an RV_KeptBlocksScope, blocks of 32 MB and more are kept after
// RV_Free (a few, up to a sixteenth of the memory, at most 1 GB) and handed
// out again to a request of half their size or more, so that a chain of
// operators does not clear fresh pages for each run. A large request outside
// the scopes and an allocation the system refuses give the kept blocks back
// first.
void RV_Free(void* pointer);
// While one exists (on any thread), large blocks are kept: the operator runs.
class RV_KeptBlocksScope
{
public:
    RV_KeptBlocksScope();
    ~RV_KeptBlocksScope();
    RV_KeptBlocksScope(const RV_KeptBlocksScope&) = delete;
    RV_KeptBlocksScope& operator=(const RV_KeptBlocksScope&) = delete;
};
// Whether an RV_KeptBlocksScope exists.
bool RV_KeepingBlocks();
// Frees the kept blocks (RV_ClearBuffer does so outside the operators).
void RV_ReleaseKeptBlocks();
// The bytes kept.
size_t RV_KeptBytes();
// Whether the system would hand out a block of `bytes` now: the block is
// reserved and given back at once, without touching it. Counts as one
// allocation for the failure hook. Cheaper than RV_Alloc and RV_Free, which
// under a checking allocator mark every byte of the block twice.
bool RV_CanAllocate(size_t bytes);

// Gives the memory of the zeros in a block back to the system. The block is
// read in steps of 2 MB; the whole memory pages of every step that holds only
// zeros are handed back (they read as zero again and take no memory until
// written), so checking a block never keeps more than one step of it in
// memory. The contents never change. Returns true when the whole block is
// zero (false for a null block or 0 bytes). For blocks of RV_Alloc and
// RV_AllocZero, which are the process's own memory; where the system has no
// such call, only the answer is given.
bool RV_ReleaseZeroPages(void* block, size_t bytes);

// Asks the processor to fetch `bytes` bytes from p on into the cache: for
// loops that take short pieces of rows far apart, which the processor does
// not foresee.
inline void RV_PrefetchBytes(const void* p, size_t bytes)
{
    const char* c = static_cast<const char*>(p);
    for (size_t i = 0; i < bytes; i += 64)
        __builtin_prefetch(c + i);
}

// count * size with overflow detection; returns 0 on overflow.
size_t RV_SafeSize(size_t count, size_t size);
size_t RV_SafeSize(size_t a, size_t b, size_t c);

template <class T>
inline T* RV_AllocArray(size_t count)
{
    return static_cast<T*>(RV_Alloc(RV_SafeSize(count, sizeof(T))));
}
template <class T>
inline T* RV_AllocArrayZero(size_t count)
{
    return static_cast<T*>(RV_AllocZero(RV_SafeSize(count, sizeof(T))));
}

// Test hook: after `successes` more successful allocations, every further one
// fails (negative: never). Counts across all threads.
void RV_TestFailAllocationsAfter(int successes);

// Owns one engine allocation for the lifetime of a scope.
template <class T>
class RV_ScopedArray
{
public:
    explicit RV_ScopedArray(size_t count, bool zero = false)
        : m_p(zero ? RV_AllocArrayZero<T>(count) : RV_AllocArray<T>(count)) {}
    ~RV_ScopedArray() { RV_Free(m_p); }
    RV_ScopedArray(const RV_ScopedArray&) = delete;
    RV_ScopedArray& operator=(const RV_ScopedArray&) = delete;
    T* get() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }
    T& operator[](size_t i) const { return m_p[i]; }
    T* release() { T* p = m_p; m_p = nullptr; return p; }

private:
    T* m_p;
};
