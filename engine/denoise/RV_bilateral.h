// The bilateral neighbourhood of the area denoisers (denoise/) and of the
// edge-preserving smoothers (paint/): per sample a distance weight from
// `localexp` times a range weight RV_temp3_table[d] at the luminance
// difference d = |L0 - L1| between centre and sample, summed over the window
// on the picture's shared sample grid (RV_OpGridRows, values.grid: the
// driver builds it after the kernel weight pass), the pixel itself among the
// samples. A bright edge then leaves no bands one step apart.
//
// A neighbourhood without any sample (a loop step larger than the clipped
// window, on the first rows or columns or on one-pixel images) counts as the
// pixel itself: one sample of weight 1 at difference 0, the same rule as the
// tone-mapping family.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/RV_operatorframe.h"
#include "engine/core/RV_samplegrid.h"
#include "engine/core/RV_tables.h"
#include "engine/core/RV_vectorclones.h"

// The value block of the bilateral operators.
struct RV_BilateralValues : RV_OpValues
{
    float strength = 0;                    // s, I or the smoothing exponent's slot
    float amount[3] = {0, 0, 0};           // ChannelSmooth: sR, sG, sB
    float key[3] = {0, 0, 0};              // ColorSmooth / SkySmooth: unit key direction
    const uint16_t* processed = nullptr;   // DeNoiseRecover: the processed image (the destination)
    const RV_OpGridRows* grid = nullptr;   // the window's samples and weights
};

// Weighted sums over the neighbourhood.
struct RV_BilateralSums
{
    float W = 0;            // sum of weights
    float D = 0;            // sum of weight x d
    float S = 0;            // sum of weight x RV_temp_table[d]
    float A[3] = {0, 0, 0}; // sum of weight x channel (16-bit units)
};

// The sums of a pixel whose window gives no weight: the pixel alone.
inline RV_BilateralSums RV_BilateralAlone(const uint16_t* px, float power0)
{
    RV_BilateralSums s{};
    s.W = 1.0f;
    s.S = power0;
    s.A[0] = (float)px[0];
    s.A[1] = (float)px[1];
    s.A[2] = (float)px[2];
    return s;
}

// The sums at (x, y) with centre luminance L0 (0..65535). Sample luminances
// come from values.lumplane when `FromPlane`, else from the 14-bit weights
// `w` on the source. `Power` adds the S sum, `Differences` the D sum.
template <bool FromPlane, bool Power, bool Differences>
inline RV_BilateralSums RV_BilateralSumsAt(const RV_BilateralValues& v, const RV_Params* params,
                                           const RV_OpLumWeights& w, int x, int y, int L0)
{
    RV_BilateralSums s;
    const float* rangeWeight = RV_temp3_table;
    const float* power = RV_temp_table;
    const size_t width = (size_t)v.width;
    (void)params;
    const int n = v.grid->visit(x, y, [&](int row, int column, float spatial) {
        const size_t at = (size_t)row * width + (size_t)column;
        const uint16_t* px = v.source + at * 3;
        const int L1 = FromPlane ? (int)v.lumplane[at] : (int)w.luminance(px);
        int d = L0 - L1;
        d = d < 0 ? -d : d;
        d = d > 65535 ? 65535 : d;
        const float weight = spatial * rangeWeight[d];
        s.W += weight;
        if (Differences)
            s.D += weight * (float)d;
        if (Power)
            s.S += weight * power[d];
        s.A[0] += weight * (float)px[0];
        s.A[1] += weight * (float)px[1];
        s.A[2] += weight * (float)px[2];
    });
    if (n == 0 || !(s.W > 0.0f))
        s = RV_BilateralAlone(v.source + ((size_t)y * width + (size_t)x) * 3, Power ? power[0] : 0.0f);
    return s;
}

// Pixels side by side in RV_BilateralWideSums: the grid's weight rows
// (RV_OpGridRows) are laid out for that many.
constexpr int RV_BILATERAL_LANES = 16;

#if defined(RV_WIDE_LANES)

// Pixels of a row taken sixteen at a time by RV_BilateralWideSums.
constexpr int RV_BILATERAL_WIDE_BATCH = RV_BILATERAL_LANES;

