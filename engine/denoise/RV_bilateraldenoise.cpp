// The bilateral area denoisers and the detail recovery.
//
// Each visits the sampled neighbourhood of every pixel (RV_bilateral.h: the
// kernel outline on the picture's shared sample grid of the loop step, the
// samples at the window's ends with a fraction, clipped or wrapped in
// panorama mode) and compares each sample's luminance with the centre's. Slots of the four area denoisers: 0 "Radius", 1 "Intensität"
// ("Stärke" for ColorClouds) s, 2 the curve "Maskierung"; 3, 4 (combo,
// geometry) are not read. All are of type "enhance", pano 1.
//
// "Entrauschen (Banding)" (RV_calcPixelDeNoiseBanding): ks = trunc(500 slot 0
// psf ukm) on the loop-step grid; per pixel the bilateral mean a (weights
// localexp x 1 / (d / 65535 + 0.01)) and the busyness b = 32 x weighted mean
// d, t = (b / 65535)^(0.05 + 1.45 s); result a (1 - t) + c t, masked.
// "Entrauschen Farbwolken" (RV_calcPixelColorClouds): as Banding with the
// exponent 0.05 + 1.95 s and t squared; the mix, floored at 0.001, is
// rescaled to the centre's luminance and capped at 1.
// "Entrauschen (Farbe)" (RV_calcPixelDeNoiseColor): ks = trunc(50 slot 0 / 3
// psf ukm), loop step 4, range weight 1 / (d / 65535 + 0.001); the unit
// direction of the mean colour at the centre's luminance, mixed with the pixel
// by s. Runs in column tiles of row batches.
// "Entrauschen (Flächen glätten)" (RV_calcPixelDeNoiseFlatten): ks =
// trunc(50 slot 0 psf ukm); every sample counts with its fraction alone (no
// kernel or range weight); the pixel is scaled by mean / centre luminance as
// far as the neighbourhood is quiet (t from the plain mean difference x 16,
// exponent 0.01 + 1.49 s). Writes the destination directly (neighbours from
// the luminance plane).
// "Details restaurieren" (RV_calcPixelDeNoiseRecover): slot 0 "Radius"
// (ks = trunc(50 slot 0 psf ukm), loop step 4), slot 1 "Intensität" I, slot 2
// "Maskierung". The source is the image as it entered the operator chain,
// the destination the processed image: where the processed luminance differs
// from the Gaussian neighbourhood of the unprocessed luminance (m = 4 x the
// weighted mean difference, at most 1), each processed channel pc moves
// toward the unprocessed luminance by pc x I x m.
// "Himmel entrauschen" (RV_calcPixelSkySmooth): the hue-selective smoothing
// of RV_calcPixelColorSmooth (engine/paint) with its own catalogue defaults
// (slot 0 radius 0.25, slot 1 "Schärfe" 0.5, slot 2 colour "Himmelfarbe").
//
// All run in place (a work image or, for Flatten, the plane). Result 0, -1
// when the scratch buffer or a plane cannot be had (nothing written), -2
// without a buffer. Progress after every batch.
#include "engine/denoise/RV_bilateral.h"
#include "engine/denoise/RV_denoise.h"
#include "engine/denoise/RV_denoisetasks.h"
#include "engine/paint/RV_paint.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/RV_kerneltable.h"
#include "engine/core/RV_settings.h"

