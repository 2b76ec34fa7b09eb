// Placed-texture overlays: one picture of the registry (8-bit RGB) turned,
// scaled and placed once on an overlay of the image's size, recoloured and
// added to the image as light, first sharp, then as a blurred halo. The work
// image is the scratch buffer (in place is safe), the overlay the plane
// behind it; the texture copy and the firework's displacement map are the
// run's own blocks. Result -1 with the destination untouched when the
// texture slot is empty or not 8-bit, or memory is missing (the turn and the
// halo blur included). No
// length follows the preview scale: size, place and blur follow the image.
//
// "Struktur (Glow)" (RV_calcPixelStructureGlow, 600..611), "Struktur
// (Feuerwerk)" (RV_calcPixelStructureFirework, 720..737), "Belichtungsfehler"
// (RV_calcPixelFaultExposure, 680..689), "Lichtrahmen"
// (RV_calcPixelLightBorder, 630..639):
//   glow:      0 "Typ", 1 "Größe" (0.5): width max(w, h) (0.01 + 1.99 p),
//              2 "Winkel" -180..180 ° (0.5), 3 "Intensität" 1..100 % (0.75),
//              4 "Farbton", 5 "Sättigung", 6 "Position" (0.5, 0.5),
//              7 "Maskierung"; passes: I, blur K = 0.48 min(w, h), I.
//   firework:  0 "Typ", 1 "Größe" (0.5): max(w, h) (0.01 + 0.29 p),
//              2 "Winkel", 3 "Intensität" (0.5): I = 1.9 p, 4 "Farbton",
//              5 "Sättigung", 6 "Zufall" 1..1000 (0.5): N = (int)(1000 p)
//              re-seedings from 0x12345678 and jitter up to 5 N / 1000
//              texels, 7 "Position" (0.5, 0.25); no masking; passes: I,
//              blur 0.02 min(w, h), I, blur 0.06 min(w, h), I.
//   light leak and light frame: 0 "Typ", 1 "Größe" 100..150 % (0):
//              k = 1 + 0.5 p crops into the image-filling texture,
//              2 "Winkel" 0..360 ° (0), 3 "Intensität" (0.4 / 0.75),
//              4 "Aura" (0.1 / 0.5): A = 3 p, 5 "Farbton", 6 "Sättigung",
//              7 "Maskierung"; passes: I, blur 0.15 A min(w, h), A.
// Per pixel with the recoloured overlay c' and a = I c':
// e = (1 - a) s + a T[s] + a, T = x^(1.2 I + 1) in RV_temp_table; masked
// by the curve in RV_temp2_table (not the firework); 65535 above 1.
// Progress 0.25 after the placement, then 0.5, 0.75 and 1 between passes.
#include "engine/effects/RV_effects.h"
#include "engine/effects/RV_structure.h"

#include <cstring>

#include "engine/core/RV_blur.h"
#include "engine/core/RV_kerneltable.h"
#include "engine/core/RV_progress.h"
#include "engine/core/RV_random.h"
#include "engine/core/RV_stripelambda.h"
#include "engine/core/RV_tables.h"

void RV_Task_calcPixelStructureGlowReduced(TaskFuncParams tp);
void RV_Task_calcPixelStructureFireworkReduced(TaskFuncParams tp);

