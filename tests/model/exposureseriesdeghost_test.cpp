/*
 * Tests ghost detection and the widening of a series with too little brightness range. Exposures
 * are made from one generated texture, so a painted block or a change of brightness is the sole
 * difference between them. The tests run CalcDeGhostWeights or OptimizeLatitudeExpose and then
 * read the results straight from the exposures' weight maps and buffers.
 */
#include "services/optionswindowstate.h"
#include "engine/RV_engine.h"
#include "model/exposureseries.h"
#include "model/rawdevelopmentstate.h"
#include "tests/support/harness.h"
#include "tests/support/seriesfixture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace
{
using Series = hdrtest::TestSeries;

hdrtest::Image withBlock(hdrtest::Image image, int x0, int y0, int size, uint16_t value)
{
    for (int y = y0; y < y0 + size; ++y)
        for (int x = x0; x < x0 + size; ++x)
            for (int c = 0; c < 3; ++c)
                image.at(x, y, c) = value;
    return image;
}

// Clamps before the cast because the factor can exceed 1. Clipped samples lower the average, so
// the luminance reached can fall short of the requested one.
hdrtest::Image scaledTo(const hdrtest::Image& src, float factor)
{
    hdrtest::Image out = src;
    for (uint16_t& v : out.pixels)
        v = (uint16_t)std::min(65535.0f, (float)v * factor);
    return out;
}

// Compares against zero instead of testing for positive values, so a negative weight stored in the
// unsigned map counts as painted.
int paintedPixels(const unsigned short* map, size_t count)
{
    return (int)std::count_if(map, map + count, [](unsigned short v) { return v != 0; });
}

float previewLuminance(const Series& s, const CExposure* e)
{
    return RV_UI_GetAverageLuminanceFull(e->m_pusBufferPrev, (float)s.m_uiWidthPrev, (float)s.m_uiHeightPrev);
}
}  // namespace

// No exposure is marked as master, so the first one serves as reference and its map stays empty,
// as does that of the identical copy. The copy with the white block must be marked in the preview
// map and in the full-size map.
TEST(SeriesDeGhosting, WithoutMasterTheFirstExposureIsTheReference)
{
    const int w = 128, h = 96;
    Series s(w, h);
    const int pw = (int)s.m_uiWidthPrev, ph = (int)s.m_uiHeightPrev;
    const hdrtest::Image full = hdrtest::makeTexture(w, h, 21);
    CExposure* reference = s.add(full);
    CExposure* ghosted = s.add(withBlock(full, 40, 30, 30, 65535));
    CExposure* same = s.add(full);
    g_sRAWDevelopmentState.m_bDeGhostLocalCheckBox = false;

    s.CalcDeGhostWeights(0.5f);

    EXPECT_EQ(paintedPixels(reference->m_pusMWeight, (size_t)w * h), 0);
    EXPECT_EQ(paintedPixels(same->m_pusMWeight, (size_t)w * h), 0);
    EXPECT_EQ(paintedPixels(same->m_pusMWeightPrev, (size_t)pw * ph), 0);
    EXPECT_GT(paintedPixels(ghosted->m_pusMWeightPrev, (size_t)pw * ph), 0);
    EXPECT_GT(paintedPixels(ghosted->m_pusMWeight, (size_t)w * h), 0);
    // Painted ghosts lower the weight: negative values in the signed map.
    const int16_t* map = reinterpret_cast<const int16_t*>(ghosted->m_pusMWeight);
    EXPECT_LT(*std::min_element(map, map + (size_t)w * h), 0);
    g_sRAWDevelopmentState = SRAWDevelopmentState();
}

TEST(SeriesLatitude, NarrowSeriesIsWidenedAndSpreadTwoExposuresAreKept)
{
    const int w = 96, h = 64;
    const hdrtest::Image texture = hdrtest::makeTexture(w, h, 8);
    const float textureLum = RV_UI_GetAverageLuminanceFull(texture.data(), (float)w, (float)h);

    // Three exposures with luminances near 0.30, 0.35 and 0.38.
    Series s(w, h);
    for (float target : {0.30f, 0.35f, 0.38f})
        s.add(scaledTo(texture, target / textureLum));
    std::vector<float> before;
    for (const CExposure* e : s.m_vExposures)
        before.push_back(previewLuminance(s, e));
    ASSERT_LT(before.back() - before.front(), 0.1f);

    s.OptimizeLatitudeExpose();

    // The outer exposures are pushed apart by reciprocal exponents: 0.30 to the power 5/3 gives
    // about 0.13 and 0.38 to the power 3/5 about 0.56. The inputs were measured before the call,
    // which rewrites the previews.
    const float low = std::pow(before.front(), 1.6666666f);
    const float high = std::pow(before.back(), 0.6f);
    EXPECT_NEAR(previewLuminance(s, s.m_vExposures[0]), low, 0.04f);
    EXPECT_NEAR(previewLuminance(s, s.m_vExposures[2]), high, 0.04f);
    EXPECT_LT(previewLuminance(s, s.m_vExposures[0]), previewLuminance(s, s.m_vExposures[1]));
    EXPECT_LT(previewLuminance(s, s.m_vExposures[1]), previewLuminance(s, s.m_vExposures[2]));

    // Two exposures are measured but not re-exposed.
    Series two(w, h);
    two.add(scaledTo(texture, 0.2f / textureLum));
    two.add(scaledTo(texture, 0.6f / textureLum));
    std::vector<std::vector<uint16_t>> pixels;
    for (const CExposure* e : two.m_vExposures)
        pixels.emplace_back(e->m_pusBuffer, e->m_pusBuffer + (size_t)w * h * 3);
    two.OptimizeLatitudeExpose();
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(std::equal(pixels[(size_t)i].begin(), pixels[(size_t)i].end(), two.m_vExposures[i]->m_pusBuffer));
}
