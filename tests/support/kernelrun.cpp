// Running operators by kernel name the way the kernel manager does.
#include "tests/support/harness.h"

#include "engine/RV_engine.h"

#include <cstring>

namespace hdrtest
{
// Each value goes to element 0 of the next slot, so {0.2, 0.5} sets p[0][0] and p[1][0]. Values
// beyond the last slot are dropped, and everything not set here stays zero.
RV_Params makeKernelParams(std::initializer_list<float> sliderValues)
{
    RV_Params p;
    std::memset(&p, 0, sizeof p);
    p.loopstep = RV_UI_GetLoopstep();
    RV_UI_GetLuminanzConvRGB(&p.lumr, &p.lumg, &p.lumb);
    p.previewscalingfactor = 1.0f;
    p.kernel_exponent = RV_UI_GetKernelExponent();
    int k = 0;
    for (float v : sliderValues)
    {
        if (k < RV_PARAM_SLOTS)
            p.p[k++][0] = v;
    }
    return p;
}

void prepareKernelParams(const char* kernel, int width, int height, RV_Params& p,
                         float unitKernelMultiplier)
{
    p.geometry_needed = 0;
    const int spline = RV_UI_getKernelSplineIndex(kernel);
    // A negative index means the kernel has no spline slot. Otherwise the slot holds six pairs,
    // interleaved; the call wants the six first members, then the six second ones.
    if (spline >= 0)
    {
        const float* c = p.p[spline];
        RV_cubicSplineCoefficients(&p, c[0], c[2], c[4], c[6], c[8], c[10], c[1], c[3], c[5], c[7],
                                   c[9], c[11]);
    }
    p.panoramamode = (int32_t)RV_UI_GetPanoramaMode();
    p.tmedgeprotectexp = RV_UI_GetTMEdgeProtectExponent();
    p.tmedgeprotectmul = RV_UI_GetTMEdgeProtectExponentSlider();
    p.width = width;
    p.height = height;
    p.y_offset = 0;
    p.unit_kernel_multiplier = unitKernelMultiplier;
    p.anim_count = RV_UI_GetAnimCount();
    float step = RV_UI_getSpecificKernelMultiplier(kernel) * RV_UI_GetKernelSampleRate() * 17.5f;
    // Written as a negation so that NaN also ends up as 1. A product of 0.05 * 17.5 = 0.875 is
    // raised to 1 too.
    if (!(step >= 1.0f))
        step = 1.0f;
    p.gpu_loopstep_mulitplier = step;
    p.cpu_loopstep_mulitplier = step;
    // Asked for only now because it is handed the block, whose sizes and multipliers are filled in
    // above.
    int size = RV_UI_getKernelSize(kernel, &p);
    size = size < 1 ? 1 : size;
    // Truncates, then keeps at least one row: size 5 at multiplier 0.5 gives 2, at 0.1 it gives 1.
    int rows = (int)((float)size * unitKernelMultiplier);
    rows = rows < 1 ? 1 : rows;
    RV_setKernelSuperquadricTable(rows, &p);
}

// Changes the caller's params while preparing them. Only src's width and height are passed on, so
// dst must have the same dimensions; its channel count may differ. Pixel sizes are in bytes, two
// per channel, so RGB gives 6.
int runKernel(const char* kernel, const Image& src, Image& dst, RV_Params& params,
              const KernelRunOptions& options)
{
    prepareKernelParams(kernel, src.width, src.height, params, options.unitKernelMultiplier);
    return RV_UI_executeKernel(kernel, (uint32_t)src.width, (uint32_t)src.height, src.data(),
                               dst.data(), (uint32_t)(src.channels * 2),
                               (uint32_t)(dst.channels * 2), &params, options.progressCategory,
                               options.progressStart, options.progressRange);
}

int runKernel(const char* kernel, const Image& src, Image& dst, std::initializer_list<float> sliderValues,
              const KernelRunOptions& options)
{
    RV_Params params = makeKernelParams(sliderValues);
    return runKernel(kernel, src, dst, params, options);
}
}  // namespace hdrtest
