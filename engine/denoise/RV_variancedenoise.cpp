// Variance and iterative denoise.
//
// "Entrauschen (Varianz)" (RV_calcPixelDeNoiseVariance, type "enhance",
// pano 1): slot 0 "Radius" (1..50 px, default 0.2): r = trunc(50 slot 0 psf
// ukm), at least 1, every pixel of the outline sampled; slot 1 "Schärfe"
// (0..100 %, 0.25): exponent e = 0.999 slot 1 + 0.001; slot 2 the curve
// "Maskierung"; combo and geometry are not read. Per neighbour the weight
// g q = gauss(kx, ky) / (d / 65535 + 0.05) of the luminance difference d to
// the centre; F = weighted mean of (d / 65535)^e; effect c F + mean (1 - F),
// so a busy neighbourhood keeps the pixel and a flat one takes the mean.
// Passes: kernel weights, one table pass (power, mask, range weight), row task
// into a work image in the scratch buffer (progress after every batch).
//
// "Entrauschen (Iterativ)" (RV_calcPixelDeNoiseIterative, "enhance", pano 1):
// slot 0 "Radius" (hidden, 0.2), slot 1 "Iterationen" (1..10, 0.334):
// n = max(1, trunc(9 slot 1 + 1)) (1 at 0, 10 at 1), slot 2 "Schärfe" (0.25),
// slot 3 "Maskierung". Runs the variance denoise (slots 0, 2, 3 as its 0, 1,
// 2, in a private block) into a heap image over the first half of the
// progress range, then n min-max corrections (the 3 x 3 row task of
// "Entrauschen (Min-Max)") with strength k0 (1 - i / n), k0 = 0.99 slot 2,
// each on the luminance plane of the previous result, reporting after each
// over the second half; the result goes through the float round trip into
// the destination. The progress range is left halved, its start advanced.
//
// Both run in place. Result 0, -1 when the scratch buffer (variance) or the
// heap images (iterative; also when its variance run fails) cannot be had,
// the destination then untouched; -2 without a buffer.
#include "engine/denoise/RV_bilateral.h"
#include "engine/denoise/RV_denoise.h"
#include "engine/denoise/RV_denoisetasks.h"

#include <cstring>
#include <utility>

#include "engine/core/RV_kerneltable.h"
#include "engine/core/RV_memory.h"
#include "engine/core/RV_progress.h"

namespace
{
const RV_OpSlot s_varianceSlots[] = {
    RV_OpSlider("Radius", 1.0f, 50.0f, "px", 0.2f).captions("klein", "groß"),
    RV_OpSlider("Schärfe", 0.0f, 100.0f, "%", 0.25f).captions("scharf", "weich"),
    RV_OpSpline("Maskierung", 1.0f).picker(1),
    RV_OpCombo(),
    RV_OpGeometry(),
};
const RV_OpSlot s_iterativeSlots[] = {
    RV_OpSlider("Radius", 1.0f, 50.0f, "px", 0.2f).captions("gering", "hoch").radius().hidden(),
    RV_OpSlider("Iterationen", 1.0f, 10.0f, "", 0.334f).captions("1", "10"),
    RV_OpSlider("Schärfe", 0.0f, 100.0f, "%", 0.25f).captions("scharf", "weich"),
    RV_OpSpline("Maskierung", 1.0f).picker(1),
    RV_OpCombo(),
    RV_OpGeometry(),
};

// The final conversion of the iterative denoise: (int)(v / 65535 * 65535).
void roundTripRows(TaskFuncParams tp)
{
    const RV_OpValues& v = RV_OpValuesOf<RV_OpValues>(tp);
    const size_t row = (size_t)v.width * 3;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const uint16_t* src = v.source + (size_t)y * row;
        uint16_t* out = v.target + (size_t)y * row;
        for (size_t i = 0; i < row; ++i)
            out[i] = (uint16_t)(int)((float)src[i] * RV_INV65535 * 65535.0f);
    }
}
}  // namespace

const RV_OpDescriptor RV_DeNoiseVarianceDescriptor = {"RV_calcPixelDeNoiseVariance", "Entrauschen (Varianz)",
                                                      s_varianceSlots, 5};
const RV_OpDescriptor RV_DeNoiseIterativeDescriptor = {"RV_calcPixelDeNoiseIterative", "Entrauschen (Iterativ)",
                                                       s_iterativeSlots, 6};

