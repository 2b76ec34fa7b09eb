// The compare view and its legend, and the magnified pixel grid.
//
// The compare view fits two RGB16 pictures of the same size into an ARGB
// display buffer (aspect ratio kept, centred along the axis with spare room),
// shows the first on one side of a movable dividing line and the second on
// the other, and can cross-hatch the pixels of chosen luminance bands. The
// luminance bar is the legend of those bands. The pixel grid magnifies a few
// display pixels under the mouse into outlined cells.
//
// Views write alpha 255. A view smaller than 2 x 2 returns -2 and draws
// nothing.
#pragma once

#include <cstdint>

struct TaskFuncParams;

// The picture of imageWidth x imageHeight fitted into the view in whole
// pixels: left, top, right, bottom (right and bottom excluded). The geometry,
// crop and texture views use the same rectangle. Needs positive sizes.
void RV_FitViewRectangle(int viewWidth, int viewHeight, int imageWidth, int imageHeight, int* left, int* top,
                         int* right, int* bottom);

// The fitted rectangle as fractions of the view (left and right of its
// width, top and bottom of its height); null pointers are skipped. Returns 1;
// 0, writing nothing, when a size is not positive.
int RV_UI_previewCompareViewCalcValues(int viewWidth, int viewHeight, int imageWidth, int imageHeight,
                                       float* left, float* top, float* right, float* bottom);

// The compare view. The dividing line runs through (x1, y1) and (x2, y2),
// fractions of the fitted picture, and is extended beyond them; the points
// are exchanged when the first lies lower. A line within 0.01 of horizontal
// puts the left side's picture above it and the right side's below it. The
// first picture (with its gamma flag) is the left side's, the second the
// right side's; the swap flag exchanges them. The rightmost column of the
// picture always shows the right side's picture.
// Luminance bands (L = (R + 2G + B) >> 2 of the raw values), hatched with two
// crossing diagonals of period 4: mode 0 none; 1 within 1/22 of a or of b
// (exclusive); 2 from a to b; 3 up to a and from b on. With the colour flag 0
// the left side is shown in grey. Outside the picture: background colour.
// Returns 1 when drawn; 0 for a missing buffer or an image size that is not
// positive; -2 for a view smaller than 2 x 2; -1 when the row table, the band
// mask or the display gamma table cannot be allocated. Nothing is drawn unless
// the result is 1. The view writes none of the engine's shared tables.
int RV_UI_previewCompareViewLumMode(int viewWidth, int viewHeight, uint32_t* view, int imageWidth,
                                    int imageHeight, const uint16_t* first, float x1, float y1, float x2, float y2,
                                    float a, float b, const uint16_t* second, int gammaFirst, int gammaSecond,
                                    int swap, int lumMode, int colour);

// The legend of the luminance bands: a grey ramp 0..254 from left to right
// (dimmed in mode 0) with ten tick columns, the band levels cross-hatched in a
// pattern of period 6 that `offset` shifts vertically. Returns 1 when drawn;
// 0 for a missing destination; -2 for a bar smaller than 2 x 2.
int RV_UI_previewCompareViewBarLumMode(int width, int height, uint32_t* destination, int lumMode, int offset,
                                       float a, float b);

// Magnifier: each of columns x rows source display pixels fills a cell of
// (width / columns) x (height / rows) destination pixels, outlined in grey 46
// (the centre cell in white; outlines on the destination's edge white).
// Destination pixels beyond the last whole cell are left alone. Returns 0;
// -2 for a missing buffer, no cells, or a destination smaller than 2 x 2.
int RV_UI_previewPixelGrid(int width, int height, int columns, int rows, const uint32_t* source,
                           uint32_t* destination);

// The value block of the compare view's stripe body; rows are view rows.
struct RV_CompareViewValues
{
    uint32_t* view;
    int viewWidth;
    int imageWidth, imageHeight;
    int left, top, right, bottom;   // the fitted picture in view pixels
    const int32_t* divider;         // per view row: first column of the right side
    const uint16_t* leftPicture;
    const uint16_t* rightPicture;
    int leftGamma, rightGamma;      // through the display gamma table
    const int32_t* gamma;           // the display gamma table (RV_DisplayGammaTable)
    const int32_t* bandMask;        // per luminance level: hatch; null: none
    int colour;                     // 0: the left side in grey
};

void RV_task_previewCompareView(TaskFuncParams record);
