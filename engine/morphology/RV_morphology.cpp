// Morphology and Doppler filters.
//
// "Dilatation" (RV_calcPixelDilate) and "Erosion" (RV_calcPixelErode), type
// "enhance", pano 1: slot 0 "Qualität" (1..10, default 0.112): iterations
// M = trunc(slot 0 x 9 + 1.01) (1..10, default 2); slot 1 "Schärfe" (0..100 %,
// 0.75): t = 0.98 slot 1, spatial weight exp(-(dx^2 + dy^2)(t + 0.5)); slot 2
// the curve "Maskierung"; combo and geometry are not read. Each iteration
// replaces every pixel by the weighted mean of the strictly brighter
// (Dilate) or darker (Erode) pixels of its 3 x 3 window, compared on the
// luminance plane against the pixel's own float luminance index, and mixes it
// with the pixel by the mask; a pixel without such neighbours stays. A white
// dot on black grows to a (2M + 1)^2 square.
// "Doppler" (RV_calcPixelDoppler), "enhance", pano 1: slot 0 "Qualität"
// (0.223): window radius R = trunc(slot 0 x 9 + 1.01) (default 3); slot 1
// "Schärfe" (0.3) s: Gaussian share p = s^0.75 and width sigma = R (0.5 s +
// 0.5); slot 2 "Maskierung". Every window pixel of different luminance counts
// with weight |Ln - l0| (exp(-(dx^2 + dy^2) / sigma^2) p + 1 - p).
//
// Windows are clipped at the top and bottom; in panorama mode the columns
// wrap. Passes: curve table, luminance plane (per iteration), row task into a
// work image in the scratch buffer (batches of 16 rows per stripe), copied
// into the destination at the end, so all three run in place. Progress after
// every iteration (Dilate, Erode) or after every 4th (R > 4) or 8th batch
// (Doppler). Result 0, -1 when the plane, the working copy or the scratch
// buffer cannot be had (nothing written), -2 without a buffer.
#include "engine/morphology/RV_morphology.h"

#include <cmath>
#include <cstring>

#include "engine/core/RV_kerneltable.h"
#include "engine/core/RV_memory.h"
#include "engine/core/RV_progress.h"
#include "engine/core/RV_tables.h"

