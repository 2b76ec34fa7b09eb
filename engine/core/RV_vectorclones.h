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
