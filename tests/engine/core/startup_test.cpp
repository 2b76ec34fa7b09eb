/*
 * Checks what the engine sets up at start and keeps for the whole process: lookup tables, scratch
 * buffer, texture slots, random generator, test mode bits, and the disk, memory and thread
 * figures. These are globals, so tests that disturb them use a fixture whose TearDown restores the
 * start-up state, while the plain tests put back by hand what they change. Tests working on the
 * scratch buffer hold an RV_EngineRunLock for their whole length. Failure paths are reached by
 * making allocations fail on purpose.
 */
#include "engine/RV_engine.h"
#include "engine/core/RV_random.h"
#include "engine/core/RV_runlock.h"
#include "tests/support/harness.h"

#include <QTemporaryDir>

#include <cmath>
#include <cstring>
#include <thread>

namespace
{
// Restores the engine's start-up state after a test that changes it.
class EngineState : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // Textures are freed first and the slots initialised afterwards: freeing alone keeps a
        // slot's type and item size, and TextureSlotLifecycle finds the needed flag cleared after
        // this pair of calls.
        RV_ClearBuffer();
        RV_UI_FreeTexturesData();
        RV_UI_InitTexturesData();
        RV_UI_SetRandomSeed(2134756169u);
        RV_UI_SetTestModeAbsolut(0);
    }
};
}  // namespace

TEST_F(EngineState, InitBuildsTablesAndPicturesAndReleaseFrees)
{
    const RV_EngineRunLock lock;  // the test is the calculation that owns the scratch buffer
    RV_UI_Init("/some/textures", 5);
    EXPECT_STREQ(RV_UI_GetTexturePath(), "/some/textures");
    EXPECT_EQ(RV_UI_GetIdealThreadCount(), 5);
    EXPECT_FLOAT_EQ(RV_UI_GetKernelExponent(), 4.0f);
    EXPECT_EQ(RV_UI_GetTexturePointer(0), nullptr);
    EXPECT_EQ(RV_UI_GetTextureSizeX(1023), -1);
    EXPECT_EQ(RV_izoomtable[65535], 16384u);

    // Hue wheel: black corner, white centre (40, 40), red above the centre.
    const uint16_t* corner = RV_pic_colorcicle;
    EXPECT_EQ(corner[0] + corner[1] + corner[2], 0);
    // The picture is 80 pixels wide with three values per pixel, so row 40, column 40 starts at
    // (40 * 80 + 40) * 3 = 9720.
    const uint16_t* centre = RV_pic_colorcicle + (40 * 80 + 40) * 3;
    EXPECT_EQ(centre[0], 65535);
    EXPECT_EQ(centre[1], 65535);
    EXPECT_EQ(centre[2], 65535);
    const uint16_t* top = RV_pic_colorcicle + (5 * 80 + 40) * 3;
    EXPECT_GT(top[0], top[1]);
    EXPECT_EQ(top[1], top[2]);

    ASSERT_NE(RV_UpdateBuffer(4096), nullptr);
    RV_UI_AllocTextureData(7, 4, 4, 6, 1);
    ASSERT_NE(RV_UI_GetTexturePointer(7), nullptr);
    // Taken from RV_Alloc because RV_UI_Release frees this buffer and sets the pointer to null,
    // along with the scratch buffer and the texture slot filled above.
    RV_Brush_buffer = static_cast<uint32_t*>(RV_Alloc(129 * 129 * 4));
    RV_UI_Release();
    EXPECT_EQ(RV_GetBufferCapacity(), 0u);
    EXPECT_EQ(RV_UI_GetTexturePointer(7), nullptr);
    EXPECT_EQ(RV_Brush_buffer, nullptr);
    EXPECT_FLOAT_EQ(RV_UI_GetKernelExponent(), 4.0f);  // settings stay

    RV_UI_Init(nullptr, 0);  // no path, a thread count below 1
    EXPECT_STREQ(RV_UI_GetTexturePath(), "");
    EXPECT_EQ(RV_UI_GetIdealThreadCount(), 1);
    // Leaves a real thread count for the tests that follow. hardware_concurrency() may return 0,
    // hence the lower bound of 1.
    RV_UI_Init("", std::max(1u, std::thread::hardware_concurrency()));
}

