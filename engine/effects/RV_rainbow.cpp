// "Regenbogen" (RV_calcPixelRegenbogen, type "artwork"): a rainbow band on
// an arc of a ring about a placed centre, violet inside to red outside,
// brightest in the band's middle, faded at both arc ends and whitened in
// places along the arc.
//   0 "Intensität" 0..100 % (0.50): intensity I
//   1 "Radius" 0..100 % (0.50): mid radius Rm = p max(w, h)
//   2 "Breite" 0..100 % (0.40): half band width w = 0.24 p + 0.01 of Rm
//   3 "Bogen links" 0..100 %, "lang" .. "kurz" (0.10): arc start a0 = 0.4 p
//   4 "Bogen rechts" 0..100 %, "kurz" .. "lang" (0.90): arc end
//     a1 = 0.6 + 0.4 p
//   5 "Position" (0.5, 0.5): centre (x w, (y + 0.3) h)
// The combo and geometry slots are not read.
//
// A pixel is coloured when (1 - w)^2 Rm^2 < d^2 < (1 + w)^2 Rm^2 (strict)
// and its arc angle a = atan2(cy - y, cx - x) / pi lies in [a0, a1]: 0 level
// with the centre on its left, 0.5 above it, 1 on its right; a pixel below
// the centre's row has a negative angle and is never coloured. The band
// position is warped slightly along the arc, the spectrum read from a fixed
// 23-entry table and the brightness from a triangle bent by the power 0.85
// (RV_temp2_table, filled by the table pass).
//
// The row task writes the destination directly (each pixel from the same
// source pixel, so in place is safe). Nothing can fail: no buffer is
// requested. Progress after batches 0, 8, 16, .. . No texture, no random
// numbers.
#include "engine/effects/RV_effects.h"
#include "engine/effects/RV_structure.h"

#include <cmath>

#include "engine/core/RV_kerneltable.h"
#include "engine/core/RV_tables.h"

void RV_Task_calcPixelRegenbogenReduced(TaskFuncParams tp);

namespace
{
const RV_OpSlot s_rainbowSlots[] = {
    RV_OpSlider("Intensität", 0.0f, 100.0f, "%", 0.50f).captions("niedrig", "hoch"),
    RV_OpSlider("Radius", 0.0f, 100.0f, "%", 0.50f).captions("klein", "groß"),
    RV_OpSlider("Breite", 0.0f, 100.0f, "%", 0.40f).captions("schmal", "breit"),
    RV_OpSlider("Bogen links", 0.0f, 100.0f, "%", 0.10f).captions("lang", "kurz"),
    RV_OpSlider("Bogen rechts", 0.0f, 100.0f, "%", 0.90f).captions("kurz", "lang"),
    RV_OpPosition("Position", 0.50f, 0.50f),
    RV_OpCombo(),
    RV_OpGeometry(),
};

constexpr float kPi = 3.14159265f;

// The spectrum, inner (violet) to outer (red) edge, value / 256; entry 23
// is the black partner of the last one.
constexpr float S(int v)
{
    return (float)v / 256.0f;
}
const float s_spectrum[24][3] = {
    {S(0), S(0), S(0)},       {S(135), S(2), S(127)},   {S(125), S(6), S(182)},   {S(69), S(21), S(228)},
    {S(18), S(57), S(244)},   {S(8), S(118), S(249)},   {S(4), S(183), S(238)},   {S(5), S(229), S(203)},
    {S(9), S(248), S(143)},   {S(27), S(253), S(78)},   {S(70), S(254), S(31)},   {S(135), S(254), S(10)},
    {S(196), S(252), S(5)},   {S(235), S(247), S(4)},   {S(250), S(234), S(4)},   {S(253), S(209), S(4)},
    {S(254), S(172), S(5)},   {S(254), S(126), S(11)},  {S(253), S(83), S(19)},   {S(253), S(49), S(25)},
    {S(250), S(26), S(21)},   {S(176), S(12), S(12)},   {S(0), S(0), S(0)},       {S(0), S(0), S(0)},
};

struct RainbowValues : RV_OpValues
{
    float intensity = 0;  // I
    float omega = 0;      // half band width w
    float a0 = 0, a1 = 0; // arc ends
    float cx = 0, cy = 0; // centre, pixels
    float inner2 = 0;     // Ri^2
    float outer2 = 0;     // Ro^2
    float invOuter2 = 1;  // 1 / Ro^2, 1 when Ro^2 is 0
    float invBand = 0;    // 1 / (2 w)
};

// A power that is 0 for a base that rounding put just below 0.
inline float softPow(float base, float exponent)
{
    return base > 0.0f ? std::pow(base, exponent) : 0.0f;
}
}  // namespace

const RV_OpDescriptor RV_RegenbogenDescriptor = {"RV_calcPixelRegenbogen", "Regenbogen", s_rainbowSlots, 8};

