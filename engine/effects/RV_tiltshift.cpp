// Tilt-shift blur and fog band: two effects along a line the user draws
// across the image (a line control, x1, y1, x2, y2 relative to the image).
// Both measure a pixel's distance d from the infinite line through the two
// points in relative coordinates (x / width, y / height): with P1 = (x1, y1),
// V = (x2 - x1, y2 - y1) and Q the pixel, lambda = (V.Q - V.P1) / |V|^2
// (|V|^2 taken as 0.001 when it is not positive: both points equal make the
// band a disc around the point), F = P1 + lambda V, d = |Q - F|. Slot values
// are clamped to 0..1 when read.
//
// "Tilt Shift" (RV_calcPixelTiltShift, type "artwork", pano 0):
//   0 "Radius" 1..500 px (0.35): r = trunc(500 p previewscalingfactor
//     unit_kernel_multiplier), at most 500 (the reach of the outline `lx`);
//     the loop step ls = RV_calcLoopstep(loopstep, r), r lowered to a
//     multiple of ls and raised to 1
//   1 "Breite" 1..100 % (0.5): blur-weight exponent k = 3.99 p + 0.001
//   2 "Farbe" -100..300 % (0.5): colour exponent e = 10 c with c = p / 4
//     below 0.5, else p - 0.375 (0..1.25..6.25)
//   3 line "Schärfegrenze" (0.1, 0.4, 0.9, 0.6): the sharp line
//   Tables: RV_temp_table[i] = (ln(1 + i/65535) / ln 2)^e (colour curve),
//   RV_temp2_table[i] = (i/65535)^k (blur weight).
//   Per pixel: a = the mean of the source over the kernel outline (rows
//   -r..r, row ky within +-lx[500 + ky]) sampled on the picture's grid of
//   step ls, the samples just beyond the outline weighed by their fraction
//   (RV_OpGrid: no bands along a bright edge), clipped to the image (outside
//   panorama mode a row's samples of full fraction come as one difference
//   of running sums along the grid row);
//   v = min(2d, 1)^k; c = c (1 - v) + a v three times;
//   T = colour curve of each channel, out = T (cR + cG + cB) / (TR + TG + TB)
//   (T itself when the sum is 0), clamped.
//   Writes a work image in the scratch buffer (in place is safe); progress
//   after every batch; -1 without the scratch buffer (destination untouched).
//
// "Nebel" (RV_calcPixelTiltFog, type "artwork", pano 0):
//   0 "Typ" 520..527: fog texture slot 520 + (int)(7 p + 0.05), 8-bit RGB
//   1 "Breite" 1..100 % (0.5): band factor kb = 4 - 4 p
//   2 "Dichte" 0..100 % (0.8): density s2
//   3 "Struktur" 0..100 % (0.5): how much bright pixels resist the fog, s3
//   4 line "Position" (0.1, 0.85, 0.9, 0.85)
//   5 colour "Farbton" (0.9, 0.9, 0.9)
//   Per pixel: q = 2 d kb, band b = 1 - q^2 for q <= 1, else 0; f = green of
//   the texture stretched once over the image (wrap-around bilinear);
//   L = luminance of the source (0..1); alpha = f (1 - L s3) b s2; each
//   channel (int)(source (1 - alpha) + colour 65535 alpha).
//   Writes the destination directly (each pixel depends on itself only);
//   progress after batches 0, 8, 16, ... An empty fog slot is not an error:
//   the result is the source (copied when source and destination differ),
//   and the driver returns 0.
#include "engine/effects/RV_effects.h"
#include "engine/effects/RV_structure.h"

#include "engine/core/RV_kerneltable.h"
#include "engine/core/RV_samplegrid.h"
#include "engine/core/RV_tables.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

void RV_TaskPre1_calcPixelTiltShift(TaskFuncParams tp);
void RV_Task_calcPixelTiltShiftReduced(TaskFuncParams tp);
void RV_Task_calcPixelTiltFogReduced(TaskFuncParams tp);

