// Bokeh and light bokeh: every pixel of a reduced copy gathers its
// neighbours through an aperture shape (an engine texture, rotated), bright
// neighbours weighing more, and the result is scaled back up with a
// saturation control; the light bokeh lays it over the source with a
// lightening blend.
//
// "Bokeh" (RV_calcPixelBokehBlur) and "Licht-Bokeh" (RV_calcPixelBokehLight),
// type "smooth", pano 0, the same slots:
//   slot 0 "Typ" (texture slider): slot (int)(31 v + 0.05) + 68, or
//          (int)(17 v + 0.05) + 660 (kept within the range)
//   slot 1 "Unschärfe" (0..100 %, 0.5): shape size z = 5 v f previewscalingfactor
//   slot 2 "Winkel" (-180..180 °, 0.5): the texture turned with the rotation
//          argument (1 - v) - 0.0166 (plus a twist of 0.005 radians per pixel)
//   slot 3 "Leuchten" (0..200 %, 0.25 / 0.625): glow exponent g = 2 v (bokeh)
//          or 4 v (light bokeh); light bokeh also L = v, e = 9 v + 1
//   slot 4 "Sättigung" (-100..100 %, 0.5): s = 1 - 2 v (0 keeps the colours)
//   slot 5 "Präzision" (0..100 %, 0.5): work scale f = 0.2 v + 0.3
//   slots 6, 7 combo and geometry: not read
// Passes: the shape (mask = high byte of green, turned by 180 degrees, with
// each mask row's first and last column of 9 or more), the source reduced to
// the work size, the glow table x^g (and x^e), the work weights
// table[luminance], the gather (interleaved runs of 8 columns, whose pixels
// go through the shape side by side; progress every batch),
// the blend at full size (interleaved columns, progress every batch).
// Gather per work pixel: the mean of the neighbours under the shape of
// diameter S = (int)(z tw), weighted by mask x glow weight; without weight the
// work pixel itself. Blend: B the bilinear sample of the gathered image,
// B' = B (1 - s) + mean(B) s; bokeh o = B', light bokeh o = min(1, (1 - L) c +
// (B' + (1 - B') c + B' c^e) L), c the source channel; clamped to 0..1.
#include "engine/blur/RV_bokeh.h"

#include "engine/core/RV_kerneltable.h"
#include "engine/core/RV_progress.h"
#include "engine/core/RV_rotate.h"
#include "engine/core/RV_samplers.h"
#include "engine/core/RV_stripes.h"
#include "engine/core/RV_tables.h"
#include "engine/core/RV_textures.h"
#include "engine/core/RV_vectorclones.h"
#include "engine/core/RV_zoom.h"

namespace
{
const RV_OpSlot s_bokehBlurSlots[] = {
    RV_OpSlider("Typ", 68.0f, 99.0f, "", 0.0f).captions("idx1", "idx7").texture(),
    RV_OpSlider("Unschärfe", 0.0f, 100.0f, "%", 0.5f).captions("gering", "stark"),
    RV_OpSlider("Winkel", -180.0f, 180.0f, "°", 0.5f).captions("links", "rechts"),
    RV_OpSlider("Leuchten", 0.0f, 200.0f, "%", 0.25f).captions("gering", "stark"),
    RV_OpSlider("Sättigung", -100.0f, 100.0f, "%", 0.5f).captions("niedrig", "hoch"),
    RV_OpSlider("Präzision", 0.0f, 100.0f, "%", 0.5f).captions("gering", "hoch"),
    RV_OpCombo(),
    RV_OpGeometry(),
};
const RV_OpSlot s_bokehLightSlots[] = {
    RV_OpSlider("Typ", 660.0f, 677.0f, "", 0.0f).captions("idx1", "idx7").texture(),
    RV_OpSlider("Unschärfe", 0.0f, 100.0f, "%", 0.5f).captions("gering", "stark"),
    RV_OpSlider("Winkel", -180.0f, 180.0f, "°", 0.5f).captions("links", "rechts"),
    RV_OpSlider("Leuchten", 0.0f, 200.0f, "%", 0.625f).captions("gering", "stark"),
    RV_OpSlider("Sättigung", -100.0f, 100.0f, "%", 0.5f).captions("niedrig", "hoch"),
    RV_OpSlider("Präzision", 0.0f, 100.0f, "%", 0.5f).captions("gering", "hoch"),
    RV_OpCombo(),
    RV_OpGeometry(),
};

// The largest shape diameter in work pixels; the catalogue's range reaches
// 160 (5 x 0.5 x 64).
constexpr int kMaxShape = 4096;

struct BokehValues : RV_OpValues
{
    int ww = 1, wh = 1, tw = 1, th = 1;
    float z = 0, g = 0, e = 1, s = 0, L = 0;
    const uint16_t* work = nullptr;   // the reduced source
    uint16_t* result = nullptr;       // the gathered work image
    const uint8_t* mask = nullptr;    // th rows of tw bytes
    const int* left = nullptr;        // per mask row: first column >= 9, tw without
    const int* right = nullptr;       // per mask row: last column >= 9, 0 without
    float* weighted = nullptr;        // per work pixel: R, G, B (0..65535) and the glow weight
};

// The gather and blend passes: batches of rows, every batch handed to T
// tasks that share its rows and take every T-th column, or run of columns
// (stripe index, count).
void interleavedPass(RV_OpRun& run, RV_TaskFunc task, int rows)
{
    const int n = RV_StripeCount();
    const int batches = RV_imax(1, (int)((float)rows / (float)(64 * n)));
    TaskFuncParams rec = run.record();
    for (int c = 1; c <= batches; ++c)
    {
        rec.ystart = RV_imin(rows, (int)((float)(c - 1) / (float)batches * (float)rows));
        rec.yend = c == batches ? rows : RV_imin(rows, (int)((float)c / (float)batches * (float)rows));
        if (rec.yend > rec.ystart)
        {
            for (int k = 0; k < n; ++k)
            {
                rec.stripe = k;
                rec.stripes = n;
                C_AddTask(task, rec);
            }
            C_WaitTasks();
        }
        RV_ReportProgress((float)rec.yend / (float)rows);
    }
}
}  // namespace

