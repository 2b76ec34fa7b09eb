// The selective painter's effects: the driver RV_UI_CalcSPEffects and the ten
// standard effect passes.
//
// Driver: column map x -> clamp(trunc(x maskWidth / W), 0, maskWidth - 1),
// row map likewise; the area is the square of half side trunc(512 x brush
// size) mask pixels around the brush (the whole image when either brush
// coordinate is negative), in image pixels X0 = trunc(x0 / maskWidth x W),
// X1 = trunc(W x (x1 / maskWidth)). The source's area is copied into the
// result (unless they are one picture); then, each when its mask is set, its
// flag is 1 and its intensity above 0, in this order: 7 blur, 0 original
// blend, 1 expose, 2 expose negative, 8 details, 9 details negative,
// 3 colour intensity, 4 colour intensity negative, 5 colour shift,
// 6 sharpen; then textures 0..15 and composites 0..3 (RV_spoverlays.cpp).
//
// Per pixel with mask value m (pixels with m = 0 stay), iv = trunc(16384 I),
// a = (m iv) >> 16 and w = ((m iv) >> 14) / 65535, channels c in 0..1 where
// a formula needs it:
//   original blend  (c (16384 - a) + hdr a) >> 14 when a > 0
//   blur            (c (16384 - a) + blurred a) >> 14; the source blurred
//                   with kernel max(W, H) / 10 in 2 passes
//   expose          sqrt(0.999 c + 0.001) w + c (1 - w)
//   expose neg.     (0.999 c)^3 w + c (1 - w)
//   colour int.     c + 2 (c - mean) w, clamped
//   colour int. neg c (1 - w) + mean w
//   details         c (1 - w + g w), g = sqrt(mean / (Lb + 0.001)) with Lb the
//                   luminance blurred with kernel trunc(max(W, H) x 0.1)
//   details neg.    c (w' + 1 - g w'), w' = ((m iv) >> 15) / 65535
//   colour shift    the hue turned by w x 360 degrees (HSV)
//   sharpen         c (1 - w + f) with f from the 3 x 3 luminance range;
//                   a pixel of luminance 0 stays as it is
// Luminance map: ((R + G + B) x 5461) >> 14 of the HDR picture.
//
// Every pass computes each pixel from its own position alone, so the result
// is the same for every thread count and the passes work in place.
#include "engine/render/RV_speffects.h"

#include "engine/core/RV_blur.h"
#include "engine/core/RV_diagnostics.h"
#include "engine/core/RV_errors.h"
#include "engine/core/RV_memory.h"
#include "engine/core/RV_numeric.h"
#include "engine/core/RV_runlock.h"
#include "engine/core/RV_stripes.h"
#include "engine/core/RV_system.h"
#include "engine/core/RV_textures.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
constexpr float kInv = 1.0f / 65535.0f;

// The first test catches everything from 1 up and the second everything at or below 0, so the cast
// sees only values inside the range; not a number fails both tests and gives 0. The fraction is
// cut, not rounded: 0.5 gives 32767.
inline int truncUnit(float v)  // v in 0..1 (clamped) to 0..65535
{
    return v >= 1.0f ? 65535 : (v > 0.0f ? (int)(v * 65535.0f) : 0);
}

// The loop frame of the standard passes: body(pixel, m, x, y) for every
// pixel of the stripe with a mask value above 0.
template <class Body>
void forMaskedPixels(TaskFuncParams t, Body body)
{
    // The value block lives on the stack of runPass, so a stripe may read it only while that call
    // is still inside RV_RunBasic.
    const RV_SPPassValues& v = *static_cast<const RV_SPPassValues*>(t.values);
    const SSePa_Data& d = *v.data;
    // The mask is used without a null test here; in the driver effectRuns has already made sure
    // that it is set.
    const uint16_t* mask = d.effectMask[v.index];
    for (int row = t.ystart; row < t.yend; ++row)
    {
        // Stripe rows count from the top of the area, so row 0 is image row Y0. Both maps are
        // indexed by the full image coordinate, not by the stripe row.
        const int y = v.Y0 + row;
        const uint16_t* maskRow = mask + (size_t)v.rowMap[y] * d.maskWidth;
        // The pointer starts at column X0 and moves three values per step of x, also over pixels
        // with an empty mask; otherwise body would get a pixel that does not belong to its x and
        // y.
        uint16_t* p = d.result + ((size_t)y * d.width + v.X0) * 3;
        for (int x = v.X0; x < v.X1; ++x, p += 3)
        {
            // The nearest mask value is taken without interpolation, so with a mask smaller than
            // the picture several neighbouring image pixels share one value.
            const int m = maskRow[v.columnMap[x]];
            if (m > 0)
                body(p, m, x, y);
        }
    }
}

// Gives the intensity as 0..16384. The largest product with a mask value, 65535 x 16384 =
// 1073725440, still fits a signed 32-bit int, which is why the tasks can multiply without
// widening.
inline int intensity14(const SSePa_Data& d, int effect)
{
    return (int)(16384.0f * RV_SPClamp(d.effectIntensity[effect], 0.0f, 1.0f));
}

void runPass(RV_TaskFunc task, SSePa_Data* data, int index, int X0, int Y0, int X1, int Y1, const int* columnMap,
             const int* rowMap, const uint16_t* aux)
{
    // An empty area ends here, so no task is started with zero or negative rows. The mask of the
    // effect is not tested at this point.
    if (!data || !data->result || !columnMap || !rowMap || X1 <= X0 || Y1 <= Y0)
        return;
    // The last member, the normal map, stays null: the standard tasks do not read it.
    RV_SPPassValues values{data, index, X0, Y0, X1, Y1, columnMap, rowMap, aux, nullptr};
    TaskFuncParams record{};
    record.values = &values;
    RV_RunBasic(task, record, Y1 - Y0);
}

