// Toning and light structures: a colour or light texture seen through a
// window, recoloured, and brought into the image under a masking curve.
// Both write a work image in the scratch buffer (in place is safe), fill the
// masking curve into RV_temp2_table, report progress after batches 0, 4, 8..
// and return -1 with the destination untouched when the texture slot is
// empty or holds no RGB16 texels, or memory is missing.
//
// "Struktur (Tonung)" (RV_calcPixelStructureTone, type "exposure"):
//   0 "Typ" 140..171: texture slot 140 + (int)(p 31 + 0.05)
//   1 "Intensität" 0..100 % (0.5): I = p
//   2 "Winkel" -180..180 ° (0.5): the texture copy turned with a = 1 - p
//   3 "Farbton" -180..180 ° (0.5): hue shift h = p - 0.5 turns
//   4 "Sättigung" -100..100 % (0.5): saturation shift s = 2 p - 1
//   5 "Schatten", 6 "Lichter" 0..100 % (0.1): pulls Ks, Kh toward mid grey
//   7 "Maskierung" curve over the source luminance
//   Window fraction z = 0.95 - 0.85 (0.5 - |0.5 - 4 g|), g = fmod(|a - 0.5|,
//   0.25), so that the turned copy's black corners stay outside; centre 0.5.
//   Per pixel: the texel c' takes the pixel's luminance L (tint c' L / Lc),
//   mixed in by I, then shadows and highlights are pulled toward 0.5.
//
// "Struktur (Licht)" (RV_calcPixelStructureLight, type "exposure"):
//   0 "Typ" 110..139: texture slot 110 + (int)(p 29 + 0.05)
//   1 "Intensität" (0.5): I = p; 2 "Farbton", 3 "Sättigung" as above
//   4 "Position" (0.5, 0.5): window z = 0.5 at the position; 5 "Maskierung"
//   Per pixel: out = s + c' I m (light added, 65535 above 1). Then the
//   result's luminance range goes into the block's lummin and lummax and the
//   automatic black and white point stretches it (run with a copy of the
//   block whose slots are all 0, so the caller's slots are never changed).
#include "engine/effects/RV_effects.h"
#include "engine/effects/RV_structure.h"

#include <cmath>
#include <cstring>

#include "engine/core/RV_buffer.h"
#include "engine/core/RV_kerneltable.h"
#include "engine/core/RV_statistics.h"
#include "engine/core/RV_tables.h"
#include "engine/tonemap/RV_bwcurves.h"
#include "engine/tonemap/RV_tonemap.h"

void RV_Task_calcPixelStructureToneReduced(TaskFuncParams tp);
void RV_Task_calcPixelStructureLightReduced(TaskFuncParams tp);

namespace
{
const RV_OpSlot s_toneSlots[] = {
    RV_OpSlider("Typ", 140.0f, 171.0f, " ", 0.0f).captions("idx1", "idx7").texture(),
    RV_OpSlider("Intensität", 0.0f, 100.0f, "%", 0.5f).captions("niedrig", "hoch"),
    RV_OpSlider("Winkel", -180.0f, 180.0f, "°", 0.5f).captions("links", "rechts"),
    RV_OpSlider("Farbton", -180.0f, 180.0f, "°", 0.5f).captions("links drehen", "rechts drehen"),
    RV_OpSlider("Sättigung", -100.0f, 100.0f, "%", 0.5f).captions("niedrig", "hoch"),
    RV_OpSlider("Schatten", 0.0f, 100.0f, "%", 0.1f).captions("dunkel", "hell"),
    RV_OpSlider("Lichter", 0.0f, 100.0f, "%", 0.1f).captions("dunkel", "hell"),
    RV_OpSpline("Maskierung", 1.0f).picker(1),
    RV_OpCombo(),
    RV_OpGeometry(),
};
const RV_OpSlot s_lightSlots[] = {
    RV_OpSlider("Typ", 110.0f, 139.0f, " ", 0.0f).captions("idx1", "idx7").texture(),
    RV_OpSlider("Intensität", 0.0f, 100.0f, "%", 0.5f).captions("niedrig", "hoch"),
    RV_OpSlider("Farbton", -180.0f, 180.0f, "°", 0.5f).captions("links drehen", "rechts drehen"),
    RV_OpSlider("Sättigung", -100.0f, 100.0f, "%", 0.5f).captions("niedrig", "hoch"),
    RV_OpPosition("Position", 0.5f, 0.5f),
    RV_OpSpline("Maskierung", 1.0f).picker(1),
    RV_OpCombo(),
    RV_OpGeometry(),
};

struct ToneValues : RV_OpValues
{
    float kh = 0, ks = 0;
    float hue = 0, saturation = 0;
    float px = 0.5f, py = 0.5f;
    float z = 0.5f;
    float intensity = 0;
    int tw = 0, th = 0;
    const uint16_t* texture = nullptr;
};

inline float lum(const RV_Params* p, RV_float3 c)
{
    return p->lumr * c.x + p->lumg * c.y + p->lumb * c.z;
}
}  // namespace

