// Functions whose path follows the state of the machine, not their input:
// which memory pages the system holds, how much memory it reports available,
// whether it grants a large mapping. The fuzz build (clang, scripts/fuzz)
// leaves them out of the coverage that steers libFuzzer's mutations, so that
// a fixed-seed run tries the same inputs on every run; the sanitizers still
// check them. Elsewhere the mark does nothing.
#pragma once

#if defined(__clang__) && __clang_major__ >= 13
#define RV_NO_FUZZ_COVERAGE __attribute__((no_sanitize("coverage")))
#else
#define RV_NO_FUZZ_COVERAGE
#endif
