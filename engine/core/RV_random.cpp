#include "engine/core/RV_random.h"

#include <atomic>

namespace
{
std::atomic<uint32_t> RV_randomseed{2134756169u};
}  // namespace

int RV_rand()
{
    const uint32_t seed = RV_randomseed.load(std::memory_order_relaxed) * 214013u + 2531011u;
    RV_randomseed.store(seed, std::memory_order_relaxed);
    return (int)((seed >> 16) & 0x7fffu);
}

void RV_UI_SetRandomSeed(uint32_t seed)
{
    RV_randomseed.store(seed, std::memory_order_relaxed);
}

uint32_t RV_UI_GetRandomSeed()
{
    return RV_randomseed.load(std::memory_order_relaxed);
}

uint32_t RV_RandomSeedAfter(uint32_t seed, uint64_t draws)
{
    // seed -> a seed + c applied `draws` times: square the step per bit.
    uint32_t a = 214013u, c = 2531011u;
    while (draws)
    {
        if (draws & 1u)
            seed = seed * a + c;
        c = c * (a + 1u);
        a = a * a;
        draws >>= 1;
    }
    return seed;
}

uint32_t RV_UI_SetNewRandomSeed()
{
    const uint32_t seed = (uint32_t)RV_rand();
    RV_UI_SetRandomSeed(seed);
    return seed;
}

int RV_randXY(int x, int y)
{
    // 32-bit wrap-around arithmetic, done unsigned and read back as signed
    // for the arithmetic shift.
    const uint32_t ux = (uint32_t)x, uy = (uint32_t)y;
    const uint32_t a = (uy + 17u) * (ux + 7u) + 117u;
    const uint32_t b = (uy + 11u) * (ux * 51379u + 667927u) + 5292037u;
    const uint32_t h = a * b + RV_UI_GetRandomSeed() * 2134756169u;
    return ((int32_t)h >> 16) & 0x7fff;
}
