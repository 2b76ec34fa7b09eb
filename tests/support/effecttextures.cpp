/*
 * Gives operator tests computed textures, in two ways that differ in ownership. ScopedTexture
 * allocates its own buffer, registers it and frees it again, while fillTableTextures lets the
 * registry allocate and then writes into that memory. Both lay texels out row by row with three
 * values each, computed on the 16-bit scale and cut to the high byte for 8-bit slots.
 */
#include "tests/support/effecttextures.h"

#include "engine/core/RV_memory.h"
#include "engine/core/RV_textures.h"
#include "model/texturetable.h"

#include <cmath>

namespace hdrtest
{
// The slot's present pointer and sizes are read in the initialisers, before the body replaces
// them.
ScopedTexture::ScopedTexture(int slot, int width, int height, int texelBytes, const Fill& fill)
    : m_slot(slot), m_pixels(RV_Alloc((size_t)width * height * texelBytes)),
      m_previous(RV_UI_GetTexturePointer(slot)), m_previousWidth(RV_UI_GetTextureSizeX(slot)),
      m_previousHeight(RV_UI_GetTextureSizeY(slot)), m_previousItemSize(RV_UI_GetTextureItemsize(slot))
{
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c)
            {
                const size_t i = ((size_t)y * width + x) * 3 + c;
                const uint16_t v = fill(x, y, c);
                if (texelBytes == 3)
                    static_cast<uint8_t*>(m_pixels)[i] = (uint8_t)(v >> 8);
                else
                    static_cast<uint16_t*>(m_pixels)[i] = v;
            }
    RV_UI_SetTextureData(slot, width, height, m_pixels, texelBytes);
}

ScopedTexture::~ScopedTexture()
{
    // The slot is switched back before the buffer is freed, so it isn't left referring to released
    // pixels.
    RV_UI_SetTextureData(m_slot, m_previousWidth, m_previousHeight, m_previous, m_previousItemSize);
    RV_Free(m_pixels);
}

void fillTableTextures()
{
    for (const HDRTextureTable::SEntry& e : HDRTextureTable::Entries())
    {
        if (RV_UI_GetTexturePointer(e.slot))
            continue;
        // Sizes run from 24 to 30 by 19 to 23, so width and height always differ; slot 10 gets 27
        // x 19.
        const int w = 24 + e.slot % 7, h = 19 + e.slot % 5;
        const int itemSize = e.eightBit ? 3 : 6;
        RV_UI_AllocTextureData(e.slot, w, h, itemSize, e.type);
        void* p = RV_UI_GetTexturePointer(e.slot);
        if (!p)
            continue;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
            {
                // A bright centre falling to black at the edges, tinted per slot.
                const float dx = (float)x / (float)(w - 1) - 0.5f, dy = (float)y / (float)(h - 1) - 0.5f;
                // Light reaches zero at a distance of about 0.45 from the centre, so even the
                // middle of each side, at 0.5, is black.
                const float light = std::fmax(0.0f, 1.0f - 2.2f * std::sqrt(dx * dx + dy * dy));
                for (int c = 0; c < 3; ++c)
                {
                    // The tint takes one of four steps from 0.6 to 1 and changes every five
                    // columns. The channel offsets 0, 3 and 6 differ modulo 4, so the three
                    // channels of a texel never share a step.
                    const float tint = 0.6f + 0.4f * (float)((e.slot + c * 3 + x / 5) % 4) / 3.0f;
                    const uint16_t v = (uint16_t)(light * tint * 65535.0f);
                    const size_t i = ((size_t)y * w + x) * 3 + c;
                    if (itemSize == 3)
                        static_cast<uint8_t*>(p)[i] = (uint8_t)(v >> 8);
                    else
                        static_cast<uint16_t*>(p)[i] = v;
                }
            }
    }
}
}  // namespace hdrtest
