// The colour operators on real photographs: the church radiance map, tone
// mapped with a plain global curve, and a living-room exposure. Every
// operator runs in place with settings that act visibly; the results are
// written as PNG for a person to look at, and the mean saturation moves the
// way the operator promises.
#include "tests/support/operators.h"

#include <QDir>

#include <algorithm>
#include <cmath>

using hdrtest::Image;

namespace
{
// The radiance map through x / (1 + x) after scaling its mean luminance to
// 0.25, then gamma 1 / 2.2.
Image toneMapped(const hdrtest::FloatImage& hdr)
{
    double sum = 0.0;
    for (size_t i = 0; i < hdr.pixels.size(); i += 3)
        sum += 0.2126 * hdr.pixels[i] + 0.7152 * hdr.pixels[i + 1] + 0.0722 * hdr.pixels[i + 2];
    // The floor of 1e-9 keeps an all-black map from dividing by zero. With a mean luminance of 2.0
    // the scale is 0.125, so a grey pixel at that mean becomes 0.25, the curve gives 0.25 / 1.25 =
    // 0.2, and gamma lifts it to about 0.48 of full scale.
    const double scale = 0.25 / std::max(1e-9, sum / (hdr.pixels.size() / 3));
    Image out = hdrtest::makeImage(hdr.width, hdr.height);
    for (size_t i = 0; i < hdr.pixels.size(); ++i)
    {
        // Negative radiance is cut to 0 because pow of a negative base with a fractional exponent
        // is NaN. For finite x the quotient never exceeds 1, so the product fits 16 bits without a
        // clamp.
        const double x = std::max(0.0, hdr.pixels[i] * scale);
        out.pixels[i] = (uint16_t)(std::pow(x / (1.0 + x), 1.0 / 2.2) * 65535.0);
    }
    return out;
}

// Mean HSV saturation over pixels that are neither very dark nor clipped.
double meanSaturation(const Image& img)
{
    double sum = 0.0;
    size_t n = 0;
    for (size_t i = 0; i < img.pixels.size(); i += 3)
    {
        const int mx = std::max({img.pixels[i], img.pixels[i + 1], img.pixels[i + 2]});
        const int mn = std::min({img.pixels[i], img.pixels[i + 1], img.pixels[i + 2]});
        // mx is the divisor below, so this also rules out division by zero. Near black, a few
        // steps of noise would count as strong colour: (3, 0, 0) has saturation 1.
        if (mx < 2000)
            continue;
        sum += (double)(mx - mn) / mx;
        ++n;
    }
    return n ? sum / n : 0.0;
}

// The direction in which a run must move the mean saturation against the source; with Either the
// run only has to succeed and be written.
enum Saturation
{
    Raises,
    Lowers,
    Either
};

struct Run
{
    const RV_OpDescriptor* descriptor;
    // Pairs of slot index and value for component 0 of that slot; slots not named keep what
    // operatorBlock set.
    std::vector<std::pair<int, float>> sliders;
    const char* file;
    Saturation saturation;
};

void runAll(const Image& src, const QString& out)
{
    ASSERT_TRUE(hdrtest::writeImageFile(src, QDir(out).filePath("source.png"), 8));
    const double before = meanSaturation(src);
    // Descriptors may repeat with other sliders, but each file name must be unique or a later run
    // overwrites an earlier picture.
    const Run runs[] = {
        {&RV_WhitebalanceDescriptor, {}, "whitebalance.png", Either},
        {&RV_ManualRGBpointDescriptor, {{0, 0.15f}, {2, 0.1f}, {4, 0.05f}}, "rgbpoint.png", Either},
        {&RV_WeighedRGBDescriptor, {}, "weighedrgb.png", Either},
        {&RV_RedEyesDescriptor, {{0, 1.0f}}, "redeyes.png", Lowers},
        {&RV_ColorBalanceDescriptor, {{0, 0.7f}, {2, 0.35f}}, "colorbalance.png", Either},
        {&RV_ColorExchangeDescriptor, {{0, 1.0f}}, "colorexchange.png", Either},
        {&RV_NegativeDescriptor, {}, "negative.png", Either},
        {&RV_GammaColorDescriptor, {{2, 0.65f}}, "gammacolor.png", Either},
        {&RV_SepiaDescriptor, {}, "sepia.png", Either},
        {&RV_HSLDescriptor, {{1, 0.75f}}, "hsl_saturation.png", Raises},
        {&RV_HSLDescriptor, {{0, 0.75f}}, "hsl_hue90.png", Either},
        {&RV_HueShiftDescriptor, {{0, 0.6f}, {4, 0.4f}}, "hueshift.png", Either},
        {&RV_HueExposeDescriptor, {{0, 1.0f}, {4, 0.0f}}, "hueexpose.png", Either},
        {&RV_BalanceChromaDescriptor, {{0, 1.0f}}, "balancechroma.png", Lowers},
        {&RV_ColorPaletteDescriptor, {{0, 1.0f}, {1, 1.0f}, {4, 1.0f}, {5, 1.0f}}, "palette.png", Raises},
        {&RV_ColorSpectrumDescriptor, {{0, 0.0f}, {1, 0.0f}, {2, 0.0f}}, "spectrum.png", Lowers},
        {&RV_ColorIntensityDescriptor, {{0, 0.8f}}, "intensity_up.png", Raises},
        {&RV_ColorIntensityDescriptor, {{0, 0.25f}}, "intensity_down.png", Lowers},
        {&RV_ColorLightShadowDescriptor, {{0, 0.9f}, {1, 0.9f}}, "lightshadow.png", Raises},
        {&RV_SinCityDescriptor, {}, "sincity.png", Lowers},
        {&RV_InvSinCityDescriptor, {}, "invsincity.png", Either},
    };
    for (const Run& r : runs)
    {
        RV_Params p = hdrtest::operatorBlock(*r.descriptor);
        for (const auto& s : r.sliders)
            p.p[s.first][0] = s.second;
        // A fresh copy per run: the operator overwrites its input, and the next run must start
        // from the untouched source.
        Image dst = src;
        ASSERT_EQ(hdrtest::runOperator(r.descriptor->kernel, dst, dst, p), RV_OK) << r.file;
        EXPECT_TRUE(hdrtest::writeImageFile(dst, QDir(out).filePath(r.file), 8));
        const double after = meanSaturation(dst);
        if (r.saturation == Raises)
        {
            // The margins keep tiny shifts from passing: with a source mean of 0.40, Raises needs
            // more than 0.42 and Lowers less than 0.388.
            EXPECT_GT(after, before * 1.05) << r.file;
        }
        else if (r.saturation == Lowers)
        {
            EXPECT_LT(after, before * 0.97) << r.file;
        }
    }
}
}  // namespace

TEST(ColourRealData, TheChurchToneMapped)
{
    HDR_SKIP_WITHOUT_SERIES("memorial");
    const hdrtest::FloatImage hdr =
        hdrtest::readFloatImageFile(QDir(hdrtest::sharedSeriesDir("memorial")).filePath("memorial.hdr"));
    // A width of 0 ends the test here, before the mean luminance is taken over no pixels.
    ASSERT_GT(hdr.width, 0);
    runAll(toneMapped(hdr), hdrtest::artefactDir("colour_memorial"));
}

TEST(ColourRealData, TheLivingRoom)
{
    HDR_SKIP_WITHOUT_SERIES("living_room1");
    const Image src =
        hdrtest::readImageFile(QDir(hdrtest::sharedSeriesDir("living_room1")).filePath("DSC_0073.png"));
    ASSERT_GT(src.width, 0);
    // This exposure is already an Image, so it goes in without tone mapping; its own artefact name
    // keeps its pictures apart from the church's, which use the same file names.
    runAll(src, hdrtest::artefactDir("colour_living_room"));
}
