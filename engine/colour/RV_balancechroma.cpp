// "Chrominanz ausgleichen" (RV_calcPixelBalanceChroma, type "color", pano 1):
// evens out the channels of coloured pixels at unchanged luminance.
//
// Slot 0 "Stärke" (0..100 %, default 0.5): s = v / 10. Slot 1 "Iterationen"
// (1..20, default 0.49): n = (int)(19 v + 0.1) + 1. Slot 2 "Maskierung" over
// the source luminance (RV_temp2_table). Slots 3, 4 (combo, geometry) are
// not read.
//
// Per pixel, with the dark weight k = min(1, 15 L0), n times: every channel
// is lowered by (c^2 + 0.001) sqrt((1 - L) / sum (c^2 + 0.001)^2) s (the
// strongest channel loses most; each at least 0.001), the luminance is
// restored by k L / lum, and the result mixed with the channel by k. Then
// the channels pass through (log2(1 + x))^a, a = 0.75 s n + 1.25
// (RV_temp_table), rescaled to their sum and capped at 1, and are mixed
// with the source by the mask. Greys and black keep their value.
//
// The driver takes width x height x 2 bytes of the scratch buffer before
// anything else (-1 without it: nothing is written); one table pass, then
// the row task with progress after every batch. Reads only the pixel it
// writes, so it runs in place. Result 0, -2 without a buffer.
#include "engine/colour/RV_colour.h"
#include "engine/colour/RV_colourtasks.h"

#include <cmath>

#include "engine/core/RV_kerneltable.h"
#include "engine/core/RV_tables.h"

namespace
{
const RV_OpSlot s_balanceChromaSlots[] = {
    RV_OpSlider("Stärke", 0.0f, 100.0f, "%", 0.5f).captions("gering", "stark"),
    RV_OpSlider("Iterationen", 1.0f, 20.0f, "", 0.49f).captions("1", "20"),
    RV_OpSpline("Maskierung", 1.0f).picker(1),
    RV_OpCombo(),
    RV_OpGeometry(),
};

struct BalanceChromaValues : RV_OpValues
{
    float strength = 0;
    int iterations = 1;
    float exponent = 1.25f;
    float normaliser = 1;
};
}  // namespace

const RV_OpDescriptor RV_BalanceChromaDescriptor = {"RV_calcPixelBalanceChroma", "Chrominanz ausgleichen",
                                                    s_balanceChromaSlots, 5};

// ------------------------------------------------------------------ kernel records
namespace
{
constexpr RV_KernelRecord s_kernelRecords[] = {
    RV_Kernel("RV_calcPixelBalanceChroma", RV_calcPixelBalanceChroma, &RV_BalanceChromaDescriptor)
        .geometry(4).spline(2),
};
}  // namespace
RV_KERNEL_FAMILY(RV_Family_balancechroma, s_kernelRecords);

void RV_TaskPre1_calcPixelBalanceChroma(TaskFuncParams tp)
{
    const BalanceChromaValues& v = RV_OpValuesOf<BalanceChromaValues>(tp);
    RV_ColourLogCurve(RV_temp_table, tp.ystart, tp.yend, v.exponent, v.normaliser);
    RV_OpFillTable(RV_OpCurveTable(RV_temp2_table, tp.params->p[2]), tp.ystart, tp.yend);
}

void RV_Task_calcPixelBalanceChromaReduced(TaskFuncParams tp)
{
    const BalanceChromaValues& v = RV_OpValuesOf<BalanceChromaValues>(tp);
    const float lumr = tp.params->lumr, lumg = tp.params->lumg, lumb = tp.params->lumb;
    const float s = v.strength;
    const int n = v.iterations;
    const float* curve = RV_temp_table;
    const float* mask = RV_temp2_table;
    RV_ColourRows<BalanceChromaValues>(tp, [&](const uint16_t* px, uint16_t* d) {
        const float r0 = (float)px[0] * RV_INV65535, g0 = (float)px[1] * RV_INV65535, b0 = (float)px[2] * RV_INV65535;
        const float L0 = lumr * r0 + lumg * g0 + lumb * b0;
        const float k = RV_min(1.0f, L0 * 15.0f);
        float R = r0, G = g0, B = b0;
        for (int i = 0; i < n; ++i)
        {
            const float L = lumr * R + lumg * G + lumb * B;
            const float qR = R * R + 0.001f, qG = G * G + 0.001f, qB = B * B + 0.001f;
            const float dd = sqrtf((1.0f - L) / (qR * qR + qG * qG + qB * qB)) * s;
            float R1 = R - qR * dd, G1 = G - qG * dd, B1 = B - qB * dd;
            if (!(R1 >= 0.001f))
                R1 = 0.001f;
            if (!(G1 >= 0.001f))
                G1 = 0.001f;
            if (!(B1 >= 0.001f))
                B1 = 0.001f;
            const float f = (k * L) / (lumr * R1 + lumg * G1 + lumb * B1);
            R = RV_min(1.0f, R * (1.0f - k) + R1 * f);
            G = RV_min(1.0f, G * (1.0f - k) + G1 * f);
            B = RV_min(1.0f, B * (1.0f - k) + B1 * f);
        }
        const float tR = curve[RV_OpIndex(R)], tG = curve[RV_OpIndex(G)], tB = curve[RV_OpIndex(B)];
        const float u = RV_ColourCurveFactor(R + G + B, tR + tG + tB);
        const float m = mask[RV_OpIndex(L0)];
        d[0] = RV_OpToChannel(RV_ColourMix(r0, RV_min(1.0f, tR * u), m));
        d[1] = RV_OpToChannel(RV_ColourMix(g0, RV_min(1.0f, tG * u), m));
        d[2] = RV_OpToChannel(RV_ColourMix(b0, RV_min(1.0f, tB * u), m));
    });
}

int RV_calcPixelBalanceChroma(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                              RV_Params* params)
{
    BalanceChromaValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_OPSPLIT_STRIPE);
    if (!run.ready())
        return run.result();
    if (!run.useDestinationTarget(2))
        return RV_ERR_NOMEM;
    const float s = params->p[0][0] * 0.1f;
    const int steps = RV_OpFixed(params->p[1][0] * 19.0f + 0.1f, 1.0f);  // 1..20 iterations
    const int n = steps < 0 ? 1 : (steps > 19 ? 20 : steps + 1);
    v.strength = s;
    v.iterations = n;
    v.exponent = (((s * 1.5f * (float)n) / 20.0f + 0.5f) - 0.375f) * 10.0f;
    v.normaliser = 1.0f / powf(logf(2.0f), v.exponent);
    run.tablePass(RV_TaskPre1_calcPixelBalanceChroma);
    run.rowPass(RV_Task_calcPixelBalanceChromaReduced, 1);
    return run.finish();
}