const RV_OpDescriptor RV_BokehBlurDescriptor = {"RV_calcPixelBokehBlur", "Bokeh", s_bokehBlurSlots, 8};
const RV_OpDescriptor RV_BokehLightDescriptor = {"RV_calcPixelBokehLight", "Licht-Bokeh", s_bokehLightSlots, 8};

// ------------------------------------------------------------------ kernel records
namespace
{
constexpr RV_KernelRecord s_kernelRecords[] = {
    RV_Kernel("RV_calcPixelBokehBlur", RV_calcPixelBokehBlur, &RV_BokehBlurDescriptor)
        .geometry(6).size(RV_KSIZE_FIXED, 256).with(RV_KERNEL_CPU_ALWAYS),
    RV_Kernel("RV_calcPixelBokehLight", RV_calcPixelBokehLight, &RV_BokehLightDescriptor)
        .geometry(6).size(RV_KSIZE_FIXED, 256).with(RV_KERNEL_CPU_ALWAYS),
};
}  // namespace
RV_KERNEL_FAMILY(RV_Family_bokeh, s_kernelRecords);

// The shape from the rotated texture: mask[r][c] = high byte of the green of
// pixel (tw - 1 - c, th - 1 - r), and each row's edges.
void RV_prepare_calcPixelBokehBlur(const uint16_t* rotated, uint8_t* mask, int* left, int* right, int tw, int th)
{
    const size_t count = (size_t)tw * th;
    for (size_t i = 0; i < count; ++i)
        mask[count - 1 - i] = (uint8_t)(rotated[i * 3 + 1] >> 8);
    for (int r = 0; r < th; ++r)
    {
        const uint8_t* row = mask + (size_t)r * tw;
        int first = 0;
        while (first < tw && row[first] < 9)
            ++first;
        int last = tw - 1;
        while (last >= 0 && row[last] < 9)
            --last;
        left[r] = first;
        right[r] = last < 0 ? 0 : last;
    }
}

void RV_TaskPre2_calcPixelBokehBlur(TaskFuncParams tp)
{
    const BokehValues& v = RV_OpValuesOf<BokehValues>(tp);
    const RV_OpLumWeights lum(tp.params);
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const uint16_t* px = v.work + (size_t)y * v.ww * 3;
        float* out = v.weighted + (size_t)y * v.ww * 4;
        for (int x = 0; x < v.ww; ++x, px += 3, out += 4)
        {
            out[0] = (float)px[0];
            out[1] = (float)px[1];
            out[2] = (float)px[2];
            const int64_t l = lum.luminance(px);
            out[3] = RV_temp_table[l < 0 ? 0 : (l > 65535 ? 65535 : l)];
        }
    }
}

