/*
 * Keeps engine textures in one fixed array of slots that every function here shares. A non-null
 * pixel pointer marks a slot as filled, and both freeing and the memory sum test it. Access by
 * number goes through one range check. Nothing here locks, so a slot must not be changed while
 * another thread reads it.
 */
#include "engine/core/RV_textures.h"

#include "engine/core/RV_memory.h"

#include <cstdint>

namespace
{
struct TextureSlot
{
    void* pixels;
    int32_t width;
    int32_t height;
    int32_t type;
    int32_t itemSize;
    uint32_t needed;
};

TextureSlot s_slots[RV_TEXTURE_SLOTS];

// The slot number taken as unsigned: negative numbers are out of range too.
TextureSlot* slotAt(int slot)
{
    return (unsigned int)slot < (unsigned int)RV_TEXTURE_SLOTS ? &s_slots[slot] : nullptr;
}
}  // namespace

// Drops the pointers without freeing them, so slots that still own buffers must be freed first.
void RV_UI_InitTexturesData()
{
    for (TextureSlot& s : s_slots)
    {
        s.pixels = nullptr;
        s.needed = 0;
        s.width = -1;
        s.height = -1;
    }
}

void RV_UI_SetTextureNeeded(int slot, unsigned int flag)
{
    if (TextureSlot* s = slotAt(slot))
        s->needed = flag;
}

unsigned int RV_UI_GetTextureNeeded(int slot)
{
    const TextureSlot* s = slotAt(slot);
    return s ? s->needed : 0;
}

void RV_UI_AllocTextureData(int slot, int width, int height, int itemSize, int type)
{
    TextureSlot* s = slotAt(slot);
    if (!s)
        return;
    // Runs before the size check, so a refused size also releases the old buffer; the needed flag
    // survives.
    RV_UI_FreeTextureData(slot);
    // Tested before the casts to size_t, which would turn a negative value into a huge one.
    if (width <= 0 || height <= 0 || itemSize <= 0)
        return;
    s->pixels = RV_Alloc(RV_SafeSize((size_t)width, (size_t)height, (size_t)itemSize));
    if (!s->pixels)
        return;
    s->width = width;
    s->height = height;
    s->type = type;
    s->itemSize = itemSize;
}

void RV_UI_SetTextureData(int slot, int width, int height, void* pixels, int itemSize)
{
    if (TextureSlot* s = slotAt(slot))
    {
        s->pixels = pixels;
        s->width = width;
        s->height = height;
        s->itemSize = itemSize;
    }
}

void RV_UI_FreeTextureData(int slot)
{
    TextureSlot* s = slotAt(slot);
    // An already empty slot keeps its other fields as they are.
    if (!s || !s->pixels)
        return;
    RV_Free(s->pixels);
    s->pixels = nullptr;
    s->width = -1;
    s->height = -1;
    s->type = -1;
    s->itemSize = 0;
}

void RV_UI_FreeTexturesData()
{
    for (TextureSlot& s : s_slots)
    {
        RV_Free(s.pixels);
        s.pixels = nullptr;
        s.width = -1;
        s.height = -1;
    }
}

void* RV_UI_GetTexturePointer(int slot)
{
    const TextureSlot* s = slotAt(slot);
    return s ? s->pixels : nullptr;
}

int RV_UI_GetTextureSizeX(int slot)
{
    const TextureSlot* s = slotAt(slot);
    return s ? s->width : -1;
}

int RV_UI_GetTextureSizeY(int slot)
{
    const TextureSlot* s = slotAt(slot);
    return s ? s->height : -1;
}

int RV_UI_GetTextureTyp(int slot)
{
    const TextureSlot* s = slotAt(slot);
    return s ? s->type : -1;
}

int RV_UI_GetTextureItemsize(int slot)
{
    const TextureSlot* s = slotAt(slot);
    return s ? s->itemSize : -1;
}

double RV_UI_GetTextureMemory()
{
    double total = 0.0;
    for (const TextureSlot& s : s_slots)
    {
        // The pointer test matters because a freed slot may keep its item size: -1 * -1 * 8 would
        // add 8 bytes. Widening the first factor keeps 20000 * 20000 * 8 from overflowing 32 bits.
        if (s.pixels)
            total += (double)((int64_t)s.width * s.height * s.itemSize);
    }
    return total;
}
