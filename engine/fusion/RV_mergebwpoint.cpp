// The merge's automatic black and white point. Its two points are those of
// the weighed black/white point (quantiles of the histogram of all channel
// values, clip share of slot 0 "Spreizung"), but the stretch moves each
// pixel's luminance and scales the pixel's three channels by one factor.
//
// Stretching every channel on its own from the common black point would
// take the same amount off each channel: where the black point lies at a
// coloured floor (a film's fog, a sensor's offset) the shadows keep that
// floor's colour difference while their level falls, so their colour is
// multiplied (wooden vaults turn orange-red). One factor per pixel keeps the
// merged colour; a channel above the white point clips as before.
#include "engine/fusion/RV_fusion.h"

#include "engine/core/RV_errors.h"
#include "engine/core/RV_math.h"
#include "engine/core/RV_stripes.h"
#include "engine/tonemap/RV_bwcurves.h"
#include "engine/tonemap/RV_tonal.h"

namespace
{
struct LumaStretch
{
    int width = 0;
    uint16_t* image = nullptr;
    float black = 0.0f, scale = 1.0f;
    float lumr = 0.0f, lumg = 0.0f, lumb = 0.0f;
};

void stretchRows(TaskFuncParams tp)
{
    const LumaStretch& s = *static_cast<const LumaStretch*>(tp.values);
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        uint16_t* row = s.image + (size_t)y * (size_t)s.width * 3;
        for (int x = 0; x < s.width; ++x)
        {
            uint16_t* p = row + (size_t)x * 3;
            const float r = (float)p[0] * RV_INV65535;
            const float g = (float)p[1] * RV_INV65535;
            const float b = (float)p[2] * RV_INV65535;
            const float luma = s.lumr * r + s.lumg * g + s.lumb * b;
            if (luma <= s.black)
            {
                p[0] = p[1] = p[2] = 0;
                continue;
            }
            const float gain = (luma - s.black) * s.scale / luma;
            p[0] = RV_TonalToChannel(r * gain);
            p[1] = RV_TonalToChannel(g * gain);
            p[2] = RV_TonalToChannel(b * gain);
        }
    }
}
}  // namespace

int RV_MergeBlackWhitePoint(uint16_t* image, int width, int height, RV_Params* params)
{
    const RV_TonalOpening opening(width, height, image, image, params);
    if (!opening.run)
        return opening.result;
    // The same two points as the weighed black/white point.
    float black, white;
    const int points = RV_WeighedBWPointsOf(image, width, height, params, &black, &white);
    if (points != RV_OK)
        return points;

    LumaStretch stretch;
    stretch.width = width;
    stretch.image = image;
    stretch.black = black;
    stretch.scale = white > black ? 1.0f / (white - black) : 1.0f;
    stretch.lumr = params->lumr;
    stretch.lumg = params->lumg;
    stretch.lumb = params->lumb;
    // The luminance weights of a block that never had them set: Rec. 601.
    if (!(stretch.lumr + stretch.lumg + stretch.lumb > 0.0f))
    {
        stretch.lumr = 0.299f;
        stretch.lumg = 0.587f;
        stretch.lumb = 0.114f;
    }
    RV_RunBasicStripes(stretchRows, RV_TonalRecord(params, &stretch), height, RV_BalancedStripeCount(4));
    params->lummin = black;
    params->lummax = white;
    return RV_OK;
}