namespace
{
// The radius is a radius slider, shown only by the colour clouds.
#define RV_AREA_SLOTS(radiusMax, radiusDefault, radiusShow, strengthName, strengthMax, strengthUnit, strengthDefault) \
    {                                                                                                                 \
        RV_OpSlider("Radius", 1.0f, radiusMax, "px", radiusDefault).captions("gering", "hoch").withShow(radiusShow),  \
            RV_OpSlider(strengthName, 0.0f, strengthMax, strengthUnit, strengthDefault).captions("schwach", "stark"), \
            RV_OpSpline("Maskierung", 1.0f).picker(1), RV_OpCombo(), RV_OpGeometry()                                  \
    }

constexpr uint8_t s_hiddenRadius = RV_OPSHOW_RADIUS | RV_OPSHOW_HIDDEN;
const RV_OpSlot s_bandingSlots[] = RV_AREA_SLOTS(500.0f, 1.0f, s_hiddenRadius, "Intensität", 100.0f, "%", 0.5f);
const RV_OpSlot s_cloudsSlots[] = RV_AREA_SLOTS(500.0f, 0.5f, RV_OPSHOW_RADIUS, "Stärke", 1000.0f, "‰", 0.5f);
const RV_OpSlot s_colorSlots[] = RV_AREA_SLOTS(15.0f, 1.0f, s_hiddenRadius, "Intensität", 100.0f, "%", 1.0f);
const RV_OpSlot s_flattenSlots[] = RV_AREA_SLOTS(50.0f, 1.0f, s_hiddenRadius, "Intensität", 100.0f, "%", 0.75f);
const RV_OpSlot s_recoverSlots[] = RV_AREA_SLOTS(50.0f, 1.0f, s_hiddenRadius, "Intensität", 100.0f, "%", 0.5f);
#undef RV_AREA_SLOTS
const RV_OpSlot s_skySlots[] = {
    RV_OpSlider("Radius", 1.0f, 500.0f, "px", 0.25f).captions("gering", "hoch").radius().hidden(),
    RV_OpSlider("Schärfe", 0.0f, 100.0f, "%", 0.5f).captions("scharf", "weich"),
    RV_OpColor("Himmelfarbe", 0.39f, 0.50f, 0.74f),
    RV_OpCombo(),
    RV_OpGeometry(),
};

// The busyness index: b truncated, 65535 above 65535 (0 for NaN).
inline int busynessIndex(float b)
{
    return RV_OpIndex16(b);
}

// The range-weighted area denoisers share their driver: radius from slot 0
// (already scaled), a heap plane, the kernel weights, one table pass, the
// row (or tile) task into the work image.
int runArea(int width, int height, const uint16_t* source, uint16_t* dest, RV_Params* params, int radius,
            int step, std::initializer_list<RV_OpTable> tables, RV_TaskFunc task, bool tiles)
{
    RV_BilateralValues v;
    RV_OpRun run(v, width, height, source, dest, params);
    if (!run.ready())
        return run.result();
    if (!run.useScratchTarget())
        return RV_ERR_NOMEM;
    v.lumplane = run.allocate<uint16_t>(run.pixels());
    if (!v.lumplane || (v.panorama && !run.useWrapTable()))
        return RV_ERR_NOMEM;
    RV_BilateralRadius(v, radius, step, params);
    v.strength = params->p[1][0];
    run.lumPass();
    run.kernelWeightPass();
    const RV_OpGridRows grid(v, params, true, RV_BILATERAL_LANES);
    v.grid = &grid;
    run.tablePass(tables);
    if (tiles)
        run.tilePass(task, 1);
    else
        run.rowPass(task, 1);
    return run.finish();
}
}  // namespace

const RV_OpDescriptor RV_DeNoiseBandingDescriptor = {"RV_calcPixelDeNoiseBanding", "Entrauschen (Banding)",
                                                     s_bandingSlots, 5};
const RV_OpDescriptor RV_ColorCloudsDescriptor = {"RV_calcPixelColorClouds", "Entrauschen Farbwolken", s_cloudsSlots,
                                                  5};
const RV_OpDescriptor RV_DeNoiseColorDescriptor = {"RV_calcPixelDeNoiseColor", "Entrauschen (Farbe)", s_colorSlots, 5};
const RV_OpDescriptor RV_DeNoiseFlattenDescriptor = {"RV_calcPixelDeNoiseFlatten", "Entrauschen (Flächen glätten)",
                                                     s_flattenSlots, 5};
const RV_OpDescriptor RV_DeNoiseRecoverDescriptor = {"RV_calcPixelDeNoiseRecover", "Details restaurieren",
                                                     s_recoverSlots, 5};
