// Local contrast operators: each pixel is compared with an edge-preserving
// (bilateral) weighted average of its neighbourhood and moved away from it.
//
// "Local Contrast" (RV_calcPixelLocalContrast): slot 0 "Radius" (1..500 px),
// slot 1 "Stärke" s = (v - 0.25) * 5, slot 2 the mask curve. The pixel's
// colour is scaled so that its luminance moves away from the local average
// luminance by the curve v^(1 + 4 v) of the difference.
// "Local Contour" (RV_calcPixelLocalContour): s = (v - 0.5) * 3; each channel
// is brightened (darkened for s < 0) by |L - A| * 20 s times its square.
// "Veiling Glare" (RV_calcPixelVeilingGlare): s = v; each channel is pushed
// away from the local average of that channel by the power 1 - s / 2 of the
// difference.
//
// Neighbourhood: the window of radius r and the outline `lx` on the
// picture's shared sample grid of step t (RV_OpGridRows: rows and columns
// that are multiples of t, the samples at the window's ends entering with a
// fraction, so a bright edge leaves no bands one step apart), and the pixel
// itself; the spatial weight exp(-(kx^2 + ky^2) / (2 r^2)) comes from
// localexp and the range weight 1 / (d + 0.01) of the 16-bit luminance
// difference from RV_temp3_table. In panorama mode the columns wrap round;
// rows never do.
//
// Local Contrast and Local Contour read the neighbours' luminance from a
// luminance picture in the scratch buffer, so they work in place; Veiling
// Glare reads the neighbours' colours from the source, writes into the
// scratch buffer and copies the result into the destination at the end.
#include "engine/tonemap/RV_tonemap.h"

#include <cstddef>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/core/RV_buffer.h"
#include "engine/core/RV_errors.h"
#include "engine/core/RV_kerneltable.h"
#include "engine/core/RV_memory.h"
#include "engine/core/RV_progress.h"
#include "engine/core/RV_samplegrid.h"
#include "engine/core/RV_settings.h"
#include "engine/core/RV_stripes.h"
#include "engine/core/RV_tables.h"
#include "engine/core/RV_vectorclones.h"
#include "engine/tonemap/RV_tmtables.h"
#include "engine/tonemap/RV_tonal.h"

namespace
{
enum ELocalOperator
{
    eLocalContrast,
    eLocalContour,
    eVeilingGlare
};

inline const RV_TonemapValues& valuesOf(const TaskFuncParams& tp)
{
    return *static_cast<const RV_TonemapValues*>(tp.values);
}

// The block a task works with: a driver's block as it is; in a block of the
// caller's making that leaves the settings unset, the engine's panorama and
// adaptive-luminance modes (the colour map only when the caller gave one).
RV_TonemapValues settledValues(const TaskFuncParams& tp)
{
    RV_TonemapValues v = valuesOf(tp);
    if (!v.settingsRead)
    {
        v.panorama = RV_UI_GetPanoramaMode() != 0;
        v.adaptive = v.colmap && RV_UI_GetAdaptiveLumPerPixelMode() >= 1;
        v.settingsRead = true;
    }
    return v;
}

// Range-weight and mask tables shared by all three: RV_temp2_table the mask
// curve of slot 2, RV_temp3_table 1 / (v + 0.01).
void fillCommonTables(const TaskFuncParams& tp)
{
    RV_TonalMaskTable(RV_temp2_table, tp.ystart, tp.yend, tp.params->p[2]);
    for (int i = tp.ystart; i < tp.yend; ++i)
        RV_temp3_table[i] = 1.0f / ((float)i * RV_INV65535 + 0.01f);
}

// What a main task reads, unpacked once per task call: the driver's grid, or
// for a block without one a grid of the task's own.
struct Walk
{
    int w, h;
    bool panorama, adaptive;
    std::unique_ptr<RV_OpGridRows> own;
    const RV_OpGridRows* grid;

    std::vector<int> wrapTable;

    Walk(const RV_TonemapValues& v, const RV_Params* params)
        : w(v.sizex), h(v.sizey), panorama(v.panorama), adaptive(v.adaptive && v.colmap), grid(v.grid)
    {
        if (!grid)
        {
            RV_TonemapValues block = v;
            if (block.panorama && !block.wrap)
            {
                // Entry w + j holds j mod w for j = -w .. 2w - 1.
                wrapTable.resize((size_t)w * 3);
                for (size_t i = 0; i < wrapTable.size(); ++i)
                    wrapTable[i] = (int)(i % (size_t)w);
                block.wrap = wrapTable.data();
            }
            own = makeGrid(block, params);
            grid = own.get();
        }
    }

    // The grid of a block: radius r (1..500), step t, the kernel weights of
    // localexp over every column the outline reaches, the pixel itself among
    // the samples; the weight rows laid out for the wide batches.
    static std::unique_ptr<RV_OpGridRows> makeGrid(const RV_TonemapValues& v, const RV_Params* params)
    {
        const int r = RV_iclamp(v.kernelsize, 1, RV_MAX_TM_KERNELSIZE);
        int reach = r;
        for (int ky = -r; ky <= r; ++ky)
            reach = RV_imax(reach, RV_iclamp(params->lx[RV_LX_CENTER + ky], 0, RV_MAX_TM_KERNELSIZE));
        // Without a table the columns wrap through one of the grid's own.
        return std::unique_ptr<RV_OpGridRows>(new RV_OpGridRows(v.sizex, v.sizey, r, RV_imax(1, v.loopstep), reach,
                                                                v.panorama, v.wrap, params, true, kLanes));
    }

