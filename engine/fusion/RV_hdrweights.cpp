// Per-pixel weight operators of the merge: each writes an exposure's 16-bit
// weight map from its RGB16 image, one weight per pixel, stored by the merge
// weight rule (never 0).
//
// "Durchschnitt" (RV_calcPixelHDRaverage) gives every pixel the exposure
// weight of slot 2. The table operators read a pixel's weight from 65536
// entries indexed by a 16-bit luminance or by the brightest channel, built in
// parallel before the main pass: "Entropie", "Dia-Scan Intensiv", the two
// absolute-distance operators, "Luminanz Distanz" and the colour mix
// "Farbmix" (which has two scratch tables instead of one).
//
// Slots (element 0): 1 difference exponent e = (1 - s1) x 1.99 + 0.001,
// 2 exposure weight W = (2 s2)^3, 3 day/night target dn (0 prefers dark,
// 1 bright pixels), 5 exposure gamma g.
//
// The records of the operators the merge dock lists carry the dock's
// controls as slot descriptors (RV_hdrweights.h); the merge catalogue is
// generated from them.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "engine/fusion/RV_hdrweights.cpp"
#include <hwy/foreach_target.h>  // before highway.h
#include <hwy/highway.h>

#include "engine/core/RV_buffer.h"
#include "engine/core/RV_errors.h"
#include "engine/core/RV_kernelregistry.h"
#include "engine/core/RV_kerneltable.h"
#include "engine/core/RV_vector-inl.h"
#include "engine/core/RV_vector.h"
#include "engine/fusion/RV_fusion.h"
#include "engine/fusion/RV_hdrweights.h"

#include <cstdlib>

#ifndef RV_HDRWEIGHTS_SHARED
#define RV_HDRWEIGHTS_SHARED
namespace
{
// What a table operator's entry is indexed by.
enum EWeightIndex
{
    eINDEX_LUM,       // Y(p)
    eINDEX_LUM_LOW16, // Y(p), low 16 bits
    eINDEX_MAX        // max(R, G, B)
};
}  // namespace
#endif

