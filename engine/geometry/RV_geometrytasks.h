// What the geometric operators' tasks share: the work-image run, the sine
// table pass, the angle lookup, the inside test and the sample stores. Not
// part of the engine's interface.
//
// Every mapping here stays inside its buffers for any float: an angle or a
// distance that is not a number (or too large for an index) reads table
// entry 0, and the inside test rejects a coordinate that is not a number.
#pragma once

#include <cmath>
#include <cstdint>

#include "engine/core/RV_math.h"
#include "engine/core/RV_operatorframe.h"
#include "engine/core/RV_samplers.h"
#include "engine/core/RV_tables.h"

// Sine table pass task of the rotation, also run by the horizon and the
// twirl: RV_temp_table[i] = sinf(2 pi (i / 65535)) over the band (a period of
// 65535 entries, every lookup wrapping at 65536). Defined in RV_rotation.cpp.
void RV_TaskPre1_calcPixelRotate(TaskFuncParams tp);

// The low 16 bits of the truncated `value` (two's complement, so negative
// values wrap); 0 for a value that is not a number or beyond +-9e18.
inline unsigned RV_GeoWrap16(float value)
{
    if (!(std::fabs(value) < 9.0e18f))
        return 0;
    return (unsigned)((long long)value & 0xFFFF);
}

// Sine and cosine of the angle t (radians) from the sine table: index
// trunc(t * 65536 / 2 pi), the cosine a quarter period (16384) further.
inline void RV_GeoSineCosine(const float* sine, float t, float* s, float* c)
{
    const unsigned k = RV_GeoWrap16(t * 10430.378f);
    *s = sine[k];
    *c = sine[(k + 16384) & 0xFFFF];
}

// 0 <= sx < width and 0 <= sy < height (false for a coordinate that is not
// a number).
inline bool RV_GeoInside(float sx, float sy, float width, float height)
{
    return sx >= 0.0f && sx < width && sy >= 0.0f && sy < height;
}

// The float bilinear sample written back through the float scale:
// trunc(value * 65535) per channel.
inline void RV_GeoStoreFloat(uint16_t* out, int width, int height, const uint16_t* source, float sx, float sy)
{
    const RV_float3 c = RV_tex2D16intBilinear(width, height, source, sx, sy);
    out[0] = RV_ChannelFromUnit(c.x);
    out[1] = RV_ChannelFromUnit(c.y);
    out[2] = RV_ChannelFromUnit(c.z);
}

inline void RV_GeoBlack(uint16_t* out)
{
    out[0] = out[1] = out[2] = 0;
}
