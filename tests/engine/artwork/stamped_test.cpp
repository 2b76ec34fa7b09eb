// Brush strokes, cubes, photo mosaics, chalk drawing and polygon art: the
// catalogue defaults' geometry, the fixed-seed mesh, neutral settings, tile
// ties, flat images, missing textures and the run contract.
#include "tests/support/operatorcontract.h"
#include "tests/support/operatortextures.h"

#include "engine/RV_engine.h"
#include "engine/core/RV_random.h"
#include "engine/core/RV_textures.h"

#include <set>
#include <tuple>
#include <vector>

using hdrtest::Image;

namespace
{

size_t distinctColours(const Image& img)
{
    std::set<std::tuple<int, int, int>> colours;
    for (size_t i = 0; i < img.pixels.size(); i += 3)
        colours.insert({img.pixels[i], img.pixels[i + 1], img.pixels[i + 2]});
    return colours.size();
}
}  // namespace

// The catalogue defaults: cubes of half cell 10, a 6000 x 4000 mosaic of
// 81 x 54 tiles from 6 x 6 cut-outs (720 tiles), a polygon grid of 54 cells,
// 52 brush layers; "Ecken" gives quadrilaterals from 0.99 on.
TEST(Artwork, CatalogueDefaultsGeometry)
{
    const RV_Params cubes = hdrtest::operatorBlock(RV_CubifyDescriptor);
    EXPECT_EQ(RV_CubifyEdge(&cubes) + 1 + 2 * RV_CubifySize(&cubes), 10);
    const RV_Params mosaic = hdrtest::operatorBlock(RV_FotoMosaikDescriptor);
    const RV_MosaicGeometry g = RV_FotoMosaikGeometry(6000, 4000, &mosaic);
    EXPECT_EQ(g.tileWidth, 81);
    EXPECT_EQ(g.tileHeight, 54);
    EXPECT_EQ(g.cutouts * g.cutouts * 20, 720);
    const RV_Params polygons = hdrtest::operatorBlock(RV_PolygonizeDescriptor);
    EXPECT_EQ(RV_PolygonizeDensity(&polygons), 54);
    const RV_Params brush = hdrtest::operatorBlock(RV_PaintbrushDescriptor);
    EXPECT_EQ(RV_PaintbrushLayers(&brush), 52);
    for (const auto& c : {std::make_pair(0.0f, 3), std::make_pair(0.98f, 3), std::make_pair(0.99f, 4),
                          std::make_pair(1.0f, 4)})
    {
        const RV_Params p = hdrtest::operatorBlock(RV_PolygonizeDescriptor, {{3, c.first}});
        EXPECT_EQ(RV_PolygonizeCorners(&p), c.second) << c.first;
    }
}

// The mesh comes from the fixed seed: the draws follow the vertex order
// (interior columns: sign, amount; then interior rows), so on a map without
// edges the first row's vertices are the grid points moved by 23359 % 7,
// 24737 % 7 and -(14229 % 7); a strong edge pixel in a window pulls its
// vertex; two runs give the same mesh.
TEST(Polygonize, MeshFromTheFixedSeed)
{
    RV_UI_SetRandomSeed(0x12345678u);
    const int draws[6] = {13289, 23359, 19469, 24737, 23446, 14229};
    for (int d : draws)
        EXPECT_EQ(RV_rand(), d);

    const int w = 100, h = 80;
    std::vector<uint16_t> flat(w * h, 0);
    std::vector<float> vx(44000), vy(44000);
    int nx = 0, ny = 0;
    const int count = RV_PolygonizeMesh(flat.data(), w, h, 5, vx.data(), vy.data(), &nx, &ny);
    EXPECT_EQ(nx, 5);
    EXPECT_EQ(ny, 4);
    EXPECT_EQ(count, 6 * 5);
    EXPECT_FLOAT_EQ(vx[0], 0.0f);
    EXPECT_FLOAT_EQ(vx[1], 19.0f / 99.0f);
    EXPECT_FLOAT_EQ(vx[2], 45.0f / 99.0f);
    EXPECT_FLOAT_EQ(vx[3], 54.0f / 99.0f);
    EXPECT_FLOAT_EQ(vx[5], 1.0f);
    EXPECT_FLOAT_EQ(vy[29], 1.0f);

    std::vector<uint16_t> edge = flat;
    edge[(size_t)22 * w + 24] = 40000;  // inside the window of vertex (1, 1)
    std::vector<float> ex(44000), ey(44000), again(44000), againY(44000);
    RV_PolygonizeMesh(edge.data(), w, h, 5, ex.data(), ey.data(), &nx, &ny);
    RV_PolygonizeMesh(edge.data(), w, h, 5, again.data(), againY.data(), &nx, &ny);
    EXPECT_FLOAT_EQ(ex[7], 24.0f / 99.0f);
    EXPECT_FLOAT_EQ(ey[7], 22.0f / 79.0f);
    EXPECT_EQ(ex, again);
    EXPECT_EQ(ey, againY);
}

