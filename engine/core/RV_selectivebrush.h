// The selective painter's brush buffers, the stripe bodies that add a brush
// to a coverage mask or subtract it, and the half-scale luminance map of a
// rectangle of an image.
#pragma once

#include <cstdint>

#include "engine/core/RV_records.h"

enum
{
    RV_SP_BRUSH_SIZE = 1024,   // brush buffers are 1024 x 1024 values
    RV_SP_BRUSH_CENTER = 512   // brush column and row of the centre
};

// The brush stencil (weights 0..65535, row by row) and the luminance-base
// brush of the selective-painting brush computation, one set for the program.
extern uint16_t RV_SP_Brush[RV_SP_BRUSH_SIZE * RV_SP_BRUSH_SIZE];
extern uint16_t RV_SP_BrushLumBase[RV_SP_BRUSH_SIZE * RV_SP_BRUSH_SIZE];

uint16_t* RV_UI_GetSPLumBaseBrushPointer();

// The value block of the brush stripe bodies. The task's xstart .. xend - 1
// are brush columns and ystart .. yend - 1 brush rows, clipped by the caller
// so that every target (brush x + centreX - 512, brush y + centreY - 512)
// lies inside the mask.
struct RV_SPBrushValues
{
    int maskWidth;
    int centreX, centreY;  // brush centre in the mask
    uint16_t* mask;        // coverage 0..65535
};

// target = min(65535, target + brush).
void RV_Task_AddSPBrushToMask(TaskFuncParams record);
// target = max(0, target - brush).
void RV_Task_SubSPBrushToMask(TaskFuncParams record);

// The part of the selective painter's image record that the engine reads.
struct RV_SPImageData
{
    int32_t width;
    int32_t height;
    const uint16_t* pixels;  // RGB16
};

// Fills the map (width x height values, the image's width as stride) over the
// rectangle [x0 - margin, x1 + margin) x [y0 - margin, y1 + margin), cut at
// the image, with ((R + G + B) / 3) >> 1; other values are left as they were.
void RV_CalcSPSignedLuminanceMap(const RV_SPImageData* image, int16_t* map, int x0, int y0, int x1, int y1,
                                 int margin);
void RV_Task_CalcSPSignedLuminanceMap(TaskFuncParams record);