// tableRows (below) a run of pixels at a time: the same integer index per
// lane, and the entry read as the half of the table's 32-bit word that holds
// it, so that no read passes the table's last entry. Returns the pixels done
// (none on SSE4).
HWY_BEFORE_NAMESPACE();
namespace
{
namespace HWY_NAMESPACE
{
using namespace RV_Vector::HWY_NAMESPACE;

template <EWeightIndex kIndex>
hn::Vec<RV_DU> entryIndex(RV_DU du, hn::Vec<RV_DU> r, hn::Vec<RV_DU> g, hn::Vec<RV_DU> b,
                          const RV_LumIndexWeights& lum)
{
    if (kIndex == eINDEX_MAX)
        return hn::Max(hn::Max(r, g), b);
    const auto y = hn::ShiftRight<14>(hn::Add(hn::Add(hn::Mul(r, hn::Set(du, lum.r)), hn::Mul(g, hn::Set(du, lum.g))),
                                              hn::Mul(b, hn::Set(du, lum.b))));
    return kIndex == eINDEX_LUM_LOW16 ? hn::And(y, hn::Set(du, 0xffffu)) : hn::Min(y, hn::Set(du, 65535u));
}

template <EWeightIndex kIndex>
int tableRowWide(const uint16_t* s, uint16_t* d, int width, const uint16_t* table, const RV_LumIndexWeights& lum)
{
    // SSE4 has no gathers: emulated, they make the row a third slower than
    // the one-pixel loop, which does it all there.
    if (HWY_TARGET == HWY_SSE4)
        return 0;
    const RV_DU du;
    const int n = (int)hn::Lanes(du);
    int x = 0;
    for (; x + n <= width; x += n)
    {
        hn::Vec<RV_DU> r, g, b;
        RV_LoadChannels(du, s + (size_t)x * 3, r, g, b);
        RV_StoreLow16(du, RV_GatherU16(du, table, entryIndex<kIndex>(du, r, g, b, lum)), d + x);
    }
    return x;
}

int tableRowLum(const uint16_t* s, uint16_t* d, int width, const uint16_t* table, const RV_LumIndexWeights& lum)
{
    return tableRowWide<eINDEX_LUM>(s, d, width, table, lum);
}
int tableRowLumLow16(const uint16_t* s, uint16_t* d, int width, const uint16_t* table,
                     const RV_LumIndexWeights& lum)
{
    return tableRowWide<eINDEX_LUM_LOW16>(s, d, width, table, lum);
}
int tableRowMax(const uint16_t* s, uint16_t* d, int width, const uint16_t* table, const RV_LumIndexWeights& lum)
{
    return tableRowWide<eINDEX_MAX>(s, d, width, table, lum);
}
}  // namespace HWY_NAMESPACE
}  // namespace
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace
{
// ---------------------------------------------------------------------------
// The constant operator.

struct AverageValues
{
    uint16_t* destination;
    int width;
    uint16_t value;
};

void RV_Task_calcPixelHDRaverage(TaskFuncParams t)
{
    const AverageValues& v = *static_cast<const AverageValues*>(t.values);
    for (int y = t.ystart; y < t.yend; ++y)
    {
        uint16_t* d = v.destination + (size_t)y * v.width;
        for (int x = 0; x < v.width; ++x)
            d[x] = v.value;
    }
}

// ---------------------------------------------------------------------------
// Table operators (their index kinds, EWeightIndex, are above).

struct TableValues
{
    RV_HDRWeightSlots s;
    uint16_t* table;  // 65536 stored weights in the scratch buffer
    const uint16_t* source;
    uint16_t* destination;
    int width;
    RV_LumIndexWeights lum;
};

inline float entryX(int i)
{
    return (float)i * RV_INV65535;
}

void RV_TaskPre1_calcPixelFastHDRentropy(TaskFuncParams t)
{
    const TableValues& v = *static_cast<const TableValues*>(t.values);
    for (int i = t.ystart; i < t.yend; ++i)
    {
        const float l = RV_pow(entryX(i), v.s.g);
        v.table[i] = RV_storeHDRWeight((1.0f - RV_fabs(v.s.dn - l)) * RV_fabs(1.0f - l) * v.s.g * v.s.W);
    }
}

void RV_TaskPre1_calcPixelFastHDRmaxentropy(TaskFuncParams t)
{
    const TableValues& v = *static_cast<const TableValues*>(t.values);
    for (int i = t.ystart; i < t.yend; ++i)
    {
        // The black entry is lifted by 0.001 so that the logarithm stays finite.
        const float l = RV_pow((0.999f * (float)i + 0.001f) / 65535.0f, v.s.g);
        const float h = -l * RV_log2(l);
        v.table[i] = RV_storeHDRWeight((1.0f - RV_fabs(v.s.dn - h)) * h * v.s.W);
    }
}

// Shared by the absolute-distance operator and "Dia-Scan": distance of the
// entry from the level c = 1 + dn / 2, relative to c.
void absdistTable(TaskFuncParams t)
{
    const TableValues& v = *static_cast<const TableValues*>(t.values);
    const float c = 1.0f + 0.5f * v.s.dn;
    for (int i = t.ystart; i < t.yend; ++i)
    {
        const float x = entryX(i);
        v.table[i] =
            RV_storeHDRWeight((1.0f - RV_fabs(v.s.dn - x)) * v.s.W * (RV_fabs(c - x) * v.s.g / c));
    }
}

void RV_TaskPre1_calcPixelFastHDRabsdist(TaskFuncParams t) { absdistTable(t); }
void RV_TaskPre1_calcPixelFastHDRrgbabsdist(TaskFuncParams t) { absdistTable(t); }

void RV_TaskPre1_calcPixelFastHDRdistance(TaskFuncParams t)
{
    const TableValues& v = *static_cast<const TableValues*>(t.values);
    for (int i = t.ystart; i < t.yend; ++i)
    {
        const float l = RV_pow(entryX(i), v.s.g);
        // 1 at mid-grey, 0 at black and white.
        const float d = RV_pow(RV_log2(2.0f - 2.0f * RV_fabs(0.5f - l)), v.s.e);
        v.table[i] = RV_storeHDRWeight((1.0f - RV_fabs(v.s.dn - d)) * d * v.s.W);
    }
}

template <EWeightIndex kIndex>
inline uint32_t tableIndex(const uint16_t* s, const RV_LumIndexWeights& lum)
{
    if (kIndex == eINDEX_MAX)
        return s[0] > s[1] ? (s[0] > s[2] ? s[0] : s[2]) : (s[1] > s[2] ? s[1] : s[2]);
    if (kIndex == eINDEX_LUM_LOW16)
        return ((s[0] * lum.r + s[1] * lum.g + s[2] * lum.b) >> 14) & 0xffffu;
    return RV_lumIndex(s, lum);
}

HWY_EXPORT(tableRowLum);
HWY_EXPORT(tableRowLumLow16);
HWY_EXPORT(tableRowMax);

template <EWeightIndex kIndex>
int tableRowDispatched(const uint16_t* s, uint16_t* d, int width, const uint16_t* table,
                       const RV_LumIndexWeights& lum)
{
    if (kIndex == eINDEX_MAX)
        return HWY_DYNAMIC_DISPATCH(tableRowMax)(s, d, width, table, lum);
    if (kIndex == eINDEX_LUM_LOW16)
        return HWY_DYNAMIC_DISPATCH(tableRowLumLow16)(s, d, width, table, lum);
    return HWY_DYNAMIC_DISPATCH(tableRowLum)(s, d, width, table, lum);
}

template <EWeightIndex kIndex>
void tableRows(TaskFuncParams t)
{
    const TableValues& v = *static_cast<const TableValues*>(t.values);
    const uint16_t* table = v.table;
    const bool wide = RV_WideLanes();
    for (int y = t.ystart; y < t.yend; ++y)
    {
        const uint16_t* s = v.source + (size_t)y * v.width * 3;
        uint16_t* d = v.destination + (size_t)y * v.width;
        int x = wide ? tableRowDispatched<kIndex>(s, d, v.width, table, v.lum) : 0;
        for (; x < v.width; ++x)
            d[x] = table[tableIndex<kIndex>(s + (size_t)x * 3, v.lum)];
    }
}

void RV_Task_calcPixelFastHDRentropy(TaskFuncParams t) { tableRows<eINDEX_LUM_LOW16>(t); }
void RV_Task_calcPixelFastHDRmaxentropy(TaskFuncParams t) { tableRows<eINDEX_MAX>(t); }
void RV_Task_calcPixelFastHDRabsdist(TaskFuncParams t) { tableRows<eINDEX_LUM>(t); }
void RV_Task_calcPixelFastHDRrgbabsdist(TaskFuncParams t) { tableRows<eINDEX_MAX>(t); }
void RV_Task_calcPixelFastHDRdistance(TaskFuncParams t) { tableRows<eINDEX_LUM>(t); }

// The common driver of the table operators. Without the table (the scratch
// buffer cannot grow) nothing is written and the result is -1.
int runTableOperator(RV_TaskFunc tablePass, RV_TaskFunc mainPass, int width, int height,
                     const uint16_t* source, uint16_t* destination, const RV_Params* params)
{
    TableValues v{};
    v.s = RV_readHDRWeightSlots(params);
    v.table = static_cast<uint16_t*>(RV_UpdateBuffer(RV_TABLE_ENTRIES * sizeof(uint16_t)));
    if (!v.table)
        return RV_ERR_NOMEM;

    TaskFuncParams record{};
    record.params = const_cast<RV_Params*>(params);
    record.values = &v;
    RV_runHDRTablePass(tablePass, record);

    if (width <= 0 || height <= 0)
        return RV_OK;
    v.source = source;
    v.destination = destination;
    v.width = width;
    v.lum = RV_lumIndexWeights(params, 16383.0f);
    RV_RunGrouped(mainPass, record, height, false);
    return RV_OK;
}

// ---------------------------------------------------------------------------
// "Farbmix": colourfulness to the power e, from two scratch tables.

struct ColourMixValues
{
    RV_HDRWeightSlots s;
    const uint16_t* source;
    uint16_t* destination;
    int width;
    RV_LumIndexWeights lum;  // 16384-based
};

void RV_TaskPre1_calcPixelFastHDRrgrbgb(TaskFuncParams t)
{
    const ColourMixValues& v = *static_cast<const ColourMixValues*>(t.values);
    for (int i = t.ystart; i < t.yend; ++i)
    {
        const float x = entryX(i);
        RV_temp_table[i] = RV_pow(x, v.s.e);
        RV_itemp_table[i] = RV_tableIndex(RV_pow(x, v.s.g) * 65535.0f);
    }
}

void RV_Task_calcPixelFastHDRrgrbgb(TaskFuncParams t)
{
    const ColourMixValues& v = *static_cast<const ColourMixValues*>(t.values);
    const uint32_t jr = v.lum.r, jg = v.lum.g, jb = v.lum.b;
    for (int y = t.ystart; y < t.yend; ++y)
    {
        const uint16_t* s = v.source + (size_t)y * v.width * 3;
        uint16_t* d = v.destination + (size_t)y * v.width;
        for (int x = 0; x < v.width; ++x, s += 3)
        {
            const int r = s[0], g = s[1], b = s[2];
            // Each difference weighted with the luminance weight of the third channel.
            uint32_t diff = ((uint32_t)std::abs(r - b) * jg + (uint32_t)std::abs(r - g) * jb +
                             (uint32_t)std::abs(g - b) * jr) >> 14;
            diff = diff < 65535u ? diff : 65535u;
            const uint32_t lumIndex = RV_lumIndex(s, v.lum);
            const float l = (float)RV_itemp_table[lumIndex] * RV_INV65535;
            d[x] = RV_storeHDRWeight((1.0f - RV_fabs(v.s.dn - l)) * RV_temp_table[diff] * v.s.W);
        }
    }
}
}  // namespace

