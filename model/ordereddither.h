// The ordered dither from 16 to 8 bits of the 8-bit file writers.
//
// The 16 x 16 thresholds 0..255 (recursive Bayer matrix): the 8-bit value of
// a 16-bit channel v at image pixel (x, y) is
// min(255, (v + t[y & 15][x & 15]) >> 8), the same threshold for the three
// channels so that greys stay grey. Against v >> 8 a smooth gradient keeps
// its mean level between two codes (truncation lowers it by half a code)
// and shows a fine even pattern instead of contour steps; 0 and 65535 stay
// black and white. The threshold depends on the pixel's position alone, so
// the bytes do not depend on how the rows are split.
#pragma once

#include <cstdint>

struct SOrderedDither
{
    uint8_t t[16][16];
    SOrderedDither()
    {
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
            {
                // Bit-reversed interleave of (x ^ y) and y: the Bayer index.
                int v = 0;
                const int a = x ^ y;
                for (int bit = 3; bit >= 0; --bit)
                    v = (v << 2) | (((a >> (3 - bit)) & 1) << 1) | ((y >> (3 - bit)) & 1);
                t[y][x] = uint8_t(v);
            }
    }
};

inline const SOrderedDither& OrderedDither()
{
    static const SOrderedDither matrix;
    return matrix;
}

inline uint8_t OrderedDithered(unsigned short v, int threshold)
{
    const int d = (int(v) + threshold) >> 8;
    return uint8_t(d > 255 ? 255 : d);
}