namespace
{
const RV_OpSlot s_glowSlots[] = {
    RV_OpSlider("Typ", 600.0f, 611.0f, " ", 0.0f).captions("idx1", "idx7").texture(),
    RV_OpSlider("Größe", 0.0f, 100.0f, "%", 0.5f).captions("klein", "groß"),
    RV_OpSlider("Winkel", -180.0f, 180.0f, "°", 0.5f).captions("links", "rechts"),
    RV_OpSlider("Intensität", 1.0f, 100.0f, "%", 0.75f).captions("niedrig", "hoch"),
    RV_OpSlider("Farbton", -180.0f, 180.0f, "°", 0.5f).captions("links drehen", "rechts drehen"),
    RV_OpSlider("Sättigung", -100.0f, 100.0f, "%", 0.5f).captions("niedrig", "hoch"),
    RV_OpPosition("Position", 0.5f, 0.5f),
    RV_OpSpline("Maskierung", 1.0f).picker(1),
    RV_OpCombo(),
    RV_OpGeometry(),
};
const RV_OpSlot s_fireworkSlots[] = {
    RV_OpSlider("Typ", 720.0f, 737.0f, " ", 0.0f).captions("idx1", "idx7").texture(),
    RV_OpSlider("Größe", 0.0f, 100.0f, "%", 0.5f).captions("klein", "groß"),
    RV_OpSlider("Winkel", -180.0f, 180.0f, "°", 0.5f).captions("links", "rechts"),
    RV_OpSlider("Intensität", 1.0f, 100.0f, "%", 0.5f).captions("niedrig", "hoch"),
    RV_OpSlider("Farbton", -180.0f, 180.0f, "°", 0.5f).captions("links drehen", "rechts drehen"),
    RV_OpSlider("Sättigung", -100.0f, 100.0f, "%", 0.5f).captions("niedrig", "hoch"),
    RV_OpSlider("Zufall", 1.0f, 1000.0f, " ", 0.5f).captions("-", "+"),
    RV_OpPosition("Position", 0.5f, 0.25f),
    RV_OpCombo(),
    RV_OpGeometry(),
};
const RV_OpSlot s_leakSlots[] = {
    RV_OpSlider("Typ", 680.0f, 689.0f, " ", 0.0f).captions("idx1", "idx7").texture(),
    RV_OpSlider("Größe", 100.0f, 150.0f, "%", 0.0f).captions("1:1", "groß"),
    RV_OpSlider("Winkel", 0.0f, 360.0f, "°", 0.0f).captions("0°", "360°"),
    RV_OpSlider("Intensität", 1.0f, 100.0f, "%", 0.4f).captions("niedrig", "hoch"),
    RV_OpSlider("Aura", 1.0f, 100.0f, "%", 0.1f).captions("gering", "stark"),
    RV_OpSlider("Farbton", -180.0f, 180.0f, "°", 0.5f).captions("links drehen", "rechts drehen"),
    RV_OpSlider("Sättigung", -100.0f, 100.0f, "%", 0.5f).captions("niedrig", "hoch"),
    RV_OpSpline("Maskierung", 1.0f).picker(1),
    RV_OpCombo(),
    RV_OpGeometry(),
};
const RV_OpSlot s_borderSlots[] = {
    RV_OpSlider("Typ", 630.0f, 639.0f, " ", 0.0f).captions("idx1", "idx7").texture(),
    RV_OpSlider("Größe", 100.0f, 150.0f, "%", 0.0f).captions("1:1", "groß"),
    RV_OpSlider("Winkel", 0.0f, 360.0f, "°", 0.0f).captions("0°", "360°"),
    RV_OpSlider("Intensität", 1.0f, 100.0f, "%", 0.75f).captions("niedrig", "hoch"),
    RV_OpSlider("Aura", 1.0f, 100.0f, "%", 0.5f).captions("gering", "stark"),
    RV_OpSlider("Farbton", -180.0f, 180.0f, "°", 0.5f).captions("links drehen", "rechts drehen"),
    RV_OpSlider("Sättigung", -100.0f, 100.0f, "%", 0.5f).captions("niedrig", "hoch"),
    RV_OpSpline("Maskierung", 1.0f).picker(1),
    RV_OpCombo(),
    RV_OpGeometry(),
};

enum Kind
{
    GLOW,
    FIREWORK,
    FRAMED  // light leak and light frame
};

struct PlacedValues : RV_OpValues
{
    float hue = 0, saturation = 0;
    float intensity = 0;
    const uint16_t* overlay = nullptr;
};

// The firework's displacement map: channels 0 and 1 hold 0x4000 + d with
// |d| <= 16383 N / 1000; channel 2 stays 0x4000.
void drawJitter(uint16_t* map, size_t texels, int N)
{
    RV_UI_SetRandomSeed(0x12345678u);
    for (int i = 0; i < N; ++i)
    {
        const uint32_t r1 = (uint32_t)RV_rand(), r2 = (uint32_t)RV_rand();
        RV_UI_SetRandomSeed((r2 & 0xffffu) * 32768u + (r1 & 0xffffu));
    }
    // Four numbers per texel: the texels in row stripes on the task pool,
    // each stripe from the seed jumped ahead to its first number; the
    // generator is left where drawing them one after another leaves it.
    const uint32_t seed = RV_UI_GetRandomSeed();
    const int count = (int)texels;
    const int stripes = rv_stripes::balancedStripeCount(texels, 1u << 15, count, 4, 4096);
    rv_stripes::runStripes(count, stripes, [&](int t0, int t1, int) {
        uint32_t r = RV_RandomSeedAfter(seed, (uint64_t)t0 * 4);
        for (size_t t = (size_t)t0; t < (size_t)t1; ++t)
        {
            for (int c = 0; c < 2; ++c)
            {
                int d = (RV_randFrom(r) & 0x3fff) * N / 1000;
                if (RV_randFrom(r) & 1)
                    d = -d;
                map[t * 3 + c] = (uint16_t)(0x4000 + d);
            }
            map[t * 3 + 2] = 0x4000;
        }
    });
    RV_UI_SetRandomSeed(RV_RandomSeedAfter(seed, (uint64_t)texels * 4));
}

struct Placement
{
    float cx, cy, sx, sy;
};

// The turned texture copy, placed by `pl`, into the cleared overlay; texel
// positions on the texture's outermost rows and columns are skipped. Rows
// in row stripes on the task pool (each row reads the texture alone).
void placeTexture(const uint16_t* tex, const uint16_t* jitter, int tw, int th, uint16_t* overlay, int width,
                  int height, const Placement& pl)
{
    const float fx0 = pl.cx - 0.5f * (float)tw * pl.sx, fx1 = pl.cx + 0.5f * (float)tw * pl.sx;
    const float fy0 = pl.cy - 0.5f * (float)th * pl.sy, fy1 = pl.cy + 0.5f * (float)th * pl.sy;
    if (!(fx0 > -2.0e9f && fx1 < 2.0e9f && fy0 > -2.0e9f && fy1 < 2.0e9f))
        return;
    const int x0 = (int)fx0, x1 = (int)fx1, y0 = (int)fy0, y1 = (int)fy1;
    const int xa = RV_imin(RV_imax(x0, 0), width), xb = RV_imin(RV_imax(x1, 0), width);
    const int ya = RV_imin(RV_imax(y0, 0), height), yb = RV_imin(RV_imax(y1, 0), height);
    const float lastX = (float)(tw - 1), lastY = (float)(th - 1);
    // Each overlay row from the texture alone: row stripes on the task pool.
    const size_t work = (size_t)(yb - ya) * (size_t)(xb - xa);
    const int stripes = rv_stripes::balancedStripeCount(work, 1u << 16, yb - ya);
    rv_stripes::runStripes(yb - ya, stripes, [&](int r0, int r1, int) {
        for (int y = ya + r0; y < ya + r1; ++y)
        {
            const float ty = (float)(y - y0) * (float)th / (float)(y1 - y0);
            if (!(ty > 0.0f && ty < lastY))
                continue;
            uint16_t* row = overlay + (size_t)y * width * 3;
            for (int x = xa; x < xb; ++x)
            {
                float tx = (float)(x - x0) * (float)tw / (float)(x1 - x0);
                if (!(tx > 0.0f && tx < lastX))
                    continue;
                float sy = ty;
                if (jitter)
                {
                    uint16_t c0, c1, c2;
                    RV_tex2D16intBilinearToUShort(tw, th, jitter, &c0, &c1, &c2, tx, ty);
                    tx = tx + (float)c0 * (1.0f / 32767.0f) * 10.0f - 5.0f;
                    sy = ty + (float)c1 * (1.0f / 32767.0f) * 10.0f - 5.0f;
                    if (!(tx > 0.0f && tx < lastX && sy > 0.0f && sy < lastY))
                        continue;
                }
                uint16_t* o = row + x * 3;
                RV_tex2D16intBilinearToUShort(tw, th, tex, o, o + 1, o + 2, tx, sy);
            }
        }
    });
}

int runPlaced(Kind kind, int first, int last, int width, int height, const uint16_t* source, uint16_t* dest,
              RV_Params* params)
{
    PlacedValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_FXSPLIT);
    if (!run.ready())
        return run.result();
    const float* p[RV_PARAM_SLOTS];
    for (int k = 0; k < RV_PARAM_SLOTS; ++k)
        p[k] = params->p[k];
    const RV_FxTexture tex(RV_FxTextureSlot(p[0][0], first, last), RV_FX_TEXEL8);
    const float size = RV_FxSlot(p[1][0]);
    const float angle = RV_FxSlot(p[2][0]);
    float I = RV_FxSlot(p[3][0]);
    float aura = 0.0f;
    int N = 0;
    float px = 0.5f, py = 0.5f;
    const float* curveSlot = p[7];
    if (kind == GLOW)
    {
        v.hue = RV_FxSlot(p[4][0]) - 0.5f;
        v.saturation = 2.0f * RV_FxSlot(p[5][0]) - 1.0f;
        px = RV_FxSlot(p[6][0]);
        py = RV_FxSlot(p[6][1]);
    }
    else if (kind == FIREWORK)
    {
        I *= 1.9f;
        v.hue = RV_FxSlot(p[4][0]) - 0.5f;
        v.saturation = 2.0f * RV_FxSlot(p[5][0]) - 1.0f;
        N = (int)(1000.0f * RV_FxSlot(p[6][0]));
        px = RV_FxSlot(p[7][0]);
        py = RV_FxSlot(p[7][1]);
    }
    else
    {
        aura = 3.0f * RV_FxSlot(p[4][0]);
        v.hue = RV_FxSlot(p[5][0]) - 0.5f;
        v.saturation = 2.0f * RV_FxSlot(p[6][0]) - 1.0f;
    }
    const RV_FxCurve curve(curveSlot);
    if (!tex.valid())
        return RV_ERR_NOMEM;
    const int tw = tex.width, th = tex.height;
    const size_t texels = (size_t)tw * th;
    uint16_t* copy = run.allocate<uint16_t>(texels * 3);
    uint16_t* jitter = kind == FIREWORK ? run.allocate<uint16_t>(texels * 3) : nullptr;
    // The overlay is the plane behind the work image in the scratch buffer:
    // pages already mapped, cleared in row stripes (a fresh block's pages
    // are zeroed by the kernel one fault at a time).
    if (!copy || (kind == FIREWORK && !jitter) || !run.useScratchTarget(6))
        return RV_ERR_NOMEM;
    uint16_t* overlay = run.planes<uint16_t>();
    const size_t rowValues = (size_t)width * 3;
    rv_stripes::runStripes(height, rv_stripes::balancedStripeCount(run.pixels(), 1u << 16, height),
                           [&](int y0, int y1, int) {
                               std::memset(overlay + (size_t)y0 * rowValues, 0,
                                           (size_t)(y1 - y0) * rowValues * sizeof(uint16_t));
                           });
    const uint8_t* t8 = tex.texels8();
    for (size_t i = 0; i < texels * 3; ++i)
        copy[i] = (uint16_t)(t8[i] << 8);
    if (RV_FxTurn(tw, th, copy, copy, kind == FRAMED ? 0.5f - angle : 1.0f - angle) != RV_OK)
        return RV_ERR_NOMEM;
    const float gamma = 1.2f * I + 1.0f;
    if (kind == FIREWORK)
        run.tablePass({RV_OpPowerTable(RV_temp_table, gamma)});
    else
        run.tablePass({RV_OpCurveTable(RV_temp2_table, curve.points), RV_OpPowerTable(RV_temp_table, gamma)});
    if (kind == FIREWORK)
        drawJitter(jitter, texels, N);