// ---------------------------------------------------------------------------
// Drivers.

int RV_calcPixelHDRaverage(int width, int height, const uint16_t* source, uint16_t* destination,
                           int sourcePixelSize, int destinationPixelSize, RV_Params* params)
{
    (void)source;
    (void)sourcePixelSize;
    (void)destinationPixelSize;
    AverageValues v{};
    v.destination = destination;
    v.width = width;
    v.value = RV_storeHDRWeight(params->p[2][0]);  // clamped to 0..1 first
    if (width <= 0 || height <= 0)
        return RV_OK;
    TaskFuncParams record{};
    record.params = params;
    record.values = &v;
    RV_RunGrouped(RV_Task_calcPixelHDRaverage, record, height, false);
    return RV_OK;
}

// The table pass cannot fail once the table is there; without it the result
// is -1 for every table operator, "Entropie" included (its 0 would pass a
// missing weight map for success).
#define RV_HDR_TABLE_DRIVER(name)                                                                  \
    int RV_calcPixel##name(int width, int height, const uint16_t* source, uint16_t* destination,   \
                           int sourcePixelSize, int destinationPixelSize, RV_Params* params)      \
    {                                                                                              \
        (void)sourcePixelSize;                                                                     \
        (void)destinationPixelSize;                                                                \
        return runTableOperator(RV_TaskPre1_calcPixel##name, RV_Task_calcPixel##name, width,       \
                                height, source, destination, params);                              \
    }

