// The image estimators of the automatic optimiser. The passes call them
// through this table; the built-in table measures the buffer with the
// engine's RV_UI_CalcOptimize... estimators, and tests may put a table of
// fixed estimates in its place.
#pragma once

#include <cstdint>

struct SOptimizerEstimators
{
    // Noise estimate x 10 (sampling step 2).
    float (*deNoise)(uint32_t width, uint32_t height, const uint16_t* buffer, int step);
    // Tonal-value estimate.
    float (*gamma)(uint32_t width, uint32_t height, const uint16_t* buffer);
    // Local-contrast estimate.
    float (*contrast)(uint32_t width, uint32_t height, const uint16_t* buffer);
    // Colour-saturation estimate.
    float (*color)(uint32_t width, uint32_t height, const uint16_t* buffer);
    // Detail estimate (sampling step 3).
    float (*sharpen)(uint32_t width, uint32_t height, int step, const uint16_t* buffer);
};

// The estimators in use.
const SOptimizerEstimators& OptimizerEstimators();
// Puts another table in place (null restores the built-in one); returns the
// table that was in place (null for the built-in one).
const SOptimizerEstimators* SetOptimizerEstimators(const SOptimizerEstimators* estimators);