bool effectRuns(const SSePa_Data& d, int k)
{
    // The flag must be exactly 1, so any other non-zero value leaves the effect off. An intensity
    // that is not a number fails the comparison and also switches it off.
    return d.effectMask[k] && d.effectActive[k] == 1 && d.effectIntensity[k] > 0.0f;
}
}  // namespace

// ---------------------------------------------------------------- tasks

void RV_Task_CalcSPEffects_OriginalBlend(TaskFuncParams t)
{
    const RV_SPPassValues& v = *static_cast<const RV_SPPassValues*>(t.values);
    const SSePa_Data& d = *v.data;
    const int iv = intensity14(d, v.index);
    forMaskedPixels(t, [&](uint16_t* p, int m, int x, int y) {
        // With a full mask and intensity 0.5 the weight is (65535 x 8192) >> 16 = 8191. At
        // intensity 1 it ends at 16383, so 1/16384 of the old value remains: blending 0 towards
        // 65535 gives 65531.
        const int a = (m * iv) >> 16;
        // Weight 0 would give the pixel back unchanged, so leaving early only saves reading the
        // HDR picture. At intensity 0.5 this concerns mask values 1 to 7.
        if (a <= 0)
            return;
        const uint16_t* h = d.hdr + ((size_t)y * d.width + x) * 3;
        for (int c = 0; c < 3; ++c)
            p[c] = (uint16_t)((p[c] * (16384 - a) + h[c] * a) >> 14);
    });
}

void RV_Task_CalcSPEffects_Blur(TaskFuncParams t)
{
    const RV_SPPassValues& v = *static_cast<const RV_SPPassValues*>(t.values);
    const SSePa_Data& d = *v.data;
    const int iv = intensity14(d, v.index);
    forMaskedPixels(t, [&](uint16_t* p, int m, int x, int y) {
        const int a = (m * iv) >> 16;
        // The auxiliary buffer has the layout of the whole picture, three values per pixel, so it
        // is indexed by image position and not relative to the area.
        const uint16_t* b = v.aux + ((size_t)y * d.width + x) * 3;
        // The two weights add up to 16384, so the sum is at most 65535 x 16384 and neither
        // overflows int nor leaves 16 bits after the shift. Weight 0 returns the old value
        // exactly.
        for (int c = 0; c < 3; ++c)
            p[c] = (uint16_t)((p[c] * (16384 - a) + b[c] * a) >> 14);
    });
}

void RV_Task_CalcSPEffects_Expose(TaskFuncParams t)
{
    const RV_SPPassValues& v = *static_cast<const RV_SPPassValues*>(t.values);
    const int iv = intensity14(*v.data, v.index);
    forMaskedPixels(t, [&](uint16_t* p, int m, int, int) {
        // Shifting by 14 instead of 16 keeps the weight on the 0..65535 scale: at intensity 1 it
        // is the mask value itself, and a full mask gives w = 1.
        const float w = (float)((m * iv) >> 14) * kInv;
        for (int c = 0; c < 3; ++c)
        {
            // The small offset under the root lifts black as well: at w = 1 a channel of 0 becomes
            // sqrt(0.001), about 0.032 or 2072 of 65535, while white stays practically where it
            // is.
            const float f = (float)p[c] * kInv;
            p[c] = (uint16_t)truncUnit(std::sqrt(0.999f * f + 0.001f) * w + f * (1.0f - w));
        }
    });
}

void RV_Task_CalcSPEffects_Expose_Neg(TaskFuncParams t)
{
    const RV_SPPassValues& v = *static_cast<const RV_SPPassValues*>(t.values);
    const int iv = intensity14(*v.data, v.index);
    forMaskedPixels(t, [&](uint16_t* p, int m, int, int) {
        const float w = (float)((m * iv) >> 14) * kInv;
        for (int c = 0; c < 3; ++c)
        {
            const float f = (float)p[c] * kInv;
            // The cube darkens the middle most: at w = 1 a channel of 0.5 falls to about 0.125.
            // White drops slightly too, to 0.999 cubed, about 0.997.
            const float e = 0.999f * f;
            p[c] = (uint16_t)truncUnit(e * e * e * w + f * (1.0f - w));
        }
    });
}

void RV_Task_CalcSPEffects_ColorIntensity(TaskFuncParams t)
{
    const RV_SPPassValues& v = *static_cast<const RV_SPPassValues*>(t.values);
    const int iv = intensity14(*v.data, v.index);
    forMaskedPixels(t, [&](uint16_t* p, int m, int, int) {
        const float w = (float)((m * iv) >> 14) * kInv;
        // All three channels are read before the first is written; the pass works in place, and a
        // mean taken after a write would mix old and new values.
        const float f[3] = {(float)p[0] * kInv, (float)p[1] * kInv, (float)p[2] * kInv};
        const float mean = (f[0] + f[1] + f[2]) * 0.333333f;
        // Each channel moves away from the mean: (0.6, 0.5, 0.4) has mean 0.5 and at w = 1 becomes
        // (0.8, 0.5, 0.2). The result can leave 0..1 on either side, and truncUnit brings it back.
        // A grey pixel has no distance to enlarge.
        for (int c = 0; c < 3; ++c)
            p[c] = (uint16_t)truncUnit(f[c] + 2.0f * (f[c] - mean) * w);
    });
}

