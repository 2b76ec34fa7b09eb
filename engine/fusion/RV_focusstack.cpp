// Focus stacking: weight operators that rate each pixel of one image of a
// focus series by its local sharpness, so that the merge takes every pixel
// from the image that is in focus there.
//
// Every operator writes a one-channel 16-bit weight map (encoded as the
// merge's weight maps: 1..65535, never 0) and follows one driver:
//   radius   r = (int)(slot 0 x 50 x preview scale x unit kernel multiplier),
//            trimmed to a multiple of the loop step, at least 1, at most 500
//            (the range of the row half-width table `lx`);
//   weight   W = (2 x slot 2)^3 (the merge writes slot 2 per exposure);
//   threshold T = CalcThresholdByResolution(w, h, c x slot 3, e, slot 0);
//   a preparation pass turns the source into a per-pixel detail measure and
//   a main pass averages it over the clipped window of rows y - r .. y + r,
//   row offset ky holding the columns x - lx[500 + ky] .. x + lx[500 + ky];
//   the stored weight is the encoding of sharpness x W - T.
// Slot 1 (halo) only reaches the scale hook; slot 4 (smoothing) is read by
// the merge, not here.
//
// The two pyramid operators run the MSE or MCE measure at full, half and
// quarter size (r, W and T of the full size at every scale), bring each map
// back to full size and store the truncated mean of the three. They need an
// image of at least 4 x 4 pixels and refuse smaller ones with
// RV_ERR_TOO_SMALL, leaving the weight map untouched.
//
// Working memory: the engine's scratch buffer holds the luminance plane
// (Lin, Lum: w x h x 2 bytes) or plane A (the detail measure, floats) followed
// by plane B (entry x = A[x] + A[x+1] + A[x+2] + A[x+3], for x < w - 3); the
// pyramid operators also allocate a work block (scaled copy and scaled map,
// w x h x 8 bytes) and a 32-bit accumulator. Without memory an operator
// returns -1 before any pass and the weight map stays untouched.
#include "engine/fusion/RV_focusstack.h"

#include "engine/core/RV_buffer.h"
#include "engine/core/RV_errors.h"
#include "engine/core/RV_kerneltable.h"
#include "engine/core/RV_math.h"
#include "engine/core/RV_memory.h"
#include "engine/core/RV_stripes.h"
#include "engine/fusion/RV_fusion.h"
#include "engine/fusion/RV_hdrweights.h"
#include "engine/core/RV_zoom.h"

#include <cmath>
#include <cstdlib>

