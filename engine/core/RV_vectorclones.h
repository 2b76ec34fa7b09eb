// Hot pixel loops built twice, for AVX2 and for the x86-64 baseline; the
// loader picks the one the processor runs. AVX2 is asked for without FMA, so
// every multiply and every add rounds on its own in both builds and the two
// give the same bits: only the vector width differs.
#pragma once

// GCC only: clang does not clone function templates. Not under
// ThreadSanitizer: the loader runs the clones' resolvers before it starts.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__linux__) && \
    defined(__has_attribute) && !defined(__SANITIZE_THREAD__)
#if __has_attribute(target_clones)
#define RV_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#define RV_WIDE_VECTOR_CLONES \
    __attribute__((target_clones("avx512f", "avx2", "default"), optimize("fp-contract=off")))
#endif
#endif

#ifndef RV_VECTOR_CLONES
#define RV_VECTOR_CLONES
#endif
// For the few loops whose arithmetic is the whole cost: an AVX-512 build as
// well. AVX-512 brings FMA along, so these turn contraction off: again every
// multiply and add rounds on its own, the same bits.
#ifndef RV_WIDE_VECTOR_CLONES
#define RV_WIDE_VECTOR_CLONES RV_VECTOR_CLONES
#endif

// Transitional: the 16-pixel AVX-512 paths (intrinsics) of the families not
// yet written against the vector layer (engine/core/RV_vector.h, which
// replaces everything from here on; a family that moves there drops its
// RV_WIDE_LANES blocks and its calls of these helpers, and the last one
// takes this section out). Contraction off, each lane one pixel with that
// pixel's sums in its own order: the bits of one pixel at a time. They run
// when the processor has AVX-512 with word and 256-bit operations (BW, VL)
// and the WideLanesMode setting is on (RV_WideLanes512); RV_WIDE_LANES says
// whether the compiler can build them.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define RV_WIDE_LANES 1
#include <immintrin.h>

#include <cstdint>

#include "engine/core/RV_math.h"
#include "engine/core/RV_settings.h"

inline bool RV_WideLanes512()
{
    static const bool avx512 = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                               __builtin_cpu_supports("avx512vl");
    return avx512 && RV_UI_GetWideLanesMode() != 0;
}

// Sixteen table entries at `index`, and sixteen 16-bit values from `p` widened
// to 32 bits. (The unmasked intrinsics start from an undefined register,
// which GCC 12 reports as uninitialised; these start from zeros.)
__attribute__((target("avx512f"))) inline __m512 RV_Gather16(const float* table, __m512i index)
{
    return _mm512_mask_i32gather_ps(_mm512_setzero_ps(), 0xFFFF, index, table, 4);
}
__attribute__((target("avx512f"))) inline __m512i RV_Widen16(const uint16_t* p)
{
    return _mm512_maskz_cvtepu16_epi32(0xFFFF, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)));
}

// Sixteen RGB16 pixels at `px` (48 words) as their channels' 16-bit values
// in 32-bit lanes.
__attribute__((target("avx512f,avx512bw"))) inline void RV_LoadChannels16(const uint16_t* px, __m512i c[3])
{
    // Red, green and blue picked into the even words (odd words zero).
    alignas(64) static constexpr uint16_t kPick[3][32] = {
        {0, 0, 3, 0, 6, 0, 9, 0, 12, 0, 15, 0, 18, 0, 21, 0, 24, 0, 27, 0, 30, 0, 33, 0, 36, 0, 39, 0, 42, 0, 45, 0},
        {1, 0, 4, 0, 7, 0, 10, 0, 13, 0, 16, 0, 19, 0, 22, 0, 25, 0, 28, 0, 31, 0, 34, 0, 37, 0, 40, 0, 43, 0, 46, 0},
        {2, 0, 5, 0, 8, 0, 11, 0, 14, 0, 17, 0, 20, 0, 23, 0, 26, 0, 29, 0, 32, 0, 35, 0, 38, 0, 41, 0, 44, 0, 47, 0}};
    constexpr __mmask32 kEven = 0x55555555u;
    const __m512i lo = _mm512_loadu_si512(px);
    const __m512i hi = _mm512_maskz_loadu_epi16(0xFFFFu, px + 32);
    for (int ch = 0; ch < 3; ++ch)
        c[ch] = _mm512_maskz_permutex2var_epi16(kEven, lo, _mm512_load_si512(kPick[ch]), hi);
}

