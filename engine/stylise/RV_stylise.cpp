// The stylise operators: "Posterize" (RV_calcPixelPosterize), "Rahmen"
// (RV_calcPixelBorder), "Psychedelic" (RV_calcPixelPsycho), "Pop-Art"
// (RV_calcPixelPopart) and "Solarize" (RV_calcPixelColorSolarize).
//
// Posterize. Slot 0 "Abstufungen" (5..100, 0.48): step q = (0.3 - 0.3 v)
// 0.99 + 0.005 (0.302 .. 0.005). Table P(0) = 0, P(i) = (x - fmod(x, q)) / x
// 0.99 + 0.005 with x = i / 65535: the factor that takes luminance x down to
// the multiple of q below it, squeezed into 0.005..0.995. Each channel is
// multiplied by P at the pixel's 14-bit luminance (65535 above). Writes the
// destination directly; progress after every 4th batch.
//
// Rahmen. Slot 0 "Rundung" (0..100 %, 0.4): corner exponent s = 0.25 v + 0.1.
// Slot 1 "Breite" (0..100 %, 0.05): width wd = 0.32 v + 0.001 of the longer
// side. Slot 2 "Randfarbe" (1, 1, 1): frame colour F. With rx, ry the
// distances to the nearer vertical and horizontal edge (as fractions of the
// width and height) less the frame width, a pixel with rx or ry outside 0..1
// is F; inside, with s above 0.1, t = rx^s + ry^s blends source and F with
// source weight min(1, t^8) (rounded soft inner corners); with s at 0.1 the
// inner area keeps the source (square corners). Writes the destination
// directly; progress after every 8th batch.
//
// Psychedelic. Slot 0 "Farbton" (-180..180 °, 0.5): hs = v - 0.5 turns.
// Slot 1 "Sättigung" (-100..100 %, 0.5): ss = 2 v - 1. Slot 2 "Farbabstand"
// (0..100 %, 0.25): spread sp = 10 v. Slot 3 "Maskierung" over luminance. In
// HSV the hue turns by ((L - 0.5) sp + hs) 360 degrees, the saturation becomes
// clamp(S + ss, 0.001, 1); the result is mixed with the source by the mask.
//
// Pop-Art. Slot 0 "Anzahl" (1..10, 0.12): N = trunc(9.01 v + 1) tiles per side.
// Slots 1 "Farbton", 2 "Sättigung" as above; slot 3 "Farbabstand" (1..100 %,
// 0): sp = 10 v + 1; slot 4 "Abstufungen" (5..100, 1): step q = (0.5 - 0.5 v)
// 0.99 + 0.005. The picture is sampled bilinearly at (x N, y N) wrapped into
// the picture; tile k (column + N row) turns the hue by (k sp 0.8 / N^2 - 0.4
// + hs) 360 degrees; the colour is multiplied by the posterise table at the
// sample's luminance. Panorama mode is not used.
//
// Psychedelic and Pop-Art write a work image in the scratch buffer (Pop-Art
// reads other pixels than the one it writes), copied into the destination at
// the end: result -1 without it, nothing written. Progress after every 8th
// batch.
//
// Solarize. Slot 0 "Stärke" (0..500 %, 0.2): k = 5 v + 0.999. With L the
// pixel's luminance, x = L k folded into 0..2 and t = x (x <= 1) or 2 - x, a
// pixel with x and L above 0 is rescaled so that its largest channel is t;
// otherwise it stays. Writes the destination directly; progress after every
// 8th batch.
//
// All: the combo and geometry slots after these are not read.
#include "engine/stylise/RV_stylise.h"

#include <cmath>

#include "engine/colour/RV_colourtasks.h"
#include "engine/core/RV_kernelregistry.h"
#include "engine/core/RV_kerneltable.h"
#include "engine/core/RV_samplers.h"
#include "engine/core/RV_tables.h"

