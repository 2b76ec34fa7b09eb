// Clone stencils: each stencil copies a disc of the picture from a source
// position onto a destination position with a soft edge. Positions are
// fractions of the width and height (0..1); the radius is a fraction of the
// smaller side. Rows are `width` pixels apart.
#pragma once

#include <cstdint>

// Copies the first `count` stencils in order; a stencil whose destination or source lies outside 0..1,
// or whose radius RV_UI_StencilCopy refuses, is skipped. Null arrays or count < 1 do nothing.
// Destination and source may be the same picture (copies then read pixels
// that earlier rows or stencils already changed).
void RV_UI_StencilCopyAll(int count, const float* destinationX, const float* destinationY, const float* radius,
                          const float* sourceX, const float* sourceY, unsigned int width, unsigned int height,
                          uint16_t* destination, const uint16_t* source);
// One stencil; weight 1 - (d / r)^6 in 12-bit fixed point. Returns 0, RV_ERR_NOBUFFER for a null picture,
// or RV_ERR_WRONG_SIZE (nothing changed) for a radius outside 0..1 or a side above 2^20 (the loops' integers).
int RV_UI_StencilCopy(unsigned int width, unsigned int height, uint16_t* destination, const uint16_t* source,
                      float destinationX, float destinationY, float radius, float sourceX, float sourceY);
