// The plain baseline JPEG of an RGB16 picture, encoded in bands on the task
// pool.
//
// The picture is cut into horizontal bands of whole MCU rows
// (iJPEG_BAND_ROWS rows each but the last: never a matter of the thread
// count, so the file is the same on every machine). Each band is converted to 8 bits (the writer's
// ordered dither, see FillBitmap) and encoded by libjpeg on its own, with the
// settings FreeImage's JPEG writer uses for a bare quality value: the IJG
// quantisation tables scaled to the quality (baseline limited), 4:2:0
// chroma, the integer DCT, the standard Huffman tables, a JFIF header of
// 72 dpi and no other markers. The bands are joined into one baseline file:
// the first band's headers (its frame height set to the picture's) with a
// restart interval of one band's MCUs, then the bands' entropy-coded
// segments with RST0..RST7 between them, then EOI. A restart resets the DC
// predictions, which is where each band's encoder starts, so the file decodes
// to exactly the pixels of the file encoded in one piece; a picture of one
// band is byte for byte that file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// One band's bytes: the range [begin, end) of `bytes` goes into the file.
struct SJpegBand
{
    std::vector<uint8_t> bytes;
    size_t begin = 0;
    size_t end = 0;
};

// Rows of every band but the last: eight MCU rows of 16.
constexpr int iJPEG_BAND_ROWS = 128;

// Encodes `rgb` (width x height RGB16, top row first) at `quality` (1..100,
// clamped into that range as libjpeg does). False, with `bands` cleared, for
// an empty or too large picture (JPEG's 65500) or when an encoder fails (out
// of memory). The file is the bands' ranges in order.
bool EncodeJpegBands(const unsigned short* rgb, int width, int height, int quality, std::vector<SJpegBand>& bands);
