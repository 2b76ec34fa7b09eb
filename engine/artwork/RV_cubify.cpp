// "Würfel" (RV_calcPixelCubify), pano 0: the image rebuilt from shaded cubes
// in an isometric pattern, mixed over the source through a masking curve.
//
// Slots: 0 "Größe" (1..8 px, 0.43): s = trunc(7 v + 1); 1 "Transparenz"
// (0..100 %, 0.0): t; 2 "Rand" (0..8 px, 0.125): e = trunc(8 v + 0.05);
// 3 spline "Maskierung" (flat 1) over the mean of the three channels. Combo
// and geometry are not read.
//
// Half cell c = e + 1 + 2 s; rows of cubes every 2c - s pixels from the top
// -3c, even rows starting at x = -3c, odd ones at -2c, cubes every 2c. The
// sprite of size s is the 2c x 2c corner of the 64-row band 64 (s - 1) of
// texture 3 (RGB16; red 0: outside the cube; 43690 keeps a colour). Each
// cube: A = the mean source colour under its sprite (clipped to the image),
// each covered pixel (source t + (1 - t) A) texel 1.5 / 65535, at most 65535;
// later cubes cover earlier ones, gaps stay black. Then per pixel
// out = source (1 - m) + cube m, m = the curve at the channels' mean.
//
// The cube image lives in the scratch buffer and is built in row stripes on
// the task pool (each stripe all cubes that reach its rows, in order); the mix is a row task reading only the pixel it writes, so the
// operator runs in place. Slider values outside their ranges are held to
// them. Result 0; -1 without texture 3 or scratch buffer, the destination
// untouched; -2 without a buffer.
#include "engine/artwork/RV_artwork.h"

#include <cstring>

#include "engine/core/RV_kerneltable.h"
#include "engine/core/RV_stripes.h"
#include "engine/core/RV_tables.h"
#include "engine/core/RV_textures.h"

namespace
{
const RV_OpSlot s_cubifySlots[] = {
    RV_OpSlider("Größe", 1.0f, 8.0f, "px", 0.43f).captions("klein", "groß"),
    RV_OpSlider("Transparenz", 0.0f, 100.0f, "%", 0.0f).captions("gering", "hoch"),
    RV_OpSlider("Rand", 0.0f, 8.0f, "px", 0.125f).captions("schmal", "breit"),
    RV_OpSpline("Maskierung", 1.0f).picker(1),
    RV_OpCombo(),
    RV_OpGeometry(),
};

constexpr int kCubeTexture = 3;

struct CubeValues : RV_OpValues
{
    uint16_t* cubes = nullptr;
    const uint16_t* texture = nullptr;
    int tw = 0, th = 0;
    int size = 1, edge = 0;
    float transparency = 0;
};

// Builds the rows [ys, ye) of the cube image (zeroed by the caller): every
// cube row that reaches them, in order, each cube's mean taken over all of it
// and only its pixels in these rows written, so the rows come out as in one
// pass over the whole image.
void buildCubes(int width, int height, const uint16_t* source, uint16_t* cubes, const uint16_t* texture, int tw,
                int th, int s, int e, float t, int ys, int ye)
{
    const int c = e + 1 + 2 * s, cell = 2 * c;
    const int band = 64 * (s - 1);
    for (int k = 0;; ++k)
    {
        const int top = -3 * c + k * (cell - s);
        if (top >= height + c)
            break;
        const int xs = k % 2 == 0 ? -2 * c : -c;
        const int ya = RV_imax(top, 0), yb = RV_imin(top + cell, height);
        const int wa = RV_imax(ya, ys), wb = RV_imin(yb, ye);  // the rows written here
        if (wa >= wb)
            continue;
        for (int j = 0; cell * j < 4 * c + width; ++j)
        {
            const int left = xs - c + cell * j;
            const int xa = RV_imax(left, 0), xb = RV_imin(left + cell, width);
            if (ya >= yb || xa >= xb)
                continue;
            // Texels outside a small texture count as outside the cube.
            auto texel = [&](int x, int y) -> const uint16_t* {
                const int tx = x - left, ty = y - top + band;
                if (tx >= tw || ty >= th)
                    return nullptr;
                const uint16_t* p = texture + ((size_t)ty * tw + tx) * 3;
                return p[0] ? p : nullptr;
            };
            int64_t sum[3] = {0, 0, 0}, n = 0;
            for (int y = ya; y < yb; ++y)
                for (int x = xa; x < xb; ++x)
                    if (texel(x, y))
                    {
                        const uint16_t* px = source + ((size_t)y * width + x) * 3;
                        sum[0] += px[0], sum[1] += px[1], sum[2] += px[2];
                        ++n;
                    }
            if (n == 0)
                continue;
            const float mean[3] = {(float)(sum[0] / n), (float)(sum[1] / n), (float)(sum[2] / n)};
            for (int y = wa; y < wb; ++y)
                for (int x = xa; x < xb; ++x)
                {
                    const uint16_t* g = texel(x, y);
                    if (!g)
                        continue;
                    const uint16_t* px = source + ((size_t)y * width + x) * 3;
                    uint16_t* out = cubes + ((size_t)y * width + x) * 3;
                    for (int ch = 0; ch < 3; ++ch)
                    {
                        const float v = ((float)px[ch] * t + (1.0f - t) * mean[ch]) * ((float)g[ch] * 2.2888533e-5f);
                        out[ch] = RV_ChannelFrom16(v);
                    }
                }
        }
    }
}

// Rows [ystart, yend) of the cube image: zeroed, then built.
void cubeRows(TaskFuncParams tp)
{
    const CubeValues& v = RV_OpValuesOf<CubeValues>(tp);
    const size_t row = (size_t)v.width * 3;
    if (tp.yend <= tp.ystart)
        return;
    std::memset(v.cubes + row * (size_t)tp.ystart, 0, row * (size_t)(tp.yend - tp.ystart) * sizeof(uint16_t));
    buildCubes(v.width, v.height, v.source, v.cubes, v.texture, v.tw, v.th, v.size, v.edge, v.transparency,
               tp.ystart, tp.yend);
}
}  // namespace

