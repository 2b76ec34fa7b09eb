// Views of exposure weights: the grey weight-map view and the weighted-fusion
// view that shows up to three exposures' weights in the colour channels over
// the picture. Both write 32-bit ARGB display buffers (alpha 255).
//
// Sampling positions are limited to the source, so a source rectangle
// reaching past the edge repeats the edge pixels. Both return 0 after
// drawing, or -2 (nothing drawn) for a missing buffer, a source that is not
// positive in size, a view smaller than 2 x 2 or a rectangle corner that is
// not a number within +-10^7; -1 (nothing drawn) when a table of the views
// cannot be allocated. The views write none of the engine's shared tables.
#pragma once

#include <cstdint>

struct TaskFuncParams;

// Grey view of an automatic weight map combined with a manual map (signed,
// through the merge weight table of the last merge, RV_MergeWeightViewTable),
// nearest-neighbour sampled like the picture view.
int RV_UI_previewWeightmap(const uint16_t* weights, const int16_t* manual, uint32_t* destination, float width,
                            float height, float stride, float sourceWidth, float sourceHeight, float left,
                            float top, float right, float bottom);

// The picture blended with the weights of up to three exposures in red, green
// and blue: blend 0 shows the picture, 1 only the weights (blend is limited to
// 0..1). Every map may be null: a missing weight map counts as 0, a missing
// manual map adds nothing. With the limit-pixel mode on, the picture shows as
// clipping marks (on the calling thread, without gamma).
int RV_UI_previewWeightmapFusion(int width, int height, int stride, int sourceWidth, int sourceHeight,
                                  const uint16_t* picture, float left, float top, float right, float bottom,
                                  float blend, const uint16_t* weights1, const uint16_t* weights2,
                                  const uint16_t* weights3, const int16_t* manual1, const int16_t* manual2,
                                  const int16_t* manual3, uint32_t* destination, int gammaFlag);
void RV_task_previewWeightmapFusion(TaskFuncParams record);
