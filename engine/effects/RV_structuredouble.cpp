// Double exposure structure: a second picture seen through a movable window,
// its saturation and contrast adjustable, blended into the image under a
// masking curve.
//
// "Struktur (Doppelbelichtung)" (RV_calcPixelStructureDouble, type "exposure"):
//   0 "Typ" 280..291: k = (int)(p 11 + 0.05), texture slot 280 + k
//   1 "Intensität" 0..100 % (0.5): I = 0.75 p
//   2 "Kontrast" -100..100 % (0.5): C = 2 p
//   3 "Sättigung" -100..100 % (0.5): s = 2 p - 1
//   4 "Position" (0.5, 0.5): window z = 0.5 at the position
//   5 "Maskierung" curve over the source luminance (RV_temp2_table)
// Per pixel: e = clamp(s (1 - I) + ((c' - 0.5) C + 0.5) I), out = s (1 - m) + e m.
//
// k = 0 is the image itself: the source is squeezed to slot 280's size and
// kept, as 8-bit RGB (box averages), in a private picture of this file that replaces the
// previous one on every such run (RV_StructureDoubleImage); the registry slot
// itself is never written, so other operators and the texture chooser keep
// seeing the loaded texture. RV_StructureDoubleForget drops the picture.
// Work image in the scratch buffer; -1 with the destination (and the private
// picture) untouched when slot 280 + k is empty or not 8-bit, or memory is
// missing.
#include "engine/effects/RV_effects.h"
#include "engine/effects/RV_structure.h"

#include "engine/core/RV_kerneltable.h"
#include "engine/core/RV_memory.h"
#include "engine/core/RV_tables.h"

void RV_Task_calcPixelStructureDoubleReduced(TaskFuncParams tp);

namespace
{
const RV_OpSlot s_doubleSlots[] = {
    RV_OpSlider("Typ", 280.0f, 291.0f, " ", 0.0f).captions("idx1", "idx7").texture(),
    RV_OpSlider("Intensität", 0.0f, 100.0f, "%", 0.5f).captions("niedrig", "hoch"),
    RV_OpSlider("Kontrast", -100.0f, 100.0f, "%", 0.5f).captions("gering", "stark"),
    RV_OpSlider("Sättigung", -100.0f, 100.0f, "%", 0.5f).captions("niedrig", "hoch"),
    RV_OpPosition("Position", 0.5f, 0.5f),
    RV_OpSpline("Maskierung", 1.0f).picker(1),
    RV_OpCombo(),
    RV_OpGeometry(),
};

struct DoubleValues : RV_OpValues
{
    float contrast = 1, saturation = 0;
    float px = 0.5f, py = 0.5f;
    float intensity = 0;
    int tw = 0, th = 0;
    const uint8_t* texture = nullptr;
};

// The private picture of the image itself.
struct OwnPicture
{
    uint8_t* pixels = nullptr;
    int width = 0, height = 0;
};
OwnPicture s_own;

// The image squeezed to tw x th (aspect ratio not kept) as 8-bit RGB, the
// high byte of each texel's box average over its part of the image.
void squeeze(const uint16_t* source, int width, int height, uint8_t* out, int tw, int th)
{
    for (int ty = 0; ty < th; ++ty)
    {
        const int y0 = (int)((int64_t)ty * height / th);
        const int y1 = RV_imax(y0 + 1, (int)((int64_t)(ty + 1) * height / th));
        for (int tx = 0; tx < tw; ++tx)
        {
            const int x0 = (int)((int64_t)tx * width / tw);
            const int x1 = RV_imax(x0 + 1, (int)((int64_t)(tx + 1) * width / tw));
            uint64_t sum[3] = {0, 0, 0};
            for (int y = y0; y < y1; ++y)
            {
                const uint16_t* p = source + ((size_t)y * width + x0) * 3;
                for (int x = x0; x < x1; ++x, p += 3)
                {
                    sum[0] += p[0];
                    sum[1] += p[1];
                    sum[2] += p[2];
                }
            }
            const uint64_t count = (uint64_t)(y1 - y0) * (uint64_t)(x1 - x0);
            uint8_t* o = out + ((size_t)ty * tw + tx) * 3;
            for (int c = 0; c < 3; ++c)
                o[c] = (uint8_t)((sum[c] / count) >> 8);
        }
    }
}
}  // namespace

