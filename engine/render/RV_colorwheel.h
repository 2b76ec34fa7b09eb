// The colour wheel shared by the position picker, the options window and the
// engine's start-up picture.
#pragma once

// Colour of the point (x, y) of the hue wheel in the unit square, each channel
// 0..1: black outside the disc, white at the centre, otherwise the HSV colour
// with the hue of the angle (red at the top, growing clockwise), saturation
// the distance d from the centre and value 1 - d. Returns the hue in degrees
// (0 for the black and white points). Null outputs are skipped.
float RV_UI_PostoRGB(float* red, float* green, float* blue, float x, float y);
