// Film frame and projection structures: one texture stretched over the whole
// image (its aspect ratio not kept). Both write a work image in the scratch
// buffer (in place is safe), report progress after batches 0, 4, 8, .. and
// return -1 with the destination untouched when the texture slot is empty or
// holds no 8-bit RGB texels, or the scratch buffer is missing.
//
// "Struktur (Filmrahmen)" (RV_calcPixelStructureFilmframe, type "artwork"):
//   0 "Typ" 300..329: texture slot 300 + (int)(p 29 + 0.05)
//   1 "Intensität" 0..100 % (0.7): k = p
//   Per pixel: out = s (1 - k) + s c k, a multiply blend mixed in by k.
//
// "Struktur (Projektion)" (RV_calcPixelStructureProjection, type "exposure"):
//   0 "Typ" 340..345: texture slot 340 + (int)(p 5 + 0.05)
//   1 "Belichtung" 1..120 s (0.498): projector share I = 0.8 p + 0.1
//   2 "Perspektive" 0..100 % (0.7): base depth D = 1 - sqrt(0.9 p + 0.1)
//   3 "Spiegelung" aus/an (1): the projected picture upside down above 0.5
//   Per pixel, with room light r (red) and depth g (green) of the texture:
//   the image is read at ((x/w - 0.5) / q + 0.5, (y/h - 0.5) / q + 0.5),
//   q = max(1, g + 1 + D), black outside; out = (S I + (1 - I) r) s,
//   shade s = (1 - g) 0.5 + 0.5.
#include "engine/effects/RV_effects.h"
#include "engine/effects/RV_structure.h"

#include <cmath>

#include "engine/core/RV_kerneltable.h"

void RV_Task_calcPixelStructureFilmframeReduced(TaskFuncParams tp);
void RV_Task_calcPixelStructureProjectionReduced(TaskFuncParams tp);

namespace
{
const RV_OpSlot s_filmSlots[] = {
    RV_OpSlider("Typ", 300.0f, 329.0f, " ", 0.0f).captions("idx1", "idx7").texture(),
    RV_OpSlider("Intensität", 0.0f, 100.0f, "%", 0.7f).captions("niedrig", "hoch"),
    RV_OpCombo(),
    RV_OpGeometry(),
};
const RV_OpSlot s_projectionSlots[] = {
    RV_OpSlider("Typ", 340.0f, 345.0f, " ", 0.0f).captions("idx1", "idx7").texture(),
    RV_OpSlider("Belichtung", 1.0f, 120.0f, "s", 0.498f).captions("kurz", "lang"),
    RV_OpSlider("Perspektive", 0.0f, 100.0f, "%", 0.7f).captions("gering", "hoch"),
    RV_OpSlider("Spiegelung", 0.0f, 1.0f, "", 1.0f).captions("aus", "an"),
    RV_OpCombo(),
    RV_OpGeometry(),
};

struct FilmValues : RV_OpValues
{
    float depth = 0;
    float share = 0;      // projector share I, or the film frame's k
    float mirror = 0;
    int tw = 0, th = 0;
    const uint8_t* texture = nullptr;
};

int runStretched(int width, int height, const uint16_t* source, uint16_t* dest, RV_Params* params, int slot,
                 FilmValues& v, RV_TaskFunc task)
{
    RV_OpRun run(v, width, height, source, dest, params, RV_FXSPLIT);
    if (!run.ready())
        return run.result();
    const RV_FxTexture tex(slot, RV_FX_TEXEL8);
    if (!tex.valid() || !run.useScratchTarget())
        return RV_ERR_NOMEM;
    v.tw = tex.width;
    v.th = tex.height;
    v.texture = tex.texels8();
    run.rowPass(task, RV_FX_PROGRESS_PERIOD);
    return run.finish();
}
}  // namespace

const RV_OpDescriptor RV_StructureFilmframeDescriptor = {"RV_calcPixelStructureFilmframe", "Struktur (Filmrahmen)",
                                                         s_filmSlots, 4};
const RV_OpDescriptor RV_StructureProjectionDescriptor = {"RV_calcPixelStructureProjection",
                                                          "Struktur (Projektion)", s_projectionSlots, 6};

