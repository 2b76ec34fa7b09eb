// The edge enhancers: local luminance detail raised with an edge-preserving
// (bilateral) weighting of the neighbourhood.
//
// "Kantenverstärker" (RV_calcPixelEnhance, type "enhance", pano 1): slot 0
// "Radius" (1..500 px, default 0.7): r = trunc(500 slot 0 psf ukm) on the
// loop-step grid, at least 1; slot 1 "Makrodetail" (0..100 %, 0.6) the detail
// amount; slot 2 "Mikrodetail" (0..100 %, 0.1) the micro share; slot 3 the
// curve "Maskierung". Per neighbour d = L0 - L1, w = gauss(kx, ky) /
// (|d| / 65535 + 0.001); D = sum sign(d) w sqrt(|d| / 65535) / sum w;
// F = detail ((1 - micro)(1 + 1.3 D) + micro (1 + 5 D / (|c| + 0.001)))
// + 1 - detail; each channel c (1 - M) + c F M, clamped. Macro detail 0 gives
// F = 1: the image passes (up to the float round trip).
// "Farbton Kantenverstärker" (RV_calcPixelColorEnhance, "enhance", pano 1):
// slot 0 "Radius" (0.7), slot 1 "Makrodetail" (0.5): exponent 1 - 0.5 slot 1
// of the detail response, slot 2 "Mikrodetail" (0.2), slot 3 colour "Farbton"
// (white). The response D and the weighted mean colour A give
// F = (1 - micro)(1 + D) + micro (1 + 5 D / (|c| + 0.001)), applied with the
// hue weight V = (1 - mean |h - A / |A||)^24 of the target hue h (each
// component + 0.001, normalised: black is the grey direction). No mask.
// "künstlerischer Kantenverstärker" (RV_calcPixelArtworkEnhance, "artwork",
// pano 1): slot 0 "Radius" (0.5), slot 1 "Detail" (0.5): exponent
// 0.501 - 0.5 slot 1. Kernel factor 1 / r^2, so the window is practically
// unweighted; a first walk gives the weighted mean luminance Lm, a second the
// response D around Lm; each channel c (1 + D), clamped. No mask.
// Slots after these (combo, geometry) are not read.
//
// The plain and the hue enhancer compare the centre with its neighbours on
// the luminance plane (both in the 14-bit weights): the centre's float
// luminance lies one or two steps above its plane value, and the range weight
// 1 / (|d| / 65535 + 0.001) would turn that offset into a response that
// brightens every flat area by about one percent. The float luminance index
// picks the mask. The artistic enhancer rounds its weighted mean luminance
// Lm to the nearest step: truncated, a mean of equal values can fall one step
// below them, and the response (1/65535)^power (about 0.19 at "Detail" 0.7)
// would darken flat areas by that share. A flat image therefore passes
// unchanged through all three.
//
// The window is the outline on the picture's shared sample grid of the loop
// step (RV_OpGridRows: the samples at its ends enter with a fraction, so a
// bright edge leaves no bands one step apart), and the pixel itself.
// Passes: luminance plane, kernel weights (over the outline's whole reach),
// one table pass, row task (progress after every batch). Neighbour
// luminances come from the plane; the plain and artistic enhancers write the
// destination directly (they read the source only at the pixel they write),
// the hue enhancer, which reads its neighbours' colours, writes a work image
// in the scratch buffer that is copied at the end. So all three run in place.
// A pixel without any sample in its neighbourhood (a loop step beyond a
// one-pixel image) passes unchanged. Result 0, -1 when the scratch buffer or
// the panorama column table cannot be had (nothing written), -2 without a
// buffer.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "engine/enhance/RV_enhance.cpp"
#include <hwy/foreach_target.h>  // before highway.h
#include <hwy/highway.h>

#include "engine/enhance/RV_enhance.h"

#include <cmath>
#include <cstddef>

#include "engine/core/RV_kerneltable.h"
#include "engine/core/RV_samplegrid.h"
#include "engine/core/RV_tables.h"
#include "engine/core/RV_vector-inl.h"
#include "engine/core/RV_vector.h"

#ifndef RV_ENHANCE_SHARED
#define RV_ENHANCE_SHARED
namespace
{
// Pixels side by side in the wide sums at most (the grid's weight rows are
// laid out for that many).
constexpr int kLanes = 16;
}  // namespace
#endif

