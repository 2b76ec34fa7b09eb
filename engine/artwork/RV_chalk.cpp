// "Kreidezeichnung" (RV_calcPixelChalkPaint), pano 0: a chalk drawing on
// tinted paper.
//
// Slots: 0 "Typ" (510..513, 0.00): chalk texture 510 + t, t =
// trunc(3 v + 0.05) (8-bit RGB, green sampled); 1 "Details" (1..100 %,
// 0.75): detail exponent p = (1 - sqrt(v)) 0.65 + 0.25; 2 "Feinheit"
// (1..100 %, 0.50): f, dab size and texture scale s = 20 f + 2 (times 0.4 for
// the types 1 and 2); 3 "Bleichen" (0..100 %, 1.00): b; 4 "Blenden"
// (0..100 %, 0.00): beta, the source's share of the background; 5 colour
// "Farbton" (0.05, 0.25, 0.2): the paper. Combo and geometry are not read.
//
// Passes: the 3 x 3 median of the source ("Entrauschen (Median)" at full
// strength, flat mask); the colour map (each channel lifted towards white by
// b in 14-bit fixed point, then scaled so that the brightest is 65535); the
// detail table max(0, (x^p - 0.2) / 0.8) 65535; the detail map (mean
// absolute difference of the channel sums to the eight clamped neighbours,
// >> 3, / 3, through the table); the chalk map, cleared in row stripes, then
// the maximum over one cone per pixel of height u (its detail) and radius
// trunc(u / 65535 q), q = ((1 - f) 0.5 + 0.5) max(7, 0.02 max(w, h)) (each
// stripe stamps the cones that reach its own rows, so no update is lost and
// the result does not depend on the thread count; the cells of a cone's row
// dy, |dx| <= h with dx^2 + dy^2 < r^2, come from a table of h per radius
// and row built once per run, up to radius 512, and are worked out per row
// for wider cones); the texture pass (the chalk times the texture's green,
// tiled s times across the longer side about the centre); the stretch of
// the map to a maximum of 65535 (the maximum of each row stripe's maximum,
// the same at any stripe count, then the scaling in the same stripes); the
// composition A colour + (1 - A) (source beta + paper (1 - beta)),
// A = chalk / 65535.
// Progress after every batch of the chalk pass. Slider values outside their
// ranges are held to them where they choose a texture or a fixed-point factor.
//
// Result 0; -1 when the texture, a buffer or the median's memory is
// missing, the destination untouched; -2 without a buffer.
#include "engine/artwork/RV_artwork.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/core/RV_kerneltable.h"
#include "engine/core/RV_memory.h"
#include "engine/core/RV_samplers.h"
#include "engine/core/RV_stripelambda.h"
#include "engine/core/RV_tables.h"
#include "engine/core/RV_textures.h"
#include "engine/core/RV_vectorclones.h"
#include "engine/denoise/RV_denoise.h"

namespace
{
const RV_OpSlot s_chalkSlots[] = {
    RV_OpSlider("Typ", 510.0f, 513.0f, "", 0.0f).captions("idx1", "idx7").texture(),
    RV_OpSlider("Details", 1.0f, 100.0f, "%", 0.75f).captions("gering", "stark"),
    RV_OpSlider("Feinheit", 1.0f, 100.0f, "%", 0.5f).captions("grob", "fein"),
    RV_OpSlider("Bleichen", 0.0f, 100.0f, "%", 1.0f).captions("gering", "stark"),
    RV_OpSlider("Blenden", 0.0f, 100.0f, "%", 0.0f).captions("gering", "stark"),
    RV_OpColor("Farbton", 0.05f, 0.25f, 0.2f),
    RV_OpCombo(),
    RV_OpGeometry(),
};

constexpr int kMaxStretchStripes = 64;
constexpr int kMaxTableReach = 512;  // the widest cone whose row widths are tabled

struct ChalkValues : RV_OpValues
{
    int bleach14 = 0;        // trunc(16384 b), 0..16384
    float exponent = 0;      // detail exponent p
    float dabScale = 0;      // q
    int reach = 0;           // the widest cone radius
    const int16_t* halves = nullptr;  // coneHalfWidth(r, dy) at r (reach + 1) + |dy|, -1: no cell
    float textureScale = 0;  // s
    float blend = 0;         // beta
    float paper[3] = {0, 0, 0};
    int textureWidth = 0, textureHeight = 0;
    const uint8_t* texture = nullptr;
    uint16_t* median = nullptr;   // the median image; the composition writes here
    uint16_t* colour = nullptr;
    uint16_t* detail = nullptr;
    uint16_t* chalk = nullptr;
};
}  // namespace

