/*
 * Pins the byte layout of records that are also addressed by raw offset or float index. Sizes and
 * offsets are compared with fixed numbers, then slot values are written through one view and read
 * through the other. Moving, adding or resizing a field breaks these checks, and the expected
 * sizes assume 8-byte pointers.
 */
#include "engine/RV_engine.h"

#include <gtest/gtest.h>

#include <cstddef>

TEST(Records, ParamsLayoutMatchesKernelSource)
{
    EXPECT_EQ(sizeof(RV_Params), 12744u);
    struct Offset { size_t actual; size_t expected; const char* name; };
    const Offset offsets[] = {
        {offsetof(RV_Params, loopstep), 0, "loopstep"},
        {offsetof(RV_Params, lumr), 4, "lumr"},
        {offsetof(RV_Params, previewscalingfactor), 24, "previewscalingfactor"},
        {offsetof(RV_Params, cpu_loopstep_mulitplier), 40, "cpu_loopstep_mulitplier"},
        {offsetof(RV_Params, panoramamode), 56, "panoramamode"},
        {offsetof(RV_Params, geometry_addidx), 64, "geometry_addidx"},
        {offsetof(RV_Params, width), 328, "width"},
        {offsetof(RV_Params, a), 340, "a"},
        {offsetof(RV_Params, xp), 452, "xp"},
        {offsetof(RV_Params, p), 480, "p"},
        {offsetof(RV_Params, lx), 10720, "lx"},
        {offsetof(RV_Params, depthmapwidth), 12724, "depthmapwidth"},
        {offsetof(RV_Params, depthmap), 12736, "depthmap"},
    };
    for (const Offset& o : offsets)
        EXPECT_EQ(o.actual, o.expected) << o.name;
}

TEST(Records, SlotAddressingByFloatIndex)
{
    RV_Params params{};
    float* f = reinterpret_cast<float*>(&params);
    // Float 120 is byte 480, where p starts, and each slot takes 256 floats.
    f[120 + 256 * 3] = 0.25f;
    EXPECT_EQ(120 + 256 * 3, 888);
    EXPECT_EQ(RV_Slot(params, 3), 0.25f);
    params.p[9][255] = 7.0f;
    // The last float of slot 9 has index 2679, so it ends at byte 10720, exactly where lx begins:
    // no padding between them.
    EXPECT_EQ(reinterpret_cast<char*>(&f[120 + 256 * 9 + 255]) + sizeof(float),
              reinterpret_cast<char*>(params.lx));
    EXPECT_EQ(f[120 + 256 * 9 + 255], 7.0f);
}

TEST(Records, OtherRecordSizes)
{
    EXPECT_EQ(sizeof(TaskFuncParams), 7u * sizeof(void*));
    EXPECT_EQ(sizeof(RV_RAWADJUST_DATA), 200u);
    EXPECT_EQ(offsetof(RV_RAWADJUST_DATA, flags), 48u * sizeof(float));
}
