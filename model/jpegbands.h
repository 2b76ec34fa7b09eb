// The plain baseline JPEG of an RGB16 picture, encoded in bands on the task
// pool.
//
// The picture is cut into horizontal bands of whole MCU rows
// (iJPEG_BAND_ROWS rows each but the last: never a matter of the thread
// count, so the file is the same on every machine). Each band is converted
// to 8 bits (the writers' ordered dither, ordereddither.h) and encoded by
// libjpeg on its own, with the settings FreeImage's JPEG writer uses for a
// bare quality value: the IJG quantisation tables scaled to the quality
// (baseline limited), 4:2:0 chroma, the integer DCT, the standard Huffman
// tables, a JFIF header of 72 dpi and no other markers. The bands are joined
// into one baseline file: the first band's headers (its frame height set to
// the picture's) with a restart interval of one band's MCUs, then the bands'
// entropy-coded segments with RST0..RST7 between them, then EOI. A restart
// resets the DC predictions, which is where each band's encoder starts, so
// the file decodes to exactly the pixels of the file encoded in one piece; a
// picture of one band is byte for byte that file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

// Rows of every band but the last: eight MCU rows of 16.
constexpr int iJPEG_BAND_ROWS = 128;
// The largest width and height libjpeg writes.
constexpr int iJPEG_MAX_DIMENSION = 65500;

// Receives the file's bytes piece by piece, in order; false stops the
// encoding.
using JpegBytesSink = std::function<bool(const uint8_t* data, size_t size)>;

// Encodes `rgb` (width x height RGB16, top row first) at `quality` (1..100,
// clamped into that range as libjpeg does) and hands the file to `write`: a
// band as soon as it and those before it are encoded, on the thread that
// finished it (one at a time), so that writing overlaps encoding, and its
// memory is freed then. False for an empty or too large picture (JPEG's
// 65500; nothing written then), when an encoder fails (out of memory) or
// when `write` does; the file is whole only after true.
bool EncodeJpegBands(const unsigned short* rgb, int width, int height, int quality, const JpegBytesSink& write);
