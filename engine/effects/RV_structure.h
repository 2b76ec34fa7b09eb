// The effect frame and the structure overlay model: what the effect
// operators share on top of the operator frame (engine/core/RV_operatorframe.h).
//
// Effect frame. A driver
//   1. reads every slot it needs at entry, each clamped to 0..1 (RV_FxSlot;
//      a value that is not a number counts as 0), curves through RV_FxCurve;
//   2. resolves its texture with RV_FxTexture (slot rule of the "Typ"
//      slider, the texel size of its slot family and, where the operator
//      needs it, a size limit): an empty or unusable slot gives -1 before
//      anything is written;
//   3. opens an RV_OpRun with RV_FXSPLIT (every table band is queued, empty
//      or not), takes the scratch buffer and its own blocks, turns its
//      texture (a failed turn is a failed allocation: -1, nothing written),
//   4. runs its table pass, then its row task in the row pass's batches with
//      progress after batches 0, 4, 8, .. (RV_FX_PROGRESS_PERIOD); the last
//      stripe always ends at the image height,
//   5. returns finish(): the work image is copied into the destination.
//
// Structure model. Texture placements (window, stretched, placed), the
// texture colour adjustment (hue rotation and saturation shift) and the
// masked write are below; each operator's file gives its own formula.
#pragma once

#include <cmath>
#include <cstdint>

#include "engine/core/RV_math.h"
#include "engine/core/RV_operatorframe.h"
#include "engine/core/RV_samplers.h"

constexpr RV_OpSplitRules RV_FXSPLIT = RV_OPSPLIT_STRIPE;
enum
{
    RV_FX_PROGRESS_PERIOD = 4,
    RV_FX_TEXEL8 = 3,    // bytes per texel of an 8-bit RGB slot
    RV_FX_TEXEL16 = 6,   // bytes per texel of an RGB16 slot
};

// A slot value clamped to 0..1; not a number gives 0.
inline float RV_FxSlot(float v)
{
    if (v > 0.0f)
        return v < 1.0f ? v : 1.0f;
    return 0.0f;
}

// The twelve curve values of a spline slot, each clamped to 0..1.
struct RV_FxCurve
{
    float points[12];
    explicit RV_FxCurve(const float* slot)
    {
        for (int i = 0; i < 12; ++i)
            points[i] = RV_FxSlot(slot[i]);
    }
};

// The texture slot of a "Typ" slider of catalogue range first..last:
// (int)(p (last - first) + 0.05) + first, p clamped to 0..1.
inline int RV_FxTextureSlot(float p, int first, int last)
{
    return (int)(RV_FxSlot(p) * (float)(last - first) + 0.05f) + first;
}

// A texture of the registry, checked before any sampling.
struct RV_FxTexture
{
    const void* pixels = nullptr;
    int width = 0;
    int height = 0;

    // The slot's texture when it holds pixels of `texelBytes` bytes (3 or 6)
    // and a positive size; otherwise pixels stays null.
    RV_FxTexture(int slot, int texelBytes);
    bool valid() const { return pixels != nullptr; }
    const uint8_t* texels8() const { return static_cast<const uint8_t*>(pixels); }
    const uint16_t* texels16() const { return static_cast<const uint16_t*>(pixels); }
};

// The texture colour adjustment: hue shift h (turns), saturation shift s;
// with keepBright (light and the placed overlays) a raised saturation is
// pulled back toward the texel's own colour by its mean brightness.
RV_float3 RV_FxAdjustColour(RV_float3 c, float h, float s, bool keepBright);

// Window placement: the part z of the texture, shifted by the position
// (px, py), as texel coordinates of a tw x th texture.
inline float RV_FxWindow(float relative, float z, float position, int size)
{
    return (relative * z + (1.0f - z) * (1.0f - position)) * (float)size;
}

// The toning's window fraction for the turn parameter a: as much of the
// turned texture as keeps its black corners outside (0.95 unturned and at
// quarter turns, 0.525 at 45 degrees).
inline float RV_FxToneWindow(float a)
{
    const float g = std::fmod(std::fabs(a - 0.5f), 0.25f);
    return 0.95f - 0.85f * (0.5f - std::fabs(0.5f - 4.0f * g));
}

// A channel 0..1 of an RGB16 pixel.
inline RV_float3 RV_FxPixel(const uint16_t* px)
{
    return RV_float3{(float)px[0] * RV_INV65535, (float)px[1] * RV_INV65535, (float)px[2] * RV_INV65535};
}

// The masked write: source (1 - m) + effect m per channel, clamped.
inline void RV_FxMaskedWrite(uint16_t* out, RV_float3 s, RV_float3 e, float m)
{
    out[0] = RV_OpToChannel(RV_OpMask(s.x, e.x, m));
    out[1] = RV_OpToChannel(RV_OpMask(s.y, e.y, m));
    out[2] = RV_OpToChannel(RV_OpMask(s.z, e.z, m));
}

// Turns an RGB16 buffer (a texture copy or a canvas) by theta degrees about
// its centre with the turn parameter a = 0.5 - theta / 360; black enters at
// the corners. Fills RV_temp_table, so it runs before any table pass.
// Returns RV_OK, or RV_ERR_NOMEM when the turn cannot get its memory.
int RV_FxTurn(int width, int height, const uint16_t* source, uint16_t* dest, float a);