namespace
{
constexpr RV_OpSlot RV_OpLine(const char* name)
{
    return RV_OpSlot{RV_OPSLOT_LINE, name, 0.0f, 1.0f, "", 0.0f, {0.0f, 0.0f, 0.0f}};
}

// The lines' catalogue defaults (RV_TiltShiftLine, RV_TiltFogLine) are beside
// the descriptors; the slot tables carry them for the catalogue as well
// (RV_OpApplyDefaults leaves a line slot as it is).
const RV_OpSlot s_tiltShiftSlots[] = {
    RV_OpSlider("Radius", 1.0f, 500.0f, "px", 0.35f).captions("klein", "groß").radius(),
    RV_OpSlider("Breite", 1.0f, 100.0f, "%", 0.5f).captions("schmal", "breit"),
    RV_OpSlider("Farbe", -100.0f, 300.0f, "%", 0.5f).captions("schwach", "stark"),
    RV_OpLine("Schärfegrenze").line(0.1f, 0.4f, 0.9f, 0.6f),
    RV_OpCombo(),
    RV_OpGeometry(),
};
const RV_OpSlot s_tiltFogSlots[] = {
    RV_OpSlider("Typ", 520.0f, 527.0f, " ", 0.0f).captions("idx1", "idx7").texture(),
    RV_OpSlider("Breite", 1.0f, 100.0f, "%", 0.5f).captions("schmal", "breit"),
    RV_OpSlider("Dichte", 0.0f, 100.0f, "%", 0.8f).captions("schwach", "stark"),
    RV_OpSlider("Struktur", 0.0f, 100.0f, "%", 0.5f).captions("schwach", "stark"),
    RV_OpLine("Position").line(0.1f, 0.85f, 0.9f, 0.85f),
    RV_OpColor("Farbton", 0.9f, 0.9f, 0.9f),
    RV_OpCombo(),
    RV_OpGeometry(),
};

// The distance of relative points from the line through P1 along V.
struct LineDistance
{
    float x1 = 0, y1 = 0, vx = 0, vy = 0, offset = 0, inv = 0;

    explicit LineDistance(const float* line)
    {
        // Not-a-number points count as 0, so the distance stays finite.
        const float p[4] = {line[0] == line[0] ? line[0] : 0.0f, line[1] == line[1] ? line[1] : 0.0f,
                            line[2] == line[2] ? line[2] : 0.0f, line[3] == line[3] ? line[3] : 0.0f};
        x1 = RV_clamp(p[0], -1e6f, 1e6f);
        y1 = RV_clamp(p[1], -1e6f, 1e6f);
        vx = RV_clamp(p[2], -1e6f, 1e6f) - x1;
        vy = RV_clamp(p[3], -1e6f, 1e6f) - y1;
        float len2 = vx * vx + vy * vy;
        if (!(len2 > 0.0f))
            len2 = 0.001f;
        inv = 1.0f / len2;
        offset = vx * x1 + vy * y1;
    }
    float operator()(float qx, float qy) const
    {
        const float lambda = (vx * qx + vy * qy - offset) * inv;
        const float ex = qx - (x1 + lambda * vx), ey = qy - (y1 + lambda * vy);
        return std::sqrt(ex * ex + ey * ey);
    }
};

struct TiltValues : RV_OpValues
{
    float k = 0;        // blur-weight exponent
    float e = 0;        // colour exponent
    float line[4] = {};
    // fog
    float bandFactor = 0, density = 0, structure = 0;
    float colour[3] = {};
    int tw = 0, th = 0;
    const uint8_t* texture = nullptr;
};
}  // namespace

const float RV_TiltShiftLine[4] = {0.1f, 0.4f, 0.9f, 0.6f};
const float RV_TiltFogLine[4] = {0.1f, 0.85f, 0.9f, 0.85f};
const RV_OpDescriptor RV_TiltShiftDescriptor = {"RV_calcPixelTiltShift", "Tilt Shift", s_tiltShiftSlots, 6};
const RV_OpDescriptor RV_TiltFogDescriptor = {"RV_calcPixelTiltFog", "Nebel", s_tiltFogSlots, 8};

