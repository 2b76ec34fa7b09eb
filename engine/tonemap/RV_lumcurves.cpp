// Luminance curve operators: each changes an image's tones through a curve
// over luminance, applied as a gain. Every channel of a pixel is multiplied
// by curve(L) / L at the pixel's luminance L, so hue and saturation ratios
// stay and only brightness follows the curve.
//
// "Gradationskurve" (RV_calcPixelGradationLagrange): the six-point curve of
// slot 0; the working core of the other four.
// "Tonwerte justieren" (RV_calcPixelAdjustLuminance): a ten-point curve at
// x = k / 9 whose eight inner heights are slots 0..7.
// "Histogramm Abgleich" (RV_calcPixelHistogramEqualize): slot 0 "Stärke"
// pulls a six-point curve towards the image's cumulative luminance
// distribution; the curve is left in the caller's slot 0 (slot 1 = normal
// layer at 100 %), then the gradation curve runs with it.
// "Dynamische Helligkeit" (RV_calcPixelDynamicLuminance): slot 0
// "Intensität" and slot 1 "Kompression" shape a six-point curve, then the
// weighed black and white point (spread 0) follows, on a private block.
// "Weißkorrektur" (RV_calcPixelBWcorrection): colour and luminance curves for
// the highlights (slots 0..3) and then for the shadows (slots 4..7), on a
// working copy that replaces the destination at the end.
//
// All five may run in place. An operator that calls another one fails when
// the inner one fails, and then leaves the destination as it was.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "engine/tonemap/RV_lumcurves.cpp"
#include <hwy/foreach_target.h>  // before highway.h
#include <hwy/highway.h>

#include "engine/tonemap/RV_tonemap.h"

#include <cstring>

#include "engine/core/RV_buffer.h"
#include "engine/core/RV_errors.h"
#include "engine/core/RV_kernelregistry.h"
#include "engine/core/RV_kerneltable.h"
#include "engine/core/RV_math.h"
#include "engine/core/RV_memory.h"
#include "engine/core/RV_progress.h"
#include "engine/core/RV_settings.h"
#include "engine/core/RV_spline.h"
#include "engine/core/RV_stripes.h"
#include "engine/core/RV_vector-inl.h"
#include "engine/core/RV_vector.h"
#include "engine/colour/RV_colour.h"
#include "engine/tonemap/RV_bwcurves.h"
#include "engine/tonemap/RV_tonal.h"

// applyGain with the global luminance weights, a run of pixels side by side:
// every lane the operations of the pixel loop in their order, the same bits.
// Returns the pixels done, the rest of the row is left to the pixel loop.
HWY_BEFORE_NAMESPACE();
namespace
{
namespace HWY_NAMESPACE
{
using namespace RV_Vector::HWY_NAMESPACE;

int applyGainWide(const uint16_t* src, uint16_t* dst, int width, const float* gain, float lumr, float lumg, float lumb)
{
    const RV_DF df;
    const RV_DI di;
    const int n = (int)hn::Lanes(df);
    int x = 0;
    for (; x + n <= width; x += n)
    {
        hn::Vec<RV_DF> r, g, b;
        RV_LoadUnitChannels(df, src + (size_t)x * 3, r, g, b);
        const auto G = RV_Gather(df, gain, RV_TableIndex(df, RV_Luminance(df, r, g, b, lumr, lumg, lumb)));
        RV_StoreChannels(di, RV_UnitToChannel(df, hn::Mul(r, G)), RV_UnitToChannel(df, hn::Mul(g, G)),
                         RV_UnitToChannel(df, hn::Mul(b, G)), dst + (size_t)x * 3);
    }
    return x;
}
}  // namespace HWY_NAMESPACE
}  // namespace
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace
{
HWY_EXPORT(applyGainWide);

// Progress period of the gain row pass.
constexpr int kProgressPeriod = 8;

inline RV_CurveValues& valuesOf(const TaskFuncParams& tp)
{
    return *static_cast<RV_CurveValues*>(tp.values);
}


// Every channel of a pixel times the gain at its luminance index.
void applyGain(const TaskFuncParams& tp)
{
    const RV_CurveValues& v = valuesOf(tp);
    const RV_Params* params = tp.params;
    const float lumr = params->lumr, lumg = params->lumg, lumb = params->lumb;
    const float* gain = v.gain;
    const size_t width = (size_t)v.sizex;
    const bool wide = RV_WideLanes();
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const uint16_t* src = v.source + (size_t)y * width * 3;
        uint16_t* dst = v.dest + (size_t)y * width * 3;
        const uint16_t* map = v.adaptive ? v.colmap + (size_t)y * width * 3 : nullptr;
        const size_t x0 =
            !map && wide ? (size_t)HWY_DYNAMIC_DISPATCH(applyGainWide)(src, dst, (int)width, gain, lumr, lumg, lumb)
                         : 0;
        for (size_t x = x0; x < width; ++x)
        {
            const float r = (float)src[x * 3] * RV_INV65535;
            const float g = (float)src[x * 3 + 1] * RV_INV65535;
            const float b = (float)src[x * 3 + 2] * RV_INV65535;
            float L;
            if (map)
                L = ((float)map[x * 3] * RV_INV32767) * r + ((float)map[x * 3 + 1] * RV_INV32767) * g +
                    ((float)map[x * 3 + 2] * RV_INV32767) * b;
            else
                L = lumr * r + lumg * g + lumb * b;
            const float G = gain[RV_TMtableIndex(L)];
            dst[x * 3] = RV_TonalToChannel(r * G);
            dst[x * 3 + 1] = RV_TonalToChannel(g * G);
            dst[x * 3 + 2] = RV_TonalToChannel(b * G);
        }
    }
}