const RV_OpDescriptor RV_CubifyDescriptor = {"RV_calcPixelCubify", "Würfel", s_cubifySlots, 6};

// ------------------------------------------------------------------ kernel records
namespace
{
constexpr RV_KernelRecord s_kernelRecords[] = {
    RV_Kernel("RV_calcPixelCubify", RV_calcPixelCubify, &RV_CubifyDescriptor)
        .geometry(5).with(RV_KERNEL_CPU_ALWAYS),
};
}  // namespace
RV_KERNEL_FAMILY(RV_Family_cubify, s_kernelRecords);

int RV_CubifySize(const RV_Params* params)
{
    return RV_imin(8, RV_imax(1, RV_OpFixed(params->p[0][0] * 7.0f + 1.0f, 1.0f)));
}

int RV_CubifyEdge(const RV_Params* params)
{
    return RV_imin(8, RV_imax(0, RV_OpFixed(params->p[2][0] * 8.0f + 0.05f, 1.0f)));
}

void RV_TaskPre1_calcPixelCubify(TaskFuncParams tp)
{
    RV_OpFillTable(RV_OpCurveTable(RV_temp_table, tp.params->p[3]), tp.ystart, tp.yend);
}

void RV_Task_calcPixelCubifyReduced(TaskFuncParams tp)
{
    const CubeValues& v = RV_OpValuesOf<CubeValues>(tp);
    const size_t width = (size_t)v.width;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const uint16_t* src = v.source + (size_t)y * width * 3;
        const uint16_t* cube = v.cubes + (size_t)y * width * 3;
        uint16_t* out = v.target + (size_t)y * width * 3;
        for (size_t x = 0; x < width; ++x)
        {
            const float m =
                RV_temp_table[(int)((float)(src[3 * x] + src[3 * x + 1] + src[3 * x + 2]) * 0.33333f) & 0xFFFF];
            for (int c = 0; c < 3; ++c)
                out[3 * x + c] =
                    RV_ChannelFromUnit(RV_OpMask((float)src[3 * x + c], (float)cube[3 * x + c], m) * RV_INV65535);
        }
    }
}

int RV_calcPixelCubify(int width, int height, const uint16_t* source, uint16_t* dest, int, int, RV_Params* params)
{
    CubeValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_OPSPLIT_STRIPE);
    if (!run.ready())
        return run.result();
    const uint16_t* texture = static_cast<const uint16_t*>(RV_UI_GetTexturePointer(kCubeTexture));
    const int tw = RV_UI_GetTextureSizeX(kCubeTexture), th = RV_UI_GetTextureSizeY(kCubeTexture);
    if (!texture || tw <= 0 || th <= 0 || !run.useDestinationTarget(6))
        return RV_ERR_NOMEM;
    v.cubes = run.planes<uint16_t>();
    v.texture = texture;
    v.tw = tw;
    v.th = th;
    v.size = RV_CubifySize(params);
    v.edge = RV_CubifyEdge(params);
    v.transparency = params->p[1][0];
    run.tablePass(RV_TaskPre1_calcPixelCubify);
    RV_RunBasic(cubeRows, run.record(), height);
    run.rowPass(RV_Task_calcPixelCubifyReduced, 8);
    return run.finish();
}
