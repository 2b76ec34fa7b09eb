/*
 * Reports time, disk space, memory and processor support on Linux. Time is handed out either as a
 * reading the caller keeps or through one shared start that RV_UI_SetTime stores and
 * RV_UI_GetTimeDifference reads. Available memory comes from the override, then /proc/meminfo,
 * then sysinfo, and both the thread count and the usable memory are derived from it. The shared
 * start and the override are atomics, so threads may set and read them at once.
 */
#include "engine/core/RV_system.h"

#include "engine/core/RV_fuzzcoverage.h"
#include "engine/core/RV_memory.h"

#include <sys/statvfs.h>
#include <sys/sysinfo.h>
#include <sys/time.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>

namespace
{
// The stopwatch start, in microseconds since the epoch.
std::atomic<int64_t> g_time{0};

int64_t nowMicroseconds()
{
    timeval tv;
    gettimeofday(&tv, nullptr);
    return (int64_t)tv.tv_sec * 1000000 + tv.tv_usec;
}

// Tests and fuzzers: the figure RV_AvailableMemoryBytes reports (0: the real one).
std::atomic<uint64_t> g_availableOverride{0};

// MemAvailable of /proc/meminfo in bytes, 0 when absent.
RV_NO_FUZZ_COVERAGE uint64_t memAvailableFromProc()
{
    FILE* f = std::fopen("/proc/meminfo", "r");
    if (!f)
        return 0;
    char line[256];
    uint64_t kib = 0;
    while (std::fgets(line, sizeof line, f))
    {
        unsigned long long value = 0;
        if (std::sscanf(line, "MemAvailable: %llu kB", &value) == 1)
        {
            kib = value;
            break;
        }
    }
    std::fclose(f);
    return kib * 1024;
}
}  // namespace

double RV_UI_GetActualTime()
{
    timeval tv;
    gettimeofday(&tv, nullptr);
    return (double)tv.tv_sec * 1000.0 + (double)tv.tv_usec / 1000.0;
}

double RV_UI_CalcTimeDifference(double start)
{
    return RV_UI_GetActualTime() - start;
}

void RV_UI_SetTime()
{
    g_time.store(nowMicroseconds());
}

// Until RV_UI_SetTime has run the start is 0, so the result is the time since the epoch in
// milliseconds.
double RV_UI_GetTimeDifference()
{
    return (double)(nowMicroseconds() - g_time.load()) / 1000.0;
}

void RV_UI_GetDiskSpaceInformationInGB(const char* path, double* total, double* free)
{
    // Both stay -1 for a null path or a failed statvfs, so callers can tell an error from a full
    // disk.
    double t = -1.0, f = -1.0;
    struct statvfs st;
    if (path && statvfs(path, &st) == 0)
    {
        const double gib = 1024.0 * 1024.0 * 1024.0;
        t = (double)st.f_frsize * (double)st.f_blocks / gib;
        f = (double)st.f_frsize * (double)st.f_bfree / gib;
    }
    if (total)
        *total = t;
    if (free)
        *free = f;
}

void RV_SetAvailableMemoryOverride(uint64_t bytes)
{
    g_availableOverride.store(bytes);
}

RV_NO_FUZZ_COVERAGE uint64_t RV_AvailableMemoryBytes()
{
    if (const uint64_t o = g_availableOverride.load())
        return o;
    if (const uint64_t available = memAvailableFromProc())
        return available;
    struct sysinfo info;
    if (sysinfo(&info) != 0)
        return 0;
    return ((uint64_t)info.freeram + info.bufferram) * info.mem_unit;
}

RV_NO_FUZZ_COVERAGE int RV_UI_getPossibleThreadsFromMemorySize(unsigned int width, unsigned int height,
                                           unsigned int factor)
{
    const uint64_t copy = (uint64_t)width * height * factor;
    const uint64_t available = RV_AvailableMemoryBytes();
    // trial holds k copies plus 64 KiB, and n the last k that passed. With copies of 100 MiB and
    // 450 MiB available, k = 4 still fits and k = 5 does not, so the result is 4 if RV_CanAllocate
    // agrees. One thread is returned even when two copies do not fit.
    uint64_t trial = copy * 2 + 65536;
    int n = 1;
    for (int k = 2; k <= 32; ++k)
    {
        if (trial > available || trial > (uint64_t)SIZE_MAX)
            break;
        if (!RV_CanAllocate((size_t)trial))
            break;
        n = k;
        trial += copy;
    }
    return n;
}

unsigned int RV_UsableMemoryShare(unsigned int totalMiB)
{
    double share = 0.5;
    if (totalMiB >= 65536)
        share = 0.92;
    else if (totalMiB >= 32768)
        share = 0.85;
    else if (totalMiB >= 16384)
        share = 0.75;
    else if (totalMiB >= 8192)
        share = 0.65;
    // A total of 16384 MiB gives 12288, and 1500 MiB gives 750, raised to 1024.
    return std::max(1024u, (unsigned int)(totalMiB * share));
}

RV_NO_FUZZ_COVERAGE void RV_UI_GetMemoryInformation(unsigned int* totalMiB, unsigned int* usableMiB)
{
    unsigned int total = 4095, usable = 2047;
    struct sysinfo info;
    if (sysinfo(&info) == 0)
    {
        total = (unsigned int)((uint64_t)info.totalram * info.mem_unit / (1024 * 1024));
        const unsigned int availableMiB =
            (unsigned int)std::min<uint64_t>(RV_AvailableMemoryBytes() / (1024 * 1024), UINT32_MAX);
        // The smaller of share and available memory wins: 16384 MiB with 6000 available gives
        // 6000. The floor of 1024 applies last, even when less is available.
        usable = std::max(1024u, std::min(RV_UsableMemoryShare(total), availableMiB));
    }
    if (totalMiB)
        *totalMiB = total;
    if (usableMiB)
        *usableMiB = usable;
}

bool RV_ProcessorHasAvx2()
{
#if defined(__x86_64__) && defined(__GNUC__)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2;
#else
    return false;
#endif
}