const RV_OpDescriptor RV_StructureToneDescriptor = {"RV_calcPixelStructureTone", "Struktur (Tonung)", s_toneSlots,
                                                    10};
const RV_OpDescriptor RV_StructureLightDescriptor = {"RV_calcPixelStructureLight", "Struktur (Licht)",
                                                     s_lightSlots, 8};

// ------------------------------------------------------------------ kernel records
namespace
{
constexpr RV_KernelRecord s_kernelRecords[] = {
    RV_Kernel("RV_calcPixelStructureTone", RV_calcPixelStructureTone, &RV_StructureToneDescriptor)
        .geometry(9).spline(7).with(RV_KERNEL_CPU_ALWAYS),
    RV_Kernel("RV_calcPixelStructureLight", RV_calcPixelStructureLight, &RV_StructureLightDescriptor)
        .geometry(7).spline(5).with(RV_KERNEL_CPU_ALWAYS),
};
}  // namespace
RV_KERNEL_FAMILY(RV_Family_structuretone, s_kernelRecords);

// ------------------------------------------------------------------ toning

int RV_calcPixelStructureTone(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                              RV_Params* params)
{
    ToneValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_FXSPLIT);
    if (!run.ready())
        return run.result();
    const RV_FxTexture tex(RV_FxTextureSlot(params->p[0][0], 140, 171), RV_FX_TEXEL16);
    const RV_FxCurve curve(params->p[7]);
    const float a = 1.0f - RV_FxSlot(params->p[2][0]);
    v.intensity = RV_FxSlot(params->p[1][0]);
    v.hue = RV_FxSlot(params->p[3][0]) - 0.5f;
    v.saturation = 2.0f * RV_FxSlot(params->p[4][0]) - 1.0f;
    v.ks = RV_FxSlot(params->p[5][0]);
    v.kh = RV_FxSlot(params->p[6][0]);
    if (!tex.valid())
        return RV_ERR_NOMEM;
    uint16_t* copy = run.allocate<uint16_t>((size_t)tex.width * tex.height * 3);
    if (!copy || !run.useScratchTarget())
        return RV_ERR_NOMEM;
    if (RV_FxTurn(tex.width, tex.height, tex.texels16(), copy, a) != RV_OK)
        return RV_ERR_NOMEM;
    run.tablePass({RV_OpCurveTable(RV_temp2_table, curve.points)});
    v.z = RV_FxToneWindow(a);
    v.tw = tex.width;
    v.th = tex.height;
    v.texture = copy;
    run.rowPass(RV_Task_calcPixelStructureToneReduced, RV_FX_PROGRESS_PERIOD);
    return run.finish();
}

void RV_Task_calcPixelStructureToneReduced(TaskFuncParams tp)
{
    const ToneValues& v = RV_OpValuesOf<ToneValues>(tp);
    const RV_Params* p = tp.params;
    const float* mask = RV_temp2_table;
    const float inW = 1.0f / (float)v.width, inH = 1.0f / (float)v.height;
    const float I = v.intensity, z = v.z;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const uint16_t* src = v.source + (size_t)y * v.width * 3;
        uint16_t* dst = v.target + (size_t)y * v.width * 3;
        const float tv = RV_FxWindow((float)y * inH, z, 0.5f, v.th);
        for (int x = 0; x < v.width; ++x)
        {
            const RV_float3 s = RV_FxPixel(src + x * 3);
            const float L = lum(p, s);
            const float tu = RV_FxWindow((float)x * inW, z, 0.5f, v.tw);
            const RV_float3 c =
                RV_FxAdjustColour(RV_tex2D16intBilinear(v.tw, v.th, v.texture, tu, tv), v.hue, v.saturation, false);
            const float Lc = L * lum(p, c);
            const float k = Lc > 0.0f ? L / Lc : 1.0f;
            const float t = L * k * I;
            RV_float3 e{s.x * (1.0f - I) + c.x * t, s.y * (1.0f - I) + c.y * t, s.z * (1.0f - I) + c.z * t};
            float Le = lum(p, e) + 0.001f;
            if (Le < 0.5f)
            {
                const float f = ((1.0f - v.ks) * Le + v.ks * 0.5f) * 0.999f / Le;
                e = RV_float3{(e.x + 0.001f) * f, (e.y + 0.001f) * f, (e.z + 0.001f) * f};
                Le = lum(p, e) + 0.001f;
            }
            if (Le > 0.5f)
            {
                const float f = ((1.0f - v.kh) * Le + v.kh * 0.5f) * 0.999f / Le;
                e = RV_float3{(e.x + 0.001f) * f, (e.y + 0.001f) * f, (e.z + 0.001f) * f};
            }
            RV_FxMaskedWrite(dst + x * 3, s, e, mask[RV_OpIndex(L)]);
        }
    }
}

