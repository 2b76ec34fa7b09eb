// The lens glow and flare, the lightning and the rainbow: their neutral
// settings, the ray counts, the flare's axis, the bolt's branches, seed and
// aura, the rainbow's arc and colours, thread-count identity, and a look at
// each on a real photograph.
#include "tests/engine/effects/effectruns.h"
#include "tests/support/diagnostics_capture.h"
#include "tests/support/operators.h"

#include "engine/RV_engine.h"
#include "engine/core/RV_random.h"

#include <QDir>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

using hdrtest::Image;

namespace
{
// Every 16-bit value three times over (256 x 256 RGB16).
Image allValues()
{
    Image img = hdrtest::makeImage(256, 256);
    for (size_t i = 0; i < img.pixels.size(); ++i)
        img.pixels[i] = (uint16_t)((i * 40503u) & 0xffffu);
    return img;
}

// src with every value passed through float and back `times` times.
Image roundTrips(const Image& src, int times)
{
    Image out = src;
    for (uint16_t& v : out.pixels)
        for (int i = 0; i < times; ++i)
            v = hdrtest::floatRoundTrip(v);
    return out;
}

RV_Params weatherBlock(const RV_OpDescriptor& d, std::initializer_list<std::pair<int, float>> values = {})
{
    RV_Params p = hdrtest::operatorBlock(d, values);
    // The lightning's line (the descriptor holds no line default).
    if (&d == &RV_FlashDescriptor)
    {
        p.p[6][0] = 0.5f;
        p.p[6][1] = 0.10f;
        p.p[6][2] = 0.5f;
        p.p[6][3] = 0.80f;
    }
    return p;
}

// The green channel at (x, y), bilinear.
double greenAt(const Image& img, double x, double y)
{
    const int x0 = (int)std::floor(x), y0 = (int)std::floor(y);
    const double fx = x - x0, fy = y - y0;
    auto g = [&](int xx, int yy) { return (double)img.at(xx, yy, 1); };
    return (g(x0, y0) * (1 - fx) + g(x0 + 1, y0) * fx) * (1 - fy) +
           (g(x0, y0 + 1) * (1 - fx) + g(x0 + 1, y0 + 1) * fx) * fy;
}

// The lobes per turn of a ray pattern about (cx, cy): the bright arcs on a
// circle of radius rho, walked by the angle atan2(cy - y, cx - x) from -pi
// to pi; the spacing of the arcs that lie wholly inside gives the count.
double lobesPerTurn(const Image& img, double cx, double cy, double rho)
{
    const int n = 14400;
    std::vector<double> v(n);
    double lo = 1e9, hi = -1e9;
    for (int i = 0; i < n; ++i)
    {
        const double t = -M_PI + 2.0 * M_PI * (i + 0.5) / n;
        v[i] = greenAt(img, cx - rho * std::cos(t), cy - rho * std::sin(t));
        lo = std::min(lo, v[i]);
        hi = std::max(hi, v[i]);
    }
    const double low = lo + 0.3 * (hi - lo), mid = lo + 0.5 * (hi - lo), high = lo + 0.7 * (hi - lo);
    std::vector<double> centres;
    bool wasLow = false, inArc = false;
    int rise = 0, lastAboveMid = 0;
    for (int i = 0; i < n; ++i)
    {
        if (v[i] >= mid && (i == 0 || v[i - 1] < mid))
            rise = i;
        if (v[i] >= mid)
            lastAboveMid = i;
        if (wasLow && !inArc && v[i] >= high)
            inArc = true;
        if (v[i] <= low)
        {
            if (inArc)
                centres.push_back(-M_PI + 2.0 * M_PI * ((rise + lastAboveMid) / 2.0 + 0.5) / n);
            inArc = false;
            wasLow = true;
        }
    }
    if (centres.size() < 2)
        return 0.0;
    return 2.0 * M_PI * (double)(centres.size() - 1) / (centres.back() - centres.front());
}

double meanGreen(const Image& img, int x0, int y0, int x1, int y1)
{
    double sum = 0.0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            sum += img.at(x, y, 1);
    return sum / ((double)(x1 - x0) * (y1 - y0));
}
}  // namespace

