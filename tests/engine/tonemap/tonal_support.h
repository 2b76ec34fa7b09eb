// Parameter blocks and runs for the tonal operator tests.
#pragma once

#include "tests/support/harness.h"

#include "engine/RV_engine.h"
#include "engine/core/RV_kerneltable.h"

#include <cstring>
#include <initializer_list>
#include <vector>

namespace tonaltest
{
using hdrtest::Image;

// The curve "Maskierung" in slot `slot` as a flat line at y (six points).
inline void setFlatCurve(RV_Params& p, int slot, float y)
{
    for (int i = 0; i < 6; ++i)
    {
        p.p[slot][2 * i] = 0.2f * (float)i;
        p.p[slot][2 * i + 1] = y;
    }
}

// A zeroed block with the engine's luminance weights and loop step, preview
// scale 1, and slot k element 0 from `sliders`.
inline RV_Params block(std::initializer_list<float> sliders)
{
    return hdrtest::makeKernelParams(sliders);
}

// Completes the block the way the kernel manager does (loop-step divisor,
// row half-widths `lx` for the registry's kernel size at unit multiplier
// `unit`) and runs `kernel` through the dispatcher; src and dst may be the
// same image.
inline int run(const char* kernel, const Image& src, Image& dst, RV_Params& p, float unit = 1.0f)
{
    hdrtest::KernelRunOptions options;
    options.unitKernelMultiplier = unit;
    return hdrtest::runKernel(kernel, src, dst, p, options);
}

// Runs `kernel` through the dispatcher with the block exactly as given.
inline int runAsIs(const char* kernel, const Image& src, Image& dst, RV_Params& p)
{
    return RV_UI_executeKernel(kernel, (uint32_t)src.width, (uint32_t)src.height, src.data(), dst.data(), 6, 6,
                               &p, -1, 0.0f, 1.0f);
}

// Every 16-bit value once, in a 256 x 256 image (all three channels).
inline Image allValues()
{
    Image img = hdrtest::makeImage(256, 256);
    for (int i = 0; i < 65536; ++i)
        for (int c = 0; c < 3; ++c)
            img.pixels[(size_t)i * 3 + c] = (uint16_t)((i + 21845 * c) & 0xFFFF);
    return img;
}

// The image with `columns` more columns on the left, copies of its first.
inline Image withColumnsOnTheLeft(const Image& img, int columns)
{
    Image wider = hdrtest::makeImage(img.width + columns, img.height);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < wider.width; ++x)
            for (int c = 0; c < 3; ++c)
                wider.at(x, y, c) = img.at(x < columns ? 0 : x - columns, y, c);
    return wider;
}

// Largest difference between two images of one size.
inline int maxDifference(const Image& a, const Image& b)
{
    int d = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i)
    {
        const int e = (int)a.pixels[i] - (int)b.pixels[i];
        d = e < 0 ? (-e > d ? -e : d) : (e > d ? e : d);
    }
    return d;
}

using hdrtest::PanoramaMode;
using AdaptiveMode = hdrtest::AdaptiveLumMode;
}  // namespace tonaltest