// One run of a gain curve: the gain table from the scratch buffer and, in
// the adaptive luminance mode, the colour map. ok() is false when either
// cannot be obtained; nothing has been written then.
class GainRun
{
public:
    GainRun(int width, int height, const uint16_t* source, uint16_t* dest, int sourceBytesPerPixel,
            int destBytesPerPixel, RV_Params* params)
        : m_adaptive(RV_UI_GetAdaptiveLumPerPixelMode() > 0),
          m_colmap(m_adaptive ? RV_SafeSize((size_t)width, (size_t)height, 3) : 0),
          m_params(params)
    {
        m_values.sizex = width;
        m_values.sizey = height;
        m_values.source = source;
        m_values.dest = dest;
        m_values.adaptive = m_adaptive;
        m_values.colmap = m_colmap.get();
        m_values.gain = static_cast<float*>(RV_UpdateBuffer(RV_GAIN_TABLE_BYTES));
        m_ok = m_values.gain && (!m_adaptive || m_colmap);
        // Without work memory for its blur the map stays unblurred but usable.
        if (m_ok && m_adaptive)
            RV_calcTMcalcColmap(source, m_colmap.get(), width, height, sourceBytesPerPixel,
                                destBytesPerPixel, 0.25f);
    }
    bool ok() const { return m_ok; }
    float* gain() const { return m_values.gain; }
    TaskFuncParams record() { return RV_TonalRecord(m_params, &m_values); }
    void rowPass(RV_TaskFunc task) { RV_TonalRowPass(task, record(), m_values.sizey, kProgressPeriod); }

private:
    bool m_adaptive;
    RV_ScopedArray<uint16_t> m_colmap;
    RV_Params* m_params;
    RV_CurveValues m_values;
    bool m_ok = false;
};

// Six curve points into slot `slot` of a block: x at even, y at odd elements.
void setCurve(RV_Params& params, int slot, const float (&xy)[12])
{
    std::memcpy(params.p[slot], xy, sizeof xy);
}

// A private copy of the caller's block for nested calls.
struct PrivateBlock
{
    RV_Params block;
    explicit PrivateBlock(const RV_Params* params) { std::memcpy(&block, params, sizeof block); }
    void clearSlots() { std::memset(block.p, 0, sizeof block.p); }
};
}  // namespace

// ------------------------------------------------------------------ gain tables

void RV_CurveToGain(float* table, int start, int end)
{
    for (int i = start; i < end; ++i)
        table[i] = i == 0 ? 0.0f : table[i] / ((float)i * RV_INV65535);
}

void RV_TaskPre1_calcPixelGradationLagrange(TaskFuncParams tp)
{
    float* table = valuesOf(tp).gain;
    RV_TonalMaskTable(table, tp.ystart, tp.yend, tp.params->p[0]);
    RV_CurveToGain(table, tp.ystart, tp.yend);
}

