// The shared steps of the structure overlays: texture lookup with its checks,
// the texture colour adjustment and the texture turn.
#include "engine/effects/RV_structure.h"

#include <cmath>

#include "engine/core/RV_rotate.h"
#include "engine/core/RV_textures.h"

RV_FxTexture::RV_FxTexture(int slot, int texelBytes)
{
    const void* p = RV_UI_GetTexturePointer(slot);
    const int w = RV_UI_GetTextureSizeX(slot), h = RV_UI_GetTextureSizeY(slot);
    // Returning here leaves all three members at their defaults, so a rejected slot has a null
    // pointer and a zero size together.
    if (!p || w <= 0 || h <= 0 || RV_UI_GetTextureItemsize(slot) != texelBytes)
        return;
    pixels = p;
    width = w;
    height = h;
}

RV_float3 RV_FxAdjustColour(RV_float3 c, float h, float s, bool keepBright)
{
    const float r = c.x, g = c.y, b = c.z;
    const float mx = r > g ? (r > b ? r : b) : (g > b ? g : b);
    const float mn = r < g ? (r < b ? r : b) : (g < b ? g : b);
    float d = mx - mn;
    if (!(d > 0.0f))
        d = 0.001f;
    float H = 0.0f, S = 0.0f, V = 0.0f;
    // Black skips this block, which divides by mx; V stays 0, so the result is black whatever the
    // shifts.
    if (mx != 0.0f)
    {
        if (mx == r)
            H = 60.0f * (g - b) / d;
        else if (mx == g)
            H = 60.0f * ((b - r) / d + 2.0f);
        else
            H = 60.0f * ((r - g) / d + 4.0f);
        if (H < 0.0f)
            H += 360.0f;
        S = d / mx;
        V = RV_clamp(mx, 0.0f, 1.0f);
    }
    // Saturation is held within 0.001..1.
    const float S2 = S + s > 1.0f ? 1.0f : (S + s > 0.001f ? S + s : 0.001f);
    // One wrap each way is enough only while h lies within -1..1.
    float H2 = H + 360.0f * h;
    if (H2 < 0.0f)
        H2 += 360.0f;
    if (H2 >= 360.0f)
        H2 -= 360.0f;
    // The integer part of k picks the sixth of the hue circle and f the place in it: hue 210 gives
    // about 3.5, so case 3, and with V = S2 = 1 roughly (0, 0.5, 1).
    const float k = H2 * 0.016666666f;
    const float fi = std::floor(k);
    const float f = k - fi;
    const float p = V * (1.0f - S2), q = V * (1.0f - S2 * f), t = V * (1.0f - S2 * (1.0f - f));
    RV_float3 out = c;
    switch ((int)fi)
    {
    case 0: out = RV_float3{V, t, p}; break;
    case 1: out = RV_float3{q, V, p}; break;
    case 2: out = RV_float3{p, V, t}; break;
    case 3: out = RV_float3{p, q, V}; break;
    case 4: out = RV_float3{t, p, V}; break;
    case 5: out = RV_float3{V, p, q}; break;
    default: break;
    }
    if (keepBright && s > 0.0f)
    {
        // For (0.9, 0.6, 0.3) mu is about 0.6, so 60 % of the original colour returns.
        const float mu = (r + g + b) * 0.33333f;
        out.x = out.x * (1.0f - mu) + r * mu;
        out.y = out.y * (1.0f - mu) + g * mu;
        out.z = out.z * (1.0f - mu) + b * mu;
    }
    return out;
}

int RV_FxTurn(int width, int height, const uint16_t* source, uint16_t* dest, float a)
{
    const int r = RV_UI_RotateBuffer(width, height, source, dest, a, 0.5f, 0.0f, 0.5f, 0.5f, 0);
    // Any failure of the turn is reported as missing memory.
    return r == RV_OK ? RV_OK : RV_ERR_NOMEM;
}
