// The bilateral neighbourhood of the area denoisers (denoise/) and of the
// edge-preserving smoothers (paint/): per sample a distance weight from
// `localexp` times a range weight RV_temp3_table[d] at the luminance
// difference d = |L0 - L1| between centre and sample, summed over the sampled
// neighbourhood of RV_OpVisitNeighbourhood.
//
// A neighbourhood without any sample (a loop step larger than the clipped
// window, on the first rows or columns or on one-pixel images) counts as the
// pixel itself: one sample of weight 1 at difference 0, the same rule as the
// tone-mapping family.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/RV_operatorframe.h"
#include "engine/core/RV_tables.h"
#include "engine/core/RV_vectorclones.h"

// The value block of the bilateral operators.
struct RV_BilateralValues : RV_OpValues
{
    float strength = 0;                    // s, I or the smoothing exponent's slot
    float amount[3] = {0, 0, 0};           // ChannelSmooth: sR, sG, sB
    float key[3] = {0, 0, 0};              // ColorSmooth / SkySmooth: unit key direction
    const uint16_t* processed = nullptr;   // DeNoiseRecover: the processed image (the destination)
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
    const int n = RV_OpVisitNeighbourhood(v, params, x, y, [&](int kx, int ky, int column) {
        const size_t at = (size_t)(y + ky) * width + (size_t)column;
        const uint16_t* px = v.source + at * 3;
        const int L1 = FromPlane ? (int)v.lumplane[at] : (int)w.luminance(px);
        int d = L0 - L1;
        d = d < 0 ? -d : d;
        d = d > 65535 ? 65535 : d;
        const float weight = localexp[RV_LX_CENTER + ky][RV_LX_CENTER + kx] * rangeWeight[d];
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

#if defined(RV_WIDE_LANES)

// Pixels of a row taken sixteen at a time by RV_BilateralWideSums.
constexpr int RV_BILATERAL_WIDE_BATCH = 16;

// Whether RV_BilateralWideSums can run here: AVX-512 with word permutes, and
// luminance weights whose 16-bit sums stay within 31 bits.
inline bool RV_BilateralWideUsable(const RV_OpLumWeights& w)
{
    return RV_WideLanes() && w.wr >= 0 && w.wg >= 0 && w.wb >= 0 && w.wr + w.wg + w.wb <= 32767;
}

// The sums of RV_BilateralSumsAt for the sixteen pixels x..x + 15 of row y,
// whose windows no side edge cuts (every row's columns -hw..hw lie inside),
// side by side: every lane adds its samples in the order of
// RV_OpVisitNeighbourhood, the table entries come by gather, contraction is
// off, so each pixel gets the bits of RV_BilateralSumsAt. L0 holds the 16
// centre luminances. A pixel without any sample weight takes the fallback of
// RV_BilateralSumsAt. `rangeOffset` c > 0: RV_temp3_table holds the
// reciprocal table 1 / (d / 65535 + c) of RV_OpReciprocalTable, which is
// then computed in place of the gather (a division costs less).
template <bool FromPlane, bool Power, bool Differences>
__attribute__((target("avx512f,avx512bw"), optimize("fp-contract=off"))) void RV_BilateralWideSums(
    const RV_BilateralValues& v, const RV_Params* params, const RV_OpLumWeights& w, int x, int y, const int* L0,
    RV_BilateralSums* out, float rangeOffset = 0.0f)
{
    const __m512 inv = _mm512_set1_ps(RV_INV65535), one = _mm512_set1_ps(1.0f);
    const int s = v.loopstep < 1 ? 1 : v.loopstep;
    const RV_OpWindowRows rows = RV_OpWindowRowsAt(v, y, s);
    const int y1 = rows.first, y2 = rows.last;
    const size_t width = (size_t)v.width;
    const __m512i centre = _mm512_loadu_si512(L0);
    const __m512i top = _mm512_set1_epi32(65535);
    const __m512i wr = _mm512_set1_epi32((int)w.wr), wg = _mm512_set1_epi32((int)w.wg),
                  wb = _mm512_set1_epi32((int)w.wb);
    // Word indices of red, green and blue of 16 pixels in 32 + 16 words, in
    // the even words; the odd words are zeroed: 16 32-bit channel values.
    alignas(64) static constexpr uint16_t kPick[3][32] = {
        {0, 0, 3, 0, 6, 0, 9, 0, 12, 0, 15, 0, 18, 0, 21, 0, 24, 0, 27, 0, 30, 0, 33, 0, 36, 0, 39, 0, 42, 0, 45, 0},
        {1, 0, 4, 0, 7, 0, 10, 0, 13, 0, 16, 0, 19, 0, 22, 0, 25, 0, 28, 0, 31, 0, 34, 0, 37, 0, 40, 0, 43, 0, 46, 0},
        {2, 0, 5, 0, 8, 0, 11, 0, 14, 0, 17, 0, 20, 0, 23, 0, 26, 0, 29, 0, 32, 0, 35, 0, 38, 0, 41, 0, 44, 0, 47, 0}};
    constexpr __mmask32 kEven = 0x55555555u;
    const __m512i pickR = _mm512_load_si512(kPick[0]), pickG = _mm512_load_si512(kPick[1]),
                  pickB = _mm512_load_si512(kPick[2]);
    __m512 sw = _mm512_setzero_ps(), sd = _mm512_setzero_ps(), ss = _mm512_setzero_ps();
    __m512 sa0 = _mm512_setzero_ps(), sa1 = _mm512_setzero_ps(), sa2 = _mm512_setzero_ps();
    for (int ky = y1; ky <= y2; ky += s)
    {
        const int hw = RV_imin(RV_imax(0, (int)params->lx[RV_LX_CENTER + ky]), RV_LX_CENTER);
        const float* spatial = localexp[RV_LX_CENTER + ky] + RV_LX_CENTER;
        const size_t rowAt = (size_t)(y + ky) * width + (size_t)x;
        for (int kx = -hw; kx <= hw; kx += s)
        {
            const size_t at = rowAt + (size_t)(ptrdiff_t)kx;
            const uint16_t* px = v.source + at * 3;
            const __m512i lo = _mm512_loadu_si512(px);
            const __m512i hi = _mm512_maskz_loadu_epi16(0xFFFFu, px + 32);
            const __m512i R = _mm512_maskz_permutex2var_epi16(kEven, lo, pickR, hi);
            const __m512i G = _mm512_maskz_permutex2var_epi16(kEven, lo, pickG, hi);
            const __m512i B = _mm512_maskz_permutex2var_epi16(kEven, lo, pickB, hi);
            __m512i L1;
            if (FromPlane)
                L1 = RV_Widen16(v.lumplane + at);
            else
            {
                const __m512i sum = _mm512_add_epi32(
                    _mm512_add_epi32(_mm512_mullo_epi32(R, wr), _mm512_mullo_epi32(G, wg)), _mm512_mullo_epi32(B, wb));
                L1 = _mm512_maskz_srli_epi32(0xFFFF, sum, 14);
            }
            const __m512i d =
                _mm512_maskz_min_epi32(0xFFFF, _mm512_maskz_abs_epi32(0xFFFF, _mm512_sub_epi32(centre, L1)), top);
            const __m512 range =
                rangeOffset > 0.0f
                    ? _mm512_div_ps(one, _mm512_add_ps(_mm512_mul_ps(_mm512_maskz_cvtepi32_ps(0xFFFF, d), inv),
                                                       _mm512_set1_ps(rangeOffset)))
                    : RV_Gather16(RV_temp3_table, d);
            const __m512 weight = _mm512_mul_ps(_mm512_set1_ps(spatial[kx]), range);
            sw = _mm512_add_ps(sw, weight);
            if (Differences)
                sd = _mm512_add_ps(sd, _mm512_mul_ps(weight, _mm512_maskz_cvtepi32_ps(0xFFFF, d)));
            if (Power)
                ss = _mm512_add_ps(ss, _mm512_mul_ps(weight, RV_Gather16(RV_temp_table, d)));
            sa0 = _mm512_add_ps(sa0, _mm512_mul_ps(weight, _mm512_maskz_cvtepi32_ps(0xFFFF, R)));
            sa1 = _mm512_add_ps(sa1, _mm512_mul_ps(weight, _mm512_maskz_cvtepi32_ps(0xFFFF, G)));
            sa2 = _mm512_add_ps(sa2, _mm512_mul_ps(weight, _mm512_maskz_cvtepi32_ps(0xFFFF, B)));
        }
    }
    alignas(64) float W[16], D[16], S[16], A0[16], A1[16], A2[16];
    _mm512_store_ps(W, sw);
    _mm512_store_ps(D, sd);
    _mm512_store_ps(S, ss);
    _mm512_store_ps(A0, sa0);
    _mm512_store_ps(A1, sa1);
    _mm512_store_ps(A2, sa2);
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

// The widest half-width of the rows -radius..radius of the outline: pixels at
// least that far from both side edges have uncut windows.
inline int RV_BilateralWidestRow(const RV_OpValues& v, const RV_Params* params)
{
    int widest = 0;
    for (int ky = -v.radius; ky <= v.radius; ++ky)
        widest = RV_imax(widest, RV_imin(RV_imax(0, (int)params->lx[RV_LX_CENTER + ky]), RV_LX_CENTER));
    return widest;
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
