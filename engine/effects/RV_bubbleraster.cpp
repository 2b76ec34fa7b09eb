// "Bubble-Tea" (RV_calcPixelBubble, type "artwork", not for panoramas): the
// image cut into square cells, each cell a lit, glossy sphere on black.
//   0 "Raster" 1..100 % (0.25): cell size c = s0 min(w, h) 0.05 + 3 pixels,
//     cell step n = (int)(c + 0.05), at least 3
//   1 "Struktur" 0..100 % (0.5): source detail inside a sphere, 0 the cell's
//     flat mean colour, 1 the source pixels
//   2 "Lichtquelle" (0.65, 0.35): light L = (x - 0.5, y - 0.5, 1)
// A cell's sphere has the radius R = (mean R + G + B + 0.5) 0.3333 c (a black
// cell 0.1667 c, a white one 1.1666 c, clipped to its drawing box); where two
// spheres overlap the higher one wins, and the earlier cell on a tie. Pixels
// no sphere covers are black.
// The work image (scratch buffer) and the height map (own block) are cleared
// and drawn in row stripes on the task pool, each stripe going through the
// cells in row order and drawing its own rows of them (the same bits at any
// stripe count); then the work image is copied into the destination, so
// in-place runs are safe. Progress as the first stripe passes the cell rows
// whose index is a multiple of 8.
// Result: 0; RV_ERR_NOMEM (destination untouched) when the work image or the
// height map cannot be had; RV_ERR_NOBUFFER without a buffer or block.
#include "engine/effects/RV_particles.h"

#include <cmath>
#include <cstring>

#include "engine/core/RV_kerneltable.h"
#include "engine/core/RV_progress.h"
#include "engine/core/RV_stripelambda.h"
#include "engine/effects/RV_structure.h"

namespace
{
const RV_OpSlot s_bubbleSlots[] = {
    RV_OpSlider("Raster", 1.0f, 100.0f, "%", 0.25f).captions("fein", "grob"),
    RV_OpSlider("Struktur", 0.0f, 100.0f, "%", 0.5f).captions("weich", "scharf"),
    RV_OpPosition("Lichtquelle", 0.65f, 0.35f).picker(1),
    RV_OpCombo(),
    RV_OpGeometry(),
};
}  // namespace

const RV_OpDescriptor RV_BubbleDescriptor = {"RV_calcPixelBubble", "Bubble-Tea", s_bubbleSlots, 5};

// ------------------------------------------------------------------ kernel records
namespace
{
constexpr RV_KernelRecord s_kernelRecords[] = {
    RV_Kernel("RV_calcPixelBubble", RV_calcPixelBubble, &RV_BubbleDescriptor)
        .geometry(4).with(RV_KERNEL_CPU_ALWAYS),
};
}  // namespace
RV_KERNEL_FAMILY(RV_Family_bubbleraster, s_kernelRecords);

RV_EFFECT_DRIVER(RV_calcPixelBubble)
{
    (void)sourceBytesPerPixel;
    (void)destBytesPerPixel;
    RV_OpValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_FXSPLIT);
    if (!run.ready())
        return run.result();
    const float cell = RV_FxSlot(params->p[0][0]) * (float)RV_imin(width, height) * 0.05f + 3.0f;
    const int step = (int)(cell + 0.05f);
    const float structure = RV_FxSlot(params->p[1][0]);
    const float lx = RV_FxSlot(params->p[2][0]) - 0.5f, ly = RV_FxSlot(params->p[2][1]) - 0.5f;

    float* heights = run.allocate<float>(run.pixels());  // zeroed
    if (!heights || !run.useScratchTarget())
        return RV_ERR_NOMEM;
    const size_t row = (size_t)width * 3;
    rv_stripes::runStripes(height, RV_StripeCount(), [&](int y0, int y1, int) {
        std::memset(v.target + (size_t)y0 * row, 0, (size_t)(y1 - y0) * row * sizeof(uint16_t));
    });
    RV_Task_calcPixelBubbleReduced(structure, lx, ly, 1.0f, cell, width, height, source, v.target, heights, step,
                                   step);
    return run.finish();
}

