// Public entry points of the hatching and the light drawing (type "artwork").
//
// Both follow the operator frame (engine/core/RV_operatorframe.h): width,
// height, the RGB16 source and destination (which may be one buffer), their
// bytes per pixel (6 and 6) and the parameter block. The hatching returns 0
// (-2 for a missing buffer or block); the light drawing 0, or -1 when its
// light map or edge image cannot be had (the destination is then untouched).
#pragma once

#include <cstdint>

#include "engine/core/RV_operatorframe.h"

struct RV_Params;

// "Schraffur": short slanted pen strokes in the colour at their middle, laid
// out from a fixed seed. Slots 0 "Dichte", 1 "Länge", 2 "Richtung",
// 3 "Intensität".
int RV_calcPixelHatching(int width, int height, const uint16_t* source, uint16_t* dest,
                         int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);
// "Lichtzeichnung": the picture's edges as glowing lines, by default on
// black. Slots 0 "Intensität", 1 "Kontrast", 2 "Sättigung", 3 "Glätten",
// 4 "Blenden".
int RV_calcPixelLightPaint(int width, int height, const uint16_t* source, uint16_t* dest,
                           int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);

extern const RV_OpDescriptor RV_HatchingDescriptor;
extern const RV_OpDescriptor RV_LightPaintDescriptor;