const RV_OpDescriptor RV_SkySmoothDescriptor = {"RV_calcPixelSkySmooth", "Himmel entrauschen", s_skySlots, 5};

// ------------------------------------------------------------------ kernel records
namespace
{
constexpr RV_KernelRecord s_kernelRecords[] = {
    RV_Kernel("RV_calcPixelColorClouds", RV_calcPixelColorClouds, &RV_ColorCloudsDescriptor)
        .geometry(4).spline(2).size(RV_KSIZE_SLOT0_SCALED, 500),
    RV_Kernel("RV_calcPixelDeNoiseBanding", RV_calcPixelDeNoiseBanding, &RV_DeNoiseBandingDescriptor)
        .geometry(4).spline(2).size(RV_KSIZE_SLOT0_SCALED, 500),
    RV_Kernel("RV_calcPixelDeNoiseColor", RV_calcPixelDeNoiseColor, &RV_DeNoiseColorDescriptor)
        .geometry(4).spline(2).size(RV_KSIZE_SLOT0_THIRD_SCALED, 50),
    RV_Kernel("RV_calcPixelDeNoiseFlatten", RV_calcPixelDeNoiseFlatten, &RV_DeNoiseFlattenDescriptor)
        .geometry(4).spline(2).size(RV_KSIZE_SLOT0_SCALED, 50),
    // Not in place: the source is the unprocessed image, the destination the processed one it corrects.
    RV_Kernel("RV_calcPixelDeNoiseRecover", RV_calcPixelDeNoiseRecover, &RV_DeNoiseRecoverDescriptor)
        .geometry(4).spline(2).size(RV_KSIZE_SLOT0_SCALED, 50)
        .with(RV_KERNEL_ORIGINAL_BLEND | RV_KERNEL_CPU_ALWAYS | RV_KERNEL_NOT_IN_PLACE),
    RV_Kernel("RV_calcPixelSkySmooth", RV_calcPixelSkySmooth, &RV_SkySmoothDescriptor)
        .geometry(4).size(RV_KSIZE_SLOT0_SCALED, 500),
};
}  // namespace
RV_KERNEL_FAMILY(RV_Family_bilateraldenoise, s_kernelRecords);

// ------------------------------------------------------------------ banding, colour clouds

void RV_Task_calcPixelDeNoiseBandingReduced(TaskFuncParams tp)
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
            const int L0 = RV_OpIndex16(p->lumr * c[0] + p->lumg * c[1] + p->lumb * c[2]);
            const RV_BilateralSums s = RV_BilateralSumsAt<true, false, true>(v, p, w, x, y, L0);
            const float inverseW = 1.0f / s.W;
            const float t = RV_temp_table[busynessIndex(inverseW * s.D * 32.0f)];
            const float m = RV_temp2_table[L0];
            for (int k = 0; k < 3; ++k)
            {
                const float a = s.A[k] * inverseW;
                out[x * 3 + k] = RV_OpToChannel16(RV_OpMask(c[k], a * (1.0f - t) + c[k] * t, m));
            }
        }
    }
}

void RV_Task_calcPixelColorCloudsReduced(TaskFuncParams tp)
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
            const float c[3] = {(float)px[0] * RV_INV65535, (float)px[1] * RV_INV65535, (float)px[2] * RV_INV65535};
            const float l0 = p->lumr * c[0] + p->lumg * c[1] + p->lumb * c[2];
            const int L0 = RV_OpIndex(l0);
            const RV_BilateralSums s = RV_BilateralSumsAt<true, false, true>(v, p, w, x, y, L0);
            const float k = (1.0f / s.W) * RV_INV65535;
            const float t = RV_temp_table[busynessIndex(s.D * k * 32.0f * 65535.0f)];
            const float t2 = t * t;
            float mix[3];
            for (int i = 0; i < 3; ++i)
                mix[i] = RV_max(0.001f, s.A[i] * k * (1.0f - t2) + c[i] * t2);
            const float ratio = l0 / (p->lumr * mix[0] + p->lumg * mix[1] + p->lumb * mix[2]);
            const float m = RV_temp2_table[L0];
            for (int i = 0; i < 3; ++i)
                out[x * 3 + i] = RV_OpToChannel(RV_OpMask(c[i], RV_min(1.0f, mix[i] * ratio), m));
        }
    }
}

