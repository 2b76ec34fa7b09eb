// "Fotostil: Indian Summer": a colour map of its own that turns green
// foliage into autumn colours, then an optional glow and optional grain on
// the composite frame (RV_composite.h).
#include "engine/photostyle/RV_photostyle.h"

#include <cmath>
#include <cstddef>

#include "engine/blur/RV_blurglow.h"
#include "engine/photostyle/RV_composite.h"
#include "engine/tonemap/RV_tonemap.h"

#include "engine/core/RV_kerneltable.h"
#include "engine/core/RV_stripelambda.h"

namespace
{
// The order fixes the indices: the driver reads entries 0 to 4 as p[0][0] to p[4][0]. Values are
// stored as 0..1, so on a -100..100 slider 0.5 is neutral and the default 0.55 shows as 10 %.
constexpr RV_OpSlot s_indianSummerSlots[] = {
    RV_OpSlider("Intensität", 0, 100, "%", 0.60f).captions("gering", "stark"), RV_OpSlider("Helligkeit", -100, 100, "%", 0.55f).captions("dunkel", "hell"),
    RV_OpSlider("Sättigung", -100, 100, "%", 0.65f).captions("gering", "stark"), RV_OpSlider("Körnung", 0, 100, "%", 0.0f).captions("gering", "stark"),
    RV_OpSlider("Leuchten", 0, 100, "%", 0.0f).captions("gering", "stark"),     RV_OpCombo(),
    RV_OpGeometry()};

// One pixel of the map (r, g, b in 0..1), written as (int)(x * 65535).
inline void mapPixel(const uint16_t* s, uint16_t* d, float k, float dS, float dV)
{
    // All three channels are read before anything is written, which lets s and d be the same
    // pixel.
    const float r = (float)s[0] * 1.5259022e-5f;
    const float g = (float)s[1] * 1.5259022e-5f;
    const float b = (float)s[2] * 1.5259022e-5f;
    const float M = std::fmax(r, std::fmax(g, b));
    const float m = std::fmin(r, std::fmin(g, b));
    const bool coloured =
        std::fabs(r - g) >= 0.05f || std::fabs(r - b) >= 0.05f || std::fabs(g - b) >= 0.05f;
    // Pixels whose largest channel is blue, near-black ones and near-greys are copied bit for bit.
    // The black test also keeps the division by V below away from zero.
    if (!(b < M) || M < 0.001f || !coloured)
    {
        d[0] = s[0];
        d[1] = s[1];
        d[2] = s[2];
        return;
    }
    const float delta = M - m > 0.0f ? M - m : 0.001f;
    const float V = M;
    const float Sat = delta / V;
    float H;
    // Hue in degrees, from the largest channel. For r, g, b = 0.4, 0.6, 0.2 green leads and delta
    // is 0.4, so H = 60 x (-0.5 + 2) = 90 and Sat = 0.667.
    if (r == M)
        H = 60.0f * (g - b) / delta;
    else if (g == M)
        H = 60.0f * ((b - r) / delta + 2.0f);
    else
        H = 60.0f * ((r - g) / delta + 4.0f);
    if (H < 0.0f)
        H += 360.0f;

    // These starting values describe the unchanged colour, so a pixel that fails the green test is
    // rebuilt from its own hue, saturation and value, up to rounding.
    float H2 = H, V2 = V, S2 = Sat, p = (1.0f - Sat) * V;
    if (Sat > 0.1f && H >= 50.0f && H < 130.0f)
    {
        // The shift rises from 0 at 50 degrees to k x 75 at 75 degrees; dark
        // greens turn furthest.
        const float sigma = H >= 75.0f ? k * H : k * H * ((75.0f - H) / -25.0f + 1.0f);
        // The square root makes the turn depend on brightness: at V = 1 the hue stays put. With k
        // = 0.6, H = 100 and V = 0.36, sigma is 60 and the root 0.8, so the hue drops by 48 to 52.
        // For k in 0..1 the shift cannot exceed H; the wraps below cover values of k outside that
        // range.
        H2 = H - sigma * std::sqrt(1.0f - V);
        if (H2 < 0.0f)
            H2 += 360.0f;
        else if (H2 >= 360.0f)
            H2 -= 360.0f;
        V2 = V + dV;
        V2 = V2 < 0.0f ? 0.0f : (V2 > 1.0f ? 1.0f : V2);
        // Saturation is held to 0.001..1, and p, the smallest output channel, is computed from the
        // clamped S2 and V2. V2 therefore has to be final before this point.
        S2 = Sat + dS;
        if (S2 > 1.0f)
        {
            S2 = 1.0f;
            p = 0.0f;
        }
        else if (S2 < 0.001f)
        {
            S2 = 0.001f;
            p = 0.999f * V2;
        }
        else
        {
            p = (1.0f - S2) * V2;
        }
    }

    // Back to RGB: the whole part of the sector picks which channels take V2, p and the ramp, and
    // the fraction f places the ramp, q falling and t rising. Hue 52 gives sector 0 with f =
    // 0.867, so red is V2, green is t and blue is p.
    const float sector = H2 * 0.016666666f;
    const int i = (int)std::floor(sector);
    const float f = sector - (float)i;
    const float q = (1.0f - S2 * f) * V2;
    const float t = (1.0f - (1.0f - f) * S2) * V2;
    float out[3];
    switch (i)
    {
    case 0: out[0] = V2; out[1] = t; out[2] = p; break;
    case 1: out[0] = q; out[1] = V2; out[2] = p; break;
    case 2: out[0] = p; out[1] = V2; out[2] = t; break;
    case 3: out[0] = p; out[1] = q; out[2] = V2; break;
    case 4: out[0] = t; out[1] = p; out[2] = V2; break;
    case 5: out[0] = V2; out[1] = p; out[2] = q; break;
    // Reached when a hue just below 360 rounds up to sector 6; the pixel then keeps its source
    // colour.
    default: out[0] = r; out[1] = g; out[2] = b; break;
    }
    for (int c = 0; c < 3; ++c)
        d[c] = RV_OpToChannel(out[c]);
}
}  // namespace

