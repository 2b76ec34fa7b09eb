// The position picker's box, drawn by the engine in one call from the
// picker's relative positions and mode flags, and the gradation curve layer.
// Both run on the calling thread and touch none of the engine's shared scratch
// buffers or tables (the box and the gradation curve are the call's own), so
// the picker may draw while a calculation runs on another thread.
#pragma once

#include <cstdint>

// Positions (floats, fractions of the box, y downwards unless said):
// point mode [0], [1]; line mode P0 = [0], [1], P1 = [2], [3]; triangle mode
// [0]..[5]; gradation mode six curve points (x, y) in [0]..[11] with y
// upwards; colour mode the point in [0], [1] and the chosen colour in [2]..[4]
// (0..1). Layers, in this order, each when its flag is set: fill colour
// (16-bit), background image resampled over the box, point (dotted 4 x 4 grid
// and the point drawn by style: 0 cross, 1 sun, 2 fractal, 3 horizon),
// line (extended through both points), triangle, gradation (the background
// seen through the curve, a ramp bar tinted 1 red, 2 green, 3 blue, the
// optional diagonal and the curve), colour (the wheel, the chosen colour in
// the four corners, the point). The result goes to `output` (box width x box
// height ARGB words, alpha 255, high bytes). Returns 0; -2 for a missing
// output or positions array or a box smaller than 2 x 2; -1 when the scratch
// buffer cannot be had. Nothing is drawn on failure.
int RV_UI_positionBox(int backgroundWidth, int backgroundHeight, const uint16_t* background, int boxWidth,
                      int boxHeight, uint32_t* output, const float* positions, int fillRed, int fillGreen,
                      int fillBlue, int fillFlag, int backgroundFlag, int pointMode, int lineMode, int triangleMode,
                      int gradationMode, int colourMode, int pointStyle, int tint, int diagonal);

// The gradation curve layer into an RGB16 buffer: a dotted 5 x 5 grid, the
// spline through the six points (positions as for the box's gradation mode)
// three pixels thick, coloured blue below 0, grey within 0..1 and red above 1
// (tint 1, 2, 3 halves the other two channels), and the six points as
// half-transparent markers. Returns 0; -2 for a missing buffer or positions.
int RV_UI_paintGradationsSpline(uint16_t* buffer, int width, int height, int pitch, const float* positions,
                                int tint);