namespace
{
enum class Measure
{
    Lin,
    Lum,
    Rgb,
    Var,
    Mse,
    Mce
};

// The running operation's values, read by every stripe. Width and height
// are those of the current scale.
struct FocusValues
{
    int width = 0, height = 0;
    int radius = 1;
    float weight = 0.0f;     // W
    float threshold = 0.0f;  // T
    const uint16_t* source = nullptr;
    uint16_t* destination = nullptr;
    uint16_t* luminance = nullptr;
    float* planeA = nullptr;
    float* planeB = nullptr;
    uint32_t* accumulator = nullptr;
    uint32_t divisor = 3;
    int kr = 0, kg = 0, kb = 0;  // luminance weights x 16384
    float lumr = 0.0f, lumg = 0.0f, lumb = 0.0f;
};

struct FocusOperator
{
    float c;  // base threshold factor
    float e;  // resolution exponent
    bool luminancePlane;
    RV_TaskFunc prepare;
    RV_TaskFunc main;
};

inline const FocusValues& valuesOf(const TaskFuncParams& t)
{
    return *static_cast<const FocusValues*>(t.values);
}

// 14-bit fixed-point luminance of an RGB16 pixel.
inline int lum14(const uint16_t* p, const FocusValues& v)
{
    return (int)(((int64_t)p[0] * v.kr + (int64_t)p[1] * v.kg + (int64_t)p[2] * v.kb) >> 14);
}

// Float luminance of an RGB16 pixel, 0..1.
inline float lumFloat(const uint16_t* p, const FocusValues& v)
{
    return (float)p[0] * RV_INV65535 * v.lumr + (float)p[1] * RV_INV65535 * v.lumg +
           (float)p[2] * RV_INV65535 * v.lumb;
}

inline int absDiff(int a, int b)
{
    return a > b ? a - b : b - a;
}

inline float cube(float d)
{
    return d * d * d;
}

// ---------------------------------------------------------------------------
// Preparation stripes.

void luminanceStripe(TaskFuncParams t)
{
    const FocusValues& v = valuesOf(t);
    const int w = v.width;
    for (int y = t.ystart; y < t.yend; ++y)
    {
        const uint16_t* s = v.source + (size_t)y * w * 3;
        uint16_t* l = v.luminance + (size_t)y * w;
        for (int x = 0; x < w; ++x, s += 3)
            l[x] = (uint16_t)lum14(s, v);
    }
}

template <Measure M>
void planeStripe(TaskFuncParams t)
{
    const FocusValues& v = valuesOf(t);
    const int w = v.width, h = v.height;
    for (int y = t.ystart; y < t.yend; ++y)
    {
        const uint16_t* row = v.source + (size_t)y * w * 3;
        const uint16_t* up = v.source + (size_t)(y > 0 ? y - 1 : 0) * w * 3;
        const uint16_t* down = v.source + (size_t)(y < h - 1 ? y + 1 : h - 1) * w * 3;
        float* a = v.planeA + (size_t)y * w;
        for (int x = 0; x < w; ++x)
        {
            const size_t xl = (size_t)(x > 0 ? x - 1 : 0) * 3;
            const size_t xc = (size_t)x * 3;
            const size_t xr = (size_t)(x < w - 1 ? x + 1 : w - 1) * 3;
            const uint16_t* p = row + xc;
            const uint16_t* U = up + xc;
            const uint16_t* D = down + xc;
            const uint16_t* L = row + xl;
            const uint16_t* R = row + xr;
            const uint16_t* const sides[4] = {U, D, L, R};  // in this order
            if (M == Measure::Rgb)
            {
                int d = 0;
                for (const uint16_t* n : sides)
                    d += absDiff(n[0], p[0]) + absDiff(n[1], p[1]) + absDiff(n[2], p[2]);
                a[x] = (float)(d / 12);
            }
            else if (M == Measure::Var)
            {
                const int l[5] = {lum14(p, v), lum14(U, v), lum14(D, v), lum14(L, v), lum14(R, v)};
                const int m = (l[0] + l[1] + l[2] + l[3] + l[4]) / 5;
                int dev = 0;
                for (int k = 0; k < 5; ++k)
                    dev += absDiff(l[k], m);
                a[x] = (float)(dev / 5);
            }
            else if (M == Measure::Mse)
            {
                float sum = 0.0f;
                for (const uint16_t* n : sides)
                {
                    const float dr = (float)n[0] - (float)p[0];
                    const float dg = (float)n[1] - (float)p[1];
                    const float db = (float)n[2] - (float)p[2];
                    sum += dr * dr + dg * dg + db * db;
                }
                a[x] = sum;
            }
            else  // Mce
            {
                const float s0 = (float)p[0] + (float)p[1] + (float)p[2];
                auto d = [s0](const uint16_t* n) {
                    const float s = (float)n[0] + (float)n[1] + (float)n[2];
                    return std::fabs((s - s0) * RV_INV65535 * 0.33333f);
                };
                const float sum = cube(d(up + xl)) + 2.0f * cube(d(U)) + cube(d(up + xr)) +
                                  2.0f * cube(d(L)) + 2.0f * cube(d(R)) + cube(d(down + xl)) +
                                  2.0f * cube(d(D)) + cube(d(down + xr));
                a[x] = std::sqrt(sum / 12.0f);
            }
        }
        float* b = v.planeB + (size_t)y * w;
        for (int x = 0; x < w - 3; ++x)
            b[x] = a[x] + a[x + 1] + a[x + 2] + a[x + 3];
    }
}

// ---------------------------------------------------------------------------
// Main stripes.

// The row half-widths of the window, at least 0, indexed -r..r.
struct HalfWidths
{
    int k[2 * RV_LX_CENTER + 1];
    int largest = 0;