const RV_OpDescriptor RV_StructureDoubleDescriptor = {"RV_calcPixelStructureDouble", "Struktur (Doppelbelichtung)",
                                                      s_doubleSlots, 8};

// ------------------------------------------------------------------ kernel records
namespace
{
constexpr RV_KernelRecord s_kernelRecords[] = {
    RV_Kernel("RV_calcPixelStructureDouble", RV_calcPixelStructureDouble, &RV_StructureDoubleDescriptor)
        .geometry(7).spline(5).with(RV_KERNEL_CPU_ALWAYS),
};
}  // namespace
RV_KERNEL_FAMILY(RV_Family_structuredouble, s_kernelRecords);

const uint8_t* RV_StructureDoubleImage(int* width, int* height)
{
    if (width)
        *width = s_own.width;
    if (height)
        *height = s_own.height;
    return s_own.pixels;
}

void RV_StructureDoubleForget()
{
    RV_Free(s_own.pixels);
    s_own = OwnPicture{};
}

int RV_calcPixelStructureDouble(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                                RV_Params* params)
{
    DoubleValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_FXSPLIT);
    if (!run.ready())
        return run.result();
    const int k = RV_FxTextureSlot(params->p[0][0], 0, 11);
    const RV_FxTexture tex(280 + k, RV_FX_TEXEL8);
    const RV_FxCurve curve(params->p[5]);
    v.intensity = 0.75f * RV_FxSlot(params->p[1][0]);
    v.contrast = 2.0f * RV_FxSlot(params->p[2][0]);
    v.saturation = 2.0f * RV_FxSlot(params->p[3][0]) - 1.0f;
    v.px = RV_FxSlot(params->p[4][0]);
    v.py = RV_FxSlot(params->p[4][1]);
    if (!tex.valid())
        return RV_ERR_NOMEM;
    const size_t texels = (size_t)tex.width * tex.height;
    if (!run.useScratchTarget())
        return RV_ERR_NOMEM;
    v.tw = tex.width;
    v.th = tex.height;
    v.texture = tex.texels8();
    if (k == 0)
    {
        // The new picture is complete before the old one is dropped.
        uint8_t* own = RV_AllocArray<uint8_t>(texels * 3);
        if (!own)
            return RV_ERR_NOMEM;
        squeeze(source, width, height, own, tex.width, tex.height);
        RV_StructureDoubleForget();
        s_own.pixels = own;
        s_own.width = tex.width;
        s_own.height = tex.height;
        v.texture = own;
    }
    run.tablePass({RV_OpCurveTable(RV_temp2_table, curve.points)});
    run.rowPass(RV_Task_calcPixelStructureDoubleReduced, RV_FX_PROGRESS_PERIOD);
    return run.finish();
}

void RV_Task_calcPixelStructureDoubleReduced(TaskFuncParams tp)
{
    const DoubleValues& v = RV_OpValuesOf<DoubleValues>(tp);
    const RV_Params* p = tp.params;
    const float* mask = RV_temp2_table;
    const float inW = 1.0f / (float)v.width, inH = 1.0f / (float)v.height;
    const float I = v.intensity, C = v.contrast;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const uint16_t* src = v.source + (size_t)y * v.width * 3;
        uint16_t* dst = v.target + (size_t)y * v.width * 3;
        const float tv = RV_FxWindow((float)y * inH, 0.5f, v.py, v.th);
        for (int x = 0; x < v.width; ++x)
        {
            const RV_float3 s = RV_FxPixel(src + x * 3);
            const float L = p->lumr * s.x + p->lumg * s.y + p->lumb * s.z;
            const float tu = RV_FxWindow((float)x * inW, 0.5f, v.px, v.tw);
            const RV_float3 c =
                RV_FxAdjustColour(RV_tex2D8intBilinear(v.tw, v.th, v.texture, tu, tv), 0.0f, v.saturation, false);
            const RV_float3 e{RV_clamp(s.x * (1.0f - I) + ((c.x - 0.5f) * C + 0.5f) * I, 0.0f, 1.0f),
                              RV_clamp(s.y * (1.0f - I) + ((c.y - 0.5f) * C + 0.5f) * I, 0.0f, 1.0f),
                              RV_clamp(s.z * (1.0f - I) + ((c.z - 0.5f) * C + 0.5f) * I, 0.0f, 1.0f)};
            RV_FxMaskedWrite(dst + x * 3, s, e, mask[RV_OpIndex(L)]);
        }
    }
}