    static constexpr int kLanes = 16;
};

// The centre of a pixel: its channels, its luminance and the 16-bit index.
struct Centre
{
    float R, G, B, L;
    int Lc;
};

// The pixel's result from its window average A: the operator's colour,
// blended with the source through the mask curve.
template <ELocalOperator OP>
inline void finishPixel(const Centre& c, float sw, float sl, float s, uint16_t* out)
{
    // Without any sample the pixel stands for its own neighbourhood.
    const float A = sw > 0.0f ? sl / sw / 65535.0f : (float)c.Lc * RV_INV65535;
    const float R = c.R, G = c.G, B = c.B, L = c.L;
    float e[3];
    if constexpr (OP == eLocalContrast)
    {
        const float d = L - A;
        const float Ld = d >= 0.0f ? L + s * RV_temp4_table[RV_TMtableIndex(d)]
                                   : L - s * RV_temp4_table[RV_TMtableIndex(-d)];
        const float q = Ld / (L + 0.001f);
        e[0] = RV_clamp(R * q, 0.0f, 1.0f);
        e[1] = RV_clamp(G * q, 0.0f, 1.0f);
        e[2] = RV_clamp(B * q, 0.0f, 1.0f);
    }
    else
    {
        const float u = RV_fabs(L - A) * (s * 20.0f);
        const float k = 1.0f - (1.0f - u);
        e[0] = RV_clamp(k * R * R + R, 0.0f, 1.0f);
        e[1] = RV_clamp(k * G * G + G, 0.0f, 1.0f);
        e[2] = RV_clamp(k * B * B + B, 0.0f, 1.0f);
    }
    const float k = RV_temp2_table[c.Lc];
    const float u = 1.0f - k;
    out[0] = RV_TonalToChannel(R * u + e[0] * k);
    out[1] = RV_TonalToChannel(G * u + e[1] * k);
    out[2] = RV_TonalToChannel(B * u + e[2] * k);
}

// Pixels whose window no image edge cuts are done four at a time: they read
// the same grid samples, each with its own weight, and each keeps its own
// sums in the same order, so the result equals that of one pixel at a time.
constexpr int kLocalBatch = 4;

#if defined(RV_WIDE_LANES)
// Sixteen pixels side by side with AVX-512: they read the same grid samples
// (of the columns `c0`.. of each row, within the picture), each lane with its
// own weight (0 outside its window), and each lane keeps its own sums in the
// order of RV_OpGridRows::visit (contraction off: every multiply and add
// rounds on its own, the same bits as one pixel at a time). `centre` holds the 16 centre indices, `own` the
// pixels' own luminances and `ownWeight` their weights as samples of their
// own windows; the sums go to sw and sl.
constexpr int kWideBatch = 16;

// One sample: its luminance ln per lane, each lane's spatial weight sp.
// RV_temp3_table[d] is 1 / (d / 65535 + 0.01) up to 65535: the same division
// here (a gather costs more); beyond, the table.
__attribute__((target("avx512f"), optimize("fp-contract=off"))) inline void wideAdd(__m512i c, __m512i ln, __m512 sp,
                                                                                      __m512& accw, __m512& accl)
{
    const __m512i d = _mm512_maskz_abs_epi32(0xFFFF, _mm512_sub_epi32(c, ln));
    __m512 range = _mm512_div_ps(_mm512_set1_ps(1.0f),
                                 _mm512_add_ps(_mm512_mul_ps(_mm512_maskz_cvtepi32_ps(0xFFFF, d),
                                                             _mm512_set1_ps(RV_INV65535)),
                                               _mm512_set1_ps(0.01f)));
    const __mmask16 beyondTable = _mm512_cmpgt_epi32_mask(d, _mm512_set1_epi32(65535));
    if (beyondTable)
        range = _mm512_mask_i32gather_ps(range, beyondTable, d, RV_temp3_table, 4);
    const __m512 wgt = _mm512_mul_ps(sp, range);
    accw = _mm512_add_ps(accw, wgt);
    accl = _mm512_add_ps(accl, _mm512_mul_ps(wgt, _mm512_maskz_cvtepi32_ps(0xFFFF, ln)));
}

__attribute__((target("avx512f"), optimize("fp-contract=off"))) void wideWindowSums(
    const RV_OpGridRows& grid, const uint16_t* lumpic, int width, int x, int y, const int* centre,
    const int* own, const float* ownWeight, float* sw, float* sl)
{
    const __m512i c = _mm512_loadu_si512(centre);
    __m512 accw = _mm512_setzero_ps(), accl = _mm512_setzero_ps();
    const int s = grid.step();
    const int g1 = grid.lastRow(y);
    for (int g = grid.firstRow(y); g <= g1; g += s)
    {
        const int i = g - y;
        const int fx = grid.farColumns(i);
        // Lane j reads the weight of column col at [x + j - col].
        const float* wrow = grid.weights(i) + x;
        const uint16_t* lumrow = lumpic + (size_t)g * (size_t)width;
        const int c1 = RV_imin(width - 1, x + kWideBatch - 1 + fx);
        for (int col = RV_OpGridUp(RV_imax(0, x - fx), s); col <= c1; col += s)
            wideAdd(c, _mm512_set1_epi32(lumrow[col]), _mm512_loadu_ps(wrow - col), accw, accl);
    }
    wideAdd(c, _mm512_loadu_si512(own), _mm512_loadu_ps(ownWeight), accw, accl);
    _mm512_storeu_ps(sw, accw);
    _mm512_storeu_ps(sl, accl);
}

// Local Contrast with the global luminance weights, sixteen pixels x0..x0 + n - 1
// (n <= 16) of row y outside panorama mode, whole: the centres from the
// source, the window sums of wideWindowSums (a window an image side cuts
// keeps only the samples inside, as one pixel at a time), the finish of
// finishPixel and the 16-bit channels, every lane the operations of the
// per-pixel path in their order.
struct WideContrast
{
    const uint16_t* source;
    const uint16_t* lumpic;
    uint16_t* dest;
    int width;
    const RV_OpGridRows* grid;
    float lumr, lumg, lumb, strength;
};

// The window sums of the pixels x, x + s, .. x + 15 s of row y (s the loop
// step; lanes past the ones asked for any value), whose windows no side
// edge cuts, side by side: pixels one step apart have the same window
// offsets, so in every grid row lane j reads the nodes k + j, k + j + 1, ..
// of the row (values.lumnodes) with the weights every lane shares, in the
// order of wideWindowSums less its samples of weight 0 (adding 0 leaves a
// sum's bits), then the pixel itself: the same bits.
__attribute__((target("avx512f"), optimize("fp-contract=off"))) void stridedWindowSums(
    const RV_OpGridRows& grid, const int* nodes, int columns, int x, int y, const int* centre, const int* own,
    float ownWeight, float* sw, float* sl)
{
    const __m512i c = _mm512_loadu_si512(centre);
    __m512 accw = _mm512_setzero_ps(), accl = _mm512_setzero_ps();
    const int s = grid.step();
    const int g1 = grid.lastRow(y);
    for (int g = grid.firstRow(y); g <= g1; g += s)
    {
        const int i = g - y;
        const int fx = grid.farColumns(i);
        // The weight of grid column col: at [x - col].
        const float* wrow = grid.weights(i) + x;
        int col = RV_OpGridUp(x - fx, s);
        const int* node = nodes + (size_t)(g / s) * (size_t)columns + (size_t)(col / s);
        for (; col <= x + fx; col += s, ++node)
            wideAdd(c, _mm512_loadu_si512(node), _mm512_set1_ps(wrow[-col]), accw, accl);
    }
    wideAdd(c, _mm512_loadu_si512(own), _mm512_set1_ps(ownWeight), accw, accl);
    _mm512_storeu_ps(sw, accw);
    _mm512_storeu_ps(sl, accl);
}

// `sums` (sw then sl, 16 each): the window sums when the caller has them,
// else null. With `LcOut` the pixels' centre indices Lc go there and
// nothing is written.
__attribute__((target("avx512f,avx512bw,avx512vl"), optimize("fp-contract=off"))) void wideContrastPixels(
    const WideContrast& wc, int y, int x0, int n, const float* sums = nullptr, int* LcOut = nullptr)
{
    const size_t width = (size_t)wc.width;
    const uint16_t* px = wc.source + ((size_t)y * width + (size_t)x0) * 3;
    // The centres: red, green and blue of the n pixels picked into the even
    // words (odd words zero), that is 32-bit lanes.
    alignas(64) static constexpr uint16_t kPick[3][32] = {
        {0, 0, 3, 0, 6, 0, 9, 0, 12, 0, 15, 0, 18, 0, 21, 0, 24, 0, 27, 0, 30, 0, 33, 0, 36, 0, 39, 0, 42, 0, 45, 0},
        {1, 0, 4, 0, 7, 0, 10, 0, 13, 0, 16, 0, 19, 0, 22, 0, 25, 0, 28, 0, 31, 0, 34, 0, 37, 0, 40, 0, 43, 0, 46, 0},
        {2, 0, 5, 0, 8, 0, 11, 0, 14, 0, 17, 0, 20, 0, 23, 0, 26, 0, 29, 0, 32, 0, 35, 0, 38, 0, 41, 0, 44, 0, 47, 0}};
    constexpr __mmask32 kEven = 0x55555555u;
    const int words = 3 * n;
    const __mmask32 loWords = words >= 32 ? 0xFFFFFFFFu : (__mmask32)((1u << words) - 1u);
    const __mmask32 hiWords = words <= 32 ? 0u : (__mmask32)((1u << (words - 32)) - 1u);
    const __m512i lo = _mm512_maskz_loadu_epi16(loWords, px);
    const __m512i hi = _mm512_maskz_loadu_epi16(hiWords, px + 32);
    const __m512 inv = _mm512_set1_ps(RV_INV65535);
    const __m512 R = _mm512_mul_ps(
        _mm512_maskz_cvtepi32_ps(0xFFFF, _mm512_maskz_permutex2var_epi16(kEven, lo, _mm512_load_si512(kPick[0]), hi)),
        inv);
    const __m512 G = _mm512_mul_ps(
        _mm512_maskz_cvtepi32_ps(0xFFFF, _mm512_maskz_permutex2var_epi16(kEven, lo, _mm512_load_si512(kPick[1]), hi)),
        inv);
    const __m512 B = _mm512_mul_ps(
        _mm512_maskz_cvtepi32_ps(0xFFFF, _mm512_maskz_permutex2var_epi16(kEven, lo, _mm512_load_si512(kPick[2]), hi)),
        inv);
    const __m512 L = _mm512_add_ps(
        _mm512_add_ps(_mm512_mul_ps(_mm512_set1_ps(wc.lumr), R), _mm512_mul_ps(_mm512_set1_ps(wc.lumg), G)),
        _mm512_mul_ps(_mm512_set1_ps(wc.lumb), B));
    // Lc = RV_TonalIndexLimited(L, RV_TM_MAX_TABLE_INDEX).
    const __m512 zero = _mm512_setzero_ps(), one = _mm512_set1_ps(1.0f);
    const __m512 scaledL = _mm512_mul_ps(L, _mm512_set1_ps(65535.0f));
    __m512i Lc = _mm512_maskz_cvttps_epi32(_mm512_cmp_ps_mask(scaledL, zero, _CMP_GT_OQ), scaledL);
    const __mmask16 beyond = _mm512_cmp_ps_mask(scaledL, _mm512_set1_ps((float)RV_TM_MAX_TABLE_INDEX), _CMP_GE_OQ);
    Lc = _mm512_mask_mov_epi32(Lc, beyond, _mm512_set1_epi32(RV_TM_MAX_TABLE_INDEX));

    // The window sums: the pixels themselves (lanes beyond n weigh 0).
    alignas(64) int centre[16], own[16];
    alignas(64) float ownWeight[16], sw[16], sl[16];
    if (LcOut)
    {
        _mm512_store_si512(centre, Lc);
        std::memcpy(LcOut, centre, sizeof(int) * (size_t)n);
        return;
    }
    if (sums)
    {
        std::memcpy(sw, sums, sizeof sw);
        std::memcpy(sl, sums + 16, sizeof sl);
    }
    else
    {
        _mm512_store_si512(centre, Lc);
        const uint16_t* lumrow = wc.lumpic + (size_t)y * width + (size_t)x0;
        for (int j = 0; j < 16; ++j)
        {
            own[j] = j < n ? lumrow[j] : 0;
            ownWeight[j] = j < n ? wc.grid->centreWeight(x0 + j, y) : 0.0f;
        }
        wideWindowSums(*wc.grid, wc.lumpic, wc.width, x0, y, centre, own, ownWeight, sw, sl);
    }
    const __m512 accw = _mm512_load_ps(sw), accl = _mm512_load_ps(sl);

    // finishPixel<eLocalContrast>.
    const __mmask16 some = _mm512_cmp_ps_mask(accw, zero, _CMP_GT_OQ);
    const __m512 A = _mm512_mask_blend_ps(some, _mm512_mul_ps(_mm512_maskz_cvtepi32_ps(0xFFFF, Lc), inv),
                                          _mm512_div_ps(_mm512_div_ps(accl, accw), _mm512_set1_ps(65535.0f)));
    const __m512 d = _mm512_sub_ps(L, A);
    const __mmask16 up = _mm512_cmp_ps_mask(d, zero, _CMP_GE_OQ);
    const __m512 ad = _mm512_mask_blend_ps(
        up, _mm512_castsi512_ps(_mm512_xor_si512(_mm512_castps_si512(d), _mm512_set1_epi32((int)0x80000000u))), d);
    const __m512 scaledD = _mm512_mul_ps(ad, _mm512_set1_ps(65535.0f));
    const __mmask16 inRange = _mm512_cmp_ps_mask(scaledD, _mm512_set1_ps(-2147483520.0f), _CMP_GT_OQ) &
                              _mm512_cmp_ps_mask(scaledD, _mm512_set1_ps(2147483520.0f), _CMP_LT_OQ);
    const __m512i index =
        _mm512_maskz_and_epi32(inRange, _mm512_maskz_cvttps_epi32(0xFFFF, scaledD), _mm512_set1_epi32(0xFFFF));
    const __m512 st = _mm512_mul_ps(_mm512_set1_ps(wc.strength), RV_Gather16(RV_temp4_table, index));
    const __m512 Ld = _mm512_mask_blend_ps(up, _mm512_sub_ps(L, st), _mm512_add_ps(L, st));
    const __m512 q = _mm512_div_ps(Ld, _mm512_add_ps(L, _mm512_set1_ps(0.001f)));
    const __m512 k = RV_Gather16(RV_temp2_table, Lc);
    const __m512 u = _mm512_sub_ps(one, k);
    // The lambda names the function's target again: GCC gives it the
    // default target once the function's fp-contract matches the command
    // line's (the engine is compiled with -ffp-contract=off).
    auto channel = [&](__m512 c) __attribute__((target("avx512f,avx512bw,avx512vl"))) {
        // RV_clamp(c q, 0, 1), the mask mix, RV_TonalToChannel.
        __m512 e = _mm512_mul_ps(c, q);
        e = _mm512_mask_mov_ps(e, _mm512_cmp_ps_mask(e, zero, _CMP_LT_OQ), zero);
        e = _mm512_mask_mov_ps(e, _mm512_cmp_ps_mask(e, one, _CMP_GT_OQ), one);
        const __m512 m = _mm512_add_ps(_mm512_mul_ps(c, u), _mm512_mul_ps(e, k));
        __m512i out = _mm512_maskz_cvttps_epi32(_mm512_cmp_ps_mask(m, zero, _CMP_GT_OQ),
                                                _mm512_mul_ps(m, _mm512_set1_ps(65535.0f)));
        return _mm512_mask_mov_epi32(out, _mm512_cmp_ps_mask(m, one, _CMP_GT_OQ), _mm512_set1_epi32(65535));
    };
    alignas(64) int32_t out[3][16];
    _mm512_store_si512(out[0], channel(R));
    _mm512_store_si512(out[1], channel(G));
    _mm512_store_si512(out[2], channel(B));
    uint16_t* dst = wc.dest + ((size_t)y * width + (size_t)x0) * 3;
    for (int j = 0; j < n; ++j)
    {
        dst[3 * j] = (uint16_t)out[0][j];
        dst[3 * j + 1] = (uint16_t)out[1][j];
        dst[3 * j + 2] = (uint16_t)out[2][j];
    }
}
#endif

// The main task of Local Contrast and Local Contour over rows [ystart, yend).
template <ELocalOperator OP>
void luminanceRows(TaskFuncParams tp)
{
    const RV_TonemapValues settled = settledValues(tp);
    const RV_TonemapValues& v = settled;
    const RV_Params* params = tp.params;
    const Walk walk(v, params);
    const float lumr = params->lumr, lumg = params->lumg, lumb = params->lumb;
    const float s = v.strength;
    const bool adaptive = OP == eLocalContrast && walk.adaptive;
    const RV_OpGridRows& grid = *walk.grid;
#if defined(RV_WIDE_LANES)
    const bool wide = RV_WideLanes512();
#endif

    auto centreOf = [&](size_t at) {
        const uint16_t* px = v.source + at * 3;
        Centre c;
        c.R = (float)px[0] * RV_INV65535;
        c.G = (float)px[1] * RV_INV65535;
        c.B = (float)px[2] * RV_INV65535;
        if (adaptive)
        {
            const uint16_t* m = v.colmap + at * 3;
            c.L = ((float)m[0] * RV_INV32767) * c.R + ((float)m[1] * RV_INV32767) * c.G +
                  ((float)m[2] * RV_INV32767) * c.B;
        }
        else
        {
            c.L = lumr * c.R + lumg * c.G + lumb * c.B;
        }
        // Weights outside 0..1 must not lead outside the tables (whose
        // guard entries hold 0 beyond 65535).
        c.Lc = RV_TonalIndexLimited(c.L, RV_TM_MAX_TABLE_INDEX);
        return c;
    };

#if defined(RV_WIDE_LANES)
    // Local Contrast with the global weights outside panorama mode: every
    // pixel of a row in batches of sixteen.
    if (wide && OP == eLocalContrast && !adaptive && !walk.panorama)
    {
        const WideContrast wc{v.source, v.lumpic, v.dest, walk.w, &grid, lumr, lumg, lumb, s};
        if (!v.lumnodes)
        {
            for (int y = tp.ystart; y < tp.yend; ++y)
                for (int x = 0; x < walk.w; x += kWideBatch)
                    wideContrastPixels(wc, y, x, RV_imin(kWideBatch, walk.w - x));
            return;
        }
        // With the grid nodes: the window sums of the pixels whose windows no
        // side cuts (x in [widest, last]) sixteen steps at a time first, one
        // row at a time, then the batches.
        const int t = grid.step(), w = walk.w;
        const int widest = grid.farColumns(), last = w - 1 - widest;
        std::vector<int> Lc((size_t)w + kWideBatch);
        std::vector<float> rowW((size_t)w), rowL((size_t)w);
        for (int y = tp.ystart; y < tp.yend; ++y)
        {
            for (int x = 0; x < w; x += kWideBatch)
                wideContrastPixels(wc, y, x, RV_imin(kWideBatch, w - x), nullptr, Lc.data() + x);
            const uint16_t* lumrow = v.lumpic + (size_t)y * (size_t)w;
            for (int x = widest; x <= last; x += kWideBatch * t)
            {
                const int n = RV_imin(kWideBatch * t, last - x + 1);
                for (int q = 0; q < t && q < n; ++q)
                {
                    const int lanes = (n - q + t - 1) / t;
                    alignas(64) int centre[kWideBatch] = {}, own[kWideBatch] = {};
                    alignas(64) float sw[kWideBatch], sl[kWideBatch];
                    for (int j = 0; j < lanes; ++j)
                    {
                        centre[j] = Lc[(size_t)(x + q + j * t)];
                        own[j] = lumrow[x + q + j * t];
                    }
                    stridedWindowSums(grid, v.lumnodes, v.lumnodeColumns, x + q, y, centre, own,
                                      grid.centreWeight(x + q, y), sw, sl);
                    for (int j = 0; j < lanes; ++j)
                    {
                        rowW[(size_t)(x + q + j * t)] = sw[j];
                        rowL[(size_t)(x + q + j * t)] = sl[j];
                    }
                }
            }
            for (int x = 0; x < w; x += kWideBatch)
            {
                const int n = RV_imin(kWideBatch, w - x);
                if (x >= widest && x + n - 1 <= last)
                {
                    alignas(64) float sums[2 * kWideBatch] = {};
                    std::memcpy(sums, rowW.data() + x, sizeof(float) * (size_t)n);
                    std::memcpy(sums + kWideBatch, rowL.data() + x, sizeof(float) * (size_t)n);
                    wideContrastPixels(wc, y, x, n, sums);
                }
                else
                    wideContrastPixels(wc, y, x, n);
            }
        }
        return;
    }
#endif
    const int t = grid.step();
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const size_t rowAt = (size_t)y * walk.w;
        uint16_t* dst = v.dest + rowAt * 3;
        const int g0 = grid.firstRow(y), g1 = grid.lastRow(y);
        int x = 0;
        while (x < walk.w)
        {
#if defined(RV_WIDE_LANES)
            if (wide && grid.inside(x, kWideBatch))
            {
                Centre c[kWideBatch];
                alignas(64) int centre[kWideBatch], own[kWideBatch];
                alignas(64) float ownWeight[kWideBatch], sw[kWideBatch], sl[kWideBatch];
                for (int j = 0; j < kWideBatch; ++j)
                {
                    c[j] = centreOf(rowAt + x + j);
                    centre[j] = c[j].Lc;
                    own[j] = v.lumpic[rowAt + x + j];
                    ownWeight[j] = grid.centreWeight(x + j, y);
                }
                wideWindowSums(grid, v.lumpic, walk.w, x, y, centre, own, ownWeight, sw, sl);
                for (int j = 0; j < kWideBatch; ++j)
                    finishPixel<OP>(c[j], sw[j], sl[j], s, dst + (size_t)(x + j) * 3);
                x += kWideBatch;
                continue;
            }
#endif
            if (grid.inside(x, kLocalBatch))
            {
                // The pixels read the same grid samples, each with its own
                // weight (0 outside its window), in the order of one pixel
                // at a time.
                Centre c[kLocalBatch];
                float sw[kLocalBatch], sl[kLocalBatch];
                for (int j = 0; j < kLocalBatch; ++j)
                {
                    c[j] = centreOf(rowAt + x + j);
                    sw[j] = 0.0f;
                    sl[j] = 0.0f;
                }
                auto add = [&](int j, int Ln, float sp) {
                    const int d = c[j].Lc - Ln;
                    const float wgt = sp * RV_temp3_table[d < 0 ? -d : d];
                    sw[j] += wgt;
                    sl[j] += wgt * (float)Ln;
                };
                for (int g = g0; g <= g1; g += t)
                {
                    const int fx = grid.farColumns(g - y);
                    const float* wrow = grid.weights(g - y) + x;
                    const uint16_t* lumrow = v.lumpic + (size_t)g * walk.w;
                    for (int col = RV_OpGridUp(x - fx, t); col <= x + kLocalBatch - 1 + fx; col += t)
                        for (int j = 0; j < kLocalBatch; ++j)
                            add(j, lumrow[col], wrow[j - col]);
                }
                for (int j = 0; j < kLocalBatch; ++j)
                    add(j, v.lumpic[rowAt + x + j], grid.centreWeight(x + j, y));
                for (int j = 0; j < kLocalBatch; ++j)
                    finishPixel<OP>(c[j], sw[j], sl[j], s, dst + (size_t)(x + j) * 3);
                x += kLocalBatch;
                continue;
            }

            const Centre c = centreOf(rowAt + x);
            float sw = 0.0f, sl = 0.0f;
            grid.visit(x, y, [&](int row, int column, float sp) {
                const int Ln = v.lumpic[(size_t)row * walk.w + (size_t)column];
                const int d = c.Lc - Ln;
                const float wgt = sp * RV_temp3_table[d < 0 ? -d : d];
                sw += wgt;
                sl += wgt * (float)Ln;
            });
            finishPixel<OP>(c, sw, sl, s, dst + (size_t)x * 3);
            ++x;
        }
    }
}