// Quadrilaterals paint each cell in one colour: about half the colours of
// the triangles, at most one per cell.
TEST(Polygonize, QuadrilateralsJoinTheCellsTriangles)
{
    const Image src = hdrtest::makeTexture(90, 60, 21);
    RV_Params p = hdrtest::operatorBlock(RV_PolygonizeDescriptor, {{1, 0.2f}, {2, 0.0f}, {4, 0.0f}});
    p.p[3][0] = 0.0f;
    const size_t triangles = distinctColours(hdrtest::operatorResultOver("RV_calcPixelPolygonize", src, p));
    p.p[3][0] = 1.0f;
    const size_t quads = distinctColours(hdrtest::operatorResultOver("RV_calcPixelPolygonize", src, p));
    const int n = RV_PolygonizeDensity(&p);  // 12 cells across, 8 down
    EXPECT_LE(quads, (size_t)(n * (n * 60 / 90)));
    EXPECT_GT(triangles, quads + quads / 2);
}

// A masking curve of 0 leaves the source (up to the float round trip); opacity
// 0 leaves every stroke pixel as it was; a flat image in chalk is the
// background alone.
TEST(Artwork, NeutralSettingsAndFlatImages)
{
    hdrtest::ArtworkTextures textures;
    const Image src = hdrtest::makeTexture(45, 37, 2);
    RV_Params cubes = hdrtest::operatorBlock(RV_CubifyDescriptor);
    hdrtest::setFlatCurve(cubes, 3, 0.0f);
    EXPECT_TRUE(hdrtest::sameUpToFloatRoundTrip(src.pixels.data(), hdrtest::operatorResultOver("RV_calcPixelCubify", src, cubes).pixels.data(),
                                                src.pixels.size()));
    const RV_Params brush = hdrtest::operatorBlock(RV_PaintbrushDescriptor, {{3, 0.0f}, {5, 0.0f}});
    EXPECT_EQ(hdrtest::operatorResultOver("RV_calcPixelPaintbrush", src, brush).pixels, src.pixels);

    const Image flat = hdrtest::makeConstant(40, 30, 50000, 20000, 10000);
    for (float blend : {0.0f, 1.0f})
    {
        const Image out = hdrtest::operatorResultOver("RV_calcPixelChalkPaint", flat, hdrtest::operatorBlock(RV_ChalkPaintDescriptor, {{4, blend}}));
        const float paper[3] = {0.05f, 0.25f, 0.2f};
        for (int c = 0; c < 3; ++c)
        {
            const float background = (float)flat.at(0, 0, c) * blend * 1.5259022e-5f + paper[c] * (1.0f - blend);
            EXPECT_NEAR(out.at(20, 15, c), (int)(background * 65535.0f), 1) << "blend " << blend;
        }
    }
}

// With the cube mask at 1 the cube image shows alone: wide edges leave black
// gaps between the cubes, and the cubes carry the mean colour under them.
TEST(Cubify, FullMaskShowsTheCubesAndTheirGaps)
{
    hdrtest::ArtworkTextures textures;
    const Image flat = hdrtest::makeConstant(60, 50, 30000, 30000, 30000);
    const Image out = hdrtest::operatorResultOver("RV_calcPixelCubify", flat, hdrtest::operatorBlock(RV_CubifyDescriptor, {{2, 1.0f}}));
    size_t black = 0, neutral = 0;
    for (size_t i = 0; i < out.pixels.size(); i += 3)
    {
        black += out.pixels[i] == 0;
        neutral += std::abs((int)out.pixels[i] - 30000) <= 2;  // the faces that keep the colour (43690)
    }
    EXPECT_GT(black, out.pixels.size() / 3 / 30);
    EXPECT_GT(neutral, out.pixels.size() / 3 / 30);
}

