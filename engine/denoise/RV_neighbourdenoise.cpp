// The 3 x 3 neighbourhood denoise operators.
//
// "Entrauschen" (RV_calcPixelDeNoiseAverage, type "enhance", pano 1): each
// pixel is blended toward the 3 x 3 colour mean by F = (1/9) * sum over the
// eight neighbours of |Lc - Ln|^(slot 0 + 0.005) (luminances on the 16-bit
// scale, normalised): e = c F + mean (1 - F), so flat areas take the mean and
// edges keep the pixel. Slot 0 "Schärfe" (0..100 %, default 0.1), slot 1 the
// curve "Maskierung" (default 1) mixes source and effect at the centre's
// luminance; slots 2, 3 (combo, geometry) are not read. Edge rows and columns
// repeat; in panorama mode the columns wrap. Passes: power table -> t1,
// curve -> t2, row task (progress every 4th batch) into a work image in the
// scratch buffer, copied at the end.
//
// RV_calcPixelSubDeNoiseAverage (no catalogue entry; the pipeline's 3-D
// tone-mapping iterations): slot 0 intensity I, slot 1 scale. The window is
// cut at the borders (n = 9, 6 or 3 samples): outside panorama mode edge rows
// repeat and outside columns are left out; in panorama mode the columns wrap
// and outside rows are left out. Each channel becomes S a + c b with
// n a + b = 1, a blend of the window mean and the pixel steered by the
// distance of the centre luminance from a reference that mixes the window
// mean (share: scale) and the centre. Row task only (progress every 8th
// batch), work image in the scratch buffer.
//
// "Entrauschen (Min-Max)" (RV_calcPixelDeNoiseMinMax, type "enhance",
// pano 1): where the 3 x 3 luminance range D is small, each pixel's colour is
// scaled toward the window's mean luminance: t = D / 65535 ((1 - k^4) 10 + 1)
// with k = 0.99 slot 0 ^ 0.25; factor = (mean / Lc (1 - t) + t) k^0.25 +
// (1 - k^0.25) for t <= 1, no change beyond. A black centre (Lc = 0) stays.
// Slot 0 "Schärfe" (0..100 %, default 0.5), slot 1 "Maskierung". Passes:
// luminance plane, curve -> t2, row task (every 8th batch); work image and
// plane in the scratch buffer.
//
// All three may run in place (they write a work image). Result 0, -1 when
// the scratch buffer cannot be had (nothing written), -2 without a buffer.
#include "engine/denoise/RV_denoise.h"
#include "engine/denoise/RV_denoisetasks.h"

#include <cmath>

#include "engine/core/RV_kernelregistry.h"
#include "engine/core/RV_kerneltable.h"
#include "engine/core/RV_tables.h"

namespace
{
const RV_OpSlot s_deNoiseAverageSlots[] = {
    RV_OpSlider("Schärfe", 0.0f, 100.0f, "%", 0.1f).captions("scharf", "weich"),
    RV_OpSpline("Maskierung", 1.0f).picker(1),
    RV_OpCombo(),
    RV_OpGeometry(),
};
const RV_OpSlot s_subDeNoiseAverageSlots[] = {
    RV_OpValue("intensity", 0.5f),
    RV_OpValue("scale", 0.5f),
};
const RV_OpSlot s_deNoiseMinMaxSlots[] = {
    RV_OpSlider("Schärfe", 0.0f, 100.0f, "%", 0.5f).captions("scharf", "weich"),
    RV_OpSpline("Maskierung", 1.0f).picker(1),
    RV_OpCombo(),
    RV_OpGeometry(),
};

constexpr float kNinth = 1.0f / 9.0f;
}  // namespace

const RV_OpDescriptor RV_DeNoiseAverageDescriptor = {"RV_calcPixelDeNoiseAverage", "Entrauschen",
                                                     s_deNoiseAverageSlots, 4};
const RV_OpDescriptor RV_SubDeNoiseAverageDescriptor = {"RV_calcPixelSubDeNoiseAverage", nullptr,
                                                        s_subDeNoiseAverageSlots, 2};
const RV_OpDescriptor RV_DeNoiseMinMaxDescriptor = {"RV_calcPixelDeNoiseMinMax", "Entrauschen (Min-Max)",
                                                    s_deNoiseMinMaxSlots, 4};

// ------------------------------------------------------------------ kernel records
namespace
{
constexpr RV_KernelRecord s_kernelRecords[] = {
    RV_Kernel("RV_calcPixelDeNoiseAverage", RV_calcPixelDeNoiseAverage, &RV_DeNoiseAverageDescriptor)
        .geometry(3).spline(1).size(RV_KSIZE_FIXED, 2).idle(RV_KIDLE_SLOT0_OFF)
        .with(RV_KERNEL_NO_SCALING).cpuFlag(&forceCPU_RV_calcPixelDeNoiseAverage),
    RV_Kernel("RV_calcPixelSubDeNoiseAverage", RV_calcPixelSubDeNoiseAverage, &RV_SubDeNoiseAverageDescriptor)
        .size(RV_KSIZE_FIXED, 2).with(RV_KERNEL_NO_SCALING),
    RV_Kernel("RV_calcPixelDeNoiseMinMax", RV_calcPixelDeNoiseMinMax, &RV_DeNoiseMinMaxDescriptor)
        .geometry(3).spline(1).size(RV_KSIZE_FIXED, 1).idle(RV_KIDLE_SLOT0_OFF)
        .with(RV_KERNEL_NO_SCALING),
};
}  // namespace
RV_KERNEL_FAMILY(RV_Family_neighbourdenoise, s_kernelRecords);