namespace
{
// The gather's work pixels side by side: runs of this many neighbouring
// columns, the runs shared out among the tasks in turn.
constexpr int kBokehRun = 8;

// The shape's geometry for one gather pass.
struct BokehShape
{
    int S, half, dp;
    float t, rowScale;
    int64_t r15;
};

// The sums of one work pixel (x, y) over the shape, clipped at the borders.
inline void gatherPixel(const BokehValues& v, const BokehShape& sh, int x, int y, int ky1, int ky2, float sums[4])
{
    const int ww = v.ww, tw = v.tw, th = v.th;
    const int S = sh.S, half = sh.half, dp = sh.dp;
    const float t = sh.t;
    const int ya = y - half;
    float W = 0.0f, AR = 0.0f, AG = 0.0f, AB = 0.0f;
    const int xa = x - half;
    const int x1 = xa < 0 ? -xa : 0;
    const int x2 = xa + S > ww ? ww - xa : S;
    const int tx1 = (int)((float)x1 * t);
    const int tx2 = (int)((float)x2 * t);
    for (int ky = ky1; ky < ky2; ++ky)
    {
        const int ty = RV_imin(th - 1, (int)((float)ky * sh.rowScale));
        const int l = v.left[ty];
        if (l >= tw)
            continue;
        const int r = v.right[ty];
        int x11 = x1, tx = tx1;
        if (tx1 < l)
        {
            x11 = x1 + (int)(((int64_t)(l - tx1) * sh.r15) >> 15);
            tx = (int)((float)x11 * t);
        }
        const int x22 = tx2 > r ? x2 - (int)(((int64_t)(tx2 - r) * sh.r15) >> 15) : x2;
        const uint8_t* maskRow = v.mask + (size_t)ty * tw;
        const float* n = v.weighted + ((size_t)(ya + ky) * ww + (size_t)(xa + x11)) * 4;
        int p = tx << 16;
        for (int kx = x11; kx < x22; ++kx, p += dp, n += 4)
        {
            const float w = (float)maskRow[RV_imin(tw - 1, p >> 16)] * n[3];
            W += w;
            AR += w * n[0];
            AG += w * n[1];
            AB += w * n[2];
        }
    }
    sums[0] = W;
    sums[1] = AR;
    sums[2] = AG;
    sums[3] = AB;
}

// The sums of the kBokehRun work pixels x0.. of row y, whose shapes all lie
// within the row's columns: every pixel meets the same mask values in the
// same order, so the pixels go through them side by side, each with the
// float operations of gatherPixel (the loops over the run vectorise).
RV_VECTOR_CLONES void gatherRun(const BokehValues& v, const BokehShape& sh, int x0, int y, int ky1, int ky2,
                                float sums[4][kBokehRun])
{
    const int ww = v.ww, tw = v.tw, th = v.th;
    const int S = sh.S, half = sh.half, dp = sh.dp;
    const float t = sh.t;
    const int ya = y - half, xa = x0 - half;
    const int tx2 = (int)((float)S * t);
    float W[kBokehRun], AR[kBokehRun], AG[kBokehRun], AB[kBokehRun];
    for (int j = 0; j < kBokehRun; ++j)
        W[j] = AR[j] = AG[j] = AB[j] = 0.0f;
    for (int ky = ky1; ky < ky2; ++ky)
    {
        const int ty = RV_imin(th - 1, (int)((float)ky * sh.rowScale));
        const int l = v.left[ty];
        if (l >= tw)
            continue;
        const int r = v.right[ty];
        int x11 = 0, tx = 0;
        if (0 < l)
        {
            x11 = (int)(((int64_t)l * sh.r15) >> 15);
            tx = (int)((float)x11 * t);
        }
        const int x22 = tx2 > r ? S - (int)(((int64_t)(tx2 - r) * sh.r15) >> 15) : S;
        const uint8_t* maskRow = v.mask + (size_t)ty * tw;
        const float* n = v.weighted + ((size_t)(ya + ky) * ww + (size_t)(xa + x11)) * 4;
        int p = tx << 16;
        for (int kx = x11; kx < x22; ++kx, p += dp, n += 4)
        {
            const float m = (float)maskRow[RV_imin(tw - 1, p >> 16)];
            for (int j = 0; j < kBokehRun; ++j)
            {
                const float w = m * n[4 * j + 3];
                W[j] += w;
                AR[j] += w * n[4 * j];
                AG[j] += w * n[4 * j + 1];
                AB[j] += w * n[4 * j + 2];
            }
        }
    }
    for (int j = 0; j < kBokehRun; ++j)
    {
        sums[0][j] = W[j];
        sums[1][j] = AR[j];
        sums[2][j] = AG[j];
        sums[3][j] = AB[j];
    }
}

// Work pixel `at` from its sums: the weighted mean, or without weight the
// work pixel itself.
inline void gatherResult(const BokehValues& v, size_t at, float W, float AR, float AG, float AB)
{
    uint16_t* out = v.result + at * 3;
    if (W > 0.0f)
    {
        const float k = 1.5259022e-5f / W;
        out[0] = RV_ChannelFromUnit(AR * k);
        out[1] = RV_ChannelFromUnit(AG * k);
        out[2] = RV_ChannelFromUnit(AB * k);
    }
    else
    {
        const uint16_t* w0 = v.work + at * 3;
        out[0] = RV_ChannelFromUnit((float)w0[0] * RV_INV65535);
        out[1] = RV_ChannelFromUnit((float)w0[1] * RV_INV65535);
        out[2] = RV_ChannelFromUnit((float)w0[2] * RV_INV65535);
    }
}
}  // namespace

