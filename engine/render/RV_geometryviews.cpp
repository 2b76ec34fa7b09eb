// The geometry editor's view and the crop view. Each
// driver checks its buffers, fills what lies outside the picture on the
// calling thread and runs its stripe body over the picture's rows.
#include "engine/render/RV_geometryviews.h"

#include "engine/core/RV_errors.h"
#include "engine/core/RV_math.h"
#include "engine/core/RV_records.h"
#include "engine/core/RV_samplers.h"
#include "engine/core/RV_settings.h"
#include "engine/core/RV_stripes.h"
#include "engine/render/RV_compareview.h"

#include <algorithm>
#include <cstring>

namespace
{
// Draws an RGB16 picture fitted into an ARGB view, either smoothly sampled for the geometry editor
// or with everything outside a crop rectangle dimmed to grey. Each driver fills an
// SPictureViewValues, gets the whole-pixel rectangle from RV_FitViewRectangle, paints the
// background first and then calls runOverPicture. Stripe rows are counted from the top of the
// fitted picture, so the bodies add the rectangle's top to reach view rows. The values block is a
// local of the driver and has to outlive the stripes. RV_UI_previewGeometryViewCalcValues stands
// apart: it computes the fit in floats and draws nothing.
inline uint32_t argb(uint32_t r, uint32_t g, uint32_t b)
{
    return 0xFF000000u | (r << 16) | (g << 8) | b;
}

// The mask drops whatever the setting holds above its 24 colour bits, so the alpha is 255 in any
// case.
inline uint32_t backgroundWord()
{
    return 0xFF000000u | (RV_UI_GetBackgroundColor() & 0xFFFFFFu);
}

// Shared by both stripe bodies. The drivers zero it first, so the fields belonging to the other
// view stay 0 or null.
struct SPictureViewValues
{
    uint32_t* view;
    int viewWidth;
    int imageWidth, imageHeight;
    const uint16_t* picture;
    int left, top, right, bottom;
    // Geometry view: the editor's values (not used by the picture).
    const RV_Params* params;
    float value;
    int hasList;
    // Crop view: the crop rectangle in view pixels (exclusive on all sides).
    int cl, ct, cr, cb;
};

// Leaves the picture's rectangle untouched, since the stripe body writes each of its pixels. Needs
// 0 <= left <= right <= viewWidth, or the side fills would leave the row.
void fillView(uint32_t* view, int viewWidth, int viewHeight, int left, int top, int right, int bottom)
{
    const uint32_t background = backgroundWord();
    for (int y = 0; y < viewHeight; ++y)
    {
        uint32_t* row = view + (size_t)y * viewWidth;
        if (y < top || y >= bottom)
            std::fill(row, row + viewWidth, background);
        else
        {
            std::fill(row, row + left, background);
            std::fill(row + right, row + viewWidth, background);
        }
    }
}

void runOverPicture(RV_TaskFunc task, SPictureViewValues& values)
{
    const int fh = values.bottom - values.top;
    // A very long or thin picture can shrink to no whole column or row; then the background is all
    // that is shown.
    if (values.right - values.left < 1 || fh < 1)
        return;
    TaskFuncParams record{};
    record.values = &values;
    RV_RunBasic(task, record, fh);
}
}  // namespace

int RV_UI_previewGeometryViewCalcValues(int viewWidth, int viewHeight, int imageWidth, int imageHeight,
                                        float* left, float* top, float* right, float* bottom)
{
    if (viewWidth < 1 || viewHeight < 1 || imageWidth < 1 || imageHeight < 1)
        return 0;
    const float vw = (float)viewWidth, vh = (float)viewHeight;
    float l, t, r, b;
    // Width of the picture when it takes the full view height. A 100 x 100 picture in a 400 x 200
    // view gives 200, leaving 100 on each side: the fractions are 0.25, 0, 0.75 and 1.
    const float fw = (float)imageWidth * vh / (float)imageHeight;
    if (vw >= fw)
    {
        const float unclamped = (vw - fw) * 0.5f;
        l = std::max(0.0f, unclamped);
        r = fw + unclamped;
        t = 0.0f;
        b = vh;
    }
    else
    {
        // Too wide at full height, so the width is filled instead: the same picture in a 200 x 400
        // view is 200 high and lies between 0.25 and 0.75 of the height.
        const float fh = (float)imageHeight * vw / (float)imageWidth;
        t = (vh - fh) * 0.5f;
        b = fh + t;
        l = 0.0f;
        r = vw;
    }
    // Clamped before the division, so float rounding cannot push a fraction outside 0 to 1.
    if (left)
        *left = RV_clamp(l, 0.0f, vw) / vw;
    if (top)
        *top = RV_clamp(t, 0.0f, vh) / vh;
    if (right)
        *right = RV_clamp(r, 0.0f, vw) / vw;
    if (bottom)
        *bottom = RV_clamp(b, 0.0f, vh) / vh;
    return 1;
}