    Placement pl{(float)width * 0.5f, (float)height * 0.5f, 1.0f, 1.0f};
    const float longer = (float)RV_imax(width, height);
    if (kind == FRAMED)
    {
        const float k = 1.0f + 0.5f * size;
        pl.sx = (float)width * k / (float)tw;
        pl.sy = (float)height * k / (float)th;
    }
    else
    {
        const float share = kind == GLOW ? 1.99f * size + 0.01f : 0.29f * size + 0.01f;
        pl.sx = pl.sy = longer * share / (float)tw;
        pl.cx = (float)width * px;
        pl.cy = (float)height * py;
    }
    placeTexture(copy, jitter, tw, th, overlay, width, height, pl);
    RV_ReportProgress(0.25f);

    const RV_TaskFunc task =
        kind == FIREWORK ? RV_Task_calcPixelStructureFireworkReduced : RV_Task_calcPixelStructureGlowReduced;
    const float q = (float)RV_imin(width, height);
    auto blur = [&](int K) {
        return RV_MT_BlurUnsignedShort3BufferKernelSize(K, 4, width, height, overlay, overlay, 6, 6) == RV_OK;
    };
    v.overlay = overlay;
    v.intensity = I;
    run.rowPass(task, 0);
    v.source = v.target;  // later passes read the result of the pass before
    if (kind == FIREWORK)
    {
        if (!blur((int)(q * 0.02f)))
            return RV_ERR_NOMEM;
        RV_ReportProgress(0.5f);
        run.rowPass(task, 0);
        if (!blur((int)(q * 0.06f)))
            return RV_ERR_NOMEM;
        RV_ReportProgress(0.75f);
        run.rowPass(task, 0);
    }
    else
    {
        RV_ReportProgress(0.5f);
        if (!blur(kind == GLOW ? (int)(q * 0.48f) : (int)(q * 0.3f * 0.5f * aura)))
            return RV_ERR_NOMEM;
        RV_ReportProgress(0.75f);
        if (kind == FRAMED)
            v.intensity = aura;
        run.rowPass(task, 0);
    }
    RV_ReportProgress(1.0f);
    return run.finish();
}

