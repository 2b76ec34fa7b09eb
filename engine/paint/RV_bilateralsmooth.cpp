// Edge-preserving (bilateral) smoothing, type "smooth".
//
// Every pixel gets the mean of its sampled neighbourhood (engine/denoise/
// RV_bilateral.h), each sample weighted by exp(-(kx^2 + ky^2) / (2 ks^2))
// (localexp) and by 1 / (d / 65535 + 0.05) at its luminance difference d from
// the centre. ks = trunc(500 slot 0 psf ukm) on the loop-step grid
// (RV_calcLoopstep), at least 1.
//
// "kantenerhaltende Weichzeichnung" (RV_calcPixelImageSmooth): slot 0
// "Radius" (1..500 px, default 0.5), slot 1 "Schärfe" (0..100 %, 0.25: the
// exponent p = 2 (0.999 slot 1 + 0.001)), slot 2 "Maskierung". The centre's
// share t is the weighted mean of (d / 65535)^p: result c t + mean (1 - t),
// masked at the centre's luminance.
// "Farbkanal Weichzeichnung" (RV_calcPixelChannelSmooth): slot 0 "Radius",
// slots 1..3 "Rotanteil", "Grünanteil", "Blauanteil" (0..100 %, 0.5 each):
// each channel c (1 - s_c) + mean s_c.
// "Farbton Weichzeichnung" (RV_calcPixelColorSmooth): slot 0 "Radius",
// slot 1 "Schärfe" (0.5), slot 2 colour "Farbton" (white): the ImageSmooth
// mix applied by m = (1 - (|dR| + |dG| + |dB|) 0.33333)^24, d the difference
// of the unit vectors of the colour (+ 0.001) and of the weighted
// neighbourhood sums (+ 0.001), so only neighbourhoods of that hue are
// smoothed. SkySmooth ("Himmel entrauschen") runs this operator.
//
// Slots 3, 4 (ChannelSmooth 4, 5: combo, geometry) are not read. All three
// write a work image in the scratch buffer (so they run in place); result 0,
// -1 when it cannot be had (nothing written), -2 without a buffer. Progress
// after every batch.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "engine/paint/RV_bilateralsmooth.cpp"
#include <hwy/foreach_target.h>  // before highway.h
#include <hwy/highway.h>

#include "engine/paint/RV_paint.h"

#include "engine/denoise/RV_bilateral-inl.h"
#include "engine/denoise/RV_bilateral.h"

#include "engine/core/RV_kerneltable.h"

