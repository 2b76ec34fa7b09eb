// Spot and vignette structures: light shaped across the picture by one
// texture. Both write a work image in the scratch buffer (in place is safe)
// and return -1 with the destination untouched when the texture slot is
// empty or holds no 8-bit RGB texels, or memory is missing.
//
// "Struktur (Spot)" (RV_calcPixelStructureSpot, type "exposure"):
//   0 "Typ" 760..767: texture slot 760 + (int)(p 7 + 0.05)
//   1 "Größe" 0..100 % (0.5): Z = 2.99 p + 0.01, the spot max(w, h) Z wide
//   2 "Winkel" -180..180 ° (0.5): turned by 360 p - 180 + 45 degrees
//   3 "Intensität" 1..100 % (0.5): I = p
//   4 "Sättigung" -100..100 % (0.5): gamma 2 p + 1 of the texture (RV_itemp_table)
//   5 "Position" (0.5, 0.25): centre; 6 colour "Farbton" (1, 1, 1)
//   The texture is drawn centred into a 1174 x 1174 canvas (a margin of 75
//   for 1024 texels; a texture above 1099 texels a side is cropped to its
//   central 1099), turned there, and the canvas placed on an overlay of the
//   image's size, centred on the position. The row task samples each overlay
//   pixel from the canvas as it goes (0 outside the canvas), so no overlay
//   image is kept.
//   Per pixel: out = s + o C I (only light is added, 65535 above 1).
//   Progress 0.4 after the placement, 0.9 after the row pass, 1 at the end.
//
// "Struktur (Vignette)" (RV_calcPixelStructureVignette, type "exposure"):
//   0 "Typ" 240..260: texture slot 240 + (int)(p 20 + 0.05)
//   1 "Vignette" -100..100 % (0.75): V = 4 p - 2 (0: no change)
//   2 "Rundung" 0..100 % (0): bend exponent b = 1 + p (RV_temp_table = x^b)
//   3 "Position" (0.5, 0.5): shift of the window over 75 % of the texture
//   Per pixel: f = 1 - V (1 - g) with g the mask's green, out = s16 f.
//   Progress after batches 0, 4, 8, ..
#include "engine/effects/RV_effects.h"
#include "engine/effects/RV_structure.h"

#include <cmath>
#include <cstring>

#include "engine/core/RV_kerneltable.h"
#include "engine/core/RV_progress.h"
#include "engine/core/RV_stripelambda.h"
#include "engine/core/RV_tables.h"

void RV_TaskPre1_calcPixelStructureSpot(TaskFuncParams tp);
void RV_Task_calcPixelStructureSpotReduced(TaskFuncParams tp);
void RV_Task_calcPixelStructureVignetteReduced(TaskFuncParams tp);

