// The per-target part of the bilateral neighbourhood (RV_bilateral.h): the
// sums of pixels one loop step apart side by side in vector lanes, one pixel
// a lane, over the grid nodes of RV_BilateralNodes.
//
// Included by a user file after <hwy/foreach_target.h> and <hwy/highway.h>,
// which compile it once per target (the guard below toggles with the
// target, as RV_vector-inl.h's does). The functions live in
// RV_Bilateral::HWY_NAMESPACE, which the user's own HWY_NAMESPACE takes in
// with `using namespace RV_Bilateral::HWY_NAMESPACE;`; the user wraps the
// core it needs in a function of its own there, exports that (HWY_EXPORT)
// and hands its dispatched call to RV_BilateralStridedSums or calls it
// itself. What does not depend on the target (the value blocks, the nodes,
// the one-pixel sums) stays in RV_bilateral.h, compiled once.
#if defined(RV_BILATERAL_INL_H_) == defined(HWY_TARGET_TOGGLE)
#ifdef RV_BILATERAL_INL_H_
#undef RV_BILATERAL_INL_H_
#else
#define RV_BILATERAL_INL_H_
#endif

#include <hwy/highway.h>

#include <cstddef>

#include "engine/core/RV_vector-inl.h"
#include "engine/denoise/RV_bilateral.h"

HWY_BEFORE_NAMESPACE();
namespace RV_Bilateral
{
namespace HWY_NAMESPACE
{
namespace hn = hwy::HWY_NAMESPACE;
using namespace RV_Vector::HWY_NAMESPACE;

// At most RV_BILATERAL_LANES lanes: the nodes' rows run on that far past
// the picture. Highway's lane counts are powers of two, so a run of lanes
// divides RV_BILATERAL_LANES.
using RV_BilateralDF = hn::CappedTag<float, RV_BILATERAL_LANES>;
using RV_BilateralDI = hn::RebindToSigned<RV_BilateralDF>;

// One sample in every lane (its channels R, G, B and luminance L1 per lane)
// against the centres, weighed by `spatial`: weight = spatial x range, the
// range weight 1 / (d / 65535 + rangeOffset) computed for rangeOffset > 0,
// else RV_temp3_table[d].
template <bool Power, bool Differences, class V, class VI>
HWY_INLINE void RV_BilateralWideAdd(VI centre, float rangeOffset, V R, V G, V B, VI L1, V spatial, V& sw, V& sd,
                                    V& ss, V& sa0, V& sa1, V& sa2)
{
    const RV_BilateralDF df;
    const RV_BilateralDI di;
    const VI d = hn::Min(hn::Abs(hn::Sub(centre, L1)), hn::Set(di, 65535));
    V range = hn::Zero(df);
    if (rangeOffset > 0.0f)
        range = hn::Div(hn::Set(df, 1.0f),
                        hn::Add(hn::Mul(hn::ConvertTo(df, d), hn::Set(df, RV_INV65535)), hn::Set(df, rangeOffset)));
    else
        range = RV_Gather(df, RV_temp3_table, d);
    const V weight = hn::Mul(spatial, range);
    sw = hn::Add(sw, weight);
    if (Differences)
        sd = hn::Add(sd, hn::Mul(weight, hn::ConvertTo(df, d)));
    if (Power)
        ss = hn::Add(ss, hn::Mul(weight, RV_Gather(df, RV_temp_table, d)));
    sa0 = hn::Add(sa0, hn::Mul(weight, R));
    sa1 = hn::Add(sa1, hn::Mul(weight, G));
    sa2 = hn::Add(sa2, hn::Mul(weight, B));
}

// The raw sums of the pixels x, x + s, .. x + (RV_BILATERAL_LANES - 1) s of
// row y (s the loop step; lanes past the ones the caller reads any value),
// whose windows no side edge cuts (x >= grid.farColumns() and the last one
// asked for as far from the right side), a run of lanes at a time. Pixels one
// step apart have the same window offsets: in every grid row lane j reads the
// nodes k + j, k + j + 1, .. of the row with the weights every lane shares,
// in the order of RV_OpGridRows::visit, then the pixel itself with `own`
// (R, G, B, L1 per lane in ownRGB[0..2], ownL; read only when the pixels are
// not grid nodes). The table entries come by gather: each lane gets the bits
// of the one-pixel sums of one pixel. L0 holds the centre luminances;
// `rangeOffset` as in RV_BilateralWideAdd.
template <bool Power, bool Differences>
void RV_BilateralStridedCore(const RV_OpGridRows& grid, const RV_BilateralNodes& nodes, int x, int y, const int* L0,
                             const float* const* ownRGB, const int* ownL, float rangeOffset, RV_BilateralLaneSums& out)
{
    const RV_BilateralDF df;
    const RV_BilateralDI di;
    const int n = (int)hn::Lanes(df);
    const int s = grid.step();
    const int g0 = grid.firstRow(y), g1 = grid.lastRow(y);
    // The pixels themselves (0 for grid nodes: all lanes or none).
    const float own = grid.centreWeight(x, y);
    for (int lane = 0; lane < RV_BILATERAL_LANES; lane += n)
    {
        const auto centre = hn::LoadU(di, L0 + lane);
        auto sw = hn::Zero(df), sd = hn::Zero(df), ss = hn::Zero(df);
        auto sa0 = hn::Zero(df), sa1 = hn::Zero(df), sa2 = hn::Zero(df);
        for (int g = g0; g <= g1; g += s)
        {
            const int i = g - y;
            const int fx = grid.farColumns(i);
            // The weight of grid column c: at [x - c].
            const float* wrow = grid.weights(i) + x;
            int c = RV_OpGridUp(x - fx, s);
            const size_t at = (size_t)(g / s) * (size_t)nodes.columns + (size_t)(c / s) + (size_t)lane;
            const float* R = nodes.r.data() + at;
            const float* G = nodes.g.data() + at;
            const float* B = nodes.b.data() + at;
            const int* L1 = nodes.lum.data() + at;
            for (; c <= x + fx; c += s, ++R, ++G, ++B, ++L1)
                RV_BilateralWideAdd<Power, Differences>(centre, rangeOffset, hn::LoadU(df, R), hn::LoadU(df, G),
                                                        hn::LoadU(df, B), hn::LoadU(di, L1), hn::Set(df, wrow[-c]),
                                                        sw, sd, ss, sa0, sa1, sa2);
        }
        if (own > 0.0f)
            RV_BilateralWideAdd<Power, Differences>(
                centre, rangeOffset, hn::LoadU(df, ownRGB[0] + lane), hn::LoadU(df, ownRGB[1] + lane),
                hn::LoadU(df, ownRGB[2] + lane), hn::LoadU(di, ownL + lane), hn::Set(df, own), sw, sd, ss, sa0, sa1,
                sa2);
        hn::StoreU(sw, df, out.W + lane);
        hn::StoreU(sd, df, out.D + lane);
        hn::StoreU(ss, df, out.S + lane);
        hn::StoreU(sa0, df, out.A0 + lane);
        hn::StoreU(sa1, df, out.A1 + lane);
        hn::StoreU(sa2, df, out.A2 + lane);
    }
}
}  // namespace HWY_NAMESPACE
}  // namespace RV_Bilateral
HWY_AFTER_NAMESPACE();

#endif
