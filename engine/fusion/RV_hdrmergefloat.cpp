// The integral merges: the 32-bit float merge into a FreeImage RGBF bitmap
// (the high-dynamic-range result that is saved as a 32-bit file), its
// double-precision and 16-bit forms, and the pixel metric they weight by.
//
// Weights are (weight + 2 x ghost term) / 65535, never below 0. With the
// integral multiplier mu at 0 (what the series merge sets) a pixel is the
// weighted mean of the exposures; mu = 1 weights each exposure by the metric
// of its own colour as well; any other mu > 0 integrates the metric along a
// natural cubic response curve through the exposures, sampled in
// min((n + 2) mu, 1056) steps. The float merge then pulls ghosted pixels
// toward the reference image's brightness, normalises the picture by its
// darkest and brightest pixel means and raises it to the HDR gamma.
#include "engine/fusion/RV_fusion.h"
#include "engine/fusion/RV_ghoststrength.h"
#include "engine/fusion/RV_mergeslots.h"
#include "engine/fusion/RV_mergerecorded.h"

#include "engine/core/RV_errors.h"
#include "engine/core/RV_math.h"
#include "engine/core/RV_memory.h"
#include "engine/core/RV_progress.h"
#include "engine/core/RV_stripes.h"
#include "engine/core/RV_settings.h"
#include "engine/core/RV_tables.h"
#include "engine/core/RV_spline.h"
#include "engine/core/RV_diagnostics.h"