    HalfWidths(const RV_Params* params, int r)
    {
        for (int ky = -r; ky <= r; ++ky)
        {
            const int value = params->lx[RV_LX_CENTER + ky];
            k[RV_LX_CENTER + ky] = value > 0 ? value : 0;
            largest = RV_imax(largest, k[RV_LX_CENTER + ky]);
        }
    }
    int operator[](int ky) const { return k[RV_LX_CENTER + ky]; }
};

// The sharpness of a plane-A operator from the window sum S over N pixels.
template <Measure M>
inline float sharpness(float S, int N, const uint16_t* pixel, const FocusValues& v)
{
    const float n = (float)N;
    if (M == Measure::Rgb)
        return 1.0f / (lumFloat(pixel, v) + 0.001f) * 0.3333f * (12.0f * S) * RV_INV65535 / (4.0f * n);
    if (M == Measure::Var)
        return 1.0f / (lumFloat(pixel, v) + 0.001f) * (5.0f * S) * RV_INV65535 / (5.0f * n);
    if (M == Measure::Mse)
        return std::sqrt(S * RV_INV65535 * RV_INV65535) / n;
    return S / n;  // Mce
}

// Pixels that share one window shape are summed side by side; each keeps
// its own sum in the same order as a single pixel would.
constexpr int kGroup = 8;

template <Measure M>
void planeMainStripe(TaskFuncParams t)
{
    const FocusValues& v = valuesOf(t);
    const int w = v.width, h = v.height, r = v.radius;
    const HalfWidths k(t.params, r);
    for (int y = t.ystart; y < t.yend; ++y)
    {
        const int ky0 = -RV_imin(r, y), ky1 = RV_imin(r, h - 1 - y);
        const uint16_t* src = v.source + (size_t)y * w * 3;
        uint16_t* out = v.destination + (size_t)y * w;
        int x = 0;
        while (x < w)
        {
            if (x >= k.largest && x + kGroup - 1 + k.largest <= w - 1)
            {
                // Inner pixels: every window row lies inside the image.
                float S[kGroup] = {};
                int N = 0;
                for (int ky = ky0; ky <= ky1; ++ky)
                {
                    const int hw = k[ky];
                    const int n = 2 * hw + 1, blocks = n / 4, rest = n - 4 * blocks;
                    N += n;
                    const size_t rowStart = (size_t)(y + ky) * w + (size_t)(x - hw);
                    const float* B = v.planeB + rowStart;
                    const float* A = v.planeA + rowStart + 4 * blocks;
                    for (int j = 0; j < blocks; ++j, B += 4)
                        for (int i = 0; i < kGroup; ++i)
                            S[i] += B[i];
                    for (int j = 0; j < rest; ++j)
                        for (int i = 0; i < kGroup; ++i)
                            S[i] += A[j + i];
                }
                for (int i = 0; i < kGroup; ++i)
                    out[x + i] = RV_storeHDRWeight(
                        sharpness<M>(S[i], N, src + (size_t)(x + i) * 3, v) * v.weight - v.threshold);
                x += kGroup;
                continue;
            }
            float S = 0.0f;
            int N = 0;
            for (int ky = ky0; ky <= ky1; ++ky)
            {
                const int hw = k[ky];
                const int x1 = x - RV_imin(hw, x), x2 = x + RV_imin(hw, w - 1 - x);
                N += x2 - x1 + 1;
                const float* A = v.planeA + (size_t)(y + ky) * w;
                const float* B = v.planeB + (size_t)(y + ky) * w;
                int xi = x1;
                for (; xi + 3 <= x2; xi += 4)
                    S += B[xi];
                for (; xi <= x2; ++xi)
                    S += A[xi];
            }
            out[x] = RV_storeHDRWeight(sharpness<M>(S, N, src + (size_t)x * 3, v) * v.weight - v.threshold);
            ++x;
        }
    }
}

template <Measure M>
void luminanceMainStripe(TaskFuncParams t)
{
    const FocusValues& v = valuesOf(t);
    const int w = v.width, h = v.height, r = v.radius;
    const HalfWidths k(t.params, r);
    for (int y = t.ystart; y < t.yend; ++y)
    {
        const int ky0 = -RV_imin(r, y), ky1 = RV_imin(r, h - 1 - y);
        const uint16_t* centre = v.luminance + (size_t)y * w;
        uint16_t* out = v.destination + (size_t)y * w;
        for (int x = 0; x < w; ++x)
        {
            const int l0 = centre[x];
            int N = 0;
            int64_t sum = 0;     // Lin: sum of the luminances
            float spread = 0.0f;  // Lum: sum of the distances from l0
            for (int ky = ky0; ky <= ky1; ++ky)
            {
                const int hw = k[ky];
                const int x1 = x - RV_imin(hw, x), x2 = x + RV_imin(hw, w - 1 - x);
                N += x2 - x1 + 1;
                const uint16_t* l = v.luminance + (size_t)(y + ky) * w;
                if (M == Measure::Lin)
                {
                    for (int xi = x1; xi <= x2; ++xi)
                        sum += l[xi];
                }
                else
                {
                    int row = 0;
                    for (int xi = x1; xi <= x2; ++xi)
                        row += absDiff(l0, l[xi]);
                    spread += (float)row;
                }
            }
            float s;
            if (M == Measure::Lin)
                s = (float)std::llabs((int64_t)N * l0 - sum) * (RV_INV65535 / (float)N);
            else
                s = RV_INV65535 / (float)N * spread;
            out[x] = RV_storeHDRWeight(s * v.weight - v.threshold);
        }
    }
}

// ---------------------------------------------------------------------------
// Drivers.

const FocusOperator kLin = {0.13f, 0.0f, true, RV_TaskPre2_calcPixelHDRfocusstacklin,
                            RV_Task_calcPixelHDRfocusstacklin};
const FocusOperator kLum = {0.29f, 0.01f, true, RV_TaskPre2_calcPixelHDRfocusstacklum,
                            RV_Task_calcPixelHDRfocusstacklum};
const FocusOperator kRgb = {0.32f, 0.05f, false, RV_TaskPre2_calcPixelHDRfocusstackrgb,
                            RV_Task_calcPixelHDRfocusstackrgb};
const FocusOperator kVar = {0.2f, 0.05f, false, RV_TaskPre2_calcPixelHDRfocusstackvar,
                            RV_Task_calcPixelHDRfocusstackvar};
const FocusOperator kMse = {0.05f, 0.45f, false, RV_TaskPre2_calcPixelHDRfocusstackmse,
                            RV_Task_calcPixelHDRfocusstackmse};
const FocusOperator kMce = {0.006f, 0.11f, false, RV_TaskPre2_calcPixelHDRfocusstackmce,
                            RV_Task_calcPixelHDRfocusstackmce};
const FocusOperator kPyramidMse = {0.08f, 0.45f, false, RV_TaskPre2_calcPixelHDRfocusstackmse,
                                   RV_Task_calcPixelHDRfocusstackmse};
const FocusOperator kPyramidMce = {0.007f, 0.11f, false, RV_TaskPre2_calcPixelHDRfocusstackmce,
                                   RV_Task_calcPixelHDRfocusstackmce};

// Radius, weight factor, threshold and luminance weights of one run.
FocusValues setUp(const FocusOperator& op, int w, int h, const RV_Params* params)
{
    const float radiusValue = params->p[0][0];
    FocusValues v;
    const float radius = radiusValue * 50.0f * params->previewscalingfactor * params->unit_kernel_multiplier;
    int r = radius > 0.0f ? (int)RV_min(radius, 1.0e6f) : 0;  // also for a value that is not a number
    v.threshold = CalcThresholdByResolution(w, h, op.c * params->p[3][0], op.e, radiusValue);
    v.weight = RV_pow(2.0f * params->p[2][0], HDR_WEIGHT_POWER);
    // The stripes step through the window pixel by pixel; the loop step only
    // trims the radius to a multiple of itself.
    const int step = RV_imax(1, RV_calcLoopstep(params->loopstep, r, params));
    r -= r % step;
    v.radius = RV_imax(1, RV_imin(r, RV_HDR_WINDOW_LIMIT));
    (void)CalcFocusScaling(params->p[1][0] * 9.0f + 1.0f, radiusValue, w, h);
    v.lumr = params->lumr;
    v.lumg = params->lumg;
    v.lumb = params->lumb;
    v.kr = (int)(params->lumr * 16384.0f);
    v.kg = (int)(params->lumg * 16384.0f);
    v.kb = (int)(params->lumb * 16384.0f);
    return v;
}

int runSingleScale(const FocusOperator& op, int w, int h, const uint16_t* source, uint16_t* destination,
                   RV_Params* params)
{
    if (!source || !destination || !params)
        return RV_ERR_NOBUFFER;
    if (w <= 0 || h <= 0)
        return RV_OK;
    FocusValues v = setUp(op, w, h, params);
    const size_t bytes = RV_SafeSize((size_t)w, (size_t)h, op.luminancePlane ? 2 : 8);
    void* scratch = bytes ? RV_UpdateBuffer(bytes) : nullptr;
    if (!scratch)
        return RV_ERR_NOMEM;
    v.width = w;
    v.height = h;
    v.source = source;
    v.destination = destination;
    if (op.luminancePlane)
        v.luminance = static_cast<uint16_t*>(scratch);
    else
    {
        v.planeA = static_cast<float*>(scratch);
        v.planeB = v.planeA + (size_t)w * h;
    }
    TaskFuncParams record{};
    record.params = params;
    record.values = &v;
    RV_RunBasic(op.prepare, record, h);
    RV_RunGrouped(op.main, record, h, false);
    return RV_OK;
}

int runPyramid(const FocusOperator& op, RV_TaskFunc sum, RV_TaskFunc divide, int w, int h,
               const uint16_t* source, uint16_t* destination, RV_Params* params)
{
    if (!source || !destination || !params)
        return RV_ERR_NOBUFFER;
    // The quarter scale must keep at least one pixel in each direction.
    if (w < 4 || h < 4)
        return RV_ERR_TOO_SMALL;
    FocusValues v = setUp(op, w, h, params);
    const size_t pixels = (size_t)w * (size_t)h;
    const size_t bytes = RV_SafeSize(pixels, 8);
    void* scratch = bytes ? RV_UpdateBuffer(bytes) : nullptr;
    uint16_t* work = scratch ? static_cast<uint16_t*>(RV_Alloc(bytes)) : nullptr;
    uint32_t* accumulator = work ? RV_AllocArrayZero<uint32_t>(pixels) : nullptr;
    if (!accumulator)
    {
        RV_Free(work);
        return RV_ERR_NOMEM;
    }
    v.accumulator = accumulator;
    v.divisor = 3;
    TaskFuncParams record{};
    record.params = params;
    record.values = &v;

    float s = CalcFocusScaling(params->p[1][0] * 9.0f + 1.0f, params->p[0][0], w, h);
    for (int scale = 0; scale < 3; ++scale, s *= 0.5f)
    {
        const int ws = (int)(s * (float)w), hs = (int)(s * (float)h);
        const bool full = ws == w && hs == h;
        uint16_t* scaledMap = work + (size_t)ws * hs * 3;
        if (!full)
            RV_MT_zoomPreviewPicture(source, work, (float)ws, (float)hs, (float)ws, (float)w, (float)h, 0.0f,
                                     0.0f, (float)w, (float)h);
        v.width = ws;
        v.height = hs;
        v.source = full ? source : work;
        v.destination = full ? destination : scaledMap;
        v.planeA = static_cast<float*>(scratch);
        v.planeB = v.planeA + (size_t)ws * hs;
        RV_RunBasic(op.prepare, record, hs);
        RV_RunGrouped(op.main, record, hs, false);
        if (!full)
            RV_MT_zoomWeightBufferInterpolate(scaledMap, destination, (float)w, (float)h, (float)w, (float)ws,
                                              (float)hs, 0.0f, 0.0f, (float)ws, (float)hs);
        v.width = w;
        v.height = h;
        v.destination = destination;
        RV_RunBasic(sum, record, h);
    }
    RV_RunBasic(divide, record, h);
    RV_Free(work);
    RV_Free(accumulator);
    return RV_OK;
}

void sumStripe(TaskFuncParams t)
{
    const FocusValues& v = valuesOf(t);
    const size_t begin = (size_t)t.ystart * v.width, end = (size_t)t.yend * v.width;
    for (size_t i = begin; i < end; ++i)
        v.accumulator[i] += v.destination[i];
}

void divideStripe(TaskFuncParams t)
{
    const FocusValues& v = valuesOf(t);
    const size_t begin = (size_t)t.ystart * v.width, end = (size_t)t.yend * v.width;
    for (size_t i = begin; i < end; ++i)
        v.destination[i] = (uint16_t)(v.accumulator[i] / v.divisor);
}
}  // namespace

