// Public entry points of the texture overlays: a flag or a motif from the
// engine's texture registry laid over the whole image.
//
// Every operator has the dispatcher's signature and follows the operator
// frame (engine/core/RV_operatorframe.h). It returns 0, -1 when its texture
// slot is empty (or holds no 8-bit RGB picture) or the work image cannot be
// had (the destination is then untouched), or -2 for a missing buffer or
// block.
#pragma once

#include <cstdint>

#include "engine/core/RV_operatorframe.h"

struct RV_Params;

// "Flaggen": slot 0 "Typ" picks texture slot 360..391, slot 1 "Intensität"
// mixes the stretched flag over the image.
int RV_calcPixelFlags(int width, int height, const uint16_t* source, uint16_t* dest, int sourceBytesPerPixel,
                      int destBytesPerPixel, RV_Params* params);
// "Motive (Fußball)": slot 0 "Typ" picks texture slot 420..429, slot 1
// "Intensität" multiplies the centred, cropped motif into the image.
int RV_calcPixelMotiv(int width, int height, const uint16_t* source, uint16_t* dest, int sourceBytesPerPixel,
                      int destBytesPerPixel, RV_Params* params);
// "Motive (Halloween)": as the first motif set, texture slots 480..497.
int RV_calcPixelHWMotiv(int width, int height, const uint16_t* source, uint16_t* dest, int sourceBytesPerPixel,
                        int destBytesPerPixel, RV_Params* params);

// The texture slot an overlay reads for its slot 0: base + trunc(span v + 0.05),
// kept within base..base + span.
int RV_OverlayTextureSlot(int base, int span, float slot);

// The share of a motif's width and height that covers an image: the motif
// covers the image completely, centred, its aspect ratio kept.
void RV_MotifCrop(int width, int height, int textureWidth, int textureHeight, float* sx, float* sy);

extern const RV_OpDescriptor RV_FlagsDescriptor;
extern const RV_OpDescriptor RV_MotivDescriptor;
extern const RV_OpDescriptor RV_HWMotivDescriptor;