// Whether RV_BilateralWideSums can run here: AVX-512, and luminance weights
// whose 16-bit sums stay within 31 bits.
inline bool RV_BilateralWideUsable(const RV_OpLumWeights& w)
{
    return RV_WideLanes() && w.wr >= 0 && w.wg >= 0 && w.wb >= 0 && w.wr + w.wg + w.wb <= 32767;
}

// The wide sums of sixteen pixels.
struct RV_BilateralWideAcc
{
    __m512 sw, sd, ss, sa0, sa1, sa2;
};

// One sample in every lane (its channels R, G, B and luminance L1 per lane),
// each lane with its own spatial weight.
template <bool Power, bool Differences>
__attribute__((target("avx512f,avx512bw"), optimize("fp-contract=off"))) inline void RV_BilateralWideAdd(
    RV_BilateralWideAcc& acc, __m512i centre, float rangeOffset, __m512i R, __m512i G, __m512i B, __m512i L1,
    __m512 spatial)
{
    const __m512 inv = _mm512_set1_ps(RV_INV65535), one = _mm512_set1_ps(1.0f);
    const __m512i d = _mm512_maskz_min_epi32(0xFFFF, _mm512_maskz_abs_epi32(0xFFFF, _mm512_sub_epi32(centre, L1)),
                                             _mm512_set1_epi32(65535));
    const __m512 range =
        rangeOffset > 0.0f
            ? _mm512_div_ps(one, _mm512_add_ps(_mm512_mul_ps(_mm512_maskz_cvtepi32_ps(0xFFFF, d), inv),
                                               _mm512_set1_ps(rangeOffset)))
            : RV_Gather16(RV_temp3_table, d);
    const __m512 weight = _mm512_mul_ps(spatial, range);
    acc.sw = _mm512_add_ps(acc.sw, weight);
    if (Differences)
        acc.sd = _mm512_add_ps(acc.sd, _mm512_mul_ps(weight, _mm512_maskz_cvtepi32_ps(0xFFFF, d)));
    if (Power)
        acc.ss = _mm512_add_ps(acc.ss, _mm512_mul_ps(weight, RV_Gather16(RV_temp_table, d)));
    acc.sa0 = _mm512_add_ps(acc.sa0, _mm512_mul_ps(weight, _mm512_maskz_cvtepi32_ps(0xFFFF, R)));
    acc.sa1 = _mm512_add_ps(acc.sa1, _mm512_mul_ps(weight, _mm512_maskz_cvtepi32_ps(0xFFFF, G)));
    acc.sa2 = _mm512_add_ps(acc.sa2, _mm512_mul_ps(weight, _mm512_maskz_cvtepi32_ps(0xFFFF, B)));
}