// ------------------------------------------------------------------ lens glow and flare

TEST(LensLight, SizeZeroLeavesThePictureAfterOneFloatRoundTrip)
{
    const Image src = allValues();
    for (const RV_OpDescriptor* d : {&RV_LensGlowDescriptor, &RV_LensFlareDescriptor})
    {
        SCOPED_TRACE(d->kernel);
        EXPECT_TRUE(run(*d, src, weatherBlock(*d, {{1, 0.0f}})).pixels == roundTrips(src, 1).pixels);
    }
}

TEST(LensLight, RaysTurnAsTheSliderSays)
{
    // Flare rays are whole numbers 3..50; the glow keeps the fraction, so its
    // pattern does not close where the angle jumps from pi to -pi.
    struct Case
    {
        const RV_OpDescriptor* descriptor;
        float slider;
        double lobes;
    };
    const Case cases[] = {
        {&RV_LensFlareDescriptor, 0.0f, 3.0},  {&RV_LensFlareDescriptor, 1.0f, 50.0},
        {&RV_LensFlareDescriptor, 0.5f, 26.0}, {&RV_LensGlowDescriptor, 0.5f, 26.5},
        {&RV_LensGlowDescriptor, 1.0f, 50.0},
    };
    const Image black = hdrtest::makeConstant(257, 257, 0, 0, 0);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.descriptor->kernel << " " << c.slider);
        RV_Params p = weatherBlock(*c.descriptor, {{3, c.slider}, {4, 1.0f}});
        p.p[5][0] = p.p[5][1] = 0.5f;
        const Image out = run(*c.descriptor, black, p);
        EXPECT_NEAR(lobesPerTurn(out, 128.5, 128.5, 80.0), c.lobes, 0.15);
    }
}

TEST(LensLight, FlareElementsLieOnTheAxisBeyondTheCentre)
{
    // Light at (80, 100) of 400 x 200: the axis runs along row 100 through the
    // centre (200, 100); elements sit at 80 + k 120 for their axis place k.
    const Image black = hdrtest::makeConstant(400, 200, 0, 0, 0);
    RV_Params p = weatherBlock(RV_LensFlareDescriptor, {{4, 0.0f}});
    p.p[5][0] = 0.2f;
    p.p[5][1] = 0.5f;
    const Image out = run(RV_LensFlareDescriptor, black, p);
    for (const double k : {0.6, 2.3})
    {
        const int x = (int)(80 + k * 120);
        SCOPED_TRACE(x);
        EXPECT_GT(greenAt(out, x, 100), greenAt(out, x, 160) + 500.0);
        EXPECT_GT(greenAt(out, x, 100), greenAt(out, x, 40) + 500.0);
    }
    // Strength 0: the light is mirror-symmetric about the axis row.
    for (int y = 1; y < 100; ++y)
        for (int x = 0; x < 400; x += 7)
            ASSERT_EQ(out.at(x, 100 - y, 1), out.at(x, 100 + y, 1)) << x << ", " << y;
}

TEST(LensLight, BrightLightSaturates)
{
    const Image src = hdrtest::makeConstant(64, 48, 60000, 60000, 60000);
    for (const RV_OpDescriptor* d : {&RV_LensGlowDescriptor, &RV_LensFlareDescriptor})
    {
        SCOPED_TRACE(d->kernel);
        const Image out = run(*d, src, weatherBlock(*d, {{0, 1.0f}, {1, 1.0f}}));
        const int lx = (int)(d->slotTable[5].defaultColor[0] * 64), ly = (int)(d->slotTable[5].defaultColor[1] * 48);
        EXPECT_EQ(out.at(lx, ly, 1), 65535);
        for (size_t i = 0; i < out.pixels.size(); ++i)
            ASSERT_GE(out.pixels[i], hdrtest::floatRoundTrip(src.pixels[i])) << i;
    }
}