int RV_calcPixelDeNoiseBanding(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                               RV_Params* params)
{
    if (!params)
        return RV_ERR_NOBUFFER;
    const float s = params->p[1][0];
    return runArea(width, height, source, dest, params, RV_OpRadius(500.0f, params->p[0][0], params), 0,
                   {RV_OpCurveTable(RV_temp2_table, params->p[2]), RV_OpReciprocalTable(RV_temp3_table, 0.001f * 10.0f),
                    RV_OpPowerTable(RV_temp_table, s * 1.45f + 0.05f)},
                   RV_Task_calcPixelDeNoiseBandingReduced, false);
}

int RV_calcPixelColorClouds(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                            RV_Params* params)
{
    if (!params)
        return RV_ERR_NOBUFFER;
    const float s = params->p[1][0];
    return runArea(width, height, source, dest, params, RV_OpRadius(500.0f, params->p[0][0], params), 0,
                   {RV_OpCurveTable(RV_temp2_table, params->p[2]), RV_OpReciprocalTable(RV_temp3_table, 0.001f * 10.0f),
                    RV_OpPowerTable(RV_temp_table, s * 1.95f + 0.05f)},
                   RV_Task_calcPixelColorCloudsReduced, false);
}

// ------------------------------------------------------------------ colour

void RV_Task_calcPixelDeNoiseColorReduced(TaskFuncParams tp)
{
    const RV_BilateralValues& v = RV_OpValuesOf<RV_BilateralValues>(tp);
    const RV_Params* p = tp.params;
    const RV_OpLumWeights w(p);
    const float s = v.strength;
    const size_t stride = (size_t)v.width * 3;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const uint16_t* src = v.source + (size_t)y * stride;
        uint16_t* out = v.target + (size_t)y * stride;
        for (int x = tp.xstart; x < tp.xend; ++x)
        {
            const uint16_t* px = src + x * 3;
            const float c[3] = {(float)px[0] * RV_INV65535, (float)px[1] * RV_INV65535, (float)px[2] * RV_INV65535};
            const float l0 = p->lumr * c[0] + p->lumg * c[1] + p->lumb * c[2];
            const int L0 = RV_OpIndex(l0);
            const RV_BilateralSums sums = RV_BilateralSumsAt<true, false, false>(v, p, w, x, y, L0);
            const float scale = RV_INV65535 / sums.W;
            const float a[3] = {sums.A[0] * scale, sums.A[1] * scale, sums.A[2] * scale};
            const float q = a[0] * a[0] + a[1] * a[1] + a[2] * a[2];
            const float u = q > 0.0f ? 1.0f / sqrtf(q) : 1.0f;
            const float lambda = (p->lumr * a[0] + p->lumg * a[1] + p->lumb * a[2]) * u;
            const float k = l0 / (lambda > 0.0f ? lambda : 0.001f) * s * u;
            const float m = RV_temp2_table[L0];
            for (int i = 0; i < 3; ++i)
            {
                const float e = RV_min(1.0f, a[i] * k + (1.0f - s) * c[i]);
                out[x * 3 + i] = RV_OpToChannel(m < 1.0f ? RV_OpMask(c[i], e, m) : e);
            }
        }
    }
}

int RV_calcPixelDeNoiseColor(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                             RV_Params* params)
{
    if (!params)
        return RV_ERR_NOBUFFER;
    const float v = 50.0f * params->p[0][0] / 3.0f * params->previewscalingfactor * params->unit_kernel_multiplier;
    const int radius = RV_OpIndex16(RV_min(v, 500.0f));
    return runArea(width, height, source, dest, params, radius, 4,
                   {RV_OpCurveTable(RV_temp2_table, params->p[2]), RV_OpReciprocalTable(RV_temp3_table, 0.001f)},
                   RV_Task_calcPixelDeNoiseColorReduced, true);
}

