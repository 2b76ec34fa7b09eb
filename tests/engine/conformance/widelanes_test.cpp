// The vector paths of the neighbourhood loops on every target this processor
// runs, against one pixel at a time (the WideLanesMode setting off): the same
// bytes for every operator that has such a path, with and without panorama
// mode, on a textured picture wide enough that most pixels of a row go
// through the runs of lanes and the rest (the edges, the remainder of a row)
// through the per-pixel loop. Oil painting, detail recovery and the
// flattening denoise put pixels one step apart side by side, and
// black-and-white moves its window along the rows, whenever the setting is
// on. Pixel loops without a window (light and shadow, coloured light and
// shadow, the soft contrast's blend, a gradation curve's gain,
// brightness-contrast-gamma and colour intensity) take runs of pixels as
// well.
#include "engine/RV_engine.h"
#include "engine/core/RV_kerneltable.h"
#include "engine/core/RV_settings.h"
#include "tests/support/harness.h"
#include "tests/support/operators.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using hdrtest::Image;

namespace
{
struct WideCase
{
    const char* kernel;
    std::vector<std::pair<int, float>> values;  // (slot, element 0): radii of about 10 px at multiplier 0.5
};

TEST(WideLanes, BatchesGiveTheBytesOfOnePixelAtATime)
{
    const WideCase cases[] = {
        {"RV_calcPixelLocalContrast", {{0, 0.04f}, {1, 0.9f}}},
        {"RV_calcPixelLocalContour", {{0, 0.04f}, {1, 0.9f}}},
        {"RV_calcPixelEnhance", {{0, 0.04f}, {1, 1.0f}, {2, 0.5f}}},
        {"RV_calcPixelWaxPaint", {{0, 0.4f}}},
        {"RV_calcPixelPlastics", {{0, 0.4f}}},
        {"RV_calcPixelSoftRelief", {{0, 0.4f}, {3, 0.7f}}},
        {"RV_calcPixelImageSmooth", {{0, 0.04f}, {1, 0.6f}}},
        {"RV_calcPixelColorSmooth", {{0, 0.04f}}},
        {"RV_calcPixelColorContrast", {{0, 0.04f}, {1, 0.8f}}},
        {"RV_calcPixelOilpaint", {{0, 0.04f}}},
        {"RV_calcPixelDeNoiseRecover", {{0, 0.4f}, {1, 1.0f}}},
        {"RV_calcPixelDeNoiseFlatten", {{0, 0.4f}, {1, 0.5f}}},
        {"RV_calcPixelBlackWhite", {{0, 0.04f}, {1, 0.6f}}},
        // wider windows, several pixels a step: the columns of one class
        // move on together; at 0.4 every window reaches past both sides
        {"RV_calcPixelBlackWhite", {{0, 0.12f}, {1, 0.25f}}},
        {"RV_calcPixelBlackWhite", {{0, 0.4f}, {1, 0.9f}}},
        {"RV_calcPixelSharpen", {{0, 0.8f}}},
        // pixel loops a run at a time: both cuts of light and shadow
        // within the picture's levels, the soft contrast's map inverted and
        // not, the polarising filter's chain (its gradation curve's gain)
        {"RV_calcPixelLightShadow", {{0, 0.3f}, {1, 0.4f}, {2, 0.3f}, {3, 0.7f}}},
        {"RV_calcPixelColorLightShadow", {{0, 0.8f}, {1, 0.2f}}},
        {"RV_calcPixelSoftContrast", {}},
        {"RV_calcPixelSoftContrast", {{1, 0.8f}}},
        {"RV_calcPixelPolfilter", {}},
        // the optimiser's brightness, contrast and gamma (the gamma below and
        // above 1, contrast pushing channels past both ends of the table)
        // and its colour intensity (a weak and a strong curve)
        {"RV_calcPixelBasicTools", {{0, 0.6f}, {1, 0.9f}, {2, 0.3f}}},
        {"RV_calcPixelBasicTools", {{0, 0.3f}, {1, 0.4f}, {2, 0.8f}}},
        {"RV_calcPixelColorIntensity", {{0, 0.2f}}},
        {"RV_calcPixelColorIntensity", {{0, 0.9f}}},
        {"RV_calcPixelNeonLight", {}},
    };
    // 83 columns: with a reach of 10 the rows hold runs of lanes (three of
    // 16 with AVX-512) and a remainder between the cut windows at both edges.
    // A patch of luminance 0 (blue 3 alone rounds down to it) and a flat
    // grey patch as well: the sharpener treats a black centre and a flat
    // window apart.
    Image src = hdrtest::makeTexture(83, 27, 11);
    for (int y = 3; y < 9; ++y)
        for (int x = 20; x < 60; ++x)
            for (int k = 0; k < 3; ++k)
                src.pixels[((size_t)y * src.width + x) * 3 + k] = x < 40 ? (k == 2 ? 3 : 0) : 30000;
    // Reds around the neon light's key colour, from far to full.
    for (int y = 14; y < 20; ++y)
        for (int x = 5; x < 75; ++x)
        {
            uint16_t* px = &src.pixels[((size_t)y * src.width + x) * 3];
            px[0] = 52000;
            px[1] = px[2] = (uint16_t)(400 * x + 97 * y);
        }
    for (const WideCase& c : cases)
        for (const unsigned int panorama : {0u, 1u})
        {
            SCOPED_TRACE(c.kernel);
            SCOPED_TRACE(panorama);
            const hdrtest::PanoramaMode mode(panorama);
            const RV_KernelRecord* record = RV_FindKernel(c.kernel);
            ASSERT_TRUE(record && record->descriptor);
            RV_Params block = hdrtest::operatorBlock(*record->descriptor);
            for (const auto& [slot, value] : c.values)
                block.p[slot][0] = value;
            Image single;
            {
                const hdrtest::WideLanesMode off(0);
                single = hdrtest::operatorResult(c.kernel, src, block);
            }
            EXPECT_FALSE(single.pixels == src.pixels);
            hdrtest::forEachVectorTarget([&](const char*) {
                EXPECT_TRUE(hdrtest::operatorResult(c.kernel, src, block).pixels == single.pixels);
            });
        }
}
}  // namespace