namespace
{
const RV_OpSlot s_posterizeSlots[] = {
    RV_OpSlider("Abstufungen", 5.0f, 100.0f, "", 0.48f).captions("wenige", "alle"),
    RV_OpCombo(),
    RV_OpGeometry(),
};

const RV_OpSlot s_borderSlots[] = {
    RV_OpSlider("Rundung", 0.0f, 100.0f, "%", 0.4f).captions("eckig", "rund"),
    RV_OpSlider("Breite", 0.0f, 100.0f, "%", 0.05f).captions("niedrig", "hoch"),
    RV_OpColor("Randfarbe", 1.0f, 1.0f, 1.0f),
    RV_OpCombo(),
    RV_OpGeometry(),
};

const RV_OpSlot s_psychoSlots[] = {
    RV_OpSlider("Farbton", -180.0f, 180.0f, "°", 0.5f).captions("links drehen", "rechts drehen"),
    RV_OpSlider("Sättigung", -100.0f, 100.0f, "%", 0.5f).captions("niedrig", "hoch"),
    RV_OpSlider("Farbabstand", 0.0f, 100.0f, "%", 0.25f).captions("gering", "hoch"),
    RV_OpSpline("Maskierung", 1.0f).picker(1),
    RV_OpCombo(),
    RV_OpGeometry(),
};

const RV_OpSlot s_popartSlots[] = {
    RV_OpSlider("Anzahl", 1.0f, 10.0f, "", 0.12f).captions("1", "10"),
    RV_OpSlider("Farbton", -180.0f, 180.0f, "°", 0.5f).captions("links drehen", "rechts drehen"),
    RV_OpSlider("Sättigung", -100.0f, 100.0f, "%", 0.5f).captions("niedrig", "hoch"),
    RV_OpSlider("Farbabstand", 1.0f, 100.0f, "%", 0.0f).captions("gering", "hoch"),
    RV_OpSlider("Abstufungen", 5.0f, 100.0f, "", 1.0f).captions("5", "100"),
    RV_OpCombo(),
    RV_OpGeometry(),
};

const RV_OpSlot s_solarizeSlots[] = {
    RV_OpSlider("Stärke", 0.0f, 500.0f, "%", 0.2f).captions("schwach", "stark"),
    RV_OpCombo(),
    RV_OpGeometry(),
};

struct PosterizeValues : RV_OpValues
{
    float step = 0.3f;  // q
};

struct BorderValues : RV_OpValues
{
    float exponent = 0.1f;     // s
    float frameWidth = 0.0f;   // wd
    float colour[3] = {0, 0, 0};
};

// Psychedelic and Pop-Art; the step q is Pop-Art's posterise table.
struct HueValues : PosterizeValues
{
    int tiles = 1;         // N (Pop-Art)
    float hueShift = 0;    // hs, turns
    float satShift = 0;    // ss
    float spread = 0;      // sp
};

struct SolarizeValues : RV_OpValues
{
    float strength = 1;  // k
};

// The posterise factor for the entries [start, end) of RV_temp_table.
void posterizeTable(const TaskFuncParams& tp)
{
    const float q = RV_OpValuesOf<PosterizeValues>(tp).step;
    for (int i = tp.ystart; i < tp.yend; ++i)
    {
        if (i == 0)
        {
            RV_temp_table[0] = 0.0f;
            continue;
        }
        const float x = (float)i * RV_INV65535;
        RV_temp_table[i] = ((x - fmodf(x, q)) / x) * 0.99f + 0.005f;
    }
}

// H' = rotation + H, brought into 0 <= H' < 360 by whole turns (far values,
// which only extreme slots give, through fmod first so the loop stays short).
inline float wrapHue(float h)
{
    if (!(h > -720.0f && h < 1080.0f) && h == h)
        h = fmodf(h, 360.0f);
    while (h < 0.0f)
        h += 360.0f;
    while (h >= 360.0f)
        h -= 360.0f;
    return h;
}

// The HSV step of Psychedelic and Pop-Art: hue turned by `rotation` degrees,
// saturation shifted by ss and limited to 0.001..1.
inline void turnHue(const float c[3], float rotation, float ss, float out[3])
{
    float H, S, V;
    RV_ColourToHsv(c[0], c[1], c[2], &H, &S, &V);
    V = RV_ColourClamp(V, 0.0f, 1.0f);
    float S2 = S + ss;
    if (S2 > 1.0f)
        S2 = 1.0f;
    if (S2 < 0.001f)
        S2 = 0.001f;
    RV_ColourFromHsv(wrapHue(rotation + H), S2, V, &out[0], &out[1], &out[2]);
}
}  // namespace

