// Windowed weight operators of the merge: an exposure's weight for a pixel
// from a window of its neighbours (local contrast, colour spread, entropy or
// edge energy), stored by the merge weight rule.
//
// Window of pixel (x, y): rows y + ky for ky in -ks..ks and, in each row, the
// columns x + kx for kx within the record's half-width lx[500 + ky], both in
// steps of the loop step L and clipped at the image borders (a window that
// meets the top or left border starts there). The detail pair steps by 1.
// The kernel size ks = (int)(slot 0 x 50 x preview scale x unit kernel
// multiplier), rounded down to a multiple of L, at least 1 and at most 500,
// the reach of `lx` and of the spatial table `localexp`; half-widths beyond
// 0..500 in the record are taken as the nearest of the two.
//
// Five operators weight each window pixel by the Gaussian
// S = exp(-(kx^2 + ky^2) / ks^2), filled into `localexp` before the main
// pass, divided by the window pixel's luminance difference from the centre
// plus 0.001, and average a per-pixel term with these weights.
//
// Every multi-threaded operator runs a per-pixel preparation pass into the
// scratch buffer, a table pass over the 65536 scratch-table entries and the
// main pass; the scratch buffer missing gives -1 with nothing written.
// Slots as for every weight operator (see RV_hdrweights.cpp); slot 0 is the
// radius.
#include "engine/core/RV_buffer.h"
#include "engine/core/RV_errors.h"
#include "engine/core/RV_kernelregistry.h"
#include "engine/core/RV_kerneltable.h"
#include "engine/core/RV_memory.h"
#include "engine/core/RV_progress.h"
#include "engine/fusion/RV_fusion.h"
#include "engine/fusion/RV_hdrweights.h"

#include <cstdlib>