RV_HDR_TABLE_DRIVER(FastHDRentropy)
RV_HDR_TABLE_DRIVER(FastHDRmaxentropy)
RV_HDR_TABLE_DRIVER(FastHDRabsdist)
RV_HDR_TABLE_DRIVER(FastHDRrgbabsdist)
RV_HDR_TABLE_DRIVER(FastHDRdistance)

#undef RV_HDR_TABLE_DRIVER

int RV_calcPixelFastHDRrgrbgb(int width, int height, const uint16_t* source, uint16_t* destination,
                              int sourcePixelSize, int destinationPixelSize, RV_Params* params)
{
    (void)sourcePixelSize;
    (void)destinationPixelSize;
    ColourMixValues v{};
    v.s = RV_readHDRWeightSlots(params);
    TaskFuncParams record{};
    record.params = params;
    record.values = &v;
    RV_runHDRTablePass(RV_TaskPre1_calcPixelFastHDRrgrbgb, record);
    if (width <= 0 || height <= 0)
        return RV_OK;
    v.source = source;
    v.destination = destination;
    v.width = width;
    v.lum = RV_lumIndexWeights(params, 16384.0f);
    RV_RunGrouped(RV_Task_calcPixelFastHDRrgrbgb, record, height, false);
    return RV_OK;
}