// ------------------------------------------------------------------ average

void RV_Task_calcPixelDeNoiseAverageReduced(TaskFuncParams tp)
{
    const RV_OpValues& v = RV_OpValuesOf<RV_OpValues>(tp);
    const RV_Params* p = tp.params;
    const RV_OpLumWeights w(p, 16383.0f);
    const float lumr = p->lumr, lumg = p->lumg, lumb = p->lumb;
    const float* power = RV_temp_table;
    const float* mask = RV_temp2_table;
    const int width = v.width;
    const size_t stride = (size_t)width * 3;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        int above, below;
        RV_OpSideRows(y, v.height, &above, &below);
        const uint16_t* rows[3] = {v.source + (size_t)above * stride, v.source + (size_t)y * stride,
                                   v.source + (size_t)below * stride};
        uint16_t* out = v.target + (size_t)y * stride;
        for (int x = 0; x < width; ++x)
        {
            int left, right;
            RV_OpSideColumns(x, width, v.panorama, &left, &right);
            const int columns[3] = {left * 3, x * 3, right * 3};
            const uint16_t* centre = rows[1] + columns[1];
            const float c[3] = {(float)centre[0] * RV_INV65535, (float)centre[1] * RV_INV65535,
                                (float)centre[2] * RV_INV65535};
            const int Lc = RV_OpIndex(lumr * c[0] + lumg * c[1] + lumb * c[2]);
            float F = 0.0f;
            int64_t S[3] = {0, 0, 0};
            for (int j = 0; j < 3; ++j)
                for (int i = 0; i < 3; ++i)
                {
                    const uint16_t* n = rows[j] + columns[i];
                    S[0] += n[0];
                    S[1] += n[1];
                    S[2] += n[2];
                    if (i == 1 && j == 1)
                        continue;
                    const int64_t d = (int64_t)Lc - w.luminance(n);
                    F += power[d < 0 ? (d < -65535 ? 65535 : -d) : (d > 65535 ? 65535 : d)];
                }
            F *= kNinth;
            const float m = mask[Lc];
            // e = c F + mean (1 - F), as c + (mean - c)(1 - F): the mean
            // S / 9 is exact in float, so a flat window gives e = c.
            for (int k = 0; k < 3; ++k)
            {
                const float mean = (float)S[k] * kNinth * RV_INV65535;
                const float e = c[k] + (mean - c[k]) * (1.0f - F);
                out[x * 3 + k] = RV_OpToChannel(RV_OpMask(c[k], e, m));
            }
        }
    }
}

int RV_calcPixelDeNoiseAverage(int width, int height, const uint16_t* source, uint16_t* dest,
                               int /*sourceBytesPerPixel*/, int /*destBytesPerPixel*/, RV_Params* params)
{
    RV_OpValues v;
    RV_OpRun run(v, width, height, source, dest, params);
    if (!run.ready())
        return run.result();
    if (!run.useScratchTarget())
        return RV_ERR_NOMEM;
    run.tablePass({RV_OpPowerTable(RV_temp_table, params->p[0][0] + 0.005f)});
    run.tablePass({RV_OpCurveTable(RV_temp2_table, params->p[1])});
    run.rowPass(RV_Task_calcPixelDeNoiseAverageReduced, 4);
    return run.finish();
}

// ------------------------------------------------------------------ sub-step average

void RV_Task_calcPixelSubDeNoiseAverageReduced(TaskFuncParams tp)
{
    const RV_SubDeNoiseAverageValues& v = RV_OpValuesOf<RV_SubDeNoiseAverageValues>(tp);
    const RV_OpLumWeights w(tp.params, 16383.0f);
    const int64_t q = RV_OpFixed(v.scale, 16384.0f);
    const float scale = v.scale, intensity = v.intensity;
    const int width = v.width, height = v.height;
    const size_t stride = (size_t)width * 3;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const uint16_t* rows[3];
        int rowIndex[3];
        const int rowCount = RV_OpSubWindowRows(y, height, v.panorama, rowIndex);
        for (int j = 0; j < rowCount; ++j)
            rows[j] = v.source + (size_t)rowIndex[j] * stride;
        const uint16_t* centreRow = v.source + (size_t)y * stride;
        uint16_t* out = v.target + (size_t)y * stride;
        for (int x = 0; x < width; ++x)
        {
            int columns[3];
            const int columnCount = RV_OpSubWindowColumns(x, width, v.panorama, columns);
            for (int i = 0; i < columnCount; ++i)
                columns[i] *= 3;
            int64_t S[3] = {0, 0, 0};
            for (int j = 0; j < rowCount; ++j)
                for (int i = 0; i < columnCount; ++i)
                {
                    const uint16_t* n = rows[j] + columns[i];
                    S[0] += n[0];
                    S[1] += n[1];
                    S[2] += n[2];
                }
            const int64_t n = (int64_t)rowCount * columnCount;
            const uint16_t* centre = centreRow + x * 3;
            const int64_t Lc = w.luminance(centre);
            const int64_t Lm = (w.sum(S[0], S[1], S[2]) / n) >> 14;
            const int64_t L1 = (Lm * q + Lc * (16384 - q)) >> 14;
            int64_t d = Lc - L1 / n;
            d = d < 0 ? -d : d;
            const float inverseN = 1.0f / (float)n;
            const float u = (float)d * inverseN * RV_INV65535;
            const float a = inverseN * scale * (1.0f - u) * intensity;
            // S a + c b with n a + b = 1, as c + (S - n c) a: the integer
            // S - n c is 0 for a flat window, which then passes exactly.
            for (int k = 0; k < 3; ++k)
                out[x * 3 + k] = RV_OpToChannel16((float)centre[k] + (float)(S[k] - n * centre[k]) * a);
        }
    }
}

