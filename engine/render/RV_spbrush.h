// The selective painter's brush: a 1024 x 1024 stencil of 16-bit weights
// computed from the picture around the cursor (a soft disc, or with edge
// detection a region that stops at edges, grown from the centre or cast as
// rays), and the stamping of that stencil into the painter's 16-bit effect
// masks.
//
// The stencil, the window copy, the contrast map, the edge table and the fill
// fronts are engine-wide buffers (one brush computation at a time); every
// entry point holds the engine run lock and splits its rows into stripes on
// the task pool. The stencil keeps its content between calls: a stamp reads
// the last stencil computed.
#pragma once

#include <cstdint>

#include "engine/core/RV_records.h"
#include "engine/core/RV_selectivebrush.h"

enum
{
    RV_SP_BRUSH_RAYCAST = 1,  // rays cast from the centre, drained by edges
    RV_SP_BRUSH_FILL = 2      // region grown from the centre up to the edges
};

// 1024 x 1024 RGB16 copy of the picture window around the brush centre.
extern uint16_t RV_SP_BrushPic[RV_SP_BRUSH_SIZE * RV_SP_BRUSH_SIZE * 3];
// Energy a ray loses per contrast excess (65536 entries) and the edge
// exponent it was built for (-1 before the first build).
extern uint16_t RV_SP_BrushEdgeTable[65536];
extern float RV_SP_BrushEdgeDetect;
// State of each stencil pixel during the fill: 1 outside the disc, 0 inside
// and not reached, 2 reached.
extern uint8_t RV_SP_BrushDone[RV_SP_BRUSH_SIZE * RV_SP_BRUSH_SIZE];

// The stencil buffer RV_SP_Brush.
uint16_t* RV_UI_GetSPBrushPointer();
// Every stencil weight 0.
void RV_UI_ClearSPBrush();

// size x clamp(sqrt(width x height / 24000000), 0, 1): the largest relative
// brush size for a picture (1 from 24 megapixels up).
float RV_UI_MatchSPBrushSizeToReferenceSize(int width, int height, float size);

// Stamps the stencil with its centre on mask pixel (x, y); only the overlap
// of stencil and mask is touched. Each mask value m becomes
// ((16384 - b) m + b value) >> 14 with b = stencil weight >> 3, so a full
// weight moves it just under half way to the target. A null mask or an empty
// mask size does nothing.
void RV_UI_ClrSPBrushToMask(int x, int y, int maskWidth, int maskHeight, uint16_t* mask, uint16_t value);
// Towards 65535.
void RV_UI_AddSPBrushToMask(int x, int y, int maskWidth, int maskHeight, uint16_t* mask);
// Towards 0.
void RV_UI_SubSPBrushToMask(int x, int y, int maskWidth, int maskHeight, uint16_t* mask);

// Computes the stencil for the RGB16 picture of width x height around picture
// pixel (x, y). mode RV_SP_BRUSH_RAYCAST or RV_SP_BRUSH_FILL (any other mode
// leaves the stencil as it was); relativeSize 0..1 (radius relativeSize x 510
// stencil pixels, at least 1), opacity 0..1 (the weight at the centre),
// edgeDetect 0..1 (below 0.001 no edge detection), softness 0..1 (a final
// blur of the stencil). Parts of the window outside the picture (or a null
// picture) count as black.
void RV_UI_CalcSPBrush(int mode, int x, int y, int width, int height, const uint16_t* image, float relativeSize,
                       float opacity, float edgeDetect, float softness);

// Stripe tasks.
void RV_Task_ClrSPBrushToMask(TaskFuncParams record);
void RV_TaskPre_CalcSPBrush(TaskFuncParams record);
void RV_TaskCopy_CalcSPBrush(TaskFuncParams record);
void RV_TaskGradient_CalcSPBrush(TaskFuncParams record);
void RV_TaskRayCast_CalcSPBrush(TaskFuncParams record);
