// The kernel records: one constant record per kernel, beside its driver in
// its family file, saying everything the engine and the catalogue know about
// the operator — its name, its function, its slot descriptors and what the
// kernel registry answers about it.
//
// A family file ends its records with RV_KERNEL_FAMILY; the gathering unit at
// the engine's root (engine/RV_kernelfamilies.cpp) lists the families. Core
// never includes an operator folder: it reads the gathered list through
// RV_GatheredKernelFamilies(), which that unit defines (resolved when the
// engine library is linked).
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/RV_dispatcher.h"
#include "engine/core/RV_operatorframe.h"

// Neighbourhood radius of RV_UI_getKernelSize, with v = slot 0 and s = the
// preview scaling factor; every product in single precision, truncated.
enum RV_KernelSizeRule : uint8_t
{
    RV_KSIZE_POINT,               // 0 (a point operator)
    RV_KSIZE_SLOT0_SCALED,        // factor × v × s
    RV_KSIZE_SLOT0_THIRD_SCALED,  // factor × v / 3 × s
    RV_KSIZE_SCALED,              // factor × s
    RV_KSIZE_SLOT0,               // v
    RV_KSIZE_FIXED                // factor
};

// When RV_UI_isKernelExecutionNeeded says the kernel would leave the image as
// it is ("off" is at most 0.001, "near" within 0.001, "neutral" 0.499..0.501).
enum RV_KernelIdleRule : uint8_t
{
    RV_KIDLE_NEVER,                // always needed
    RV_KIDLE_SLOT0_OFF,
    RV_KIDLE_SLOT0_AT_MOST_ZERO,
    RV_KIDLE_SLOT1_OFF,
    RV_KIDLE_SLOT1_ZERO,           // slot 1 near 0
    RV_KIDLE_SLOT1_HALF,           // slot 1 near 0.5
    RV_KIDLE_SLOT1_QUARTER,        // slot 1 near 0.25
    RV_KIDLE_DEFAULT_TEMPERATURE,  // slot 0 near 0.35385185
    RV_KIDLE_FULL_RANGE,           // slot 0 off and slot 1 at least 0.999
    RV_KIDLE_LIGHT_SHADOW,         // slot 0 at least 0.999, slot 1 off, slots 2..3 neutral
    RV_KIDLE_RADIAL_BLUR,          // slot 0 off, slot 1 neutral
    RV_KIDLE_SLOT0_NEUTRAL,
    RV_KIDLE_SLOTS01_NEUTRAL,
    RV_KIDLE_SLOTS02_NEUTRAL,
    RV_KIDLE_SLOTS05_NEUTRAL,
    RV_KIDLE_SLOTS07_NEUTRAL,
    RV_KIDLE_GREY_COLOUR,          // colour of slot 0 grey
    RV_KIDLE_DIAGONAL_CURVE        // curve of slot 0 the line y = x
};

enum RV_KernelFlag : uint32_t
{
    RV_KERNEL_NO_SCALING = 1u << 0,       // RV_UI_checkKernelAllowsScaling 0
    RV_KERNEL_FULL_SIZE = 1u << 1,        // needs the full-size image
    RV_KERNEL_TONEMAPPING = 1u << 2,
    RV_KERNEL_ORIGINAL_BLEND = 1u << 3,   // blends the chain's input into the result
    RV_KERNEL_DETAIL_REMOVE = 1u << 4,
    RV_KERNEL_FOCUS_STACKING = 1u << 5,
    RV_KERNEL_CPU_ALWAYS = 1u << 6,       // never runs on a device
    RV_KERNEL_CPU_ADAPTIVE = 1u << 7,     // on the CPU in the adaptive luminance mode
    RV_KERNEL_COARSER_STEP = 1u << 8,     // loop-step factor 0.9
    RV_KERNEL_SLOW_QUALITY = 1u << 9,     // slow device packs by the quality slot 1
    RV_KERNEL_SLOW_ULTRA = 1u << 10,      // two slow device packs
    RV_KERNEL_NOT_IN_PLACE = 1u << 11,    // source and destination mean different images
    RV_KERNEL_WEIGHT_MAP = 1u << 12,      // RGB16 in, one-channel weight map out
    RV_KERNEL_WEIGHT_BLUR = 1u << 13,     // weight map in and out
    RV_KERNEL_NOT_DISPATCHED = 1u << 14   // known to the registry and the catalogue only
};

