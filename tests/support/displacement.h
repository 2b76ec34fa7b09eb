// Measuring how far one picture is moved against another: block
// correlation, whole-frame turn and shift, and where a cropped copy sits.
// Part of the support library (optimised in sanitizer builds too), so that
// tests measuring every frame of a real series stay quick.
#pragma once

#include "tests/support/harness.h"

namespace hdrtest
{
// The luma of a 16-bit RGB pixel.
float pixelLuma(const Image& img, int x, int y);
// The displacement of `moved` against `original` in the block of size 2b
// centred at (cx, cy) of `moved`, where moved(x, y) shows original(x + ox,
// y + oy) when nothing moved: the offset of the best normalised correlation
// within +-range, refined to a fraction of a pixel. False when the block is
// flat or no offset correlates well.
bool blockDisplacement(const Image& moved, const Image& original, int cx, int cy, int ox, int oy, int b, int range,
                       float& dx, float& dy);
// The largest displacement over a 3 x 3 grid of blocks; -1 when fewer than
// four blocks could be measured.
float largestDisplacement(const Image& moved, const Image& original, int ox, int oy);
// Where a cropped copy sits in its original: the offset at which every
// pixel is equal. False when there is none.
bool cropOffset(const Image& cropped, const Image& original, int& ox, int& oy);
// The largest displacement left between `moved` and `original` (moved(x, y)
// shows original(x + ox, y + oy) when nothing moved) as a whole-frame turn
// and shift, read at the frame's corners.
float residualTurnAndShift(const Image& moved, const Image& original, int ox, int oy);
// Whether `cropped` is `original` cut at (ox, oy), pixel for pixel.
bool sameAsCrop(const Image& cropped, const Image& original, int ox, int oy);
}  // namespace hdrtest
