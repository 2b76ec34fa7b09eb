// Internal helpers of the focus-stacking weight operators (RV_focusstack.cpp).
// The operators themselves are declared in RV_fusion.h.
#pragma once

#include "engine/core/RV_records.h"

// The working scale of the first pass (halo value 1..10, radius value, image
// size). The operators always work at full size: the result is 1.
float CalcFocusScaling(float halo, float radius, int width, int height);

// The contrast threshold for a width x height image: the base threshold t is
// divided by (megapixels)^e above one megapixel, then scaled by the radius
// value q (factor 1 at q = 0.75, 3.625 at q = 0, 0.55 at q = 1).
float CalcThresholdByResolution(int width, int height, float t, float e, float q);

// Stripe bodies. Preparation stripes turn the source into the operator's
// plane (luminance, or plane A with its 4-wide sums in plane B); main stripes
// average the plane over each pixel's window into the weight map; the sum and
// division stripes of the pyramid operators accumulate and average the three
// scales.
void RV_TaskPre2_calcPixelHDRfocusstacklin(TaskFuncParams record);
void RV_TaskPre2_calcPixelHDRfocusstacklum(TaskFuncParams record);
void RV_TaskPre2_calcPixelHDRfocusstackrgb(TaskFuncParams record);
void RV_TaskPre2_calcPixelHDRfocusstackvar(TaskFuncParams record);
void RV_TaskPre2_calcPixelHDRfocusstackmse(TaskFuncParams record);
void RV_TaskPre2_calcPixelHDRfocusstackmce(TaskFuncParams record);
void RV_Task_calcPixelHDRfocusstacklin(TaskFuncParams record);
void RV_Task_calcPixelHDRfocusstacklum(TaskFuncParams record);
void RV_Task_calcPixelHDRfocusstackrgb(TaskFuncParams record);
void RV_Task_calcPixelHDRfocusstackvar(TaskFuncParams record);
void RV_Task_calcPixelHDRfocusstackmse(TaskFuncParams record);
void RV_Task_calcPixelHDRfocusstackmce(TaskFuncParams record);
void RV_Tasksum_calcPixelHDRfocusstackpyramidmse(TaskFuncParams record);
void RV_Tasksum_calcPixelHDRfocusstackpyramidmce(TaskFuncParams record);
void RV_Taskdiv_calcPixelHDRfocusstackpyramidmse(TaskFuncParams record);
void RV_Taskdiv_calcPixelHDRfocusstackpyramidmce(TaskFuncParams record);
