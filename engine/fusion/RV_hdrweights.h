// What the HDR weight operators share: the store rule of the merge weights,
// the slot values every operator reads, the 16-bit luminance index and the
// split of the 65536 table entries. Internal to engine/fusion.
#pragma once

#include <cstdint>

#include "engine/core/RV_math.h"
#include "engine/core/RV_operatorframe.h"
#include "engine/core/RV_records.h"
#include "engine/core/RV_runlock.h"
#include "engine/core/RV_stripes.h"
#include "engine/core/RV_tables.h"

// The merge dock's controls of a weight operator: control k of its page is
// slot k of the merge's parameter block (0 radius of the windowed operators,
// 1 halo adjustment, 2 exposure weight, 3 night/day target, 4 smoothing).
// The merge table (tools/cataloguegen/mergeoperators.table) adds each
// control's place on the page, tint, tool tip and grating; the catalogue
// generator writes both into ":/operators/HDROperators_hdr_2vireo.xml".
constexpr RV_OpSlot RV_HDR_SLOT_RADIUS = RV_OpSlider("Radius", 0.0f, 100.0f, "px", 0.01f).captions("niedrig", "hoch");
constexpr RV_OpSlot RV_HDR_SLOT_HALO = RV_OpSlider("Halo-Anpassung", 0.0f, 100.0f, "", 0.5f).captions("gering", "hoch");
constexpr RV_OpSlot RV_HDR_SLOT_DENOISE =
    RV_OpSlider("Entrauschung", 0.0f, 100.0f, "%", 0.0f).captions("scharf", "weich");
constexpr RV_OpSlot RV_HDR_SLOT_NIGHTDAY = RV_OpSlider("Nacht-Tag", -360.0f, 360.0f, "min", 0.5f).captions("Nacht", "Tag");
constexpr RV_OpSlot RV_HDR_SLOT_SMOOTH = RV_OpSlider("Glättung", 0.0f, 100.0f, "%", 0.5f).captions("hart", "weich");
constexpr int RV_HDR_SLOT_COUNT = 5;
// Only the exposure weight shown ("Durchschnitt").
constexpr RV_OpSlot RV_HDR_SLOTS_WEIGHT_ONLY[RV_HDR_SLOT_COUNT] = {
    RV_HDR_SLOT_RADIUS.hidden(), RV_HDR_SLOT_HALO.hidden(), RV_HDR_SLOT_DENOISE, RV_HDR_SLOT_NIGHTDAY.hidden(),
    RV_HDR_SLOT_SMOOTH.hidden()};
// Exposure weight, night/day and smoothing shown.
constexpr RV_OpSlot RV_HDR_SLOTS_PLAIN[RV_HDR_SLOT_COUNT] = {
    RV_HDR_SLOT_RADIUS.hidden(), RV_HDR_SLOT_HALO.hidden(), RV_HDR_SLOT_DENOISE, RV_HDR_SLOT_NIGHTDAY,
    RV_HDR_SLOT_SMOOTH};
// As plain, with the halo adjustment shown too.
constexpr RV_OpSlot RV_HDR_SLOTS_HALO[RV_HDR_SLOT_COUNT] = {
    RV_HDR_SLOT_RADIUS.hidden(), RV_HDR_SLOT_HALO, RV_HDR_SLOT_DENOISE, RV_HDR_SLOT_NIGHTDAY, RV_HDR_SLOT_SMOOTH};
// As plain, smoothing starting at 0 (the slide-scan operators).
constexpr RV_OpSlot RV_HDR_SLOTS_HARD[RV_HDR_SLOT_COUNT] = {
    RV_HDR_SLOT_RADIUS.hidden(), RV_HDR_SLOT_HALO.hidden(), RV_HDR_SLOT_DENOISE, RV_HDR_SLOT_NIGHTDAY,
    RV_OpSlider("Glättung", 0.0f, 100.0f, "%", 0.0f).captions("hart", "weich")};

