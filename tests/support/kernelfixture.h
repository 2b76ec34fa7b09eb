// The fixture of the kernels' expected pictures (tests/engine/expected,
// tests/data/expected/kernels/): one generated 256 x 171 picture (stored as
// kernels/input.png) and every built kernel of the dispatch table at the
// defaults of its descriptor, with the texture registry filled the same way
// for every run of a program. Shared by the expected pictures and the tests
// that run the kernels under other settings (tests/engine/vector).
#pragma once

#include "tests/support/harness.h"

#include <string>
#include <vector>

namespace hdrtest
{
constexpr int kKernelPictureWidth = 256;
constexpr int kKernelPictureHeight = 171;

// The picture: what operators go wrong on, smooth gradients, vertical and
// horizontal edges, a bright frame, a patch of seeded noise and a dark
// corner (see kernelfixture.cpp).
Image kernelTestPicture();

// The names of the dispatch table's built kernels, in table order.
std::vector<std::string> builtKernels();

// Fills the texture registry as every run of the kernels finds it: the
// table's stand-ins, the artwork textures, the overlays, then every slot
// still empty. Once per program, before the first kernel.
void installKernelTextures();

// The kernel's result at its defaults on the picture (for a weight map its
// first channel halved) at `threads` engine threads, completed as the kernel
// manager completes a block; *result is the kernel's code.
Image kernelResultAtDefaults(const std::string& kernel, int threads, int* result);
}  // namespace hdrtest