void RV_Task_calcPixelGradationLagrangeReduced(TaskFuncParams tp)
{
    applyGain(tp);
}

void RV_Task_calcPixelAdjustLuminanceReduced(TaskFuncParams tp)
{
    applyGain(tp);
}

// ------------------------------------------------------------------ gradation curve

int RV_calcPixelGradationLagrange(int width, int height, const uint16_t* source, uint16_t* dest,
                                  int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params)
{
    const RV_TonalOpening opening(width, height, source, dest, params);
    if (!opening.run)
        return opening.result;
    GainRun gain(width, height, source, dest, sourceBytesPerPixel, destBytesPerPixel, params);
    if (!gain.ok())
        return RV_ERR_NOMEM;
    RV_RunBasic(RV_TaskPre1_calcPixelGradationLagrange, gain.record(), RV_TONAL_TABLE_ENTRIES);
    gain.rowPass(RV_Task_calcPixelGradationLagrangeReduced);
    return RV_OK;
}

// ------------------------------------------------------------------ ten-point curve

int RV_calcPixelAdjustLuminance(int width, int height, const uint16_t* source, uint16_t* dest,
                                int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params)
{
    const RV_TonalOpening opening(width, height, source, dest, params);
    if (!opening.run)
        return opening.result;
    float xs[10], ys[10];
    for (int k = 0; k < 10; ++k)
        xs[k] = (float)k / 9.0f;
    ys[0] = 0.0f;
    for (int k = 1; k <= 8; ++k)
        ys[k] = params->p[k - 1][0];
    ys[9] = 1.0f;

    GainRun gain(width, height, source, dest, sourceBytesPerPixel, destBytesPerPixel, params);
    if (!gain.ok())
        return RV_ERR_NOMEM;
    // The spline's coefficient memory is the last thing that can fail.
    const int spline = RV_CubicNPtSplineTable(65535, gain.gain(), 10, xs, ys, 0.0f, 1.0f);
    if (spline != RV_OK)
        return spline;
    RV_CurveToGain(gain.gain(), 0, RV_TONAL_TABLE_ENTRIES);
    gain.rowPass(RV_Task_calcPixelAdjustLuminanceReduced);
    return RV_OK;
}

// ------------------------------------------------------------------ histogram equalisation

void RV_HistogramEqualizeHeights(const uint32_t* histogram, float s, float heights[4])
{
    const float xs[4] = {0.2f, 0.4f, 0.6f, 0.8f};
    const float pull[4] = {0.35f, 0.7f, 0.7f, 0.35f};
    int bins[4];
    for (int k = 0; k < 4; ++k)
        bins[k] = (int)(xs[k] * 16384.0f);
    // Cumulative counts over bins 10..16374; the darkest and the brightest
    // bins take no part.
    uint64_t atBin[4] = {0, 0, 0, 0};
    uint64_t c = 0;
    for (int i = 10; i <= 16374; ++i)
    {
        c += histogram[i];
        for (int k = 0; k < 4; ++k)
            if (i == bins[k])
                atBin[k] = c;
    }
    const uint64_t total = c;
    for (int k = 0; k < 4; ++k)
    {
        const float x = xs[k];
        // Without a sample in the counted bins the point stays on the diagonal.
        const float F = total > 0 ? (float)atBin[k] / (float)total : x;
        heights[k] = (x - F) * (-pull[k] * s) + x;
    }
}

int RV_calcPixelHistogramEqualize(int width, int height, const uint16_t* source, uint16_t* dest,
                                  int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params)
{
    const RV_TonalOpening opening(width, height, source, dest, params);
    if (!opening.run)
        return opening.result;
    const float s = params->p[0][0];
    RV_ScopedArray<uint32_t> histogram(RV_HISTEQ_BINS, true);
    if (!histogram)
        return RV_ERR_NOMEM;
    // One pixel in nine: every third column of every third row.
    const RV_TonalLumWeights weights(params, 16383.0f);
    for (int y = 0; y < height; y += 3)
    {
        const uint16_t* row = source + (size_t)y * (size_t)width * 3;
        for (int x = 0; x < width; x += 3)
        {
            const int64_t bin = weights.sum(row + (size_t)x * 3) >> 16;
            ++histogram[bin < 0 ? 0 : (bin >= RV_HISTEQ_BINS ? RV_HISTEQ_BINS - 1 : (size_t)bin)];
        }
    }
    float h[4];
    RV_HistogramEqualizeHeights(histogram.get(), s, h);

    // The curve stays in the caller's block, with the layer mode normal at 100 %.
    const float curve[12] = {0.0f, 0.0f, 0.2f, h[0], 0.4f, h[1], 0.6f, h[2], 0.8f, h[3], 1.0f, 1.0f};
    setCurve(*params, 0, curve);
    params->p[1][0] = 0.0f;
    params->p[1][1] = 100.0f;
    return RV_calcPixelGradationLagrange(width, height, source, dest, sourceBytesPerPixel, destBytesPerPixel,
                                         params);
}

