/*
 * Looks up an operator by kernel name and runs it under the engine run lock, with the kept-blocks
 * scope alive until the operator has returned. The scope is declared after the lock, so it ends
 * first, while the lock is still held.
 */
#include "engine/core/RV_dispatcher.h"

#include <cstdio>

#include "engine/core/RV_errors.h"
#include "engine/core/RV_kerneltable.h"
#include "engine/core/RV_memory.h"
#include "engine/core/RV_progress.h"
#include "engine/core/RV_runlock.h"
#include "engine/core/RV_diagnostics.h"

int RV_UI_executeKernel(const char* kernel, uint32_t width, uint32_t height, const uint16_t* source,
                        uint16_t* destination, uint32_t sourcePixelSize, uint32_t destinationPixelSize,
                        RV_Params* params, int progressCategory, float progressStart,
                        float progressRange)
{
    const RV_EngineRunLock lock;
    const RV_KeptBlocksScope keeping;
    // The operators report under these, so they are set before anything else.
    RV_progress._category = progressCategory;
    RV_progress._progressstart = progressStart;
    RV_progress._progressdelta = progressRange;

    if (!source || !destination)
        return RV_ERR_NOBUFFER;

    const RV_KernelEntry* entry = RV_FindKernel(kernel);
    // A missing entry and an entry without a function give the same result code; only the
    // diagnostic text tells them apart.
    if (!entry || !entry->function)
    {
        RV_Diag(RV_DIAG_ERROR, "RV_UI_executeKernel: %s kernel \"%s\" (%d)\n",
                     entry ? "no implementation for" : "unknown", kernel ? kernel : "(null)",
                     (int)RV_ERR_NO_KERNEL);
        return RV_ERR_NO_KERNEL;
    }
    // The operator's own result is passed on unchanged, so a negative value can also come from the
    // operator itself.
    return entry->function((int)width, (int)height, source, destination, (int)sourcePixelSize,
                           (int)destinationPixelSize, params);
}
