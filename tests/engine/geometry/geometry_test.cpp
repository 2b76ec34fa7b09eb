// The geometric operators: where each destination pixel takes its source
// point (read back from a coordinate picture whose red and green channels
// hold 200 x and 200 y), the neutral settings, the black outside, the glass
// pane's shading and texture, and the thread counts with each operator's
// defaults.
#include "tests/support/enginetextures.h"
#include "tests/support/operators.h"

#include "engine/RV_engine.h"

#include <algorithm>
#include <cmath>

using hdrtest::Image;

namespace
{
constexpr float kScale = 200.0f;

// Red = 200 x, green = 200 y, blue 30000: a bilinear sample gives back its
// source point to 1/200 of a pixel (up to 300 x 300).
Image coordinates(int width, int height)
{
    Image img = hdrtest::makeImage(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            img.at(x, y, 0) = (uint16_t)(kScale * (float)x);
            img.at(x, y, 1) = (uint16_t)(kScale * (float)y);
            img.at(x, y, 2) = 30000;
        }
    return img;
}

struct Point
{
    float x, y;
    bool black;
};

Point sourceOf(const Image& out, int x, int y)
{
    return Point{out.at(x, y, 0) / kScale, out.at(x, y, 1) / kScale, out.at(x, y, 2) == 0};
}

RV_Params block(const RV_OpDescriptor& d, std::initializer_list<std::pair<int, float>> values = {})
{
    return hdrtest::operatorBlock(d, values);
}

Image run(const RV_OpDescriptor& d, const Image& src, RV_Params p)
{
    Image dst = src;
    EXPECT_EQ(hdrtest::runOperator(d.kernel, src, dst, p), RV_OK) << d.kernel;
    return dst;
}

Image greyTexture(int width, int height, uint32_t seed)
{
    Image img = hdrtest::makeTexture(width, height, seed);
    for (size_t i = 0; i < img.pixels.size(); i += 3)
        img.pixels[i + 1] = img.pixels[i + 2] = img.pixels[i];
    return img;
}
}  // namespace

TEST(Geometry, RotationAndHorizonTurnAboutTheCentre)
{
    const Image src = coordinates(300, 300);  // centre (150, 150)

    // The default is no exact copy: on the centre row every source point lies
    // 0.05 % closer to the centre.
    const Image still = run(RV_RotateDescriptor, src, block(RV_RotateDescriptor));
    EXPECT_NE(still.pixels, src.pixels);
    for (int x : {0, 40, 220, 299})
    {
        const Point p = sourceOf(still, x, 150);
        EXPECT_NEAR(p.x, 150.0f + (x - 150.0f) * 0.9995f, 0.011f) << x;
        EXPECT_NEAR(p.y, 150.0f, 0.011f) << x;
    }

    // Zoom 200 % shows the middle enlarged twice.
    const Point z = sourceOf(run(RV_RotateDescriptor, src, block(RV_RotateDescriptor, {{2, 1.0f}})), 250, 150);
    EXPECT_NEAR(z.x, 150.0f + 100.0f * 0.9995f / 2.0f, 0.011f);

    // +90 degrees turns clockwise on the screen: right of the centre shows
    // what was above it; on a landscape picture the sides fall outside.
    const Image wide = coordinates(120, 60);
    const Image turned = run(RV_RotateDescriptor, wide, block(RV_RotateDescriptor, {{0, 0.75f}}));
    const Point right = sourceOf(turned, 80, 30);
    EXPECT_NEAR(right.x, 60.0f, 0.05f);
    EXPECT_NEAR(right.y, 30.0f - 20.0f * 0.9995f, 0.05f);
    for (int y = 0; y < 60; ++y)
        for (int x : {0, 10, 29, 91, 119})
            ASSERT_TRUE(sourceOf(turned, x, y).black) << x << " " << y;
    EXPECT_FALSE(sourceOf(turned, 60, 0).black);

    // The horizon's slider ends turn by exactly 10 degrees either way, and it
    // writes the integer sample unchanged.
    const float a = 10.0f * 3.14159265f / 180.0f;
    for (float v : {0.0f, 1.0f})
    {
        const Point p = sourceOf(run(RV_HorizonDescriptor, src, block(RV_HorizonDescriptor, {{0, v}})), 250, 150);
        const float sign = v > 0.5f ? 1.0f : -1.0f;
        EXPECT_NEAR(p.x, 150.0f + 100.0f * 0.9995f * std::cos(a), 0.03f) << v;
        EXPECT_NEAR(p.y, 150.0f - sign * 100.0f * 0.9995f * std::sin(a), 0.03f) << v;
    }
    const Image flat = hdrtest::makeConstant(20, 10, 257, 257, 257);
    EXPECT_EQ(run(RV_HorizonDescriptor, flat, block(RV_HorizonDescriptor)).at(10, 5), 257);
    EXPECT_EQ(run(RV_RotateDescriptor, flat, block(RV_RotateDescriptor)).at(10, 5), 256);
}