const RV_OpDescriptor RV_ChalkPaintDescriptor = {"RV_calcPixelChalkPaint", "Kreidezeichnung", s_chalkSlots, 8};

// ------------------------------------------------------------------ kernel records
namespace
{
constexpr RV_KernelRecord s_kernelRecords[] = {
    RV_Kernel("RV_calcPixelChalkPaint", RV_calcPixelChalkPaint, &RV_ChalkPaintDescriptor)
        .geometry(7).with(RV_KERNEL_FULL_SIZE | RV_KERNEL_CPU_ALWAYS),
};
}  // namespace
RV_KERNEL_FAMILY(RV_Family_chalk, s_kernelRecords);

void RV_TaskColMap_calcPixelChalkPaint(TaskFuncParams tp)
{
    const ChalkValues& v = RV_OpValuesOf<ChalkValues>(tp);
    const int64_t a = v.bleach14;
    const size_t width = (size_t)v.width;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const uint16_t* in = v.median + (size_t)y * width * 3;
        uint16_t* out = v.colour + (size_t)y * width * 3;
        for (size_t x = 0; x < width; ++x)
        {
            float c[3];
            for (int k = 0; k < 3; ++k)
                c[k] = (float)((((int64_t)in[3 * x + k] * (16384 - a) + a * 65535) >> 14) + 1) * 1.5258789e-5f;
            const float n = 1.0f / sqrtf(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
            const float top = RV_max(RV_max(c[0] * n, c[1] * n), c[2] * n);
            const float scale = 65535.0f / top;
            for (int k = 0; k < 3; ++k)
                out[3 * x + k] = RV_ChannelFrom16(c[k] * n * scale);
        }
    }
}

void RV_TaskDetMapTab_calcPixelChalkPaint(TaskFuncParams tp)
{
    const ChalkValues& v = RV_OpValuesOf<ChalkValues>(tp);
    for (int i = tp.ystart; i < tp.yend; ++i)
    {
        const float p = powf((float)i * RV_INV65535, v.exponent) - 0.2f;
        RV_temp_table[i] = p < 0.0f ? 0.0f : (p / 0.8f) * 65535.0f;
    }
}

void RV_TaskDetMap_calcPixelChalkPaint(TaskFuncParams tp)
{
    const ChalkValues& v = RV_OpValuesOf<ChalkValues>(tp);
    const int width = v.width, height = v.height;
    auto sum = [&](int x, int y) {
        const uint16_t* p = v.median + ((size_t)y * width + x) * 3;
        return (int)p[0] + p[1] + p[2];
    };
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const int up = RV_imax(y - 1, 0), down = RV_imin(y + 1, height - 1);
        uint16_t* out = v.detail + (size_t)y * width;
        for (int x = 0; x < width; ++x)
        {
            const int left = RV_imax(x - 1, 0), right = RV_imin(x + 1, width - 1);
            const int s = sum(x, y);
            const int d = (std::abs(s - sum(left, up)) + std::abs(s - sum(x, up)) + std::abs(s - sum(right, up)) +
                           std::abs(s - sum(left, y)) + std::abs(s - sum(right, y)) + std::abs(s - sum(left, down)) +
                           std::abs(s - sum(x, down)) + std::abs(s - sum(right, down))) >>
                          3;
            out[x] = RV_ChannelFrom16(RV_temp_table[d / 3]);
        }
    }
}

namespace
{
// The largest |dx| with dx^2 + dy^2 < r^2 on row dy of a cone of radius r,
// -1 when the row holds no cell.
int coneHalfWidth(int r, int dy)
{
    const int rest = r * r - dy * dy;
    int half = (int)sqrtf((float)rest);
    while (half > 0 && half * half >= rest)
        --half;
    while ((half + 1) * (half + 1) < rest)
        ++half;
    return half * half >= rest ? -1 : half;
}

// One row of a cone: the cells dx in [a, b] of `row` (dx relative to the
// cone's column) raised to (1 - (dx^2 + dy2) inv) u where that is higher.
RV_VECTOR_CLONES void stampConeRow(uint16_t* row, int a, int b, int dy2, float inv, float u)
{
    for (int dx = a; dx <= b; ++dx)
    {
        const int value = (int)((1.0f - (float)(dx * dx + dy2) * inv) * u);
        if (value > row[dx])
            row[dx] = (uint16_t)value;
    }
}
}  // namespace