float CalcFocusScaling(float halo, float radius, int width, int height)
{
    (void)halo;
    (void)radius;
    (void)width;
    (void)height;
    return 1.0f;
}

float CalcThresholdByResolution(int width, int height, float t, float e, float q)
{
    // Megapixels; a 64-bit product so that no image size can overflow it.
    const float m = (float)((int64_t)width * (int64_t)height) / 1000000.0f;
    if (m > 1.0f)
        t = t / std::pow(m, e);
    if (q > 0.75f)
        return ((0.75f - q) * 1.8f + 1.0f) * t;
    return ((0.75f - q) * 3.5f + 1.0f) * t;
}

void RV_TaskPre2_calcPixelHDRfocusstacklin(TaskFuncParams record) { luminanceStripe(record); }
void RV_TaskPre2_calcPixelHDRfocusstacklum(TaskFuncParams record) { luminanceStripe(record); }
void RV_TaskPre2_calcPixelHDRfocusstackrgb(TaskFuncParams record) { planeStripe<Measure::Rgb>(record); }
void RV_TaskPre2_calcPixelHDRfocusstackvar(TaskFuncParams record) { planeStripe<Measure::Var>(record); }
void RV_TaskPre2_calcPixelHDRfocusstackmse(TaskFuncParams record) { planeStripe<Measure::Mse>(record); }
void RV_TaskPre2_calcPixelHDRfocusstackmce(TaskFuncParams record) { planeStripe<Measure::Mce>(record); }
void RV_Task_calcPixelHDRfocusstacklin(TaskFuncParams record) { luminanceMainStripe<Measure::Lin>(record); }
void RV_Task_calcPixelHDRfocusstacklum(TaskFuncParams record) { luminanceMainStripe<Measure::Lum>(record); }
void RV_Task_calcPixelHDRfocusstackrgb(TaskFuncParams record) { planeMainStripe<Measure::Rgb>(record); }
void RV_Task_calcPixelHDRfocusstackvar(TaskFuncParams record) { planeMainStripe<Measure::Var>(record); }
void RV_Task_calcPixelHDRfocusstackmse(TaskFuncParams record) { planeMainStripe<Measure::Mse>(record); }
void RV_Task_calcPixelHDRfocusstackmce(TaskFuncParams record) { planeMainStripe<Measure::Mce>(record); }
void RV_Tasksum_calcPixelHDRfocusstackpyramidmse(TaskFuncParams record) { sumStripe(record); }
void RV_Tasksum_calcPixelHDRfocusstackpyramidmce(TaskFuncParams record) { sumStripe(record); }
void RV_Taskdiv_calcPixelHDRfocusstackpyramidmse(TaskFuncParams record) { divideStripe(record); }
void RV_Taskdiv_calcPixelHDRfocusstackpyramidmce(TaskFuncParams record) { divideStripe(record); }

