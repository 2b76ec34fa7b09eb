// Automatic estimators: single numbers measured on an RGB16 image from which
// the automatic optimiser derives its slider values, the automatic
// re-exposure of single exposures, and the search for flat rectangles in
// which noise is measured.
//
// S(p) = R + G + B of a pixel. The noise mask N3 has +1 at the corners, -2 at
// the edge neighbours and +4 at the centre of a 3 x 3 window; the Laplacian
// L3 has +8 at the centre and -1 around it. A sum of absolute responses on S
// becomes a standard deviation on the 0..1 scale through the noise scale
// sum * 0.33333 * (1 / 65535) * sqrt(pi / 2).
//
// The estimators read the image only, run on the calling thread (the
// contrast estimate uses the scratch buffer and the multi-threaded resampler)
// and print a timing line unless the animation mode is 1. Images too small
// for an estimator's window arithmetic (a divisor of 0 or less) give 0 for the
// noise, detail and contrast estimates; the gamma and colour estimates then
// divide by the number of samples taken.
#pragma once

#include <cstdint>

#include "engine/core/RV_records.h"

// Noise estimate x 10 over 3 x 3 windows every `step` pixels (below 1: 1).
float RV_UI_CalcOptimizeDeNoiseValue(int width, int height, const uint16_t* image, int step);
// Detail estimate (Laplacian) over the same windows; its divisor assumes a
// step of 3 whatever the step.
float RV_UI_CalcOptimizeSharpenValue(int width, int height, int step, const uint16_t* image);
// Noise-mask contrast of a copy reduced to at most 400000 pixels; 0.01 when
// the scratch buffer cannot be had.
float RV_UI_CalcOptimizeContrastValue(int width, int height, const uint16_t* image);
// Mean brightness 0..1 over every 2nd pixel of every 2nd row.
float RV_UI_CalcOptimizeGammaValue(int width, int height, const uint16_t* image);
// Colourfulness over every 3rd pixel of every 3rd row.
float RV_UI_CalcOptimizeColorValue(int width, int height, const uint16_t* image);

// Re-exposure curve from slot 0 (a) and slot 1 (b): every channel goes
// through (x)^e with e = (1.5 - b)^1.3 / (1.5 - a)^1.3. Source and
// destination may be the same buffer. RV_OK, RV_ERR_NOMEM when the table
// cannot be allocated (destination unchanged).
int RV_calcOptimizeReExposePicture(int width, int height, const uint16_t* source, uint16_t* destination,
                                   int sourceItemSize, int itemSize, const RV_Params* params);

// Re-exposes the full image and the preview in place so that the average
// luminance of the exposure comes as close as possible to `target`, found by
// a binary search on a quarter-size copy of the preview. Thread-safe: the job
// threads run it for several exposures at once. RV_OK; RV_ERR_NOMEM when a
// buffer cannot be allocated, RV_ERR_NOBUFFER for a missing image or preview
// size; both images are unchanged then.
int RV_UI_OptimizeSingleExpose(int width, int height, int previewWidth, int previewHeight, uint16_t* image,
                               void* unused1, uint16_t* preview, void* unused2, float current, float target);

// The search of RV_UI_OptimizeSingleExpose on its width x height copy (not
// changed): k from 64 in halving steps, v = 0.5 +- k / 128 towards the
// target, each v re-exposing `work` (same size) through `table` (65536
// entries); at most 7 tries. Returns the value whose luminance lay closest to
// the target (0.5 when nothing was tried). Writes the tried values to
// `tried` (room for 7) and their number to `triedCount` when not null.
float RV_SingleExposeSearch(const uint16_t* copy, uint16_t* work, uint16_t* table, int width, int height,
                            float current, float target, float* tried, int* triedCount);

// ---------------------------------------------------------------------------
// Flat-rectangle search for noise measurement, and its display.

enum
{
    RV_NOISEGRID_MAX = 3000
};

// Search state, left by RV_UI_FindBestDeNoiseRectangles for the measuring
// and the display functions. Edges are fractions of the width and height.
extern int NoiseGridam;                    // number of rectangles
extern int NoiseGridk[RV_NOISEGRID_MAX];   // class 1..7; 0 or less: none
extern float NoiseGridx1[RV_NOISEGRID_MAX];
extern float NoiseGridx2[RV_NOISEGRID_MAX];
extern float NoiseGridy1[RV_NOISEGRID_MAX];
extern float NoiseGridy2[RV_NOISEGRID_MAX];
extern float NoiseGridv[RV_NOISEGRID_MAX];  // measured noise
extern int NoiseGridkmin;                   // lowest class found
extern int NoiseGridkspread;                // class range shown
extern float VarianceSum;                   // the masks' sum of the last measurement

// Mean absolute noise response D (returned) and mean brightness of the
// windows of `step`, printed with D / (1 - |0.5 - brightness|).
float RV_UI_CalcDetailValue(int width, int height, const uint16_t* image, int step);
// Noise estimate x 10 restricted to the rectangle [x0, x1) x [y0, y1).
float RV_CalcOptimizeDeNoiseValuePattern3x3(int x0, int x1, int y0, int y1, int width, int height, int step,
                                            const uint16_t* image);
// Noise estimate x 10 with the mask of size 3, 5 or 7 (anything else: 3), as
// stripes on the task pool; leaves the sum in VarianceSum.
float RV_MT_CalcOptimizeDeNoiseValue(int width, int height, const uint16_t* image, int step, int maskSize);
// Classifies the cells of a grid over the image by brightness and range and
// stores the flat ones (classes 1..7) in the search state.
void RV_UI_FindBestDeNoiseRectangles(int width, int height, const uint16_t* image);
// Noise 0..1.999 from the stored rectangles (or from the whole image when
// there are none), measured at full and at a third of the size.
float RV_MT_GetOptimizeDeNoiseValue(int width, int height, const uint16_t* image, int step);
// Greys out everything but the shown rectangles and outlines them.
// RV_OK, RV_ERR_NOMEM (image unchanged), RV_ERR_NOBUFFER.
int RV_UI_ShowDeNoiseRectangles(int width, int height, uint16_t* image);

// Stripe bodies.
void RV_MT_CalcOptimizeDeNoiseValuePattern3x3(TaskFuncParams record);
void RV_task3x3_CalcOptimizeDeNoiseValue(TaskFuncParams record);
void RV_task5x5_CalcOptimizeDeNoiseValue(TaskFuncParams record);
void RV_task7x7_CalcOptimizeDeNoiseValue(TaskFuncParams record);
void RV_task1_ShowDeNoiseRectangles(TaskFuncParams record);
void RV_task2_ShowDeNoiseRectangles(TaskFuncParams record);