// ------------------------------------------------------------------ kernel records
namespace
{
constexpr RV_KernelRecord s_kernelRecords[] = {
    RV_Kernel("RV_calcPixelTiltShift", RV_calcPixelTiltShift, &RV_TiltShiftDescriptor)
        .geometry(5).size(RV_KSIZE_SLOT0_SCALED, 500).with(RV_KERNEL_FULL_SIZE),
    RV_Kernel("RV_calcPixelTiltFog", RV_calcPixelTiltFog, &RV_TiltFogDescriptor)
        .geometry(6).with(RV_KERNEL_FULL_SIZE | RV_KERNEL_CPU_ALWAYS),
};
}  // namespace
RV_KERNEL_FAMILY(RV_Family_tiltshift, s_kernelRecords);

// ------------------------------------------------------------------ tilt-shift

int RV_calcPixelTiltShift(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                          RV_Params* params)
{
    TiltValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_FXSPLIT);
    if (!run.ready())
        return run.result();
    if (!run.useScratchTarget())
        return RV_ERR_NOMEM;
    // The blur never wraps: the operator is not offered for panoramas.
    v.panorama = false;
    v.radius = RV_OpRadius(500.0f, RV_FxSlot(params->p[0][0]), params);
    v.loopstep = RV_OpSampling(&v.radius, 1, params);
    v.k = RV_FxSlot(params->p[1][0]) * 3.99f + 0.001f;
    float c = RV_FxSlot(params->p[2][0]);
    c = c < 0.5f ? c * 0.25f : c - 0.375f;
    v.e = 10.0f * c;
    for (int i = 0; i < 4; ++i)
        v.line[i] = params->p[3][i];
    run.tablePass(RV_TaskPre1_calcPixelTiltShift);
    run.rowPass(RV_Task_calcPixelTiltShiftReduced, 1);
    return run.finish();
}

void RV_TaskPre1_calcPixelTiltShift(TaskFuncParams tp)
{
    const TiltValues& v = RV_OpValuesOf<TiltValues>(tp);
    const float norm = std::pow(std::log(2.0f), v.e);
    for (int i = tp.ystart; i < tp.yend; ++i)
    {
        const float x = (float)i * RV_INV65535;
        RV_temp_table[i] = std::pow(std::log1p(x), v.e) / norm;
        RV_temp2_table[i] = std::pow(x, v.k);
    }
}

