// Texture samplers: read a pixel or an interpolated colour out of an RGB16
// buffer or an 8-bit RGB texture at fractional coordinates.
//
// Addressing is either clamped (positions outside the texture read the edge
// pixels) or seamless (wrap-around, for tiling textures over an image).
// Interpolation weights are 14-bit fixed point: a fraction f becomes
// w = trunc(f * 16384) and every weighted sum of two samples is shifted right
// by 14 before it is used again. An 8-bit sample b is lifted to b * 256 first,
// so 255 samples as 65280 (0.99611 as a float).
//
// Arguments: texture width and height, the texture's first sample, the
// outputs (where a sampler has them), then x and y. Width and height must be
// at least 1 and the texture must hold width * height pixels; coordinates
// beyond the int range are not supported. All samplers are pure and inline:
// they sit in the innermost loops of the operators.
//
// The alignment samplers weigh the neighbours through the zoom table
// RV_izoomtable, indexed by trunc(f * 65535).
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "engine/core/RV_math.h"
#include "engine/core/RV_tables.h"

struct RV_float2
{
    float x, y;
};

namespace rv_sampler
{
// Lift of a sample to the 16-bit scale.
inline int lift(uint16_t v) { return v; }
inline int lift(uint8_t v) { return static_cast<int>(v) << 8; }

inline int clampIndex(int i, int size)
{
    return i < 0 ? 0 : (i > size - 1 ? size - 1 : i);
}

inline int wrapIndex(int i, int size)
{
    i %= size;
    return i < 0 ? i + size : i;
}

// The four neighbours and the two 14-bit weights of one bilinear sample.
struct Bilinear
{
    size_t p00, p01, p10, p11;  // sample offsets: row 0/1, column 0/1
    int wx, wy;
};

inline Bilinear makeBilinear(int c0, int c1, int r0, int r1, int width, int wx, int wy)
{
    Bilinear b;
    b.p00 = (static_cast<size_t>(r0) * width + c0) * 3;
    b.p01 = (static_cast<size_t>(r0) * width + c1) * 3;
    b.p10 = (static_cast<size_t>(r1) * width + c0) * 3;
    b.p11 = (static_cast<size_t>(r1) * width + c1) * 3;
    b.wx = wx;
    b.wy = wy;
    return b;
}

// Clamped addressing with weights trunc(f * 16384).
inline Bilinear clamped(int width, int height, float x, float y)
{
    const int ix = static_cast<int>(std::floor(x));
    const int iy = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(ix);
    const float fy = y - static_cast<float>(iy);
    return makeBilinear(clampIndex(ix, width), clampIndex(ix + 1, width), clampIndex(iy, height),
                        clampIndex(iy + 1, height), width, static_cast<int>(fx * 16384.f),
                        static_cast<int>(fy * 16384.f));
}

// Clamped addressing with the zoom-table weights of the alignment samplers.
inline Bilinear aligned(int width, int height, float x, float y)
{
    const int ix = static_cast<int>(std::floor(x));
    const int iy = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(ix);
    const float fy = y - static_cast<float>(iy);
    return makeBilinear(clampIndex(ix, width), clampIndex(ix + 1, width), clampIndex(iy, height),
                        clampIndex(iy + 1, height), width,
                        static_cast<int>(RV_izoomtable[static_cast<int>(fx * 65535.f)]),
                        static_cast<int>(RV_izoomtable[static_cast<int>(fy * 65535.f)]));
}

// Wrap-around addressing.
inline Bilinear seamless(int width, int height, float x, float y)
{
    while (x < 0.f)
        x += static_cast<float>(width);
    while (y < 0.f)
        y += static_cast<float>(height);
    const int ix = static_cast<int>(x);
    const int iy = static_cast<int>(y);
    const float fx = x - static_cast<float>(ix);
    const float fy = y - static_cast<float>(iy);
    return makeBilinear(wrapIndex(ix, width), wrapIndex(ix + 1, width), wrapIndex(iy, height),
                        wrapIndex(iy + 1, height), width, static_cast<int>(fx * 16384.f),
                        static_cast<int>(fy * 16384.f));
}

// One channel of a bilinear sample: vertical mixes first, then horizontal.
template <class T>
inline int channel(const T* t, const Bilinear& b, int c)
{
    const int v0 = (lift(t[b.p10 + c]) * b.wy + lift(t[b.p00 + c]) * (16384 - b.wy)) >> 14;
    const int v1 = (lift(t[b.p11 + c]) * b.wy + lift(t[b.p01 + c]) * (16384 - b.wy)) >> 14;
    return (v1 * b.wx + v0 * (16384 - b.wx)) >> 14;
}

// Two channels of a bilinear sample as floats 0..1.
template <class T>
inline RV_float2 pair(const T* t, const Bilinear& b, int c0, int c1)
{
    return RV_float2{static_cast<float>(channel(t, b, c0)) * RV_INV65535,
                     static_cast<float>(channel(t, b, c1)) * RV_INV65535};
}

template <class T>
inline RV_float3 rgb(const T* t, const Bilinear& b)
{
    return RV_float3{static_cast<float>(channel(t, b, 0)) * RV_INV65535,
                     static_cast<float>(channel(t, b, 1)) * RV_INV65535,
                     static_cast<float>(channel(t, b, 2)) * RV_INV65535};
}

template <class T>
inline const T* nearestClamped(int width, int height, const T* t, float x, float y)
{
    const int col = RV_imin(width - 1, RV_imax(0, static_cast<int>(x)));
    const int row = RV_imin(height - 1, RV_imax(0, static_cast<int>(y)));
    return t + (static_cast<size_t>(row) * width + col) * 3;
}
}  // namespace rv_sampler

