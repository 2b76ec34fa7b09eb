// "Fokus" (RV_calcPixelFocus): a sharp zone round a centre, an edge-preserving
// (bilateral) blur outside it, blended by the fourth power of the cosine of a
// viewing angle.
//
// Slot 0 "Weichzeichnung" (1..500 px, 0.75): radius r = trunc(500 v psf ukm)
// on the loop-step grid, at least 1; weights exp(-(kx^2 + ky^2) / (2 r^2))
// times the range weight 1 / (|dL| / 65535 + 0.25) of the tap's luminance
// difference, the taps on the picture's shared grid (RV_OpGrid: those
// just beyond r weighed by their fraction, so no bands along a bright edge),
// read from a copy of the grid points' luminance and channels side by side.
// Slot 1 "Radius" (0..100 %, 0.5): depth z = 2 - 1.99 (1 - v)^0.33.
// Slot 2 "Zentrum" (x, y fractions, 0.5, 0.5). Per pixel, with (dx, dy) the
// offset from the centre in units of the smaller side,
// alpha = (z / sqrt(dx^2 + dy^2 + z^2))^4 and the result is
// c alpha + blurred (1 - alpha). Columns never wrap (the panorama mode is not
// read). Slots 3, 4 (combo, geometry) are not read.
//
// The row task writes a work image in the scratch buffer, so the operator runs
// in place. Result 0, -1 when the scratch cannot be had (nothing written),
// -2 without a buffer. Progress after every batch.
#include "engine/blur/RV_blurglow.h"

#include "engine/core/RV_kerneltable.h"
#include "engine/core/RV_samplegrid.h"
#include "engine/core/RV_tables.h"

#include <cmath>
#include <vector>

namespace
{
const RV_OpSlot s_focusSlots[] = {
    RV_OpSlider("Weichzeichnung", 1.0f, 500.0f, "px", 0.75f).captions("gering", "stark").radius(),
    RV_OpSlider("Radius", 0.0f, 100.0f, "%", 0.5f).captions("klein", "groß"),
    RV_OpPosition("Zentrum", 0.5f, 0.5f),
    RV_OpCombo(),
    RV_OpGeometry(),
};

struct FocusValues : RV_OpValues
{
    float zone = 0;  // 1.99 (1 - slot 1)^0.33; z = 2 - zone
    float cx = 0, cy = 0;
};
}  // namespace

const RV_OpDescriptor RV_FocusDescriptor = {"RV_calcPixelFocus", "Fokus", s_focusSlots, 5};

// ------------------------------------------------------------------ kernel records
namespace
{
constexpr RV_KernelRecord s_kernelRecords[] = {
    RV_Kernel("RV_calcPixelFocus", RV_calcPixelFocus, &RV_FocusDescriptor)
        .geometry(4).size(RV_KSIZE_SLOT0_SCALED, 500).with(RV_KERNEL_FULL_SIZE),
};
}  // namespace
RV_KERNEL_FAMILY(RV_Family_focus, s_kernelRecords);