#include <FreeImage.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace
{
constexpr int kMaxSteps16 = 1120;           // the 16-bit form's step limit
constexpr int kMaxSteps32 = 1056;           // the float form's step limit
constexpr int kMaxSamples = kMaxSteps16 + 2;

// Sampled response curves of one pixel (weight, red, green, blue).
struct ResponseTables
{
    float w[kMaxSamples], r[kMaxSamples], g[kMaxSamples], b[kMaxSamples];
};

// Sums of colours weighted by metric(colour) x weight, taken in order.
struct MetricSum
{
    float num[3] = {0.0f, 0.0f, 0.0f};
    float den = 0.0f;

    void add(int metric, float r, float g, float b, float weight)
    {
        const float m = RV_calcHDRfusionMetricValue(metric, r, g, b) * weight;
        num[0] += r * m;
        num[1] += g * m;
        num[2] += b * m;
        den += m;
    }
    // False when the weighted total is 0 (no mean).
    bool mean(float out[3]) const
    {
        if (!(den != 0.0f))
            return false;
        out[0] = num[0] / den;
        out[1] = num[1] / den;
        out[2] = num[2] / den;
        return true;
    }
};

// Metric-weighted mean of the exposures' colours: each exposure counts with
// metric(colour) x w_k / divisor. False when the weighted total is 0.
bool metricMean(int metric, int n, const float* w, const float (*c)[3], float divisor, float out[3])
{
    MetricSum sum;
    for (int k = 0; k < n; ++k)
        sum.add(metric, c[k][0], c[k][1], c[k][2], w[k] / divisor);
    return sum.mean(out);
}

// The response integral: natural cubic curves through n + 2 points (the first
// exposure squared at 0, the exposures at i / (n + 1), the square root of the
// last at 1; weight 0 at both ends), sampled in steps + 1 intervals, each
// sample counting with metric(sample colour) x sample weight.
bool responseIntegral(int metric, int n, int steps, const float* w, const float (*c)[3],
                      ResponseTables& t, float out[3])
{
    float pos[RV_HDR_MAX_IMAGES + 2], vw[RV_HDR_MAX_IMAGES + 2], vr[RV_HDR_MAX_IMAGES + 2],
        vg[RV_HDR_MAX_IMAGES + 2], vb[RV_HDR_MAX_IMAGES + 2];
    float largest = 0.0f;
    for (int k = 0; k < n; ++k)
        largest = std::max(largest, w[k]);
    const float divisor = std::max(0.001f, largest);
    for (int i = 0; i < n + 2; ++i)
        pos[i] = (float)i / (float)(n + 1);
    vw[0] = 0.0f;
    vr[0] = c[0][0] * c[0][0];
    vg[0] = c[0][1] * c[0][1];
    vb[0] = c[0][2] * c[0][2];
    for (int k = 0; k < n; ++k)
    {
        vw[k + 1] = w[k] / divisor;
        vr[k + 1] = c[k][0];
        vg[k + 1] = c[k][1];
        vb[k + 1] = c[k][2];
    }
    vw[n + 1] = 0.0f;
    vr[n + 1] = std::sqrt(c[n - 1][0]);
    vg[n + 1] = std::sqrt(c[n - 1][1]);
    vb[n + 1] = std::sqrt(c[n - 1][2]);
    // A curve that cannot be sampled (no memory for its coefficients) leaves
    // the pixel to the weighted mean.
    if (RV_CubicNPtSplineTable(steps + 1, t.w, n + 2, pos, vw, 0.0f, 1.0f) != RV_OK ||
        RV_CubicNPtSplineTable(steps + 1, t.r, n + 2, pos, vr, 0.0f, 1.0f) != RV_OK ||
        RV_CubicNPtSplineTable(steps + 1, t.g, n + 2, pos, vg, 0.0f, 1.0f) != RV_OK ||
        RV_CubicNPtSplineTable(steps + 1, t.b, n + 2, pos, vb, 0.0f, 1.0f) != RV_OK)
        return false;
    MetricSum sum;
    for (int j = 0; j <= steps; ++j)
        sum.add(metric, t.r[j], t.g[j], t.b[j], t.w[j]);
    return sum.mean(out);
}

// The FreeImage bitmap of the record when it is an RGBF bitmap of the
// record's size, else null.
FIBITMAP* floatBitmapOf(const RV_HDR_DATA* data)
{
    FIBITMAP* bitmap = data->bitmap;
    if (!bitmap || FreeImage_GetImageType(bitmap) != FIT_RGBF ||
        (int)FreeImage_GetWidth(bitmap) != data->width || (int)FreeImage_GetHeight(bitmap) != data->height)
        return nullptr;
    return bitmap;
}

// ---- the float merge --------------------------------------------------------

struct FloatMergeValues
{
    RV_MergeSlots slots;
    int width, height, rowStart;
    int metric;
    float mu;
    int steps;
    const uint16_t* reference;
    const int16_t* strength;   // blurred ghost strength, width x height
    FIBITMAP* bitmap;
    float* scratch;            // per stripe: sum row, n weight rows, 3 accumulator rows
    size_t scratchPerStripe;
    float* rowMin;             // darkest and brightest pixel mean per row of the range
    float* rowMax;
    float low, scale, gamma;   // closing normalisation
    unsigned int category;
    float progressBase;
    bool recorded;             // weights follow the recording rule
    const RV_RecordedTable* quality;
    uint8_t* recordScratch;    // per stripe: best-signal words, n high-byte rows, best row
    size_t recordPerStripe;
};

void RV_task_calcHDRfusionIntegralf32(TaskFuncParams t)
{
    const FloatMergeValues& v = *static_cast<const FloatMergeValues*>(t.values);
    const int n = v.slots.n;
    const int width = v.width;
    float* inv = v.scratch + (size_t)t.stripe * v.scratchPerStripe;
    float* weights = inv + width;
    float* acc = weights + (size_t)n * width;
    const int16_t* table = RV_mwtemp_table + 32768;
    ResponseTables tables;
    const bool metricPath = n >= 2 && v.mu > 0.0f;

    for (int i = t.ystart; i < t.yend; ++i)
    {
        const int y = v.rowStart + i;
        const size_t row = (size_t)y * width;
        std::fill(inv, inv + width, 0.0f);
        for (int k = 0; k < n; ++k)
        {
            float* w = weights + (size_t)k * width;
            const uint16_t* wm = v.slots.weights[k] + row;
            const int16_t* gm = v.slots.ghosts[k] + row;
            for (int x = 0; x < width; ++x)
            {
                const float value = std::max(0.0f, (float)((int)wm[x] + 2 * (int)table[gm[x]]) * RV_INV65535);
                w[x] = value;
                inv[x] += value;
            }
        }
        if (v.recorded)
        {
            // Weight moves off the pixels an exposure does not record (see
            // RV_mergerecorded.h). Where only exposures it takes the weight
            // from had any, the brightest unclipped exposure decides alone.
            uint8_t* block = v.recordScratch + (size_t)t.stripe * v.recordPerStripe;
            uint32_t* bestSignal = reinterpret_cast<uint32_t*>(block);
            uint8_t* hi = block + sizeof(uint32_t) * (size_t)width;
            int8_t* best = reinterpret_cast<int8_t*>(hi + (size_t)n * width);
            const uint16_t* imageRows[RV_HDR_MAX_IMAGES];
            for (int k = 0; k < n; ++k)
                imageRows[k] = v.slots.images[k] + row * 3;
            RV_RecordedRow(imageRows, n, width, hi, best, bestSignal);
            float* total = acc;  // free until the weighted mean below
            std::fill(total, total + width, 0.0f);
            for (int k = 0; k < n; ++k)
            {
                float* w = weights + (size_t)k * width;
                const uint8_t* h = hi + (size_t)k * width;
                for (int x = 0; x < width; ++x)
                {
                    w[x] *= (float)RV_RecordedFactor(*v.quality, h, best, k, x) * (1.0f / RV_RECORDED_ONE);
                    total[x] += w[x];
                }
            }
            for (int x = 0; x < width; ++x)
            {
                if (!(total[x] > 0.0f) && inv[x] > 0.0f && best[x] >= 0)
                {
                    weights[(size_t)best[x] * width + x] = 1.0f;
                    total[x] = 1.0f;
                }
                inv[x] = total[x];
            }
        }
        for (int x = 0; x < width; ++x)
            inv[x] = inv[x] > 0.0f ? 1.0f / inv[x] : 0.0f;
        if (!metricPath)
        {
            // The weighted mean, a row at a time.
            std::fill(acc, acc + 3 * (size_t)width, 0.0f);
            for (int k = 0; k < n; ++k)
            {
                const float* w = weights + (size_t)k * width;
                const uint16_t* p = v.slots.images[k] + row * 3;
                for (int x = 0; x < width; ++x)
                {
                    acc[3 * x] += p[3 * x] * RV_INV65535 * w[x] * inv[x];
                    acc[3 * x + 1] += p[3 * x + 1] * RV_INV65535 * w[x] * inv[x];
                    acc[3 * x + 2] += p[3 * x + 2] * RV_INV65535 * w[x] * inv[x];
                }
            }
        }

        FIRGBF* out = reinterpret_cast<FIRGBF*>(FreeImage_GetScanLine(v.bitmap, v.height - 1 - y));
        float darkest = 100000.0f, brightest = 0.0f;
        for (int x = 0; x < width; ++x)
        {
            float rgb[3] = {0.0f, 0.0f, 0.0f};
            bool merged = false;
            if (metricPath)
            {
                float wk[RV_HDR_MAX_IMAGES];
                float ck[RV_HDR_MAX_IMAGES][3];
                for (int k = 0; k < n; ++k)
                {
                    const uint16_t* p = v.slots.images[k] + (row + x) * 3;
                    wk[k] = weights[(size_t)k * width + x];
                    ck[k][0] = p[0] * RV_INV65535;
                    ck[k][1] = p[1] * RV_INV65535;
                    ck[k][2] = p[2] * RV_INV65535;
                }
                if (v.mu == 1.0f)
                {
                    float largest = 0.0f;
                    for (int k = 0; k < n; ++k)
                        largest = std::max(largest, wk[k]);
                    merged = metricMean(v.metric, n, wk, ck, std::max(0.001f, largest), rgb);
                }
                else
                {
                    merged = responseIntegral(v.metric, n, v.steps, wk, ck, tables, rgb);
                }
            }
            if (!metricPath)
            {
                rgb[0] = acc[3 * x];
                rgb[1] = acc[3 * x + 1];
                rgb[2] = acc[3 * x + 2];
            }
            else if (!merged)
            {
                // The weighted mean where a metric weights every exposure with 0.
                rgb[0] = rgb[1] = rgb[2] = 0.0f;
                for (int k = 0; k < n; ++k)
                {
                    const uint16_t* p = v.slots.images[k] + (row + x) * 3;
                    const float w = weights[(size_t)k * width + x];
                    rgb[0] += p[0] * RV_INV65535 * w * inv[x];
                    rgb[1] += p[1] * RV_INV65535 * w * inv[x];
                    rgb[2] += p[2] * RV_INV65535 * w * inv[x];
                }
            }

            const float total = rgb[0] + rgb[1] + rgb[2];
            if (v.reference && total > 0.0f)
            {
                // Where ghosts were found the pixel takes the reference's
                // brightness and keeps its own colour ratio.
                const float s = std::min(1.0f, (float)v.strength[row + x] / 16383.0f);
                const uint16_t* ref = v.reference + (row + x) * 3;
                const float refTotal = ref[0] / 65535.0f + ref[1] / 65535.0f + ref[2] / 65535.0f;
                const float f = s * refTotal / total + (1.0f - s);
                rgb[0] *= f;
                rgb[1] *= f;
                rgb[2] *= f;
            }
            const float l = (rgb[0] + rgb[1] + rgb[2]) / 3.0f;
            darkest = std::min(darkest, l);
            brightest = std::max(brightest, l);
            out[x].red = rgb[0];
            out[x].green = rgb[1];
            out[x].blue = rgb[2];
        }
        v.rowMin[i] = darkest;
        v.rowMax[i] = brightest;
    }
}

void RV_task_normalizeHDRfusionIntegralf32(TaskFuncParams t)
{
    const FloatMergeValues& v = *static_cast<const FloatMergeValues*>(t.values);
    for (int i = t.ystart; i < t.yend; ++i)
    {
        float* p = reinterpret_cast<float*>(FreeImage_GetScanLine(v.bitmap, v.height - 1 - (v.rowStart + i)));
        if (v.gamma == 1.0f)
            for (int x = 0; x < 3 * v.width; ++x)
                p[x] = std::max(0.0f, (p[x] - v.low) * v.scale);
        else
            for (int x = 0; x < 3 * v.width; ++x)
                p[x] = std::pow(std::max(0.0f, (p[x] - v.low) * v.scale), v.gamma);
    }
}

bool reportFloatMergeProgress(void* context, int rowsDone)
{
    const FloatMergeValues& v = *static_cast<const FloatMergeValues*>(context);
    C_AddMessage((int)v.category, v.progressBase + 0.4f * (float)(v.rowStart + rowsDone) / (float)v.height);
    return true;
}

// Closing normalisation of a merged picture whose pixel means run from low
// to high. A flat picture (high not above low) keeps its values.
void normalisationOf(float low, float high, float& offset, float& scale)
{
    offset = low;
    scale = high > low ? 1.0f / (high - low) : 0.0f;
    if (!(high > low) || !std::isfinite(scale))
    {
        offset = 0.0f;
        scale = 1.0f;
    }
}
}  // namespace

