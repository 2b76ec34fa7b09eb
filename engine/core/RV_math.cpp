/*
 * Weights the three channels with luminance factors fetched anew on each call.
 */
#include "engine/core/RV_math.h"

#include "engine/core/RV_settings.h"

float RV_dotLum(RV_float3 rgb)
{
    float r = 0.f, g = 0.f, b = 0.f;
    RV_UI_GetLuminanzConvRGB(&r, &g, &b);
    return rgb.x * r + rgb.y * g + rgb.z * b;
}