// ------------------------------------------------------------------ kernel records
namespace
{
constexpr RV_KernelRecord s_kernelRecords[] = {
    RV_Kernel("RV_calcPixelDeNoiseVariance", RV_calcPixelDeNoiseVariance, &RV_DeNoiseVarianceDescriptor)
        .geometry(4).spline(2).size(RV_KSIZE_SLOT0_SCALED, 50),
    RV_Kernel("RV_calcPixelDeNoiseIterative", RV_calcPixelDeNoiseIterative, &RV_DeNoiseIterativeDescriptor)
        .geometry(5).spline(3).size(RV_KSIZE_SLOT0_SCALED, 50).with(RV_KERNEL_CPU_ALWAYS),
};
}  // namespace
RV_KERNEL_FAMILY(RV_Family_variancedenoise, s_kernelRecords);

int RV_DeNoiseIterations(float slider)
{
    return RV_imin(10, RV_imax(1, RV_OpFixed(slider * 9.0f + 1.0f, 1.0f)));
}

// ------------------------------------------------------------------ variance

// Tables: RV_temp_table = (d / 65535)^e, RV_temp2_table = the mask,
// RV_temp3_table = 1 / (d / 65535 + 0.05).
void RV_Task_calcPixelDeNoiseVarianceReduced(TaskFuncParams tp)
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
            const uint16_t* px = src + x * 3;
            const float c[3] = {(float)px[0], (float)px[1], (float)px[2]};
            const int Lc = RV_OpIndex16(p->lumr * c[0] + p->lumg * c[1] + p->lumb * c[2]);
            const RV_BilateralSums s = RV_BilateralSumsAt<false, true, false>(v, p, w, x, y, Lc);
            const float F = s.S / s.W;
            const float m = RV_temp2_table[Lc];
            for (int k = 0; k < 3; ++k)
            {
                const float effect = c[k] * F + s.A[k] * (1.0f - F) / s.W;
                out[x * 3 + k] = RV_OpToChannel16(RV_OpMask(c[k], effect, m));
            }
        }
    }
}

int RV_calcPixelDeNoiseVariance(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                                RV_Params* params)
{
    RV_BilateralValues v;
    RV_OpRun run(v, width, height, source, dest, params);
    if (!run.ready())
        return run.result();
    if (!run.useScratchTarget() || (v.panorama && !run.useWrapTable()))
        return RV_ERR_NOMEM;
    RV_BilateralRadius(v, RV_OpRadius(50.0f, params->p[0][0], params), 1, params);
    run.kernelWeightPass();
    const RV_OpGridRows grid(v, params, true);
    v.grid = &grid;
    run.tablePass({RV_OpPowerTable(RV_temp_table, params->p[1][0] * 0.999f + 0.001f),
                   RV_OpCurveTable(RV_temp2_table, params->p[2]), RV_OpReciprocalTable(RV_temp3_table, 0.05f)});
    run.rowPass(RV_Task_calcPixelDeNoiseVarianceReduced, 1);
    return run.finish();
}

// ------------------------------------------------------------------ iterative

int RV_calcPixelDeNoiseIterative(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                                 RV_Params* params)
{
    RV_DeNoiseMinMaxValues v;
    RV_OpRun run(v, width, height, source, dest, params);
    if (!run.ready())
        return run.result();
    RV_Params* own = run.allocate<RV_Params>(1);
    uint16_t* current = run.allocate<uint16_t>(RV_SafeSize(run.pixels(), 3));
    uint16_t* next = run.allocate<uint16_t>(RV_SafeSize(run.pixels(), 3));
    uint16_t* plane = run.allocate<uint16_t>(run.pixels());
    if (!own || !current || !next || !plane)
        return RV_ERR_NOMEM;
    const int n = RV_DeNoiseIterations(params->p[1][0]);
    const float k0 = 0.99f * params->p[2][0];

    // The variance denoise's layout: radius, sharpness, curve.
    std::memcpy(own, params, sizeof(RV_Params));
    std::memcpy(own->p[1], params->p[2], sizeof own->p[1]);
    std::memcpy(own->p[2], params->p[3], sizeof own->p[2]);
    const RV_ProgressStatics before = RV_progress;
    RV_progress._progressdelta *= 0.5f;
    if (RV_calcPixelDeNoiseVariance(width, height, source, current, 6, 6, own) != RV_OK)
    {
        RV_progress = before;
        return RV_ERR_NOMEM;
    }
    RV_progress._progressstart += RV_progress._progressdelta;

    run.tablePass({RV_OpCurveTable(RV_temp2_table, params->p[3])});
    // Each iteration reads the result of the one before: the two images
    // change roles instead of being copied.
    v.lumplane = plane;
    for (int i = 0; i < n; ++i)
    {
        v.source = current;
        v.target = next;
        run.lumPass();
        v.k = k0 - (float)i * k0 / (float)n;
        run.rowPass(RV_Task_calcPixelDeNoiseMinMaxReduced, 0);
        std::swap(current, next);
        RV_ReportProgress((float)(i + 1) / (float)n);
    }
    v.source = current;
    v.target = dest;
    run.rowPass(roundTripRows, 0);
    return run.finish();
}