// ------------------------------------------------------------------ lightning

TEST(Lightning, NoEnergyOrNoLineDrawsNoBolt)
{
    // The picture passes the two compositing passes: two float round trips.
    const Image src = allValues();
    RV_Params noEnergy = weatherBlock(RV_FlashDescriptor, {{1, 0.0f}});
    RV_Params noLine = weatherBlock(RV_FlashDescriptor);
    noLine.p[6][0] = noLine.p[6][2] = 0.3f;
    noLine.p[6][1] = noLine.p[6][3] = 0.6f;
    for (const RV_Params& p : {noEnergy, noLine})
        EXPECT_TRUE(run(RV_FlashDescriptor, src, p).pixels == roundTrips(src, 2).pixels);
}

TEST(Lightning, ForksOnlyWithDivision)
{
    // A main bolt of 0.7 pixel steps down the middle of 200 x 300 with the
    // energy loss of a 600 pixel line (it walks on below the picture);
    // growth g = Teilung^1.5 x 0.00007.
    const int w = 200, h = 300;
    std::vector<float> light((size_t)w * h * 3);
    auto bolts = [&](float division, float energy) {
        std::fill(light.begin(), light.end(), 0.0f);
        RV_UI_SetRandomSeed(0x12345678u);
        return RV_calcFlash(light.data(), true, w, h, 1.0f, 4.75f, energy, 0.5f / 600.0f, 0.0f,
                            std::pow(division, 1.5f) * 0.00007f, 100.0f, 24.0f, 0.0f, 0.70710677f, 0.31f, 0.31f,
                            0.35f);
    };
    EXPECT_EQ(bolts(0.0f, 0.75f), 1);
    EXPECT_GT(bolts(1.0f, 0.75f), 1);
    EXPECT_EQ(bolts(1.0f, 0.0f), 0);
    for (float v : light)
        ASSERT_EQ(v, 0.0f);
}

TEST(Lightning, TheVariationGivesAnotherButRepeatableBolt)
{
    const Image src = hdrtest::makeTexture(96, 128, 5);
    const Image first = run(RV_FlashDescriptor, src, weatherBlock(RV_FlashDescriptor));
    EXPECT_TRUE(run(RV_FlashDescriptor, src, weatherBlock(RV_FlashDescriptor)).pixels == first.pixels);
    EXPECT_NE(first.pixels, roundTrips(src, 2).pixels);
    const Image other = run(RV_FlashDescriptor, src, weatherBlock(RV_FlashDescriptor, {{5, 0.3f}}));
    EXPECT_NE(other.pixels, first.pixels);
    EXPECT_TRUE(run(RV_FlashDescriptor, src, weatherBlock(RV_FlashDescriptor, {{5, 0.3f}})).pixels == other.pixels);
}

TEST(Lightning, TheAuraSpreadsBeyondTheBolt)
{
    // No wiggle and no forks: a straight bolt down column 60 of radius 4.75;
    // columns 10 pixels away get light only from the aura.
    const Image src = hdrtest::makeConstant(120, 160, 8000, 8000, 8000);
    for (const float aura : {0.0f, 0.5f})
    {
        SCOPED_TRACE(aura);
        const Image out = run(RV_FlashDescriptor, src, weatherBlock(RV_FlashDescriptor, {{2, 0.0f}, {3, aura}, {4, 0.0f}}));
        const double bolt = meanGreen(out, 59, 40, 61, 120), beside = meanGreen(out, 70, 40, 71, 120);
        EXPECT_GT(bolt, 12000.0);
        if (aura == 0.0f)
        {
            EXPECT_EQ(beside, (double)hdrtest::floatRoundTrip(hdrtest::floatRoundTrip(8000)));
        }
        else
        {
            EXPECT_GT(beside, 8500.0);
        }
    }
}

