// The drawings: "Bleistiftzeichnung" (RV_calcPixelPencilPaint),
// "Buntstiftzeichnung" (RV_calcPixelColorPencilPaint) and "Comic-Stil"
// (RV_calcPixelComicPaint).
//
// Pencil and colour pencil. The neighbourhood radius follows the preview
// scale alone: K = trunc(25 psf ukm), raised to 2 when it is 1 or less.
// Slot 0 "Linienstärke" (1..100 %, 0.75): difference exponent
// le = 1 - (0.16 v + 0.74), table D(i) = (i / 65535)^(le + 0.001).
// Slot 1 "Linienhärte" (0..100 %, 0.5): stroke exponent he = (1 - v) 0.5 + 0.4,
// table s(i) = (i / 65535)^he. Slot 2 "Maskierung" over the pixel's luminance.
// Per pixel, with L its 16-bit luminance and the neighbours' luminances from
// the 14-bit luminance plane (rows clipped; columns clipped, or wrapped in
// panorama mode): u = (mean D(|L - Ln|) - 0.4) 1.66666; below 0 the paper
// weight a = 1 and the colour weight b = 0, else b = s(u) and a = 1 - b.
//   pencil:        c (1 - m) + a m
//   colour pencil: c (1 - m) + (c b + a) m
// A flat area is white paper wherever the mask is 1. The row task reads the
// source only at the pixel it writes, so it writes the destination directly.
// Slots 3, 4 (combo, geometry) are not read. Result 0, -1 without the
// scratch buffer for the plane (nothing written). Progress after every batch.
//
// Comic. Slot 0 "Radius" (1..50 px, 0.5): R = trunc(50 v psf ukm), at least 1.
// Slot 1 "Linienstärke" (1..100 %, 0.2): le = 1 - (0.08 v + 0.82), table
// D(i) = (i / 65535)^(le + 0.001). Slot 2 "Solarisierung" (0..200 %, 0.15):
// wave frequency f = 1 + 2 v. Slot 3 "Abstufungen" (5..100, 0.48): posterise
// step q = (0.3 - 0.3 v) 0.99 + 0.005. Slot 4 "Farbe" (0.01, 0.01, 0.01): the
// ink colour K. Per pixel, over every second row and column of the outline
// (starting at the clipped bound): the mean response u = 2 (mean D - 0.5) and
// the mean colour M; where the folded brightness s = tri(L f) is above 0, M
// keeps its hue with its largest channel s; ink weights a = (1 - u^(1/4))^2,
// b = 1 - a (a = 1, b = 0 for u < 0);
//   out = clamp((log2(1 + M) a + K b) P, 0, 1), P = (L - fmod(L, q)) / L.
// The task reads pixels up to R rows away: it writes a work image in the
// scratch buffer, copied into the destination at the end. Slots 5, 6 are not
// read. Result 0, -1 without the scratch buffer. Progress after every batch.
#include "engine/stylise/RV_stylise.h"

#include <cmath>

#include "engine/core/RV_kerneltable.h"
#include "engine/core/RV_tables.h"

namespace
{
const RV_OpSlot s_pencilSlots[] = {
    RV_OpSlider("Linienstärke", 1.0f, 100.0f, "%", 0.75f).captions("schmal", "breit"),
    RV_OpSlider("Linienhärte", 0.0f, 100.0f, "%", 0.5f).captions("weich", "hart"),
    RV_OpSpline("Maskierung", 1.0f).picker(1),
    RV_OpCombo(),
    RV_OpGeometry(),
};

const RV_OpSlot s_comicSlots[] = {
    RV_OpSlider("Radius", 1.0f, 50.0f, "px", 0.5f).captions("gering", "hoch").radius(),
    RV_OpSlider("Linienstärke", 1.0f, 100.0f, "%", 0.2f).captions("schmal", "breit"),
    RV_OpSlider("Solarisierung", 0.0f, 200.0f, "%", 0.15f).captions("schwach", "stark"),
    RV_OpSlider("Abstufungen", 5.0f, 100.0f, "", 0.48f).captions("wenige", "alle"),
    RV_OpColor("Farbe", 0.01f, 0.01f, 0.01f),
    RV_OpCombo(),
    RV_OpGeometry(),
};

struct ComicValues : RV_OpValues
{
    float frequency = 1;        // f
    float step = 0.3f;          // q
    float ink[3] = {0, 0, 0};   // K
};

// The pencil row, grey (Colour false) or in the pixel's colour.
template <bool Colour>
void pencilRows(const TaskFuncParams& tp)
{
    const RV_OpValues& v = RV_OpValuesOf<RV_OpValues>(tp);
    const RV_Params* p = tp.params;
    const int w = v.width;
    const size_t stride = (size_t)w * 3;
    const uint16_t* plane = v.lumplane;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const uint16_t* src = v.source + (size_t)y * stride;
        uint16_t* out = v.target + (size_t)y * stride;
        for (int x = 0; x < w; ++x)
        {
            float c[3];
            for (int i = 0; i < 3; ++i)
                c[i] = (float)src[x * 3 + i] * RV_INV65535;
            const int L = RV_OpIndex(p->lumr * c[0] + p->lumg * c[1] + p->lumb * c[2]);
            float A = 0.0f;
            const int N = RV_OpVisitNeighbourhood(v, p, x, y, [&](int, int ky, int column) {
                const int d = L - (int)plane[(size_t)(y + ky) * w + column];
                A += RV_temp_table[d < 0 ? -d : d];
            });
            const float u = (A / (float)N - 0.4f) * 1.66666f;
            float a = 1.0f, b = 0.0f;
            if (u >= 0.0f)
            {
                b = RV_temp3_table[RV_OpFixed(u, 65535.0f) & 0xFFFF];
                a = 1.0f - b;
            }
            const float m = RV_temp2_table[L & 0xFFFF];
            for (int i = 0; i < 3; ++i)
            {
                const float effect = Colour ? c[i] * b + a : a;
                out[x * 3 + i] = RV_ChannelFromUnit(c[i] * (1.0f - m) + effect * m);
            }
        }
    }
}

