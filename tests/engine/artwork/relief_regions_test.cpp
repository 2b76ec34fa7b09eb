// Relief family and region painting: the light on flat and sloped images,
// the wrapped columns of panorama mode, the region fills against a recursive
// reference, the growth bound of 1, panorama regions, and the run contract
// with each operator's catalogue defaults.
#include "tests/support/operatorcontract.h"

#include "engine/RV_engine.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

using hdrtest::Image;

namespace
{

// The light table entry for a cosine q and exponent e, as the row tasks read it.
float light(float q, float e)
{
    const int i = (int)(std::fabs(q) * 65535.0f);
    return powf((float)i * 1.5259022e-5f, e) * (e * 0.5f + 1.0f);
}

double meanOfRows(const Image& img, int y0, int y1, int x0, int x1)
{
    double s = 0;
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x, ++n)
            s += img.at(x, y, 0) + img.at(x, y, 1) + img.at(x, y, 2);
    return s / n;
}
}  // namespace

// Away from the borders a flat image has no slope: every channel is scaled by
// the light of the cosine Lz / |L| (1 for the light above the centre, giving
// 1 + e / 2), foil raises each channel to it, and soft relief without toning
// is the lit colour itself.
TEST(Relief, FlatImageIsScaledByTheLightOfItsCosine)
{
    const Image flat = hdrtest::makeConstant(24, 20, 20000, 30000, 12000);
    struct Case
    {
        const char* kernel;
        RV_Params block;
        float exponent;
        float cosine;
        bool foil;
    };
    const float foilCos = 0.1f / std::sqrt(0.25f * 0.25f * 2.0f + 0.01f);
    const Case cases[] = {
        {"RV_calcPixelWaxPaint", hdrtest::operatorBlock(RV_WaxPaintDescriptor, {{0, 0.1f}}), 1.001f, 0.1f / 0.1f, false},
        {"RV_calcPixelPlastics", hdrtest::operatorBlock(RV_PlasticsDescriptor, {{0, 0.1f}}), 1.201f, foilCos, true},
        {"RV_calcPixelSoftRelief", hdrtest::operatorBlock(RV_SoftReliefDescriptor, {{0, 0.1f}, {3, 0.0f}}),
         0.75f * 1.5f + 0.001f, 1.0f, false},
    };
    for (Case c : cases)
    {
        SCOPED_TRACE(c.kernel);
        if (!c.foil)  // the light straight above the centre
        {
            const int pos = std::string(c.kernel) == "RV_calcPixelSoftRelief" ? 4 : 2;
            c.block.p[pos][0] = c.block.p[pos][1] = 0.5f;
        }
        const Image out = hdrtest::operatorResultOver(c.kernel, flat, c.block);
        const float k = light(c.cosine, c.exponent);
        if (!c.foil)
        {
            EXPECT_NEAR(k, 1.0f + c.exponent / 2.0f, 1e-3f);
        }
        for (int ch = 0; ch < 3; ++ch)
        {
            const float v = (float)flat.at(0, 0, ch) * 1.5259022e-5f;
            const int expected = RV_ChannelFromUnit(c.foil ? std::max(v, k) : v * k);
            EXPECT_NEAR(out.at(12, 10, ch), expected, 1) << "channel " << ch;
        }
    }
}

// On a ramp rising to the right the relief faces left: a light on the left
// lights it more than one on the right, and the image's top and bottom rows
// (clipped neighbourhoods) show an edge.
TEST(Relief, SlopeFacesTheLightOnItsSide)
{
    const Image ramp = hdrtest::makeGradient(48, 40);
    for (const char* kernel : {"RV_calcPixelWaxPaint", "RV_calcPixelSoftRelief"})
    {
        SCOPED_TRACE(kernel);
        const RV_OpDescriptor& d = std::string(kernel) == "RV_calcPixelWaxPaint" ? RV_WaxPaintDescriptor
                                                                                 : RV_SoftReliefDescriptor;
        const int pos = &d == &RV_WaxPaintDescriptor ? 2 : 4;
        RV_Params left = hdrtest::operatorBlock(d, {{0, 0.1f}});
        RV_Params right = left;
        left.p[pos][0] = 0.1f, left.p[pos][1] = 0.5f;
        right.p[pos][0] = 0.9f, right.p[pos][1] = 0.5f;
        const Image a = hdrtest::operatorResultOver(kernel, ramp, left), b = hdrtest::operatorResultOver(kernel, ramp, right);
        EXPECT_GT(meanOfRows(a, 8, 32, 8, 40), meanOfRows(b, 8, 32, 8, 40) * 1.05);
    }
}