const RV_OpDescriptor RV_PosterizeDescriptor = {"RV_calcPixelPosterize", "Posterize", s_posterizeSlots, 3};
const RV_OpDescriptor RV_BorderDescriptor = {"RV_calcPixelBorder", "Rahmen", s_borderSlots, 5};
const RV_OpDescriptor RV_PsychoDescriptor = {"RV_calcPixelPsycho", "Psychedelic", s_psychoSlots, 6};
const RV_OpDescriptor RV_PopartDescriptor = {"RV_calcPixelPopart", "Pop-Art", s_popartSlots, 7};
const RV_OpDescriptor RV_ColorSolarizeDescriptor = {"RV_calcPixelColorSolarize", "Solarize", s_solarizeSlots, 3};

// ------------------------------------------------------------------ kernel records
namespace
{
constexpr RV_KernelRecord s_kernelRecords[] = {
    RV_Kernel("RV_calcPixelPosterize", RV_calcPixelPosterize, &RV_PosterizeDescriptor)
        .geometry(2).cpuFlag(&forceCPU_RV_calcPixelPosterize),
    RV_Kernel("RV_calcPixelColorSolarize", RV_calcPixelColorSolarize, &RV_ColorSolarizeDescriptor)
        .geometry(2).cpuFlag(&forceCPU_RV_calcPixelColorSolarize),
    RV_Kernel("RV_calcPixelBorder", RV_calcPixelBorder, &RV_BorderDescriptor)
        .geometry(4).with(RV_KERNEL_FULL_SIZE),
    RV_Kernel("RV_calcPixelPopart", RV_calcPixelPopart, &RV_PopartDescriptor)
        .geometry(6).with(RV_KERNEL_FULL_SIZE),
    RV_Kernel("RV_calcPixelPsycho", RV_calcPixelPsycho, &RV_PsychoDescriptor).geometry(5).spline(3),
};
}  // namespace
RV_KERNEL_FAMILY(RV_Family_stylise, s_kernelRecords);

// ------------------------------------------------------------------ Posterize

void RV_TaskPre1_calcPixelPosterize(TaskFuncParams tp)
{
    posterizeTable(tp);
}

void RV_TaskPre1_calcPixelPopart(TaskFuncParams tp)
{
    posterizeTable(tp);
}

void RV_Task_calcPixelPosterizeReduced(TaskFuncParams tp)
{
    // 14-bit weights. When they add up to 1 (as the engine's always do), blue
    // takes what red and green leave of 16384, so that a grey, white included,
    // keeps its luminance exactly instead of losing the units that truncating
    // each weight would cost.
    RV_OpLumWeights lw(tp.params);
    const RV_Params* p = tp.params;
    if (RV_OpFixed((p->lumr + p->lumg + p->lumb) * 16384.0f + 0.5f, 1.0f) == 16384)
        lw.wb = 16384 - lw.wr - lw.wg;
    RV_ColourRows<PosterizeValues>(tp, [&](const uint16_t* s, uint16_t* d) {
        const int64_t lum = lw.luminance(s);
        const float f = RV_temp_table[lum > 65535 ? 65535 : (lum < 0 ? 0 : lum)];
        const float r = (float)s[0] * f, g = (float)s[1] * f, b = (float)s[2] * f;
        d[0] = RV_OpToChannel16(r);
        d[1] = RV_OpToChannel16(g);
        d[2] = RV_OpToChannel16(b);
    });
}

int RV_calcPixelPosterize(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                          RV_Params* params)
{
    PosterizeValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_OPSPLIT_STRIPE);
    if (!run.ready())
        return run.result();
    v.step = (params->p[0][0] * -0.3f + 0.3f) * 0.99f + 0.005f;
    run.tablePass(RV_TaskPre1_calcPixelPosterize);
    run.rowPass(RV_Task_calcPixelPosterizeReduced, 4);
    return run.finish();
}

// ------------------------------------------------------------------ Rahmen

