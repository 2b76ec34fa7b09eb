// Local colour operators over a bilateral neighbourhood: the automatic local
// white balance, the colour contrast and the chromatic aberration correction.
//
// The shared scheme: radius R = trunc(Rmax v psf ukm) from slot 0 (at least
// 1), the first two on the picture's shared sample grid of the loop step
// (RV_OpGridRows: the samples at the window's ends enter with a fraction, so
// a bright edge leaves no bands one step apart; the pixel itself is one of
// the samples); spatial weights
// localexp = exp(-min(1, d^2 w0 / 65535)) filled by the kernel weight pass for
// the rows -R..R and every column of the outline lx; range weights
// 1 / (|L0 - L1| / 65535 + eps) by the luminance difference to the centre.
// The walk stays inside the image, or wraps the columns in panorama mode.
// Each writes a work image in the scratch buffer that replaces the
// destination at the end, so all three run in place. Progress after every
// batch. Result 0, -1 when the work image or the luminance map cannot be had
// (nothing written), -2 without a buffer. Combo and geometry slots are not read.
//
// "automatischer lokaler Weißabgleich" (RV_calcPixelLocalWhitebalance, type
// "color", pano 1): slot 0 "Radius" (1..500 px, 0.5; Rmax 500, loop step,
// w0 = 65535 / (2 R^2)), slot 1 "Stärke" (0..100 %, 0.5) S = 0.45 v; eps 0.001;
// luminance map on the heap. The weighted mean colour, squared (RV_temp_table)
// and normalised to its largest channel, is the local white a; with
// v = mean(a) + 1 each channel is multiplied by (v - a_c)^2 S + (1 - S).
//
// "Color Contrast" (RV_calcPixelColorContrast, type "color", pano 1): slot 0
// "Radius" (1..500 px, 0.5; as above), slot 1 "Stärke" (-100..300 %, 0.5)
// S = 8 (v - 0.25), slot 2 "Maskierung" (RV_temp2_table); eps 0.010000001;
// neighbour luminance computed in the walk. With the local means m_c,
// k = S / 7, t_c = k m_c + L (1 - k) +- S curve(|v_c - m_c|), curve
// u^(1 + 4u) (RV_temp4_table), o_c = v_c t_c / (L + 0.001) in 0..1, masked.
//
// "chromatische Aberrationen korrigieren" (RV_calcPixelChromaticAberration,
// type "color", pano 1): slot 0 "Radius" (hidden, shown 1..50 px, 0.4; Rmax 30,
// step 1, w0 = 65535 / R^2), slot 1 "Schärfe" (0..100 %, 0.5) P = 20 v; eps
// 0.05; luminance map in the scratch buffer. m = weighted mean of
// |dr| + |dg| + |db| / 3 in 0..1 less 0.02, t = P m in 0..1, and the pixel
// moves towards its own luminance by t.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "engine/colour/RV_localcolour.cpp"
#include <hwy/foreach_target.h>  // before highway.h
#include <hwy/highway.h>

#include "engine/colour/RV_colourcast.h"

#include "engine/core/RV_samplegrid.h"
#include "engine/core/RV_kernelregistry.h"
#include "engine/denoise/RV_bilateral-inl.h"
#include "engine/denoise/RV_bilateral.h"
#include "engine/core/RV_kerneltable.h"
#include "engine/core/RV_tables.h"

#include <vector>