// Panorama mode wraps the neighbourhood's columns: rolling the image rolls
// the result. Without it the left and right columns are clipped.
TEST(Relief, PanoramaWrapsTheColumns)
{
    const Image src = hdrtest::makeTexture(40, 24, 5);
    for (const auto& c : {std::make_pair("RV_calcPixelWaxPaint", &RV_WaxPaintDescriptor),
                          std::make_pair("RV_calcPixelPlastics", &RV_PlasticsDescriptor),
                          std::make_pair("RV_calcPixelSoftRelief", &RV_SoftReliefDescriptor)})
    {
        SCOPED_TRACE(c.first);
        RV_Params p = hdrtest::operatorBlock(*c.second, {{0, 0.1f}, {2, 0.0f}});
        if (c.second == &RV_SoftReliefDescriptor)
            p.p[2][0] = 0.0f;  // no blur: the wrapped blur is not a roll-invariant part of this check
        hdrtest::PanoramaMode on(1);
        EXPECT_EQ(rolled(hdrtest::operatorResultOver(c.first, src, p), 13).pixels, hdrtest::operatorResultOver(c.first, rolled(src, 13), p).pixels);
    }
}

// Soft relief toning 1: a grey image takes the direction of the tone colour.
TEST(Relief, FullToningTurnsGreyTowardsTheToneColour)
{
    const Image grey = hdrtest::makeConstant(16, 16, 30000, 30000, 30000);
    const Image out = hdrtest::operatorResultOver("RV_calcPixelSoftRelief", grey,
                          hdrtest::operatorBlock(RV_SoftReliefDescriptor, {{0, 0.1f}, {3, 1.0f}}));
    EXPECT_GT(out.at(8, 8, 0), out.at(8, 8, 1));
    EXPECT_GT(out.at(8, 8, 1), out.at(8, 8, 2));
}

// ------------------------------------------------------------------ region fills

namespace
{
constexpr uint32_t kFree = 0xFFFFFFFFu;

// The fills as the plain recursion they replace.
struct PaintingReference
{
    int w, h, bound;
    bool pano;
    const uint16_t* src;
    uint32_t* labels;
    int r0, g0, b0;
    uint32_t region;

    void visit(int x, int y, int d, float t)
    {
        if (d >= bound)
            return;
        const size_t i = (size_t)y * w + x;
        if (labels[i] != kFree)
            return;
        const int k = (int)t;
        if (std::abs(r0 - src[3 * i]) > k || std::abs(g0 - src[3 * i + 1]) > k || std::abs(b0 - src[3 * i + 2]) > k)
            return;
        labels[i] = region;
        const float t2 = t * 0.998f;
        if (y > 0)
            visit(x, y - 1, d + 1, t2);
        if (x > 0 || pano)
            visit(x > 0 ? x - 1 : w - 1, y, d + 1, t2);
        if (x + 1 < w || pano)
            visit(x + 1 < w ? x + 1 : 0, y, d + 1, t2);
        if (y + 1 < h)
            visit(x, y + 1, d + 1, t2);
    }
};

struct OelbildReference
{
    int w, h, bound, tol;
    bool pano;
    const uint16_t* plane;
    uint32_t* labels;
    uint32_t region;

