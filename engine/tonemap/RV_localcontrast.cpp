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
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "engine/tonemap/RV_localcontrast.cpp"
#include <hwy/foreach_target.h>  // before highway.h
#include <hwy/highway.h>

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
#include "engine/core/RV_vector-inl.h"
#include "engine/core/RV_vector.h"
#include "engine/tonemap/RV_tmtables.h"
#include "engine/tonemap/RV_tonal.h"

#ifndef RV_LOCALCONTRAST_SHARED
#define RV_LOCALCONTRAST_SHARED
namespace
{
// The most pixels the vector paths take side by side: the grid's weight rows
// and the rows of grid nodes leave room for as many lanes beyond a window.
constexpr int kWideBatch = 16;

// Local Contrast with the global luminance weights outside panorama mode, a
// row at a time (contrastRowWide): the picture, the grid and the values of
// the run; with the grid nodes (values.lumnodes) the row's centre indices
// and window sums go to the scratch rows Lc, rowW and rowL (a row each).
struct WideContrast
{
    const uint16_t* source;
    const uint16_t* lumpic;
    uint16_t* dest;
    int width;
    const RV_OpGridRows* grid;
    float lumr, lumg, lumb, strength;
    const int* nodes;
    int nodeColumns;
    int* Lc;
    float* rowW;
    float* rowL;
};
}  // namespace
#endif