void RV_Task_CalcSPEffects_ColorIntensity_Neg(TaskFuncParams t)
{
    const RV_SPPassValues& v = *static_cast<const RV_SPPassValues*>(t.values);
    const int iv = intensity14(*v.data, v.index);
    forMaskedPixels(t, [&](uint16_t* p, int m, int, int) {
        const float w = (float)((m * iv) >> 14) * kInv;
        const float f[3] = {(float)p[0] * kInv, (float)p[1] * kInv, (float)p[2] * kInv};
        const float mean = (f[0] + f[1] + f[2]) * 0.333333f;
        // Moves the channels towards their mean: (0.6, 0.5, 0.4) becomes (0.55, 0.5, 0.45) at w =
        // 0.5 and an even 0.5 grey at w = 1.
        for (int c = 0; c < 3; ++c)
            p[c] = (uint16_t)truncUnit(f[c] * (1.0f - w) + mean * w);
    });
}

void RV_Task_CalcSPEffects_ColorShift(TaskFuncParams t)
{
    const RV_SPPassValues& v = *static_cast<const RV_SPPassValues*>(t.values);
    const int iv = intensity14(*v.data, v.index);
    forMaskedPixels(t, [&](uint16_t* p, int m, int, int) {
        const float w = (float)((m * iv) >> 14) * kInv;
        const float r = (float)p[0] * kInv, g = (float)p[1] * kInv, b = (float)p[2] * kInv;
        const float mx = std::max(r, std::max(g, b));
        const float mn = std::min(r, std::min(g, b));
        float d = mx - mn;
        // A grey pixel has no spread, and the hue below divides by it. With the substitute, grey
        // gets hue 0 and a tiny saturation, so its lower channels come out up to 0.001 below the
        // highest.
        if (d <= 0.0f)
            d = 0.001f;
        // These values stand for black, where the division by mx is skipped. With V = 0 every
        // rebuilt channel is 0, so black stays black.
        float H = 0.0f, s = 0.001f, V = 0.0f;
        if (mx != 0.0f)
        {
            s = d / mx;
            // The hue in sixths of a turn: -1..1 when red is the largest channel, 1..3 for green,
            // 3..5 for blue. When channels tie for the largest, red is taken before green and
            // green before blue.
            float h;
            if (r == mx)
                h = (g - b) / d;
            else if (g == mx)
                h = (b - r) / d + 2.0f;
            else
                h = (r - g) / d + 4.0f;
            H = 60.0f * h;
            // Red as the largest channel with more blue than green gives a negative hue; (1, 0,
            // 0.5) gives -30 degrees, which becomes 330.
            if (H < 0.0f)
                H += 360.0f;
            V = std::min(1.0f, std::max(0.0f, mx));
            s = s > 1.0f ? 1.0f : std::max(s, 0.001f);
        }
        // The turn is at most 360 degrees and is added to a hue of at most 360, so a single
        // subtraction is enough to wrap it. Pure red at w = 1/3 lands at about 120 degrees, green;
        // w = 1 is a full turn and returns to the old hue.
        float Hs = H + w * 360.0f;
        if (Hs >= 360.0f)
            Hs -= 360.0f;
        else if (Hs < 0.0f)
            Hs += 360.0f;
        // The whole part selects one of six sectors and the fraction is the position in it. For Hs
        // = 90 with s = V = 1: sector 1.5, i = 1, f = 0.5, q = 0.5 and pp = 0, which gives (0.5,
        // 1, 0).
        const float sector = Hs / 60.0f;
        const int i = (int)std::floor(sector);
        const float f = sector - (float)i;
        const float pp = V * (1.0f - s), q = V * (1.0f - s * f), tt = V * (1.0f - s * (1.0f - f));
        // The output starts as the old colour, so a sector outside 0..5 would leave the pixel as
        // it was.
        float o[3] = {r, g, b};
        switch (i)
        {
        case 0: o[0] = V; o[1] = tt; o[2] = pp; break;
        case 1: o[0] = q; o[1] = V; o[2] = pp; break;
        case 2: o[0] = pp; o[1] = V; o[2] = tt; break;
        case 3: o[0] = pp; o[1] = q; o[2] = V; break;
        case 4: o[0] = tt; o[1] = pp; o[2] = V; break;
        case 5: o[0] = V; o[1] = pp; o[2] = q; break;
        default: break;
        }
        for (int c = 0; c < 3; ++c)
            p[c] = (uint16_t)truncUnit(o[c]);
    });
}