namespace
{
struct WindowValues
{
    RV_HDRWeightSlots s;
    const uint16_t* source;
    uint16_t* destination;
    int width, height;
    int ks;    // kernel size
    int step;  // loop step L
    float lumr, lumg, lumb;
    RV_LumIndexWeights lumY;   // 16383-based: Y
    RV_LumIndexWeights lumY2;  // 16384-based: Y'
    // Preparation planes in the scratch buffer (which ones depends on the operator).
    uint16_t* lum16;
    int32_t* lum32;
    float* planeA;
    float* planeB;
    int hw[RV_LX_SIZE];  // the record's half-widths, limited to 0..500
};

// Kernel size and loop step of the record.
void windowSize(const RV_Params* params, int& ks, int& step)
{
    const float r = params->p[0][0] * (float)RV_MAX_HDR_KERNELSIZE * params->previewscalingfactor *
                    params->unit_kernel_multiplier;
    ks = r > 0.0f ? (int)RV_min(r, 1.0e6f) : 0;
    // A record without a loop step would give L = 0.
    step = RV_imax(1, RV_calcLoopstep(params->loopstep, ks, params));
    ks -= ks % step;
    if (ks > RV_HDR_WINDOW_LIMIT)
        ks = RV_HDR_WINDOW_LIMIT - RV_HDR_WINDOW_LIMIT % step;
    if (ks < 1)
        ks = 1;
}

// Fills the value block's common fields from the record.
void prepareWindow(WindowValues& v, int width, int height, const uint16_t* source,
                   uint16_t* destination, const RV_Params* params)
{
    v.s = RV_readHDRWeightSlots(params);
    v.source = source;
    v.destination = destination;
    v.width = width;
    v.height = height;
    windowSize(params, v.ks, v.step);
    v.lumr = params->lumr;
    v.lumg = params->lumg;
    v.lumb = params->lumb;
    v.lumY = RV_lumIndexWeights(params, 16383.0f);
    v.lumY2 = RV_lumIndexWeights(params, 16384.0f);
    for (int i = 0; i < RV_LX_SIZE; ++i)
        v.hw[i] = RV_iclamp(params->lx[i], 0, RV_HDR_WINDOW_LIMIT);
}

// The spatial weights for every row offset -ks..ks and every column offset a
// window row can reach (a half-width of the record may exceed ks).
void fillSpatialTable(const WindowValues& v)
{
    const int ks = v.ks;
    int reach = ks;
    for (int ky = -ks; ky <= ks; ++ky)
        reach = RV_imax(reach, v.hw[RV_LX_CENTER + ky]);
    const float inv = 1.0f / (float)(ks * ks);
    for (int ky = -ks; ky <= ks; ++ky)
    {
        float* row = localexp[RV_LX_CENTER + ky] + RV_LX_CENTER;
        for (int kx = -reach; kx <= reach; ++kx)
            row[kx] = RV_exp(-(float)(kx * kx + ky * ky) * inv);
    }
}

// Calls visit(ky, x1, x2) for every window row of pixel (x, y): the row
// offset and the first and last column offset.
template <class RowVisit>
inline void forEachWindowRow(const WindowValues& v, int x, int y, int step, RowVisit&& visit)
{
    const int ks = v.ks;
    const int y1 = y - ks < 0 ? -y : -ks;
    const int y2 = y + ks >= v.height - 1 ? v.height - 1 - y : ks;
    for (int ky = y1; ky <= y2; ky += step)
    {
        const int hw = v.hw[RV_LX_CENTER + ky];
        const int x1 = x - hw < 0 ? -x : -hw;
        const int x2 = x + hw < v.width - 1 ? hw : v.width - 1 - x;
        visit(ky, x1, x2);
    }
}

// A window pixel's range-and-spatial weight d and its term f.
struct Weighed
{
    float d, f;
};

// The weighted mean sum(d f) / sum(d) over the window of pixel (x, y);
// term(q, S, kx, ky) gives d and f of window pixel q at offset (kx, ky)
// with the spatial weight S of `localexp`. d is never 0 for the window's
// nearest pixels, so the mean is defined.
template <class Term>
inline float bilateralMean(const WindowValues& v, int x, int y, Term&& term)
{
    const int L = v.step;
    float sumD = 0.0f, sum = 0.0f;
    forEachWindowRow(v, x, y, L, [&](int ky, int x1, int x2) {
        const size_t q0 = (size_t)(y + ky) * v.width + x;
        const float* S = localexp[RV_LX_CENTER + ky] + RV_LX_CENTER;
        for (int kx = x1; kx <= x2; kx += L)
        {
            const Weighed w = term(q0 + kx, S[kx], kx, ky);
            sumD += w.d;
            sum += w.d * w.f;
        }
    });
    return sum / sumD;
}

inline float entryX(int i)
{
    return (float)i * RV_INV65535;
}

inline const WindowValues& values(const TaskFuncParams& t)
{
    return *static_cast<const WindowValues*>(t.values);
}

// Stores weight(x, y, p) for every pixel p = (x, y) of the stripe's rows.
template <class Weight>
inline void forEachPixel(const TaskFuncParams& t, Weight&& weight)
{
    const WindowValues& v = values(t);
    for (int y = t.ystart; y < t.yend; ++y)
    {
        const size_t first = (size_t)y * v.width;
        uint16_t* d = v.destination + first;
        for (int x = 0; x < v.width; ++x)
            d[x] = weight(x, y, first + x);
    }
}

// Runs the passes of a windowed operator. `prepareFirst`: preparation before
// the table pass; `spatial`: the Gaussian table before the main pass.
struct WindowedKind
{
    size_t bytesPerPixel;
    RV_TaskFunc tablePass;
    RV_TaskFunc preparePass;
    RV_TaskFunc mainPass;
    bool prepareFirst;
    bool spatial;
};

int runWindowed(const WindowedKind& kind, WindowValues& v, const RV_Params* params)
{
    const size_t pixels = RV_SafeSize((size_t)v.width, (size_t)v.height);
    const size_t bytes = RV_SafeSize(pixels, kind.bytesPerPixel);
    void* buffer = bytes ? RV_UpdateBuffer(bytes) : nullptr;
    if (!buffer)
        return RV_ERR_NOMEM;
    v.lum16 = static_cast<uint16_t*>(buffer);
    v.lum32 = static_cast<int32_t*>(buffer);
    v.planeA = static_cast<float*>(buffer);
    v.planeB = static_cast<float*>(buffer) + pixels;

    TaskFuncParams record{};
    record.params = const_cast<RV_Params*>(params);
    record.values = &v;
    if (kind.prepareFirst)
        RV_RunBasic(kind.preparePass, record, v.height);
    RV_runHDRTablePass(kind.tablePass, record);
    if (!kind.prepareFirst)
        RV_RunBasic(kind.preparePass, record, v.height);
    if (kind.spatial)
        fillSpatialTable(v);
    RV_RunGrouped(kind.mainPass, record, v.height, false);
    return RV_OK;
}

// ---------------------------------------------------------------------------
// "lineare Luminanz": mean absolute difference of the gamma-adjusted
// luminance, raised to e; no spatial or range weights.

void RV_TaskPre2_calcPixelHDRlinear(TaskFuncParams t)
{
    const WindowValues& v = values(t);
    for (int y = t.ystart; y < t.yend; ++y)
    {
        const uint16_t* s = v.source + (size_t)y * v.width * 3;
        uint16_t* l = v.lum16 + (size_t)y * v.width;
        for (int x = 0; x < v.width; ++x, s += 3)
            l[x] = (uint16_t)RV_lumIndex(s, v.lumY);
    }
}

void RV_TaskPre1_calcPixelHDRlinear(TaskFuncParams t)
{
    const WindowValues& v = values(t);
    for (int i = t.ystart; i < t.yend; ++i)
    {
        RV_itemp_table[i] = RV_tableIndex(RV_pow(entryX(i), v.s.e) * 65535.0f);
        RV_itemp2_table[i] = RV_tableIndex(RV_pow(entryX(i), v.s.g) * 65535.0f);
    }
}

void RV_Task_calcPixelHDRlinear(TaskFuncParams t)
{
    const WindowValues& v = values(t);
    const int32_t* power = RV_itemp_table;
    const int32_t* gamma = RV_itemp2_table;
    const int L = v.step;
    forEachPixel(t, [&](int x, int y, size_t p) {
        const int L0 = gamma[v.lum16[p]];
        int64_t sum = 0;
        int m = 0;
        forEachWindowRow(v, x, y, L, [&](int ky, int x1, int x2) {
            const uint16_t* row = v.lum16 + (size_t)(y + ky) * v.width + x;
            for (int kx = x1; kx <= x2; kx += L, ++m)
                sum += power[std::abs(gamma[row[kx]] - L0)];
        });
        return RV_storeHDRWeight((1.0f - RV_fabs(v.s.dn - (float)L0 * RV_INV65535)) *
                                 ((float)sum * RV_INV65535) / (float)m * v.s.W);
    });
}

// ---------------------------------------------------------------------------
// "Luminanz RGB": bilateral mean of the neighbours' colour spread relative to
// the centre's luminance.

void RV_TaskPre2_calcPixelHDRlumrgb(TaskFuncParams t)
{
    const WindowValues& v = values(t);
    for (int y = t.ystart; y < t.yend; ++y)
    {
        const size_t first = (size_t)y * v.width;
        const uint16_t* s = v.source + first * 3;
        for (int x = 0; x < v.width; ++x, s += 3)
        {
            const int l = (int)RV_lumIndex(s, v.lumY2);
            v.lum32[first + x] = l;
            v.planeB[first + x] =
                (float)((std::abs(s[0] - l) + std::abs(s[1] - l) + std::abs(s[2] - l)) >> 2);
        }
    }
}

void RV_TaskPre1_calcPixelHDRlumrgb(TaskFuncParams t)
{
    const WindowValues& v = values(t);
    for (int i = t.ystart; i < t.yend; ++i)
    {
        RV_temp_table[i] = RV_pow(4.0f * entryX(i), v.s.e);
        RV_temp3_table[i] = 1.0f / (entryX(i) + RV_EPSILON);
    }
}

inline float lumFloat(const WindowValues& v, const uint16_t* rgb)
{
    return RV_lumFloat(rgb, v.lumr, v.lumg, v.lumb);
}

void RV_Task_calcPixelHDRlumrgb(TaskFuncParams t)
{
    const WindowValues& v = values(t);
    const float* power = RV_temp_table;
    const float* range = RV_temp3_table;
    forEachPixel(t, [&](int x, int y, size_t p) {
        const float l0 = lumFloat(v, v.source + 3 * p);
        const int i0 = RV_tableIndex(l0 * 65535.0f);
        const float toIndex = 1.0f / (l0 + RV_EPSILON);
        const float mean = bilateralMean(v, x, y, [&](size_t q, float S, int, int) {
            return Weighed{S * range[std::abs(i0 - v.lum32[q])],
                           power[RV_tableIndex(v.planeB[q] * toIndex)]};
        });
        return RV_storeHDRWeight((1.0f - RV_fabs(v.s.dn - l0)) * mean * v.s.W);
    });
}

// ---------------------------------------------------------------------------
// Log-linear: bilateral mean of squared log-luminance differences to the
// power e, compressed by a fourth root.

void RV_TaskPre1_calcPixelHDRloglinear(TaskFuncParams t)
{
    const WindowValues& v = values(t);
    for (int i = t.ystart; i < t.yend; ++i)
        RV_temp2_table[i] = RV_pow(entryX(i), v.s.g);
}

void RV_TaskPre2_calcPixelHDRloglinear(TaskFuncParams t)
{
    const WindowValues& v = values(t);
    for (int y = t.ystart; y < t.yend; ++y)
    {
        const size_t first = (size_t)y * v.width;
        const uint16_t* s = v.source + first * 3;
        for (int x = 0; x < v.width; ++x, s += 3)
            v.planeA[first + x] = RV_temp2_table[RV_tableIndex(lumFloat(v, s) * 65535.0f)];
    }
}

void RV_Task_calcPixelHDRloglinear(TaskFuncParams t)
{
    const WindowValues& v = values(t);
    forEachPixel(t, [&](int x, int y, size_t p) {
        const float L0 = RV_temp2_table[RV_tableIndex(lumFloat(v, v.source + 3 * p) * 65535.0f)];
        const float log0 = RV_log2(L0 + RV_EPSILON);
        const float mean = bilateralMean(v, x, y, [&](size_t q, float S, int, int) {
            const float P = v.planeA[q];
            const float u = RV_log2(P + RV_EPSILON) - log0;
            return Weighed{S / (RV_fabs(L0 - P) + RV_EPSILON), RV_pow(u * u, v.s.e)};
        });
        const float w =
            RV_clamp((1.0f - RV_fabs(v.s.dn - L0)) * mean * v.s.W * 150.0f, 0.0f, 1.0f);
        return RV_storeHDRWeight(RV_sqrt(RV_sqrt(w)));
    });
}

// ---------------------------------------------------------------------------
// Quadric-linear: bilateral mean of the fourth power (times e) of luminance
// differences, compressed by an eighth root.

// Y' of every pixel as 16 bits (shared by the quadric-linear and the
// luminance-entropy operator).
void prepareLum16Prime(TaskFuncParams t)
{
    const WindowValues& v = values(t);
    for (int y = t.ystart; y < t.yend; ++y)
    {
        const uint16_t* s = v.source + (size_t)y * v.width * 3;
        uint16_t* l = v.lum16 + (size_t)y * v.width;
        for (int x = 0; x < v.width; ++x, s += 3)
            l[x] = (uint16_t)RV_lumIndex(s, v.lumY2);
    }
}

void RV_TaskPre2_calcPixelHDRquadriclinear(TaskFuncParams t) { prepareLum16Prime(t); }

void RV_TaskPre1_calcPixelHDRquadriclinear(TaskFuncParams t)
{
    const WindowValues& v = values(t);
    for (int i = t.ystart; i < t.yend; ++i)
    {
        const float x = entryX(i);
        RV_temp_table[i] = RV_pow(x, 4.0f * v.s.e);
        RV_temp3_table[i] = 1.0f / (x + RV_EPSILON);
        RV_itemp_table[i] = RV_tableIndex(RV_pow(x, v.s.g) * 65535.0f);
    }
}

void RV_Task_calcPixelHDRquadriclinear(TaskFuncParams t)
{
    const WindowValues& v = values(t);
    const float* power = RV_temp_table;
    const float* range = RV_temp3_table;
    const int32_t* gamma = RV_itemp_table;
    forEachPixel(t, [&](int x, int y, size_t p) {
        const int L0 = gamma[v.lum16[p]];
        const float mean = bilateralMean(v, x, y, [&](size_t q, float S, int, int) {
            const int a = std::abs(L0 - gamma[v.lum16[q]]);
            return Weighed{S * range[a], power[a]};
        });
        const float w = RV_clamp(
            (1.0f - RV_fabs(v.s.dn - (float)L0 * (1.0f / 65536.0f))) * mean * v.s.W * 150.0f, 0.0f,
            1.0f);
        return RV_storeHDRWeight(RV_sqrt(RV_sqrt(RV_sqrt(w))));
    });
}

// ---------------------------------------------------------------------------
// Saturation and value: bilateral mean of the saturation and value
// differences (red and green channels only), compressed by a square root.

void RV_TaskPre2_calcPixelHDRsatlig(TaskFuncParams t)
{
    const WindowValues& v = values(t);
    for (int y = t.ystart; y < t.yend; ++y)
    {
        const size_t first = (size_t)y * v.width;
        const uint16_t* s = v.source + first * 3;
        for (int x = 0; x < v.width; ++x, s += 3)
        {
            const int hi = s[0] > s[1] ? s[0] : s[1];
            const int lo = s[0] > s[1] ? s[1] : s[0];
            v.planeA[first + x] = (float)hi * RV_INV65535;
            v.planeB[first + x] = hi > 0 ? (float)lo / (float)hi : 0.0f;
        }
    }
}

void RV_TaskPre1_calcPixelHDRsatlig(TaskFuncParams t)
{
    const WindowValues& v = values(t);
    for (int i = t.ystart; i < t.yend; ++i)
    {
        RV_temp_table[i] = RV_pow(entryX(i), v.s.e);
        RV_temp3_table[i] = 1.0f / (entryX(i) + RV_EPSILON);
    }
}

void RV_Task_calcPixelHDRsatlig(TaskFuncParams t)
{
    const WindowValues& v = values(t);
    const float* power = RV_temp_table;
    const float* range = RV_temp3_table;
    forEachPixel(t, [&](int x, int y, size_t p) {
        const float l0 = lumFloat(v, v.source + 3 * p);
        const int i0 = RV_tableIndex(l0 * 65535.0f);
        const float value0 = v.planeA[p];
        const float sat0 = v.planeB[p];
        const float mean = bilateralMean(v, x, y, [&](size_t q, float S, int, int) {
            const int yq = (int)RV_lumIndex(v.source + 3 * q, v.lumY);
            const int a = std::abs((int)((v.planeB[q] - sat0) * 0.5f * 65535.0f));
            const int b = std::abs((int)((v.planeA[q] - value0) * 0.5f * 65535.0f));
            return Weighed{S * range[std::abs(i0 - yq)], power[a] + power[b]};
        });
        const float w = RV_clamp((1.0f - RV_fabs(v.s.dn - l0)) * mean * v.s.W * 10.0f, 0.0f, 1.0f);
        return RV_storeHDRWeight(RV_sqrt(w));
    });
}

// ---------------------------------------------------------------------------
// "Luminanz Entropie": bilateral mean of the neighbour's entropy term plus
// the luminance difference to the power 0.1, raised to e.

void RV_TaskPre2_calcPixelHDRlumentropy(TaskFuncParams t) { prepareLum16Prime(t); }

void RV_TaskPre1_calcPixelHDRlumentropy(TaskFuncParams t)
{
    const WindowValues& v = values(t);
    for (int i = t.ystart; i < t.yend; ++i)
    {
        const float x = entryX(i);
        RV_temp_table[i] = RV_pow(x, 0.1f);
        RV_temp2_table[i] = -x * RV_log2(0.999f * x + 0.001f);
        RV_temp3_table[i] = RV_pow(2.0f * x, v.s.e);
        RV_temp4_table[i] = 1.0f / (x + RV_EPSILON);
        RV_itemp_table[i] = RV_tableIndex(RV_pow(x, v.s.g) * 65535.0f);
    }
}

void RV_Task_calcPixelHDRlumentropy(TaskFuncParams t)
{
    const WindowValues& v = values(t);
    const float* root = RV_temp_table;
    const float* entropy = RV_temp2_table;
    const float* power = RV_temp3_table;
    const float* range = RV_temp4_table;
    const int32_t* gamma = RV_itemp_table;
    const float D = v.s.dn * 65535.0f;
    const int target = D > -1.0e9f && D < 1.0e9f ? (int)D : 0;
    forEachPixel(t, [&](int x, int y, size_t p) {
        const int L0 = gamma[v.lum16[p]];
        const float mean = bilateralMean(v, x, y, [&](size_t q, float S, int, int) {
            const int L1 = gamma[v.lum16[q]];
            const int a = std::abs(L0 - L1);
            // Between 0 and 2: 32767.5 steps per unit.
            const float u = entropy[L1] + root[a];
            const int k = u < 0.0f ? 0 : (u > 2.0f ? 65535 : (int)(u * 32767.5f));
            return Weighed{S * range[a], power[k]};
        });
        return RV_storeHDRWeight((1.0f - (float)std::abs(target - L0) * RV_INV65535) * mean * v.s.W);
    });
}

// ---------------------------------------------------------------------------
// The detail pair: local edge energy. E(p) is the sum over the four direct
// neighbours of a squared (luminance) or largest (colour) difference; F(p)
// the sum of E over p and the three pixels to its right, so that a window
// row is summed four pixels at a time.

// F for the row whose E is ready.
void runSums(const WindowValues& v, size_t first)
{
    const float* E = v.planeA + first;
    float* F = v.planeB + first;
    for (int x = 0; x + 3 < v.width; ++x)
        F[x] = E[x] + E[x + 1] + E[x + 2] + E[x + 3];
}

void RV_TaskPre1_calcPixelHDRdetail(TaskFuncParams t)
{
    const WindowValues& v = values(t);
    const float exponent = RV_pow(v.s.g, 0.5f);
    for (int i = t.ystart; i < t.yend; ++i)
        RV_temp_table[i] = RV_pow(entryX(i), exponent) * 65535.0f;
}

void RV_TaskPre2_calcPixelHDRdetail(TaskFuncParams t)
{
    const WindowValues& v = values(t);
    const float* gamma = RV_temp_table;
    auto lambda = [&](const uint16_t* rgb) {
        return gamma[RV_tableIndex((float)rgb[0] * v.lumr + (float)rgb[1] * v.lumg +
                                   (float)rgb[2] * v.lumb)];
    };
    const size_t stride = (size_t)v.width * 3;
    for (int y = t.ystart; y < t.yend; ++y)
    {
        const size_t first = (size_t)y * v.width;
        const uint16_t* s = v.source + first * 3;
        float* E = v.planeA + first;
        for (int x = 0; x < v.width; ++x, s += 3)
        {
            const float c = lambda(s);
            // Right, left, lower, upper; a neighbour outside is the pixel itself.
            const float r = x + 1 < v.width ? lambda(s + 3) - c : 0.0f;
            const float l = x > 0 ? lambda(s - 3) - c : 0.0f;
            const float b = y + 1 < v.height ? lambda(s + stride) - c : 0.0f;
            const float u = y > 0 ? lambda(s - stride) - c : 0.0f;
            E[x] = r * r + l * l + b * b + u * u;
        }
        runSums(v, first);
    }
}

void RV_TaskPre1_calcPixelHDRrgbdetail(TaskFuncParams t)
{
    const WindowValues& v = values(t);
    const float exponent = RV_pow(v.s.g, 1.5f);
    for (int i = t.ystart; i < t.yend; ++i)
        RV_itemp_table[i] = RV_tableIndex(RV_pow(entryX(i), exponent) * 65535.0f);
}

void RV_TaskPre2_calcPixelHDRrgbdetail(TaskFuncParams t)
{
    const WindowValues& v = values(t);
    const int32_t* gamma = RV_itemp_table;
    auto largest = [&](const uint16_t* p, const uint16_t* n) {
        const int dr = std::abs(gamma[n[0]] - gamma[p[0]]);
        const int dg = std::abs(gamma[n[1]] - gamma[p[1]]);
        const int db = std::abs(gamma[n[2]] - gamma[p[2]]);
        return RV_imax(dr, RV_imax(dg, db));
    };
    const size_t stride = (size_t)v.width * 3;
    for (int y = t.ystart; y < t.yend; ++y)
    {
        const size_t first = (size_t)y * v.width;
        const uint16_t* s = v.source + first * 3;
        float* E = v.planeA + first;
        for (int x = 0; x < v.width; ++x, s += 3)
        {
            int e = 0;
            if (x + 1 < v.width)
                e += largest(s, s + 3);
            if (x > 0)
                e += largest(s, s - 3);
            if (y + 1 < v.height)
                e += largest(s, s + stride);
            if (y > 0)
                e += largest(s, s - stride);
            E[x] = (float)e;
        }
        runSums(v, first);
    }
}

// Main pass of both: the root of the window's summed edge energy per window
// pixel, times the closeness of the channel mean to the day/night target.
void detailRows(TaskFuncParams t)
{
    const WindowValues& v = values(t);
    forEachPixel(t, [&](int x, int y, size_t p) {
        float sum = 0.0f;
        int m = 0;
        forEachWindowRow(v, x, y, 1, [&](int ky, int x1, int x2) {
            const size_t q0 = (size_t)(y + ky) * v.width + x;
            const float* E = v.planeA + q0;
            const float* F = v.planeB + q0;
            int kx = x1;
            for (; kx + 3 <= x2; kx += 4)
                sum += F[kx];
            for (; kx <= x2; ++kx)
                sum += E[kx];
            m += x2 - x1 + 1;
        });
        const uint16_t* s = v.source + 3 * p;
        const float mean = (float)(s[0] + s[1] + s[2]) * RV_INV65535 * 0.3333f;
        return RV_storeHDRWeight((1.0f - RV_fabs(v.s.dn - mean)) * RV_sqrt(sum) * RV_INV65535 /
                                 (float)m * v.s.W);
    });
}

void RV_Task_calcPixelHDRdetail(TaskFuncParams t) { detailRows(t); }
void RV_Task_calcPixelHDRrgbdetail(TaskFuncParams t) { detailRows(t); }

// ---------------------------------------------------------------------------
// Single-threaded variants: they walk every row on the caller's thread and
// report progress every k-th row of each of their row loops.

int progressInterval(int height)
{
    return RV_imax(1, 100000 / (height + 1));
}

void reportRow(int y, int height, int interval)
{
    if (y % interval == 0)
        C_AddMessage(RV_progress._category,
                     RV_progress._progressstart +
                         (float)y / (float)height * RV_progress._progressdelta);
}

// Yf of every pixel into `map`.
void luminanceMap(const WindowValues& v, float* map, int interval)
{
    for (int y = 0; y < v.height; ++y)
    {
        reportRow(y, v.height, interval);
        const size_t first = (size_t)y * v.width;
        const uint16_t* s = v.source + first * 3;
        for (int x = 0; x < v.width; ++x, s += 3)
            map[first + x] = lumFloat(v, s);
    }
}

// The weighted mean of `term(v, p, q, l1)` over the window of every pixel p,
// with d = S / (|l0 - l1| + 0.001), times the day/night factor and W.
// `spatial` reads S from localexp, else computes it. `lum(q)` gives Yf of
// pixel q.
template <class Lum, class Term>
void singleThreadedWeights(const WindowValues& v, bool spatial, int interval, Lum&& lum,
                           Term&& term)
{
    const float inv = 1.0f / (float)(v.ks * v.ks);
    for (int y = 0; y < v.height; ++y)
    {
        reportRow(y, v.height, interval);
        uint16_t* d = v.destination + (size_t)y * v.width;
        for (int x = 0; x < v.width; ++x)
        {
            const size_t p = (size_t)y * v.width + x;
            const float l0 = lum(p);
            const float mean = bilateralMean(v, x, y, [&](size_t q, float S, int kx, int ky) {
                const float l1 = lum(q);
                const float sw = spatial ? S : RV_exp(-(float)(kx * kx + ky * ky) * inv);
                return Weighed{sw / (RV_fabs(l0 - l1) + RV_EPSILON), term(v, p, q, l1)};
            });
            d[x] = RV_storeHDRWeight((1.0f - RV_fabs(v.s.dn - l0)) * mean * v.s.W);
        }
    }
}

// The frame of the single-threaded variants. `mapped`: Yf comes from a float
// map in the scratch buffer (-1 without it), built in a first row loop;
// otherwise it is computed per window pixel.
template <class Term>
int runSingleThreaded(int width, int height, const uint16_t* source, uint16_t* destination,
                      const RV_Params* params, bool mapped, bool spatial, Term&& term)
{
    if (width <= 0 || height <= 0)
        return RV_OK;
    WindowValues v{};
    prepareWindow(v, width, height, source, destination, params);
    float* map = nullptr;
    if (mapped)
    {
        const size_t bytes = RV_SafeSize((size_t)width, (size_t)height, sizeof(float));
        map = static_cast<float*>(bytes ? RV_UpdateBuffer(bytes) : nullptr);
        if (!map)
            return RV_ERR_NOMEM;
    }
    if (spatial)
        fillSpatialTable(v);
    const int interval = progressInterval(height);
    if (map)
    {
        luminanceMap(v, map, interval);
        singleThreadedWeights(v, spatial, interval, [map](size_t q) { return map[q]; }, term);
    }
    else
    {
        singleThreadedWeights(
            v, spatial, interval, [&v](size_t q) { return lumFloat(v, v.source + 3 * q); }, term);
    }
    return RV_OK;
}
}  // namespace

