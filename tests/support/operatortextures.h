// Synthetic engine textures for the operators that read texture slots: the
// cube sprites (slot 3), the brushes (440..471), the chalk grains (510..513,
// 8 bit) and the mosaic themes (540..542), in the formats the texture loader
// gives them. The real textures are files the program loads at start; tests
// put these in the registry for a scope (or for a whole test program through
// installArtworkTextures()) and the slots are emptied afterwards.
#pragma once

namespace hdrtest
{
class ArtworkTextures
{
public:
    ArtworkTextures();
    ~ArtworkTextures();
    ArtworkTextures(const ArtworkTextures&) = delete;
    ArtworkTextures& operator=(const ArtworkTextures&) = delete;
};

// Fills the slots once for the rest of the program (conformance suite).
void installArtworkTextures();

// Empties one slot for a scope and puts the synthetic texture back after.
class EmptyTextureSlot
{
public:
    explicit EmptyTextureSlot(int slot);
    ~EmptyTextureSlot();

private:
    int m_slot;
};
}  // namespace hdrtest
