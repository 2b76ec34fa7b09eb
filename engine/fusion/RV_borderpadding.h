// Padding at the borders of a series' frames (RV_borderpadding.cpp).
#pragma once

#include <cstdint>

// Finds the flat bands along the borders of a series' frames that do not fit
// the other frames there (padding a frame brought along or a move left
// behind, with the blend of its edge) and makes their pixels from the frames
// that record the place, mapped to the frame's own exposure. images holds
// `count` RGB16 frames of width x height, ordered from the darkest to the
// brightest; they are changed in place. filledFrames (may be null) receives
// the number of frames changed. Runs on the calling thread. Results: RV_OK
// (also with fewer than two frames), RV_ERR_NOBUFFER for a null image,
// RV_ERR_NOMEM when its masks cannot be had (the frames are then unchanged).
int RV_UI_fillBorderPadding(uint16_t* const* images, int count, int width, int height, int* filledFrames);