// The smoothers' sums of pixels one loop step apart side by side (with the
// power sum S, without the differences).
HWY_BEFORE_NAMESPACE();
namespace
{
namespace HWY_NAMESPACE
{
using namespace RV_Bilateral::HWY_NAMESPACE;

void smoothLanes(const RV_OpGridRows& grid, const RV_BilateralNodes& nodes, int x, int y, const int* L0,
                 const float* const* ownRGB, const int* ownL, float rangeOffset, RV_BilateralLaneSums& out)
{
    RV_BilateralStridedCore<true, false>(grid, nodes, x, y, L0, ownRGB, ownL, rangeOffset, out);
}
}  // namespace HWY_NAMESPACE
}  // namespace
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace
{
HWY_EXPORT(smoothLanes);

const RV_OpSlot s_imageSmoothSlots[] = {
    RV_OpSlider("Radius", 1.0f, 500.0f, "px", 0.5f).captions("klein", "groß").radius(),
    RV_OpSlider("Schärfe", 0.0f, 100.0f, "%", 0.25f).captions("scharf", "weich"),
    RV_OpSpline("Maskierung", 1.0f).picker(1),
    RV_OpCombo(),
    RV_OpGeometry(),
};
const RV_OpSlot s_channelSmoothSlots[] = {
    RV_OpSlider("Radius", 1.0f, 500.0f, "px", 0.5f).captions("klein", "groß"),
    RV_OpSlider("Rotanteil", 0.0f, 100.0f, "%", 0.5f).captions("weniger", "mehr"),
    RV_OpSlider("Grünanteil", 0.0f, 100.0f, "%", 0.5f).captions("weniger", "mehr"),
    RV_OpSlider("Blauanteil", 0.0f, 100.0f, "%", 0.5f).captions("weniger", "mehr"),
    RV_OpCombo(),
    RV_OpGeometry(),
};
const RV_OpSlot s_colorSmoothSlots[] = {
    RV_OpSlider("Radius", 1.0f, 500.0f, "px", 0.5f).captions("klein", "groß").radius(),
    RV_OpSlider("Schärfe", 0.0f, 100.0f, "%", 0.5f).captions("scharf", "weich"),
    RV_OpColor("Farbton", 1.0f, 1.0f, 1.0f),
    RV_OpCombo(),
    RV_OpGeometry(),
};

// The shared driver: the work image, the kernel weights, one table pass and
// the row task.
int runSmooth(int width, int height, const uint16_t* source, uint16_t* dest, RV_Params* params,
              RV_BilateralValues& v, std::initializer_list<RV_OpTable> tables, RV_TaskFunc task)
{
    RV_OpRun run(v, width, height, source, dest, params);
    if (!run.ready())
        return run.result();
    if (!run.useScratchTarget() || (v.panorama && !run.useWrapTable()))
        return RV_ERR_NOMEM;
    RV_BilateralRadius(v, RV_OpRadius(500.0f, params->p[0][0], params), 0, params);
    run.kernelWeightPass();
    const RV_OpGridRows grid(v, params, true);
    v.grid = &grid;
    RV_BilateralNodes nodes;
    if (RV_BilateralWideUsable())
    {
        RV_BilateralNodesFill<false>(nodes, v, RV_OpLumWeights(params));
        v.nodes = &nodes;
    }
    run.tablePass(tables);
    // Four stripes per worker and batch: a worker whose core is slower at
    // the moment takes fewer of them instead of holding up the batch.
    run.rowPassBalanced(task, 4, 1);
    return run.finish();
}

// The range weight 1 / (d / 65535 + 0.05) of the smoothers (RV_temp3_table).
constexpr float kRangeOffset = 0.05f;

inline float smoothingExponent(const RV_Params* params)
{
    return (params->p[1][0] * 0.999f + 0.001f) * 2.0f;
}

// The centre of a pixel: channels 0..1, luminance index.
struct Centre
{
    float c[3];
    int L0;
};

inline Centre centreOf(const uint16_t* px, const RV_Params* p)
{
    Centre ce;
    for (int i = 0; i < 3; ++i)
        ce.c[i] = (float)px[i] * RV_INV65535;
    ce.L0 = RV_OpIndex(p->lumr * ce.c[0] + p->lumg * ce.c[1] + p->lumb * ce.c[2]);
    return ce;
}

// The bilateral sums of one row's pixels, asked for from left to right: with
// the wide lanes the pixels of uncut windows sixteen loop steps at a time
// (the pixels x .. x + 16 s - 1 in s runs of sixteen one step apart, each
// in vector lanes), else
// pixel by pixel (the same sums either way).
class RowSums
{
public:
    RowSums(const RV_BilateralValues& v, const RV_Params* p, const RV_OpLumWeights& w, const uint16_t* src, int y)
        : m_v(v), m_p(p), m_w(w), m_src(src), m_y(y)
    {
        if (v.nodes)
        {
            m_widest = RV_BilateralWidestRow(v);
            m_block.resize((size_t)RV_BILATERAL_LANES * (size_t)v.grid->step());
        }
    }

    RV_BilateralSums at(int x, int centre)
    {
        if (m_v.nodes && x >= m_blockEnd && x >= m_widest && x + m_widest <= m_v.width - 1)
            fillBlock(x);
        if (x >= m_blockAt && x < m_blockEnd)
            return m_block[(size_t)(x - m_blockAt)];
        return RV_BilateralSumsAt<false, true, false>(m_v, m_p, m_w, x, m_y, centre);
    }

private:
    // The sums of the pixels x .. up to x + 16 s - 1 whose windows are uncut.
    void fillBlock(int x)
    {
        const int s = m_v.grid->step();
        const int n = RV_imin(RV_BILATERAL_LANES * s, m_v.width - m_widest - x);
        for (int q = 0; q < s && q < n; ++q)
        {
            const int lanes = (n - q + s - 1) / s;
            int centres[RV_BILATERAL_LANES] = {};
            for (int j = 0; j < lanes; ++j)
                centres[j] = centreOf(m_src + (x + q + j * s) * 3, m_p).L0;
            RV_BilateralSums sums[RV_BILATERAL_LANES];
            RV_BilateralStridedSums<false, true, false>(
                m_v, *m_v.nodes, m_w, x + q, m_y, lanes, centres, sums, kRangeOffset,
                [](const RV_OpGridRows& grid, const RV_BilateralNodes& nodes, int at, int row, const int* L0,
                   const float* const* ownRGB, const int* ownL, float rangeOffset, RV_BilateralLaneSums& out) {
                    HWY_DYNAMIC_DISPATCH(smoothLanes)(grid, nodes, at, row, L0, ownRGB, ownL, rangeOffset, out);
                });
            for (int j = 0; j < lanes; ++j)
                m_block[(size_t)(q + j * s)] = sums[j];
        }
        m_blockAt = x;
        m_blockEnd = x + n;
    }

    const RV_BilateralValues& m_v;
    const RV_Params* m_p;
    const RV_OpLumWeights& m_w;
    const uint16_t* m_src;
    int m_y;
    int m_widest = 0;
    std::vector<RV_BilateralSums> m_block;
    int m_blockAt = 0, m_blockEnd = 0;  // the block's pixels
};
}  // namespace