TEST(Tables, EdgesAndGuardEntries)
{
    EXPECT_FLOAT_EQ(RV_exp_table[0], 1.0f);
    EXPECT_FLOAT_EQ(RV_exp_table[65535], std::exp(-1.0f));
    EXPECT_FLOAT_EQ(RV_exp_table[32768], (float)std::exp(-32768.0 / 65535.0));
    // Entry 0 is set to 0.001, more than entry 1, so the table does not rise at its very start.
    EXPECT_FLOAT_EQ(RV_log2_table[0], 0.001f);
    EXPECT_GT(RV_log2_table[1], 0.0f);
    EXPECT_LT(RV_log2_table[1], 0.001f);
    EXPECT_FLOAT_EQ(RV_log2_table[65535], 1.0f);
    for (int i = 65536; i < 65536 + 128; ++i)
    {
        ASSERT_EQ(RV_exp_table[i], 0.0f) << i;
        ASSERT_EQ(RV_log2_table[i], 0.0f) << i;
    }
    // The table holds index - 65536, limited to -32767 and 32767. Index 32770 gives -32766, while
    // 32768 would give -32768 and is held at -32767, so the range stays symmetric.
    const struct
    {
        int index;
        int value;
    } saturation[] = {{0, -32767}, {32768, -32767}, {32769, -32767}, {32770, -32766},
                      {65535, -1},  {65536, 0},     {65537, 1},      {98303, 32767},
                      {98304, 32767}, {131071, 32767}};
    for (const auto& s : saturation)
        EXPECT_EQ(RV_brtemp_table[s.index], s.value) << s.index;
}

TEST_F(EngineState, ScratchBufferGrowsOnlyAndStartsAfreshAfterFailure)
{
    const RV_EngineRunLock lock;  // the test is the calculation that owns the scratch buffer
    RV_ClearBuffer();
    EXPECT_EQ(RV_UpdateBuffer(0), nullptr);
    EXPECT_EQ(RV_GetBufferCapacity(), 0u);

    void* first = RV_UpdateBuffer(100);
    ASSERT_NE(first, nullptr);
    // A request that fits returns the same block, and the capacity stays at the largest size asked
    // for.
    EXPECT_EQ(RV_UpdateBuffer(50), first);
    EXPECT_EQ(RV_UpdateBuffer(100), first);
    EXPECT_EQ(RV_GetBufferCapacity(), 100u);
    ASSERT_NE(RV_UpdateBuffer(1000), nullptr);
    EXPECT_EQ(RV_GetBufferCapacity(), 1000u);

    {
        // A failed growth also gives up the old block of 1000 bytes: the capacity drops to 0, and
        // pointers from earlier calls must not be used any more.
        hdrtest::FailAllocations fail(0);
        EXPECT_EQ(RV_UpdateBuffer(2000), nullptr);
    }
    EXPECT_EQ(RV_GetBufferCapacity(), 0u);
    EXPECT_EQ(RV_UpdateBuffer(0), nullptr);  // no buffer until a request allocates one
    EXPECT_NE(RV_UpdateBuffer(10), nullptr);
    EXPECT_EQ(RV_GetBufferCapacity(), 10u);

    EXPECT_EQ(RV_UpdateBuffer(SIZE_MAX), nullptr);  // refused, not a crash
    RV_ClearBuffer();
    EXPECT_EQ(RV_GetBufferCapacity(), 0u);
}