// The same as the channels' values times RV_INV65535 (0..1, one multiply
// each, as the per-pixel loops take them).
__attribute__((target("avx512f,avx512bw"))) inline void RV_LoadUnitChannels16(const uint16_t* px, __m512 c[3])
{
    __m512i v[3];
    RV_LoadChannels16(px, v);
    for (int ch = 0; ch < 3; ++ch)
        c[ch] = _mm512_mul_ps(_mm512_maskz_cvtepi32_ps(0xFFFF, v[ch]), _mm512_set1_ps(RV_INV65535));
}

// The luminance of sixteen pixels on the 0..1 scale, as the per-pixel loops
// compute it: (lumr r + lumg g) + lumb b, each product rounded on its own.
__attribute__((target("avx512f"), optimize("fp-contract=off"))) inline __m512 RV_Luminance16(
    const __m512 c[3], float lumr, float lumg, float lumb)
{
    return _mm512_add_ps(
        _mm512_add_ps(_mm512_mul_ps(_mm512_set1_ps(lumr), c[0]), _mm512_mul_ps(_mm512_set1_ps(lumg), c[1])),
        _mm512_mul_ps(_mm512_set1_ps(lumb), c[2]));
}

// RV_TMtableIndex of sixteen values: 0 outside the range the conversion
// holds (and for a value that is not a number), else the low 16 bits of
// the truncated x * 65535.
__attribute__((target("avx512f"))) inline __m512i RV_TableIndex16(__m512 x)
{
    const __m512 scaled = _mm512_mul_ps(x, _mm512_set1_ps(65535.0f));
    const __mmask16 inRange = _mm512_cmp_ps_mask(scaled, _mm512_set1_ps(-2147483520.0f), _CMP_GT_OQ) &
                              _mm512_cmp_ps_mask(scaled, _mm512_set1_ps(2147483520.0f), _CMP_LT_OQ);
    return _mm512_maskz_and_epi32(inRange, _mm512_maskz_cvttps_epi32(0xFFFF, scaled), _mm512_set1_epi32(0xFFFF));
}

// The clamped table index of sixteen values on the 0..1 scale (RV_OpIndex,
// RV_TonalIndexClamped): 0 at and below 0 and for a value that is not a
// number, 65535 from 1 on, else the truncated x * 65535.
__attribute__((target("avx512f"))) inline __m512i RV_ClampedIndex16(__m512 x)
{
    const __m512 scaled = _mm512_mul_ps(x, _mm512_set1_ps(65535.0f));
    const __m512i v = _mm512_maskz_cvttps_epi32(_mm512_cmp_ps_mask(scaled, _mm512_setzero_ps(), _CMP_GT_OQ), scaled);
    return _mm512_mask_mov_epi32(v, _mm512_cmp_ps_mask(scaled, _mm512_set1_ps(65535.0f), _CMP_GE_OQ),
                                 _mm512_set1_epi32(65535));
}

// RV_ChannelFromUnit of sixteen values: 65535 above 1, trunc(x * 65535)
// above 0, else 0.
__attribute__((target("avx512f"))) inline __m512i RV_UnitToChannel16(__m512 x)
{
    const __m512i v = _mm512_maskz_cvttps_epi32(_mm512_cmp_ps_mask(x, _mm512_setzero_ps(), _CMP_GT_OQ),
                                                _mm512_mul_ps(x, _mm512_set1_ps(65535.0f)));
    return _mm512_mask_mov_epi32(v, _mm512_cmp_ps_mask(x, _mm512_set1_ps(1.0f), _CMP_GT_OQ), _mm512_set1_epi32(65535));
}

// Sixteen RGB16 pixels written to `px` from the channels' 16-bit values.
__attribute__((target("avx512f"))) inline void RV_StoreChannels16(uint16_t* px, __m512i red, __m512i green,
                                                                  __m512i blue)
{
    alignas(64) int32_t out[3][16];
    _mm512_store_si512(out[0], red);
    _mm512_store_si512(out[1], green);
    _mm512_store_si512(out[2], blue);
    for (int j = 0; j < 16; ++j)
    {
        px[3 * j] = (uint16_t)out[0][j];
        px[3 * j + 1] = (uint16_t)out[1][j];
        px[3 * j + 2] = (uint16_t)out[2][j];
    }
}
#endif
