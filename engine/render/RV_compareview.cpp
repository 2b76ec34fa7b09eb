// The compare view and its stripe body.
#include "engine/render/RV_compareview.h"

#include "engine/core/RV_math.h"
#include "engine/core/RV_memory.h"
#include "engine/core/RV_numeric.h"
#include "engine/core/RV_settings.h"
#include "engine/core/RV_stripes.h"
#include "engine/core/RV_tables.h"
#include "engine/render/RV_display.h"

#include <algorithm>

namespace
{
inline uint32_t argb(uint32_t r, uint32_t g, uint32_t b)
{
    return 0xFF000000u | (r << 16) | (g << 8) | b;
}

// The picture fitted into the view with its aspect ratio kept, centred.
void fitPicture(int viewWidth, int viewHeight, int imageWidth, int imageHeight, int* left, int* top, int* right,
                int* bottom)
{
    const int fw = (int)((float)imageWidth * (float)viewHeight / (float)imageHeight);
    if (fw > viewWidth)
    {
        const int fh = (int)((float)imageHeight * (float)viewWidth / (float)imageWidth);
        *top = std::max(0, (viewHeight - fh) / 2);
        *bottom = *top + fh;
        *left = 0;
        *right = viewWidth;
    }
    else
    {
        *left = std::max(0, (viewWidth - fw) / 2);
        *right = *left + fw;
        *top = 0;
        *bottom = viewHeight;
    }
    *left = RV_iclamp(*left, 0, viewWidth);
    *right = RV_iclamp(*right, 0, viewWidth);
    *top = RV_iclamp(*top, 0, viewHeight);
    *bottom = RV_iclamp(*bottom, 0, viewHeight);
}
}  // namespace

void RV_task_previewCompareView(TaskFuncParams t)
{
    const RV_CompareViewValues& v = *static_cast<const RV_CompareViewValues*>(t.values);
    const int fw = v.right - v.left, fh = v.bottom - v.top;
    const float step = (float)v.imageWidth / (float)fw;
    for (int r = v.top + t.ystart; r < v.top + t.yend; ++r)
    {
        const int sy = std::min(v.imageHeight - 1, (int)((float)(r - v.top) / (float)fh * (float)v.imageHeight));
        const int d = std::min(std::max(v.divider[r], v.left), v.right - 1);
        uint32_t* out = v.view + (size_t)r * v.viewWidth;
        for (int x = v.left; x < v.right; ++x)
        {
            const bool leftSide = x < d;
            const uint16_t* picture = leftSide ? v.leftPicture : v.rightPicture;
            const bool gamma = (leftSide ? v.leftGamma : v.rightGamma) != 0;
            const int sx = std::min(v.imageWidth - 1, (int)((float)(x - v.left) * step));
            const uint16_t* p = picture + ((size_t)sy * v.imageWidth + sx) * 3;
            uint32_t c[3];
            for (int k = 0; k < 3; ++k)
                c[k] = (uint32_t)(gamma ? RV_itemp_table[p[k]] : p[k]) >> 8;
            if (v.bandMask)
            {
                const int L = ((int)p[0] + 2 * p[1] + p[2]) >> 2;
                if (v.bandMask[L] && (x % 4 == r % 4 || (x + r + 2) % 4 == 0))
                    for (int k = 0; k < 3; ++k)
                        c[k] = 255 - c[k];
            }
            if (leftSide && v.colour == 0)
                c[0] = c[1] = c[2] = (c[0] + c[1] + c[2]) / 3;
            out[x] = argb(c[0], c[1], c[2]);
        }
    }
}

int RV_UI_previewCompareView(int viewWidth, int viewHeight, uint32_t* view, int imageWidth, int imageHeight,
                             const uint16_t* first, const uint16_t* second, int gammaFirst, int gammaSecond,
                             float left, float top, float right, float bottom)
{
    if (!view || !first || !second || viewWidth < 1 || viewHeight < 1 || imageWidth < 1 || imageHeight < 1)
        return 0;
    RV_ScopedArray<int32_t> divider((size_t)viewHeight);
    if (!divider)
        return 0;

    RV_CompareViewValues values{};
    values.view = view;
    values.viewWidth = viewWidth;
    values.imageWidth = imageWidth;
    values.imageHeight = imageHeight;
    fitPicture(viewWidth, viewHeight, imageWidth, imageHeight, &values.left, &values.top, &values.right,
               &values.bottom);

    const uint32_t background = 0xFF000000u | (RV_UI_GetBackgroundColor() & 0xFFFFFFu);
    for (int y = 0; y < viewHeight; ++y)
    {
        uint32_t* row = view + (size_t)y * viewWidth;
        if (y < values.top || y >= values.bottom)
            std::fill(row, row + viewWidth, background);
        else
        {
            std::fill(row, row + values.left, background);
            std::fill(row + values.right, row + viewWidth, background);
        }
    }

    // The dividing line in view pixels, its first corner the upper one.
    if (top > bottom)
    {
        std::swap(left, right);
        std::swap(top, bottom);
    }
    const int fw = values.right - values.left, fh = values.bottom - values.top;
    const float colA = (float)values.left + (float)RV_truncToInt((float)(fw - 1) * left);
    const float rowA = (float)values.top + (float)RV_truncToInt((float)(fh - 1) * top);
    const float colB = (float)values.left + (float)RV_truncToInt((float)(fw - 1) * right);
    const float rowB = (float)values.top + (float)RV_truncToInt((float)(fh - 1) * bottom);
    const bool vertical = !(RV_fabs(right - left) >= 0.01f);
    const float span = rowB - 1.0f - rowA;
    const float q = span > 0.0f ? 1.0f / span : 1.0f;
    for (int r = 0; r < viewHeight; ++r)
    {
        float column = colA;
        if (!vertical)
        {
            const float t = ((float)r - rowA) * q;
            column = (1.0f - t) * colA + t * colB;
        }
        // Beyond the picture the line is cut to the view (the stripe body
        // cuts it again to the picture).
        divider[r] = RV_truncToInt(RV_clamp(column, -1.0f, (float)viewWidth));
    }
    values.divider = divider.get();
    values.leftPicture = first;
    values.rightPicture = second;
    values.leftGamma = gammaFirst;
    values.rightGamma = gammaSecond;
    values.colour = 1;
    if (gammaFirst != 0 || gammaSecond != 0)
        RV_BuildDisplayGammaTable();
    if (fw > 0 && fh > 0)
    {
        TaskFuncParams record{};
        record.values = &values;
        RV_RunBasic(RV_task_previewCompareView, record, fh);
    }
    return 1;
}