namespace
{
const RV_OpSlot s_spotSlots[] = {
    RV_OpSlider("Typ", 760.0f, 767.0f, " ", 0.0f).captions("idx1", "idx7").texture(),
    RV_OpSlider("Größe", 0.0f, 100.0f, "%", 0.5f).captions("klein", "groß"),
    RV_OpSlider("Winkel", -180.0f, 180.0f, "°", 0.5f).captions("links", "rechts"),
    RV_OpSlider("Intensität", 1.0f, 100.0f, "%", 0.5f).captions("niedrig", "hoch"),
    RV_OpSlider("Sättigung", -100.0f, 100.0f, "%", 0.5f).captions("niedrig", "hoch"),
    RV_OpPosition("Position", 0.5f, 0.25f),
    RV_OpColor("Farbton", 1.0f, 1.0f, 1.0f),
    RV_OpCombo(),
    RV_OpGeometry(),
};
const RV_OpSlot s_vignetteSlots[] = {
    RV_OpSlider("Typ", 240.0f, 260.0f, " ", 0.0f).captions("idx1", "idx7").texture(),
    RV_OpSlider("Vignette", -100.0f, 100.0f, "%", 0.75f).captions("dunkel", "hell"),
    RV_OpSlider("Rundung", 0.0f, 100.0f, "%", 0.0f).captions("eckig", "rund"),
    RV_OpPosition("Position", 0.5f, 0.5f),
    RV_OpCombo(),
    RV_OpGeometry(),
};

enum
{
    kCanvas = 1174,    // canvas side
    kTextureMax = 1099 // the largest texture side drawn (a larger one is cropped)
};

// Where the turned canvas lies on the overlay: its edges X0..X1, Y0..Y1 and
// the overlay pixels [xa, xb) x [ya, yb) that may take a sample (none when
// the edges leave the int range).
struct Placement
{
    int X0 = 0, X1 = 0, Y0 = 0, Y1 = 0;
    int xa = 0, xb = 0, ya = 0, yb = 0;
};

struct SpotValues : RV_OpValues
{
    float colour[3] = {};
    float gamma = 1;
    float intensity = 0;
    const uint16_t* canvas = nullptr;
    Placement place;
};

struct VignetteValues : RV_OpValues
{
    float bend = 1;
    float px = 0.5f, py = 0.5f;
    float strength = 0;
    int tw = 0, th = 0;
    const uint8_t* texture = nullptr;
};

// The texture, through the gamma table, into the cleared canvas (rows in
// stripes on the task pool, each from its texture row alone).
void drawCanvas(const RV_FxTexture& tex, uint16_t* canvas)
{
    const int cw = RV_imin(tex.width, kTextureMax), ch = RV_imin(tex.height, kTextureMax);
    const int sx = (tex.width - cw) / 2, sy = (tex.height - ch) / 2;
    const int ox = (kCanvas - cw) / 2, oy = (kCanvas - ch) / 2;
    const uint8_t* t = tex.texels8();
    const int stripes = rv_stripes::balancedStripeCount((size_t)cw * (size_t)RV_imax(ch, 0), 1u << 16, ch);
    rv_stripes::runStripes(ch, stripes, [&](int y0, int y1, int) {
        for (int y = y0; y < y1; ++y)
        {
            const uint8_t* row = t + ((size_t)(sy + y) * tex.width + sx) * 3;
            uint16_t* out = canvas + ((size_t)(oy + y) * kCanvas + ox) * 3;
            for (int i = 0; i < cw * 3; ++i)
                out[i] = (uint16_t)RV_itemp_table[row[i] * 256];
        }
    });
}

// The turned canvas, scaled and centred on (cx, cy), over an image of
// width x height.
Placement placeCanvas(int width, int height, float scale, float cx, float cy)
{
    Placement p;
    const float r = 587.0f * scale;
    const float fx0 = cx - r, fx1 = cx + r, fy0 = cy - r, fy1 = cy + r;
    // Edges beyond the int range cannot meet the image: nothing is placed.
    if (!(fx0 > -2.0e9f && fx1 < 2.0e9f && fy0 > -2.0e9f && fy1 < 2.0e9f))
        return p;
    p.X0 = (int)fx0;
    p.X1 = (int)fx1;
    p.Y0 = (int)fy0;
    p.Y1 = (int)fy1;
    p.ya = RV_imin(RV_imax(p.Y0, 0), height);
    p.yb = RV_imin(RV_imax(p.Y1, 0), height);
    p.xa = RV_imin(RV_imax(p.X0, 0), width);
    p.xb = RV_imin(RV_imax(p.X1, 0), width);
    return p;
}

// Overlay row y into `row` (width x 3 samples): the canvas sample where the
// canvas covers the pixel, 0 elsewhere.
void overlayRow(const SpotValues& v, int y, uint16_t* row)
{
    const Placement& p = v.place;
    std::memset(row, 0, (size_t)v.width * 3 * sizeof(uint16_t));
    if (y < p.ya || y >= p.yb)
        return;
    const float ty = (float)(y - p.Y0) / (float)(p.Y1 - p.Y0) * (float)kCanvas;
    if (!(ty > 0.0f && ty < (float)(kCanvas - 1)))
        return;
    const float inv = 1.0f / (float)(p.X1 - p.X0);
    for (int x = p.xa; x < p.xb; ++x)
    {
        const float tx = (float)(x - p.X0) * inv * (float)kCanvas;
        if (tx > 0.0f && tx < (float)(kCanvas - 1))
            RV_tex2D16intBilinearToUShort(kCanvas, kCanvas, v.canvas, row + x * 3, row + x * 3 + 1, row + x * 3 + 2,
                                          tx, ty);
    }
}
}  // namespace

