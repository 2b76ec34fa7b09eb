// "Farbkanal Gradation" (RV_calcPixelColorGradation): a user-drawn curve per
// colour channel, read at the pixel's luminance. Each channel is multiplied
// by its curve's ratio curve(L) / L, so a channel's curve acts as a
// luminance-dependent gain for that channel; a pixel whose luminance index
// is 0 becomes black whatever the curves.
//
// Slots 0, 1, 2: the red, green and blue curves (six points each, x at even,
// y at odd elements). The three gain tables (3 x 65536 floats, red first)
// live in the engine's scratch buffer.
#include "engine/colour/RV_colour.h"

#include "engine/core/RV_buffer.h"
#include "engine/core/RV_errors.h"
#include "engine/core/RV_kerneltable.h"
#include "engine/core/RV_math.h"
#include "engine/core/RV_stripes.h"
#include "engine/tonemap/RV_bwcurves.h"
#include "engine/tonemap/RV_tonal.h"

namespace
{
constexpr int kProgressPeriod = 8;
constexpr size_t kTableBytes = 3 * (size_t)RV_GAIN_TABLE_BYTES;

inline const RV_CurveValues& valuesOf(const TaskFuncParams& tp)
{
    return *static_cast<const RV_CurveValues*>(tp.values);
}
}  // namespace

void RV_TaskPre1_calcPixelColorGradation(TaskFuncParams tp)
{
    float* tables = valuesOf(tp).gain;
    for (int c = 0; c < 3; ++c)
    {
        float* table = tables + (size_t)c * RV_TONAL_TABLE_ENTRIES;
        RV_TonalMaskTable(table, tp.ystart, tp.yend, tp.params->p[c]);
        RV_CurveToGain(table, tp.ystart, tp.yend);
    }
}

void RV_Task_calcPixelColorGradationReduced(TaskFuncParams tp)
{
    const RV_CurveValues& v = valuesOf(tp);
    const RV_Params* params = tp.params;
    const float lumr = params->lumr, lumg = params->lumg, lumb = params->lumb;
    const float* red = v.gain;
    const float* green = red + RV_TONAL_TABLE_ENTRIES;
    const float* blue = green + RV_TONAL_TABLE_ENTRIES;
    const size_t width = (size_t)v.sizex;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const uint16_t* src = v.source + (size_t)y * width * 3;
        uint16_t* dst = v.dest + (size_t)y * width * 3;
        for (size_t x = 0; x < width; ++x)
        {
            const float r = (float)src[x * 3] * RV_INV65535;
            const float g = (float)src[x * 3 + 1] * RV_INV65535;
            const float b = (float)src[x * 3 + 2] * RV_INV65535;
            const int j = RV_TMtableIndex(lumr * r + lumg * g + lumb * b);
            dst[x * 3] = RV_TonalToChannel(r * red[j]);
            dst[x * 3 + 1] = RV_TonalToChannel(g * green[j]);
            dst[x * 3 + 2] = RV_TonalToChannel(b * blue[j]);
        }
    }
}

int RV_calcPixelColorGradation(int width, int height, const uint16_t* source, uint16_t* dest,
                               int /*sourceBytesPerPixel*/, int /*destBytesPerPixel*/, RV_Params* params)
{
    const RV_TonalOpening opening(width, height, source, dest, params);
    if (!opening.run)
        return opening.result;
    float* tables = static_cast<float*>(RV_UpdateBuffer(kTableBytes));
    if (!tables)
        return RV_ERR_NOMEM;
    RV_CurveValues values;
    values.sizex = width;
    values.sizey = height;
    values.source = source;
    values.dest = dest;
    values.gain = tables;
    const TaskFuncParams record = RV_TonalRecord(params, &values);
    RV_RunBasic(RV_TaskPre1_calcPixelColorGradation, record, RV_TONAL_TABLE_ENTRIES);
    RV_TonalRowPass(RV_Task_calcPixelColorGradationReduced, record, height, kProgressPeriod);
    return RV_OK;
}

// ------------------------------------------------------------------ kernel records
namespace
{
// The controls of RV_calcPixelColorGradation.
constexpr RV_OpSlot s_colorGradationCatalogueSlots[] = {
    RV_OpRisingSpline("Rot").picker(0),
    RV_OpRisingSpline("Grün").picker(0),
    RV_OpRisingSpline("Blau").picker(0),
    RV_OpCombo(),
    RV_OpGeometry(),
};
constexpr RV_OpDescriptor s_colorGradationDescriptor = {"RV_calcPixelColorGradation", "Farbkanal Gradation", s_colorGradationCatalogueSlots, 5};

constexpr RV_KernelRecord s_kernelRecords[] = {
    RV_Kernel("RV_calcPixelColorGradation", RV_calcPixelColorGradation, &s_colorGradationDescriptor)
        .geometry(4).spline(0).with(RV_KERNEL_CPU_ALWAYS),
};
}  // namespace
RV_KERNEL_FAMILY(RV_Family_colorgradation, s_kernelRecords);
