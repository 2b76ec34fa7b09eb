// Gradient soften and HD gradient sharpen: the source blended with a
// local-contrast copy of itself, weighted per pixel by a gradient map.
//
// "Entrauschen (soften)" (RV_calcPixelGradientSoften) and "Schärfen HD
// Gradient" (RV_calcPixelGradientHDSharpen), type "enhance", pano 0. Slots:
// 0 "Radius" (hidden, 1..50 px, default 0.125): gradient radius r =
// trunc(50 slot 0 psf ukm), kept within 1..50; 1 "Konturen" (0..1000 ‰,
// 0.5) c: gradient map exponent e = (c 0.75)^2 4 + 0.001 (soften) or
// ((1 - c) 0.75)^2 4 + 0.001 (sharpen); 2 "Stärke" (0..1000 ‰, 0.75) the
// blend strength; 3 "Qualität" (hidden) not read; 4 the curve "Maskierung"
// of the local-contrast step; combo and geometry are not read.
//
// Passes: power table x^e, float luminance plane, the gradient weights
// sign(k) r / (|k| + 1) in the first two rows of localexp, the gradient row
// task (inverted map for the soften; progress after every batch over the
// first half of the range), then "Local Contrast" (engine/tonemap) with its
// radius slider at 0.1, strength slider 0 (soften: -1.25) or 1 (sharpen:
// 3.75) and this operator's mask, over the second half, and the blend
// dst = (src (16384 - w) + lc w) >> 14 with w = ((map >> 2) trunc(16384
// strength)) >> 14. Strength 0 returns the source exactly.
//
// The local-contrast step and the gradient row task run on a private copy of
// the parameter block (its kernel outline built for r, then for the local
// contrast's radius), so the caller's block is never written. The progress
// range is left halved and its start advanced by one half. Runs in place
// (the planes and the local-contrast image are heap buffers of the run).
// Result 0, -1 when a plane, the image or the local-contrast step's own
// memory cannot be had (the destination is then untouched), -2 without a
// buffer.
#include "engine/enhance/RV_enhance.h"

#include <cmath>
#include <cstring>

#include "engine/core/RV_kerneltable.h"
#include "engine/core/RV_memory.h"
#include "engine/core/RV_progress.h"
#include "engine/core/RV_spline.h"
#include "engine/core/RV_tables.h"
#include "engine/tonemap/RV_tonemap.h"

namespace
{
const RV_OpSlot s_gradientSlots[] = {
    RV_OpSlider("Radius", 1.0f, 50.0f, "px", 0.125f).captions("klein", "groß").hidden(),
    RV_OpSlider("Konturen", 0.0f, 1000.0f, "‰", 0.5f).captions("gering", "stark"),
    RV_OpSlider("Stärke", 0.0f, 1000.0f, "‰", 0.75f).captions("gering", "stark"),
    RV_OpSlider("Qualität", 1.0f, 10.0f, "", 0.223f).captions("1", "10").hidden(),
    RV_OpSpline("Maskierung", 1.0f).picker(1),
    RV_OpCombo(),
    RV_OpGeometry(),
};

constexpr int kGradientReach = 50;  // the weight rows hold offsets -50..50

struct BlendValues : RV_OpValues
{
    float strength = 0;
    const uint16_t* gradient = nullptr;
    const uint16_t* contrast = nullptr;  // the local-contrast image
};

inline float gradientWeight(int k)
{
    return localexp[0][kGradientReach + k];
}
inline float gradientNorm(int k)
{
    return localexp[1][kGradientReach + k];
}

template <bool Inverted>
void gradientRows(TaskFuncParams tp)
{
    const RV_GradientValues& v = RV_OpValuesOf<RV_GradientValues>(tp);
    const RV_Params* p = tp.params;
    const int width = v.width, height = v.height, r = RV_imin(v.radius, kGradientReach);
    // The centre's luminance comes from the plane like its neighbours': in
    // the float weights it lies a step or two above them, which the clipped
    // windows at the borders would turn into a gradient of a flat image.
    const float* power = RV_temp_table;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        uint16_t* out = v.gradient + (size_t)y * width;
        for (int x = 0; x < width; ++x)
        {
            const float l0 = v.lumfloat[(size_t)y * width + x];
            float gx = 0.0f, gy = 0.0f, nx = 0.0f, ny = 0.0f;
            const int ky2 = RV_imin(r, height - 1 - y);
            for (int ky = RV_imax(-r, -y); ky <= ky2; ++ky)
            {
                const int hw = RV_imin(RV_imax(0, (int)p->lx[RV_LX_CENTER + ky]), kGradientReach);
                const int kx1 = RV_imax(-hw, -x), kx2 = RV_imin(hw, width - 1 - x);
                const float* row = v.lumfloat + (size_t)(y + ky) * width + x;
                const float wy = gradientWeight(ky);
                for (int kx = kx1; kx <= kx2; ++kx)
                {
                    const float d = l0 - row[kx];
                    gx += d * gradientWeight(kx);
                    gy += d * wy;
                    nx += gradientNorm(kx);
                }
                if (kx2 >= kx1)
                    ny += (float)(kx2 - kx1 + 1) * gradientNorm(ky);
            }
            if (nx > 0.0f)
                gx = gx * 5.0f / nx;
            if (ny > 0.0f)
                gy = gy * 5.0f / ny;
            const float m = fabsf(gx) + fabsf(gy);
            int index;
            if (Inverted)
                index = m > 1.0f ? 0 : RV_OpIndex(1.0f - m);
            else
                index = m > 1.0f ? 65535 : RV_OpIndex(m);
            out[x] = RV_OpToChannel(power[index]);
        }
    }
}

