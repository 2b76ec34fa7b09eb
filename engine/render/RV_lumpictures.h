// The two pictures of the luminance-conversion group of the settings window,
// drawn straight into 32-bit ARGB label buffers (0xAARRGGBB, `pitch` words a
// row, alpha 255): the colour field and the same field as grey through the
// luminance weights. Both run on the calling thread and allocate nothing;
// -2 for a null buffer, 0 otherwise (nothing drawn without rows or columns).
#pragma once

#include <cstdint>

// Pixel (x, y) gets the colour of RV_UI_PostoRGB at (x / w, y / h).
int RV_UI_argb_paintColorCircle(uint32_t* buffer, int width, int height, int pitch);
// Pixel (x, y) gets the grey trunc((wr R + wg G + wb B) x 255) of the same
// field, limited to 0..255.
int RV_UI_argb_paintColorCircleGreyscale(uint32_t* buffer, int width, int height, int pitch,
                                         float wr, float wg, float wb);