void RV_Task_calcPixelBubbleReduced(float structure, float lx, float ly, float lz, float cell, int width,
                                    int height, const uint16_t* source, uint16_t* output, float* heights,
                                    int stepX, int stepY)
{
    if (width <= 0 || height <= 0 || stepX <= 0 || stepY <= 0)
        return;
    const float lightNorm = lx * lx + ly * ly + lz * lz;  // squared length, as the shading wants it
    const float flat = 1.0f - structure;
    const float invStepX = 1.0f / (float)stepX, invStepY = 1.0f / (float)stepY;
    // Row stripes: each stripe goes through the cells in row order, as one
    // pass over the picture would, and draws only its own rows of them, so
    // every pixel sees the same spheres in the same order at any stripe
    // count. A cell's mean is at most 1, so e < 0.59 and its sphere's rows
    // lie within [y0 - 0.59 stepY, y0 + 1.59 stepY): the cell rows from two
    // above the stripe to one below it are all that can reach it.
    const int cellRows = (height + stepY - 1) / stepY;
    const int stripes = rv_stripes::stripeCount((size_t)width * (size_t)height, 1u << 16, cellRows, 2);
    rv_stripes::runStripes(height, stripes, [&](int Y0, int Y1, int stripe) {
        const int firstRow = RV_imax(0, Y0 / stepY - 2), lastRow = RV_imin(cellRows - 1, (Y1 - 1) / stepY + 1);
        for (int k = firstRow; k <= lastRow; ++k)
        {
            const int y0 = k * stepY;
            const int y1 = RV_imin(height, y0 + stepY);
            for (int x0 = 0; x0 < width; x0 += stepX)
            {
                const int x1 = RV_imin(width, x0 + stepX);
                uint64_t sum[3] = {0, 0, 0};
                for (int y = y0; y < y1; ++y)
                {
                    const uint16_t* px = source + ((size_t)y * width + x0) * 3;
                    for (int x = x0; x < x1; ++x, px += 3)
                    {
                        sum[0] += px[0];
                        sum[1] += px[1];
                        sum[2] += px[2];
                    }
                }
                const float count = (float)((x1 - x0) * (y1 - y0));
                float mean[3];
                for (int c = 0; c < 3; ++c)
                    mean[c] = (float)sum[c] * RV_INV65535 / count;
                const float R = (mean[0] + mean[1] + mean[2] + 0.5f) * 0.3333f * cell;
                const float e = 0.5f * R / cell;
                const float R2 = R * R;
                const float reach = R + 0.001f;
                const int bx1 = RV_imax(0, x0 - (int)((float)stepX * e));
                const int bx2 = RV_imin(width, x0 + (int)((float)stepX * (1.0f + e)));
                const int by1 = RV_imax(Y0, y0 - (int)((float)stepY * e));
                const int by2 = RV_imin(Y1, y0 + (int)((float)stepY * (1.0f + e)));
                const int xc = (x0 + x1) >> 1, yc = (y0 + y1) >> 1;
                float flatPart[3];
                for (int c = 0; c < 3; ++c)
                    flatPart[c] = mean[c] * flat;
                for (int y = by1; y < by2; ++y)
                {
                    const int dy = y - yc;
                    const size_t rowStart = (size_t)y * width;
                    for (int x = bx1; x < bx2; ++x)
                    {
                        const int dx = x - xc;
                        const float d2 = (float)(dx * dx + dy * dy);
                        if (!(d2 < R2))
                            continue;
                        const float t = 1.0f - std::sqrt(d2) / reach;
                        float& h = heights[rowStart + x];
                        if (!(t > h))
                            continue;
                        h = t;
                        const float nx = (float)dx * invStepX, ny = (float)dy * invStepY, nz = std::sqrt(t);
                        const float nl = std::sqrt(nx * nx + ny * ny + nz * nz);
                        float d = (lx * nx + ly * ny + lz * nz) / (nl * lightNorm);
                        d *= d;  // d^2
                        d *= d;  // d^4
                        d *= d;  // d^8
                        d *= d;  // d^16
                        const float shade = d + nz;
                        const uint16_t* s = source + (rowStart + x) * 3;
                        uint16_t* o = output + (rowStart + x) * 3;
                        for (int c = 0; c < 3; ++c)
                            o[c] = RV_OpToChannel(((float)s[c] * RV_INV65535 * structure + flatPart[c]) * shade);
                    }
                }
            }
            // The first stripe runs on the calling thread: its share done
            // stands for the whole.
            if (stripe == 0 && k % 8 == 0)
                RV_ReportProgress((float)(RV_imin(y1, Y1) - Y0) / (float)RV_imax(1, Y1 - Y0));
        }
    });
}