void RV_Taskblend_calcPixelGradientReduced(TaskFuncParams tp)
{
    const BlendValues& v = RV_OpValuesOf<BlendValues>(tp);
    const int64_t s16 = RV_imin(16384, RV_imax(0, RV_OpFixed(v.strength, 16384.0f)));
    const size_t width = (size_t)v.width;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const size_t row = (size_t)y * width;
        const uint16_t* src = v.source + row * 3;
        const uint16_t* lc = v.contrast + row * 3;
        const uint16_t* map = v.gradient + row;
        uint16_t* out = v.target + row * 3;
        for (size_t x = 0; x < width; ++x)
        {
            const int64_t w = (((int64_t)map[x] >> 2) * s16) >> 14;
            for (int k = 0; k < 3; ++k)
                out[x * 3 + k] = (uint16_t)(((int64_t)src[x * 3 + k] * (16384 - w) + (int64_t)lc[x * 3 + k] * w) >> 14);
        }
    }
}

int runGradientBlend(int width, int height, const uint16_t* source, uint16_t* dest, RV_Params* params,
                     bool sharpen)
{
    if (!params)
        return RV_ERR_NOBUFFER;
    // The private block: every pass of this run reads it.
    RV_Params* own = static_cast<RV_Params*>(RV_Alloc(sizeof(RV_Params)));
    if (!own)
        return RV_ERR_NOMEM;
    std::memcpy(own, params, sizeof(RV_Params));
    struct FreeBlock
    {
        RV_Params* p;
        ~FreeBlock() { RV_Free(p); }
    } freeBlock{own};

    RV_GradientValues v;
    RV_OpRun run(v, width, height, source, dest, own);
    if (!run.ready())
        return run.result();
    v.lumfloat = run.allocate<float>(run.pixels());
    v.gradient = run.allocate<uint16_t>(run.pixels());
    uint16_t* contrast = run.allocate<uint16_t>(RV_SafeSize(run.pixels(), 3));
    if (!v.lumfloat || !v.gradient || !contrast)
        return RV_ERR_NOMEM;

    int r = RV_OpRadius(50.0f, own->p[0][0], own);
    r = RV_imin(RV_imax(r, 1), kGradientReach);
    v.radius = r;
    const float c = own->p[1][0];
    const float q = (sharpen ? 1.0f - c : c) * 0.75f;
    v.exponent = q * q * 4.0f + 0.001f;
    run.tablePass(RV_TaskPre1_calcPixelGradient);
    run.rowPass(RV_TaskPre2_calcPixelGradient, 0);
    RV_FillGradientWeights(r);
    RV_setKernelSuperquadricTable(r, own);

    RV_progress._progressdelta *= 0.5f;
    run.rowPass(sharpen ? RV_Task_calcPixelCalcGradient : RV_Task_calcPixelCalcInvertedGradient, 1);
    RV_progress._progressstart += RV_progress._progressdelta;

    // The local-contrast step on the private block.
    float mask[RV_PARAM_SLOT_SIZE];
    std::memcpy(mask, own->p[4], sizeof mask);
    own->p[0][0] = 0.1f;
    RV_setKernelSuperquadricTable(RV_OpRadius(50.0f, 1.0f, own), own);
    own->p[1][0] = sharpen ? 1.0f : 0.0f;
    std::memcpy(own->p[2], mask, sizeof mask);
    if (RV_calcPixelLocalContrast(width, height, source, contrast, 6, 6, own) != RV_OK)
        return RV_ERR_NOMEM;

    BlendValues b;
    RV_OpRun blend(b, width, height, source, dest, own);
    b.strength = params->p[2][0];
    b.gradient = v.gradient;
    b.contrast = contrast;
    blend.rowPass(RV_Taskblend_calcPixelGradientReduced, 0);
    return blend.finish();
}
}  // namespace