// --- clamped bilinear ------------------------------------------------------

inline RV_float3 RV_tex2D16intBilinear(int width, int height, const uint16_t* texture, float x, float y)
{
    return rv_sampler::rgb(texture, rv_sampler::clamped(width, height, x, y));
}

inline RV_float3 RV_tex2D8intBilinear(int width, int height, const uint8_t* texture, float x, float y)
{
    return rv_sampler::rgb(texture, rv_sampler::clamped(width, height, x, y));
}

// Red and green.
inline RV_float2 RV_tex2D16intBilinearRG(int width, int height, const uint16_t* texture, float x, float y)
{
    return rv_sampler::pair(texture, rv_sampler::clamped(width, height, x, y), 0, 1);
}

inline RV_float2 RV_tex2D8intBilinearRG(int width, int height, const uint8_t* texture, float x, float y)
{
    return rv_sampler::pair(texture, rv_sampler::clamped(width, height, x, y), 0, 1);
}

inline void RV_tex2D16intBilinearToInt(int width, int height, const uint16_t* texture, int* r, int* g,
                                       int* b, float x, float y)
{
    const rv_sampler::Bilinear s = rv_sampler::clamped(width, height, x, y);
    *r = rv_sampler::channel(texture, s, 0);
    *g = rv_sampler::channel(texture, s, 1);
    *b = rv_sampler::channel(texture, s, 2);
}

inline void RV_tex2D16intBilinearToUShort(int width, int height, const uint16_t* texture, uint16_t* r,
                                          uint16_t* g, uint16_t* b, float x, float y)
{
    const rv_sampler::Bilinear s = rv_sampler::clamped(width, height, x, y);
    *r = static_cast<uint16_t>(rv_sampler::channel(texture, s, 0));
    *g = static_cast<uint16_t>(rv_sampler::channel(texture, s, 1));
    *b = static_cast<uint16_t>(rv_sampler::channel(texture, s, 2));
}

inline int RV_tex2D16intBilinearGreenToInt(int width, int height, const uint16_t* texture, float x, float y)
{
    return rv_sampler::channel(texture, rv_sampler::clamped(width, height, x, y), 1);
}

