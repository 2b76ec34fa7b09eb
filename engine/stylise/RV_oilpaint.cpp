// "Gemälde" (RV_calcPixelOilpaint): a pixel brighter or darker than most of
// its neighbourhood takes the neighbourhood's mean colour; a pixel of middle
// brightness keeps its own, so areas flatten into patches and transitions
// stay.
//
// Slot 0 "Radius" (0..500 px, 0.25): R = trunc(500 v psf ukm); the sampling
// step S = RV_calcLoopstep(loopstep, R), then R lowered to a multiple of S,
// at least 1. Per pixel, with T three times its 16-bit luminance, over the
// samples of the outline on the picture's shared sample grid of step S
// (RV_OpGridRows: rows and columns that are multiples of S, cut by the
// picture's edges, in panorama mode the columns wrap; the samples at the
// window's ends count with a fraction, so a bright edge leaves no bands one
// step apart): n the samples' total weight, c that of the samples with a
// channel sum below T. When n/4 < c < 3n/4 the pixel keeps its colour, else
// it becomes the samples' weighted mean (truncated). Slots 1, 2 (combo,
// geometry) are not read.
//
// The task reads pixels up to R rows away: it writes a work image in the
// scratch buffer, copied into the destination at the end. Result 0, -1 when
// the scratch buffer (or, in panorama mode, the column table) cannot be had
// (nothing written). Progress after every batch.
#include "engine/stylise/RV_stylise.h"

#include "engine/core/RV_kerneltable.h"
#include "engine/core/RV_samplegrid.h"

namespace
{
const RV_OpSlot s_oilpaintSlots[] = {
    RV_OpSlider("Radius", 0.0f, 500.0f, "px", 0.25f).captions("klein", "groß"),
    RV_OpCombo(),
    RV_OpGeometry(),
};
}  // namespace

namespace
{
struct OilpaintValues : RV_OpValues
{
    const RV_OpGridRows* grid = nullptr;  // the window's samples and their fractions
};
}  // namespace

const RV_OpDescriptor RV_OilpaintDescriptor = {"RV_calcPixelOilpaint", "Gemälde", s_oilpaintSlots, 3};

// ------------------------------------------------------------------ kernel records
namespace
{
constexpr RV_KernelRecord s_kernelRecords[] = {
    RV_Kernel("RV_calcPixelOilpaint", RV_calcPixelOilpaint, &RV_OilpaintDescriptor)
        .geometry(2).size(RV_KSIZE_SLOT0_SCALED, 500),
};
}  // namespace
RV_KERNEL_FAMILY(RV_Family_oilpaint, s_kernelRecords);

void RV_Task_calcPixelOilpaintReduced(TaskFuncParams tp)
{
    const OilpaintValues& v = RV_OpValuesOf<OilpaintValues>(tp);
    const RV_Params* p = tp.params;
    const size_t stride = (size_t)v.width * 3;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const uint16_t* src = v.source + (size_t)y * stride;
        uint16_t* out = v.target + (size_t)y * stride;
        for (int x = 0; x < v.width; ++x)
        {
            const uint16_t* c = src + x * 3;
            const int64_t T = 3 * (int64_t)RV_OpIndex((p->lumr * ((float)c[0] * RV_INV65535) +
                                                       p->lumg * ((float)c[1] * RV_INV65535) +
                                                       p->lumb * ((float)c[2] * RV_INV65535)));
            float sum[3] = {0, 0, 0};
            float n = 0.0f, below = 0.0f;
            v.grid->visit(x, y, [&](int row, int column, float f) {
                const uint16_t* s = v.source + (size_t)row * stride + (size_t)column * 3;
                sum[0] += f * (float)s[0];
                sum[1] += f * (float)s[1];
                sum[2] += f * (float)s[2];
                n += f;
                if ((int64_t)s[0] + s[1] + s[2] < T)
                    below += f;
            });
            uint16_t* d = out + x * 3;
            if (!(n > 0.0f) || (0.25f * n < below && below < 0.75f * n))
            {
                d[0] = c[0], d[1] = c[1], d[2] = c[2];
                continue;
            }
            const float scale = RV_INV65535 / n;
            for (int i = 0; i < 3; ++i)
                d[i] = RV_ChannelFromUnit(sum[i] * scale);
        }
    }
}

int RV_calcPixelOilpaint(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                         RV_Params* params)
{
    OilpaintValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_OPSPLIT_STRIPE);
    if (!run.ready())
        return run.result();
    int R = RV_OpRadius(500.0f, params->p[0][0], params);
    v.loopstep = RV_OpSampling(&R, 1, params);
    v.radius = R;
    if (!run.useScratchTarget() || (v.panorama && !run.useWrapTable()))
        return RV_ERR_NOMEM;
    const RV_OpGridRows grid(v, params, RV_OpGridRows::Plain());
    v.grid = &grid;
    run.rowPass(RV_Task_calcPixelOilpaintReduced, 1);
    return run.finish();
}
