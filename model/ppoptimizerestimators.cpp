#include "model/ppoptimizerestimators.h"

namespace
{
// Neutral estimates until the engine's estimators exist: no noise, a
// balanced tonal value (optimum 0.5), a middle contrast, half saturation and
// enough detail (no sharpening).
float neutralDeNoise(uint32_t, uint32_t, const uint16_t*, int)
{
    return 0.0f;
}
float neutralGamma(uint32_t, uint32_t, const uint16_t*)
{
    return 0.5f;
}
float neutralContrast(uint32_t, uint32_t, const uint16_t*)
{
    return 0.025f;
}
float neutralColor(uint32_t, uint32_t, const uint16_t*)
{
    return 0.5f;
}
float neutralSharpen(uint32_t, uint32_t, int, const uint16_t*)
{
    return 0.04f;
}

const SOptimizerEstimators s_builtIn = {neutralDeNoise, neutralGamma, neutralContrast,
                                        neutralColor, neutralSharpen};
const SOptimizerEstimators* s_current = &s_builtIn;
}  // namespace

const SOptimizerEstimators& OptimizerEstimators()
{
    return *s_current;
}

const SOptimizerEstimators* SetOptimizerEstimators(const SOptimizerEstimators* estimators)
{
    const SOptimizerEstimators* previous = s_current;
    s_current = estimators ? estimators : &s_builtIn;
    return previous == &s_builtIn ? nullptr : previous;
}