inline int RV_tex2D8intBilinearGreenToInt(int width, int height, const uint8_t* texture, float x, float y)
{
    return rv_sampler::channel(texture, rv_sampler::clamped(width, height, x, y), 1);
}

// (grey - mean)^2 with grey = (r + g + b) * 0.3333 of the sample on 0..1.
inline float RV_tex2D16intBilinearAddVar(int width, int height, const uint16_t* texture, float mean,
                                         float x, float y)
{
    const RV_float3 c = RV_tex2D16intBilinear(width, height, texture, x, y);
    const float d = (c.x + c.y + c.z) * 0.3333f - mean;
    return d * d;
}

// --- clamped nearest -------------------------------------------------------

inline int RV_tex2D16intGreenToInt(int width, int height, const uint16_t* texture, float x, float y)
{
    return rv_sampler::nearestClamped(width, height, texture, x, y)[1];
}

inline void RV_tex2D16intToInt(int width, int height, const uint16_t* texture, int* r, int* g, int* b,
                               float x, float y)
{
    const uint16_t* p = rv_sampler::nearestClamped(width, height, texture, x, y);
    *r = p[0];
    *g = p[1];
    *b = p[2];
}

inline void RV_tex2D8intToInt(int width, int height, const uint8_t* texture, int* r, int* g, int* b,
                              float x, float y)
{
    const uint8_t* p = rv_sampler::nearestClamped(width, height, texture, x, y);
    *r = p[0] << 8;
    *g = p[1] << 8;
    *b = p[2] << 8;
}

// Integer coordinates, clamped; float RGB 0..1.
inline RV_float3 RV_tex2D16intClip(int x, int y, int width, int height, const uint16_t* texture)
{
    const int col = rv_sampler::clampIndex(x, width);
    const int row = rv_sampler::clampIndex(y, height);
    const uint16_t* p = texture + (static_cast<size_t>(row) * width + col) * 3;
    return RV_float3{p[0] * RV_INV65535, p[1] * RV_INV65535, p[2] * RV_INV65535};
}

inline float RV_tex2D16intClipAddVar(int x, int y, int width, int height, const uint16_t* texture, float mean)
{
    const RV_float3 c = RV_tex2D16intClip(x, y, width, height, texture);
    const float d = (c.x + c.y + c.z) * 0.3333f - mean;
    return d * d;
}

// --- seamless (wrap-around) ------------------------------------------------

// Nearest pixel: x and y truncated toward zero, the indices wrapped
// (so x = -0.5 reads column 0).
inline RV_float3 RV_tex2D16intSeemless(int width, int height, const uint16_t* texture, float x, float y)
{
    const int col = rv_sampler::wrapIndex(static_cast<int>(x), width);
    const int row = rv_sampler::wrapIndex(static_cast<int>(y), height);
    const uint16_t* p = texture + (static_cast<size_t>(row) * width + col) * 3;
    return RV_float3{p[0] * RV_INV65535, p[1] * RV_INV65535, p[2] * RV_INV65535};
}

inline RV_float3 RV_tex2D16intBilinearSeemless(int width, int height, const uint16_t* texture, float x, float y)
{
    return rv_sampler::rgb(texture, rv_sampler::seamless(width, height, x, y));
}

inline RV_float3 RV_tex2D8intBilinearSeemless(int width, int height, const uint8_t* texture, float x, float y)
{
    return rv_sampler::rgb(texture, rv_sampler::seamless(width, height, x, y));
}

inline void RV_tex2D16intBilinearSeemlessToInt(int width, int height, const uint16_t* texture, int* r, int* g,
                                               int* b, float x, float y)
{
    const rv_sampler::Bilinear s = rv_sampler::seamless(width, height, x, y);
    *r = rv_sampler::channel(texture, s, 0);
    *g = rv_sampler::channel(texture, s, 1);
    *b = rv_sampler::channel(texture, s, 2);
}