TEST(Geometry, TwistMatchesBetweenPreviewAndFullSize)
{
    // At a quarter of the size a pixel at a quarter of the distance turns by
    // the same angle.
    auto turn = [](int size, float scaling, int offset) {
        RV_Params p = block(RV_RotateDescriptor, {{1, 0.6f}});
        p.previewscalingfactor = scaling;
        Image dst = coordinates(size, size);
        EXPECT_EQ(hdrtest::runOperator(RV_RotateDescriptor.kernel, dst, dst, p), RV_OK);
        const Point s = sourceOf(dst, size / 2 + offset, size / 2);
        return std::atan2(s.y - size / 2, s.x - size / 2);
    };
    const float full = turn(280, 1.0f, 120), preview = turn(70, 0.25f, 30);
    EXPECT_GT(std::fabs(full), 0.1f);
    EXPECT_NEAR(preview, full, 0.01f);
}

TEST(Geometry, NeutralSettingsGiveThePicture)
{
    const Image src = hdrtest::makeTexture(37, 23, 3);
    const Image dstStart = hdrtest::makeConstant(37, 23, 1, 2, 3);
    struct Case
    {
        const RV_OpDescriptor* d;
        RV_Params p;
        bool exact;  // the integer sample, else through the float scale
    };
    hdrtest::TextureSlot glass(RV_GLASS_TEXTURE_SLOT, hdrtest::makeTexture(50, 50, 8));
    const Case cases[] = {
        {&RV_PerspectiveDescriptor, block(RV_PerspectiveDescriptor), false},
        {&RV_MagnetDescriptor, block(RV_MagnetDescriptor, {{0, 0.5f}}), false},
        {&RV_LensCorrectionDescriptor, block(RV_LensCorrectionDescriptor), true},
        {&RV_GlasStructDescriptor, block(RV_GlasStructDescriptor, {{1, 0.0f}}), false},
    };
    for (const Case& c : cases)
    {
        Image dst = dstStart;
        ASSERT_EQ(hdrtest::runOperator(c.d->kernel, src, dst, c.p), RV_OK) << c.d->kernel;
        if (c.exact)
        {
            EXPECT_EQ(dst.pixels, src.pixels) << c.d->kernel;
        }
        else
        {
            EXPECT_TRUE(hdrtest::sameUpToFloatRoundTrip(src.data(), dst.data(), src.pixels.size())) << c.d->kernel;
        }
    }

    // Twirl without twist and the airbag without distortion are plain zooms
    // with factors 0.9995 and r / (r + 0.0001).
    const Image coords = coordinates(200, 100);
    const Image twirl = run(RV_TwirlDescriptor, coords, block(RV_TwirlDescriptor, {{1, 0.5f}}));
    const Image airbag = run(RV_AirbagDescriptor, coords, block(RV_AirbagDescriptor, {{0, 0.0f}}));
    for (int y = 0; y < 100; y += 7)
        for (int x = 0; x < 200; x += 9)
        {
            const Point t = sourceOf(twirl, x, y), a = sourceOf(airbag, x, y);
            ASSERT_NEAR(t.x, 100.0f + (x - 100.0f) * 0.9995f, 0.03f) << x << " " << y;
            ASSERT_NEAR(t.y, 50.0f + (y - 50.0f) * 0.9995f, 0.03f) << x << " " << y;
            ASSERT_NEAR(a.x, (float)x, 0.0002f * 200 + 0.01f) << x << " " << y;
            ASSERT_NEAR(a.y, (float)y, 0.0002f * 100 + 0.01f) << x << " " << y;
        }
}