// Colour contrast's sums of pixels one loop step apart side by side (no
// power sum, no differences; the range weight from RV_temp3_table).
HWY_BEFORE_NAMESPACE();
namespace
{
namespace HWY_NAMESPACE
{
using namespace RV_Bilateral::HWY_NAMESPACE;

void contrastLanes(const RV_OpGridRows& grid, const RV_BilateralNodes& nodes, int x, int y, const int* L0,
                   const float* const* ownRGB, const int* ownL, RV_BilateralLaneSums& out)
{
    RV_BilateralStridedCore<false, false>(grid, nodes, x, y, L0, ownRGB, ownL, 0.0f, out);
}
}  // namespace HWY_NAMESPACE
}  // namespace
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace
{
HWY_EXPORT(contrastLanes);

const RV_OpSlot s_whitebalanceSlots[] = {
    RV_OpSlider("Radius", 1.0f, 500.0f, "px", 0.5f).captions("klein", "groß").radius(),
    RV_OpSlider("Stärke", 0.0f, 100.0f, "%", 0.5f).captions("gering", "stark"),
    RV_OpCombo(),
    RV_OpGeometry(),
};
const RV_OpSlot s_contrastSlots[] = {
    RV_OpSlider("Radius", 1.0f, 500.0f, "px", 0.5f).captions("klein", "groß").radius(),
    RV_OpSlider("Stärke", -100.0f, 300.0f, "%", 0.5f).captions("gering", "stark"),
    RV_OpSpline("Maskierung", 1.0f).picker(1),
    RV_OpCombo(),
    RV_OpGeometry(),
};
const RV_OpSlot s_aberrationSlots[] = {
    RV_OpSlider("Radius", 1.0f, 50.0f, "px", 0.4f).captions("klein", "groß").radius().hidden(),
    RV_OpSlider("Schärfe", 0.0f, 100.0f, "%", 0.5f).captions("gering", "hoch"),
    RV_OpCombo(),
    RV_OpGeometry(),
};

struct LocalValues : RV_OpValues
{
    float strength = 0;  // S or P
    const RV_OpGridRows* grid = nullptr;  // the strided window's samples and weights
    const RV_BilateralNodes* nodes = nullptr;  // the grid nodes side by side (wide lanes only)
};

// Radius, loop step, outline reach and spatial scale of the scheme.
void setUpNeighbourhood(LocalValues& v, const RV_Params* params, float maxRadius, bool loopStep)
{
    int r = RV_imin(RV_OpRadius(maxRadius, params->p[0][0], params), (int)maxRadius);
    if (loopStep)
        v.loopstep = RV_OpSampling(&r, 1, params);
    else
        v.loopstep = 1;
    if (r < 1)
        r = 1;
    v.radius = r;
    v.reach = RV_OpOutlineReach(params, r);
    v.kernelscale = loopStep ? RV_OpGaussScale(r) : 65535.0f / ((float)r * (float)r);
}

inline int absDiff(int a, int b)
{
    return a > b ? a - b : b - a;
}

// The centre luminance trunc((lumr r + lumg g + lumb b) 65535) of a pixel.
inline int centreLuminance(const RV_Params* p, const uint16_t* px)
{
    return RV_OpIndex(p->lumr * (px[0] * RV_INV65535) + p->lumg * (px[1] * RV_INV65535) +
                      p->lumb * (px[2] * RV_INV65535));
}
}  // namespace

const RV_OpDescriptor RV_LocalWhitebalanceDescriptor = {"RV_calcPixelLocalWhitebalance",
                                                        "automatischer lokaler Weißabgleich", s_whitebalanceSlots, 4};
const RV_OpDescriptor RV_ColorContrastDescriptor = {"RV_calcPixelColorContrast", "Color Contrast", s_contrastSlots, 5};
const RV_OpDescriptor RV_ChromaticAberrationDescriptor = {
    "RV_calcPixelChromaticAberration", "chromatische Aberrationen korrigieren", s_aberrationSlots, 4};

// ------------------------------------------------------------------ kernel records
namespace
{
constexpr RV_KernelRecord s_kernelRecords[] = {
    RV_Kernel("RV_calcPixelLocalWhitebalance", RV_calcPixelLocalWhitebalance, &RV_LocalWhitebalanceDescriptor)
        .geometry(3).size(RV_KSIZE_SLOT0_SCALED, 500).idle(RV_KIDLE_SLOT1_OFF)
        .cpuFlag(&forceCPU_RV_calcPixelLocalWhiteBalance),
    RV_Kernel("RV_calcPixelChromaticAberration", RV_calcPixelChromaticAberration, &RV_ChromaticAberrationDescriptor)
        .geometry(3).size(RV_KSIZE_SLOT0_SCALED, 30),
    RV_Kernel("RV_calcPixelColorContrast", RV_calcPixelColorContrast, &RV_ColorContrastDescriptor)
        .geometry(4).spline(2).size(RV_KSIZE_SLOT0_SCALED, 500).idle(RV_KIDLE_SLOT1_QUARTER),
};
}  // namespace
RV_KERNEL_FAMILY(RV_Family_localcolour, s_kernelRecords);

// ------------------------------------------------------------------ local white balance

