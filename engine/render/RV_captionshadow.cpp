// The caption shadow of saving with a crop caption: a box count of caption
// pixels in an 11 x 11 window darkens the pixels around the text.
// Entry point RV_UI_calcCropViewShadowedText (RV_captionshadow.h), stripe body
// RV_task_calcCropViewShadowedText. Works in place; fails with
// RV_ERR_NOBUFFER or RV_ERR_NOMEM before any stripe runs.
#include "engine/render/RV_captionshadow.h"

#include "engine/core/RV_errors.h"
#include "engine/core/RV_math.h"
#include "engine/core/RV_memory.h"
#include "engine/core/RV_records.h"
#include "engine/core/RV_stripes.h"

namespace
{
constexpr int iRADIUS = 5;

struct ShadowValues
{
    uint16_t* image;
    const uint16_t* mask;
    int imageWidth;
    int maskWidth, maskHeight;
    int maskLeft, maskTop;
    int x0, x1;  // region columns [x0, x1) in image coordinates
    int y0;      // first region row
    // Column counts of caption pixels, one row of (x1 - x0 + 2 * radius)
    // entries per stripe.
    int* counts;
    int countLength;
};
}  // namespace

void RV_task_calcCropViewShadowedText(TaskFuncParams record)
{
    const ShadowValues& v = *static_cast<const ShadowValues*>(record.values);
    int* counts = v.counts + static_cast<size_t>(record.stripe) * v.countLength;
    // Mask columns covered by the counters: the region's columns widened by
    // the radius, cut at the mask's edges.
    const int cx0 = RV_imax(v.x0 - v.maskLeft - iRADIUS, 0);
    const int cx1 = RV_imin(v.x1 - v.maskLeft + iRADIUS, v.maskWidth);  // end excluded
    for (int r = v.y0 + record.ystart; r < v.y0 + record.yend; ++r)
    {
        const int my = r - v.maskTop;
        const int wy0 = RV_imax(my - iRADIUS, 0);
        const int wy1 = RV_imin(my + iRADIUS, v.maskHeight - 1);
        // Caption pixels per mask column within the window's rows.
        for (int mx = cx0; mx < cx1; ++mx)
            counts[mx - cx0] = 0;
        for (int wy = wy0; wy <= wy1; ++wy)
        {
            const uint16_t* m = v.mask + (static_cast<size_t>(wy) * v.maskWidth + cx0) * 3;
            for (int mx = cx0; mx < cx1; ++mx, m += 3)
                counts[mx - cx0] += m[0] != 0 ? 1 : 0;
        }
        const int rows = wy1 - wy0 + 1;
        const uint16_t* maskRow = v.mask + static_cast<size_t>(my) * v.maskWidth * 3;
        uint16_t* out = v.image + static_cast<size_t>(r) * v.imageWidth * 3;
        for (int x = v.x0; x < v.x1; ++x)
        {
            const int mx = x - v.maskLeft;
            if (maskRow[mx * 3] != 0)
                continue;
            const int wx0 = RV_imax(mx - iRADIUS, 0);
            const int wx1 = RV_imin(mx + iRADIUS, v.maskWidth - 1);
            int count = 0;
            for (int wx = wx0; wx <= wx1; ++wx)
                count += counts[wx - cx0];
            const int area = rows * (wx1 - wx0 + 1);
            const uint32_t f = static_cast<uint32_t>((area - count) * 256 / area);
            uint16_t* p = out + static_cast<size_t>(x) * 3;
            p[0] = static_cast<uint16_t>((p[0] * f) >> 8);
            p[1] = static_cast<uint16_t>((p[1] * f) >> 8);
            p[2] = static_cast<uint16_t>((p[2] * f) >> 8);
        }
    }
}

int RV_UI_calcCropViewShadowedText(uint16_t* image, const uint16_t* mask, int imageWidth, int maskWidth,
                                   int maskHeight, int textLeft, int textRight, int textTop, int textBottom,
                                   int maskLeft, int maskRight, int maskTop, int maskBottom)
{
    if (image == nullptr || mask == nullptr)
        return RV_ERR_NOBUFFER;
    // The mask rectangle must match the mask and lie in the image's columns.
    maskRight = RV_imin(maskRight, maskLeft + maskWidth);
    maskBottom = RV_imin(maskBottom, maskTop + maskHeight);
    maskRight = RV_imin(maskRight, imageWidth);
    const int x0 = RV_imin(RV_imax(textLeft - iRADIUS, maskLeft), maskRight);
    const int x1 = RV_imin(RV_imax(textRight + iRADIUS, maskLeft), maskRight);
    const int y0 = RV_imin(RV_imax(textTop - iRADIUS, maskTop), maskBottom);
    const int y1 = RV_imin(RV_imax(textBottom + iRADIUS, maskTop), maskBottom);
    if (x1 <= x0 || y1 <= y0 || maskLeft < 0 || maskTop < 0 || maskWidth <= 0 || maskHeight <= 0)
        return RV_OK;

    const int stripes = RV_StripeCount();
    const int countLength = x1 - x0 + 2 * iRADIUS;
    RV_ScopedArray<int> counts(RV_SafeSize(static_cast<size_t>(stripes), static_cast<size_t>(countLength)));
    if (!counts)
        return RV_ERR_NOMEM;

    ShadowValues values{image, mask, imageWidth, maskWidth, maskHeight, maskLeft, maskTop, x0, x1, y0,
                        counts.get(), countLength};
    TaskFuncParams record{};
    record.xstart = x0;
    record.xend = x1;
    record.values = &values;
    RV_RunBasicStripes(RV_task_calcCropViewShadowedText, record, y1 - y0, stripes);
    return RV_OK;
}
