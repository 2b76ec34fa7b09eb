// Flag and motif overlays: one driver with three texture ranges, two row tasks.
//
// "Flaggen" (RV_calcPixelFlags), "Motive (Fußball)" (RV_calcPixelMotiv) and
// "Motive (Halloween)" (RV_calcPixelHWMotiv), type "color", pano 0 each.
// Slot 0 "Typ" (texture slots 360..391, 420..429, 480..497; default 0):
// slot = base + trunc(span v + 0.05). Slot 1 "Intensität" (0..100 %, 0.25) a.
// Slots 2, 3 (combo, geometry) are not read.
//
// The textures are 8-bit RGB pictures of any size (the loader's are 1024 x 768
// and 1024 x 1024), sampled bilinearly with wrap-around, each byte as
// byte x 256 / 65535 (a full texel reads 0.99611).
// - Flag: stretched over the image on each axis; out = a t + s (1 - a).
// - Motif: covers the image centred, the part beyond the image's aspect ratio
//   cut away; multiplied in: out = s t a + s (1 - a).
//
// The row task writes a work image in the scratch buffer, copied over the
// destination at the end (in place safe). Progress every 4th batch. Result 0;
// -1 when the texture slot is empty or not an 8-bit RGB picture, or the work
// image cannot be had (destination untouched); -2 without a buffer.
#include "engine/overlay/RV_overlay.h"

#include "engine/core/RV_kerneltable.h"
#include "engine/core/RV_samplers.h"
#include "engine/core/RV_textures.h"

namespace
{
const RV_OpSlot s_flagSlots[] = {
    RV_OpSlider("Typ", 360.0f, 391.0f, "", 0.0f).captions("idx1", "idx7").texture(),
    RV_OpSlider("Intensität", 0.0f, 100.0f, "%", 0.25f).captions("niedrig", "hoch"),
    RV_OpCombo(),
    RV_OpGeometry(),
};
const RV_OpSlot s_motivSlots[] = {
    RV_OpSlider("Typ", 420.0f, 429.0f, "", 0.0f).captions("idx1", "idx7").texture(),
    RV_OpSlider("Intensität", 0.0f, 100.0f, "%", 0.25f).captions("niedrig", "hoch"),
    RV_OpCombo(),
    RV_OpGeometry(),
};
const RV_OpSlot s_hwMotivSlots[] = {
    RV_OpSlider("Typ", 480.0f, 497.0f, "", 0.0f).captions("idx1", "idx7").texture(),
    RV_OpSlider("Intensität", 0.0f, 100.0f, "%", 0.25f).captions("niedrig", "hoch"),
    RV_OpCombo(),
    RV_OpGeometry(),
};

struct OverlayValues : RV_OpValues
{
    float scale = 1.0f;  // flag: texture scale
    float intensity = 0;
    int textureWidth = 1, textureHeight = 1;
    const uint8_t* texture = nullptr;
};

int runOverlay(int width, int height, const uint16_t* source, uint16_t* dest, RV_Params* params, int base,
               int span, RV_TaskFunc task)
{
    OverlayValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_OPSPLIT_STRIPE);
    if (!run.ready())
        return run.result();
    const int slot = RV_OverlayTextureSlot(base, span, params->p[0][0]);
    const int tw = RV_UI_GetTextureSizeX(slot), th = RV_UI_GetTextureSizeY(slot);
    const void* texture = RV_UI_GetTexturePointer(slot);
    if (!texture || tw < 1 || th < 1 || RV_UI_GetTextureItemsize(slot) != 3 || !run.useScratchTarget())
        return RV_ERR_NOMEM;
    v.scale = 1.0f;
    v.intensity = params->p[1][0];
    v.textureWidth = tw;
    v.textureHeight = th;
    v.texture = static_cast<const uint8_t*>(texture);
    run.rowPass(task, 4);
    return run.finish();
}

// Texture coordinates stay finite and far inside the int range.
inline float finiteCoordinate(float c)
{
    return c > -1.0e6f ? (c < 1.0e6f ? c : 1.0e6f) : -1.0e6f;
}

void motifRows(const TaskFuncParams& tp)
{
    const OverlayValues& v = RV_OpValuesOf<OverlayValues>(tp);
    float sx = 1.0f, sy = 1.0f;
    RV_MotifCrop(v.width, v.height, v.textureWidth, v.textureHeight, &sx, &sy);
    const float a = v.intensity, keep = 1.0f - a;
    const float tw = (float)v.textureWidth, th = (float)v.textureHeight;
    const size_t stride = (size_t)v.width * 3;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const uint16_t* src = v.source + (size_t)y * stride;
        uint16_t* out = v.target + (size_t)y * stride;
        const float tv = (((float)y / (float)v.height - 0.5f) * sy + 0.5f) * th;
        for (int x = 0; x < v.width; ++x)
        {
            const float tu = (((float)x / (float)v.width - 0.5f) * sx + 0.5f) * tw;
            const RV_float3 t = RV_tex2D8intBilinearSeemless(v.textureWidth, v.textureHeight, v.texture, tu, tv);
            const uint16_t* s = src + (size_t)x * 3;
            uint16_t* o = out + (size_t)x * 3;
            const float sr = s[0] * RV_INV65535, sg = s[1] * RV_INV65535, sb = s[2] * RV_INV65535;
            o[0] = RV_ChannelFromUnit(sr * t.x * a + sr * keep);
            o[1] = RV_ChannelFromUnit(sg * t.y * a + sg * keep);
            o[2] = RV_ChannelFromUnit(sb * t.z * a + sb * keep);
        }
    }
}
}  // namespace