HWY_BEFORE_NAMESPACE();
namespace
{
namespace HWY_NAMESPACE
{
using namespace RV_Vector::HWY_NAMESPACE;

// At most kLanes lanes: the grid's weight rows reach that far.
using EnhanceDF = hn::CappedTag<float, kLanes>;

// One sample in every lane: plane value ln against the centres c, weighed by
// `spatial`, the range and response weights computed as the table pass fills
// them (RV_temp_table = 1 / (a + 0.001), RV_temp2_table = sqrt(a); a division
// costs less than a gather).
template <class V, class VI>
HWY_INLINE void enhanceAdd(VI c, VI ln, V spatial, V& accw, V& accs)
{
    const EnhanceDF df;
    const hn::RebindToSigned<EnhanceDF> di;
    const auto d = hn::Sub(c, ln);
    const auto a = hn::Min(hn::Abs(d), hn::Set(di, 65535));
    // The two tables' entries at a (up to 65535), computed as their fill
    // computes them: 1 / (a / 65535 + 0.001) and sqrt(a / 65535).
    const auto x = hn::Mul(hn::ConvertTo(df, a), hn::Set(df, RV_INV65535));
    const auto w = hn::Mul(spatial, hn::Div(hn::Set(df, 1.0f), hn::Add(x, hn::Set(df, 0.001f))));
    accw = hn::Add(accw, w);
    // -w r equals -(w r): the sign goes onto the product.
    const auto wr = hn::Mul(w, hn::Sqrt(x));
    const auto negative = hn::BitCast(df, hn::And(d, hn::Set(di, (int32_t)0x80000000u)));
    accs = hn::Add(accs, hn::Xor(wr, negative));
}

// The sums W and S of the pixels x .. x + Lanes - 1 of row y side by side,
// when the windows of all of them lie inside the row (else 0 pixels done):
// they read the same grid samples, each lane with its own weight (0 outside
// its window), and every lane keeps its own sums in the order of
// RV_OpGridRows::visit, contraction off: the same bits as one pixel at a
// time. `plane` is the luminance plane; W and S take kLanes values.
int enhanceSumsWide(const RV_OpGridRows& grid, const uint16_t* plane, size_t width, int x, int y, float* W, float* S)
{
    const EnhanceDF df;
    const hn::RebindToSigned<EnhanceDF> di;
    const int n = (int)hn::Lanes(df);
    if (!grid.inside(x, n))
        return 0;
    const auto c = hn::BitCast(di, RV_LoadU16(df, plane + (size_t)y * width + (size_t)x));
    auto accw = hn::Zero(df), accs = hn::Zero(df);
    const int s = grid.step();
    const int g1 = grid.lastRow(y);
    for (int g = grid.firstRow(y); g <= g1; g += s)
    {
        const int i = g - y;
        const int fx = grid.farColumns(i);
        // Lane j reads the weight of column c at [x + j - c].
        const float* wrow = grid.weights(i) + x;
        const uint16_t* row = plane + (size_t)g * width;
        for (int col = RV_OpGridUp(x - fx, s); col <= x + n - 1 + fx; col += s)
            enhanceAdd(c, hn::Set(di, (int32_t)row[col]), hn::LoadU(df, wrow - col), accw, accs);
    }
    // The pixels themselves (0 for a grid node).
    HWY_ALIGN float own[hn::MaxLanes(df)];
    for (int j = 0; j < n; ++j)
        own[j] = grid.centreWeight(x + j, y);
    enhanceAdd(c, c, hn::Load(df, own), accw, accs);
    hn::StoreU(accw, df, W);
    hn::StoreU(accs, df, S);
    return n;
}
}  // namespace HWY_NAMESPACE
}  // namespace
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace
{
HWY_EXPORT(enhanceSumsWide);

const RV_OpSlot s_enhanceSlots[] = {
    RV_OpSlider("Radius", 1.0f, 500.0f, "px", 0.7f).captions("klein", "groß").radius(),
    RV_OpSlider("Makrodetail", 0.0f, 100.0f, "%", 0.6f).captions("gering", "hoch"),
    RV_OpSlider("Mikrodetail", 0.0f, 100.0f, "%", 0.1f).captions("gering", "hoch"),
    RV_OpSpline("Maskierung", 1.0f).picker(1),
    RV_OpCombo(),
    RV_OpGeometry(),
};
const RV_OpSlot s_colorEnhanceSlots[] = {
    RV_OpSlider("Radius", 1.0f, 500.0f, "px", 0.7f).captions("klein", "groß").radius(),
    RV_OpSlider("Makrodetail", 0.0f, 100.0f, "%", 0.5f).captions("gering", "hoch"),
    RV_OpSlider("Mikrodetail", 0.0f, 100.0f, "%", 0.2f).captions("gering", "hoch"),
    RV_OpColor("Farbton", 1.0f, 1.0f, 1.0f),
    RV_OpCombo(),
    RV_OpGeometry(),
};
const RV_OpSlot s_artworkEnhanceSlots[] = {
    RV_OpSlider("Radius", 1.0f, 500.0f, "px", 0.5f).captions("klein", "groß"),
    RV_OpSlider("Detail", 0.0f, 100.0f, "%", 0.5f).captions("gering", "stark"),
    RV_OpCombo(),
    RV_OpGeometry(),
};

struct EnhanceValues : RV_OpValues
{
    const RV_OpGridRows* grid = nullptr;  // the window's samples and weights
    float micro = 0;       // slot 2 (plain, hue)
    float detail = 0;      // slot 1 (plain)
    float hue[3] = {0, 0, 0};  // unit target hue (hue enhancer)
};

inline int absDifference(int d)
{
    d = d < 0 ? -d : d;
    return d > 65535 ? 65535 : d;
}

// The centre's luminance index trunc((lumr R + lumg G + lumb B) * 65535).
inline int centreIndex(const RV_Params* p, const float c[3])
{
    return RV_OpIndex(p->lumr * c[0] + p->lumg * c[1] + p->lumb * c[2]);
}

// Shared driver: radius, plane, wrap table, kernel weights, tables, row task.
int runEnhancer(int width, int height, const uint16_t* source, uint16_t* dest, RV_Params* params,
                bool artwork, bool workImage, std::initializer_list<RV_OpTable> tables, RV_TaskFunc task)
{
    EnhanceValues v;
    RV_OpRun run(v, width, height, source, dest, params);
    if (!run.ready())
        return run.result();
    const bool haveScratch =
        workImage ? run.useScratchTarget(sizeof(uint16_t)) : run.useDestinationTarget(sizeof(uint16_t));
    if (!haveScratch || (v.panorama && !run.useWrapTable()))
        return RV_ERR_NOMEM;
    v.lumplane = run.planes<uint16_t>();
    int r = RV_OpRadius(500.0f, params->p[0][0], params);
    v.loopstep = RV_OpSampling(&r, 1, params);
    v.radius = r;
    v.kernelscale = artwork ? 1.0f / ((float)r * (float)r) : RV_OpGaussScale(r);
    v.reach = RV_OpOutlineReach(params, r);
    v.detail = params->p[1][0];
    v.micro = params->p[2][0];
    const RV_float3 hue = RV_normalize(RV_float3{params->p[3][2] + 0.001f, params->p[3][3] + 0.001f,
                                                 params->p[3][4] + 0.001f});
    v.hue[0] = hue.x;
    v.hue[1] = hue.y;
    v.hue[2] = hue.z;
    run.lumPass();
    run.kernelWeightPass();
    const RV_OpGridRows grid(v, params, true, kLanes);
    v.grid = &grid;
    run.tablePass(tables);
    run.rowPass(task, 1);
    return run.finish();
}
}  // namespace

