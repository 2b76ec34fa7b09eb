// Selective-painter brushes on coverage masks and the half-scale luminance
// map.
#include "engine/core/RV_selectivebrush.h"

#include "engine/core/RV_stripes.h"

#include <algorithm>

uint16_t RV_SP_Brush[RV_SP_BRUSH_SIZE * RV_SP_BRUSH_SIZE];
uint16_t RV_SP_BrushLumBase[RV_SP_BRUSH_SIZE * RV_SP_BRUSH_SIZE];

uint16_t* RV_UI_GetSPLumBaseBrushPointer()
{
    return RV_SP_BrushLumBase;
}

namespace
{
template <bool Add>
void stampBrush(TaskFuncParams t)
{
    // The brush centre, column and row 512, lands on mask pixel (centreX, centreY): with centreX
    // 600, brush column 512 writes mask column 600 and column 0 writes column 88. Nothing is
    // checked here, so the record must already be clipped to the mask.
    const RV_SPBrushValues& v = *static_cast<const RV_SPBrushValues*>(t.values);
    for (int by = t.ystart; by < t.yend; ++by)
    {
        const uint16_t* brush = RV_SP_Brush + (size_t)by * RV_SP_BRUSH_SIZE;
        uint16_t* target = v.mask + (size_t)(by + v.centreY - RV_SP_BRUSH_CENTER) * v.maskWidth +
                           (v.centreX - RV_SP_BRUSH_CENTER);
        for (int bx = t.xstart; bx < t.xend; ++bx)
        {
            // The sum is formed in int because 60000 + 10000 would wrap to 4464 in 16 bits; here
            // it stops at 65535.
            const int value = Add ? std::min(65535, (int)target[bx] + brush[bx])
                                  : std::max(0, (int)target[bx] - brush[bx]);
            target[bx] = (uint16_t)value;
        }
    }
}

struct LuminanceMapValues
{
    const uint16_t* pixels;
    int16_t* map;
    int width;
    int rowOffset;  // the first row of the widened rectangle
};
}  // namespace

void RV_Task_AddSPBrushToMask(TaskFuncParams record)
{
    stampBrush<true>(record);
}

void RV_Task_SubSPBrushToMask(TaskFuncParams record)
{
    stampBrush<false>(record);
}

void RV_Task_CalcSPSignedLuminanceMap(TaskFuncParams t)
{
    const LuminanceMapValues& v = *static_cast<const LuminanceMapValues*>(t.values);
    // The record counts rows from the top of the widened rectangle, so rowOffset turns them into
    // image rows.
    for (int y = t.ystart + v.rowOffset; y < t.yend + v.rowOffset; ++y)
    {
        const uint16_t* p = v.pixels + ((size_t)y * v.width + t.xstart) * 3;
        int16_t* m = v.map + (size_t)y * v.width;
        // White gives 196605 / 3 = 65535, and the shift makes it 32767, the largest value an
        // int16_t holds.
        for (int x = t.xstart; x < t.xend; ++x, p += 3)
            m[x] = (int16_t)((((int)p[0] + p[1] + p[2]) / 3) >> 1);
    }
}

void RV_CalcSPSignedLuminanceMap(const RV_SPImageData* image, int16_t* map, int x0, int y0, int x1, int y1,
                                 int margin)
{
    if (!image || !image->pixels || !map)
        return;
    const int xs = std::max(0, x0 - margin), xe = std::min(image->width, x1 + margin);
    const int ys = std::max(0, y0 - margin), ye = std::min(image->height, y1 + margin);
    if (xe <= xs || ye <= ys)
        return;
    LuminanceMapValues values{image->pixels, map, image->width, ys};
    TaskFuncParams record{};
    record.xstart = xs;
    record.xend = xe;
    // The record points at a local, so RV_RunBasic has to finish its stripes before this function
    // returns.
    record.values = &values;
    RV_RunBasic(RV_Task_CalcSPSignedLuminanceMap, record, ye - ys);
}
