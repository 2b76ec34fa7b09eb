// Value blocks and stripe tasks of the denoise and sharpen operators, for
// the drivers of this folder and for operators elsewhere that run them.
#pragma once

#include "engine/core/RV_operatorframe.h"

// ------------------------------------------------------------------ 3 x 3 denoise

// DeNoiseAverage: power table of the luminance differences in RV_temp_table,
// masking curve in RV_temp2_table; target = the work image.
void RV_Task_calcPixelDeNoiseAverageReduced(TaskFuncParams tp);

struct RV_SubDeNoiseAverageValues : RV_OpValues
{
    float scale = 0;      // slot 1: share of the neighbourhood mean in the reference luminance
    float intensity = 0;  // slot 0: blend of effect and pixel
};
void RV_Task_calcPixelSubDeNoiseAverageReduced(TaskFuncParams tp);

struct RV_DeNoiseMinMaxValues : RV_OpValues
{
    float k = 0;  // 0.99 * slot 0 ^ 0.25
};
// Reads the luminance plane, the masking curve in RV_temp2_table.
void RV_Task_calcPixelDeNoiseMinMaxReduced(TaskFuncParams tp);

// ------------------------------------------------------------------ 3 x 3 sharpen

struct RV_SharpenValues : RV_OpValues
{
    float strength = 0;   // Sharpen: slot 0
    float scale = 0;      // SubSharpen: slot 1 (k)
    float intensity = 0;  // SubSharpen: slot 0 (I)
};
// Read the source at the pixel they write and the luminance plane around it;
// Sharpen also the masking curve in RV_temp2_table.
void RV_Task_calcPixelSharpenReduced(TaskFuncParams tp);
void RV_Task_calcPixelSubSharpenReduced(TaskFuncParams tp);

// ------------------------------------------------------------------ bilateral area denoise

// Value block RV_BilateralValues (RV_bilateral.h).
void RV_Task_calcPixelDeNoiseBandingReduced(TaskFuncParams tp);
void RV_Task_calcPixelColorCloudsReduced(TaskFuncParams tp);
// Columns xstart..xend of its tile.
void RV_Task_calcPixelDeNoiseColorReduced(TaskFuncParams tp);
void RV_Task_calcPixelDeNoiseFlattenReduced(TaskFuncParams tp);
void RV_Task_calcPixelDeNoiseRecoverReduced(TaskFuncParams tp);

// ------------------------------------------------------------------ variance, median, gap fill, artefacts

// Value block RV_BilateralValues; tables t1 power, t2 mask, t3 range weight.
void RV_Task_calcPixelDeNoiseVarianceReduced(TaskFuncParams tp);
void RV_Task_calcPixelDeNoiseMedianReduced(TaskFuncParams tp);
void RV_Task_calcPixelDeNoiseGapfillReduced(TaskFuncParams tp);
void RV_TaskLayer_calcPixelRemoveArtifacts(TaskFuncParams tp);

// The median of nine values by the 19-step exchange network (the array is
// reordered).
uint16_t RV_Median9(uint16_t v[9]);