// ------------------------------------------------------------------ dynamic luminance

int RV_calcPixelDynamicLuminance(int width, int height, const uint16_t* source, uint16_t* dest,
                                 int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params)
{
    const RV_TonalOpening opening(width, height, source, dest, params);
    if (!opening.run)
        return opening.result;
    const float s = params->p[0][0];
    const float k = params->p[1][0];
    // The working image holds RGB16 whatever pixel size the caller names.
    RV_ScopedArray<uint16_t> work(RV_SafeSize((size_t)width, (size_t)height, 3));
    if (!work)
        return RV_ERR_NOMEM;
    PrivateBlock P(params);

    const float d = s - 0.5f;
    const float c = 2.0f * RV_fabs(d) * k;
    const float e = 2.0f * d;
    float y1, y2, y3, y4;
    if (e < 0.0f)
    {
        y1 = c * 0.16f + 0.2f + e * 0.15f;
        y2 = c * 0.08f + 0.4f + e * 0.24f;
        y3 = c * -0.08f + 0.6f + e * 0.26f;
        y4 = c * -0.16f + 0.8f + e * 0.19f;
    }
    else
    {
        y1 = c * 0.16f + 0.2f + e * 0.16f;
        y2 = c * 0.08f + 0.4f + e * 0.21f;
        y3 = c * -0.08f + 0.6f + e * 0.19f;
        y4 = c * -0.16f + 0.8f + e * 0.14f;
    }
    const float curve[12] = {0.0f, 0.0f, 0.2f, y1, 0.4f, y2, 0.6f, y3, 0.8f, y4, 1.0f, 1.0f};
    setCurve(P.block, 0, curve);
    int result = RV_calcPixelGradationLagrange(width, height, source, work.get(), sourceBytesPerPixel,
                                               destBytesPerPixel, &P.block);
    if (result != RV_OK)
        return result;
    // Spread 0; the black and white points land in the private block.
    P.block.p[0][0] = 0.0f;
    return RV_calcPixelWeighedBW(width, height, work.get(), dest, sourceBytesPerPixel, destBytesPerPixel,
                                 &P.block);
}

// ------------------------------------------------------------------ white correction

namespace
{
// A colour slider as a curve lift: its right end lowers the curves.
inline float colourLevel(float slider)
{
    return ((1.0f - slider) * 2.0f - 1.0f) * 1.1f;
}
inline bool anyAbove(float a, float b, float c)
{
    return RV_fabs(a) > 0.001f || RV_fabs(b) > 0.001f || RV_fabs(c) > 0.001f;
}
// Highlight curve through (0.65, a * 0.09 + 0.65) and (0.8, a * 0.15 + 0.8).
void setHighlightCurve(RV_Params& params, int slot, float a)
{
    const float curve[12] = {0.0f, 0.0f, 0.2f, 0.2f, 0.5f, 0.5f, 0.65f, a * 0.09f + 0.65f,
                             0.8f, a * 0.15f + 0.8f, 1.0f, 1.0f};
    setCurve(params, slot, curve);
}
// Shadow curve through (0.2, b * 0.15 + 0.2) and (0.35, b * 0.09 + 0.35).
void setShadowCurve(RV_Params& params, int slot, float b)
{
    const float curve[12] = {0.0f, 0.0f, 0.2f, b * 0.15f + 0.2f, 0.35f, b * 0.09f + 0.35f,
                             0.5f, 0.5f, 0.8f, 0.8f, 1.0f, 1.0f};
    setCurve(params, slot, curve);
}
}  // namespace