const RV_OpDescriptor RV_FlagsDescriptor = {"RV_calcPixelFlags", "Flaggen", s_flagSlots, 4};
const RV_OpDescriptor RV_MotivDescriptor = {"RV_calcPixelMotiv", "Motive (Fußball)", s_motivSlots, 4};
const RV_OpDescriptor RV_HWMotivDescriptor = {"RV_calcPixelHWMotiv", "Motive (Halloween)", s_hwMotivSlots, 4};

// ------------------------------------------------------------------ kernel records
namespace
{
constexpr RV_KernelRecord s_kernelRecords[] = {
    RV_Kernel("RV_calcPixelFlags", RV_calcPixelFlags, &RV_FlagsDescriptor)
        .geometry(3).with(RV_KERNEL_CPU_ALWAYS),
    RV_Kernel("RV_calcPixelMotiv", RV_calcPixelMotiv, &RV_MotivDescriptor)
        .geometry(3).with(RV_KERNEL_CPU_ALWAYS),
    RV_Kernel("RV_calcPixelHWMotiv", RV_calcPixelHWMotiv, &RV_HWMotivDescriptor)
        .geometry(3).with(RV_KERNEL_CPU_ALWAYS),
};
}  // namespace
RV_KERNEL_FAMILY(RV_Family_overlays, s_kernelRecords);

int RV_OverlayTextureSlot(int base, int span, float slot)
{
    const int offset = RV_OpFixed(span * slot + 0.05f, 1.0f);
    return base + RV_imin(span, RV_imax(0, offset));
}

void RV_MotifCrop(int width, int height, int textureWidth, int textureHeight, float* sx, float* sy)
{
    const float A = (float)width / (float)height;
    const float T = (float)textureWidth / (float)textureHeight;
    if (A < T)
    {
        *sx = A / T;
        *sy = 1.0f;
    }
    else
    {
        *sx = 1.0f;
        *sy = T / A;
    }
}

void RV_Task_calcPixelFlagsReduced(TaskFuncParams tp)
{
    const OverlayValues& v = RV_OpValuesOf<OverlayValues>(tp);
    const float a = v.intensity, keep = 1.0f - a;
    const float fu = (1.0f / (float)v.width) * v.scale * (float)v.textureWidth;
    const float fv = (1.0f / (float)v.height) * v.scale * (float)v.textureHeight;
    const size_t stride = (size_t)v.width * 3;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const uint16_t* src = v.source + (size_t)y * stride;
        uint16_t* out = v.target + (size_t)y * stride;
        const float tv = finiteCoordinate((float)y * fv);
        for (int x = 0; x < v.width; ++x)
        {
            const RV_float3 t = RV_tex2D8intBilinearSeemless(v.textureWidth, v.textureHeight, v.texture,
                                                             finiteCoordinate((float)x * fu), tv);
            const uint16_t* s = src + (size_t)x * 3;
            uint16_t* o = out + (size_t)x * 3;
            o[0] = RV_ChannelFromUnit(a * t.x + s[0] * RV_INV65535 * keep);
            o[1] = RV_ChannelFromUnit(a * t.y + s[1] * RV_INV65535 * keep);
            o[2] = RV_ChannelFromUnit(a * t.z + s[2] * RV_INV65535 * keep);
        }
    }
}

void RV_Task_calcPixelMotivReduced(TaskFuncParams tp)
{
    motifRows(tp);
}

void RV_Task_calcPixelHWMotivReduced(TaskFuncParams tp)
{
    motifRows(tp);
}

int RV_calcPixelFlags(int width, int height, const uint16_t* source, uint16_t* dest, int, int, RV_Params* params)
{
    return runOverlay(width, height, source, dest, params, 360, 31, RV_Task_calcPixelFlagsReduced);
}

int RV_calcPixelMotiv(int width, int height, const uint16_t* source, uint16_t* dest, int, int, RV_Params* params)
{
    return runOverlay(width, height, source, dest, params, 420, 9, RV_Task_calcPixelMotivReduced);
}

int RV_calcPixelHWMotiv(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                        RV_Params* params)
{
    return runOverlay(width, height, source, dest, params, 480, 17, RV_Task_calcPixelHWMotivReduced);
}