int RV_calcPixelHDRfocusstacklin(int width, int height, const uint16_t* source, uint16_t* destination, int, int,
                                 RV_Params* params)
{
    return runSingleScale(kLin, width, height, source, destination, params);
}

int RV_calcPixelHDRfocusstacklum(int width, int height, const uint16_t* source, uint16_t* destination, int, int,
                                 RV_Params* params)
{
    return runSingleScale(kLum, width, height, source, destination, params);
}

int RV_calcPixelHDRfocusstackrgb(int width, int height, const uint16_t* source, uint16_t* destination, int, int,
                                 RV_Params* params)
{
    return runSingleScale(kRgb, width, height, source, destination, params);
}

int RV_calcPixelHDRfocusstackvar(int width, int height, const uint16_t* source, uint16_t* destination, int, int,
                                 RV_Params* params)
{
    return runSingleScale(kVar, width, height, source, destination, params);
}

int RV_calcPixelHDRfocusstackmse(int width, int height, const uint16_t* source, uint16_t* destination, int, int,
                                 RV_Params* params)
{
    return runSingleScale(kMse, width, height, source, destination, params);
}

int RV_calcPixelHDRfocusstackmce(int width, int height, const uint16_t* source, uint16_t* destination, int, int,
                                 RV_Params* params)
{
    return runSingleScale(kMce, width, height, source, destination, params);
}

