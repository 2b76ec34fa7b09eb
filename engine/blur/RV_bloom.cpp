// "Bildleuchten" (RV_calcPixelImageBloom): a soft glow from the mean
// luminance of each pixel's neighbourhood, recoloured with the pixel's own
// colour, tinted by the complement of a colour temperature and blended in
// through a masking curve.
//
// Slot 0 "Radius" (0..500 px, 0.5): r = trunc(500 v psf ukm) on the loop-step
// grid, at least 1; tap weights exp(-min(1, (kx^2 + ky^2) / r^2)) (factor
// 65535 / r^2), so the centre weighs 1 and taps at distance r or more e^-1.
// The taps lie on the picture's shared sample grid (RV_OpGrid): those
// beyond r fade out over one step, so a bright border glows without bands.
// Outside panorama mode each task copies the plane's grid points side by side
// and sums eight pixels of one column class at once (RV_OpGridSums, the bits
// of one pixel at a time).
// Slot 1 "Stärke" (0..100 %, 0.5): k = v / 2. Slot 2 "Temperatur"
// (1000..14500 K, 0.387097): T = 1000 + 15500 v kelvin, tint (tr, tg, tb)
// its RGB. Slot 3 "Maskierung" over the pixel's luminance l0. Per pixel, with
// B the weighted mean of the luminance plane, s = sqrt(l0):
//   gl = (c B s / (l0 + 0.001) + (1 - s) B) ((1 + (tr + tg + tb) 0.33333) - t)
//   o  = c (1 - m) + (c (1 - k) + 1.7 k gl^2) m.
// In the adaptive luminance mode the luminance plane and l0 come from the
// tone mapper's colour map; in panorama mode columns wrap (rows never do).
// Slots 4, 5 (combo, geometry) are not read.
//
// The photo styles run it in place: the row task writes a work image in the
// scratch buffer. Result 0, -1 when the scratch or the colour map cannot be
// had (nothing written), -2 without a buffer. Progress after every batch.
#include "engine/blur/RV_blurglow.h"

#include "engine/core/RV_kerneltable.h"
#include "engine/core/RV_samplegrid.h"
#include "engine/core/RV_tables.h"

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/RV_settings.h"
#include "engine/core/RV_statistics.h"
#include "engine/tonemap/RV_tonemap.h"

namespace
{
const RV_OpSlot s_bloomSlots[] = {
    RV_OpSlider("Radius", 0.0f, 500.0f, "px", 0.5f).captions("klein", "groß").radius(),
    RV_OpSlider("Stärke", 0.0f, 100.0f, "%", 0.5f).captions("gering", "stark"),
    RV_OpSlider("Temperatur", 1000.0f, 14500.0f, "K", 0.387097f).captions("kalt", "warm"),
    RV_OpSpline("Maskierung", 1.0f).picker(1),
    RV_OpCombo(),
    RV_OpGeometry(),
};

struct BloomValues : RV_OpValues
{
    float strength = 0;            // k
    float tint[3] = {0, 0, 0};     // v - t per channel
    const uint16_t* colmap = nullptr;  // adaptive luminance mode only
};
}  // namespace

const RV_OpDescriptor RV_ImageBloomDescriptor = {"RV_calcPixelImageBloom", "Bildleuchten", s_bloomSlots, 6};

// ------------------------------------------------------------------ kernel records
namespace
{
constexpr RV_KernelRecord s_kernelRecords[] = {
    RV_Kernel("RV_calcPixelImageBloom", RV_calcPixelImageBloom, &RV_ImageBloomDescriptor)
        .geometry(5).spline(3).size(RV_KSIZE_SLOT0_SCALED, 500).idle(RV_KIDLE_SLOT1_OFF)
        .with(RV_KERNEL_CPU_ADAPTIVE),
};
}  // namespace
RV_KERNEL_FAMILY(RV_Family_bloom, s_kernelRecords);

// The luminance plane: 14-bit weights of the block, or (in adaptive mode)
// the colour map's weights in 15 bits; the low 16 bits are kept.
void RV_TaskPre2_calcPixelBloom(TaskFuncParams tp)
{
    const BloomValues& v = RV_OpValuesOf<BloomValues>(tp);
    const RV_OpLumWeights w(tp.params);
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const size_t row = (size_t)y * v.width;
        const uint16_t* src = v.source + row * 3;
        uint16_t* plane = v.lumplane + row;
        if (v.colmap)
        {
            const uint16_t* cm = v.colmap + row * 3;
            for (int x = 0; x < v.width; ++x)
                plane[x] = (uint16_t)(((int64_t)cm[x * 3] * src[x * 3] + (int64_t)cm[x * 3 + 1] * src[x * 3 + 1] +
                                       (int64_t)cm[x * 3 + 2] * src[x * 3 + 2]) >> 15);
        }
        else
        {
            for (int x = 0; x < v.width; ++x)
                plane[x] = (uint16_t)w.luminance(src + x * 3);
        }
    }
}