const RV_OpDescriptor RV_EnhanceDescriptor = {"RV_calcPixelEnhance", "Kantenverstärker", s_enhanceSlots, 6};
const RV_OpDescriptor RV_ColorEnhanceDescriptor = {"RV_calcPixelColorEnhance", "Farbton Kantenverstärker",
                                                   s_colorEnhanceSlots, 6};
const RV_OpDescriptor RV_ArtworkEnhanceDescriptor = {"RV_calcPixelArtworkEnhance", "künstlerischer Kantenverstärker",
                                                     s_artworkEnhanceSlots, 4};

// ------------------------------------------------------------------ kernel records
namespace
{
constexpr RV_KernelRecord s_kernelRecords[] = {
    RV_Kernel("RV_calcPixelEnhance", RV_calcPixelEnhance, &RV_EnhanceDescriptor)
        .geometry(5).spline(3).size(RV_KSIZE_SLOT0_SCALED, 500),
    RV_Kernel("RV_calcPixelColorEnhance", RV_calcPixelColorEnhance, &RV_ColorEnhanceDescriptor)
        .geometry(5).size(RV_KSIZE_SLOT0_SCALED, 500),
    RV_Kernel("RV_calcPixelArtworkEnhance", RV_calcPixelArtworkEnhance, &RV_ArtworkEnhanceDescriptor)
        .geometry(3).size(RV_KSIZE_SLOT0_SCALED, 500),
};
}  // namespace
RV_KERNEL_FAMILY(RV_Family_enhance, s_kernelRecords);