// ---------------------------------------------------------------------------
// Drivers.

#define RV_HDR_WINDOWED_DRIVER(name, bytes, prepareFirst, spatial)                              \
    int RV_calcPixel##name(int width, int height, const uint16_t* source, uint16_t* destination, \
                           int sourcePixelSize, int destinationPixelSize, RV_Params* params)    \
    {                                                                                            \
        (void)sourcePixelSize;                                                                   \
        (void)destinationPixelSize;                                                              \
        if (width <= 0 || height <= 0)                                                           \
            return RV_OK;                                                                        \
        static const WindowedKind kind{bytes, RV_TaskPre1_calcPixel##name,                       \
                                       RV_TaskPre2_calcPixel##name, RV_Task_calcPixel##name,     \
                                       prepareFirst, spatial};                                   \
        WindowValues v{};                                                                          \
        prepareWindow(v, width, height, source, destination, params);                            \
        return runWindowed(kind, v, params);                                                     \
    }

RV_HDR_WINDOWED_DRIVER(HDRlinear, 2, true, false)
RV_HDR_WINDOWED_DRIVER(HDRlumrgb, 8, true, true)
RV_HDR_WINDOWED_DRIVER(HDRloglinear, 4, false, true)
RV_HDR_WINDOWED_DRIVER(HDRquadriclinear, 2, true, true)
RV_HDR_WINDOWED_DRIVER(HDRsatlig, 8, true, true)
RV_HDR_WINDOWED_DRIVER(HDRlumentropy, 2, true, true)
RV_HDR_WINDOWED_DRIVER(HDRdetail, 8, false, false)
RV_HDR_WINDOWED_DRIVER(HDRrgbdetail, 8, false, false)

