// The colour-cast, tint, palette and local colour operators on a real
// photograph (a living-room exposure under warm lamp light), in place as the
// pipeline runs them. The results are written as PNG for a person to look
// at beside the source; each run also checks the one property its operator
// promises on a real picture.
#include "tests/support/operators.h"

#include <QDir>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

using hdrtest::Image;

namespace
{
// Channel means on the 16-bit scale, 0 to 65535.
struct Means
{
    double r = 0, g = 0, b = 0;
};

Means means(const Image& img)
{
    Means m;
    // The image must not be empty: with n = 0 the divisions below give NaN.
    const size_t n = img.pixels.size() / 3;
    for (size_t i = 0; i < img.pixels.size(); i += 3)
        m.r += img.pixels[i], m.g += img.pixels[i + 1], m.b += img.pixels[i + 2];
    m.r /= n, m.g /= n, m.b /= n;
    return m;
}

// How far the mean colour is from grey, relative to its brightness.
double cast(const Image& img)
{
    // Sums the three distances from the grey mean and divides by that mean. Means of (30000,
    // 20000, 10000) give (10000 + 0 + 10000) / 20000 = 1; any grey gives 0, a single pure channel
    // 4. The floor of 1 keeps a black image from dividing by zero.
    const Means m = means(img);
    const double mean = (m.r + m.g + m.b) / 3.0;
    return (std::fabs(m.r - mean) + std::fabs(m.g - mean) + std::fabs(m.b - mean)) / std::max(1.0, mean);
}

struct CastRun
{
    const RV_OpDescriptor* descriptor;
    // Changes the block that operatorBlock has filled, so a setting left alone keeps its value
    // from there.
    std::function<void(RV_Params&)> settings;
    const char* file;
    // May be null, in which case the run only has to succeed and be written.
    std::function<void(const Image& src, const Image& out)> check;
};
}  // namespace

TEST(ColourCastRealData, TheLivingRoom)
{
    HDR_SKIP_WITHOUT_SERIES("living_room1");
    const Image src =
        hdrtest::readImageFile(QDir(hdrtest::sharedSeriesDir("living_room1")).filePath("DSC_0073.png"));
    ASSERT_GT(src.width, 0);
    const QString out = hdrtest::artefactDir("colourcast_living_room");
    ASSERT_TRUE(hdrtest::writeImageFile(src, QDir(out).filePath("source.png"), 8));
    const double before = cast(src);

    // The temperature checks compare blue over red, which cancels a plain change of brightness:
    // from a source ratio of 0.6, cold must exceed 0.78 and warm stay below 0.54. The chromatic
    // aberration check lets mean green move by about 1311 steps.
    const CastRun runs[] = {
        {&RV_ColorTemperatureDescriptor, [](RV_Params& p) { p.p[0][0] = 0.15f; }, "temperature_cold.png",
         [](const Image& s, const Image& o) { EXPECT_GT(means(o).b / means(o).r, means(s).b / means(s).r * 1.3); }},
        {&RV_ColorTemperatureDescriptor, [](RV_Params& p) { p.p[0][0] = 0.9f; }, "temperature_warm.png",
         [](const Image& s, const Image& o) { EXPECT_LT(means(o).b / means(o).r, means(s).b / means(s).r * 0.9); }},
        {&RV_DaytimeDescriptor, [](RV_Params& p) { p.p[0][0] = 0.9f; }, "daytime_evening.png",
         [](const Image& s, const Image& o) { EXPECT_LT(means(o).g, means(s).g); }},
        {&RV_LocalWhitebalanceDescriptor, [](RV_Params& p) { p.p[1][0] = 1.0f; }, "localwhitebalance.png",
         [before](const Image&, const Image& o) { EXPECT_LT(cast(o), before * 0.8); }},
        {&RV_ColorContrastDescriptor, [](RV_Params&) {}, "colorcontrast.png", nullptr},
        {&RV_ChromaticAberrationDescriptor, [](RV_Params& p) { p.p[1][0] = 1.0f; }, "chromaticaberration.png",
         [](const Image& s, const Image& o) { EXPECT_NEAR(means(o).g, means(s).g, 0.02 * 65535); }},
        {&RV_ColorTintDescriptor, [](RV_Params& p) { p.p[0][0] = 0.4f; }, "greytint.png",
         [](const Image& s, const Image& o) { EXPECT_GT(means(o).g, means(s).g); }},
        {&RV_ColorMixDescriptor, [](RV_Params&) {}, "colormix.png", nullptr},
        {&RV_ColorFilterDescriptor, [](RV_Params& p) { p.p[2][0] = 1.0f; }, "colorfilter_red_bw.png",
         [](const Image&, const Image& o) { EXPECT_LT(cast(o), 0.001); }},
        {&RV_TiltColorDescriptor,
         [](RV_Params& p) { p.p[2][0] = 0.1f, p.p[2][1] = 0.4f, p.p[2][2] = 0.9f, p.p[2][3] = 0.6f; },
         "colorgradient.png", nullptr},
        {&RV_SigmoidColorDescriptor, [](RV_Params& p) { p.p[1][0] = p.p[3][0] = p.p[5][0] = 1.0f; }, "sigmoid.png",
         nullptr},
        {&RV_C64Descriptor, [](RV_Params&) {}, "c64.png",
         [](const Image&, const Image& o) {
             // Each colour is packed into one 48-bit key, red above green above blue, so equal
             // keys mean equal colours. Red has to be widened before the shift, since shifting a
             // 32-bit int by 32 is undefined.
             std::set<uint64_t> colours;
             for (size_t i = 0; i < o.pixels.size(); i += 3)
                 colours.insert((uint64_t)o.pixels[i] << 32 | (uint64_t)o.pixels[i + 1] << 16 | o.pixels[i + 2]);
             // An upper bound, because a picture need not use all 16 palette entries; blending
             // between entries would soon exceed it.
             EXPECT_LE(colours.size(), 16u);
         }},
        {&RV_AddReflectorDescriptor, [](RV_Params& p) { p.p[0][0] = 0.35f, p.p[0][1] = 0.4f; }, "reflector.png",
         [](const Image& s, const Image& o) { EXPECT_GT(means(o).r, means(s).r); }},
    };
    for (const CastRun& r : runs)
    {
        // The checks do not know which run they belong to; the trace adds the file name to their
        // failure messages.
        SCOPED_TRACE(r.file);
        RV_Params p = hdrtest::operatorBlock(*r.descriptor);
        r.settings(p);
        Image dst = src;
        // A failed kernel ends the whole test, later runs included, whereas a failed write below
        // still lets the check run.
        ASSERT_EQ(hdrtest::runOperator(r.descriptor->kernel, dst, dst, p), RV_OK);
        EXPECT_TRUE(hdrtest::writeImageFile(dst, QDir(out).filePath(r.file), 8));
        // Calling an empty std::function would throw. src is still unchanged here, as the operator
        // worked on the copy.
        if (r.check)
            r.check(src, dst);
    }
}
