// Public entry points of the morphology operators: dilation, erosion and the
// Doppler filter. Each replaces a pixel by the weighted mean of the window
// pixels that a luminance test selects, mixed with the pixel by the masking
// curve. Dispatcher signature and results as every post-processing operator
// (engine/core/RV_operatorframe.h).
#pragma once

#include <cstdint>

#include "engine/core/RV_operatorframe.h"

struct RV_Params;

// "Dilatation": the brighter pixels of the 3 x 3 window, 1..10 iterations.
// Slot 0 "Qualität" (iterations), 1 "Schärfe", 2 "Maskierung".
int RV_calcPixelDilate(int width, int height, const uint16_t* source, uint16_t* dest,
                       int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);
// "Erosion": the darker pixels of the 3 x 3 window, 1..10 iterations.
int RV_calcPixelErode(int width, int height, const uint16_t* source, uint16_t* dest,
                      int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);
// "Doppler": every pixel of different luminance in a window of radius 1..10,
// weighted by its luminance difference. Slot 0 "Qualität" (radius),
// 1 "Schärfe", 2 "Maskierung".
int RV_calcPixelDoppler(int width, int height, const uint16_t* source, uint16_t* dest,
                        int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);

// Row tasks: luminance plane and mask filled, target = the work image.
void RV_Task_calcPixelDilateReduced(TaskFuncParams tp);
void RV_Task_calcPixelErodeReduced(TaskFuncParams tp);
void RV_Task_calcPixelDopplerReduced(TaskFuncParams tp);

extern const RV_OpDescriptor RV_DilateDescriptor;
extern const RV_OpDescriptor RV_ErodeDescriptor;
extern const RV_OpDescriptor RV_DopplerDescriptor;
