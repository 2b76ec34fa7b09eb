// Light drawing: the picture's edges drawn as glowing lines. An edge pass
// keeps the source colour in proportion to the edge strength; this edge
// image is added to a light map K times, blurred a little more before each
// further addition, so the lines get a soft halo; a last pass sets the
// light's saturation, scales it by the intensity and adds a share of the
// source. Result 0, -1 when the light map, the edge image or the blur's
// memory cannot be had (destination untouched). Reads the source only in the edge and last
// passes and writes the light map, copied over the destination at the end:
// runs in place.
//
// "Lichtzeichnung" (RV_calcPixelLightPaint, type "artwork", pano 0):
//   slot 0 "Intensität" (0..100 %, 0.75): I = 6 v
//   slot 1 "Kontrast" (0..100 %, "schwach" .. "stark", 0.25): edge threshold c = 0.95 v
//   slot 2 "Sättigung" (-100..100 %, 0.5): d = (1 - v) 2 - 1 (1 grey, 0 unchanged)
//   slot 3 "Glätten" (1..10, 0.223): steps K = (int)(9 v + 1)
//   slot 4 "Blenden" (0..100 %, 0): a = v, the share of the source
//   slots 5, 6 combo and geometry: not read
// Edge: m = channel mean (0..1), 1-3-1 weighted differences gx, gy over the
// clamped 3 x 3 window, e = clamp((|g| - c) / (1 - c), 0, 1), edge = source e.
// Step k adds edge x psf^0.85 (0.3 - 0.01 k), saturating; between steps the
// edge image is blurred (two box passes, kernel size psf 30). Last pass:
// out = a source + I (l (1 - d) + mean(l) d), clamped to 0..1. Flat areas
// have no edge, so with "Blenden" 0 they are black.
#include "engine/paint/RV_drawing.h"

#include "engine/core/RV_blur.h"
#include "engine/core/RV_kerneltable.h"
#include "engine/core/RV_progress.h"
#include "engine/core/RV_stripes.h"

namespace
{
const RV_OpSlot s_lightPaintSlots[] = {
    RV_OpSlider("Intensität", 0.0f, 100.0f, "%", 0.75f).captions("niedrig", "hoch"),
    RV_OpSlider("Kontrast", 0.0f, 100.0f, "%", 0.25f).captions("gering", "stark"),
    RV_OpSlider("Sättigung", -100.0f, 100.0f, "%", 0.5f).captions("niedrig", "hoch"),
    RV_OpSlider("Glätten", 1.0f, 10.0f, "", 0.223f).captions("1", "10"),
    RV_OpSlider("Blenden", 0.0f, 100.0f, "%", 0.0f).captions("gering", "stark"),
    RV_OpCombo(),
    RV_OpGeometry(),
};

struct LightPaintValues : RV_OpValues
{
    float c = 0, f = 0, I = 0, d = 0, a = 0;
    uint16_t* edges = nullptr;  // the edge image
};

// The last pass: batches of rows, every batch handed to T tasks that share
// its rows and take every T-th column; no progress.
void interleavedPass(RV_OpRun& run, RV_TaskFunc task, int rows)
{
    const int n = RV_StripeCount();
    const int batches = RV_imax(1, (int)((float)rows / (float)(64 * n)));
    TaskFuncParams rec = run.record();
    for (int c = 1; c <= batches; ++c)
    {
        rec.ystart = RV_imin(rows, (int)((float)(c - 1) / (float)batches * (float)rows));
        rec.yend = c == batches ? rows : RV_imin(rows, (int)((float)c / (float)batches * (float)rows));
        if (rec.yend <= rec.ystart)
            continue;
        for (int k = 0; k < n; ++k)
        {
            rec.stripe = k;
            rec.stripes = n;
            C_AddTask(task, rec);
        }
        C_WaitTasks();
    }
}
}  // namespace

const RV_OpDescriptor RV_LightPaintDescriptor = {"RV_calcPixelLightPaint", "Lichtzeichnung", s_lightPaintSlots, 7};

// ------------------------------------------------------------------ kernel records
namespace
{
constexpr RV_KernelRecord s_kernelRecords[] = {
    RV_Kernel("RV_calcPixelLightPaint", RV_calcPixelLightPaint, &RV_LightPaintDescriptor)
        .geometry(4).with(RV_KERNEL_FULL_SIZE | RV_KERNEL_CPU_ALWAYS),
};
}  // namespace
RV_KERNEL_FAMILY(RV_Family_lightpaint, s_kernelRecords);

