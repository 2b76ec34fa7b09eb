// Clock, disk, memory and processor information of the machine the engine
// runs on.
#pragma once

#include <cstdint>

// Wall-clock time in milliseconds (seconds * 1000 + microseconds / 1000).
double RV_UI_GetActualTime();
// RV_UI_GetActualTime() - start, in milliseconds.
double RV_UI_CalcTimeDifference(double start);
// The engine stopwatch: RV_UI_SetTime starts it, RV_UI_GetTimeDifference
// returns the milliseconds since the last start.
void RV_UI_SetTime();
double RV_UI_GetTimeDifference();

// Total and free space in GiB of the volume that holds `path`; both -1.0 when
// the path cannot be examined. Null outputs are skipped.
void RV_UI_GetDiskSpaceInformationInGB(const char* path, double* total, double* free);

// How many working copies of width * height * factor bytes fit in memory,
// 1..32: with a first trial size of width * height * factor * 2 + 65536
// bytes, for k = 2..32 the trial size must be available and allocatable, and
// grows by width * height * factor per step. The memory available is the
// memory the system reports as available (not what an allocation promises
// under overcommit).
int RV_UI_getPossibleThreadsFromMemorySize(unsigned int width, unsigned int height,
                                           unsigned int factor);

// Installed memory in MiB and a usable share of it (x 0.5 below 8192 MiB,
// 0.65 from 8192, 0.75 from 16384, 0.85 from 32768, 0.92 from 65536, at most
// the memory available now, never below 1024). Outputs are preset to 4095
// and 2047 and keep them when the system cannot be asked; either may be null.
void RV_UI_GetMemoryInformation(unsigned int* totalMiB, unsigned int* usableMiB);

// The usable share rule of RV_UI_GetMemoryInformation for an installed size.
unsigned int RV_UsableMemoryShare(unsigned int totalMiB);

// Bytes of memory the system reports as available now (MemAvailable, or free
// plus buffer memory); 0 when it cannot be asked; the override when one is set.
uint64_t RV_AvailableMemoryBytes();
// Fuzzers and tests pretend that this much memory is available (0: the real
// figure), so that what depends on it does not follow the machine's state.
void RV_SetAvailableMemoryOverride(uint64_t bytes);

// Whether the processor runs AVX2 instructions, asked once; false where the
// build cannot ask (not x86-64, not GCC or Clang). For code that picks its own
// AVX2 loops at run time.
bool RV_ProcessorHasAvx2();
