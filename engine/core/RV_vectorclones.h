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

// The 16-pixel AVX-512 paths of the neighbourhood loops (written with
// intrinsics, contraction off, each lane one pixel with that pixel's sums in
// its own order: the bits of one pixel at a time). They run when the
// processor has AVX-512 with word and 256-bit operations (BW, VL) and the
// WideLanesMode setting is on; RV_WIDE_LANES says whether the compiler can
// build them.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define RV_WIDE_LANES 1
#include <immintrin.h>

#include <cstdint>

#include "engine/core/RV_settings.h"

inline bool RV_WideLanes()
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
#endif
