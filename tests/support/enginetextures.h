// Engine textures for operator tests: a slot of the texture registry filled
// with a test picture for a scope, and every empty slot filled at once for
// the suites that run all texture operators.
#pragma once

#include "tests/support/harness.h"

namespace hdrtest
{
// Puts `picture` (RGB16, item size 6) into texture slot `slot` for the scope;
// afterwards the slot is empty again.
class TextureSlot
{
public:
    TextureSlot(int slot, const Image& picture);
    ~TextureSlot();
    TextureSlot(const TextureSlot&) = delete;
    TextureSlot& operator=(const TextureSlot&) = delete;

private:
    int m_slot;
};

// Fills every empty slot with a `size` x `size` textured RGB16 picture (seeded
// by the slot number); slots already holding a picture keep it. The engine's
// release frees them.
void fillEmptyTextureSlots(int size = 40);
}  // namespace hdrtest