TEST(Geometry, FrameShrinkAndPerspective)
{
    // 50 %: the picture at half size in the middle, a black frame of a quarter
    // of the width and height on each side.
    const Image flat = hdrtest::makeConstant(80, 40, 40000, 30000, 20000);
    const Image half = run(RV_AddFrameDescriptor, flat, block(RV_AddFrameDescriptor, {{0, 0.0f}}));
    for (int x = 0; x < 80; ++x)
        EXPECT_EQ(half.at(x, 20) == 0, x < 20 || x > 60) << x;
    for (int y = 0; y < 40; ++y)
        EXPECT_EQ(half.at(40, y) == 0, y < 10 || y > 30) << y;
    // With the centre at the top-left corner the frame lies right and below.
    RV_Params corner = block(RV_AddFrameDescriptor, {{0, 0.0f}});
    corner.p[1][0] = corner.p[1][1] = 0.0f;
    const Image topLeft = run(RV_AddFrameDescriptor, flat, corner);
    EXPECT_EQ(topLeft.at(0, 0), 40000);
    EXPECT_EQ(topLeft.at(39, 19), 40000);
    EXPECT_EQ(topLeft.at(41, 10), 0);
    EXPECT_EQ(topLeft.at(10, 21), 0);
    // At 100 % there is no frame.
    const Image full = run(RV_AddFrameDescriptor, flat, block(RV_AddFrameDescriptor, {{0, 1.0f}}));
    EXPECT_EQ(*std::min_element(full.pixels.begin(), full.pixels.end()), 20000);

    // "Vertikal" +100 %: rows below the centre take their source points
    // farther out, rows above closer in.
    const Image src = coordinates(200, 200);
    const Image keystone = run(RV_PerspectiveDescriptor, src, block(RV_PerspectiveDescriptor, {{0, 1.0f}}));
    const Point below = sourceOf(keystone, 150, 180), above = sourceOf(keystone, 150, 20);
    EXPECT_GT(below.x, 151.0f);
    EXPECT_LT(above.x, 149.0f);
    EXPECT_NEAR(sourceOf(keystone, 150, 100).x, 150.0f, 0.01f);
}

