// Whole-buffer operations on RGB16 images: the polar resampling (rotation,
// zoom and swirl about a centre) that the texture and light operators use to
// turn their textures, and the 32-bit accumulation of image stacking.
#pragma once

#include "engine/core/RV_records.h"

#include <cstdint>

// Resamples `source` into `destination` (same size; they may be the same
// buffer). angle 0.5 leaves the image unturned, 0.75 is a quarter turn;
// twist 0.5 is no swirl; zoom 0 is scale 1; the centre is relative (0..1).
// Outside the source the plain variant is black, the seamless one repeats
// the source. Uses the shared scratch table RV_temp_table as its sine table.
// Returns RV_OK, RV_ERR_NOBUFFER for a null buffer, or RV_ERR_NOMEM when its
// temporary buffer cannot be allocated (nothing written).
int RV_UI_RotateBuffer(int width, int height, const uint16_t* source, uint16_t* destination,
                       float angle, float twist, float zoom, float centerX, float centerY,
                       int seamless);
void RV_TaskPre1_RotateBuffer(TaskFuncParams record);
void RV_Task_RotateBuffer(TaskFuncParams record);
void RV_Task_RotateBufferSeemless(TaskFuncParams record);

// Adds every 16-bit sample of `image` to the 32-bit sum at the same index of
// `accumulation` (width x height x 3 sums, allocated and zeroed by the
// caller). No overflow check: the sums hold 65537 full-scale frames.
// Returns RV_OK, or RV_ERR_NOBUFFER for a null buffer.
int RV_UI_calcAddToStack(int width, int height, uint32_t* accumulation, const uint16_t* image);
void RV_Task_calcPixelAddToStack(TaskFuncParams record);
