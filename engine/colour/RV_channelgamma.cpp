// Channel gamma and sepia toning: one table pass, one row pass each
// (progress every 8th batch); both read only the pixel they write, run in
// place and return 0 (-2 without a buffer). Combo and geometry slots are
// not read.
//
// "Farbkanal Gamma" (RV_calcPixelGammaColor, type "color", pano 1): slots
// 0..2 "Gamma Rotanteil", "Gamma Grünanteil", "Gamma Blauanteil" (-100..100 %,
// default 0.5): gamma = (1 - v) 1.99 + 0.005, from 1.995 through 1 to 0.005.
// Tables x^gamma in RV_temp_table, RV_temp2_table, RV_temp3_table; each
// channel is looked up by its own value, out = (int)(T 65535).
//
// "Sepia Tönung" (RV_calcPixelSepia, type "color", pano 1): slot 0
// "Maskierung" (curve over luminance, in RV_temp_table), slot 1 colour
// "Farbton" (default 0.9, 0.8, 0.6) with tint factors t_c = c - mean + 1.
// Per pixel with luminance L and mask k: v = c (1 - k) + L t_c k, 65535
// above 1.
#include "engine/colour/RV_colour.h"
#include "engine/colour/RV_colourtasks.h"

#include "engine/core/RV_kernelregistry.h"
#include "engine/core/RV_kerneltable.h"
#include "engine/core/RV_tables.h"

// The colour balance's row task: each channel through its own table.
void RV_Task_calcPixelColorBalanceReduced(TaskFuncParams tp);

namespace
{
const RV_OpSlot s_gammaSlots[] = {
    RV_OpSlider("Gamma Rotanteil", -100.0f, 100.0f, "%", 0.5f).captions("weniger", "mehr"),
    RV_OpSlider("Gamma Grünanteil", -100.0f, 100.0f, "%", 0.5f).captions("weniger", "mehr"),
    RV_OpSlider("Gamma Blauanteil", -100.0f, 100.0f, "%", 0.5f).captions("weniger", "mehr"),
    RV_OpCombo(),
    RV_OpGeometry(),
};
const RV_OpSlot s_sepiaSlots[] = {
    RV_OpSpline("Maskierung", 1.0f).picker(1),
    RV_OpColor("Farbton", 0.9f, 0.8f, 0.6f),
    RV_OpCombo(),
    RV_OpGeometry(),
};

struct SepiaValues : RV_OpValues
{
    float tint[3] = {};
};
}  // namespace

const RV_OpDescriptor RV_GammaColorDescriptor = {"RV_calcPixelGammaColor", "Farbkanal Gamma", s_gammaSlots, 5};
const RV_OpDescriptor RV_SepiaDescriptor = {"RV_calcPixelSepia", "Sepia Tönung", s_sepiaSlots, 4};

// ------------------------------------------------------------------ kernel records
namespace
{
constexpr RV_KernelRecord s_kernelRecords[] = {
    RV_Kernel("RV_calcPixelGammaColor", RV_calcPixelGammaColor, &RV_GammaColorDescriptor)
        .geometry(4).cpuFlag(&forceCPU_RV_calcPixelGammaColor),
    RV_Kernel("RV_calcPixelSepia", RV_calcPixelSepia, &RV_SepiaDescriptor)
        .geometry(3).spline(0).cpuFlag(&forceCPU_RV_calcPixelSepia),
};
}  // namespace
RV_KERNEL_FAMILY(RV_Family_channelgamma, s_kernelRecords);

int RV_calcPixelGammaColor(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                           RV_Params* params)
{
    RV_OpValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_OPSPLIT_STRIPE);
    if (!run.ready())
        return run.result();
    float gamma[3];
    for (int c = 0; c < 3; ++c)
        gamma[c] = (1.0f - params->p[c][0]) * 1.99f + 0.005f;
    run.tablePass({RV_OpPowerTable(RV_temp_table, gamma[0]), RV_OpPowerTable(RV_temp2_table, gamma[1]),
                   RV_OpPowerTable(RV_temp3_table, gamma[2])});
    run.rowPass(RV_Task_calcPixelColorBalanceReduced, 8);
    return run.finish();
}

void RV_Task_calcPixelSepiaReduced(TaskFuncParams tp)
{
    const SepiaValues& v = RV_OpValuesOf<SepiaValues>(tp);
    const float tr = v.tint[0], tg = v.tint[1], tb = v.tint[2];
    const float lumr = tp.params->lumr, lumg = tp.params->lumg, lumb = tp.params->lumb;
    const float* mask = RV_temp_table;
    RV_ColourRows<SepiaValues>(tp, [&](const uint16_t* s, uint16_t* d) {
        const float r = (float)s[0] * RV_INV65535, g = (float)s[1] * RV_INV65535, b = (float)s[2] * RV_INV65535;
        const float L = lumr * r + lumg * g + lumb * b;
        const float k = mask[RV_OpIndex(L)];
        d[0] = RV_OpToChannel(RV_ColourMix(r, L * tr, k));
        d[1] = RV_OpToChannel(RV_ColourMix(g, L * tg, k));
        d[2] = RV_OpToChannel(RV_ColourMix(b, L * tb, k));
    });
}

int RV_calcPixelSepia(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                      RV_Params* params)
{
    SepiaValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_OPSPLIT_STRIPE);
    if (!run.ready())
        return run.result();
    const float* colour = params->p[1] + 2;
    const float mean = (colour[0] + colour[1] + colour[2]) / 3.0f;
    for (int c = 0; c < 3; ++c)
        v.tint[c] = colour[c] - mean + 1.0f;
    run.tablePass({RV_OpCurveTable(RV_temp_table, params->p[0])});
    run.rowPass(RV_Task_calcPixelSepiaReduced, 8);
    return run.finish();
}
