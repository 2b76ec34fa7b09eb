// Preview resolution and zoom resampling: the engine's only scaler.
//
// Every resampler takes the same eleven arguments, all sizes and coordinates
// as floats holding whole numbers:
//   source (row stride = source width), destination, destination width,
//   height (rows written) and row stride in pixels, source width and height,
//   and the source rectangle left, top, right, bottom (right and bottom
//   excluded).
// The scales are xs = (right - left) / width and ys = (bottom - top) / height
// source pixels per destination pixel. Interpolation weights are 14-bit fixed
// point. A null buffer or a destination size that is not positive writes
// nothing; no resampler reports an error.
#pragma once

#include <cstdint>

// Preview size of a width x height image under a budget of `megapixels`:
// writes the truncated sizes, the factor (when the pointer is not null) and
// sets the engine's preview scaling factor.
void RV_UI_calcPreviewResolution(float* previewWidth, float* previewHeight, float* factor, float width,
                                 float height, float megapixels);

// Copy when the rectangle has the destination's size, bilinear when either
// scale is below 2, box average otherwise.
void RV_UI_zoomPreviewPicture(const uint16_t* source, uint16_t* destination, float width, float height,
                              float stride, float sourceWidth, float sourceHeight, float left, float top,
                              float right, float bottom);
void RV_MT_zoomPreviewPicture(const uint16_t* source, uint16_t* destination, float width, float height,
                              float stride, float sourceWidth, float sourceHeight, float left, float top,
                              float right, float bottom);

// Equal-size copy of the rectangle (nothing is written when the rectangle
// does not lie within the source).
void RV_UI_zoomPreviewPictureSimple(const uint16_t* source, uint16_t* destination, float width, float height,
                                    float stride, float sourceWidth, float sourceHeight, float left, float top,
                                    float right, float bottom);

// Bilinear resampling of an RGB16 picture.
void RV_UI_zoomPreviewPictureInterpolate(const uint16_t* source, uint16_t* destination, float width,
                                         float height, float stride, float sourceWidth, float sourceHeight,
                                         float left, float top, float right, float bottom);
void RV_MT_zoomPreviewPictureInterpolate(const uint16_t* source, uint16_t* destination, float width,
                                         float height, float stride, float sourceWidth, float sourceHeight,
                                         float left, float top, float right, float bottom);

// Box-average reduction of an RGB16 picture.
void RV_UI_zoomPreviewPictureInterpolateLowQuantize(const uint16_t* source, uint16_t* destination, float width,
                                                    float height, float stride, float sourceWidth,
                                                    float sourceHeight, float left, float top, float right,
                                                    float bottom);
void RV_MT_zoomPreviewPictureInterpolateLowQuantize(const uint16_t* source, uint16_t* destination, float width,
                                                    float height, float stride, float sourceWidth,
                                                    float sourceHeight, float left, float top, float right,
                                                    float bottom);

// Box-average reduction of a signed 16-bit map; its window is one sample
// wider and taller than the picture version's (inclusive on both sides).
void RV_UI_zoomPreviewWeightmapInterpolateLowQuantize(const int16_t* source, int16_t* destination, float width,
                                                      float height, float stride, float sourceWidth,
                                                      float sourceHeight, float left, float top, float right,
                                                      float bottom);
// The same in row stripes on the task pool (for callers that are not stripe
// tasks themselves): the same values.
void RV_MT_zoomPreviewWeightmapInterpolateLowQuantize(const int16_t* source, int16_t* destination, float width,
                                                      float height, float stride, float sourceWidth,
                                                      float sourceHeight, float left, float top, float right,
                                                      float bottom);

// Bilinear resampling of an unsigned 16-bit map.
void RV_MT_zoomWeightBufferInterpolate(const uint16_t* source, uint16_t* destination, float width, float height,
                                       float stride, float sourceWidth, float sourceHeight, float left, float top,
                                       float right, float bottom);

struct TaskFuncParams;
// Stripe bodies.
void RV_task_zoomPreviewPictureInterpolate(TaskFuncParams record);
void RV_task_zoomPreviewPictureInterpolateLowQuantize(TaskFuncParams record);
void RV_task_zoomWeightBufferInterpolate(TaskFuncParams record);
