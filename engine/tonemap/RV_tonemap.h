// Public entry points of the tone-mapping and tonal operators.
#pragma once

#include <cstdint>

struct RV_Params;

// The ten bilateral tone-mapping operators, run by the dispatcher under their
// kernel names. Each takes width, height, the RGB16 source and destination
// (which may be one buffer), their bytes per pixel (6 and 6) and the parameter
// block, and returns 0, or -1 when its working memory cannot be obtained (the
// destination is then untouched).
//
// Slots: 0 "Radius", 1 "Intensität", 2 "Lichtkompression", 3 "Makrodetail"
// and 4 "Mikrodetail" (hidden, without effect), 5 the curve "Maskierung".
int RV_calcPixelTMfattal(int width, int height, const uint16_t* source, uint16_t* dest,
                         int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);
int RV_calcPixelTMintense(int width, int height, const uint16_t* source, uint16_t* dest,
                          int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);
int RV_calcPixelTMlummeangrad(int width, int height, const uint16_t* source, uint16_t* dest,
                              int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);
int RV_calcPixelTMsigmoid(int width, int height, const uint16_t* source, uint16_t* dest,
                          int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);
int RV_calcPixelTMconstgradlum(int width, int height, const uint16_t* source, uint16_t* dest,
                               int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);
int RV_calcPixelTMgradlum(int width, int height, const uint16_t* source, uint16_t* dest,
                          int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);
int RV_calcPixelTMmeanexp(int width, int height, const uint16_t* source, uint16_t* dest,
                          int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);
int RV_calcPixelTMmeanlin(int width, int height, const uint16_t* source, uint16_t* dest,
                          int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);
int RV_calcPixelTMmeanlog(int width, int height, const uint16_t* source, uint16_t* dest,
                          int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);
int RV_calcPixelTMmeandiff(int width, int height, const uint16_t* source, uint16_t* dest,
                           int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);

// Builds the colour map of the adaptive per-pixel luminance (three 16-bit
// weights per pixel, RGB16 layout) from the source, as the mode bits of
// RV_UI_GetAdaptiveLumPerPixelMode choose, blurred over
// max(P, min(width, height) * f * radiusFactor) pixels. Returns the blur's
// result: 0, or -1 when the blur found no work memory (the map is then
// unblurred).
int RV_calcTMcalcColmap(const uint16_t* source, uint16_t* colmap, int width, int height,
                        int sourceBytesPerPixel, int destBytesPerPixel, float radiusFactor);