// Kernel set-up of the three drivers: radius r (at most 500), loop step t,
// weight factor f = 65535 / (2 r^2), and how far the window rows reach.
struct Kernel
{
    int r, t, reach;
    float f;
};

Kernel kernelOf(const RV_Params* params)
{
    Kernel k;
    const int r0 = RV_TonalRadius(500.0f * params->p[0][0] * params->previewscalingfactor *
                                      params->unit_kernel_multiplier,
                                  RV_MAX_TM_KERNELSIZE);
    // A block without a loop step would give a step of 0 for small radii.
    k.t = RV_imax(1, RV_calcLoopstep(params->loopstep, r0, params));
    k.r = r0 - r0 % k.t;
    if (k.r < 1)
        k.r = 1;
    k.f = 65535.0f / ((float)k.r * ((float)k.r + (float)k.r));
    // The weights cover every column a window row reaches: the rows'
    // half-widths in `lx` may exceed r (r is trimmed to the step grid).
    k.reach = k.r;
    for (int ky = -k.r; ky <= k.r; ++ky)
        k.reach = RV_imax(k.reach, RV_iclamp(params->lx[RV_LX_CENTER + ky], 0, RV_MAX_TM_KERNELSIZE));
    return k;
}


// Entries of the panorama column table (entry w + j = j mod w for
// j = -w .. 2w - 1; 0 outside panorama mode).
size_t wrapEntries(bool panorama, int width)
{
    return panorama ? RV_TonalWrapEntries(width, width) : 0;
}