void RV_task_previewGeometryView(TaskFuncParams t)
{
    const SPictureViewValues& v = *static_cast<const SPictureViewValues*>(t.values);
    // Dividing by the column count plus one keeps the last sample short of the far edge: a picture
    // 400 wide in 199 columns has a step of 2, and the last column samples at 396.
    const float xs = (float)v.imageWidth / (float)(v.right - v.left + 1);
    const float ys = (float)v.imageHeight / (float)(v.bottom - v.top + 1);
    for (int r = v.top + t.ystart; r < v.top + t.yend; ++r)
    {
        uint32_t* out = v.view + (size_t)r * v.viewWidth;
        const float sy = (float)(r - v.top) * ys;
        for (int x = v.left; x < v.right; ++x)
        {
            int red, green, blue;
            RV_tex2D16intBilinearToInt(v.imageWidth, v.imageHeight, v.picture, &red, &green, &blue,
                                       (float)(x - v.left) * xs, sy);
            out[x] = argb((uint32_t)red >> 8, (uint32_t)green >> 8, (uint32_t)blue >> 8);
        }
    }
}

int RV_UI_previewGeometryViewGeometries(int viewWidth, int viewHeight, uint32_t* view, int imageWidth,
                                        int imageHeight, const uint16_t* picture, float value,
                                        const int32_t* list, int count)
{
    // Returns before the view is touched, so during a calculation the buffer keeps its previous
    // contents.
    if (RV_UI_GetIsCalculatingMode() != 0 || !view || !picture || imageWidth < 1 || imageHeight < 1)
        return 0;
    if (viewWidth < 2 || viewHeight < 2)
        return RV_ERR_NOBUFFER;
    SPictureViewValues values{};
    values.view = view;
    values.viewWidth = viewWidth;
    values.imageWidth = imageWidth;
    values.imageHeight = imageHeight;
    values.picture = picture;
    RV_FitViewRectangle(viewWidth, viewHeight, imageWidth, imageHeight, &values.left, &values.top,
                        &values.right, &values.bottom);
    fillView(view, viewWidth, viewHeight, values.left, values.top, values.right, values.bottom);

    RV_Params params;
    std::memset(&params, 0, sizeof params);
    // Also keeps a negative count away from the conversion to size_t below, where it would become
    // huge.
    values.hasList = list != nullptr && count > 0;
    if (values.hasList)
    {
        // count is in 32-bit values, not slots. A longer list is cut to the capacity of params,
        // and a shorter one leaves the remaining slots at zero.
        const size_t n = std::min((size_t)count, (size_t)RV_PARAM_SLOTS * RV_PARAM_SLOT_SIZE);
        std::memcpy(&params.p[0][0], list, n * sizeof(int32_t));
    }
    values.params = &params;
    values.value = value;
    runOverPicture(RV_task_previewGeometryView, values);
    return 1;
}

void RV_task_previewCropView(TaskFuncParams t)
{
    const SPictureViewValues& v = *static_cast<const SPictureViewValues*>(t.values);
    const float fw = (float)(v.right - v.left), fh = (float)(v.bottom - v.top);
    const int lastColumn = v.imageWidth - 1;
    for (int r = v.top + t.ystart; r < v.top + t.yend; ++r)
    {
        uint32_t* out = v.view + (size_t)r * v.viewWidth;
        // Nearest row: with 200 view rows for 1000 picture rows, row 50 reads 50 / 200 * 1000 =
        // 250. The limit guards against float rounding reaching imageHeight.
        const int sy = std::min(v.imageHeight - 1, (int)((float)(r - v.top) / fh * (float)v.imageHeight));
        const uint16_t* row = v.picture + (size_t)sy * v.imageWidth * 3;
        // Strict comparisons: the edge rows ct and cb themselves count as outside. The row test is
        // made once, ahead of the column loop.
        const bool rowInside = v.ct < r && r < v.cb;
        for (int x = v.left; x < v.right; ++x)
        {
            const int sx = std::min(lastColumn, (int)((float)(x - v.left) / fw * (float)v.imageWidth));
            const uint16_t* p = row + (size_t)sx * 3;
            const uint32_t red = p[0] >> 8, green = p[1] >> 8, blue = p[2] >> 8;
            if (rowInside && v.cl < x && x < v.cr)
                out[x] = argb(red, green, blue);
            else
            {
                // Averages the luminance byte with 32, which dims the surroundings and flattens
                // their contrast: black becomes 16 and white 143.
                const uint32_t g = (((red + 2 * green + blue) >> 2) + 32) >> 1;
                out[x] = argb(g, g, g);
            }
        }
    }
}

