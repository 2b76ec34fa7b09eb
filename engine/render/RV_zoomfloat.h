// Box-filtered zoom of a float RGB picture (three floats per pixel).
#pragma once

// Resamples the source rectangle [left, right) x [top, bottom) (source
// pixels) into width x height destination pixels, rows trunc(stride) pixels
// apart. Each destination pixel is the mean of (2 kx + 1) x (2 ky + 1)
// bilinear samples spread over its footprint, kx = trunc(scale x) / 2 and
// ky = trunc(scale y) / 2; with a rectangle of the destination's size this
// copies. Neighbours are clamped to the source. Null buffers or sizes that
// are not positive draw nothing. Runs on the calling thread.
void RV_UI_zoomPreviewPictureInterpolateQuantize(const float* source, float* destination, float width,
                                                 float height, float stride, float sourceWidth,
                                                 float sourceHeight, float left, float top, float right,
                                                 float bottom);