// ------------------------------------------------------------------ kernel records
namespace
{
// The merge dock's pages (RV_hdrweights.h).
constexpr RV_OpDescriptor s_averageDescriptor = {"RV_calcPixelHDRaverage", "Durchschnitt", RV_HDR_SLOTS_WEIGHT_ONLY,
                                                 RV_HDR_SLOT_COUNT};
constexpr RV_OpDescriptor s_entropyDescriptor = {"RV_calcPixelFastHDRentropy", "Entropie", RV_HDR_SLOTS_PLAIN,
                                                 RV_HDR_SLOT_COUNT};
constexpr RV_OpDescriptor s_distanceDescriptor = {"RV_calcPixelFastHDRdistance", "Luminanz Distanz",
                                                  RV_HDR_SLOTS_HALO, RV_HDR_SLOT_COUNT};
constexpr RV_OpDescriptor s_colourMixDescriptor = {"RV_calcPixelFastHDRrgrbgb", "Farbmix", RV_HDR_SLOTS_HALO,
                                                   RV_HDR_SLOT_COUNT};
constexpr RV_OpDescriptor s_slideScanDescriptor = {"RV_calcPixelFastHDRrgbabsdist", "Dia-Scan", RV_HDR_SLOTS_HARD,
                                                   RV_HDR_SLOT_COUNT};
constexpr RV_OpDescriptor s_slideScanIntenseDescriptor = {"RV_calcPixelFastHDRmaxentropy", "Dia-Scan Intensiv",
                                                          RV_HDR_SLOTS_HARD, RV_HDR_SLOT_COUNT};

constexpr RV_KernelRecord s_kernelRecords[] = {
    RV_Kernel("RV_calcPixelHDRaverage", RV_calcPixelHDRaverage, &s_averageDescriptor)
        .with(RV_KERNEL_WEIGHT_MAP).cpuFlag(&forceCPU_RV_calcPixelHDRaverage),
    RV_Kernel("RV_calcPixelFastHDRentropy", RV_calcPixelFastHDRentropy, &s_entropyDescriptor)
        .with(RV_KERNEL_WEIGHT_MAP).cpuFlag(&forceCPU_RV_calcPixelFastHDRentropy),
    RV_Kernel("RV_calcPixelFastHDRdistance", RV_calcPixelFastHDRdistance, &s_distanceDescriptor)
        .with(RV_KERNEL_WEIGHT_MAP).cpuFlag(&forceCPU_RV_calcPixelFastHDRdistance),
    RV_Kernel("RV_calcPixelFastHDRrgrbgb", RV_calcPixelFastHDRrgrbgb, &s_colourMixDescriptor)
        .with(RV_KERNEL_WEIGHT_MAP).cpuFlag(&forceCPU_RV_calcPixelFastHDRrgrbgb),
    RV_Kernel("RV_calcPixelFastHDRabsdist", RV_calcPixelFastHDRabsdist)
        .with(RV_KERNEL_WEIGHT_MAP).cpuFlag(&forceCPU_RV_calcPixelFastHDRabsdist),
    RV_Kernel("RV_calcPixelFastHDRrgbabsdist", RV_calcPixelFastHDRrgbabsdist, &s_slideScanDescriptor)
        .with(RV_KERNEL_WEIGHT_MAP).cpuFlag(&forceCPU_RV_calcPixelFastHDRrgbabsdist),
    RV_Kernel("RV_calcPixelFastHDRmaxentropy", RV_calcPixelFastHDRmaxentropy, &s_slideScanIntenseDescriptor)
        .with(RV_KERNEL_WEIGHT_MAP).cpuFlag(&forceCPU_RV_calcPixelFastHDRmaxentropy),
};
}  // namespace
RV_KERNEL_FAMILY(RV_Family_hdrweights, s_kernelRecords);
#endif  // HWY_ONCE