// ------------------------------------------------------------------ plain

// Tables: RV_temp_table = 1 / (a + 0.001), RV_temp2_table = sqrt(a),
// RV_temp3_table = the masking curve.
void RV_Task_calcPixelEnhanceReduced(TaskFuncParams tp)
{
    const EnhanceValues& v = RV_OpValuesOf<EnhanceValues>(tp);
    const RV_Params* p = tp.params;
    const float* range = RV_temp_table;
    const float* response = RV_temp2_table;
    const float* mask = RV_temp3_table;
    const float detail = v.detail, micro = v.micro;
    const size_t width = (size_t)v.width;
    const bool wide = RV_WideLanes();
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const uint16_t* src = v.source + (size_t)y * width * 3;
        uint16_t* out = v.target + (size_t)y * width * 3;
        float wideW[kLanes], wideS[kLanes];
        int wideAt = -1, wideCount = 0;  // the batch in wideW / wideS: its first pixel, its pixels
        for (int x = 0; x < v.width; ++x)
        {
            const float c[3] = {(float)src[x * 3] * RV_INV65535, (float)src[x * 3 + 1] * RV_INV65535,
                                (float)src[x * 3 + 2] * RV_INV65535};
            const int L0 = centreIndex(p, c);
            const int Lp = v.lumplane[(size_t)y * width + (size_t)x];
            float W = 0.0f, S = 0.0f;
            if (wide && wideAt < 0 && v.grid->inside(x, 1))
            {
                wideCount = HWY_DYNAMIC_DISPATCH(enhanceSumsWide)(*v.grid, v.lumplane, width, x, y, wideW, wideS);
                wideAt = wideCount > 0 ? x : -1;
            }
            if (wideAt >= 0)
            {
                W = wideW[x - wideAt];
                S = wideS[x - wideAt];
                if (x - wideAt == wideCount - 1)
                    wideAt = -1;
            }
            else
            v.grid->visit(x, y, [&](int row, int column, float spatial) {
                const int d = Lp - (int)v.lumplane[(size_t)row * width + (size_t)column];
                const int a = absDifference(d);
                const float w = spatial * range[a];
                W += w;
                S += d < 0 ? -w * response[a] : w * response[a];
            });
            const float D = W > 0.0f ? S / W : 0.0f;
            const float m2 = 1.0f + 1.3f * D;
            const float m1 = 1.0f + 5.0f * D / (sqrtf(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]) + 0.001f);
            const float F = detail * ((1.0f - micro) * m2 + micro * m1) + (1.0f - detail);
            const float M = mask[L0];
            for (int k = 0; k < 3; ++k)
                out[x * 3 + k] = RV_OpToChannel(RV_OpMask(c[k], c[k] * F, M));
        }
    }
}

int RV_calcPixelEnhance(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                        RV_Params* params)
{
    if (!params)
        return RV_ERR_NOBUFFER;
    return runEnhancer(width, height, source, dest, params, false, false,
                       {RV_OpReciprocalTable(RV_temp_table, 0.001f), RV_OpSqrtTable(RV_temp2_table),
                        RV_OpCurveTable(RV_temp3_table, params->p[3])},
                       RV_Task_calcPixelEnhanceReduced);
}

// ------------------------------------------------------------------ hue