int RV_calcPixelSubDeNoiseAverage(int width, int height, const uint16_t* source, uint16_t* dest,
                                  int /*sourceBytesPerPixel*/, int /*destBytesPerPixel*/, RV_Params* params)
{
    RV_SubDeNoiseAverageValues v;
    RV_OpRun run(v, width, height, source, dest, params);
    if (!run.ready())
        return run.result();
    if (!run.useScratchTarget())
        return RV_ERR_NOMEM;
    v.intensity = params->p[0][0];
    v.scale = params->p[1][0];
    run.rowPass(RV_Task_calcPixelSubDeNoiseAverageReduced, 8);
    return run.finish();
}

// ------------------------------------------------------------------ min-max

void RV_Task_calcPixelDeNoiseMinMaxReduced(TaskFuncParams tp)
{
    const RV_DeNoiseMinMaxValues& v = RV_OpValuesOf<RV_DeNoiseMinMaxValues>(tp);
    const float p4 = powf(v.k, 4.0f);
    const float p = powf(v.k, 0.25f);
    const float spread = RV_INV65535 * ((1.0f - p4) * 10.0f + 1.0f);
    const float* mask = RV_temp2_table;
    const int width = v.width;
    const size_t stride = (size_t)width * 3;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        int above, below;
        RV_OpSideRows(y, v.height, &above, &below);
        const uint16_t* planeRows[3] = {v.lumplane + (size_t)above * width, v.lumplane + (size_t)y * width,
                                        v.lumplane + (size_t)below * width};
        const uint16_t* src = v.source + (size_t)y * stride;
        uint16_t* out = v.target + (size_t)y * stride;
        for (int x = 0; x < width; ++x)
        {
            int left, right;
            RV_OpSideColumns(x, width, v.panorama, &left, &right);
            const int columns[3] = {left, x, right};
            int lo = 65535, hi = 0, sum = 0;
            for (int j = 0; j < 3; ++j)
                for (int i = 0; i < 3; ++i)
                {
                    const int L = planeRows[j][columns[i]];
                    sum += L;
                    lo = L < lo ? L : lo;
                    hi = L > hi ? L : hi;
                }
            const int Lc = planeRows[1][x];
            const float c[3] = {(float)src[x * 3], (float)src[x * 3 + 1], (float)src[x * 3 + 2]};
            float factor = 1.0f;
            const bool act = Lc > 0 && hi - lo > 0;
            if (act)
            {
                const float t = (float)(hi - lo) * spread;
                const float alpha = t > 1.0f ? 0.0f : 1.0f - t;
                const float beta = t > 1.0f ? 1.0f : t;
                factor = ((float)sum * 0.111111f / ((float)Lc + 0.001f) * alpha + beta) * p + (1.0f - p);
            }
            const float m = mask[Lc];
            for (int k = 0; k < 3; ++k)
            {
                const float effect = act ? c[k] * factor : c[k];
                out[x * 3 + k] = RV_OpToChannel16(RV_OpMask(c[k], effect, m));
            }
        }
    }
}

int RV_calcPixelDeNoiseMinMax(int width, int height, const uint16_t* source, uint16_t* dest,
                              int /*sourceBytesPerPixel*/, int /*destBytesPerPixel*/, RV_Params* params)
{
    RV_DeNoiseMinMaxValues v;
    RV_OpRun run(v, width, height, source, dest, params);
    if (!run.ready())
        return run.result();
    if (!run.useScratchTarget(sizeof(uint16_t)))
        return RV_ERR_NOMEM;
    v.lumplane = run.planes<uint16_t>();
    run.lumPass();
    run.tablePass({RV_OpCurveTable(RV_temp2_table, params->p[1])});
    v.k = powf(params->p[0][0], 0.25f) * 0.99f;
    run.rowPass(RV_Task_calcPixelDeNoiseMinMaxReduced, 8);
    return run.finish();
}