namespace
{
const RV_OpSlot s_dilateSlots[] = {
    RV_OpSlider("Qualität", 1.0f, 10.0f, "", 0.112f).captions("1", "10"),
    RV_OpSlider("Schärfe", 0.0f, 100.0f, "%", 0.75f).captions("scharf", "weich"),
    RV_OpSpline("Maskierung", 1.0f).picker(1),
    RV_OpCombo(),
    RV_OpGeometry(),
};
const RV_OpSlot s_dopplerSlots[] = {
    RV_OpSlider("Qualität", 1.0f, 10.0f, "", 0.223f).captions("1", "10"),
    RV_OpSlider("Schärfe", 0.0f, 100.0f, "%", 0.3f).captions("scharf", "weich"),
    RV_OpSpline("Maskierung", 1.0f).picker(1),
    RV_OpCombo(),
    RV_OpGeometry(),
};

constexpr int kMaxRadius = 20;
constexpr int kRowsPerStripe = 16;

enum Selection
{
    Brighter,
    Darker,
    Different
};

struct MorphologyValues : RV_OpValues
{
    float sharpness = 0;  // Dilate, Erode: t
    float share = 0;      // Doppler: p
    float sigma = 1;      // Doppler: the Gaussian width
};

// 1..10 from a "Qualität" slider: trunc(value x 9 + 1.01).
int qualityCount(float value)
{
    return RV_imin(10, RV_imax(1, RV_OpFixed(value * 9.0f + 1.01f, 1.0f)));
}

template <Selection Select>
void morphologyRows(TaskFuncParams tp)
{
    const MorphologyValues& v = RV_OpValuesOf<MorphologyValues>(tp);
    const RV_Params* p = tp.params;
    const int width = v.width, height = v.height;
    const int K = RV_imin(kMaxRadius, RV_imax(0, v.radius));
    // Spatial weights with the factor 1/65535 folded in.
    float omega[2 * kMaxRadius + 1][2 * kMaxRadius + 1];
    for (int dy = -K; dy <= K; ++dy)
        for (int dx = -K; dx <= K; ++dx)
        {
            const float d2 = (float)(dx * dx + dy * dy);
            float w;
            if (Select == Different)
                w = expf(-d2 / (v.sigma * v.sigma)) * v.share + (1.0f - v.share);
            else
                w = expf(-d2 * ((2.0f * v.sharpness + 1.0f) / (2.0f * (float)(K * K))));
            omega[dy + K][dx + K] = w * RV_INV65535;
        }
    const float* mask = RV_temp2_table;
    const bool wrapTable = v.panorama && K <= width;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const int y1 = RV_imax(0, y - K), y2 = RV_imin(height - 1, y + K);
        const uint16_t* src = v.source + (size_t)y * width * 3;
        uint16_t* out = v.target + (size_t)y * width * 3;
        for (int x = 0; x < width; ++x)
        {
            const float c[3] = {(float)src[x * 3] * RV_INV65535, (float)src[x * 3 + 1] * RV_INV65535,
                                (float)src[x * 3 + 2] * RV_INV65535};
            const int l0 = RV_OpIndex(p->lumr * c[0] + p->lumg * c[1] + p->lumb * c[2]);
            int dx1 = -K, dx2 = K;
            if (!v.panorama)
            {
                dx1 = RV_imax(-K, -x);
                dx2 = RV_imin(K, width - 1 - x);
            }
            float S[3] = {0.0f, 0.0f, 0.0f}, W = 0.0f;
            for (int yy = y1; yy <= y2; ++yy)
            {
                const float* wrow = omega[yy - y + K] + K;
                const uint16_t* plane = v.lumplane + (size_t)yy * width;
                const uint16_t* row = v.source + (size_t)yy * width * 3;
                for (int dx = dx1; dx <= dx2; ++dx)
                {
                    int col = x + dx;
                    if (v.panorama)
                        col = wrapTable ? v.wrap[width + col] : ((col % width) + width) % width;
                    const int Ln = plane[col];
                    float w;
                    if (Select == Brighter)
                    {
                        if (Ln <= l0)
                            continue;
                        w = wrow[dx];
                    }
                    else if (Select == Darker)
                    {
                        if (Ln >= l0)
                            continue;
                        w = wrow[dx];
                    }
                    else
                    {
                        if (Ln == l0)
                            continue;
                        w = (float)(Ln > l0 ? Ln - l0 : l0 - Ln) * wrow[dx];
                    }
                    const uint16_t* n = row + col * 3;
                    S[0] += w * (float)(n[0] - src[x * 3]);
                    S[1] += w * (float)(n[1] - src[x * 3 + 1]);
                    S[2] += w * (float)(n[2] - src[x * 3 + 2]);
                    W += w;
                }
            }
            const float m = mask[l0];
            // F = sum weight n / sum weight, taken as the pixel plus the
            // weighted mean deviation from it, so that equal neighbours give
            // the pixel itself.
            const float k = W > 0.0f ? RV_INV65535 / W : 0.0f;
            for (int ch = 0; ch < 3; ++ch)
            {
                const float F = c[ch] + S[ch] * k;
                out[x * 3 + ch] = RV_OpToChannel(RV_OpMask(c[ch], F, m));
            }
        }
    }
}