TEST_F(EngineState, TakenScratchBufferBelongsToTheCaller)
{
    const RV_EngineRunLock lock;
    RV_ClearBuffer();
    size_t capacity = 1;
    EXPECT_EQ(RV_TakeBuffer(&capacity), nullptr);
    EXPECT_EQ(capacity, 0u);

    unsigned char* first = static_cast<unsigned char*>(RV_UpdateBuffer(4096));
    ASSERT_NE(first, nullptr);
    // Taking the buffer moves ownership out of the engine, whose capacity falls to 0.
    // RV_ClearBuffer() below therefore frees only the newer block, and this one has to go through
    // RV_Free.
    unsigned char* taken = static_cast<unsigned char*>(RV_TakeBuffer(&capacity));
    EXPECT_EQ(taken, first);
    EXPECT_EQ(capacity, 4096u);
    EXPECT_EQ(RV_GetBufferCapacity(), 0u);
    // The engine starts afresh; the taken block stays the caller's, whole.
    std::memset(taken, 0x5a, capacity);
    unsigned char* next = static_cast<unsigned char*>(RV_UpdateBuffer(4096));
    ASSERT_NE(next, nullptr);
    std::memset(next, 0, 4096);
    RV_ClearBuffer();
    EXPECT_EQ(taken[0], 0x5a);
    EXPECT_EQ(taken[capacity - 1], 0x5a);
    RV_Free(taken);
}

TEST_F(EngineState, TextureSlotsRefuseNumbersOutOfRange)
{
    // Valid slots run from 0 to 1023. The smallest int is written as a subtraction because
    // 2147483648 does not fit an int, and the list needs one common type.
    for (int slot : {-1, 1024, 5000, -2147483647 - 1})
    {
        RV_UI_SetTextureNeeded(slot, 1);
        RV_UI_AllocTextureData(slot, 2, 2, 6, 1);
        RV_UI_SetTextureData(slot, 2, 2, nullptr, 6);
        RV_UI_FreeTextureData(slot);
        EXPECT_EQ(RV_UI_GetTexturePointer(slot), nullptr) << slot;
        EXPECT_EQ(RV_UI_GetTextureSizeX(slot), -1) << slot;
        EXPECT_EQ(RV_UI_GetTextureSizeY(slot), -1) << slot;
        EXPECT_EQ(RV_UI_GetTextureTyp(slot), -1) << slot;
        EXPECT_EQ(RV_UI_GetTextureItemsize(slot), -1) << slot;
        EXPECT_EQ(RV_UI_GetTextureNeeded(slot), 0u) << slot;
    }
    EXPECT_EQ(RV_UI_GetTextureMemory(), 0.0);
}

TEST_F(EngineState, TextureSlotLifecycle)
{
    RV_UI_SetTextureNeeded(1023, 1);
    EXPECT_EQ(RV_UI_GetTextureNeeded(1023), 1u);

    RV_UI_AllocTextureData(0, 10, 20, 6, 3);
    ASSERT_NE(RV_UI_GetTexturePointer(0), nullptr);
    EXPECT_EQ(RV_UI_GetTextureSizeX(0), 10);
    EXPECT_EQ(RV_UI_GetTextureSizeY(0), 20);
    EXPECT_EQ(RV_UI_GetTextureTyp(0), 3);
    EXPECT_EQ(RV_UI_GetTextureItemsize(0), 6);

    // Hand over a smaller 8-bit copy: the type stays.
    void* eight = RV_Alloc(10 * 20 * 3);
    // The test frees the slot's old block itself before handing over the new one; from then on the
    // slot holds the new pointer.
    RV_Free(RV_UI_GetTexturePointer(0));
    RV_UI_SetTextureData(0, 10, 20, eight, 3);
    EXPECT_EQ(RV_UI_GetTexturePointer(0), eight);
    EXPECT_EQ(RV_UI_GetTextureTyp(0), 3);
    EXPECT_EQ(RV_UI_GetTextureItemsize(0), 3);

    RV_UI_AllocTextureData(1023, 4, 4, 6, 2);
    // The sum uses the current item size, 3 after the hand-over and not the 6 first allocated: 600
    // + 96 = 696 bytes.
    EXPECT_EQ(RV_UI_GetTextureMemory(), 10.0 * 20 * 3 + 4 * 4 * 6);

    // A failed allocation leaves the slot empty.
    {
        hdrtest::FailAllocations fail(0);
        RV_UI_AllocTextureData(1023, 8, 8, 6, 2);
    }
    // The 4 x 4 texture that was in the slot is gone as well. The item size reads 0 here, whereas
    // a slot number out of range reads -1.
    EXPECT_EQ(RV_UI_GetTexturePointer(1023), nullptr);
    EXPECT_EQ(RV_UI_GetTextureSizeX(1023), -1);
    EXPECT_EQ(RV_UI_GetTextureTyp(1023), -1);
    EXPECT_EQ(RV_UI_GetTextureItemsize(1023), 0);

    // Sizes that are not positive or overflow leave the slot empty too.
    RV_UI_AllocTextureData(5, -1, 4, 6, 1);
    EXPECT_EQ(RV_UI_GetTexturePointer(5), nullptr);
    // The product is near 2 to the power 93, far beyond a 64-bit size, so a plain multiplication
    // would wrap to a wrong value.
    RV_UI_AllocTextureData(5, 2147483647, 2147483647, 2147483647, 1);
    EXPECT_EQ(RV_UI_GetTexturePointer(5), nullptr);

    RV_UI_FreeTexturesData();
    EXPECT_EQ(RV_UI_GetTexturePointer(0), nullptr);
    EXPECT_EQ(RV_UI_GetTextureSizeX(0), -1);
    EXPECT_EQ(RV_UI_GetTextureTyp(0), 3);  // type and item size stay
    EXPECT_EQ(RV_UI_GetTextureItemsize(0), 3);
    EXPECT_EQ(RV_UI_GetTextureMemory(), 0.0);

    RV_UI_InitTexturesData();
    EXPECT_EQ(RV_UI_GetTextureNeeded(1023), 0u);
}