// ------------------------------------------------------------------ light

int RV_calcPixelStructureLight(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                               RV_Params* params)
{
    ToneValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_FXSPLIT);
    if (!run.ready())
        return run.result();
    const RV_FxTexture tex(RV_FxTextureSlot(params->p[0][0], 110, 139), RV_FX_TEXEL16);
    const RV_FxCurve curve(params->p[5]);
    v.intensity = RV_FxSlot(params->p[1][0]);
    v.hue = RV_FxSlot(params->p[2][0]) - 0.5f;
    v.saturation = 2.0f * RV_FxSlot(params->p[3][0]) - 1.0f;
    v.px = RV_FxSlot(params->p[4][0]);
    v.py = RV_FxSlot(params->p[4][1]);
    if (!tex.valid())
        return RV_ERR_NOMEM;
    // The levels step takes its table from the scratch buffer: sized for it
    // now, so that it cannot fail once the destination is written.
    const size_t image = (size_t)width * height * 6;
    if (!RV_UpdateBuffer(image > RV_BWPOINT_TABLE_BYTES ? image : (size_t)RV_BWPOINT_TABLE_BYTES) ||
        !run.useScratchTarget())
        return RV_ERR_NOMEM;
    run.tablePass({RV_OpCurveTable(RV_temp2_table, curve.points)});
    v.z = 0.5f;
    v.tw = tex.width;
    v.th = tex.height;
    v.texture = tex.texels16();
    run.rowPass(RV_Task_calcPixelStructureLightReduced, RV_FX_PROGRESS_PERIOD);
    run.finish();

    // Automatic levels of the result, with every slot 0 in the levels' block.
    RV_Params levels;
    std::memcpy(&levels, params, sizeof levels);
    std::memset(levels.p, 0, sizeof levels.p);
    RV_UI_GetMinMaxLuminance(dest, &levels.lummin, &levels.lummax, (float)width, (float)height);
    params->lummin = levels.lummin;
    params->lummax = levels.lummax;
    RV_calcPixelautomaticbwpoint(width, height, dest, dest, 6, 6, &levels);
    return RV_OK;
}

void RV_Task_calcPixelStructureLightReduced(TaskFuncParams tp)
{
    const ToneValues& v = RV_OpValuesOf<ToneValues>(tp);
    const RV_Params* p = tp.params;
    const float* mask = RV_temp2_table;
    const float inW = 1.0f / (float)v.width, inH = 1.0f / (float)v.height;
    const float I = v.intensity;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const uint16_t* src = v.source + (size_t)y * v.width * 3;
        uint16_t* dst = v.target + (size_t)y * v.width * 3;
        const float tv = RV_FxWindow((float)y * inH, 0.5f, v.py, v.th);
        for (int x = 0; x < v.width; ++x)
        {
            const RV_float3 s = RV_FxPixel(src + x * 3);
            const float tu = RV_FxWindow((float)x * inW, 0.5f, v.px, v.tw);
            const RV_float3 c =
                RV_FxAdjustColour(RV_tex2D16intBilinear(v.tw, v.th, v.texture, tu, tv), v.hue, v.saturation, true);
            const float m = mask[RV_OpIndex(lum(p, s))];
            const RV_float3 e{s.x + c.x * I, s.y + c.y * I, s.z + c.z * I};
            RV_FxMaskedWrite(dst + x * 3, s, e, m);
        }
    }
}