// The cones that reach the stripe's rows, stamped into those rows only.
void RV_TaskChaMap_calcPixelChalkPaint(TaskFuncParams tp)
{
    const ChalkValues& v = RV_OpValuesOf<ChalkValues>(tp);
    const int width = v.width, height = v.height;
    const float q = v.dabScale;
    const int ys = tp.ystart, ye = tp.yend;
    const int from = RV_imax(0, ys - v.reach), to = RV_imin(height, ye + v.reach);
    for (int cy = from; cy < to; ++cy)
    {
        const uint16_t* detail = v.detail + (size_t)cy * width;
        for (int cx = 0; cx < width; ++cx)
        {
            const int u = detail[cx];
            const int r = RV_imin(v.reach, RV_imax(0, RV_OpFixed((float)u * RV_INV65535, q)));
            if (r <= 0 || cy + r < ys || cy - r >= ye)
                continue;
            const float inv = 1.0f / (float)(r * r);
            const int dy1 = RV_imax(-r, ys - cy), dy2 = RV_imin(r, ye - 1 - cy);
            const int dx1 = RV_imax(-r, -cx), dx2 = RV_imin(r, width - 1 - cx);
            const int16_t* halves = v.halves ? v.halves + (size_t)r * (size_t)(v.reach + 1) : nullptr;
            for (int dy = dy1; dy <= dy2; ++dy)
            {
                // The cone's cells on this row: |dx| <= half with
                // dx^2 + dy^2 < r^2.
                const int half = halves ? halves[dy < 0 ? -dy : dy] : coneHalfWidth(r, dy);
                if (half < 0)
                    continue;
                const int a = RV_imax(dx1, -half), b = RV_imin(dx2, half);
                if (a <= b)
                    stampConeRow(v.chalk + (size_t)(cy + dy) * width + cx, a, b, dy * dy, inv, (float)u);
            }
        }
    }
}

void RV_TaskTextChaMap_calcPixelChalkPaint(TaskFuncParams tp)
{
    const ChalkValues& v = RV_OpValuesOf<ChalkValues>(tp);
    const int width = v.width;
    const float m = (float)RV_imax(v.width, v.height);
    const float sx = (float)v.textureWidth * v.textureScale, sy = (float)v.textureHeight * v.textureScale;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        uint16_t* row = v.chalk + (size_t)y * width;
        const float ty = ((float)y / m - 0.5f) * sy;
        for (int x = 0; x < width; ++x)
        {
            const float g = RV_tex2D8intBilinearSeemlessG(v.textureWidth, v.textureHeight, v.texture,
                                                          ((float)x / m - 0.5f) * sx, ty);
            row[x] = RV_ChannelFrom16((float)row[x] * RV_INV65535 * g * 65535.0f);
        }
    }
}

void RV_TaskToImage_calcPixelChalkPaint(TaskFuncParams tp)
{
    const ChalkValues& v = RV_OpValuesOf<ChalkValues>(tp);
    const size_t width = (size_t)v.width;
    const float beta = v.blend;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const uint16_t* src = v.source + (size_t)y * width * 3;
        const uint16_t* col = v.colour + (size_t)y * width * 3;
        const uint16_t* chalk = v.chalk + (size_t)y * width;
        uint16_t* out = v.median + (size_t)y * width * 3;
        for (size_t x = 0; x < width; ++x)
        {
            const float a = (float)chalk[x] * RV_INV65535;
            for (int k = 0; k < 3; ++k)
            {
                const float background = (float)src[3 * x + k] * beta * RV_INV65535 + v.paper[k] * (1.0f - beta);
                out[3 * x + k] = RV_ChannelFromUnit((float)col[3 * x + k] * RV_INV65535 * a + (1.0f - a) * background);
            }
        }
    }
}