struct RV_KernelRecord
{
    const char* name;
    RV_KernelFunc function;              // null: the operator is not built
    const RV_OpDescriptor* descriptor;   // slot descriptors, null: none
    int8_t geometrySlot = -1;            // slot of the local geometry, -1 none
    int8_t splineSlot = -1;              // slot whose curve becomes coefficients, -1 none
    RV_KernelSizeRule sizeRule = RV_KSIZE_POINT;
    float sizeFactor = 0.0f;
    RV_KernelIdleRule idleRule = RV_KIDLE_NEVER;
    uint32_t flags = 0;                  // RV_KernelFlag
    const uint32_t* forceCPUFlag = nullptr;  // the stored force-CPU flag it reads

    constexpr RV_KernelRecord geometry(int slot) const
    {
        RV_KernelRecord r = *this;
        r.geometrySlot = (int8_t)slot;
        return r;
    }
    constexpr RV_KernelRecord spline(int slot) const
    {
        RV_KernelRecord r = *this;
        r.splineSlot = (int8_t)slot;
        return r;
    }
    constexpr RV_KernelRecord size(RV_KernelSizeRule rule, float factor = 0.0f) const
    {
        RV_KernelRecord r = *this;
        r.sizeRule = rule;
        r.sizeFactor = factor;
        return r;
    }
    constexpr RV_KernelRecord idle(RV_KernelIdleRule rule) const
    {
        RV_KernelRecord r = *this;
        r.idleRule = rule;
        return r;
    }
    constexpr RV_KernelRecord with(uint32_t f) const
    {
        RV_KernelRecord r = *this;
        r.flags |= f;
        return r;
    }
    constexpr RV_KernelRecord cpuFlag(const uint32_t* flag) const
    {
        RV_KernelRecord r = *this;
        r.forceCPUFlag = flag;
        return r;
    }
    constexpr bool has(uint32_t f) const { return (flags & f) != 0; }
};

// The start of a record: name, function and descriptor (null for none).
constexpr RV_KernelRecord RV_Kernel(const char* name, RV_KernelFunc function,
                                    const RV_OpDescriptor* descriptor = nullptr)
{
    RV_KernelRecord r{};
    r.name = name;
    r.function = function;
    r.descriptor = descriptor;
    return r;
}

struct RV_KernelFamily
{
    const RV_KernelRecord* records;
    size_t count;
};

// Exports a family file's record array under `family`.
#define RV_KERNEL_FAMILY(family, records)                                                      \
    extern const RV_KernelFamily family;                                                       \
    const RV_KernelFamily family = {records, sizeof(records) / sizeof(records[0])}

// The families in gathering order; defined by engine/RV_kernelfamilies.cpp.
const RV_KernelFamily* const* RV_GatheredKernelFamilies(size_t* count);

// The dispatch table's entries are the kernel records.
using RV_KernelEntry = RV_KernelRecord;

// The dispatch table: every record without RV_KERNEL_NOT_DISPATCHED, in
// gathering order.
const RV_KernelEntry* RV_KernelTable();
size_t RV_KernelTableSize();

// The dispatch-table entry whose name equals `kernel` exactly, or null (also
// for a null name).
const RV_KernelEntry* RV_FindKernel(const char* kernel);

// Every record (the dispatch table, then the records known to the registry
// and the catalogue only), and the one named `kernel`, or null.
const RV_KernelRecord* RV_KernelRecords();
size_t RV_KernelRecordCount();
const RV_KernelRecord* RV_FindKernelRecord(const char* kernel);
