// The drawn histogram of an RGB16 image (the counting lives in
// engine/core/RV_statistics.h).
#pragma once

#include <cstdint>

// Draws the histogram of `source` into the histWidth x histHeight area of the
// ARGB `target` (pitch in words). Returns -2 for a null target (nothing
// drawn) or a null source (background and grid drawn), -1 when its counters
// cannot be allocated, else 0.
int RV_UI_calcHistogram(const uint16_t* source, uint32_t* target, int targetPitch,
                        int sourceWidth, int sourceHeight, int histWidth, int histHeight,
                        int showLuminance, int showRed, int showGreen, int showBlue,
                        int cumulative, int fullGrid);

