// The radar compare view: the pixels around a chosen point of the image at
// 1:1 scale, the left half from the picture before post-processing and the
// right half from the picture after it (or their difference), with a centre
// line and an optional dashed frame. Both functions run on the calling
// thread and write ARGB display words (alpha 255) with a row stride in
// pixels.
#pragma once

#include <cstdint>

// Background colour everywhere, the centre column (width >> 1) half-blended
// with the brighter line colour. Returns 0; -2 for a missing destination or
// a view smaller than 2 x 2.
int RV_UI_argb_clearRadarCompare(uint32_t* destination, int width, int height, int stride);

// The window of view size around the centre (fractions of the image, the
// window kept inside the image where it fits): mode 0 shows picture A left of
// the centre column and picture B from it on; mode 1 shows A on the left and
// ((B - A) >> 8) + 128 per channel on the right (equal pictures: grey 128);
// other modes leave the picture area as it was. Positions outside the image
// are black. Then the outer rows and columns are halved, the centre column is
// half-blended with the brighter line colour and, with the frame flag, a
// dashed frame 3 pixels wide is drawn in the brightest line colour.
// Returns 0; -2 for a missing destination, a missing picture (modes 0 and 1)
// or a view smaller than 2 x 2.
int RV_UI_argb_paintRadarCompare(uint32_t* destination, int viewWidth, int viewHeight, int stride,
                                 int imageWidth, int imageHeight, const uint16_t* before, const uint16_t* after,
                                 int mode, int frame, float centreX, float centreY);