int RV_calcPixelHDRfocusstackpyramidmse(int width, int height, const uint16_t* source, uint16_t* destination,
                                        int, int, RV_Params* params)
{
    return runPyramid(kPyramidMse, RV_Tasksum_calcPixelHDRfocusstackpyramidmse,
                      RV_Taskdiv_calcPixelHDRfocusstackpyramidmse, width, height, source, destination, params);
}

int RV_calcPixelHDRfocusstackpyramidmce(int width, int height, const uint16_t* source, uint16_t* destination,
                                        int, int, RV_Params* params)
{
    return runPyramid(kPyramidMce, RV_Tasksum_calcPixelHDRfocusstackpyramidmce,
                      RV_Taskdiv_calcPixelHDRfocusstackpyramidmce, width, height, source, destination, params);
}

// ------------------------------------------------------------------ kernel records
namespace
{
constexpr RV_KernelRecord s_kernelRecords[] = {
    RV_Kernel("RV_calcPixelHDRfocusstacklin", RV_calcPixelHDRfocusstacklin)
        .size(RV_KSIZE_SLOT0_SCALED, 50).with(RV_KERNEL_FOCUS_STACKING | RV_KERNEL_WEIGHT_MAP),
    RV_Kernel("RV_calcPixelHDRfocusstacklum", RV_calcPixelHDRfocusstacklum)
        .size(RV_KSIZE_SLOT0_SCALED, 50).with(RV_KERNEL_FOCUS_STACKING | RV_KERNEL_WEIGHT_MAP),
    RV_Kernel("RV_calcPixelHDRfocusstackrgb", RV_calcPixelHDRfocusstackrgb)
        .size(RV_KSIZE_SLOT0_SCALED, 50).with(RV_KERNEL_FOCUS_STACKING | RV_KERNEL_WEIGHT_MAP),
    RV_Kernel("RV_calcPixelHDRfocusstackvar", RV_calcPixelHDRfocusstackvar)
        .size(RV_KSIZE_SLOT0_SCALED, 50).with(RV_KERNEL_FOCUS_STACKING | RV_KERNEL_WEIGHT_MAP),
    RV_Kernel("RV_calcPixelHDRfocusstackmse", RV_calcPixelHDRfocusstackmse)
        .size(RV_KSIZE_SLOT0_SCALED, 50).with(RV_KERNEL_FOCUS_STACKING | RV_KERNEL_WEIGHT_MAP),
    RV_Kernel("RV_calcPixelHDRfocusstackmce", RV_calcPixelHDRfocusstackmce)
        .size(RV_KSIZE_SLOT0_SCALED, 50).with(RV_KERNEL_FOCUS_STACKING | RV_KERNEL_WEIGHT_MAP),
    RV_Kernel("RV_calcPixelHDRfocusstackpyramidmse", RV_calcPixelHDRfocusstackpyramidmse)
        .size(RV_KSIZE_SLOT0_SCALED, 50)
        .with(RV_KERNEL_FOCUS_STACKING | RV_KERNEL_CPU_ALWAYS | RV_KERNEL_WEIGHT_MAP),
    RV_Kernel("RV_calcPixelHDRfocusstackpyramidmce", RV_calcPixelHDRfocusstackpyramidmce)
        .size(RV_KSIZE_SLOT0_SCALED, 50)
        .with(RV_KERNEL_FOCUS_STACKING | RV_KERNEL_CPU_ALWAYS | RV_KERNEL_WEIGHT_MAP),
};
}  // namespace
RV_KERNEL_FAMILY(RV_Family_focusstack, s_kernelRecords);