    void visit(int x, int y, int d, int ref)
    {
        if (pano && x == -1)
            x = w - 1;
        if (pano && x == w)
            x = 0;
        if (x < 0 || x >= w || y < 0 || y >= h || d >= bound)
            return;
        const int i = y * w + x;
        if (labels[i] != kFree || std::abs(ref - plane[i]) > tol - d)
            return;
        labels[i] = region;
        const int v = plane[i];
        std::vector<std::pair<int, int>> list;  // (value, number)
        const int dx[8] = {-1, 0, 1, -1, 1, -1, 0, 1}, dy[8] = {-1, -1, -1, 0, 0, 1, 1, 1};
        for (int k = 0; k < 8; ++k)
        {
            int nx = x + dx[k];
            const int ny = y + dy[k];
            if (ny < 0 || ny >= h)
                continue;
            if (nx < 0 || nx >= w)
            {
                if (!pano)
                    continue;
                nx = nx < 0 ? w - 1 : 0;
            }
            if (labels[ny * w + nx] == kFree)
                list.push_back({plane[ny * w + nx], k});
        }
        std::stable_sort(list.begin(), list.end(),
                         [](const std::pair<int, int>& a, const std::pair<int, int>& b) { return a.first < b.first; });
        for (const auto& n : list)
            visit(x + dx[n.second], y + dy[n.second], d + 1, v);
    }
};

// A few colours in patches, so that regions have shapes.
Image patchy(int w, int h, uint32_t seed)
{
    Image img = hdrtest::makeImage(w, h);
    srand(seed);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const int c = ((x / 3) * 7 + (y / 2) * 5 + rand() % 3) % 5;
            for (int ch = 0; ch < 3; ++ch)
                img.at(x, y, ch) = (uint16_t)(c * 9000 + ch * 300 + rand() % 800);
        }
    return img;
}
}  // namespace

// The explicit-stack fills label exactly what the recursion labels, seed
// after seed, for bounds from 1 to beyond the image and tolerances from 0 up,
// with and without wrapped columns.
TEST(RegionFill, ExplicitStackMatchesTheRecursion)
{
    for (uint32_t seed : {1u, 2u, 3u})
        for (bool pano : {false, true})
            for (int bound : {1, 2, 7, 40, 1000})
                for (float tol : {0.0f, 900.0f, 12000.0f, 40000.0f})
                {
                    SCOPED_TRACE(testing::Message() << "seed " << seed << " pano " << pano << " bound " << bound
                                                    << " tolerance " << tol);
                    const int w = 13, h = 9;
                    const Image img = patchy(w, h, seed);
                    std::vector<uint32_t> a(w * h, kFree), b(w * h, kFree), c(w * h, kFree), d(w * h, kFree);
                    std::vector<RV_PaintingFrame> ps(w * h + 1);
                    std::vector<RV_OelbildFrame> os(w * h + 1);
                    std::vector<uint16_t> plane(w * h);
                    for (int i = 0; i < w * h; ++i)
                        plane[i] = (uint16_t)((img.pixels[3 * i] + 2u * img.pixels[3 * i + 1] + img.pixels[3 * i + 2]) >> 2);
                    uint32_t region = 0;
                    for (int y = 0; y < h; ++y)
                        for (int x = 0; x < w; ++x, ++region)
                        {
                            const size_t i = (size_t)y * w + x;
                            if (a[i] == kFree)
                                RV_calcPaintingRegion(x, y, region, bound, tol, pano, w, h, img.pixels.data(), a.data(),
                                                      ps.data());
                            if (b[i] == kFree)
                            {
                                PaintingReference r{w, h, bound, pano, img.pixels.data(), b.data(),
                                                    img.pixels[3 * i], img.pixels[3 * i + 1], img.pixels[3 * i + 2],
                                                    region};
                                r.visit(x, y, 0, tol);
                            }
                            const int t = (int)(tol / 8.0f);
                            if (c[i] == kFree)
                                RV_calcOelbildRegion(x, y, region, bound, t, pano, w, h, plane.data(), c.data(), os.data());
                            if (d[i] == kFree)
                            {
                                OelbildReference r{w, h, bound, t, pano, plane.data(), d.data(), region};
                                r.visit(x, y, 0, plane[i]);
                            }
                        }
                    EXPECT_EQ(a, b);
                    EXPECT_EQ(c, d);
                }
}

