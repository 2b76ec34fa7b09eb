// Soft-layer operators: a single-channel layer map is built from the image,
// blurred with a kernel proportional to the longer image side, and blended
// with the image like a soft blending layer.
//
// "Weicher Kontrast" (RV_calcPixelSoftContrast): slot 0 "Glättung", slot 1
// "Stärke" s = 8 v - 4, slot 2 the mask curve; luminance map (inverted for
// s < 0), overlay blend.
// "Weiche Details" (RV_calcPixelSoftDetail): slot 1 "Details" s = 2 v - 1;
// luminance map, the square root of the luminance over the blurred luminance.
// "Weiche Kontur" (RV_calcPixelSoftContour): slot 1 "Stärke" s = 6 v - 3;
// the sign of the pixel's difference from its 7 x 7 surroundings, overlay.
// "Randlicht-Verteilung" (RV_calcPixelSoftBorderlight): slot 1 the hidden
// strength s = 8 v - 4, slots 2..5 the left, right, top and bottom border
// values, slot 6 the mask curve; neutral inside, the border values on the
// outermost rows and columns, overlay.
//
// All four work in place on the destination: they read the image from the
// destination and write the result back; the source argument is not read.
// Map values lie in 0..32767 and are read as m = value / 32767; 16384 leaves
// the overlay neutral.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "engine/tonemap/RV_softlayer.cpp"
#include <hwy/foreach_target.h>  // before highway.h
#include <hwy/highway.h>

#include "engine/tonemap/RV_tonemap.h"

#include <cmath>
#include <cstring>

#include "engine/core/RV_blur.h"
#include "engine/core/RV_errors.h"
#include "engine/core/RV_kerneltable.h"
#include "engine/core/RV_memory.h"
#include "engine/core/RV_settings.h"
#include "engine/core/RV_stripes.h"
#include "engine/core/RV_tables.h"
#include "engine/core/RV_vector-inl.h"
#include "engine/core/RV_vector.h"
#include "engine/tonemap/RV_tonal.h"