// Pixels side by side: they read the same grid samples, each lane with its
// own weight (0 outside its window), and each lane keeps its own sums in the
// order of RV_OpGridRows::visit (every multiply and add rounds on its own, the
// same bits as one pixel at a time; adding a sample of weight 0 leaves a sum's
// bits).
HWY_BEFORE_NAMESPACE();
namespace
{
namespace HWY_NAMESPACE
{
using namespace RV_Vector::HWY_NAMESPACE;

// At most kWideBatch lanes (all of them on every x86-64 target).
using DF = hn::CappedTag<float, kWideBatch>;
using DI = hn::RebindToSigned<DF>;
using VF = hn::Vec<DF>;
using VI = hn::Vec<DI>;

int wideLanes()
{
    return (int)hn::Lanes(DF());
}

// One sample: its luminance ln per lane, each lane's spatial weight sp, and
// the lanes' centre indices c. RV_temp3_table[d] is 1 / (d / 65535 + 0.01)
// up to 65535: the same division here (a gather costs more); beyond, which
// only a centre above 65535 reaches (kBeyond), the table.
template <bool kBeyond>
HWY_INLINE void wideAdd(VI c, VI ln, VF sp, VF& accw, VF& accl)
{
    const DF df;
    const DI di;
    const VI d = hn::Abs(hn::Sub(c, ln));
    VF range = hn::Div(hn::Set(df, 1.0f),
                       hn::Add(hn::Mul(hn::ConvertTo(df, d), hn::Set(df, RV_INV65535)), hn::Set(df, 0.01f)));
    if (kBeyond)
    {
        const auto beyondTable = hn::Gt(d, hn::Set(di, 65535));
        range = hn::IfThenElse(hn::RebindMask(df, beyondTable),
                               RV_Gather(df, RV_temp3_table, hn::IfThenElseZero(beyondTable, d)), range);
    }
    const VF wgt = hn::Mul(sp, range);
    accw = hn::Add(accw, wgt);
    accl = hn::Add(accl, hn::Mul(wgt, hn::ConvertTo(df, ln)));
}

// Whether a lane's centre index lies beyond 65535 (a luminance of 1 or more).
HWY_INLINE bool anyBeyond(VI c)
{
    return !hn::AllFalse(DI(), hn::Gt(c, hn::Set(DI(), 65535)));
}

// The window sums of the pixels x, x + 1, .. of row y: the grid samples of the
// columns the lanes' windows reach in each row (within the picture, so a
// window an image side cuts keeps only the samples inside), then the pixels
// themselves (`own` their luminances, `ownWeight` their weights as samples of
// their own windows).
template <bool kBeyond>
HWY_INLINE void windowSums(const RV_OpGridRows& grid, const uint16_t* lumpic, int width, int x, int y, VI c, VI own,
                           VF ownWeight, VF& accw, VF& accl)
{
    const DF df;
    const DI di;
    const int n = (int)hn::Lanes(df);
    accw = hn::Zero(df);
    accl = hn::Zero(df);
    const int s = grid.step();
    const int g1 = grid.lastRow(y);
    for (int g = grid.firstRow(y); g <= g1; g += s)
    {
        const int i = g - y;
        const int fx = grid.farColumns(i);
        // Lane j reads the weight of column col at [x + j - col].
        const float* wrow = grid.weights(i) + x;
        const uint16_t* lumrow = lumpic + (size_t)g * (size_t)width;
        const int c1 = RV_imin(width - 1, x + n - 1 + fx);
        for (int col = RV_OpGridUp(RV_imax(0, x - fx), s); col <= c1; col += s)
            wideAdd<kBeyond>(c, hn::Set(di, (int32_t)lumrow[col]), hn::LoadU(df, wrow - col), accw, accl);
    }
    wideAdd<kBeyond>(c, own, ownWeight, accw, accl);
}

// windowSums of Lanes() pixels from x, for the pixel loops: `centre`, `own`
// and `ownWeight` hold a value per lane, the sums go to sw and sl.
void sumsWide(const RV_OpGridRows& grid, const uint16_t* lumpic, int width, int x, int y, const int* centre,
              const int* own, const float* ownWeight, float* sw, float* sl)
{
    const DF df;
    const DI di;
    const VI c = hn::LoadU(di, centre);
    VF accw, accl;
    if (anyBeyond(c))
        windowSums<true>(grid, lumpic, width, x, y, c, hn::LoadU(di, own), hn::LoadU(df, ownWeight), accw, accl);
    else
        windowSums<false>(grid, lumpic, width, x, y, c, hn::LoadU(di, own), hn::LoadU(df, ownWeight), accw, accl);
    hn::StoreU(accw, df, sw);
    hn::StoreU(accl, df, sl);
}

// The window sums of the pixels x, x + s, .. x + (Lanes() - 1) s of row y (s
// the loop step; lanes past the ones asked for any value), whose windows no
// side edge cuts: pixels one step apart have the same window offsets, so in
// every grid row lane j reads the nodes k + j, k + j + 1, .. of the row with
// the weights every lane shares, in the order of windowSums less its samples
// of weight 0, then the pixel itself: the same bits.
template <bool kBeyond>
HWY_INLINE void stridedSums(const RV_OpGridRows& grid, const int* nodes, int columns, int x, int y, VI c, VI own,
                            float ownWeight, VF& accw, VF& accl)
{
    const DF df;
    const DI di;
    accw = hn::Zero(df);
    accl = hn::Zero(df);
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
            wideAdd<kBeyond>(c, hn::LoadU(di, node), hn::Set(df, wrow[-col]), accw, accl);
    }
    wideAdd<kBeyond>(c, own, hn::Set(df, ownWeight), accw, accl);
}

// The centres of the lanes' pixels from their channels' 16-bit values:
// channels and luminance on the 0..1 scale, and the index Lc =
// RV_TonalIndexLimited(L, RV_TM_MAX_TABLE_INDEX).
HWY_INLINE void centres(const WideContrast& wc, VI ri, VI gi, VI bi, VF& R, VF& G, VF& B, VF& L, VI& Lc)
{
    const DF df;
    const DI di;
    const VF inv = hn::Set(df, RV_INV65535);
    R = hn::Mul(hn::ConvertTo(df, ri), inv);
    G = hn::Mul(hn::ConvertTo(df, gi), inv);
    B = hn::Mul(hn::ConvertTo(df, bi), inv);
    L = RV_Luminance(df, R, G, B, wc.lumr, wc.lumg, wc.lumb);
    const VF scaled = hn::Mul(L, hn::Set(df, 65535.0f));
    const auto top = hn::Ge(scaled, hn::Set(df, (float)RV_TM_MAX_TABLE_INDEX));
    const auto inside = hn::AndNot(top, hn::Gt(scaled, hn::Zero(df)));
    Lc = hn::IfThenElse(hn::RebindMask(di, top), hn::Set(di, RV_TM_MAX_TABLE_INDEX),
                        RV_TruncateWhere(df, inside, scaled));
}

// A channel c of finishPixel<eLocalContrast>: RV_clamp(c q, 0, 1), the mask
// mix with k (u = 1 - k), RV_TonalToChannel.
HWY_INLINE VI contrastChannel(VF c, VF q, VF u, VF k)
{
    const DF df;
    const VF zero = hn::Zero(df), one = hn::Set(df, 1.0f);
    VF e = hn::Mul(c, q);
    e = hn::IfThenElse(hn::Lt(e, zero), zero, e);
    e = hn::IfThenElse(hn::Gt(e, one), one, e);
    return RV_UnitToChannel(df, hn::Add(hn::Mul(c, u), hn::Mul(e, k)));
}

// finishPixel<eLocalContrast> of the lanes' pixels from their window sums,
// written to dst as 16-bit channels.
HWY_INLINE void finishContrast(const WideContrast& wc, VF R, VF G, VF B, VF L, VI Lc, VF accw, VF accl, uint16_t* dst)
{
    const DF df;
    const DI di;
    const VF zero = hn::Zero(df), one = hn::Set(df, 1.0f);
    // Without any sample the pixel stands for its own neighbourhood.
    const VF A = hn::IfThenElse(hn::Gt(accw, zero), hn::Div(hn::Div(accl, accw), hn::Set(df, 65535.0f)),
                                hn::Mul(hn::ConvertTo(df, Lc), hn::Set(df, RV_INV65535)));
    const VF d = hn::Sub(L, A);
    const auto up = hn::Ge(d, zero);
    const VF st = hn::Mul(hn::Set(df, wc.strength),
                          RV_Gather(df, RV_temp4_table, RV_TableIndex(df, hn::IfThenElse(up, d, hn::Neg(d)))));
    const VF Ld = hn::IfThenElse(up, hn::Add(L, st), hn::Sub(L, st));
    const VF q = hn::Div(Ld, hn::Add(L, hn::Set(df, 0.001f)));
    const VF k = RV_Gather(df, RV_temp2_table, Lc);
    const VF u = hn::Sub(one, k);
    RV_StoreChannels(di, contrastChannel(R, q, u, k), contrastChannel(G, q, u, k), contrastChannel(B, q, u, k), dst);
}

// Local Contrast with the global luminance weights outside panorama mode, row
// y: the centres from the source, the window sums (with the grid nodes those
// of the pixels whose windows no side cuts, x in [widest, last], a step apart
// first), the finish; every lane the operations of the one-pixel path in
// their order. Returns the pixels done (whole runs), the rest of the row is
// left to the pixel loop.
int contrastRowWide(const WideContrast& wc, int y)
{
    const DF df;
    const DI di;
    const int n = (int)hn::Lanes(df);
    const int w = wc.width;
    const RV_OpGridRows& grid = *wc.grid;
    const uint16_t* src = wc.source + (size_t)y * (size_t)w * 3;
    const uint16_t* lumrow = wc.lumpic + (size_t)y * (size_t)w;
    uint16_t* dst = wc.dest + (size_t)y * (size_t)w * 3;
    HWY_ALIGN float ownWeight[hn::MaxLanes(df)];
    const int widest = grid.farColumns(), last = w - 1 - widest;
    if (wc.nodes)
    {
        // The centre indices of the whole row (its last run padded), then
        // the window sums of the pixels a step apart.
        for (int x = 0; x < w; x += n)
        {
            const int m = RV_imin(n, w - x);
            VI ri, gi, bi, Lc;
            if (m == n)
                RV_LoadChannels(di, src + (size_t)x * 3, ri, gi, bi);
            else
                RV_LoadChannelsN(di, src + (size_t)x * 3, (size_t)m, ri, gi, bi);
            VF R, G, B, L;
            centres(wc, ri, gi, bi, R, G, B, L, Lc);
            if (m == n)
                hn::StoreU(Lc, di, wc.Lc + x);
            else
                RV_StoreN(di, Lc, wc.Lc + x, (size_t)m);
        }
        const int t = grid.step();
        for (int x = widest; x <= last; x += n * t)
        {
            const int span = RV_imin(n * t, last - x + 1);
            for (int q = 0; q < t && q < span; ++q)
            {
                const int lanes = (span - q + t - 1) / t;
                HWY_ALIGN int32_t centre[hn::MaxLanes(di)] = {}, own[hn::MaxLanes(di)] = {};
                for (int j = 0; j < lanes; ++j)
                {
                    centre[j] = wc.Lc[x + q + j * t];
                    own[j] = lumrow[x + q + j * t];
                }
                const VI c = hn::Load(di, centre);
                VF accw, accl;
                if (anyBeyond(c))
                    stridedSums<true>(grid, wc.nodes, wc.nodeColumns, x + q, y, c, hn::Load(di, own),
                                      grid.centreWeight(x + q, y), accw, accl);
                else
                    stridedSums<false>(grid, wc.nodes, wc.nodeColumns, x + q, y, c, hn::Load(di, own),
                                       grid.centreWeight(x + q, y), accw, accl);
                HWY_ALIGN float sw[hn::MaxLanes(df)], sl[hn::MaxLanes(df)];
                hn::Store(accw, df, sw);
                hn::Store(accl, df, sl);
                for (int j = 0; j < lanes; ++j)
                {
                    wc.rowW[x + q + j * t] = sw[j];
                    wc.rowL[x + q + j * t] = sl[j];
                }
            }
        }
    }
    int x = 0;
    for (; x + n <= w; x += n)
    {
        VI ri, gi, bi, Lc;
        RV_LoadChannels(di, src + (size_t)x * 3, ri, gi, bi);
        VF R, G, B, L;
        centres(wc, ri, gi, bi, R, G, B, L, Lc);
        VF accw, accl;
        if (wc.nodes && x >= widest && x + n - 1 <= last)
        {
            accw = hn::LoadU(df, wc.rowW + x);
            accl = hn::LoadU(df, wc.rowL + x);
        }
        else
        {
            for (int j = 0; j < n; ++j)
                ownWeight[j] = grid.centreWeight(x + j, y);
            const VI own = hn::BitCast(di, RV_LoadU16(di, lumrow + x));
            if (anyBeyond(Lc))
                windowSums<true>(grid, wc.lumpic, w, x, y, Lc, own, hn::Load(df, ownWeight), accw, accl);
            else
                windowSums<false>(grid, wc.lumpic, w, x, y, Lc, own, hn::Load(df, ownWeight), accw, accl);
        }
        finishContrast(wc, R, G, B, L, Lc, accw, accl, dst + (size_t)x * 3);
    }
    return x;
}
}  // namespace HWY_NAMESPACE
}  // namespace
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace
{
HWY_EXPORT(wideLanes);
HWY_EXPORT(sumsWide);
HWY_EXPORT(contrastRowWide);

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
    // the samples; the weight rows laid out for the vector paths' lanes.
    static std::unique_ptr<RV_OpGridRows> makeGrid(const RV_TonemapValues& v, const RV_Params* params)
    {
        const int r = RV_iclamp(v.kernelsize, 1, RV_MAX_TM_KERNELSIZE);
        int reach = r;
        for (int ky = -r; ky <= r; ++ky)
            reach = RV_imax(reach, RV_iclamp(params->lx[RV_LX_CENTER + ky], 0, RV_MAX_TM_KERNELSIZE));
        // Without a table the columns wrap through one of the grid's own.
        return std::unique_ptr<RV_OpGridRows>(new RV_OpGridRows(v.sizex, v.sizey, r, RV_imax(1, v.loopstep), reach,
                                                                v.panorama, v.wrap, params, true, kWideBatch));
    }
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
    // The pixels the vector paths take side by side (0: the one-pixel paths).
    const int lanes = RV_WideLanes() ? HWY_DYNAMIC_DISPATCH(wideLanes)() : 0;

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

    // Local Contrast with the global weights outside panorama mode: every
    // row in whole runs of lanes first (with the grid nodes, the window sums
    // of the pixels whose windows no side cuts a step apart), the rest of
    // the row one pixel at a time.
    const bool wholeRows = lanes > 0 && OP == eLocalContrast && !adaptive && !walk.panorama;
    std::vector<int> rowLc;
    std::vector<float> rowW, rowL;
    if (wholeRows && v.lumnodes)
    {
        rowLc.resize((size_t)walk.w);
        rowW.resize((size_t)walk.w);
        rowL.resize((size_t)walk.w);
    }
    const WideContrast wc{v.source, v.lumpic, v.dest,     walk.w,           &grid,        lumr,        lumg,
                          lumb,     s,        v.lumnodes, v.lumnodeColumns, rowLc.data(), rowW.data(), rowL.data()};

    const int t = grid.step();
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const size_t rowAt = (size_t)y * walk.w;
        uint16_t* dst = v.dest + rowAt * 3;
        const int g0 = grid.firstRow(y), g1 = grid.lastRow(y);
        int x = wholeRows ? HWY_DYNAMIC_DISPATCH(contrastRowWide)(wc, y) : 0;
        while (x < walk.w)
        {
            if (lanes > 0 && grid.inside(x, lanes))
            {
                // The window sums of the lanes' pixels side by side.
                Centre c[kWideBatch];
                alignas(64) int centre[kWideBatch], own[kWideBatch];
                alignas(64) float ownWeight[kWideBatch], sw[kWideBatch], sl[kWideBatch];
                for (int j = 0; j < lanes; ++j)
                {
                    c[j] = centreOf(rowAt + x + j);
                    centre[j] = c[j].Lc;
                    own[j] = v.lumpic[rowAt + x + j];
                    ownWeight[j] = grid.centreWeight(x + j, y);
                }
                HWY_DYNAMIC_DISPATCH(sumsWide)(grid, v.lumpic, walk.w, x, y, centre, own, ownWeight, sw, sl);
                for (int j = 0; j < lanes; ++j)
                    finishPixel<OP>(c[j], sw[j], sl[j], s, dst + (size_t)(x + j) * 3);
                x += lanes;
                continue;
            }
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
                             kWideBatch);
    values.grid = &grid;
    std::vector<int> lumnodes;
    if (contrast && !adaptive && !panorama && RV_WideLanes() && grid.step() < 8)
    {
        // lumpic at the grid nodes, for the pixels taken a run of lanes
        // steps at a time (their lanes read past a row's end into the
        // zeros). Neighbouring pixels side by side read about lanes / step
        // grid columns per row more than one of them: from a step of 8 on
        // that costs less than the extra passes of the steps (measured with
        // sixteen lanes at 24 MP, step 23).
        const int t = grid.step();
        const int gridColumns = (width + t - 1) / t, gridRows = (height + t - 1) / t;
        const int columns = gridColumns + kWideBatch + 2 * grid.farColumns() / t + 2;
        lumnodes.assign((size_t)columns * (size_t)gridRows, 0);
        for (int gy = 0; gy < gridRows; ++gy)
            for (int gx = 0; gx < gridColumns; ++gx)
                lumnodes[(size_t)gy * (size_t)columns + (size_t)gx] =
                    lumpic[(size_t)gy * (size_t)t * (size_t)width + (size_t)gx * (size_t)t];
        values.lumnodes = lumnodes.data();
        values.lumnodeColumns = columns;
    }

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
#endif  // HWY_ONCE