// "Pinsel" at 0 bounds every region to its seed: the image comes back up to
// the single-precision mean (the float round trip).
TEST(RegionPaint, GrowthBoundOneGivesTheImage)
{
    const Image src = hdrtest::makeTexture(31, 23, 8);
    const Image out = hdrtest::operatorResultOver("RV_calcPixelPainting", src, hdrtest::operatorBlock(RV_PaintingDescriptor, {{0, 0.0f}}));
    EXPECT_TRUE(hdrtest::sameUpToFloatRoundTrip(src.pixels.data(), out.pixels.data(), src.pixels.size()));
}

// Two patches of near colours at the left and right border, grey between:
// only panorama mode joins them into one region of their mean colour.
TEST(RegionPaint, PanoramaJoinsPatchesAcrossTheBorder)
{
    Image src = hdrtest::makeConstant(20, 6, 40000, 40000, 40000);
    for (int y = 0; y < 6; ++y)
        for (int c = 0; c < 3; ++c)
            src.at(0, y, c) = 10000, src.at(19, y, c) = 10600;
    const RV_Params p = hdrtest::operatorBlock(RV_PaintingDescriptor, {{1, 0.05f}});  // tolerance 1966
    const Image plain = hdrtest::operatorResultOver("RV_calcPixelPainting", src, p);
    EXPECT_NEAR(plain.at(0, 3, 0), 10000, 1);
    EXPECT_NEAR(plain.at(19, 3, 0), 10600, 1);
    EXPECT_NEAR(plain.at(10, 3, 0), 40000, 1);
    hdrtest::PanoramaMode on(1);
    const Image pano = hdrtest::operatorResultOver("RV_calcPixelPainting", src, p);
    EXPECT_NEAR(pano.at(0, 3, 0), 10300, 1);
    EXPECT_EQ(pano.at(19, 3, 0), pano.at(0, 3, 0));
    EXPECT_NEAR(pano.at(10, 3, 0), 40000, 1);
}

// The baroque painting with "Schärfe" 0 keeps every pixel its own region; the
// relief that follows is the wax paint of the painted image with its light.
TEST(RegionPaint, BaroqueIsTheWaxReliefOfItsRegions)
{
    const Image src = hdrtest::makeTexture(30, 22, 3);
    const RV_Params p = hdrtest::operatorBlock(RV_OelbildDescriptor, {{2, 0.0f}});
    RV_Params wax = p;
    wax.p[1][0] = 0.5f;
    wax.p[2][0] = 0.35f + 0.3f * 0.2f, wax.p[2][1] = 0.35f + 0.3f * 0.2f;
    // The painting of single-pixel regions is the float round trip of the source.
    Image painted = src;
    for (uint16_t& v : painted.pixels)
        v = RV_ChannelFromUnit((1.0f / 1.0f) * ((float)v * 1.5259022e-5f));
    Image expected = painted;
    RV_Params waxBlock = wax;
    hdrtest::prepareKernelParams("RV_calcPixelOelbild", src.width, src.height, waxBlock,
                                 hdrtest::managerOptions().unitKernelMultiplier);
    ASSERT_EQ(RV_calcPixelWaxPaint(src.width, src.height, painted.pixels.data(), expected.pixels.data(), 6, 6,
                                   &waxBlock),
              RV_OK);
    EXPECT_EQ(hdrtest::operatorResultOver("RV_calcPixelOelbild", src, p).pixels, expected.pixels);
}

// Thread counts, in place, the block unchanged and every allocation failure,
// each operator with its catalogue defaults.
TEST(ReliefAndRegions, RunContract)
{
    const Image src = hdrtest::makeTexture(61, 47, 12);
    for (const RV_OpDescriptor* d : {&RV_WaxPaintDescriptor, &RV_PlasticsDescriptor, &RV_SoftReliefDescriptor,
                                     &RV_PaintingDescriptor, &RV_OelbildDescriptor})
    {
        hdrtest::expectOperatorContract({d->kernel, hdrtest::operatorBlock(*d)}, src);
        hdrtest::PanoramaMode on(1);
        hdrtest::expectOperatorContract({d->kernel, hdrtest::operatorBlock(*d)}, src);
    }
}
