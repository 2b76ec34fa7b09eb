/*
 * Routes the optimiser's measurements through a replaceable table of function pointers. The
 * built-in entries narrow the image sides to int and pass the call on to the engine. The current
 * table is shared by the whole program and switched without a lock.
 */
#include "model/ppoptimizerestimators.h"

#include "engine/core/RV_estimators.h"

#include <climits>

namespace
{
// The optimiser measures buffers whose sizes come from a QSize, so they fit
// an int; anything larger is measured as an empty image.
int side(uint32_t value)
{
    // A side of 3000000000 becomes 0 rather than a negative int.
    return value > (uint32_t)INT_MAX ? 0 : (int)value;
}

float engineDeNoise(uint32_t width, uint32_t height, const uint16_t* buffer, int step)
{
    return RV_UI_CalcOptimizeDeNoiseValue(side(width), side(height), buffer, step);
}
float engineGamma(uint32_t width, uint32_t height, const uint16_t* buffer)
{
    return RV_UI_CalcOptimizeGammaValue(side(width), side(height), buffer);
}
float engineContrast(uint32_t width, uint32_t height, const uint16_t* buffer)
{
    return RV_UI_CalcOptimizeContrastValue(side(width), side(height), buffer);
}
float engineColor(uint32_t width, uint32_t height, const uint16_t* buffer)
{
    return RV_UI_CalcOptimizeColorValue(side(width), side(height), buffer);
}
float engineSharpen(uint32_t width, uint32_t height, int step, const uint16_t* buffer)
{
    return RV_UI_CalcOptimizeSharpenValue(side(width), side(height), step, buffer);
}

// The order must follow the struct's fields: gamma, contrast and color have the same signature, so
// swapped entries would still compile.
const SOptimizerEstimators s_builtIn = {engineDeNoise, engineGamma, engineContrast, engineColor, engineSharpen};
const SOptimizerEstimators* s_current = &s_builtIn;
}  // namespace

const SOptimizerEstimators& OptimizerEstimators()
{
    return *s_current;
}

// Passing the returned value back in restores the earlier state, including null for the built-in
// table. Only the pointer is kept, so the table must outlive its use.
const SOptimizerEstimators* SetOptimizerEstimators(const SOptimizerEstimators* estimators)
{
    const SOptimizerEstimators* previous = s_current;
    s_current = estimators ? estimators : &s_builtIn;
    return previous == &s_builtIn ? nullptr : previous;
}