TEST_F(EngineState, RandomSequenceAndSeeds)
{
    RV_UI_SetRandomSeed(0);
    // One step from seed 0 gives 2531011, which is also the new seed; shifted right by 16 bits it
    // is 38.
    EXPECT_EQ(RV_rand(), 38);
    EXPECT_EQ(RV_UI_GetRandomSeed(), 2531011u);

    // The sequence from seed 1, computed independently.
    RV_UI_SetRandomSeed(1);
    // Must be an unsigned 32-bit value, as the sequence depends on wrapping at 2^32. The mask
    // keeps 15 bits, so numbers run from 0 to 32767.
    uint32_t s = 1;
    for (int i = 0; i < 1000; ++i)
    {
        s = s * 214013u + 2531011u;
        ASSERT_EQ(RV_rand(), (int)((s >> 16) & 0x7fff)) << i;
    }
    RV_UI_SetRandomSeed(1);
    EXPECT_EQ(RV_rand(), 41);
    EXPECT_EQ(RV_rand(), 18467);

    RV_UI_SetRandomSeed(0);
    // Draws a number and makes that number the seed.
    EXPECT_EQ(RV_UI_SetNewRandomSeed(), 38u);
    EXPECT_EQ(RV_UI_GetRandomSeed(), 38u);

    // Jumping ahead lands where drawing one number after another lands (zero,
    // odd counts and counts past 2^32, whose low bits alone decide), and a
    // caller's own seed draws the shared generator's numbers.
    for (const uint32_t start : {0u, 1u, 0x12345678u, 0xffffffffu})
    {
        RV_UI_SetRandomSeed(start);
        // Counts on across the inner loop without reseeding, so the draw counts in the list must
        // be in ascending order.
        uint64_t drawn = 0;
        for (const uint64_t draws : {0ull, 1ull, 2ull, 7ull, 4096ull, 65537ull})
        {
            for (; drawn < draws; ++drawn)
                RV_rand();
            ASSERT_EQ(RV_RandomSeedAfter(start, draws), RV_UI_GetRandomSeed()) << start << " " << draws;
        }
        EXPECT_EQ(RV_RandomSeedAfter(start, (1ull << 32) + 7), RV_RandomSeedAfter(start, 7));
        uint32_t own = start;
        // Puts the shared generator back to the start, so that it and the caller's own seed begin
        // level.
        RV_UI_SetRandomSeed(start);
        for (int i = 0; i < 100; ++i)
            ASSERT_EQ(RV_randFrom(own), RV_rand());
        EXPECT_EQ(own, RV_UI_GetRandomSeed());
    }

    // The position hash leaves the seed alone and repeats.
    RV_UI_SetRandomSeed(12345);
    const int h = RV_randXY(3, 4);
    EXPECT_EQ(RV_randXY(3, 4), h);
    EXPECT_EQ(RV_UI_GetRandomSeed(), 12345u);
    EXPECT_GE(RV_randXY(-100000, 2147483647), 0);
    // For (3, 4) a is 21 * 10 + 117 = 327 and b is 15 * 822064 + 5292037 = 17622997. The seed,
    // 12345 here, enters the sum, so the same position hashes differently under another seed.
    const uint32_t a = (4u + 17u) * (3u + 7u) + 117u;
    const uint32_t b = (4u + 11u) * (3u * 51379u + 667927u) + 5292037u;
    EXPECT_EQ(h, (int)(((a * b + 12345u * 2134756169u) >> 16) & 0x7fff));
}