// Luminance picture, kernel weights and tables, then the main pass.
int runLuminanceOperator(ELocalOperator op, int width, int height, const uint16_t* source,
                         uint16_t* dest, int sourceBytesPerPixel, int destBytesPerPixel,
                         RV_Params* params)
{
    const RV_TonalOpening opening(width, height, source, dest, params);
    if (!opening.run)
        return opening.result;
    const Kernel kernel = kernelOf(params);

    // Working memory first: nothing runs when any of it is missing.
    const size_t pixels = RV_SafeSize((size_t)width, (size_t)height);
    const size_t lumBytes = RV_SafeSize(pixels, 2);
    uint16_t* lumpic = lumBytes ? static_cast<uint16_t*>(RV_UpdateBuffer(lumBytes)) : nullptr;
    if (!lumpic)
        return RV_ERR_NOMEM;
    // The colour map is needed only in the adaptive luminance mode.
    const bool adaptive = op == eLocalContrast && RV_UI_GetAdaptiveLumPerPixelMode() >= 1;
    RV_ScopedArray<uint16_t> colmap(adaptive ? RV_SafeSize(pixels, 3) : 0);
    if (adaptive && !colmap)
        return RV_ERR_NOMEM;
    const bool panorama = RV_UI_GetPanoramaMode() != 0;
    RV_ScopedArray<int> wrap(wrapEntries(panorama, width));
    if (panorama && !wrap)
        return RV_ERR_NOMEM;
    if (panorama)
        RV_TonalFillWrapTable(wrap.get(), width, width);
    if (adaptive)
        RV_calcTMcalcColmap(source, colmap.get(), width, height, sourceBytesPerPixel,
                            destBytesPerPixel, params->p[0][0]);

    RV_TonemapValues values;
    values.sizex = width;
    values.sizey = height;
    values.source = source;
    values.lumpic = lumpic;
    values.colmap = colmap.get();
    values.adaptive = adaptive;
    values.panorama = panorama;
    values.wrap = wrap.get();
    values.settingsRead = true;
    TaskFuncParams record{};
    record.params = params;
    record.values = &values;
    const bool contrast = op == eLocalContrast;
    // The luminance picture row by row: four stripes per worker.
    RV_RunBasicStripes(contrast ? RV_TaskPre2_calcPixelLocalContrast : RV_TaskPre2_calcPixelLocalContour,
                       record, height, RV_BalancedStripeCount(4));
    values.kernelsize = kernel.reach;
    values.kernelscale = kernel.f;
    RV_RunBasic(contrast ? RV_TaskPre3_calcPixelLocalContrast : RV_TaskPre3_calcPixelLocalContour,
                record, 2 * kernel.reach + 1);
    RV_RunBasic(contrast ? RV_TaskPre1_calcPixelLocalContrast : RV_TaskPre1_calcPixelLocalContour,
                record, RV_TONAL_TABLE_ENTRIES);
    const RV_OpGridRows grid(width, height, kernel.r, kernel.t, kernel.reach, panorama, wrap.get(), params, true,
                             Walk::kLanes);
    values.grid = &grid;
    std::vector<int> lumnodes;
#if defined(RV_WIDE_LANES)
    if (contrast && !adaptive && !panorama && RV_WideLanes512() && grid.step() < 8)
    {
        // lumpic at the grid nodes, for the pixels taken sixteen steps at a
        // time (their lanes read past a row's end into the zeros). Sixteen
        // neighbouring pixels read about 16 / step grid columns per row more
        // than one of them: from a step of 8 on that costs less than the
        // extra passes of the steps (measured at 24 MP, step 23).
        const int t = grid.step();
        const int gridColumns = (width + t - 1) / t, gridRows = (height + t - 1) / t;
        const int columns = gridColumns + 16 + 2 * grid.farColumns() / t + 2;
        lumnodes.assign((size_t)columns * (size_t)gridRows, 0);
        for (int gy = 0; gy < gridRows; ++gy)
            for (int gx = 0; gx < gridColumns; ++gx)
                lumnodes[(size_t)gy * (size_t)columns + (size_t)gx] =
                    lumpic[(size_t)gy * (size_t)t * (size_t)width + (size_t)gx * (size_t)t];
        values.lumnodes = lumnodes.data();
        values.lumnodeColumns = columns;
    }
#endif

    values.strength = contrast ? (params->p[1][0] - 0.25f) * 5.0f : (params->p[1][0] - 0.5f) * 3.0f;
    values.kernelsize = kernel.r;
    values.loopstep = kernel.t;
    values.dest = dest;
    // Each row on its own, nothing kept per stripe: the groups' rows go out
    // in four stripes per worker, so a slower core takes fewer of them.
    RV_RunGroupedBalanced(contrast ? RV_Task_calcPixelLocalContrastReduced : RV_Task_calcPixelLocalContourReduced,
                          record, height, 4, true);
    return RV_OK;
}
}  // namespace