#undef RV_HDR_WINDOWED_DRIVER

int RV_calcPixelHDRdistance(int width, int height, const uint16_t* source, uint16_t* destination,
                            int sourcePixelSize, int destinationPixelSize, RV_Params* params)
{
    (void)sourcePixelSize;
    (void)destinationPixelSize;
    // A mid-tone curve x (1 - x)^(1.99 s1 + 0.001).
    const float exponent = 1.99f * params->p[1][0] + 0.001f;
    RV_temp_table[0] = 0.0f;
    for (int i = 1; i < RV_TABLE_ENTRIES; ++i)
    {
        const float x = entryX(i);
        RV_temp_table[i] = x * RV_pow(1.0f - x, exponent);
    }
    return runSingleThreaded(width, height, source, destination, params, true, true,
                             [](const WindowValues&, size_t, size_t, float l1) {
                                 return RV_temp_table[RV_tableIndex(l1 * 65535.0f)];
                             });
}

int RV_calcPixelHDRrgrbgb(int width, int height, const uint16_t* source, uint16_t* destination,
                          int sourcePixelSize, int destinationPixelSize, RV_Params* params)
{
    (void)sourcePixelSize;
    (void)destinationPixelSize;
    return runSingleThreaded(
        width, height, source, destination, params, false, false,
        [](const WindowValues& v, size_t, size_t q, float) {
            const uint16_t* c = v.source + 3 * q;
            const float r = (float)c[0] * RV_INV65535;
            const float g = (float)c[1] * RV_INV65535;
            const float b = (float)c[2] * RV_INV65535;
            return RV_pow(
                RV_fabs(r - g) * v.lumb + RV_fabs(r - b) * v.lumg + RV_fabs(g - b) * v.lumr, v.s.e);
        });
}

