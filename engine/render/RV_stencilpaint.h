// The clone-stencil overlay: dashed circles and the arrows from a stencil's
// source to its destination, drawn into an RGB16 buffer (rows `width` pixels
// apart). Positions are fractions of the width and height; radii fractions
// of half the shorter side.
#pragma once

#include <cstdint>

// A circle of pixel radius min(width, height) x 0.5 x radius in
// trunc(2 pi x radius x min(width, height) x 0.5 + 1) steps, of which step i
// is drawn when i mod period <= period / 2 (period 1: solid; below 1 counts
// as 1). Colours are 8-bit and stored x 256. Points outside are skipped.
void RV_paintCircle(int period, int width, int height, uint16_t* buffer, int red, int green, int blue,
                    float centreX, float centreY, float radius);

// For every stencil: when its source and destination lie in 0..1, a red
// arrow from the source to the destination and a dashed green circle (with
// a black shadow) at the destination; in every case a solid white circle
// (with a black shadow) at the source. Null arrays or buffer draw nothing.
void RV_UI_StencilPaint2BufferAll(int count, const float* sourceX, const float* sourceY, const float* radius,
                                  const float* destinationX, const float* destinationY, int width, int height,
                                  uint16_t* buffer);
