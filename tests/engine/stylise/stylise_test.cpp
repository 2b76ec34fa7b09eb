// Drawing and stylise operators: the run contract with settings that act,
// then what each operator alone does — paper and strokes of the pencils, the
// comic's flat colour and ink, the posterise factors, the frame's bands and
// corners, the hue turns of Psychedelic and Pop-Art, the solarise fold and the
// oil painting's smoothing of extremes.
#include "tests/support/operatorcontract.h"

#include "engine/RV_engine.h"
#include "engine/colour/RV_colourtasks.h"

#include <algorithm>
#include <array>
#include <cmath>

using hdrtest::Image;
using hdrtest::OperatorContract;

namespace
{
RV_Params block(const RV_OpDescriptor& d, std::initializer_list<std::pair<int, float>> values = {})
{
    return hdrtest::operatorBlock(d, values);
}

Image run(const char* kernel, const Image& src, const RV_Params& p)
{
    Image dst = hdrtest::makeImage(src.width, src.height);
    EXPECT_EQ(hdrtest::runOperator(kernel, src, dst, p), RV_OK) << kernel;
    return dst;
}

// A grey ground with a one-pixel vertical line in `colour` at column w / 2.
Image line(int w, int h, uint16_t ground, std::array<uint16_t, 3> colour)
{
    Image img = hdrtest::makeConstant(w, h, ground, ground, ground);
    for (int y = 0; y < h; ++y)
        for (int c = 0; c < 3; ++c)
            img.at(w / 2, y, c) = colour[c];
    return img;
}

// The block's luminance of an RGB16 pixel.
float luminance(const RV_Params& p, float r, float g, float b)
{
    return p.lumr * r / 65535.0f + p.lumg * g / 65535.0f + p.lumb * b / 65535.0f;
}

float hueOf(const Image& img, int x, int y)
{
    float H, S, V;
    RV_ColourToHsv(img.at(x, y, 0) / 65535.0f, img.at(x, y, 1) / 65535.0f, img.at(x, y, 2) / 65535.0f, &H, &S, &V);
    return H;
}

float hueDistance(float a, float b)
{
    const float d = std::fabs(std::fmod(a - b + 720.0f, 360.0f));
    return std::min(d, 360.0f - d);
}
}  // namespace

TEST(Stylise, KeepsTheOperatorContract)
{
    const Image src = hdrtest::makeTexture(48, 70, 5);
    const OperatorContract ops[] = {
        {"RV_calcPixelPencilPaint", block(RV_PencilPaintDescriptor)},
        {"RV_calcPixelColorPencilPaint", block(RV_ColorPencilPaintDescriptor, {{0, 1.0f}})},
        {"RV_calcPixelComicPaint", block(RV_ComicPaintDescriptor, {{0, 0.2f}})},
        {"RV_calcPixelPosterize", block(RV_PosterizeDescriptor)},
        {"RV_calcPixelBorder", block(RV_BorderDescriptor, {{1, 0.3f}})},
        {"RV_calcPixelPsycho", block(RV_PsychoDescriptor)},
        {"RV_calcPixelPopart", block(RV_PopartDescriptor, {{0, 0.3f}})},
        {"RV_calcPixelColorSolarize", block(RV_ColorSolarizeDescriptor, {{0, 0.5f}})},
        {"RV_calcPixelOilpaint", block(RV_OilpaintDescriptor, {{0, 0.05f}})},
    };
    for (const OperatorContract& op : ops)
        hdrtest::expectOperatorContract(op, src);
}