TEST(Lightning, ReportsItsStepsOnTheConsoleAndAsProgress)
{
    const Image src = hdrtest::makeTexture(40, 50, 9);
    Image dst = src;
    hdrtest::DiagnosticsCapture console(RV_DIAG_TIMING);
    hdrtest::ProgressRecorder progress;
    ASSERT_EQ(hdrtest::runOperator("RV_calcPixelFlash", src, dst, weatherBlock(RV_FlashDescriptor), 3), RV_OK);
    const char* steps[] = {"Clear Buffer", "Calc Streaks", "Add Streaks to Image", "gauss-soften Aura",
                           "Add Aura to Image"};
    const std::vector<std::string> lines = console.texts();
    ASSERT_EQ(lines.size(), 5u);
    for (int i = 0; i < 5; ++i)
    {
        const std::string suffix = std::string(" ms ") + steps[i];
        EXPECT_EQ(lines[i].size(), 8 + suffix.size()) << lines[i];
        EXPECT_EQ(lines[i].substr(8), suffix);
    }
    const std::vector<std::pair<int, float>> messages = progress.messages();
    const float expected[] = {0.1f, 0.2f, 0.9f, 1.0f};
    ASSERT_EQ(messages.size(), 4u);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(messages[i].first, 3);
        EXPECT_FLOAT_EQ(messages[i].second, expected[i]);
    }
}

// ------------------------------------------------------------------ rainbow

TEST(Rainbow, RadiusZeroLeavesThePictureAfterOneFloatRoundTrip)
{
    const Image src = allValues();
    EXPECT_TRUE(run(RV_RegenbogenDescriptor, src, weatherBlock(RV_RegenbogenDescriptor, {{1, 0.0f}})).pixels ==
                roundTrips(src, 1).pixels);
}

TEST(Rainbow, ColoursOnlyItsArcAndNeverBelowTheCentreRow)
{
    struct Case
    {
        float y;         // position y: centre row (y + 0.3) h
        float left;      // "Bogen links"
        float right;     // "Bogen rechts"
    };
    const Case cases[] = {{0.5f, 0.1f, 0.9f}, {0.0f, 0.0f, 1.0f}, {0.7f, 0.0f, 1.0f}, {0.5f, 1.0f, 0.0f}};
    const int w = 160, h = 120;
    const Image src = hdrtest::makeTexture(w, h, 3);
    const Image unchanged = roundTrips(src, 1);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.y << " " << c.left << " " << c.right);
        RV_Params p = weatherBlock(RV_RegenbogenDescriptor, {{0, 1.0f}, {1, 0.4f}, {3, c.left}, {4, c.right}});
        p.p[5][1] = c.y;
        const Image out = run(RV_RegenbogenDescriptor, src, p);
        const double cx = 0.5 * w, cy = (c.y + 0.3) * h;
        const double a0 = 0.4 * c.left - 1e-4, a1 = 0.6 + 0.4 * c.right + 1e-4;
        int coloured = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
            {
                if (out.at(x, y, 0) == unchanged.at(x, y, 0) && out.at(x, y, 1) == unchanged.at(x, y, 1) &&
                    out.at(x, y, 2) == unchanged.at(x, y, 2))
                    continue;
                ++coloured;
                ASSERT_LE(y, cy) << x << ", " << y;
                const double a = std::atan2(cy - y, cx - x) / M_PI;
                ASSERT_TRUE(a >= a0 && a <= a1) << x << ", " << y << ": " << a;
            }
        EXPECT_GT(coloured, 100);
    }
}

TEST(Rainbow, VioletInsideGreenYellowInTheMiddleRedOutside)
{
    // Straight above the centre (80, 108) of a black 160 x 120 picture: mid
    // radius 0.5 x 160 = 80, band 0.25 x 80 = 20 pixels either side.
    const Image black = hdrtest::makeConstant(160, 120, 0, 0, 0);
    RV_Params p = weatherBlock(RV_RegenbogenDescriptor, {{0, 1.0f}, {1, 0.5f}, {2, 1.0f}});
    p.p[5][0] = 0.5f;
    p.p[5][1] = 0.6f;
    const Image out = run(RV_RegenbogenDescriptor, black, p);
    auto at = [&](int radius) {
        const int y = 108 - radius;
        return std::array<int, 3>{out.at(80, y, 0), out.at(80, y, 1), out.at(80, y, 2)};
    };
    const auto inner = at(64), middle = at(80), outer = at(96);
    EXPECT_GT(inner[2], inner[1]);   // violet: blue and red over green
    EXPECT_GT(inner[0], inner[1]);
    EXPECT_GT(middle[1], middle[2]); // green-yellow
    EXPECT_GT(middle[1], 20000);
    EXPECT_GT(outer[0], outer[1]);   // red
    EXPECT_GT(outer[0], outer[2]);
    EXPECT_GT(middle[1], inner[1] + outer[1]);  // brightest in the middle of the band
}