// ------------------------------------------------------------------ flatten

namespace
{
// The flattening denoise's pixels one loop step apart side by side.
constexpr int kFlattenLanes = 16;
typedef float FlattenLanes __attribute__((vector_size(4 * kFlattenLanes)));
typedef int FlattenIntLanes __attribute__((vector_size(4 * kFlattenLanes)));

// The sums W, S and D of the pixels x, x + s, .. x + 15 s of row y whose
// windows no side edge cuts, side by side as detail recovery takes them: lane
// j reads the nodes k + j, k + j + 1, .. of the luminance plane's grid with
// the fractions every lane shares, in the order of visit (the bits of one
// pixel at a time). L0 holds the pixels' luminance indices.
void flattenLanes(const RV_OpGridRows& grid, const int* nodes, int columns, int x, int y, const int* L0, float* W,
                  float* S, float* D)
{
    FlattenIntLanes centre;
    std::memcpy(&centre, L0, sizeof centre);
    FlattenLanes sumS = {}, sumD = {};
    float sumW = 0.0f;
    const int s = grid.step();
    const int g1 = grid.lastRow(y);
    for (int g = grid.firstRow(y); g <= g1; g += s)
    {
        const int i = g - y;
        const int fx = grid.farColumns(i);
        const float* wrow = grid.weights(i) + x;
        int c = RV_OpGridUp(x - fx, s);
        const int* node = nodes + (size_t)(g / s) * (size_t)columns + (size_t)(c / s);
        for (; c <= x + fx; c += s, ++node)
        {
            const float f = wrow[-c];
            FlattenIntLanes L1;
            std::memcpy(&L1, node, sizeof L1);
            const FlattenIntLanes diff = centre - L1;
            const FlattenIntLanes sign = diff >> 31;
            const FlattenIntLanes d = (diff ^ sign) - sign;
            sumW += f;
            sumS += f * __builtin_convertvector(L1, FlattenLanes);
            sumD += f * __builtin_convertvector(d, FlattenLanes);
        }
    }
    for (int j = 0; j < kFlattenLanes; ++j)
    {
        W[j] = sumW;
        S[j] = sumS[j];
        D[j] = sumD[j];
    }
}
}  // namespace