TEST(Stylise, PencilsDrawStrokesOnWhitePaperAndTheMaskKeepsTheSource)
{
    // A flat picture is white paper; a one-pixel line is drawn: dark in the
    // pencil, in the line's own colour in the colour pencil.
    const Image flat = hdrtest::makeConstant(30, 20, 30000, 20000, 9000);
    const Image drawing = line(40, 30, 12000, {50000, 50000, 20000});
    for (const RV_OpDescriptor* d : {&RV_PencilPaintDescriptor, &RV_ColorPencilPaintDescriptor})
    {
        SCOPED_TRACE(d->kernel);
        const Image paper = run(d->kernel, flat, block(*d));
        EXPECT_TRUE(std::all_of(paper.pixels.begin(), paper.pixels.end(), [](uint16_t v) { return v == 65535; }));

        const Image drawn = run(d->kernel, drawing, block(*d));
        EXPECT_EQ(drawn.at(5, 15, 0), 65535);  // away from the line: paper
        EXPECT_EQ(drawn.at(17, 15, 1), 65535);
        if (d == &RV_PencilPaintDescriptor)
        {
            EXPECT_LT(drawn.at(20, 15, 0), 20000);  // a dark grey stroke
            EXPECT_EQ(drawn.at(20, 15, 0), drawn.at(20, 15, 2));
        }
        else
        {
            EXPECT_LT(drawn.at(20, 15, 2) + 15000, drawn.at(20, 15, 0));  // yellow: blue below red
            EXPECT_LT(drawn.at(20, 15, 0), 60000);
        }

        // A mask of 0 returns the source through the 0..1 scale.
        RV_Params unmasked = block(*d);
        hdrtest::setFlatCurve(unmasked, 2, 0.0f);
        const Image src = hdrtest::makeTexture(25, 19, 3);
        const Image kept = run(d->kernel, src, unmasked);
        EXPECT_TRUE(hdrtest::sameUpToFloatRoundTrip(src.data(), kept.data(), src.pixels.size()));
    }
}

TEST(Stylise, ComicFlatAreasAreSolarisedPosterisedAndEdgesInked)
{
    // A flat grey at f = 1 (Solarisierung 0) and step 0.005: the mean colour
    // with its largest channel s = L, lifted by log2(1 + s), posterised.
    const uint16_t g = 26000;
    const Image flat = hdrtest::makeConstant(24, 24, g, g, g);
    const Image comic = run("RV_calcPixelComicPaint", flat, block(RV_ComicPaintDescriptor, {{2, 0.0f}, {3, 1.0f}}));
    const float L = g * 1.5259022e-5f;
    const float P = (L - std::fmod(L, 0.005f)) / L;
    const double expected = std::log2(1.0 + L) * P * 65535.0;
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(comic.at(12, 12, c), expected, 20) << c;

    // Black stays black; a thin line, which differs from most of its
    // neighbourhood, takes the ink colour (red here).
    Image thin = line(40, 20, 8000, {50000, 50000, 50000});
    for (int c = 0; c < 3; ++c)
        thin.at(3, 3, c) = 0;
    RV_Params red = block(RV_ComicPaintDescriptor, {{0, 0.2f}});
    red.p[4][2] = 1.0f, red.p[4][3] = 0.0f, red.p[4][4] = 0.0f;
    const Image inked = run("RV_calcPixelComicPaint", thin, red);
    EXPECT_EQ(inked.at(3, 3, 0) + inked.at(3, 3, 1) + inked.at(3, 3, 2), 0);
    EXPECT_GT(inked.at(20, 10, 0), inked.at(20, 10, 1) + 10000);
    EXPECT_EQ(inked.at(36, 10, 0), inked.at(36, 10, 1));  // away from the line: grey
}

