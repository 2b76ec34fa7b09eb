/*
 * Keeps the plug-in's state block alive between host calls by storing its handle in the host's
 * data word, and holds the current basic suite in one file-wide pointer. AllocateGlobals leaves
 * the block locked when it succeeds, so the caller pairs it with HostUnlockHandle.
 */
#include "plugin/hostkit.h"

#include "plugin/plugintypes.h"

namespace
{
SPBasicSuite* s_pBasicSuite = nullptr;
}

void HostKit::SetBasicSuite(SPBasicSuite* suite)
{
    s_pBasicSuite = suite;
}

SPBasicSuite* HostKit::BasicSuite()
{
    return s_pBasicSuite;
}

int16_t HostKit::AllocateGlobals(HandleProcs* procs, long* data, size_t size, void** globals, void (*init)(void*))
{
    if (!procs || !data || !globals || !procs->newProc || !procs->lockProc)
        return PluginResult::iOUT_OF_MEMORY;
    *globals = nullptr;
    bool fresh = false;
    if (*data == 0)
    {
        Handle h = procs->newProc((int32_t)size);
        if (!h)
            return PluginResult::iOUT_OF_MEMORY;
        *data = reinterpret_cast<long>(h);
        fresh = true;
    }
    char* block = procs->lockProc(reinterpret_cast<Handle>(*data), 0);
    if (!block)
        return PluginResult::iOUT_OF_MEMORY;
    *globals = block;
    // Runs on the creating call alone, so later calls find the state as the previous one left it.
    if (fresh && init)
        init(block);
    return PluginResult::iNO_ERROR;
}

void HostKit::HostUnlockHandle(HandleProcs* procs, Handle handle)
{
    if (procs && procs->unlockProc && handle)
        procs->unlockProc(handle);
}

bool HostKit::WarnHostAdvanceStateAvailable(const ExportRecord* record)
{
    // The host-version alert of other kits has no counterpart here: the host
    // sees the code -50 instead.
    return record && record->advanceState;
}