void RV_Task_calcPixelFocusReduced(TaskFuncParams tp)
{
    const FocusValues& v = RV_OpValuesOf<FocusValues>(tp);
    const RV_Params* p = tp.params;
    const RV_OpLumWeights w(p);
    const size_t stride = (size_t)v.width * 3;
    const float m = RV_min((float)v.width, (float)v.height);
    const float z = 2.0f - v.zone;
    const float z2 = z * z;
    const RV_OpGrid grid(v, p);
    // The grid points' luminance and channels side by side (the focus never
    // wraps), and every span's weights worked out once.
    const RV_OpGridSpans spans(grid);
    const int s = spans.step();
    std::vector<float> weights(spans.fractions().size());
    for (int ky = -spans.farRows(); ky <= spans.farRows(); ++ky)
        for (int xm = 0; xm < s; ++xm)
        {
            const RV_OpGridSpans::Span& span = spans.at(ky, xm);
            for (int j = span.first; j < span.first + span.n; ++j)
                weights[(size_t)j] = localexp[RV_LX_CENTER + span.kw][RV_LX_CENTER + spans.columns()[(size_t)j]] *
                                     spans.fractions()[(size_t)j];
        }
    const int firstRow = spans.firstRow(tp.ystart);
    const int lastRow = spans.lastRow(tp.yend, v.height);
    const int planeWidth = (v.width - 1) / s + 1;
    const size_t planeSize = (size_t)RV_imax(0, (lastRow - firstRow) / s + 1) * (size_t)planeWidth;
    std::vector<int> lum(planeSize);
    std::vector<float> rgb(planeSize * 3);
    for (int g = firstRow; g <= lastRow; g += s)
    {
        const size_t at = (size_t)((g - firstRow) / s) * (size_t)planeWidth;
        for (int j = 0; j < planeWidth; ++j)
        {
            const uint16_t* px = v.source + (size_t)g * stride + (size_t)j * s * 3;
            lum[at + (size_t)j] = (int)w.luminance(px);
            for (int i = 0; i < 3; ++i)
                rgb[(at + (size_t)j) * 3 + (size_t)i] = (float)px[i];
        }
    }
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const uint16_t* src = v.source + (size_t)y * stride;
        uint16_t* out = v.target + (size_t)y * stride;
        const float dy = ((float)y / (float)v.height - v.cy) * (float)v.height / m;
        const int g0 = RV_OpGridUp(RV_imax(0, y - spans.farRows()), s);
        const int g1 = RV_imin(v.height - 1, y + spans.farRows());
        for (int x = 0; x < v.width; ++x)
        {
            float c0[3];
            for (int i = 0; i < 3; ++i)
                c0[i] = (float)src[x * 3 + i] * RV_INV65535;
            const int L0 = RV_OpIndex(p->lumr * c0[0] + p->lumg * c0[1] + p->lumb * c0[2]);
            float sr = 0, sg = 0, sb = 0, sw = 0;
            const int xs = x / s, xm = x - xs * s;
            const bool inside = spans.inside(x, v.width);
            for (int g = g0; g <= g1; g += s)
            {
                const RV_OpGridSpans::Span& span = spans.at(g - y, xm);
                int lo = 0, hi = span.n;
                if (!inside)
                    spans.clip(span, x, v.width, &lo, &hi);
                const size_t row = (size_t)((g - firstRow) / s) * (size_t)planeWidth + (size_t)(xs + span.k0);
                const float* wr = weights.data() + span.first;
                const int* lr = lum.data() + row;
                const float* cr = rgb.data() + row * 3;
                for (int j = lo; j < hi; ++j)
                {
                    const int L1 = lr[j];
                    const int d = L0 > L1 ? L0 - L1 : L1 - L0;
                    const float weight = wr[j] * RV_temp3_table[RV_imin(d, 65535)];
                    sr += weight * cr[j * 3];
                    sg += weight * cr[j * 3 + 1];
                    sb += weight * cr[j * 3 + 2];
                    sw += weight;
                }
            }
            const float dx = ((float)x / (float)v.width - v.cx) * (float)v.width / m;
            const float q = z / sqrtf(dx * dx + dy * dy + z2);
            const float q2 = q * q;
            const float alpha = q2 * q2;
            // Without a tap (a step beyond the clipped window) the pixel keeps its colour.
            const float inverse = sw > 0.0f ? 1.0f / sw * RV_INV65535 : 0.0f;
            const float blurred[3] = {sr * inverse, sg * inverse, sb * inverse};
            for (int i = 0; i < 3; ++i)
            {
                const float b = sw > 0.0f ? blurred[i] : c0[i];
                out[x * 3 + i] = RV_ChannelFromUnit(c0[i] * alpha + b * (1.0f - alpha));
            }
        }
    }
}

int RV_calcPixelFocus(int width, int height, const uint16_t* source, uint16_t* dest, int, int, RV_Params* params)
{
    FocusValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_OPSPLIT_STRIPE);
    if (!run.ready())
        return run.result();
    if (!run.useScratchTarget())
        return RV_ERR_NOMEM;
    v.panorama = false;  // the focus never wraps
    int r = RV_OpRadius(500.0f, params->p[0][0], params);
    v.loopstep = RV_OpSampling(&r, 1, params);
    v.radius = r;
    v.kernelscale = RV_OpGaussScale(r);
    v.reach = RV_OpOutlineReach(params, r);
    v.zone = 1.99f * RV_pow(1.0f - params->p[1][0], 0.33f);
    v.cx = params->p[2][0];
    v.cy = params->p[2][1];
    run.kernelWeightPass();
    run.tablePass({RV_OpReciprocalTable(RV_temp3_table, 0.25f)});
    run.rowPass(RV_Task_calcPixelFocusReduced, 1);
    return run.finish();
}