const RV_OpDescriptor RV_StructureSpotDescriptor = {"RV_calcPixelStructureSpot", "Struktur (Spot)", s_spotSlots, 9};
const RV_OpDescriptor RV_StructureVignetteDescriptor = {"RV_calcPixelStructureVignette", "Struktur (Vignette)",
                                                        s_vignetteSlots, 6};

// ------------------------------------------------------------------ kernel records
namespace
{
constexpr RV_KernelRecord s_kernelRecords[] = {
    RV_Kernel("RV_calcPixelStructureSpot", RV_calcPixelStructureSpot, &RV_StructureSpotDescriptor)
        .geometry(8).with(RV_KERNEL_CPU_ALWAYS),
    RV_Kernel("RV_calcPixelStructureVignette", RV_calcPixelStructureVignette, &RV_StructureVignetteDescriptor)
        .geometry(5).with(RV_KERNEL_CPU_ALWAYS),
};
}  // namespace
RV_KERNEL_FAMILY(RV_Family_structurespot, s_kernelRecords);

// ------------------------------------------------------------------ spot

int RV_calcPixelStructureSpot(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                              RV_Params* params)
{
    SpotValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_FXSPLIT);
    if (!run.ready())
        return run.result();
    const RV_FxTexture tex(RV_FxTextureSlot(params->p[0][0], 760, 767), RV_FX_TEXEL8);
    const float Z = 2.99f * RV_FxSlot(params->p[1][0]) + 0.01f;
    const float a = 1.0f - (RV_FxSlot(params->p[2][0]) + 0.125f);
    v.intensity = RV_FxSlot(params->p[3][0]);
    v.gamma = 2.0f * RV_FxSlot(params->p[4][0]) + 1.0f;
    const float px = RV_FxSlot(params->p[5][0]), py = RV_FxSlot(params->p[5][1]);
    for (int c = 0; c < 3; ++c)
        v.colour[c] = RV_FxSlot(params->p[6][2 + c]);
    if (!tex.valid())
        return RV_ERR_NOMEM;
    uint16_t* canvas = run.allocate<uint16_t>((size_t)kCanvas * kCanvas * 3);
    if (!canvas || !run.useScratchTarget())
        return RV_ERR_NOMEM;
    run.tablePass(RV_TaskPre1_calcPixelStructureSpot);
    drawCanvas(tex, canvas);
    if (RV_FxTurn(kCanvas, kCanvas, canvas, canvas, a) != RV_OK)
        return RV_ERR_NOMEM;
    const float scale = (float)RV_imax(width, height) * Z / (float)kCanvas;
    v.place = placeCanvas(width, height, scale, (float)width * px, (float)height * py);
    v.canvas = canvas;
    RV_ReportProgress(0.4f);
    run.rowPass(RV_Task_calcPixelStructureSpotReduced, 0);
    RV_ReportProgress(0.9f);
    const int result = run.finish();
    RV_ReportProgress(1.0f);
    return result;
}

void RV_TaskPre1_calcPixelStructureSpot(TaskFuncParams tp)
{
    const SpotValues& v = RV_OpValuesOf<SpotValues>(tp);
    for (int i = tp.ystart; i < tp.yend; ++i)
        RV_itemp_table[i] = (int32_t)(powf((float)i * RV_INV65535, v.gamma) * 65535.0f);
}