void RV_Task_calcPixelTiltShiftReduced(TaskFuncParams tp)
{
    const TiltValues& v = RV_OpValuesOf<TiltValues>(tp);
    const LineDistance distance(v.line);
    const float* curve = RV_temp_table;
    const float* weight = RV_temp2_table;
    const int w = v.width;
    const float iw = 1.0f / (float)w, ih = 1.0f / (float)v.height;
    const RV_OpGrid grid(v, tp.params);
    // Outside panorama mode the mean is a sum of runs: the grid points'
    // channels side by side, summed up along each grid row (in double, so
    // that the difference of two running sums loses nothing), and a pixel's
    // samples of full fraction in a row one difference.
    std::vector<float> sums((size_t)w * 3), totals((size_t)w);
    std::vector<float> compact;
    std::vector<double> running;
    std::vector<const float*> rowValues;
    std::vector<const double*> rowRuns;
    std::unique_ptr<RV_OpGridSpans> spans;
    int firstRow = 0, planeWidth = 0;
    if (!v.panorama)
    {
        spans.reset(new RV_OpGridSpans(grid));
        const int s = spans->step();
        firstRow = spans->firstRow(tp.ystart);
        const int lastRow = spans->lastRow(tp.yend, v.height);
        planeWidth = (w - 1) / s + 1;
        const size_t rows = (size_t)RV_imax(0, (lastRow - firstRow) / s + 1);
        compact.resize(rows * (size_t)planeWidth * 3);
        running.resize(rows * (size_t)(planeWidth + 1) * 3);
        for (int g = firstRow; g <= lastRow; g += s)
        {
            const uint16_t* row = v.source + (size_t)g * w * 3;
            const size_t i = (size_t)((g - firstRow) / s);
            float* values = compact.data() + i * (size_t)planeWidth * 3;
            double* sum = running.data() + i * (size_t)(planeWidth + 1) * 3;
            sum[0] = sum[1] = sum[2] = 0.0;
            for (int j = 0; j < planeWidth; ++j)
                for (int ch = 0; ch < 3; ++ch)
                {
                    values[j * 3 + ch] = (float)row[(size_t)j * s * 3 + (size_t)ch];
                    sum[(j + 1) * 3 + ch] = sum[j * 3 + ch] + (double)values[j * 3 + ch];
                }
        }
    }
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        uint16_t* dst = v.target + (size_t)y * w * 3;
        const float qy = (float)y * ih;
        if (spans)
        {
            const int s = spans->step();
            const int g0 = RV_OpGridUp(RV_imax(0, y - spans->farRows()), s);
            const int g1 = RV_imin(v.height - 1, y + spans->farRows());
            const float* frac = spans->fractions().data();
            // The grid rows of this row's windows, and where they lie.
            const int rows = g1 < g0 ? 0 : (g1 - g0) / s + 1;
            rowValues.resize((size_t)rows);
            rowRuns.resize((size_t)rows);
            for (int i = 0; i < rows; ++i)
            {
                const size_t at = (size_t)((g0 + i * s - firstRow) / s);
                rowValues[(size_t)i] = compact.data() + at * (size_t)planeWidth * 3;
                rowRuns[(size_t)i] = running.data() + at * (size_t)(planeWidth + 1) * 3;
            }
            for (int x = 0; x < w; ++x)
            {
                double sum[3] = {0, 0, 0}, n = 0;
                const int xs = x / s, xm = x - xs * s;
                const bool inside = spans->inside(x, w);
                for (int i = 0; i < rows; ++i)
                {
                    const RV_OpGridSpans::Span& span = spans->at(g0 + i * s - y, xm);
                    int lo = 0, hi = span.n;
                    if (!inside)
                        spans->clip(span, x, w, &lo, &hi);
                    if (lo >= hi)
                        continue;
                    const int k = xs + span.k0;
                    const float* values = rowValues[(size_t)i];
                    const double* run = rowRuns[(size_t)i];
                    const int a = RV_imax(span.a, lo), b = RV_imin(span.b, hi);
                    if (a < b)
                    {
                        const double* r0 = run + (k + a) * 3;
                        const double* r1 = run + (k + b) * 3;
                        sum[0] += (double)span.fy * (r1[0] - r0[0]);
                        sum[1] += (double)span.fy * (r1[1] - r0[1]);
                        sum[2] += (double)span.fy * (r1[2] - r0[2]);
                        n += (double)span.fy * (b - a);
                    }
                    // The samples at the ends, with their own fractions.
                    if (span.a - 1 >= lo && span.a - 1 < hi)
                    {
                        const double f = frac[span.first + span.a - 1];
                        const float* c = values + (k + span.a - 1) * 3;
                        sum[0] += f * c[0];
                        sum[1] += f * c[1];
                        sum[2] += f * c[2];
                        n += f;
                    }
                    if (span.b < hi && span.b >= lo)
                    {
                        const double f = frac[span.first + span.b];
                        const float* c = values + (k + span.b) * 3;
                        sum[0] += f * c[0];
                        sum[1] += f * c[1];
                        sum[2] += f * c[2];
                        n += f;
                    }
                }
                for (int ch = 0; ch < 3; ++ch)
                    sums[(size_t)ch * w + x] = (float)sum[ch];
                totals[(size_t)x] = (float)n;
            }
        }
        else
        {
            for (int x = 0; x < w; ++x)
            {
                float sum[3] = {0, 0, 0};
                float n = 0.0f;
                grid.visit(x, y, [&](int, int, int row, int column, float f) {
                    const uint16_t* s = v.source + ((size_t)row * w + column) * 3;
                    sum[0] += f * (float)s[0];
                    sum[1] += f * (float)s[1];
                    sum[2] += f * (float)s[2];
                    n += f;
                });
                for (int ch = 0; ch < 3; ++ch)
                    sums[(size_t)ch * w + x] = sum[ch];
                totals[(size_t)x] = n;
            }
        }
        for (int x = 0; x < w; ++x)
        {
            const float sum[3] = {sums[(size_t)x], sums[(size_t)w + x], sums[2 * (size_t)w + x]};
            const float n = totals[(size_t)x];
            const uint16_t* px = v.source + ((size_t)y * w + x) * 3;
            float c[3] = {px[0] * RV_INV65535, px[1] * RV_INV65535, px[2] * RV_INV65535};
            float a[3] = {c[0], c[1], c[2]};
            if (n > 0.0f)
            {
                const float scale = 1.0f / (65535.0f * n);
                for (int ch = 0; ch < 3; ++ch)
                    a[ch] = (float)sum[ch] * scale;
            }
            const float d = distance((float)x * iw, qy);
            const float wv = weight[RV_OpIndex(d + d)];
            for (int step = 0; step < 3; ++step)
                for (int ch = 0; ch < 3; ++ch)
                    c[ch] = c[ch] * (1.0f - wv) + a[ch] * wv;
            const float T[3] = {curve[RV_OpIndex(c[0])], curve[RV_OpIndex(c[1])], curve[RV_OpIndex(c[2])]};
            const float tsum = T[0] + T[1] + T[2];
            const float f = tsum != 0.0f ? (c[0] + c[1] + c[2]) / tsum : 1.0f;
            uint16_t* out = dst + (size_t)x * 3;
            for (int ch = 0; ch < 3; ++ch)
                out[ch] = RV_OpToChannel(T[ch] * f);
        }
    }
}

