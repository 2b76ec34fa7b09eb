// The weather particle scenes (snow, air and soap bubbles, rain) and the
// bubble raster: wrapping at the image edges, the plain copy without a usable
// texture, the bubble images' orientation and colour, thread-count identity
// with full-size textures, the raster's uncovered pixels and its shading at a
// sphere's centre; and a look at all of them on a real photograph.
#include "tests/engine/effects/effectruns.h"
#include "tests/support/effecttextures.h"
#include "tests/support/operators.h"

#include "engine/RV_engine.h"
#include "engine/core/RV_random.h"
#include "engine/core/RV_textures.h"
#include "tools/texturegen/basetextures.h"

#include <QDir>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

using hdrtest::Image;
using hdrtest::ScopedTexture;

namespace
{
constexpr int kBubbleSize = 32;

// The snow sheet at its least size, every texel full green: every flake is a
// lit square of 64 - 6k pixels starting 3k pixels into its tile.
std::unique_ptr<ScopedTexture> snowSheet(int width = 576, int height = 640)
{
    return std::make_unique<ScopedTexture>(32, width, height, 6, [](int, int, int) { return (uint16_t)65535; });
}

// A bubble image: a disc whose colour encodes the texture row (red rises
// downwards, green half of it, no blue).
uint16_t bubbleTexel(int x, int y, int c)
{
    const float dx = (float)x - 15.5f, dy = (float)y - 15.5f;
    if (dx * dx + dy * dy > 15.0f * 15.0f)
        return 0;
    const int red = 4000 + 1800 * y;
    return (uint16_t)(c == 0 ? red : c == 1 ? red / 2 : 0);
}

// Slots 40..45 with the bubble image (one of them optionally of another size).
struct BubbleImages
{
    std::vector<std::unique_ptr<ScopedTexture>> images;
    explicit BubbleImages(int oddSlot = -1)
    {
        for (int slot = 40; slot <= 45; ++slot)
        {
            const int size = slot == oddSlot ? kBubbleSize + 2 : kBubbleSize;
            images.push_back(std::make_unique<ScopedTexture>(slot, size, size, 6, bubbleTexel));
        }
    }
};

// An empty texture slot for a scope.
class MissingTexture
{
public:
    explicit MissingTexture(int slot)
        : m_slot(slot), m_pixels(RV_UI_GetTexturePointer(slot)), m_width(RV_UI_GetTextureSizeX(slot)),
          m_height(RV_UI_GetTextureSizeY(slot)), m_itemSize(RV_UI_GetTextureItemsize(slot))
    {
        RV_UI_SetTextureData(slot, 0, 0, nullptr, m_itemSize);
    }
    ~MissingTexture() { RV_UI_SetTextureData(m_slot, m_width, m_height, m_pixels, m_itemSize); }

private:
    int m_slot;
    void* m_pixels;
    int m_width, m_height, m_itemSize;
};

bool lit(const Image& img, int x, int y)
{
    return img.at(x, y, 0) > 0 || img.at(x, y, 1) > 0 || img.at(x, y, 2) > 0;
}
}  // namespace

// ------------------------------------------------------------------ particle scenes

TEST(ParticleScenes, SnowWrapsAroundBothEdgesWithPanoramaOff)
{
    // Each flake starts at least 3 pixels into its tile, so in an 8 x 8 image
    // the pixels of the first three rows and columns are only reached by
    // flakes that left the right or bottom edge.
    const auto sheet = snowSheet();
    const Image black = hdrtest::makeConstant(8, 8, 0, 0, 0);
    const RV_Params p = block(RV_SnowDescriptor, {{0, 0.0f}});
    Image off, on;
    {
        const hdrtest::PanoramaMode panorama(0);
        off = run(RV_SnowDescriptor, black, p);
    }
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_TRUE(lit(off, x, y)) << x << ", " << y;
    {
        const hdrtest::PanoramaMode panorama(1);
        on = run(RV_SnowDescriptor, black, p);
    }
    EXPECT_EQ(on.pixels, off.pixels) << "snow wraps the same way in both modes";
}