void RV_Task_calcPixelDeNoiseFlattenReduced(TaskFuncParams tp)
{
    const RV_BilateralValues& v = RV_OpValuesOf<RV_BilateralValues>(tp);
    const RV_Params* p = tp.params;
    const size_t width = (size_t)v.width, stride = width * 3;
    const int s = v.grid->step();
    // Pixels with uncut windows, x in [widest, last], go sixteen steps at a
    // time when the grid nodes are there.
    const int widest = v.grid->farColumns(), last = v.width - 1 - widest;
    const bool lanes = v.nodes != nullptr && widest <= last;
    std::vector<float> rowW(lanes ? width : 0), rowS(lanes ? width : 0), rowD(lanes ? width : 0);
    auto centreIndex = [&](const uint16_t* px) {
        const float c[3] = {(float)px[0] * RV_INV65535, (float)px[1] * RV_INV65535, (float)px[2] * RV_INV65535};
        return RV_OpIndex(p->lumr * c[0] + p->lumg * c[1] + p->lumb * c[2]);
    };
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const uint16_t* src = v.source + (size_t)y * stride;
        uint16_t* out = v.target + (size_t)y * stride;
        if (lanes)
            for (int x = widest; x <= last; x += kFlattenLanes * s)
            {
                const int n = RV_imin(kFlattenLanes * s, last - x + 1);
                for (int q = 0; q < s && q < n; ++q)
                {
                    const int count = (n - q + s - 1) / s;
                    alignas(64) int L0[kFlattenLanes] = {};
                    for (int j = 0; j < count; ++j)
                        L0[j] = centreIndex(src + (size_t)(x + q + j * s) * 3);
                    float W[kFlattenLanes], S[kFlattenLanes], D[kFlattenLanes];
                    flattenLanes(*v.grid, v.nodes->lum.data(), v.nodes->columns, x + q, y, L0, W, S, D);
                    for (int j = 0; j < count; ++j)
                    {
                        const size_t at = (size_t)(x + q + j * s);
                        rowW[at] = W[j];
                        rowS[at] = S[j];
                        rowD[at] = D[j];
                    }
                }
            }
        for (int x = 0; x < v.width; ++x)
        {
            const uint16_t* px = src + x * 3;
            const float c[3] = {(float)px[0] * RV_INV65535, (float)px[1] * RV_INV65535, (float)px[2] * RV_INV65535};
            const float l0 = p->lumr * c[0] + p->lumg * c[1] + p->lumb * c[2];
            const int L0 = RV_OpIndex(l0);
            float W = 0.0f, S = 0.0f, difference = 0.0f;
            int n = 1;
            if (lanes && x >= widest && x <= last)
            {
                W = rowW[(size_t)x];
                S = rowS[(size_t)x];
                difference = rowD[(size_t)x];
            }
            else
                n = v.grid->visit(x, y, [&](int row, int column, float f) {
                    const int L1 = v.lumplane[(size_t)row * width + (size_t)column];
                    W += f;
                    S += f * (float)L1;
                    difference += f * (float)(L0 > L1 ? L0 - L1 : L1 - L0);
                });
            if (n == 0 || !(W > 0.0f))
            {
                // The pixel stands for its own neighbourhood.
                const int L1 = v.lumplane[(size_t)y * width + x];
                W = 1.0f;
                S = (float)L1;
                difference = (float)(L0 > L1 ? L0 - L1 : L1 - L0);
            }
            const float k = RV_INV65535 / W;
            const float mean = S * k;
            const float t = RV_temp_table[busynessIndex(difference * k * 16.0f * 65535.0f)];
            const float g = mean / (l0 > 0.0f ? l0 : 0.001f) * (1.0f - t) + t;
            const float m = RV_temp2_table[L0];
            for (int i = 0; i < 3; ++i)
                out[x * 3 + i] = RV_OpToChannel(RV_OpMask(c[i], RV_min(1.0f, c[i] * g), m));
        }
    }
}

int RV_calcPixelDeNoiseFlatten(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                               RV_Params* params)
{
    RV_BilateralValues v;
    RV_OpRun run(v, width, height, source, dest, params);
    if (!run.ready())
        return run.result();
    if (!run.useDestinationTarget(sizeof(uint16_t)) || (v.panorama && !run.useWrapTable()))
        return RV_ERR_NOMEM;
    v.lumplane = run.planes<uint16_t>();
    RV_BilateralRadius(v, RV_OpRadius(50.0f, params->p[0][0], params), 0, params);
    const float s = params->p[1][0];
    const RV_OpGridRows grid(v, params, RV_OpGridRows::Plain{});
    v.grid = &grid;
    run.lumPass();
    // Pixels one step apart side by side with the 16-pixel paths on (the
    // WideLanesMode setting), one at a time without.
    RV_BilateralNodes nodes;
    if (RV_UI_GetWideLanesMode() != 0 && !v.panorama)
    {
        RV_BilateralNodesFill<true>(nodes, v, RV_OpLumWeights(params));
        v.nodes = &nodes;
    }
    run.tablePass({RV_OpCurveTable(RV_temp2_table, params->p[2]), RV_OpPowerTable(RV_temp_table, s * 1.49f + 0.01f)});
    run.rowPass(RV_Task_calcPixelDeNoiseFlattenReduced, 1);
    return run.finish();
}

// ------------------------------------------------------------------ detail recovery

