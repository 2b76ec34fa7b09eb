// The compare view: two RGB16 pictures of the same size fitted into an ARGB
// display buffer with their aspect ratio kept, one on each side of a
// dividing line; the view outside the fitted picture takes the background
// colour.
#pragma once

#include <cstdint>

struct TaskFuncParams;

// The compare rectangle (fractions of the picture) gives the dividing line
// from its first corner (left, top) to its second (right, bottom); the
// corners are swapped when the first lies below the second, and the line is
// vertical when their x differ by less than 0.01. The first picture shows
// left of the line, the second right of it, each through the display gamma
// when its flag is set. Returns 1 after drawing; 0, with nothing drawn, when
// a buffer is missing, a size is not positive or the row table cannot be
// allocated.
int RV_UI_previewCompareView(int viewWidth, int viewHeight, uint32_t* view, int imageWidth, int imageHeight,
                             const uint16_t* first, const uint16_t* second, int gammaFirst, int gammaSecond,
                             float left, float top, float right, float bottom);

// The value block of the compare view's stripe body. The stripes' rows are
// counted from the top of the fitted picture.
struct RV_CompareViewValues
{
    uint32_t* view;
    int viewWidth;
    int imageWidth, imageHeight;
    int left, top, right, bottom;   // the fitted picture in view pixels
    const int32_t* divider;         // per view row: first column of the right side
    const uint16_t* leftPicture;
    const uint16_t* rightPicture;
    int leftGamma, rightGamma;      // through the display gamma table RV_itemp_table
    const int32_t* bandMask;        // per luminance level: hatch; null: none
    int colour;                     // 0: the left side in grey
};

void RV_task_previewCompareView(TaskFuncParams record);