// The soft-contrast blend with the global luminance weights, a run of pixels
// side by side: every lane the operations of blendRows in their order, the
// same bits. Returns the pixels done, the rest of the row is left to the
// pixel loop.
HWY_BEFORE_NAMESPACE();
namespace
{
namespace HWY_NAMESPACE
{
using namespace RV_Vector::HWY_NAMESPACE;

// A channel c of the blend: RV_min(c q, 1), the mask mix with k (u = 1 - k),
// RV_TonalToChannel.
HWY_INLINE hn::Vec<RV_DI> mixChannel(hn::Vec<RV_DF> c, hn::Vec<RV_DF> q, hn::Vec<RV_DF> u, hn::Vec<RV_DF> k)
{
    const RV_DF df;
    const auto cq = hn::Mul(c, q);
    const auto e = hn::IfThenElse(hn::Lt(cq, hn::Set(df, 1.0f)), cq, hn::Set(df, 1.0f));
    return RV_UnitToChannel(df, hn::Add(hn::Mul(c, u), hn::Mul(e, k)));
}

int softContrastWide(uint16_t* img, const int16_t* map, int width, float lumr, float lumg, float lumb, float s)
{
    const RV_DF df;
    const RV_DI di;
    const int n = (int)hn::Lanes(df);
    const auto zero = hn::Zero(df), one = hn::Set(df, 1.0f), two = hn::Set(df, 2.0f);
    const float as = RV_fabs(s);
    const auto strength = hn::Set(df, as), rest = hn::Set(df, 1.0f - as);
    int x = 0;
    for (; x + n <= width; x += n)
    {
        uint16_t* px = img + (size_t)x * 3;
        hn::Vec<RV_DF> r, g, b;
        RV_LoadUnitChannels(df, px, r, g, b);
        const auto m = hn::Mul(hn::ConvertTo(df, RV_LoadS16(di, map + x)), hn::Set(df, RV_INV32767));
        const auto L = RV_Luminance(df, r, g, b, lumr, lumg, lumb);
        // overlayGain.
        const auto dark = hn::Mul(hn::Mul(two, L), m);
        const auto light = hn::Sub(one, hn::Mul(hn::Mul(two, hn::Sub(one, L)), hn::Sub(one, m)));
        const auto t = hn::IfThenElse(hn::Lt(L, hn::Set(df, 0.5f)), dark, light);
        auto q = hn::Add(hn::Mul(hn::Div(t, hn::Add(L, hn::Set(df, 0.001f))), strength), rest);
        q = hn::IfThenElse(hn::Lt(q, zero), zero, q);
        // The mask curve at RV_TMtableIndex(L).
        const auto k = RV_Gather(df, RV_temp2_table, RV_TableIndex(df, L));
        const auto u = hn::Sub(one, k);
        RV_StoreChannels(di, mixChannel(r, q, u, k), mixChannel(g, q, u, k), mixChannel(b, q, u, k), px);
    }
    return x;
}
}  // namespace HWY_NAMESPACE
}  // namespace
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace
{
HWY_EXPORT(softContrastWide);

enum ESoftOperator
{
    eSoftContrast,
    eSoftDetail,
    eSoftContour,
    eSoftBorderlight
};

// Progress period of the blend pass.
constexpr int kProgressPeriod = 8;

inline const RV_SoftLayerValues& valuesOf(const TaskFuncParams& tp)
{
    return *static_cast<const RV_SoftLayerValues*>(tp.values);
}

void fillMask(const TaskFuncParams& tp)
{
    RV_TonalMaskTable(RV_temp2_table, tp.ystart, tp.yend, valuesOf(tp).maskslot);
}

// Half the 16-bit luminance (0..32767) of each pixel of the rows; for soft
// contrast with s < 0 inverted.
void luminanceMap(const TaskFuncParams& tp, bool invert)
{
    const RV_SoftLayerValues& v = valuesOf(tp);
    const RV_TonalLumWeights weights(tp.params);
    const size_t width = (size_t)v.sizex;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const uint16_t* img = v.dest + (size_t)y * width * 3;
        const uint16_t* cm = v.adaptive ? v.colmap + (size_t)y * width * 3 : nullptr;
        int16_t* out = v.layermap + (size_t)y * width;
        for (size_t x = 0; x < width; ++x)
        {
            const int64_t R = img[x * 3], G = img[x * 3 + 1], B = img[x * 3 + 2];
            int64_t L2;
            if (cm)
                L2 = (((cm[x * 3] * R) >> 1) + ((cm[x * 3 + 1] * G) >> 1) + ((cm[x * 3 + 2] * B) >> 1)) >> 15;
            else
                L2 = weights.sum(img + x * 3) >> 15;
            out[x] = (int16_t)(invert ? 32767 - L2 : L2);
        }
    }
}

// Overlay of the map value m on the base value L, as a gain with strength s.
inline float overlayGain(float L, float m, float s)
{
    const float t = L < 0.5f ? 2.0f * L * m : 1.0f - 2.0f * (1.0f - L) * (1.0f - m);
    const float as = RV_fabs(s);
    const float q = t / (L + 0.001f) * as + (1.0f - as);
    return q < 0.0f ? 0.0f : q;
}


