// Value blocks and stripe tasks of the denoise and sharpen operators, for
// the drivers of this folder and for operators elsewhere that run them.
#pragma once

#include <atomic>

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
// ------------------------------------------------------------------ HD patch filters

struct RV_HDValues : RV_OpValues
{
    float a = 1.0f;                     // spatial scale of the patch Gaussian
    float h = 0;                        // range width
    int K = 1, L = 1;                   // patch and search radius
    int level = 0;                      // quality level 0..9
    int curveSlot = 2;                  // slot of the masking curve
    float* plane = nullptr;             // RGB (3) or RGBL (4) floats per pixel
    const uint16_t* classmap = nullptr; // ClassHD: range, mean per pixel
    float* lumring = nullptr;           // luminance tasks: rings of rows of the search band (l, r, g, b planes)
    size_t ringStride = 0;              // floats per ring in lumring
    int ringRows = 0;                   // rows per ring in lumring (2 (L + K) + 8)
    int ringStripes = 0;                // rings in lumring (at most 32)
    std::atomic<uint32_t>* ringsBusy = nullptr;  // bit i: ring i is taken by a running task
};
// Range weights for h into RV_temp_table, the curve of curveSlot into
// RV_temp2_table; table entries [ystart, yend).
void RV_TaskPre2_calcPixelDeNoiseHD(TaskFuncParams tp);
void RV_TaskPre2_calcPixelDeNoiseLumHD(TaskFuncParams tp);
// Rows [ystart, yend) of the RGB / RGBL float plane and of the class map.
void RV_TaskPre1_calcPixelDeNoiseHD(TaskFuncParams tp);
void RV_TaskPre1_calcPixelDeNoiseLumHD(TaskFuncParams tp);
void RV_TaskPre1_calcPixelDeNoiseLumClassHD(TaskFuncParams tp);
// Chrominance row tasks: rows [ystart, yend), all columns.
void RV_Task_calcPixelDeNoiseHDReduced(TaskFuncParams tp);
void RV_Task_calcPixelHDSharpenReduced(TaskFuncParams tp);
// Luminance tasks for patch radius 1 or 2: rows [ystart, yend), all columns;
// a task uses ring i (lumring + i x ringStride floats) that it marks taken in
// ringsBusy for its run (without a free ring it takes the general path).
void RV_Task_calcPixelDeNoiseLumHDk1Reduced(TaskFuncParams tp);
void RV_Task_calcPixelDeNoiseLumHDk2Reduced(TaskFuncParams tp);
void RV_Task_calcPixelDeNoiseLumClassHDk2Reduced(TaskFuncParams tp);
void RV_Task_calcPixelHDLumSharpenk1Reduced(TaskFuncParams tp);
void RV_Task_calcPixelHDLumSharpenk2Reduced(TaskFuncParams tp);
// The range width h = (1 - (1 - ps)^0.5) (s^2 ps factor) + 0.000001 (factor
// 0.27 for the chrominance forms, 0.09 for the luminance forms), s = slot 0.
float RV_HDRangeWidth(const RV_Params* params, float factor);
// The quality level (int)(q 9 + 0.1), kept within 0..9.
int RV_HDLevel(float q);
// For tests: every pixel takes the clipped (general) path.
void RV_HDSetGeneralPathOnly(bool on);