// Tables: RV_temp_table = a^power, RV_temp2_table = x^24, RV_temp3_table =
// 1 / (a + 0.001). Reads the neighbours' colours: target = the work image.
void RV_Task_calcPixelColorEnhanceReduced(TaskFuncParams tp)
{
    const EnhanceValues& v = RV_OpValuesOf<EnhanceValues>(tp);
    const float* response = RV_temp_table;
    const float* hueWeight = RV_temp2_table;
    const float* range = RV_temp3_table;
    const float micro = v.micro;
    const float h[3] = {v.hue[0], v.hue[1], v.hue[2]};
    const size_t width = (size_t)v.width;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const uint16_t* src = v.source + (size_t)y * width * 3;
        uint16_t* out = v.target + (size_t)y * width * 3;
        for (int x = 0; x < v.width; ++x)
        {
            const float c[3] = {(float)src[x * 3] * RV_INV65535, (float)src[x * 3 + 1] * RV_INV65535,
                                (float)src[x * 3 + 2] * RV_INV65535};
            const int Lp = v.lumplane[(size_t)y * width + (size_t)x];
            float W = 0.0001f, S = 0.0f, T[3] = {0.0f, 0.0f, 0.0f};
            v.grid->visit(x, y, [&](int row, int column, float spatial) {
                const size_t at = (size_t)row * width + (size_t)column;
                const int d = Lp - (int)v.lumplane[at];
                const int a = absDifference(d);
                const float w = spatial * range[a];
                W += w;
                S += d < 0 ? -w * response[a] : w * response[a];
                const uint16_t* n = v.source + at * 3;
                T[0] += w * (float)n[0];
                T[1] += w * (float)n[1];
                T[2] += w * (float)n[2];
            });
            const float D = S / W;
            const float A[3] = {T[0] / W * RV_INV65535, T[1] / W * RV_INV65535, T[2] / W * RV_INV65535};
            const float length = sqrtf(A[0] * A[0] + A[1] * A[1] + A[2] * A[2]) + 0.001f;
            const float distance =
                fabsf(h[0] - A[0] / length) + fabsf(h[1] - A[1] / length) + fabsf(h[2] - A[2] / length);
            const float V = hueWeight[RV_OpIndex(1.0f - 0.333333f * distance)];
            const float F = (1.0f - micro) * (1.0f + D) +
                            micro * (1.0f + 5.0f * D / (sqrtf(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]) + 0.001f));
            for (int k = 0; k < 3; ++k)
                out[x * 3 + k] = RV_OpToChannel(RV_OpMask(c[k], c[k] * F, V));
        }
    }
}

int RV_calcPixelColorEnhance(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                             RV_Params* params)
{
    if (!params)
        return RV_ERR_NOBUFFER;
    return runEnhancer(width, height, source, dest, params, false, true,
                       {RV_OpPowerTable(RV_temp_table, 1.0f - 0.5f * params->p[1][0]),
                        RV_OpPowerTable(RV_temp2_table, 24.0f), RV_OpReciprocalTable(RV_temp3_table, 0.001f)},
                       RV_Task_calcPixelColorEnhanceReduced);
}

// ------------------------------------------------------------------ artistic

// Tables: RV_temp_table = a^power, RV_temp3_table = 1 / (a + 0.001).
void RV_Task_calcPixelArtworkEnhanceReduced(TaskFuncParams tp)
{
    const EnhanceValues& v = RV_OpValuesOf<EnhanceValues>(tp);
    const RV_Params* p = tp.params;
    const float* response = RV_temp_table;
    const float* range = RV_temp3_table;
    const size_t width = (size_t)v.width;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const uint16_t* src = v.source + (size_t)y * width * 3;
        uint16_t* out = v.target + (size_t)y * width * 3;
        for (int x = 0; x < v.width; ++x)
        {
            const float c[3] = {(float)src[x * 3] * RV_INV65535, (float)src[x * 3 + 1] * RV_INV65535,
                                (float)src[x * 3 + 2] * RV_INV65535};
            const int L0 = centreIndex(p, c);
            float SL = 0.0f, SW = 0.0f;
            v.grid->visit(x, y, [&](int row, int column, float spatial) {
                const int L1 = v.lumplane[(size_t)row * width + (size_t)column];
                const float w = spatial * range[absDifference(L0 - L1)];
                SL += w * (float)L1;
                SW += w;
            });
            const int Lm = SW > 0.0f ? RV_OpIndex16(SL / SW + 0.5f) : 0;
            float W = 0.0f, S = 0.0f;
            v.grid->visit(x, y, [&](int row, int column, float spatial) {
                const int d = Lm - (int)v.lumplane[(size_t)row * width + (size_t)column];
                const int a = absDifference(d);
                const float w = spatial * range[a];
                W += w;
                S += d < 0 ? -w * response[a] : w * response[a];
            });
            const float F = (W > 0.0f ? S / W : 0.0f) + 1.0f;
            for (int k = 0; k < 3; ++k)
                out[x * 3 + k] = RV_OpToChannel(c[k] * F);
        }
    }
}

int RV_calcPixelArtworkEnhance(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                               RV_Params* params)
{
    if (!params)
        return RV_ERR_NOBUFFER;
    return runEnhancer(width, height, source, dest, params, true, false,
                       {RV_OpPowerTable(RV_temp_table, 0.501f - 0.5f * params->p[1][0]),
                        RV_OpReciprocalTable(RV_temp3_table, 0.001f)},
                       RV_Task_calcPixelArtworkEnhanceReduced);
}
#endif  // HWY_ONCE
