// Scalar and vector helpers shared by every engine operator.
//
// They carry the names of the corresponding functions of the OpenCL kernel
// source and keep their single-precision results and rounding rules, so a CPU
// operator and its kernel version agree. All helpers are pure and inline: they
// sit in the innermost loops of the operators.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/core/RV_records.h"

// Three floats (red, green, blue or x, y, z).
struct RV_float3
{
    float x, y, z;
};

inline RV_float3 RV_make_float3(float x, float y, float z)
{
    return RV_float3{x, y, z};
}

// Absolute value by clearing the sign bit.
inline float RV_fabs(float x)
{
    uint32_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    bits &= 0x7fffffffu;
    std::memcpy(&x, &bits, sizeof bits);
    return x;
}

// Rounds half away from zero; a value that is not a number takes the
// negative branch.
inline int RV_f2int(float x)
{
    if (x >= 0.f)
        return static_cast<int>(x + 0.5f);
    return static_cast<int>(x - 0.5f);
}

inline void RV_swapf(float* a, float* b)
{
    const float t = *a;
    *a = *b;
    *b = t;
}

// With a value that is not a number the second argument is returned.
inline float RV_min(float a, float b) { return a < b ? a : b; }
inline float RV_max(float a, float b) { return a > b ? a : b; }
inline int RV_imin(int a, int b) { return a < b ? a : b; }
inline int RV_imax(int a, int b) { return a > b ? a : b; }

// 0 for +-0, 1 above 0, -1 otherwise (also for a value that is not a number).
inline float RV_sign(float x)
{
    if (x > 0.f)
        return 1.f;
    if (x == 0.f)
        return 0.f;
    return -1.f;
}

// Tests low first, then high; a value that is not a number passes through.
inline float RV_clamp(float x, float low, float high)
{
    if (x < low)
        return low;
    if (high < x)
        return high;
    return x;
}

inline int RV_iclamp(int v, int low, int high)
{
    if (v < low)
        return low;
    if (v >= high)
        return high;
    return v;
}

inline float RV_pow(float x, float y) { return std::pow(x, y); }
inline float RV_sqrt(float x) { return std::sqrt(x); }
inline float RV_exp(float x) { return std::exp(x); }
inline float RV_log(float x) { return std::log(x); }
inline float RV_sin(float x) { return std::sin(x); }
inline float RV_cos(float x) { return std::cos(x); }
inline float RV_floor(float x) { return std::floor(x); }
inline float RV_ceil(float x) { return std::ceil(x); }
inline float RV_tan(float x) { return std::tan(x); }
inline float RV_asin(float x) { return std::asin(x); }
inline float RV_acos(float x) { return std::acos(x); }
inline float RV_atan(float x) { return std::atan(x); }
inline float RV_sinh(float x) { return std::sinh(x); }
inline float RV_cosh(float x) { return std::cosh(x); }
inline float RV_tanh(float x) { return std::tanh(x); }
inline float RV_log10(float x) { return std::log10(x); }

inline float RV_logb(float x, float b) { return std::log(x) / std::log(b); }
inline float RV_log2(float x) { return std::log(x) / std::log(2.f); }

inline float RV_length(RV_float3 v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

// Unit vector; a zero vector becomes the grey diagonal.
inline RV_float3 RV_normalize(RV_float3 v)
{
    const float length = RV_length(v);
    if (length > 0.f)
    {
        const float inv = 1.f / length;
        return RV_float3{v.x * inv, v.y * inv, v.z * inv};
    }
    return RV_float3{0.57735f, 0.57735f, 0.57735f};
}

// Red, green and blue weighted by the current luminance weights.
float RV_dotLum(RV_float3 rgb);

inline float RV_dot(RV_float3 a, RV_float3 b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// Nearest pixel of a float RGB texture, edges clamped; width and height come
// as floats and are truncated.
inline RV_float3 RV_tex2D(const float* texture, float x, float y, float width, float height)
{
    const int w = static_cast<int>(width);
    const int h = static_cast<int>(height);
    const int col = RV_imin(w - 1, RV_imax(0, static_cast<int>(x)));
    const int row = RV_imin(h - 1, RV_imax(0, static_cast<int>(y)));
    const float* p = texture + (static_cast<size_t>(row) * w + col) * 3;
    return RV_float3{p[0], p[1], p[2]};
}

// The same lookup in a single-channel float map.
inline float RV_val2D(const float* map, float x, float y, float width, float height)
{
    const int w = static_cast<int>(width);
    const int h = static_cast<int>(height);
    const int col = RV_imin(w - 1, RV_imax(0, static_cast<int>(x)));
    const int row = RV_imin(h - 1, RV_imax(0, static_cast<int>(y)));
    return map[static_cast<size_t>(row) * w + col];
}

// The sample scale: a 16-bit sample v stands for v * RV_INV65535 (the single-
// precision 1/65535 every operator uses; there is no other copy).
constexpr float RV_INV65535 = 1.5259022e-5f;

// The channel clamps, the one place a float result becomes a 16-bit channel.
// Both truncate; a value that is not a number becomes 0.
// RV_ChannelFromUnit: x on the 0..1 scale; 0 at and below 0, 65535 above 1,
// else trunc(x * 65535).
inline uint16_t RV_ChannelFromUnit(float x)
{
    if (x > 1.0f)
        return 65535;
    if (x > 0.0f)
        return static_cast<uint16_t>(static_cast<int>(x * 65535.0f));
    return 0;
}
// RV_ChannelFrom16: v on the 0..65535 scale; 0 at and below 0, 65535 at and
// above 65535, else trunc(v).
inline uint16_t RV_ChannelFrom16(float v)
{
    if (v >= 65535.0f)
        return 65535;
    if (v > 0.0f)
        return static_cast<uint16_t>(static_cast<int>(v));
    return 0;
}

// Stride of an operator's neighbourhood loops: the loop step plus the kernel
// size divided by the record's CPU loop-step multiplier (truncated to an int).
// The kernel manager always sets a multiplier of at least 1; a smaller one is
// taken as 1 so that the division stays defined.
inline int RV_calcLoopstep(int loopstep, int kernelsize, const RV_Params* params)
{
    const int m = RV_imax(1, static_cast<int>(params->cpu_loopstep_mulitplier));
    return loopstep + kernelsize / m;
}

// CPU copies of the layer-blend step of the kernel source. The layer blend is
// not part of the CPU engine: both return the effect colour unchanged.
inline RV_float3 RV_calcLayerMethod(RV_float3 original, RV_float3 effect, int method)
{
    (void)original;
    (void)method;
    return effect;
}
inline RV_float3 RV_calcLayerMethodOpacity(RV_float3 original, RV_float3 effect, int method,
                                           float opacity)
{
    (void)original;
    (void)method;
    (void)opacity;
    return effect;
}