float RV_calcHDRfusionMetricValue(int metric, float r, float g, float b)
{
    const float a = (r + g + b) * 0.33333f;
    switch (metric)
    {
    case 0:
        return 1.0f - a;
    case 1:
    {
        const float q = 1.0f - r * g * b;
        return q * q;
    }
    case 2:
        return 1.0f - std::min(r, std::min(g, b));
    case 3:
        return (1.0f - std::sqrt(a)) * (1.0f - a);
    case 4:
        return 0.1f * (1.0f - a) + 0.9f * std::sqrt(a) * (1.0f - r * g * b);
    case 5:
        return 0.1f * (1.0f - a) + 0.9f * a * (1.0f - r * g * b);
    default:
        return 0.0f;
    }
}

int RV_UI_calcHDRfusionIntegralf32toFiBitmap(RV_HDR_DATA* data, int rowStart, int rowEnd,
                                             unsigned int category)
{
    const int metric = RV_UI_GetIntegralHDRFusionMetric();
    const float mu = RV_UI_GetIntegralHDRMultiplier();
    const float gamma = RV_UI_GetHDRGammaValue();
    if (!data || !floatBitmapOf(data))
        return RV_ERR_NOBUFFER;

    FloatMergeValues v{};
    RV_CollectMergeSlots(data, v.slots);
    const int n = v.slots.n;
    v.width = data->width;
    v.height = data->height;
    v.rowStart = std::max(0, rowStart);
    const int rows = std::max(0, std::min(rowEnd, data->height) - v.rowStart);
    v.metric = metric;
    v.mu = mu;
    v.steps = std::min((int)((float)(n + 2) * mu), kMaxSteps32);
    v.reference = data->reference;
    v.bitmap = data->bitmap;
    v.gamma = gamma;
    v.category = category;
    v.recorded = RV_UI_GetHDRRecordedWeightsMode() != 0 && n > 1;
    v.quality = &RV_RecordedQuality();

    // Everything is allocated before the first pixel is written, so that a
    // shortage leaves the bitmap as it was.
    const int stripes = RV_StripeCount();
    v.scratchPerStripe = RV_SafeSize((size_t)n + 4, (size_t)v.width);
    RV_ScopedArray<float> scratch(RV_SafeSize((size_t)stripes, v.scratchPerStripe));
    RV_ScopedArray<int16_t> strength(RV_SafeSize((size_t)v.width, (size_t)v.height));
    RV_ScopedArray<float> rowRange(RV_SafeSize(2, (size_t)std::max(rows, 1)));
    // Per stripe a word per column, then n + 1 byte rows, in whole words so
    // that every stripe's words stay aligned.
    v.recordPerStripe = v.recorded ? RV_SafeSize(((size_t)n + 8) / 4 * 4, (size_t)v.width) : 0;
    RV_ScopedArray<uint8_t> recordScratch(v.recorded ? RV_SafeSize((size_t)stripes, v.recordPerStripe) : 1);
    if (!scratch || !strength || !rowRange || !recordScratch)
        return RV_ERR_NOMEM;
    v.recordScratch = recordScratch.get();
    if (RV_BlurredGhostStrength(v.slots.ghosts, n, v.width, v.height, strength.get()) != RV_OK)
        return RV_ERR_NOMEM;
    v.scratch = scratch.get();
    v.strength = strength.get();
    v.rowMin = rowRange.get();
    v.rowMax = rowRange.get() + std::max(rows, 1);

    TaskFuncParams record{};
    record.values = &v;
    const int passes = RV_GroupCount(rows, stripes);
    v.progressBase = 0.0f;
    RV_RunPasses(RV_task_calcHDRfusionIntegralf32, record, rows, passes, reportFloatMergeProgress, &v);

    float low = 100000.0f, high = 0.0f;
    for (int i = 0; i < rows; ++i)
    {
        low = std::min(low, v.rowMin[i]);
        high = std::max(high, v.rowMax[i]);
    }
    normalisationOf(low, high, v.low, v.scale);

    C_AddMessage((int)category, 0.25f);
    v.progressBase = 0.4f;
    RV_RunPasses(RV_task_normalizeHDRfusionIntegralf32, record, rows, passes, reportFloatMergeProgress, &v);
    C_AddMessage((int)category, 0.8f);
    return RV_OK;
}