TEST(Geometry, MagnetTwirlAndAirbag)
{
    const Image src = coordinates(200, 200);  // centre (100, 100), circle radius 100
    // "abstoßen" at full strength: halfway out a pixel takes its source 5 % of
    // the radius nearer the centre; on and beyond the circle nothing moves.
    const Image pushed = run(RV_MagnetDescriptor, src, block(RV_MagnetDescriptor, {{0, 1.0f}}));
    EXPECT_NEAR(sourceOf(pushed, 150, 100).x, 145.0f, 0.01f);
    EXPECT_NEAR(sourceOf(pushed, 100, 50).y, 55.0f, 0.01f);
    EXPECT_NEAR(sourceOf(pushed, 199, 199).x, 199.0f, 0.01f);
    // Size 0 with the centre on a pixel: nothing moves, and the centre pixel
    // keeps its colour (it has no direction to move in).
    const Image none = run(RV_MagnetDescriptor, src, block(RV_MagnetDescriptor, {{0, 1.0f}, {1, 0.0f}}));
    EXPECT_TRUE(hdrtest::sameUpToFloatRoundTrip(src.data(), none.data(), src.pixels.size()));

    // The twirl at full size and twist turns the source points inside its
    // circle (radius 100) by twist len (1 - len / R)^2 and leaves the outside
    // only zoomed.
    const Image twirled = run(RV_TwirlDescriptor, src, block(RV_TwirlDescriptor, {{0, 1.0f}, {1, 0.0f}}));
    const float len = 33.0f, w = 1.0f - len / 100.1f, turn = 0.005f * len * w * w;
    EXPECT_NEAR(sourceOf(twirled, 133, 100).y, 100.0f + len * 0.9995f * std::sin(turn), 0.03f);
    EXPECT_NEAR(sourceOf(twirled, 195, 195).y, 100.0f + 95.0f * 0.9995f, 0.03f);

    // The airbag on a 2:1 picture bulges an ellipse: source points move
    // towards the centre by the same share of width and height.
    const Image wide = coordinates(240, 120);
    const Image bulged = run(RV_AirbagDescriptor, wide, block(RV_AirbagDescriptor, {{0, 1.0f}}));
    const Point h = sourceOf(bulged, 180, 60), v = sourceOf(bulged, 120, 90);
    EXPECT_LT(h.x, 175.0f);
    EXPECT_NEAR((180.0f - h.x) / 240.0f, (90.0f - v.y) / 120.0f, 0.001f);
}

TEST(Geometry, LensCorrectionZoomsAboutThePictureCentre)
{
    // With the position at (150, 100) the ray is vertical there, so that
    // pixel shows only the automatic zoom about the centre (100, 100): 1 / 1.4
    // at the barrel end, 1.4 at the pincushion end.
    const Image src = coordinates(200, 200);
    const float zooms[][2] = {{0.0f, 1.0f / 1.4f}, {1.0f, 1.4f}};
    for (const auto& z : zooms)
    {
        RV_Params p = block(RV_LensCorrectionDescriptor, {{0, z[0]}});
        p.p[1][0] = 0.75f;
        const Image out = run(RV_LensCorrectionDescriptor, src, p);
        EXPECT_NEAR(sourceOf(out, 150, 100).x, 100.0f + 50.0f * z[1], 0.01f) << z[0];
        EXPECT_NEAR(sourceOf(out, 150, 100).y, 100.0f, 0.01f) << z[0];
    }
    // Barrel: the corners reach beyond the picture and come out black.
    const Image barrel = run(RV_LensCorrectionDescriptor, src, block(RV_LensCorrectionDescriptor, {{0, 0.0f}}));
    EXPECT_TRUE(sourceOf(barrel, 0, 0).black);
    EXPECT_FALSE(sourceOf(barrel, 100, 100).black);
}

TEST(Geometry, ChromaticShiftFringesOnlyWithUnequalChannels)
{
    const Image grey = greyTexture(64, 48, 5);
    // Equal channel sliders: every channel magnified alike, no fringes.
    const Image equal = run(RV_ChromaticMoveDescriptor, grey,
                            block(RV_ChromaticMoveDescriptor, {{1, 0.6f}, {2, 0.6f}, {3, 0.6f}}));
    EXPECT_NE(equal.pixels, grey.pixels);
    for (size_t i = 0; i < equal.pixels.size(); i += 3)
    {
        ASSERT_EQ(equal.pixels[i], equal.pixels[i + 1]) << i;
        ASSERT_EQ(equal.pixels[i], equal.pixels[i + 2]) << i;
    }
    // The defaults: red apart from green and blue, more so far from the
    // position; at the position itself every channel is its own pixel.
    const Image fringes = run(RV_ChromaticMoveDescriptor, grey, block(RV_ChromaticMoveDescriptor));
    EXPECT_EQ(fringes.at(32, 24, 0), grey.at(32, 24, 0));
    EXPECT_EQ(fringes.at(32, 24, 1), grey.at(32, 24, 1));
    long nearSum = 0, farSum = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
        {
            const int d = std::abs((int)fringes.at(x, y, 0) - (int)fringes.at(x, y, 1));
            EXPECT_EQ(fringes.at(x, y, 1), fringes.at(x, y, 2));
            (std::abs(x - 32) < 10 && std::abs(y - 24) < 10 ? nearSum : farSum) += d;
        }
    EXPECT_GT(farSum / (64 * 48 - 400), 4 * nearSum / 400);
}

