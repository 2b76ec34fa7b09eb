// The structure overlays on a real photograph at preview size, with the
// generated base textures and the catalogue defaults (plus a few settings
// that show more). The results are written as PNG for a person to look at;
// the checks are coarse: every overlay changes the picture, the vignette
// darkens the corners more than the middle, the film frame and the
// double exposure keep the picture recognisable.
#include "tests/engine/effects/effectruns.h"
#include "tests/support/operators.h"

#include "engine/core/RV_textures.h"
#include "tools/texturegen/basetextures.h"

#include <QDir>

#include <cmath>

using hdrtest::Image;

namespace
{

// Uses the green channel alone as luminance. The rectangle excludes x1 and y1 and must not be
// empty, as its area is the divisor.
double meanLuminance(const Image& img, int x0, int y0, int x1, int y1)
{
    double sum = 0.0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            sum += img.at(x, y, 1);
    return sum / ((double)(x1 - x0) * (y1 - y0));
}

}  // namespace

// Each overlay gets its own texture, settings and fresh copy of the halved photograph.
TEST(EffectsRealData, TheLivingRoomAtPreviewSize)
{
    HDR_SKIP_WITHOUT_SERIES("living_room1");
    const Image full =
        hdrtest::readImageFile(QDir(hdrtest::sharedSeriesDir("living_room1")).filePath("DSC_0073.png"));
    ASSERT_GT(full.width, 1);
    const Image src = hdrtest::halved(full);
    const QString out = hdrtest::artefactDir("effects_living_room");
    ASSERT_TRUE(hdrtest::writeImageFile(src, QDir(out).filePath("source.png"), 8));

    struct Run
    {
        const RV_OpDescriptor* descriptor;
        int slot;
        std::vector<std::pair<int, float>> values;
        const char* file;
        bool recognisable;  // the picture stays (correlation above 0.6)
    };
    // The slot must be the one the operator derives from value 0, or it finds no texture and
    // fails. For slots 280 to 291, 1/11 of the 11 steps gives 281; the runs that leave value 0 at
    // its default name the first slot of their range.
    const Run runs[] = {
        {&RV_StructureToneDescriptor, 140, {{2, 0.6f}}, "tone.png", true},
        {&RV_StructureLightDescriptor, 110, {}, "light.png", true},
        {&RV_StructureDoubleDescriptor, 281, {{0, 1.0f / 11.0f}}, "double.png", true},
        {&RV_StructureDoubleDescriptor, 280, {{4, 0.3f}}, "double_itself.png", false},
        {&RV_StructureSpotDescriptor, 760, {}, "spot.png", true},
        {&RV_StructureVignetteDescriptor, 240, {{2, 0.5f}}, "vignette.png", true},
        {&RV_StructureFilmframeDescriptor, 300, {}, "filmframe.png", true},
        {&RV_StructureProjectionDescriptor, 340, {}, "projection.png", false},
        {&RV_StructureGlowDescriptor, 600, {{1, 0.2f}}, "glow.png", true},
        {&RV_StructureFireworkDescriptor, 720, {{1, 0.8f}}, "firework.png", true},
        {&RV_FaultExposureDescriptor, 680, {}, "lightleak.png", true},
        {&RV_LightBorderDescriptor, 630, {}, "lightframe.png", true},
        {&RV_StructureWaveDescriptor, 400, {}, "wave.png", true},
        {&RV_StructurePuzzleDescriptor, 33, {}, "puzzle.png", true},
        {&RV_StructureMetalDescriptor, 25, {}, "metal.png", true},
        {&RV_StructurePaperDescriptor, 18, {}, "paper.png", true},
        {&RV_StructureStoneDescriptor, 200, {{4, 0.3f}}, "stone.png", true},
        {&RV_StructureCrackDescriptor, 11, {}, "crack.png", true},
        {&RV_StructureLinenDescriptor, 46, {}, "linen.png", true},
        {&RV_StructureClothDescriptor, 4, {}, "cloth.png", true},
        {&RV_StructureDustDescriptor, 61, {{2, 0.6f}}, "dust.png", true},
    };
    for (const Run& r : runs)
    {
        SCOPED_TRACE(r.file);
        loadBaseTexture(r.slot);
        RV_Params p = hdrtest::operatorBlock(*r.descriptor);
        // Applied on top of the defaults, so a run lists only the values in which it differs.
        for (const auto& v : r.values)
            p.p[v.first][0] = v.second;
        // Matches the halving of the photograph above.
        p.previewscalingfactor = 0.5f;
        Image dst = src;
        ASSERT_EQ(hdrtest::runOperator(r.descriptor->kernel, dst, dst, p), RV_OK);
        EXPECT_TRUE(hdrtest::writeImageFile(dst, QDir(out).filePath(r.file), 8));
        // One differing sample is enough to pass; how strong the overlay is does not matter here.
        EXPECT_NE(dst.pixels, src.pixels);
        if (r.recognisable)
        {
            // Correlation ignores an even change of brightness or contrast, so an overlay may
            // darken the whole picture and still pass; what lowers it is structure that hides the
            // photograph.
            EXPECT_GT(correlation(src, dst), 0.6);
        }
        if (r.descriptor == &RV_StructureVignetteDescriptor)
        {
            const int w = src.width, h = src.height;
            // Dividing by the same area of the source cancels the photograph's own light and dark
            // parts. A corner going from 100 to 60 gives 0.6, a middle going from 120 to 114 gives
            // 0.95, and 0.6 is below 0.95 x 0.95 = 0.9025.
            const double corner = meanLuminance(dst, 0, 0, w / 8, h / 8) / meanLuminance(src, 0, 0, w / 8, h / 8);
            // The middle spans the central quarter of each side: 300 to 500 at a width of 800,
            // against 0 to 100 for the corner.
            const double middle = meanLuminance(dst, w * 3 / 8, h * 3 / 8, w * 5 / 8, h * 5 / 8) /
                                  meanLuminance(src, w * 3 / 8, h * 3 / 8, w * 5 / 8, h * 5 / 8);
            EXPECT_LT(corner, middle * 0.95);
        }
        // Empties the slot before the next run, so the textures do not pile up in the engine.
        RV_UI_FreeTextureData(r.slot);
    }
    // The run with slot 280 leaves a private copy of the photograph in the double exposure
    // operator; dropping it keeps that state out of later tests.
    RV_StructureDoubleForget();
}
