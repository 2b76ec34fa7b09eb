// Per-channel points: manual white balance, RGB points, weighted channels
// and red eyes. Each reads only the pixel it writes.
//
// "manueller Weißabgleich" (RV_calcPixelWhitebalance, type "color", pano 1):
// slot 0 colour "Farbe" W (default white). With v = (Wr + Wg + Wb) 0.33333
// + 1 every channel is multiplied by k_c = (v - W_c)^2 and clamped to 0..1;
// the default white gives 0.99998 (65535 -> 65533). In place; result 0.
//
// "manueller RGB-Punkt" (RV_calcPixelManualRGBpoint, type "color", pano 1):
// slots 0..5 "Dunkelrot", "Hellrot", "Dunkelgrün", "Hellgrün", "Dunkelblau",
// "Hellblau"; low = slot 0.499 (0..50 %), high = slot 0.499 + 0.501 (50..100 %).
// Three 16-bit tables (x - low) / (high - low) in the scratch buffer (one
// table pass per channel), then one batch of stripes without progress that
// looks every channel up. In place; -1 without the scratch buffer.
//
// "gewogene Farbkanäle" (RV_calcPixelWeighedRGB, type "color", pano 1):
// slots 0..2 "Spreizung" of red, green, blue; the share F = s^1.5 0.25 +
// 0.0001 of each channel's darkest pixels goes to black: the histogram of the
// channel gives the low point i / 65535 (the largest i whose running share
// is at most F), and the channel is stretched from it to 1. The histograms
// are counted in row stripes, each stripe into its own three, and added up
// (whole counts, so the same at any stripe count); the three stretches are
// one batch of stripes into a work image in the scratch buffer, copied to the
// destination at the end. Two progress messages: half way and at the end. -1
// without the work image.
//
// "Rote Augen" (RV_calcPixelRedEyes, type "color", pano 1): slot 0
// "Korrektur" s, limit L = (1 - s) 5. A pixel whose red exceeds L times the
// mean m of green and blue has its red pulled towards m by min((q - L) 0.75,
// 1), q = red / m. In place; result 0.
//
// The combo and geometry slots behind each operator's elements are not read.
#include "engine/colour/RV_colour.h"
#include "engine/colour/RV_colourtasks.h"

#include <cmath>
#include <cstring>

#include "engine/core/RV_buffer.h"
#include "engine/core/RV_kernelregistry.h"
#include "engine/core/RV_kerneltable.h"
#include "engine/core/RV_memory.h"
#include "engine/core/RV_progress.h"
#include "engine/core/RV_stripelambda.h"

namespace
{
const RV_OpSlot s_whitebalanceSlots[] = {
    RV_OpColor("Farbe", 1.0f, 1.0f, 1.0f),
    RV_OpCombo(),
    RV_OpGeometry(),
};
const RV_OpSlot s_rgbPointSlots[] = {
    RV_OpSlider("Dunkelrot", 0.0f, 50.0f, "%", 0.0f).captions("dunkel", "hell"),   RV_OpSlider("Hellrot", 50.0f, 100.0f, "%", 1.0f).captions("dunkel", "hell"),
    RV_OpSlider("Dunkelgrün", 0.0f, 50.0f, "%", 0.0f).captions("dunkel", "hell"),  RV_OpSlider("Hellgrün", 50.0f, 100.0f, "%", 1.0f).captions("dunkel", "hell"),
    RV_OpSlider("Dunkelblau", 0.0f, 50.0f, "%", 0.0f).captions("dunkel", "hell"),  RV_OpSlider("Hellblau", 50.0f, 100.0f, "%", 1.0f).captions("dunkel", "hell"),
    RV_OpCombo(),
    RV_OpGeometry(),
};
const RV_OpSlot s_weighedSlots[] = {
    RV_OpSlider("Spreizung", 0.0f, 100.0f, "%", 0.05f).captions("gering", "stark"),
    RV_OpSlider("Spreizung", 0.0f, 100.0f, "%", 0.05f).captions("gering", "stark"),
    RV_OpSlider("Spreizung", 0.0f, 100.0f, "%", 0.05f).captions("gering", "stark"),
    RV_OpCombo(),
    RV_OpGeometry(),
};
const RV_OpSlot s_redEyesSlots[] = {
    RV_OpSlider("Korrektur", 0.0f, 100.0f, "%", 0.5f).captions("gering", "stark"),
    RV_OpCombo(),
    RV_OpGeometry(),
};

constexpr size_t kPointTableBytes = 3 * 65536 * sizeof(uint16_t);
constexpr int kMaxHistogramStripes = 16;  // the row stripes of the weighted channels' histograms

struct WhitebalanceValues : RV_OpValues
{
    float factor[3] = {};
};

struct RGBpointValues : RV_OpValues
{
    uint16_t* tables = nullptr;  // red, green, blue, 65536 entries each
    int channel = 0;             // table passes: the table being filled
    float low = 0, high = 1;
};

struct WeighedValues : RV_OpValues
{
    float low[3] = {0, 0, 0}, gain[3] = {1, 1, 1};  // red, green, blue
};

struct RedEyesValues : RV_OpValues
{
    float limit = 0;
};

// One batch of stripes over all rows, no progress (the point operators).
void singleBatch(RV_OpRun& run, RV_TaskFunc task, int height)
{
    run.rowPass(task, 0, height);
}
}  // namespace