TEST(Startup, PointOfInterestAndTestMode)
{
    unsigned int active = 9;
    float x = -1, y = -1, size = -1;
    RV_UI_GetPOIData(&active, &x, &y, &size);
    EXPECT_EQ(active, 0u);
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_FLOAT_EQ(y, 0.5f);
    EXPECT_FLOAT_EQ(size, 0.1f);
    // Position and size are limited to 0 to 1: -3 becomes 0, 7 becomes 1 and 0.25 is kept.
    RV_UI_SetPOIData(1, -3.0f, 0.25f, 7.0f);
    RV_UI_GetPOIData(&active, &x, &y, &size);
    EXPECT_EQ(active, 1u);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(y, 0.25f);
    EXPECT_EQ(size, 1.0f);
    RV_UI_GetPOIData(nullptr, nullptr, nullptr, nullptr);
    // No fixture restores these, so the start values checked above are put back by hand.
    RV_UI_SetPOIData(0, 0.5f, 0.5f, 0.1f);

    RV_UI_SetTestModeAbsolut(0);
    RV_UI_SetTestMode(3);
    RV_UI_SetTestMode(31);
    RV_UI_SetTestMode(32);
    RV_UI_SetTestMode(-1);
    // The getter returns the bit in its place and not 1: mode 3 reads 8. Numbers outside 0 to 31
    // set nothing and read 0.
    EXPECT_EQ(RV_UI_GetTestMode(3), 8u);
    EXPECT_EQ(RV_UI_GetTestMode(31), 0x80000000u);
    EXPECT_EQ(RV_UI_GetTestMode(4), 0u);
    EXPECT_EQ(RV_UI_GetTestMode(32), 0u);
    EXPECT_EQ(RV_UI_GetTestMode(-1), 0u);
    RV_UI_SetTestModeAbsolut(0xFFFFFFFFu);
    EXPECT_EQ(RV_UI_GetTestMode(0), 1u);
    RV_UI_SetTestModeAbsolut(0);

    RV_c1c9[0] = 5;
    RV_c1c9[8] = -2;
    testing::internal::CaptureStdout();
    RV_C1C9_PRINT();
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed.substr(0, 6), "c1:5\r\n");
    EXPECT_NE(printed.find("c9:-2\r\n"), std::string::npos);
    RV_C1C9_CLEAR();
    EXPECT_EQ(RV_c1c9[0].load(), 0);
}

TEST(Startup, ClockAndStopwatch)
{
    const double start = RV_UI_GetActualTime();
    EXPECT_GT(start, 1.0e12);  // milliseconds since 1970, past 2001
    EXPECT_GE(RV_UI_CalcTimeDifference(start), 0.0);
    RV_UI_SetTime();
    EXPECT_GE(RV_UI_GetTimeDifference(), 0.0);
}