namespace
{
// Detail recovery's pixels one loop step apart side by side.
constexpr int kRecoverLanes = 16;
typedef float RecoverLanes __attribute__((vector_size(4 * kRecoverLanes)));
typedef int RecoverIntLanes __attribute__((vector_size(4 * kRecoverLanes)));

// The sums G and D of the pixels x, x + s, .. x + 15 s of row y (s the loop
// step; lanes past the ones asked for any value) whose windows no side edge
// cuts, side by side: pixels one step apart have the same window offsets,
// so in every grid row lane j reads the nodes k + j, k + j + 1, .. of the
// luminance plane's grid (`nodes`, `columns` per grid row) with the weights
// every lane shares, in the order of visit: the bits of one pixel at a time.
// LP holds the pixels' luminance indices.
void recoverLanes(const RV_OpGridRows& grid, const int* nodes, int columns, int x, int y, const int* LP, float* G,
                  float* D)
{
    RecoverIntLanes centre;
    std::memcpy(&centre, LP, sizeof centre);
    RecoverLanes sumD = {};
    float sumG = 0.0f;
    const int s = grid.step();
    const int g1 = grid.lastRow(y);
    for (int g = grid.firstRow(y); g <= g1; g += s)
    {
        const int i = g - y;
        const int fx = grid.farColumns(i);
        const float* wrow = grid.weights(i) + x;
        int c = RV_OpGridUp(x - fx, s);
        const int* node = nodes + (size_t)(g / s) * (size_t)columns + (size_t)(c / s);
        for (; c <= x + fx; c += s, ++node)
        {
            const float f = wrow[-c];
            RecoverIntLanes L1;
            std::memcpy(&L1, node, sizeof L1);
            // |LP - L1| without a vector select: (d ^ m) - m, m the sign.
            const RecoverIntLanes diff = centre - L1;
            const RecoverIntLanes sign = diff >> 31;
            const RecoverIntLanes d = (diff ^ sign) - sign;
            sumG += f;
            sumD += f * __builtin_convertvector(d, RecoverLanes);
        }
    }
    for (int j = 0; j < kRecoverLanes; ++j)
    {
        G[j] = sumG;
        D[j] = sumD[j];
    }
}
}  // namespace

