// The texture registry: 1024 numbered slots of engine textures.
//
// The application marks the slots its operators will use, loads texture files
// into them on the main thread, and texture operators read them by number.
// The registry owns the pixel buffers (allocated with RV_Alloc, freed with
// RV_Free). Slot numbers outside 0..1023 are refused: setters do nothing,
// the pointer getter returns null, the size, type and item-size getters -1
// and the needed getter 0.
#pragma once

enum
{
    RV_TEXTURE_SLOTS = 1024
};

// Every slot empty: pointer null, needed 0, width and height -1.
void RV_UI_InitTexturesData();

void RV_UI_SetTextureNeeded(int slot, unsigned int flag);
unsigned int RV_UI_GetTextureNeeded(int slot);

// Frees the slot, then allocates width * height * itemSize bytes (not
// cleared). On success records width, height, type and item size; on failure
// (or for a size that is not positive) the slot stays empty.
void RV_UI_AllocTextureData(int slot, int width, int height, int itemSize, int type);
// Takes over a buffer from RV_Alloc with its width, height and item size; the
// type stays. The slot's previous buffer is not freed (the caller frees it).
void RV_UI_SetTextureData(int slot, int width, int height, void* pixels, int itemSize);
// Frees the slot's buffer: pointer null, width and height -1, type -1, item size 0.
void RV_UI_FreeTextureData(int slot);
// Frees every buffer: pointers null, width and height -1 (type and item size stay).
void RV_UI_FreeTexturesData();

void* RV_UI_GetTexturePointer(int slot);
int RV_UI_GetTextureSizeX(int slot);
int RV_UI_GetTextureSizeY(int slot);
int RV_UI_GetTextureTyp(int slot);
int RV_UI_GetTextureItemsize(int slot);
// Sum of width * height * item size over the slots holding a buffer, in bytes.
double RV_UI_GetTextureMemory();