int RV_UI_calcHDRfusionf64toFiBitmap(RV_HDR_DATA* data, int rowStart, int rowEnd, unsigned int category)
{
    const float gamma = RV_UI_GetHDRGammaValue();
    FIBITMAP* bitmap = data ? floatBitmapOf(data) : nullptr;
    if (!bitmap)
        return RV_ERR_NOBUFFER;
    RV_MergeSlots slots;
    RV_CollectMergeSlots(data, slots);
    const int n = slots.n;
    const int width = data->width;
    const int height = data->height;
    rowStart = std::max(0, rowStart);
    rowEnd = std::min(rowEnd, height);
    const int rows = std::max(0, rowEnd - rowStart);

    RV_ScopedArray<double> merged(RV_SafeSize((size_t)width * 3, (size_t)std::max(rows, 1)));
    RV_ScopedArray<int16_t> strength(RV_SafeSize((size_t)width, (size_t)height));
    if (!merged || !strength)
        return RV_ERR_NOMEM;
    if (RV_BlurredGhostStrength(slots.ghosts, n, width, height, strength.get()) != RV_OK)
        return RV_ERR_NOMEM;

    const int16_t* table = RV_mwtemp_table + 32768;
    double low = 1e9, high = 0.0;
    double smallest = 1e9, largest = 0.0;
    for (int i = 0; i < rows; ++i)
    {
        const size_t row = (size_t)(rowStart + i) * width;
        double* out = merged.get() + (size_t)i * width * 3;
        for (int x = 0; x < width; ++x)
        {
            double rgb[3] = {0.0, 0.0, 0.0};
            double sum = 0.0;
            for (int k = 0; k < n; ++k)
            {
                double w = ((int)slots.weights[k][row + x] + 2 * (int)table[slots.ghosts[k][row + x]]) / 65535.0;
                if (w <= 0.0)
                    w = 1.0 / 65535.0;
                const uint16_t* p = slots.images[k] + (row + x) * 3;
                rgb[0] += w * p[0] / 65535.0;
                rgb[1] += w * p[1] / 65535.0;
                rgb[2] += w * p[2] / 65535.0;
                sum += w;
            }
            if (sum > 0.0)
                for (double& c : rgb)
                    c /= sum;
            const double total = rgb[0] + rgb[1] + rgb[2];
            if (data->reference && total > 0.0)
            {
                const double s = std::min(1.0, strength[row + x] / 16383.0);
                const uint16_t* ref = data->reference + (row + x) * 3;
                const double f = s * ((ref[0] + ref[1] + ref[2]) / 65535.0) / total + (1.0 - s);
                for (double& c : rgb)
                    c *= f;
            }
            const double l = (rgb[0] + rgb[1] + rgb[2]) / 3.0;
            low = std::min(low, l);
            high = std::max(high, l);
            for (int c = 0; c < 3; ++c)
            {
                out[3 * x + c] = rgb[c];
                if (rgb[c] > 0.0)
                {
                    smallest = std::min(smallest, rgb[c]);
                    largest = std::max(largest, rgb[c]);
                }
            }
        }
    }
    RV_Diag(RV_DIAG_INFO, "Min: %40.38lf - Max: %40.38lf\r\n", low, high);
    if (largest > 0.0)
        RV_Diag(RV_DIAG_INFO, "Kontrast: %lf -> EV: %lf\r\n", largest / smallest, std::log2(largest / smallest));

    double scale = high > low ? 1.0 / (high - low) : 0.0;
    if (!(high > low) || !std::isfinite(scale))
    {
        low = 0.0;
        scale = 1.0;
    }
    C_AddMessage((int)category, 0.25f);
    for (int i = 0; i < rows; ++i)
    {
        float* p = reinterpret_cast<float*>(FreeImage_GetScanLine(bitmap, height - 1 - (rowStart + i)));
        const double* src = merged.get() + (size_t)i * width * 3;
        for (int x = 0; x < 3 * width; ++x)
            p[x] = (float)std::pow(std::max(0.0, (src[x] - low) * scale), (double)gamma);
    }
    C_AddMessage((int)category, 0.8f);
    return RV_OK;
}

