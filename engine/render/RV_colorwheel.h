// The colour wheel shared by the position picker, the options window and the
// engine's start-up picture.
#pragma once

#include <cstdint>

// Colour of the point (x, y) of the hue wheel in the unit square, each channel
// 0..1: black outside the disc, white at the centre, otherwise the HSV colour
// with the hue of the angle (red at the top, growing clockwise), saturation
// the distance d from the centre and value 1 - d. Returns the hue in degrees
// (0 for the black and white points). Null outputs are skipped.
float RV_UI_PostoRGB(float* red, float* green, float* blue, float x, float y);

// The point of the wheel whose colour is nearest to (red, green, blue) in
// 0..1 (squared distance): a coarse search over every fourth of 256 x 256
// positions, then every position within 4 of the best; the first of equal
// candidates wins. White gives (0.5, 0.5), black (0, 0). Null outputs are
// skipped.
void RV_UI_RGBtoPos(float* x, float* y, float red, float green, float blue);

// The wheel painted into an ARGB buffer of width x height words, `pitch`
// words a row: pixel (x, y) shows the wheel at (x / width, y / height),
// alpha 255. The grey painter shows trunc(255 x (weighted sum of the
// channels)) with the given luminance weights. Return 0; -2 for a missing
// buffer or a size below 2 x 2 (nothing drawn).
int RV_UI_argb_paintColorCircle(uint32_t* buffer, int width, int height, int pitch);
int RV_UI_argb_paintColorCircleGreyscale(uint32_t* buffer, int width, int height, int pitch, float redWeight,
                                         float greenWeight, float blueWeight);
