// What the view tests share: the background colour for a scope and
// 8-bit ARGB values of test pictures.
#pragma once

#include "tests/support/harness.h"

#include "engine/RV_engine.h"

#include <cstdint>

// Sets the views' background colour for a scope; the previous one is back afterwards.
struct BackgroundScope
{
    unsigned int previous = RV_UI_GetBackgroundColor();
    explicit BackgroundScope(unsigned int colour) { RV_UI_SetBackgroundColor(colour); }
    ~BackgroundScope() { RV_UI_SetBackgroundColor(previous); }
};

// Opaque grey of level v (0..255) as ARGB.
inline uint32_t grey(uint32_t v)
{
    return 0xFF000000u | v * 0x010101u;
}

// The pixel (x, y) of a 16-bit picture as opaque 8-bit ARGB (high bytes).
inline uint32_t argbOf(const hdrtest::Image& image, int x, int y)
{
    return 0xFF000000u | (uint32_t)(image.at(x, y, 0) >> 8) << 16 | (uint32_t)(image.at(x, y, 1) >> 8) << 8 |
           (uint32_t)(image.at(x, y, 2) >> 8);
}