int RV_UI_previewCropView(int viewWidth, int viewHeight, uint32_t* view, int imageWidth, int imageHeight,
                          const uint16_t* picture, float cropLeft, float cropTop, float cropRight,
                          float cropBottom, float* left, float* top, float* right, float* bottom)
{
    // Passing left, top and right together asks for the fractions without drawing; bottom plays no
    // part in the choice. If one of the three is null the view is drawn, and the pointers that are
    // given are still filled.
    const bool valuesOnly = left && top && right;
    if (!view || !picture || imageWidth < 1 || imageHeight < 1)
    {
        // -1 marks the outputs as invalid. The return for a view that is too small, further down,
        // leaves them unwritten.
        for (float* p : {left, top, right, bottom})
            if (p)
                *p = -1.0f;
        return 0;
    }
    if (viewWidth < 2 || viewHeight < 2)
        return RV_ERR_NOBUFFER;
    SPictureViewValues values{};
    values.view = view;
    values.viewWidth = viewWidth;
    values.imageWidth = imageWidth;
    values.imageHeight = imageHeight;
    values.picture = picture;
    RV_FitViewRectangle(viewWidth, viewHeight, imageWidth, imageHeight, &values.left, &values.top,
                        &values.right, &values.bottom);
    if (!valuesOnly)
    {
        const uint32_t background = backgroundWord();
        for (int y = 0; y < viewHeight; ++y)
            std::fill(view + (size_t)y * viewWidth, view + (size_t)(y + 1) * viewWidth, background);
        const int fw = values.right - values.left, fh = values.bottom - values.top;
        // Crop values that are not numbers count as 0; the others stay within -2..2.
        auto usable = [](float f) { return f == f ? RV_clamp(f, -2.0f, 2.0f) : 0.0f; };
        cropLeft = usable(cropLeft);
        cropTop = usable(cropTop);
        cropRight = usable(cropRight);
        cropBottom = usable(cropBottom);
        // The edges are exclusive and shift by one depending on the half they lie in. With fw =
        // 201, cropLeft 0.25 gives offset 50 and the first coloured column is 51; cropLeft 0.75
        // gives 150 - 1 = 149 and the first is 150.
        values.cl = values.left + RV_f2int((float)(fw - 1) * cropLeft) - (cropLeft >= 0.5f ? 1 : 0);
        values.ct = values.top + RV_f2int((float)(fh - 1) * cropTop) - (cropTop >= 0.5f ? 1 : 0);
        // Mirrors the left edge: with fw = 201, cropRight 0.75 gives 150 and the last coloured
        // column is 149, while 0.25 gives 50 + 1 and the last is 50. If the edges are crossed, no
        // pixel passes both tests and the whole picture is grey.
        values.cr = values.left + RV_f2int((float)(fw - 1) * cropRight) + (cropRight <= 0.5f ? 1 : 0);
        values.cb = values.top + RV_f2int((float)(fh - 1) * cropBottom) + (cropBottom <= 0.5f ? 1 : 0);
        runOverPicture(RV_task_previewCropView, values);
    }
    // Taken from the whole-pixel rectangle, so the fractions match the drawn picture exactly,
    // unlike the unrounded ones of the geometry view.
    if (left)
        *left = (float)values.left / (float)viewWidth;
    if (top)
        *top = (float)values.top / (float)viewHeight;
    if (right)
        *right = (float)values.right / (float)viewWidth;
    if (bottom)
        *bottom = (float)values.bottom / (float)viewHeight;
    return 1;
}
