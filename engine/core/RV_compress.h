// Transforms of an RGB16 image buffer that make its bytes compress better
// before the image is written to a project's data folder, and their inverse
// after reading. Neither compresses by itself and neither changes the
// buffer's size (width x height x 6 bytes); the caller does the general
// purpose compression.
//
// Flag bits (any other bit is ignored; 0 leaves the buffer unchanged),
// applied in the order 2, 1, 4, 8 and undone in the order 8, 4, 1, 2:
//   2  row delta: each sample but a row's first becomes (c >> 1) - (p >> 1) + 32768
//      (loses the least significant bit of those samples)
//   1  byte planes: low bytes of red, green, blue, then the high bytes (lossless)
//   4  block transform: three 16-bit planes, 8 x 8 DCT of each plane's block
//      area, coefficients quantised with step 64 (lossy)
//   8  as 4, then each plane's coefficients in zigzag order: coefficient k of
//      every block, then the right strip row by row, then the bottom rows
//
// Both run entirely on the calling thread; different buffers may be converted
// on several threads at once. They take one temporary as large as the buffer
// before any step runs: when it cannot be had, nothing is changed and
// RV_ERR_NOMEM is returned, so a step is never left out on one side only.
#pragma once

#include <cstddef>
#include <cstdint>

int RV_UI_ConvertToCompress(uint16_t* buffer, int width, int height, unsigned int flags);
int RV_UI_ConvertFromCompress(uint16_t* buffer, int width, int height, unsigned int flags);

// The same, for a buffer of `bytes` bytes read from outside (a file): a
// buffer that is not exactly width x height x 6 bytes (truncated, too long, a
// size that overflows) is refused with RV_ERR_WRONG_SIZE and left unchanged.
int RV_UI_ConvertToCompress(uint16_t* buffer, size_t bytes, int width, int height,
                            unsigned int flags);
int RV_UI_ConvertFromCompress(uint16_t* buffer, size_t bytes, int width, int height,
                              unsigned int flags);

// 8 x 8 DCT of the block area (the top H8 rows by the left W8 columns, H8
// and W8 the sizes rounded down to multiples of 8) of one plane of 16-bit
// values (row stride = width) into `destination`, coded as
// trunc(F / 64 + 32767.5). Only the block area of the destination is
// written. Source and destination are different buffers.
void Dct(const uint16_t* source, uint16_t* destination, int width, int height);
// The inverse: coded coefficients back to samples (truncated, held to 0..65535).
void IDct(const uint16_t* source, uint16_t* destination, int width, int height);

// Row and column of zigzag index k (0..63) within an 8 x 8 block.
extern const uint8_t RV_ZigzagRow[64];
extern const uint8_t RV_ZigzagColumn[64];