int RV_UI_calcHDRfusionIntegral(RV_HDR_DATA* data, int rowStart, int rowEnd, int, int)
{
    if (!data || !data->output)
        return RV_ERR_NOBUFFER;
    if (!RV_ClipMergeRows(data, rowStart, rowEnd))
        return RV_OK;
    RV_MergeSlots slots;
    const int n = RV_CollectMergeSlots(data, slots);
    if (n < 1)
        return RV_ERR_NOBUFFER;
    const int metric = RV_UI_GetIntegralHDRFusionMetric();
    const float mu = RV_UI_GetIntegralHDRMultiplier();
    const int steps = std::min((int)((float)(n + 2) * mu), kMaxSteps16);
    const bool metricPath = n >= 2 && mu > 0.0f;
    const int width = data->width;
    const int16_t* table = RV_mwtemp_table + 32768;

    RV_ScopedArray<ResponseTables> tables(1);
    if (!tables)
        return RV_ERR_NOMEM;
    int ghostFlag = 0;
    for (int y = rowStart; y < rowEnd; ++y)
    {
        const size_t row = (size_t)y * width;
        uint16_t* out = data->output + row * 3;
        for (int x = 0; x < width; ++x)
        {
            int32_t w[RV_HDR_MAX_IMAGES];
            int32_t sum = 0;
            for (int k = 0; k < n; ++k)
            {
                const int32_t t = table[slots.ghosts[k][row + x]];
                ghostFlag |= t;
                int32_t v = (int32_t)slots.weights[k][row + x] + 2 * t;
                if (v <= 31)
                    v = 32;
                w[k] = v;
                sum += v;
            }
            if (metricPath)
            {
                float wk[RV_HDR_MAX_IMAGES];
                float ck[RV_HDR_MAX_IMAGES][3];
                for (int k = 0; k < n; ++k)
                {
                    const uint16_t* p = slots.images[k] + (row + x) * 3;
                    wk[k] = (float)w[k] * RV_INV65535;
                    ck[k][0] = p[0] * RV_INV65535;
                    ck[k][1] = p[1] * RV_INV65535;
                    ck[k][2] = p[2] * RV_INV65535;
                }
                float rgb[3];
                const bool merged = mu == 1.0f ? metricMean(metric, n, wk, ck, 1.0f, rgb)
                                               : responseIntegral(metric, n, steps, wk, ck, *tables.get(), rgb);
                if (merged)
                {
                    for (int c = 0; c < 3; ++c)
                        out[3 * x + c] = (uint16_t)std::clamp((int)(65535.0f * rgb[c]), 0, 65535);
                    continue;
                }
            }
            const int32_t q = 1073741824 / sum;
            uint32_t acc[3] = {0, 0, 0};
            for (int k = 0; k < n; ++k)
            {
                const uint32_t f = (uint32_t)(((q >> 1) * (w[k] >> 1)) >> 15);
                const uint16_t* p = slots.images[k] + (row + x) * 3;
                acc[0] += f * p[0];
                acc[1] += f * p[1];
                acc[2] += f * p[2];
            }
            for (int c = 0; c < 3; ++c)
                out[3 * x + c] = (uint16_t)std::min<uint32_t>(acc[c] >> 13, 65535u);
        }
    }
    if (ghostFlag)
        RV_UI_SetIsHDRLuminanceBalanceNeeded(1);
    return RV_OK;
}
