// What the effect tests share: running an effect into a marked destination
// and loading the generated base textures into the engine's slots.
#pragma once

#include "tests/support/operators.h"

#include <initializer_list>
#include <utility>

// Runs `kernel` on src into a picture that starts as the marker colour
// (1, 2, 3), so that pixels the effect leaves out show; expects `expected`.
hdrtest::Image run(const char* kernel, const hdrtest::Image& src, const RV_Params& p, int expected = RV_OK);
hdrtest::Image run(const RV_OpDescriptor& d, const hdrtest::Image& src, const RV_Params& p);

// The descriptor's defaults with `values` (slot, value) set.
RV_Params block(const RV_OpDescriptor& d, std::initializer_list<std::pair<int, float>> values = {});

// Puts the generated base texture of `slot` into the engine: texelBytes 3
// (8-bit RGB, the high bytes), 6 (RGB16) or 0 (the texture table's own size).
// It stays until the slot is filled again.
void loadBaseTexture(int slot, int texelBytes = 0);

// The correlation of the green channels of two pictures of one size.
double correlation(const hdrtest::Image& a, const hdrtest::Image& b);