template <ESoftOperator OP>
void blendRows(TaskFuncParams tp)
{
    const RV_SoftLayerValues& v = valuesOf(tp);
    const RV_Params* params = tp.params;
    const float lumr = params->lumr, lumg = params->lumg, lumb = params->lumb;
    const float s = v.strength;
    const size_t width = (size_t)v.sizex;
    const bool wide = OP == eSoftContrast && !v.adaptive && RV_WideLanes();
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        uint16_t* img = v.dest + (size_t)y * width * 3;
        const int16_t* map = v.layermap + (size_t)y * width;
        const uint16_t* cm = v.adaptive ? v.colmap + (size_t)y * width * 3 : nullptr;
        const size_t x0 =
            wide ? (size_t)HWY_DYNAMIC_DISPATCH(softContrastWide)(img, map, (int)width, lumr, lumg, lumb, s) : 0;
        for (size_t x = x0; x < width; ++x)
        {
            const float c[3] = {(float)img[x * 3] * RV_INV65535, (float)img[x * 3 + 1] * RV_INV65535,
                                (float)img[x * 3 + 2] * RV_INV65535};
            const float m = (float)map[x] * RV_INV32767;
            float L;
            if constexpr (OP == eSoftContrast || OP == eSoftDetail)
            {
                if (cm)
                    L = ((float)cm[x * 3] * RV_INV32767) * c[0] + ((float)cm[x * 3 + 1] * RV_INV32767) * c[1] +
                        ((float)cm[x * 3 + 2] * RV_INV32767) * c[2];
                else
                    L = lumr * c[0] + lumg * c[1] + lumb * c[2];
            }
            else
            {
                L = (c[0] + c[1] + c[1] + c[2]) * 0.25f;
            }
            float e[3];
            if constexpr (OP == eSoftDetail)
            {
                const float q = std::sqrt(L / (m + 0.001f)) * s + (1.0f - s);
                for (int ch = 0; ch < 3; ++ch)
                    e[ch] = RV_clamp(c[ch] * q, 0.0f, 1.0f);
            }
            else
            {
                const float q = overlayGain(L, m, s);
                for (int ch = 0; ch < 3; ++ch)
                    e[ch] = RV_min(c[ch] * q, 1.0f);
            }
            const float k = RV_temp2_table[RV_TMtableIndex(L)];
            const float u = 1.0f - k;
            for (int ch = 0; ch < 3; ++ch)
                img[x * 3 + ch] = RV_TonalToChannel(c[ch] * u + e[ch] * k);
        }
    }
}

struct SoftKind
{
    ESoftOperator op;
    RV_TaskFunc tablePass, mapPass, blendPass;
    int maskSlot;
    float strengthScale, strengthOffset;  // s = v * scale + offset
};

int runSoftLayer(const SoftKind& kind, int width, int height, uint16_t* dest, int sourceBytesPerPixel,
                 int destBytesPerPixel, RV_Params* params)
{
    if (!dest || !params)
        return RV_ERR_NOBUFFER;
    if (width <= 0 || height <= 0)
        return RV_OK;
    const size_t pixels = RV_SafeSize((size_t)width, (size_t)height);
    RV_ScopedArray<int16_t> layermap(pixels);
    if (!layermap)
        return RV_ERR_NOMEM;
    // The colour map is needed only in the adaptive luminance mode.
    const bool adaptive = (kind.op == eSoftContrast || kind.op == eSoftDetail) &&
                          RV_UI_GetAdaptiveLumPerPixelMode() >= 1;
    RV_ScopedArray<uint16_t> colmap(adaptive ? RV_SafeSize(pixels, 3) : 0);
    if (adaptive && !colmap)
        return RV_ERR_NOMEM;
    const float vb = params->p[0][0];
    if (adaptive)
        RV_calcTMcalcColmap(dest, colmap.get(), width, height, sourceBytesPerPixel, destBytesPerPixel, vb);

    RV_SoftLayerValues values;
    values.maskslot = params->p[kind.maskSlot];
    TaskFuncParams record{};
    record.params = params;
    record.values = &values;
    RV_RunBasic(kind.tablePass, record, RV_TONAL_TABLE_ENTRIES);

    values.sizex = width;
    values.sizey = height;
    values.strength = params->p[1][0] * kind.strengthScale + kind.strengthOffset;
    if (kind.op == eSoftBorderlight)
    {
        values.borderleft = 1.0f - params->p[2][0];
        values.borderright = 1.0f - params->p[3][0];
        values.bordertop = 1.0f - params->p[4][0];
        values.borderbottom = 1.0f - params->p[5][0];
    }
    values.adaptive = adaptive;
    values.source = dest;
    values.dest = dest;
    values.colmap = colmap.get();
    values.layermap = layermap.get();
    RV_TonalRowPass(kind.mapPass, record, height, 0);

    // The blur: K = 2 (int)(max(w, h) a / 2) in two passes. Without its work
    // memory the map would stay unblurred and the blend give another picture
    // than asked for: the operator reports the missing memory instead, before
    // anything is written.
    float a;
    switch (kind.op)
    {
    case eSoftContrast: a = vb * 0.25f; break;
    case eSoftDetail: a = vb * 0.25f + 0.01f; break;
    case eSoftContour: a = vb * 0.05f + 0.05f; break;
    default: a = vb * 0.25f + 0.05f; break;
    }
    const int K = 2 * RV_TonalRadius(RV_max((float)width, (float)height) * a * 0.5f, 1 << 29);
    if (kind.op != eSoftBorderlight && RV_UI_GetPanoramaMode() != 0)
    {
        RV_Params block;
        std::memset(&block, 0, sizeof block);
        block.p[0][0] = (float)K;
        block.p[1][0] = 2.0f;
        if (RV_BlurSignedShortBufferNoClip(width, height, layermap.get(), layermap.get(), 2, 2, &block) ==
            RV_ERR_NOMEM)
            return RV_ERR_NOMEM;
    }
    else if (RV_MT_BlurSignedShortBufferKernelSize(K, 2, width, height, layermap.get(), layermap.get(), 2, 2) ==
             RV_ERR_NOMEM)
    {
        return RV_ERR_NOMEM;
    }

    RV_TonalRowPass(kind.blendPass, record, height, kProgressPeriod);
    return RV_OK;
}

