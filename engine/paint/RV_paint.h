// Public entry points of the painting, blur and glow operators.
//
// Every operator has the dispatcher's signature and follows the operator
// frame (engine/core/RV_operatorframe.h): width, height, the RGB16 source and
// destination (which may be one buffer), their bytes per pixel (6 and 6) and
// the parameter block. It returns 0, -1 when its working memory cannot be
// obtained (the destination is then untouched) or -2 for a missing buffer or
// block. Each operator's descriptor gives its catalogue entry and defaults.
#pragma once

#include <cstdint>

#include "engine/core/RV_operatorframe.h"

struct RV_Params;

// ------------------------------------------------------------------ bilateral smoothing

// "kantenerhaltende Weichzeichnung": the bilateral mean, held back where the
// neighbourhood differs from the centre. Slot 0 "Radius", slot 1 "Schärfe",
// slot 2 "Maskierung".
int RV_calcPixelImageSmooth(int width, int height, const uint16_t* source, uint16_t* dest,
                            int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);
// "Farbkanal Weichzeichnung": the bilateral mean blended per channel. Slot 0
// "Radius", slots 1..3 "Rotanteil", "Grünanteil", "Blauanteil".
int RV_calcPixelChannelSmooth(int width, int height, const uint16_t* source, uint16_t* dest,
                              int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);
// "Farbton Weichzeichnung": ImageSmooth where the neighbourhood's colour
// direction matches the colour of slot 2 ("Farbton"). Slot 0 "Radius",
// slot 1 "Schärfe".
int RV_calcPixelColorSmooth(int width, int height, const uint16_t* source, uint16_t* dest,
                            int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);

extern const RV_OpDescriptor RV_ImageSmoothDescriptor;
extern const RV_OpDescriptor RV_ChannelSmoothDescriptor;
extern const RV_OpDescriptor RV_ColorSmoothDescriptor;

// Row tasks (value block RV_BilateralValues of engine/denoise/RV_bilateral.h).
void RV_Task_calcPixelImageSmoothReduced(TaskFuncParams tp);
void RV_Task_calcPixelChannelSmoothReduced(TaskFuncParams tp);
void RV_Task_calcPixelColorSmoothReduced(TaskFuncParams tp);
