// Drawing primitives that paint lines, points, single pixels and grids
// straight into engine pixel buffers. They run on the calling thread,
// allocate nothing and clip pixel by pixel: a pixel is written only when
// 0 <= x < width and 0 <= y < height.
//
// Line sampling (every line primitive): L = |(x1, y1) - (x0, y0)|; a line
// with L > 0 takes trunc(L) samples along the unit direction, a line shorter
// than one pixel draws nothing, a zero-length line draws its start point.
// Sample i lies at start + (i + 0.5) * step, truncated toward zero, so the
// end point itself is never drawn.
#pragma once

#include <cstdint>

// RGB16 line (buffer rows `width` pixels apart). Returns -2 for a null buffer, else 0.
int RV_lineToBuffer(uint16_t* buffer, int width, int height, int red, int green, int blue,
                    float x0, float y0, float x1, float y1);
// As RV_lineToBuffer, painting the 3 x 3 block around every sample.
int RV_lineToBuffer3x3(uint16_t* buffer, int width, int height, int red, int green, int blue,
                       float x0, float y0, float x1, float y1);
// As RV_lineToBuffer, blending each sample: old * (1 - opacity) + colour * opacity.
int RV_lineToBufferOpacity(uint16_t* buffer, int width, int height, int red, int green,
                           int blue, float x0, float y0, float x1, float y1, float opacity);
// ARGB line (0xAARRGGBB words, `pitch` words a row), opaque colour
// 0xFF000000 + (red << 16) + (green << 8) + blue, at most `height` samples.
int RV_lineToArgbPitchBuffer(uint32_t* buffer, int pitch, int width, int height,
                             unsigned int red, unsigned int green, unsigned int blue,
                             float x0, float y0, float x1, float y1);

// One RGB16 pixel, if inside.
void RV_paintPixel(int x, int y, int width, int height, int pitch, uint16_t* buffer,
                   int red, int green, int blue);
// A square marker of (2r + 1)^2 pixels: a dark grey ring (16383) around a
// white inside (65535). The centre is kept one pixel inside the buffer.
void RV_paintPoint(int x, int y, int width, int height, int pitch, int halfSize,
                   uint16_t* buffer);
// The same marker blended over the picture with opacity 0..1.
void RV_paintPointOpacity(int x, int y, int width, int height, int pitch, int halfSize,
                          uint16_t* buffer, float opacity);
// A dotted grid of n x n cells: outer lines light grey (49151), inner lines
// blended half way towards it. n < 1 draws nothing.
void RV_UI_paintGrid(uint16_t* buffer, int width, int height, int pitch, int divisions);