const RV_OpDescriptor RV_ImageSmoothDescriptor = {"RV_calcPixelImageSmooth", "kantenerhaltende Weichzeichnung",
                                                  s_imageSmoothSlots, 5};
const RV_OpDescriptor RV_ChannelSmoothDescriptor = {"RV_calcPixelChannelSmooth", "Farbkanal Weichzeichnung",
                                                    s_channelSmoothSlots, 6};
const RV_OpDescriptor RV_ColorSmoothDescriptor = {"RV_calcPixelColorSmooth", "Farbton Weichzeichnung",
                                                  s_colorSmoothSlots, 5};

// ------------------------------------------------------------------ kernel records
namespace
{
constexpr RV_KernelRecord s_kernelRecords[] = {
    RV_Kernel("RV_calcPixelChannelSmooth", RV_calcPixelChannelSmooth, &RV_ChannelSmoothDescriptor)
        .geometry(5).size(RV_KSIZE_SLOT0_SCALED, 500),
    RV_Kernel("RV_calcPixelImageSmooth", RV_calcPixelImageSmooth, &RV_ImageSmoothDescriptor)
        .geometry(4).spline(2).size(RV_KSIZE_SLOT0_SCALED, 500).idle(RV_KIDLE_SLOT1_OFF),
    RV_Kernel("RV_calcPixelColorSmooth", RV_calcPixelColorSmooth, &RV_ColorSmoothDescriptor)
        .geometry(4).size(RV_KSIZE_SLOT0_SCALED, 500),
};
}  // namespace
RV_KERNEL_FAMILY(RV_Family_bilateralsmooth, s_kernelRecords);

// ------------------------------------------------------------------ image smooth

void RV_Task_calcPixelImageSmoothReduced(TaskFuncParams tp)
{
    const RV_BilateralValues& v = RV_OpValuesOf<RV_BilateralValues>(tp);
    const RV_Params* p = tp.params;
    const RV_OpLumWeights w(p);
    const size_t stride = (size_t)v.width * 3;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const uint16_t* src = v.source + (size_t)y * stride;
        uint16_t* out = v.target + (size_t)y * stride;
        RowSums sums(v, p, w, src, y);
        for (int x = 0; x < v.width; ++x)
        {
            const Centre ce = centreOf(src + x * 3, p);
            const RV_BilateralSums s = sums.at(x, ce.L0);
            const float inverseW = 1.0f / s.W;
            const float t = s.S / s.W;
            const float m = RV_temp2_table[ce.L0];
            for (int i = 0; i < 3; ++i)
            {
                const float a = s.A[i] * inverseW * RV_INV65535;
                out[x * 3 + i] = RV_OpToChannel(RV_OpMask(ce.c[i], ce.c[i] * t + a * (1.0f - t), m));
            }
        }
    }
}

