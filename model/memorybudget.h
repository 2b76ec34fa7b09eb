// How much memory a file from outside may make the program allocate.
//
// Sizes read from a file (a picture's header, a project's keys) are checked
// against a budget derived from the memory that is really available before
// anything is allocated for them, so a small damaged or hostile file cannot
// make the program take gigabytes or abort.
#pragma once

#include <cstdint>

namespace MemoryBudget
{
// Bytes the system can still hand out without swapping (Linux: MemAvailable
// of /proc/meminfo, else the free physical pages); the override when one is set.
uint64_t AvailableBytes();
// The part of the available memory that one file may claim (three quarters).
uint64_t FileBudgetBytes();
// Whether `count` x `bytesEach` bytes fit the file budget (false on overflow).
bool Fits(uint64_t count, uint64_t bytesEach);
// Tests and fuzzers pretend that this much memory is available (0: the real figure).
void SetAvailableOverride(uint64_t bytes);
}  // namespace MemoryBudget