void RV_TaskPre1_calcPixelLocalWhitebalance(TaskFuncParams tp)
{
    for (int j = tp.ystart; j < tp.yend; ++j)
    {
        const float x = (float)j * RV_INV65535;
        RV_temp_table[j] = x * (float)j * RV_INV65535;
        RV_temp3_table[j] = 1.0f / (x + 0.001f);
    }
}

void RV_Task_calcPixelLocalWhitebalanceReduced(TaskFuncParams tp)
{
    const LocalValues& v = RV_OpValuesOf<LocalValues>(tp);
    const RV_Params* p = tp.params;
    const size_t stride = (size_t)v.width * 3;
    const float S = v.strength;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const uint16_t* src = v.source + (size_t)y * stride;
        uint16_t* out = v.target + (size_t)y * stride;
        for (int x = 0; x < v.width; ++x)
        {
            const uint16_t* c0 = src + (size_t)x * 3;
            const int L0 = centreLuminance(p, c0);
            float sr = 0, sg = 0, sb = 0, sw = 0;
            v.grid->visit(x, y, [&](int row, int column, float spatial) {
                const size_t at = (size_t)row * v.width + (size_t)column;
                const uint16_t* px = v.source + at * 3;
                const float w = spatial * RV_temp3_table[absDiff(L0, v.lumplane[at])];
                sr += w * px[0];
                sg += w * px[1];
                sb += w * px[2];
                sw += w;
            });
            float a[3];
            if (sw > 0.0f)
            {
                const float scale = RV_INV65535 / sw;
                a[0] = RV_temp_table[RV_OpIndex16(sr * scale * 65535.0f)];
                a[1] = RV_temp_table[RV_OpIndex16(sg * scale * 65535.0f)];
                a[2] = RV_temp_table[RV_OpIndex16(sb * scale * 65535.0f)];
            }
            else
            {
                // No sample on the grid (a step wider than the clipped window): the pixel is its own mean.
                for (int c = 0; c < 3; ++c)
                    a[c] = RV_temp_table[c0[c]];
            }
            const float M = RV_max(a[0], RV_max(a[1], a[2]));
            if (M > 0.0f)
            {
                const float inv = 1.0f / M;
                for (float& c : a)
                    c *= inv;
            }
            const float mean = (a[0] + a[1] + a[2]) * 0.33333f + 1.0f;
            uint16_t* o = out + (size_t)x * 3;
            for (int c = 0; c < 3; ++c)
            {
                const float f = mean - a[c];
                o[c] = RV_ChannelFromUnit((float)c0[c] * RV_INV65535 * (f * f * S + (1.0f - S)));
            }
        }
    }
}

int RV_calcPixelLocalWhitebalance(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                                  RV_Params* params)
{
    LocalValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_OPSPLIT_STRIPE);
    if (!run.ready())
        return run.result();
    setUpNeighbourhood(v, params, 500.0f, true);
    v.lumplane = run.allocate<uint16_t>(run.pixels());
    if (!v.lumplane || (v.panorama && !run.useWrapTable()) || !run.useScratchTarget())
        return RV_ERR_NOMEM;
    run.lumPass();
    run.kernelWeightPass();
    const RV_OpGridRows grid(v, params, true);
    v.grid = &grid;
    run.tablePass(RV_TaskPre1_calcPixelLocalWhitebalance);
    v.strength = params->p[1][0] * 0.45f;
    run.rowPass(RV_Task_calcPixelLocalWhitebalanceReduced, 1);
    return run.finish();
}

// ------------------------------------------------------------------ colour contrast

