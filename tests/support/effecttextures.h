// Engine textures for operator tests: a texture of one's own in one slot for
// a scope, or small stand-ins in every slot of the texture table for suites
// that run every kernel.
#pragma once

#include <cstdint>
#include <functional>

namespace hdrtest
{
// Puts a width x height texture into `slot` for a scope: texelBytes 3
// (8-bit RGB, keeping the high byte of each value) or 6 (RGB16), each value
// from fill(x, y, channel) on the 16-bit scale. The slot's previous texture
// is back afterwards.
class ScopedTexture
{
public:
    using Fill = std::function<uint16_t(int x, int y, int channel)>;
    ScopedTexture(int slot, int width, int height, int texelBytes, const Fill& fill);
    ~ScopedTexture();
    ScopedTexture(const ScopedTexture&) = delete;
    ScopedTexture& operator=(const ScopedTexture&) = delete;

private:
    int m_slot;
    void* m_pixels;
    void* m_previous;
    int m_previousWidth, m_previousHeight, m_previousItemSize;
};

// Every slot of the texture table (model/texturetable.h) that is empty gets a
// small deterministic texture of its family's texel size: a few dozen texels
// a side, different in width and height, with colour, light and dark parts.
// Stays until the program ends.
void fillTableTextures();
}  // namespace hdrtest
