// Padding at the borders of a series' frames (RV_borderpadding.cpp).
#pragma once

#include <cstdint>

// What one call of RV_UI_fillBorderPadding looked at, for the tests of its
// cost: both follow the length of the frames' borders, not their area.
struct RV_BorderPaddingCost
{
    // Pixels the search took into flat border regions, over all frames.
    uint64_t searchedPixels = 0;
    // Bytes of the marks and of the search's scratch.
    uint64_t markBytes = 0;
};

// Finds the flat bands along the borders of a series' frames that do not fit
// the other frames there (padding a frame brought along or a move left
// behind, with the blend of its edge and the lines beyond it that a film's
// edge spoiled) and makes their pixels from the frames that record the
// place, mapped to the frame's own exposure; where every frame carries a
// band, or no other frame shows the place above the series' floor (black,
// or a film's fog), the frame continues its own picture to the border (a
// band that every frame carries alike, and that no frame's padding
// elsewhere shows to be padding, stays). The search looks no deeper than an
// eighth of the shorter side (at least 64 pixels) from the border: a flat
// area that goes on deeper is the picture's. images holds `count` RGB16
// frames of width x height in any order (the function orders them by
// brightness); they are changed in place. filledFrames (may be null)
// receives the number of frames changed, cost (may be null) what the call
// looked at. Runs on the calling thread. Results: RV_OK (also with fewer
// than two frames), RV_ERR_NOBUFFER for a null image, RV_ERR_WRONG_SIZE for
// frames whose border ring has more than 2^32 pixels, RV_ERR_NOMEM when its
// marks or tables cannot be had (the frames are then unchanged).
int RV_UI_fillBorderPadding(uint16_t* const* images, int count, int width, int height, int* filledFrames,
                            RV_BorderPaddingCost* cost = nullptr);
