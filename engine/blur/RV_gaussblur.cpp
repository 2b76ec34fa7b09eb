// Gaussian blur and aura: one approximate Gaussian (four chained box passes of
// the engine's RGB16 blur from the source) and two ways to use it.
//
// "Gauss-Weichzeichnung" (RV_calcPixelGaussSmooth): slot 0 "Radius"
// (0..100 %, 0.1): blur size K = trunc(v^1.3 min(width, height) 0.48), four
// passes of radius K / 4 straight into the destination; the last pass writes
// every sample through the float scale (x / 65535 * 65535, truncated, as a
// table), which lowers 512 of the 65536 values by one.
// "Aura" (RV_calcPixelGaussAura): slot 0 "Radius" (0.2), slot 1
// "Intensität" (0..200 %, 0.5: I = v), slot 2 "Abdunkeln" (0.0: exponent
// e = 3 v + 1). Per channel d = (c / 65535)^e, b = blurred, s = 1 - (1 - d)
// (1 - b), o = (s - d) I + d; then the result's luminance range is stretched
// to 0..1 by the automatic black and white point.
//
// Slots after these (combo, geometry) are not read. The radius follows the
// image's smaller side, so previews need no scaling. Both run in place (the
// blur reads each row before it writes it). Result 0; -1 when the table, the
// aura's layer or the blur's memory cannot be had (nothing written); -2
// without a buffer. The aura reports progress after every batch.
#include "engine/blur/RV_blurglow.h"

#include "engine/core/RV_kerneltable.h"
#include "engine/core/RV_tables.h"

#include <cmath>
#include <cstring>

#include "engine/core/RV_blur.h"
#include "engine/core/RV_statistics.h"
#include "engine/tonemap/RV_tonemap.h"

namespace
{
const RV_OpSlot s_gaussSmoothSlots[] = {
    RV_OpSlider("Radius", 0.0f, 100.0f, "%", 0.1f).captions("klein", "groß"),
    RV_OpCombo(),
    RV_OpGeometry(),
};
const RV_OpSlot s_gaussAuraSlots[] = {
    RV_OpSlider("Radius", 0.0f, 100.0f, "%", 0.2f).captions("klein", "groß"),
    RV_OpSlider("Intensität", 0.0f, 200.0f, "%", 0.5f).captions("niedrig", "hoch"),
    RV_OpSlider("Abdunkeln", 0.0f, 100.0f, "%", 0.0f).captions("gering", "stark"),
    RV_OpCombo(),
    RV_OpGeometry(),
};

struct GaussValues : RV_OpValues
{
    uint16_t* blurred = nullptr;  // RGB16 copy of the source, blurred
    float intensity = 0;
};

// The blur size of slot 0: trunc(v^1.3 * min(width, height) * 0.48); 0 for
// a value that is not a number or below 0.
int blurSize(float slot, int width, int height)
{
    return RV_imax(0, RV_OpFixed(powf(slot, 1.3f) * RV_min((float)width, (float)height), 0.48f));
}

// Blurs the source into `blurred` (four chained passes), every result
// sample through `table` when one is given; false when the blur found no
// memory (nothing written then).
bool blurInto(const uint16_t* source, uint16_t* blurred, int width, int height, float slot,
              const uint16_t* table = nullptr)
{
    return RV_MT_BlurUnsignedShort3BufferChained(blurSize(slot, width, height), 4, width, height, source, blurred,
                                                 table) == RV_OK;
}
}  // namespace

const RV_OpDescriptor RV_GaussSmoothDescriptor = {"RV_calcPixelGaussSmooth", "Gauss-Weichzeichnung",
                                                  s_gaussSmoothSlots, 3};
const RV_OpDescriptor RV_GaussAuraDescriptor = {"RV_calcPixelGaussAura", "Aura", s_gaussAuraSlots, 5};

// ------------------------------------------------------------------ kernel records
namespace
{
constexpr RV_KernelRecord s_kernelRecords[] = {
    RV_Kernel("RV_calcPixelGaussSmooth", RV_calcPixelGaussSmooth, &RV_GaussSmoothDescriptor)
        .geometry(2).with(RV_KERNEL_FULL_SIZE | RV_KERNEL_CPU_ALWAYS),
    RV_Kernel("RV_calcPixelGaussAura", RV_calcPixelGaussAura, &RV_GaussAuraDescriptor)
        .geometry(4).with(RV_KERNEL_FULL_SIZE | RV_KERNEL_CPU_ALWAYS),
};
}  // namespace
RV_KERNEL_FAMILY(RV_Family_gaussblur, s_kernelRecords);

// ------------------------------------------------------------------ Gaussian blur

int RV_calcPixelGaussSmooth(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                            RV_Params* params)
{
    GaussValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_OPSPLIT_STRIPE);
    if (!run.ready())
        return run.result();
    // The float write-back of every blurred sample, as a table.
    uint16_t* writeBack = run.allocate<uint16_t>(65536);
    if (!writeBack)
        return RV_ERR_NOMEM;
    for (int i = 0; i < 65536; ++i)
        writeBack[i] = RV_ChannelFromUnit((float)i * RV_INV65535);
    if (!blurInto(source, dest, width, height, params->p[0][0], writeBack))
        return RV_ERR_NOMEM;
    return run.finish();
}

// ------------------------------------------------------------------ aura

// Writes the aura into the blurred copy (each pixel from itself and the
// source), which the black and white point then stretches into the
// destination.
void RV_Task_calcPixelGaussAuraReduced(TaskFuncParams tp)
{
    const GaussValues& v = RV_OpValuesOf<GaussValues>(tp);
    const size_t stride = (size_t)v.width * 3;
    const float k = v.intensity;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const uint16_t* src = v.source + (size_t)y * stride;
        uint16_t* layer = v.blurred + (size_t)y * stride;
        for (size_t i = 0; i < stride; ++i)
        {
            const float d = RV_temp_table[RV_OpIndex((float)src[i] * RV_INV65535)];
            const float b = (float)layer[i] * RV_INV65535;
            const float s = 1.0f - (1.0f - d) * (1.0f - b);
            layer[i] = RV_ChannelFromUnit((s - d) * k + d);
        }
    }
}

int RV_calcPixelGaussAura(int width, int height, const uint16_t* source, uint16_t* dest, int sourceBytesPerPixel,
                          int destBytesPerPixel, RV_Params* params)
{
    GaussValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_OPSPLIT_STRIPE);
    if (!run.ready())
        return run.result();
    v.blurred = run.allocate<uint16_t>(run.pixels() * 3);
    if (!v.blurred)
        return RV_ERR_NOMEM;
    v.intensity = params->p[1][0];
    run.tablePass({RV_OpPowerTable(RV_temp_table, 3.0f * params->p[2][0] + 1.0f)});
    if (!blurInto(source, v.blurred, width, height, params->p[0][0]))
        return RV_ERR_NOMEM;
    run.rowPass(RV_Task_calcPixelGaussAuraReduced, 1);

    // The stretch reads the luminance range of the result from a block whose
    // slots are all 0; the caller's block keeps its slots.
    RV_Params stretch = *params;
    std::memset(stretch.p, 0, sizeof(stretch.p));
    RV_UI_GetMinMaxLuminance(v.blurred, &stretch.lummin, &stretch.lummax, (float)width, (float)height);
    const int result = RV_calcPixelautomaticbwpoint(width, height, v.blurred, dest, sourceBytesPerPixel,
                                                    destBytesPerPixel, &stretch);
    if (result != RV_OK)
        return result;
    params->lummin = stretch.lummin;
    params->lummax = stretch.lummax;
    return RV_OK;
}