// ------------------------------------------------------------------ local contrast

void RV_TaskPre2_calcPixelLocalContrast(TaskFuncParams tp)
{
    RV_TonemapValues values = settledValues(tp);
    TaskFuncParams settled = tp;
    settled.values = &values;
    RV_Task_calcPixelTMlumtab(settled);
}

void RV_TaskPre3_calcPixelLocalContrast(TaskFuncParams tp)
{
    RV_Task_calcPixelTMkernelexptable(tp);
}

void RV_TaskPre1_calcPixelLocalContrast(TaskFuncParams tp)
{
    fillCommonTables(tp);
    for (int i = tp.ystart; i < tp.yend; ++i)
    {
        const float v = (float)i * RV_INV65535;
        RV_temp4_table[i] = RV_pow(v, 1.0f + 4.0f * v);
    }
}

void RV_Task_calcPixelLocalContrastReduced(TaskFuncParams tp)
{
    luminanceRows<eLocalContrast>(tp);
}

int RV_calcPixelLocalContrast(int width, int height, const uint16_t* source, uint16_t* dest,
                              int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params)
{
    return runLuminanceOperator(eLocalContrast, width, height, source, dest, sourceBytesPerPixel,
                                destBytesPerPixel, params);
}

// ------------------------------------------------------------------ local contour