int RV_calcPixelHDRgradient(int width, int height, const uint16_t* source, uint16_t* destination,
                            int sourcePixelSize, int destinationPixelSize, RV_Params* params)
{
    (void)sourcePixelSize;
    (void)destinationPixelSize;
    // The luminance-weighted sum of the three channels' mean differences.
    return runSingleThreaded(
        width, height, source, destination, params, false, false,
        [](const WindowValues& v, size_t p, size_t q, float) {
            const uint16_t* a = v.source + 3 * p;
            const uint16_t* b = v.source + 3 * q;
            return RV_fabs((float)b[0] * RV_INV65535 - (float)a[0] * RV_INV65535) * v.lumr +
                   RV_fabs((float)b[1] * RV_INV65535 - (float)a[1] * RV_INV65535) * v.lumg +
                   RV_fabs((float)b[2] * RV_INV65535 - (float)a[2] * RV_INV65535) * v.lumb;
        });
}

int RV_calcPixelHDRentropy(int width, int height, const uint16_t* source, uint16_t* destination,
                           int sourcePixelSize, int destinationPixelSize, RV_Params* params)
{
    (void)sourcePixelSize;
    (void)destinationPixelSize;
    return runSingleThreaded(width, height, source, destination, params, true, false,
                             [](const WindowValues&, size_t, size_t, float l1) {
                                 return -l1 * RV_log2(0.999f * l1 + 0.001f);
                             });
}