void RV_Task_calcPixelDeNoiseRecoverReduced(TaskFuncParams tp)
{
    const RV_BilateralValues& v = RV_OpValuesOf<RV_BilateralValues>(tp);
    const RV_Params* p = tp.params;
    const float I = v.strength;
    const size_t width = (size_t)v.width, stride = width * 3;
    const int s = v.grid->step();
    // Pixels with uncut windows, x in [widest, last], go sixteen steps at a
    // time when the grid nodes are there.
    const int widest = v.grid->farColumns(), last = v.width - 1 - widest;
    const bool lanes = v.nodes != nullptr && widest <= last;
    std::vector<float> rowG(lanes ? width : 0), rowD(lanes ? width : 0);
    auto centreIndex = [&](const uint16_t* pp) {
        const float pc[3] = {(float)pp[0] * RV_INV65535, (float)pp[1] * RV_INV65535, (float)pp[2] * RV_INV65535};
        return RV_OpIndex(p->lumr * pc[0] + p->lumg * pc[1] + p->lumb * pc[2]);
    };
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const uint16_t* processed = v.processed + (size_t)y * stride;
        const uint16_t* unprocessed = v.source + (size_t)y * stride;
        uint16_t* out = v.target + (size_t)y * stride;
        if (lanes)
            for (int x = widest; x <= last; x += kRecoverLanes * s)
            {
                const int n = RV_imin(kRecoverLanes * s, last - x + 1);
                for (int q = 0; q < s && q < n; ++q)
                {
                    const int count = (n - q + s - 1) / s;
                    alignas(64) int LP[kRecoverLanes] = {};
                    for (int j = 0; j < count; ++j)
                        LP[j] = centreIndex(processed + (size_t)(x + q + j * s) * 3);
                    float G[kRecoverLanes], D[kRecoverLanes];
                    recoverLanes(*v.grid, v.nodes->lum.data(), v.nodes->columns, x + q, y, LP, G, D);
                    for (int j = 0; j < count; ++j)
                    {
                        rowG[(size_t)(x + q + j * s)] = G[j];
                        rowD[(size_t)(x + q + j * s)] = D[j];
                    }
                }
            }
        for (int x = 0; x < v.width; ++x)
        {
            const uint16_t* pp = processed + x * 3;
            const float pc[3] = {(float)pp[0] * RV_INV65535, (float)pp[1] * RV_INV65535, (float)pp[2] * RV_INV65535};
            const float lP = p->lumr * pc[0] + p->lumg * pc[1] + p->lumb * pc[2];
            const int LP = RV_OpIndex(lP);
            float G = 0.0f, D = 0.0f;
            int n = 1;
            if (lanes && x >= widest && x <= last)
            {
                G = rowG[(size_t)x];
                D = rowD[(size_t)x];
            }
            else
                n = v.grid->visit(x, y, [&](int row, int column, float g) {
                    const int L1 = v.lumplane[(size_t)row * width + (size_t)column];
                    G += g;
                    D += g * (float)(LP > L1 ? LP - L1 : L1 - LP);
                });
            if (n == 0 || !(G > 0.0f))
            {
                // The pixel stands for its own neighbourhood.
                const int L1 = v.lumplane[(size_t)y * width + x];
                G = 1.0f;
                D = (float)(LP > L1 ? LP - L1 : L1 - LP);
            }
            const float m = RV_clamp((1.0f / G) * RV_INV65535 * D * 4.0f, 0.0f, 1.0f);
            const uint16_t* up = unprocessed + x * 3;
            const float lU = (float)up[0] * RV_INV65535 * p->lumr + (float)up[1] * RV_INV65535 * p->lumg +
                             (float)up[2] * RV_INV65535 * p->lumb;
            // The luminance ratio as a division: equal luminances give exactly 1.
            const float q = lP > 0.0f ? lU / lP : lU;
            const float a = I * m;
            const float mask = RV_temp2_table[LP];
            for (int i = 0; i < 3; ++i)
            {
                // (1 - pc a) pc + pc q (pc a), as pc + pc (pc a)(q - 1).
                const float restored = RV_min(1.0f, pc[i] + pc[i] * (pc[i] * a) * (q - 1.0f));
                out[x * 3 + i] = RV_OpToChannel(RV_OpMask(pc[i], restored, mask));
            }
        }
    }
}

int RV_calcPixelDeNoiseRecover(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                               RV_Params* params)
{
    RV_BilateralValues v;
    RV_OpRun run(v, width, height, source, dest, params);
    if (!run.ready())
        return run.result();
    if (!run.useScratchTarget())
        return RV_ERR_NOMEM;
    v.lumplane = run.allocate<uint16_t>(run.pixels());
    if (!v.lumplane || (v.panorama && !run.useWrapTable()))
        return RV_ERR_NOMEM;
    v.processed = dest;
    v.strength = params->p[1][0];
    RV_BilateralRadius(v, RV_OpRadius(50.0f, params->p[0][0], params), 4, params);
    run.kernelWeightPass();
    const RV_OpGridRows grid(v, params, false);
    v.grid = &grid;
    run.lumPass();
    // Pixels one step apart side by side with the 16-pixel paths on (the
    // WideLanesMode setting), one at a time without.
    RV_BilateralNodes nodes;
    if (RV_UI_GetWideLanesMode() != 0)
    {
        RV_BilateralNodesFill<true>(nodes, v, RV_OpLumWeights(params));
        v.nodes = &nodes;
    }
    run.tablePass({RV_OpCurveTable(RV_temp2_table, params->p[2])});
    run.rowPass(RV_Task_calcPixelDeNoiseRecoverReduced, 1);
    return run.finish();
}

// ------------------------------------------------------------------ sky

int RV_calcPixelSkySmooth(int width, int height, const uint16_t* source, uint16_t* dest, int sourceBytesPerPixel,
                          int destBytesPerPixel, RV_Params* params)
{
    return RV_calcPixelColorSmooth(width, height, source, dest, sourceBytesPerPixel, destBytesPerPixel, params);
}