int RV_calcPixelChalkPaint(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                           RV_Params* params)
{
    ChalkValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_OPSPLIT_STRIPE);
    if (!run.ready())
        return run.result();
    const int type = RV_imin(3, RV_imax(0, RV_OpFixed(params->p[0][0] * 3.0f + 0.05f, 1.0f)));
    v.texture = static_cast<const uint8_t*>(RV_UI_GetTexturePointer(510 + type));
    v.textureWidth = RV_UI_GetTextureSizeX(510 + type);
    v.textureHeight = RV_UI_GetTextureSizeY(510 + type);
    if (!v.texture || v.textureWidth <= 0 || v.textureHeight <= 0 || !run.useHeapTarget())
        return RV_ERR_NOMEM;
    v.median = v.target;
    v.colour = run.allocate<uint16_t>(RV_SafeSize(run.pixels(), 3));
    v.detail = run.allocate<uint16_t>(run.pixels());
    v.chalk = run.allocate<uint16_t>(run.pixels());
    if (!v.colour || !v.detail || !v.chalk)
        return RV_ERR_NOMEM;
    const float f = params->p[2][0];
    const float side = (float)RV_imax(width, height);
    v.dabScale = ((1.0f - f) * 0.5f + 0.5f) * RV_max(7.0f, side * 0.02f);
    v.reach = RV_imin(RV_imax(width, height), RV_imax(0, RV_OpFixed(1.0001f, v.dabScale)));
    // The cones' row widths once per radius (a slider far outside its range
    // gives cones too wide for a table: their widths are worked out per row).
    if (v.reach <= kMaxTableReach)
    {
        const size_t n = (size_t)(v.reach + 1);
        int16_t* halves = run.allocate<int16_t>(n * n);
        if (!halves)
            return RV_ERR_NOMEM;
        for (int r = 0; r <= v.reach; ++r)
            for (int dy = 0; dy <= r; ++dy)
                halves[(size_t)r * n + (size_t)dy] = (int16_t)coneHalfWidth(r, dy);
        v.halves = halves;
    }

    RV_Params median = *params;
    median.p[0][0] = 1.0f;
    for (int i = 0; i < 6; ++i)
    {
        median.p[1][2 * i] = 0.2f * (float)i;
        median.p[1][2 * i + 1] = 1.0f;
    }
    if (RV_calcPixelDeNoiseMedian(width, height, source, v.median, 6, 6, &median) != RV_OK)
        return RV_ERR_NOMEM;

    v.bleach14 = RV_imin(16384, RV_imax(0, RV_OpFixed(params->p[3][0], 16384.0f)));
    run.rowPass(RV_TaskColMap_calcPixelChalkPaint, 0);
    v.exponent = (1.0f - powf(params->p[1][0], 0.5f)) * 0.65f + 0.25f;
    run.tablePass(RV_TaskDetMapTab_calcPixelChalkPaint);
    run.rowPass(RV_TaskDetMap_calcPixelChalkPaint, 0);

    rv_stripes::runStripes(height, RV_StripeCount(), [&](int y0, int y1, int) {
        std::memset(v.chalk + (size_t)y0 * width, 0, (size_t)(y1 - y0) * width * sizeof(uint16_t));
    });
    run.rowPass(RV_TaskChaMap_calcPixelChalkPaint, 1);

    v.textureScale = f * 20.0f + 2.0f;
    if (type == 1 || type == 2)
        v.textureScale *= 0.4f;
    // The sampler's coordinates stay within int range for any slot value.
    v.textureScale = v.textureScale > -1000.0f ? RV_min(v.textureScale, 1000.0f) : 0.0f;
    run.rowPass(RV_TaskTextChaMap_calcPixelChalkPaint, 0);

    // The stretch to a maximum of 65535: each stripe's maximum, then the
    // largest of them (a maximum does not depend on the order), then the
    // scaling in the same stripes.
    const int stripes = rv_stripes::stripeCount(run.pixels(), 1u << 16, height, 8, kMaxStretchStripes);
    uint16_t stripeTop[kMaxStretchStripes] = {};
    rv_stripes::runStripes(height, stripes, [&](int y0, int y1, int stripe) {
        const uint16_t* row = v.chalk + (size_t)y0 * width;
        const size_t n = (size_t)(y1 - y0) * width;
        uint16_t top = 0;
        for (size_t i = 0; i < n; ++i)
            top = row[i] > top ? row[i] : top;
        stripeTop[stripe] = top;
    });
    uint16_t top = 0;
    for (int i = 0; i < stripes; ++i)
        top = stripeTop[i] > top ? stripeTop[i] : top;
    if ((float)top * RV_INV65535 > 0.0f)
    {
        const float k = 1.0f / ((float)top * RV_INV65535);
        rv_stripes::runStripes(height, stripes, [&](int y0, int y1, int) {
            uint16_t* row = v.chalk + (size_t)y0 * width;
            const size_t n = (size_t)(y1 - y0) * width;
            for (size_t i = 0; i < n; ++i)
                row[i] = RV_ChannelFrom16((float)row[i] * k);
        });
    }

    v.blend = params->p[4][0];
    v.paper[0] = params->p[5][2];
    v.paper[1] = params->p[5][3];
    v.paper[2] = params->p[5][4];
    run.rowPass(RV_TaskToImage_calcPixelChalkPaint, 0);
    return run.finish();
}
