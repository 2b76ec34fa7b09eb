/*
 * Judges sizes against three quarters of the available memory, taken from the first source that
 * gives a figure: the override, /proc/meminfo, sysconf, then a fixed 2 GiB. The figure is read
 * anew at each call and nothing is reserved, so two sizes that fit singly may not fit together.
 */
#include "model/memorybudget.h"

#include <atomic>
#include <cstdio>
#include <cstring>

#include <unistd.h>

namespace
{
std::atomic<uint64_t> s_override{0};

uint64_t fromMeminfo()
{
    std::FILE* file = std::fopen("/proc/meminfo", "r");
    if (!file)
        return 0;
    char line[256];
    unsigned long long kib = 0;
    bool found = false;
    while (std::fgets(line, sizeof line, file))
        if (std::sscanf(line, "MemAvailable: %llu kB", &kib) == 1)
        {
            found = true;
            break;
        }
    std::fclose(file);
    return found ? (uint64_t)kib * 1024u : 0;
}
}  // namespace

namespace MemoryBudget
{
uint64_t AvailableBytes()
{
    if (const uint64_t o = s_override.load())
        return o;
    if (const uint64_t m = fromMeminfo())
        return m;
    const long pages = sysconf(_SC_AVPHYS_PAGES);
    const long size = sysconf(_SC_PAGESIZE);
    if (pages > 0 && size > 0)
        return (uint64_t)pages * (uint64_t)size;
    // Nothing known: a figure that keeps ordinary pictures and projects loadable.
    return (uint64_t)2 << 30;
}

uint64_t FileBudgetBytes()
{
    // Dividing first keeps a huge override from overflowing: 8 GiB give 6 GiB.
    return AvailableBytes() / 4 * 3;
}

bool Fits(uint64_t count, uint64_t bytesEach)
{
    // Tested by division because the product itself could wrap; bytesEach of 0 skips the division
    // and fits.
    if (bytesEach != 0 && count > UINT64_MAX / bytesEach)
        return false;
    return count * bytesEach <= FileBudgetBytes();
}

void SetAvailableOverride(uint64_t bytes)
{
    s_override.store(bytes);
}
}  // namespace MemoryBudget