void RV_TaskPre2_calcPixelLocalContour(TaskFuncParams tp)
{
    // The global weights only: the contour has no colour map.
    TaskFuncParams plain = tp;
    RV_TonemapValues values = valuesOf(tp);
    values.adaptive = false;
    values.colmap = nullptr;
    plain.values = &values;
    RV_Task_calcPixelTMlumtab(plain);
}

void RV_TaskPre3_calcPixelLocalContour(TaskFuncParams tp)
{
    RV_Task_calcPixelTMkernelexptable(tp);
}

void RV_TaskPre1_calcPixelLocalContour(TaskFuncParams tp)
{
    fillCommonTables(tp);
}

void RV_Task_calcPixelLocalContourReduced(TaskFuncParams tp)
{
    luminanceRows<eLocalContour>(tp);
}

int RV_calcPixelLocalContour(int width, int height, const uint16_t* source, uint16_t* dest,
                             int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params)
{
    return runLuminanceOperator(eLocalContour, width, height, source, dest, sourceBytesPerPixel,
                                destBytesPerPixel, params);
}

// ------------------------------------------------------------------ veiling glare

void RV_TaskPre3_calcPixelVeilingGlare(TaskFuncParams tp)
{
    RV_Task_calcPixelTMkernelexptable(tp);
}