TEST(ParticleScenes, RainStreaksWrapAroundBothEdgesWithPanoramaOff)
{
    // Long, opaque streaks leaning one column per row: the drop list drawn
    // again from the run's seed (per drop, in order: column, opacity, length;
    // start rows evenly down the picture) says where each streak goes;
    // wherever it passes the right or bottom edge it must continue at the
    // left or top.
    const int w = 48, h = 24;
    const Image black = hdrtest::makeConstant(w, h, 0, 0, 0);
    const RV_Params p = block(RV_RainDescriptor, {{0, 0.0f}, {1, 1.0f}, {2, 1.0f}, {3, 0.0f}});
    Image off;
    {
        const hdrtest::PanoramaMode panorama(0);
        off = run(RV_RainDescriptor, black, p);
    }
    const int count = (int)((float)(h + w) * 50.0f * 0.01f);
    const float length = std::pow((float)h, 0.6f);
    uint32_t seed = 0x12345678u;
    int checked = 0;
    for (int j = 0; j < count; ++j)
    {
        const float x0 = (float)RV_randFrom(seed) / 32768.0f * (float)w;
        const float a = (float)RV_randFrom(seed) / 32768.0f * 0.4f;
        const float L = std::fmax(1.0f, ((float)RV_randFrom(seed) / 32768.0f * 0.5f + 0.5f) * length);
        const int y0 = std::min(h - 1, (int)((float)j / (float)count * (float)h));
        if (a < 0.15f)
            continue;
        for (int t = 0; t < (int)L; ++t)
        {
            const float u = (float)t / L;
            const float x = x0 + (float)t;  // one column per row
            if (u < 0.3f || u > 0.75f || (x < (float)w && y0 + t < h))
                continue;
            const int xi = (int)(x >= (float)w ? x - (float)w : x), row = (y0 + t) % h;
            EXPECT_TRUE(lit(off, xi, row) || lit(off, (xi + 1) % w, row)) << "drop " << j << " step " << t;
            ++checked;
        }
    }
    EXPECT_GE(checked, 4);
    const hdrtest::PanoramaMode panorama(1);
    EXPECT_EQ(run(RV_RainDescriptor, black, p).pixels, off.pixels) << "rain wraps the same way in both modes";
}