void RV_Task_calcPixelImageBloomReduced(TaskFuncParams tp)
{
    const BloomValues& v = RV_OpValuesOf<BloomValues>(tp);
    const RV_Params* p = tp.params;
    const size_t stride = (size_t)v.width * 3;
    const float k = v.strength;
    const RV_OpGrid grid(v, p);
    // Outside panorama mode the luminance plane's grid points are copied
    // side by side and every span's weights are worked out once.
    std::vector<float> sums((size_t)v.width), totals((size_t)v.width);
    std::vector<float> weights, compact;
    std::unique_ptr<RV_OpGridSpans> spans;
    int firstRow = 0, planeWidth = 0;
    if (!v.panorama)
    {
        spans.reset(new RV_OpGridSpans(grid));
        const std::vector<float>& frac = spans->fractions();
        const std::vector<int>& kx = spans->columns();
        weights.resize(frac.size());
        const int s = spans->step();
        for (int ky = -spans->farRows(); ky <= spans->farRows(); ++ky)
            for (int xm = 0; xm < s; ++xm)
            {
                const RV_OpGridSpans::Span& span = spans->at(ky, xm);
                for (int j = span.first; j < span.first + span.n; ++j)
                    weights[(size_t)j] = localexp[RV_LX_CENTER + span.kw][RV_LX_CENTER + kx[(size_t)j]] * frac[(size_t)j];
            }
        firstRow = spans->firstRow(tp.ystart);
        const int lastRow = spans->lastRow(tp.yend, v.height);
        planeWidth = (v.width - 1) / s + 1;
        compact.resize((size_t)RV_imax(0, (lastRow - firstRow) / s + 1) * (size_t)planeWidth);
        for (int g = firstRow; g <= lastRow; g += s)
        {
            const uint16_t* plane = v.lumplane + (size_t)g * v.width;
            float* out = compact.data() + (size_t)((g - firstRow) / s) * (size_t)planeWidth;
            for (int j = 0; j < planeWidth; ++j)
                out[j] = (float)plane[j * s];
        }
    }
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const uint16_t* src = v.source + (size_t)y * stride;
        const uint16_t* cm = v.colmap ? v.colmap + (size_t)y * stride : nullptr;
        uint16_t* out = v.target + (size_t)y * stride;
        if (spans)
        {
            const float* planes[1] = {compact.data()};
            RV_OpGridSums<1>(*spans, weights.data(), planes, planeWidth, firstRow, y, v.width, v.height, sums.data(),
                             totals.data());
        }
        else
        {
            for (int x = 0; x < v.width; ++x)
            {
                float sum = 0, total = 0;
                grid.visit(x, y, [&](int kx, int ky, int row, int column, float f) {
                    const float weight = localexp[RV_LX_CENTER + ky][RV_LX_CENTER + kx] * f;
                    sum += weight * (float)v.lumplane[(size_t)row * v.width + column];
                    total += weight;
                });
                sums[(size_t)x] = sum;
                totals[(size_t)x] = total;
            }
        }
        for (int x = 0; x < v.width; ++x)
        {
            float c[3];
            for (int i = 0; i < 3; ++i)
                c[i] = (float)src[x * 3 + i] * RV_INV65535;
            const float l0 = cm ? ((float)cm[x * 3] * c[0] + (float)cm[x * 3 + 1] * c[1] + (float)cm[x * 3 + 2] * c[2]) *
                                      3.0518509e-5f
                                : p->lumr * c[0] + p->lumg * c[1] + p->lumb * c[2];
            const float sum = sums[(size_t)x], total = totals[(size_t)x];
            // Without a tap (a one-row image with a step above 1) the pixel's own luminance.
            const float B = total > 0.0f ? sum / total * RV_INV65535
                                         : (float)v.lumplane[(size_t)y * v.width + x] * RV_INV65535;
            const float s = sqrtf(RV_max(l0, 0.0f));
            const float e = 1.0f / (l0 + 0.001f);
            const float m = RV_temp2_table[RV_OpFixed(l0, 65535.0f) & 0xFFFF];
            for (int i = 0; i < 3; ++i)
            {
                const float gl = (c[i] * B * e * s + (1.0f - s) * B) * v.tint[i];
                out[x * 3 + i] = RV_ChannelFromUnit(RV_OpMask(c[i], c[i] * (1.0f - k) + 1.7f * k * gl * gl, m));
            }
        }
    }
}

int RV_calcPixelImageBloom(int width, int height, const uint16_t* source, uint16_t* dest, int sourceBytesPerPixel,
                           int destBytesPerPixel, RV_Params* params)
{
    BloomValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_OPSPLIT_STRIPE);
    if (!run.ready())
        return run.result();
    int r = RV_OpRadius(500.0f, params->p[0][0], params);
    v.loopstep = RV_OpSampling(&r, 1, params);
    v.radius = r;
    v.kernelscale = 65535.0f / ((float)r * (float)r);
    v.reach = RV_OpOutlineReach(params, r);
    if (!run.useScratchTarget(sizeof(uint16_t)) || (v.panorama && !run.useWrapTable()))
        return RV_ERR_NOMEM;
    v.lumplane = run.planes<uint16_t>();
    if (RV_UI_GetAdaptiveLumPerPixelMode() >= 1)
    {
        uint16_t* colmap = run.allocate<uint16_t>(run.pixels() * 3);
        if (!colmap || RV_calcTMcalcColmap(source, colmap, width, height, sourceBytesPerPixel, destBytesPerPixel,
                                           params->p[0][0]) != RV_OK)
            return RV_ERR_NOMEM;
        v.colmap = colmap;
    }
    run.kernelWeightPass();
    run.tablePass({RV_OpCurveTable(RV_temp2_table, params->p[3])});
    run.bandPass(RV_TaskPre2_calcPixelBloom, height);

    v.strength = params->p[1][0] * 0.5f;
    float tint[3];
    RV_UI_GetRGBFromTemperatur(&tint[0], &tint[1], &tint[2], 1000.0f + 15500.0f * params->p[2][0]);
    const float lift = 1.0f + (tint[0] + tint[1] + tint[2]) * 0.33333f;
    for (int i = 0; i < 3; ++i)
        v.tint[i] = lift - tint[i];
    run.rowPass(RV_Task_calcPixelImageBloomReduced, 1);
    return run.finish();
}