const RV_OpDescriptor RV_WhitebalanceDescriptor = {"RV_calcPixelWhitebalance", "manueller Weißabgleich",
                                                   s_whitebalanceSlots, 3};
const RV_OpDescriptor RV_ManualRGBpointDescriptor = {"RV_calcPixelManualRGBpoint", "manueller RGB-Punkt",
                                                     s_rgbPointSlots, 8};
const RV_OpDescriptor RV_WeighedRGBDescriptor = {"RV_calcPixelWeighedRGB", "gewogene Farbkanäle", s_weighedSlots, 5};
const RV_OpDescriptor RV_RedEyesDescriptor = {"RV_calcPixelRedEyes", "Rote Augen", s_redEyesSlots, 3};

// ------------------------------------------------------------------ kernel records
namespace
{
constexpr RV_KernelRecord s_kernelRecords[] = {
    RV_Kernel("RV_calcPixelWeighedRGB", RV_calcPixelWeighedRGB, &RV_WeighedRGBDescriptor)
        .geometry(4).with(RV_KERNEL_CPU_ALWAYS),
    RV_Kernel("RV_calcPixelManualRGBpoint", RV_calcPixelManualRGBpoint, &RV_ManualRGBpointDescriptor)
        .geometry(7).with(RV_KERNEL_CPU_ALWAYS),
    RV_Kernel("RV_calcPixelWhitebalance", RV_calcPixelWhitebalance, &RV_WhitebalanceDescriptor)
        .geometry(2).idle(RV_KIDLE_GREY_COLOUR).cpuFlag(&forceCPU_RV_calcPixelWhitebalance),
    RV_Kernel("RV_calcPixelRedEyes", RV_calcPixelRedEyes, &RV_RedEyesDescriptor)
        .geometry(2).idle(RV_KIDLE_SLOT0_OFF),
};
}  // namespace
RV_KERNEL_FAMILY(RV_Family_channelpoints, s_kernelRecords);

// ------------------------------------------------------------------ white balance

void RV_Task_calcPixelWhitebalanceReduced(TaskFuncParams tp)
{
    const WhitebalanceValues& v = RV_OpValuesOf<WhitebalanceValues>(tp);
    const float kr = v.factor[0] * RV_INV65535, kg = v.factor[1] * RV_INV65535, kb = v.factor[2] * RV_INV65535;
    RV_ColourRows<WhitebalanceValues>(tp, [&](const uint16_t* s, uint16_t* d) {
        const float r = (float)s[0], g = (float)s[1], b = (float)s[2];
        d[0] = RV_OpToChannel(r * kr);
        d[1] = RV_OpToChannel(g * kg);
        d[2] = RV_OpToChannel(b * kb);
    });
}

int RV_calcPixelWhitebalance(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                             RV_Params* params)
{
    WhitebalanceValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_OPSPLIT_STRIPE);
    if (!run.ready())
        return run.result();
    const float* W = params->p[0] + 2;
    const float mean = (W[0] + W[1] + W[2]) * 0.33333f + 1.0f;
    for (int c = 0; c < 3; ++c)
        v.factor[c] = (mean - W[c]) * (mean - W[c]);
    run.rowPass(RV_Task_calcPixelWhitebalanceReduced, 8);
    return run.finish();
}

// ------------------------------------------------------------------ RGB point

void RV_TaskPre1_calcPixelManualRGBpoint(TaskFuncParams tp)
{
    const RGBpointValues& v = RV_OpValuesOf<RGBpointValues>(tp);
    uint16_t* table = v.tables + (size_t)v.channel * 65536;
    const float d = v.high - v.low;
    const float k = d > 0.0f ? 1.0f / d : 1.0f;
    for (int j = tp.ystart; j < tp.yend; ++j)
        table[j] = RV_OpToChannel(((float)j * RV_INV65535 - v.low) * k);
}

void RV_Task_calcPixelManualRGBpointReduced(TaskFuncParams tp)
{
    const RGBpointValues& v = RV_OpValuesOf<RGBpointValues>(tp);
    const uint16_t* red = v.tables;
    const uint16_t* green = red + 65536;
    const uint16_t* blue = green + 65536;
    RV_ColourRows<RGBpointValues>(tp, [&](const uint16_t* s, uint16_t* d) {
        const uint16_t r = red[s[0]], g = green[s[1]], b = blue[s[2]];
        d[0] = r;
        d[1] = g;
        d[2] = b;
    });
}