TEST(Geometry, GlassPaneShadesRefractsAndNeedsItsTexture)
{
    const Image src = hdrtest::makeTexture(40, 30, 4);
    // No texture in slot 2: -1 and the destination is left as it was.
    {
        Image dst = hdrtest::makeConstant(40, 30, 1, 2, 3);
        const Image before = dst;
        EXPECT_EQ(hdrtest::runOperator(RV_GlasStructDescriptor.kernel, src, dst, block(RV_GlasStructDescriptor)),
                  RV_ERR_NOMEM);
        EXPECT_EQ(dst.pixels, before.pixels);
    }
    // A flat texture lit from straight above: shade 0.5, every channel times
    // 1 + B^2 / 2, saturating at 65535.
    {
        hdrtest::TextureSlot flat(RV_GLASS_TEXTURE_SLOT, hdrtest::makeConstant(16, 16, 32768, 32768, 32768));
        Image img = hdrtest::makeConstant(12, 10, 20000, 50000, 2000);
        RV_Params p = block(RV_GlasStructDescriptor, {{1, 1.0f}});
        p.p[2][0] = p.p[2][1] = 0.5f;
        const Image lit = run(RV_GlasStructDescriptor, img, p);
        EXPECT_NEAR(lit.at(5, 5, 0), 30000, 2);
        EXPECT_EQ(lit.at(5, 5, 1), 65535);
        EXPECT_NEAR(lit.at(5, 5, 2), 3000, 2);
    }
    // A structured texture at full refraction: sample points shifted past the
    // edge take the edge pixels (never black), slopes facing the light are
    // brighter than those facing away.
    hdrtest::TextureSlot structure(RV_GLASS_TEXTURE_SLOT, hdrtest::makeTexture(64, 64, 12));
    const Image bright = hdrtest::makeConstant(40, 30, 30000, 30000, 30000);
    const Image glass = run(RV_GlasStructDescriptor, bright, block(RV_GlasStructDescriptor, {{1, 1.0f}}));
    const auto mm = std::minmax_element(glass.pixels.begin(), glass.pixels.end());
    EXPECT_GE(*mm.first, 14999);
    EXPECT_LE(*mm.second, 45000);
    EXPECT_GT(*mm.second - *mm.first, 3000);
}

TEST(Geometry, SameBytesForOneThreeAndEightThreads)
{
    const Image src = hdrtest::makeTexture(48, 70, 5);
    hdrtest::TextureSlot glass(RV_GLASS_TEXTURE_SLOT, hdrtest::makeTexture(64, 64, 12));
    const RV_OpDescriptor* all[] = {&RV_RotateDescriptor,  &RV_HorizonDescriptor,        &RV_PerspectiveDescriptor,
                                    &RV_AddFrameDescriptor, &RV_MagnetDescriptor,        &RV_TwirlDescriptor,
                                    &RV_AirbagDescriptor,  &RV_LensCorrectionDescriptor, &RV_ChromaticMoveDescriptor,
                                    &RV_GlasStructDescriptor};
    for (const RV_OpDescriptor* d : all)
    {
        SCOPED_TRACE(d->kernel);
        // Settings that act: the catalogue defaults, a turn and a keystone.
        RV_Params p = block(*d);
        if (d == &RV_RotateDescriptor || d == &RV_HorizonDescriptor)
            p.p[0][0] = 0.6f;
        if (d == &RV_PerspectiveDescriptor || d == &RV_LensCorrectionDescriptor)
            p.p[0][0] = 0.8f;
        hdrtest::expectSameForThreadCounts([&] { return hdrtest::asBytes(run(*d, src, p).pixels); });
    }
}