// Store rule of the merge weights: w (0..1) becomes (int)(w x 65534 + 1), so
// a stored weight is never 0.
constexpr float RV_HDR_MUL = 65534.0f;
constexpr float RV_HDR_ADD = 1.0f;
// Exposure weight W = (2 x slot 2)^HDR_WEIGHT_POWER.
constexpr float HDR_WEIGHT_POWER = 3.0f;
// Largest kernel size of the windowed operators at radius 1 (slot 0).
constexpr int RV_MAX_HDR_KERNELSIZE = 50;
// Added to luminance differences before dividing by them.
constexpr float RV_EPSILON = 0.001f;
// The reach of the record's row half-widths `lx` and of `localexp`.
constexpr int RV_HDR_WINDOW_LIMIT = RV_LX_CENTER;

// A weight 0 or less (or not a number) stores 1, 1 or more stores 65535.
inline uint16_t RV_storeHDRWeight(float w)
{
    if (!(w > 0.0f))
        return 1;
    if (w >= 1.0f)
        return 65535;
    return (uint16_t)(int)(w * RV_HDR_MUL + RV_HDR_ADD);
}

// A float that indexes a 16-bit table: truncated, below 0 (or not a number)
// gives 0, above 65535 gives 65535.
inline int RV_tableIndex(float v)
{
    if (!(v > 0.0f))
        return 0;
    if (v >= 65535.0f)
        return 65535;
    return (int)v;
}

// The slot values of a weight operator: dn = slot 3, W from slot 2, the
// difference exponent e from slot 1 and the exposure gamma g = slot 5.
struct RV_HDRWeightSlots
{
    float dn, W, e, g;
};

inline RV_HDRWeightSlots RV_readHDRWeightSlots(const RV_Params* params)
{
    RV_HDRWeightSlots s;
    s.dn = params->p[3][0];
    s.W = RV_pow(2.0f * params->p[2][0], HDR_WEIGHT_POWER);
    s.e = (1.0f - params->p[1][0]) * 1.99f + 0.001f;
    s.g = params->p[5][0];
    return s;
}

// Integer luminance weights: (int)(weight x scale), scale 16383 for the
// luminance index Y and 16384 for Y'. Kept to 0..16384 so that a sum over
// three 16-bit channels stays inside 32 unsigned bits.
struct RV_LumIndexWeights
{
    uint32_t r, g, b;
};

inline RV_LumIndexWeights RV_lumIndexWeights(const RV_Params* params, float scale)
{
    auto one = [scale](float w) {
        const float v = w * scale;
        return (uint32_t)(v > 0.0f ? (v < 16384.0f ? (int)v : 16384) : 0);
    };
    return RV_LumIndexWeights{one(params->lumr), one(params->lumg), one(params->lumb)};
}

// The 16-bit luminance index of a pixel; with luminance weights that sum to 1
// it is below 65536 anyway, the limit keeps odd weights inside the tables.
inline uint32_t RV_lumIndex(const uint16_t* rgb, const RV_LumIndexWeights& w)
{
    const uint32_t y = (rgb[0] * w.r + rgb[1] * w.g + rgb[2] * w.b) >> 14;
    return y < 65535u ? y : 65535u;
}

// The float luminance Yf (0..1) of a pixel.
inline float RV_lumFloat(const uint16_t* rgb, float lumr, float lumg, float lumb)
{
    return (float)rgb[0] * RV_INV65535 * lumr + (float)rgb[1] * RV_INV65535 * lumg +
           (float)rgb[2] * RV_INV65535 * lumb;
}

// Runs a table pass over the 65536 table entries in RV_idealThreadCount
// ranges (the task's ystart / yend are the entries). The passes fill the
// shared scratch tables, which belong to the calculation holding the run lock.
inline void RV_runHDRTablePass(RV_TaskFunc task, const TaskFuncParams& record)
{
    RV_ASSERT_RUN_HELD();
    RV_RunBasic(task, record, RV_TABLE_ENTRIES);
}
