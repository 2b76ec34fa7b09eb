// Public entry points of the colour operators.
//
// Every operator has the dispatcher's signature: width, height, the RGB16
// source and destination (which may be one buffer), their bytes per pixel
// (6 and 6) and the parameter block. It returns 0, or -1 when its working
// memory cannot be obtained (the destination is then untouched).
#pragma once

#include <cstdint>

struct RV_Params;

// "Farbkanal Gradation": one six-point curve per channel (slots 0, 1, 2 for
// red, green, blue), each read at the pixel's luminance L and applied as the
// gain curve(L) / L to its channel.
int RV_calcPixelColorGradation(int width, int height, const uint16_t* source, uint16_t* dest,
                               int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);