const SoftKind kSoftContrast{eSoftContrast, RV_TaskPre1_calcPixelSoftContrast, RV_TaskPre2_calcPixelSoftContrast,
                             RV_TaskLayer_calcPixelSoftContrastReduced, 2, 8.0f, -4.0f};
const SoftKind kSoftDetail{eSoftDetail, RV_TaskPre1_calcPixelSoftDetail, RV_TaskPre2_calcPixelSoftDetail,
                           RV_TaskLayer_calcPixelSoftDetailReduced, 2, 2.0f, -1.0f};
const SoftKind kSoftContour{eSoftContour, RV_TaskPre1_calcPixelSoftContour, RV_TaskPre2_calcPixelSoftContour,
                            RV_TaskLayer_calcPixelSoftContourReduced, 2, 6.0f, -3.0f};
const SoftKind kSoftBorderlight{eSoftBorderlight, RV_TaskPre1_calcPixelSoftBorderlight,
                                RV_TaskPre2_calcPixelSoftBorderlight,
                                RV_TaskLayer_calcPixelSoftBorderlightReduced, 6, 8.0f, -4.0f};
}  // namespace

// ------------------------------------------------------------------ soft contrast

void RV_TaskPre1_calcPixelSoftContrast(TaskFuncParams tp) { fillMask(tp); }

void RV_TaskPre2_calcPixelSoftContrast(TaskFuncParams tp)
{
    luminanceMap(tp, valuesOf(tp).strength < 0.0f);
}

void RV_TaskLayer_calcPixelSoftContrastReduced(TaskFuncParams tp) { blendRows<eSoftContrast>(tp); }

int RV_calcPixelSoftContrast(int width, int height, const uint16_t* source, uint16_t* dest,
                             int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params)
{
    (void)source;
    return runSoftLayer(kSoftContrast, width, height, dest, sourceBytesPerPixel, destBytesPerPixel, params);
}

// ------------------------------------------------------------------ soft detail

void RV_TaskPre1_calcPixelSoftDetail(TaskFuncParams tp) { fillMask(tp); }

void RV_TaskPre2_calcPixelSoftDetail(TaskFuncParams tp) { luminanceMap(tp, false); }

void RV_TaskLayer_calcPixelSoftDetailReduced(TaskFuncParams tp) { blendRows<eSoftDetail>(tp); }

int RV_calcPixelSoftDetail(int width, int height, const uint16_t* source, uint16_t* dest,
                           int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params)
{
    (void)source;
    return runSoftLayer(kSoftDetail, width, height, dest, sourceBytesPerPixel, destBytesPerPixel, params);
}

// ------------------------------------------------------------------ soft contour

void RV_TaskPre1_calcPixelSoftContour(TaskFuncParams tp) { fillMask(tp); }