TEST(Stylise, PosterizeFactorsFollowTheStep)
{
    // Step 0.302 (slider 0): the factor at x = 0.5 is 0.602960 and at x = 1
    // 0.901940, so white becomes 59108 (a grey's luminance is its channel);
    // below the step 0.005; black stays.
    Image img = hdrtest::makeImage(4, 1);
    const uint16_t values[4] = {65535, 32768, 10000, 0};
    for (int x = 0; x < 4; ++x)
        for (int c = 0; c < 3; ++c)
            img.at(x, 0, c) = values[x];
    const Image coarse = run("RV_calcPixelPosterize", img, block(RV_PosterizeDescriptor, {{0, 0.0f}}));
    EXPECT_NEAR(RV_temp_table[32768], 0.602960f, 1e-5f);  // x = 0.500008
    EXPECT_NEAR(RV_temp_table[65535], 0.901940f, 2e-6f);
    EXPECT_FLOAT_EQ(RV_temp_table[10000], 0.005f);
    EXPECT_EQ(RV_temp_table[0], 0.0f);
    EXPECT_EQ(coarse.at(0, 0), 59108);
    EXPECT_EQ(coarse.at(1, 0), (int)(32768 * RV_temp_table[32768]));
    EXPECT_EQ(coarse.at(2, 0), 50);
    EXPECT_EQ(coarse.at(3, 0), 0);

    // At "Abstufungen" 1 the step is 0.005: most factors close to 0.995.
    run("RV_calcPixelPosterize", img, block(RV_PosterizeDescriptor, {{0, 1.0f}}));
    EXPECT_NEAR(RV_temp_table[65535], (1.0f - std::fmod(1.0f, 0.005f)) * 0.99f + 0.005f, 1e-6f);
    EXPECT_GT(RV_temp_table[40000], 0.98f);
}

TEST(Stylise, BorderBandsCornersAndColour)
{
    // "Breite" 0 on 4000 x 3000: wd = 0.001 of the longer side; the right and
    // bottom bands are 4 pixels, the left and top ones 3 or 4.
    const Image big = hdrtest::makeConstant(4000, 3000, 20000, 30000, 40000);
    const Image thin = run("RV_calcPixelBorder", big, block(RV_BorderDescriptor, {{1, 0.0f}}));
    auto framed = [](const Image& img, int x, int y) {
        return img.at(x, y, 0) == 65535 && img.at(x, y, 1) == 65535 && img.at(x, y, 2) == 65535;
    };
    for (int x : {0, 2, 3996, 3999})
        EXPECT_TRUE(framed(thin, x, 1500)) << x;
    for (int x : {4, 3994, 2000})
        EXPECT_FALSE(framed(thin, x, 1500)) << x;
    for (int y : {0, 2, 2996, 2999})
        EXPECT_TRUE(framed(thin, 2000, y)) << y;
    for (int y : {4, 2994})
        EXPECT_FALSE(framed(thin, 2000, y)) << y;

    // Landscape and portrait: the band is wd times the longer side on every
    // side (wd = 0.161: 64.4 px of 400).
    for (const bool landscape : {true, false})
    {
        const int w = landscape ? 400 : 200, h = landscape ? 200 : 400;
        RV_Params p = block(RV_BorderDescriptor, {{0, 0.0f}, {1, 0.5f}});
        p.p[2][2] = 0.0f, p.p[2][3] = 0.5f, p.p[2][4] = 1.0f;
        const Image src = hdrtest::makeTexture(w, h, 9);
        const Image out = run("RV_calcPixelBorder", src, p);
        EXPECT_EQ(out.at(63, h / 2, 1), 32767) << landscape;
        EXPECT_EQ(out.at(w / 2, 63, 2), 65535) << landscape;
        EXPECT_EQ(out.at(w - 65, h / 2, 0), 0) << landscape;
        // "Rundung" 0: square inner corners, the inner area exactly the source.
        for (int y = 65; y < h - 66; y += 7)
            for (int x = 65; x < w - 66; x += 3)
                ASSERT_EQ(out.at(x, y, 1), src.at(x, y, 1)) << x << " " << y;
    }

    // Rounded corners: at the inner corner the frame blends into the picture,
    // deep inside the picture is untouched.
    const Image grey = hdrtest::makeConstant(400, 300, 10000, 10000, 10000);
    const Image round = run("RV_calcPixelBorder", grey, block(RV_BorderDescriptor, {{0, 1.0f}, {1, 0.2f}}));
    const int inner = (int)std::ceil(0.065f * 400);  // wd = 0.065
    EXPECT_GT(round.at(inner + 1, inner + 1), 10000 + 100);
    EXPECT_LT(round.at(inner + 1, inner + 1), 65535);
    EXPECT_EQ(round.at(200, 150), 10000);
}