void RV_Task_calcPixelColorContrastReduced(TaskFuncParams tp)
{
    const LocalValues& v = RV_OpValuesOf<LocalValues>(tp);
    const RV_Params* p = tp.params;
    const RV_OpLumWeights lw(p);
    const size_t stride = (size_t)v.width * 3;
    const float S = v.strength, k = S / 7.0f;
    auto lumOf = [&](const uint16_t* px) {
        const int64_t l = lw.luminance(px);
        return l < 0 ? 0 : (l > 65535 ? 65535 : (int)l);
    };
    auto centreIndex = [&](const uint16_t* c0) {
        const float c[3] = {c0[0] * RV_INV65535, c0[1] * RV_INV65535, c0[2] * RV_INV65535};
        return RV_OpIndex(p->lumr * c[0] + p->lumg * c[1] + p->lumb * c[2]);
    };
    // Pixels with uncut windows, x in [widest, last], go sixteen loop steps
    // at a time when the grid nodes are there (the same sums).
    const int step = v.grid->step();
    const int widest = v.grid->farColumns(), last = v.width - 1 - widest;
    const bool lanes = v.nodes != nullptr && widest <= last;
    std::vector<float> rowSums(lanes ? (size_t)v.width * 4 : 0);
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const uint16_t* src = v.source + (size_t)y * stride;
        uint16_t* out = v.target + (size_t)y * stride;
        if (lanes)
            for (int x = widest; x <= last; x += RV_BILATERAL_LANES * step)
            {
                const int n = RV_imin(RV_BILATERAL_LANES * step, last - x + 1);
                for (int q = 0; q < step && q < n; ++q)
                {
                    const int count = (n - q + step - 1) / step;
                    int L0[RV_BILATERAL_LANES] = {}, ownL[RV_BILATERAL_LANES] = {};
                    float R[RV_BILATERAL_LANES] = {}, G[RV_BILATERAL_LANES] = {}, B[RV_BILATERAL_LANES] = {};
                    for (int j = 0; j < count; ++j)
                    {
                        const uint16_t* px = src + (size_t)(x + q + j * step) * 3;
                        L0[j] = centreIndex(px);
                        R[j] = (float)px[0];
                        G[j] = (float)px[1];
                        B[j] = (float)px[2];
                        ownL[j] = lumOf(px);
                    }
                    const float* own[3] = {R, G, B};
                    RV_BilateralLaneSums sums;
                    HWY_DYNAMIC_DISPATCH(contrastLanes)(*v.grid, *v.nodes, x + q, y, L0, own, ownL, sums);
                    for (int j = 0; j < count; ++j)
                    {
                        float* to = rowSums.data() + (size_t)(x + q + j * step) * 4;
                        to[0] = sums.A0[j];
                        to[1] = sums.A1[j];
                        to[2] = sums.A2[j];
                        to[3] = sums.W[j];
                    }
                }
            }
        for (int x = 0; x < v.width; ++x)
        {
            const uint16_t* c0 = src + (size_t)x * 3;
            const float c[3] = {c0[0] * RV_INV65535, c0[1] * RV_INV65535, c0[2] * RV_INV65535};
            const float L = p->lumr * c[0] + p->lumg * c[1] + p->lumb * c[2];
            const int L0 = RV_OpIndex(L);
            float sr = 0, sg = 0, sb = 0, sw = 0;
            if (lanes && x >= widest && x <= last)
            {
                const float* from = rowSums.data() + (size_t)x * 4;
                sr = from[0], sg = from[1], sb = from[2], sw = from[3];
            }
            else
                v.grid->visit(x, y, [&](int row, int column, float spatial) {
                    const uint16_t* px = v.source + (size_t)row * stride + (size_t)column * 3;
                    const int64_t l = lw.luminance(px);
                    const int L1 = l < 0 ? 0 : (l > 65535 ? 65535 : (int)l);
                    const float w = spatial * RV_temp3_table[absDiff(L0, L1)];
                    sr += w * px[0];
                    sg += w * px[1];
                    sb += w * px[2];
                    sw += w;
                });
            float m[3] = {c[0], c[1], c[2]};
            if (sw > 0.0f)
            {
                const float inv = 1.0f / sw;
                m[0] = sr * inv * RV_INV65535;
                m[1] = sg * inv * RV_INV65535;
                m[2] = sb * inv * RV_INV65535;
            }
            const float B = L * (1.0f - k);
            const float inverseL = 1.0f / (L + 0.001f);
            const float q = RV_temp2_table[L0];
            uint16_t* o = out + (size_t)x * 3;
            for (int i = 0; i < 3; ++i)
            {
                float t = k * m[i] + B;
                const float delta = c[i] - m[i];
                if (delta < 0.0f)
                    t -= S * RV_temp4_table[RV_OpIndex(-delta)];
                else
                    t += S * RV_temp4_table[RV_OpIndex(delta)];
                float oc = c[i] * t * inverseL;
                oc = oc > 0.0f ? (oc < 1.0f ? oc : 1.0f) : 0.0f;
                o[i] = RV_ChannelFromUnit(c[i] * (1.0f - q) + oc * q);
            }
        }
    }
}