void RV_TaskPre2_calcPixelSoftContour(TaskFuncParams tp)
{
    const RV_SoftLayerValues& v = valuesOf(tp);
    const int w = v.sizex, h = v.sizey;
    const bool positive = v.strength >= 0.0f;
    auto grey = [&](int x, int y) {
        const uint16_t* p = v.dest + ((size_t)y * w + x) * 3;
        return (p[0] + 2 * p[1] + p[2]) >> 2;
    };
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        int16_t* out = v.layermap + (size_t)y * w;
        const int y0 = RV_imax(0, y - 3), y1 = RV_imin(h - 1, y + 3);
        for (int x = 0; x < w; ++x)
        {
            const int x0 = RV_imax(0, x - 3), x1 = RV_imin(w - 1, x + 3);
            const int g = grey(x, y);
            int D = 0;
            int count = 0;
            for (int yy = y0; yy <= y1; ++yy)
                for (int xx = x0; xx <= x1; ++xx)
                {
                    if (xx == x && yy == y)
                        continue;
                    D += g - grey(xx, yy);
                    ++count;
                }
            if (count > 0)
                D /= count;
            const int sign = D < 0 ? -16383 : (D > 0 ? 16383 : 0);
            out[x] = (int16_t)(positive ? sign + 16384 : 16383 - sign);
        }
    }
}

void RV_TaskLayer_calcPixelSoftContourReduced(TaskFuncParams tp) { blendRows<eSoftContour>(tp); }

int RV_calcPixelSoftContour(int width, int height, const uint16_t* source, uint16_t* dest,
                            int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params)
{
    (void)source;
    return runSoftLayer(kSoftContour, width, height, dest, sourceBytesPerPixel, destBytesPerPixel, params);
}

// ------------------------------------------------------------------ soft border light

void RV_TaskPre1_calcPixelSoftBorderlight(TaskFuncParams tp) { fillMask(tp); }

void RV_TaskPre2_calcPixelSoftBorderlight(TaskFuncParams tp)
{
    const RV_SoftLayerValues& v = valuesOf(tp);
    const int w = v.sizex, h = v.sizey;
    const bool invert = v.strength < 0.0f;
    const int left = RV_TonalRadius(v.borderleft * 32767.0f, 32767);
    const int right = RV_TonalRadius(v.borderright * 32767.0f, 32767);
    const int top = RV_TonalRadius(v.bordertop * 32767.0f, 32767);
    const int bottom = RV_TonalRadius(v.borderbottom * 32767.0f, 32767);
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        int16_t* out = v.layermap + (size_t)y * w;
        for (int x = 0; x < w; ++x)
        {
            int value = 16384;
            if (x == 0)
                value = left;
            if (x == w - 1)
                value = right;
            if (y == 0)
                value = top;
            if (y == h - 1)
                value = bottom;
            out[x] = (int16_t)(invert ? 32767 - value : value);
        }
    }
}

void RV_TaskLayer_calcPixelSoftBorderlightReduced(TaskFuncParams tp)
{
    blendRows<eSoftBorderlight>(tp);
}

int RV_calcPixelSoftBorderlight(int width, int height, const uint16_t* source, uint16_t* dest,
                                int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params)
{
    (void)source;
    return runSoftLayer(kSoftBorderlight, width, height, dest, sourceBytesPerPixel, destBytesPerPixel,
                        params);
}

