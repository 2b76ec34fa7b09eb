// Black and white point operators: each stretches an RGB16 image between a
// black point and a white point; they differ in where the points come from.
//
// RV_calcPixelbwpoint: from `lummin` and `lummax` of the block (no catalogue
// entry; the pipeline and the exposure preparation run it after measuring
// the luminance range, and the weighed black/white point ends with it).
// "manueller Schwarz/Weißpunkt" (RV_calcPixelmanualbwpoint): slot 0
// "Schwarzpunkt" gives lummin = v * 0.499, slot 1 "Weißpunkt" lummax =
// v * 0.499 + 0.501; both stay in the caller's block.
// "automatischer Schwarz/Weißpunkt" (RV_calcPixelautomaticbwpoint): from the
// `lummin` and `lummax` that the caller measured.
// "gewogener Schwarz/Weißpunkt" (RV_calcPixelWeighedBW): from quantiles of
// the histogram of all channel values, clip share q = v^2 / 4 + 0.001 of
// slot 0 "Spreizung"; the points stay in the caller's block.
// "Percentile justieren" (RV_calcPixelpercentbwpoint): black, mid-grey and
// white points at luminance percentiles of slots 0..2 ("Schatten",
// "Mitteltöne", "Lichter") and a two-piece quadratic tone curve between them.
//
// Every operator measures before it writes and each output pixel depends
// only on the same input pixel, so source and destination may be one buffer.
#include "engine/tonemap/RV_tonemap.h"

#include <climits>

#include "engine/core/RV_buffer.h"
#include "engine/core/RV_errors.h"
#include "engine/core/RV_kernelregistry.h"
#include "engine/core/RV_kerneltable.h"
#include "engine/core/RV_math.h"
#include "engine/core/RV_memory.h"
#include "engine/core/RV_progress.h"
#include "engine/core/RV_stripes.h"
#include "engine/tonemap/RV_bwcurves.h"
#include "engine/tonemap/RV_tonal.h"

namespace
{
inline RV_BWPointValues& valuesOf(const TaskFuncParams& tp)
{
    return *static_cast<RV_BWPointValues*>(tp.values);
}

// Every channel through the point table.
void applyPointTable(const TaskFuncParams& tp)
{
    const RV_BWPointValues& v = valuesOf(tp);
    const uint16_t* table = v.table;
    const size_t count = (size_t)v.sizex * 3;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const uint16_t* src = v.source + (size_t)y * count;
        uint16_t* dst = v.dest + (size_t)y * count;
        for (size_t i = 0; i < count; ++i)
            dst[i] = table[src[i]];
    }
}

// The table pass and the row pass of the three point-table drivers. The
// table comes from the scratch buffer; without it nothing is written.
int runPointTable(int width, int height, const uint16_t* source, uint16_t* dest, RV_Params* params,
                  float lummin, float lummax, RV_TaskFunc rowTask)
{
    uint16_t* table = static_cast<uint16_t*>(RV_UpdateBuffer(RV_BWPOINT_TABLE_BYTES));
    if (!table)
        return RV_ERR_NOMEM;
    RV_BWPointValues values;
    values.sizex = width;
    values.sizey = height;
    values.lummin = lummin;
    values.lummax = lummax;
    values.source = source;
    values.dest = dest;
    values.table = table;
    const TaskFuncParams record = RV_TonalRecord(params, &values);
    RV_RunBasic(RV_TaskPre1_calcPixelbwpoint, record, RV_TONAL_TABLE_ENTRIES);
    // Each row on its own: four stripes per worker, a slower core takes fewer.
    RV_RunBasicStripes(rowTask, record, height, RV_BalancedStripeCount(4));
    return RV_OK;
}
}  // namespace

// ------------------------------------------------------------------ point table

void RV_TaskPre1_calcPixelbwpoint(TaskFuncParams tp)
{
    const RV_BWPointValues& v = valuesOf(tp);
    const float d = v.lummax - v.lummin;
    const float k = d > 0.0f ? 1.0f / d : 1.0f;
    for (int i = tp.ystart; i < tp.yend; ++i)
        v.table[i] = RV_TonalToChannel(((float)i * RV_INV65535 - v.lummin) * k);
}

void RV_Task_calcPixelbwpoint(TaskFuncParams tp)
{
    applyPointTable(tp);
}