void RV_Task_calcPixelBorderReduced(TaskFuncParams tp)
{
    const BorderValues& v = RV_OpValuesOf<BorderValues>(tp);
    const float W = (float)v.width, H = (float)v.height;
    const float M = RV_min(W, H);
    const float F[3] = {v.colour[0] * 65535.0f, v.colour[1] * 65535.0f, v.colour[2] * 65535.0f};
    const uint16_t frame[3] = {RV_OpToChannel16(F[0]), RV_OpToChannel16(F[1]), RV_OpToChannel16(F[2])};
    const float s = v.exponent;
    const float bandX = v.frameWidth * H / M, bandY = v.frameWidth * W / M;
    const size_t stride = (size_t)v.width * 3;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const uint16_t* src = v.source + (size_t)y * stride;
        uint16_t* out = v.target + (size_t)y * stride;
        const float ry = 0.5f - fabsf(((H - 1.0f) - (float)y) * (1.0f / H) - 0.5f) - bandY;
        const float py = powf(ry, s);
        const bool rowInside = ry >= 0.0f && ry <= 1.0f;
        for (int x = 0; x < v.width; ++x)
        {
            const float rx = 0.5f - fabsf(((W - 1.0f) - (float)x) * (1.0f / W) - 0.5f) - bandX;
            uint16_t* d = out + x * 3;
            const uint16_t* c = src + x * 3;
            if (!rowInside || !(rx >= 0.0f && rx <= 1.0f))
            {
                d[0] = frame[0], d[1] = frame[1], d[2] = frame[2];
            }
            else if (s > 0.1f)
            {
                const float t = py + RV_temp_table[RV_OpIndex(rx)];
                float a = 1.0f;
                if (!(t > 1.0f))
                {
                    a = t * t;
                    a *= a;
                    a *= a;
                }
                const float r = (float)c[0] * a + F[0] * (1.0f - a);
                const float g = (float)c[1] * a + F[1] * (1.0f - a);
                const float b = (float)c[2] * a + F[2] * (1.0f - a);
                d[0] = RV_OpToChannel16(r), d[1] = RV_OpToChannel16(g), d[2] = RV_OpToChannel16(b);
            }
            else if (d != c)
            {
                d[0] = c[0], d[1] = c[1], d[2] = c[2];
            }
        }
    }
}

int RV_calcPixelBorder(int width, int height, const uint16_t* source, uint16_t* dest, int, int, RV_Params* params)
{
    BorderValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_OPSPLIT_STRIPE);
    if (!run.ready())
        return run.result();
    v.exponent = params->p[0][0] * 0.25f + 0.1f;
    v.frameWidth = params->p[1][0] * 0.32f + 0.001f;
    for (int i = 0; i < 3; ++i)
        v.colour[i] = params->p[2][2 + i];
    run.tablePass({RV_OpPowerTable(RV_temp_table, v.exponent)});
    run.rowPass(RV_Task_calcPixelBorderReduced, 8);
    return run.finish();
}

// ------------------------------------------------------------------ Psychedelic

void RV_Task_calcPixelPsychoReduced(TaskFuncParams tp)
{
    const HueValues& v = RV_OpValuesOf<HueValues>(tp);
    const RV_Params* p = tp.params;
    const float turn = v.hueShift * 360.0f;
    RV_ColourRows<HueValues>(tp, [&](const uint16_t* s, uint16_t* d) {
        const float c[3] = {(float)s[0] * RV_INV65535, (float)s[1] * RV_INV65535, (float)s[2] * RV_INV65535};
        const float L = p->lumr * c[0] + p->lumg * c[1] + p->lumb * c[2];
        float e[3];
        turnHue(c, (L - 0.5f) * v.spread * 360.0f + turn, v.satShift, e);
        const float m = RV_temp2_table[RV_OpFixed(L, 65535.0f) & 0xFFFF];
        for (int i = 0; i < 3; ++i)
            d[i] = RV_ChannelFromUnit(c[i] * (1.0f - m) + e[i] * m);
    });
}

int RV_calcPixelPsycho(int width, int height, const uint16_t* source, uint16_t* dest, int, int, RV_Params* params)
{
    HueValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_OPSPLIT_STRIPE);
    if (!run.ready())
        return run.result();
    if (!run.useScratchTarget())
        return RV_ERR_NOMEM;
    v.hueShift = params->p[0][0] - 0.5f;
    v.satShift = 2.0f * params->p[1][0] - 1.0f;
    v.spread = 10.0f * params->p[2][0];
    run.tablePass({RV_OpCurveTable(RV_temp2_table, params->p[3])});
    run.rowPass(RV_Task_calcPixelPsychoReduced, 8);
    return run.finish();
}

// ------------------------------------------------------------------ Pop-Art

