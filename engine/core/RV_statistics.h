// The engine's measuring functions: average, minimum and maximum luminance,
// average colours, the white point, image-derived luminance weights, the
// dynamic-range figure of the last merge, the histogram counts (drawn by
// engine/render/RV_histogram.h) and the colour of a temperature.
//
// Images are RGB16 buffers unless a function says otherwise. Functions that
// take width and height as floats truncate them on entry. Null out-pointers
// are skipped unless a function says otherwise. Every function but
// RV_UI_SetLuminanceRGBFromBuffer runs on the calling thread only.
#pragma once

#include "engine/core/RV_records.h"

#include <cstdint>

// Exposure values of the last merge, reset by the HDR model before every
// merge (EVmin = EVmin2 = 1e10, EVmax = 1e-8) and read by RV_UI_calcHDRDynamik.
extern float EVmin;
extern float EVmax;
extern float EVmin2;

// Average luminance 0..1 over every 4th pixel of every 4th row.
float RV_UI_GetAverageLuminance(const uint16_t* buffer, float width, float height);
// Average luminance 0..1 over every pixel.
float RV_UI_GetAverageLuminanceFull(const uint16_t* buffer, float width, float height);
// Average red, green and blue 0..1 over every pixel.
void RV_UI_GetAverageRGBFull(const uint16_t* buffer, float* red, float* green, float* blue,
                             float width, float height);
// Root-mean-square distance of the sampled luminances from `target`.
float RV_UI_GetAverageLuminanceDistance(const uint16_t* buffer, float width, float height,
                                        float target);

// Smallest and largest luminance 0..1 (weights in 14-bit fixed point). A null
// buffer or no rows leaves the start values: minimum 2.0000305, maximum 0.
void RV_UI_GetMinMaxLuminance(const uint16_t* buffer, float* minimum, float* maximum,
                              float width, float height);
// As above, the minimum only over pixels brighter than black.
void RV_UI_GetMinMaxLuminanceNoBlack(const uint16_t* buffer, float* minimum, float* maximum,
                                     float width, float height);
// As above, ignoring the darkest and brightest `clip` fraction of the scale.
void RV_UI_GetMinMaxLuminancePercent(const uint16_t* buffer, float* minimum, float* maximum,
                                     float clip, float width, float height);
// Unweighted: (R + G + B) / (3 * 65535).
void RV_UI_EstimateMinMaxLuminance(const uint16_t* buffer, float* minimum, float* maximum,
                                   float width, float height);
// Luminance extremes of a float RGB buffer; pixels whose luminance is not
// finite take no part. Start values (returned when nothing is measured): 1e8 and 0.
float RV_GetMinLuminance(const float* buffer, float width, float height);
float RV_GetMaxLuminance(const float* buffer, float width, float height);

// Average colour of the edges of an ARGB display buffer (stride = width).
// When nothing is sampled the outputs become 0.
void RV_UI_GetBorderColorFromBuffer(int width, int height, const uint32_t* buffer,
                                    uint8_t* red, uint8_t* green, uint8_t* blue);

// Average colour 0..1 of every 4th pixel of every 4th row; returns the blue
// value. Without pixels (no rows, no columns, null buffer) all three are NaN.
float RV_GetWhiteValueFromPicture(const uint16_t* buffer, float* red, float* green, float* blue,
                                  float width, float height);
// RGB (0..1, squared) of a colour temperature in kelvin; null outputs are skipped.
void RV_UI_GetRGBFromTemperatur(float* red, float* green, float* blue, float kelvin);
// The white point: measured and squared when `temperature` is below 0,
// otherwise the RGB of that colour temperature. All three outputs must be valid.
void RV_UI_GetWhiteValue(const uint16_t* buffer, float* red, float* green, float* blue,
                         float temperature, float width, float height);

// Derives luminance weights from the mid-tones of the image and stores them
// (RV_UI_SetLuminanzConvRGB). `threaded` runs the sampling as stripes.
void RV_UI_SetLuminanceRGBFromBuffer(const uint16_t* buffer, int width, int height, int threaded);
void RV_task_SetLuminanceRGBFromBuffer(TaskFuncParams record);

// Dynamic-range ratio of the last merge from EVmin, EVmax and EVmin2; writes
// a and b (both pointers must be valid).
double RV_UI_calcHDRDynamik(RV_HDR_DATA* data, float* a, float* b);

// The counting part of RV_UI_calcHistogram (engine/render/RV_histogram.h): fills `bins` counters per
// histogram from the sampled source (every max(w/150, 4)-th pixel of every
// max(h/150, 4)-th row), smooths them with a box of 2 * smooth + 1 bins (each
// count times 64) when smooth >= 1 and makes them cumulative on request.
// `scratch` holds `bins` counters. Returns the number of samples.
long long RV_HistogramCounts(const uint16_t* source, int sourceWidth, int sourceHeight, int bins,
                             int smooth, int cumulative, int32_t* red, int32_t* green,
                             int32_t* blue, int32_t* luminance, int32_t* scratch);