// ------------------------------------------------------------------ kernel records
namespace
{
// The merge dock's pages (RV_hdrweights.h).
constexpr RV_OpDescriptor s_lumEntropyDescriptor = {"RV_calcPixelHDRlumentropy", "Luminanz Entropie",
                                                    RV_HDR_SLOTS_HALO, RV_HDR_SLOT_COUNT};
constexpr RV_OpDescriptor s_lumRGBDescriptor = {"RV_calcPixelHDRlumrgb", "Luminanz RGB", RV_HDR_SLOTS_HALO,
                                                RV_HDR_SLOT_COUNT};
constexpr RV_OpDescriptor s_linearDescriptor = {"RV_calcPixelHDRlinear", "lineare Luminanz", RV_HDR_SLOTS_HALO,
                                                RV_HDR_SLOT_COUNT};
constexpr RV_OpDescriptor s_detailDescriptor = {"RV_calcPixelHDRdetail", "Luminanz-Schärfe", RV_HDR_SLOTS_PLAIN,
                                                RV_HDR_SLOT_COUNT};
constexpr RV_OpDescriptor s_colourDetailDescriptor = {"RV_calcPixelHDRrgbdetail", "Farb-Schärfe",
                                                      RV_HDR_SLOTS_PLAIN, RV_HDR_SLOT_COUNT};

constexpr RV_KernelRecord s_kernelRecords[] = {
    RV_Kernel("RV_calcPixelHDRlumentropy", RV_calcPixelHDRlumentropy, &s_lumEntropyDescriptor)
        .size(RV_KSIZE_SLOT0_SCALED, 50).with(RV_KERNEL_WEIGHT_MAP)
        .cpuFlag(&forceCPU_RV_calcPixelHDRlumentropy),
    RV_Kernel("RV_calcPixelHDRlumrgb", RV_calcPixelHDRlumrgb, &s_lumRGBDescriptor)
        .size(RV_KSIZE_SLOT0_SCALED, 50).with(RV_KERNEL_WEIGHT_MAP)
        .cpuFlag(&forceCPU_RV_calcPixelHDRlumrgb),
    RV_Kernel("RV_calcPixelHDRlinear", RV_calcPixelHDRlinear, &s_linearDescriptor)
        .size(RV_KSIZE_SLOT0_SCALED, 50).with(RV_KERNEL_WEIGHT_MAP)
        .cpuFlag(&forceCPU_RV_calcPixelHDRlinear),
    RV_Kernel("RV_calcPixelHDRloglinear", RV_calcPixelHDRloglinear)
        .size(RV_KSIZE_SLOT0_SCALED, 50).with(RV_KERNEL_WEIGHT_MAP)
        .cpuFlag(&forceCPU_RV_calcPixelHDRloglinear),
    RV_Kernel("RV_calcPixelHDRquadriclinear", RV_calcPixelHDRquadriclinear)
        .size(RV_KSIZE_SLOT0_SCALED, 50).with(RV_KERNEL_WEIGHT_MAP)
        .cpuFlag(&forceCPU_RV_calcPixelHDRquadriclinear),
    RV_Kernel("RV_calcPixelHDRsatlig", RV_calcPixelHDRsatlig)
        .size(RV_KSIZE_SLOT0_SCALED, 50).with(RV_KERNEL_WEIGHT_MAP)
        .cpuFlag(&forceCPU_RV_calcPixelHDRsatlig),
    RV_Kernel("RV_calcPixelHDRdetail", RV_calcPixelHDRdetail, &s_detailDescriptor)
        .size(RV_KSIZE_SLOT0_SCALED, 50).with(RV_KERNEL_CPU_ALWAYS | RV_KERNEL_WEIGHT_MAP),
    RV_Kernel("RV_calcPixelHDRrgbdetail", RV_calcPixelHDRrgbdetail, &s_colourDetailDescriptor)
        .size(RV_KSIZE_SLOT0_SCALED, 50).with(RV_KERNEL_CPU_ALWAYS | RV_KERNEL_WEIGHT_MAP),
};
}  // namespace
RV_KERNEL_FAMILY(RV_Family_hdrweightswindowed, s_kernelRecords);