int RV_calcPixelBWcorrection(int width, int height, const uint16_t* source, uint16_t* dest,
                             int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params)
{
    const RV_TonalOpening opening(width, height, source, dest, params);
    if (!opening.run)
        return opening.result;
    float s[8];
    for (int k = 0; k < 8; ++k)
        s[k] = params->p[k][0];
    const size_t samples = RV_SafeSize((size_t)width, (size_t)height, 3);
    RV_ScopedArray<uint16_t> work(samples);
    if (!work)
    {
        RV_ReportProgress(1.0f);
        return RV_ERR_NOMEM;
    }
    uint16_t* image = work.get();

    PrivateBlock P(params);
    std::memcpy(image, source, samples * sizeof(uint16_t));

    // The highlights (sliders 0..3), then the shadows (sliders 4..7): colour
    // curves, then the luminance curve, each only when it bends.
    struct Half
    {
        int first;  // level slider; the three colour sliders follow
        void (*setCurve)(RV_Params&, int, float);
        float afterColour, afterLuminance;  // progress
    };
    const Half halves[2] = {{0, setHighlightCurve, 0.3f, 0.5f}, {4, setShadowCurve, 0.8f, 0.9f}};
    for (const Half& half : halves)
    {
        const float c = colourLevel(s[half.first + 1]);
        const float m = colourLevel(s[half.first + 2]);
        const float y = colourLevel(s[half.first + 3]);
        if (anyAbove(c, m, y))
        {
            P.clearSlots();
            half.setCurve(P.block, 0, (m + y) * 0.5f);
            half.setCurve(P.block, 1, (c + y) * 0.5f);
            half.setCurve(P.block, 2, (c + m) * 0.5f);
            const int result = RV_calcPixelColorGradation(width, height, image, image, sourceBytesPerPixel,
                                                          destBytesPerPixel, &P.block);
            if (result != RV_OK)
                return result;
        }
        const float level = (s[half.first] * 2.0f - 1.0f) * 1.1f;
        RV_ReportProgress(half.afterColour);
        if (RV_fabs(level) > 0.001f)
        {
            P.clearSlots();
            half.setCurve(P.block, 0, level);
            const int result = RV_calcPixelGradationLagrange(width, height, image, image, sourceBytesPerPixel,
                                                             destBytesPerPixel, &P.block);
            if (result != RV_OK)
                return result;
        }
        RV_ReportProgress(half.afterLuminance);
    }
    std::memcpy(dest, image, samples * sizeof(uint16_t));
    RV_ReportProgress(1.0f);
    return RV_OK;
}