TEST(Stylise, PsychedelicTurnsHueAndSaturation)
{
    // Neutral settings: coloured pixels come back up to the float steps.
    const Image src = hdrtest::makeTexture(33, 21, 4);
    const Image same = run("RV_calcPixelPsycho", src, block(RV_PsychoDescriptor, {{2, 0.0f}}));
    for (size_t i = 0; i < src.pixels.size(); ++i)
        ASSERT_NEAR(same.pixels[i], src.pixels[i], 2) << i;

    // A grey with full saturation and no spread takes the hue hs 360: 60
    // degrees gives yellow; black stays black.
    Image grey = hdrtest::makeConstant(2, 1, 32768, 32768, 32768);
    grey.at(1, 0, 0) = grey.at(1, 0, 1) = grey.at(1, 0, 2) = 0;
    const Image yellow = run("RV_calcPixelPsycho", grey,
                             block(RV_PsychoDescriptor, {{0, 0.5f + 60.0f / 360.0f}, {1, 1.0f}, {2, 0.0f}}));
    EXPECT_NEAR(yellow.at(0, 0, 0), 32767, 1);
    EXPECT_NEAR(yellow.at(0, 0, 1), 32767, 1);
    EXPECT_EQ(yellow.at(0, 0, 2), 0);
    EXPECT_EQ(yellow.at(1, 0, 0) + yellow.at(1, 0, 1) + yellow.at(1, 0, 2), 0);

    // With a spread the hue turn grows with the luminance minus mid-grey.
    Image two = hdrtest::makeConstant(2, 1, 20000, 10000, 10000);
    two.at(1, 0, 0) = 60000, two.at(1, 0, 1) = 30000, two.at(1, 0, 2) = 30000;
    const RV_Params spread = block(RV_PsychoDescriptor, {{2, 0.1f}});
    const Image turned = run("RV_calcPixelPsycho", two, spread);
    for (int x = 0; x < 2; ++x)
    {
        const float L = luminance(spread, two.at(x, 0, 0), two.at(x, 0, 1), two.at(x, 0, 2));
        const float expected = std::fmod((L - 0.5f) * 360.0f + 720.0f, 360.0f);
        EXPECT_LT(hueDistance(hueOf(turned, x, 0), expected), 3.0f) << x;
    }
}

TEST(Stylise, PopArtTilesTakeTheirHueTurns)
{
    // Defaults: N = 2, spread 1: tiles 0..3 turn the hue by -144, -72, 0, +72.
    const Image red = hdrtest::makeConstant(40, 30, 60000, 15000, 15000);
    const Image tiles = run("RV_calcPixelPopart", red, block(RV_PopartDescriptor));
    const struct
    {
        int x, y;
        float hue;
    } expected[] = {{5, 5, 216.0f}, {30, 5, 288.0f}, {5, 25, 0.0f}, {30, 25, 72.0f}};
    for (const auto& e : expected)
        EXPECT_LT(hueDistance(hueOf(tiles, e.x, e.y), e.hue), 1.0f) << e.x << " " << e.y;

    // "Anzahl" 0: one tile turned by -144 degrees; 1: ten tiles per side.
    const Image one = run("RV_calcPixelPopart", red, block(RV_PopartDescriptor, {{0, 0.0f}}));
    EXPECT_LT(hueDistance(hueOf(one, 35, 25), 216.0f), 1.0f);
    const Image ten = run("RV_calcPixelPopart", red, block(RV_PopartDescriptor, {{0, 1.0f}}));
    EXPECT_LT(hueDistance(hueOf(ten, 39, 29), std::fmod((99.0f / 100.0f * 0.8f - 0.4f) * 360.0f + 360.0f, 360.0f)),
              1.0f);

    // The picture repeats: a dark spot at the top left shows in every tile.
    Image spot = hdrtest::makeConstant(40, 30, 50000, 50000, 50000);
    for (int c = 0; c < 3; ++c)
        spot.at(4, 4, c) = 0;
    const Image copies = run("RV_calcPixelPopart", spot, block(RV_PopartDescriptor));
    for (const auto& at : {std::pair<int, int>{2, 2}, {22, 2}, {2, 17}, {22, 17}})
        EXPECT_LT(copies.at(at.first, at.second, 0), 1000) << at.first << " " << at.second;
}