// ------------------------------------------------------------------ kernel records
namespace
{
constexpr RV_KernelRecord s_kernelRecords[] = {
    RV_Kernel("RV_calcPixelRegenbogen", RV_calcPixelRegenbogen, &RV_RegenbogenDescriptor)
        .geometry(7).with(RV_KERNEL_CPU_ALWAYS),
};
}  // namespace
RV_KERNEL_FAMILY(RV_Family_rainbow, s_kernelRecords);

RV_EFFECT_DRIVER(RV_calcPixelRegenbogen)
{
    (void)sourceBytesPerPixel;
    (void)destBytesPerPixel;
    RainbowValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_FXSPLIT);
    if (!run.ready())
        return run.result();
    run.useDestinationTarget();

    v.intensity = RV_FxSlot(params->p[0][0]);
    const float rm = RV_FxSlot(params->p[1][0]) * (float)RV_imax(width, height);
    v.omega = 0.24f * RV_FxSlot(params->p[2][0]) + 0.01f;
    v.a0 = 0.4f * RV_FxSlot(params->p[3][0]);
    v.a1 = 0.6f + 0.4f * RV_FxSlot(params->p[4][0]);
    v.cx = RV_FxSlot(params->p[5][0]) * (float)width;
    v.cy = (RV_FxSlot(params->p[5][1]) + 0.3f) * (float)height;
    const float ri = (1.0f - v.omega) * rm, ro = (1.0f + v.omega) * rm;
    v.inner2 = ri * ri;
    v.outer2 = ro * ro;
    v.invOuter2 = v.outer2 != 0.0f ? 1.0f / v.outer2 : 1.0f;
    v.invBand = 1.0f / (2.0f * v.omega);

    run.tablePass({RV_OpPowerTable(RV_temp2_table, 0.85f)});
    run.rowPass(RV_Task_calcPixelRegenbogenReduced, 8);
    return run.finish();
}

void RV_Task_calcPixelRegenbogenReduced(TaskFuncParams tp)
{
    const RainbowValues& v = RV_OpValuesOf<RainbowValues>(tp);
    const int w = v.width;
    const float om = v.omega;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const uint16_t* in = v.source + (size_t)y * w * 3;
        uint16_t* out = v.target + (size_t)y * w * 3;
        const float dy = v.cy - (float)y;
        // A row the outer circle does not reach has no band pixel.
        const bool reached = dy * dy < v.outer2;
        for (int x = 0; x < w; ++x)
        {
            const float c0 = (float)in[3 * x] * RV_INV65535;
            const float c1 = (float)in[3 * x + 1] * RV_INV65535;
            const float c2 = (float)in[3 * x + 2] * RV_INV65535;
            float colour[3];
            float b = 0.0f, white = 0.0f;
            bool band = false;
            if (reached)
            {
                const float dx = v.cx - (float)x;
                const float d = dx * dx + dy * dy;
                if (v.inner2 < d && d < v.outer2)
                {
                    const float a = std::atan2(dy, dx) / kPi;
                    if (v.a0 <= a && a <= v.a1)
                    {
                        band = true;
                        const float rho = (std::sqrt(d * v.invOuter2) * (1.0f + om) - (1.0f - om)) * v.invBand;
                        const float gamma = 1.0f + 0.03f * (std::sin(6.35f * a * kPi) + std::cos(5.39f * a * kPi));
                        const float warped = rho - 0.5f > 0.0f ? 0.5f + 0.5f * softPow(2.0f * (rho - 0.5f), gamma)
                                                               : 0.5f - 0.5f * softPow(2.0f * (0.5f - rho), gamma);
                        const float z = 22.0f * warped;
                        const int index = (int)((1.0f - std::fabs(z - 11.0f) * 0.0909091f) * 65535.0f);
                        b = RV_temp2_table[(uint16_t)index];
                        int i = (int)z;
                        i = i < 0 ? 0 : (i > 22 ? 22 : i);
                        const float f = z - (float)i;
                        for (int ch = 0; ch < 3; ++ch)
                            colour[ch] = s_spectrum[i][ch] * (1.0f - f) + s_spectrum[i + 1][ch] * f;
                        if (a < v.a0 + 0.1f)
                            b *= softPow(10.0f * (a - v.a0), 0.75f);
                        if (a > v.a1 - 0.1f)
                            b *= softPow(1.0f - 10.0f * (a - (v.a1 - 0.1f)), 0.75f);
                        white = (0.5f * (std::cos(5.73f * a * kPi) + std::sin(7.31f * a * kPi)) * 0.29f + 0.3f) * b;
                    }
                }
            }
            if (band)
            {
                const float I = v.intensity;
                out[3 * x] = RV_OpToChannel((colour[0] * (1.0f - white) + 0.5f * white) * b * I + c0);
                out[3 * x + 1] = RV_OpToChannel((colour[1] * (1.0f - white) + 0.5f * white) * b * I + c1);
                out[3 * x + 2] = RV_OpToChannel((colour[2] * (1.0f - white) + 0.5f * white) * b * I + c2);
            }
            else
            {
                out[3 * x] = RV_OpToChannel(c0);
                out[3 * x + 1] = RV_OpToChannel(c1);
                out[3 * x + 2] = RV_OpToChannel(c2);
            }
        }
    }
}
