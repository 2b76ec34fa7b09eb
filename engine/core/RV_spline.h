// Splines and polynomials: the curves that users draw (six points in one
// parameter slot) and the N-point response curves of the merge.
//
// Six-point curves are natural cubic splines whose outer knots always sit at
// -0.01 and 1.01, whatever the first and last x say; N-point curves use their
// knots as given. Tables hold 65536 floats indexed by a 16-bit sample value v,
// the curve taken at x = v * 1.5259022e-5.
#pragma once

#include <cstdint>

#include "engine/core/RV_records.h"

// The six-point spline at x; clamped to 0..1 when `clamp` is not 0. When all
// six y are equal, y1 is returned as it is.
float RV_cubicSpline(int clamp, float x, float x1, float x2, float x3, float x4, float x5, float x6, float y1,
                     float y2, float y3, float y4, float y5, float y6);

// Fills table[first .. end-1] with the six-point spline at i * 1.5259022e-5,
// clamped to 0..1. An empty range writes nothing.
void RV_cubicSplineTable(int first, int end, float* table, float x1, float x2, float x3, float x4, float x5,
                         float x6, float y1, float y2, float y3, float y4, float y5, float y6);

// Writes the six-point spline's coefficients into the record's a, b, c, d and
// xp arrays (elements 1..6; element 0 of a..d is 0, xp[0] is -0.02) for the
// kernel source's versions of the operators.
void RV_cubicSplineCoefficients(RV_Params* params, float x1, float x2, float x3, float x4, float x5, float x6,
                                float y1, float y2, float y3, float y4, float y5, float y6);

// count + 1 samples of the natural cubic spline through n points (xs, ys
// ordered by x) from `from` to `to`, each max(0, value). Beyond the last knot
// the curve keeps the last y. A negative count writes nothing. Returns 0, or
// RV_ERR_NOMEM when the coefficient arrays cannot be allocated (nothing is
// written then).
int RV_CubicNPtSplineTable(int count, float* output, int n, const float* xs, const float* ys, float from,
                           float to);
// The same spline at one x, max(0, value); 0 when n < 1 or on allocation failure.
float RV_CubicNPtSpline(int n, const float* xs, const float* ys, float x);

// Lagrange interpolation through n points.
float RV_NptLagrangePolynom(int n, const float* xs, const float* ys, float x);
float RV_LagrangeNPtSpline(int n, const float* xs, const float* ys, float x);
void RV_LagrangeNPtSplineTable(int count, float* output, int n, const float* xs, const float* ys, float from,
                               float to);
// The six-point Lagrange polynomial, clamped to 0..1.
float RV_lagrangePolynom(float x, float x1, float x2, float x3, float x4, float x5, float x6, float y1, float y2,
                         float y3, float y4, float y5, float y6);
// Blended parabolas through neighbouring point triples, clamped to 0..1.
float RV_parabelPolynom(float x, float x1, float x2, float x3, float x4, float x5, float x6, float y1, float y2,
                        float y3, float y4, float y5, float y6);

// The superquadric neighbourhood outline: lx[500 +- k] = the kernel's
// half-width in row k (odd, at least 1) for k = 0..radius, from the record's
// kernel exponent. Radii outside 0..500 leave lx unchanged.
void RV_setKernelSuperquadricTable(int radius, RV_Params* params);

// Pulls the shadows (luminance below one half) towards their grey value.
// Operator signature; works through the engine's scratch buffer.
int RV_calcPixeldarktogrey(int width, int height, uint16_t* source, uint16_t* destination, int sourceSize,
                           int destinationSize, RV_Params* params);
