// Views of the editors that work on an image's geometry: the picture fitted
// into the local-geometry editor's view and the crop window's view with the
// area outside the crop rectangle greyed. Handles, frames and text are drawn
// by the callers. (The caption's shadow on a saved picture is in
// RV_captionshadow.h.)
//
// Views write ARGB display buffers of view width x view height (stride = view
// width, alpha 255) and fit the picture like the compare view
// (RV_FitViewRectangle). A view smaller than 2 x 2 returns -2 and draws
// nothing; sampling positions are limited to the picture.
#pragma once

#include <cstdint>

struct TaskFuncParams;

// The picture's rectangle in the view, in floats without rounding, as
// fractions of the view (left and right of its width, top and bottom of its
// height); null pointers are skipped. Returns 1; 0, writing nothing, when a
// size is not positive.
int RV_UI_previewGeometryViewCalcValues(int viewWidth, int viewHeight, int imageWidth, int imageHeight,
                                        float* left, float* top, float* right, float* bottom);

// The picture, bilinearly sampled, fitted into the view over the background
// colour. `value` and the list of `count` 32-bit values (copied into the
// parameter slots of a zeroed operation record from float 120 on, at most
// the slots' capacity) are handed to the stripes for the editor's overlays;
// the picture does not depend on them. Returns 1 when drawn; 0 while the
// engine reports a running calculation or for a missing buffer or an image
// size that is not positive; -2 for a view smaller than 2 x 2.
int RV_UI_previewGeometryViewGeometries(int viewWidth, int viewHeight, uint32_t* view, int imageWidth,
                                        int imageHeight, const uint16_t* picture, float value,
                                        const int32_t* list, int count);

// The crop view: the picture fitted into the view over the background colour,
// pixels outside the crop rectangle (fractions of the picture) greyed. The
// crop rectangle's border pixels count as outside, so a crop of the whole
// picture leaves a one-pixel grey frame. The fitted rectangle, as fractions
// of the view, goes to the non-null pointers. When the left, top and right
// pointers are all given only the values are stored and nothing is drawn.
// Returns 1; 0 with -1.0 in every given pointer for a missing buffer or an
// image size that is not positive; -2 for a view smaller than 2 x 2.
int RV_UI_previewCropView(int viewWidth, int viewHeight, uint32_t* view, int imageWidth, int imageHeight,
                          const uint16_t* picture, float cropLeft, float cropTop, float cropRight,
                          float cropBottom, float* left, float* top, float* right, float* bottom);

void RV_task_previewGeometryView(TaskFuncParams record);
void RV_task_previewCropView(TaskFuncParams record);
