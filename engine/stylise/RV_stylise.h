// Public entry points of the drawing and stylise operators (catalogue type
// "artwork"): pencil, colour pencil and comic drawings, posterize, frame,
// psychedelic, pop-art, solarize and oil painting.
//
// Every operator has the dispatcher's signature and follows the operator
// frame (engine/core/RV_operatorframe.h): width, height, the RGB16 source and
// destination (which may be one buffer), their bytes per pixel (6 and 6) and
// the parameter block. It returns 0, -1 when its working memory cannot be
// obtained (the destination is then untouched) or -2 for a missing buffer or
// block. Posterize, frame and solarize allocate nothing. Each operator's
// descriptor gives its catalogue entry and defaults.
#pragma once

#include <cstdint>

#include "engine/core/RV_operatorframe.h"

struct RV_Params;

// ------------------------------------------------------------------ drawings

// "Bleistiftzeichnung": grey pencil lines on white paper where the luminance
// of the neighbourhood varies. Slots 0 "Linienstärke", 1 "Linienhärte",
// 2 "Maskierung".
int RV_calcPixelPencilPaint(int width, int height, const uint16_t* source, uint16_t* dest,
                            int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);
// "Buntstiftzeichnung": the same lines in each pixel's own colour.
int RV_calcPixelColorPencilPaint(int width, int height, const uint16_t* source, uint16_t* dest,
                                 int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);
// "Comic-Stil": smoothed, solarised, posterised colour with inked edges.
// Slots 0 "Radius", 1 "Linienstärke", 2 "Solarisierung", 3 "Abstufungen",
// 4 "Farbe".
int RV_calcPixelComicPaint(int width, int height, const uint16_t* source, uint16_t* dest,
                           int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);

// ------------------------------------------------------------------ stylise

// "Posterize": the luminance cut down to steps, the hue kept. Slot 0
// "Abstufungen".
int RV_calcPixelPosterize(int width, int height, const uint16_t* source, uint16_t* dest,
                          int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);
// "Rahmen": a frame of one colour with rounded, soft inner corners. Slots 0
// "Rundung", 1 "Breite", 2 "Randfarbe".
int RV_calcPixelBorder(int width, int height, const uint16_t* source, uint16_t* dest,
                       int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);
// "Psychedelic": hue turned by the luminance, saturation shifted, masked.
// Slots 0 "Farbton", 1 "Sättigung", 2 "Farbabstand", 3 "Maskierung".
int RV_calcPixelPsycho(int width, int height, const uint16_t* source, uint16_t* dest,
                       int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);
// "Pop-Art": the picture repeated in N x N tiles, each with its own hue,
// posterised. Slots 0 "Anzahl", 1 "Farbton", 2 "Sättigung", 3 "Farbabstand",
// 4 "Abstufungen".
int RV_calcPixelPopart(int width, int height, const uint16_t* source, uint16_t* dest,
                       int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);
// "Solarize": the luminance folded along a triangle wave. Slot 0 "Stärke".
int RV_calcPixelColorSolarize(int width, int height, const uint16_t* source, uint16_t* dest,
                              int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);
// "Gemälde": pixels brighter or darker than most of their neighbourhood take
// its mean colour. Slot 0 "Radius".
int RV_calcPixelOilpaint(int width, int height, const uint16_t* source, uint16_t* dest,
                         int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);

extern const RV_OpDescriptor RV_PencilPaintDescriptor;
extern const RV_OpDescriptor RV_ColorPencilPaintDescriptor;
extern const RV_OpDescriptor RV_ComicPaintDescriptor;
extern const RV_OpDescriptor RV_PosterizeDescriptor;
extern const RV_OpDescriptor RV_BorderDescriptor;
extern const RV_OpDescriptor RV_PsychoDescriptor;
extern const RV_OpDescriptor RV_PopartDescriptor;
extern const RV_OpDescriptor RV_ColorSolarizeDescriptor;
extern const RV_OpDescriptor RV_OilpaintDescriptor;

// Row tasks and table passes (value blocks private to each operator's file).
void RV_Task_calcPixelPencilPaintReduced(TaskFuncParams tp);
void RV_Task_calcPixelColorPencilPaintReduced(TaskFuncParams tp);
void RV_Task_calcPixelComicPaint(TaskFuncParams tp);
void RV_TaskPre1_calcPixelPosterize(TaskFuncParams tp);
void RV_TaskPre1_calcPixelPopart(TaskFuncParams tp);
void RV_Task_calcPixelPosterizeReduced(TaskFuncParams tp);
void RV_Task_calcPixelBorderReduced(TaskFuncParams tp);
void RV_Task_calcPixelPsychoReduced(TaskFuncParams tp);
void RV_Task_calcPixelPopartReduced(TaskFuncParams tp);
void RV_Task_calcPixelColorSolarizeReduced(TaskFuncParams tp);
void RV_Task_calcPixelOilpaintReduced(TaskFuncParams tp);
