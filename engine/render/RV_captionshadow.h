// The soft shadow a caption casts on an image when a result is saved with a
// crop caption.
#pragma once

#include <cstdint>

// Darkens `image` (RGB16, row stride imageWidth pixels) in place around a
// caption. `mask` is a maskWidth x maskHeight RGB16 buffer whose first
// channel is non-zero on caption pixels; it covers the image columns
// maskLeft..maskRight-1 and rows maskTop..maskBottom-1. textLeft..textRight
// and textTop..textBottom are the caption's bounding box in image
// coordinates (inclusive).
//
// The treated region is the text box grown by 5 pixels (its end at
// textRight + 5 and textBottom + 5, excluded), limited to the mask
// rectangle. A region pixel whose mask pixel is a caption pixel stays; any
// other pixel is multiplied by f / 256 with
//   f = trunc((area - count) * 256 / area),
// where the window is the mask's 11 x 11 pixels around it (cut at the mask's
// edges), area its pixel count and count its caption pixels. So a pixel six
// or more pixels from every caption pixel keeps its colour.
//
// Row stripes on the task pool; output identical for any thread count.
// Returns RV_OK; RV_ERR_NOBUFFER for a missing buffer; RV_ERR_NOMEM when the
// per-stripe counters cannot be allocated (image untouched). An empty
// region does nothing and returns RV_OK.
int RV_UI_calcCropViewShadowedText(uint16_t* image, const uint16_t* mask, int imageWidth, int maskWidth,
                                   int maskHeight, int textLeft, int textRight, int textTop, int textBottom,
                                   int maskLeft, int maskRight, int maskTop, int maskBottom);
