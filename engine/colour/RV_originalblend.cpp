// "Originalbild einblenden" (RV_calcPixelOriginalBlend, type "color", pano 1):
// blends the image as it entered the operator chain back into the processed
// one. The destination holds the processed image d on entry and the result
// on return; the source s (the chain's input) is only read.
//
// Slot 0 "Intensität" (-100..100 %, default 0.5): I = 2 v - 1, positive
// values restore the source, negative ones push the result further away.
// Slot 1 "Maskierung": the curve over the processed pixel's luminance
// L = (int)(lumr d_r + lumg d_g + lumb d_b), q = curve(L). Per channel
// x = d + q I (s - d), clamped to 0..65535 and truncated; I = 1 with q = 1
// copies the source, s = d leaves d exactly. Slots 2, 3 (combo, geometry)
// are not read.
//
// Passes: curve -> RV_temp2_table, the row task (progress every 8th batch).
// Each pixel reads only its own source and destination pixel. Result 0, -2
// without a buffer.
#include "engine/colour/RV_colour.h"
#include "engine/colour/RV_colourtasks.h"

#include "engine/core/RV_kerneltable.h"
#include "engine/core/RV_tables.h"

namespace
{
const RV_OpSlot s_originalBlendSlots[] = {
    RV_OpSlider("Intensität", -100.0f, 100.0f, "%", 0.5f).captions("invers", "hoch"),
    RV_OpSpline("Maskierung", 1.0f).picker(1),
    RV_OpCombo(),
    RV_OpGeometry(),
};

struct OriginalBlendValues : RV_OpValues
{
    float intensity = 0;
};
}  // namespace

const RV_OpDescriptor RV_OriginalBlendDescriptor = {"RV_calcPixelOriginalBlend", "Originalbild einblenden",
                                                    s_originalBlendSlots, 4};

// ------------------------------------------------------------------ kernel records
namespace
{
constexpr RV_KernelRecord s_kernelRecords[] = {
    // Not in place: the source is the chain's input, the destination the processed image it blends into.
    RV_Kernel("RV_calcPixelOriginalBlend", RV_calcPixelOriginalBlend, &RV_OriginalBlendDescriptor)
        .geometry(3).spline(1)
        .with(RV_KERNEL_ORIGINAL_BLEND | RV_KERNEL_CPU_ALWAYS | RV_KERNEL_NOT_IN_PLACE),
};
}  // namespace
RV_KERNEL_FAMILY(RV_Family_originalblend, s_kernelRecords);

void RV_Task_calcPixelOriginalBlendReduced(TaskFuncParams tp)
{
    const OriginalBlendValues& v = RV_OpValuesOf<OriginalBlendValues>(tp);
    const float I = v.intensity;
    const float lumr = tp.params->lumr, lumg = tp.params->lumg, lumb = tp.params->lumb;
    const float* mask = RV_temp2_table;
    RV_ColourRows<OriginalBlendValues>(tp, [&](const uint16_t* s, uint16_t* d) {
        const float dr = (float)d[0], dg = (float)d[1], db = (float)d[2];
        const float q = mask[RV_OpIndex16(lumr * dr + lumg * dg + lumb * db)] * I;
        d[0] = RV_OpToChannel16(dr + q * ((float)s[0] - dr));
        d[1] = RV_OpToChannel16(dg + q * ((float)s[1] - dg));
        d[2] = RV_OpToChannel16(db + q * ((float)s[2] - db));
    });
}

int RV_calcPixelOriginalBlend(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                              RV_Params* params)
{
    OriginalBlendValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_OPSPLIT_STRIPE);
    if (!run.ready())
        return run.result();
    run.tablePass({RV_OpCurveTable(RV_temp2_table, params->p[1])});
    v.intensity = params->p[0][0] * 2.0f - 1.0f;
    run.rowPass(RV_Task_calcPixelOriginalBlendReduced, 8);
    return run.finish();
}