void RV_TaskPre1_calcPixelVeilingGlare(TaskFuncParams tp)
{
    fillCommonTables(tp);
    const float e = 1.0f - valuesOf(tp).strength / 2.0f;
    for (int i = tp.ystart; i < tp.yend; ++i)
        RV_temp_table[i] = RV_pow((float)i * RV_INV65535, e);
}

void RV_Task_calcPixelVeilingGlareReduced(TaskFuncParams tp)
{
    const RV_TonemapValues v = settledValues(tp);
    const RV_Params* params = tp.params;
    const Walk walk(v, params);
    const float lumr = params->lumr, lumg = params->lumg, lumb = params->lumb;
    const RV_TonalLumWeights weights(params);
    const float s = v.strength;
    const int stripes = RV_imax(1, tp.stripes);
    for (int y = RV_imax(tp.ystart, (int)tp.spare1); y < tp.yend; ++y)
    {
        const size_t rowAt = (size_t)y * walk.w;
        const uint16_t* src = v.source + rowAt * 3;
        uint16_t* dst = v.dest + rowAt * 3;
        for (int x = tp.stripe; x < walk.w; x += stripes)
        {
            const float c[3] = {(float)src[x * 3] * RV_INV65535, (float)src[x * 3 + 1] * RV_INV65535,
                                (float)src[x * 3 + 2] * RV_INV65535};
            const float L = lumr * c[0] + lumg * c[1] + lumb * c[2];
            const int Lc = RV_TonalIndexLimited(L, RV_TM_MAX_TABLE_INDEX);
            float sw = 0.0f, sr = 0.0f, sg = 0.0f, sb = 0.0f;
            walk.grid->visit(x, y, [&](int row, int column, float sp) {
                const uint16_t* n = v.source + ((size_t)row * walk.w + (size_t)column) * 3;
                const int64_t Ln = weights.sum(n) >> 14;
                const int64_t d = Lc - Ln;
                const int64_t ad = d < 0 ? -d : d;
                const int64_t limit = RV_TM_MAX_TABLE_INDEX;
                const float wgt = sp * RV_temp3_table[ad < limit ? ad : limit];
                sw += wgt;
                sr += wgt * (float)n[0];
                sg += wgt * (float)n[1];
                sb += wgt * (float)n[2];
            });
            float a[3];
            if (sw > 0.0f)
            {
                a[0] = sr / sw / 65535.0f;
                a[1] = sg / sw / 65535.0f;
                a[2] = sb / sw / 65535.0f;
            }
            else
            {
                // Without any sample the pixel stands for its own neighbourhood.
                a[0] = c[0];
                a[1] = c[1];
                a[2] = c[2];
            }
            const float k = RV_temp2_table[Lc & 0xFFFF];
            const float u = 1.0f - k;
            for (int ch = 0; ch < 3; ++ch)
            {
                float c1;
                if (a[ch] > c[ch])
                    c1 = c[ch] - RV_temp_table[RV_TonalIndexClamped(a[ch] - c[ch])];
                else
                    c1 = c[ch] + RV_temp_table[RV_TonalIndexClamped(c[ch] - a[ch])];
                const float e = RV_clamp(s * c1 + (1.0f - s) * c[ch], 0.0f, 1.0f);
                dst[x * 3 + ch] = RV_TonalToChannel(c[ch] * u + e * k);
            }
        }
    }
}