// ------------------------------------------------------------------ kernel records
namespace
{
constexpr RV_KernelRecord s_kernelRecords[] = {
    RV_Kernel("RV_calcPixelStructureFilmframe", RV_calcPixelStructureFilmframe, &RV_StructureFilmframeDescriptor)
        .geometry(3).with(RV_KERNEL_CPU_ALWAYS),
    RV_Kernel("RV_calcPixelStructureProjection", RV_calcPixelStructureProjection, &RV_StructureProjectionDescriptor)
        .geometry(5).with(RV_KERNEL_CPU_ALWAYS),
};
}  // namespace
RV_KERNEL_FAMILY(RV_Family_structurefilm, s_kernelRecords);

// ------------------------------------------------------------------ film frame

int RV_calcPixelStructureFilmframe(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                                   RV_Params* params)
{
    if (!params)
        return RV_ERR_NOBUFFER;
    FilmValues v;
    v.share = RV_FxSlot(params->p[1][0]);
    return runStretched(width, height, source, dest, params, RV_FxTextureSlot(params->p[0][0], 300, 329), v,
                        RV_Task_calcPixelStructureFilmframeReduced);
}

void RV_Task_calcPixelStructureFilmframeReduced(TaskFuncParams tp)
{
    const FilmValues& v = RV_OpValuesOf<FilmValues>(tp);
    const float k = v.share;
    const float sx = (float)v.tw / (float)v.width;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const size_t row = (size_t)y * v.width * 3;
        const uint16_t* src = v.source + row;
        uint16_t* dst = v.target + row;
        const float tv = (float)y / (float)v.height * (float)v.th;
        for (int x = 0; x < v.width; ++x)
        {
            const RV_float3 s = RV_FxPixel(src + x * 3);
            const RV_float3 c = RV_tex2D8intBilinear(v.tw, v.th, v.texture, (float)x * sx, tv);
            uint16_t* d = dst + x * 3;
            d[0] = RV_OpToChannel(s.x * (1.0f - k) + s.x * c.x * k);
            d[1] = RV_OpToChannel(s.y * (1.0f - k) + s.y * c.y * k);
            d[2] = RV_OpToChannel(s.z * (1.0f - k) + s.z * c.z * k);
        }
    }
}

// ------------------------------------------------------------------ projection

int RV_calcPixelStructureProjection(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                                    RV_Params* params)
{
    if (!params)
        return RV_ERR_NOBUFFER;
    FilmValues v;
    v.share = 0.8f * RV_FxSlot(params->p[1][0]) + 0.1f;
    v.depth = 1.0f - std::sqrt(0.9f * RV_FxSlot(params->p[2][0]) + 0.1f);
    v.mirror = RV_FxSlot(params->p[3][0]);
    return runStretched(width, height, source, dest, params, RV_FxTextureSlot(params->p[0][0], 340, 345), v,
                        RV_Task_calcPixelStructureProjectionReduced);
}

void RV_Task_calcPixelStructureProjectionReduced(TaskFuncParams tp)
{
    const FilmValues& v = RV_OpValuesOf<FilmValues>(tp);
    const float I = v.share, D = v.depth;
    const bool mirror = v.mirror > 0.5f;
    const float w = (float)v.width, h = (float)v.height;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        uint16_t* dst = v.target + (size_t)y * v.width * 3;
        const float ry = (float)y / h;
        for (int x = 0; x < v.width; ++x)
        {
            const float rx = (float)x / w;
            const RV_float2 rg = RV_tex2D8intBilinearRG(v.tw, v.th, v.texture, rx * (float)v.tw, ry * (float)v.th);
            const float q = std::fmax(rg.y + 1.0f + D, 1.0f);
            float xp = (rx - 0.5f) / q + 0.5f, yp = (ry - 0.5f) / q + 0.5f;
            if (mirror)
            {
                xp = 1.0f - xp;
                yp = 1.0f - yp;
            }
            RV_float3 S{0.0f, 0.0f, 0.0f};
            if (xp >= 0.0f && xp < 1.0f && yp >= 0.0f && yp < 1.0f)
                S = RV_tex2D16intBilinear(v.width, v.height, v.source, xp * w, yp * h);
            const float shade = (1.0f - rg.y) * 0.5f + 0.5f;
            const float room = (1.0f - I) * rg.x;
            uint16_t* d = dst + x * 3;
            d[0] = RV_OpToChannel((S.x * I + room) * shade);
            d[1] = RV_OpToChannel((S.y * I + room) * shade);
            d[2] = RV_OpToChannel((S.z * I + room) * shade);
        }
    }
}
