// Row stripes for the fusion engine's whole-frame passes (threshold bitmaps,
// their smoothing, band marks, warps), run from the alignment jobs and the
// series code, never from inside a stripe task. Internal to the fusion
// engine.
//
// Every pass computes each row from the input alone (or from integer sums
// that are the same whatever the stripe), so the output does not depend on
// the number of stripes.
#pragma once

#include "engine/core/RV_stripelambda.h"

#include <cstddef>

namespace rv_fusion
{
// Below this many pixels a pass runs on the calling thread alone.
constexpr size_t kStripedPixels = size_t(1) << 16;

// The number of stripes a pass over `height` rows of `width` pixels uses
// (1 for small frames), at most maxStripes and leaving every stripe at least
// minRows rows.
inline int stripeCount(int width, int height, int minRows = 8, int maxStripes = 64)
{
    if (width < 1 || height < 1)
        return 1;
    return rv_stripes::stripeCount((size_t)width * (size_t)height, kStripedPixels, height, minRows, maxStripes);
}

using rv_stripes::runStripes;
}  // namespace rv_fusion