int runIterated(int width, int height, const uint16_t* source, uint16_t* dest, RV_Params* params,
                RV_TaskFunc task)
{
    MorphologyValues v;
    RV_OpRun run(v, width, height, source, dest, params);
    if (!run.ready())
        return run.result();
    uint16_t* plane = run.allocate<uint16_t>(run.pixels());
    uint16_t* work = run.allocate<uint16_t>(RV_SafeSize(run.pixels(), 3));
    if (!plane || !work || (v.panorama && !run.useWrapTable()) || !run.useScratchTarget())
        return RV_ERR_NOMEM;
    uint16_t* scratch = v.target;
    v.sharpness = 0.98f * params->p[1][0];
    v.radius = 1;
    v.lumplane = plane;
    run.tablePass({RV_OpCurveTable(RV_temp2_table, params->p[2])});
    const int M = qualityCount(params->p[0][0]);
    const size_t bytes = run.pixels() * 3 * sizeof(uint16_t);
    std::memcpy(work, source, bytes);
    v.source = work;
    for (int k = 1; k <= M; ++k)
    {
        run.lumPass();
        run.rowPass(task, 0, kRowsPerStripe);
        if (k < M)
            std::memcpy(work, scratch, bytes);
        RV_ReportProgress((float)k / (float)M);
    }
    return run.finish();
}
}  // namespace

const RV_OpDescriptor RV_DilateDescriptor = {"RV_calcPixelDilate", "Dilatation", s_dilateSlots, 5};
const RV_OpDescriptor RV_ErodeDescriptor = {"RV_calcPixelErode", "Erosion", s_dilateSlots, 5};
const RV_OpDescriptor RV_DopplerDescriptor = {"RV_calcPixelDoppler", "Doppler", s_dopplerSlots, 5};

// ------------------------------------------------------------------ kernel records
namespace
{
constexpr RV_KernelRecord s_kernelRecords[] = {
    RV_Kernel("RV_calcPixelErode", RV_calcPixelErode, &RV_ErodeDescriptor)
        .geometry(4).spline(2).size(RV_KSIZE_FIXED, 10).with(RV_KERNEL_CPU_ALWAYS),
    RV_Kernel("RV_calcPixelDilate", RV_calcPixelDilate, &RV_DilateDescriptor)
        .geometry(4).spline(2).size(RV_KSIZE_FIXED, 10).with(RV_KERNEL_CPU_ALWAYS),
    RV_Kernel("RV_calcPixelDoppler", RV_calcPixelDoppler, &RV_DopplerDescriptor)
        .geometry(4).spline(2).size(RV_KSIZE_FIXED, 10).with(RV_KERNEL_CPU_ALWAYS),
};
}  // namespace
RV_KERNEL_FAMILY(RV_Family_morphology, s_kernelRecords);

void RV_Task_calcPixelDilateReduced(TaskFuncParams tp)
{
    morphologyRows<Brighter>(tp);
}

void RV_Task_calcPixelErodeReduced(TaskFuncParams tp)
{
    morphologyRows<Darker>(tp);
}

void RV_Task_calcPixelDopplerReduced(TaskFuncParams tp)
{
    morphologyRows<Different>(tp);
}

int RV_calcPixelDilate(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                       RV_Params* params)
{
    return runIterated(width, height, source, dest, params, RV_Task_calcPixelDilateReduced);
}

int RV_calcPixelErode(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                      RV_Params* params)
{
    return runIterated(width, height, source, dest, params, RV_Task_calcPixelErodeReduced);
}

int RV_calcPixelDoppler(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                        RV_Params* params)
{
    MorphologyValues v;
    RV_OpRun run(v, width, height, source, dest, params);
    if (!run.ready())
        return run.result();
    v.lumplane = run.allocate<uint16_t>(run.pixels());
    if (!v.lumplane || (v.panorama && !run.useWrapTable()) || !run.useScratchTarget())
        return RV_ERR_NOMEM;
    run.lumPass();
    run.tablePass({RV_OpCurveTable(RV_temp2_table, params->p[2])});
    const float s = RV_clamp(params->p[1][0] == params->p[1][0] ? params->p[1][0] : 0.0f, 0.0f, 1.0f);
    v.radius = qualityCount(params->p[0][0]);
    v.sigma = (float)v.radius * (0.5f * s + 0.5f);
    v.share = powf(s, 0.75f);
    run.rowPass(RV_Task_calcPixelDopplerReduced, v.radius > 4 ? 4 : 8, kRowsPerStripe);
    return run.finish();
}
