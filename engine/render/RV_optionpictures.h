// Explanatory pictures of the settings windows, drawn straight into 32-bit
// ARGB label buffers (0xAARRGGBB, `pitch` words a row, alpha 255): the
// interface style colour field and its inverse search, the latitude exponent
// curve, the superquadric kernel shape, the HDR sigmoid curve and the
// colour-temperature strip, plus the colour-temperature conversion itself.
// All run on the calling thread and allocate nothing.
#pragma once

#include <cstdint>

#include "engine/core/RV_statistics.h"  // RV_UI_GetRGBFromTemperatur

// Colour field of the interface style: hues left to right fading to a grey of
// 0.4 downwards (x 1.9 when bright), with a 7 x 7 marker at (markerX, markerY)
// in 0..1. Returns the colour under the marker as 0xRRGGBB, 0x5F5F5F when
// there is none (null buffer, no rows, marker outside the field).
unsigned int RV_UI_paintStyleColorSelect(uint32_t* buffer, int width, int height, int pitch,
                                         int bright, float markerX, float markerY);
// The position (0..1) in a width x height field whose colour is nearest to
// colour 0xRRGGBB; the first of equal candidates in row-major order wins.
void RV_UI_getStyleColorSelectPos(int width, int height, unsigned int colour, int bright,
                                  float* x, float* y);

// The area under t^exponent, filled with a black-to-white ramp. -2 for a null buffer.
int RV_UI_argb_paintOptimizeLatitudeExponent(uint32_t* buffer, int width, int height, int pitch,
                                             float exponent);
// The superellipse |x|^(2/e) + |y|^(2/e) = 1 in white, with the two axes. -2 for a null buffer.
int RV_UI_argb_paintSuperquadricKernel(uint32_t* buffer, int width, int height, int pitch,
                                       float exponent);
// The merge's compression curve for contrast 0..1 over a dotted grid. -2 for a null buffer.
int RV_UI_argb_paintHDRsigmoidCurve(uint32_t* buffer, int width, int height, int pitch,
                                    float contrast);

// A strip from lowKelvin (left) to highKelvin (right) with a marker column at
// `marker` (0..1; negative: no marker). Returns the temperature under the
// marker, -2.0 for a null buffer.
float RV_UI_paintColorTemperatur(uint32_t* buffer, int width, int height, int pitch,
                                 float lowKelvin, float highKelvin, float marker);
