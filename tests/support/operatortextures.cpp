/*
 * Computes artwork textures from simple geometry and an integer hash, so every fill writes the
 * same pixels. Each generator allocates its fixed slots in the engine's registry and writes
 * through the pointer it gets back. The scope classes only decide when all slots are filled or
 * freed; they keep no copy of what a slot held before.
 */
#include "tests/support/operatortextures.h"

#include "engine/core/RV_textures.h"

#include <cmath>
#include <cstdint>

namespace hdrtest
{
namespace
{
uint32_t hash(uint32_t x, uint32_t y, uint32_t s)
{
    // Unsigned arithmetic wraps by definition, so results repeat everywhere. The shifts fold high
    // bits into the low 16, the only ones noise() uses.
    uint32_t h = x * 374761393u + y * 668265263u + s * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

float noise(int x, int y, int s)
{
    // Covers 0 to 1 with both ends included.
    return (float)(hash((uint32_t)x, (uint32_t)y, (uint32_t)s) & 0xFFFF) / 65535.0f;
}

uint16_t unit16(float v)
{
    // Clamps first, as converting an out-of-range float is undefined; the rest truncates, so 0.5
    // gives 32767.
    return (uint16_t)(v <= 0.0f ? 0 : (v >= 1.0f ? 65535 : (int)(v * 65535.0f)));
}

// Eight isometric cube sprites in bands of 64 rows: for size s a cube of
// half width 1 + 2 s (the cell without an edge), top face light, left face
// neutral (43690 keeps the colour), right face dark, red 0 outside.
void makeCubes()
{
    const int w = 512, h = 512;
    RV_UI_AllocTextureData(3, w, h, 6, 0);
    uint16_t* px = static_cast<uint16_t*>(RV_UI_GetTexturePointer(3));
    // Cleared first, because the loop below skips the pixels outside a cube and they must read as
    // red 0.
    for (int i = 0; i < w * h * 3; ++i)
        px[i] = 0;
    for (int s = 1; s <= 8; ++s)
    {
        // Size 1 gives 3 and size 8 gives 17, a cube 34 pixels wide that fits its 64-pixel cell.
        const float c = (float)(1 + 2 * s);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
            {
                const float u = ((float)x + 0.5f - c) / c, v = ((float)y + 0.5f - c) / c;  // -1..1 in the cell
                // Cuts out a hexagon: the height reaches 1 in the middle column and shrinks to 0.5
                // at the left and right edges.
                if (std::fabs(u) > 1.0f || std::fabs(v) > 1.0f - 0.5f * std::fabs(u))
                    continue;
                // Rows run downwards, so negative v is the upper part. At u = 0.5 the top face
                // ends at v = -0.25.
                const float shade = v < -0.5f * std::fabs(u) ? 1.3f : (u < 0.0f ? 1.0f : 0.7f);
                uint16_t* t = px + ((size_t)(64 * (s - 1) + y) * w + x) * 3;
                const uint16_t g = unit16(shade * 43690.0f / 65535.0f);
                // Red is kept at 1 or more inside the cube, since 0 marks the outside.
                t[0] = g ? g : 1;
                t[1] = g;
                t[2] = g;
            }
    }
}

// Brushes: soft elongated dabs with bristle streaks, green is the coverage.
void makeBrushes()
{
    for (int k = 0; k < 32; ++k)
    {
        const int slot = 440 + k, n = 64;
        RV_UI_AllocTextureData(slot, n, n, 6, 0);
        uint16_t* px = static_cast<uint16_t*>(RV_UI_GetTexturePointer(slot));
        // Each brush is turned 0.2 radians further than the last, and the stretch below repeats
        // after eight brushes, from 1.0 to 1.35.
        const float angle = 0.2f * (float)k, ca = std::cos(angle), sa = std::sin(angle);
        const float aspect = 1.0f + 0.05f * (float)(k % 8);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x)
            {
                const float u = ((float)x + 0.5f) / 32.0f - 1.0f, v = ((float)y + 0.5f) / 32.0f - 1.0f;
                // Rotates into the dab's own axes, then lengthens it along a and narrows it along
                // b by the same factor.
                const float a = (u * ca + v * sa) / aspect, b = (-u * sa + v * ca) * aspect;
                const float d = std::sqrt(a * a + b * b);
                float cover = d >= 0.95f ? 0.0f : 1.0f - d * d;
                // The noise depends on b alone, so each streak runs the length of the dab, at 0.7
                // to 1 of the coverage.
                cover *= 0.7f + 0.3f * noise((int)((b + 1.0f) * 24.0f), 0, slot);
                uint16_t* t = px + ((size_t)y * n + x) * 3;
                t[0] = t[1] = t[2] = unit16(cover);
            }
    }
}

// Chalk grains: 8-bit noise of a few scales.
void makeChalk()
{
    for (int k = 0; k < 4; ++k)
    {
        const int slot = 510 + k, n = 128;
        RV_UI_AllocTextureData(slot, n, n, 3, 1);
        uint8_t* px = static_cast<uint8_t*>(RV_UI_GetTexturePointer(slot));
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x)
            {
                // Odd k halves x, which makes the grains in slots 511 and 513 two pixels wide.
                const float g = 0.35f + 0.65f * noise(x >> (k & 1), y, slot);
                uint8_t* t = px + ((size_t)y * n + x) * 3;
                t[0] = t[1] = t[2] = (uint8_t)(g * 255.0f);
            }
    }
}

// Themes: 6 x 6 pictures of 32 x 32, each a gradient between two colours.
void makeThemes()
{
    for (int k = 0; k < 3; ++k)
    {
        const int slot = 540 + k, n = 192;
        RV_UI_AllocTextureData(slot, n, n, 6, 1);
        uint16_t* px = static_cast<uint16_t*>(RV_UI_GetTexturePointer(slot));
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x)
            {
                // Cells count row by row from 0 to 35: x = 70, y = 40 lies in cell 1 * 6 + 2 = 8.
                const int cell = (y / 32) * 6 + x / 32;
                // Divided by 31, not 32, so the last pixel of a cell reaches the end colour.
                const float fx = (float)(x % 32) / 31.0f, fy = (float)(y % 32) / 31.0f;
                uint16_t* t = px + ((size_t)y * n + x) * 3;
                for (int c = 0; c < 3; ++c)
                {
                    // The two colours take different hash columns, 0 to 2 and 3 to 5, so they vary
                    // independently. Odd cells blend across, even cells downwards.
                    const float a = noise(cell, c, slot), b = noise(cell, c + 3, slot);
                    t[c] = unit16(a + (b - a) * (cell % 2 ? fx : fy));
                }
            }
    }
}

void fillAll()
{
    makeCubes();
    makeBrushes();
    makeChalk();
    makeThemes();
}

// The slot numbers and counts repeat those of the generators and must change with them.
void freeAll()
{
    RV_UI_FreeTextureData(3);
    for (int k = 0; k < 32; ++k)
        RV_UI_FreeTextureData(440 + k);
    for (int k = 0; k < 4; ++k)
        RV_UI_FreeTextureData(510 + k);
    for (int k = 0; k < 3; ++k)
        RV_UI_FreeTextureData(540 + k);
}
}  // namespace

ArtworkTextures::ArtworkTextures()
{
    fillAll();
}

ArtworkTextures::~ArtworkTextures()
{
    // The slots end up empty even if they were filled before this scope began.
    freeAll();
}

void installArtworkTextures()
{
    fillAll();
}

EmptyTextureSlot::EmptyTextureSlot(int slot) : m_slot(slot)
{
    RV_UI_FreeTextureData(slot);
}

EmptyTextureSlot::~EmptyTextureSlot()
{
    // Refills all the artwork slots, not just the emptied one, so use this where the textures are
    // already installed; otherwise they stay filled after the scope. A slot that no generator
    // fills stays empty.
    fillAll();
}
}  // namespace hdrtest
