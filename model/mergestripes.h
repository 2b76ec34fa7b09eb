// Row stripes of the series' merge: the weight-map normalisation and the
// luminance map split the rows into 32 stripes, the fusion into 64 stripes
// (32 in the upper half, 32 in the lower one). Each stripe starts where the
// previous one ended; the first starts at row 0 and the last ends at the
// height, so every row is computed exactly once.
#pragma once

#include <algorithm>

namespace HDRMergeStripes
{
// Stripes of the 32-stripe split (and of each fusion half).
constexpr int iJOBS = 32;

// End row (exclusive) of stripe j (1..32) of the 32-stripe split.
inline int StripeEnd(int j, int height)
{
    return std::min(height, (int)((double)j * (double)height * 0.03125));
}

// End row (exclusive) of stripe j (1..32) of fusion half `half` (0 or 1).
inline int FusionStripeEnd(int half, int j, int height)
{
    return std::min(height, (int)(0.5 * (double)half * (double)height + (double)height * (double)j * 0.015625));
}
}  // namespace HDRMergeStripes