int pencilDriver(int width, int height, const uint16_t* source, uint16_t* dest, RV_Params* params,
                 RV_TaskFunc task)
{
    RV_OpValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_OPSPLIT_STRIPE);
    if (!run.ready())
        return run.result();
    int K = RV_OpRadius(25.0f, 1.0f, params);
    if (K <= 1)
        K = 2;
    v.radius = K;
    v.loopstep = 1;
    if (!run.useDestinationTarget(sizeof(uint16_t)) || (v.panorama && !run.useWrapTable()))
        return RV_ERR_NOMEM;
    v.lumplane = run.planes<uint16_t>();
    run.lumPass();
    const float le = 1.0f - (params->p[0][0] * 0.16f + 0.74f);
    const float he = (1.0f - params->p[1][0]) * 0.5f + 0.4f;
    run.tablePass({RV_OpPowerTable(RV_temp_table, le + 0.001f), RV_OpCurveTable(RV_temp2_table, params->p[2]),
                   RV_OpPowerTable(RV_temp3_table, he)});
    run.rowPass(task, 1);
    return run.finish();
}
}  // namespace

const RV_OpDescriptor RV_PencilPaintDescriptor = {"RV_calcPixelPencilPaint", "Bleistiftzeichnung", s_pencilSlots, 5};
const RV_OpDescriptor RV_ColorPencilPaintDescriptor = {"RV_calcPixelColorPencilPaint", "Buntstiftzeichnung",
                                                       s_pencilSlots, 5};
const RV_OpDescriptor RV_ComicPaintDescriptor = {"RV_calcPixelComicPaint", "Comic-Stil", s_comicSlots, 7};

// ------------------------------------------------------------------ kernel records
namespace
{
constexpr RV_KernelRecord s_kernelRecords[] = {
    RV_Kernel("RV_calcPixelComicPaint", RV_calcPixelComicPaint, &RV_ComicPaintDescriptor)
        .geometry(6).size(RV_KSIZE_SLOT0_SCALED, 50),
    RV_Kernel("RV_calcPixelPencilPaint", RV_calcPixelPencilPaint, &RV_PencilPaintDescriptor)
        .geometry(4).spline(2).size(RV_KSIZE_SCALED, 25),
    RV_Kernel("RV_calcPixelColorPencilPaint", RV_calcPixelColorPencilPaint, &RV_ColorPencilPaintDescriptor)
        .geometry(4).spline(2).size(RV_KSIZE_SCALED, 25),
};
}  // namespace
RV_KERNEL_FAMILY(RV_Family_drawing, s_kernelRecords);

void RV_Task_calcPixelPencilPaintReduced(TaskFuncParams tp)
{
    pencilRows<false>(tp);
}

void RV_Task_calcPixelColorPencilPaintReduced(TaskFuncParams tp)
{
    pencilRows<true>(tp);
}

int RV_calcPixelPencilPaint(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                            RV_Params* params)
{
    return pencilDriver(width, height, source, dest, params, RV_Task_calcPixelPencilPaintReduced);
}

int RV_calcPixelColorPencilPaint(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                                 RV_Params* params)
{
    return pencilDriver(width, height, source, dest, params, RV_Task_calcPixelColorPencilPaintReduced);
}