void RV_Task_calcPixelmanualbwpointReduced(TaskFuncParams tp)
{
    applyPointTable(tp);
}

void RV_Task_calcPixelautomaticbwpointReduced(TaskFuncParams tp)
{
    applyPointTable(tp);
}

namespace
{
// The three point-table drivers; the manual one first takes its points from
// its sliders into the block (only once the table is there).
int pointDriver(int width, int height, const uint16_t* source, uint16_t* dest, RV_Params* params,
                bool fromSliders, RV_TaskFunc rowTask)
{
    const RV_TonalOpening opening(width, height, source, dest, params);
    if (!opening.run)
        return opening.result;
    if (fromSliders)
    {
        if (!RV_UpdateBuffer(RV_BWPOINT_TABLE_BYTES))
            return RV_ERR_NOMEM;
        params->lummin = params->p[0][0] * 0.499f;
        params->lummax = params->p[1][0] * 0.499f + 0.501f;
    }
    return runPointTable(width, height, source, dest, params, params->lummin, params->lummax, rowTask);
}
}  // namespace

int RV_calcPixelbwpoint(int width, int height, const uint16_t* source, uint16_t* dest,
                        int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params)
{
    (void)sourceBytesPerPixel;
    (void)destBytesPerPixel;
    return pointDriver(width, height, source, dest, params, false, RV_Task_calcPixelbwpoint);
}

int RV_calcPixelmanualbwpoint(int width, int height, const uint16_t* source, uint16_t* dest,
                              int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params)
{
    (void)sourceBytesPerPixel;
    (void)destBytesPerPixel;
    return pointDriver(width, height, source, dest, params, true, RV_Task_calcPixelmanualbwpointReduced);
}

int RV_calcPixelautomaticbwpoint(int width, int height, const uint16_t* source, uint16_t* dest,
                                 int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params)
{
    (void)sourceBytesPerPixel;
    (void)destBytesPerPixel;
    return pointDriver(width, height, source, dest, params, false, RV_Task_calcPixelautomaticbwpointReduced);
}

// ------------------------------------------------------------------ weighed

void RV_Taskpre_calcPixelWeighedBW(TaskFuncParams tp)
{
    const RV_BWPointValues& v = valuesOf(tp);
    uint32_t* histogram = v.histograms + (size_t)tp.stripe * 65536;
    const size_t count = (size_t)v.sizex * 3;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const uint16_t* src = v.source + (size_t)y * count;
        for (size_t i = 0; i < count; ++i)
            ++histogram[src[i]];
    }
}

void RV_WeighedBWPoints(const uint32_t* histogram, float count, float q, float* black, float* white)
{
    const float inverse = 1.0f / count;
    const float whiteShare = 1.0f - 0.25f * q;
    float b = 0.0f;
    float w = 1.0f;
    uint64_t cumulative = 0;
    for (int i = 0; i < 65536; ++i)
    {
        cumulative += histogram[i];
        const float f = (float)cumulative * inverse;
        if (f <= q)
            b = (float)i / 65535.0f;
        if (w == 1.0f && f > whiteShare)
            w = (float)i / 65535.0f;
    }
    *black = b;
    *white = w;
}

int RV_WeighedBWPointsOf(const uint16_t* image, int width, int height, RV_Params* params, float* black,
                         float* white)
{
    const float spread = params->p[0][0];
    const float q = spread * spread * 0.25f + 0.001f;

    // One partial histogram per stripe: no counter is shared between tasks.
    RV_ScopedArray<uint32_t> histograms((size_t)RV_WEIGHEDBW_STRIPES * 65536, true);
    if (!histograms)
        return RV_ERR_NOMEM;
    RV_BWPointValues values;
    values.sizex = width;
    values.sizey = height;
    values.source = image;
    values.histograms = histograms.get();
    RV_RunBasicStripes(RV_Taskpre_calcPixelWeighedBW, RV_TonalRecord(params, &values), height,
                       RV_WEIGHEDBW_STRIPES);
    uint32_t* sum = histograms.get();
    for (int k = 1; k < RV_WEIGHEDBW_STRIPES; ++k)
    {
        const uint32_t* part = sum + (size_t)k * 65536;
        for (int i = 0; i < 65536; ++i)
            sum[i] += part[i];
    }
    RV_WeighedBWPoints(sum, (float)width * (float)height * 3.0f, q, black, white);
    return RV_OK;
}