void RV_TaskSobel_calcPixelLightPaint(TaskFuncParams tp)
{
    const LightPaintValues& v = RV_OpValuesOf<LightPaintValues>(tp);
    const size_t stride = (size_t)v.width * 3;
    const float scale = 1.0f - v.c;
    auto mean = [&](const uint16_t* row, int x) {
        const uint16_t* p = row + (size_t)x * 3;
        return ((float)(p[0] + p[1] + p[2]) * RV_INV65535) / 3.0f;
    };
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        int above, below;
        RV_OpSideRows(y, v.height, &above, &below);
        const uint16_t* r0 = v.source + (size_t)above * stride;
        const uint16_t* r1 = v.source + (size_t)y * stride;
        const uint16_t* r2 = v.source + (size_t)below * stride;
        uint16_t* out = v.edges + (size_t)y * stride;
        for (int x = 0; x < v.width; ++x)
        {
            int l, r;
            RV_OpSideColumns(x, v.width, false, &l, &r);
            const float gx = (mean(r0, l) - mean(r0, r)) + 3.0f * mean(r1, l) - 3.0f * mean(r1, r) + mean(r2, l) -
                             mean(r2, r);
            const float gy = 3.0f * mean(r0, x) + mean(r0, l) + mean(r0, r) - mean(r2, l) - 3.0f * mean(r2, x) -
                             mean(r2, r);
            const float g = (sqrtf(gx * gx + gy * gy) - v.c) / scale;
            const float e = g > 0.0f ? RV_min(g, 1.0f) : 0.0f;
            for (int k = 0; k < 3; ++k)
                out[x * 3 + k] = RV_ChannelFrom16((float)r1[x * 3 + k] * e);
        }
    }
}

void RV_TaskAdd_calcPixelLightPaint(TaskFuncParams tp)
{
    const LightPaintValues& v = RV_OpValuesOf<LightPaintValues>(tp);
    const size_t stride = (size_t)v.width * 3;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        uint16_t* light = v.target + (size_t)y * stride;
        const uint16_t* edge = v.edges + (size_t)y * stride;
        for (size_t i = 0; i < stride; ++i)
            light[i] = RV_ChannelFrom16((float)light[i] + (float)edge[i] * v.f);
    }
}

void RV_TaskBlend_calcPixelLightPaint(TaskFuncParams tp)
{
    const LightPaintValues& v = RV_OpValuesOf<LightPaintValues>(tp);
    const size_t stride = (size_t)v.width * 3;
    const float k = v.d;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const uint16_t* src = v.source + (size_t)y * stride;
        uint16_t* light = v.target + (size_t)y * stride;
        for (int x = tp.stripe; x < v.width; x += tp.stripes)
        {
            const size_t i = (size_t)x * 3;
            const float l[3] = {(float)light[i] * RV_INV65535, (float)light[i + 1] * RV_INV65535,
                                (float)light[i + 2] * RV_INV65535};
            const float mean = (l[0] + l[1] + l[2]) * 0.3333f * k;
            for (int j = 0; j < 3; ++j)
            {
                const float c = (float)src[i + j] * RV_INV65535;
                light[i + j] = RV_ChannelFromUnit(RV_min(v.a * c + (l[j] * (1.0f - k) + mean) * v.I, 1.0f));
            }
        }
    }
}

int RV_calcPixelLightPaint(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                           RV_Params* params)
{
    LightPaintValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_OPSPLIT_STRIPE);
    if (!run.ready())
        return run.result();
    // The light map (zeroed) is the run's work image.
    if (!run.useHeapTarget())
        return RV_ERR_NOMEM;
    v.edges = run.allocate<uint16_t>(run.pixels() * 3);
    if (!v.edges)
        return RV_ERR_NOMEM;
    const float psf = params->previewscalingfactor;
    v.c = params->p[1][0] * 0.95f;
    run.rowPass(RV_TaskSobel_calcPixelLightPaint, 0);
    RV_ReportProgress(0.25f);
    const int steps = RV_imin(10, RV_imax(1, RV_OpFixed(params->p[3][0] * 9.0f + 1.0f, 1.0f)));
    const int blur = RV_imin(2 * RV_imax(width, height), RV_imax(0, RV_OpFixed(psf, 30.0f)));
    for (int k = 0; k < steps; ++k)
    {
        v.f = powf(psf, 0.85f) * (0.3f - 0.01f * (float)k);
        run.rowPass(RV_TaskAdd_calcPixelLightPaint, 0);
        // A blur without memory would leave the halo out and still report
        // success: the run fails instead, before the destination is written.
        if (k + 1 < steps &&
            RV_MT_BlurUnsignedShort3BufferKernelSize(blur, 2, width, height, v.edges, v.edges, 6, 6) == RV_ERR_NOMEM)
            return RV_ERR_NOMEM;
        RV_ReportProgress((float)(k + 1) * 0.5f / (float)steps + 0.25f);
    }
    v.I = params->p[0][0] * 6.0f;
    v.d = (1.0f - params->p[2][0]) * 2.0f - 1.0f;
    v.a = params->p[4][0];
    interleavedPass(run, RV_TaskBlend_calcPixelLightPaint, height);
    RV_ReportProgress(1.0f);
    return run.finish();
}
