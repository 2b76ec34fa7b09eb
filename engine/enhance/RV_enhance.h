// Public entry points of the edge enhancers, the directional and gradient
// sharpeners and the gradient-weighted soften and sharpen.
//
// Every operator has the dispatcher's signature and follows the operator
// frame (engine/core/RV_operatorframe.h): width, height, the RGB16 source and
// destination (which may be one buffer), their bytes per pixel (6 and 6) and
// the parameter block, which is unchanged on return. Result 0, -1 when
// working memory cannot be had (the destination is then untouched), -2 for a
// missing buffer or block. Each operator's descriptor gives its catalogue
// entry and the defaults of its slots.
#pragma once

#include <cstdint>

#include "engine/core/RV_operatorframe.h"

struct RV_Params;

// ------------------------------------------------------------------ edge enhancers

// "Kantenverstärker": raises local luminance detail with a bilateral
// neighbourhood. Slot 0 "Radius", 1 "Makrodetail", 2 "Mikrodetail", 3 "Maskierung".
int RV_calcPixelEnhance(int width, int height, const uint16_t* source, uint16_t* dest,
                        int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);
// "Farbton Kantenverstärker": the same for neighbourhoods whose mean colour
// has the hue of slot 3 "Farbton". Slot 0 "Radius", 1 "Makrodetail", 2 "Mikrodetail".
int RV_calcPixelColorEnhance(int width, int height, const uint16_t* source, uint16_t* dest,
                             int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);
// "künstlerischer Kantenverstärker": detail against the neighbourhood's
// weighted mean luminance in a nearly flat window. Slot 0 "Radius", 1 "Detail".
int RV_calcPixelArtworkEnhance(int width, int height, const uint16_t* source, uint16_t* dest,
                               int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);

// ------------------------------------------------------------------ directional sharpening

// "Bewegungsunschärfe reduzieren": pushes each channel away from its mean
// along a quarter of the drawn line. Slot 0 "Stärke", 1 line "Richtung",
// 2 "Maskierung".
int RV_calcPixelDirSharpen(int width, int height, const uint16_t* source, uint16_t* dest,
                           int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);
// No catalogue entry: unsharp mask along a segment chosen from the local
// luminance gradient. Slot 0 radius (1..20 px), slot 1 strength.
int RV_calcPixelGradientSharpen(int width, int height, const uint16_t* source, uint16_t* dest,
                                int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);

// ------------------------------------------------------------------ gradient soften and sharpen

// "Entrauschen (soften)" and "Schärfen HD Gradient": the source blended with
// its local-contrast result (strength -1.25 or 3.75), weighted by a gradient
// map (inverted for the soften). Slot 0 "Radius", 1 "Konturen", 2 "Stärke",
// 3 "Qualität" (not read), 4 "Maskierung".
int RV_calcPixelGradientSoften(int width, int height, const uint16_t* source, uint16_t* dest,
                               int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);
int RV_calcPixelGradientHDSharpen(int width, int height, const uint16_t* source, uint16_t* dest,
                                  int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);

// ------------------------------------------------------------------ the gradient map passes

// Also run by the polygon operator for a gradient plane of its own.
struct RV_GradientValues : RV_OpValues
{
    float exponent = 0;          // of the power table in RV_temp_table
    float* lumfloat = nullptr;   // float luminance plane, width x height
    uint16_t* gradient = nullptr; // the gradient map (destination of the gradient row task)
};
// Gradient weights W(k) = sign(k) r / (|k| + 1) in localexp[0][50 + k] and
// |W(k)| in localexp[1][50 + k] for k = -50..50.
void RV_FillGradientWeights(int radius);
void RV_TaskPre1_calcPixelGradient(TaskFuncParams tp);        // RV_temp_table = x^exponent
void RV_TaskPre2_calcPixelGradient(TaskFuncParams tp);        // float luminance plane of source
void RV_Task_calcPixelCalcGradient(TaskFuncParams tp);        // gradient map rows
void RV_Task_calcPixelCalcInvertedGradient(TaskFuncParams tp); // inverted gradient map rows

// Row tasks of the enhancers (luminance plane, kernel weights and their
// tables filled) and of the directional sharpeners.
void RV_Task_calcPixelEnhanceReduced(TaskFuncParams tp);
void RV_Task_calcPixelColorEnhanceReduced(TaskFuncParams tp);
void RV_Task_calcPixelArtworkEnhanceReduced(TaskFuncParams tp);
void RV_Task_calcPixelDirSharpen(TaskFuncParams tp);
void RV_Task_calcPixelGradientSharpen(TaskFuncParams tp);

// ------------------------------------------------------------------ descriptors

extern const RV_OpDescriptor RV_EnhanceDescriptor;
extern const RV_OpDescriptor RV_ColorEnhanceDescriptor;
extern const RV_OpDescriptor RV_ArtworkEnhanceDescriptor;
extern const RV_OpDescriptor RV_DirSharpenDescriptor;
extern const RV_OpDescriptor RV_GradientSharpenDescriptor;
extern const RV_OpDescriptor RV_GradientSoftenDescriptor;
extern const RV_OpDescriptor RV_GradientHDSharpenDescriptor;
