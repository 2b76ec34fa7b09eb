// Display colour conversion: 16-bit engine pictures and maps into 32-bit
// ARGB display words (0xAARRGGBB), which the application wraps as Qt images.
// A channel's display byte is the high byte of its 16-bit value unless a
// table says otherwise. Bad arguments write nothing; nothing is reported.
#pragma once

#include <cstdint>

// Nearest-neighbour view of the source rectangle (floats; right and bottom
// excluded) into a width x height display buffer with `stride` pixels per
// row. With the limit-pixel mode on, clipping marks are drawn (bright pixels
// yellow to red, dark pixels blue to magenta, the rest grey) and the gamma
// flag is ignored; else a non-zero gamma flag shows each channel through the
// display gamma table (RV_DisplayGammaTable; without its memory the plain
// view is drawn). The source height is not used.
void RV_UI_previewColor(const uint16_t* source, uint32_t* destination, int gammaFlag, float width, float height,
                        float stride, float sourceWidth, float sourceHeight, float left, float top, float right,
                        float bottom);
// The same sampling without gamma and without marks.
void RV_UI_previewColorSimple(const uint16_t* source, uint32_t* destination, float width, float height,
                              float stride, float sourceWidth, float sourceHeight, float left, float top,
                              float right, float bottom);

// The display gamma table of the calling thread: entry i (0..65535) is
// trunc(65535 (i / 65535)^g) with g the HDR gamma value, built again when g
// has changed. The views draw on the GUI thread and on the batch previews'
// thread without the run lock while a calculation may run, so the display
// keeps tables of its own and never writes the engine's shared scratch
// tables. Valid on the calling thread (and for the stripes it runs) until its
// next call there; null when its memory cannot be had.
const int32_t* RV_DisplayGammaTable();

// Whole-buffer conversion, both buffers width x height pixels.
void RV_UI_ConvertRGB48toARGB8888(int width, int height, const uint16_t* source, uint32_t* destination);

// Grey view of a one-channel 16-bit map of width x height through a gamma
// level table: the rectangle's pixel (x, r) goes to destination pixel
// (x - left) of row (r - top). With `alphaFlag` the alpha equals the grey
// level (black is transparent), else the grey is opaque. The rectangle is
// limited to the map, and to `stride` columns and `destinationHeight` rows of
// the destination.
void RV_MT_ConvertRGB16toARGB8888(int width, int height, int left, int top, int right, int bottom, int stride,
                                  int destinationHeight, const uint16_t* source, uint32_t* destination,
                                  int alphaFlag, float gamma);

struct TaskFuncParams;
// Stripe bodies.
void RV_task_ConvertRGB48toARGB8888(TaskFuncParams record);
void RV_task_ConvertRGB16toARGB8888(TaskFuncParams record);