void RV_Task_calcPixelBokehBlur(TaskFuncParams tp)
{
    const BokehValues& v = RV_OpValuesOf<BokehValues>(tp);
    const int ww = v.ww, wh = v.wh, tw = v.tw, th = v.th;
    BokehShape sh;
    sh.S = RV_imin(kMaxShape, RV_imax(0, RV_OpFixed(v.z, (float)tw)));
    const float sf = (float)sh.S;
    sh.t = sh.S > 0 ? (float)tw * (1.0f / sf) : 0.0f;
    sh.dp = (int)(sh.t * 65536.0f);
    sh.r15 = sh.dp > 0 ? (int64_t)(2147483648.0 / sh.dp) : 0;
    sh.rowScale = sh.S > 0 ? (float)th * (1.0f / sf) : 0.0f;
    sh.half = sh.S >> 1;
    const int S = sh.S, half = sh.half;
    // Runs whose shapes lie within the columns: half <= x and x - half + S <= ww.
    const int inner0 = half, inner1 = ww + half - S;
    const int stripe = RV_imax(0, tp.stripe), stripes = RV_imax(1, tp.stripes);
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const int ya = y - half;
        const int ky1 = ya < 0 ? -ya : 0;
        const int ky2 = ya + S > wh ? wh - ya : S;
        for (int x0 = stripe * kBokehRun; x0 < ww; x0 += stripes * kBokehRun)
        {
            const int count = RV_imin(kBokehRun, ww - x0);
            const size_t at = (size_t)y * ww + x0;
            if (S > 0 && count == kBokehRun && x0 >= inner0 && x0 + kBokehRun - 1 <= inner1)
            {
                float sums[4][kBokehRun];
                gatherRun(v, sh, x0, y, ky1, ky2, sums);
                for (int j = 0; j < kBokehRun; ++j)
                    gatherResult(v, at + j, sums[0][j], sums[1][j], sums[2][j], sums[3][j]);
                continue;
            }
            for (int j = 0; j < count; ++j)
            {
                float sums[4] = {0.0f, 0.0f, 0.0f, 0.0f};
                if (S > 0)
                    gatherPixel(v, sh, x0 + j, y, ky1, ky2, sums);
                gatherResult(v, at + j, sums[0], sums[1], sums[2], sums[3]);
            }
        }
    }
}

namespace
{
// The saturated bokeh colour at full-size pixel (x, y).
template <class Out>
inline void blendRows(const BokehValues& v, const TaskFuncParams& tp, Out&& out)
{
    const float xs = (float)v.ww / (float)v.width;
    const float k = v.s;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const float sy = (float)y * (float)v.wh / (float)v.height;
        const size_t row = (size_t)y * v.width * 3;
        for (int x = tp.stripe; x < v.width; x += tp.stripes)
        {
            const RV_float3 b = RV_tex2D16intBilinear(v.ww, v.wh, v.result, (float)x * xs, sy);
            const float mean = (b.x + b.y + b.z) * 0.3333f * k;
            const float c[3] = {b.x * (1.0f - k) + mean, b.y * (1.0f - k) + mean, b.z * (1.0f - k) + mean};
            out(row + (size_t)x * 3, c);
        }
    }
}
}  // namespace

void RV_TaskBlend_calcPixelBokehBlur(TaskFuncParams tp)
{
    const BokehValues& v = RV_OpValuesOf<BokehValues>(tp);
    blendRows(v, tp, [&](size_t i, const float* c) {
        for (int j = 0; j < 3; ++j)
            v.target[i + j] = RV_ChannelFromUnit(c[j]);
    });
}

