// Public entry points of the tone-mapping and tonal operators.
//
// Every operator has the dispatcher's signature: width, height, the RGB16
// source and destination (which may be one buffer), their bytes per pixel
// (6 and 6) and the parameter block. It returns 0, -1 when its working memory
// cannot be obtained (the destination is then untouched) or -2 for a missing
// buffer or block. Slot k element i is params->p[k][i]; a slider's element 0
// holds its catalogue value on 0..1, a curve "Maskierung" six points (x at
// even, y at odd elements 0..11).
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
// Monochrome: "Graustufenumwandlung", "Schwarz-Weiß", "Bleach Bypass", "Halftone".
int RV_calcPixelGreyscale(int width, int height, const uint16_t* source, uint16_t* dest,
                          int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);
int RV_calcPixelBlackWhite(int width, int height, const uint16_t* source, uint16_t* dest,
                           int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);
int RV_calcPixelBleachBypass(int width, int height, const uint16_t* source, uint16_t* dest,
                             int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);
int RV_calcPixelHalftone(int width, int height, const uint16_t* source, uint16_t* dest,
                         int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);

// Basic tools: "Helligkeit Kontrast Gamma", "Helligkeitsverlauf", "Körnung hinzufügen".
int RV_calcPixelBasicTools(int width, int height, const uint16_t* source, uint16_t* dest,
                           int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);
int RV_calcPixelTiltGamma(int width, int height, const uint16_t* source, uint16_t* dest,
                          int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);
int RV_calcPixelAddGrain(int width, int height, const uint16_t* source, uint16_t* dest,
                         int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);

// Light: "Licht/Schatten anpassen", "Lichttuner", "Zentrum belichten", "Vignettierung".
int RV_calcPixelLightShadow(int width, int height, const uint16_t* source, uint16_t* dest,
                            int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);
int RV_calcPixelLightTuner(int width, int height, const uint16_t* source, uint16_t* dest,
                           int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);
int RV_calcPixelCenterLight(int width, int height, const uint16_t* source, uint16_t* dest,
                            int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);
int RV_calcPixelVignette(int width, int height, const uint16_t* source, uint16_t* dest,
                         int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);

// Local contrast: "Local Contrast", "Local Contour", "Veiling Glare".
int RV_calcPixelLocalContrast(int width, int height, const uint16_t* source, uint16_t* dest,
                              int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);
int RV_calcPixelLocalContour(int width, int height, const uint16_t* source, uint16_t* dest,
                             int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);
int RV_calcPixelVeilingGlare(int width, int height, const uint16_t* source, uint16_t* dest,
                             int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);

// Soft layers: "Weicher Kontrast", "Weiche Details", "Weiche Kontur",
// "Randlicht-Verteilung". They work in place on the destination; the source
// is not read.
int RV_calcPixelSoftContrast(int width, int height, const uint16_t* source, uint16_t* dest,
                             int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);
int RV_calcPixelSoftDetail(int width, int height, const uint16_t* source, uint16_t* dest,
                           int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);
int RV_calcPixelSoftContour(int width, int height, const uint16_t* source, uint16_t* dest,
                            int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);
int RV_calcPixelSoftBorderlight(int width, int height, const uint16_t* source, uint16_t* dest,
                                int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);

// Black and white point: RV_calcPixelbwpoint (from the block's lummin and
// lummax), "manueller Schwarz/Weißpunkt", "automatischer Schwarz/Weißpunkt",
// "gewogener Schwarz/Weißpunkt", "Percentile justieren". The manual and the
// weighed operator leave their two points in the block's lummin and lummax.
int RV_calcPixelbwpoint(int width, int height, const uint16_t* source, uint16_t* dest,
                        int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);
int RV_calcPixelmanualbwpoint(int width, int height, const uint16_t* source, uint16_t* dest,
                              int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);
int RV_calcPixelautomaticbwpoint(int width, int height, const uint16_t* source, uint16_t* dest,
                                 int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);
int RV_calcPixelWeighedBW(int width, int height, const uint16_t* source, uint16_t* dest,
                          int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);
int RV_calcPixelpercentbwpoint(int width, int height, const uint16_t* source, uint16_t* dest,
                               int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);

// Luminance curves: "Gradationskurve", "Tonwerte justieren", "Histogramm
// Abgleich", "Dynamische Helligkeit", "Weißkorrektur". Each multiplies a
// pixel's channels by curve(L) / L at its luminance L. The histogram
// equalisation leaves its curve in the block's slot 0 (and 0, 100 in slot
// 1); an operator whose nested operator fails returns that failure.
int RV_calcPixelGradationLagrange(int width, int height, const uint16_t* source, uint16_t* dest,
                                  int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);
int RV_calcPixelAdjustLuminance(int width, int height, const uint16_t* source, uint16_t* dest,
                                int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);
int RV_calcPixelHistogramEqualize(int width, int height, const uint16_t* source, uint16_t* dest,
                                  int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);
int RV_calcPixelDynamicLuminance(int width, int height, const uint16_t* source, uint16_t* dest,
                                 int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);
int RV_calcPixelBWcorrection(int width, int height, const uint16_t* source, uint16_t* dest,
                             int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);

// Multiscale retinex: "Tonemapping Retinex" (a surround per channel) and
// "Tonemapping Retinex Luminance" (one luminance surround for all three).
int RV_calcPixelRetinex(int width, int height, const uint16_t* source, uint16_t* dest,
                        int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);
int RV_calcPixelLumRetinex(int width, int height, const uint16_t* source, uint16_t* dest,
                           int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);