// The sums of RV_BilateralSumsAt for the sixteen pixels x..x + 15 of row y,
// whose windows no side edge cuts (values.grid->inside(x, 16)), side by
// side: the pixels read the same grid samples, each with its own weight (0
// outside its window), and add them in the order of RV_BilateralSumsAt; the
// table entries come by gather, contraction is off, so each pixel gets the
// bits of RV_BilateralSumsAt. L0 holds the 16 centre luminances. A pixel
// without any sample weight takes the fallback of RV_BilateralSumsAt.
// `rangeOffset` c > 0: RV_temp3_table holds the reciprocal table
// 1 / (d / 65535 + c) of RV_OpReciprocalTable, which is then computed in
// place of the gather (a division costs less).
template <bool FromPlane, bool Power, bool Differences>
__attribute__((target("avx512f,avx512bw"), optimize("fp-contract=off"))) void RV_BilateralWideSums(
    const RV_BilateralValues& v, const RV_Params* params, const RV_OpLumWeights& w, int x, int y, const int* L0,
    RV_BilateralSums* out, float rangeOffset = 0.0f)
{
    (void)params;
    const RV_OpGridRows& grid = *v.grid;
    const int s = grid.step();
    const size_t width = (size_t)v.width;
    const __m512i centre = _mm512_loadu_si512(L0);
    RV_BilateralWideAcc acc;
    acc.sw = acc.sd = acc.ss = acc.sa0 = acc.sa1 = acc.sa2 = _mm512_setzero_ps();
    const int g1 = grid.lastRow(y);
    for (int g = grid.firstRow(y); g <= g1; g += s)
    {
        const int i = g - y;
        const int fx = grid.farColumns(i);
        // Lane j reads the weight of column c at [x + j - c].
        const float* wrow = grid.weights(i) + x;
        const size_t rowAt = (size_t)g * width;
        for (int c = RV_OpGridUp(x - fx, s); c <= x + 15 + fx; c += s)
        {
            const uint16_t* px = v.source + (rowAt + (size_t)c) * 3;
            const int L1 = FromPlane ? (int)v.lumplane[rowAt + (size_t)c] : (int)w.luminance(px);
            RV_BilateralWideAdd<Power, Differences>(acc, centre, rangeOffset, _mm512_set1_epi32(px[0]), _mm512_set1_epi32(px[1]), _mm512_set1_epi32(px[2]), _mm512_set1_epi32(L1),
                _mm512_loadu_ps(wrow - c));
        }
    }
    // The pixels themselves (0 for a grid node).
    alignas(64) float own[16];
    bool anyOwn = false;
    for (int j = 0; j < 16; ++j)
    {
        own[j] = grid.centreWeight(x + j, y);
        anyOwn = anyOwn || own[j] > 0.0f;
    }
    if (anyOwn)
    {
        alignas(64) int R[16], G[16], B[16], L1[16];
        for (int j = 0; j < 16; ++j)
        {
            const size_t at = (size_t)y * width + (size_t)(x + j);
            const uint16_t* px = v.source + at * 3;
            R[j] = px[0];
            G[j] = px[1];
            B[j] = px[2];
            L1[j] = FromPlane ? (int)v.lumplane[at] : (int)w.luminance(px);
        }
        RV_BilateralWideAdd<Power, Differences>(acc, centre, rangeOffset, _mm512_load_si512(R), _mm512_load_si512(G), _mm512_load_si512(B), _mm512_load_si512(L1),
            _mm512_load_ps(own));
    }
    alignas(64) float W[16], D[16], S[16], A0[16], A1[16], A2[16];
    _mm512_store_ps(W, acc.sw);
    _mm512_store_ps(D, acc.sd);
    _mm512_store_ps(S, acc.ss);
    _mm512_store_ps(A0, acc.sa0);
    _mm512_store_ps(A1, acc.sa1);
    _mm512_store_ps(A2, acc.sa2);
    for (int j = 0; j < 16; ++j)
    {
        RV_BilateralSums& o = out[j];
        if (!(W[j] > 0.0f))
        {
            o = RV_BilateralAlone(v.source + ((size_t)y * width + (size_t)(x + j)) * 3,
                                  Power ? RV_temp_table[0] : 0.0f);
            continue;
        }
        o.W = W[j];
        o.D = Differences ? D[j] : 0.0f;
        o.S = Power ? S[j] : 0.0f;
        o.A[0] = A0[j];
        o.A[1] = A1[j];
        o.A[2] = A2[j];
    }
}
#endif

// Pixels at least this far from both side edges have uncut windows.
inline int RV_BilateralWidestRow(const RV_BilateralValues& v)
{
    return v.grid->farColumns();
}

// Radius, loop step, kernel weight factor and weight reach of a bilateral
// operator into the value block: ks = `radius` (already scaled), the step
// `step` (0: RV_calcLoopstep of the block), ks cut to a multiple of the step,
// at least 1; f = 65535 / (2 ks^2).
inline void RV_BilateralRadius(RV_OpValues& v, int radius, int step, const RV_Params* params)
{
    int r = radius;
    if (step > 0)
    {
        r -= r % step;
        if (r < 1)
            r = 1;
        v.loopstep = step;
    }
    else
        v.loopstep = RV_OpSampling(&r, 1, params);
    v.radius = r;
    v.kernelscale = RV_OpGaussScale(r);
    v.reach = RV_OpOutlineReach(params, r);
}