void RV_Task_calcPixelComicPaint(TaskFuncParams tp)
{
    const ComicValues& v = RV_OpValuesOf<ComicValues>(tp);
    const RV_Params* p = tp.params;
    const RV_OpLumWeights lw(p);
    const int w = v.width, h = v.height, R = v.radius;
    const size_t stride = (size_t)w * 3;
    const float invLog2 = 1.0f / logf(2.0f);
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const uint16_t* src = v.source + (size_t)y * stride;
        uint16_t* out = v.target + (size_t)y * stride;
        const int y1 = RV_imax(-R, -y), y2 = RV_imin(R, h - 1 - y);
        for (int x = 0; x < w; ++x)
        {
            float c[3];
            for (int i = 0; i < 3; ++i)
                c[i] = (float)src[x * 3 + i] * RV_INV65535;
            const float L = p->lumr * c[0] + p->lumg * c[1] + p->lumb * c[2];
            const int L16 = RV_OpIndex(L);
            float A = 0.0f, sum[3] = {0.0f, 0.0f, 0.0f};
            int n = 0;
            for (int ky = y1; ky <= y2; ky += 2)
            {
                const int lx = RV_imin(RV_imax(0, (int)p->lx[RV_LX_CENTER + ky]), RV_LX_CENTER);
                const uint16_t* row = v.source + (size_t)(y + ky) * stride;
                int64_t rowSum[3] = {0, 0, 0};
                auto sample = [&](const uint16_t* s) {
                    int64_t d = (int64_t)L16 - lw.luminance(s);
                    if (d < 0)
                        d = -d;
                    A += RV_temp_table[d > 65535 ? 65535 : d];
                    rowSum[0] += s[0];
                    rowSum[1] += s[1];
                    rowSum[2] += s[2];
                    ++n;
                };
                if (v.panorama)
                {
                    int column = (x - lx) % w;
                    if (column < 0)
                        column += w;
                    for (int kx = -lx; kx <= lx; kx += 2)
                    {
                        sample(row + (size_t)column * 3);
                        column += 2;
                        while (column >= w)
                            column -= w;
                    }
                }
                else
                {
                    const int x2 = RV_imin(lx, w - 1 - x);
                    for (int kx = RV_imax(-lx, -x); kx <= x2; kx += 2)
                        sample(row + (size_t)(x + kx) * 3);
                }
                for (int i = 0; i < 3; ++i)
                    sum[i] += (float)rowSum[i];
            }
            RV_float3 M{0.0f, 0.0f, 0.0f};
            float u = -1.0f;
            if (n > 0)
            {
                const float inv = (1.0f / (float)n) * RV_INV65535;
                M = RV_float3{sum[0] * inv, sum[1] * inv, sum[2] * inv};
                u = (A * (1.0f / (float)n) - 0.5f) * 2.0f;
            }
            float s = fmodf(L * v.frequency, 2.0f);
            if (s > 1.0f)
                s = 1.0f - (s - 1.0f);
            if (s > 0.0f && L > 0.0f)
            {
                const RV_float3 d = RV_normalize(M);
                const float k = s / RV_max(d.x, RV_max(d.y, d.z));
                M = RV_float3{d.x * k, d.y * k, d.z * k};
            }
            float a = 1.0f, b = 0.0f;
            if (u >= 0.0f)
            {
                const float r = 1.0f - sqrtf(sqrtf(u));
                a = r * r;
                b = 1.0f - a;
            }
            const float l = L > 0.0f ? L : 0.001f;
            const float P = (l - fmodf(l, v.step)) / l;
            const float m[3] = {M.x, M.y, M.z};
            for (int i = 0; i < 3; ++i)
                out[x * 3 + i] = RV_ChannelFromUnit((logf(1.0f + m[i]) * invLog2 * a + v.ink[i] * b) * P);
        }
    }
}

int RV_calcPixelComicPaint(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                           RV_Params* params)
{
    ComicValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_OPSPLIT_STRIPE);
    if (!run.ready())
        return run.result();
    int R = RV_OpRadius(50.0f, params->p[0][0], params);
    if (R <= 0)
        R = 1;
    v.radius = R;
    if (!run.useScratchTarget())
        return RV_ERR_NOMEM;
    const float le = 1.0f - (params->p[1][0] * 0.08f + 0.82f);
    run.tablePass({RV_OpPowerTable(RV_temp_table, le + 0.001f)});
    v.frequency = 1.0f + params->p[2][0] * 2.0f;
    v.step = (params->p[3][0] * -0.3f + 0.3f) * 0.99f + 0.005f;
    for (int i = 0; i < 3; ++i)
        v.ink[i] = params->p[4][2 + i];
    run.rowPass(RV_Task_calcPixelComicPaint, 1);
    return run.finish();
}