// ------------------------------------------------------------------ fog band

int RV_calcPixelTiltFog(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                        RV_Params* params)
{
    TiltValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_FXSPLIT);
    if (!run.ready())
        return run.result();
    const RV_FxTexture tex(RV_FxTextureSlot(params->p[0][0], 520, 527), RV_FX_TEXEL8);
    if (!tex.valid())
    {
        // No fog to lay: the image passes through.
        if (dest != source)
            std::memmove(dest, source, run.pixels() * 3 * sizeof(uint16_t));
        return RV_OK;
    }
    v.bandFactor = 4.0f - 4.0f * RV_FxSlot(params->p[1][0]);
    v.density = RV_FxSlot(params->p[2][0]);
    v.structure = RV_FxSlot(params->p[3][0]);
    for (int i = 0; i < 4; ++i)
        v.line[i] = params->p[4][i];
    for (int i = 0; i < 3; ++i)
        v.colour[i] = RV_FxSlot(params->p[5][2 + i]);
    v.tw = tex.width;
    v.th = tex.height;
    v.texture = tex.texels8();
    run.rowPass(RV_Task_calcPixelTiltFogReduced, 8);
    return run.finish();
}

void RV_Task_calcPixelTiltFogReduced(TaskFuncParams tp)
{
    const TiltValues& v = RV_OpValuesOf<TiltValues>(tp);
    const LineDistance distance(v.line);
    const float lumr = tp.params->lumr, lumg = tp.params->lumg, lumb = tp.params->lumb;
    const int w = v.width;
    const float iw = 1.0f / (float)w, ih = 1.0f / (float)v.height;
    const float sx = (float)v.tw * iw, sy = (float)v.th * ih;
    const float kb = v.bandFactor, s2 = v.density, s3 = v.structure;
    const float cr = v.colour[0] * 65535.0f, cg = v.colour[1] * 65535.0f, cb = v.colour[2] * 65535.0f;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const size_t row = (size_t)y * w * 3;
        const uint16_t* src = v.source + row;
        uint16_t* dst = v.target + row;
        const float qy = (float)y * ih;
        const float ty = (float)y * sy;
        for (int x = 0; x < w; ++x)
        {
            const float q = 2.0f * distance((float)x * iw, qy) * kb;
            const uint16_t* s = src + (size_t)x * 3;
            uint16_t* d = dst + (size_t)x * 3;
            if (!(q <= 1.0f))
            {
                // Outside the band: no fog (nothing to write in place).
                if (d != s)
                {
                    d[0] = s[0];
                    d[1] = s[1];
                    d[2] = s[2];
                }
                continue;
            }
            const float band = 1.0f - q * q;
            const float f = RV_tex2D8intBilinearSeemlessG(v.tw, v.th, v.texture, (float)x * sx, ty);
            const float R = s[0], G = s[1], B = s[2];
            const float L = (lumr * R + lumg * G + lumb * B) * RV_INV65535;
            const float alpha = f * (1.0f - L * s3) * band * s2;
            d[0] = RV_OpToChannel16(R * (1.0f - alpha) + cr * alpha);
            d[1] = RV_OpToChannel16(G * (1.0f - alpha) + cg * alpha);
            d[2] = RV_OpToChannel16(B * (1.0f - alpha) + cb * alpha);
        }
    }
}
