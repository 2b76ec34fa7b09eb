// The few services of the host's plug-in kit that the export module relies
// on: the state block kept in a host handle, unlocking that handle, and the
// test for the host's advance-state callback.
#pragma once

#include "plugin/hostinterface.h"

#include <cstddef>

namespace HostKit
{
// The basic suite of the current call (set by the entry point).
void SetBasicSuite(SPBasicSuite* suite);
SPBasicSuite* BasicSuite();

// The state block in the host's data word: created (size bytes, handed to
// init) when the word is 0, locked in either case; *globals points to it.
// 0, or -108 when the host has no memory for it.
int16_t AllocateGlobals(HandleProcs* procs, long* data, size_t size, void** globals, void (*init)(void*));
// Unlocks the handle held in the data word.
void HostUnlockHandle(HandleProcs* procs, Handle handle);
// True when the host offers advanceState.
bool WarnHostAdvanceStateAvailable(const ExportRecord* record);
}  // namespace HostKit