void RV_Task_calcPixelStructureSpotReduced(TaskFuncParams tp)
{
    const SpotValues& v = RV_OpValuesOf<SpotValues>(tp);
    const float kr = v.colour[0] * v.intensity, kg = v.colour[1] * v.intensity, kb = v.colour[2] * v.intensity;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const size_t row = (size_t)y * v.width * 3;
        const uint16_t* src = v.source + row;
        uint16_t* dst = v.target + row;
        // The overlay row goes into the work image's row first; each pixel
        // then reads its own overlay sample before writing the result there.
        overlayRow(v, y, dst);
        const uint16_t* o = dst;
        for (int i = 0; i < v.width * 3; i += 3)
        {
            const RV_float3 s = RV_FxPixel(src + i);
            const RV_float3 c = RV_FxPixel(o + i);
            dst[i] = RV_OpToChannel(s.x + c.x * kr);
            dst[i + 1] = RV_OpToChannel(s.y + c.y * kg);
            dst[i + 2] = RV_OpToChannel(s.z + c.z * kb);
        }
    }
}

// ------------------------------------------------------------------ vignette

int RV_calcPixelStructureVignette(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                                  RV_Params* params)
{
    VignetteValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_FXSPLIT);
    if (!run.ready())
        return run.result();
    const RV_FxTexture tex(RV_FxTextureSlot(params->p[0][0], 240, 260), RV_FX_TEXEL8);
    v.strength = 4.0f * RV_FxSlot(params->p[1][0]) - 2.0f;
    v.bend = 1.0f + RV_FxSlot(params->p[2][0]);
    v.px = RV_FxSlot(params->p[3][0]);
    v.py = RV_FxSlot(params->p[3][1]);
    if (!tex.valid() || !run.useScratchTarget())
        return RV_ERR_NOMEM;
    run.tablePass({RV_OpPowerTable(RV_temp_table, v.bend)});
    v.tw = tex.width;
    v.th = tex.height;
    v.texture = tex.texels8();
    run.rowPass(RV_Task_calcPixelStructureVignetteReduced, RV_FX_PROGRESS_PERIOD);
    return run.finish();
}

void RV_Task_calcPixelStructureVignetteReduced(TaskFuncParams tp)
{
    const VignetteValues& v = RV_OpValuesOf<VignetteValues>(tp);
    const float* bend = RV_temp_table;
    const float V = v.strength;
    const float inW = 1.0f / (float)v.width, inH = 1.0f / (float)v.height;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const size_t row = (size_t)y * v.width * 3;
        const uint16_t* src = v.source + row;
        uint16_t* dst = v.target + row;
        const float ty = 2.0f * ((float)y * inH - 0.5f);
        const float tyb = std::copysign(powf(std::fabs(ty), v.bend), ty);
        const float tv = ((tyb * 0.5f + 0.5f) * 0.75f + (1.0f - v.py) * 0.25f) * (float)v.th;
        for (int x = 0; x < v.width; ++x)
        {
            const float tx = 2.0f * ((float)x * inW - 0.5f);
            const float txb = std::copysign(bend[RV_OpIndex(std::fabs(tx))], tx);
            const float tu = ((txb * 0.5f + 0.5f) * 0.75f + (1.0f - v.px) * 0.25f) * (float)v.tw;
            const float g = (float)RV_tex2D8intBilinearGreenToInt(v.tw, v.th, v.texture, tu, tv) * RV_INV65535;
            const float f = 1.0f - V * (1.0f - g);
            const uint16_t* s = src + x * 3;
            uint16_t* d = dst + x * 3;
            d[0] = RV_OpToChannel16((float)s[0] * f);
            d[1] = RV_OpToChannel16((float)s[1] * f);
            d[2] = RV_OpToChannel16((float)s[2] * f);
        }
    }
}