// ------------------------------------------------------------------ kernel records
namespace
{
// The controls of RV_calcPixelSoftContrast.
constexpr RV_OpSlot s_softContrastCatalogueSlots[] = {
    RV_OpSlider("Glättung", 0.0f, 100.0f, "%", 0.75f).captions("schwach", "stark"),
    RV_OpSlider("Stärke", -100.0f, 100.0f, "%", 0.375f).captions("hell", "dunkel"),
    RV_OpSpline("Maskierung", 1.0f).picker(1),
    RV_OpCombo(),
    RV_OpGeometry(),
};
constexpr RV_OpDescriptor s_softContrastDescriptor = {"RV_calcPixelSoftContrast", "Weicher Kontrast", s_softContrastCatalogueSlots, 5};

// The controls of RV_calcPixelSoftDetail.
constexpr RV_OpSlot s_softDetailCatalogueSlots[] = {
    RV_OpSlider("Glättung", 0.0f, 100.0f, "%", 0.4f).captions("hart", "weich"),
    RV_OpSlider("Details", -100.0f, 100.0f, "%", 0.75f).captions("gering", "hoch"),
    RV_OpSpline("Maskierung", 1.0f).picker(1),
    RV_OpCombo(),
    RV_OpGeometry(),
};
constexpr RV_OpDescriptor s_softDetailDescriptor = {"RV_calcPixelSoftDetail", "Weiche Details", s_softDetailCatalogueSlots, 5};

// The controls of RV_calcPixelSoftContour.
constexpr RV_OpSlot s_softContourCatalogueSlots[] = {
    RV_OpSlider("Glättung", 1.0f, 100.0f, "%", 0.498f).captions("schwach", "stark"),
    RV_OpSlider("Stärke", -100.0f, 100.0f, "%", 0.25f).captions("hell", "dunkel"),
    RV_OpSpline("Maskierung", 1.0f).picker(1),
    RV_OpCombo(),
    RV_OpGeometry(),
};
constexpr RV_OpDescriptor s_softContourDescriptor = {"RV_calcPixelSoftContour", "Weiche Kontur", s_softContourCatalogueSlots, 5};

// The controls of RV_calcPixelSoftBorderlight.
constexpr RV_OpSlot s_softBorderlightCatalogueSlots[] = {
    RV_OpSlider("Glättung", 1.0f, 100.0f, "%", 0.75f).captions("hart", "weich"),
    RV_OpSlider("Stärke", -100.0f, 100.0f, "%", 0.05f).captions("hell", "dunkel").hidden(),
    RV_OpSlider("Links", -100.0f, 100.0f, "%", 0.25f).captions("dunkel", "hell"),
    RV_OpSlider("Rechts", -100.0f, 100.0f, "%", 0.25f).captions("dunkel", "hell"),
    RV_OpSlider("Oben", -100.0f, 100.0f, "%", 0.25f).captions("dunkel", "hell"),
    RV_OpSlider("Unten", -100.0f, 100.0f, "%", 0.25f).captions("dunkel", "hell"),
    RV_OpSpline("Maskierung", 1.0f).picker(1),
    RV_OpCombo(),
    RV_OpGeometry(),
};
constexpr RV_OpDescriptor s_softBorderlightDescriptor = {"RV_calcPixelSoftBorderlight", "Randlicht-Verteilung", s_softBorderlightCatalogueSlots, 9};

constexpr RV_KernelRecord s_kernelRecords[] = {
    // Not in place: a soft layer blends into the image already in the destination.
    RV_Kernel("RV_calcPixelSoftContrast", RV_calcPixelSoftContrast, &s_softContrastDescriptor)
        .geometry(4).spline(2).idle(RV_KIDLE_SLOT1_HALF)
        .with(RV_KERNEL_CPU_ALWAYS | RV_KERNEL_CPU_ADAPTIVE | RV_KERNEL_NOT_IN_PLACE),
    // Not in place: a soft layer blends into the image already in the destination.
    RV_Kernel("RV_calcPixelSoftDetail", RV_calcPixelSoftDetail, &s_softDetailDescriptor)
        .geometry(4).spline(2).idle(RV_KIDLE_SLOT1_HALF)
        .with(RV_KERNEL_CPU_ALWAYS | RV_KERNEL_CPU_ADAPTIVE | RV_KERNEL_NOT_IN_PLACE),
    // Not in place: a soft layer blends into the image already in the destination.
    RV_Kernel("RV_calcPixelSoftContour", RV_calcPixelSoftContour, &s_softContourDescriptor)
        .geometry(4).spline(2).with(RV_KERNEL_CPU_ALWAYS | RV_KERNEL_NOT_IN_PLACE),
    // Not in place: a soft layer blends into the image already in the destination.
    RV_Kernel("RV_calcPixelSoftBorderlight", RV_calcPixelSoftBorderlight, &s_softBorderlightDescriptor)
        .geometry(4).spline(2).with(RV_KERNEL_CPU_ALWAYS | RV_KERNEL_NOT_IN_PLACE),
};
}  // namespace
RV_KERNEL_FAMILY(RV_Family_softlayer, s_kernelRecords);
#endif  // HWY_ONCE