// ------------------------------------------------------------------ kernel records
namespace
{
// The controls of RV_calcPixelDynamicLuminance.
constexpr RV_OpSlot s_dynamicLuminanceCatalogueSlots[] = {
    RV_OpSlider("Intensität", -100.0f, 100.0f, "%", 0.5f).captions("dunkel", "hell"),
    RV_OpSlider("Kompression", 0.0f, 100.0f, "%", 0.0f).captions("gering", "stark").hidden(),
    RV_OpCombo(),
    RV_OpGeometry(),
};
constexpr RV_OpDescriptor s_dynamicLuminanceDescriptor = {"RV_calcPixelDynamicLuminance", "Dynamische Helligkeit", s_dynamicLuminanceCatalogueSlots, 4};

// The controls of RV_calcPixelGradationLagrange.
constexpr RV_OpSlot s_gradationLagrangeCatalogueSlots[] = {
    RV_OpSpline("Gradationskurve", 1.0f),
    RV_OpCombo(),
    RV_OpGeometry(),
};
constexpr RV_OpDescriptor s_gradationLagrangeDescriptor = {"RV_calcPixelGradationLagrange", "Gradationskurve", s_gradationLagrangeCatalogueSlots, 3};

// The controls of RV_calcPixelBWcorrection.
constexpr RV_OpSlot s_bwCorrectionCatalogueSlots[] = {
    RV_OpSlider("Weiß", -100.0f, 100.0f, "%", 0.5f).captions("dunkel", "hell"),
    RV_OpSlider("Cyan", -100.0f, 100.0f, "%", 0.5f).captions("weniger", "mehr"),
    RV_OpSlider("Magenta", -100.0f, 100.0f, "%", 0.5f).captions("weniger", "mehr"),
    RV_OpSlider("Gelb", -100.0f, 100.0f, "%", 0.5f).captions("weniger", "mehr"),
    RV_OpSlider("Schwarz", -100.0f, 100.0f, "%", 0.5f).captions("dunkel", "hell"),
    RV_OpSlider("Cyan", -100.0f, 100.0f, "%", 0.5f).captions("weniger", "mehr"),
    RV_OpSlider("Magenta", -100.0f, 100.0f, "%", 0.5f).captions("weniger", "mehr"),
    RV_OpSlider("Gelb", -100.0f, 100.0f, "%", 0.5f).captions("weniger", "mehr"),
    RV_OpCombo(),
    RV_OpGeometry(),
};
constexpr RV_OpDescriptor s_bwCorrectionDescriptor = {"RV_calcPixelBWcorrection", "Weißkorrektur", s_bwCorrectionCatalogueSlots, 10};

// The controls of RV_calcPixelHistogramEqualize.
constexpr RV_OpSlot s_histogramEqualizeCatalogueSlots[] = {
    RV_OpSlider("Stärke", 0.0f, 100.0f, "%", 0.5f).captions("gering", "stark"),
    RV_OpCombo(),
    RV_OpGeometry(),
};
constexpr RV_OpDescriptor s_histogramEqualizeDescriptor = {"RV_calcPixelHistogramEqualize", "Histogramm Abgleich", s_histogramEqualizeCatalogueSlots, 3};

// The controls of RV_calcPixelAdjustLuminance.
constexpr RV_OpSlot s_adjustLuminanceCatalogueSlots[] = {
    RV_OpSlider("tiefe Schatten", -100.0f, 100.0f, "%", 0.112f).captions("dunkel", "hell"),
    RV_OpSlider("Schatten", -100.0f, 100.0f, "%", 0.223f).captions("dunkel", "hell"),
    RV_OpSlider("helle Schatten", -100.0f, 100.0f, "%", 0.334f).captions("dunkel", "hell"),
    RV_OpSlider("dunkle Mitteltöne", -100.0f, 100.0f, "%", 0.445f).captions("dunkel", "hell"),
    RV_OpSlider("helle Mitteltöne", -100.0f, 100.0f, "%", 0.556f).captions("dunkel", "hell"),
    RV_OpSlider("dunkle Lichter", -100.0f, 100.0f, "%", 0.667f).captions("dunkel", "hell"),
    RV_OpSlider("Lichter", -100.0f, 100.0f, "%", 0.778f).captions("dunkel", "hell"),
    RV_OpSlider("helle Lichter", -100.0f, 100.0f, "%", 0.889f).captions("dunkel", "hell"),
    RV_OpCombo(),
    RV_OpGeometry(),
};
constexpr RV_OpDescriptor s_adjustLuminanceDescriptor = {"RV_calcPixelAdjustLuminance", "Tonwerte justieren", s_adjustLuminanceCatalogueSlots, 10};

constexpr RV_KernelRecord s_kernelRecords[] = {
    RV_Kernel("RV_calcPixelBWcorrection", RV_calcPixelBWcorrection, &s_bwCorrectionDescriptor)
        .geometry(9).with(RV_KERNEL_CPU_ALWAYS),
    RV_Kernel("RV_calcPixelHistogramEqualize", RV_calcPixelHistogramEqualize, &s_histogramEqualizeDescriptor)
        .geometry(2).with(RV_KERNEL_CPU_ALWAYS),
    RV_Kernel("RV_calcPixelGradationLagrange", RV_calcPixelGradationLagrange, &s_gradationLagrangeDescriptor)
        .geometry(2).spline(0).idle(RV_KIDLE_DIAGONAL_CURVE).with(RV_KERNEL_CPU_ADAPTIVE)
        .cpuFlag(&forceCPU_RV_calcPixelGradationLagrange),
    RV_Kernel("RV_calcPixelAdjustLuminance", RV_calcPixelAdjustLuminance, &s_adjustLuminanceDescriptor)
        .geometry(9).with(RV_KERNEL_CPU_ALWAYS | RV_KERNEL_CPU_ADAPTIVE),
    RV_Kernel("RV_calcPixelDynamicLuminance", RV_calcPixelDynamicLuminance, &s_dynamicLuminanceDescriptor)
        .geometry(3).with(RV_KERNEL_CPU_ALWAYS),
};
}  // namespace
RV_KERNEL_FAMILY(RV_Family_lumcurves, s_kernelRecords);
#endif  // HWY_ONCE
