// The engine's random numbers: one shared linear congruential generator.
//
// Operators that draw random numbers set a fixed seed in their driver first,
// so that their output repeats for equal inputs.
#pragma once

#include <cstdint>

// seed = seed * 214013 + 2531011 (32-bit wrap-around); returns (seed >> 16) & 0x7fff.
int RV_rand();
void RV_UI_SetRandomSeed(uint32_t seed);  // 2134756169 at program start
uint32_t RV_UI_GetRandomSeed();
// Draws RV_rand() and makes that value (0..32767) the new seed; returns it.
uint32_t RV_UI_SetNewRandomSeed();
// The seed after `draws` draws of RV_rand from `seed` (the generator jumped
// ahead), so that stripes can each draw their own part of one sequence.
uint32_t RV_RandomSeedAfter(uint32_t seed, uint64_t draws);
// RV_rand on a seed of the caller's own: the same numbers as the shared
// generator from that seed.
inline int RV_randFrom(uint32_t& seed)
{
    seed = seed * 214013u + 2531011u;
    return (int)((seed >> 16) & 0x7fffu);
}
// A position hash that leaves the seed alone, 0..32767.
int RV_randXY(int x, int y);
