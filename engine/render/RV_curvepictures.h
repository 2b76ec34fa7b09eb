// Diagnostic curve pictures drawn into RGB16 buffers (rows `stride` pixels
// apart): the latitude-optimisation exponent curve and the superquadric
// kernel shape.
#pragma once

#include <cstdint>

// Column x (t = x / width) is filled from row trunc((1 - t^exponent) x height)
// down to the last row with grey trunc(t x 65535): the area under the curve
// 1 - t^exponent. RV_ERR_NOBUFFER for a null buffer, else RV_OK.
int RV_UI_paintOptimizeLatitudeExponent(uint16_t* buffer, int width, int height, int stride, float exponent);

// Row y is white over the half-width trunc((1 - (|y - h| / h)^(2 / e))^(e / 2)
// x width / 2) on each side of column width / 2 (h = height / 2): the
// superquadric kernel shape of exponent e. RV_ERR_NOBUFFER for a null buffer,
// else RV_OK.
int RV_UI_paintSuperquadricKernel(uint16_t* buffer, int width, int height, int stride, float exponent);