int RV_calcPixelManualRGBpoint(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                               RV_Params* params)
{
    RGBpointValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_OPSPLIT_STRIPE);
    if (!run.ready())
        return run.result();
    v.tables = static_cast<uint16_t*>(RV_UpdateBuffer(kPointTableBytes));
    if (!v.tables)
        return RV_ERR_NOMEM;
    for (int c = 0; c < 3; ++c)
    {
        v.channel = c;
        v.low = params->p[2 * c][0] * 0.499f;
        v.high = params->p[2 * c + 1][0] * 0.499f + 0.501f;
        run.tablePass(RV_TaskPre1_calcPixelManualRGBpoint);
    }
    singleBatch(run, RV_Task_calcPixelManualRGBpointReduced, height);
    return run.finish();
}

// ------------------------------------------------------------------ weighted channels

void RV_TaskPre_calcPixelWeighedRGB(TaskFuncParams tp)
{
    const WeighedValues& v = RV_OpValuesOf<WeighedValues>(tp);
    const float lr = v.low[0], lg = v.low[1], lb = v.low[2];
    const float gr = v.gain[0], gg = v.gain[1], gb = v.gain[2];
    RV_ColourRows<WeighedValues>(tp, [&](const uint16_t* s, uint16_t* d) {
        d[0] = RV_OpToChannel(((float)s[0] * RV_INV65535 - lr) * gr);
        d[1] = RV_OpToChannel(((float)s[1] * RV_INV65535 - lg) * gg);
        d[2] = RV_OpToChannel(((float)s[2] * RV_INV65535 - lb) * gb);
    });
}

int RV_calcPixelWeighedRGB(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                           RV_Params* params)
{
    WeighedValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_OPSPLIT_STRIPE);
    if (!run.ready())
        return run.result();
    float share[3];
    for (int c = 0; c < 3; ++c)
        share[c] = powf(params->p[c][0], 1.5f) * 0.25f + 0.0001f;
    if (!run.useScratchTarget())
        return RV_ERR_NOMEM;
    // The three histograms of each row stripe, then their sums in the first
    // stripe's (whole counts: the same at any stripe count).
    const size_t pixels = run.pixels();
    const int stripes = rv_stripes::stripeCount(pixels, 1u << 16, height, 8, kMaxHistogramStripes);
    const size_t histograms = (size_t)3 * 65536;
    int64_t* counts = run.allocate<int64_t>(RV_SafeSize((size_t)stripes, histograms));  // zeroed
    if (!counts)
        return RV_ERR_NOMEM;
    rv_stripes::runStripes(height, stripes, [&](int y0, int y1, int stripe) {
        int64_t* red = counts + (size_t)stripe * histograms;
        int64_t* green = red + 65536;
        int64_t* blue = green + 65536;
        const uint16_t* s = source + (size_t)y0 * (size_t)width * 3;
        const size_t n = (size_t)(y1 - y0) * (size_t)width;
        for (size_t i = 0; i < n; ++i, s += 3)
        {
            ++red[s[0]];
            ++green[s[1]];
            ++blue[s[2]];
        }
    });
    for (int k = 1; k < stripes; ++k)
    {
        const int64_t* part = counts + (size_t)k * histograms;
        for (size_t i = 0; i < histograms; ++i)
            counts[i] += part[i];
    }

    const float inverseCount = 1.0f / (float)pixels;
    for (int c = 0; c < 3; ++c)
    {
        const int64_t* channelCounts = counts + (size_t)c * 65536;
        // The low point: the largest value whose running share stays within F.
        int64_t running = 0;
        int lowIndex = -1;
        for (int i = 0; i < 65536; ++i)
        {
            running += channelCounts[i];
            if ((float)running * inverseCount <= share[c])
                lowIndex = i;
        }
        v.low[c] = lowIndex < 0 ? 0.0f : (float)lowIndex / 65535.0f;
        v.gain[c] = 1.0f - v.low[c] > 0.0f ? 1.0f / (1.0f - v.low[c]) : 1.0f;
    }
    singleBatch(run, RV_TaskPre_calcPixelWeighedRGB, height);
    RV_ReportProgress(0.5f);
    const int result = run.finish();
    RV_ReportProgress(1.0f);
    return result;
}

// ------------------------------------------------------------------ red eyes

void RV_Task_calcPixelRedEyesReduced(TaskFuncParams tp)
{
    const float L = RV_OpValuesOf<RedEyesValues>(tp).limit;
    RV_ColourRows<RedEyesValues>(tp, [&](const uint16_t* s, uint16_t* d) {
        float red = (float)s[0];
        const uint16_t g = s[1], b = s[2];
        const float m = ((float)g + (float)b) * 0.5f;
        const float q = red / (m > 0.0f ? m : 0.001f);
        if (q > L)
        {
            const float t = RV_min((q - L) * 0.75f, 1.0f);
            red = red * (1.0f - t) + t * m;
        }
        d[0] = RV_OpToChannel16(red);
        d[1] = g;
        d[2] = b;
    });
}

int RV_calcPixelRedEyes(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                        RV_Params* params)
{
    RedEyesValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_OPSPLIT_STRIPE);
    if (!run.ready())
        return run.result();
    v.limit = (1.0f - params->p[0][0]) * 5.0f;
    run.rowPass(RV_Task_calcPixelRedEyesReduced, 8);
    return run.finish();
}