void RV_Task_CalcSPEffects_Sharpen(TaskFuncParams t)
{
    const RV_SPPassValues& v = *static_cast<const RV_SPPassValues*>(t.values);
    const SSePa_Data& d = *v.data;
    const int iv = intensity14(d, v.index);
    // The neighbour positions are clamped to the whole picture, not to the area. Pixels on the
    // area's rim therefore read luminance outside it, which is why prepareAux fills the map with a
    // margin of 1.
    const int W = d.width, H = d.height;
    forMaskedPixels(t, [&](uint16_t* p, int m, int x, int y) {
        const float w = (float)((m * iv) >> 14) * kInv;
        int mx = 0, mn = 65535;
        for (int dy = -1; dy <= 1; ++dy)
        {
            // At the picture's border the edge row or column is read again, so the block keeps
            // nine readings without leaving the plane.
            const uint16_t* row = v.aux + (size_t)std::clamp(y + dy, 0, H - 1) * W;
            for (int dx = -1; dx <= 1; ++dx)
            {
                const int l = row[std::clamp(x + dx, 0, W - 1)];
                mx = std::max(mx, l);
                mn = std::min(mn, l);
            }
        }
        // The luminance comes from the map of the HDR picture, while the channels changed below
        // are those of the result; earlier effects do not alter what counts as an edge here.
        const int L = v.aux[(size_t)y * W + x];
        const int range = mx - mn;
        if (range > 0 && L == 0)
            return;  // the factor divides by the pixel's own luminance
        float factor = 1.0f;
        // In a flat neighbourhood there is nothing to sharpen, and the channels are written back
        // without a factor.
        const bool apply = range > 0;
        if (apply)
        {
            // Grows with the local contrast and is capped at 1.5: a range of 1000 gives about
            // 0.46, and from a range of 3277 on the cap holds. In both branches base equals 1 - s.
            float s = (float)range * 0.00045777066f;
            float base;
            if (s > 1.5f)
            {
                s = 1.5f;
                base = -0.5f;
            }
            else
                base = 1.0f - s;
            // Compares the pixel's place between the local extremes with its own luminance. For mn
            // = 30000, mx = 32000 and w = 1: s is about 0.916 and base 0.084. A pixel at L = 30000
            // gets about 0.973 and one at L = 32000 about 1.028, so the dark side of an edge
            // darkens and the bright side brightens.
            const float f = (base + (float)(L - (mn >> 1)) /
                                        ((float)((mx >> 1) + 32768 - (mn >> 1)) * ((float)L / 65535.0f)) * s) *
                            w;
            // This is 1 + w x (inner value - 1): with w = 0 the factor is 1, with w = 1 the inner
            // value counts in full.
            factor = 1.0f - w + f;
        }
        for (int c = 0; c < 3; ++c)
        {
            const float f = (float)p[c] * kInv;
            p[c] = (uint16_t)truncUnit(apply ? f * factor : f);
        }
    });
}

namespace
{
template <bool Negative>
void details(TaskFuncParams t)
{
    // One body serves both directions, chosen at compile time. A pixel brighter than its blurred
    // surroundings has g above 1 and a darker one below 1; the positive form multiplies towards g,
    // the negative form away from it.
    const RV_SPPassValues& v = *static_cast<const RV_SPPassValues*>(t.values);
    const SSePa_Data& d = *v.data;
    const int iv = intensity14(d, v.index);
    forMaskedPixels(t, [&](uint16_t* p, int m, int x, int y) {
        // The mean comes from the result as the earlier effects left it and is taken before any
        // channel is written, whereas the surroundings in lb come from the HDR picture.
        const float mean = (float)(p[0] + p[1] + p[2]) * 0.333333f;
        const float lb = (float)v.aux[(size_t)y * d.width + x];
        // Both values are on the 16-bit scale, so their ratio needs no scaling; 40000 against
        // 10000 gives g = 2. The small addend keeps the division defined where the blurred
        // luminance is 0.
        const float g = std::sqrt(mean / (lb + 0.001f));
        if (!Negative)
        {
            const float w = (float)((m * iv) >> 14) * kInv;
            const float k = 1.0f - w + g * w;
            for (int c = 0; c < 3; ++c)
            {
                // The factor cannot be negative here, so only the upper end needs a limit. The
                // test comes before the conversion because g becomes very large over black
                // surroundings.
                const float o = (float)p[c] * k;
                p[c] = o >= 65535.0f ? (uint16_t)65535 : (uint16_t)RV_truncToInt(o);
            }
        }
        else
        {
            // The extra shift halves the weight, so w ends near 0.5. With g = 2 the factor is then
            // 0.5 + 1 - 1 = 0.5.
            const float w = (float)((m * iv) >> 15) * kInv;
            const float k = w + 1.0f - g * w;
            for (int c = 0; c < 3; ++c)
            {
                // At w = 0.5 the factor turns negative once g exceeds 3, so this branch needs a
                // lower limit as well; such pixels become 0.
                const float o = (float)p[c] * k;
                p[c] = o >= 65535.0f ? (uint16_t)65535 : (o > 0.0f ? (uint16_t)(int)o : (uint16_t)0);
            }
        }
    });
}
}  // namespace

void RV_Task_CalcSPEffects_Details(TaskFuncParams t)
{
    details<false>(t);
}

void RV_Task_CalcSPEffects_Details_Neg(TaskFuncParams t)
{
    details<true>(t);
}

// ------------------------------------------------------------ luminance maps

void RV_Task_CalcSPLuminanceMap(TaskFuncParams t)
{
    const RV_SPPassValues& v = *static_cast<const RV_SPPassValues*>(t.values);
    const SSePa_Data& d = *v.data;
    // The value block carries the buffer as const because the effect passes only read it. This
    // task and the gradient task are the ones that fill it.
    uint16_t* aux = const_cast<uint16_t*>(v.aux);
    for (int row = t.ystart; row < t.yend; ++row)
    {
        const int y = v.Y0 + row;
        const uint16_t* p = d.hdr + ((size_t)y * d.width + v.X0) * 3;
        uint16_t* out = aux + (size_t)y * d.width;
        // The factor 5461 / 16384 is just under one third. The largest sum, 196605, times 5461
        // still fits int, and white comes out as 65531.
        for (int x = v.X0; x < v.X1; ++x, p += 3)
            out[x] = (uint16_t)((((int)p[0] + p[1] + p[2]) * 5461) >> 14);
    }
}