void RV_TaskPre1_calcPixelColorContrast(TaskFuncParams tp)
{
    const float* s = tp.params->p[2];
    RV_OpFillTable(RV_OpCurveTable(RV_temp2_table, s), tp.ystart, tp.yend);
    for (int j = tp.ystart; j < tp.yend; ++j)
    {
        const float x = (float)j * RV_INV65535;
        RV_temp3_table[j] = 1.0f / (x + 0.010000001f);
        RV_temp4_table[j] = powf(x, (float)j * 4.0f * RV_INV65535 + 1.0f);
    }
}

int RV_calcPixelColorContrast(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                              RV_Params* params)
{
    LocalValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_OPSPLIT_STRIPE);
    if (!run.ready())
        return run.result();
    setUpNeighbourhood(v, params, 500.0f, true);
    if ((v.panorama && !run.useWrapTable()) || !run.useScratchTarget())
        return RV_ERR_NOMEM;
    run.kernelWeightPass();
    const RV_OpGridRows grid(v, params, true);
    v.grid = &grid;
    RV_BilateralNodes nodes;
    if (RV_BilateralWideUsable())
    {
        const RV_OpLumWeights lw(params);
        RV_BilateralNodesFill(nodes, grid, v.source, width, height, [&](size_t, const uint16_t* px) {
            const int64_t l = lw.luminance(px);
            return l < 0 ? 0 : (l > 65535 ? 65535 : (int)l);
        });
        v.nodes = &nodes;
    }
    run.tablePass(RV_TaskPre1_calcPixelColorContrast);
    v.strength = (params->p[1][0] - 0.25f) * 8.0f;
    run.rowPass(RV_Task_calcPixelColorContrastReduced, 1);
    return run.finish();
}

// ------------------------------------------------------------------ chromatic aberration

void RV_Task_calcPixelChromaticAberrationReduced(TaskFuncParams tp)
{
    const LocalValues& v = RV_OpValuesOf<LocalValues>(tp);
    const RV_Params* p = tp.params;
    const size_t stride = (size_t)v.width * 3;
    const float P = v.strength;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const uint16_t* src = v.source + (size_t)y * stride;
        uint16_t* out = v.target + (size_t)y * stride;
        for (int x = 0; x < v.width; ++x)
        {
            const uint16_t* c0 = src + (size_t)x * 3;
            const int Lc = v.lumplane[(size_t)y * v.width + (size_t)x];
            float sd = 0, sw = 0;
            RV_OpVisitNeighbourhood(v, p, x, y, [&](int kx, int ky, int column) {
                const size_t at = (size_t)(y + ky) * v.width + (size_t)column;
                const uint16_t* px = v.source + at * 3;
                const int D = absDiff(c0[0], px[0]) + absDiff(c0[1], px[1]) + absDiff(c0[2], px[2]);
                const float w = localexp[RV_LX_CENTER + ky][RV_LX_CENTER + kx] *
                                RV_temp_table[absDiff(Lc, v.lumplane[at])];
                sd += (float)D * w;
                sw += w;
            });
            float t = 0.0f;
            if (sw > 0.0f)
            {
                t = P * (sd * 5.085832e-6f / sw - 0.02f);
                t = t > 0.0f ? (t < 1.0f ? t : 1.0f) : 0.0f;
            }
            const float grey = (float)Lc * t * RV_INV65535;
            uint16_t* o = out + (size_t)x * 3;
            for (int c = 0; c < 3; ++c)
                o[c] = RV_ChannelFromUnit((float)c0[c] * RV_INV65535 * (1.0f - t) + grey);
        }
    }
}

int RV_calcPixelChromaticAberration(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                                    RV_Params* params)
{
    LocalValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_OPSPLIT_STRIPE);
    if (!run.ready())
        return run.result();
    setUpNeighbourhood(v, params, 30.0f, false);
    if ((v.panorama && !run.useWrapTable()) || !run.useScratchTarget(sizeof(uint16_t)))
        return RV_ERR_NOMEM;
    v.lumplane = run.planes<uint16_t>();
    run.lumPass();
    run.kernelWeightPass();
    run.tablePass({RV_OpReciprocalTable(RV_temp_table, 0.05f)});
    v.strength = params->p[1][0] * 20.0f;
    run.rowPass(RV_Task_calcPixelChromaticAberrationReduced, 1);
    return run.finish();
}
#endif  // HWY_ONCE