int RV_calcPixelVeilingGlare(int width, int height, const uint16_t* source, uint16_t* dest,
                             int /*sourceBytesPerPixel*/, int /*destBytesPerPixel*/, RV_Params* params)
{
    const RV_TonalOpening opening(width, height, source, dest, params);
    if (!opening.run)
        return opening.result;
    const Kernel kernel = kernelOf(params);

    // The output image goes into the scratch buffer first.
    const size_t imageBytes = RV_SafeSize((size_t)width, (size_t)height, 6);
    uint16_t* output = imageBytes ? static_cast<uint16_t*>(RV_UpdateBuffer(imageBytes)) : nullptr;
    if (!output)
        return RV_ERR_NOMEM;
    const bool panorama = RV_UI_GetPanoramaMode() != 0;
    RV_ScopedArray<int> wrap(wrapEntries(panorama, width));
    if (panorama && !wrap)
        return RV_ERR_NOMEM;
    if (panorama)
        RV_TonalFillWrapTable(wrap.get(), width, width);

    RV_TonemapValues values;
    values.kernelsize = kernel.reach;
    values.kernelscale = kernel.f;
    TaskFuncParams record{};
    record.params = params;
    record.values = &values;
    RV_RunBasic(RV_TaskPre3_calcPixelVeilingGlare, record, 2 * kernel.reach + 1);
    const RV_OpGridRows grid(width, height, kernel.r, kernel.t, kernel.reach, panorama, wrap.get(), params, true,
                             1);
    values.grid = &grid;
    values.strength = params->p[1][0];
    RV_RunBasic(RV_TaskPre1_calcPixelVeilingGlare, record, RV_TONAL_TABLE_ENTRIES);

    values.sizex = width;
    values.sizey = height;
    values.kernelsize = kernel.r;
    values.loopstep = kernel.t;
    values.source = source;
    values.dest = output;
    values.panorama = panorama;
    values.wrap = wrap.get();
    values.settingsRead = true;
    // Chunks of about 64 rows per thread; every task of a chunk takes the
    // chunk's rows and every n-th column.
    const int chunks = RV_GroupCount(height, RV_StripeCount());
    for (int c = 0; c < chunks; ++c)
    {
        const int first = RV_imax(0, (int)((float)height * (float)c / (float)chunks));
        const int end = c == chunks - 1
                            ? height
                            : RV_imin(height, (int)((float)height * (float)(c + 1) / (float)chunks));
        if (end <= first)
            continue;
        record.spare1 = first;
        RV_RunColumns(RV_Task_calcPixelVeilingGlareReduced, record, end);
        RV_ReportProgress((float)end / (float)height);
    }
    std::memcpy(dest, output, imageBytes);
    return RV_OK;
}

// ------------------------------------------------------------------ kernel records
namespace
{
// The controls of RV_calcPixelVeilingGlare.
constexpr RV_OpSlot s_veilingGlareCatalogueSlots[] = {
    RV_OpSlider("Radius", 1.0f, 500.0f, "px", 0.75f).captions("klein", "groß").radius(),
    RV_OpSlider("Stärke", 0.0f, 100.0f, "%", 0.60f).captions("gering", "stark"),
    RV_OpSpline("Maskierung", 1.0f).picker(1),
    RV_OpCombo(),
    RV_OpGeometry(),
};
constexpr RV_OpDescriptor s_veilingGlareDescriptor = {"RV_calcPixelVeilingGlare", "Veiling Glare", s_veilingGlareCatalogueSlots, 5};

// The controls of RV_calcPixelLocalContrast.
constexpr RV_OpSlot s_localContrastCatalogueSlots[] = {
    RV_OpSlider("Radius", 1.0f, 500.0f, "px", 0.5f).captions("klein", "groß").radius(),
    RV_OpSlider("Stärke", -100.0f, 300.0f, "%", 0.50f).captions("gering", "stark"),
    RV_OpSpline("Maskierung", 1.0f).picker(1),
    RV_OpCombo(),
    RV_OpGeometry(),
};
constexpr RV_OpDescriptor s_localContrastDescriptor = {"RV_calcPixelLocalContrast", "Local Contrast", s_localContrastCatalogueSlots, 5};

// The controls of RV_calcPixelLocalContour.
constexpr RV_OpSlot s_localContourCatalogueSlots[] = {
    RV_OpSlider("Radius", 1.0f, 500.0f, "px", 0.2f).captions("klein", "groß").radius(),
    RV_OpSlider("Stärke", -100.0f, 100.0f, "%", 0.75f).captions("dunkel", "hell"),
    RV_OpSpline("Maskierung", 1.0f).picker(1),
    RV_OpCombo(),
    RV_OpGeometry(),
};
constexpr RV_OpDescriptor s_localContourDescriptor = {"RV_calcPixelLocalContour", "Local Contour", s_localContourCatalogueSlots, 5};

constexpr RV_KernelRecord s_kernelRecords[] = {
    RV_Kernel("RV_calcPixelVeilingGlare", RV_calcPixelVeilingGlare, &s_veilingGlareDescriptor)
        .geometry(4).spline(2).size(RV_KSIZE_SLOT0_SCALED, 500),
    RV_Kernel("RV_calcPixelLocalContrast", RV_calcPixelLocalContrast, &s_localContrastDescriptor)
        .geometry(4).spline(2).size(RV_KSIZE_SLOT0_SCALED, 500).idle(RV_KIDLE_SLOT1_QUARTER)
        .with(RV_KERNEL_CPU_ADAPTIVE),
    RV_Kernel("RV_calcPixelLocalContour", RV_calcPixelLocalContour, &s_localContourDescriptor)
        .geometry(4).spline(2).size(RV_KSIZE_SLOT0_SCALED, 500).idle(RV_KIDLE_SLOT1_HALF),
};
}  // namespace
RV_KERNEL_FAMILY(RV_Family_localcontrast, s_kernelRecords);