int RV_calcPixelWeighedBW(int width, int height, const uint16_t* source, uint16_t* dest,
                          int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params)
{
    const RV_TonalOpening opening(width, height, source, dest, params);
    if (!opening.run)
        return opening.result;
    float black, white;
    const int points = RV_WeighedBWPointsOf(source, width, height, params, &black, &white);
    if (points != RV_OK)
        return points;
    RV_ReportProgress(0.5f);

    // The points go into the caller's block; a failed stretch restores it.
    const float oldMin = params->lummin, oldMax = params->lummax;
    params->lummin = black;
    params->lummax = white;
    const int result =
        RV_calcPixelbwpoint(width, height, source, dest, sourceBytesPerPixel, destBytesPerPixel, params);
    if (result != RV_OK)
    {
        params->lummin = oldMin;
        params->lummax = oldMax;
        return result;
    }
    RV_ReportProgress(1.0f);
    return RV_OK;
}

// ------------------------------------------------------------------ percentiles

void RV_PercentBWPoints(const uint32_t* histogram, const int thresholds[3], int bins[3])
{
    for (int t = 0; t < 3; ++t)
        bins[t] = 65535;
    int next = 0;
    uint64_t cumulative = 0;
    for (int i = 0; i < 65536 && next < 3; ++i)
    {
        cumulative += histogram[i];
        // Thresholds rise, so one bin can settle several of them.
        while (next < 3 && cumulative >= (uint64_t)(int64_t)thresholds[next])
            bins[next++] = i;
    }
}

void RV_Task_calcPixelpercentbwpointReduced(TaskFuncParams tp)
{
    const RV_BWPointValues& v = valuesOf(tp);
    const RV_Params* params = tp.params;
    const float lumr = params->lumr, lumg = params->lumg, lumb = params->lumb;
    const float B = v.black, M = v.mid, W = v.white;
    const float kH = 1.0f / (W - M + 0.001f);
    const float kL = 1.0f / (M - B + 0.001f);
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
            const float L = lumr * r + lumg * g + lumb * b;
            float out;
            if (L >= W)
            {
                const float u = (L - W) + 1.0f;
                out = (1.0f - (1.0f - u) * (1.0f - u)) * 0.5f + 0.5f;
            }
            else if (L >= M)
            {
                const float t = (L - M) * kH;
                out = (1.0f - (1.0f - t) * (1.0f - t)) * 0.5f + 0.5f;
            }
            else if (L >= B)
            {
                const float t = (L - B) * kL;
                out = t * t * 0.5f;
            }
            else
            {
                dst[x * 3] = dst[x * 3 + 1] = dst[x * 3 + 2] = 0;
                continue;
            }
            const float gain = out / (L + 0.001f);
            dst[x * 3] = RV_TonalToChannel(r * gain);
            dst[x * 3 + 1] = RV_TonalToChannel(g * gain);
            dst[x * 3 + 2] = RV_TonalToChannel(b * gain);
        }
    }
}

int RV_calcPixelpercentbwpoint(int width, int height, const uint16_t* source, uint16_t* dest,
                               int /*sourceBytesPerPixel*/, int /*destBytesPerPixel*/, RV_Params* params)
{
    const RV_TonalOpening opening(width, height, source, dest, params);
    if (!opening.run)
        return opening.result;
    const float s0 = params->p[0][0], s1 = params->p[1][0], s2 = params->p[2][0];

    // Histogram of the 16-bit luminance of every pixel, on the calling thread.
    RV_ScopedArray<uint32_t> histogram(65536, true);
    if (!histogram)
        return RV_ERR_NOMEM;
    const RV_TonalLumWeights weights(params, 16383.0f);
    const size_t pixels = (size_t)width * (size_t)height;
    for (size_t j = 0; j < pixels; ++j)
    {
        const int64_t bin = weights.sum(source + j * 3) >> 14;
        ++histogram[bin < 0 ? 0 : (bin > 65535 ? 65535 : (size_t)bin)];
    }

    const float N = (float)pixels;
    const int thresholds[3] = {
        RV_TonalRadius(RV_pow(s0, 4.0f) * 0.33f * N, INT_MAX),
        RV_TonalRadius(((1.0f - s1) * 0.33f + 0.335f) * N, INT_MAX),
        RV_TonalRadius((RV_pow(s2, 0.25f) * 0.33f + 0.67f) * N, INT_MAX)};
    int bins[3];
    RV_PercentBWPoints(histogram.get(), thresholds, bins);

    RV_BWPointValues values;
    values.sizex = width;
    values.sizey = height;
    values.source = source;
    values.dest = dest;
    values.black = (float)bins[0] * (1.0f / 65536.0f);
    values.mid = (float)bins[1] * (1.0f / 65536.0f);
    values.white = (float)bins[2] * (1.0f / 65536.0f);
    RV_RunBasic(RV_Task_calcPixelpercentbwpointReduced, RV_TonalRecord(params, &values), height);
    return RV_OK;
}

