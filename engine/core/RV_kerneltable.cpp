// The dispatch table, gathered from the families' kernel records.
//
// Each family file holds the records of its kernels beside their drivers
// (RV_KernelRecord, RV_kerneltable.h) and exports them with RV_KERNEL_FAMILY;
// engine/RV_kernelfamilies.cpp lists the families. This file only reads that
// list, once, into one array: the dispatched records first (the dispatch
// table), then those known to the registry and the catalogue only. A name
// matches only when it is equal byte for byte. An entry without a function
// has no implementation yet: the dispatcher prints its name and returns
// RV_ERR_NO_KERNEL, so a missing operator can never pass for success.
#include "engine/core/RV_kerneltable.h"

#include <cstring>
#include <vector>

namespace
{
struct Gathered
{
    std::vector<RV_KernelRecord> records;
    size_t dispatched = 0;
};

const Gathered& gathered()
{
    static const Gathered g = [] {
        Gathered result;
        size_t familyCount = 0;
        const RV_KernelFamily* const* families = RV_GatheredKernelFamilies(&familyCount);
        for (int pass = 0; pass < 2; ++pass)
        {
            for (size_t f = 0; f < familyCount; ++f)
            {
                for (size_t i = 0; i < families[f]->count; ++i)
                {
                    const RV_KernelRecord& r = families[f]->records[i];
                    if (r.has(RV_KERNEL_NOT_DISPATCHED) == (pass == 1))
                        result.records.push_back(r);
                }
            }
            if (pass == 0)
                result.dispatched = result.records.size();
        }
        return result;
    }();
    return g;
}

const RV_KernelRecord* find(const char* kernel, size_t count)
{
    if (!kernel)
        return nullptr;
    const RV_KernelRecord* records = gathered().records.data();
    for (size_t i = 0; i < count; ++i)
    {
        if (std::strcmp(records[i].name, kernel) == 0)
            return &records[i];
    }
    return nullptr;
}
}  // namespace

const RV_KernelEntry* RV_KernelTable()
{
    return gathered().records.data();
}

size_t RV_KernelTableSize()
{
    return gathered().dispatched;
}

const RV_KernelEntry* RV_FindKernel(const char* kernel)
{
    return find(kernel, gathered().dispatched);
}

const RV_KernelRecord* RV_KernelRecords()
{
    return gathered().records.data();
}

size_t RV_KernelRecordCount()
{
    return gathered().records.size();
}

const RV_KernelRecord* RV_FindKernelRecord(const char* kernel)
{
    return find(kernel, gathered().records.size());
}