template <bool Masked>
void placedRows(const TaskFuncParams& tp)
{
    const PlacedValues& v = RV_OpValuesOf<PlacedValues>(tp);
    const RV_Params* p = tp.params;
    const float* T = RV_temp_table;
    const float* mask = RV_temp2_table;
    const float I = v.intensity;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const size_t row = (size_t)y * v.width * 3;
        const uint16_t* src = v.source + row;
        const uint16_t* ov = v.overlay + row;
        uint16_t* dst = v.target + row;
        for (int i = 0; i < v.width * 3; i += 3)
        {
            const RV_float3 s = RV_FxPixel(src + i);
            RV_float3 a{0.0f, 0.0f, 0.0f};
            if (ov[i] | ov[i + 1] | ov[i + 2])
            {
                const RV_float3 c = RV_FxAdjustColour(RV_FxPixel(ov + i), v.hue, v.saturation, true);
                a = RV_float3{I * c.x, I * c.y, I * c.z};
            }
            const RV_float3 e{(1.0f - a.x) * s.x + a.x * T[RV_OpIndex(s.x)] + a.x,
                              (1.0f - a.y) * s.y + a.y * T[RV_OpIndex(s.y)] + a.y,
                              (1.0f - a.z) * s.z + a.z * T[RV_OpIndex(s.z)] + a.z};
            const float m = Masked ? mask[RV_OpIndex(p->lumr * s.x + p->lumg * s.y + p->lumb * s.z)] : 1.0f;
            RV_FxMaskedWrite(dst + i, s, e, m);
        }
    }
}
}  // namespace

