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
//
// The sums of pixels one loop step apart side by side in vector lanes, over
// the grid nodes below, are the per-target part: RV_bilateral-inl.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/RV_operatorframe.h"
#include "engine/core/RV_samplegrid.h"
#include "engine/core/RV_tables.h"
#include "engine/core/RV_vector.h"

struct RV_BilateralNodes;

// The value block of the bilateral operators.
struct RV_BilateralValues : RV_OpValues
{
    float strength = 0;                    // s, I or the smoothing exponent's slot
    float amount[3] = {0, 0, 0};           // ChannelSmooth: sR, sG, sB
    float key[3] = {0, 0, 0};              // ColorSmooth / SkySmooth: unit key direction
    const uint16_t* processed = nullptr;   // DeNoiseRecover: the processed image (the destination)
    const RV_OpGridRows* grid = nullptr;   // the window's samples and weights
    const RV_BilateralNodes* nodes = nullptr;  // the grid nodes side by side (wide lanes only)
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

// Pixels side by side in the wide sums.
constexpr int RV_BILATERAL_LANES = 16;

// The picture's grid nodes (rows and columns that are multiples of the loop
// step) side by side, one entry per node: channels as floats (exact for
// 16-bit values) and the sample luminance L1. Grid row g, grid column c
// lies at (g / s) * columns + c / s; each row runs on past the picture's
// last grid column (zeros) so that lanes beyond the right end of a row can
// read without a check. Built once for the run, before the row pass.
struct RV_BilateralNodes
{
    int step = 1, columns = 0;
    std::vector<float> r, g, b;
    std::vector<int> lum;
};

// Fills the nodes of `grid` over a picture width x height, the luminance of
// the node at pixel index `at` (channels px) from lumOf(at, px).
template <class LumOf>
inline void RV_BilateralNodesFill(RV_BilateralNodes& nodes, const RV_OpGridRows& grid, const uint16_t* source,
                                  int width, int height, LumOf&& lumOf)
{
    const int s = grid.step();
    const int gridColumns = (width + s - 1) / s;
    const int gridRows = (height + s - 1) / s;
    nodes.step = s;
    nodes.columns = gridColumns + RV_BILATERAL_LANES + 2 * grid.farColumns() / s + 2;
    const size_t n = (size_t)nodes.columns * (size_t)gridRows;
    nodes.r.assign(n, 0.0f);
    nodes.g.assign(n, 0.0f);
    nodes.b.assign(n, 0.0f);
    nodes.lum.assign(n, 0);
    for (int gy = 0; gy < gridRows; ++gy)
        for (int gx = 0; gx < gridColumns; ++gx)
        {
            const size_t at = (size_t)gy * (size_t)s * (size_t)width + (size_t)gx * (size_t)s;
            const uint16_t* px = source + at * 3;
            const size_t k = (size_t)gy * (size_t)nodes.columns + (size_t)gx;
            nodes.r[k] = (float)px[0];
            nodes.g[k] = (float)px[1];
            nodes.b[k] = (float)px[2];
            nodes.lum[k] = lumOf(at, px);
        }
}

// The nodes for values.grid, the luminance as RV_BilateralSumsAt reads it.
template <bool FromPlane>
inline void RV_BilateralNodesFill(RV_BilateralNodes& nodes, const RV_BilateralValues& v, const RV_OpLumWeights& w)
{
    RV_BilateralNodesFill(nodes, *v.grid, v.source, v.width, v.height, [&](size_t at, const uint16_t* px) {
        return FromPlane ? (int)v.lumplane[at] : (int)w.luminance(px);
    });
}

// Whether RV_BilateralStridedSums runs: the vector paths are on
// (RV_WideLanes), asked once by the driver, which then fills the nodes.
inline bool RV_BilateralWideUsable()
{
    return RV_WideLanes();
}

// The raw wide sums of RV_BILATERAL_LANES pixels, one array per sum (filled
// by RV_BilateralStridedCore of RV_bilateral-inl.h).
struct RV_BilateralLaneSums
{
    alignas(64) float W[RV_BILATERAL_LANES], D[RV_BILATERAL_LANES], S[RV_BILATERAL_LANES];
    alignas(64) float A0[RV_BILATERAL_LANES], A1[RV_BILATERAL_LANES], A2[RV_BILATERAL_LANES];
};

// The sums of RV_BilateralSumsAt for the pixels x, x + s, .. x + (lanes - 1) s
// of row y (lanes <= RV_BILATERAL_LANES) by `core`, the user's dispatched
// call of RV_BilateralStridedCore<Power, Differences> over values.nodes
// (called as core(grid, nodes, x, y, L0, ownRGB, ownL, rangeOffset, sums)). A
// pixel without any sample weight takes the fallback of RV_BilateralSumsAt.
template <bool FromPlane, bool Power, bool Differences, class Core>
void RV_BilateralStridedSums(const RV_BilateralValues& v, const RV_BilateralNodes& nodes, const RV_OpLumWeights& w,
                             int x, int y, int lanes, const int* L0, RV_BilateralSums* out, float rangeOffset,
                             Core&& core)
{
    const int s = v.grid->step();
    const size_t width = (size_t)v.width;
    alignas(64) float R[RV_BILATERAL_LANES] = {}, G[RV_BILATERAL_LANES] = {}, B[RV_BILATERAL_LANES] = {};
    alignas(64) int L1[RV_BILATERAL_LANES] = {};
    if (v.grid->centreWeight(x, y) > 0.0f)
        for (int j = 0; j < lanes; ++j)
        {
            const size_t at = (size_t)y * width + (size_t)(x + j * s);
            const uint16_t* px = v.source + at * 3;
            R[j] = (float)px[0];
            G[j] = (float)px[1];
            B[j] = (float)px[2];
            L1[j] = FromPlane ? (int)v.lumplane[at] : (int)w.luminance(px);
        }
    const float* own[3] = {R, G, B};
    RV_BilateralLaneSums sums;
    core(*v.grid, nodes, x, y, L0, own, L1, rangeOffset, sums);
    for (int j = 0; j < lanes; ++j)
    {
        RV_BilateralSums& o = out[j];
        if (!(sums.W[j] > 0.0f))
        {
            o = RV_BilateralAlone(v.source + ((size_t)y * width + (size_t)(x + j * s)) * 3,
                                  Power ? RV_temp_table[0] : 0.0f);
            continue;
        }
        o.W = sums.W[j];
        o.D = Differences ? sums.D[j] : 0.0f;
        o.S = Power ? sums.S[j] : 0.0f;
        o.A[0] = sums.A0[j];
        o.A[1] = sums.A1[j];
        o.A[2] = sums.A2[j];
    }
}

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