const RV_OpDescriptor RV_GradientSoftenDescriptor = {"RV_calcPixelGradientSoften", "Entrauschen (soften)",
                                                     s_gradientSlots, 7};
const RV_OpDescriptor RV_GradientHDSharpenDescriptor = {"RV_calcPixelGradientHDSharpen", "Schärfen HD Gradient",
                                                        s_gradientSlots, 7};

// ------------------------------------------------------------------ kernel records
namespace
{
constexpr RV_KernelRecord s_kernelRecords[] = {
    RV_Kernel("RV_calcPixelGradientHDSharpen", RV_calcPixelGradientHDSharpen, &RV_GradientHDSharpenDescriptor)
        .geometry(6).spline(4).size(RV_KSIZE_SLOT0_SCALED, 50).with(RV_KERNEL_CPU_ALWAYS),
    RV_Kernel("RV_calcPixelGradientSoften", RV_calcPixelGradientSoften, &RV_GradientSoftenDescriptor)
        .geometry(6).spline(4).size(RV_KSIZE_SLOT0_SCALED, 50).with(RV_KERNEL_CPU_ALWAYS),
};
}  // namespace
RV_KERNEL_FAMILY(RV_Family_gradientsoften, s_kernelRecords);

// ------------------------------------------------------------------ gradient map passes

void RV_FillGradientWeights(int radius)
{
    const float r = (float)radius;
    for (int k = -kGradientReach; k <= kGradientReach; ++k)
    {
        const float w = k == 0 ? 0.0f : (k > 0 ? 1.0f : -1.0f) * r / (float)((k < 0 ? -k : k) + 1);
        localexp[0][kGradientReach + k] = w;
        localexp[1][kGradientReach + k] = w < 0.0f ? -w : w;
    }
}

void RV_TaskPre1_calcPixelGradient(TaskFuncParams tp)
{
    const RV_GradientValues& v = RV_OpValuesOf<RV_GradientValues>(tp);
    RV_OpFillTable(RV_OpPowerTable(RV_temp_table, v.exponent), tp.ystart, tp.yend);
}

void RV_TaskPre2_calcPixelGradient(TaskFuncParams tp)
{
    const RV_GradientValues& v = RV_OpValuesOf<RV_GradientValues>(tp);
    const RV_OpLumWeights w(tp.params);
    const size_t width = (size_t)v.width;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const uint16_t* src = v.source + (size_t)y * width * 3;
        float* plane = v.lumfloat + (size_t)y * width;
        for (size_t x = 0; x < width; ++x)
            plane[x] = (float)(uint16_t)w.luminance(src + x * 3) * RV_INV65535;
    }
}

void RV_Task_calcPixelCalcGradient(TaskFuncParams tp)
{
    gradientRows<false>(tp);
}

void RV_Task_calcPixelCalcInvertedGradient(TaskFuncParams tp)
{
    gradientRows<true>(tp);
}

// ------------------------------------------------------------------ operators

int RV_calcPixelGradientSoften(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                               RV_Params* params)
{
    return runGradientBlend(width, height, source, dest, params, false);
}

int RV_calcPixelGradientHDSharpen(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                                  RV_Params* params)
{
    return runGradientBlend(width, height, source, dest, params, true);
}
