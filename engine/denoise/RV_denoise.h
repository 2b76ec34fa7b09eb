// Public entry points of the denoise and sharpen operators.
//
// Every operator has the dispatcher's signature and follows the operator
// frame (engine/core/RV_operatorframe.h): width, height, the RGB16 source and
// destination (which may be one buffer), their bytes per pixel (6 and 6) and
// the parameter block. It returns 0, -1 when its working memory cannot be
// obtained (the destination is then untouched) or -2 for a missing buffer or
// block. Slot k element i is params->p[k][i]. Each operator's descriptor
// gives its catalogue entry and the defaults of its slots.
#pragma once

#include <cstdint>

#include "engine/core/RV_operatorframe.h"

struct RV_Params;

// ------------------------------------------------------------------ 3 x 3 denoise

// "Entrauschen": each pixel blends toward its 3 x 3 colour mean, the more the
// flatter the neighbourhood's luminance. Slot 0 "Schärfe" (the exponent of
// the luminance-difference table is slot 0 + 0.005), slot 1 "Maskierung".
int RV_calcPixelDeNoiseAverage(int width, int height, const uint16_t* source, uint16_t* dest,
                               int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);
// No catalogue entry: the light luminance-controlled 3 x 3 mean of the
// pipeline's 3-D tone-mapping iterations. Slot 0 intensity, slot 1 scale.
int RV_calcPixelSubDeNoiseAverage(int width, int height, const uint16_t* source, uint16_t* dest,
                                  int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);
// "Entrauschen (Min-Max)": scales each pixel toward its 3 x 3 mean luminance
// where the neighbourhood's luminance range is small. Slot 0 "Schärfe",
// slot 1 "Maskierung".
int RV_calcPixelDeNoiseMinMax(int width, int height, const uint16_t* source, uint16_t* dest,
                              int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);

// ------------------------------------------------------------------ 3 x 3 sharpen

// "Schärfen": stretches each pixel's luminance within its 3 x 3 luminance
// range, keeping hue and saturation. Slot 0 "Stärke", slot 1 "Maskierung".
int RV_calcPixelSharpen(int width, int height, const uint16_t* source, uint16_t* dest,
                        int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);
// No catalogue entry: the milder sharpen of the 3-D tone-mapping iterations.
// Slot 0 intensity I (0 leaves the image unchanged), slot 1 scale k.
int RV_calcPixelSubSharpen(int width, int height, const uint16_t* source, uint16_t* dest,
                           int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);

// ------------------------------------------------------------------ bilateral area denoise

// "Entrauschen (Banding)", "Entrauschen Farbwolken", "Entrauschen (Farbe)",
// "Entrauschen (Flächen glätten)": slot 0 "Radius", slot 1 strength, slot 2
// "Maskierung". See RV_bilateraldenoise.cpp.
int RV_calcPixelDeNoiseBanding(int width, int height, const uint16_t* source, uint16_t* dest,
                               int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);
int RV_calcPixelColorClouds(int width, int height, const uint16_t* source, uint16_t* dest,
                            int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);
int RV_calcPixelDeNoiseColor(int width, int height, const uint16_t* source, uint16_t* dest,
                             int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);
int RV_calcPixelDeNoiseFlatten(int width, int height, const uint16_t* source, uint16_t* dest,
                               int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);
// "Details restaurieren": the source is the image as it entered the operator
// chain, the destination the processed image (read, then replaced).
int RV_calcPixelDeNoiseRecover(int width, int height, const uint16_t* source, uint16_t* dest,
                               int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);
// "Himmel entrauschen": RV_calcPixelColorSmooth under its own defaults.
int RV_calcPixelSkySmooth(int width, int height, const uint16_t* source, uint16_t* dest,
                          int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);

// ------------------------------------------------------------------ HD patch filters

// Patch-based (non-local means) filters, see RV_hdfilters.cpp. Slot 0
// strength ("Schärfe" / "Stärke"), slot 1 "Qualität" (level (int)(q 9 + 0.1)
// picks the patch radius K and the search radius L), slot 2 "Maskierung"
// (the iterative denoise: slot 2 "Iterationen", not read, slot 3 the curve).
// "Entrauschen Chrominance (HD)": a weight per channel.
int RV_calcPixelDeNoiseHD(int width, int height, const uint16_t* source, uint16_t* dest,
                          int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);
// "Entrauschen Luminance (HD)", "(UHD)" (K = 2, L = 11..20), "(HD iter)"
// (K = 1); one weight from the luminance patches for all three channels.
int RV_calcPixelDeNoiseLumHD(int width, int height, const uint16_t* source, uint16_t* dest,
                             int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);
int RV_calcPixelDeNoiseLumUHD(int width, int height, const uint16_t* source, uint16_t* dest,
                              int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);
int RV_calcPixelDeNoiseLumIterHD(int width, int height, const uint16_t* source, uint16_t* dest,
                                 int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);
// No catalogue entry: the luminance HD denoise whose candidates (K = 2, away
// from the borders) must match the pixel's neighbourhood range and mean.
int RV_calcPixelDeNoiseLumClassHD(int width, int height, const uint16_t* source, uint16_t* dest,
                                  int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);
