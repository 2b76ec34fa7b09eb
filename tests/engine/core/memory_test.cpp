// Giving the memory of zeros back to the system: the answer, the contents
// (never changed), and which pages leave memory.
#include "engine/core/RV_memory.h"
#include "tests/support/harness.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include <sys/mman.h>
#include <unistd.h>

namespace
{
constexpr size_t kZeroMiB = size_t(1) << 20;
constexpr uintptr_t kZeroStep = uintptr_t(2) << 20;  // the steps end on 2 MB boundaries

// An engine block of `bytes` that starts `offset` bytes into its allocation,
// every byte written (so every page is in memory).
struct ZeroTestBlock
{
    ZeroTestBlock(size_t bytes, size_t offset)
        : base(static_cast<unsigned char*>(RV_Alloc(bytes + offset))), p(base + offset), size(bytes)
    {
        if (base)
            std::memset(base, 0, bytes + offset);
    }
    ~ZeroTestBlock() { RV_Free(base); }
    ZeroTestBlock(const ZeroTestBlock&) = delete;
    ZeroTestBlock& operator=(const ZeroTestBlock&) = delete;
    bool allZeroExcept(size_t at) const
    {
        for (size_t i = 0; i < size; ++i)
            if (i != at && p[i] != 0)
                return false;
        return true;
    }
    unsigned char* base;
    unsigned char* p;
    size_t size;
};
}  // namespace

TEST(ZeroPages, AnswersWhetherTheBlockIsZeroAndKeepsEveryByte)
{
    constexpr size_t kNone = SIZE_MAX;
    struct Case
    {
        const char* name;
        size_t bytes;
        size_t offset;  // start of the block within its allocation
        size_t data;    // index of the one byte that is not zero, kNone for none
    };
    const Case cases[] = {
        {"zeros over many steps", 9 * kZeroMiB + 123, 40, kNone},
        {"zeros in less than a page", 1000, 3, kNone},
        {"first byte", 5 * kZeroMiB, 8, 0},
        {"last byte", 5 * kZeroMiB + 7, 8, 5 * kZeroMiB + 6},
        {"middle of a step", 7 * kZeroMiB, 16, 3 * kZeroMiB + 77},
        {"byte in the tail of a tiny block", 100, 1, 99},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ZeroTestBlock block(c.bytes, c.offset);
        ASSERT_NE(block.base, nullptr);
        if (c.data != kNone)
            block.p[c.data] = 0x5a;
        EXPECT_EQ(RV_ReleaseZeroPages(block.p, block.size), c.data == kNone);
        EXPECT_TRUE(block.allZeroExcept(c.data));
        if (c.data != kNone)
        {
            EXPECT_EQ(block.p[c.data], 0x5a);
        }
    }
    EXPECT_FALSE(RV_ReleaseZeroPages(nullptr, 64));
    unsigned char byte = 0;
    EXPECT_FALSE(RV_ReleaseZeroPages(&byte, 0));
}

TEST(ZeroPages, StepsOfZerosLeaveMemoryAndAStepWithDataStays)
{
    // Steps that hold only zeros give their whole pages back; the step with
    // data keeps them.
    ZeroTestBlock block(10 * kZeroMiB, 24);
    ASSERT_NE(block.base, nullptr);
    const uintptr_t begin = (uintptr_t)block.p, end = begin + block.size;
    const uintptr_t dataStep = (begin + 4 * kZeroMiB) & ~(kZeroStep - 1);
    const size_t data = (size_t)(dataStep + 1000 - begin);
    block.p[data] = 1;
    const size_t wholePages = hdrtest::residentBytes(block.p, block.size);
    ASSERT_GT(wholePages, 9 * kZeroMiB);  // every page written

    EXPECT_FALSE(RV_ReleaseZeroPages(block.p, block.size));

    const unsigned char* step = reinterpret_cast<const unsigned char*>(dataStep);
    EXPECT_EQ(hdrtest::residentBytes(block.p, (size_t)(dataStep - begin)), 0u);
    EXPECT_EQ(hdrtest::residentBytes(step, kZeroStep), (size_t)kZeroStep);
    EXPECT_EQ(hdrtest::residentBytes(step + kZeroStep, (size_t)(end - dataStep - kZeroStep)), 0u);
    // The pages given back read as zero, the data is where it was.
    EXPECT_TRUE(block.allZeroExcept(data));
    EXPECT_EQ(block.p[data], 1);
}

