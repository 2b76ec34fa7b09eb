// Internal helpers of the multiscale retinex: the scales, the recursive
// Gaussian (Young and van Vliet: third-order forward and backward recursion
// with coefficients from sigma), the multiscale steps and their value block.
#pragma once

#include <cstdint>

#include "engine/core/RV_records.h"

enum
{
    RV_RX_MAX_SCALES = 16,
    RV_RX_MAX_STRIPES = 32
};

// The sigmas of the current run (filled at the start of every multiscale run).
extern float RetinexScales[RV_RX_MAX_SCALES];

// Coefficient set of the recursive Gaussian.
struct RV_RXCoefs
{
    float B = 0, b0 = 1, b1 = 0, b2 = 0, b3 = 0;
};

// sigma_k = ((k + 1) / count)^2 * (largest / 2) + 2 for k = 0 .. count - 1.
void RV_RX_retinex_scales_distribution(float* scales, int count, int largest);
// The coefficients for sigma.
void RV_RX_compute_coefs3(RV_RXCoefs* coefs, float sigma);
// Filters one line of `length` samples read and written with `stride`,
// forwards then backwards; u and v hold length + 3 floats each.
void RV_RX_gausssmooth(const float* input, float* output, float* u, float* v, int length, int stride,
                       const RV_RXCoefs* coefs);
// The same for stride 1.
void RV_RX_gausssmooth_hor(const float* input, float* output, float* u, float* v, int length,
                           const RV_RXCoefs* coefs);

// The multiscale step: fills the RGB16 `retinex` image from `source`.
// Returns 0, or -1 when its planes cannot be obtained; the retinex image is
// then not written. The luminance form takes one surround from the luminance
// (with the colour map's weights in the adaptive mode, when a map is given).
int RV_MultiscaleRetinex(const uint16_t* source, uint16_t* retinex, int width, int height, int channels,
                         int scales, int category, float spread, float progressStart, float progressRange);
int RV_MultiscaleLumRetinex(const uint16_t* source, uint16_t* retinex, int width, int height, int channels,
                            int scales, int category, float spread, float progressStart, float progressRange,
                            RV_Params* params, const uint16_t* colmap);

// The value block of a retinex run; the passes change the plane pointers,
// the channel and the coefficients between their waits.
struct RV_RetinexValues
{
    int sizex = 0;
    int sizey = 0;
    int channel = 0;                  // the channel of the running scale loop
    int lineLength = 0;               // floats per line buffer
    float weight = 1;                 // 1 / scale count
    float lo = 0, stretch = 1;        // finalize: (acc - lo) * stretch
    float maskFactor = 0;             // intensity a
    RV_RXCoefs coefs;
    bool adaptive = false;
    const float* in = nullptr;        // the filter passes' input plane
    float* out = nullptr;             // and output plane
    float* f1 = nullptr;
    float* acc = nullptr;             // 3 floats per pixel
    float* lines = nullptr;           // stripe k: lines + 2 k lineLength (two buffers)
    const uint16_t* source = nullptr;
    const uint16_t* retinex = nullptr;
    uint16_t* retinexOut = nullptr;
    uint16_t* dest = nullptr;
    const uint16_t* colmap = nullptr;
};

void RV_TaskPre1_calcPixelRetinex(TaskFuncParams tp);
void RV_RX_task_preparebuffer(TaskFuncParams tp);
void RV_RXlum_task_preparebuffer(TaskFuncParams tp);
// Rows of `in` into `out` (ystart..yend are rows) ...
void RV_RX_task_gausssmooth(TaskFuncParams tp);
// ... and columns (ystart..yend are columns).
void RV_RX_task_gausssmooth_columns(TaskFuncParams tp);
void RV_RX_task_sumfirst(TaskFuncParams tp);
void RV_RX_task_sum(TaskFuncParams tp);
void RV_RXlum_task_sumfirst(TaskFuncParams tp);
void RV_RXlum_task_sum(TaskFuncParams tp);
void RV_RX_task_saturate(TaskFuncParams tp);
void RV_RX_task_finalize(TaskFuncParams tp);
void RV_Task_calcPixelRetinex_Reduced(TaskFuncParams tp);