// "Schärfen Chrominance (HD)" (2 c - m per channel), "Schärfen Luminance
// (HD)" and "(UHD)" (c + 1.2 (c - m)); clamped to 0..65535.
int RV_calcPixelHDSharpen(int width, int height, const uint16_t* source, uint16_t* dest,
                          int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);
int RV_calcPixelHDLumSharpen(int width, int height, const uint16_t* source, uint16_t* dest,
                             int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);
int RV_calcPixelUHDLumSharpen(int width, int height, const uint16_t* source, uint16_t* dest,
                              int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);

// ------------------------------------------------------------------ descriptors

extern const RV_OpDescriptor RV_DeNoiseAverageDescriptor;
extern const RV_OpDescriptor RV_SubDeNoiseAverageDescriptor;
extern const RV_OpDescriptor RV_DeNoiseMinMaxDescriptor;
extern const RV_OpDescriptor RV_SharpenDescriptor;
extern const RV_OpDescriptor RV_SubSharpenDescriptor;
extern const RV_OpDescriptor RV_DeNoiseBandingDescriptor;
extern const RV_OpDescriptor RV_ColorCloudsDescriptor;
extern const RV_OpDescriptor RV_DeNoiseColorDescriptor;
extern const RV_OpDescriptor RV_DeNoiseFlattenDescriptor;
extern const RV_OpDescriptor RV_DeNoiseRecoverDescriptor;
extern const RV_OpDescriptor RV_SkySmoothDescriptor;

// ------------------------------------------------------------------ variance and iterative denoise

// "Entrauschen (Varianz)": bilateral mean kept in the share in which the
// neighbourhood differs. Slot 0 "Radius", 1 "Schärfe", 2 "Maskierung".
int RV_calcPixelDeNoiseVariance(int width, int height, const uint16_t* source, uint16_t* dest,
                                int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);
// "Entrauschen (Iterativ)": the variance denoise refined by 1..10 min-max
// corrections. Slot 0 "Radius" (hidden), 1 "Iterationen", 2 "Schärfe",
// 3 "Maskierung".
int RV_calcPixelDeNoiseIterative(int width, int height, const uint16_t* source, uint16_t* dest,
                                 int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);
// The iteration count of "Iterationen": max(1, trunc(9 value + 1)), at most 10.
int RV_DeNoiseIterations(float slider);

// ------------------------------------------------------------------ median and gap fill

// "Entrauschen (Median)": per-channel 3 x 3 median. Slot 0 "Schärfe",
// slot 1 "Maskierung".
int RV_calcPixelDeNoiseMedian(int width, int height, const uint16_t* source, uint16_t* dest,
                              int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);
// "Entrauschen (Gap Fill)": repairs single outliers. Slot 0 "Grenzwert",
// 1 "Iterationen", 2 "Glätten", 3 "Maskierung".
int RV_calcPixelDeNoiseGapfill(int width, int height, const uint16_t* source, uint16_t* dest,
                               int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);
// The iteration count of "Iterationen": trunc(9 value + 0.1) + 1, 1..10.
int RV_GapfillIterations(float slider);

// ------------------------------------------------------------------ dither and artefact removal

// Both work on the destination buffer; the source is not read.
// "Dither (Floyd Steinberg)": slot 0 "Intensität".
int RV_calcPixelDitherFS(int width, int height, const uint16_t* source, uint16_t* dest,
                         int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);
// "Artefakte reduzieren": slot 0 "Korrektur", 1 "Streuung", 2 "Dither".
int RV_calcPixelRemoveArtifacts(int width, int height, const uint16_t* source, uint16_t* dest,
                                int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);
// Their level counts per channel: (1 - I^0.001) 65503 + 32 and
// (1 - D^0.001) 65521 + 14, for slider values within 0..1.
float RV_DitherLevels(float intensity);
float RV_RemoveArtifactsLevels(float dither);

extern const RV_OpDescriptor RV_DeNoiseVarianceDescriptor;
extern const RV_OpDescriptor RV_DeNoiseIterativeDescriptor;
extern const RV_OpDescriptor RV_DeNoiseMedianDescriptor;
extern const RV_OpDescriptor RV_DeNoiseGapfillDescriptor;
extern const RV_OpDescriptor RV_DitherFSDescriptor;
extern const RV_OpDescriptor RV_RemoveArtifactsDescriptor;
extern const RV_OpDescriptor RV_DeNoiseHDDescriptor;
extern const RV_OpDescriptor RV_DeNoiseLumHDDescriptor;
extern const RV_OpDescriptor RV_DeNoiseLumUHDDescriptor;
extern const RV_OpDescriptor RV_DeNoiseLumIterHDDescriptor;
extern const RV_OpDescriptor RV_DeNoiseLumClassHDDescriptor;
extern const RV_OpDescriptor RV_HDSharpenDescriptor;
extern const RV_OpDescriptor RV_HDLumSharpenDescriptor;
extern const RV_OpDescriptor RV_UHDLumSharpenDescriptor;
