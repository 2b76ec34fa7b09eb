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
#include "engine/core/RV_settings.h"

#include <cstring>
#include <vector>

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
// The picture's grid nodes side by side (one entry per node of a grid row,
// rows one after another; zeros past the last grid column, so that lanes
// beyond a row's right end can read without a check): channels as floats
// (exact for 16-bit values) and their sum.
struct OilpaintNodes
{
    int columns = 0;
    std::vector<float> r, g, b;
    std::vector<int> total;
};

struct OilpaintValues : RV_OpValues
{
    const RV_OpGridRows* grid = nullptr;  // the window's samples and their fractions
    const OilpaintNodes* nodes = nullptr;
};

// Pixels one loop step apart taken side by side.
constexpr int kOilLanes = 16;
typedef float OilLanes __attribute__((vector_size(4 * kOilLanes)));
typedef int OilIntLanes __attribute__((vector_size(4 * kOilLanes)));

template <class V, class T>
inline void oilLoad(V& v, const T* p)
{
    std::memcpy(&v, p, sizeof v);
}

void oilFillNodes(OilpaintNodes& nodes, const OilpaintValues& v)
{
    const int s = v.grid->step();
    const int gridColumns = (v.width + s - 1) / s, gridRows = (v.height + s - 1) / s;
    nodes.columns = gridColumns + kOilLanes + 2 * v.grid->farColumns() / s + 2;
    const size_t n = (size_t)nodes.columns * (size_t)gridRows;
    nodes.r.assign(n, 0.0f);
    nodes.g.assign(n, 0.0f);
    nodes.b.assign(n, 0.0f);
    nodes.total.assign(n, 0);
    for (int gy = 0; gy < gridRows; ++gy)
        for (int gx = 0; gx < gridColumns; ++gx)
        {
            const uint16_t* px = v.source + ((size_t)gy * (size_t)s * (size_t)v.width + (size_t)gx * (size_t)s) * 3;
            const size_t k = (size_t)gy * (size_t)nodes.columns + (size_t)gx;
            nodes.r[k] = (float)px[0];
            nodes.g[k] = (float)px[1];
            nodes.b[k] = (float)px[2];
            nodes.total[k] = (int)px[0] + px[1] + px[2];
        }
}

// The threshold T of a pixel: three times its 16-bit luminance.
inline int64_t oilThreshold(const uint16_t* c, const RV_Params* p)
{
    return 3 * (int64_t)RV_OpIndex((p->lumr * ((float)c[0] * RV_INV65535) + p->lumg * ((float)c[1] * RV_INV65535) +
                                    p->lumb * ((float)c[2] * RV_INV65535)));
}

// The pixel from its weighted sums: its own colour when the samples below
// and above its threshold balance, else their mean.
inline void oilWritePixel(const uint16_t* c, uint16_t* d, const float* sum, float n, float below)
{
    if (!(n > 0.0f) || (0.25f * n < below && below < 0.75f * n))
    {
        d[0] = c[0], d[1] = c[1], d[2] = c[2];
        return;
    }
    const float scale = RV_INV65535 / n;
    for (int i = 0; i < 3; ++i)
        d[i] = RV_ChannelFromUnit(sum[i] * scale);
}

// The pixels x, x + s, .. x + (lanes - 1) s of row y (s the loop step), whose
// windows no side edge cuts, side by side: pixels one step apart have the
// same window offsets, so in every grid row lane j reads the nodes k + j,
// k + j + 1, .. with the weights every lane shares, in the order of visit,
// and each pixel gets the bits it gets alone.
void oilStridedPixels(const OilpaintValues& v, const RV_Params* p, int x, int y, int lanes)
{
    const RV_OpGridRows& grid = *v.grid;
    const OilpaintNodes& nodes = *v.nodes;
    const int s = grid.step();
    const uint16_t* src = v.source + (size_t)y * (size_t)v.width * 3;
    alignas(64) int T[kOilLanes] = {};
    for (int j = 0; j < lanes; ++j)
        T[j] = (int)oilThreshold(src + (size_t)(x + j * s) * 3, p);
    OilIntLanes threshold;
    oilLoad(threshold, T);
    OilLanes sumR = {}, sumG = {}, sumB = {}, below = {};
    float n = 0.0f;
    const int g1 = grid.lastRow(y);
    for (int g = grid.firstRow(y); g <= g1; g += s)
    {
        const int i = g - y;
        const int fx = grid.farColumns(i);
        const float* wrow = grid.weights(i) + x;
        int c = RV_OpGridUp(x - fx, s);
        const size_t at = (size_t)(g / s) * (size_t)nodes.columns + (size_t)(c / s);
        const float* R = nodes.r.data() + at;
        const float* G = nodes.g.data() + at;
        const float* B = nodes.b.data() + at;
        const int* total = nodes.total.data() + at;
        for (; c <= x + fx; c += s, ++R, ++G, ++B, ++total)
        {
            const float f = wrow[-c];
            OilLanes red, green, blue;
            OilIntLanes sums;
            oilLoad(red, R);
            oilLoad(green, G);
            oilLoad(blue, B);
            oilLoad(sums, total);
            sumR += f * red;
            sumG += f * green;
            sumB += f * blue;
            n += f;
            // f where the sample lies below the lane's threshold, else +0
            // (adding it leaves the sum's bits).
            const OilIntLanes bits = (OilIntLanes)(OilLanes{} + f);
            below += (OilLanes)(bits & (sums < threshold));
        }
    }
    uint16_t* out = v.target + (size_t)y * (size_t)v.width * 3;
    for (int j = 0; j < lanes; ++j)
    {
        const float sum[3] = {sumR[j], sumG[j], sumB[j]};
        const size_t at = (size_t)(x + j * s) * 3;
        oilWritePixel(src + at, out + at, sum, n, below[j]);
    }
}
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
    const int step = v.grid->step();
    // Pixels with uncut windows: x in [widest, last].
    const int widest = v.grid->farColumns(), last = v.width - 1 - widest;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const uint16_t* src = v.source + (size_t)y * stride;
        uint16_t* out = v.target + (size_t)y * stride;
        for (int x = 0; x < v.width; ++x)
        {
            if (v.nodes && x == widest && x <= last)
            {
                // Sixteen loop steps of pixels at a time.
                for (; x <= last; x += kOilLanes * step)
                {
                    const int n = RV_imin(kOilLanes * step, last - x + 1);
                    for (int q = 0; q < step && q < n; ++q)
                        oilStridedPixels(v, p, x + q, y, (n - q + step - 1) / step);
                }
                x = last;
                continue;
            }
            const uint16_t* c = src + x * 3;
            const int64_t T = oilThreshold(c, p);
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
            oilWritePixel(c, out + x * 3, sum, n, below);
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
    // Pixels one step apart side by side with the 16-pixel paths on (the
    // WideLanesMode setting), one at a time without.
    OilpaintNodes nodes;
    if (RV_UI_GetWideLanesMode() != 0)
    {
        oilFillNodes(nodes, v);
        v.nodes = &nodes;
    }
    run.rowPass(RV_Task_calcPixelOilpaintReduced, 1);
    return run.finish();
}