inline float RV_tex2D16intBilinearSeemlessG(int width, int height, const uint16_t* texture, float x, float y)
{
    return static_cast<float>(rv_sampler::channel(texture, rv_sampler::seamless(width, height, x, y), 1)) *
           RV_INV65535;
}

inline float RV_tex2D8intBilinearSeemlessG(int width, int height, const uint8_t* texture, float x, float y)
{
    return static_cast<float>(rv_sampler::channel(texture, rv_sampler::seamless(width, height, x, y), 1)) *
           RV_INV65535;
}

// Red and blue.
inline RV_float2 RV_tex2D16intBilinearSeemlessRB(int width, int height, const uint16_t* texture, float x, float y)
{
    return rv_sampler::pair(texture, rv_sampler::seamless(width, height, x, y), 0, 2);
}

inline RV_float2 RV_tex2D8intBilinearSeemlessRB(int width, int height, const uint8_t* texture, float x, float y)
{
    return rv_sampler::pair(texture, rv_sampler::seamless(width, height, x, y), 0, 2);
}

// The texture's colour and, at the same point, the first and third channels
// of a second 8-bit map of the same size.
inline void RV_tex2D8intBilinearSeemlessRGBUV(int width, int height, const uint8_t* texture,
                                              const uint8_t* second, float* colour, float* pair, float u,
                                              float v)
{
    const rv_sampler::Bilinear b = rv_sampler::seamless(width, height, u, v);
    for (int c = 0; c < 3; ++c)
        colour[c] = static_cast<float>(rv_sampler::channel(texture, b, c)) * RV_INV65535;
    pair[0] = static_cast<float>(rv_sampler::channel(second, b, 0)) * RV_INV65535;
    pair[1] = static_cast<float>(rv_sampler::channel(second, b, 2)) * RV_INV65535;
}

// --- alignment (zoom-table weights) ----------------------------------------

inline void RV_tex2D16intAlignToUShort(int width, int height, const uint16_t* texture, uint16_t* output,
                                       float x, float y)
{
    const rv_sampler::Bilinear s = rv_sampler::aligned(width, height, x, y);
    output[0] = static_cast<uint16_t>(rv_sampler::channel(texture, s, 0));
    output[1] = static_cast<uint16_t>(rv_sampler::channel(texture, s, 1));
    output[2] = static_cast<uint16_t>(rv_sampler::channel(texture, s, 2));
}

// A whole output row of `width` pixels: pixel i sampled at (x0 + i * dx, y),
// x advanced by dx per pixel. With `clip`, pixels whose source column lies
// outside the image are left untouched.
void RV_line2D16intAlignToUShort(int width, int height, const uint16_t* source, uint16_t* output, float x0,
                                 float dx, float y);
void RV_lineclip2D16intAlignToUShort(int width, int height, const uint16_t* source, uint16_t* output,
                                     float x0, float dx, float y);

// Adds the RGB16 samples of `line` at the columns cols[0..count) to the sums
// (channel c of sample k at 3 k + c). When the columns are consecutive, as
// they are for paths away from the borders, the samples are one run of the
// row and are added as such; integer sums do not depend on the order.
template <class Sum>
inline void RV_AddColumnSamples(const uint16_t* line, const int* cols, int count, Sum* sums)
{
    int steps = 0;
    for (int k = 0; k < count; ++k)
        steps += cols[k] - cols[0] == k;
    if (steps == count)
    {
        const uint16_t* s = line + (size_t)cols[0] * 3;
        for (int i = 0; i < 3 * count; ++i)
            sums[i] += s[i];
        return;
    }
    for (int k = 0; k < count; ++k)
    {
        const uint16_t* s = line + (size_t)cols[k] * 3;
        sums[3 * k] += s[0];
        sums[3 * k + 1] += s[1];
        sums[3 * k + 2] += s[2];
    }
}
