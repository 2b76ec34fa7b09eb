/*
 * Copies test pictures into slots the registry allocates, either one slot for a scope or all the
 * empty ones at once.
 */
#include "tests/support/enginetextures.h"

#include "engine/core/RV_textures.h"

#include <cstring>

namespace hdrtest
{
namespace
{
// The picture must have three channels: the slot is allocated with 6 bytes per texel, and the copy
// takes its length from the picture.
bool put(int slot, const Image& picture)
{
    RV_UI_AllocTextureData(slot, picture.width, picture.height, 6, 0);
    void* pixels = RV_UI_GetTexturePointer(slot);
    if (!pixels)
        return false;
    std::memcpy(pixels, picture.pixels.data(), picture.pixels.size() * sizeof(uint16_t));
    return true;
}
}  // namespace

TextureSlot::TextureSlot(int slot, const Image& picture) : m_slot(slot)
{
    EXPECT_TRUE(put(slot, picture)) << "texture slot " << slot;
}

TextureSlot::~TextureSlot()
{
    RV_UI_FreeTextureData(m_slot);
}

void fillEmptyTextureSlots(int size)
{
    // The seed depends on the slot number, so the slots get different but repeatable pictures.
    for (int slot = 0; slot < RV_TEXTURE_SLOTS; ++slot)
        if (!RV_UI_GetTexturePointer(slot))
            put(slot, makeTexture(size, size, 1000u + (uint32_t)slot));
}
}  // namespace hdrtest