// ------------------------------------------------------------------ kernel records
namespace
{
// The controls of RV_calcPixelWeighedBW.
constexpr RV_OpSlot s_weighedBWCatalogueSlots[] = {
    RV_OpSlider("Spreizung", 0.0f, 100.0f, "%", 0.0f).captions("gering", "stark"),
    RV_OpCombo(),
    RV_OpGeometry(),
};
constexpr RV_OpDescriptor s_weighedBWDescriptor = {"RV_calcPixelWeighedBW", "gewogener Schwarz/Weißpunkt", s_weighedBWCatalogueSlots, 3};

// The controls of RV_calcPixelmanualbwpoint.
constexpr RV_OpSlot s_manualbwpointCatalogueSlots[] = {
    RV_OpSlider("Schwarzpunkt", 0.0f, 50.0f, "%", 0.0f).captions("dunkel", "hell"),
    RV_OpSlider("Weißpunkt", 50.0f, 100.0f, "%", 1.0f).captions("dunkel", "hell"),
    RV_OpCombo(),
    RV_OpGeometry(),
};
constexpr RV_OpDescriptor s_manualbwpointDescriptor = {"RV_calcPixelmanualbwpoint", "manueller Schwarz/Weißpunkt", s_manualbwpointCatalogueSlots, 4};

// The controls of RV_calcPixelpercentbwpoint.
constexpr RV_OpSlot s_percentbwpointCatalogueSlots[] = {
    RV_OpSlider("Schatten", 0.0f, 33.0f, "%", 0.0f).captions("dunkel", "hell"),
    RV_OpSlider("Mitteltöne", 33.0f, 67.0f, "%", 0.5f).captions("dunkel", "hell"),
    RV_OpSlider("Lichter", 67.0f, 100.0f, "%", 1.0f).captions("dunkel", "hell"),
    RV_OpCombo(),
    RV_OpGeometry(),
};
constexpr RV_OpDescriptor s_percentbwpointDescriptor = {"RV_calcPixelpercentbwpoint", "Percentile justieren", s_percentbwpointCatalogueSlots, 5};

constexpr RV_KernelRecord s_kernelRecords[] = {
    RV_Kernel("RV_calcPixelWeighedBW", RV_calcPixelWeighedBW, &s_weighedBWDescriptor)
        .geometry(2).with(RV_KERNEL_CPU_ALWAYS),
    RV_Kernel("RV_calcPixelbwpoint", RV_calcPixelbwpoint).with(RV_KERNEL_CPU_ALWAYS),
    RV_Kernel("RV_calcPixelmanualbwpoint", RV_calcPixelmanualbwpoint, &s_manualbwpointDescriptor)
        .geometry(3).idle(RV_KIDLE_FULL_RANGE).cpuFlag(&forceCPU_RV_calcPixelmanualbwpoint),
    RV_Kernel("RV_calcPixelautomaticbwpoint", RV_calcPixelautomaticbwpoint)
        .geometry(1).with(RV_KERNEL_CPU_ALWAYS),
    RV_Kernel("RV_calcPixelpercentbwpoint", RV_calcPixelpercentbwpoint, &s_percentbwpointDescriptor)
        .geometry(4).with(RV_KERNEL_CPU_ALWAYS),
};
}  // namespace
RV_KERNEL_FAMILY(RV_Family_bwpoint, s_kernelRecords);