TEST(ParticleScenes, WithoutAUsableTextureTheResultIsAPlainCopy)
{
    const Image src = hdrtest::makeTexture(40, 30, 5);
    const auto sheet = snowSheet();
    const BubbleImages bubbles;
    // With every texture in place each operator draws.
    for (const RV_OpDescriptor* d : {&RV_SnowDescriptor, &RV_AirBubblesDescriptor, &RV_SoapBubblesDescriptor})
        EXPECT_NE(run(*d, src, block(*d)).pixels, src.pixels) << d->kernel;

    struct Case
    {
        const char* what;
        const RV_OpDescriptor* descriptor;
        int missingSlot;  // -1: none
        bool smallSheet;
        int oddBubble;    // a bubble slot of another size, -1: none
        float scale;      // preview scaling factor
    };
    const Case cases[] = {
        {"snow without its sheet", &RV_SnowDescriptor, 32, false, -1, 1.0f},
        {"snow sheet one column short", &RV_SnowDescriptor, -1, true, -1, 1.0f},
        {"snow at preview scale 0", &RV_SnowDescriptor, -1, false, -1, 0.0f},
        {"soap bubbles without image 43", &RV_SoapBubblesDescriptor, 43, false, -1, 1.0f},
        {"air bubbles without image 40", &RV_AirBubblesDescriptor, 40, false, -1, 1.0f},
        {"air bubbles with image 45 of another size", &RV_AirBubblesDescriptor, -1, false, 45, 1.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto small = c.smallSheet ? snowSheet(575, 640) : nullptr;
        const std::unique_ptr<BubbleImages> odd = c.oddBubble >= 0 ? std::make_unique<BubbleImages>(c.oddBubble) : nullptr;
        const std::unique_ptr<MissingTexture> missing =
            c.missingSlot >= 0 ? std::make_unique<MissingTexture>(c.missingSlot) : nullptr;
        RV_Params p = block(*c.descriptor);
        p.previewscalingfactor = c.scale;
        const Image before = src;
        EXPECT_EQ(run(*c.descriptor, src, p).pixels, src.pixels);
        EXPECT_EQ(src.pixels, before.pixels);
    }
}

TEST(ParticleScenes, SoapBubblesAreUpsideDownAndColouredAirBubblesUprightAndGrey)
{
    // The bubble image gets brighter downwards. Going down a column inside a
    // drawn bubble the soap bubble gets darker, the air bubble brighter.
    const BubbleImages bubbles;
    const Image black = hdrtest::makeConstant(300, 200, 0, 0, 0);
    struct Case
    {
        const RV_OpDescriptor* descriptor;
        bool upsideDown;
        bool grey;
    };
    for (const Case& c : {Case{&RV_SoapBubblesDescriptor, true, false}, Case{&RV_AirBubblesDescriptor, false, true}})
    {
        SCOPED_TRACE(c.descriptor->kernel);
        const Image out = run(*c.descriptor, black, block(*c.descriptor, {{0, 0.05f}, {2, 1.0f}, {3, 0.5f}}));
        int darker = 0, brighter = 0, coloured = 0, greyPixels = 0;
        for (int y = 0; y + 1 < out.height; ++y)
            for (int x = 0; x < out.width; ++x)
            {
                if (!lit(out, x, y))
                    continue;
                (out.at(x, y, 0) == out.at(x, y, 2) ? greyPixels : coloured)++;
                if (lit(out, x, y + 1))
                {
                    darker += out.at(x, y + 1, 0) < out.at(x, y, 0);
                    brighter += out.at(x, y + 1, 0) > out.at(x, y, 0);
                }
            }
        EXPECT_GT(darker + brighter, 100);
        if (c.upsideDown)
        {
            EXPECT_GT(darker, 4 * brighter);
        }
        else
        {
            EXPECT_GT(brighter, 4 * darker);
        }
        EXPECT_EQ(c.grey ? coloured : greyPixels, 0);
    }
}

TEST(ParticleScenes, BubblesAtTheLeftEdgeContinueOnTheRightOnlyInPanoramaMode)
{
    const BubbleImages bubbles;
    const Image black = hdrtest::makeConstant(200, 100, 0, 0, 0);
    for (const RV_OpDescriptor* d : {&RV_SoapBubblesDescriptor, &RV_AirBubblesDescriptor})
        for (unsigned int mode : {0u, 1u})
        {
            SCOPED_TRACE(testing::Message() << d->kernel << " panorama " << mode);
            const hdrtest::PanoramaMode panorama(mode);
            // Every bubble starts at the left edge (no spread), big and bright.
            RV_Params p = block(*d, {{1, 1.0f}, {2, 1.0f}, {3, 0.0f}});
            p.p[4][0] = 0.0f;
            const Image edge = run(*d, black, p);
            bool right = false, left = false;
            for (int y = 0; y < edge.height; ++y)
            {
                left = left || lit(edge, 0, y);
                for (int x = edge.width / 2; x < edge.width; ++x)
                    right = right || lit(edge, x, y);
            }
            EXPECT_TRUE(left);
            EXPECT_EQ(right, mode == 1u);
        }
}

TEST(ParticleScenes, OneThreeAndEightThreadsGiveTheSameBytes)
{
    const auto sheet = snowSheet();
    const BubbleImages bubbles;
    // 700 x 700: at full density rain streaks reach past the bottom into the
    // top stripes, which walk them from their start.
    const Image src = hdrtest::makeTexture(700, 700, 9);
    for (const RV_OpDescriptor* d : {&RV_SnowDescriptor, &RV_AirBubblesDescriptor, &RV_SoapBubblesDescriptor,
                                     &RV_RainDescriptor, &RV_BubbleDescriptor})
    {
        SCOPED_TRACE(d->kernel);
        const RV_Params p = d == &RV_RainDescriptor ? block(*d, {{0, 1.0f}}) : block(*d);
        hdrtest::expectSameForThreadCounts([&] { return hdrtest::asBytes(run(*d, src, p).pixels); });
    }
}

// ------------------------------------------------------------------ bubble raster

TEST(BubbleRaster, UncoveredPixelsAreBlackAndACentreIsShadedAsASphere)
{
    // 60 x 60 at "Raster" 100 %: cells of 6 pixels, centres at 3 + 6 i. A
    // grey cell (each channel 0.25) gets the radius 1.25 x 0.3333 x 6 = 2.5,
    // so the cell corners stay black although the source is grey there.
    const Image grey = hdrtest::makeConstant(60, 60, 16384, 16384, 16384);
    const Image out = run(RV_BubbleDescriptor, grey, block(RV_BubbleDescriptor, {{0, 1.0f}}));
    for (int cy = 0; cy < 60; cy += 6)
        for (int cx = 0; cx < 60; cx += 6)
        {
            EXPECT_FALSE(lit(out, cx, cy)) << cx << ", " << cy;
            EXPECT_TRUE(lit(out, cx + 3, cy + 3)) << cx << ", " << cy;
        }
    // At the centre the normal is (0, 0, 1): d = 1 / |L|^2 with L = (0.15,
    // -0.15, 1), shade = d^16 + 1.
    const double d = 1.0 / (0.15 * 0.15 * 2 + 1.0);
    const double centre = 0.25 * (std::pow(d, 16) + 1.0) * 65535.0;
    EXPECT_NEAR(out.at(33, 33, 1), centre, 4.0);

    // Light from straight above: shade 2 at a centre. Structure 0 shows the
    // cell's mean colour, structure 1 the source pixel.
    const Image tex = hdrtest::makeTexture(60, 60, 3);
    double mean[3] = {0, 0, 0};
    for (int y = 30; y < 36; ++y)
        for (int x = 30; x < 36; ++x)
            for (int c = 0; c < 3; ++c)
                mean[c] += tex.at(x, y, c) / 36.0;
    for (float structure : {0.0f, 1.0f})
    {
        RV_Params p = block(RV_BubbleDescriptor, {{0, 1.0f}, {1, structure}});
        p.p[2][0] = p.p[2][1] = 0.5f;
        const Image o = run(RV_BubbleDescriptor, tex, p);
        for (int c = 0; c < 3; ++c)
        {
            const double colour = structure == 0.0f ? mean[c] : tex.at(33, 33, c);
            EXPECT_NEAR(o.at(33, 33, c), std::min(65535.0, 2.0 * colour), 4.0) << "structure " << structure;
        }
    }
}

// ------------------------------------------------------------------ on a photograph

namespace
{
}  // namespace

TEST(ParticleScenesRealData, TheMemorialAsAPreview)
{
    HDR_SKIP_WITHOUT_SERIES("memorial");
    const QDir dir(hdrtest::sharedSeriesDir("memorial"));
    const QStringList files = dir.entryList({QStringLiteral("*.png"), QStringLiteral("*.jpg"), QStringLiteral("*.tif")},
                                            QDir::Files, QDir::Name);
    ASSERT_FALSE(files.isEmpty());
    const Image src = hdrtest::readImageFile(dir.filePath(files[files.size() / 2]));
    ASSERT_GT(src.width, 1);
    const QString out = hdrtest::artefactDir("particles_memorial");
    ASSERT_TRUE(hdrtest::writeImageFile(src, QDir(out).filePath("source.png"), 8));
    loadBaseTexture(32, 6);
    for (int slot = 40; slot <= 45; ++slot)
        loadBaseTexture(slot, 6);

    struct Run
    {
        const RV_OpDescriptor* descriptor;
        std::vector<std::pair<int, float>> values;
        const char* file;
        bool brighter;  // particles add light
    };
    const Run runs[] = {
        {&RV_SnowDescriptor, {}, "snow.png", true},
        {&RV_SnowDescriptor, {{0, 1.0f}, {1, 1.0f}}, "snow_dense_large.png", true},
        {&RV_AirBubblesDescriptor, {}, "airbubbles.png", true},
        {&RV_AirBubblesDescriptor, {{0, 1.0f}, {3, 1.0f}}, "airbubbles_dense_wide.png", true},
        {&RV_SoapBubblesDescriptor, {}, "soapbubbles.png", true},
        {&RV_SoapBubblesDescriptor, {{0, 0.2f}, {1, 0.4f}}, "soapbubbles_few_small.png", true},
        {&RV_RainDescriptor, {}, "rain.png", false},
        {&RV_RainDescriptor, {{0, 1.0f}, {2, 1.0f}, {3, 0.0f}}, "rain_dense_slanted.png", false},
        {&RV_BubbleDescriptor, {}, "bubbletea.png", false},
        {&RV_BubbleDescriptor, {{0, 0.6f}, {1, 1.0f}}, "bubbletea_coarse_sharp.png", false},
    };
    for (const Run& r : runs)
    {
        SCOPED_TRACE(r.file);
        RV_Params p = hdrtest::operatorBlock(*r.descriptor);
        for (const auto& v : r.values)
            p.p[v.first][0] = v.second;
        // The sample as the preview of a 4000 pixels wide photograph: the
        // particle counts and sizes are those of full-size pictures.
        p.previewscalingfactor = (float)src.width / 4000.0f;
        Image dst = src;
        ASSERT_EQ(hdrtest::runOperator(r.descriptor->kernel, dst, dst, p), RV_OK);
        EXPECT_TRUE(hdrtest::writeImageFile(dst, QDir(out).filePath(r.file), 8));
        EXPECT_NE(dst.pixels, src.pixels);
        if (r.brighter)
        {
            EXPECT_GT(hdrtest::meanValue(dst), hdrtest::meanValue(src));
        }
    }
    RV_UI_FreeTextureData(32);
    for (int slot = 40; slot <= 45; ++slot)
        RV_UI_FreeTextureData(slot);
}