void RV_Task_CalcGradientFromLuminanceMap(TaskFuncParams t)
{
    const RV_SPPassValues& v = *static_cast<const RV_SPPassValues*>(t.values);
    const SSePa_Data& d = *v.data;
    const int W = d.width, H = d.height;
    uint16_t* aux = const_cast<uint16_t*>(v.aux);
    // The gradient pairs start right behind the first plane and take the other two thirds of the
    // buffer. Reading one part and writing the other means that stripes never change the luminance
    // their neighbours are reading.
    uint16_t* gradient = aux + (size_t)W * H;
    for (int row = t.ystart; row < t.yend; ++row)
    {
        const int y = v.Y0 + row;
        const uint16_t* up = aux + (size_t)std::max(0, y - 1) * W;
        const uint16_t* mid = aux + (size_t)y * W;
        const uint16_t* down = aux + (size_t)std::min(H - 1, y + 1) * W;
        for (int x = v.X0; x < v.X1; ++x)
        {
            // On the border the missing neighbour is replaced by the pixel's own column, so the
            // difference spans one pixel there instead of two. The rows above are treated the same
            // way.
            const int l = std::max(0, x - 1), r = std::min(W - 1, x + 1);
            // Positive when the right side is brighter, as gy is when the lower side is. Three
            // readings per side limit the difference to 196605 either way.
            const int gx = (up[r] + mid[r] + down[r]) - (up[l] + mid[l] + down[l]);
            const int gy = (down[l] + down[x] + down[r]) - (up[l] + up[x] + up[r]);
            uint16_t* g = gradient + 2 * ((size_t)y * W + x);
            // Dividing by 16 and adding 32768 puts the signed slope into 20480..45055, so it fits
            // 16 bits; flat ground is 32768. A right column 1600 brighter in all three rows gives
            // 4800 >> 4 = 300, stored as 33068.
            g[0] = (uint16_t)((gx >> 4) + 32768);
            g[1] = (uint16_t)((gy >> 4) + 32768);
        }
    }
}

namespace
{
void widenedPass(RV_TaskFunc task, SSePa_Data* data, uint16_t* aux, int X0, int Y0, int X1, int Y1, int margin)
{
    if (!data || !data->hdr || !aux || data->width < 1 || data->height < 1)
        return;
    margin = std::max(0, margin);
    // Columns 100..199 with a margin of 10 become 90..209, cut at the picture's edges.
    const int xs = std::max(0, X0 - margin), xe = std::min(data->width, X1 + margin);
    const int ys = std::max(0, Y0 - margin), ye = std::min(data->height, Y1 + margin);
    if (xe <= xs || ye <= ys)
        return;
    // Both maps and the effect number are placeholders: the two tasks started this way work on
    // every pixel of the widened area and look at no mask.
    RV_SPPassValues values{data, 0, xs, ys, xe, ye, nullptr, nullptr, aux, nullptr};
    TaskFuncParams record{};
    record.values = &values;
    RV_RunBasic(task, record, ye - ys);
}
}  // namespace

void RV_CalcSPLuminanceMap(SSePa_Data* data, uint16_t* aux, int X0, int Y0, int X1, int Y1, int margin)
{
    widenedPass(RV_Task_CalcSPLuminanceMap, data, aux, X0, Y0, X1, Y1, margin);
}

void RV_CalcGradientFromLuminanceMap(SSePa_Data* data, uint16_t* aux, int X0, int Y0, int X1, int Y1, int margin)
{
    widenedPass(RV_Task_CalcGradientFromLuminanceMap, data, aux, X0, Y0, X1, Y1, margin);
}

// ---------------------------------------------------------------- passes

void RV_CalcSPEffects_OriginalBlend(SSePa_Data* data, int effect, int X0, int Y0, int X1, int Y1,
                                    const int* columnMap, const int* rowMap)
{
    runPass(RV_Task_CalcSPEffects_OriginalBlend, data, effect, X0, Y0, X1, Y1, columnMap, rowMap, nullptr);
}

void RV_CalcSPEffects_Expose(SSePa_Data* data, int effect, int X0, int Y0, int X1, int Y1, const int* columnMap,
                             const int* rowMap)
{
    runPass(RV_Task_CalcSPEffects_Expose, data, effect, X0, Y0, X1, Y1, columnMap, rowMap, nullptr);
}

void RV_CalcSPEffects_Expose_Neg(SSePa_Data* data, int effect, int X0, int Y0, int X1, int Y1,
                                 const int* columnMap, const int* rowMap)
{
    runPass(RV_Task_CalcSPEffects_Expose_Neg, data, effect, X0, Y0, X1, Y1, columnMap, rowMap, nullptr);
}

void RV_CalcSPEffects_ColorIntensity(SSePa_Data* data, int effect, int X0, int Y0, int X1, int Y1,
                                     const int* columnMap, const int* rowMap)
{
    runPass(RV_Task_CalcSPEffects_ColorIntensity, data, effect, X0, Y0, X1, Y1, columnMap, rowMap, nullptr);
}

void RV_CalcSPEffects_ColorIntensity_Neg(SSePa_Data* data, int effect, int X0, int Y0, int X1, int Y1,
                                         const int* columnMap, const int* rowMap)
{
    runPass(RV_Task_CalcSPEffects_ColorIntensity_Neg, data, effect, X0, Y0, X1, Y1, columnMap, rowMap, nullptr);
}

void RV_CalcSPEffects_ColorShift(SSePa_Data* data, int effect, int X0, int Y0, int X1, int Y1,
                                 const int* columnMap, const int* rowMap)
{
    runPass(RV_Task_CalcSPEffects_ColorShift, data, effect, X0, Y0, X1, Y1, columnMap, rowMap, nullptr);
}

void RV_CalcSPEffects_Sharpen(SSePa_Data* data, int effect, int X0, int Y0, int X1, int Y1, const int* columnMap,
                              const int* rowMap, const uint16_t* aux)
{
    // The task reads the luminance map for every masked pixel, so without a buffer the pass does
    // nothing and the result stays as it is.
    if (aux)
        runPass(RV_Task_CalcSPEffects_Sharpen, data, effect, X0, Y0, X1, Y1, columnMap, rowMap, aux);
}