int RV_calcPixelImageSmooth(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                            RV_Params* params)
{
    if (!params)
        return RV_ERR_NOBUFFER;
    RV_BilateralValues v;
    return runSmooth(width, height, source, dest, params, v,
                     {RV_OpPowerTable(RV_temp_table, smoothingExponent(params)),
                      RV_OpCurveTable(RV_temp2_table, params->p[2]),
                      RV_OpReciprocalTable(RV_temp3_table, kRangeOffset)},
                     RV_Task_calcPixelImageSmoothReduced);
}

// ------------------------------------------------------------------ channel smooth

void RV_Task_calcPixelChannelSmoothReduced(TaskFuncParams tp)
{
    const RV_BilateralValues& v = RV_OpValuesOf<RV_BilateralValues>(tp);
    const RV_Params* p = tp.params;
    const RV_OpLumWeights w(p);
    const size_t stride = (size_t)v.width * 3;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const uint16_t* src = v.source + (size_t)y * stride;
        uint16_t* out = v.target + (size_t)y * stride;
        for (int x = 0; x < v.width; ++x)
        {
            const Centre ce = centreOf(src + x * 3, p);
            const RV_BilateralSums s = RV_BilateralSumsAt<false, false, false>(v, p, w, x, y, ce.L0);
            const float inverseW = 1.0f / s.W;
            for (int i = 0; i < 3; ++i)
            {
                const float a = s.A[i] * inverseW * RV_INV65535;
                out[x * 3 + i] = RV_OpToChannel(RV_OpMask(ce.c[i], a, v.amount[i]));
            }
        }
    }
}

int RV_calcPixelChannelSmooth(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                              RV_Params* params)
{
    if (!params)
        return RV_ERR_NOBUFFER;
    RV_BilateralValues v;
    for (int i = 0; i < 3; ++i)
        v.amount[i] = params->p[1 + i][0];
    return runSmooth(width, height, source, dest, params, v, {RV_OpReciprocalTable(RV_temp3_table, kRangeOffset)},
                     RV_Task_calcPixelChannelSmoothReduced);
}

// ------------------------------------------------------------------ colour smooth

void RV_Task_calcPixelColorSmoothReduced(TaskFuncParams tp)
{
    const RV_BilateralValues& v = RV_OpValuesOf<RV_BilateralValues>(tp);
    const RV_Params* p = tp.params;
    const RV_OpLumWeights w(p);
    const RV_float3 key = RV_normalize(RV_make_float3(v.key[0] + 0.001f, v.key[1] + 0.001f, v.key[2] + 0.001f));
    const size_t stride = (size_t)v.width * 3;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const uint16_t* src = v.source + (size_t)y * stride;
        uint16_t* out = v.target + (size_t)y * stride;
        RowSums sums(v, p, w, src, y);
        for (int x = 0; x < v.width; ++x)
        {
            const Centre ce = centreOf(src + x * 3, p);
            const RV_BilateralSums s = sums.at(x, ce.L0);
            const float inverseW = 1.0f / s.W;
            const float t = s.S / s.W;
            const RV_float3 e = RV_normalize(RV_make_float3(s.A[0] + 0.001f, s.A[1] + 0.001f, s.A[2] + 0.001f));
            const float spread = RV_fabs(key.x - e.x) + RV_fabs(key.y - e.y) + RV_fabs(key.z - e.z);
            const int index = RV_OpFixed(1.0f - spread * 0.33333f, 65535.0f) & 0xFFFF;
            const float m = RV_temp2_table[index];
            for (int i = 0; i < 3; ++i)
            {
                const float a = s.A[i] * inverseW * RV_INV65535;
                out[x * 3 + i] = RV_OpToChannel(RV_OpMask(ce.c[i], ce.c[i] * t + a * (1.0f - t), m));
            }
        }
    }
}

int RV_calcPixelColorSmooth(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                            RV_Params* params)
{
    if (!params)
        return RV_ERR_NOBUFFER;
    RV_BilateralValues v;
    for (int i = 0; i < 3; ++i)
        v.key[i] = params->p[2][2 + i];
    return runSmooth(width, height, source, dest, params, v,
                     {RV_OpPowerTable(RV_temp_table, smoothingExponent(params)), RV_OpPowerTable(RV_temp2_table, 24.0f),
                      RV_OpReciprocalTable(RV_temp3_table, kRangeOffset)},
                     RV_Task_calcPixelColorSmoothReduced);
}
#endif  // HWY_ONCE
