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
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "engine/fusion/RV_mergebwpoint.cpp"
#include <hwy/foreach_target.h>  // before highway.h
#include <hwy/highway.h>

#include "engine/fusion/RV_fusion.h"

#include "engine/core/RV_errors.h"
#include "engine/core/RV_math.h"
#include "engine/core/RV_memory.h"
#include "engine/core/RV_stripes.h"
#include "engine/core/RV_vector-inl.h"
#include "engine/core/RV_vector.h"
#include "engine/tonemap/RV_bwcurves.h"
#include "engine/tonemap/RV_tonal.h"

#ifndef RV_MERGEBWPOINT_SHARED
#define RV_MERGEBWPOINT_SHARED
namespace
{
struct LumaStretch
{
    int width = 0;
    uint16_t* image = nullptr;
    float black = 0.0f, scale = 1.0f;
    float lumr = 0.0f, lumg = 0.0f, lumb = 0.0f;
};
}  // namespace
#endif

// stretchPixel (below) a run of pixels at a time: the same steps per lane
// (the quotient is the same correctly rounded division); returns the pixels
// done, the rest of the row is left to stretchPixel.
HWY_BEFORE_NAMESPACE();
namespace
{
namespace HWY_NAMESPACE
{
using namespace RV_Vector::HWY_NAMESPACE;

int stretchWide(const LumaStretch& s, uint16_t* row, int width)
{
    const RV_DF df;
    const RV_DI di;
    const int n = (int)hn::Lanes(df);
    const auto black = hn::Set(df, s.black), scale = hn::Set(df, s.scale);
    int x = 0;
    for (; x + n <= width; x += n)
    {
        uint16_t* p = row + (size_t)x * 3;
        hn::Vec<RV_DF> r, g, b;
        RV_LoadUnitChannels(df, p, r, g, b);
        const auto luma = RV_Luminance(df, r, g, b, s.lumr, s.lumg, s.lumb);
        // Black where the luminance is at or below the black point (not
        // where it is not a number: the comparison fails there).
        const auto lit = hn::RebindMask(di, hn::Not(hn::Le(luma, black)));
        const auto gain = hn::Div(hn::Mul(hn::Sub(luma, black), scale), luma);
        RV_StoreChannels(di, hn::IfThenElseZero(lit, RV_UnitToChannel(df, hn::Mul(r, gain))),
                         hn::IfThenElseZero(lit, RV_UnitToChannel(df, hn::Mul(g, gain))),
                         hn::IfThenElseZero(lit, RV_UnitToChannel(df, hn::Mul(b, gain))), p);
    }
    return x;
}
}  // namespace HWY_NAMESPACE
}  // namespace
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace
{
HWY_EXPORT(stretchWide);

// One pixel: its luminance moved from [black, white] to [0, 1], its three
// channels scaled by the one factor; black where the luminance is at or
// below the black point.
inline void stretchPixel(const LumaStretch& s, uint16_t* p)
{
    const float r = (float)p[0] * RV_INV65535;
    const float g = (float)p[1] * RV_INV65535;
    const float b = (float)p[2] * RV_INV65535;
    const float luma = s.lumr * r + s.lumg * g + s.lumb * b;
    if (luma <= s.black)
    {
        p[0] = p[1] = p[2] = 0;
        return;
    }
    const float gain = (luma - s.black) * s.scale / luma;
    p[0] = RV_TonalToChannel(r * gain);
    p[1] = RV_TonalToChannel(g * gain);
    p[2] = RV_TonalToChannel(b * gain);
}

void stretchRows(TaskFuncParams tp)
{
    const LumaStretch& s = *static_cast<const LumaStretch*>(tp.values);
    const bool wide = RV_WideLanes();
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        uint16_t* row = s.image + (size_t)y * (size_t)s.width * 3;
        int x = wide ? HWY_DYNAMIC_DISPATCH(stretchWide)(s, row, s.width) : 0;
        for (; x < s.width; ++x)
            stretchPixel(s, row + (size_t)x * 3);
    }
}
}  // namespace

int RV_MergeBlackWhitePoint(uint16_t* image, int width, int height, RV_Params* params, const size_t* measured,
                            const uint16_t* values, size_t count)
{
    const RV_TonalOpening opening(width, height, image, image, params);
    if (!opening.run)
        return opening.result;
    // The same two points as the weighed black/white point, measured with the
    // given pixels' values put in (and the image's own put back before the
    // stretch).
    RV_ScopedArray<uint16_t> own(measured && values ? RV_SafeSize(count, 3) : 0);
    if (measured && values && count > 0 && !own)
        return RV_ERR_NOMEM;
    if (measured && values)
        for (size_t k = 0; k < count; ++k)
            for (int c = 0; c < 3; ++c)
            {
                own[k * 3 + c] = image[measured[k] * 3 + c];
                image[measured[k] * 3 + c] = values[k * 3 + c];
            }
    float black, white;
    const int points = RV_WeighedBWPointsOf(image, width, height, params, &black, &white);
    if (measured && values)
        for (size_t k = 0; k < count; ++k)
            for (int c = 0; c < 3; ++c)
                image[measured[k] * 3 + c] = own[k * 3 + c];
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
#endif  // HWY_ONCE
