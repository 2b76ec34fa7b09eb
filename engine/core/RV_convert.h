// Conversions between FreeImage bitmaps and RGB16 engine buffers, and the
// palette pictures of one-channel 16-bit maps.
//
// FreeImage stores rows bottom-up: bitmap row y is engine row height-1-y.
// Every conversion runs as row stripes on the task pool and returns when all
// stripes are done. They check the bitmap against the size and kind they are
// given and return RV_OK, RV_ERR_NOBUFFER (a null bitmap or buffer) or
// RV_ERR_WRONG_SIZE (a bitmap of another kind, smaller than width x height,
// or a row pitch that does not fit it); on a refusal nothing is written.
#pragma once

#include <cstdint>

struct FIBITMAP;

// 24- or 32-bit FIT_BITMAP (bytes blue, green, red[, alpha]) to RGB16: each
// byte shifted up by 8 bits, alpha ignored. `pitch` is not read.
int RV_own_FreeImage_frombitmap(int width, int height, FIBITMAP* bitmap, int pitch,
                                uint16_t* destination);
// FIT_RGB16 to RGB16: a row copy, rows `pitch` bytes apart in the bitmap.
int RV_own_FreeImage_fromrgb16(int width, int height, FIBITMAP* bitmap, int pitch,
                               uint16_t* destination);
// FIT_RGBF to RGB16: negative values are set to 0 in the bitmap, the picture
// is stretched from its own minimum to its maximum and gamma-encoded with
// 1 / (HDR gamma + ln(ln(range) + 1)) (the log term only for ranges above 1).
// Non-finite values count as the nearest finite value: NaN is set to 0 like a
// negative value, +Inf maps to the top of the range and takes no part in the
// maximum.
int RV_own_FreeImage_fromrgbf(int width, int height, FIBITMAP* bitmap, int pitch,
                              uint16_t* destination);
// RGB16 to FIT_RGBF: each channel (c / 65535)^gamma with the HDR gamma.
int RV_own_FreeImage_torgbf(int width, int height, FIBITMAP* bitmap, const uint16_t* source);

// Paints the rectangle x0..x1-1, y0..y1-1 (clamped to the map) of a 16-bit
// map through a 256-entry palette indexed by value >> 8 into an ARGB
// buffer of `rows` rows of `pitch` words; the rectangle's top-left lands at
// the destination's origin and is cut to the destination. With `alpha` the
// palette carries transparency. The first argument is not read.
// _Hi: black to olive to red. _HiLo: blue, purple, black, olive, red around the middle value.
void RV_MT_ConvertRGB16toARGB8888_Hi(float unused, int mapWidth, int mapHeight, int x0, int y0,
                                     int x1, int y1, int pitch, int rows, const uint16_t* map,
                                     uint32_t* destination, int alpha);
void RV_MT_ConvertRGB16toARGB8888_HiLo(float unused, int mapWidth, int mapHeight, int x0, int y0,
                                       int x1, int y1, int pitch, int rows, const uint16_t* map,
                                       uint32_t* destination, int alpha);

// The 256-entry palettes (exposed for the tests and the views).
void RV_BuildPaletteHi(uint32_t palette[256], int alpha);
void RV_BuildPaletteHiLo(uint32_t palette[256], int alpha);
