// The three colour functions that finish every tone-mapped pixel: light
// compression of the source colour above a luminance threshold, damping of
// the mapped colour in bright results and away from mid-grey, and edge
// protection where the neighbourhood's luminance spread is large.
//
// They read RV_litemp_table and RV_eptemp_table, which the driver fills before
// the row pass (RV_Pre_calcPixelLItable, RV_Pre_calcPixelEPtable). All
// arithmetic is single precision in the order written.
#pragma once

#include "engine/core/RV_math.h"
#include "engine/core/RV_tables.h"

// Table index of x: the low 16 bits of (int)(x * 65535), so 1.0 or more wraps
// to a small index (65536 gives 0). A value that no int can hold gives 0.
inline int RV_TMtableIndex(float x)
{
    const float scaled = x * 65535.0f;
    if (!(scaled > -2147483520.0f && scaled < 2147483520.0f))
        return 0;
    return (int)scaled & 0xFFFF;
}

// Light compression: above luminance 1 - v (v = s * 0.99 + 0.01) each channel
// is pulled towards its power q (RV_litemp_table) with a weight that rises
// linearly to 1 at luminance 1.
inline RV_float3 RV_calcTMtonecompressionfromtable(RV_float3 c, float lum0, float s)
{
    const float v = s * 0.99f + 0.01f;
    const float t = lum0 - (1.0f - v);
    if (!(t > 0.0f))
        return c;
    const float a = t / v;
    const float b = 1.0f - a;
    RV_float3 r;
    r.x = a * RV_litemp_table[RV_TMtableIndex(c.x)] + b * c.x;
    r.y = a * RV_litemp_table[RV_TMtableIndex(c.y)] + b * c.y;
    r.z = a * RV_litemp_table[RV_TMtableIndex(c.z)] + b * c.z;
    return r;
}

// Brightness damping (the brighter the mapped colour, the less of it) folded
// with the dark and light compression (full weight at mid-grey, none at
// luminance 0 and 1) into one blend of c0 and ce.
inline RV_float3 RV_calcTMdampdark(RV_float3 c0, RV_float3 ce, RV_float3 weights, float l,
                                   float lum0)
{
    const float d = (ce.x * weights.x + ce.y * weights.y) + ce.z * weights.z;
    const float a = d < 0.0f ? 0.0f : RV_min(1.0f, d);
    const float vb = 1.0f - a * l;
    const float t = (0.5f - lum0) + (0.5f - lum0);
    const float t3 = (t * t) * t;
    const float t6 = t3 * t3;
    const float vd = 1.0f - t6;
    const float w0 = (1.0f - vb) * vd + t6;
    const float w1 = vb * vd;
    RV_float3 r;
    r.x = w0 * c0.x + w1 * ce.x;
    r.y = w0 * c0.y + w1 * ce.y;
    r.z = w0 * c0.z + w1 * ce.z;
    return r;
}

// Edge protection: weight of the mapped colour from RV_eptemp_table at the
// spread d times the strength s (not clamped: a multiplier above 1 can push
// the result beyond c0).
inline RV_float3 RV_calcTMedgeprotect_table(RV_float3 c0, RV_float3 ce, float d, float s)
{
    const float v = RV_eptemp_table[RV_TMtableIndex(d * s)];
    const float u = 1.0f - v;
    RV_float3 r;
    r.x = u * c0.x + v * ce.x;
    r.y = u * c0.y + v * ce.y;
    r.z = u * c0.z + v * ce.z;
    return r;
}
