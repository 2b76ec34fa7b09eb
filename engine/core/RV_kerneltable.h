// The dispatch table: every kernel name the dispatcher knows, with its
// operator. The list itself is RV_kerneltable.cpp.
#pragma once

#include <cstddef>

#include "engine/core/RV_dispatcher.h"

struct RV_KernelEntry
{
    const char* name;
    RV_KernelFunc function;  // null: the operator is not built yet
};

// The entries in table order.
const RV_KernelEntry* RV_KernelTable();
size_t RV_KernelTableSize();

// The entry whose name equals `kernel` exactly, or null (also for a null name).
const RV_KernelEntry* RV_FindKernel(const char* kernel);