void RV_TaskBlend_calcPixelBokehLight(TaskFuncParams tp)
{
    const BokehValues& v = RV_OpValuesOf<BokehValues>(tp);
    const float L = v.L;
    blendRows(v, tp, [&](size_t i, const float* b) {
        for (int j = 0; j < 3; ++j)
        {
            const float c = (float)v.source[i + j] * RV_INV65535;
            const float o = (1.0f - L) * c + (b[j] + (1.0f - b[j]) * c + b[j] * RV_temp2_table[RV_OpIndex(c)]) * L;
            v.target[i + j] = RV_ChannelFromUnit(RV_min(o, 1.0f));
        }
    });
}

namespace
{
int runBokeh(int width, int height, const uint16_t* source, uint16_t* dest, RV_Params* params, bool light)
{
    BokehValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_OPSPLIT_STRIPE);
    if (!run.ready())
        return run.result();
    const float* p0 = params->p[0];
    const int range = light ? 17 : 31;
    const int slot = (light ? RV_BOKEH_LIGHT_FIRST_SLOT : RV_BOKEH_BLUR_FIRST_SLOT) +
                     RV_imin(range, RV_imax(0, RV_OpFixed(p0[0] * (float)range + 0.05f, 1.0f)));
    float f = RV_clamp(0.2f * params->p[5][0] + 0.3f, 0.01f, 1.0f);
    if (!(f == f))
        f = 0.3f;
    // At least one work pixel: a picture narrower than 1 / f would have none.
    v.ww = RV_imax(1, (int)(f * (float)width));
    v.wh = RV_imax(1, (int)(f * (float)height));
    v.tw = RV_UI_GetTextureSizeX(slot);
    v.th = RV_UI_GetTextureSizeY(slot);
    const auto* texture = static_cast<const uint16_t*>(RV_UI_GetTexturePointer(slot));
    // An 8-bit picture would be read beyond its end as RGB16.
    if (!texture || v.tw < 1 || v.th < 1 || RV_UI_GetTextureItemsize(slot) != 6)
        return RV_ERR_NOMEM;
    const size_t texels = (size_t)v.tw * v.th, workPixels = (size_t)v.ww * v.wh;
    uint16_t* rotated = run.allocate<uint16_t>(texels * 3);
    uint8_t* mask = run.allocate<uint8_t>(texels);
    int* edges = run.allocate<int>((size_t)v.th * 2);
    v.weighted = run.allocate<float>(workPixels * 4);
    uint16_t* work = run.allocate<uint16_t>(workPixels * 3);
    v.result = run.allocate<uint16_t>(workPixels * 3);
    if (!rotated || !mask || !edges || !v.weighted || !work || !v.result)
        return RV_ERR_NOMEM;
    if (RV_UI_RotateBuffer(v.tw, v.th, texture, rotated, (1.0f - params->p[2][0]) - 0.0166f, 0.0f, 0.0f, 0.5f,
                           0.5f, 0) != RV_OK)
        return RV_ERR_NOMEM;
    RV_prepare_calcPixelBokehBlur(rotated, mask, edges, edges + v.th, v.tw, v.th);
    v.mask = mask;
    v.left = edges;
    v.right = edges + v.th;
    RV_MT_zoomPreviewPicture(source, work, (float)v.ww, (float)v.wh, (float)v.ww, (float)width, (float)height, 0.0f,
                             0.0f, (float)width, (float)height);
    v.work = work;

    const float glow = params->p[3][0];
    v.g = (light ? 4.0f : 2.0f) * glow;
    v.e = 9.0f * glow + 1.0f;
    if (light)
        run.tablePass({RV_OpPowerTable(RV_temp_table, v.g), RV_OpPowerTable(RV_temp2_table, v.e)});
    else
        run.tablePass({RV_OpPowerTable(RV_temp_table, v.g)});
    run.bandPass(RV_TaskPre2_calcPixelBokehBlur, v.wh);
    v.z = params->p[1][0] * params->previewscalingfactor * 5.0f * f;
    interleavedPass(run, RV_Task_calcPixelBokehBlur, v.wh);
    v.s = 1.0f - 2.0f * params->p[4][0];
    v.L = glow;
    interleavedPass(run, light ? RV_TaskBlend_calcPixelBokehLight : RV_TaskBlend_calcPixelBokehBlur, height);
    return run.finish();
}
}  // namespace

int RV_calcPixelBokehBlur(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                          RV_Params* params)
{
    return runBokeh(width, height, source, dest, params, false);
}

int RV_calcPixelBokehLight(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                           RV_Params* params)
{
    return runBokeh(width, height, source, dest, params, true);
}
