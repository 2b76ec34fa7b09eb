// The image estimators of the automatic optimiser. The passes call them
// through this table so that tests can give fixed estimates; the engine's
// estimators take their places here once they exist.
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
// table that was in place.
const SOptimizerEstimators* SetOptimizerEstimators(const SOptimizerEstimators* estimators);