TEST(ZeroPages, UntouchedStepsCountAsZeroWithoutBeingRead)
{
    // A block never written (the system holds no memory for it) is zero;
    // one byte written into an otherwise untouched block is found, and the
    // untouched steps take no memory after the check.
    for (const bool written : {false, true})
    {
        SCOPED_TRACE(written ? "one byte written" : "untouched");
        constexpr size_t kBytes = 12 * kZeroMiB;
        auto* block = static_cast<unsigned char*>(RV_AllocZero(kBytes));
        ASSERT_NE(block, nullptr);
        const size_t at = 7 * kZeroMiB + 5;
        if (written)
            block[at] = 0x33;
        EXPECT_EQ(RV_ReleaseZeroPages(block, kBytes), !written);
        EXPECT_LE(hdrtest::residentBytes(block, kBytes), 2 * (size_t)kZeroStep);
        EXPECT_EQ(block[at], written ? 0x33 : 0);
        RV_Free(block);
    }
}

TEST(ZeroPages, OnlyThePagesTheSystemHoldsAreRead)
{
    // A fresh mapping on small pages with one page written in the middle of
    // a step: the check reads that page alone, so the rest of the step is
    // not brought in; a page of zeros is given back, one with data stays.
    constexpr size_t kBytes = 8 * kZeroMiB;
    const size_t page = (size_t)sysconf(_SC_PAGESIZE);
    for (const unsigned char value : {0x00, 0x44})
    {
        SCOPED_TRACE(value);
        void* mapping = mmap(nullptr, kBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        ASSERT_NE(mapping, MAP_FAILED);
        auto* block = static_cast<unsigned char*>(mapping);
        hdrtest::adviseSmallPages(block, kBytes);
        const size_t at = 3 * kZeroMiB + 1000;
        block[at] = 0xff;  // brings the page in
        block[at] = value;
        ASSERT_EQ(hdrtest::residentBytes(block, kBytes), page);
        EXPECT_EQ(RV_ReleaseZeroPages(block, kBytes), value == 0);
        EXPECT_EQ(hdrtest::residentBytes(block, kBytes), value == 0 ? 0 : page);
        EXPECT_EQ(block[at], value);
        munmap(mapping, kBytes);
    }
}

// Large blocks given back while an operator runs come back to the next
// request of about their size (zeroed when asked); outside the operators they
// are freed, and a large request there gives the kept ones back first.
TEST(KeptBlocks, OperatorsGetTheirBlocksAgainAndTheRestOfTheProgramDoesNot)
{
    constexpr size_t kBlock = 72 * kZeroMiB;
    RV_ReleaseKeptBlocks();
    {
        const RV_KeptBlocksScope operatorRun;
        auto* first = static_cast<unsigned char*>(RV_Alloc(kBlock));
        ASSERT_NE(first, nullptr);
        std::memset(first, 0x5a, kBlock);
        RV_Free(first);
        EXPECT_GE(RV_KeptBytes(), kBlock);

        // Too small for it (under half its size): a fresh block.
        void* small = RV_Alloc(kBlock / 2 - 2 * kZeroMiB);
        EXPECT_NE(small, first);
        RV_Free(small);

        auto* zeroed = static_cast<unsigned char*>(RV_AllocZero(kBlock - kZeroMiB));
        ASSERT_EQ(zeroed, first);
        size_t nonZero = 0;
        for (size_t i = 0; i < kBlock - kZeroMiB; ++i)
            nonZero += zeroed[i] != 0;
        EXPECT_EQ(nonZero, 0u);

        // An injected failure still fails, kept block or not.
        RV_Free(zeroed);
        RV_TestFailAllocationsAfter(0);
        EXPECT_EQ(RV_Alloc(kBlock), nullptr);
        RV_TestFailAllocationsAfter(-1);

        // Never more than a handful, whatever is given back.
        void* blocks[8];
        for (void*& b : blocks)
            b = RV_Alloc(kBlock / 2);
        for (void* b : blocks)
            RV_Free(b);
        EXPECT_LE(RV_KeptBytes(), 6 * (kBlock / 2 + kZeroMiB));
    }
    ASSERT_GT(RV_KeptBytes(), 0u);
    void* outside = RV_Alloc(kBlock);
    EXPECT_EQ(RV_KeptBytes(), 0u);
    RV_Free(outside);
    EXPECT_EQ(RV_KeptBytes(), 0u);
}