// Two theme pictures at the same distance from a block: the earlier one wins.
TEST(Mosaic, TiesGoToTheLowerIndex)
{
    hdrtest::ArtworkTextures textures;
    uint16_t* tex = static_cast<uint16_t*>(RV_UI_GetTexturePointer(540));
    const int n = RV_UI_GetTextureSizeX(540), cell = n / 6;
    // The tile of a constant picture: resampled to 5 x 5 (the tile of a 20 x
    // 20 image), then gamma 1.
    auto tileValue = [&](uint16_t c) {
        std::vector<uint16_t> picture((size_t)cell * cell * 3, c), tile(75), out(75);
        RV_MT_zoomPreviewPicture(picture.data(), tile.data(), 5, 5, 5, (float)cell, (float)cell, 0, 0, (float)cell,
                                 (float)cell);
        mosaic_gamma(5, 5, tile.data(), out.data(), 1.0f);
        return (int)out[0];
    };
    uint16_t low = 30000, high = 34000;
    while ((tileValue(low) + tileValue(high)) % 2)
        ++high;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
        {
            const int picture = (y / cell) * 6 + x / cell;
            const uint16_t v = picture == 3 ? low : (picture == 4 ? high : (picture % 2 ? 65535 : 0));
            for (int c = 0; c < 3; ++c)
                tex[((size_t)y * n + x) * 3 + c] = v;
        }
    const uint16_t middle = (uint16_t)((tileValue(low) + tileValue(high)) / 2);
    const Image flat = hdrtest::makeConstant(20, 20, middle, middle, middle);
    const Image out = hdrtest::operatorResultOver("RV_calcPixelThemeMosaik", flat, hdrtest::operatorBlock(RV_ThemeMosaikDescriptor, {{2, 0.0f}}));
    EXPECT_EQ(out.at(3, 3, 0), tileValue(low));
    EXPECT_EQ(out.at(17, 17, 1), tileValue(low));
}

// An empty texture slot: -1 and the destination untouched.
TEST(Artwork, MissingTextureFailsWithoutWriting)
{
    hdrtest::ArtworkTextures textures;
    const Image src = hdrtest::makeTexture(20, 16, 4);
    const struct
    {
        const RV_OpDescriptor* descriptor;
        int slot;
    } cases[] = {{&RV_PaintbrushDescriptor, 440}, {&RV_CubifyDescriptor, 3}, {&RV_ThemeMosaikDescriptor, 540},
                 {&RV_ChalkPaintDescriptor, 510}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.descriptor->kernel);
        hdrtest::EmptyTextureSlot empty(c.slot);
        Image dst = hdrtest::makeConstant(20, 16, 1, 2, 3);
        const std::vector<uint16_t> before = dst.pixels;
        EXPECT_EQ(hdrtest::runOperator(c.descriptor->kernel, src, dst, hdrtest::operatorBlock(*c.descriptor)),
                  RV_ERR_NOMEM);
        EXPECT_EQ(dst.pixels, before);
    }
}

// Thread counts, in place, the block unchanged and every allocation failure,
// each operator with its catalogue defaults.
TEST(Artwork, RunContract)
{
    hdrtest::ArtworkTextures textures;
    const Image src = hdrtest::makeTexture(67, 45, 13);
    for (const RV_OpDescriptor* d : {&RV_PaintbrushDescriptor, &RV_CubifyDescriptor, &RV_FotoMosaikDescriptor,
                                     &RV_ThemeMosaikDescriptor, &RV_ChalkPaintDescriptor})
        hdrtest::expectOperatorContract({d->kernel, hdrtest::operatorBlock(*d)}, src);
    hdrtest::expectOperatorContract(
        {"RV_calcPixelPolygonize", hdrtest::operatorBlock(RV_PolygonizeDescriptor, {{5, 0.5f}, {6, 0.1f}}), true},
        src);
}