void RV_CalcSPEffects_Blur(SSePa_Data* data, int effect, int X0, int Y0, int X1, int Y1, const int* columnMap,
                           const int* rowMap, const uint16_t* aux)
{
    // This pass expects three interleaved channels in the buffer, unlike sharpen and the two
    // details passes, which read a single plane. The caller must have prepared the matching
    // content, as nothing here can tell them apart.
    if (aux)
        runPass(RV_Task_CalcSPEffects_Blur, data, effect, X0, Y0, X1, Y1, columnMap, rowMap, aux);
}

void RV_CalcSPEffects_Details(SSePa_Data* data, int effect, int X0, int Y0, int X1, int Y1, const int* columnMap,
                              const int* rowMap, const uint16_t* aux)
{
    if (aux)
        runPass(RV_Task_CalcSPEffects_Details, data, effect, X0, Y0, X1, Y1, columnMap, rowMap, aux);
}

void RV_CalcSPEffects_Details_Neg(SSePa_Data* data, int effect, int X0, int Y0, int X1, int Y1,
                                  const int* columnMap, const int* rowMap, const uint16_t* aux)
{
    if (aux)
        runPass(RV_Task_CalcSPEffects_Details_Neg, data, effect, X0, Y0, X1, Y1, columnMap, rowMap, aux);
}

// ---------------------------------------------------------------- driver

void RV_UI_ResetSPEffectsData(SSePa_Data* data)
{
    if (!data)
        return;
    // Pointers in the record are overwritten, not released; buffers they refer to remain the
    // caller's. With null masks and zero flags no effect acts afterwards.
    std::memset(data, 0, sizeof(*data));
    // Zero is a valid texture slot, so the cleared value cannot stand for no texture.
    for (int k = 0; k < RV_SP_TEXTURES; ++k)
        data->textureIndex[k] = -1;
}

namespace
{
// Names what the single auxiliary buffer holds at the moment. The kinds overwrite each other, so
// the driver carries the current one along and rebuilds only when a pass needs another.
enum class Aux
{
    Empty,
    BlurredSource,
    Luminance,
    DetailLuminance,
    TextureLuminance
};

using StandardPass = void (*)(SSePa_Data*, int, int, int, int, int, const int*, const int*);
using AuxPass = void (*)(SSePa_Data*, int, int, int, int, int, const int*, const int*, const uint16_t*);

// One row of the driver's table. Exactly one of the two function pointers is set: a row with
// auxPass also names in needs the content that function expects, and a row with pass needs none.
struct EffectStep
{
    int effect;
    StandardPass pass;
    AuxPass auxPass;
    Aux needs;
    const char* name;
};

// The row order is the order of application, and each pass works on what the previous ones left,
// so moving a row changes the picture. The two details rows stand together and share one blurred
// map instead of computing it twice.
const EffectStep kSteps[] = {
    {RV_SP_BLUR, nullptr, RV_CalcSPEffects_Blur, Aux::BlurredSource, "RV_CalcSPEffects_Blur"},
    {RV_SP_ORIGINAL_BLEND, RV_CalcSPEffects_OriginalBlend, nullptr, Aux::Empty, "RV_CalcSPEffects_OriginalBlend"},
    {RV_SP_EXPOSE, RV_CalcSPEffects_Expose, nullptr, Aux::Empty, "RV_CalcSPEffects_Expose"},
    {RV_SP_EXPOSE_NEG, RV_CalcSPEffects_Expose_Neg, nullptr, Aux::Empty, "RV_CalcSPEffects_Expose_Neg"},
    {RV_SP_DETAILS, nullptr, RV_CalcSPEffects_Details, Aux::DetailLuminance, "RV_CalcSPEffects_Details"},
    {RV_SP_DETAILS_NEG, nullptr, RV_CalcSPEffects_Details_Neg, Aux::DetailLuminance,
     "RV_CalcSPEffects_Details_Neg"},
    {RV_SP_COLOR_INTENSITY, RV_CalcSPEffects_ColorIntensity, nullptr, Aux::Empty,
     "RV_CalcSPEffects_ColorIntensity"},
    {RV_SP_COLOR_INTENSITY_NEG, RV_CalcSPEffects_ColorIntensity_Neg, nullptr, Aux::Empty,
     "RV_CalcSPEffects_ColorIntensity_Neg"},
    {RV_SP_COLOR_SHIFT, RV_CalcSPEffects_ColorShift, nullptr, Aux::Empty, "RV_CalcSPEffects_ColorShift"},
    {RV_SP_SHARPEN, nullptr, RV_CalcSPEffects_Sharpen, Aux::Luminance, "RV_CalcSPEffects_Sharpen"},
};

// Brings the auxiliary buffer into the state a pass needs; false when a blur
// cannot get its memory. The luminance blurs read the whole first plane, of
// which a luminance map fills only the area's surroundings: the plane is
// cleared once before its first partial use (values beyond the margin never
// reach the area, but they must not be uninitialised memory).
bool prepareAux(SSePa_Data* d, uint16_t* aux, Aux& state, Aux needed, int X0, int Y0, int X1, int Y1,
                bool& planeDefined)
{
    // A pass without needs leaves buffer and state alone, so content built earlier can still serve
    // a later pass.
    if (needed == Aux::Empty || state == needed)
        return true;
    const int W = d->width, H = d->height;
    const bool wholeImage = X0 == 0 && Y0 == 0 && X1 == W && Y1 == H;
    if (needed != Aux::BlurredSource && !wholeImage && !planeDefined)
        std::memset(aux, 0, (size_t)W * H * sizeof(uint16_t));
    // Holds in every case from here on: the blur copy fills all three planes, a whole-image map
    // fills the first one, and a partial map has just had it cleared.
    planeDefined = true;
    const int longer = std::max(W, H);
    int result = RV_OK;
    if (needed == Aux::BlurredSource)
    {
        // The whole picture is copied because the blur also reads pixels outside the area. The
        // blur is the first step, so even when result and source are one picture the copy is taken
        // before any effect has written to it.
        std::memcpy(aux, d->source, (size_t)W * H * 3 * sizeof(uint16_t));
        result = RV_MT_BlurUnsignedShort3BufferKernelSize(longer / 10, 2, W, H, aux, aux, 6, 6);
    }
    else if (needed == Aux::Luminance)
        RV_CalcSPLuminanceMap(d, aux, X0, Y0, X1, Y1, 1);
    else if (needed == Aux::DetailLuminance)
    {
        // The kernel size is also the margin of the map, so the blur finds real luminance around
        // the area. A longer side of 6000 gives 600.
        const int L = (int)((float)longer * 0.1f);
        RV_CalcSPLuminanceMap(d, aux, X0, Y0, X1, Y1, L);
        result = RV_MT_BlurUnsignedShortBufferKernelSize(L, 2, W, H, aux, aux, 2, 2);
    }
    else
    {
        const int L2 = (int)((float)longer * 0.02f);
        // The gradient of the area's rim reads the luminance two pixels out.
        RV_CalcSPLuminanceMap(d, aux, X0, Y0, X1, Y1, std::max(L2, 2));
        result = RV_MT_BlurUnsignedShortBufferKernelSize(L2, 2, W, H, aux, aux, 2, 2);
        // The slopes are taken from the blurred plane, so this must follow the blur. They go
        // behind that plane, and both parts stay available for the texture passes.
        if (result == RV_OK)
            RV_CalcGradientFromLuminanceMap(d, aux, X0, Y0, X1, Y1, 1);
    }
    if (result != RV_OK)
    {
        // After a failed blur the content is unknown; marking the buffer as empty keeps it from
        // being reused as if it were finished.
        state = Aux::Empty;
        return false;
    }
    state = needed;
    return true;
}

int clampInt(int v, int lo, int hi)
{
    // Needs lo <= hi. The driver's early return for sizes below 1 guarantees this for the upper
    // limits mw - 1 and mh - 1.
    return v < lo ? lo : (v > hi ? hi : v);
}
}  // namespace

