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

#include "engine/core/RV_operatorframe.h"
#include "engine/core/RV_tables.h"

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
    {
        const uint16_t* px = v.source + ((size_t)y * width + (size_t)x) * 3;
        s = RV_BilateralSums{};
        s.W = 1.0f;
        s.S = Power ? power[0] : 0.0f;
        s.A[0] = (float)px[0];
        s.A[1] = (float)px[1];
        s.A[2] = (float)px[2];
    }
    return s;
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