TEST(Stylise, SolarizeFoldsTheLuminance)
{
    Image img = hdrtest::makeImage(3, 1);
    const uint16_t px[3][3] = {{40000, 20000, 10000}, {0, 0, 0}, {65535, 65535, 65535}};
    for (int x = 0; x < 3; ++x)
        for (int c = 0; c < 3; ++c)
            img.at(x, 0, c) = px[x][c];
    // "Stärke" 0: k = 0.999, the largest channel becomes 0.999 L, hue kept.
    const RV_Params p = block(RV_ColorSolarizeDescriptor, {{0, 0.0f}});
    const Image weak = run("RV_calcPixelColorSolarize", img, p);
    const float L = luminance(p, 40000, 20000, 10000);
    EXPECT_NEAR(weak.at(0, 0, 0), 0.999f * L * 65535.0f, 2);
    EXPECT_NEAR(weak.at(0, 0, 1), 0.999f * L * 65535.0f / 2, 2);
    EXPECT_EQ(weak.at(1, 0, 0) + weak.at(1, 0, 1) + weak.at(1, 0, 2), 0);
    // Default k = 1.999: white folds to 2 - 1.999, almost black.
    const Image folded = run("RV_calcPixelColorSolarize", img, block(RV_ColorSolarizeDescriptor));
    EXPECT_LT(folded.at(2, 0, 0), 200);
}

TEST(Stylise, OilPaintSmoothsExtremesAndKeepsMiddleTones)
{
    // A bright speck on a dark ground takes the dark mean; a flat area keeps
    // its colour; a pixel on a ramp (half its neighbours darker) keeps its own.
    Image speck = hdrtest::makeConstant(30, 30, 5000, 6000, 7000);
    for (int c = 0; c < 3; ++c)
        speck.at(15, 15, c) = 60000;
    const RV_Params p = block(RV_OilpaintDescriptor, {{0, 0.05f}});
    const Image gone = run("RV_calcPixelOilpaint", speck, p);
    EXPECT_LT(gone.at(15, 15, 0), 7000);
    EXPECT_NEAR(gone.at(3, 3, 1), 6000, 1);

    const Image ramp = hdrtest::makeGradient(60, 20);
    const Image kept = run("RV_calcPixelOilpaint", ramp, p);
    for (int x = 15; x < 45; ++x)
        ASSERT_EQ(kept.at(x, 10, 0), ramp.at(x, 10, 0)) << x;
}

TEST(Stylise, PanoramaWrapsTheDrawingsAndTheOilPaint)
{
    // Rolling the picture round its width rolls the result the same way (by
    // 12 columns: a whole number of the oil paint's grid steps).
    hdrtest::PanoramaMode panorama(1);
    const Image wide = hdrtest::makeTexture(40, 12, 6);
    auto rolled = [](const Image& img, int k) {
        Image out = hdrtest::makeImage(img.width, img.height);
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x)
                for (int c = 0; c < 3; ++c)
                    out.at((x + k) % img.width, y, c) = img.at(x, y, c);
        return out;
    };
    const OperatorContract wrapping[] = {
        {"RV_calcPixelPencilPaint", block(RV_PencilPaintDescriptor)},
        {"RV_calcPixelComicPaint", block(RV_ComicPaintDescriptor, {{0, 0.3f}})},
        {"RV_calcPixelOilpaint", block(RV_OilpaintDescriptor, {{0, 0.05f}})},
    };
    for (const OperatorContract& op : wrapping)
        EXPECT_EQ(rolled(run(op.kernel, wide, op.block), 12).pixels, run(op.kernel, rolled(wide, 12), op.block).pixels)
            << op.kernel;
}