int RV_UI_CalcSPEffects(SSePa_Data* data)
{
    if (!data || !data->hdr || !data->source || !data->result)
        return RV_ERR_NOBUFFER;
    // Held until the function returns, so it also covers the overlays, whose curves and normal
    // maps go into tables and a scratch buffer shared by the engine.
    const RV_EngineRunLock lock;
    // Taken after the lock, so the total time reported at the end leaves out waiting for another
    // run.
    const double start = RV_UI_GetActualTime();
    const int W = data->width, H = data->height;
    const int mw = data->maskWidth, mh = data->maskHeight;
    if (W < 1 || H < 1 || mw < 1 || mh < 1)
        return RV_OK;  // an empty picture or mask: no area

    RV_ScopedArray<int> columnMap((size_t)W);
    RV_ScopedArray<int> rowMap((size_t)H);
    RV_ScopedArray<uint16_t> aux(RV_SafeSize((size_t)W, (size_t)H, 3));
    if (!columnMap || !rowMap || !aux)
        return RV_ERR_NOMEM;
    // The maps cover the whole picture although a brush may need few columns, because the passes
    // index them by image position. The product is formed in 64 bits so that large sizes cannot
    // overflow. For W = 6000 and mw = 1500, column 4001 reads mask column 1000.
    for (int x = 0; x < W; ++x)
        columnMap[x] = clampInt((int)((long long)x * mw / W), 0, mw - 1);
    for (int y = 0; y < H; ++y)
        rowMap[y] = clampInt((int)((long long)y * mh / H), 0, mh - 1);

    int x0 = 0, y0 = 0, x1 = mw, y1 = mh;
    if (data->brushX >= 0 && data->brushY >= 0)
    {
        // A brush size of 0.1 gives 51 mask pixels; size 0 gives an empty square, so no pass
        // changes a pixel.
        const int h = RV_truncToInt(512.0f * RV_SPClamp(data->brushSize, 0.0f, 1.0f));
        // The sums are formed in 64 bits and limited before the cast, as an extreme brush position
        // would overflow int. The end is exclusive: brushX = 100 with h = 51 covers 49..150. A
        // brush wholly outside the mask leaves both limits equal.
        x0 = clampInt((int)std::max(-2147483647LL, (long long)data->brushX - h), 0, mw);
        x1 = clampInt((int)std::min(2147483647LL, (long long)data->brushX + h), 0, mw);
        y0 = clampInt((int)std::max(-2147483647LL, (long long)data->brushY - h), 0, mh);
        y1 = clampInt((int)std::min(2147483647LL, (long long)data->brushY + h), 0, mh);
    }
    // Carries the mask limits over to image pixels: with mw = 1024 and W = 4096, mask limits 49
    // and 151 become columns 196 and 604, the latter exclusive.
    const int X0 = clampInt(RV_truncToInt((float)x0 / (float)mw * (float)W), 0, W);
    const int X1 = clampInt(RV_truncToInt((float)W * ((float)x1 / (float)mw)), 0, W);
    const int Y0 = clampInt(RV_truncToInt((float)y0 / (float)mh * (float)H), 0, H);
    const int Y1 = clampInt(RV_truncToInt((float)H * ((float)y1 / (float)mh)), 0, H);

    // Restoring the area from the source keeps effects from piling up over repeated refreshes.
    // Pixels outside the area keep what an earlier call wrote. When both are one picture there is
    // nothing to restore from, and the effects act on it directly.
    if (data->result != data->source && X1 > X0)
        for (int y = Y0; y < Y1; ++y)
        {
            const size_t at = ((size_t)y * W + X0) * 3;
            std::memmove(data->result + at, data->source + at, (size_t)(X1 - X0) * 3 * sizeof(uint16_t));
        }

    // The buffer is new in each call, so nothing is carried over from an earlier refresh.
    Aux state = Aux::Empty;
    bool planeDefined = false;
    for (const EffectStep& step : kSteps)
    {
        if (!effectRuns(*data, step.effect))
            continue;
        // Preparation comes before the pass timer starts, so the time reported for a step covers
        // the pass alone.
        if (!prepareAux(data, aux.get(), state, step.needs, X0, Y0, X1, Y1, planeDefined))
            return RV_ERR_NOMEM;
        const double t = RV_UI_GetActualTime();
        if (step.pass)
            step.pass(data, step.effect, X0, Y0, X1, Y1, columnMap.get(), rowMap.get());
        else
            step.auxPass(data, step.effect, X0, Y0, X1, Y1, columnMap.get(), rowMap.get(), aux.get());
        RV_Diag(RV_DIAG_TIMING, "%6.2f ms - %s \r\n", RV_UI_GetActualTime() - t, step.name);
    }

    for (int k = 0; k < RV_SP_TEXTURES; ++k)
    {
        // Writing the intensity test as a negated comparison also skips a value that is not a
        // number. The index is limited to the slots 0..1023 before anything uses it.
        if (!data->textureMask[k] || data->textureActive[k] != 1 || !(data->textureIntensity[k] > 0.0f) ||
            data->textureIndex[k] < 0 || data->textureIndex[k] > 1023)
            continue;
        double t = RV_UI_GetActualTime();
        // The map depends on the HDR picture and the area, not on the texture, so the first active
        // texture builds it and the others reuse it. The test here only keeps the timing line from
        // appearing when nothing was built.
        if (state != Aux::TextureLuminance)
        {
            if (!prepareAux(data, aux.get(), state, Aux::TextureLuminance, X0, Y0, X1, Y1, planeDefined))
                return RV_ERR_NOMEM;
            RV_Diag(RV_DIAG_TIMING, "%6.2f ms - Luminance Gradient Table \r\n", RV_UI_GetActualTime() - t);
            t = RV_UI_GetActualTime();
        }
        // The lighting curve and the normal map belong to texture k but lie in shared storage, so
        // all three calls must finish for one texture before the next begins.
        RV_Pre_CalcSPEffects_Texture(data, k);
        RV_Diag(RV_DIAG_TIMING, "%6.2f ms - Phongtable \r\n", RV_UI_GetActualTime() - t);
        t = RV_UI_GetActualTime();
        // The map lies in the engine's scratch buffer, so it is not released here and must be used
        // before the next texture's map replaces it.
        const unsigned char* normalMap = RVPreUV_CalcSPEffects_Texture(data, k);
        RV_Diag(RV_DIAG_TIMING, "%6.2f ms - Create UV-Map \r\n", RV_UI_GetActualTime() - t);
        if (!normalMap)
        {
            // An empty slot is no texture; a texture without its map is a
            // failure, not a silently missing overlay.
            if (RV_UI_GetTexturePointer(data->textureIndex[k]))
                return RV_ERR_NOMEM;
            continue;
        }
        t = RV_UI_GetActualTime();
        RV_CalcSPEffects_Texture(data, k, X0, Y0, X1, Y1, W, H, columnMap.get(), rowMap.get(), aux.get(), normalMap);
        RV_Diag(RV_DIAG_TIMING, "%6.2f ms - Texturemask: %d - Index:%d - Scale:%f - Phong:%f \r\n",
                RV_UI_GetActualTime() - t, k, data->textureIndex[k], (double)data->textureScale[k],
                (double)data->textureSpecularity[k]);
    }

    // Composites come last and so lie over the effects and textures. They need nothing from the
    // auxiliary buffer, which is why no preparation happens here.
    for (int k = 0; k < RV_SP_COMPOSITES; ++k)
    {
        if (!data->compositeMask[k] || !data->compositeImage[k] || data->compositeActive[k] != 1 ||
            !(data->compositeIntensity[k] > 0.0f))
            continue;
        double t = RV_UI_GetActualTime();
        // Fills the luminance curve that the pass then relies on; the table is shared by all
        // composites, so it has to be rebuilt for each one right before its pass.
        RV_Pre_CalcSPEffects_Composite(data, k);
        RV_Diag(RV_DIAG_TIMING, "%6.2f ms - Composite create table \r\n", RV_UI_GetActualTime() - t);
        t = RV_UI_GetActualTime();
        RV_CalcSPEffects_Composite(data, k, X0, Y0, X1, Y1, columnMap.get(), rowMap.get());
        RV_Diag(RV_DIAG_TIMING, "%6.2f ms - Compositemask: %d - Active: %d - Scale:%f - Scroll H:%f V:%f \r\n",
                RV_UI_GetActualTime() - t, k, data->compositeActive[k], (double)data->compositeZoom[k],
                (double)data->compositeScrollH[k], (double)data->compositeScrollV[k]);
    }
    RV_Diag(RV_DIAG_TIMING, "%6.2f ms - RV_UI_CalcSPEffects Full \r\n", RV_UI_GetActualTime() - start);
    return RV_OK;
}
