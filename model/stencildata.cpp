// The radius conversions of the clone stencil record.
#include "model/stencildata.h"

#include "services/TW_Helper.h"

namespace
{
constexpr float fRADIUS_RANGE = SStencilData::fRADIUS_MAX - SStencilData::fRADIUS_MIN;  // 0.041
}

float SStencilData::RadiusRelToPercent(float radius)
{
    const float r = Helper::MathClamp<float>(radius, fRADIUS_MIN, fRADIUS_MAX);
    // The default radius 0.025 gives 0.016 / 0.041, about 0.39; the outer clamp catches a quotient
    // that rounding moves just past 0 or 1.
    return Helper::MathClamp<float>((r - fRADIUS_MIN) / fRADIUS_RANGE, 0.0f, 1.0f);
}

float SStencilData::PercentToRadiusRel(float fraction)
{
    const float f = Helper::MathClamp<float>(fraction, 0.0f, 1.0f);
    // Fraction 0.5 gives 0.0205 + 0.009 = 0.0295.
    return Helper::MathClamp<float>(f * fRADIUS_RANGE + fRADIUS_MIN, fRADIUS_MIN, fRADIUS_MAX);
}