void RV_Task_calcPixelPopartReduced(TaskFuncParams tp)
{
    const HueValues& v = RV_OpValuesOf<HueValues>(tp);
    const RV_Params* p = tp.params;
    const int N = v.tiles;
    const float fN = (float)N;
    const float W = (float)v.width, H = (float)v.height;
    const float perTile = 1.0f / (fN * fN);
    const float turn = v.hueShift * 360.0f;
    const size_t stride = (size_t)v.width * 3;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        uint16_t* out = v.target + (size_t)y * stride;
        const float yN = (float)y * fN;
        int cy = 0;
        for (int j = 1; j <= 9; ++j)
            cy += (float)j * H <= yN;
        float sy = yN;
        while (sy > H)
            sy -= H;
        for (int x = 0; x < v.width; ++x)
        {
            const float xN = (float)x * fN;
            int cx = 0;
            for (int j = 1; j <= 9; ++j)
                cx += (float)j * W <= xN;
            float sx = xN;
            while (sx > W)
                sx -= W;
            const RV_float3 sample = RV_tex2D16intBilinearSeemless(v.width, v.height, v.source, sx, sy);
            const float c[3] = {sample.x, sample.y, sample.z};
            const int k = cx + N * cy;
            float e[3];
            turnHue(c, ((float)k * perTile * v.spread * 0.8f - 0.4f) * 360.0f + turn, v.satShift, e);
            const float m = RV_temp_table[RV_OpFixed(p->lumr * c[0] + p->lumg * c[1] + p->lumb * c[2], 65535.0f) &
                                          0xFFFF];
            for (int i = 0; i < 3; ++i)
                out[x * 3 + i] = RV_ChannelFromUnit(e[i] * m);
        }
    }
}

int RV_calcPixelPopart(int width, int height, const uint16_t* source, uint16_t* dest, int, int, RV_Params* params)
{
    HueValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_OPSPLIT_STRIPE);
    if (!run.ready())
        return run.result();
    if (!run.useScratchTarget())
        return RV_ERR_NOMEM;
    // 1..10 tiles; a slot outside 0..1 is held to that range.
    v.tiles = RV_imin(10, RV_imax(1, RV_OpFixed(params->p[0][0] * 9.01f + 1.0f, 1.0f)));
    v.hueShift = params->p[1][0] - 0.5f;
    v.satShift = 2.0f * params->p[2][0] - 1.0f;
    v.spread = 10.0f * params->p[3][0] + 1.0f;
    v.step = (params->p[4][0] * -0.5f + 0.5f) * 0.99f + 0.005f;
    run.tablePass(RV_TaskPre1_calcPixelPopart);
    run.rowPass(RV_Task_calcPixelPopartReduced, 8);
    return run.finish();
}

// ------------------------------------------------------------------ Solarize

void RV_Task_calcPixelColorSolarizeReduced(TaskFuncParams tp)
{
    const SolarizeValues& v = RV_OpValuesOf<SolarizeValues>(tp);
    const RV_Params* p = tp.params;
    const float k = v.strength;
    RV_ColourRows<SolarizeValues>(tp, [&](const uint16_t* s, uint16_t* d) {
        const float c[3] = {(float)s[0] * RV_INV65535, (float)s[1] * RV_INV65535, (float)s[2] * RV_INV65535};
        const float L = p->lumr * c[0] + p->lumg * c[1] + p->lumb * c[2];
        float x = L * k;
        if (x >= 2.0f)
        {
            x -= 2.0f;
            if (x >= 2.0f)
                x -= 2.0f;
        }
        float o[3] = {c[0], c[1], c[2]};
        if (x > 0.0f && L > 0.0f)
        {
            const float t = x <= 1.0f ? x : 2.0f - x;
            const float len = sqrtf(c[0] * c[0] + c[1] * c[1] + c[2] * c[2] + 0.001f);
            const float n[3] = {c[0] / len, c[1] / len, c[2] / len};
            const float mx = RV_max(n[0], RV_max(n[1], n[2]));
            for (int i = 0; i < 3; ++i)
                o[i] = n[i] * t / mx;
        }
        for (int i = 0; i < 3; ++i)
            d[i] = RV_ChannelFromUnit(o[i]);
    });
}

int RV_calcPixelColorSolarize(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                              RV_Params* params)
{
    SolarizeValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_OPSPLIT_STRIPE);
    if (!run.ready())
        return run.result();
    v.strength = params->p[0][0] * 5.0f + 0.999f;
    run.rowPass(RV_Task_calcPixelColorSolarizeReduced, 8);
    return run.finish();
}
