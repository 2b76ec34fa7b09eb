// Glass pane: the picture seen through a pane of structured glass. A tiling
// texture (engine texture slot 2, RGB16, loaded from "2d_structure.dat")
// both shifts the sample point (refraction) and lights the surface from a
// light position (shading). One row pass (progress every 4th batch) into a
// work image in the scratch buffer, copied over the destination; so it runs
// in place. Result 0, -1 when texture slot 2 holds no RGB16 picture or the
// work image cannot be had (destination untouched). Combo and geometry
// slots are not read.
//
// "Glasscheibe" (RV_calcPixelGlasStruct, type "geometry", pano 0):
//   slot 0 "Struktur" (1..100 %, "grob" .. "fein", 0.2): F = 2.5 v + 0.1 texture
//          repeats across the picture, the texture's origin at its centre
//   slot 1 "Brechung" (0..100 %, "gering" .. "hoch", 0.5): B = v
//   slot 2 "Lichtquelle" (0.9, 0.1): Lx = x - 0.5, Ly = y - 0.5
// Per pixel with (tr, tb) the red and blue of the texture (0..1): the surface
// normal (-(4 tr - 2), -(4 tb - 2), 1), shade = cos(normal, (Lx, Ly, 1)) - 1/2
// (-1/2 when facing away); the source sampled at (x + (tr - 1/2) 0.05 B width,
// y + (tb - 1/2) 0.05 B height), edge pixels repeated beyond the picture, and
// each channel times B^2 shade + 1, clamped to 0..1. "Brechung" 0 gives the
// picture through the float scale.
#include "engine/geometry/RV_geometry.h"
#include "engine/geometry/RV_geometrytasks.h"

#include "engine/core/RV_kerneltable.h"
#include "engine/core/RV_textures.h"

namespace
{
const RV_OpSlot s_glassSlots[] = {
    RV_OpSlider("Struktur", 1.0f, 100.0f, "%", 0.2f).captions("schwach", "stark"),
    RV_OpSlider("Brechung", 0.0f, 100.0f, "%", 0.5f).captions("gering", "stark"),
    RV_OpPosition("Lichtquelle", 0.9f, 0.1f),
    RV_OpCombo(),
    RV_OpGeometry(),
};

struct GlassValues : RV_OpValues
{
    const uint16_t* texture = nullptr;
    int tw = 1, th = 1;
    float F = 0, B = 0, Lx = 0, Ly = 0;
};

// A texture coordinate wrapped into [0, size) (0 for a value that is not a
// number or too large to have a fraction); inside it is left as it is.
inline float wrapTexture(float t, float size)
{
    if (t >= 0.0f && t < size)
        return t;
    if (!(fabsf(t) < 8.0e6f))
        return 0.0f;
    t = fmodf(t, size);
    if (t < 0.0f)
        t += size;
    return t < size ? t : 0.0f;
}

// A picture coordinate limited to [-1, size]: the clamped sampler reads the
// same edge pixels there as anywhere beyond; -1 for a value that is not a number.
inline float limit(float t, float size)
{
    return t > -1.0f ? (t < size ? t : size) : -1.0f;
}
}  // namespace

const RV_OpDescriptor RV_GlasStructDescriptor = {"RV_calcPixelGlasStruct", "Glasscheibe", s_glassSlots, 5};

// ------------------------------------------------------------------ kernel records
namespace
{
constexpr RV_KernelRecord s_kernelRecords[] = {
    RV_Kernel("RV_calcPixelGlasStruct", RV_calcPixelGlasStruct, &RV_GlasStructDescriptor)
        .geometry(4).with(RV_KERNEL_CPU_ALWAYS),
};
}  // namespace
RV_KERNEL_FAMILY(RV_Family_glass, s_kernelRecords);

void RV_Task_calcPixelGlasStructReduced(TaskFuncParams tp)
{
    const GlassValues& v = RV_OpValuesOf<GlassValues>(tp);
    const float w = (float)v.width, h = (float)v.height;
    const float tw = (float)v.tw, th = (float)v.th;
    const float L2 = v.Lx * v.Lx + v.Ly * v.Ly + 1.0f;
    const float ax = tw * ((1.0f / w) * v.F), ay = th * (v.F * (1.0f / h));
    const float ox = 0.5f * w * ax, oy = 0.5f * h * ay;
    const float kx = w * 0.05f * v.B, ky = v.B * (h * 0.05f);
    const float B2 = v.B * v.B;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        uint16_t* out = v.target + (size_t)y * v.width * 3;
        const float ty = wrapTexture((float)y * ay - oy, th);
        for (int x = 0; x < v.width; ++x, out += 3)
        {
            const float tx = wrapTexture((float)x * ax - ox, tw);
            const RV_float2 t = RV_tex2D16intBilinearSeemlessRB(v.tw, v.th, v.texture, tx, ty);
            const float nx = -(4.0f * t.x - 2.0f), ny = -(4.0f * t.y - 2.0f);
            const float dot = v.Lx * nx + v.Ly * ny + 1.0f;
            const float shade = dot > 0.0f ? dot / sqrtf((nx * nx + ny * ny + 1.0f) * L2) - 0.5f : -0.5f;
            const float sx = limit((float)x + (t.x - 0.5f) * kx, w);
            const float sy = limit((float)y + (t.y - 0.5f) * ky, h);
            const RV_float3 c = RV_tex2D16intBilinear(v.width, v.height, v.source, sx, sy);
            const float m = B2 * shade + 1.0f;
            out[0] = RV_ChannelFromUnit(m * c.x);
            out[1] = RV_ChannelFromUnit(m * c.y);
            out[2] = RV_ChannelFromUnit(m * c.z);
        }
    }
}

int RV_calcPixelGlasStruct(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                           RV_Params* params)
{
    GlassValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_OPSPLIT_STRIPE);
    if (!run.ready())
        return run.result();
    v.tw = RV_UI_GetTextureSizeX(RV_GLASS_TEXTURE_SLOT);
    v.th = RV_UI_GetTextureSizeY(RV_GLASS_TEXTURE_SLOT);
    v.texture = static_cast<const uint16_t*>(RV_UI_GetTexturePointer(RV_GLASS_TEXTURE_SLOT));
    // An 8-bit picture in the slot would be read beyond its end as RGB16.
    if (!v.texture || v.tw < 1 || v.th < 1 || RV_UI_GetTextureItemsize(RV_GLASS_TEXTURE_SLOT) != 6)
        return RV_ERR_NOMEM;
    if (!run.useScratchTarget())
        return RV_ERR_NOMEM;
    v.F = params->p[0][0] * 2.5f + 0.1f;
    v.B = params->p[1][0];
    v.Lx = params->p[2][0] - 0.5f;
    v.Ly = params->p[2][1] - 0.5f;
    run.rowPass(RV_Task_calcPixelGlasStructReduced, 4);
    return run.finish();
}