// ------------------------------------------------------------------ all three

TEST(LightWeather, ThreadCountsAndInPlaceGiveTheSameBytes)
{
    // Tall enough for several row batches on one thread; the catalogue's
    // bolt (the shared conformance block draws none).
    const Image src = hdrtest::makeTexture(90, 700, 21);
    for (const RV_OpDescriptor* d :
         {&RV_LensGlowDescriptor, &RV_LensFlareDescriptor, &RV_FlashDescriptor, &RV_RegenbogenDescriptor})
    {
        SCOPED_TRACE(d->kernel);
        const RV_Params p = weatherBlock(*d, {{2, 0.6f}});
        hdrtest::expectSameForThreadCounts([&] { return hdrtest::asBytes(run(*d, src, p).pixels); });
        Image same = src;
        ASSERT_EQ(hdrtest::runOperator(d->kernel, same, same, p), RV_OK);
        EXPECT_TRUE(same.pixels == run(*d, src, p).pixels);
    }
}

TEST(LightWeather, OnARealPhotograph)
{
    HDR_SKIP_WITHOUT_SERIES("desktop");
    const QDir series(hdrtest::sharedSeriesDir("desktop"));
    const Image src = hdrtest::halved(hdrtest::readImageFile(series.filePath("DSC_0110.png")));
    ASSERT_GT(src.width, 1);
    const QString out = hdrtest::artefactDir("light_weather");
    ASSERT_TRUE(hdrtest::writeImageFile(src, QDir(out).filePath("source.png"), 8));
    struct Run
    {
        const RV_OpDescriptor* descriptor;
        std::vector<std::pair<int, float>> values;
        const char* file;
    };
    const Run runs[] = {
        {&RV_LensGlowDescriptor, {}, "lensglow.png"},
        {&RV_LensGlowDescriptor, {{2, 0.2f}, {3, 0.5f}, {4, 0.8f}}, "lensglow_rays.png"},
        {&RV_LensFlareDescriptor, {}, "lensflare.png"},
        {&RV_LensFlareDescriptor, {{0, 0.3f}, {1, 0.3f}, {2, 0.8f}}, "lensflare_small.png"},
        {&RV_FlashDescriptor, {}, "flash.png"},
        {&RV_FlashDescriptor, {{2, 0.8f}, {4, 0.9f}, {5, 0.2f}}, "flash_branches.png"},
        {&RV_RegenbogenDescriptor, {}, "rainbow.png"},
        {&RV_RegenbogenDescriptor, {{0, 0.9f}, {1, 0.35f}, {2, 0.8f}, {3, 0.5f}, {4, 0.5f}}, "rainbow_short.png"},
    };
    for (const Run& r : runs)
    {
        SCOPED_TRACE(r.file);
        RV_Params p = weatherBlock(*r.descriptor);
        for (const auto& v : r.values)
            p.p[v.first][0] = v.second;
        p.previewscalingfactor = 0.5f;
        Image dst = src;
        ASSERT_EQ(hdrtest::runOperator(r.descriptor->kernel, dst, dst, p), RV_OK);
        EXPECT_TRUE(hdrtest::writeImageFile(dst, QDir(out).filePath(r.file), 8));
        // Light is only added.
        EXPECT_GT(hdrtest::meanValue(dst), hdrtest::meanValue(src));
    }
}