const RV_OpDescriptor RV_StructureGlowDescriptor = {"RV_calcPixelStructureGlow", "Struktur (Glow)", s_glowSlots, 10};
const RV_OpDescriptor RV_StructureFireworkDescriptor = {"RV_calcPixelStructureFirework", "Struktur (Feuerwerk)",
                                                        s_fireworkSlots, 10};
const RV_OpDescriptor RV_FaultExposureDescriptor = {"RV_calcPixelFaultExposure", "Belichtungsfehler", s_leakSlots,
                                                    10};
const RV_OpDescriptor RV_LightBorderDescriptor = {"RV_calcPixelLightBorder", "Lichtrahmen", s_borderSlots, 10};

// ------------------------------------------------------------------ kernel records
namespace
{
constexpr RV_KernelRecord s_kernelRecords[] = {
    RV_Kernel("RV_calcPixelLightBorder", RV_calcPixelLightBorder, &RV_LightBorderDescriptor)
        .geometry(9).spline(7).with(RV_KERNEL_CPU_ALWAYS),
    RV_Kernel("RV_calcPixelFaultExposure", RV_calcPixelFaultExposure, &RV_FaultExposureDescriptor)
        .geometry(9).spline(7).with(RV_KERNEL_CPU_ALWAYS),
    RV_Kernel("RV_calcPixelStructureGlow", RV_calcPixelStructureGlow, &RV_StructureGlowDescriptor)
        .geometry(9).spline(7).with(RV_KERNEL_CPU_ALWAYS),
    RV_Kernel("RV_calcPixelStructureFirework", RV_calcPixelStructureFirework, &RV_StructureFireworkDescriptor)
        .geometry(9).with(RV_KERNEL_CPU_ALWAYS),
};
}  // namespace
RV_KERNEL_FAMILY(RV_Family_placedtextures, s_kernelRecords);

int RV_calcPixelStructureGlow(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                              RV_Params* params)
{
    return runPlaced(GLOW, 600, 611, width, height, source, dest, params);
}

int RV_calcPixelStructureFirework(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                                  RV_Params* params)
{
    return runPlaced(FIREWORK, 720, 737, width, height, source, dest, params);
}

int RV_calcPixelFaultExposure(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                              RV_Params* params)
{
    return runPlaced(FRAMED, 680, 689, width, height, source, dest, params);
}

int RV_calcPixelLightBorder(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                            RV_Params* params)
{
    return runPlaced(FRAMED, 630, 639, width, height, source, dest, params);
}

void RV_Task_calcPixelStructureGlowReduced(TaskFuncParams tp)
{
    placedRows<true>(tp);
}

void RV_Task_calcPixelStructureFireworkReduced(TaskFuncParams tp)
{
    placedRows<false>(tp);
}