// The 7 is the length of s_indianSummerSlots, combo and geometry included, and has to change with
// the table.
const RV_OpDescriptor RV_StyleIndianSummerDescriptor = {"RV_calcPixelStyleIndianSummer", "Fotostil: Indian Summer",
                                                        s_indianSummerSlots, 7};

// ------------------------------------------------------------------ kernel records
namespace
{
constexpr RV_KernelRecord s_kernelRecords[] = {
    RV_Kernel("RV_calcPixelStyleIndianSummer", RV_calcPixelStyleIndianSummer, &RV_StyleIndianSummerDescriptor)
        .geometry(6).size(RV_KSIZE_SCALED, 500).with(RV_KERNEL_CPU_ALWAYS),
};
}  // namespace
RV_KERNEL_FAMILY(RV_Family_indiansummer, s_kernelRecords);

void RV_TaskMap_calcPixelStyleIndianSummer(int width, int height, const uint16_t* source, uint16_t* dest,
                                           float k, float dS, float dV)
{
    if (width <= 0 || height <= 0)
        return;
    // Every pixel on its own: row stripes on the task pool.
    const size_t row = (size_t)width * 3;
    const int stripes = rv_stripes::balancedStripeCount((size_t)width * (size_t)height, 1u << 16, height);
    rv_stripes::runStripes(height, stripes, [&](int y0, int y1, int) {
        // The index counts channels, not pixels, hence the step of 3 in the loop. Stripes cover
        // separate rows and each pixel depends on itself alone, so their order has no effect on
        // the result.
        const size_t end = (size_t)(y1 - y0) * row;
        const uint16_t* in = source + (size_t)y0 * row;
        uint16_t* out = dest + (size_t)y0 * row;
        for (size_t i = 0; i < end; i += 3)
            mapPixel(in + i, out + i, k, dS, dV);
    });
}

RV_PHOTOSTYLE_DRIVER(RV_calcPixelStyleIndianSummer)
{
    // The 3 is the number of progress positions: map, glow and grain. Each branch below has to
    // advance exactly once, or the progress start would not move by the full original range.
    RV_Composite c(width, height, source, dest, sourceBytesPerPixel, destBytesPerPixel, params, 3);
    if (!c.ready())
        return c.result();
    const RV_Params& in = c.caller();
    // Taken from the caller's block, because the steps below overwrite slots 0 to 3 of the private
    // copy. The map receives 0.4 x (value - 0.5) for saturation and brightness, so the defaults
    // 0.65 and 0.55 give dS = 0.06 and dV = 0.02, and neither can exceed 0.2 in size.
    const float I = in.p[0][0], B = in.p[1][0], S = in.p[2][0], K = in.p[3][0], L = in.p[4][0];

    // The map reports no progress.
    RV_TaskMap_calcPixelStyleIndianSummer(width, height, c.ownPassInput(), c.work(), I, 0.2f * 2.0f * (S - 0.5f),
                                          0.2f * 2.0f * (B - 0.5f));
    c.advance();

    // The progress moves on at each position, also when its step is skipped.
    if (L > 0.001f)
    {
        // Also writes 0.05 into slot 0, the radius value for the glow, which comes to 25 px before
        // the preview scaling.
        c.kernelRadius(0.05f);
        c.slider(1, 0.75f * L);
        c.slider(2, 0.348147988f);
        c.curve(3, RV_CompositeCurve{{0.0f, 0.6f, 1.0f, 1.0f, 0.6f, 0.0f}});
        c.run(RV_COMPOSITE_STEP(RV_calcPixelImageBloom));
    }
    else
    {
        c.advance();
    }
    if (K > 0.001f)
    {
        // After a glow, slots 0 to 2 still hold its settings, so all three are set again here;
        // slot 3 keeps the glow curve.
        c.slider(0, K);
        c.slider(1, 0.1f);
        c.curve(2, RV_CompositeCurve{{0.3f, 0.8f, 1.0f, 1.0f, 0.8f, 0.3f}});
        c.run(RV_COMPOSITE_STEP(RV_calcPixelAddGrain));
    }
    else
    {
        c.advance();
    }
    // The map and both steps wrote only the work buffer, so if a step fails the destination still
    // has its old content, even when it is also the source.
    return c.finish();
}