TEST(Startup, DiskAndMemoryInformation)
{
    QTemporaryDir dir;
    double total = 0, free = 0;
    RV_UI_GetDiskSpaceInformationInGB(dir.path().toUtf8().constData(), &total, &free);
    EXPECT_GT(total, 0.0);
    EXPECT_GE(free, 0.0);
    EXPECT_LE(free, total);
    RV_UI_GetDiskSpaceInformationInGB("/no/such/folder/at/all", &total, &free);
    EXPECT_EQ(total, -1.0);
    EXPECT_EQ(free, -1.0);
    RV_UI_GetDiskSpaceInformationInGB(nullptr, &total, nullptr);
    EXPECT_EQ(total, -1.0);

    // The usable share grows with the total: half below 8192, then about 65 percent, 75 from
    // 16384, 85 from 32768 and 92 from 65536, rounded down. The result is at least 1024, even for
    // a total of 1000.
    const struct
    {
        unsigned int total, usable;
    } shares[] = {{1000, 1024},   {4096, 2048},   {8191, 4095},   {8192, 5324},
                  {16384, 12288}, {32768, 27852}, {65536, 60293}, {131072, 120586}};
    for (const auto& s : shares)
        EXPECT_EQ(RV_UsableMemoryShare(s.total), s.usable) << s.total;

    unsigned int installed = 0, usable = 0;
    RV_UI_GetMemoryInformation(&installed, &usable);
    EXPECT_GT(installed, 0u);
    EXPECT_GE(usable, 1024u);
    EXPECT_LE(usable, std::max(1024u, RV_UsableMemoryShare(installed)));
    RV_UI_GetMemoryInformation(nullptr, nullptr);
}

TEST(Startup, PossibleThreadsFollowAvailableMemory)
{
    // The expectations of 32 below hold only on a machine with enough free memory, so this is
    // checked first.
    ASSERT_GT(RV_AvailableMemoryBytes(), 65536u * 32);
    EXPECT_EQ(RV_UI_getPossibleThreadsFromMemorySize(4000, 3000, 0), 32);
    EXPECT_EQ(RV_UI_getPossibleThreadsFromMemorySize(0, 0, 14), 32);
    EXPECT_EQ(RV_UI_getPossibleThreadsFromMemorySize(100, 100, 6), 32);
    // Far more than any machine has: one copy, without allocating it.
    EXPECT_EQ(RV_UI_getPossibleThreadsFromMemorySize(4000000000u, 4000000000u, 4000000000u), 1);
    // The probe reserves without keeping: what the system refuses is refused.
    EXPECT_TRUE(RV_CanAllocate(size_t(64) << 20));
    EXPECT_FALSE(RV_CanAllocate(SIZE_MAX / 2));
    EXPECT_FALSE(RV_CanAllocate(0));
    // The first failing trial allocation ends the probe.
    {
        hdrtest::FailAllocations fail(5);
        // Five trial allocations succeed and the sixth fails, giving 5 + 1 = 6 threads. With none
        // succeeding one thread remains, so the result does not fall to 0.
        EXPECT_EQ(RV_UI_getPossibleThreadsFromMemorySize(10, 10, 6), 6);
    }
    {
        hdrtest::FailAllocations fail(0);
        EXPECT_EQ(RV_UI_getPossibleThreadsFromMemorySize(10, 10, 6), 1);
    }
    // A fixed figure (the fuzz targets' 256 MiB) in place of the machine's:
    // copies of 8 MiB, k of them and 64 KiB fit up to k = 31.
    RV_SetAvailableMemoryOverride(uint64_t(256) << 20);
    EXPECT_EQ(RV_AvailableMemoryBytes(), uint64_t(256) << 20);
    // 31 copies take 248 MiB and leave room for the extra 64 KiB; 32 copies would fill the 256 MiB
    // exactly and leave none.
    EXPECT_EQ(RV_UI_getPossibleThreadsFromMemorySize(1024, 1024, 8), 31);
    // An override of 0 returns to the machine's own figure, which later tests depend on.
    RV_SetAvailableMemoryOverride(0);
    EXPECT_NE(RV_AvailableMemoryBytes(), uint64_t(256) << 20);
}
